// The Bezier and spline kinds of the curve panel along the whole path: a
// Bezier curve or spline clicked with the pick tool, and the "Bezier曲线" and
// "样条" tools of "画图(&D)" chosen, in a design window of a real main
// frame; and the look of the Bezier panel in a first-run frame.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "foundation/restext.h"
#include "foundation/units.h"
#include "objects/curves/bezier.h"
#include "objects/curves/spline.h"
#include "platform/win/winres.h"
#include "tests/shell/mainframefixture.h"
#include "tests/support/dialog_driver.h"
#include "tests/support/uicheck.h"
#include "tests/view/viewframe.h"
#include "ui/bars/curvebarpanel.h"
#include "ui/bars/propertybar.h"

// Qt last: its keywords would clash with member names of the headers above.
#include <QCoreApplication>
#include <QImage>

namespace test_file_shell_curvebarpath_test {

namespace {

// A straight run of nodes of the kinds, 10 mm apart, from (x, y) to the right.
template <class Curve>
Curve* MakeCurve(int x, int y, std::initializer_list<BYTE> kinds) {
    auto* c = new Curve;
    int at = x;
    for (BYTE kind : kinds) {
        c->m_nodes.AddTail(CurveNode(at, y, kind, 0));
        at += 1000;
    }
    c->RecalcBoundsFromNodes(TRUE);
    return c;
}

class CurveBarPath : public ::testing::Test, public viewtest::ViewInFrame {
protected:
    void SetUp() override {
        OpenFrame();
        child->SetActiveView(view);
        main->MDIActivate(child);
    }
    void TearDown() override { CloseFrame(); }

    void ClickAt(POINT p) {
        view->Viewport().DesignToDevice(p);
        view->m_nTool = 1;
        view->SendMessage(WM_MOUSEMOVE, 0, MAKEPOINTLPARAM(p.x, p.y));
        view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKEPOINTLPARAM(p.x, p.y));
        view->SendMessage(WM_LBUTTONUP, 0, MAKEPOINTLPARAM(p.x, p.y));
    }
    CPropertyBar* Bar() { return main->GetPropertyBar(); }
    CCurveBarPanel* Shown(int& kind) {
        int group = -1;
        kind = -1;
        return dynamic_cast<CCurveBarPanel*>(Bar()->GetActivePanel(group, kind));
    }
    static std::string Text(CWnd* w) { return w ? std::string(w->GetWindowText().c_str()) : "?"; }
    std::string Item(UINT id) { return Text(Bar()->GetDlgItem(static_cast<int>(id))); }
    // The boxes an edit raises when a value is typed into it and it is left.
    std::vector<std::string> Leave(UINT id, const char* text, UINT next) {
        testsupport::DialogDriver driver;
        testsupport::DriverScope scope(&driver);
        Bar()->GetDlgItem(static_cast<int>(id))->SetFocus();
        Bar()->GetDlgItem(static_cast<int>(id))->SetWindowText(text);
        Bar()->GetDlgItem(static_cast<int>(next))->SetFocus();
        return driver.boxes;
    }
};

// A length of design units as the bar shows it, in the display unit.
std::string Shows(double design) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", DesignToDisplayUnits(design, true));
    return text;
}

}  // namespace

