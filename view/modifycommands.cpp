// The commands that enter the interactive modify modes, the paste modes and
// the move of new objects behind the current stitch.
#include "view/drawingview.h"

int CDrawingView::ReinsertSelectionAfterCurrentStitch(int, int) { return 0; }
