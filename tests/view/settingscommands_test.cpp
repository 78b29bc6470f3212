// The view's settings commands offscreen: the machine and output-parameter
// dialogs with the page they leave, the options sheet and what it applies,
// the display colours and the language items.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "document/drawingdoc.h"
#include "document/layer.h"
#include "foundation/colors.h"
#include "foundation/devsettings.h"
#include "foundation/linkline.h"
#include "foundation/restext.h"
#include "foundation/settings.h"
#include "platform/base/profile.h"
#include "platform/win/cmdtarget.h"
#include "platform/win/cwnd.h"
#include "platform/win/dialogs/propsheet.h"
#include "platform/win/sysinfo.h"
#include "shell/childframe.h"
#include "shell/mainframe.h"
#include "shell/stitchoraapp.h"
#include "stitchobjects/fillobjects.h"
#include "tests/document/outputtestsupport.h"
#include "tests/support/dialog_driver.h"
#include "tests/support/uicheck.h"
#include "tests/support/workbuffer.h"
#include "ui/dialogs/settingsdlgs.h"
#include "ui/bars/ncmachinebar.h"
#include "ui/threads/needletabledlg.h"
#include "view/drawingview.h"

namespace test_file_view_settingscommands_test {

constexpr int kClientW = 400;
constexpr int kClientH = 300;
constexpr UINT kDisplayColors = 32874;
constexpr UINT kSetMachine = 33023;
constexpr UINT kOutputParams = 32939;
constexpr UINT kOptions = 32951;
// 5110 belongs to language 0, the one in force in the language tests. The other ids stand for
// languages that need a catalogue.
constexpr UINT kLanguageIds[] = {5109, 5110, 5112, 33138};

// Builds a main frame, a child frame and a view on a one-layer document. Tests queue scripts in
// the driver, send a command to the view, and then read the document, the machine bar or the
// program-wide settings. A script must be queued before its command, because the command returns
// only after the dialog has closed.
class SettingsCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name make the folder unique, so tests running side by side
        // do not share a profile.
        dir = std::filesystem::temp_directory_path() /
              ("stitchora_settings_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        // Set before the windows are made, so that whatever they read from or write to the profile
        // stays in the temporary folder.
        SetProfilePath((dir / "Stitchora.ini").c_str());
        // The fixture does not create this subfolder, so no catalogue can be found there. The
        // language tests depend on that.
        app.SetLanguageFolder((dir / "lang").c_str());
        oldDriver = stitchora::win::SetTestDriver(&driver);
        main = new CMainFrame;
        ASSERT_TRUE(main->LoadFrame(0, WS_OVERLAPPEDWINDOW | WS_VISIBLE));
        app.m_pMainWnd = main;
        child = new CChildFrame;
        ASSERT_TRUE(child->LoadFrame(0, WS_OVERLAPPEDWINDOW | WS_VISIBLE, main));
        view = new CDrawingView;
        doc.AddView(view);
        ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, kClientW, kClientH), child,
                                 AFX_IDW_PANE_FIRST));
        while (!doc.m_layers.IsEmpty()) delete doc.m_layers.RemoveHead();
        // The document is left with exactly one layer, which is also the current one. AddSelected
        // relies on it when it takes the last layer.
        doc.m_layers.AddTail(new CLayer(CString("A")));
        doc.m_posCurrentLayer = doc.m_layers.GetTailPosition();
        doc.m_dZoom = 1.0;
        view->Viewport().RefreshScrollSizes();
        // An A4 page, so that the machine's square shows.
        doc.m_header.m_page.preset = 5;
        doc.m_header.m_page.width = 21.0;
        doc.m_header.m_page.height = 29.7;
        doc.m_header.m_page.unit = 2;
    }
    // The windows go first, while the document and the application they refer to still exist as
    // members. The profile path is dropped before its folder is removed.
    void TearDown() override {
        main->DestroyWindow();
        app.m_pMainWnd = nullptr;
        // The driver is a member and dies with the fixture, so the global pointer must stop
        // referring to it here.
        stitchora::win::SetTestDriver(oldDriver);
        SetProfilePath("");
        std::filesystem::remove_all(dir);
    }
    void Command(UINT id) { view->SendMessage(WM_COMMAND, id); }
    // Sends the same update request a menu would send, but with a recording object, so the enabled
    // and checked states can be read without a menu.
    CTestCmdUI Update(UINT id) {
        CTestCmdUI state;
        state.m_nID = id;
        view->OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &state, nullptr);
        return state;
    }
    // SetUp leaves the page at preset 5, so this becomes true only after something has changed the
    // page to the machine's square.
    bool IsMachinePage() const {
        const PageSize& p = doc.m_header.m_page;
        return p.preset == 6 && p.width == 327.6 && p.height == 327.6 && p.unit == 2;
    }
    // Queues the answer for one dialog. The caption is read before the click because the click
    // closes the dialog. The string behind the pointer must live until the command has returned.
    void AnswerWith(UINT button, CString* caption = nullptr) {
        driver.scripts.push_back([button, caption](CWnd* dlg) {
            if (caption) dlg->GetWindowText(*caption);
            testsupport::Click(dlg->GetDlgItem(button));
        });
    }
    // Returns the pointer with its own type so that a test can go on checking the object's
    // parameters. The object's position is looked up after it has joined the layer, since the
    // selection works by position.
    template <class T>
    T* AddSelected(T* obj) {
        CLayer* layer = static_cast<CLayer*>(doc.m_layers.GetTail());
        layer->m_objects.AddTail(obj);
        const ObjectPos pos = doc.FindObjectPos(obj);
        view->Selection().SelectObjectAtPosition(pos.layer, pos.object, 0);
        return obj;
    }

    std::filesystem::path dir;
    testsupport::DialogDriver driver;
    stitchora::win::TestDriver* oldDriver = nullptr;
    CStitchoraApp app{0x0804};  // a Simplified Chinese system
    CDrawingDoc doc;
    // These windows are made with new and not deleted by the fixture; TearDown destroys just the
    // main frame.
    CMainFrame* main = nullptr;
    CChildFrame* child = nullptr;
    CDrawingView* view = nullptr;
};

