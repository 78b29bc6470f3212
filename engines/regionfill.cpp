#include "engines/regionfill.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "engines/enginegeom.h"
#include "geometry/angles.h"
#include "geometry/numeric.h"
#include "geometry/polyline_engine.h"
#include "objects/fillpatterns.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/stitchfill.h"

namespace {

constexpr int kMaxTieOffKind = 3;
constexpr int kMaxTieInKind = 2;
constexpr double kMaxLockLength = 10000.0;
constexpr double kMinLockLength = 0.1;
constexpr int kMaxLockCount = 100;

// The built-in pattern: a hollow square of 20 × 20 cells on a lattice of
// steps (x 30, y 10) and (x 10, y 30).
constexpr int kSquareSide = 20;
constexpr int kSquareSecondStepY = 30;
constexpr int kSquareSecondStepX = 10;
constexpr int kSquareFirstStepX = 30;
constexpr int kSquareFirstStepY = 10;

constexpr double kPatternScale = 0.1;
constexpr std::size_t kPatternBufferSize = 1048576;

void FreeGrid(PatternGrid& grid) {
    delete[] grid.rowStarts;
    delete[] grid.cells;
    grid.rowStarts = nullptr;
    grid.cells = nullptr;
}

// The two lattice reductions; false when the lattice is unusable (a division
// by zero, or rows that never advance).
bool ReduceLattice(PatternGrid& g) {
    if (g.firstStepX < 1 || g.secondStepY == 0) return false;
    g.secondStepX %= g.firstStepX;
    g.firstStepY %= g.secondStepY;
    if (g.firstStepY < 0) g.firstStepY += g.secondStepY;
    // Walking from one lattice row to the next moves by this much across the
    // rows; nothing or backwards would never cover the region.
    const double rowGain = double(g.firstStepY) / g.firstStepX * g.secondStepX + g.secondStepY;
    return rowGain > 0.0;
}

}  // namespace

// ---------------------------------------------------------------------------
// Lifecycle

CRegionFillEngine::CRegionFillEngine() {
    Reset();
    m_nOwnership = 1;
}

void CRegionFillEngine::Reset() {
    m_lock.tieOffType = 0;
    m_lock.tieInType = 0;
    m_lock.length = 0.0;
    m_lock.count = 0;
    m_pStitchObject = nullptr;
    m_nSetupCount = 0;
    m_nCrossingFlag = 0;
    m_nNestMode = 0;
    m_nCleared1 = 0;
    m_nCleared2 = 0;
    m_nNestOffset = 0;
    m_nUnderlayKind = 0;
    m_dOutScale = 1.0;
    m_dInScale = 1.0;
    m_dParamScale = 1.0;
    m_nTravelInset = 1;
}

void CRegionFillEngine::ReleasePatterns() {
    if (m_nPatternKind == kFillPatternArea) FreeGrid(m_pattern);
    if (m_pContourFills) {
        for (int i = 0; i < m_nInputContourCount; ++i)
            if (m_pContourFills[i].kind == kFillPatternArea) FreeGrid(m_pContourFills[i].grid);
    }
    delete[] m_pContourFills;
    m_pContourFills = nullptr;
}

CRegionFillEngine::~CRegionFillEngine() {
    if (m_nOwnership == 0 || m_nOwnership == 2) {
        delete[] m_pWorkBuf;
        delete[] m_pInputPoints;
    }
    if (m_nOwnership == 2) {
        delete m_pParams;
        delete[] m_pContours;
    }
    // Whatever loaded the pattern data (Setup, or ApplyParams from a set-up)
    // owns nothing else: the engine always gives it back.
    ReleasePatterns();
}

void CRegionFillEngine::TakeFailure(int code) {
    m_nExitCode = code;
    // The arena formats its texts with wide addresses; the engine keeps them
    // cut to its own buffer.
    if (code == 1 || code == 2) {
        std::strncpy(m_szError, m_arena.m_szError, kErrorTextSize - 1);
        m_szError[kErrorTextSize - 1] = '\0';
    }
}

void CRegionFillEngine::Fail(int code, const char* format, int textCode) {
    m_nExitCode = code;
    if (format) std::snprintf(m_szError, kErrorTextSize, format, textCode);
    throw CMemArenaJump(code);
}



// ---------------------------------------------------------------------------
// Inputs

void CRegionFillEngine::SetDirection(int x1, int y1, int x2, int y2) {
    if (x1 == x2 && y1 == y2) {
        m_dAngle = 0.0;
        m_bRotated = 0;
        return;
    }
    m_dAngle = regionfill::GetDirectionAngle(x2 - x1, y1 - y2);
    m_bRotated = m_dAngle != 0.0 ? 1 : 0;
}

