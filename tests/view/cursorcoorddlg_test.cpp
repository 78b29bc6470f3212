// Exact point input: the coordinates dialog driven as a person would, and
// the view's D-key input that opens it at a press.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "document/drawingdoc.h"
#include "foundation/units.h"
#include "foundation/viewmapping.h"
#include "objects/shapes/line.h"
#include "platform/win/controls/controls.h"
#include "platform/win/cwnd.h"
#include "platform/win/docview.h"
#include "platform/win/keystate.h"
#include "tests/support/dialog_driver.h"
#include "tests/support/uicheck.h"
#include "ui/dialogs/cursorcoorddlg.h"
#include "view/drawingview.h"
#include "view/tools/navigation/measuretool.h"
#include "view/tools/snap.h"

namespace test_file_view_cursorcoorddlg_test {

using namespace testsupport;

namespace {

// A letter's virtual-key code is its ASCII code, so 0x44 is 'D'; Windows defines no VK_ name for
// letters.
constexpr UINT kKeyD = 0x44;

// Gives each test a document with one view inside a plain frame window. The display unit and the
// table of held keys outlive a test, so SetUp puts both into a known state and TearDown does so
// again for whatever runs next.
class CursorCoordTest : public ::testing::Test {
protected:
    void SetUp() override {
        stitchora::win::ResetKeyTable();
        m_savedUnit = g_nDisplayUnit;
        // The tests type numbers in millimetres and compare design units: one millimetre is 100
        // units, so "12.5" stands for 1250.
        g_nDisplayUnit = kUnitMM;
        frame = new CFrameWnd;
        ASSERT_TRUE(frame->LoadFrame(0, WS_OVERLAPPEDWINDOW | WS_VISIBLE));
        view = new CDrawingView;
        // The view joins the document before its window is created, so code that runs during the
        // creation can already reach the document.
        doc.AddView(view);
        ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), frame, 1));
    }
    void TearDown() override {
        // A test may end with the view holding the mouse capture, as the first one does. It is
        // released while the window still exists.
        if (CWnd::GetCapture() == view) ReleaseCapture();
        frame->DestroyWindow();
        g_nDisplayUnit = m_savedUnit;
        stitchora::win::ResetKeyTable();
    }
    // Returns a copy of the control's text, so a script can keep it for checks after the dialog
    // has closed. The id must exist in the dialog, because the result of GetDlgItem is used
    // without a check.
    static std::string Text(CWnd* w, int id) { return w->GetDlgItem(id)->GetWindowText().c_str(); }

    CDrawingDoc doc;
    CFrameWnd* frame = nullptr;
    CDrawingView* view = nullptr;
    int m_savedUnit = kUnitMM;
};

// The typed values are offsets from the reference: x is 1000 + 12.5 * 100 = 2250 and y is 2000 - 3
// * 100 = 1700. The press position (40, 30) plays no part in the result.
TEST_F(CursorCoordTest, DHeldAtAPressTakesTheTypedPointRelativeToTheReference) {
    stitchora::win::NoteKeyDown(kKeyD);
    view->SetCapture();
    const POINT reference = {1000, 2000};
    DialogDriver driver;
    DriverScope scope(&driver);
    // Both flags start with the opposite of the expected value, so a script that never ran fails
    // the test instead of passing it.
    bool capturedDuring = true;
    bool relativeEnabled = false;
    // The script runs while EnterPointByDialog is still waiting for its dialog. Whatever has to be
    // seen during that time is stored through references and checked after the call returns.
    driver.scripts.push_back([&](CWnd* w) {
        capturedDuring = CWnd::GetCapture() == view;
        relativeEnabled = w->GetDlgItem(CCursorCoordDlg::kIdRelative)->IsWindowEnabled();
        TypeInto(w->GetDlgItem(CCursorCoordDlg::kIdX), "12.5");
        TypeInto(w->GetDlgItem(CCursorCoordDlg::kIdY), "-3");
        Click(w->GetDlgItem(CCursorCoordDlg::kIdRelative));  // "相对坐标"
        Click(w->GetDlgItem(IDOK));
    });
    // The result tells three cases apart: 1 when a point was entered, 0 when D is not held and no
    // dialog opens, and -1 when the dialog was cancelled. The next test covers the other two.
    EXPECT_EQ(view->Snapping().EnterPointByDialog(40, 30, &reference), 1);
    EXPECT_FALSE(capturedDuring) << "the capture is released while the dialog is open";
    EXPECT_TRUE(relativeEnabled);
    EXPECT_EQ(CWnd::GetCapture(), view) << "and taken again after";
    EXPECT_EQ(view->Snapping().IsSnapped(), 1);
    EXPECT_EQ(view->Snapping().m_snap.design.x, 2250);
    EXPECT_EQ(view->Snapping().m_snap.design.y, 1700);
    // DesignToDevice converts in place, so w starts as the expected design point and ends as its
    // window position. The snap state has to hold both forms of the same point.
    POINT w = {2250, 1700};
    view->Viewport().DesignToDevice(w);
    EXPECT_EQ(view->Snapping().m_snap.window.x, w.x);
    EXPECT_EQ(view->Snapping().m_snap.window.y, w.y);
}

