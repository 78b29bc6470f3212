// The keyboard shortcut table: its defaults, its profile keys and the
// commands its keys send, with a real frame, design window and key presses.
#include <string>
#include <vector>

#include "document/drawingdoc.h"
#include "foundation/profileaccess.h"
#include "platform/win/keystate.h"
#include "platform/win/winapp.h"
#include "shell/childframe.h"
#include "shell/mainframe.h"
#include "shell/shortcuts.h"
#include "tests/support/dialog_driver.h"
#include "tests/support/tempprofile.h"
#include "view/drawingview.h"

// Qt last: its keywords would clash with member names of the headers above.
#include <QCoreApplication>

namespace test_file_shell_shortcuts_test {

namespace {

// The document template creates KeyView objects from their runtime class, so a test has no chance
// to hand them a pointer; this global takes its place. It points at the fixture's viewCommands
// between SetUp and TearDown, and while it is null a view drops what it receives.
std::vector<UINT>* g_viewCommands = nullptr;

// A design view that only records the commands it receives.
class KeyView : public CDrawingView {
    DECLARE_DYNCREATE(KeyView)
public:
    // Returning TRUE without calling the base reports the command as handled, so a key press is
    // recorded and the real command never runs. LOWORD keeps the command id and drops the
    // notification code in the high word.
    BOOL OnCommand(WPARAM wParam, LPARAM) override {
        if (g_viewCommands) g_viewCommands->push_back(LOWORD(wParam));
        return TRUE;
    }
};
IMPLEMENT_DYNCREATE(KeyView, CDrawingView)

class KeyFrame : public CMainFrame {
public:
    // Kept apart from viewCommands, so a test can tell whether a key ended at the frame or at the
    // view. As the override does not call the base, a command that arrives here is not passed on
    // to a view.
    std::vector<UINT> commands;
    BOOL OnCommand(WPARAM wParam, LPARAM) override {
        commands.push_back(LOWORD(wParam));
        return TRUE;
    }
};

// The bits of nModifiers, in the table as in the profile. Alt with Shift is 1 | 4 = 5, and the
// highest value the three can give is 7.
constexpr int kModAlt = 1, kModCtrl = 2, kModShift = 4;

// Values written to the profile before Start are what the frame loads; changes made after it go
// through Entry into the live table. A test may call Stop and Start again to see what survives in
// the profile, since app outlives the frame.
class ShortcutTest : public TempProfileTest {
protected:
    void SetUp() override {
        TempProfileTest::SetUp();
        g_viewCommands = &viewCommands;
        // Added here and not in Start, so a test that starts twice still has a single template.
        winApp.AddDocTemplate(new CMultiDocTemplate(129, RUNTIME_CLASS(CDrawingDoc), RUNTIME_CLASS(CChildFrame),
                                                    RUNTIME_CLASS(KeyView)));
    }
    void TearDown() override {
        // The frame was given the address of app in Start, so it has to go before the base class's
        // TearDown runs.
        Stop();
        g_viewCommands = nullptr;
        TempProfileTest::TearDown();
    }
    // A start of the program as far as the shortcuts go.
    void Start() {
        frame = new KeyFrame;
        // A failed ASSERT leaves Start but not the calling test. The frame member is already set
        // by then, so TearDown still destroys the window.
        ASSERT_TRUE(frame->LoadFrame(0, WS_OVERLAPPEDWINDOW));
        winApp.m_pMainWnd = frame;
        // The profile has to be set before the two Init calls: the keys stored in it are loaded
        // and registered during the start.
        frame->SetProfile(&app);
        frame->InitFrameState();
        frame->InitFrameSettings();
    }
    void Stop() {
        // TearDown calls Stop again after a test that has already stopped; the null frame makes
        // that second call do nothing.
        if (!frame) return;
        winApp.CloseAllDocuments(TRUE);
        // The hot keys were registered for this frame's window, so they are given back while the
        // window still exists.
        frame->UnregisterShortcuts();
        frame->DestroyWindow();
        // Qt carries out deferred deletes from an event loop, and none is running here, so they
        // are delivered by hand before the pointers are cleared.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        winApp.m_pMainWnd = nullptr;
        frame = nullptr;
    }
    // A design window, active and holding the keyboard.
    CDrawingView* OpenDesign() {
        frame->ShowWindow(SW_SHOW);
        // EXPECT and not ASSERT, because ASSERT cannot be used in a function that returns a value.
        // The caller checks the returned view for null.
        EXPECT_NE(winApp.OpenDocumentFile(nullptr), nullptr);
        CDrawingView* view = frame->GetActiveDrawingView();
        frame->SetForegroundWindow();
        QCoreApplication::processEvents();
        if (view) view->SetFocus();
        return view;
    }
    // The result refers into the frame's own table, so writing to it changes what is saved or
    // registered next. It must not be used after Stop; look the entry up again after a restart.
    // For an unknown id the failure is recorded and a shared blank entry is returned, so the test
    // can go on.
    ShortcutEntry& Entry(int id) {
        ShortcutEntry* e = frame->GetShortcutTable().FindById(id, 0, 0);
        EXPECT_NE(e, nullptr) << id;
        static ShortcutEntry none;
        return e ? *e : none;
    }
    // Builds profile keys such as "uVirtKey[5]". The default of -1 tells a key that was never
    // written from one stored as 0.
    int Stored(const char* stem, int id) {
        return app.GetProfileIntText("SYSPARA_SHORTCUT", (std::string(stem) + "[" + std::to_string(id) + "]").c_str(),
                                     -1);
    }

