// The arithmetic of the thread-colour grid that the colour bar and its
// panel share: cell metrics, how many rows and columns a size holds, the
// sizes the bar snaps to, and the panel's layouts (one column or row with
// arrow buttons, or a grid with the no-colour slot first and a scroll bar
// when not every colour fits). Pure functions, no windows.
#pragma once
#include "platform/base/rect.h"

namespace colorgrid {

constexpr int kBorder = 1;   // B
constexpr int kGap = 4;      // G
constexpr int kCellW = 20;   // W
constexpr int kCellH = 16;   // H
constexpr int kPitchX = kGap + kCellW;
constexpr int kPitchY = kGap + kCellH;
constexpr int kEdge = 5;     // the resize strip facing the frame's centre
constexpr int kGripper = 10;
constexpr int kMinWidth = 35;   // one cell, the borders and the edge
constexpr int kMinHeight = 31;
constexpr int kFloatWidth = 150;  // six columns by six rows
constexpr int kFloatHeight = 126;
constexpr int kScrollBarSize = 16;

// The slack that rounds a size up to a whole cell: 1 pixel docked, a third
// of the vertical pitch floating.
constexpr int Slack(bool floating) { return floating ? kPitchY / 3 : 1; }

// Rows of cells a client height holds, columns a client width holds.
int RowsFor(int height, bool floating);
int ColsFor(int width, bool floating);
// Rows n colours and the no-colour slot need in cols columns (0 for no
// columns), and columns they need in rows rows.
int RowsNeeded(int cols, int n);
int ColsNeeded(int rows, int n);

// The height of a bar docked at the top or bottom, snapped to whole rows
// and limited to what n colours need in the columns that the dock's width
// gives; and the width of a bar docked left or right the same way.
int SnapDockedHeight(int height, int dockWidth, int n);
int SnapDockedWidth(int width, int dockHeight, int n);

// A floating bar resized by one edge or corner of its mini frame (hit code
// HTLEFT .. HTBOTTOMRIGHT): frame is the mini frame's window rectangle when
// the resize began, cursor the pointer, caption the mini frame's caption
// height, size the floating size so far. Answers the new floating size.
CSize FloatingResize(int hitTest, const CRect& frame, CPoint cursor, int caption, CSize size, int n);

// The number a cell shows: 1 .. 99 for the first 99 colours, 0 for the
// hundredth (the cells read 01 .. 99 and 00).
constexpr int CellNumber(int index) { return index < 99 ? index + 1 : 0; }

// The panel's layout for its client size.
enum class Layout { None, Column, Row, AllFit, ScrollRows, ScrollColumns };

struct Grid {
    int rows = 0;  // R
    int cols = 0;  // C
    int n = 0;
    // A bar docked at the top or bottom fills rows first; every other
    // place (left, right, floating) fills columns first.
    bool horizontalBar = false;
    Layout layout = Layout::None;
    // A scrolling grid: colours per scrolling unit (K) and colours shown (V).
    int perUnit = 0;
    int shown = 0;
};

Grid MakeGrid(int clientWidth, int clientHeight, bool floating, bool horizontalBar, int n);

// The cell rectangle of slot (column c, row r) in the panel's client area.
CRect SlotRect(int c, int r);
// The slot under a client point: column min(C, x / 24), row min(R, y / 20).
CPoint SlotFromPoint(const Grid& g, int x, int y);

constexpr int kNoColour = -1;
constexpr int kNoCell = -3;
// The colour index shown at slot (c, r) with first visible colour first:
// kNoColour for the no-colour slot, kNoCell for an arrow, the scroll bar
// or beyond the colours.
int ColourAtSlot(const Grid& g, int first, int c, int r);
// The slot of colour index (kNoColour: the no-colour slot); false when it
// is not shown.
bool SlotOfColour(const Grid& g, int first, int index, int& c, int& r);
// How many colours the cells show from first.
int VisibleColours(const Grid& g, int first);
// The first visible colour as the cell pass makes it: clamped and aligned
// to the scrolling unit, and, when asked, moved so that current (>= 0)
// shows.
int AdjustFirst(const Grid& g, int first, bool showCurrent, int current);

// The scroll bar of a scrolling grid: range 0 .. max, page and position.
struct ScrollState {
    int max = 0;
    int page = 0;
    int pos = 0;
};
ScrollState ScrollFor(const Grid& g, int first);
// The first visible colour after a scroll-bar code (SB_*) with its thumb
// position; first itself when the code is ignored.
int ScrollTo(const Grid& g, int first, unsigned code, int thumb);

}  // namespace colorgrid
