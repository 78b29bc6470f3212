// Offset outline of the polyline engine: the outline walk, straight
// stretches and line-to-line corners, and the merging of corners.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "geometry/polyline_engine.h"
#include "geometry/polyline_offset_internal.h"

using namespace polyline_offset;

namespace {

constexpr BYTE kKeepLoop = 4;
// The most points any corner construction writes.
constexpr int kMaxCornerPoints = 7;
// Below this |sin| a corner counts as straight: its mitre is the distance.
constexpr double kFlatSine = 0.00001;
// An angle this far inside (0, pi) has a sine far above kFlatSine.
constexpr double kSureBend = 0.001;

// Measures not known yet: directions are angles in [0, 2 pi), lengths
// are not negative.
constexpr double kUnmeasured = -1.0;
// The vector form of a corner takes corners whose 1 + cos(turn) and
// sin(turn) are at least these; the rest (almost reversed, or almost but
// not exactly straight, where the angle form has its own thresholds) go
// through the angles.
constexpr double kLeastOpening = 1e-3;
constexpr double kLeastTurnSine = 1e-4;
// A reach this close to the distance (relative) is a tie the angle form
// decides.
constexpr double kTieMargin = 1e-9;

}  // namespace

int CPolylineEngine::OffsetLineRun(const EnginePoint* pts, EnginePoint* out, double distance, int side) {
    const double n = NormalAngle(Direction(pts[0], pts[1]), side);
    out[0] = Moved(pts[0], distance, n);
    out[1] = Moved(pts[1], distance, n);
    return 2;
}

namespace {

// Which of the three corner points a line-line corner writes, by how far
// each segment lets an inner offset reach (len * tan(delta / 2)); 0 at an
// exact tie, which the caller settles.
int PlaceCorner(double lim1, double lim2, double d, const EnginePoint& A, const EnginePoint& M,
                const EnginePoint& B, EnginePoint* out) {
    if (lim1 > d && lim2 > d) {
        out[0] = A;
        out[1] = M;
        out[2] = B;
    } else if (lim1 < d && lim2 < d) {
        out[0] = out[1] = out[2] = M;
    } else if (lim1 < d) {
        out[0] = M;
        out[1] = M;
        out[2] = B;
    } else if (lim2 < d) {
        out[0] = A;
        out[1] = M;
        out[2] = M;
    } else {
        return 0;
    }
    return 3;
}

// The reaches of an inner corner through the angle between the two
// directions, as the angle form of the corner measures them.
void ReachesByAngle(double phi1, double phi2, double len1, double len2, double& lim1, double& lim2) {
    double delta = InteriorAngle(phi1, phi2);
    if (delta > g_pi) delta = std::fabs(g_pi - delta);
    lim1 = lim2 = 65535.0;
    if (delta != g_pi) {
        lim1 = len1 * std::tan(delta / 2.0);
        lim2 = len2 * std::tan(delta / 2.0);
    }
}

// What a corner leaves for the next one along the outline: the direction
// of its second segment (below 0 when not measured), that segment's end
// moved sideways and its length (below 0 when not measured).
struct CornerTail {
    double direction;
    EnginePoint moved;
    double length;
};

// The corner through the directions' angles, for corners where the vector
// form loses precision (almost straight, almost reversed, a zero segment).
// known: what the corner before left about the first segment, or null.
int CornerByAngles(const EnginePoint* pts, EnginePoint* out, double d, int side, int turn, const CornerTail* known,
                   CornerTail& next) {
    const EnginePoint& p0 = pts[0];
    const EnginePoint& p1 = pts[1];
    const EnginePoint& p2 = pts[2];
    const double phi1 = known && known->direction >= 0.0 ? known->direction : Direction(p0, p1);
    const double phi2 = Direction(p1, p2);
    double delta = InteriorAngle(phi1, phi2);
    if (delta > g_pi) delta = std::fabs(g_pi - delta);
    double mu = AngleLerp(phi1, phi2, 1, 0.5);
    if ((phi2 > phi1 && phi2 - phi1 > g_pi) || (phi2 < phi1 && phi1 - phi2 < g_pi)) {
        mu += g_pi;
        if (mu >= g_twoPi) mu -= g_twoPi;
    }
    // |sin(delta)| is far above the threshold away from both ends of [0, pi].
    const bool bent = (delta > kSureBend && delta < g_pi - kSureBend) || std::fabs(std::sin(delta)) > kFlatSine;
    const double mitre = bent ? d / std::sin(delta / 2.0) : d;
    const EnginePoint A = known ? known->moved : Moved(p0, d, NormalAngle(phi1, side));
    const EnginePoint B = Moved(p2, d, NormalAngle(phi2, side));
    const EnginePoint M = Moved(p1, mitre, NormalAngle(mu, side));
    next = CornerTail{phi2, B, kUnmeasured};
    const int innerTurn = side == 0 ? 0 : 1;
    if (turn != innerTurn) {
        out[0] = A;
        out[1] = M;
        out[2] = B;
        return 3;
    }
    const double len1 = known && known->length >= 0.0 ? known->length
                                                      : std::hypot(double(p1.x) - p0.x, double(p1.y) - p0.y);
    const double len2 = std::hypot(double(p2.x) - p1.x, double(p2.y) - p1.y);
    next.length = len2;
    double lim1 = 0.0, lim2 = 0.0;
    ReachesByAngle(phi1, phi2, len1, len2, lim1, lim2);
    return PlaceCorner(lim1, lim2, d, A, M, B, out);
}

}  // namespace

