#include "stitch/blockdraw.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <optional>
#include <unordered_map>
#include <vector>

#include "foundation/colors.h"
#include "foundation/headcopygrid.h"
#include "foundation/helpers.h"
#include "foundation/linkline.h"
#include "foundation/restext.h"
#include "foundation/settings.h"
#include "foundation/units.h"
#include "machine/outputparams.h"
#include "objects/dispatch/objectdispatch.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdiobj.h"
#include "platform/gdi/solidspans.h"
#include "stitch/needledraw.h"
#include "stitch/needlestitch.h"
#include "stitch/stitchcontainer.h"
#include "foundation/memarena.h"
#include "view/shaded/c3dstitch.h"
#include "foundation/enginepoint.h"
#include "view/shaded/shaderenderer.h"
#include "view/drawcontext.h"

// The drawing of blocks and containers; the classes' own members forward
// here.
namespace {

struct NeedleStitchDraw {
    static constexpr int kDashPeriod = 9;
    static constexpr int kDashLength = 4;

    // hasPrevious: in and out; the block clears it once it has drawn the
    // connection from the previous object.
    static void Draw(CNeedleStitch& block, DrawContext& context, int objectSelected, int objectEditing,
                     int containerHasSelected, int containerHasPicked, int& hasPrevious,
                     int pastCursorAtStart, int connectOnly);
    static void DrawWithCopyGrid(CNeedleStitch& block, DrawContext& context, int objectSelected,
                                 int objectEditing, int containerHasSelected, int containerHasPicked,
                                 int& hasPrevious, int pastCursorAtStart, int connectOnly);
    static void DrawPointMarks(CNeedleStitch& block, DrawContext& context);
    static void DrawPointMarksWithCopyGrid(CNeedleStitch& block, DrawContext& context);
    static int SkipHiddenBlock(CNeedleStitch& block, DrawContext& context, int objectSelectedOrEditing,
                               int containerHasSelected);
    static void TrackSchiffliState(CNeedleStitch& block, DrawContext& context);
    // The shaded picture: the block's records handed to the shade renderer.
    static void DrawShaded(CNeedleStitch& block, DrawContext& context);
    // The records of the shaded picture in the arena (throws the arena's jump
    // when it is full); returns where they begin.
    static EnginePoint* ExportShadingRecords(const CNeedleStitch& block, DrawContext& context,
                                              CMemArena& arena, int& count);
};

struct StitchDraw {
    static void Draw(CStitch& stitch, DrawContext& context, int objectSelected, int objectEditing);
    static void DrawPassThrough(CStitch& stitch, DrawContext& context, int objectSelected, int objectEditing);
    static void DrawPointMarks(CStitch& stitch, DrawContext& context);
    static int UpdateDrawEnd(CStitch& stitch, CObject* owner, DrawContext& context, int highlight);
    static void TrackSchiffliState(CStitch& stitch, DrawContext& context);
};

}  // namespace

// ---- line operations -------------------------------------------------------

void DrawDashedLine(CDC* dc, int x1, int y1, int x2, int y2, int period, int dash) {
    if (!dc) return;
    const double dx = x2 - x1, dy = y2 - y1;
    const double len = std::sqrt(dx * dx + dy * dy);
    if (period <= 0 || len < period) {
        dc->MoveTo(x1, y1);
        dc->LineTo(x2, y2);
        return;
    }
    for (double t = 0.0; t < len; t += period) {
        const double e = std::min(t + dash, len);
        dc->MoveTo(x1 + static_cast<int>(std::lround(dx * t / len)), y1 + static_cast<int>(std::lround(dy * t / len)));
        dc->LineTo(x1 + static_cast<int>(std::lround(dx * e / len)), y1 + static_cast<int>(std::lround(dy * e / len)));
    }
    dc->MoveTo(x2, y2);
}

namespace {

// Runs draw(dx, dy) once for every occupied cell of the grid: own place in
// the current pen, copies in the unsewn pen.
template <class F>
void ForEachGridCell(DrawContext& c, CDC* dc, F draw) {
    const HeadCopyGrid& g = c.grid;
    for (int r = 0; r < g.rows && r < HeadCopyGrid::kMaxRows; ++r)
        for (int col = 0; col < g.columns && col < HeadCopyGrid::kMaxColumns; ++col) {
            const int st = g.state[r][col];
            if (st == 1) {
                draw(0, 0);
            } else if (st == 2 || st == 3) {
                CPenGuard pen(dc, &g_penUnEmbStitch);
                draw(g.devX[r][col], g.devY[r][col]);
            }
        }
}

}  // namespace

void DrawGridLine(DrawContext& c, CDC* dc, int x1, int y1, int x2, int y2) {
    if (!dc) return;
    ForEachGridCell(c, dc, [&](int dx, int dy) {
        dc->MoveTo(x1 + dx, y1 + dy);
        dc->LineTo(x2 + dx, y2 + dy);
    });
    c.gridPos = {x2, y2};
}

void DrawGridDashed(DrawContext& c, CDC* dc, int x1, int y1, int x2, int y2, int period, int dash) {
    if (!dc) return;
    ForEachGridCell(c, dc, [&](int dx, int dy) { DrawDashedLine(dc, x1 + dx, y1 + dy, x2 + dx, y2 + dy, period, dash); });
    c.gridPos = {x2, y2};
}

void MoveGrid(DrawContext& c, CDC*, int x, int y) { c.gridPos = {x, y}; }

void GridLineTo(DrawContext& c, CDC* dc, int x, int y) { DrawGridLine(c, dc, c.gridPos.x, c.gridPos.y, x, y); }

void GridThreadTo(DrawContext& c, CDC* dc, int x, int y) {
    if (!dc) return;
    const POINT from = c.gridPos;
    ForEachGridCell(c, dc, [&](int dx, int dy) {
        dc->MoveTo(from.x + dx, from.y + dy);
        Get3DStitch().LineTo(dc, CPoint(x + dx, y + dy));
    });
    c.gridPos = {x, y};
}

int CountJumpsFrom(const CStitch& container, POSITION blockPos, POSITION node) {
    const CObList& blocks = container.Blocks();
    if (!blockPos) return 0;
    int count = 0;
    POSITION bp = blockPos;
    const CNeedleStitch* block = CStitch::BlockAt(blocks, bp);
    blocks.GetNext(bp);
    POSITION pos = node;
    if (pos) block->Points().GetNext(pos);
    for (;;) {
        while (pos) {
            const NeedlePoint& p = block->Points().GetNext(pos);
            if (p.IsIgnored()) continue;
            if (!p.IsJump()) return count;
            ++count;
        }
        if (!bp) return count;
        block = CStitch::BlockAt(blocks, bp);
        blocks.GetNext(bp);
        pos = block->Points().GetHeadPosition();
    }
}

// ---- block drawing -----------------------------------------------------------

namespace {

constexpr int kPeriod = NeedleStitchDraw::kDashPeriod;
constexpr int kDash = NeedleStitchDraw::kDashLength;

bool IsSchiffli(const DisplaySwitches& s) {
    return s.outputParams && s.outputParams->machine.nType == kMachineSchiffli;
}

int Clamp15(int v) { return v < 0 ? 0 : (v > 15 ? 15 : v); }

// The walk over one block, drawn at a design offset (the repeat copies) and
// either directly or through the copy grid.
struct Walk {
    CNeedleStitch& b;
    DrawContext& c;
    DisplaySwitches& s;
    CDC* dc;
    int dx = 0;
    int dy = 0;
    bool grid = false;

    Walk(CNeedleStitch& block, DrawContext& context, int offX, int offY, bool useGrid)
        : b(block), c(context), s(*context.pSwitches), dc(context.pDC), dx(offX), dy(offY), grid(useGrid) {}

    bool OnScreen() const { return c.bOffScreen == 0; }
    // Takes the block's crosses while its lines are drawn, when the marks
    // pass will ask for them.
    PlainCrossRecorder* crosses = nullptr;
    // Each segment asks for its start again, mapped as the previous end:
    // the last answer is kept (the mapping does not change during a walk).
    mutable int lastMappedX = 0, lastMappedY = 0;
    mutable CPoint lastMapped;
    mutable bool haveLastMapped = false;
    CPoint Dev(int x, int y) const {
        if (haveLastMapped && x == lastMappedX && y == lastMappedY) return lastMapped;
        lastMapped = MapToDevice(c, x, y);
        lastMappedX = x;
        lastMappedY = y;
        haveLastMapped = true;
        return lastMapped;
    }
    // Needle positions move with the copy; code points keep theirs.
    int PX(const NeedlePoint& p) const { return p.IsStitchOrJump() ? p.x + dx : p.x; }
    int PY(const NeedlePoint& p) const { return p.IsStitchOrJump() ? p.y + dy : p.y; }
    CPoint DevOf(const NeedlePoint& p) const { return Dev(PX(p), PY(p)); }
    CPoint LastDev() const { return Dev(s.lastX, s.lastY); }

    // Consecutive segments of a thin solid pen wait here and are drawn as one
    // polyline (the same pixels, one call); anything else drawn first flushes
    // them.
    static constexpr size_t kMaxRun = 512;
    std::vector<POINT> run;
    bool batching = false;  // only while DrawLines walks the points
    void Flush() {
        if (run.empty()) return;
        if (run.size() > 2) {
            dc->Polyline(run.data(), static_cast<int>(run.size()));
        } else {
            dc->MoveTo(run[0].x, run[0].y);
            dc->LineTo(run[1].x, run[1].y);
        }
        dc->MoveTo(run.back().x, run.back().y);
        run.clear();
    }

