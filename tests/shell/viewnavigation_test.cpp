// Finding one's way round a design in the real window, as a person does in
// any drawing program: the scroll bars, the wheel (down, across with Shift,
// zoom about the cursor with Ctrl), a drag with the middle button, the zoom
// tool's click and box, the previous view, the zoom steps of the toolbar and
// of the zoom popup, and the real-time zoom. With $STITCHORA_UICHECK_DIR set
// the scroll bars leave their picture there.
#include <cmath>
#include <cstdlib>
#include <string>

#include "app_test_support.h"
#include "document/drawingdoc.h"
#include "foundation/settings.h"
#include "platform/win/menu.h"
#include "platform/win/bars/toolbar.h"
#include "shell/mainframe.h"
#include "view/drawingview.h"
// Before Qt: it brings Qt, whose keywords would clash with member names above.
#include "menudriving.h"

// Qt last: its keywords would clash with member names of the headers above.
#include <QScrollBar>
#include <QWheelEvent>

namespace test_file_shell_viewnavigation_test {

using namespace ::apptest;

namespace {

constexpr UINT kZoomDouble = 32984;   // "放大一倍" of the zoom toolbar
constexpr UINT kZoomHalf = 32985;     // "缩小一半"
constexpr UINT kRealtimeZoom = 32827;  // "实时缩放"
constexpr UINT kWholePage = 32822;
constexpr UINT kPopupDouble = 32829;  // "放大一倍(&I)" of the zoom popup
constexpr UINT kPreviousView = 32862;
constexpr int kZoomToolBar = 2;  // the toolbar of the zoom commands

// Answers a popup with the wanted command, noting whether "上一视图" was
// offered.
class PopupDriver : public RecordingDriver {
public:
    UINT ChoosePopupItem(const CMenu& menu) override {
        previousGreyed = (menu.GetMenuState(kPreviousView, MF_BYCOMMAND) & MF_GRAYED) != 0;
        const UINT id = wanted;
        wanted = 0;
        return id;
    }
    UINT wanted = 0;
    bool previousGreyed = false;
};

class ViewNavigationTest : public StartedProgram {
protected:
    void SetUp() override {
        // The popup menus are answered by this test's own driver.
        AppTest::SetUp();
        stitchora::win::SetTestDriver(&popups);
        // The zoom box's input mode is the program's, toggled by Shift in a
        // zoom tool: earlier tests pressing Shift must not decide it here.
        savedZoomInput = m_nZoomInputMode;
        m_nZoomInputMode = 0;
        Start();
    }
    void TearDown() override {
        Stop();
        m_nZoomInputMode = savedZoomInput;
        stitchora::win::SetTestDriver(&driver);
        AppTest::TearDown();
    }
    int savedZoomInput = 0;

