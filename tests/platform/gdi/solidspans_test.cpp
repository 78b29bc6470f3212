// Lines written straight into a context's image set the pixels the
// context's own line calls set, and the writer stands aside wherever those
// calls would do anything else.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <vector>

#include "platform/gdi/dc.h"
#include "platform/gdi/solidspans.h"

namespace test_file_platform_gdi_solidspans_test {

namespace {

constexpr int kSize = 64;

// A background where every pixel differs from its neighbours.
void Noise(QImage& img) {
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            img.setPixel(x, y, qRgb((x * 37 + y * 11) & 255, (x * 5 + y * 71) & 255, (x * y * 13 + 7) & 255));
}

class NotifyingDC : public CDC {
public:
    std::vector<CRect> touched;

protected:
    void OnDrawn(const RECT& rc) override { touched.push_back(CRect(rc)); }
};

struct Canvas {
    QImage image{kSize, kSize, QImage::Format_RGB32};
    NotifyingDC dc;
    CPen pen{PS_SOLID, 1, RGB(255, 0, 0)};
    Canvas() {
        Noise(image);
        dc.AttachImage(&image);
        dc.SelectObject(&pen);
    }
};

// A random walk of points, most inside the image, some beyond each edge,
// with level and upright steps and repeats.
std::vector<POINT> Walk(int count) {
    std::vector<POINT> pts{{30, 30}};
    unsigned seed = 4711;
    auto next = [&seed](int n) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 16) % static_cast<unsigned>(n));
    };
    for (int i = 0; i < count; ++i) {
        const POINT& last = pts.back();
        const int step = next(10) == 0 ? 60 : 9;
        POINT p{std::clamp<int>(last.x + next(2 * step + 1) - step, -40, kSize + 40),
                std::clamp<int>(last.y + next(2 * step + 1) - step, -40, kSize + 40)};
        if (next(6) == 0) p.y = last.y;
        if (next(6) == 0) p.x = last.x;
        pts.push_back(p);
    }
    return pts;
}

}  // namespace

// Segments of every slope, inside the image and across each of its edges,
// under a shifted mapping and a clip rectangle, and the level and upright
// spans of crosses cut by the clip: the pixels of the context's general
// line path (forced by a clip of more than one rectangle whose missing
// pixel no line reaches), and a reported rectangle that holds every pixel
// changed.
TEST(SolidSpans, WritesThePixelsOfTheContextsOwnLines) {
    const std::vector<POINT> pts = Walk(400);
    for (bool clipped : {false, true}) {
        Canvas spans, own;
        for (Canvas* c : {&spans, &own}) {
            c->dc.SetViewportOrg(3, -2);
            if (clipped) c->dc.IntersectClipRect(5, 7, 50, 44);
        }
        own.dc.ExcludeClipRect(clipped ? 5 : 0, clipped ? 9 : 0, clipped ? 6 : 1, clipped ? 10 : 1);
        SolidSpans writer;
        ASSERT_TRUE(writer.Begin(&spans.dc));
        for (size_t i = 0; i + 1 < pts.size(); ++i) {
            writer.Line(pts[i].x, pts[i].y, pts[i + 1].x, pts[i + 1].y);
            own.dc.MoveTo(pts[i].x, pts[i].y);
            own.dc.LineTo(pts[i + 1].x, pts[i + 1].y);
        }
        for (int k = -3; k < kSize + 3; k += 5) {
            writer.Level(k - 4, k + 4, k / 2 + 3);
            writer.Upright(k / 2 + 1, k - 4, k + 4);
            own.dc.MoveTo(k - 4, k / 2 + 3);
            own.dc.LineTo(k + 5, k / 2 + 3);
            own.dc.MoveTo(k / 2 + 1, k - 4);
            own.dc.LineTo(k / 2 + 1, k + 5);
        }
        writer.End();
        EXPECT_FALSE(writer.Active());
        EXPECT_EQ(spans.image, own.image) << "clipped " << clipped;

        QImage before(kSize, kSize, QImage::Format_RGB32);
        Noise(before);
        CRect changed;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x)
                if (spans.image.pixel(x, y) != before.pixel(x, y)) changed.UnionRect(&changed, CRect(x, y, x + 1, y + 1));
        ASSERT_FALSE(changed.IsRectEmpty());
        CRect reported;
        for (const CRect& r : spans.dc.touched) reported.UnionRect(&reported, &r);
        CRect both;
        both.UnionRect(&reported, &changed);
        EXPECT_EQ(both, reported) << "clipped " << clipped;
    }
}

