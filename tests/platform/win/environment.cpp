// One Qt application for every test of the window layer.
#include "tests/support/qtenvironment.h"

namespace test_file_platform_win_environment {

namespace {
const auto* const kEnv =
    ::testing::AddGlobalTestEnvironment(new testsupport::QtEnvironment("test_platform_win"));
}  // namespace

}  // namespace test_file_platform_win_environment
