/*
 * Tests how NeedlePointListBounds turns a list of needle points into a rectangle: which point
 * kinds and flags count, and what comes back when nothing does. Pt builds the points, and each
 * rectangle starts out with other numbers, so a first call that wrote nothing would fail.
 */
#include <gtest/gtest.h>

#include "geometry/outline.h"
#include "stitch/needlepoint.h"

namespace test_file_geometry_needlebounds_test {

namespace {

using PointList = CList<NeedlePoint, const NeedlePoint&>;

NeedlePoint Pt(int kind, int x, int y, BYTE flags = 0) {
    NeedlePoint p(kind, kind == kPointFunctionCode ? kCodeTrim : kCodeNone);
    p.x = x;
    p.y = y;
    p.flags = flags;
    return p;
}

TEST(NeedlePointListBounds, CountsOnlyStitchesAndJumpsThatAreNotIgnored) {
    PointList list;
    list.AddTail(Pt(kPointFunctionCode, -500, -500));
    list.AddTail(Pt(kPointStitch, 10, 20));
    list.AddTail(Pt(kPointJump, -4, 35));
    list.AddTail(Pt(kPointStitch, 900, 900, kPointIgnored));
    list.AddTail(Pt(kPointArrangement, 700, -700));
    list.AddTail(Pt(kPointStitch, 6, 8));
    RECT r{1, 1, 1, 1};
    NeedlePointListBounds(list, r);
    // The points (10, 20), (-4, 35) and (6, 8) count, giving left -4, top 8, right 10 and bottom
    // 35.
    EXPECT_EQ(CRect(r), CRect(-4, 8, 10, 35));
}

TEST(NeedlePointListBounds, EmptyWhenNothingCounts) {
    PointList list;
    RECT r{1, 2, 3, 4};
    NeedlePointListBounds(list, r);
    EXPECT_EQ(CRect(r), CRect(0, 0, 0, 0));
    list.AddTail(Pt(kPointFunctionCode, 5, 5));
    list.AddTail(Pt(kPointJump, 7, 7, kPointIgnored));
    NeedlePointListBounds(list, r);
    EXPECT_EQ(CRect(r), CRect(0, 0, 0, 0));
    // One point gives a rectangle without extent at that point.
    list.AddTail(Pt(kPointStitch, -3, 9));
    NeedlePointListBounds(list, r);
    EXPECT_EQ(CRect(r), CRect(-3, 9, -3, 9));
}

}  // namespace

}  // namespace test_file_geometry_needlebounds_test
