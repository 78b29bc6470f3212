// The interactive transform modes driven by mouse and keys offscreen: the
// two clicks, the preview and its prompt, the results of copy, move,
// rotate, place horizontally, the mirrors and set size, Ctrl's copy, the
// right button and Esc, and the copy and move of a marked stitch range.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "view/commands/commandgroups.h"
#include "document/drawingdoc.h"
#include "document/layer.h"
#include "document/undorecord.h"
#include "foundation/objectcriteria.h"
#include "foundation/units.h"
#include "geometry/matrix.h"
#include "objects/shapes/line.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/dispatch/objectstitches.h"
#include "objects/shapes/rectangle.h"
#include "platform/win/keystate.h"
#include "platform/win/winapp.h"
#include "shell/childframe.h"
#include "shell/mainframe.h"
#include "shell/targetsizedlg.h"
#include "view/drawingview.h"
#include "tests/support/workbuffer.h"
#include "tests/view/stitchcursor_fixture.h"
// Qt last: its keywords would rename members of the document.
#include "tests/support/dialog_driver.h"

namespace test_file_view_modifymodes_test {

using namespace testsupport;

namespace {

constexpr int kClientW = 640;
constexpr int kClientH = 480;
// At the zoom set in SetUp ten design units are one pixel, so 6 * kMM is 600 units, prompted as
// 6.00 mm, and 60 pixels on the screen.
constexpr int kMM = 100;  // design units

// Stands in for the main frame and records what the view sends to it, so a test can read the
// status prompt as text and count menus without a popup opening.
class NotingMainFrame : public CMainFrame {
public:
    // Keeps just the latest text, so a prompt has to be read before the next event replaces it.
    // The text must not be null, because it is assigned to a std::string.
    LRESULT SendMessageString(const char* text) override {
        pane0 = text;
        return 1;
    }
    void ShowContextMenuFor(CWnd*, CPoint) override { ++contextMenus; }
    std::string pane0;
    int contextMenus = 0;
};

// Copy here and move here as the drop menu's commands do them: the drag
// record's offset applied to a copy of the selection or to the selection.
class ModeView : public CDrawingView {
public:
    // Notes every command id, then carries out 5027 and 5028 at once from the drag record instead
    // of passing them to the base class. The edit is finished when the second click returns, so
    // the tests can check the objects directly.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        const UINT id = LOWORD(wParam);
        commands.push_back(id);
        if (id == 5027 || id == 5028) {
            // Sampled before the edit, while the command is still running. A copy sets this slot
            // to 0 for the length of the command and puts it back after, so a later look would
            // miss the change.
            pasteAfterStitchDuringCommand = CommandGroups().Modify().m_pasteModes[5];
            AffineMatrix m;
            const DropDragRecord& drag = Drop().m_dropDrag;
            // The offset is end minus start in design units. A base point at the origin and a
            // second point at (300, 50) give a shift of 300 right and 50 down.
            MatrixTranslate(m, drag.end.x - drag.start.x, drag.end.y - drag.start.y);
            if (id == 5027)
                Editing().CopySelectionTransformed(m);
            else
                Editing().TransformSelection(m);
            return TRUE;
        }
        return CDrawingView::OnCommand(wParam, lParam);
    }
    std::vector<UINT> commands;
    // Stays -1 until a copy or move command arrives, which keeps "no command ran" apart from the
    // sampled values 0 and 1.
    int pasteAfterStitchDuringCommand = -1;
};

// Builds a main frame, a child frame and a view with one layer, then drives the view with window
// messages. SendMessage returns after the handler has run, so a result can be checked on the next
// line. Helper coordinates are design units relative to base, with y growing downwards.
class ModeTest : public TemplateTest {
protected:
    void SetUp() override {
        TemplateTest::SetUp();
        // The key table outlives a single test. A Ctrl left down by an earlier one would turn a
        // move into a copy here.
        stitchora::win::ResetKeyTable();
        // The display unit is a global that the expected prompts depend on. It is saved here,
        // forced to millimetres and put back in TearDown.
        savedUnit = g_nDisplayUnit;
        g_nDisplayUnit = kUnitMM;
        main = new NotingMainFrame;
        ASSERT_TRUE(main->LoadFrame(0, WS_OVERLAPPEDWINDOW | WS_VISIBLE));
        app.m_pMainWnd = main;
        auto* child = new CChildFrame;
        ASSERT_TRUE(child->LoadFrame(0, WS_OVERLAPPEDWINDOW | WS_VISIBLE, main));
        view = new ModeView;
        // The view joins the document before its window is created, so code that runs during
        // Create can already reach the document.
        doc.AddView(view);
        ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, kClientW, kClientH), child,
                                 AFX_IDW_PANE_FIRST));
        layer = new CLayer(CString("A"));
        doc.m_layers.AddTail(layer);
        doc.m_posCurrentLayer = doc.m_layers.GetTailPosition();
        // Ten design units make one window pixel.
        doc.m_dZoom = 1.0;
        // The zoom has to be set before this call, and base is worked out after it, because the
        // conversion from pixels to design units depends on both.
        view->Viewport().RefreshScrollSizes();
        view->m_nTool = 1;
        POINT b = {300, 240};
        // Converts in place: b goes in as the window pixel (300, 240) and comes out as the design
        // point under it. Starting near the middle leaves room for offsets in every direction.
        view->Viewport().DeviceToDesign(b);
        base = b;
    }
    void TearDown() override {
        if (CWnd::GetCapture() == view) ReleaseCapture();
        stitchora::win::ResetKeyTable();
        // Destroying the main frame takes its child windows with it, the view included, so the
        // capture is given up before this and the application's pointer is cleared after it.
        main->DestroyWindow();
        app.m_pMainWnd = nullptr;
        g_nDisplayUnit = savedUnit;
        TemplateTest::TearDown();
    }

    // The mode as its command leaves it: the tool state saved, the mouse
    // captured, the cursor set and the sub-state in force.
    void Enter(int state) {
        // Tests enter several modes in a row, so the points of the previous one are dropped first.
        view->Tools().ModifyModeTool().Reset();
        // Must come before the new state is set. What is pushed here is the state that the end of
        // the mode brings back, which the tests check as 0.
        view->ToolFrame().PushTool();
        view->m_nToolState = state;
        // The modes work with the mouse captured. Without it the next click would just take the
        // capture back and not count as a point.
        view->SetCapture();
        view->Tools().ModifyModeTool().SetCursor();
    }
    // Takes window pixels, not design units; ClickAt and MoveTo convert through Win first.
    void Mouse(UINT msg, POINT p, UINT flags) { view->SendMessage(msg, flags, MAKEPOINTLPARAM(p.x, p.y)); }
    // A click at a design point relative to the base point.
    void ClickAt(int dx, int dy, UINT flags = 0) {
        // Press and release fall on the same pixel and no move is sent before them, so a test
        // decides itself whether the mode sees a move between its clicks. The release drops
        // MK_LBUTTON, as Windows does.
        const POINT w = Win(dx, dy);
        Mouse(WM_LBUTTONDOWN, w, MK_LBUTTON | flags);
        Mouse(WM_LBUTTONUP, w, flags);
    }
    void MoveTo(int dx, int dy) { Mouse(WM_MOUSEMOVE, Win(dx, dy), 0); }
    void KeyDown(UINT vk) {
        // The key table is updated before the message is sent, so a handler that asks for the
        // key's state finds it already down. KeyUp keeps the same order for the release.
        stitchora::win::NoteKeyDown(vk);
        view->SendMessage(WM_KEYDOWN, vk, 1);
    }
    void KeyUp(UINT vk) {
        stitchora::win::NoteKeyUp(vk);
        view->SendMessage(WM_KEYUP, vk, 1);
    }
    // Turns an offset from base into a window pixel: (300, -250) is 30 pixels right and 25 up, so
    // (330, 215). Clicks use offsets that are multiples of ten, which fall on whole pixels.
    POINT Win(int dx, int dy) {
        POINT p = {base.x + dx, base.y + dy};
        view->Viewport().DesignToDevice(p);
        return p;
    }
    // The two clicks of a mode with a move between them.
    void TwoClicks(int dx, int dy, UINT secondFlags = 0) {
        // For (300, 50) the mouse clicks at base, passes (150, 25), reaches (300, 50) and clicks
        // there. The extra flags go to the second click alone.
        ClickAt(0, 0);
        MoveTo(dx / 2, dy / 2);
        MoveTo(dx, dy);
        ClickAt(dx, dy, secondFlags);
    }
    // Adds the object to the layer and selects it by its own bounds grown by 5 units on each side,
    // so a horizontal line with no height still gives a rectangle 10 units high. The object must
    // come from new, because tests that loop over rows delete the layer's objects.
    template <class T>
    T* AddSelected(T* obj) {
        layer->AddObject(obj);
        RECT r = {0, 0, 0, 0};
        GetObjectRect(obj, r);
        InflateRect(&r, 5, 5);
        view->Selection().SelectInRect(r, 1);
        return obj;
    }
    // A box relative to the base point, selected.
    CRectangle* AddBox(int l, int t, int r, int b) {
        return AddSelected(new CRectangle(base.x + l, base.y + t, base.x + r, base.y + b));
    }
    CLine* AddLine(int x1, int y1, int x2, int y2) {
        return AddSelected(new CLine(base.x + x1, base.y + y1, base.x + x2, base.y + y2));
    }
    // A rectangle relative to the base point.
    RECT RelRect(const CObject* obj) {
        // Taking base away makes the expected numbers independent of where the view happens to be
        // scrolled.
        RECT r = {0, 0, 0, 0};
        GetObjectRect(obj, r);
        return RECT{r.left - base.x, r.top - base.y, r.right - base.x, r.bottom - base.y};
    }
    void Ends(CLine* line, POINT& a, POINT& b) {
        // The ends keep the order stored in the line, which lets a test see the line's direction
        // and not just its extent.
        line->GetEndPoints(&a, &b);
        a = POINT{a.x - base.x, a.y - base.y};
        b = POINT{b.x - base.x, b.y - base.y};
    }
    int Steps() const { return static_cast<int>(view->Editing().m_undoList.GetCount()); }
    // Needs at least one step in the list, so check Steps() before calling it.
    CUndoRecord* LastStep() const { return static_cast<CUndoRecord*>(view->Editing().m_undoList.GetTail()); }
    // The status prompt without the point label that follows it.
    std::string Prompt() const {
        const std::string& text = main->pane0;
        // Cuts at the last " | [". The copy prompt has a " | " of its own before the centre, but
        // no bracket follows it, so that part is kept.
        const size_t label = text.rfind(" | [");
        return label == std::string::npos ? text : text.substr(0, label);
    }
    static std::string Unit() { return GetCurrentUnitName().c_str(); }
    int Objects() const { return static_cast<int>(layer->m_objects.GetCount()); }
    // The index counts from 0 in layer order. A copy is appended after its source, so with one
    // source it is Object(1). Check Objects() first, since the index must exist.
    CObject* Object(int i) const { return layer->m_objects.GetAt(layer->m_objects.FindIndex(i)); }

    // Members are destroyed in reverse order, so the work buffer and the application outlive the
    // document declared after them.
    ScopedWorkBuffer workBuffer{size_t{1} << 20};
    CWinApp app;
    CDrawingDoc doc;
    NotingMainFrame* main = nullptr;
    ModeView* view = nullptr;
    CLayer* layer = nullptr;
    POINT base = {0, 0};
    int savedUnit = kUnitMM;
};

