// The sheets of the running-stitch objects, the tape, the twill texture and
// the vector pattern, and the shared general and texture pages, driven as a
// person would.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "foundation/linkline.h"
#include "foundation/objectlist.h"
#include "foundation/profileaccess.h"
#include "foundation/sheetstartpage.h"
#include "geometry/matrix.h"
#include "objects/shapes/circle.h"
#include "objects/curves/curve.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/curves/polyline.h"
#include "objects/shapes/rectangle.h"
#include "platform/base/profile.h"
#include "platform/win/dialogs/propsheet.h"
#include "shell/mainframeshared.h"
#include "stitch/needlestitch.h"
#include "stitchobjects/fillobjects.h"
#include "stitchobjects/run.h"
#include "stitchobjects/tape.h"
#include "tests/support/sheettabs.h"
#include "tests/support/archivebytes.h"
#include "tests/support/dialog_driver.h"
#include "tests/support/uicheck.h"
#include "ui/sheets/cfgtexturepage.h"
#include "ui/sheets/slanttexturesheet.h"
#include "ui/sheets/stitchsheets.h"
#include "ui/sheets/texturepages.h"
#include "ui/sheets/vectorpatternsheet.h"

namespace test_file_ui_stitchsheets_test {

using namespace testsupport;

namespace {

constexpr double kPi = 3.14159265358979323846;

// Gives each test an empty profile and a work buffer, as the main window would provide, and a
// driver to play the person.
class StitchSheets : public TemplateTest {
protected:
    void SetUp() override {
        TemplateTest::SetUp();
        m_path = (std::filesystem::temp_directory_path() / "stitchsheets_test.ini").string();
        std::remove(m_path.c_str());
        SetProfilePath(m_path.c_str());
        // Curves are flattened in the main work buffer to be drawn.
        m_buffer.assign(1024 * 1024, 0);
        // The global holds a bare pointer into m_buffer, so the vector must not be resized while a
        // test runs.
        g_mainWorkBuffer = {m_buffer.data(), m_buffer.size(), 1};
    }
    void TearDown() override {
        // Taken back first, before the vector behind the pointer is destroyed together with the
        // fixture.
        g_mainWorkBuffer = MainFrameBuffer{};
        SetProfilePath("");
        std::remove(m_path.c_str());
        TemplateTest::TearDown();
    }
    // Runs the sheet with the script.
    template <class Sheet>
    int Run(Sheet& sheet, std::function<void(CPropertySheet*)> script) {
        // The queued lambda holds its own copy of the script. The locals that a script captures by
        // reference are still alive when it runs, because it runs within the DoModal call below.
        driver.scripts.push_back([script](CWnd* w) { script(static_cast<CPropertySheet*>(w)); });
        return static_cast<int>(sheet.DoModal());
    }
    std::string m_path;
    std::vector<char> m_buffer;
    DialogDriver driver;
};

// A sheet of one page: the step and tape pages, made by their class
// alone, and the texture-configuration page.
class CSinglePageSheet : public CPropertySheet {
public:
    // The page remains the caller's and has to live longer than this sheet.
    explicit CSinglePageSheet(CPropertyPage* page) : CPropertySheet("") { AddPage(page); }
};

// Gives the page that is active now. After ChooseTab it has to be asked for again, or the script
// would go on working the page it has left.
CPropertyPage* Page(CPropertySheet* sheet) { return sheet->GetActivePage(); }
std::string Text(CWnd* page, int id) { return page->GetDlgItem(id)->GetWindowText().c_str(); }
bool Enabled(CWnd* page, int id) { return page->GetDlgItem(id)->IsWindowEnabled() != FALSE; }
bool Checked(CWnd* page, int id) { return static_cast<CDialog*>(page)->IsDlgButtonChecked(id) != 0; }
// Reads the texts in list order, so the comparisons below check the order as well as the wording.
std::vector<std::string> Items(CWnd* page, int id) {
    auto* combo = static_cast<CComboBox*>(page->GetDlgItem(id));
    std::vector<std::string> items;
    for (int i = 0; i < combo->GetCount(); ++i) {
        CString s;
        combo->GetLBText(i, s);
        items.push_back(s.c_str());
    }
    return items;
}
// The fallback -7 is no page index, so a key that was never written cannot pass for a stored page.
int StoredKey(const char* key) { return CProfileAccess().GetProfileIntText("SECTION_SHEET_COMMON_PARA", key, -7); }

// Makes a polyline with the given role. The result is a bare pointer, which the tests hand on to a
// guide list or to a pattern.
CPolyLine* Line(std::vector<POINT> pts, int role) {
    auto* line = new CPolyLine(pts.data(), static_cast<int>(pts.size()));
    GetObjectRoleField(line)->role = role;
    return line;
}

// A run whose header spans (0, 0)-(2000, 1000), with one guide through
// (0, 0).
std::unique_ptr<CRun> MakeRun() {
    // The header is filled in by hand to agree with the guide: bounds of 20 by 10 mm and their
    // middle at (1000, 500). The general-page test computes its expected sizes and positions from
    // these numbers, so guide, bounds and centre have to be changed together.
    auto run = std::make_unique<CRun>();
    run->m_guides.AddTail(Line({{0, 0}, {2000, 0}, {2000, 1000}}, kRoleOutline));
    run->m_header.bounds = {0, 0, 2000, 1000};
    run->m_header.centreX = 1000.0;
    run->m_header.centreY = 500.0;
    return run;
}

// The casts are unchecked: the guide has to be a curve with at least one node.
POINT FirstNode(CObject* guide) {
    const CurveNode n = static_cast<CCurve*>(guide)->GetNodeAt(static_cast<CCurve*>(guide)->m_nodes.GetHeadPosition());
    return {n.x, n.y};
}

}  // namespace

// ---------------------------------------------------------------- run and manual

TEST_F(StitchSheets, WholeRepeatOnlyForOddCountsFromThree) {
    // The same rule as on the shape pages: box 1335 is enabled for 3 and 5, but not for 1, which
    // is too small, nor for the even counts.
    auto run = MakeRun();
    CRunSheet sheet(nullptr, run.get(), 1, 1);
    DriverScope scope(&driver);
    std::vector<bool> enabled;
    std::vector<std::string> divisions;
    Run(sheet, [&](CPropertySheet* s) {
        CWnd* page = Page(s);
        for (const char* n : {"1", "2", "3", "4", "5"}) {
            TypeInto(page->GetDlgItem(1007), n);
            enabled.push_back(Enabled(page, 1335));
        }
        divisions = Items(page, 1009);
        Click(s->GetDlgItem(IDCANCEL));
    });
    EXPECT_EQ((std::vector<bool>{false, false, true, false, true}), enabled);
    EXPECT_EQ((std::vector<std::string>{"大等分", "等距分", "小等分"}), divisions);
}

// The stored division counts from 1 and the list from 0, so a stored 1 has to select the first
// item, "大等分". The second half follows one angle from opening to refusal.
TEST_F(StitchSheets, RunPageShowsTheDivisionAndChecksAChangedAngle) {
    struct Row {
        int division;
        const char* shown;
    } rows[] = {{1, "大等分"}, {2, "等距分"}, {3, "小等分"}};
    DriverScope scope(&driver);
    for (const Row& r : rows) {
        auto run = MakeRun();
        run->m_params.division = r.division;
        CRunSheet sheet(nullptr, run.get(), 1, 1);
        std::string shown;
        Run(sheet, [&](CPropertySheet* s) {
            CWnd* page = Page(s);
            auto* combo = static_cast<CComboBox*>(page->GetDlgItem(1009));
            CString text;
            combo->GetLBText(combo->GetCurSel(), text);
            shown = text.c_str();
            Click(s->GetDlgItem(IDCANCEL));
        });
        EXPECT_EQ(r.shown, shown);
    }
    auto run = MakeRun();
    CRunSheet sheet(nullptr, run.get(), 1, 1);
    std::string angleAtOpening, afterLeaving;
    bool angleEnabled = true;
    Run(sheet, [&](CPropertySheet* s) {
        CWnd* page = Page(s);
        // pi / 36 is about 0.087, under the smallest allowed 0.1, yet the largest value is shown
        // and not the nearest one.
        angleAtOpening = Text(page, 1012);
        angleEnabled = Enabled(page, 1012);
        // The angle edit opens greyed; this box releases it for typing.
        Click(page->GetDlgItem(5153));
        TypeInto(page->GetDlgItem(1012), "0.6");
        // Moving the focus away makes the edit check its text. The message appears and 0.6 is
        // replaced by the limit of 0.50 before any button is pressed.
        page->GetDlgItem(1001)->SetFocus();
        afterLeaving = Text(page, 1012);
        Click(s->GetDlgItem(IDCANCEL));
    });
    // The stored pi/36 lies below the edit's limits: it shows as 0.50.
    EXPECT_EQ("0.50", angleAtOpening);
    EXPECT_FALSE(angleEnabled);
    // Exactly one message: the Cancel click after the correction adds none.
    ASSERT_EQ(1u, driver.boxes.size());
    EXPECT_EQ("请输入小于等于0.50的小数.", driver.boxes[0]);
    EXPECT_EQ("0.50", afterLeaving);
}

// A stored angle outside 0.1 to 0.5 is shown and stored again as 0.5, one
// inside as the edit shows it; the other fields come back as they were.
TEST_F(StitchSheets, RunAngleOutsideItsLimitsIsStoredAsTheLargest) {
    // stored goes in, shown is what the edit displays, and after is what OK writes back untouched.
    // asin(1.0) * 2 is pi, so the first row holds about 0.087, below the range; 0.7 lies above it,
    // and 0.1 is the lower limit itself and is kept.
    struct Row {
        double stored;
        const char* shown;
        double after;
    } rows[] = {{std::asin(1.0) * 2 / 36, "0.50", 0.5}, {0.7, "0.50", 0.5}, {0.25, "0.25", 0.25}, {0.1, "0.10", 0.1}};
    DriverScope scope(&driver);
    for (const Row& r : rows) {
        auto run = MakeRun();
        run->m_params.fidelityAngle = r.stored;
        // Set to a recognisable value only to see that OK returns the rest of the block unchanged.
        run->m_params.wordA = 7;
        CRunSheet sheet(nullptr, run.get(), 1, 1);
        std::string shown;
        Run(sheet, [&](CPropertySheet* s) {
            shown = Text(Page(s), 1012);
            Click(s->GetDlgItem(IDOK));
        });
        EXPECT_EQ(r.shown, shown) << r.stored;
        EXPECT_DOUBLE_EQ(r.after, run->m_params.fidelityAngle) << r.stored;
        EXPECT_EQ(7, run->m_params.wordA) << r.stored;
    }
    EXPECT_TRUE(driver.boxes.empty());
}

// The repeat count has a lower limit only: 20000 passes are taken without a
// message, 0 is refused.
TEST_F(StitchSheets, RunRepeatHasNoUpperLimit) {
    DriverScope scope(&driver);
    auto run = MakeRun();
    CRunSheet sheet(nullptr, run.get(), 1, 1);
    Run(sheet, [&](CPropertySheet* s) {
        CWnd* page = Page(s);
        TypeInto(page->GetDlgItem(1007), "20000");
        // Leaving the edit gives it the chance to object before OK is pressed, so a message from
        // either moment would be caught.
        page->GetDlgItem(1001)->SetFocus();
        Click(s->GetDlgItem(IDOK));
    });
    // The text after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(driver.boxes.empty()) << driver.boxes.front();
    EXPECT_EQ(20000, run->m_params.repeat);
}

// The last constructor argument is 1 here, which leaves two tabs. The look test at the end passes
// 0 and reaches tabs 2 and 3 of the same sheet.
TEST_F(StitchSheets, RunSheetOfADefaultObjectHasTwoPages) {
    auto run = MakeRun();
    CRunSheet sheet(nullptr, run.get(), 1, 1);
    DriverScope scope(&driver);
    std::vector<std::string> tabs;
    Run(sheet, [&](CPropertySheet* s) {
        tabs = SheetTabs(s);
        Click(s->GetDlgItem(IDCANCEL));
    });
    EXPECT_EQ((std::vector<std::string>{"属性", "连接线"}), tabs);
}

// Only a stored 1 counts as ticked. The 2 therefore opens unticked, and OK writes 0 although
// nobody touched the box.
TEST_F(StitchSheets, ManualJumpOtherThanOneOpensUntickedAndIsStoredZero) {
    CManual manual;
    manual.m_params.jump = 2;
    CManualSheet sheet(nullptr, &manual, 1, 0);
    DriverScope scope(&driver);
    bool ticked = true;
    std::vector<std::string> tabs;
    Run(sheet, [&](CPropertySheet* s) {
        tabs = SheetTabs(s);
        ticked = Checked(Page(s), 1000);
        Click(s->GetDlgItem(IDOK));
    });
    EXPECT_FALSE(ticked);
    EXPECT_EQ(0, manual.m_params.jump);
    EXPECT_EQ((std::vector<std::string>{"属性", "连接线", "通用", "轮廓及内孔纹理"}), tabs);
}

// The step edits take their limits from the embroidery settings as they are
// when the page opens: a length inside the program's own range but outside
// the user's is refused.
TEST_F(StitchSheets, StepEditsTakeTheLimitsOfTheEmbroiderySettings) {
    DriverScope scope(&driver);
    const EmbroiderySysParams saved = g_embroiderySysParams;
    // The pair dMaxStep0 and dMaxStep1 bounds the step and the longest stitch, here 1.0 to 8.0;
    // the pair dMinStep0 and dMinStep1 bounds the shortest, here 0.2 to 0.9.
    g_embroiderySysParams.dMaxStep0 = 1.0;
    g_embroiderySysParams.dMaxStep1 = 8.0;
    g_embroiderySysParams.dMinStep0 = 0.2;
    g_embroiderySysParams.dMinStep1 = 0.9;
    // Each row types one value just outside such a pair: 9 is over 8.00, 0.5 under 1.00, 1 over
    // 0.90 and 0.1 under 0.20. The first word of name also selects the sheet to open, so it is
    // more than a label.
    struct Row {
        const char* name;
        int id;
        const char* typed;
        const char* message;
    } rows[] = {
        {"run step", 1001, "9", "所 输 入 的 值 应 大 于 等 于 1.00 且 小 于 等 于 8.00 ！"},
        {"run longest", 1005, "0.5", "所 输 入 的 值 应 大 于 等 于 1.00 且 小 于 等 于 8.00 ！"},
        {"run shortest", 1003, "1", "所 输 入 的 值 应 大 于 等 于 0.20 且 小 于 等 于 0.90 ！"},
        {"manual longest", 1005, "9", "所 输 入 的 值 应 大 于 等 于 1.00 且 小 于 等 于 8.00 ！"},
        {"manual shortest", 1003, "0.1", "所 输 入 的 值 应 大 于 等 于 0.20 且 小 于 等 于 0.90 ！"},
        {"step page step", 1001, "9", "所 输 入 的 值 应 大 于 等 于 1.00 且 小 于 等 于 8.00 ！"},
        {"step page shortest", 1003, "1", "所 输 入 的 值 应 大 于 等 于 0.20 且 小 于 等 于 0.90 ！"},
        {"twill step", 1000, "9", "所 输 入 的 值 应 大 于 等 于 1.00 且 小 于 等 于 8.00 ！"},
    };
    for (const Row& r : rows) {
        const std::string name = r.name;
        auto run = MakeRun();
        CManual manual;
        manual.m_params.maxStep = 5.0;  // inside the narrowed limits, as the other values
        manual.m_params.minStep = 0.5;
        // The page and the texture are declared before the sheet that refers to them, so the sheet
        // is destroyed first.
        CStepPage stepPage;
        CSlantTexture texture;
        std::unique_ptr<CPropertySheet> sheet;
        if (name.starts_with("run")) sheet = std::make_unique<CRunSheet>(nullptr, run.get(), 1, 1);
        else if (name.starts_with("manual")) sheet = std::make_unique<CManualSheet>(nullptr, &manual, 1, 1);
        else if (name.starts_with("step")) sheet = std::make_unique<CSinglePageSheet>(&stepPage);
        else sheet = std::make_unique<CSlantTextureSheet>(nullptr, &texture);
        driver.boxes.clear();
        Run(*sheet, [&](CPropertySheet* s) {
            CWnd* page = Page(s);
            TypeInto(page->GetDlgItem(r.id), r.typed);
            Click(s->GetDlgItem(IDOK));
            // A refused OK leaves the sheet open, and this Cancel ends the modal call. After an
            // accepted OK the window may be gone already, so the handle is tested before the
            // visibility.
            if (s->GetSafeHwnd() && s->IsWindowVisible()) Click(s->GetDlgItem(IDCANCEL));
        });
        ASSERT_EQ(1u, driver.boxes.size()) << r.name;
        EXPECT_EQ(r.message, driver.boxes[0]) << r.name;
    }
    g_embroiderySysParams = saved;
}

// A page whose one edit is put in place as a stitch length, nothing more.
class CStitchLengthFixturePage : public CBasePage {
public:
    CStitchLengthFixturePage() : CBasePage(9301) {}
    BOOL OnInitDialog() override {
        ReplaceDlgItemWithStitchLengthEdit(this, 1001, m_edit);
        CBasePage::OnInitDialog();
        return TRUE;
    }
    // Public because the test reads its spin divisor while the page is open.
    CDoubleEdit m_edit;
};

// A stitch-length edit takes what a needle can make, 0.1 to 12.7 mm, and
// steps by 0.1 mm.
TEST_F(StitchSheets, StitchLengthEditTakesTenthsUpToTwelvePointSeven) {
    // The values stand on both sides of each limit: 0.05 and 0.1 at the lower end, 12.7 and 12.8
    // at the upper. The limits themselves are accepted.
    DriverScope scope(&driver);
    struct Row {
        const char* typed;
        bool refused;
    } rows[] = {{"0.05", true}, {"0.1", false}, {"12.7", false}, {"12.8", true}};
    for (const Row& r : rows) {
        CStitchLengthFixturePage page;
        CSinglePageSheet sheet(&page);
        driver.boxes.clear();
        double divisor = 0.0;
        Run(sheet, [&](CPropertySheet* s) {
            // The step is the reciprocal of this number: a divisor of 10 makes one notch 0.1 mm.
            divisor = page.m_edit.m_dSpinDivisor;
            TypeInto(Page(s)->GetDlgItem(1001), r.typed);
            Click(s->GetDlgItem(IDOK));
            if (s->GetSafeHwnd() && s->IsWindowVisible()) Click(s->GetDlgItem(IDCANCEL));
        });
        EXPECT_DOUBLE_EQ(10.0, divisor) << r.typed;
        // Asserted for both kinds of row, so that a refused one can read the first message on the
        // next line.
        ASSERT_EQ(r.refused ? 1u : 0u, driver.boxes.size()) << r.typed;
        if (r.refused) EXPECT_EQ("所 输 入 的 值 应 大 于 等 于 0.10 且 小 于 等 于 12.70 ！", driver.boxes[0]);
    }
}

// ---------------------------------------------------------------- general

TEST_F(StitchSheets, GeneralPageLinksSizeEditsAndTransformsTheGuidesOnce) {
    DriverScope scope(&driver);
    {
        auto run = MakeRun();
        CStitchGeneralSheet sheet(nullptr, run.get());
        std::string width, heightPercent, height;
        Run(sheet, [&](CPropertySheet* s) {
            CWnd* page = Page(s);
            // Edit 1104 takes the width in per cent: half of the run's 20 mm is the 10.00 read
            // from 1103.
            TypeInto(page->GetDlgItem(1104), "50");
            width = Text(page, 1103);
            Click(page->GetDlgItem(1257));
            // The same 50 is typed again because the link was switched on only after the first
            // typing. Now it reaches the height too: 50 per cent of 10 mm shows as 5.00.
            TypeInto(page->GetDlgItem(1104), "50");
            heightPercent = Text(page, 1106);
            height = Text(page, 1105);
            Click(s->GetDlgItem(IDCANCEL));
        });
        EXPECT_EQ("10.00", width);
        EXPECT_EQ("50.00", heightPercent);
        EXPECT_EQ("5.00", height);
    }
    {
        // The angle alone: one rotation by -pi/2 about the centre.
        auto run = MakeRun();
        // Cloned before the sheet opens, while the guide is still unturned, and then turned by
        // hand as the standard to compare with.
        std::unique_ptr<CObject> expected(CloneObject(run->m_guides.GetHead()));
        AffineMatrix m;
        // 90 degrees in the edit stand for -pi/2 in the matrix. The pivot is the centre that
        // MakeRun wrote into the header.
        MatrixRotateAboutD(m, -kPi / 2, 1000.0, 500.0);
        TransformObject(expected.get(), &m, nullptr, 0, 0, 0, 0);
        CStitchGeneralSheet sheet(nullptr, run.get());
        Run(sheet, [&](CPropertySheet* s) {
            TypeInto(Page(s)->GetDlgItem(1109), "90");
            Click(s->GetDlgItem(IDOK));
        });
        // Compares what the two objects store as a whole and not single points; a rotation applied
        // twice would leave the guide at 180 degrees and fail here.
        EXPECT_EQ(Store(*expected), Store(*run->m_guides.GetHead()));
    }
    {
        // Moved and mirrored together: mirrored about the new centre.
        auto run = MakeRun();
        CStitchGeneralSheet sheet(nullptr, run.get());
        Run(sheet, [&](CPropertySheet* s) {
            CWnd* page = Page(s);
            // Edit 1107 holds the centre's x in millimetres: 30 stands for 3000 units, a shift of
            // 2000 from the old centre at 1000.
            TypeInto(page->GetDlgItem(1107), "30");
            Click(page->GetDlgItem(1000));
            Click(s->GetDlgItem(IDOK));
        });
        const POINT p = FirstNode(run->m_guides.GetHead());
        // The first node at x = 0 is shifted to 2000 and then mirrored about the new centre: 2 *
        // 3000 - 2000 = 4000. Mirroring about the old centre after the same shift would give 2 *
        // 1000 - 2000 = 0. y is not touched.
        EXPECT_EQ(4000, p.x);
        EXPECT_EQ(0, p.y);
    }
}

// ---------------------------------------------------------------- tape

TEST_F(StitchSheets, TapeSheetMovesTheStitchesAndRemembersItsTab) {
    DriverScope scope(&driver);
    std::vector<POINT> pts{{0, 0}, {1000, 0}, {1000, 500}};
    CTape tape(new CNeedleStitch(pts.data(), static_cast<int>(pts.size()), 0), TRUE);
    // A copy of the rectangle, since the tape's own header changes with the move.
    const RECT before = tape.m_header.bounds;
    {
        CTapeSheet sheet(nullptr, &tape, 1, 0);
        std::vector<std::string> tabs;
        std::string caption;
        Run(sheet, [&](CPropertySheet* s) {
            caption = s->GetWindowText().c_str();
            tabs = SheetTabs(s);
            ChooseTab(s->GetTabControl(), 1);
            // Fetched after the tab change, so this is the general page and not the link-line
            // page.
            CWnd* page = Page(s);
            const double x = std::stod(Text(page, 1107));
            // Adds to the value shown instead of assuming where the tape lies. 10 mm are 1000
            // units, so the first stitch goes from x = 0 to 1000 and the last from 1000 to 2000.
            TypeInto(page->GetDlgItem(1107), std::to_string(x + 10.0).c_str());
            Click(s->GetDlgItem(IDOK));
        });
        EXPECT_EQ("纸带", caption);
        EXPECT_EQ((std::vector<std::string>{"连接线", "通用"}), tabs);
        POINT first{}, last{};
        ASSERT_TRUE(tape.GetEndPoints(&first, &last));
        EXPECT_EQ(1000, first.x);
        EXPECT_EQ(2000, last.x);
        EXPECT_EQ(before.left + 1000, tape.m_header.bounds.left);
        EXPECT_EQ(before.right + 1000, tape.m_header.bounds.right);
    }
    {
        // Reset because the sheet above was also closed on tab 1; without this the stored 1 could
        // come from there.
        StoreSheetStartPage("TapeSheet_nStartPage", 0);
        CTapeSheet sheet(nullptr, &tape, 1, 0);
        Run(sheet, [&](CPropertySheet* s) {
            ChooseTab(s->GetTabControl(), 1);
            Click(s->GetDlgItem(IDCANCEL));
        });
        EXPECT_EQ(1, StoredKey("TapeSheet_nStartPage"));
    }
    {
        // The reduced sheet: the link line alone; the key is left alone.
        StoreSheetStartPage("TapeSheet_nStartPage", 5);
        CTapeSheet sheet(nullptr, &tape, 1, 1);
        std::vector<std::string> tabs;
        Run(sheet, [&](CPropertySheet* s) {
            tabs = SheetTabs(s);
            Click(s->GetDlgItem(IDCANCEL));
        });
        EXPECT_EQ((std::vector<std::string>{"连接线"}), tabs);
        // 5 is not an index of any tab here, so a write by the reduced sheet on closing would
        // show.
        EXPECT_EQ(5, StoredKey("TapeSheet_nStartPage"));
    }
}

// ---------------------------------------------------------------- twill and vector pattern

TEST_F(StitchSheets, TwillOffsetsWithinOneAreTakenAndOkWritesTheWholeBlock) {
    DriverScope scope(&driver);
    struct Row {
        const char* typed;
        bool refused;
    } rows[] = {{"-1.0", false}, {"1.0", false}, {"-1.01", true}};
    for (const Row& r : rows) {
        CSlantTexture texture;
        CSlantTextureSheet sheet(nullptr, &texture);
        driver.boxes.clear();
        int result = 0;
        driver.scripts.push_back([&](CWnd* w) {
            auto* s = static_cast<CPropertySheet*>(w);
            TypeInto(Page(s)->GetDlgItem(1002), r.typed);
            Click(s->GetDlgItem(IDOK));
            // Needed only for the refused row, whose sheet is still open; it also makes that row
            // return IDCANCEL, which is checked below.
            if (s->GetSafeHwnd() && s->IsWindowVisible()) Click(s->GetDlgItem(IDCANCEL));
        });
        result = static_cast<int>(sheet.DoModal());
        EXPECT_EQ(r.refused, !driver.boxes.empty()) << r.typed;
        EXPECT_EQ(r.refused ? IDCANCEL : IDOK, result) << r.typed;
    }
    CSlantTexture texture;
    // In order: step, offsetA, offsetB, repeat, refX and refY. The values differ from one another,
    // so fields exchanged on the way through the page would be noticed.
    texture.m_params = {3.0, 0.1, -0.1, 2, 5, 6};
    {
        CSlantTextureSheet sheet(nullptr, &texture);
        std::string caption;
        Run(sheet, [&](CPropertySheet* s) {
            caption = s->GetWindowText().c_str();
            TypeInto(Page(s)->GetDlgItem(1000), "4.5");
            TypeInto(Page(s)->GetDlgItem(1005), "9");
            // Two edits at opposite ends of the block are changed and then cancelled; both have to
            // keep their old values of 3.0 and 6.
            Click(s->GetDlgItem(IDCANCEL));
        });
        EXPECT_EQ("斜纹", caption);
        EXPECT_DOUBLE_EQ(3.0, texture.m_params.step);
        EXPECT_EQ(6, texture.m_params.refY);
    }
    // The same two entries once more, now confirmed. Only step and refY may change, while the four
    // other fields have to survive the trip through their edits.
    CSlantTextureSheet sheet(nullptr, &texture);
    Run(sheet, [&](CPropertySheet* s) {
        TypeInto(Page(s)->GetDlgItem(1000), "4.5");
        TypeInto(Page(s)->GetDlgItem(1005), "9");
        Click(s->GetDlgItem(IDOK));
    });
    EXPECT_DOUBLE_EQ(4.5, texture.m_params.step);
    EXPECT_DOUBLE_EQ(0.1, texture.m_params.offsetA);
    EXPECT_DOUBLE_EQ(-0.1, texture.m_params.offsetB);
    EXPECT_EQ(2, texture.m_params.repeat);
    EXPECT_EQ(5, texture.m_params.refX);
    EXPECT_EQ(9, texture.m_params.refY);
}

TEST_F(StitchSheets, TextureConfigurationPageOpensTheTwillSheet) {
    DriverScope scope(&driver);
    CSatin satin;
    CCfgTexturePage page;
    page.m_pObject = &satin;
    CSinglePageSheet sheet(&page);
    std::string caption;
    double step = 0.0;
    // Two scripts are queued before the single DoModal. The first runs on the outer sheet, where
    // clicking 1341 opens the twill sheet, and that one takes the second script. Once it closes,
    // the click returns and the first script goes on to its Cancel.
    driver.scripts.push_back([&](CWnd* w) {
        CWnd* p = static_cast<CPropertySheet*>(w)->GetActivePage();
        // Position 1 has to be chosen before the button is pressed, since the kind decides which
        // sheet opens.
        ChooseComboItem(p->GetDlgItem(1340), 1);
        Click(p->GetDlgItem(1341));
        Click(w->GetDlgItem(IDCANCEL));
    });
    driver.scripts.push_back([&](CWnd* w) {
        caption = w->GetWindowText().c_str();
        TypeInto(static_cast<CPropertySheet*>(w)->GetActivePage()->GetDlgItem(1000), "7.5");
        Click(w->GetDlgItem(IDOK));
        // Read right after the inner OK, while the outer sheet is still open, so the value is in
        // the page's own texture before the outer Cancel.
        step = page.m_mainTexture.m_params.step;
    });
    sheet.DoModal();
    EXPECT_EQ("斜纹", caption);
    EXPECT_DOUBLE_EQ(7.5, step);
}

TEST_F(StitchSheets, PatternWidthRescalesACopyTakenWholeOnOk) {
    DriverScope scope(&driver);
    struct Row {
        UINT button;
        int vertexX;
        double width;
    } rows[] = {{IDOK, 666, 2000.0}, {IDCANCEL, 333, 1000.0}};
    for (const Row& r : rows) {
        // The points reach from x = 0 to 1000, which gives the pattern its width of 1000. A new
        // pattern for each row keeps the scaling of the first out of the second.
        CVectorPattern pattern(Line({{0, 0}, {333, 500}, {1000, 1000}}, 0));
        ASSERT_DOUBLE_EQ(1000.0, pattern.m_params.width);
        CVectorpatternSheet sheet(nullptr, &pattern);
        Run(sheet, [&](CPropertySheet* s) {
            // 20 mm are 2000 units, twice the old width, so the middle vertex goes from 333 to
            // 666. With Cancel it stays at 333, which shows that only a copy was scaled.
            TypeInto(Page(s)->GetDlgItem(1033), "20");
            Click(s->GetDlgItem(r.button));
        });
        auto* member = static_cast<CCurve*>(pattern.m_objects.GetHead());
        POSITION pos = member->m_nodes.GetHeadPosition();
        // Steps past the first node, whose x of 0 would look the same at any scale; pos then
        // stands on the second.
        member->m_nodes.GetNext(pos);
        EXPECT_EQ(r.vertexX, member->m_nodes.GetAt(pos).x);
        EXPECT_DOUBLE_EQ(r.width, pattern.m_params.width);
    }
}

// ---------------------------------------------------------------- texture pages

namespace {

// The texture pages on one fill object, as a satin or tatami sheet hosts
// them.
class CTextureFixtureSheet : public CObjectSheet {
public:
    // Builds a sheet of two tabs, the outline page at 0 and the main texture page at 1. Both work
    // on the guides and patterns of the same object, so a change on one tab matters to the other.
    explicit CTextureFixtureSheet(CObject* object) : CObjectSheet({2485, nullptr, true}, nullptr, {object, 1, 0}) {
        using R = SheetPageRow<CTextureFixtureSheet>;
        // The first row's second function binds both pages, so the row of the main page comes
        // without one.
        AddPages<CTextureFixtureSheet>(
            *this, {R{PageWhen::Always, [](CTextureFixtureSheet& s) -> CPropertyPage& { return s.m_outline; },
                      [](CTextureFixtureSheet& s, const SheetContext& c) {
                          s.m_outline.Bind(TextureBindingOf(c.object, 1));
                          s.m_main.Bind(TextureBindingOf(c.object, 1));
                      }},
                    R{PageWhen::Always, [](CTextureFixtureSheet& s) -> CPropertyPage& { return s.m_main; }}});
    }
    // The pages are members of the sheet and live exactly as long as it does; the rows above hand
    // out references to them.
    COutlineTextPage m_outline;
    CMainTextPage m_main;
};

int Role(CObject* guide) { return GetObjectRoleField(guide)->role; }
// Keeps the list order, so a comparison also fixes which guide has which role.
std::vector<int> Roles(const CObList& guides) {
    std::vector<int> roles;
    for (POSITION pos = guides.GetHeadPosition(); pos;) roles.push_back(Role(guides.GetNext(pos)));
    return roles;
}

// A hole of the closed square at (x, y) referring to the pattern at link.
CPolyLine* Hole(int x, int y, POSITION link) {
    // The square has sides of 100 units and gets the twill type as its role, which marks it as a
    // textured hole and not as an outline.
    CPolyLine* hole = Line({{x, y}, {x + 100, y}, {x + 100, y + 100}, {x, y + 100}}, kTypeSlantTexture);
    hole->Close(nullptr);
    // link has to be a position in the pattern list of the same object that receives the hole,
    // since that is where it is looked up.
    GetObjectRoleField(hole)->patternLink = link;
    return hole;
}

}  // namespace

// The button is enabled for both shapes, but only the circle changes: its single guide becomes two
// curves that both keep the outline role. The rectangle has to come out of the same clicks and an
// OK with its stored form unchanged.
TEST_F(StitchSheets, SatinCircleOutlineSplitsIntoTwoOutlineCurvesARectangleStays) {
    DriverScope scope(&driver);
    {
        CSatin satin;
        auto* circle = new CCircle(1000, 1000, 500.0);
        GetObjectRoleField(circle)->role = kRoleOutline;
        satin.m_guides.AddTail(circle);
        CTextureFixtureSheet sheet(&satin);
        bool enabled = false;
        Run(sheet, [&](CPropertySheet* s) {
            enabled = Enabled(Page(s), 1079);
            Click(Page(s)->GetDlgItem(1079));
            Click(s->GetDlgItem(IDOK));
        });
        EXPECT_TRUE(enabled);
        ASSERT_EQ(2, satin.m_guides.GetCount());
        EXPECT_EQ((std::vector<int>{kRoleOutline, kRoleOutline}), Roles(satin.m_guides));
        for (POSITION pos = satin.m_guides.GetHeadPosition(); pos;)
            EXPECT_EQ(kTypeCurve, GetObjectType(satin.m_guides.GetNext(pos)));
    }
    {
        CSatin satin;
        auto* rect = new CRectangle(0, 0, 2000, 1000);
        GetObjectRoleField(rect)->role = kRoleOutline;
        satin.m_guides.AddTail(rect);
        // Taken after the guide was added, so it covers the whole object as the sheet receives it.
        const auto before = Store(satin);
        CTextureFixtureSheet sheet(&satin);
        bool enabled = false;
        Run(sheet, [&](CPropertySheet* s) {
            enabled = Enabled(Page(s), 1079);
            Click(Page(s)->GetDlgItem(1079));
            Click(s->GetDlgItem(IDOK));
        });
        EXPECT_TRUE(enabled);
        EXPECT_EQ(before, Store(satin));
    }
}

TEST_F(StitchSheets, DeletingAHoleRemovesOnlyThePatternNoOtherHoleUses) {
    DriverScope scope(&driver);
    CCeed ceed;
    ceed.m_guides.AddTail(Line({{0, 0}, {2000, 0}, {2000, 2000}, {0, 2000}}, kRoleOutline));
    // One pattern for a single hole and one for two holes: deleting the first hole has to remove
    // own, while deleting the second has to spare shared for the third.
    const POSITION own = ceed.m_patterns.AddTail(new CSlantTexture);
    const POSITION shared = ceed.m_patterns.AddTail(new CSlantTexture);
    ceed.m_guides.AddTail(Hole(100, 100, own));
    ceed.m_guides.AddTail(Hole(500, 100, shared));
    ceed.m_guides.AddTail(Hole(900, 100, shared));
    CTextureFixtureSheet sheet(&ceed);
    std::vector<std::string> kinds;
    Run(sheet, [&](CPropertySheet* s) {
        CWnd* page = Page(s);
        // Goes from the outline to the first hole. After the first deletion the next hole is
        // shown, so the second deletion needs no further step.
        Click(page->GetDlgItem(1046));
        kinds.push_back(Text(page, 1011));
        Click(page->GetDlgItem(1001));
        kinds.push_back(Text(page, 1011));
        Click(page->GetDlgItem(1001));
        Click(s->GetDlgItem(IDOK));
    });
    EXPECT_EQ((std::vector<std::string>{"斜纹", "斜纹"}), kinds);
    // Of four guides the outline and the third hole remain, with the shared pattern as the only
    // one left. The last check follows the hole's link to make sure that it still leads there.
    EXPECT_EQ(2, ceed.m_guides.GetCount());
    ASSERT_EQ(1, ceed.m_patterns.GetCount());
    EXPECT_EQ(ceed.m_patterns.GetHeadPosition(), GetObjectRoleField(ceed.m_guides.GetTail())->patternLink);
}

TEST_F(StitchSheets, CancelPutsBackTheListsAHoleWasDeletedFrom) {
    DriverScope scope(&driver);
    CCeed ceed;
    ceed.m_guides.AddTail(Line({{0, 0}, {2000, 0}, {2000, 2000}, {0, 2000}}, kRoleOutline));
    // AddTail returns the position of the new pattern, which goes straight into the hole as its
    // link.
    ceed.m_guides.AddTail(Hole(100, 100, ceed.m_patterns.AddTail(new CSlantTexture)));
    const auto before = Store(ceed);
    CTextureFixtureSheet sheet(&ceed);
    Run(sheet, [&](CPropertySheet* s) {
        Click(Page(s)->GetDlgItem(1046));
        Click(Page(s)->GetDlgItem(1001));
        // The second tab adds a main texture on top of the deletion made on the first, so Cancel
        // has to take back changes from both pages.
        ChooseTab(s->GetTabControl(), 1);
        Click(Page(s)->GetDlgItem(1036));
        Click(s->GetDlgItem(IDCANCEL));
    });
    EXPECT_EQ(before, Store(ceed));
}

TEST_F(StitchSheets, TatamiChangeGroupOffersKindsByTheBoundary) {
    DriverScope scope(&driver);
    {
        CCeed ceed;
        // This outline is left open and is the only guide, so neither the list of kinds nor its
        // button may be enabled.
        ceed.m_guides.AddTail(Line({{0, 0}, {2000, 0}, {2000, 2000}}, kRoleOutline));
        CTextureFixtureSheet sheet(&ceed);
        bool enabled = true;
        Run(sheet, [&](CPropertySheet* s) {
            enabled = Enabled(Page(s), 1076) || Enabled(Page(s), 1002);
            Click(s->GetDlgItem(IDCANCEL));
        });
        EXPECT_FALSE(enabled);
    }
    CCeed ceed;
    auto* closed = Line({{0, 0}, {2000, 0}, {2000, 2000}, {0, 2000}}, kRoleOutline);
    // Closing is what makes the difference: this boundary is offered four kinds, while the open
    // line added after it is offered only "矢量纹理".
    closed->Close(nullptr);
    ceed.m_guides.AddTail(closed);
    ceed.m_guides.AddTail(Line({{0, 0}, {500, 500}}, kRoleOutline));
    CTextureFixtureSheet sheet(&ceed);
    std::vector<std::string> closedKinds, openKinds;
    Run(sheet, [&](CPropertySheet* s) {
        closedKinds = Items(Page(s), 1076);
        // Goes on to the second boundary; the list has to be filled anew for it.
        Click(Page(s)->GetDlgItem(1046));
        openKinds = Items(Page(s), 1076);
        Click(s->GetDlgItem(IDCANCEL));
    });
    EXPECT_EQ((std::vector<std::string>{"矢量纹理", "挨针", "斜纹", "矢量图案"}), closedKinds);
    EXPECT_EQ((std::vector<std::string>{"矢量纹理"}), openKinds);
}

TEST_F(StitchSheets, MainTexturesAreAddedEachWithItsOwnTwillAndNeverShowAsHoles) {
    DriverScope scope(&driver);
    CCeed ceed;
    ceed.m_guides.AddTail(Line({{0, 0}, {2000, 0}, {2000, 2000}, {0, 2000}}, kRoleOutline));
    ceed.m_guides.AddTail(Hole(100, 100, ceed.m_patterns.AddTail(new CSlantTexture)));
    CTextureFixtureSheet sheet(&ceed);
    // Both start as true although false is expected, so a script that never ran could not pass.
    bool holeShownAsMain = true, nextAfterHole = true;
    std::string shownKind;
    Run(sheet, [&](CPropertySheet* s) {
        ChooseTab(s->GetTabControl(), 1);
        CWnd* page = Page(s);
        // Read before anything is added: the object has a textured hole but no main texture, so
        // the page must have nothing to offer here.
        holeShownAsMain = Enabled(page, 1000) || Enabled(page, 1001);
        // Pressed twice on purpose. Each press adds a guide and a pattern, so 2 guides become 4
        // and 1 pattern becomes 3.
        Click(page->GetDlgItem(1036));
        Click(page->GetDlgItem(1036));
        shownKind = Text(page, 1011);
        ChooseTab(s->GetTabControl(), 0);
        // The page has to be fetched again after the tab change; the old pointer still means the
        // main texture page.
        page = Page(s);
        Click(page->GetDlgItem(1000));
        Click(page->GetDlgItem(1046));
        // Past the hole only main textures follow: they are no boundaries,
        // so nothing is shown.
        Click(page->GetDlgItem(1046));
        nextAfterHole = Enabled(page, 1001) || Enabled(page, 1048);
        Click(s->GetDlgItem(IDOK));
    });
    EXPECT_FALSE(holeShownAsMain);
    EXPECT_FALSE(nextAfterHole);
    EXPECT_EQ("斜纹", shownKind);
    ASSERT_EQ(4, ceed.m_guides.GetCount());
    ASSERT_EQ(3, ceed.m_patterns.GetCount());
    // Indices 0 and 1 are the outline and the hole; the two added textures follow them at 2 and 3.
    POSITION pos = ceed.m_guides.FindIndex(2);
    CObject* first = ceed.m_guides.GetNext(pos);
    CObject* second = ceed.m_guides.GetNext(pos);
    for (CObject* g : {first, second}) {
        EXPECT_TRUE(IsMainTextureGuide(g));
        EXPECT_EQ(kTypeSlantTexture, Role(g));
        EXPECT_EQ(kTypeSlantTexture, GetPatternType(GuidePattern(g, &ceed.m_patterns)));
    }
    // If the two shared one pattern, editing the twill of one would change the other as well.
    EXPECT_NE(GuidePattern(first, &ceed.m_patterns), GuidePattern(second, &ceed.m_patterns));
}

// Counts the pixels of the preview by colour. The outline is current at opening and the hole is
// the other guide, so both red and silver have to occur.
TEST_F(StitchSheets, OutlinePreviewIsBlackWithTheCurrentGuideRedAndTheOthersSilver) {
    DriverScope scope(&driver);
    CCeed ceed;
    ceed.m_guides.AddTail(Line({{0, 0}, {2000, 0}, {2000, 2000}, {0, 2000}}, kRoleOutline));
    ceed.m_guides.AddTail(Hole(500, 500, ceed.m_patterns.AddTail(new CSlantTexture)));
    CTextureFixtureSheet sheet(&ceed);
    int black = 0, red = 0, silver = 0, other = 0;
    Run(sheet, [&](CPropertySheet* s) {
        auto* preview = static_cast<CStatic*>(Page(s)->GetDlgItem(1081));
        ASSERT_NE(nullptr, preview->GetBitmap());
        const QImage image = *preview->GetBitmap()->Image();
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                // Masks out the alpha byte, so that the comparisons below look at red, green and
                // blue alone.
                const QRgb c = image.pixel(x, y) & 0xFFFFFF;
                if (c == 0) ++black;
                else if (c == 0xFF0000) ++red;
                else if (c == 0xC0C0C0) ++silver;
                else ++other;
            }
        Click(s->GetDlgItem(IDCANCEL));
    });
    EXPECT_GT(black, 0);
    EXPECT_GT(red, 0);
    EXPECT_GT(silver, 0);
    // Not a single mixed colour is allowed, so the lines have to be drawn without smoothing.
    EXPECT_EQ(0, other);
}

