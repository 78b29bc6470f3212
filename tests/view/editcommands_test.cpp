// The view's editing commands: undo and redo, cut, delete, select all,
// invert selection, modify and copy attributes, find and replace, save all
// and format disk, and the rule that a tool operation in progress disables
// the editing ones.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "view/commands/commandgroups.h"
#include "document/drawingdoc.h"
#include "document/layer.h"
#include "document/undorecord.h"
#include "objects/group.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/shapes/rectangle.h"
#include "platform/win/clipboard.h"
#include "platform/win/keystate.h"
#include "platform/win/menu.h"
#include "platform/win/winapp.h"
#include "shell/childframe.h"
#include "shell/mainframe.h"
#include "shell/mainframeshared.h"
#include "view/drawingview.h"
#include "tests/support/workbuffer.h"

namespace test_file_view_editcommands_test {

// Sends editing commands to a view in a real frame and checks three things: whether a command is
// offered, what it does to the layer and selection, and which undo step it leaves. Enabled asks
// the update handlers, while Command sends the command whether or not it is enabled, so a refusal
// can be tested in both places. The view's tool state is shared by nearly all of these checks,
// since a value other than 0 stands for an operation in progress. The key table is tested last,
// without a window.
constexpr int kClientW = 640;
constexpr int kClientH = 480;
constexpr UINT kUndo = 57643, kRedo = 57644, kCut = 57635, kCopy = 57634, kPaste = 57637, kDelete = 32902,
               kSelectAll = 57642, kInvert = 32956;
// The number expected on the step that a cut records, which shows that cutting is undone as a
// plain deletion.
constexpr int kDeleteStepType = 1004;

// Answers any message box with OK and counts it, so a test can require that a command stayed
// silent.
class SilentDriver : public stitchora::win::TestDriver {
public:
    int AnswerMessageBox(const stitchora::win::MessageBoxRequest&) override {
        ++boxes;
        return IDOK;
    }
    int boxes = 0;
};

// Notes the commands the view sends itself; the property sheet (5012) is
// another test's business, so only its request is noted.
class RecordingView : public CDrawingView {
public:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        // The command number is in the low word. It is noted before the check below, so a request
        // for the sheet is counted even though it goes no further.
        commands.push_back(LOWORD(wParam));
        // Returning TRUE reports the command as handled, so the base class never sees it and no
        // sheet opens.
        if (LOWORD(wParam) == 5012) return TRUE;
        return CDrawingView::OnCommand(wParam, lParam);
    }
    std::vector<UINT> commands;
};

