// The commands of the stitch cursor's current stitch: F8 selects its object
// (refusals with their messages, the pick tool taken from other tools,
// Shift and Ctrl as add and toggle, the node-edit tool's current object),
// Shift+F8 turns selected objects into marked stitches and back, Ctrl+F8
// makes the stitch's layer current.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "view/commands/commandgroups.h"
#include "document/drawingdoc.h"
#include "document/layer.h"
#include "foundation/records_header.h"
#include "foundation/restext.h"
#include "foundation/settings.h"
#include "objects/dispatch/objectdispatch.h"
#include "platform/win/keystate.h"
#include "platform/win/menu.h"
#include "platform/win/winapp.h"
#include "shell/childframe.h"
#include "shell/mainframe.h"
#include "stitch/needlestitch.h"
#include "stitchobjects/fillobjects.h"
#include "stitchobjects/tape.h"
#include "tests/support/workbuffer.h"
#include "view/drawingview.h"
#include "tests/view/viewframe.h"

namespace test_file_view_curstitchcommands_test {

constexpr int kClientW = 640;
constexpr int kClientH = 480;
// The last test checks these command ids against the accelerator table, where they belong to F8,
// Shift+F8 and Ctrl+F8 in this order.
constexpr UINT kSelectCurrent = 32954;
constexpr UINT kSelectStitchObjects = 33022;
constexpr UINT kSwitchLayer = 33002;
// The value of VK_F8.
constexpr UINT kKeyF8 = 0x77;

// Answers every message box with OK and keeps the texts asked.
class AnsweringDriver : public stitchora::win::TestDriver {
public:
    int AnswerMessageBox(const stitchora::win::MessageBoxRequest& request) override {
        // The text is copied into the list, so a test can compare it after the command has
        // returned.
        asked.emplace_back(static_cast<const char*>(request.text));
        return IDOK;
    }
    std::vector<std::string> asked;
};

// Four stitches of one block, from (x, y) to the right.
void AddBlock(CStitch& stitch, int x, int y) {
    // The points zigzag: x grows by 100 per stitch and y alternates between y and y + 100. From
    // (1000, 1000) they are (1000, 1000), (1100, 1100), (1200, 1000) and (1300, 1100). The block
    // is handed to the stitch by pointer and is not deleted here.
    auto* block = new CNeedleStitch(1);
    for (int i = 0; i < 4; ++i) {
        NeedlePoint p(kPointStitch, kCodeNone);
        p.x = x + i * 100;
        p.y = y + (i % 2) * 100;
        block->Points().AddTail(p);
    }
    stitch.Blocks().AddTail(block);
}

// The bounds are computed from the stitches, so the block has to be in place before RecalcBounds.
// The caller receives a new object and passes it on to a layer through Add.
CSatin* MakeSatin(int x, int y) {
    auto* satin = new CSatin;
    AddBlock(satin->m_stitch, x, y);
    satin->RecalcBounds(1);
    return satin;
}

// Reads the selected flag and drops the editing one. An object that is current in the node-edit
// tool carries the editing flag, so tests of that tool call GetObjectStateFlags themselves.
int IsSelected(const CObject* obj) {
    int selected = 0, editing = 0;
    GetObjectStateFlags(obj, selected, editing);
    return selected;
}

// The expected messages are loaded from the same string resources by id, so the tests do not
// depend on the wording.
std::string Text(UINT id) { return static_cast<const char*>(LoadResString(id, 0)); }

// The members are public because the row tables pass the fixture to lambdas as a
// CurStitchCommandsTest reference; protected members could not be reached that way from a test's
// body.
class CurStitchCommandsTest : public ::testing::Test, public viewtest::ViewInFrame {
public:
    void SetUp() override {
        // The driver is installed before the frame opens and taken out after it closes, so a
        // message box at either end is answered too.
        oldDriver = stitchora::win::SetTestDriver(&driver);
        savedZoom = m_bZoomBrowseObject;
        savedCentre = m_bCenterBrowseObject;
        // Both options are off, so selecting an object leaves zoom and position alone except in
        // the test that turns the zoom option on.
        m_bZoomBrowseObject = m_bCenterBrowseObject = 0;
        OpenFrame();
        // The layer member is only meaningful after OpenFrame. A second layer goes to the end of
        // the list, and the first is made the current one, which the layer tests rely on.
        first = layer;
        second = new CLayer(CString("B"));
        doc.m_layers.AddTail(second);
        doc.m_posCurrentLayer = doc.m_layers.GetHeadPosition();
    }
    void TearDown() override {
        stitchora::win::ResetKeyTable();
        m_bZoomBrowseObject = savedZoom;
        m_bCenterBrowseObject = savedCentre;
        CloseFrame();
        stitchora::win::SetTestDriver(oldDriver);
    }
    template <class T>
    T* Add(CLayer* into, T* obj) {
        // The order matters: the object joins the layer, the document's extent is recalculated,
        // and then the stitch cursor is reset so that it works on the design with the new stitches
        // in it. A later CursorOn needs that.
        into->AddObject(obj);
        doc.RecalcExtent(nullptr, 1, 0);
        view->m_cursor.Reset(0);
        return obj;
    }
    // Puts the stitch cursor on the object's first stitch.
    void CursorOn(CStitch& stitch) { ASSERT_TRUE(view->m_cursor.PlaceOnObjectStitch(&stitch, 0, 0, 0)); }
    // Gives an empty string when no message was shown, so a missing message is a failed comparison
    // and not a read from an empty vector.
    std::string LastAsked() const { return driver.asked.empty() ? std::string() : driver.asked.back(); }

