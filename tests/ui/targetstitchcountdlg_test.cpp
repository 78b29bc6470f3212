// The target stitch count dialog, driven as a person would: the ranges come
// from the present and modifiable counts, the total and the ratio follow
// each other, the slider only on release.
#include <gtest/gtest.h>

#include <string>

#include "platform/win/controls/commctrl.h"
#include "ui/dialogs/targetstitchcountdlg.h"
// Qt last: its keywords would rename members of the program's headers.
#include "tests/support/dialog_driver.h"
#include "tests/support/uicheck.h"

namespace test_file_ui_targetstitchcountdlg_test {

using namespace testsupport;

namespace {

using Dlg = CTargetStitchCountDlg;

// Runs the target stitch count dialog modally and checks how its total, ratio and slider are
// bounded and kept in step. The present and modifiable counts go in before DoModal, since the
// ranges are derived from them. The driver's script then works the controls, and the new total is
// read from the dialog object after OK. Percentages and totals are whole numbers throughout, cut
// off and not rounded.
std::string Text(CWnd* w, int id) { return w->GetDlgItem(id)->GetWindowText().c_str(); }
CSliderCtrl* Slider(CWnd* w) { return static_cast<CSliderCtrl*>(w->GetDlgItem(Dlg::kIdSlider)); }
CSpinButtonCtrl* Spin(CWnd* w, int id) { return static_cast<CSpinButtonCtrl*>(w->GetDlgItem(id)); }

class TargetStitchCountTest : public TemplateTest {
protected:
    // Google Test builds a new fixture for each test, so the driver's list of messages starts
    // empty and a test may expect a count of exactly one.
    DialogDriver driver;
    DriverScope scope{&driver};
};

}  // namespace

TEST_F(TargetStitchCountTest, RangesFollowThePresentAndModifiableCounts) {
    struct Row {
        int present, modifiable;
        int low, high, lowPercent, highPercent;
    };
    // The fixed stitches are present minus modifiable, and the modifiable ones may shrink to a
    // tenth or grow tenfold. For 800 and 200 that is 600 + 20 = 620 and 600 + 2000 = 2600. As
    // percentages of 800 these are 77.5, cut to 77, and 325.
    const Row rows[] = {
        {800, 200, 620, 2600, 77, 325},
        {1000, 600, 460, 6400, 46, 640},
        // Beyond the 16-bit form of a spin range.
        {50000, 40000, 14000, 410000, 28, 820},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.present);
        Dlg dlg;
        dlg.m_nPresent = r.present;
        dlg.m_nModifiable = r.modifiable;
        driver.scripts.push_back([&](CWnd* w) {
            int lo = 0, hi = 0;
            // The 32-bit form of GetRange is used, taking references, because the last row's
            // 410000 does not fit into 16 bits.
            Spin(w, Dlg::kIdTotalSpin)->GetRange(lo, hi);
            EXPECT_EQ(lo, r.low);
            EXPECT_EQ(hi, r.high);
            Spin(w, Dlg::kIdRatioSpin)->GetRange(lo, hi);
            EXPECT_EQ(lo, r.lowPercent);
            EXPECT_EQ(hi, r.highPercent);
            EXPECT_EQ(Slider(w)->GetRangeMin(), r.lowPercent);
            EXPECT_EQ(Slider(w)->GetRangeMax(), r.highPercent);
            EXPECT_EQ(Slider(w)->GetPos(), 100);
            EXPECT_EQ(Text(w, Dlg::kIdLowLabel), std::to_string(r.lowPercent) + "%");
            EXPECT_EQ(Text(w, Dlg::kIdHighLabel), std::to_string(r.highPercent) + "%");
            EXPECT_EQ(Text(w, Dlg::kIdTotal), std::to_string(r.present));
            EXPECT_EQ(Text(w, Dlg::kIdRatio), "100");
            EXPECT_EQ(Text(w, IDCANCEL), "取消");
            EXPECT_EQ(Spin(w, Dlg::kIdRatioSpin)->GetBuddy(), w->GetDlgItem(Dlg::kIdRatio));
            EXPECT_EQ(Spin(w, Dlg::kIdTotalSpin)->GetBuddy(), w->GetDlgItem(Dlg::kIdTotal));
            Click(w->GetDlgItem(IDCANCEL));
        });
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    }
}

