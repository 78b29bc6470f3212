// The step-and-repeat parameters dialog (338), driven as a person would.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "objects/curves/polyline.h"
#include "platform/base/collections.h"
#include "platform/win/dialogs/dlgtemplate.h"
#include "platform/win/keystate.h"
#include "ui/dialogs/steprepeatdlg.h"
// Qt last: its keywords would rename members of the document.
#include "tests/support/dialog_driver.h"
#include "tests/support/uicheck.h"
#include "tests/support/workbuffer.h"

namespace test_file_ui_steprepeatdlg_test {

using namespace testsupport;

namespace {

std::string Text(CWnd* w, int id) { return w->GetDlgItem(id)->GetWindowText().c_str(); }
bool Enabled(CWnd* w, int id) { return w->GetDlgItem(id)->IsWindowEnabled() != FALSE; }

// A person holding Ctrl down while clicking.
void CtrlClick(CWnd* w) {
    // The key has to be released again below, or the next plain Click would still count as a Ctrl
    // click and move point 2.
    SendKey(QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier);
    Click(w);
    SendKey(QEvent::KeyRelease, Qt::Key_Control, Qt::NoModifier);
}

// A point inside a control, in its dialog's client coordinates.
QPoint InDialog(CWnd* dlg, int id, double fx, double fy) {
    // fx and fy are fractions of the control's size: 0.5 and 0.5 hit its middle, and an fx of 1.05
    // lands a twentieth of the width beyond its right edge. The rectangle arrives in screen
    // coordinates and is converted before use.
    CRect r;
    dlg->GetDlgItem(id)->GetWindowRect(&r);
    dlg->ScreenToClient(&r);
    return QPoint(r.left + static_cast<int>(r.Width() * fx), r.top + static_cast<int>(r.Height() * fy));
}

// Opens the dialog on a list with a single outline. The declaration order matters: members are
// destroyed in reverse, so the scope ends before the driver it refers to, and the dialog goes
// before the list it points at.
class StepRepeatTest : public ::testing::Test {
protected:
    void SetUp() override {
        stitchora::win::ResetKeyTable();
        // Fixed base units make the pixel size of the dialog independent of the machine's font,
        // which the comparison with the template relies on.
        stitchora::win::SetFixedDialogBaseUnits(CSize(6, 13));
        // An outline 20 mm wide and 40 mm high, without stitches.
        const POINT corners[5] = {{1000, 2000}, {3000, 2000}, {3000, 6000}, {1000, 6000}, {1000, 2000}};
        // One unit is 0.01 mm, so x from 1000 to 3000 makes 20 mm. The extent starts at (1000,
        // 2000) and not at the origin, which keeps absolute positions apart from those the dialog
        // shows relative to the corner. The fifth point repeats the first to close the outline.
        outline = std::make_unique<CPolyLine>(corners, 5);
        list.AddTail(outline.get());
        dlg.m_pObjects = &list;
    }
    void TearDown() override {
        // Only unhooks the pointer; the outline itself is freed by its unique_ptr.
        list.RemoveAll();
        stitchora::win::SetFixedDialogBaseUnits(CSize(0, 0));
        stitchora::win::ResetKeyTable();
    }
    // The list holds only the caller's object, as before.
    void ExpectListUnchanged() {
        ASSERT_EQ(list.GetCount(), 1);
        EXPECT_EQ(list.GetHead(), outline.get());
    }

