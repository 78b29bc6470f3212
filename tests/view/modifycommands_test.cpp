// The modify commands entering their modes (sub-state, cursor, capture, the
// saved tool, the range group, the Shift anchor, the enable rules), the
// paste-mode commands, and the move of new copies behind the current stitch.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "view/commands/commandgroups.h"
#include "document/drawingdoc.h"
#include "document/layer.h"
#include "foundation/linkline.h"
#include "objects/group.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/dispatch/objectstitches.h"
#include "objects/shapes/rectangle.h"
#include "platform/win/keystate.h"
#include "platform/win/menu.h"
#include "platform/win/winapp.h"
#include "shell/childframe.h"
#include "shell/mainframe.h"
#include "stitch/needlepoint.h"
#include "stitch/needlestitch.h"
#include "stitch/stitchcontainer.h"
#include "stitchobjects/run.h"
#include "view/drawingview.h"
#include "view/tools/editing/modifymodes.h"
#include "tests/support/workbuffer.h"

namespace test_file_view_modifycommands_test {

namespace {

constexpr int kClientW = 640;
constexpr int kClientH = 480;
// EditingView::OnCommand handles these two itself; other commands go on to the real view.
constexpr UINT kIdCut = 57635;
constexpr UINT kIdPaste = 57637;
// The position in this array is the paste mode, so the order matters and is not numeric: 1182 is
// mode 1 and 1181 is mode 2.
constexpr UINT kPasteCommands[CViewModifyCommands::kPasteModes] = {1180, 1182, 1181, 5276, 1170, 1171, 5304};
using PasteFlags = std::array<int, CViewModifyCommands::kPasteModes>;

// The view with the edit commands cut and paste as the program's edit
// commands behave: the cut copies the selection to the main frame's object
// clipboard and deletes it; the paste takes the default mode when asked,
// puts copies of the clipboard behind the current stitch's object in mode
// 5 (at the end of the active layer otherwise) as one step, and asks for
// the default mode again.
class EditingView : public CDrawingView {
public:
    // The low word of wParam is the command id. The comma expression runs the edit and then
    // answers TRUE, so the base class does not handle the same command a second time.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        const UINT id = LOWORD(wParam);
        if (id == kIdCut) return Cut(), TRUE;
        if (id == kIdPaste) return Paste(), TRUE;
        return CDrawingView::OnCommand(wParam, lParam);
    }
    // Notes the click and passes it on unchanged. Tests can thus see the clicks a command sends to
    // its own view while the mode still reacts to them.
    void OnLButtonDown(UINT nFlags, CPoint point) override {
        clicks.push_back({WM_LBUTTONDOWN, nFlags, point});
        CDrawingView::OnLButtonDown(nFlags, point);
    }
    void OnLButtonUp(UINT nFlags, CPoint point) override {
        clicks.push_back({WM_LBUTTONUP, nFlags, point});
        CDrawingView::OnLButtonUp(nFlags, point);
    }
    void Cut() {
        CMainFrame* frame = GetMainFrame();
        CObArray selected;
        GetDrawingDoc()->GetSelectedObjects(selected);
        frame->ClearClipObjects();
        // The copies are made before the deletion below, while the pointers in the selection array
        // still refer to objects in the design.
        for (INT_PTR i = 0; i < selected.GetSize(); ++i) frame->m_clipObjects.AddTail(CloneObject(selected[i]));
        Editing().DeleteSelection(0);
    }
    void Paste() {
        CDrawingDoc* doc = GetDrawingDoc();
        // When the default is asked for, all flags give way to defaultMode alone. Otherwise the
        // flags stay as the command that led here set them.
        if (CViewModifyCommands::s_bUseDefaultPasteMode) {
            for (int& f : CommandGroups().Modify().m_pasteModes) f = 0;
            CommandGroups().Modify().m_pasteModes[defaultMode] = 1;
        }
        PasteFlags flags;
        for (int i = 0; i < CViewModifyCommands::kPasteModes; ++i) flags[i] = CommandGroups().Modify().m_pasteModes[i];
        // Recorded after the default has been applied and before anything is inserted, so a test
        // sees the mode this paste really works with.
        pastes.push_back(flags);
        // Noted at the moment of the paste, because the reinsertion changes this global only for a
        // while and its value afterwards would not show that.
        pastedNeedleOption.push_back(g_embroiderySysParams.bCopyWithCurSPNeedle);
        // Copies go into the design and the originals stay on the clipboard, so the same contents
        // can be pasted again.
        CObList copies;
        for (POSITION p = GetMainFrame()->m_clipObjects.GetHeadPosition(); p;)
            copies.AddTail(CloneObject(GetMainFrame()->m_clipObjects.GetNext(p)));
        // An empty clipboard changes neither selection nor undo context, but the call is still
        // recorded and the default is still asked for again below.
        if (!copies.IsEmpty()) {
            UndoContext outer;
            // The caller's undo context is kept and restored after the insertion, so a paste run
            // inside a larger operation does not alter its settings.
            doc->GetUndoContext(outer);
            doc->SetUndoContext(1, 1001, kIdPaste);
            Selection().ClearSelection(1);
            // Without a current stitch there is no place to insert behind, so even mode 5 falls
            // back to appending.
            if (CommandGroups().Modify().m_pasteModes[5] && m_cursor.HasCurrentPoint())
                Editing().InsertObjectListAfter(copies, m_cursor.m_state.path.layerPos, m_cursor.m_state.path.objectPos);
            else
                Editing().InsertObjectListAndSelect(copies, 0);
            doc->RestoreUndoContext(outer);
        }
        // A chosen mode lasts for one paste; the next plain paste uses the default unless a
        // command clears this again.
        CViewModifyCommands::s_bUseDefaultPasteMode = 1;
    }
    struct Click {
        UINT message;
        UINT flags;
        CPoint at;
    };
    std::vector<Click> clicks;
    std::vector<PasteFlags> pastes;
    std::vector<int> pastedNeedleOption;
    // The mode a paste falls back to while the default is asked for; it is an index into the
    // flags.
    int defaultMode = 0;
};

// Answers message boxes with OK, so that a test does not wait for a user, and counts them. Tests
// that expect silence compare the count with 0.
class NotingDriver : public stitchora::win::TestDriver {
public:
    int AnswerMessageBox(const stitchora::win::MessageBoxRequest&) override {
        ++boxes;
        return IDOK;
    }
    int boxes = 0;
};

NeedlePoint St(int x, int y) { return NeedlePoint(kPointStitch, kCodeNone, x, y); }

// n stitches from (x, y), each 10 units right of and 5 below the last.
CRun* MakeRun(int n, int x, int y) {
    auto* run = new CRun;
    auto* block = new CNeedleStitch(0);
    // MakeRun(3, 1200, 1300) gives the points (1200, 1300), (1210, 1305) and (1220, 1310), so the
    // first point equals the arguments.
    for (int i = 0; i < n; ++i) block->Points().AddTail(St(x + 10 * i, y + 5 * i));
    run->m_stitch.Blocks().AddTail(block);
    run->m_stitch.RecalcFlags();
    // Must follow the filling of the block and precede the next line, which copies the result into
    // the object's header; otherwise the header would hold bounds without these points.
    run->m_stitch.RecalcBounds();
    run->m_header.bounds = run->m_stitch.GetBounds();
    return run;
}

// Builds main frame, child frame and view around a document with one empty layer. Tests put
// objects in directly, send commands as a menu would, and read back tool state, capture, recorded
// clicks and pastes.
class ModifyCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        stitchora::win::ResetKeyTable();
        // Installed before the first window is created and removed after the last is destroyed, so
        // boxes raised during either are answered and counted too.
        oldDriver = stitchora::win::SetTestDriver(&driver);
        main = new CMainFrame;
        ASSERT_TRUE(main->LoadFrame(0, WS_OVERLAPPEDWINDOW | WS_VISIBLE));
        app.m_pMainWnd = main;
        // Not kept in a member: it is created with the main frame as parent, so destroying the
        // main frame takes it and the view inside it down.
        auto* child = new CChildFrame;
        ASSERT_TRUE(child->LoadFrame(0, WS_OVERLAPPEDWINDOW | WS_VISIBLE, main));
        view = new EditingView;
        doc.AddView(view);
        ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, kClientW, kClientH), child,
                                 AFX_IDW_PANE_FIRST));
        while (!doc.m_layers.IsEmpty()) delete doc.m_layers.RemoveHead();
        layer = new CLayer(CString("A"));
        doc.m_layers.AddTail(layer);
        doc.m_posCurrentLayer = doc.m_layers.GetTailPosition();
        doc.m_dZoom = 10.0;
        // Has to follow the change of zoom, as in the test below that switches to another one.
        view->Viewport().RefreshScrollSizes();
        view->m_nTool = 1;
        CViewModifyCommands::s_bUseDefaultPasteMode = 1;
        // Saved because a test overwrites this program-wide option; TearDown writes it back.
        savedNeedleOption = g_embroiderySysParams.bCopyWithCurSPNeedle;
    }
    void TearDown() override {
        g_embroiderySysParams.bCopyWithCurSPNeedle = savedNeedleOption;
        CViewModifyCommands::s_bUseDefaultPasteMode = 1;
        // Tests may end while a mode still runs, so the capture is released here, before the
        // windows go.
        if (CWnd::GetCapture() == view) ReleaseCapture();
        stitchora::win::ResetKeyTable();
        main->DestroyWindow();
        app.m_pMainWnd = nullptr;
        stitchora::win::SetTestDriver(oldDriver);
    }
    void Command(UINT id) { view->SendMessage(WM_COMMAND, id); }
    bool Enabled(UINT id) {
        // Asks the view as a menu does before it opens. A command that no handler answers counts
        // as disabled, just like one a handler greys out.
        CTestCmdUI state;
        state.m_nID = id;
        return view->OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &state, nullptr) && state.m_bEnabled;
    }
    int Checked(UINT id) {
        CTestCmdUI state;
        state.m_nID = id;
        view->OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &state, nullptr);
        return state.m_nCheck;
    }
    // Ends a mode as its end handler will: capture, tool and sub-state back.
    void LeaveMode() {
        if (CWnd::GetCapture() == view) ReleaseCapture();
        view->ToolFrame().PopTool();
    }
    template <class T>
    T* Add(T* obj, CLayer* into = nullptr) {
        (into ? into : layer)->AddObject(obj);
        // The object goes straight into the layer rather than through Editing(), so no undo step
        // arises and the extent has to be brought up to date here.
        doc.RecalcExtent(nullptr, 1, 0);
        return obj;
    }
    void Select(CObject* obj) {
        // Selection works by list positions, so the object must already be in the document when
        // this is called.
        const ObjectPos pos = doc.FindObjectPos(obj);
        view->Selection().SelectObjectAtPosition(pos.layer, pos.object, 3);
    }
    // A snapshot of the pointers in layer order; comparing two of them shows that neither the
    // objects nor their order changed.
    std::vector<CObject*> Objects(CLayer* l = nullptr) const {
        std::vector<CObject*> out;
        const CObList& list = (l ? l : layer)->m_objects;
        for (POSITION p = list.GetHeadPosition(); p;) out.push_back(list.GetNext(p));
        return out;
    }
    // Updates the key table as well as sending the messages, because code may read either.
    // Afterwards the key is up again, but the view still remembers it as the last key.
    void KeyPress(UINT vk) {
        stitchora::win::NoteKeyDown(vk);
        view->SendMessage(WM_KEYDOWN, vk, 1);
        stitchora::win::NoteKeyUp(vk);
        view->SendMessage(WM_KEYUP, vk, 1);
    }

    // Declared first and therefore destroyed last, after the document and everything else in the
    // fixture.
    ScopedWorkBuffer workBuffer{size_t{1} << 20};
    NotingDriver driver;
    stitchora::win::TestDriver* oldDriver = nullptr;
    CWinApp app;
    CDrawingDoc doc;
    CMainFrame* main = nullptr;
    EditingView* view = nullptr;
    CLayer* layer = nullptr;
    int savedNeedleOption = 0;
};

}  // namespace

