// The options sheet offscreen, opened as a person opens it ("选项(&O)" of
// the design view) and driven through its pages; the colour-to-needle and
// loose-thread colour tables.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "view/commands/commandgroups.h"
#include "document/drawingdoc.h"
#include "document/layer.h"
#include "document/objectparamset.h"
#include "objects/curves/edcurve.h"
#include "foundation/colors.h"
#include "foundation/devsettings.h"
#include "foundation/linkline.h"
#include "foundation/objectlist.h"
#include "foundation/profileaccess.h"
#include "foundation/settings.h"
#include "foundation/sheetstartpage.h"
#include "foundation/units.h"
#include "lettering/text.h"
#include "lettering/word.h"
#include "platform/base/profile.h"
#include "platform/win/cmdtarget.h"
#include "platform/win/dialogs/colordialog.h"
#include "platform/win/cwnd.h"
#include "platform/win/dialogs/dlgtemplate.h"
#include "platform/win/keystate.h"
#include "platform/win/dialogs/propsheet.h"
#include "platform/win/sysinfo.h"
#include "shell/childframe.h"
#include "shell/mainframe.h"
#include "shell/shortcuts.h"
#include "shell/stitchoraapp.h"
#include "stitchobjects/fillobjects.h"
#include "stitchobjects/run.h"
#include "tests/support/dialog_driver.h"
#include "tests/support/uicheck.h"
#include "tests/support/workbuffer.h"
#include "tests/view/stitchcursor_fixture.h"
#include "ui/options/autosavepage.h"
#include "ui/threads/colorneedledlg.h"
#include "ui/options/optionpages.h"
#include "ui/options/optionsheet.h"
#include "view/drawingview.h"
#include "view/inplaceedit.h"
#include "view/shaded/shaderenderer.h"

