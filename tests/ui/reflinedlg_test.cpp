// The reference line dialog (349), driven as a person would.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "objects/curves/polyline.h"
#include "objects/stitchrun.h"
#include "platform/base/collections.h"
#include "platform/win/dialogs/dlgtemplate.h"
#include "platform/win/keystate.h"
#include "stitch/stitchrecord.h"
#include "tests/objects/stitchtestsupport.h"
#include "ui/dialogs/reflinedlg.h"
// Qt last: its keywords would rename members of the document.
#include "tests/support/dialog_driver.h"
#include "tests/support/uicheck.h"
#include "tests/support/workbuffer.h"

namespace test_file_ui_reflinedlg_test {

using namespace testsupport;

namespace {

// Runs the reference line dialog on a list of objects and checks how its two end points travel.
// The four fields show P1 and P2 in millimetres from the top left corner of the objects' common
// bounds, with y growing downwards; after OK the dialog's members hold absolute design units, 100
// to the millimetre. The fixture builds an outline of 20 by 40 mm, optionally adds a stitch run,
// and hands the list to the dialog by address. Scripts are queued before DoModal and have to close
// the dialog.
std::string Text(CWnd* w, int id) { return w->GetDlgItem(id)->GetWindowText().c_str(); }

class RefLineTest : public ::testing::Test {
protected:
    // Fixed base units keep the layout independent of the machine's fonts. Clearing the key table
    // makes sure no Ctrl key held over from another test redirects a position button to P2.
    void SetUp() override {
        stitchora::win::ResetKeyTable();
        stitchora::win::SetFixedDialogBaseUnits(CSize(6, 13));
        // Objects 20 mm wide and 40 mm high from (1000, 2000).
        const POINT corners[5] = {{1000, 2000}, {3000, 2000}, {3000, 6000}, {1000, 6000}, {1000, 2000}};
        // The fifth corner repeats the first, which closes the rectangle.
        outline = std::make_unique<CPolyLine>(corners, 5);
        list.AddTail(outline.get());
        // The dialog gets the list's address, so objects that a test adds before DoModal are
        // included.
        dlg.m_pObjects = &list;
    }
    // The list holds plain pointers to objects the fixture owns, so it is emptied before they are
    // destroyed. Base units and key table are global and are put back for the tests that follow.
    void TearDown() override {
        list.RemoveAll();
        stitchora::win::SetFixedDialogBaseUnits(CSize(0, 0));
        stitchora::win::ResetKeyTable();
    }
    // Call this before DoModal. The run lies within the outline, so the common bounds stay
    // 1000..3000 by 2000..6000 and the zero point of the fields does not move.
    void AddStitches() {
        const StitchRecord recs[] = {stitchtest::Rec(0, 255, 1, 1200, 2500), stitchtest::Rec(0, 255, 1, 2000, 3000),
                                     stitchtest::Rec(0, 255, 1, 2800, 5900)};
        ASSERT_EQ(run.m_stitch.AppendFromStitchRecords(recs, 3), 1);
        // Set by hand, wide enough to hold the three needle points above.
        run.m_header.bounds = RECT{1100, 2400, 2900, 6000};
        list.AddTail(&run);
    }
    // Guards the caller's list against an object that the dialog adds for its drawing and leaves
    // behind, or puts in front of the outline.
    void ExpectListUnchanged(int count) {
        ASSERT_EQ(list.GetCount(), count);
        EXPECT_EQ(list.GetHead(), outline.get());
    }

