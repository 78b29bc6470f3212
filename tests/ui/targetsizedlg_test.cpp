// The target size dialog, driven as a person would: the measured length and
// angle of the line, the matrix that OK gives for the typed target, the
// unit switch, and its look.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "foundation/units.h"
#include "geometry/matrix.h"
#include "platform/win/dialogs/dlgtemplate.h"
#include "shell/targetsizedlg.h"
// Qt last: its keywords would rename members of the program's headers.
#include "tests/support/dialog_driver.h"
#include "tests/support/uicheck.h"

namespace test_file_ui_targetsizedlg_test {

using namespace testsupport;

namespace {

using Dlg = CTargetSizeDlg;

// Runs the target size dialog modally and checks the matrix it leaves for a line from a base point
// to a second point. Each test sets up the dialog's points, queues a script with the driver and
// calls DoModal, which runs the script against the open window. The script reads and types into
// the controls and must end with a click that closes the dialog, or DoModal would not return.
// After that the matrix is judged by where it sends known points.
std::string Text(CWnd* w, int id) { return w->GetDlgItem(id)->GetWindowText().c_str(); }

class TargetSizeDlgTest : public TemplateTest {
protected:
    // The scope holds the driver's address, so the driver is declared first: members are built in
    // this order and destroyed in reverse.
    DialogDriver driver;
    DriverScope scope{&driver};
};

POINT Apply(const AffineMatrix& m, POINT p) {
    // TransformPoint changes its argument in place. The point is taken by value, so the caller's
    // row keeps its numbers.
    TransformPoint(p, m);
    return p;
}

}  // namespace

TEST_F(TargetSizeDlgTest, OkTurnsAndScalesAboutTheBasePoint) {
    struct Row {
        const char* name;
        POINT second;        // the base point is (1000, 2000)
        const char* length;  // shown, mm
        const char* angle;   // shown, degrees
        const char* typedLength;
        const char* typedAngle;
        POINT probe;         // where the second point goes
    };
    // In the first row the line is (600, -800), 1000 units or 10.00 mm long. Typing 20 doubles it,
    // so the second point lands on (1000 + 1200, 2000 - 1600) = (2200, 400). A null typed value
    // leaves that edit as the dialog filled it.
    const Row rows[] = {
        // 306.8698...: the edits cut to their decimals, they do not round.
        {"twice as long", {1600, 1200}, "10.00", "306.86", "20", nullptr, {2200, 400}},
        // The line straight right, to be turned to 90 degrees less: a
        // quarter turn anticlockwise as seen.
        {"a quarter turn", {1500, 2000}, "5.00", "0.00", nullptr, "-90", {1000, 1500}},
        {"untouched", {1500, 2000}, "5.00", "0.00", nullptr, nullptr, {1500, 2000}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Dlg dlg;
        dlg.m_ptBase = POINT{1000, 2000};
        dlg.m_ptSecond = r.second;
        // The script captures the row by reference, which holds because DoModal runs it within the
        // same pass of the loop.
        driver.scripts.push_back([&](CWnd* w) {
            EXPECT_EQ(Text(w, Dlg::kIdLength), r.length);
            EXPECT_EQ(Text(w, Dlg::kIdAngle), r.angle);
            EXPECT_EQ(Text(w, Dlg::kIdTargetLength), r.length);
            EXPECT_EQ(static_cast<CComboBox*>(w->GetDlgItem(Dlg::kIdUnit))->GetCurSel(), 1);
            if (r.typedLength) TypeInto(w->GetDlgItem(Dlg::kIdTargetLength), r.typedLength);
            if (r.typedAngle) TypeInto(w->GetDlgItem(Dlg::kIdTargetAngle), r.typedAngle);
            Click(w->GetDlgItem(IDOK));
        });
        ASSERT_EQ(dlg.DoModal(), IDOK);
        // The base point is the fixed point of the turn and the scaling, so it must come back
        // exactly. The second point may be off by one unit from rounding.
        const POINT base = Apply(dlg.m_matrix, dlg.m_ptBase);
        EXPECT_EQ(base.x, 1000);
        EXPECT_EQ(base.y, 2000);
        const POINT p = Apply(dlg.m_matrix, r.second);
        EXPECT_NEAR(p.x, r.probe.x, 1);
        EXPECT_NEAR(p.y, r.probe.y, 1);
    }
}

TEST_F(TargetSizeDlgTest, TheUnitSwitchConvertsBothLengthsAndKeepsTheFactor) {
    Dlg dlg;
    dlg.m_ptBase = POINT{0, 0};
    dlg.m_ptSecond = POINT{1000, 0};
    driver.scripts.push_back([&](CWnd* w) {
        // 30 mm against the measured 10 mm is a factor of 3. In the next unit the same lengths
        // read 1.00 and 3.00, so the matrix must still send 1000 to 3000.
        TypeInto(w->GetDlgItem(Dlg::kIdTargetLength), "30");
        ChooseComboItem(w->GetDlgItem(Dlg::kIdUnit), 2);
        EXPECT_EQ(Text(w, Dlg::kIdLength), "1.00");
        EXPECT_EQ(Text(w, Dlg::kIdTargetLength), "3.00");
        Click(w->GetDlgItem(IDOK));
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_nUnit, 2);
    const POINT p = Apply(dlg.m_matrix, POINT{1000, 0});
    EXPECT_NEAR(p.x, 3000, 1);
    EXPECT_NEAR(p.y, 0, 1);
}

TEST_F(TargetSizeDlgTest, ATargetThatIsNoNumberOrOutOfRangeKeepsTheDialogOpen) {
    for (const char* typed : {"abc", "100000"}) {
        SCOPED_TRACE(typed);
        // The driver lives through the whole loop, so the messages of the previous pass are
        // dropped before this one counts its own.
        driver.boxes.clear();
        Dlg dlg;
        dlg.m_ptSecond = POINT{700, 0};
        driver.scripts.push_back([&](CWnd* w) {
            TypeInto(w->GetDlgItem(Dlg::kIdTargetLength), typed);
            Click(w->GetDlgItem(IDOK));
            // One message has been shown and the window still takes clicks. The IDCANCEL result
            // then proves that OK did not close it.
            EXPECT_EQ(driver.boxes.size(), 1u);
            Click(w->GetDlgItem(IDCANCEL));
        });
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    }
}

TEST_F(TargetSizeDlgTest, CancelLeavesTheIdentity) {
    Dlg dlg;
    dlg.m_ptSecond = POINT{700, 0};
    driver.scripts.push_back([&](CWnd* w) {
        // 99 mm for a 7 mm line would scale by about 14, so a matrix changed while typing would
        // show in the check below.
        TypeInto(w->GetDlgItem(Dlg::kIdTargetLength), "99");
        Click(w->GetDlgItem(IDCANCEL));
    });
    ASSERT_EQ(dlg.DoModal(), IDCANCEL);
    const POINT p = Apply(dlg.m_matrix, POINT{700, 0});
    EXPECT_EQ(p.x, 700);
    EXPECT_EQ(p.y, 0);
}

TEST_F(TargetSizeDlgTest, LooksAsItsTemplateSays) {
    stitchora::win::DialogTemplate t;
    ASSERT_TRUE(stitchora::win::LoadDialogTemplate(Dlg::IDD, t));
    Dlg dlg;
    dlg.m_ptSecond = POINT{500, -500};
    driver.scripts.push_back([&](CWnd* w) {
        EXPECT_EQ(w->GetWindowText(), CString("目标尺寸"));
        CheckDialogLook(dlg, t.cx, t.cy, "dialog_367");
        CheckControlsAtTemplateRects(dlg, t);
        Click(w->GetDlgItem(IDCANCEL));
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

}  // namespace test_file_ui_targetsizedlg_test