// ---------------------------------------------------------------- machine and output parameters

TEST_F(SettingsCommandsTest, MachineConfirmedUnchangedSetsTheMachinePageAndRefreshesTheBar) {
    CNcMachineBar* bar = main->GetMachineBar();
    ASSERT_NE(bar, nullptr);
    doc.m_output.quilting.MacType = 1;
    doc.m_output.machine.dPrecision = 0.1;
    // The bar starts with a different machine type from the document, so the equal value at the
    // end can come only from a refresh by the command.
    bar->m_params.quilting.MacType = 0;
    CString caption;
    AnswerWith(IDOK, &caption);
    EXPECT_TRUE(Update(kSetMachine).m_bEnabled);
    Command(kSetMachine);
    EXPECT_EQ(std::string(caption), "设置机器");
    EXPECT_TRUE(IsMachinePage());
    EXPECT_EQ(doc.m_output.quilting.MacType, 1);
    EXPECT_EQ(bar->m_params.quilting.MacType, 1);
}

// Saving as a machine file sets the document's machine and format, and the
// machine toolbar shows them at once.
TEST_F(SettingsCommandsTest, MachineFileSavedShowsItsFormatInTheMachineBar) {
    ScopedWorkBuffer buffer;
    CNcMachineBar* bar = main->GetMachineBar();
    ASSERT_NE(bar, nullptr);
    // The document and the bar both start as quilting with PEX. Saving under a .DST name must
    // therefore change the type as well as the format, and the bar has to follow without another
    // LoadFromDoc.
    doc.m_output.machine.nType = kMachineQuilting;
    doc.m_output.machine.nDataFormat = kFilePEX;
    doc.m_output.machine.ValidateFormat();
    bar->LoadFromDoc(&doc);
    ASSERT_EQ(bar->m_params.machine.nDataFormat, kFilePEX);
    outputtest::AddTape(doc, 1, {{0, 0}, {200, 0}, {200, 200}, {0, 200}});
    const std::string path = (dir / "saved.DST").string();
    ASSERT_TRUE(doc.OnSaveDocument(path.c_str()));
    ASSERT_EQ(doc.m_output.machine.nDataFormat, kFileDST);
    EXPECT_EQ(bar->m_machine.nType, kMachineEmbroidery);
    EXPECT_EQ(bar->m_machine.nDataFormat, kFileDST);
    CString shown;
    // GetCurSel gives -1 when nothing is selected, and there would then be no text to fetch.
    ASSERT_GE(bar->m_comboFormat.GetCurSel(), 0);
    bar->m_comboFormat.GetLBText(bar->m_comboFormat.GetCurSel(), shown);
    EXPECT_EQ(std::string(shown), std::string(GetFileTypeFilterText(kFileDST)));
}

