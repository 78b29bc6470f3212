// CStitchCursor: the stitch browser's position in a design. Every needle
// point of the document is numbered from 1 in document order (layers,
// objects, group members depth first, blocks, points), skipping deleted
// points; the cursor keeps the current number, the total and the paths of
// the current, first and last point. The current point also carries a mark
// in the data (bit 0 of its NeedlePoint and the selected flag of its
// CStitch), so that the number can be found again after edits.
//
// stitchcursor.cpp: numbering, keeping the cursor valid, snapshots, marking,
// getters and the status text. stitchcursor_move.cpp: moves, searches, path
// helpers, the marker and scrolling. stitchcursor_range.cpp: the marked
// range. stitchcursor_edit.cpp: editing at the cursor.
#pragma once
#include "platform/base/collections.h"
#include "platform/base/cstring.h"
#include "platform/base/rect.h"
#include "view/drawcontext.h"

class CDrawingDoc;
class CDrawingView;
class CGroup;
class CMotif;
class CObjectPosArray;
class CObject;
class CPolyLine;
class CRgn;
class CStitch;
struct AffineMatrix;
struct NeedlePoint;
struct ObjectCriteria;

// The cursor's position: what undo steps keep and what commands that look
// ahead put back.
struct StitchCursorState {
    int total = 0;    // needle points counted
    int current = 0;  // the current stitch number, 0 for none
    ObjectPath first;
    ObjectPath path;  // the current point
    ObjectPath last;
};

// The caller's record of one regeneration (KeepPositionOnRegenerate and its
// many-object form): filled in phase 0, read in phase 1.
struct StitchRegenMemo {
    CObArray objects;          // the objects regenerated (not owned)
    int done = 0;
    int hadPoint = 0;          // the cursor stood on a point
    CObject* object = nullptr; // the object holding the point, or the chosen neighbour
    int oldCount = 0;          // its needle points before
    int positionClass = -1;    // -1 none, 0 at its first point, 1 between, 2 at its last
    int ordinal = 0;           // the point's old ordinal in it (class 1)
    int objectRegenerated = 0; // many-object form: the cursor's own object was regenerated
};

class CStitchCursor {
public:
    CStitchCursor() = default;
    CStitchCursor(const CStitchCursor&) = delete;
    CStitchCursor& operator=(const CStitchCursor&) = delete;

    void SetView(CDrawingView* view) { m_pView = view; }
    CDrawingView* GetView() const { return m_pView; }
    CDrawingDoc* GetDocument() const;
    int GetTotal() const { return m_state.total; }
    int GetCurrent() const { return m_state.current; }

    // ---- keeping the cursor valid ----
    void Clear();
    // Recounts and takes the cursor from the mark in the data, else puts
    // it on the last stitch.
    void Reset(int redraw);
    // After an edit: recount and keep the current number, clamped. dirty is
    // the design area to repaint (all zero: none; null: the whole view).
    void Refresh(int redraw = 1, const RECT* dirty = nullptr);
    void ResetToLast(int redraw);
    void RefreshEnds();
    void RecountAfterPurge();
    // what: 1 current only, 2 total only, else both.
    void Recount(int what);
    int UpdateFirstPath();
    int UpdateLastPath();
    int RestoreMarkedStitch();
    // After the design changed under the cursor (undo, redo, objects taken
    // out or put in): the total recounted, the end paths found again and the
    // current stitch taken from the mark in the data, else preferred clamped
    // into range. Nothing is repainted.
    void Resync(int preferred);
    void GoToLastStitch(int show);
    int AfterStitchesAppended(int added);
    // where: 0 the container's first point, 1 its n-th, 2 its last.
    int PlaceOnObjectStitch(CStitch* container, int where, int n, int redraw);
    int KeepPositionOnRegenerate(StitchRegenMemo& memo, int phase, int redraw);
    int KeepPositionOnRegenerateMany(StitchRegenMemo& memo, int phase, int redraw);
    // -1 before any regeneration, else the last phase run.
    int GetRegenPhase() const { return m_nRegenPhase; }

