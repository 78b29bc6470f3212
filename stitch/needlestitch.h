// CNeedleStitch: one block of needle points sewn with one attribute word (the
// thread colour or needle). Stitch containers are ordered lists of blocks.
// Almost every operation walks the points in sewing order and treats a point
// whose ignored flag is set as absent.
#pragma once
#include "platform/base/collections.h"
#include "platform/base/rect.h"
#include "platform/base/wintypes.h"
#include "stitch/needlepoint.h"

class CArchive;
class CMemArena;
class CStitch;
struct AffineMatrix;
struct DrawContext;
struct ObjectPath;
struct PointPickRequest;
struct DesignInfo;
struct EnginePoint;
struct LinkLineParams;
struct ObjectCriteria;
struct OutputParams;
struct StitchRecord;

// What a generator asks of the tie points of one end of a run.
struct TieRecord {
    int enabledAtStart = 0;
    int enabledAtEnd = 0;
    double length = 0.0;  // design units
    int count = 1;
    int reserved = 0;
};

class CNeedleStitch : public CObject {
    DECLARE_SERIAL(CNeedleStitch)
public:
    using PointList = CList<NeedlePoint, const NeedlePoint&>;
    static constexpr int kStoredVersion = 1;
    // Attributes index the 100-entry colour and needle tables.
    static constexpr int kMaxAttr = 99;

    CNeedleStitch();
    explicit CNeedleStitch(int attr);
    // One function-code point at (0, 0).
    CNeedleStitch(int attr, int code);
    // Stitches at the given positions.
    CNeedleStitch(const POINT* points, int n, int attr);
    // Jumps where the engine point's code is 1, else stitches.
    CNeedleStitch(const EnginePoint* points, int n, int attr);
    // Every engine point a plain stitch: the codes are not read, so the
    // engine's own marks never become jumps.
    struct PlainPoints {};
    CNeedleStitch(const EnginePoint* points, int n, int attr, PlainPoints);
    ~CNeedleStitch() override = default;

    // Every point, ignored ones included; the copies lose the selected and
    // picked marks.
    CNeedleStitch* Clone() const;
    void CopyFrom(const CNeedleStitch& src);

    // Stores only the counting points, without their selected and picked
    // marks. Loading fails on an unknown version or an attribute outside
    // 0..99.
    void Serialize(CArchive& ar) override;
    // What the last load found while it read the points, for the container
    // reading the block to take at once instead of walking them again: the
    // bounds GetBounds would answer and whether an arrangement point came.
    // False when no load left them (they are handed out once).
    bool TakeLoadedSummary(RECT& bounds, int& arrangement);

    int GetAttr() const { return m_nAttr; }
    void SetAttr(int attr) { m_nAttr = attr; }
    PointList& Points() { return m_points; }
    const PointList& Points() const { return m_points; }

    // Queries.
    int CountPoints() const;
    int CountPointsFrom(POSITION node) const;
    int HasPoints(int visibleOnly) const;
    int HasSelectedPoint() const;
    int HasPicked() const;
    int IsColourChangeOnly() const;
    void ScanPointFlags(int& anyIgnored, int& anyPicked, int& anyEdited, int& anySelected,
                        int& anyArrangement) const;
    NeedlePoint* GetFirstPoint(int needlesOnly);
    NeedlePoint* GetLastPoint(int needlesOnly);
    const NeedlePoint* GetFirstPoint(int needlesOnly) const;
    const NeedlePoint* GetLastPoint(int needlesOnly) const;
    int GetFirstNode(POSITION& out) const;
    int GetLastNode(POSITION& out) const;
    NeedlePoint* GetPointAtNode(POSITION node);
    NeedlePoint* GetNthPoint(int& remaining);
    int GetNodeEndKind(POSITION node) const;
    void GetBounds(RECT& rect) const;
    int CountToSelected(int& count) const;
    int CountPickedToSelected(int& count) const;
    void GetPickedBounds(int& remaining, RECT& rect, int& first) const;
    void AccumulatePickedBounds(int& count, RECT& rect) const;
    int FindPickedKindCode(int& remaining, int kind, int code) const;
    // Whether the monochrome display of the filter's stitch-display record
    // lets the block be drawn.
    int IsShownInMono(const ObjectCriteria* filter, int visibleOnly) const;

    // Counting along a path: CountToNode takes the path's next entry (its
    // cursor advances) and counts the counting points up to and including
    // that node; the other two append the node they find to positions.
    int CountToNode(ObjectPath& path, int& count) const;
    int FindNthNode(ObjectPath& positions, int n, int& count) const;
    int FindSelectedNode(ObjectPath& positions, int& count) const;

