// Density profiles of a satin column: one overall density, a table by rung
// width, or a gradient along the column; and the division of the rails into
// rungs whose spacing follows the profile from rung to rung.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

#include "engines/enginegeom.h"
#include "engines/satinengine.h"
#include "geometry/angles.h"
#include "geometry/numeric.h"

namespace {
constexpr std::uint32_t kPointBytes = sizeof(POINT);
constexpr double kSmallestDensity = 0.01;
constexpr double kFlatWidthRange = 0.001;  // width ranges and table steps below this are one width
constexpr double kPointRail = 1.0;         // a rail shorter than this is a point
constexpr double kResetEndDensity = 0.3;
// Start value for the search of the smallest width and, negated, of the largest.
constexpr double kNoWidth = 1e10;
constexpr int kBuiltinPairs = 10;
// The table is stored in millimetres and scaled on use: the first pair (0.5, 3.1) becomes a width
// of 5 and a density of about 5.17.
constexpr double kBuiltinWidthScale = 10.0;
constexpr double kBuiltinDensityScale = 1.6666666666666667;
// (width, density) of the built-in density table, in millimetres.
constexpr double kBuiltinTable[kBuiltinPairs][2] = {{0.5, 3.1}, {1.0, 2.95}, {1.5, 2.85}, {2.0, 2.75}, {3.0, 2.55},
                                                   {4.0, 2.4}, {5.0, 2.25}, {6.0, 2.15}, {7.0, 2.1},  {8.0, 2.05}};

double Distance(const POINT& a, const POINT& b) {
    const double dx = double(b.x) - a.x, dy = double(b.y) - a.y;
    return std::sqrt(dx * dx + dy * dy);
}

// Needs at least one pair, with widths ascending. Widths outside the table take the density of the
// nearer end. In the scaled built-in table, width 25 lies half way between 20 and 30, so the
// densities 4.583 and 4.25 give about 4.417.
double TableDensity(const double* table, int count, double width) {
    if (width <= table[0]) return table[1];
    if (width >= table[2 * (count - 1)]) return table[2 * (count - 1) + 1];
    int i = 1;
    while (i < count && table[2 * i] < width) ++i;
    const double w0 = table[2 * (i - 1)], d0 = table[2 * (i - 1) + 1];
    const double w1 = table[2 * i], d1 = table[2 * i + 1];
    // Two entries of nearly the same width would make the division below blow up, so their
    // densities are averaged.
    if (w1 - w0 < kFlatWidthRange) return (d0 + d1) / 2.0;
    return d0 + (d1 - d0) * (width - w0) / (w1 - w0);
}
}  // namespace

// The type and the reset end density are stored before the arguments are checked. A branch that
// returns early leaves the stored table, its pointer and the m_bDensityProfile flag as they were.
void CSatinEngine::SetDensityProfile(int type, double a, double b, double* table, int count) {
    // Remembered because the gradient table can be derived only from a profile that was of type 0
    // until this call.
    const int before = m_nProfileType;
    m_dProfileEndDensity = kResetEndDensity;
    m_nProfileType = type;
    if (type == 0 || (type >= kProfileLinearUp && type <= kProfileCosine)) {
        // The two densities may come in either order.
        m_dProfileMin = std::min(a, b);
        m_dProfileMax = std::max(a, b);
        m_dProfileEndDensity = m_dProfileMin;
        m_bDensityProfile = 1;
        return;
    }
    if (type == kProfileBuiltinTable) {
        // count is in pairs, so the caller's array needs room for 20 doubles. It is filled here as
        // well as copied into the context.
        if (!table || count < kBuiltinPairs) return;
        for (int i = 0; i < kBuiltinPairs; ++i) {
            table[2 * i] = kBuiltinTable[i][0] * kBuiltinWidthScale;
            table[2 * i + 1] = kBuiltinTable[i][1] * kBuiltinDensityScale;
        }
        m_profileTable.assign(table, table + 2 * kBuiltinPairs);
    } else if (type == kProfileGradientTable) {
        if (before != 0) return;
        // Turns the type 0 range into a two-entry table: the narrowest width gets the highest
        // density, the widest the lowest. MeasureRungWidths must have run first, since it supplies
        // both widths.
        m_profileTable = {m_dProfileWidthAtMax, m_dProfileMax, m_dProfileWidthAtMin, m_dProfileMin};
        m_pProfileTable = m_profileTable.data();
        m_nProfileCount = 2;
        m_dProfileEndDensity = m_dProfileMin;
        m_bDensityProfile = 1;
        return;
    } else if (type == kProfileUserTable) {
        if (!table || count < 2) return;
        // The context sorts and scales its own copy: the caller's table is
        // the object's stored setting.
        m_profileTable.assign(table, table + 2 * static_cast<std::size_t>(count));
        double* t = m_profileTable.data();
        // Selection sort by width, each pair moving as one.
        for (int i = 0; i + 1 < count; ++i) {
            int least = i;
            for (int j = i + 1; j < count; ++j)
                if (t[2 * j] < t[2 * least]) least = j;
            if (least != i) {
                std::swap(t[2 * i], t[2 * least]);
                std::swap(t[2 * i + 1], t[2 * least + 1]);
            }
        }
    } else {
        return;
    }
    // Taken afresh after the assignment, because assigning to a vector can move its storage and
    // leave the former pointer dangling.
    m_pProfileTable = m_profileTable.data();
    m_nProfileCount = static_cast<int>(m_profileTable.size() / 2);
    // After sorting, the last pair belongs to the widest rung.
    m_dProfileEndDensity = m_pProfileTable[2 * (m_nProfileCount - 1) + 1];
    m_bDensityProfile = 1;
}

