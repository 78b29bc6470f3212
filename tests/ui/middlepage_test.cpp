// The centre-line page and sheet, driven as a person would: the side
// widths following the column width and the side chosen, the side chosen
// by the widths typed, the width texts, and what the sheet's OK changes.
#include <gtest/gtest.h>

#include <string>

#include "objects/curves/edcurve.h"
#include "platform/win/dialogs/dlgtemplate.h"
#include "tests/support/dialog_driver.h"
#include "tests/support/uicheck.h"
#include "ui/sheets/middlepage.h"

namespace test_file_ui_middlepage_test {

using namespace testsupport;

namespace {

// Control ids of the page. The percent sign serves as the sign of whether the percentage can be
// used at all.
constexpr int kWidth = 1233, kLeft = 1257, kRight = 1247, kPercent = 1253, kPercentSign = 1258;
constexpr int kLeftSide = 1248, kRightSide = 1249, kCentre = 1250;

std::string Text(CWnd* page, int id) { return page->GetDlgItem(id)->GetWindowText().c_str(); }
// A property page is itself a CDialog, which is what makes the cast valid.
bool Checked(CWnd* page, int id) { return static_cast<CDialog*>(page)->IsDlgButtonChecked(id) != 0; }
bool Enabled(CWnd* page, int id) { return page->GetDlgItem(id)->IsWindowEnabled() != FALSE; }

// An offset curve with these side widths in millimetres.
void SetWidths(CEdCurve& c, BYTE mode, double left, double right) {
    // The curve stores hundredths of a millimetre: 2.5 mm becomes 250.
    c.m_nSideMode = mode;
    c.m_dWidth1 = left * 100.0;
    c.m_dWidth2 = right * 100.0;
}

class MiddlePage : public TemplateTest {
protected:
    // Hands the script the sheet and its active page. The sheet edits a curve of its own and dies
    // when Run returns, so its values are copied to edited first, after Cancel as well as after
    // OK.
    INT_PTR Run(const std::function<void(CWnd*, CPropertyPage*)>& script) {
        DriverScope scope(&driver);
        CMiddleSheet sheet(nullptr, &curve);
        driver.scripts.push_back([&](CWnd* w) { script(w, static_cast<CPropertySheet*>(w)->GetActivePage()); });
        const INT_PTR result = sheet.DoModal();
        edited.CopyOffsetParams(&sheet.m_curve, FALSE);
        return result;
    }
    CEdCurve curve;
    CEdCurve edited;  // the sheet's own curve after it closed
    DialogDriver driver;
};

}  // namespace

TEST(CentreWidthText, CutsAfterTheSecondDecimal) {
    // The text is cut, not rounded: 0.057 gives 0.05. The row 0.57 guards the other side: times
    // 100 it is 56.99999999999999 in a double, and a bare cut would show 0.56.
    const struct {
        double value;
        const char* text;
    } rows[] = {{12.349, "12.34"}, {0.5, "0.50"}, {0.057, "0.05"}, {0.004, "0.00"}, {2.0, "2.00"}, {0.57, "0.57"}};
    for (const auto& r : rows) EXPECT_EQ(std::string(CentreWidthText(r.value).c_str()), r.text) << r.value;
}

TEST_F(MiddlePage, TheLeftSideTakesTheWholeColumn) {
    // With the first side chosen the whole column belongs to the left: typing 5 moves the left
    // from 2 to 5.00. The right is then the plain text "0", without decimals.
    SetWidths(curve, CEdCurve::kFirstSide, 2.0, 0.0);
    std::string left, right;
    Run([&](CWnd* w, CPropertyPage* p) {
        TypeInto(p->GetDlgItem(kWidth), "5");
        left = Text(p, kLeft);
        right = Text(p, kRight);
        Click(w->GetDlgItem(IDCANCEL));
    });
    EXPECT_EQ(left, "5.00");
    EXPECT_EQ(right, "0");
}

TEST_F(MiddlePage, WithoutAColumnTheSideWidthsGoTheirOwnWays) {
    std::string left, right, rightAfter;
    Run([&](CWnd* w, CPropertyPage* p) {
        // With a column of 0 there is nothing to share out. The 1 typed on the left does not make
        // the right its remainder, which would be -1; the right stays at 0.00.
        TypeInto(p->GetDlgItem(kWidth), "0");
        left = Text(p, kLeft);
        right = Text(p, kRight);
        TypeInto(p->GetDlgItem(kLeft), "1");
        rightAfter = Text(p, kRight);
        Click(w->GetDlgItem(IDCANCEL));
    });
    EXPECT_EQ(left, "0.00");
    EXPECT_EQ(right, "0.00");
    EXPECT_EQ(rightAfter, "0.00");
}

TEST_F(MiddlePage, TheLeftWidthTypedChoosesTheSide) {
    // The column is 2.5 + 2.5 = 5 mm. A left width of 7 is held to 5.00 and means the left side; 0
    // means the right side and turns the percentage off; 2 lies between and means the centre, with
    // 2 of 5 as 40 percent.
    SetWidths(curve, CEdCurve::kBothSides, 2.5, 2.5);
    std::string tooWide;
    // Each flag starts as the opposite of what is expected, so a script that did not run fails the
    // test.
    bool leftChecked = false, rightChecked = false, percentOn = true, centreChecked = false;
    std::string percent;
    Run([&](CWnd* w, CPropertyPage* p) {
        TypeInto(p->GetDlgItem(kLeft), "7");
        tooWide = Text(p, kLeft);
        leftChecked = Checked(p, kLeftSide) && !Checked(p, kCentre);
        TypeInto(p->GetDlgItem(kLeft), "0");
        rightChecked = Checked(p, kRightSide) && !Checked(p, kLeftSide);
        percentOn = Enabled(p, kPercentSign);
        TypeInto(p->GetDlgItem(kLeft), "2");
        centreChecked = Checked(p, kCentre);
        percent = Text(p, kPercent);
        Click(w->GetDlgItem(IDCANCEL));
    });
    EXPECT_EQ(tooWide, "5.00");
    EXPECT_TRUE(leftChecked);
    EXPECT_TRUE(rightChecked);
    EXPECT_FALSE(percentOn);
    EXPECT_TRUE(centreChecked);
    EXPECT_EQ(percent, "40");
}

TEST_F(MiddlePage, CentreAtNoPercentageSplitsTheColumnInHalves) {
    // The left has 0 of 4 mm, so the page opens at 0 percent. Choosing the centre at that value
    // would leave the left empty; the column is halved instead, 2.00 each.
    SetWidths(curve, CEdCurve::kBothSides, 0.0, 4.0);
    std::string percentAtFirst, left, right;
    Run([&](CWnd* w, CPropertyPage* p) {
        percentAtFirst = Text(p, kPercent);
        Click(p->GetDlgItem(kCentre));
        left = Text(p, kLeft);
        right = Text(p, kRight);
        Click(w->GetDlgItem(IDCANCEL));
    });
    EXPECT_EQ(percentAtFirst, "0");
    EXPECT_EQ(left, "2.00");
    EXPECT_EQ(right, "2.00");
}

TEST_F(MiddlePage, TheCentreSplitFollowsThePercentageToATenthOfAMillimetre) {
    // Opens with 2 of 3 mm, 66.67 percent, shown cut as 66. Typing 1.5 makes it half. Half of 3.3
    // is 1.65, which goes to 1.70 in tenths; the right takes the rest, 1.60. The percentage is
    // then worked out anew: 1.7 of 3.3 is 51.5, shown as 52.
    SetWidths(curve, CEdCurve::kBothSides, 2.0, 1.0);
    std::string percentAtFirst, left, right, percent;
    Run([&](CWnd* w, CPropertyPage* p) {
        percentAtFirst = Text(p, kPercent);  // 66.6 cut
        Click(p->GetDlgItem(kCentre));       // back to halves of 3 mm... at 66 %
        TypeInto(p->GetDlgItem(kLeft), "1.5");
        TypeInto(p->GetDlgItem(kWidth), "3.3");
        left = Text(p, kLeft);
        right = Text(p, kRight);
        percent = Text(p, kPercent);
        Click(w->GetDlgItem(IDCANCEL));
    });
    EXPECT_EQ(percentAtFirst, "66");
    EXPECT_EQ(left, "1.70");
    EXPECT_EQ(right, "1.60");
    EXPECT_EQ(percent, "52");
}

TEST_F(MiddlePage, OkStoresDesignUnitsAndTheSideMode) {
    // The column of 3 mm is replaced by 1.25, and the right side takes all of it: 0 and 125 in the
    // curve's units.
    SetWidths(curve, CEdCurve::kBothSides, 1.0, 2.0);
    ASSERT_EQ(Run([&](CWnd* w, CPropertyPage* p) {
                  TypeInto(p->GetDlgItem(kWidth), "1.25");
                  Click(p->GetDlgItem(kRightSide));
                  Click(w->GetDlgItem(IDOK));
              }),
              IDOK);
    EXPECT_EQ(edited.m_nSideMode, CEdCurve::kSecondSide);
    EXPECT_DOUBLE_EQ(edited.m_dWidth1, 0.0);
    EXPECT_DOUBLE_EQ(edited.m_dWidth2, 125.0);
}

TEST_F(MiddlePage, TheSheetsOkChangesItsOwnCurveOnly) {
    // Choosing the left side gives it the whole column, 1 + 2 = 3 mm or 300 units. The curve
    // handed to the sheet must keep its mode, widths and ratio even after OK; whoever opens the
    // sheet takes the result from the sheet's own curve.
    SetWidths(curve, CEdCurve::kBothSides, 1.0, 2.0);
    ASSERT_EQ(Run([&](CWnd* w, CPropertyPage* p) {
                  Click(p->GetDlgItem(kLeftSide));
                  TypeInto(p->GetDlgItem(1007), "0.5");
                  Click(w->GetDlgItem(IDOK));
              }),
              IDOK);
    EXPECT_TRUE(driver.boxes.empty());
    EXPECT_EQ(edited.m_nSideMode, CEdCurve::kFirstSide);
    EXPECT_DOUBLE_EQ(edited.m_dWidth1, 300.0);
    EXPECT_DOUBLE_EQ(edited.m_dWidth2, 0.0);
    EXPECT_DOUBLE_EQ(edited.m_dRatio, 0.5);
    EXPECT_EQ(curve.m_nSideMode, CEdCurve::kBothSides);
    EXPECT_DOUBLE_EQ(curve.m_dWidth1, 100.0);
    EXPECT_DOUBLE_EQ(curve.m_dWidth2, 200.0);
    EXPECT_DOUBLE_EQ(curve.m_dRatio, CEdCurve::kDefaultRatio);
}

TEST_F(MiddlePage, LooksAsItsTemplateSays) {
    stitchora::win::DialogTemplate t;
    ASSERT_TRUE(stitchora::win::LoadDialogTemplate(CMiddlePage::IDD, t));
    // The page exists only while the sheet runs, so it is measured inside the script. The template
    // is loaded beforehand, where a failed ASSERT ends the test itself.
    Run([&](CWnd* w, CPropertyPage* p) {
        CheckDialogLook(*p, t.cx, t.cy, "dialog_179");
        CheckControlsAtTemplateRects(*p, t);
        Click(w->GetDlgItem(IDCANCEL));
    });
}

}  // namespace test_file_ui_middlepage_test
