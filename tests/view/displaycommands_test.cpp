// The view's display commands offscreen: the switches of the display record
// and their menu states, the grid and guide-line layers, simulated
// punching, smooth display, the big cross cursor, the background colours and
// the zoom presets.
#include <gtest/gtest.h>

#include "document/drawingdoc.h"
#include "document/layer.h"
#include "foundation/colors.h"
#include "foundation/settings.h"
#include "platform/win/cmdtarget.h"
#include "platform/win/cwnd.h"
#include "platform/win/winapp.h"
#include "shell/childframe.h"
#include "shell/mainframe.h"
#include "stitch/needlestitch.h"
#include "objects/dispatch/objectdispatch.h"
#include "stitchobjects/run.h"
#include "ui/threads/monocolordlg.h"
#include "ui/dialogs/objectdisplaydlg.h"
#include "view/drawingview.h"
// Qt last: its keywords would rename members of the program's headers.
#include "tests/support/dialog_driver.h"

namespace test_file_view_displaycommands_test {

// The client size the view is created with; scroll bars, when they show, take their room from it.
constexpr int kClientW = 400;
constexpr int kClientH = 300;

// Each test gets a main frame, a child frame and a view on a document of one layer. Commands go in
// by number as WM_COMMAND and their menu states come back through the update route, so the view's
// routing is tested along with its handlers. Three program-wide settings are saved at the end of
// SetUp and put back in TearDown, because the commands write them directly.
class DisplayCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The driver goes in before the first window is made, and the previous one is kept for
        // TearDown to put back.
        oldDriver = stitchora::win::SetTestDriver(&driver);
        main = new CMainFrame;
        ASSERT_TRUE(main->LoadFrame(0, WS_OVERLAPPEDWINDOW | WS_VISIBLE));
        app.m_pMainWnd = main;
        child = new CChildFrame;
        ASSERT_TRUE(child->LoadFrame(0, WS_OVERLAPPEDWINDOW | WS_VISIBLE, main));
        view = new CDrawingView;
        // The view joins the document before its window is created, so the messages sent during
        // creation already find a document.
        doc.AddView(view);
        ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, kClientW, kClientH), child,
                                 AFX_IDW_PANE_FIRST));
        while (!doc.m_layers.IsEmpty()) delete doc.m_layers.RemoveHead();
        // With the document's own layers deleted, this is the only one. The tests of missing grid
        // and guide-line layers depend on that. The current position must be set again, because
        // the old one pointed into the emptied list.
        layer = new CLayer(CString("A"));
        doc.m_layers.AddTail(layer);
        doc.m_posCurrentLayer = doc.m_layers.GetTailPosition();
        // The zoom is written straight into the document, so the view has to be told to work out
        // its scroll sizes again.
        doc.m_dZoom = 1.0;
        view->Viewport().RefreshScrollSizes();
        savedBuffer = g_bSndDisplayBuffer;
        savedCross = m_bGlobalBigCrossCursor;
        savedScale = g_dScreenMMPerPixel;
    }
    // The tool windows close while the main frame still exists. Destroying the main frame takes
    // the child frame and the view with it, so neither is deleted here, and the application's
    // pointer is cleared once its window is gone.
    void TearDown() override {
        main->CloseMonoColorDialog();
        main->CloseObjectDisplayDialog();
        g_bSndDisplayBuffer = savedBuffer;
        m_bGlobalBigCrossCursor = savedCross;
        g_dScreenMMPerPixel = savedScale;
        main->DestroyWindow();
        app.m_pMainWnd = nullptr;
        stitchora::win::SetTestDriver(oldDriver);
    }
    // Both layers go in at the head, leaving the order grid, guide lines, "A". Positions in the
    // list stay valid when something is added at the head, so the current layer is still "A".
    void AddBuiltinLayers() {
        doc.m_layers.AddHead(new CLayer(CLayer::kGuideLineLayer, RGB(0, 0, 0)));
        doc.m_layers.AddHead(new CLayer(CLayer::kGridLayer, RGB(0, 0, 0)));
    }
    // SendMessage returns after the handler has run, so a test can check the result on the next
    // line.
    void Command(UINT id) { view->SendMessage(WM_COMMAND, id); }
    // Asks for the menu state as an opening menu would: the handler writes the check mark and the
    // enabled flag into the state object. Fields that no handler writes keep the initial values of
    // CTestCmdUI.
    CTestCmdUI State(UINT id) {
        CTestCmdUI state;
        state.m_nID = id;
        view->OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &state, nullptr);
        return state;
    }
    // Whether the command left a repaint pending.
    bool Repaints(UINT id) {
        // Paints whatever is pending first; otherwise an earlier invalidation would be counted as
        // the command's. A command that invalidates and also paints before it returns gives false
        // here.
        view->UpdateWindow();
        CRect before;
        EXPECT_FALSE(view->GetUpdateRect(&before));
        Command(id);
        CRect after;
        return view->GetUpdateRect(&after) != FALSE;
    }

    // The view becomes the main frame's active design window.
    void Activate() {
        // The child frame must know its active view before it is activated itself, since the main
        // frame finds the active drawing view through the active child.
        child->SetActiveView(view);
        main->MDIActivate(child);
        ASSERT_EQ(main->GetActiveDrawingView(), view);
    }
    // A running stitch of five stitches in one colour.
    CRun* AddRun(int colour) {
        // The layer takes the run. The stitch total in the view's cursor is not touched here, so
        // tests that need stitches set it themselves.
        auto* run = new CRun;
        auto* block = new CNeedleStitch(colour);
        // The points lie 100 units apart on a row of their own colour: colour 5 runs from (0, 500)
        // to (400, 500). Runs of different colours therefore never overlap.
        for (int i = 0; i < 5; ++i) block->Points().AddTail(NeedlePoint(kPointStitch, kCodeNone, 100 * i, 100 * colour));
        run->m_stitch.Blocks().AddTail(block);
        // Flags and bounds are worked out from the blocks, so this comes after the block has been
        // added.
        run->m_stitch.RecalcFlags();
        run->m_stitch.RecalcBounds();
        run->m_stitch.SetLeadingAttr(colour);
        layer->m_objects.AddTail(run);
        return run;
    }

    testsupport::DialogDriver driver;
    stitchora::win::TestDriver* oldDriver = nullptr;
    CWinApp app;
    // A member of the fixture, so it outlives the windows, which TearDown destroys before the
    // members go.
    CDrawingDoc doc;
    CMainFrame* main = nullptr;
    CChildFrame* child = nullptr;
    CDrawingView* view = nullptr;
    CLayer* layer = nullptr;
    int savedBuffer = 0;
    int savedCross = 0;
    double savedScale = 0;
};

