// The fill path of the satin engine: instead of rungs from rail to rail, the
// band between the rails is filled with rows that run along it, each at a
// fixed fraction of the way from rail A to rail B, laid back and forth. A
// textured band (twill, texture lines, a tiled pattern) follows the rails
// rung by rung; a plain one is the quadrilateral between the rails' ends.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engines/satinengine.h"
#include "foundation/linkline.h"
#include "geometry/numeric.h"
#include "geometry/polyline_engine.h"

namespace {
constexpr std::uint32_t kPointBytes = sizeof(POINT);
constexpr std::uint32_t kEngineBytes = sizeof(EnginePoint);
// Row spacing used when none is given.
constexpr double kDefaultRowSpacing = 4.0;
// The rung spacing of the fill path, in length-factor units, unless the
// minimum stitch is longer.
constexpr double kFillRungSpacing = 6.0;

EnginePoint Coded(const POINT& p, BYTE code) { return EnginePoint(p.x, p.y, code, 0); }
POINT At(const EnginePoint& p) { return POINT{p.x, p.y}; }
bool Same(const EnginePoint& a, const EnginePoint& b) { return a.x == b.x && a.y == b.y; }
double Distance(const POINT& a, const POINT& b) { return std::hypot(double(b.x) - a.x, double(b.y) - a.y); }
long long Manhattan(const EnginePoint& p, const EnginePoint& from) {
    return std::llabs(static_cast<long long>(p.x) - from.x) + std::llabs(static_cast<long long>(p.y) - from.y);
}

// Whole rows across a width, refusing counts no int can hold.
int RowsAcross(CSatinEngine& engine, double width, double spacing) {
    const double rows = width / spacing;
    if (!(rows < INT_MAX / 2)) engine.Fail(1);
    return RoundToInt(rows);
}
}  // namespace

int CSatinEngine::FindRailPart(const EnginePoint* points, const SatinPart* parts, int partCount, int kind,
                               int& first, int& last) {
    first = last = -1;
    if (!points || !parts || (kind != kSatinRailA && kind != kSatinRailB)) return 0;
    long long index = 0;
    for (int i = 0; i < partCount; ++i) {
        const SatinPart& part = parts[i];
        if (part.kind == kSatinPatternGuide || part.kind == kSatinTwillGuide) continue;
        if (part.kind == kind && part.count > 0 && index + part.count <= INT_MAX) {
            first = static_cast<int>(index);
            last = static_cast<int>(index + part.count - 1);
            return part.count;
        }
        index += std::max(part.count, 0);
    }
    return 0;
}

void CSatinEngine::BuildFillRungs(const EnginePoint* points, const SatinPart* parts, int partCount, int& rungCount,
                                  int& result) {
    // The fill path makes its own tie-off at the end of the rows.
    const TieRequest saved = m_lockParams;
    m_lockParams.tieOffType = 0;
    void* const tempStart = GetTempTop();
    PrepareRails(points, parts, partCount);
    m_ends.entry = m_pRail1[0];
    m_ends.exit = m_pRail2[m_nRail2 - 1];
    int count = 0;
    result = ResampleRails(count, std::max(m_dMinStep, kFillRungSpacing * m_dScale));
    if (result < 0 || count <= 0) Fail(1);
    MoveRungsToBufferStart(count);
    m_pRail1 = m_pRail2 = nullptr;
    m_pLockPoints = nullptr;
    m_nLockPoints = 0;
    PlanColumnEntryExit(m_ends);
    GenerateUnderlay(m_ends, m_underlay);
    // The plan or the underlay's reverse test may have turned the rails
    // round for a cover of rungs; the rows still run from rail A, where the
    // path is entered, to rail B, where it leaves.
    if (m_bRailsSwapped) {
        std::swap(m_pPairs1, m_pPairs2);
        std::swap(m_dRail1Len, m_dRail2Len);
    }
    SetTempTop(tempStart);
    m_pRail1Map = m_pRail2Map = nullptr;
    m_pSection1 = m_pSection2 = nullptr;
    m_pSectionPairs = nullptr;
    m_lockParams = saved;
    rungCount = count;
}

