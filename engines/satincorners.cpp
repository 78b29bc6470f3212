// The corner pass of alternating rows: lane points too near a row end are
// dropped, then the row ends at every turn are trimmed (odd or even rows) or
// the two ends of a turn merged into one point.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engines/satinengine.h"
#include "geometry/angles.h"
#include "geometry/numeric.h"

namespace {
constexpr std::uint32_t kEngineBytes = sizeof(EnginePoint);
constexpr int kShortestArray = 3;

// Widening to double before subtracting keeps the difference of two far-apart integer coordinates
// from overflowing.
double Distance(const EnginePoint& a, const EnginePoint& b) { return std::hypot(double(b.x) - a.x, double(b.y) - a.y); }

// The angle at v between the directions to p and to q, folded to 0 … π.
double AngleAt(const EnginePoint& v, const EnginePoint& p, const EnginePoint& q) {
    const double a = AngleBetweenLines(p.x, p.y, v.x, v.y, q.x, q.y);
    // Folding makes the side of the turn irrelevant: a raw angle of 3π/2 becomes π/2, so callers
    // can compare with a single limit.
    return a > g_pi ? g_twoPi - a : a;
}

EnginePoint WithCode(EnginePoint p, BYTE code) {
    p.code = code;
    return p;
}

// Both indices are inclusive, and a row begins one past the end of the row before it.
struct Row {
    int start;
    int end;
};


// Rows from one row-end marker to the next; a row without its end runs to
// the last point.
std::vector<Row> FindRows(const EnginePoint* p, int count) {
    std::vector<Row> rows;
    // Rows cover the points without gap or overlap. With 12 points and markers at 4 and 9 they are
    // 0–4, 5–9 and 10–11, the last one closed at count - 1 because no marker follows.
    for (int s = 0; s < count;) {
        int e = CSatinEngine::NextRowEnd(p, count, s);
        if (e < 0) e = count - 1;
        rows.push_back({s, e});
        s = e + 1;
    }
    return rows;
}

// The rows of the working output and the points written for them at the
// low top, moved over the working output when done.
struct RowWriter {
    CSatinEngine& e;
    const EnginePoint* in;
    // Members are initialised in declaration order, and building the rows reads in, so in has to
    // stay declared above.
    std::vector<Row> rows;
    bool underlay;
    // Captured at construction as the start of the output. The arena top must already lie behind
    // the input by then, and nothing else may allocate at the low top until Finish, which moves n
    // adjacent points.
    EnginePoint* out;
    int n = 0;
    RowWriter(CSatinEngine& engine, int count, bool withUnderlay)
        : e(engine), in(engine.m_pStitches), rows(count > 0 ? FindRows(in, count) : std::vector<Row>{}),
          underlay(withUnderlay), out(static_cast<EnginePoint*>(engine.Alloc(0, kEngineBytes))) {}
    void Put(const EnginePoint& q) {
        *static_cast<EnginePoint*>(e.Alloc(1, kEngineBytes)) = q;
        ++n;
    }
    int Finish() {
        // The two ranges can overlap, so memcpy would not do. With 10 input points and 12 written
        // right behind them, the target covers 0–11 while the source starts at 10.
        std::memmove(e.m_pStitches, out, static_cast<std::size_t>(n) * kEngineBytes);
        e.SetTop(e.m_pStitches + n);
        return n;
    }
};
}  // namespace

int CSatinEngine::ApplyCorners(int count, double minLength, double maxLength) {
    if (m_nCornerMode < 0 || m_nCornerMode > 2) return count;
    // The upper limit is applied last and wins if the limits cross: a corner length of 3 with a
    // minimum of 5 and a maximum of 4 gives 4. std::clamp would be undefined for such limits.
    const double h = std::min(std::max(m_dCornerLength, minLength), maxLength);
    const double alpha = std::clamp(m_dCornerAngle, kMinCornerDegrees * g_piBy180, kMaxCornerDegrees * g_piBy180);
    // The passes write from the arena top upwards, so the top has to stand right behind the input
    // or they would overwrite points still to be read.
    SetTop(m_pStitches + count);
    count = DropNearRowEnds(count, h);
    if (count < kShortestArray) return count;
    if (m_nCornerMode == 2) return MergeTurns(count, h, alpha);
    // Mode 0 trims the odd rows 1, 3, 5 and mode 1 the even rows 0, 2, 4; the rows between them
    // are copied whole.
    return TrimRows(count, m_nCornerMode == 0 ? 1 : 0, h, alpha);
}

int CSatinEngine::DropNearRowEnds(int count, double h) {
    if (count <= 0) return count;
    RowWriter w(*this, 0, false);
    const EnginePoint* p = w.in;
    w.Put(p[0]);
    // Each stretch runs from one row end to the next, not from the row's first point. Points
    // behind the last marker are not written, so the last point survives only if it is a row end.
    for (int s = 0, e = NextRowEnd(p, count, 0); e >= 0; s = e, e = NextRowEnd(p, count, e)) {
        const double L = Distance(p[s], p[e]);
        for (int i = s + 1; i < e; ++i) {
            const double d = Distance(p[s], p[i]);
            // The distance to the far end is taken as L - d, which supposes lanes lying along the
            // line between the two ends. For L = 40 and h = 6, points with d from 6 to 34 stay.
            if (d >= h && L - d >= h) w.Put(p[i]);
        }
        w.Put(p[e]);
    }
    return w.Finish();
}

bool CSatinEngine::HasUnderlayRuns() const {
    return m_ends.planned && (m_runs.beforeCount > 0 || m_runs.middleCount > 0 || m_runs.afterCount > 0);
}

