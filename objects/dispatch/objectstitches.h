// Needle-point operations of any object: a group passes the request to its
// members, a stitch object or a tape to its CStitch; every other object gives
// the empty answer.
#pragma once
#include <functional>

#include "platform/base/rect.h"
#include "platform/base/wintypes.h"

class CObject;
class CStitch;
class CObList;
class CPolyLine;
struct AffineMatrix;
struct HitTestInfo;
struct DrawContext;
struct NeedlePoint;
struct ObjectCriteria;
struct ObjectPath;
struct OutputParams;
struct PickRequest;
struct PointPickRequest;
struct ShortStitchState;

// The stitch rectangle (a group: over its members); 1, or 0 with an empty
// rectangle.
int GetGroupOrStitchRect(const CObject* obj, RECT& rect);
// Empties the stitch rectangle; flag 0 recomputes it.
int SetGroupOrStitchState(CObject* obj, int flag);
// The leading attribute given to the blocks; whether anything changed.
int SetGroupOrStitchType(CObject* obj, int type);
NeedlePoint* GetGroupOrStitchFirstPoint(CObject* obj);
NeedlePoint* GetGroupOrStitchLastPoint(CObject* obj);
// firstBlock: the first block's attribute; else the first block with points
// (first 0: the leading attribute when none has).
int GetGroupOrStitchAttr(CObject* obj, int first, int firstBlock);
int GetGroupOrStitchCount(CObject* obj);
// As GetGroupOrStitchCount, but 0 for manual objects and tapes.
int GetStitchCountNoManual(CObject* obj);
// 1 with *selected the selected count when there is a point selection; 0
// with the point count otherwise.
int GetGroupOrStitchSelectedCount(CObject* obj, int* selected);
int IsGroupOrStitchEmpty(CObject* obj);
// Unpicks every picked point; the number unpicked.
int ClearGroupOrStitchPickedPoints(CObject* obj);
int HasGroupOrStitchPointSelection(CObject* obj);
int ClearGroupOrStitchPointSelection(CObject* obj);
// count: the points before the first selected one (all points when none
// is); 1 when a point is selected.
int CountGroupOrStitchSelection(CObject* obj, int& count);
// The same over a list of objects: index grows by each object's count up to
// the first that holds a selected point; 1 when one does.
int CountListSelection(const CObList& objects, int& index);
int HasGroupOrStitchPickedPoints(CObject* obj);
// The request's colour choice applied to the picked needle points: an
// object that passes the request unpicks the points of the blocks whose
// colour the choice leaves out; any other object loses all its picks. The
// number of points unpicked; 0 for a null request.
int ApplyRequestToPickedPoints(CObject* obj, const PickRequest* request);
// Ors the low byte of bits into the flags of every needle point (of the
// counting ones unless includeIgnored), a group's members each; nothing
// when that byte is 0. 1 when a container took the bits.
int GetGroupOrStitchRange(CObject* obj, int bits, int includeIgnored);
// Clears the low byte of bits from the flags of every needle point.
void ApplyGroupOrStitchFlag(CObject* obj, int bits);
// Unpicks up to *budget picked points, lowering the budget.
void ClearGroupOrStitchSelectionBudget(CObject* obj, int* budget);
// The picked needle points cut out: *out (owned by the caller) receives
// what is left of the object in pieces — a group a new group of its
// members' pieces (members without picks cloned), a stitch object its
// container's cut. 0, with *out null, for an object without needle points.
int SplitGroupOrStitch(CObject* obj, CObject** out);
int HasGroupOrStitchFunctionCode(CObject* obj, int code);
// The selected needle points (a group: of its members, see CGroup): their
// rectangle over the next *budget points, their count and rectangle, moved,
// transformed or deleted; a budget is lowered by the points handled.
void MeasureGroupOrStitchSelection(CObject* obj, int* budget, RECT& rect, int* first);
void GetGroupOrStitchSelectionExtent(CObject* obj, int* count, RECT& rect);
void MoveGroupOrStitchSelection(CObject* obj, int dx, int dy, int* budget);
void TransformGroupOrStitchSelection(CObject* obj, const AffineMatrix& m, int* budget);
int DeleteGroupOrStitchSelection(CObject* obj, int* budget, int mode);
// Whether a selected needle point of that kind and code lies within the next
// *budget selected points (a group: first-member rule, the first hit ends
// the walk); the budget is lowered by the points passed.
int HitGroupOrStitchSelection(CObject* obj, int* budget, int kind, int code);
// The selected needle points of that kind and code take the new kind and
// code, within the budget.
void DragGroupOrStitchSelection(CObject* obj, int kind, int code, int newKind, int newCode, int* budget);
void CopyGroupOrStitchSelection(CObject* obj, CStitch& target);
// Every stitch container of the object: its own, or those of its group's
// members in order; stops when fn answers true (and answers true then).
bool VisitGroupOrStitch(CObject* obj, const std::function<bool(CStitch&)>& fn);
// The summary flags of the stitch container (a group: of every member)
// recomputed from the points.
void RefreshGroupOrStitch(CObject* obj);
// Deleted points purged, blocks renumbered (1 when changed), the short-stitch
// rule tested (1 when it would change something) or applied (1 when it
// did); first and last are the attribute values carried from object to
// object.
void CompactGroupOrStitch(CObject* obj, int* first, int* last);
int RenumberGroupOrStitchBlocks(CObject* obj, int* first, int* last);
int TidyGroupOrStitchPoints(CObject* obj, ShortStitchState& rule, int test);
void DrawObjectStitches(CObject* obj, DrawContext& ctx);
void DrawObjectStitchMarks(CObject* obj, DrawContext& ctx);
// The bookkeeping of an object that is not drawn, so that the objects after
// it join and colour as if it had been. AdvanceDrawState carries the display
// record's last position and connection over the object; CaptureDrawEndState
// stores its last needle position and colour there (1 when it has one);
// under schiffli output DrawGroupOrStitchCodePass lets the display record's
// machine state follow its codes (1 when it did).
void AdvanceDrawState(CObject* obj, DrawContext& ctx);
int CaptureDrawEndState(CObject* obj, DrawContext& ctx);
int DrawGroupOrStitchCodePass(CObject* obj, DrawContext& ctx);
// The same over a list (a layer's objects, a group's members), both walked
// from the last object to the first. The advance runs only while connections are shown and stitches are not hidden, the
// capture goes from the tail to the first object that answers, and both are
// skipped in the bookkeeping paint pass (pass word 1); the capture also
// notes in the display record whether any object holds selected needle
// points. The code pass answers the last object's answer.
void AdvanceListDrawState(const CObList& objects, DrawContext& ctx);
int CaptureListDrawEndState(const CObList& objects, DrawContext& ctx);
int ListCodePass(const CObList& objects, DrawContext& ctx);
// The point that the path names, resolved from its cursor (a group's
// member position, then the member's own path).
NeedlePoint* GetGroupOrStitchPointAt(CObject* obj, ObjectPath& path);
// Move the path one needle point on (back), across blocks and members; 0 at
// the end, with the path unchanged.
int GetGroupOrStitchNext(CObject* obj, ObjectPath& path);
int GetGroupOrStitchPrev(CObject* obj, ObjectPath& path);
// Appends the path of the object's first needle point; 0 without one.
int AppendGroupOrStitchFirstPath(CObject* obj, ObjectPath& path);
int AppendGroupOrStitchLastPath(CObject* obj, ObjectPath& path);
// Picks the needle points inside the area when the object's rectangle meets
// it (a group: each member); the number picked. Otherwise mode 0 unpicks
// every point and 0 is answered.
int SelectObjectStitchesInRect(CObject* obj, const RECT& rect, int mode, ObjectCriteria* filter);
int SelectObjectStitchesInLasso(CObject* obj, CPolyLine& lasso, HitTestInfo& lassoData, int mode,
                                ObjectCriteria* filter);
// The needle-point pick of CStitch::PickAtPoint, with the object's header
// rectangle as a first test for which -1 and 2. An object passed over adds
// its point count to the request's running count.
// The needle-point pick over a list of objects (a layer's or a group's):
// a container that is not shown only counts its points into a nearest
// search; for modes -1 and 2 its rectangle is tested first; then every
// object is asked in order (after a hit in mode 0 the rest only lose their
// picks). onHit receives the position of each object hit and the path depth
// before it was asked. The number of hits.
int PickPointsInList(const CObList& objects, bool shown, const RECT& bounds, int x, int y, int add, int mode,
                     ObjectPath& path, ObjectCriteria* filter, PointPickRequest& request,
                     const std::function<int()>& countPoints, const std::function<void(POSITION, int)>& onHit);
int HitTestObjectStitches(CObject* obj, int x, int y, int all, int which, ObjectPath& path, ObjectCriteria* filter,
                          PointPickRequest& request);
// The first and last point of the object as the output runs it; 0 when it
// has none under these parameters.
int GetObjectStartEndPoints(CObject* obj, const OutputParams& out, POINT* first, POINT* last);