    // ---- snapshots ----
    void SaveState(StitchCursorState& state) const { state = m_state; }
    void RestoreState(const StitchCursorState& state);
    void StoreSnapshot() { m_snapshot = m_state; }
    void RestoreSnapshot() { RestoreState(m_snapshot); }

    // ---- marking and the current point ----
    int MarkCurrent(int on);
    // Whether the point at the current path carries the mark.
    int IsMarkShown() const;
    int SetCurrentPath(const ObjectPath& path);
    void ClearCurrentPosition() { m_state.path.Reset(); }
    NeedlePoint* GetCurrentPoint() const { return GetPointAt(m_state.path); }
    int HasCurrentPoint() const { return GetCurrentPoint() ? 1 : 0; }
    int IsInActiveLayer() const;
    CObject* GetCurrentStitchObject() const { return GetStitchObjectAt(m_state.path); }
    CObject* GetStitchObjectAt(const ObjectPath& path) const;
    CStitch* GetStitchContainerAt(const ObjectPath& path) const;
    NeedlePoint* GetPointAt(const ObjectPath& path) const;
    int GetCurrentAttribute() const { return GetAttributeAt(m_state.path); }
    int GetAttributeAt(const ObjectPath& path) const;
    int GetFirstAttribute() const { return GetAttributeAt(m_state.first); }
    // The point itself when it is a stitch or jump, else the nearest real
    // stitch (its container first, then the design); null when none.
    NeedlePoint* GetRealStitchPointAt(const ObjectPath& path) const;
    NeedlePoint* GetFirstStitchPoint() const { return GetRealStitchPointAt(m_state.first); }
    NeedlePoint* GetLastStitchPoint() const { return GetRealStitchPointAt(m_state.last); }
    // The stitch pane's text by the main frame's stitch-information switches.
    void GetStatusText(CString& out) const;

    // ---- moves (stitchcursor_move.cpp) ----
    int GoToStitch(int n);
    void WalkToStitch(int n, int show);
    void GoToStart(int show);
    void GoToEnd(int show);
    void StepBack(int n, int show) { Step(n, show, false); }
    void StepForward(int n, int show) { Step(n, show, true); }
    int FindElementBackward(int show) { return FindElement(show, false); }
    int FindElementForward(int show) { return FindElement(show, true); }
    int FindColorBackward(int show, int otherEnd) { return FindColor(show, otherEnd, false); }
    int FindColorForward(int show, int otherEnd) { return FindColor(show, otherEnd, true); }
    int FindKindBackward(int kind, int show) { return FindKind(kind, show, false); }
    int FindKindForward(int kind, int show) { return FindKind(kind, show, true); }
    int FindFunctionCodeBackward(int code, int show) { return FindFunctionCode(code, show, false); }
    int FindFunctionCodeForward(int code, int show) { return FindFunctionCode(code, show, true); }
    int FindDuplicateSequinBackward(int codeA, int codeB, int show) { return FindDuplicateSequin(codeA, codeB, show, false); }
    int FindDuplicateSequinForward(int codeA, int codeB, int show) { return FindDuplicateSequin(codeA, codeB, show, true); }
    // area: device pixels to repaint; null repaints the whole view.
    void ShowCurrent(const RECT* area);
    void ScrollToCurrent(const NeedlePoint* point);
    void SetScrollPending(int on) { m_bScrollPending = on; }
    void SetScrollMode(int mode) { m_nScrollMode = mode; }
    int GetScrollPending() const { return m_bScrollPending; }
    int GetScrollMode() const { return m_nScrollMode; }
    void DrawCurrentMarker(DrawContext& ctx);
    // The outer plus of the marker at a device point: the area its drawing
    // touches.
    void GetMarkerRegion(POINT device, int reach, CRgn& rgn) const;
    // The area a one-stitch move repaints: a 2-pixel band along the segment
    // between two device points and the marker regions of both. 0 (region
    // untouched) when the points are equal.
    int GetStepRegion(POINT from, POINT to, int reach, CRgn& rgn) const;