// ---------------------------------------------------------------- entering

TEST_F(ModifyCommandsTest, EachCommandEntersItsModeOnTheSelection) {
    Select(Add(new CRectangle(1000, 1000, 2000, 1500)));
    ASSERT_EQ(view->m_nSelCount, 1);
    struct Row {
        UINT command;
        int state;
        UINT cursor;
    };
    const Row rows[] = {
        {32929, 10006, 233}, {32935, 10007, 234}, {32937, 10008, 235}, {32931, 10009, 237},
        {32932, 10010, 239}, {32933, 10011, 241}, {3566, 10012, 293},  {4366, 10032, 310},
    };
    for (const Row& r : rows) {
        // Clears a remembered Shift, which would make some of these commands set their base point
        // at once.
        view->Input().m_nLastKey = 0;
        Command(r.command);
        EXPECT_EQ(view->m_nToolState, r.state) << r.command;
        EXPECT_EQ(GetCursor(), LoadCursorResource(r.cursor)) << r.command;
        EXPECT_EQ(CWnd::GetCapture(), view) << r.command;
        EXPECT_EQ(view->ToolChoice().m_savedTool.tool, 1) << r.command;
        EXPECT_EQ(view->ToolChoice().m_savedTool.state, 0) << r.command;
        EXPECT_EQ(view->ToolChoice().GetToolCategory(), 5) << r.command;
        EXPECT_EQ(view->Editing().m_pRangeGroup, nullptr) << r.command;
        // The same command while its mode runs changes nothing.
        Command(r.command);
        EXPECT_EQ(view->m_nToolState, r.state) << r.command;
        // Had the repeated command saved the tool again, the running mode's own state would stand
        // here instead of 0.
        EXPECT_EQ(view->ToolChoice().m_savedTool.state, 0) << r.command;
        // Back to tool 1 in state 0, which the next row expects to find saved.
        LeaveMode();
    }
    EXPECT_EQ(driver.boxes, 0);
}

