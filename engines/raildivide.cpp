// Division of a satin rail's flattened chain into picks one step apart,
// measured along the rail, as the angle swept around a pivot, or projected
// on a direction; the picks are chain points, never interpolated.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <type_traits>

#include "engines/enginegeom.h"
#include "engines/satinengine.h"
#include "geometry/angles.h"

using namespace engine;

namespace {
constexpr std::uint32_t kIntBytes = sizeof(int);
constexpr std::uint32_t kPointBytes = sizeof(POINT);
constexpr double kPointRail = 1.0;      // a rail shorter than this is a point
constexpr double kHalfStartEnd = 0.4;   // of a step: a staggered rail's last piece kept
constexpr double kMergeEnd = 0.05;      // of a step: the last pick moves to the end
constexpr double kAppendEnd = 0.95;     // of a step: the end becomes a pick of its own
constexpr int kRelaxRounds = 20;
constexpr double kRelaxTolerance = 1.0;
constexpr double kPivotRelaxTolerance = 1e-10;
constexpr double kEvenSearchStart = 1000.0;
constexpr double kPivotSearchStart = 7.0;

// Chains are grid points: a square root (exact for these sums) is much
// cheaper than hypot.
double Length(const POINT& a, const POINT& b) {
    const double dx = double(b.x) - a.x, dy = double(b.y) - a.y;
    return std::sqrt(dx * dx + dy * dy);
}

double ChainLength(const POINT* chain, int n) {
    double length = 0.0;
    for (int i = 0; i + 1 < n; ++i) length += Length(chain[i], chain[i + 1]);
    return length;
}

double EndError(double rest, double step) { return std::min(std::fabs(rest), std::fabs(step - rest)); }
}  // namespace

namespace {
// The measure of one kind, inlined into the walks below: they ask it once
// for every chain point.
template <RailMeasure::Kind K>
inline double MeasureOf(const RailMeasure& m, const POINT& a, const POINT& b) {
    if constexpr (K == RailMeasure::kPivot) {
        const double aa = AngleOfVectorD(a.x - m.u, m.v - a.y, 3), ab = AngleOfVectorD(b.x - m.u, m.v - b.y, 3);
        return FoldSweep(m.sense ? ab - aa : aa - ab);
    } else if constexpr (K == RailMeasure::kDirection) {
        return std::fabs((double(b.x) - a.x) * m.u + (double(b.y) - a.y) * m.v);
    } else {
        // Neighbouring grid points, the usual step of a flattened rail.
        double length;
        return NeighbourStepLength(a, b, length) ? length : Length(a, b);
    }
}

// Runs f with the measure's kind as a compile-time constant.
template <class F>
decltype(auto) WithKind(RailMeasure::Kind kind, F&& f) {
    switch (kind) {
    case RailMeasure::kPivot: return f(std::integral_constant<RailMeasure::Kind, RailMeasure::kPivot>{});
    case RailMeasure::kDirection: return f(std::integral_constant<RailMeasure::Kind, RailMeasure::kDirection>{});
    default: return f(std::integral_constant<RailMeasure::Kind, RailMeasure::kAlong>{});
    }
}
}  // namespace

double RailMeasure::Of(const POINT& a, const POINT& b) const {
    return WithKind(kind, [&](auto k) { return MeasureOf<decltype(k)::value>(*this, a, b); });
}

// The walk: picks at the low top (index 0 unless halfStart), each about one
// step after the one before; returns their count, rest through rest.
int CSatinEngine::WalkRail(const POINT* chain, int n, int halfStart, double step, double tolerance,
                           const RailMeasure& measure, int* picks, double& rest) {
    return WithKind(measure.kind, [&](auto k) {
        return WalkRailBy<decltype(k)::value>(chain, n, halfStart, step, tolerance, measure, picks, rest);
    });
}

