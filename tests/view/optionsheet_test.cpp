// The options sheet offscreen, opened as a person opens it ("选项(&O)" of
// the design view) and driven through its pages; the colour-to-needle and
// loose-thread colour tables.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "document/drawingdoc.h"
#include "document/layer.h"
#include "document/objectparamset.h"
#include "foundation/colors.h"
#include "foundation/devsettings.h"
#include "foundation/linkline.h"
#include "foundation/profileaccess.h"
#include "foundation/settings.h"
#include "foundation/sheetstartpage.h"
#include "foundation/units.h"
#include "platform/base/profile.h"
#include "platform/win/cmdtarget.h"
#include "platform/win/colordialog.h"
#include "platform/win/cwnd.h"
#include "platform/win/dlgtemplate.h"
#include "platform/win/keystate.h"
#include "platform/win/propsheet.h"
#include "shell/childframe.h"
#include "shell/mainframe.h"
#include "shell/shortcuts.h"
#include "shell/stitchoraapp.h"
#include "stitchobjects/fillobjects.h"
#include "tests/support/dialog_driver.h"
#include "tests/support/uicheck.h"
#include "tests/view/stitchcursor_fixture.h"
#include "ui/autosavepage.h"
#include "ui/colorneedledlg.h"
#include "ui/optionpages.h"
#include "ui/optionsheet.h"
#include "view/drawingview.h"
#include "view/inplaceedit.h"
#include "view/shaderenderer.h"

namespace test_file_view_optionsheet_test {

using namespace testsupport;

constexpr UINT kOptions = 32951;
constexpr const char* kStartKey = "OptionSheet_nStartPage";
// Tab positions of the full sheet.
enum Tab { kGeneral, kSnap, kHit, kAutoSave, kMonitor, kLink, kIO, kEmb, kPunch, kGraph, kInit, kShortcut };
constexpr const char* kCaptions[] = {"一般选项", "锁定", "命中", "自动保存", "显示/显示器", "连接线",
                                     "输入/输出", "绣花", "打版", "图形", "初始化", "快捷键"};

class OptionSheetTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("stitchora_options_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        SetProfilePath((dir / "Stitchora.ini").c_str());
        app.SetLanguageFolder((dir / "lang").c_str());
        ResetSystemDefaults(0);
        oldDriver = stitchora::win::SetTestDriver(&driver);
        main = new CMainFrame;
        ASSERT_TRUE(main->LoadFrame(0, WS_OVERLAPPEDWINDOW | WS_VISIBLE));
        app.m_pMainWnd = main;
        child = new CChildFrame;
        ASSERT_TRUE(child->LoadFrame(0, WS_OVERLAPPEDWINDOW | WS_VISIBLE, main));
        view = new CDrawingView;
        doc.AddView(view);
        ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), child,
                                 AFX_IDW_PANE_FIRST));
        while (!doc.m_layers.IsEmpty()) delete doc.m_layers.RemoveHead();
        doc.m_layers.AddTail(new CLayer(CString("A")));
        doc.m_posCurrentLayer = doc.m_layers.GetTailPosition();
        doc.m_dZoom = 1.0;
        child->SetActiveView(view);
        main->MDIActivate(child);
    }
    void TearDown() override {
        child->SetActiveView(nullptr, FALSE);
        main->DestroyWindow();
        app.m_pMainWnd = nullptr;
        stitchora::win::SetTestDriver(oldDriver);
        COptionInitPage::s_pfnPhysicalMemory = savedPhysical;
        ResetSystemDefaults(0);
        SetProfilePath("");
        std::filesystem::remove_all(dir);
    }
    // Opens the sheet as the menu item does; the script acts on it.
    void Options(const std::function<void(COptionSheet&)>& script) {
        driver.scripts.push_back([script](CWnd* w) { script(*static_cast<COptionSheet*>(w)); });
        view->SendMessage(WM_COMMAND, kOptions);
    }
    // Chooses a tab of the open sheet; the page it shows.
    template <class Page>
    static Page& Show(COptionSheet& sheet, int tab) {
        ChooseTab(sheet.GetTabControl(), tab);
        return *static_cast<Page*>(sheet.GetActivePage());
    }
    static void Ok(COptionSheet& sheet) { Click(sheet.GetDlgItem(IDOK)); }
    static void Cancel(COptionSheet& sheet) { Click(sheet.GetDlgItem(IDCANCEL)); }
    static bool Enabled(CWnd& page, int id) { return page.GetDlgItem(id)->IsWindowEnabled() != FALSE; }
    static bool Checked(CWnd& page, int id) { return static_cast<CButton*>(page.GetDlgItem(id))->GetCheck() != 0; }
    static CString Text(CWnd& page, int id) { return page.GetDlgItem(id)->GetWindowText(); }
    // A colour of the design, so that its usage holds it.
    void UseColor(int index) {
        static_cast<CLayer*>(doc.m_layers.GetTail())->m_objects.AddTail(cursortest::MakeRun({cursortest::Line(3, 0, 0, 100, index)}));
    }

    std::filesystem::path dir;
    DialogDriver driver;
    stitchora::win::TestDriver* oldDriver = nullptr;
    long long (*savedPhysical)() = COptionInitPage::s_pfnPhysicalMemory;
    CStitchoraApp app{0x0804};
    CDrawingDoc doc;
    CMainFrame* main = nullptr;
    CChildFrame* child = nullptr;
    CDrawingView* view = nullptr;
};

// ---------------------------------------------------------------- sheet