int CSatinEngine::FillBetweenRailEnds(const EnginePoint* points, const SatinPart* parts, int partCount,
                                      double spacing, int& flag) {
    int a0 = 0, a1 = 0, b0 = 0, b1 = 0;
    if (!FindRailPart(points, parts, partCount, kSatinRailA, a0, a1) ||
        !FindRailPart(points, parts, partCount, kSatinRailB, b0, b1))
        Fail(1);
    const POINT A0 = At(points[a0]), A1 = At(points[a1]), B0 = At(points[b0]), B1 = At(points[b1]);
    const double s = spacing > 0.0 ? spacing : kDefaultRowSpacing;
    const double d0 = Distance(A0, B0), d1 = Distance(A1, B1);
    int lines = 0;
    if (d1 < d0)
        lines = RowsAcross(*this, d0, s);
    else if (d1 >= 1.0)
        lines = RowsAcross(*this, d1, s);
    auto* out = static_cast<EnginePoint*>(Alloc(static_cast<std::uint32_t>(std::max(lines, 1)) * 2 + 2, kEngineBytes));
    int n = 0;
    out[n++] = Coded(A0, kSatinRailPoint);
    out[n++] = Coded(A1, kSatinRailPoint);
    for (int i = 1; i < lines; ++i) {
        const double f = double(i) / lines;
        const POINT start = LerpPoint(A0, B0, f), end = LerpPoint(A1, B1, f);
        out[n++] = Coded(i % 2 ? end : start, kSatinRailPoint);
        out[n++] = Coded(i % 2 ? start : end, kSatinRailPoint);
    }
    // Rail B's chord goes on from the end where the path stands.
    const bool fromEnd = lines % 2 == 1 || lines < 2;
    out[n++] = Coded(fromEnd ? B1 : B0, kSatinRailPoint);
    out[n++] = Coded(fromEnd ? B0 : B1, kSatinRailPoint);
    SetTop(out + n);
    flag = 1;
    return n;
}

EnginePoint* CSatinEngine::FillRowAtFraction(const FillTexture& texture, int row, double fraction, int& count) {
    const int n = m_nPairs;
    auto* points = static_cast<POINT*>(AllocTemp(static_cast<std::uint32_t>(n), kPointBytes));
    for (int i = 0; i < n; ++i) points[i] = RungAt(i, fraction);
    EnginePoint* out = FillRowAlong(points, n, texture, row, count);
    FreeTemp(static_cast<std::size_t>(n) * kPointBytes);
    return out;
}

EnginePoint* CSatinEngine::FillRowAlong(const POINT* rowPoints, int n, const FillTexture& texture, int row,
                                        int& count) {
    auto* base = static_cast<EnginePoint*>(Alloc(0, kEngineBytes));
    count = 0;
    if (!rowPoints || n <= 0) return base;
    int listed = 0;
    auto add = [&](int m) {
        listed = listed == 0 ? m : MergeRowPoints(base, listed, base + listed, m);
        SetTop(base + listed);
    };
    if (texture.twill) add(TwillRowPoints(rowPoints, n, texture.twillParams, row));
    if (texture.lines) add(TextureLineRowPoints(rowPoints, n, texture.lineList, texture.lineCount));
    if (texture.patternKind == 1)
        add(VectorPatternRowPoints(rowPoints, n, texture.outlines, texture.outlineCount, texture.tiling));
    else if (texture.patternKind == 2 && texture.mask)
        add(MaskPatternRowPoints(rowPoints, n, *texture.mask));
    if (listed < 2) {
        // Nothing generated: the row is its two ends.
        SetTop(base);
        Alloc(2, kEngineBytes);
        base[0] = Coded(rowPoints[0], kSatinRailPoint);
        base[1] = Coded(rowPoints[n - 1], kSatinRailPoint);
        count = 2;
        return base;
    }
    // The row's ends and the generated points between them; the list
    // starts with the first vertex, so the points move down in place.
    int w = 1;
    for (int i = 1; i < listed; ++i)
        if (base[i].code != kSatinInner) base[w++] = base[i];
    base[0] = Coded(rowPoints[0], kSatinRailPoint);
    base[w++] = Coded(rowPoints[n - 1], kSatinRailPoint);
    SetTop(base + w);
    count = w;
    return base;
}

