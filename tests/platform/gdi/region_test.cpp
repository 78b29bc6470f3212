/*
 * Tests CRgn by building regions from polygons, rectangles and ellipses, then probing them with
 * PtInRegion and checking the kind that the combining calls return. The last test draws regions
 * into a QImage through a CDC and reads the pixels back.
 */
#include <gtest/gtest.h>

#include <QImage>
#include "platform/gdi/dc.h"

namespace test_file_platform_gdi_region_test {

namespace {

// Counts the region's pixels with x in [0, w) and y in [0, h). Anything outside that window is
// missed, so callers pass a window larger than the region.
int Area(const CRgn& rgn, int w, int h) {
    int n = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) n += rgn.PtInRegion(x, y) ? 1 : 0;
    return n;
}

TEST(CRgnTest, PolygonWithHoleUnderTheAlternateRule) {
    // Outer square and inner square in one poly-polygon, same direction.
    POINT pts[] = {{0, 0}, {100, 0}, {100, 100}, {0, 100}, {30, 30}, {70, 30}, {70, 70}, {30, 70}};
    int counts[] = {4, 4};
    CRgn rgn;
    ASSERT_TRUE(rgn.CreatePolyPolygonRgn(pts, counts, 2, ALTERNATE));
    EXPECT_FALSE(rgn.PtInRegion(50, 50));  // in the hole
    EXPECT_TRUE(rgn.PtInRegion(10, 50));   // in the ring
    EXPECT_TRUE(rgn.PtInRegion(0, 0));
    EXPECT_FALSE(rgn.PtInRegion(100, 50));  // right edge excluded
    // With right and bottom edges excluded, the squares cover exactly 100 and 40 pixels a side:
    // 10000 - 1600 = 8400.
    EXPECT_EQ(Area(rgn, 110, 110), 100 * 100 - 40 * 40);
    RECT box;
    EXPECT_EQ(rgn.GetRgnBox(&box), COMPLEXREGION);
    EXPECT_EQ(CRect(box), CRect(0, 0, 100, 100));
}

TEST(CRgnTest, SelfCrossingPolygonAlternate) {
    // The points join every second tip of a five-pointed star, so the outline winds twice around
    // the middle. Two is even, hence outside under ALTERNATE, but not zero, hence inside under
    // WINDING.
    POINT star[] = {{50, 5}, {79, 95}, {3, 39}, {97, 39}, {21, 95}};
    CRgn alt, wind;
    alt.CreatePolygonRgn(star, 5, ALTERNATE);
    wind.CreatePolygonRgn(star, 5, WINDING);
    EXPECT_FALSE(alt.PtInRegion(50, 55));
    EXPECT_TRUE(wind.PtInRegion(50, 55));
    EXPECT_TRUE(alt.PtInRegion(50, 20));
}

TEST(CRgnTest, CombineModes) {
    CRgn a, b, r;
    a.CreateRectRgn(0, 0, 10, 10);
    b.CreateRectRgn(5, 0, 15, 10);
    // CombineRgn writes into a region that already exists, so r is created empty first.
    r.CreateRectRgn(0, 0, 0, 0);
    struct Case { int mode; int area; int kind; };
    // a and b are 10 by 10 and overlap in a 5 by 10 strip of 50. RGN_OR gives 100 + 100 - 50 = 150
    // as one rectangle, while RGN_XOR leaves two separate strips, hence COMPLEXREGION.
    for (const Case& c : {Case{RGN_AND, 50, SIMPLEREGION}, Case{RGN_OR, 150, SIMPLEREGION},
                          Case{RGN_DIFF, 50, SIMPLEREGION}, Case{RGN_XOR, 100, COMPLEXREGION},
                          Case{RGN_COPY, 100, SIMPLEREGION}}) {
        EXPECT_EQ(r.CombineRgn(&a, &b, c.mode), c.kind) << c.mode;
        EXPECT_EQ(Area(r, 20, 20), c.area) << c.mode;
    }
    r.CombineRgn(&a, &b, RGN_DIFF);
    EXPECT_TRUE(r.PtInRegion(4, 5));
    EXPECT_FALSE(r.PtInRegion(5, 5));
    CRgn empty;
    empty.CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(r.CombineRgn(&a, &a, RGN_DIFF), NULLREGION);
    EXPECT_EQ(r.CombineRgn(&a, nullptr, RGN_OR), ERROR);
    EXPECT_EQ(r.CombineRgn(&a, &b, 99), ERROR);
}

TEST(CRgnTest, EllipseOffsetAndRectTests) {
    CRgn e;
    e.CreateEllipticRgn(0, 0, 20, 10);
    EXPECT_TRUE(e.PtInRegion(10, 5));
    EXPECT_FALSE(e.PtInRegion(0, 0));
    EXPECT_FALSE(e.PtInRegion(20, 5));
    e.OffsetRgn(100, 50);
    EXPECT_TRUE(e.PtInRegion(110, 55));
    EXPECT_FALSE(e.PtInRegion(10, 5));
    RECT in{105, 52, 115, 58}, out{0, 0, 5, 5};
    EXPECT_TRUE(e.RectInRegion(&in));
    EXPECT_FALSE(e.RectInRegion(&out));
    CRgn bad;
    EXPECT_FALSE(bad.CreatePolygonRgn(nullptr, 3, ALTERNATE));
}

TEST(CRgnTest, FillAndFrameRegion) {
    QImage img(30, 30, QImage::Format_RGB32);
    img.fill(Qt::white);
    CDC dc;
    dc.AttachImage(&img);
    CRgn rgn;
    rgn.CreateRectRgn(5, 5, 15, 15);
    CBrush red(RGB(255, 0, 0)), black(RGB(0, 0, 0));
    dc.FillRgn(&rgn, &red);
    EXPECT_EQ(img.pixel(5, 5), qRgb(255, 0, 0));
    EXPECT_EQ(img.pixel(14, 14), qRgb(255, 0, 0));
    EXPECT_EQ(img.pixel(15, 14), qRgb(255, 255, 255));
    dc.FrameRgn(&rgn, &black, 1, 1);
    EXPECT_EQ(img.pixel(5, 10), qRgb(0, 0, 0));
    EXPECT_EQ(img.pixel(14, 10), qRgb(0, 0, 0));
    EXPECT_EQ(img.pixel(6, 10), qRgb(255, 0, 0));
    int black_count = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x) black_count += img.pixel(x, y) == qRgb(0, 0, 0);
    // The frame is one pixel wide and lies inside the region: 10 * 10 - 8 * 8 = 36.
    EXPECT_EQ(black_count, 36);
    // Inverting twice restores.
    const QImage before = img.copy();
    dc.InvertRgn(&rgn);
    // This corner was black from the frame, so its inverse is white.
    EXPECT_EQ(img.pixel(5, 5), qRgb(255, 255, 255));
    dc.InvertRgn(&rgn);
    EXPECT_EQ(img, before);
}

}  // namespace

}  // namespace test_file_platform_gdi_region_test