TEST_F(CursorCoordTest, CancelLeavesTheSnapStateAndNoDNoDialog) {
    // This call has to come before NoteKeyDown, since it checks the case of D not being held. No
    // driver is in place yet either.
    EXPECT_EQ(view->Snapping().EnterPointByDialog(40, 30, nullptr), 0) << "D not held: no dialog";
    stitchora::win::NoteKeyDown(kKeyD);
    view->Snapping().m_snap.snapped = 0;
    // Four different marker values, so a write to a single coordinate, or a swap of two, shows up
    // after the cancel.
    view->Snapping().m_snap.design = {7, 8};
    view->Snapping().m_snap.window = {9, 10};
    DialogDriver driver;
    DriverScope scope(&driver);
    bool relativeEnabled = true;
    driver.scripts.push_back([&](CWnd* w) {
        relativeEnabled = w->GetDlgItem(CCursorCoordDlg::kIdRelative)->IsWindowEnabled();
        // The field is changed before the cancel; a dialog that passed its values on regardless
        // would move design.x from 7 to 5000.
        TypeInto(w->GetDlgItem(CCursorCoordDlg::kIdX), "50");
        Click(w->GetDlgItem(IDCANCEL));
    });
    EXPECT_EQ(view->Snapping().EnterPointByDialog(40, 30, nullptr), -1);
    EXPECT_FALSE(relativeEnabled) << "no reference: \"相对坐标\" disabled";
    EXPECT_EQ(view->Snapping().IsSnapped(), 0);
    EXPECT_EQ(view->Snapping().m_snap.design.x, 7);
    EXPECT_EQ(view->Snapping().m_snap.design.y, 8);
    EXPECT_EQ(view->Snapping().m_snap.window.x, 9);
    EXPECT_EQ(view->Snapping().m_snap.window.y, 10);
}

// With a null reference the tick box is disabled, so the click on it leaves the values absolute: 1
// mm and 2 mm become 100 and 200 design units.
TEST_F(CursorCoordTest, RelativeTickedWithoutAReferenceTakesAbsoluteValues) {
    stitchora::win::NoteKeyDown(kKeyD);
    DialogDriver driver;
    DriverScope scope(&driver);
    driver.scripts.push_back([&](CWnd* w) {
        TypeInto(w->GetDlgItem(CCursorCoordDlg::kIdX), "1");
        TypeInto(w->GetDlgItem(CCursorCoordDlg::kIdY), "2");
        Click(w->GetDlgItem(CCursorCoordDlg::kIdRelative));  // disabled: no effect
        Click(w->GetDlgItem(IDOK));
    });
    EXPECT_EQ(view->Snapping().EnterPointByDialog(40, 30, nullptr), 1);
    EXPECT_EQ(view->Snapping().m_snap.design.x, 100);
    EXPECT_EQ(view->Snapping().m_snap.design.y, 200);
}

