/*
 * Lays counted cross stitch along a polyline by planning rows, building a copy-pattern object for
 * them one by one and taking over the stitches. PlanRows turns the outline about its first node
 * until the grid is axis-aligned, sorts the segments into direction classes and lets RowPlanner
 * put motif rows in sewing order. BuildObjects generates the rows, joins them in a group and turns
 * them back about the same node; GenerateStitches collects the group's blocks. The snapping
 * methods work from the same cell size and turn, and change nothing in the shape.
 */
#include "stitchobjects/shapes/crossshape.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "foundation/linkline.h"
#include "foundation/units.h"
#include "geometry/angles.h"
#include "geometry/distance.h"
#include "geometry/matrix.h"
#include "library/motif.h"
#include "objects/group.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/shapes/point.h"
#include "objects/curves/polyline.h"
#include "stitch/needlestitch.h"
#include "stitchobjects/dupfill.h"
#include "stitchobjects/tape.h"

IMPLEMENT_SERIAL(CCrossShape, CStitchRun, 0)

namespace {

constexpr double kUnitsPerMM = 100.0;
constexpr int kMinCell = 2;           // a smaller cell builds nothing
// Applies on both sides of a class angle: 48° still counts as 45° and 93° as 90°, while 30°
// belongs to no class and its segment gets no motif.
constexpr double kClassTolerance = 5.0;  // degrees
constexpr int kMotifPatternKind = 704;
constexpr int kMotifKind = 1;
constexpr double kOnOutline = 1.0;  // how near a point must lie to count as on the outline

// kA takes segments at 0° and 90°, kB those at 180° and 270°, whose motifs are mirrored in x.
// kNone leads to an empty motif, which RowPlanner::Row drops.
enum Direction { kNone = -1, kA, kB, k45, k135, k225, k315 };
// Types 0 to kCrossLast index the three-entry cross tables; the band and the zigzag take their own
// branches in PlanRows and do not read them.
enum Variant { kCrossLast = 2, kBand = 3, kZigzag = 4 };

// Motif coordinates in half cells: 1 is h = d / 2, 2 is d, 4 is 2d.
struct Half {
    int x, y;
};
using HalfMotif = std::vector<Half>;

// The variants start at {0, 0} and end at {2, 0}, one cell further on; they differ in the path
// between.
const HalfMotif kCrossA[3] = {{{0, 0}, {2, 2}, {1, 1}, {0, 2}, {2, 0}},
                              {{0, 0}, {2, 2}, {0, 0}, {1, 1}, {2, 0}, {0, 2}, {2, 0}},
                              {{0, 0}, {1, 1}, {2, 2}, {1, 1}, {0, 2}, {1, 1}, {2, 0}}};
// The diagonal variants end at {2, 2}, one cell further in both x and y; variants 0 and 1 hold the
// same path.
const HalfMotif kCross45[3] = {{{0, 0}, {2, 2}, {1, 1}, {2, 0}, {0, 2}, {1, 1}, {0, 0}, {2, 2}},
                               {{0, 0}, {2, 2}, {1, 1}, {2, 0}, {0, 2}, {1, 1}, {0, 0}, {2, 2}},
                               {{0, 0}, {1, 1}, {2, 2}, {1, 1}, {2, 0}, {1, 1}, {0, 2}, {1, 1}, {0, 0}, {2, 2}}};
// Entry 0 advances one cell and entry 1 two, so entry 1 fits a run with an even number of cells;
// TravelSegment and Band split odd runs for that reason.
const HalfMotif kTravelA[2] = {{{0, 0}, {1, 1}, {2, 0}}, {{0, 0}, {2, 2}, {4, 0}}};
const HalfMotif kTravelDiagonal = {{0, 0}, {2, -2}};  // the 45° class
// Band steps by the direction of the segment (0°, 90°, 180°, 270°).
const HalfMotif kStep[4][2] = {
    {{{0, 0}, {-1, 1}, {0, 2}}, {{0, 0}, {2, 2}, {1, 1}, {2, 0}, {0, 2}}},
    {{{0, 0}, {1, 1}, {2, 0}}, {{0, 0}, {2, -2}, {1, -1}, {0, -2}, {2, 0}}},
    {{{0, 0}, {1, 1}, {0, 2}}, {{0, 0}, {-2, 2}, {-1, 1}, {-2, 0}, {0, 2}}},
    {{{0, 0}, {1, -1}, {2, 0}}, {{0, 0}, {2, 2}, {1, 1}, {0, 2}, {2, 0}}}};
// Advances along y, unlike kTravelA: entry 0 by one cell, entry 1 by two.
const HalfMotif kReturnA[2] = {{{0, 0}, {1, 1}, {0, 2}}, {{0, 0}, {2, 2}, {0, 4}}};

bool Same(const POINT& a, const POINT& b) { return a.x == b.x && a.y == b.y; }

// The motif in design units, its x and y multiplied by sx and sy.
std::vector<POINT> Scaled(const HalfMotif& m, int d, int sx, int sy) {
    const int h = d / 2;
    std::vector<POINT> out;
    for (const Half& p : m) {
        // Whole cells are multiplied from d, not from h, so that an odd cell size loses nothing at
        // the motif's ends: with d = 25, 1 becomes 12, 2 becomes 25 and 4 becomes 50.
        auto unit = [&](int v) { return std::abs(v) == 1 ? h * v : d * (v / 2); };
        out.push_back({unit(p.x) * sx, unit(p.y) * sy});
    }
    return out;
}

double SegmentDegrees(const POINT& p, const POINT& q) {
    double a = AngleOfVectorY(q.x - p.x, q.y - p.y, 1) * 180.0 / M_PI;
    NormalizeDegrees(a);
    return a;
}

bool Near(double a, double b) { return std::fabs(a - b) <= kClassTolerance; }

// Both 0 and 360 are tested because a segment slightly off the axis can have an angle just above
// 0° or just below 360°.
Direction Classify(const POINT& p, const POINT& q) {
    const double a = SegmentDegrees(p, q);
    if (Near(a, 0) || Near(a, 90) || Near(a, 360)) return kA;
    if (Near(a, 180) || Near(a, 270)) return kB;
    const Direction diagonal[] = {k45, k135, k225, k315};
    for (int i = 0; i < 4; ++i)
        if (Near(a, 45.0 + 90.0 * i)) return diagonal[i];
    return kNone;
}

// The band's step classes: 0°, 90°, 180°, 270°, or -1.
int StepClass(const POINT& p, const POINT& q) {
    // Unlike Classify, this keeps 0° and 90° apart, since the band's sideways step has a different
    // motif for each.
    const double a = SegmentDegrees(p, q);
    if (Near(a, 0) || Near(a, 360)) return 0;
    for (int i = 1; i < 4; ++i)
        if (Near(a, 90.0 * i)) return i;
    return -1;
}

// The signs that turn the 45° row into the other diagonal classes.
void DiagonalSigns(Direction c, int& sx, int& sy) {
    sx = (c == k135 || c == k225) ? -1 : 1;
    sy = (c == k225 || c == k315) ? -1 : 1;
}

// type must be 0 to 2, as it indexes the tables directly. An unclassified direction gives an empty
// motif.
std::vector<POINT> CrossMotif(Direction c, int type, int d) {
    if (c == kNone) return {};
    if (c == kA || c == kB) return Scaled(kCrossA[type], d, c == kB ? -1 : 1, 1);
    int sx = 1, sy = 1;
    DiagonalSigns(c, sx, sy);
    return Scaled(kCross45[type], d, sx, sy);
}

// flag chooses the one-cell (0) or two-cell (1) motif on the axes; diagonals have a single
// one-cell motif and ignore it.
std::vector<POINT> TravelMotif(Direction c, int flag, int d) {
    if (c == kNone) return {};
    if (c == kA || c == kB) return Scaled(kTravelA[flag], d, c == kB ? -1 : 1, 1);
    int sx = 1, sy = 1;
    DiagonalSigns(c, sx, sy);
    return Scaled(kTravelDiagonal, d, sx, sy);
}

std::vector<POINT> ReturnMotif(Direction c, int selector, int d) {
    if (c != kA && c != kB) return {};
    return Scaled(kReturnA[selector], d, c == kB ? -1 : 1, 1);
}

// One cell before q on p→q of n cells.
POINT CellBefore(const POINT& p, const POINT& q, int n) { return InterpolatePoint(p, q, 1.0 - 1.0 / n); }

// The longer axis distance counts, not the length, so a diagonal from (0, 0) to (300, 300) with d
// = 100 has 3 cells. d must not be 0.
int CellCount(const POINT& p, const POINT& q, int d) {
    return RoundToNearest(std::max(std::abs(double(q.x) - p.x), std::abs(double(q.y) - p.y)) / d);
}

bool AxisAligned(const POINT& p, const POINT& q) { return p.x == q.x || p.y == q.y; }

// The path up to the point at (a node inserted there), or false when the
// point does not lie on it.
bool CutAt(const std::vector<POINT>& path, const POINT& at, std::vector<POINT>& out) {
    // On false, out keeps its old content. For the path (0, 0), (200, 0), (200, 300) and the point
    // (200, 100) the result is (0, 0), (200, 0), (200, 100).
    if (path.empty()) return false;
    if (Same(path[0], at)) return out = {at}, true;
    for (size_t i = 0; i + 1 < path.size(); ++i) {
        double nearDist = 0, farDist = 0;
        POINT nearPt{}, farPt{};
        PointToSegmentDistance(at, path[i], path[i + 1], nearDist, farDist, nearPt, farPt);
        // The first segment close enough wins, which matters where an outline crosses or touches
        // itself.
        if (nearDist > kOnOutline) continue;
        out.assign(path.begin(), path.begin() + static_cast<long>(i) + 1);
        // A point that falls on the segment's first node is already in the list; adding it again
        // would leave a zero-length segment.
        if (!Same(out.back(), at)) out.push_back(at);
        return true;
    }
    return false;
}

std::vector<POINT> Reversed(std::vector<POINT> v) {
    std::reverse(v.begin(), v.end());
    return v;
}

// Collects the rows of one outline.
struct RowPlanner {
    // Cell size in design units; PlanRows guarantees at least kMinCell, so CellCount can divide by
    // it.
    int d;
    int type;
    std::vector<CrossRow>& rows;