    CWinApp winApp;
    KeyFrame* frame = nullptr;
    std::vector<UINT> viewCommands;
};

TEST_F(ShortcutTest, TheDefaultTableHasTwentyCategoriesAndSeventyOneFixedKeys) {
    CShortcutTable table;
    // No help file and no block heads: their commands are not offered.
    const int expected[CShortcutTable::kCategoryCount] = {22, 30, 22, 13, 24, 21, 12, 9, 16, 19,
                                                          3,  2,  28, 14, 29, 7,  18, 11, 16, 7};
    int total = 0;
    for (int code = 0; code < table.GetCategoryCount(); ++code) {
        const CShortcutCategory c = table.GetCategory(code);
        EXPECT_EQ(c.nCount, expected[code]) << "category " << code;
        // nFirst has to equal the sum of the counts before it: 0, then 22, then 22 + 30 = 52. The
        // categories therefore cover the entries without gap or overlap.
        EXPECT_EQ(c.nFirst, total) << "category " << code;
        total += c.nCount;
    }
    EXPECT_EQ(total, 323);
    int fixed = 0;
    for (const ShortcutEntry& e : table.Entries()) {
        const bool assignable = (e.nFlags & ShortcutEntry::kAssignable) != 0;
        if (!assignable) {
            ++fixed;
            EXPECT_NE(e.nKey, 0) << "fixed entry " << e.nHotKeyId << " documents its key";
        }
        // Fixed entries are listed only; assignable ones start without a key.
        EXPECT_FALSE(IsShortcutEntryValid(e)) << e.nHotKeyId;
    }
    // With 323 entries in all, this leaves 252 that can be given a key.
    EXPECT_EQ(fixed, 71);
    // Every hot-key id is the entry's own.
    for (std::size_t i = 0; i < table.Entries().size(); ++i)
        for (std::size_t j = i + 1; j < table.Entries().size(); ++j)
            ASSERT_NE(table.Entries()[i].nHotKeyId, table.Entries()[j].nHotKeyId) << i << " " << j;
    // The lookup by keys also finds fixed entries, although IsShortcutEntryValid is false for
    // them.
    const ShortcutEntry* ctrlN = table.FindByKeys(kModCtrl, 'N');
    ASSERT_NE(ctrlN, nullptr);
    EXPECT_EQ(ctrlN->nCommand, 57600);
    EXPECT_EQ(table.GetCategory(0).GetName(), "文件");
    EXPECT_EQ(table.GetCategory(14).GetName(), "功能码工具列");
    // Code 20 is one past the last category; the answer is an empty category, not a failure.
    EXPECT_EQ(table.GetCategory(20).nCount, 0);
}

TEST_F(ShortcutTest, AssignedKeysAreStoredByHotKeyIdAndFixedOnesNever) {
    Start();
    ShortcutEntry& saveAs = Entry(5);
    EXPECT_EQ(saveAs.nCommand, 57608);
    saveAs.nModifiers = kModAlt | kModShift;
    saveAs.nKey = VK_F2;
    frame->GetShortcutTable().m_bZoomAtCursor = 1;
    frame->SaveFrameSettings();
    // Alt and Shift are 1 | 4 = 5, and VK_F2 is 0x71 = 113.
    EXPECT_EQ(Stored("fuModifiers", 5), 5);
    EXPECT_EQ(Stored("uVirtKey", 5), 113);
    // Assignable entries without a key are written as 0; fixed ones never.
    EXPECT_EQ(Stored("fuModifiers", 4), 0);
    EXPECT_EQ(Stored("uVirtKey", 0), -1);
    EXPECT_EQ(Stored("uVirtKey", 200), -1);
    EXPECT_EQ(app.GetProfileIntText("SYSPARA_SHORTCUT", "m_bZoomAtCursor", -1), 1);
    Stop();

    // This start makes a new frame with a new table, so the values found below can only have come
    // from the profile.
    Start();
    EXPECT_EQ(frame->GetShortcutTable().m_bZoomAtCursor, 1);
    EXPECT_EQ(Entry(5).nModifiers, 5);
    EXPECT_EQ(Entry(5).nKey, VK_F2);
    EXPECT_TRUE(Entry(5).nFlags & ShortcutEntry::kRegistered);
}

TEST_F(ShortcutTest, ValuesNoKeyCanGiveLeaveTheEntryWithoutAKey) {
    struct Row {
        int modifiers;
        int key;
        int expectedModifiers;
        int expectedKey;
        bool single;
    };
    const Row rows[] = {
        {kModCtrl, 'K', kModCtrl, 'K', false},
        {0, VK_F2, 0, VK_F2, true},
        {kModCtrl, 999, 0, 0, false},
        {8, 'K', 0, 0, false},
        {kModCtrl, -3, 0, 0, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.modifiers) + "/" + std::to_string(row.key));
        app.WriteProfileIntText("SYSPARA_SHORTCUT", "fuModifiers[7]", row.modifiers);
        app.WriteProfileIntText("SYSPARA_SHORTCUT", "uVirtKey[7]", row.key);
        // A fresh table for each row keeps the key of the row before from showing through. One bad
        // value clears both fields: Ctrl with 999 gives 0 and 0, not Ctrl without a key.
        CShortcutTable table;
        table.LoadProfile(app);
        const ShortcutEntry* e = table.FindById(7, 0, 0);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->nModifiers, row.expectedModifiers);
        EXPECT_EQ(e->nKey, row.expectedKey);
        EXPECT_EQ((e->nFlags & ShortcutEntry::kSingleKey) != 0, row.single);
    }
}