    // Point-cursor steps. The path's last entry names the current node of
    // this block; each step answers 1 with the path on the new node, or 0
    // with the path untouched so that the caller goes on in the neighbouring
    // block. Ignored points are passed over.
    int StepForward(ObjectPath& path, int& n) const;
    int StepBack(ObjectPath& path, int& n) const;
    // n points on (forward) or back over the counting points.
    int Step(ObjectPath& path, int& n, bool forward) const;
    int StepToLast(ObjectPath& path, int& count) const;
    int StepToFirst(ObjectPath& path, int& count) const;
    int StepToNextNeedle(ObjectPath& path) const;
    int StepToPrevNeedle(ObjectPath& path) const;
    int StepToNextUnpicked(ObjectPath& path) const;
    int StepToPrevUnpicked(ObjectPath& path) const;
    // Kind 255 also finds a stitch carrying a sequin code.
    int FindNextKind(int kind, ObjectPath& path, int& count) const;
    int FindPrevKind(int kind, ObjectPath& path, int& count) const;
    // A point with code 15 or 51 at the position of another such point of the
    // block; a group of equal positions is found once per direction.
    int FindNextDuplicateSequin(ObjectPath& path, int& count) const;
    int FindPrevDuplicateSequin(ObjectPath& path, int& count) const;
    int PickFromCursor(ObjectPath& path, int& n, const ObjectCriteria* filter);
    void BoundsFromCursor(ObjectPath& path, int& n, RECT& rect) const;

    // Flags.
    int MarkCodePointsEdited(int on);
    void SetPickedAll(int on);
    void SetFlags(int mask, int includeIgnored);
    void ClearFlags(int mask);
    void UnpickCount(int& remaining);
    int UnpickAll();
    int UnpickAllShown(const ObjectCriteria* filter);

    // Picking through the points' own picks (mode 0 set, 1 add, 2 toggle, -1
    // test). PickAtPoint appends the node of every point that answers to
    // positions and returns the number of hits (1 at the first hit in test
    // mode or without allHits).
    int PickAtPoint(int x, int y, int mode, int allHits, ObjectPath& positions, const ObjectCriteria* filter,
                    PointPickRequest& request);
    int PickInRect(const RECT& rect, int mode, const ObjectCriteria* filter);

    // Geometry and structure.
    void Offset(int dx, int dy);
    void Transform(const AffineMatrix& m);
    void OffsetPicked(int dx, int dy, int& remaining);
    void TransformPicked(const AffineMatrix& m, int& remaining);
    void ReplacePickedKindCode(int kind, int code, int newKind, int newCode, int& remaining);
    void Reverse();
    void TakePointsFrom(CNeedleStitch& other);
    void RemoveIgnored();
    int DeletePicked(int& remaining, int ignoreOnly);
    void CopyPickedTo(CStitch& container) const;
    void AccumulateExtent(DesignInfo& info) const;

    // Exports into an arena; each returns where its records begin.
    POINT* ExportNeedlePositions(CMemArena& arena, int& count) const;
    EnginePoint* ExportEnginePoints(CMemArena& arena, int& count) const;
    StitchRecord* ExportMachineRecords(CMemArena& arena, int& count) const;

    // Drawing (stitch/blockdraw.cpp). hasPrevious: in and out; the block
    // clears it once it has drawn the connection from the previous object.
    void Draw(DrawContext& context, int objectSelected, int objectEditing, int containerHasSelected,
              int containerHasPicked, int& hasPrevious, int pastCursorAtStart, int connectOnly);
    void DrawWithCopyGrid(DrawContext& context, int objectSelected, int objectEditing, int containerHasSelected,
                          int containerHasPicked, int& hasPrevious, int pastCursorAtStart, int connectOnly);
    void DrawPointMarks(DrawContext& context);
    void DrawPointMarksWithCopyGrid(DrawContext& context);
    void DrawShaded(DrawContext& context);
    int SkipHiddenBlock(DrawContext& context, int objectSelectedOrEditing, int containerHasSelected);
    void TrackSchiffliState(DrawContext& context);
    EnginePoint* ExportShadingRecords(DrawContext& context, CMemArena& arena, int& count) const;

    // Connections, ties and repeated runs. A null output record stands for
    // the built-in defaults.
    void AddConnection(int x1, int y1, int x2, int y2, const LinkLineParams& link,
                       const OutputParams* output, bool addTrims, bool atHead);
    void ExtendToPoint(int x, int y, double step, bool atHead);
    void AddTiePoints(const TieRecord& tie, double minLength, bool atStart);
    void RepeatRun(int n);

private:
    // Returns whether the connection was trimmed (jumps ending at the target).
    int AddConnectionImpl(int x1, int y1, int x2, int y2, const LinkLineParams& link,
                          const OutputParams* output, bool addTrims, bool atHead);

    int m_nAttr = 0;
    PointList m_points{10};
    // Left by a load for TakeLoadedSummary.
    struct LoadedSummary {
        RECT bounds = {0, 0, 0, 0};
        bool arrangement = false;
        bool fresh = false;
    } m_loaded;
};
