// Twill textures on satin stitches: every stitch divided into pieces of one
// step, the first division moving from stitch to stitch so that the
// divisions line up into slanted lines.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

#include "engines/satinengine.h"
#include "geometry/numeric.h"
#include "objects/fillpatterns.h"
#include "objects/dispatch/objectdispatch.h"

namespace {
// Divides satin stitches into pieces and adds the division points as coded points behind the
// stitches already made. ApplyTwillTextures reads the slant texture of each twill guide, runs the
// zigzag or the parallel generator over the rungs in m_pPairs1 and m_pPairs2, and merges the
// result into the output. Both generators leave the cutting to DivideStitch and differ in how they
// find the phase, the distance from the starting rail to the first division. The zigzag one
// computes it from the stitch number, while the parallel one carries the previous stitch's first
// division over to the next rung.
constexpr std::uint32_t kEngineBytes = sizeof(EnginePoint);
// Stitches below this length get no divisions, which also keeps DivideStitch from dividing by a
// length of zero.
constexpr double kShortestStitch = 1.0;

EnginePoint Coded(const POINT& p, BYTE code) { return EnginePoint(p.x, p.y, code, 0); }

double Distance(double ax, double ay, double bx, double by) { return std::hypot(bx - ax, by - ay); }

// x reduced into 0 … step: by whole steps, then once more if still outside.
double ReduceBelowStep(double x, double step) {
    if (x >= step) {
        // With step 5, 23 loses four steps and becomes 3.
        x -= step * std::trunc(x / step);
        if (x >= step) x -= step;
    } else if (x < 0.0) {
        // The truncation goes towards zero, so the result can still be negative: with step 5, -7
        // first becomes -2, and the next line makes it 3.
        x -= step * std::trunc(x / step);
        if (x < 0.0) x += step;
    }
    return x;
}

// The fractional part, sign kept, of a value at or beyond ±limit.
double FractionBeyond(double x, bool inclusive) {
    // Decides whether exactly 1 or -1 is reduced to 0 or left alone. Beyond that, 1.25 becomes
    // 0.25 and -1.5 becomes -0.5.
    const bool beyond = inclusive ? (x >= 1.0 || x <= -1.0) : (x > 1.0 || x < -1.0);
    return beyond ? x - std::trunc(x) : x;
}

// The phase of stitch m of a zigzag column.
double ZigzagPhase(int m, const TwillParams& t, double s, double shiftA, double shiftB, double step) {
    // The stitches go in groups of repeat, and the shifts are added in turn from group to group.
    // With repeat 2, s = 0, shifts of 3 and 1 and step 10, stitches 0 and 1 get 0, 2 and 3 get 3,
    // 4 and 5 get 4, 6 and 7 get 7. The repeat must be at least 1.
    const int g = m / t.repeat;
    const double phase = s + std::trunc(g / 2) * (shiftA + shiftB) + (g % 2 ? shiftA : 0.0);
    return ReduceBelowStep(phase, step);
}
}  // namespace

int CSatinEngine::LoadTwillTexture(TwillParams& params, const SatinPart& guide) const {
    const auto* object = static_cast<const CObject*>(guide.pattern);
    if (GetPatternType(object) != kTypeSlantTexture) return 0;
    const SlantTextureParams& t = static_cast<const CSlantTexture*>(object)->m_params;
    params.stepLength = t.step * m_dScale * m_dUnitFactor;
    // The whole-number step used for dividing is at least 1; stepLength keeps the fraction for
    // scaling the offsets.
    params.step = std::max(RoundToInt(params.stepLength), 1);
    params.repeat = t.repeat;
    params.refX = t.refX;
    params.refY = t.refY;
    params.offsetA = FractionBeyond(t.offsetA, true);
    // The sum of both offsets is wrapped, and the second is what then remains of it: 0.6 and 0.7
    // add up to 1.3, wrapped 0.3, so offsetB becomes -0.3.
    params.offsetB = FractionBeyond(params.offsetA + t.offsetB, false) - params.offsetA;
    params.offsetAUnits = RoundToInt(params.offsetA * params.stepLength);
    params.offsetBUnits = RoundToInt(params.offsetB * params.stepLength);
    return 1;
}

int CSatinEngine::ApplyTwillTextures(const EnginePoint*, const SatinPart* parts, int partCount, int count) {
    m_nTwillStitches = 0;
    for (int i = 0; parts && i < partCount; ++i) {
        TwillParams params;
        if (parts[i].kind != kSatinTwillGuide || !LoadTwillTexture(params, parts[i])) continue;
        // The top is put right behind the valid stitches, so the pass is written there. The merged
        // count is where the next guide's pass begins.
        SetTop(m_pStitches + count);
        auto* pass = static_cast<EnginePoint*>(Alloc(0, kEngineBytes));
        const int m = m_bAlternateRows ? GenerateTwillParallel(params) : GenerateTwillZigzag(params);
        m_nTwillStitches = m;
        count = MergePassOutput(pass, m, count, 0, false);
    }
    SetTop(m_pStitches + count);
    return count;
}

