// Digitizer registration offscreen: the setup dialog answered as a person
// would, tablet presses (mouse messages with bit 31) at set tablet
// positions, Esc, the design scaled to a new ratio, and the tablet cursor
// outside the window.
#include <gtest/gtest.h>

#include "document/drawingdoc.h"
#include "document/layer.h"
#include "document/undorecord.h"
#include "foundation/devsettings.h"
#include "foundation/units.h"
#include "objects/objectdispatch.h"
#include "objects/rectangle.h"
#include "platform/win/cwnd.h"
#include "platform/win/winapp.h"
#include "shell/mainframe.h"
#include "ui/digitizerdlg.h"
#include "view/drawingview.h"
#include "view/tools/digitizertool.h"
#include "tests/support/dialog_driver.h"
#include "tests/view/stubtoolcontext.h"

namespace test_file_view_digitizer_test {

namespace {

constexpr UINT kSetup = 33005;
constexpr UINT kTablet = 0x80000000u;

// A main frame that holds a tablet position.
class TabletFrame : public CMainFrame {
public:
    int GetDigitizerPoint(POINT& out) override {
        if (!held) return 0;
        out = position;
        return 1;
    }
    bool held = false;
    POINT position = {0, 0};
};

class DigitizerTest : public ::testing::Test {
protected:
    void SetUp() override {
        stitchora::win::SetFixedDialogBaseUnits(CSize(6, 13));
        previous = stitchora::win::SetTestDriver(&driver);
        savedDigitizer = g_digitizerParams;
        main = new TabletFrame;
        ASSERT_TRUE(main->LoadFrame(0, WS_OVERLAPPEDWINDOW | WS_VISIBLE));
        winApp.m_pMainWnd = main;
        frame = new CFrameWnd;
        ASSERT_TRUE(frame->LoadFrame(0, WS_OVERLAPPEDWINDOW | WS_VISIBLE));
        view = new CDrawingView;
        doc.AddView(view);
        ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), frame, 1));
        ASSERT_NE(doc.SetZoom(1.0, 0, 1), 0.0);
        view->RefreshScrollSizes();
        view->ScrollToPosition(CPoint(0, 0));
        layer = new CLayer(CString("objects"));
        doc.m_layers.AddTail(layer);
        doc.m_posCurrentLayer = doc.m_layers.GetTailPosition();
        view->m_nTool = 16;
        doc.m_inputMap.scaleAlong = doc.m_inputMap.scaleAcross = 1.0;
    }
    void TearDown() override {
        ReleaseCapture();
        frame->DestroyWindow();
        main->DestroyWindow();
        winApp.m_pMainWnd = nullptr;
        g_digitizerParams = savedDigitizer;
        stitchora::win::SetTestDriver(previous);
        stitchora::win::SetFixedDialogBaseUnits(CSize(0, 0));
    }
    // Answers dialog 328: the drawing group's button, "使用当前值" in the
    // others, the along ratio typed when given and the fit check.
    void AnswerSetup(int drawingButton, const char* along = nullptr, bool fit = false) {
        driver.scripts.push_back([=](CWnd* w) {
            testsupport::Click(w->GetDlgItem(drawingButton));
            testsupport::Click(w->GetDlgItem(CDigitizerSetupDlg::kIdKeepMenu));
            testsupport::Click(w->GetDlgItem(CDigitizerSetupDlg::kIdKeepScreen));
            if (along) testsupport::TypeInto(w->GetDlgItem(CDigitizerSetupDlg::kIdRatioAlong), along);
            if (fit) testsupport::Click(w->GetDlgItem(CDigitizerSetupDlg::kIdFitDesign));
            testsupport::Click(w->GetDlgItem(IDOK));
        });
    }
    void TabletPress(POINT tablet) {
        main->held = true;
        main->position = tablet;
        view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON | kTablet, MAKEPOINTLPARAM(50, 50));
        view->SendMessage(WM_LBUTTONUP, kTablet, MAKEPOINTLPARAM(50, 50));
    }

    // The registration tool while it is the view's tool, else null.
    CDigitizerTool* Registration() { return dynamic_cast<CDigitizerTool*>(view->GetCurrentTool()); }
    int PendingSteps() {
        CDigitizerTool* registration = Registration();
        return registration ? registration->Pending() : 0;
    }

    testsupport::DialogDriver driver;
    stitchora::win::TestDriver* previous = nullptr;
    DigitizerSettings savedDigitizer;
    CWinApp winApp;
    TabletFrame* main = nullptr;
    CDrawingDoc doc;
    CFrameWnd* frame = nullptr;
    CDrawingView* view = nullptr;
    CLayer* layer = nullptr;
};

}  // namespace

