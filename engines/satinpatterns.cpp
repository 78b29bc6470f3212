// Vector and bitmap fill patterns on satin stitches: the pattern is tiled
// over the column, and a stitch is divided where it crosses a tiled outline
// (vector pattern) or at every pixel of its digital line that the tiled mask
// sets (bitmap pattern).
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <vector>

#include "engines/satinengine.h"
#include "geometry/polyline_engine.h"
#include "objects/fillpatterns.h"
#include "objects/dispatch/objectdispatch.h"

namespace {
constexpr std::uint32_t kEngineBytes = sizeof(EnginePoint);
constexpr std::uint32_t kPointBytes = sizeof(POINT);
// Scratch memory of a pattern rasterisation run outside a generation.
constexpr std::size_t kPatternScratchBytes = 1 << 20;
// The tile of a pattern without a lattice: 40 mm by 0.3 mm.
constexpr int kDefaultTileWidth = 4000;
// 4000 for 40 mm and 30 for 0.3 mm mean that one unit is a hundredth of a millimetre.
constexpr int kDefaultTileHeight = 30;
// The built-in mask: the outline of a 20 by 20 pixel square.
constexpr int kBuiltinTile = 19;
// A step of 30 past pixels 0 to 19 leaves ten free pixels between neighbouring tiles.
constexpr int kBuiltinSpacing = 30;
constexpr int kBuiltinOffset = 10;

EnginePoint Coded(const POINT& p, BYTE code) { return EnginePoint(p.x, p.y, code, 0); }

int Truncated(double v) {
    // A value outside the int range cannot be cast, so it becomes 0. The negated test also catches
    // NaN, for which both comparisons are false.
    if (!(v > INT_MIN && v < INT_MAX)) return 0;
    return static_cast<int>(std::trunc(v));
}

// The result points into the pattern object itself and lives no longer than it does. Null stands
// for an object that is neither of the two pattern types.
const PatternHeader* HeaderOf(const CObject* pattern) {
    switch (GetPatternType(pattern)) {
    case kTypeVectorPattern: return &static_cast<const CVectorPattern*>(pattern)->m_params;
    case kTypeBitmapPattern: return &static_cast<const CBitmapPattern*>(pattern)->m_params;
    default: return nullptr;
    }
}

void LatticeFromHeader(const PatternHeader& h, PatternTiling& t) {
    t.width = Truncated(h.width);
    t.height = Truncated(h.height);
    t.rowSpacing = Truncated(h.rowSpacing);
    t.rowOffset = Truncated(h.rowOffset);
    t.columnSpacing = Truncated(h.columnSpacing);
    t.columnOffset = Truncated(h.columnOffset);
    t.refX = h.refPoint.x;
    t.refY = h.refPoint.y;
}

void NormalizeOffsets(PatternTiling& t) {
    // A zero spacing would divide by zero in the remainders below.
    if (t.columnSpacing == 0 || t.rowSpacing == 0) return;
    // The row offset keeps its sign, while the column offset is brought to zero or above for a
    // positive row spacing. With both spacings 30, a row offset of 70 becomes 10 and a column
    // offset of -5 becomes 25.
    t.rowOffset %= t.columnSpacing;
    t.columnOffset %= t.rowSpacing;
    if (t.columnOffset < 0) t.columnOffset += t.rowSpacing;
}

void BuiltinMask(PatternMask& mask) {
    mask.tiling = PatternTiling{kBuiltinTile, kBuiltinTile, kBuiltinSpacing, kBuiltinOffset,
                                kBuiltinSpacing, kBuiltinOffset, 0, 0};
    mask.rowStarts.clear();
    mask.entries.clear();
    // Rows 0 to 19 are all visited: the two outer ones hold 20 offsets each, the 18 between them 2
    // each, 76 in total.
    for (int row = 0; row <= kBuiltinTile; ++row) {
        mask.rowStarts.push_back(static_cast<int>(mask.entries.size()));
        if (row == 0 || row == kBuiltinTile) {
            for (int x = 0; x <= kBuiltinTile; ++x) mask.entries.push_back(x);
        } else {
            mask.entries.push_back(0);
            mask.entries.push_back(kBuiltinTile);
        }
    }
    // The closing start gives the last row an end too, because a row is read from its own start up
    // to the next one. This makes 21 starts, the tile height plus 2.
    mask.rowStarts.push_back(static_cast<int>(mask.entries.size()));
    mask.entryCount = static_cast<int>(mask.entries.size());
}

// A stored mask is used only when its tables agree with each other.
bool CopyStoredMask(const CBitmapPattern& pattern, PatternMask& mask) {
    // The tile height must already be in mask.tiling, as it decides how many row starts are
    // expected.
    const int height = mask.tiling.height, count = pattern.m_nWord1;
    if (height < 0 || count < 0 || pattern.m_array1.GetSize() < static_cast<INT_PTR>(height) + 2 ||
        pattern.m_array2.GetSize() < count)
        return false;
    mask.rowStarts.assign(static_cast<std::size_t>(height) + 2, 0);
    for (int r = 0; r < height + 2; ++r) {
        const int v = pattern.m_array1[r];
        // Starts that stay within 0 to count and never fall guarantee that every row's range lies
        // inside the entries, which IsMaskPixel relies on. After a refusal the mask may be partly
        // filled and must not be used.
        if (v < 0 || v > count || (r > 0 && v < mask.rowStarts[r - 1])) return false;
        mask.rowStarts[r] = v;
    }
    mask.entries.assign(static_cast<std::size_t>(count), 0);
    for (int i = 0; i < count; ++i) mask.entries[i] = pattern.m_array2[i];
    mask.entryCount = count;
    return true;
}

// The origins of the lattice's tiles, as the tile layout of the polyline
// engine reads them.
TileLayout LayoutOf(const PatternTiling& t) {
    return TileLayout{t.width, t.height, t.rowSpacing, t.rowOffset, t.columnSpacing, t.columnOffset, t.refX, t.refY};
}
}  // namespace