// Allows one design unit on each edge for rounding. The checks are not fatal, so one failure still
// reports all four edges.
void ExpectRect(const RECT& r, int l, int t, int rr, int b, const char* what) {
    EXPECT_NEAR(r.left, l, 1) << what;
    EXPECT_NEAR(r.top, t, 1) << what;
    EXPECT_NEAR(r.right, rr, 1) << what;
    EXPECT_NEAR(r.bottom, b, 1) << what;
}

}  // namespace

// ---------------------------------------------------------------- copy and move

TEST_F(ModeTest, CopyAndMovePromptTheNewCentreAndTheOffset) {
    // The odd size matters: half of 7 is 3.5, so a centre that was rounded up or kept as a
    // fraction would differ from the expected 3.
    AddBox(0, 0, 7, 7);
    Enter(10006);
    // The centre uses integer halves: 7 / 2 is 3.
    ClickAt(0, 0);
    MoveTo(6 * kMM, -8 * kMM);
    MoveTo(6 * kMM, -8 * kMM);
    const std::string prompt = Prompt();
    const CString cx = FormatDisplayLength(base.x + 3 + 6 * kMM, true);
    const CString cy = FormatDisplayLength(base.y + 3 - 8 * kMM, true);
    // The offset is shown as length and then components: 6.00 right and 8.00 up give sqrt(36 + 64)
    // = 10.00.
    EXPECT_EQ(prompt, std::string("输入第二点 | 中心(") + cx.c_str() + "," + cy.c_str() + "),位移10.00(6.00,-8.00)" + Unit());
    KeyDown(VK_ESCAPE);
    EXPECT_EQ(view->m_nToolState, 0);
    // Esc came before the second click, so no copy was made.
    EXPECT_EQ(Objects(), 1);
}

