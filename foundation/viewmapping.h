// Design-to-window mapping of a drawing context. A design coordinate v maps
// to v × zoomNum / zoomDen − scroll + origin; the "NoScroll" forms leave the
// scroll out (off-screen bitmaps and printing). Integer results are rounded
// with RoundToNearest.
#pragma once
#include "foundation/units.h"
#include "platform/base/rect.h"

struct ViewMapping {
    int scrollX = 0;
    int scrollY = 0;
    int originX = 0;
    int originY = 0;
    double zoomNum = 1.0;
    double zoomDen = 1.0;
};

// One design coordinate to window (inline: the drawing maps every point).
inline int MapDocToClientCoord(int v, int scroll, int origin, const ViewMapping& vm) {
    return RoundToNearest(v * vm.zoomNum / vm.zoomDen - scroll + origin);
}

// Design to window, with scroll.
inline CPoint MapDocToClientXY(int x, int y, const ViewMapping& vm) {
    return CPoint(MapDocToClientCoord(x, vm.scrollX, vm.originX, vm), MapDocToClientCoord(y, vm.scrollY, vm.originY, vm));
}
void MapDocToClient(POINT& p, const ViewMapping& vm);
void MapDocToClientRect(RECT& r, const ViewMapping& vm);
void MapDocToClientQuad(POINT* quad, const ViewMapping& vm);
void MapDocToClientLength(double& v, const ViewMapping& vm);
// Design to window, without scroll.
inline CPoint MapDocToClientNoScrollXY(int x, int y, const ViewMapping& vm) {
    return CPoint(MapDocToClientCoord(x, 0, vm.originX, vm), MapDocToClientCoord(y, 0, vm.originY, vm));
}
void MapDocToClientNoScroll(POINT& p, const ViewMapping& vm);
void MapDocToClientRectNoScroll(RECT& r, const ViewMapping& vm);
void MapDocToClientQuadNoScroll(POINT* quad, const ViewMapping& vm);
void MapDocToClientEx(POINT& p, bool withScroll, const ViewMapping& vm);
// Window to design.
CPoint MapClientToDocXY(int x, int y, const ViewMapping& vm);
void MapClientToDoc(POINT& p, const ViewMapping& vm);
void MapClientToDocRect(RECT& r, const ViewMapping& vm);
void MapClientToDocD(double x, double y, double& outX, double& outY, const ViewMapping& vm);
void MapClientToDocLength(double& v, const ViewMapping& vm);
CPoint MapClientToDocNoScrollXY(int x, int y, const ViewMapping& vm);
void MapClientToDocRectNoScroll(RECT& r, const ViewMapping& vm);

void OffsetRectByScroll(RECT& r, const ViewMapping& vm);
void OffsetRectByNegScroll(RECT& r, const ViewMapping& vm);

double MulDivD(double a, double b, double c);
void MulDivInPlace(double& v, double a, double b);
