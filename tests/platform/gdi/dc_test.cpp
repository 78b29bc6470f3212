#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <functional>
#include <iterator>
#include <utility>
#include <vector>
#include "platform/gdi/dc.h"

namespace test_file_platform_gdi_dc_test {

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);

// An image with a DC drawing into it.
struct Canvas {
    QImage image;
    CDC dc;
    explicit Canvas(int w = 200, int h = 120, COLORREF bg = kWhite) : image(w, h, QImage::Format_RGB32) {
        image.fill(QColor(GetRValue(bg), GetGValue(bg), GetBValue(bg)));
        dc.AttachImage(&image);
    }
    COLORREF At(int x, int y) const {
        QRgb p = image.pixel(x, y);
        return RGB(qRed(p), qGreen(p), qBlue(p));
    }
    // Pixels that are not the given colour.
    int CountNot(COLORREF c) const {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) n += At(x, y) != c;
        return n;
    }
};

// A background where every pixel differs from its neighbours.
void Noise(QImage& img) {
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            img.setPixel(x, y, qRgb((x * 37 + y * 11) & 255, (x * 5 + y * 71) & 255, (x * y * 13 + 7) & 255));
}

TEST(CDCLines, LineExcludesEndPointAndIsRecordedAsIssued) {
    CRecordingDC dc(200, 100);
    CPen pen(PS_SOLID, 1, kBlack);
    CPenGuard guard(&dc, &pen);
    dc.MoveTo(97, 50);
    dc.LineTo(104, 50);
    const QImage& img = *dc.GetImage();
    for (int x = 97; x <= 103; ++x) EXPECT_EQ(img.pixel(x, 50) & 0xFFFFFF, 0u) << x;
    EXPECT_EQ(img.pixel(96, 50) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(img.pixel(104, 50) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(dc.CallStrings(), (std::vector<std::string>{"MoveTo(97,50)", "LineTo(104,50)"}));
    EXPECT_EQ(dc.Calls()[1].ToString(true), "LineTo(104,50) pen=0/1/#000000 brush=0/#ffffff rop=13");
    EXPECT_EQ(dc.GetCurrentPosition(), CPoint(104, 50));
}

// A thin solid polyline draws exactly the pixels of its segments drawn one
// by one with LineTo, also through XOR where segments cross or double back.
TEST(CDCLines, ThinSolidPolylineEqualsItsSegments) {
    const POINT pts[] = {{5, 5}, {150, 60}, {10, 100}, {10, 5}, {180, 5}, {179, 6}, {20, 110}};
    const int n = static_cast<int>(std::size(pts));
    for (int rop : {R2_COPYPEN, R2_XORPEN, R2_NOT}) {
        Canvas one, many;
        Noise(one.image);
        Noise(many.image);
        CPen pen(PS_SOLID, 1, kRed);
        for (Canvas* c : {&one, &many}) {
            c->dc.SelectObject(&pen);
            c->dc.SetROP2(rop);
        }
        ASSERT_TRUE(one.dc.DrawsThinSolidLines());
        one.dc.Polyline(pts, n);
        many.dc.MoveTo(pts[0].x, pts[0].y);
        for (int i = 1; i < n; ++i) many.dc.LineTo(pts[i].x, pts[i].y);
        EXPECT_EQ(one.image, many.image) << "rop " << rop;
    }
    Canvas c;
    CPen dashed(PS_DASH, 1, kRed), wide(PS_SOLID, 3, kRed);
    c.dc.SelectObject(&dashed);
    EXPECT_FALSE(c.dc.DrawsThinSolidLines());
    c.dc.SelectObject(&wide);
    EXPECT_FALSE(c.dc.DrawsThinSolidLines());
}

TEST(CDCLines, EveryDirectionLeavesOutTheEndPoint) {
    struct Case { int x0, y0, x1, y1, count; };
    for (const Case& c : {Case{10, 10, 10, 20, 10}, Case{10, 20, 10, 10, 10}, Case{20, 10, 10, 10, 10},
                          Case{10, 10, 20, 20, 10}, Case{20, 20, 10, 15, 10}, Case{10, 10, 13, 30, 20}}) {
        Canvas cv(40, 40);
        cv.dc.MoveTo(c.x0, c.y0);
        cv.dc.LineTo(c.x1, c.y1);
        EXPECT_EQ(cv.At(c.x0, c.y0), kBlack);
        EXPECT_EQ(cv.At(c.x1, c.y1), kWhite);
        EXPECT_EQ(cv.CountNot(kWhite), c.count) << c.x0 << "," << c.y0 << "->" << c.x1 << "," << c.y1;
    }
}

// A line that starts or ends outside the image shows the same pixels as
// the part of that line inside a larger image: clipping moves no pixel.
TEST(CDCLines, ClippedLinesKeepTheirPixels) {
    constexpr int kSize = 50, kMargin = 100;
    struct Case { int x0, y0, x1, y1; };
    for (const Case& c : {Case{-37, -11, 60, 40}, Case{70, 3, -20, 45}, Case{-5, -90, 30, 80},
                          Case{49, -13, 2, 61}, Case{-40, 20, 90, 21}, Case{10, 60, 11, -30}}) {
        Canvas small(kSize, kSize), large(kSize + 2 * kMargin, kSize + 2 * kMargin);
        small.dc.MoveTo(c.x0, c.y0);
        small.dc.LineTo(c.x1, c.y1);
        large.dc.MoveTo(c.x0 + kMargin, c.y0 + kMargin);
        large.dc.LineTo(c.x1 + kMargin, c.y1 + kMargin);
        EXPECT_EQ(small.image, large.image.copy(kMargin, kMargin, kSize, kSize))
            << c.x0 << "," << c.y0 << "->" << c.x1 << "," << c.y1;
        EXPECT_GT(small.CountNot(kWhite), 0);
    }
}

// PolyPolyline draws what its two-point polylines draw as MoveTo/LineTo
// pairs, and both equal the lines of the general raster path (forced by a
// clip of more than one rectangle: the clip box less one pixel that no line
// crosses is compared apart). The clip box cuts lines on every side, level
// and upright ones both ways, steep and flat ones leaving along either axis;
// XOR and NOT make a pixel drawn twice, or once too often, show.
TEST(CDCLines, PolyPolylineEqualsItsLinesOneByOne) {
    const POINT lines[][2] = {
        {{20, 30}, {25, 30}}, {{22, 28}, {22, 33}},  // a cross: the centre is drawn twice
        {{-8, 10}, {12, 10}}, {{60, 40}, {-3, 40}},  // level, cut left / right
        {{30, -6}, {30, 15}}, {{35, 70}, {35, 50}},  // upright, cut top / bottom
        {{0, -10}, {49, 20}}, {{55, 5}, {3, -20}},   // flat, leaving across the top edge
        {{-20, 10}, {10, 90}}, {{48, 60}, {5, -30}}, // steep, cut at both ends
        {{10, 44}, {40, 58}},                        // flat, leaving across the bottom edge
        {{17, 17}, {17, 17}},                        // no pixel
    };
    constexpr int kLines = static_cast<int>(std::size(lines));
    const CRect clip(2, 3, 47, 45);
    const CPoint hole(45, 4);  // inside the clip, on no line
    // The lines read in place through a shifted viewport must land where
    // the converted ones do.
    for (const CPoint shift : {CPoint(0, 0), CPoint(4, -3)})
    for (int rop : {R2_COPYPEN, R2_XORPEN, R2_NOT}) {
        Canvas batched(50, 50), single(50, 50), general(50, 50);
        CPen pen(PS_SOLID, 1, kRed);
        for (Canvas* c : {&batched, &single, &general}) {
            Noise(c->image);
            c->dc.SelectObject(&pen);
            c->dc.SetROP2(rop);
            c->dc.SetViewportOrg(shift);
            c->dc.IntersectClipRect(&clip);
        }
        general.dc.ExcludeClipRect(hole.x, hole.y, hole.x + 1, hole.y + 1);
        std::vector<DWORD> counts(kLines, 2);
        EXPECT_TRUE(batched.dc.PolyPolyline(&lines[0][0], counts.data(), kLines));
        for (Canvas* c : {&single, &general})
            for (const auto& l : lines) {
                c->dc.MoveTo(l[0]);
                c->dc.LineTo(l[1]);
            }
        EXPECT_EQ(batched.image, single.image) << "rop " << rop << " shift " << shift.x;
        const CPoint deviceHole(hole.x + shift.x, hole.y + shift.y);
        general.image.setPixel(deviceHole.x, deviceHole.y, batched.image.pixel(deviceHole.x, deviceHole.y));
        EXPECT_EQ(batched.image, general.image) << "rop " << rop << " shift " << shift.x;
        // One polyline through the line ends equals its segments drawn in turn.
        Canvas chained(50, 50), stepped(50, 50);
        for (Canvas* c : {&chained, &stepped}) {
            c->dc.SelectObject(&pen);
            c->dc.SetROP2(rop);
            c->dc.SetViewportOrg(shift);
            c->dc.IntersectClipRect(&clip);
        }
        EXPECT_TRUE(chained.dc.Polyline(&lines[0][0], 2 * kLines));
        stepped.dc.MoveTo(lines[0][0]);
        for (int i = 1; i < 2 * kLines; ++i) stepped.dc.LineTo((&lines[0][0])[i]);
        EXPECT_EQ(chained.image, stepped.image) << "rop " << rop << " shift " << shift.x;
        // The current position is the caller's.
        EXPECT_EQ(batched.dc.GetCurrentPosition(), CPoint(0, 0));
    }
    // A polyline of fewer than two points is refused, drawing nothing.
    Canvas cv(50, 50);
    const DWORD bad[] = {2, 1};
    EXPECT_FALSE(cv.dc.PolyPolyline(&lines[0][0], bad, 2));
    EXPECT_EQ(cv.CountNot(kWhite), 0);
}

TEST(CDCLines, HugeCoordinatesAreClippedQuickly) {
    Canvas cv(50, 50);
    cv.dc.MoveTo(-1000000000, 25);
    cv.dc.LineTo(1000000000, 25);
    EXPECT_EQ(cv.CountNot(kWhite), 50);
    // Far ends are pulled in the same way whether a line comes alone or in
    // a polyline (the slope of a slanted line depends on it).
    const POINT far[] = {{-1500000000, -3}, {1500000000, 70}, {20, 2147483000}, {-2147483000, 10}};
    for (const CPoint shift : {CPoint(0, 0), CPoint(-9, 7)}) {
        Canvas chained(50, 50), stepped(50, 50);
        for (Canvas* c : {&chained, &stepped}) c->dc.SetViewportOrg(shift);
        EXPECT_TRUE(chained.dc.Polyline(far, static_cast<int>(std::size(far))));
        stepped.dc.MoveTo(far[0]);
        for (size_t i = 1; i < std::size(far); ++i) stepped.dc.LineTo(far[i]);
        EXPECT_GT(stepped.CountNot(kWhite), 0) << shift.x;
        EXPECT_EQ(chained.image, stepped.image) << shift.x;
    }
}

TEST(CDCLines, BezierPiecesFollowTheCurveAndMoveTheCurrentPosition) {
    // Control points on the chord: the piece is the straight line itself,
    // without its end point.
    CRecordingDC dc(40, 40);
    dc.MoveTo(10, 20);
    POINT straight[] = {{13, 20}, {16, 20}, {19, 20}};
    EXPECT_TRUE(dc.PolyBezierTo(straight, 3));
    EXPECT_EQ(dc.GetCurrentPosition(), CPoint(19, 20));
    const QImage& img = *dc.GetImage();
    for (int x = 10; x <= 18; ++x) EXPECT_EQ(img.pixel(x, 20) & 0xFFFFFF, 0u) << x;
    EXPECT_EQ(img.pixel(19, 20) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(dc.CallStrings(), (std::vector<std::string>{"MoveTo(10,20)", "PolyBezierTo(3,13,20,16,20,19,20)"}));

    // A bulging piece passes through B(1/2) = (15, 22.5) and not through the
    // chord; PolyBezier keeps the current position.
    Canvas cv(40, 40);
    cv.dc.MoveTo(1, 1);
    POINT arch[] = {{0, 0}, {0, 30}, {30, 30}, {30, 0}};
    EXPECT_TRUE(cv.dc.PolyBezier(arch, 4));
    EXPECT_EQ(cv.dc.GetCurrentPosition(), CPoint(1, 1));
    EXPECT_EQ(cv.At(0, 0), kBlack);
    EXPECT_TRUE(cv.At(15, 22) == kBlack || cv.At(15, 23) == kBlack);
    EXPECT_EQ(cv.At(15, 0), kWhite);
    EXPECT_EQ(cv.At(15, 10), kWhite);

    // Counts that do not make whole pieces draw nothing.
    Canvas bad(40, 40);
    EXPECT_FALSE(bad.dc.PolyBezier(arch, 3));
    EXPECT_FALSE(bad.dc.PolyBezierTo(arch, 4));
    EXPECT_EQ(bad.CountNot(kWhite), 0);
}

TEST(CDCLines, DashedPenLeavesGapsAndOpaqueFillsThem) {
    Canvas cv(60, 10);
    CPen dash(PS_DOT, 1, kBlack);
    cv.dc.SelectObject(&dash);
    cv.dc.SetBkMode(TRANSPARENT);
    cv.dc.MoveTo(0, 5);
    cv.dc.LineTo(12, 5);
    // Three on, three off.
    const COLORREF expect[12] = {kBlack, kBlack, kBlack, kWhite, kWhite, kWhite,
                                 kBlack, kBlack, kBlack, kWhite, kWhite, kWhite};
    for (int x = 0; x < 12; ++x) EXPECT_EQ(cv.At(x, 5), expect[x]) << x;
    cv.dc.SetBkMode(OPAQUE);
    cv.dc.SetBkColor(kRed);
    cv.dc.MoveTo(0, 6);
    cv.dc.LineTo(6, 6);
    EXPECT_EQ(cv.At(2, 6), kBlack);
    EXPECT_EQ(cv.At(3, 6), kRed);
}

TEST(CDCLines, WidePenCoversItsWidth) {
    Canvas cv(40, 40);
    CPen wide(PS_SOLID, 5, kBlack);
    cv.dc.SelectObject(&wide);
    cv.dc.MoveTo(10, 20);
    cv.dc.LineTo(30, 20);
    for (int y = 18; y <= 22; ++y) EXPECT_EQ(cv.At(20, y), kBlack) << y;
    EXPECT_EQ(cv.At(20, 17), kWhite);
    EXPECT_EQ(cv.At(20, 23), kWhite);
}

TEST(CDCRasterOps, DrawingTwiceRestoresTheImage) {
    struct Case { int rop; bool frame; COLORREF color; };
    for (const Case& c : {Case{R2_NOT, true, kBlack}, Case{R2_NOT, false, kBlack},
                          Case{R2_XORPEN, false, RGB(0x12, 0x34, 0x56)}, Case{R2_XORPEN, true, kWhite},
                          Case{R2_NOTXORPEN, false, RGB(200, 10, 90)}}) {
        Canvas cv(80, 60);
        Noise(cv.image);
        const QImage before = cv.image.copy();
        CPen pen(PS_SOLID, 1, c.color);
        CPenGuard pg(&cv.dc, &pen);
        CBrushGuard bg(&cv.dc, static_cast<CBrush*>(GetStockObject(NULL_BRUSH)));
        CROP2Guard rg(&cv.dc, c.rop);
        auto draw = [&] {
            if (c.frame) {
                cv.dc.Rectangle(5, 5, 70, 50);
            } else {
                POINT pts[] = {{3, 3}, {77, 41}, {20, 55}, {60, 2}, {10, 30}};
                cv.dc.Polyline(pts, 5);
            }
        };
        draw();
        EXPECT_NE(cv.image, before) << c.rop;
        draw();
        EXPECT_EQ(cv.image, before) << c.rop;
    }
}

TEST(CDCRasterOps, NotInvertsAndXorCombines) {
    Canvas cv(10, 10, RGB(0x10, 0x20, 0x30));
    cv.dc.SetROP2(R2_NOT);
    cv.dc.MoveTo(0, 0);
    cv.dc.LineTo(2, 0);
    EXPECT_EQ(cv.At(0, 0), RGB(0xEF, 0xDF, 0xCF));
    CPen pen(PS_SOLID, 1, RGB(0xFF, 0x0F, 0x00));
    cv.dc.SelectObject(&pen);
    cv.dc.SetROP2(R2_XORPEN);
    cv.dc.MoveTo(0, 1);
    cv.dc.LineTo(1, 1);
    EXPECT_EQ(cv.At(0, 1), RGB(0xEF, 0x2F, 0x30));
}

TEST(CDCFigures, RectangleExcludesRightAndBottom) {
    Canvas cv(30, 30);
    CPen pen(PS_SOLID, 1, kBlack);
    CBrush brush(kRed);
    CPenBrushGuard g(&cv.dc, &pen, &brush);
    cv.dc.Rectangle(5, 5, 15, 12);
    EXPECT_EQ(cv.At(5, 5), kBlack);
    EXPECT_EQ(cv.At(14, 11), kBlack);
    EXPECT_EQ(cv.At(15, 8), kWhite);
    EXPECT_EQ(cv.At(8, 12), kWhite);
    EXPECT_EQ(cv.At(8, 8), kRed);
    EXPECT_EQ(cv.CountNot(kWhite), 10 * 7);
}

TEST(CDCFigures, RectangleWithoutPenIsOnePixelSmaller) {
    Canvas cv(30, 30);
    CBrush brush(kRed);
    cv.dc.SelectStockObject(NULL_PEN);
    cv.dc.SelectObject(&brush);
    cv.dc.Rectangle(5, 5, 15, 12);
    EXPECT_EQ(cv.CountNot(kWhite), 9 * 6);
    EXPECT_EQ(cv.At(13, 10), kRed);
    EXPECT_EQ(cv.At(14, 10), kWhite);
}

TEST(CDCFigures, FillSolidRectCopiesWhateverTheRasterOperation) {
    Canvas cv(20, 20);
    cv.dc.SetROP2(R2_XORPEN);
    cv.dc.FillSolidRect(2, 3, 4, 5, kRed);
    EXPECT_EQ(cv.CountNot(kWhite), 20);
    EXPECT_EQ(cv.At(5, 7), kRed);
    EXPECT_EQ(cv.At(6, 7), kWhite);
}

TEST(CDCFigures, PolygonFillModes) {
    // A five-pointed star: its centre is outside under the alternate rule
    // and inside under winding.
    POINT star[] = {{50, 5}, {79, 95}, {3, 39}, {97, 39}, {21, 95}};
    for (int mode : {ALTERNATE, WINDING}) {
        Canvas cv(100, 100);
        CBrush brush(kRed);
        cv.dc.SelectObject(&brush);
        cv.dc.SelectStockObject(NULL_PEN);
        cv.dc.SetPolyFillMode(mode);
        cv.dc.Polygon(star, 5);
        EXPECT_EQ(cv.At(50, 55), mode == ALTERNATE ? kWhite : kRed) << mode;
        EXPECT_EQ(cv.At(50, 20), kRed);
    }
}

TEST(CDCFigures, PolyPolygonHoleAndEllipseBounds) {
    Canvas cv(100, 100);
    CBrush brush(kRed);
    cv.dc.SelectObject(&brush);
    POINT pts[] = {{10, 10}, {90, 10}, {90, 90}, {10, 90}, {30, 30}, {70, 30}, {70, 70}, {30, 70}};
    int counts[] = {4, 4};
    cv.dc.PolyPolygon(pts, counts, 2);
    EXPECT_EQ(cv.At(20, 50), kRed);
    EXPECT_EQ(cv.At(50, 50), kWhite);

    Canvas ce(40, 40);
    ce.dc.Ellipse(10, 10, 30, 20);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            if (ce.At(x, y) != kWhite) {
                EXPECT_TRUE(x >= 10 && x < 30 && y >= 10 && y < 20) << x << "," << y;
            }
    EXPECT_EQ(ce.At(10, 15), kBlack);
    EXPECT_EQ(ce.At(29, 15), kBlack);
}

TEST(CDCFigures, ArcAndPieStayOnTheirSide) {
    Canvas cv(60, 60);
    // Upper half: counter-clockwise from the right to the left.
    cv.dc.Arc(10, 10, 51, 51, 60, 30, 0, 30);
    int upper = 0, lower = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 60; ++x)
            if (cv.At(x, y) != kWhite) (y < 30 ? upper : lower)++;
    EXPECT_GT(upper, 40);
    EXPECT_LE(lower, 2);

    Canvas cp(60, 60);
    CBrush brush(kRed);
    cp.dc.SelectObject(&brush);
    cp.dc.Pie(10, 10, 51, 51, 60, 30, 30, 0);  // upper right quarter
    EXPECT_EQ(cp.At(40, 20), kRed);
    EXPECT_EQ(cp.At(20, 20), kWhite);
    EXPECT_EQ(cp.At(40, 40), kWhite);
}

// Clockwise the same rays give the other half; ArcTo joins the current
// position to the arc's start and ends at the arc's end.
TEST(CDCFigures, ArcDirectionAndArcTo) {
    Canvas cv(60, 60);
    EXPECT_EQ(cv.dc.GetArcDirection(), AD_COUNTERCLOCKWISE);
    EXPECT_EQ(cv.dc.SetArcDirection(AD_CLOCKWISE), AD_COUNTERCLOCKWISE);
    EXPECT_EQ(cv.dc.SetArcDirection(7), 0) << "an unknown direction changes nothing";
    EXPECT_EQ(cv.dc.GetArcDirection(), AD_CLOCKWISE);
    cv.dc.Arc(10, 10, 51, 51, 60, 30, 0, 30);
    int upper = 0, lower = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 60; ++x)
            if (cv.At(x, y) != kWhite) (y < 30 ? upper : lower)++;
    EXPECT_LE(upper, 2);
    EXPECT_GT(lower, 40);

    Canvas ct(60, 60);
    ct.dc.SetArcDirection(AD_CLOCKWISE);
    ct.dc.MoveTo(0, 30);
    ct.dc.ArcTo(10, 10, 51, 51, 0, 30, 60, 30);  // upper half, left to right
    EXPECT_EQ(ct.At(5, 30), kBlack) << "the line to the arc's start";
    EXPECT_EQ(ct.At(30, 10), kBlack) << "the arc's top";
    EXPECT_EQ(ct.At(30, 50), kWhite);
    const CPoint end = ct.dc.GetCurrentPosition();
    EXPECT_NEAR(end.x, 50, 1);
    EXPECT_NEAR(end.y, 30, 1);
}

TEST(CDCPixels, SetAndGetPixel) {
    Canvas cv(10, 10);
    EXPECT_EQ(cv.dc.SetPixel(3, 4, kRed), kRed);
    EXPECT_EQ(cv.dc.GetPixel(3, 4), kRed);
    EXPECT_EQ(cv.dc.GetPixel(10, 4), CLR_INVALID);
    EXPECT_EQ(cv.dc.GetPixel(-1, 0), CLR_INVALID);
    EXPECT_EQ(cv.dc.SetPixel(50, 50, kRed), CLR_INVALID);
}

TEST(CDCGuards, RestorePenAndBrushAlsoOnEarlyReturn) {
    Canvas cv(10, 10);
    CPen* pen0 = cv.dc.GetCurrentPen();
    CBrush* brush0 = cv.dc.GetCurrentBrush();
    CPen pen(PS_SOLID, 3, kRed);
    CBrush brush(kRed);
    auto draw = [&](bool early) {
        CPenGuard pg(&cv.dc, &pen);
        CBrushGuard bg(&cv.dc, &brush);
        EXPECT_EQ(cv.dc.GetCurrentPen(), &pen);
        EXPECT_EQ(cv.dc.GetCurrentBrush(), &brush);
        if (early) return 1;
        cv.dc.Rectangle(0, 0, 5, 5);
        return 0;
    };
    for (bool early : {true, false}) {
        draw(early);
        EXPECT_EQ(cv.dc.GetCurrentPen(), pen0);
        EXPECT_EQ(cv.dc.GetCurrentBrush(), brush0);
    }
    {
        CPenBrushGuard both(&cv.dc, &pen, &brush);
        CROP2Guard rop(&cv.dc, R2_NOT);
        EXPECT_EQ(cv.dc.GetROP2(), R2_NOT);
    }
    EXPECT_EQ(cv.dc.GetCurrentPen(), pen0);
    EXPECT_EQ(cv.dc.GetROP2(), R2_COPYPEN);
    // SelectObject hands back the previous object.
    EXPECT_EQ(cv.dc.SelectObject(&pen), pen0);
    EXPECT_EQ(cv.dc.SelectObject(pen0), &pen);
    CPen unmade;
    EXPECT_EQ(cv.dc.SelectObject(&unmade), nullptr);
    EXPECT_EQ(cv.dc.GetCurrentPen(), pen0);
}

TEST(CDCClipping, ClipRectsSaveAndRestore) {
    Canvas cv(100, 100);
    RECT box;
    EXPECT_EQ(cv.dc.GetClipBox(&box), SIMPLEREGION);
    EXPECT_EQ(CRect(box), CRect(0, 0, 100, 100));
    const int level = cv.dc.SaveDC();
    cv.dc.IntersectClipRect(10, 10, 50, 50);
    cv.dc.GetClipBox(&box);
    EXPECT_EQ(CRect(box), CRect(10, 10, 50, 50));
    RECT outside{60, 60, 70, 70}, partly{45, 45, 70, 70}, edge{50, 10, 60, 20};
    EXPECT_FALSE(cv.dc.RectVisible(&outside));
    EXPECT_TRUE(cv.dc.RectVisible(&partly));
    EXPECT_FALSE(cv.dc.RectVisible(&edge));
    cv.dc.FillSolidRect(0, 0, 100, 100, kRed);
    EXPECT_EQ(cv.CountNot(kWhite), 40 * 40);
    EXPECT_EQ(cv.dc.ExcludeClipRect(20, 20, 30, 30), COMPLEXREGION);
    EXPECT_TRUE(cv.dc.RestoreDC(level));
    cv.dc.GetClipBox(&box);
    EXPECT_EQ(CRect(box), CRect(0, 0, 100, 100));
    EXPECT_FALSE(cv.dc.RestoreDC(-1));

    // A clip region in device coordinates.
    Canvas cr(50, 50);
    CRgn rgn;
    rgn.CreateEllipticRgn(0, 0, 50, 50);
    cr.dc.SelectClipRgn(&rgn);
    cr.dc.FillSolidRect(0, 0, 50, 50, kRed);
    EXPECT_EQ(cr.At(25, 25), kRed);
    EXPECT_EQ(cr.At(1, 1), kWhite);
    cr.dc.SelectClipRgn(nullptr);
    EXPECT_TRUE(cr.dc.PtVisible(1, 1));
}

// Direct pixel drawing keeps to the clip as it stands after each change
// of it, saved and restored ones included: the box it is handed is the
// clip box, and a clip of several rectangles gives no surface.
TEST(CDCClipping, DirectPixelsFollowTheClip) {
    Canvas cv(100, 80);
    CRgn ellipse;
    ellipse.CreateEllipticRgn(0, 0, 60, 60);
    CRgn square;
    square.CreateRectRgn(5, 6, 40, 30);
    int level = 0;
    const struct {
        const char* step;
        std::function<void()> apply;
    } steps[] = {
        {"none", [] {}},
        {"intersect", [&] { cv.dc.IntersectClipRect(10, 10, 50, 50); }},
        {"save", [&] { level = cv.dc.SaveDC(); }},
        {"intersect again", [&] { cv.dc.IntersectClipRect(20, 0, 90, 40); }},
        {"exclude a corner", [&] { cv.dc.ExcludeClipRect(0, 0, 30, 30); }},
        {"restore", [&] { cv.dc.RestoreDC(level); }},
        {"exclude inside", [&] { cv.dc.ExcludeClipRect(20, 20, 30, 30); }},
        {"region", [&] { cv.dc.SelectClipRgn(&square); }},
        {"ellipse", [&] { cv.dc.SelectClipRgn(&ellipse); }},
        {"exclude everything", [&] { cv.dc.SelectClipRgn(&square); cv.dc.ExcludeClipRect(0, 0, 100, 80); }},
        {"no clip", [&] { cv.dc.SelectClipRgn(nullptr); }},
    };
    for (const auto& step : steps) {
        step.apply();
        RECT box{};
        const int kind = cv.dc.GetClipBox(&box);
        PixelSurface surface;
        const bool direct = cv.dc.BeginDirectPixels(surface);
        EXPECT_EQ(direct, kind != COMPLEXREGION) << step.step;
        if (direct && kind == SIMPLEREGION) { EXPECT_EQ(CRect(surface.clip), CRect(box)) << step.step; }
        if (direct && kind == NULLREGION) { EXPECT_TRUE(CRect(surface.clip).IsRectEmpty()) << step.step; }
        if (direct) cv.dc.EndDirectPixels(RECT{0, 0, 0, 0});
    }
}

TEST(CDCClipping, SaveDCRestoresObjectsAndModes) {
    Canvas cv(10, 10);
    CPen* pen0 = cv.dc.GetCurrentPen();
    const int level = cv.dc.SaveDC();
    CPen pen(PS_SOLID, 1, kRed);
    cv.dc.SelectObject(&pen);
    cv.dc.SetROP2(R2_XORPEN);
    cv.dc.SetBkMode(TRANSPARENT);
    cv.dc.SetMapMode(MM_ANISOTROPIC);
    cv.dc.SaveDC();
    cv.dc.SetROP2(R2_NOT);
    EXPECT_TRUE(cv.dc.RestoreDC(level));
    EXPECT_EQ(cv.dc.GetCurrentPen(), pen0);
    EXPECT_EQ(cv.dc.GetROP2(), R2_COPYPEN);
    EXPECT_EQ(cv.dc.GetBkMode(), OPAQUE);
    EXPECT_EQ(cv.dc.GetMapMode(), MM_TEXT);
}

TEST(CDCMapping, IsotropicKeepsUnitsSquare) {
    Canvas cv(200, 100);
    cv.dc.SetMapMode(MM_ISOTROPIC);
    cv.dc.SetWindowExt(1000, 1000);
    cv.dc.SetViewportExt(200, 100);
    // The larger scale is cut down to the smaller one.
    EXPECT_EQ(cv.dc.GetViewportExt(), CSize(100, 100));
    cv.dc.SetViewportOrg(10, 20);
    POINT p{500, -300};
    cv.dc.LPtoDP(&p);
    EXPECT_EQ(CPoint(p), CPoint(60, -10));
    cv.dc.DPtoLP(&p);
    EXPECT_EQ(CPoint(p), CPoint(500, -300));
    // Drawing goes through the mapping.
    cv.dc.MoveTo(0, 100);
    cv.dc.LineTo(100, 100);
    EXPECT_EQ(cv.At(10, 30), kBlack);
    EXPECT_EQ(cv.At(19, 30), kBlack);
    EXPECT_EQ(cv.At(20, 30), kWhite);

    Canvas ct(20, 20);
    ct.dc.SetWindowOrg(5, 5);
    POINT q{5, 6};
    ct.dc.LPtoDP(&q);
    EXPECT_EQ(CPoint(q), CPoint(0, 1));
    EXPECT_EQ(ct.dc.SetWindowExt(3, 3), CSize(1, 1));  // ignored in MM_TEXT
    EXPECT_EQ(ct.dc.GetWindowExt(), CSize(1, 1));
}

TEST(CDCBitmaps, MemoryDCBlitsAndRasterOps) {
    Canvas screen(40, 40);
    Noise(screen.image);
    const QImage before = screen.image.copy();
    CDC mem;
    ASSERT_TRUE(mem.CreateCompatibleDC(&screen.dc));
    CBitmap bm;
    ASSERT_TRUE(bm.CreateCompatibleBitmap(&screen.dc, 10, 10));
    CBitmap* old = mem.SelectObject(&bm);
    ASSERT_NE(old, nullptr);
    EXPECT_EQ(mem.GetCurrentBitmap(), &bm);
    mem.FillSolidRect(0, 0, 10, 10, kRed);
    mem.SetPixel(0, 0, kBlack);
    BITMAP info;
    ASSERT_TRUE(bm.GetBitmap(&info));
    EXPECT_EQ(info.bmWidth, 10);
    EXPECT_EQ(info.bmBitsPixel, 32);

    screen.dc.BitBlt(5, 5, 10, 10, &mem, 0, 0, SRCINVERT);
    EXPECT_NE(screen.image, before);
    screen.dc.BitBlt(5, 5, 10, 10, &mem, 0, 0, SRCINVERT);
    EXPECT_EQ(screen.image, before);

    screen.dc.BitBlt(5, 5, 10, 10, &mem, 0, 0, SRCCOPY);
    EXPECT_EQ(screen.At(5, 5), kBlack);
    EXPECT_EQ(screen.At(14, 14), kRed);
    EXPECT_NE(screen.At(15, 15), kRed);

    // Doubled: each source pixel covers 2 x 2.
    screen.dc.StretchBlt(20, 20, 20, 20, &mem, 0, 0, 10, 10, SRCCOPY);
    EXPECT_EQ(screen.At(20, 20), kBlack);
    EXPECT_EQ(screen.At(21, 21), kBlack);
    EXPECT_EQ(screen.At(22, 20), kRed);
    mem.SelectObject(old);
}

TEST(CDCBitmaps, PatBltInvertTwiceAndPatternBrush) {
    Canvas cv(20, 20);
    Noise(cv.image);
    const QImage before = cv.image.copy();
    CBrush halftone;
    halftone.CreateHalftoneBrush();
    cv.dc.SelectObject(&halftone);
    cv.dc.PatBlt(2, 2, 15, 15, PATINVERT);
    EXPECT_NE(cv.image, before);
    cv.dc.PatBlt(2, 2, 15, 15, PATINVERT);
    EXPECT_EQ(cv.image, before);
    cv.dc.PatBlt(0, 0, 20, 20, PATCOPY);
    EXPECT_EQ(cv.At(0, 0), kBlack);
    EXPECT_EQ(cv.At(1, 0), kWhite);
    EXPECT_EQ(cv.At(1, 1), kBlack);
}

TEST(CDCBitmaps, MonochromeSourceUsesTextAndBackgroundColours) {
    Canvas cv(8, 1);
    CDC mem;
    mem.CreateCompatibleDC(&cv.dc);
    CBitmap mono;
    const BYTE bits[2] = {0xF0, 0x00};  // left half set
    ASSERT_TRUE(mono.CreateBitmap(8, 1, 1, 1, bits));
    mem.SelectObject(&mono);
    cv.dc.SetTextColor(kRed);
    cv.dc.SetBkColor(RGB(0, 0, 255));
    cv.dc.BitBlt(0, 0, 8, 1, &mem, 0, 0, SRCCOPY);
    EXPECT_EQ(cv.At(0, 0), RGB(0, 0, 255));
    EXPECT_EQ(cv.At(7, 0), kRed);
}

TEST(CDCPaths, FillAndStrokeConsumeThePath) {
    Canvas cv(50, 50);
    CBrush brush(kRed);
    cv.dc.SelectObject(&brush);
    cv.dc.BeginPath();
    POINT tri[] = {{5, 5}, {45, 5}, {25, 45}};
    cv.dc.Polygon(tri, 3);
    EXPECT_EQ(cv.CountNot(kWhite), 0);  // nothing drawn while recording the path
    cv.dc.EndPath();
    EXPECT_TRUE(cv.dc.FillPath());
    EXPECT_EQ(cv.At(25, 15), kRed);
    EXPECT_EQ(cv.At(5, 40), kWhite);
    EXPECT_FALSE(cv.dc.FillPath());  // consumed

    Canvas cs(50, 50);
    cs.dc.BeginPath();
    cs.dc.MoveTo(5, 10);
    cs.dc.LineTo(30, 10);
    cs.dc.EndPath();
    EXPECT_TRUE(cs.dc.StrokePath());
    EXPECT_EQ(cs.CountNot(kWhite), 25);
}

TEST(CDCRecording, LogsFiguresWithTheirState) {
    CRecordingDC dc(50, 50);
    CPen pen(PS_DASH, 1, kRed);
    CBrush brush(RGB(0, 255, 0));
    {
        CPenBrushGuard g(&dc, &pen, &brush);
        CROP2Guard r(&dc, R2_XORPEN);
        POINT pts[] = {{1, 2}, {3, 4}, {5, 6}};
        dc.Polygon(pts, 3);
        dc.Ellipse(0, 0, 10, 10);
    }
    dc.TextOut(1, 2, CString("Ab"));
    const std::vector<std::string> expect{
        "Polygon(3,1,2,3,4,5,6) pen=1/1/#ff0000 brush=0/#00ff00 rop=7",
        "Ellipse(0,0,10,10) pen=1/1/#ff0000 brush=0/#00ff00 rop=7",
        "TextOut(1,2,\"Ab\") pen=0/1/#000000 brush=0/#ffffff rop=13"};
    EXPECT_EQ(dc.CallStrings(true), expect);
    dc.ClearCalls();
    EXPECT_TRUE(dc.Calls().empty());
}

TEST(CDCDevice, CapabilitiesAndStockObjects) {
    Canvas cv(300, 200);
    EXPECT_EQ(cv.dc.GetDeviceCaps(LOGPIXELSX), 96);
    EXPECT_EQ(cv.dc.GetDeviceCaps(HORZRES), 300);
    EXPECT_EQ(cv.dc.GetDeviceCaps(VERTRES), 200);
    cv.dc.SetDeviceResolution(600, 600);
    EXPECT_EQ(cv.dc.GetDeviceCaps(LOGPIXELSY), 600);
    auto* nullBrush = static_cast<CBrush*>(GetStockObject(NULL_BRUSH));
    ASSERT_NE(nullBrush, nullptr);
    EXPECT_EQ(nullBrush->Style(), BS_NULL);
    EXPECT_EQ(GetStockObject(99), nullptr);
    CPalette pal;
    std::vector<BYTE> raw(sizeof(LOGPALETTE) + 2 * sizeof(PALETTEENTRY));
    auto* lp = reinterpret_cast<LOGPALETTE*>(raw.data());
    lp->palVersion = 0x300;
    lp->palNumEntries = 2;
    lp->palPalEntry[0] = PALETTEENTRY{10, 20, 30, 0};
    lp->palPalEntry[1] = PALETTEENTRY{200, 0, 0, 0};
    ASSERT_TRUE(pal.CreatePalette(lp));
    EXPECT_EQ(cv.dc.SelectPalette(&pal, FALSE), nullptr);
    EXPECT_EQ(cv.dc.RealizePalette(), 0u);
    EXPECT_EQ(cv.dc.GetCurrentPalette(), &pal);
    EXPECT_EQ(pal.GetEntryCount(), 2);
    EXPECT_EQ(pal.GetNearestPaletteIndex(RGB(255, 0, 0)), 1u);
}

}  // namespace

