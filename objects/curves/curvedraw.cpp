// Painting a curve: the outline through the pen guard, node markers, control
// handles and track lines in XOR, and the repeat copies of the view.
#include <algorithm>

#include "foundation/colors.h"
#include "foundation/settings.h"
#include "foundation/units.h"
#include "foundation/viewmapping.h"
#include "geometry/polyline_engine.h"
#include "geometry/rectvisible.h"
#include "machine/outputparams.h"
#include "objects/curves/curve.h"
#include "objects/drawpenbrush.h"
#include "objects/dispatch/objectdispatch.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdiobj.h"
#include "stitch/blockdraw.h"
#include "view/drawcontext.h"

// Sets the drawing offset of a curve for one repeat copy and takes it back.
class CurveDrawOffset {
public:
    // The new offset adds to the one already in force, so copies inside copies accumulate: 100
    // inside 40 draws at 140. The destructor therefore puts back the saved value and not zero.
    CurveDrawOffset(CCurve& curve, int dx, int dy) : m_curve(curve), m_saved(curve.m_drawOffset) {
        curve.m_drawOffset = POINT{m_saved.x + dx, m_saved.y + dy};
    }
    ~CurveDrawOffset() { m_curve.m_drawOffset = m_saved; }
    CurveDrawOffset(const CurveDrawOffset&) = delete;
    CurveDrawOffset& operator=(const CurveDrawOffset&) = delete;

private:
    CCurve& m_curve;
    POINT m_saved;
};

namespace {
// Dash pattern of control handles (window pixels).
constexpr int kHandleDashPeriod = 9;
constexpr int kHandleDash = 4;

POINT ToWindow(const DrawContext& ctx, int x, int y) {
    POINT p{x, y};
    MapDocToClientEx(p, ctx.bMapWithScroll != 0, ctx.mapping);
    return p;
}

// Saves the two repeat flags of the view and gives them back.
struct RepeatFlagsSaver {
    explicit RepeatFlagsSaver(DisplaySwitches* s) : sw(s) {
        if (sw) {
            display = sw->repeatDisplay;
            copy = sw->repeatCopy;
        }
    }
    ~RepeatFlagsSaver() {
        if (sw) {
            sw->repeatDisplay = display;
            sw->repeatCopy = copy;
        }
    }
    DisplaySwitches* sw;
    int display = 0;
    int copy = 0;
};
}  // namespace

void CCurve::Draw(DrawContext* ctx, BOOL tracking) {
    if (!m_nodes.IsEmpty()) DrawRange(ctx, m_nodes.GetHeadPosition(), m_nodes.GetTailPosition(), tracking);
}

// Each copy is drawn by calling DrawRange again, which comes back through DrawRepeatsFirst. The
// repeat display and the grid are therefore switched off before the loop; otherwise a copy would
// start the repeats anew.
void CCurve::DrawRepeatGrid(DrawContext* ctx, POSITION first, POSITION last) {
    DisplaySwitches* sw = ctx->pSwitches;
    RepeatFlagsSaver saver(sw);
    if (sw) sw->repeatDisplay = 0;
    HeadCopyGrid& grid = ctx->grid;
    grid.active = 0;
    for (int r = 0; r < std::min(grid.rows, HeadCopyGrid::kMaxRows); ++r) {
        for (int c = 0; c < std::min(grid.columns, HeadCopyGrid::kMaxColumns); ++c) {
            const BYTE code = grid.state[r][c];
            if (code != HeadCopyGrid::kOwnPlace && code != HeadCopyGrid::kCopy &&
                code != HeadCopyGrid::kActiveNeedle)
                continue;
            if (sw) sw->repeatCopy = code == HeadCopyGrid::kOwnPlace ? 0 : 1;
            CurveDrawOffset at(*this, grid.x[r][c], grid.y[r][c]);
            DrawRange(ctx, first, last, FALSE);
        }
    }
    grid.active = 1;
}

