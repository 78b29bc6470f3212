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
    ~CNeedleStitch() override = default;

    // Every point, ignored ones included; the copies lose the selected and
    // picked marks.
    CNeedleStitch* Clone() const;
    void CopyFrom(const CNeedleStitch& src);

    // Stores only the counting points, without their selected and picked
    // marks. Loading fails on an unknown version or an attribute outside
    // 0..99.
    void Serialize(CArchive& ar) override;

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

    // Flags.
    int MarkCodePointsEdited(int on);
    void SetPickedAll(int on);
    void SetFlags(int mask, int includeIgnored);
    void ClearFlags(int mask);
    void UnpickCount(int& remaining);
    int UnpickAll();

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
};
