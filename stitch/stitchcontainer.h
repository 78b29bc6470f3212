// CStitch: the needle points of one stitch or tape object, as an ordered list
// of CNeedleStitch blocks with a leading attribute, five summary flags that
// spare the point operations a full scan, and cached bounds.
//
// A point counts when it is not ignored. A block has points when its list is
// not empty and, while the ignored flag is set, one of its points counts. A
// colour-change block holds exactly one point, a counting colour change; the
// blocks after it carry its attribute.
#pragma once
#include "platform/base/collections.h"
#include "platform/base/rect.h"
#include "platform/base/wintypes.h"
#include "stitch/needlestitch.h"

class CArchive;
class CMemArena;
class CPolyLine;
class CStitchRecordArray;
struct AffineMatrix;
struct DesignInfo;
struct EnginePoint;
struct HitTestInfo;
struct ObjectCriteria;
struct ObjectPath;
struct ShortStitchState;
struct StitchRecord;
class CString;
struct CompiledSection;
struct DrawContext;
struct OutputParams;
struct PointPickRequest;

class CStitch : public CObject {
    DECLARE_SERIAL(CStitch)
public:
    static constexpr int kStoredVersion = 1;

    CStitch();
    // move nonzero: takes over the other's blocks, bounds, attribute and
    // flags and leaves it empty; zero: a copy (CopyFrom).
    CStitch(CStitch& other, int move);
    ~CStitch() override;
    CStitch(const CStitch&) = delete;
    CStitch& operator=(const CStitch&) = delete;

    void CopyFrom(const CStitch& other);
    CStitch* Clone() const;
    void RemoveAll();
    void SetOwner(void* owner) { m_pOwner = owner; }
    void* GetOwner() const { return m_pOwner; }

    // Stores version 1: the leading attribute, the edited flag and the block
    // list. Reads versions 1 and 0; any other version fails the load.
    void Serialize(CArchive& ar) override;

    CObList& Blocks() { return m_blocks; }
    const CObList& Blocks() const { return m_blocks; }
    static CNeedleStitch* BlockAt(const CObList& list, POSITION pos) {
        return static_cast<CNeedleStitch*>(list.GetAt(pos));
    }

    // Flags.
    void RecalcFlags();
    void RecalcFlagsForPick() { RecalcFlags(); }
    void RecalcArrangementFlag();
    void SetHasSelection(int on) { m_bSelected = on; }
    void SetHasPicked(int on) { m_bPicked = on; }
    int MarkCodePointsEdited(int mark);
    // Puts a sequin-on code (15, 51, 54-57, 83) on every stitch point that
    // carries no function code; 1 when a point took it. params: the
    // automatic-sequin settings in force (not read yet).
    int ApplySequinCode(int code, const struct AutoSequinParams* params);
    int HasPicked() const { return m_bPicked; }
    int HasSelection() const { return m_bSelected; }
    int HasIgnored() const { return m_bIgnored; }
    int HasEdited() const { return m_bEdited; }
    int HasArrangement() const { return m_bArrangement; }
    void SetIgnoredFlag(int on) { m_bIgnored = on; }
    void SetEditedFlag(int on) { m_bEdited = on; }

    // Counts and queries.
    int GetPointCount() const;
    int CountPointsOfKind(int kind, int code) const;
    int GetMaxBlockSize() const;
    int HasOnlyCodePoints() const;
    int PassesColourFilter(const ObjectCriteria* filter) const;
    NeedlePoint* GetFirstPoint(int stitchOrJumpOnly) const;
    NeedlePoint* GetLastPoint(int stitchOrJumpOnly) const;
    CNeedleStitch* GetFirstBlock(int stitchOrJumpOnly) const;
    CNeedleStitch* GetLastBlock(int stitchOrJumpOnly) const;
    int GetFirstAttr() const;
    int GetLastAttr() const;
    void MarkUsedColours(int* marks, int n, int force) const;
    // The block test of this container: the ignored flag decides.
    int BlockHasPoints(const CNeedleStitch& block) const { return block.HasPoints(m_bIgnored); }

    // Attributes.
    int GetLeadingAttr() const { return m_nLeadingAttr; }
    void SetLeadingAttrFromBlocks();
    // The leading attribute from the first block with a stitch or jump, when
    // that attribute is not negative; the blocks keep theirs.
    void TakeFirstDrawnAttr();
    int SetLeadingAttr(int attr);
    void PropagateAttributes(int* lastChange, int* firstAttr);

