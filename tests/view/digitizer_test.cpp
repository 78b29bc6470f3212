// Digitizer registration offscreen: the setup dialog answered as a person
// would, tablet presses (mouse messages with bit 31) at set tablet
// positions, Esc, the design scaled to a new ratio, and the tablet cursor
// outside the window.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "foundation/profileaccess.h"
#include "platform/base/profile.h"

#include "document/drawingdoc.h"
#include "document/layer.h"
#include "document/undorecord.h"
#include "foundation/devsettings.h"
#include "foundation/units.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/shapes/rectangle.h"
#include "platform/win/cwnd.h"
#include "platform/win/winapp.h"
#include "shell/mainframe.h"
#include "ui/dialogs/digitizerdlg.h"
#include "view/drawingview.h"
#include "view/tools/input/digitizertool.h"
#include "tests/support/dialog_driver.h"
#include "tests/support/uicheck.h"
#include "tests/view/stubtoolcontext.h"

namespace test_file_view_digitizer_test {

namespace {

// Runs tablet registration twice: through a real view, frame and document, then on the bare tool
// with a stub context. In the first half a test queues a script for the modal setup dialog, sends
// command 33005, and feeds tablet presses whose position comes from the frame, not from the
// message. The results are read from the document's input mapping, the view's current tool and
// undo list, and the global g_digitizerParams. That global outlives each test, so the fixture
// saves and restores it. Scripts must be queued before the command, because SendMessage returns
// only once the dialog has closed.
constexpr UINT kSetup = 33005;
// Travels in the same flags word as the MK_ button bits, which lie far below bit 31, so both can
// be combined with a plain OR.
constexpr UINT kTablet = 0x80000000u;

// A main frame that holds a tablet position.
class TabletFrame : public CMainFrame {
public:
    // Returns 0 and leaves out untouched while no position is held, so a caller must test the
    // result before using the point.
    int GetDigitizerPoint(POINT& out) override {
        if (!held) return 0;
        out = position;
        return 1;
    }
    // Starts false, so the frame reports no tablet until a test sets a position. Nothing sets it
    // back, and later messages in the same test still find the last point.
    bool held = false;
    POINT position = {0, 0};
};

// Holds a 400 by 300 view at zoom 1, scrolled to the corner, over a document with one layer. The
// global settings, the test driver and the dialog base units are shared by the whole process, so
// each one changed in SetUp is put back in TearDown.
class DigitizerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Dialog templates are laid out in units derived from the font; fixed base units make the
        // pixel sizes the same on every machine.
        stitchora::win::SetFixedDialogBaseUnits(CSize(6, 13));
        // The driver answers modal dialogs. Without one in place, a dialog opened by a command
        // would wait for a person and the test would hang.
        previous = stitchora::win::SetTestDriver(&driver);
        // Pressing OK in the dialog writes this global, and several tests overwrite it directly.
        savedDigitizer = g_digitizerParams;
        main = new TabletFrame;
        ASSERT_TRUE(main->LoadFrame(0, WS_OVERLAPPEDWINDOW | WS_VISIBLE));
        winApp.m_pMainWnd = main;
        frame = new CFrameWnd;
        ASSERT_TRUE(frame->LoadFrame(0, WS_OVERLAPPEDWINDOW | WS_VISIBLE));
        view = new CDrawingView;
        doc.AddView(view);
        ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), frame, 1));
        // The zoom comes before the scroll sizes and the scroll position, since both depend on the
        // scale of the design.
        ASSERT_NE(doc.SetZoom(1.0, 0, 1), 0.0);
        view->Viewport().RefreshScrollSizes();
        view->ScrollToPosition(CPoint(0, 0));
        layer = new CLayer(CString("objects"));
        doc.m_layers.AddTail(layer);
        // The new layer was appended last, so the tail position is its own and makes it the
        // current layer.
        doc.m_posCurrentLayer = doc.m_layers.GetTailPosition();
        // The tool the registration starts from. Tests expect 16 again after the last point or
        // Esc, and 49 while points are still awaited.
        view->m_nTool = 16;
        // With both ratios at 1, a new ratio typed in the dialog is also the factor by which the
        // design shrinks.
        doc.m_inputMap.scaleAlong = doc.m_inputMap.scaleAcross = 1.0;
    }
    void TearDown() override {
        // The registration captures the mouse. A test that stops halfway would otherwise leave the
        // capture with a window about to be destroyed.
        ReleaseCapture();
        // Takes the child view down with it while doc, a member of the fixture, still exists; the
        // view is attached to that document.
        frame->DestroyWindow();
        main->DestroyWindow();
        winApp.m_pMainWnd = nullptr;
        g_digitizerParams = savedDigitizer;
        stitchora::win::SetTestDriver(previous);
        stitchora::win::SetFixedDialogBaseUnits(CSize(0, 0));
    }
    // Answers dialog 328: the drawing group's button, "使用当前值" in the
    // others, the along ratio typed when given and the fit check.
    void AnswerSetup(int drawingButton, const char* along = nullptr, bool fit = false) {
        // Only queues the answers; the command sent afterwards runs them. Captures are by value
        // because this function has returned by then. For along only the pointer is copied, so the
        // text must outlive the dialog, as a string literal does.
        driver.scripts.push_back([=](CWnd* w) {
            testsupport::Click(w->GetDlgItem(drawingButton));
            testsupport::Click(w->GetDlgItem(CSetDigitizerDlg::kIdKeepMenu));
            testsupport::Click(w->GetDlgItem(CSetDigitizerDlg::kIdKeepScreen));
            // With a null along, the ratio the dialog shows is left as it is.
            if (along) testsupport::TypeInto(w->GetDlgItem(CSetDigitizerDlg::kIdScaleAlong), along);
            if (fit) testsupport::Click(w->GetDlgItem(CSetDigitizerDlg::kIdAdjustDesign));
            testsupport::Click(w->GetDlgItem(IDOK));
        });
    }
    void TabletPress(POINT tablet) {
        // The position must be in place before the press, since the tool asks for it while
        // handling the message. The (50, 50) in the message stays the same for every press and
        // does not reach the registered points.
        main->held = true;
        main->position = tablet;
        view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON | kTablet, MAKEPOINTLPARAM(50, 50));
        view->SendMessage(WM_LBUTTONUP, kTablet, MAKEPOINTLPARAM(50, 50));
    }

    // The registration tool while it is the view's tool, else null.
    CDigitizerTool* Registration() { return dynamic_cast<CDigitizerTool*>(view->Tools().GetCurrentTool()); }
    // Gives 0 both when another tool is current and when the registration has no step left, so it
    // can be asked after the view has switched back.
    int PendingSteps() {
        CDigitizerTool* registration = Registration();
        return registration ? registration->Pending() : 0;
    }

    testsupport::DialogDriver driver;
    stitchora::win::TestDriver* previous = nullptr;
    DigitizerSettings savedDigitizer;
    CWinApp winApp;
    TabletFrame* main = nullptr;
    // A value member, so it is destroyed after TearDown has ended the windows that refer to it.
    CDrawingDoc doc;
    CFrameWnd* frame = nullptr;
    CDrawingView* view = nullptr;
    CLayer* layer = nullptr;
};

}  // namespace