// ---------------------------------------------------------------- look

TEST_F(StitchSheets, LooksAsItsTemplateSays) {
    DriverScope scope(&driver);
    // A template id and the position of the tab on which its page sits.
    struct Look {
        UINT id;
        int tab;
    };
    auto check = [&](CPropertySheet& sheet, std::vector<Look> looks) {
        // The script runs inside the DoModal call below, so the sheet it refers to is still there.
        // One script walks through the listed tabs and then closes the sheet.
        driver.scripts.push_back([&, looks](CWnd* w) {
            for (const Look& l : looks) {
                // The tab has to be chosen first, as the active page is what the next line
                // compares.
                ChooseTab(sheet.GetTabControl(), l.tab);
                auto* page = static_cast<CDialog*>(sheet.GetActivePage());
                stitchora::win::DialogTemplate t;
                ASSERT_TRUE(stitchora::win::LoadDialogTemplate(l.id, t));
                const std::string name = "dialog_" + std::to_string(l.id);
                CheckDialogLook(*page, t.cx, t.cy, name.c_str());
                CheckControlsAtTemplateRects(*page, t);
            }
            Click(w->GetDlgItem(IDCANCEL));
        });
        sheet.DoModal();
    };
    auto run = MakeRun();
    CRunSheet runSheet(nullptr, run.get(), 1, 0);
    // With 0 as its last argument the run sheet has its own page at 0, the general page at 2 and
    // the outline texture page at 3. The link-line page at 1 is not compared here.
    check(runSheet, {{158, 0}, {148, 2}, {160, 3}});
    CManual manual;
    CManualSheet manualSheet(nullptr, &manual, 1, 1);
    check(manualSheet, {{157, 0}});
    CCeed ceed;
    ceed.m_guides.AddTail(Line({{0, 0}, {2000, 0}, {2000, 2000}, {0, 2000}}, kRoleOutline));
    CTextureFixtureSheet textureSheet(&ceed);
    // Looks at the main texture page, which the fixture sheet places second.
    check(textureSheet, {{174, 1}});
    // The page is made through its runtime class, without an object to edit. The unique_ptr owns
    // it and is declared before the sheet, so the page outlives its host.
    std::unique_ptr<CObject> stepPage(RUNTIME_CLASS(CStepPage)->CreateObject());
    CSinglePageSheet stepSheet(static_cast<CPropertyPage*>(stepPage.get()));
    check(stepSheet, {{147, 0}});
    std::vector<POINT> pts{{0, 0}, {1000, 0}, {1000, 500}};
    CTape tape(new CNeedleStitch(pts.data(), static_cast<int>(pts.size()), 0), TRUE);
    std::unique_ptr<CObject> tapePage(RUNTIME_CLASS(CTapePage)->CreateObject());
    // Unlike the step page, this one is given its tape before the sheet opens.
    static_cast<CTapePage*>(tapePage.get())->m_pTape = &tape;
    CSinglePageSheet tapeSheet(static_cast<CPropertyPage*>(tapePage.get()));
    check(tapeSheet, {{298, 0}});
    CSlantTexture texture;
    CSlantTextureSheet twillSheet(nullptr, &texture);
    check(twillSheet, {{161, 0}});
    CVectorPattern pattern(Line({{0, 0}, {333, 500}, {1000, 1000}}, 0));
    CVectorpatternSheet patternSheet(nullptr, &pattern);
    check(patternSheet, {{162, 0}});
}

}  // namespace test_file_ui_stitchsheets_test