    void MoveTo(CPoint d) {
        Flush();
        if (grid) MoveGrid(c, dc, d.x, d.y);
        else dc->MoveTo(d.x, d.y);
    }
    void LineTo(CPoint d) {
        Flush();
        if (grid) GridLineTo(c, dc, d.x, d.y);
        else dc->LineTo(d.x, d.y);
    }
    void Line(CPoint from, CPoint to) {
        if (grid) {
            DrawGridLine(c, dc, from.x, from.y, to.x, to.y);
        } else if (batching && (!run.empty() || dc->DrawsThinSolidLines())) {
            // A waiting run was started in a thin solid pen, and every pen
            // change flushes it: only a new run needs the question.
            if (run.empty() || run.back().x != from.x || run.back().y != from.y) {
                Flush();
                run.push_back(from);
            }
            run.push_back(to);
            // A long run goes out in stretches sharing their end points (the
            // same pixels): a buffer of a whole block's points, freed at the
            // top of the heap, would be handed back to the system each time.
            if (run.size() >= kMaxRun) Flush();
        } else {
            dc->MoveTo(from.x, from.y);
            dc->LineTo(to.x, to.y);
        }
    }
    void Dashed(CPoint from, CPoint to) {
        Flush();
        if (grid) DrawGridDashed(c, dc, from.x, from.y, to.x, to.y, kPeriod, kDash);
        else DrawDashedLine(dc, from.x, from.y, to.x, to.y, kPeriod, kDash);
    }
    void Thread(CPoint from, CPoint to) {
        Flush();
        if (grid) {
            MoveGrid(c, dc, from.x, from.y);
            GridThreadTo(c, dc, to.x, to.y);
        } else {
            dc->MoveTo(from.x, from.y);
            Get3DStitch().LineTo(dc, to);
        }
    }
    void Select(CPen* pen) {
        if (!pen) return;
        Flush();
        dc->SelectObject(pen);
    }
    // Colour indexes outside the 100-entry tables give no pen.
    CPen* ColourPen(int index) const {
        if (!s.colourPens || index < 0 || index >= DisplaySwitches::kColours) return nullptr;
        return s.colourPens[index];
    }
    CPen* FixedPen() const { return c.pFixedPen; }
    bool LooseThreadPen() const { return IsSchiffli(s) && s.looseThread && g_LooseThreadColor.mode != 3; }
    CPen* LoosePen(int index) {
        if (index < 0 || index >= DisplaySwitches::kColours) return nullptr;
        g_LooseThreadColor.CreatePens(s.colourIndexTable, index);
        switch (g_LooseThreadColor.mode) {
        case 0: return g_LooseThreadColor.SinglePen();
        case 1: return g_LooseThreadColor.OwnPen(index);
        case 2: return g_LooseThreadColor.ThreadPen(index);
        default: return nullptr;
        }
    }
    int JumpNumForCut() const { return s.outputParams ? s.outputParams->embroidery.nJumpNumForCut : 0; }

    void SetLast(const NeedlePoint& p, int picked) {
        s.hasLastPoint = 1;
        s.lastPoint = &p;
        s.lastX = PX(p);
        s.lastY = PY(p);
        s.lastPicked = picked;
    }

    // Jump runs that the machine will cut are drawn dashed.
    bool CanStartRun() const {
        return s.trimAccepted && !s.jumpRunDashed && s.container && s.blockPosition && s.outputParams;
    }
    void StartJumpRun(POSITION node) {
        if (!CanStartRun()) return;
        const int left = 1 + CountJumpsFrom(*s.container, s.blockPosition, node);
        if (left < JumpNumForCut()) {
            s.jumpRunLeft = 0;
        } else {
            s.jumpRunLeft = left;
            s.jumpRunDashed = 1;
        }
    }
    void StartRunAfterTrim(POSITION node) {
        if (!CanStartRun()) return;
        s.jumpRunLeft = CountJumpsFrom(*s.container, s.blockPosition, node);
        if (s.jumpRunLeft >= 1) s.jumpRunDashed = 1;
    }
    bool UseJump() {
        if (!s.jumpRunDashed) return false;
        if (--s.jumpRunLeft < 1) {
            s.jumpRunLeft = 0;
            s.jumpRunDashed = 0;
        }
        return true;
    }

    // Writes the machine's borer state at the stitch cursor into the output
    // parameters.
    void WriteBorerState(const NeedlePoint& p) {
        if (s.repeatCopy || !s.outputParams) return;
        if (s.cursorSeen && !p.IsSelected()) return;
        auto* out = const_cast<OutputParams*>(s.outputParams);
        out->schiffli.nBorerNum = s.borerNumber;
        out->schiffli.nBorerIn = s.borerIn;
    }
    void UpdateMachineState(const NeedlePoint& p) {
        if (!IsSchiffli(s) || !p.IsFunctionCode()) return;
        switch (p.code) {
        case 36: s.borerNumber = Clamp15(s.borerNumber + 1); break;
        case 37: s.borerNumber = Clamp15(s.borerNumber - 1); break;
        case 38: s.borerIn = 1; break;
        case 39: s.borerIn = 0; break;
        default: return;
        }
        WriteBorerState(p);
    }
    void UpdateShownState(const NeedlePoint& p) {
        if (!IsSchiffli(s) || !p.IsFunctionCode()) return;
        switch (p.code) {
        case 34: s.looseThread = 0; break;
        case 35: s.looseThread = 1; break;
        case 36: s.shownBorerNumber = Clamp15(s.shownBorerNumber + 1); break;
        case 37: s.shownBorerNumber = Clamp15(s.shownBorerNumber - 1); break;
        case 38: s.shownBorerIn = 1; break;
        case 39: s.shownBorerIn = 0; break;
        default: break;
        }
    }

    // A schiffli code point changes what the screen shows, what the machine
    // does, or both.
    void UpdateSchiffliState(const NeedlePoint& p, bool shown, bool machine) {
        if (shown) UpdateShownState(p);
        if (machine) UpdateMachineState(p);
    }

    // Slow display: the point's marker, then the pause.
    void SlowPoint(const NeedlePoint& p) {
        if (!s.slowDisplay) return;
        NeedlePoint shown = p;
        if (p.IsStitchOrJump()) {
            shown.x = PX(p);
            shown.y = PY(p);
            s.lastNeedleX = shown.x;
            s.lastNeedleY = shown.y;
        } else {
            shown.x = s.lastNeedleX;
            shown.y = s.lastNeedleY;
        }
        const int drawn = grid ? shown.DrawMarkerCopyGrid(c) : shown.DrawMarker(c);
        if (!drawn) return;
        if (!grid) MoveTo(Dev(shown.x, shown.y));
        const RECT& r = c.paintRect;
        const bool empty = r.right - r.left <= 0 && r.bottom - r.top <= 0;
        if (empty || (shown.x >= r.left && shown.x <= r.right && shown.y >= r.top && shown.y <= r.bottom))
            PaceSlowDisplay(c);
    }

