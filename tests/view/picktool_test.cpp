// The pick tool driven by mouse and key messages in a main frame and a
// document window, offscreen: clicks, rubber bands and the selection line,
// the idle keys, the handle drags with their keys and their undo step, the
// right-button drag's drop menu, guide-line drags and the double click.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "document/drawingdoc.h"
#include "document/layer.h"
#include "document/undorecord.h"
#include "foundation/colors.h"
#include "foundation/settings.h"
#include "foundation/units.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/shapes/rectangle.h"
#include "geometry/matrix.h"
#include "lettering/text.h"
#include "platform/win/keystate.h"
#include "platform/win/menu.h"
#include "platform/win/winapp.h"
#include "shell/childframe.h"
#include "shell/mainframe.h"
#include "view/drawingview.h"
#include "view/tools/editing/guidedrag.h"
#include "view/tools/input/nodeinputtools.h"
#include "view/grid.h"
#include "view/tools/editing/picktool.h"
#include "tests/support/workbuffer.h"
// Qt last: its keywords would rename members of the document.
#include "tests/support/dialog_driver.h"
#include <QColor>
#include <QImage>

namespace test_file_view_picktool_test {

using namespace testsupport;

namespace {

// Size given to the view's window at creation. The guide-line tests press at (300, 240), half way
// down, and the drag that leaves the window goes to x = 700, 60 pixels past the right edge.
constexpr int kClientW = 640;
constexpr int kClientH = 480;
// The frame widened by 2a + 1 pixels puts the handles this far out.
constexpr int kHandleOut = 2 * 4 + 1;

// Takes the place of the real main frame so that what the tool reports to the user can be read
// back as plain data. Neither override calls its base class, so no status text is shown and no
// menu opens.
class NotingMainFrame : public CMainFrame {
public:
    LRESULT SendMessageString(const char* text) override {
        // Only the latest text is kept. A test that must prove a fresh message clears pane0 before
        // the step that should send one.
        pane0 = text;
        return 1;
    }
    // Counting is enough: a right click that should end something else is checked by this number
    // staying 0.
    void ShowContextMenuFor(CWnd*, CPoint) override { ++contextMenus; }
    std::string pane0;
    int contextMenus = 0;
};

// Notes the commands the tool sends to the view.
class RecordingView : public CDrawingView {
public:
    // The id is stored before the swallow test, so a swallowed request still counts as sent. Other
    // commands go on to the real view, which is why the copy command in the move test really makes
    // a copy.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        commands.push_back(LOWORD(wParam));
        // The properties, modify-objects and page-setup dialogs are other
        // tests' business: only the request is noted here.
        if (swallowDialogs && (LOWORD(wParam) == 5012 || LOWORD(wParam) == 5069 || LOWORD(wParam) == 32852))
            return TRUE;
        return CDrawingView::OnCommand(wParam, lParam);
    }
    // Off unless a test sets it, so by default even the three dialog commands reach the real view.
    int swallowDialogs = 0;
    // Grows for the life of the view. A test that counts the commands of one gesture clears it
    // first.
    std::vector<UINT> commands;
};

// Answers every popup menu with nothing and counts them.
class MenuAnswerer : public stitchora::win::TestDriver {
public:
    // The return value 0 stands for no item chosen, so a drop menu that appears leaves the objects
    // as they were.
    UINT ChoosePopupItem(const CMenu&) override {
        ++popups;
        return 0;
    }
    int popups = 0;
};

// Builds a real main frame, child frame and view around a document with one ordinary layer, then
// drives the view by messages alone. Positions in the tests are design units relative to origin,
// unless they are given as plain window points, as the guide-line tests do.
class PickToolTest : public TemplateTest {
protected:
    // The order matters: the frames come before the view that lives in them, the view before its
    // zoom is refreshed, and the zoom before origin is worked out, because Design() depends on the
    // finished mapping.
    void SetUp() override {
        TemplateTest::SetUp();
        // Key states are kept in a table outside the view. Clearing it here and in TearDown keeps
        // a key left down by one test from looking held in the next.
        stitchora::win::ResetKeyTable();
        // The hit mode and the display unit are saved before they are changed, so that TearDown
        // can put back what other tests expect.
        savedHitMode = m_nHitObjectMode;
        m_nHitObjectMode = 0;  // objects are hit inside their rectangles
        savedUnit = g_nDisplayUnit;
        // Several tests compare status texts with figures in millimetres, so the unit must be
        // fixed.
        g_nDisplayUnit = kUnitMM;
        main = new NotingMainFrame;
        ASSERT_TRUE(main->LoadFrame(0, WS_OVERLAPPEDWINDOW | WS_VISIBLE));
        // Room for every bar in one row: a narrower window wraps them into
        // more rows, which cover the part of the design window where the
        // tests put the pointer.
        main->MoveWindow(0, 0, 1400, 1000);
        app.m_pMainWnd = main;
        auto* child = new CChildFrame;
        ASSERT_TRUE(child->LoadFrame(0, WS_OVERLAPPEDWINDOW | WS_VISIBLE, main));
        view = new RecordingView;
        doc.AddView(view);
        ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, kClientW, kClientH), child,
                                 AFX_IDW_PANE_FIRST));
        // The boxes and texts go into this layer, which also becomes the current one. Guide lines
        // sit in a layer of their own, so head, tail and count here concern only the drawn
        // objects.
        layer = new CLayer(CString("A"));
        doc.m_layers.AddTail(layer);
        doc.m_posCurrentLayer = doc.m_layers.GetTailPosition();
        guides = doc.FindGuideLineLayer(nullptr);
        ASSERT_NE(guides, nullptr);
        // One window pixel is one design unit.
        doc.m_dZoom = 10.0;
        // The zoom was written straight into the document, so the view's sizes are brought up to
        // date before any point is converted.
        view->Viewport().RefreshScrollSizes();
        view->m_nTool = 1;
        // The design point under window pixel (200, 150). A box at (0, 0, 200, 100) from here
        // covers the window from (200, 150) to (400, 250), which leaves room on the left and above
        // for bands that start at negative offsets.
        origin = Design(200, 150);
    }
    // Google Test also calls this after a fatal assertion, so a test may arrive here in the middle
    // of a drag. The capture is released first, while the view still exists.
    void TearDown() override {
        if (CWnd::GetCapture() == view) ReleaseCapture();
        stitchora::win::ResetKeyTable();
        main->DestroyWindow();
        // Cleared once the frame is destroyed, so the application object does not keep a pointer
        // to it.
        app.m_pMainWnd = nullptr;
        g_nDisplayUnit = savedUnit;
        m_nHitObjectMode = savedHitMode;
        TemplateTest::TearDown();
    }

    // SendMessage returns only after the handler has run, so a check can follow at once. The flags
    // reach the tool in the message and do not touch the key table: MK_SHIFT here and
    // KeyDown(VK_SHIFT) are two separate ways to hold Shift, and some tests depend on the
    // difference.
    void Mouse(UINT msg, POINT p, UINT flags) { view->SendMessage(msg, flags, MAKEPOINTLPARAM(p.x, p.y)); }
    void Press(POINT p, UINT flags = 0) { Mouse(WM_LBUTTONDOWN, p, MK_LBUTTON | flags); }
    // MK_LBUTTON is left out because the button is already up when this message is sent.
    void Release(POINT p, UINT flags = 0) { Mouse(WM_LBUTTONUP, p, flags); }
    // The left button counts as held unless flags say otherwise; the selection line test passes 0
    // to move between clicks.
    void Move(POINT p, UINT flags = MK_LBUTTON) { Mouse(WM_MOUSEMOVE, p, flags); }
    // One jump from start to end. The modifier flags go with the release only, so the press and
    // the move are plain, and a result that differs must come from what the tool reads at the
    // release.
    void Drag(POINT from, POINT to, UINT releaseFlags = 0) {
        Press(from);
        Move(to);
        Release(to, releaseFlags);
    }
    void KeyDown(UINT vk) {
        // The table is updated before the message, so a handler that asks for the key's state
        // finds it down. KeyUp keeps the same order.
        stitchora::win::NoteKeyDown(vk);
        view->SendMessage(WM_KEYDOWN, vk, 1);
    }
    void KeyUp(UINT vk) {
        stitchora::win::NoteKeyUp(vk);
        view->SendMessage(WM_KEYUP, vk, 1);
    }
    // The pick tool the view has current (tool 1).
    CPickTool& Pick() {
        auto* tool = dynamic_cast<CPickTool*>(view->Tools().GetCurrentTool());
        EXPECT_NE(tool, nullptr);
        return *tool;
    }
    // Takes a window pixel and gives an absolute design point, not one relative to origin. Win()
    // goes the other way and adds origin, so Design(200, 150) equals origin and Win(0, 0) is (200,
    // 150).
    POINT Design(int x, int y) {
        POINT p = {x, y};
        view->Viewport().DeviceToDesign(p);
        return p;
    }
    // The window point of a design point relative to the origin.
    POINT Win(int dx, int dy) {
        POINT p = {origin.x + dx, origin.y + dy};
        view->Viewport().DesignToDevice(p);
        return p;
    }
    // Works on window pixels. It is applied to the result of Win() to reach handles, which stand a
    // fixed number of pixels outside the frame.
    static POINT Offset(POINT p, int dx, int dy) { return POINT{p.x + dx, p.y + dy}; }
    // A box at design units relative to the origin.
    CRectangle* AddBox(int l, int t, int r, int b) {
        // Added straight to the layer and not through a command, so setting up a scene leaves no
        // undo step and Steps() starts at 0.
        auto* box = new CRectangle(origin.x + l, origin.y + t, origin.x + r, origin.y + b);
        layer->AddObject(box);
        return box;
    }
    // Its rectangle relative to the origin.
    RECT RectOf(const CObject* obj) {
        RECT r = {0, 0, 0, 0};
        GetObjectRect(obj, r);
        return RECT{r.left - origin.x, r.top - origin.y, r.right - origin.x, r.bottom - origin.y};
    }
    static bool IsSelected(const CObject* obj) {
        int selected = 0, editing = 0;
        GetObjectStateFlags(obj, selected, editing);
        return selected != 0;
    }
    // Works at any point, not only on a box. The first click on an object selects it; a further
    // one inside the frame switches between the scale and the rotate handles.
    void ClickBox(POINT at) {
        Press(at);
        Release(at);
    }
    int Steps() const { return static_cast<int>(view->Editing().m_undoList.GetCount()); }
    // The newest step is at the tail. GetTail needs a list that is not empty, so a test that is
    // unsure asserts Steps() first.
    CUndoRecord* LastStep() const { return static_cast<CUndoRecord*>(view->Editing().m_undoList.GetTail()); }
    CGuideLine* AddVerticalGuide(int windowX) {
        // Takes a window x, unlike AddBox, which takes units from origin. Only the x of the
        // converted point is used; the line's own y starts at 0.
        auto* line = new CGuideLine(CGuideLine::kVertical, Design(windowX, 0).x, 0.0, 90.0);
        guides->AddObject(line);
        return line;
    }
    int GuideCount() const { return static_cast<int>(guides->m_objects.GetCount()); }
    // The unchecked cast holds because the tests put nothing but guide lines into this layer. The
    // layer must not be empty.
    CGuideLine* FirstGuide() const { return static_cast<CGuideLine*>(guides->m_objects.GetHead()); }

    // Declared before the application and the document, so it is constructed before them and
    // destroyed after them.
    ScopedWorkBuffer workBuffer{size_t{1} << 20};
    CWinApp app;
    CDrawingDoc doc;
    NotingMainFrame* main = nullptr;
    RecordingView* view = nullptr;
    CLayer* layer = nullptr;
    CLayer* guides = nullptr;
    POINT origin = {0, 0};
    int savedHitMode = 0;
    int savedUnit = kUnitMM;
};