// Needs switches and output parameters that are not null; DrawRepeatsFirst tests both before the
// call. While copies are drawn repeatDisplay is 0, so the nested DrawRange calls start no further
// repeats.
bool CCurve::DrawMachineRepeats(DrawContext* ctx, POSITION first, POSITION last) {
    DisplaySwitches* sw = ctx->pSwitches;
    const OutputParams& out = *sw->outputParams;
    sw->repeatDisplay = 0;
    const int kind = out.machine.nType;
    bool drawOwn = true;
    if (kind == kMachineEmbroidery || kind == kMachineSchiffli) {
        const bool emb = kind == kMachineEmbroidery;
        const int ratio = emb ? out.embroidery.nRatio : out.schiffli.nRatio;
        const double space = emb ? out.embroidery.NeedleSpace : out.schiffli.NeedleSpace;
        // The cast drops the fraction. With ratio 2, a needle space of 12.0 and a design unit of
        // 0.5, the spacing is 48, and two copies a side land at -48, 48, -96 and 96; the middle is
        // left to the caller.
        const int spacing = static_cast<int>(ratio * space / g_dDesignUnitMM);
        const int copies = RepeatHalfCount(out);
        for (int k = 1; k <= copies; ++k) {
            for (int sign : {-1, 1}) {
                CurveDrawOffset at(*this, sign * k * spacing, 0);
                DrawRange(ctx, first, last, FALSE);
            }
        }
    } else if (kind == kMachineQuilting) {
        const OutputQuiltingPart& q = out.quilting;
        const int left = RoundToNearest(q.NeedleLLSpace / g_dDesignUnitMM);
        const int right = RoundToNearest(q.NeedleLRSpace / g_dDesignUnitMM);
        const int rows = std::max(1, std::min(q.nRowNum, OutputQuiltingPart::kMaxRows));
        int y = 0;
        for (int row = 0; row < rows; ++row) {
            const NeedlePeriodRecord& pattern = q.NeedlePeriod[row];
            // A period below 1 makes the loop use entry 0 for each pair, which also keeps the
            // modulo from dividing by zero.
            const int period = std::min(pattern.NeedlePeriodNum, OutputQuiltingPart::kMaxPeriod);
            // The letter picks the needles of a pair: L at j * left, R at right + j * left, T
            // both. With left 100, right 40 and the period L, R, T, pair 0 draws at 0, pair 1 at
            // 140, pair 2 at 200 and 240, and pair 3 starts again with L at 300.
            for (int j = 0; j < q.MaxNeedlePairNum; ++j) {
                const char ch = pattern.NeedlePeriodID[period < 1 ? 0 : j % period];
                if (ch == 'L' || ch == 'T') {
                    CurveDrawOffset at(*this, j * left, y);
                    DrawRange(ctx, first, last, FALSE);
                }
                if (ch == 'R' || ch == 'T') {
                    CurveDrawOffset at(*this, right + j * left, y);
                    DrawRange(ctx, first, last, FALSE);
                }
            }
            if (row < OutputQuiltingPart::kRowSpaces) y += RoundToNearest(q.RowSpace[row] / g_dDesignUnitMM);
        }
        // A left needle at the design's own place has drawn it already.
        const char own = q.NeedlePeriod[0].NeedlePeriodID[0];
        drawOwn = !(own == 'L' || own == 'T');
    }
    sw->repeatDisplay = 1;
    return drawOwn;
}

// True means that the curve's own place is still to be drawn. With a grid in use the answer is
// false, because the own place is one of the cells that the grid loop draws.
bool CCurve::DrawRepeatsFirst(DrawContext* ctx, POSITION first, POSITION last) {
    if (!ctx) return false;
    if (ctx->pSwitches && ctx->pSwitches->shadedPicture) return false;
    if (m_bNodeEditing && !ctx->drawEditing) return false;
    // A guide curve is drawn whatever the view's type filter hides.
    if (!IsObjectDrawable(&m_header, &m_style.role, ctx)) return false;
    if (ctx->grid.InUse()) {
        DrawRepeatGrid(ctx, first, last);
        return false;
    }
    return !(ctx->pSwitches && ctx->pSwitches->repeatDisplay && ctx->pSwitches->outputParams &&
             !DrawMachineRepeats(ctx, first, last));
}

