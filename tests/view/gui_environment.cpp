#include "tests/support/qtenvironment.h"

// The drawing view is a window: the suite needs a widget application.
static const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new testsupport::QtEnvironment("test_view"));