namespace {

// A DC that shows its image learns which device pixels each call changed.
class NotifyingDC : public CDC {
public:
    std::vector<CRect> touched;

protected:
    void OnDrawn(const RECT& rc) override { touched.push_back(CRect(rc)); }
};

TEST(CDCNotify, DrawingReportsTheTouchedDeviceRectangle) {
    QImage img(50, 50, QImage::Format_RGB32);
    img.fill(Qt::white);
    NotifyingDC dc;
    dc.AttachImage(&img);
    dc.SetViewportOrg(10, 0);
    dc.MoveTo(0, 5);
    dc.LineTo(20, 5);
    ASSERT_EQ(dc.touched.size(), 1u);
    EXPECT_EQ(dc.touched[0], CRect(10, 5, 30, 6));
    dc.touched.clear();
    dc.FillSolidRect(30, 40, 100, 100, RGB(1, 2, 3));
    ASSERT_EQ(dc.touched.size(), 1u);
    EXPECT_EQ(dc.touched[0], CRect(40, 40, 50, 50));
    dc.touched.clear();
    dc.MoveTo(100, 100);
    dc.LineTo(200, 100);  // wholly outside
    EXPECT_TRUE(dc.touched.empty());
    // Slanted lines cut by the image: the box of the pixels drawn, worked
    // out from the rounding of the minor coordinate.
    dc.SetViewportOrg(0, 0);
    struct Case { int x0, y0, x1, y1; CRect touched; };
    for (const Case& c : {Case{-10, 0, 60, 35, CRect(0, 5, 50, 31)}, Case{10, -20, 40, 70, CRect(17, 0, 34, 50)},
                          Case{0, -10, 49, 20, CRect(16, 0, 49, 20)}}) {
        dc.touched.clear();
        dc.MoveTo(c.x0, c.y0);
        dc.LineTo(c.x1, c.y1);
        ASSERT_EQ(dc.touched.size(), 1u) << c.x0 << "," << c.y0;
        EXPECT_EQ(dc.touched[0], c.touched) << c.x0 << "," << c.y0;
    }
}

}  // namespace

