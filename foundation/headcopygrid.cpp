/*
 * Computes where the repeats of an object lie on a machine with several heads or needles, as a
 * grid of offsets from the object's own place. BuildHeadCopyGrid clears the grid, picks a builder
 * by machine type, and normalizes the result if the builder left it active. The builders place
 * cells through PutCell, which keeps design and device offsets together. SetupSchiffliContext
 * later replaces an active grid with the row of one needle pattern and puts the former grid back
 * if that fails.
 */
#include "foundation/headcopygrid.h"

#include <algorithm>
#include <utility>

#include "foundation/units.h"
#include "machine/outputparams.h"
#include "view/drawcontext.h"

void HeadCopyGrid::Reset(HeadCopyGrid& g) {
    g = HeadCopyGrid{};
    g.active = 0;
    g.resetWord = 1;
}

namespace {

// A cell is spread over five parallel arrays, so all five must move together or offsets and states
// would no longer match.
void SwapCells(HeadCopyGrid& g, int r, int a, int b) {
    std::swap(g.x[r][a], g.x[r][b]);
    std::swap(g.y[r][a], g.y[r][b]);
    std::swap(g.devX[r][a], g.devX[r][b]);
    std::swap(g.devY[r][a], g.devY[r][b]);
    std::swap(g.state[r][a], g.state[r][b]);
}

void SwapRows(HeadCopyGrid& g, int a, int b) {
    std::swap(g.x[a], g.x[b]);
    std::swap(g.y[a], g.y[b]);
    std::swap(g.devX[a], g.devX[b]);
    std::swap(g.devY[a], g.devY[b]);
    std::swap(g.state[a], g.state[b]);
}

// Limits the count to the array bounds, so loops over the grid stay inside them even if the field
// holds a negative or too large number.
int Rows(const HeadCopyGrid& g) {
    return g.rows < 0 ? 0 : (g.rows > HeadCopyGrid::kMaxRows ? HeadCopyGrid::kMaxRows : g.rows);
}
int Columns(const HeadCopyGrid& g) {
    return g.columns < 0 ? 0
                         : (g.columns > HeadCopyGrid::kMaxColumns ? HeadCopyGrid::kMaxColumns
                                                                  : g.columns);
}

}  // namespace

// Shifts the grid so the own place is the origin, then sorts cells in each row by x and rows by y.
// A row filled as -1, 1, -2, 2, 0 steps ends as -2, -1, 0, 1, 2.
void HeadCopyGrid::Normalize(HeadCopyGrid& g) {
    const int rows = Rows(g), cols = Columns(g);
    // The object's own place becomes (0, 0).
    for (int r = 0; r < rows; ++r) {
        int c = 0;
        while (c < cols && g.state[r][c] != kOwnPlace) ++c;
        if (c == cols) continue;
        // Copied to locals because the loop below also changes the own cell; reading the offsets
        // from the grid would subtract 0 from the cells after it.
        int ox = g.x[r][c], oy = g.y[r][c], odx = g.devX[r][c], ody = g.devY[r][c];
        if (ox || oy || odx || ody) {
            for (int rr = 0; rr < rows; ++rr)
                for (int cc = 0; cc < cols; ++cc) {
                    g.x[rr][cc] -= ox;
                    g.y[rr][cc] -= oy;
                    g.devX[rr][cc] -= odx;
                    g.devY[rr][cc] -= ody;
                }
        }
        break;
    }
    if (rows <= 1 && cols <= 1) return;
    for (int r = 0; r < rows; ++r)
        for (int i = 0; i < cols; ++i)
            for (int j = i + 1; j < cols; ++j)
                if (g.x[r][j] < g.x[r][i]) SwapCells(g, r, i, j);
    // The first cell stands for its row, since the builders give all cells of a row the same y.
    for (int i = 0; i < rows; ++i)
        for (int j = i + 1; j < rows; ++j)
            if (g.y[j][0] < g.y[i][0]) SwapRows(g, i, j);
}

