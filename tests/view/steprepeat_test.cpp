// Step-and-repeat offscreen: the three commands with dialog 338 and the
// object clipboard, the copies' matrices of the rectangular and polar
// arrangements, and the placement driven by mouse and keys.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "view/commands/commandgroups.h"
#include "document/drawingdoc.h"
#include "document/layer.h"
#include "document/undorecord.h"
#include "foundation/restext.h"
#include "foundation/units.h"
#include "geometry/angles.h"
#include "geometry/matrix.h"
#include "objects/fillpatterns.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/shapes/rectangle.h"
#include "platform/win/keystate.h"
#include "platform/win/winapp.h"
#include "shell/childframe.h"
#include "shell/mainframe.h"
#include "view/drawingview.h"
#include "tests/support/workbuffer.h"
// Qt last: its keywords would rename members of the document.
#include "tests/support/dialog_driver.h"

namespace test_file_view_steprepeat_test {

using namespace testsupport;

// Client size in window pixels. The base point in SetUp sits near its middle, so the offsets that
// the tests click stay inside the window.
constexpr int kClientW = 640;
constexpr int kClientH = 480;
constexpr double kPi = 3.14159265358979323846;

// Reads the state through the dispatch function, which fills both flags; the editing flag is only
// needed to make the call.
bool IsObjectSelected(const CObject* obj) {
    int selected = 0, editing = 0;
    GetObjectStateFlags(obj, selected, editing);
    return selected != 0;
}

// Main frame that keeps the last status text in pane0, so a test can read the prompt that the
// placement shows, and that opens no context menu when the right button is used.
class QuietMainFrame : public CMainFrame {
public:
    LRESULT SendMessageString(const char* text) override {
        pane0 = text;
        return 1;
    }
    void ShowContextMenuFor(CWnd*, CPoint) override {}
    std::string pane0;
};

// Builds a real main frame, child frame and view on a document with one layer. Tests give
// positions as offsets in design units from base, so they don't depend on where the view is
// scrolled. Y grows downward, so a negative dy is up on the screen.
class StepRepeatViewTest : public TemplateTest {
protected:
    void SetUp() override {
        TemplateTest::SetUp();
        // The key table is shared between tests: a Ctrl or Alt left down by one would scale or
        // mirror the copies of the next.
        stitchora::win::ResetKeyTable();
        // The display unit is global. It is saved here and put back in TearDown, as the prompts
        // and lengths are checked in millimetres.
        savedUnit = g_nDisplayUnit;
        g_nDisplayUnit = kUnitMM;
        main = new QuietMainFrame;
        ASSERT_TRUE(main->LoadFrame(0, WS_OVERLAPPEDWINDOW | WS_VISIBLE));
        app.m_pMainWnd = main;
        auto* child = new CChildFrame;
        ASSERT_TRUE(child->LoadFrame(0, WS_OVERLAPPEDWINDOW | WS_VISIBLE, main));
        view = new CDrawingView;
        doc.AddView(view);
        ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, kClientW, kClientH), child,
                                 AFX_IDW_PANE_FIRST));
        layer = new CLayer(CString("A"));
        doc.m_layers.AddTail(layer);
        doc.m_posCurrentLayer = doc.m_layers.GetTailPosition();
        // Ten design units make one window pixel.
        doc.m_dZoom = 1.0;
        // Done after the zoom is set and before base is computed, since the conversion from pixels
        // to design units depends on the viewport's state.
        view->Viewport().RefreshScrollSizes();
        view->m_nTool = 1;
        // Pixel 300, 240 becomes the origin of the tests' offsets. At ten units per pixel an
        // offset of 2300, 1000 is pixel 530, 340, still inside the client area.
        POINT b = {300, 240};
        view->Viewport().DeviceToDesign(b);
        base = b;
    }
    void TearDown() override {
        // A test stopped by a failed assertion in mid-placement can leave the view holding the
        // mouse capture, so it is given back before the window goes.
        if (CWnd::GetCapture() == view) ReleaseCapture();
        stitchora::win::ResetKeyTable();
        main->DestroyWindow();
        app.m_pMainWnd = nullptr;
        g_nDisplayUnit = savedUnit;
        TemplateTest::TearDown();
    }

    // Takes the box's edges as offsets from base. The selecting rectangle is the box's own extent
    // grown by 5 units on all sides, so the box lies wholly inside it. Boxes selected earlier stay
    // selected: two calls give a selection count of 2.
    CRectangle* AddSelectedBox(int l, int t, int r, int b) {
        auto* box = new CRectangle(base.x + l, base.y + t, base.x + r, base.y + b);
        layer->AddObject(box);
        RECT rect = {0, 0, 0, 0};
        GetObjectRect(box, rect);
        InflateRect(&rect, 5, 5);
        view->Selection().SelectInRect(rect, 1);
        return box;
    }
    // A unit of one box 100 x 100 with its top-left corner as reference
    // point 1, straight into the object clipboard.
    void PutUnit() {
        // Emptied first, so that a test looping over cases has exactly one object in the unit each
        // time; the parameters are likewise set back to their defaults below.
        main->ClearClipObjects();
        main->m_clipObjects.AddTail(new CRectangle(0, 0, 100, 100));
        view->ToolChoice().m_stepRepeat = StepRepeatParams();
        view->ToolChoice().m_stepRepeat.unit = RECT{0, 0, 100, 100};
        view->ToolChoice().m_stepRepeat.ref1Given = 1;
        view->ToolChoice().m_stepRepeat.refAngleGiven = 1;
    }
    // The placement as its command leaves it.
    void Enter(int state) {
        // Drops what an earlier placement left in the tool, then pushes the current tool before
        // writing the sub-state, so that the end of the placement has something to go back to.
        view->Tools().StepRepeatTool().Reset();
        view->ToolFrame().PushTool();
        view->m_nToolState = state;
    }
    void Mouse(UINT msg, POINT p, UINT flags) { view->SendMessage(msg, flags, MAKEPOINTLPARAM(p.x, p.y)); }
    // Offset from base to window pixel. Use multiples of ten units: a pixel is ten units wide, so
    // other offsets would be rounded on the way through the mouse message.
    POINT Win(int dx, int dy) {
        POINT p = {base.x + dx, base.y + dy};
        view->Viewport().DesignToDevice(p);
        return p;
    }
    // Press and release at one spot with no move between. The placement takes two such clicks, not
    // one held drag, so tests call MoveTo between them to get a preview.
    void ClickAt(int dx, int dy) {
        const POINT w = Win(dx, dy);
        Mouse(WM_LBUTTONDOWN, w, MK_LBUTTON);
        Mouse(WM_LBUTTONUP, w, 0);
    }
    void MoveTo(int dx, int dy) { Mouse(WM_MOUSEMOVE, Win(dx, dy), 0); }
    // The key is entered in the key table before the message is sent, so code that asks for the
    // key state during the message sees it down. No key-up follows; ResetKeyTable clears it.
    void KeyDown(UINT vk) {
        stitchora::win::NoteKeyDown(vk);
        view->SendMessage(WM_KEYDOWN, vk, 1);
    }
    int Objects() const { return static_cast<int>(layer->m_objects.GetCount()); }
    // Counts from the head of the layer's list, so the index shows the order in which objects lie.
    // The index must be below Objects().
    CObject* Object(int i) const { return layer->m_objects.GetAt(layer->m_objects.FindIndex(i)); }
    RECT RelRect(const CObject* obj) const {
        RECT r = {0, 0, 0, 0};
        GetObjectRect(obj, r);
        return RECT{r.left - base.x, r.top - base.y, r.right - base.x, r.bottom - base.y};
    }
    // Number of entries in the undo list: tells whether several copies were recorded as one step
    // or one by one.
    int Steps() const { return static_cast<int>(view->Editing().m_undoList.GetCount()); }
    int ClipCount() const { return static_cast<int>(main->m_clipObjects.GetCount()); }
    // Where the copy of matrix m puts the unit's reference point and the
    // point 1000 units to its right.
    static void Carry(const AffineMatrix& m, POINT u, POINT& target, POINT& right) {
        // Two points are enough to check a matrix: the first gives the position, the difference
        // between them the turn and the scale. At 1000 units apart, rounding to whole units hardly
        // disturbs the direction.
        target = u;
        TransformPoint(target, m);
        right = POINT{u.x + 1000, u.y};
        TransformPoint(right, m);
    }

    // Members are destroyed in reverse order, so the work buffer declared first outlives the
    // application, the document and everything else here.
    ScopedWorkBuffer workBuffer{size_t{1} << 20};
    CWinApp app;
    CDrawingDoc doc;
    QuietMainFrame* main = nullptr;
    CDrawingView* view = nullptr;
    CLayer* layer = nullptr;
    POINT base = {0, 0};
    int savedUnit = kUnitMM;
    DialogDriver driver;
    // Holds a pointer to driver and so must be declared after it, to be destroyed first.
    DriverScope scope{&driver};
};