TEST_F(ModeTest, CopyAndMoveByTheTwoClicksWithCtrlTurningAMoveIntoACopy) {
    // The two Ctrl fields separate holding the key during the drag from holding it at the second
    // click. The rows show that the state at the click decides between copy and move.
    struct Row {
        const char* name;
        int state;
        bool ctrlDuringDrag;  // held while dragging, released before the click
        bool ctrlAtClick;
        UINT command;
        bool copies;
    };
    const Row rows[] = {
        {"copy", 10006, false, false, 5027, true},
        {"move", 10007, false, false, 5028, false},
        {"move with Ctrl at the click copies", 10007, false, true, 5027, true},
        {"Ctrl released before the click moves", 10007, true, false, 5028, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        while (!layer->m_objects.IsEmpty()) delete layer->m_objects.RemoveHead();
        view->Selection().ClearSelection(0);
        // Emptied for each row, because the row expects exactly one command of its own.
        view->commands.clear();
        CRectangle* box = AddBox(0, 0, 200, 100);
        Enter(r.state);
        ClickAt(0, 0);
        MoveTo(150, 20);
        if (r.ctrlDuringDrag) {
            KeyDown(VK_CONTROL);
            // The cursor follows Ctrl while dragging: pressing it shows resource 282 and releasing
            // it brings back 234, with no click needed.
            EXPECT_EQ(GetCursor(), LoadCursorResource(282));
            MoveTo(250, 40);
            KeyUp(VK_CONTROL);
            EXPECT_EQ(GetCursor(), LoadCursorResource(234));
        }
        MoveTo(300, 50);
        // Just the key table is set here, with no key message and no MK_CONTROL in the click, so
        // the mode has to read Ctrl from the table.
        if (r.ctrlAtClick) stitchora::win::NoteKeyDown(VK_CONTROL);
        ClickAt(300, 50);
        stitchora::win::ResetKeyTable();
        ASSERT_EQ(view->commands.size(), 1u);
        EXPECT_EQ(view->commands[0], r.command);
        EXPECT_EQ(view->m_nToolState, 0);
        EXPECT_NE(CWnd::GetCapture(), view);
        if (r.copies) {
            ASSERT_EQ(Objects(), 2);
            ExpectRect(RelRect(box), 0, 0, 200, 100, "the source stays");
            // The box 0, 0, 200, 100 shifted by (300, 50) gives 300, 50, 500, 150.
            ExpectRect(RelRect(Object(1)), 300, 50, 500, 150, "the copy");
            EXPECT_EQ(view->m_nSelCount, 1);
        } else {
            ASSERT_EQ(Objects(), 1);
            ExpectRect(RelRect(box), 300, 50, 500, 150, "moved");
        }
    }
}

TEST_F(ModeTest, ACopyRunsWithThePasteModeAfterTheStitchOffAndGetsItBack) {
    AddBox(0, 0, 200, 100);
    view->CommandGroups().Modify().m_pasteModes[5] = 1;
    Enter(10006);
    TwoClicks(300, 0);
    // The mode was 1 before the copy, reads 0 while the command runs and is 1 again after it.
    EXPECT_EQ(view->pasteAfterStitchDuringCommand, 0);
    EXPECT_EQ(view->CommandGroups().Modify().m_pasteModes[5], 1);
    EXPECT_EQ(Objects(), 2);
    // A move is no copy: the mode stays on for it.
    Enter(10007);
    TwoClicks(300, 0);
    EXPECT_EQ(view->pasteAfterStitchDuringCommand, 1);
    view->CommandGroups().Modify().m_pasteModes[5] = 0;
}

TEST_F(ModeTest, AClickWhileTheCaptureIsLostOnlyTakesItBack) {
    CRectangle* box = AddBox(0, 0, 200, 100);
    Enter(10007);
    ClickAt(0, 0);
    MoveTo(100, 0);
    // Takes the capture away after the base point is set, as happens when another window grabs the
    // mouse.
    ReleaseCapture();
    // This click is spent on getting the capture back. The mode goes on and the base point is
    // kept, so the later click at the same place completes the move by 300.
    ClickAt(300, 0);
    EXPECT_EQ(view->m_nToolState, 10007);
    EXPECT_EQ(CWnd::GetCapture(), view);
    ExpectRect(RelRect(box), 0, 0, 200, 100, "not yet moved");
    MoveTo(300, 0);
    ClickAt(300, 0);
    EXPECT_EQ(view->m_nToolState, 0);
    ExpectRect(RelRect(box), 300, 0, 500, 100, "moved");
}

TEST_F(ModeTest, ASecondClickWithoutAMoveCopiesOnTopOrMovesNothing) {
    CRectangle* box = AddBox(0, 0, 200, 100);
    Enter(10006);
    ClickAt(0, 0);
    // With no move in between, the second point equals the base point and the offset is zero. The
    // copy mode still adds an object, which lies exactly over its source.
    ClickAt(0, 0);
    ASSERT_EQ(Objects(), 2);
    ExpectRect(RelRect(Object(1)), 0, 0, 200, 100, "the copy on top");
    Enter(10007);
    ClickAt(0, 0);
    ClickAt(0, 0);
    EXPECT_EQ(Objects(), 2);
    ExpectRect(RelRect(Object(1)), 0, 0, 200, 100, "not moved");
    ExpectRect(RelRect(box), 0, 0, 200, 100, "not moved");
}

TEST_F(ModeTest, ThePreviewDrawnTwiceLeavesTheImageAndEscLeavesEverything) {
    CRectangle* box = AddBox(0, 0, 600, 400);
    // Forces the first paint now, so the image saved below holds a finished drawing.
    view->UpdateWindow();
    // The cross hair is part of the image, so the mouse is parked at a known point and must return
    // to it before the idle image is compared again.
    MoveTo(-300, -300);
    // copy() makes a deep copy, so later drawing in the view cannot change the saved image.
    const QImage idle = view->ShownImage().copy();
    Enter(10007);
    ClickAt(0, 0);
    MoveTo(500, 300);
    MoveTo(800, 400);
    const QImage shown = view->ShownImage().copy();
    EXPECT_NE(shown, idle) << "the preview is drawn";
    // Goes elsewhere and comes back. If the preview left any pixel behind at the first point, the
    // image at (800, 400) would no longer equal the saved one.
    MoveTo(1200, -200);
    MoveTo(800, 400);
    EXPECT_TRUE(view->ShownImage() == shown);
    KeyDown(VK_ESCAPE);
    EXPECT_EQ(view->Input().m_nKeyResult, 22);
    EXPECT_EQ(view->m_nToolState, 0);
    EXPECT_NE(CWnd::GetCapture(), view);
    // The cross hair follows the mouse back.
    MoveTo(-300, -300);
    EXPECT_TRUE(view->ShownImage() == idle);
    ExpectRect(RelRect(box), 0, 0, 600, 400, "nothing moved");
    EXPECT_EQ(Steps(), 0);
}

TEST_F(ModeTest, ARightClickKeepsEveryModeAndEscEndsItWithNothingChanged) {
    CRectangle* box = AddBox(0, 0, 200, 100);
    // One box serves all eight modes, and it is checked once after the loop. A change made by any
    // of them would show there, since no row restores it.
    for (int state : {10006, 10007, 10008, 10009, 10010, 10011, 10012, 10032}) {
        SCOPED_TRACE(state);
        Enter(state);
        ClickAt(0, 0);
        MoveTo(100, 80);
        Mouse(WM_RBUTTONDOWN, Win(100, 80), MK_RBUTTON);
        Mouse(WM_RBUTTONUP, Win(100, 80), 0);
        EXPECT_EQ(main->contextMenus, 0);
        // The flag has to be back at 0 after the release, so nothing carries over into the next
        // mode of the loop.
        EXPECT_EQ(main->m_bSuppressContextMenu, 0) << "the frame took the flag instead of a menu";
        EXPECT_EQ(view->m_nToolState, state);
        EXPECT_EQ(CWnd::GetCapture(), view);
        KeyDown(VK_ESCAPE);
        EXPECT_EQ(view->m_nToolState, 0);
        EXPECT_NE(CWnd::GetCapture(), view);
    }
    ExpectRect(RelRect(box), 0, 0, 200, 100, "unchanged");
    EXPECT_EQ(Objects(), 1);
    EXPECT_EQ(Steps(), 0);
}

// ---------------------------------------------------------------- rotate and place horizontally

TEST_F(ModeTest, RotateTurnsAboutTheBasePointTowardsTheSecondPoint) {
    // The line starts at the base point and lies along x, so its far end shows the rotation
    // directly.
    CLine* line = AddLine(0, 0, 300, 0);
    Enter(10008);
    TwoClicks(400, 0);
    EXPECT_EQ(Prompt(), "输入第二点[角度0.0]");
    POINT a, b;
    Ends(line, a, b);
    EXPECT_NEAR(b.x, 300, 1);
    EXPECT_NEAR(b.y, 0, 1);
    // A rotation by 0 degrees moves nothing but is still carried out and recorded as an undo step.
    ASSERT_EQ(Steps(), 1);
    EXPECT_EQ(std::string(LastStep()->m_strName), "通用变换");

    // Straight up on the screen: a quarter turn counter-clockwise.
    Enter(10008);
    TwoClicks(0, -400);
    Ends(line, a, b);
    // The y axis points down, so (0, -400) is up and the end at (300, 0) turns to (0, -300).
    EXPECT_NEAR(b.x, 0, 1);
    EXPECT_NEAR(b.y, -300, 1);
    EXPECT_EQ(Steps(), 2);

    // A second click on the base point turns by a full turn: still a step.
    Enter(10008);
    ClickAt(0, 0);
    ClickAt(0, 0);
    Ends(line, a, b);
    EXPECT_NEAR(b.x, 0, 1);
    EXPECT_NEAR(b.y, -300, 1);
    EXPECT_EQ(Steps(), 3);
}

TEST_F(ModeTest, ShiftHoldsTheRotationTo45Degrees) {
    CLine* line = AddLine(0, 0, 300, 0);
    // Shift inverts this flag and the release does not undo it, so the old value is kept and
    // written back at the end.
    const int flag = view->Input().m_b45Degree;
    Enter(10008);
    ClickAt(0, 0);
    MoveTo(400, -300);
    KeyDown(VK_SHIFT);
    EXPECT_EQ(view->Input().m_nKeyResult, 5);
    KeyUp(VK_SHIFT);
    EXPECT_NE(view->Input().m_b45Degree, flag);
    // About 37 degrees up: taken as 45.
    MoveTo(400, -300);
    // The drawn angle is atan(300 / 400), about 36.9 degrees upwards, and is held to 45. The
    // prompt counts clockwise on the screen, so it shows 360 - 45 = 315.
    EXPECT_EQ(Prompt(), "输入第二点[角度315.0]");
    ClickAt(400, -300);
    POINT a, b;
    Ends(line, a, b);
    // The end keeps its distance of 300 from the base point: 300 * cos 45 is about 212, to the
    // right and upwards.
    EXPECT_NEAR(b.x, 212, 1);
    EXPECT_NEAR(b.y, -212, 1);
    ASSERT_EQ(Steps(), 1);
    EXPECT_EQ(LastStep()->m_nNumber, 1);
    EXPECT_EQ(std::string(LastStep()->m_strName), "通用变换");
    view->Input().m_b45Degree = flag;
}

// Shift inverts the 45-degree flag only after the base point of the modes
// that take a direction; elsewhere (outside any mode, before the base
// point, in the copy, move and mirror modes) it leaves the flag alone.
TEST_F(ModeTest, ShiftInvertsTheDirectionFlagOnlyInTheModesThatTakeADirection) {
    AddBox(0, 0, 200, 100);
    const int kept = view->Input().m_b45Degree;
    struct Row {
        int state;  // 0: no mode
        bool based;
        bool inverts;
    };
    // 10008 appears twice, before and after its base point, to show that the mode alone is not
    // enough for Shift to work.
    const Row rows[] = {{0, false, false},     {10008, false, false}, {10006, true, false}, {10007, true, false},
                        {10009, true, false},  {10010, true, false},  {10011, true, false}, {10008, true, true},
                        {10012, true, true},   {10032, true, true}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.state);
        // Starting from 0 in every row makes the expected value exactly 1 after one inversion.
        view->Input().m_b45Degree = 0;
        if (r.state) Enter(r.state);
        if (r.based) ClickAt(0, 0);
        // A full press and release must count as one inversion. If both messages inverted the
        // flag, it would be back at 0 and the last three rows would fail.
        KeyDown(VK_SHIFT);
        KeyUp(VK_SHIFT);
        EXPECT_EQ(view->Input().m_b45Degree, r.inverts ? 1 : 0);
        if (r.state) {
            KeyDown(VK_ESCAPE);
            KeyUp(VK_ESCAPE);
            // Fatal, because the next Enter would otherwise save an unfinished mode as the state
            // to return to.
            ASSERT_EQ(view->m_nToolState, 0);
        }
    }
    view->Input().m_b45Degree = kept;
}

