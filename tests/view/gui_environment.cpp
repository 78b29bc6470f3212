#include "tests/support/gui_environment.h"

static const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new testsupport::GuiEnvironment("test_view"));