template <RailMeasure::Kind K>
int CSatinEngine::WalkRailBy(const POINT* chain, int n, int halfStart, double step, double tolerance,
                             const RailMeasure& measure, int* picks, double& rest) {
    int count = 0;
    auto pick = [&](int index) {
        *static_cast<int*>(Alloc(1, kIntBytes)) = index;
        ++count;
    };
    double a = 0.0;
    if (halfStart)
        a = step / 2.0;
    else
        pick(0);
    double carry = 0.0;
    int from = 0;
    while (from + 1 < n) {
        double walked = 0.0, g = 0.0;
        int i = from;
        // At least one segment each time: a carry beyond the step (segments
        // longer than two steps) must not pick the same point again.
        do {
            g = MeasureOf<K>(measure, chain[i], chain[i + 1]);
            a += g;
            walked += g;
            ++i;
        } while (i + 1 < n && !(a > step));
        if (!(a > step)) break;
        const double o = a - step;
        // The point before is nearer, unless it is the last pick itself.
        const bool previous = std::fabs(o) > std::fabs(o - g) && !(count > 0 && picks[count - 1] == i - 1);
        const int index = previous ? i - 1 : i;
        const double newCarry = previous ? o - g : o;
        const double toPick = previous ? walked - g : walked;
        if (!(tolerance > 0.0) || std::fabs(toPick - step) > tolerance) carry = newCarry;
        pick(index);
        a = carry;
        from = index;
        if (index >= n - 1) {
            a = 0.0;
            break;
        }
    }
    rest = a;
    return count;
}

int* CSatinEngine::RedivideRail(const POINT* chain, int n, const RailDivision& division, double step, int& picks,
                                double& rest, const RailMeasure& measure) {
    int* list = static_cast<int*>(Alloc(0, kIntBytes));
    const double tolerance = division.tolerance ? step * division.toleranceRatio : 0.0;
    picks = WalkRail(chain, n, division.halfStart, step, tolerance, measure, list, rest);
    if (picks > 0 && list[picks - 1] == n - 1) {
        rest = 0.0;
    } else if (picks >= 2 && rest <= step * m_dEndMergeRatio) {
        list[picks - 1] = n - 1;
    } else {
        *static_cast<int*>(Alloc(1, kIntBytes)) = n - 1;
        ++picks;
    }
    return list;
}

int CSatinEngine::RelaxPicks(const POINT* chain, int* picks, int first, int end, double tolerance,
                             const RailMeasure& measure, double searchStart) {
    return WithKind(measure.kind, [&](auto k) {
        return RelaxPicksBy<decltype(k)::value>(chain, picks, first, end, tolerance, measure, searchStart);
    });
}

template <RailMeasure::Kind K>
int CSatinEngine::RelaxPicksBy(const POINT* chain, int* picks, int first, int end, double tolerance,
                               const RailMeasure& measure, double searchStart) {
    if (first < 1 || first >= end - 1) return 0;
    int moved = 0;
    const int positions = (end - first) / 2;
    for (int j = 0, k = first; j < positions && k + 1 < end; ++j, k += 2) {
        const int p = picks[k - 1], c = picks[k], q = picks[k + 1];
        auto imbalance = [&](int x) {
            return std::fabs(std::fabs(MeasureOf<K>(measure, chain[p], chain[x])) -
                             std::fabs(MeasureOf<K>(measure, chain[x], chain[q])));
        };
        const double e = imbalance(c);
        if (!(e > tolerance)) continue;
        double best = searchStart;
        int bestIndex = -1;
        for (int x : {c - 1, c + 1}) {
            if (x <= p || x >= q) continue;  // a pick never lands on its neighbour
            const double m = imbalance(x);
            if (m < best) {
                best = m;
                bestIndex = x;
            }
        }
        if (bestIndex >= 0 && best < e) {
            picks[k] = bestIndex;
            ++moved;
        }
    }
    return moved;
}

POINT* CSatinEngine::DivideRailEven(const POINT* chain, int n, RailDivision& division) {
    return DivideRail(chain, n, division, RailMeasure{});
}

POINT* CSatinEngine::DivideRailByPivot(const POINT* chain, int n, double px, double py, RailDivision& division) {
    RailMeasure measure{RailMeasure::kPivot, px, py, 1};
    return DivideRail(chain, n, division, measure);
}

POINT* CSatinEngine::DivideRailByDirection(const POINT* chain, int n, double cx, double cy, RailDivision& division) {
    RailMeasure measure{RailMeasure::kDirection, cx, cy, 1};
    return DivideRail(chain, n, division, measure);
}

