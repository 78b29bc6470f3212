// Snapping of the points the tools take from the mouse: the grid and guide
// lines, points of objects (M and N held), and points typed in a dialog.
#include "view/tools/snap.h"

#include <cmath>

#include "document/drawingdoc.h"
#include "foundation/hittest.h"
#include "foundation/objectlist.h"
#include "foundation/settings.h"
#include "foundation/units.h"
#include "foundation/viewmapping.h"
#include "platform/win/cwnd.h"
#include "platform/win/keystate.h"
#include "stitch/needlepoint.h"
#include "ui/dialogs/cursorcoorddlg.h"
#include "view/drawingview.h"

namespace {

// Turns a mouse position into a design point pulled onto a grid line, a guide line or an object,
// and keeps the outcome in m_snap. UpdateSnap fills that state before the tool handler runs, the
// handler may ask for hold through SetSnapHold, and ApplySnapOnClick afterwards moves the pointer
// on a press and clears both flags. FindSnapPoint ranks the sources: held keys first, then the
// closer of grid and object. Object snaps other than the M key's end in SnapToObjectsIn, which
// applies the distance limit. A point typed in the dialog is written into the same state, so tools
// read it like any other snap.
constexpr UINT kKeyM = 0x4D;
constexpr UINT kKeyN = 0x4E;
constexpr UINT kKeyD = 0x44;
constexpr int kNodeEditTool = 6;

// The first operand is widened before the subtraction, so coordinates far apart cannot overflow
// the integer type. For example, (0,0) and (3,4) give 5.
double Distance(const POINT& a, const POINT& b) {
    const double dx = static_cast<double>(a.x) - b.x;
    const double dy = static_cast<double>(a.y) - b.y;
    return std::sqrt(dx * dx + dy * dy);
}

// An object snap counts without the limit, or when the limit in window
// pixels is greater than the hit distance.
bool ObjectSnapWithinLimit(double designDistance, const ViewMapping& mapping) {
    if (!m_bMaxLenSnapToObject) return true;
    // The limit is in pixels and the hit distance in design units, so the distance is converted in
    // place on a copy. The same design distance can therefore pass at one zoom and fail at
    // another. The comparison is strict: with a limit of 10, a hit exactly 10 pixels away is
    // refused.
    double pixels = designDistance;
    MapDocToClientLength(pixels, mapping);
    return m_MaxLenSnapToObject > pixels;
}

}  // namespace

// The window point starts as the raw mouse position and the design point is filled by
// FindSnapPoint in either case, so a tool can read both even when nothing snapped.
void CViewSnapping::UpdateSnap(int /*message*/, int flags, int x, int y) {
    m_snap.snapped = 0;
    m_snap.hold = 0;
    m_snap.window = {x, y};
    const int found = FindSnapPoint(flags, x, y, 1, m_snap.design, m_view.ToolChoice().GetToolCategory());
    if (found) {
        // The snapped design point is mapped back to the window, so that both forms in the state
        // name the same place.
        POINT w = m_snap.design;
        m_view.Viewport().DesignToDevice(w);
        m_snap.window = w;
    }
    m_snap.snapped = found;
}

// The pointer jumps only on a left or right press with both flags set. The flags are cleared for
// every message, so a snap cannot carry over into the next one.
void CViewSnapping::ApplySnapOnClick(int message, int /*flags*/, int /*x*/, int /*y*/) {
    const bool press = message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN;
    if (press && m_snap.snapped && m_snap.hold) {
        POINT screen = m_snap.window;
        m_view.ClientToScreen(&screen);
        SetCursorPos(screen.x, screen.y);
    }
    m_snap.snapped = 0;
    m_snap.hold = 0;
}

// A tool may pass 1 without testing for a snap first, since the request is dropped when nothing is
// snapped.
void CViewSnapping::SetSnapHold(int value) {
    if (value == 0 || m_snap.snapped) m_snap.hold = value;
}