    POSITION DrawEntry(int& hasPrevious, bool selOrEdit, int pastCursorAtStart);
    void DrawConnection(const NeedlePoint& p, bool selOrEdit, int pastCursorAtStart);
    // Markers at i / count for i = 1 .. count - 1 (.. count with toEnd),
    // between trims at both ends when trimAtEnds.
    void LinkMarkers(CPoint fromDesign, CPoint toDesign, int count, int kind, bool trimAtEnds, int picked,
                     bool toEnd = false);
    void DrawLines(POSITION from, bool selectedMode);
    // Whether a plain stitch (no flag, no code handling) would draw just a
    // line in the current pen, joining the waiting polyline.
    bool PlainRunsAllowed(bool selectedMode, bool after) const;
    static bool IsPlainStitch(const NeedlePoint& p) {
        return p.kind == kPointStitch && (p.flags & (kPointSelected | kPointPicked | kPointIgnored)) == 0;
    }
    POSITION DrawPlainRun(const NeedlePoint& first, POSITION pos, bool selectedMode);
    // The positions of the kept stitches of the run from first (pos after
    // it) when a preview walk shares them (blockdraw.h); pos is then moved
    // past the run and last is its last stitch.
    const POINT* SharedRun(const NeedlePoint& first, POSITION& pos, size_t& count, const NeedlePoint*& last) const;
    // The walk's state after a plain run ending at last, mapped to lastDev.
    POSITION EndPlainRun(const NeedlePoint& last, CPoint lastDev, POSITION pos, bool selectedMode);
    // A selected or edited object: one pen, no picked, loose-thread or
    // cursor pens.
    void DrawLinesSelected(POSITION from) { DrawLines(from, true); }
};

POSITION Walk::DrawEntry(int& hasPrevious, bool selOrEdit, int pastCursorAtStart) {
    auto& pts = b.Points();
    if (c.nOutlineOnly == 1 || pts.IsEmpty()) return nullptr;
    if (s.monoDisplay && s.currentColour >= 0 && s.currentColour < DisplaySwitches::kColours &&
        s.colourStates[s.currentColour] != 2) {
        if (const NeedlePoint* first = b.GetFirstPoint(1)) {
            SetLast(*first, first->IsPicked());
            MoveTo(DevOf(*first));
        }
        return pts.GetHeadPosition();
    }
    // Up to the first needle position.
    POSITION pos = pts.GetHeadPosition();
    POSITION needleNode = nullptr;
    NeedlePoint* needle = nullptr;
    while (pos) {
        POSITION node = pos;
        NeedlePoint& p = pts.GetNext(pos);
        if (p.IsIgnored()) continue;
        if (p.IsSelected()) s.pastCursor = 1;
        if (s.slowDisplay) {
            SlowPoint(p);
            UpdateMachineState(p);
        }
        if (p.IsJump() && !s.jumpRunDashed) StartJumpRun(node);
        if (p.IsTrim() && !s.jumpRunDashed) StartRunAfterTrim(node);
        if (IsSchiffli(s) && p.IsFunctionCode(34)) s.looseThread = 0;
        if (IsSchiffli(s) && p.IsFunctionCode(35)) s.looseThread = 1;
        if (p.IsStitchOrJump()) {
            needle = &p;
            needleNode = node;
            break;
        }
    }
    if (!needle) return nullptr;
    const NeedlePoint& p = *needle;
    const CPoint to = DevOf(p);
    if (crosses) crosses->Take(p, to);
    if (s.threadDisplay) {
        POSITION n = needleNode;
        pts.GetNext(n);
        p.DrawSequinFill(c, n ? &pts.GetAt(n) : nullptr);
    }
    CPen* before = dc->GetCurrentPen();
    const bool wasPrevious = hasPrevious != 0;
    if (hasPrevious) {
        if (p.IsJump() && s.jumpRunDashed) UseJump();
        if (s.showLinkLines && s.hasLastPoint) DrawConnection(p, selOrEdit, pastCursorAtStart);
        MoveTo(to);
        hasPrevious = 0;
    } else if (s.hasLastPoint) {
        CPen* pen;
        if (s.repeatCopy) pen = &g_penUnEmbStitch;
        else if (s.lastPicked && (selOrEdit || p.IsPicked()) && OnScreen()) pen = &g_penSelStitch;
        else if (s.pastCursor && !p.IsSelected() && s.greyAfterCursor && OnScreen()) pen = &g_penUnEmbStitch;
        else if (FixedPen()) pen = FixedPen();
        else if (LooseThreadPen()) pen = LoosePen(s.currentColour);
        else pen = ColourPen(s.currentColour);
        Select(pen);
        if (p.IsJump() && s.jumpRunDashed) {
            Dashed(LastDev(), to);
            UseJump();
        } else if (s.threadDisplay) {
            Thread(LastDev(), to);
        } else {
            Line(LastDev(), to);
        }
    } else {
        if (p.IsJump() && s.jumpRunDashed) UseJump();
        MoveTo(to);
    }
    SetLast(p, p.IsPicked());
    if (before) dc->SelectObject(before);
    if (s.slowDisplay && !wasPrevious) return needleNode;
    POSITION next = needleNode;
    pts.GetNext(next);
    return next;
}

void Walk::LinkMarkers(CPoint a, CPoint z, int count, int kind, bool trimAtEnds, int picked, bool toEnd) {
    auto marker = [&](int k, int code, double t) {
        NeedlePoint m(k, code);
        m.x = a.x + static_cast<int>(std::lround((z.x - a.x) * t));
        m.y = a.y + static_cast<int>(std::lround((z.y - a.y) * t));
        m.SetPicked(picked);
        if (grid) m.DrawMarkerCopyGrid(c);
        else m.DrawMarker(c);
    };
    if (trimAtEnds) marker(kPointFunctionCode, kCodeTrim, 0.0);
    const int last = toEnd ? count : count - 1;
    for (int i = 1; i <= last; ++i) marker(kind, kCodeNone, static_cast<double>(i) / count);
    if (trimAtEnds) marker(kPointFunctionCode, kCodeTrim, 1.0);
}

void Walk::DrawConnection(const NeedlePoint& p, bool selOrEdit, int pastCursorAtStart) {
    const OutputParams* out = s.outputParams;
    const LinkLineParams& link = s.linkParams ? *s.linkParams : g_linkLineParams;
    int picked = 0;
    CPen* pen;
    if (s.repeatCopy) pen = &g_penUnEmbStitch;
    else if (m_bStitchLinkLineCol) pen = &g_penStitchLinkLine;
    else if (s.lastPicked && (selOrEdit || p.IsPicked()) && OnScreen()) pen = &g_penSelStitch, picked = 1;
    else if (pastCursorAtStart && s.greyAfterCursor && OnScreen()) pen = &g_penUnEmbStitch;
    else if (FixedPen()) pen = FixedPen();
    else if (LooseThreadPen()) pen = LoosePen(b.GetAttr());
    else pen = ColourPen(m_bPostStitchLinkLineNeedle ? b.GetAttr() : s.currentColour);
    Select(pen);

    const CPoint fromD(s.lastX, s.lastY), toD(PX(p), PY(p));
    const double ddx = toD.x - fromD.x, ddy = toD.y - fromD.y;
    const double d = std::sqrt(ddx * ddx + ddy * ddy) * g_dDesignUnitMM;  // mm
    const int kind = out ? out->machine.nType : -1;
    const bool colourCut = g_bCutLinkLineWhenChgColor && s.currentColour >= 0 &&
                           s.currentColour < DisplaySwitches::kColours && s.currentColour != b.GetAttr();
    const bool cutByMode = colourCut || link.CutMode == 1 || (link.CutMode == 2 && d >= link.CutLength);
    const bool anyMarkers = s.showStitchPoints || s.showJumpPoints || s.showCodeSymbols;
    const int nCut = JumpNumForCut();
    if (kind == kMachineEmbroidery) {
        const double maxStep = out->embroidery.MaxStep;
        int n = 0;
        if (d > maxStep && link.LinkStep > 0) {
            n = static_cast<int>(d / link.LinkStep);
            if (n > 0 && d / n > maxStep) ++n;
        }
        const bool ofJumps = p.IsJump() || link.LinkMode == 1;
        const bool trimmed = (p.IsJump() && n >= nCut) || (ofJumps && n - 1 >= nCut);
        const bool dashed = cutByMode || trimmed;
        if (dashed) Dashed(LastDev(), DevOf(p));
        else Line(LastDev(), DevOf(p));
        if (anyMarkers) {
            if (dashed) {
                int count = nCut;
                const double jumpStep = out->embroidery.JumpStep;
                // Counted as the connection's own jumps are: the count from
                // the jump step takes its extra jump before it is compared.
                if (count > 0 && d / count >= maxStep && jumpStep > 0) {
                    int c = static_cast<int>(d / jumpStep);
                    if (c <= 0 || d / c > maxStep) ++c;
                    count = std::max(count, c);
                }
                // The last jump stands on the target itself, under the trim.
                if (count > 0) LinkMarkers(fromD, toD, count, kPointJump, true, picked, true);
            } else if (n >= 2) {
                LinkMarkers(fromD, toD, n, ofJumps ? kPointJump : kPointStitch, trimmed, picked);
            }
        }
    } else if (kind == kMachineSchiffli || kind == kMachineQuilting) {
        const int fmt = out->machine.nDataFormat;
        const bool dashed = fmt >= 2105 && fmt <= 2107 && cutByMode;
        if (dashed) Dashed(LastDev(), DevOf(p));
        else Line(LastDev(), DevOf(p));
        const double step = out->machine.dJumpStepWork;
        if (anyMarkers && d > step && link.LinkStep > 0) {
            int count = static_cast<int>(d / link.LinkStep);
            if (count > 0 && d / count > step) ++count;
            if (count > 1) LinkMarkers(fromD, toD, count, kPointStitch, false, picked);
        }
    }
}

void Walk::DrawLines(POSITION from, bool selectedMode) {
    auto& pts = b.Points();
    const int attr = b.GetAttr();
    CPen* before = dc->GetCurrentPen();
    CPen* current;
    if (selectedMode)
        current = s.repeatCopy ? &g_penUnEmbStitch : (OnScreen() ? &g_penStitchLineSel : ColourPen(attr));
    else if (s.repeatCopy || (s.pastCursor && s.greyAfterCursor && OnScreen()))
        current = &g_penUnEmbStitch;
    else
        current = FixedPen() ? FixedPen() : ColourPen(attr);
    Select(current);
    bool after = s.pastCursor != 0;
    batching = true;
    // The shaded threads of the block take the context's pixels once; the
    // slow display shows each stitch as it comes, so it keeps one per stitch.
    const bool threadRun = s.threadDisplay && !grid && !s.slowDisplay;
    if (threadRun) Get3DStitch().BeginSegments(dc);

    // A segment to p with the pen that its state asks for.
    auto segment = [&](const NeedlePoint& p, bool dashed) {
        // The start first: it is the answer Dev still holds.
        const CPoint from = LastDev();
        const CPoint to = DevOf(p);
        if (!dashed && s.shownBorerIn && !s.drawWhileBorerIn) {
            MoveTo(to);
            return;
        }
        CPen* pen = nullptr;
        if (!selectedMode && !s.repeatCopy) {
            if (s.lastPicked && p.IsPicked() && (!after || OnScreen())) pen = &g_penSelStitch;
            else if (!after && LooseThreadPen()) pen = LoosePen(attr);
        }
        if (pen) Select(pen);
        if (dashed) Dashed(from, to);
        else Line(from, to);
        if (pen) Select(current);
    };

    for (POSITION pos = from; pos;) {
        POSITION node = pos;
        NeedlePoint& p = pts.GetNext(pos);
        if (IsPlainStitch(p) && s.lastPoint != &p && PlainRunsAllowed(selectedMode, after)) {
            pos = DrawPlainRun(p, pos, selectedMode);
            continue;
        }
        if (crosses) crosses->Fail();
        if (p.IsIgnored()) continue;
        // Only plain segments join the waiting polyline.
        if (!p.IsStitchOrJump() || s.threadDisplay || s.slowDisplay) Flush();
        // In slow display the entry's needle point comes again for its marker.
        const bool again = s.lastPoint == &p && s.hasLastPoint && s.lastX == PX(p) && s.lastY == PY(p);
        if (p.IsStitch()) {
            if (!again) {
                if (s.threadDisplay) {
                    POSITION n = pos;
                    p.DrawSequinFill(c, n ? &pts.GetAt(n) : nullptr);
                    Thread(LastDev(), DevOf(p));
                } else if (!s.hasLastPoint) {
                    MoveTo(DevOf(p));
                } else {
                    segment(p, false);
                }
            }
            SetLast(p, selectedMode ? 1 : p.IsPicked());
        } else if (p.IsJump()) {
            // Whether this jump belongs to a cut run, read before the run's
            // last jump ends it: every jump of a cut run becomes the last
            // position, so that the thread after the cut starts at its end.
            bool dashed = false;
            if (!again) {
                if (!s.jumpRunDashed) StartJumpRun(node);
                dashed = s.jumpRunDashed && UseJump();
                if (!s.hasLastPoint) {
                    MoveTo(DevOf(p));
                } else if (s.threadDisplay) {
                    // An uncut run of jumps shows as one thread from the stitch
                    // before it to the stitch after it.
                    if (dashed) Dashed(LastDev(), DevOf(p));
                } else {
                    segment(p, dashed);
                }
            }
            if (!s.threadDisplay || dashed || s.jumpRunDashed || !s.hasLastPoint)
                SetLast(p, selectedMode ? 1 : p.IsPicked());
            else s.lastPoint = &p;
        } else if (p.IsColorChange()) {
            if (!selectedMode && !after && !s.repeatCopy) {
                current = ColourPen(attr) ? ColourPen(attr) : current;
                Select(current);
                s.currentColour = attr;
            }
            if (grid) {
                Select(ColourPen(attr));
                s.currentColour = attr;
            }
        } else if (p.IsTrim()) {
            if (!s.jumpRunDashed) StartRunAfterTrim(node);
        } else if (grid && p.IsArrangementPoint()) {
            // A schiffli needle pattern of its own for what follows.
            if (IsSchiffli(s)) SetupSchiffliContext(c, p.code, 0);
        } else {
            UpdateSchiffliState(p, true, grid);
        }
        s.lastPoint = &p;
        if (s.slowDisplay) {
            SlowPoint(p);
            if (!grid && p.IsFunctionCode() && (p.code == 36 || p.code == 37 || (selectedMode && (p.code == 38 || p.code == 39))))
                UpdateMachineState(p);
        }
        if (!after && p.IsSelected()) {
            after = true;
            s.pastCursor = 1;
            if (grid) s.cursorSeen = 1;
            if (!selectedMode && !s.repeatCopy && s.greyAfterCursor && OnScreen()) {
                current = &g_penUnEmbStitch;
                Select(current);
            }
        }
    }
    Flush();
    batching = false;
    if (threadRun) Get3DStitch().EndSegments();
    if (before) dc->SelectObject(before);
}

bool Walk::PlainRunsAllowed(bool selectedMode, bool after) const {
    if (grid || !batching || s.threadDisplay || s.slowDisplay || !s.hasLastPoint) return false;
    if (s.shownBorerIn && !s.drawWhileBorerIn) return false;
    if (!selectedMode && !s.repeatCopy && !after && LooseThreadPen()) return false;
    return !run.empty() || dc->DrawsThinSolidLines();
}

// The stitch lines of a block are nearly all plain stitches in one pen: a
// run of them goes straight into the waiting polyline, without the state
// questions that each point of the general walk asks. The pixels are those
// of the general walk: a stitch that maps onto the previous device point
// adds a line of no length, which draws nothing, so it is left out.
// Answers the position after the last stitch of the run.
namespace {

// The design coordinates lo..hi that one axis of a mapping sends to one
// pixel. The mapping (v × zoom, shifted, rounded) never decreases with v, so
// a range whose two ends map to the pixel holds only coordinates that do;
// the ends are found from the inverse, tried against the mapping itself.
struct AxisCell {
    int lo = 1, hi = 0;  // none
    bool Holds(int v) const { return v >= lo && v <= hi; }
};

AxisCell CellOf(int v, int pixel, int scroll, int origin, const ViewMapping& vm) {
    auto map = [&](long long u) { return MapDocToClientCoord(static_cast<int>(u), scroll, origin, vm); };
    const double perPixel = vm.zoomDen / vm.zoomNum;
    AxisCell cell{v, v};
    // The edge towards side (+1 or -1): the estimate, then a step or two.
    auto edge = [&](int side) {
        const double t = ((pixel + 0.5 * side) + scroll - origin) * perPixel;
        const double limit = static_cast<double>(v) + side * 1e9;
        long long e = static_cast<long long>(side > 0 ? std::floor(std::min(t, limit)) : std::ceil(std::max(t, limit)));
        if (side > 0) e = std::clamp<long long>(e, v, INT_MAX - 1);
        else e = std::clamp<long long>(e, INT_MIN + 1, v);
        for (int k = 0; k < 3 && map(e + side) == pixel; ++k) e += side;
        for (int k = 0; k < 3 && e != v && map(e) != pixel; ++k) e -= side;
        return map(e) == pixel ? static_cast<int>(e) : v;
    };
    if (!(perPixel > 0.0) || !std::isfinite(perPixel) || map(v) != pixel) return AxisCell{};
    cell.hi = edge(1);
    cell.lo = edge(-1);
    return cell;
}

// The cells of the pixels met lately, per axis, for the last mapping asked:
// a preview or a large design seen whole comes back to the same pixels
// again and again, and a cell worked out costs a dozen mappings. A cell
// kept is the one worked out for a coordinate of that pixel; it is taken
// again only for a coordinate it holds.
class AxisCellMemo {
public:
    void Key(const ViewMapping& vm, bool withScroll) {
        if (m_generation != 0 && withScroll == m_withScroll && std::memcmp(&vm, &m_key, sizeof vm) == 0) return;
        m_key = vm;
        m_withScroll = withScroll;
        if (++m_generation == 0) {
            for (Slot& slot : m_x) slot.generation = 0;
            for (Slot& slot : m_y) slot.generation = 0;
            m_generation = 1;
        }
    }
    // worked: set when the cell had to be worked out.
    AxisCell X(int v, int pixel, bool& worked) {
        return Get(m_x, v, pixel, m_withScroll ? m_key.scrollX : 0, m_key.originX, worked);
    }
    AxisCell Y(int v, int pixel, bool& worked) {
        return Get(m_y, v, pixel, m_withScroll ? m_key.scrollY : 0, m_key.originY, worked);
    }

private:
    static constexpr unsigned kSlots = 1024;
    struct Slot {
        int pixel = 0;
        unsigned generation = 0;  // 0: never filled
        AxisCell cell;
    };
    AxisCell Get(Slot* table, int v, int pixel, int scroll, int origin, bool& worked) {
        Slot& slot = table[static_cast<unsigned>(pixel) & (kSlots - 1)];
        if (slot.generation == m_generation && slot.pixel == pixel && slot.cell.Holds(v)) return slot.cell;
        worked = true;
        const AxisCell cell = CellOf(v, pixel, scroll, origin, m_key);
        slot.pixel = pixel;
        slot.generation = m_generation;
        slot.cell = cell;
        return cell;
    }

