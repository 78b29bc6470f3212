// The sheet frame and the shared vector pages, driven as a person would:
// the remembered start page, the link-line sheet, the outline and fill
// pages, the general sheet and the curve and polyline sheets.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "foundation/profileaccess.h"
#include "foundation/records_header.h"
#include "foundation/sheetstartpage.h"
#include "geometry/matrix.h"
#include "machine/outputparams.h"
#include "objects/curves/polyline.h"
#include "objects/stitchrun.h"
#include "platform/base/profile.h"
#include "platform/win/dialogs/colordialog.h"
#include "platform/win/dialogs/propsheet.h"
#include "shell/mainframeshared.h"
#include "tests/support/dialog_driver.h"
#include "tests/support/uicheck.h"
#include "ui/sheets/curvepages.h"
#include "ui/sheets/genproppage.h"
#include "ui/sheets/stylepages.h"

namespace test_file_ui_vectorsheets_test {

using namespace testsupport;

namespace {

// A key of its own keeps the fixture sheet's remembered page apart from those of the program's
// sheets.
constexpr char kFixtureKey[] = "FixtureSheet_nStartPage";

// Gives each test a profile file of its own in the temporary directory and a driver for the
// dialogs. A test opens a DriverScope, pushes one script for each dialog it will open and then
// calls DoModal; the script works the open dialog and has to close it, or DoModal would not
// return.
class VectorSheets : public TemplateTest {
protected:
    void SetUp() override {
        TemplateTest::SetUp();
        m_path = (std::filesystem::temp_directory_path() / "vectorsheets_test.ini").string();
        // A run that was broken off may have left the file behind, and its stored start pages
        // would change which page a sheet opens on.
        std::remove(m_path.c_str());
        SetProfilePath(m_path.c_str());
    }
    void TearDown() override {
        // Some tests point this global at output parameters of their own. It is cleared here so
        // that the next test starts without an active machine.
        g_pfnActiveOutputParams = nullptr;
        SetProfilePath("");
        std::remove(m_path.c_str());
        TemplateTest::TearDown();
    }
    std::string m_path;
    DialogDriver driver;
};

// Returns the page that is active at the time of the call. After ChooseTab it has to be asked
// again, as an earlier result still points to the page left behind.
CPropertyPage* Page(CWnd* sheet) { return static_cast<CPropertySheet*>(sheet)->GetActivePage(); }
// Like the helpers below, this expects the id of a control that the page really has, because the
// control is used at once.
std::string Text(CWnd* page, int id) { return page->GetDlgItem(id)->GetWindowText().c_str(); }
bool Enabled(CWnd* page, int id) { return page->GetDlgItem(id)->IsWindowEnabled() != FALSE; }
bool Checked(CWnd* page, int id) { return static_cast<CDialog*>(page)->IsDlgButtonChecked(id) != 0; }
// Reads the pushed look of the button, which is separate from the check mark that Checked reads.
bool Pushed(CWnd* page, int id) { return (static_cast<CButton*>(page->GetDlgItem(id))->GetState() & BST_PUSHED) != 0; }
// Gives the text of the selected entry, or an empty string when nothing is selected, since the
// current selection is then negative and there is no entry to read.
std::string ComboText(CWnd* page, int id) {
    auto* combo = static_cast<CComboBox*>(page->GetDlgItem(id));
    CString s;
    if (combo->GetCurSel() >= 0) combo->GetLBText(combo->GetCurSel(), s);
    return s.c_str();
}

// A page of one checked number (1 to 5) that counts its OKs.
class CFixturePage : public CBasePage {
public:
    CFixturePage() : CBasePage(9301) {}
    BOOL OnInitDialog() override {
        // The edit has to take the place of the template's control before its limits are set, and
        // its value is filled in after the base class has set up the page.
        ReplaceDlgItemWithEdit(this, 1001, m_edit);
        SetEditLimits(m_edit, 1.0, 5.0, 10.0);
        CBasePage::OnInitDialog();
        m_edit.SetValue(2.0);
        return TRUE;
    }
    void OnOK() override {
        CBasePage::OnOK();
        // The counter rises only when the page's OnOK runs, so afterwards a test can tell which
        // pages a sheet applied and how often.
        ++oks;
    }
    CDoubleEdit m_edit;
    int oks = 0;
};

// A sheet of one or three fixture pages. The pages are members, so their counters can still be
// read after the sheet has closed.
class CFixtureSheet : public CObjectSheet {
public:
    explicit CFixtureSheet(int pages) : CObjectSheet({3068, kFixtureKey, true}, nullptr, {}) {
        using R = SheetPageRow<CFixtureSheet>;
        // The short form exists to test a sheet that has nothing to remember, as it has only one
        // page to open on.
        if (pages == 1) {
            AddPages<CFixtureSheet>(*this, {R{PageWhen::Always, [](CFixtureSheet& s) -> CPropertyPage& { return s.m_pages[0]; }}});
            return;
        }
        // Each row pairs a condition with a function that picks the page out of the sheet it is
        // given. The middle page depends on a flag being zero, which holds here: a stored page 2
        // opens as index 2, so all three pages are present.
        AddPages<CFixtureSheet>(*this, {R{PageWhen::Always, [](CFixtureSheet& s) -> CPropertyPage& { return s.m_pages[0]; }},
                                        R{PageWhen::FlagZero, [](CFixtureSheet& s) -> CPropertyPage& { return s.m_pages[1]; }},
                                        R{PageWhen::Always, [](CFixtureSheet& s) -> CPropertyPage& { return s.m_pages[2]; }}});
    }
    CFixturePage m_pages[3];
};

// The default of -7 is not a possible page index, so getting it back means that the key was never
// written.
int StoredKey() { return CProfileAccess().GetProfileIntText("SECTION_SHEET_COMMON_PARA", kFixtureKey, -7); }

// A run object with a link record.
std::unique_ptr<CStitchRun> MakeRun() { return std::make_unique<CStitchRun>(CStitchRun::kRunType); }

// A polyline of the rectangle (design units) with its header up to date.
std::unique_ptr<CPolyLine> MakePolyLine(int left, int top, int right, int bottom, bool closed = false) {
    // The four corners are listed in order round the rectangle. Left open, the line has three
    // sides; closing it joins the last corner to the first.
    POINT pts[] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
    auto p = std::make_unique<CPolyLine>(pts, 4);
    if (closed) p->Close(nullptr);
    return p;
}

}  // namespace

// ---------------------------------------------------------------- the frame

TEST_F(VectorSheets, StartPageIsTakenWithinTheSheetAndStoredOnClosing) {
    DriverScope scope(&driver);
    // The pages are numbered 0 to 2. A stored 2 is used as it is, while 3 and -1 lie outside the
    // sheet and open the first page.
    struct Row {
        int stored;
        int opensOn;
    } rows[] = {{2, 2}, {3, 0}, {-1, 0}};
    for (const Row& r : rows) {
        StoreSheetStartPage(kFixtureKey, r.stored);
        CFixtureSheet sheet(3);
        // A start value of -1 matches no row, so a script that never ran fails the test instead of
        // passing by chance.
        int opened = -1;
        driver.scripts.push_back([&](CWnd* w) {
            opened = static_cast<CPropertySheet*>(w)->GetActiveIndex();
            Click(w->GetDlgItem(IDCANCEL));
        });
        sheet.DoModal();
        EXPECT_EQ(r.opensOn, opened) << "stored " << r.stored;
    }
    // Cancel on the second page remembers it; the third, never shown, is
    // not applied on a later OK.
    CFixtureSheet sheet(3);
    StoreSheetStartPage(kFixtureKey, 0);
    driver.scripts.push_back([&](CWnd* w) {
        ChooseTab(static_cast<CPropertySheet*>(w)->GetTabControl(), 1);
        Click(w->GetDlgItem(IDCANCEL));
    });
    sheet.DoModal();
    // The page left active is stored on Cancel too, not only on OK.
    EXPECT_EQ(1, StoredKey());
    CFixtureSheet again(3);
    driver.scripts.push_back([&](CWnd* w) { Click(w->GetDlgItem(IDOK)); });
    EXPECT_EQ(IDOK, again.DoModal());
    // This sheet opened on the remembered second page and was closed from there, so neither the
    // first nor the third page was ever shown. Only the page that was shown gets its OnOK, and it
    // gets it once.
    EXPECT_EQ(0, again.m_pages[0].oks);
    EXPECT_EQ(1, again.m_pages[1].oks);
    EXPECT_EQ(0, again.m_pages[2].oks);
}

// SetUp starts from an empty profile, so reading back the default of -7 shows that closing the
// sheet wrote nothing.
TEST_F(VectorSheets, OnePageSheetLeavesItsKeyAlone) {
    DriverScope scope(&driver);
    CFixtureSheet sheet(1);
    driver.scripts.push_back([&](CWnd* w) { Click(w->GetDlgItem(IDCANCEL)); });
    sheet.DoModal();
    EXPECT_EQ(-7, StoredKey());
}

TEST_F(VectorSheets, ChangeHandlersDoNotRunWhileThePageFillsItsEdits) {
    // Reopening a page fills its edits again: the size block must not take
    // that for the user's typing.
    auto polyline = MakePolyLine(0, 0, 4000, 2000);
    CPolyLineSheet sheet(nullptr, polyline.get(), 1, 0);
    DriverScope scope(&driver);
    int marked = -1;
    driver.scripts.push_back([&](CWnd* w) {
        auto* s = static_cast<CPropertySheet*>(w);
        // Going to the second page and back makes the first one fill its edits a second time, with
        // nothing typed by the user.
        ChooseTab(s->GetTabControl(), 1);
        ChooseTab(s->GetTabControl(), 0);
        // The sum is 0 only when both marks are clear. The start value of -1 would show that the
        // script did not run.
        marked = sheet.m_page.m_block.m_bSizeChanged + sheet.m_page.m_block.m_bMoveChanged;
        Click(w->GetDlgItem(IDCANCEL));
    });
    sheet.DoModal();
    EXPECT_EQ(0, marked);
}

// ---------------------------------------------------------------- link line

TEST_F(VectorSheets, LinkSheetRefusesAStitchLengthOutOfRangeOnce) {
    DriverScope scope(&driver);
    auto run = MakeRun();
    run->m_link.RunStep = 2.0;
    {
        // The first sheet lives in a block of its own, so it is gone before another is opened on
        // the same run.
        CLinkSheet sheet(nullptr, run.get());
        std::string caption, tabs;
        int pages = 0;
        bool apply = true, stayed = false;
        driver.scripts.push_back([&](CWnd* w) {
            auto* s = static_cast<CPropertySheet*>(w);
            caption = w->GetWindowText().c_str();
            pages = s->GetPageCount();
            apply = w->GetDlgItem(ID_APPLY_NOW) != nullptr;
            CWnd* page = Page(w);
            // 0.05 is below the lower limit of 0.10, so Return must not close the sheet. The
            // second value, 1, lies within the limits and lets the same key close it.
            TypeInto(page->GetDlgItem(1085), "0.05");
            PressKey(Qt::Key_Return);
            // Read between the two attempts, because after DoModal the sheet is closed in either
            // case.
            stayed = w->IsWindowVisible() != FALSE;
            TypeInto(page->GetDlgItem(1085), "1");
            PressKey(Qt::Key_Return);
        });
        EXPECT_EQ(IDOK, sheet.DoModal());
        EXPECT_EQ("连接线", caption);
        EXPECT_EQ(1, pages);
        EXPECT_FALSE(apply);
        EXPECT_TRUE(stayed);
        // Return both confirms the sheet and makes the edit check its value, so one bad entry
        // could be reported twice. Exactly one box is allowed.
        ASSERT_EQ(1u, driver.boxes.size());
        EXPECT_EQ("所 输 入 的 值 应 大 于 等 于 0.10 且 小 于 等 于 12.70 ！", driver.boxes[0]);
        EXPECT_DOUBLE_EQ(1.0, run->m_link.RunStep);
    }
    // The driver belongs to the whole test, so the first sheet's message is cleared before the
    // boxes of the second are counted.
    driver.boxes.clear();
    CLinkSheet sheet(nullptr, run.get());
    driver.scripts.push_back([&](CWnd* w) {
        // 20 is above the limit of 12.70, but Cancel neither checks the edit nor writes it: no box
        // appears and the step stays at the 1.0 of the first sheet.
        TypeInto(Page(w)->GetDlgItem(1085), "20");
        Click(w->GetDlgItem(IDCANCEL));
    });
    EXPECT_EQ(IDCANCEL, sheet.DoModal());
    EXPECT_TRUE(driver.boxes.empty());
    EXPECT_DOUBLE_EQ(1.0, run->m_link.RunStep);
}

// Each row sets some modes on a fresh link record, compares the page's controls and then presses
// OK without changing anything, so the modes must come back as they were set.
TEST_F(VectorSheets, LinkPageEnablesWhatTheModesLeaveMeaningful) {
    DriverScope scope(&driver);
    // Static, because the function pointer below takes a lambda without captures, and such a
    // lambda can reach a static variable but not an ordinary local one.
    static OutputParams quilting;
    quilting.machine.nType = kMachineQuilting;
    quilting.machine.nDataFormat = 2002;
    // A row lists only the controls that matter to it. An empty list of pushed buttons means that
    // they are not looked at, not that none may be pushed. The last two numbers are the modes
    // expected in the record after OK.
    struct Row {
        const char* name;
        void (*set)(LinkLineParams&);
        bool quilting;
        std::vector<std::pair<int, bool>> enabled;
        std::vector<std::pair<int, bool>> checked;
        std::vector<int> pushed;
        int writtenLockMode2;
        int writtenCutMode;
    } rows[] = {
        {"lock when longer", [](LinkLineParams& l) { l.LockMode = 2; l.LockMode2 = 1; }, false,
         {{1090, true}, {1082, true}}, {{1083, true}, {1082, false}}, {}, 1, 0},
        {"lock after trim", [](LinkLineParams& l) { l.LockMode = 2; l.LockMode2 = 0; }, false,
         {{1090, false}}, {{1082, true}, {1083, false}}, {}, 0, 0},
        {"lock neither", [](LinkLineParams& l) { l.LockMode = 2; l.LockMode2 = 2; }, false,
         {}, {{1082, false}, {1083, false}}, {}, 2, 0},
        {"always trim", [](LinkLineParams& l) { l.CutMode = 1; }, false,
         {{1032, false}, {1033, false}, {1034, false}, {1112, false}}, {}, {}, 0, 1},
        {"third stop pattern", [](LinkLineParams& l) { l.FixMode = 1; l.FixType = 2; }, false,
         {{1110, true}}, {}, {1110}, 0, 0},
        {"quilting machine", [](LinkLineParams& l) { l.CutMode = 2; }, true,
         {{1087, false}, {1088, false}, {1089, false}, {1091, false}}, {}, {}, 0, 2},
    };
    for (const Row& r : rows) {
        auto run = MakeRun();
        // The defaults are set before the row's own modes. The other order would wipe out what the
        // row sets.
        LinkLineParams::Init(run->m_link);
        r.set(run->m_link);
        // With no quilting machine the pointer is null, which stands for no active output. The
        // casts give both branches one pointer type, which the conditional expression needs.
        g_pfnActiveOutputParams = r.quilting ? [] { return static_cast<const OutputParams*>(&quilting); }
                                             : static_cast<const OutputParams* (*)()>(nullptr);
        CLinkSheet sheet(nullptr, run.get());
        driver.scripts.push_back([&](CWnd* w) {
            CWnd* page = Page(w);
            for (auto [id, on] : r.enabled) EXPECT_EQ(on, Enabled(page, id)) << r.name << " " << id;
            for (auto [id, on] : r.checked) EXPECT_EQ(on, Checked(page, id)) << r.name << " " << id;
            // The three buttons exclude one another, so the two not named must be seen unpushed as
            // well.
            for (int id : {1105, 1106, 1110}) {
                const bool want = std::find(r.pushed.begin(), r.pushed.end(), id) != r.pushed.end();
                if (!r.pushed.empty()) { EXPECT_EQ(want, Pushed(page, id)) << r.name << " " << id; }
            }
            Click(w->GetDlgItem(IDOK));
        });
        EXPECT_EQ(IDOK, sheet.DoModal()) << r.name;
        // LockMode2 is spread over two check boxes: 1 ticks 1083, 0 ticks 1082 and 2 ticks
        // neither. OK has to put the same number together again from them.
        EXPECT_EQ(r.writtenLockMode2, run->m_link.LockMode2) << r.name;
        EXPECT_EQ(r.writtenCutMode, run->m_link.CutMode) << r.name;
    }
}

// ---------------------------------------------------------------- outline and fill

TEST_F(VectorSheets, OutlineWidthAndFillModeRoundTrip) {
    DriverScope scope(&driver);
    auto polyline = MakePolyLine(0, 0, 1000, 1000, true);
    // The stored width is one more than the width shown: 1.5 appears as 0.50 with radio button
    // 1622 set. Choosing 1621 stores 1.0, a shown width of nothing.
    polyline->m_style.lineWidth = 1.5;
    // Fill mode 5 matches neither of the page's two radio buttons, so both stay off and the colour
    // button is disabled. OK then writes -1 in its place.
    polyline->m_style.filled = 5;
    CPolyLineSheet sheet(nullptr, polyline.get(), 1, 0);
    // The flags start out as the opposite of what is expected, so they fail if the script does not
    // get to set them.
    bool widthRadio = false, colourGrey = false, noFillRadio = true;
    std::string width;
    driver.scripts.push_back([&](CWnd* w) {
        auto* s = static_cast<CPropertySheet*>(w);
        ChooseTab(s->GetTabControl(), 1);
        // The pages are fetched after each change of tab, since Page returns the active one only.
        CWnd* outline = Page(w);
        widthRadio = Checked(outline, 1622);
        width = Text(outline, 1269);
        Click(outline->GetDlgItem(1621));
        ChooseTab(s->GetTabControl(), 2);
        CWnd* fill = Page(w);
        noFillRadio = Checked(fill, 1618) || Checked(fill, 1619);
        colourGrey = !Enabled(fill, 1620);
        Click(w->GetDlgItem(IDOK));
    });
    EXPECT_EQ(IDOK, sheet.DoModal());
    EXPECT_TRUE(widthRadio);
    EXPECT_EQ("0.50", width);
    EXPECT_FALSE(noFillRadio);
    EXPECT_TRUE(colourGrey);
    EXPECT_DOUBLE_EQ(1.0, polyline->m_style.lineWidth);
    EXPECT_EQ(-1, polyline->m_style.filled);
}

// Opens one modal dialog from inside another: the sheet's script presses the colour button, and
// the colour dialog has a script of its own.
TEST_F(VectorSheets, OutlineColourComesFromTheColourDialog) {
    DriverScope scope(&driver);
    struct Row {
        bool answer;
        COLORREF expected;
    } rows[] = {{true, RGB(1, 2, 3)}, {false, RGB(9, 9, 9)}};
    for (const Row& r : rows) {
        auto polyline = MakePolyLine(0, 0, 1000, 1000);
        polyline->m_style.colour = RGB(9, 9, 9);
        CPolyLineSheet sheet(nullptr, polyline.get(), 1, 0);
        driver.scripts.push_back([&](CWnd* w) {
            ChooseTab(static_cast<CPropertySheet*>(w)->GetTabControl(), 1);
            // The inner script has to be queued before the button is pressed. The click returns
            // only when the colour dialog has closed, so a script added afterwards would come too
            // late to close it.
            driver.scripts.push_back([&](CWnd* dlg) {
                if (r.answer) {
                    static_cast<CColorDialog*>(dlg)->SetCurrentColor(RGB(1, 2, 3));
                    Click(dlg->GetDlgItem(IDOK));
                } else {
                    Click(dlg->GetDlgItem(IDCANCEL));
                }
            });
            Click(Page(w)->GetDlgItem(1623));
            // The sheet is closed with OK in both rows. When the colour dialog was cancelled, the
            // old colour therefore has to survive being written back.
            Click(w->GetDlgItem(IDOK));
        });
        EXPECT_EQ(IDOK, sheet.DoModal());
        EXPECT_EQ(r.expected, polyline->m_style.colour) << r.answer;
    }
}

// Checks single pixels of the swatch at the edges of its parts, where a shift by one pixel shows.
TEST_F(VectorSheets, ColourSwatchOfAButton) {
    CDialog dlg(9001);
    ASSERT_TRUE(dlg.Create(9001, nullptr));
    CButton button;
    ASSERT_TRUE(button.Create("", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON | BS_BITMAP, CRect(0, 0, 40, 20), &dlg, 1623));
    CBitmap swatch;
    const COLORREF colour = RGB(10, 200, 30);
    ShowColorSwatch(button, swatch, colour);
    const QImage* image = swatch.Image();
    ASSERT_NE(nullptr, image);
    // The picture has to be as large as the button. The test stops here otherwise, as the points
    // read below lie inside 40 by 20.
    ASSERT_EQ(QSize(40, 20), image->size());
    const QRgb black = qRgb(0, 0, 0), ground = qRgb(191, 191, 191);
    // Around the colour, x 4 and 9 are black frame and x 10 is ground again. The mark on the right
    // is black from x 20 to 29 on row 7 and only at 24 and 25 on row 11, with ground just beyond
    // both: a triangle that points down.
    struct Row {
        int x, y;
        QRgb want;
    } rows[] = {{6, 10, qRgb(10, 200, 30)}, {4, 10, black},   {9, 10, black},  {20, 7, black},
                {29, 7, black},             {24, 11, black},  {25, 11, black}, {10, 10, ground},
                {30, 7, ground},            {26, 11, ground}};
    // The alpha bits are forced on because qRgb returns an opaque colour, while a picture format
    // without alpha may leave those bits unset.
    for (const Row& r : rows) EXPECT_EQ(r.want, image->pixel(r.x, r.y) | 0xFF000000u) << r.x << "," << r.y;
    dlg.DestroyWindow();
}

// ---------------------------------------------------------------- general sheet

TEST_F(VectorSheets, GeneralSheetGivesTheTransformOfTheBlock) {
    DriverScope scope(&driver);
    DrawObjectHeader header;
    header.bounds = {0, 0, 4000, 2000};
    // The bounds were set by hand, so the centre has to be brought up to date with them; here it
    // becomes (2000, 1000).
    DrawObjectHeader::UpdateCentre(&header, 1);
    CGenPropSheet sheet(nullptr, &header, 1, 0);
    std::string caption, w1103, h1105;
    driver.scripts.push_back([&](CWnd* w) {
        caption = w->GetWindowText().c_str();
        CWnd* page = Page(w);
        // With 1257 ticked the height follows the width's scale. Typing 50 per cent into 1104
        // therefore halves both, from 40.00 to 20.00 and from 20.00 to 10.00.
        Click(page->GetDlgItem(1257));
        TypeInto(page->GetDlgItem(1104), "50");
        w1103 = Text(page, 1103);
        h1105 = Text(page, 1105);
        // This moves the centre to x 100.00, which is 10000 design units; y is left at 1000.
        TypeInto(page->GetDlgItem(1107), "100");
        Click(w->GetDlgItem(IDOK));
    });
    ASSERT_EQ(IDOK, sheet.DoModal());
    EXPECT_EQ("通用", caption);
    EXPECT_EQ("20.00", w1103);
    EXPECT_EQ("10.00", h1105);
    // The block is scaled about its centre and then moved. The centre lands on (10000, 1000). The
    // corner lies (2000, 1000) away from it, which halves to (1000, 500), so it lands on (11000,
    // 1500).
    const struct {
        double x, y, wantX, wantY;
    } points[] = {{2000, 1000, 10000, 1000}, {4000, 2000, 11000, 1500}};
    for (const auto& p : points) {
        // The transform changes the point in place, so it works on a copy and the table keeps its
        // values.
        DPoint q{p.x, p.y};
        TransformPointD(q, sheet.m_matrix);
        EXPECT_NEAR(p.wantX, q.x, 1e-6);
        EXPECT_NEAR(p.wantY, q.y, 1e-6);
    }
    // With the last argument 1 in place of 0 the general sheet has no page at all.
    CGenPropSheet none(nullptr, &header, 1, 1);
    EXPECT_EQ(0, none.GetPageCount());
}

// ---------------------------------------------------------------- curve and polyline

TEST_F(VectorSheets, CurvePageClosesAndKeepsTheLinkKind) {
    DriverScope scope(&driver);
    struct Row {
        const char* name;
        bool closed;
        bool tick;
        signed char kind;
        const char* shown;
    } rows[] = {{"closed", true, false, 1, "翻头跨步"},
                {"open, ticked", false, true, 2, "翻头跨步"},
                {"negative kind", false, false, -1, "跨步"}};
    for (const Row& r : rows) {
        auto polyline = MakePolyLine(0, 0, 2000, 1000, r.closed);
        // The kind is stored as a byte, so -1 is held as 255. The page has to read it as signed
        // again to treat it as negative, and the comparison at the end uses the same cast.
        polyline->m_nEndCode = static_cast<BYTE>(r.kind);
        CCurveSheet sheet(nullptr, polyline.get(), 1, 0);
        bool ticked = false, enabled = true;
        std::string shown;
        driver.scripts.push_back([&](CWnd* w) {
            CWnd* page = Page(w);
            ticked = Checked(page, 1002);
            enabled = Enabled(page, 1002);
            shown = ComboText(page, 1307);
            if (r.tick) Click(page->GetDlgItem(1002));
            Click(w->GetDlgItem(IDOK));
        });
        EXPECT_EQ(IDOK, sheet.DoModal()) << r.name;
        EXPECT_EQ(r.closed, ticked) << r.name;
        // A line that is already closed shows a ticked box that is disabled, so the page can close
        // a line but not open it again.
        EXPECT_EQ(!r.closed, enabled) << r.name;
        EXPECT_EQ(r.shown, shown) << r.name;
        EXPECT_EQ(r.closed || r.tick, polyline->m_bClosed != 0) << r.name;
        EXPECT_EQ(static_cast<BYTE>(r.kind), polyline->m_nEndCode) << r.name;
    }
}

// Both machines are quilting machines and differ only in their data format, so a page that went by
// the machine type alone would fail the first round.
TEST_F(VectorSheets, CurveListsActOnlyForTheQuiltingLinkFormat) {
    DriverScope scope(&driver);
    static OutputParams linking, other;
    linking.machine.nType = other.machine.nType = kMachineQuilting;
    linking.machine.nDataFormat = 2002;
    other.machine.nDataFormat = 2001;
    for (bool linkFormat : {false, true}) {
        g_pfnActiveOutputParams = linkFormat ? [] { return static_cast<const OutputParams*>(&linking); }
                                             : [] { return static_cast<const OutputParams*>(&other); };
        auto polyline = MakePolyLine(0, 0, 2000, 1000);
        CPolyLineSheet sheet(nullptr, polyline.get(), 1, 0);
        // Both flags start as the opposite of the expected answer, so each round depends on its
        // script having run.
        bool link = !linkFormat, vertex = !linkFormat;
        driver.scripts.push_back([&](CWnd* w) {
            link = Enabled(Page(w), 1307);
            vertex = Enabled(Page(w), 1308);
            Click(w->GetDlgItem(IDCANCEL));
        });
        sheet.DoModal();
        EXPECT_EQ(linkFormat, link);
        EXPECT_EQ(linkFormat, vertex);
    }
}

TEST_F(VectorSheets, CurveRotationAndDefaultObject) {
    DriverScope scope(&driver);
    auto polyline = MakePolyLine(0, 0, 4000, 2000);
    {
        // The block ends the first sheet before the polyline is measured and shown again as a
        // default object.
        CCurveSheet sheet(nullptr, polyline.get(), 1, 0);
        driver.scripts.push_back([&](CWnd* w) {
            TypeInto(Page(w)->GetDlgItem(1109), "90");
            Click(w->GetDlgItem(IDOK));
        });
        EXPECT_EQ(IDOK, sheet.DoModal());
    }
    // Turned a quarter about its centre (2000, 1000): 2000 high, 4000 wide.
    const RECT& b = polyline->m_header.bounds;
    EXPECT_EQ(2000, b.right - b.left);
    EXPECT_EQ(4000, b.bottom - b.top);
    // The centre is compared with a tolerance of one design unit, as it may be worked out again
    // from bounds in whole units after the turn.
    EXPECT_NEAR(2000.0, polyline->m_header.centreX, 1.0);
    EXPECT_NEAR(1000.0, polyline->m_header.centreY, 1.0);

    // The last argument of 1 shows the polyline as a default object, which has no position or size
    // to edit.
    CCurveSheet sheet(nullptr, polyline.get(), 1, 1);
    std::vector<int> enabled;
    std::string length = "x";
    bool linkKind = false;
    driver.scripts.push_back([&](CWnd* w) {
        CWnd* page = Page(w);
        // The ids that are wrongly enabled are collected, so a failure names every one of them and
        // not just the first.
        for (int id : {1103, 1104, 1105, 1106, 1109, 1107, 1108, 1000, 1001, 1257, 1002, 1129})
            if (Enabled(page, id)) enabled.push_back(id);
        // The length stays empty for a default object. The variable starts as "x", so an empty
        // string can only have come from the page.
        length = Text(page, 1110);
        // The list of link kinds is still filled with its two entries, even though the geometry is
        // disabled.
        linkKind = static_cast<CComboBox*>(page->GetDlgItem(1307))->GetCount() == 2;
        Click(w->GetDlgItem(IDCANCEL));
    });
    sheet.DoModal();
    EXPECT_TRUE(enabled.empty());
    EXPECT_EQ("", length);
    EXPECT_TRUE(linkKind);
}

// Scales the polyline to half through the page and follows the numbers from the edits into the
// object's bounds.
TEST_F(VectorSheets, PolylineSheetScalesAboutItsCentreAndSetsTheVertexType) {
    DriverScope scope(&driver);
    // 120 x 40 mm about (10, -20) mm.
    auto polyline = MakePolyLine(-5000, -4000, 7000, 0);
    // Vertex type 2 lies past the two entries of the list and shows the last one. The script later
    // picks the first entry, so the change to 0 can be seen.
    polyline->m_nVertexType = 2;
    CPolyLineSheet sheet(nullptr, polyline.get(), 1, 0);
    std::vector<std::string> tabs;
    std::string before[3], after[3], vertex;
    driver.scripts.push_back([&](CWnd* w) {
        auto* s = static_cast<CPropertySheet*>(w);
        for (int i = 0; i < s->GetPageCount(); ++i) tabs.push_back(s->GetPage(i)->GetTabText().c_str());
        CWnd* page = Page(w);
        before[0] = Text(page, 1103);
        before[1] = Text(page, 1107);
        before[2] = Text(page, 1108);
        vertex = ComboText(page, 1308);
        // With 1257 ticked, a scale of 50 for the width is carried over to the height: 120.00
        // becomes 60.00, 40.00 becomes 20.00, and the height's own scale in 1106 reads 50.00.
        Click(page->GetDlgItem(1257));
        TypeInto(page->GetDlgItem(1104), "50");
        after[0] = Text(page, 1103);
        after[1] = Text(page, 1105);
        after[2] = Text(page, 1106);
        ChooseComboItem(page->GetDlgItem(1308), 0);
        Click(w->GetDlgItem(IDOK));
    });
    ASSERT_EQ(IDOK, sheet.DoModal());
    EXPECT_EQ((std::vector<std::string>{"属性", "外框", "填充"}), tabs);
    // Shown at opening as a change shows them: with the edit's two decimals.
    EXPECT_EQ("120.00", before[0]);
    EXPECT_EQ("10.00", before[1]);
    EXPECT_EQ("-20.00", before[2]);
    EXPECT_EQ("翻头跨步", vertex);
    EXPECT_EQ("60.00", after[0]);
    EXPECT_EQ("20.00", after[1]);
    EXPECT_EQ("50.00", after[2]);
    const RECT& b = polyline->m_header.bounds;
    // In design units 12000 by 4000 becomes 6000 by 2000, while the centre stays at (1000, -2000)
    // because the scaling starts from there and not from the origin.
    EXPECT_EQ(6000, b.right - b.left);
    EXPECT_EQ(2000, b.bottom - b.top);
    EXPECT_NEAR(1000.0, polyline->m_header.centreX, 1.0);
    EXPECT_NEAR(-2000.0, polyline->m_header.centreY, 1.0);
    EXPECT_EQ(0, polyline->m_nVertexType);
}

// ---------------------------------------------------------------- look

TEST_F(VectorSheets, LooksAsItsTemplateSays) {
    // Compares each page with the dialog template it was built from, its size and the places of
    // its controls. The sheets are only looked at and closed with Cancel, so the objects stay as
    // they were made.
    DriverScope scope(&driver);
    auto polyline = MakePolyLine(0, 0, 4000, 2000);
    auto curve = MakePolyLine(0, 0, 4000, 2000);
    auto run = MakeRun();
    DrawObjectHeader header;
    header.bounds = {0, 0, 4000, 2000};
    // Pairs a template with the tab that shows it.
    struct Look {
        UINT id;
        int tab;
    };
    // The list is copied into the script, while the sheet is captured by reference; it outlives
    // the script because DoModal runs inside this function.
    auto check = [&](CPropertySheet& sheet, std::vector<Look> looks) {
        driver.scripts.push_back([&, looks](CWnd* w) {
            for (const Look& l : looks) {
                ChooseTab(sheet.GetTabControl(), l.tab);
                auto* page = static_cast<CDialog*>(Page(w));
                stitchora::win::DialogTemplate t;
                ASSERT_TRUE(stitchora::win::LoadDialogTemplate(l.id, t));
                const std::string name = "dialog_" + std::to_string(l.id);
                CheckDialogLook(*page, t.cx, t.cy, name.c_str());
                CheckControlsAtTemplateRects(*page, t);
                // The colour buttons show their swatch.
                for (int id : {1620, 1623})
                    if (auto* b = dynamic_cast<CButton*>(page->GetDlgItem(id))) {
                        // Most pages have neither of the two buttons. The cast gives null there
                        // and the check is passed over.
                        EXPECT_NE(nullptr, b->GetBitmap()) << id;
                    }
            }
            Click(w->GetDlgItem(IDCANCEL));
        });
        sheet.DoModal();
    };
    CPolyLineSheet polySheet(nullptr, polyline.get(), 1, 0);
    // The polyline sheet is the one with several pages, so its templates are tied to tabs 0, 1 and
    // 2; the fill page's template, 383, comes after the outline's, 384.
    check(polySheet, {{152, 0}, {384, 1}, {383, 2}});
    CCurveSheet curveSheet(nullptr, curve.get(), 1, 0);
    check(curveSheet, {{149, 0}});
    CLinkSheet linkSheet(nullptr, run.get());
    check(linkSheet, {{119, 0}});
    CGenPropSheet genSheet(nullptr, &header, 1, 0);
    check(genSheet, {{300, 0}});
}

}  // namespace test_file_ui_vectorsheets_test