    void Row(const POINT& p, const POINT& q, std::vector<POINT> motif) {
        // Segments without a direction class and segments without length end here, so callers need
        // not test for them.
        if (motif.empty() || Same(p, q)) return;
        rows.push_back({p, q, std::move(motif)});
    }
    void TravelSegment(const POINT& p, const POINT& q) {
        const Direction c = Classify(p, q);
        const int n = CellCount(p, q, d);
        // The two-cell motif needs an even count. Five cells become a row of four with the
        // two-cell motif and a row of one with the short motif. The axis test is exact, so a
        // segment a few degrees off takes the one-cell motif throughout.
        if (n > 1 && AxisAligned(p, q)) {
            if (n % 2 == 0) return Row(p, q, TravelMotif(c, 1, d));
            const POINT s = CellBefore(p, q, n);
            Row(p, s, TravelMotif(c, 1, d));
            return Row(s, q, TravelMotif(c, 0, d));
        }
        Row(p, q, TravelMotif(c, 0, d));
    }
    void Travel(const std::vector<POINT>& path) {
        if (path.empty()) return;
        POINT at = path[0];
        for (size_t i = 1; i < path.size(); ++i) {
            // Repeated nodes are skipped here, before a zero-length segment is asked for its
            // direction.
            if (Same(path[i], at)) continue;
            TravelSegment(at, path[i]);
            at = path[i];
        }
    }
    void Crosses(const std::vector<POINT>& path) {
        for (size_t i = 0; i + 1 < path.size(); ++i) Row(path[i], path[i + 1], CrossMotif(Classify(path[i], path[i + 1]), type, d));
    }
    void CrossesBetween(const std::vector<POINT>& path, const POINT* start, const POINT* end) {
        // Crosses always cover the outline from its first node. With a start point S inside, a
        // travel row first runs from S back to that node, so sewing begins at S.
        std::vector<POINT> part;
        if (start && !Same(*start, path.front()) && CutAt(path, *start, part)) Travel(Reversed(part));
        // With an end point E inside, the crosses run from the first node to E, travel rows go on
        // from E to the last node, and crosses come back from there to E. The outline is covered
        // and sewing stops at E. An end point off the outline fails both cuts, and the crosses
        // simply run through.
        const bool endInside = end && !Same(*end, path.back());
        Crosses(endInside && CutAt(path, *end, part) ? part : path);
        if (!endInside) return;
        if (CutAt(Reversed(path), *end, part)) {
            Travel(Reversed(part));
            Crosses(part);
        }
    }
    void Band(const std::vector<POINT>& path) {
        // Only the first segment counts, and it must be exactly horizontal or vertical. With d =
        // 100, (0, 0) to (400, 0) gives a row out to (400, 0), a step to (400, 100) and a row back
        // to (0, 100).
        if (path.size() < 2) return;
        const POINT p = path[0], q = path[1];
        if (!AxisAligned(p, q) || Same(p, q)) return;
        const int n = CellCount(p, q, d);
        if (n < 1) return;
        // The second lane lies towards larger y or x whichever way the segment runs; the end
        // points in kStep follow the same rule.
        const POINT side = p.y == q.y ? POINT{0, d} : POINT{d, 0};
        auto moved = [&side](const POINT& a) { return POINT{a.x + side.x, a.y + side.y}; };
        const int step = StepClass(p, q);
        if (n > 1) {
            const POINT s = n % 2 ? CellBefore(p, q, n) : q;
            Row(p, s, TravelMotif(Classify(p, s), 1, d));
        }
        // An odd run turns one cell early so that both long rows keep an even count. A run of one
        // cell turns at p: there is no outward row, and Row drops the return, which has no length.
        const POINT turn = n % 2 ? CellBefore(p, q, n) : q;
        // Selector 1 adds a full cross to the step, which fills the cell left over by an odd run.
        const int selector = n % 2 ? 1 : 0;
        if (step >= 0) Row(turn, moved(turn), Scaled(kStep[step][selector], d, 1, 1));
        Row(moved(turn), moved(p), ReturnMotif(Classify(moved(turn), moved(p)), 1, d));
    }
};

void TurnAll(std::vector<POINT>& pts, const AffineMatrix& m) {
    for (POINT& p : pts) TransformPoint(p, m);
}

// Null when the role has no guide or its guide is not a point; the type is tested before the cast.
const CPOINT* RolePoint(const CStitchRun& s, int role) {
    const CObject* g = s.GetGuideOfRole(role);
    return g && ObjectTypeOf(g) == ObjectType::Point ? static_cast<const CPOINT*>(g) : nullptr;
}

std::vector<POINT> NodesOf(const CPolyLine& line) {
    std::vector<POINT> pts;
    // Only coordinates are copied, so callers can turn the nodes without touching the guide.
    for (POSITION pos = line.m_nodes.GetHeadPosition(); pos;) {
        const CurveNode& n = line.m_nodes.GetNext(pos);
        pts.push_back({n.x, n.y});
    }
    return pts;
}

// A copy-pattern row repeating the motif along from→to; null when its
// generation gives nothing.
CDupFill* MakeRowObject(const CrossRow& row, const CCrossShape& cross) {
    auto* block = new CNeedleStitch(row.motif.data(), static_cast<int>(row.motif.size()),
                                    cross.m_stitch.GetLeadingAttr());
    auto* tape = new CTape(block, TRUE);
    auto* motif = new CMotif(tape, kMotifKind);
    // Using the motif's own repeat length as both step and spacing places one copy per motif
    // length along the line.
    const double measure = motif->GetRepeatLength();
    std::unique_ptr<CDupFill> fill(new CDupFill);
    const POINT line[] = {row.from, row.to};
    fill->AddGuide(new CPolyLine(line, 2), kRoleOutline);
    fill->AddPattern(motif, kMotifPatternKind);
    DupFillParams& p = fill->m_params;
    p.step = p.spacing = measure;
    p.baseDivision = 0;       // by arc length
    p.remainderDivision = 0;  // automatic
    p.keepCodes = 0;
    fill->m_link = cross.m_link;
    fill->m_stitch.SetLeadingAttr(cross.m_stitch.GetLeadingAttr());
    // The fill is still held by the unique_ptr here, so a row without stitches is deleted;
    // otherwise the caller becomes its owner.
    if (!fill->GenerateStitches()) return nullptr;
    return fill.release();
}

}  // namespace

