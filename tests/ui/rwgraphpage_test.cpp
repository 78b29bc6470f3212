// The graphic page of the plotter output, driven in a one-page sheet as a
// person would.
#include <gtest/gtest.h>

#include <functional>

#include "foundation/devsettings.h"
#include "platform/win/dialogs/propsheet.h"
#include "tests/support/dialog_driver.h"
#include "tests/support/uicheck.h"
#include "ui/print/rwgraphpage.h"

namespace test_file_ui_rwgraphpage_test {

using namespace testsupport;

namespace {

// Opens the plotter output's graphic page in a sheet of its own and checks how four tick boxes
// reach the global graph settings. The page loads the flags when shown, and OK writes the boxes
// back. TakeValues is a second way out, which copies the page's members but has an effect only
// once the page has been shown. The fixture clears the four flags before a test and restores the
// complete settings after it.
constexpr int kIdOutline = 1394, kIdNeedlePos = 1395, kIdClosed = 1396, kIdStitches = 1397;

class RwGraphPageTest : public TemplateTest {
protected:
    void SetUp() override {
        TemplateTest::SetUp();
        // A full copy of the global settings, so that TearDown also puts back fields other than
        // the four cleared here.
        saved = g_graphSettings;
        g_graphSettings.rwPara_bSObjOutline = g_graphSettings.rwPara_bRunSP = 0;
        g_graphSettings.rwPara_bStitch = g_graphSettings.rwPara_bClose = 0;
    }
    void TearDown() override {
        g_graphSettings = saved;
        TemplateTest::TearDown();
    }
    // The page belongs to the caller and outlives the sheet, so a test can go on using it after
    // the dialog has closed. The script gets the typed sheet and page, which is why the driver's
    // own window argument is ignored.
    INT_PTR Run(CRwGraphPage& page, const std::function<void(CPropertySheet&, CRwGraphPage&)>& script) {
        DriverScope scope(&driver);
        CPropertySheet sheet("");
        sheet.AddPage(&page);
        driver.scripts.push_back([&](CWnd*) { script(sheet, page); });
        return sheet.DoModal();
    }

    GraphSettings saved;
    DialogDriver driver;
};

}  // namespace

// One flag is already set and two boxes are clicked, so OK has to keep the old tick, add the two
// new ones and leave the fourth at 0.
TEST_F(RwGraphPageTest, TickedBoxesReachTheExportOptionsOnOk) {
    // Set before the page is built, so the page opens with this box ticked.
    g_graphSettings.rwPara_bStitch = 1;
    CRwGraphPage page;
    std::vector<int> shown;
    Run(page, [&](CPropertySheet& s, CRwGraphPage& p) {
        // The order is outline, needle positions, stitches, closed, which puts the preset tick
        // third in the expected list.
        for (int id : {kIdOutline, kIdNeedlePos, kIdStitches, kIdClosed}) shown.push_back(p.IsDlgButtonChecked(id));
        Click(p.GetDlgItem(kIdOutline));
        Click(p.GetDlgItem(kIdClosed));
        Click(s.GetDlgItem(IDOK));
    });
    EXPECT_EQ(shown, (std::vector<int>{0, 0, 1, 0}));
    EXPECT_EQ(g_graphSettings.rwPara_bSObjOutline, 1);
    EXPECT_EQ(g_graphSettings.rwPara_bClose, 1);
    EXPECT_EQ(g_graphSettings.rwPara_bRunSP, 0);
    EXPECT_EQ(g_graphSettings.rwPara_bStitch, 1);
}

// Both TakeValues calls find outline and closed set to 1 in the page; only the showing in between
// makes the second one count.
TEST_F(RwGraphPageTest, ValuesReachTheExportOptionsOnlyAfterThePageWasShown) {
    CRwGraphPage page;
    page.m_bOutline = page.m_bClosed = 1;
    page.TakeValues();
    EXPECT_EQ(g_graphSettings.rwPara_bSObjOutline, 0);
    EXPECT_EQ(g_graphSettings.rwPara_bClose, 0);
    // Shown and left with Cancel: an output started afterwards takes them.
    Run(page, [&](CPropertySheet& s, CRwGraphPage& p) {
        Click(p.GetDlgItem(kIdStitches));
        Click(s.GetDlgItem(IDCANCEL));
    });
    // The box was ticked but the sheet was cancelled, so the flag keeps its 0.
    EXPECT_EQ(g_graphSettings.rwPara_bStitch, 0);
    page.TakeValues();
    EXPECT_EQ(g_graphSettings.rwPara_bSObjOutline, 1);
    EXPECT_EQ(g_graphSettings.rwPara_bClose, 1);
}

TEST_F(RwGraphPageTest, LooksAsItsTemplateSays) {
    CRwGraphPage page;
    Run(page, [&](CPropertySheet& s, CRwGraphPage& p) {
        // The page is measured, not the sheet around it; 250 by 110 is its size in dialog units.
        CheckDialogLook(p, 250, 110, "dialog_377");
        Click(s.GetDlgItem(IDCANCEL));
    });
}

}  // namespace test_file_ui_rwgraphpage_test
