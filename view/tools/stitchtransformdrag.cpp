// The copy, move, rotate and mirror drags of marked stitches (sub-states
// 10026 to 10031 of the stitch-editing tool) run the pick tool's transform
// modes on the temporary group of the marked range.
#include "view/drawingview.h"

void CDrawingView::StitchTransformLButtonDown(UINT flags, int x, int y) { OnTransformModeLButtonDown(flags, x, y); }
void CDrawingView::StitchTransformMouseMove(UINT flags, int x, int y) { OnTransformModeMouseMove(flags, x, y); }
void CDrawingView::StitchTransformCancel(int flag) { EndTransformMode(flag); }