namespace {

double MMToDesign(double mm) { return mm / g_dDesignUnitMM; }

// Places a cell at design offset (dx, dy) (unrounded) with its device offsets.
void PutCell(DrawContext& ctx, int r, int c, double dx, double dy, BYTE state) {
    HeadCopyGrid& g = ctx.grid;
    double k = ctx.scaleDen != 0.0 ? ctx.scaleNum / ctx.scaleDen : 0.0;
    g.x[r][c] = RoundToNearest(dx);
    g.y[r][c] = RoundToNearest(dy);
    // Scales the unrounded offset so that rounding errors are not magnified: 10.4 at scale 2 gives
    // 21, whereas rounding first would give 20. A zero scaleDen yields device offsets of 0.
    g.devX[r][c] = RoundToNearest(dx * k);
    g.devY[r][c] = RoundToNearest(dy * k);
    g.state[r][c] = state;
}

void BuildEmbroidery(DrawContext& ctx, const OutputEmbroideryPart& e) {
    HeadCopyGrid& g = ctx.grid;
    const int n = e.nDisplayRepNum, r = e.nVerDisplayRepNum;
    // With a single head the grid stays inactive, whatever the vertical repeat count is.
    if (n <= 1) return;
    g.active = 1;
    const double sx = MMToDesign(e.NeedleSpace), sy = MMToDesign(e.dVetRepSpace);
    int rows = 0, cols = 0;
    for (int k = 0; k < r && k < HeadCopyGrid::kMaxRows; ++k) {
        for (int i = 0; i < n && i < HeadCopyGrid::kMaxColumns; ++i) {
            // The integer halves put a whole cell at 0: four heads run from -2 to 1, five from -2
            // to 2. The cell that rounds to (0, 0) is the own place.
            double x = (i - n / 2) * sx, y = (k - r / 2) * sy;
            int ix = RoundToNearest(x), iy = RoundToNearest(y);
            if (ix == 0 && iy == 0)
                PutCell(ctx, k, i, 0.0, 0.0, HeadCopyGrid::kOwnPlace);
            else
                PutCell(ctx, k, i, x, y, HeadCopyGrid::kCopy);
            if (i + 1 > cols) cols = i + 1;
        }
        rows = k + 1;
    }
    g.rows = rows;
    g.columns = cols;
}

// Row 0 from one needle pattern of the working copy: the pattern's first
// active needle at the object's own place, its other active needles beside
// it, and copies of each a whole repeat apart. width: the widest repeat of
// the working copy. Returns the number of cells.
int FillSchiffliRow(DrawContext& ctx, const OutputSchiffliPart& s, const NeedlePattern& entry, int width) {
    const int h = s.nDisplayRepNum;
    const double sp = MMToDesign(s.NeedleSpace);
    // A ratio of 0 or less counts as 1, which keeps the division below valid.
    const int t = entry.nRatio > 0 ? entry.nRatio : 1;
    const int f = FirstActiveNeedle(entry);
    if (f < 0) return 0;
    // Gives narrow patterns more repeats so that they span as much as the widest one. With h = 5,
    // width 12 and t = 4, u is 2 * 12 / 4 = 6 and m is 13, so six copies go on each side.
    // Multiplying before dividing keeps the integer result from being cut early.
    const int u = std::max(h / 2, 1) * width / t;
    const int m = std::max(2 * u + 1, h);
    int c = 0;
    for (int d = f; d < f + t && c < HeadCopyGrid::kMaxFilled; ++d) {
        if (d != f && !TestNeedle(entry, d)) continue;
        const double x = (d - f) * sp;
        PutCell(ctx, 0, c++, x, 0.0, d == f ? HeadCopyGrid::kOwnPlace : HeadCopyGrid::kActiveNeedle);
        for (int k = 1; k <= m / 2 && c < HeadCopyGrid::kMaxFilled; ++k) {
            PutCell(ctx, 0, c++, x - k * t * sp, 0.0, HeadCopyGrid::kCopy);
            // Needs its own limit test, as the left copy has just used up a cell.
            if (c < HeadCopyGrid::kMaxFilled) PutCell(ctx, 0, c++, x + k * t * sp, 0.0, HeadCopyGrid::kCopy);
        }
    }
    return c;
}

// The pattern of a working copy at index i, or the default pattern when
// there is none there or it has no active needle.
const NeedlePattern& PatternOrDefault(const NeedlePatternList& list, int i, NeedlePattern& fallback) {
    // Index 0 or less means the default pattern. The result refers either to the list or to the
    // caller's fallback, so both must outlive its use.
    const NeedlePattern* p = i >= 1 ? list.GetPattern(i) : nullptr;
    if (p && FirstActiveNeedle(*p) >= 0) return *p;
    MakeDefaultPattern(fallback);
    return fallback;
}

void BuildSchiffli(DrawContext& ctx, const OutputParams& op) {
    const OutputSchiffliPart& s = op.schiffli;
    HeadCopyGrid& g = ctx.grid;
    const int h = s.nDisplayRepNum;
    if (h <= 1) return;
    g.active = 1;
    g.rows = 1;
    if (!s.npList.bRegular) {
        NeedlePatternList list;
        const int width = BuildWorkingCopy(s.npList, list, op.machine.nDataFormat);
        NeedlePattern fallback;
        const int cells = FillSchiffliRow(ctx, s, PatternOrDefault(list, s.npList.i0, fallback), width);
        // No cells means no active needle was found; the reset also clears the active flag set
        // above.
        if (cells == 0) HeadCopyGrid::Reset(g);
        else g.columns = cells;
        return;
    }
    // One whole repeat. Copies are placed in pairs, so h = 4 and h = 5 both give two on each side
    // plus the own place.
    const double step = s.nRatio * MMToDesign(s.NeedleSpace);
    int c = 0;
    for (int k = 1; k <= h / 2 && c < HeadCopyGrid::kMaxFilled; ++k) {
        PutCell(ctx, 0, c++, -k * step, 0.0, HeadCopyGrid::kCopy);
        if (c < HeadCopyGrid::kMaxFilled) PutCell(ctx, 0, c++, k * step, 0.0, HeadCopyGrid::kCopy);
    }
    PutCell(ctx, 0, c++, 0.0, 0.0, HeadCopyGrid::kOwnPlace);
    g.columns = c;
}

void BuildQuilting(DrawContext& ctx, const OutputQuiltingPart& q) {
    HeadCopyGrid& g = ctx.grid;
    const int R = q.nRowNum;
    if (R <= 0 || R > OutputQuiltingPart::kMaxRows) {
        HeadCopyGrid::Reset(g);
        return;
    }
    const int top = q.rangeA.y, bottom = q.rangeB.y;
    // Equal range ends give no height to repeat over, so a single period of R rows is used.
    const int m = top == bottom ? R : q.nDisplayRowPeriodNum * R;
    const double LL = MMToDesign(q.NeedleLLSpace), LR = MMToDesign(q.NeedleLRSpace);
    g.active = 1;
    bool ownPlaced = false;
    double y = 0.0;
    int rows = 0, cols = 0;
    for (int p = 0; p < m && p < 4; ++p) {
        const int t = p % R;
        const int period = q.NeedlePeriod[t].NeedlePeriodNum;
        int c = 0;
        for (int o = 0; o < q.MaxNeedlePairNum && c < HeadCopyGrid::kMaxFilled; ++o) {
            // The period's letters repeat along the row; the test avoids a remainder by zero when
            // the period is empty.
            int at = period > 0 ? o % period : 0;
            if (at >= OutputQuiltingPart::kMaxPeriod) at = 0;
            const char letter = q.NeedlePeriod[t].NeedlePeriodID[at];
            // True for the first pass through the letters in the first R rows. Those cells are the
            // object's own needles; the rest are copies.
            const bool inPeriod = p < R && o < period;
            auto place = [&](double x) {
                BYTE st = HeadCopyGrid::kCopy;
                if (inPeriod) {
                    // ownPlaced lives outside the row loop, so one cell in the whole grid becomes
                    // the own place and later ones become active needles.
                    st = ownPlaced ? HeadCopyGrid::kActiveNeedle : HeadCopyGrid::kOwnPlace;
                    ownPlaced = true;
                }
                PutCell(ctx, p, c++, x, y, st);
            };
            // 'L' fills the left needle, 'R' the right one and 'T' both. With LL = 100 and LR =
            // 30, pair 2 lands at 200, 230 or both.
            if (letter == 'L' || letter == 'T') place(o * LL);
            if ((letter == 'R' || letter == 'T') && c < HeadCopyGrid::kMaxFilled) place(o * LL + LR);
        }
        rows = p + 1;
        cols = c;
        if (p + 1 < m) {
            // After a full period y is computed anew from the range height, so rounding in the row
            // spaces does not build up. With R = 2 and a height of 500, rows 2 and 3 start from
            // 500.
            if (t == R - 1)
                y = static_cast<double>(((p + 1) / R) * (bottom - top));
            else
                y = RoundToNearest(y + MMToDesign(q.RowSpace[t]));
        }
    }
    g.rows = rows;
    g.columns = cols;
    if ((cols < 2 && rows < 2) || cols < 1 || rows < 1) HeadCopyGrid::Reset(g);
}

}  // namespace