// Type 0 and the tables look at the rung's width, the other profiles at the position along the
// column. pos is relative to m_dProfilePos, so a caller working on a part of the column can shift
// it within the whole length.
double CSatinEngine::DensityAt(double width, double pos) {
    const double s = pos + m_dProfilePos, L = m_dProfileLen;
    const double lo = m_dProfileMin, hi = m_dProfileMax;
    const bool within = s >= 0.0 && s <= L && L > 0.0;
    // Maps the position to -1 at the start, 0 in the middle and 1 at the end, so that its square
    // is symmetric about the middle.
    const double c = within ? 2.0 * s / L - 1.0 : 0.0;
    const double mean = (lo + hi) / 2.0;
    double d = mean;
    switch (m_nProfileType) {
    case 0: {
        // m_dProfileWidthAtMin is the widest rung, the one that gets the lowest density, so the
        // range is positive for unequal widths. With densities 2 to 4 and widths 10 to 30, width
        // 20 gives 3, and width 40 would give 1 but is held at 2. Nearly equal widths take the
        // mean instead of dividing by almost zero.
        const double range = m_dProfileWidthAtMin - m_dProfileWidthAtMax;
        d = range >= kFlatWidthRange ? std::max(hi + (lo - hi) / range * (width - m_dProfileWidthAtMax), lo) : mean;
        break;
    }
    case kProfileLinearUp: d = s < 0.0 ? lo : (s > L ? hi : lo + s * (hi - lo) / L); break;
    case kProfileLinearDown: d = s < 0.0 ? hi : (s > L ? lo : hi + s * (lo - hi) / L); break;
    // The highest density lies in the middle. For 2 to 6 over a length of 100, position 25 has c =
    // -0.5 and gives 6 - 0.25 * 4 = 5. The dip is the same curve upside down.
    case kProfileHump: d = within ? hi - c * c * (hi - lo) : lo; break;
    case kProfileDip: d = within ? lo + c * c * (hi - lo) : hi; break;
    // Adding 1 to the base and taking it off again makes the curve start exactly at lo and end
    // exactly at hi. For 2 to 5 the halfway value is 4^0.5 + 1 = 3, below the 3.5 of the linear
    // profile.
    case kProfileGrowth: d = s < 0.0 ? lo : (s > L ? hi : std::pow(hi - lo + 1.0, s / L) + lo - 1.0); break;
    case kProfileDecay: d = s < 0.0 ? hi : (s > L ? lo : std::pow(hi - lo + 1.0, 1.0 - s / L) + lo - 1.0); break;
    // One full wave: the mean at both ends and in the middle, hi at one quarter and lo at three
    // quarters of the length.
    case kProfileSineUp: d = within ? (lo + hi + std::sin(g_twoPi * s / L) * (hi - lo)) / 2.0 : mean; break;
    case kProfileSineDown: d = within ? mean - std::sin(g_twoPi * s / L) * (hi - lo) / 2.0 : mean; break;
    // Here hi lies at both ends and lo in the middle.
    case kProfileCosine: d = within ? (std::cos(g_twoPi * s / L) * (hi - lo) + lo + hi) / 2.0 : hi; break;
    case kProfileBuiltinTable:
    case kProfileGradientTable:
    case kProfileUserTable:
        d = m_pProfileTable && m_nProfileCount > 0 ? TableDensity(m_pProfileTable, m_nProfileCount, width) : 0.0;
        break;
    default: break;
    }
    // A density this small would put the rungs on top of each other.
    if (!(d >= kSmallestDensity)) Fail(kDensityExitCode);
    return d;
}