TEST_F(ModifyCommandsTest, NothingSelectedAndNoRangeEntersNothing) {
    Add(new CRectangle(1000, 1000, 2000, 1500));
    for (UINT id : {32929u, 32935u, 32937u, 32931u, 32932u, 32933u, 3566u, 4366u}) {
        EXPECT_FALSE(Enabled(id)) << id;
        // Sent although it is disabled, because a WM_COMMAND can arrive without a menu having been
        // asked first.
        Command(id);
        EXPECT_EQ(view->m_nToolState, 0) << id;
        EXPECT_NE(CWnd::GetCapture(), view) << id;
    }
}

TEST_F(ModifyCommandsTest, RotateInStitchEditingWorksOnTheMarkedRange) {
    Add(MakeRun(4, 1000, 1000));
    Add(MakeRun(4, 3000, 1000));
    view->m_nTool = 33;
    view->m_cursor.Reset(0);
    // The first run reaches from (1000, 1000) to (1030, 1015) and lies wholly inside this
    // rectangle; the second begins at x = 3000 and stays outside.
    view->m_cursor.PickInRect(RECT{900, 900, 1100, 1100}, 0, nullptr);
    ASSERT_GT(view->m_cursor.GetRangeCount(), 0);
    // No object is selected, so it is the marked range alone that enables the commands below.
    ASSERT_EQ(view->m_nSelCount, 0);
    EXPECT_TRUE(Enabled(32937));
    EXPECT_TRUE(Enabled(32929));
    EXPECT_FALSE(Enabled(3566)) << "no range variant";
    Command(32937);
    // The same command gives 10008 on an object selection; on a marked range it enters this state
    // and builds a group.
    EXPECT_EQ(view->m_nToolState, 10028);
    ASSERT_NE(view->Editing().m_pRangeGroup, nullptr);
    EXPECT_EQ(GetObjectType(view->Editing().m_pRangeGroup), kTypeGroup);
    EXPECT_EQ(view->ToolChoice().m_savedTool.tool, 33);
    EXPECT_EQ(CWnd::GetCapture(), view);
    // Kept to compare identity: a second group built by the repeated command would have another
    // address.
    const CObject* group = view->Editing().m_pRangeGroup;
    Command(32937);
    EXPECT_EQ(view->Editing().m_pRangeGroup, group) << "the running mode keeps its group";
    EXPECT_EQ(view->m_nToolState, 10028);
    EXPECT_EQ(driver.boxes, 0);
    LeaveMode();
    // Place horizontally has no range variant.
    Command(3566);
    EXPECT_EQ(view->m_nToolState, 0);
}

