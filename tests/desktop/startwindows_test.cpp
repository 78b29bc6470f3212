// What a person meets at the start and with a new design: the start-up
// picture as a splash screen the window manager leaves undecorated, the
// letters of an open menu, and a new design showing its whole page.
#include "tests/desktop/program.h"

#include "document/drawingdoc.h"
#include "shell/appsplash.h"
#include "view/drawingview.h"

#include <QApplication>
#include <QWidget>

#include <algorithm>

namespace test_file_desktop_startwindows_test {

using desktoptest::ProgramTest;

class StartWindowsTest : public ProgramTest {
protected:
    size_t Designs() { return app->GetFirstDocTemplate()->Documents().size(); }
    // The active design window shows its whole page, without scroll bars.
    void ExpectWholePage(const char* how) {
        SCOPED_TRACE(how);
        CDrawingView* view = frame->GetActiveDrawingView();
        ASSERT_NE(view, nullptr);
        CDrawingDoc* doc = view->GetDrawingDoc();
        ASSERT_NE(doc, nullptr);
        CRect rc;
        view->GetClientRect(&rc);
        const CSize client = rc.Size();
        POINT page{};
        doc->GetPageSize(page, 0);
        EXPECT_LE(page.x, client.cx) << "the page is wider than the window";
        EXPECT_LE(page.y, client.cy) << "the page is taller than the window";
        const CSize total = view->GetTotalSize();
        EXPECT_TRUE(total.cx <= client.cx && total.cy <= client.cy) << "the window scrolls";
    }
};

// The start-up picture as the program shows it while it starts: a splash
// screen, with no title bar or frame around it.
TEST_F(StartWindowsTest, TheStartUpPictureIsAnUndecoratedSplashScreen) {
    auto* splash = new CSplashWnd;
    ASSERT_TRUE(splash->Create());
    if (!splash->IsWindowVisible()) splash->ShowWindow(SW_SHOWNOACTIVATE);
    const unsigned long id = splash->Widget()->window()->winId();
    ASSERT_TRUE(desktop::WaitUntil([&] { return !desktop::WindowTypes(id).empty(); }, 5000)) << "the picture never showed";
    desktop::Pump(500);
    desktop::Screenshot("startwindows_splash");
    const std::vector<std::string> types = desktop::WindowTypes(id);
    EXPECT_EQ(types.front(), "_NET_WM_WINDOW_TYPE_SPLASH");
    for (const desktop::ManagedWindow& m : desktop::ManagedWindows()) {
        if (m.id != id) continue;
        const std::vector<long> frame = desktop::FrameExtents(id);
        EXPECT_TRUE(std::all_of(frame.begin(), frame.end(), [](long e) { return e == 0; }))
            << "the window manager decorates the picture";
    }
    splash->DestroyWindow();  // deletes itself
    desktop::Pump(200);
}

// 文件 opened with Alt+F, its 新建(&N) chosen by its letter, then Ctrl+N:
// each new design shows its whole page.
TEST_F(StartWindowsTest, NewDesignsShowTheWholePage) {
    const size_t before = Designs();
    desktop::Key("alt+f");
    ASSERT_TRUE(desktop::WaitUntil([] { return QApplication::activePopupWidget() != nullptr; }, 3000)) << "no menu";
    desktop::Key("n");
    ASSERT_TRUE(desktop::WaitUntil([&] { return Designs() == before + 1; }, 5000)) << "the letter N did nothing";
    desktop::Pump(300);
    ExpectWholePage("新建(&N)");
    desktop::Key("ctrl+n");
    ASSERT_TRUE(desktop::WaitUntil([&] { return Designs() == before + 2; }, 5000)) << "Ctrl+N did nothing";
    desktop::Pump(300);
    desktop::Screenshot("startwindows_new_design");
    ExpectWholePage("Ctrl+N");
}

}  // namespace test_file_desktop_startwindows_test
