// CGroup: a drawing object that owns an ordered list of members (any drawing
// object, groups included) and answers nearly every generic operation by
// applying it to its members in list order. Of its own it keeps the united
// bounds in its header, the united stitch rectangle of its members, its
// selected and editing flags (passed down to the members), a stored pair of
// attribute words, and a carried list that travels with the nesting when a
// group is flattened and rebuilt.
#pragma once
#include <vector>

#include "document/objectposlist.h"
#include "foundation/records_header.h"
#include "platform/base/collections.h"

class CArchive;
class CDrawingDoc;
class CObArray;
class CPolyLine;
class CUndoRecord;
struct AffineMatrix;
struct DocOpRequest;
struct DrawContext;
struct HitTestInfo;
struct ObjectCriteria;
struct ObjectPath;
struct PointPickRequest;
struct ShortStitchState;
class CStitch;
class CMemArena;
struct CompiledSection;
struct OutputParams;
struct PickRequest;
struct ViewMapping;

class CGroup : public CObject {
    DECLARE_SERIAL(CGroup)
public:
    static constexpr int kTypeCode = 10000;
    static constexpr int kStoredVersion = 1;

    CGroup();
    CGroup(const RECT& bounds, int x, int y);
    ~CGroup() override;
    CGroup(const CGroup&) = delete;
    CGroup& operator=(const CGroup&) = delete;

    void Serialize(CArchive& ar) override;

    // ---- copies ----
    // Header, clones of the members and the stitch rectangle; the attribute
    // pair and the flags start at 0.
    CGroup* Clone() const;
    void CopyFrom(const CGroup* source);
    // The values of a group of the same shape, member by member; 0 when the
    // shapes differ.
    int CopyValuesFrom(const CGroup* source);

    // ---- membership ----
    // Appends obj (owned) and unites its bounds and stitch rectangle.
    void AddObject(CObject* obj);
    void UniteBounds(const RECT& rect);
    // Unwraps single-member nestings and deletes this group when it does:
    // the object that replaces the group, or null when nothing is left.
    CObject* Simplify();
    // Simplify for any object: a group simplifies itself, others stay.
    static CObject* Simplify(CObject* obj);
    // Moves the members into list in order, each leaving a null in its
    // place, so that the group keeps its own shape (and history) while its
    // members are out; nested also hollows the member groups, which stay,
    // and moves their leaves. The number of objects moved.
    int HollowInto(CObList& list, int nested);
    // The nulls of a hollowed group, member groups included.
    int CountHollowPlaces() const;
    // Fills the nulls in order with the objects taken out of the design at
    // the positions (a cursor into positions); the number filled.
    int RefillFrom(CDrawingDoc* doc, const std::vector<ObjectPos>& positions, size_t& cursor);
    int CountLeaves() const;
    void CollectLeaves(CObArray& out, int recurse, int skipEmpty) const;
    void ReverseOrder();
    bool RemoveEmptyStitchMembers();
    bool ContainsObject(const CObject* obj) const;
    bool ContainsGuideLine() const;
    bool HasStitchMember(int flag) const;
    bool HasStitchPoints(int flag) const;
    int GetStitchContentFlag() const;
    bool HasSelectedImage() const;

    // ---- geometry ----
    RECT RecalcBounds();
    void RecalcStitchRect();
    int Transform(const AffineMatrix* m, int x, int y, int setPoint);
    int Offset(int dx, int dy);
    int GetLength(double* a, double* b) const;
    bool PtInside(int x, int y) const;

    // ---- selection and editing ----
    void SetSelected(int flag);
    int SelectByMode(int hit, RECT* out, int mode);
    int SelectAtPoint(int x, int y, RECT* out, int mode, PickRequest* request);
    int SelectInRect(const RECT& rect, RECT* out, int mode);
    int SelectInLasso(const CPolyLine* lasso, const int* request, RECT* out, int mode);
    int IsSelectable(const PickRequest* filter) const;
    int ClearEditing();
    int SetEditingDeep(int flag, const PickRequest* filter);
    int HitTest(int x, int y, const ViewMapping* mapping, int* hitKind, HitTestInfo& info, int flags);

    // ---- attributes passed to the members ----
    int SetColor(COLORREF colour, int paletteIndex);
    void SetRole(int role);
    int SetVisibleState(int flag);
    int SetStitchState(int flag);
    // Mask bits 8, 4, 2 copy the source's visible, printable and editable
    // flags into this header and every member's.
    void SetHeaderFlagsDeep(const DrawObjectHeader* source, int mask);
    int TestHeaderFlags(const void* reference, int bits) const;
    void SetHeaderFlagBits(int bits, int on, int categoryMask);
    void CollectOutlineCurves(CObArray& out) const;
    CObject* ApplyRequest(DocOpRequest* request, int testOnly);
    int Draw(DrawContext* ctx);
    // The bookkeeping of a group that is not drawn, over its members: the
    // advance from the last member to the first, the end-state capture (its
    // answer) and the schiffli code pass (the last member's answer).
    void AdvanceDrawState(DrawContext& ctx);
    int CaptureDrawEndState(DrawContext& ctx);
    int DrawSequinPass(DrawContext& ctx);

