/*
 * Turns a guide into running stitches, by plain resampling for CManual and through CRunEngine for
 * CRun. A CRun goes character by character along a text guide, otherwise over the whole path in
 * one engine pass, or piece by piece when variableLength is 1. The stitching happens inside
 * RunGenerationFrame, which puts the old stitches aside and takes a step code back. Guide points
 * live in the arena, so they must be used before it is initialised again.
 */
#include "stitchobjects/run.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engines/runengine.h"
#include "foundation/memarena.h"
#include "foundation/tiedecision.h"
#include "lettering/text.h"
#include "objects/dispatch/objectdispatch.h"
#include "shell/mainframeshared.h"
#include "stitch/resample.h"
#include "stitchobjects/generationframe.h"

IMPLEMENT_SERIAL(CManual, CStitchRun, 0)
IMPLEMENT_SERIAL(CRun, CStitchRun, 0)
IMPLEMENT_SERIAL(CSequinRunStitch, CRun, VERSIONABLE_SCHEMA | 0)

namespace {

constexpr double kUnitScale = 0.01;  // millimetres per design unit
constexpr int kLengthDecimals = 1;
constexpr double kLengthFactor = 10.0;  // with the decimals: mm to design units
constexpr int kMaxCurveCode = 4;
constexpr int kEvenPieces = 0;
constexpr double kUnusedJitter = 0.3;  // even division draws no random steps

// The guide list must not be empty, since GetHead needs an element; the generation frame has
// already turned away objects without guides.
EnginePoint* FirstGuidePoints(const CStitchRun& object, CMemArena& arena, int* count, BOOL* closed) {
    int second = 0;
    *count = 0;
    *closed = FALSE;
    CObject* guide = object.m_guides.GetHead();
    return GetObjectOutlinePoints(guide, &arena, count, &second, 1.0, closed);
}

// The engine's run along points with the object's ties, lengths in design units.
// A simplified curve run leaves out its last point, where the next run
// starts; the path's last run keeps it, so that the stitches end on the
// guide's last point.
bool RunEngineBlock(CStitchRun& object, CMemArena& arena, const EnginePoint* points, int count, int closed,
                    const RunParams& params, bool simplify, bool lastRun = false) {
    // The engine works in what the arena has left, so the guide points already in it stay readable
    // during the run.
    CRunEngine engine(points, count, closed, params, arena.GetTop(), arena.GetFreeSize());
    TieRequest lock;
    if (DecideTies(object.m_link, lock)) engine.SetLockParams(lock);
    engine.ScaleLengths(kLengthDecimals, kLengthFactor);
    int n = 0;
    EnginePoint* out = engine.GetEnginePoints(n);
    if (!simplify) return AppendEngineBlock(object, out, n);
    int fine = n;
    int kept = 0;
    std::unique_ptr<EnginePoint[]> merged(out ? CRun::SimplifyCurveRun(out, &fine, params, &kept) : nullptr);
    // A run the simplification cannot merge keeps the engine's stitches.
    if (!merged) return AppendEngineBlock(object, out, n);
    // kept is the index of the last merged point, not a count. With kept 3, a middle run stores
    // points 0 to 2 and the last run stores 0 to 3.
    return AppendEngineBlock(object, merged.get(), lastRun && kept > 0 ? kept + 1 : kept);
}

double Distance(const EnginePoint& a, const EnginePoint& b) {
    const double dx = double(b.x) - a.x;
    const double dy = double(b.y) - a.y;
    return std::sqrt(dx * dx + dy * dy);
}

// True when no point strictly between f and f + c lies farther than the tolerance from the chord.
// With c at 1 there is nothing between, so the answer is true.
bool ChordAccepts(const EnginePoint* p, const EnginePoint& from, int f, int c, double tolerance) {
    const POINT a{from.x, from.y};
    const POINT b{p[f + c].x, p[f + c].y};
    for (int i = f + 1; i < f + c; ++i)
        if (PointToChordDistance(a, POINT{p[i].x, p[i].y}, b) > tolerance) return false;
    return true;
}

}  // namespace