// A hit through a held key wins outright, whatever the grid offers. N over nothing falls through
// to the ordinary grid and object snap, while M over nothing ends the search.
int CViewSnapping::FindSnapPoint(int flags, int x, int y, int allowObjects, POINT& designPoint, int category) {
    m_view.ToolFrame().InputPointFromDigitizer(flags, x, y, designPoint);
    const int mHeld = stitchora::win::IsKeyHeld(kKeyM) ? 1 : 0;
    const int nHeld = stitchora::win::IsKeyHeld(kKeyN) ? 1 : 0;
    // Tool 6 takes no grid or plain object snap unless M or N is held.
    if (m_view.m_nTool == kNodeEditTool && !mHeld && !nHeld) return 0;
    // The search works on a copy, so a miss leaves the plain point in designPoint for the steps
    // below.
    POINT keyed = designPoint;
    if (FindKeySnapPoint(x, y, keyed, category, mHeld, nHeld)) {
        designPoint = keyed;
        return 1;
    }
    // M held over nothing: no snap at all, not even to the grid.
    if (mHeld) return 0;

    // Grid and object each start from their own copy of the plain point, so the two distances are
    // measured from the same origin and can be compared.
    POINT gridPt = designPoint;
    int gridSnapped = 0;
    double gridDistance = 0.0;
    if (CDrawingDoc* doc = m_view.GetDrawingDoc()) {
        gridSnapped = doc->SnapPoint(gridPt, m_view.m_bGridSnap, m_view.m_bGuideSnap) ? 1 : 0;
        if (gridSnapped) gridDistance = Distance(gridPt, designPoint);
    }
    POINT objectPt = designPoint;
    int objectSnapped = 0;
    double objectDistance = 0.0;
    // With allowObjects 0 only the grid and guide lines are left here, though the M and N keys
    // above still work. Category 7 has no branch here and reaches objects only through N.
    if (m_view.m_bObjectSnap && allowObjects) {
        if (category == 1 || category == 2 || category == 4 || category == 5)
            objectSnapped = SnapToFlaggedObjects(x, y, objectPt, 0);
        else if (category == 3)
            objectSnapped = SnapToReferenceGuide(x, y, objectPt, 0);
        if (objectSnapped) objectDistance = Distance(objectPt, designPoint);
    }
    if (!gridSnapped && !objectSnapped) return 0;
    // The closer candidate wins and a tie goes to the grid: distances of 5 and 3 choose the
    // object, 5 and 5 the grid point.
    if (gridSnapped && objectSnapped)
        designPoint = gridDistance > objectDistance ? objectPt : gridPt;
    else
        designPoint = gridSnapped ? gridPt : objectPt;
    return 1;
}

int CViewSnapping::FindKeySnapPoint(int x, int y, POINT& designPoint, int category, int mHeld, int nHeld) {
    // M is tested first, so it decides alone when both keys are held.
    if (mHeld) {
        const NeedlePoint* point = FindObjectPointNear(x, y);
        if (!point) return 0;
        designPoint = {point->x, point->y};
        return 1;
    }
    if (!nHeld) return 0;
    if (category == 1 || category == 2 || category == 4 || category == 5 || category == 7)
        return SnapToFlaggedObjects(x, y, designPoint, 1);
    if (category == 3) return SnapToReferenceGuide(x, y, designPoint, 1);
    return 0;
}

