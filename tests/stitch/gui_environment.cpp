/*
 * Registers a global GUI test environment during static initialization; gtest then owns it.
 */
#include "tests/support/gui_environment.h"

namespace test_file_stitch_gui_environment {

static const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new testsupport::GuiEnvironment("test_stitch"));

}  // namespace test_file_stitch_gui_environment
