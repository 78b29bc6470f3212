#include <gtest/gtest.h>

#include "foundation/objectcriteria.h"
#include "geometry/rectvisible.h"
#include "machine/outputparams.h"
#include "platform/gdi/dc.h"
#include "view/drawcontext.h"

namespace test_file_geometry_rectvisible_test {

namespace {

struct VisFixture {
    OutputParams params;
    DisplaySwitches switches;
    DrawContext ctx;
    VisFixture() {
        ObjectCriteria::InitAttrFlags(switches, nullptr, nullptr);
        switches.drawCopies = 1;
        switches.outputParams = &params;
        ctx.pSwitches = &switches;
        ctx.paintRect = CRect(20000, 0, 20010, 10);
        params.machine.nType = kMachineEmbroidery;
        params.embroidery.nDisplayRepNum = 3;
        params.embroidery.nRatio = 1;
        params.embroidery.NeedleSpace = 200.0;
    }
};

}  // namespace

TEST(RectVisible, EmptyRectangleIsAlwaysVisible) {
    VisFixture f;
    f.ctx.bSecondRect = 1;
    f.ctx.secondRectWindow = CRect(0, 0, 5, 5);
    EXPECT_EQ(IsRectVisibleInContext(f.ctx, CRect(0, 0, 0, 0), 0), 1);
    f.ctx.bOffScreen = 1;
    f.ctx.secondRectDesign = CRect(900, 900, 905, 905);
    EXPECT_EQ(IsRectVisibleInContext(f.ctx, CRect(-50, -50, -50, -50), 0), 1);
}

TEST(RectVisible, PaintRectangleAndEmbroideryCopies) {
    VisFixture f;
    const CRect atOrigin(0, 0, 10, 10);
    EXPECT_EQ(IsRectVisibleInContext(f.ctx, atOrigin, 0), 0);
    EXPECT_EQ(IsRectVisibleInContext(f.ctx, atOrigin, 1), 1);  // copy at +20000
    f.ctx.paintRect = CRect(-20010, 0, -20000, 10);
    EXPECT_EQ(IsRectVisibleInContext(f.ctx, atOrigin, 1), 1);  // copy at -20000
    f.ctx.paintRect = CRect(40000, 0, 40010, 10);
    EXPECT_EQ(IsRectVisibleInContext(f.ctx, atOrigin, 1), 0);  // 3/2 = 1 copy each side
    // An even count shows the odd count below it: 4 gives one copy a side.
    f.params.embroidery.nDisplayRepNum = 4;
    EXPECT_EQ(IsRectVisibleInContext(f.ctx, atOrigin, 1), 0);
    f.params.embroidery.nDisplayRepNum = 5;
    EXPECT_EQ(IsRectVisibleInContext(f.ctx, atOrigin, 1), 1);
    f.switches.drawCopies = 0;
    EXPECT_EQ(IsRectVisibleInContext(f.ctx, atOrigin, 1), 0);
}

TEST(RectVisible, QuiltingCopiesAndGrid) {
    VisFixture f;
    f.params.machine.nType = kMachineQuilting;
    EXPECT_EQ(IsRectVisibleInContext(f.ctx, CRect(0, 0, 10, 10), 1), 1);
    // An active grid decides instead of the machine kind.
    HeadCopyGrid& g = f.ctx.grid;
    g.active = 1;
    g.resetWord = 1;
    g.rows = 1;
    g.columns = 2;
    g.state[0][0] = HeadCopyGrid::kOwnPlace;
    g.state[0][1] = HeadCopyGrid::kCopy;
    g.x[0][1] = 500;
    EXPECT_EQ(IsRectVisibleInContext(f.ctx, CRect(0, 0, 10, 10), 1), 0);
    g.x[0][1] = 20000;
    EXPECT_EQ(IsRectVisibleInContext(f.ctx, CRect(0, 0, 10, 10), 1), 1);
}

TEST(RectVisible, OffScreenUsesTheDesignClip) {
    VisFixture f;
    f.ctx.paintRect = CRect();
    f.ctx.bSecondRect = 1;
    f.ctx.bOffScreen = 1;
    f.ctx.secondRectDesign = CRect(100, 100, 200, 200);
    EXPECT_EQ(IsRectVisibleInContext(f.ctx, CRect(150, 150, 160, 160), 0), 1);
    EXPECT_EQ(IsRectVisibleInContext(f.ctx, CRect(300, 300, 310, 310), 0), 0);
}

// A scrolled window draws its objects with the scroll subtracted; the test
// maps them alike, so what lies in the window is drawn and what the scroll
// moved out of it is not.
TEST(RectVisible, OnScreenFollowsTheScrollOfTheDrawing) {
    VisFixture f;
    CRecordingDC dc(400, 300);
    f.ctx.pDC = &dc;
    f.ctx.paintRect = CRect();
    f.ctx.bSecondRect = 1;
    f.ctx.secondRectWindow = CRect(0, 0, 400, 300);
    f.ctx.mapping.zoomNum = 1.0;
    f.ctx.mapping.zoomDen = 10.0;
    f.ctx.mapping.scrollX = 1000;
    f.ctx.mapping.scrollY = 500;
    const CRect shown(10500, 5500, 11000, 6000);      // at (50, 50) of the scrolled window
    const CRect scrolledAway(1000, 1000, 1500, 1500);  // left of and above it
    struct Case {
        int withScroll;
        const CRect& rect;
        int visible;
    } cases[] = {{1, shown, 1}, {1, scrolledAway, 0}, {0, scrolledAway, 1}, {0, shown, 0}};
    for (const Case& c : cases) {
        f.ctx.bMapWithScroll = c.withScroll;
        EXPECT_EQ(IsRectVisibleInContext(f.ctx, c.rect, 0), c.visible) << c.withScroll << " " << c.rect.left;
    }
}

}  // namespace test_file_geometry_rectvisible_test
