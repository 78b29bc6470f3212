// Hit testing of the drawing view: the handles of the selection frame and
// the transform a handle drag makes, the drag threshold, the pick request
// and tolerance from the view's mapping, and the node and outline hits of
// an object under a window point.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "view/viewguides.h"
#include "document/drawingdoc.h"
#include "foundation/settings.h"
#include "geometry/matrix.h"
#include "lettering/text.h"
#include "objects/dispatch/objectdispatch.h"
#include "view/drawingview.h"
#include "view/viewselection.h"

namespace {

// HitTestFrameHandle returns these codes and ComputeHandleTransform decodes them. The eight scale
// and eight rotate codes are a first code plus a slot in the handle table, so BR (slot 7) is 9 in
// scale mode and 18 in rotate mode. Renumbering one range must keep its slots contiguous.
constexpr int kHandleMove = 1;
constexpr int kHandleFirstScale = 2;
constexpr int kHandleLastScale = 9;
constexpr int kHandleRotationCentre = 10;
constexpr int kHandleFirstRotate = 11;
constexpr int kHandleTextRotation = 19;
constexpr double kCentreMarkReach = 1.5;  // in handle half-sizes
constexpr int kCornerHandleSlots[4] = {0, 2, 5, 7};  // TL, TR, BL, BR in the handle table
constexpr double kConstrainStepDegrees = 45.0;
// The hit filter of HitObjectNodeAtPoint: every role, nodes only.
constexpr int kNodesOnlyFilter = 0x200;
constexpr int kToolPick = 1;
constexpr int kToolNodeEdit = 6;
constexpr int kNodeToolDragState = 10023;
constexpr int kCursorBelowClient = 6;
constexpr int kCursorRightOfClient = 7;
constexpr int kCursorNode = 1;
constexpr int kCursorOutline = 2;
constexpr int kHitKindNode = 2;
constexpr int kHitKindSegment = 3;

// Which side of the frame each of the eight handles (TL, T, TR, L, R, BL,
// B, BR) moves: -1 left/top, +1 right/bottom, 0 neither.
constexpr int kHandleSideX[8] = {-1, 0, 1, -1, 1, -1, 0, 1};
// Read together with kHandleSideX: a slot with both sides set is a corner, a slot with one side
// set is an edge handle.
constexpr int kHandleSideY[8] = {-1, -1, -1, 0, 0, 1, 1, 1};

// The box is inclusive on both ends: a half-size of 3 accepts a square of 7 by 7 pixels.
bool InHandleBox(POINT h, POINT p, int a) { return std::abs(p.x - h.x) <= a && std::abs(p.y - h.y) <= a; }

// The scale factor of one axis: the new extent between the moved side and
// the fixed point over the old one; 1 for a side the handle does not move
// or a frame thinner than one unit.
double AxisScale(int side, int low, int high, int mid, int delta, bool fromMiddle) {
    const int extent = high - low;
    if (side == 0 || extent < 1) return 1.0;
    // The frame grows on both sides of the middle, so the half extent is doubled: 0 to 100 with
    // the right side moved by 20 gives 2 * (120 - 50) / 100 = 1.4.
    if (fromMiddle)
        return side < 0 ? 2.0 * (mid - (low + delta)) / extent : 2.0 * ((high + delta) - mid) / extent;
    // With 0 to 100 and a delta of 20, the right side gives 1.2 and the left side 0.8. Dragging a
    // side past the fixed one makes the factor negative, which mirrors the objects.
    return side < 0 ? double(high - (low + delta)) / extent : double((high + delta) - low) / extent;
}

}  // namespace