void CRegionFillEngine::SetLockStitch(const LockStitchRequest& request) {
    m_lock = request;
    m_lock.tieOffType = std::min(std::max(m_lock.tieOffType, 0), kMaxTieOffKind);
    m_lock.tieInType = std::min(std::max(m_lock.tieInType, 0), kMaxTieInKind);
    if (m_lock.length > kMaxLockLength)
        m_lock.length = kMaxLockLength;
    else if (!(m_lock.length >= kMinLockLength))
        m_lock.length = kMinLockLength;
    if (m_lock.count > kMaxLockCount)
        m_lock.count = kMaxLockCount;
    else if (m_lock.count <= 0)
        m_lock.count = 1;
}

void CRegionFillEngine::NormaliseTexture(TextureRecord& t) {
    t.count = RoundToInt(t.period);
    if (t.count <= 0) t.count = 1;
    if (t.phase >= 1.0 || t.phase <= -1.0) t.phase -= std::trunc(t.phase);
    if (t.phase < 0.0) t.phase += 1.0;
    double end = t.phase + t.run;
    if (end > 1.0 || end < -1.0) end -= std::trunc(end);
    t.run = end - t.phase;
}

CObject* CRegionFillEngine::PatternAt(int listPosition) const {
    if (!m_pStitchObject || listPosition <= 0) return nullptr;
    POSITION pos = m_pStitchObject->m_patterns.FindIndex(listPosition - 1);
    return pos ? m_pStitchObject->m_patterns.GetAt(pos) : nullptr;
}

bool CRegionFillEngine::TakeTexture(int listPosition, TextureRecord& texture) {
    CObject* pattern = PatternAt(listPosition);
    if (!pattern || GetPatternType(pattern) != kTypeSlantTexture) return false;
    SlantTextureEngineRecord r;
    static_cast<const CSlantTexture*>(pattern)->FillEngineRecord(r);
    texture.count = r.roundedStep;
    texture.period = r.step;
    texture.phase = r.offsetA;
    texture.run = r.offsetB;
    texture.repeat = r.repeat;
    texture.refX = r.refX;
    texture.refY = r.refY;
    NormaliseTexture(texture);
    texture.phaseLength = RoundToInt(texture.phase * texture.period);
    texture.runLength = RoundToInt(texture.run * texture.period);
    return true;
}

int CRegionFillEngine::ApplyParams(FillContour* contours, int count, FillRegionParams* record) {
    m_pContours = contours;
    m_nInputContourCount = contours ? std::max(count, 0) : 0;
    m_pParams = record;
    FillRegionParams empty;
    const FillRegionParams& r = record ? *record : empty;
    m_ptStart = r.start;
    m_ptEnd = r.end;
    SetDirection(r.direction[0], r.direction[1], r.direction[2], r.direction[3]);
    m_dRowSpacing = r.rowSpacing;
    m_bRowsFromBottom = r.rowsFromBottom;
    m_nRefY = r.refY;
    m_nTravelInset = r.travelInset;
    m_nUnderlayInset = r.underlayInset;
    m_nUnderlayMode = r.underlayMode;
    m_nRowMode = r.rowMode;
    m_nTravelStep = r.travelStep;
    m_nUnderlayStep = r.underlayStep;
    m_dUnderlayRowSpacing = r.underlayRowSpacing;
    m_bTraceContours = r.traceContours;
    SetLockStitch(r.lock);

    m_nPatternKind = 0;
    if (r.patternKind == kFillPatternArea) {
        if (BuildPatternGrid(m_pattern, r.patternValue)) m_nPatternKind = kFillPatternArea;
    } else if (r.patternKind == kFillTextureArea) {
        if (TakeTexture(r.patternValue, m_texture)) m_nPatternKind = kFillTextureArea;
    }
    m_nBorderType = r.borderType;
    m_dMinStep = r.minStep;
    m_dMaxStep = r.maxStep;

    m_pContourFills = new ContourFill[static_cast<std::size_t>(m_nInputContourCount)];
    for (int i = 0; i < m_nInputContourCount; ++i) {
        ContourFill& f = m_pContourFills[i];
        const FillContour& c = contours[i];
        if (c.kind == kFillPatternArea)
            f.kind = BuildPatternGrid(f.grid, c.value) ? kFillPatternArea : kFillUnusablePattern;
        else if (c.kind == kFillTextureArea)
            f.kind = TakeTexture(c.value, f.texture) ? kFillTextureArea : kFillUnusablePattern;
        else
            f.kind = c.kind;
    }
    return 1;
}

void CRegionFillEngine::Setup(EnginePoint* points, FillContour* contours, int count, FillRegionParams* record,
                              void* workBuf, int workSize) {
    if (m_nSetupCount++ > 0) ReleasePatterns();
    ApplyParams(contours, count, record);
    m_nInputCount = 0;
    for (int i = 0; i < m_nInputContourCount; ++i) m_nInputCount += std::max(contours[i].count, 0);
    m_pInputPoints = points;
    m_pWorkBuf = static_cast<BYTE*>(workBuf);
    m_nWorkBufSize = workSize;
}