// ---------------------------------------------------------------- switches

TEST_F(DisplayCommandsTest, EachPlainToggleInvertsItsSwitchAndRepaints) {
    struct Row {
        UINT id;
        // A pointer to member lets one loop read and compare any of the switches.
        int DisplaySwitches::*field;
        bool shownWhenZero;  // the record keeps "hidden"
    };
    const Row rows[] = {
        {32870, &DisplaySwitches::stitchesHidden, true}, {32871, &DisplaySwitches::showStitchPoints, false},
        {32872, &DisplaySwitches::showLinkLines, false}, {32925, &DisplaySwitches::showJumpPoints, false},
        {32919, &DisplaySwitches::showCodeSymbols, false}, {32911, &DisplaySwitches::showBorerPoints, false},
        {33061, &DisplaySwitches::showBorerLinks, false}, {32873, &DisplaySwitches::showOutlines, false},
        {33004, &DisplaySwitches::showStartPoint, false},
    };
    for (const Row& r : rows) {
        // The starting value is read, not assumed, so the test holds whatever the default of a
        // switch is.
        const int before = view->m_display.*r.field;
        EXPECT_TRUE(Repaints(r.id)) << r.id;
        EXPECT_EQ(view->m_display.*r.field, before ? 0 : 1) << r.id;
        // The menu shows what is visible. When stitchesHidden goes from 0 to 1 the check mark goes
        // away, while for the other switches a value of 1 means checked.
        const int shown = r.shownWhenZero ? !(view->m_display.*r.field) : view->m_display.*r.field;
        EXPECT_EQ(State(r.id).m_nCheck, shown) << r.id;
        Command(r.id);
        EXPECT_EQ(view->m_display.*r.field, before) << r.id;
    }
}