TEST(ModifyCommandMenus, TheStitchEditingMenuCarriesTheRangeModes) {
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(362));
    CMenu* popup = menu.GetSubMenu(0);
    ASSERT_NE(popup, nullptr);
    std::vector<UINT> commands;
    // A lambda cannot name itself, so it receives itself as the argument self. The return type is
    // spelled out because the recursive call comes before it could be deduced.
    const auto collect = [&commands](const CMenu& m, const auto& self) -> void {
        for (int i = 0; i < m.GetMenuItemCount(); ++i) {
            // A submenu is searched rather than listed, and an id of 0, which a separator has, is
            // skipped.
            if (CMenu* sub = m.GetSubMenu(i)) self(*sub, self);
            else if (const UINT id = m.GetMenuItemID(i); id != 0) commands.push_back(id);
        }
    };
    collect(*popup, collect);
    for (UINT id : {32929u, 32935u, 32937u, 32931u, 32932u, 32933u})
        EXPECT_EQ(std::count(commands.begin(), commands.end(), id), 1) << id;
    menu.DestroyMenu();
}

TEST_F(ModifyCommandsTest, ASingleEmbeddedObjectCanOnlyBeCopiedOrMoved) {
    Select(Add(new CRectangle(1000, 1000, 2000, 1500)));
    // Set by hand on an ordinary rectangle; the enable rules read this flag, so no embedded object
    // is needed.
    view->Selection().m_bSelSingleOle = 1;
    struct Row {
        UINT command;
        bool enabled;
    };
    const Row rows[] = {{32929, true},  {32935, true},  {32937, false}, {32931, false},
                        {32932, false}, {32933, false}, {3566, false},  {4366, true}};
    for (const Row& r : rows) EXPECT_EQ(Enabled(r.command), r.enabled) << r.command;
    // While a mode runs the mirrors and rotate no longer look at the kind.
    view->Selection().m_bSelSingleOle = 0;
    Command(32929);
    view->Selection().m_bSelSingleOle = 1;
    // Rotate was disabled in the table above and is enabled now, while 4366 goes the other way.
    EXPECT_TRUE(Enabled(32937));
    EXPECT_FALSE(Enabled(3566));
    EXPECT_FALSE(Enabled(4366));
    LeaveMode();
}

