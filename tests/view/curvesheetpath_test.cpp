// The offset-curve sheet reached as a person reaches it: a double click
// with the pick tool on the curve in a view, the change confirmed as one
// undo step that rebuilds the offsets, or cancelled without a trace.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "objects/curves/edcurve.h"
#include "platform/win/dialogs/propsheet.h"
#include "tests/support/archivebytes.h"
#include "tests/support/sheettabs.h"
#include "tests/support/sheetpath.h"

namespace test_file_view_curvesheetpath_test {

using namespace testsupport;

namespace {

class CurveSheetPath : public SheetPathTest {
protected:
    // An offset curve on its first side only, 3 mm out, 2 mm kept for the
    // second side, over a line 40 mm long.
    CEdCurve* AddOffsetCurve() {
        auto* c = new CEdCurve;
        for (POINT p : {POINT{1000, 2000}, POINT{5000, 2000}}) c->AppendNode(p.x, p.y, 0, 0);
        c->m_nSideMode = CEdCurve::kFirstSide;
        c->m_dWidth1 = 300;
        c->m_dWidth2 = 200;
        c->Regenerate();
        c->RecalcBounds(TRUE);
        return Add(c);
    }
    // Click, then double click, at a design point, as the mouse sends them.
    void DoubleClickAtDesign(POINT design) {
        view->Viewport().DesignToDevice(design);
        const LPARAM at = MAKEPOINTLPARAM(design.x, design.y);
        view->SendMessage(WM_MOUSEMOVE, 0, at);
        view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
        view->SendMessage(WM_LBUTTONUP, 0, at);
        view->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, at);
        view->SendMessage(WM_LBUTTONUP, 0, at);
    }
    CEdCurve* Shown() { return static_cast<CEdCurve*>(Objects().front()); }
};

}  // namespace

TEST_F(CurveSheetPath, DoubleClickOpensTheOffsetCurveSheetAndOneUndoStepTakesItBack) {
    CEdCurve* curve = AddOffsetCurve();
    ASSERT_FALSE(curve->m_Side1.m_nodes.IsEmpty());
    ASSERT_TRUE(curve->m_Side2.m_nodes.IsEmpty());
    DriverScope scope(&driver);
    std::string caption;
    std::vector<std::string> tabs;
    bool firstEnabled = true, secondEnabled = false;
    driver.scripts.push_back([&](CWnd* w) {
        caption = w->GetWindowText().c_str();
        tabs = SheetTabs(w);
        CWnd* page = Page(w);
        ChooseComboItem(page->GetDlgItem(1005), 1);  // "第二侧有等距线"
        firstEnabled = page->GetDlgItem(1006)->IsWindowEnabled() != FALSE;
        secondEnabled = page->GetDlgItem(1007)->IsWindowEnabled() != FALSE;
        Click(w->GetDlgItem(IDOK));
    });
    const auto steps = view->Editing().m_undoList.GetCount();
    DoubleClickAtDesign({3000, 2000});
    ASSERT_TRUE(driver.scripts.empty()) << "no sheet opened";
    EXPECT_EQ("等距线", caption);
    EXPECT_EQ((std::vector<std::string>{"属性", "外框", "填充"}), tabs);
    EXPECT_FALSE(firstEnabled);
    EXPECT_TRUE(secondEnabled);
    CEdCurve* changed = Shown();
    EXPECT_EQ(CEdCurve::kSecondSide, changed->m_nSideMode);
    EXPECT_DOUBLE_EQ(200.0, changed->m_dWidth1);
    EXPECT_DOUBLE_EQ(300.0, changed->m_dWidth2);
    // The offset now lies 3 mm out on the second side.
    ASSERT_FALSE(changed->m_Side2.m_nodes.IsEmpty());
    EXPECT_EQ(300, std::abs(changed->m_Side2.m_nodes.GetHead().y - 2000));
    ASSERT_EQ(steps + 1, view->Editing().m_undoList.GetCount());
    EXPECT_EQ(300, LastStep()->m_nNumber);
    Command(static_cast<UINT>(CommandId::EditUndo));
    EXPECT_EQ(CEdCurve::kFirstSide, Shown()->m_nSideMode);
    EXPECT_DOUBLE_EQ(300.0, Shown()->m_dWidth1);
}

TEST_F(CurveSheetPath, CancelLeavesTheOffsetCurveAndTheUndoList) {
    CEdCurve* curve = AddOffsetCurve();
    const auto before = Store(*curve);
    const auto steps = view->Editing().m_undoList.GetCount();
    DriverScope scope(&driver);
    driver.scripts.push_back([&](CWnd* w) {
        CWnd* page = Page(w);
        ChooseComboItem(page->GetDlgItem(1005), 2);
        TypeInto(page->GetDlgItem(1007), "5");
        Click(page->GetDlgItem(1129));
        Click(w->GetDlgItem(IDCANCEL));
    });
    DoubleClickAtDesign({3000, 2000});
    ASSERT_TRUE(driver.scripts.empty()) << "no sheet opened";
    EXPECT_EQ(before, Store(*Shown()));
    EXPECT_EQ(steps, view->Editing().m_undoList.GetCount());
}

}  // namespace test_file_view_curvesheetpath_test
