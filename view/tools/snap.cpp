// Snapping of the points the tools take from the mouse.
#include "view/drawingview.h"

void CDrawingView::UpdateSnap(int /*message*/, int /*flags*/, int x, int y) {
    m_snap.snapped = 0;
    m_snap.hold = 0;
    m_snap.window = {x, y};
}

void CDrawingView::ApplySnapOnClick(int /*message*/, int /*flags*/, int /*x*/, int /*y*/) {
    m_snap.snapped = 0;
    m_snap.hold = 0;
}

void CDrawingView::SetSnapHold(int value) {
    if (value == 0 || m_snap.snapped) m_snap.hold = value;
}

int CDrawingView::FindSnapPoint(int flags, int x, int y, int /*allowObjects*/, POINT& designPoint, int /*category*/) {
    InputPointFromDigitizer(flags, x, y, designPoint);
    return 0;
}
