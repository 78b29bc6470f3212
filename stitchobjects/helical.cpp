// The helical stitch: the satin engine's rungs become a chain of loops, one
// around every rung, written as a Bezier outline and stitched by a running
// stitch.
#include <utility>

#include "engines/satinengine.h"
#include "foundation/memarena.h"
#include "geometry/angles.h"
#include "objects/curves/curve.h"
#include "objects/dispatch/objectdispatch.h"
#include "shell/mainframeshared.h"
#include "stitch/needlestitch.h"
#include "stitchobjects/fillobjects.h"
#include "stitchobjects/generationframe.h"
#include "stitchobjects/run.h"
#include "stitchobjects/satinsetup.h"

namespace {
// Together these multiply a length by 10 and again by 10, so 0.4 mm becomes 40 design units.
constexpr int kLengthDecimals = 1;
constexpr double kLengthFactor = 10.0;
constexpr int kLeastPoints = 6;  // three rungs: one loop
constexpr BYTE kNodeLine = 0;
constexpr BYTE kNodeControl = 4;
}  // namespace

// Rung k has its ends at p[2k] and p[2k+1]. The loop around it leaves one end, bends by way of the
// next rung to the other end and returns by way of the previous rung. The first and last rungs
// therefore only shape their neighbours' loops: six points give one loop of seven nodes, p2 p4 p5
// p3 p1 p0 p2.
CCurve* CHelicedShape::HelixCurveFromRungs(const POINT* q, int n, int clockwise) {
    if (!q || n < kLeastPoints || n % 2 != 0) return nullptr;
    std::vector<POINT> p(q, q + n);
    // The loops turn the way the first rung and the second rung's first end
    // turn around it.
    const POINT d0{p[0].x - p[3].x, p[0].y - p[3].y};
    const POINT d1{p[1].x - p[3].x, p[1].y - p[3].y};
    const POINT d2{p[2].x - p[3].x, p[2].y - p[3].y};
    const int turn = Arc3PointParams(d1.x, d1.y, d0.x, d0.y, d2.x, d2.y);
    // Swapping the ends of every rung reverses the turn of all loops together, so neighbouring
    // loops stay consistent.
    if ((turn == 0 && clockwise == 0) || (turn == 1 && clockwise != 0))
        for (int k = 0; k + 1 < n; k += 2) std::swap(p[k], p[k + 1]);

    auto* curve = new CCurve();
    auto add = [&](const POINT& at, BYTE kind) { curve->m_nodes.AddTail(CurveNode(at.x, at.y, kind, 0)); };
    const int pairs = n / 2;
    for (int k = 1; k <= pairs - 2; ++k) {
        const POINT& start = p[2 * k];
        // Each loop closes on its own start and a straight line leads to the next. When both
        // starts coincide the node is left out, which avoids a line of no length.
        const bool repeated = !curve->m_nodes.IsEmpty() && curve->m_nodes.GetTail().x == start.x &&
                              curve->m_nodes.GetTail().y == start.y;
        if (!repeated) add(start, kNodeLine);
        add(p[2 * k + 2], kNodeControl);
        add(p[2 * k + 3], kNodeControl);
        add(p[2 * k + 1], kNodeLine);
        add(p[2 * k - 1], kNodeControl);
        add(p[2 * k - 2], kNodeControl);
        add(start, kNodeLine);
    }
    curve->RecalcBoundsFromNodes(TRUE);
    return curve;
}

// The curve is allocated on the heap and so outlives the arena, which starts at the beginning of
// the main work buffer and overwrites what was there. An arena overflow ends as null, like too few
// rungs.
CCurve* CHelicedShape::BuildHelixCurve() const {
    if (!g_mainWorkBuffer.bExists || !g_mainWorkBuffer.pData) return nullptr;
    try {
        CMemArena arena;
        arena.Init(g_mainWorkBuffer.pData, g_mainWorkBuffer.nSize);
        SatinEngineSetup setup(*this, arena, m_params.density, nullptr);
        setup.engine.SetUnitScale(kLengthDecimals, kLengthFactor);
        int n = 0;
        const POINT* q = setup.engine.GenerateHelical(n);
        return HelixCurveFromRungs(q, n, m_params.clockwise);
    } catch (const CMemArenaJump&) {
        return nullptr;
    }
}

int CHelicedShape::GenerateStitches() {
    return RunGenerationFrame(*this, [this](CMemArena&) {
        CCurve* curve = BuildHelixCurve();
        if (!curve) return kStepNothing;
        CRun run;
        run.m_params.step = m_params.step;
        run.m_params.maxStep = m_params.maxStep;
        run.m_params.minStep = m_params.minStep;
        run.m_params.wordA = 0;
        run.m_params.repeat = 1;
        run.m_params.wholeRepeat = 0;
        run.m_params.division = 1;
        run.m_params.keepVertices = 0;
        // The inner run decides its ties from its own link block, so it needs this object's
        // settings.
        run.m_link = m_link;
        run.AddGuide(curve, kRoleOutline);
        // Set before generating, because each block takes the attribute word when it is appended.
        run.m_stitch.SetLeadingAttr(m_stitch.GetLeadingAttr());
        if (!run.GenerateStitches()) return kStepNothing;
        // RemoveHead only unlinks a block, so ownership moves here and the temporary run has none
        // left to free.
        CObList& blocks = run.m_stitch.Blocks();
        while (!blocks.IsEmpty()) m_stitch.Blocks().AddTail(blocks.RemoveHead());
        return kStepStored;
    });
}
