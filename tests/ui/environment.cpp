// One Qt application for every test of the dialogs.
#include "tests/support/qtenvironment.h"

namespace test_file_ui_environment {

namespace {
const auto* const kEnv = ::testing::AddGlobalTestEnvironment(new testsupport::QtEnvironment("test_ui"));
}  // namespace

}  // namespace test_file_ui_environment
