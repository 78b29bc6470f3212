/*
 * Checks the mapping between design coordinates and window pixels, and the hit-test records that
 * depend on it. A coordinate is multiplied by zoomNum / zoomDen, less the scroll, plus the origin;
 * the NoScroll forms leave the scroll out, and the opposite direction undoes the steps.
 * MappedCoordMemo must give the same answers from remembered values, so it is compared with the
 * direct functions. The hit tests then cover how pixel widths turn into design distances, which
 * fields Init resets, and how pick masks select roles.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <memory>

#include "foundation/hittest.h"
#include "foundation/viewmapping.h"

namespace test_file_foundation_viewmapping_test {

namespace {
// The zoom is passed as numerator and denominator, so 1 and 3 make a zoom of one third without
// rounding it first.
ViewMapping Mapping(double num, double den, int sx, int sy, int ox, int oy) {
    ViewMapping vm;
    vm.zoomNum = num;
    vm.zoomDen = den;
    vm.scrollX = sx;
    vm.scrollY = sy;
    vm.originX = ox;
    vm.originY = oy;
    return vm;
}
}  // namespace

TEST(ViewMapping, DesignToWindowAndBack) {
    ViewMapping vm = Mapping(2, 1, 10, 20, 5, 5);
    // x is 3 * 2 - 10 + 5 = 1 and y is 4 * 2 - 20 + 5 = -7. Without the scroll the same point
    // lands on 11 and 13.
    EXPECT_EQ(MapDocToClientXY(3, 4, vm), CPoint(1, -7));
    EXPECT_EQ(MapClientToDocXY(1, -7, vm), CPoint(3, 4));
    POINT p{3, 4};
    MapDocToClient(p, vm);
    EXPECT_EQ(CPoint(p), CPoint(1, -7));
    MapClientToDoc(p, vm);
    EXPECT_EQ(CPoint(p), CPoint(3, 4));
    EXPECT_EQ(MapDocToClientNoScrollXY(3, 4, vm), CPoint(11, 13));
    EXPECT_EQ(MapClientToDocNoScrollXY(11, 13, vm), CPoint(3, 4));
    double dx, dy;
    // The double form keeps the fraction that the integer form rounds: (2 - 5 + 10) / 2 = 3.5.
    MapClientToDocD(2, -6, dx, dy, vm);
    EXPECT_DOUBLE_EQ(dx, 3.5);
    EXPECT_DOUBLE_EQ(dy, 4.5);
}

TEST(ViewMapping, RememberedCoordinatesAnswerAsTheMappingDoes) {
    // Asked in this order through one memo: every answer must be the direct
    // mapping's, whatever the memo kept from the rows before.
    const ViewMapping base = Mapping(0.73, 10.0, 120, -40, 7, 9);
    // Each variant changes as little as it can. A memo that missed a scroll of one pixel or the
    // last bit of the zoom would answer with coordinates of the old mapping.
    ViewMapping scrolled = base;
    scrolled.scrollX = 121;
    ViewMapping zoomed = base;
    zoomed.zoomNum = 0.7300000000000001;
    // -0 and +0 compare equal though their bits differ, and NaN is unequal even to itself. The
    // memo must answer rightly in each case, however it recognises its mapping.
    ViewMapping negativeZero = Mapping(-0.0, 10.0, 0, 0, 3, 3);
    ViewMapping positiveZero = Mapping(0.0, 10.0, 0, 0, 3, 3);
    ViewMapping notANumber = Mapping(std::nan(""), 10.0, 0, 0, 3, 3);
    struct Row {
        const char* name;
        const ViewMapping* vm;
        bool withScroll;
        int x, y;
    };
    // The order matters: a row is there to meet what the rows before it left in the memo, such as
    // another coordinate in the same slot or the same point without scroll.
    const Row rows[] = {
        {"first", &base, true, 1005, 2345},
        {"again", &base, true, 1005, 2345},
        {"same slot, other coordinate", &base, true, 1005 + 32768, 2345 - 32768},
        {"negative coordinates", &base, true, -1005, -7},
        {"back to the first", &base, true, 1005, 2345},
        {"without the scroll", &base, false, 1005, 2345},
        {"with it again", &base, true, 1005, 2345},
        {"scrolled by one", &scrolled, true, 1005, 2345},
        {"zoom one bit larger", &zoomed, true, 1005, 2345},
        {"zoom -0", &negativeZero, true, 50, 50},
        {"zoom +0", &positiveZero, true, 50, 50},
        {"zoom NaN", &notANumber, true, 50, 50},
        {"zoom NaN again", &notANumber, true, 50, 50},
        {"extremes", &base, true, INT_MAX, INT_MIN},
    };
    auto memo = std::make_unique<MappedCoordMemo>();  // too large for the stack
    auto keyed = std::make_unique<MappedCoordMemo>();
    for (const Row& r : rows) {
        // The expected point comes from the plain functions, which take nothing from a memo.
        const CPoint direct = r.withScroll ? MapDocToClientXY(r.x, r.y, *r.vm) : MapDocToClientNoScrollXY(r.x, r.y, *r.vm);
        EXPECT_EQ(memo->Map(r.x, r.y, *r.vm, r.withScroll), direct) << r.name;
        // Keyed for the row, the memo answers the same without the record.
        keyed->Key(*r.vm, r.withScroll);
        EXPECT_EQ(keyed->MapKeyed(r.x, r.y), direct) << r.name;
    }
    // The thread's memo is one and the same on every call.
    EXPECT_EQ(&ThreadMappedCoordMemo(), &ThreadMappedCoordMemo());
}

// Points round to whole pixels, 1/3 to 0 and 2/3 to 1, so they need not come back exactly. Lengths
// stay doubles, and 6 returns as 6. Neither scroll nor origin applies to a length.
TEST(ViewMapping, ThirdZoomRounds) {
    ViewMapping vm = Mapping(1, 3, 0, 0, 0, 0);
    EXPECT_EQ(MapDocToClientXY(1, 2, vm), CPoint(0, 1));
    double len = 6;
    MapDocToClientLength(len, vm);
    EXPECT_DOUBLE_EQ(len, 2.0);
    MapClientToDocLength(len, vm);
    EXPECT_DOUBLE_EQ(len, 6.0);
}

// Each edge is mapped by itself and none are swapped, so a left edge greater than the right stays
// so: 3 and 1 become 1 and -3. Every call works on the result of the one before.
TEST(ViewMapping, RectanglesKeepEdgeOrder) {
    ViewMapping vm = Mapping(2, 1, 10, 20, 5, 5);
    RECT r{3, 4, 1, 2};  // deliberately reversed
    MapDocToClientRect(r, vm);
    EXPECT_EQ(CRect(r), CRect(1, -7, -3, -11));
    MapClientToDocRect(r, vm);
    EXPECT_EQ(CRect(r), CRect(3, 4, 1, 2));
    MapDocToClientRectNoScroll(r, vm);
    EXPECT_EQ(CRect(r), CRect(11, 13, 7, 9));
    MapClientToDocRectNoScroll(r, vm);
    EXPECT_EQ(CRect(r), CRect(3, 4, 1, 2));
    OffsetRectByScroll(r, vm);
    // The scroll is added as it is, without zoom: 3 + 10 = 13 and 4 + 20 = 24.
    EXPECT_EQ(CRect(r), CRect(13, 24, 11, 22));
    OffsetRectByNegScroll(r, vm);
    EXPECT_EQ(CRect(r), CRect(3, 4, 1, 2));
}

TEST(ViewMapping, QuadAndEx) {
    ViewMapping vm = Mapping(2, 1, 10, 20, 5, 5);
    POINT q[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    MapDocToClientQuad(q, vm);
    // The corner (1, 1) goes to 2 - 10 + 5 = -3 and 2 - 20 + 5 = -13; without the scroll both are
    // 7.
    EXPECT_EQ(CPoint(q[2]), CPoint(-3, -13));
    POINT r[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    MapDocToClientQuadNoScroll(r, vm);
    EXPECT_EQ(CPoint(r[2]), CPoint(7, 7));
    POINT p{1, 1};
    // The flag chooses between the two mappings: false leaves out the scroll, true subtracts it.
    MapDocToClientEx(p, false, vm);
    EXPECT_EQ(CPoint(p), CPoint(7, 7));
    p = {1, 1};
    MapDocToClientEx(p, true, vm);
    EXPECT_EQ(CPoint(p), CPoint(-3, -13));
    EXPECT_DOUBLE_EQ(MulDivD(3, 4, 6), 2.0);
    double v = 5;
    MulDivInPlace(v, 3, 2);
    EXPECT_DOUBLE_EQ(v, 7.5);
}

// With a mapping, Init divides the pixel widths by the zoom, so the pick distance stays the same
// on screen at any zoom, and it resets the mode. With null it keeps the mode and sets the
// distances to -1.
TEST(HitTolerance, InitFromMapping) {
    ViewMapping vm = Mapping(2, 1, 0, 0, 0, 0);
    HitTolerance t;
    t.mode = 7;
    t.firstIndex = 4;
    t.Init(&vm);
    EXPECT_EQ(t.mode, 0);
    EXPECT_DOUBLE_EQ(t.foundDistance, -1.0);
    EXPECT_DOUBLE_EQ(t.nodePickDistance, HitNodeWidthPx() / 2.0);
    EXPECT_DOUBLE_EQ(t.curvePickDistance, HitCurveWidthPx() / 2.0);
    EXPECT_DOUBLE_EQ(t.curveTolerance, HitCurveTolPx() / 2.0);
    EXPECT_EQ(t.firstIndex, -1);
    EXPECT_EQ(t.foundCode, 255);
    EXPECT_DOUBLE_EQ(ZoomedHitWidth(vm), HitNodeWidthPx() / 2.0);

    t.mode = 3;
    t.Init(nullptr);
    EXPECT_EQ(t.mode, 3);
    EXPECT_DOUBLE_EQ(t.nodePickDistance, -1.0);
    EXPECT_DOUBLE_EQ(t.curvePickDistance, -1.0);
    EXPECT_DOUBLE_EQ(t.curveTolerance, -1.0);
}

// Unlike HitTolerance, a null mapping here leaves the distances as they were and clears just the
// results of the last search. searchWord goes back to 2, not to 0.
TEST(HitTestInfo, InitKeepsModeAndDistances) {
    HitTestInfo info;
    info.tolerance.mode = 2;
    info.tolerance.nodePickDistance = 4.0;
    info.tolerance.foundDistance = 3.0;
    info.tolerance.secondIndex = 5;
    info.tolerance.foundCode = 2;
    info.hitKind = 2;
    info.resultWords[3] = 9;
    info.searchWord = 0;
    info.Init(nullptr);
    EXPECT_EQ(info.tolerance.mode, 2);
    EXPECT_DOUBLE_EQ(info.tolerance.nodePickDistance, 4.0);
    EXPECT_DOUBLE_EQ(info.tolerance.foundDistance, 3.0);
    EXPECT_EQ(info.tolerance.secondIndex, -1);
    EXPECT_EQ(info.tolerance.foundCode, 255);
    EXPECT_EQ(info.hitKind, 0);
    EXPECT_EQ(info.resultWords[3], 0);
    EXPECT_EQ(info.searchWord, 2);
    PickRecord pr;
    pr.index = 3;
    pr.words[1] = 7;
    pr.Reset();
    EXPECT_EQ(pr.index, -1);
    EXPECT_EQ(pr.words[1], 0);
}

// The name is a negation: true means an ordinary point. The 255 that Init puts into foundCode
// counts as special.
TEST(HitTest, SpecialPointCodes) {
    EXPECT_TRUE(IsNotSpecialPointCode(0));
    EXPECT_TRUE(IsNotSpecialPointCode(2));
    EXPECT_FALSE(IsNotSpecialPointCode(3));
    EXPECT_FALSE(IsNotSpecialPointCode(255));
}

TEST(HitTest, RoleInPickMask) {
    struct Case { int role; int mask; bool expected; };
    // Bit 0x200 admits any role, which is why -1 does too. Role 5 has no bit of its own, so the
    // nine lower bits together still refuse it. The bits do not follow the role numbers
    // throughout: 12 has 0x100 while 13 has 0x2.
    const Case cases[] = {
        {5, 0x1FF, false}, {5, 0x200, true}, {5, -1, true}, {704, 0x80, true},
        {703, 0x80, false}, {703, 0x40, true}, {0, 0x1, true}, {0, 0x2, false},
        {12, 0x100, true}, {13, 0x2, true}, {14, 0x4, true}, {15, 0x8, true},
        {16, 0x10, true}, {17, 0x20, true}, {700, 0x7F, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RoleInPickMask(c.role, c.mask), c.expected) << c.role << " " << c.mask;
}

// The key state comes in as a function, so no keyboard is needed. The mask is written even when no
// key is down, and 123 becomes 0. Two keys combine their bits, 0x1 and 0x40, into 0x41.
TEST(HitTest, PickMaskFromKeys) {
    int mask = 123;
    EXPECT_FALSE(GetPickMaskFromKeys(mask, [](int) { return false; }));
    EXPECT_EQ(mask, 0);
    EXPECT_TRUE(GetPickMaskFromKeys(mask, [](int k) { return k == 'G' || k == 'L'; }));
    EXPECT_EQ(mask, 0x41);
    EXPECT_TRUE(GetPickMaskFromKeys(mask, [](int k) { return k == 'N'; }));
    // Role 999 has no bit of its own, so N must have set the one that admits every role.
    EXPECT_TRUE(RoleInPickMask(999, mask));
}

}  // namespace test_file_foundation_viewmapping_test