// The script touches the type list alone. The precision going from 0.04 to 0.1 thus shows that
// choosing a type carries its precision with it.
TEST_F(SettingsCommandsTest, MachineDialogKeepsTypeAndPrecisionTogether) {
    doc.m_output.quilting.MacType = 0;
    doc.m_output.machine.dPrecision = 0.04;
    driver.scripts.push_back([](CWnd* dlg) {
        // "全自动单针" brings 0.1 mm.
        testsupport::ChooseComboItem(dlg->GetDlgItem(1260), 1);
        testsupport::Click(dlg->GetDlgItem(IDOK));
    });
    Command(kSetMachine);
    EXPECT_EQ(doc.m_output.quilting.MacType, 1);
    EXPECT_DOUBLE_EQ(doc.m_output.machine.dPrecision, 0.1);
    EXPECT_EQ(doc.m_output.machine.nDataFormat, 2002);
}

// The opposite direction to the test before: the script picks a precision, and the type must
// follow it.
TEST_F(SettingsCommandsTest, MachineDialogPrecisionChoosesTheMachineType) {
    struct Case {
        int precisionItem;  // 0 "0.04 mm", 1 "0.1 mm", 2 "1/1000 inch"
        double precision;
        int type;           // 0 "多针绗缝机", 1 "全自动单针"
    };
    // Items 1 and 2 expect the same stored pair, precision 0.1 with type 1. Item 0 is the one that
    // leads to type 0.
    const Case cases[] = {{0, 0.04, 0}, {1, 0.1, 1}, {2, 0.1, 1}};
    for (const Case& c : cases) {
        // Each case starts from the opposite pair, so leftover values cannot satisfy the checks.
        // For item 0 the document begins with type 1 and 0.1 and must end with type 0 and 0.04.
        doc.m_output.quilting.MacType = static_cast<signed char>(1 - c.type);
        doc.m_output.machine.dPrecision = c.type ? 0.04 : 0.1;
        int formats = 0;
        CString shownType;
        driver.scripts.push_back([&](CWnd* dlg) {
            // Counted before the precision is changed, so this is the length of the format list as
            // the dialog opens for the starting type.
            formats = static_cast<CComboBox*>(dlg->GetDlgItem(1261))->GetCount();
            testsupport::ChooseComboItem(dlg->GetDlgItem(1263), c.precisionItem);
            auto* types = static_cast<CComboBox*>(dlg->GetDlgItem(1260));
            // The type's text is read after the precision was chosen and before OK, to see that
            // the list on screen follows too and not just the stored record.
            if (types->GetCurSel() >= 0) types->GetLBText(types->GetCurSel(), shownType);
            testsupport::Click(dlg->GetDlgItem(IDOK));
        });
        Command(kSetMachine);
        EXPECT_EQ(formats, 1);
        EXPECT_DOUBLE_EQ(doc.m_output.machine.dPrecision, c.precision) << c.precisionItem;
        EXPECT_EQ(doc.m_output.quilting.MacType, c.type) << c.precisionItem;
        EXPECT_EQ(std::string(shownType), c.type ? "全自动单针" : "多针绗缝机") << c.precisionItem;
    }
}

// Preset 5 is the page from SetUp. Confirming would have replaced it even with the machine left as
// it was.
TEST_F(SettingsCommandsTest, MachineCancelledChangesNothing) {
    doc.m_output.quilting.MacType = 0;
    AnswerWith(IDCANCEL);
    Command(kSetMachine);
    EXPECT_EQ(doc.m_header.m_page.preset, 5);
    EXPECT_EQ(doc.m_output.quilting.MacType, 0);
}

