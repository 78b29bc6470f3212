// Picking the simple shapes and editing the nodes of the line, the point
// and the circle.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "foundation/hittest.h"
#include "lettering/stroke.h"
#include "stitch/needlestitch.h"
#include "stitchobjects/tape.h"
#include "objects/shapes/circle.h"
#include "objects/shapes/line.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/shapes/point.h"
#include "objects/curves/polyline.h"
#include "objects/shapes/rectangle.h"
#include "tests/objects/curvetestsupport.h"
#include "tests/objects/painttestsupport.h"
#include "tests/objects/shapetestsupport.h"
#include "view/drawcontext.h"

namespace test_file_objects_shapepick_test {

namespace {

class ShapePick : public WithWorkBuffer {};

// One distance serves for nodes and curves alike. In mode 0 a node has to lie within it. In modes
// 2 and 3 the tests accept nodes farther away and compare them with the best found so far, which
// is kept in the returned info.
HitTestInfo Tolerance(int mode, double pick) {
    HitTestInfo info;
    info.tolerance.mode = mode;
    info.tolerance.nodePickDistance = pick;
    info.tolerance.curvePickDistance = pick;
    return info;
}

using shapetest::NodeHit;

// The middle of the rectangle is 30 away from the nearest side, far beyond the distance 3.0, so
// only the modes that look at the bounds or the inside accept it. The spot (50, 1) is 1 away from
// the side and counts as the outline.
TEST_F(ShapePick, SelectAtPointBySearchMode) {
    CRectangle r(0, 0, 100, 60);
    struct Row {
        const char* name;
        int searchMode;
        POINT at;
        int result;
    };
    const Row rows[] = {
        {"bounds only", 0, {50, 30}, 1},  {"outline, inside misses", 1, {50, 30}, 0},
        {"outline hit", 1, {50, 1}, 1},   {"outline then inside", 2, {50, 30}, 1},
        {"inside only", 100, {50, 30}, 1}, {"outside the widened bounds", 2, {150, 30}, 0},
    };
    for (const Row& row : rows) {
        PickRequest request;
        request.searchMode = row.searchMode;
        request.hit = Tolerance(0, 3.0);
        // Mode -1 only asks: the result says whether the spot hits, and the selected flag stays 0
        // even on a hit. That lets all rows share one rectangle.
        EXPECT_EQ(r.SelectAtPoint(row.at.x, row.at.y, nullptr, -1, &request), row.result) << row.name;
        EXPECT_EQ(r.m_bSelected, 0) << row.name << ": mode -1 changes nothing";
    }
    // Mode 2 toggles on a hit and leaves the flag on a miss.
    CCircle c(0, 0, 100.0);
    RECT out{};
    EXPECT_EQ(c.SelectAtPoint(10, 10, &out, 2, nullptr), 1);
    EXPECT_EQ(out.right, 100);
    // The result in mode 2 is the flag after the call and not the hit: this miss still answers 1
    // because the circle was selected before, and the next hit answers 0 because it switches the
    // flag off.
    EXPECT_EQ(c.SelectAtPoint(500, 500, &out, 2, nullptr), 1);
    EXPECT_EQ(c.SelectAtPoint(10, 10, &out, 2, nullptr), 0);
    // Mode 1 on a selected shape answers at once.
    c.SetSelected(1);
    // The spot is far outside the circle, yet the answer is 1, since a selected shape is not
    // tested again in this mode.
    EXPECT_EQ(SelectObjectAtPoint(&c, 900, 900, &out, 1, nullptr, nullptr), 1);
    EXPECT_EQ(IsPointOnObject(&c, 10, 10), 1);
    // The spot (95, 95) lies inside the bounding square but about 134 from the centre, more than
    // the radius 100. The test must therefore use the circle itself.
    EXPECT_EQ(IsPointOnObject(&c, 95, 95), 0);
}

TEST_F(ShapePick, LassoSelectsShapesInside) {
    // The ring repeats its first point at the end, which closes the area from -10 to 300.
    const std::vector<POINT> ring{{-10, -10}, {300, -10}, {300, 300}, {-10, 300}, {-10, -10}};
    CPolyLine lasso(ring.data(), static_cast<int>(ring.size()));
    CRectangle inside(0, 0, 100, 60);
    CLine across(50, 50, 500, 50);
    CPOINT point(20, 20);
    point.RecalcBounds(1);
    RECT out{};
    EXPECT_EQ(SelectObjectInLasso(&inside, &lasso, nullptr, &out, 0, nullptr), 1);
    EXPECT_EQ(SelectObjectInLasso(&across, &lasso, nullptr, &out, 0, nullptr), 0);
    EXPECT_EQ(SelectObjectInLasso(&point, &lasso, nullptr, &out, 0, nullptr), 1);
    // A null pointer here, like a pointer to 0 in the stroke test below, asks for the whole shape
    // inside the lasso. With 1 it is enough that a part of it is caught, so the line reaching out
    // to x 500 now counts.
    const int crossing = 1;
    EXPECT_EQ(SelectObjectInLasso(&across, &lasso, &crossing, &out, 0, nullptr), 1);
}

// A lettering stroke is picked by the lasso through its rails; a tape's
// area is the one its needle points enclose.
TEST_F(ShapePick, LassoPicksAStrokeAndATapeHasAnInside) {
    const std::vector<POINT> ring{{-10, -10}, {300, -10}, {300, 300}, {-10, 300}, {-10, -10}};
    CPolyLine lasso(ring.data(), static_cast<int>(ring.size()));
    // Builds a stroke of two rails at y 0 and y 100, both running from x 0 to x2. The rails go
    // into the stroke's list as raw pointers and are not freed here. The bounds are computed last,
    // when both rails are in.
    auto makeStroke = [](int x2) {
        auto stroke = std::make_unique<CStroke>();
        for (int y : {0, 100}) {
            const std::vector<POINT> rail{{0, y}, {x2, y}};
            auto* c = new CPolyLine(rail.data(), 2);
            c->m_style.role = 1;
            stroke->m_objects.AddTail(c);
        }
        stroke->RecalcBounds(1);
        return stroke;
    };
    struct Row {
        const char* name;
        int railEnd;
        int touching;
        int selected;
    } rows[] = {{"inside", 200, 0, 1}, {"across the lasso", 500, 0, 0}, {"across, touching counts", 500, 1, 1}};
    for (const Row& r : rows) {
        // A new stroke for each row, because the lasso stores its result in the selected flag and
        // a flag left from the row before would spoil the second check.
        auto stroke = makeStroke(r.railEnd);
        RECT out{};
        EXPECT_EQ(SelectObjectInLasso(stroke.get(), &lasso, &r.touching, &out, 0, nullptr), r.selected) << r.name;
        EXPECT_EQ(stroke->m_bSelected, r.selected) << r.name;
    }

    CTape tape;
    auto* block = new CNeedleStitch;
    // Builds a zigzag with its feet at y 0 on x 0, 600, 1200 up to 3000 and its tips at y 2000 on
    // x 300, 900 and so on.
    for (int i = 0; i <= 10; ++i) {
        NeedlePoint n(0, 255);
        n.x = i * 300;
        n.y = (i % 2) * 2000;
        block->Points().AddTail(n);
    }
    tape.m_stitch.Blocks().AddTail(block);
    tape.UpdateBounds(1);
    // At y 1000 the first tooth spans x 150 to 450, so 300 is inside. At y 1800 it has narrowed to
    // 270 to 330 and the next one starts at 870, so 600 falls in the gap although it is within the
    // bounds. The last spot lies beyond the end at x 3000.
    EXPECT_EQ(IsPointOnObject(&tape, 300, 1000), 1);  // inside a tooth
    EXPECT_EQ(IsPointOnObject(&tape, 600, 1800), 0);  // between two teeth
    EXPECT_EQ(IsPointOnObject(&tape, 5000, 1000), 0);
}

TEST(ShapeHits, LineNodesAndSegment) {
    CLine line(0, 0, 100, 0);
    HitTestInfo info = Tolerance(0, 3.0);
    int kind = -1;
    // The spot is about 1.4 from the second end, within 3.0. The return value 0 stands for a node
    // and 1 for the segment, while kind reports 1 and 2 for the same two cases; which end was hit
    // is found in nodeIndex only.
    EXPECT_EQ(line.HitTest(99, 1, &kind, nullptr, &info, -1), 0);
    EXPECT_EQ(kind, 1);
    EXPECT_EQ(info.nodeIndex, 1);
    // The segment needs a mapping for its pick width.
    EXPECT_EQ(line.HitTest(50, 1, &kind, nullptr, &info, -1), -1);
    ViewMapping vm;
    EXPECT_EQ(line.HitTest(50, 1, &kind, &vm, &info, -1), 1);
    EXPECT_EQ(kind, 2);
    EXPECT_EQ(info.tolerance.foundX, 50);
    // The last argument limits what may answer: -1 sets no limit, and with this mask the segment
    // that was hit a moment ago is passed over.
    EXPECT_EQ(line.HitTest(50, 1, &kind, &vm, &info, 0x200 | 1), -1);
    // Nearest node over several lines: a farther line is not taken.
    HitTestInfo nearest = Tolerance(3, 3.0);
    CLine near(0, 0, 10, 0);
    CLine far(500, 500, 600, 600);
    // Both lines share one info, which carries the best distance from call to call. The first line
    // leaves about 1.4 there; the second is some 705 away and must neither answer nor overwrite
    // the result.
    EXPECT_EQ(near.HitTest(1, 1, &kind, nullptr, &nearest, -1), 0);
    EXPECT_EQ(far.HitTest(1, 1, &kind, nullptr, &nearest, -1), -1);
}

TEST(ShapeHits, PointNearestAndCircleCentre) {
    CPOINT a(30, 0), b(20, 0);
    HitTestInfo info = Tolerance(2, 3.0);
    int kind = 0;
    // The points are 30, 20 and 50 from the spot, tried in that order with the same info. The
    // second replaces the first, and the third is refused because 20 is already recorded. All are
    // beyond the pick distance of 3.0, which does not limit this mode.
    EXPECT_EQ(a.HitTest(0, 0, &kind, nullptr, &info, -1), 0);
    EXPECT_EQ(b.HitTest(0, 0, &kind, nullptr, &info, -1), 0);
    EXPECT_EQ(info.owner, &b);
    EXPECT_EQ(info.tolerance.foundDistance, 20.0);
    CPOINT c(50, 0);
    EXPECT_EQ(c.HitTest(0, 0, &kind, nullptr, &info, -1), -1);

    CCircle circle(0, 0, 200.0);
    HitTestInfo nearest = Tolerance(3, 3.0);
    // The spot is about 7 from the centre and far from the outline. It answers with index 4, the
    // same index that the spot at the left end of the circle gives in mode 0 below.
    EXPECT_EQ(circle.HitTest(5, 5, &kind, nullptr, &nearest, -1), 0);
    EXPECT_EQ(nearest.nodeIndex, 4);
    HitTestInfo first = Tolerance(0, 3.0);
    EXPECT_EQ(circle.HitTest(-199, 1, &kind, nullptr, &first, -1), 0);
    EXPECT_EQ(first.nodeIndex, 4);
    EXPECT_EQ(circle.HitTest(0, 201, &kind, nullptr, &first, -1), 0);
    EXPECT_EQ(first.nodeIndex, 2);
    // The spot is about 200.1 from the centre and away from the key points, so it counts as the
    // outline of radius 200. Unlike the line's segment this needs no mapping. The inside is no
    // hit, as the last check shows.
    EXPECT_EQ(circle.HitTest(141, 142, &kind, nullptr, &first, -1), 0);
    EXPECT_EQ(first.hitKind, 3);
    EXPECT_EQ(kind, 2);
    EXPECT_EQ(circle.HitTest(50, 50, &kind, nullptr, &first, -1), -1);
}

TEST(ShapeNodes, CircleDragsRadiusOrStartAngle) {
    Painter p;
    CCircle c(0, 0, 100.0);
    c.SetNodeEditMode(1);
    HitTestInfo right = NodeHit(&c, 1);
    ASSERT_EQ(c.SelectNodeByHit(&p.ctx, &right, 0), 1);
    // The second call changes nothing, since the node is already selected, and says so with 0.
    EXPECT_EQ(c.SelectNodeByHit(&p.ctx, &right, 0), 0);
    ASSERT_EQ(c.BeginNodeDrag(&p.ctx, &right, 100, 0), 1);
    EXPECT_EQ(c.MoveNodes(&p.ctx, &right, 100, 0, 100, 0), 0) << "radius changes by less than 0.01";
    EXPECT_EQ(c.MoveNodes(&p.ctx, &right, 100, 0, 150, 0), 1);
    EXPECT_EQ(c.m_radius, 150.0);
    ASSERT_EQ(c.EndNodeDrag(&p.ctx, &right, 150, 0), 1);
    EXPECT_EQ(c.m_header.bounds.right, 150);

    HitTestInfo start = NodeHit(&c, 4);
    ASSERT_EQ(c.SelectNodeByHit(&p.ctx, &start, 0), 1);
    EXPECT_EQ(c.m_bNodeSelected[1], 0) << "one selected key point at most";
    // Dragging key point 4 a quarter round the circle changes the start angle and leaves the
    // radius at 150. The place (0, -150) is 270 degrees here, so angles grow from the right
    // towards positive y.
    EXPECT_EQ(c.MoveNodes(&p.ctx, &start, -150, 0, 0, -150), 1);
    EXPECT_NEAR(c.m_startAngle, 270.0, 1e-9);
    EXPECT_EQ(c.m_radius, 150.0);
    EXPECT_EQ(c.m_keyPoints[4].y, -150);
    const RECT box{-10, -160, 10, -140};
    // Key points 0 and 4 now share the place (0, -150) and both lie in the box. Only one may be
    // selected, and it is 0.
    c.SelectNodesInRect(&p.ctx, box, 0);
    EXPECT_EQ(c.m_bNodeSelected[0], 1);
    EXPECT_EQ(c.m_bNodeSelected[4], 0);
}

TEST(ShapeNodes, LineAndPointSelectionAndDrag) {
    Painter p;
    CLine line(0, 0, 100, 0);
    line.SetNodeEditMode(1);
    HitTestInfo end = NodeHit(&line, 1);
    line.SelectNodeByHit(&p.ctx, &end, 0);
    EXPECT_EQ(line.TestNodes(0, nullptr), 1);
    EXPECT_EQ(line.MoveNodes(&p.ctx, &end, 100, 0, 100, 50), 1);
    EXPECT_EQ(line.m_pt[1].y, 50);
    EXPECT_EQ(line.m_pt[0].y, 0);
    // Another object's drag moves every selected node by the difference.
    CRectangle other(0, 0, 10, 10);
    // This hit belongs to the rectangle, so its node index says nothing about the line. Only the
    // difference (5, 5) between the two positions is used, which takes the ends from y 0 and 50 to
    // 5 and 55.
    HitTestInfo foreign = NodeHit(&other, 0);
    const RECT all{-1, -1, 200, 200};
    line.SelectNodesInRect(&p.ctx, all, 0);
    EXPECT_EQ(line.MoveNodes(&p.ctx, &foreign, 0, 0, 5, 5), 1);
    EXPECT_EQ(line.m_pt[0].x, 5);
    EXPECT_EQ(line.m_pt[1].y, 55);
    line.DeselectNodes(&p.ctx);
    EXPECT_EQ(line.IsArmed(), 0);

    CPOINT point(10, 10);
    point.SetNodeEditMode(1);
    HitTestInfo hit = NodeHit(&point, 0);
    point.SelectNodeByHit(&p.ctx, &hit, 1);
    const RECT around{0, 0, 20, 20};
    point.SelectNodesInRect(&p.ctx, around, 2);
    EXPECT_EQ(point.m_bNodeSelected, 0) << "mode 2 inside deselects";
    // Mode 2 switches the flag on each time the point is inside, so this call selects it again.
    // The box that lies elsewhere then has to leave it at 1.
    point.SelectNodesInRect(&p.ctx, around, 2);
    const RECT away{100, 100, 120, 120};
    point.SelectNodesInRect(&p.ctx, away, 2);
    EXPECT_EQ(point.m_bNodeSelected, 1) << "mode 2 outside keeps it";
    EXPECT_EQ(point.MoveNodes(&p.ctx, &hit, 10, 10, 30, 40), 1);
    EXPECT_EQ(point.m_x, 30);
    EXPECT_EQ(point.SwapNodePicked(&hit, 0), 1);
    EXPECT_EQ(point.IsArmed(), 0);
}

}  // namespace

namespace {

TEST(ShapeNodes, CharacterCellsMarkTheirPoints) {
    Painter p;
    CPOINT entry(10, 10, 13);
    HitTestInfo hit = NodeHit(&entry, 0);
    // The return value is 0 here although the node does get marked, and it is 0 again for the
    // outline hit further down, which marks nothing. The flag has to be read to tell the two
    // apart. SetNodePicked in between answers 1 and clears it.
    EXPECT_EQ(entry.SetNodePickedByHit(&p.ctx, &hit, 1), 0);
    EXPECT_EQ(entry.m_bNodeSelected, 1);
    EXPECT_EQ(entry.SetNodePicked(&p.ctx, 0, 0), 1);
    HitTestInfo outline;
    outline.Init(&entry);
    outline.hitKind = 3;
    EXPECT_EQ(entry.SetNodePickedByHit(&p.ctx, &outline, 1), 0);
    EXPECT_EQ(entry.m_bNodeSelected, 0);
    EXPECT_EQ(DrawObjectHitMark(&entry, &p.ctx, &hit), 1);
}

}  // namespace

}  // namespace test_file_objects_shapepick_test