// The names go by density: the narrowest rung is stored as the width at the maximum density, the
// widest as the width at the minimum. With no rungs the start values stay, the range turns
// negative and type 0 falls back to the mean density.
void CSatinEngine::MeasureRungWidths(const POINT* pairs1, const POINT* pairs2, int n) {
    m_dProfileWidthAtMax = kNoWidth;
    m_dProfileWidthAtMin = -kNoWidth;
    for (int i = 0; i < n; ++i) {
        const double w = Distance(pairs1[i], pairs2[i]);
        m_dProfileWidthAtMax = std::min(m_dProfileWidthAtMax, w);
        m_dProfileWidthAtMin = std::max(m_dProfileWidthAtMin, w);
    }
}

// ---- division with the profile ----

namespace {
// The chain index and distance walked on one rail of the profile walk.
struct ProfileCursor {
    const POINT* chain;
    int n;
    // Decides the unit of walked, which can be a length or an angle about a pivot.
    RailMeasure measure;
    int index = 0;
    double walked = 0.0;  // measured from the chain start up to index
};

// Walks from the cursor until target is passed and returns the nearer of
// the chain points around the crossing (the chain end when it ends first).
int NearestPickAt(const ProfileCursor& c, double target, double& reached) {
    // The walk resumes at the cursor and never goes back, so the indices picked on the slave rail
    // cannot decrease. With gaps of 4 and a target of 9 the sums are 4, 8 and 12; 8 is nearer, so
    // index 2 is returned with 8 reached.
    double sum = c.walked;
    int j = c.index;
    double g = 0.0;
    while (j + 1 < c.n && !(sum > target)) {
        g = c.measure.Of(c.chain[j], c.chain[j + 1]);
        sum += g;
        ++j;
    }
    // The index test makes sure that g is a gap walked in this call, so stepping back by one
    // cannot pass the cursor. On a tie the farther point wins.
    if (sum > target && j > c.index && std::fabs(sum - g - target) < std::fabs(sum - target)) {
        reached = sum - g;
        return j - 1;
    }
    reached = sum;
    return j;
}
}  // namespace

double CSatinEngine::ProfileStep(const RailMeasure& measure, const POINT& a, const POINT& b, double density) const {
    if (measure.kind != RailMeasure::kPivot) return density;
    // Around a pivot the step is an angle: one density at the rung's middle.
    const double mx = (double(a.x) + b.x) / 2.0 - measure.u, my = (double(a.y) + b.y) / 2.0 - measure.v;
    const double r = std::hypot(mx, my);
    // Arc length over radius: a density of 4 at a distance of 200 from the pivot is a step of
    // 0.02. A rung whose middle lies on the pivot has no radius, and the density is returned
    // undivided.
    return r > 0.0 ? density / r : density;
}

