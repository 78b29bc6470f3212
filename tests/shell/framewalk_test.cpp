// The main window's own behaviour as a person meets it: a message box keeps
// the keys while it is up; 窗口 › 层叠 and 平铺 give the design windows room
// and leave what each shows; the zoom typed into the zoom bar's box zooms
// (its keys stay in the box) up to the largest zoom on the largest page;
// the enlarged print preview scrolls. Each step leaves its picture in the
// pictures folder (build/debug/uicheck, or $STITCHORA_UICHECK_DIR).
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "app_test_support.h"
#include "document/drawingdoc.h"
#include "document/layer.h"
#include "foundation/settings.h"
#include "foundation/units.h"
#include "foundation/viewmapping.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/shapes/rectangle.h"
#include "platform/win/printing/printview.h"
#include "shell/mainframe.h"
#include "tests/support/uicheck.h"
#include "ui/bars/pagebarpanel.h"
#include "ui/bars/propertybar.h"
#include "view/drawingview.h"
#include "view/viewport.h"
// Last: it brings Qt, whose keywords would clash with member names above.
#include "menudriving.h"

#include <QMainWindow>
#include <QMdiArea>
#include <QMenuBar>
#include <QStyle>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>

namespace test_file_shell_framewalk_test {

using namespace ::apptest;

namespace {

constexpr UINT kRedrawAll = 32869;  // 视图 > 重画 (F6)

void SavePicture(const QImage& image, const char* name) {
    QDir().mkpath(testsupport::UiCheckFolder());
    image.save(testsupport::UiCheckFolder() + "/framewalk-" + name + ".png");
}

// A key pressed and released on a widget of Qt's own (a message box has
// no window of the program's).
void PressKeyOn(QWidget* target, int key, Qt::KeyboardModifiers mods, const QString& text = QString()) {
    for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent e(type, key, mods, text);
        QApplication::sendEvent(target, &e);
    }
}

// The wheel turned by notches over a point of a window (with Ctrl or Shift
// held when asked).
void TurnWheel(CWnd* w, QPoint at, int notches, Qt::KeyboardModifiers mods = Qt::NoModifier, bool across = false) {
    QWidget* target = w->ClientWidget();
    const QPoint delta = across ? QPoint(120 * notches, 0) : QPoint(0, 120 * notches);
    QWheelEvent e(QPointF(at), QPointF(target->mapToGlobal(at)), QPoint(), delta, Qt::NoButton, mods,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &e);
}

double ZoomPercent(const CDrawingDoc& doc) { return doc.m_dZoom / ZoomToUnitScale(g_dScreenMMPerPixel) * 100.0; }

int RectangleCount(CDrawingDoc& doc) {
    int n = 0;
    for (POSITION lp = doc.m_layers.GetHeadPosition(); lp;) {
        const CObList& objects = static_cast<CLayer*>(doc.m_layers.GetNext(lp))->m_objects;
        for (POSITION p = objects.GetHeadPosition(); p;) n += dynamic_cast<CRectangle*>(objects.GetNext(p)) ? 1 : 0;
    }
    return n;
}

std::vector<CRectangle*> Rectangles(CDrawingDoc& doc) {
    std::vector<CRectangle*> out;
    for (POSITION lp = doc.m_layers.GetHeadPosition(); lp;) {
        const CObList& objects = static_cast<CLayer*>(doc.m_layers.GetNext(lp))->m_objects;
        for (POSITION p = objects.GetHeadPosition(); p;)
            if (auto* r = dynamic_cast<CRectangle*>(objects.GetNext(p))) out.push_back(r);
    }
    return out;
}

// The design window a view lies in, as the window area holds it.
QMdiSubWindow* SubWindowOf(CDrawingView* view) {
    for (QWidget* w = view->Widget(); w; w = w->parentWidget())
        if (auto* sub = qobject_cast<QMdiSubWindow*>(w)) return sub;
    return nullptr;
}

// What a view shows: its zoom and the design point at its centre.
struct Shown {
    double zoom;
    double x, y;
};
Shown ShownBy(CDrawingView* view) {
    CRect client;
    view->GetClientRect(&client);
    ViewMapping vm;
    view->Viewport().GetViewTransform(vm);
    Shown s{view->GetDrawingDoc()->m_dZoom, 0, 0};
    MapClientToDocD(client.Width() / 2.0, client.Height() / 2.0, s.x, s.y, vm);
    return s;
}

// Answers the first message box with a real one that a script drives while
// it is up; every dialog the program opens meanwhile is counted (and
// cancelled).
class RealBoxDriver : public RecordingDriver {
public:
    int AnswerMessageBox(const stitchora::win::MessageBoxRequest& r) override {
        recorded.push_back({r.text.c_str(), r.type});
        if (!whileUp || shown) return IDOK;
        shown = true;
        stitchora::win::SetTestDriver(nullptr);
        QTimer::singleShot(0, &alive, [this] { DriveBox(0); });
        const int answer = ::MessageBox(AfxGetMainWnd(), r.text.c_str(), r.caption.c_str(), r.type);
        stitchora::win::SetTestDriver(this);
        return answer;
    }
    // Once the box is up (it has the keys), the script; a window that never
    // comes is reported as none. A loaded machine can take a while to show
    // the box: the wait ends as soon as it is up.
    void DriveBox(int tries) {
        QWidget* modal = QApplication::activeModalWidget();
        if (!qobject_cast<QMessageBox*>(modal) && tries < 3000) {
            QTimer::singleShot(10, &alive, [this, tries] { DriveBox(tries + 1); });
            return;
        }
        stitchora::win::SetTestDriver(this);
        whileUp(modal);
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) box->done(QMessageBox::Ok);
    }
    void RunModal(CWnd* pWnd) override {
        ++dialogsOpened;
        RecordingDriver::RunModal(pWnd);
    }
    int ChooseFile(CFileDialog& dialog) override {
        ++dialogsOpened;
        return RecordingDriver::ChooseFile(dialog);
    }
    std::function<void(QWidget*)> whileUp;
    QObject alive;  // the timers of the script go with the driver
    bool shown = false;
    int dialogsOpened = 0;
};