// ---------------------------------------------------------------- commands

TEST_F(StepRepeatViewTest, SelectionCommandFillsTheClipboardAndKeepsTheSelection) {
    CRectangle* a = AddSelectedBox(0, 0, 200, 100);
    CRectangle* b = AddSelectedBox(400, 0, 600, 100);
    ASSERT_EQ(view->m_nSelCount, 2);
    int ran = 0;
    // The script is queued before the command is sent, because the dialog opens and closes inside
    // SendMessage. The counter proves that it really opened.
    driver.scripts.push_back([&](CWnd* w) {
        ++ran;
        Click(w->GetDlgItem(IDOK));
    });
    view->SendMessage(WM_COMMAND, 33011);
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(view->m_nToolState, 10013);
    ASSERT_EQ(ClipCount(), 2);
    // The clipboard must hold copies. If it held the drawing's own objects, emptying it on Esc
    // would take them out of the drawing's hands.
    EXPECT_NE(main->m_clipObjects.GetHead(), a);
    EXPECT_NE(main->m_clipObjects.GetTail(), b);
    EXPECT_EQ(view->m_nSelCount, 2);
    EXPECT_EQ(Objects(), 2);
    // The unit rectangle is the union of the two.
    const RECT u = view->ToolChoice().m_stepRepeat.unit;
    // The unit is stored in absolute design coordinates, hence the subtraction. Boxes at 0 to 200
    // and 400 to 600 give 0 to 600, gap included.
    EXPECT_EQ(u.left - base.x, 0);
    EXPECT_EQ(u.right - base.x, 600);
    // Esc ends the placement and empties the object clipboard.
    KeyDown(VK_ESCAPE);
    EXPECT_EQ(view->m_nToolState, 0);
    EXPECT_EQ(ClipCount(), 0);
    EXPECT_EQ(Objects(), 2);
}