int CCrossShape::CellSize() const {
    // The range is tested on the double, before conversion to int. A size of 2.5 gives 250, a size
    // of 0.004 gives 0, and so do infinite or NaN sizes.
    const double d = std::round(kUnitsPerMM * m_params.size);
    // A cell that rounds below one unit cannot divide the grid.
    return std::isfinite(d) && d >= 1 && d < 1e9 ? RoundToNearest(kUnitsPerMM * m_params.size) : 0;
}

POINT CCrossShape::GridOffset() const {
    const int d = CellSize();
    if (d < 1) return {0, 0};
    auto offset = [d](double mm) {
        const double v = kUnitsPerMM * mm;
        // Whole cells are removed, since they do not change the lattice: with d = 250, an offset
        // of 600 becomes 100 and one of -600 becomes -100.
        return std::isfinite(v) && std::fabs(v) < 1e9 ? RoundToNearest(v) % d : 0;
    };
    return {offset(m_params.refX), offset(m_params.refY)};
}

double CCrossShape::GridTurn() const {
    // The stored angle is negated, so planning turns the outline by minus this result and
    // BuildObjects turns the rows by plus it.
    double a = -m_params.angle;
    if (!std::isfinite(a)) return 0;
    NormalizeDegrees(a);
    return a;
}