TEST_F(CursorCoordTest, SwitchingTheUnitConvertsAndLimitsTheValues) {
    struct Row {
        int unit;
        const char* x;
        const char* y;
        double limit;
    };
    const Row rows[] = {
        {kUnitCM, "2.540", "-1.270", 327.6},
        {kUnitInch, "1.0000", "-0.5000", 32760 * 0.1 / 25.4},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.unit);
        DialogDriver driver;
        DriverScope scope(&driver);
        // With 0 as the fifth argument the two numbers are design units. The window-point test
        // below passes -1 there to have them taken as a position in the view.
        CCursorCoordDlg dlg(view, view, 2540, -1270, 0, nullptr);
        std::string mmX, shownX, shownY;
        double maxX = 0, minY = 0;
        driver.scripts.push_back([&](CWnd* w) {
            mmX = Text(w, CCursorCoordDlg::kIdX);
            // The unit constant serves as the index of the combo box entry too, so the order of
            // the entries has to match the constants.
            ChooseComboItem(w->GetDlgItem(CCursorCoordDlg::kIdUnit), r.unit);
            shownX = Text(w, CCursorCoordDlg::kIdX);
            shownY = Text(w, CCursorCoordDlg::kIdY);
            // One bound is read from each field, the largest x and the smallest y; both are
            // expected at the same distance from zero.
            maxX = dlg.m_editX.m_dMaximum;
            minY = dlg.m_editY.m_dMinimum;
            Click(w->GetDlgItem(IDOK));
        });
        ASSERT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(mmX, "25.40");
        EXPECT_EQ(shownX, r.x);
        EXPECT_EQ(shownY, r.y);
        EXPECT_NEAR(maxX, r.limit, 1e-9);
        EXPECT_NEAR(minY, -r.limit, 1e-9);
        EXPECT_EQ(dlg.m_nUnit, r.unit);
        EXPECT_NEAR(dlg.m_x, 2540, 1e-6) << "back in design units after OK";
        EXPECT_NEAR(dlg.m_y, -1270, 1e-6);
    }
}

// One notch of a coordinate's spin moves it by 10 mm in the metric units
// and by 0.1 inch.
TEST_F(CursorCoordTest, OneSpinNotchStepsTenMillimetresOrATenthOfAnInch) {
    struct Row {
        int unit;
        const char* up;
    };
    // Every row starts from 2540 design units. That is 254.0 tenths of a millimetre, and 10 mm
    // more gives 354.0; 25.40 becomes 35.40, 2.540 becomes 3.540, and one inch becomes 1.1000.
    const Row rows[] = {{kUnitTenthMM, "354.0"}, {kUnitMM, "35.40"}, {kUnitCM, "3.540"}, {kUnitInch, "1.1000"}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.unit);
        DialogDriver driver;
        DriverScope scope(&driver);
        CCursorCoordDlg dlg(view, view, 2540, 0, 0, nullptr);
        std::string shown;
        driver.scripts.push_back([&](CWnd* w) {
            ChooseComboItem(w->GetDlgItem(CCursorCoordDlg::kIdUnit), r.unit);
            CWnd* spin = BuddySpinOf(w, CCursorCoordDlg::kIdX);
            // A failed ASSERT leaves only this lambda, not the test. The string shown then stays
            // empty, and the comparison after DoModal fails as well.
            ASSERT_NE(spin, nullptr);
            ClickSpinArrow(spin, true);
            shown = Text(w, CCursorCoordDlg::kIdX);
            Click(w->GetDlgItem(IDCANCEL));
        });
        dlg.DoModal();
        EXPECT_EQ(shown, r.up);
    }
}