// Builds the main frame, child frame, view and a one-layer document by hand for each test.
// TearDown destroys the main window while doc and driver, being members, are still alive.
class EditCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        stitchora::win::ResetKeyTable();
        oldDriver = stitchora::win::SetTestDriver(&driver);
        main = new CMainFrame;
        ASSERT_TRUE(main->LoadFrame(0, WS_OVERLAPPEDWINDOW | WS_VISIBLE));
        app.m_pMainWnd = main;
        auto* child = new CChildFrame;
        ASSERT_TRUE(child->LoadFrame(0, WS_OVERLAPPEDWINDOW | WS_VISIBLE, main));
        view = new RecordingView;
        doc.AddView(view);
        ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, kClientW, kClientH), child,
                                 AFX_IDW_PANE_FIRST));
        while (!doc.m_layers.IsEmpty()) delete doc.m_layers.RemoveHead();
        layer = new CLayer(CString("A"));
        doc.m_layers.AddTail(layer);
        // The earlier position belonged to a list that has just been emptied, so it must be set
        // again before anything uses the current layer.
        doc.m_posCurrentLayer = doc.m_layers.GetTailPosition();
        doc.m_dZoom = 10.0;
        view->Viewport().RefreshScrollSizes();
        view->m_nTool = 1;
        // Start-up registers the program's own format.
        g_cfDrawing = static_cast<WORD>(RegisterClipboardFormat("CF_KVD_DRAWING"));
    }
    void TearDown() override {
        if (CWnd::GetCapture() == view) ReleaseCapture();
        // Some tests end in the middle of an operation or with the automatic save flag set. The
        // flag is a global and would carry over into the next test, so it is cleared here along
        // with the tool state.
        view->m_nToolState = 0;
        g_bAutoSaving = 0;
        stitchora::win::ResetKeyTable();
        main->DestroyWindow();
        app.m_pMainWnd = nullptr;
        stitchora::win::SetTestDriver(oldDriver);
    }
    void Command(UINT id) { view->SendMessage(WM_COMMAND, id); }
    bool Enabled(UINT id) {
        CTestCmdUI state;
        state.m_nID = id;
        // Two things must hold: a handler answers for the command, and it leaves the command
        // enabled. A command without a handler therefore counts as disabled.
        return view->OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &state, nullptr) && state.m_bEnabled;
    }
    CObject* Add(CObject* obj, CLayer* into = nullptr) {
        (into ? into : layer)->AddObject(obj);
        // The extent has to follow each new object, because commands such as invert selection
        // depend on the design having one.
        doc.RecalcExtent(nullptr, 1, 0);
        return obj;
    }
    void Select(CObject* obj) {
        const ObjectPos pos = doc.FindObjectPos(obj);
        // Mode 3 adds to what is already selected, so repeated calls build up a selection of
        // several objects.
        view->Selection().SelectObjectAtPosition(pos.layer, pos.object, 3);
    }
    // The object's own state, whatever its layer.
    static bool IsSelected(CObject* obj) {
        RECT r;
        return GetObjectBoundsAndSelected(obj, r) != 0;
    }
    const CUndoRecord* LastStep() const {
        if (view->Editing().m_nUndoDone < 1) return nullptr;
        // Undone steps stay in the list for redo, so the tail may be a step no longer in force.
        // With 2 steps and 1 undone, m_nUndoDone is 1 and index 0 is the step wanted.
        return static_cast<const CUndoRecord*>(view->Editing().m_undoList.GetAt(view->Editing().m_undoList.FindIndex(view->Editing().m_nUndoDone - 1)));
    }

    // Comes before doc and the other members, so it is destroyed after them.
    ScopedWorkBuffer workBuffer{size_t{1} << 20};
    SilentDriver driver;
    stitchora::win::TestDriver* oldDriver = nullptr;
    CWinApp app;
    CDrawingDoc doc;
    CMainFrame* main = nullptr;
    RecordingView* view = nullptr;
    CLayer* layer = nullptr;
};

TEST_F(EditCommandsTest, AToolOperationInProgressDisablesEveryEditingCommand) {
    // Two deletes and one undo: both undo and redo are possible.
    for (int x : {1000, 3000}) {
        Select(Add(new CRectangle(x, 1000, x + 1000, 1500)));
        view->SendMessage(WM_KEYDOWN, VK_DELETE, 0);
    }
    // Takes back the second deletion: one step remains to undo and one is waiting for redo. The
    // rectangle at 3000 is on the layer again, and the first one is still deleted.
    Command(kUndo);
    ASSERT_TRUE(view->Editing().m_bCanUndo && view->Editing().m_bCanRedo);
    // Cut, copy and delete need a selection. Without one they would be disabled for that reason,
    // and the check during the operation would prove nothing.
    Select(layer->m_objects.GetHead());
    for (UINT id : {kUndo, kRedo, kCut, kCopy, kDelete, kSelectAll, kInvert}) EXPECT_TRUE(Enabled(id)) << id;

    view->m_nToolState = 10005;
    for (UINT id : {kUndo, kRedo, kCut, kCopy, kDelete, kSelectAll, kInvert}) EXPECT_FALSE(Enabled(id)) << id;
    // Paste stays possible during an operation only for the program's own
    // data.
    if (OpenClipboard(view)) {
        EmptyClipboard();
        // Leaves plain text as the clipboard's content, which can be pasted when the view is idle
        // but is not the program's own format.
        SetClipboardText(CString("text"));
        CloseClipboard();
    }
    EXPECT_FALSE(Enabled(kPaste));
    view->m_nToolState = 0;
    EXPECT_TRUE(Enabled(kPaste));
}