const CPolyLine* CCrossShape::Outline() const {
    const CObject* g = GetGuideOfRole(kRoleOutline);
    return g && ObjectTypeOf(g) == ObjectType::PolyLine ? static_cast<const CPolyLine*>(g) : nullptr;
}

bool CCrossShape::PlanRows(std::vector<CrossRow>& rows) const {
    rows.clear();
    const int d = CellSize();
    const int type = m_params.type;
    const CPolyLine* outline = Outline();
    // The upper bound on type also protects the table lookups, which do not test it again.
    if (d < kMinCell || !outline || type < 0 || type > kZigzag) return false;
    std::vector<POINT> path = NodesOf(*outline);
    if (path.empty()) return false;
    const auto [minX, maxX] = std::minmax_element(path.begin(), path.end(), [](auto& a, auto& b) { return a.x < b.x; });
    const auto [minY, maxY] = std::minmax_element(path.begin(), path.end(), [](auto& a, auto& b) { return a.y < b.y; });
    if (maxX->x - minX->x < 1 && maxY->y - minY->y < 1) return false;
    // Taken before the path is turned. BuildObjects reads the same node again as its pivot, and
    // the two must agree or the rows would land beside the outline.
    const POINT pivot = path[0];
    const CPOINT* startGuide = RolePoint(*this, kRoleEntryPoint);
    const CPOINT* endGuide = RolePoint(*this, kRoleExitPoint);
    // A missing guide leaves a zero point that is turned along with the rest but never used,
    // because the planner then gets a null pointer.
    POINT start = startGuide ? POINT{startGuide->m_x, startGuide->m_y} : POINT{};
    POINT end = endGuide ? POINT{endGuide->m_x, endGuide->m_y} : POINT{};
    const double a = GridTurn();
    if (a != 0) {
        AffineMatrix m;
        MatrixRotateAbout(m, -a * M_PI / 180.0, pivot.x, pivot.y);
        TurnAll(path, m);
        TransformPoint(start, m);
        TransformPoint(end, m);
    }
    // A closed outline loses its closing node.
    path.erase(std::remove_if(path.begin() + 1, path.end(), [&](const POINT& p) { return Same(p, path[0]); }),
               path.end());
    // Capping keeps the index valid for band and zigzag too, although their branches do not read
    // it.
    RowPlanner planner{d, std::min(type, int(kCrossLast)), rows};
    if (type == kZigzag) planner.Travel(path);
    else if (type == kBand) planner.Band(path);
    else planner.CrossesBetween(path, startGuide ? &start : nullptr, endGuide ? &end : nullptr);
    return !rows.empty();
}

