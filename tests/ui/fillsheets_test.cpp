// The fill sheets driven as a person would: the pages each flag gives, the
// remembered page, the tatami page's border pictures, limits and the
// values it writes, and the look of each page against its template.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "foundation/profileaccess.h"
#include "foundation/sheetstartpage.h"
#include "platform/base/profile.h"
#include "platform/win/dialogs/dlgtemplate.h"
#include "platform/win/dialogs/propsheet.h"
#include "shell/mainframeshared.h"
#include "stitchobjects/dupfill.h"
#include "stitchobjects/fillobjects.h"
#include "tests/support/sheettabs.h"
#include "tests/support/archivebytes.h"
#include "tests/support/dialog_driver.h"
#include "tests/support/uicheck.h"
#include "tests/ui/satinfixturesheet.h"
#include "ui/sheets/fillsheets.h"

namespace test_file_ui_fillsheets_test {

using namespace testsupport;

namespace {

// Gives each test an empty profile file, which is where the sheets remember their page, and a work
// buffer. A test makes a fill object, opens its sheet through Run with a script that edits the
// active page, then compares the object's parameters with what was typed. The free functions below
// read captions, pressed border pictures and stored keys.
class FillSheets : public TemplateTest {
protected:
    void SetUp() override {
        TemplateTest::SetUp();
        m_path = (std::filesystem::temp_directory_path() / "fillsheets_test.ini").string();
        std::remove(m_path.c_str());
        SetProfilePath(m_path.c_str());
        // The global keeps a bare pointer into this vector. It must not be resized during a test,
        // and TearDown clears the global before the vector goes.
        m_buffer.assign(1024 * 1024, 0);
        g_mainWorkBuffer = {m_buffer.data(), m_buffer.size(), 1};
    }
    void TearDown() override {
        g_mainWorkBuffer = MainFrameBuffer{};
        SetProfilePath("");
        std::remove(m_path.c_str());
        TemplateTest::TearDown();
    }
    // Queues the script and opens the sheet; the result is the id of the button that closed it.
    // The test needs a DriverScope over driver before calling this, and the script must close the
    // sheet, also after a refused OK.
    template <class Sheet>
    int Run(Sheet& sheet, std::function<void(CPropertySheet*)> script) {
        driver.scripts.push_back([script](CWnd* w) { script(static_cast<CPropertySheet*>(w)); });
        return static_cast<int>(sheet.DoModal());
    }
    std::string m_path;
    std::vector<char> m_buffer;
    DialogDriver driver;
};

// Asks for the active page at each call, so after a change of tab it gives the new one.
CPropertyPage* Page(CPropertySheet* sheet) { return sheet->GetActivePage(); }
std::string Text(CWnd* page, int id) { return page->GetDlgItem(id)->GetWindowText().c_str(); }
bool Pushed(CWnd* page, UINT id) {
    return (static_cast<CButton*>(page->GetDlgItem(static_cast<int>(id)))->GetState() & BST_PUSHED) != 0;
}
// Collects every pressed picture and not just the first, so a comparison with a single id also
// proves that the others are up.
std::vector<UINT> PushedBorders(CWnd* page) {
    std::vector<UINT> pushed;
    for (UINT id : CCeedPage::kBorderButtons)
        if (Pushed(page, id)) pushed.push_back(id);
    return pushed;
}
// The default -7 is no possible page index, so a missing key cannot pass for a stored page.
int StoredKey(const char* key) { return CProfileAccess().GetProfileIntText("SECTION_SHEET_COMMON_PARA", key, -7); }

}  // namespace

// ---------------------------------------------------------------- tatami

TEST_F(FillSheets, TatamiPagesByFlagAndTheRememberedPage) {
    DriverScope scope(&driver);
    CCeed ceed;
    struct Row {
        // Page 5 exists with the six tabs of flag 0 and is opened. Flag 1 gives four tabs, so the
        // stored 5 is out of range and the sheet opens at page 0.
        int flag, stored, opened;
        std::vector<std::string> tabs;
    } rows[] = {{0, 5, 5, {"密度及其它", "打底", "连接线", "通用", "轮廓及内孔纹理", "主纹理"}},
                {1, 5, 0, {"密度及其它", "打底", "连接线", "纹理"}}};
    for (const Row& r : rows) {
        StoreSheetStartPage("CeedSheet_nStartPage", r.stored);
        CCeedSheet sheet(nullptr, &ceed, 1, r.flag);
        std::vector<std::string> tabs;
        int opened = -1;
        Run(sheet, [&](CPropertySheet* s) {
            tabs = SheetTabs(s);
            opened = s->GetActiveIndex();
            // The page is left at 2 and the sheet cancelled. The index is stored all the same,
            // since it belongs to the sheet and not to the values being edited.
            ChooseTab(s->GetTabControl(), 2);
            Click(s->GetDlgItem(IDCANCEL));
        });
        EXPECT_EQ(r.tabs, tabs) << r.flag;
        EXPECT_EQ(r.opened, opened) << r.flag;
        EXPECT_EQ(2, StoredKey("CeedSheet_nStartPage")) << r.flag;
    }
}

TEST_F(FillSheets, TatamiBorderPicturesPressOnlyTheChosenType) {
    DriverScope scope(&driver);
    CCeed ceed;
    // Type 2 goes with button 1140 and type 3 with 1142. The ids skip 1141, so a type cannot be
    // worked out by subtracting a base id.
    ceed.m_params.boundaryType = 2;
    CCeedSheet sheet(nullptr, &ceed, 1, 0);
    std::vector<UINT> opened, clicked;
    bool pictures = true;
    Run(sheet, [&](CPropertySheet* s) {
        opened = PushedBorders(Page(s));
        // One button without a bitmap turns the flag false for good, so all of them are covered.
        for (UINT id : CCeedPage::kBorderButtons)
            pictures = pictures && static_cast<CButton*>(Page(s)->GetDlgItem(static_cast<int>(id)))->GetBitmap();
        Click(Page(s)->GetDlgItem(1142));
        clicked = PushedBorders(Page(s));
        Click(s->GetDlgItem(IDOK));
    });
    EXPECT_EQ(std::vector<UINT>{1140}, opened);
    EXPECT_EQ(std::vector<UINT>{1142}, clicked);
    EXPECT_TRUE(pictures);
    EXPECT_EQ(3, ceed.m_params.boundaryType);
}

TEST_F(FillSheets, TatamiLimitsRefuseAndAcceptAsTheirEditsSay) {
    DriverScope scope(&driver);
    struct Row {
        // The same text can pass in one box and fail in another: "0" is accepted in 1002 and
        // refused in 1231. Each row starts from a new object, so no typed value carries over.
        int id;
        const char* typed;
        bool refused;
    } rows[] = {{1002, "12.8", true}, {1231, "0", true},     {1001, "0.005", true},
                {1004, "25", false},  {1002, "0", false},    {1231, "12.7", false}};
    for (const Row& r : rows) {
        CCeed ceed;
        // The archived bytes stand for the whole object. Comparing them after a refusal shows that
        // no field changed, without naming the fields.
        const auto before = Store(ceed);
        CCeedSheet sheet(nullptr, &ceed, 1, 0);
        // Messages of the row before would otherwise count as a refusal of this one.
        driver.boxes.clear();
        const int result = Run(sheet, [&](CPropertySheet* s) {
            TypeInto(Page(s)->GetDlgItem(r.id), r.typed);
            Click(s->GetDlgItem(IDOK));
            // A refused OK leaves the sheet open, and without this Cancel the modal loop would not
            // end. An accepted OK has closed it already, hence the test for a window that is still
            // visible.
            if (s->GetSafeHwnd() && s->IsWindowVisible()) Click(s->GetDlgItem(IDCANCEL));
        });
        EXPECT_EQ(r.refused, !driver.boxes.empty()) << r.id << " " << r.typed;
        EXPECT_EQ(r.refused ? IDCANCEL : IDOK, result) << r.id << " " << r.typed;
        if (r.refused) { EXPECT_EQ(before, Store(ceed)) << r.id << " " << r.typed; }
    }
}

TEST_F(FillSheets, TatamiPageWritesItsEightFieldsAndNothingElse) {
    DriverScope scope(&driver);
    CCeed ceed;
    // Neither value is edited on this page. They are set to something other than a plain default
    // so that overwriting them would show.
    ceed.m_params.angle = 0.75;
    ceed.m_params.wordC = 4;
    std::string shown;
    CCeedSheet sheet(nullptr, &ceed, 1, 0);
    Run(sheet, [&](CPropertySheet* s) {
        // Read before anything is typed, so it is the object's own value, formatted with two
        // decimals.
        shown = Text(Page(s), 1231);
        TypeInto(Page(s)->GetDlgItem(1006), "12345");
        TypeInto(Page(s)->GetDlgItem(1007), "-20");
        TypeInto(Page(s)->GetDlgItem(1004), "25");
        TypeInto(Page(s)->GetDlgItem(1005), "1.5");
        TypeInto(Page(s)->GetDlgItem(1001), "9");
        Click(Page(s)->GetDlgItem(1139));
        Click(s->GetDlgItem(IDOK));
    });
    EXPECT_EQ("0.40", shown);
    const TatamiParams& p = ceed.m_params;
    EXPECT_EQ(12345, p.refX);
    EXPECT_EQ(-20, p.refY);
    EXPECT_DOUBLE_EQ(25.0, p.underlayInset);
    EXPECT_DOUBLE_EQ(1.5, p.underlayStep);
    EXPECT_DOUBLE_EQ(9.0, p.maxStep);
    // Nothing was typed for this one: it shows that an untouched box writes its value back
    // unchanged.
    EXPECT_DOUBLE_EQ(0.5, p.minStep);
    EXPECT_EQ(1, p.boundaryType);
    EXPECT_DOUBLE_EQ(0.75, p.angle);
    EXPECT_EQ(4, p.wordC);
}

// ---------------------------------------------------------------- curve tatami

TEST_F(FillSheets, CurveTatamiPagesByFlagWithTheCentreLineLast) {
    DriverScope scope(&driver);
    CCurveCeed curve;
    struct Row {
        // Flag 1 joins the last three pages into a single one and adds the centre line behind it.
        int flag;
        std::vector<std::string> tabs;
    } rows[] = {{0, {"属性", "打底", "连接线", "通用", "轮廓及内孔纹理", "主纹理"}},
                {1, {"属性", "打底", "连接线", "纹理", "中间线"}}};
    for (const Row& r : rows) {
        CCurveCeedSheet sheet(nullptr, &curve, 1, r.flag);
        std::string caption;
        std::vector<std::string> tabs;
        Run(sheet, [&](CPropertySheet* s) {
            // The caption is read while the window exists, since it is gone after DoModal.
            caption = s->GetWindowText().c_str();
            tabs = SheetTabs(s);
            Click(s->GetDlgItem(IDCANCEL));
        });
        EXPECT_EQ("曲线他他米", caption);
        EXPECT_EQ(r.tabs, tabs) << r.flag;
    }
}

TEST_F(FillSheets, CurveTatamiLimitsAndSpinSteps) {
    DriverScope scope(&driver);
    struct Row {
        int id;
        // Box 1022 is refused both above and below its range. The single accepted row types 0 into
        // box 1021, which is why the other branch below checks minStep alone.
        const char* typed;
        bool refused;
    } rows[] = {{1022, "12.75", true}, {1022, "0.005", true}, {1021, "0", false}, {1020, "10000", true}};
    for (const Row& r : rows) {
        CCurveCeed curve;
        const auto before = Store(curve);
        CCurveCeedSheet sheet(nullptr, &curve, 1, 0);
        driver.boxes.clear();
        const int result = Run(sheet, [&](CPropertySheet* s) {
            TypeInto(Page(s)->GetDlgItem(r.id), r.typed);
            Click(s->GetDlgItem(IDOK));
            if (s->GetSafeHwnd() && s->IsWindowVisible()) Click(s->GetDlgItem(IDCANCEL));
        });
        EXPECT_EQ(r.refused, !driver.boxes.empty()) << r.id << " " << r.typed;
        EXPECT_EQ(r.refused ? IDCANCEL : IDOK, result) << r.id << " " << r.typed;
        if (r.refused) EXPECT_EQ(before, Store(curve)) << r.id << " " << r.typed;
        else EXPECT_DOUBLE_EQ(0.0, curve.m_params.minStep);
    }
    // One spin step up from 1.00 in each edit.
    CCurveCeed curve;
    // All three start at the same value, so the results show the step of each edit: 0.01 for the
    // density and 0.1 for the two step lengths.
    curve.m_params.density = 1.0;
    curve.m_params.maxStep = 1.0;
    curve.m_params.minStep = 1.0;
    CCurveCeedSheet sheet(nullptr, &curve, 1, 0);
    Run(sheet, [&](CPropertySheet* s) {
        for (int id : {1022, 1020, 1021}) {
            auto* edit = dynamic_cast<CDlgEditEx*>(Page(s)->GetDlgItem(id));
            ASSERT_NE(edit, nullptr) << id;
            // The key press names no target and goes to the control that has the focus.
            edit->SetFocus();
            PressKey(Qt::Key_Up);
        }
        Click(s->GetDlgItem(IDOK));
    });
    EXPECT_DOUBLE_EQ(1.01, curve.m_params.density);
    EXPECT_DOUBLE_EQ(1.1, curve.m_params.maxStep);
    EXPECT_DOUBLE_EQ(1.1, curve.m_params.minStep);
}

// ---------------------------------------------------------------- turning tatami

TEST_F(FillSheets, TurningTatamiPagesByFlagAndTheRememberedPage) {
    DriverScope scope(&driver);
    CTurnCeed turn;
    struct Row {
        int flag;
        std::vector<std::string> tabs;
    } rows[] = {{0, {"密度及其它", "插针", "打底", "分段", "连接线", "通用", "轮廓及内孔纹理", "主纹理"}},
                {1, {"密度及其它", "插针", "打底", "分段", "连接线", "纹理", "中间线"}}};
    for (const Row& r : rows) {
        // The pass before left page 4 stored, so the start page is set back to the first.
        StoreSheetStartPage("TurnCeedSheet_nStartPage", 0);
        StoreSheetStartPage("DupFillSheet_nStartPage", 0);
        CTurnCeedSheet sheet(nullptr, &turn, 1, r.flag);
        std::string caption;
        std::vector<std::string> tabs;
        Run(sheet, [&](CPropertySheet* s) {
            caption = s->GetWindowText().c_str();
            tabs = SheetTabs(s);
            // Tab 4 exists under both flags, so the same index can be expected after either pass.
            ChooseTab(s->GetTabControl(), 4);
            Click(s->GetDlgItem(IDCANCEL));
        });
        EXPECT_EQ("挨他他米", caption);
        EXPECT_EQ(r.tabs, tabs) << r.flag;
        EXPECT_EQ(4, StoredKey("TurnCeedSheet_nStartPage")) << r.flag;
    }
}

TEST_F(FillSheets, TurningTatamiBorderAngleInDegreesAndItsLimits) {
    DriverScope scope(&driver);
    // Stored radians shown in degrees, rounded to two decimals.
    struct Shown {
        double degrees;
        const char* text;
    } shownRows[] = {{30.0, "30.00"}, {17.456, "17.46"}};
    for (const Shown& r : shownRows) {
        CTurnCeed turn;
        // The parameter is kept in radians and the box shows degrees. 17.456 degrees goes in and
        // comes out rounded as "17.46".
        turn.m_params.boundaryMaxAngle = r.degrees * RecordRadiansPerDegree();
        CTurnCeedSheet sheet(nullptr, &turn, 1, 0);
        std::string shown;
        Run(sheet, [&](CPropertySheet* s) {
            shown = Text(Page(s), 1003);
            Click(s->GetDlgItem(IDCANCEL));
        });
        EXPECT_EQ(r.text, shown);
    }
    struct Typed {
        // 4 lies below the range and 181 above it. 45 is accepted and has to arrive in radians.
        const char* typed;
        bool refused;
    } typedRows[] = {{"4", true}, {"181", true}, {"45", false}};
    for (const Typed& r : typedRows) {
        CTurnCeed turn;
        // The archived bytes again serve as proof that a refusal leaves the object as it was.
        const auto before = Store(turn);
        CTurnCeedSheet sheet(nullptr, &turn, 1, 0);
        driver.boxes.clear();
        const int result = Run(sheet, [&](CPropertySheet* s) {
            TypeInto(Page(s)->GetDlgItem(1003), r.typed);
            Click(s->GetDlgItem(IDOK));
            if (s->GetSafeHwnd() && s->IsWindowVisible()) Click(s->GetDlgItem(IDCANCEL));
        });
        EXPECT_EQ(r.refused, !driver.boxes.empty()) << r.typed;
        EXPECT_EQ(r.refused ? IDCANCEL : IDOK, result) << r.typed;
        if (r.refused) EXPECT_EQ(before, Store(turn)) << r.typed;
        else EXPECT_DOUBLE_EQ(45.0 * RecordRadiansPerDegree(), turn.m_params.boundaryMaxAngle);
    }
    // Cancel with a refused angle typed closes without a message.
    CTurnCeed turn;
    CTurnCeedSheet sheet(nullptr, &turn, 1, 0);
    driver.boxes.clear();
    const int result = Run(sheet, [&](CPropertySheet* s) {
        // Cancel does not check the boxes, so a value that OK refuses raises no message here.
        TypeInto(Page(s)->GetDlgItem(1003), "181");
        Click(s->GetDlgItem(IDCANCEL));
    });
    EXPECT_EQ(IDCANCEL, result);
    EXPECT_TRUE(driver.boxes.empty());
}

TEST_F(FillSheets, TurningTatamiDensityChoiceAndBorderType) {
    DriverScope scope(&driver);
    using satinfixture::ComboText;
    using satinfixture::Enabled;
    CTurnCeed turn;
    // The stored 0 already shows as the point-distance entry, and OK writes it back as 1 although
    // the script never touches the box.
    turn.m_params.density.measure = 0;
    turn.m_params.density.mode = 1;
    turn.m_params.boundaryType = 2;
    CTurnCeedSheet sheet(nullptr, &turn, 1, 0);
    std::string kind;
    std::vector<bool> tableMode, gradientMode;
    std::vector<UINT> opened, clicked;
    Run(sheet, [&](CPropertySheet* s) {
        CWnd* p = Page(s);
        kind = ComboText(p, 1007);
        // The three controls belong to the density modes, and a mode enables its own alone: 1006
        // in mode 1 and, after the click on 1009, 1005 in mode 2. Mode 0 works with the spacing
        // box 1004.
        for (int id : {1004, 1006, 1005}) tableMode.push_back(Enabled(p, id));
        Click(p->GetDlgItem(1009));
        for (int id : {1004, 1006, 1005}) gradientMode.push_back(Enabled(p, id));
        opened = PushedBorders(p);
        // Button 1138 is border type 0, so the pressed picture moves from 1140 and the stored type
        // falls from 2 to 0.
        Click(p->GetDlgItem(1138));
        clicked = PushedBorders(p);
        Click(s->GetDlgItem(IDOK));
    });
    EXPECT_EQ("点距", kind);
    EXPECT_EQ((std::vector<bool>{false, true, false}), tableMode);
    EXPECT_EQ((std::vector<bool>{false, false, true}), gradientMode);
    EXPECT_EQ(std::vector<UINT>{1140}, opened);
    EXPECT_EQ(std::vector<UINT>{1138}, clicked);
    EXPECT_EQ(1, turn.m_params.density.measure);
    EXPECT_EQ(2, turn.m_params.density.mode);
    EXPECT_EQ(0, turn.m_params.boundaryType);
}

// The turning tatami keeps its fine tuning whatever the density mode: the
// box and the factor stay enabled, and a mode change neither unticks nor
// clears it (the satin pages differ here).
TEST_F(FillSheets, TurningTatamiFineTuneStaysInEveryMode) {
    DriverScope scope(&driver);
    using satinfixture::Enabled;
    // The rows cover changes in both directions between modes, with the box ticked, and one with
    // it clear, so that neither ticking nor unticking can slip in.
    struct Row {
        int storedMode, clickedMode, storedFineTune;
    } rows[] = {{1, 1008, 1}, {0, 1010, 1}, {0, 1009, 1}, {2, 1010, 0}};
    for (const Row& r : rows) {
        CTurnCeed turn;
        turn.m_params.density.mode = r.storedMode;
        turn.m_params.density.fineTune = r.storedFineTune;
        // A factor unlike a round default, so that a reset during the mode change or on OK would
        // be noticed.
        turn.m_params.density.fineTuneFactor = 0.12;
        CTurnCeedSheet sheet(nullptr, &turn, 1, 0);
        bool openedBox = false, openedFactor = false, openedTicked = false;
        bool clickedBox = false, clickedFactor = false, clickedTicked = false;
        Run(sheet, [&](CPropertySheet* s) {
            CWnd* p = Page(s);
            openedBox = Enabled(p, 1011);
            openedFactor = Enabled(p, 1058);
            openedTicked = static_cast<CButton*>(p->GetDlgItem(1011))->GetCheck() == BST_CHECKED;
            Click(p->GetDlgItem(r.clickedMode));
            // Read after the click and before OK, because a control that the mode change disabled
            // would not show in the stored values.
            clickedBox = Enabled(p, 1011);
            clickedFactor = Enabled(p, 1058);
            clickedTicked = static_cast<CButton*>(p->GetDlgItem(1011))->GetCheck() == BST_CHECKED;
            Click(s->GetDlgItem(IDOK));
        });
        const std::string row = std::to_string(r.storedMode) + " -> " + std::to_string(r.clickedMode);
        EXPECT_TRUE(openedBox && openedFactor && clickedBox && clickedFactor) << row;
        EXPECT_EQ(r.storedFineTune == 1, openedTicked) << row;
        EXPECT_EQ(r.storedFineTune == 1, clickedTicked) << row;
        EXPECT_EQ(r.storedFineTune, turn.m_params.density.fineTune) << row;
        EXPECT_DOUBLE_EQ(0.12, turn.m_params.density.fineTuneFactor) << row;
    }
}

TEST_F(FillSheets, TurningTatamiTakesTheDensitySheetOnlyWhenConfirmed) {
    DriverScope scope(&driver);
    // Both rows close the outer sheet with OK and differ in how the inner one ends. Confirmed, its
    // 0.7 and mode 0 win. Cancelled, the 0.55 and the mode 1 chosen on the outer page stay.
    struct Row {
        int innerButton;
        double spacing;
        int mode;
    } rows[] = {{IDOK, 0.7, 0}, {IDCANCEL, 0.55, 1}};
    for (const Row& r : rows) {
        CTurnCeed turn;
        turn.m_params.density.mode = 0;
        CTurnCeedSheet sheet(nullptr, &turn, 1, 0);
        const int result = Run(sheet, [&](CPropertySheet* s) {
            CWnd* p = Page(s);
            // Typed while mode 0 is still chosen, since the spacing box is enabled in that mode.
            // The next click goes to mode 1, which enables the button of the density sheet.
            TypeInto(p->GetDlgItem(1004), "0.55");
            Click(p->GetDlgItem(1010));
            // Queued before the click that opens the inner sheet: that click returns only once the
            // inner sheet has closed, so afterwards it would be too late.
            driver.scripts.push_back([&](CWnd* inner) {
                CPropertyPage* d = static_cast<CPropertySheet*>(inner)->GetActivePage();
                Click(d->GetDlgItem(1016));
                TypeInto(d->GetDlgItem(1055), "0.7");
                Click(inner->GetDlgItem(r.innerButton));
            });
            Click(p->GetDlgItem(1006));
            Click(s->GetDlgItem(IDOK));
        });
        EXPECT_EQ(IDOK, result) << r.innerButton;
        // Mode and spacing are checked together because a confirmed inner sheet replaces both. The
        // mode 1 clicked before it opened gives way to 0.
        EXPECT_DOUBLE_EQ(r.spacing, turn.m_params.density.spacing) << r.innerButton;
        EXPECT_EQ(r.mode, turn.m_params.density.mode) << r.innerButton;
    }
}

// ---------------------------------------------------------------- copy fill

TEST_F(FillSheets, CopyFillPagesByFlag) {
    DriverScope scope(&driver);
    CDupFill fill;
    // Flag 1 drops the last three pages and, unlike the tatami sheets, puts nothing in their
    // place.
    struct Row {
        int flag;
        std::vector<std::string> tabs;
    } rows[] = {{0, {"属性", "连接线", "通用", "轮廓及内孔纹理", "基元"}}, {1, {"属性", "连接线"}}};
    for (const Row& r : rows) {
        CDupFillSheet sheet(nullptr, &fill, 1, r.flag);
        std::string caption;
        std::vector<std::string> tabs;
        Run(sheet, [&](CPropertySheet* s) {
            caption = s->GetWindowText().c_str();
            tabs = SheetTabs(s);
            Click(s->GetDlgItem(IDCANCEL));
        });
        EXPECT_EQ("复版", caption);
        EXPECT_EQ(r.tabs, tabs) << r.flag;
        // Without a visible motif guide the motif page has no pattern.
        EXPECT_EQ(nullptr, sheet.m_motifPage.m_pMotif);
    }
}

TEST_F(FillSheets, CopyFillShowsRotationScaleAndMirrorAndKeepsTheRest) {
    DriverScope scope(&driver);
    using satinfixture::ComboText;
    const double pi = RecordPi();
    struct Row {
        // Angles are brought into one turn: -90 degrees shows as 270.00 and is stored as 1.5 pi, a
        // typed -30 becomes 330 degrees or 11 pi / 6, 720 becomes 0 and 450 becomes 90. A mirror
        // value past the last entry, such as 7, shows as that entry and is stored as its index 3.
        double rotation, scale;
        int mirror;
        const char* typedRotation;  // null: left as shown
        const char *rotationShown, *scaleShown, *mirrorShown;
        double rotationStored;
        int mirrorStored;
    } rows[] = {{pi / 4, 2.5, 2, nullptr, "45.00", "2.50", "间隔镜像1", pi / 4, 2},
                {-pi / 2, 1.23456, 7, nullptr, "270.00", "1.23", "间隔镜像2", 1.5 * pi, 3},
                {0.0, 1.0, 0, "-30", "0.00", "1.00", "不镜像", 11.0 * pi / 6.0, 0},
                {0.0, 1.0, 1, "720", "0.00", "1.00", "镜像", 0.0, 1},
                {0.0, 1.0, 0, "450", "0.00", "1.00", "不镜像", pi / 2, 0}};
    for (const Row& r : rows) {
        CDupFill fill;
        fill.m_params.rotation = r.rotation;
        fill.m_params.scale = r.scale;
        fill.m_params.mirror = r.mirror;
        // These four words have no control on the page. A negative number and the largest int are
        // among them, so narrowing or a change of sign would show.
        fill.m_params.words[0] = 0x12345678;
        fill.m_params.words[1] = -2;
        fill.m_params.words[2] = 7;
        fill.m_params.words[3] = 0x7fffffff;
        CDupFillSheet sheet(nullptr, &fill, 1, 0);
        std::string rotation, scale, mirror;
        const int result = Run(sheet, [&](CPropertySheet* s) {
            rotation = Text(Page(s), 1007);
            scale = Text(Page(s), 1006);
            mirror = ComboText(Page(s), 1365);
            // A null leaves the box as it opened, so those rows test what OK makes of a value that
            // nobody touched.
            if (r.typedRotation) TypeInto(Page(s)->GetDlgItem(1007), r.typedRotation);
            Click(s->GetDlgItem(IDOK));
        });
        const std::string label = r.typedRotation ? r.typedRotation : r.rotationShown;
        EXPECT_EQ(IDOK, result) << label;
        EXPECT_EQ(r.rotationShown, rotation) << label;
        EXPECT_EQ(r.scaleShown, scale) << label;
        EXPECT_EQ(r.mirrorShown, mirror) << label;
        // The angle goes from radians to degrees and back, so it is compared with a tolerance and
        // not exactly.
        EXPECT_NEAR(r.rotationStored, fill.m_params.rotation, 1e-9) << label;
        EXPECT_EQ(r.mirrorStored, fill.m_params.mirror) << label;
        const int words[4] = {0x12345678, -2, 7, 0x7fffffff};
        for (int i = 0; i < 4; ++i) EXPECT_EQ(words[i], fill.m_params.words[i]) << label << " " << i;
    }
}

// ---------------------------------------------------------------- motif fill

TEST_F(FillSheets, MotifFillPagesByFlag) {
    DriverScope scope(&driver);
    CMotifFill fill;
    struct Row {
        int flag;
        // The same tabs as the copy fill under both flags. What tells the sheets apart here is the
        // caption.
        std::vector<std::string> tabs;
    } rows[] = {{0, {"属性", "连接线", "通用", "轮廓及内孔纹理", "基元"}}, {1, {"属性", "连接线"}}};
    for (const Row& r : rows) {
        CMotifFillSheet sheet(nullptr, &fill, 1, r.flag);
        std::string caption;
        std::vector<std::string> tabs;
        Run(sheet, [&](CPropertySheet* s) {
            caption = s->GetWindowText().c_str();
            tabs = SheetTabs(s);
            Click(s->GetDlgItem(IDCANCEL));
        });
        EXPECT_EQ("主题花纹填充", caption);
        EXPECT_EQ(r.tabs, tabs) << r.flag;
        // Without a visible motif guide the motif page has no pattern.
        EXPECT_EQ(nullptr, sheet.m_motifPage.m_pMotif);
    }
}

TEST_F(FillSheets, MotifFillUnderlayLimitAndTheClipSwitch) {
    DriverScope scope(&driver);
    struct Row {
        // The limit itself is accepted: 0.1 passes and 0.05 does not.
        const char* typed;
        bool refused;
    } rows[] = {{"0.05", true}, {"0.1", false}};
    for (const Row& r : rows) {
        CMotifFill fill;
        // Set to 1 and left alone by the script. It must survive a confirmed sheet as well as a
        // refused one.
        fill.m_params.stopRotation = 1;
        CMotifFillSheet sheet(nullptr, &fill, 1, 0);
        driver.boxes.clear();
        const int result = Run(sheet, [&](CPropertySheet* s) {
            TypeInto(Page(s)->GetDlgItem(1075), r.typed);
            // The click changes the clip switch from 1 to 0. In the refused row it is made too,
            // but the stored value stays 1, so a bad width holds back the other fields of the page
            // as well.
            Click(Page(s)->GetDlgItem(1078));
            Click(s->GetDlgItem(IDOK));
            if (s->GetSafeHwnd() && s->IsWindowVisible()) Click(s->GetDlgItem(IDCANCEL));
        });
        EXPECT_EQ(r.refused, !driver.boxes.empty()) << r.typed;
        EXPECT_EQ(r.refused ? IDCANCEL : IDOK, result) << r.typed;
        // 0.3 is the inset that a new fill starts with, so in the refused row it means that
        // nothing was written.
        EXPECT_DOUBLE_EQ(r.refused ? 0.3 : 0.1, fill.m_params.underlayInset) << r.typed;
        EXPECT_EQ(r.refused ? 1 : 0, fill.m_params.clip) << r.typed;
        EXPECT_EQ(1, fill.m_params.stopRotation) << r.typed;
    }
}

// ---------------------------------------------------------------- look

TEST_F(FillSheets, LooksAsItsTemplateSays) {
    DriverScope scope(&driver);
    CCeed ceed;
    // A type is chosen so that the picture includes a pressed border button. The turning tatami
    // below uses another type.
    ceed.m_params.boundaryType = 1;
    CCeedSheet ceedSheet(nullptr, &ceed, 1, 0);
    CCurveCeed curve;
    CCurveCeedSheet curveSheet(nullptr, &curve, 1, 0);
    CMotifFill motifFill;
    CMotifFillSheet motifFillSheet(nullptr, &motifFill, 1, 0);
    CTurnCeed turn;
    turn.m_params.boundaryType = 3;
    CTurnCeedSheet turnSheet(nullptr, &turn, 1, 0);
    CDupFill dupFill;
    CDupFillSheet dupFillSheet(nullptr, &dupFill, 1, 0);
    // The sheets are held by their common base, so one loop serves all five. The template id
    // belongs to the first page of each sheet.
    struct Row {
        CPropertySheet* sheet;
        UINT templateId;
        const char* name;
    } rows[] = {{&ceedSheet, 170, "dialog_170"}, {&curveSheet, 169, "dialog_169"}, {&motifFillSheet, 134, "dialog_134"},
                  {&turnSheet, 172, "dialog_172"},
                  {&dupFillSheet, 175, "dialog_175"}};
    for (const Row& r : rows) {
        stitchora::win::DialogTemplate t;
        ASSERT_TRUE(stitchora::win::LoadDialogTemplate(r.templateId, t));
        // Sheets store their page when they close and open there again. Setting the keys to 0
        // makes sure that the active page is the one whose template was loaded.
        StoreSheetStartPage("CeedSheet_nStartPage", 0);
        StoreSheetStartPage("CurveCeedSheet_nStartPage", 0);
        StoreSheetStartPage("MotifFillSheet_nStartPage", 0);
        StoreSheetStartPage("TurnCeedSheet_nStartPage", 0);
        StoreSheetStartPage("DupFillSheet_nStartPage", 0);
        Run(*r.sheet, [&](CPropertySheet* s) {
            // Compares the page inside the sheet and not the sheet's own frame and buttons,
            // because the template describes the page.
            CheckDialogLook(*Page(s), t.cx, t.cy, r.name);
            CheckControlsAtTemplateRects(*Page(s), t);
            Click(s->GetDlgItem(IDCANCEL));
        });
    }
}

}  // namespace test_file_ui_fillsheets_test
