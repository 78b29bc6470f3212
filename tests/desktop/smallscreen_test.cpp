// The main window on a small screen (1024 x 700): the toolbox and the bars
// along the top and the bottom wrap so that every button stays in reach
// of the pointer, and they take their one row again when there is room.
#include "tests/desktop/program.h"

#include "foundation/commandid.h"
#include "platform/win/bars/toolbar.h"
#include "view/drawingview.h"

#include <QApplication>
#include <QWidget>

#include <map>

namespace test_file_desktop_smallscreen_test {

using desktoptest::ProgramTest;

namespace {

bool Shows(QWidget* w, QPoint global) {
    for (QWidget* at = QApplication::widgetAt(global); at; at = at->parentWidget())
        if (at == w) return true;
    return false;
}

// The screen point of the middle of a button.
QPoint CentreOf(CToolBar& bar, int index) {
    CRect r;
    bar.GetItemRect(index, &r);
    return bar.ClientWidget()->mapToGlobal(QPoint(r.CenterPoint().x, r.CenterPoint().y));
}

}  // namespace

class SmallScreenTest : public ProgramTest {
protected:
    // The main window as a 1024 x 700 screen holds it.
    void ShowAt(QRect geometry) {
        QWidget* top = frame->ClientWidget()->window();
        top->showNormal();
        desktop::Pump(200);
        top->setGeometry(geometry);
        ASSERT_TRUE(desktop::WaitUntil([&] { return top->geometry() == geometry; }, 5000))
            << "the window manager did not give the window its size";
        desktop::Pump(500);
    }
    // The buttons (with a command) of the shown toolbars whose middle the
    // screen does not show inside the main window, by bar and index.
    std::vector<std::pair<int, int>> OutOfReach() {
        std::vector<std::pair<int, int>> out;
        const QRect window = frame->ClientWidget()->window()->geometry();
        for (int i = 0; i < CMainFrame::kToolBarCount; ++i) {
            CToolBarEx& bar = frame->GetToolBar(i);
            if (!bar.GetSafeHwnd() || !bar.IsWindowVisible()) continue;
            for (int k = 0; k < bar.GetCount(); ++k) {
                UINT id = 0, style = 0;
                int image = 0;
                bar.GetButtonInfo(k, id, style, image);
                if ((style & (TBBS_SEPARATOR | TBBS_HIDDEN)) || id == 0) continue;
                const QPoint centre = CentreOf(bar, k);
                if (!window.contains(centre) || !Shows(bar.ClientWidget(), centre)) out.emplace_back(i, k);
            }
        }
        return out;
    }
};

TEST_F(SmallScreenTest, EveryToolbarButtonIsInReachAt1024x700) {
    ASSERT_NO_FATAL_FAILURE(ShowAt(QRect(0, 20, 1024, 700)));
    desktop::Screenshot("smallscreen_1024x700");
    const auto missing = OutOfReach();
    for (const auto& [bar, index] : missing)
        ADD_FAILURE() << "toolbar " << bar << " button " << index << " (command "
                      << frame->GetToolBar(bar).GetItemID(index) << ") is out of reach";

    // The last tool of the toolbox, below the bottom bars before they
    // wrapped, chosen with a click.
    CToolBarEx& toolbox = frame->GetToolBar(3);
    const int last = toolbox.CommandToIndex(static_cast<UINT>(CommandId::ToolAsteriskLines));
    ASSERT_GE(last, 0);
    CDrawingView* view = frame->GetActiveDrawingView();
    ASSERT_NE(view, nullptr);
    const int before = view->m_nTool;
    desktop::ClickAt(CentreOf(toolbox, last));
    EXPECT_TRUE(desktop::WaitUntil([&] { return view->m_nTool != before; }, 3000))
        << "the click did not choose the tool";
    desktop::Screenshot("smallscreen_tool_chosen");

    // Maximised again, each bar at the bottom stands in the one row.
    QWidget* top = frame->ClientWidget()->window();
    top->showMaximized();
    ASSERT_TRUE(desktop::WaitUntil([&] { return top->width() > 1024; }, 5000));
    desktop::Pump(500);
    std::map<long, int> rows;
    for (int i : {5, 6, 7, 8}) {
        CRect r;
        frame->GetToolBar(i).GetWindowRect(&r);
        ++rows[r.top];
    }
    EXPECT_EQ(rows.size(), 1u) << "the bottom bars stay in " << rows.size() << " rows";
    CRect box;
    toolbox.GetWindowRect(&box);
    EXPECT_LT(box.Width(), 2 * box.Height() / 10) << "the toolbox keeps its columns";
    EXPECT_TRUE(OutOfReach().empty());
    desktop::Screenshot("smallscreen_maximised_again");
}

}  // namespace test_file_desktop_smallscreen_test