// The step of the division (0 when the rail cannot be divided), the
// tolerance in force and the number of picks the end rules aim at.
double CSatinEngine::RailStep(const POINT* chain, int n, double length, const RailDivision& division,
                              RailMeasure& measure, bool& tolerance, int& target) {
    const int requested = division.count;
    tolerance = division.tolerance != 0;
    target = requested;
    double s = division.step;
    if (measure.kind == RailMeasure::kAlong) {
        if (requested > 1) {
            tolerance = false;
            return length / (requested - 1);
        }
        if (m_bStaggered && s > 0.0) {
            const double k = std::trunc(length / s);
            if (k > 0.0 && length - s * k > 0.0) s += (length - s * k) / k;
        }
        return s;
    }
    int count = requested;
    if (count <= 0) {
        if (!(s > 0.0)) return 0.0;
        const int k = static_cast<int>(length / s);
        count = k > 0 ? k + 1 : (n > 1 ? 2 : 1);
    }
    if (count == 1) return 0.0;
    if (requested > 1) tolerance = false;
    // With the tolerance on and no count asked for, the walk decides it.
    target = tolerance && requested <= 0 ? 0 : count;
    if (measure.kind == RailMeasure::kDirection)
        return std::fabs((double(chain[n - 1].x) - chain[0].x) * measure.u +
                         (double(chain[n - 1].y) - chain[0].y) * measure.v) /
               (count - 1);
    auto angle = [&](const POINT& p) { return AngleOfVectorD(p.x - measure.u, measure.v - p.y, 3); };
    const double a0 = angle(chain[0]), am = angle(chain[n / 2]), a1 = angle(chain[n - 1]);
    measure.sense = CompareAngleToArc(a0, am, a1) == 1 ? 1 : 0;
    double sweep = measure.sense ? a1 - a0 : a0 - a1;
    if (sweep < 0.0) sweep += g_twoPi;
    return sweep / (count - 1);
}

void CSatinEngine::AppendPick(RailPicks& list, int index) {
    *static_cast<int*>(Alloc(1, kIntBytes)) = index;
    ++list.count;
}

// Takes a re-division's picks, built after the list, in place of the list's.
void CSatinEngine::AdoptPicks(RailPicks& list, const int* other, int otherCount, double otherRest) {
    std::memmove(list.picks, other, static_cast<std::size_t>(otherCount) * kIntBytes);
    SetTop(list.picks + otherCount);
    list.count = otherCount;
    list.rest = otherRest;
}

// What happens to the rest of the rail after the last pick.
void CSatinEngine::SettleRailEnd(const POINT* chain, int n, const RailDivision& division, const RailMeasure& measure,
                                 double s, bool tolerance, int target, RailPicks& list) {
    const bool pivot = measure.kind == RailMeasure::kPivot;
    const double rest = list.rest;
    if (list.count == 0 || list.picks[list.count - 1] == n - 1) return;
    if (list.count == 1) return AppendPick(list, n - 1);
    if (pivot && division.halfStart && rest > kHalfStartEnd * s) return;
    if (division.halfStart && rest > kHalfStartEnd * s) return AppendPick(list, n - 1);
    if (rest <= kMergeEnd * s) {
        list.picks[list.count - 1] = n - 1;
        return;
    }
    if (rest >= kAppendEnd * s) return AppendPick(list, n - 1);
    RailDivision again = division;
    double s2 = s + rest / list.count;
    if (target > 0 && list.count < target) {
        s2 = s - (s - rest) / list.count;
    } else if (tolerance) {
        s2 = s;
        again.tolerance = 0;
    }
    int count2 = 0;
    double rest2 = 0.0;
    const int* picks2 = RedivideRail(chain, n, again, s2, count2, rest2, measure);
    const double err1 = EndError(rest, s), err2 = EndError(rest2, s2);
    bool take = err2 < err1;
    if (target > 0) {
        const int d1 = std::abs(list.count - target), d2 = std::abs(count2 - target);
        take = d2 < d1 || (d2 == d1 && err2 < err1);
    }
    if (take) return AdoptPicks(list, picks2, count2, rest2);
    SetTop(list.picks + list.count);
    AppendPick(list, n - 1);
}