TEST_F(OptionSheetTest, ShowsTheTwelvePagesInOrderAndReopensOnTheStoredPage) {
    std::vector<std::string> captions;
    int active = -1;
    Options([&](COptionSheet& s) {
        for (int i = 0; i < s.GetPageCount(); ++i) captions.push_back(s.GetTabControl()->GetItemText(i).c_str());
        active = s.GetActiveIndex();
        Show<CPropertyPage>(s, kAutoSave);
        Ok(s);
    });
    EXPECT_EQ(captions, std::vector<std::string>(std::begin(kCaptions), std::end(kCaptions)));
    EXPECT_EQ(active, 0);
    EXPECT_EQ(CProfileAccess().GetProfileIntText("SECTION_SHEET_COMMON_PARA", kStartKey, -5), 3);

    struct Row {
        int stored;
        int opened;
    };
    for (const Row& row : {Row{5, 5}, Row{12, 0}, Row{-1, 0}}) {
        StoreSheetStartPage(kStartKey, row.stored);
        CString caption;
        Options([&](COptionSheet& s) {
            active = s.GetActiveIndex();
            caption = s.GetTabControl()->GetItemText(active);
            Cancel(s);
        });
        EXPECT_EQ(active, row.opened) << row.stored;
        EXPECT_EQ(std::string(caption), kCaptions[row.opened]) << row.stored;
    }
}

TEST_F(OptionSheetTest, LinkLineSelectorShowsThatPageAloneAndLeavesTheStartPage) {
    StoreSheetStartPage(kStartKey, 4);
    std::vector<std::string> captions;
    driver.scripts.push_back([&](CWnd* w) {
        auto& s = *static_cast<COptionSheet*>(w);
        for (int i = 0; i < s.GetPageCount(); ++i) captions.push_back(s.GetTabControl()->GetItemText(i).c_str());
        Ok(s);
    });
    view->ShowOptionSheet(COptionSheet::kLinkLinePages);
    EXPECT_EQ(captions, std::vector<std::string>{"连接线"});
    EXPECT_EQ(CProfileAccess().GetProfileIntText("SECTION_SHEET_COMMON_PARA", kStartKey, -5), 4);
}

TEST_F(OptionSheetTest, OkWritesOnlyThePagesShownAndCancelNothing) {
    Options([&](COptionSheet& s) {
        auto& general = Show<CPropertyPage>(s, kGeneral);
        TypeInto(general.GetDlgItem(1008), "0.5");
        // Values the pages never shown copied at the start change meanwhile.
        g_nMaxZoomPrevLevel = 55;
        m_MaxLenSnapToGrid = 7;
        Ok(s);
    });
    EXPECT_DOUBLE_EQ(m_CodeSPointSize, 50.0);
    EXPECT_EQ(g_nMaxZoomPrevLevel, 55);
    EXPECT_EQ(m_MaxLenSnapToGrid, 7);

    Options([&](COptionSheet& s) {
        TypeInto(Show<CPropertyPage>(s, kGeneral).GetDlgItem(1008), "1.2");
        Click(Show<CPropertyPage>(s, kSnap).GetDlgItem(1014));
        Click(Show<CPropertyPage>(s, kGraph).GetDlgItem(1200));
        Click(Show<CPropertyPage>(s, kInit).GetDlgItem(1282));
        Cancel(s);
    });
    EXPECT_DOUBLE_EQ(m_CodeSPointSize, 50.0);
    EXPECT_EQ(m_bMaxLenSnapToGrid, 0);
    EXPECT_EQ(g_graphSettings.bBackgroundImage, 1);
    EXPECT_EQ(g_initSettings.bDrawDuplication, 0);
}

// ---------------------------------------------------------------- look

TEST_F(OptionSheetTest, LooksAsItsTemplateSays) {
    const int tabs[] = {kGeneral, kSnap, kHit, kMonitor, kLink, kIO, kEmb, kPunch, kGraph, kInit, kShortcut};
    const UINT ids[] = {285, 292, 291, 283, 290, 294, 293, 348, 310, 331, 366};
    Options([&](COptionSheet& s) {
        for (size_t i = 0; i < std::size(tabs); ++i) {
            auto& page = Show<CDialog>(s, tabs[i]);
            stitchora::win::DialogTemplate t;
            ASSERT_TRUE(stitchora::win::LoadDialogTemplate(ids[i], t));
            const std::string name = "dialog_" + std::to_string(ids[i]);
            CheckDialogLook(page, t.cx, t.cy, name.c_str());
            CheckControlsAtTemplateRects(page, t);
        }
        QDir().mkpath(UiCheckFolder());
        s.ClientWidget()->grab().toImage().save(UiCheckFolder() + "/options_sheet.png", "PNG");
        Cancel(s);
    });
}

TEST_F(OptionSheetTest, ColourTablesLookAsTheirTemplatesSay) {
    UseColor(0);
    for (UINT id : {339u, 347u}) {
        stitchora::win::DialogTemplate t;
        ASSERT_TRUE(stitchora::win::LoadDialogTemplate(id, t));
        const std::string name = "dialog_" + std::to_string(id);
        driver.scripts.push_back([&](CWnd* w) {
            CheckDialogLook(*static_cast<CDialog*>(w), t.cx, t.cy, name.c_str());
            CheckControlsAtTemplateRects(*static_cast<CDialog*>(w), t);
            Click(w->GetDlgItem(IDCANCEL));
        });
        if (id == 339) {
            CColorNeedleDlg dlg(main);
            dlg.DoModal();
        } else {
            CLooseThreadColorDlg dlg(nullptr, nullptr, main);
            dlg.DoModal();
        }
    }
}

}  // namespace test_file_view_optionsheet_test
