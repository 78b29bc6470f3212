// The colour grid's arithmetic: rows and columns of a size, the sizes the
// colour bar snaps to, the floating resize, and the panel's layouts with
// their slots, hit test, first visible colour and scroll bar.
#include <gtest/gtest.h>

#include "platform/win/bars/controlbar.h"
#include "platform/win/winmsg.h"
#include "ui/bars/colorgrid.h"

namespace test_file_ui_colorgrid_test {

namespace {

using namespace colorgrid;
constexpr int kN = 100;

TEST(ColorGrid, DockedSizesSnapToWholeCellsTheColoursNeed) {
    // A top dock 600 wide holds 24 columns: 5 rows hold the 100 colours and
    // the no-colour slot, so a docked bar is 31 + 20 * 4 = 111 high at most.
    struct Row {
        int asked, snapped;
    };
    for (const Row& r : {Row{70, 71}, Row{200, 111}, Row{10, 31}, Row{31, 31}, Row{40, 31}, Row{41, 51}})
        EXPECT_EQ(SnapDockedHeight(r.asked, 600, kN), r.snapped) << r.asked;
    // A left dock 200 high holds 9 rows: 12 columns, 35 + 24 * 11 at most.
    EXPECT_EQ(SnapDockedWidth(93, 200, kN), 83);
    EXPECT_EQ(SnapDockedWidth(1000, 200, kN), 35 + 24 * 11);
    EXPECT_EQ(SnapDockedWidth(0, 200, kN), 35);
    // A dock too small for one cell leaves the size alone but never below
    // the minimum.
    EXPECT_EQ(SnapDockedHeight(10, 0, kN), 31);
    EXPECT_EQ(SnapDockedWidth(50, 5, kN), 50);
}

TEST(ColorGrid, FloatingResizeSnapsAndLimitsBySide) {
    const CRect frame(100, 100, 100 + 158, 100 + 148);  // 150 x 126 and the mini frame
    const CSize size(150, 126);
    const int caption = 22;
    // The bottom-right corner snaps both ways without limits.
    EXPECT_EQ(FloatingResize(HTBOTTOMRIGHT, frame, CPoint(100 + 260, 100 + 95), caption, size, kN), CSize(270, 66));
    // A corner never goes below one cell.
    EXPECT_EQ(FloatingResize(HTTOPLEFT, frame, CPoint(500, 500), caption, size, kN), CSize(30, 26));
    // The right side: a width of 2 columns needs 51 rows, so the height
    // stays; 40 columns need 3 rows: the height shrinks to them.
    EXPECT_EQ(FloatingResize(HTRIGHT, frame, CPoint(100 + 60, 120), caption, size, kN).cx, 54);
    const CSize wide = FloatingResize(HTRIGHT, frame, CPoint(100 + 980, 120), caption, size, kN);
    EXPECT_EQ(wide.cy, 4 + 20 * 3 + 2);
    // The bottom side: 6 rows need 17 columns; a 30-row height needs 4.
    EXPECT_EQ(FloatingResize(HTBOTTOM, frame, CPoint(150, 100 + 148), caption, CSize(2000, 126), kN).cx, 4 + 24 * 17 + 2);
    EXPECT_EQ(FloatingResize(HTBOTTOM, frame, CPoint(150, 100 + 622), caption, size, kN), CSize(102, 606));
    // Any other code keeps the size.
    EXPECT_EQ(FloatingResize(HTCAPTION, frame, CPoint(0, 0), caption, size, kN), size);
}

TEST(ColorGrid, LayoutsFollowTheShape) {
    struct Row {
        int w, h;
        bool floating, horizontalBar;
        Layout layout;
        int rows, cols, perUnit, shown;
    };
    const Row rows[] = {
        // Floating at 150 x 126: 6 x 6, scrolling by columns of 5.
        {150, 126, true, false, Layout::ScrollColumns, 6, 6, 5, 29},
        // Docked left, window 93 x 200 (client 87 x 189): 9 rows, 3 columns.
        {87, 189, false, false, Layout::ScrollColumns, 9, 3, 8, 23},
        // Docked at the top, client 400 x 45: 2 rows of 15 colours.
        {400, 45, false, true, Layout::ScrollRows, 2, 16, 15, 29},
        // One cell thick: a column or a row with arrows.
        {29, 400, false, false, Layout::Column, 19, 1, 0, 16},
        {400, 25, false, true, Layout::Row, 1, 16, 0, 13},
        // 98 slots are too few, 109 hold all: no scroll bar.
        {24 * 11 + 5, 20 * 9 + 5, false, true, Layout::ScrollRows, 9, 11, 10, 89},
        {24 * 11 + 5, 20 * 10 + 5, false, true, Layout::AllFit, 10, 11, 0, 100},
        {10, 10, false, true, Layout::None, 0, 0, 0, 0},
    };
    for (const Row& r : rows) {
        const Grid g = MakeGrid(r.w, r.h, r.floating, r.horizontalBar, kN);
        EXPECT_EQ(g.layout, r.layout) << r.w << "x" << r.h;
        EXPECT_EQ(g.rows, r.rows) << r.w << "x" << r.h;
        EXPECT_EQ(g.cols, r.cols) << r.w << "x" << r.h;
        EXPECT_EQ(g.perUnit, r.perUnit) << r.w << "x" << r.h;
        EXPECT_EQ(g.shown, r.shown) << r.w << "x" << r.h;
    }
    // A floating bar fills columns first even when it was horizontal.
    EXPECT_FALSE(MakeGrid(150, 126, true, true, kN).horizontalBar);
}

TEST(ColorGrid, ScrollBarsCountUnitsOfTheFillOrder) {
    const Grid left = MakeGrid(87, 189, false, false, kN);
    ScrollState s = ScrollFor(left, 0);
    EXPECT_EQ(s.max, 12);
    EXPECT_EQ(s.page, 3);
    EXPECT_EQ(s.pos, 0);
    const Grid top = MakeGrid(400, 45, false, true, kN);
    s = ScrollFor(top, 15);
    EXPECT_EQ(s.max, 6);
    EXPECT_EQ(s.page, 2);
    EXPECT_EQ(s.pos, 1);
    EXPECT_EQ(ScrollFor(MakeGrid(24 * 11 + 5, 20 * 10 + 5, false, true, kN), 0).max, 0);

    // Lines and pages move by units; the end stops them.
    EXPECT_EQ(ScrollTo(left, 0, SB_LINEDOWN, 0), 8);
    EXPECT_EQ(ScrollTo(left, 0, SB_LINEUP, 0), 0);
    EXPECT_EQ(ScrollTo(left, 8, SB_PAGEUP, 0), 8 - 23);
    EXPECT_EQ(ScrollTo(left, 0, SB_PAGEDOWN, 0), 23);
    EXPECT_EQ(ScrollTo(left, 80, SB_LINEDOWN, 0), 80);
    EXPECT_EQ(ScrollTo(left, 0, SB_THUMBTRACK, 4), 32);
    EXPECT_EQ(ScrollTo(left, 8, SB_ENDSCROLL, 4), 8);
}

TEST(ColorGrid, FirstVisibleColourIsClampedAlignedAndFollowsTheCurrent) {
    const Grid left = MakeGrid(87, 189, false, false, kN);
    EXPECT_EQ(AdjustFirst(left, -5, false, 0), 0);
    EXPECT_EQ(AdjustFirst(left, 13, false, 0), 8);
    // Never so far that the shown part ends in empty cells past a unit.
    EXPECT_EQ(AdjustFirst(left, 96, false, 0), 80);
    // The current colour scrolls into view when asked.
    EXPECT_EQ(AdjustFirst(left, 0, true, 50), 32);
    EXPECT_EQ(AdjustFirst(left, 80, true, 3), 0);
    EXPECT_EQ(AdjustFirst(left, 0, true, -1), 0);
    const Grid column = MakeGrid(29, 125, false, false, kN);  // 6 rows: 3 colours
    EXPECT_EQ(AdjustFirst(column, 200, false, 0), kN - 6 + 3);
    EXPECT_EQ(AdjustFirst(column, 0, true, 10), 10 - 6 + 4);
    EXPECT_EQ(AdjustFirst(column, 30, true, 10), 10);
    // Fewer than four rows show no colour at all.
    EXPECT_EQ(VisibleColours(MakeGrid(29, 65, false, false, kN), 0), 0);
}

TEST(ColorGrid, HitTestAndSlotsAgree) {
    const Grid left = MakeGrid(87, 189, false, false, kN);
    // Column-major over 8 rows: slot 0 is the no-colour slot.
    EXPECT_EQ(ColourAtSlot(left, 0, 0, 0), kNoColour);
    EXPECT_EQ(ColourAtSlot(left, 0, 0, 1), 0);
    EXPECT_EQ(ColourAtSlot(left, 0, 1, 0), 7);
    EXPECT_EQ(ColourAtSlot(left, 8, 1, 0), 15);
    EXPECT_EQ(ColourAtSlot(left, 0, 0, 8), kNoCell) << "the scroll bar's row";
    EXPECT_EQ(ColourAtSlot(left, 96, 1, 0), kNoCell) << "past the last colour";
    for (int first : {0, 8, 80}) {
        for (int i = -1; i < kN; ++i) {
            int c = 0, r = 0;
            if (!SlotOfColour(left, first, i, c, r)) continue;
            EXPECT_EQ(ColourAtSlot(left, first, c, r), i) << first << " " << i;
            const CRect cell = SlotRect(c, r);
            const CPoint at = SlotFromPoint(left, cell.left + 2, cell.top + 2);
            EXPECT_EQ(at, CPoint(c, r));
        }
    }
    const Grid top = MakeGrid(24 * 11 + 5, 20 * 10 + 5, false, true, kN);
    EXPECT_EQ(ColourAtSlot(top, 0, 1, 0), 0);
    EXPECT_EQ(ColourAtSlot(top, 0, 0, 1), 10) << "row-major over 11 columns";
    EXPECT_EQ(ColourAtSlot(top, 0, 10, 8), 97);
    const Grid column = MakeGrid(29, 125, false, false, kN);
    EXPECT_EQ(ColourAtSlot(column, 5, 0, 0), kNoCell) << "the up arrow";
    EXPECT_EQ(ColourAtSlot(column, 5, 0, 1), kNoColour);
    EXPECT_EQ(ColourAtSlot(column, 5, 0, 2), 5);
    EXPECT_EQ(ColourAtSlot(column, 5, 0, 5), kNoCell) << "the down arrow";
    EXPECT_EQ(SlotRect(2, 3), CRect(1 + 4 + 48, 1 + 4 + 60, 1 + 4 + 48 + 20, 1 + 4 + 60 + 16));
}

TEST(ColorGrid, CellsReadTheirNumbers) {
    EXPECT_EQ(CellNumber(0), 1);
    EXPECT_EQ(CellNumber(98), 99);
    EXPECT_EQ(CellNumber(99), 0);
}

}  // namespace

}  // namespace test_file_ui_colorgrid_test