// The shapes work as a radio group: 32921 stands for style 0 and 32924 for style 3. Choosing the
// shape already in force must not cost a repaint of the design.
TEST_F(DisplayCommandsTest, NeedlePointShapeRepaintsOnlyWhenItChanges) {
    view->m_display.stitchMarkStyle = 0;
    EXPECT_FALSE(Repaints(32921)) << "the shape in force";
    EXPECT_TRUE(Repaints(32924));
    EXPECT_EQ(view->m_display.stitchMarkStyle, 3);
    EXPECT_EQ(State(32924).m_nCheck, 1);
    EXPECT_EQ(State(32921).m_nCheck, 0);
}

TEST_F(DisplayCommandsTest, NeedlePointsAreLockedWhileASimulationShows) {
    EXPECT_TRUE(State(32871).m_bEnabled);
    view->m_display.shadedPicture = 1;
    EXPECT_FALSE(State(32871).m_bEnabled);
    EXPECT_FALSE(State(32912).m_bEnabled) << "punching waits for the simulated display";
    // The two displays are switched on one at a time, so each is shown to lock the needle points
    // without help from the other.
    view->m_display.shadedPicture = 0;
    view->m_display.threadDisplay = 1;
    EXPECT_FALSE(State(32871).m_bEnabled);
}

TEST_F(DisplayCommandsTest, SimulatedPunchingOnHidesConnectionsAndOffRestoresNothing) {
    // Everything the command is expected to clear starts at 1, so a value left alone would show up
    // as a failure.
    view->m_display.showLinkLines = 1;
    view->m_display.stitchesHidden = 1;
    g_bSndDisplayBuffer = 1;
    EXPECT_TRUE(Repaints(32912));
    EXPECT_EQ(view->m_display.threadDisplay, 1);
    EXPECT_EQ(view->m_display.showLinkLines, 0);
    EXPECT_EQ(view->m_display.stitchesHidden, 0);
    EXPECT_EQ(g_bSndDisplayBuffer, 0);
    // Switching off clears threadDisplay alone. The connections and the buffer setting stay at 0,
    // because their earlier values are not remembered.
    Command(32912);
    EXPECT_EQ(view->m_display.threadDisplay, 0);
    EXPECT_EQ(view->m_display.showLinkLines, 0);
    EXPECT_EQ(g_bSndDisplayBuffer, 0);
}

TEST_F(DisplayCommandsTest, SmoothDisplayFlipsTheGlobalWithoutRepainting) {
    // The setting decides how the next paint is made, not what it shows, so there is nothing to
    // repaint when it changes.
    g_bSndDisplayBuffer = 0;
    EXPECT_FALSE(Repaints(32913));
    EXPECT_EQ(g_bSndDisplayBuffer, 1);
    EXPECT_EQ(State(32913).m_nCheck, 1);
}

// ---------------------------------------------------------------- layers

TEST_F(DisplayCommandsTest, GridAndGuideLineItemsWithoutTheirLayersDoNothing) {
    // SetUp left neither layer in the document, so the handlers find nothing to switch; the items
    // still stay enabled and unchecked. The u suffix makes the list elements match UINT.
    for (UINT id : {32859u, 32868u}) {
        Command(id);
        EXPECT_EQ(State(id).m_nCheck, 0) << id;
        EXPECT_TRUE(State(id).m_bEnabled) << id;
    }
}

TEST_F(DisplayCommandsTest, GridAndGuideLineItemsToggleTheirLayers) {
    AddBuiltinLayers();
    CLayer* grid = doc.FindGridLayer();
    CLayer* guides = doc.FindGuideLineLayer(nullptr);
    // Both layers start visible, so hiding the grid can be told apart from hiding both: the
    // guide-line item must still be checked afterwards.
    grid->m_flags[CLayer::kVisible] = 1;
    guides->m_flags[CLayer::kVisible] = 1;
    Command(32859);
    EXPECT_EQ(grid->m_flags[CLayer::kVisible], 0);
    EXPECT_EQ(State(32859).m_nCheck, 0);
    EXPECT_EQ(State(32868).m_nCheck, 1);
    Command(32868);
    EXPECT_EQ(guides->m_flags[CLayer::kVisible], 0);
    Command(32859);
    EXPECT_EQ(State(32859).m_nCheck, 1);
}

// ---------------------------------------------------------------- cursor, background, zoom