// Height of the triangle a, p, b over the side a-b, from the side lengths by Heron's formula: s is
// sixteen times the squared area. For a (0,0), b (6,0) and p (3,4) the sides are 5, 6 and 5, s is
// 2304, and 48 * 0.5 / 6 gives 4.
long double PointToChordDistance(const POINT& a, const POINT& p, const POINT& b) {
    auto len = [](const POINT& u, const POINT& v) {
        const long double dx = (long double)v.x - u.x;
        const long double dy = (long double)v.y - u.y;
        return std::sqrt(dx * dx + dy * dy);
    };
    const long double g = len(p, b), h = len(a, b), l = len(a, p);
    // Coinciding points give 0, which also keeps a zero h out of the division below.
    if (g * h * l == 0) return 0;
    const long double g2 = g * g, h2 = h * h, l2 = l * l;
    const long double s = 2 * l2 * h2 + 2 * l2 * g2 + 2 * g2 * h2 - h2 * h2 - g2 * g2 - l2 * l2;
    // Rounding can push s slightly below zero for points in line; that counts as distance 0.
    return s <= 0 ? 0 : std::sqrt(s) * 0.5L / h;
}

int CManual::GenerateStitches() {
    return RunGenerationFrame(*this, [this](CMemArena& arena) {
        int count = 0;
        BOOL closed = FALSE;
        EnginePoint* points = FirstGuidePoints(*this, arena, &count, &closed);
        if (!points || count < 1) return kStepNoOutline;
        // Code 1 marks a jump, so this setting turns every guide point into one, the first
        // included.
        if (m_params.jump == 1)
            for (int i = 0; i < count; ++i) points[i].code = 1;
        // Lengths in design units; long steps are divided by jumps.
        points = ResamplePoints(arena, points, &count, m_params.minStep / kUnitScale, m_params.maxStep / kUnitScale, 1,
                                kEvenPieces, kUnusedJitter);
        return AppendEngineBlock(*this, points, count) ? kStepStored : kStepNothing;
    });
}

void CRun::CopyFrom(const CStitchRun* source) {
    CParamStitchRun::CopyFrom(source);
    // A source of another class has no such field, and the present value stays.
    if (const auto* run = dynamic_cast<const CRun*>(source)) m_nAttr = run->m_nAttr;
}

int CRun::GenerateStitches() {
    if (HasTextGuide()) return GenerateFromTextGuide();
    return RunGenerationFrame(*this, [this](CMemArena& arena) {
        return GenerationStep(m_params.variableLength == 1 ? GenerateRunByRun(arena) : GenerateWholePath(arena));
    });
}

int CRun::GenerateFromTextGuide() {
    // These checks come before the frame, so a text without characters leaves the old stitches in
    // place.
    if (m_guides.IsEmpty() || !g_mainWorkBuffer.bExists || !g_mainWorkBuffer.pData) return 0;
    CText* text = GetTextGuide();
    const int n = text ? text->GetCharCount(1) : 0;
    if (n < 1) return 0;
    // A single character follows the object's own link settings, a longer
    // text the text's.
    const LinkLineParams& links = n == 1 ? m_link : text->m_link;
    const OutputParams* output = g_pfnActiveOutputParams ? g_pfnActiveOutputParams() : nullptr;
    return RunGenerationFrame(*this, [&](CMemArena&) {
        bool stored = false, hasPrevious = false;
        POINT previous{0, 0};
        for (int i = 0; i < n; ++i) {
            CRunEngine engine(this, i);
            TieRequest lock;
            // Ties follow the object's own link block for every character, even where the
            // connections use the text's.
            if (DecideTies(m_link, lock)) engine.SetLockParams(lock);
            engine.ScaleLengths(kLengthDecimals, kLengthFactor);
            // A character without stitches is skipped; the next one links
            // to the last stitch stored.
            CNeedleStitch* block = engine.RunAlongGuide();
            if (!block) continue;
            stored = true;
            const NeedlePoint* first = block->GetFirstPoint(1);
            if (hasPrevious && first)
                block->AddConnection(previous.x, previous.y, first->x, first->y, links, output, true, true);
            if (const NeedlePoint* last = m_stitch.GetLastPoint(1)) {
                previous = POINT{last->x, last->y};
                hasPrevious = true;
            }
        }
        return stored ? kStepStored : kStepNothing;
    });
}

