// Connections between two positions, extension to a point, tie points and
// repeated runs of a needle-stitch block.
#include <vector>

#include "foundation/linkline.h"
#include "foundation/units.h"
#include "geometry/distance.h"
#include "machine/outputparams.h"
#include "stitch/needlestitch.h"

namespace {

// Steps below this length (mm) are taken as this length: a zero or negative
// step read from a profile or a record must not divide by zero.
constexpr double kMinStepMM = 0.01;

double StepOrMin(double step) { return step > 0.0 ? step : kMinStepMM; }
int JumpCountOrMin(int n) { return n > 0 ? n : 1; }

}  // namespace

void CNeedleStitch::AddConnection(int x1, int y1, int x2, int y2, const LinkLineParams& link,
                                  const OutputParams* output, bool addTrims, bool atHead) {
    AddConnectionImpl(x1, y1, x2, y2, link, output, addTrims, atHead);
}

// Returns 1 when the connection became a cut, with a point inserted at the target itself. Returns
// 0 when at most the points in between were inserted, so the target is left to the caller.
int CNeedleStitch::AddConnectionImpl(int x1, int y1, int x2, int y2, const LinkLineParams& link,
                                     const OutputParams* output, bool addTrims, bool atHead) {
    const OutputParams defaults;
    const OutputEmbroideryPart& emb = (output ? *output : defaults).embroidery;
    const double maxStep = emb.MaxStep;
    const double jumpStep = StepOrMin(emb.JumpStep);
    const int jumpsForCut = JumpCountOrMin(emb.nJumpNumForCut);
    const double linkStep = StepOrMin(link.LinkStep);

    // New points go just before the point that is first now (atHead), else
    // at the tail, so they always come out in sewing order.
    const POSITION anchor = (atHead && !m_points.IsEmpty()) ? m_points.GetHeadPosition() : nullptr;
    auto insert = [&](const NeedlePoint& p) {
        if (anchor) m_points.InsertBefore(anchor, p);
        else m_points.AddTail(p);
    };
    const POINT from = {x1, y1}, to = {x2, y2};
    const double d = PointToPointDistance(x1, y1, x2, y2) * g_dDesignUnitMM;

    // CutMode 1 cuts at any distance, 2 only from CutLength mm upwards; other values go on to the
    // link below.
    const bool cut = link.CutMode == 1 || (link.CutMode == 2 && d >= link.CutLength);
    if (cut) {
        if (addTrims) insert(NeedlePoint(kPointFunctionCode, kCodeTrim, from));
        const int code = addTrims ? kCodeTrim : kCodeNone;
        int n = jumpsForCut;
        // The minimum number of jumps is raised when it would make them too long. With d = 50, n =
        // 3, maxStep = 12 and jumpStep = 10, 16.7 is too long, so c = 5 puts jumps at 10, 20, 30,
        // 40 and the target.
        if (d / n >= maxStep) {
            int c = static_cast<int>(d / jumpStep);
            if (c <= 0 || d / c > maxStep) ++c;
            if (c >= n) n = c;
        }
        for (int i = 1; i < n; ++i)
            insert(NeedlePoint(kPointJump, code, InterpolatePoint(from, to, static_cast<double>(i) / n)));
        insert(NeedlePoint(kPointJump, code, to));
        if (addTrims) insert(NeedlePoint(kPointFunctionCode, kCodeTrim, to));
        return 1;
    }

    if (!(d > maxStep)) return 0;
    // Truncation keeps the pieces no shorter than linkStep, unless maxStep asks for one more. For
    // d = 30, linkStep = 8 and maxStep = 9, u = 3 would give 10, so u becomes 4 with pieces of
    // 7.5.
    int u = static_cast<int>(d / linkStep);
    if (u > 0 && d / u > maxStep) ++u;
    // Since d exceeds maxStep, a u of 1 was raised to 2 above; only a linkStep longer than the
    // whole distance returns here.
    if (u <= 1) return 0;
    // u pieces have u - 1 points between them; once these reach the jump number of a cut, the link
    // counts as a cut whatever CutMode says.
    const bool trimmed = u - 1 >= jumpsForCut;
    const bool startTrim = trimmed && addTrims;
    if (startTrim) insert(NeedlePoint(kPointFunctionCode, kCodeTrim, from));
    const int kind = link.LinkMode == 1 ? kPointJump : kPointStitch;
    const int code = startTrim ? kCodeTrim : kCodeNone;
    for (int i = 1; i < u; ++i)
        insert(NeedlePoint(kind, code, InterpolatePoint(from, to, static_cast<double>(i) / u)));
    if (trimmed) {
        insert(NeedlePoint(kind, code, to));
        if (addTrims) insert(NeedlePoint(kPointFunctionCode, kCodeTrim, to));
    }
    return trimmed ? 1 : 0;
}

