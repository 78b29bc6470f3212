// The plotter sheet and its pages, driven as a person would: the page it
// opens on by task, the HPGL page's end point and refused values, the port
// page's settings on OK, and the look of the port and HPGL pages.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "foundation/devsettings.h"
#include "foundation/profileaccess.h"
#include "platform/base/profile.h"
#include "platform/win/dialogs/propsheet.h"
#include "tests/support/dialog_driver.h"
#include "tests/support/uicheck.h"
#include "ui/print/hpglpage.h"
#include "ui/print/plottersheet.h"
#include "ui/print/portcompage.h"
#include "ui/print/rwgraphpage.h"

namespace test_file_ui_plottersheet_test {

using namespace testsupport;

namespace {

constexpr int kIdInputUnit = 1381, kIdOutputUnit = 1385, kIdPageLength = 1392;
constexpr int kIdEndOrigin = 1391, kIdEndOffset = 1396, kIdOffsetX = 1397, kIdOffsetY = 1398;
constexpr int kIdCom2 = 1017, kIdBits7 = 1022, kIdEven = 1025, kIdStop2 = 1297;

class PlotterSheetTest : public TemplateTest {
protected:
    void SetUp() override {
        TemplateTest::SetUp();
        dir = std::filesystem::temp_directory_path() /
              ("stitchora_plotsheet_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
        SetProfilePath((dir / "Stitchora.ini").c_str());
        profile.SetStartupComplete(true);
        saved = g_graphSettings;
    }
    void TearDown() override {
        g_graphSettings = saved;
        SetProfilePath("");
        std::filesystem::remove_all(dir);
        TemplateTest::TearDown();
    }
    // The sheet of a task, opened modally; the script runs inside it.
    INT_PTR Run(int task, const std::function<void(CPlotterSheet&)>& script) {
        DriverScope scope(&driver);
        CPlotterSheet sheet(profile, "连接绘图仪", nullptr, 0, task);
        driver.scripts.push_back([&](CWnd*) { script(sheet); });
        return sheet.DoModal();
    }
    static void Close(CPlotterSheet& s) { Click(s.GetDlgItem(IDCANCEL)); }

    std::filesystem::path dir;
    CProfileAccess profile;
    GraphSettings saved;
    DialogDriver driver;
};

}  // namespace

TEST_F(PlotterSheetTest, EachTaskShowsItsPagesAndOpensWhereTheLastSheetClosed) {
    int pages = 0, active = -1;
    // A task-1 sheet closed on its first page (the HPGL page).
    Run(CPlotterSheet::kTaskPlotFile, [&](CPlotterSheet& s) {
        pages = s.GetPageCount();
        s.SetActivePage(0);
        Close(s);
    });
    EXPECT_EQ(pages, 2);
    EXPECT_EQ(profile.GetProfileIntText("SECTION_SHEET_COMMON_PARA", "PlotterSheet_iTask", -1), 1);
    // The plotter command's sheet puts the port page in front: the same
    // page is at index 1.
    Run(CPlotterSheet::kTaskPlotter, [&](CPlotterSheet& s) {
        pages = s.GetPageCount();
        active = s.GetActiveIndex();
        s.SetActivePage(2);
        Close(s);
    });
    EXPECT_EQ(pages, 3);
    EXPECT_EQ(active, 1);
    // A one-page sheet neither reads nor writes the start page.
    Run(CPlotterSheet::kTaskGraphic, [&](CPlotterSheet& s) {
        pages = s.GetPageCount();
        active = s.GetActiveIndex();
        Close(s);
    });
    EXPECT_EQ(pages, 1);
    EXPECT_EQ(active, 0);
    EXPECT_EQ(profile.GetProfileIntText("SECTION_SHEET_COMMON_PARA", "PlotterSheet_nStartPage", -1), 2);
    EXPECT_EQ(profile.GetProfileIntText("SECTION_SHEET_COMMON_PARA", "PlotterSheet_iTask", -1), 0);
    // Back in a task-1 sheet the graphic page is at index 1.
    Run(CPlotterSheet::kTaskPlotFile, [&](CPlotterSheet& s) {
        active = s.GetActiveIndex();
        Close(s);
    });
    EXPECT_EQ(active, 1);
}

TEST_F(PlotterSheetTest, TheOffsetEditsFollowTheEndPoint) {
    std::vector<int> enabled;
    Run(CPlotterSheet::kTaskPlotFile, [&](CPlotterSheet& s) {
        CHpglPage& p = *s.m_pHpglPage;
        s.SetActivePage(&p);
        auto both = [&] {
            enabled.push_back(p.GetDlgItem(kIdOffsetX)->IsWindowEnabled() && p.GetDlgItem(kIdOffsetY)->IsWindowEnabled());
        };
        both();
        Click(p.GetDlgItem(kIdEndOffset));
        both();
        Click(p.GetDlgItem(kIdEndOrigin));
        both();
        Click(p.GetDlgItem(kIdEndOffset));
        Click(s.GetDlgItem(IDOK));
    });
    EXPECT_EQ(enabled, (std::vector<int>{0, 1, 0}));
    EXPECT_EQ(g_graphSettings.plotter.PLT_iw_end, 2);
}

TEST_F(PlotterSheetTest, ValuesBelowTheirMinimumAreRefusedWhenTheEditIsLeft) {
    Run(CPlotterSheet::kTaskPlotFile, [&](CPlotterSheet& s) {
        CHpglPage& p = *s.m_pHpglPage;
        s.SetActivePage(&p);
        TypeInto(p.GetDlgItem(kIdInputUnit), "9");
        Click(p.GetDlgItem(kIdOutputUnit));
        // The refused edit keeps the focus until it holds a value it takes.
        TypeInto(p.GetDlgItem(kIdInputUnit), "1016");
        TypeInto(p.GetDlgItem(kIdPageLength), "5");
        Click(p.GetDlgItem(kIdOutputUnit));
        Close(s);
    });
    ASSERT_EQ(driver.boxes.size(), 2u);
    EXPECT_EQ(driver.boxes[0], "请输入大于等于10的整数.");
    EXPECT_EQ(driver.boxes[1], "请输入大于等于10.000的小数.");
}

TEST_F(PlotterSheetTest, ThePortPageKeepsItsChoicesOnOk) {
    Run(CPlotterSheet::kTaskPlotter, [&](CPlotterSheet& s) {
        CPortComPage& p = *s.m_pPortPage;
        s.SetActivePage(&p);
        for (int id : {kIdCom2, kIdBits7, kIdEven, kIdStop2}) Click(p.GetDlgItem(id));
        Click(s.GetDlgItem(IDOK));
    });
    const char* section = "COMMIUCATE_PORT_PARA_DEFAULT";
    EXPECT_EQ(profile.GetProfileIntText(section, "m_iPort", -9), 1);
    EXPECT_EQ(profile.GetProfileIntText(section, "m_nDataBit", -9), 7);
    EXPECT_EQ(profile.GetProfileIntText(section, "m_parity", -9), 1);
    EXPECT_EQ(profile.GetProfileIntText(section, "m_nStopBit", -9), 2);
    EXPECT_EQ(profile.GetProfileIntText(section, "m_BaudRate", -9), 9600);
}

TEST_F(PlotterSheetTest, LooksAsItsTemplateSays) {
    Run(CPlotterSheet::kTaskPlotter, [&](CPlotterSheet& s) {
        s.SetActivePage(0);
        CheckDialogLook(*s.m_pPortPage, 250, 136, "dialog_373");
        s.SetActivePage(1);
        CheckDialogLook(*s.m_pHpglPage, 250, 208, "dialog_376");
        Close(s);
    });
}

}  // namespace test_file_ui_plottersheet_test