    // ---- needle points and stitches (groupstitches.cpp) ----
    bool FirstMemberPasses() const;
    int GetFirstSelectedPointIndex(int& index);
    // The needle-point pick over the members (first tested against the
    // group's bounds for modes -1 and 2); a hit puts the member's position
    // into the path. The number of hits.
    int PickPointAtPoint(int x, int y, int add, int mode, ObjectPath& path, ObjectCriteria* filter,
                         PointPickRequest& request);
    // The selected needle points of the members. A budget counts the points
    // still to handle: nothing is done from 0 or less, and the walk stops
    // once it gets there. Measuring and the extent follow the first-member
    // rule.
    void MeasureSelection(int* budget, RECT& rect, int* first);
    void GetSelectionExtent(int* count, RECT& rect);
    void MoveSelectedPoints(int dx, int dy, int* budget);
    void TransformSelectedPoints(const AffineMatrix& m, int* budget);
    int DeleteSelectedPoints(int* budget, int mode);
    // A selected point of that kind and code within the budget (first-member
    // rule, ends at the first hit); the selected points of that kind and code
    // recoded within the budget.
    int HitSelection(int* budget, int kind, int code);
    void DragSelectedPoint(int kind, int code, int newKind, int newCode, int* budget);
    // Copies of the members' selected needle points appended to target
    // (first-member rule; the target's own points are not copied).
    void CopySelection(CStitch& target);
    CObject* FindStitchMember(int query, int value, bool fromLast) const;
    // Copies of the members before the one holding the stitch cursor's mark
    // go into first, those after it into second (both empty groups given by
    // the caller); the marked member is cut at the mark (2) or, marked on its
    // last point, goes whole into first (3). 0 when no member is marked.
    int SplitAtCursor(CGroup* first, CGroup* second);
    int GetStitchAttr(int query, int value) const;
    void MarkUsedColours(int* table, int count) const;
    // Splits at the first selected needle point into first and second;
    // 0 nothing selected, 2 split inside a member, 3 after a member's end.
    int SplitAtCurrentPoint(CGroup* first, CGroup* second);
    int SplitSelection(CGroup* result);
    // Moves the needle-stitch blocks of every member (member groups in turn,
    // in member order) to the end of target's list, leaving the members
    // without blocks; true when a block was moved.
    bool CollectStitchBlocks(CStitch& target);
    // The command applied by every member's stitches, from the last member
    // to the first; 1 when any applied it.
    int ApplyStitchCommand(int code);
    int CountPoints() const;
    int IsStitchEmpty() const;
    int HasPointSelection() const;
    int ClearPointSelection();
    int DeselectPoints();
    int HasFunctionCode(int code) const;
    int GetEndPoints(POINT* first, POINT* last) const;
    // The attribute words of every member's blocks resolved in order, the
    // two running values carried from member to member.
    void ResolveBlockAttributes(int* first, int* last);
    // Deleted points purged (compacting) and the blocks renumbered; the
    // running attributes carry over as above. Renumbering answers whether
    // any member changed.
    void CompactStitches(int* first, int* last);
    int RenumberStitches(int* first, int* last);
    // The short-stitch rule over the members: test answers 1 at the first
    // member that would change; apply changes every member and refits the
    // bounds, answering whether any changed.
    int TidyPoints(ShortStitchState& rule, int test);

    // ---- output records (objectrecords.cpp) ----
    // The members compiled in order, each after the section written before
    // it (the caller's last for the first member): the last section written,
    // last when no member wrote one, null for an empty group.
    CompiledSection* CompileStitches(CMemArena& arena, const OutputParams& out, int* objects, int* records,
                                     CompiledSection* last, int convert);
    CompiledSection* CompileOutline(CMemArena& arena, const OutputParams& out, int* objects, int* records,
                                    CompiledSection* last, int convert);
    CompiledSection* CompileForMachine(CMemArena& arena, const OutputParams& out, int* objects, int* records,
                                       CompiledSection* last, int convert);

    // ---- paths through the members (grouppaths.cpp) ----
    // The member-level step of a path whose element at depth names a
    // member: onto the first (last) needle point of the member after
    // (before) it, at the innermost level that has one. Steps inside a
    // stitch container are the caller's. The path is unchanged on failure.
    int PathToNextPoint(ObjectPath& path, int depth) const { return StepMemberPath(path, depth, true); }
    int PathToPrevPoint(ObjectPath& path, int depth) const { return StepMemberPath(path, depth, false); }
    int StepMemberPath(ObjectPath& path, int depth, bool forward) const;
    // Only the step past the member named at depth onto the next (previous)
    // member with a needle point.
    int StepToNeighbourMember(ObjectPath& path, int depth, bool forward) const;
    // The member the path names from depth on through nested groups (none
    // for an empty group or a position that is not a member); the stitch
    // form answers none unless it is a stitch object or a tape.
    CObject* GetMemberAtPath(const ObjectPath& path, int depth) const;
    CObject* GetStitchMemberAtPath(const ObjectPath& path, int depth) const;
    // Appends the path of the last needle point and selects it; 0 without
    // one.
    int SelectLastPoint(ObjectPath& path);

    DrawObjectHeader m_header;
    GroupAttr m_attr;
    CObList m_members{10};
    int m_bSelected = 0;
    int m_bEditing = 0;
    CObList m_carried{10};
    RECT m_rcStitch = {0, 0, 0, 0};
    CObList m_history;  // CUndoRecord steps (owned)
};
