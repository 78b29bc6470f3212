// Clean-up passes of the offset outline (repeated points, spikes, loops) and
// the segment-crossing search they rely on. All work in place.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "geometry/angles.h"
#include "geometry/crossingblockboxes.h"
#include "geometry/numeric.h"
#include "geometry/polyline_engine.h"
#include "geometry/polyline_offset_internal.h"

using polyline_offset::Direction;
using polyline_offset::SameXY;

namespace {

constexpr double kTiny = 1e-15;
constexpr double kSpikeAngle = 0.1;
constexpr BYTE kKeepLoop = 4;
// The search among recent segments looks at this many of the newest.
constexpr int kRecentSegments = 19;
// Earlier segments gathered for them at most.
constexpr int kMaxGathered = 256;
// Link values besides the index of a loop's other end.
constexpr int kNoLink = -1;
constexpr int kDelete = -2;

double Dist(double ax, double ay, double bx, double by) { return std::hypot(ax - bx, ay - by); }
double Dist(const EnginePoint& a, const EnginePoint& b) { return Dist(a.x, a.y, b.x, b.y); }

// Cross product of (b - a) and (c - a).
double Cross(const EnginePoint& a, const EnginePoint& b, const EnginePoint& c) {
    return (double(b.x) - a.x) * (double(c.y) - a.y) - (double(b.y) - a.y) * (double(c.x) - a.x);
}

EnginePoint Make(int x, int y) {
    EnginePoint p;
    p.Set(x, y, 0);
    p.pad = 0;
    return p;
}

// A spike turns back by more than pi - kSpikeAngle, so that the cosine of
// the angle between its two directions lies below -cos(kSpikeAngle), about
// -0.995. Where it lies clearly above (its square below kNoSpikeCosine2 when
// negative), the corner is no spike whatever the angles measure.
constexpr double kNoSpikeCosine2 = 0.98;

bool SurelyNoSpike(const EnginePoint& p, const EnginePoint& q, const EnginePoint& r) {
    const double ux = double(q.x) - p.x, uy = double(q.y) - p.y;
    const double vx = double(r.x) - q.x, vy = double(r.y) - q.y;
    const double uu = ux * ux + uy * uy, vv = vx * vx + vy * vy;
    if (uu == 0.0 || vv == 0.0) return false;
    const double dot = ux * vx + uy * vy;
    return dot >= 0.0 || dot * dot < kNoSpikeCosine2 * uu * vv;
}

}  // namespace

double InteriorAngle(double a1, double a2) {
    if (a1 >= g_twoPi) a1 -= g_twoPi;
    if (std::fabs(a2 - a1) < 0.00001) return g_pi;
    const double g = std::fabs(a2 - a1);
    return g >= g_pi ? g - g_pi : g_pi - g;
}

void CPolylineEngine::SetOffsetParams(double distance, int side) {
    m_dOffset = distance;
    m_nSide = side;
}

void RemoveRepeatedPoints(EnginePoint* pts, int count, int& resultCount) {
    resultCount = 0;
    if (!pts || count <= 0) return;
    int kept = 1;
    for (int i = 1; i < count; ++i) {
        if (SameXY(pts[i], pts[kept - 1])) continue;
        if (i != kept) pts[kept] = pts[i];
        ++kept;
    }
    resultCount = kept;
}

double LoopLength(const EnginePoint* pts, int index, int j, const EnginePoint& x) {
    double len = 0.0;
    for (int i = j + 1; i < index - 2; ++i) len += Dist(pts[i], pts[i + 1]);
    return len + Dist(x, pts[j + 1]) + Dist(x, pts[index - 1]);
}

