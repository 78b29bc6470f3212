/*
 * Registers, during static initialisation, the GUI environment GoogleTest sets up before the
 * tests.
 */
#include "tests/support/gui_environment.h"

namespace test_file_exchange_gui_environment {

static const auto* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new testsupport::GuiEnvironment("test_exchange"));

}  // namespace test_file_exchange_gui_environment