// Walks the master rail rung by rung, taking the chain point nearest to each step, and finds the
// matching slave point from the distance walked so far. The rungs are collected as index pairs and
// turned into points once the end of the column is settled.
POINT* CSatinEngine::DivideRailsByProfile(const POINT* master, int nMaster, double masterLen, const POINT* slave,
                                          int nSlave, double slaveLen, const RailMeasure& masterMeasure,
                                          const RailMeasure& slaveMeasure, int& count, int& lastMaster,
                                          int& lastSlave) {
    count = 0;
    ProfileCursor m{master, nMaster, masterMeasure};
    ProfileCursor s{slave, nSlave, slaveMeasure};
    const bool along = masterMeasure.kind == RailMeasure::kAlong;
    // Scales the length walked on the master to the slave, so that both rails run out together.
    // Angles and directions are shared by both rails and need no scaling.
    const double ratio = along && masterLen > 0.0 ? slaveLen / masterLen : 1.0;
    // Rungs grow at the low top as (master index, slave index) pairs.
    int* picks = static_cast<int*>(Alloc(0, 2 * sizeof(int)));
    auto pick = [&](int im, int is) {
        int* p = static_cast<int*>(Alloc(1, 2 * sizeof(int)));
        p[0] = im;
        p[1] = is;
        ++count;
    };
    pick(0, 0);
    double density = DensityAt(Distance(master[0], slave[0]), 0.0);
    // Fixed from the density of the first rung and not adapted along the column.
    const double tolerance = m_bSpacingTolerance ? density * m_dSpacingTolerance : 0.0;
    // carry is how far the last pick lay past its step, negative if short of it; it counts towards
    // the next step so that rounding to chain points does not add up.
    double carry = 0.0, rest = 0.0, step = density;
    double walkedAlong = 0.0;  // the master's length walked: the profile's position
    while (true) {
        step = ProfileStep(masterMeasure, master[m.index], slave[s.index], density);
        double a = carry, walked = 0.0, g = 0.0, length = 0.0, lastLength = 0.0;
        int i = m.index;
        // The first test forces at least one gap per rung even if carry already exceeds the step;
        // without it the walk could stay on one point for ever.
        while (i + 1 < nMaster && (i == m.index || !(a > step))) {
            g = masterMeasure.Of(master[i], master[i + 1]);
            lastLength = along ? g : Distance(master[i], master[i + 1]);
            a += g;
            walked += g;
            length += lastLength;
            ++i;
        }
        // The rail ended before a full step was covered; rest is what remains behind the last
        // rung.
        if (i == m.index || !(a > step)) {
            rest = a;
            break;
        }
        const double o = a - step;
        // o is the overshoot and o - g the shortfall one point earlier. With step 10 and gaps of 3
        // the sum reaches 12: 2 too far against 1 too short, so the earlier point is taken at 9
        // and carry becomes -1. The index test keeps the pick ahead of the last rung.
        const bool previous = std::fabs(o) > std::fabs(o - g) && i - 1 > m.index;
        const double toPick = previous ? walked - g : walked;
        // A pick within the tolerance leaves carry at its former value.
        if (!(tolerance > 0.0) || std::fabs(toPick - step) > tolerance) carry = previous ? o - g : o;
        m.index = previous ? i - 1 : i;
        m.walked += toPick;
        // Kept as a length even where the walk is measured in angles, because DensityAt takes its
        // position as a length.
        walkedAlong += previous ? length - lastLength : length;
        double target = ratio * m.walked;
        // Staggering puts the slave point half a step behind the master's.
        if (m_bStaggered) target -= along ? density * ratio / 2.0 : step / 2.0;
        double reached = 0.0;
        s.index = NearestPickAt(s, target, reached);
        s.walked = reached;
        pick(m.index, s.index);
        if (m.index >= nMaster - 1) {
            rest = 0.0;
            break;
        }
        // The next step follows from the width of the rung just placed.
        density = DensityAt(Distance(master[m.index], slave[s.index]), walkedAlong);
    }
    int* last = picks + 2 * (count - 1);
    // The column ends at both rails' ends.
    if (last[0] != nMaster - 1) {
        // A short remainder is absorbed by moving the last rung to the rail ends rather than
        // adding one close behind it. With step 10 and a ratio of 0.4, a rest of 3 moves the rung
        // and a rest of 6 adds one. The first rung is not moved.
        if (count >= 2 && rest <= m_dEndMergeRatio * step) {
            last[0] = nMaster - 1;
            last[1] = nSlave - 1;
        } else {
            pick(nMaster - 1, nSlave - 1);
        }
    } else {
        last[1] = nSlave - 1;
    }
    if (count < 2) {
        SetTop(picks);
        count = 0;
        return nullptr;
    }
    // These are the indices of the last rung but one, in terms of the input chains.
    lastMaster = picks[2 * (count - 2)];
    lastSlave = picks[2 * (count - 2) + 1];
    // Built in temporary space because the result belongs where the pairs still lie. The block
    // holds count master points followed by count slave points.
    auto* points = static_cast<POINT*>(AllocTemp(static_cast<std::uint32_t>(count) * 2u, kPointBytes));
    for (int k = 0; k < count; ++k) {
        points[k] = master[picks[2 * k]];
        points[count + k] = slave[picks[2 * k + 1]];
    }
    SetTop(picks);
    return static_cast<POINT*>(MoveToLow(points, static_cast<std::size_t>(count) * 2 * kPointBytes));
}

