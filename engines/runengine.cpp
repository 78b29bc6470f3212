/*
 * Turns a guide path into needle points inside one memory region lent by the caller. GetPoints and
 * GetEnginePoints both go through Run, which guards RunSteps: curves are expanded, points are
 * placed behind the expansion and moved to the region's start, and locks, filtering, splitting and
 * repeats then work on that array. The steps share the region's low top, which must sit right
 * behind the array, because the next Alloc is taken as its continuation. Settings come from
 * LoadRunParams or SetInput and have to be in place before a run; the lock settings also come
 * through SetLockParams.
 */
#include "engines/runengine.h"
#include "engines/pathrepeat.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

#include "foundation/records_stitch.h"
#include "geometry/angles.h"
#include "geometry/numeric.h"

namespace {
constexpr std::uint32_t kPointSize = sizeof(EnginePoint);
constexpr BYTE kSectionOutside = 0x80;  // top bit: the point lies outside every section
constexpr BYTE kJumpCode = 1;
constexpr double kTinyStep = 1e-15;
constexpr double kMaxLockStep = 10000.0;
constexpr double kMinLockStep = 0.1;
constexpr int kMaxLockCount = 100;
constexpr int kMaxEndLock = 3;
constexpr int kMaxStartLock = 2;
constexpr double kLockShare = 0.95;       // locks take at most this share of the first step
constexpr double kSmallRemainder = 0.01;  // of a step, absorbed by small equal division

POINT At(const EnginePoint& p) { return POINT{p.x, p.y}; }

double Distance(const EnginePoint& a, const EnginePoint& b) {
    return std::hypot(double(b.x) - a.x, double(b.y) - a.y);
}

// Rounds to whole units, so a placed point can lie a little off the line and a step can differ
// slightly from the computed spacing.
EnginePoint Lerp(const EnginePoint& a, const EnginePoint& b, double t, BYTE code) {
    EnginePoint p(RoundToInt(a.x + (double(b.x) - a.x) * t), RoundToInt(a.y + (double(b.y) - a.y) * t), code, 0);
    return p;
}

std::size_t Bytes(int count) { return static_cast<std::size_t>(count) * kPointSize; }
}  // namespace

// Points and buffer are kept as bare pointers, so both must outlive the run. The run record brings
// no lock settings here: both lock types stay 0 and AddLocks adds nothing until SetLockParams is
// called.
CRunEngine::CRunEngine(const EnginePoint* points, int count, int closed, const RunParams& params, void* buffer,
                       std::size_t size)
    : m_pInput(points), m_nInput(count), m_bClosed(closed), m_pBuffer(buffer), m_nBufferSize(size) {
    LoadRunParams(params, false);
}

CRunEngine::~CRunEngine() = default;

void CRunEngine::LoadRunParams(const RunParams& params, bool textGuide) {
    m_params.divisionMode = params.division;
    // With variable length on, the spacing starts from the minimum step instead of the normal one.
    m_params.stitchLength = params.variableLength == 1 && !textGuide ? params.minStep : params.step;
    m_params.minLength = params.minStep;
    m_params.maxLength = params.maxStep;
    m_params.keepVertices = params.keepVertices;
    m_params.fixedCount = 0;
    m_params.repeatCount = params.repeat;
    m_bInsertJumps = textGuide ? 0 : params.insertJump;
    m_bWholeRepeat = textGuide ? 0 : params.wholeRepeat;
    m_bAlternateRepeat = textGuide ? 0 : params.wordA;
}

void CRunEngine::SetInput(const EnginePoint* points, int count, int closed, const RunEngineParams& params,
                          const TieRequest& lock, void* buffer, std::size_t size) {
    m_pInput = points;
    m_nInput = count;
    m_bClosed = closed;
    m_pBuffer = buffer;
    m_nBufferSize = size;
    m_params = params;
    // The request is kept twice: as it came in m_savedLock, for handing on to sub-runs, and
    // clamped in m_lock, which the run itself uses. A later SetLockParams changes only m_lock.
    m_savedLock = lock;
    SetLockParams(lock);
}