// Returns 0 and leaves the tiling as it was when the guide's object is not a pattern.
int CSatinEngine::LoadPatternTiling(PatternTiling& tiling, const SatinPart& guide) {
    const PatternHeader* header = HeaderOf(static_cast<const CObject*>(guide.pattern));
    if (!header) return 0;
    LatticeFromHeader(*header, tiling);
    NormalizePatternTiling(tiling);
    return 1;
}

void CSatinEngine::NormalizePatternTiling(PatternTiling& t) {
    // A column spacing of 0 stands for a pattern without a lattice. The default sizes must be in
    // place before the offsets are reduced, since the spacings are the divisors there.
    // BuildPatternMask does not take this step, so a mask without a lattice keeps its 0 and
    // IsMaskPixel finds no pixel in it.
    if (t.columnSpacing == 0) {
        t.width = kDefaultTileWidth;
        t.height = kDefaultTileHeight;
        t.rowSpacing = kDefaultTileHeight;
        t.columnSpacing = kDefaultTileWidth;
    }
    NormalizeOffsets(t);
}

// Just the pointer is kept, so the list has to outlive its use here. While it is null or empty,
// BuildPatternMask answers with the built-in mask.
void CSatinEngine::SetPatternList(const CObList* list) { m_pPatternList = list; }