TEST_F(StepRepeatViewTest, CancelEmptiesTheClipboardAndAnEmptyPatternEndsAtOnce) {
    AddSelectedBox(0, 0, 200, 100);
    // A leftover object from an earlier copy, to show that cancelling does not bring the former
    // clipboard content back.
    main->m_clipObjects.AddTail(new CRectangle(0, 0, 10, 10));
    driver.scripts.push_back([&](CWnd* w) { Click(w->GetDlgItem(IDCANCEL)); });
    view->SendMessage(WM_COMMAND, 33011);
    EXPECT_EQ(view->m_nToolState, 0);
    EXPECT_EQ(ClipCount(), 0) << "objects copied before the command are gone too";
    EXPECT_EQ(view->m_nSelCount, 1);

    // A pattern clip whose member has no extent: no dialog, nothing kept.
    auto* pattern = new CVectorPattern;
    pattern->m_objects.AddTail(new CRectangle(0, 0, 0, 0));
    main->AddPatternClip(pattern);
    ASSERT_EQ(main->GetCurPatternClip(), pattern);
    // This script should stay unused. It cancels the dialog all the same, so that an unexpected
    // one shows up as a count of 1 and not as a test that hangs.
    int ran = 0;
    driver.scripts.push_back([&](CWnd* w) {
        ++ran;
        Click(w->GetDlgItem(IDCANCEL));
    });
    view->SendMessage(WM_COMMAND, 33012);
    EXPECT_EQ(ran, 0);
    EXPECT_EQ(view->m_nToolState, 0);
    EXPECT_EQ(ClipCount(), 0);
    // The unused script would otherwise stay queued in the driver.
    driver.scripts.clear();
}

// Types the text, or pastes it when the count edits' keystroke filter
// would not let it be typed (a point or an exponent).
void EnterText(CWnd* edit, const char* text) {
    // "3.5" and "1e300" are pasted whole, while "1000000" and "-90" are typed.
    if (std::string(text).find_first_of(".e") == std::string::npos) {
        TypeInto(edit, text);
        return;
    }
    edit->SetFocus();
    edit->SetWindowText(text);
}

