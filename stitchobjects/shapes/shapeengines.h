// The motifs of the column shapes on the common engine.
#pragma once
#include "foundation/records_stitch.h"
#include "stitchobjects/shapes/shapeengine.h"

// An engine with its family's block: the lengths go to the skeleton, the
// rest stays with the motif.
template <class Block>
class CBlockShapeEngine : public CShapeEngine {
public:
    CBlockShapeEngine(const CStitchRun& shape, CMemArena& arena, const Block& block)
        : CShapeEngine(shape, arena, block.maxStep, block.minStep, block.step), m_block(block) {}
    CBlockShapeEngine(std::vector<EnginePoint> rail1, std::vector<EnginePoint> rail2, const Block& block)
        : CShapeEngine(std::move(rail1), std::move(rail2), block.maxStep, block.minStep, block.step),
          m_block(block) {}

protected:
    Block m_block;
};

// Crossed diagonals between the rails, single or double, with optional
// needle points where the diagonals cross.
class CBirdShapeEngine : public CBlockShapeEngine<BirdShapeParams> {
public:
    using CBlockShapeEngine::CBlockShapeEngine;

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
};

// Bundles of zigzag passes along the column with empty steps between them.
class CWaveShapeEngine : public CBlockShapeEngine<WaveShapeParams> {
public:
    using CBlockShapeEngine::CBlockShapeEngine;

protected:
    bool BuildMotif() override;
};

// Overlapping loops around the centre line, one link per spacing.
class CLinksShapeEngine : public CBlockShapeEngine<LinksShapeParams> {
public:
    using CBlockShapeEngine::CBlockShapeEngine;

protected:
    bool BuildMotif() override;
};

// Interlocking hexagonal links with bars at the quarter points.
class CTwoLinksShapeEngine : public CBlockShapeEngine<LinksShapeParams> {
public:
    using CBlockShapeEngine::CBlockShapeEngine;

protected:
    bool BuildMotif() override;
};

// Slanted stitches from the rails to centre points lying ahead of them.
class CMaltShapeEngine : public CBlockShapeEngine<MaltShapeParams> {
public:
    using CBlockShapeEngine::CBlockShapeEngine;

protected:
    bool BuildMotif() override;
};

// A chain of squares standing on diagonals from rail 1 to rail 2.
class CSquareShapeEngine : public CBlockShapeEngine<SpecialShapeParams> {
public:
    using CBlockShapeEngine::CBlockShapeEngine;

protected:
    bool BuildMotif() override;
};

// Triangles with their base on one rung and their apex on the next.
class CTriangleShapeEngine : public CBlockShapeEngine<SpecialShapeParams> {
public:
    using CBlockShapeEngine::CBlockShapeEngine;

protected:
    bool BuildMotif() override;
};
