// CLayer: a layer of a design: its own drawing-object header (whose bounds
// are the layer's object rectangle), a name, six attribute flags, a colour
// with the pen drawn in it, the owned list of its drawing objects and the
// union of their stitch rectangles. Three fixed names mark the built-in
// layers (grid, guide lines, desktop), which refuse some changes.
#pragma once
#include <functional>
#include <vector>

#include "document/objectposlist.h"
#include "foundation/records_header.h"
#include "platform/base/collections.h"
#include "platform/base/cstring.h"
#include "platform/gdi/gdiobj.h"

class CGrid;
class CGroup;
class CObArray;
class CPolyLine;
class CUndoRecord;
class CStitch;
struct AffineMatrix;
struct CompiledSection;
struct OutputParams;
class CMemArena;
struct DesignInfo;
struct DocOpRequest;
struct DrawContext;
struct PickRequest;
struct HitTestInfo;
struct ObjectCriteria;
struct ObjectPath;
struct PointPickRequest;
struct ShortStitchState;

// Bits of a layer change mask: attribute changes, and the changes a layer
// permits (CLayer::GetAllowedChanges).
enum LayerChange {
    kLayerChangeMain = 0x001,
    kLayerChangeEditable = 0x002,
    kLayerChangePrintable = 0x004,
    kLayerChangeVisible = 0x008,
    kLayerChangeName = 0x010,
    kLayerChangeDelete = 0x020,
    kLayerChangeSelected = 0x0C0,  // both bits: the layer has a selected object
    kLayerChangeColour = 0x100,
    kLayerChangeSpare = 0x200,
    kLayerChangeMonochrome = 0x400,
};

class CLayer : public CObject {
    DECLARE_SERIAL(CLayer)
public:
    enum BuiltinKind { kGridLayer = 0, kGuideLineLayer = 1, kDesktopLayer = 2 };
    static constexpr int kFlagCount = 6;
    static constexpr COLORREF kDefaultColour = 0xFFFFFF;

    CLayer();
    explicit CLayer(const CString& name);
    // A built-in layer; kinds other than 0 and 1 give the desktop layer.
    CLayer(int kind, COLORREF colour);
    ~CLayer() override;
    CLayer(const CLayer&) = delete;
    CLayer& operator=(const CLayer&) = delete;

    // Stored names of the built-in layers (part of the design file).
    static const CString& BuiltinName(int kind);

    void Serialize(CArchive& ar) override;
    CLayer* Clone() const;
    void CopyFrom(const CLayer& source);
    // Name, flags, colour and the header's four flag bytes; then the pen. 1.
    int CopyAttributes(const CLayer& source);
    void SetDefaults();
    void RecreatePen();

    POSITION AppendObject(CObject* obj) { return m_objects.AddTail(obj); }
    // Appends and unites the object's rectangles into the layer's.
    POSITION AddObject(CObject* obj);
    void UniteRect(const RECT& rect);
    void UniteStitchRect(const RECT& rect);
    const RECT& RecalcRect();
    void RecalcStitchRect(int countedOnly);
    int GetObjectIndex(POSITION pos) const;
    void Offset(int dx, int dy);
    void Transform(const AffineMatrix* m);
    // The layer's visible, printable and editable flags (mask bits 8, 4, 2)
    // into every object; groups pass them to their members.
    void PropagateFlagsToObjects(int mask);
    void MatchObjectColours(const COLORREF* table, int count);
    // Draws every object when the layer is visible (and printable while
    // printing) and seen in the context; the grid layer, and the guide-line
    // layer holding a guide line, always. A monochrome layer draws with its
    // own pen. Objects not drawn still carry the stitch display's running
    // state, so that the next layer's first stitch joins correctly.
    void Draw(DrawContext* ctx);
    // The same, counting each object drawn and showing counter of total.
    void DrawWithProgress(DrawContext* ctx, int& counter, int total);
    // Both: counter null draws without progress.
    void DrawObjects(DrawContext* ctx, int* counter, int total);
    // Appends every object's output sections in list order (stitches; for
    // the path machines outlines where they ask for them) and answers the
    // last section written, last itself when nothing was.
    CompiledSection* ExportStitches(CMemArena& arena, const OutputParams& out, int* blocks, int* records,
                                    CompiledSection* last, int convert) const;
    CompiledSection* ExportPath(CMemArena& arena, const OutputParams& out, int* blocks, int* records,
                                CompiledSection* last, int convert) const;

    int IsVisibleAndEditable() const { return m_flags[kVisible] && m_flags[kEditable] ? 1 : 0; }
    // 1 when visible and editable; else 0, with the error message shown
    // when showMessage is set.
    int CheckEditable(int showMessage) const;
    int HasSelectedObject() const;