// The outlines of a vector pattern at the arena's low top, each followed by
// its marker (a closed outline's marker holds its first point); expandMode
// as in GetVectorPatternOutlines. Jumps back when the arena runs out.
EnginePoint* CSatinEngine::CollectPatternOutlines(CMemArena& arena, const CObject* pattern, double scale,
                                                  int expandMode, int& count, int& outlines) {
    // count includes the markers: a single outline of 4 points gives count 5 and outlines 1.
    count = outlines = 0;
    auto* list = static_cast<EnginePoint*>(arena.Alloc(0, kEngineBytes));
    const auto* vector = static_cast<const CVectorPattern*>(pattern);
    for (POSITION pos = vector->m_objects.GetHeadPosition(); pos;) {
        const CObject* object = vector->m_objects.GetNext(pos);
        int n = 0;
        BOOL closed = FALSE;
        const EnginePoint* points = GetObjectOutlinePoints(object, &arena, &n, nullptr, 1.0, &closed);
        if (!points || n <= 0) {
            // Whatever the object left in the arena is given back, so the next outline follows the
            // last good one without a gap.
            arena.SetTop(list + count);
            continue;
        }
        EnginePoint* at = list + count;
        // The points may have been built in the same arena just above, overlapping their new
        // place, hence memmove.
        std::memmove(at, points, static_cast<std::size_t>(n) * kEngineBytes);
        arena.SetTop(at + n);
        if (scale != 1.0)
            for (int i = 0; i < n; ++i) {
                at[i].x = static_cast<int>(std::round(at[i].x * scale));
                at[i].y = static_cast<int>(std::round(at[i].y * scale));
            }
        if (expandMode != 0) {
            CPolylineEngine polyline;
            // The polyline engine takes its buffer size as an int, so larger free space is capped.
            const int free = static_cast<int>(std::min<std::size_t>(arena.GetFreeSize(), INT_MAX));
            int got = 0;
            // The expansion is built behind the outline and then moved over it.
            if (expandMode == 1) {
                const EnginePoint* e = polyline.ExpandCurvesEx(at, n, at + n, free, closed, got);
                if (!e || got <= 0) {
                    arena.SetTop(at);
                    continue;
                }
                std::memmove(at, e, static_cast<std::size_t>(got) * kEngineBytes);
            } else {
                const GridPoint* g = polyline.ExpandCurves(at, n, at + n, free, closed, got);
                // The parking space is checked beforehand, since the temporary copy needs 8 bytes
                // for each point.
                if (!g || got <= 0 || static_cast<std::size_t>(got) * kPointBytes > arena.GetFreeSize()) {
                    arena.SetTop(at);
                    continue;
                }
                // Park the 8-byte points in the temporary area, then widen them.
                auto* parked = static_cast<GridPoint*>(arena.AllocTemp(static_cast<std::size_t>(got), kPointBytes));
                std::memcpy(parked, g, static_cast<std::size_t>(got) * kPointBytes);
                // The widened points take more room than the 8-byte ones and start lower, so
                // writing them straight from g could overrun points not yet read. With the copy
                // parked, the outline's place is released and claimed again at its full size.
                arena.SetTop(at);
                arena.Alloc(static_cast<std::size_t>(got), kEngineBytes);
                for (int i = 0; i < got; ++i) at[i] = EnginePoint(parked[i].x, parked[i].y, kPointLine, 0);
                arena.FreeTemp(static_cast<std::size_t>(got) * kPointBytes);
            }
            arena.SetTop(at + got);
            n = got;
        }
        auto* marker = static_cast<EnginePoint*>(arena.Alloc(1, kEngineBytes));
        // An expanded outline gets an open marker even if the object is closed; just the
        // unexpanded mode passes on the closed state and the first point.
        if (expandMode == 0 && closed)
            *marker = EnginePoint(at[0].x, at[0].y, kLineMarkerClosed, 0);
        else
            *marker = EnginePoint(0, 0, kLineMarkerOpen, 0);
        count += n + 1;
        ++outlines;
    }
    return list;
}

EnginePoint* CSatinEngine::GetVectorPatternOutlines(const CObject* pattern, double scale, int expandMode, int& count) {
    count = 0;
    if (GetPatternType(pattern) != kTypeVectorPattern) return nullptr;
    CMemArena arena;
    // The local arena works over the engine's free memory without moving the engine's own top. If
    // it runs out, the engine has nothing to undo.
    arena.Init(GetTop(), GetFreeSize());
    int n = 0, outlines = 0;
    EnginePoint* list = nullptr;
    try {
        list = CollectPatternOutlines(arena, pattern, scale, expandMode, n, outlines);
    } catch (const CMemArenaJump&) {
        return nullptr;
    }
    if (n <= 0) return nullptr;
    count = n;
    // This claims the memory the local arena has already filled, so the engine's allocation must
    // begin exactly at the list; otherwise null is returned.
    return static_cast<EnginePoint*>(Alloc(static_cast<std::uint32_t>(n), kEngineBytes)) == list ? list : nullptr;
}

// Guides are applied one after another, each to the stitches the previous one left, with count
// carrying the new length along. A guide that is not a vector pattern, or gives no outlines,
// changes nothing.
int CSatinEngine::ApplyVectorPatterns(const EnginePoint*, const SatinPart* parts, int partCount, int count) {
    for (int i = 0; parts && i < partCount; ++i) {
        PatternTiling tiling;
        const CObject* pattern = parts[i].kind == kSatinPatternGuide ? IsVectorPatternGuide(parts[i]) : nullptr;
        if (!pattern || !LoadPatternTiling(tiling, parts[i])) continue;
        // Resetting the top to the end of the stitches discards leftovers of the previous round
        // before new outlines are built there.
        SetTop(m_pStitches + count);
        int n = 0;
        EnginePoint* lines = GetVectorPatternOutlines(pattern, 1.0, 1, n);
        if (!lines || n <= 0) continue;
        const std::size_t bytes = static_cast<std::size_t>(n) * kEngineBytes;
        // The outlines move to temporary memory because the pass writes its points at the low top
        // while still reading them.
        const auto* parked = static_cast<const EnginePoint*>(MoveToTemp(lines, bytes));
        auto* pass = static_cast<EnginePoint*>(Alloc(0, kEngineBytes));
        const int m = SplitStitchesAtTiles(parked, n, tiling);
        FreeTemp(bytes);
        count = MergePassOutput(pass, m, count, kLeastPassPoints, true);
    }
    SetTop(m_pStitches + count);
    return count;
}

