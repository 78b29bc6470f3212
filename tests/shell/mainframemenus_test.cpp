// The main frame's menus: texts and checks a popup takes when it opens, the
// owner-drawn sibling CAD item, right clicks on the bars and keys that reach
// the status bar.
#include "foundation/devsettings.h"
#include "machine/digitizerregistration.h"
#include "shell/digitizermonitor.h"
#include "tests/support/linkfakes.h"
#include "ui/bars/ncmachinebar.h"
#include "platform/win/dialogs/dialog.h"
#include "platform/win/keystate.h"
#include "platform/win/windc.h"
#include "shell/mainframe.h"
#include "tests/shell/mainframefixture.h"
#include "tests/support/dialog_driver.h"
#include "view/drawingview.h"

namespace test_file_shell_mainframemenus_test {

namespace {

using namespace mainframetest;

// Records the dialogs and menus the frame opens.
class RecordingDriver : public AnswerDriver {
public:
    std::vector<UINT> dialogs;
    int menus = 0;
    // Each modal window is logged by its template number, or 0 when it is not a CDialog, and its
    // loop is ended at once with IDCANCEL. A test therefore never waits for a user, and the code
    // that opened the dialog sees a cancel.
    void RunModal(CWnd* pWnd) override {
        auto* dlg = dynamic_cast<CDialog*>(pWnd);
        dialogs.push_back(dlg ? dlg->m_nIDTemplate : 0);
        pWnd->EndModalLoop(IDCANCEL);
    }
    UINT ChoosePopupItem(const CMenu&) override {
        // Only the opening is counted; the 0 returned stands for no item chosen.
        ++menus;
        return 0;
    }
};

class MainFrameMenusTest : public MainFrameTest {
protected:
    void SetUp() override {
        MainFrameTest::SetUp();
        // This has to follow the base SetUp, which installs its own driver and keeps the earlier
        // one in oldDriver. Replacing the driver here leaves oldDriver alone, so the base TearDown
        // still puts the right one back.
        stitchora::win::SetTestDriver(&recorder);
    }
    // The popup of menu 128 whose first item is the command.
    CMenu* PopupStartingWith(CMenu& menu, UINT first) {
        // Items without a submenu give a null pointer and are passed over. With no match the
        // result is null, which callers assert on before using it.
        for (int i = 0; i < menu.GetMenuItemCount(); ++i)
            if (CMenu* sub = menu.GetSubMenu(i); sub && sub->GetMenuItemID(0) == first) return sub;
        return nullptr;
    }
    CString ItemText(CMenu* popup, UINT id) {
        CString text;
        popup->GetMenuString(id, text, MF_BYCOMMAND);
        return text;
    }
    // A right press on a bar as the frame's filter sees it.
    BOOL RightPress(CWnd& bar, CPoint client) {
        // The window object's address serves as its handle here, and the point is in the bar's own
        // client coordinates. A TRUE result means the frame swallowed the click, FALSE that it
        // goes on to the bar.
        MSG msg{reinterpret_cast<HWND>(&bar), WM_RBUTTONDOWN, 0, MAKEPOINTLPARAM(client.x, client.y)};
        return frame->PreTranslateMessage(&msg);
    }
    RecordingDriver recorder;
};

TEST_F(MainFrameMenusTest, EditPopupShowsTheUndoTextGreyedWithNothingToUndo) {
    NewDesign();
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    menu.AppendMenu(MF_STRING, 57643, "撤消");
    menu.AppendMenu(MF_STRING, 57644, "重做");
    frame->OnInitMenuPopup(&menu, 1, FALSE);
    // The items were added with bare texts, so the mnemonic and the shortcut seen here come from
    // the popup's opening.
    EXPECT_EQ(ItemText(&menu, 57643), CString("撤消(&U)\tCtrl+Z"));
    EXPECT_TRUE(menu.GetMenuState(57643, MF_BYCOMMAND) & MF_GRAYED);
    EXPECT_TRUE(menu.GetMenuState(57644, MF_BYCOMMAND) & MF_GRAYED);
    EXPECT_EQ(frame->IsMenuTracking(), 1);
}

TEST_F(MainFrameMenusTest, ClosingTheMenuEmptiesTheConversionPopupAndEndsTracking) {
    NewDesign();
    CMenu popup;
    ASSERT_TRUE(popup.CreatePopupMenu());
    popup.AppendMenu(MF_STRING, 5014, "");
    frame->OnInitMenuPopup(&popup, 0, FALSE);
    EXPECT_EQ(frame->IsMenuTracking(), 1);
    // Nothing selected: no conversion applies.
    EXPECT_EQ(popup.GetMenuItemCount(), 0);
    // What a selection's conversions put in.
    popup.AppendMenu(MF_STRING, 5015, "5015");
    popup.AppendMenu(MF_SEPARATOR, 0, nullptr);
    popup.AppendMenu(MF_STRING, 5016, "5016");
    // Flags of 0xFFFF with a null menu are how Windows reports that a menu has closed.
    frame->OnMenuSelect(0, 0xFFFF, nullptr);
    EXPECT_EQ(frame->IsMenuTracking(), 0);
    // Items 5015, the separator and 5016 are gone and the single item 5014 is back, as it was
    // before the popup opened.
    ASSERT_EQ(popup.GetMenuItemCount(), 1);
    EXPECT_EQ(popup.GetMenuItemID(0), 5014u);
    EXPECT_EQ(frame->m_pConversionPopup, nullptr);
}

TEST_F(MainFrameMenusTest, LanguagePopupChecksTheItemOfTheLanguageInForce) {
    struct Case {
        int code;
        UINT checked;  // 0: none
    };
    // One menu serves all the cases, so each pass must also clear the check of the pass before:
    // after code 200 has checked 33138, code 100 has to leave all four items unchecked.
    const Case cases[] = {{0, 5110}, {1, 5112}, {10, 5109}, {200, 33138}, {100, 0}, {300, 0}};
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(128));
    CMenu* settings = PopupStartingWith(menu, 33005);
    ASSERT_NE(settings, nullptr);
    CMenu* languages = settings->GetSubMenu(3);
    ASSERT_NE(languages, nullptr);
    for (const Case& c : cases) {
        CMainFrame::MarkLanguageMenu(languages, c.code);
        for (UINT id : {5109u, 5110u, 5112u, 33138u})
            EXPECT_EQ((languages->GetMenuState(id, MF_BYCOMMAND) & MF_CHECKED) != 0, id == c.checked)
                << "code " << c.code << " item " << id;
    }
    EXPECT_EQ(ItemText(languages, 5112), CString("繁体中文"));
    EXPECT_EQ(ItemText(languages, 33138), CString("西班牙语"));
}

TEST_F(MainFrameMenusTest, DigitizerItemFollowsTheConnection) {
    NewDesign();
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(128));
    CMenu* settings = PopupStartingWith(menu, 33005);
    ASSERT_NE(settings, nullptr);
    // The flag is set by hand, so the text is tested without a tablet or a running monitor. It is
    // a global that outlives the test, hence the reset to 0 at the end.
    g_bDigitizerConnected = 0;
    frame->OnInitMenuPopup(settings, 2, FALSE);
    EXPECT_EQ(ItemText(settings, 33006), CString("连接数字化仪"));
    CString title;
    // The language entry opens a submenu, so it is looked up by position and not by a command
    // number.
    settings->GetMenuString(3, title, MF_BYPOSITION);
    EXPECT_EQ(title, CString("语言"));
    g_bDigitizerConnected = 1;
    frame->OnInitMenuPopup(settings, 2, FALSE);
    EXPECT_EQ(ItemText(settings, 33006), CString("断开数字化仪"));
    g_bDigitizerConnected = 0;
}