TEST_F(TargetStitchCountTest, TotalAndRatioFollowEachOtherTruncated) {
    struct Row {
        int present;
        int typedInto;
        const char* typed;
        const char* otherShows;
        int slider, total;
    };
    // The ratio is total * 100 / present and the total is present * ratio / 100, both cut: 1200 of
    // 800 gives 150, and 11 percent of 9 is 0.99 and gives 0.
    const Row rows[] = {
        {800, Dlg::kIdTotal, "1200", "150", 150, 1200},
        {800, Dlg::kIdRatio, "80", "640", 80, 640},
        {9, Dlg::kIdRatio, "11", "0", 11, 0},
        {1000, Dlg::kIdTotal, "2000", "200", 200, 2000},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.typed);
        Dlg dlg;
        dlg.m_nPresent = r.present;
        // Half the stitches are modifiable, which sets the slider's range for the row. With 9
        // present and 4 modifiable, 11 percent lies below that range.
        dlg.m_nModifiable = r.present / 2;
        driver.scripts.push_back([&](CWnd* w) {
            TypeInto(w->GetDlgItem(r.typedInto), r.typed);
            const int other = r.typedInto == Dlg::kIdTotal ? Dlg::kIdRatio : Dlg::kIdTotal;
            EXPECT_EQ(Text(w, other), r.otherShows);
            // The slider cannot leave its range, so a typed ratio outside it parks the thumb at
            // the nearer end, while OK still returns the total that follows from the typed value.
            EXPECT_EQ(Slider(w)->GetPos(), std::clamp(r.slider, Slider(w)->GetRangeMin(), Slider(w)->GetRangeMax()));
            Click(w->GetDlgItem(IDOK));
        });
        EXPECT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(dlg.m_nNewTotal, r.total);
    }
}

TEST_F(TargetStitchCountTest, OnlyAReleasedSliderChangesTheEdits) {
    Dlg dlg;
    dlg.m_nPresent = 800;
    dlg.m_nModifiable = 200;
    driver.scripts.push_back([&](CWnd* w) {
        CSliderCtrl* slider = Slider(w);
        // Key presses go to the window with the focus, so the slider takes it first.
        slider->SetFocus();
        PressKey(Qt::Key_Right);
        PressKey(Qt::Key_End);
        // End moves the thumb to the top of the range, 325 for these counts, yet both edits still
        // show their starting values.
        EXPECT_EQ(slider->GetPos(), 325);
        EXPECT_EQ(Text(w, Dlg::kIdTotal), "800");
        EXPECT_EQ(Text(w, Dlg::kIdRatio), "100");

        // A click on the channel left of the thumb pages down and releases.
        CRect channel;
        // The channel's rectangle is asked for at run time, so the click hits the left end
        // whatever the control's size. The thumb stands at the far right and cannot be under it.
        slider->GetChannelRect(&channel);
        Click(slider, QPoint(channel.left + 2, channel.CenterPoint().y));
        const int pos = slider->GetPos();
        EXPECT_LT(pos, 325);
        EXPECT_EQ(Text(w, Dlg::kIdRatio), std::to_string(pos));
        // How far a page step goes is left open, so the expected total is worked out from the
        // position reached, with the same cut division the dialog uses.
        EXPECT_EQ(Text(w, Dlg::kIdTotal), std::to_string(800 * pos / 100));
        Click(w->GetDlgItem(IDOK));
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_nNewTotal, 800 * dlg.m_nRatio / 100);
}

TEST_F(TargetStitchCountTest, AnEmptyTotalIsRefusedOnOk) {
    Dlg dlg;
    dlg.m_nPresent = 800;
    dlg.m_nModifiable = 200;
    driver.scripts.push_back([&](CWnd* w) {
        // The edit takes digits only; emptied, it holds no integer.
        TypeInto(w->GetDlgItem(Dlg::kIdTotal), "");
        Click(w->GetDlgItem(IDOK));
        EXPECT_EQ(driver.boxes.size(), 1u);
        Click(w->GetDlgItem(IDCANCEL));
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

TEST_F(TargetStitchCountTest, LooksAsItsTemplateSays) {
    Dlg dlg;
    dlg.m_nPresent = 800;
    dlg.m_nModifiable = 200;
    driver.scripts.push_back([&](CWnd*) {
        CheckDialogLook(dlg, 214, 124, "dialog_295");
        struct Place {
            int id;
            CRect du;
        };
        const Place places[] = {{Dlg::kIdTotal, CRect(66, 45, 100, 57)},
                                {Dlg::kIdSlider, CRect(38, 78, 174, 96)},
                                {Dlg::kIdRatio, CRect(66, 100, 100, 112)}};
        for (const Place& p : places) {
            CRect expected = p.du;
            // The places are in dialog units, which depend on the dialog's font. MapDialogRect
            // turns them into pixels, and the window must exist for that, so this runs inside the
            // script.
            dlg.MapDialogRect(&expected);
            CRect actual;
            dlg.GetDlgItem(p.id)->GetWindowRect(&actual);
            // GetWindowRect answers in screen coordinates; the expected rectangle is relative to
            // the dialog's client area.
            dlg.ScreenToClient(&actual);
            EXPECT_EQ(actual, expected) << p.id;
        }
        Click(dlg.GetDlgItem(IDCANCEL));
    });
    dlg.DoModal();
}

}  // namespace test_file_ui_targetstitchcountdlg_test