int CSatinEngine::SplitStitchesAtTiles(const EnginePoint* lines, int lineCount, const PatternTiling& tiling) {
    return WalkSatinStitches(
        [&](const POINT& p, const POINT& q, int) { return SplitStitchAtTiles(p, q, lines, lineCount, tiling); });
}

// Writes the divided stitch at the low top and returns its number of points. Just the tiles found
// for the stitch's bounding box are laid out, which keeps the number of outline copies small on a
// large column.
int CSatinEngine::SplitStitchAtTiles(const POINT& p, const POINT& q, const EnginePoint* lines, int lineCount,
                                     const PatternTiling& tiling, bool keepEnds) {
    RECT box{std::min(p.x, q.x), std::min(p.y, q.y), std::max(p.x, q.x), std::max(p.y, q.y)};
    const TileLayout layout = LayoutOf(tiling);
    CPolylineEngine polyline;
    int origins = 0;
    const bool ok = polyline.RunInArena(GetTop(), static_cast<int>(std::min<std::size_t>(GetFreeSize(), INT_MAX)),
                                        [&] { polyline.BuildTileGridInArena(layout, box, 0, origins); });
    if (!ok) {
        // The polyline engine's message is taken over before failing, so the caller sees the
        // actual cause along with its exit code.
        std::memcpy(m_szError, polyline.m_szError, sizeof m_szError);
        Fail(polyline.m_nExitCode);
    }
    if (origins <= 0) {
        // No tile near the stitch: it goes out undivided, as its two ends.
        auto* out = static_cast<EnginePoint*>(Alloc(2, kEngineBytes));
        out[0] = Coded(p, kSatinRailPoint);
        out[1] = Coded(q, kSatinRailPoint);
        return 2;
    }
    // The origins leave the low area; the copies of the line list follow them.
    const std::size_t originBytes = static_cast<std::size_t>(origins) * kPointBytes;
    // The grid was built directly in the engine's free space, so this Alloc does not ask for fresh
    // memory but claims the origins already lying at the top, and they are then moved away.
    const auto* grid = static_cast<const GridPoint*>(
        MoveToTemp(Alloc(static_cast<std::uint32_t>(origins), kPointBytes), originBytes));
    // The product is formed in 64 bits, because tiles times outline points can exceed an int even
    // when both factors are moderate.
    const long long total = static_cast<long long>(origins) * lineCount;
    if (total > INT_MAX) Fail(2);
    auto* copies = static_cast<EnginePoint*>(AllocTemp(static_cast<std::uint32_t>(total), kEngineBytes));
    for (int k = 0; k < origins; ++k)
        for (int i = 0; i < lineCount; ++i) {
            EnginePoint e = lines[i];
            e.x += grid[k].x;
            e.y += grid[k].y;
            // Tile k fills its own block of lineCount records: with 5 records per tile, record 2
            // of tile 1 goes to index 7. Markers are copied and shifted like points, so the
            // outlines stay separated.
            copies[static_cast<std::size_t>(k) * lineCount + i] = e;
        }
    const int n = SplitStitchAtLines(p, q, copies, static_cast<int>(total), 0, 0, keepEnds);
    // Temporary memory is given back in the reverse order of its allocation, the copies before the
    // origins.
    FreeTemp(static_cast<std::size_t>(total) * kEngineBytes);
    FreeTemp(originBytes);
    return n;
}