TEST_F(CursorCoordTest, AnUnlistedDisplayUnitKeepsItsValuesWithMillimetreLimits) {
    // This unit has no entry in the combo box, hence the expected selection of -1. The value is
    // shown unconverted as 2540.00, while the limit is the millimetre one, 3276. TearDown puts the
    // earlier unit back.
    g_nDisplayUnit = kUnitDesign;
    DialogDriver driver;
    DriverScope scope(&driver);
    CCursorCoordDlg dlg(view, view, 2540, 0, 0, nullptr);
    int selected = 0;
    std::string shownX;
    double maxX = 0;
    driver.scripts.push_back([&](CWnd* w) {
        selected = static_cast<CComboBox*>(w->GetDlgItem(CCursorCoordDlg::kIdUnit))->GetCurSel();
        shownX = Text(w, CCursorCoordDlg::kIdX);
        maxX = dlg.m_editX.m_dMaximum;
        Click(w->GetDlgItem(IDOK));
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(selected, -1);
    EXPECT_EQ(shownX, "2540.00");
    EXPECT_NEAR(maxX, 3276.0, 1e-9);
    EXPECT_NEAR(dlg.m_x, 2540, 1e-6);
}

TEST_F(CursorCoordTest, AWindowPointConfirmedUnchangedIsTheSameDesignPoint) {
    ViewMapping vm;
    view->Viewport().GetViewTransform(vm);
    double ex = 0, ey = 0;
    // The expected point is computed in doubles from the view's own transform, so no rounding to
    // whole design units enters the comparison.
    MapClientToDocD(123, 77, ex, ey, vm);
    DialogDriver driver;
    DriverScope scope(&driver);
    CCursorCoordDlg dlg(view, view, 123, 77, -1, nullptr);
    driver.scripts.push_back([](CWnd* w) { Click(w->GetDlgItem(IDOK)); });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    // mm with 2 decimals: within half a hundredth of a millimetre.
    EXPECT_NEAR(dlg.m_x, ex, 0.5);
    EXPECT_NEAR(dlg.m_y, ey, 0.5);
    EXPECT_EQ(dlg.m_bRelative, 0);
}

// A point typed at a press (D held) reaches the tool as the snapped point of
// that press: the same as a click on the spot.
TEST_F(CursorCoordTest, ATypedPointReachesTheToolAsAClickOnThatSpot) {
    // The number under which the view's tools provide the measuring tool; the dynamic_cast below
    // fails the test if that stops being so.
    constexpr int kMeasureTool = 32;
    view->m_nTool = kMeasureTool;
    // With the snaps on, a click could be pulled to a grid point, guide or object, and the real
    // click would no longer land exactly on the spot.
    view->m_bGridSnap = view->m_bGuideSnap = view->m_bObjectSnap = 0;
    const POINT spotClient = {40, 30};
    POINT spot = spotClient;
    view->Viewport().DeviceToDesign(spot);
    auto* measure = dynamic_cast<CMeasureTool*>(view->Tools().GetCurrentTool());
    ASSERT_NE(measure, nullptr);
    // Sends a left press and returns the start of the line the tool began, or (-1, -1) when it
    // began none. The start is copied before Cancel, which ends the measurement so that the next
    // press begins a new one.
    auto press = [&](POINT client) {
        view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKEPOINTLPARAM(client.x, client.y));
        const CLine* line = measure->Line();
        const POINT start = line ? line->m_pt[0] : POINT{-1, -1};
        measure->Cancel();
        return start;
    };

    // Typed, in millimetres, at a press elsewhere.
    char x[32], y[32];
    // Two decimals of a millimetre are exactly one design unit, so the text loses nothing: 1234
    // units are typed as 12.34.
    std::snprintf(x, sizeof x, "%.2f", spot.x / 100.0);
    std::snprintf(y, sizeof y, "%.2f", spot.y / 100.0);
    DialogDriver driver;
    DriverScope scope(&driver);
    driver.scripts.push_back([&](CWnd* w) {
        TypeInto(w->GetDlgItem(CCursorCoordDlg::kIdX), x);
        TypeInto(w->GetDlgItem(CCursorCoordDlg::kIdY), y);
        Click(w->GetDlgItem(IDOK));
    });
    stitchora::win::NoteKeyDown(kKeyD);
    // The press is made well away from the spot, so a line that starts on the spot must have taken
    // its start from the typed values.
    const POINT typed = press(POINT{200, 150});
    // D has to be up before the second press, which is meant as an ordinary click without a
    // dialog.
    stitchora::win::NoteKeyUp(kKeyD);
    EXPECT_TRUE(driver.scripts.empty()) << "the press opened the dialog";

    const POINT clicked = press(spotClient);
    EXPECT_EQ(typed.x, spot.x);
    EXPECT_EQ(typed.y, spot.y);
    EXPECT_EQ(clicked.x, typed.x);
    EXPECT_EQ(clicked.y, typed.y);
}

TEST_F(CursorCoordTest, LooksAsItsTemplateSays) {
    stitchora::win::DialogTemplate t;
    ASSERT_TRUE(stitchora::win::LoadDialogTemplate(CCursorCoordDlg::IDD, t));
    DialogDriver driver;
    DriverScope scope(&driver);
    const POINT reference = {0, 0};
    // The dialog gets a reference point here, the case in which its relative tick box is enabled.
    CCursorCoordDlg dlg(view, view, 0, 0, 0, &reference);
    driver.scripts.push_back([&](CWnd* w) {
        CheckDialogLook(dlg, t.cx, t.cy, "dialog_357");
        CheckControlsAtTemplateRects(dlg, t);
        Click(w->GetDlgItem(IDCANCEL));
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

}  // namespace

}  // namespace test_file_view_cursorcoorddlg_test