TEST_F(ShortcutTest, AHotKeyReachesTheActiveViewOnlyWithoutCapture) {
    app.WriteProfileIntText("SYSPARA_SHORTCUT", "fuModifiers[5]", kModAlt | kModShift);
    app.WriteProfileIntText("SYSPARA_SHORTCUT", "uVirtKey[5]", VK_F2);
    // Two entries that once shared one id, each with its own key now.
    app.WriteProfileIntText("SYSPARA_SHORTCUT", "fuModifiers[4411]", kModCtrl | kModShift);
    app.WriteProfileIntText("SYSPARA_SHORTCUT", "uVirtKey[4411]", '1');
    app.WriteProfileIntText("SYSPARA_SHORTCUT", "fuModifiers[4412]", kModCtrl | kModShift);
    app.WriteProfileIntText("SYSPARA_SHORTCUT", "uVirtKey[4412]", '2');
    Start();
    CDrawingView* view = OpenDesign();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(CWnd::GetForegroundWindow(), frame) << "the program has the keyboard";

    testsupport::PressKey(Qt::Key_F2, Qt::AltModifier | Qt::ShiftModifier);
    // Comparing the whole vector also catches a command that is delivered twice.
    EXPECT_EQ(viewCommands, std::vector<UINT>{57608});

    viewCommands.clear();
    testsupport::PressKey(Qt::Key_1, Qt::ControlModifier | Qt::ShiftModifier);
    testsupport::PressKey(Qt::Key_2, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(viewCommands, (std::vector<UINT>{33077, 33118}));

    viewCommands.clear();
    // Holding the mouse capture stands for a drag in progress.
    view->SetCapture();
    testsupport::PressKey(Qt::Key_F2, Qt::AltModifier | Qt::ShiftModifier);
    ReleaseCapture();
    EXPECT_TRUE(viewCommands.empty()) << "a key while dragging does nothing";
    // The suppressed key must not fall through to the frame either.
    EXPECT_TRUE(frame->commands.empty());
}

TEST_F(ShortcutTest, ASingleKeyOnAFrameEntryRunsThroughTheFrame) {
    app.WriteProfileIntText("SYSPARA_SHORTCUT", "fuModifiers[7]", 0);
    app.WriteProfileIntText("SYSPARA_SHORTCUT", "uVirtKey[7]", VK_F2);
    Start();
    const ShortcutEntry& e = Entry(7);
    EXPECT_EQ(e.nCommand, 33083);
    EXPECT_FALSE(e.nFlags & ShortcutEntry::kRegistered) << "a single key is no hot key";
    // F1 is assigned to nothing here, so the result is 0 and no command is sent; the comparison
    // below would show an extra one.
    EXPECT_EQ(frame->HandleSingleKey(VK_F1), 0);
    EXPECT_EQ(frame->HandleSingleKey(VK_F2), 1);
    EXPECT_EQ(frame->commands, std::vector<UINT>{33083});
}

TEST_F(ShortcutTest, RegistrationFollowsTheTable) {
    Start();
    CShortcutTable& table = frame->GetShortcutTable();
    ShortcutEntry& e = Entry(61);
    e.nModifiers = kModCtrl | kModAlt;
    e.nKey = 'J';
    EXPECT_EQ(table.RegisterEntry(frame, e), 1);
    EXPECT_TRUE(e.nFlags & ShortcutEntry::kRegistered);
    // The same combination cannot be had twice.
    ShortcutEntry& other = Entry(63);
    other.nModifiers = kModCtrl | kModAlt;
    other.nKey = 'J';
    // The result is 1 although the combination is taken: it does not report success. Whether the
    // key was obtained is told by kRegistered alone.
    EXPECT_EQ(table.RegisterEntry(frame, other), 1);
    EXPECT_FALSE(other.nFlags & ShortcutEntry::kRegistered);
    other.nModifiers = other.nKey = 0;
    // A fixed entry is never registered.
    EXPECT_EQ(table.RegisterEntry(frame, Entry(0)), 0);
    // The count covers registered entries, here the one for Ctrl+Alt+J, so the start with an empty
    // profile registered none.
    EXPECT_EQ(table.UnregisterAll(), 1);
    EXPECT_FALSE(e.nFlags & ShortcutEntry::kRegistered);
    EXPECT_EQ(table.UnregisterAll(), 0);
    EXPECT_EQ(table.RegisterAll(nullptr), 0);
}

}  // namespace

