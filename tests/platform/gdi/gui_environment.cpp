/*
 * Registers a GuiEnvironment with GoogleTest during static initialisation, before any test runs.
 */
#include "tests/support/gui_environment.h"

namespace test_file_platform_gdi_gui_environment {

static const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new testsupport::GuiEnvironment("test_gdi"));

}  // namespace test_file_platform_gdi_gui_environment