TEST_F(ModifyCommandsTest, MoveAfterShiftTakesTheFirstNeedlePointAsBase) {
    // Comes first in the layer but has no needle points, so the base has to be taken from the run
    // behind it.
    Add(new CRectangle(500, 500, 800, 800));
    CRun* run = Add(MakeRun(3, 1200, 1300));
    view->Selection().SelectInRect(RECT{400, 400, 1500, 1500}, 0);
    ASSERT_EQ(view->m_nSelCount, 2);
    ASSERT_TRUE(view->Selection().m_bSelHoldsStitch);
    KeyPress(VK_SHIFT);
    ASSERT_EQ(view->Input().m_nLastKey, UINT(VK_SHIFT));
    // From here on the list holds only the clicks that the command itself causes.
    view->clicks.clear();
    Command(32935);
    EXPECT_EQ(view->m_nToolState, 10007);
    const NeedlePoint* first = GetGroupOrStitchFirstPoint(run);
    POINT client = {first->x, first->y};
    view->Viewport().DesignToDevice(client);
    ASSERT_EQ(view->clicks.size(), 2u);
    EXPECT_EQ(view->clicks[0].message, UINT(WM_LBUTTONDOWN));
    EXPECT_EQ(view->clicks[1].message, UINT(WM_LBUTTONUP));
    for (const auto& c : view->clicks) {
        // The test sends no mouse message itself, so these two, without the button flag, come from
        // the command.
        EXPECT_EQ(c.flags, 0u);
        EXPECT_EQ(c.at.x, client.x);
        EXPECT_EQ(c.at.y, client.y);
    }
    const CModifyModeTool& mode = view->Tools().ModifyModeTool();
    // The command's own click has already served as the first one, so all three points stand on
    // the first needle point, (1200, 1300).
    for (const POINT& p : {mode.Base(), mode.Current(), mode.Previous()}) {
        EXPECT_EQ(p.x, 1200);
        EXPECT_EQ(p.y, 1300);
    }
}