CGroup* CCrossShape::BuildObjects() const {
    // Rows that generate nothing are left out; the group is created only once at least one row
    // exists.
    std::vector<CrossRow> plan;
    if (!PlanRows(plan)) return nullptr;
    std::vector<CDupFill*> made;
    for (const CrossRow& row : plan)
        if (CDupFill* fill = MakeRowObject(row, *this)) made.push_back(fill);
    if (made.empty()) return nullptr;
    auto* group = new CGroup;
    for (size_t i = 0; i < made.size(); ++i) {
        // The rows sew as one piece: no tie-in after the first, no tie-off
        // or trim before the last.
        if (i > 0) made[i]->m_link.LockMode = 0;
        if (i + 1 < made.size()) made[i]->m_link.FixMode = made[i]->m_link.CutMode = 0;
        group->m_members.AddTail(made[i]);
    }
    if (const double a = GridTurn(); a != 0) {
        // Outline() cannot be null or empty here, because PlanRows succeeded with it.
        const POINT pivot = NodesOf(*Outline())[0];
        AffineMatrix m;
        MatrixRotateAbout(m, a * M_PI / 180.0, pivot.x, pivot.y);
        // The stitches turn with their lines instead of being laid again:
        // a copy row divides a slanted line by its stepped length, which
        // would pull the crosses off the grid they were laid on.
        for (CDupFill* row : made) {
            row->TransformGuides(&m);
            row->m_stitch.Transform(m);
            row->RecalcBounds(1);
        }
    }
    group->RecalcBounds();
    return group;
}