    ViewMapping m_key;
    bool m_withScroll = false;
    unsigned m_generation = 0;
    Slot m_x[kSlots];
    Slot m_y[kSlots];
};

AxisCellMemo& ThreadAxisCellMemo() {
    thread_local AxisCellMemo memo;
    return memo;
}

// A view that shows many design units in a pixel (a preview, a large
// design seen whole) maps runs of stitches to the pixel of the stitch
// before: their lines draw nothing. Their cell is worked out while it pays.
constexpr double kCellUnitsPerPixel = 32.0;
// A cell that saved nothing is tried again only after this many stitches
// mapped one by one (working one out costs about as much as a dozen).
constexpr int kCellCost = 64;

// The runs of plain stitches that the pictures of one SharedPreviewRuns
// walk once: per mapping the cells of the pixel of the stitch kept last,
// and per run the stitches kept.
class SharedRunsState : public SharedPreviewRuns::State {
public:
    SharedRunsState(const ViewMapping* mappings, int count, bool withScroll) : m_withScroll(withScroll) {
        // Room for what a large design keeps, so that the array is not
        // copied over and over as it grows.
        m_kept.reserve(kKeptStart);
        m_worthwhile = count > 0;
        for (int i = 0; i < count; ++i) {
            const ViewMapping& vm = mappings[i];
            auto grid = std::make_unique<Grid>();
            grid->vm = vm;
            grid->scrollX = withScroll ? vm.scrollX : 0;
            grid->scrollY = withScroll ? vm.scrollY : 0;
            grid->cells.Key(vm, withScroll);
            // Where a pixel holds few design units nearly every stitch
            // leaves it: the pictures walk their runs themselves.
            if (!(vm.zoomNum > 0.0 && vm.zoomDen / vm.zoomNum >= kCellUnitsPerPixel)) m_worthwhile = false;
            m_grids.push_back(std::move(grid));
        }
    }