// Each edge may be off by one unit, which absorbs the rounding between window pixels and design
// units. The label tells which step of a longer test failed.
void ExpectRect(const RECT& r, int l, int t, int rr, int b, const char* what) {
    EXPECT_NEAR(r.left, l, 1) << what;
    EXPECT_NEAR(r.top, t, 1) << what;
    EXPECT_NEAR(r.right, rr, 1) << what;
    EXPECT_NEAR(r.bottom, b, 1) << what;
}

}  // namespace

// ---------------------------------------------------------------- selection

TEST_F(PickToolTest, ReleaseWithinThreePixelsIsAClickBeyondItARubberBand) {
    CRectangle* a = AddBox(0, 0, 100, 100);
    CRectangle* b = AddBox(200, 0, 300, 100);
    struct Row {
        const char* name;
        bool preA, preB;    // selected before, by a band around each
        POINT press;        // relative design units
        POINT release;
        UINT flags;         // keys held at the release
        bool a, b;          // selected afterwards
    };
    // The first two rows stand on either side of the limit: 2 pixels along each axis is still a
    // click, while 3 along x is a band. That small band lies inside A without enclosing it, so it
    // selects nothing.
    const Row rows[] = {
        {"click 2 px apart picks A", false, false, {50, 50}, {52, 52}, 0, true, false},
        {"3 px apart is a band around nothing", false, false, {50, 50}, {53, 50}, 0, false, false},
        {"band around both", false, false, {-20, -20}, {320, 120}, 0, true, true},
        {"band replaces", true, false, {180, -20}, {320, 120}, 0, false, true},
        {"Shift band adds", true, false, {180, -20}, {320, 120}, MK_SHIFT, true, true},
        {"Ctrl click toggles", true, true, {50, 50}, {50, 50}, MK_CONTROL, false, true},
        {"Shift click adds the hit object (mode 3)", true, false, {250, 50}, {251, 51}, MK_SHIFT, true, true},
    };
    for (const Row& r : rows) {
        view->Selection().ClearSelection(1);
        // Selects without the mouse, so a fault in clicking cannot spoil the start. The margin of
        // 10 keeps the bands apart: -10 to 110 stays clear of B at 200, and 190 to 310 stays clear
        // of A at 100. With 1 as last argument the second band keeps what the first selected, as
        // the row with both selected needs.
        if (r.preA) view->Selection().SelectInRect(RECT{origin.x - 10, origin.y - 10, origin.x + 110, origin.y + 110}, 1);
        if (r.preB) view->Selection().SelectInRect(RECT{origin.x + 190, origin.y - 10, origin.x + 310, origin.y + 110}, 1);
        Press(Win(r.press.x, r.press.y));
        Move(Win(r.release.x, r.release.y));
        // Only the release carries the modifiers, so this also fixes the moment at which the tool
        // decides between replace, add and toggle.
        Release(Win(r.release.x, r.release.y), r.flags);
        EXPECT_EQ(IsSelected(a), r.a) << r.name;
        EXPECT_EQ(IsSelected(b), r.b) << r.name;
        // A finished gesture must give the mouse back; a capture left behind would send later
        // input to this view.
        EXPECT_NE(CWnd::GetCapture(), view) << r.name;
    }
}