int CPolylineEngine::CornerLineLine(const EnginePoint* pts, EnginePoint* out, double distance, int side) {
    const EnginePoint& p0 = pts[0];
    const EnginePoint& p1 = pts[1];
    const EnginePoint& p2 = pts[2];
    const double d = distance;
    // Along an outline the first segment is the last corner's second one,
    // with the same distance and side: same inputs, same values.
    CornerSegment& last = m_lastCornerSegment;
    const bool follows =
        last.side == side && last.distance == d && SameXY(last.from, p0) && SameXY(last.to, p1);
    const double dx1 = double(p1.x) - p0.x, dy1 = double(p1.y) - p0.y;
    const double dx2 = double(p2.x) - p1.x, dy2 = double(p2.y) - p1.y;
    const double c = dx1 * dy2 - dy1 * dx2;
    const int turn = c > 0 ? 1 : (c < 0 ? 0 : -1);
    const double len1 = follows && last.length >= 0.0 ? last.length : std::sqrt(dx1 * dx1 + dy1 * dy1);
    const double len2 = std::sqrt(dx2 * dx2 + dy2 * dy2);
    const double lens = len1 * len2;
    // cos and sin of the turn between the two directions.
    const double cosTurn = lens > 0.0 ? (dx1 * dx2 + dy1 * dy2) / lens : 0.0;
    const double sinTurn = lens > 0.0 ? std::fabs(c) / lens : 0.0;
    // Exactly in line (c == 0 with the opening above its least) the vector
    // form holds too: the mitre is the corner moved by the distance.
    if (!(lens > 0.0) || 1.0 + cosTurn < kLeastOpening || (c != 0.0 && sinTurn < kLeastTurnSine)) {
        const CornerTail known{last.direction, last.moved, last.length};
        CornerTail next{};
        const int r = CornerByAngles(pts, out, d, side, turn, follows ? &known : nullptr, next);
        last = CornerSegment{p1, p2, d, side, next.direction, next.moved, next.length};
        return r;
    }
    // The offset direction of each segment: its direction turned a quarter
    // toward the side, y pointing down.
    const double sign = side == 0 ? 1.0 : -1.0;
    const double n1x = sign * dy1 / len1, n1y = -sign * dx1 / len1;
    const double n2x = sign * dy2 / len2, n2y = -sign * dx2 / len2;
    // The mitre lies on the bisector n1 + n2 at d / cos(turn / 2) from the
    // corner: d * (n1 + n2) / (1 + cos(turn)).
    const double m = d / (1.0 + cosTurn);
    const EnginePoint A = follows ? last.moved : Pt(p0.x + d * n1x, p0.y + d * n1y);
    const EnginePoint B = Pt(p2.x + d * n2x, p2.y + d * n2y);
    const EnginePoint M = Pt(p1.x + m * (n1x + n2x), p1.y + m * (n1y + n2y));
    last = CornerSegment{p1, p2, d, side, kUnmeasured, B, len2};
    const int innerTurn = side == 0 ? 0 : 1;
    if (turn != innerTurn) {
        out[0] = A;
        out[1] = M;
        out[2] = B;
        return 3;
    }
    // An inner corner: tan(delta / 2) of the inner angle delta is
    // (1 + cos(turn)) / sin(turn). A reach within rounding of the distance
    // is measured through the angles, which decide such ties.
    const double tanHalf = (1.0 + cosTurn) / sinTurn;
    double lim1 = len1 * tanHalf, lim2 = len2 * tanHalf;
    if (std::fabs(lim1 - d) <= kTieMargin * d || std::fabs(lim2 - d) <= kTieMargin * d)
        ReachesByAngle(Direction(p0, p1), Direction(p1, p2), std::hypot(dx1, dy1), std::hypot(dx2, dy2), lim1, lim2);
    return PlaceCorner(lim1, lim2, d, A, M, B, out);
}

