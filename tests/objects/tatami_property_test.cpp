// Tatami fills of random regions, read through the engine's output codes,
// and hostile regions that must end cleanly.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <unordered_map>
#include <vector>

#include "engines/regionfill.h"
#include "foundation/memarena.h"
#include "tests/objects/tatamitesting.h"

namespace test_file_objects_tatami_property_test {

namespace {

using namespace tatamitest;

using Polygon = std::vector<POINT>;

// Points are in hundredths of a millimetre while density, compensation and maxStep are in
// millimetres, so each such length is multiplied by this before it meets a coordinate: 0.4 mm
// becomes 40 units.
constexpr double kUnitsPerMM = 100.0;
constexpr std::size_t kArenaBytes = 48u << 20;

// The point is projected onto the line through a and b, and t is clamped so that the foot stays on
// the segment. For (0,0)-(10,0), the point (5,3) gives t 0.5 and distance 3, while (14,3) gives t
// 1.4, clamped to 1, and distance 5. A segment of no length takes t 0, which avoids dividing by
// zero and measures to a.
double SegmentDistance(double px, double py, const POINT& a, const POINT& b) {
    const double dx = double(b.x) - a.x, dy = double(b.y) - a.y;
    const double l2 = dx * dx + dy * dy;
    double t = l2 > 0 ? ((px - a.x) * dx + (py - a.y) * dy) / l2 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(px - (a.x + t * dx), py - (a.y + t * dy));
}

// Even-odd rule: each edge crossed on the way towards greater x flips the answer. Comparing both
// ends with the same strict test counts a shared vertex once and skips horizontal edges, so the
// division has no zero divisor.
bool Inside(const Polygon& p, double x, double y) {
    bool in = false;
    for (std::size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
        if ((p[i].y > y) != (p[j].y > y) &&
            x < double(p[j].x - p[i].x) * (y - p[i].y) / double(p[j].y - p[i].y) + p[i].x)
            in = !in;
    }
    return in;
}

// Starting j at the last point includes the closing edge. The distance has no sign, so callers
// combine it with Inside to tell the two sides apart.
double EdgeDistance(const Polygon& p, double x, double y) {
    double d = 1e300;
    for (std::size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) d = std::min(d, SegmentDistance(x, y, p[j], p[i]));
    return d;
}

// Vertex i keeps to its own sector, between i + 0.2 and i + 0.8 of n, so the angles rise steadily
// and the outline does not cross itself before the coordinates are cut to integers. No vertex lies
// farther than rMax from the centre, which the hole placement relies on.
Polygon Star(std::mt19937& rng, double cx, double cy, double rMax, int n) {
    std::uniform_real_distribution<double> radius(0.55 * rMax, rMax), jitter(-0.3, 0.3);
    const double twoPi = 2.0 * std::acos(-1.0);
    Polygon p;
    for (int i = 0; i < n; ++i) {
        const double a = twoPi * (i + 0.5 + jitter(rng)) / n;
        const double r = radius(rng);
        p.push_back(POINT{static_cast<int>(cx + r * std::cos(a)), static_cast<int>(cy + r * std::sin(a))});
    }
    return p;
}

// Density and compensation are in millimetres, the polygons in design units. A dir of (0,0) means
// that Build adds no cross line.
struct Region {
    Polygon outline;
    std::vector<Polygon> holes;
    double density = 0.4, compensation = 0.0;
    int border = 0;
    POINT dir = {1, 0};
};

Region RandomRegion(std::mt19937& rng) {
    Region r;
    std::uniform_int_distribution<int> vertices(8, 40), border(0, 3), holeCount(0, 3);
    std::uniform_real_distribution<double> size(20.0, 150.0), unit(0.0, 1.0);
    const double side = size(rng) * kUnitsPerMM;
    r.outline = Star(rng, 0, 0, side / 2, vertices(rng));
    const int holes = holeCount(rng);
    std::vector<std::pair<POINT, double>> circles;
    // The number of holes drawn is an upper limit: candidates that do not fit are dropped, and
    // after 40 tries the region keeps what it has.
    for (int tries = 0; tries < 40 && static_cast<int>(r.holes.size()) < holes; ++tries) {
        const double hr = (0.05 + 0.1 * unit(rng)) * side;
        const double hx = (unit(rng) - 0.5) * side, hy = (unit(rng) - 0.5) * side;
        // The hole's vertices lie within hr of its centre, so this leaves at least 3 mm of fill
        // between hole and outline. With a side of 10000 units hr is 500 to 1500, and the centre
        // must be 800 to 1800 units from the edge.
        if (!Inside(r.outline, hx, hy) || EdgeDistance(r.outline, hx, hy) < hr + 3 * kUnitsPerMM) continue;
        bool apart = true;
        for (const auto& c : circles)
            apart = apart && std::hypot(hx - c.first.x, hy - c.first.y) > hr + c.second + 3 * kUnitsPerMM;
        if (!apart) continue;
        circles.push_back({POINT{int(hx), int(hy)}, hr});
        // Gives 7 to 23 vertices, from 8 / 2 + 3 up to 40 / 2 + 3.
        r.holes.push_back(Star(rng, hx, hy, hr, vertices(rng) / 2 + 3));
    }
    r.density = 0.3 + 1.2 * unit(rng);
    r.compensation = 0.3 * unit(rng);
    r.border = border(rng);
    const double a = 2.0 * std::acos(-1.0) * unit(rng);
    // The unit vector is stretched to 1000 before it is cut to integers, which keeps the angle to
    // about a tenth of a degree. Cut at length 1, almost every direction would collapse to (0,0).
    r.dir = POINT{static_cast<int>(1000 * std::cos(a)), static_cast<int>(1000 * std::sin(a))};
    return r;
}

// Outline and holes get the same role, so the engine has to tell them apart by their geometry. The
// stitch direction goes in as an open line of two points.
void Build(CCeed& ceed, const Region& r) {
    ceed.AddGuide(Closed(r.outline), kRoleOutline);
    for (const Polygon& h : r.holes) ceed.AddGuide(Closed(h), kRoleOutline);
    if (r.dir.x != 0 || r.dir.y != 0) ceed.AddGuide(Open({{0, 0}, r.dir}), kRoleCrossLine);
    ceed.m_params.density = r.density;
    ceed.m_params.boundaryType = r.border;
    ceed.m_params.compensation.bOn = r.compensation > 0 ? 1 : 0;
    ceed.m_params.compensation.dLen = r.compensation;
}

// Every call sets up a new arena at the start of the same buffer, so the points are copied out
// before the next run can overwrite them. A null result becomes an empty vector.
std::vector<EnginePoint> Fill(CCeed& ceed, std::vector<char>& buf) {
    CMemArena arena;
    arena.Init(buf.data(), buf.size());
    CRegionFillEngine engine(&ceed, &arena, -1);
    engine.SetUnitScale(1, 10.0);
    int n = 0;
    const EnginePoint* p = engine.Run(n);
    return p ? std::vector<EnginePoint>(p, p + n) : std::vector<EnginePoint>{};
}

// Points with a higher code still have to pass the box and step length checks, but a pair that
// contains one is left out of the inside check and the coverage grid.
bool IsRowPoint(const EnginePoint& p) { return p.code <= 2; }

// Row stitches in cells of a coarse grid, for the coverage test.
struct SegmentGrid {
    double cell;
    std::unordered_map<long long, std::vector<std::pair<POINT, POINT>>> cells;
    // Distinct cells get distinct keys while j stays small against the factor: cell (2,3) gives
    // 2000009. Negative indices work too.
    static long long Key(long long i, long long j) { return i * 1000003LL + j; }
    // The segment is entered in all cells of its bounding box, including some it does not touch.
    // With a cell of 200, (50,50)-(450,250) covers i 0 to 2 and j 0 to 1, six cells. Floor puts
    // -50 into cell -1, where a cast would put it into 0.
    void Add(const POINT& a, const POINT& b) {
        const long long i0 = std::llround(std::floor(std::min(a.x, b.x) / cell)), i1 = std::llround(std::floor(std::max(a.x, b.x) / cell));
        const long long j0 = std::llround(std::floor(std::min(a.y, b.y) / cell)), j1 = std::llround(std::floor(std::max(a.y, b.y) / cell));
        for (long long i = i0; i <= i1; ++i)
            for (long long j = j0; j <= j1; ++j) cells[Key(i, j)].push_back({a, b});
    }
    // Only the cell of the point and its eight neighbours are searched, so the result is exact up
    // to one cell side. Beyond that a nearer segment can be missed, and with nothing found the
    // answer is 1e300.
    double Nearest(double x, double y) const {
        double d = 1e300;
        const long long i = std::llround(std::floor(x / cell)), j = std::llround(std::floor(y / cell));
        for (long long a = i - 1; a <= i + 1; ++a)
            for (long long b = j - 1; b <= j + 1; ++b) {
                auto it = cells.find(Key(a, b));
                if (it == cells.end()) continue;
                for (const auto& s : it->second) d = std::min(d, SegmentDistance(x, y, s.first, s.second));
            }
        return d;
    }
};

TEST(TatamiProperty, RandomRegionsStayInsideCoverAndRepeat) {
    // The fixed seed makes a failing region number repeatable. All regions draw from this one
    // generator, so an added or removed draw changes every region after it.
    std::mt19937 rng(20261214);
    std::vector<char> buf(kArenaBytes);
    constexpr int kRegions = 100;
    for (int k = 0; k < kRegions; ++k) {
        const Region r = RandomRegion(rng);
        CCeed ceed;
        Build(ceed, r);
        const std::vector<EnginePoint> out = Fill(ceed, buf);
        ASSERT_GT(out.size(), 2u) << "region " << k;
        // A row point may lie outside by 0.3 mm, the compensation and one row spacing together:
        // with compensation 0.2 and density 0.5 that is 100 units.
        const double tol = (0.3 + r.compensation + r.density) * kUnitsPerMM;
        const double maxStep = (ceed.m_params.maxStep + 0.02) * kUnitsPerMM;
        // The box starts inverted, so the first outline point sets all four sides.
        RECT box = {INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
        for (const POINT& p : r.outline) {
            box.left = std::min(box.left, p.x);
            box.right = std::max(box.right, p.x);
            box.top = std::min(box.top, p.y);
            box.bottom = std::max(box.bottom, p.y);
        }
        // Being on the wrong side of an edge is accepted within tol of that edge, for the outline
        // and for each hole alike.
        auto allowed = [&](double x, double y) {
            if (!Inside(r.outline, x, y) && EdgeDistance(r.outline, x, y) > tol) return false;
            for (const Polygon& h : r.holes)
                if (Inside(h, x, y) && EdgeDistance(h, x, y) > tol) return false;
            return true;
        };
        // The cell side of 200 units must stay above the largest distance the coverage check
        // accepts, which is 1.5 mm plus one unit, or 151. With smaller cells Nearest could
        // overlook a row that is close enough.
        SegmentGrid grid{2.0 * kUnitsPerMM, {}};
        for (std::size_t i = 0; i < out.size(); ++i) {
            const EnginePoint& p = out[i];
            ASSERT_TRUE(p.x >= box.left - tol && p.x <= box.right + tol && p.y >= box.top - tol &&
                        p.y <= box.bottom + tol)
                << "region " << k << " point " << i;
            if (i == 0) continue;
            const EnginePoint& q = out[i - 1];
            ASSERT_LE(std::hypot(double(p.x) - q.x, double(p.y) - q.y), maxStep) << "region " << k << " step " << i;
            if (!IsRowPoint(p) || !IsRowPoint(q)) continue;
            // The midpoint catches a stitch whose two ends are fine but which cuts across a hole
            // or a notch of the outline.
            ASSERT_TRUE(allowed(q.x, q.y) && allowed(p.x, p.y) && allowed((q.x + p.x) / 2.0, (q.y + p.y) / 2.0))
                << "region " << k << " stitch " << i << " (" << q.x << "," << q.y << ")-(" << p.x << "," << p.y << ")";
            grid.Add(POINT{q.x, q.y}, POINT{p.x, p.y});
        }
        // Coverage: a 2 mm grid at least 2 mm inside the region.
        const double step = 2.0 * kUnitsPerMM;
        for (double y = box.top; y <= box.bottom; y += step)
            for (double x = box.left; x <= box.right; x += step) {
                // Points less than 2 mm from an edge are left out, so the way rows end at the
                // border does not count as a gap.
                if (!Inside(r.outline, x, y) || EdgeDistance(r.outline, x, y) < step) continue;
                bool deep = true;
                for (const Polygon& h : r.holes) deep = deep && !Inside(h, x, y) && EdgeDistance(h, x, y) >= step;
                if (!deep) continue;
                // Between two rows a point is at most half a spacing from one of them; a whole
                // spacing plus one unit is allowed. For density 0.8 the limit is 81 units.
                ASSERT_LE(grid.Nearest(x, y), r.density * kUnitsPerMM + 1.0) << "region " << k << " at " << x << "," << y;
            }
        // The second run works in a buffer that still holds the first run's data, so a result that
        // depended on leftover memory or on state kept in the object would show here. The sizes
        // are asserted first because memcmp reads out.size() elements from both.
        const std::vector<EnginePoint> again = Fill(ceed, buf);
        ASSERT_EQ(again.size(), out.size()) << "region " << k;
        ASSERT_EQ(std::memcmp(again.data(), out.data(), out.size() * sizeof(EnginePoint)), 0) << "region " << k;
    }
}

// ---------------------------------------------------------------------------
// Hostile regions

struct Hostile {
    const char* name;
    std::vector<Polygon> outlines;
    bool zeroRecord = false;
};

// The product needs long long: 30000 * 99999 is above the range of a 32-bit int. With 100,000
// points on a width of 30000, three or four neighbours share an x, and the closing edge runs back
// diagonally through the teeth.
std::vector<Polygon> Zigzag(int n, int width, int amplitude) {
    Polygon p;
    for (int i = 0; i < n; ++i) p.push_back(POINT{static_cast<int>(static_cast<long long>(width) * i / n), (i % 2) * amplitude});
    return {p};
}

// Holes of 500 stand 1100 apart. For 300 holes perRow is 18, and the last column ends at 500 + 17
// * 1100 + 500 = 19700, inside the outline of 20000. A nineteenth column would reach past it, so n
// may go up to 324.
std::vector<Polygon> ManyHoles(int n) {
    std::vector<Polygon> out = {Square(0, 0, 20000)};
    const int perRow = static_cast<int>(std::ceil(std::sqrt(n)));
    for (int i = 0; i < n; ++i) out.push_back(Square(500 + (i % perRow) * 1100, 500 + (i / perRow) * 1100, 500));
    return out;
}

TEST(TatamiHostile, DamagedRegionsEndCleanly) {
    const double twoPi = 2.0 * std::acos(-1.0);
    Polygon pentagram;
    // Each step is two fifths of a turn, so the points come at 0, 144, 288, 72 and 216 degrees and
    // the edges cross one another.
    for (int i = 0; i < 5; ++i)
        pentagram.push_back(POINT{static_cast<int>(3000 * std::cos(twoPi * 2 * i / 5)),
                                  static_cast<int>(3000 * std::sin(twoPi * 2 * i / 5))});
    const Hostile cases[] = {
        {"figure eight", {{{0, 0}, {2000, 2000}, {2000, 0}, {0, 2000}}}},
        {"pentagram", {pentagram}},
        {"hole of three collinear points", {Square(0, 0, 3000), {{500, 500}, {1000, 1000}, {1500, 1500}}}},
        {"hole of one repeated point", {Square(0, 0, 3000), {{700, 700}, {700, 700}, {700, 700}}}},
        {"hole outside the outline", {Square(0, 0, 3000), Square(5000, 0, 1000)}},
        {"circle of 1,000,000 points", {Circle(0, 0, 15000, 1000000)}},
        // Its crossings outgrow the largest work buffer: the fill ends with
        // nothing, as it would for ten times the points.
        {"zigzag of 100,000 points", Zigzag(100000, 30000, 10000)},
        {"300 holes", ManyHoles(300)},
        {"one point", {{{100, 100}}}},
        {"two points", {{{100, 100}, {2000, 100}}}},
        {"zero density, travel step and maximum", {Square(0, 0, 2000)}, true},
    };
    WorkBuffer wb(kArenaBytes * 2);
    for (const Hostile& h : cases) {
        CCeed ceed;
        RECT bounds = {INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
        std::vector<std::size_t> sizes;
        for (const Polygon& p : h.outlines) {
            ceed.AddGuide(Closed(p), kRoleOutline);
            sizes.push_back(p.size());
            for (const POINT& q : p) {
                bounds.left = std::min(bounds.left, q.x);
                bounds.right = std::max(bounds.right, q.x);
                bounds.top = std::min(bounds.top, q.y);
                bounds.bottom = std::max(bounds.bottom, q.y);
            }
        }
        if (h.zeroRecord) {
            ceed.m_params.density = 0;
            ceed.m_params.underlayStep = 0;
            ceed.m_params.maxStep = 0;
        }
        // Taken after the zeros are set, so the checks below also prove that generation does not
        // write replacement values for them into the record.
        const TatamiParams before = ceed.m_params;
        const int result = ceed.GenerateStitches();
        const auto blocks = Blocks(ceed);
        // Both outcomes are accepted, since the damage may leave nothing to fill. What matters is
        // that the call returns, that 0 comes with no blocks and that a success stays near the
        // outlines.
        if (result == 0) {
            EXPECT_TRUE(blocks.empty()) << h.name;
        } else {
            ASSERT_EQ(blocks.size(), 1u) << h.name;
            constexpr int kMargin = 100;  // 1 mm
            for (const Stitch& s : blocks[0])
                ASSERT_TRUE(s.x >= bounds.left - kMargin && s.x <= bounds.right + kMargin &&
                            s.y >= bounds.top - kMargin && s.y <= bounds.bottom + kMargin)
                    << h.name << " (" << s.x << "," << s.y << ")";
        }
        EXPECT_EQ(ceed.m_params.density, before.density) << h.name;
        EXPECT_EQ(ceed.m_params.maxStep, before.maxStep) << h.name;
        EXPECT_EQ(ceed.m_params.underlayStep, before.underlayStep) << h.name;
        std::size_t g = 0;
        // Guides are visited in the order they were added, which is the order of sizes. Equal node
        // counts show that repeated or collinear points were not removed from the object's own
        // guides.
        for (POSITION pos = ceed.m_guides.GetHeadPosition(); pos; ++g) {
            const auto* line = static_cast<const CPolyLine*>(ceed.m_guides.GetNext(pos));
            EXPECT_EQ(static_cast<std::size_t>(line->m_nodes.GetCount()), sizes[g]) << h.name;
        }
    }
}

}  // namespace

}  // namespace test_file_objects_tatami_property_test
