// One Qt application for the print suite (fonts and the string table).
#include "tests/support/qtenvironment.h"

namespace test_file_print_environment {
const auto* const kEnv = ::testing::AddGlobalTestEnvironment(new testsupport::QtEnvironment("test_print"));
}  // namespace test_file_print_environment