TEST_F(ModifyCommandsTest, AMoveAfterShiftMeasuresFromTheNeedlePointItself) {
    // A zoom at which a needle point lies between two pixels.
    doc.m_dZoom = 1.0;
    view->Viewport().RefreshScrollSizes();
    CRun* run = Add(MakeRun(3, 1203, 1307));
    Select(run);
    // To the device and back: the coordinates come back changed, so the exact values expected
    // later cannot have been taken from the pixel of the click.
    POINT roundTrip = {1203, 1307};
    view->Viewport().DesignToDevice(roundTrip);
    view->Viewport().DeviceToDesign(roundTrip);
    ASSERT_TRUE(roundTrip.x != 1203 || roundTrip.y != 1307) << "the zoom maps the point onto a pixel";
    KeyPress(VK_SHIFT);
    Command(32935);
    ASSERT_EQ(view->m_nToolState, 10007);
    const CPoint second(200, 150);
    view->SendMessage(WM_MOUSEMOVE, 0, MAKEPOINTLPARAM(second.x, second.y));
    EXPECT_EQ(view->Tools().ModifyModeTool().Base().x, 1203);
    EXPECT_EQ(view->Tools().ModifyModeTool().Base().y, 1307);
    view->SendMessage(WM_MOUSEMOVE, 0, MAKEPOINTLPARAM(second.x, second.y));
    // This is the second click of the move; the command made the first one, so a single press and
    // release completes it.
    view->SendMessage(WM_LBUTTONDOWN, 0, MAKEPOINTLPARAM(second.x, second.y));
    view->SendMessage(WM_LBUTTONUP, 0, MAKEPOINTLPARAM(second.x, second.y));
    EXPECT_EQ(view->m_nToolState, 0);
    // The end is a real mouse position and is therefore converted from its pixel, unlike the
    // start, which keeps the needle point's coordinates.
    POINT target = {second.x, second.y};
    view->Viewport().DeviceToDesign(target);
    // The move drops the selection by the drag from the needle point.
    EXPECT_EQ(view->Drop().m_dropDrag.start.x, 1203);
    EXPECT_EQ(view->Drop().m_dropDrag.start.y, 1307);
    EXPECT_EQ(view->Drop().m_dropDrag.end.x, target.x);
    EXPECT_EQ(view->Drop().m_dropDrag.end.y, target.y);
}

TEST_F(ModifyCommandsTest, AVectorSelectionWaitsForTwoClicksAfterShift) {
    Select(Add(new CRectangle(500, 500, 800, 800)));
    KeyPress(VK_SHIFT);
    view->clicks.clear();
    // A marker no step here would produce; finding it unchanged below shows that the command set
    // no base.
    view->Tools().ModifyModeTool().ShowBase({-1, -1});
    Command(32929);
    EXPECT_EQ(view->m_nToolState, 10006);
    EXPECT_TRUE(view->clicks.empty());
    EXPECT_EQ(view->Tools().ModifyModeTool().Base().x, -1);
    LeaveMode();
    // Rotate never takes an anchor.
    Select(Add(MakeRun(3, 1200, 1300)));
    // Written directly, after the new selection is made, so that Shift is certain to be the last
    // key when rotate starts.
    view->Input().m_nLastKey = VK_SHIFT;
    Command(32937);
    EXPECT_EQ(view->m_nToolState, 10008);
    EXPECT_TRUE(view->clicks.empty());
}