int CCrossShape::GenerateStitches() {
    // The copy must be taken before the blocks are collected into m_stitch; it is the source for
    // merging earlier edits back. The group is temporary and is deleted on return.
    CStitch previous(m_stitch, 1);
    std::unique_ptr<CGroup> group(BuildObjects());
    const bool stored = group && group->CollectStitchBlocks(m_stitch);
    if (stored) {
        m_stitch.KeepFraction(m_dStitchRange);
        if (g_embroiderySysParams.bKeepCodeWhenCreateStitch) m_stitch.MergeEditsFrom(previous, 1);
    }
    RecalcBounds(1);
    return stored ? 1 : 0;
}

POINT CCrossShape::SnapToGrid(POINT p) const {
    const int d = CellSize();
    // Also keeps the divisions below from dividing by zero.
    if (d < 1) return p;
    const double a = GridTurn();
    AffineMatrix m;
    // Unlike the planner, this turns about the design origin, so the result does not depend on an
    // outline and works before one exists.
    if (a != 0) TransformPoint(p, MatrixRotateAbout(m, -a * M_PI / 180.0, 0, 0));
    const POINT o = GridOffset();
    p = {o.x + d * RoundToNearest(double(p.x) / d), o.y + d * RoundToNearest(double(p.y) / d)};
    if (a != 0) TransformPoint(p, MatrixRotateAbout(m, a * M_PI / 180.0, 0, 0));
    return p;
}

POINT CCrossShape::SnapNextNode(POINT p, const CPolyLine* input, int useLast) const {
    const int d = CellSize();
    if (d < 1) return p;
    const CObject* guide = input ? input : GetGuideOfRole(kRoleOutline);
    // Without an input line the outline's last node is the reference; useLast applies only to a
    // line passed in.
    if (!input) useLast = 1;
    if (!guide) return SnapToGrid(p);
    if (ObjectTypeOf(guide) != ObjectType::PolyLine) return p;
    const std::vector<POINT> nodes = NodesOf(*static_cast<const CPolyLine*>(guide));
    if (nodes.empty() || (!useLast && nodes.size() < 2)) return SnapToGrid(p);
    // With useLast at 0 the node before the last one is the reference, which is why at least two
    // nodes are required above.
    POINT r = nodes[nodes.size() - (useLast ? 1 : 2)];
    const double a = GridTurn();
    AffineMatrix m;
    if (a != 0) {
        MatrixRotateAbout(m, -a * M_PI / 180.0, 0, 0);
        TransformPoint(p, m);
        TransformPoint(r, m);
    }
    POINT u{};
    // The cross types allow diagonal segments; band and zigzag get steps of 90°.
    if (m_params.type <= kCrossLast) SnapDirectionTo45Degrees(u, r, p);
    else SnapDirectionToStep(u, r, p, 90.0);
    // Counts whole cells from the reference node, not from the lattice: with r.x = 130, d = 100
    // and u.x = 390, 2.6 rounds to 3 and x becomes 430.
    p = {r.x + d * RoundToNearest(double(u.x - r.x) / d), r.y + d * RoundToNearest(double(u.y - r.y) / d)};
    if (a != 0) TransformPoint(p, MatrixRotateAbout(m, a * M_PI / 180.0, 0, 0));
    return p;
}

POINT CCrossShape::SnapRolePoint(POINT p, int role) const {
    if (CellSize() < 1) return p;
    const CObject* guide = GetGuideOfRole(kRoleOutline);
    if (!guide) return SnapToGrid(p);
    if (ObjectTypeOf(guide) != ObjectType::PolyLine) return p;
    const std::vector<POINT> nodes = NodesOf(*static_cast<const CPolyLine*>(guide));
    if (nodes.empty()) return SnapToGrid(p);
    // A zigzag runs from its first node to its last, so its entry and exit points are fixed there;
    // the band uses the first node for both.
    if (m_params.type == kZigzag) return role == kRoleEntryPoint ? nodes.front() : nodes.back();
    if (m_params.type == kBand) return nodes.front();
    // -1 marks that no segment was measured yet. An outline of one node skips the loop and keeps
    // that node.
    double best = -1;
    POINT nearest = nodes[0];
    for (size_t i = 0; i + 1 < nodes.size(); ++i) {
        double nearDist = 0, farDist = 0;
        POINT nearPt{}, farPt{};
        PointToSegmentDistance(p, nodes[i], nodes[i + 1], nearDist, farDist, nearPt, farPt);
        if (best < 0 || nearDist < best) best = nearDist, nearest = nearPt;
    }
    return SnapToGrid(nearest);
}
