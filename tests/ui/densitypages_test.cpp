// The density sheet and the density-and-step page, driven as a person
// would: which controls each mode enables, the appearance pictures, the
// density measure, the refused OK after a wrong value, the density sheet
// opened from the page and what reaches the satin.
#include <gtest/gtest.h>

#include <QImage>
#include <cstring>
#include <memory>
#include <string>

#include "objects/dispatch/objectdispatch.h"
#include "platform/win/dialogs/dlgtemplate.h"
#include "stitchobjects/fillobjects.h"
#include "tests/support/dialog_driver.h"
#include "tests/support/uicheck.h"
#include "tests/ui/satinfixturesheet.h"
#include "ui/sheets/densitypages.h"

namespace test_file_ui_densitypages_test {

using namespace testsupport;
using namespace satinfixture;

namespace {

// Ids count per page. The density-and-step page uses some of the same numbers for other controls:
// 1018 is the third mode button here and the spin of the repeat count there.
constexpr int kOverall = 1055, kFineTune = 1056, kFactor = 1045, kKind = 1057;
constexpr int kModeRadios[] = {1016, 1017, 1018};
constexpr int kMaxDensity = 1019, kMinDensity = 1020;

// Tests one bit, since GetState also reports the check mark and the focus in the same value.
bool Pushed(CWnd* page, UINT id) {
    return (static_cast<CButton*>(page->GetDlgItem(static_cast<int>(id)))->GetState() & BST_PUSHED) != 0;
}

// Every numeric edit of the density page, in template order of the table.
std::vector<int> TableEdits() {
    std::vector<int> ids;
    // The ids run without a gap from 1021 to 1044. The next one, 1045, is kFactor and not part of
    // the table.
    for (int i = 0; i < 24; ++i) ids.push_back(1021 + i);
    return ids;
}

// Returns a reference into the object itself, so a test that assigns through it changes what the
// next sheet will show. Part 3 must exist and be a density record, because the cast is unchecked.
DensityParams& DensityOf(CObject* o) { return *static_cast<DensityParams*>(GetObjectPart(o, 3)); }

// RunSpace shows the sheet once and hands the script both the window and the page that is active
// at that moment. The script must close the sheet, or DoModal does not return. The driver is in
// force only during that call, so RunSpace can be followed by another scope in the same test.
class DensitySheets : public TemplateTest {
protected:
    INT_PTR RunSpace(CSpaceSheet& sheet, const std::function<void(CWnd*, CPropertyPage*)>& script) {
        DriverScope scope(&driver);
        driver.scripts.push_back([&](CWnd* w) { script(w, ActivePage(w)); });
        return sheet.DoModal();
    }
    DialogDriver driver;
};

}  // namespace

// ---------------------------------------------------------------- density sheet

TEST_F(DensitySheets, EachModeEnablesItsOwnControls) {
    DensityParams given;
    given.mode = 1;
    given.fineTune = 1;
    CSpaceSheet sheet(nullptr, given, 0);
    std::vector<int> wrongOn, wrongOff;
    // Each flag starts as the opposite of what is expected, so a script that stops early cannot
    // pass.
    bool overallOn = false, fineTuneOn = false, fineTuneChecked = true, factorOn = true;
    std::string caption;
    RunSpace(sheet, [&](CWnd* w, CPropertyPage* p) {
        caption = w->GetWindowText().c_str();
        // Mode 1 is the table: all 24 edits must be active, and the overall density, the limits
        // and the pictures greyed. Controls in the wrong state are collected, not checked on the
        // spot, so a failure can name one.
        for (int id : TableEdits())
            if (!Enabled(p, id)) wrongOff.push_back(id);
        for (int id : {kOverall, kFineTune, kFactor, kMaxDensity, kMinDensity})
            if (Enabled(p, id)) wrongOn.push_back(id);
        for (UINT id : CSatinspacePage::kAppearanceButtons)
            if (Enabled(p, static_cast<int>(id))) wrongOn.push_back(static_cast<int>(id));
        Click(p->GetDlgItem(kModeRadios[0]));  // "整体密度"
        overallOn = Enabled(p, kOverall);
        fineTuneOn = Enabled(p, kFineTune);
        // The record came in with fineTune 1 but in mode 1, so the tick has to be gone by the time
        // mode 0 is chosen. The factor depends on that tick and stays greyed.
        fineTuneChecked = Checked(p, kFineTune);
        factorOn = Enabled(p, kFactor);
        for (int id : TableEdits())
            if (Enabled(p, id)) wrongOn.push_back(id);
        Click(w->GetDlgItem(IDCANCEL));
    });
    EXPECT_EQ(caption, "密度");
    // gtest evaluates the streamed part only when the check fails, so front() is not called on an
    // empty vector.
    EXPECT_TRUE(wrongOn.empty()) << wrongOn.front();
    EXPECT_TRUE(wrongOff.empty()) << wrongOff.front();
    EXPECT_TRUE(overallOn);
    EXPECT_TRUE(fineTuneOn);
    EXPECT_FALSE(fineTuneChecked) << "leaving mode 0 switched fine-tune off";
    EXPECT_FALSE(factorOn);
}

TEST_F(DensitySheets, LeavingModeZeroSwitchesFineTuneOff) {
    DensityParams given;
    given.fineTune = 1;
    CSpaceSheet sheet(nullptr, given, 0);
    bool checkedAtFirst = false;
    ASSERT_EQ(RunSpace(sheet,
                       [&](CWnd* w, CPropertyPage* p) {
                           checkedAtFirst = Checked(p, kFineTune) && Enabled(p, kFactor);
                           // There and back again: mode 0 is the final choice, as at the start, so
                           // only the lost fine-tune tells that it was left in between.
                           Click(p->GetDlgItem(kModeRadios[2]));
                           Click(p->GetDlgItem(kModeRadios[0]));
                           Click(w->GetDlgItem(IDOK));
                       }),
              IDOK);
    EXPECT_TRUE(checkedAtFirst);
    EXPECT_EQ(sheet.m_params.mode, 0);
    EXPECT_EQ(sheet.m_params.fineTune, 0);
}

TEST_F(DensitySheets, APictureClickedIsTheOnlyOnePressedAndIsStored) {
    DensityParams given;
    given.mode = 2;
    // The pictures' ids follow the stored number at a distance of 1044: 3 is shown as 1047, and a
    // click on 1051 stores 7. Mode 2 is needed for this, as the pictures are greyed in mode 1.
    given.wordD = 3;
    CSpaceSheet sheet(nullptr, given, 0);
    std::vector<UINT> pressedAtFirst, pressedAfter;
    ASSERT_EQ(RunSpace(sheet,
                       [&](CWnd* w, CPropertyPage* p) {
                           for (UINT id : CSatinspacePage::kAppearanceButtons)
                               if (Pushed(p, id)) pressedAtFirst.push_back(id);
                           Click(p->GetDlgItem(1051));
                           // All the pictures are looked at again, so an old one left pressed
                           // beside the new one would be found.
                           for (UINT id : CSatinspacePage::kAppearanceButtons)
                               if (Pushed(p, id)) pressedAfter.push_back(id);
                           Click(w->GetDlgItem(IDOK));
                       }),
              IDOK);
    EXPECT_EQ(pressedAtFirst, std::vector<UINT>{1047});
    EXPECT_EQ(pressedAfter, std::vector<UINT>{1051});
    EXPECT_EQ(sheet.m_params.wordD, 7);
    EXPECT_EQ(sheet.m_params.mode, 2);
}

TEST_F(DensitySheets, LineSpacingIsStoredAsKindTwo) {
    CSpaceSheet sheet(nullptr, DensityParams(), 0);
    std::vector<std::string> kinds;
    ASSERT_EQ(RunSpace(sheet,
                       [&](CWnd* w, CPropertyPage* p) {
                           kinds = Items(p, kKind);
                           // The stored value is not the list index: item 1, line spacing, is kept
                           // as 2.
                           ChooseComboItem(p->GetDlgItem(kKind), 1);
                           Click(w->GetDlgItem(IDOK));
                       }),
              IDOK);
    EXPECT_EQ(kinds, (std::vector<std::string>{"点距", "线距"}));
    EXPECT_EQ(sheet.m_params.measure, 2);
}

TEST_F(DensitySheets, ARefusedValueKeepsTheFirstOkAndTheSecondStores) {
    DensityParams given;
    // The table mode, since the edit typed into below is greyed in mode 0.
    given.mode = 1;
    CSpaceSheet sheet(nullptr, given, 0);
    bool stayed = false;
    ASSERT_EQ(RunSpace(sheet,
                       [&](CWnd* w, CPropertyPage* p) {
                           TypeInto(p->GetDlgItem(1022), "13");  // density of row 1
                           Click(w->GetDlgItem(IDOK));
                           // A refused value must stop OK from ending the dialog, so the window is
                           // still there to be corrected. The single box counted below belongs to
                           // 13, and 1.3 has to go through without another.
                           stayed = w->IsWindowVisible() != FALSE;
                           TypeInto(p->GetDlgItem(1022), "1.3");
                           Click(w->GetDlgItem(IDOK));
                       }),
              IDOK);
    EXPECT_TRUE(stayed);
    EXPECT_EQ(driver.boxes.size(), 1u);
    EXPECT_DOUBLE_EQ(sheet.m_params.rows[0].spacing, 1.3);
}

TEST_F(DensitySheets, CancelLeavesTheCallersRecord) {
    DensityParams given;
    given.mode = 2;
    // Copied before the sheet exists. The script then changes a picture, a limit and the measure,
    // and the comparison of the whole record covers these and the remaining fields together.
    const DensityParams before = given;
    CSpaceSheet sheet(nullptr, given, 0);
    EXPECT_EQ(RunSpace(sheet,
                       [&](CWnd* w, CPropertyPage* p) {
                           Click(p->GetDlgItem(1051));
                           TypeInto(p->GetDlgItem(kMaxDensity), "3");
                           ChooseComboItem(p->GetDlgItem(kKind), 1);
                           Click(w->GetDlgItem(IDCANCEL));
                       }),
              IDCANCEL);
    EXPECT_EQ(std::memcmp(&sheet.m_params, &before, sizeof before), 0);
}

// ---------------------------------------------------------------- density and step

class DensityStepPage : public DensitySheets {
protected:
    // Builds a new sheet around the same satin for each run. The satin belongs to the fixture and
    // outlives the sheet, so a test can prepare it first and read the stored result afterwards.
    INT_PTR RunSatin(const std::function<void(CWnd*, CPropertyPage*)>& script) {
        DriverScope scope(&driver);
        CSatinFixtureSheet sheet(&satin, 0);
        driver.scripts.push_back([&](CWnd* w) { script(w, ActivePage(w)); });
        return sheet.DoModal();
    }
    CSatin satin;
};

TEST_F(DensityStepPage, TheTableModeOffersOnlyItsSettingButton) {
    // Ticked beforehand, so that the later check can tell a cleared tick from one that was never
    // set.
    DensityOf(&satin).fineTune = 1;
    bool densityOn = true, fineTuneOn = true, fineTuneChecked = true, tableOn = false, gradientOn = true;
    RunSatin([&](CWnd* w, CPropertyPage* p) {
        Click(p->GetDlgItem(1010));  // "密   度  表"
        densityOn = Enabled(p, 1004);
        fineTuneOn = Enabled(p, 1011);
        fineTuneChecked = Checked(p, 1011);
        // 1006 opens the table's settings and is the one control here that must be active. 1005,
        // the button for the gradient, stays greyed.
        tableOn = Enabled(p, 1006);
        gradientOn = Enabled(p, 1005);
        Click(w->GetDlgItem(IDCANCEL));
    });
    EXPECT_FALSE(densityOn);
    EXPECT_FALSE(fineTuneOn);
    EXPECT_FALSE(fineTuneChecked);
    EXPECT_TRUE(tableOn);
    EXPECT_FALSE(gradientOn);
}

TEST_F(DensityStepPage, TheRepeatSpinStopsAtItsEndsAndZeroIsRefused) {
    std::vector<std::string> texts;
    RunSatin([&](CWnd* w, CPropertyPage* p) {
        CWnd* spin = p->GetDlgItem(1018);
        // One step above the lower end, followed by two clicks down: 2 goes to 1 and stays there.
        // At the other end 9999 goes to 10000 and stays.
        TypeInto(p->GetDlgItem(1003), "2");
        ClickSpinArrow(spin, false);
        ClickSpinArrow(spin, false);
        texts.push_back(Text(p, 1003));
        TypeInto(p->GetDlgItem(1003), "9999");
        ClickSpinArrow(spin, true);
        ClickSpinArrow(spin, true);
        texts.push_back(Text(p, 1003));
        // The arrows cannot reach 0, so it is typed. Moving the focus to another edit sets off the
        // check, and Cancel afterwards must not bring up a second box.
        TypeInto(p->GetDlgItem(1003), "0");
        p->GetDlgItem(1002)->SetFocus();
        Click(w->GetDlgItem(IDCANCEL));
    });
    EXPECT_EQ(texts, (std::vector<std::string>{"1", "10000"}));
    ASSERT_EQ(driver.boxes.size(), 1u);
    EXPECT_EQ(driver.boxes[0], " 所 输 入 的 整 数 应 大 于 等 于 1 ！");
}

TEST_F(DensityStepPage, TheDensitySheetHandsItsModeAndDensityBack) {
    // Starts in the table mode, where 1006 is active and can open the density sheet.
    satin.m_params.density.mode = 1;
    std::string modeChosen;
    bool gradientOn = false;
    ASSERT_EQ(RunSatin([&](CWnd* w, CPropertyPage* p) {
                  // Queued before the click that needs it: clicking 1006 opens the inner sheet and
                  // comes back only when that sheet has closed. The lines after the click
                  // therefore see the page with the new mode already taken over.
                  driver.scripts.push_back([&](CWnd* inner) {
                      CPropertyPage* d = ActivePage(inner);
                      Click(d->GetDlgItem(kModeRadios[2]));
                      Click(inner->GetDlgItem(IDOK));
                  });
                  Click(p->GetDlgItem(1006));
                  modeChosen = Checked(p, 1009) ? "渐 变 密 度" : "";
                  gradientOn = Enabled(p, 1005);
                  // Overall density 0.7 in the density sheet, confirmed in
                  // both sheets.
                  driver.scripts.push_back([&](CWnd* inner) {
                      CPropertyPage* d = ActivePage(inner);
                      Click(d->GetDlgItem(kModeRadios[0]));
                      TypeInto(d->GetDlgItem(kOverall), "0.7");
                      Click(inner->GetDlgItem(IDOK));
                  });
                  // This button became active only through the mode the first inner sheet handed
                  // back, so the second visit depends on the first one having worked.
                  Click(p->GetDlgItem(1005));
                  Click(w->GetDlgItem(IDOK));
              }),
              IDOK);
    EXPECT_EQ(modeChosen, "渐 变 密 度");
    EXPECT_TRUE(gradientOn);
    // The inner OK gives the values to the page, and the outer OK carries them into the satin.
    // Mode 0 is the last choice and replaces the 2 of the first visit.
    EXPECT_EQ(satin.m_params.density.mode, 0);
    EXPECT_DOUBLE_EQ(satin.m_params.density.spacing, 0.7);
}

TEST_F(DensityStepPage, CancellingTheDensitySheetKeepsThePageValues) {
    // The gradient mode, because button 1005, which opens the inner sheet below, is active in it.
    satin.m_params.density.mode = 2;
    satin.m_params.density.wordD = 4;
    std::string overall;
    ASSERT_EQ(RunSatin([&](CWnd* w, CPropertyPage* p) {
                  // Typed before the inner sheet opens and not yet stored. Cancelling that sheet
                  // must drop its own changes but keep this one for the outer OK.
                  TypeInto(p->GetDlgItem(1001), "9.5");
                  driver.scripts.push_back([&](CWnd* inner) {
                      CPropertyPage* d = ActivePage(inner);
                      Click(d->GetDlgItem(kModeRadios[0]));
                      TypeInto(d->GetDlgItem(kOverall), "0.9");
                      Click(d->GetDlgItem(1053));
                      Click(inner->GetDlgItem(IDCANCEL));
                  });
                  Click(p->GetDlgItem(1005));
                  Click(w->GetDlgItem(IDOK));
              }),
              IDOK);
    const SatinParams& s = satin.m_params;
    EXPECT_EQ(s.density.mode, 2);
    EXPECT_EQ(s.density.wordD, 4);
    // 0.5 is what a new satin holds, as the test sets no spacing itself. The 0.9 typed in the
    // cancelled sheet must not arrive.
    EXPECT_DOUBLE_EQ(s.density.spacing, 0.5);
    EXPECT_DOUBLE_EQ(s.maxStep, 9.5);
}

// ---------------------------------------------------------------- look

TEST_F(DensitySheets, LooksAsItsTemplateSays) {
    DensityParams given;
    given.mode = 2;
    // Picture 7 is the button 1051, the one expected to look pressed when the page opens.
    given.wordD = 7;
    CSpaceSheet space(nullptr, given, 0);
    stitchora::win::DialogTemplate t159, t163;
    ASSERT_TRUE(stitchora::win::LoadDialogTemplate(CSatinspacePage::IDD, t159));
    ASSERT_TRUE(stitchora::win::LoadDialogTemplate(CSatinSpaStepPage::IDD, t163));
    RunSpace(space, [&](CWnd* w, CPropertyPage* p) {
        CheckDialogLook(*p, t159.cx, t159.cy, "dialog_159");
        CheckControlsAtTemplateRects(*p, t159);
        // Only the chosen picture is drawn pressed: sunk into a darker
        // ground than every released one; a click moves the look along.
        const auto brightness = [&](UINT id) {
            // Takes the button as it is really painted, then averages the grey of its pixels from
            // 0, black, to 255, white. The pressed state is thus judged by its look and not by the
            // flag that Pushed reads.
            const QImage img = p->GetDlgItem(static_cast<int>(id))->ClientWidget()->grab().toImage();
            double sum = 0.0;
            for (int y = 0; y < img.height(); ++y)
                for (int x = 0; x < img.width(); ++x) sum += qGray(img.pixel(x, y));
            return sum / (img.width() * img.height());
        };
        const auto darkest = [&]() {
            std::vector<UINT> dark;
            // The lightest picture is the measure for the rest, so no fixed brightness is needed.
            // A button counts as pressed when it is more than 40 grey levels darker: with the
            // lightest at 200, anything below 160.
            double lightest = 0.0;
            for (UINT id : CSatinspacePage::kAppearanceButtons) lightest = std::max(lightest, brightness(id));
            for (UINT id : CSatinspacePage::kAppearanceButtons)
                if (brightness(id) < lightest - 40.0) dark.push_back(id);
            return dark;
        };
        EXPECT_EQ(darkest(), std::vector<UINT>{1051});
        // The earlier picture must become light again as the new one darkens, otherwise two ids
        // would come back.
        Click(p->GetDlgItem(1048));
        EXPECT_EQ(darkest(), std::vector<UINT>{1048});
        Click(p->GetDlgItem(1051));
        Click(w->GetDlgItem(IDCANCEL));
    });
    CSatin satin;
    CSatinFixtureSheet sheet(&satin, 0);
    // Opened only now, after RunSpace has ended its own scope on the same driver.
    DriverScope scope(&driver);
    driver.scripts.push_back([&](CWnd* w) {
        CheckDialogLook(*ActivePage(w), t163.cx, t163.cy, "dialog_163");
        CheckControlsAtTemplateRects(*ActivePage(w), t163);
        Click(w->GetDlgItem(IDCANCEL));
    });
    sheet.DoModal();
}

}  // namespace test_file_ui_densitypages_test