void CRunEngine::SetLockParams(const TieRequest& lock) {
    m_lock = lock;
    m_lock.tieOffType = std::clamp(lock.tieOffType, 0, kMaxEndLock);
    m_lock.tieInType = std::clamp(lock.tieInType, 0, kMaxStartLock);
    if (m_lock.length > kMaxLockStep) m_lock.length = kMaxLockStep;
    // Written as a negated comparison so that a NaN length also ends up at the minimum step.
    if (!(m_lock.length >= kMinLockStep)) m_lock.length = kMinLockStep;
    if (m_lock.count > kMaxLockCount) m_lock.count = kMaxLockCount;
    if (m_lock.count <= 0) m_lock.count = 1;
}

// Exponent 1 with factor 10.0 gives a scale of 100, so a length of 2.5 becomes 250. The lengths
// are changed in place, so a second call scales them again, and the lock length is not clamped
// afresh. m_savedLock keeps its unscaled length.
void CRunEngine::ScaleLengths(int exponent, double factor) {
    if (exponent <= 0 && factor == 1.0) return;
    const double scale = factor * std::pow(10.0, exponent);
    m_params.stitchLength *= scale;
    m_params.minLength *= scale;
    m_params.maxLength *= scale;
    if (m_lock.tieOffType != 0 || m_lock.tieInType != 0) m_lock.length *= scale;
}

GridPoint* CRunEngine::GetPoints(int& count) {
    EnginePoint* result = nullptr;
    if (Run(false, result, count) != 1) {
        count = 0;
        return nullptr;
    }
    // The 8-byte form is written over the 12-byte one from the front: each
    // point is read before anything is written over it.
    GridPoint* out = reinterpret_cast<GridPoint*>(result);
    for (int i = 0; i < count; ++i) {
        const GridPoint p{result[i].x, result[i].y};
        std::memcpy(out + i, &p, sizeof p);
    }
    return out;
}

EnginePoint* CRunEngine::GetEnginePoints(int& count) {
    EnginePoint* result = nullptr;
    if (Run(true, result, count) != 1) {
        count = 0;
        return nullptr;
    }
    return result;
}

int CRunEngine::Run(bool coded, EnginePoint*& result, int& count) {
    result = nullptr;
    count = 0;
    // RunSteps may leave early without a result, for instance when nothing remains after
    // expansion. The check below treats that like a failure inside RunEntry, so callers see either
    // points or null with count 0, never something in between.
    const bool ok = RunEntry(m_pBuffer, m_nBufferSize, [&] { RunSteps(coded, result, count); });
    if (!ok || !result || count <= 0) {
        result = nullptr;
        count = 0;
        return -1;
    }
    return 1;
}

void CRunEngine::RunSteps(bool coded, EnginePoint*& result, int& count) {
    m_dPathLength = -1.0;
    m_bKeepVertices = m_params.keepVertices;
    // A length that is not positive would divide by zero or never end a walk.
    if (!(m_params.maxLength > 0.0) || !m_pInput || m_nInput <= 0) Fail(1);
    // A request for no elements yields the address where the region starts without using up room.
    // The finished points are collected there.
    EnginePoint* base = static_cast<EnginePoint*>(Alloc(0, kPointSize));
    if (m_nInput == 1) {
        *static_cast<EnginePoint*>(Alloc(1, kPointSize)) = m_pInput[0];
        base->code = 0;
        result = base;
        count = 1;
        return;
    }
    int expandedCount = 0;
    EnginePoint* expanded = Expand(expandedCount);
    if (!expanded || expandedCount <= 0) return;
    // Fixed count: the spacing follows from the path length.
    if (m_bKeepVertices && (m_params.divisionMode < 1 || m_params.divisionMode > 3)) m_params.divisionMode = 1;
    // A path of 900 with a fixed count of 10 gives 900 / 9 = 100, since ten points enclose nine
    // steps. Expand must have run first, as it measures m_dPathLength. The result replaces the
    // stitch length in m_params.
    if (m_params.fixedCount > 1) m_params.stitchLength = m_dPathLength / (m_params.fixedCount - 1);
    if (m_params.divisionMode == kRunDivideEqualDistance && !(m_params.stitchLength > 0.0)) Fail(1);

    // The new points grow directly behind the expanded path, which is still being read while they
    // are placed. Only afterwards may they be moved over it.
    EnginePoint* placed = static_cast<EnginePoint*>(GetTop());
    int n = DistributePoints(expanded, expandedCount);
    if (n <= 0) return;
    // There can be more placed points than expanded ones, so the source and target ranges may
    // overlap; memmove allows for that.
    std::memmove(base, placed, Bytes(n));
    // Puts the low top right behind the moved points, so that the Alloc calls in AddLocks extend
    // this array without a gap.
    SetTop(base + n);
    n = AddLocks(base, n);
    n = FilterAndSplit(base, n, coded);
    n = ApplyRepeat(base, n, coded);
    result = base;
    count = n;
}