void CRegionFillEngine::CollectFillPoints() {
    m_nFillCount = 0;
    for (int i = 0; i < m_nInputContourCount; ++i)
        if (m_pContours[i].kind == kFillOutline) m_nFillCount += std::max(m_pContours[i].count, 0);
    m_pFillPoints = static_cast<EnginePoint*>(AllocTemp(static_cast<std::uint32_t>(m_nFillCount), sizeof(EnginePoint)));
    int from = 0, to = 0;
    for (int i = 0; i < m_nInputContourCount; ++i) {
        const int n = std::max(m_pContours[i].count, 0);
        if (m_pContours[i].kind == kFillOutline) {
            for (int k = 0; k < n; ++k) {
                EnginePoint p = m_pInputPoints[from + k];
                SetContour(p, i);
                m_pFillPoints[to++] = p;
            }
        }
        from += n;
    }
}

// ---------------------------------------------------------------------------
// Pattern grids

int CRegionFillEngine::BuildPatternGrid(PatternGrid& grid, int listPosition) {
    if (!m_pStitchObject) return 0;
    grid = PatternGrid{};
    if (listPosition <= 0 || m_pStitchObject->m_patterns.IsEmpty()) {
        grid.lastColumn = kSquareSide - 1;
        grid.lastRow = kSquareSide - 1;
        grid.secondStepY = kSquareSecondStepY;
        grid.secondStepX = kSquareSecondStepX;
        grid.firstStepX = kSquareFirstStepX;
        grid.firstStepY = kSquareFirstStepY;
        grid.cellCount = 2 * kSquareSide + 2 * (kSquareSide - 2);
        grid.rowStarts = new int[kSquareSide + 1];
        grid.cells = new int[static_cast<std::size_t>(grid.cellCount)];
        int c = 0;
        for (int row = 0; row < kSquareSide; ++row) {
            grid.rowStarts[row] = c;
            const bool full = row == 0 || row == kSquareSide - 1;
            for (int col = 0; col < kSquareSide; ++col)
                if (full || col == 0 || col == kSquareSide - 1) grid.cells[c++] = col;
        }
        grid.rowStarts[kSquareSide] = c;
        return 1;
    }
    const CObject* pattern = PatternAt(listPosition);
    if (!pattern) return 0;
    const int type = GetPatternType(pattern);
    if (type == kTypeVectorPattern) return BuildVectorPatternGrid(grid, pattern);
    if (type != kTypeBitmapPattern) return 0;

    const auto* bitmap = static_cast<const CBitmapPattern*>(pattern);
    const PatternHeader& h = bitmap->m_params;
    grid.lastColumn = static_cast<int>(h.width);
    grid.lastRow = static_cast<int>(h.height);
    grid.secondStepY = static_cast<int>(h.rowSpacing);
    grid.secondStepX = static_cast<int>(h.rowOffset);
    grid.firstStepX = static_cast<int>(h.columnSpacing);
    grid.firstStepY = static_cast<int>(h.columnOffset);
    grid.originX = h.refPoint.x;
    grid.originY = h.refPoint.y;
    // The arrays come from stored designs: their sizes must carry the rows
    // and cells the record claims.
    const INT_PTR starts = bitmap->m_array1.GetSize();
    const INT_PTR cells = bitmap->m_array2.GetSize();
    if (grid.lastRow < 0 || starts < static_cast<INT_PTR>(grid.lastRow) + 2) return 0;
    grid.cellCount = static_cast<int>(cells);
    for (INT_PTR i = 0; i < static_cast<INT_PTR>(grid.lastRow) + 2; ++i) {
        const int s = bitmap->m_array1[i];
        if (s < 0 || s > grid.cellCount || (i > 0 && s < bitmap->m_array1[i - 1])) return 0;
    }
    if (!ReduceLattice(grid)) return 0;
    grid.rowStarts = new int[static_cast<std::size_t>(grid.lastRow) + 2];
    grid.cells = new int[static_cast<std::size_t>(std::max(grid.cellCount, 1))];
    for (int i = 0; i < grid.lastRow + 2; ++i) grid.rowStarts[i] = bitmap->m_array1[i];
    for (int i = 0; i < grid.cellCount; ++i) grid.cells[i] = bitmap->m_array2[i];
    return 1;
}

