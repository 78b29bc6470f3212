/*
 * Checks CObjectHolder, which owns a list of drawing objects, together with the even-odd inside
 * test over their outlines. The tests build closed polylines, hand them to a holder and then ask
 * it for bounds, order, hits, inside answers or closest point pairs. Objects added to a holder are
 * deleted by it, so a test must not delete them itself. RecalcBounds has to run after objects are
 * added and before HitTest, which finds nothing while the bounds are all zero. Hit tests and the
 * closest point table also need the global main work buffer.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "foundation/hittest.h"
#include "foundation/objectholder.h"
#include "objects/group.h"
#include "objects/curves/polyline.h"
#include "shell/mainframeshared.h"
#include "tests/objects/curvetestsupport.h"

namespace test_file_foundation_objectholder_test {

namespace {

// Counts destructor runs of CountedLine. It is shared state, so a test sets it to 0 before use.
int g_deleted = 0;

class CountedLine : public CPolyLine {
public:
    ~CountedLine() override { ++g_deleted; }
};

// A closed polyline through the points (the first repeated at the end).
CPolyLine* Outline(std::initializer_list<POINT> pts, bool counted = false) {
    CPolyLine* line = counted ? new CountedLine : new CPolyLine;
    for (const POINT& p : pts) line->m_nodes.AddTail(CurveNode(p.x, p.y, 0, 0));
    // The first point is read again to close the outline, so the list must not be empty. Four
    // corners give five nodes.
    line->m_nodes.AddTail(CurveNode(pts.begin()->x, pts.begin()->y, 0, 0));
    // Called once all nodes are in, here and wherever else a test fills a node list by hand.
    line->ResetNodes();
    return line;
}

// Squares all run in the same direction, so a hole made from one depends on the even-odd rule and
// not on orientation.
CPolyLine* Square(int l, int t, int r, int b, bool counted = false) {
    return Outline({{l, t}, {r, t}, {r, b}, {l, b}}, counted);
}

TEST(ObjectHolder, DeletesItsObjects) {
    g_deleted = 0;
    {
        CObjectHolder holder;
        holder.m_objects.AddTail(Square(0, 0, 10, 10, true));
        holder.m_objects.AddTail(Square(0, 0, 20, 20, true));
        holder.RecalcBounds();
        // RemoveAll deletes the objects and empties the list, but only RecalcBounds changes the
        // bounds.
        holder.RemoveAll();
        EXPECT_EQ(g_deleted, 2);
        EXPECT_TRUE(holder.m_objects.IsEmpty());
        // The bounds are left as they were.
        EXPECT_EQ(CRect(holder.m_rcBounds), CRect(0, 0, 20, 20));
        holder.m_objects.AddTail(Square(0, 0, 5, 5, true));
    }
    // Two deletions came from RemoveAll, the third from the holder's destructor at the end of the
    // block.
    EXPECT_EQ(g_deleted, 3);
}

TEST(ObjectHolder, BoundsUniteTheObjectsAndSkipAllZeroBounds) {
    CObjectHolder holder;
    EXPECT_EQ(CRect(holder.m_rcBounds), CRect(0, 0, 0, 0));
    holder.m_objects.AddTail(Square(10, 20, 30, 40));
    holder.m_objects.AddTail(new CPolyLine);  // no nodes: all-zero bounds
    holder.m_objects.AddTail(Square(-5, 25, 15, 60));
    holder.RecalcBounds();
    // The empty polyline must not take part: uniting with (0, 0, 0, 0) would pull the top from 20
    // to 0.
    EXPECT_EQ(CRect(holder.m_rcBounds), CRect(-5, 20, 30, 60));
}

TEST(ObjectHolder, MoveToHead) {
    CObjectHolder holder;
    // A null position is answered with false, and so is an object already at the head: true means
    // that the order changed.
    EXPECT_FALSE(holder.MoveToHead(nullptr));
    CPolyLine* a = Square(0, 0, 1, 1);
    CPolyLine* b = Square(0, 0, 2, 2);
    CPolyLine* c = Square(0, 0, 3, 3);
    POSITION pa = holder.m_objects.AddTail(a);
    holder.m_objects.AddTail(b);
    POSITION pc = holder.m_objects.AddTail(c);
    EXPECT_FALSE(holder.MoveToHead(pa));
    EXPECT_TRUE(holder.MoveToHead(pc));
    std::vector<CObject*> order;
    for (POSITION pos = holder.m_objects.GetHeadPosition(); pos;) order.push_back(holder.m_objects.GetNext(pos));
    // The moved object goes first and the others keep their order.
    EXPECT_EQ(order, (std::vector<CObject*>{c, a, b}));
}

// The curves' hit tests flatten in the main work buffer.
class HolderHitTest : public WithWorkBuffer {
protected:
    void SetUp() override {
        // The base class goes first, as it provides the work buffer.
        WithWorkBuffer::SetUp();
        first = holder.m_objects.AddTail(Square(0, 0, 100, 100));
        // The gap between the squares runs from x = 100 to x = 104. With pick distances of 5, a
        // point inside it is within reach of both.
        second = holder.m_objects.AddTail(Square(104, 0, 204, 100));
        // Without this the bounds would still be all zero and no test could hit anything.
        holder.RecalcBounds();
    }
    HitTestInfo Info(int mode) {
        HitTestInfo info;
        info.tolerance.mode = mode;
        info.tolerance.nodePickDistance = 5.0;
        info.tolerance.curvePickDistance = 5.0;
        info.tolerance.curveTolerance = 0.1;
        return info;
    }
    CObjectHolder holder;
    POSITION first = nullptr;
    POSITION second = nullptr;
};

TEST_F(HolderHitTest, FirstHitWinsInModesZeroAndOne) {
    for (int mode : {0, 1}) {
        HitTestInfo info = Info(mode);
        int kind = -1;
        // The point is 3 away from the first square and only 1 from the second, but these modes
        // stop at the first object within reach.
        EXPECT_GE(holder.HitTest(103, 50, nullptr, &kind, info, -1), 0) << mode;
        EXPECT_EQ(info.hitObject, first) << mode;
        EXPECT_EQ(info.owner, &holder);
        EXPECT_EQ(info.hitKind, 3);  // a segment
    }
    HitTestInfo info = Info(0);
    // 50 below both squares, far beyond the pick distance. A miss answers -1 and leaves hitObject
    // null.
    EXPECT_EQ(holder.HitTest(150, 150, nullptr, nullptr, info, -1), -1);
    EXPECT_EQ(info.hitObject, nullptr);
}

TEST_F(HolderHitTest, NearestObjectWinsInModeTwo) {
    // The nearer object is tested first and last in turn.
    for (bool swap : {false, true}) {
        if (swap) {
            EXPECT_TRUE(holder.MoveToHead(second));
        }
        // After the move the position is read from the list again rather than reusing the old one.
        const POSITION nearer = swap ? holder.m_objects.GetHeadPosition() : second;
        HitTestInfo info = Info(2);
        EXPECT_GE(holder.HitTest(103, 50, nullptr, nullptr, info, -1), 0);
        EXPECT_EQ(info.hitObject, nearer);
        // The edge of the nearer square is at 104, so 104 - 103 = 1.
        EXPECT_DOUBLE_EQ(info.tolerance.foundDistance, 1.0);
        // The record describes the winner, not the object tested last.
        EXPECT_EQ(info.tolerance.foundX, 104);
    }
}

TEST_F(HolderHitTest, EqualDistancesKeepTheEarlierObject) {
    HitTestInfo info = Info(2);
    // x = 102 is 2 away from both edges. A later object must be strictly nearer to replace the
    // earlier one, so foundX stays 100.
    EXPECT_GE(holder.HitTest(102, 50, nullptr, nullptr, info, -1), 0);
    EXPECT_EQ(info.hitObject, first);
    EXPECT_DOUBLE_EQ(info.tolerance.foundDistance, 2.0);
    EXPECT_EQ(info.tolerance.foundX, 100);
}

TEST_F(HolderHitTest, EmptyBoundsOrListGiveNoHit) {
    // The objects are still there and the point lies on an edge of the first square, yet zero
    // bounds end the search early.
    holder.m_rcBounds = {0, 0, 0, 0};
    HitTestInfo info = Info(0);
    EXPECT_EQ(holder.HitTest(100, 50, nullptr, nullptr, info, -1), -1);
    CObjectHolder empty;
    // The opposite case: the point is inside the bounds, but there is no object to hit.
    empty.m_rcBounds = {0, 0, 10, 10};
    EXPECT_EQ(empty.HitTest(5, 5, nullptr, nullptr, info, -1), -1);
}

TEST(PtInsideOutlines, EvenOddRule) {
    CObjectHolder holder;
    holder.m_objects.AddTail(Square(0, 0, 100, 100));
    holder.m_objects.AddTail(Square(40, 40, 60, 60));  // a hole
    struct Case {
        int x, y;
        bool inside;
    };
    // A ray to the right from (50, 50) crosses x = 60 and x = 100, an even number, so the hole is
    // outside. From (70, 50) it crosses only x = 100 and the point is inside.
    const Case cases[] = {{10, 10, true}, {50, 50, false}, {70, 50, true}, {150, 50, false}, {-1, 50, false}};
    for (const Case& c : cases) EXPECT_EQ(holder.PtInside(c.x, c.y), c.inside) << c.x << "," << c.y;
    EXPECT_EQ(PtInsideOutlines(holder.m_objects, 10, 10), true);
}

TEST(PtInsideOutlines, FewerThanThreePointsIsNeverInside) {
    CObList curves;
    auto* line = new CPolyLine;
    line->m_nodes.AddTail(CurveNode(0, 0, 0, 0));
    line->m_nodes.AddTail(CurveNode(100, 100, 0, 0));
    line->ResetNodes();
    curves.AddTail(line);
    EXPECT_FALSE(PtInsideOutlines(curves, 50, 50));
    EXPECT_FALSE(PtInsideOutlines(CObList(), 0, 0));
    // A plain CObList does not own its objects, so the line is deleted by hand.
    delete line;
}

TEST(PtInsideOutlines, OutlinesWiderThanSixteenBitsStillAnswer) {
    CObjectHolder holder;
    // These coordinates exceed the signed 16-bit range of -32768 to 32767. Cutting them off would
    // change the answers below.
    holder.m_objects.AddTail(Square(-200000, -100000, 200000, 100000));
    holder.m_objects.AddTail(Square(-50000, -50000, 50000, 50000));
    EXPECT_TRUE(holder.PtInside(150000, 0));
    EXPECT_FALSE(holder.PtInside(0, 0));
    EXPECT_FALSE(holder.PtInside(250000, 0));
    // One unit inside the corner, so scaling the outline down coarsely could lose this point.
    EXPECT_TRUE(holder.PtInside(-199999, 99999));
}

TEST(PtInsideOutlines, ObjectsWithoutOutlineAreLeftOut) {
    CObjectHolder holder;
    // An empty group contributes no outline. It is skipped and does not make the whole answer
    // false.
    holder.m_objects.AddTail(new CGroup);
    holder.m_objects.AddTail(Square(0, 0, 100, 100));
    EXPECT_TRUE(holder.PtInside(50, 50));
}

class ClosestPoints : public ::testing::Test {
protected:
    void SetUp() override {
        // The work buffer is a global, so the old one is kept here and put back in TearDown.
        saved = g_mainWorkBuffer;
        buffer.resize(65536);
        g_mainWorkBuffer = MainFrameBuffer{buffer.data(), buffer.size(), 1};
        holder.m_objects.AddTail(Square(0, 0, 100, 100));
        holder.m_objects.AddTail(Outline({{150, 40}, {250, 0}, {250, 100}}));
        holder.m_objects.AddTail(Outline({{30, 160}, {100, 250}, {0, 250}}));
    }
    void TearDown() override { g_mainWorkBuffer = saved; }

    MainFrameBuffer saved;
    std::vector<char> buffer;
    CObjectHolder holder;
};

TEST_F(ClosestPoints, OnePairPerFurtherCurve) {
    int count = -1;
    // The caller owns the table, and the array form of unique_ptr releases it with delete[].
    std::unique_ptr<POINT[]> table(holder.GetClosestPointTable(count));
    ASSERT_TRUE(table);
    // Three curves give two pairs, for the second and the third curve, with two points per pair.
    ASSERT_EQ(count, 4);
    // Distances run between nodes, not edges. From (150, 40), corner (100, 0) has the squared
    // distance 2500 + 1600 = 4100, against 6100 for (100, 100). The nearest edge point would have
    // been (100, 40).
    EXPECT_EQ(CPoint(table[0]), CPoint(100, 0));
    EXPECT_EQ(CPoint(table[1]), CPoint(150, 40));
    // From (30, 160) to (0, 100) the square is 900 + 3600 = 4500, against 8500 for (100, 100).
    EXPECT_EQ(CPoint(table[2]), CPoint(0, 100));
    EXPECT_EQ(CPoint(table[3]), CPoint(30, 160));
}

TEST_F(ClosestPoints, FailuresGiveNoTable) {
    // Starting from -1 shows that a failure really writes 0 to the count.
    int count = -1;
    // Missing work buffer.
    g_mainWorkBuffer = MainFrameBuffer{};
    EXPECT_EQ(holder.GetClosestPointTable(count), nullptr);
    EXPECT_EQ(count, 0);
    // A work buffer too small for the points.
    g_mainWorkBuffer = MainFrameBuffer{buffer.data(), 24, 1};
    // 24 bytes hold three POINTs of 8 bytes, while the square alone has five nodes.
    count = -1;
    EXPECT_EQ(holder.GetClosestPointTable(count), nullptr);
    EXPECT_EQ(count, 0);
    // One pair without an outline spoils the table.
    g_mainWorkBuffer = MainFrameBuffer{buffer.data(), buffer.size(), 1};
    // The inside test skips a group, but here it makes the whole table fail, including the pairs
    // that could be found.
    holder.m_objects.AddTail(new CGroup);
    EXPECT_EQ(holder.GetClosestPointTable(count), nullptr);
    EXPECT_EQ(count, 0);
}

TEST(ObjectHolderClosest, FewerThanTwoObjects) {
    CObjectHolder holder;
    int count = -1;
    EXPECT_EQ(holder.GetClosestPointTable(count), nullptr);
    EXPECT_EQ(count, 0);
    // A single object has no partner, so the result is the same as for an empty holder.
    holder.m_objects.AddTail(Square(0, 0, 1, 1));
    EXPECT_EQ(holder.GetClosestPointTable(count), nullptr);
    EXPECT_EQ(count, 0);
}

}  // namespace

}  // namespace test_file_foundation_objectholder_test