// A confirmed machine, output-parameter or page dialog that changed what the
// design file keeps (its output record, its page) marks the design modified,
// so that quitting asks before the change is lost; one that changed nothing,
// or was cancelled, does not.
TEST_F(SettingsCommandsTest, AConfirmedChangeOfTheDesignsSettingsMarksItModified) {
    constexpr UINT kPageSetup = 32852;
    // Gives back a script that holds its own copy of the item, so it can be stored in the step
    // table and run later.
    const auto choosePaper = [](int item) {
        return [item](CWnd* dlg) {
            testsupport::ChooseComboItem(dlg->GetDlgItem(1000), item);
            testsupport::Click(dlg->GetDlgItem(IDOK));
        };
    };
    // The steps share one document and their order matters. The first turns the A4 page into the
    // machine's square, which is why the second, identical one finds nothing to change. A null
    // answer stands for a plain OK.
    struct Step {
        UINT command;
        std::function<void(CWnd*)> answer;
        bool changes;
    } steps[] = {
        {kSetMachine, nullptr, true},         // the page becomes the machine's square
        {kSetMachine, nullptr, false},        // the same machine again
        {kOutputParams, nullptr, false},      // confirmed as it was
        {kPageSetup, nullptr, false},         // confirmed as it was
        {kPageSetup, choosePaper(3), true},   // another paper
        {kSetMachine, [](CWnd* dlg) { testsupport::Click(dlg->GetDlgItem(IDCANCEL)); }, false},
    };
    int at = 0;
    for (Step& step : steps) {
        SCOPED_TRACE("step " + std::to_string(at++));
        // Cleared before each step, so the flag afterwards speaks for that step alone.
        doc.SetModifiedFlag(FALSE);
        if (step.answer) driver.scripts.push_back(step.answer);
        else AnswerWith(IDOK);
        Command(step.command);
        // A script still in the queue means no dialog took it. It is then thrown away, or it would
        // answer the dialog of the next step.
        EXPECT_TRUE(driver.scripts.empty()) << "no dialog came";
        driver.scripts.clear();
        // IsModified returns an integer BOOL; comparing it with FALSE gives a real bool to hold
        // against the expectation.
        EXPECT_EQ(doc.IsModified() != FALSE, step.changes);
    }
}

TEST_F(SettingsCommandsTest, OutputParametersOpenTheDialogOfTheMachineKind) {
    struct Case {
        int kind;
        const char* caption;  // null: no dialog
    };
    // Kinds 0 to 2 each have a dialog of their own. 3 and -1 lie just outside that range on either
    // side and must open none.
    const Case cases[] = {{0, "参数设置(绣花机)"}, {1, "参数设置(飞梭机)"}, {2, "参数设置(绗缝机)"}, {3, nullptr}, {-1, nullptr}};
    for (const Case& c : cases) {
        // An earlier case that was confirmed has already set the machine's page, so the preset
        // goes back to 5 each time round.
        doc.m_header.m_page.preset = 5;
        doc.m_output.machine.nType = c.kind;
        // After a kind without a dialog the unused script is still queued and would otherwise be
        // taken by the next case.
        driver.scripts.clear();
        CString caption;
        AnswerWith(IDOK, &caption);
        // The command stays enabled for the unknown kinds as well; it just does nothing when it is
        // sent.
        EXPECT_TRUE(Update(kOutputParams).m_bEnabled) << c.kind;
        Command(kOutputParams);
        if (c.caption) {
            EXPECT_EQ(std::string(caption), c.caption);
            EXPECT_TRUE(IsMachinePage()) << c.kind;
        } else {
            // The one script queued above is still there, which proves that nothing opened to
            // consume it.
            EXPECT_EQ(driver.scripts.size(), 1u) << "kind " << c.kind << " opened a dialog";
            EXPECT_EQ(doc.m_header.m_page.preset, 5) << c.kind;
        }
    }
}

TEST_F(SettingsCommandsTest, TheSchiffliDialogOpensTheNeedleTableOnTheDesign) {
    // The table takes its pattern rules from the design's data format.
    for (int format : {2100, 2105}) {
        doc.m_output.machine.nType = kMachineSchiffli;
        doc.m_output.machine.nDataFormat = format;
        doc.m_output.schiffli.npList.bRegular = 0;
        driver.scripts.clear();
        int tableFormat = 0;
        // The two scripts nest. Clicking 1381 opens the needle table, the second script answers
        // that table, and only then does this one go on to cancel the outer dialog.
        driver.scripts.push_back([](CWnd* dlg) {
            testsupport::Click(dlg->GetDlgItem(1381));
            testsupport::Click(dlg->GetDlgItem(IDCANCEL));
        });
        driver.scripts.push_back([&tableFormat](CWnd* table) {
            // If some other dialog came up, the cast gives null and tableFormat stays 0, which
            // fails the comparison below.
            if (auto* t = dynamic_cast<CNeedleTableDlg*>(table)) tableFormat = t->m_nFormat;
            testsupport::Click(table->GetDlgItem(IDCANCEL));
        });
        Command(kOutputParams);
        EXPECT_TRUE(driver.scripts.empty()) << format;
        EXPECT_EQ(tableFormat, format);
    }
}