// One engine pass that keeps the guide's closed flag; the run-by-run way passes 0, as its pieces
// are open.
int CRun::GenerateWholePath(CMemArena& arena) {
    int count = 0;
    BOOL closed = FALSE;
    const EnginePoint* points = FirstGuidePoints(*this, arena, &count, &closed);
    if (!points || count < 1) return kStepNoOutline;
    return RunEngineBlock(*this, arena, points, count, closed, m_params, false) ? kStepStored : kStepNothing;
}

// Cuts the path at points of code 0, which neighbouring runs share. The code of the point after g
// tells curve from straight. Codes 0 2 2 0 0 give a curve run over points 0 to 3, then a straight
// run over 3 to 4, which is the last.
int CRun::GenerateRunByRun(CMemArena& arena) {
    bool stored = false;
    for (int g = 0;;) {
        // Every run starts from an empty arena, so long paths never fill it.
        arena.Init(g_mainWorkBuffer.pData, g_mainWorkBuffer.nSize);
        int count = 0;
        BOOL closed = FALSE;
        const EnginePoint* points = FirstGuidePoints(*this, arena, &count, &closed);
        if (!points || count < 1) return kStepNoOutline;
        // No segment is left after g; a guide of a single point ends here with nothing stored.
        if (g + 1 >= count) break;
        const int code = points[g + 1].code;
        if (code > kMaxCurveCode) return kStepNoOutline;
        int end = g + 2;
        while (end < count - 1 && points[end].code != 0) ++end;
        // With one segment left, g + 2 lies past the array and is pulled back to the last point.
        end = std::min(end, count - 1);
        RunParams params = m_params;
        const bool curve = code != 0;
        // A zero field makes the engine use the step; a curve run is stitched
        // at the minimum step and then simplified.
        if (!curve) params.variableLength = 0;
        // The call stands before the || so that it still runs once an earlier run has stored a
        // block.
        stored = RunEngineBlock(*this, arena, points + g, end - g + 1, 0, params, curve, end == count - 1) || stored;
        g = end;
    }
    return stored ? kStepStored : kStepNothing;
}

// Merges fine stitches into longer ones whose chords stay within the tolerance. The caller owns
// the returned array, and outCount receives the index of its last point. Null means nothing to
// merge: fewer than three points, or a step less than twice the minimum step.
EnginePoint* CRun::SimplifyCurveRun(const EnginePoint* p, int* count, const RunParams& params, int* outCount) {
    const int n = *count;
    *outCount = 0;
    if (n < 3) return nullptr;
    const int d = int(params.step / params.minStep);
    if (d <= 1) return nullptr;
    auto* out = new EnginePoint[n + 1];
    out[0] = p[0];
    int k = 0;
    int f = 0;
    // Half a minimum step of slack lets a stitch end on the nearest fine point: step 4 and minimum
    // 1 give 450 design units.
    const double reach = params.step / kUnitScale + params.minStep * 0.5 / kUnitScale;
    const double tolerance = params.fidelityAngle / kUnitScale;
    while (f < n - 1) {
        const int e = n - f;
        int first = 1;
        if (e > 2 * d) {
            // Segments that fit before the sum first exceeds the reach; all
            // those examined when it never does.
            double sum = 0;
            int fitting = 0;
            // Stopping d short of the remaining points leaves a tail that the other branch can
            // share out evenly.
            for (int i = 0; i < e - d; ++i) {
                sum += Distance(p[f + i], p[f + i + 1]);
                if (sum > reach) break;
                ++fitting;
            }
            // A single segment longer than the reach is still taken, or the loop would never
            // advance.
            first = std::max(fitting, 1);
        } else {
            double rest = 0;
            for (int i = f; i < n - 1; ++i) rest += Distance(p[i], p[i + 1]);
            // Splits the tail into three, two or one stitches. Eight points 100 apart with a reach
            // of 450 leave 700, so the first stitch takes 8 / 2 = 4 segments and the next the
            // other 3. The clamp is needed because e counts points, one more than the segments.
            first = rest / reach > 2 ? e / 3 : rest / reach > 1 ? e / 2 : e;
            first = std::max(1, std::min(first, n - 1 - f));
        }
        int c = first;
        while (c > 1 && !ChordAccepts(p, out[k], f, c, tolerance)) --c;
        // Until this line out[k] equals p[f], the start of the chord just tested. Each round moves
        // f by at least one, so k stays within the array.
        ++k;
        f += c;
        out[k] = p[f];
    }
    *outCount = k;
    return out;
}