void CPolylineEngine::RemoveSpikes(EnginePoint* pts, int count, int& resultCount) {
    resultCount = count;
    if (!pts || count < 3) return;
    int i = 1;
    // The direction into point i when it is known from the step before.
    bool carried = false;
    double into = 0.0;
    while (i < count - 1) {
        const bool arc = pts[i - 1].code == kPointArcMiddle || pts[i].code == kPointArcMiddle ||
                         pts[i + 1].code == kPointArcMiddle;
        if (arc) {
            carried = false;
            ++i;
            continue;
        }
        if (SurelyNoSpike(pts[i - 1], pts[i], pts[i + 1])) {
            carried = false;
            ++i;
            continue;
        }
        const double a1 = carried ? into : Direction(pts[i - 1], pts[i]);
        const double a2 = Direction(pts[i], pts[i + 1]);
        if (std::fabs(InteriorAngle(a1, a2)) < kSpikeAngle) {
            std::memmove(pts + i, pts + i + 1, static_cast<std::size_t>(count - i - 1) * sizeof(EnginePoint));
            --count;
            if (i > 1) --i;
            carried = false;
        } else {
            ++i;
            into = a2;
            carried = true;
        }
    }
    resultCount = count;
}

EnginePoint CPolylineEngine::BisectCrossing(const EnginePoint& p1, const EnginePoint& p2, const EnginePoint& p3,
                                            const EnginePoint& p4) {
    // The shorter segment is halved against the line of the longer one.
    const EnginePoint* s1 = &p1;
    const EnginePoint* s2 = &p2;
    const EnginePoint* l1 = &p3;
    const EnginePoint* l2 = &p4;
    if (Dist(p1, p2) > Dist(p3, p4)) {
        std::swap(s1, l1);
        std::swap(s2, l2);
    }
    const double ox = l1->x, oy = l1->y;
    const double ex = double(l2->x) - ox, ey = double(l2->y) - oy;
    auto side = [&](double x, double y) { return (y - oy) * ex - (x - ox) * ey; };
    double ax = s1->x, ay = s1->y, bx = s2->x, by = s2->y;
    if (side(ax, ay) > 0) {
        std::swap(ax, bx);
        std::swap(ay, by);
    }
    double mx = RoundToInt((ax + bx) / 2.0), my = RoundToInt((ay + by) / 2.0);
    // Each step halves the span; 64 steps exhaust any int range.
    for (int step = 0; step < 64; ++step) {
        const bool atA = mx == ax && my == ay;
        const bool atB = mx == bx && my == by;
        if (atA || atB) break;
        if (side(mx, my) > 0) {
            bx = mx;
            by = my;
        } else {
            ax = mx;
            ay = my;
        }
        mx = RoundToInt((ax + bx) / 2.0);
        my = RoundToInt((ay + by) / 2.0);
    }
    return Make(static_cast<int>(mx), static_cast<int>(my));
}