namespace {
struct TwillSetup {
    int step;
    int repeat;
    double s;
    double shiftA, shiftB;
};

TwillSetup BeginTwill(TwillParams t) {
    TwillSetup u{};
    // Step and repeat are raised to at least 1, because both are used as divisors.
    u.step = std::max(t.step, 1);
    u.repeat = std::max(t.repeat, 1);
    u.s = ReduceBelowStep(t.refX, u.step);
    u.shiftA = t.offsetA * t.stepLength;
    u.shiftB = t.offsetB * t.stepLength;
    return u;
}
}  // namespace

int CSatinEngine::GenerateTwillZigzag(const TwillParams& params) {
    const TwillSetup u = BeginTwill(params);
    TwillParams t = params;
    t.repeat = u.repeat;
    // With fromEnd each rung runs from rail 2 to rail 1 instead of the other way. The ends are
    // passed to DivideStitch so that the divisions are measured from rail 1 in both cases.
    const int fromEnd = m_dRail1Len < m_dRail2Len && !m_input.crossLines ? 1 : 0;
    const POINT* a = m_pPairs1;
    const POINT* b = m_pPairs2;
    auto* start = static_cast<EnginePoint*>(Alloc(0, kEngineBytes));
    int total = 0, m = 0;
    double phase = u.s;
    // Joining stitches count as well, so rung i is stitch 2i and the joining stitch before it 2i -
    // 1.
    auto advance = [&] { phase = ZigzagPhase(++m, t, u.s, u.shiftA, u.shiftB, u.step); };
    for (int i = 0; i < m_nPairs; ++i) {
        if (i > 0) {
            // The joining stitch, divided from its far end and turned round
            // so that it runs on from the previous stitch's end.
            const int k = DivideStitch(fromEnd ? b[i] : a[i], fromEnd ? a[i - 1] : b[i - 1], phase, fromEnd, u.step);
            EnginePoint* block = start + total;
            std::reverse(block, block + k);
            // The block's first point repeats the end of the previous stitch and is dropped. The
            // top is then moved back by that one point, so that the next block follows without a
            // gap.
            std::memmove(block, block + 1, static_cast<std::size_t>(k - 1) * kEngineBytes);
            total += k - 1;
            SetTop(start + total);
            advance();
        }
        const int k = DivideStitch(fromEnd ? b[i] : a[i], fromEnd ? a[i] : b[i], phase, fromEnd, u.step);
        EnginePoint* block = start + total;
        // Only the very first rung keeps its starting point.
        if (total > 0 && k > 0) {
            std::memmove(block, block + 1, static_cast<std::size_t>(k - 1) * kEngineBytes);
            total += k - 1;
            SetTop(start + total);
        } else {
            total += k;
        }
        advance();
    }
    return total;
}

int CSatinEngine::GenerateTwillParallel(const TwillParams& params) {
    const TwillSetup u = BeginTwill(params);
    const int fromEnd = m_dRail1Len < m_dRail2Len && !m_input.crossLines ? 1 : 0;
    int total = 0;
    double saved[2] = {0.0, 0.0};
    int savedFlag = 0;
    for (int i = 0; i < m_nPairs; ++i) {
        const bool even = i % 2 == 0;
        // Every other rung is sewn backwards, and turning the flag along with it keeps the
        // divisions measured from the same rail throughout.
        const int fe = even ? fromEnd : !fromEnd;
        // A stitch without a division leaves savedFlag at 0, and the next phase then comes from
        // the saved rung's end instead.
        const double base = TwillPhaseAtRung(i, fe, savedFlag ? saved : nullptr);
        const int group = i / u.repeat;
        double phase = base;
        // Only the first stitch adds the start phase. Later ones inherit it through the carried
        // division, so adding it again would pile it up; for the same reason a shift is added only
        // at the first stitch of a group.
        if (group == 0) {
            if (i == 0) phase += u.s;
        } else if (i % u.repeat == 0) {
            phase += group % 2 ? u.shiftA : u.shiftB;
        }
        const POINT& p = even ? m_pPairs1[i] : m_pPairs2[i];
        const POINT& q = even ? m_pPairs2[i] : m_pPairs1[i];
        total += DivideStitch(p, q, phase, fe, u.step, saved, &savedFlag);
    }
    return total;
}