namespace test_file_view_optionsheet_test {

using namespace testsupport;

constexpr UINT kOptions = 32951;
constexpr const char* kStartKey = "OptionSheet_nStartPage";
// Tab positions of the full sheet.
enum Tab { kGeneral, kSnap, kHit, kAutoSave, kMonitor, kLink, kIO, kEmb, kPunch, kGraph, kInit, kShortcut };
// Indexed by Tab, so both must keep the same order and length. A new page needs an entry in each.
constexpr const char* kCaptions[] = {"一般选项", "锁定", "命中", "自动保存", "显示/显示器", "连接线",
                                     "输入/输出", "绣花", "打版", "图形", "初始化", "快捷键"};

// Sets up a main frame, a child frame and a design view around one document, with its profile in a
// temporary folder. A test changes the global settings, opens the sheet with Options and checks
// the globals after it closes; set-up and TearDown both reset those globals, as they outlive each
// test.
class OptionSheetTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name make the folder unique, so tests running side by side do not
        // share a profile.
        dir = std::filesystem::temp_directory_path() /
              ("stitchora_options_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        // The profile is redirected before the defaults are reset and the frames are created, so
        // whatever they read or write stays in the temporary folder.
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
        // The document's own layers have been deleted, so the current position is set anew; the
        // old one pointed into the emptied list. UseColor relies on this layer being there.
        doc.m_layers.AddTail(new CLayer(CString("A")));
        doc.m_posCurrentLayer = doc.m_layers.GetTailPosition();
        doc.m_dZoom = 1.0;
        child->SetActiveView(view);
        main->MDIActivate(child);
        // As at start-up: the shortcuts are the main window's.
        main->GetShortcutTable().RegisterAll(main);
    }
    void TearDown() override {
        // The view is detached from its frame first, then the main window takes its child windows
        // down with it. The application's pointer is cleared next, as the window it named is
        // destroyed.
        child->SetActiveView(nullptr, FALSE);
        main->DestroyWindow();
        app.m_pMainWnd = nullptr;
        stitchora::win::SetTestDriver(oldDriver);
        // Tests replace this static function pointer to fake a memory size; without the restore
        // the fake would reach later tests.
        COptionInitPage::s_pfnPhysicalMemory = savedPhysical;
        ResetSystemDefaults(0);
        SetProfilePath("");
        std::filesystem::remove_all(dir);
    }
    // Opens the sheet as the menu item does; the script acts on it.
    void Options(const std::function<void(COptionSheet&)>& script) {
        // The script is copied into the queue. SendMessage below returns only after the modal
        // sheet has closed, so a caller can check its results right after Options. A script that
        // opens a further sheet queues the script for it first.
        driver.scripts.push_back([script](CWnd* w) { script(*static_cast<COptionSheet*>(w)); });
        view->SendMessage(WM_COMMAND, kOptions);
    }
    // Chooses a tab of the open sheet; the page it shows.
    template <class Page>
    static Page& Show(COptionSheet& sheet, int tab) {
        // The cast is unchecked: the caller must name a type that fits the page at this tab.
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
        // The colour index is zero-based, while the colour tables show it from one: UseColor(4)
        // appears as row "5".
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
    bool allTabsShown = false;
    Options([&](COptionSheet& s) {
        for (int i = 0; i < s.GetPageCount(); ++i) captions.push_back(s.GetTabControl()->GetItemText(i).c_str());
        // A person reaches every page: the last tab lies inside the strip.
        CRect last, strip;
        // Compares the right edge of the last tab with the strip's client area; a tab beyond it
        // could only be reached by scrolling.
        s.GetTabControl()->GetItemRect(s.GetPageCount() - 1, &last);
        s.GetTabControl()->GetClientRect(&strip);
        allTabsShown = last.right <= strip.right;
        active = s.GetActiveIndex();
        Show<CPropertyPage>(s, kAutoSave);
        Ok(s);
    });
    EXPECT_EQ(captions, std::vector<std::string>(std::begin(kCaptions), std::end(kCaptions)));
    EXPECT_TRUE(allTabsShown);
    EXPECT_EQ(active, 0);
    // The page open at OK is the one stored: kAutoSave is 3. The fallback -5 shows up if nothing
    // was written.
    EXPECT_EQ(CProfileAccess().GetProfileIntText("SECTION_SHEET_COMMON_PARA", kStartKey, -5), 3);

    struct Row {
        int stored;
        int opened;
    };
    // Valid pages are 0 to 11. 5 opens as stored, while 12, one past the end, and -1 both fall
    // back to the first page.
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
    // The sheet with a single page would have to store 0. Finding 4 afterwards shows that it
    // leaves the full sheet's page alone.
    StoreSheetStartPage(kStartKey, 4);
    std::vector<std::string> captions;
    driver.scripts.push_back([&](CWnd* w) {
        auto& s = *static_cast<COptionSheet*>(w);
        for (int i = 0; i < s.GetPageCount(); ++i) captions.push_back(s.GetTabControl()->GetItemText(i).c_str());
        Ok(s);
    });
    // Opened by a direct call instead of the menu command, so the script above is queued by hand
    // and not through Options.
    view->CommandGroups().Settings().ShowOptionSheet(COptionSheet::kLinkLinePages);
    EXPECT_EQ(captions, std::vector<std::string>{"连接线"});
    EXPECT_EQ(CProfileAccess().GetProfileIntText("SECTION_SHEET_COMMON_PARA", kStartKey, -5), 4);
}

TEST_F(OptionSheetTest, OkWritesOnlyThePagesShownAndCancelNothing) {
    Options([&](COptionSheet& s) {
        auto& general = Show<CPropertyPage>(s, kGeneral);
        TypeInto(general.GetDlgItem(1008), "0.5");
        // Values the pages never shown copied at the start change meanwhile.
        g_nMaxZoomPrevLevel = 55;
        // Both globals belong to pages not opened in this round. If OK wrote back every page's
        // copy, 55 and 7 would be overwritten with the older values.
        m_MaxLenSnapToGrid = 7;
        Ok(s);
    });
    // Typed in millimetres and held in hundredths: 0.5 becomes 50.0.
    EXPECT_DOUBLE_EQ(m_CodeSPointSize, 50.0);
    EXPECT_EQ(g_nMaxZoomPrevLevel, 55);
    EXPECT_EQ(m_MaxLenSnapToGrid, 7);

    Options([&](COptionSheet& s) {
        // Changes four pages and cancels. The point size must still be the 50.0 of the first
        // round, where an accepted 1.2 would have made it 120.0.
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


// ---------------------------------------------------------------- general

TEST_F(OptionSheetTest, GeneralPageCompactsTheCursorSlotsAndKeepsTheirValuesValid) {
    // Slots 2, 5 and 9 are filled with gaps between them. The page lists them packed as 0, 1 and
    // 2, with the first undefined slot after them.
    g_iUserCursorInfoType[2] = 1;
    g_dUserCursorInfoValue[2] = 2.5;
    g_iUserCursorInfoType[5] = 6;
    g_dUserCursorInfoValue[5] = 3.2;
    g_iUserCursorInfoType[9] = 8;
    g_dUserCursorInfoValue[9] = 4;
    std::vector<std::string> slots;
    Options([&](COptionSheet& s) {
        auto& page = Show<CPropertyPage>(s, kGeneral);
        auto* list = static_cast<CComboBox*>(page.GetDlgItem(1371));
        for (int i = 0; i < 4; ++i) {
            CString text;
            list->GetLBText(i, text);
            slots.push_back(text.c_str());
        }
        // The side-length slot, now second, becomes a slot without a value.
        ChooseComboItem(list, 1);
        // Kind 2 takes no value, so the 3.2 that moved here with the side-length slot must be
        // stored as 0. The cone slot ends at index 2, and the old place at index 5 is cleared.
        ChooseComboItem(page.GetDlgItem(1372), 2);
        Ok(s);
    });
    EXPECT_EQ(slots, (std::vector<std::string>{"圆:指定半径", "正方形:指定边长", "锥形:指定锥号", "无定义"}));
    EXPECT_EQ(g_iUserCursorInfoType[1], 2);
    EXPECT_EQ(g_dUserCursorInfoValue[1], 0.0);
    EXPECT_EQ(g_iUserCursorInfoType[2], 8);
    EXPECT_EQ(g_iUserCursorInfoType[5], 0);
}

TEST_F(OptionSheetTest, GeneralPageRefusesAConeNumberAboveFifteen) {
    g_iUserCursorInfoType[0] = 8;
    g_dUserCursorInfoValue[0] = 3;
    bool stillOpen = false;
    CString label;
    Options([&](COptionSheet& s) {
        auto& page = Show<CPropertyPage>(s, kGeneral);
        label = Text(page, 1376);
        // One above the largest cone number. OK must refuse it with a message naming 15 and keep
        // the sheet open.
        TypeInto(page.GetDlgItem(1020), "16");
        Ok(s);
        stillOpen = s.GetSafeHwnd() != nullptr;
        // The refused OK leaves the sheet running, so the script has to cancel it; otherwise the
        // modal loop would not end and Options would not return.
        Cancel(s);
    });
    EXPECT_EQ(std::string(label), "指定锥号:");
    EXPECT_TRUE(stillOpen);
    ASSERT_FALSE(driver.boxes.empty());
    EXPECT_NE(driver.boxes.back().find("15"), std::string::npos) << driver.boxes.back();
    EXPECT_EQ(g_dUserCursorInfoValue[0], 3.0);
}

// ---------------------------------------------------------------- snap, hit, link line

TEST_F(OptionSheetTest, SnapAndHitEditsFollowTheirSwitchesAndAreWrittenWhenDisabled) {
    m_bMaxLenSnapToGrid = 1;
    m_MaxLenSnapToGrid = 30;
    g_ppoData.bWithIntersect = 0;
    g_bRectPickRightToLeftMode = 0;
    g_ppoData.bByStitchLine = 1;
    m_nHitStitchPointMode = 3;
    bool gridEdit = true, shortest = true, both = false, byOutline = true, byStitch = true;
    Options([&](COptionSheet& s) {
        auto& snap = Show<CPropertyPage>(s, kSnap);
        // Switches the grid snap off, which disables its length edit. The 30 in that edit is still
        // written on OK.
        Click(snap.GetDlgItem(1014));
        gridEdit = Enabled(snap, 1003);
        auto& hit = Show<CPropertyPage>(s, kHit);
        byOutline = Enabled(hit, 1354);
        byStitch = Enabled(hit, 1355);
        // The distance edit 1017 needs both switches: it stays disabled after 1118 alone and opens
        // only once 1119 is on as well.
        Click(hit.GetDlgItem(1118));  // "最短距离"
        shortest = Enabled(hit, 1017);
        Click(hit.GetDlgItem(1119));
        both = Enabled(hit, 1017);
        // What the pages hold goes back, whatever happened meanwhile.
        m_MaxLenSnapToGrid = 9;
        g_ppoData.bByStitchLine = 0;
        Ok(s);
    });
    EXPECT_FALSE(gridEdit);
    EXPECT_FALSE(shortest);
    EXPECT_TRUE(both);
    EXPECT_FALSE(byOutline);
    EXPECT_FALSE(byStitch);
    EXPECT_EQ(m_bMaxLenSnapToGrid, 0);
    // The 9 set while the sheet was open is lost. A page that has been shown writes back
    // everything it holds, disabled controls included.
    EXPECT_EQ(m_MaxLenSnapToGrid, 30);
    EXPECT_EQ(g_ppoData.bByStitchLine, 1);
    EXPECT_EQ(m_nHitStitchPointMode, 3);
}

TEST_F(OptionSheetTest, LinkLineParametersReachTheUniformRecordOnlyWhileItIsUsed) {
    m_bGlobalLinkPara = 1;
    m_bPostStitchLinkLineNeedle = 0;
    g_linkLineParams.LockMode = 0;
    bool headChecked = false, headEnabled = true;
    int lockMode = -1;
    // The order matters: the first round switches the uniform record off and must leave the global
    // LockMode at 0. After the round that keeps it, the global holds the edited mode and a check
    // for 0 could not succeed.
    for (bool keepUniform : {false, true}) {
        Options([&](COptionSheet& s) {
            auto& page = Show<COptionLinkPage>(s, kLink);
            headChecked = Checked(page, 1087);
            headEnabled = Enabled(page, 1087);
            // Queued before the click on 1114, which opens the inner sheet and returns only when
            // that sheet is closed. The page's record can then be read on the next line.
            driver.scripts.push_back([](CWnd* w) {
                auto* sheet = static_cast<CPropertySheet*>(w);
                Click(sheet->GetActivePage()->GetDlgItem(1093));  // "总是锁针"
                Click(w->GetDlgItem(IDOK));
            });
            Click(page.GetDlgItem(1114));
            lockMode = page.m_link.LockMode;
            if (!keepUniform) Click(page.GetDlgItem(1113));
            Ok(s);
        });
        // With the uniform record in use the page shows box 1087 checked but locked, although
        // m_bPostStitchLinkLineNeedle is 0.
        EXPECT_TRUE(headChecked);
        EXPECT_FALSE(headEnabled);
        EXPECT_NE(lockMode, 0) << "the sheet edited the page's record";
        EXPECT_EQ(g_linkLineParams.LockMode, keepUniform ? lockMode : 0) << keepUniform;
        EXPECT_EQ(m_bGlobalLinkPara, keepUniform ? 1 : 0);
        // The first round stored 0 here, so the second needs the switch turned on again.
        m_bGlobalLinkPara = 1;
    }
}

// ---------------------------------------------------------------- embroidery, punching

TEST_F(OptionSheetTest, SetAsDefaultPasteModeActsAtOnceAndLastsAcrossARestart) {
    CString shown;
    Options([&](COptionSheet& s) {
        auto& page = Show<CPropertyPage>(s, kEmb);
        Click(page.GetDlgItem(1181));  // "将复制对象偏移粘贴"
        // This button writes the default at once, which is why the Cancel after it does not take
        // the choice back.
        Click(page.GetDlgItem(5303));
        shown = Text(page, 5302);
        Cancel(s);
    });
    EXPECT_EQ(std::string(shown), "当前缺省 : 将复制对象偏移粘贴");
    EXPECT_EQ(g_embroiderySysParams.nPasteTypeDfltT, 2);
    EXPECT_EQ(g_embroiderySysParams.nPasteTypeDfltF, 2);
    CProfileAccess profile;
    profile.SetStartupComplete(true);
    WriteEmbroiderySections(profile, g_embroiderySysParams);
    // Clears the record between writing and reading, so that the 2 found afterwards can only have
    // come from the profile. This plays the part of a restart.
    EmbroiderySysParams::Init(g_embroiderySysParams);
    ReadEmbroiderySections(profile, g_embroiderySysParams);
    EXPECT_EQ(g_embroiderySysParams.nPasteTypeDfltT, 2) << "the next start pastes that way";
}

TEST_F(OptionSheetTest, StitchDefaultsEditedThroughSetTakeEffectOnlyOnOk) {
    // Looks the default up afresh on each call instead of keeping a pointer across the sheets.
    auto runDefault = [] { return static_cast<CRun*>(GetMainFrame()->GetObjectParams().GetDefaultObject(201)); };
    ASSERT_NE(runDefault(), nullptr);
    const double before = runDefault()->m_link.LockLength;
    // Cancel comes first, while the default still has its old length, so the OK round starts from
    // the same value and must end at exactly before + 1.5.
    for (bool confirm : {false, true}) {
        bool sheetRan = false;
        Options([&](COptionSheet& s) {
            auto& page = Show<COptionEmbPage>(s, kEmb);
            ChooseComboItem(page.GetDlgItem(1166), 1);  // the run kind
            driver.scripts.push_back([&page, &sheetRan, before](CWnd* w) {
                sheetRan = true;
                // What the sheet edits is the page's own default.
                static_cast<CRun*>(page.m_pParams->GetDefaultObject(201))->m_link.LockLength = before + 1.5;
                Click(w->GetDlgItem(IDOK));
            });
            Click(page.GetDlgItem(1167));
            confirm ? Ok(s) : Cancel(s);
        });
        ASSERT_TRUE(sheetRan);
        EXPECT_DOUBLE_EQ(runDefault()->m_link.LockLength, confirm ? before + 1.5 : before) << confirm;
    }
}

TEST_F(OptionSheetTest, AnOffsetGuideEditedThroughTheSatinDefaultTakesEffectOnlyOnOk) {
    // A set without offset guides, as an older parameter file leaves it.
    auto satinDefault = [] { return static_cast<CStitchRun*>(GetMainFrame()->GetObjectParams().GetDefaultObject(202)); };
    ASSERT_NE(satinDefault(), nullptr);
    // With no guides left, GetTextureCurve has nothing to return, so a curve found later must come
    // from this sheet.
    DeleteAllObjects(satinDefault()->m_guides);
    for (bool confirm : {false, true}) {
        bool sheetRan = false;
        Options([&](COptionSheet& s) {
            auto& page = Show<COptionEmbPage>(s, kEmb);
            ChooseComboItem(page.GetDlgItem(1166), 2);  // the satin kind
            driver.scripts.push_back([&sheetRan](CWnd* w) {
                auto& sheet = *static_cast<CPropertySheet*>(w);
                ChooseTab(sheet.GetTabControl(), sheet.GetPageCount() - 1);  // the centre-line page
                TypeInto(sheet.GetActivePage()->GetDlgItem(1257), "2.5");
                sheetRan = true;
                Click(w->GetDlgItem(IDOK));
            });
            Click(page.GetDlgItem(1167));
            confirm ? Ok(s) : Cancel(s);
        });
        ASSERT_TRUE(sheetRan);
        const CEdCurve* guide = GetMainFrame()->GetObjectParams().GetTextureCurve(202);
        // Even though the inner sheet was confirmed, cancelling the options must leave the set
        // without a guide.
        if (!confirm) {
            EXPECT_EQ(guide, nullptr) << "Cancel leaves the set as it was";
            continue;
        }
        ASSERT_NE(guide, nullptr);
        // The width typed as 2.5 mm is held in hundredths: 250.0.
        EXPECT_DOUBLE_EQ(guide->m_dWidth1, 250.0);
    }
}

// The texture page of a stitch default writes the set in force at its own
// OK; the options' OK after it must not put the old kind back.
TEST_F(OptionSheetTest, TexturePageChoiceSurvivesTheOptionsOk) {
    struct Row {
        const char* name;
        int type;
        int kindEntry;    // in the stitch-kind combo 1166
        int tabFromEnd;   // the texture page's tab, counted from the last
        int textureKind;  // entry of combo 1340
    };
    // The texture tab is counted from the end: with N pages the satin sheet has it at N - 2, the
    // other at N - 1, its last.
    const Row rows[] = {{"satin", 202, 2, 2, 2}, {"ceed", 209, 10, 1, 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto kind = [&row] { return *GetMainFrame()->GetObjectParams().GetMainTextTypeSlot(row.type); };
        // The chosen entry must differ from the kind in force, or the check after OK would hold
        // without any change having been made.
        ASSERT_NE(kind(), row.textureKind);
        CObject* const defaultBefore = GetMainFrame()->GetObjectParams().GetDefaultObject(row.type);
        bool sheetRan = false;
        Options([&](COptionSheet& s) {
            auto& page = Show<COptionEmbPage>(s, kEmb);
            ChooseComboItem(page.GetDlgItem(1166), row.kindEntry);
            driver.scripts.push_back([&sheetRan, &row](CWnd* w) {
                auto& sheet = *static_cast<CPropertySheet*>(w);
                ChooseTab(sheet.GetTabControl(), sheet.GetPageCount() - row.tabFromEnd);
                ChooseComboItem(sheet.GetActivePage()->GetDlgItem(1340), row.textureKind);
                sheetRan = true;
                Click(w->GetDlgItem(IDOK));
            });
            Click(page.GetDlgItem(1167));
            Ok(s);
        });
        ASSERT_TRUE(sheetRan);
        EXPECT_EQ(kind(), row.textureKind);
        // The defaults in force are the same objects, with the page's values.
        EXPECT_EQ(GetMainFrame()->GetObjectParams().GetDefaultObject(row.type), defaultBefore);
    }
}

TEST_F(OptionSheetTest, TheOffsetCurveDefaultKeepsATypedWidth) {
    ScopedWorkBuffer buffer;  // the offset computations run in it
    // The default offset curve has no nodes: nothing to rebuild, but the
    // width typed for the curves drawn from it is kept.
    auto offsetDefault = [] { return static_cast<CEdCurve*>(GetMainFrame()->GetObjectParams().GetDefaultObject(5)); };
    ASSERT_NE(offsetDefault(), nullptr);
    // The case depends on a curve without nodes. If the default ever had some, the width would
    // pass through a rebuild instead of being merely kept.
    ASSERT_TRUE(offsetDefault()->m_nodes.IsEmpty());
    bool sheetRan = false;
    Options([&](COptionSheet& s) {
        auto& page = Show<CPropertyPage>(s, kGraph);
        ChooseComboItem(page.GetDlgItem(1168), 1);  // "等距线"
        driver.scripts.push_back([&sheetRan](CWnd* w) {
            TypeInto(static_cast<CPropertySheet*>(w)->GetActivePage()->GetDlgItem(1006), "3.5");
            sheetRan = true;
            Click(w->GetDlgItem(IDOK));
        });
        Click(page.GetDlgItem(1169));
        Ok(s);
    });
    ASSERT_TRUE(sheetRan);
    // 3.5 mm is stored as 350.0 although there is no geometry to apply it to.
    EXPECT_DOUBLE_EQ(offsetDefault()->m_dWidth1, 350.0);
}

TEST_F(OptionSheetTest, TheGraphicsPageGivesTheDefaultTextItsSampleCharacterOnce) {
    ScopedWorkBuffer buffer;  // glyph outlines flatten into it
    auto defaultText = [] { return static_cast<CText*>(GetMainFrame()->GetObjectParams().GetDefaultObject(CText::kTypeCode)); };
    ASSERT_NE(defaultText(), nullptr);
    ASSERT_TRUE(defaultText()->m_chars.IsEmpty());
    // Opens the page twice without touching it. The second round shows that an existing sample
    // character is kept and not joined by another.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        Options([&](COptionSheet& s) {
            Show<CPropertyPage>(s, kGraph);
            Ok(s);
        });
        ASSERT_EQ(defaultText()->m_chars.GetCount(), 1);
        const auto* cell = static_cast<const CWord*>(defaultText()->m_chars.GetHead());
        EXPECT_EQ(cell->m_nCode, 72);
        EXPECT_TRUE(cell->IsVisibleChar()) << "its glyph is built";
        // Bounds with real width and height show that the glyph's outline entered the text, not
        // just its character code.
        const RECT& b = defaultText()->m_header.bounds;
        EXPECT_GT(b.right - b.left, 0);
        EXPECT_GT(b.bottom - b.top, 0);
    }
}

TEST_F(OptionSheetTest, PunchingPageStoresTheInputMethodAndSwitches) {
    std::string method;
    Options([&](COptionSheet& s) {
        auto& page = Show<CPropertyPage>(s, kPunch);
        method = Text(page, 1018).c_str();
        // The caption was read before this click, so it names the method in force at opening. The
        // click moves the button on, and the stored 2 belongs to the method reached by it.
        Click(page.GetDlgItem(1018));
        Click(page.GetDlgItem(1173));
        Ok(s);
    });
    EXPECT_EQ(method, "输入法 2 (样条)");
    EXPECT_EQ(g_embroiderySysParams.nPunchMode, 2);
    EXPECT_EQ(g_embroiderySysParams.bDivideObjWhenDelSP, 1);
}

// ---------------------------------------------------------------- display, graphics

TEST_F(OptionSheetTest, MonitorSizesMapToTheirTypes) {
    Options([&](COptionSheet& s) {
        // List positions are not the stored types: entry 3 is saved as type 2.
        ChooseComboItem(Show<CPropertyPage>(s, kMonitor).GetDlgItem(1002), 3);
        Ok(s);
    });
    EXPECT_EQ(m_nMonitorType, 2);
    // The reverse direction: type 2 shows as 17 inches and type 12 as 13 inches, so the page has
    // to look the type up and can't use it as a list index.
    for (int stored : {2, 12}) {
        m_nMonitorType = stored;
        CString shown;
        Options([&](COptionSheet& s) {
            shown = Text(Show<CPropertyPage>(s, kMonitor), 1002);
            Cancel(s);
        });
        EXPECT_EQ(std::string(shown), stored == 2 ? "17 英寸" : "13 英寸") << stored;
    }
}

TEST_F(OptionSheetTest, TheLastCurveKindStaysChecked) {
    // Leaves one curve kind on, so that unchecking it would leave none. The page answers with a
    // message and checks the box again, and OK then stores a usable set.
    g_graphSettings.bLine = g_graphSettings.bSpline = g_graphSettings.bArc = g_graphSettings.bQBezier = 0;
    g_graphSettings.bTBezier = 1;
    bool checked = false;
    Options([&](COptionSheet& s) {
        auto& page = Show<CPropertyPage>(s, kGraph);
        Click(page.GetDlgItem(1079));
        checked = Checked(page, 1079);
        Ok(s);
    });
    ASSERT_FALSE(driver.boxes.empty());
    EXPECT_EQ(driver.boxes.back(), "至少选中一曲线(或直线)");
    EXPECT_TRUE(checked);
    EXPECT_EQ(g_graphSettings.bTBezier, 1);
}

TEST_F(OptionSheetTest, AZoomHistoryOfNoneEmptiesEveryDesignsHistory) {
    // The design window is one of the open designs.
    auto* designs = new CMultiDocTemplate(129, RUNTIME_CLASS(CDrawingDoc), RUNTIME_CLASS(CChildFrame),
                                          RUNTIME_CLASS(CDrawingView));
    app.AddDocTemplate(designs);
    // The fixture's document is listed with a template because the new limit is applied to the
    // designs the application knows. It is taken out again below, as it is a member of the fixture
    // and must not be left in the template.
    designs->AddDocument(&doc);
    view->Viewport().RecordViewInHistory();
    // Two records make sure that there is a history to empty; the check below guards against
    // passing on a list that was empty from the start.
    view->Viewport().RecordViewInHistory();
    ASSERT_FALSE(view->Viewport().GetZoomHistory().empty());
    Options([&](COptionSheet& s) {
        TypeInto(Show<CPropertyPage>(s, kMonitor).GetDlgItem(1333), "0");
        Ok(s);
    });
    designs->RemoveDocument(&doc);
    EXPECT_EQ(g_nMaxZoomPrevLevel, 0);
    EXPECT_TRUE(view->Viewport().GetZoomHistory().empty());
}

// ---------------------------------------------------------------- start-up, input/output

TEST_F(OptionSheetTest, ToolbarLayoutControlsFollowTheToolbarAndMode) {
    std::vector<bool> machine, columns;
    bool stillOpen = false;
    Options([&](COptionSheet& s) {
        auto& page = Show<CPropertyPage>(s, kInit);
        auto* bars = static_cast<CComboBox*>(page.GetDlgItem(1338));
        ChooseComboItem(bars, bars->GetCount() - 1);  // the machine toolbar comes last
        // With the last toolbar chosen all five layout controls are disabled. For the first
        // toolbar, mode 1010 enables 1340 and leaves 1339 disabled.
        for (int id : {1008, 1009, 1010, 1339, 1340}) machine.push_back(Enabled(page, id));
        ChooseComboItem(bars, 0);
        Click(page.GetDlgItem(1010));
        for (int id : {1339, 1340}) columns.push_back(Enabled(page, id));
        // Above the limit of 16, so OK is refused with a message naming it, and the script has to
        // cancel the sheet itself.
        TypeInto(page.GetDlgItem(1340), "17");
        Ok(s);
        stillOpen = s.GetSafeHwnd() != nullptr;
        Cancel(s);
    });
    EXPECT_EQ(machine, std::vector<bool>(5, false));
    EXPECT_EQ(columns, (std::vector<bool>{false, true}));
    EXPECT_TRUE(stillOpen);
    ASSERT_FALSE(driver.boxes.empty());
    EXPECT_NE(driver.boxes.back().find("16"), std::string::npos) << driver.boxes.back();
    EXPECT_EQ(main->ToolBarTable()[0].nSizeMode, 0) << "cancelled";
}

TEST_F(OptionSheetTest, WorkBufferIsAShareOfPhysicalMemoryWithinWhatTheProfileHolds) {
    // A fixed 8 GB in place of the machine's memory, so the texts below are the same everywhere:
    // 8589934592 / 1024 = 8,388,608. A lambda without captures converts to the plain function
    // pointer needed here.
    COptionInitPage::s_pfnPhysicalMemory = [] { return 8589934592LL; };
    CString physical, tenth;
    Options([&](COptionSheet& s) {
        auto& page = Show<CPropertyPage>(s, kInit);
        physical = Text(page, 1644);
        TypeInto(page.GetDlgItem(1646), "10");
        // Ten percent is 858993459 bytes, or 838860.8 K, shown cut off and not rounded.
        tenth = Text(page, 1645);
        TypeInto(page.GetDlgItem(1646), "100");
        Ok(s);
    });
    EXPECT_EQ(std::string(physical), "8,388,608 K字节");
    EXPECT_EQ(std::string(tenth), "838,860 K字节");
    // All 8 GB do not fit the integer stored in the profile, so the size stops at the largest int.
    EXPECT_EQ(CProfileAccess().GetProfileIntText("SYSPARA_INIT", "TotalBufLen", 0), 2147483647);
}

TEST_F(OptionSheetTest, WorkBufferShownAtOpeningIsTheStoredSizeNotTheRoundedShare) {
    COptionInitPage::s_pfnPhysicalMemory = [] { return 8589934592LL; };
    struct Case {
        int stored;
        const char* percent;
        const char* shown;
    };
    // 100 MB is 1.22 % of 8 GB: the page shows 1 %, and the 100 MB in force.
    const Case cases[] = {{104857600, "1", "102,400 K字节"}, {1000, "0", "16,384 K字节"}};
    // Worked out from the rounded 1 %, the size would read about 83,886 K instead of 102,400 K.
    // The stored 1000 bytes are shown as 16,384 K, a 16 MB floor, which is under 1 % of 8 GB and
    // so shows as 0.
    for (const Case& c : cases) {
        CProfileAccess profile;
        profile.SetStartupComplete(true);
        profile.WriteProfileIntText("SYSPARA_INIT", "TotalBufLen", c.stored);
        CString percent, shown;
        Options([&](COptionSheet& s) {
            auto& page = Show<CPropertyPage>(s, kInit);
            percent = Text(page, 1646);
            shown = Text(page, 1645);
            Cancel(s);
        });
        EXPECT_EQ(std::string(percent), c.percent) << c.stored;
        EXPECT_EQ(std::string(shown), c.shown) << c.stored;
    }
}

TEST_F(OptionSheetTest, RecentFileCountAboveSixteenIsRefused) {
    g_ioSettings.nRecentFileListNum = 4;
    bool stillOpen = false;
    Options([&](COptionSheet& s) {
        // 20 is above the limit of 16: the sheet stays open and the count stays 4. The second
        // opening, with 9, shows that a permitted number does get through.
        TypeInto(Show<CPropertyPage>(s, kIO).GetDlgItem(1230), "20");
        Ok(s);
        stillOpen = s.GetSafeHwnd() != nullptr;
        Cancel(s);
    });
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(g_ioSettings.nRecentFileListNum, 4);
    Options([&](COptionSheet& s) {
        TypeInto(Show<CPropertyPage>(s, kIO).GetDlgItem(1230), "9");
        Ok(s);
    });
    EXPECT_EQ(g_ioSettings.nRecentFileListNum, 9);
}


// ---------------------------------------------------------------- shortcuts

namespace {
constexpr int kStitchesEntry = 1070;  // "View" category, fifth command: show/hide stitches
// Chooses the stitches command on the open shortcut page.
void ChooseStitchesCommand(CWnd& page) {
    // Positions count from zero: category 2 is the view's, and item 4 is its fifth command. The
    // category comes first because it decides what the command list holds.
    ChooseComboItem(page.GetDlgItem(1310), 2);
    ChooseItem(static_cast<CListBox*>(page.GetDlgItem(1314)), 4);
}
std::string CurrentShortcut(CWnd& page) {
    auto* list = static_cast<CListBox*>(page.GetDlgItem(1315));
    CString text;
    // Reads the first combination only when there is one; a command without a shortcut gives an
    // empty string.
    if (list->GetCount() > 0) list->GetText(0, text);
    return text.c_str();
}
}  // namespace

TEST_F(OptionSheetTest, APressedCombinationIsAssignedAndRunsItsCommandFromTheMainWindow) {
    // Each flag starts opposite to the expected result, so the checks fail if the script never
    // runs.
    bool alt = false, shift = false, ctrl = true;
    std::string key, current;
    Options([&](COptionSheet& s) {
        auto& page = Show<CPropertyPage>(s, kShortcut);
        ChooseStitchesCommand(page);
        page.GetDlgItem(1316)->SetFocus();
        // Sends the events as a keyboard does, each modifier going down and coming up by itself.
        // The boxes are read after all keys are released, so the page has to keep the combination
        // and not just mirror the keys held.
        SendKey(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
        SendKey(QEvent::KeyPress, Qt::Key_Shift, Qt::AltModifier | Qt::ShiftModifier);
        SendKey(QEvent::KeyPress, Qt::Key_F9, Qt::AltModifier | Qt::ShiftModifier);
        SendKey(QEvent::KeyRelease, Qt::Key_F9, Qt::AltModifier | Qt::ShiftModifier);
        SendKey(QEvent::KeyRelease, Qt::Key_Shift, Qt::AltModifier);
        SendKey(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
        alt = Checked(page, 1318);
        shift = Checked(page, 1319);
        ctrl = Checked(page, 1317);
        key = Text(page, 1316).c_str();
        Click(page.GetDlgItem(1312));
        current = CurrentShortcut(page);
        Ok(s);
    });
    EXPECT_TRUE(alt);
    EXPECT_TRUE(shift);
    EXPECT_FALSE(ctrl);
    EXPECT_EQ(key, "F9");
    EXPECT_EQ(current, "Alt+Shift+F9");
    const ShortcutEntry* e = main->GetShortcutTable().FindById(kStitchesEntry, 0, 0);
    ASSERT_NE(e, nullptr);
    // OK must also register the key with the main window; an entry in the table alone would not
    // run the command.
    EXPECT_TRUE(e->nFlags & ShortcutEntry::kRegistered);
    main->SetForegroundWindow();
    QCoreApplication::processEvents();
    const int hidden = view->m_display.stitchesHidden;
    // The focus is put in the view, away from any shortcut control, so the changed display state
    // shows that the key reached the command through the main window.
    view->SetFocus();
    PressKey(Qt::Key_F9, Qt::AltModifier | Qt::ShiftModifier);
    EXPECT_NE(view->m_display.stitchesHidden, hidden) << "the main window ran the command";
}

TEST_F(OptionSheetTest, ShortcutButtonsRefuseATakenCombinationRemoveAndReset) {
    ShortcutEntry* e = main->GetShortcutTable().FindById(kStitchesEntry, 0, 0);
    ASSERT_NE(e, nullptr);
    // Starts as "-" so that the empty text expected later must have come from the script.
    std::string afterRemove = "-", single;
    Options([&](COptionSheet& s) {
        auto& page = Show<CPropertyPage>(s, kShortcut);
        ChooseStitchesCommand(page);
        page.GetDlgItem(1316)->SetFocus();
        PressKey(Qt::Key_Control, Qt::ControlModifier);
        // Ctrl+N already belongs to another command, so the assignment is refused and the message
        // names that command.
        PressKey(Qt::Key_N, Qt::ControlModifier);  // the new-design key
        Click(page.GetDlgItem(1312));
        // Then a free combination, taken away again.
        Click(page.GetDlgItem(1319));
        PressKey(Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier);
        Click(page.GetDlgItem(1312));
        // Removes the free combination just assigned. The list must then be empty, which also
        // shows that the refused Ctrl+N was not added.
        Click(page.GetDlgItem(1313));
        afterRemove = CurrentShortcut(page);
        // A key alone: kept and shown, but no hot key.
        Click(page.GetDlgItem(1317));
        // Ctrl and Shift are still checked from the previous combination. Both are switched off so
        // that K stands alone.
        Click(page.GetDlgItem(1319));
        page.GetDlgItem(1316)->SetFocus();
        PressKey(Qt::Key_K);
        Click(page.GetDlgItem(1312));
        single = CurrentShortcut(page);
        Ok(s);
    });
    ASSERT_FALSE(driver.boxes.empty());
    // Looks at the first message, as the refused Ctrl+N is the earliest step that can raise one.
    EXPECT_EQ(driver.boxes.front(), "存在相同快捷键: 新建");
    EXPECT_EQ(afterRemove, "");
    EXPECT_EQ(single, "K");
    EXPECT_EQ(e->nKey, 'K');
    EXPECT_EQ(e->nModifiers, 0);
    // A key without modifiers is stored and shown but not registered, since a hot key on plain K
    // would take the letter from ordinary typing.
    EXPECT_FALSE(e->nFlags & ShortcutEntry::kRegistered);

    Options([&](COptionSheet& s) {
        Click(Show<CPropertyPage>(s, kShortcut).GetDlgItem(1320));
        Cancel(s);
    });
    // Looked up again because the reset may have rebuilt the table, which would leave the earlier
    // pointer stale. The built-in entry has no key, and Cancel does not bring K back.
    e = main->GetShortcutTable().FindById(kStitchesEntry, 0, 0);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->nKey, 0) << "the built-in table stays after Cancel";
}

// ---------------------------------------------------------------- colour tables

namespace {
// Presses and releases in a cell of a list.
void PressCell(CListCtrl* list, int row, int column) {
    CRect r;
    // The cell's rectangle has to be asked from the list at the time of the click, since column
    // widths and scrolling move it.
    ASSERT_TRUE(list->GetSubItemRect(row, column, LVIR_BOUNDS, r));
    const CPoint c = r.CenterPoint();
    Click(list, QPoint(c.x, c.y));
}
// Opens the needle editor on a row and types a needle number.
void TypeNeedle(CListCtrl* list, int row, const char* number) {
    // The first press selects the row and the second, in the needle column, opens the editor.
    // Return then ends the edit and submits the number.
    PressCell(list, row, 0);
    PressCell(list, row, 2);
    Type(number);
    PressKey(Qt::Key_Return);
}
}  // namespace

TEST_F(OptionSheetTest, ColourToNeedleTableFromTheInputOutputPage) {
    UseColor(0);
    UseColor(4);
    // One value everywhere, so the defaults filled in by button 1250 can be told from what was
    // there before.
    for (int& needle : g_ioSettings.ColorNeedleTable) needle = 5;
    std::vector<std::string> usedRows;
    int allRows = 0;
    bool maskEnabled = false, maskedEditable = true;
    std::string needle9, needle15, keptAfterRefusal;
    Options([&](COptionSheet& s) {
        driver.scripts.push_back([&](CWnd* w) {
            auto* list = static_cast<CListCtrl*>(w->GetDlgItem(1236));
            for (int i = 0; i < list->GetItemCount(); ++i) usedRows.push_back(list->GetItemText(i, 0).c_str());
            Click(w->GetDlgItem(1238));
            allRows = list->GetItemCount();
            maskEnabled = w->GetDlgItem(1237)->IsWindowEnabled() != FALSE;
            Click(w->GetDlgItem(1250));
            // The defaults run through the 7 needles in turn: row 8 gives 8 % 7 + 1 = 2, row 14
            // gives 1 and row 4 gives 5. The table stores them from zero, so needle 2 is kept as
            // 1.
            needle9 = list->GetItemText(8, 2).c_str();
            needle15 = list->GetItemText(14, 2).c_str();
            // Colour 3 is not the design's: grey and read-only.
            PressCell(list, 2, 0);
            PressCell(list, 2, 2);
            // The row is one the design does not use, so pressing its needle cell must open no
            // editor.
            maskedEditable = static_cast<CColorNeedleList*>(list)->GetEditor() != nullptr;
            // 9 lies outside 1 to 7: a message appears and the cell keeps its 5, stored as 4. The
            // 3 typed next on row 0 is accepted and stored as 2.
            TypeNeedle(list, 4, "9");
            keptAfterRefusal = list->GetItemText(4, 2).c_str();
            TypeNeedle(list, 0, "3");
            Click(w->GetDlgItem(IDOK));
        });
        Click(Show<CPropertyPage>(s, kIO).GetDlgItem(1235));
        Ok(s);
    });
    EXPECT_EQ(usedRows, (std::vector<std::string>{"1", "5"}));
    EXPECT_EQ(allRows, 100);
    EXPECT_TRUE(maskEnabled);
    EXPECT_EQ(needle9, "2");
    EXPECT_EQ(needle15, "1");
    ASSERT_FALSE(driver.boxes.empty());
    EXPECT_EQ(driver.boxes.back(), "针头号范围为1 ~ 7");
    EXPECT_FALSE(maskedEditable);
    EXPECT_EQ(keptAfterRefusal, "5");
    EXPECT_EQ(g_ioSettings.ColorNeedleTable[8], 1);
    EXPECT_EQ(g_ioSettings.ColorNeedleTable[14], 0);
    EXPECT_EQ(g_ioSettings.ColorNeedleTable[0], 2);
    EXPECT_EQ(g_ioSettings.ColorNeedleTable[4], 4) << "the refused number left the default";
}

TEST_F(OptionSheetTest, NeedleColumnEditsWhereverItLiesInAWiderList) {
    UseColor(0);
    bool editing = false;
    driver.scripts.push_back([&](CWnd* w) {
        auto* list = static_cast<CColorNeedleList*>(w->GetDlgItem(1236));
        CRect r;
        list->GetWindowRect(&r);
        w->ScreenToClient(&r);
        r.right += 200;
        list->MoveWindow(&r);
        CRect client;
        list->GetClientRect(&client);
        const int width = client.Width() - GetSystemMetrics(SM_CXVSCROLL) - 1;
        const int shares[3] = {50, 30, 55};
        // Spreads the columns over the widened list in the ratio 50 : 30 : 55, whose sum is 135.
        // The needle column thus moves away from its usual place, and the editor must go by the
        // column's real position.
        for (int c = 0; c < 3; ++c) list->SetColumnWidth(c, width * shares[c] / 135);
        PressCell(list, 0, 0);
        PressCell(list, 0, 2);
        editing = list->GetEditor() != nullptr;
        // Escape closes the editor first, so that the Cancel click reaches the dialog with no edit
        // pending.
        PressKey(Qt::Key_Escape);
        Click(w->GetDlgItem(IDCANCEL));
    });
    // The script is already queued at this point; DoModal does not return until it has cancelled
    // the dialog.
    CColorNeedleDlg dlg(main);
    dlg.DoModal();
    EXPECT_TRUE(editing);
}

TEST_F(OptionSheetTest, LooseThreadTableShowsEachModeAndHandsBackOnlyOnOk) {
    COLORREF threads[100];
    // Every thread gets a different colour, so a row that took another row's shade would be
    // noticed.
    for (int i = 0; i < 100; ++i) threads[i] = RGB(i, 100, 200 - i);
    COutlinePenSet caller;
    caller.mode = 1;
    caller.uniqueCol = RGB(9, 9, 9);
    auto looseOf = [](CListCtrl* list, int row) {
        const CString text = list->GetItemText(row, 0);
        // Cuts out the second field between semicolons: in "a;b;c" the first is at 1 and the next
        // at 3, so Mid(2, 1) gives "b".
        const int a = text.Find(';');
        return std::string(text.Mid(a + 1, text.Find(';', a + 1) - a - 1).c_str());
    };
    // Cancel runs first and must leave the caller's set as it was, so the OK round starts from the
    // same mode and colour.
    for (bool confirm : {false, true}) {
        std::vector<std::string> lighter, single;
        driver.scripts.push_back([&](CWnd* w) {
            auto* list = static_cast<CListCtrl*>(w->GetDlgItem(1004));
            Click(w->GetDlgItem(1008));
            for (int i = 0; i < 100; ++i) lighter.push_back(looseOf(list, i));
            Click(w->GetDlgItem(1006));
            // Queued just before the double click that opens the colour dialog, as that dialog is
            // modal too and has to find its script waiting.
            driver.scripts.push_back([](CWnd* colours) {
                static_cast<CColorDialog*>(colours)->SetCurrentColor(RGB(1, 2, 3));
                Click(colours->GetDlgItem(IDOK));
            });
            CRect r;
            list->GetItemRect(3, &r, LVIR_BOUNDS);
            const QPoint p(r.CenterPoint().x, r.CenterPoint().y);
            // A double click arrives as press, release, double click and release. The full
            // sequence lets the list select the row before it reacts.
            MouseAt(list, QEvent::MouseButtonPress, p);
            MouseAt(list, QEvent::MouseButtonRelease, p);
            MouseAt(list, QEvent::MouseButtonDblClick, p);
            MouseAt(list, QEvent::MouseButtonRelease, p);
            for (int i = 0; i < 100; ++i) single.push_back(looseOf(list, i));
            Click(w->GetDlgItem(confirm ? IDOK : IDCANCEL));
        });
        CLooseThreadColorDlg dlg(threads, &caller, main);
        dlg.DoModal();
        ASSERT_EQ(lighter.size(), 100u);
        for (int i = 0; i < 100; ++i) {
            const COLORREF c = CStitchShadeRenderer::ShadeColor(threads[i], -1);
            EXPECT_EQ(lighter[static_cast<size_t>(i)], std::string(CLooseThreadColorDlg::ColorText(c).c_str())) << i;
        }
        // The single mode has one colour for all threads, so picking it on row 3 must change all
        // 100 rows.
        EXPECT_EQ(single, std::vector<std::string>(100, "RGB(1,2,3)"));
        EXPECT_EQ(caller.mode, confirm ? 0 : 1) << confirm;
        EXPECT_EQ(caller.uniqueCol, confirm ? RGB(1, 2, 3) : RGB(9, 9, 9)) << confirm;
    }
}

// ---------------------------------------------------------------- look

TEST_F(OptionSheetTest, LooksAsItsTemplateSays) {
    const int tabs[] = {kGeneral, kSnap, kHit, kMonitor, kLink, kIO, kEmb, kPunch, kGraph, kInit, kShortcut};
    // Runs parallel to tabs above: the template id at a position belongs to the tab at the same
    // position. The auto-save page is not among them.
    const UINT ids[] = {285, 292, 291, 283, 290, 294, 293, 348, 310, 331, 366};
    Options([&](COptionSheet& s) {
        for (size_t i = 0; i < std::size(tabs); ++i) {
            auto& page = Show<CDialog>(s, tabs[i]);
            stitchora::win::DialogTemplate t;
            ASSERT_TRUE(stitchora::win::LoadDialogTemplate(ids[i], t));
            const std::string name = "dialog_" + std::to_string(ids[i]);
            // The size comes from the template just loaded, so a change to the template moves the
            // expectation with it.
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
        // Captures the template and the name by reference, which holds because the script runs
        // inside DoModal, within the same turn of the loop.
        driver.scripts.push_back([&](CWnd* w) {
            CheckDialogLook(*static_cast<CDialog*>(w), t.cx, t.cy, name.c_str());
            CheckControlsAtTemplateRects(*static_cast<CDialog*>(w), t);
            Click(w->GetDlgItem(IDCANCEL));
        });
        if (id == 339) {
            CColorNeedleDlg dlg(main);
            dlg.DoModal();
        } else {
            // Passes no thread colours and no pen set: the script only inspects the controls and
            // cancels, so there is nothing to hand back.
            CLooseThreadColorDlg dlg(nullptr, nullptr, main);
            dlg.DoModal();
        }
    }
}

}  // namespace test_file_view_optionsheet_test