TEST_F(DisplayCommandsTest, BigCursorWithTheMouseOutsideTheViewDrawsNoCross) {
    m_bGlobalBigCrossCursor = 0;
    CRect rc;
    view->GetWindowRect(&rc);
    // Puts the pointer 50 pixels beyond the lower right corner of the view, so the command has no
    // place to draw the cross and only the setting changes.
    SetCursorPos(rc.right + 50, rc.bottom + 50);
    EXPECT_FALSE(Repaints(32958)) << "the cross is drawn in XOR, never by a repaint";
    EXPECT_EQ(m_bGlobalBigCrossCursor, 1);
    EXPECT_EQ(State(32958).m_nCheck, 1);
    Command(32958);
    EXPECT_EQ(m_bGlobalBigCrossCursor, 0);
}

TEST_F(DisplayCommandsTest, BackgroundColourRecoloursLinesAndKeepsTheOutlinePens) {
    AddBuiltinLayers();
    // A distinct value goes into the mode, the single colour and one entry of the list, so an
    // overwrite of any of the three by a background command would be noticed.
    g_LooseThreadColor.mode = 2;
    g_LooseThreadColor.uniqueCol = RGB(1, 2, 3);
    g_LooseThreadColor.userlist[7] = RGB(7, 8, 9);
    struct Row {
        UINT id;
        COLORREF background;
        COLORREF lines;
    };
    // The line colour is the background inverted channel by channel: 0xC0 is 192, and 255 - 192 =
    // 63. White comes last, which is why the item for black must be unchecked after the loop.
    const Row rows[] = {{32960, 0x000000, 0xFFFFFF}, {32961, 0xC0C0C0, RGB(63, 63, 63)}, {32959, 0xFFFFFF, 0x000000}};
    for (const Row& r : rows) {
        Command(r.id);
        EXPECT_EQ(static_cast<COLORREF>(doc.m_header.m_window.color), r.background) << r.id;
        EXPECT_EQ(m_sysBackColor, r.background) << r.id;
        EXPECT_EQ(doc.FindGridLayer()->m_colour, r.lines) << r.id;
        EXPECT_EQ(doc.FindGuideLineLayer(nullptr)->m_colour, r.lines) << r.id;
        EXPECT_EQ(State(r.id).m_nCheck, 1) << r.id;
        EXPECT_EQ(g_LooseThreadColor.mode, 2) << r.id;
        EXPECT_EQ(g_LooseThreadColor.uniqueCol, RGB(1, 2, 3)) << r.id;
        EXPECT_EQ(g_LooseThreadColor.userlist[7], RGB(7, 8, 9)) << r.id;
    }
    EXPECT_EQ(State(32960).m_nCheck, 0);
    // TearDown does not restore this global, so the test resets it itself.
    g_LooseThreadColor.Reset();
}

TEST_F(DisplayCommandsTest, ZoomPresetsFollowTheScreenScale) {
    // Monitor type 4: 375 mm over 1500 px.
    g_dScreenMMPerPixel = 375.0 / 1500.0;
    // At 0.25 mm per pixel a millimetre takes 4 pixels. The view maps a design unit to zoom / 10
    // pixels and a millimetre has 100 units, so zoom 0.4 gives true size; the other preset, 1.6,
    // is four times that.
    Command(32833);
    EXPECT_NEAR(doc.m_dZoom, 0.4, 1e-9);
    Command(32832);
    EXPECT_NEAR(doc.m_dZoom, 1.6, 1e-9);
}

TEST_F(DisplayCommandsTest, DoublingKeepsTheDesignPointAtTheClientCentre) {
    // The window's centre, less its scroll bars, before and after.
    CRect client;
    view->GetClientRect(&client);
    POINT centre = client.CenterPoint();
    // The point is converted in place: from here on centre holds design coordinates.
    view->Viewport().DeviceToDesign(centre);
    const double zoom = doc.m_dZoom;
    Command(32829);
    EXPECT_NEAR(doc.m_dZoom, zoom * 2.0, 1e-9);
    // The client area is read again because the new zoom may change the room taken by the scroll
    // bars. At zoom 2 a pixel covers 5 design units, so the tolerance of 2 is less than half a
    // pixel.
    view->GetClientRect(&client);
    POINT after = client.CenterPoint();
    view->Viewport().DeviceToDesign(after);
    EXPECT_NEAR(after.x, centre.x, 2);
    EXPECT_NEAR(after.y, centre.y, 2);
}

// ---------------------------------------------------------------- display modes

