// One Qt application for every test of the shell, and private per-user
// folders: the main frame writes its object defaults when it closes, and
// nothing here may read or write the user's own.
#include "tests/support/qtenvironment.h"

namespace test_file_shell_environment {

namespace {
const auto* const kEnv =
    ::testing::AddGlobalTestEnvironment(new testsupport::PrivateFoldersQtEnvironment("stitchora_shell"));
}  // namespace

}  // namespace test_file_shell_environment
