// The picture tests open real windows and the whole program: one Qt
// application for the suite, with private per-user folders.
#include "tests/support/qtenvironment.h"

namespace test_file_image_environment {

namespace {
const auto* const kEnv =
    ::testing::AddGlobalTestEnvironment(new testsupport::PrivateFoldersQtEnvironment("stitchora_image"));
}  // namespace

}  // namespace test_file_image_environment
