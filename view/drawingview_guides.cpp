// The view's members that other parts of the program call by name and that
// its guide and snapping parts carry out: snapping (view/tools/snap.h), the
// last layer made current (view/viewguides.h) and the node-edit tool's guide
// input (view/tools/guideinput.h).
#include "view/drawingview.h"
#include "view/tools/guideinput.h"
#include "view/tools/snap.h"
#include "view/tools/viewtoolcontext.h"
#include "view/viewguides.h"

// ---- snapping ----
void CDrawingView::UpdateSnap(int message, int flags, int x, int y) {
    CViewSnapping(*this).UpdateSnap(message, flags, x, y);
}
void CDrawingView::ApplySnapOnClick(int message, int flags, int x, int y) {
    CViewSnapping(*this).ApplySnapOnClick(message, flags, x, y);
}
void CDrawingView::SetSnapHold(int value) { CViewSnapping(*this).SetSnapHold(value); }
int CDrawingView::FindSnapPoint(int flags, int x, int y, int allowObjects, POINT& designPoint, int category) {
    return CViewSnapping(*this).FindSnapPoint(flags, x, y, allowObjects, designPoint, category);
}
const NeedlePoint* CDrawingView::FindObjectPointNear(int x, int y) {
    return CViewSnapping(*this).FindObjectPointNear(x, y);
}
int CDrawingView::SnapHandleToGrid(int handle, POINT& windowPoint, POINT& designPoint, const RECT& frame, int x0,
                                   int y0) {
    return CViewSnapping(*this).SnapHandleToGrid(handle, windowPoint, designPoint, frame, x0, y0);
}
int CDrawingView::EnterPointByDialog(int x, int y, const POINT* reference) {
    return CViewSnapping(*this).EnterPointByDialog(x, y, reference);
}

// ---- guide lines and layers ----
int CDrawingView::SelectLastLayerIfIdle() { return CViewGuides(*this).SelectLastLayerIfIdle(); }

// ---- the node-edit tool's guide input ----
namespace {

// The guide input keeps nothing of its own between events: it works on the
// guide input state the tool host keeps, through a context on this view.
// The view's two queries of it are const; they change nothing.
template <class Run>
auto RunGuideInput(const CDrawingView& constView, Run run) {
    auto& view = const_cast<CDrawingView&>(constView);
    CViewToolContext context(view);
    CGuideInputTool tool(context, view, view.GuideInput());
    return run(tool);
}

}  // namespace

int CDrawingView::SetGuideInputCursor(int kind) {
    return RunGuideInput(*this, [&](CGuideInputTool& t) { return t.ShowCursorOf(kind); });
}
void CDrawingView::GuideInputLButtonDown(UINT flags, int x, int y) {
    RunGuideInput(*this, [&](CGuideInputTool& t) { t.OnPress(flags, POINT{x, y}); });
}
void CDrawingView::GuideInputLButtonUp(UINT flags, int x, int y) {
    RunGuideInput(*this, [&](CGuideInputTool& t) { t.OnRelease(flags, POINT{x, y}); });
}
void CDrawingView::GuideInputRButtonDown(UINT flags, int x, int y) {
    RunGuideInput(*this, [&](CGuideInputTool& t) { t.OnRightPress(flags, POINT{x, y}); });
}
void CDrawingView::GuideInputRButtonUp(UINT flags, int x, int y) {
    RunGuideInput(*this, [&](CGuideInputTool& t) { t.OnRightRelease(flags, POINT{x, y}); });
}
void CDrawingView::GuideInputMouseMove(UINT flags, int x, int y) {
    RunGuideInput(*this, [&](CGuideInputTool& t) { t.OnMove(flags, POINT{x, y}); });
}
void CDrawingView::GuideInputKeyDown(UINT key, UINT repeat, UINT flags) {
    RunGuideInput(*this, [&](CGuideInputTool& t) { t.OnKeyDown(key, repeat, flags); });
}
void CDrawingView::GuideInputKeyUp(UINT key, UINT repeat, UINT flags) {
    RunGuideInput(*this, [&](CGuideInputTool& t) { t.OnKeyUp(key, repeat, flags); });
}
int CDrawingView::SetGuideRoleForSubState() {
    return RunGuideInput(*this, [](CGuideInputTool& t) { return t.SetRoleForSubState(); });
}
int CDrawingView::GetGuideInputTool() const {
    return RunGuideInput(*this, [](CGuideInputTool& t) { return t.ServingInput(); });
}
int CDrawingView::IsGuideObjectInProgress() const {
    return RunGuideInput(*this, [](CGuideInputTool& t) { return t.GuideInProgress(); });
}
CObject* CDrawingView::GetGuideHolder(int type, int detach) {
    return RunGuideInput(*this, [&](CGuideInputTool& t) { return t.Holder(type, detach); });
}
void CDrawingView::DrawGuideHolder(CDC* dc) {
    RunGuideInput(*this, [&](CGuideInputTool& t) { t.PaintOverlay(dc); });
}