// Handles are tested before the inside, so a handle wins where it overlaps the frame's interior,
// and the lowest slot wins where handles overlap on a small frame.
int CViewSelection::HitTestFrameHandle(POINT client) {
    if (m_view.m_nSelCount <= 0) return 0;
    const int a = m_nGenHandW2;
    POINT handles[8];
    if (m_bTextFourCorner) {
        POINT corners[4];
        for (int i = 0; i < 4; ++i) {
            corners[i] = m_textQuad.corners[i];
            m_view.Viewport().DesignToDevice(corners[i]);
        }
        QuadHandlePoints(corners, handles);
        // A text in rotate mode has glyphs at its corners only, as XorSelectionFrame draws them,
        // so the answers here are 11, 13, 16 and 18.
        if (m_nFrameMode) {
            for (int i = 0; i < 4; ++i)
                if (InHandleBox(handles[kCornerHandleSlots[i]], client, a))
                    return kHandleFirstRotate + kCornerHandleSlots[i];
        } else {
            for (int i = 0; i < 8; ++i)
                if (InHandleBox(handles[i], client, a)) return kHandleFirstScale + i;
            CDrawingDoc* doc = m_view.GetDrawingDoc();
            if (auto* text = doc ? dynamic_cast<CText*>(doc->GetCurrentObject()) : nullptr) {
                POINT ref = text->GetHandlePoint();
                m_view.Viewport().DesignToDevice(ref);
                if (InHandleBox(ref, client, a)) return kHandleTextRotation;
            }
        }
        // The point is in pixels, so the inside test needs the converted corners rather than
        // m_textQuad, which is in design units.
        SelectionQuad onScreen;
        std::copy(corners, corners + 4, onScreen.corners);
        return SelectionQuad::Contains(onScreen, client) ? kHandleMove : 0;
    }
    RECT r = m_view.m_rcSelection;
    m_view.Viewport().DesignRectToDevice(r);
    const CRect frame = NormalizedRect(r);
    CRect widened = frame;
    // Must be the same widening as in DrawSelectionFrameOn, or the boxes tested would not lie on
    // the handles drawn. A half-size of 3 widens by 7 pixels on each side.
    widened.InflateRect(2 * a + 1, 2 * a + 1);
    FrameHandlePoints(widened, handles);
    const int first = m_nFrameMode ? kHandleFirstRotate : kHandleFirstScale;
    for (int i = 0; i < 8; ++i)
        if (InHandleBox(handles[i], client, a)) return first + i;
    // The centre mark is drawn with the rotate glyphs only. It is tested ahead of the interior
    // because it normally lies inside the frame and would otherwise answer as a move.
    if (m_nFrameMode) {
        POINT c = m_ptRotationCentre;
        m_view.Viewport().DesignToDevice(c);
        if (std::hypot(double(client.x - c.x), double(client.y - c.y)) <= kCentreMarkReach * a)
            return kHandleRotationCentre;
    }
    // This uses the frame before widening, so a point in the margin that misses the handles and
    // the centre mark counts as outside.
    const bool inside = client.x >= frame.left && client.x <= frame.right && client.y >= frame.top &&
                        client.y <= frame.bottom;
    return inside ? kHandleMove : 0;
}

// The caller fills t.frame and, for rotation, t.rotationCentre beforehand; dx and dy are in the
// frame's units. The matrix and the quad are the results.
void CViewSelection::ComputeHandleTransform(int handle, int dx, int dy, HandleTransform& t, int proportional,
                                          int constrain) {
    t.proportional = proportional;
    t.constrain = constrain;
    // Handles that no branch below takes, such as 10 and 19, keep this identity, and the quad is
    // then the frame itself.
    MatrixIdentity(t.matrix);
    const CRect& f = t.frame;
    const int mx = (f.left + f.right) / 2;
    const int my = (f.top + f.bottom) / 2;
    if (handle == kHandleMove) {
        MatrixTranslate(t.matrix, dx, dy);
    } else if (handle >= kHandleFirstScale && handle <= kHandleLastScale) {
        const int k = handle - kHandleFirstScale;
        const bool fromMiddle = m_bCentreScale != 0;
        double sx = AxisScale(kHandleSideX[k], f.left, f.right, mx, dx, fromMiddle);
        double sy = AxisScale(kHandleSideY[k], f.top, f.bottom, my, dy, fromMiddle);
        const bool corner = kHandleSideX[k] != 0 && kHandleSideY[k] != 0;
        // Both axes take the larger magnitude but keep their own sign, so mirroring survives: 1.2
        // and -0.5 become 1.2 and -1.2. Edge handles still scale one axis.
        if (proportional && corner) {
            const double m = std::max(std::fabs(sx), std::fabs(sy));
            sx = std::copysign(m, sx);
            sy = std::copysign(m, sy);
        }
        // The fixed point: the opposite side, or the middle.
        const double fx = fromMiddle || kHandleSideX[k] == 0 ? mx : kHandleSideX[k] < 0 ? f.right : f.left;
        const double fy = fromMiddle || kHandleSideY[k] == 0 ? my : kHandleSideY[k] < 0 ? f.bottom : f.top;
        MatrixScaleAboutD(t.matrix, sx, sy, fx, fy);
    } else if (handle >= kHandleFirstRotate && handle <= kHandleFirstRotate + 7) {
        const int k = handle - kHandleFirstRotate;
        POINT handles[8];
        FrameHandlePoints(f, handles);
        const POINT h = handles[k];
        if (kHandleSideX[k] != 0 && kHandleSideY[k] != 0) {
            const POINT c = t.rotationCentre;
            // The angle is measured from the handle's old place to its dragged place as seen from
            // the rotation centre, so only movement around the centre turns the objects.
            const double from = std::atan2(double(h.y - c.y), double(h.x - c.x));
            const double to = std::atan2(double(h.y + dy - c.y), double(h.x + dx - c.x));
            double turn = to - from;
            if (constrain) {
                const double degrees = turn * 180.0 / std::numbers::pi;
                // Rounds to the nearest step: 50 degrees becomes 45, and 70 becomes 90.
                turn = std::round(degrees / kConstrainStepDegrees) * kConstrainStepDegrees * std::numbers::pi / 180.0;
            }
            // The matrix builder turns the other way round.
            MatrixRotateAboutD(t.matrix, -turn, c.x, c.y);
        } else if (kHandleSideY[k] != 0) {
            // Top and bottom handles slide horizontally about the middle line.
            const int extent = h.y - my;
            // The extent is signed, so the dragged edge follows the mouse at top and bottom alike.
            // With a middle of 50, the bottom edge at 100 and dx 10, the shear is 0.2 and the
            // offset -10: the bottom moves by 10, the middle stays and the top moves by -10. A
            // flat frame keeps the identity.
            if (extent != 0) {
                const double shx = double(dx) / extent;
                t.matrix.m[1][0] = shx;
                t.matrix.m[2][0] = -shx * my;
            }
        } else {
            // The same shear with the axes exchanged: side handles slide vertically and the
            // vertical middle line stays put.
            const int extent = h.x - mx;
            if (extent != 0) {
                const double shy = double(dy) / extent;
                t.matrix.m[0][1] = shy;
                t.matrix.m[2][1] = -shy * mx;
            }
        }
    }
    t.quad.SetFromRect(f, t.matrix);
}