TEST_F(PickToolTest, ShiftClickSelectsTheRunFromTheNearestSelectedObject) {
    // The boxes are added in index order, which is also their order in the layer, and the run
    // follows that order. Box i spans x from 200 * i to 200 * i + 100.
    CRectangle* boxes[3] = {AddBox(0, 0, 100, 100), AddBox(200, 0, 300, 100), AddBox(400, 0, 500, 100)};
    struct Row {
        const char* name;
        bool before[3];  // selected before the click
        int clicked;
        bool after[3];
    };
    const Row rows[] = {
        {"after the selected one: up to and with the clicked", {true, false, false}, 2, {true, true, true}},
        {"before the selected one: from the clicked up to it", {false, false, true}, 0, {true, true, true}},
        {"between two selected: from the earlier one", {true, false, true}, 1, {true, true, true}},
        {"nothing selected: the clicked alone", {false, false, false}, 1, {false, true, false}},
    };
    for (const Row& r : rows) {
        view->Selection().ClearSelection(1);
        for (int i = 0; i < 3; ++i)
            if (r.before[i]) {
                // The band is the box widened by 10, for example 190 to 310 for box 1, so it
                // encloses no neighbour.
                const RECT box = RectOf(boxes[i]);
                view->Selection().SelectInRect(
                    RECT{origin.x + box.left - 10, origin.y - 10, origin.x + box.right + 10, origin.y + 110}, 1);
            }
        // The middle of the clicked box: 50, 250 or 450.
        const POINT at = Win(200 * r.clicked + 50, 50);
        Press(at);
        Release(at, MK_SHIFT);
        int count = 0;
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(IsSelected(boxes[i]), r.after[i]) << r.name << ", box " << i;
            count += r.after[i] ? 1 : 0;
        }
        // The view's own counter must agree with the flags on the objects, since a run changes
        // several of them in one click.
        EXPECT_EQ(view->m_nSelCount, count) << r.name;
    }
}

TEST_F(PickToolTest, ClickInsideTheFrameTogglesScaleAndRotateHandles) {
    AddBox(0, 0, 100, 100);
    ClickBox(Win(50, 50));
    ASSERT_EQ(view->m_nSelCount, 1);
    EXPECT_EQ(view->Selection().m_nFrameMode, 0);
    // These clicks keep off the middle (50, 50). In rotate mode the movable centre mark is there,
    // and a press on it would take hold of the mark.
    ClickBox(Win(40, 40));
    EXPECT_EQ(view->Selection().m_nFrameMode, 1);
    ClickBox(Win(40, 40));
    EXPECT_EQ(view->Selection().m_nFrameMode, 0);
    EXPECT_EQ(view->m_nSelCount, 1);
}

TEST_F(PickToolTest, TabEscAndTheRotationCentreKeys) {
    CRectangle* first = AddBox(0, 0, 100, 100);
    CRectangle* last = AddBox(200, 0, 300, 100);
    KeyDown(VK_TAB);
    // The key result tells which action a key led to. 0 means the tool left the key alone.
    EXPECT_EQ(view->Input().m_nKeyResult, 18);
    EXPECT_TRUE(IsSelected(first));
    EXPECT_FALSE(IsSelected(last));
    KeyDown(VK_ESCAPE);
    EXPECT_EQ(view->Input().m_nKeyResult, 6);
    EXPECT_EQ(view->m_nSelCount, 0);
    // Shift has to stay down in the key table while Tab is sent, because the key message carries
    // no modifier flags. Reversed in this way, Tab starts from the last object.
    KeyDown(VK_SHIFT);
    KeyDown(VK_TAB);
    KeyUp(VK_SHIFT);
    EXPECT_TRUE(IsSelected(last));
    EXPECT_FALSE(IsSelected(first));

    // Shift with an arrow steps the selection; the arrow alone is the view's.
    const RECT before = RectOf(last);
    KeyDown(VK_RIGHT);
    EXPECT_EQ(view->Input().m_nKeyResult, 0);
    KeyDown(VK_SHIFT);
    KeyDown(VK_RIGHT);
    EXPECT_EQ(view->Input().m_nKeyResult, 30);
    KeyDown(VK_UP);
    EXPECT_EQ(view->Input().m_nKeyResult, 29);
    KeyUp(VK_SHIFT);
    // Fetched again from the tail, where the second box was added, so the checks hold whichever
    // object the layer keeps after the steps.
    last = static_cast<CRectangle*>(layer->m_objects.GetTail());
    // Only the directions are checked, so the test does not depend on the length of a step.
    EXPECT_GT(RectOf(last).left, before.left);
    EXPECT_LT(RectOf(last).top, before.top);

    // Rotate mode, with the centre moved away from the middle.
    ClickBox(Win(250, 50));
    ASSERT_EQ(view->Selection().m_nFrameMode, 1);
    const POINT middle = view->Selection().m_ptSelCentre;
    // Moved off the middle on purpose; otherwise the reset by C further down would look the same
    // as no change.
    view->Selection().m_ptRotationCentre = POINT{middle.x + 30, middle.y + 20};
    KeyDown(0x63);  // numeric pad 3: the code of a lower-case c
    EXPECT_EQ(view->Input().m_nKeyResult, 0);
    EXPECT_EQ(view->Selection().m_ptRotationCentre.x, middle.x + 30) << "numeric pad 3 leaves the centre";
    KeyDown('C');
    EXPECT_EQ(view->Input().m_nKeyResult, 21);
    EXPECT_EQ(view->Selection().m_ptRotationCentre.x, middle.x);
    EXPECT_EQ(view->Selection().m_ptRotationCentre.y, middle.y);
}

// The line runs at height 50 from x = -50 to 350, through A (0 to 100) and B (200 to 300). C
// starts at height 200 and is passed by, which shows that only crossed objects are taken.
TEST_F(PickToolTest, SelectionLineSelectsWhatItCrosses) {
    CRectangle* a = AddBox(0, 0, 100, 100);
    CRectangle* b = AddBox(200, 0, 300, 100);
    CRectangle* c = AddBox(0, 200, 100, 300);
    struct Row {
        const char* name;
        bool byEnter;  // else the right button ends the line
    };
    for (const Row& r : {Row{"Enter", true}, Row{"right button", false}}) {
        view->Selection().ClearSelection(1);
        // Asked for again in each round, because a finished line ends the mode.
        view->ToolChoice().m_bLineSelect = 1;
        Press(Win(-50, 50));
        Release(Win(-50, 50));
        // The first click opens a polyline in the node input tools, which the drawing tools use
        // too. It must be gone at the end of the round.
        ASSERT_NE(view->Tools().NodeInput().Polyline(), nullptr) << r.name;
        Move(Win(350, 50), 0);
        Press(Win(350, 50));
        Release(Win(350, 50));
        if (r.byEnter) {
            KeyDown(VK_RETURN);
        } else {
            // Ten pixels below the last node and still far above C, so C stays out even if this
            // last stretch counts as part of the line.
            Move(Win(350, 60), 0);
            Mouse(WM_RBUTTONDOWN, Win(350, 60), MK_RBUTTON);
            Mouse(WM_RBUTTONUP, Win(350, 60), 0);
        }
        EXPECT_TRUE(IsSelected(a)) << r.name;
        EXPECT_TRUE(IsSelected(b)) << r.name;
        EXPECT_FALSE(IsSelected(c)) << r.name;
        EXPECT_EQ(view->Tools().NodeInput().Polyline(), nullptr) << r.name;
        EXPECT_EQ(view->ToolChoice().m_bSelectionLine, 0) << r.name;
        EXPECT_NE(CWnd::GetCapture(), view) << r.name;
        // The right button that ends the line must not open the context menu as well.
        EXPECT_EQ(main->contextMenus, 0) << r.name;
    }
}