EnginePoint* CRunEngine::Expand(int& count) {
    CPolylineEngine polyline;
    // The polyline engine takes the room as an int, so a larger region is cut to INT_MAX.
    const std::size_t free = std::min<std::size_t>(GetFreeSize(), INT_MAX);
    void* top = GetTop();
    EnginePoint* pts = m_bKeepVertices
                           ? polyline.ExpandCurvesBySegment(m_pInput, m_nInput, top, static_cast<int>(free), m_bClosed, count)
                           : polyline.ExpandCurvesEx(m_pInput, m_nInput, top, static_cast<int>(free), m_bClosed, count);
    if (polyline.m_nExitCode != 0) {
        std::memcpy(m_szError, polyline.m_szError, sizeof m_szError);
        Fail(polyline.m_nExitCode);
    }
    if (!pts || count <= 0) return nullptr;
    // The expansion was written at the low top: it becomes the first block.
    Alloc(static_cast<std::uint32_t>(count), kPointSize);
    // Sections: runs of points inside a section, the outside points skipped.
    double length = 0.0;
    // Only distances within a section count. The gap from the last point of one section to the
    // first of the next adds nothing to the length.
    for (int i = 0; i < count;) {
        while (i < count && (pts[i].code & kSectionOutside)) ++i;
        if (i >= count) break;
        int j = i + 1;
        while (j < count && !(pts[j].code & kSectionOutside)) ++j;
        length += PathLength(pts + i, j - i);
        i = j;
    }
    m_dPathLength = length;
    return pts;
}

double CRunEngine::PathLength(const EnginePoint* points, int count) {
    double length = 0.0;
    for (int i = 0; i + 1 < count;) {
        const BYTE next = points[i + 1].code;
        if (next == kPointArcMiddle && i + 2 < count) {
            length += ArcLength3(At(points[i]), At(points[i + 1]), At(points[i + 2]));
            // The arc's end point becomes the start of the next piece, so it is not skipped.
            i += 2;
        } else if (next == kPointSpline || next == kPointQuadControl) {
            int j = i + 1;
            while (j + 1 < count && (points[j + 1].code == kPointSpline || points[j + 1].code == kPointQuadControl)) ++j;
            i = j;
        } else {
            length += Distance(points[i], points[i + 1]);
            ++i;
        }
    }
    return length;
}

// Returns the spacing that makes a length come out evenly, or the plain step for equal distance.
// If the step is next to nothing or a value is NaN, the two equal divisions return the whole
// length, which means a single step.
double CRunEngine::DivideLengthByMode(double length, double step, int mode) {
    if (!(step >= kTinyStep) || !(length >= 0.0)) return mode == kRunDivideEqualDistance ? step : length;
    // The remainder is spread over the whole steps, making them longer: length 1050 with step 100
    // has c = 10 and rest 50, which gives 105. A length shorter than one step is returned as it
    // is.
    if (mode == kRunDivideLarge) {
        const double c = std::trunc(length / step);
        if (c <= 0.0) return length;
        const double rest = length - step * c;
        return rest > 0.0 ? step + rest / c : step;
    }
    // One more step is used, making them shorter: 1050 with step 100 gives 1050 / 11, about 95.5.
    // For 1000.5 the rest of 0.5 is under one hundredth of a step, so 100 stays and no extra step
    // is squeezed in.
    if (mode == kRunDivideSmall) {
        const double c = std::trunc(length / step);
        return length - step * c > kSmallRemainder * step ? length / (c + 1.0) : step;
    }
    return step;
}