void CNeedleStitch::ExtendToPoint(int x, int y, double step, bool atHead) {
    const NeedlePoint* end = atHead ? GetFirstPoint(1) : GetLastPoint(1);
    if (!end) return;
    LinkLineParams link;
    LinkLineParams::Init(link);
    link.LockMode = 0;
    link.FixMode = 0;
    link.CutMode = 0;
    link.LinkMode = 0;
    link.LinkStep = step;
    OutputParams output;
    output.embroidery.JumpStep = step;
    const int ex = end->x, ey = end->y;
    // At the head the new point is the start and the old first point the target, because the
    // inserted points must run in sewing order.
    if (atHead) AddConnectionImpl(x, y, ex, ey, link, &output, false, true);
    else AddConnectionImpl(ex, ey, x, y, link, &output, false, false);
    NeedlePoint p(kPointStitch, kCodeNone);
    p.x = x;
    p.y = y;
    if (atHead) m_points.AddHead(p);
    else m_points.AddTail(p);
}

// Walks from the end point towards its neighbour in m steps and back again, adding 2m - 1 points
// outside the block's old end.
void CNeedleStitch::AddTiePoints(const TieRecord& tie, double minLength, bool atStart) {
    if (!(atStart ? tie.enabledAtStart : tie.enabledAtEnd) || m_points.GetCount() < 2) return;
    POSITION ePos = atStart ? m_points.GetHeadPosition() : m_points.GetTailPosition();
    POSITION nPos = ePos;
    if (atStart) m_points.GetNext(nPos);
    else m_points.GetPrev(nPos);
    const NeedlePoint e = m_points.GetAt(ePos);
    const NeedlePoint nb = m_points.GetAt(nPos);
    const double c = PointToPointDistance(e.x, e.y, nb.x, nb.y);
    double len = tie.length;
    if (len < minLength) len = minLength;

    int m = tie.count < 1 ? 1 : tie.count;
    double t = 0.0;
    if (c > 1.0) {
        // Using 95 % of the gap keeps the outermost tie short of the neighbour. A gap of 100 with
        // m = 3 gives 31.7; a len of 20 lowers that, so the ties lie at 20, 40, 60, 40 and 20.
        t = 0.95 * c / m;
        if (t > len) t = len;
        if (t < minLength) t = minLength;
        // Raising t to the minimum can carry m steps past the neighbour: with c = 20, m = 4 and t
        // = 8, m drops to 2. A t longer than c gives 0 and so the single midpoint below.
        if (c - m * t < 0.0) m = static_cast<int>(c / t);  // t > 0 here: m * t exceeds c > 1
    }
    NeedlePoint p(kPointStitch, kCodeNone);
    if (c <= 1.0 || m < 1) {
        const POINT mid = InterpolatePoint(e.x, e.y, nb.x, nb.y, 0.5);
        p.x = mid.x;
        p.y = mid.y;
        if (atStart) m_points.AddHead(p);
        else m_points.AddTail(p);
        return;
    }
    std::vector<POINT> ties(static_cast<size_t>(m));
    for (int i = 1; i <= m; ++i) ties[i - 1] = InterpolatePoint(e.x, e.y, nb.x, nb.y, i * t / c);
    auto put = [&](const POINT& at) {
        p.x = at.x;
        p.y = at.y;
        if (atStart) m_points.InsertBefore(ePos, p);
        else m_points.AddTail(p);
    };
    for (int i = 0; i < m; ++i) put(ties[i]);
    for (int i = m - 2; i >= 0; --i) put(ties[i]);
}

// Odd n repeats each segment on its own, so the block still ends at its last point; even n runs
// the whole path back and forth and ends at the first point.
void CNeedleStitch::RepeatRun(int n) {
    if (n < 2 || m_points.GetCount() < 2) return;
    if (n % 2 == 1) {
        const int pairs = (n - 1) / 2;
        POSITION pos = m_points.GetHeadPosition();
        while (pos) {
            const NeedlePoint a = m_points.GetAt(pos);
            POSITION bPos = pos;
            m_points.GetNext(bPos);
            if (!bPos) break;
            const NeedlePoint b = m_points.GetAt(bPos);
            for (int k = 0; k < pairs; ++k) {
                // For n = 3 the single pair turns a b into a b a b, three passes over the segment.
                m_points.InsertBefore(bPos, b);
                m_points.InsertBefore(bPos, a);
            }
            pos = bPos;
        }
        return;
    }
    std::vector<NeedlePoint> run;
    run.reserve(static_cast<size_t>(m_points.GetCount()));
    for (POSITION pos = m_points.GetHeadPosition(); pos;) run.push_back(m_points.GetNext(pos));
    const int last = static_cast<int>(run.size()) - 1;
    for (int pass = 1; pass < n;) {
        // Starts one before the last point, which already ends the list; the forward pass skips
        // index 0 for the same reason.
        for (int i = last - 1; i >= 0; --i) m_points.AddTail(run[i]);
        if (++pass >= n) break;
        for (int i = 1; i <= last; ++i) m_points.AddTail(run[i]);
        ++pass;
    }
}
