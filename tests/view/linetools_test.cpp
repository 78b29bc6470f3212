// Line and point input offscreen: the line of press, release, press,
// release, its discards, the length and angle prompt, the 45-degree snap of
// Ctrl, which modes start while the view holds the capture, the point tool's
// single click and the right button that ends the input.
#include <gtest/gtest.h>

#include <string>

#include "document/drawingdoc.h"
#include "document/layer.h"
#include "foundation/units.h"
#include "objects/shapes/line.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/shapes/point.h"
#include "objects/curves/polyline.h"
#include "platform/win/cwnd.h"
#include "platform/win/winapp.h"
#include "shell/mainframe.h"
#include "stitchobjects/shapes/crossshape.h"
#include "view/drawingview.h"
#include "view/tools/punching/guideinputstate.h"
#include "view/tools/input/linetools.h"

namespace test_file_view_linetools_test {

namespace {

constexpr int kClientW = 300;
constexpr int kClientH = 200;

// Drives a real view inside real frames. SendMessage returns only after the view has handled the
// message, so a test can read the layer, the undo count, the prompt and the capture straight after
// each call.
class LineToolsTest : public ::testing::Test {
public:
    // The members are public because the gesture table below calls them through a LineToolsTest
    // reference from plain lambdas, which protected access would not allow.
    void SetUp() override {
        main = new CMainFrame;
        ASSERT_TRUE(main->LoadFrame(0, WS_OVERLAPPEDWINDOW | WS_VISIBLE));
        app.m_pMainWnd = main;
        frame = new CFrameWnd;
        ASSERT_TRUE(frame->LoadFrame(0, WS_OVERLAPPEDWINDOW | WS_VISIBLE));
        view = new CDrawingView;
        doc.AddView(view);
        ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, kClientW, kClientH), frame, 1));
        while (!doc.m_layers.IsEmpty()) delete doc.m_layers.RemoveHead();
        layer = new CLayer(CString("A"));
        doc.m_layers.AddTail(layer);
        // The loop above deleted the layers the document came with, so the current position has to
        // be taken again from the list that now holds only layer A.
        doc.m_posCurrentLayer = doc.m_layers.GetHeadPosition();
        // The line tests run with tool 36; the point tests switch to 37 and the cross shape test
        // to 52.
        view->m_nTool = 36;
        view->m_nToolState = 0;
        // With every snap off, a click lands where DesignAt converts its pixel, which is what the
        // expected coordinates rely on.
        view->m_bGridSnap = view->m_bGuideSnap = view->m_bObjectSnap = 0;
    }
    void TearDown() override {
        // A test that stops at a failed ASSERT can leave the view holding the capture, so it is
        // released while the window still exists.
        ReleaseCapture();
        frame->DestroyWindow();
        main->DestroyWindow();
        // Cleared after the frame is destroyed, so the application object does not keep a pointer
        // to a window that is gone.
        app.m_pMainWnd = nullptr;
    }
    void Mouse(UINT msg, UINT flags, int x, int y) { view->SendMessage(msg, flags, MAKEPOINTLPARAM(x, y)); }
    // The release carries flags 0 because the button is no longer down when that message arrives.
    void Click(int x, int y) {
        Mouse(WM_LBUTTONDOWN, MK_LBUTTON, x, y);
        Mouse(WM_LBUTTONUP, 0, x, y);
    }
    // Sends the key down alone; a test that needs the release sends WM_KEYUP itself.
    void Key(UINT vk) { view->SendMessage(WM_KEYDOWN, vk, 1); }
    // Converts with the view's own transformation, so expected values follow its zoom and scroll
    // position instead of being fixed numbers.
    POINT DesignAt(int x, int y) {
        POINT p = {x, y};
        view->Viewport().DeviceToDesign(p);
        return p;
    }
    int Objects() const { return static_cast<int>(layer->m_objects.GetCount()); }
    // Needs a layer that is not empty; the callers assert the object count first.
    CObject* LastObject() const { return layer->m_objects.GetTail(); }

    CWinApp app;
    CDrawingDoc doc;
    CMainFrame* main = nullptr;
    CFrameWnd* frame = nullptr;
    CDrawingView* view = nullptr;
    CLayer* layer = nullptr;
};