int CRunEngine::DistributePoints(EnginePoint* expanded, int count) {
    int total = 0;
    if (!m_bKeepVertices) {
        if (m_dPathLength < 0.0) m_dPathLength = PathLength(expanded, count);
        const double step = DivideLengthByMode(m_dPathLength, m_params.stitchLength, m_params.divisionMode);
        return PlacePointsAlongPath(expanded, count, step);
    }
    // Each section gets its own spacing and its own first and last point, which is what keeps the
    // vertices. With step 100 and large division, sections of 250 and 430 are walked at 125 and
    // 107.5.
    for (int i = 0; i < count;) {
        while (i < count && (expanded[i].code & kSectionOutside)) ++i;
        if (i >= count) break;
        int j = i + 1;
        while (j < count && !(expanded[j].code & kSectionOutside)) ++j;
        const double step =
            DivideLengthByMode(PathLength(expanded + i, j - i), m_params.stitchLength, m_params.divisionMode);
        total += PlacePointsAlongPath(expanded + i, j - i, step);
        i = j;
    }
    return total;
}

int CRunEngine::PlacePointsAlongPath(const EnginePoint* points, int count, double step) {
    if (count <= 0) return 0;
    int placed = 0;
    auto append = [&](const EnginePoint& p) {
        EnginePoint* q = static_cast<EnginePoint*>(Alloc(1, kPointSize));
        q->Set(p.x, p.y, 0);
        q->pad = 0;
        ++placed;
    };
    append(points[0]);
    if (count < 2) return placed;
    // A spacing that is not positive places nothing between the ends.
    const bool walk = step > 0.0;
    // Distance covered since the last placed point, carried across the corners of the polyline. It
    // stays below step between pieces, so the first position on the next piece is above zero.
    double d = 0.0;
    for (int i = 0; walk && i + 1 < count;) {
        const bool arc = points[i + 1].code != 0 && i + 2 < count;
        const EnginePoint& a = points[i];
        const EnginePoint& b = arc ? points[i + 2] : points[i + 1];
        const double c = arc ? ArcLength3(At(a), At(points[i + 1]), At(b)) : Distance(a, b);
        d += c;
        if (d >= step && c > 0.0) {
            // With step 100 and pieces of 70 and 180, d is 70 after the first and 250 after the
            // second. The first point then falls at 180 - 150 = 30, the next at 130, and d carries
            // on with 50.
            double pos = c - (d - step);
            double last = pos;
            for (; pos <= c; pos += step) {
                if (arc) {
                    POINT p;
                    PointOnArc3(p, At(a), At(points[i + 1]), At(b), pos / c);
                    append(EnginePoint(p.x, p.y, 0, 0));
                } else {
                    append(Lerp(a, b, pos / c, 0));
                }
                last = pos;
            }
            d = c - last;
        }
        i += arc ? 2 : 1;
    }
    // The end is added even if a step has just landed on it. FilterAndSplit drops such a twin when
    // the minimum length is above zero.
    append(points[count - 1]);
    return placed;
}

// Writes n steps out from the first point and n - 1 back, without the first point itself. The
// caller places that point next to them.
int CRunEngine::MakeLockStitches(const EnginePoint& from, const EnginePoint& towards, EnginePoint* out) const {
    const double lockStep = std::max(m_lock.length, m_params.minLength);
    const double len = Distance(from, towards);
    int n = std::max(m_lock.count, 1);
    if (len > 1.0) {
        // With lock length 40, count 3 and a first step of 100, w is 95 / 3, about 31.7. The
        // points lie at 32, 63 and 95, then 63 and 32.
        double w = std::min(lockStep, kLockShare * len / n);
        // The minimum length wins over the share of the step, so the count may have to give way:
        // with a minimum of 45 in the same example, 3 × 45 exceeds 100 and n falls to 2.
        w = std::max(w, m_params.minLength);
        if (n * w > len) n = static_cast<int>(len / w);
        if (n >= 1) {
            int k = 0;
            for (int i = 1; i <= n; ++i) out[k++] = Lerp(from, towards, i * w / len, 0);
            for (int i = n - 1; i >= 1; --i) out[k++] = out[i - 1];
            return k;
        }
    }
    // Reached when the step is at most one unit long or shorter than w: one point halfway serves
    // as the lock.
    out[0] = Lerp(from, towards, 0.5, 0);
    return 1;
}

