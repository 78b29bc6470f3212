/*
 * Tests text output, measuring and colours of CDC by drawing into an image and looking at its
 * pixels. Most tests start from a TextCanvas, a white image with a 20-pixel font selected and a
 * transparent background, and use Inked to find where the text landed.
 */
#include <gtest/gtest.h>

#include <QImage>
#include "platform/gdi/dc.h"

namespace test_file_platform_gdi_text_test {

namespace {

struct TextCanvas {
    QImage image{300, 120, QImage::Format_RGB32};
    CDC dc;
    CFont font;
    TextCanvas() {
        image.fill(Qt::white);
        dc.AttachImage(&image);
        font.CreateFont(-20, 0, 0, 0, FW_NORMAL, 0, 0, 0, GB2312_CHARSET, 0, 0, 0, 0, "");
        dc.SelectObject(&font);
        dc.SetBkMode(TRANSPARENT);
    }
    // Returns the smallest rectangle holding every pixel that isn't white, or a null QRect if
    // there is none. It works by starting from a null rectangle, which united ignores. An opaque
    // background in another colour would count as ink.
    QRect Inked() const {
        QRect r;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) != qRgb(255, 255, 255)) r = r.united(QRect(x, y, 1, 1));
        return r;
    }
};

TEST(CDCText, ChineseTextRendersGlyphs) {
    TextCanvas t;
    t.dc.TextOut(10, 10, CString("页面设置"));
    const QRect ink = t.Inked();
    ASSERT_FALSE(ink.isEmpty());
    // Four ideographs of a 20-pixel font spread over most of 80 pixels.
    EXPECT_GT(ink.width(), 60);
    EXPECT_GE(ink.left(), 10);
    EXPECT_GE(ink.top(), 10);
    const CSize ext = t.dc.GetTextExtent(CString("页面设置"));
    // Four characters of about 20 pixels each make 80, with 10 either way for the face's own
    // spacing.
    EXPECT_GE(ext.cx, 70);
    EXPECT_LE(ext.cx, 90);
    EXPECT_GE(ext.cy, 20);

    // Real glyphs, not the same missing-glyph box for each character.
    TextCanvas a, b;
    a.dc.TextOut(0, 0, CString("页"));
    b.dc.TextOut(0, 0, CString("面"));
    EXPECT_FALSE(a.Inked().isEmpty());
    EXPECT_NE(a.image, b.image);
}

TEST(CDCText, CalcRectFitsTheText) {
    TextCanvas t;
    const CString text("页面设置 Page setup");
    // The rectangle starts without extent; DT_CALCRECT has to grow it to fit the text, and the
    // drawing below reuses it.
    RECT rc{10, 10, 10, 10};
    const int h = t.dc.DrawText(text, &rc, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    EXPECT_EQ(h, rc.bottom - rc.top);
    EXPECT_GT(rc.right - rc.left, 100);
    EXPECT_EQ(t.Inked(), QRect());  // only measured
    // Drawing into that rectangle keeps every pixel inside it.
    t.dc.DrawText(text, &rc, DT_SINGLELINE | DT_NOPREFIX);
    const QRect ink = t.Inked();
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_TRUE(QRect(rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top).contains(ink));
    EXPECT_GT(ink.width(), (rc.right - rc.left) * 3 / 4);

    // Word break keeps the width and grows downward.
    RECT wrap{0, 0, 60, 0};
    const int wh = t.dc.DrawText(text, &wrap, DT_CALCRECT | DT_WORDBREAK);
    EXPECT_LE(wrap.right, 60);
    // The text is over 100 pixels wide on one line, so at a width of 60 it needs more lines and
    // more height.
    EXPECT_GT(wh, h);
}

TEST(CDCText, PrefixAndVerticalCentre) {
    TextCanvas t;
    RECT a{0, 0, 0, 0}, b{0, 0, 0, 0};
    t.dc.DrawText(CString("&File"), &a, DT_CALCRECT | DT_SINGLELINE);
    t.dc.DrawText(CString("&File"), &b, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    EXPECT_LT(a.right, b.right);  // the ampersand is not shown

    RECT box{0, 0, 300, 120};
    t.dc.DrawText(CString("X"), &box, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
    const QRect ink = t.Inked();
    ASSERT_FALSE(ink.isEmpty());
    // DT_VCENTER centres the whole text line, not the ink of the X, so the ink may sit a few
    // pixels off 60.
    EXPECT_NEAR(ink.center().y(), 60, 6);
    EXPECT_NEAR(ink.center().x(), 150, 6);
}

TEST(CDCText, OpaqueBackgroundAndColour) {
    TextCanvas t;
    t.dc.SetBkMode(OPAQUE);
    t.dc.SetBkColor(RGB(0, 0, 255));
    t.dc.SetTextColor(RGB(255, 0, 0));
    t.dc.TextOut(0, 0, CString("H"));
    // The H leaves this corner bare, so blue here shows that the background was filled.
    EXPECT_EQ(t.image.pixel(0, 0), qRgb(0, 0, 255));
    bool red = false;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x) red |= t.image.pixel(x, y) == qRgb(255, 0, 0);
    EXPECT_TRUE(red);
    // Aliasing is off: only the two colours appear.
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 10; ++x) {
            // The window of 10 by 20 pixels has to stay inside the filled background, as white
            // pixels beyond it would fail the check.
            const QRgb p = t.image.pixel(x, y);
            EXPECT_TRUE(p == qRgb(255, 0, 0) || p == qRgb(0, 0, 255)) << x << "," << y;
        }
}

}  // namespace

}  // namespace test_file_platform_gdi_text_test
