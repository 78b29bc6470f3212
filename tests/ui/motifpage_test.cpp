// The motif page on a sheet of its own, driven as a person would.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "library/motif.h"
#include "objects/rectangle.h"
#include "platform/win/propsheet.h"
#include "tests/support/dialog_driver.h"
#include "ui/motifpage.h"

namespace test_file_ui_motifpage_test {

using namespace testsupport;

namespace {

class MotifPageTest : public TemplateTest {
protected:
    // Runs a sheet holding only the page over the motif; script drives it.
    int RunSheet(CMotif* motif, const std::function<void(CWnd* sheet, CWnd* page)>& script) {
        CMotifPage page;
        page.m_pMotif = motif;
        CPropertySheet sheet("基元");
        sheet.AddPage(&page);
        DriverScope scope(&driver);
        driver.scripts.push_back(
            [&](CWnd* w) { script(w, static_cast<CPropertySheet*>(w)->GetActivePage()); });
        const int answer = int(sheet.DoModal());
        EXPECT_TRUE(driver.scripts.empty());
        return answer;
    }
    DialogDriver driver;
};

CMotif* BoxMotif(int w, int h, int kind) { return new CMotif(new CRectangle(0, 0, w, h), kind); }

bool Enabled(CWnd* page, int id) { return page->GetDlgItem(id)->IsWindowEnabled() != FALSE; }

}  // namespace

TEST_F(MotifPageTest, TheKindDecidesWhichEditsAreOpen) {
    for (int kind : {0, 1}) {
        std::unique_ptr<CMotif> motif(BoxMotif(2000, 1000, kind));
        RunSheet(motif.get(), [&](CWnd* sheet, CWnd* page) {
            for (int id : {1080, 1081, 1082, 1083}) EXPECT_EQ(Enabled(page, id), kind == 0) << "kind " << kind << " " << id;
            for (int id : {1078, 1079, 1084, 1085}) EXPECT_EQ(Enabled(page, id), kind == 1) << "kind " << kind << " " << id;
            Click(sheet->GetDlgItem(IDCANCEL));
        });
    }
}

TEST_F(MotifPageTest, KeepingTheRatioFollowsTheOpeningSize) {
    std::unique_ptr<CMotif> motif(BoxMotif(2000, 1000, 0));
    std::string height;
    RunSheet(motif.get(), [&](CWnd* sheet, CWnd* page) {
        EXPECT_EQ(std::string(page->GetDlgItem(1076)->GetWindowText().c_str()), "20.00");
        Click(page->GetDlgItem(1257));
        TypeInto(page->GetDlgItem(1076), "30");
        height = page->GetDlgItem(1077)->GetWindowText().c_str();
        TypeInto(page->GetDlgItem(1076), "40");
        Click(sheet->GetDlgItem(IDOK));
    });
    EXPECT_EQ(height, "15.00");
    RECT box{};
    ASSERT_TRUE(motif->GetBoundRect(box));
    EXPECT_EQ(box.right - box.left, 4000);
    EXPECT_EQ(box.bottom - box.top, 2000);
}

TEST_F(MotifPageTest, CancelLeavesTheMotifAndOkWritesTheLattice) {
    std::unique_ptr<CMotif> motif(BoxMotif(2000, 1000, 0));
    RunSheet(motif.get(), [&](CWnd* sheet, CWnd* page) {
        TypeInto(page->GetDlgItem(1080), "15");
        Click(sheet->GetDlgItem(IDCANCEL));
    });
    EXPECT_EQ(motif->m_dRowSpacing, 1000.0);
    RunSheet(motif.get(), [&](CWnd* sheet, CWnd* page) {
        TypeInto(page->GetDlgItem(1080), "15");
        TypeInto(page->GetDlgItem(1081), "2.5");
        Click(sheet->GetDlgItem(IDOK));
    });
    EXPECT_NEAR(motif->m_dRowSpacing, 1500.0, 1e-9);
    EXPECT_NEAR(motif->m_dRowOffset, 250.0, 1e-9);
    EXPECT_EQ(motif->m_nMode, 0);
}

TEST_F(MotifPageTest, AMotifWithoutWidthKeepsItsX) {
    std::unique_ptr<CMotif> motif(new CMotif(new CRectangle(0, 0, 0, 1000), 1));
    RunSheet(motif.get(), [&](CWnd* sheet, CWnd* page) {
        TypeInto(page->GetDlgItem(1077), "20");
        Click(sheet->GetDlgItem(IDOK));
    });
    RECT box{};
    ASSERT_TRUE(motif->GetBoundRect(box));
    EXPECT_EQ(box.right - box.left, 0);
    EXPECT_EQ(box.bottom - box.top, 2000);
}

}  // namespace test_file_ui_motifpage_test