TEST_F(DigitizerTest, RegisteringTheDrawingTakesOriginAndRotationPoint) {
    // Only the drawing is registered; the menu and screen groups keep their values, so two points
    // are enough to finish.
    AnswerSetup(CSetDigitizerDlg::kIdRegisterPaper);
    view->SendMessage(WM_COMMAND, kSetup, 0);
    ASSERT_EQ(view->m_nTool, 49);
    EXPECT_EQ(GetCursor(), LoadCursorResource(295));
    Registration()->OnMove(kTablet, {60, 60});
    Registration()->OnMove(kTablet, {61, 60});
    EXPECT_EQ(std::string(view->Status().GetToolPrompt()), "输入图纸原点");
    // Tablet coordinates, not window ones: the same numbers are expected in refPoints below.
    TabletPress({1000, 2000});
    EXPECT_EQ(view->m_nTool, 49);
    EXPECT_EQ(GetCursor(), LoadCursorResource(296));
    Registration()->OnMove(kTablet, {62, 60});
    EXPECT_EQ(std::string(view->Status().GetToolPrompt()), "输入图纸旋转参考点");
    TabletPress({5000, 2000});
    EXPECT_EQ(view->m_nTool, 16);
    const InputMapping& map = doc.m_inputMap;
    EXPECT_EQ(map.registered, 1);
    // A first registration fills two pairs alike: slots 0 and 2 take the origin (1000, 2000),
    // slots 1 and 3 the rotation point (5000, 2000).
    for (int i : {0, 2}) {
        EXPECT_EQ(map.refPoints[i].x, 1000) << i;
        EXPECT_EQ(map.refPoints[i].y, 2000) << i;
        EXPECT_EQ(map.refPoints[i + 1].x, 5000) << i;
        EXPECT_EQ(map.refPoints[i + 1].y, 2000) << i;
    }
}