TEST_F(DisplayCommandsTest, SimulatedDisplayNeedsStitchesToStartButNotToStop) {
    // The state handler goes by the cursor's stitch total, so the test sets the total without
    // building any stitches.
    view->m_cursor.m_state.total = 0;
    EXPECT_FALSE(State(32876).m_bEnabled);
    view->m_cursor.m_state.total = 3;
    view->m_nToolState = 1;
    EXPECT_FALSE(State(32876).m_bEnabled) << "a tool operation in progress";
    view->m_nToolState = 0;
    ASSERT_TRUE(State(32876).m_bEnabled);
    // Switching on also changes the current tool to number 38.
    Command(32876);
    EXPECT_EQ(view->m_display.shadedPicture, 1);
    EXPECT_EQ(view->m_nTool, 38);
    EXPECT_EQ(State(32876).m_nCheck, 1);
    view->m_cursor.m_state.total = 0;
    EXPECT_TRUE(State(32876).m_bEnabled) << "switching off stays possible";
    Command(32876);
    EXPECT_EQ(view->m_display.shadedPicture, 0);
    // Switching off must also drop the sample the renderer held for the simulation.
    EXPECT_EQ(view->Renderer().GetSimulatedSample(), nullptr);
}

TEST_F(DisplayCommandsTest, SlowDisplayLastsOneRepaint) {
    // The command sets the switch, paints at once and clears it again, so afterwards both the
    // switch and the update area are empty.
    Command(32917);
    EXPECT_EQ(view->m_display.slowDisplay, 0);
    CRect pending;
    EXPECT_FALSE(view->GetUpdateRect(&pending)) << "painted inside the command";
    view->m_display.shadedPicture = 1;
    EXPECT_FALSE(State(32917).m_bEnabled);
}

TEST_F(DisplayCommandsTest, RepeatDisplayOnlyForTheThreeMachineKinds) {
    struct Row {
        int kind;
        int macType;
        bool enabled;
    };
    // Kinds 0, 1 and 2 allow the repeat, but kind 2 only with a MacType of 0. Kinds 3 and -1 test
    // the values just outside that range.
    const Row rows[] = {{0, 0, true}, {1, 0, true}, {2, 0, true}, {2, 1, false}, {3, 0, false}, {-1, 0, false}};
    for (const Row& r : rows) {
        doc.m_output.machine.nType = r.kind;
        doc.m_output.quilting.MacType = static_cast<signed char>(r.macType);
        EXPECT_EQ(State(32920).m_bEnabled != FALSE, r.enabled) << r.kind << " " << r.macType;
    }
    // The last row left a kind that disables the command, so an allowed one is set before it is
    // sent.
    doc.m_output.machine.nType = 0;
    doc.m_output.quilting.MacType = 0;
    const int before = view->m_display.repeatDisplay;
    Command(32920);
    EXPECT_EQ(view->m_display.repeatDisplay, before ? 0 : 1);
}

TEST_F(DisplayCommandsTest, PerColourWindowClosedByTheUserComesBackUntilTheSecondSwitch) {
    // The window belongs to the main frame and works on its active view, so the view has to be
    // made active first.
    Activate();
    AddRun(5);
    AddRun(2);
    AddRun(7);
    // Three runs of five stitches each.
    view->m_cursor.m_state.total = 15;
    ASSERT_TRUE(State(32916).m_bEnabled);
    EXPECT_FALSE(State(32938).m_bEnabled) << "no window while the display is off";
    Command(32916);
    ASSERT_EQ(view->m_display.monoDisplay, 1);
    EXPECT_EQ(State(32916).m_nCheck, 1);
    EXPECT_TRUE(State(32938).m_bEnabled);
    // Nothing selected: the lowest used colour alone is shown.
    const BYTE* states = view->m_display.colourStates;
    for (int i = 0; i < DisplaySwitches::kColours; ++i) {
        // 0 is a colour the design does not use, 1 one that is used but not shown, and 2 one that
        // is shown. With colours 5, 2 and 7 in the design, 2 is the lowest and is the one shown.
        const int expected = i == 2 ? 2 : (i == 5 || i == 7) ? 1 : 0;
        EXPECT_EQ(states[i], expected) << "colour " << i;
    }
    CMonoColorDlg* window = main->GetMonoColorDialog();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->IsWindowVisible());

    // The user closes the window: the display stays on.
    window->SendMessage(WM_CLOSE);
    // Lets the work that closing left in the event queue finish before the main frame is asked for
    // the window.
    QCoreApplication::processEvents();
    EXPECT_EQ(main->GetMonoColorDialog(), nullptr);
    EXPECT_EQ(view->m_display.monoDisplay, 1);

    // The display is on but its window is gone, so the command brings the window back and leaves
    // the display alone. Only with the window showing does the same command switch both off.
    Command(32916);
    EXPECT_EQ(view->m_display.monoDisplay, 1) << "F4 only showed the window again";
    window = main->GetMonoColorDialog();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->IsWindowVisible());

    Command(32916);
    EXPECT_EQ(view->m_display.monoDisplay, 0);
    EXPECT_EQ(main->GetMonoColorDialog(), nullptr);
    QCoreApplication::processEvents();
}

