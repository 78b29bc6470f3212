// The per-colour window (F4) on a real desktop: it belongs to the main
// window and stays above it when the design is clicked, and closing it with
// its close button keeps the per-colour display on until the second F4.
#include "tests/desktop/program.h"

#include <cstdio>
#include <sstream>

#include "document/drawingdoc.h"
#include "document/layer.h"
#include "stitch/needlestitch.h"
#include "stitchobjects/run.h"
#include "ui/threads/monocolordlg.h"
#include "view/drawingview.h"

#include <QWidget>

namespace test_file_desktop_percolourwindow_test {

using desktoptest::ProgramTest;

namespace {

// What a command prints (its first 64 KiB).
std::string Output(const std::string& command) {
    std::string out;
    if (FILE* p = ::popen(command.c_str(), "r")) {
        char buf[4096];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, p)) > 0 && out.size() < 65536) out.append(buf, n);
        ::pclose(p);
    }
    return out;
}

// The windows of a window property ("0x400007, 0x600003"), in order.
std::vector<unsigned long> WindowsOf(const std::string& xpropLine) {
    std::vector<unsigned long> ids;
    const size_t hash = xpropLine.find('#');
    std::istringstream in(hash == std::string::npos ? std::string() : xpropLine.substr(hash + 1));
    std::string item;
    while (std::getline(in, item, ','))
        if (item.find("0x") != std::string::npos) ids.push_back(std::stoul(item, nullptr, 16));
    return ids;
}

// The window manager's stacking order, bottom first.
std::vector<unsigned long> Stacking() {
    return WindowsOf(Output("xprop -display " + desktop::Display() + " -root _NET_CLIENT_LIST_STACKING"));
}

// The window a window is transient for, 0 when none.
unsigned long TransientFor(unsigned long id) {
    const std::string out =
        Output("xprop -display " + desktop::Display() + " -id " + std::to_string(id) + " WM_TRANSIENT_FOR");
    const size_t hash = out.find('#');
    return hash == std::string::npos ? 0 : std::stoul(out.substr(hash + 1), nullptr, 16);
}

int Position(const std::vector<unsigned long>& list, unsigned long id) {
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] == id) return static_cast<int>(i);
    return -1;
}

}  // namespace

class PerColourWindowTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        if (HasFatalFailure()) return;
        view = frame->GetActiveDrawingView();
        ASSERT_NE(view, nullptr);
        auto* layer = static_cast<CLayer*>(view->GetDrawingDoc()->m_layers.GetAt(view->GetDrawingDoc()->m_posCurrentLayer));
        ASSERT_NE(layer, nullptr);
        // Three runs in three colours, so that F4 has stitches to show.
        for (int colour : {2, 5, 7}) {
            auto* run = new CRun;
            auto* block = new CNeedleStitch(colour);
            for (int i = 0; i < 5; ++i)
                block->Points().AddTail(NeedlePoint(kPointStitch, kCodeNone, 1000 * i, 1000 * colour));
            run->m_stitch.Blocks().AddTail(block);
            run->m_stitch.RecalcFlags();
            run->m_stitch.RecalcBounds();
            run->m_stitch.SetLeadingAttr(colour);
            layer->m_objects.AddTail(run);
        }
        view->GetDrawingDoc()->RecalcExtent(nullptr, 1, 0);
        view->m_cursor.Reset(1);
        view->Invalidate();
        desktop::Pump(200);
    }
    QPoint InView(double fx, double fy) {
        QWidget* w = view->ClientWidget();
        return w->mapToGlobal(QPoint(static_cast<int>(w->width() * fx), static_cast<int>(w->height() * fy)));
    }
    CMonoColorDlg* ShownWindow() {
        CMonoColorDlg* dlg = frame->GetMonoColorDialog();
        return dlg && dlg->IsWindowVisible() ? dlg : nullptr;
    }
    CDrawingView* view = nullptr;
};

TEST_F(PerColourWindowTest, StaysAboveTheMainWindowAndItsCloseButtonLeavesTheDisplayOn) {
    desktop::ClickAt(InView(0.6, 0.6));
    desktop::Key("F4");
    ASSERT_TRUE(desktop::WaitUntil([&] { return ShownWindow() != nullptr; }, 5000)) << "F4 showed no window";
    EXPECT_EQ(view->m_display.monoDisplay, 1);
    desktop::ManagedWindow window;
    ASSERT_TRUE(desktop::WaitForManagedWindow("单色显示开关", 5000, &window));
    const unsigned long mainId = frame->ClientWidget()->window()->winId();
    EXPECT_EQ(TransientFor(window.id), mainId) << "the window belongs to the main window";

    // A click into the window (it takes the keyboard), then on the design:
    // the main window is raised, and the per-colour window stays above it.
    desktop::ClickAt(QPoint(window.frame.center().x(), window.frame.bottom() - 10));
    desktop::Pump(400);
    desktop::ClickAt(InView(0.5, 0.5));
    desktop::Pump(600);
    const std::vector<unsigned long> stacking = Stacking();
    EXPECT_GT(Position(stacking, window.id), Position(stacking, mainId)) << "the window dropped behind";
    desktop::Screenshot("percolour_window_after_click");
    bool listed = false;
    for (const desktop::ManagedWindow& w : desktop::ManagedWindows())
        if (w.id == window.id) listed = w.viewable;
    EXPECT_TRUE(listed) << "the window is on the screen";

    // Its close button: the window goes, the display stays on; F4 brings the
    // window back, a second F4 ends the display with its window.
    desktop::AskToClose(window.id);
    ASSERT_TRUE(desktop::WaitUntil([&] { return frame->GetMonoColorDialog() == nullptr; }, 5000));
    EXPECT_EQ(view->m_display.monoDisplay, 1);
    desktop::ClickAt(InView(0.5, 0.5));
    desktop::Key("F4");
    ASSERT_TRUE(desktop::WaitUntil([&] { return ShownWindow() != nullptr; }, 5000)) << "F4 did not show it again";
    EXPECT_EQ(view->m_display.monoDisplay, 1);
    desktop::Pump(300);
    desktop::Screenshot("percolour_window_again");
    desktop::Key("F4");
    ASSERT_TRUE(desktop::WaitUntil([&] { return frame->GetMonoColorDialog() == nullptr; }, 5000));
    EXPECT_EQ(view->m_display.monoDisplay, 0);
}

}  // namespace test_file_desktop_percolourwindow_test