int CPolylineEngine::SegmentCrossing(const EnginePoint& p1, const EnginePoint& p2, const EnginePoint& p3,
                                     const EnginePoint& p4, EnginePoint& x, EnginePoint& y) {
    if (std::max(p1.x, p2.x) < std::min(p3.x, p4.x) || std::max(p3.x, p4.x) < std::min(p1.x, p2.x)) return 0;
    const double x1 = p1.x, y1 = p1.y, x2 = p2.x, y2 = p2.y;
    const double x3 = p3.x, y3 = p3.y, x4 = p4.x, y4 = p4.y;
    const double D = (y4 - y3) * (x2 - x1) - (x4 - x3) * (y2 - y1);
    if (std::fabs(D) < kTiny) {
        if (std::fabs((y3 - y4) * (x3 - x1) - (x3 - x4) * (y3 - y1)) > kTiny) return 0;
        // One line: signed positions measured from P1.
        auto pos = [&](const EnginePoint& q) {
            const double d = Dist(q, p1);
            return (q.x > p1.x || (q.x == p1.x && q.y >= p1.y)) ? -d : d;
        };
        const EnginePoint* ends[4] = {&p1, &p2, &p3, &p4};
        double t[4];
        for (int k = 0; k < 4; ++k) t[k] = pos(*ends[k]);
        const int lo1 = t[0] <= t[1] ? 0 : 1, hi1 = 1 - lo1;
        const int lo2 = t[2] <= t[3] ? 2 : 3, hi2 = 5 - lo2;
        const int lo = t[lo1] >= t[lo2] ? lo1 : lo2;
        const int hi = t[hi1] <= t[hi2] ? hi1 : hi2;
        if (t[lo] > t[hi]) return 0;
        x = Make(ends[lo]->x, ends[lo]->y);
        y = Make(ends[hi]->x, ends[hi]->y);
        return t[lo] == t[hi] ? 1 : 2;
    }
    int f1 = Cross(p1, p2, p3) * Cross(p1, p2, p4) <= 0 ? 1 : 0;
    int f2 = Cross(p3, p4, p1) * Cross(p3, p4, p2) <= 0 ? 1 : 0;
    // The snapping below lifts at most one of the two tests: with both
    // failed the segments are apart whatever it finds, and no point is
    // made (x is read only on a crossing).
    if (f1 == 0 && f2 == 0) return 0;
    if (SameXY(p3, p1) || SameXY(p3, p2)) {
        x = Make(p3.x, p3.y);
    } else if (SameXY(p4, p1) || SameXY(p4, p2)) {
        x = Make(p4.x, p4.y);
    } else {
        const double t = -((x1 - x3) * (y2 - y1) + (y3 - y1) * (x2 - x1)) / D;
        x = Make(RoundToNearest(x3 + t * (x4 - x3)), RoundToNearest(y3 + t * (y4 - y3)));
    }
    // A point nearer an end than kTiny times the segment's length snaps to
    // it: between integer points (any distance 0 or at least 1, any length
    // far below 1 / kTiny) that is the end itself.
    if (SameXY(x, p2)) {
        f2 = 2;
    } else if (SameXY(x, p1)) {
        f2 = 2;
    } else if (SameXY(x, p4)) {
        f1 = 2;
    } else if (SameXY(x, p3)) {
        f1 = 2;
    }
    const int g1 = SameXY(x, p1) ? -1 : (Cross(p1, x, p3) * Cross(p1, x, p4) > 0 ? 0 : 1);
    const int g2 = SameXY(x, p3) ? -1 : (Cross(p3, x, p1) * Cross(p3, x, p2) > 0 ? 0 : 1);
    if (f1 == 0 || f2 == 0) return 0;
    if (g1 != 0 && g2 != 0) {
        const double len12 = Dist(p1, p2), len34 = Dist(p3, p4);
        int code = 1;
        if (Dist(x, p3) > len34) code = 3;
        else if (Dist(x, p4) > len34) code = 4;
        else if (Dist(x, p1) > len12) code = 5;
        else if (Dist(x, p2) > len12) code = 6;
        if (code == 1) return 1;
        if (f1 == 2 || f2 == 2) return 0;
    }
    x = BisectCrossing(p1, p2, p3, p4);
    return 1;
}

namespace {

void Widen(RECT& r, const RECT& b) {
    r.left = std::min(r.left, b.left);
    r.top = std::min(r.top, b.top);
    r.right = std::max(r.right, b.right);
    r.bottom = std::max(r.bottom, b.bottom);
}

// Boxes of level `level` an array of n points can fill.
int UnitsFor(int n, int level) { return n > 1 ? ((n - 1) >> CrossingBlockBoxes::Shift(level)) + 1 : 1; }

}  // namespace

std::size_t CrossingBlockBoxes::RoomFor(int n) {
    std::size_t room = 0;
    for (int level = 0; level < kLevels; ++level) room += 2 * static_cast<std::size_t>(UnitsFor(n, level));
    return room;
}

void CrossingBlockBoxes::Attach(const EnginePoint* pts, int n, RECT* room) {
    points = pts;
    for (int level = 0; level < kLevels; ++level) {
        capacity[level] = UnitsFor(n, level);
        counts[level] = 0;
        boxes[level] = room;
        leading[level] = room + capacity[level];
        room += 2 * capacity[level];
    }
}

void CrossingBlockBoxes::Invalidate(int p) {
    const int first = p > 0 ? (p - 1) >> kBlockShift : 0;
    for (int level = 0; level < kLevels; ++level)
        counts[level] = std::min(counts[level], first >> (level * kFanShift));
}