// Both axes must stay strictly below the threshold: with a threshold of 3, a move of 2 is tiny and
// a move of 3 is a drag.
bool CViewSelection::IsTinyDrag(POINT a, POINT b) const {
    return std::abs(b.x - a.x) < m_nMouseSingleTickW2 && std::abs(b.y - a.y) < m_nMouseSingleTickW2;
}

void CViewSelection::PrepareHitTolerance(HitTolerance& tolerance) {
    // The mapping has to be refreshed before the tolerance is set up from it.
    m_view.Viewport().GetViewTransform(m_view.m_mapping);
    tolerance.Init(&m_view.m_mapping);
}

void CViewSelection::PreparePickRequest(PickRequest& request, int /*value*/) {
    // Everything the caller set before is dropped, so a caller with its own tolerance, such as
    // SelectAtPoint, assigns it after this call.
    request = PickRequest();
    request.searchMode = m_nHitObjectMode;
    PrepareHitTolerance(request.hit.tolerance);
    // Copied only after PrepareHitTolerance has refreshed the view's mapping.
    request.mapping = m_view.m_mapping;
    request.hasMapping = 1;
}

int CViewSelection::HitTestObject(CObject* obj, HitTestInfo& info, POINT win, int* cursor, int /*value*/, int filter) {
    if (cursor) *cursor = 0;
    if (!obj) return -1;
    POINT d = win;
    m_view.Viewport().DeviceToDesign(d);
    // Overwrites the tolerance in the caller's record and also refreshes the mapping handed to the
    // node test below.
    PrepareHitTolerance(info.tolerance);
    int kind = 0;
    if (HitTestObjectNode(obj, d.x, d.y, &m_view.m_mapping, &kind, info, filter) < 0) return -1;
    if (cursor) *cursor = info.hitKind == kHitKindSegment ? kCursorOutline : kCursorNode;
    return 0;
}

// The result goes to m_hitInfo. Without a current object that record is left as it was, so check
// the return value before reading it.
int CViewSelection::HitTestCurrentObject(POINT win, int* cursor, int value, int filter) {
    CObject* obj = CurrentObject();
    if (!obj) {
        if (cursor) *cursor = 0;
        return -1;
    }
    return HitTestObject(obj, m_hitInfo, win, cursor, value, filter);
}

int CViewSelection::HitObjectNodeAtPoint(CObject* obj, POINT win, HitTestInfo& info) {
    if (HitTestObject(obj, info, win, nullptr, 0, kNodesOnlyFilter) < 0) return -1;
    return info.hitKind == kHitKindSegment ? kHitKindSegment : kHitKindNode;
}

// The hit record is local, so this form leaves m_hitInfo alone.
int CViewSelection::HitObjectNodeAtPoint(CObject* obj, POINT win) {
    HitTestInfo info;
    return HitObjectNodeAtPoint(obj, win, info);
}

int CViewSelection::GetCursorHitCode(POINT screen, int& code) {
    code = 0;
    if (!m_view.GetSafeHwnd()) return code;
    POINT c = screen;
    m_view.ScreenToClient(&c);
    const CSize client = m_view.ClientSize();
    // Runs only when a branch below calls it, and relies on the point already being in client
    // coordinates.
    auto guideCode = [&] {
        CGuideLine* line = nullptr;
        int cursor = 0;
        CViewGuides(m_view).HitTestGuideLines(c, line, cursor);
        return cursor;
    };
    if (c.y >= client.cy) {
        code = kCursorBelowClient;
    } else if (c.x >= client.cx) {
        code = kCursorRightOfClient;
    } else if (m_view.m_nTool == kToolPick) {
        // While something is selected the frame alone decides, and guide lines are not tested even
        // when the point misses the frame.
        code = m_view.m_nSelCount > 0 ? HitTestFrameHandle(c) : guideCode();
    } else if (m_view.m_nTool == kToolNodeEdit && m_view.m_nToolState != kNodeToolDragState) {
        int cursor = 0;
        // A miss on the current object, or having none, falls back to the guide lines.
        code = HitTestCurrentObject(c, &cursor, 0, -1) == 0 ? cursor : guideCode();
    }
    // The stitch-edit tool's own code comes with the stitch editing.
    return code;
}