TEST_F(PickToolTest, ASelectionLineLeftOpenEndsWithTheTool) {
    view->ToolChoice().m_bLineSelect = 1;
    Press(Win(-50, 50));
    Release(Win(-50, 50));
    ASSERT_NE(view->Tools().NodeInput().Polyline(), nullptr);
    view->m_nTool = 16;  // the polyline tool must not continue it
    // Called directly, since the test changes the tool by writing its number. The open polyline
    // and the flag that marks it as a selection line must go together.
    EXPECT_EQ(view->ToolChoice().CleanUpAfterToolChange(0), 1);
    EXPECT_EQ(view->Tools().NodeInput().Polyline(), nullptr);
    EXPECT_EQ(view->ToolChoice().m_bSelectionLine, 0);
}

// ---------------------------------------------------------------- handle drags

TEST_F(PickToolTest, BottomRightHandleScalesAboutTheOppositeCornerOrTheMiddle) {
    CRectangle* box = AddBox(0, 0, 200, 100);
    ClickBox(Win(100, 50));
    ASSERT_EQ(view->m_nSelCount, 1);
    // The corner is at window (400, 250), so with 9 pixels added the handle is at (409, 259).
    const POINT handle = Offset(Win(200, 100), kHandleOut, kHandleOut);
    // Held by reference, so each check below sees the transform as it stands after the latest
    // mouse or key message.
    const HandleTransform& t = Pick().Transform();
    auto expectQuad = [&](int l, int tp, int r, int b, const char* what) {
        // Corners 0 and 2 lie opposite each other and are enough to describe the box while it
        // stays parallel to the axes.
        const POINT* q = t.quad.corners;
        ExpectRect(RECT{q[0].x - origin.x, q[0].y - origin.y, q[2].x - origin.x, q[2].y - origin.y}, l, tp, r, b,
                   what);
    };
    Press(handle);
    Move(Offset(handle, -40, -20));
    EXPECT_EQ(main->pane0.rfind("尺寸1.60x0.80毫米", 0), 0u) << main->pane0;
    // The opposite corner stays put, so the whole width and height count: 1 - 40 / 200 = 0.8 and 1
    // - 20 / 100 = 0.8. The result of 160 by 80 units reads as 1.60 by 0.80 mm, at 100 units to
    // the millimetre.
    EXPECT_NEAR(t.matrix.m[0][0], 0.8, 1e-9);
    EXPECT_NEAR(t.matrix.m[1][1], 0.8, 1e-9);
    expectQuad(0, 0, 160, 80, "about the top-left corner");
    // The key alone must recompute the preview, as no mouse message follows. From the middle only
    // half the size counts: 1 - 40 / 100 = 0.6, so x runs from 100 - 60 to 100 + 60 and y from 50
    // - 30 to 50 + 30.
    KeyDown(VK_CONTROL);
    EXPECT_EQ(view->Input().m_nKeyResult, 26);
    EXPECT_NEAR(t.matrix.m[0][0], 0.6, 1e-9);
    EXPECT_NEAR(t.matrix.m[1][1], 0.6, 1e-9);
    expectQuad(40, 20, 160, 80, "about the middle (100, 50)");
    KeyUp(VK_CONTROL);
    expectQuad(0, 0, 160, 80, "Ctrl released: about the corner again");
    // Ctrl is up and the flags are empty, so what gets applied is the scale about the corner.
    Release(Offset(handle, -40, -20));
    ExpectRect(RectOf(layer->m_objects.GetHead()), 0, 0, 160, 80, "applied");
    ASSERT_EQ(Steps(), 1);
    // Opened as a transform (1); the document keeps an axis-aligned scale
    // as its matrix alone, a step of type 4.
    EXPECT_EQ(LastStep()->m_nNumber, 4);
    EXPECT_EQ(std::string(LastStep()->m_strName), "通用变换");
    ASSERT_EQ(view->Editing().UndoLastStep(), 1);
    ExpectRect(RectOf(layer->m_objects.GetHead()), 0, 0, 200, 100, "undone");
    (void)box;
}

TEST_F(PickToolTest, ShiftOnACornerTakesTheLargerFactorAndPastTheCornerMirrors) {
    AddBox(0, 0, 200, 100);
    ClickBox(Win(100, 50));
    const POINT handle = Offset(Win(200, 100), kHandleOut, kHandleOut);
    const HandleTransform& t = Pick().Transform();
    struct Row {
        const char* name;
        POINT by;
        bool shift;
        double sx, sy;
    };
    // The factor on each axis is 1 plus the movement over the size: -40 / 200 gives 0.8 and -10 /
    // 100 gives 0.9. Shift uses 0.9 for both. In the last row -300 / 200 and -150 / 100 are both
    // -1.5, which gives -0.5, and the negative sign means mirrored.
    const Row rows[] = {
        {"plain", {-40, -10}, false, 0.8, 0.9},
        {"Shift: the larger magnitude", {-40, -10}, true, 0.9, 0.9},
        {"past the top-left corner", {-300, -150}, false, -0.5, -0.5},
    };
    for (const Row& r : rows) {
        Press(handle);
        // Half the way first, so the drag is already past the click threshold when Shift goes
        // down.
        Move(Offset(handle, r.by.x / 2, r.by.y / 2));
        if (r.shift) KeyDown(VK_SHIFT);
        Move(Offset(handle, r.by.x, r.by.y));
        EXPECT_NEAR(t.matrix.m[0][0], r.sx, 1e-9) << r.name;
        EXPECT_NEAR(t.matrix.m[1][1], r.sy, 1e-9) << r.name;
        if (r.shift) KeyUp(VK_SHIFT);
        // Ends the drag with no release message. The box keeps its size, so the next row can press
        // on the same handle.
        KeyDown(VK_ESCAPE);
        EXPECT_EQ(view->Input().m_nKeyResult, 22) << r.name;
        EXPECT_NE(CWnd::GetCapture(), view) << r.name;
    }
    EXPECT_EQ(Steps(), 0) << "Esc applies nothing";
    ExpectRect(RectOf(layer->m_objects.GetHead()), 0, 0, 200, 100, "unchanged");
}

