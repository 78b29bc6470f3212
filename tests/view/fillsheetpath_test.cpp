// The fill sheets reached as a person reaches them: a double click with the
// pick tool on a tatami fill in a view, the change confirmed as one undo
// step that fills the region anew, or cancelled without a trace.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/win/dialogs/propsheet.h"
#include "stitchobjects/fillobjects.h"
#include "tests/objects/guidetestsupport.h"
#include "tests/support/sheettabs.h"
#include "tests/support/archivebytes.h"
#include "tests/support/sheetpath.h"

namespace test_file_view_fillsheetpath_test {

using namespace testsupport;

namespace {

class FillSheetPath : public SheetPathTest {
protected:
    // A 20 mm square filled, selected.
    template <class Fill>
    Fill* AddSquare() {
        auto* fill = new Fill;
        guidetest::WithGuides(
            *fill, {{guidetest::Outline({{0, 0}, {2000, 0}, {2000, 2000}, {0, 2000}, {0, 0}}, true), kRoleOutline}});
        fill->GenerateStitches();
        fill->RecalcBounds(1);
        Add(fill);
        Select({fill});
        return fill;
    }
    static int Needles(CObject* obj) { return static_cast<CStitchRun*>(obj)->m_stitch.GetPointCount(); }
};

}  // namespace

TEST_F(FillSheetPath, DoubleClickOpensTheTatamiSheetAndOneUndoStepTakesItBack) {
    CCeed* ceed = AddSquare<CCeed>();
    const int needlesBefore = Needles(ceed);
    ASSERT_GT(needlesBefore, 50);
    DriverScope scope(&driver);
    std::string caption;
    std::vector<std::string> tabs;
    driver.scripts.push_back([&](CWnd* w) {
        caption = w->GetWindowText().c_str();
        tabs = SheetTabs(w);
        TypeInto(Page(w)->GetDlgItem(1231), "0.5");
        Click(Page(w)->GetDlgItem(1142));
        Click(w->GetDlgItem(IDOK));
    });
    const auto steps = view->Editing().m_undoList.GetCount();
    DoubleClickOn(ceed);
    ASSERT_TRUE(driver.scripts.empty()) << "no sheet opened";
    EXPECT_EQ("他他米", caption);
    EXPECT_EQ((std::vector<std::string>{"密度及其它", "打底", "连接线", "通用", "轮廓及内孔纹理", "主纹理"}), tabs);
    auto* changed = static_cast<CCeed*>(Objects().front());
    EXPECT_DOUBLE_EQ(0.5, changed->m_params.density);
    EXPECT_EQ(3, changed->m_params.boundaryType);
    // The region was filled anew with rows further apart.
    EXPECT_LT(Needles(changed), needlesBefore);
    ASSERT_EQ(steps + 1, view->Editing().m_undoList.GetCount());
    EXPECT_EQ(300, LastStep()->m_nNumber);
    Command(static_cast<UINT>(CommandId::EditUndo));
    auto* restored = static_cast<CCeed*>(Objects().front());
    EXPECT_DOUBLE_EQ(0.4, restored->m_params.density);
    EXPECT_EQ(0, restored->m_params.boundaryType);
    EXPECT_EQ(needlesBefore, Needles(restored));
}

TEST_F(FillSheetPath, CancelLeavesTheTatamiAndTheUndoList) {
    CCeed* ceed = AddSquare<CCeed>();
    const auto before = Store(*ceed);
    const auto steps = view->Editing().m_undoList.GetCount();
    DriverScope scope(&driver);
    driver.scripts.push_back([&](CWnd* w) {
        TypeInto(Page(w)->GetDlgItem(1231), "0.9");
        Click(Page(w)->GetDlgItem(1139));
        TypeInto(Page(w)->GetDlgItem(1002), "20");
        Click(w->GetDlgItem(IDCANCEL));
    });
    DoubleClickOn(ceed);
    ASSERT_TRUE(driver.scripts.empty()) << "no sheet opened";
    EXPECT_TRUE(driver.boxes.empty()) << driver.boxes.front();
    EXPECT_EQ(before, Store(*static_cast<CCeed*>(Objects().front())));
    EXPECT_EQ(steps, view->Editing().m_undoList.GetCount());
}

}  // namespace test_file_view_fillsheetpath_test
