// One Qt application for every test of the shell.
#include "tests/support/qtenvironment.h"

namespace {
const auto* const kEnv = ::testing::AddGlobalTestEnvironment(new testsupport::QtEnvironment("test_shell"));
}  // namespace