class FrameWalk : public StartedProgram {
protected:
    void Picture(const char* name) {
        QCoreApplication::processEvents();
        SavePicture(frame->Widget()->grab().toImage(), name);
    }
    // The view's window against a full repaint (F6): the pixels that differ.
    int StaleAfterRepaint(CDrawingView* v) {
        QCoreApplication::processEvents();
        v->UpdateWindow();
        const QImage shown = v->ShownImage().copy();
        v->SendMessage(WM_COMMAND, kRedrawAll);
        v->UpdateWindow();
        const QImage fresh = v->ShownImage().copy();
        int n = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x) n += shown.pixel(x, y) != fresh.pixel(x, y);
        return n;
    }
    // A rectangle dragged with 画图 › 矩形 between two points of the view and
    // finished by a click at the second.
    void DrawRectangle(POINT from, POINT to) {
        ASSERT_TRUE(ChooseFromMenuBar(frame, {"画图(&D)", "矩形"}));
        testsupport::MouseAt(view, QEvent::MouseMove, QPoint(from.x, from.y), Qt::NoButton);
        testsupport::MouseAt(view, QEvent::MouseButtonPress, QPoint(from.x, from.y));
        testsupport::MouseAt(view, QEvent::MouseMove, QPoint((from.x + to.x) / 2, (from.y + to.y) / 2));
        testsupport::MouseAt(view, QEvent::MouseMove, QPoint(to.x, to.y));
        testsupport::MouseAt(view, QEvent::MouseButtonRelease, QPoint(to.x, to.y));
        testsupport::MouseAt(view, QEvent::MouseButtonPress, QPoint(to.x, to.y));
        testsupport::MouseAt(view, QEvent::MouseButtonRelease, QPoint(to.x, to.y));
    }
};

// A main window closed by an earlier test of this process queues the
// program's quit. With no loop of the application's own running, Qt keeps
// that quit pending, and every modal window's loop would then end at once.
// A short run of the application's loop takes it.
void TakePendingQuit() {
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
}

