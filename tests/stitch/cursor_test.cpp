// Block-level cursor steps, searches and picks, and the container operations
// built on them: point pick, duplicate sequins, range bounds, borer offsets.
#include <gtest/gtest.h>

#include <vector>

#include "foundation/devsettings.h"
#include "foundation/hittest.h"
#include "platform/gdi/gdiobj.h"
#include "stitch/stitchcontainer.h"
#include "stitch/stitchedit.h"

namespace test_file_stitch_cursor_test {

namespace {

// One needle point in short form. St, Jp, Fc and the expected lists brace-initialise it, so the
// order kind, code, x, y must stay.
struct P {
    int kind, code, x, y;
};

// Returns an owning raw pointer. Block-level tests wrap it in a unique_ptr, container tests hand
// it to s.Blocks().
CNeedleStitch* MakeBlock(int attr, std::initializer_list<P> pts) {
    auto* b = new CNeedleStitch(attr);
    for (const P& p : pts) {
        NeedlePoint n(p.kind, p.code);
        n.x = p.x;
        n.y = p.y;
        b->Points().AddTail(n);
    }
    return b;
}

P St(int x, int y = 0, int code = kCodeNone) { return {kPointStitch, code, x, y}; }
P Jp(int x, int y = 0) { return {kPointJump, kCodeNone, x, y}; }
// Codes sit at (0, 0), so bounds that wrongly measured one would reach to 0 and be noticed.
P Fc(int code) { return {kPointFunctionCode, code, 0, 0}; }

// A path on the node'th element (0-based, all elements) of the block.
ObjectPath PathAt(const CNeedleStitch& b, int node, POSITION block = nullptr) {
    ObjectPath path;
    POSITION p = b.Points().GetHeadPosition();
    // GetNext moves p on over all elements, ignored ones too. The node must be below the number of
    // points, because p is null after the last one.
    for (int i = 0; i < node; ++i) b.Points().GetNext(p);
    AppendPathPoint(path, block, p);
    return path;
}

// Counts ignored elements as well, so the index pairs with the node argument of PathAt. A null or
// foreign position gives -1.
int NodeIndex(const CNeedleStitch& b, POSITION node) {
    int i = 0;
    for (POSITION p = b.Points().GetHeadPosition(); p; b.Points().GetNext(p), ++i)
        if (p == node) return i;
    return -1;
}

TEST(BlockCursor, StepsCountAndLeaveThePathAtTheBlockEnd) {
    std::unique_ptr<CNeedleStitch> b(MakeBlock(0, {St(0), St(1), St(2), St(3)}));
    b->Points().GetAt(b->Points().FindIndex(2)).SetIgnored(1);
    ObjectPath path = PathAt(*b, 0);
    int n = 2;
    EXPECT_EQ(1, b->StepForward(path, n));  // over the ignored point
    EXPECT_EQ(3, NodeIndex(*b, PathNode(path)));
    // Only nodes 1 and 0 lie before node 3, so 3 - 2 = 1 step is left in n, and the failed call
    // leaves the path alone.
    n = 3;
    EXPECT_EQ(0, b->StepBack(path, n));
    EXPECT_EQ(3, NodeIndex(*b, PathNode(path)));  // untouched
    EXPECT_EQ(1, n);                              // two points were passed
    n = 0;
    EXPECT_EQ(1, b->StepForward(path, n));

    path = PathAt(*b, 0);
    int count = 0;
    EXPECT_EQ(1, b->StepToLast(path, count));
    EXPECT_EQ(3, NodeIndex(*b, PathNode(path)));
    // From 0 to 3 the nodes 1 and 3 are counted and the ignored one is not; the way back counts 1
    // and 0.
    EXPECT_EQ(2, count);
    count = 0;
    EXPECT_EQ(1, b->StepToFirst(path, count));
    EXPECT_EQ(0, NodeIndex(*b, PathNode(path)));
    EXPECT_EQ(2, count);
}

TEST(BlockCursor, KindNeedleAndUnpickedSearches) {
    std::unique_ptr<CNeedleStitch> b(
        MakeBlock(0, {St(0), Fc(10), St(20, 0, 15), Jp(30), St(40)}));
    ObjectPath path = PathAt(*b, 0);
    int count = 0;
    // Kind 255 also stops at a stitch carrying a sequin code; the trim first.
    EXPECT_EQ(1, b->FindNextKind(kPointFunctionCode, path, count));
    EXPECT_EQ(1, NodeIndex(*b, PathNode(path)));
    // The search starts behind the current node, so repeating it moves on instead of finding node
    // 1 again. The counter goes on from the first call.
    EXPECT_EQ(1, b->FindNextKind(kPointFunctionCode, path, count));
    EXPECT_EQ(2, NodeIndex(*b, PathNode(path)));
    EXPECT_EQ(2, count);
    EXPECT_EQ(0, b->FindNextKind(kPointArrangement, path, count));
    EXPECT_EQ(2, NodeIndex(*b, PathNode(path)));
    EXPECT_EQ(4, count);  // the points passed stay counted
    count = 0;
    EXPECT_EQ(1, b->FindPrevKind(kPointStitch, path, count));
    EXPECT_EQ(0, NodeIndex(*b, PathNode(path)));
    EXPECT_EQ(2, count);

    path = PathAt(*b, 1);
    EXPECT_EQ(1, b->StepToNextNeedle(path));
    EXPECT_EQ(2, NodeIndex(*b, PathNode(path)));
    path = PathAt(*b, 1);
    EXPECT_EQ(1, b->StepToPrevNeedle(path));
    EXPECT_EQ(0, NodeIndex(*b, PathNode(path)));
    EXPECT_EQ(0, b->StepToPrevNeedle(path));

    b->SetPickedAll(1);
    // Node 3 is now the only unpicked point: the search from 0 passes 1 and 2, and the next one
    // meets only the picked node 4.
    b->Points().GetAt(b->Points().FindIndex(3)).SetPicked(0);
    path = PathAt(*b, 0);
    EXPECT_EQ(1, b->StepToNextUnpicked(path));
    EXPECT_EQ(3, NodeIndex(*b, PathNode(path)));
    EXPECT_EQ(0, b->StepToNextUnpicked(path));
}

TEST(BlockCursor, DuplicateSequinsAreFoundOncePerGroup) {
    std::unique_ptr<CNeedleStitch> b(
        MakeBlock(0, {St(0), St(10, 0, 15), St(15), St(10, 0, 51), St(20, 0, 15), St(30)}));
    ObjectPath path = PathAt(*b, 0);
    int count = 0;
    // Codes 15 and 51 both count as sequins, so nodes 1 and 3 at (10, 0) form a group despite
    // their different codes and the plain stitch between them.
    EXPECT_EQ(1, b->FindNextDuplicateSequin(path, count));
    EXPECT_EQ(1, NodeIndex(*b, PathNode(path)));
    EXPECT_EQ(1, count);
    // The second member of the group is not reported again; (20, 0) has no
    // twin; the block ends without a match.
    EXPECT_EQ(0, b->FindNextDuplicateSequin(path, count));
    EXPECT_EQ(1, NodeIndex(*b, PathNode(path)));
    EXPECT_EQ(5, count);
    // Backward from the end the first member met is the later one.
    path = PathAt(*b, 5);
    count = 0;
    EXPECT_EQ(1, b->FindPrevDuplicateSequin(path, count));
    EXPECT_EQ(3, NodeIndex(*b, PathNode(path)));
}

TEST(BlockCursor, CountingAlongPaths) {
    std::unique_ptr<CNeedleStitch> b(MakeBlock(0, {St(0), St(1), St(2), St(3)}));
    b->Points().GetAt(b->Points().FindIndex(1)).SetIgnored(1);
    b->Points().GetAt(b->Points().FindIndex(2)).SetSelected(1);
    ObjectPath path = PathAt(*b, 3);
    // Entry 0 of the path is the block and entry 1 the node. CountToNode is given the cursor on
    // the node and leaves it one further, at 2.
    path.cursor = 1;  // on the node entry
    int count = 0;
    EXPECT_EQ(1, b->CountToNode(path, count));
    EXPECT_EQ(3, count);
    EXPECT_EQ(2, path.cursor);
    ObjectPath found;
    count = 0;
    // Numbering starts at 1 and skips the ignored node: 0, 2 and 3 count, so the second has index
    // 2. The path receives only the node, without a block entry.
    EXPECT_EQ(1, b->FindNthNode(found, 2, count));
    ASSERT_EQ(1, found.count);
    EXPECT_EQ(2, NodeIndex(*b, found.positions[0]));
    count = 0;
    EXPECT_EQ(0, b->FindNthNode(found, 4, count));
    EXPECT_EQ(3, count);
    count = 0;
    found.Reset();
    EXPECT_EQ(1, b->FindSelectedNode(found, count));
    EXPECT_EQ(2, count);
    EXPECT_EQ(2, NodeIndex(*b, found.positions[0]));
}

TEST(BlockCursor, PickFromCursorAndBoundsFromCursor) {
    std::unique_ptr<CNeedleStitch> b(MakeBlock(0, {St(0, 5), Fc(10), St(30, -5), St(40, 50)}));
    ObjectPath path = PathAt(*b, 1);
    // The node under the cursor is the first of the two, which leaves the head unpicked. The path
    // itself does not move.
    int n = 2;
    EXPECT_EQ(2, b->PickFromCursor(path, n, nullptr));
    EXPECT_EQ(0, n);
    EXPECT_FALSE(b->Points().GetHead().IsPicked());
    // Three elements lie from node 1 to the end, so 5 - 3 = 2 remain. The return value counts
    // newly picked points, not visited ones.
    n = 5;
    EXPECT_EQ(1, b->PickFromCursor(path, n, nullptr));  // only the last is new
    EXPECT_EQ(2, n);
    // Right below left marks the rectangle as empty, so the first measured point replaces it and
    // left becomes 30 rather than staying 0.
    RECT r = {0, 0, -1, -1};
    n = 2;
    b->BoundsFromCursor(path, n, r);  // the code point is counted, not measured
    EXPECT_EQ(30, r.left);
    EXPECT_EQ(30, r.right);
    EXPECT_EQ(-5, r.top);
    EXPECT_EQ(0, n);
    EXPECT_EQ(3, b->UnpickAllShown(nullptr));
    EXPECT_EQ(0, b->UnpickAllShown(nullptr));
}

TEST(StitchPicking, PointPickNamesBlockAndNodeAndSetsTheFlag) {
    CStitch s;
    s.Blocks().AddTail(MakeBlock(1, {St(0), St(100)}));
    s.Blocks().AddTail(MakeBlock(2, {St(200), St(300)}));
    PointPickRequest req;
    req.boxHalfSize0 = 10;
    ObjectPath path;
    // With -1 as the third argument the hit is only reported; with 0 the point is picked. (302, 1)
    // lies within 10 of (300, 0) on both axes.
    EXPECT_EQ(1, s.PickAtPoint(POINT{302, 1}, 1, -1, path, nullptr, req));
    EXPECT_FALSE(s.HasPicked());  // test mode changes nothing
    path.Reset();
    EXPECT_EQ(1, s.PickAtPoint(POINT{302, 1}, 1, 0, path, nullptr, req));
    ASSERT_EQ(2, path.count);
    EXPECT_EQ(s.Blocks().GetTailPosition(), path.positions[0]);
    EXPECT_EQ(300, s.GetPointAtPath(path)->x);
    EXPECT_TRUE(s.GetPointAtPath(path)->IsPicked());
    EXPECT_TRUE(s.HasPicked());
    path.Reset();
    // A miss drops the earlier pick as well, and the emptied path stays empty.
    EXPECT_EQ(0, s.PickAtPoint(POINT{5000, 0}, 1, 0, path, nullptr, req));
    EXPECT_FALSE(s.HasPicked());
    EXPECT_EQ(0, path.count);
}

TEST(StitchPicking, RangeBoundsRunAcrossBlocks) {
    CStitch s;
    s.Blocks().AddTail(MakeBlock(1, {St(0, 0), St(100, 10)}));
    s.Blocks().AddTail(MakeBlock(1, {Fc(4)}));
    s.Blocks().AddTail(MakeBlock(1, {St(200, -20), St(300, 90)}));
    ObjectPath path;
    ASSERT_EQ(1, s.GetPathAtIndex(path, 2, nullptr));
    RECT r = {0, 0, -1, -1};
    // The three elements are (100, 10), the code of the middle block and (200, -20). The code uses
    // up budget, but its (0, 0) stays out of the bounds.
    int budget = 3;
    EXPECT_EQ(1, s.GetRangeBoundsFromPath(path, &budget, r));
    EXPECT_EQ(0, budget);
    EXPECT_EQ(100, r.left);
    EXPECT_EQ(200, r.right);
    EXPECT_EQ(-20, r.top);
    EXPECT_EQ(10, r.bottom);
    EXPECT_EQ(100, s.GetPointAtPath(path)->x);  // the caller's path stays
}

TEST(StitchPicking, DuplicateSequinSearchEntersBlocksAtTheirEnds) {
    CStitch s;
    s.Blocks().AddTail(MakeBlock(1, {St(0), St(10)}));
    s.Blocks().AddTail(MakeBlock(1, {St(50, 0, 15), St(50, 0, 55), St(60)}));
    ObjectPath path;
    ASSERT_EQ(1, s.AppendFirstPointPath(path));
    int count = 0;
    // Both twins have x = 50, so the count tells them apart: one for the stitch at 10, one for the
    // first sequin of the next block.
    EXPECT_EQ(1, s.FindDuplicateSequinForward(15, 51, path, &count));
    EXPECT_EQ(50, s.GetPointAtPath(path)->x);
    EXPECT_EQ(PathBlock(path), s.Blocks().GetTailPosition());
    EXPECT_EQ(2, count);
    count = 0;
    ObjectPath none;
    ASSERT_EQ(1, s.AppendLastPointPath(none));
    EXPECT_EQ(0, s.FindDuplicateSequinForward(15, 51, none, &count));
    EXPECT_EQ(60, s.GetPointAtPath(none)->x);
}

// Reads the points back in block order without the ignored ones. A flagged point and a removed one
// therefore look alike here; HasIgnored tells them apart.
std::vector<P> Points(const CStitch& s) {
    std::vector<P> out;
    for (POSITION b = s.Blocks().GetHeadPosition(); b;) {
        const CNeedleStitch* blk = CStitch::BlockAt(s.Blocks(), b);
        s.Blocks().GetNext(b);
        for (POSITION q = blk->Points().GetHeadPosition(); q;) {
            const NeedlePoint& p = blk->Points().GetNext(q);
            if (!p.IsIgnored()) out.push_back({p.kind, p.code, p.x, p.y});
        }
    }
    return out;
}

// Comparing vectors of P needs this operator in P's own namespace, where argument-dependent lookup
// finds it from within the standard library.
bool operator==(const P& a, const P& b) { return a.kind == b.kind && a.code == b.code && a.x == b.x && a.y == b.y; }

TEST(BorerOffset, StitchesBetweenTheBorerCodesMoveByTheBorerOffset) {
    const std::vector<P> before = {St(0, 0), Fc(13), St(0, 100), St(0, 200), Fc(14), St(0, 300)};
    for (int format : {2202, 2205, 2200}) {
        CStitch s;
        auto* b = new CNeedleStitch(1);
        for (const P& p : before) {
            NeedlePoint n(p.kind, p.code);
            n.x = p.x;
            n.y = p.y;
            b->Points().AddTail(n);
        }
        s.Blocks().AddTail(b);
        s.ApplyBorerOffset(format);
        if (format == 2200) {
            EXPECT_EQ(before, Points(s));
            continue;
        }
        // The offset is -1800 in y. Code 13 is followed by a jump from (0, 0) to (0, -1800), and
        // 100 becomes -1700. After code 14 a jump leads from -1600 back to 200, the unshifted
        // place of the last stitch.
        const std::vector<P> want = {St(0, 0),     Fc(13), Jp(0, -1800), St(0, -1700), St(0, -1600),
                                     Fc(14),       Jp(0, 200),   St(0, 300)};
        EXPECT_EQ(want, Points(s)) << format;
    }
}

TEST(BorerOffset, FoundPositioningJumpsAreDeletedWhenAsked) {
    // The setting is global and must be put back at the end. The EXPECT checks in between do not
    // leave the test early.
    const int saved = g_ioSettings.bDelBorerJump;
    for (int del : {1, 0}) {
        g_ioSettings.bDelBorerJump = del;
        CStitch s;
        s.Blocks().AddTail(MakeBlock(1, {St(0, 0), Fc(13), Jp(0, 900), Jp(0, 1800), St(0, 100)}));
        s.ApplyBorerOffset(2202);
        if (del) {
            // Both jumps after code 13 go and no jump replaces them: the stitch follows directly,
            // at 100 - 1800 = -1700.
            EXPECT_EQ((std::vector<P>{St(0, 0), Fc(13), St(0, -1700)}), Points(s));
            EXPECT_FALSE(s.HasIgnored());
        } else {
            // The file's jumps stay; a jump back by the offset follows them.
            EXPECT_EQ((std::vector<P>{St(0, 0), Fc(13), Jp(0, 900), Jp(0, 1800), Jp(0, 0), St(0, -1700)}),
                      Points(s));
        }
    }
    g_ioSettings.bDelBorerJump = saved;
}

TEST(LassoPick, SegmentsTouchTheLassoWithoutARegion) {
    // A vertical line at x = 50. The segment from 0 to 40 ends short of it and the one from 40 to
    // 100 crosses it, so b is hit through its successor and c through its predecessor.
    const POINT lasso[2] = {{50, -100}, {50, 100}};
    NeedlePoint a(kPointStitch, kCodeNone), b(kPointStitch, kCodeNone), c(kPointStitch, kCodeNone);
    a.x = 0;
    b.x = 40;
    c.x = 100;
    HitTestInfo hit;
    EXPECT_EQ(0, a.PickInLasso(lasso, 2, nullptr, 0, 1.0, hit, nullptr, &b, 0, nullptr));
    EXPECT_EQ(1, b.PickInLasso(lasso, 2, nullptr, 0, 1.0, hit, &a, &c, 0, nullptr));
    EXPECT_TRUE(b.IsPicked());
    EXPECT_EQ(1, c.PickInLasso(lasso, 2, nullptr, 0, 1.0, hit, &b, nullptr, -1, nullptr));
    EXPECT_FALSE(c.IsPicked());  // test mode

    const POINT square[5] = {{-10, -10}, {10, -10}, {10, 10}, {-10, 10}, {-10, -10}};
    CRgn rgn;
    ASSERT_TRUE(rgn.CreatePolygonRgn(square, 5, ALTERNATE));
    EXPECT_EQ(1, a.PickInLasso(square, 5, &rgn, 1, 1.0, hit, nullptr, nullptr, 0, nullptr));
    // Outside the region, its segment crosses an edge: only a segment
    // request picks it.
    EXPECT_EQ(0, b.PickInLasso(square, 5, &rgn, 1, 1.0, hit, &a, nullptr, 0, nullptr));
    hit.tolerance.mode = 2;
    EXPECT_EQ(1, b.PickInLasso(square, 5, &rgn, 1, 1.0, hit, &a, nullptr, 0, nullptr));
}

}  // namespace

}  // namespace test_file_stitch_cursor_test