TEST_F(PickToolTest, MoveHandleCopiesWithCtrlAppliesNothingWithShiftAndConstrainsTo45Degrees) {
    AddBox(0, 0, 200, 100);
    ClickBox(Win(100, 50));
    const POINT inside = Win(100, 50);
    // Ctrl at the release: the copy command, the source stays and the
    // selected copy stands by the drag vector, one step.
    Drag(inside, Offset(inside, 50, 0), MK_CONTROL);
    ASSERT_EQ(view->commands.size(), 1u);
    EXPECT_EQ(view->commands[0], 5027u);
    // The vector of the copy is passed through the view's drop drag, whose start and end must
    // differ by the 50 units dragged.
    EXPECT_EQ(view->Drop().m_dropDrag.end.x - view->Drop().m_dropDrag.start.x, 50);
    ExpectRect(RectOf(layer->m_objects.GetHead()), 0, 0, 200, 100, "Ctrl leaves the source");
    ASSERT_EQ(layer->m_objects.GetCount(), 2);
    // The copy is now the selected object. The pointer stays good for the rest of the test, and
    // the same press point is inside the copy as well (50 to 250), so the next drags act on it.
    CObject* copy = layer->m_objects.GetTail();
    ExpectRect(RectOf(copy), 50, 0, 250, 100, "the copy");
    EXPECT_EQ(Steps(), 1);
    // Shift at the release: nothing.
    Drag(inside, Offset(inside, 50, 0), MK_SHIFT);
    ExpectRect(RectOf(copy), 50, 0, 250, 100, "Shift applies nothing");
    EXPECT_EQ(Steps(), 1);
    // Shift during the drag: the offset keeps to 45-degree directions.
    Press(inside);
    Move(Offset(inside, 10, 3));
    // One press of Shift during the drag switches the constraint on, and it lasts after the key is
    // up. The offset (50, 12) points about 13 degrees off the x axis, nearer to 0 than to 45, so
    // it becomes (50, 0). The release is sent without MK_SHIFT, as that flag would cancel the
    // move.
    KeyDown(VK_SHIFT);
    EXPECT_EQ(view->Input().m_nKeyResult, 31);
    KeyUp(VK_SHIFT);
    Move(Offset(inside, 50, 12));
    Release(Offset(inside, 50, 12));
    ExpectRect(RectOf(copy), 100, 0, 300, 100, "constrained to the x axis");
    EXPECT_EQ(Steps(), 2);
    // A drag shorter than the threshold changes nothing.
    const POINT corner = Offset(Win(300, 100), kHandleOut, kHandleOut);
    Press(corner);
    Move(Offset(corner, -2, -2));
    Release(Offset(corner, -2, -2));
    ExpectRect(RectOf(copy), 100, 0, 300, 100, "tiny drag");
    EXPECT_EQ(Steps(), 2);
}

TEST_F(PickToolTest, RotationWithShiftSnapsTo45DegreesAndShowsTheAngle) {
    AddBox(0, 0, 200, 100);
    ClickBox(Win(100, 50));
    ClickBox(Win(100, 50));
    ASSERT_EQ(view->Selection().m_nFrameMode, 1);
    // The top-left corner (0, 0) seen from the centre (100, 50), turned by
    // 40 degrees counter-clockwise as seen.
    const double a = 40.0 * 3.14159265358979 / 180.0;
    const double vx = -100.0, vy = -50.0;
    // Design y grows downwards, hence the signs. The result is about (-9, 76): the top-left corner
    // swings down on the left, which is counter-clockwise to the eye. As that corner was at (0,
    // 0), the result also serves as the offset of the mouse from the handle.
    const int tx = static_cast<int>(std::lround(100 + vx * std::cos(a) + vy * std::sin(a)));
    const int ty = static_cast<int>(std::lround(50 - vx * std::sin(a) + vy * std::cos(a)));
    const POINT handle = Offset(Win(0, 0), -kHandleOut, -kHandleOut);
    Press(handle);
    Move(Offset(handle, 5, 5));
    // Pressed and released in mid-drag, Shift leaves the snapping on, so the 40 degrees of the
    // next move must come out as 45.
    KeyDown(VK_SHIFT);
    EXPECT_EQ(view->Input().m_nKeyResult, 5);
    KeyUp(VK_SHIFT);
    // Emptied so that the angle found below can only come from the move that follows.
    main->pane0.clear();
    Move(Offset(handle, tx, ty));
    EXPECT_NE(main->pane0.find("角度 45.0"), std::string::npos) << main->pane0;
    const POINT* q = Pick().Transform().quad.corners;
    // Measures the top edge from corner 0 to corner 1. Its y is negated so that a
    // counter-clockwise turn comes out positive.
    const double turned = std::atan2(-(q[1].y - q[0].y), double(q[1].x - q[0].x)) * 180.0 / 3.14159265358979;
    // The corners are whole units. One unit across an edge of 200 already turns it by about 0.3
    // degrees, hence the tolerance.
    EXPECT_NEAR(turned, 45.0, 0.5);
    Release(Offset(handle, tx, ty));
    ASSERT_EQ(Steps(), 1);
    // A rotation keeps the number of a transform, while the plain scale tested above ends up as
    // type 4.
    EXPECT_EQ(LastStep()->m_nNumber, 1);
    EXPECT_EQ(std::string(LastStep()->m_strName), "通用变换");
}

TEST_F(PickToolTest, TheRotationCentreMarkMovesWithTheMouseAndRecordsNothing) {
    CRectangle* box = AddBox(0, 0, 200, 100);
    ClickBox(Win(100, 50));
    ClickBox(Win(100, 50));
    ASSERT_EQ(view->Selection().m_nFrameMode, 1);
    const POINT centre = view->Selection().m_ptRotationCentre;
    main->pane0.clear();
    // The mark sits in the middle of the box, so in rotate mode this press takes the mark and not
    // the object beneath it.
    Drag(Win(100, 50), Win(130, 70));
    EXPECT_EQ(view->Selection().m_ptRotationCentre.x, centre.x + 30);
    EXPECT_EQ(view->Selection().m_ptRotationCentre.y, centre.y + 20);
    POINT kept{};
    GetObjectHandlePoint(box, kept);
    EXPECT_EQ(kept.x, centre.x + 30) << "the single object keeps the centre";
    EXPECT_EQ(kept.y, centre.y + 20);
    EXPECT_EQ(main->pane0.rfind("旋转中心(", 0), 0u) << main->pane0;
    // 30 and 20 units are 0.30 and 0.20 mm, and the distance is the square root of 30 * 30 + 20 *
    // 20, about 36 units or 0.36 mm.
    EXPECT_NE(main->pane0.find(",位移0.36(0.30,0.20)毫米"), std::string::npos) << main->pane0;
    EXPECT_EQ(view->Selection().m_nFrameMode, 1);
    EXPECT_EQ(Steps(), 0);
    ExpectRect(RectOf(layer->m_objects.GetHead()), 0, 0, 200, 100, "the objects stay");
    // A move takes the centre along.
    Drag(Win(50, 50), Win(90, 50));
    ExpectRect(RectOf(layer->m_objects.GetHead()), 40, 0, 240, 100, "moved");
    EXPECT_EQ(view->Selection().m_nFrameMode, 1);
    EXPECT_EQ(view->Selection().m_ptRotationCentre.x, centre.x + 70);
    EXPECT_EQ(view->Selection().m_ptRotationCentre.y, centre.y + 20);
}

TEST_F(PickToolTest, TheRotationCentreOfSeveralObjectsIsKeptByNone) {
    CRectangle* boxes[] = {AddBox(0, 0, 100, 100), AddBox(120, 0, 200, 100)};
    view->Selection().SelectInRect(RECT{origin.x - 10, origin.y - 10, origin.x + 210, origin.y + 110}, 0);
    ASSERT_EQ(view->m_nSelCount, 2);
    POINT before[2];
    // Noted before the drag, because the check is that each object's own point stays as it was,
    // not that it has a certain value.
    for (int i = 0; i < 2; ++i) GetObjectHandlePoint(boxes[i], before[i]);
    // The middle of the common frame, which is 200 by 100. The point is on the right edge of the
    // first box, next to the gap, and still toggles the handles because the frame counts.
    ClickBox(Win(100, 50));
    ASSERT_EQ(view->Selection().m_nFrameMode, 1);
    const POINT centre = view->Selection().m_ptRotationCentre;
    Drag(Win(100, 50), Win(130, 70));
    ASSERT_EQ(view->Selection().m_ptRotationCentre.x, centre.x + 30);
    for (int i = 0; i < 2; ++i) {
        POINT after{};
        GetObjectHandlePoint(boxes[i], after);
        EXPECT_EQ(after.x, before[i].x) << i;
        EXPECT_EQ(after.y, before[i].y) << i;
    }
}