TEST_F(StepRepeatViewTest, DialogAnswersAreStoredAsRadiansAndRoundedCounts) {
    struct Case {
        const char* name;
        // 0 is the free arrangement, 1 the rectangular grid and 2 the polar one, so the radio
        // buttons are 1296, 1297 and 1298.
        int arrangement;  // the radio button 1296 + arrangement
        int edit;
        const char* typed;
        double expected;
        int field;  // 0 reference angle, 1 end angle, 2 columns
    };
    // The dialog counts angles clockwise, the stored ones run anticlockwise on the screen, so the
    // sign flips and the result is brought into the range from 0 up to a full turn: 45 becomes 360
    // - 45 = 315 degrees, 7 pi / 4, and -90 becomes 90. 360 must come out as 0, not as 2 pi.
    const Case cases[] = {
        {"reference angle 45", 0, 1218, "45", 7 * kPi / 4, 0},
        {"reference angle 90", 0, 1218, "90", 3 * kPi / 2, 0},
        {"end angle 360", 2, 1028, "360", 0.0, 1},
        {"end angle -90", 2, 1028, "-90", kPi / 2, 1},
        {"columns 3.5", 1, 1179, "3.5", 4, 2},
        {"columns 2.4", 1, 1179, "2.4", 2, 2},
    };
    AddSelectedBox(0, 0, 200, 100);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Capturing the loop variable by reference is fine here, as the script runs within the
        // SendMessage below, before the next case begins.
        driver.scripts.push_back([&](CWnd* w) {
            Click(w->GetDlgItem(1296 + c.arrangement));
            EnterText(w->GetDlgItem(c.edit), c.typed);
            Click(w->GetDlgItem(IDOK));
        });
        view->SendMessage(WM_COMMAND, 33011);
        ASSERT_EQ(view->m_nToolState, 10013);
        const StepRepeatParams& p = view->ToolChoice().m_stepRepeat;
        EXPECT_EQ(p.arrangement, c.arrangement);
        const double got = c.field == 0 ? p.refAngle : c.field == 1 ? p.endAngle : p.columns;
        EXPECT_NEAR(got, c.expected, 1e-9);
        // The placement must be ended before the next case, because the command is disabled while
        // a sub-state is active.
        KeyDown(VK_ESCAPE);
        ASSERT_EQ(view->m_nToolState, 0);
    }
}

TEST_F(StepRepeatViewTest, AnAbsurdNumberOfCopiesIsRefusedAndKeepsNothing) {
    struct Case {
        const char* name;
        int arrangement;
        int edit;
        const char* typed;
    };
    // 1e300 fits a double but no integer type, so the limit has to act before the text's value is
    // turned into a count.
    const Case cases[] = {
        {"a million rows", 1, 1177, "1000000"},
        {"rows beyond any number", 1, 1177, "1e300"},
        {"a polar count of a million", 2, 1178, "1000000"},
    };
    AddSelectedBox(0, 0, 200, 100);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Message boxes add up in the driver; cleared here, the size of 1 below means exactly one
        // message for this case.
        driver.boxes.clear();
        driver.scripts.push_back([&](CWnd* w) {
            Click(w->GetDlgItem(1296 + c.arrangement));
            EnterText(w->GetDlgItem(c.edit), c.typed);
            Click(w->GetDlgItem(IDOK));
        });
        view->SendMessage(WM_COMMAND, 33011);
        EXPECT_EQ(view->m_nToolState, 0);
        EXPECT_EQ(ClipCount(), 0);
        EXPECT_EQ(driver.boxes.size(), 1u);
        EXPECT_EQ(Objects(), 1);
    }
}

TEST_F(StepRepeatViewTest, CommandsAreDisabledWithoutUnitOrWhileAModeRuns) {
    auto enabled = [&](UINT id) {
        struct Probe : CCmdUI {
            // -1 means that Enable was not called, so a handler that leaves the item alone matches
            // neither 0 nor 1 and fails the check.
            int on = -1;
            void Enable(BOOL b = TRUE) override { on = b ? 1 : 0; }
        } probe;
        probe.m_nID = id;
        // The update handlers are called directly, without a menu or command routing.
        if (id == 33011) view->CommandGroups().StepRepeat().OnUpdateStepRepeatSelection(&probe);
        if (id == 33012) view->CommandGroups().StepRepeat().OnUpdateStepRepeatPattern(&probe);
        if (id == 33013) view->CommandGroups().StepRepeat().OnUpdateStepRepeatMotif(&probe);
        return probe.on;
    };
    EXPECT_EQ(enabled(33011), 0) << "nothing selected";
    EXPECT_EQ(enabled(33012), 0) << "no pattern clip";
    EXPECT_EQ(enabled(33013), 0) << "no motif clip";
    AddSelectedBox(0, 0, 200, 100);
    auto* pattern = new CVectorPattern;
    pattern->m_objects.AddTail(new CRectangle(0, 0, 100, 100));
    main->AddPatternClip(pattern);
    EXPECT_EQ(enabled(33011), 1);
    EXPECT_EQ(enabled(33012), 1);
    // Set while both a selection and a pattern clip exist and the commands were just seen enabled,
    // so only the sub-state can be what disables them.
    view->m_nToolState = 10006;
    EXPECT_EQ(enabled(33011), 0) << "a sub-state runs";
    EXPECT_EQ(enabled(33012), 0);
    view->m_nToolState = 0;
}