TEST_F(MainFrameMenusTest, DigitizerItemConnectsATabletOnItsPort) {
    NewDesign();
    linktest::PtyPair pty;
    ASSERT_FALSE(pty.path.empty());
    // The profile entry leads COM2 to the pseudo-terminal, and port 2 selects that entry. Both
    // must be in place before command 33006 opens the port.
    app.WriteProfileText("PORT_DEVICES", "COM2", pty.path.c_str());
    g_digitizerParams.m_iPort = 2;
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(128));
    CMenu* settings = PopupStartingWith(menu, 33005);
    ASSERT_NE(settings, nullptr);
    frame->SendMessage(WM_COMMAND, 33006);
    EXPECT_TRUE(TheDigitizerMonitor().WorkerRunning());
    frame->OnInitMenuPopup(settings, 2, FALSE);
    EXPECT_EQ(ItemText(settings, 33006), CString("断开数字化仪"));
    // The same command toggles: sent while the worker runs, it stops it.
    frame->SendMessage(WM_COMMAND, 33006);
    EXPECT_FALSE(TheDigitizerMonitor().WorkerRunning());
    frame->OnInitMenuPopup(settings, 2, FALSE);
    EXPECT_EQ(ItemText(settings, 33006), CString("连接数字化仪"));
}

TEST_F(MainFrameMenusTest, SiblingCadItemIsMeasuredFromItsText) {
    MEASUREITEMSTRUCT mis{ODT_MENU, 0, 57614, 0, 0, 0};
    frame->SendMessage(WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&mis));
    CClientDC dc(frame);
    const CSize text = dc.GetTextExtent(CString("绗缝CAD"));
    EXPECT_EQ(mis.itemWidth, static_cast<UINT>(text.cx + 23));
    // The height is the text's but at least 22: a text 16 high gives 22, one 30 high gives 30.
    EXPECT_EQ(mis.itemHeight, static_cast<UINT>(std::max<LONG>(text.cy, 22)));
    // Items the frame does not draw keep what they had.
    MEASUREITEMSTRUCT other{ODT_MENU, 0, 57600, 7, 9, 0};
    frame->SendMessage(WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&other));
    EXPECT_EQ(other.itemWidth, 7u);
    EXPECT_EQ(other.itemHeight, 9u);
    // The button of command 57610 opens the one-item popup.
    frame->SendMessage(WM_COMMAND, 57610);
    EXPECT_EQ(recorder.menus, 1);
    EXPECT_EQ(frame->IsMenuTracking(), 0);
}