TEST_F(PickToolTest, RightDragBeyondTheThresholdShowsTheDropMenu) {
    AddBox(0, 0, 200, 100);
    ClickBox(Win(100, 50));
    MenuAnswerer answerer;
    DriverScope scope(&answerer);
    struct Row {
        const char* name;
        int by;
        int popups;
        int contextMenus;
    };
    // The counters run on from row to row. The short drag must therefore leave popups at 1 and
    // raise only the context menu count.
    const Row rows[] = {{"beyond", 40, 1, 0}, {"shorter", 2, 1, 1}};
    for (const Row& r : rows) {
        const POINT from = Win(100, 50);
        Mouse(WM_RBUTTONDOWN, from, MK_RBUTTON);
        Mouse(WM_MOUSEMOVE, Offset(from, r.by, 0), MK_RBUTTON);
        Mouse(WM_RBUTTONUP, Offset(from, r.by, 0), 0);
        EXPECT_EQ(answerer.popups, r.popups) << r.name;
        EXPECT_EQ(main->contextMenus, r.contextMenus) << r.name;
        EXPECT_NE(CWnd::GetCapture(), view) << r.name;
    }
    ExpectRect(RectOf(layer->m_objects.GetHead()), 0, 0, 200, 100, "the objects stay");
}

// ---------------------------------------------------------------- guide lines

TEST_F(PickToolTest, DraggingAVerticalGuideLineMovesItOnlyInX) {
    CGuideLine* line = AddVerticalGuide(300);
    const double y0 = line->m_y;
    Press(POINT{300, 240});
    // The mouse also goes 20 pixels down, which a vertical line must ignore.
    Move(POINT{350, 260});
    Release(POINT{350, 260});
    EXPECT_NEAR(line->m_x, Design(350, 0).x, 1.0);
    EXPECT_EQ(line->m_y, y0);
    EXPECT_EQ(line->m_nKind, CGuideLine::kVertical);
    ASSERT_EQ(Steps(), 1);
    EXPECT_EQ(LastStep()->m_nNumber, 300);
    EXPECT_EQ(std::string(LastStep()->m_strName), "编辑向导线");
    // The drag must let go of the line, since a later message would otherwise still act on it.
    EXPECT_EQ(view->Tools().GuideLineDrag().Grabbed(), nullptr);
}

// The dragged guide line's preview shows against the design's own
// background, also when that is not the program's.
TEST_F(PickToolTest, TheGuideLinePreviewShowsOnADesignWithItsOwnBackground) {
    const COLORREF savedBack = m_sysBackColor;
    m_sysBackColor = RGB(255, 255, 255);
    // The opposite of the program's white, so the two backgrounds cannot be mistaken for each
    // other.
    doc.m_header.m_window.color = static_cast<int>(RGB(0, 0, 0));
    AddVerticalGuide(300);
    // Repainted before the press, so the picture already has the new background when the drag
    // begins.
    view->Invalidate();
    view->UpdateWindow();
    Press(POINT{300, 240});
    Move(POINT{350, 260});
    const QImage& shown = view->ShownImage();
    // Taken 10 pixels beside the dragged line, as the sample of plain background to compare with.
    const QColor back = shown.pixelColor(340, 260);
    int differing = 0;
    // Counts down the pointer's column before the release, while the drag is still on. The loop
    // looks at 440 rows and more than 240 must differ, which leaves room for gaps in the line.
    for (int y = 20; y < kClientH - 20; ++y)
        if (shown.pixelColor(350, y) != back) ++differing;
    Release(POINT{350, 260});
    m_sysBackColor = savedBack;
    EXPECT_GT(differing, kClientH / 2) << "the preview line at the pointer";
}

TEST_F(PickToolTest, TheNodeEditToolDragsAGuideLineLikeThePickTool) {
    // The guide-line drag belongs to the view's tools and not to the pick tool, so the node edit
    // tool must reach the same object and leave the same kind of step.
    view->m_nTool = 6;
    CGuideLine* line = AddVerticalGuide(300);
    Press(POINT{300, 240});
    EXPECT_EQ(view->Tools().GuideLineDrag().Grabbed(), line);
    Move(POINT{350, 260});
    Release(POINT{350, 260});
    EXPECT_NEAR(line->m_x, Design(350, 0).x, 1.0);
    ASSERT_EQ(Steps(), 1);
    EXPECT_EQ(LastStep()->m_nNumber, 300);
    EXPECT_EQ(view->Tools().GuideLineDrag().Grabbed(), nullptr);
}

TEST_F(PickToolTest, GuideLineDraggedOutOfTheWindowIsDeletedAndUndoBringsItBack) {
    AddVerticalGuide(300);
    Press(POINT{300, 240});
    // Past the right edge. The position at the release decides between moving the line and
    // deleting it.
    Move(POINT{kClientW + 60, 240});
    Release(POINT{kClientW + 60, 240});
    EXPECT_EQ(GuideCount(), 0);
    ASSERT_EQ(Steps(), 1);
    EXPECT_EQ(LastStep()->m_nNumber, 1004);
    EXPECT_EQ(LastStep()->m_nCommand, 32902);
    EXPECT_EQ(std::string(LastStep()->m_strName), "删除向导线");
    ASSERT_EQ(view->Editing().UndoLastStep(), 1);
    ASSERT_EQ(GuideCount(), 1);
    // Read from the layer again, because the pointer from before the deletion says nothing about
    // the restored line.
    EXPECT_NEAR(FirstGuide()->m_x, Design(300, 0).x, 1.0);
}

TEST_F(PickToolTest, CtrlCopiesTheGuideLineShowsTheCopyCursorAndEscRestores) {
    CGuideLine* line = AddVerticalGuide(300);
    const double x0 = line->m_x;
    Press(POINT{300, 240});
    Move(POINT{350, 240});
    // The key messages only switch the cursor. Ctrl is up again in the key table before the
    // release, so the copy must come from the MK_CONTROL flag of the release itself.
    KeyDown(VK_CONTROL);
    EXPECT_EQ(view->Input().m_nKeyResult, 3);
    EXPECT_EQ(GetCursor(), LoadCursorResource(188));
    KeyUp(VK_CONTROL);
    EXPECT_EQ(GetCursor(), LoadStandardCursor(IDC_SIZEALL));
    Release(POINT{350, 240}, MK_CONTROL);
    EXPECT_EQ(line->m_x, x0) << "the grabbed line stays";
    ASSERT_EQ(GuideCount(), 2);
    // The new line is added at the tail, and the grabbed one stays at the head.
    auto* copy = static_cast<CGuideLine*>(guides->m_objects.GetTail());
    EXPECT_NEAR(copy->m_x, Design(350, 0).x, 1.0);
    ASSERT_EQ(Steps(), 1);
    EXPECT_EQ(LastStep()->m_nNumber, 1002);
    EXPECT_EQ(std::string(LastStep()->m_strName), "复制向导线");

    // The original is still at 300 and can be grabbed again. This time Esc has to end the drag.
    Press(POINT{300, 240});
    Move(POINT{380, 240});
    KeyDown(VK_ESCAPE);
    EXPECT_EQ(view->Input().m_nKeyResult, 22);
    EXPECT_EQ(line->m_x, x0);
    EXPECT_EQ(view->Tools().GuideLineDrag().Grabbed(), nullptr);
    EXPECT_NE(CWnd::GetCapture(), view);
    // After Esc the user still has to let go of the button. That late release must neither move
    // the line nor add a step.
    Release(POINT{380, 240});
    EXPECT_EQ(line->m_x, x0);
    EXPECT_EQ(Steps(), 1);
}

