/*
 * Decides the ties of one stitch object against a single global context that describes its
 * neighbours. The setters store the previous end, the object's own ends and the next start, and
 * DecideTies then reads them without changing them. The transform rule at the end leaves the
 * context alone and works from the system parameters and the class of the matrix.
 */
#include "foundation/tiedecision.h"

#include <cmath>

#include "foundation/linkline.h"
#include "foundation/units.h"
#include "geometry/matrix.h"
#include "stitch/stitchcontainer.h"

TieContext g_tieContext;

namespace {


// A missing point counts as no trim, so a neighbour known only by its coordinates gives no tie
// under the trim rule.
bool IsTrimPoint(const NeedlePoint* p) { return p && p->IsTrim(); }

double DistanceMM(int x1, int y1, int x2, int y2) {
    // Widened before subtracting, since the difference of two far-apart ints can overflow an int.
    const double dx = static_cast<double>(x2) - x1;
    const double dy = static_cast<double>(y2) - y1;
    return std::sqrt(dx * dx + dy * dy) * g_dDesignUnitMM;
}

// Mode 1 ties in whatever the context holds; mode 2 needs a valid previous object. With LockMode2
// 1, a gap from (0,0) to (300,400) is 500 units or 5 mm, which ties for a LockLength of 3.
bool WantsTieIn(const LinkLineParams& params, const TieContext& c) {
    if (params.LockMode == 1) return true;
    if (params.LockMode != 2 || c.previousValid != 1) return false;
    if (params.LockMode2 == 0) return IsTrimPoint(c.previousLast);
    if (params.LockMode2 == 1 && c.ownStartValid) {
        const int px = c.previousLastNeedle ? c.previousLastNeedle->x : c.previousEndX;
        const int py = c.previousLastNeedle ? c.previousLastNeedle->y : c.previousEndY;
        return DistanceMM(px, py, c.ownStartX, c.ownStartY) >= params.LockLength;
    }
    return false;
}

bool WantsTieOff(const LinkLineParams& params, const TieContext& c) {
    if (params.FixMode == 1) return true;
    if (params.FixMode != 2 || c.nextValid != 1) return false;
    if (params.FixMode2 == 0) return IsTrimPoint(c.nextFirst);
    if (params.FixMode2 == 1 && c.ownEndValid) {
        // The needle point wins over the stored start; the coordinates serve only when there is
        // none.
        const int nx = c.nextFirstNeedle ? c.nextFirstNeedle->x : c.nextStartX;
        const int ny = c.nextFirstNeedle ? c.nextFirstNeedle->y : c.nextStartY;
        return DistanceMM(c.ownEndX, c.ownEndY, nx, ny) >= params.FixLength;
    }
    return false;
}

}  // namespace

int DecideTies(const LinkLineParams& params, TieRequest& request) {
    request = TieRequest{};
    if (WantsTieIn(params, g_tieContext)) request.tieInType = params.LockType + 1;
    if (WantsTieOff(params, g_tieContext)) request.tieOffType = params.FixType + 1;
    // Without a tie, length and count keep the defaults of the reset request.
    if (!request.tieInType && !request.tieOffType) return 0;
    request.length = params.RunStep;
    request.count = params.Number;
    return 1;
}

// A null stitch leaves the earlier previous object in force. The stored pointers are borrowed from
// the container.
void SetTiePrevious(const CStitch* stitch, int endX, int endY) {
    if (!stitch) return;
    g_tieContext.previousValid = 1;
    g_tieContext.previousLast = stitch->GetLastPoint(0);
    g_tieContext.previousLastNeedle = stitch->GetLastPoint(1);
    g_tieContext.previousEndX = endX;
    g_tieContext.previousEndY = endY;
}

void SetTieNextPoint(int x, int y) {
    g_tieContext.nextValid = 1;
    // Cleared so that points of an earlier neighbour cannot override the new coordinates.
    g_tieContext.nextFirst = nullptr;
    g_tieContext.nextFirstNeedle = nullptr;
    g_tieContext.nextStartX = x;
    g_tieContext.nextStartY = y;
}

void RestoreTieNext(const TieNext& saved) {
    g_tieContext.nextValid = saved.valid;
    g_tieContext.nextFirst = saved.first;
    g_tieContext.nextFirstNeedle = saved.firstNeedle;
    g_tieContext.nextStartX = saved.x;
    g_tieContext.nextStartY = saved.y;
}

TieNext SaveTieNext() {
    return TieNext{g_tieContext.nextValid, g_tieContext.nextFirst, g_tieContext.nextFirstNeedle,
                   g_tieContext.nextStartX, g_tieContext.nextStartY};
}

void SetTieOwnEnds(int startX, int startY, int endX, int endY) {
    g_tieContext.ownStartValid = 1;
    g_tieContext.ownEndValid = 1;
    g_tieContext.ownStartX = startX;
    g_tieContext.ownStartY = startY;
    g_tieContext.ownEndX = endX;
    g_tieContext.ownEndY = endY;
}

void EnableTieContext(int on) {
    // Only the flags change here; positions hold their old values until the setters run. With the
    // flags at 0, mode 2 yields no tie, while mode 1 still does.
    g_tieContext.previousValid = g_tieContext.ownStartValid = g_tieContext.ownEndValid =
        g_tieContext.nextValid = on;
    if (on) return;
    // The references point into containers that may go away after the run.
    g_tieContext.previousLast = g_tieContext.previousLastNeedle = nullptr;
    g_tieContext.nextFirst = g_tieContext.nextFirstNeedle = nullptr;
}

void TransformKeepsStitches(const AffineMatrix& matrix, const CStitch* stitch, int& applyToRotation,
                            int& applyToMirror) {
    applyToRotation = applyToMirror = 0;
    const EmbroiderySysParams& s = g_embroiderySysParams;
    if ((s.bReCreateStitch_Mirror && s.bReCreateStitch_Rotate) || !stitch || !stitch->GetFirstPoint(1)) return;
    const int kind = MatrixClassify(matrix);
    // At most one flag is set, and other matrix classes leave both at 0.
    if (!s.bReCreateStitch_Mirror && (kind == 3 || kind == 4 || kind == 5)) applyToMirror = 1;
    else if (!s.bReCreateStitch_Rotate && kind == 2) applyToRotation = 1;
}
