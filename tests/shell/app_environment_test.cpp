// Defines the shared fixture classes' runtime data, so it stays in their
// namespace rather than a namespace of its own.
#include "app_test_support.h"

namespace apptest {
IMPLEMENT_DYNCREATE(RecordingDoc, CDocument)
IMPLEMENT_DYNCREATE(RecordingView, CView)
BEGIN_MESSAGE_MAP(RecordingView, CView)
    ON_COMMAND(57603, &RecordingView::OnSave)
END_MESSAGE_MAP()
}  // namespace apptest