// The Shift that asks the copy mode for its automatic base point does not
// hold the copy to 45 degrees.
TEST_F(ModeTest, ACopyAfterShiftGoesByTheDrawnOffset) {
    CRectangle* box = AddBox(0, 0, 200, 100);
    const int kept = view->Input().m_b45Degree;
    view->Input().m_b45Degree = 0;
    KeyDown(VK_SHIFT);
    KeyUp(VK_SHIFT);
    Enter(10006);
    // The offset (300, 100) is about 18 degrees down, not a multiple of 45, so a copy held to such
    // a direction would end elsewhere.
    TwoClicks(300, 100);
    ASSERT_EQ(Objects(), 2);
    ExpectRect(RelRect(Object(1)), 300, 100, 500, 200, "the copy");
    ExpectRect(RelRect(box), 0, 0, 200, 100, "the box");
    view->Input().m_b45Degree = kept;
}

TEST_F(ModeTest, ACopyTheDisplayFilterHidesIsKeptUnselectedAndUndoTakesItAway) {
    CRectangle* box = AddBox(0, 0, 200, 100);
    // Vector shapes leave the display filter after the box was selected.
    const TypeSwitches kept = view->m_typeSwitches;
    view->m_typeSwitches.flags[TypeSwitches::kLocksOnly] = 0;
    view->m_typeSwitches.flags[TypeSwitches::kAllVectorShapes] = 0;
    const int position = TypeSwitches::PositionOfType(GetObjectType(box));
    // A type may have no switch of its own; the position is then negative and must not be used as
    // an index.
    if (position >= 0) view->m_typeSwitches.flags[position] = 0;
    Enter(10008);
    // Ctrl turns the rotation into a rotated copy, so the filter meets a new object while the box
    // selected earlier stays in the layer.
    stitchora::win::NoteKeyDown(VK_CONTROL);
    TwoClicks(0, -400);
    stitchora::win::ResetKeyTable();
    view->m_typeSwitches = kept;
    ASSERT_EQ(Objects(), 2);
    // The copy is in the layer but not selected, because the filter in force when it was made
    // hides its type.
    EXPECT_EQ(view->m_nSelCount, 0);
    ExpectRect(RelRect(box), 0, 0, 200, 100, "the source stays");
    ASSERT_EQ(Steps(), 1);
    EXPECT_EQ(view->Editing().UndoLastStep(), 1);
    EXPECT_EQ(Objects(), 1);
    // Comparing the pointer shows that undo removed the copy and kept the source, which a count
    // alone would not tell.
    EXPECT_EQ(layer->m_objects.GetHead(), box);
}

