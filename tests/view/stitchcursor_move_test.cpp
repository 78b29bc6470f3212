// Moves and searches of the stitch cursor, what a move repaints and the
// current-stitch marker on screen.
#include "tests/view/stitchcursor_fixture.h"

#include <QImage>

#include "foundation/colors.h"
#include "foundation/settings.h"
#include "platform/gdi/gdiobj.h"

namespace test_file_view_stitchcursor_move_test {

using namespace cursortest;

namespace {

// 200 stitches along a line, 2 pixels apart.
class WalkTest : public CursorTest {
protected:
    void SetUp() override {
        CursorTest::SetUp();
        // The first run covers x 20 to 2000 and the second continues at 2020, so the spacing is
        // unbroken across the objects. Stitch 200 lies at x 4000, pixel column 400, inside the 500
        // pixel window, and no repaint is cut off at its edge.
        Add(MakeRun({Line(100, 20, 1000, 20)}));
        Add(MakeRun({Line(100, 2020, 1000, 20)}));
        Cur().Reset(0);
    }
    // The pixel column of stitch n.
    static int Column(int n) { return (20 + (n - 1) * 20) / 10; }
};

TEST_F(WalkTest, WalkToStitchTakesTheShortestWalk) {
    struct Row {
        const char* name;
        int from;
        int to;
        // The stitches the repaint spans: the old marker and the walk.
        int firstRepainted;
        int lastRepainted;
    };
    // A walk may begin at the cursor, at the first stitch or at the last one. From 20 to 120 that
    // is 100, 119 or 80 stitches, so it runs back from the end; from 150 to 50 it is 100, 49 or
    // 150, so it runs on from the start; from 60 to 100 the 40 from the cursor win.
    const Row rows[] = {
        {"to the end, 80 back", 20, 120, 20, 200},
        {"from the start, 49 on", 150, 50, 1, 150},
        {"40 from the cursor", 60, 100, 60, 100},
    };
    for (const Row& r : rows) {
        Cur().MarkCurrent(0);
        ASSERT_EQ(Cur().GoToStitch(r.from), 1);
        // Paints what the jump left pending, so that the update rectangle read below comes from
        // the walk alone.
        view->UpdateWindow();
        Cur().WalkToStitch(r.to, 1);
        EXPECT_EQ(Number(), r.to) << r.name;
        EXPECT_EQ(Cur().GetCurrentPoint(), PointNo(r.to)) << r.name;
        EXPECT_EQ(CountFlagged(kPointSelected), 1) << r.name;
        RECT update;
        // The repaint shows which way was taken: for 20 to 120 it has to reach from the old marker
        // to the end of the line, although the cursor lands in between.
        ASSERT_TRUE(view->GetUpdateRect(&update)) << r.name;
        // The markers and the margin reach a few pixels past the stitches.
        EXPECT_NEAR(update.left, Column(r.firstRepainted), 12) << r.name;
        EXPECT_NEAR(update.right, Column(r.lastRepainted), 12) << r.name;
    }
}

TEST_F(WalkTest, WalkToStitchEdgesAndMessages) {
    Cur().MarkCurrent(0);
    Cur().GoToStitch(30);
    // Targets outside the design are clamped, not refused: 0 becomes 1 and 500 becomes 200.
    Cur().WalkToStitch(0, 1);
    EXPECT_EQ(Number(), 1);
    Cur().WalkToStitch(500, 1);
    EXPECT_EQ(Number(), 200);
    main.pane0.clear();
    Cur().WalkToStitch(200, 1);
    // Walking to the stitch the cursor is already on reports that and must not lose or double the
    // mark.
    EXPECT_EQ(main.pane0, "已为当前针");
    EXPECT_EQ(Number(), 200);
    EXPECT_EQ(CountFlagged(kPointSelected), 1);
}

TEST_F(WalkTest, StepsStopAtTheEnds) {
    struct Row {
        const char* name;
        int from;
        int n;
        bool forward;
        int expected;
        const char* message;
    };
    // A step that is too long goes as far as it can without a message, as 196 plus 10 ends at 200.
    // The message is kept for a cursor that cannot move at all.
    const Row rows[] = {
        {"10 with 4 left", 196, 10, true, 200, ""},
        {"100 across objects", 50, 100, true, 150, ""},
        {"back across objects", 150, 100, false, 50, ""},
        {"back past the start", 5, 10, false, 1, ""},
        {"at the end", 200, 1, true, 200, "已查到末尾一针"},
        {"at the start", 1, 1, false, 1, "已查到第一针"},
    };
    for (const Row& r : rows) {
        Cur().MarkCurrent(0);
        ASSERT_EQ(Cur().GoToStitch(r.from), 1);
        main.pane0.clear();
        r.forward ? Cur().StepForward(r.n, 1) : Cur().StepBack(r.n, 1);
        EXPECT_EQ(Number(), r.expected) << r.name;
        EXPECT_EQ(Cur().GetCurrentPoint(), PointNo(r.expected)) << r.name;
        EXPECT_EQ(CountFlagged(kPointSelected), 1) << r.name;
        EXPECT_EQ(main.pane0, r.message) << r.name;
    }
}

TEST_F(CursorTest, SteppingSkipsAnObjectOfDeletedPoints) {
    Add(MakeRun({Line(3, 0, 100, 100)}));
    CRun* gone = Add(MakeRun({Line(2, 0, 200, 100)}));
    for (POSITION p = gone->m_stitch.Blocks().GetHeadPosition(); p;) {
        auto& pts = static_cast<CNeedleStitch*>(gone->m_stitch.Blocks().GetNext(p))->Points();
        // The points stay in the list and are merely flagged as deleted, so stepping meets an
        // object that has points but none to stop on.
        for (POSITION q = pts.GetHeadPosition(); q;) pts.GetNext(q).SetIgnored(1);
    }
    // The flags were set behind the object's back, so its summary has to be rebuilt before the
    // design is counted.
    Finish(gone->m_stitch);
    Add(MakeRun({Line(3, 0, 300, 100)}));
    Cur().Reset(0);
    ASSERT_EQ(Total(), 6);
    Cur().MarkCurrent(0);
    Cur().GoToStitch(2);
    // The total is 3 + 3, without the flagged object. Two steps from stitch 2 pass 3 and land on
    // 4, the first stitch of the third run.
    Cur().StepForward(2, 0);
    EXPECT_EQ(Number(), 4);
    EXPECT_EQ(Cur().GetCurrentPoint(), PointNo(4));
    Cur().StepBack(2, 0);
    EXPECT_EQ(Cur().GetCurrentPoint(), PointNo(2));
}

TEST_F(CursorTest, KindSearchStopsOnSequinStitchesAndKeepsThePlaceWhenNothingIsFound) {
    Add(MakeRun({Line(3, 0, 100, 100)}));
    Add(MakeRun({Block({St(0, 200), Pt(kPointStitch, 54, 100, 200), St(200, 200)})}));
    Cur().Reset(0);
    Cur().MarkCurrent(0);
    Cur().GoToStitch(1);
    // The object asked for is a function code, yet stitch 5 is of the stitch kind and carries code
    // 54. The search has to stop there as well.
    ASSERT_EQ(Cur().FindKindForward(kPointFunctionCode, 1), 1);
    EXPECT_EQ(Number(), 5);
    EXPECT_EQ(Cur().GetCurrentPoint()->code, 54);
    main.pane0.clear();
    EXPECT_EQ(Cur().FindKindForward(kPointFunctionCode, 1), 0);
    // A search that finds nothing leaves the cursor and its mark where they were, unlike the
    // colour search, which moves to the end of the design.
    EXPECT_EQ(Number(), 5);
    EXPECT_EQ(Cur().GetCurrentPoint(), PointNo(5));
    EXPECT_EQ(CountFlagged(kPointSelected), 1);
    EXPECT_EQ(main.pane0, "已查到末尾一针");
    // Backward the other way round, and the function-code search by code.
    ASSERT_EQ(Cur().FindKindBackward(kPointFunctionCode, 0), 0);
    // The stitch under the cursor does not count as a find. From 5 the code on 5 itself is passed
    // over, while from 6 the same search stops on it.
    EXPECT_EQ(Cur().FindFunctionCodeBackward(54, 0), 0);
    Cur().MarkCurrent(0);
    Cur().GoToStitch(6);
    EXPECT_EQ(Cur().FindFunctionCodeBackward(54, 0), 1);
    EXPECT_EQ(Number(), 5);
}

TEST_F(CursorTest, ColourSearches) {
    // Colour runs 1-5 (colour 0), 6-9 (colour 1) across two objects, 10-12 (colour 2).
    Add(MakeRun({Line(5, 0, 100, 100, 0), Line(2, 0, 200, 100, 1)}));
    Add(MakeRun({Line(2, 0, 300, 100, 1), Line(3, 0, 400, 100, 2)}));
    Cur().Reset(0);
    struct Row {
        const char* name;
        int from;
        bool forward;
        // With 0 the search stops at the end of the neighbouring colour run that it reaches first,
        // with 1 at the far end. Forward from 2 that gives 6 or 9, backward from 11 it gives 9 or
        // 6.
        int otherEnd;
        int result;
        int expected;
    };
    // Colour 1 lies partly in the first object and partly in the second, so 6 to 9 has to be
    // treated as one run. The last two rows have no further run to go to: the result is 0, and the
    // cursor still moves to the last or first stitch of the design.
    const Row rows[] = {
        {"next run's first", 2, true, 0, 1, 6},
        {"next run's last", 2, true, 1, 1, 9},
        {"previous run's last", 11, false, 0, 1, 9},
        {"previous run's first", 11, false, 1, 1, 6},
        {"last run forward", 10, true, 0, 0, 12},
        {"first run backward", 4, false, 0, 0, 1},
    };
    for (const Row& r : rows) {
        Cur().MarkCurrent(0);
        ASSERT_EQ(Cur().GoToStitch(r.from), 1);
        const int found = r.forward ? Cur().FindColorForward(0, r.otherEnd) : Cur().FindColorBackward(0, r.otherEnd);
        EXPECT_EQ(found, r.result) << r.name;
        EXPECT_EQ(Number(), r.expected) << r.name;
        EXPECT_EQ(Cur().GetCurrentPoint(), PointNo(r.expected)) << r.name;
        EXPECT_EQ(CountFlagged(kPointSelected), 1) << r.name;
    }
}

TEST_F(CursorTest, ElementSearchTreatsAGroupAsOneElement) {
    Add(MakeRun({Line(2, 0, 100, 100)}));
    Add(MakeRun({Line(3, 0, 200, 100)}));
    auto* group = new CGroup;
    group->AddObject(MakeRun({Line(3, 0, 300, 100)}));
    group->AddObject(MakeRun({Line(3, 0, 400, 100)}));
    // The group's bounds come from its members, so they are worked out after both have been added.
    group->RecalcBounds();
    Add(group);
    Add(MakeRun({Line(2, 0, 500, 100)}));
    Cur().Reset(0);
    Cur().MarkCurrent(0);
    ASSERT_EQ(Cur().GoToStitch(10), 1);  // the second member's second point
    ASSERT_EQ(Cur().FindElementBackward(0), 1);
    // The elements hold 1 to 2, 3 to 5, the group 6 to 11, and 12 to 13. Going back from 10 must
    // not stop at the group's first member but on 3, the first stitch of the element before the
    // group.
    EXPECT_EQ(Number(), 3);
    EXPECT_EQ(Cur().GetCurrentPoint(), PointNo(3));
    Cur().MarkCurrent(0);
    Cur().GoToStitch(7);
    ASSERT_EQ(Cur().FindElementForward(0), 1);
    // From 7, in the first member, the search passes the second member and stops on the first
    // stitch after the group.
    EXPECT_EQ(Number(), 12);
    EXPECT_EQ(Cur().FindElementForward(0), 0) << "already in the last element";
}

TEST_F(CursorTest, DuplicateSequinSearch) {
    Add(MakeRun({Line(3, 0, 100, 100)}));
    // Stitches 5 and 6 lie on the same spot with the codes 15 and 51, the pair searched for. The
    // cursor stops on the first of the two.
    Add(MakeRun({Block({St(0, 200), Pt(kPointStitch, 15, 100, 200), Pt(kPointStitch, 51, 100, 200), St(300, 200)})}));
    Cur().Reset(0);
    Cur().MarkCurrent(0);
    Cur().GoToStitch(1);
    ASSERT_EQ(Cur().FindDuplicateSequinForward(15, 51, 0), 1);
    EXPECT_EQ(Number(), 5);
    EXPECT_EQ(Cur().GetCurrentPoint()->code, 15);
}

// ---------------------------------------------------------------- display

TEST_F(CursorTest, OneStitchMoveRepaintsTheBandAndBothMarkers) {
    Add(MakeRun({Block({St(1000, 1000), St(3000, 1000)})}));
    Cur().Reset(0);
    Cur().MarkCurrent(0);
    Cur().GoToStitch(1);
    // Clears the repaint caused by the jump, or the update rectangle below would cover more than
    // the single step.
    view->UpdateWindow();
    Cur().StepForward(1, 1);
    const POINT from = Device(1000, 1000), to = Device(3000, 1000);
    const int reach = view->Viewport().GetMarkerHalfSize();
    CRgn expected;
    // The view gives back just the bounding box of what it will repaint. That box is compared with
    // the box of the region, and the finer shape is then tested on the region itself.
    ASSERT_EQ(Cur().GetStepRegion(from, to, reach, expected), 1);
    RECT box, update;
    expected.GetRgnBox(&box);
    ASSERT_TRUE(view->GetUpdateRect(&update));
    EXPECT_EQ(CRect(update), CRect(box));
    // The band is two pixels high; the markers reach further at the ends.
    const int mid = (from.x + to.x) / 2;
    EXPECT_TRUE(expected.PtInRegion(mid, from.y));
    EXPECT_FALSE(expected.PtInRegion(mid, from.y + 2));
    EXPECT_FALSE(expected.PtInRegion(mid, from.y - 3));
    // The marker reaches its half size plus the m_CurStitchPointFW setting from the centre. The
    // bottom edge of a region is exclusive, so arm - 1 is the last row inside it.
    const int arm = reach + m_CurStitchPointFW;
    EXPECT_TRUE(expected.PtInRegion(from.x, from.y + arm - 1));
    EXPECT_TRUE(expected.PtInRegion(to.x, to.y - arm + 1));
    // Just beside the marker and level with its lower end: the region must narrow to the band here
    // and not fill the whole box.
    EXPECT_FALSE(expected.PtInRegion(from.x + arm + 2, from.y + arm - 1));
}

TEST_F(CursorTest, ShowCurrentPutsACursorWithoutNumberOnTheFirstStitch) {
    Add(MakeRun({Line(5, 1000, 1000, 100)}));
    Cur().Reset(0);
    Cur().MarkCurrent(0);
    // Sets up a cursor without a number by hand. Reset had left it on stitch 5, so the 1 expected
    // below cannot be a leftover.
    Cur().m_state.current = 0;
    Cur().ShowCurrent(nullptr);
    EXPECT_EQ(Number(), 1);
    EXPECT_EQ(Cur().GetCurrentPoint(), PointNo(1));
    EXPECT_TRUE(PointNo(1)->IsSelected());
    EXPECT_EQ(CountFlagged(kPointSelected), 1);
}

TEST_F(CursorTest, MarkerIsAPlusInARingOfTheInverseBackground) {
    // The marker settings are shared by the whole program and other tests measure with them, so
    // they are saved here and put back at the end. The checks in between are EXPECTs, which let
    // the test run on to that point after a failure.
    const int savedW2 = m_CurStitchPointW2, savedFW = m_CurStitchPointFW;
    const COLORREF savedColour = m_CurStitchPtColor;
    m_CurStitchPointW2 = 2;
    m_CurStitchPointFW = 2;
    m_CurStitchPtColor = RGB(200, 30, 40);
    Add(MakeRun({Block({St(2000, 1500), St(2500, 1500)})}));
    Cur().Reset(0);
    Cur().MarkCurrent(0);
    Cur().GoToStitch(1);
    Paint();
    // A copy, so that later painting cannot change the picture under test.
    const QImage shown = view->ShownImage().copy();
    const POINT c = Device(2000, 1500);
    const int reach = view->Viewport().GetMarkerHalfSize();
    const COLORREF ring = InvertColor(static_cast<COLORREF>(doc.m_header.m_window.color));
    auto colourAt = [&](int x, int y) {
        const QRgb p = shown.pixel(x, y);
        // A QRgb holds red and blue in the opposite order to a COLORREF, so the colour is put
        // together again before it is compared.
        return RGB(qRed(p), qGreen(p), qBlue(p));
    };
    EXPECT_EQ(colourAt(c.x, c.y), m_CurStitchPtColor) << "centre";
    EXPECT_EQ(colourAt(c.x, c.y - reach + 1), m_CurStitchPtColor) << "upper arm";
    EXPECT_EQ(colourAt(c.x + reach + 1, c.y), ring) << "ring beyond the right arm";
    // Three pixels off the centre in both directions lies between two arms. The ring colour there
    // shows that the ring follows the shape of the plus and not just its tips.
    EXPECT_EQ(colourAt(c.x - 3, c.y - 3), ring) << "ring in the corner of two arms";
    EXPECT_NE(colourAt(c.x + reach + 6, c.y + reach + 6), ring) << "outside";
    EXPECT_NE(colourAt(c.x + reach + 6, c.y + reach + 6), m_CurStitchPtColor) << "outside";
    m_CurStitchPointW2 = savedW2;
    m_CurStitchPointFW = savedFW;
    m_CurStitchPtColor = savedColour;
}

}  // namespace

}  // namespace test_file_view_stitchcursor_move_test
