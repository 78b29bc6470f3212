// The full-window cross hair (大光标) over a drawn object, offscreen: it
// shows on the screen at the mouse, and whatever the window does while it
// is shown (paint, scroll, a new object drawn, an overlay inverted), once it
// has moved away no pixel of the object differs from a fresh paint.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "document/drawingdoc.h"
#include "document/layer.h"
#include "foundation/settings.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/shapes/rectangle.h"
#include "platform/win/windc.h"
#include "tests/support/workbuffer.h"
#include "tests/view/viewframe.h"
#include "view/drawingview.h"
// Qt last: its keywords would rename members of the document.
#include <QImage>
#include <QWidget>

#include "tests/support/dialog_driver.h"

namespace test_file_view_crosshair_test {

namespace {

class CrossHairTest : public testsupport::TemplateTest, public viewtest::ViewInFrame {
protected:
    void SetUp() override {
        TemplateTest::SetUp();
        savedCross = m_bGlobalBigCrossCursor;
        savedBuffer = g_bSndDisplayBuffer;
        m_bGlobalBigCrossCursor = 1;
        OpenFrame();
        // A page larger than the window, so that the view scrolls.
        doc.m_header.m_page.width = 200000;
        doc.m_header.m_page.height = 150000;
        doc.m_header.m_page.unit = 5;  // design units
        doc.m_header.m_window.thwart = 1;
        doc.m_ptOrigin = POINT{0, 0};
        ASSERT_NE(doc.SetZoom(0.4, 0, 1), 0.0);  // 0.04 pixels a design unit
        view->Viewport().RefreshScrollSizes();
        view->ScrollToPosition(CPoint(100, 100));
        rect = new CRectangle;
        // 160 x 120 pixels, about the window's middle.
        rect->SetFromCorners(Design(240, 180).x, Design(240, 180).y, Design(400, 300).x, Design(400, 300).y);
        SetObjectColor(rect, RGB(0, 0, 160), 0);
        Add(rect);
    }
    void TearDown() override {
        CloseFrame();
        g_bSndDisplayBuffer = savedBuffer;
        m_bGlobalBigCrossCursor = savedCross;
        TemplateTest::TearDown();
    }
    POINT Design(int x, int y) {
        POINT p = {x, y};
        view->Viewport().DeviceToDesign(p);
        return p;
    }
    // What the screen shows of the window: its picture with what lies over it.
    QImage Screen() { return view->ClientWidget()->grab().toImage().convertToFormat(QImage::Format_RGB32); }
    // The screen after a full paint, the cross hair where it stands.
    QImage FreshScreen() {
        view->Invalidate(FALSE);
        view->UpdateWindow();
        return Screen();
    }
    void MoveMouse(int x, int y) { view->SendMessage(WM_MOUSEMOVE, 0, MAKEPOINTLPARAM(x, y)); }
    CRect ObjectBox() { return ObjectWindowBox(rect); }

    ScopedWorkBuffer workBuffer{size_t{1} << 20};
    CRectangle* rect = nullptr;
    int savedCross = 0;
    int savedBuffer = 0;
};

TEST_F(CrossHairTest, ShowsAtTheMouseOverThePictureAndNeverInIt) {
    const QImage picture = [&] {
        view->Invalidate(FALSE);
        view->UpdateWindow();
        return view->ShownImage().copy();
    }();
    MoveMouse(300, 200);
    const QImage screen = Screen();
    // The client area, less any scroll bars the page brings.
    CRect client;
    view->GetClientRect(&client);
    const int right = client.Width() - 5, bottom = client.Height() - 5;
    // Across the window on its row and down it on its column: the picture's
    // pixels inverted, the crossing pixel once.
    for (const POINT p : {POINT{5, 200}, POINT{right, 200}, POINT{300, 5}, POINT{300, bottom},
                          POINT{300, 200}, POINT{240, 200}, POINT{300, 180}})
        EXPECT_EQ(screen.pixel(p.x, p.y), picture.pixel(p.x, p.y) ^ 0x00FFFFFFu) << p.x << "," << p.y;
    EXPECT_EQ(screen.pixel(5, 5), picture.pixel(5, 5));
    // The window's picture itself holds no cross hair.
    EXPECT_EQ(view->ShownImage(), picture);
    // Switched off, the screen shows the picture alone.
    Command(32958);
    EXPECT_EQ(Screen(), picture);
    Command(32958);
}

// Each row: what the window does while the cross hair stands on the
// object's edges; after the cross hair has moved away, the object on the
// screen is what a fresh paint shows.
TEST_F(CrossHairTest, NoPixelOfTheObjectChangesOnceTheCrossHairHasMovedAway) {
    struct Row {
        const char* name;
        std::function<void()> meanwhile;
    };
    const std::vector<Row> rows = {
        {"nothing", [] {}},
        {"a paint", [&] { FreshScreen(); }},
        {"a paint of part of the window", [&] {
             const CRect part(200, 150, 330, 260);
             view->InvalidateRect(&part, FALSE);
             view->UpdateWindow();
         }},
        {"a paint through the back buffer", [&] {
             g_bSndDisplayBuffer = 1;
             FreshScreen();
         }},
        {"a scroll", [&] {
             view->ScrollToPosition(CPoint(130, 117));
             view->UpdateWindow();
         }},
        {"the object drawn straight into the window", [&] {
             CClientDC dc(view);
             DrawContext ctx;
             view->Renderer().PrepareDrawContext(ctx, &dc, 0, 0);
             DrawObject(rect, &ctx);
         }},
        {"a selection frame inverted", [&] {
             CClientDC dc(view);
             view->Xor().DrawXorFrame(&dc, 0, 230, 170, 410, 310, 1);
             view->Xor().DrawXorFrame(&dc, 0, 230, 170, 410, 310, 1);
         }},
    };
    for (const Row& r : rows) {
        g_bSndDisplayBuffer = 0;
        view->ScrollToPosition(CPoint(100, 100));
        FreshScreen();
        // Over the object: on its left edge, its top edge, then its corner.
        MoveMouse(240, 230);
        MoveMouse(300, 180);
        MoveMouse(400, 300);
        r.meanwhile();
        MoveMouse(300, 250);
        MoveMouse(240, 180);
        // Away: the cross hair's lines miss the object.
        MoveMouse(60, 40);
        const CRect box = ObjectBox();
        ASSERT_LT(60, box.left) << r.name;
        ASSERT_LT(40, box.top) << r.name;
        const QImage after = Screen();
        const QImage fresh = FreshScreen();
        EXPECT_EQ(Differing(after, fresh, box), 0) << r.name;
        // And the cross hair stands where the mouse is.
        CRect client;
        view->GetClientRect(&client);
        EXPECT_NE(fresh.pixel(client.Width() - 5, 40), view->ShownImage().pixel(client.Width() - 5, 40)) << r.name;
    }
}

}  // namespace

}  // namespace test_file_view_crosshair_test
