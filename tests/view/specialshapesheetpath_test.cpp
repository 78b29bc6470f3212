// A special stitch shape's sheet reached as a person reaches it: a double
// click with the pick tool on a bird shape in a view, the change confirmed
// as one undo step with the shape sewn anew, or cancelled without a trace.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "objects/curves/polyline.h"
#include "platform/win/dialogs/propsheet.h"
#include "stitchobjects/shapes/specialshapes.h"
#include "tests/support/archivebytes.h"
#include "tests/support/sheetpath.h"

namespace test_file_view_specialshapesheetpath_test {

using namespace testsupport;

namespace {

CPolyLine* Rail(POINT a, POINT b) {
    POINT pts[] = {a, b};
    return new CPolyLine(pts, 2);
}

class SpecialShapeSheetPath : public SheetPathTest {
protected:
    // A bird between two rails 60 mm long and 20 mm apart, sewn, selected.
    CBirdShape* AddBird() {
        auto* bird = new CBirdShape;
        bird->AddGuide(Rail({0, 0}, {6000, 0}), kRoleOutline);
        bird->AddGuide(Rail({0, 2000}, {6000, 2000}), kRoleOutline);
        EXPECT_EQ(1, bird->GenerateStitches());
        Add(bird);
        Select({bird});
        return bird;
    }
};

}  // namespace

TEST_F(SpecialShapeSheetPath, DoubleClickOpensTheBirdSheetAndOkIsOneStep) {
    CBirdShape* bird = AddBird();
    DriverScope scope(&driver);
    std::string caption;
    std::vector<std::string> tabs;
    driver.scripts.push_back([&](CWnd* w) {
        auto* sheet = static_cast<CPropertySheet*>(w);
        caption = w->GetWindowText().c_str();
        for (int i = 0; i < sheet->GetPageCount(); ++i) tabs.push_back(sheet->GetPage(i)->GetTabText().c_str());
        CWnd* page = sheet->GetActivePage();
        Click(page->GetDlgItem(1017));  // 双鸟
        TypeInto(page->GetDlgItem(1206), "3");
        Click(w->GetDlgItem(IDOK));
    });
    const auto steps = view->Editing().m_undoList.GetCount();
    const auto stitchesBefore = Store(bird->m_stitch);
    DoubleClickOn(bird);
    ASSERT_TRUE(driver.scripts.empty()) << "no sheet opened";
    EXPECT_EQ("鸟针", caption);
    EXPECT_EQ((std::vector<std::string>{"针法参数", "连接线", "通用", "轮廓及内孔纹理"}), tabs);
    auto* changed = dynamic_cast<CBirdShape*>(Objects().front());
    ASSERT_NE(nullptr, changed);
    EXPECT_EQ(1, changed->m_params.kind);
    EXPECT_EQ(3, changed->m_params.repeat);
    ASSERT_EQ(steps + 1, view->Editing().m_undoList.GetCount());
    EXPECT_EQ(300, LastStep()->m_nNumber);
    // Sewn anew with the new block: the stitches a fresh generation gives.
    std::unique_ptr<CStitchRun> fresh(changed->Clone());
    ASSERT_EQ(1, fresh->GenerateStitches());
    EXPECT_EQ(Store(fresh->m_stitch), Store(changed->m_stitch));
    EXPECT_NE(stitchesBefore, Store(changed->m_stitch));
}

TEST_F(SpecialShapeSheetPath, CancelLeavesTheBirdAndTheUndoList) {
    CBirdShape* bird = AddBird();
    const auto before = Store(*bird);
    const auto steps = view->Editing().m_undoList.GetCount();
    DriverScope scope(&driver);
    driver.scripts.push_back([&](CWnd* w) {
        CWnd* page = static_cast<CPropertySheet*>(w)->GetActivePage();
        Click(page->GetDlgItem(1017));
        TypeInto(page->GetDlgItem(1206), "3");
        Click(w->GetDlgItem(IDCANCEL));
    });
    DoubleClickOn(bird);
    ASSERT_TRUE(driver.scripts.empty()) << "no sheet opened";
    EXPECT_EQ(before, Store(*static_cast<CBirdShape*>(Objects().front())));
    EXPECT_EQ(steps, view->Editing().m_undoList.GetCount());
}

}  // namespace test_file_view_specialshapesheetpath_test