    // Whether a run drawn in the context is one of the shared ones.
    bool Covers(const DrawContext& c) const {
        if (!m_worthwhile || (c.bMapWithScroll != 0) != m_withScroll) return false;
        for (const auto& grid : m_grids)
            if (std::memcmp(&grid->vm, &c.mapping, sizeof grid->vm) == 0) return true;
        return false;
    }

    // The positions of the kept stitches of the run from first (pos after
    // it), walked now if no picture has asked for it yet; null where the
    // picture is to walk the run itself (it keeps nearly every stitch).
    // Positions, not the points: the pictures then read a short array
    // instead of points strewn over the whole list.
    const POINT* Take(const CNeedleStitch::PointList& pts, const NeedlePoint& first, POSITION& pos, size_t& count,
                      const NeedlePoint*& last) {
        auto [at, added] = m_runs.try_emplace(&first);
        Run& run = at->second;
        if (added) run = WalkRun(pts, first, pos);
        if (run.count == 0) return nullptr;
        pos = run.end;
        count = run.count;
        last = run.last;
        return m_kept.data() + run.first;
    }

    long long PassedOver() const { return m_passedOver; }

private:
    struct Grid {
        ViewMapping vm;
        int scrollX = 0, scrollY = 0;
        AxisCellMemo cells;
        AxisCell x, y;  // the pixel of the stitch kept last
    };
    struct Run {
        size_t first = 0;
        size_t count = 0;  // 0: not shared
        POSITION end = nullptr;
        const NeedlePoint* last = nullptr;
    };
    // A run keeping more than one stitch in this many is not shared: its
    // walk would cost more than the pictures' own.
    static constexpr size_t kKeptShare = 2;
    static constexpr size_t kTrial = 64;
    static constexpr size_t kKeptStart = 1 << 15;

    // Into the pixel of q in every grid where q left the one before; the
    // cells all hold q afterwards. Answers their intersection.
    void Enter(const NeedlePoint& q, bool all, AxisCell& bothX, AxisCell& bothY) {
        bothX = AxisCell{INT_MIN, INT_MAX};
        bothY = AxisCell{INT_MIN, INT_MAX};
        for (auto& grid : m_grids) {
            Grid& g = *grid;
            if (all || !g.x.Holds(q.x) || !g.y.Holds(q.y)) {
                bool worked = false;
                g.x = g.cells.X(q.x, MapDocToClientCoord(q.x, g.scrollX, g.vm.originX, g.vm), worked);
                g.y = g.cells.Y(q.y, MapDocToClientCoord(q.y, g.scrollY, g.vm.originY, g.vm), worked);
            }
            bothX = AxisCell{std::max(bothX.lo, g.x.lo), std::min(bothX.hi, g.x.hi)};
            bothY = AxisCell{std::max(bothY.lo, g.y.lo), std::min(bothY.hi, g.y.hi)};
        }
    }

    Run WalkRun(const CNeedleStitch::PointList& pts, const NeedlePoint& first, POSITION pos) {
        Run run;
        run.first = m_kept.size();
        m_kept.push_back(POINT{first.x, first.y});
        AxisCell bothX, bothY;
        Enter(first, true, bothX, bothY);
        const NeedlePoint* last = &first;
        size_t seen = 1;
        while (pos) {
            const NeedlePoint& q = pts.GetAt(pos);
            if (!Walk::IsPlainStitch(q)) break;
            pts.GetNext(pos);
            ++seen;
            last = &q;
            if (bothX.Holds(q.x) && bothY.Holds(q.y)) continue;
            m_kept.push_back(POINT{q.x, q.y});
            Enter(q, false, bothX, bothY);
            if (seen % kTrial == 0 && (m_kept.size() - run.first) * kKeptShare > seen) {
                m_kept.resize(run.first);
                return Run{};
            }
        }
        // The run ends on its own last stitch: the next segment and the
        // next object's connection start from it.
        if (m_kept.back().x != last->x || m_kept.back().y != last->y) m_kept.push_back(POINT{last->x, last->y});
        run.count = m_kept.size() - run.first;
        run.end = pos;
        run.last = last;
        m_passedOver += static_cast<long long>(seen - run.count);
        return run;
    }