namespace {

// Every command of the menu categories is in the popup of its category of
// the design windows' menu, once.
void CollectCommands(const CMenu& menu, std::vector<UINT>& out) {
    // Flattens nested submenus into out by calling itself. Separators have id 0 and are skipped.
    // Repeated ids are kept, so the caller can notice a command that occurs twice.
    for (int i = 0; i < menu.GetMenuItemCount(); ++i) {
        if (CMenu* sub = menu.GetSubMenu(i)) CollectCommands(*sub, out);
        else if (UINT id = menu.GetMenuItemID(i); id != 0) out.push_back(id);
    }
}

TEST(ShortcutResources, TheDesignMenuHoldsEveryCommandOfTheMenuCategories) {
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(129));
    ASSERT_EQ(menu.GetMenuItemCount(), 12);
    CShortcutTable table;
    const char* names[] = {"文件", "编辑", "视图", "版面", "画图", "花版", "库", "图象", "修改", "设置", "窗口", "帮助"};
    for (int code = 0; code < 12; ++code) {
        const CShortcutCategory c = table.GetCategory(code);
        EXPECT_EQ(c.GetName(), names[code]);
        CMenu* popup = menu.GetSubMenu(code);
        ASSERT_NE(popup, nullptr);
        std::vector<UINT> commands;
        CollectCommands(*popup, commands);
        for (int i = c.nFirst; i < c.nFirst + c.nCount; ++i) {
            const UINT command = static_cast<UINT>(table.Entries()[static_cast<std::size_t>(i)].nCommand);
            // A missing command gives 0 and a doubled one 2, and both fail. Commands in the popup
            // that the table does not list are not reported.
            EXPECT_EQ(std::count(commands.begin(), commands.end(), command), 1)
                << "command " << command << " in popup " << names[code];
        }
    }
    menu.DestroyMenu();
}

TEST(ShortcutResources, TheAcceleratorsGiveEveryFixedKeyButTheViewsOwnSingleKeys) {
    const HACCEL accel = LoadAccelerators(128);
    ASSERT_NE(accel, nullptr);
    // Fixed entries keep their keys when installed.
    CShortcutTable table;
    int fixed = 0;
    for (const ShortcutEntry& e : table.Entries()) {
        if (e.nFlags & ShortcutEntry::kAssignable) continue;
        ++fixed;
        const bool shift = e.nModifiers & kModShift, ctrl = e.nModifiers & kModCtrl, alt = e.nModifiers & kModAlt;
        const UINT found = accel->Find(static_cast<UINT>(e.nKey), shift, ctrl, alt);
        // Z, S, Delete and the arrows without modifier stay with the design
        // view: each tool deletes what it holds, the stitch-edit tool the
        // current stitch even when the delete command is greyed.
        const bool viewKey = e.nModifiers == 0 && (e.nKey == 'Z' || e.nKey == 'S' || e.nKey == VK_DELETE ||
                                                   (e.nKey >= 0x25 && e.nKey <= 0x28));
        // Find gives 0 when no accelerator matches. The view's exception needs nModifiers to be 0:
        // Z with Ctrl has 2 and must be found with its command. Codes 0x25 to 0x28 are left, up,
        // right and down.
        EXPECT_EQ(found, viewKey ? 0u : static_cast<UINT>(e.nCommand)) << "entry " << e.nHotKeyId;
    }
    EXPECT_EQ(fixed, 71);
}

}  // namespace

}  // namespace test_file_shell_shortcuts_test
