// The drop-sequin symbol: its points at 20 pixels per millimetre, the fill
// that leaves the hole open, and the outline's arcs.
#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <vector>

#include "exchange/dropsequin.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdiobj.h"
#include "view/drawcontext.h"

namespace test_file_exchange_dropsequin_test {

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kFill = RGB(200, 30, 60);

// The default drop in millimetres, its centre at device (50.4, 80.6).
SequinDropParams Drop() {
    SequinDropParams d{};
    SequinDropParams::SetDefaults(d);
    d.dCenterX = 50.4;
    d.dCenterY = 80.6;
    return d;
}

class DropSymbol : public ::testing::Test {
protected:
    void SetUp() override {
        image.fill(qRgb(255, 255, 255));
        dc.AttachImage(&image);
        ctx.pDC = &dc;
        ctx.mapping.zoomNum = 2.0;  // 2 / 10 pixels per design unit: 20 per millimetre
        ctx.mapping.zoomDen = 10.0;
    }
    COLORREF At(int x, int y) const { return dc.GetPixel(x, y); }

    QImage image{120, 250, QImage::Format_RGB32};
    CDC dc;
    DrawContext ctx;
    SequinDropParams drop = Drop();
    std::vector<POINT> outline, arcs;
};

std::vector<std::pair<int, int>> Pairs(const std::vector<POINT>& pts) {
    std::vector<std::pair<int, int>> out;
    for (const POINT& p : pts) out.emplace_back(p.x, p.y);
    return out;
}

}  // namespace

TEST_F(DropSymbol, PointsTurnAboutTheUnroundedCentreAndBoxesStandOnTheRoundedOne) {
    EXPECT_DOUBLE_EQ(DropSequinScale(ctx), 20.0);
    outline = {{1, 1}};
    arcs = {{2, 2}};
    BuildDropSequinSymbol(ctx, drop, outline, arcs);
    using P = std::vector<std::pair<int, int>>;
    EXPECT_EQ(Pairs(outline), (P{{32, 73}, {69, 74}, {99, 189}, {0, 189}, {32, 73}}));
    EXPECT_EQ(Pairs(arcs), (P{{30, 61}, {70, 101}, {32, 73}, {69, 74}, {1, 140}, {99, 238}, {99, 189}, {0, 189}}));
}

TEST_F(DropSymbol, RotationTurnsCounterClockwiseOnTheScreen) {
    const DPoint centre = {10.0, 10.0};
    DPoint p = {20.0, 10.0};
    RotatePointAbout(centre, p, std::acos(-1.0) / 2.0);
    EXPECT_NEAR(p.x, 10.0, 1e-9);
    EXPECT_NEAR(p.y, 0.0, 1e-9);  // up the screen
}

TEST_F(DropSymbol, FillLeavesTheHoleAndTheOutsideOpen) {
    BuildDropSequinSymbol(ctx, drop, outline, arcs);
    FillDropSequinSymbol(ctx, drop, outline, arcs, kFill);
    struct Probe {
        int x, y;
        COLORREF colour;
    } probes[] = {{50, 81, kWhite}, {20, 100, kWhite}, {50, 65, kFill}, {50, 130, kFill}, {50, 210, kFill}};
    for (const Probe& p : probes) EXPECT_EQ(At(p.x, p.y), p.colour) << p.x << "," << p.y;
    EXPECT_EQ(dc.GetArcDirection(), AD_CLOCKWISE);
}

TEST_F(DropSymbol, OutlineDrawsTheEdgeAndLeavesTheArcsClockwise) {
    CPen pen(PS_SOLID, 1, RGB(0, 0, 0));
    CPen* oldPen = dc.SelectObject(&pen);
    BuildDropSequinSymbol(ctx, drop, outline, arcs);
    DrawDropSequinSymbol(ctx, drop, outline, arcs);
    dc.SelectObject(oldPen);
    EXPECT_EQ(dc.GetArcDirection(), AD_CLOCKWISE);
    // The cap's top, the wide end's bottom and both sides are drawn; the
    // inside stays as it was.
    auto inked = [&](int x, int y, int reach) {
        for (int dy = -reach; dy <= reach; ++dy)
            for (int dx = -reach; dx <= reach; ++dx)
                if (At(x + dx, y + dy) == RGB(0, 0, 0)) return true;
        return false;
    };
    EXPECT_TRUE(inked(50, 61, 1));    // top of the narrow cap
    EXPECT_TRUE(inked(50, 237, 1));   // bottom of the wide end
    EXPECT_TRUE(inked(84, 131, 1));   // right side
    EXPECT_TRUE(inked(16, 131, 1));   // left side, closed by the last line
    EXPECT_TRUE(inked(50, 69, 1));    // hole
    EXPECT_EQ(At(50, 140), kWhite);  // where the wide end's upper half would run
    EXPECT_EQ(At(50, 120), kWhite);
}

TEST_F(DropSymbol, WithoutAnOutlineNothingIsDrawn) {
    BuildDropSequinSymbol(ctx, drop, outline, arcs);
    outline.clear();
    const QImage before = image.copy();
    FillDropSequinSymbol(ctx, drop, outline, arcs, kFill);
    CPen pen(PS_SOLID, 1, RGB(0, 0, 0));
    CPen* oldPen = dc.SelectObject(&pen);
    DrawDropSequinSymbol(ctx, drop, outline, arcs);
    dc.SelectObject(oldPen);
    EXPECT_EQ(image, before);
    EXPECT_EQ(dc.GetArcDirection(), AD_COUNTERCLOCKWISE);
}

}  // namespace test_file_exchange_dropsequin_test
