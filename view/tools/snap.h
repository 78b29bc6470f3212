// CViewSnapping: the snapping of the points the tools take from the mouse:
// the grid and guide lines, points of objects (M and N held), the corrected
// point of a dragged frame handle, and points typed in the cursor-coordinate
// dialog (D held). The tool host keeps it; it holds the snapped point of the
// message being handled, which the tools read through their context. The
// switches are the view's display state.
#pragma once
#include "platform/base/rect.h"
#include "platform/base/wintypes.h"
#include "view/tools/toolstate.h"

class CDrawingView;
class CObArray;
struct NeedlePoint;

class CViewSnapping {
public:
    explicit CViewSnapping(CDrawingView& view) : m_view(view) {}
    CViewSnapping(const CViewSnapping&) = delete;
    CViewSnapping& operator=(const CViewSnapping&) = delete;

    // Before and after the tool handler of a left press, right press or move.
    void UpdateSnap(int message, int flags, int x, int y);
    void ApplySnapOnClick(int message, int flags, int x, int y);
    int IsSnapped() const { return m_snap.snapped; }
    void SetSnapped(int snapped) { m_snap.snapped = snapped; }
    // Sets the hold flag to value when value is 0 or a point is snapped.
    void SetSnapHold(int value);
    // 1 with the snapped design point; 0 with the plain design point.
    int FindSnapPoint(int flags, int x, int y, int allowObjects, POINT& designPoint, int category);
    // The stitch or jump needle point under the window point, or null.
    const NeedlePoint* FindObjectPointNear(int x, int y);
    // Corrects a frame or handle drag by the snap of the handle's reference
    // point; the result is that of the document's snap.
    int SnapHandleToGrid(int handle, POINT& windowPoint, POINT& designPoint, const RECT& frame, int x0, int y0);
    // With D held: the coordinates dialog for the window point; 1 when
    // confirmed (the snap state holds the point), -1 when cancelled (the
    // state untouched); 0 when D is not held. reference (design units) is
    // what relative input is added to, or null.
    int EnterPointByDialog(int x, int y, const POINT* reference);

    // The snapped point of the message being handled.
    SnapState m_snap;

private:
    // Snapping while M (nearest needle point) or N (collected objects) is held.
    int FindKeySnapPoint(int x, int y, POINT& designPoint, int category, int mHeld, int nHeld);
    int SnapToFlaggedObjects(int x, int y, POINT& designPoint, int collectIfEmpty);
    // The nearest hit on one of objects within the object-snap limit; mode 2
    // or 3 is the hit search mode.
    int SnapToObjectsIn(const CObArray& objects, int x, int y, int mode, POINT& designPoint);
    int SnapToReferenceGuide(int x, int y, POINT& designPoint, int strict);

    CDrawingView& m_view;
};