    std::vector<std::unique_ptr<Grid>> m_grids;
    bool m_withScroll = true;
    bool m_worthwhile = false;
    std::unordered_map<const NeedlePoint*, Run> m_runs;
    std::vector<POINT> m_kept;
    long long m_passedOver = 0;
};

thread_local SharedRunsState* t_pSharedRuns = nullptr;

}  // namespace

const POINT* Walk::SharedRun(const NeedlePoint& first, POSITION& pos, size_t& count, const NeedlePoint*& last) const {
    // Only the block's own stitches, drawn plain: no copy offset and no
    // crosses taken on the way.
    if (!t_pSharedRuns || crosses || dx != 0 || dy != 0 || !t_pSharedRuns->Covers(c)) return nullptr;
    return t_pSharedRuns->Take(b.Points(), first, pos, count, last);
}

POSITION Walk::DrawPlainRun(const NeedlePoint& first, POSITION pos, bool selectedMode) {
    auto& pts = b.Points();
    CPoint from = LastDev();
    MappedCoordMemo& memo = ThreadMappedCoordMemo();
    memo.Key(c.mapping, c.bMapWithScroll != 0);
    const NeedlePoint* last = &first;
    // The run's next stitch, null at its end.
    auto next = [&pts, &pos]() -> const NeedlePoint* {
        if (!pos) return nullptr;
        const NeedlePoint& p = pts.GetAt(pos);
        if (!IsPlainStitch(p)) return nullptr;
        pts.GetNext(pos);
        return &p;
    };
    // Into the image itself where the pen allows: the waiting lines first,
    // so that the image gets everything in its order.
    Flush();
    SolidSpans spans;
    if (spans.Begin(dc)) {
        bool drawn = false;
        size_t count = 0;
        if (const POINT* kept = SharedRun(first, pos, count, last)) {
            // The stitches left out stay in the pixel of the one kept
            // before them: their lines have no length.
            for (size_t i = 0; i < count; ++i) {
                const CPoint to = memo.MapKeyed(kept[i].x, kept[i].y);
                if (to != from) {
                    spans.Line(from.x, from.y, to.x, to.y);
                    from = to;
                    drawn = true;
                }
            }
            spans.End();
            if (drawn) dc->MoveTo(from.x, from.y);
            return EndPlainRun(*last, from, pos, selectedMode);
        }
        const ViewMapping& vm = c.mapping;
        const bool scroll = c.bMapWithScroll != 0;
        const bool cells = vm.zoomNum > 0.0 && vm.zoomDen / vm.zoomNum >= kCellUnitsPerPixel;
        AxisCellMemo& cellMemo = ThreadAxisCellMemo();
        if (cells) cellMemo.Key(vm, scroll);
        AxisCell cellX, cellY;
        int credit = 0;
        for (const NeedlePoint* p = &first;;) {
            const int x = p->x + dx, y = p->y + dy;
            if (cellX.Holds(x) && cellY.Holds(y)) {
                // The pixel of the point before: a line of no length, and so
                // are the stitches after it in the same pixel. They are
                // passed over in a loop of their own that reads nothing but
                // the points (a preview of a large design is nearly all such
                // stitches).
                const AxisCell inX = cellX, inY = cellY;
                int passed = 1;
                POSITION at = pos;
                if (crosses) crosses->Take(*p, from);
                while (at) {
                    const NeedlePoint& q = pts.GetAt(at);
                    if (!IsPlainStitch(q) || !inX.Holds(q.x + dx) || !inY.Holds(q.y + dy)) break;
                    p = &q;
                    pts.GetNext(at);
                    ++passed;
                    if (crosses) crosses->Take(q, from);
                }
                pos = at;
                credit = std::min(credit + passed, 64);
            } else {
                const CPoint to = memo.MapKeyed(x, y);
                if (crosses) crosses->Take(*p, to);
                if (to != from) {
                    spans.Line(from.x, from.y, to.x, to.y);
                    from = to;
                    drawn = true;
                }
                cellX = cellY = AxisCell{};
                if (cells) {
                    if (credit >= 0) {
                        bool worked = false;
                        cellX = cellMemo.X(x, to.x, worked);
                        cellY = cellMemo.Y(y, to.y, worked);
                        credit -= worked ? kCellCost : 1;
                    } else {
                        ++credit;
                    }
                }
            }
            last = p;
            p = next();
            if (!p) break;
        }
        spans.End();
        // Where a polyline of the run would have left the position.
        if (drawn) dc->MoveTo(from.x, from.y);
        return EndPlainRun(*last, from, pos, selectedMode);
    }
    if (crosses) crosses->Fail();
    for (const NeedlePoint* p = &first;;) {
        const CPoint to = memo.MapKeyed(p->x + dx, p->y + dy);
        if (to != from) {
            if (run.empty() || run.back().x != from.x || run.back().y != from.y) {
                Flush();
                run.push_back(from);
            }
            run.push_back(to);
            if (run.size() >= kMaxRun) Flush();
            from = to;
        }
        last = p;
        p = next();
        if (!p) break;
    }
    return EndPlainRun(*last, from, pos, selectedMode);
}

POSITION Walk::EndPlainRun(const NeedlePoint& last, CPoint lastDev, POSITION pos, bool selectedMode) {
    SetLast(last, selectedMode ? 1 : 0);
    // Dev's answer for the last point: every point of the run left from at
    // its own mapping.
    lastMappedX = s.lastX;
    lastMappedY = s.lastY;
    lastMapped = lastDev;
    haveLastMapped = true;
    return pos;
}

// The repeat display: copies of the block at the places of the machine's
// other heads or needles, drawn through an offset while the block's own
// points stay where they are. Answers whether the block itself is still to
// be drawn.
template <class F>
bool RepeatCopies(CNeedleStitch& block, DrawContext& c, F drawCopy) {
    DisplaySwitches& s = *c.pSwitches;
    const OutputParams* out = s.outputParams;
    const int kind = out->machine.nType;
    auto moveToLast = [&]() {
        if (s.hasLastPoint && c.pDC) {
            const CPoint d = MapToDevice(c, s.lastX, s.lastY);
            c.pDC->MoveTo(d.x, d.y);
        }
    };
    if (kind == kMachineEmbroidery || kind == kMachineSchiffli) {
        const int r = kind == kMachineEmbroidery ? out->embroidery.nRatio : out->schiffli.nRatio;
        const double sp = kind == kMachineEmbroidery ? out->embroidery.NeedleSpace : out->schiffli.NeedleSpace;
        const int copies = RepeatHalfCount(*out);
        const int spacing = static_cast<int>(r * sp / g_dDesignUnitMM);
        s.repeatDisplay = 0;
        s.repeatCopy = 1;
        const DisplaySwitches saved = s;
        for (int k = 1; k <= copies; ++k) {
            for (int sign : {-1, 1}) {
                const int off = sign * k * spacing;
                s.lastX = saved.lastX + off;
                s.lastY = saved.lastY;
                moveToLast();
                drawCopy(off, 0);
                s = saved;
            }
        }
        s = saved;
        moveToLast();
        s.repeatDisplay = 1;
        s.repeatCopy = 0;
        return true;
    }
    if (kind == kMachineQuilting) {
        const OutputQuiltingPart& q = out->quilting;
        const int LL = RoundToNearest(q.NeedleLLSpace / g_dDesignUnitMM);
        const int LR = RoundToNearest(q.NeedleLRSpace / g_dDesignUnitMM);
        const int R = std::max(1, std::min(q.nRowNum, OutputQuiltingPart::kMaxRows));
        const int N = q.MaxNeedlePairNum;
        const int m = q.rangeA.y == q.rangeB.y ? R : q.nDisplayRowPeriodNum * R;
        s.repeatDisplay = 0;
        const DisplaySwitches saved = s;
        DisplaySwitches first;
        bool haveFirst = false;
        int Y = 0;
        for (int i = 0; i < m; ++i) {
            const int row = i % R;
            const int period = std::min(q.NeedlePeriod[row].NeedlePeriodNum, OutputQuiltingPart::kMaxPeriod);
            for (int j = 0; j < N; ++j) {
                const char ch = q.NeedlePeriod[row].NeedlePeriodID[period < 1 ? 0 : j % period];
                for (int side = 0; side < 2; ++side) {
                    const bool draw = side == 0 ? (ch == 'L' || ch == 'T') : (ch == 'R' || ch == 'T');
                    if (!draw) continue;
                    const int offX = side == 0 ? j * LL : LR + j * LL;
                    s.repeatCopy = !(i < R && j < period);
                    s.lastX = saved.lastX + offX;
                    s.lastY = saved.lastY + Y;
                    moveToLast();
                    drawCopy(offX, Y);
                    if (side == 0 && i == 0 && j == 0) {
                        first = s;
                        haveFirst = true;
                    }
                    s = saved;
                }
            }
            if (i < m - 1) {
                if (row == R - 1) Y = ((i + 1) / R) * (q.rangeB.y - q.rangeA.y);
                else Y += RoundToNearest(q.RowSpace[row] / g_dDesignUnitMM);
            }
        }
        s = haveFirst ? first : saved;
        moveToLast();
        s.repeatDisplay = 1;
        s.repeatCopy = 0;
        const char c0 = q.NeedlePeriod[0].NeedlePeriodID[0];
        return !(c0 == 'L' || c0 == 'T');
    }
    return true;
}

void DrawBody(CNeedleStitch& block, DrawContext& c, int objectSelected, int objectEditing, int containerHasSelected,
              int& hasPrevious, int pastCursorAtStart, int connectOnly, int dx, int dy, bool grid,
              bool recordCrosses = false) {
    DisplaySwitches& s = *c.pSwitches;
    if (s.threadDisplay) Get3DStitch().SetCurNeedle(block.GetAttr());
    Walk w(block, c, dx, dy, grid);
    // The marks pass of this container follows: the block's crosses are
    // taken on the lines' walk, where that pass draws marks at all (a
    // preview shows none). Only the plain display of the block itself.
    std::optional<PlainCrossRecorder> recorder;
    const bool marksShown = s.showStitchPoints || s.showJumpPoints || s.showCodeSymbols;
    if (recordCrosses && t_pDeferredCrosses && marksShown && !grid && dx == 0 && dy == 0 && !connectOnly &&
        !s.threadDisplay && !s.slowDisplay && !IsSchiffli(s) && !s.repeatCopy) {
        recorder.emplace(c, *t_pDeferredCrosses, &block, block.Points().GetCount());
        w.crosses = &*recorder;
    }
    const bool selOrEdit = objectSelected || objectEditing;
    POSITION from = w.DrawEntry(hasPrevious, selOrEdit, pastCursorAtStart);
    if (!from || connectOnly) return;
    const int attr = block.GetAttr();
    if (s.monoDisplay && !(attr >= 0 && attr < DisplaySwitches::kColours && s.colourStates[attr] == 2)) {
        if (NeedleStitchDraw::SkipHiddenBlock(block, c, selOrEdit, containerHasSelected) && s.hasLastPoint)
            w.MoveTo(w.LastDev());
        NeedleStitchDraw::TrackSchiffliState(block, c);
        return;
    }
    if (selOrEdit) w.DrawLinesSelected(from);
    else w.DrawLines(from, false);
}

void DrawImpl(CNeedleStitch& block, DrawContext& c, int objectSelected, int objectEditing, int containerHasSelected,
              int& hasPrevious, int pastCursorAtStart, int connectOnly, bool grid) {
    if (!c.pSwitches || !c.pDC || block.Points().IsEmpty()) return;
    DisplaySwitches& s = *c.pSwitches;
    if (s.shadedPicture) {
        NeedleStitchDraw::DrawShaded(block, c);
        return;
    }
    const bool copies = !grid && s.repeatDisplay && s.outputParams;
    if (copies) {
        const bool own = RepeatCopies(block, c, [&](int dx, int dy) {
            int copyPrevious = hasPrevious;
            DrawBody(block, c, objectSelected, objectEditing, containerHasSelected, copyPrevious, pastCursorAtStart,
                     connectOnly, dx, dy, false);
        });
        if (!own) return;
    }
    DrawBody(block, c, objectSelected, objectEditing, containerHasSelected, hasPrevious, pastCursorAtStart, connectOnly,
             0, 0, grid, !copies);
}

void MarksBody(CNeedleStitch& block, DrawContext& c, int dx, int dy, bool grid, bool recorded = false) {
    DisplaySwitches& s = *c.pSwitches;
    CDC* dc = c.pDC;
    Walk w(block, c, dx, dy, grid);
    CPenBrushGuard guard(dc, s.repeatCopy ? &g_penUnEmbStitch : &g_penStitchPt, &g_brushNode);
    // The crosses found on the lines' walk, where there are any.
    if (recorded && !grid && dx == 0 && dy == 0 && !s.repeatCopy && t_pDeferredCrosses)
        if (const DeferredCrosses::Block* b = t_pDeferredCrosses->Find(&block))
            if (DrawRecordedCrosses(c, *t_pDeferredCrosses, *b)) return;
    // Declared after the guard: the crosses are drawn before the pens go back.
    CrossBatch crosses(dc);
    PlainCrossMarks plain(c, dx, dy);
    for (POSITION pos = block.Points().GetHeadPosition(); pos;) {
        const NeedlePoint& p = block.Points().GetNext(pos);
        if (!grid && plain.IsRunPoint(p)) {
            auto& pts = block.Points();
            plain.MarkRun(
                p,
                [&pts, &pos, &plain]() -> const NeedlePoint* {
                    if (!pos) return nullptr;
                    const NeedlePoint& next = pts.GetAt(pos);
                    if (!plain.IsRunPoint(next)) return nullptr;
                    pts.GetNext(pos);
                    return &next;
                },
                crosses);
            continue;
        }
        if (p.IsIgnored()) continue;
        if (!grid && plain.Mark(p, crosses)) {
            if (p.IsSelected() && !s.repeatCopy) s.cursorSeen = 1;
            continue;
        }
        // Without an offset the point itself is drawn: a copy with its
        // position written anew would be read back wider than it was
        // written, which stalls.
        NeedlePoint moved;
        const NeedlePoint* shown = &p;
        if (dx != 0 || dy != 0) {
            moved = p;
            moved.x = w.PX(p);
            moved.y = w.PY(p);
            shown = &moved;
        }
        if (grid) shown->DrawMarkCopyGrid(c);
        else shown->DrawMark(c, &crosses);
        if (p.IsSelected() && !s.repeatCopy) s.cursorSeen = 1;
        if (grid && p.IsArrangementPoint() && IsSchiffli(s)) SetupSchiffliContext(c, p.code, 0);
        w.UpdateSchiffliState(p, grid, true);
        plain.Refresh();
    }
    crosses.Flush();
}

void PointMarksImpl(CNeedleStitch& block, DrawContext& c, bool grid) {
    if (!c.pSwitches || !c.pDC || block.Points().IsEmpty()) return;
    DisplaySwitches& s = *c.pSwitches;
    const int attr = block.GetAttr();
    if (s.monoDisplay && !(attr >= 0 && attr < DisplaySwitches::kColours && s.colourStates[attr] == 2)) {
        if (const NeedlePoint* last = block.GetLastPoint(1)) {
            s.lastNeedleX = last->x;
            s.lastNeedleY = last->y;
        }
        return;
    }
    const bool copies = !grid && s.repeatDisplay && s.outputParams;
    if (copies) {
        const bool own = RepeatCopies(block, c, [&](int dx, int dy) { MarksBody(block, c, dx, dy, false); });
        if (!own) return;
    }
    MarksBody(block, c, 0, 0, grid, !copies);
}

}  // namespace