int CSatinEngine::ApplyBitmapPatterns(const EnginePoint*, const SatinPart* parts, int partCount, int count,
                                      int vectorAllowed) {
    for (int i = 0; parts && i < partCount; ++i) {
        if (parts[i].kind != kSatinPatternGuide) continue;
        // Without vectorAllowed, vector guides are passed over here; with it they are rasterised
        // into a mask like any other pattern.
        if (!vectorAllowed && IsVectorPatternGuide(parts[i])) continue;
        PatternMask mask;
        // The top must be set before the mask is built, as rasterising a vector pattern uses the
        // space behind the stitches as scratch. The mask's tables are vectors of their own and
        // survive when the pass writes over that space.
        SetTop(m_pStitches + count);
        if (!BuildPatternMask(mask, &parts[i])) continue;
        auto* pass = static_cast<EnginePoint*>(Alloc(0, kEngineBytes));
        const int m = MaskStitches(mask);
        count = MergePassOutput(pass, m, count, 0, true);
    }
    SetTop(m_pStitches + count);
    return count;
}

// Returns 1 with a usable mask, or 0 when the guide has no pattern, one of another type,
// inconsistent tables or too little memory. The pattern list is tested first, so an empty list
// gives the built-in mask even for a guide that has a pattern.
int CSatinEngine::BuildPatternMask(PatternMask& mask, const SatinPart* guide) {
    if (!guide || !m_pPatternList || m_pPatternList->IsEmpty()) {
        BuiltinMask(mask);
        return 1;
    }
    const auto* pattern = static_cast<const CObject*>(guide->pattern);
    if (!pattern) return 0;
    const int type = GetPatternType(pattern);
    if (type != kTypeVectorPattern && type != kTypeBitmapPattern) return 0;
    LatticeFromHeader(*HeaderOf(pattern), mask.tiling);
    NormalizeOffsets(mask.tiling);
    if (type == kTypeBitmapPattern) return CopyStoredMask(*static_cast<const CBitmapPattern*>(pattern), mask) ? 1 : 0;
    // A vector pattern: its outlines rasterised into rows of pixels, over the
    // engine's free space, or a scratch buffer of its own when the engine
    // has no memory (a mask asked for outside a generation).
    std::vector<unsigned char> scratch;
    CMemArena arena;
    if (GetTop() && GetFreeSize() > 0) {
        arena.Init(GetTop(), GetFreeSize());
    } else {
        scratch.resize(kPatternScratchBytes);
        arena.Init(scratch.data(), scratch.size());
    }
    try {
        int n = 0, outlines = 0;
        EnginePoint* list = CollectPatternOutlines(arena, pattern, 1.0, 0, n, outlines);
        if (outlines <= 0) return 0;
        // One start more than there are outlines, so that the last outline has an end as well.
        auto* starts = static_cast<int*>(arena.Alloc(static_cast<std::size_t>(outlines) + 1, sizeof(int)));
        auto* closed = static_cast<int*>(arena.Alloc(static_cast<std::size_t>(outlines), sizeof(int)));
        // The rasteriser takes the outlines back to back: the markers leave
        // the list and each outline's start is noted.
        int kept = 0, k = 0;
        starts[0] = 0;
        for (int i = 0; i < n; ++i) {
            // Each marker closes one outline. Outlines of 4 and 3 points make a list of 9 records,
            // from which 7 points remain and the starts become 0, 4 and 7. Packing in place works
            // because kept never passes i.
            if (list[i].code & kLineMarkerBit) {
                closed[k] = list[i].code == kLineMarkerClosed;
                starts[++k] = kept;
                continue;
            }
            list[kept++] = list[i];
        }
        CPolylineEngine polyline;
        int minY = 0, maxY = 0, total = 0;
        const int* table = polyline.BuildScanLineTable(list, starts, closed, outlines, arena.GetTop(),
                                                       static_cast<int>(std::min<std::size_t>(arena.GetFreeSize(), INT_MAX)),
                                                       minY, maxY, total);
        if (!table || total <= 0) return 0;
        // The height now comes from the raster instead of the header: rows from 2 to 21 give a
        // height of 19, which means 20 rows.
        mask.tiling.height = maxY - minY;
        mask.entries.assign(table, table + total);
        // The table holds the pixel offsets first and the height + 2 row starts right behind them.
        // Both are copied out here, since the arena memory is reused afterwards.
        mask.rowStarts.assign(table + total, table + total + (maxY - minY) + 2);
        mask.entryCount = total;
    } catch (const CMemArenaJump&) {
        return 0;
    }
    return 1;
}