    ScopedWorkBuffer workBuffer{size_t{1} << 20};
    AnsweringDriver driver;
    stitchora::win::TestDriver* oldDriver = nullptr;
    CLayer* first = nullptr;
    CLayer* second = nullptr;
    int savedZoom = 0;
    int savedCentre = 0;
};

// Each row spoils one condition of an otherwise valid setup and names the message expected for it.
// The cursor stands on one satin while another one is selected, so any unwanted change of the
// selection can be seen.
TEST_F(CurStitchCommandsTest, SelectCurrentObjectRefusesWithItsMessage) {
    struct Row {
        const char* name;
        std::function<void(CurStitchCommandsTest&, CSatin*, CTape*)> setUp;
        UINT message;
    };
    const Row rows[] = {
        {"no stitches in the design",
         [](CurStitchCommandsTest& t, CSatin*, CTape*) { t.view->m_cursor.m_state.total = 0; }, 3701},
        {"a tool sub-state", [](CurStitchCommandsTest& t, CSatin*, CTape*) { t.view->m_nToolState = 10002; }, 3702},
        {"the view holds the capture", [](CurStitchCommandsTest& t, CSatin*, CTape*) { t.view->SetCapture(); }, 3702},
        {"a hidden object",
         [](CurStitchCommandsTest&, CSatin* satin, CTape*) { GetObjectHeader(satin)->visible = 0; }, 3703},
        {"a tape in the node-edit tool",
         [](CurStitchCommandsTest& t, CSatin*, CTape* tape) {
             // This runs after the loop's common setup, so it overrides the pick tool chosen there
             // and moves the cursor from the satin to the tape.
             t.view->m_nTool = 6;
             t.CursorOn(tape->m_stitch);
         },
         3704},
    };
    CSatin* satin = Add(first, MakeSatin(1000, 1000));
    auto* tape = new CTape;
    AddBlock(tape->m_stitch, 3000, 1000);
    tape->UpdateBounds(0);
    Add(first, tape);
    CSatin* other = Add(first, MakeSatin(5000, 1000));
    for (const Row& r : rows) {
        // Starts the cursor afresh, because the first row sets its stitch total to 0 and the later
        // rows need the real one.
        view->m_cursor.Reset(0);
        CursorOn(satin->m_stitch);
        view->m_nTool = 1;
        Select({other});
        driver.asked.clear();
        // The row's change comes last, after the cursor, tool and selection are set up, or those
        // steps would undo it.
        r.setUp(*this, satin, tape);
        Command(kSelectCurrent);
        EXPECT_EQ(LastAsked(), Text(r.message)) << r.name;
        EXPECT_EQ(driver.asked.size(), 1u) << r.name;
        EXPECT_TRUE(IsSelected(other)) << r.name << ": the selection stays";
        EXPECT_FALSE(IsSelected(satin)) << r.name;
        EXPECT_FALSE(IsSelected(tape)) << r.name;
        EXPECT_FALSE(view->HasCurrentObject()) << r.name;
        // Takes back what the rows leave behind: the capture, the tool state and the hidden flag.
        // Tool, cursor and selection are set again at the top of the loop.
        if (CWnd::GetCapture() == view) ReleaseCapture();
        view->m_nToolState = 0;
        GetObjectHeader(satin)->visible = 1;
    }
}

TEST_F(CurStitchCommandsTest, SelectCurrentObjectFromTheZoomToolTakesThePickTool) {
    Add(first, MakeSatin(1000, 1000));
    // The satin lies on the second layer while the first is current, so this also shows that the
    // command finds the stitch's object on another layer.
    CSatin* satin = Add(second, MakeSatin(3000, 1000));
    CursorOn(satin->m_stitch);
    view->m_nTool = 38;
    Command(kSelectCurrent);
    EXPECT_TRUE(driver.asked.empty());
    EXPECT_EQ(view->m_nTool, 1);
    EXPECT_EQ(view->m_nSelCount, 1);
    EXPECT_TRUE(IsSelected(satin));
    EXPECT_EQ(doc.GetCurrentObject(), satin);
    // Asked again, it is already the one selected object.
    Command(kSelectCurrent);
    EXPECT_EQ(LastAsked(), Text(3705));
}

TEST_F(CurStitchCommandsTest, ShiftAddsAndCtrlTogglesInThePickTool) {
    CSatin* a = Add(first, MakeSatin(1000, 1000));
    CSatin* b = Add(first, MakeSatin(3000, 1000));
    Select({a});
    CursorOn(b->m_stitch);
    // The modifiers are noted in the key table, where they stay down until NoteKeyUp. The
    // selection goes from a to a and b, back to a, and finally to b alone.
    stitchora::win::NoteKeyDown(VK_SHIFT);
    Command(kSelectCurrent);
    stitchora::win::NoteKeyUp(VK_SHIFT);
    EXPECT_TRUE(IsSelected(a));
    EXPECT_TRUE(IsSelected(b));
    EXPECT_EQ(view->m_nSelCount, 2);

    // Ctrl takes it out again; that is no failure.
    stitchora::win::NoteKeyDown(VK_CONTROL);
    // Taking out the selected object gives no message, unlike a plain repeat of the command on the
    // one selected object, which answers with 3705.
    Command(kSelectCurrent);
    stitchora::win::NoteKeyUp(VK_CONTROL);
    EXPECT_TRUE(driver.asked.empty()) << LastAsked();
    EXPECT_TRUE(IsSelected(a));
    EXPECT_FALSE(IsSelected(b));
    EXPECT_EQ(view->m_nSelCount, 1);

    // Without a key the object replaces the selection.
    Command(kSelectCurrent);
    EXPECT_FALSE(IsSelected(a));
    EXPECT_TRUE(IsSelected(b));
    EXPECT_EQ(view->m_nSelCount, 1);
}

TEST_F(CurStitchCommandsTest, NodeEditToolMakesTheObjectCurrent) {
    CSatin* a = Add(first, MakeSatin(1000, 1000));
    CSatin* b = Add(first, MakeSatin(3000, 1000));
    view->m_nTool = 6;
    // Object a is current at first, so the command has to release its editing flag as well as set
    // the one of b.
    view->Selection().SetCurrentObject(a, -1);
    CursorOn(b->m_stitch);
    Command(kSelectCurrent);
    EXPECT_TRUE(driver.asked.empty()) << LastAsked();
    EXPECT_EQ(view->m_nTool, 6);
    EXPECT_TRUE(view->HasCurrentObject());
    EXPECT_EQ(doc.GetCurrentObject(), b);
    int selected = 0, editing = 0;
    GetObjectStateFlags(a, selected, editing);
    EXPECT_EQ(editing, 0) << "the old current object is let go";
    GetObjectStateFlags(b, selected, editing);
    EXPECT_EQ(editing, 1);
    Command(kSelectCurrent);
    EXPECT_EQ(LastAsked(), Text(3705));
}

TEST_F(CurStitchCommandsTest, ZoomOptionFitsTheViewToTheObject) {
    CSatin* satin = Add(first, MakeSatin(20000, 20000));
    CursorOn(satin->m_stitch);
    m_bZoomBrowseObject = 1;
    // Zoomed out, so that the fit to the small object zooms in.
    doc.m_dZoom = 1.0;
    // The zoom was written straight into the document, so the view's scroll sizes have to be
    // brought in line with it before the command runs.
    view->Viewport().RefreshScrollSizes();
    const double before = doc.m_dZoom;
    Command(kSelectCurrent);
    EXPECT_TRUE(IsSelected(satin));
    EXPECT_NE(doc.m_dZoom, before);
    RECT r;
    ASSERT_TRUE(GetObjectRect(satin, r));
    POINT centre = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    view->Viewport().DesignToDevice(centre);
    CRect client;  // less the scroll bars of the zoom
    // The client area is measured after the command, since the new zoom decides about the scroll
    // bars. Two pixels of tolerance cover the rounding of the centre to whole coordinates.
    view->GetClientRect(&client);
    EXPECT_NEAR(centre.x, client.CenterPoint().x, 2);
    EXPECT_NEAR(centre.y, client.CenterPoint().y, 2);
}

TEST_F(CurStitchCommandsTest, SelectedSatinsBecomeMarkedStitchesAndBackAgain) {
    CSatin* a = Add(first, MakeSatin(1000, 1000));
    CSatin* b = Add(first, MakeSatin(3000, 1000));
    CSatin* c = Add(first, MakeSatin(5000, 1000));
    // The middle satin stays out. Marking gives 4 + 4 = 8 stitches, and the way back must select a
    // and c again without picking up b, whose stitches lie between the marked ones.
    Select({a, c});
    // Mode 1 means that the command turns objects into marked stitches, 2 that it goes from
    // stitches to objects, and 0 that it is not available.
    EXPECT_EQ(view->CommandGroups().CurStitch().GetStitchObjectSelectMode(), 1);
    ASSERT_TRUE(Enabled(kSelectStitchObjects));
    Command(kSelectStitchObjects);
    EXPECT_EQ(view->m_nTool, 33);
    EXPECT_EQ(view->m_cursor.GetRangeCount(), 8) << "all stitches of both satins";
    EXPECT_EQ(view->CommandGroups().CurStitch().GetStitchObjectSelectMode(), 2);

    Command(kSelectStitchObjects);
    EXPECT_TRUE(driver.asked.empty()) << LastAsked();
    EXPECT_EQ(view->m_nTool, 1);
    EXPECT_EQ(view->m_nSelCount, 2);
    EXPECT_TRUE(IsSelected(a));
    EXPECT_FALSE(IsSelected(b));
    EXPECT_TRUE(IsSelected(c));
}

TEST_F(CurStitchCommandsTest, NodeEditCurrentObjectBecomesMarkedStitches) {
    // An object that is not current, so the expected count of 4 shows that only the stitches of b
    // are marked.
    Add(first, MakeSatin(1000, 1000));
    CSatin* b = Add(first, MakeSatin(3000, 1000));
    view->m_nTool = 6;
    view->Selection().SetCurrentObject(b, -1);
    view->ToolChoice().m_bStitchPolygonSelect = 1;
    Command(kSelectStitchObjects);
    EXPECT_EQ(view->m_nTool, 33);
    EXPECT_EQ(view->ToolChoice().m_bStitchPolygonSelect, 1) << "the polygon variant of the tool stays";
    EXPECT_EQ(view->m_cursor.GetRangeCount(), 4);
}

TEST_F(CurStitchCommandsTest, StitchObjectSelectModeByToolAndState) {
    CSatin* satin = Add(first, MakeSatin(1000, 1000));
    struct Row {
        const char* name;
        int tool;
        int subState;
        bool selected;  // selected in the pick tool, current in the node-edit tool
        bool stitches;
        int mode;
    };
    const Row rows[] = {
        {"pick tool with a selection", 1, 0, true, true, 1},
        {"pick tool without a selection", 1, 0, false, true, 2},
        {"pick tool during a sub-state", 1, 10002, true, true, 0},
        {"no stitches", 1, 0, true, false, 0},
        {"node-edit tool with a current object", 6, 0, true, true, 1},
        {"node-edit tool without one", 6, 0, false, true, 2},
        {"stitch-editing tool without a range", 33, 0, false, true, 2},
        {"stitch-editing tool during a sub-state", 33, 5, false, true, 0},
        {"zoom tool", 38, 0, false, true, 2},
    };
    for (const Row& r : rows) {
        // Every row starts in the pick tool with a fresh cursor and with neither a selection nor a
        // current object. The row's own tool is set later, once its object has been selected or
        // made current.
        view->m_nTool = 1;
        view->m_cursor.Reset(0);
        view->Selection().ClearSelectionOrCurrent();
        view->Selection().ClearSelection(1);
        if (r.selected && r.tool == 6) view->Selection().SetCurrentObject(satin, -1);
        else if (r.selected) Select({satin});
        // This has to follow the cursor's reset above, which would bring the total back.
        if (!r.stitches) view->m_cursor.m_state.total = 0;
        view->m_nTool = r.tool;
        view->m_nToolState = r.subState;
        EXPECT_EQ(view->CommandGroups().CurStitch().GetStitchObjectSelectMode(), r.mode) << r.name;
        EXPECT_EQ(Enabled(kSelectStitchObjects), r.mode != 0) << r.name;
        // The tool state is cleared before the next row, whose clearing and selecting would
        // otherwise run in the middle of a sub-state.
        view->m_nToolState = 0;
    }
}

// No stitches are marked, so there is no range to turn into objects. The command then does what F8
// does: it takes the pick tool and selects the object under the cursor.
TEST_F(CurStitchCommandsTest, StitchesToObjectsOutsideARangeSelectsTheCurrentObject) {
    CSatin* satin = Add(first, MakeSatin(1000, 1000));
    CursorOn(satin->m_stitch);
    view->m_nTool = 38;
    Command(kSelectStitchObjects);
    EXPECT_EQ(view->m_nTool, 1);
    EXPECT_TRUE(IsSelected(satin));
}

TEST_F(CurStitchCommandsTest, SwitchToTheCurrentStitchLayer) {
    Add(first, MakeSatin(1000, 1000));
    CSatin* satin = Add(second, MakeSatin(3000, 1000));
    CursorOn(satin->m_stitch);
    Command(kSwitchLayer);
    EXPECT_TRUE(driver.asked.empty()) << LastAsked();
    EXPECT_EQ(doc.m_posCurrentLayer, doc.m_layers.GetTailPosition());
    Command(kSwitchLayer);
    EXPECT_EQ(LastAsked(), Text(3710));
    // The layer is already current, and the direct call still reports success; only the command
    // adds the message.
    EXPECT_EQ(view->CommandGroups().CurStitch().SwitchToCurrentStitchLayer(0), 1);

    struct Row {
        const char* name;
        std::function<void(CDrawingView&)> setUp;
        UINT message;
    };
    const Row rows[] = {
        {"no stitches", [](CDrawingView& v) { v.m_cursor.m_state.total = 0; }, 3707},
        {"a tool sub-state", [](CDrawingView& v) { v.m_nToolState = 10002; }, 3708},
        {"no current stitch", [](CDrawingView& v) { v.m_cursor.ClearCurrentPosition(); }, 3709},
    };
    for (const Row& r : rows) {
        // The first layer is made current again, so a switch that should have been refused would
        // show as a changed position.
        doc.m_posCurrentLayer = doc.m_layers.GetHeadPosition();
        view->m_cursor.Reset(0);
        CursorOn(satin->m_stitch);
        r.setUp(*view);
        driver.asked.clear();
        // The argument 0 keeps the call quiet: the refusal is seen in the result alone. The
        // command then runs under the same condition and has to show the row's message.
        EXPECT_EQ(view->CommandGroups().CurStitch().SwitchToCurrentStitchLayer(0), 0) << r.name;
        EXPECT_TRUE(driver.asked.empty()) << r.name << ": quiet when asked to be";
        Command(kSwitchLayer);
        EXPECT_EQ(LastAsked(), Text(r.message)) << r.name;
        EXPECT_EQ(doc.m_posCurrentLayer, doc.m_layers.GetHeadPosition()) << r.name;
        view->m_nToolState = 0;
    }
}

TEST_F(CurStitchCommandsTest, TheKeysReachTheCommands) {
    const HACCEL accel = LoadAccelerators(128);
    ASSERT_NE(accel, nullptr);
    // The three flags are Shift, Ctrl and Alt in this order, so each line differs from the others
    // in just the modifier it tests.
    EXPECT_EQ(accel->Find(kKeyF8, false, false, false), kSelectCurrent);
    EXPECT_EQ(accel->Find(kKeyF8, true, false, false), kSelectStitchObjects);
    EXPECT_EQ(accel->Find(kKeyF8, false, true, false), kSwitchLayer);
    // F8 on a design without stitches, through the key translation.
    MSG key{view->GetSafeHwnd(), WM_KEYDOWN, kKeyF8, 0};
    // The design has no stitches, so the refusal 3701 proves that the key went all the way through
    // to the command.
    EXPECT_TRUE(TranslateAccelerator(view, accel, &key));
    EXPECT_EQ(LastAsked(), Text(3701));
}

}  // namespace test_file_view_curstitchcommands_test
