// The density, stitch length and width dialogs of the many-objects
// modification, driven as a person would.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "foundation/profileaccess.h"
#include "platform/base/profile.h"
#include "ui/dialogs/chgmultiobjdlgs.h"
// Qt last: its keywords would rename members of the program's headers.
#include "tests/support/dialog_driver.h"
#include "tests/support/uicheck.h"

namespace test_file_ui_chgmultiobjdlgs_test {

using namespace testsupport;

namespace {

// Drives the three dialogs through scripts queued on the driver, then compares what they showed
// with what they leave in their public members, in message boxes and in the profile. A script is
// queued before DoModal and has to close the dialog itself, or the call would not return. The
// fixture points the profile at an ini file of its own and removes it before and after a test, so
// remembered values do not pass from one test to the next. Refused input is counted in
// driver.boxes, which loops over several dialogs clear for each row when they check it.
std::string Text(CWnd* w, int id) { return w->GetDlgItem(id)->GetWindowText().c_str(); }
bool Enabled(CWnd* w, int id) { return w->GetDlgItem(id)->IsWindowEnabled() != FALSE; }

// Compared with the box text as a whole, so a change of wording or limits in the dialog has to be
// repeated here.
constexpr const char* kRatioRangeMessage = "请输入一个介于 10 和 1000 之间的整数。";

class ChgMultiObjDialogs : public TemplateTest {
protected:
    // The base class is set up first. The file is deleted before use because an interrupted run
    // may have left one behind, and the width tests count on starting from 0.00.
    void SetUp() override {
        TemplateTest::SetUp();
        m_profilePath = (std::filesystem::temp_directory_path() / "chgmultiobjdlgs_test.ini").string();
        std::remove(m_profilePath.c_str());
        SetProfilePath(m_profilePath.c_str());
        m_profile.SetStartupComplete(true);
    }
    // Undoes SetUp in reverse: the profile path is changed before the file is deleted, and the
    // base class comes last.
    void TearDown() override {
        SetProfilePath("");
        std::remove(m_profilePath.c_str());
        TemplateTest::TearDown();
    }
    DialogDriver driver;
    // Has to stay below driver, whose address it takes: members are built in order of declaration
    // and destroyed in reverse, so the scope ends before the driver.
    DriverScope scope{&driver};
    std::string m_profilePath;
    CProfileAccess m_profile;
};

// One dialog derived from CChgMultiObjValueDlg. The value edit has a different id in each, while
// the ids for mode and ratio come from the base class. The text in shown is what the edit holds
// when the caller has not set m_dValue.
struct ValueDialogCase {
    const char* name;
    std::function<std::unique_ptr<CChgMultiObjValueDlg>()> make;
    int valueId;
    const char* shown;
};

const ValueDialogCase kValueDialogs[] = {
    {"density", [] { return std::make_unique<CChgMultiObjDensityDlg>(); }, CChgMultiObjDensityDlg::kIdValue, "0.40"},
    {"stitch length", [] { return std::make_unique<CChgMultiObjStepDlg>(); }, CChgMultiObjStepDlg::kIdValue, "0.50"},
};

}  // namespace

TEST_F(ChgMultiObjDialogs, RelativeModeTakesARatioWithinItsRange) {
    for (const ValueDialogCase& c : kValueDialogs) {
        SCOPED_TRACE(c.name);
        // The driver is shared by all rows, and each dialog is expected to add exactly one box.
        driver.boxes.clear();
        auto dlg = c.make();
        bool stillOpenAfterRefusal = false;
        driver.scripts.push_back([&](CWnd* w) {
            EXPECT_EQ(Text(w, c.valueId), c.shown);
            // The dialog opens in absolute mode. Only the edit of the chosen mode is enabled, and
            // the click on the relative button below swaps the two.
            EXPECT_TRUE(w->IsDlgButtonChecked(CChgMultiObjValueDlg::kIdAbsolute));
            EXPECT_TRUE(Enabled(w, c.valueId));
            EXPECT_FALSE(Enabled(w, CChgMultiObjValueDlg::kIdRatio));
            // An up-down control changes the text of its buddy window, so the spin has to be tied
            // to the ratio edit.
            EXPECT_EQ(static_cast<CSpinButtonCtrl*>(w->GetDlgItem(CChgMultiObjValueDlg::kIdRatioSpin))->GetBuddy(),
                      w->GetDlgItem(CChgMultiObjValueDlg::kIdRatio));

            Click(w->GetDlgItem(CChgMultiObjValueDlg::kIdRelative));
            EXPECT_FALSE(Enabled(w, c.valueId));
            EXPECT_TRUE(Enabled(w, CChgMultiObjValueDlg::kIdRatio));

            // 1001 is one past the upper limit. OK answers with a box and leaves the dialog open,
            // so 250 can be typed into the same window.
            TypeInto(w->GetDlgItem(CChgMultiObjValueDlg::kIdRatio), "1001");
            Click(w->GetDlgItem(IDOK));
            // Recorded before the second OK, which closes the dialog. The handle is tested first,
            // because the visibility question needs a window.
            stillOpenAfterRefusal = w->GetSafeHwnd() != nullptr && w->IsWindowVisible();
            TypeInto(w->GetDlgItem(CChgMultiObjValueDlg::kIdRatio), "250");
            Click(w->GetDlgItem(IDOK));
        });
        EXPECT_EQ(dlg->DoModal(), IDOK);
        EXPECT_TRUE(stillOpenAfterRefusal);
        ASSERT_EQ(driver.boxes.size(), 1u);
        EXPECT_EQ(driver.boxes[0], kRatioRangeMessage);
        // Mode 1 stands for the relative choice; the absolute test below expects 0.
        EXPECT_EQ(dlg->m_nMode, 1);
        EXPECT_EQ(dlg->m_nRatio, 250);
    }
}

TEST_F(ChgMultiObjDialogs, AbsoluteModeReturnsThePresetOrTypedValue) {
    CChgMultiObjDensityDlg dlg;
    // A value set before DoModal becomes the edit's opening text.
    dlg.m_dValue = 0.35;
    driver.scripts.push_back([&](CWnd* w) {
        EXPECT_EQ(Text(w, CChgMultiObjDensityDlg::kIdValue), "0.35");
        // 13 is refused with one box and the dialog stays open, so the value returned is the 0.6
        // typed next.
        TypeInto(w->GetDlgItem(CChgMultiObjDensityDlg::kIdValue), "13");
        Click(w->GetDlgItem(IDOK));
        TypeInto(w->GetDlgItem(CChgMultiObjDensityDlg::kIdValue), "0.6");
        Click(w->GetDlgItem(IDOK));
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(driver.boxes.size(), 1u);
    EXPECT_EQ(dlg.m_nMode, 0);
    EXPECT_DOUBLE_EQ(dlg.m_dValue, 0.6);
}

TEST_F(ChgMultiObjDialogs, WidthsAreRememberedAfterCancel) {
    {
        // This dialog is gone before the second one is made, so the second can take its values
        // only from the profile.
        CChgMultiObjWidthDlg dlg(m_profile);
        driver.scripts.push_back([&](CWnd* w) {
            EXPECT_EQ(Text(w, CChgMultiObjWidthDlg::kIdFirst), "0.00");
            TypeInto(w->GetDlgItem(CChgMultiObjWidthDlg::kIdFirst), "1.25");
            TypeInto(w->GetDlgItem(CChgMultiObjWidthDlg::kIdSecond), "-0.5");
            Click(w->GetDlgItem(CChgMultiObjWidthDlg::kIdKeepTail));
            Click(w->GetDlgItem(IDCANCEL));
        });
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    }
    EXPECT_TRUE(driver.boxes.empty());
    // Widths are stored with six decimals but shown with two: 1.25 is kept as 1.250000, and -0.5
    // comes back in the edit as -0.50.
    EXPECT_EQ(std::string(GetProfileString(CChgMultiObjWidthDlg::kSection, "m_w1", "").c_str()), "1.250000");
    EXPECT_EQ(std::string(GetProfileString(CChgMultiObjWidthDlg::kSection, "m_w2", "").c_str()), "-0.500000");
    EXPECT_EQ(std::string(GetProfileString(CChgMultiObjWidthDlg::kSection, "m_bKeepTailEnd", "").c_str()), "1");
    // A box that was never clicked is stored too, as 0.
    EXPECT_EQ(std::string(GetProfileString(CChgMultiObjWidthDlg::kSection, "m_bKeepHeadEnd", "").c_str()), "0");

    CChgMultiObjWidthDlg again(m_profile);
    driver.scripts.push_back([&](CWnd* w) {
        EXPECT_EQ(Text(w, CChgMultiObjWidthDlg::kIdFirst), "1.25");
        EXPECT_EQ(Text(w, CChgMultiObjWidthDlg::kIdSecond), "-0.50");
        EXPECT_TRUE(w->IsDlgButtonChecked(CChgMultiObjWidthDlg::kIdKeepTail));
        EXPECT_FALSE(w->IsDlgButtonChecked(CChgMultiObjWidthDlg::kIdKeepHead));
        Click(w->GetDlgItem(IDOK));
    });
    EXPECT_EQ(again.DoModal(), IDOK);
    EXPECT_DOUBLE_EQ(again.m_w1, 1.25);
    EXPECT_DOUBLE_EQ(again.m_w2, -0.5);
    EXPECT_EQ(again.m_bKeepTailEnd, 1);
}

TEST_F(ChgMultiObjDialogs, WidthOutsideTheLimitsIsRefusedOnOkAndKeptQuietlyOnCancel) {
    // A valid width is stored first, so that each row can show it surviving the bad input.
    m_profile.WriteProfileDouble(CChgMultiObjWidthDlg::kSection, "m_w1", 2.0, 6);
    struct Row {
        const char* typed;
        int closeWith;
        size_t boxes;
    };
    // The out-of-range 13 brings a box on OK. On Cancel neither a text that is no number nor a
    // number outside the limits brings one, and neither is stored.
    const Row rows[] = {{"13", IDOK, 1}, {"abc", IDCANCEL, 0}, {"-12.71", IDCANCEL, 0}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.typed);
        driver.boxes.clear();
        CChgMultiObjWidthDlg dlg(m_profile);
        driver.scripts.push_back([&](CWnd* w) {
            TypeInto(w->GetDlgItem(CChgMultiObjWidthDlg::kIdFirst), r.typed);
            Click(w->GetDlgItem(r.closeWith));
            // A refused OK leaves the dialog open; Cancel ends it.
            if (r.closeWith == IDOK) Click(w->GetDlgItem(IDCANCEL));
        });
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
        EXPECT_EQ(driver.boxes.size(), r.boxes);
        // The fallback 0.0 differs from 2.0, so a lost entry would fail here as well as an
        // overwritten one.
        EXPECT_DOUBLE_EQ(m_profile.GetProfileDouble(CChgMultiObjWidthDlg::kSection, "m_w1", 0.0, 6), 2.0);
    }
}

// One click on an edit's spin arrow moves its value by the dialog's step:
// 0.01 mm for density and stitch length, 0.1 mm for the widths.
TEST_F(ChgMultiObjDialogs, SpinArrowsStepByTheDialogsIncrement) {
    struct Row {
        const char* name;
        std::function<std::unique_ptr<CDialog>()> make;
        int editId;
        const char* up;
        const char* down;
    };
    // One click up and one down end where they began: 0.40 goes to 0.41 and back. The widths start
    // from 0.00 because the profile is empty at the start of the test.
    const Row rows[] = {
        {"density", [] { return std::make_unique<CChgMultiObjDensityDlg>(); }, CChgMultiObjDensityDlg::kIdValue, "0.41",
         "0.40"},
        {"stitch length", [] { return std::make_unique<CChgMultiObjStepDlg>(); }, CChgMultiObjStepDlg::kIdValue,
         "0.51", "0.50"},
        {"first side", [&] { return std::make_unique<CChgMultiObjWidthDlg>(m_profile); },
         CChgMultiObjWidthDlg::kIdFirst, "0.10", "0.00"},
        {"second side", [&] { return std::make_unique<CChgMultiObjWidthDlg>(m_profile); },
         CChgMultiObjWidthDlg::kIdSecond, "0.10", "0.00"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        auto dlg = r.make();
        std::string afterUp, afterDown;
        driver.scripts.push_back([&](CWnd* w) {
            CWnd* spin = BuddySpinOf(w, r.editId);
            ASSERT_NE(spin, nullptr);
            ClickSpinArrow(spin, true);
            // Read inside the script, because the edit no longer exists once DoModal has returned.
            afterUp = Text(w, r.editId);
            ClickSpinArrow(spin, false);
            afterDown = Text(w, r.editId);
            Click(w->GetDlgItem(IDCANCEL));
        });
        dlg->DoModal();
        EXPECT_EQ(afterUp, r.up);
        EXPECT_EQ(afterDown, r.down);
    }
}

TEST_F(ChgMultiObjDialogs, LooksAsItsTemplateSays) {
    struct Look {
        std::function<std::unique_ptr<CDialog>()> make;
        int width, height;
        const char* name;
        int editId;
        CRect editRect;  // dialog units
    };
    const Look looks[] = {
        {[] { return std::make_unique<CChgMultiObjDensityDlg>(); }, 196, 78, "dialog_303", 1154, CRect(128, 9, 170, 21)},
        {[] { return std::make_unique<CChgMultiObjStepDlg>(); }, 196, 78, "dialog_304", 1157, CRect(128, 9, 170, 21)},
        {[&] { return std::make_unique<CChgMultiObjWidthDlg>(m_profile); }, 222, 82, "dialog_305", 1159,
         CRect(80, 9, 130, 21)},
    };
    for (const Look& l : looks) {
        auto dlg = l.make();
        driver.scripts.push_back([&](CWnd*) {
            CheckDialogLook(*dlg, l.width, l.height, l.name);
            // The numeric edit and its spin took the place of the template's
            // edit.
            CRect expected = l.editRect;
            // Dialog units depend on the dialog's font, so the conversion needs the open window.
            // The two window rectangles below are brought from screen to client coordinates to be
            // comparable with it.
            dlg->MapDialogRect(&expected);
            CRect actual, spin;
            dlg->GetDlgItem(l.editId)->GetWindowRect(&actual);
            dlg->ScreenToClient(&actual);
            CWnd* spinWnd = BuddySpinOf(dlg.get(), l.editId);
            ASSERT_NE(spinWnd, nullptr) << l.name;
            spinWnd->GetWindowRect(&spin);
            dlg->ScreenToClient(&spin);
            // A copy, because UnionRect writes its result into actual, which is also one of its
            // inputs.
            const CRect edit = actual;
            actual.UnionRect(&edit, &spin);
            // The edit and its spin together have to cover exactly the template's rectangle, which
            // is 42 by 12 units for density.
            EXPECT_EQ(actual, expected) << l.name;
            Click(dlg->GetDlgItem(IDCANCEL));
        });
        dlg->DoModal();
    }
}

}  // namespace test_file_ui_chgmultiobjdlgs_test
