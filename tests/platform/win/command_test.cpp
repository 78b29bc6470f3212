/*
 * Tests how commands travel through the window layer: from menus, accelerators and direct
 * messages, past update handlers, to the object that handles them. SaveFrame counts what arrives
 * and lets a test set the state its update handler reports, while the Route classes write their
 * names to g_route so the order of handling can be compared. Further tests cover menu and
 * accelerator text, the Qt menu bar built from a menu, idle updates, profile calls and how the
 * application's loop ends. Frames are made with new and delete themselves when destroyed, so a
 * test must not touch one after DestroyWindow.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/base/beep.h"
#include "platform/base/profile.h"

#include "platform/win/docview.h"
#include "platform/win/menu.h"
#include "wintest.h"

namespace test_file_platform_win_command_test {

using namespace wintest;

namespace {

// The single ids lie outside 40010 to 40019, so a range handler cannot pick them up by accident.
constexpr UINT ID_TEST_A = 40001;
constexpr UINT ID_TEST_B = 40002;
constexpr UINT ID_TEST_RANGE_FIRST = 40010;
constexpr UINT ID_TEST_RANGE_LAST = 40019;

// Handles Save and a range of ids. Tests set enabled, checked and text first, and OnUpdateSave
// passes them on the next time the state of Save is asked for.
class SaveFrame : public CFrameWnd {
public:
    int saves = 0;
    BOOL enabled = TRUE;
    int checked = 0;
    // Null leaves the item's own text alone.
    const char* text = nullptr;
    std::vector<UINT> range;

    void OnSave() { ++saves; }
    // Runs for a menu refresh and also before a Save command is carried out, which is why enabled
    // = FALSE stops a command that was sent directly.
    void OnUpdateSave(CCmdUI* ui) {
        ui->Enable(enabled);
        ui->SetCheck(checked);
        if (text) ui->SetText(text);
    }
    // Keeps the ids themselves, so a test can tell which command of the range came and that no
    // other did.
    void OnRange(UINT id) { range.push_back(id); }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(SaveFrame, CFrameWnd)
    ON_COMMAND(ID_FILE_SAVE, &SaveFrame::OnSave)
    ON_UPDATE_COMMAND_UI(ID_FILE_SAVE, &SaveFrame::OnUpdateSave)
    ON_COMMAND_RANGE(ID_TEST_RANGE_FIRST, ID_TEST_RANGE_LAST, &SaveFrame::OnRange)
END_MESSAGE_MAP()

TEST(Commands, DisabledByItsUpdateHandlerDoesNothingEvenWhenSent) {
    auto* frame = new SaveFrame;
    ASSERT_TRUE(frame->LoadFrame(0, WS_OVERLAPPEDWINDOW));
    frame->enabled = FALSE;
    frame->SendMessage(WM_COMMAND, ID_FILE_SAVE);
    EXPECT_EQ(frame->saves, 0);
    frame->enabled = TRUE;
    frame->SendMessage(WM_COMMAND, ID_FILE_SAVE);
    EXPECT_EQ(frame->saves, 1);
    // 40010 + 3 = 40013 lies in the range and is recorded. The next line sends 40020, one past the
    // end, which must leave no trace.
    frame->SendMessage(WM_COMMAND, ID_TEST_RANGE_FIRST + 3);
    frame->SendMessage(WM_COMMAND, ID_TEST_RANGE_LAST + 1);  // nobody's: ignored
    EXPECT_EQ(frame->range, std::vector<UINT>{ID_TEST_RANGE_FIRST + 3});
    frame->DestroyWindow();  // deletes the frame
}

TEST(Commands, AcceleratorReachesTheCommand) {
    auto* frame = new SaveFrame;
    ASSERT_TRUE(frame->LoadFrame(128, WS_OVERLAPPEDWINDOW | WS_VISIBLE));
    ASSERT_NE(frame->m_hAccelTable, nullptr);  // resources/accelerators/128.acc
    CWnd child;
    ASSERT_TRUE(child.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 50), frame, 5));
    // The key goes to the child, not to the frame that owns the table, so the lookup has to climb
    // to the parent. "\x13" is the character Ctrl+S produces: 'S' is 0x53, less 0x40 is 0x13.
    Key(&child, QEvent::KeyPress, Qt::Key_S, Qt::ControlModifier, "\x13");
    EXPECT_EQ(frame->saves, 1);
    Key(&child, QEvent::KeyPress, Qt::Key_S, Qt::NoModifier, "s");  // plain S is no shortcut
    EXPECT_EQ(frame->saves, 1);
    frame->enabled = FALSE;
    // The shortcut still matches, but the update handler now disables Save, so the count stays at
    // 1.
    Key(&child, QEvent::KeyPress, Qt::Key_S, Qt::ControlModifier, "\x13");
    EXPECT_EQ(frame->saves, 1);
    child.DestroyWindow();
    frame->DestroyWindow();
}

TEST(Commands, MenuItemsTakeTheirStateFromUpdateHandlers) {
    auto* frame = new SaveFrame;
    ASSERT_TRUE(frame->LoadFrame(128, WS_OVERLAPPEDWINDOW));
    CMenu* file = frame->GetMenu()->GetSubMenu(0);
    ASSERT_NE(file, nullptr);
    frame->checked = 1;
    frame->text = "保存设计(&S)";
    // The new check mark and text reach the menu with this call; setting the fields alone changes
    // nothing in it.
    file->UpdateCommandUI(frame, TRUE);
    // Masking both bits tests two things at once: the item is checked and it is not greyed.
    EXPECT_EQ(file->GetMenuState(ID_FILE_SAVE, MF_BYCOMMAND) & (MF_CHECKED | MF_GRAYED), MF_CHECKED);
    CString s;
    file->GetMenuString(ID_FILE_SAVE, s, MF_BYCOMMAND);
    EXPECT_EQ(s, "保存设计(&S)");
    // Items nobody handles are greyed; handled ones without an update
    // handler stay enabled.
    EXPECT_EQ(file->GetMenuState(ID_FILE_OPEN, MF_BYCOMMAND) & MF_GRAYED, MF_GRAYED);
    frame->enabled = FALSE;
    file->UpdateCommandUI(frame, TRUE);
    EXPECT_EQ(file->GetMenuState(ID_FILE_SAVE, MF_BYCOMMAND) & MF_GRAYED, MF_GRAYED);
    frame->DestroyWindow();
}

// ---- routing view -> document -> child frame -> main frame -> application

std::vector<std::string> g_route;

// Last stop of the route. It handles both test commands, so "app" appears in g_route when no
// earlier object took the command.
class RouteApp : public CWinApp {
public:
    void OnA() { g_route.push_back("app"); }
    void OnB() { g_route.push_back("app"); }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(RouteApp, CWinApp)
    ON_COMMAND(ID_TEST_A, &RouteApp::OnA)
    ON_COMMAND(ID_TEST_B, &RouteApp::OnB)
END_MESSAGE_MAP()

class RouteDoc : public CDocument {
    DECLARE_DYNCREATE(RouteDoc)
public:
    // Bound to ID_TEST_B in spite of its name. The document takes B ahead of the child frame and
    // lets A pass on to it.
    void OnA() { g_route.push_back("doc"); }
    DECLARE_MESSAGE_MAP()
};
// The document template creates document, child frame and view from their runtime classes, which
// is what the DYNCREATE pairs provide.
IMPLEMENT_DYNCREATE(RouteDoc, CDocument)
BEGIN_MESSAGE_MAP(RouteDoc, CDocument)
    ON_COMMAND(ID_TEST_B, &RouteDoc::OnA)
END_MESSAGE_MAP()

class RouteView : public CView {
    DECLARE_DYNCREATE(RouteView)
public:
    // The view has no message map of its own, so both test commands pass through it to the
    // document.
    void OnDraw(CDC*) override {}
};
IMPLEMENT_DYNCREATE(RouteView, CView)

class RouteChild : public CMDIChildWnd {
    DECLARE_DYNCREATE(RouteChild)
public:
    // Mapped to both commands. A stops here before the main frame sees it; B would stop here too
    // if the document had not taken it first.
    void OnA() { g_route.push_back("child"); }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(RouteChild, CMDIChildWnd)
BEGIN_MESSAGE_MAP(RouteChild, CMDIChildWnd)
    ON_COMMAND(ID_TEST_A, &RouteChild::OnA)
    ON_COMMAND(ID_TEST_B, &RouteChild::OnA)
END_MESSAGE_MAP()

class RouteMain : public CMDIFrameWnd {
public:
    // Takes A but not B, so that with no child open one command ends here and the other goes on to
    // the application.
    void OnA() { g_route.push_back("main"); }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(RouteMain, CMDIFrameWnd)
    ON_COMMAND(ID_TEST_A, &RouteMain::OnA)
END_MESSAGE_MAP()

TEST(Commands, RoutingGoesViewDocumentChildMainApplication) {
    RouteApp app;
    auto* main = new RouteMain;
    ASSERT_TRUE(main->LoadFrame(128, WS_OVERLAPPEDWINDOW | WS_VISIBLE));
    // Set by hand because the test does not go through the application's own start-up.
    app.m_pMainWnd = main;
    app.AddDocTemplate(new CMultiDocTemplate(129, RUNTIME_CLASS(RouteDoc), RUNTIME_CLASS(RouteChild), RUNTIME_CLASS(RouteView)));
    CDocument* doc = app.OpenDocumentFile(nullptr);
    ASSERT_NE(doc, nullptr);
    ASSERT_NE(main->MDIGetActive(), nullptr);
    EXPECT_EQ(main->GetActiveDocument(), doc);

    // Opening the document may have run commands of its own, so the record starts empty here.
    g_route.clear();
    // B finds no handler in the view and stops at the document. A finds none in view or document
    // and stops at the child frame, which gives doc, then child.
    main->SendMessage(WM_COMMAND, ID_TEST_B);  // document before child frame and application
    main->SendMessage(WM_COMMAND, ID_TEST_A);  // child frame before main frame
    EXPECT_EQ(g_route, (std::vector<std::string>{"doc", "child"}));

    // With no child open, the main frame comes before the application.
    doc->OnCloseDocument();
    // Lets the work that closing has queued finish before the active child is looked up.
    QCoreApplication::processEvents();
    EXPECT_EQ(main->MDIGetActive(), nullptr);
    g_route.clear();
    // A now stops at the main frame. B has no entry there and falls through to the application.
    main->SendMessage(WM_COMMAND, ID_TEST_A);
    main->SendMessage(WM_COMMAND, ID_TEST_B);
    EXPECT_EQ(g_route, (std::vector<std::string>{"main", "app"}));
    main->DestroyWindow();
    // The frame is gone by now, and the application object is destroyed after this line; it must
    // not find a dangling pointer.
    app.m_pMainWnd = nullptr;
}

// Counts its calls instead of updating controls, so one idle round can be told from several.
class IdleBar : public CWnd {
public:
    int updates = 0;
    void OnUpdateCmdUI(CFrameWnd*, BOOL) override { ++updates; }
};

TEST(Commands, IdleUpdatesTheBarsOfTheMainWindow) {
    CWinApp app;
    auto* frame = new SaveFrame;
    ASSERT_TRUE(frame->LoadFrame(0, WS_OVERLAPPEDWINDOW));
    app.m_pMainWnd = frame;
    IdleBar bar;
    ASSERT_TRUE(bar.Create(nullptr, nullptr, WS_CHILD, CRect(0, 0, 10, 10), frame, 77));
    // One round of idle work must reach the bar exactly once, through the main window set above.
    app.PumpIdle();
    EXPECT_EQ(bar.updates, 1);
    bar.DestroyWindow();
    frame->DestroyWindow();
    app.m_pMainWnd = nullptr;
}

// ---- menus as data

TEST(Menus, LoadedFromTextWithMnemonicsAndShortcutTexts) {
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(128));
    ASSERT_EQ(menu.GetMenuItemCount(), 4);
    CString s;
    // The return value is the length of the text copied, and 0 means that no such item exists, as
    // the lookup of 12345 below shows.
    const int n = menu.GetMenuString(0, s, MF_BYPOSITION);
    EXPECT_EQ(s, "文件(&F)");
    EXPECT_EQ(n, s.GetLength());
    // Three answers must be kept apart: a popup has no command and gives MENU_ITEM_MISSING, a
    // separator gives 0, and an ordinary item gives its id.
    EXPECT_EQ(menu.GetMenuItemID(0), MENU_ITEM_MISSING);  // a popup
    CMenu* file = menu.GetSubMenu(0);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->GetMenuItemID(0), ID_FILE_NEW);
    EXPECT_EQ(file->GetMenuItemID(4), 0u);  // separator
    menu.GetMenuString(ID_FILE_SAVE, s, MF_BYCOMMAND);  // searches popups
    EXPECT_EQ(s, "保存(&S)\tCtrl+S");
    EXPECT_EQ(menu.GetMenuString(12345, s, MF_BYCOMMAND), 0);
    // The call returns the state from before the change. The first call therefore reports
    // unchecked while setting the mark, and the second reports checked while removing it.
    // EnableMenuItem below follows the same rule.
    EXPECT_EQ(menu.CheckMenuItem(ID_FILE_SAVE, MF_BYCOMMAND | MF_CHECKED), MF_UNCHECKED);
    EXPECT_EQ(menu.CheckMenuItem(ID_FILE_SAVE, MF_BYCOMMAND | MF_UNCHECKED), MF_CHECKED);
    EXPECT_EQ(menu.EnableMenuItem(ID_APP_EXIT, MF_BYCOMMAND | MF_GRAYED), MF_ENABLED);
    EXPECT_EQ(menu.GetMenuState(ID_APP_EXIT, MF_BYCOMMAND) & MF_GRAYED, MF_GRAYED);
    EXPECT_EQ(menu.CheckMenuItem(999, MF_BYCOMMAND), MENU_ITEM_MISSING);
}

TEST(Menus, MalformedTextIsRefused) {
    // Each text breaks one rule, so a failure names the rule that was not enforced.
    const char* bad[] = {
        "POPUP \"a\"\n ITEM 1 \"x\"\n",            // no END
        "END\n",                                     // END without POPUP
        "ITEM x \"a\"\n",                            // id not a number
        "ITEM 70000 \"a\"\n",                        // id out of range
        "ITEM 5 a\n",                                // text not quoted
        "ITEM 5 \"a\" BOLD\n",                       // unknown option
        "MENUITEM 5 \"a\"\n",                        // unknown keyword
        "POPUP \"a\n END\n",                         // open quote
    };
    for (const char* text : bad) {
        CMenu m;
        EXPECT_FALSE(m.LoadMenuText(text)) << text;
        // A refused text must leave no half-built menu behind.
        EXPECT_EQ(m.GetSafeHmenu(), nullptr);
    }
    CMenu ok;
    // After C++ has read the literal, the parser sees a backslash with t and a backslash with a
    // quote, and turns them into a tab and a plain quote. The options after the text add up, so
    // both state bits are set.
    EXPECT_TRUE(ok.LoadMenuText("# nothing but a comment\nITEM 7 \"七\\t\\\"引号\\\"\" GRAYED CHECKED\n"));
    CString s;
    ok.GetMenuString(7, s, MF_BYCOMMAND);
    EXPECT_EQ(s, "七\t\"引号\"");
    EXPECT_EQ(ok.GetMenuState(7, MF_BYCOMMAND), MF_GRAYED | MF_CHECKED);
}

// Records the command ids it gets and reports them as handled without calling the base class.
class PopupOwner : public CWnd {
public:
    std::vector<UINT> commands;
    BOOL OnCommand(WPARAM w, LPARAM) override {
        commands.push_back(LOWORD(w));
        return TRUE;
    }
};

TEST(Menus, PopupMenuBuiltAtRunTimeAnswersThroughTheDriver) {
    // Stands in for the user: popupChoice is the id that the next popup menu answers with.
    ScriptedDriver driver;
    DriverScope scope(&driver);
    CMenu popup;
    ASSERT_TRUE(popup.CreatePopupMenu());
    popup.AppendMenu(MF_STRING, 500, "放大(&I)");
    popup.AppendMenu(MF_SEPARATOR);
    CMenu sub;
    sub.CreatePopupMenu();
    sub.AppendMenu(MF_STRING | MF_GRAYED, 502, "灰");
    // Detach gives the submenu's handle to the popup. Without it, both sub and popup would own the
    // handle and destroy it.
    ASSERT_TRUE(popup.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(sub.Detach()), "更多"));
    EXPECT_EQ(popup.GetMenuItemCount(), 3);
    EXPECT_EQ(popup.GetSubMenu(2)->GetMenuItemID(0), 502u);

    PopupOwner owner;
    ASSERT_TRUE(owner.Create(nullptr, "o", WS_OVERLAPPED, CRect(0, 0, 10, 10), nullptr, 0));
    driver.popupChoice = 500;
    // With TPM_RETURNCMD the choice comes back as the result and no command is sent, hence the
    // empty list after it. Without the flag, the result just tells success and the owner receives
    // the command.
    EXPECT_EQ(popup.TrackPopupMenu(TPM_RETURNCMD, 0, 0, &owner), 500);
    EXPECT_TRUE(owner.commands.empty());
    EXPECT_TRUE(popup.TrackPopupMenu(TPM_LEFTALIGN, 0, 0, &owner));
    // The command comes to the owner through the event queue, so events have to run before the
    // list is compared.
    QCoreApplication::processEvents();
    EXPECT_EQ(owner.commands, std::vector<UINT>{500});
    driver.popupChoice = 502;  // greyed: cannot be chosen
    EXPECT_EQ(popup.TrackPopupMenu(TPM_RETURNCMD, 0, 0, &owner), 0);
}

TEST(Accelerators, TextTable) {
    // One line of accelerator text and the single entry it must give.
    struct Case {
        const char* line;
        BYTE fVirt;
        WORD key;
        WORD cmd;
    };
    // The rows cover a tab as separator, names in lower case and a key given by number: 188 is the
    // code of VK_OEM_COMMA. VK_F1 + 4 is F5, as the function keys have consecutive codes.
    const Case good[] = {
        {"Ctrl+S 57603", FVIRTKEY | FCONTROL, 'S', 57603},
        {"Shift+F5\t32850", FVIRTKEY | FSHIFT, VK_F1 + 4, 32850},
        {"Del 100", FVIRTKEY, VK_DELETE, 100},
        {"ctrl+shift+z 101", FVIRTKEY | FCONTROL | FSHIFT, 'Z', 101},
        {"Alt+1 102", FVIRTKEY | FALT, '1', 102},
        {"VK188 103", FVIRTKEY, VK_OEM_COMMA, 103},
    };
    for (const auto& c : good) {
        AcceleratorTable t;
        ASSERT_TRUE(ParseAccelerators(c.line, t)) << c.line;
        ASSERT_EQ(t.entries.size(), 1u);
        EXPECT_EQ(t.entries[0].fVirt, c.fVirt) << c.line;
        EXPECT_EQ(t.entries[0].key, c.key) << c.line;
        EXPECT_EQ(t.entries[0].cmd, c.cmd) << c.line;
    }
    // In order: no key after the plus, no command, command zero, command too large for a WORD,
    // unknown modifier, a function key beyond F24, a word too many before the command and one too
    // many after it.
    const char* bad[] = {"Ctrl+ 5", "Ctrl+S", "Ctrl+S 0", "Ctrl+S 70000", "Hyper+S 5", "F25 5", "S T 5", "Ctrl+S 5 6"};
    for (const char* line : bad) {
        AcceleratorTable t;
        EXPECT_FALSE(ParseAccelerators(line, t)) << line;
    }
    AcceleratorTable t;
    ASSERT_TRUE(ParseAccelerators("Ctrl+S 1\nCtrl+Shift+S 2\n", t));
    // The first flag is Shift and the second is Ctrl. They must match exactly: Ctrl+Shift+S finds
    // 2, not the Ctrl+S entry that shares its key, and S alone finds nothing and gives 0.
    EXPECT_EQ(t.Find('S', false, true, false), 1u);
    EXPECT_EQ(t.Find('S', true, true, false), 2u);
    EXPECT_EQ(t.Find('S', false, false, false), 0u);
    EXPECT_EQ(LoadAccelerators(99999), nullptr);
}

TEST(MainFrame, ShowsItsMenuBar) {
    auto* frame = new SaveFrame;
    ASSERT_TRUE(frame->LoadFrame(128, WS_OVERLAPPEDWINDOW | WS_VISIBLE));
    // The frame's widget is a QMainWindow, so the menu can be checked as the user would meet it in
    // Qt.
    auto* mw = qobject_cast<QMainWindow*>(frame->Widget());
    ASSERT_NE(mw, nullptr);
    const auto actions = mw->menuBar()->actions();
    ASSERT_EQ(actions.size(), 4);
    EXPECT_EQ(actions[0]->text(), QString::fromUtf8("文件(&F)"));
    EXPECT_EQ(actions[3]->text(), QString::fromUtf8("帮助(&H)"));
    // Drawing the window into an image shows that it can be painted with its menu bar in place.
    const QImage shot = mw->grab().toImage();
    EXPECT_FALSE(shot.isNull());
    EXPECT_GT(mw->menuBar()->height(), 0);

    // Opening a popup runs the update handlers first; choosing an item sends
    // its command to the frame.
    QMenu* file = actions[0]->menu();
    ASSERT_NE(file, nullptr);
    // Finds an action by its full text, shortcut part included. It returns null when there is
    // none, so callers assert before they use the result.
    auto find = [&](const char* text) -> QAction* {
        for (QAction* a : file->actions())
            if (a->text() == QString::fromUtf8(text)) return a;
        return nullptr;
    };
    frame->enabled = FALSE;
    // Sends the signal that Qt gives before a menu opens, so the update handlers run without a
    // real popup waiting for input.
    Q_EMIT file->aboutToShow();
    ASSERT_NE(find("保存(&S)\tCtrl+S"), nullptr);
    EXPECT_FALSE(find("保存(&S)\tCtrl+S")->isEnabled());
    EXPECT_FALSE(find("打开(&O)...\tCtrl+O")->isEnabled());  // nobody handles it
    frame->enabled = TRUE;
    Q_EMIT file->aboutToShow();
    // Looked up again after the second refresh, so the test does not rely on actions from the
    // first one.
    QAction* save = find("保存(&S)\tCtrl+S");
    ASSERT_NE(save, nullptr);
    EXPECT_TRUE(save->isEnabled());
    save->trigger();
    EXPECT_EQ(frame->saves, 1);
    frame->DestroyWindow();
}

}  // namespace

namespace {

TEST(Application, ExitCommandClosesTheMainWindowAndEndsRun) {
    CWinApp app;
    auto* frame = new SaveFrame;
    ASSERT_TRUE(frame->LoadFrame(128, WS_OVERLAPPEDWINDOW | WS_VISIBLE));
    app.m_pMainWnd = frame;
    // Posted, not sent: the command has to wait for the loop inside Run. If it were sent, the
    // window would be closed before the loop began.
    frame->PostMessage(WM_COMMAND, ID_APP_EXIT);
    EXPECT_EQ(app.Run(), 0);
    EXPECT_EQ(app.m_pMainWnd, nullptr);  // the frame deleted itself
    QCoreApplication::processEvents();
}

TEST(Application, BeepSoundsOnceTheApplicationRuns) {
    // InitInstance returns FALSE so that InitApplication sets up the application but reports
    // failure. The beep must work all the same from then on.
    class NoWindowApp : public CWinApp {
        BOOL InitInstance() override { return FALSE; }
    };
    EXPECT_FALSE(Beep(750, 50));  // no window layer yet: nothing to sound
    {
        NoWindowApp app;
        int argc = 1;
        char name[] = "test";
        char* argv[] = {name, nullptr};
        EXPECT_FALSE(app.InitApplication(argc, argv));
        EXPECT_TRUE(Beep(750, 50));
    }
    // The application went out of scope with the block, so a beep has nothing to sound on again.
    EXPECT_FALSE(Beep(750, 50));
}

TEST(Application, ProfileCallsReachTheProfileStore) {
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("stitchora_win_profile_" + std::to_string(::getpid()) + ".ini")).string();
    // Comes before the first profile call, so that the test writes to its own file and not to the
    // user's settings.
    SetProfilePath(path.c_str());
    CWinApp app;
    EXPECT_TRUE(app.WriteProfileString("SYSPARA_GENERAL", "Name", "值"));
    EXPECT_TRUE(app.WriteProfileInt("SYSPARA_GENERAL", "Count", 12));
    EXPECT_EQ(app.GetProfileString("SYSPARA_GENERAL", "Name"), "值");
    EXPECT_EQ(app.GetProfileInt("SYSPARA_GENERAL", "Count", 0), 12u);
    EXPECT_EQ(app.GetProfileInt("SYSPARA_GENERAL", "Missing", 7), 7u);
    // Reads the file by its path, past the application object, to show that the values were
    // written there.
    EXPECT_EQ(GetPrivateProfileInt("SYSPARA_GENERAL", "Count", 0, path.c_str()), 12);
    SetProfilePath("");
    std::filesystem::remove(path);
}

// The main window closed while the program's loop does not run (during
// start-up's waits, or in a caller that never runs it): every loop that
// comes later (a modal form's) still runs, and the program's loop, when it
// is reached, ends at once with the code asked for.
TEST(Application, AQuitAskedOutsideTheLoopLeavesLaterLoopsRunning) {
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("stitchora_win_quit_" + std::to_string(::getpid()) + ".ini")).string();
    SetProfilePath(path.c_str());
    CWinApp app;
    // No loop is running yet, so the exit code 3 has to be kept until Run is reached.
    AfxPostQuitMessage(3);
    QCoreApplication::processEvents();
    QEventLoop loop;
    QTimer::singleShot(0, &loop, [&loop] { loop.exit(7); });
    // Getting 7 shows that this loop ran until its own timer ended it. A pending quit that leaked
    // into it would have ended it early or with another code.
    EXPECT_EQ(loop.exec(), 7);

    auto* frame = new SaveFrame;
    ASSERT_TRUE(frame->LoadFrame(0, WS_OVERLAPPEDWINDOW));
    app.m_pMainWnd = frame;
    // The main window is still open, so it is the remembered quit that ends the loop, with its
    // code 3.
    EXPECT_EQ(app.Run(), 3);
    // A quit asked for before the loop starts ends it as soon as it runs.
    AfxPostQuitMessage(4);
    // Getting 4 also shows that the earlier 3 was used up by the first Run.
    EXPECT_EQ(app.Run(), 4);
    frame->DestroyWindow();
    app.m_pMainWnd = nullptr;
    SetProfilePath("");
    std::filesystem::remove(path);
}

}  // namespace

}  // namespace test_file_platform_win_command_test