int CRunEngine::AddLocks(EnginePoint* base, int count) {
    if (count < 2) return count;
    // Enough for the 2 × count - 1 points MakeLockStitches can write, as it never raises the
    // count.
    const std::uint32_t room = 2u * static_cast<std::uint32_t>(std::max(m_lock.count, 1));
    if (m_lock.tieInType != 0) {
        EnginePoint* lock = static_cast<EnginePoint*>(AllocTemp(room, kPointSize));
        const int k = MakeLockStitches(base[0], base[1], lock);
        // Only lengthens the array by k points; the path is then shifted back and the lock copied
        // in front, so the run comes back to its first point before setting off.
        Alloc(static_cast<std::uint32_t>(k), kPointSize);
        std::memmove(base + k, base, Bytes(count));
        std::memcpy(base, lock, Bytes(k));
        FreeTemp(room * kPointSize);
        count += k;
    }
    if (m_lock.tieOffType != 0) {
        EnginePoint* lock = static_cast<EnginePoint*>(AllocTemp(room, kPointSize));
        // The count already includes a lock at the start, so the last two entries are still the
        // path's own end points, and the lock runs back along the last step.
        const int k = MakeLockStitches(base[count - 1], base[count - 2], lock);
        std::memcpy(Alloc(static_cast<std::uint32_t>(k), kPointSize), lock, Bytes(k));
        FreeTemp(room * kPointSize);
        count += k;
    }
    return count;
}

int CRunEngine::FilterAndSplit(EnginePoint* base, int count, bool coded) {
    if (count < 2) return count;
    const double minLen = m_params.minLength;
    const double maxLen = m_params.maxLength;
    int kept = count;
    // Dropping short steps needs three points; a single step longer than the
    // maximum is still split below.
    if (count >= 3) {
        // Copied because the compaction below may write over this slot. With a minimum of 10 and
        // points at 0, 4, 15, 22 and 30, 22 is too close to the end, so lastKept is 15; 4 is too
        // close to 0, and 0, 15, 30 remain.
        const EnginePoint lastPoint = base[count - 1];
        int lastKept = -1;
        for (int i = count - 2; i >= 0; --i) {
            if (Distance(base[i], lastPoint) >= minLen) {
                lastKept = i;
                break;
            }
        }
        if (lastKept < 0) {
            // Every other point lies too close to the end, so just the first is left and the low
            // top is set to match.
            SetTop(base + 1);
            return 1;
        }
        // In place: the kept points only ever move forward.
        kept = 1;
        for (int i = 1; i <= lastKept; ++i)
            if (Distance(base[i], base[kept - 1]) >= minLen) base[kept++] = base[i];
        base[kept++] = lastPoint;
        SetTop(base + kept);
    }
    // Pass 2: the kept points parked, the split path rebuilt in their place.
    const std::size_t bytes = Bytes(kept);
    // Splitting can make the path longer than its source, so rebuilding it without parking would
    // overwrite points not yet read.
    const EnginePoint* src = static_cast<const EnginePoint*>(MoveToTemp(base, bytes));
    const BYTE innerCode = coded && m_bInsertJumps ? kJumpCode : 0;
    int n = 0;
    auto append = [&](const EnginePoint& p) {
        *static_cast<EnginePoint*>(Alloc(1, kPointSize)) = p;
        ++n;
    };
    append(src[0]);
    for (int i = 1; i < kept; ++i) {
        const double len = Distance(src[i - 1], src[i]);
        if (len > maxLen) {
            // A step of 250 with a maximum of 100 gives 3 pieces, with inner points at one third
            // and two thirds. Only these inner points get the jump code. RunSteps has refused a
            // maximum that is not positive, so the division holds.
            const int pieces = static_cast<int>(len / maxLen) + 1;
            for (int k = 1; k < pieces; ++k) append(Lerp(src[i - 1], src[i], double(k) / pieces, innerCode));
        }
        append(src[i]);
    }
    FreeTemp(bytes);
    return n;
}

int CRunEngine::ApplyRepeat(EnginePoint* base, int count, bool coded) {
    const int r = m_params.repeatCount;
    const bool alternate = coded && m_bAlternateRepeat;
    // An odd count such as 3 repeats segment by segment and an even one such as 2 does not, unless
    // alternate repeat is on. The whole-repeat and alternate flags count only for coded output, so
    // GetPoints ignores both.
    const bool perSegment = alternate || (r % 2 == 1 && !(coded && m_bWholeRepeat));
    return RepeatPoints(*this, base, count, r, perSegment, alternate);
}