    // Geometry.
    const RECT& GetBounds() const { return m_rcBounds; }
    void EmptyBounds() { m_rcBounds = {0, 0, 0, 0}; }
    // Bounds a reader kept while it made the points: what RecalcBounds finds.
    void SetKnownBounds(const RECT& r) { m_rcBounds = r; }
    void RecalcBounds();
    int SetVisibleState(int hidden);
    void Offset(int dx, int dy);
    void Transform(const AffineMatrix& m);

    // Arrays in an arena; each returns where its array begins.
    POINT* ToPoints(CMemArena& arena, int* count) const;
    EnginePoint* ToEnginePoints(CMemArena& arena, int* count) const;
    StitchRecord* ToStitchRecords(CMemArena& arena, int* count) const;
    int AppendFromStitchRecords(const StitchRecord* records, int n);
    void AppendBlocksFrom(CStitch& other);

    // Outlines of the needle points; the caller owns the polyline.
    CPolyLine* BuildHitRegion() const;
    void AddOutlinePolyline(CObArray& array) const;

    void AddToStatistics(DesignInfo& info) const;

    // Editing, regeneration merge and clean-up (stitch/stitchedit.cpp).
    NeedlePoint* InsertPointAtPath(ObjectPath& path, const NeedlePoint& point);
    NeedlePoint* InsertCodeAtPath(ObjectPath& path, int kind, int code);
    NeedlePoint* InsertStitchAtPath(ObjectPath& path, int x, int y, int jump);
    NeedlePoint* InsertPointAtIndex(int index, const NeedlePoint& point);
    NeedlePoint* SetColourAtPath(ObjectPath& path, int attr, int* added);
    NeedlePoint* SetColourAtIndex(int index, int attr, int* added);
    int DeletePointAtPath(ObjectPath& path);
    int DeletePicked(int* budget, int soft);
    void PurgeIgnored(int* curAttr, int* lastAttr);
    int DropTrailingColourChanges(int remove);
    int Normalize(int* curAttr, int* lastAttr, int testOnly);
    void Reverse(int keepColourOrder);
    void SetPointFlags(int bits, int includeIgnored);
    void ClearPointFlags(int bits);
    void SetAllPicked(int mark);
    int SetStitchPointCode(int code);
    // A sequin code (15, 51, 54 to 57, 83) put on every counting stitch
    // point; any other code is refused (0). 1 when a point took it.
    int ApplyCommand(int code);
    int TrimPoints(int head, int tail, int recalc);
    int KeepFraction(const double range[2]);
    int MergeEditsFrom(const CStitch& old, int editedOnly);
    int CarrySequinCodes(const CStitch& old);
    int RemoveShortStitches(ShortStitchState& state, int testOnly);

    // Paths, navigation, selection and picking (stitch/stitchpath.cpp).
    int AppendFirstPointPath(ObjectPath& path) const;
    int AppendLastPointPath(ObjectPath& path) const;
    NeedlePoint* GetPointAtPath(const ObjectPath& path) const;
    NeedlePoint* ResolvePathPoint(ObjectPath& path) const;
    int GetAttrAtPath(const ObjectPath& path) const;
    int GetPathAtIndex(ObjectPath& path, int n, int* counted) const;
    int GetIndexAtPath(ObjectPath& path, int* index) const;
    int CountFromPath(const ObjectPath& path) const;
    int ClassifyPath(const ObjectPath& path) const;
    NeedlePoint* BeginPointWalk(POSITION* block, POSITION* node) const;
    NeedlePoint* NextPointInWalk(POSITION* block, POSITION* node) const;
    int CountJumpsFrom(POSITION block, POSITION node) const;
    int FindStitchAfterJumps(POSITION block, POSITION node, POINT* out) const;
    int StepForward(ObjectPath& path, int* n) const;
    int StepBack(ObjectPath& path, int* n) const;
    // The two steps above, by direction.
    int Step(ObjectPath& path, int* n, bool forward) const;
    int StepBackToColourChange(ObjectPath& path, int attr, int* count) const;
    int StepForwardToColourChange(ObjectPath& path, int attr, int* count) const;
    int StepToColourChange(ObjectPath& path, int attr, int* count, bool forward) const;
    int FindKindBackward(int kind, ObjectPath& path, int* count) const;
    int FindKindForward(int kind, ObjectPath& path, int* count) const;
    // limit is accepted for the stitch cursor's calls and bounds nothing.
    int FindDuplicateSequinBackward(int code1, int code2, ObjectPath& path, int* count, int limit) const;
    int FindDuplicateSequinForward(int code1, int code2, ObjectPath& path, int* count) const;
    int StepToPrevStitchOrJump(ObjectPath& path) const;
    int StepToNextStitchOrJump(ObjectPath& path) const;
    int StepToNearestStitchOrJump(ObjectPath& path) const;
    int StepToPrevUnpicked(ObjectPath& path) const;
    int StepToNextUnpicked(ObjectPath& path) const;
    int SelectFirstStitchOrJump();
    int SelectLastStitchOrJump();
    int SelectNthPoint(int n);
    int SelectLastPoint(ObjectPath& path);
    void ClearSelection();
    int GetSelectedIndex() const;
    int PathToSelectedPoint(ObjectPath& path, int* index);
    void FormatStitchNumber(CString& text, int withLabel) const;
    // Point pick at a design position: path receives block and node of every
    // hit; returns the number of blocks with a hit.
    int PickAtPoint(POINT at, int all, int mode, ObjectPath& path, ObjectCriteria* filter,
                    PointPickRequest& request);
    int PickPointsInRect(const RECT& rect, int tolerance, ObjectCriteria* filter);
    int PickPointsInPolygon(CPolyLine& lasso, HitTestInfo& hit, int mode, ObjectCriteria* filter);
    int PickFromPath(ObjectPath& path, int* budget, ObjectCriteria* filter);
    // Widens bounds over the next *budget counting points from the path's
    // point; bounds whose right is below their left start at the first one.
    int GetRangeBoundsFromPath(ObjectPath& path, int* budget, RECT& bounds) const;
    int SetPickedAtPath(ObjectPath& path, int mark);
    int UnpickAll();
    void Unpick(int* budget);
    int UnpickExcluded(const ObjectCriteria* filter);
    int GetPickedBounds(int* count, RECT& bounds) const;
    int GetPickedBoundsBudget(int* budget, RECT& bounds, int* first) const;
    int HasPickedCode(int* budget, int kind, int code) const;
    void MovePicked(int dx, int dy, int* budget);
    void TransformPicked(const AffineMatrix& m, int* budget);
    void ReplacePickedCode(int kind, int code, int newKind, int newCode, int* budget);
    int CountPickedBeforeSelected(int* count);

