/*
 * Converts pixel sizes to whole rows and columns of colour cells and back, for the bar's resizing
 * and the panel's drawing and hit testing. MakeGrid picks a layout from the client size, and its
 * Grid goes to the slot, visibility and scroll functions, which keep no state. SlotOfColour and
 * ColourAtSlot have to stay each other's inverse, since one places the cells and the other reads
 * the mouse. A first index from ScrollTo may be negative or unaligned and must pass through
 * AdjustFirst before they use it.
 */
#include "ui/bars/colorgrid.h"

#include <algorithm>

#include "platform/win/bars/controlbar.h"
#include "platform/win/winmsg.h"

namespace colorgrid {

namespace {
// Division rounding towards minus infinity: a size below one cell gives a
// negative count, never a rounded-up zero.
int FloorDiv(int a, int b) {
    const int q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

int WidthForCols(int cols) { return kGap + kPitchX * cols + 2 * kBorder; }
int HeightForRows(int rows) { return kGap + kPitchY * rows + 2 * kBorder; }
}  // namespace

// Borders and gap come off and the slack goes on before dividing: docked, a height of 25 gives (25
// - 2 - 4 + 1) / 20 = 1 row, 24 gives 0.
int RowsFor(int height, bool floating) { return FloorDiv(height - 2 * kBorder - kGap + Slack(floating), kPitchY); }
int ColsFor(int width, bool floating) { return FloorDiv(width - 2 * kBorder - kGap + Slack(floating), kPitchX); }

// The n + 1 slots divided by cols, rounded up: in 6 columns, 35 colours need 41 / 6 = 6 rows and
// 36 need 42 / 6 = 7.
int RowsNeeded(int cols, int n) { return cols > 0 ? (cols + n) / cols : 0; }
int ColsNeeded(int rows, int n) { return rows > 0 ? (rows + n) / rows : 0; }

int SnapDockedHeight(int height, int dockWidth, int n) {
    const int cols = FloorDiv(dockWidth - kGripper - 2 * kBorder - kGap + Slack(false), kPitchX);
    if (cols <= 0) return std::max(height, kMinHeight);
    const int rows = RowsNeeded(cols, n);
    // Half a pitch added rounds to the nearest row: 60 gives 31 + 20 * (39 / 20) = 51, 61 gives 31
    // + 20 * (40 / 20) = 71.
    int h = kMinHeight + kPitchY * FloorDiv(kPitchY / 2 + height - kMinHeight, kPitchY);
    h = std::min(h, kMinHeight + kPitchY * (rows - 1));
    // A height below 21 gives a negative count above, so the lower bound has to come last.
    return std::max(h, kMinHeight);
}

int SnapDockedWidth(int width, int dockHeight, int n) {
    const int rows = FloorDiv(dockHeight - kGripper - 2 * kBorder - kGap + Slack(false), kPitchY);
    if (rows <= 0) return std::max(width, kMinWidth);
    const int cols = ColsNeeded(rows, n);
    int w = kMinWidth + kPitchX * FloorDiv(kPitchX / 2 + width - kMinWidth, kPitchX);
    w = std::min(w, kMinWidth + kPitchX * (cols - 1));
    return std::max(w, kMinWidth);
}

CSize FloatingResize(int hitTest, const CRect& frame, CPoint cursor, int caption, CSize size, int n) {
    // d runs from the fixed edge to the pointer and rounds to the nearest column, at least one:
    // 161 gives 6 + 24 * 6 = 150, 162 gives 174.
    const auto widthFrom = [](int d) {
        return 2 * kBorder + kGap + kPitchX * std::max(1, FloorDiv(kPitchX / 2 - 2 * kBorder - kGap + d, kPitchX));
    };
    // d includes the mini frame's caption here, so it comes off to leave the bar's own height.
    const auto heightFrom = [caption](int d) {
        return 2 * kBorder + kGap +
               kPitchY * std::max(1, FloorDiv(kPitchY / 2 - 2 * kBorder - kGap - caption + d, kPitchY));
    };
    // The other dimension never holds more than the colours need.
    const auto limitHeight = [n](int w, int h) { return std::min(h, HeightForRows(RowsNeeded(ColsFor(w, true), n))); };
    const auto limitWidth = [n](int w, int h) { return std::min(w, WidthForCols(ColsNeeded(RowsFor(h, true), n))); };
    int w = size.cx, h = size.cy;
    switch (hitTest) {
    case HTLEFT:
    case HTRIGHT:
        w = widthFrom(hitTest == HTLEFT ? frame.right - cursor.x : cursor.x - frame.left);
        // The height comes afresh from the starting frame, so narrowing again brings back rows
        // that a wide shape had cut. The width is limited last: for 35 colours, 14 columns need 3
        // rows, and 3 rows need only 12 columns.
        h = limitHeight(w, heightFrom(frame.bottom - frame.top));
        w = limitWidth(w, h);
        break;
    case HTTOP:
    case HTBOTTOM:
        h = heightFrom(hitTest == HTTOP ? frame.bottom - cursor.y : cursor.y - frame.top);
        w = limitWidth(w, h);
        break;
    case HTTOPLEFT: w = widthFrom(frame.right - cursor.x), h = heightFrom(frame.bottom - cursor.y); break;
    case HTTOPRIGHT: w = widthFrom(cursor.x - frame.left), h = heightFrom(frame.bottom - cursor.y); break;
    case HTBOTTOMLEFT: w = widthFrom(frame.right - cursor.x), h = heightFrom(cursor.y - frame.top); break;
    case HTBOTTOMRIGHT: w = widthFrom(cursor.x - frame.left), h = heightFrom(cursor.y - frame.top); break;
    default: break;
    }
    return CSize(w, h);
}

Grid MakeGrid(int clientWidth, int clientHeight, bool floating, bool horizontalBar, int n) {
    Grid g;
    g.rows = RowsFor(clientHeight, floating);
    g.cols = ColsFor(clientWidth, floating);
    g.n = n;
    g.horizontalBar = horizontalBar && !floating;
    // The order of the tests matters: a single cell counts as a column, and a scrolling grid has
    // at least 2 rows and 2 columns, which keeps perUnit above zero for the divisions by it.
    if (g.rows < 1 || g.cols < 1) g.layout = Layout::None;
    else if (g.cols == 1) g.layout = Layout::Column;
    else if (g.rows == 1) g.layout = Layout::Row;
    else if (g.rows * g.cols - 1 >= n) g.layout = Layout::AllFit;
    else g.layout = g.horizontalBar ? Layout::ScrollRows : Layout::ScrollColumns;
    // The scroll bar takes the last column and the no-colour slot one cell: 6 by 6 cells with 40
    // colours give perUnit 5 and shown 5 * 6 - 1 = 29.
    if (g.layout == Layout::ScrollRows) {
        g.perUnit = g.cols - 1;
        g.shown = g.perUnit * g.rows - 1;
    } else if (g.layout == Layout::ScrollColumns) {
        g.perUnit = g.rows - 1;
        g.shown = g.perUnit * g.cols - 1;
    } else if (g.layout == Layout::Column) {
        g.shown = std::max(0, g.rows - 3);
    } else if (g.layout == Layout::Row) {
        g.shown = std::max(0, g.cols - 3);
    } else if (g.layout == Layout::AllFit) {
        g.shown = n;
    }
    return g;
}

CRect SlotRect(int c, int r) {
    const int x = kBorder + kGap + kPitchX * c, y = kBorder + kGap + kPitchY * r;
    return CRect(x, y, x + kCellW, y + kCellH);
}

CPoint SlotFromPoint(const Grid& g, int x, int y) {
    // The pitch decides, not the cell rectangle, so the gap before a cell counts as part of it.
    // The limit lands one slot past the last, where ColourAtSlot answers kNoCell.
    return CPoint(std::min(g.cols, FloorDiv(x, kPitchX)), std::min(g.rows, FloorDiv(y, kPitchY)));
}

namespace {
// The slot number in the fill order of a grid, -1 outside its colour part.
int SlotNumber(const Grid& g, int c, int r) {
    if (c < 0 || r < 0 || c >= g.cols || r >= g.rows) return -1;
    switch (g.layout) {
    case Layout::AllFit: return g.horizontalBar ? r * g.cols + c : c * g.rows + r;
    case Layout::ScrollRows: return c < g.perUnit ? r * g.perUnit + c : -1;
    case Layout::ScrollColumns: return r < g.perUnit ? c * g.perUnit + r : -1;
    default: return -1;
    }
}
}  // namespace

int ColourAtSlot(const Grid& g, int first, int c, int r) {
    switch (g.layout) {
    case Layout::Column:
    case Layout::Row: {
        const int along = g.layout == Layout::Column ? r : c, across = g.layout == Layout::Column ? c : r;
        const int count = g.layout == Layout::Column ? g.rows : g.cols;
        // Positions 0 and count - 1 are the arrows, 1 is the no-colour slot and colours start at
        // 2: with first 7, position 3 shows colour 8.
        if (across != 0 || along < 1 || along > count - 2) return kNoCell;
        if (along == 1) return kNoColour;
        const int index = first + along - 2;
        return index < g.n ? index : kNoCell;
    }
    case Layout::AllFit:
    case Layout::ScrollRows:
    case Layout::ScrollColumns: {
        const int s = SlotNumber(g, c, r);
        if (s < 0) return kNoCell;
        if (s == 0) return kNoColour;
        const int index = (g.layout == Layout::AllFit ? 0 : first) + s - 1;
        return index < g.n ? index : kNoCell;
    }
    default: return kNoCell;
    }
}

bool SlotOfColour(const Grid& g, int first, int index, int& c, int& r) {
    if (g.layout == Layout::None || index < kNoColour || index >= g.n) return false;
    if (g.layout == Layout::Column || g.layout == Layout::Row) {
        int along = 1;
        if (index >= 0) {
            if (index < first || index - first >= g.shown) return false;
            along = index - first + 2;
        }
        c = g.layout == Layout::Row ? along : 0;
        r = g.layout == Layout::Column ? along : 0;
        return true;
    }
    int s = 0;
    if (index >= 0) {
        const int from = g.layout == Layout::AllFit ? 0 : first;
        if (index < from || index - from >= g.shown) return false;
        // Slot 0 is the no-colour slot, so colours count from 1: with 5 per row and first 10,
        // index 16 gives s = 7, column 2, row 1.
        s = index - from + 1;
    }
    if (g.layout == Layout::AllFit) {
        c = g.horizontalBar ? s % g.cols : s / g.rows;
        r = g.horizontalBar ? s / g.cols : s % g.rows;
    } else if (g.layout == Layout::ScrollRows) {
        c = s % g.perUnit;
        r = s / g.perUnit;
    } else {
        c = s / g.perUnit;
        r = s % g.perUnit;
    }
    return true;
}

int VisibleColours(const Grid& g, int first) {
    switch (g.layout) {
    case Layout::AllFit: return g.n;
    case Layout::ScrollRows:
    case Layout::ScrollColumns:
    case Layout::Column:
    case Layout::Row: return std::clamp(std::min(g.n - first, g.shown), 0, g.n);
    default: return 0;
    }
}

int AdjustFirst(const Grid& g, int first, bool showCurrent, int current) {
    first = std::max(first, 0);
    switch (g.layout) {
    case Layout::Column:
    case Layout::Row: {
        const int count = g.layout == Layout::Column ? g.rows : g.cols;
        // Fewer than four cells leave none for a colour.
        if (count < 4) return 0;
        first = std::clamp(first, 0, std::max(0, g.n - count + 3));
        if (showCurrent && current >= 0) {
            // Moves just far enough: with 10 cells and first 3, current 15 gives first 15 - 10 + 4
            // = 9, so 9 to 15 show.
            if (current < first) first = current;
            else if (current > first + count - 4) first = current - count + 4;
        }
        return std::max(first, 0);
    }
    case Layout::ScrollRows:
    case Layout::ScrollColumns: {
        const int k = g.perUnit;
        // Aligns, then steps back while the rest still fits: with 40 colours, perUnit 5 and shown
        // 29, 29 becomes 25, 20 and then 15, where 40 - 15 + 6 = 31 exceeds 29.
        first = k * (first / k);
        while (first > 0 && g.n - first + k + 1 <= g.shown) first -= k;
        if (showCurrent && current >= 0) {
            // Whole units, so that the scroll bar's position stays exact.
            if (current < first) first = k * (current / k);
            while (first + g.shown - 1 < current) first += k;
        }
        return std::max(first, 0);
    }
    default: return 0;
    }
}

ScrollState ScrollFor(const Grid& g, int first) {
    ScrollState s;
    if (g.layout != Layout::ScrollRows && g.layout != Layout::ScrollColumns) return s;
    const int k = g.perUnit;
    // The number of the last line of slots: 40 colours at 5 a line give 45 / 5 - 1 = 8. With a
    // page of 6 the thumb stops at 3, which is first 15, the same end that AdjustFirst finds.
    s.max = (k + g.n) / k - 1;
    s.page = g.layout == Layout::ScrollRows ? g.rows : g.cols;
    s.pos = (first + 1) / k;
    return s;
}

int ScrollTo(const Grid& g, int first, unsigned code, int thumb) {
    if (g.layout != Layout::ScrollRows && g.layout != Layout::ScrollColumns) return first;
    const int k = g.perUnit, v = g.shown;
    const bool atEnd = first + v - 1 >= g.n;
    // Steps may overshoot: a page up from 5 with 29 shown gives -24, which AdjustFirst brings to
    // 0.
    switch (code) {
    case SB_LINEUP: return first <= 0 ? first : first - k;
    case SB_LINEDOWN: return atEnd ? first : first + k;
    case SB_PAGEUP: return first <= 0 ? first : first - v;
    case SB_PAGEDOWN: return atEnd ? first : first + v;
    case SB_THUMBTRACK: return thumb * k;
    default: return first;
    }
}

}  // namespace colorgrid