// The window point is mapped to design units before the pick. The pointer comes from the document,
// and FindKeySnapPoint copies its coordinates at once instead of keeping it.
const NeedlePoint* CViewSnapping::FindObjectPointNear(int x, int y) {
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    if (!doc) return nullptr;
    m_view.Filter().ResetObjectFilter();
    HitTolerance tolerance;
    tolerance.mode = 2;
    m_view.Selection().PrepareHitTolerance(tolerance);
    POINT design = {x, y};
    m_view.Viewport().DeviceToDesign(design);
    // The first needle point within the pick box; a design without needle
    // points has none.
    PointPickRequest request;
    request.searchMode = 0;
    // A pick distance of zero or less becomes a box of size 0.
    request.boxHalfSize0 = request.boxHalfSize1 = tolerance.nodePickDistance > 0 ? tolerance.nodePickDistance : 0.0;
    ObjectPath path;
    if (doc->PickStitchPoint(design.x, design.y, 1, -1, path, &m_view.Filter().m_filter, request) <= 0) return nullptr;
    const NeedlePoint* point = doc->GetPointAtPath(path);
    // A point whose kind is 2 or more is dropped even though it was picked; no second pick is
    // tried.
    if (!point || point->kind >= 2) return nullptr;
    return point;
}

// Uses the tool's object array when it already has entries. Otherwise a call with collectIfEmpty
// fills it for this one search, and a call without it finds nothing. The same argument selects hit
// mode 3 instead of 2.
int CViewSnapping::SnapToFlaggedObjects(int x, int y, POINT& designPoint, int collectIfEmpty) {
    bool collected = false;
    if (m_view.ToolChoice().m_objectArray.GetSize() == 0) {
        if (!collectIfEmpty) return 0;
        // A reference asks for the objects whose flag is set: the visible
        // ones (without one the document would gather the hidden ones).
        static const int kSetFlags = 1;
        m_view.ToolFrame().CollectFlaggedObjects(1, &kSetFlags);
        collected = true;
        if (m_view.ToolChoice().m_objectArray.GetSize() == 0) return 0;
    }
    const int snapped = SnapToObjectsIn(m_view.ToolChoice().m_objectArray, x, y, collectIfEmpty ? 3 : 2, designPoint);
    // Only an array filled by this call is emptied again; one the tool had gathered before stays
    // as it was.
    if (collected) m_view.ToolChoice().m_objectArray.RemoveAll();
    return snapped;
}

int CViewSnapping::SnapToObjectsIn(const CObArray& objects, int x, int y, int mode, POINT& designPoint) {
    HitTestInfo info;
    info.Init(nullptr);
    info.tolerance.mode = mode;
    m_view.Selection().PrepareHitTolerance(info.tolerance);
    POINT design = {x, y};
    m_view.Viewport().DeviceToDesign(design);
    int kind = 0;
    if (HitTestObjectArray(objects, design.x, design.y, &kind, &m_view.m_mapping, info, nullptr, -1) < 0) return 0;
    const POINT hit = {info.tolerance.foundX, info.tolerance.foundY};
    double distance = info.tolerance.foundDistance;
    // A negative foundDistance is replaced by the distance from the mouse point to the hit point,
    // both in design units. The limit is then checked before designPoint is touched, so a refused
    // hit leaves it unchanged.
    if (distance < 0.0) distance = Distance(hit, design);
    if (!ObjectSnapWithinLimit(distance, m_view.m_mapping)) return 0;
    designPoint = hit;
    return 1;
}

// The reference chosen by refIndex is put alone into a local array, so it goes through the same
// hit test and limit as collected objects. An empty list or a negative index gives no snap.
int CViewSnapping::SnapToReferenceGuide(int x, int y, POINT& designPoint, int strict) {
    if (m_view.Tools().LetterLibraryTool().Input().refs.IsEmpty() || m_view.Tools().LetterLibraryTool().Input().refIndex < 0) return 0;
    POSITION at = m_view.Tools().LetterLibraryTool().Input().refs.FindIndex(m_view.Tools().LetterLibraryTool().Input().refIndex);
    if (!at) return 0;
    CObArray one;
    one.Add(m_view.Tools().LetterLibraryTool().Input().refs.GetAt(at));
    return SnapToObjectsIn(one, x, y, strict ? 3 : 2, designPoint);
}