// Also runs once for each repeat copy, with m_drawOffset set. The bounds are shifted by that
// offset, so that a copy is tested for visibility at the place where it appears.
void CCurve::DrawRange(DrawContext* ctx, POSITION first, POSITION last, BOOL tracking) {
    if (!DrawRepeatsFirst(ctx, first, last)) return;
    RECT bounds = m_header.bounds;
    OffsetRect(&bounds, m_drawOffset.x, m_drawOffset.y);
    if (m_nodes.IsEmpty() || !IsRectVisibleInContext(*ctx, bounds, 0)) return;
    if (tracking) {
        DrawRubberBand(ctx, first, last);
        return;
    }
    DrawOutline(ctx, first, last);
}

void CCurve::DrawOutline(DrawContext* ctx, POSITION first, POSITION last) {
    const BOOL closedWhole =
        m_bClosed && first == m_nodes.GetHeadPosition() && last == m_nodes.GetTailPosition();
    CDrawPenBrush guard(this, &m_style, &m_header, m_bNodeEditing, closedWhole, ctx);
    guard.Prepare(TRUE);
    // The guard must be prepared before the outline is traced and filled after it. The further
    // passes trace the same points again, one for each pen the guard manages to select.
    DrawRubberBand(ctx, first, last);
    guard.FillPath();
    if (guard.SelectWidePen()) DrawRubberBand(ctx, first, last);
    if (guard.SelectStandardPen()) DrawRubberBand(ctx, first, last);
    guard.Restore();
}

void CCurve::DrawRubberBand(DrawContext* ctx, POSITION first, POSITION last) {
    if (!ctx || !ctx->pDC || m_nodes.IsEmpty()) return;
    const BOOL closedWhole =
        m_bClosed && first == m_nodes.GetHeadPosition() && last == m_nodes.GetTailPosition();
    // To preview the closing edge, a copy of the head is appended and flattened with the rest. Two
    // nodes are too few for this, and a tail already at the head's place would give an edge
    // without length.
    POSITION added = nullptr;
    if (m_bClosingPreview && !m_bClosed && !closedWhole && m_nodes.GetCount() >= 3 &&
        last == m_nodes.GetTailPosition()) {
        const CurveNode& h = m_nodes.GetHead();
        const CurveNode& t = m_nodes.GetTail();
        if (h.x != t.x || h.y != t.y) {
            added = m_nodes.AddTail(h);
            last = added;
        }
    }
    int n = 0;
    const CurvePoint* p = CurveNodesToPoints(&m_nodes, first, last, m_nCurveDispTol, closedWhole, &n, ctx->pScratch,
                                             static_cast<int>(std::min<size_t>(ctx->scratchSize, INT32_MAX)),
                                             &ctx->mapping, ctx->bMapWithScroll, m_drawOffset);
    // Removed before the return below, so that the extra node cannot stay in the curve when
    // flattening yields nothing.
    if (added) m_nodes.RemoveAt(added);
    if (!p || n < 1) return;
    // One polyline through the points, each differing from the one before;
    // the pen ends at the last point as a run of line-tos leaves it.
    static_assert(sizeof(POINT) == sizeof(CurvePoint), "flattened points are laid out as POINTs");
    // The points are thinned in place: kept never runs ahead of i, so no unread point is
    // overwritten. (0,0), (0,0), (5,0), (5,0), (9,2) leaves three points.
    auto* pts = reinterpret_cast<POINT*>(const_cast<CurvePoint*>(p));
    int kept = 1;
    for (int i = 1; i < n; ++i)
        if (pts[i].x != pts[kept - 1].x || pts[i].y != pts[kept - 1].y) pts[kept++] = pts[i];
    CDC* dc = ctx->pDC;
    if (kept > 1) dc->Polyline(pts, kept);
    dc->MoveTo(pts[kept - 1].x, pts[kept - 1].y);
}