TEST_F(LineToolsTest, PressReleasePressReleaseMakesOneLineAsOneStep) {
    Click(50, 60);
    EXPECT_EQ(Objects(), 0);
    // Ten pixels short of the final press on both axes, so the comparison below can tell the two
    // positions apart.
    Mouse(WM_MOUSEMOVE, 0, 140, 100);
    Click(150, 110);
    ASSERT_EQ(Objects(), 1);
    ASSERT_EQ(GetObjectType(LastObject()), CLine::kTypeCode);
    const auto* line = static_cast<CLine*>(LastObject());
    const POINT a = DesignAt(50, 60);
    const POINT b = DesignAt(150, 110);
    EXPECT_EQ(line->m_nCount, 2);
    EXPECT_EQ(line->m_pt[0].x, a.x);
    EXPECT_EQ(line->m_pt[0].y, a.y);
    EXPECT_EQ(line->m_pt[1].x, b.x) << "the press fixes the end, not the last move";
    EXPECT_EQ(line->m_pt[1].y, b.y);
    EXPECT_EQ(line->m_bNodeEdit, 0);
    EXPECT_EQ(view->Editing().m_nUndoDone, 1);
    EXPECT_NE(std::string(view->Editing().GetUndoMenuText()).find("创建"), std::string::npos);
    // The finished line belongs to the layer now, and the tool must have let go of its pointer to
    // it.
    EXPECT_EQ(view->Tools().LinePoint().Line(), nullptr);
    EXPECT_NE(CWnd::GetCapture(), view);
}

TEST_F(LineToolsTest, DiscardedLinesLeaveTheDesignAndTheUndoListAlone) {
    struct Case {
        const char* what;
        // A lambda without captures converts to this plain function pointer, so the fixture has to
        // be handed in as an argument.
        void (*gesture)(LineToolsTest&);
    };
    const Case cases[] = {
        {"press, drag, release, Enter: the end never fixed",
         [](LineToolsTest& t) {
             // This is only the first half of the input: the end follows the drag, but no second
             // press fixes it before Enter arrives.
             t.Mouse(WM_LBUTTONDOWN, MK_LBUTTON, 40, 40);
             t.Mouse(WM_MOUSEMOVE, MK_LBUTTON, 120, 90);
             t.Mouse(WM_LBUTTONUP, 0, 120, 90);
             t.Key(VK_RETURN);
             EXPECT_EQ(t.view->Input().m_nKeyResult, 14);
         }},
        {"two clicks at one place: no extent",
         [](LineToolsTest& t) {
             t.Click(80, 80);
             t.Click(80, 80);
         }},
        {"Esc after the first click",
         [](LineToolsTest& t) {
             t.Click(40, 40);
             t.Mouse(WM_MOUSEMOVE, 0, 120, 90);
             t.Key(VK_ESCAPE);
             EXPECT_EQ(t.view->Input().m_nKeyResult, 13);
         }},
        {"Backspace before the end is fixed",
         [](LineToolsTest& t) {
             t.Click(40, 40);
             t.Mouse(WM_MOUSEMOVE, 0, 120, 90);
             t.Key(VK_BACK);
         }},
    };
    // The cases share one view and one layer. Each must leave the tool idle for the next, and the
    // counts are compared with 0 because no earlier case may have added anything either.
    for (const Case& c : cases) {
        c.gesture(*this);
        EXPECT_EQ(Objects(), 0) << c.what;
        EXPECT_EQ(view->Editing().m_nUndoDone, 0) << c.what;
        EXPECT_EQ(view->Tools().LinePoint().Line(), nullptr) << c.what;
        EXPECT_NE(CWnd::GetCapture(), view) << c.what;
    }
}