TEST_F(ModeTest, PlaceHorizontallyBringsTheDrawnLineOntoTheXAxis) {
    // The line lies exactly on the two points clicked later, so it must come out level itself.
    CLine* line = AddLine(0, 0, 400, -250);
    Enter(10012);
    MoveTo(-50, -50);
    // rfind with position 0 tests whether the text starts with the prompt, whatever label follows
    // it. No point has been clicked yet, so the first end is asked for.
    EXPECT_EQ(main->pane0.rfind("输入水平线端点1", 0), 0u) << main->pane0;
    TwoClicks(400, -250);
    POINT a, b;
    Ends(line, a, b);
    // Checks the slope, the direction from first to second point and the length of about 471.7.
    // The height at which the line ends up is not checked.
    EXPECT_NEAR(a.y, b.y, 1);
    EXPECT_GT(b.x, a.x);
    EXPECT_NEAR(std::hypot(b.x - a.x, b.y - a.y), std::hypot(400.0, 250.0), 2);
    EXPECT_EQ(Steps(), 1);
}

// ---------------------------------------------------------------- mirrors

TEST_F(ModeTest, TheVerticalAxisMirrorFollowsOnlyTheMouseX) {
    // The second point's y differs in each pass while the expected box stays the same.
    for (int y : {0, -300, 250}) {
        SCOPED_TRACE(y);
        while (!layer->m_objects.IsEmpty()) delete layer->m_objects.RemoveHead();
        view->Selection().ClearSelection(0);
        CRectangle* box = AddBox(100, 0, 200, 50);
        Enter(10009);
        ClickAt(0, 0);
        MoveTo(-30, y / 2);
        MoveTo(-50, y);
        ClickAt(-50, y);
        // Reflection about x = -50 maps x to -100 - x, so 100 becomes -200 and 200 becomes -300.
        // Left and right trade places and y is unchanged.
        ExpectRect(RelRect(box), -300, 0, -200, 50, "about x = -50");
    }
}