TEST_F(FrameWalk, AMessageBoxKeepsTheKeysWhileItIsUp) {
    TakePendingQuit();
    const std::string empty = Write("empty.hvd", "");
    RealBoxDriver boxes;
    testsupport::DriverScope scope(&boxes);
    size_t windowsBehind = 0;
    int dialogsBehind = -1;
    bool boxUp = false, boxClosedByEnter = false;
    std::string modalSeen = "none";
    boxes.whileUp = [&](QWidget* box) {
        modalSeen = box ? box->metaObject()->className() : "no modal window";
        boxUp = qobject_cast<QMessageBox*>(box) != nullptr;
        if (!boxUp) return;
        QWidget* keys = box->focusWidget() ? box->focusWidget() : box;
        const size_t before = frame->GetChildFrames().size();
        const int dialogs = boxes.dialogsOpened;
        // Ctrl+N and Ctrl+O, typed while the box is up, do nothing behind it.
        PressKeyOn(keys, Qt::Key_N, Qt::ControlModifier);
        PressKeyOn(keys, Qt::Key_O, Qt::ControlModifier);
        windowsBehind = frame->GetChildFrames().size() - before;
        dialogsBehind = boxes.dialogsOpened - dialogs;
        // The box over the frame, as the screen shows them.
        QImage screen = frame->Widget()->grab().toImage();
        QPainter paint(&screen);
        paint.drawImage(frame->Widget()->mapFromGlobal(box->mapToGlobal(QPoint(0, 0))), box->grab().toImage());
        paint.end();
        SavePicture(screen, "0-message-box-keeps-ctrl-n");
        // Enter answers the box: it has the keys.
        PressKeyOn(keys, Qt::Key_Return, Qt::NoModifier, "\r");
        boxClosedByEnter = QApplication::activeModalWidget() != box;
    };
    // 文件 › 打开 of an empty design file: the reader says why it cannot.
    // (Once more should a stray timer of the run close the box before the
    // script sees it.)
    const size_t windows = frame->GetChildFrames().size();
    for (int attempt = 0; attempt < 3 && !boxUp; ++attempt) {
        boxes.shown = false;
        boxes.scripts.push_back([&empty](CWnd* w) { testsupport::AnswerFileDialog(w, empty.c_str()); });
        ASSERT_TRUE(ChooseFromMenuBar(frame, {"文件(&F)", "打开(&O)..."}));
    }
    ASSERT_TRUE(boxUp) << "the empty file is refused with a message box; modal: " << modalSeen << ", boxes: "
                       << boxes.recorded.size() << ", dialogs: " << boxes.dialogsOpened
                       << (boxes.recorded.empty() ? std::string() : ", first: " + boxes.recorded[0].text);
    EXPECT_EQ(windowsBehind, 0u) << "Ctrl+N made no design behind the box";
    EXPECT_EQ(dialogsBehind, 0) << "Ctrl+O opened no file dialog behind the box";
    EXPECT_TRUE(boxClosedByEnter) << "Enter closed the box";
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(frame->GetChildFrames().size(), windows);

    // With the box gone the same keys act again.
    view->SetFocus();
    testsupport::PressKey(Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(frame->GetChildFrames().size(), windows + 1) << "Ctrl+N in the view makes a new design";
}

TEST_F(FrameWalk, CascadeGivesEachWindowTheAreaLessTheOffsetsAndTileKeepsWhatEachShows) {
    // The window at the size it keeps: the design area measured here is
    // the one the windows are cascaded and tiled in.
    ShowMainWindowAtDesktopSize(frame->Widget());
    QMdiSubWindow* first = SubWindowOf(view);
    ASSERT_NE(first, nullptr);
    QMdiArea* area = first->mdiArea();
    ASSERT_NE(area, nullptr);
    const QRect room = area->viewport()->rect();
    // A new design window uses the frame.
    EXPECT_GE(first->width(), room.width() * 9 / 10) << first->width() << " of " << room.width();
    EXPECT_GE(first->height(), room.height() * 9 / 10) << first->height() << " of " << room.height();
    Picture("1-new-design-window");

    // Two more designs with Ctrl+N, each zoomed in about its own point
    // with Ctrl and the wheel.
    std::vector<CDrawingView*> views{view};
    for (int i = 0; i < 2; ++i) {
        views.back()->SetFocus();
        testsupport::PressKey(Qt::Key_N, Qt::ControlModifier);
        CDrawingView* made = frame->GetActiveDrawingView();
        ASSERT_NE(made, views.back());
        views.push_back(made);
        QCoreApplication::processEvents();
        QMdiSubWindow* sub = SubWindowOf(made);
        ASSERT_NE(sub, nullptr);
        EXPECT_GE(sub->width(), room.width() * 9 / 10);
        EXPECT_GE(sub->height(), room.height() * 9 / 10);
    }
    for (size_t i = 0; i < views.size(); ++i) {
        CRect client;
        views[i]->GetClientRect(&client);
        TurnWheel(views[i], QPoint(client.Width() / 3 + 40 * static_cast<int>(i), client.Height() / 3), 6 + static_cast<int>(i),
                  Qt::ControlModifier);
    }

    // 窗口 › 层叠: every window has the area less the cascade's offsets,
    // each title bar in sight below the one before.
    ASSERT_TRUE(ChooseFromMenuBar(frame, {"窗口(&W)", "层叠(&C)"}));
    QCoreApplication::processEvents();
    const int n = static_cast<int>(views.size());
    QPoint step;
    for (int i = 0; i < n; ++i) {
        QMdiSubWindow* sub = SubWindowOf(views[static_cast<size_t>(i)]);
        EXPECT_FALSE(sub->isMaximized());
        if (i == 1) step = sub->pos() - SubWindowOf(views[0])->pos();
    }
    EXPECT_GE(step.y(), 16) << "a title bar stays in sight";
    EXPECT_EQ(step.x(), step.y());
    for (int i = 0; i < n; ++i) {
        QMdiSubWindow* sub = SubWindowOf(views[static_cast<size_t>(i)]);
        const QRect expected(room.topLeft() + step * i, QSize(room.width() - (n - 1) * step.x(), room.height() - (n - 1) * step.y()));
        EXPECT_EQ(sub->geometry(), expected) << "window " << i;
        EXPECT_GE(sub->height(), room.height() / 2) << "window " << i << " keeps a usable size";
    }
    EXPECT_EQ(area->activeSubWindow(), SubWindowOf(views.back())) << "the active window stays on top";
    Picture("2-cascade");

    // 窗口 › 平铺: each view keeps its zoom and the design point at its
    // centre.
    std::vector<Shown> before;
    for (CDrawingView* v : views) before.push_back(ShownBy(v));
    ASSERT_TRUE(ChooseFromMenuBar(frame, {"窗口(&W)", "平铺(&T)"}));
    QCoreApplication::processEvents();
    for (size_t i = 0; i < views.size(); ++i) {
        const Shown after = ShownBy(views[i]);
        EXPECT_DOUBLE_EQ(after.zoom, before[i].zoom) << "window " << i;
        // Within the rounding of a window's odd size to whole pixels.
        const double pixels = 1.5 * 10.0 / after.zoom;
        EXPECT_NEAR(after.x, before[i].x, pixels) << "window " << i;
        EXPECT_NEAR(after.y, before[i].y, pixels) << "window " << i;
        EXPECT_EQ(StaleAfterRepaint(views[i]), 0) << "window " << i;
    }
    Picture("3-tile");
}

// A design zoomed in and scrolled keeps its zoom and scroll position as
// the person makes another design, comes back to it from 窗口,
// restores its window from the menu bar's button, maximises it again by a
// double click on its title and floats a toolbar by a double click on its
// gripper.
TEST_F(FrameWalk, ADesignKeepsItsZoomAndScrollThroughNewActivateRestoreMaximiseAndAFloatingBar) {
    QCoreApplication::processEvents();
    CRect client;
    view->GetClientRect(&client);
    TurnWheel(view, QPoint(client.Width() / 3, client.Height() / 3), 6, Qt::ControlModifier);
    TurnWheel(view, QPoint(client.Width() / 2, client.Height() / 2), -2);
    TurnWheel(view, QPoint(client.Width() / 2, client.Height() / 2), -2, Qt::ShiftModifier);
    QCoreApplication::processEvents();
    const double zoom = doc->m_dZoom;
    const CPoint scroll = view->GetScrollPosition();
    ASSERT_GT(scroll.x, 0);
    ASSERT_GT(scroll.y, 0);
    ASSERT_LT(scroll.x, view->GetTotalSize().cx - client.Width() * 2) << "room to scroll either way";
    ASSERT_LT(scroll.y, view->GetTotalSize().cy - client.Height() * 2) << "room to scroll either way";
    auto expectKept = [&](const char* step) {
        QCoreApplication::processEvents();
        EXPECT_DOUBLE_EQ(doc->m_dZoom, zoom) << step;
        EXPECT_EQ(view->GetScrollPosition(), scroll) << step;
    };

    view->SetFocus();
    testsupport::PressKey(Qt::Key_N, Qt::ControlModifier);
    CDrawingView* made = frame->GetActiveDrawingView();
    ASSERT_NE(made, view);
    expectKept("another design made");
    // Back to the first design from the window list of 窗口.
    const std::string first = std::string("&1 ") + doc->GetTitle().c_str();
    ASSERT_TRUE(ChooseFromMenuBar(frame, {"窗口(&W)", first.c_str()}));
    ASSERT_EQ(frame->GetActiveDrawingView(), view);
    expectKept("activated again");

    // The maximised window's buttons stand at the right of the menu bar:
    // minimise, restore, close.
    QMdiSubWindow* sub = SubWindowOf(view);
    ASSERT_TRUE(sub && sub->isMaximized());
    auto* mw = qobject_cast<QMainWindow*>(frame->Widget());
    QWidget* buttons = mw && mw->menuWidget() ? qobject_cast<QMenuBar*>(mw->menuWidget())->cornerWidget(Qt::TopRightCorner) : nullptr;
    ASSERT_NE(buttons, nullptr);
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        const QPoint at(buttons->width() / 2, buttons->height() / 2);
        QMouseEvent e(type, QPointF(at), QPointF(buttons->mapToGlobal(at)), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(buttons, &e);
    }
    QCoreApplication::processEvents();
    ASSERT_FALSE(sub->isMaximized());
    expectKept("restored");
    {
        // The pointer comes over the title, then the double click.
        const QPoint title(sub->width() / 2, sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, sub) / 2);
        QMouseEvent move(QEvent::MouseMove, QPointF(title), QPointF(sub->mapToGlobal(title)), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(sub, &move);
        QMouseEvent e(QEvent::MouseButtonDblClick, QPointF(title), QPointF(sub->mapToGlobal(title)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(sub, &e);
    }
    QCoreApplication::processEvents();
    ASSERT_TRUE(sub->isMaximized());
    expectKept("maximised");

    CToolBar& standard = frame->GetToolBar(0);
    ASSERT_FALSE(standard.IsFloating());
    {
        // The gripper: the strip at the bar's left end, outside its buttons.
        QWidget* outer = standard.Widget();
        const QPoint grip(3, outer->height() / 2);
        QMouseEvent e(QEvent::MouseButtonDblClick, QPointF(grip), QPointF(outer->mapToGlobal(grip)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(outer, &e);
    }
    QCoreApplication::processEvents();
    ASSERT_TRUE(standard.IsFloating());
    expectKept("a toolbar floated");
    Picture("4-kept-view");
}

// With the last design closed (Ctrl+F4), 设置 › 语言 still offers the
// languages, the one in use checked.
TEST_F(FrameWalk, TheLanguageMenuShowsTheLanguageInUseAndWorksWithNoDesignOpen) {
    view->SetFocus();
    testsupport::PressKey(Qt::Key_F4, Qt::ControlModifier);
    QCoreApplication::processEvents();
    ASSERT_EQ(frame->GetActiveDrawingView(), nullptr) << "the design is still open";
    auto* window = qobject_cast<QMainWindow*>(frame->Widget());
    ASSERT_NE(window, nullptr);
    QMenu* languages = nullptr;
    for (QAction* top : window->menuBar()->actions()) {
        if (top->text() != QString::fromUtf8("设置(&S)") || !top->menu()) continue;
        Q_EMIT top->menu()->aboutToShow();
        for (QAction* a : top->menu()->actions())
            if (a->text() == QString::fromUtf8("语言") && a->menu()) languages = a->menu();
    }
    ASSERT_NE(languages, nullptr) << "no 语言 menu without a design";
    Q_EMIT languages->aboutToShow();
    QAction* inUse = nullptr;
    for (QAction* a : languages->actions())
        if (a->text() == QString::fromUtf8("简体中文")) inUse = a;
    ASSERT_NE(inUse, nullptr);
    EXPECT_TRUE(inUse->isEnabled()) << "the language commands are greyed without a design";
    EXPECT_TRUE(inUse->isChecked()) << "the language in use has no check mark";
    for (QAction* a : languages->actions()) {
        if (a != inUse) {
            EXPECT_FALSE(a->isChecked()) << a->text().toStdString();
        }
    }
    inUse->trigger();
    EXPECT_EQ(app->GetCurrentLanguage(), kLangSimplifiedChinese);
}

TEST_F(FrameWalk, ZoomTypedIntoTheBarZoomsAndReachesEightHundredPercentOnTheLargestPage) {
    // 设置 › 机器 confirmed puts the design on the machine's page of 327.6 cm.
    driver.scripts.push_back([](CWnd* dlg) { testsupport::Click(dlg->GetDlgItem(IDOK)); });
    ASSERT_TRUE(ChooseFromMenuBar(frame, {"设置(&S)", "机器(&M)"}));
    ASSERT_TRUE(driver.scripts.empty());
    POINT page;
    doc->GetPageSize(page, 1);
    EXPECT_EQ(page.x, 327600) << "the machine's page is 327.6 cm";
    // Three rectangles across the page: near its corner, its middle and its
    // far corner, as the whole page is shown.
    RECT pageRect;
    doc->GetPageRect(pageRect);
    view->Viewport().DesignRectToDevice(pageRect);
    const CRect onScreen = NormalizedRect(pageRect);
    const int w = onScreen.Width(), h = onScreen.Height();
    for (const double at : {0.1, 0.5, 0.85}) {
        const POINT from{onScreen.left + static_cast<LONG>(w * at), onScreen.top + static_cast<LONG>(h * at)};
        ASSERT_NO_FATAL_FAILURE(DrawRectangle(from, POINT{from.x + 30, from.y + 20}));
    }
    ASSERT_EQ(RectangleCount(*doc), 3);

    // The zoom tool shows the zoom bar; its box takes the typing.
    ASSERT_TRUE(ChooseFromMenuBar(frame, {"编辑(&E)", "缩放工具"}));
    CPropertyBar* bar = frame->GetPropertyBar();
    ASSERT_NE(bar, nullptr);
    auto* zoomBar = dynamic_cast<CZoomBarPanel*>(bar->GetGroupPanel(CPropertyBar::kGroupZoom));
    ASSERT_NE(zoomBar, nullptr);
    CComboBox& box = zoomBar->m_cmbZoom;
    testsupport::Click(&box);
    box.SetFocus();
    // Ctrl+A and Delete there are the box's own: no object is selected or
    // deleted.
    testsupport::PressKey(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(view->m_nSelCount, 0) << "Ctrl+A in the box selects no object";
    testsupport::PressKey(Qt::Key_Delete);
    EXPECT_EQ(RectangleCount(*doc), 3) << "Delete in the box deletes no object";
    EXPECT_EQ(box.GetWindowText(), CString("")) << "the box's text was selected and deleted";
    testsupport::Type("153");
    testsupport::PressKey(Qt::Key_Return);
    EXPECT_NEAR(ZoomPercent(*doc), 153.0, 0.01);
    EXPECT_TRUE(driver.recorded.empty());
    Picture("4-zoom-153");

    // 800 % on the largest page: no window limit stops it.
    testsupport::TypeInto(&box, "800");
    testsupport::PressKey(Qt::Key_Return);
    EXPECT_NEAR(ZoomPercent(*doc), 800.0, 0.01);
    EXPECT_EQ(RectangleCount(*doc), 3);
    Picture("5-zoom-800");

    // The view scrolls over the whole enlarged page: each rectangle's corner
    // brought to the middle of the window by the scroll bars' thumbs shows
    // its two sides, as a full repaint draws them.
    CRect client;
    view->GetClientRect(&client);
    const CPoint middle = client.CenterPoint();
    int index = 0;
    for (CRectangle* r : Rectangles(*doc)) {
        RECT bounds{};
        GetObjectRect(r, bounds);
        POINT corner{std::min(bounds.left, bounds.right), std::min(bounds.top, bounds.bottom)};
        view->Viewport().DesignToDevice(corner);
        const CPoint scroll = view->GetScrollPosition();
        view->GetScrollBarWidget(SB_HORZ)->setSliderPosition(scroll.x + corner.x - middle.x);
        view->GetScrollBarWidget(SB_VERT)->setSliderPosition(scroll.y + corner.y - middle.y);
        corner = POINT{std::min(bounds.left, bounds.right), std::min(bounds.top, bounds.bottom)};
        view->Viewport().DesignToDevice(corner);
        EXPECT_LE(std::abs(corner.x - middle.x), 1) << "rectangle " << index;
        EXPECT_LE(std::abs(corner.y - middle.y), 1) << "rectangle " << index;
        EXPECT_GT(view->GetScrollPosition().x, 32767 * (index == 2 ? 1 : 0)) << "rectangle " << index;
        EXPECT_EQ(StaleAfterRepaint(view), 0) << "rectangle " << index;
        const QImage shown = view->ShownImage();
        int side = 0;
        for (int x = middle.x + 5; x < client.right - 5; ++x) side += shown.pixel(x, corner.y) != qRgb(255, 255, 255);
        EXPECT_GE(side, (client.right - 10 - middle.x) * 9 / 10) << "rectangle " << index << "'s top side is drawn";
        int down = 0;
        for (int y = middle.y + 5; y < client.bottom - 5; ++y) down += shown.pixel(corner.x, y) != qRgb(255, 255, 255);
        EXPECT_GE(down, (client.bottom - 10 - middle.y) * 9 / 10) << "rectangle " << index << "'s left side is drawn";
        const std::string name = "6-zoom-800-rectangle-" + std::to_string(index);
        Picture(name.c_str());
        ++index;
    }
}

TEST_F(FrameWalk, TheEnlargedPrintPreviewScrollsWithItsBarsAndTheWheel) {
    ASSERT_TRUE(ChooseFromMenuBar(frame, {"文件(&F)", "打印预览(&V)"}));
    CPreviewView* preview = stitchora::win::ActivePrintPreview();
    ASSERT_NE(preview, nullptr);
    EXPECT_FALSE(preview->GetScrollBar(SB_VERT)->IsWindowVisible()) << "the whole page needs no scrolling";
    CWnd* zoomIn = preview->GetDlgItem(AFX_ID_PREVIEW_ZOOMIN);
    ASSERT_NE(zoomIn, nullptr);
    testsupport::Click(zoomIn);
    testsupport::Click(zoomIn);
    EXPECT_EQ(preview->GetZoom(), 2);
    ASSERT_TRUE(preview->GetScrollBar(SB_VERT)->IsWindowVisible());
    ASSERT_TRUE(preview->GetScrollBar(SB_HORZ)->IsWindowVisible());
    QCoreApplication::processEvents();
    const CPoint start = preview->GetScrollPosition();
    const QImage before = preview->ShownImage().copy();
    Picture("7-preview-enlarged");

    // Two notches of the wheel towards the person move down the page.
    CRect client;
    preview->GetClientRect(&client);
    const QPoint middle(client.CenterPoint().x, client.CenterPoint().y);
    TurnWheel(preview, middle, -2);
    EXPECT_GT(preview->GetScrollPosition().y, start.y);
    EXPECT_EQ(preview->GetScrollPosition().y, preview->GetScrollBar(SB_VERT)->GetScrollPos());
    // With Shift, across.
    TurnWheel(preview, middle, -2, Qt::ShiftModifier);
    EXPECT_GT(preview->GetScrollPosition().x, start.x);
    // The thumbs go to the far end of the page.
    auto* down = qobject_cast<QScrollBar*>(preview->GetScrollBar(SB_VERT)->Widget());
    auto* across = qobject_cast<QScrollBar*>(preview->GetScrollBar(SB_HORZ)->Widget());
    ASSERT_NE(down, nullptr);
    ASSERT_NE(across, nullptr);
    down->triggerAction(QAbstractSlider::SliderToMaximum);
    across->triggerAction(QAbstractSlider::SliderToMaximum);
    EXPECT_EQ(preview->GetScrollPosition(), CPoint(across->maximum(), down->maximum()));
    EXPECT_GT(down->maximum(), 0);
    QCoreApplication::processEvents();
    preview->UpdateWindow();
    const QImage after = preview->ShownImage().copy();
    EXPECT_NE(before, after) << "the window shows another part of the page";
    Picture("8-preview-scrolled");
    // Back to the whole page: nothing to scroll.
    testsupport::Click(preview->GetDlgItem(AFX_ID_PREVIEW_ZOOMOUT));
    testsupport::Click(preview->GetDlgItem(AFX_ID_PREVIEW_ZOOMOUT));
    EXPECT_EQ(preview->GetScrollPosition(), CPoint(0, 0));
    EXPECT_FALSE(preview->GetScrollBar(SB_VERT)->IsWindowVisible());
    preview->Close();
}

}  // namespace

}  // namespace test_file_shell_framewalk_test