// A count asked for and not met: one more division with a step scaled to
// it, then the list padded with the rail's end or cut to the count.
void CSatinEngine::MeetRailCount(const POINT* chain, int n, const RailDivision& division, const RailMeasure& measure,
                                 double s, int target, int requested, RailPicks& list) {
    if (target > 2 && list.count > 2 && list.count != target) {
        int count2 = 0;
        double rest2 = 0.0;
        const int* picks2 =
            RedivideRail(chain, n, division, s * (list.count - 1) / (target - 1), count2, rest2, measure);
        const int d1 = std::abs(list.count - target), d2 = std::abs(count2 - target);
        if (d2 < d1 || (d2 == d1 && rest2 < list.rest))
            AdoptPicks(list, picks2, count2, rest2);
        else
            SetTop(list.picks + list.count);
    }
    if (requested <= 1 || list.count == requested) return;
    while (list.count < requested) AppendPick(list, n - 1);
    if (list.count > requested) {
        SetTop(list.picks + requested);
        list.count = requested;
        list.picks[requested - 1] = n - 1;
    }
}

POINT* CSatinEngine::DivideRail(const POINT* chain, int n, RailDivision& division, RailMeasure measure) {
    division.status = -1;
    if (!chain || n <= 0) return nullptr;
    const double length = division.length < 0.0 ? ChainLength(chain, n) : division.length;
    const int requested = division.count;
    if (length < kPointRail) {
        const int copies = requested > 1 ? requested : 1;
        POINT* out = static_cast<POINT*>(Alloc(static_cast<std::uint32_t>(copies), kPointBytes));
        for (int i = 0; i < copies; ++i) out[i] = chain[0];
        division.count = copies;
        division.lastIndex = n - 1;
        division.status = 1;
        return out;
    }
    if (requested == 1) return nullptr;
    bool tolerance = false;
    int target = 0;
    const double s = RailStep(chain, n, length, division, measure, tolerance, target);
    // A step that is not positive would pick every point: nothing to divide by.
    if (!(s > 0.0)) return nullptr;
    division.step = s;
    // A requested count turns the tolerance off for every walk of this
    // division, the re-divisions of its end included.
    RailDivision walk = division;
    if (!tolerance) walk.tolerance = 0;

    RailPicks list{static_cast<int*>(Alloc(0, kIntBytes)), 0, 0.0};
    list.count = WalkRail(chain, n, division.halfStart, s, tolerance ? s * division.toleranceRatio : 0.0, measure,
                          list.picks, list.rest);
    SettleRailEnd(chain, n, walk, measure, s, tolerance, target, list);
    MeetRailCount(chain, n, walk, measure, s, target, requested, list);
    const bool pivot = measure.kind == RailMeasure::kPivot;
    if ((pivot ? s > kPivotRelaxTolerance : s > kRelaxTolerance) && list.count > 2) {
        const double tol = pivot ? kPivotRelaxTolerance : kRelaxTolerance;
        const double search = pivot ? kPivotSearchStart : kEvenSearchStart;
        // A round that moves no pick leaves the picks as every later round
        // would find them: those rounds are not run.
        for (int round = 0; round < kRelaxRounds; ++round) {
            const int moved = RelaxPicks(chain, list.picks, 1, list.count, tol, measure, search) +
                              RelaxPicks(chain, list.picks, 2, list.count, tol, measure, search);
            if (moved == 0) break;
        }
    }
    // The picked points take the place of the pick list.
    const int count = list.count;
    POINT* points = static_cast<POINT*>(AllocTemp(static_cast<std::uint32_t>(count), kPointBytes));
    for (int i = 0; i < count; ++i) points[i] = chain[list.picks[i]];
    division.lastIndex = count >= 2 ? list.picks[count - 2] : list.picks[0];
    SetTop(list.picks);
    POINT* out = static_cast<POINT*>(MoveToLow(points, static_cast<std::size_t>(count) * kPointBytes));
    division.count = count;
    division.status = 1;
    return out;
}