    QWidget* Client() { return view->ClientWidget(); }
    CSize ClientSize() {
        CRect r;
        view->GetClientRect(&r);
        return r.Size();
    }
    QPoint Centre() { return QPoint(ClientSize().cx / 2, ClientSize().cy / 2); }
    void Mouse(QEvent::Type type, QPoint p, Qt::MouseButton button, Qt::MouseButtons held) {
        QMouseEvent e(type, QPointF(p), QPointF(Client()->mapToGlobal(p)), button, held, Qt::NoModifier);
        QApplication::sendEvent(Client(), &e);
    }
    // A press, moves in steps of 10 pixels and the release at the end.
    void Drag(QPoint from, QPoint to, Qt::MouseButton button) {
        Mouse(QEvent::MouseMove, from, Qt::NoButton, Qt::NoButton);
        Mouse(QEvent::MouseButtonPress, from, button, button);
        const QPoint d = to - from;
        const int steps = std::max(1, std::max(std::abs(d.x()), std::abs(d.y())) / 10);
        for (int i = 1; i <= steps; ++i) Mouse(QEvent::MouseMove, from + d * i / steps, Qt::NoButton, button);
        Mouse(QEvent::MouseButtonRelease, to, button, Qt::NoButton);
    }
    void Click(QPoint p, Qt::MouseButton button = Qt::LeftButton) { Drag(p, p, button); }
    // One notch (120) or more of the wheel at a point, with keys held.
    void Wheel(QPoint p, QPoint angle, Qt::KeyboardModifiers keys = Qt::NoModifier) {
        Mouse(QEvent::MouseMove, p, Qt::NoButton, Qt::NoButton);
        QWheelEvent e(QPointF(p), QPointF(Client()->mapToGlobal(p)), QPoint(), angle, Qt::NoButton, keys,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(Client(), &e);
    }
    // A click on a button of the zoom toolbar, after the idle update that
    // sets its state.
    bool ClickToolBarButton(UINT id) {
        frame->OnIdleUpdateCmdUI();
        CToolBar& bar = frame->GetToolBar(kZoomToolBar);
        const int index = bar.CommandToIndex(id);
        if (index < 0 || !bar.IsWindowVisible()) return false;
        CRect r;
        bar.GetItemRect(index, &r);
        testsupport::Click(&bar, QPoint(r.CenterPoint().x, r.CenterPoint().y));
        return true;
    }
    // The design point under a client point, in design units.
    POINT DesignAt(QPoint p) {
        POINT d = {p.x(), p.y()};
        view->Viewport().DeviceToDesign(d);
        return d;
    }
    // Design units that one window pixel spans now.
    double Pixel() { return 10.0 / doc->m_dZoom + 1.0; }
    void ExpectUnder(POINT design, QPoint client, const char* what) {
        const POINT now = DesignAt(client);
        EXPECT_NEAR(now.x, design.x, Pixel()) << what;
        EXPECT_NEAR(now.y, design.y, Pixel()) << what;
    }
    // Zooms in with the toolbar until the page is larger than the window.
    void ZoomInToScroll() {
        for (int i = 0; i < 3; ++i) ASSERT_TRUE(ClickToolBarButton(kZoomDouble));
        ASSERT_GT(view->GetTotalSize().cx, ClientSize().cx);
        ASSERT_GT(view->GetTotalSize().cy, ClientSize().cy);
    }
    // A bar is shown exactly when the page is larger than the window's
    // full width (height) less the other bar.
    void ExpectBarsAsNeeded() {
        QScrollBar* across = view->GetScrollBarWidget(SB_HORZ);
        QScrollBar* down = view->GetScrollBarWidget(SB_VERT);
        const CSize total = view->GetTotalSize();
        const CSize client = ClientSize();
        EXPECT_EQ(across->isVisible(), total.cx > client.cx) << total.cx << " " << client.cx;
        EXPECT_EQ(down->isVisible(), total.cy > client.cy) << total.cy << " " << client.cy;
        EXPECT_EQ(client.cx + (down->isVisible() ? down->width() : 0), view->Widget()->width());
        EXPECT_EQ(client.cy + (across->isVisible() ? across->height() : 0), view->Widget()->height());
    }
    void Picture(const char* name) {
        const char* folder = std::getenv("STITCHORA_UICHECK_DIR");
        if (!folder || !*folder) return;
        QCoreApplication::processEvents();
        frame->Widget()->grab().save(QString::fromUtf8(folder) + "/viewnavigation-" + name + ".png");
    }

    PopupDriver popups;
};

TEST_F(ViewNavigationTest, ScrollBarsCoverThePageAndMoveTheView) {
    QScrollBar* across = view->GetScrollBarWidget(SB_HORZ);
    QScrollBar* down = view->GetScrollBarWidget(SB_VERT);
    ASSERT_NE(across, nullptr);
    ASSERT_NE(down, nullptr);
    // Put the whole page into the window: each bar shows only when the
    // page is larger than the window that way.
    ASSERT_TRUE(ClickToolBarButton(kWholePage));
    ExpectBarsAsNeeded();

    ZoomInToScroll();
    ASSERT_TRUE(across->isVisible());
    ASSERT_TRUE(down->isVisible());
    POINT page;
    doc->GetPageSize(page, 0);
    // The bar's range and its thumb (one window) span the page.
    EXPECT_EQ(across->maximum() - across->minimum() + across->pageStep(), page.x);
    EXPECT_EQ(down->maximum() - down->minimum() + down->pageStep(), page.y);
    EXPECT_EQ(across->pageStep(), ClientSize().cx);
    EXPECT_EQ(down->pageStep(), ClientSize().cy);
    EXPECT_EQ(across->value(), view->GetScrollPosition().x);
    EXPECT_EQ(down->value(), view->GetScrollPosition().y);
    // The bars lie beside the client area, not over it.
    EXPECT_EQ(down->geometry().left(), ClientSize().cx);
    EXPECT_EQ(across->geometry().top(), ClientSize().cy);
    Picture("scrollbars");

    // A click in the bars' troughs and a drag of the thumb move the view;
    // the bars follow the view.
    const CPoint before = view->GetScrollPosition();
    down->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_GT(view->GetScrollPosition().y, before.y);
    EXPECT_EQ(down->value(), view->GetScrollPosition().y);
    across->setSliderPosition(across->minimum());
    EXPECT_EQ(view->GetScrollPosition().x, 0);
    across->triggerAction(QAbstractSlider::SliderToMaximum);
    EXPECT_EQ(view->GetScrollPosition().x, across->maximum());
    EXPECT_EQ(view->GetScrollPosition().x + ClientSize().cx, page.x) << "the page's right edge is in view";

    // The wheel moves the bars as well.
    Wheel(Centre(), QPoint(0, -120));
    EXPECT_EQ(down->value(), view->GetScrollPosition().y);

    // Back to the whole page.
    ASSERT_TRUE(ClickToolBarButton(kWholePage));
    ExpectBarsAsNeeded();
}

TEST_F(ViewNavigationTest, WheelScrollsDownShiftWheelAcrossCtrlWheelZoomsAboutTheCursor) {
    ZoomInToScroll();
    const QPoint at(ClientSize().cx / 3, ClientSize().cy / 3);
    CPoint start = view->GetScrollPosition();
    // Away from the page's top and left, so that both ways can scroll.
    view->SendMessage(WM_VSCROLL, SB_PAGEDOWN);
    view->SendMessage(WM_HSCROLL, SB_PAGEDOWN);
    start = view->GetScrollPosition();

    Wheel(at, QPoint(0, -120));
    EXPECT_GT(view->GetScrollPosition().y, start.y) << "the wheel towards the person scrolls down";
    EXPECT_EQ(view->GetScrollPosition().x, start.x);
    start = view->GetScrollPosition();

    Wheel(at, QPoint(0, -120), Qt::ShiftModifier);
    EXPECT_GT(view->GetScrollPosition().x, start.x) << "Shift+wheel scrolls across";
    EXPECT_EQ(view->GetScrollPosition().y, start.y);
    start = view->GetScrollPosition();
    Wheel(at, QPoint(0, 120), Qt::ShiftModifier);
    EXPECT_LT(view->GetScrollPosition().x, start.x);
    start = view->GetScrollPosition();

    // A sideways wheel (or tilt) to the right.
    Wheel(at, QPoint(-120, 0));
    EXPECT_GT(view->GetScrollPosition().x, start.x);
    EXPECT_EQ(view->GetScrollPosition().y, start.y);

    // Ctrl+wheel zooms; the design point under the cursor stays there.
    for (const int notch : {120, 120, -120, -240}) {
        SCOPED_TRACE(notch);
        const double zoom = doc->m_dZoom;
        const POINT under = DesignAt(at);
        Wheel(at, QPoint(0, notch), Qt::ControlModifier);
        EXPECT_NEAR(doc->m_dZoom, zoom * std::pow(1.25, notch / 120.0), 1e-9);
        ExpectUnder(under, at, "the point under the cursor stays under it");
    }
}

TEST_F(ViewNavigationTest, MiddleButtonDragPansAndLeavesTheToolAsItWas) {
    ZoomInToScroll();
    view->SendMessage(WM_VSCROLL, SB_PAGEDOWN);
    view->SendMessage(WM_HSCROLL, SB_PAGEDOWN);
    const int tool = view->m_nTool;
    const QPoint from(400, 300), to(300, 240);
    const POINT grabbed = DesignAt(from);
    const CPoint start = view->GetScrollPosition();
    Drag(from, to, Qt::MiddleButton);
    EXPECT_EQ(view->GetScrollPosition().x, start.x + 100);
    EXPECT_EQ(view->GetScrollPosition().y, start.y + 60);
    ExpectUnder(grabbed, to, "the paper follows the hand");
    EXPECT_EQ(view->m_nTool, tool);
    EXPECT_NE(CWnd::GetCapture(), view) << "the pan gives the mouse back";
    EXPECT_EQ(view->GetScrollBarWidget(SB_VERT)->value(), view->GetScrollPosition().y);
}

TEST_F(ViewNavigationTest, ZoomToolClickZoomsInAboutThePointAndItsBoxZoomsToTheBox) {
    ASSERT_TRUE(ChooseFromMenuBar(frame, {"编辑(&E)", "缩放工具"}));
    ASSERT_EQ(view->m_nTool, 38);

    // A point inside the page, not so near its edge that the page's end
    // keeps the window from scrolling to it.
    const QPoint at = Centre() + QPoint(-60, -40);
    const POINT under = DesignAt(at);
    const double zoom = doc->m_dZoom;
    Click(at);
    EXPECT_NEAR(doc->m_dZoom, 2 * zoom, 1e-9) << "a click zooms in by two";
    ExpectUnder(under, at, "about the clicked point");

    // A box of a quarter of the window's width fills the window, centred.
    const QPoint a(200, 150), b(200 + 2 * (ClientSize().cx / 8), 150 + 2 * (ClientSize().cy / 8));
    const POINT middle = DesignAt((a + b) / 2);
    const double before = doc->m_dZoom;
    Drag(a, b, Qt::LeftButton);
    EXPECT_NEAR(doc->m_dZoom, 4 * before, 0.1 * before) << "the box fills the window";
    ExpectUnder(middle, Centre(), "the box's centre comes to the window's centre");
    EXPECT_EQ(view->m_nTool, 38) << "the zoom tool stays";
}

TEST_F(ViewNavigationTest, PreviousViewIsOfferedAfterAZoomAndGoesBack) {
    ASSERT_TRUE(ChooseFromMenuBar(frame, {"编辑(&E)", "缩放工具"}));
    Click(QPoint(500, 300), Qt::RightButton);
    EXPECT_TRUE(popups.previousGreyed) << "nothing to go back to yet";

    const double zoom = doc->m_dZoom;
    const CPoint scroll = view->GetScrollPosition();
    Click(QPoint(250, 200));
    ASSERT_NE(doc->m_dZoom, zoom);
    Click(QPoint(500, 300), Qt::RightButton);
    EXPECT_FALSE(popups.previousGreyed) << "上一视图 after a zoom";

    // The toolbar's button leads back to the view before the zoom.
    ASSERT_TRUE(ClickToolBarButton(kPreviousView));
    EXPECT_DOUBLE_EQ(doc->m_dZoom, zoom);
    EXPECT_EQ(view->GetScrollPosition(), scroll);

    // A pan with the middle button is a view of its own as well.
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(ClickToolBarButton(kZoomDouble));
    const CPoint zoomed = view->GetScrollPosition();
    Drag(QPoint(400, 300), QPoint(300, 300), Qt::MiddleButton);
    ASSERT_NE(view->GetScrollPosition(), zoomed);
    ASSERT_TRUE(ClickToolBarButton(kPreviousView));
    EXPECT_EQ(view->GetScrollPosition(), zoomed);
}

// Z alone, typed in the window, zooms in by two (at the mouse when the
// settings ask for it, else about the centre); Shift+Z zooms out again.
TEST_F(ViewNavigationTest, TheZKeyZoomsInAndShiftZOut) {
    ASSERT_TRUE(ChooseFromMenuBar(frame, {"编辑(&E)", "选取对象"}));
    view->SetFocus();
    const double zoom = doc->m_dZoom;
    testsupport::PressKey(Qt::Key_Z);
    EXPECT_NEAR(doc->m_dZoom, 2 * zoom, 1e-9) << "Z zooms in by two";
    testsupport::PressKey(Qt::Key_Z, Qt::ShiftModifier);
    EXPECT_NEAR(doc->m_dZoom, zoom, 1e-9) << "Shift+Z zooms out by two";
}

TEST_F(ViewNavigationTest, ZoomStepsOfTheToolbarKeepTheCentre) {
    for (const UINT id : {kZoomDouble, kZoomDouble, kZoomDouble, kZoomHalf, kZoomDouble}) {
        SCOPED_TRACE(id);
        const POINT centre = DesignAt(Centre());
        const double zoom = doc->m_dZoom;
        ASSERT_TRUE(ClickToolBarButton(id));
        EXPECT_NEAR(doc->m_dZoom, id == kZoomDouble ? 2 * zoom : zoom / 2, 1e-9);
        ExpectUnder(centre, Centre(), "the design point at the centre stays there");
    }
}

TEST_F(ViewNavigationTest, ZoomPopupDoubleCentresOnTheClickedPoint) {
    // Zoomed in first, so that the page has room around the clicked point
    // to bring it to the centre.
    ASSERT_NO_FATAL_FAILURE(ZoomInToScroll());
    ASSERT_TRUE(ChooseFromMenuBar(frame, {"编辑(&E)", "缩放工具"}));
    const QPoint at(ClientSize().cx / 4, ClientSize().cy / 4);
    const POINT clicked = DesignAt(at);
    const double zoom = doc->m_dZoom;
    popups.wanted = kPopupDouble;
    Click(at, Qt::RightButton);
    QCoreApplication::processEvents();
    EXPECT_NEAR(doc->m_dZoom, 2 * zoom, 1e-9);
    ExpectUnder(clicked, Centre(), "the clicked point comes to the centre");
}

TEST_F(ViewNavigationTest, RealtimeZoomDoublesPerTwoHundredPixelsUpAndHalvesDown) {
    struct Case {
        int dy;  // the drag, up negative
        double ratio;
    };
    const Case cases[] = {{-200, 2.0}, {200, 0.5}, {-225, std::exp2(225 / 200.0)}, {-100, std::sqrt(2.0)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dy);
        ASSERT_TRUE(ClickToolBarButton(kRealtimeZoom));
        ASSERT_EQ(view->m_nTool, 5);
        const QPoint from(400, 350);
        const POINT anchor = DesignAt(from);
        const double zoom = doc->m_dZoom;
        Drag(from, from + QPoint(0, c.dy), Qt::LeftButton);
        EXPECT_NEAR(doc->m_dZoom / zoom, c.ratio, 1e-6);
        ExpectUnder(anchor, from, "about the point pressed");
        EXPECT_NE(view->m_nTool, 5) << "the tool it was chosen from is back";
    }
}

}  // namespace
}  // namespace test_file_shell_viewnavigation_test
