// The view's member that other parts of the program call by name and that
// its guide part carries out: the last layer made current
// (view/viewguides.h).
#include "view/drawingview.h"
#include "view/viewguides.h"

// ---- guide lines and layers ----
int CDrawingView::SelectLastLayerIfIdle() { return CViewGuides(*this).SelectLastLayerIfIdle(); }