TEST_F(CurveBarPath, ClickedBezierAndSplineAndTheirToolsShowTheirPanels) {
    constexpr BYTE c = kNodeCorner, k = kNodeCubicControl, s = kNodeCurve;
    // Centres at (-12.5, 20) and (75, 40) mm.
    CTBezier* first = Add(MakeCurve<CTBezier>(-5750, 2000, {c, k, k, c, k, k, c, k, k, c}));
    CTBezier* second = Add(MakeCurve<CTBezier>(3000, 4000, {c, k, k, c, k, k, c, k, k, c}));
    CSpline* spline = Add(MakeCurve<CSpline>(0, 6000, {c, s, s, c}));

    ClickAt({-5500, 2000});
    ASSERT_EQ(1, view->m_nSelCount);
    int kind = -1;
    CCurveBarPanel* panel = Shown(kind);
    ASSERT_NE(nullptr, panel);
    EXPECT_EQ(kTypeBezier, kind);
    EXPECT_EQ(first, panel->m_pObject);
    EXPECT_EQ(16, Bar()->GetCount());
    EXPECT_EQ(2091u, Bar()->GetItemID(CCurveBarPanel::kCloseItem));
    EXPECT_EQ(CString("属性条: Bezier曲线"), Bar()->GetTitle());
    EXPECT_EQ(Shows(-1250), Item(2072));
    EXPECT_TRUE(Leave(2072, "-12.50", 2073).empty()) << "X takes any value";

    // Another Bezier: centre and size again, the typed scale and angle stay.
    Bar()->GetDlgItem(2081)->SetWindowText("150");
    Bar()->GetDlgItem(2082)->SetWindowText("120");
    Bar()->GetDlgItem(2086)->SetWindowText("30");
    ClickAt({3500, 4000});
    ASSERT_EQ(panel, Shown(kind));
    EXPECT_EQ(second, panel->m_pObject);
    EXPECT_EQ((std::vector<std::string>{Shows(7500), Shows(4000), Shows(9000), Shows(0), "150", "120", "30"}),
              (std::vector<std::string>{Item(2072), Item(2073), Item(2077), Item(2079), Item(2081), Item(2082),
                                        Item(2086)}));

    ClickAt({500, 6000});
    panel = Shown(kind);
    ASSERT_NE(nullptr, panel);
    EXPECT_EQ(kTypeSpline, kind);
    EXPECT_EQ(spline, panel->m_pObject);
    EXPECT_EQ(2278u, Bar()->GetItemID(CCurveBarPanel::kCloseItem));
    EXPECT_EQ(CString("属性条: 样条曲线"), Bar()->GetTitle());
    // The spline's centre takes nothing below 0, unlike the Bezier's.
    const std::vector<std::string> refused = Leave(2260, "-12.50", 2261);
    ASSERT_EQ(1u, refused.size());
    EXPECT_EQ(0u, refused[0].rfind(LoadResString(3735, 0).c_str(), 0)) << refused[0];

    // The tools of "画图(&D)" show the defaults of the parameter set.
    view->Selection().ClearSelection(1);
    struct Tool {
        UINT command;
        int kind;
        const char* title;
    } tools[] = {{32850, kTypeBezier, "属性条: Bezier曲线"}, {32857, kTypeSpline, "属性条: 样条曲线"}};
    for (const Tool& t : tools) {
        // Both commands stay greyed: their handlers choose the tools.
        view->OnToolCommand(t.command);
        panel = Shown(kind);
        ASSERT_NE(nullptr, panel) << t.title;
        EXPECT_EQ(t.kind, kind);
        EXPECT_EQ(CString(t.title), Bar()->GetTitle());
        EXPECT_EQ(main->GetObjectParams().GetDefaultObject(t.kind), panel->m_pObject);
        EXPECT_EQ(0, panel->m_bEnable) << "a tool's default";
    }
}

}  // namespace test_file_shell_curvebarpath_test

namespace test_file_shell_curvebarlook_test {

namespace {

class CurveBarsFrame : public mainframetest::MainFrameTest {};

// The Bezier panel in a 1280 x 1024 frame: every control inside the bar with
// room for its text, the mirror buttons with their pictures.
TEST_F(CurveBarsFrame, FirstRunBarsLooksAsItsTemplateSays) {
    frame->MoveWindow(0, 0, 1280, 1024);
    frame->ShowWindow(SW_SHOW);
    CTBezier bezier;
    for (int i = 0; i < 4; ++i) bezier.m_nodes.AddTail(CurveNode(i * 1000, 0, i % 3 ? kNodeCubicControl : kNodeCorner, 0));
    bezier.RecalcBoundsFromNodes(TRUE);
    frame->PreparePropertyBar(CPropertyBar::kGroupNone, &bezier, 1);
    CPropertyBar* bar = frame->GetPropertyBar();
    ASSERT_NE(nullptr, bar);
    ASSERT_EQ(1, bar->ShowObject(nullptr, &bezier, frame, 1));
    QCoreApplication::processEvents();
    testsupport::CheckControlsApartAndWhole(bar->Widget(), "propertybar_bezier");
    CRect barRect;
    bar->GetWindowRect(&barRect);
    for (UINT id = 2072; id <= 2090; ++id) {
        CWnd* control = bar->GetDlgItem(static_cast<int>(id));
        if (!control) continue;
        CRect r;
        control->GetWindowRect(&r);
        EXPECT_TRUE(r.left >= barRect.left && r.right <= barRect.right && r.top >= barRect.top &&
                    r.bottom <= barRect.bottom)
            << id;
    }
    auto* mirror = dynamic_cast<CButton*>(bar->GetDlgItem(2088));
    ASSERT_NE(nullptr, mirror);
    CBitmap expected;
    ASSERT_TRUE(LoadBitmapResource(expected, 155));
    ASSERT_NE(nullptr, mirror->GetBitmap());
    ASSERT_NE(nullptr, mirror->GetBitmap()->Image());
    EXPECT_EQ(*expected.Image(), *mirror->GetBitmap()->Image());
    bar->ShowPagePanel(nullptr, nullptr);
}

}  // namespace

}  // namespace test_file_shell_curvebarlook_test