// ---------------------------------------------------------------- geometry

TEST_F(StepRepeatViewTest, RectangularStepsShareTheDragOrTakeTheSpacing) {
    PutUnit();
    StepRepeatParams& s = view->ToolChoice().m_stepRepeat;
    s.arrangement = 1;
    s.rows = 2;
    s.columns = 5;
    std::vector<AffineMatrix> copies;
    // Five columns have four gaps. 1003 / 4 is cut to a whole step of 250, so the last column
    // lands on 1000 and not on 1003; two rows have a single gap of 500. Copies come row by row:
    // number 7 is column 2 of the second row, at 500, 500.
    view->ToolChoice().GetStepRepeatMatrices(POINT{0, 0}, POINT{1003, 500}, copies);
    ASSERT_EQ(copies.size(), 10u);
    const int xs[] = {0, 250, 500, 750, 1000};
    for (int i = 0; i < 10; ++i) {
        POINT t, r;
        Carry(copies[i], s.ref1, t, r);
        EXPECT_EQ(t.x, xs[i % 5]) << i;
        EXPECT_EQ(t.y, i < 5 ? 0 : 500) << i;
    }
    // Given spacings in millimetres; P no longer matters.
    s.columnSpacingGiven = 1;
    s.columnSpacing = 1.5;
    s.rowSpacingGiven = 1;
    s.rowSpacing = -2.0;
    // The vector still holds the ten matrices of the first call, so a size of 10 afterwards also
    // shows that it is refilled and not appended to.
    view->ToolChoice().GetStepRepeatMatrices(POINT{10, 20}, POINT{9999, 9999}, copies);
    ASSERT_EQ(copies.size(), 10u);
    POINT t, r;
    Carry(copies[9], s.ref1, t, r);
    // A millimetre is 100 design units. Copy 9 is column 4 of row 1: x is 10 + 4 * 150 = 610, and
    // the negative row spacing moves it up to 20 - 200 = -180.
    EXPECT_EQ(t.x, 10 + 4 * 150);
    EXPECT_EQ(t.y, 20 - 200);
}

TEST_F(StepRepeatViewTest, PolarCopiesFollowTheSweepAndLandOnTheEndAngle) {
    struct Case {
        const char* name;
        double start, end;
        int direction, count;
        std::vector<double> angles;
    };
    const double q = kPi / 4;
    // Equal start and end angles mean a full circle with as many gaps as copies: 6 copies stand 60
    // degrees apart. Otherwise both ends are occupied and there is one gap fewer. Direction 1 is
    // anticlockwise, 0 clockwise: from 0 to 90 degrees clockwise is a sweep of -270, so three
    // copies stand at 0, -135 and -270, the last being the same as 90.
    const Case cases[] = {
        {"equal angles: full circle", 0.5, 0.5, 1, 6, {0.5, 0.5 + kPi / 3, 0.5 + 2 * kPi / 3, 0.5 + kPi,
                                                      0.5 + 4 * kPi / 3, 0.5 + 5 * kPi / 3}},
        {"half turn anticlockwise", 0, kPi, 1, 5, {0, q, 2 * q, 3 * q, kPi}},
        {"270 degrees clockwise", 0, kPi / 2, 0, 3, {0, -3 * q, kPi / 2}},
        {"a quarter in three", 0, kPi / 2, 1, 3, {0, q, kPi / 2}},
    };
    PutUnit();
    StepRepeatParams& s = view->ToolChoice().m_stepRepeat;
    s.arrangement = 2;
    // With the centre of the unit as reference point, the centres are what lies on the circle.
    s.ref1 = POINT{50, 50};
    const POINT b = {2000, 3000};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        s.startAngle = c.start;
        s.endAngle = c.end;
        s.direction = c.direction;
        s.count = c.count;
        std::vector<AffineMatrix> copies;
        // B is the centre of the circle and the distance to the second point its radius, here
        // 1000.
        view->ToolChoice().GetStepRepeatMatrices(b, POINT{b.x + 1000, b.y}, copies);
        ASSERT_EQ(copies.size(), c.angles.size());
        for (size_t i = 0; i < copies.size(); ++i) {
            const double t = c.angles[i];
            POINT at, right;
            Carry(copies[i], s.ref1, at, right);
            EXPECT_EQ(at.x, RoundToNearest(b.x + 1000 * std::cos(t))) << i;
            EXPECT_EQ(at.y, RoundToNearest(b.y - 1000 * std::sin(t))) << i;
            // Each copy is turned by its angle (reference angle 0).
            EXPECT_NEAR(right.x - at.x, 1000 * std::cos(t), 1.5) << i;
            // Both points were rounded to whole units, so their difference may be off by up to 1;
            // the tolerance of 1.5 allows for that. The minus sign is there because y grows
            // downward.
            EXPECT_NEAR(right.y - at.y, -1000 * std::sin(t), 1.5) << i;
        }
    }
}

