#include "tests/support/qtenvironment.h"

namespace test_file_view_gui_environment {

// The drawing view is a window: the suite needs a widget application.
static const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new testsupport::QtEnvironment("test_view"));

}  // namespace test_file_view_gui_environment