TEST_F(SettingsCommandsTest, OutputParametersCancelledKeepTheRecordAndThePage) {
    CNcMachineBar* bar = main->GetMachineBar();
    ASSERT_NE(bar, nullptr);
    doc.m_output.machine.nType = 2;
    doc.m_output.quilting.MacType = 1;
    // Set apart from the document's 1 on purpose: had the cancelled dialog refreshed the bar, it
    // would show 1.
    bar->m_params.quilting.MacType = 0;
    AnswerWith(IDCANCEL);
    Command(kOutputParams);
    EXPECT_EQ(doc.m_header.m_page.preset, 5);
    EXPECT_DOUBLE_EQ(doc.m_header.m_page.width, 21.0);
    EXPECT_EQ(bar->m_params.quilting.MacType, 0);
}

// ---------------------------------------------------------------- options

// The program-wide values the options touch, restored after each test.
class OptionsTest : public SettingsCommandsTest {
protected:
    // The base fixture comes first here and last in TearDown, so the saved values are put back
    // while the windows and the document still exist.
    void SetUp() override {
        SettingsCommandsTest::SetUp();
        savedCompensation = g_embroiderySysParams.compensation;
        // Despite the m_ prefix this is a program-wide variable and not a member of the fixture,
        // as is m_bAutoSave below. A changed value would carry over into later tests.
        savedMonitor = m_nMonitorType;
        savedScale = g_dScreenMMPerPixel;
        savedAutoSave = m_bAutoSave;
        savedGraph = g_graphSettings;
    }
    void TearDown() override {
        g_embroiderySysParams.compensation = savedCompensation;
        m_nMonitorType = savedMonitor;
        g_dScreenMMPerPixel = savedScale;
        m_bAutoSave = savedAutoSave;
        g_graphSettings = savedGraph;
        // These two are not saved beforehand; they are simply set back to zero after each test.
        g_bAutoSaving = 0;
        g_nAutoSaveMinutes = 0;
        SettingsCommandsTest::TearDown();
    }
    CompensationParams savedCompensation;
    int savedMonitor = 0;
    double savedScale = 0;
    int savedAutoSave = 0;
    GraphSettings savedGraph;
};

TEST_F(OptionsTest, DisabledWhileAnAutomaticSaveRuns) {
    g_bAutoSaving = 1;
    EXPECT_FALSE(Update(kOptions).m_bEnabled);
    g_bAutoSaving = 0;
    EXPECT_TRUE(Update(kOptions).m_bEnabled);
}

TEST_F(OptionsTest, ConfirmedSheetGivesASelectedSatinTheCompensationAndRegeneratesIt) {
    ScopedWorkBuffer buffer;
    // The program-wide compensation is on with 0.35 while the satin's own is off, so the satin can
    // show 1 and 0.35 only if the command copied the values over.
    g_embroiderySysParams.compensation.bOn = 1;
    g_embroiderySysParams.compensation.dLen = 0.35;
    CSatin* satin = AddSelected(new CSatin);
    satin->m_params.compensation.bOn = 0;
    // The count is taken after the satin was added. Exactly one more step at the end means
    // applying the options can be undone in one go.
    const int steps = view->Editing().m_undoList.GetCount();
    CString caption;
    AnswerWith(IDOK, &caption);
    Command(kOptions);
    EXPECT_EQ(std::string(caption), "选项");
    // Regenerated in place: the satin is still the design's object.
    ASSERT_NE(doc.FindObjectPos(satin).object, nullptr);
    EXPECT_EQ(satin->m_params.compensation.bOn, 1);
    EXPECT_DOUBLE_EQ(satin->m_params.compensation.dLen, 0.35);
    EXPECT_EQ(view->Editing().m_undoList.GetCount(), steps + 1);
}

TEST_F(OptionsTest, CancelledSheetAppliesNothing) {
    ScopedWorkBuffer buffer;
    g_embroiderySysParams.compensation.bOn = 1;
    CSatin* satin = AddSelected(new CSatin);
    satin->m_params.compensation.bOn = 0;
    m_bAutoSave = 0;
    // Any value but 0 would do: a confirmed sheet sets the count back to 0, so a 3 that survives
    // shows that cancelling skipped that part.
    g_nAutoSaveMinutes = 3;
    AnswerWith(IDCANCEL);
    Command(kOptions);
    EXPECT_EQ(satin->m_params.compensation.bOn, 0);
    EXPECT_EQ(view->Editing().m_undoList.GetCount(), 0);
    EXPECT_EQ(g_nAutoSaveMinutes, 3);
}