TEST_F(DigitizerTest, RegisteringTheDrawingTakesOriginAndRotationPoint) {
    AnswerSetup(CDigitizerSetupDlg::kIdRegisterDrawing);
    view->SendMessage(WM_COMMAND, kSetup, 0);
    ASSERT_EQ(view->m_nTool, 49);
    EXPECT_EQ(GetCursor(), LoadCursorResource(295));
    Registration()->OnMove(kTablet, {60, 60});
    Registration()->OnMove(kTablet, {61, 60});
    EXPECT_EQ(std::string(view->GetToolPrompt()), "输入图纸原点");
    TabletPress({1000, 2000});
    EXPECT_EQ(view->m_nTool, 49);
    EXPECT_EQ(GetCursor(), LoadCursorResource(296));
    Registration()->OnMove(kTablet, {62, 60});
    EXPECT_EQ(std::string(view->GetToolPrompt()), "输入图纸旋转参考点");
    TabletPress({5000, 2000});
    EXPECT_EQ(view->m_nTool, 16);
    const InputMapping& map = doc.m_inputMap;
    EXPECT_EQ(map.registered, 1);
    for (int i : {0, 2}) {
        EXPECT_EQ(map.refPoints[i].x, 1000) << i;
        EXPECT_EQ(map.refPoints[i].y, 2000) << i;
        EXPECT_EQ(map.refPoints[i + 1].x, 5000) << i;
        EXPECT_EQ(map.refPoints[i + 1].y, 2000) << i;
    }
}

TEST_F(DigitizerTest, EscAbandonsEveryStep) {
    const InputMapping before = doc.m_inputMap;
    AnswerSetup(CDigitizerSetupDlg::kIdRegisterDrawing);
    view->SendMessage(WM_COMMAND, kSetup, 0);
    TabletPress({1000, 2000});
    view->SendMessage(WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_EQ(view->m_nTool, 16);
    EXPECT_EQ(PendingSteps(), 0);
    EXPECT_EQ(doc.m_inputMap.registered, before.registered);
    EXPECT_EQ(doc.m_inputMap.refPoints[2].x, before.refPoints[2].x);
}

TEST_F(DigitizerTest, ANewRatioScalesTheDesignAsOneStep) {
    CObject* line = new CRectangle(1000, 0, 3000, 800);
    layer->AddObject(line);
    doc.RecalcExtent(nullptr, 1, 0);
    AnswerSetup(CDigitizerSetupDlg::kIdKeepDrawing, "4.0", true);
    view->SendMessage(WM_COMMAND, kSetup, 0);
    EXPECT_EQ(view->m_nTool, 16);
    RECT r = {};
    GetObjectRect(line, r);
    EXPECT_EQ(r.left, 250);
    EXPECT_EQ(r.right, 750);
    EXPECT_EQ(r.top, 0);
    EXPECT_EQ(r.bottom, 800);
    ASSERT_EQ(view->m_undoList.GetCount(), 1);
    EXPECT_EQ(std::string(static_cast<const CUndoRecord*>(view->m_undoList.GetTail())->m_strName), "调整花样比例");
    EXPECT_DOUBLE_EQ(doc.m_inputMap.scaleAlong, 4.0);
}

TEST_F(DigitizerTest, TheTabletCursorOutsideSitsOnTheNearestEdge) {
    struct Row {
        const char* name;
        POINT client;  // where the tablet point would be
        int arrow;
        POINT placed;
    };
    const Row rows[] = {
        {"left", {-40, 100}, 291, {0, 100}},     {"right", {450, 100}, 292, {399, 100}},
        {"top", {100, -30}, 286, {100, 0}},      {"bottom", {100, 350}, 290, {100, 299}},
        {"top-left", {-5, -5}, 285, {0, 0}},     {"bottom-right", {500, 500}, 288, {399, 299}},
        {"inside", {120, 80}, 0, {120, 80}},
    };
    for (const Row& r : rows) {
        // The tablet position whose plain mapping lands on the client point.
        POINT design = r.client;
        view->DeviceToDesign(design);
        const double f = UnitRatio(g_digitizerParams.unit, kUnitDesign);
        main->held = true;
        main->position = {RoundToNearest((design.x + doc.m_ptOrigin.x) / f),
                          RoundToNearest((design.y + doc.m_ptOrigin.y) / f)};
        POINT screen = {0, 0};
        EXPECT_EQ(view->PlaceDigitizerCursor(screen), r.arrow ? 1 : 0) << r.name;
        if (r.arrow) {
            EXPECT_EQ(GetCursor(), LoadCursorResource(static_cast<UINT>(r.arrow))) << r.name;
        }
        // The last pixel of the client area (the scroll bars lie beyond).
        CRect client;
        view->GetClientRect(&client);
        POINT expected = {std::min<LONG>(r.placed.x, client.right - 1), std::min<LONG>(r.placed.y, client.bottom - 1)};
        view->ClientToScreen(&expected);
        EXPECT_NEAR(screen.x, expected.x, 1) << r.name;
        EXPECT_NEAR(screen.y, expected.y, 1) << r.name;
    }
}

}  // namespace test_file_view_digitizer_test

