#include "../support/qtenvironment.h"
#include "app_test_support.h"

static const auto* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new testsupport::QtEnvironment("test_shell"));

namespace apptest {
IMPLEMENT_DYNCREATE(RecordingDoc, CDocument)
}  // namespace apptest