// Crosses of stitches a pixel or two apart, repeated, of each shape and cut
// by the clip, some of their lines left out where earlier crosses covered
// them: the pixels of every cross's lines drawn by the context.
TEST(SolidSpans, CrossesShowEveryLineOfEveryCross) {
    struct Shape {
        int h;
        bool level, upright;
    };
    for (const Shape& shape : {Shape{4, true, true}, Shape{3, true, false}, Shape{2, false, true}, Shape{0, true, false}}) {
        Canvas spans, own;
        for (Canvas* c : {&spans, &own}) c->dc.IntersectClipRect(2, 3, 60, 58);
        own.dc.ExcludeClipRect(2, 3, 3, 4);
        SolidSpans writer;
        ASSERT_TRUE(writer.Begin(&spans.dc));
        unsigned seed = 99;
        int x = 10, y = 10;
        for (int i = 0; i < 600; ++i) {
            seed = seed * 1103515245u + 12345u;
            const int r = static_cast<int>((seed >> 16) % 9u);
            x = std::clamp(x + r % 3 - (i % 40 < 20 ? 0 : 1), -3, kSize + 2);
            y = std::clamp(y + r / 3 - 1 + (i % 2 ? 2 : -2), -3, kSize + 2);
            writer.Cross(x, y, shape.h, shape.level, shape.upright);
            if (shape.level) {
                own.dc.MoveTo(x - shape.h, y);
                own.dc.LineTo(x + shape.h + 1, y);
            }
            if (shape.upright) {
                own.dc.MoveTo(x, y - shape.h);
                own.dc.LineTo(x, y + shape.h + 1);
            }
        }
        writer.End();
        EXPECT_EQ(spans.image, own.image) << "h " << shape.h << " level " << shape.level;
    }
}

// A run of crosses handed over at once, in stretches some of whose crosses
// the clip cuts (after whole ones and before them): the pixels of the same
// crosses one by one, and a reported rectangle that holds every change.
TEST(SolidSpans, CrossesInOneCallAreTheCrossesOneByOne) {
    struct Shape {
        int h;
        bool level, upright;
    };
    for (const Shape& shape : {Shape{4, true, true}, Shape{3, true, false}, Shape{2, false, true}, Shape{0, true, false}}) {
        std::vector<CPoint> centres;
        unsigned seed = 7;
        int x = 20, y = 20;
        for (int i = 0; i < 500; ++i) {
            seed = seed * 1103515245u + 12345u;
            const int r = static_cast<int>((seed >> 16) % 9u);
            x = std::clamp(x + r % 3 - (i % 60 < 30 ? 0 : 1), -3, kSize + 2);
            y = std::clamp(y + r / 3 - 1 + (i % 2 ? 2 : -2), -3, kSize + 2);
            centres.push_back(CPoint(x, y));
        }
        Canvas batch, single;
        for (Canvas* c : {&batch, &single}) c->dc.IntersectClipRect(2, 3, 60, 58);
        SolidSpans many, one;
        ASSERT_TRUE(many.Begin(&batch.dc));
        ASSERT_TRUE(one.Begin(&single.dc));
        for (size_t at = 0; at < centres.size(); at += 37)
            many.Crosses(centres.data() + at, std::min<size_t>(37, centres.size() - at), shape.h, shape.level,
                         shape.upright);
        for (const CPoint& c : centres) one.Cross(c.x, c.y, shape.h, shape.level, shape.upright);
        many.End();
        one.End();
        EXPECT_EQ(batch.image, single.image) << "h " << shape.h << " level " << shape.level;
        Canvas untouched;
        CRect reported;
        for (const CRect& r : batch.dc.touched) reported.UnionRect(&reported, &r);
        for (int v = 0; v < kSize; ++v)
            for (int u = 0; u < kSize; ++u)
                if (batch.image.pixel(u, v) != untouched.image.pixel(u, v)) {
                    EXPECT_TRUE(reported.PtInRect(CPoint(u, v))) << u << "," << v;
                }
    }
}

