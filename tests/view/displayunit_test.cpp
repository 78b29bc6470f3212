// The unit lengths are shown in follows the design whose window comes to the
// front: each design keeps the unit of its own grid and rulers.
#include <gtest/gtest.h>

#include "document/drawingdoc.h"
#include "document/layer.h"
#include "foundation/units.h"
#include "platform/win/winapp.h"
#include "shell/childframe.h"
#include "shell/mainframe.h"
#include "view/drawingview.h"
#include "view/grid.h"

namespace test_file_view_displayunit_test {

namespace {

class DisplayUnitOfTheActiveDesign : public ::testing::Test {
protected:
    struct Window {
        CDrawingDoc doc;
        CChildFrame* child = nullptr;
        CDrawingView* view = nullptr;
    };

    void SetUp() override {
        m_savedUnit = g_nDisplayUnit;
        main = new CMainFrame;
        ASSERT_TRUE(main->LoadFrame(0, WS_OVERLAPPEDWINDOW | WS_VISIBLE));
        app.m_pMainWnd = main;
    }
    void TearDown() override {
        if (main) main->DestroyWindow();
        app.m_pMainWnd = nullptr;
        g_nDisplayUnit = m_savedUnit;
    }
    // A design window whose grid and rulers count in unit.
    void Open(Window& w, int unit) {
        CGrid* grid = w.doc.FindGridLayer() ? w.doc.FindGridLayer()->GetGridObject() : nullptr;
        ASSERT_NE(nullptr, grid);
        grid->SetUnits(unit, unit);
        w.child = new CChildFrame;
        ASSERT_TRUE(w.child->LoadFrame(0, WS_OVERLAPPEDWINDOW | WS_VISIBLE, main));
        w.view = new CDrawingView;
        w.doc.AddView(w.view);
        ASSERT_TRUE(w.view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 320, 240), w.child,
                                   AFX_IDW_PANE_FIRST));
        w.child->SetActiveView(w.view);
    }

    CWinApp app;
    // The designs outlive their windows, which the main frame takes down.
    Window centimetres, inches;
    CMainFrame* main = nullptr;
    int m_savedUnit = kUnitMM;
};

}  // namespace

TEST_F(DisplayUnitOfTheActiveDesign, EachWindowBroughtForwardShowsItsOwnGridUnit) {
    Open(centimetres, kUnitCM);
    Open(inches, kUnitInch);
    struct Step {
        Window* window;
        int unit;
    };
    const Step steps[] = {{&centimetres, kUnitCM}, {&inches, kUnitInch}, {&centimetres, kUnitCM}};
    for (const Step& s : steps) {
        g_nDisplayUnit = kUnitMM;
        main->MDIActivate(s.window->child);
        ASSERT_EQ(s.window->view, main->GetActiveDrawingView());
        EXPECT_EQ(s.unit, g_nDisplayUnit) << "window with grid unit " << s.unit;
        EXPECT_EQ(GetUnitName(s.unit), GetCurrentUnitName());
    }
}

}  // namespace test_file_view_displayunit_test