void BuildHeadCopyGrid(DrawContext& ctx) {
    // Comes first so that each early return leaves an inactive grid, not the previous one.
    HeadCopyGrid::Reset(ctx.grid);
    const DisplaySwitches* sw = ctx.pSwitches;
    if (!sw || !sw->outputParams || !sw->drawCopies) return;
    const OutputParams& op = *sw->outputParams;
    switch (op.machine.nType) {
    case kMachineEmbroidery: BuildEmbroidery(ctx, op.embroidery); break;
    case kMachineSchiffli: BuildSchiffli(ctx, op); break;
    case kMachineQuilting: BuildQuilting(ctx, op.quilting); break;
    default: break;
    }
    if (ctx.grid.active) HeadCopyGrid::Normalize(ctx.grid);
}

// Returns 1 when the grid now holds the row of the requested pattern, and 0 with the grid as it
// was. It needs an active grid, this machine type and an irregular needle list. Entry 0 asks for
// the default pattern.
int SetupSchiffliContext(DrawContext& ctx, int patternEntry, int always) {
    HeadCopyGrid& g = ctx.grid;
    const DisplaySwitches* sw = ctx.pSwitches;
    if (!g.active || !sw || !sw->outputParams) return 0;
    const OutputParams& op = *sw->outputParams;
    if (op.machine.nType != kMachineSchiffli || op.schiffli.npList.bRegular) return 0;
    NeedlePatternList list;
    const int width = BuildWorkingCopy(op.schiffli.npList, list, op.machine.nDataFormat);
    if (patternEntry != 0 && (patternEntry < 1 || patternEntry >= list.GetCount())) return 0;
    if (patternEntry == 0 && !always && op.machine.nDataFormat == 2100) return 0;
    // FillSchiffliRow writes straight into ctx.grid, so a copy is needed to undo a failed attempt.
    const HeadCopyGrid saved = g;
    HeadCopyGrid::Reset(g);
    g.active = 1;
    g.rows = 1;
    NeedlePattern fallback;
    const int cells = FillSchiffliRow(ctx, op.schiffli, PatternOrDefault(list, patternEntry, fallback), width);
    // The reset replaced these words; they are carried over from the former grid.
    g.keptWords[0] = saved.keptWords[0];
    g.keptWords[1] = saved.keptWords[1];
    g.columns = cells;
    if (cells == 0) HeadCopyGrid::Reset(g);
    if (g.active) {
        HeadCopyGrid::Normalize(g);
        return 1;
    }
    g = saved;
    return 0;
}
