#include "exchange/dropsequin.h"

#include <cmath>

#include "geometry/matrix.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdiobj.h"
#include "view/drawcontext.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
// The narrow end's two points stand 20 degrees above the hole's horizontal.
constexpr double kNarrowRightAngle = kPi / 9.0;
constexpr double kNarrowLeftAngle = 8.0 * kPi / 9.0;
constexpr size_t kOutlinePoints = 5;
constexpr size_t kArcPoints = 8;

// The hole's box: half its device diameter, truncated, about the rounded
// centre.
RECT HoleBox(const DrawContext& c, const SequinDropParams& shape) {
    const int X = RoundHalfAway(shape.dCenterX), Y = RoundHalfAway(shape.dCenterY);
    const int h = static_cast<int>(DropSequinScale(c) * shape.dInnerDiameter / 2.0);
    return RECT{X - h, Y - h, X + h, Y + h};
}

bool Complete(const std::vector<POINT>& outline, const std::vector<POINT>& arcs) {
    return outline.size() == kOutlinePoints && arcs.size() == kArcPoints;
}

// The two arcs clockwise after a move to the narrow end's left point: the
// cap over the hole, the right side, the lower half of the wide end.
void AddEdge(CDC* dc, const std::vector<POINT>& outline, const std::vector<POINT>& arcs) {
    dc->SetArcDirection(AD_CLOCKWISE);
    dc->MoveTo(outline[0]);
    dc->ArcTo(arcs[0].x, arcs[0].y, arcs[1].x, arcs[1].y, arcs[2].x, arcs[2].y, arcs[3].x, arcs[3].y);
    dc->ArcTo(arcs[4].x, arcs[4].y, arcs[5].x, arcs[5].y, arcs[6].x, arcs[6].y, arcs[7].x, arcs[7].y);
}

}  // namespace

void RotatePointAbout(const DPoint& centre, DPoint& point, double angle) {
    double dx = point.x - centre.x, dy = point.y - centre.y;
    // The vector rotation turns clockwise on the screen for a positive angle.
    RotateVectorD(dx, dy, -angle);
    point.x = centre.x + dx;
    point.y = centre.y + dy;
}

double DropSequinScale(const DrawContext& c) {
    const ViewMapping& m = c.mapping;
    return m.zoomDen != 0.0 ? m.zoomNum / m.zoomDen / g_dDesignUnitMM : 0.0;
}

void BuildDropSequinSymbol(const DrawContext& c, const SequinDropParams& shape, std::vector<POINT>& outline,
                           std::vector<POINT>& arcs) {
    outline.clear();
    arcs.clear();
    const double s = DropSequinScale(c);
    const double rn = s * shape.dOutSEDiameter / 2.0;
    const double rw = s * shape.dOutBEDiameter / 2.0;
    const double yw = s * shape.dHeight - rn - rw + shape.dCenterY;
    const int X = RoundHalfAway(shape.dCenterX), Y = RoundHalfAway(shape.dCenterY), YW = RoundHalfAway(yw);
    const POINT wideLeft = {static_cast<int>(X - rw), YW};
    const POINT wideRight = {static_cast<int>(X + rw), YW};
    // The narrow end's points turn about the unrounded centre.
    const DPoint centre = {shape.dCenterX, shape.dCenterY};
    auto narrow = [&](double angle) {
        DPoint p = {X + rn, static_cast<double>(Y)};
        RotatePointAbout(centre, p, angle);
        return POINT{RoundHalfAway(p.x), RoundHalfAway(p.y)};
    };
    const POINT narrowRight = narrow(kNarrowRightAngle);
    const POINT narrowLeft = narrow(kNarrowLeftAngle);
    outline = {narrowLeft, narrowRight, wideRight, wideLeft, narrowLeft};
    // The boxes stand on the rounded centres.
    const int n = static_cast<int>(rn), w = static_cast<int>(rw);
    arcs = {POINT{X - n, Y - n},  POINT{X + n, Y + n},   narrowLeft, narrowRight,
            POINT{X - w, YW - w}, POINT{X + w, YW + w}, wideRight,  wideLeft};
}

void FillDropSequinSymbol(const DrawContext& c, const SequinDropParams& shape, const std::vector<POINT>& outline,
                          const std::vector<POINT>& arcs, COLORREF colour) {
    CDC* dc = c.pDC;
    if (!dc || !Complete(outline, arcs)) return;
    CBrush brush(colour);
    CBrush* previous = dc->SelectObject(&brush);
    const CPoint position = dc->GetCurrentPosition();
    dc->BeginPath();
    // The hole is a figure of its own: under the alternate fill rule the
    // area inside both stays open.
    const RECT hole = HoleBox(c, shape);
    dc->Ellipse(&hole);
    AddEdge(dc, outline, arcs);
    dc->EndPath();
    dc->FillPath();
    dc->MoveTo(position);
    dc->SelectObject(previous);
}

void DrawDropSequinSymbol(const DrawContext& c, const SequinDropParams& shape, const std::vector<POINT>& outline,
                          const std::vector<POINT>& arcs) {
    CDC* dc = c.pDC;
    if (!dc || !Complete(outline, arcs)) return;
    const RECT hole = HoleBox(c, shape);
    dc->Ellipse(&hole);
    AddEdge(dc, outline, arcs);
    dc->LineTo(outline[0]);
}
