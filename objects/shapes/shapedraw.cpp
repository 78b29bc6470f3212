#include "objects/shapes/shapedraw.h"

#include <algorithm>

#include "foundation/colors.h"
#include "foundation/units.h"
#include "foundation/viewmapping.h"
#include "geometry/rectvisible.h"
#include "machine/outputparams.h"
#include "objects/dispatch/objectdispatch.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdiobj.h"
#include "view/drawcontext.h"
#include "view/pointmarker.h"

namespace shape {
namespace {

// Moves the shape to offsets for its copies and always back to where it
// was, also when a draw throws.
class CopyPlacer {
public:
    explicit CopyPlacer(const DrawCallbacks& cb) : m_cb(cb) {}
    ~CopyPlacer() { MoveTo(0, 0); }
    CopyPlacer(const CopyPlacer&) = delete;
    CopyPlacer& operator=(const CopyPlacer&) = delete;

    void MoveTo(int x, int y) {
        if (x == m_at.x && y == m_at.y) return;
        m_cb.moveBy(x - m_at.x, y - m_at.y);
        m_at = POINT{x, y};
    }
    void DrawAt(int x, int y) {
        MoveTo(x, y);
        m_cb.draw();
    }

private:
    const DrawCallbacks& m_cb;
    POINT m_at = {0, 0};
};

// Gives the display switches and the copy-table switch back at the end of
// a pass; the placer, declared after it, has moved the shape back by then.
class SwitchSaver {
public:
    explicit SwitchSaver(DrawContext& ctx)
        : m_ctx(ctx), m_grid(ctx.grid.active),
          m_display(ctx.pSwitches ? ctx.pSwitches->repeatDisplay : 0),
          m_copy(ctx.pSwitches ? ctx.pSwitches->repeatCopy : 0) {}
    ~SwitchSaver() {
        m_ctx.grid.active = m_grid;
        if (m_ctx.pSwitches) {
            m_ctx.pSwitches->repeatDisplay = m_display;
            m_ctx.pSwitches->repeatCopy = m_copy;
        }
    }
    SwitchSaver(const SwitchSaver&) = delete;
    SwitchSaver& operator=(const SwitchSaver&) = delete;

private:
    DrawContext& m_ctx;
    int m_grid;
    int m_display;
    int m_copy;
};

void RunCopyTable(DrawContext& ctx, const DrawCallbacks& cb) {
    SwitchSaver saver(ctx);
    CopyPlacer placer(cb);
    DisplaySwitches* sw = ctx.pSwitches;
    if (sw) sw->repeatDisplay = 0;
    HeadCopyGrid& grid = ctx.grid;
    grid.active = 0;
    for (int r = 0; r < std::min(grid.rows, HeadCopyGrid::kMaxRows); ++r) {
        for (int c = 0; c < std::min(grid.columns, HeadCopyGrid::kMaxColumns); ++c) {
            const BYTE code = grid.state[r][c];
            if (code != HeadCopyGrid::kOwnPlace && code != HeadCopyGrid::kCopy && code != HeadCopyGrid::kActiveNeedle)
                continue;
            const bool own = code == HeadCopyGrid::kOwnPlace;
            if (sw) sw->repeatCopy = own ? 0 : 1;
            placer.DrawAt(own ? 0 : grid.x[r][c], own ? 0 : grid.y[r][c]);
        }
    }
}

// The quilting machine's needles: rows of left, right and paired needles.
// True when the shape still has to be drawn at its own place.
bool RunQuiltingRepeats(DrawContext& ctx, const OutputQuiltingPart& q, const RECT& bounds, CopyPlacer& placer) {
    DisplaySwitches& sw = *ctx.pSwitches;
    const int step = RoundToNearest(q.NeedleLLSpace / g_dDesignUnitMM);
    const int right = RoundToNearest(q.NeedleLRSpace / g_dDesignUnitMM);
    const int rows = std::clamp(q.nRowNum, 1, OutputQuiltingPart::kMaxRows);
    const bool flat = q.rangeA.y == q.rangeB.y || (bounds.right - bounds.left < 1 && bounds.bottom - bounds.top < 1);
    // A file cannot make the paint loop for long: the period count is bounded.
    constexpr int kMaxPeriods = 100;
    const int total = flat ? rows : rows * std::clamp(q.nDisplayRowPeriodNum, 0, kMaxPeriods);
    const int pairs = std::clamp(q.MaxNeedlePairNum, 0, OutputQuiltingPart::kMaxPeriod);
    int y = 0;
    for (int e = 0; e < total; ++e) {
        const int r = e % rows;
        const NeedlePeriodRecord& pattern = q.NeedlePeriod[r];
        const int period = std::min(pattern.NeedlePeriodNum, OutputQuiltingPart::kMaxPeriod);
        for (int j = 0; j < pairs; ++j) {
            const char ch = pattern.NeedlePeriodID[period < 1 ? 0 : j % period];
            sw.repeatCopy = e < rows && j < period ? 0 : 1;
            if (ch == 'L' || ch == 'T') placer.DrawAt(j * step, y);
            if (ch == 'R' || ch == 'T') placer.DrawAt(j * step + right, y);
        }
        if (e + 1 >= total) break;
        if (r == rows - 1) y = ((e + 1) / rows) * (q.rangeB.y - q.rangeA.y);
        else if (r < OutputQuiltingPart::kRowSpaces) y += RoundToNearest(q.RowSpace[r] / g_dDesignUnitMM);
    }
    const char own = q.NeedlePeriod[0].NeedlePeriodID[0];
    return !(own == 'L' || own == 'T');
}

// The machine's other heads or needles; true when the shape still has to be
// drawn at its own place.
bool RunMachineRepeats(DrawContext& ctx, const RECT& bounds, const DrawCallbacks& cb) {
    const OutputParams& out = *ctx.pSwitches->outputParams;
    const int kind = out.machine.nType;
    if (kind != kMachineEmbroidery && kind != kMachineSchiffli && kind != kMachineQuilting) return true;
    SwitchSaver saver(ctx);
    CopyPlacer placer(cb);
    ctx.pSwitches->repeatDisplay = 0;
    if (kind == kMachineQuilting) return RunQuiltingRepeats(ctx, out.quilting, bounds, placer);
    const bool emb = kind == kMachineEmbroidery;
    const int ratio = emb ? out.embroidery.nRatio : out.schiffli.nRatio;
    const double space = emb ? out.embroidery.NeedleSpace : out.schiffli.NeedleSpace;
    const int spacing = static_cast<int>(ratio * space / g_dDesignUnitMM);
    const int copies = RepeatHalfCount(out);
    ctx.pSwitches->repeatCopy = 1;
    for (int k = 1; k <= copies; ++k) {
        placer.DrawAt(-k * spacing, 0);
        placer.DrawAt(k * spacing, 0);
    }
    return true;
}

}  // namespace

bool RunDrawFrame(DrawContext* ctx, const DrawObjectHeader& header, const ObjectStyle& style, int nodeEdit,
                  const DrawCallbacks& callbacks) {
    if (!ctx) return false;
    DisplaySwitches* sw = ctx->pSwitches;
    // The simulated stitch picture stands in for the outlines.
    if (sw && sw->shadedPicture) return false;
    if (nodeEdit && !ctx->drawEditing) return false;
    // A guide (role other than 0) is drawn with its stitch object whatever the
    // view's type filter hides; only plain shapes go through that filter.
    if (!IsObjectDrawable(&header, &style.role, ctx)) return false;
    if (ctx->grid.InUse()) {
        RunCopyTable(*ctx, callbacks);
        return false;
    }
    if (style.role == 0 && sw && sw->repeatDisplay && sw->outputParams &&
        !RunMachineRepeats(*ctx, header.bounds, callbacks))
        return false;
    return IsRectVisibleInContext(*ctx, header.bounds, 0) != 0;
}

POINT ToWindow(const DrawContext& ctx, POINT p) {
    MapDocToClientEx(p, ctx.bMapWithScroll != 0, ctx.mapping);
    return p;
}

// ---- node marks ------------------------------------------------------------------

XorMarks::XorMarks(DrawContext& ctx, CPen* pen) : m_ctx(ctx), m_dc(ctx.pDC) {
    if (!m_dc) return;
    m_oldRop = m_dc->SetROP2(R2_XORPEN);
    m_oldPen = m_dc->SelectObject(pen);
}

XorMarks::~XorMarks() {
    if (!m_dc) return;
    if (m_oldPen) m_dc->SelectObject(m_oldPen);
    m_dc->SetROP2(m_oldRop);
}

void XorMarks::Square(POINT w, int h, bool selected) {
    if (!m_dc) return;
    CBrushGuard brush(m_dc, selected ? &g_brushNodeSel : nullptr);
    DrawPointMarker(m_dc, w.x, w.y, h, h, 0, selected ? 1 : 0);
}

void XorMarks::NodeMark(POINT design, int code, bool selected) {
    if (!m_dc) return;
    const POINT w = ToWindow(m_ctx, design);
    const EnginePoint mark(design.x, design.y, static_cast<BYTE>(code), 0);
    CBrushGuard brush(m_dc, selected ? &g_brushNodeSel : &g_brushNode);
    mark.DrawNodeMarkShape(m_ctx, w.x, w.y, false);
}

void XorMarks::Rotated(POINT w, int h, int kind, double angle, bool selected) {
    if (!m_dc) return;
    CBrushGuard brush(m_dc, selected ? &g_brushNodeSel : nullptr);
    DrawRotatedMarker(m_dc, w.x, w.y, h, h, kind, angle, selected ? 1 : 0);
}

void XorMarks::Outline(const POINT* pts, int n, bool selected) {
    if (!m_dc || n < 2) return;
    if (!selected) {
        m_dc->Polyline(pts, n);
        return;
    }
    CBrushGuard brush(m_dc, &g_brushNodeSel);
    const int oldMode = m_dc->SetPolyFillMode(ALTERNATE);
    m_dc->Polygon(pts, n);
    m_dc->SetPolyFillMode(oldMode);
}

}  // namespace shape