TEST_F(LineToolsTest, ThePromptShowsLengthAndAngleOnlyWithTwoPoints) {
    Click(50, 50);
    // Calls the tool directly in mode 1 with the pixel of the click, so both ends of the line
    // coincide.
    view->Tools().LinePoint().LineMouseMove(0, 50, 50, 1);
    EXPECT_EQ(std::string(view->Status().GetToolPrompt()), "") << "the end is still on the first point";
    view->Tools().LinePoint().LineMouseMove(0, 150, 50, 1);
    const CLine* line = view->Tools().LinePoint().Line();
    ASSERT_NE(line, nullptr);
    ASSERT_EQ(line->m_nCount, 2);
    // Length and unit come from the same formatter the program uses, which keeps the check
    // independent of the display unit. The angle is literal: from (50, 50) to (150, 50) is
    // horizontal, so 0.0.
    const std::string expected = std::string("长度") + std::string(FormatDisplayLength(line->GetLength(), true)) +
                                 std::string(GetCurrentUnitName()) + ",角度0.0";
    EXPECT_EQ(std::string(view->Status().GetToolPrompt()), expected);
    Key(VK_ESCAPE);
}

TEST_F(LineToolsTest, CtrlSnapsTheEndTo45DegreesAndItsReleaseReturnsItToTheCursor) {
    Click(50, 50);
    const POINT first = DesignAt(50, 50);
    Mouse(WM_MOUSEMOVE, 0, 140, 100);  // the end follows the mouse
    // From (50, 50) this is 100 across and 8 down, about 4.6 degrees. The nearest multiple of 45
    // is 0, so the end keeps the y of the first point.
    Mouse(WM_MOUSEMOVE, MK_CONTROL, 150, 58);
    // The tool changes this same line in place, so the pointer stays good for the later checks
    // until Esc discards it.
    const CLine* line = view->Tools().LinePoint().Line();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->m_pt[1].y, first.y) << "Ctrl while moving: horizontal";
    Mouse(WM_MOUSEMOVE, 0, 150, 140);
    EXPECT_NE(line->m_pt[1].y, first.y);
    // The last move left the end 100 across and 90 down, about 42 degrees, which snaps to the
    // diagonal without another mouse message.
    Key(VK_CONTROL);
    EXPECT_EQ(view->Input().m_nKeyResult, 20);
    const POINT end = line->m_pt[1];
    EXPECT_EQ(std::abs(end.x - first.x), std::abs(end.y - first.y)) << "pressing Ctrl snaps at once, to 45 degrees";

    POINT screen = {150, 140};
    view->ClientToScreen(&screen);
    // A key message carries no mouse position, so the real cursor is placed on the pixel the end
    // should return to.
    SetCursorPos(screen.x, screen.y);
    POINT now;
    GetCursorPos(&now);
    // Where the system does not put the cursor exactly there, the key release is left out, since
    // the expected point would not apply.
    if (now.x == screen.x && now.y == screen.y) {
        view->SendMessage(WM_KEYUP, VK_CONTROL, 1);
        const POINT cursor = DesignAt(150, 140);
        EXPECT_EQ(line->m_pt[1].x, cursor.x);
        EXPECT_EQ(line->m_pt[1].y, cursor.y);
    }
    Key(VK_ESCAPE);
}

TEST_F(LineToolsTest, OnlyModeThreeStartsWhileTheViewHoldsTheCapture) {
    for (int mode = 1; mode <= 4; ++mode) {
        // Taken again in every round, because the capture is released at the bottom of the loop.
        view->SetCapture();
        view->Tools().LinePoint().LineLButtonDown(MK_LBUTTON, 60, 60, mode);
        EXPECT_EQ(view->Tools().LinePoint().Line() != nullptr, mode == 3) << "mode " << mode;
        // Finishing also clears the line that mode 3 started; otherwise mode 4 would find one and
        // fail its check.
        EXPECT_EQ(view->Tools().LinePoint().LineFinish(mode, nullptr, 1), mode == 3 ? 1 : 0) << "mode " << mode;
        ReleaseCapture();
    }
    EXPECT_EQ(Objects(), 0);
}