void CrossingBlockBoxes::Update(int count) {
    if (!points || !boxes[0]) return;
    int& blocks = counts[0];
    const int known = blocks;
    for (; blocks < capacity[0] && (blocks + 1) * kBlock <= count - 1; ++blocks) {
        const int first = blocks * kBlock;
        RECT r{points[first].x, points[first].y, points[first].x, points[first].y};
        for (int i = first + 1; i <= first + kBlock; ++i) {
            r.left = std::min<LONG>(r.left, points[i].x);
            r.right = std::max<LONG>(r.right, points[i].x);
            r.top = std::min<LONG>(r.top, points[i].y);
            r.bottom = std::max<LONG>(r.bottom, points[i].y);
        }
        boxes[0][blocks] = r;
        Lead(0, blocks);
    }
    // Every level above is complete over the blocks already known (Update
    // and Invalidate keep it so): only new blocks add runs above.
    if (blocks == known) return;
    for (int level = 1; level < kLevels; ++level) {
        int& units = counts[level];
        const RECT* below = boxes[level - 1];
        for (; units < capacity[level] && (units + 1) * kFan <= counts[level - 1]; ++units) {
            RECT r = below[units * kFan];
            for (int b = units * kFan + 1; b < (units + 1) * kFan; ++b) Widen(r, below[b]);
            boxes[level][units] = r;
            Lead(level, units);
        }
    }
}

bool CrossingBlockBoxes::LeadsGroup(int level, int unit) {
    return level + 1 < kLevels ? unit % kFan == 0 : unit == 0;
}

void CrossingBlockBoxes::Lead(int level, int unit) {
    RECT r = boxes[level][unit];
    if (!LeadsGroup(level, unit)) Widen(r, leading[level][unit - 1]);
    leading[level][unit] = r;
}

const CrossingBlockBoxes* CPolylineEngine::BoxesFor(const EnginePoint* pts) const {
    for (const CrossingBlockBoxes* b : m_pCrossingBoxes)
        if (b && b->points == pts) return b;
    return nullptr;
}