POINT* CSatinEngine::PairRailsByProfile(const POINT* master, int nMaster, double masterLen, const POINT* slave,
                                        int nSlave, double slaveLen, int& count, int& lastMaster, int& lastSlave,
                                        int& status) {
    status = -1;
    count = 0;
    if (!master || !slave || nMaster <= 0 || nSlave <= 0) return nullptr;
    // A negative length asks for the rail to be measured here.
    if (masterLen < 0.0) masterLen = PolylineLength(master, nMaster);
    if (slaveLen < 0.0) slaveLen = PolylineLength(slave, nSlave);
    int mode = m_nRungMode;
    if (mode != 1 && mode != 2) return nullptr;
    RailMeasure mm{}, sm{};
    if (mode == 2) {
        double u = 0.0, v = 0.0;
        int usable = 1;
        const int code =
            engine::RungGeometry(master[0], slave[0], master[nMaster - 1], slave[nSlave - 1], u, v, usable);
        // If both rails end where they began, the first and last rungs coincide and give no
        // direction to measure along; such a column keeps the initial measure unless a pivot was
        // found.
        const bool closed = nMaster > 1 && nSlave > 1 && master[0].x == master[nMaster - 1].x &&
                            master[0].y == master[nMaster - 1].y && slave[0].x == slave[nSlave - 1].x &&
                            slave[0].y == slave[nSlave - 1].y;
        if (code == 1) {
            mm = RailMeasure{RailMeasure::kPivot, double(RoundToInt(u)), double(RoundToInt(v)), 1};
            auto sense = [&](const POINT* c, int n) {
                // The y difference is reversed because y grows downwards.
                auto angle = [&](const POINT& p) { return AngleOfVectorD(p.x - mm.u, mm.v - p.y, 3); };
                // Tells which way round the pivot a rail runs, by asking whether its middle point
                // lies on the arc from its first to its last point.
                return CompareAngleToArc(angle(c[0]), angle(c[n / 2]), angle(c[n - 1])) == 1 ? 1 : 0;
            };
            // Copied before the senses are set, since each rail gets its own.
            sm = mm;
            mm.sense = sense(master, nMaster);
            sm.sense = sense(slave, nSlave);
        } else if (!closed) {
            mm = RailMeasure{RailMeasure::kDirection, u, v, 1};
            sm = mm;
        }
    }
    POINT* block =
        DivideRailsByProfile(master, nMaster, masterLen, slave, nSlave, slaveLen, mm, sm, count, lastMaster, lastSlave);
    if (block) status = 1;
    return block;
}

int CSatinEngine::ResampleRailsByProfile(int& count) {
    if (m_nSections > 2) return ResampleSections(count, 0.0, true);
    const double l1 = PolylineLength(m_pRail1, m_nRail1), l2 = PolylineLength(m_pRail2, m_nRail2);
    m_dRail1Len = l1;
    m_dRail2Len = l2;
    // Both rails are as good as points, so there is nothing to divide and a single rung is
    // returned.
    if (l1 < kPointRail && l2 < kPointRail) {
        auto* block = static_cast<POINT*>(Alloc(2, kPointBytes));
        block[0] = m_pRail1[0];
        block[1] = m_pRail2[0];
        m_pPairs1 = block;
        m_pPairs2 = block + 1;
        count = 1;
        return 1;
    }
    // The longer rail leads, rail 1 when they are equal, so the spacing holds on the longer side
    // and is tighter on the other.
    bool master1 = !(l2 > l1);
    if (m_bStaggered || m_bFixedCount) {
        master1 = true;
        // A rail that is a point cannot lead; rail 2 takes over and staggering is given up.
        if (l1 < kPointRail) {
            m_bStaggered = 0;
            master1 = false;
        }
    }
    // DensityAt reads these two, so they must be set for the leading rail before the pairing
    // starts.
    m_dProfilePos = 0.0;
    m_dProfileLen = master1 ? l1 : l2;
    int n = 0, last1 = 0, last2 = 0, status = -1;
    // The second call exchanges the two index results along with the rails, so last1 belongs to
    // rail 1 either way.
    POINT* block = master1 ? PairRailsByProfile(m_pRail1, m_nRail1, l1, m_pRail2, m_nRail2, l2, n, last1, last2, status)
                           : PairRailsByProfile(m_pRail2, m_nRail2, l2, m_pRail1, m_nRail1, l1, n, last2, last1, status);
    if (status < 0 || !block) return -1;
    AdoptRungs(block, n, master1, last1, last2, count);
    return status;
}