    int IsGridLayer() const { return m_strName == BuiltinName(kGridLayer) ? 1 : 0; }
    int IsNotGridLayer() const { return IsGridLayer() ? 0 : 1; }
    int IsGuideLineLayer() const { return m_strName == BuiltinName(kGuideLineLayer) ? 1 : 0; }
    int IsDesktopLayer() const { return m_strName == BuiltinName(kDesktopLayer) ? 1 : 0; }
    int IsBuiltin() const { return IsGridLayer() || IsGuideLineLayer() || IsDesktopLayer(); }
    // The stored name; the built-in names in the active language.
    CString GetDisplayName() const;
    int GetAllowedChanges(int& mask) const;
    CGrid* GetGridObject() const;
    // A guide line directly or in a group at any depth.
    bool HoldsGuideLine() const;
    bool DrawsInFull(const DrawContext* ctx) const;
    // Invisible, or not printable while printing.
    bool IsHiddenFrom(const DrawContext& ctx) const;
    // Grid and guide-line layers: the layer colour into their objects.
    void ApplyColourToBuiltinObjects();

    // ---- walks over the objects (layerobjects.cpp) ----
    // The operations marked "guarded" do nothing and answer 0 unless the
    // layer is visible, editable and not empty.
    int IsOpen() const { return IsVisibleAndEditable() && !m_objects.IsEmpty(); }
    // Guarded. The hits' rectangles united into out; the number of hits.
    int SelectInRect(const RECT& area, RECT* out, int mode, POSITION* first, PickRequest* filter);
    int SelectInLasso(const CPolyLine* lasso, const int* request, RECT* out, int mode, POSITION* first,
                      PickRequest* filter);
    // Guarded. cycle (the Alt key held): with exactly one object selected,
    // the walk starts after it, so repeated picks step through objects that
    // lie on top of each other.
    int PickAtPoint(int x, int y, RECT* out, int multiple, int mode, POSITION* first, PickRequest* filter,
                    int cycle);
    int UpdateSelection(RECT* out, POSITION* first, int mode, PickRequest* filter);
    int CollectSelectedPositions(std::vector<ObjectPos>& out, POSITION layerPos) const;
    void DeselectAll();
    void SetAllSelectEdit(int a, int b);
    int FindFirstSelected(POSITION* out, bool fromTail = false) const;
    int HasSelectedGroup() const;
    int HasSelectedStitchObject() const;
    int HasSelectedImage() const;
    int SwapObjects(POSITION a, POSITION b);
    // The first object (from the tail when backward, after or before start
    // when given) that is not a grid or guide line and, when filtered,
    // passes the filter on a visible and editable layer.
    POSITION FindSelectableObject(POSITION start, bool forward, int filtered, const PickRequest* filter) const;

    // Guarded. Removed objects go to the record, or are deleted.
    int DeleteSelected(CUndoRecord* record, int layerIndex);
    int RemoveObjectAt(CUndoRecord* record, POSITION pos, int layerIndex, int objectIndex);
    int DeleteEmptyStitchObjects(std::vector<ObjectPos>* groups, POSITION layerPos, CUndoRecord* record,
                                 int layerIndex);
    int RemoveObject(CObject* obj);
    int GroupSelected(CGroup* group, POSITION* next, CUndoRecord* record, int layerIndex);
    int UngroupSelected(CUndoRecord* record, int layerIndex, int all = 0);
    int TransformSelected(const AffineMatrix* m, RECT* out, int x, int y, CUndoRecord* record, int layerIndex,
                          int wholeCopy, int wholeCopyPictures);

    // Not guarded; the list must not be empty.
    int ReplaceObjectAt(POSITION pos, CObject* obj, int recalc, CUndoRecord* record, int layerIndex);
    int ReplaceObjectWithList(POSITION pos, CObList& list, int recalc, CUndoRecord* record, int layerIndex);
    int ReplaceObject(POSITION pos, CObject* obj, int recalc, CUndoRecord* record, int layerIndex);
    // Operation 2 find, 3 apply, 4 replace, 5 modify in place; the layer when
    // anything matched or changed, else null. Guarded.
    CLayer* FindReplaceObjects(DocOpRequest* request, int operation, int selectedOnly, CUndoRecord* record,
                               int layerIndex);

    // ---- needle points (layerobjects.cpp) ----
    int CountPoints() const;
    int CountSelectedPointsDeselecting();
    void DeselectAllPoints();
    int GetFirstSelectedPointIndex(int& index) const;
    CObject* FindStitchObject(int query, int value, bool fromTail) const;
    void MarkUsedColours(int* table, int count) const;
    int GetTotalLength(double* a, double* b) const;
    int CountObjectStitches(DesignInfo& info) const;
    int QueryObjectFlags(const void* reference, int bits) const;
    int CollectObjectsByState(int bits, const void* reference, int categoryMask, CObArray* out) const;
    // Every object in order; first and last are the attribute values carried
    // from object to object (and on to the next layer).
    void ResolveBlockAttributes(int* first, int* last);
    void CompactStitches(int* first, int* last);
    int RenumberStitches(int* first, int* last);
    // The short-stitch rule over the objects with marked needle points: each
    // is tested first (the rule is put back after a positive test, as the
    // test advances it) and only then changed, under a history copy when a
    // record is given. 1 when any object changed.
    // markedOnly 0: every object, as the tidy of a whole design wants; the
    // rule carries from one object to the next.
    int TidyPoints(ShortStitchState& rule, CUndoRecord* record, int layerIndex, int markedOnly = 1);
    // Guarded: copies of every object's selected needle points appended to
    // target.
    void CopySelection(CStitch& target) const;
    // Guarded: 1 at the first object holding a selected needle point of that
    // kind and code within the budget.
    int HitSelection(int* budget, int kind, int code) const;
    // The selected needle points of that kind and code take the new kind and
    // code, only in objects that hold one (their test leaves the budget as it
    // was); each such object is snapshot under the record first. 1 when an
    // object changed.
    int DragSelectedPoint(int kind, int code, int newKind, int newCode, int* budget, CUndoRecord* record,
                          int layerIndex, POSITION layerPos);

