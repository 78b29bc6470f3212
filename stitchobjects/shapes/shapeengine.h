// The column-shape engines: each takes two rails from its shape's guides,
// expands them into dense polylines, walks them by distances and emits the
// shape's motif as needle points; points that come too close together are
// dropped at the end. The families differ only in their block and motif.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/enginepoint.h"
#include "geometry/polyline_engine.h"

class CMemArena;
class CStitchRun;

// One expanded rail: its dense points, segment lengths and total length.
struct ShapeRail {
    std::vector<GridPoint> points;
    std::vector<double> lengths;  // points.size() - 1 entries
    double length = 0.0;

    int Count() const { return static_cast<int>(points.size()); }
};

// A position on a rail: the point and the segment it lies on. A walker that
// ran past an end is not used again.
struct RailWalker {
    GridPoint at{0, 0};
    int segment = 0;
};

class CShapeEngine {
public:
    // Tables of outline points and arrays grow to at most this many entries.
    static constexpr std::int64_t kMaxEntries = 0xFFFFFF;
    static constexpr int kFirstCapacity = 10;

    // The rails of shape, collected through the arena (an overflow throws
    // CMemArenaJump), and the block's three lengths in millimetres.
    CShapeEngine(const CStitchRun& shape, CMemArena& arena, double maxStep, double minStep, double step);
    // Rails given directly (outline points with their line/curve codes).
    CShapeEngine(std::vector<EnginePoint> rail1, std::vector<EnginePoint> rail2, double maxStep, double minStep,
                 double step);
    virtual ~CShapeEngine();
    CShapeEngine(const CShapeEngine&) = delete;
    CShapeEngine& operator=(const CShapeEngine&) = delete;

    // value = 10^n for n >= 1, else 1; the lengths multiplied by value × f.
    void SetScale(int exponent, double factor);
    // The motif as plain stitches, owned by the engine, or null.
    EnginePoint* Generate(int* count);

    // Expands both rails, applies the global pull compensation and measures
    // them; false when a rail has no points or expands to fewer than two.
    bool PrepareRails();
    // The steps on rail 1 and rail 2 for one spacing s (design units).
    void ColumnSteps(double s, double& s1, double& s2) const;

    // Walks the rail by the signed distance d; the new segment index, or -1
    // (walker unchanged) when the walk runs past either end.
    static int StepAlongRail(const ShapeRail& rail, double d, RailWalker& w);
    // Drops every point closer than minLen to the point kept before it.
    static void RemoveShortStitches(EnginePoint* points, int& count, double minLen);

    // Appends a point, growing the array by a third; false past the limit.
    bool AddPoint(const GridPoint& p);
    void DropLastPoint() {
        if (m_count > 0) --m_count;
    }
    // Inserts a point before the entry at index.
    bool InsertPoint(int index, const GridPoint& p);
    // Sizes the output for a hint; false (no points) when the hint reaches
    // the entry limit.
    bool Reserve(std::int64_t entries);

    int OutputCount() const { return m_count; }
    int OutputCapacity() const { return m_capacity; }
    const EnginePoint* Output() const { return m_output.get(); }
    const ShapeRail& Rail(int n) const { return n == 0 ? m_rail1 : m_rail2; }
    double Spacing() const { return m_step; }
    double MinStep() const { return m_minStep; }
    double MaxStep() const { return m_maxStep; }
    // What SetScale multiplied the lengths by (1 before it); blocks with
    // further lengths of their own scale them by it.
    double LengthScale() const { return m_scaleValue * m_scaleFactor; }

protected:
    // The family's points into the output; false for no result. Called after
    // the rails were prepared and found long enough.
    virtual bool BuildMotif() = 0;

    // Walks a rail-1 and a rail-2 walker together; false when either fails
    // (both then unchanged).
    bool StepBoth(RailWalker& w1, double d1, RailWalker& w2, double d2) const;
    static GridPoint Centre(const GridPoint& a, const GridPoint& b);

    ShapeRail m_rail1;
    ShapeRail m_rail2;

private:
    bool BuildOutput();
    void ApplyCompensation();

    double m_maxStep;
    double m_minStep;
    double m_step;
    double m_scaleValue = 1.0;
    double m_scaleFactor = 1.0;
    std::vector<EnginePoint> m_outline1;  // rail outlines as the guides gave them
    std::vector<EnginePoint> m_outline2;
    std::unique_ptr<EnginePoint[]> m_output;
    int m_count = 0;
    int m_capacity = 0;
};