namespace {

// Lines that lie wholly inside the clip take a raster path of their own
// (no clipping per segment); they must leave the pixels and the touched
// rectangle of the general path (forced by a clip of more than one
// rectangle, its missing pixel far from every line). Short lines in every
// direction and of every slope, ties of the rounding included, a few long
// ones and lines of no length; XOR and NOT show a pixel drawn twice.
TEST(CDCLines, LinesInsideTheClipDrawWhatTheGeneralPathDraws) {
    std::vector<POINT> pts;
    unsigned seed = 12345;
    auto next = [&seed](int n) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 16) % static_cast<unsigned>(n));
    };
    for (int dy = -3; dy <= 3; ++dy)
        for (int dx = -3; dx <= 3; ++dx) pts.push_back({30 + dx, 30 + dy});
    pts.push_back({5, 58});
    pts.push_back({58, 6});
    for (int i = 0; i < 300; ++i) {
        const POINT& last = pts.back();
        pts.push_back({std::clamp<int>(last.x + next(13) - 6, 4, 59), std::clamp<int>(last.y + next(13) - 6, 4, 59)});
    }
    const int n = static_cast<int>(pts.size());
    std::vector<DWORD> pairs(static_cast<size_t>(n / 2), 2);
    for (int rop : {R2_COPYPEN, R2_XORPEN, R2_NOT})
        for (bool polyline : {true, false}) {
            QImage fast(64, 64, QImage::Format_RGB32), general(64, 64, QImage::Format_RGB32);
            NotifyingDC fastDC, generalDC;
            CPen pen(PS_SOLID, 1, RGB(255, 0, 0));
            for (auto [img, dc] : {std::pair{&fast, &fastDC}, std::pair{&general, &generalDC}}) {
                Noise(*img);
                dc->AttachImage(img);
                dc->SelectObject(&pen);
                dc->SetROP2(rop);
            }
            generalDC.ExcludeClipRect(0, 0, 1, 1);
            if (polyline) {
                fastDC.Polyline(pts.data(), n);
                generalDC.Polyline(pts.data(), n);
            } else {
                fastDC.PolyPolyline(pts.data(), pairs.data(), n / 2);
                generalDC.PolyPolyline(pts.data(), pairs.data(), n / 2);
            }
            EXPECT_EQ(fast, general) << "rop " << rop << " polyline " << polyline;
            EXPECT_EQ(fastDC.touched, generalDC.touched) << "rop " << rop << " polyline " << polyline;
        }
}

}  // namespace

}  // namespace test_file_platform_gdi_dc_test