TEST_F(OptionsTest, ConfirmedSheetTakesTheMonitorAndCurveKindsAndRestartsTheSaveCount) {
    m_nMonitorType = 0;
    m_bAutoSave = 0;
    g_nAutoSaveMinutes = 3;
    // Both kinds start out allowed and arc is the one in use. The script then switches arcs off,
    // so the command has to move the tool to kind 0, the line, which is still allowed.
    g_graphSettings.bLine = 1;
    g_graphSettings.bArc = 1;
    view->ToolChoice().m_nCurveNodeKind = 2;  // arc
    driver.scripts.push_back([](CWnd* dlg) {
        // What the monitor and graphics pages would store.
        m_nMonitorType = 4;
        g_graphSettings.bArc = 0;
        testsupport::Click(dlg->GetDlgItem(IDOK));
    });
    Command(kOptions);
    // The scale is 375 divided by the number of pixels across the screen. On a screen 1920 pixels
    // wide that is 0.1953125.
    EXPECT_DOUBLE_EQ(g_dScreenMMPerPixel, 375.0 / GetSystemMetrics(SM_CXSCREEN));
    // The count restarts even though automatic saving is switched off in this test.
    EXPECT_EQ(g_nAutoSaveMinutes, 0);
    EXPECT_EQ(view->ToolChoice().m_nCurveNodeKind, 0);
}

// ---------------------------------------------------------------- display colours

TEST_F(SettingsCommandsTest, DisplayColoursChangeOnlyOnOk) {
    const int saved = m_bStitchLinkLineCol;
    // The switch is program-wide, so its old value is kept and written back at the end. From 0,
    // one click on box 1088 gives 1.
    m_bStitchLinkLineCol = 0;
    driver.scripts.push_back([](CWnd* dlg) {
        testsupport::Click(dlg->GetDlgItem(1088));
        testsupport::Click(dlg->GetDlgItem(IDCANCEL));
    });
    EXPECT_TRUE(Update(kDisplayColors).m_bEnabled);
    Command(kDisplayColors);
    // Cancelling drops the click, so the second dialog opens with 0 again and its single click
    // leads to 1. Had the first click been stored, the second would have switched it back to 0.
    EXPECT_EQ(m_bStitchLinkLineCol, 0);
    CString caption;
    driver.scripts.push_back([&caption](CWnd* dlg) {
        dlg->GetWindowText(caption);
        testsupport::Click(dlg->GetDlgItem(1088));
        testsupport::Click(dlg->GetDlgItem(IDOK));
    });
    Command(kDisplayColors);
    EXPECT_EQ(std::string(caption), "设置显示颜色");
    EXPECT_EQ(m_bStitchLinkLineCol, 1);
    m_bStitchLinkLineCol = saved;
}

TEST_F(SettingsCommandsTest, DisplayColourSwitchEnablesTheLinkLineColour) {
    const int saved = m_bStitchLinkLineCol;
    m_bStitchLinkLineCol = 0;
    // Both flags start with the opposite of what is expected, so the test also fails if the script
    // does not run.
    bool enabledAtOpen = true, enabledAfterClick = false;
    driver.scripts.push_back([&](CWnd* dlg) {
        enabledAtOpen = dlg->GetDlgItem(1066)->IsWindowEnabled();
        testsupport::Click(dlg->GetDlgItem(1088));
        enabledAfterClick = dlg->GetDlgItem(1066)->IsWindowEnabled();
        testsupport::Click(dlg->GetDlgItem(IDCANCEL));
    });
    Command(kDisplayColors);
    EXPECT_FALSE(enabledAtOpen);
    EXPECT_TRUE(enabledAfterClick);
    m_bStitchLinkLineCol = saved;
}

