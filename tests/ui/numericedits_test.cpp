// The numeric edits: their number text, what they let a person type,
// what they say when left with a wrong value, and how their spins step.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/win/docview.h"
#include "platform/win/menu.h"
#include "platform/win/messageboxcount.h"
#include "platform/win/dialogs/propsheet.h"
#include "tests/support/dialog_driver.h"
#include "tests/support/uicheck.h"
#include "ui/sheets/basepage.h"
#include "ui/controls/doubleedit.h"
#include "ui/controls/editex.h"

namespace test_file_ui_numericedits_test {

using namespace testsupport;

namespace {

// One numeric edit of each dialog class, and the spins their owners attach.
class CNumberDlg : public CBaseDialog {
public:
    // The template supplies the controls 1101 to 1109 that OnInitDialog turns into the edits under
    // test.
    CNumberDlg() : CBaseDialog(9201) {}
    // The controls must exist before they can be replaced or subclassed, so the base class runs
    // first. The edits put in by ReplaceDlgItemWithEdit bring their own spin; m_int and m_bar get
    // one from CreateFor, after the edit it belongs to has its window. The test's onInit comes
    // last, because it sets limits and texts on edits that must already be attached.
    BOOL OnInitDialog() override {
        CBaseDialog::OnInitDialog();
        ReplaceDlgItemWithEdit(this, 1101, m_dlgEdit);
        ReplaceDlgItemWithEdit(this, 1102, m_general);
        ReplaceDlgItemWithEdit(this, 1103, m_dd);
        m_int.SubclassDlgItem(1104, this);
        m_intSpin.CreateFor(&m_int, 1114, nullptr, 0);
        m_bar.SubclassDlgItem(1105, this);
        m_barSpin.CreateFor(&m_bar, 1115, nullptr, 0);
        ReplaceDlgItemWithEdit(this, 1106, m_pageless);
        ReplaceDlgItemWithEdit(this, 1107, m_double);
        m_pageInt.SubclassDlgItem(1108, this);
        ReplaceDlgItemWithEdit(this, 1109, m_focus);
        if (onInit) onInit(*this);
        return TRUE;
    }
    // May be empty, in which case the edits keep the defaults of their classes.
    std::function<void(CNumberDlg&)> onInit;
    CDlgEditEx m_dlgEdit;
    CGeneralEditDlg m_general;
    CDDEdit m_dd;
    CIntEdit m_int;
    CIntSpinButton m_intSpin;
    CEditEx m_bar;
    CEditSpinButton m_barSpin;
    // The general edit that CNumberPage uses, placed here in a dialog that is not a property page.
    CGeneralEdit m_pageless;
    CDoubleEdit m_double;
    CPageIntEdit m_pageInt;
    CDFocEdit m_focus;
};

// A page of the program's kind with a decimal, an integer and a general edit.
class CNumberPage : public CBasePage {
public:
    CNumberPage() : CBasePage(9202) {}
    // Sets limits before values, since a setter clamps to the limits in force. All three edits
    // start with a valid number, so a message box in a test comes from what its script put in.
    BOOL OnInitDialog() override {
        CBasePage::OnInitDialog();
        ReplaceDlgItemWithEdit(this, 1201, m_double);
        m_pageInt.SubclassDlgItem(1202, this);
        ReplaceDlgItemWithEdit(this, 1203, m_general);
        m_double.SetMinimum(0.0);
        m_double.SetValue(2.0);
        m_pageInt.m_nMinimum = 1;
        m_pageInt.m_nMaximum = 60;
        m_pageInt.SetWindowText("5");
        m_general.SetLimits(1.0, 60.0, 0);
        m_general.SetValue(5.0);
        return TRUE;
    }
    CDoubleEdit m_double;
    CPageIntEdit m_pageInt;
    CGeneralEdit m_general;
};

// Records the icon of every message box as well.
class IconDriver : public DialogDriver {
public:
    // Notes the type and caption, then hands the request to the base driver, which gives the
    // answer. The entry at index i of types and captions thus belongs to the same box as boxes[i].
    int AnswerMessageBox(const stitchora::win::MessageBoxRequest& r) override {
        types.push_back(r.type);
        captions.push_back(r.caption.c_str());
        return DialogDriver::AnswerMessageBox(r);
    }
    std::vector<UINT> types;
    std::vector<std::string> captions;
};

std::string Text(CWnd* w) { return w->GetWindowText().c_str(); }

// Clicks the upper (up) or lower arrow of a spin.
void ClickSpin(CSpinButtonCtrl& spin, bool up) {
    // The click lands one pixel inside the top or bottom edge at half the width. For a height of
    // 20 that is y = 1 or y = 18, well away from the border between the two arrows.
    CRect r;
    spin.GetClientRect(&r);
    Click(&spin, QPoint(r.Width() / 2, up ? 1 : r.Height() - 2));
}

// Owns the driver as a member, so the boxes it recorded can still be read after the dialog and its
// edits are gone.
class NumericEditTest : public TemplateTest {
protected:
    // Runs init while the dialog is being set up and script once it is open. DoModal blocks until
    // the script ends the dialog, which is why the script can be captured by reference.
    void RunDialog(const std::function<void(CNumberDlg&)>& init, const std::function<void(CNumberDlg&)>& script) {
        DriverScope scope(&driver);
        CNumberDlg dlg;
        dlg.onInit = init;
        driver.scripts.push_back([&](CWnd*) { script(dlg); });
        dlg.DoModal();
    }
    // Shows the page in a sheet and returns how the sheet was closed. The script closes it with OK
    // or Cancel. The page is declared before the sheet and so outlives it.
    INT_PTR RunPage(const std::function<void(CPropertySheet&, CNumberPage&)>& script) {
        DriverScope scope(&driver);
        CNumberPage page;
        CPropertySheet sheet("");
        sheet.AddPage(&page);
        driver.scripts.push_back([&](CWnd*) { script(sheet, page); });
        return sheet.DoModal();
    }
    IconDriver driver;
};

}  // namespace

// The value is first rounded to ten significant digits and then cut, not rounded, to its decimals:
// 1.999 gives 1.99. The first rounding matters for numbers stored slightly too low: 0.29 is held
// as 0.28999999999999998 and would otherwise be cut to 0.28. Nine digits before the point leave
// room for one decimal, so 123456789.987 gives 123456790.0. Whole digits are kept even beyond ten,
// as 12345678902 shows.
TEST(NumberText, CutsToItsDecimalsAfterTenSignificantDigits) {
    struct Row {
        double value;
        int decimals;
        const char* text;
    } rows[] = {
        {1.999, 2, "1.99"},      {-12.3, 2, "-12.30"},        {0.0, 2, "0.00"},
        {0.05, 2, "0.05"},       {-0.004, 2, "-0.00"},        {0.005, 2, "0.00"},
        {0.9995, 2, "0.99"},     {2.999, 2, "2.99"},          {123456789.987, 2, "123456790.0"},
        {1234567890.7, 2, "1234567891"}, {12345678901.5, 2, "12345678902"}, {7.5, 0, "7"},
    };
    for (const Row& r : rows) EXPECT_EQ(std::string(FormatValue(r.value, r.decimals).c_str()), r.text) << r.value;
    // The bar's spin writes from eight digits: the rule holds over the
    // rounded example.
    EXPECT_EQ(std::string(FormatValue(1234567.891, 2, 8).c_str()), "1234567.9");
}

// Reading stops at the first character that does not fit, and text without a number gives 0, so a
// caller cannot tell an empty edit from a zero by the value alone. The comma ends the number
// whatever the user's language is.
TEST(NumberText, ReadsAsStrtodInTheCLocale) {
    EXPECT_DOUBLE_EQ(ReadNumberText("  2.5x"), 2.5);
    EXPECT_DOUBLE_EQ(ReadNumberText("-."), 0.0);
    EXPECT_DOUBLE_EQ(ReadNumberText(""), 0.0);
    EXPECT_DOUBLE_EQ(ReadNumberText("1,5"), 1.0);
}

TEST_F(NumericEditTest, SetValueWritesEachClassesText) {
    std::string general, twoDecimals, clamped, low, high, doubleText, wholeText, overText;
    double overStored = 0.0;
    RunDialog({}, [&](CNumberDlg& d) {
        d.m_pageless.SetLimits(0.0, 100.0, 2);
        d.m_pageless.SetValue(7.456);
        twoDecimals = Text(&d.m_pageless);
        d.m_pageless.SetLimits(0.0, 100.0, 0);
        // The same value with no decimals shows as 7, with two as 7.46: the limits call also
        // decides the format.
        d.m_pageless.SetValue(7.456);
        general = Text(&d.m_pageless);
        // The pages' setter takes the value by pointer and writes the clamped
        // value back; it shows the edit's decimals too.
        double whole = 10.0, over = 250.0;
        d.m_pageless.SetValue(&whole);
        wholeText = Text(&d.m_pageless);
        d.m_pageless.SetValue(&over);
        overText = Text(&d.m_pageless);
        // The caller's variable now holds the clamped 100, not the 250 it passed.
        overStored = over;
        d.m_general.SetLimits(0.0, 100.0, 1);
        d.m_general.SetValue(150.0);
        clamped = Text(&d.m_general);
        d.m_general.SetLimits(1.9, 5.2, 1);
        // SetInt works with the limits cut to whole numbers and writes no decimals, even though
        // the edit has one: for 1.9 to 5.2, a 0 becomes 1 and a 9 becomes 5.
        d.m_general.SetInt(0);
        low = Text(&d.m_general);
        d.m_general.SetInt(9);
        high = Text(&d.m_general);
        // Unlike the page edit, this class cuts: 0.005 gives 0.00, not 0.01.
        d.m_double.SetValue(0.005);
        doubleText = Text(&d.m_double);
        d.EndDialog(IDCANCEL);
    });
    // A page edit shows its decimals, rounded; one without decimals shows
    // whole numbers.
    EXPECT_EQ(twoDecimals, "7.46");
    EXPECT_EQ(general, "7");
    EXPECT_EQ(wholeText, "10");
    EXPECT_EQ(overText, "100");
    EXPECT_EQ(overStored, 100.0);
    EXPECT_EQ(clamped, "100.0");
    EXPECT_EQ(low, "1");
    EXPECT_EQ(high, "5");
    EXPECT_EQ(doubleText, "0.00");
}

TEST_F(NumericEditTest, KeystrokesMakeOnlyWellFormedNumbers) {
    struct Result {
        std::string text;
        unsigned beeps;
    };
    std::vector<Result> results;
    // Sets a text and a selection, types the keys and stores the text left together with the beeps
    // heard. A refused key beeps once and leaves the text alone.
    auto typed = [&](CWnd* edit, const char* start, int selFrom, int selTo, const char* keys) {
        edit->SetWindowText(start);
        edit->SetFocus();
        static_cast<CEdit*>(edit)->SetSel(selFrom, selTo);
        // The beep counter runs on through the whole process, so the difference is what belongs to
        // this case.
        const unsigned before = stitchora::win::BeepCount();
        Type(keys);
        results.push_back({Text(edit), stitchora::win::BeepCount() - before});
    };
    RunDialog(
        [](CNumberDlg& d) {
            // These limits decide whether a minus may be typed: a minimum of 0 or more refuses it
            // in cases 6 and 7, while edits without one accept it.
            d.m_pageInt.m_nMinimum = 1;
            d.m_general.SetLimits(0.0, 10.0, 0);
        },
        [&](CNumberDlg& d) {
            typed(&d.m_dlgEdit, "1.5", 3, 3, ".");    // 0: a second point
            // The point is refused although typing it would replace the old one: the text as it
            // stands is what counts. A minus in case 3 goes by the start of the selection instead,
            // and so is taken.
            typed(&d.m_dlgEdit, "1.5", 0, -1, ".");   // 1: also over the whole text
            typed(&d.m_dlgEdit, "15", 1, 1, "-");     // 2: minus after the first character
            typed(&d.m_dlgEdit, "15", 0, -1, "-");    // 3: minus over the whole text
            typed(&d.m_double, "", 0, 0, "-2.5");     // 4
            typed(&d.m_pageless, "", 0, 0, "-");      // 5: no minimum in force: allowed
            // Refusing a key does not end the input: in case 6 the minus and the point each beep,
            // and the 3 between them still arrives.
            typed(&d.m_general, "", 0, 0, "-3.");     // 6: minimum 0 in force, no decimals
            typed(&d.m_pageInt, "", 0, 0, "-5");      // 7: owner's minimum 1
            typed(&d.m_int, "", 0, 0, "-5.");         // 8: default minimum allows "-"
            typed(&d.m_bar, "", 0, 0, "-1a");         // 9: the main keyboard's minus
            d.EndDialog(IDCANCEL);
        });
    // Must hold before the loop, which uses the same index for the expected table.
    ASSERT_EQ(results.size(), 10u);
    const Result expected[] = {{"1.5", 1}, {"1.5", 1}, {"15", 1}, {"-", 0}, {"-2.5", 0},
                               {"-", 0},   {"3", 2},   {"5", 1},  {"-5", 1}, {"-1", 1}};
    for (size_t i = 0; i < results.size(); ++i) {
        EXPECT_EQ(results[i].text, expected[i].text) << i;
        EXPECT_EQ(results[i].beeps, expected[i].beeps) << i;
    }
}

// A window with the program's keys: the main keyboard's minus steps the
// stitch cursor there. Counts the commands the keys run.
class CKeyFrame : public CFrameWnd {
public:
    static constexpr UINT kForward100 = 32900;  // the frame's command on "-"
    // The framework also calls this to update command states, with another code, and to ask
    // whether a handler exists, with pHandlerInfo set. Both are left out, so ran counts commands
    // that are really carried out.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override {
        if (nID == kForward100 && nCode == CN_COMMAND && !pHandlerInfo) ++ran;
        return CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    }
    int ran = 0;
};