int CSatinEngine::MaskStitches(const PatternMask& mask) {
    return WalkSatinStitches([&](const POINT& p, const POINT& q, int) { return MaskStitch(p, q, mask); });
}

// Turns one stitch into its first end, the set pixels along its line and its second end, so the
// result has at least two points.
int CSatinEngine::MaskStitch(const POINT& p, const POINT& q, const PatternMask& mask, bool keepEnds) {
    const EnginePoint ends[2] = {Coded(p, kPointLine), Coded(q, kPointLine)};
    int n = 0;
    POINT* raster = FlattenCodedPath(ends, 2, 0, n);
    const std::size_t bytes = static_cast<std::size_t>(n) * kPointBytes;
    // The raster leaves the low area because the output is appended there while the raster is
    // still being read.
    const auto* line = static_cast<const POINT*>(n > 0 ? MoveToTemp(raster, bytes) : raster);
    auto* out = static_cast<EnginePoint*>(Alloc(1, kEngineBytes));
    out[0] = Coded(p, kSatinRailPoint);
    int written = 1;
    // The raster's end pixels are skipped unless keepEnds is set, as p and q are written anyway.
    // For a raster of 6 points that means indices 1 to 4, or 0 to 5 with keepEnds.
    const int first = keepEnds ? 0 : 1, last = keepEnds ? n - 1 : n - 2;
    for (int i = first; i <= last; ++i)
        if (IsMaskPixel(line[i].x, line[i].y, mask)) {
            *static_cast<EnginePoint*>(Alloc(1, kEngineBytes)) = Coded(line[i], kSatinInner);
            ++written;
        }
    *static_cast<EnginePoint*>(Alloc(1, kEngineBytes)) = Coded(q, kSatinRailPoint);
    if (n > 0) FreeTemp(bytes);
    return written + 1;
}

// With the built-in mask, the point (49, 5) gives i between 0.85 and 1.61 and j between -0.12 and
// 0.64, so i from 0 to 2 and j from -1 to 1 are tried. Tile (1, 0) starts at (30, -10); the point
// falls in its row 15 at offset 19, which is set.
int CSatinEngine::IsMaskPixel(int x, int y, const PatternMask& mask) {
    const PatternTiling& t = mask.tiling;
    if (t.columnSpacing == 0 || t.height < 0 || mask.rowStarts.size() < static_cast<std::size_t>(t.height) + 2)
        return 0;
    // Tile origins: reference + i (cs, −co) + j (ro, rs). The tiles that can
    // hold (x, y) have (i, j) within the box of the four corners' solutions.
    const double cs = t.columnSpacing, co = t.columnOffset, ro = t.rowOffset, rs = t.rowSpacing;
    const double det = cs * rs + ro * co;
    // With a zero determinant the two lattice directions are parallel and the equations have no
    // single solution.
    if (det == 0.0) return 0;
    double iLow = 1e18, iHigh = -1e18, jLow = 1e18, jHigh = -1e18;
    for (int u : {0, t.width})
        for (int v : {0, t.height}) {
            const double dx = double(x) - u - t.refX, dy = double(y) - v - t.refY;
            const double i = (rs * dx - ro * dy) / det, j = (co * dx + cs * dy) / det;
            iLow = std::min(iLow, i);
            iHigh = std::max(iHigh, i);
            jLow = std::min(jLow, j);
            jHigh = std::max(jHigh, j);
        }
    for (long long j = static_cast<long long>(std::floor(jLow)); j <= static_cast<long long>(std::ceil(jHigh)); ++j)
        for (long long i = static_cast<long long>(std::floor(iLow)); i <= static_cast<long long>(std::ceil(iHigh));
             ++i) {
            const long long ox = t.refX + i * t.columnSpacing + j * t.rowOffset;
            const long long oy = t.refY - i * t.columnOffset + j * t.rowSpacing;
            // Both far edges belong to the tile, so a width of 19 covers 20 pixels; the row can
            // thus equal the height, and the start after it must exist.
            if (x < ox || x > ox + t.width || y < oy || y > oy + t.height) continue;
            const long long row = y - oy, offset = x - ox;
            // A tile that covers the point without setting its pixel does not end the search,
            // since an overlapping tile may still set it.
            const int from = mask.rowStarts[row], to = mask.rowStarts[row + 1];
            for (int k = from; k < to && k < static_cast<int>(mask.entries.size()); ++k)
                if (mask.entries[k] == offset) return 1;
        }
    return 0;
}