TEST_F(DisplayCommandsTest, PerColourDisplayShowsTheSelectedObjectsColours) {
    Activate();
    AddRun(5);
    CRun* selected = AddRun(8);
    view->m_cursor.m_state.total = 10;
    // With a selection, its colours are the ones shown. Colour 5 is the lowest used and would be
    // shown if nothing were selected.
    SetObjectSelected(selected, 1, nullptr, nullptr, nullptr);
    Command(32916);
    EXPECT_EQ(view->m_display.colourStates[8], 2);
    EXPECT_EQ(view->m_display.colourStates[5], 1) << "the lowest used colour is not added";
    Command(32916);
}

TEST_F(DisplayCommandsTest, PerColourWindowLetsGoOfAViewThatWentAway) {
    Activate();
    AddRun(4);
    view->m_cursor.m_state.total = 5;
    Command(32916);
    CMonoColorDlg* window = main->GetMonoColorDialog();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->m_list.GetView(), view);
    // The view is taken out of the child frame without activating another. The list in the tool
    // window keeps a pointer to the view, so the update that follows has to clear both the pointer
    // and the rows.
    child->SetActiveView(nullptr, FALSE);
    main->UpdateToolWindows(CMainFrame::kToolViewGone);
    EXPECT_EQ(window->m_list.GetView(), nullptr);
    EXPECT_EQ(window->m_list.GetRowCount(), 0);
}

TEST_F(DisplayCommandsTest, DisplayWindowCommandsAreAvailableAsTheirStatesSay) {
    struct Row {
        const char* what;
        int stitches;
        int toolState;
        int mono;
        bool perColour, perColourWindow, objectWindow;
    };
    // The per-colour display needs stitches and no tool operation in progress, its window needs
    // the display to be on, and the object window only needs the tool to be idle.
    const Row rows[] = {
        {"idle design with stitches", 10, 0, 0, true, false, true},
        {"without stitches", 0, 0, 0, false, false, true},
        {"a tool operation in progress", 10, 1, 0, false, false, false},
        {"per-colour display on", 10, 0, 1, true, true, true},
    };
    for (const Row& r : rows) {
        view->m_cursor.m_state.total = r.stitches;
        view->m_nToolState = r.toolState;
        view->m_display.monoDisplay = r.mono;
        EXPECT_EQ(State(32916).m_bEnabled != FALSE, r.perColour) << r.what;
        EXPECT_EQ(State(32938).m_bEnabled != FALSE, r.perColourWindow) << r.what;
        EXPECT_EQ(State(32955).m_bEnabled != FALSE, r.objectWindow) << r.what;
    }
    // monoDisplay was written directly, with no window behind it, so the view goes back to its
    // idle state before it is torn down.
    view->m_nToolState = 0;
    view->m_display.monoDisplay = 0;
}

TEST_F(DisplayCommandsTest, ObjectDisplayWindowIsMadeOnceAndShown) {
    Activate();
    Command(32955);
    CObjectDisplayDlg* window = main->GetObjectDisplayDialog();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->IsWindowVisible());
    EXPECT_EQ(window->m_pView, view);
    // Hiding keeps the window alive. The second command must show this same object again rather
    // than make another.
    window->ShowWindow(SW_HIDE);
    Command(32955);
    EXPECT_EQ(main->GetObjectDisplayDialog(), window);
    EXPECT_TRUE(window->IsWindowVisible());
}

}  // namespace test_file_view_displaycommands_test