TEST_F(SettingsCommandsTest, DisplayColourDefaultsFollowTheDesignBackground) {
    struct Case {
        COLORREF background;
        bool activeView;
        COLORREF handles;      // "通用图形:"
        COLORREF selectedPoint;  // "选中针位："
    };
    // The defaults on black are the channel-by-channel inverse of those on white: 0, 0, 255
    // becomes 255, 255, 0. The middle case has a black design but no active view and gets the
    // colours for white, so the background is taken from the active view's design.
    const Case cases[] = {
        {RGB(0, 0, 0), true, RGB(255, 255, 255), RGB(255, 255, 0)},
        {RGB(0, 0, 0), false, RGB(0, 0, 0), RGB(0, 0, 255)},
        {RGB(255, 255, 255), true, RGB(0, 0, 0), RGB(0, 0, 255)},
    };
    const COLORREF savedHandles = m_GenHandColor, savedPoint = m_StitchPtSelCol;
    const int savedSwitch = m_bStitchLinkLineCol;
    for (const Case& c : cases) {
        doc.m_header.m_window.color = c.background;
        SetActiveDrawingView(c.activeView ? view : nullptr);
        // A colour that none of the cases expects, so a default that was not applied is noticed.
        m_GenHandColor = RGB(1, 2, 3);
        m_StitchPtSelCol = RGB(1, 2, 3);
        // The default button must clear this switch too, hence the start at 1.
        m_bStitchLinkLineCol = 1;
        driver.scripts.push_back([](CWnd* dlg) {
            testsupport::Click(dlg->GetDlgItem(1001));
            testsupport::Click(dlg->GetDlgItem(IDOK));
        });
        Command(kDisplayColors);
        EXPECT_EQ(m_GenHandColor, c.handles) << c.background << " " << c.activeView;
        EXPECT_EQ(m_StitchPtSelCol, c.selectedPoint) << c.background << " " << c.activeView;
        EXPECT_EQ(m_bStitchLinkLineCol, 0);
    }
    // The active view is a global pointer and must not outlast the view, which TearDown destroys.
    SetActiveDrawingView(nullptr);
    m_GenHandColor = savedHandles;
    m_StitchPtSelCol = savedPoint;
    m_bStitchLinkLineCol = savedSwitch;
}


// The 20 display colours and the link-line switch as they were when made,
// put back when it goes: later tests draw with them.
class KeptDisplayColours : public CDisplayColorDlg {
public:
    // Runs before the base part is torn down, so the colours read at construction are still there
    // to be written back.
    ~KeptDisplayColours() override { OnDataAccepted(); }
};

TEST_F(SettingsCommandsTest, DisplayColourDefaultsOnBlackAreTheTablesInverse) {
    doc.m_header.m_window.color = RGB(0, 0, 0);
    SetActiveDrawingView(view);
    // Made before the dialog opens, so it holds the colours from before the defaults. As a local
    // object it also restores them when a check fails.
    const KeptDisplayColours kept;
    driver.scripts.push_back([](CWnd* dlg) {
        testsupport::Click(dlg->GetDlgItem(1001));
        testsupport::Click(dlg->GetDlgItem(IDOK));
    });
    Command(kDisplayColors);
    EXPECT_EQ(m_ShapeHandColor, RGB(0, 255, 0));         // button 1060
    EXPECT_EQ(m_SatinObjOutline2Col, RGB(255, 0, 127));  // button 1076
    EXPECT_EQ(m_CurStitchPtColor, RGB(0, 255, 255));     // button 1072
    SetActiveDrawingView(nullptr);
}

// The picture a colour button shows: grey, with a swatch of its colour in a
// black frame on the left half.
class ShownColourDlg : public CDisplayColorDlg {
public:
    // Returns a QImage by value, so the caller's picture does not depend on the dialog's life.
    QImage Picture(int i) { return *m_pictures[i].Image(); }
};

TEST_F(SettingsCommandsTest, AColourButtonShowsItsColourInABlackFrame) {
    // The dialog is built directly instead of through the command, because its first colour must
    // be set before it opens.
    ShownColourDlg dlg;
    dlg.m_colors[0] = RGB(10, 200, 30);
    QImage picture;
    driver.scripts.push_back([&](CWnd* w) {
        picture = dlg.Picture(0);
        // Cancelled, so that the test colour does not reach the program-wide settings.
        testsupport::Click(w->GetDlgItem(IDCANCEL));
    });
    dlg.DoModal();
    // The image stays null if the script did not run, and the size and pixel reads below would
    // then mean nothing.
    ASSERT_FALSE(picture.isNull());
    const int w = picture.width(), h = picture.height();
    const auto at = [&](int x, int y) { return QColor(picture.pixel(x, y)); };
    EXPECT_EQ(at(1, 1), QColor(191, 191, 191));
    EXPECT_EQ(at(w - 2, 1), QColor(191, 191, 191));
    // The frame runs from 3, 4 to w/2+3, h-5. For a picture of 60 by 24 these are the corners 3, 4
    // and 33, 19, so column 34 is grey again and column 32 still belongs to the swatch.
    EXPECT_EQ(at(3, 4), QColor(0, 0, 0)) << "the frame's corner";
    EXPECT_EQ(at(w / 2 + 3, h - 5), QColor(0, 0, 0)) << "the frame's far corner";
    EXPECT_EQ(at(w / 2 + 4, h / 2), QColor(191, 191, 191)) << "past the swatch";
    EXPECT_EQ(at(5, h / 2), QColor(10, 200, 30));
    EXPECT_EQ(at(w / 2 + 2, 6), QColor(10, 200, 30));
}