TEST_F(LineToolsTest, RightReleaseEndsTheLineWithoutAContextMenu) {
    Click(40, 40);
    Click(140, 40);  // fixed: the second release finishes by itself
    ASSERT_EQ(Objects(), 1);
    Click(40, 90);
    Mouse(WM_MOUSEMOVE, 0, 120, 90);
    // Reset here so that the 1 expected below can come only from this right click.
    main->m_bSuppressContextMenu = 0;
    Mouse(WM_RBUTTONDOWN, MK_RBUTTON, 120, 90);
    Mouse(WM_RBUTTONUP, 0, 120, 90);
    EXPECT_EQ(main->m_bSuppressContextMenu, 1);
    EXPECT_EQ(view->Tools().LinePoint().Line(), nullptr);
    EXPECT_EQ(Objects(), 1) << "the end was still following the mouse";
}

TEST_F(LineToolsTest, PointToolInsertsAPointWithOneClick) {
    view->m_nTool = 37;
    // One press and release is enough here, where the line tool needs two of each.
    Click(90, 70);
    ASSERT_EQ(Objects(), 1);
    ASSERT_EQ(GetObjectType(LastObject()), CPOINT::kTypeCode);
    const auto* point = static_cast<CPOINT*>(LastObject());
    const POINT at = DesignAt(90, 70);
    EXPECT_EQ(point->m_x, at.x);
    EXPECT_EQ(point->m_y, at.y);
    EXPECT_EQ(point->m_bNodeEdit, 0);
    EXPECT_EQ(view->Editing().m_nUndoDone, 1);
    EXPECT_EQ(view->Tools().LinePoint().Point(), nullptr);
    EXPECT_NE(CWnd::GetCapture(), view);
}

TEST_F(LineToolsTest, EscBeforeThePointIsReleasedDiscardsIt) {
    view->m_nTool = 37;
    Mouse(WM_LBUTTONDOWN, MK_LBUTTON, 90, 70);
    Key(VK_ESCAPE);
    EXPECT_EQ(view->Input().m_nKeyResult, 13);
    // The button was still down when Esc came, so its release follows as with a real mouse and
    // must not insert the point after all.
    Mouse(WM_LBUTTONUP, 0, 90, 70);
    EXPECT_EQ(Objects(), 0);
    EXPECT_EQ(view->Editing().m_nUndoDone, 0);
}

TEST_F(LineToolsTest, EntryPointOfACrossShapeLandsOnItsOutline) {
    CCrossShape cross;
    cross.m_params.type = 4;  // zigzag: the entry is the outline's first node
    // The press below is at pixel (120, 110), yet the entry must take the coordinates of the first
    // node, (1000, 1000), exactly.
    const POINT nodes[] = {{1000, 1000}, {3000, 1000}, {3000, 2400}};
    ASSERT_TRUE(AddGuideToStitchObject(&cross, new CPolyLine(nodes, 3), 1, nullptr, nullptr, 0));
    view->m_nTool = 52;
    // Set before the press, because the new point takes its role from here.
    view->Tools().GuideInput().m_nGuideRole = CPOINT::kEntryRole;
    EXPECT_EQ(view->Tools().LinePoint().PointLButtonDown(MK_LBUTTON, 120, 110, 2, 220, &cross), 3);
    const CPOINT* point = view->Tools().LinePoint().Point();
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->m_x, 1000);
    EXPECT_EQ(point->m_y, 1000);
    EXPECT_EQ(point->m_style.role, CPOINT::kEntryRole);
    EXPECT_EQ(view->Tools().LinePoint().PointLButtonUp(0, 120, 110, 2, &cross), 2) << "handed to the cross shape";
    EXPECT_EQ(view->Tools().LinePoint().Point(), nullptr);
    // The point went to the cross shape, so the layer stays empty.
    EXPECT_EQ(Objects(), 0);
}

}  // namespace

}  // namespace test_file_view_linetools_test