TEST_F(NumericEditTest, TheMainKeyboardsMinusTypesIntoAnEditAndRunsNoFrameKey) {
    auto* frame = new CKeyFrame;
    ASSERT_TRUE(frame->LoadFrame(0, WS_OVERLAPPEDWINDOW));
    frame->m_hAccelTable = LoadAccelerators(128);
    ASSERT_NE(frame->m_hAccelTable, nullptr);
    frame->ShowWindow(SW_SHOW);
    CEditEx bar;
    CEdit plain;
    ASSERT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, CRect(10, 10, 90, 30), frame, 1301));
    ASSERT_TRUE(plain.Create(WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, CRect(10, 40, 90, 60), frame, 1302));
    // Outside an edit the key is the frame's.
    frame->SetFocus();
    // Shows that the accelerator works at all; without this, a count that stays at 1 later would
    // prove nothing.
    PressKey(Qt::Key_Minus, Qt::NoModifier, "-");
    EXPECT_EQ(frame->ran, 1);
    // In an edit, plain or the bar's, it types a minus.
    for (CEdit* edit : {static_cast<CEdit*>(&plain), static_cast<CEdit*>(&bar)}) {
        edit->SetFocus();
        PressKey(Qt::Key_Minus, Qt::NoModifier, "-");
        EXPECT_EQ(Text(edit), "-");
    }
    // Still the one run from the frame itself: the two minus keys went into the edits as text and
    // did not reach the accelerator table.
    EXPECT_EQ(frame->ran, 1);
    // The frame was made with new and frees itself when its window is destroyed. The edits are
    // local objects, so they outlive their windows.
    frame->DestroyWindow();
}