    int CanGoToStart() const;
    int CanGoToEnd() const;
    int CanStepBack(int n) const { return n != 0 && m_state.current > 1 && m_state.total > 1; }
    int CanStepForward(int n) const { return n != 0 && m_state.total > 1 && m_state.current < m_state.total; }
    int CanFindElementBackward() const;
    int CanFindElementForward() const;
    int CanFindColorBackward() const { return m_state.current > 1 && m_state.total > 1; }
    int CanFindColorForward() const { return m_state.total > 1 && m_state.current < m_state.total; }
    int CanFindKindBackward() const { return CanFindColorBackward(); }
    int CanFindKindForward() const { return CanFindColorForward(); }

    // Path helpers: they move only the given path; 1 on success.
    int PathStepBack(ObjectPath& path, int n) const { return PathStep(path, n, false); }
    int PathStepForward(ObjectPath& path, int n) const { return PathStep(path, n, true); }
    int PathStepBackFrom(POSITION layer, POSITION object, int n, ObjectPath& out) const { return PathStepFrom(layer, object, n, out, false); }
    int PathStepForwardFrom(POSITION layer, POSITION object, int n, ObjectPath& out) const { return PathStepFrom(layer, object, n, out, true); }
    int PathToPreviousRealStitch(ObjectPath& path) const { return PathToRealStitch(path, false); }
    int PathToNextRealStitch(ObjectPath& path) const { return PathToRealStitch(path, true); }
    int PathToPreviousRealStitchFrom(POSITION layer, POSITION object, ObjectPath& out) const { return PathToRealStitchFrom(layer, object, out, false); }
    int PathToNextRealStitchFrom(POSITION layer, POSITION object, ObjectPath& out) const { return PathToRealStitchFrom(layer, object, out, true); }
    int PathToPreviousUnpicked(ObjectPath& path) const { return PathToUnpicked(path, false); }
    int PathToNextUnpicked(ObjectPath& path) const { return PathToUnpicked(path, true); }
    void GetTraversedRect(const ObjectPath& path, int count, RECT& out) const;

    // ---- the marked range (stitchcursor_range.cpp) ----
    int GetRangeCount() const { return m_nRangeCount; }
    const RECT& GetRangeRect() const { return m_rcRange; }
    int HasRangeAnchor() const { return m_bRangeAnchor; }
    const ObjectPath& GetRangeAnchor() const { return m_rangeAnchor; }
    void ClearRangeAnchor();
    void ResetRange();
    // The range's count, rectangle and anchor emptied, for a caller that has
    // just cleared every stitch mark of the design itself.
    void ForgetRange();
    void ClearRange();
    void ApplyFilterToRange(ObjectCriteria* filter);
    int HitTestStitchKind(int x, int y, HitTestInfo& hit);
    void SetRangeAnchorAt(int x, int y, ObjectCriteria* filter, HitTestInfo& hit);
    // mode 0 plain press, 2 toggle (Ctrl), 3 extend (Shift).
    void ClickRange(int mode, ObjectCriteria* filter);
    void PickToBlockEnd(ObjectCriteria* filter);
    void PickInRect(const RECT& rect, int pickMode, ObjectCriteria* filter);
    // The points inside the polygon (its nodes taken as a closed outline),
    // mode 0 a new range, 1 adds, 2 toggles.
    void PickInPolygon(CPolyLine& polygon, HitTestInfo& hit, int pickMode, ObjectCriteria* filter);
    int PickFrom(const ObjectPath& path, int n, ObjectCriteria* filter);
    void PickObjects(const CObjectPosArray& positions);
    void UpdateRangeRect();
    void RecalcRangeRect();
    int RangeHasPointOf(int kind, int code) const;
    CGroup* CreateGroupFromRange();
    // reference: two points moved with the objects, or null.
    CMotif* CreateMotifFromRange(POINT* reference, int motifKind);