// A trimmed row shrinks to the stretch x … y. The search for x looks from the end of the row
// before, the search for y looks back from the start of the row after, and both need an angle
// below alpha and a distance of at least h.
int CSatinEngine::TrimRows(int count, int parity, double h, double alpha) {
    if (count < kShortestArray) return count;
    RowWriter w(*this, count, HasUnderlayRuns());
    const EnginePoint* p = w.in;
    const std::vector<Row>& rows = w.rows;
    auto copy = [&](int from, int to) {
        for (int i = from; i <= to; ++i) w.Put(p[i]);
    };
    auto held = [&](const Row& r) {
        w.Put(WithCode(p[r.start], kSatinRowEndHeld));
        w.Put(WithCode(p[r.end], kSatinRowEndHeld));
    };
    const int rowCount = static_cast<int>(rows.size());
    int prev = -1;  // the last row copied whole
    for (int r = 0; r < rowCount; ++r) {
        const Row& R = rows[r];
        if (r % 2 != parity) {
            copy(R.start, R.end);
            prev = r;
            continue;
        }
        // Start of R: its own first point for row 0, else the first lane
        // point that leaves the previous row's end at a gentle angle.
        int x = -1;
        // This happens for row 0 alone: with no row before it there is no turn to trim at its
        // start.
        if (prev < 0) {
            x = R.start;
        } else {
            const EnginePoint& p0 = p[rows[prev].start];
            const EnginePoint& p1 = p[rows[prev].end];
            for (int i = R.start + 1; i < R.end && x < 0; ++i)
                if (AngleAt(p1, p0, p[i]) < alpha && Distance(p1, p[i]) >= h) x = i;
        }
        const bool last = r + 1 >= rowCount;
        if (x < 0) {
            if (w.underlay) held(R);
            // The row is left out, yet the column still has to finish on its last point.
            if (last) w.Put(p[count - 1]);
            continue;
        }
        if (last) {
            w.Put(w.underlay ? WithCode(p[x], kSatinRailPoint) : p[x]);
            // No turn follows the last row, so its tail is copied untrimmed.
            copy(x + 1, count - 1);
            break;
        }
        const EnginePoint& n0 = p[rows[r + 1].start];
        const EnginePoint& n1 = p[rows[r + 1].end];
        int y = -1;
        for (int i = R.end - 1; i >= x && y < 0; --i)
            if (i != R.start || x == R.start)
                if (AngleAt(n0, n1, p[i]) < alpha && Distance(n0, p[i]) >= h) y = i;
        if (y < 0) {
            if (x == R.start) {
                // Row 0 keeps its first point.
                w.Put(p[x]);
                if (w.underlay) w.Put(WithCode(p[R.end], kSatinRowEndHeld));
            } else if (w.underlay) {
                held(R);
            }
            continue;
        }
        w.Put(WithCode(p[x], kSatinRailPoint));
        if (x == y) {
            // One point is left of the row; with underlay runs present it is written twice, the
            // second time as a held row end, so the row still has two points.
            if (w.underlay) w.Put(WithCode(p[x], kSatinRowEndHeld));
            continue;
        }
        // For a row 5–10 with x = 6 and y = 9 this copies 7 and 8 with their own codes, between
        // the two rail points. It copies nothing when y is x + 1.
        copy(x + 1, y - 1);
        w.Put(WithCode(p[y], kSatinRailPoint));
    }
    return w.Finish();
}

int CSatinEngine::MergeTurns(int count, double h, double alpha) {
    if (count < kShortestArray) return count;
    RowWriter w(*this, count, HasUnderlayRuns());
    const EnginePoint* p = w.in;
    const std::vector<Row>& rows = w.rows;
    int copyStart = 0;
    for (std::size_t k = 0; k + 1 < rows.size(); ++k) {
        const Row& in = rows[k];
        const Row& outRow = rows[k + 1];
        const EnginePoint& e = p[in.end];
        const EnginePoint& s = p[outRow.start];
        const EnginePoint m(RoundToInt((double(e.x) + s.x) / 2.0), RoundToInt((double(e.y) + s.y) / 2.0),
                            kSatinRailPoint, 0);
        // c is the last point kept of the incoming row. If no lane point is at least h from the
        // merged point, the row's first point is taken; i below falls back to the outgoing row's
        // end in the same way.
        int c = in.start;
        for (int i = in.end - 1; i > in.start; --i)
            if (Distance(m, p[i]) >= h) {
                c = i;
                break;
            }
        int i = outRow.end;
        for (int j = outRow.start + 1; j < outRow.end; ++j)
            if (Distance(m, p[j]) >= h) {
                i = j;
                break;
            }
        // Stepping both neighbours away from m is meant to narrow the angle there. A side stops at
        // its row's outer end, and the loop gives up when neither can move, which bounds it.
        while (AngleAt(m, p[c], p[i]) > alpha) {
            bool moved = false;
            if (c > in.start) {
                --c;
                moved = true;
            }
            if (i < outRow.end) {
                ++i;
                moved = true;
            }
            if (!moved) break;
        }
        // Starts at the point chosen by the turn before. If that lies past c, say 9 against 7,
        // nothing is copied and the two merged points follow each other directly.
        for (int j = copyStart; j <= c; ++j) w.Put(p[j]);
        if (w.underlay) w.Put(WithCode(m, kSatinRowEndHeld));
        w.Put(m);
        copyStart = i;
    }
    for (int j = copyStart; j <= rows.back().end; ++j) w.Put(p[j]);
    return w.Finish();
}