SharedPreviewRuns::SharedPreviewRuns(const ViewMapping* mappings, int count, bool withScroll)
    : m_state(std::make_unique<SharedRunsState>(mappings, count, withScroll)), m_outer(t_pSharedRuns) {
    t_pSharedRuns = static_cast<SharedRunsState*>(m_state.get());
}

SharedPreviewRuns::~SharedPreviewRuns() { t_pSharedRuns = static_cast<SharedRunsState*>(m_outer); }

long long SharedPreviewRuns::PassedOver() const { return static_cast<const SharedRunsState&>(*m_state).PassedOver(); }

void NeedleStitchDraw::Draw(CNeedleStitch& block, DrawContext& c, int objectSelected, int objectEditing,
                            int containerHasSelected, int, int& hasPrevious, int pastCursorAtStart, int connectOnly) {
    DrawImpl(block, c, objectSelected, objectEditing, containerHasSelected, hasPrevious, pastCursorAtStart,
             connectOnly, false);
}

void NeedleStitchDraw::DrawWithCopyGrid(CNeedleStitch& block, DrawContext& c, int objectSelected,
                                        int objectEditing, int containerHasSelected, int, int& hasPrevious,
                                        int pastCursorAtStart, int connectOnly) {
    DrawImpl(block, c, objectSelected, objectEditing, containerHasSelected, hasPrevious, pastCursorAtStart,
             connectOnly, true);
}

void NeedleStitchDraw::DrawPointMarks(CNeedleStitch& block, DrawContext& c) { PointMarksImpl(block, c, false); }

void NeedleStitchDraw::DrawPointMarksWithCopyGrid(CNeedleStitch& block, DrawContext& c) {
    PointMarksImpl(block, c, true);
}

int NeedleStitchDraw::SkipHiddenBlock(CNeedleStitch& block, DrawContext& c, int objectSelectedOrEditing,
                                      int containerHasSelected) {
    if (!c.pSwitches) return 0;
    DisplaySwitches& s = *c.pSwitches;
    if (s.stitchesHidden || c.nOutlineOnly == 1) return 1;
    if (block.Points().IsEmpty()) return 0;
    if (!s.pastCursor && containerHasSelected) {
        for (POSITION pos = block.Points().GetHeadPosition(); pos;) {
            const NeedlePoint& p = block.Points().GetNext(pos);
            if (!p.IsIgnored() && p.IsSelected()) s.pastCursor = 1;
        }
    }
    if (const NeedlePoint* any = block.GetLastPoint(0)) {
        s.currentColour = block.GetAttr();
        s.lastPoint = any;
    }
    const NeedlePoint* last = block.GetLastPoint(1);
    if (!last) return 0;
    s.hasLastPoint = 1;
    s.lastX = s.lastNeedleX = last->x;
    s.lastY = s.lastNeedleY = last->y;
    s.lastPicked = objectSelectedOrEditing || last->IsPicked();
    return 1;
}

void NeedleStitchDraw::TrackSchiffliState(CNeedleStitch& block, DrawContext& c) {
    if (!c.pSwitches || !IsSchiffli(*c.pSwitches)) return;
    DisplaySwitches& s = *c.pSwitches;
    Walk w(block, c, 0, 0, c.grid.InUse());
    for (POSITION pos = block.Points().GetHeadPosition(); pos;) {
        const NeedlePoint& p = block.Points().GetNext(pos);
        if (p.IsSelected() && !s.repeatCopy) s.cursorSeen = 1;
        if (w.grid && p.IsArrangementPoint()) SetupSchiffliContext(c, p.code, 0);
        if (!p.IsFunctionCode()) continue;
        w.UpdateSchiffliState(p, true, true);
    }
}

// ---- container drawing ---------------------------------------------------------

namespace {

const NeedlePoint* FirstNeedle(const CStitch& st) {
    for (POSITION pos = st.Blocks().GetHeadPosition(); pos;)
        if (const NeedlePoint* p = CStitch::BlockAt(st.Blocks(), pos)->GetFirstPoint(1)) return p;
        else st.Blocks().GetNext(pos);
    return nullptr;
}

void WalkBlocks(CStitch& st, DrawContext& c, int objectSelected, int objectEditing, int connectOnly) {
    DisplaySwitches& s = *c.pSwitches;
    const bool grid = c.grid.InUse();
    int hasPrevious = s.hasLastPoint;
    const CObList& blocks = st.Blocks();
    for (POSITION pos = blocks.GetHeadPosition(); pos;) {
        s.blockPosition = pos;
        CNeedleStitch* block = CStitch::BlockAt(blocks, pos);
        blocks.GetNext(pos);
        if (grid)
            block->DrawWithCopyGrid(c, objectSelected, objectEditing, st.HasSelection(), st.HasPicked(),
                                    hasPrevious, s.pastCursor, connectOnly);
        else
            block->Draw(c, objectSelected, objectEditing, st.HasSelection(), st.HasPicked(), hasPrevious,
                        s.pastCursor, connectOnly);
        if (connectOnly) {
            if (!hasPrevious) break;
        } else if (st.BlockHasPoints(*block)) {
            s.currentColour = block->GetAttr();
        }
    }
}

}  // namespace

void StitchDraw::Draw(CStitch& st, DrawContext& c, int objectSelected, int objectEditing) {
    if (!c.pSwitches || !c.pDC) return;
    DisplaySwitches& s = *c.pSwitches;
    if (s.stitchesHidden || !s.showStitchLines || st.Blocks().IsEmpty()) return;
    if (s.slowDisplay) {
        if (const NeedlePoint* p = FirstNeedle(st)) {
            s.lastNeedleX = p->x;
            s.lastNeedleY = p->y;
        }
    }
    s.container = &st;
    s.blockPosition = nullptr;
    s.jumpRunDashed = 0;
    s.jumpRunLeft = 0;
    WalkBlocks(st, c, objectSelected, objectEditing, 0);
}

void StitchDraw::DrawPassThrough(CStitch& st, DrawContext& c, int objectSelected, int objectEditing) {
    if (!c.pSwitches || !c.pDC) return;
    DisplaySwitches& s = *c.pSwitches;
    if (s.stitchesHidden || !s.showLinkLines || c.nOutlineOnly == 1 || st.Blocks().IsEmpty() || !s.hasLastPoint)
        return;
    WalkBlocks(st, c, objectSelected, objectEditing, 1);
}

void StitchDraw::DrawPointMarks(CStitch& st, DrawContext& c) {
    if (!c.pSwitches || !c.pDC) return;
    DisplaySwitches& s = *c.pSwitches;
    if (s.stitchesHidden || s.slowDisplay || s.threadDisplay) return;
    if (!(s.showStitchPoints || s.showJumpPoints || s.showCodeSymbols) || st.Blocks().IsEmpty()) return;
    if (const NeedlePoint* p = FirstNeedle(st)) {
        s.lastNeedleX = p->x;
        s.lastNeedleY = p->y;
    }
    const bool grid = c.grid.InUse();
    for (POSITION pos = st.Blocks().GetHeadPosition(); pos;) {
        CNeedleStitch* block = CStitch::BlockAt(st.Blocks(), pos);
        st.Blocks().GetNext(pos);
        if (grid) block->DrawPointMarksWithCopyGrid(c);
        else block->DrawPointMarks(c);
    }
}