// ---------------------------------------------------------------- placement

TEST_F(StepRepeatViewTest, RectangularPlacementInsertsTheGridAsOneStep) {
    PutUnit();
    StepRepeatParams& s = view->ToolChoice().m_stepRepeat;
    s.arrangement = 1;
    s.rows = 2;
    s.columns = 3;
    view->CommandGroups().Modify().m_pasteModes[5] = 1;  // after the current stitch: not used here
    Enter(10014);
    ClickAt(0, 0);
    EXPECT_EQ(Objects(), 0) << "a second point is needed";
    // Two moves, so that the preview is both built and then redrawn at a new place before the
    // click.
    MoveTo(300, 200);
    MoveTo(400, 200);
    ClickAt(400, 200);
    ASSERT_EQ(Objects(), 6);
    const int xs[] = {0, 200, 400};
    // The drag of 400 by 200 is shared by two column gaps of 200 and one row gap of 200.
    for (int i = 0; i < 6; ++i) {
        const RECT r = RelRect(Object(i));
        EXPECT_EQ(r.left, xs[i % 3]) << i;
        EXPECT_EQ(r.top, i < 3 ? 0 : 200) << i;
    }
    EXPECT_EQ(view->m_nSelCount, 1);
    EXPECT_TRUE(IsObjectSelected(Object(5))) << "the last copy is the selection";
    EXPECT_FALSE(IsObjectSelected(Object(0)));
    ASSERT_EQ(Steps(), 1);
    EXPECT_EQ(view->m_nToolState, 0);
    EXPECT_EQ(ClipCount(), 0) << "the placement empties the unit";
    // One undo takes back all six copies, as they were recorded as a single step.
    EXPECT_EQ(view->Editing().UndoLastStep(), 1);
    EXPECT_EQ(Objects(), 0);
}

