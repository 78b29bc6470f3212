// The view's members that other parts of the program call by name and that
// its guide parts carry out: the guide lines and layers (view/viewguides.h)
// and the drops that hand objects to a stitch object (view/dropguides.h).
#include "view/drawingview.h"
#include "view/dropguides.h"
#include "view/viewguides.h"

// ---- guide lines and layers ----
int CDrawingView::HitTestGuideLines(POINT client, CGuideLine*& line, int& code) {
    return CViewGuides(*this).HitTestGuideLines(client, line, code);
}
int CDrawingView::PageOrGuideDoubleClick(POINT client) { return CViewGuides(*this).PageOrGuideDoubleClick(client); }
int CDrawingView::SetActiveLayer(int index, int flag) { return CViewGuides(*this).SetActiveLayer(index, flag); }
int CDrawingView::SelectLastLayerIfIdle() { return CViewGuides(*this).SelectLastLayerIfIdle(); }
void CDrawingView::OnNextLayer() { CViewGuides(*this).StepCurrentLayer(1); }
void CDrawingView::OnPreviousLayer() { CViewGuides(*this).StepCurrentLayer(0); }

// ---- drops onto a stitch object ----
void CDrawingView::OnDropMakeVectorTexture() { CViewDropGuides(*this).OnDropMakeVectorTexture(); }
void CDrawingView::OnDropMakeSatinTextureBoundary() { CViewDropGuides(*this).OnDropMakeSatinTextureBoundary(); }
void CDrawingView::OnDropMakeStitchOutline() { CViewDropGuides(*this).OnDropMakeStitchOutline(); }
void CDrawingView::OnDropMakeVectorPattern() { CViewDropGuides(*this).OnDropMakeVectorPattern(); }
void CDrawingView::OnDropMakeBitmapPattern() { CViewDropGuides(*this).OnDropMakeBitmapPattern(); }
void CDrawingView::OnDropMakeTwillBoundary() { CViewDropGuides(*this).OnDropMakeTwillBoundary(); }
void CDrawingView::OnDropMakePatternBoundary() { CViewDropGuides(*this).OnDropMakePatternBoundary(); }
void CDrawingView::SelectObjectAlone(const ObjectPos& pos, const RECT& oldFrame) {
    CViewDropGuides(*this).SelectObjectAlone(pos, oldFrame);
}
CObject* CDrawingView::TakeOutForDrop(const ObjectPos& pos, CUndoRecord* record, const ObjectIndexPair* place) {
    return CViewDropGuides(*this).TakeOutForDrop(pos, record, place);
}
