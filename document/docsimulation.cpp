// The simulated (shaded-thread) picture of a design.
#include "document/drawingdoc.h"
#include "platform/gdi/gdiobj.h"

std::unique_ptr<CBitmap> CDrawingDoc::RenderSimulation(COLORREF, double scale, double& factor, RECT& design,
                                                       RECT& picture) {
    factor = 10.0 * scale;
    design = RECT{0, 0, 0, 0};
    picture = RECT{0, 0, 0, 0};
    // The thread renderer that builds the picture is not part of the
    // program yet: there is no picture to show.
    return nullptr;
}
