/*
 * Checks how a text cell is drawn, hit, dragged and edited by its nodes, using cells made of
 * simple two-node lines with known coordinates. A Painter supplies a drawing context whose device
 * both records its calls and keeps pixels, so tests compare either the exact call text or whole
 * images. Hit tests fill a HitTestInfo that selection and dragging then take as input, so the hit
 * must come first or be filled in by hand. Expected marker positions depend on the handle size
 * that the fixture fixes for each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/colors.h"
#include "foundation/hittest.h"
#include "foundation/settings.h"
#include "lettering/word.h"
#include "objects/curves/curve.h"
#include "objects/dispatch/objectdispatch.h"
#include "tests/lettering/letteringtestsupport.h"
#include "tests/objects/painttestsupport.h"

namespace test_file_lettering_worddraw_test {

namespace {

using namespace lettertest;

class WordDrawTest : public ::testing::Test {
protected:
    // The handle size is a shared setting, so it is saved here and put back in TearDown, which
    // gtest runs even after a failed assertion. With 5, the marker reaches five units to each side
    // of its centre.
    void SetUp() override {
        m_savedHand = m_nShapeHandW2;
        m_nShapeHandW2 = 5;
        RecreateDisplayPens(RGB(255, 255, 255));
    }
    void TearDown() override { m_nShapeHandW2 = m_savedHand; }
    WorkBuffer m_buffer;
    int m_savedHand = 5;
};

// The nodes are appended directly, so the geometry has to be recalculated before the curve is
// used. The caller receives a new curve, which the tests hand on to a cell.
CCurve* OpenLine(int x0, int y0, int x1, int y1) {
    auto* c = new CCurve;
    c->m_nodes.AddTail(CurveNode(x0, y0, kNodeCorner, 0));
    c->m_nodes.AddTail(CurveNode(x1, y1, kNodeCorner, 0));
    c->RecalcGeometry(TRUE);
    return c;
}

// A mode-0 cell of the given curves.
void MakeCell(CWord& cell, std::vector<CCurve*> curves) {
    // The curves go into the cell's own list and are not deleted here. The bounds come last
    // because they are computed from the curves, and the marker is placed from them.
    cell.m_nCode = 'A';
    for (CCurve* c : curves) cell.m_outlines.AddTail(c);
    cell.RecalcBounds(1);
}

TEST_F(WordDrawTest, TheMarkerIsATriangleWithItsBaseLineBelowTheBoxsLowerLeftCorner) {
    CWord cell;
    MakeCell(cell, {OpenLine(100, 100, 150, 150)});
    // The box runs from 100 to 150 both ways, so the marker's centre is 7 units left of and below
    // its lower left corner, at (93,157).
    const POINT m = cell.GetMarkerPoint();
    EXPECT_EQ(100 - 7, m.x);
    EXPECT_EQ(150 + 7, m.y);
    // Five units around the centre give x from 88 to 98 and y from 152 to 162, with the tip
    // pointing down. Unpicked, the triangle is an open polyline that needs a fourth point to close
    // it; picked, it is a polygon, which closes itself. The base line then runs through the tip at
    // y 162.
    struct Row {
        int picked;
        const char* figure;
    } rows[] = {
        {0, "Polyline(4,88,152,98,152,93,162,88,152)"},
        {1, "Polygon(3,88,152,98,152,93,162)"},
    };
    for (const Row& row : rows) {
        Painter p;
        cell.m_bMarkerPicked = row.picked;
        ASSERT_EQ(1, cell.DrawMarker(&p.ctx));
        const std::vector<std::string> calls = p.dc.CallStrings();
        ASSERT_EQ(3u, calls.size()) << row.picked;
        EXPECT_EQ(row.figure, calls[0]);
        EXPECT_EQ("MoveTo(88,162)", calls[1]);
        EXPECT_EQ("LineTo(98,162)", calls[2]);
        // Drawing by XOR is what lets a second identical draw erase the marker.
        EXPECT_EQ(R2_XORPEN, p.dc.Calls()[0].rop2);
    }
}

TEST_F(WordDrawTest, TheMarkerDrawnTwiceLeavesTheImageUnchanged) {
    CWord cell;
    MakeCell(cell, {OpenLine(60, 60, 120, 120)});
    for (int picked : {0, 1}) {
        Painter p;
        p.dc.FillSolidRect(0, 0, 200, 200, RGB(30, 120, 200));
        const std::vector<COLORREF> before = Pixels(p.dc, 200, 200);
        cell.m_bMarkerPicked = picked;
        cell.DrawMarker(&p.ctx);
        // Without this check a marker that drew nothing would pass the comparison that follows.
        EXPECT_NE(before, Pixels(p.dc, 200, 200)) << picked;
        cell.DrawMarker(&p.ctx);
        EXPECT_EQ(before, Pixels(p.dc, 200, 200)) << picked;
    }
}

TEST_F(WordDrawTest, AHitOnTheMarkerIsKindOne) {
    CWord cell;
    MakeCell(cell, {OpenLine(100, 100, 150, 150)});
    ViewMapping vm;
    HitTestInfo hit;
    hit.tolerance.Init(&vm);
    // The point is one unit from the marker's centre at (93,157) both ways. HitTestNode returns 0
    // for a hit and -1 for a miss.
    ASSERT_EQ(0, cell.HitTestNode(94, 158, &vm, hit, 0));
    EXPECT_EQ(CWord::kHitMarker, hit.resultWords[CWord::kHitKindWord]);
    ASSERT_EQ(1, cell.SelectNodeByHit(nullptr, &hit, 0));
    EXPECT_EQ(1, cell.m_bMarkerPicked);
    EXPECT_EQ(1, cell.IsNodePicked(&hit));
    EXPECT_EQ(1, cell.CanEditNodes(nullptr)) << "a picked marker edits even without nodes";
    // Dragging by the marker moves the whole character.
    Painter p;
    ASSERT_EQ(1, cell.BeginNodeDrag(&p.ctx, &hit, 94, 158));
    // The call takes the previous and the new position. The step is 10 across and 20 down, which
    // moves the box corner from (100,100) to (110,120).
    ASSERT_EQ(1, cell.MoveNodes(&p.ctx, &hit, 94, 158, 104, 178));
    cell.EndNodeDrag(&p.ctx, &hit, 104, 178);
    EXPECT_EQ(110, cell.m_header.bounds.left);
    EXPECT_EQ(120, cell.m_header.bounds.top);
    EXPECT_EQ(0, cell.m_bDragging);
}

// Each step of a whole-character drag takes the marker off where it was and
// draws it where it goes, so that only the marker at the last place stays.
TEST_F(WordDrawTest, DraggingByTheMarkerLeavesTheMarkerOnlyAtItsNewPlace) {
    CWord cell;
    MakeCell(cell, {OpenLine(60, 60, 120, 120)});
    cell.m_bMarkerPicked = 1;
    Painter p;
    p.dc.FillSolidRect(0, 0, 200, 200, RGB(30, 120, 200));
    // The marker has to be on the image before the drag begins. As it is drawn by XOR, removing
    // one that was never drawn would leave a stray copy behind.
    ASSERT_EQ(1, cell.DrawMarker(&p.ctx));  // the marker as the node tool shows it
    HitTestInfo hit;
    hit.Init(&cell);
    hit.resultWords[CWord::kHitKindWord] = CWord::kHitMarker;
    const POINT m = cell.GetMarkerPoint();
    ASSERT_EQ(1, cell.BeginNodeDrag(&p.ctx, &hit, m.x, m.y));
    ASSERT_EQ(1, cell.MoveNodes(&p.ctx, &hit, m.x, m.y, m.x + 20, m.y - 30));
    // The second step starts where the first ended. Together they move the cell by 40 and -60, so
    // left goes from 60 to 100.
    ASSERT_EQ(1, cell.MoveNodes(&p.ctx, &hit, m.x + 20, m.y - 30, m.x + 40, m.y - 60));
    cell.EndNodeDrag(&p.ctx, &hit, m.x + 40, m.y - 60);
    EXPECT_EQ(100, cell.m_header.bounds.left);
    // The reference image has only the background and the marker at its final place, so any trace
    // of a dragged curve or an earlier marker makes the images differ.
    Painter expected;
    expected.dc.FillSolidRect(0, 0, 200, 200, RGB(30, 120, 200));
    ASSERT_EQ(1, cell.DrawMarker(&expected.ctx));
    EXPECT_EQ(Pixels(expected.dc, 200, 200), Pixels(p.dc, 200, 200));
}

TEST_F(WordDrawTest, OfTwoSubObjectsAtEqualDistanceTheEarlierIsHit) {
    CWord cell;
    MakeCell(cell, {OpenLine(100, 0, 100, 400), OpenLine(120, 0, 120, 400)});
    for (int mode : {2, 3}) {
        HitTestInfo hit;
        // No view mapping is passed, so the tolerances are set by hand. The point is 10 units from
        // each line, inside the curve distance of 20, while the nodes are about 200 away and out
        // of reach.
        hit.tolerance.nodePickDistance = 3;
        hit.tolerance.curvePickDistance = 20;
        hit.tolerance.curveTolerance = 0.5;
        ASSERT_EQ(0, cell.HitTestNode(110, 200, nullptr, hit, mode)) << mode;
        EXPECT_EQ(CWord::kHitSubObject, hit.resultWords[CWord::kHitKindWord]);
        EXPECT_EQ(0, hit.resultWords[CWord::kHitItemWord]) << mode;
    }
    // A nearer later one wins.
    HitTestInfo hit;
    hit.tolerance.nodePickDistance = 3;
    hit.tolerance.curvePickDistance = 20;
    hit.tolerance.curveTolerance = 0.5;
    // At x 116 the first line is 16 units away and the second 4. Both are within reach, so
    // distance decides and not order.
    ASSERT_EQ(0, cell.HitTestNode(116, 200, nullptr, hit, 2));
    EXPECT_EQ(1, hit.resultWords[CWord::kHitItemWord]);
}

TEST_F(WordDrawTest, DeletingEveryNodeReportsTheCellEmpty) {
    CWord cell;
    MakeCell(cell, {OpenLine(100, 0, 100, 400), OpenLine(200, 0, 200, 400)});
    cell.SetEditing(1);
    Painter p;
    cell.SelectNodesInRect(&p.ctx, RECT{0, -10, 300, 500}, 0);
    // With the marker flag clear, the deletion concerns the picked nodes alone. The rectangle
    // above encloses all four nodes, so no curve survives and the call returns 1.
    cell.m_bMarkerPicked = 0;
    EXPECT_EQ(1, cell.DeleteNodes(&p.ctx));
    EXPECT_TRUE(cell.m_outlines.IsEmpty());

    // One curve left: not empty, hand edited.
    CWord part;
    MakeCell(part, {OpenLine(100, 0, 100, 400), OpenLine(200, 0, 200, 400)});
    part.SetEditing(1);
    // The right edge at 150 takes in the line at x 100 but not the one at 200, so one curve
    // remains and the result is 0.
    part.SelectNodesInRect(&p.ctx, RECT{0, -10, 150, 500}, 0);
    part.m_bMarkerPicked = 0;
    EXPECT_EQ(0, part.DeleteNodes(&p.ctx));
    EXPECT_EQ(1, part.m_outlines.GetCount());
}

// Delete in node editing reaches the cell through the node-editing dispatch.
TEST_F(WordDrawTest, TheNodeDeletionDispatchDeletesTheCellsNodes) {
    CWord cell;
    MakeCell(cell, {OpenLine(100, 0, 100, 400), OpenLine(200, 0, 200, 400)});
    cell.SetEditing(1);
    Painter p;
    cell.SelectNodesInRect(&p.ctx, RECT{0, -10, 150, 500}, 0);
    cell.m_bMarkerPicked = 0;
    // The dispatcher passes on the cell's own answer: 0, since the curve at x 200 is still there.
    EXPECT_EQ(0, DeleteSelectedNodes(&p.ctx, &cell, nullptr));
    EXPECT_EQ(1, cell.m_outlines.GetCount());
}

TEST_F(WordDrawTest, WithTheLinkFlagClearThePointsAreNeitherDrawnNorHit) {
    ViewMapping vm;
    std::vector<size_t> marks;
    for (int flag : {0, 1}) {
        CWord cell;
        MakeCell(cell, {OpenLine(100, 100, 150, 150)});
        // The link points lie far from the curve, so a hit at (300,300) can only come from the
        // entry point, which reports sub-kind 1.
        cell.SetEntryExit(300, 300, 320, 320);
        cell.SetLinkPointsFlag(flag);
        cell.SetEditing(1);
        HitTestInfo hit;
        hit.tolerance.Init(&vm);
        const int r = cell.HitTestNode(300, 300, &vm, hit, 0);
        if (flag) {
            EXPECT_EQ(0, r);
            EXPECT_EQ(CWord::kHitLinkPoint, hit.resultWords[CWord::kHitKindWord]);
            EXPECT_EQ(1, hit.resultWords[CWord::kHitSubKindWord]);
        } else {
            EXPECT_EQ(-1, r);
        }
        Painter p;
        cell.DrawMarks(&p.ctx);
        marks.push_back(p.dc.Calls().size());
    }
    // Both passes draw the same curve and differ only in the flag, so the extra calls in the
    // second belong to the link points.
    EXPECT_LT(marks[0], marks[1]);
}

TEST_F(WordDrawTest, ASpaceCellHasNoMarkerAndIsNeverHit) {
    CWord cell(' ', TextFontSpec{});
    cell.Rebuild(nullptr);
    Painter p;
    EXPECT_EQ(0, cell.DrawMarker(&p.ctx));
    EXPECT_EQ(0, cell.Draw(&p.ctx, nullptr));
    EXPECT_TRUE(p.dc.Calls().empty());
    HitTestInfo hit;
    EXPECT_EQ(-1, cell.HitTestNode(0, 0, nullptr, hit, 0));
}

TEST_F(WordDrawTest, ACellDrawsItsCurves) {
    CWord cell('B', TextFontSpec{});
    ASSERT_EQ(1, cell.Rebuild(nullptr));
    Painter p;
    // An empty paint rectangle must not keep the curves from being drawn.
    p.ctx.paintRect = CRect(0, 0, 0, 0);
    ASSERT_EQ(1, cell.Draw(&p.ctx, nullptr));
    EXPECT_GT(p.Count("Polyline"), 0);
}

}  // namespace

}  // namespace test_file_lettering_worddraw_test