namespace {

RECT SegmentBox(const EnginePoint& a, const EnginePoint& b) {
    return RECT{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

bool Meet(const RECT& r, const RECT& s) {
    return r.right >= s.left && r.left <= s.right && r.bottom >= s.top && r.top <= s.bottom;
}

// Whether segment p..q can touch a segment whose box is s. A segment apart
// in x is SegmentCrossing's own first answer 0; one apart in y by a whole
// unit cannot give another answer either: with its exact cross products it
// reports only a point that lies on one segment and rounds onto the other,
// which is less than a unit away in y.
bool SegmentMeets(const RECT& s, const EnginePoint& p, const EnginePoint& q) {
    return std::max(p.x, q.x) >= s.left && std::min(p.x, q.x) <= s.right && std::max(p.y, q.y) >= s.top &&
           std::min(p.y, q.y) <= s.bottom;
}

// Hands look(k) the segments k-1..k, k from a given one down to 2, that can
// touch a segment with box s, in that order, until it answers true. A run
// whose box misses s is passed whole; one that meets it is looked into run
// by run of the level below.
template <class Look>
class SegmentScan {
public:
    SegmentScan(const EnginePoint* pts, const CrossingBlockBoxes* boxes, const RECT& s, Look& look)
        : m_pts(pts), m_boxes(boxes), m_s(s), m_look(look) {}

    void Run(int from) {
        using B = CrossingBlockBoxes;
        int k = from;
        if (k < 2) return;
        if (!m_boxes) {
            Segments(k, 2);
            return;
        }
        // The segments of the block that holds k, or of all after the last
        // complete block, one by one.
        const int boxed = m_boxes->counts[0] * B::kBlock;
        const int start = k > boxed ? boxed : ((k - 1) >> B::kBlockShift) << B::kBlockShift;
        if (Segments(k, start + 1)) return;
        k = start;
        // Then level by level the earlier runs inside the run of the level
        // above (inside none where that one has no box yet).
        for (int level = 0; level < B::kLevels && k >= 2; ++level) {
            const int shift = B::Shift(level);
            int low = 0;
            if (level + 1 < B::kLevels)
                low = std::min((k - 1) >> B::Shift(level + 1), m_boxes->counts[level + 1]) * B::kFan;
            const int top = (k - 1) >> shift;
            // Runs low..top make up the leading box of top when low starts
            // its group: a miss passes them all.
            const int first = level + 1 == B::kLevels ? 0 : (top >> B::kFanShift) << B::kFanShift;
            const bool group = top >= low && low == first;
            if (!group || Meet(m_boxes->leading[level][top], m_s))
                for (int unit = top; unit >= low; --unit)
                    if (Meet(m_boxes->boxes[level][unit], m_s) && Descend(level, unit, k)) return;
            k = low << shift;
        }
    }

private:
    // Segments hi down to lo.
    bool Segments(int hi, int lo) {
        for (int k = hi; k >= std::max(lo, 2); --k)
            if (SegmentMeets(m_s, m_pts[k], m_pts[k - 1]) && m_look(k)) return true;
        return false;
    }

    // The segments up to hi of a run whose box meets s.
    bool Descend(int level, int unit, int hi) {
        const int shift = CrossingBlockBoxes::Shift(level);
        const int last = std::min(hi, (unit + 1) << shift);
        if (level == 0) return Segments(last, (unit << shift) + 1);
        const RECT* below = m_boxes->boxes[level - 1];
        const int first = unit * CrossingBlockBoxes::kFan;
        for (int child = (last - 1) >> CrossingBlockBoxes::Shift(level - 1); child >= first; --child)
            if (Meet(below[child], m_s) && Descend(level - 1, child, last)) return true;
        return false;
    }

    const EnginePoint* m_pts;
    const CrossingBlockBoxes* m_boxes;
    RECT m_s;
    Look& m_look;
};

template <class Look>
void ScanDown(const EnginePoint* pts, const CrossingBlockBoxes* boxes, const RECT& s, int from, Look&& look) {
    SegmentScan<Look> scan(pts, boxes, s, look);
    scan.Run(from);
}

}  // namespace

int CPolylineEngine::FindCrossing(const EnginePoint* pts, int a, int& foundIndex, int reference,
                                  EnginePoint& crossing) {
    if (!pts || a < 6) return 0;
    EnginePoint x, y;
    const CrossingBlockBoxes* boxes = BoxesFor(pts);
    if (reference == 0) {
        const EnginePoint& s1 = pts[a - 1];
        const EnginePoint& s2 = pts[a - 2];
        if (SameXY(s1, s2)) return 0;
        ScanDown(pts, boxes, SegmentBox(s1, s2), a - 3, [&](int k) {
            if (SameXY(pts[k], pts[k - 1]) || SameXY(pts[k], s2)) return false;
            const int r = SegmentCrossing(s1, s2, pts[k], pts[k - 1], x, y);
            if (r != 0) crossing = x;
            if (r != 1) return false;
            foundIndex = k - 1;
            return true;
        });
        return foundIndex != 0 ? 1 : 0;
    }
    // Every earlier segment that one of the recent ones can touch meets
    // their common box: one scan gathers them, highest first, and each
    // recent segment walks that short list (the scan of its own when the
    // list overflows).
    const int lowest = std::max(a - kRecentSegments, 1);
    RECT recent = SegmentBox(pts[a - 1], pts[a - 2]);
    for (int c = a - 2; c >= lowest; --c) {
        const RECT b = SegmentBox(pts[c], pts[c - 1]);
        recent = RECT{std::min(recent.left, b.left), std::min(recent.top, b.top), std::max(recent.right, b.right),
                      std::max(recent.bottom, b.bottom)};
    }
    int gathered[kMaxGathered];
    int count = 0;
    ScanDown(pts, boxes, recent, a - 3, [&](int i) {
        if (count == kMaxGathered) return true;
        gathered[count++] = i;
        return false;
    });
    const bool overflow = count == kMaxGathered;
    for (int c = a - 1; c >= lowest; --c) {
        if (SameXY(pts[c], pts[c - 1])) return 0;
        int foundAt = 0;
        auto look = [&](int i) {
            if (SameXY(pts[i], pts[i - 1]) || (i == c - 2 && SameXY(pts[i], pts[c - 1]))) return false;
            const int r = SegmentCrossing(pts[c], pts[c - 1], pts[i], pts[i - 1], x, y);
            if (r != 0) crossing = x;
            if (r != 1) return false;
            foundIndex = i - 1;
            foundAt = i;
            return true;
        };
        const RECT box = SegmentBox(pts[c], pts[c - 1]);
        if (overflow) {
            ScanDown(pts, boxes, box, c - 2, look);
        } else {
            for (int q = 0; q < count; ++q) {
                const int i = gathered[q];
                if (i <= c - 2 && SegmentMeets(box, pts[i], pts[i - 1]) && look(i)) break;
            }
        }
        if (foundAt != 0 && foundAt != reference - 4) break;
    }
    return foundIndex != 0 ? 1 : 0;
}

void CPolylineEngine::RemoveLoops(EnginePoint* pts, int count, int& resultCount, int* links) {
    resultCount = count;
    if (!pts || !links || count <= 0) return;
    for (int i = 0; i < count; ++i) links[i] = kNoLink;

    // Marking, from the end backwards: each loop's two ends link to each other.
    int a = count;
    while (a > 3) {
        int j = 0;
        EnginePoint x;
        if (!FindCrossing(pts, a, j, 0, x)) {
            --a;
            continue;
        }
        if (pts[a - 1].code == kKeepLoop) {
            pts[a - 1].code = kPointLine;
            a = j - 1;
            continue;
        }
        bool throughArc = false;
        for (int i = j + 1; i <= a - 1; ++i) throughArc = throughArc || pts[i].code == kPointArcMiddle;
        if (throughArc) {
            a = j;
            continue;
        }
        links[a - 1] = j + 1;
        links[j + 1] = a - 1;
        --a;
    }

    auto marked = [&](int i) {
        return links[i] != kNoLink || (pts[i].code != kPointLine && pts[i].code != kPointArcMiddle);
    };
    auto erase = [&](int from, int to) {
        from = std::max(from, 0);
        to = std::min(to, count - 1);
        for (int i = from; i <= to; ++i) links[i] = kDelete;
    };
    // Cuts the loop from point s (the second point of the crossed segment)
    // to point e (the first point after the crossing segment): the outline
    // then runs from point s-1 through the crossing point to point e, and
    // keeps its course on both sides. A loop starting at point 1 stays.
    auto cut = [&](int s, int e) {
        if (s <= 1 || e <= s || e >= count) return;
        EnginePoint x, y;
        if (SegmentCrossing(pts[e], pts[e - 1], pts[s], pts[s - 1], x, y) == 0) return;
        pts[s] = x;
        pts[s].code = kPointLine;
        links[s] = kNoLink;
        erase(s + 1, e - 1);
    };

    // Deciding, from the start forwards.
    int b = 0;
    while (b < count) {
        const int c = links[b];
        if (c == kNoLink) {
            ++b;
            continue;
        }
        if (c < b) {
            // A backward link, or a deletion mark met again: nothing starts here.
            links[b] = kNoLink;
            ++b;
            continue;
        }
        int k = 0;
        for (int i = b + 1; i < c; ++i) k += marked(i) ? 1 : 0;
        if (k == 0 || k % 2 == 1) {
            cut(b, c);
        } else {
            // Nested loops: count how deep the links pair up from both ends.
            int lo = b + 1, hi = c - 1, depth = 0;
            for (;;) {
                while (lo < hi && !marked(lo)) ++lo;
                while (hi > lo && !marked(hi)) --hi;
                if (lo < hi && links[lo] == hi && links[hi] == lo) {
                    ++depth;
                    ++lo;
                    --hi;
                } else {
                    break;
                }
            }
            if (depth == 2 || depth == 4) {
                int q = b, seen = 0;
                while (seen < depth && q < c) {
                    ++q;
                    if (marked(q)) ++seen;
                }
                if (seen == depth) cut(q, links[q]);
            } else if (depth != 1 && depth != 3) {
                const int loEnd = lo < count ? links[lo] : kNoLink;
                const int hiEnd = hi >= 0 ? links[hi] : kNoLink;
                if (loEnd > lo) cut(lo, loEnd);
                if (hiEnd >= 0 && hiEnd < hi) cut(hiEnd, hi);
            }
        }
        b = c + 1;
    }

    int kept = 0;
    for (int i = 0; i < count; ++i) {
        if (links[i] == kDelete) continue;
        if (i != kept) pts[kept] = pts[i];
        ++kept;
    }
    resultCount = kept;
}