// ---------------------------------------------------------------- paste modes

TEST_F(ModifyCommandsTest, APasteModeCommandPastesOnceWithItsMode) {
    Select(Add(new CRectangle(1000, 1000, 2000, 1500)));
    main->m_clipObjects.AddTail(new CRectangle(0, 0, 100, 100));
    view->defaultMode = 0;
    Command(1181);
    ASSERT_EQ(view->pastes.size(), 1u);
    // Command 1181 stands at index 2 of the command table, so flag 2 is the one set.
    EXPECT_EQ(view->pastes[0], (PasteFlags{0, 0, 1, 0, 0, 0, 0}));
    EXPECT_EQ(CViewModifyCommands::s_bUseDefaultPasteMode, 1) << "the paste asks for the default again";
    // The menu marks keep showing the mode just used, although the next plain paste will go back
    // to the default.
    for (int i = 0; i < CViewModifyCommands::kPasteModes; ++i)
        EXPECT_EQ(Checked(kPasteCommands[i]), i == 2 ? 1 : 0) << kPasteCommands[i];
    // A plain paste follows the request for the default, so defaultMode, here 0, replaces mode 2.
    Command(kIdPaste);
    ASSERT_EQ(view->pastes.size(), 2u);
    EXPECT_EQ(view->pastes[1], (PasteFlags{1, 0, 0, 0, 0, 0, 0}));
    // Every command sets its own flag alone.
    for (int i = 0; i < CViewModifyCommands::kPasteModes; ++i) {
        Command(kPasteCommands[i]);
        PasteFlags expected{};
        expected[i] = 1;
        EXPECT_EQ(view->pastes.back(), expected) << kPasteCommands[i];
    }
}

// ---------------------------------------------------------------- behind the current stitch

TEST_F(ModifyCommandsTest, ACopyMovesBehindTheCurrentStitchAsOneStep) {
    // The layer starts as a, b. The copy of b is first appended, giving a, b, copy, and must end
    // up as a, copy, b.
    CRun* a = Add(MakeRun(3, 1000, 1000));
    CRun* b = Add(MakeRun(3, 3000, 1000));
    view->m_cursor.Reset(0);
    ASSERT_TRUE(view->m_cursor.PlaceOnObjectStitch(&a->m_stitch, 0, 0, 0));
    CObject* kept = new CRectangle(0, 0, 10, 10);
    main->m_clipObjects.AddTail(kept);
    // The reinsertion should switch this off for its paste and on again afterwards, so it starts
    // at 1 where both changes can be seen.
    g_embroiderySysParams.bCopyWithCurSPNeedle = 1;
    view->CommandGroups().Modify().m_pasteModes[5] = 1;
    // A second flag besides 5: it must be missing from the paste and set again afterwards.
    view->CommandGroups().Modify().m_pasteModes[4] = 1;
    // Left at 1 on purpose. Unless the reinsertion overrides it, the paste would replace flag 5 by
    // mode 0 and append the copy.
    CViewModifyCommands::s_bUseDefaultPasteMode = 1;
    view->defaultMode = 0;

    // The caller's step: a copy of b at the end of the layer, selected.
    const int before = view->Editing().m_nUndoDone;
    ASSERT_TRUE(view->Editing().InsertNewObjectAsStep(CloneObject(b), 1002, 0, "copy"));
    ASSERT_EQ(view->m_nSelCount, 1);
    // The insertion placed the cursor anew; the designer puts it back on a.
    ASSERT_TRUE(view->m_cursor.PlaceOnObjectStitch(&a->m_stitch, 0, 0, 0));
    // The undo count from before the insertion is handed over, so that inserting and moving end up
    // as one step; the count checked below is one higher, not two.
    EXPECT_EQ(view->CommandGroups().Modify().ReinsertSelectionAfterCurrentStitch(-1, before), 1);

    const std::vector<CObject*> objects = Objects();
    ASSERT_EQ(objects.size(), 3u);
    EXPECT_EQ(objects[0], a);
    EXPECT_EQ(objects[2], b);
    // The copy went through cut and paste, which clone it, so it is recognised by its three
    // stitches and its start at x = 3000 rather than by its address.
    EXPECT_EQ(GetGroupOrStitchCount(objects[1]), 3);
    EXPECT_EQ(GetGroupOrStitchFirstPoint(objects[1])->x, 3000) << "the copy sits behind a";
    ASSERT_EQ(view->pastes.size(), 1u);
    EXPECT_EQ(view->pastes[0], (PasteFlags{0, 0, 0, 0, 0, 1, 0})) << "the paste kept flag 5";
    EXPECT_EQ(view->pastedNeedleOption, std::vector<int>{0});
    EXPECT_EQ(g_embroiderySysParams.bCopyWithCurSPNeedle, 1);
    EXPECT_EQ(view->CommandGroups().Modify().m_pasteModes[4], 1);
    ASSERT_EQ(main->m_clipObjects.GetCount(), 1);
    // Cutting clears the clipboard, so this checks that the user's own object, the very same one,
    // is put back.
    EXPECT_EQ(main->m_clipObjects.GetHead(), kept);

    EXPECT_EQ(view->Editing().m_nUndoDone, before + 1);
    ASSERT_TRUE(view->Editing().UndoLastStep());
    // One undo removes both the copy and its move and leaves the two original objects in their old
    // order.
    EXPECT_EQ(Objects(), (std::vector<CObject*>{a, b}));
}