    std::unique_ptr<CPolyLine> outline;
    CStitchRun run;
    CObList list;
    CRefLineDlg dlg;
    ScopedWorkBuffer workBuffer;  // the curves are drawn through it
    DialogDriver driver;
    // Declared after the driver it points to, so it is destroyed first.
    DriverScope scope{&driver};
};

// The start line runs from (0, 40) to (20, 40), the bottom edge. The steps build on each other: a
// plain position button moves P1 only, the same kind of button with Ctrl moves P2 only, and a
// typed coordinate clears the position choice.
TEST_F(RefLineTest, WithoutStitchesTheLineLiesOnTheBottomEdge) {
    driver.scripts.push_back([&](CWnd* w) {
        // These two buttons need stitches; they are enabled once the list holds a stitch run.
        EXPECT_FALSE(w->GetDlgItem(1025)->IsWindowEnabled());
        EXPECT_FALSE(w->GetDlgItem(1026)->IsWindowEnabled());
        EXPECT_EQ(Text(w, 1235), "0.00");
        EXPECT_EQ(Text(w, 1236), "40.00");
        EXPECT_EQ(Text(w, 1237), "20.00");
        EXPECT_EQ(Text(w, 1238), "40.00");
        Click(w->GetDlgItem(1016));  // "左上" moves P1
        EXPECT_EQ(Text(w, 1235), "0.00");
        EXPECT_EQ(Text(w, 1236), "0.00");
        EXPECT_EQ(Text(w, 1238), "40.00");
        // The key goes down before the click and up after it, since the dialog has to find Ctrl
        // held at the moment of the click.
        SendKey(QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier);
        Click(w->GetDlgItem(1024));  // "中心" with Ctrl moves P2
        SendKey(QEvent::KeyRelease, Qt::Key_Control, Qt::NoModifier);
        EXPECT_EQ(Text(w, 1237), "10.00");
        EXPECT_EQ(Text(w, 1238), "20.00");
        EXPECT_EQ(Text(w, 1236), "0.00") << "P1 stays";
        TypeInto(w->GetDlgItem(1236), "7.5");
        EXPECT_FALSE(w->IsDlgButtonChecked(1024)) << "typing leaves no position button";
        Click(w->GetDlgItem(IDOK));
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    // P1 is (0, 7.5) mm from (1000, 2000), which gives (1000, 2000 + 750). P2 is (10, 20) mm and
    // gives (2000, 4000).
    EXPECT_NEAR(dlg.m_dP1X, 1000.0, 1e-6);
    EXPECT_NEAR(dlg.m_dP1Y, 2750.0, 1e-6);
    EXPECT_NEAR(dlg.m_dP2X, 2000.0, 1e-6);
    EXPECT_NEAR(dlg.m_dP2Y, 4000.0, 1e-6);
    ExpectListUnchanged(1);
}

// The zero point is the corner of all objects, (1000, 2000), not that of the run. The first needle
// point (1200, 2500) therefore shows as 2.00 and 5.00, and the last one (2800, 5900) as 18.00 and
// 39.00.
TEST_F(RefLineTest, WithStitchesTheLineRunsFromTheFirstToTheLastNeedlePoint) {
    AddStitches();
    driver.scripts.push_back([&](CWnd* w) {
        EXPECT_TRUE(w->GetDlgItem(1025)->IsWindowEnabled());
        EXPECT_EQ(Text(w, 1235), "2.00");
        EXPECT_EQ(Text(w, 1236), "5.00");
        EXPECT_EQ(Text(w, 1237), "18.00");
        EXPECT_EQ(Text(w, 1238), "39.00");
        Click(w->GetDlgItem(IDCANCEL));
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    ExpectListUnchanged(2);
}

// The same members carry relative millimetres in and absolute units out: 1.5 becomes 1000 + 150 =
// 1150, and -4 becomes 2000 - 400 = 1600. No clamping to the objects takes place.
TEST_F(RefLineTest, PresetPointsAreShownAsGivenAndReturnedAbsolute) {
    AddStitches();
    // Without this flag the stitches would supply the start points, as they do when nothing is
    // preset.
    dlg.m_bPointsGiven = 1;
    dlg.m_dP1X = 1.5;
    dlg.m_dP1Y = 2.25;
    dlg.m_dP2X = 30.0;  // outside the objects: still kept
    dlg.m_dP2Y = -4.0;
    driver.scripts.push_back([&](CWnd* w) {
        EXPECT_EQ(Text(w, 1235), "1.50");
        EXPECT_EQ(Text(w, 1236), "2.25");
        EXPECT_EQ(Text(w, 1237), "30.00");
        EXPECT_EQ(Text(w, 1238), "-4.00");
        Click(w->GetDlgItem(IDOK));
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_NEAR(dlg.m_dP1X, 1150.0, 1e-6);
    EXPECT_NEAR(dlg.m_dP1Y, 2225.0, 1e-6);
    EXPECT_NEAR(dlg.m_dP2X, 4000.0, 1e-6);
    EXPECT_NEAR(dlg.m_dP2Y, 1600.0, 1e-6);
    ExpectListUnchanged(2);
}

TEST_F(RefLineTest, AClickIntoThePreviewPicksTheDesignPoint) {
    driver.scripts.push_back([&](CWnd* w) {
        CRect r;
        w->GetDlgItem(1081)->GetWindowRect(&r);
        // The click goes to the dialog window, not to the preview control, so the control's screen
        // rectangle is first turned into dialog coordinates.
        w->ScreenToClient(&r);
        Click(w, QPoint(r.CenterPoint().x, r.CenterPoint().y));
        // The middle of the preview shows the middle of the objects, (10, 20) mm. The tolerance of
        // 2 mm absorbs the rounding to whole pixels.
        EXPECT_NEAR(std::stod(Text(w, 1235)), 10.0, 2.0);
        EXPECT_NEAR(std::stod(Text(w, 1236)), 20.0, 2.0);
        EXPECT_EQ(Text(w, 1237), "20.00") << "P2 stays";
        // Checked while the dialog is still open, so the list has to be intact right after the
        // preview was used, not just at the end.
        ExpectListUnchanged(1);
        Click(w->GetDlgItem(1325));  // P2 selected: the click moves P2
        Click(w, QPoint(r.CenterPoint().x, r.CenterPoint().y));
        EXPECT_NEAR(std::stod(Text(w, 1237)), 10.0, 2.0);
        Click(w->GetDlgItem(IDCANCEL));
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    ExpectListUnchanged(1);
}

TEST_F(RefLineTest, LooksAsItsTemplateSays) {
    stitchora::win::DialogTemplate t;
    ASSERT_TRUE(stitchora::win::LoadDialogTemplate(CRefLineDlg::IDD, t));
    driver.scripts.push_back([&](CWnd* w) {
        CheckDialogLook(dlg, t.cx, t.cy, "dialog_349");
        // The preview shows the objects and the marker in green on black.
        const QImage preview = w->GetDlgItem(1081)->ClientWidget()->grab().toImage();
        // Low red keeps white and yellow pixels out of the count. The bound of 20 only asks that
        // something was drawn and does not depend on exact line shapes.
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

}  // namespace test_file_ui_reflinedlg_test
