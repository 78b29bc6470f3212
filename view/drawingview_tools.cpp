// The view's members that other parts of the program call by name and that
// its tool parts carry out: the tool choice and the window messages (parts
// the view keeps), and the parts of view/tools/ that work on the view's
// state for one call.
#include "view/drawingview.h"
#include "view/tools/toolframe.h"

// ---- event points, tool checks, saved tool (view/tools/toolframe.h)
void CDrawingView::InputPointFromDigitizer(int flags, int x, int y, POINT& out) {
    CToolFrame(*this).InputPointFromDigitizer(flags, x, y, out);
}
int CDrawingView::CollectFlaggedObjects(int stateMask, const void* templateObject) {
    return CToolFrame(*this).CollectFlaggedObjects(stateMask, templateObject);
}
int CDrawingView::GetToolObjectType() const { return CToolFrame(const_cast<CDrawingView&>(*this)).GetToolObjectType(); }
int CDrawingView::CheckToolObjectTypeShown() { return CToolFrame(*this).CheckToolObjectTypeShown(); }
int CDrawingView::CanInterruptTool(int flag) { return CToolFrame(*this).CanInterruptTool(flag); }
int CDrawingView::RememberStitchTool() { return CToolFrame(*this).RememberStitchTool(); }
int CDrawingView::SwitchStitchInputTool() { return CToolFrame(*this).SwitchStitchInputTool(); }
void CDrawingView::PushTool() { CToolFrame(*this).PushTool(); }
void CDrawingView::PopTool() { CToolFrame(*this).PopTool(); }
