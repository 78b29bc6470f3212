// The motifs of the column shapes on the common engine.
#pragma once
#include "foundation/records_stitch.h"
#include "stitchobjects/shapes/shapeengine.h"

// Crossed diagonals between the rails, single or double, with optional
// needle points where the diagonals cross.
class CBirdShapeEngine : public CShapeEngine {
public:
    CBirdShapeEngine(const CStitchRun& shape, CMemArena& arena, const BirdShapeParams& block)
        : CShapeEngine(shape, arena, block.maxStep, block.minStep, block.step), m_block(block) {}
    CBirdShapeEngine(std::vector<EnginePoint> rail1, std::vector<EnginePoint> rail2, const BirdShapeParams& block)
        : CShapeEngine(std::move(rail1), std::move(rail2), block.maxStep, block.minStep, block.step),
          m_block(block) {}

    // 1 and the crossing of a→b with c→d (rounded half away from zero);
    // 0 for a degenerate or parallel pair or no crossing.
    static int IntersectSegments(const GridPoint& a, const GridPoint& b, const GridPoint& c, const GridPoint& d,
                                 GridPoint& out);

protected:
    bool BuildMotif() override;

private:
    bool BuildSingle(double s1, double s2);
    bool BuildDouble(double s1, double s2);
    bool DropsOut() const { return m_block.drops == 1 || m_block.drops == 3; }
    bool DropsBack() const { return m_block.drops == 2 || m_block.drops == 3; }

    BirdShapeParams m_block;
};

// Bundles of zigzag passes along the column with empty steps between them.
class CWaveShapeEngine : public CShapeEngine {
public:
    CWaveShapeEngine(const CStitchRun& shape, CMemArena& arena, const WaveShapeParams& block)
        : CShapeEngine(shape, arena, block.maxStep, block.minStep, block.step), m_block(block) {}
    CWaveShapeEngine(std::vector<EnginePoint> rail1, std::vector<EnginePoint> rail2, const WaveShapeParams& block)
        : CShapeEngine(std::move(rail1), std::move(rail2), block.maxStep, block.minStep, block.step),
          m_block(block) {}

protected:
    bool BuildMotif() override;

private:
    WaveShapeParams m_block;
};

// Overlapping loops around the centre line (one link per spacing), or, for
// the two-links motif, interlocking hexagonal links.
class CLinksShapeEngine : public CShapeEngine {
public:
    CLinksShapeEngine(const CStitchRun& shape, CMemArena& arena, const LinksShapeParams& block)
        : CShapeEngine(shape, arena, block.maxStep, block.minStep, block.step) {}
    CLinksShapeEngine(std::vector<EnginePoint> rail1, std::vector<EnginePoint> rail2, const LinksShapeParams& block)
        : CShapeEngine(std::move(rail1), std::move(rail2), block.maxStep, block.minStep, block.step) {}

protected:
    bool BuildMotif() override;
};

class CTwoLinksShapeEngine : public CShapeEngine {
public:
    CTwoLinksShapeEngine(const CStitchRun& shape, CMemArena& arena, const LinksShapeParams& block)
        : CShapeEngine(shape, arena, block.maxStep, block.minStep, block.step) {}
    CTwoLinksShapeEngine(std::vector<EnginePoint> rail1, std::vector<EnginePoint> rail2,
                         const LinksShapeParams& block)
        : CShapeEngine(std::move(rail1), std::move(rail2), block.maxStep, block.minStep, block.step) {}

protected:
    bool BuildMotif() override;
};
