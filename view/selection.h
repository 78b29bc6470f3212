// The selection records of the view that the core code reads: the selection
// quadrilateral, the handle-transform record of a frame drag and the drag
// record of a right-button drop. Header only and free of the window layer.
#pragma once
#include <algorithm>

#include "foundation/units.h"
#include "geometry/angles.h"
#include "geometry/matrix.h"
#include "platform/base/rect.h"
#include "platform/base/wintypes.h"

class CObject;

// Four corners (top-left, top-right, bottom-right, bottom-left of the frame
// they came from) and their centre, in design units.
struct SelectionQuad {
    POINT corners[4] = {};
    POINT centre = {0, 0};

    void Clear() { *this = SelectionQuad(); }

    // The corners of rect transformed by m; the centre their rounded mean.
    void SetFromRect(const RECT& rect, const AffineMatrix& m) {
        const POINT frame[4] = {{rect.left, rect.top}, {rect.right, rect.top},
                                {rect.right, rect.bottom}, {rect.left, rect.bottom}};
        for (int i = 0; i < 4; ++i) {
            corners[i] = frame[i];
            TransformPoint(corners[i], m);
        }
        UpdateCentre();
    }

    // The exact mean of the corners.
    DPoint CentreD() const {
        double x = 0, y = 0;
        for (const POINT& c : corners) {
            x += c.x;
            y += c.y;
        }
        return DPoint{x / 4.0, y / 4.0};
    }

    // Direction of the first edge (corner 0 to corner 1) with y taken upward.
    double FirstEdgeAngle() const {
        return AngleOfVectorY(corners[1].x - corners[0].x, corners[1].y - corners[0].y, 1);
    }

    void UpdateCentre() {
        const DPoint c = CentreD();
        centre = POINT{RoundToNearest(c.x), RoundToNearest(c.y)};
    }

    // Copies the corners of src and recomputes the rounded centre.
    static void Assign(SelectionQuad& quad, const SelectionQuad& src) {
        for (int i = 0; i < 4; ++i) quad.corners[i] = src.corners[i];
        quad.UpdateCentre();
    }

    // Inside the quadrilateral or on its edge.
    static bool Contains(const SelectionQuad& quad, POINT p) {
        bool inside = false;
        for (int i = 0, j = 3; i < 4; j = i++) {
            const long long ax = quad.corners[j].x, ay = quad.corners[j].y;
            const long long bx = quad.corners[i].x, by = quad.corners[i].y;
            const long long px = p.x, py = p.y;
            const long long cross = (bx - ax) * (py - ay) - (by - ay) * (px - ax);
            if (cross == 0 && px >= std::min(ax, bx) && px <= std::max(ax, bx) && py >= std::min(ay, by) &&
                py <= std::max(ay, by))
                return true;
            // Even-odd rule along a ray to the right of p.
            if ((ay > py) != (by > py)) {
                const double xCross = ax + double(bx - ax) * double(py - ay) / double(by - ay);
                if (double(px) < xCross) inside = !inside;
            }
        }
        return inside;
    }
};

// The eight handle points of a frame in the order of the handle codes:
// top-left, top, top-right, left, right, bottom-left, bottom, bottom-right.
inline void FrameHandlePoints(const RECT& r, POINT out[8]) {
    const int mx = (r.left + r.right) / 2;
    const int my = (r.top + r.bottom) / 2;
    const POINT pts[8] = {{r.left, r.top}, {mx, r.top},        {r.right, r.top}, {r.left, my},
                          {r.right, my},   {r.left, r.bottom}, {mx, r.bottom},   {r.right, r.bottom}};
    std::copy(pts, pts + 8, out);
}

// The same eight points of a turned quad (corners top-left, top-right,
// bottom-right, bottom-left).
inline void QuadHandlePoints(const POINT c[4], POINT out[8]) {
    auto mid = [](POINT a, POINT b) { return POINT{(a.x + b.x) / 2, (a.y + b.y) / 2}; };
    const POINT pts[8] = {c[0], mid(c[0], c[1]), c[1], mid(c[0], c[3]), mid(c[1], c[2]), c[3], mid(c[3], c[2]), c[2]};
    std::copy(pts, pts + 8, out);
}

// The record of a frame-handle drag: what ComputeHandleTransform fills.
struct HandleTransform {
    CRect frame;                     // the selection frame at drag start
    SelectionQuad quad;              // the transformed quad
    POINT rotationCentre = {0, 0};   // at drag start
    AffineMatrix matrix = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
    int proportional = 0;
    int constrain = 0;
};

// The drag record of a right-button drag and its drop menu.
struct DropDragRecord {
    POINT start = {0, 0};  // design units; the drag vector is end - start
    POINT end = {0, 0};
    POSITION sourceLayerPos = nullptr;
    POSITION sourceObjectPos = nullptr;
    CObject* source = nullptr;
    // Set only when an object other than the source lies under the release point.
    POSITION targetLayerPos = nullptr;
    POSITION targetObjectPos = nullptr;
    CObject* target = nullptr;
    int constrain = 0;      // the drag was held to the eight 45-degree directions
    int pressedHandle = 0;  // 1 + the selection handle the drag started on; 0 none
};