int CRegionFillEngine::BuildVectorPatternGrid(PatternGrid& grid, const CObject* object) {
    const auto* pattern = static_cast<const CVectorPattern*>(object);
    std::vector<BYTE> own;
    BYTE* buf = m_pWorkBuf;
    std::size_t size = m_pWorkBuf && m_nWorkBufSize > 0 ? static_cast<std::size_t>(m_nWorkBufSize) : 0;
    if (!buf) {
        own.resize(kPatternBufferSize);
        buf = own.data();
        size = own.size();
    }
    CMemArena arena;
    arena.Init(buf, size);
    std::vector<int> starts(1, 0);
    std::vector<int> closedFlags;
    EnginePoint* first = static_cast<EnginePoint*>(arena.GetTop());
    try {
        for (POSITION pos = pattern->m_objects.GetHeadPosition(); pos;) {
            const CObject* obj = pattern->m_objects.GetNext(pos);
            int n = 0;
            BOOL closed = FALSE;
            GetObjectOutlinePoints(obj, &arena, &n, nullptr, kPatternScale, &closed);
            starts.push_back(starts.back() + std::max(n, 0));
            closedFlags.push_back(closed ? 1 : 0);
        }
    } catch (const CMemArenaJump&) {
        // The conversion goes on with no objects.
        starts.assign(1, 0);
        closedFlags.clear();
        arena.Init(buf, size);
    }
    CPolylineEngine raster;
    char* scratch = static_cast<char*>(arena.GetTop());
    int minY = 0, maxY = 0, total = 0;
    const int* table =
        raster.BuildScanLineTable(first, starts.data(), closedFlags.data(), static_cast<int>(closedFlags.size()),
                                  scratch, static_cast<int>(std::min<std::size_t>(arena.GetFreeSize(), INT32_MAX)),
                                  minY, maxY, total);
    if (!table || total <= 0) return 0;
    const PatternHeader& h = pattern->m_params;
    grid.lastColumn = static_cast<int>(h.width * kPatternScale);
    grid.lastRow = maxY - minY;
    grid.secondStepY = static_cast<int>(h.rowSpacing * kPatternScale);
    grid.secondStepX = static_cast<int>(h.rowOffset * kPatternScale);
    grid.firstStepX = static_cast<int>(h.columnSpacing * kPatternScale);
    grid.firstStepY = static_cast<int>(h.columnOffset * kPatternScale);
    grid.originX = h.refPoint.x;
    grid.originY = h.refPoint.y;
    grid.cellCount = total;
    if (!ReduceLattice(grid)) return 0;
    grid.rowStarts = new int[static_cast<std::size_t>(grid.lastRow) + 2];
    grid.cells = new int[static_cast<std::size_t>(total)];
    std::memcpy(grid.cells, table, static_cast<std::size_t>(total) * sizeof(int));
    std::memcpy(grid.rowStarts, table + total, (static_cast<std::size_t>(grid.lastRow) + 2) * sizeof(int));
    return 1;
}

// ---------------------------------------------------------------------------
// Angles, interpolation and line crossings

namespace regionfill {

double GetDirectionAngle(int dx, int dy) { return AngleOfVector(dx, dy); }

double AngleOfSegment(int x1, int y1, int x2, int y2) {
    return GetDirectionAngle(x2 - x1, y1 - y2);
}

double AngleBetween(int x1, int y1, int x2, int y2, int cx, int cy, int counterClockwise) {
    const double a1 = GetDirectionAngle(x1 - cx, cy - y1);
    const double a2 = GetDirectionAngle(x2 - cx, cy - y2);
    double r = counterClockwise ? a2 - a1 : a1 - a2;
    if (r < 0.0) r += g_twoPi;
    return r;
}

POINT LerpPoint(int x1, int y1, int x2, int y2, double t) {
    EnginePoint a(x1, y1, 0, 0), b(x2, y2, 0, 0);
    const EnginePoint p = engine::LerpEnginePoint(a, b, 0, t);
    return POINT{p.x, p.y};
}

int IntersectLines(int a, int b, int c, int d, int e, int f, int g, int h, double& x, double& y, int& ok) {
    return engine::RungGeometry(POINT{a, b}, POINT{c, d}, POINT{e, f}, POINT{g, h}, x, y, ok);
}

void RotatePoint(int& x, int& y, double angle) {
    const double c = std::cos(angle), s = std::sin(angle);
    const double fx = x, fy = y;
    x = RoundToInt(fx * c - fy * s);
    y = RoundToInt(fx * s + fy * c);
}

void RotatePoints(EnginePoint* points, int n, double angle) {
    const double c = std::cos(angle), s = std::sin(angle);
    for (int i = 0; i < n; ++i) {
        const double fx = points[i].x, fy = points[i].y;
        points[i].x = RoundToInt(fx * c - fy * s);
        points[i].y = RoundToInt(fx * s + fy * c);
    }
}

double RowStepOf(double spacing) {
    constexpr double kMinRowStep = 0.1;
    const double q = std::trunc(spacing * 10.0) * 0.1;
    return q >= kMinRowStep ? q : kMinRowStep;
}

}  // namespace regionfill
