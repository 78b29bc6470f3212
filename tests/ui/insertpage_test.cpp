// The split-stitch page on a satin, driven as a person would: the state
// list and the mode, the checks of the largest and smallest ratio and of
// the random coefficient, what each state stores and the one coefficient
// both random sides share.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "objects/dispatch/objectdispatch.h"
#include "platform/win/dialogs/dlgtemplate.h"
#include "stitchobjects/fillobjects.h"
#include "tests/support/dialog_driver.h"
#include "tests/support/uicheck.h"
#include "tests/ui/satinfixturesheet.h"
#include "ui/sheets/insertpage.h"

namespace test_file_ui_insertpage_test {

using namespace testsupport;
using namespace satinfixture;

namespace {

// Control ids of the page. A 1 or 2 at the end of a name stands for the first or the second side,
// while the state and the mode belong to both.
constexpr int kState = 1005, kMode = 1144, kType1 = 1146, kType2 = 1173;
// What these edits mean depends on the side's type. With type 2 the first side's three are
// labelled as largest ratio, smallest ratio and random coefficient.
constexpr int kLargest1 = 1199, kSmallest1 = 1230, kThird1 = 1233, kThird2 = 1177;
constexpr int kThreshold = 1138;
constexpr int kRandom = 1;  // list index of "乱针"

// Replaces the whole text of an edit by typing over it, as a person does
// who selects it all first (the text is never empty on the way).
void TypeOver(CWnd* edit, const char* text) {
    // The keys below name no control and go to whatever has the focus, so the edit must take it
    // first.
    edit->SetFocus();
    PressKey(Qt::Key_A, Qt::ControlModifier);
    Type(text);
}

// The satin outlives the sheet. A test sets its record before Run to choose what the page opens
// with, and reads the same record after Run to see what was stored.
class InsertPage : public TemplateTest {
protected:
    // The sheet lives only inside this call, so a script must copy what it reads from the page
    // into the test's own variables. The result tells whether the sheet ended with OK or Cancel.
    INT_PTR Run(const std::function<void(CWnd*, CPropertyPage*)>& script) {
        DriverScope scope(&driver);
        CSatinFixtureSheet sheet(&satin, 1);
        driver.scripts.push_back([&](CWnd* w) { script(w, ActivePage(w)); });
        return sheet.DoModal();
    }
    // A reference into the satin and not a copy: writing to it changes the object the page edits.
    SatinInsertParams& Record() { return satin.m_params.insert; }
    CSatin satin;
    DialogDriver driver;
};

}  // namespace

TEST_F(InsertPage, TajimaTakesBothSidesAwayAndARandomTypeGivesThemBack) {
    std::vector<std::string> states, statesAfterTajima, statesAfterRandom;
    std::string mode;
    Run([&](CWnd* w, CPropertyPage* p) {
        states = Items(p, kState);
        // This mode takes the last state, both sides, off the list. Choosing a random type below
        // sets the mode back to the ordinary one, and the fifth state returns with it.
        ChooseComboItem(p->GetDlgItem(kMode), 1);  // "TAJIMA"
        statesAfterTajima = Items(p, kState);
        ChooseComboItem(p->GetDlgItem(kType1), kRandom);
        mode = ComboText(p, kMode);
        statesAfterRandom = Items(p, kState);
        Click(w->GetDlgItem(IDCANCEL));
    });
    EXPECT_EQ(states, (std::vector<std::string>{"不插", "自动插", "第一边插", "第二边插", "两边都插"}));
    EXPECT_EQ(statesAfterTajima, (std::vector<std::string>{"不插", "自动插", "第一边插", "第二边插"}));
    EXPECT_EQ(mode, "一般");
    EXPECT_EQ(statesAfterRandom, states);
    EXPECT_TRUE(driver.boxes.empty());
}

TEST_F(InsertPage, LargestAndSmallestRatioMustKeepTheirOrder) {
    // The states count as the list does: 2 is the first side only, 3 the second side only and 4
    // both.
    Record().state = 2;
    Record().edge1.type = 2;
    Record().edge1.ratios[0] = 0.6;
    Record().edge1.ratios[1] = 0.1;
    std::string labels[3];
    Run([&](CWnd* w, CPropertyPage* p) {
        for (int k = 0; k < 3; ++k) labels[k] = Text(p, std::vector<int>{1197, 1229, 1232}[k]);
        // Each edit is checked against the other when it is left. 0.5 is below the stored 0.6 and
        // passes. A largest of 0.2 is then below 0.5 and gives the first message. After the
        // largest is set to 0.9, a smallest of 0.95 gives the second.
        TypeInto(p->GetDlgItem(kSmallest1), "0.5");
        TypeInto(p->GetDlgItem(kLargest1), "0.2");
        p->GetDlgItem(kThird1)->SetFocus();  // leaving the largest
        TypeInto(p->GetDlgItem(kLargest1), "0.9");
        TypeInto(p->GetDlgItem(kSmallest1), "0.95");
        p->GetDlgItem(kThird1)->SetFocus();  // leaving the smallest
        Click(w->GetDlgItem(IDCANCEL));
    });
    EXPECT_EQ(labels[0], "最大比数");
    EXPECT_EQ(labels[1], "最小比数");
    EXPECT_EQ(labels[2], "随机系数");
    EXPECT_EQ(driver.boxes, (std::vector<std::string>{"最 大 比 数 应 不 比 最 小 比 数 小 ！",
                                                      "最 小 比 数 应 不 比 最 大 比 数 大 ！"}));
}

TEST_F(InsertPage, TheRandomCoefficientStopsAtThirtyHundredths) {
    Record().state = 2;
    Record().edge1.type = 2;
    CWnd* focusAfter = nullptr;
    CWnd* third = nullptr;
    const INT_PTR result = Run([&](CWnd* w, CPropertyPage* p) {
        third = p->GetDlgItem(kThird1);
        // 0.31 is one hundredth too much and is refused when the edit is left. 0.30 is the limit
        // itself and is accepted.
        TypeInto(third, "0.31");
        p->GetDlgItem(kLargest1)->SetFocus();
        focusAfter = CWnd::GetFocus();
        TypeInto(third, "0.30");
        p->GetDlgItem(kLargest1)->SetFocus();
        Click(w->GetDlgItem(IDOK));
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(focusAfter, third) << "the edit takes the focus back";
    EXPECT_EQ(driver.boxes, std::vector<std::string>{"所 输 入 的 值 应 大 于 等 于 0.0 且 小 于 等 于 0.30 ！  "});
    // The coefficient is stored once for the whole record, not with the edge it was typed for.
    EXPECT_DOUBLE_EQ(Record().valueB, 0.3);
}

TEST_F(InsertPage, SecondSideOnlyKeepsTheFirstSideAsTheObjectHadIt) {
    Record().edge1.count = 3;
    // A copy by value, taken before the page can write to the record.
    const EdgeInsertParams before = Record().edge1;
    ASSERT_EQ(Run([&](CWnd* w, CPropertyPage* p) {
                  TypeInto(p->GetDlgItem(kLargest1), "0.7");
                  TypeOver(p->GetDlgItem(1257), "5");
                  ChooseComboItem(p->GetDlgItem(kType1), 2);  // "全乱"
                  // The first side's ratio, count and type were all changed above. Choosing the
                  // second side only must drop those changes, so its bytes have to match the copy.
                  ChooseComboItem(p->GetDlgItem(kState), 3);  // "第二边插"
                  TypeInto(p->GetDlgItem(1175), "0.4");
                  Click(w->GetDlgItem(IDOK));
              }),
              IDOK);
    // The part after << is evaluated only if the check fails, so front() is never asked of an
    // empty list.
    EXPECT_TRUE(driver.boxes.empty()) << driver.boxes.front();
    EXPECT_EQ(Record().state, 3);
    EXPECT_EQ(std::memcmp(&Record().edge1, &before, sizeof before), 0);
    EXPECT_DOUBLE_EQ(Record().edge2.ratios[0], 0.4);
}

// Going to a random type and back drops the 0.7 that was typed. The edit shows the object's own
// ratio again.
TEST_F(InsertPage, ATypeSwitchedBackShowsTheObjectsRatios) {
    std::string shown;
    Run([&](CWnd* w, CPropertyPage* p) {
        TypeInto(p->GetDlgItem(kLargest1), "0.7");
        ChooseComboItem(p->GetDlgItem(kType1), kRandom);
        ChooseComboItem(p->GetDlgItem(kType1), 0);
        shown = Text(p, kLargest1);
        Click(w->GetDlgItem(IDCANCEL));
    });
    EXPECT_EQ(shown, "-0.20");
}

TEST_F(InsertPage, BothRandomSidesShowAndStoreOneCoefficient) {
    Record().state = 4;
    Record().edge1.type = 2;
    Record().edge2.type = 2;
    std::string mirrored;
    ASSERT_EQ(Run([&](CWnd* w, CPropertyPage* p) {
                  // The second side's edit must follow while the first is being typed in, before
                  // the focus moves on or OK is pressed.
                  TypeInto(p->GetDlgItem(kThird1), "0.1");
                  mirrored = Text(p, kThird2);
                  Click(w->GetDlgItem(IDOK));
              }),
              IDOK);
    EXPECT_EQ(mirrored, "0.1");
    EXPECT_DOUBLE_EQ(Record().valueB, 0.1);
    EXPECT_TRUE(driver.boxes.empty());
}

// The first three ratios have edits of their own, and the fourth edit shows one of the others at a
// time.
TEST_F(InsertPage, TheFourthEditWalksTheRatiosOfTheCount) {
    std::vector<std::string> shown;
    std::string label;
    ASSERT_EQ(Run([&](CWnd* w, CPropertyPage* p) {
                  TypeOver(p->GetDlgItem(1257), "7");
                  // The edit starts at ratio 4. With a count of 7, four clicks show ratios 5, 6, 7
                  // and 7 again, because the walk stops at the last one.
                  for (int i = 0; i < 4; ++i) {
                      Click(p->GetDlgItem(1013));  // "后一比数"
                      shown.push_back(Text(p, 1236));
                  }
                  label = Text(p, 1235);
                  TypeInto(p->GetDlgItem(1236), "0.5");  // ratio 7
                  // Lowering the count to 5 takes the edit back from ratio 7 to ratio 5, which
                  // shows -0.20 as it did after the first click. The 0.5 typed for ratio 7 is
                  // still stored, although the count no longer reaches it.
                  TypeOver(p->GetDlgItem(1257), "5");
                  shown.push_back(Text(p, 1236));
                  Click(w->GetDlgItem(IDOK));
              }),
              IDOK);
    EXPECT_EQ(shown, (std::vector<std::string>{"-0.20", "-0.23", "-0.27", "-0.27", "-0.20"}));
    EXPECT_EQ(label, "比数 7: ");
    EXPECT_EQ(Record().edge1.count, 5);
    EXPECT_DOUBLE_EQ(Record().edge1.ratios[6], 0.5);
}

// Runs the page in its sheet but compares the page alone with the template, then cancels.
TEST_F(InsertPage, LooksAsItsTemplateSays) {
    stitchora::win::DialogTemplate t;
    ASSERT_TRUE(stitchora::win::LoadDialogTemplate(CSatinInsertPage::IDD, t));
    Run([&](CWnd* w, CPropertyPage* p) {
        CheckDialogLook(*p, t.cx, t.cy, "dialog_112");
        CheckControlsAtTemplateRects(*p, t);
        Click(w->GetDlgItem(IDCANCEL));
    });
}

}  // namespace test_file_ui_insertpage_test