TEST_F(StepRepeatViewTest, PromptsShowTheDragInDisplayUnits) {
    struct Case {
        const char* name;
        int arrangement;
        std::string expected;
    };
    const std::string unit = GetCurrentUnitName().c_str();
    const std::string cx = FormatDisplayLength(base.x, true).c_str();
    const std::string cy = FormatDisplayLength(base.y, true).c_str();
    // The drag of -300, -400 is shown as lengths without sign, 3.00 by 4.00 at 100 units per
    // millimetre; as a polar radius it is the hypotenuse, 500 units or 5.00.
    const Case cases[] = {
        {"free, upward: 270 degrees as the dialog counts them", 0, "输入第二点[角度:270.0]"},
        {"rectangular", 1, "输入第二点[尺寸:3.00x4.00" + unit + "]"},
        {"polar", 2, "输入第二点[圆心(" + cx + "," + cy + "),半径:5.00" + unit + "]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PutUnit();
        view->ToolChoice().m_stepRepeat.arrangement = c.arrangement;
        // With one row and one column the first click would already place the grid, and the prompt
        // for the second point would not appear.
        view->ToolChoice().m_stepRepeat.rows = view->ToolChoice().m_stepRepeat.columns = 2;
        view->ToolChoice().m_stepRepeat.count = 3;
        view->ToolChoice().m_stepRepeat.refAngleGiven = 0;
        Enter(10014);
        MoveTo(-100, -100);
        // rfind from position 0 finds the text only at the very start, so this is a test for the
        // prefix.
        EXPECT_EQ(main->pane0.rfind("输入基点", 0), 0u) << main->pane0;
        ClickAt(0, 0);
        MoveTo(c.arrangement == 0 ? 0 : -300, -400);
        MoveTo(c.arrangement == 0 ? 0 : -300, -400);
        EXPECT_EQ(main->pane0.substr(0, c.expected.size()), c.expected) << main->pane0;
        KeyDown(VK_ESCAPE);
        EXPECT_EQ(view->m_nToolState, 0);
        EXPECT_EQ(Objects(), 0);
    }
}

TEST_F(StepRepeatViewTest, AFixedGridIsPlacedByTheFirstClick) {
    struct Case {
        const char* name;
        int rows, columns, rowGiven, columnGiven;
        int copies;
    };
    // The first click is enough when the drag has nothing left to decide: a direction with more
    // than one copy has its spacing given, and one with a single copy needs none.
    const Case cases[] = {
        {"both spacings given", 2, 2, 1, 1, 4},
        {"one row, column spacing given", 1, 3, 0, 1, 3},
        {"one row, one column", 1, 1, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        while (!layer->m_objects.IsEmpty()) delete layer->m_objects.RemoveHead();
        view->Selection().ClearSelection(0);
        PutUnit();
        StepRepeatParams& s = view->ToolChoice().m_stepRepeat;
        s.arrangement = 1;
        s.rows = c.rows;
        s.columns = c.columns;
        s.rowSpacingGiven = c.rowGiven;
        s.columnSpacingGiven = c.columnGiven;
        s.rowSpacing = s.columnSpacing = 3.0;
        Enter(10014);
        ClickAt(0, 0);
        EXPECT_EQ(Objects(), c.copies);
        EXPECT_EQ(view->m_nToolState, 0);
        // The last copy is in the last column: three columns of 3.0 millimetres put it at 2 * 300
        // = 600, a single column at 0.
        EXPECT_EQ(RelRect(Object(c.copies - 1)).left, (c.columns - 1) * 300);
    }
}

TEST_F(StepRepeatViewTest, FreePlacementTurnsScalesAndMirrorsAndStaysForTheNextCopy) {
    PutUnit();
    StepRepeatParams& s = view->ToolChoice().m_stepRepeat;
    s.arrangement = 0;
    // The reference line runs level through the middle of the unit and is 100 long. The first
    // click receives its start, and the drag gives the direction it is turned to.
    s.ref1 = POINT{0, 50};
    s.ref2 = POINT{100, 50};
    s.refAngleGiven = 0;
    Enter(10015);
    // Upward drag: the copy is turned a quarter anticlockwise on the screen.
    ClickAt(0, 0);
    MoveTo(0, -250);
    // The unit reaches 100 to the right of the reference point and 50 to either side. Turned
    // upward this becomes x from -50 to 50 and y from -100 to 0. The drag of 500 does not scale
    // it, since Ctrl is not down.
    ClickAt(0, -500);
    ASSERT_EQ(Objects(), 1);
    RECT r = RelRect(Object(0));
    EXPECT_EQ(r.left, -50);
    EXPECT_EQ(r.right, 50);
    EXPECT_EQ(r.top, -100);
    EXPECT_EQ(r.bottom, 0);
    EXPECT_EQ(view->m_nToolState, 10015) << "the free placement stays";
    EXPECT_EQ(ClipCount(), 1);

    // Ctrl: reference distance 100 spans the drag of 300 to the right.
    stitchora::win::NoteKeyDown(VK_CONTROL);
    // The factor is 300 / 100 = 3 and applies in both directions, so the half height of 50 becomes
    // 150.
    ClickAt(1000, 0);
    MoveTo(1200, 0);
    ClickAt(1300, 0);
    // Released before the next copy, which must keep its width of 100 although its drag is 300
    // long as well.
    stitchora::win::ResetKeyTable();
    ASSERT_EQ(Objects(), 2);
    r = RelRect(Object(1));
    EXPECT_EQ(r.left, 1000);
    EXPECT_EQ(r.right, 1300);
    EXPECT_EQ(r.top, -150);
    EXPECT_EQ(r.bottom, 150);

    // Alt: mirrored about the drag line (horizontal through B).
    stitchora::win::NoteKeyDown(VK_MENU);
    ClickAt(2000, 1000);
    MoveTo(2200, 1000);
    ClickAt(2300, 1000);
    stitchora::win::ResetKeyTable();
    ASSERT_EQ(Objects(), 3);
    r = RelRect(Object(2));
    EXPECT_EQ(r.left, 2000);
    EXPECT_EQ(r.right, 2100);
    EXPECT_EQ(r.top, 950);
    EXPECT_EQ(r.bottom, 1050);
    // Unlike a grid, free copies are separate undo steps, one for each.
    EXPECT_EQ(Steps(), 3);

    // The right button ends the placement and empties the unit.
    Mouse(WM_RBUTTONDOWN, Win(0, 0), MK_RBUTTON);
    Mouse(WM_RBUTTONUP, Win(0, 0), 0);
    EXPECT_EQ(view->m_nToolState, 0);
    EXPECT_EQ(ClipCount(), 0);
}

TEST_F(StepRepeatViewTest, TheAutomaticSecondPointIsOneUnitWidthFurther) {
    PutUnit();
    StepRepeatParams& s = view->ToolChoice().m_stepRepeat;
    s.arrangement = 0;
    s.autoToRef2 = 1;
    s.ref2Given = 0;
    Enter(10014);
    // The cursor record keeps counting across tests, so only the increase is checked.
    const int before = stitchora::win::GetCursorMoveRecord().count;
    ClickAt(0, 0);
    const auto& moved = stitchora::win::GetCursorMoveRecord();
    ASSERT_EQ(moved.count, before + 1);
    // Win gives client coordinates while the cursor is moved in screen coordinates. The second
    // point is expected 100 units to the right of the first, the width of the unit.
    POINT expected = Win(100, 0);
    view->ClientToScreen(&expected);
    EXPECT_EQ(moved.last.x, expected.x);
    EXPECT_EQ(moved.last.y, expected.y);
    // A click there places the copy one unit further, unturned.
    ClickAt(100, 0);
    ASSERT_EQ(Objects(), 1);
    // The reference point stays on the first click, so the copy covers 0 to 100; the second point
    // only gives the direction, here level and therefore no turn.
    const RECT r = RelRect(Object(0));
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.top, 0);
    EXPECT_EQ(r.right, 100);
    KeyDown(VK_ESCAPE);
    EXPECT_EQ(view->m_nToolState, 0);
    EXPECT_EQ(ClipCount(), 0);
}

TEST_F(StepRepeatViewTest, NoCopyWhileTheViewHasACurrentObject) {
    PutUnit();
    CRectangle* box = AddSelectedBox(0, 0, 200, 100);
    view->Selection().AttachCurrentObject(box);
    // Without a current object the call below would insert a copy, so the test stops here if
    // attaching failed.
    ASSERT_TRUE(view->HasCurrentObject());
    AffineMatrix m;
    MatrixIdentity(m);
    EXPECT_EQ(view->Editing().InsertTransformedUnitCopy(m), 0);
    EXPECT_EQ(Objects(), 1);
    EXPECT_EQ(Steps(), 0);
}

TEST_F(StepRepeatViewTest, ACopyGoesAfterTheLastSelectedObjectAndTakesTheSelection) {
    PutUnit();
    CRectangle* a = AddSelectedBox(0, 0, 200, 100);
    // A second object that is not selected, at the end of the list, so that "after the selected
    // one" and "at the end" are different places.
    layer->AddObject(new CRectangle(base.x, base.y + 500, base.x + 10, base.y + 510));
    AffineMatrix m;
    // The unit lies at the origin, so moving it by base puts it at offset 0, 0.
    MatrixTranslate(m, base.x, base.y);
    view->Editing().InsertTransformedUnitCopy(m);
    ASSERT_EQ(Objects(), 3);
    EXPECT_EQ(Object(0), a);
    // The width tells the three objects apart: 200 for the selected box, 10 for the last one and
    // 100 for the copy.
    EXPECT_EQ(RelRect(Object(1)).right, 100) << "right after the selected object";
    EXPECT_FALSE(IsObjectSelected(a));
    EXPECT_TRUE(IsObjectSelected(Object(1)));
    EXPECT_EQ(view->m_nSelCount, 1);
    ASSERT_EQ(Steps(), 1);
    auto* step = static_cast<CUndoRecord*>(view->Editing().m_undoList.GetTail());
    EXPECT_EQ(step->m_nNumber, 1002);
    EXPECT_STREQ(step->m_strName.c_str(), "修改/复制对象");
}

// Needs no window, so it does without the fixture.
TEST(StepRepeatCommands, EachCommandHasItsPromptAndTooltip) {
    struct Row {
        UINT id;
        const char* text;
    };
    const Row rows[] = {
        {33011, "复版选中对象\n复版选中对象"},
        {33012, "复版选中图案\n复版选中图案"},
        {33013, "复版选中小花样\n复版选中小花样"},
    };
    // The whole string is compared: the text before the line break is the prompt in the status
    // bar, the text after it the tooltip.
    for (const Row& r : rows) EXPECT_EQ(LoadResString(r.id, 0), CString(r.text)) << r.id;
}

}  // namespace test_file_view_steprepeat_test