TEST_F(EditCommandsTest, UndoAfterASaveMarksTheDocumentModified) {
    CObject* rect = Add(new CRectangle(1000, 1000, 2000, 1500));
    Select(rect);
    view->SendMessage(WM_KEYDOWN, VK_DELETE, 0);
    ASSERT_TRUE(layer->m_objects.IsEmpty());
    // Stands in for a save: the flag is cleared while the deletion is still in the undo list, so
    // the flag seen below must come from the undo itself.
    doc.SetModifiedFlag(FALSE);

    Command(kUndo);
    EXPECT_EQ(layer->m_objects.GetCount(), 1);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_FALSE(view->Editing().m_bCanUndo);
    // Cleared a second time, so that redo has to set the flag by its own action.
    doc.SetModifiedFlag(FALSE);
    Command(kRedo);
    EXPECT_TRUE(layer->m_objects.IsEmpty());
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(EditCommandsTest, CutRecordsOnlyTheDeleteStepAndFillsTheClipboard) {
    Select(Add(new CRectangle(1000, 1000, 2000, 1500)));
    const int before = view->Editing().m_nUndoDone;
    Command(kCut);
    EXPECT_TRUE(layer->m_objects.IsEmpty());
    // Exactly one step is added. A second step for the copy half of a cut would make the user undo
    // twice.
    ASSERT_EQ(view->Editing().m_nUndoDone, before + 1);
    EXPECT_EQ(LastStep()->m_nNumber, kDeleteStepType);
    EXPECT_TRUE(IsClipboardFormatAvailable(g_cfDrawing));
    // The cut objects go to the system clipboard, and the main window's own object list stays
    // empty.
    EXPECT_TRUE(main->m_clipObjects.IsEmpty());
}

TEST_F(EditCommandsTest, DeleteIsEnabledOnlyWithSomethingToDelete) {
    CObject* rect = Add(new CRectangle(1000, 1000, 2000, 1500));
    // The rectangle exists but is not selected, so the presence of an object is not enough to
    // enable the command.
    EXPECT_FALSE(Enabled(kDelete));
    Select(rect);
    EXPECT_TRUE(Enabled(kDelete));
    Command(kDelete);
    EXPECT_TRUE(layer->m_objects.IsEmpty());
}

TEST_F(EditCommandsTest, SelectAllInAnotherToolTakesThePickToolAndSelectsEverything) {
    CObject* a = Add(new CRectangle(1000, 1000, 2000, 1500));
    CObject* b = Add(new CRectangle(3000, 1000, 4000, 1500));
    Command(CommandNumber(CommandId::ToolZoom));
    // Makes sure the zoom tool was really taken, since otherwise the tool check after select all
    // would pass without any switch.
    ASSERT_NE(view->m_nTool, 1);
    Command(kSelectAll);
    EXPECT_EQ(view->m_nTool, 1);
    EXPECT_EQ(view->m_nSelCount, 2);
    EXPECT_TRUE(IsSelected(a));
    EXPECT_TRUE(IsSelected(b));
}

TEST_F(EditCommandsTest, InvertSelectionTogglesOnlyOpenLayers) {
    CObject* a = Add(new CRectangle(1000, 1000, 2000, 1500));
    CObject* b = Add(new CRectangle(3000, 1000, 4000, 1500));
    auto* locked = new CLayer(CString("B"));
    doc.m_layers.AddTail(locked);
    CObject* c = Add(new CRectangle(5000, 1000, 6000, 1500), locked);
    CObject* d = Add(new CRectangle(7000, 1000, 8000, 1500), locked);
    // c selected while its layer was open; then the layer is locked.
    Select(a);
    // The selection has to happen before the lock, so that the locked layer holds one selected
    // object and one that is not. Both must come through the inversion unchanged.
    Select(c);
    ASSERT_TRUE(IsSelected(c));
    locked->m_flags[CLayer::kEditable] = 0;
    // The layer flag was changed directly, so the view's selection state is brought up to date by
    // hand.
    view->Selection().UpdateSelectionState(1);

    Command(kInvert);
    EXPECT_FALSE(IsSelected(a));
    EXPECT_TRUE(IsSelected(b));
    EXPECT_TRUE(IsSelected(c));
    EXPECT_FALSE(IsSelected(d));
}

TEST_F(EditCommandsTest, InvertSelectionWithNothingSelectedSelectsEverything) {
    // Top and bottom are both 1000, so the rectangles and the whole design have zero height while
    // still having a width.
    Add(new CRectangle(1000, 1000, 2000, 1000));
    Add(new CRectangle(3000, 1000, 4000, 1000));
    // A flat design still has an extent to invert in.
    EXPECT_TRUE(Enabled(kInvert));
    Command(kInvert);
    EXPECT_EQ(view->m_nSelCount, 2);
}

TEST_F(EditCommandsTest, AttributeCommandsNeedOneObjectThatIsNoGroupOrACurrentObject) {
    CObject* a = Add(new CRectangle(1000, 1000, 2000, 1500));
    CObject* b = Add(new CRectangle(3000, 1000, 4000, 1500));
    auto* group = new CGroup;
    group->AddObject(new CRectangle(5000, 1000, 6000, 1500));
    group->AddObject(new CRectangle(7000, 1000, 8000, 1500));
    Add(group);
    struct Row {
        const char* name;
        std::vector<CObject*> selected;
        CObject* current;
        int toolState;
        bool enabled;
    };
    // A current object decides the case by itself: the group alone is refused, but the same group
    // with a current object is accepted. The last row repeats an accepted selection and changes
    // only the tool state.
    const Row rows[] = {
        {"nothing", {}, nullptr, 0, false},
        {"one object", {a}, nullptr, 0, true},
        {"two objects", {a, b}, nullptr, 0, false},
        {"one group", {group}, nullptr, 0, false},
        {"one group and a current object", {group}, a, 0, true},
        {"a current object only", {}, a, 0, true},
        {"one object during a tool operation", {a}, nullptr, 10002, false},
    };
    for (const Row& r : rows) {
        // The current object and the selection are separate, so both are cleared to keep one row's
        // setup out of the next.
        view->Selection().ClearCurrentObject(0);
        view->Selection().ClearSelection(1);
        for (CObject* obj : r.selected) Select(obj);
        if (r.current) view->Selection().SetCurrentObject(r.current, 0);
        view->m_nToolState = r.toolState;
        EXPECT_EQ(Enabled(32781), r.enabled) << r.name;
        EXPECT_EQ(Enabled(32792), r.enabled) << r.name;
        // Reset inside the loop, so that the next row's selection calls do not run during an
        // operation.
        view->m_nToolState = 0;
    }
}

TEST_F(EditCommandsTest, ModifyAttributesOpensThePropertySheetOfTheSelectedObject) {
    // Sent with nothing selected, to show that the handler itself asks for no sheet even when the
    // update check is bypassed.
    Command(32781);
    EXPECT_EQ(std::count(view->commands.begin(), view->commands.end(), 5012u), 0);
    Select(Add(new CRectangle(1000, 1000, 2000, 1500)));
    Command(32781);
    EXPECT_EQ(std::count(view->commands.begin(), view->commands.end(), 5012u), 1);
    // Asking for the sheet is not an edit, so no undo step may appear.
    EXPECT_TRUE(view->Editing().m_undoList.IsEmpty());
}

TEST_F(EditCommandsTest, CopyAttributesWaitsForItsTargetOnlyInThePickAndNodeEditTools) {
    Select(Add(new CRectangle(1000, 1000, 2000, 1500)));
    for (int tool : {1, 6}) {
        view->m_nTool = tool;
        ASSERT_TRUE(Enabled(32792)) << tool;
        Command(32792);
        EXPECT_EQ(view->m_nToolState, 10005) << tool;
        EXPECT_EQ(CWnd::GetCapture(), view) << tool;
        EXPECT_EQ(GetCursor(), LoadCursorResource(179)) << tool;
        // While it waits, neither attribute command is offered again.
        EXPECT_FALSE(Enabled(32792)) << tool;
        EXPECT_FALSE(Enabled(32781)) << tool;
        // The waiting state disables the command, so without this reset the assertion at the top
        // of the loop would fail for the second tool.
        view->m_nToolState = 0;
        ReleaseCapture();
    }
    // Any other tool would never end the pick and keep every tool command
    // disabled.
    view->m_nTool = 38;
    EXPECT_FALSE(Enabled(32792));
    // Sent although it is disabled: the handler has to check the tool too, and must leave both the
    // state and the mouse capture alone.
    Command(32792);
    EXPECT_EQ(view->m_nToolState, 0);
    EXPECT_NE(CWnd::GetCapture(), view);
}

TEST_F(EditCommandsTest, FindAndReplaceStayDisabledAndOpenNothing) {
    Select(Add(new CRectangle(1000, 1000, 2000, 1500)));
    for (UINT id : {57636u, 57641u, 32777u, 32779u}) EXPECT_FALSE(Enabled(id)) << id;
    // Reached directly, the handlers come back at once and change nothing.
    view->CommandGroups().Edit().OnFindObject();
    view->CommandGroups().Edit().OnReplaceObject();
    view->CommandGroups().Edit().OnFindText();
    view->CommandGroups().Edit().OnReplaceText();
    EXPECT_EQ(driver.boxes, 0);
    EXPECT_EQ(view->m_nSelCount, 1);
    EXPECT_TRUE(view->Editing().m_undoList.IsEmpty());
}

TEST_F(EditCommandsTest, SaveAllIsOffOnlyWhileAnAutomaticSaveRuns) {
    // An operation in progress does not turn this command off, unlike the editing commands, so the
    // flag set below is the one thing that changes the answer.
    view->m_nToolState = 10005;
    EXPECT_TRUE(Enabled(57608));
    g_bAutoSaving = 1;
    EXPECT_FALSE(Enabled(57608));
}

TEST_F(EditCommandsTest, DesignInformationAndFormatDiskAreAlwaysOffered) {
    // Checked once idle and once during an operation, because the tool state must make no
    // difference to these two commands.
    for (int state : {0, 10005}) {
        view->m_nToolState = state;
        EXPECT_TRUE(Enabled(32771)) << state;
        EXPECT_TRUE(Enabled(33001)) << state;
    }
    view->m_nToolState = 0;
    // The disk dialog's page is not laid out yet: the command returns.
    Command(33001);
    EXPECT_EQ(driver.boxes, 0);
}

// Uses no fixture: it looks keys up in the loaded accelerator table and sends nothing to a view.
TEST(EditCommandKeys, TheMainWindowsKeysReachTheEditingCommands) {
    const HACCEL accel = LoadAccelerators(128);
    ASSERT_NE(accel, nullptr);
    struct Row {
        const char* name;
        UINT key;
        // The modifiers are part of the lookup. Delete with Shift has to give cut, and Backspace
        // with Alt has to give undo.
        bool shift, ctrl, alt;
        UINT command;
    };
    const Row rows[] = {
        {"Ctrl+Z", 'Z', false, true, false, kUndo},       {"Alt+Backspace", VK_BACK, false, false, true, kUndo},
        {"Ctrl+Y", 'Y', false, true, false, kRedo},       {"Ctrl+X", 'X', false, true, false, kCut},
        {"Shift+Delete", VK_DELETE, true, false, false, kCut}, {"Ctrl+A", 'A', false, true, false, kSelectAll},
        {"Ctrl+M", 'M', false, true, false, 32781},
    };
    for (const Row& r : rows) EXPECT_EQ(accel->Find(r.key, r.shift, r.ctrl, r.alt), r.command) << r.name;
}

}  // namespace test_file_view_editcommands_test