TEST_F(ModifyCommandsTest, TheReinsertionAnswersZeroWhenItCannotAct) {
    struct Row {
        const char* name;
        bool flag5;
        bool stitches;      // the design has a current stitch
        bool copyStitches;  // the copy holds stitches
        bool locked;        // the current stitch's layer is locked
    };
    const Row rows[] = {
        {"paste mode 5 off", false, true, true, false},
        {"no stitches in the design", true, false, true, false},
        {"a copy without stitches", true, true, false, false},
        {"the current stitch in a locked layer", true, true, true, true},
    };
    for (const Row& r : rows) {
        // Selection and cursor may refer to objects of the previous round, so both are dropped
        // before those objects are deleted.
        view->Selection().ClearSelection(1);
        view->m_cursor.Clear();
        while (!layer->m_objects.IsEmpty()) delete layer->m_objects.RemoveHead();
        layer->m_flags[CLayer::kEditable] = 1;
        if (r.stitches) Add(MakeRun(3, 1000, 1000));
        // Done before the copy is added: in the row without stitches in the design, the cursor
        // finds nothing, although the copy itself holds some.
        view->m_cursor.Reset(0);
        // The two branches make different classes, and the conditional needs one common type,
        // hence the casts.
        CObject* copy = r.copyStitches ? static_cast<CObject*>(MakeRun(2, 5000, 1000))
                                       : static_cast<CObject*>(new CRectangle(5000, 1000, 5100, 1100));
        Select(Add(copy));
        ASSERT_EQ(view->m_nSelCount, 1) << r.name;
        // Locked only after the objects are added and selected, so the lock affects the
        // reinsertion and not the preparation.
        if (r.locked) layer->m_flags[CLayer::kEditable] = 0;
        for (int& f : view->CommandGroups().Modify().m_pasteModes) f = 0;
        view->CommandGroups().Modify().m_pasteModes[5] = r.flag5 ? 1 : 0;
        const std::vector<CObject*> before = Objects();
        view->pastes.clear();
        EXPECT_EQ(view->CommandGroups().Modify().ReinsertSelectionAfterCurrentStitch(-1, -1), 0) << r.name;
        // Compares addresses and order, so a cut followed by a paste of equal objects would be
        // noticed as well.
        EXPECT_EQ(Objects(), before) << r.name;
        EXPECT_TRUE(view->pastes.empty()) << r.name;
    }
    // All four refusals are silent: the answer 0 is the only sign.
    EXPECT_EQ(driver.boxes, 0);
}

}  // namespace test_file_view_modifycommands_test