int CSatinEngine::TwillRowPoints(const POINT* rowPoints, int n, const TwillParams& twill, int row) {
    const long long step = std::max(twill.step, 1);
    const long long repeat = std::max(twill.repeat, 1);
    const long long units = static_cast<long long>(twill.offsetAUnits) + twill.offsetBUnits;
    long long offset = twill.refX;
    if (row >= repeat) {
        const long long k = row - repeat, d = k / (2 * repeat);
        offset += k % (2 * repeat) < repeat ? units * d + twill.offsetAUnits : units * (d + 1);
    }
    long long first = offset % step;
    if (first <= 0) first += step;

    int written = 0;
    auto put = [&](const POINT& p, BYTE code) {
        *static_cast<EnginePoint*>(Alloc(1, kEngineBytes)) = Coded(p, code);
        ++written;
    };
    put(rowPoints[0], kSatinInner);
    double target = static_cast<double>(first), walked = 0.0;
    for (int i = 0; i + 1 < n; ++i) {
        const POINT& a = rowPoints[i];
        const POINT& b = rowPoints[i + 1];
        const double length = Distance(a, b);
        double at = 0.0;  // how far along this segment the last point lies
        while (walked + (length - at) >= target) {
            at += target - walked;
            put(length < 1.0 ? a : LerpPoint(a, b, at / length), kFillTwillPoint);
            walked = 0.0;
            target = static_cast<double>(step);
        }
        walked += length - at;
        put(b, kSatinInner);
    }
    put(rowPoints[n - 1], kSatinInner);
    return written;
}

namespace {
// The row vertices coded 0 with the points that split(p, q) finds between
// them; split appends p, its points and q at the low top. Consecutive
// segments share their vertex: the step back writes it once.
template <class Split>
int SplitRow(CSatinEngine& engine, const POINT* row, int n, BYTE code, Split&& split) {
    auto* base = static_cast<EnginePoint*>(engine.Alloc(1, kEngineBytes));
    base[0] = Coded(row[0], kSatinInner);
    int written = 1;
    for (int i = 0; i + 1 < n; ++i) {
        EnginePoint* start = base + written - 1;
        engine.SetTop(start);
        const int m = split(row[i], row[i + 1]);
        start[0].code = kSatinInner;
        for (int k = 1; k + 1 < m; ++k) start[k].code = code;
        start[m - 1].code = kSatinInner;
        written += m - 1;
    }
    engine.SetTop(base + written);
    *static_cast<EnginePoint*>(engine.Alloc(1, kEngineBytes)) = Coded(row[n - 1], kSatinInner);
    return written + 1;
}
}  // namespace

int CSatinEngine::TextureLineRowPoints(const POINT* rowPoints, int n, const EnginePoint* lines, int lineCount) {
    return SplitRow(*this, rowPoints, n, kFillLinePoint, [&](const POINT& p, const POINT& q) {
        return SplitStitchAtLines(p, q, lines, lineCount, 0, 0, true);
    });
}

int CSatinEngine::VectorPatternRowPoints(const POINT* rowPoints, int n, const EnginePoint* outlines,
                                         int outlineCount, const PatternTiling& tiling) {
    return SplitRow(*this, rowPoints, n, kFillPatternPoint, [&](const POINT& p, const POINT& q) {
        return SplitStitchAtTiles(p, q, outlines, outlineCount, tiling, true);
    });
}

int CSatinEngine::MaskPatternRowPoints(const POINT* rowPoints, int n, const PatternMask& mask) {
    return SplitRow(*this, rowPoints, n, kFillPatternPoint,
                    [&](const POINT& p, const POINT& q) { return MaskStitch(p, q, mask, true); });
}