// ---------------------------------------------------------------- the class alone

namespace test_file_view_digitizer_alone {

using tooltest::StubToolContext;
using Step = CDigitizerTool::Step;

class DigitizerToolAlone : public ::testing::Test {
protected:
    void SetUp() override {
        doc.m_inputMap.scaleAlong = doc.m_inputMap.scaleAcross = 1.0;
        ctx.doc = &doc;
    }
    void TabletPress(POINT tablet) {
        ctx.tablet = tablet;
        registration.OnPress(MK_LBUTTON | StubToolContext::kTabletFlag, {50, 50});
    }

    CDrawingDoc doc;
    StubToolContext ctx;
    CDigitizerTool registration{ctx};
};

TEST_F(DigitizerToolAlone, TheDrawingsOriginAndRotationPointRegisterTheTablet) {
    registration.Begin(0x3);
    EXPECT_TRUE(ctx.captured);
    EXPECT_EQ(registration.CurrentStep(), Step::Origin);
    EXPECT_EQ(ctx.cursor, 295);
    EXPECT_EQ(std::string(registration.Prompt()), "输入图纸原点");

    TabletPress({1000, 2000});
    EXPECT_EQ(registration.CurrentStep(), Step::Rotation);
    EXPECT_EQ(ctx.cursor, 296);
    EXPECT_EQ(ctx.prompt, "输入图纸旋转参考点");

    registration.OnPoint(Step::Origin, {7, 7});
    EXPECT_EQ(registration.CurrentStep(), Step::Rotation) << "a point for another step is ignored";

    // A point of the step, as a typed or a tablet point would bring it.
    registration.OnPoint(Step::Rotation, {5000, 2000});
    EXPECT_EQ(registration.CurrentStep(), Step::Done);
    EXPECT_EQ(ctx.returns, 1) << "the view goes back to the tool the registration came from";
    EXPECT_FALSE(ctx.captured);
    // The first registration of a design: the first pair and the current
    // one alike.
    const InputMapping& map = doc.m_inputMap;
    EXPECT_EQ(map.registered, 1);
    const POINT expected[4] = {{1000, 2000}, {5000, 2000}, {1000, 2000}, {5000, 2000}};
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(map.refPoints[i].x == expected[i].x && map.refPoints[i].y == expected[i].y) << i;
}

TEST_F(DigitizerToolAlone, EscAndAnotherToolAbandonEveryStep) {
    const InputMapping before = doc.m_inputMap;
    registration.Begin(0x3);
    TabletPress({1000, 2000});
    registration.OnKeyDown(VK_ESCAPE, 1, 0);
    EXPECT_EQ(ctx.keyResult, 22);
    EXPECT_EQ(registration.Pending(), 0);
    EXPECT_EQ(ctx.returns, 1);
    EXPECT_EQ(doc.m_inputMap.registered, before.registered);
    EXPECT_EQ(doc.m_inputMap.refPoints[2].x, before.refPoints[2].x);

    registration.Begin(0x3);
    registration.Cancel();
    EXPECT_EQ(registration.Pending(), 0);
    EXPECT_FALSE(ctx.captured);
    EXPECT_EQ(ctx.returns, 1) << "another tool is already chosen: nothing to go back to";
}

TEST_F(DigitizerToolAlone, WithoutADocumentThePressAbandonsTheRegistration) {
    ctx.doc = nullptr;
    registration.Begin(0x3);
    TabletPress({1000, 2000});
    EXPECT_EQ(registration.Pending(), 0);
    EXPECT_EQ(ctx.returns, 1);
}

}  // namespace test_file_view_digitizer_alone