TEST_F(ModeTest, TheMirrorsTurnTheBoxAboutTheirAxis) {
    struct Row {
        int state;
        POINT second;  // relative to the base point; the first click is at it
        bool moved;    // a mouse move between the clicks
        RECT expected;
    };
    // In the first row the axis is the level line through the second point, y = -100, so y becomes
    // -200 - y: 0 goes to -200 and 50 to -250. The second point's x of 300 has no effect.
    const Row rows[] = {
        {10010, {300, -100}, true, {100, -250, 200, -200}},
        // Second click on the base point: the reflection through it.
        {10011, {0, 0}, false, {-200, -50, -100, 0}},
        // The 45-degree line through B down to the right swaps x and y.
        {10011, {300, 300}, true, {0, 100, 50, 200}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.state);
        while (!layer->m_objects.IsEmpty()) delete layer->m_objects.RemoveHead();
        view->Selection().ClearSelection(0);
        CRectangle* box = AddBox(100, 0, 200, 50);
        Enter(r.state);
        if (r.moved) {
            TwoClicks(r.second.x, r.second.y);
        } else {
            ClickAt(0, 0);
            ClickAt(0, 0);
        }
        ExpectRect(RelRect(box), r.expected.left, r.expected.top, r.expected.right, r.expected.bottom, "mirrored");
    }
}

// ---------------------------------------------------------------- set size

TEST_F(ModeTest, SetSizeAsksTheDialogOnlyForTwoDifferentPoints) {
    // The driver runs a queued script when a dialog opens, so the modal dialog is answered without
    // a user.
    DialogDriver driver;
    DriverScope scope(&driver);
    CRectangle* box = AddBox(0, 0, 200, 100);
    int opened = 0;
    // Builds one script that counts the opening, types a length unless it is null and presses the
    // given button. The counter is captured by reference, so all scripts share it and it must
    // outlive them.
    auto answer = [&](const char* length, int result) {
        return [&opened, length, result](CWnd* w) {
            ++opened;
            if (length) TypeInto(w->GetDlgItem(CTargetSizeDlg::kIdTargetLength), length);
            Click(w->GetDlgItem(result));
        };
    };
    // B = P: no dialog, nothing changes.
    driver.scripts.push_back(answer(nullptr, IDCANCEL));
    Enter(10032);
    ClickAt(0, 0);
    ClickAt(0, 0);
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(view->m_nToolState, 0);
    // The script was not used, so it is removed before it could answer the next dialog.
    driver.scripts.clear();

    // Cancel with Ctrl held: nothing.
    driver.scripts.push_back(answer(nullptr, IDCANCEL));
    Enter(10032);
    TwoClicks(500, 0, MK_CONTROL);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(Objects(), 1);
    EXPECT_EQ(Steps(), 0);

    // OK with the length doubled and Ctrl held: a copy scaled about B.
    driver.scripts.push_back(answer("10", IDOK));
    Enter(10032);
    ClickAt(0, 0);
    MoveTo(500, 0);
    MoveTo(500, 0);
    EXPECT_EQ(Prompt(), "长度5.00[5.00,0.00]" + Unit() + ",角度0.0输入第二点");
    stitchora::win::NoteKeyDown(VK_CONTROL);
    ClickAt(500, 0);
    stitchora::win::ResetKeyTable();
    EXPECT_EQ(opened, 2);
    ASSERT_EQ(Objects(), 2);
    ExpectRect(RelRect(box), 0, 0, 200, 100, "the source stays");
    ExpectRect(RelRect(Object(1)), 0, 0, 400, 200, "scaled by 2 about B");
    EXPECT_EQ(view->m_nSelCount, 1);
    // The cancelled attempt before this left no step, so the copy's step is the first in the list.
    EXPECT_EQ(Steps(), 1);
    EXPECT_EQ(LastStep()->m_nNumber, 1002);
    EXPECT_EQ(std::string(LastStep()->m_strName), "修改/复制对象");
    // One undo takes the copy away.
    EXPECT_EQ(view->Editing().UndoLastStep(), 1);
    EXPECT_EQ(Objects(), 1);
}