int StitchDraw::UpdateDrawEnd(CStitch& st, CObject* owner, DrawContext& c, int highlight) {
    if (!c.pSwitches) return 0;
    DisplaySwitches& s = *c.pSwitches;
    if (s.stitchesHidden || c.nOutlineOnly == 1) return 1;
    if (st.Blocks().IsEmpty()) return 0;
    if (!s.pastCursor && st.HasSelection()) s.pastCursor = 1;
    if (const CNeedleStitch* last = st.GetLastBlock(0)) s.currentColour = last->GetAttr();
    if (const NeedlePoint* any = st.GetLastPoint(0)) s.lastPoint = any;
    const NeedlePoint* p = st.GetLastPoint(1);
    if (!p) return 0;
    s.hasLastPoint = 1;
    s.lastX = s.lastNeedleX = p->x;
    s.lastY = s.lastNeedleY = p->y;
    s.lastPicked = highlight || p->IsPicked();
    // The next object's connection is judged by this object's link settings;
    // an owner without them leaves the profile's own.
    if (owner) s.linkParams = static_cast<const LinkLineParams*>(GetObjectPart(owner, kPartLinkLine));
    return 1;
}

void StitchDraw::TrackSchiffliState(CStitch& st, DrawContext& c) {
    if (!c.pSwitches || !IsSchiffli(*c.pSwitches)) return;
    for (POSITION pos = st.Blocks().GetHeadPosition(); pos;) {
        CNeedleStitch* block = CStitch::BlockAt(st.Blocks(), pos);
        st.Blocks().GetNext(pos);
        block->TrackSchiffliState(c);
    }
}

// ---- shaded picture ----------------------------------------------------------

EnginePoint* NeedleStitchDraw::ExportShadingRecords(const CNeedleStitch& block, DrawContext& c, CMemArena& arena,
                                                    int& count) {
    const OutputParams* out = c.pSwitches ? c.pSwitches->outputParams : nullptr;
    EnginePoint* first = static_cast<EnginePoint*>(arena.GetTop());
    count = 0;
    bool hadJump = false;
    auto add = [&](int x, int y, int code) {
        auto* r = static_cast<EnginePoint*>(arena.Alloc(1, sizeof(EnginePoint)));
        *r = EnginePoint(x, y, static_cast<BYTE>(code), 0);
        ++count;
    };
    for (POSITION pos = block.Points().GetHeadPosition(); pos;) {
        const NeedlePoint& p = block.Points().GetNext(pos);
        if (p.IsStitch()) {
            add(p.x, p.y, 0);
            const NeedlePoint asCode(kPointFunctionCode, p.code);
            if (out && (SequinKindOfCode(p.code) >= 0 || p.code == 83) && !asCode.IsHiddenForMachine(out))
                add(0, 0, p.code);
        } else if (p.IsJump()) {
            add(p.x, p.y, 1);
            hadJump = true;
        }
    }
    if (hadJump) {
        // Jumps are dropped, except one that carries the following sequin.
        int kept = 0;
        for (int i = 0; i < count; ++i) {
            EnginePoint r = first[i];
            if (r.code == 1) {
                const bool sequinNext = i + 1 < count && first[i + 1].code != 0 && first[i + 1].code != 1;
                if (!sequinNext) continue;
                r.code = 0;
            }
            first[kept++] = r;
        }
        arena.Free(static_cast<std::size_t>(count - kept) * sizeof(EnginePoint));
        count = kept;
    }
    return first;
}

void NeedleStitchDraw::DrawShaded(CNeedleStitch& block, DrawContext& c) {
    if (!c.pSwitches || block.Points().IsEmpty() || !c.pScratch || c.scratchSize == 0) return;
    DisplaySwitches& s = *c.pSwitches;
    CMemArena arena;
    arena.Init(c.pScratch, c.scratchSize);
    EnginePoint* records = nullptr;
    int count = 0;
    try {
        records = ExportShadingRecords(block, c, arena, count);
    } catch (const CMemArenaJump&) {
        return;  // a full scratch buffer abandons this block's picture
    }
    CStitchShadeRenderer& renderer = GetStitchShadeRenderer();
    renderer.SetArena(&arena);
    // The renderer sees the sequin sizes at the zoom without its numerator;
    // every one of the twelve sizes is the view's own again afterwards.
    int savedOuter[DisplaySwitches::kSequinKinds], savedInner[DisplaySwitches::kSequinKinds];
    const double den = c.mapping.zoomDen != 0.0 ? c.mapping.zoomDen : 1.0;
    for (int k = 0; k < DisplaySwitches::kSequinKinds; ++k) {
        savedOuter[k] = s.sequinOuter[k];
        savedInner[k] = s.sequinInner[k];
        s.sequinOuter[k] = RoundToNearest(g_SequinSettings.standard[k].outerDiameter / den);
        s.sequinInner[k] = RoundToNearest(g_SequinSettings.standard[k].innerDiameter / den);
    }
    renderer.SetBlockColor(block.GetAttr());
    try {
        renderer.DrawBlock(c, records, count);
    } catch (const CMemArenaJump&) {
        // a full scratch buffer abandons the rest of this block
    }
    renderer.SetArena(nullptr);
    for (int k = 0; k < DisplaySwitches::kSequinKinds; ++k) {
        s.sequinOuter[k] = savedOuter[k];
        s.sequinInner[k] = savedInner[k];
    }
}

// ---- the classes' own drawing entries -----------------------------------------

void CNeedleStitch::Draw(DrawContext& c, int objectSelected, int objectEditing, int containerHasSelected,
                         int containerHasPicked, int& hasPrevious, int pastCursorAtStart, int connectOnly) {
    NeedleStitchDraw::Draw(*this, c, objectSelected, objectEditing, containerHasSelected, containerHasPicked,
                           hasPrevious, pastCursorAtStart, connectOnly);
}

void CNeedleStitch::DrawWithCopyGrid(DrawContext& c, int objectSelected, int objectEditing, int containerHasSelected,
                                     int containerHasPicked, int& hasPrevious, int pastCursorAtStart,
                                     int connectOnly) {
    NeedleStitchDraw::DrawWithCopyGrid(*this, c, objectSelected, objectEditing, containerHasSelected,
                                       containerHasPicked, hasPrevious, pastCursorAtStart, connectOnly);
}

void CNeedleStitch::DrawPointMarks(DrawContext& c) { NeedleStitchDraw::DrawPointMarks(*this, c); }

void CNeedleStitch::DrawPointMarksWithCopyGrid(DrawContext& c) {
    NeedleStitchDraw::DrawPointMarksWithCopyGrid(*this, c);
}

void CNeedleStitch::DrawShaded(DrawContext& c) { NeedleStitchDraw::DrawShaded(*this, c); }

int CNeedleStitch::SkipHiddenBlock(DrawContext& c, int objectSelectedOrEditing, int containerHasSelected) {
    return NeedleStitchDraw::SkipHiddenBlock(*this, c, objectSelectedOrEditing, containerHasSelected);
}

void CNeedleStitch::TrackSchiffliState(DrawContext& c) { NeedleStitchDraw::TrackSchiffliState(*this, c); }

EnginePoint* CNeedleStitch::ExportShadingRecords(DrawContext& c, CMemArena& arena, int& count) const {
    return NeedleStitchDraw::ExportShadingRecords(*this, c, arena, count);
}

void CStitch::Draw(DrawContext& c, int objectSelected, int objectEditing) {
    StitchDraw::Draw(*this, c, objectSelected, objectEditing);
}

void CStitch::DrawPassThrough(DrawContext& c, int objectSelected, int objectEditing) {
    StitchDraw::DrawPassThrough(*this, c, objectSelected, objectEditing);
}

void CStitch::DrawPointMarks(DrawContext& c) { StitchDraw::DrawPointMarks(*this, c); }

namespace {
// The records of the container being drawn, kept from paint to paint.
thread_local DeferredCrosses t_keptPaintCrosses;
}  // namespace

void ReleaseKeptCrosses() {
    if (!t_pDeferredCrosses) t_keptPaintCrosses.Release();
}

size_t KeptCrossesBytes() { return t_keptPaintCrosses.KeptBytes(); }

void CStitch::DrawWithPointMarks(DrawContext& c, int objectSelected, int objectEditing) {
    // One walk of the points for the lines and the crosses: the crosses are
    // kept from the lines' walk and drawn, after all the lines, where the
    // marks pass draws them.
    DeferredCrosses& deferred = t_keptPaintCrosses;
    if (t_pDeferredCrosses) {  // already inside one: nothing is shared
        Draw(c, objectSelected, objectEditing);
        DrawPointMarks(c);
        return;
    }
    struct Scope {
        explicit Scope(DeferredCrosses& d) {
            d.Clear();
            t_pDeferredCrosses = &d;
        }
        ~Scope() {
            t_pDeferredCrosses->Clear();
            t_pDeferredCrosses = nullptr;
        }
    } scope(deferred);
    Draw(c, objectSelected, objectEditing);
    DrawPointMarks(c);
}

int CStitch::UpdateDrawEnd(CObject* owner, DrawContext& c, int highlight) {
    return StitchDraw::UpdateDrawEnd(*this, owner, c, highlight);
}

void CStitch::TrackSchiffliState(DrawContext& c) { StitchDraw::TrackSchiffliState(*this, c); }
