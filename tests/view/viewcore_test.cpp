/*
 * Checks the small building blocks behind the view's drawing and selection code without opening a
 * window. The marker tests draw into a recording device context and compare the logged GDI calls
 * as text, with one pixel check on a fresh context. The quad tests push a rectangle through a
 * matrix and compare corners, centre and edge angle in screen coordinates, where y grows downward.
 * The path and context tests look at plain state: value copies, refusal at full capacity and
 * starting values. The tests share no objects, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "geometry/matrix.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdiobj.h"
#include "view/drawcontext.h"
#include "view/pointmarker.h"
#include "view/selection.h"

namespace test_file_view_viewcore_test {

namespace {

constexpr double kHalfPi = 1.5707963267948966;

std::vector<std::string> Calls(const CRecordingDC& dc, bool withState = false) { return dc.CallStrings(withState); }

TEST(PointMarker, RectangleAndDiamondByHalfSizes) {
    CRecordingDC dc(40, 40);
    CBrush red(RGB(255, 0, 0));
    dc.SelectObject(&red);
    struct Case {
        int shape;
        int filled;
        std::string call;
        int brushStyle;
    };
    // GDI leaves out a rectangle's right and bottom edge, so half size 5 about 10 gives 10 - 5 = 5
    // and 10 + 5 + 1 = 16. The diamond needs no extra unit: half sizes 5 and 3 give the tips (10,
    // 7), (15, 10), (10, 13) and (5, 10), after the point count 4.
    const Case cases[] = {
        {0, 0, "Rectangle(5,5,16,16)", BS_NULL},
        {0, 1, "Rectangle(5,5,16,16)", BS_SOLID},
        {1, 0, "Polygon(4,10,7,15,10,10,13,5,10)", BS_NULL},
        {1, 1, "Polygon(4,10,7,15,10,10,13,5,10)", BS_SOLID},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call + " filled " + std::to_string(c.filled));
        dc.ClearCalls();
        DrawPointMarker(&dc, 10, 10, 5, c.shape == 0 ? 5 : 3, c.shape, c.filled);
        ASSERT_EQ(dc.Calls().size(), 1u);
        EXPECT_EQ(dc.Calls()[0].ToString(), c.call);
        // The style is stored with the call, so BS_NULL shows what was selected while drawing,
        // although the red brush is back by now.
        EXPECT_EQ(dc.Calls()[0].brushStyle, c.brushStyle);
        // The caller's brush is selected again afterwards.
        EXPECT_EQ(dc.GetCurrentBrush(), &red);
    }
    // A hollow rectangle leaves its inside untouched and its pen covers
    // x - hw .. x + hw.
    CRecordingDC img(40, 40);
    DrawPointMarker(&img, 10, 10, 5, 5, 0, 0);
    EXPECT_EQ(img.GetPixel(5, 5), RGB(0, 0, 0));
    EXPECT_EQ(img.GetPixel(15, 15), RGB(0, 0, 0));
    EXPECT_EQ(img.GetPixel(16, 16), RGB(255, 255, 255));
    EXPECT_EQ(img.GetPixel(10, 10), RGB(255, 255, 255));
}

TEST(PointMarker, RotatedMarkerKindsAtAQuarterTurn) {
    CRecordingDC dc(60, 60);
    struct Case {
        int kind;
        int filled;
        std::string call;
    };
    // Half sizes 6 x 2 about (20, 20), turned a quarter counter-clockwise on
    // screen: local (dx, dy) lands at (20 + dy, 20 - dx).
    const Case cases[] = {
        {0, 1, "Polygon(4,18,26,18,14,22,14,22,26)"},
        {1, 1, "Polygon(4,18,26,18,20,22,20,22,26)"},
        {2, 1, "Polygon(4,18,20,18,14,22,14,22,20)"},
        {0, 0, "Polyline(5,18,26,18,14,22,14,22,26,18,26)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        dc.ClearCalls();
        // Local corner (-6, -2) lands at (20 - 2, 20 + 6) = (18, 26). Kind 1 covers dx from -6 to
        // 0 and kind 2 from 0 to 6, the two halves of kind 0. The hollow row has five points
        // because a Polyline closes only if its first point is repeated.
        DrawRotatedMarker(&dc, 20, 20, 6, 2, c.kind, kHalfPi, c.filled);
        EXPECT_EQ(Calls(dc), std::vector<std::string>{c.call});
    }
}

TEST(SelectionQuad, CornersCentreAndEdgeAngle) {
    AffineMatrix id;
    MatrixIdentity(id);
    SelectionQuad q;
    q.SetFromRect(CRect(0, 0, 100, 50), id);
    const POINT want[4] = {{0, 0}, {100, 0}, {100, 50}, {0, 50}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(q.corners[i].x, want[i].x) << i;
        EXPECT_EQ(q.corners[i].y, want[i].y) << i;
    }
    EXPECT_EQ(q.centre.x, 50);
    EXPECT_EQ(q.centre.y, 25);
    EXPECT_DOUBLE_EQ(q.CentreD().x, 50.0);
    EXPECT_DOUBLE_EQ(q.CentreD().y, 25.0);
    EXPECT_NEAR(q.FirstEdgeAngle(), 0.0, 1e-12);

    // A quarter turn about the origin (counter-clockwise on screen): the
    // first edge points up the screen, at pi/2 with y taken upward.
    AffineMatrix turn;
    MatrixRotateAbout(turn, kHalfPi, 0, 0);
    q.SetFromRect(CRect(0, 0, 100, 50), turn);
    const POINT turned[4] = {{0, 0}, {0, -100}, {50, -100}, {50, 0}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(q.corners[i].x, turned[i].x) << i;
        EXPECT_EQ(q.corners[i].y, turned[i].y) << i;
    }
    EXPECT_NEAR(q.FirstEdgeAngle(), kHalfPi, 1e-9);

    // Both values checked next were nonzero until now: corner 2 had x 50 and the centre had y -50.
    q.Clear();
    EXPECT_EQ(q.corners[2].x, 0);
    EXPECT_EQ(q.centre.y, 0);
}

TEST(SelectionQuad, AssignRoundsTheCentreAndContainsCountsEdges) {
    SelectionQuad src;
    const POINT c[4] = {{0, 0}, {3, 0}, {3, 1}, {0, 1}};
    for (int i = 0; i < 4; ++i) src.corners[i] = c[i];
    // This centre does not fit the corners, so the result shows that Assign works it out anew: x
    // is (0 + 3 + 3 + 0) / 4 = 1.5.
    src.centre = POINT{-7, -7};
    SelectionQuad q;
    SelectionQuad::Assign(q, src);
    EXPECT_EQ(q.centre.x, 2);  // 1.5 away from zero
    EXPECT_EQ(q.centre.y, 1);  // 0.5 away from zero

    // A diamond, so that the edges are slanted.
    SelectionQuad d;
    const POINT dc[4] = {{0, -10}, {10, 0}, {0, 10}, {-10, 0}};
    for (int i = 0; i < 4; ++i) d.corners[i] = dc[i];
    struct Case {
        POINT p;
        bool inside;
    };
    // Inside means |x| + |y| <= 10: (5, 5) gives 10 and lies on the edge, so it counts, while (6,
    // 5) gives 11 and does not.
    const Case cases[] = {
        {{0, 0}, true},   {{5, 5}, true},    {{10, 0}, true},  {{-5, -5}, true},
        {{6, 5}, false},  {{11, 0}, false},  {{0, 11}, false}, {{-6, -5}, false},
    };
    for (const Case& k : cases)
        EXPECT_EQ(SelectionQuad::Contains(d, k.p), k.inside) << k.p.x << "," << k.p.y;
    EXPECT_TRUE(SelectionQuad::Contains(q, POINT{3, 1}));
    EXPECT_FALSE(SelectionQuad::Contains(q, POINT{4, 1}));
}

TEST(ObjectPath, CopiesResolvingAndCapacity) {
    // Distinct made-up positions; a path never dereferences them.
    POSITION anchors[ObjectPath::kMaxDepth + 1];
    for (int i = 0; i <= ObjectPath::kMaxDepth; ++i) anchors[i] = reinterpret_cast<POSITION>(static_cast<uintptr_t>(0x1000 + 16 * i));
    ObjectPath path;
    path.layerPos = anchors[0];
    path.objectPos = anchors[1];
    ASSERT_TRUE(path.Add(anchors[2]));
    ASSERT_TRUE(path.Add(anchors[3]));
    // A nonzero cursor makes the rewind by BeginResolve visible.
    path.cursor = 2;

    // The entries are held by value: changing and extending the copy must leave the source's first
    // entry and its count of 2 alone.
    ObjectPath copy = path;
    copy.positions[0] = anchors[4];
    EXPECT_TRUE(copy.Add(anchors[5]));
    EXPECT_EQ(path.positions[0], anchors[2]);
    EXPECT_EQ(path.count, 2);
    EXPECT_EQ(copy.layerPos, path.layerPos);

    EXPECT_TRUE(path.BeginResolve());
    EXPECT_EQ(path.cursor, 0);

    ObjectPath full;
    for (int i = 0; i < ObjectPath::kMaxDepth; ++i) ASSERT_TRUE(full.Add(anchors[i]));
    const ObjectPath before = full;
    EXPECT_FALSE(full.Add(anchors[ObjectPath::kMaxDepth]));
    EXPECT_EQ(full.count, ObjectPath::kMaxDepth);
    for (int i = 0; i < ObjectPath::kMaxDepth; ++i) EXPECT_EQ(full.positions[i], before.positions[i]);

    // A count beyond the array must be refused by both calls, since following it would read or
    // write past the last entry.
    full.count = ObjectPath::kMaxDepth + 3;  // never resolves
    EXPECT_FALSE(full.BeginResolve());
    EXPECT_FALSE(full.Add(anchors[0]));

    path.Reset();
    EXPECT_EQ(path.layerPos, nullptr);
    EXPECT_EQ(path.objectPos, nullptr);
    EXPECT_EQ(path.count, 0);
}

TEST(DrawContext, DefaultsOfThePassWords) {
    DrawContext ctx;
    EXPECT_EQ(ctx.nOutlineOnly, 0);
    EXPECT_EQ(ctx.drawEditing, 1);
    EXPECT_EQ(ctx.normalPaint, 0);
    EXPECT_EQ(ctx.guideSwitch, 1);
    EXPECT_EQ(ctx.guidesOnly, 0);
    EXPECT_EQ(ctx.modeWord2, 0);
    EXPECT_EQ(ctx.hitMark.drawing, 0);
    EXPECT_EQ(ctx.grid.keptWords[0], 0);
    EXPECT_EQ(ctx.grid.keptWords[1], 0);
    // A new transform is the identity, so applying it before a drag has changed it moves nothing.
    HandleTransform t;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) EXPECT_EQ(t.matrix.m[r][c], r == c ? 1.0 : 0.0);
}

}  // namespace

}  // namespace test_file_view_viewcore_test