TEST_F(MainFrameMenusTest, RightClicksOnBars) {
    CToolBar& switches = frame->GetToolBar(8);
    CRect repeat;
    switches.GetItemRect(switches.CommandToIndex(32920), &repeat);
    CRect first;
    switches.GetItemRect(0, &first);

    // Without a design window the click is swallowed and nothing opens.
    EXPECT_TRUE(RightPress(switches, repeat.CenterPoint()));
    EXPECT_TRUE(recorder.dialogs.empty());
    NewDesign();
    EXPECT_TRUE(RightPress(switches, repeat.CenterPoint()));
    EXPECT_EQ(recorder.dialogs, std::vector<UINT>{745});
    // The first button's click is swallowed too, but opens nothing, so the dialog count stays at
    // 1.
    EXPECT_TRUE(RightPress(switches, first.CenterPoint()));
    EXPECT_EQ(recorder.dialogs.size(), 1u);
    EXPECT_EQ(recorder.menus, 0);

    // Other toolbars pass the click on; the colour bar shows the bar menu.
    EXPECT_FALSE(RightPress(frame->GetToolBar(0), first.CenterPoint()));
    EXPECT_EQ(recorder.menus, 0);
    // The menu opens and the click is still passed on, so the result is FALSE although the menu
    // count rises.
    EXPECT_FALSE(RightPress(frame->GetColorBar(), CPoint(3, 3)));
    EXPECT_EQ(recorder.menus, 1);
    EXPECT_FALSE(RightPress(*frame->GetMachineBar(), CPoint(3, 3)));
    EXPECT_EQ(recorder.menus, 2);
    EXPECT_EQ(frame->IsMenuTracking(), 0);
}

TEST_F(MainFrameMenusTest, KeysAndActivationReachTheStatusBarKeyPanes) {
    // The key table is shared between tests; a toggle left on by an earlier one would show up in
    // the pane text.
    stitchora::win::ResetKeyTable();
    CHyStatusBar& bar = frame->GetStatusBar();
    frame->m_nKeyIndicatorID = 31;
    bar.SetPaneKind(1, 180);
    // The toggle is set before the message goes out, because the pane is refreshed while the
    // message is handled.
    stitchora::win::SetKeyToggle(VK_CAPITAL, true);
    MSG key{reinterpret_cast<HWND>(frame), WM_KEYDOWN, VK_CAPITAL, 0};
    frame->PreTranslateMessage(&key);
    EXPECT_EQ(bar.GetPaneText(1), CString("键盘: 大写"));
    stitchora::win::SetKeyToggle(VK_CAPITAL, false);
    stitchora::win::SetKeyToggle(VK_NUMLOCK, true);
    // No key message is sent for Num Lock, so the new text can only come from the activation.
    frame->SendMessage(WM_ACTIVATE, WA_ACTIVE, 0);
    EXPECT_EQ(bar.GetPaneText(1), CString("键盘: 数字"));
    stitchora::win::SetKeyToggle(VK_NUMLOCK, false);
}

}  // namespace

}  // namespace test_file_shell_mainframemenus_test