// No limits are set here, in contrast to case 7 of the keystroke test, where a minimum of 1
// refuses the same key.
TEST_F(NumericEditTest, PageIntEditWithDefaultMinimumTakesALeadingMinus) {
    std::string text;
    RunDialog({}, [&](CNumberDlg& d) {
        d.m_pageInt.SetFocus();
        Type("-12");
        text = Text(&d.m_pageInt);
        d.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(text, "-12");
}

TEST_F(NumericEditTest, BarEditLeftOutOfRangeShowsTheRangeAndTakesTheLimit) {
    std::string text;
    RunDialog(
        [](CNumberDlg& d) {
            d.m_bar.SetMinimum(0.5);
            d.m_bar.SetMaximum(3.0);
        },
        [&](CNumberDlg& d) {
            TypeInto(&d.m_bar, "7");
            // Moving the focus to another edit is what starts the check; typing 7 alone raises no
            // message.
            Click(&d.m_dlgEdit);
            text = Text(&d.m_bar);
            d.EndDialog(IDCANCEL);
        });
    ASSERT_EQ(driver.boxes.size(), 1u);
    EXPECT_EQ(driver.boxes[0], "输入数值无效,正确范围: 0.5 ~ 3");
    // The type also carries the button bits, so the mask picks out the icon before comparing.
    EXPECT_EQ(driver.types[0] & MB_ICONMASK, static_cast<UINT>(MB_ICONERROR));
    EXPECT_EQ(driver.focusDuringBox.size(), 1u);
    // The bar edit replaces the wrong value with the nearer limit: 7 is above 3, so it becomes 3,
    // written without trailing zeros.
    EXPECT_EQ(text, "3");
}

TEST_F(NumericEditTest, PageRefusesOkOnceForAWrongDecimalThenClosesWhenCorrected) {
    bool openAfterFirst = false;
    std::string kept;
    const INT_PTR result = RunPage([&](CPropertySheet& s, CNumberPage& p) {
        // A minimum of 0 lets no minus be typed; the value came from elsewhere.
        p.m_double.SetValue(-1.0);
        p.m_double.SetFocus();
        Click(s.GetDlgItem(IDOK));
        // The sheet still has its window, so the first OK was refused.
        openAfterFirst = s.GetSafeHwnd() != nullptr;
        kept = Text(&p.m_double);
        TypeInto(&p.m_double, "5");
        Click(s.GetDlgItem(IDOK));
    });
    EXPECT_TRUE(openAfterFirst);
    // The wrong value stays for the user to correct; unlike the bar edit, it is not replaced by
    // the limit.
    EXPECT_EQ(kept, "-1.00");
    EXPECT_EQ(result, IDOK);
    // One box in all: the refused OK reports the error once, and the corrected value raises none.
    ASSERT_EQ(driver.boxes.size(), 1u);
    EXPECT_EQ(driver.boxes[0], "所 输 入 的 值 应 大 于 等 于 0.00 ！");
}

TEST_F(NumericEditTest, CancelChecksNothing) {
    const INT_PTR result = RunPage([&](CPropertySheet& s, CNumberPage& p) {
        p.m_double.SetValue(-1.0);
        p.m_double.SetFocus();
        // The wrong value has the focus at this moment, so neither leaving the edit nor closing
        // the sheet may start the check.
        Click(s.GetDlgItem(IDCANCEL));
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_TRUE(driver.boxes.empty());
}

TEST_F(NumericEditTest, IncompleteNumbersNameTheLimits) {
    RunPage([&](CPropertySheet& s, CNumberPage& p) {
        TypeInto(&p.m_pageInt, "");
        Click(&p.m_double);
        // Puts a valid number back, so that the following clicks meet the general edit's error
        // alone.
        TypeInto(&p.m_pageInt, "7");
        TypeInto(&p.m_general, "-");
        Click(&p.m_double);
        Click(s.GetDlgItem(IDCANCEL));
    });
    ASSERT_EQ(driver.boxes.size(), 2u);
    EXPECT_EQ(driver.boxes[0], " 请 输 入 一 个 大 于 等 于 1 且 小 于 等 于 60 的 整 数 ！  ");
    // 0 lies within 1..60's complement: the general edit names its minimum.
    EXPECT_EQ(driver.boxes[1], "请输入大于等于1的整数.");
}

TEST_F(NumericEditTest, SpinsStepTheirEdits) {
    std::string intDown, intUp, nearMax, atMax, emptyBar, many;
    RunDialog(
        [](CNumberDlg& d) {
            // A step of 10 on a value of 3: up takes the full step to 13, but down goes to 2 and
            // not to -7.
            d.m_int.m_nSpinStep = 10;
            d.m_int.SetWindowText("3");
            // One step of 0.01 below the top, 999.99; the first click reaches it and the second
            // must leave it there.
            d.m_double.SetValue(999.98);
        },
        [&](CNumberDlg& d) {
            ClickSpin(d.m_intSpin, false);
            intDown = Text(&d.m_int);
            d.m_int.SetWindowText("3");
            ClickSpin(d.m_intSpin, true);
            intUp = Text(&d.m_int);
            ClickSpin(d.m_double.m_spin, true);
            nearMax = Text(&d.m_double);
            ClickSpin(d.m_double.m_spin, true);
            atMax = Text(&d.m_double);
            // The bar edit has had no text so far. An empty edit counts as 0, so the first step
            // gives 0.01.
            ClickSpin(d.m_barSpin, true);
            emptyBar = Text(&d.m_bar);
            d.m_bar.SetWindowText("");
            // 300 steps of 0.01 must give exactly 3.00. Since texts are cut and not rounded, an
            // error that grew from step to step would show as a lower number.
            for (int i = 0; i < 300; ++i) ClickSpin(d.m_barSpin, true);
            many = Text(&d.m_bar);
            d.EndDialog(IDCANCEL);
        });
    EXPECT_EQ(intDown, "2");
    EXPECT_EQ(intUp, "13");
    EXPECT_EQ(nearMax, "999.99");
    EXPECT_EQ(atMax, "999.99");
    EXPECT_EQ(emptyBar, "0.01");
    EXPECT_EQ(many, "3.00");
}

TEST_F(NumericEditTest, ArrowsBesideADisabledEditStepNothing) {
    struct Stepped {
        const char* name;
        // The edit and the spin live in the dialog, so these pointers may be used while the script
        // runs; the checks after it read just the texts and flags.
        CWnd* edit;
        CNumberSpin* spin;
        std::string before, whileDisabled, stepped;
        // The flags start with the opposite of what is expected, so a row that was not filled in
        // fails.
        bool arrowsWhileDisabled = true, arrowsEnabled = false, stepByWhileDisabled = true;
    };
    std::vector<Stepped> rows;
    RunDialog(
        [](CNumberDlg& d) {
            d.m_general.SetLimits(1.0, 100.0, 0);
            d.m_general.m_dSpinStep = 1.0;
            d.m_general.SetValue(9.0);
            d.m_int.SetWindowText("3");
            d.m_bar.SetWindowText("1.00");
            d.m_dlgEdit.SetValue(2.0);
        },
        [&](CNumberDlg& d) {
            rows = {{"general", &d.m_general, &d.m_general.m_spin},
                    {"dialog", &d.m_dlgEdit, &d.m_dlgEdit.m_spin},
                    {"int", &d.m_int, &d.m_intSpin},
                    {"bar", &d.m_bar, &d.m_barSpin}};
            for (Stepped& r : rows) {
                r.before = Text(r.edit);
                r.edit->EnableWindow(FALSE);
                // Up, down, up: an odd number of clicks, so that a spin that did step could not
                // end at its starting value and pass unnoticed.
                ClickSpin(*r.spin, true);
                ClickSpin(*r.spin, false);
                ClickSpin(*r.spin, true);
                // Steps without the mouse as well, because a disabled edit must hold against a
                // direct call and not just against clicks.
                r.stepByWhileDisabled = r.spin->StepBy(1);
                r.arrowsWhileDisabled = r.spin->ArrowsEnabled();
                r.whileDisabled = Text(r.edit);
                r.edit->EnableWindow(TRUE);
                r.arrowsEnabled = r.spin->ArrowsEnabled();
                ClickSpin(*r.spin, true);
                r.stepped = Text(r.edit);
            }
            d.EndDialog(IDCANCEL);
        });
    ASSERT_EQ(rows.size(), 4u);
    for (const Stepped& r : rows) {
        EXPECT_EQ(r.whileDisabled, r.before) << r.name;
        EXPECT_FALSE(r.stepByWhileDisabled) << r.name;
        EXPECT_FALSE(r.arrowsWhileDisabled) << r.name;
        EXPECT_TRUE(r.arrowsEnabled) << r.name;
        EXPECT_NE(r.stepped, r.before) << r.name;
    }
    // From 9 with a step of 1.0 and no decimals the text grows to two digits; the integer edit
    // keeps its default step and goes from 3 to 4.
    EXPECT_EQ(rows[0].stepped, "10");
    EXPECT_EQ(rows[2].stepped, "4");
}

TEST_F(NumericEditTest, NumericEditDialogLooksAsItsTemplateSays) {
    stitchora::win::DialogTemplate t;
    ASSERT_TRUE(stitchora::win::LoadDialogTemplate(9201, t));
    RunDialog({}, [&](CNumberDlg& d) {
        CheckDialogLook(d, t.cx, t.cy, "numeric_edits");
        // Every numeric edit of its own and the two its owner gives one
        // has its spin, right of it at its height.
        struct Stepped {
            CWnd* edit;
            CSpinButtonCtrl* spin;
        } const stepped[] = {{&d.m_dlgEdit, &d.m_dlgEdit.m_spin}, {&d.m_general, &d.m_general.m_spin},
                             {&d.m_dd, &d.m_dd.m_spin},           {&d.m_int, &d.m_intSpin},
                             {&d.m_bar, &d.m_barSpin},            {&d.m_pageless, &d.m_pageless.m_spin},
                             {&d.m_double, &d.m_double.m_spin},   {&d.m_focus, &d.m_focus.m_spin}};
        for (const Stepped& s : stepped) {
            ASSERT_NE(s.spin->GetSafeHwnd(), nullptr) << s.edit->GetDlgCtrlID();
            // The buddy is the edit a spin works on, so a wrong link would make the arrows change
            // another field.
            EXPECT_EQ(s.spin->GetBuddy(), s.edit) << s.edit->GetDlgCtrlID();
            EXPECT_TRUE(s.spin->IsWindowVisible()) << s.edit->GetDlgCtrlID();
        }
        // The edits that replaced template controls must lie where the template put those
        // controls, so the swap leaves the layout as it was.
        CheckControlsAtTemplateRects(d, t);
        d.EndDialog(IDCANCEL);
    });
}

}  // namespace test_file_ui_numericedits_test