TEST_F(SettingsCommandsTest, ConfirmedColoursRepaintTheViewWithNewPens) {
    const COLORREF kept = m_StitchPtSelCol;
    const int savedSwitch = m_bStitchLinkLineCol;
    m_StitchPtSelCol = RGB(0, 0, 255);
    driver.scripts.push_back([](CWnd* dlg) {
        testsupport::Click(dlg->GetDlgItem(1001));
        // Has to come after the defaults button, which would overwrite the entry. The cast holds
        // because this command opens exactly this dialog.
        static_cast<CDisplayColorDlg*>(dlg)->m_colors[8] = RGB(1, 2, 3);  // "选中针位："
        testsupport::Click(dlg->GetDlgItem(IDOK));
    });
    Command(kDisplayColors);
    EXPECT_EQ(m_StitchPtSelCol, RGB(1, 2, 3));
    m_StitchPtSelCol = kept;
    m_bStitchLinkLineCol = savedSwitch;
}

TEST_F(SettingsCommandsTest, SettingsDialogsLookAsTheirTemplatesSay) {
    for (UINT command : {kDisplayColors, kSetMachine}) {
        // The template is loaded by the same id as the dialog under test, so sizes and control
        // positions are compared with their source and not with numbers copied into the test.
        const UINT idd = command == kDisplayColors ? CDisplayColorDlg::IDD : CSetMachineDlg::IDD;
        stitchora::win::DialogTemplate t;
        ASSERT_TRUE(stitchora::win::LoadDialogTemplate(idd, t));
        bool looked = false;
        driver.scripts.push_back([&](CWnd* w) {
            auto* dlg = static_cast<CDialog*>(w);
            const std::string name = "dialog_" + std::to_string(idd);
            testsupport::CheckDialogLook(*dlg, t.cx, t.cy, name.c_str());
            testsupport::CheckControlsAtTemplateRects(*dlg, t);
            // Without this flag the test would pass if no dialog opened, since the checks sit
            // inside the script.
            looked = true;
            testsupport::Click(w->GetDlgItem(IDCANCEL));
        });
        Command(command);
        EXPECT_TRUE(looked) << idd;
    }
}

// ---------------------------------------------------------------- language

// Without catalogues only the built-in language is offered.
TEST_F(SettingsCommandsTest, OnlyTheCurrentLanguageIsChecked) {
    // Sets a known starting language. The item expected to be enabled and checked, 5110, is the
    // one for language 0.
    ASSERT_TRUE(app.SetLanguage(0, TRUE));
    for (UINT id : kLanguageIds) {
        const CTestCmdUI state = Update(id);
        EXPECT_EQ(state.m_bEnabled, id == 5110) << id;
        EXPECT_EQ(state.m_nCheck, id == 5110 ? 1 : 0) << id;
    }
}

TEST_F(SettingsCommandsTest, LanguageItemsSwitchThroughTheApplication) {
    ASSERT_TRUE(app.SetLanguage(0, TRUE));
    // The language in force: nothing at all.
    Command(5110);
    // The driver collects message boxes, so an empty list means the command raised neither a
    // question nor an error.
    EXPECT_TRUE(driver.boxes.empty());
    // Languages without a catalogue are not offered: their items do nothing.
    for (UINT id : {5112u, 5109u}) {
        Command(id);
        EXPECT_TRUE(driver.boxes.empty()) << id;
    }
    // Asked of the application and then of the menu state, so that neither has moved away from the
    // other.
    EXPECT_EQ(app.GetCurrentLanguage(), 0);
    EXPECT_EQ(Update(5110).m_nCheck, 1);
}

}  // namespace test_file_view_settingscommands_test