TEST_F(PickToolTest, AGuideLineTakenAwayDuringTheDragIsForgotten) {
    CGuideLine* line = AddVerticalGuide(300);
    Press(POINT{300, 240});
    Move(POINT{350, 240});
    ASSERT_EQ(view->Tools().GuideLineDrag().Grabbed(), line);
    ASSERT_EQ(doc.DeleteGuideLine(line), 1);  // as an undo or the settings sheet would
    // Each of these three messages would normally act on the grabbed line. With the line deleted,
    // they must not reach it through an old pointer. The key is included because Ctrl changes the
    // cursor during a guide drag.
    Move(POINT{360, 240});
    KeyUp(VK_CONTROL);
    Release(POINT{360, 240});
    EXPECT_EQ(view->Tools().GuideLineDrag().Grabbed(), nullptr);
    EXPECT_NE(CWnd::GetCapture(), view);
    EXPECT_EQ(GuideCount(), 0);
    EXPECT_EQ(Steps(), 0);
}

TEST_F(PickToolTest, PressAndReleaseOnAGuideLineWithinTheThresholdChangesNothing) {
    CGuideLine* line = AddVerticalGuide(300);
    const double x0 = line->m_x;
    Press(POINT{300, 240});
    Move(POINT{302, 240});
    Release(POINT{302, 240});
    EXPECT_EQ(line->m_x, x0);
    EXPECT_EQ(Steps(), 0);
}

TEST_F(PickToolTest, DeleteRemovesTheGuideLineUnderTheCursorOnlyWithNothingSelected) {
    AddBox(0, 0, 100, 100);
    AddVerticalGuide(500);
    // A key message carries no position, so the tool has to ask where the pointer is, and the test
    // must place the real one. The spot is on the guide line and well away from the box.
    POINT screen = {500, 400};
    view->ClientToScreen(&screen);
    SetCursorPos(screen.x, screen.y);
    POINT back = {0, 0};
    GetCursorPos(&back);
    // Some desktops ignore SetCursorPos. The rest of the test would then measure the wrong place.
    if (back.x != screen.x || back.y != screen.y) GTEST_SKIP() << "the desktop does not move the pointer";
    ClickBox(Win(50, 50));
    ASSERT_EQ(view->m_nSelCount, 1);
    KeyDown(VK_DELETE);
    EXPECT_EQ(GuideCount(), 1) << "with a selection the objects go, not the line";
    EXPECT_EQ(view->Input().m_nKeyResult, 1);
    // The first Delete took the box and with it the selection, so the same key now finds the line
    // under the pointer.
    KeyDown(VK_DELETE);
    EXPECT_EQ(view->Input().m_nKeyResult, 23);
    EXPECT_EQ(GuideCount(), 0);
    EXPECT_EQ(LastStep()->m_nNumber, 1004);
    EXPECT_EQ(std::string(LastStep()->m_strName), "删除向导线");
}

// ---------------------------------------------------------------- double click

TEST_F(PickToolTest, DoubleClickAsksForPropertiesOrThePageSetup) {
    // The dialogs the commands open are cancelled at once.
    stitchora::win::TestDriver cancel;
    DriverScope scope(&cancel);
    view->swallowDialogs = 1;
    AddBox(0, 0, 100, 100);
    AddBox(200, 0, 300, 100);
    RECT page;
    doc.GetPageRect(page);
    view->Viewport().DesignRectToDevice(page);
    // The conversion can exchange the edges, so the rectangle is put in order before its left edge
    // and its middle height are used.
    const CRect onScreen = NormalizedRect(page);
    struct Row {
        const char* name;
        int selected;  // 0 none, 1 the first box, 2 both
        POINT at;
        UINT command;
    };
    const Row rows[] = {
        {"one object", 1, Win(50, 50), 5012},
        {"two objects", 2, Win(50, 50), 5069},
        {"nothing on the page border", 0, POINT{onScreen.left, (onScreen.top + onScreen.bottom) / 2}, 32852},
    };
    for (const Row& r : rows) {
        view->Selection().ClearSelection(1);
        if (r.selected >= 1) view->Selection().SelectInRect(RECT{origin.x - 10, origin.y - 10, origin.x + 110, origin.y + 110}, 1);
        if (r.selected >= 2) view->Selection().SelectInRect(RECT{origin.x + 190, origin.y - 10, origin.x + 310, origin.y + 110}, 1);
        view->commands.clear();
        // Sent alone, without the click that comes first in real use, so the selection made above
        // is still what the tool finds.
        Mouse(WM_LBUTTONDBLCLK, r.at, MK_LBUTTON);
        ASSERT_EQ(view->commands.size(), 1u) << r.name;
        EXPECT_EQ(view->commands[0], r.command) << r.name;
    }
}

// ---------------------------------------------------------------- cursor

TEST_F(PickToolTest, CursorFollowsTheHandleOrGuideLineUnderThePointer) {
    AddBox(0, 0, 200, 100);
    AddVerticalGuide(600);
    ClickBox(Win(100, 50));
    ASSERT_EQ(view->m_nSelCount, 1);
    // WM_SETCURSOR carries only the hit code and the mouse message, no position. The pointer must
    // therefore really be moved before the view is asked.
    auto cursorAt = [&](POINT client) {
        POINT screen = client;
        view->ClientToScreen(&screen);
        SetCursorPos(screen.x, screen.y);
        view->SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(view->m_hWnd), MAKELONG(HTCLIENT, WM_MOUSEMOVE));
        return GetCursor();
    };
    POINT probe = {0, 0};
    GetCursorPos(&probe);
    POINT target = {10, 10};
    view->ClientToScreen(&target);
    SetCursorPos(target.x, target.y);
    GetCursorPos(&probe);
    // Without a pointer that follows, each row would test the same unknown spot.
    if (probe.x != target.x || probe.y != target.y) GTEST_SKIP() << "the desktop does not move the pointer";
    struct Row {
        const char* name;
        int frameMode;
        POINT at;
        HCURSOR expected;
    };
    const int o = kHandleOut;
    // The guide line at window x = 600 is clear of the box, which ends at 400, and of the outside
    // point at window (500, 350). The top-middle handle appears twice: it scales in frame mode 0
    // and skews in mode 1.
    const Row rows[] = {
        {"inside: move", 0, Win(100, 50), LoadStandardCursor(IDC_SIZEALL)},
        {"bottom-right scale", 0, Offset(Win(200, 100), o, o), LoadStandardCursor(IDC_SIZENWSE)},
        {"top-right scale", 0, Offset(Win(200, 0), o, -o), LoadStandardCursor(IDC_SIZENESW)},
        {"right-middle scale", 0, Offset(Win(200, 50), o, 0), LoadStandardCursor(IDC_SIZEWE)},
        {"top-middle scale", 0, Offset(Win(100, 0), 0, -o), LoadStandardCursor(IDC_SIZENS)},
        {"outside", 0, Win(300, 200), LoadCursorResource(151)},
        {"guide line middle", 0, POINT{600, 240}, LoadStandardCursor(IDC_SIZEALL)},
        {"rotate corner", 1, Offset(Win(0, 0), -o, -o), LoadCursorResource(227)},
        {"skew top", 1, Offset(Win(100, 0), 0, -o), LoadCursorResource(162)},
        {"skew left", 1, Offset(Win(0, 50), -o, 0), LoadCursorResource(226)},
    };
    for (const Row& r : rows) {
        // Written directly instead of clicked, so no press or release comes between the rows.
        view->Selection().m_nFrameMode = r.frameMode;
        // A cursor that failed to load would be null and could match a view that sets none.
        ASSERT_NE(r.expected, nullptr) << r.name;
        EXPECT_EQ(cursorAt(r.at), r.expected) << r.name;
    }
}