    // ---- picking needle points (layerpoints.cpp) ----
    // A hidden or locked layer is passed over (a nearest-point search counts
    // its points); the walk records the hit object's position in the path.
    int PickPointAtPoint(int x, int y, int add, int mode, ObjectPath& path, ObjectCriteria* filter,
                         PointPickRequest& request);
    // Guarded. Without a meeting of the rectangles nothing is tested and,
    // unless adding, every object's points are deselected.
    int SelectPointsInRect(const RECT& rect, int add, ObjectCriteria* filter);
    int SelectPointsInRegion(CPolyLine& region, HitTestInfo& regionData, int add, ObjectCriteria* filter);
    // The path on the first (last) needle point of the layer; 1 when found.
    int PathToFirstPoint(ObjectPath& path) const { return PathToEndPoint(path, 1); }
    int PathToLastPoint(ObjectPath& path) const { return PathToEndPoint(path, 0); }
    int PathToEndPoint(ObjectPath& path, int first) const;
    // The next (previous) needle point: inside the path's own object when it
    // is a group (its member-level step), else on the first (last) point of
    // the nearest following (preceding) object that has one.
    int PathToNextPoint(ObjectPath& path) const { return StepPointPath(path, true); }
    int PathToPrevPoint(ObjectPath& path) const { return StepPointPath(path, false); }
    int StepPointPath(ObjectPath& path, bool forward) const;
    // The first point of the first following object that has one (the last
    // point of the nearest preceding one), skipping the path's own object; a
    // path without an object starts at the head (tail). The path is
    // unchanged on failure.
    int PathToNextObjectPoint(ObjectPath& path) const { return PathToObjectPoint(path, true); }
    int PathToPrevObjectPoint(ObjectPath& path) const { return PathToObjectPoint(path, false); }
    int PathToObjectPoint(ObjectPath& path, bool forward) const;
    // The first (last) point that the output runs through, from the head
    // (tail); 1 at the first object that has one.
    int GetFirstStitchPoint(const OutputParams& out, POINT& point) const { return GetEndStitchPoint(out, point, 1); }
    int GetLastStitchPoint(const OutputParams& out, POINT& point) const { return GetEndStitchPoint(out, point, 0); }
    int GetEndStitchPoint(const OutputParams& out, POINT& point, int first) const;
    // Every object asked whether the function code occurs in its stitches;
    // 1 when any answered so.
    int SetObjectsStitchFlag(int value);
    // The stitch containers' summary flags recomputed (the redraw command).
    void RefreshObjectsStitches();
    // (layerPos, object) appended for mode 0 every object, 1 every
    // unselected object that could be selected, 2 every object with picked
    // needle points that is selected or could be; the number appended.
    int CollectPositionsByMode(CObjectPosArray& out, POSITION layerPos, int mode, PickRequest* filter);

    // Each object of a visible, editable layer that holds marked points is
    // replaced in its node by its unmarked pieces (a group of them, or one);
    // the old one loses its marks and goes to the record (or is deleted
    // without one) with its pair in both lists, and the budget loses its
    // marked points. 1 when one was split.
    int SplitSelectedPoints(int* budget, CUndoRecord* record, int layerIndex, POSITION layerPos,
                            CObjectPosArray* changed);
    // History kind of the snapshots taken before needle points are moved or
    // recoded.
    static constexpr int kSnapshotPointsMoved = 401;
    // The marked-point pass of one layer: every object with marked needle
    // points goes through op while the budget lasts (op lowers it). With a
    // record each object is snapshot first under the record's step (kind
    // snapshotKind) and its pair recorded when it changed; an object that
    // cannot be snapshot is left alone. openOnly limits the pass to a
    // visible, editable layer. 1 when an object changed.
    int MarkedStitchPass(int* budget, CUndoRecord* record, int layerIndex, int snapshotKind, int openOnly,
                         POSITION layerPos, CObjectPosArray* changed, const std::function<void(CObject*, int*)>& op);

    // Flag indices in the stored block of six.
    enum { kVisible = 0, kPrintable = 1, kEditable = 2, kSpare = 3, kMain = 4, kMonochrome = 5 };

    DrawObjectHeader m_header;
    CString m_strName;
    BYTE m_flags[kFlagCount] = {1, 1, 1, 0, 0, 0};
    COLORREF m_colour = kDefaultColour;
    CObList m_objects;  // owned
    CPen m_pen;
    RECT m_rcStitch = {0, 0, 0, 0};
};