double CSatinEngine::TwillPhaseAtRung(int i, int fromEnd, const double* saved) const {
    if (!m_pSavedPairs1 || !m_pSavedPairs2 || i < 0 || i >= m_nPairs) return 0.0;
    const POINT& a = m_pPairs1[i];
    const POINT& b = m_pPairs2[i];
    const POINT& r1 = m_pSavedPairs1[i];
    const POINT& r2 = m_pSavedPairs2[i];
    if (saved) {
        const double rx = double(r2.x) - r1.x, ry = double(r2.y) - r1.y;
        const double len2 = rx * rx + ry * ry;
        // Projects the previous stitch's first division onto the line of the saved rung. A saved
        // rung without length gives its own first end.
        const double t = len2 > 0.0 ? ((saved[0] - r1.x) * rx + (saved[1] - r1.y) * ry) / len2 : 0.0;
        const double fx = r1.x + t * rx, fy = r1.y + t * ry;
        const double L = Distance(a.x, a.y, b.x, b.y);
        const double dA = Distance(a.x, a.y, fx, fy), dB = Distance(b.x, b.y, fx, fy);
        // The distance turns negative when the projected point lies outside the rung, beyond the
        // end it is measured from. For a rung of 100 and a point 5 beyond b, dA is 105 and dB is
        // 5, so -5 is returned, which DivideStitch brings to 15 with a step of 20.
        if (fromEnd) return (dA > L || dB > L) && dB <= dA ? -dB : dB;
        return (L < dA || dB > L) && !(dB <= dA) ? -dA : dA;
    }
    const double lr = Distance(r1.x, r1.y, r2.x, r2.y);
    if (fromEnd) {
        const double e = Distance(r1.x, r1.y, b.x, b.y), r = Distance(r2.x, r2.y, b.x, b.y);
        return (e > lr || r > lr) && r <= e ? -r : r;
    }
    const double uu = Distance(r1.x, r1.y, a.x, a.y), w = Distance(r2.x, r2.y, a.x, a.y);
    return (lr < uu || w > lr) && !(w <= uu) ? -uu : uu;
}

int CSatinEngine::DivideStitch(const POINT& p, const POINT& q, double phase, int fromEnd, int step, double* saved,
                               int* savedFlag) {
    if (savedFlag) *savedFlag = 0;
    const double L = Distance(p.x, p.y, q.x, q.y);
    const double s = std::max(step, 1);
    // Brings the phase into the range from 0 to one step; a phase of exactly one step is kept.
    if (phase < 0.0) {
        phase -= s * std::trunc(phase / s);
        if (phase < 0.0) phase += s;
    } else if (phase > s) {
        phase -= s * std::trunc(phase / s);
        if (phase > s) phase -= s;
    }
    if (L < kShortestStitch) {
        auto* out = static_cast<EnginePoint*>(Alloc(2, kEngineBytes));
        out[0] = Coded(fromEnd ? q : p, kSatinRailPoint);
        out[1] = Coded(fromEnd ? p : q, kSatinRailPoint);
        return 2;
    }
    // Divisions measured from the rail they start on: P, or Q with fromEnd.
    const POINT& from = fromEnd ? q : p;
    const POINT& to = fromEnd ? p : q;
    long long inner = 0;
    // Counts with the same additions as the filling loop, so rounding cannot make the two disagree
    // on the size of the block. A length of 100 with phase 10 and step 30 has divisions at 10, 40
    // and 70, which makes 5 points with the ends.
    for (double d = phase; d < L; d += s) ++inner;
    if (inner + 2 > INT_MAX) Fail(1);
    auto* out = static_cast<EnginePoint*>(Alloc(static_cast<std::uint32_t>(inner + 2), kEngineBytes));
    out[0] = Coded(p, kSatinRailPoint);
    int k = 0;
    for (double d = phase; d < L; d += s, ++k) {
        const double x = from.x + (double(to.x) - from.x) * d / L, y = from.y + (double(to.y) - from.y) * d / L;
        // The first division is kept unrounded, so that rounding errors do not build up from
        // stitch to stitch.
        if (k == 0 && saved) {
            saved[0] = x;
            saved[1] = y;
            if (savedFlag) *savedFlag = 1;
        }
        // From Q the points are met backwards: fill the block from its end.
        const long long at = fromEnd ? inner - k : k + 1;
        out[at] = EnginePoint(RoundToInt(x), RoundToInt(y), kSatinDivision, 0);
    }
    out[inner + 1] = Coded(q, kSatinRailPoint);
    return static_cast<int>(inner + 2);
}