// ---------------------------------------------------------------- single text

TEST_F(PickToolTest, ATurnedTextScalesAlongItsOwnAxes) {
    auto* text = new CText;
    text->m_rcRef = RECT{origin.x, origin.y, origin.x + 200, origin.y + 100};
    MatrixIdentity(text->m_mxFrame);
    MatrixRotateAbout(text->m_mxFrame, 3.14159265358979 / 2, origin.x + 100, origin.y + 50);
    // The box around the turned text, set by hand to fit the matrix. A quarter turn about (100,
    // 50) makes 200 by 100 into 100 by 200, so x runs from 50 to 150 and y from -50 to 150.
    text->m_header.bounds = RECT{origin.x + 50, origin.y - 50, origin.x + 150, origin.y + 150};
    layer->AddObject(text);
    view->Selection().SelectInRect(RECT{origin.x + 40, origin.y - 60, origin.x + 160, origin.y + 160}, 0);
    ASSERT_EQ(view->m_nSelCount, 1);
    // A single turned text has a frame of its own four corners. The upright bounds alone would not
    // tell its axes.
    ASSERT_EQ(view->Selection().m_bTextFourCorner, 1);
    const POINT* c = view->Selection().m_textQuad.corners;
    auto length = [](POINT a, POINT b) { return std::hypot(double(b.x - a.x), double(b.y - a.y)); };
    ASSERT_NEAR(length(c[0], c[1]), 200, 1);
    // The right-middle handle of the text's own box, dragged 40 units
    // further along the text's first edge.
    POINT handle = {(c[1].x + c[2].x) / 2, (c[1].y + c[2].y) / 2};
    // A vector of length 1 along the text's width, taken from the measured edge, so the test holds
    // whichever way the quarter turn goes.
    const double ux = (c[1].x - c[0].x) / 200.0, uy = (c[1].y - c[0].y) / 200.0;
    POINT to = {handle.x + static_cast<int>(std::lround(40 * ux)), handle.y + static_cast<int>(std::lround(40 * uy))};
    view->Viewport().DesignToDevice(handle);
    view->Viewport().DesignToDevice(to);
    Press(handle);
    Move(to);
    const POINT* q = Pick().Transform().quad.corners;
    // The 40 units along the edge add to the width, 200 + 40, though on the screen the mouse moved
    // up or down.
    EXPECT_NEAR(length(q[0], q[1]), 240, 1) << "the text's width grows";
    EXPECT_NEAR(length(q[0], q[3]), 100, 1) << "its height stays";
    Release(to);
    ASSERT_EQ(Steps(), 1);
    EXPECT_EQ(std::string(LastStep()->m_strName), "通用变换");
}

// The rotation handle at the text's reference point: dragged, the point
// follows the mouse and the text's box and turn stay; Esc puts it back.
TEST_F(PickToolTest, TheTextRotationHandleMovesTheReferencePointAndEscPutsItBack) {
    auto* text = new CText;
    text->m_rcRef = RECT{origin.x, origin.y, origin.x + 200, origin.y + 100};
    MatrixIdentity(text->m_mxFrame);
    MatrixRotateAbout(text->m_mxFrame, 3.14159265358979 / 2, origin.x + 100, origin.y + 50);
    text->m_header.bounds = RECT{origin.x + 50, origin.y - 50, origin.x + 150, origin.y + 150};
    // The reference point is put in the middle of the box, where the handle is then looked for.
    text->m_header.refX = origin.x + 100;
    text->m_header.refY = origin.y + 50;
    layer->AddObject(text);
    const AffineMatrix turn = text->m_mxFrame;
    // Compares the nine entries with the copy taken before the drags, with a little room for
    // arithmetic.
    auto sameTurn = [&] {
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                if (std::abs(text->m_mxFrame.m[r][c] - turn.m[r][c]) > 1e-9) return false;
        return true;
    };
    struct Case {
        const char* name;
        bool cancel;
        POINT expectedRef;  // relative to the origin
    } cases[] = {
        {"released", false, {130, 70}},
        {"Esc during the drag", true, {100, 50}},
    };
    for (const Case& r : cases) {
        // Set back in each round, because the first case leaves the point at (130, 70).
        text->m_header.refX = origin.x + 100;
        text->m_header.refY = origin.y + 50;
        view->Selection().SelectInRect(RECT{origin.x + 40, origin.y - 60, origin.x + 160, origin.y + 160}, 0);
        ASSERT_EQ(view->m_nSelCount, 1) << r.name;
        ASSERT_EQ(view->Selection().m_bTextFourCorner, 1) << r.name;
        const POINT grip = Win(100, 50);
        Press(grip);
        ASSERT_EQ(Pick().GrabbedHandle(), 19) << r.name;
        Move(Offset(grip, 10, 5));
        // Offsets count from the press and do not add up: after (10, 5) and then (30, 20) the
        // point is at 100 + 30, not 100 + 40.
        Move(Offset(grip, 30, 20));
        // The text itself changes while the button is down, which is why Esc has something to put
        // back.
        EXPECT_EQ(text->m_header.refX - origin.x, 130) << r.name;
        EXPECT_EQ(text->m_header.refY - origin.y, 70) << r.name;
        if (r.cancel) KeyDown(VK_ESCAPE);
        // Sent in both cases. After Esc it must have no effect on the restored point.
        Release(Offset(grip, 30, 20));
        EXPECT_EQ(text->m_header.refX - origin.x, r.expectedRef.x) << r.name;
        EXPECT_EQ(text->m_header.refY - origin.y, r.expectedRef.y) << r.name;
        const RECT box = {origin.x, origin.y, origin.x + 200, origin.y + 100};
        EXPECT_TRUE(EqualRect(&text->m_rcRef, &box)) << r.name;
        EXPECT_TRUE(sameTurn()) << r.name << ": a text without cells has nothing to straighten";
        EXPECT_EQ(Pick().TextRotateCopy(), nullptr) << r.name;
        EXPECT_EQ(Pick().GrabbedHandle(), 0) << r.name;
        // No window at all may hold the mouse here, which asks more than that the view does not.
        EXPECT_EQ(CWnd::GetCapture(), nullptr) << r.name;
        EXPECT_EQ(Steps(), 0) << r.name;
        if (r.cancel) KeyUp(VK_ESCAPE);
    }
}

}  // namespace test_file_view_picktool_test
