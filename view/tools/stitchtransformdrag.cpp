// The copy, move, rotate and mirror drags of marked stitches (sub-states
// 10026 to 10031 of the stitch-editing tool) belong to their commands;
// until those exist the sub-states take no mouse events and Esc has
// nothing to cancel.
#include "view/drawingview.h"

void CDrawingView::StitchTransformLButtonDown(UINT, int, int) {}
void CDrawingView::StitchTransformMouseMove(UINT, int, int) {}
void CDrawingView::StitchTransformCancel(int) {}