    // Output (stitch/compile.cpp): appends the section of this container to
    // the run in the arena. object owns the container; while it is selected
    // or being edited its records carry bit 2. sections grows by one for a
    // written section, records by every record written, including a colour
    // change added at the end of the previous section. Returns the new
    // header, or null when nothing was written.
    CompiledSection* CompileForOutput(CObject* object, CMemArena& arena, const OutputParams& out, int* sections,
                                      int* records, CompiledSection* previous, int toMachineUnits) const;
    // Borer offset of a tape just read from format 2202, 2205 or 2206.
    void ApplyBorerOffset(int format);

    // Drawing (stitch/blockdraw.cpp).
    void Draw(DrawContext& context, int objectSelected, int objectEditing);
    void DrawPassThrough(DrawContext& context, int objectSelected, int objectEditing);
    void DrawPointMarks(DrawContext& context);
    // Draw and then DrawPointMarks, the points walked once for both.
    void DrawWithPointMarks(DrawContext& context, int objectSelected, int objectEditing);
    // owner: the object that owns this container; its link-line settings
    // become the context's for the next object's connection.
    int UpdateDrawEnd(CObject* owner, DrawContext& context, int highlight);
    void TrackSchiffliState(DrawContext& context);

    // Splitting into pieces, tapes and groups (stitch/stitchsplit.cpp). object
    // is the owner of this container.
    CObject* SplitAtPath(CObject* object, POSITION block, POSITION point, int asTapes);
    CObject* SplitAtPathOf(CObject* object, ObjectPath& path, int asTapes);
    CObject* SplitInTwo(CObject* object, int firstCount, int secondTail, int recordUndo, int undoLevel);
    int KeepRange(CObject* object, int first, int last);
    CObject* CutOutPicked(CObject* object);
    void CopyPickedToTape(CObList& list, CObject* object);
    // Appends copies of the picked needle points to target (nothing when
    // target is this container).
    void CopyPickedTo(CStitch& target) const;

private:
    void DeleteBlocks();

    void* m_pOwner = nullptr;
    int m_nLeadingAttr = 0;
    CObList m_blocks{10};
    int m_bPicked = 0;
    int m_bSelected = 0;
    int m_bIgnored = 0;
    int m_bEdited = 0;
    int m_bArrangement = 0;
    RECT m_rcBounds = {0, 0, 0, 0};
};

// Appends one polyline per needle-point block of two or more points (the
// caller owns them); the count appended.
int AppendStitchOutlines(const CStitch* stitch, CObArray& out);

// Builds blocks of the container from machine records, a new block at every
// colour change, and empties the array. Offsets are in record units, unitMM
// is the record unit in mm, *colour the colour base (it ends as the last
// colour).
void StitchRecordsToStitch(CStitchRecordArray& arr, CStitch& stitch, const int* offsetX, const int* offsetY,
                           int* colour, double unitMM);