// ---------------------------------------------------------------- marked stitch range

namespace {

using namespace cursortest;

// Runs the same modes on marked stitches instead of selected objects. A range is marked through
// the stitch cursor, Enter turns it into a group, and the mouse messages then transform that
// group.
class RangeModeTest : public CursorTest {
protected:
    void SetUp() override {
        CursorTest::SetUp();
        view->m_nTool = 33;
        view->m_nToolState = 0;
        // Snapping is off, so the points clicked are the points used and coordinates can be
        // compared exactly.
        view->m_bGridSnap = view->m_bGuideSnap = view->m_bObjectSnap = 0;
        stitchora::win::ResetKeyTable();
    }
    void TearDown() override {
        stitchora::win::ResetKeyTable();
        ReleaseCapture();
        CursorTest::TearDown();
    }
    void Mouse(UINT msg, UINT flags, POINT at) { view->SendMessage(msg, flags, MAKEPOINTLPARAM(at.x, at.y)); }
    // Two runs of five stitches; stitches 2 to 4 of the first marked.
    void MarkThreeOfTheFirstRun() {
        // Five stitches 100 units apart, from x = 1000 to 1400 at y = 1000. The second run at y =
        // 2000 brings the total to 10 and is never marked.
        Add(MakeRun({Line(5, 1000, 1000, 100)}));
        Add(MakeRun({Line(5, 1000, 2000, 100)}));
        Cur().Reset(0);
        Cur().MarkCurrent(0);
        // Stitch numbers start at 1. Stitch 2 becomes the current one, and the Shift click on
        // stitch 4 extends the range to it, which marks x = 1100, 1200 and 1300.
        ASSERT_EQ(Cur().GoToStitch(2), 1);
        const NeedlePoint* last = PointNo(4);
        const POINT at = Device(last->x, last->y);
        Mouse(WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, at);
        Mouse(WM_LBUTTONUP, MK_SHIFT, at);
        ASSERT_EQ(Cur().GetRangeCount(), 3);
    }
    void Enter(int state) {
        // The view holds one range group at a time, so a remaining one is deleted before it is
        // replaced. Deleting a null pointer does nothing.
        delete view->Editing().m_pRangeGroup;
        view->Editing().m_pRangeGroup = Cur().CreateGroupFromRange();
        // A fatal check in a helper returns from the helper alone, so the test body would go on
        // with the mode not entered.
        ASSERT_NE(view->Editing().m_pRangeGroup, nullptr);
        view->Tools().ModifyModeTool().Reset();
        view->ToolFrame().PushTool();
        view->m_nToolState = state;
        view->SetCapture();
    }
    // Base point at design (1100, 1000), second point dx, dy further.
    void TwoClicks(int dx, int dy) {
        // The base point lies on stitch 2, the first marked one, so that stitch stays in place
        // when the range is rotated.
        const POINT b = Device(1100, 1000);
        const POINT p = Device(1100 + dx, 1000 + dy);
        Mouse(WM_LBUTTONDOWN, MK_LBUTTON, b);
        Mouse(WM_LBUTTONUP, 0, b);
        Mouse(WM_MOUSEMOVE, 0, POINT{(b.x + p.x) / 2, (b.y + p.y) / 2});
        Mouse(WM_MOUSEMOVE, 0, p);
        Mouse(WM_LBUTTONDOWN, MK_LBUTTON, p);
        Mouse(WM_LBUTTONUP, 0, p);
    }
    int Steps() const { return static_cast<int>(view->Editing().m_undoList.GetCount()); }
};

}  // namespace

TEST_F(RangeModeTest, CopyingARangeInsideOneObjectInsertsThatObjectAloneAsTheNewRange) {
    MarkThreeOfTheFirstRun();
    Enter(10026);
    TwoClicks(0, 500);
    EXPECT_EQ(view->m_nToolState, 0);
    EXPECT_EQ(view->Editing().m_pRangeGroup, nullptr);
    ASSERT_EQ(layer->m_objects.GetCount(), 3);
    CObject* copy = layer->m_objects.GetTail();
    ASSERT_EQ(dynamic_cast<CGroup*>(copy), nullptr) << "the piece itself, not a group of one";
    ASSERT_NE(dynamic_cast<CTape*>(copy), nullptr);
    EXPECT_EQ(GetGroupOrStitchCount(copy), 3);
    // The 10 stitches of the two runs plus the 3 copied ones.
    EXPECT_EQ(Total(), 13);
    // The range again counts three stitches, but they are now those of the copy: bit 0x4 is set on
    // its first point and cleared on the source's.
    EXPECT_EQ(Cur().GetRangeCount(), 3);
    const NeedlePoint* first = GetGroupOrStitchFirstPoint(copy);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->x, 1100);
    // The first marked point (1100, 1000) moved 500 down.
    EXPECT_EQ(first->y, 1500);
    EXPECT_TRUE(first->flags & 0x4);
    // The source keeps its points and loses the marks.
    EXPECT_EQ(PointNo(2)->x, 1100);
    EXPECT_EQ(PointNo(2)->y, 1000);
    EXPECT_FALSE(PointNo(2)->flags & 0x4);
    ASSERT_EQ(Steps(), 1);
    auto* step = static_cast<CUndoRecord*>(view->Editing().m_undoList.GetTail());
    EXPECT_EQ(step->m_nNumber, 1000);
    EXPECT_EQ(std::string(step->m_strName), "拷贝针位");
}

