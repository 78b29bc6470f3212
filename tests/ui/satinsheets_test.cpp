// The sheets of the satin family driven as a person would: their pages by
// object and flag, the pages they reopen on, and the own pages of the jump
// satin, the raised satin, the E-stitch and the helical stitch.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/profileaccess.h"
#include "foundation/sheetstartpage.h"
#include "objects/dispatch/objectdispatch.h"
#include "platform/base/profile.h"
#include "platform/win/dialogs/dlgtemplate.h"
#include "objects/dispatch/objectdispatch.h"
#include "stitchobjects/edgesat.h"
#include "stitchobjects/fillobjects.h"
#include "tests/support/sheettabs.h"
#include "tests/support/dialog_driver.h"
#include "tests/support/uicheck.h"
#include "tests/ui/satinfixturesheet.h"
#include "ui/sheets/satinsheets.h"

namespace test_file_ui_satinsheets_test {

using namespace testsupport;
using namespace satinfixture;

namespace {

// Runs the sheets of the satin family modally and checks page sets, start pages, field limits and
// what reaches the stitch objects. Run queues a script, opens the sheet and hands the script the
// window and the page it opened on; the script works on controls by id and has to close the sheet.
// The sheets store their last page in a profile, which the fixture points at a temporary file.
// Refused values show up as entries in the driver's list of boxes, so tests count those after
// leaving a field.
class SatinSheets : public TemplateTest {
protected:
    // A file left by an earlier run would make sheets open on a remembered page, so it is removed
    // before the profile is pointed at it.
    void SetUp() override {
        TemplateTest::SetUp();
        m_path = (std::filesystem::temp_directory_path() / "satinsheets_test.ini").string();
        std::remove(m_path.c_str());
        SetProfilePath(m_path.c_str());
    }
    // The profile is pointed elsewhere before its file is deleted, and the base class cleans up
    // last.
    void TearDown() override {
        SetProfilePath("");
        std::remove(m_path.c_str());
        TemplateTest::TearDown();
    }
    // Runs the sheet with the script on its window and active page.
    int Run(CPropertySheet& sheet, const std::function<void(CWnd*, CPropertyPage*)>& script) {
        DriverScope scope(&driver);
        driver.scripts.push_back([&](CWnd* w) { script(w, ActivePage(w)); });
        return static_cast<int>(sheet.DoModal());
    }
    // Leaves the edit for another control, as a person's tab would.
    static void Leave(CPropertyPage* page, int toId) { page->GetDlgItem(toId)->SetFocus(); }
    std::string m_path;
    DialogDriver driver;
};


}  // namespace

// ---------------------------------------------------------------- the sheets

TEST_F(SatinSheets, EachSheetHasItsPagesByFlag) {
    CSatin satin;
    CEdgeSat edge;
    CTASatin triangle;
    CJumpSat jump;
    CStereo stereo;
    CEChar eChar;
    CHelicedShape helical;
    using Make = std::function<std::unique_ptr<CPropertySheet>(int flag)>;
    struct Row {
        const char* name;
        Make make;
        int pagesFlag0, pagesFlag1;
        std::vector<std::string> lastOfFlag1;
    };
    // Makers, not sheets, so that each flag gets a newly built sheet. They capture the objects by
    // reference, which is fine while the rows stay in this test.
    const std::vector<Row> rows{
        {"satin", [&](int f) { return std::make_unique<CSatinSheet>(nullptr, &satin, 1, f); }, 8, 7, {"纹理", "中间线"}},
        {"edge satin",
         [&](int f) { return std::make_unique<CSatinSheet>(nullptr, &edge, 1, f, CSatinSheet::EdgeSatin{}); }, 8, 7,
         {"纹理", "中间线"}},
        {"triangle satin", [&](int f) { return std::make_unique<CTriangleSatinSheet>(nullptr, &triangle, 1, f); }, 8,
         7, {"纹理", "中间线"}},
        {"jump satin", [&](int f) { return std::make_unique<CJumpSatinSheet>(nullptr, &jump, 1, f); }, 6, 5,
         {"连接线", "中间线"}},
        {"raised satin", [&](int f) { return std::make_unique<CStereoSheet>(nullptr, &stereo, 1, f); }, 4, 3,
         {"连接线", "中间线"}},
        {"E-stitch", [&](int f) { return std::make_unique<CECharSheet>(nullptr, &eChar, 1, f); }, 4, 3,
         {"连接线", "中间线"}},
        {"helical", [&](int f) { return std::make_unique<CHelicedShapeSheet>(nullptr, &helical, 1, f); }, 4, 3,
         {"连接线", "中间线"}},
    };
    // The tabs show their texts once the sheet is open.
    auto opened = [&](CPropertySheet& sheet) {
        std::vector<std::string> tabs;
        Run(sheet, [&](CWnd* w, CPropertyPage*) {
            tabs = SheetTabs(sheet);
            Click(w->GetDlgItem(IDCANCEL));
        });
        return tabs;
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The page count is known without opening the sheet, unlike the tab texts.
        EXPECT_EQ(row.pagesFlag0, row.make(0)->GetPageCount());
        auto reduced = row.make(1);
        const std::vector<std::string> tabs = opened(*reduced);
        // Has to be an ASSERT: the next line steps back two from the end and needs at least two
        // tabs.
        ASSERT_EQ(static_cast<size_t>(row.pagesFlag1), tabs.size());
        EXPECT_EQ(row.lastOfFlag1, std::vector<std::string>(tabs.end() - 2, tabs.end()));
    }
    CSatinSheet full(nullptr, &satin, 1, 0);
    EXPECT_EQ(opened(full), (std::vector<std::string>{"密度及其它", "插针", "打底", "分段", "连接线", "通用",
                                                     "轮廓及内孔纹理", "主纹理"}));
}

// The sheet works directly on the insert record of the satin, so choosing entry 1 and pressing OK
// turns its state from 0 to 1.
TEST_F(SatinSheets, TheInsertSheetHasOkAndCancelOnlyAndWritesTheObjectsRecord) {
    CSatin satin;
    satin.m_params.insert.state = 0;
    CInsertSheet sheet(nullptr, satin.m_params.insert, &satin);
    std::string caption;
    // Each starts at the opposite of what is expected, so a script that never ran could not pass.
    bool apply = true, ok = false, cancel = false;
    ASSERT_EQ(IDOK, Run(sheet, [&](CWnd* w, CPropertyPage* p) {
                  caption = w->GetWindowText().c_str();
                  // A button that is missing and one that is hidden both count as no Apply button.
                  apply = w->GetDlgItem(ID_APPLY_NOW) != nullptr && w->GetDlgItem(ID_APPLY_NOW)->IsWindowVisible();
                  ok = w->GetDlgItem(IDOK) != nullptr;
                  cancel = w->GetDlgItem(IDCANCEL) != nullptr;
                  ChooseComboItem(p->GetDlgItem(1005), 1);  // "自动"
                  Click(w->GetDlgItem(IDOK));
              }));
    EXPECT_EQ("插针", caption);
    EXPECT_FALSE(apply);
    EXPECT_TRUE(ok);
    EXPECT_TRUE(cancel);
    EXPECT_EQ(1, sheet.GetPageCount());
    EXPECT_EQ(1, satin.m_params.insert.state);
}

// Cancel stores the page as well, since the place in the sheet is not part of the edited values.
// Each sheet has its own key: jump satin writes 3 under one name, and the raised satin opens on
// the 2 stored under another.
TEST_F(SatinSheets, SheetsRememberTheirLastPage) {
    CJumpSat jump;
    CJumpSatinSheet jumpSheet(nullptr, &jump, 1, 0);
    Run(jumpSheet, [&](CWnd* w, CPropertyPage*) {
        ChooseTab(static_cast<CPropertySheet*>(w)->GetTabControl(), 3);
        Click(w->GetDlgItem(IDCANCEL));
    });
    // The default of -1 tells a missing entry from a stored page.
    EXPECT_EQ(3, CProfileAccess().GetProfileIntText("SECTION_SHEET_COMMON_PARA", "JumpSatinSheet_nStartPage", -1));
    StoreSheetStartPage("StereoSheet_nStartPage", 2);
    CStereo stereo;
    CStereoSheet stereoSheet(nullptr, &stereo, 1, 0);
    int opened = -1;
    Run(stereoSheet, [&](CWnd* w, CPropertyPage*) {
        opened = static_cast<CPropertySheet*>(w)->GetActiveIndex();
        Click(w->GetDlgItem(IDCANCEL));
    });
    EXPECT_EQ(2, opened);
    // The two satin variants keep their pages apart; a page the reduced
    // sheet lacks opens its first.
    StoreSheetStartPage("SatinSheet_nStartPage", 7);
    CSatin satin;
    CSatinSheet reduced(nullptr, &satin, 1, 1);
    Run(reduced, [&](CWnd* w, CPropertyPage*) {
        opened = static_cast<CPropertySheet*>(w)->GetActiveIndex();
        Click(w->GetDlgItem(IDCANCEL));
    });
    EXPECT_EQ(0, opened);
    CEdgeSat edge;
    // The tag argument selects the edge satin variant, which remembers its page under a key of its
    // own.
    CSatinSheet edgeSheet(nullptr, &edge, 1, 0, CSatinSheet::EdgeSatin{});
    Run(edgeSheet, [&](CWnd* w, CPropertyPage*) {
        ChooseTab(static_cast<CPropertySheet*>(w)->GetTabControl(), 4);
        Click(w->GetDlgItem(IDCANCEL));
    });
    // The second arguments, 8 and 7, match the page counts of the two sheets. The satin key holds
    // 0 because the reduced sheet was closed on its first page, and the 4 of the edge satin did
    // not touch it.
    EXPECT_EQ(4, StoredSheetStartPage("EdgeSatSheet_nStartPage", 8));
    EXPECT_EQ(0, StoredSheetStartPage("SatinSheet_nStartPage", 7));
}

// All three sheets carry the segmentation page at index 3, and each must write to its own object.
// The results are compared only after all sheets have closed, so a write to the wrong object would
// show.
TEST_F(SatinSheets, TheSegmentationReachesSatinEdgeSatinAndTriangleSatin) {
    CSatin satin;
    CEdgeSat edge;
    CTASatin triangle;
    std::vector<std::unique_ptr<CPropertySheet>> sheets;
    sheets.push_back(std::make_unique<CSatinSheet>(nullptr, &satin, 1, 0));
    sheets.push_back(std::make_unique<CSatinSheet>(nullptr, &edge, 1, 0, CSatinSheet::EdgeSatin{}));
    sheets.push_back(std::make_unique<CTriangleSatinSheet>(nullptr, &triangle, 1, 0));
    for (auto& sheet : sheets) {
        // Done before Run, because the script receives the page that is active when the sheet
        // opens.
        sheet->SetActivePage(3);
        ASSERT_EQ(IDOK, Run(*sheet, [&](CWnd* w, CPropertyPage* p) {
                      ChooseComboItem(p->GetDlgItem(CSegPage::kIdType), 1);  // equal strips
                      TypeInto(p->GetDlgItem(CSegPage::kIdCount), "4");
                      Click(w->GetDlgItem(IDOK));
                  }));
    }
    for (const SatinParams* p : {&satin.m_params, &edge.m_params, &triangle.m_params}) {
        EXPECT_EQ(1, p->split.type);
        EXPECT_EQ(4, p->split.count);
    }
}

// ---------------------------------------------------------------- jump satin

TEST_F(SatinSheets, JumpStepIsShownWrittenBackAndChecked) {
    CJumpSat jump;
    jump.m_params.jumpStep = 4.5;
    std::string shown;
    CJumpSatinSheet unchanged(nullptr, &jump, 1, 0);
    ASSERT_EQ(IDOK, Run(unchanged, [&](CWnd* w, CPropertyPage* p) {
                  shown = Text(p, 1003);
                  Click(w->GetDlgItem(IDOK));
              }));
    EXPECT_EQ("4.50", shown);
    EXPECT_DOUBLE_EQ(4.5, jump.m_params.jumpStep);
    // A second sheet on the same object, so it loads what the first one wrote back.
    CJumpSatinSheet edited(nullptr, &jump, 1, 0);
    size_t boxesAfterHigh = 0;
    ASSERT_EQ(IDOK, Run(edited, [&](CWnd* w, CPropertyPage* p) {
                  TypeInto(p->GetDlgItem(1003), "12.2");
                  Leave(p, 1001);
                  // The count is taken between the two entries, which ties the single box to the
                  // high value.
                  boxesAfterHigh = driver.boxes.size();
                  TypeInto(p->GetDlgItem(1003), "0.1");
                  Leave(p, 1001);
                  Click(w->GetDlgItem(IDOK));
                  // The second click is needed only if the first OK did not close the sheet;
                  // without it the modal call would not return.
                  if (w->IsWindowVisible()) Click(w->GetDlgItem(IDOK));
              }));
    EXPECT_EQ(1u, boxesAfterHigh);
    EXPECT_EQ(1u, driver.boxes.size());
    EXPECT_DOUBLE_EQ(0.1, jump.m_params.jumpStep);
}

// ---------------------------------------------------------------- raised satin

TEST_F(SatinSheets, RaisedSatinSegmentsAndStepsKeepTheirLimits) {
    CStereo stereo;
    CStereoSheet sheet(nullptr, &stereo, 1, 0);
    std::string segments;
    size_t afterOne = 0, afterMax = 0, afterMin = 0;
    Run(sheet, [&](CWnd* w, CPropertyPage* p) {
        TypeInto(p->GetDlgItem(1136), "3");
        ClickSpinArrow(p->GetDlgItem(1138), false);
        ClickSpinArrow(p->GetDlgItem(1138), false);
        segments = Text(p, 1136);
        TypeInto(p->GetDlgItem(1136), "1");
        Leave(p, 1036);
        afterOne = driver.boxes.size();
        // Puts a valid value back before the next field is tried, so that each later box can be
        // put down to one field.
        TypeInto(p->GetDlgItem(1136), "3");
        TypeInto(p->GetDlgItem(1040), "0");
        Leave(p, 1036);
        afterMax = driver.boxes.size();
        TypeInto(p->GetDlgItem(1040), "10");
        TypeInto(p->GetDlgItem(1061), "0");
        Leave(p, 1036);
        afterMin = driver.boxes.size();
        Click(w->GetDlgItem(IDOK));
        if (w->IsWindowVisible()) Click(w->GetDlgItem(IDOK));
    });
    EXPECT_EQ("2", segments);
    EXPECT_EQ(1u, afterOne);
    EXPECT_EQ(2u, afterMax);
    // Still two, since the zero typed into the minimum step brought no box.
    EXPECT_EQ(2u, afterMin);
    EXPECT_EQ(3, stereo.m_params.segments);
    EXPECT_DOUBLE_EQ(10.0, stereo.m_params.maxStep);
    EXPECT_DOUBLE_EQ(0.0, stereo.m_params.minStep);
}

// ---------------------------------------------------------------- E-stitch

TEST_F(SatinSheets, SingleStitchesStayWithinWhatDensityAndMinimumStepAllow) {
    CEChar eChar;
    eChar.m_params.density = 1.5;
    eChar.m_params.minStep = 0.5;
    eChar.m_params.singleCount = 1;
    CECharSheet sheet(nullptr, &eChar, 1, 0);
    std::string byTheSpin, typed, afterMinStep, repeatBySpin;
    ASSERT_EQ(IDOK, Run(sheet, [&](CWnd* w, CPropertyPage* p) {
                  // Starting from 1, the four clicks give 2, 3, 3 and 3.
                  for (int i = 0; i < 4; ++i) ClickSpinArrow(p->GetDlgItem(1126), true);
                  byTheSpin = Text(p, 1023);
                  TypeInto(p->GetDlgItem(1023), "7");
                  typed = Text(p, 1023);
                  // Raising the minimum step lowers the limit at once, so the count of 3 drops to
                  // 1 although its own field was not touched.
                  TypeInto(p->GetDlgItem(1021), "1.0");
                  afterMinStep = Text(p, 1023);
                  TypeInto(p->GetDlgItem(1024), "8");
                  for (int i = 0; i < 4; ++i) ClickSpinArrow(p->GetDlgItem(1029), true);
                  repeatBySpin = Text(p, 1024);
                  // The arrows stopped at 10, but that is no limit for typing: 25 is taken and
                  // stored.
                  TypeInto(p->GetDlgItem(1024), "25");
                  Click(w->GetDlgItem(IDOK));
              }));
    EXPECT_EQ("3", byTheSpin);
    EXPECT_EQ("3", typed);
    EXPECT_EQ("1", afterMinStep);
    EXPECT_EQ("10", repeatBySpin);
    EXPECT_TRUE(driver.boxes.empty());
    EXPECT_EQ(1, eChar.m_params.singleCount);
    EXPECT_EQ(25, eChar.m_params.repeat);
    EXPECT_DOUBLE_EQ(1.0, eChar.m_params.minStep);
}

// A count of 0 sits in the field when Cancel is clicked; closing must neither complain about it
// nor store it.
TEST_F(SatinSheets, CancelAfterNoSingleStitchesClosesSilently) {
    CEChar eChar;
    // A copy, to compare with the object's own record after the sheet has closed.
    const EStitchParams before = eChar.m_params;
    CECharSheet sheet(nullptr, &eChar, 1, 0);
    EXPECT_EQ(IDCANCEL, Run(sheet, [&](CWnd* w, CPropertyPage* p) {
                  TypeInto(p->GetDlgItem(1023), "0");
                  Click(w->GetDlgItem(IDCANCEL));
              }));
    EXPECT_TRUE(driver.boxes.empty());
    EXPECT_EQ(before.singleCount, eChar.m_params.singleCount);
    // 1.0 / 0.2 gives 5. For 0.6 and 0.01 the quotient would be 60, yet the limit is 1, so the
    // plain division does not hold for every minimum step.
    EXPECT_EQ(CECharPage::SingleStitchLimit(1.0, 0.2), 5);
    EXPECT_EQ(CECharPage::SingleStitchLimit(0.6, 0.01), 1);
}

// ---------------------------------------------------------------- helical

TEST_F(SatinSheets, HelicalDensityModesAndFineTune) {
    CHelicedShape helical;
    // Set beforehand, so that the unticked box later proves the density table button cleared it.
    helical.m_params.density.fineTune = 1;
    CHelicedShapeSheet sheet(nullptr, &helical, 1, 0);
    bool fineTuneOn = true, fineTuneTicked = true, factorOn = true, densityOn = true, gradientShown = false;
    size_t afterHigh = 0;
    ASSERT_EQ(IDOK, Run(sheet, [&](CWnd* w, CPropertyPage* p) {
                  TypeInto(p->GetDlgItem(1058), "0.3");
                  Leave(p, 1001);
                  afterHigh = driver.boxes.size();
                  TypeInto(p->GetDlgItem(1058), "0.25");
                  Leave(p, 1001);
                  Click(p->GetDlgItem(1010));  // "密   度  表"
                  fineTuneOn = Enabled(p, 1011);
                  fineTuneTicked = Checked(p, 1011);
                  factorOn = Enabled(p, 1058);
                  densityOn = Enabled(p, 1004);
                  // The density sheet hands back a mode the page has no
                  // button for.
                  driver.scripts.push_back([&](CWnd* inner) {
                      Click(inner->GetDlgItem(IDOK));
                      // Written after OK, so the inner sheet's own saving cannot replace it before
                      // the caller reads the parameters.
                      dynamic_cast<CSpaceSheet*>(inner)->m_params.mode = 5;
                  });
                  Click(p->GetDlgItem(1006));
                  gradientShown = Checked(p, 1009);
                  Click(w->GetDlgItem(IDOK));
              }));
    EXPECT_EQ(1u, afterHigh);
    EXPECT_EQ(1u, driver.boxes.size());
    EXPECT_FALSE(fineTuneOn);
    EXPECT_FALSE(fineTuneTicked);
    EXPECT_FALSE(factorOn);
    EXPECT_FALSE(densityOn);
    EXPECT_TRUE(gradientShown);
    // The returned mode 5 has no button, so the page falls back to the gradient button and stores
    // that button's mode, 2.
    EXPECT_EQ(2, helical.m_params.density.mode);
}

// A step of 13 makes OK keep the sheet open with one box. The same sheet must then accept 3.5 and
// the other direction, so a refusal may not block a later OK.
TEST_F(SatinSheets, HelicalStepAndDirectionReachTheRecordAfterARefusedOk) {
    CHelicedShape helical;
    CHelicedShapeSheet sheet(nullptr, &helical, 1, 0);
    bool stayed = false;
    ASSERT_EQ(IDOK, Run(sheet, [&](CWnd* w, CPropertyPage* p) {
                  TypeInto(p->GetDlgItem(1003), "13");
                  Click(w->GetDlgItem(IDOK));
                  // Read straight after the refused OK, since the sheet has closed by the time Run
                  // returns.
                  stayed = w->IsWindowVisible() != FALSE;
                  TypeInto(p->GetDlgItem(1003), "3.5");
                  Click(p->GetDlgItem(1361));
                  Click(w->GetDlgItem(IDOK));
              }));
    EXPECT_TRUE(stayed);
    EXPECT_EQ(1u, driver.boxes.size());
    // The record is fetched through the object dispatch, so the test also covers that part 0 of a
    // helical object is the record the sheet edits.
    const auto* record = static_cast<HelicalParams*>(GetObjectPart(&helical, 0));
    EXPECT_DOUBLE_EQ(3.5, record->step);
    EXPECT_EQ(0, record->clockwise);
}

// ---------------------------------------------------------------- look

TEST_F(SatinSheets, LooksAsItsTemplateSays) {
    // The helper below opens sheets without Run, so this one scope serves all four of them.
    DriverScope scope(&driver);
    auto check = [&](CPropertySheet& sheet, UINT id) {
        // The id is captured by value and the rest by reference, which is enough because DoModal
        // runs the script before the helper returns.
        driver.scripts.push_back([&, id](CWnd* w) {
            auto* page = static_cast<CDialog*>(static_cast<CPropertySheet*>(w)->GetActivePage());
            stitchora::win::DialogTemplate t;
            ASSERT_TRUE(stitchora::win::LoadDialogTemplate(id, t));
            const std::string name = "dialog_" + std::to_string(id);
            // The page is compared with its template, not the sheet, whose frame and buttons are
            // not part of it.
            CheckDialogLook(*page, t.cx, t.cy, name.c_str());
            CheckControlsAtTemplateRects(*page, t);
            Click(w->GetDlgItem(IDCANCEL));
        });
        sheet.DoModal();
    };
    CJumpSat jump;
    CJumpSatinSheet jumpSheet(nullptr, &jump, 1, 0);
    // The ids are those of the page each sheet opens on; no start page is stored for these sheets
    // here, so that is the first one.
    check(jumpSheet, 165);
    CStereo stereo;
    CStereoSheet stereoSheet(nullptr, &stereo, 1, 0);
    check(stereoSheet, 166);
    CEChar eChar;
    CECharSheet eCharSheet(nullptr, &eChar, 1, 0);
    check(eCharSheet, 115);
    CHelicedShape helical;
    CHelicedShapeSheet helicalSheet(nullptr, &helical, 1, 0);
    check(helicalSheet, 370);
}

}  // namespace test_file_ui_satinsheets_test