// Redraws the segments that meet where a closed curve begins and ends. One range that spans the
// whole curve, or the same range found from both ends, is drawn once.
void CCurve::DrawClosingSegments(DrawContext* ctx) {
    if (!m_bClosed || m_nodes.GetCount() <= 2) return;
    POSITION f1 = nullptr, l1 = nullptr, f2 = nullptr, l2 = nullptr;
    if (!GetSegmentRange(m_nodes.GetHeadPosition(), &f1, &l1)) return;
    DrawRange(ctx, f1, l1, FALSE);
    if (f1 == m_nodes.GetHeadPosition() && l1 == m_nodes.GetTailPosition()) return;
    if (GetSegmentRange(m_nodes.GetTailPosition(), &f2, &l2) && (f2 != f1 || l2 != l1)) DrawRange(ctx, f2, l2, FALSE);
}

void CCurve::DrawTrackLine(DrawContext* ctx, POSITION first, POSITION last) {
    if (!ctx || !ctx->pDC || !first) return;
    CDC* dc = ctx->pDC;
    const int rop = dc->SetROP2(R2_XORPEN);
    // The background is built into the XOR pen: over the plain background the line shows the
    // curve's colour, since b ^ (c ^ b) is c, and drawing it a second time brings the background
    // back.
    CPen pen(PS_SOLID, 1, m_style.colour ^ ctx->background);
    CPen* old = dc->SelectObject(&pen);
    bool started = false;
    POINT prev{};
    for (POSITION pos = first; pos;) {
        const POSITION here = pos;
        const CurveNode& n = m_nodes.GetNext(pos);
        const POINT w = ToWindow(*ctx, n.x + m_drawOffset.x, n.y + m_drawOffset.y);
        if (!started) dc->MoveTo(w.x, w.y);
        else if (w.x != prev.x || w.y != prev.y) dc->LineTo(w.x, w.y);
        started = true;
        prev = w;
        if (here == last) break;
    }
    dc->SelectObject(old);
    if (m_bNodeEditing) dc->SetROP2(rop);
}

void CCurve::RedrawTracking(DrawContext* ctx, POSITION first, POSITION last, BOOL outline, BOOL marks, BOOL track) {
    if (outline) DrawRange(ctx, first, last, FALSE);
    if (marks) DrawNodeMarks(ctx, first, last);
    if (track) {
        POSITION end = nullptr;
        int count = 0;
        // The track line ends where the segment starting at first ends, whatever last is. Only
        // segments with control points have one: its straight lines run through the controls.
        const int kind = GetNodeNeighbours(first, &end, &count);
        if (kind == kNodeQuadControl || kind == kNodeCubicControl) DrawTrackLine(ctx, first, end);
    }
}

// Compares addresses, so the node must be the element inside the list; a copy with equal values
// gets 1. With a single node the head test wins and the answer is 0.
int CCurve::GetNodeMarkStyle(const CurveNode* node) const {
    if (!node || m_nodes.IsEmpty()) return 1;
    if (node == &m_nodes.GetHead()) return 0;
    if (node == &m_nodes.GetTail()) return 2;
    return 1;
}

int CCurve::GetNodeMarkStyleAt(POSITION pos) const {
    if (!pos || m_nodes.IsEmpty()) return 1;
    if (pos == m_nodes.GetHeadPosition()) return 0;
    if (pos == m_nodes.GetTailPosition()) return 2;
    return 1;
}

void CCurve::DrawNodeMarks(DrawContext* ctx, POSITION first, POSITION last) {
    if (!ctx || !ctx->pDC || !first) return;
    const POSITION tail = m_nodes.GetTailPosition();
    // The tail of a closed curve repeats its head: its marker is not drawn.
    if (m_bClosed && first == tail) return;
    for (POSITION pos = first; pos;) {
        const POSITION here = pos;
        CurveNode n = m_nodes.GetNext(pos);
        if (m_bClosed && here == tail) break;
        n.x += m_drawOffset.x;
        n.y += m_drawOffset.y;
        n.DrawNodeMarkXor(*ctx, GetNodeMarkStyleAt(here) == 0);
        if (here == last) break;
    }
}