TEST_F(RangeModeTest, MovingARangeMovesTheMarkedPointsAndDropsTheGroup) {
    MarkThreeOfTheFirstRun();
    Enter(10027);
    TwoClicks(200, 300);
    EXPECT_EQ(view->m_nToolState, 0);
    EXPECT_EQ(view->Editing().m_pRangeGroup, nullptr);
    EXPECT_EQ(layer->m_objects.GetCount(), 2);
    EXPECT_EQ(Total(), 10);
    for (int n = 2; n <= 4; ++n) {
        SCOPED_TRACE(n);
        // Stitch 2 goes from 1100 to 1300 and stitch 4 from 1300 to 1500. Stitch 5 is outside the
        // range and stays at 1400, so the order along x changes.
        EXPECT_EQ(PointNo(n)->x, 1000 + 100 * (n - 1) + 200);
        EXPECT_EQ(PointNo(n)->y, 1300);
    }
    EXPECT_EQ(PointNo(5)->x, 1400);
    EXPECT_EQ(PointNo(5)->y, 1000);
}

TEST_F(RangeModeTest, RotatingARangeTurnsTheMarkedPointsOrWithCtrlACopyOfThem) {
    struct Row {
        const char* name;
        bool ctrl;
        int objects, total;
    };
    const Row rows[] = {{"in place", false, 2, 10}, {"a copy with Ctrl", true, 3, 13}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        while (!layer->m_objects.IsEmpty()) delete layer->m_objects.RemoveHead();
        // Drops the range of the previous row, whose objects have just been deleted, before new
        // stitches are marked.
        Cur().ResetRange();
        MarkThreeOfTheFirstRun();
        // Straight down on the screen: a quarter turn clockwise about B.
        Enter(10028);
        if (r.ctrl) stitchora::win::NoteKeyDown(VK_CONTROL);
        TwoClicks(0, 500);
        stitchora::win::ResetKeyTable();
        EXPECT_EQ(view->m_nToolState, 0);
        EXPECT_EQ(view->Editing().m_pRangeGroup, nullptr);
        EXPECT_EQ(static_cast<int>(layer->m_objects.GetCount()), r.objects);
        EXPECT_EQ(Total(), r.total);
        // Point 4 at (1300, 1000), 200 right of B, turns to 200 below it.
        const NeedlePoint* turned =
            r.ctrl ? GetGroupOrStitchLastPoint(layer->m_objects.GetTail()) : PointNo(4);
        ASSERT_NE(turned, nullptr);
        EXPECT_NEAR(turned->x, 1100, 1);
        EXPECT_NEAR(turned->y, 1200, 1);
        // When a copy is turned the source must keep y = 1000; in place, stitch 4 itself is now at
        // 1200.
        EXPECT_EQ(PointNo(4)->y, r.ctrl ? 1000 : 1200);
    }
}

// In the stitch-editing tool Shift inverts the 45-degree flag of the range
// rotation after its base point, and of no other range mode.
TEST_F(RangeModeTest, ShiftInvertsTheDirectionFlagOfTheRangeRotationOnly) {
    MarkThreeOfTheFirstRun();
    const int kept = view->Input().m_b45Degree;
    // The range is marked once for all four modes. Each Enter builds a new group from it, which
    // works because Esc leaves the marks in place.
    for (const int state : {10026, 10027, 10028, 10029}) {
        SCOPED_TRACE(state);
        view->Input().m_b45Degree = 0;
        Enter(state);
        const POINT b = Device(1100, 1000);
        Mouse(WM_LBUTTONDOWN, MK_LBUTTON, b);
        Mouse(WM_LBUTTONUP, 0, b);
        // Sent as bare messages without touching the key table, so the inversion has to come from
        // the key message itself.
        view->SendMessage(WM_KEYDOWN, VK_SHIFT, 1);
        view->SendMessage(WM_KEYUP, VK_SHIFT, 1);
        EXPECT_EQ(view->Input().m_b45Degree, state == 10028 ? 1 : 0);
        view->SendMessage(WM_KEYDOWN, VK_ESCAPE, 1);
        view->SendMessage(WM_KEYUP, VK_ESCAPE, 1);
        ASSERT_EQ(view->m_nToolState, 0);
    }
    view->Input().m_b45Degree = kept;
}

TEST_F(RangeModeTest, EscBeforeTheBasePointDropsTheGroupAndTheMode) {
    MarkThreeOfTheFirstRun();
    Enter(10028);
    view->SendMessage(WM_KEYDOWN, VK_ESCAPE, 1);
    EXPECT_EQ(view->m_nToolState, 0);
    EXPECT_EQ(view->Editing().m_pRangeGroup, nullptr);
    EXPECT_NE(CWnd::GetCapture(), view);
    // Dropping the group leaves the stitches in the layer untouched: all 10 are still there.
    EXPECT_EQ(Total(), 10);
}

}  // namespace test_file_view_modifymodes_test