// Crosses whose shape changes from one to the next, wholly inside the clip
// and cut by each of its edges, on the same centres again: no line is left
// out for what a cross of another shape would have covered.
TEST(SolidSpans, CrossesOfChangingShapesShowEveryLine) {
    struct Shape {
        int h;
        bool level, upright;
    };
    const Shape shapes[] = {{1, true, true}, {4, true, true}, {0, true, false}, {3, false, true}, {2, true, false}};
    Canvas spans, own;
    for (Canvas* c : {&spans, &own}) c->dc.IntersectClipRect(4, 6, 57, 55);
    own.dc.ExcludeClipRect(4, 6, 5, 7);
    SolidSpans writer;
    ASSERT_TRUE(writer.Begin(&spans.dc));
    // Centres near and on every edge of the clip and in its middle, each
    // visited by several shapes in turn.
    const POINT centres[] = {{5, 30}, {4, 30}, {3, 31}, {56, 20}, {57, 20}, {58, 21}, {30, 6}, {30, 5},
                             {31, 55}, {31, 54}, {30, 30}, {31, 31}, {2, 2}, {60, 60}, {-5, 30}, {30, 70}};
    for (int round = 0; round < 3; ++round)
        for (size_t i = 0; i < std::size(centres); ++i)
            for (int k = 0; k < 3; ++k) {
                const Shape& shape = shapes[(i + k + round) % std::size(shapes)];
                const POINT c = centres[i];
                writer.Cross(c.x, c.y, shape.h, shape.level, shape.upright);
                if (shape.level) {
                    own.dc.MoveTo(c.x - shape.h, c.y);
                    own.dc.LineTo(c.x + shape.h + 1, c.y);
                }
                if (shape.upright) {
                    own.dc.MoveTo(c.x, c.y - shape.h);
                    own.dc.LineTo(c.x, c.y + shape.h + 1);
                }
            }
    writer.End();
    EXPECT_EQ(spans.image, own.image);
    // The reported rectangles hold every changed pixel.
    Canvas untouched;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            if (spans.image.pixel(x, y) == untouched.image.pixel(x, y)) continue;
            const bool reported = std::any_of(spans.dc.touched.begin(), spans.dc.touched.end(),
                                              [&](const CRect& r) { return r.PtInRect(CPoint(x, y)); });
            EXPECT_TRUE(reported) << x << "," << y;
        }
}

// Wherever the context's own line would not just set the pen's pixel, the
// writer takes nothing and the caller draws through the context.
TEST(SolidSpans, StandsAsideWhereTheContextDrawsOtherwise) {
    struct Case {
        const char* what;
        void (*set)(Canvas&, std::vector<GdiCall>&, CPen&, CRgn&);
    };
    const Case cases[] = {
        {"xor", [](Canvas& c, std::vector<GdiCall>&, CPen&, CRgn&) { c.dc.SetROP2(R2_XORPEN); }},
        {"dashed pen", [](Canvas& c, std::vector<GdiCall>&, CPen& p, CRgn&) {
             p.CreatePen(PS_DASH, 1, RGB(0, 0, 255));
             c.dc.SelectObject(&p);
         }},
        {"wide pen", [](Canvas& c, std::vector<GdiCall>&, CPen& p, CRgn&) {
             p.CreatePen(PS_SOLID, 3, RGB(0, 0, 255));
             c.dc.SelectObject(&p);
         }},
        {"null pen", [](Canvas& c, std::vector<GdiCall>&, CPen&, CRgn&) { c.dc.SelectStockObject(NULL_PEN); }},
        {"call log", [](Canvas& c, std::vector<GdiCall>& log, CPen&, CRgn&) { c.dc.SetCallLog(&log); }},
        {"path", [](Canvas& c, std::vector<GdiCall>&, CPen&, CRgn&) { c.dc.BeginPath(); }},
        {"scaled mapping", [](Canvas& c, std::vector<GdiCall>&, CPen&, CRgn&) {
             c.dc.SetMapMode(MM_ANISOTROPIC);
             c.dc.SetWindowExt(10, 10);
             c.dc.SetViewportExt(20, 20);
         }},
        {"clip of two rectangles", [](Canvas& c, std::vector<GdiCall>&, CPen&, CRgn&) {
             c.dc.ExcludeClipRect(10, 10, 20, 20);
         }},
        {"empty clip", [](Canvas& c, std::vector<GdiCall>&, CPen&, CRgn& r) {
             r.CreateRectRgn(0, 0, 0, 0);
             c.dc.SelectClipRgn(&r);
         }},
    };
    for (const Case& k : cases) {
        Canvas c;
        std::vector<GdiCall> log;
        CPen pen;
        CRgn rgn;
        k.set(c, log, pen, rgn);
        SolidSpans writer;
        EXPECT_FALSE(writer.Begin(&c.dc)) << k.what;
        EXPECT_FALSE(writer.Active()) << k.what;
    }
    Canvas plain;
    SolidSpans writer;
    EXPECT_TRUE(writer.Begin(&plain.dc));
    EXPECT_TRUE(writer.Active());
}

}  // namespace test_file_platform_gdi_solidspans_test