int CSatinEngine::MergeRowPoints(EnginePoint* list, int count, const EnginePoint* other, int otherCount) {
    if (otherCount <= 1 || count <= 0 || !Same(list[0], other[0])) return count;
    void* const top = GetTop();
    auto* out = static_cast<EnginePoint*>(
        Alloc(static_cast<std::uint32_t>(static_cast<long long>(count) + otherCount), kEngineBytes));
    int n = 0;
    auto nextAnchor = [](const EnginePoint* p, int size, int from) {
        for (int i = from + 1; i < size; ++i)
            if (p[i].code == kSatinInner) return i;
        return -1;
    };
    int i = 0, j = 0;
    bool finished = false;
    while (true) {
        const int ni = nextAnchor(list, count, i), nj = nextAnchor(other, otherCount, j);
        if (ni < 0 || nj < 0 || !Same(list[ni], other[nj])) break;
        const EnginePoint anchor = list[i];
        out[n++] = anchor;
        int a = i + 1, b = j + 1;
        while (a < ni || b < nj) {
            const bool takeOther =
                a >= ni || (b < nj && Manhattan(other[b], anchor) < Manhattan(list[a], anchor));
            out[n++] = takeOther ? other[b++] : list[a++];
        }
        i = ni;
        j = nj;
        if (ni == count - 1 || nj == otherCount - 1) {
            out[n++] = list[ni];
            finished = true;
            break;
        }
    }
    // What the other list does not reach stays as the first list has it.
    for (int k = finished ? i + 1 : i; k < count; ++k) out[n++] = list[k];
    std::memmove(list, out, static_cast<std::size_t>(n) * kEngineBytes);
    SetTop(top);
    return n;
}

void CSatinEngine::RunFillPath(const EnginePoint* points, const SatinPart* parts, int partCount, double spacing,
                               int& result, int& count) {
    m_nTwillStitches = 0;
    FillTexture texture;
    PatternMask mask;
    for (int i = 0; i < partCount; ++i)
        if (parts[i].kind == kSatinTwillGuide) {
            texture.twill = LoadTwillTexture(texture.twillParams, parts[i]);
            break;
        }
    int lineCount = 0;
    EnginePoint* lines = CollectTextureLines(points, parts, partCount, 1, lineCount);
    const std::size_t lineBytes = static_cast<std::size_t>(std::max(lineCount, 0)) * kEngineBytes;
    if (lineCount > 0) {
        texture.lineList = static_cast<const EnginePoint*>(MoveToTemp(lines, lineBytes));
        texture.lineCount = lineCount;
        texture.lines = 1;
    }
    std::size_t outlineBytes = 0;
    for (int i = 0; i < partCount && texture.patternKind == 0; ++i) {
        if (parts[i].kind != kSatinPatternGuide) continue;
        if (const CObject* pattern = IsVectorPatternGuide(parts[i])) {
            int n = 0;
            EnginePoint* outlines =
                LoadPatternTiling(texture.tiling, parts[i]) ? GetVectorPatternOutlines(pattern, 1.0, 1, n) : nullptr;
            if (!outlines || n <= 0) continue;
            outlineBytes = static_cast<std::size_t>(n) * kEngineBytes;
            texture.outlines = static_cast<const EnginePoint*>(MoveToTemp(outlines, outlineBytes));
            texture.outlineCount = n;
            texture.patternKind = 1;
        } else if (IsBitmapPatternGuide(parts[i]) && BuildPatternMask(mask, &parts[i])) {
            texture.mask = &mask;
            texture.patternKind = 2;
        }
    }

    int rungs = 0, n = 0;
    if (!texture.twill && !texture.lines && texture.patternKind == 0) {
        // The plain band: the quadrilateral between the rails' end points.
        int a0 = 0, a1 = 0, b0 = 0, b1 = 0;
        if (!FindRailPart(points, parts, partCount, kSatinRailA, a0, a1) ||
            !FindRailPart(points, parts, partCount, kSatinRailB, b0, b1))
            Fail(1);
        EnginePoint quad[4] = {points[a0], points[a1], points[b0], points[b1]};
        for (EnginePoint& p : quad) p.code = kPointLine;
        SatinPart quadParts[2];
        quadParts[0].count = quadParts[1].count = 2;
        quadParts[0].kind = kSatinRailA;
        quadParts[1].kind = kSatinRailB;
        BuildFillRungs(quad, quadParts, 2, rungs, result);
        m_pStitches = static_cast<EnginePoint*>(Alloc(0, kEngineBytes));
        int flag = 0;
        n = FillBetweenRailEnds(quad, quadParts, 2, spacing, flag);
    } else {
        BuildFillRungs(points, parts, partCount, rungs, result);
        n = LayFillRows(texture, spacing);
    }
    if (outlineBytes) FreeTemp(outlineBytes);
    if (lineCount > 0) FreeTemp(lineBytes);
    count = FinishFillPath(n);
}