// Snaps the handle's reference point rather than the mouse point, then adds the same correction to
// the drag. With the reference at x 100, a drag begun at 98 and now at 137, the reference has
// moved to 139; if it snaps to 140, the drag point becomes 138 and the handle lands on the line.
int CViewSnapping::SnapHandleToGrid(int handle, POINT& windowPoint, POINT& designPoint, const RECT& frame, int x0,
                                    int y0) {
    if (!m_view.m_bGridSnap && !m_view.m_bGuideSnap) return 0;
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    if (!doc) return 0;
    POINT ref;
    bool fixX = true, fixY = true;
    // Handle 1 uses the frame corner nearest to where the drag began, the earlier corner winning a
    // tie. Handles 3 and 8 are corrected in y only, 5 and 6 in x only, and the other numbered ones
    // in both.
    switch (handle) {
    case 1: {
        const POINT corners[4] = {{frame.left, frame.top}, {frame.right, frame.top},
                                  {frame.left, frame.bottom}, {frame.right, frame.bottom}};
        const POINT start = {x0, y0};
        ref = corners[0];
        double best = Distance(corners[0], start);
        for (int i = 1; i < 4; ++i) {
            const double d = Distance(corners[i], start);
            if (d < best) {
                best = d;
                ref = corners[i];
            }
        }
        break;
    }
    case 2: ref = {frame.left, frame.top}; break;
    case 3: ref = {frame.left, frame.top}; fixX = false; break;
    case 4: ref = {frame.right, frame.top}; break;
    case 5: ref = {frame.left, frame.bottom}; fixY = false; break;
    case 6: ref = {frame.right, frame.top}; fixY = false; break;
    case 7: ref = {frame.left, frame.bottom}; break;
    case 8: ref = {frame.right, frame.bottom}; fixX = false; break;
    case 9: ref = {frame.right, frame.bottom}; break;
    default: return 0;
    }
    const POINT moved = {ref.x + designPoint.x - x0, ref.y + designPoint.y - y0};
    POINT snapped = moved;
    const int result = doc->SnapPoint(snapped, 1, 1);
    POINT corrected = designPoint;
    if (fixX) corrected.x += snapped.x - moved.x;
    if (fixY) corrected.y += snapped.y - moved.y;
    POINT w = corrected;
    m_view.Viewport().DesignToDevice(w);
    // An axis that is not corrected keeps the caller's window coordinate, free of any rounding
    // from the conversion back.
    if (fixX) windowPoint.x = w.x;
    if (fixY) windowPoint.y = w.y;
    designPoint = corrected;
    return result;
}

int CViewSnapping::EnterPointByDialog(int x, int y, const POINT* reference) {
    if (!stitchora::win::IsKeyHeld(kKeyD)) return 0;
    const HCURSOR cursor = ::GetCursor();
    const bool captured = m_view.GetCapture() == &m_view;
    // The button goes up while the dialog is open; the view must not keep
    // the pointer meanwhile.
    if (captured) ReleaseCapture();
    CCursorCoordDlg dlg(&m_view, &m_view, x, y, -1, reference);
    const bool confirmed = dlg.DoModal() == IDOK;
    if (confirmed) {
        double dx = dlg.m_x;
        double dy = dlg.m_y;
        // Relative input is added before rounding: a reference of (100,50) and an entry of (10,-5)
        // give (110,45).
        if (dlg.m_bRelative && reference) {
            dx += reference->x;
            dy += reference->y;
        }
        m_snap.design = {RoundToNearest(dx), RoundToNearest(dy)};
        POINT w = m_snap.design;
        m_view.Viewport().DesignToDevice(w);
        m_snap.window = w;
        // From here on the typed point counts as a snap, so a tool that asks IsSnapped takes it
        // instead of the mouse position.
        m_snap.snapped = 1;
    }
    m_view.Invalidate();
    m_view.UpdateWindow();
    if (captured) m_view.SetCapture();
    ::SetCursor(cursor);
    return confirmed ? 1 : -1;
}