    std::unique_ptr<CPolyLine> outline;
    CObList list;
    CStepRepeatDlg dlg;
    ScopedWorkBuffer workBuffer;  // the curves are drawn through it
    DialogDriver driver;
    DriverScope scope{&driver};
};

TEST_F(StepRepeatTest, PositionButtonsMovePointOneOrWithCtrlPointTwoAndItsAngle) {
    driver.scripts.push_back([&](CWnd* w) {
        EXPECT_FALSE(Enabled(w, 1025)) << "第一针位 without stitches";
        EXPECT_FALSE(Enabled(w, 1026)) << "最后针位 without stitches";
        EXPECT_EQ(Text(w, 1233), "20.00");
        EXPECT_EQ(Text(w, 1234), "40.00");
        EXPECT_EQ(Text(w, 1235), "10.00") << "point 1 at the centre";
        EXPECT_EQ(Text(w, 1236), "20.00");
        EXPECT_EQ(Text(w, 1238), "20.00") << "point 2 in the middle of the right edge";
        EXPECT_EQ(Text(w, 1237), "20.00");
        EXPECT_EQ(Text(w, 1218), "0.00");
        EXPECT_TRUE(w->IsDlgButtonChecked(1024)) << "中心";

        CtrlClick(w->GetDlgItem(1023));  // "右下" with Ctrl: point 2
        EXPECT_EQ(Text(w, 1238), "20.00");
        EXPECT_EQ(Text(w, 1237), "40.00");
        EXPECT_EQ(Text(w, 1235), "10.00") << "point 1 stays";
        // From (10, 20) to (20, 40) the step is 10 across and 20 down, and atan(20 / 10) is 63.43
        // degrees. Angles grow clockwise because y runs downwards.
        EXPECT_EQ(Text(w, 1218), "63.43") << "towards (10, 20) down and right";

        Click(w->GetDlgItem(1016));  // "左上": point 1, the angle stays
        EXPECT_EQ(Text(w, 1235), "0.00");
        EXPECT_EQ(Text(w, 1236), "0.00");
        // Seen from (0, 0), point 2 at (20, 40) lies in the same direction as before: atan(40 /
        // 20) is again 63.43.
        EXPECT_EQ(Text(w, 1218), "63.43");
        EXPECT_TRUE(w->IsDlgButtonChecked(1016));
        EXPECT_FALSE(w->IsDlgButtonChecked(1024));

        // With this button chosen a plain click moves point 2, which otherwise takes Ctrl. The
        // line from (0, 0) to (20, 0) is level, hence the angle 0.00 below.
        Click(w->GetDlgItem(1325));  // point 2 selected: buttons move point 2
        Click(w->GetDlgItem(1018));  // "右上"
        EXPECT_EQ(Text(w, 1238), "20.00");
        EXPECT_EQ(Text(w, 1237), "0.00");
        EXPECT_EQ(Text(w, 1218), "0.00");
        Click(w->GetDlgItem(IDCANCEL));
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    ExpectListUnchanged();
}

TEST_F(StepRepeatTest, ATypedAngleTurnsPointTwoAboutPointOne) {
    driver.scripts.push_back([&](CWnd* w) {
        TypeInto(w->GetDlgItem(1235), "2");
        TypeInto(w->GetDlgItem(1236), "3");
        TypeInto(w->GetDlgItem(1238), "5");
        TypeInto(w->GetDlgItem(1237), "7");
        // From (2, 3) to (5, 7) the step is 3 and 4: atan(4 / 3) is 53.13 degrees and the distance
        // is 5. The typed angles below keep that distance, so 270 gives y = 3 - 5 = -2 and 90
        // gives y = 3 + 5 = 8.
        EXPECT_EQ(Text(w, 1218), "53.13") << "the angle follows point 2";
        EXPECT_FALSE(w->IsDlgButtonChecked(1024)) << "typing point 1 leaves no position button";
        TypeInto(w->GetDlgItem(1218), "270");
        EXPECT_EQ(Text(w, 1238), "2.00");
        EXPECT_EQ(Text(w, 1237), "-2.00") << "270 degrees points up on the screen";
        TypeInto(w->GetDlgItem(1218), "90");
        EXPECT_EQ(Text(w, 1238), "2.00");
        EXPECT_EQ(Text(w, 1237), "8.00") << "90 degrees points down";
        Click(w->GetDlgItem(IDOK));
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    // Absolute design units: the extent's top-left corner plus mm / 0.01.
    EXPECT_NEAR(dlg.m_dRef1X, 1200.0, 1e-6);
    // The top edge at 2000 plus 3 / 0.01 makes 2300; for point 2 it is 2000 + 8 / 0.01 = 2800.
    EXPECT_NEAR(dlg.m_dRef1Y, 2300.0, 1e-6);
    EXPECT_NEAR(dlg.m_dRef2X, 1200.0, 1e-6);
    EXPECT_NEAR(dlg.m_dRef2Y, 2800.0, 1e-6);
    EXPECT_NEAR(dlg.m_dRefAngle, 90.0, 1e-9);
    ExpectListUnchanged();
}

TEST_F(StepRepeatTest, AClickInsideThePreviewSetsPointOneAndOutsideNothing) {
    driver.scripts.push_back([&](CWnd* w) {
        // Point 1 starts at the centre, so without this move the click on the middle further down
        // could not be told from no effect.
        Click(w->GetDlgItem(1016));  // point 1 to the top-left corner first
        ASSERT_EQ(Text(w, 1235), "0.00");
        // Outside the preview, beside it: nothing changes.
        Click(w, InDialog(w, 1081, 1.05, 0.5));
        EXPECT_EQ(Text(w, 1235), "0.00");
        EXPECT_TRUE(w->IsDlgButtonChecked(1016));
        ExpectListUnchanged();
        // The middle of the preview: the middle of the objects.
        Click(w, InDialog(w, 1081, 0.5, 0.5));
        // A click falls on a whole pixel of a scaled-down picture, so the position is only near
        // the centre; 2 mm are allowed.
        EXPECT_NEAR(std::stod(Text(w, 1235)), 10.0, 2.0);
        EXPECT_NEAR(std::stod(Text(w, 1236)), 20.0, 2.0);
        // The ids cover the position buttons and the two for the first and last stitch. None may
        // stay chosen once point 1 lies at a free place.
        for (int id = 1016; id <= 1026; ++id) EXPECT_FALSE(w->IsDlgButtonChecked(id)) << id;
        // Also checked while the dialog is open: drawing the preview may leave nothing in the
        // caller's list.
        ExpectListUnchanged();
        Click(w->GetDlgItem(IDCANCEL));
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    ExpectListUnchanged();
}

TEST_F(StepRepeatTest, ArrangementsEnableTheirFields) {
    driver.scripts.push_back([&](CWnd* w) {
        for (int id : {1177, 1179, 1336, 1338, 1337, 1219, 1178, 1027, 1028, 1030, 1031})
            EXPECT_FALSE(Enabled(w, id)) << "free arrangement: " << id;
        Click(w->GetDlgItem(1297));  // "矩形"
        EXPECT_TRUE(Enabled(w, 1177));
        EXPECT_TRUE(Enabled(w, 1179));
        EXPECT_TRUE(Enabled(w, 1336)) << "2 rows";
        TypeInto(w->GetDlgItem(1177), "1");
        EXPECT_FALSE(Enabled(w, 1336)) << "1 row: no row spacing";
        EXPECT_TRUE(Enabled(w, 1338));
        EXPECT_FALSE(Enabled(w, 1219));
        // The spacing takes two steps: more than one row or column enables the switch, and the
        // switch enables its field.
        Click(w->GetDlgItem(1338));
        EXPECT_TRUE(Enabled(w, 1219)) << "column spacing switched on";
        Click(w->GetDlgItem(1298));  // "极线"
        for (int id : {1178, 1027, 1028, 1030, 1031}) EXPECT_TRUE(Enabled(w, id)) << id;
        EXPECT_FALSE(Enabled(w, 1177));
        Click(w->GetDlgItem(IDOK));
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_nArrangement, 2);
    // The 1 typed for the rectangle is kept although the later choice of "极线" has greyed the
    // field.
    EXPECT_EQ(dlg.m_dRows, 1.0);
    EXPECT_EQ(dlg.m_bColumnSpacing, 1);
    ExpectListUnchanged();
}

// One spin notch steps each field by its own increment: a row, a
// hundredth of a millimetre, five degrees.
TEST_F(StepRepeatTest, SpinArrowsStepEachFieldByItsIncrement) {
    // up is the text expected after one step upwards from the opening value, for instance 10.00 to
    // 10.01 for edit 1235.
    struct Row {
        int id;
        const char* up;
    };
    // The rectangle's fields first: "极线" greys them, and greyed fields
    // do not step.
    const Row rows[] = {{1177, "3"}, {1179, "3"}, {1337, "0.01"}, {1219, "0.01"}, {1178, "5"},
                        {1027, "5.00"}, {1235, "10.01"}, {1236, "20.01"}, {1218, "5.00"}};
    std::vector<std::string> shown;
    driver.scripts.push_back([&](CWnd* w) {
        Click(w->GetDlgItem(1297));  // "矩形": rows and columns
        Click(w->GetDlgItem(1336));
        Click(w->GetDlgItem(1338));
        for (const Row& r : rows) {
            // Switched only when the first of its fields is reached, since the rows before it need
            // the rectangle. The point edits at the end of the list work in either arrangement.
            if (r.id == 1178) Click(w->GetDlgItem(1298));  // "极线": count and angles
            CWnd* spin = BuddySpinOf(w, r.id);
            if (!spin) {
                // A placeholder keeps shown in step with rows, so the comparison by index below
                // still names the right field.
                shown.push_back("no spin");
                continue;
            }
            ClickSpinArrow(spin, true);
            shown.push_back(Text(w, r.id));
        }
        Click(w->GetDlgItem(IDCANCEL));
    });
    dlg.DoModal();
    ASSERT_EQ(shown.size(), std::size(rows));
    for (size_t i = 0; i < shown.size(); ++i) EXPECT_EQ(shown[i], rows[i].up) << rows[i].id;
}

TEST_F(StepRepeatTest, LooksAsItsTemplateSays) {
    stitchora::win::DialogTemplate t;
    ASSERT_TRUE(stitchora::win::LoadDialogTemplate(CStepRepeatDlg::IDD, t));
    driver.scripts.push_back([&](CWnd* w) {
        CheckDialogLook(dlg, t.cx, t.cy, "dialog_338");
        // The preview shows the objects and the marker in green on black.
        const QImage preview = w->GetDlgItem(1081)->ClientWidget()->grab().toImage();
        // Counts pixels with strong green and little red, which leaves out white, grey and the
        // black ground. More than 20 of them are enough to show that something was drawn.
        int green = 0;
        for (int y = 0; y < preview.height(); ++y)
            for (int x = 0; x < preview.width(); ++x)
                if (qGreen(preview.pixel(x, y)) > 200 && qRed(preview.pixel(x, y)) < 60) ++green;
        EXPECT_GT(green, 20);
        CheckControlsAtTemplateRects(dlg, t);
        Click(w->GetDlgItem(IDCANCEL));
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

}  // namespace

}  // namespace test_file_ui_steprepeatdlg_test