int CSatinEngine::LayFillRows(const FillTexture& texture, double spacing) {
    const int rungs = m_nPairs;
    m_pStitches = static_cast<EnginePoint*>(Alloc(0, kEngineBytes));
    long long total = 0;
    int c = 0;
    FillRowAlong(m_pPairs1, rungs, texture, 0, c);
    total += c;
    const double d0 = Distance(m_pPairs1[0], m_pPairs2[0]);
    const double d1 = Distance(m_pPairs1[rungs - 1], m_pPairs2[rungs - 1]);
    const double u = spacing > 0.0 ? spacing : kDefaultRowSpacing;
    int rows = 0;
    if (d0 > d1)
        rows = RowsAcross(*this, d0, u);
    else if (d1 >= 1.0)
        rows = RowsAcross(*this, d1, u);
    if (rows < 1) {
        double widest = 0.0;
        for (int i = 0; i < rungs; ++i) widest = std::max(widest, Distance(m_pPairs1[i], m_pPairs2[i]));
        if (widest > 0.0) rows = RowsAcross(*this, widest * 0.5, u);
    }
    bool reverse = true;
    for (int k = 1; k < rows; ++k) {
        EnginePoint* row = FillRowAtFraction(texture, k, double(k) / rows, c);
        if (reverse) std::reverse(row, row + c);
        total += c;
        reverse = !reverse;
    }
    EnginePoint* last = FillRowAlong(m_pPairs2, rungs, texture, rows < 2 ? 1 : rows, c);
    if (reverse) std::reverse(last, last + c);
    total += c;
    if (total > INT_MAX) Fail(1);
    return static_cast<int>(total);
}

int CSatinEngine::FinishFillPath(int n) {
    AddFillLockStitches(m_pStitches, n);
    n = FinishFillRows(n, m_dMinStep, m_dMaxStep);
    // The tie-off follows the rows, before the run out to the exit point.
    SatinUnderlayRuns runs = m_runs;
    runs.after = nullptr;
    runs.afterCount = 0;
    n = PlaceUnderlay(runs, m_pStitches, n);
    SetTop(m_pStitches + n);
    auto append = [&](const POINT* run, int m) {
        if (!run || m <= 0) return;
        auto* out = static_cast<EnginePoint*>(Alloc(static_cast<std::uint32_t>(m), kEngineBytes));
        CopyWithCodes(run, out, m, kSatinUnderlayPoint, kSatinUnderlayPoint);
        n += m;
    };
    append(m_pLockPoints, m_nLockPoints);
    append(m_runs.after, m_runs.afterCount);
    auto* base = static_cast<EnginePoint*>(m_pOutBuf);
    std::memmove(base, m_pStitches, static_cast<std::size_t>(n) * kEngineBytes);
    m_pStitches = base;
    SetTop(base + n);
    n = ApplyStitchLengths(n, m_dMinStep, m_dMaxStep, g_embroiderySysParams.nMaxStepDivMode,
                           g_embroiderySysParams.dMSDRandFactor);
    auto* result = static_cast<POINT*>(m_pOutBuf);
    ToPlainPoints(m_pStitches, result, n);
    SetTop(result + n);
    m_pResult = result;
    return n;
}