void CCurve::DrawAllNodeMarks(DrawContext* ctx) {
    if (!m_nodes.IsEmpty()) DrawNodeMarks(ctx, m_nodes.GetHeadPosition(), m_nodes.GetTailPosition());
}

void CCurve::DrawHitNodeMark(DrawContext* ctx, const HitTestInfo* hit) {
    if (!hit || hit->hitKind != 2 || !hit->hitItem) return;
    DrawNodeMarks(ctx, hit->hitItem, hit->hitItem);
}

void CCurve::DrawControlHandles(DrawContext* ctx, POSITION first, POSITION last) {
    if (!ctx || !ctx->pDC || !first) return;
    CDC* dc = ctx->pDC;
    CROP2Guard rop(dc, R2_XORPEN);
    CPenGuard pen(dc, &g_penHandLine);
    auto dashed = [&](const CurveNode& a, const CurveNode& b) {
        const POINT p = ToWindow(*ctx, a.x + m_drawOffset.x, a.y + m_drawOffset.y);
        const POINT q = ToWindow(*ctx, b.x + m_drawOffset.x, b.y + m_drawOffset.y);
        DrawDashedLine(dc, p.x, p.y, q.x, q.y, kHandleDashPeriod, kHandleDash);
    };
    POSITION pos = first;
    // A range that starts on a cubic control is taken to start on the second one of its segment:
    // its handle runs to the next node, and the walk over whole segments goes on from there.
    if (m_nodes.GetAt(pos).code == kNodeCubicControl) {
        POSITION next = pos;
        m_nodes.GetNext(next);
        if (next) dashed(m_nodes.GetAt(pos), m_nodes.GetAt(next));
        if (pos == last) return;
        pos = next;
    }
    while (pos) {
        POSITION end = nullptr;
        int count = 0;
        const int kind = GetNodeNeighbours(pos, &end, &count);
        if (kind < 0 || kind == kNoSegment || !end) break;
        // Four nodes are start, two controls and end. Handles join the start to the first control
        // and the second control to the end, but not the controls to each other. Other segments
        // are stepped over without a handle.
        if (kind == kNodeCubicControl && count == 4) {
            POSITION c1 = pos;
            m_nodes.GetNext(c1);
            POSITION c2 = c1;
            m_nodes.GetNext(c2);
            dashed(m_nodes.GetAt(pos), m_nodes.GetAt(c1));
            dashed(m_nodes.GetAt(c2), m_nodes.GetAt(end));
        }
        // Looks for last inside the segment, short of its end. With cubic segments of nodes 0 to 3
        // and 3 to 6, last = 2 stops after the first through passedLast, last = 3 stops there
        // through end == last, and last = 6 goes on to the second.
        bool passedLast = pos == last;
        for (POSITION walk = pos; walk && walk != end && !passedLast;) {
            m_nodes.GetNext(walk);
            if (walk == last && walk != end) passedLast = true;
        }
        if (passedLast || end == last) break;
        pos = end;
    }
}

void CCurve::DrawAllControlHandles(DrawContext* ctx) {
    if (!m_nodes.IsEmpty()) DrawControlHandles(ctx, m_nodes.GetHeadPosition(), m_nodes.GetTailPosition());
}

// Covers the closing point from both sides, head first. The two ranges are tested separately, so
// finding none at the head does not suppress the tail's handles.
void CCurve::DrawEndControlHandles(DrawContext* ctx) {
    if (!m_bClosed || m_nodes.GetCount() <= 2) return;
    POSITION f = nullptr, l = nullptr;
    if (GetControlRange(m_nodes.GetHeadPosition(), &f, &l)) DrawControlHandles(ctx, f, l);
    if (GetControlRange(m_nodes.GetTailPosition(), &f, &l)) DrawControlHandles(ctx, f, l);
}