TEST_F(DigitizerTest, EscAbandonsEveryStep) {
    const InputMapping before = doc.m_inputMap;
    AnswerSetup(CSetDigitizerDlg::kIdRegisterPaper);
    view->SendMessage(WM_COMMAND, kSetup, 0);
    // One of the two points is taken before Esc, so there is a half-finished registration to
    // abandon.
    TabletPress({1000, 2000});
    view->SendMessage(WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_EQ(view->m_nTool, 16);
    EXPECT_EQ(PendingSteps(), 0);
    EXPECT_EQ(doc.m_inputMap.registered, before.registered);
    // Slot 2 would hold the origin just pressed. Finding it unchanged shows that points reach the
    // document only when the last step is done.
    EXPECT_EQ(doc.m_inputMap.refPoints[2].x, before.refPoints[2].x);
}

TEST_F(DigitizerTest, ANewRatioScalesTheDesignAsOneStep) {
    CObject* line = new CRectangle(1000, 0, 3000, 800);
    layer->AddObject(line);
    doc.RecalcExtent(nullptr, 1, 0);
    // Keeping the drawing's registration means no points are asked for, so the view is still on
    // tool 16 when the command returns.
    AnswerSetup(CSetDigitizerDlg::kIdKeepPaper, "4.0", true);
    view->SendMessage(WM_COMMAND, kSetup, 0);
    EXPECT_EQ(view->m_nTool, 16);
    RECT r = {};
    GetObjectRect(line, r);
    // The ratio goes from 1 to 4, so lengths along are multiplied by 1/4: 1000 becomes 250 and
    // 3000 becomes 750. The across ratio stays 1, which keeps 0 and 800.
    EXPECT_EQ(r.left, 250);
    EXPECT_EQ(r.right, 750);
    EXPECT_EQ(r.top, 0);
    EXPECT_EQ(r.bottom, 800);
    ASSERT_EQ(view->Editing().m_undoList.GetCount(), 1);
    EXPECT_EQ(std::string(static_cast<const CUndoRecord*>(view->Editing().m_undoList.GetTail())->m_strName), "调整花样比例");
    EXPECT_DOUBLE_EQ(doc.m_inputMap.scaleAlong, 4.0);
}

// ---------------------------------------------------------------- the settings dialog

namespace {
// Runs command 33005 with a script that looks at the open dialog and then
// presses the button given.
void OpenSetup(testsupport::DialogDriver& driver, CDrawingView* view, std::function<void(CSetDigitizerDlg*)> look,
               UINT button = IDCANCEL) {
    // The script runs inside the SendMessage below, so a look that captures the caller's locals by
    // reference is still valid when it is called. The button is pressed after look returns, and by
    // default it is Cancel.
    driver.scripts.push_back([look, button](CWnd* w) {
        look(static_cast<CSetDigitizerDlg*>(w));
        testsupport::Click(w->GetDlgItem(button));
    });
    view->SendMessage(WM_COMMAND, kSetup, 0);
}

std::string ComboText(CWnd* dlg, int id) {
    auto* combo = static_cast<CComboBox*>(dlg->GetDlgItem(id));
    CString text;
    // With nothing selected the index is negative and the result stays empty, instead of asking
    // the list for an entry that does not exist.
    if (combo->GetCurSel() >= 0) combo->GetLBText(combo->GetCurSel(), text);
    return text.c_str();
}

// The first checked radio of a group of `count`, counted from 0; -1 for none.
int CheckedOf(CWnd* dlg, int first, int count) {
    // Relies on the radios of a group having consecutive ids, starting at first.
    for (int i = 0; i < count; ++i)
        if (dlg->IsDlgButtonChecked(first + i)) return i;
    return -1;
}
}  // namespace

// Adds a profile kept in a temporary folder, so that the remembered dialog state is written there
// and not into the user's own settings.
class DigitizerDialogTest : public DigitizerTest {
protected:
    void SetUp() override {
        DigitizerTest::SetUp();
        // The process id keeps test programs running at the same time out of each other's folder.
        dir = std::filesystem::temp_directory_path() / ("stitchora_digdlg_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        SetProfilePath((dir / "Stitchora.ini").c_str());
        profile.SetStartupComplete(true);
        // The frame gets the address of a member, so the profile has to live until the frame is
        // destroyed.
        main->SetProfile(&profile);
    }
    void TearDown() override {
        SetProfilePath("");
        std::filesystem::remove_all(dir);
        // Runs last because it destroys the frame, which was given &profile; the member itself
        // goes only with the fixture.
        DigitizerTest::TearDown();
    }
    std::filesystem::path dir;
    CProfileAccess profile;
};

TEST_F(DigitizerDialogTest, AModelBeyondTheListIsKeptAsUnknown) {
    // The list has 14 entries, indexes 0 to 13, so 15 lies past its end. The dialog selects the
    // last entry, and OK stores 13 in place of 15.
    g_digitizerParams.nType = 15;
    std::string shown;
    int count = 0;
    OpenSetup(driver, view, [&](CSetDigitizerDlg* dlg) {
        shown = ComboText(dlg, CSetDigitizerDlg::kIdModel);
        count = static_cast<CComboBox*>(dlg->GetDlgItem(CSetDigitizerDlg::kIdModel))->GetCount();
        testsupport::Click(dlg->GetDlgItem(CSetDigitizerDlg::kIdKeepPaper));
        testsupport::Click(dlg->GetDlgItem(CSetDigitizerDlg::kIdKeepMenu));
        testsupport::Click(dlg->GetDlgItem(CSetDigitizerDlg::kIdKeepScreen));
    }, IDOK);
    EXPECT_EQ(shown, "UnKnown");
    EXPECT_EQ(count, 14);
    EXPECT_EQ(g_digitizerParams.nType, 13);
    EXPECT_EQ(std::string(g_digitizerParams.strName), "UnKnown");
}

TEST_F(DigitizerDialogTest, WithoutADesignTheFirstModelIsSelected) {
    // Any model but 0 serves here: were the setting used, entry 5 would be shown and not the
    // first.
    g_digitizerParams.nType = 5;
    CSetDigitizerDlg dlg;
    std::string shown;
    driver.scripts.push_back([&](CWnd* w) {
        shown = ComboText(w, CSetDigitizerDlg::kIdModel);
        testsupport::Click(w->GetDlgItem(IDCANCEL));
    });
    // Opened directly, not through the command, which would give the dialog the view's design.
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(shown, std::string(DigitizerModelName(0)));
}

TEST_F(DigitizerDialogTest, TheSettingsShowInTheirRadios) {
    struct Row {
        BYTE parity, dataBits, stopBits;
        int parityShown, dataBitsShown, stopShown;
    };
    // Parity 0 and 1 select radios 0 and 1, and other values such as 255 or 7 select radio 2. Data
    // bits 5, 6 and 8 select 0, 1 and 3, with 9 falling on the last radio as well. Stop bits 1
    // selects 0, while 2 and 3 both select 1.
    const Row rows[] = {{0, 6, 1, 0, 1, 0}, {1, 5, 2, 1, 0, 1}, {255, 8, 1, 2, 3, 0}, {7, 9, 3, 2, 3, 1}};
    for (const Row& r : rows) {
        g_digitizerParams.m_parity = r.parity;
        g_digitizerParams.m_nDataBit = r.dataBits;
        g_digitizerParams.m_nStopBit = r.stopBits;
        // Reset for each row, so that a script that did not run cannot pass on the values of the
        // row before.
        int parity = -1, bits = -1, stop = -1;
        std::string parityText;
        OpenSetup(driver, view, [&](CSetDigitizerDlg* dlg) {
            parity = CheckedOf(dlg, CSetDigitizerDlg::kIdParity, 3);
            bits = CheckedOf(dlg, CSetDigitizerDlg::kIdDataBits, 4);
            stop = CheckedOf(dlg, CSetDigitizerDlg::kIdStopBits, 2);
            // With no radio checked, parity is -1 and the sum would name a control outside the
            // group.
            if (parity >= 0) parityText = dlg->GetDlgItem(CSetDigitizerDlg::kIdParity + parity)->GetWindowText().c_str();
        });
        EXPECT_EQ(parity, r.parityShown) << int(r.parity);
        EXPECT_EQ(bits, r.dataBitsShown) << int(r.dataBits);
        EXPECT_EQ(stop, r.stopShown) << int(r.stopBits);
        if (r.parity == 0) { EXPECT_EQ(parityText, "奇"); }
        if (r.parity == 255) { EXPECT_EQ(parityText, "无"); }
    }
}

TEST_F(DigitizerDialogTest, ThePaperListRunsFromA00ToA4) {
    std::vector<std::string> papers;
    OpenSetup(driver, view, [&](CSetDigitizerDlg* dlg) {
        auto* combo = static_cast<CComboBox*>(dlg->GetDlgItem(CSetDigitizerDlg::kIdPaperSize));
        // Read in list order, so the comparison fixes the order of the sizes as well as their
        // wording.
        for (int i = 0; i < combo->GetCount(); ++i) {
            CString text;
            combo->GetLBText(i, text);
            papers.push_back(text.c_str());
        }
    });
    const std::vector<std::string> expected = {"A00 (60 X 44 inch)", "A0  (48 X 36 inch)", "A1  (36 X 24 inch)",
                                               "A2  (24 X 18 inch)", "A3  (18 X 12 inch)", "A4  (12 X 12 inch)"};
    EXPECT_EQ(papers, expected);
}

TEST_F(DigitizerDialogTest, AnotherModelShowsItsValuesButChangesNothingBeforeOk) {
    g_digitizerParams.nType = 0;
    // Brings the other settings in line with model 0 first; otherwise the search below would
    // compare against leftovers.
    ApplyDigitizerModel(g_digitizerParams);
    const DigitizerSettings before = g_digitizerParams;
    // A model whose implied values differ from those of model 0.
    int other = -1;
    // Stops at the first model that differs in X resolution or parity, the two values read back
    // from the dialog. A model equal in both could not show that the dialog had reacted.
    for (int m = 1; m < CSetDigitizerDlg::kModelCount && other < 0; ++m) {
        DigitizerSettings s = before;
        s.nType = m;
        ApplyDigitizerModel(s);
        if (s.xResolution != before.xResolution || s.m_parity != before.m_parity) other = m;
    }
    // Without such a model the test fails here, since its later checks would prove nothing.
    ASSERT_GE(other, 0);
    DigitizerSettings implied = before;
    implied.nType = other;
    ApplyDigitizerModel(implied);
    UINT shownX = 0;
    int shownParity = -1;
    OpenSetup(driver, view, [&](CSetDigitizerDlg* dlg) {
        testsupport::ChooseComboItem(dlg->GetDlgItem(CSetDigitizerDlg::kIdModel), other);
        shownX = dlg->GetDlgItemInt(CSetDigitizerDlg::kIdXResolution);
        shownParity = CheckedOf(dlg, CSetDigitizerDlg::kIdParity, 3);
        // Checked while the dialog is still open: the choice changes the controls only, not the
        // global.
        EXPECT_EQ(g_digitizerParams.nType, before.nType);
        EXPECT_EQ(g_digitizerParams.xResolution, before.xResolution);
    });
    EXPECT_EQ(shownX, UINT(implied.xResolution));
    // The same mapping as in the radio test: 0 and 1 stand for themselves, anything else is radio
    // 2.
    EXPECT_EQ(shownParity, implied.m_parity == 0 ? 0 : implied.m_parity == 1 ? 1 : 2);
    EXPECT_EQ(g_digitizerParams.nType, before.nType) << "cancelled";
}

TEST_F(DigitizerDialogTest, ExpandingKeepsTheCornerAndTheStateIsRemembered) {
    CRect collapsed, expanded, again;
    bool belowEnabledCollapsed = true, upperEnabled = false, scaleEnabled = false;
    std::string moreText, lessText;
    OpenSetup(driver, view, [&](CSetDigitizerDlg* dlg) {
        dlg->GetWindowRect(&collapsed);
        // Two controls from the lower part stand for all of it; one of them being enabled is
        // enough to fail the check.
        belowEnabledCollapsed = dlg->GetDlgItem(CSetDigitizerDlg::kIdBaudRate)->IsWindowEnabled() ||
                                dlg->GetDlgItem(1020)->IsWindowEnabled();
        upperEnabled = dlg->GetDlgItem(CSetDigitizerDlg::kIdModel)->IsWindowEnabled();
        scaleEnabled = dlg->GetDlgItem(CSetDigitizerDlg::kIdScaleAlong)->IsWindowEnabled();
        moreText = dlg->GetDlgItem(CSetDigitizerDlg::kIdMore)->GetWindowText().c_str();
        testsupport::Click(dlg->GetDlgItem(CSetDigitizerDlg::kIdMore));
        dlg->GetWindowRect(&expanded);
        lessText = dlg->GetDlgItem(CSetDigitizerDlg::kIdMore)->GetWindowText().c_str();
    });
    EXPECT_FALSE(belowEnabledCollapsed);
    EXPECT_TRUE(upperEnabled);
    EXPECT_TRUE(scaleEnabled);
    EXPECT_EQ(moreText, "更多>>");
    EXPECT_EQ(lessText, "<<更多");
    EXPECT_EQ(expanded.TopLeft(), collapsed.TopLeft());
    EXPECT_EQ(expanded.Width(), collapsed.Width());
    EXPECT_GT(expanded.Height(), collapsed.Height());
    // The default of 0 is the opposite of the expected 1, so a missing entry fails too. The dialog
    // was cancelled, which shows that the state is saved regardless of OK.
    EXPECT_EQ(profile.GetProfileIntText("DIALOG", "CSetDigitizerDlg::m_bExpand", 0), 1);

    // The next opening starts expanded; collapsing brings back the size.
    OpenSetup(driver, view, [&](CSetDigitizerDlg* dlg) {
        CRect now;
        dlg->GetWindowRect(&now);
        EXPECT_EQ(now.Height(), expanded.Height());
        testsupport::Click(dlg->GetDlgItem(CSetDigitizerDlg::kIdMore));
        dlg->GetWindowRect(&again);
        EXPECT_FALSE(dlg->GetDlgItem(CSetDigitizerDlg::kIdXResolution)->IsWindowEnabled());
    });
    EXPECT_EQ(again.Height(), collapsed.Height());
    // Here the default is 1 for the same reason: only a stored 0 passes.
    EXPECT_EQ(profile.GetProfileIntText("DIALOG", "CSetDigitizerDlg::m_bExpand", 1), 0);
}

TEST_F(DigitizerDialogTest, AScaleOutsideItsRangeIsRefused) {
    doc.m_inputMap.scaleAlong = 2.0;
    bool stayedOpen = false;
    OpenSetup(driver, view, [&](CSetDigitizerDlg* dlg) {
        testsupport::TypeInto(dlg->GetDlgItem(CSetDigitizerDlg::kIdScaleAlong), "0.005");
        // Forgets earlier message boxes, so that the count below covers only what this OK brings
        // up.
        driver.boxes.clear();
        testsupport::Click(dlg->GetDlgItem(IDOK));
        // One message and a dialog still visible mean the value was refused. OpenSetup then
        // presses Cancel, which ends the dialog.
        stayedOpen = driver.boxes.size() == 1 && dlg->IsWindowVisible();
    });
    EXPECT_TRUE(stayedOpen);
    EXPECT_DOUBLE_EQ(doc.m_inputMap.scaleAlong, 2.0);
}

TEST_F(DigitizerDialogTest, LooksAsItsTemplateSays) {
    stitchora::win::DialogTemplate t;
    ASSERT_TRUE(stitchora::win::LoadDialogTemplate(CSetDigitizerDlg::IDD, t));
    for (int expanded : {0, 1}) {
        // The state is set through the profile, not by a click, so the dialog is checked as it
        // looks when it first opens.
        profile.WriteProfileIntText("DIALOG", "CSetDigitizerDlg::m_bExpand", expanded);
        OpenSetup(driver, view, [&](CSetDigitizerDlg* dlg) {
            const int separator = 237;
            // Collapsed, the dialog is measured down to the separator instead of the template's
            // full height; the width is the same in both states.
            testsupport::CheckDialogLook(*dlg, t.cx, expanded ? t.cy : separator,
                                         expanded ? "dialog_328_expanded" : "dialog_328");
            // The same template rectangles hold in both states: collapsing does not move the
            // controls.
            testsupport::CheckControlsAtTemplateRects(*dlg, t);
        });
    }
}

TEST_F(DigitizerTest, TheTabletCursorOutsideSitsOnTheNearestEdge) {
    struct Row {
        const char* name;
        POINT client;  // where the tablet point would be
        int arrow;
        POINT placed;
    };
    // Each outside point is clamped per axis to the 400 by 300 view: x 450 becomes 399, y 350
    // becomes 299, and negatives become 0. A corner clamps both and has its own arrow. Arrow 0
    // marks the point that needs no clamping.
    const Row rows[] = {
        {"left", {-40, 100}, 291, {0, 100}},     {"right", {450, 100}, 292, {399, 100}},
        {"top", {100, -30}, 286, {100, 0}},      {"bottom", {100, 350}, 290, {100, 299}},
        {"top-left", {-5, -5}, 285, {0, 0}},     {"bottom-right", {500, 500}, 288, {399, 299}},
        {"inside", {120, 80}, 0, {120, 80}},
    };
    for (const Row& r : rows) {
        // The tablet position whose plain mapping lands on the client point.
        POINT design = r.client;
        view->Viewport().DeviceToDesign(design);
        const double f = UnitRatio(g_digitizerParams.unit, kUnitDesign);
        main->held = true;
        // Undoes the plain mapping: add the design's origin, then divide by the design units in
        // one tablet unit. With an origin of 0 and f equal to 10, design x 120 would be tablet x
        // 12.
        main->position = {RoundToNearest((design.x + doc.m_ptOrigin.x) / f),
                          RoundToNearest((design.y + doc.m_ptOrigin.y) / f)};
        POINT screen = {0, 0};
        // The result tells whether an edge arrow was needed, but screen is filled in either case;
        // the row inside checks its position too.
        EXPECT_EQ(view->Tools().Digitizer().PlaceDigitizerCursor(screen), r.arrow ? 1 : 0) << r.name;
        if (r.arrow) {
            EXPECT_EQ(GetCursor(), LoadCursorResource(static_cast<UINT>(r.arrow))) << r.name;
        }
        // The last pixel of the client area (the scroll bars lie beyond).
        CRect client;
        view->GetClientRect(&client);
        // The client area may be narrower than the view. Were it 385 wide, the right edge would be
        // expected at 384 and not 399.
        POINT expected = {std::min<LONG>(r.placed.x, client.right - 1), std::min<LONG>(r.placed.y, client.bottom - 1)};
        view->ClientToScreen(&expected);
        // One pixel of slack, because the point was rounded to whole tablet units on the way.
        EXPECT_NEAR(screen.x, expected.x, 1) << r.name;
        EXPECT_NEAR(screen.y, expected.y, 1) << r.name;
    }
}

}  // namespace test_file_view_digitizer_test

// ---------------------------------------------------------------- the class alone

namespace test_file_view_digitizer_alone {

using tooltest::StubToolContext;
using Step = CDigitizerTool::Step;

// Drives the tool without windows or a dialog. The stub context supplies the document and the
// tablet position, and records the capture, cursor, prompt and the number of returns to the
// earlier tool.
class DigitizerToolAlone : public ::testing::Test {
protected:
    void SetUp() override {
        doc.m_inputMap.scaleAlong = doc.m_inputMap.scaleAcross = 1.0;
        ctx.doc = &doc;
    }
    void TabletPress(POINT tablet) {
        ctx.tablet = tablet;
        // The press alone completes a step; no release has to follow.
        registration.OnPress(MK_LBUTTON | StubToolContext::kTabletFlag, {50, 50});
    }

    CDrawingDoc doc;
    StubToolContext ctx;
    // Declared after ctx, which it refers to, so the context is built before the tool and
    // destroyed after it.
    CDigitizerTool registration{ctx};
};

TEST_F(DigitizerToolAlone, TheDrawingsOriginAndRotationPointRegisterTheTablet) {
    registration.Begin(0x3);
    EXPECT_TRUE(ctx.captured);
    EXPECT_EQ(registration.CurrentStep(), Step::Origin);
    EXPECT_EQ(ctx.cursor, 295);
    EXPECT_EQ(std::string(registration.Prompt()), "输入图纸原点");

    TabletPress({1000, 2000});
    EXPECT_EQ(registration.CurrentStep(), Step::Rotation);
    EXPECT_EQ(ctx.cursor, 296);
    EXPECT_EQ(ctx.prompt, "输入图纸旋转参考点");

    // Were this point accepted, (7, 7) would also turn up among the reference points compared at
    // the end.
    registration.OnPoint(Step::Origin, {7, 7});
    EXPECT_EQ(registration.CurrentStep(), Step::Rotation) << "a point for another step is ignored";

    // A point of the step, as a typed or a tablet point would bring it.
    registration.OnPoint(Step::Rotation, {5000, 2000});
    EXPECT_EQ(registration.CurrentStep(), Step::Done);
    EXPECT_EQ(ctx.returns, 1) << "the view goes back to the tool the registration came from";
    EXPECT_FALSE(ctx.captured);
    // The first registration of a design: the first pair and the current
    // one alike.
    const InputMapping& map = doc.m_inputMap;
    EXPECT_EQ(map.registered, 1);
    const POINT expected[4] = {{1000, 2000}, {5000, 2000}, {1000, 2000}, {5000, 2000}};
    // Slots 0 and 1 hold the first pair, 2 and 3 the current one. A later change to one pair must
    // not rely on them staying equal.
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(map.refPoints[i].x == expected[i].x && map.refPoints[i].y == expected[i].y) << i;
}

TEST_F(DigitizerToolAlone, EscAndAnotherToolAbandonEveryStep) {
    const InputMapping before = doc.m_inputMap;
    registration.Begin(0x3);
    TabletPress({1000, 2000});
    registration.OnKeyDown(VK_ESCAPE, 1, 0);
    EXPECT_EQ(ctx.keyResult, 22);
    EXPECT_EQ(registration.Pending(), 0);
    EXPECT_EQ(ctx.returns, 1);
    EXPECT_EQ(doc.m_inputMap.registered, before.registered);
    EXPECT_EQ(doc.m_inputMap.refPoints[2].x, before.refPoints[2].x);

    // Starting again on the same object shows that an abandoned registration leaves the tool ready
    // for use.
    registration.Begin(0x3);
    registration.Cancel();
    EXPECT_EQ(registration.Pending(), 0);
    EXPECT_FALSE(ctx.captured);
    // The count still includes the return made by Esc above, so 1 means that Cancel added none.
    EXPECT_EQ(ctx.returns, 1) << "another tool is already chosen: nothing to go back to";
}

TEST_F(DigitizerToolAlone, WithoutADocumentThePressAbandonsTheRegistration) {
    // Begin accepts a context without a document; only the press, which needs a place to put its
    // point, ends the registration and returns to the earlier tool.
    ctx.doc = nullptr;
    registration.Begin(0x3);
    TabletPress({1000, 2000});
    EXPECT_EQ(registration.Pending(), 0);
    EXPECT_EQ(ctx.returns, 1);
}

}  // namespace test_file_view_digitizer_alone
