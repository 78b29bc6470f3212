// Small habits of the main window that a person at the desktop meets: the
// window menu names each design with the zoom it shows, Esc that drops a
// polyline takes its prompt along, a floating bar docked again by a double
// click on its title goes back where it stood, the property bar wraps on a
// small screen as the other bars do, the bars show their figures whole, and
// a right click on a toolbar offers its customisation.
#include "tests/desktop/program.h"

#include "document/drawingdoc.h"
#include "document/layer.h"
#include "foundation/commandid.h"
#include "platform/win/bars/controlbar.h"
#include "platform/win/bars/toolbar.h"
#include "ui/bars/colorbar.h"
#include "ui/bars/colorpanel.h"
#include "ui/bars/ncmachinebar.h"
#include "ui/bars/propertybar.h"
#include "view/drawingview.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QMenu>
#include <QTimer>
#include <QImage>
#include <QScreen>
#include <QWidget>

#include <set>

namespace test_file_desktop_barhabits_test {

using desktoptest::ProgramTest;

namespace {

// Whether the point of the screen shows the widget (or one inside it).
bool Shows(QWidget* w, QPoint global) {
    for (QWidget* at = QApplication::widgetAt(global); at; at = at->parentWidget())
        if (at == w) return true;
    return false;
}

QRect ScreenRect(CWnd& w) {
    CRect r;
    w.GetWindowRect(&r);
    return QRect(r.left, r.top, r.Width(), r.Height());
}

// A double click of the left button where the pointer is.
void DoubleClick() {
    desktop::Click();
    desktop::Pump(60);
    desktop::Click();
}

}  // namespace

class BarHabitsTest : public ProgramTest {
protected:
    // A click on the toolbar button of the command.
    void ChooseTool(CommandId command) {
        CDrawingView* view = frame->GetActiveDrawingView();
        ASSERT_NE(view, nullptr);
        const UINT id = static_cast<UINT>(command);
        for (int i = 0; i < CMainFrame::kToolBarCount; ++i) {
            CToolBarEx& bar = frame->GetToolBar(i);
            const int index = bar.CommandToIndex(id);
            if (index < 0 || !bar.IsWindowVisible()) continue;
            CRect r;
            bar.GetItemRect(index, &r);
            desktop::ClickAt(bar.ClientWidget()->mapToGlobal(QPoint(r.CenterPoint().x, r.CenterPoint().y)));
            ASSERT_TRUE(desktop::WaitUntil([&] { return view->m_nTool != 0 && bar.IsWindowVisible(); }, 3000));
            desktop::Pump(300);
            return;
        }
        FAIL() << "no toolbar shows command " << id;
    }
    // The main window restored to the rectangle of the screen.
    void ShowAt(QRect geometry) {
        QWidget* top = frame->ClientWidget()->window();
        top->showNormal();
        desktop::Pump(200);
        top->setGeometry(geometry);
        ASSERT_TRUE(desktop::WaitUntil([&] { return top->geometry() == geometry; }, 5000))
            << "the window manager did not give the window its size";
        desktop::Pump(500);
    }
    std::string PromptText() { return std::string(Prompt().c_str()); }
};

// The window menu lists each design by its window's title: the design
// behind the one in front keeps the zoom it showed, and shows it again
// when it comes forward.
TEST_F(BarHabitsTest, TheWindowMenuShowsTheZoomEachDesignShows) {
    CMDIChildWnd* first = frame->MDIGetActive();
    ASSERT_NE(first, nullptr);
    auto* firstDoc = dynamic_cast<CDrawingDoc*>(first->GetActiveDocument());
    ASSERT_NE(firstDoc, nullptr);
    const CString shown = first->GetWindowText();
    const double zoom = firstDoc->m_dZoom;
    desktop::Key("ctrl+n");
    ASSERT_TRUE(desktop::WaitUntil([&] { return frame->MDIGetActive() && frame->MDIGetActive() != first; }, 5000));
    desktop::Pump(500);
    EXPECT_EQ(std::string(first->GetWindowText().c_str()), std::string(shown.c_str()))
        << "the design behind the new one lost the zoom it showed";
    EXPECT_DOUBLE_EQ(firstDoc->m_dZoom, zoom);
    desktop::Key("alt+w");
    desktop::Pump(500);
    desktop::Screenshot("barhabits_window_menu");
    desktop::Key("Escape");
    desktop::Key("Escape");
    desktop::Pump(200);
    desktop::Key("ctrl+Tab");
    ASSERT_TRUE(desktop::WaitUntil([&] { return frame->MDIGetActive() == first; }, 5000))
        << "Ctrl+Tab did not bring the first design forward";
    desktop::Pump(500);
    EXPECT_EQ(std::string(first->GetWindowText().c_str()), std::string(shown.c_str()))
        << "in front again, the design shows another zoom than the menu told";
    EXPECT_DOUBLE_EQ(firstDoc->m_dZoom, zoom);
}

// Esc drops the polyline under input, and the prompt that spoke of it (the
// rubber segment's length, how to end the line) goes too, with the pointer
// left where it is.
TEST_F(BarHabitsTest, EscDroppingAPolylineTakesItsPromptAway) {
    CDrawingView* view = frame->GetActiveDrawingView();
    ASSERT_NE(view, nullptr);
    CDrawingDoc* doc = view->GetDrawingDoc();
    auto* layer = static_cast<CLayer*>(doc->m_layers.GetAt(doc->m_posCurrentLayer));
    ASSERT_NO_FATAL_FAILURE(ChooseTool(CommandId::ToolPolyline));
    const INT_PTR before = layer->m_objects.GetCount();
    QWidget* w = view->ClientWidget();
    const auto at = [w](double fx, double fy) {
        return w->mapToGlobal(QPoint(static_cast<int>(w->width() * fx), static_cast<int>(w->height() * fy)));
    };
    desktop::ClickAt(at(0.3, 0.3));
    desktop::Pump(50);
    desktop::ClickAt(at(0.5, 0.35));
    desktop::Pump(50);
    desktop::MoveTo(at(0.6, 0.5));
    const std::string hint = "回车或右键结束此线";
    ASSERT_TRUE(desktop::WaitUntil([&] { return PromptText().find(hint) != std::string::npos; }, 3000))
        << "prompt \"" << PromptText() << "\"";
    desktop::Key("Escape");
    const bool gone = desktop::WaitUntil([&] { return PromptText().find(hint) == std::string::npos; }, 3000);
    desktop::Screenshot("barhabits_polyline_dropped");
    EXPECT_TRUE(gone) << "the prompt stays after Esc: \"" << PromptText() << "\"";
    EXPECT_EQ(PromptText().find("长度"), std::string::npos) << "\"" << PromptText() << "\"";
    EXPECT_EQ(layer->m_objects.GetCount(), before) << "Esc left a polyline in the design";
}

// A bar floated by a double click on its gripper and docked again by a
// double click on its title goes back to the place it left, whether or not
// it was moved while it floated; the bars around it keep theirs.
TEST_F(BarHabitsTest, AFloatingBarDockedAgainByADoubleClickGoesBackToItsPlace) {
    struct Case {
        int bar;  // a bar of the top row, the first of the left column, one of the bottom
        bool moved;
    };
    for (const Case c : {Case{0, false}, Case{0, true}, Case{1, false}, Case{1, true}, Case{5, false}, Case{5, true}}) {
        const bool moved = c.moved;
        SCOPED_TRACE(std::string(moved ? "moved while floating" : "not moved") + ", toolbar " + std::to_string(c.bar));
        CToolBar& edit = frame->GetToolBar(c.bar);
        ASSERT_TRUE(edit.IsWindowVisible());
        ASSERT_FALSE(edit.IsFloating());
        const QRect home = ScreenRect(edit);
        std::vector<QRect> others;
        for (int i = 0; i < CMainFrame::kToolBarCount; ++i) others.push_back(ScreenRect(frame->GetToolBar(i)));
        QWidget* outer = edit.Widget();
        const bool upright = outer->height() > outer->width();
        desktop::MoveTo(outer->mapToGlobal(upright ? QPoint(outer->width() / 2, 3) : QPoint(3, outer->height() / 2)));
        DoubleClick();
        ASSERT_TRUE(desktop::WaitUntil([&] { return edit.IsFloating() && outer->window()->isVisible(); }, 3000))
            << "the double click on the gripper did not float the bar";
        desktop::Pump(300);
        QWidget* mini = outer->window();
        if (moved) {
            desktop::MoveTo(mini->mapToGlobal(QPoint(mini->width() / 2, 8)));
            desktop::Press();
            desktop::MoveTo(QPoint(500, 400));
            desktop::MoveTo(QPoint(600, 450));
            desktop::Release();
            desktop::Pump(300);
        }
        // Near the start of the title, where a hand goes for it.
        desktop::MoveTo(mini->mapToGlobal(QPoint(20, 8)));
        DoubleClick();
        ASSERT_TRUE(desktop::WaitUntil([&] { return !edit.IsFloating(); }, 3000))
            << "the double click on the title did not dock the bar";
        desktop::Pump(500);
        desktop::Screenshot(moved ? "barhabits_docked_again_moved" : "barhabits_docked_again");
        EXPECT_EQ(ScreenRect(edit), home) << "the bar did not go back to its place";
        for (int i = 0; i < CMainFrame::kToolBarCount; ++i) {
            EXPECT_FALSE(frame->GetToolBar(i).IsFloating()) << "toolbar " << i << " floats";
            EXPECT_EQ(ScreenRect(frame->GetToolBar(i)), others[static_cast<size_t>(i)]) << "toolbar " << i << " moved";
        }
    }
}

// On an 800 x 600 screen the property bar lays its panel in rows, as the
// other bars wrap their buttons, so that every control is in reach; with
// room again it takes one row.
TEST_F(BarHabitsTest, ThePropertyBarWrapsOnASmallScreen) {
    ASSERT_NO_FATAL_FAILURE(ChooseTool(CommandId::ToolPick));
    CPropertyBar* bar = frame->GetPropertyBar();
    ASSERT_NE(bar, nullptr);
    const int oneRow = ScreenRect(*bar).height();
    ASSERT_NO_FATAL_FAILURE(ShowAt(QRect(0, 20, 800, 600)));
    desktop::Screenshot("barhabits_property_bar_800x600");
    const QRect window = frame->ClientWidget()->window()->geometry();
    int controls = 0;
    for (CWnd* w = bar->GetWindow(GW_CHILD); w; w = w->GetNextWindow(GW_HWNDNEXT)) {
        if (!w->IsWindowVisible()) continue;
        ++controls;
        // The middle of the control's top row (a list's rectangle holds its
        // dropped part too).
        const QRect r = ScreenRect(*w);
        const QPoint middle(r.center().x(), r.top() + std::min(r.height(), 20) / 2);
        EXPECT_TRUE(window.contains(middle) && Shows(w->Widget(), middle))
            << "control " << w->GetDlgCtrlID() << " at " << middle.x() << "," << middle.y() << " is out of reach";
    }
    EXPECT_GT(controls, 20);
    EXPECT_GT(ScreenRect(*bar).height(), oneRow) << "the bar kept one row";

    QWidget* top = frame->ClientWidget()->window();
    top->showMaximized();
    ASSERT_TRUE(desktop::WaitUntil([&] { return top->width() > 800; }, 5000));
    desktop::Pump(500);
    EXPECT_EQ(ScreenRect(*bar).height(), oneRow) << "maximised again, the bar keeps its rows";
    std::set<int> tops;
    for (CWnd* w = bar->GetWindow(GW_CHILD); w; w = w->GetNextWindow(GW_HWNDNEXT))
        if (w->IsWindowVisible()) tops.insert(ScreenRect(*w).top() > ScreenRect(*bar).top() + oneRow / 2 ? 1 : 0);
    EXPECT_EQ(tops.size(), 1u) << "maximised again, controls stay below the bar's row";
    desktop::Screenshot("barhabits_property_bar_maximised");
}

// The machine bar's data-format list shows its whole entry, and the
// colour cells' numbers read on their colours: cell 14, black, carries a
// light number.
TEST_F(BarHabitsTest, TheBarsShowTheirFiguresWhole) {
    CNcMachineBar* machine = frame->GetMachineBar();
    ASSERT_NE(machine, nullptr);
    CComboBox& format = machine->m_comboFormat;
    EXPECT_LE(format.GetContentWidth(), ScreenRect(format).width()) << "the data format is cut";

    CColorPanelDlg& panel = frame->GetColorBar().GetPanel();
    const CBitmap* cell = panel.CellBitmap(13);
    ASSERT_NE(cell, nullptr);
    ASSERT_NE(cell->Image(), nullptr);
    const QImage& picture = *cell->Image();
    int light = 0, dark = 0;
    for (int y = 2; y < picture.height() - 2; ++y)
        for (int x = 2; x < picture.width() - 2; ++x)
            (qGray(picture.pixel(x, y)) > 160 ? light : dark)++;
    EXPECT_GT(dark, 0) << "cell 14 is not black";
    EXPECT_GT(light, 10) << "cell 14's number does not stand out from its black";
    desktop::Screenshot("barhabits_machine_and_colour_bars");
}

// A right click on a toolbar puts up its menu: the bars, each shown one
// checked, and the item that customises the toolbar; the click itself
// neither chooses an item nor shows or hides a bar.
TEST_F(BarHabitsTest, ARightClickOnAToolbarOffersItsCustomisation) {
    for (bool gripper : {false, true}) {
        SCOPED_TRACE(gripper ? "on the gripper" : "on a button");
        CToolBarEx& standard = frame->GetToolBar(0);
        std::vector<bool> shown;
        for (int i = 0; i < CMainFrame::kToolBarCount; ++i) shown.push_back(frame->GetToolBar(i).IsWindowVisible() != FALSE);
        CRect r;
        standard.GetItemRect(1, &r);
        QPoint on = standard.ClientWidget()->mapToGlobal(QPoint(r.CenterPoint().x, r.CenterPoint().y));
        if (gripper) on = standard.Widget()->mapToGlobal(QPoint(3, standard.Widget()->height() / 2));
        QStringList texts;
        bool seen = false;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu || seen) return;
            seen = true;
            desktop::Screenshot(gripper ? "barhabits_toolbar_menu_gripper" : "barhabits_toolbar_menu");
            for (QAction* a : menu->actions())
                if (!a->isSeparator()) texts << a->text();
            menu->close();
        });
        watch.start(300);
        // The menu itself on the screen, not an answer of the test's driver.
        stitchora::win::TestDriver* answering = stitchora::win::SetTestDriver(nullptr);
        desktop::ClickAt(on, 3);
        const bool came = desktop::WaitUntil([&] { return seen && !QApplication::activePopupWidget(); }, 5000);
        stitchora::win::SetTestDriver(answering);
        watch.stop();
        ASSERT_TRUE(came) << "no menu came";
        ASSERT_FALSE(texts.isEmpty());
        EXPECT_EQ(texts.back(), QString("&Customize...")) << texts.join(' ').toStdString();
        EXPECT_EQ(texts.front(), QString::fromUtf8("标准工具列"));
        desktop::Pump(300);
        for (int i = 0; i < CMainFrame::kToolBarCount; ++i)
            EXPECT_EQ(frame->GetToolBar(i).IsWindowVisible() != FALSE, shown[static_cast<size_t>(i)])
                << "the right click showed or hid toolbar " << i;
    }
}

}  // namespace test_file_desktop_barhabits_test