namespace {

// Arc followed by a segment: the segment-to-arc corner on the reversed path
// with the opposite side, its points reversed back.
int CornerArcLine(CPolylineEngine& e, const EnginePoint* pts, EnginePoint* out, double d, int side) {
    EnginePoint rev[4] = {pts[3], pts[2], pts[1], pts[0]};
    const int r = e.CornerLineArc(rev, out, d, 1 - side);
    std::reverse(out, out + r);
    if (e.m_nCornerState == 31) e.m_nCornerState = 41;
    else if (e.m_nCornerState == 32) e.m_nCornerState = 42;
    return r;
}

// Moves the r points a construction wrote at out[c] down over the last
// `drop` points of the output, leaving out the first `from` of them; returns
// the new count. A construction without points changes nothing, and a merge
// never reaches before the start of the output: when fewer points are there
// than it would drop, the construction's points start the output whole.
int Merge(EnginePoint* out, int c, int r, int drop, int from) {
    if (r <= 0) return c;
    int dest = c - drop;
    if (dest < 0) {
        dest = 0;
        from = 0;
    }
    if (r - from > 0) std::memmove(out + dest, out + c + from, static_cast<std::size_t>(r - from) * sizeof(EnginePoint));
    return dest + std::max(r - from, 0);
}

}  // namespace