    // ---- editing at the cursor (stitchcursor_edit.cpp) ----
    int CanEditCurrent();
    void UpdateNeighbourPoints();
    int GetNeighbourRect(RECT& out, int withMarkers);
    // The point UpdateNeighbourPoints found at the current path and its
    // real neighbours (the point itself at an end); null before.
    const NeedlePoint* GetAnchorPoint() const { return m_pAnchorPoint; }
    const NeedlePoint* GetPreviousPoint() const { return m_pPrevPoint; }
    const NeedlePoint* GetNextPoint() const { return m_pNextPoint; }
    void MoveRange(POINT from, POINT to, int undo);
    void TransformRange(const AffineMatrix& m, int undo);
    int ConvertStitches(int kind, int code, int newKind, int newCode, int undo);
    int DeleteForward(int undo, CObjectPosArray* changed) { return Delete(undo, changed, true); }
    int DeleteBackward(int undo, CObjectPosArray* changed) { return Delete(undo, changed, false); }
    int DeleteAndSplit(CObjectPosArray* changed, int backward);
    int InsertStitch(int kind, int code, int undo, int advance);
    int InsertFunctionCodePoint(int code, int undo, int advance) { return InsertStitch(255, code, undo, advance); }
    int InsertColorChange(int colour, int undo);
    int InsertColorChangeAt(const ObjectPath& path, int colour, int redraw, int undo);
    int InsertPointAt(int x, int y, int undo, int jump);

    // The position: total, current and the three paths.
    StitchCursorState m_state;
    // What the stitch-edit tool's right press inserts: 0 running stitch, 1 jump.
    int m_nInsertMode = 0;

private:
    CDrawingView* m_pView = nullptr;
    StitchCursorState m_snapshot;
    int m_nRangeCount = 0;
    RECT m_rcRange = {0, 0, 0, 0};
    int m_bRangeAnchor = 0;
    ObjectPath m_rangeAnchor;
    NeedlePoint* m_pPrevPoint = nullptr;
    NeedlePoint* m_pNextPoint = nullptr;
    NeedlePoint* m_pAnchorPoint = nullptr;
    int m_bScrollPending = 0;
    int m_nScrollMode = 1;
    int m_nRegenPhase = -1;

    // Shared steps.
    void Invalidate() const;
    void InvalidateDesign(const RECT& design) const;
    void UpdatePanes() const;
    void ShowMessage(unsigned id, int show) const;
    void PlaceOnLast();
    void PlaceOnFirst();
    int MarkPath(const ObjectPath& path, int on) const;
    // Moves a point path onto the first (last) point of the next (previous)
    // stitch object in document order, group members included.
    int StepToNeighbourObject(ObjectPath& path, bool forward) const;
    int StepInContainer(ObjectPath& path, int* n, bool forward) const;
    void Step(int n, int show, bool forward);
    int FindElement(int show, bool forward);
    int FindColor(int show, int otherEnd, bool forward);
    int FindKind(int kind, int show, bool forward);
    int FindFunctionCode(int code, int show, bool forward);
    int FindDuplicateSequin(int codeA, int codeB, int show, bool forward);
    int PathStep(ObjectPath& path, int n, bool forward) const;
    int PathStepFrom(POSITION layer, POSITION object, int n, ObjectPath& out, bool forward) const;
    int PathToRealStitch(ObjectPath& path, bool forward) const;
    int PathToRealStitchFrom(POSITION layer, POSITION object, ObjectPath& out, bool forward) const;
    int PathToUnpicked(ObjectPath& path, bool forward) const;
    // The repaint of a move from the old path (number oldNumber, real stitch
    // oldReal) to the current one.
    void ShowMove(const ObjectPath& oldPath, int oldNumber, const POINT* oldReal);
    void InvalidateMarker(const NeedlePoint* real) const;
    int Delete(int undo, CObjectPosArray* changed, bool forward);
    int DeleteRange(int undo, CObjectPosArray* changed, bool forward);
    void AfterAllDeleted();
};