EnginePoint* CPolylineEngine::OffsetOutline(const EnginePoint* pts, int count, double distance, int side, void* buf,
                                            int bufSize, int& resultCount) {
    resultCount = 0;
    if (!(distance > 0.0) || (side != 0 && side != 1) || !pts || count < 2 || !buf || bufSize <= 0) return nullptr;
    const double d = distance;
    m_nCornerState = 0;

    int n = 0;
    EnginePoint* P = ExpandCurvesEx(pts, count, buf, bufSize, 0, n);
    if (!P || n < 2) return nullptr;

    EnginePoint* result = nullptr;
    int c = 0;
    try {
        // The expanded input stays reserved at the start of the buffer.
        const std::size_t used = static_cast<std::size_t>(static_cast<char*>(GetTop()) - reinterpret_cast<char*>(P));
        const std::size_t want = static_cast<std::size_t>(n) * sizeof(EnginePoint);
        if (used > want) Free(used - want);
        ResetTemp();

        // The output grows behind the input; room for each construction is
        // reserved before it writes, so a full arena ends in the jump back.
        EnginePoint* out = static_cast<EnginePoint*>(Alloc(0, sizeof(EnginePoint)));
        int room = 0;
        auto reserve = [&](int need) {
            if (need > room) {
                Alloc(static_cast<std::size_t>(need - room), sizeof(EnginePoint));
                room = need;
            }
        };
        auto runFits = [&](int kind, int start) {
            return (kind == 0 && start + 1 < n) || (kind == 2 && start + 2 < n);
        };

        int e1 = 0;
        int k1 = NextSegmentKind(P, n, 0, e1);
        if (k1 == 255) return nullptr;
        int e2 = 0;
        int k2 = NextSegmentKind(P, n, e1, e2);
        reserve(kMaxCornerPoints);
        if (k2 == 255 || !runFits(k2, e1)) {
            if (k1 == 0 && runFits(0, 0)) c = OffsetLineRun(P, out, d, side);
            else if (k1 == 2 && runFits(2, 0)) c = OffsetArcRun(P, out, d, side);
        } else {
            if (k1 == 0 && k2 == 0) c = CornerLineLine(P, out, d, side);
            else if (k1 == 0 && k2 == 2) c = CornerLineArc(P, out, d, side);
            else if (k1 == 2 && k2 == 2) c = CornerArcArc(P, out, d, side);
            else if (k1 == 2 && k2 == 0) c = CornerArcLine(*this, P, out, d, side);

            int s = e1;
            k1 = k2;
            e1 = e2;
            while (s < n - 1) {
                k2 = NextSegmentKind(P, n, e1, e2);
                if (k2 == 255 || !runFits(k2, e1)) break;
                reserve(c + kMaxCornerPoints);
                EnginePoint* at = out + c;
                const EnginePoint* in = P + s;
                if (k1 == 0 && k2 == 0) {
                    const int r = CornerLineLine(in, at, d, side);
                    c = Merge(out, c, r == 3 ? 3 : 0, 1, 1);
                    // A crossing of the newest segment with an earlier one
                    // closes a loop; a small loop that the input does not
                    // make itself is an artefact of the offset and goes.
                    int j = 0;
                    EnginePoint X;
                    if (c >= 3 && FindCrossing(out, c - 1, j, 0, X)) {
                        const int limit = s > n - 10 ? n - 1 : s + 10;
                        int ji = 0;
                        EnginePoint Xi;
                        if (FindCrossing(P, limit, ji, j, Xi)) {
                            if (out[c - 2].code != kPointArcMiddle) out[c - 2].code = kKeepLoop;
                        } else if (LoopLength(out, c - 1, j, X) < 2.0 * d) {
                            out[j + 1] = out[c - 2];
                            out[j + 2] = out[c - 1];
                            c = j + 3;
                        }
                    }
                } else if (k1 == 0 && k2 == 2) {
                    c = Merge(out, c, CornerLineArc(in, at, d, side), 1, 1);
                } else if (k1 == 2 && k2 == 0) {
                    const int r = CornerArcLine(*this, in, at, d, side);
                    if (m_nCornerState == 41 || m_nCornerState == 42) c = Merge(out, c, r, 1, 0);
                    else c = Merge(out, c, r, 2, 1);
                    m_nCornerState = 0;
                } else if (k1 == 2 && k2 == 2) {
                    const int r = CornerArcArc(in, at, d, side);
                    if (m_nCornerState == 10 || m_nCornerState == 12 || m_nCornerState == 21) c = Merge(out, c, r, 1, 0);
                    else c = Merge(out, c, r, 2, 1);
                    m_nCornerState = 0;
                }
                s = e1;
                k1 = k2;
                e1 = e2;
            }
        }

        // Clean-up; the loop pass keeps its links in the temporary area.
        RemoveRepeatedPoints(out, c, c);
        RemoveSpikes(out, c, c);
        if (c > 0) {
            int* links = static_cast<int*>(AllocTemp(static_cast<std::size_t>(c), sizeof(int)));
            RemoveLoops(out, c, c, links);
            ResetTemp();
        }
        for (int i = 0; i < c; ++i) {
            if (out[i].code != kPointLine && out[i].code != kPointArcMiddle) out[i].code = kPointLine;
        }
        // A construction that left no points still answers with the buffer.
        if (c > 0) std::memmove(buf, out, static_cast<std::size_t>(c) * sizeof(EnginePoint));
        result = static_cast<EnginePoint*>(buf);
    } catch (const CMemArenaJump& jump) {
        m_nExitCode = jump.Code();
        return nullptr;
    }
    if (!result) return nullptr;
    resultCount = c;
    return result;
}
