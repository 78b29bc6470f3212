// The print layout sheet on the PDF printer (A4, 600 dpi, 5 mm edges),
// driven as a person would: its pages by template, its own buttons, the
// layout page's limits, line width and fonts, the draft page's placement
// and miniature, and the design-file search sheet as a second host.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "document/drawingdoc.h"
#include "foundation/units.h"
#include "objects/shapes/rectangle.h"
#include "platform/base/profile.h"
#include "platform/win/printing/printer.h"
#include "print/printengine.h"
#include "tests/shell/mainframefixture.h"
#include "ui/dialogs/filesearchpage.h"
#include "ui/print/printsheet.h"
#include "tests/ui/printsheetfixture.h"
// Qt last: its keywords would rename members of the program's headers.
#include "tests/support/dialog_driver.h"
#include "tests/support/sheettabs.h"
#include "tests/support/uicheck.h"

namespace test_file_ui_printsheet_test {

using namespace printsheettest;
using namespace testsupport;

namespace {

using Layout = CPrintLayoutPage;
using Draft = CPrintDraftPage;

// The tabs of template 0 in their order. The tests count on it: index 2 is the draft page, both in
// ShowDraft and for the stored start page.
const std::vector<std::string> kDesignTabs = {"版面", "选项", "图样"};

// Helpers shared by the tests below. The scripts passed to Run must end the sheet themselves, with
// OK, Cancel or one of the ending buttons, as Run gives its result after the sheet has closed.
class PrintSheetTest : public PrintSheetFixture {
protected:
    // A 300 x 200 mm rectangle in the design.
    void AddRectangle() {
        // Coordinates are in hundredths of a millimetre: 30000 x 20000 is 300 x 200 mm, wider than
        // the A4 paper at full size. The draft page's expected scales and positions depend on this
        // size.
        CObject* obj = new CRectangle(0, 0, 30000, 20000);
        // A failed ASSERT leaves just this helper, not the calling test, which would then go on
        // with an empty design.
        ASSERT_EQ(view->CreateHelpers().InsertNewObject(obj, 0), 1);
        doc->RecalcExtent(nullptr, 1, 0);
    }
    // The record as "全部不选" leaves it: only the picture numbered.
    static void SelectNone(CPrintParams& p) {
        // Both arrays are cleared first, then entry 0 gets order number 1. Its tp0_bSelect flag
        // stays 0, yet nSelectCount is 1, so the count follows the numbering and not the flags.
        for (int i = 0; i < CPrintParams::kItems; ++i) p.tp0_bSelect[i] = p.tp0_nOrder[i] = 0;
        p.tp0_nOrder[0] = 1;
        p.nSelectCount = 1;
    }
    // The page's window must already exist, since the control is used without a null check. A page
    // such as the draft has no window until its tab is chosen.
    static CString Text(CWnd* page, int id) { return page->GetDlgItem(id)->GetWindowText(); }
    // Works with template 0, where tab 2 exists. The check is an EXPECT because ASSERT can't be
    // used in a function that returns a value.
    static Draft& ShowDraft(CPrintSheet& s) {
        ChooseTab(s.GetTabControl(), 2);
        EXPECT_EQ(s.GetActivePage(), &s.m_pageDraft);
        return s.m_pageDraft;
    }
    // Leaves the focused edit as a person does, for the next control.
    static void LeaveEdit() { PressKey(Qt::Key_Tab); }
};

}  // namespace

TEST_F(PrintSheetTest, PagesFollowTheTemplate) {
    CPrintParams p;
    struct Row {
        int nTemplate;
        std::vector<std::string> tabs;
    };
    // Each template is opened afresh here; the second half of the test changes the template while
    // the sheet is open. Cancel is enough, as nothing is read back.
    for (const Row& row : {Row{0, kDesignTabs}, Row{1, {"版面"}}, Row{2, {"版面", "澜川样品绣花工艺单"}}}) {
        p.nTemplate = row.nTemplate;
        Run(p, [&](CPrintSheet& s) {
            EXPECT_EQ(SheetTabs(s), row.tabs) << row.nTemplate;
            Click(s.GetDlgItem(IDCANCEL));
        });
    }

    p.nTemplate = 0;
    Run(p, [&](CPrintSheet& s) {
        Layout& page = s.m_pageLayout;
        // Controls that are enabled with template 0 and disabled with template 1. The three ids
        // checked separately after the switch stay enabled with template 1.
        const int switched[] = {1042, 1036, 1037, 1038, 1007, 1008, 1039, 1040, 1017, 1018, 1019,
                                1020, 1021, 1022, 1023, 1024, 1025, 1043, 1044};
        ChooseItem(&page.m_cbTemplate, 1);
        EXPECT_EQ(SheetTabs(s), std::vector<std::string>{"版面"});
        for (int id : switched) EXPECT_FALSE(Enabled(&page, id)) << id;
        for (int id : {1624, 1625, 1041}) EXPECT_TRUE(Enabled(&page, id)) << id;
        ChooseItem(&page.m_cbTemplate, 0);
        EXPECT_EQ(SheetTabs(s), kDesignTabs);
        // Going back to template 0 must bring back the sheet's own option and draft pages in their
        // old order, not just tabs with the right captions.
        EXPECT_EQ(s.GetPage(1), &s.m_pageOption);
        EXPECT_EQ(s.GetPage(2), &s.m_pageDraft);
        for (int id : switched) EXPECT_TRUE(Enabled(&page, id)) << id;
        // The process sheet is the list's third entry.
        ChooseItem(&page.m_cbTemplate, 2);
        EXPECT_EQ(SheetTabs(s), (std::vector<std::string>{"版面", "澜川样品绣花工艺单"}));
        EXPECT_TRUE(page.GetDlgItem(1587)->IsWindowVisible());
        Click(s.GetDlgItem(IDOK));
    });
    EXPECT_EQ(taken.nTemplate, 2);
}

TEST_F(PrintSheetTest, TheButtonsEndTheSheetWithTheirRequest) {
    const CPrintParams p;
    struct Row {
        UINT button;
        INT_PTR result;
        int request;
    };
    // Print, preview and plain OK all return IDOK; the request tells them apart as 1, 2 and 0.
    for (const Row& row : {Row{CPrintSheet::kPrintButton, IDOK, 1}, Row{CPrintSheet::kPreviewButton, IDOK, 2},
                           Row{IDOK, IDOK, 0}, Row{IDCANCEL, IDCANCEL, 0}}) {
        // Starts at -1, a value no row expects, so a request that was not handed back shows up as
        // a failure.
        int request = -1;
        const INT_PTR result = Run(p, [&](CPrintSheet& s) { Click(s.GetDlgItem(row.button)); }, &request);
        EXPECT_EQ(result, row.result) << row.button;
        EXPECT_EQ(request, row.request) << row.button;
    }
    // A value the layout page refuses keeps the sheet open with the request.
    int request = -1;
    // The top margin's minimum is 5 mm, so 3 is refused and the sheet stays open. The request is
    // noted before the refusal and the later Cancel does not clear it: the result is IDCANCEL with
    // request 1. A caller must therefore look at the result before acting on the request.
    const INT_PTR result = Run(
        p,
        [&](CPrintSheet& s) {
            // The button's command arriving while the focus is still in
            // the edit.
            TypeInto(s.m_pageLayout.GetDlgItem(Layout::kIdTop), "3");
            // Sent straight to the sheet so that the focus stays in the edit; a real click could
            // move it first and set off the edit's own check. SendMessage returns after the
            // command is handled, so the next line sees its outcome.
            s.SendMessage(WM_COMMAND, MAKELONG(static_cast<WORD>(CPrintSheet::kPrintButton), BN_CLICKED), 0);
            EXPECT_TRUE(s.IsWindowVisible());
            Click(s.GetDlgItem(IDCANCEL));
        },
        &request);
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(request, 1);
}

TEST_F(PrintSheetTest, SaveAsDefaultStartPageAndTheRowOfButtons) {
    CPrintParams p;
    Run(p, [&](CPrintSheet& s) {
        CWnd* ok = s.GetDlgItem(IDOK);
        CRect okRect;
        ok->GetWindowRect(&okRect);
        // Button positions are compared in the sheet's client coordinates, so the place of the
        // sheet on the screen does not matter.
        s.ScreenToClient(&okRect);
        const struct {
            UINT id;
            const char* text;
        } row[] = {{CPrintSheet::kPrintButton, "打印"},
                   {CPrintSheet::kPreviewButton, "打印预览"},
                   {CPrintSheet::kSaveSetButton, "布局另存为..."},
                   {CPrintSheet::kLoadSetButton, "载入自定义布局..."},
                   {CPrintSheet::kSaveDefaultButton, "保存为缺省值"}};
        // The expected left edge of the next button: 6 for the first, then 5 past the right edge
        // of the one before.
        int x = 6;
        for (const auto& b : row) {
            CWnd* w = s.GetDlgItem(b.id);
            ASSERT_NE(w, nullptr) << b.id;
            EXPECT_EQ(w->GetWindowText(), CString(b.text));
            CRect r;
            w->GetWindowRect(&r);
            s.ScreenToClient(&r);
            EXPECT_EQ(r.top, okRect.top) << b.id;
            EXPECT_EQ(r.Height(), okRect.Height()) << b.id;
            // This button is placed from the right, ending 5 before OK. It has to come last in the
            // row, because x then lies 5 past the load button and the check on its left edge shows
            // that the two groups don't meet.
            if (b.id == CPrintSheet::kSaveDefaultButton) {
                EXPECT_EQ(r.right, okRect.left - 5);
                EXPECT_GT(r.left, x);
            } else {
                EXPECT_EQ(r.left, x) << b.id;
                x = r.right + 5;
            }
        }
        TypeInto(s.m_pageLayout.GetDlgItem(Layout::kIdLeft), "12");
        Click(s.GetDlgItem(CPrintSheet::kSaveDefaultButton));
        EXPECT_TRUE(s.IsWindowVisible());
        // The draft page has not been shown and has no window yet, so saving the defaults must
        // work without its controls.
        EXPECT_EQ(s.m_pageDraft.GetSafeHwnd(), nullptr);
        // The value typed is in the profile while the sheet is still open, written with six
        // decimals.
        EXPECT_EQ(GetPrivateProfileString("PRINT_PARA_DEFAULT", "nLeft", "", path.c_str()), CString("12.000000"));
        // Leaves the sheet on tab 2 and cancels: the start page is stored even when the settings
        // are dropped.
        ChooseTab(s.GetTabControl(), 2);
        Click(s.GetDlgItem(IDCANCEL));
    });
    EXPECT_EQ(GetPrivateProfileString("SECTION_SHEET_COMMON_PARA", "PrintSheet_nStartPage", "", path.c_str()),
              CString("2"));
    Run(p, [&](CPrintSheet& s) {
        EXPECT_EQ(s.GetActiveIndex(), 2);
        Click(s.GetDlgItem(IDCANCEL));
    });
    // A one-page sheet neither reads nor writes its start page.
    p.nTemplate = 1;
    // The stored start page is 2, but template 1 has one page, at index 0. The sheet must open
    // there and leave the stored 2 for later sheets with more pages.
    Run(p, [&](CPrintSheet& s) {
        EXPECT_EQ(s.GetActiveIndex(), 0);
        Click(s.GetDlgItem(IDCANCEL));
    });
    EXPECT_EQ(GetPrivateProfileString("SECTION_SHEET_COMMON_PARA", "PrintSheet_nStartPage", "", path.c_str()),
              CString("2"));
}

TEST_F(PrintSheetTest, TheLayoutPageOnThePdfPrinter) {
    // 117 dots at 600 dpi are 117 x 25.4 / 600 = 4.95 mm, which must give 5; cutting off the
    // decimals would give 4.
    EXPECT_EQ(Layout::DotsToMm(117, 600), 5);
    CPrintParams p;
    // The width is stored as 1 plus the millimetres, so 2.25 appears as 1.250 mm below. Exactly
    // 1.0 stands for a line of one dot.
    p.dLineWidth = 2.25;
    Run(p, [&](CPrintSheet& s) {
        Layout& page = s.m_pageLayout;
        EXPECT_EQ(page.m_editTop.m_dMinimum, 5.0);
        // The maximum is the paper size less the 5 mm edge: 297 - 5 = 292 for the top margin and
        // 210 - 5 = 205 for the left.
        EXPECT_EQ(page.m_editTop.m_dMaximum, 292.0);
        EXPECT_EQ(page.m_editLeft.m_dMinimum, 5.0);
        EXPECT_EQ(page.m_editLeft.m_dMaximum, 205.0);
        EXPECT_EQ(page.m_editBottom.m_dMinimum, 5.0);
        EXPECT_EQ(page.m_editRight.m_dMinimum, 5.0);
        TypeInto(page.GetDlgItem(Layout::kIdTop), "3");
        LeaveEdit();
        EXPECT_EQ(dialogs.boxes, std::vector<std::string>{"请输入大于等于5的整数."});
        // Replaces the refused 3 by a valid margin; otherwise OK at the end would be refused and
        // the sheet would stay open.
        TypeInto(page.GetDlgItem(Layout::kIdTop), "20");

        EXPECT_EQ(page.IsDlgButtonChecked(Layout::kIdLineMm), 1u);
        EXPECT_EQ(Text(&page, Layout::kIdLineWidth), CString("1.250"));
        EXPECT_TRUE(Enabled(&page, Layout::kIdLineWidth));
        Click(page.GetDlgItem(Layout::kIdLineOneDot));
        EXPECT_FALSE(Enabled(&page, Layout::kIdLineWidth));

        const std::vector<CString>& families = frame->m_arrFontFamilies;
        ASSERT_GE(families.size(), 2u);
        // The four lists must keep the frame's order of families, because a choice is stored as an
        // index as well as a name.
        for (CComboBox* list : {&page.m_cbTitleFont, &page.m_cbContentFont, &page.m_cbPageHeadFont,
                                &page.m_cbPageFootFont}) {
            ASSERT_EQ(list->GetCount(), static_cast<int>(families.size()));
            for (int i = 0; i < list->GetCount(); ++i) {
                CString face;
                list->GetLBText(i, face);
                EXPECT_EQ(face, families[static_cast<size_t>(i)]) << i;
            }
        }
        ChooseItem(&page.m_cbTitleFont, 1);
        // The name reaches the sheet's working copy as soon as the item is chosen, before OK.
        EXPECT_EQ(s.m_PrintParams.strTitleType, families[1]);
        Click(s.GetDlgItem(IDOK));
    });
    EXPECT_EQ(taken.dLineWidth, 1.0);
    EXPECT_EQ(taken.nTop, 20.0);
    EXPECT_EQ(taken.nTitleTypeIndex, 1);

    p.dLineWidth = 1.0;
    Run(p, [&](CPrintSheet& s) {
        Layout& page = s.m_pageLayout;
        EXPECT_EQ(page.IsDlgButtonChecked(Layout::kIdLineOneDot), 1u);
        // From one dot back to millimetres: the typed 0.4 is stored as 1 + 0.4 = 1.4.
        Click(page.GetDlgItem(Layout::kIdLineMm));
        TypeInto(page.GetDlgItem(Layout::kIdLineWidth), "0.4");
        Click(s.GetDlgItem(IDOK));
    });
    EXPECT_DOUBLE_EQ(taken.dLineWidth, 1.4);
}

TEST_F(PrintSheetTest, TheDraftPagePlacesTheDesign) {
    AddRectangle();
    CPrintParams p;
    SelectNone(p);
    p.tp0_nRuler = 0;
    p.tp0_nScaleSelect = 2;
    p.tp0_fScale = 0.5;
    Run(p, [&](CPrintSheet& s) {
        Draft& page = ShowDraft(s);
        // The largest scale is twice the fitting one: 2 x 0.614787639339636 = 1.22957527867927.
        EXPECT_NEAR(page.m_editScale.m_dMaximum, 1.22957527867927, 1e-13);
        Click(page.GetDlgItem(Draft::kIdFit));
        EXPECT_EQ(Text(&page, Draft::kIdScale), CString("0.614787639339636"));
        EXPECT_FALSE(Enabled(&page, Draft::kIdScale));
        EXPECT_EQ(Text(&page, Draft::kIdXPos), CString("0"));
        // The fitted height is about 123 mm and the full one 200 mm. Half the difference, 38.5 mm,
        // is about 910 dots at 600 dpi, which agrees with the drop from 1578 to 669: the design is
        // centred vertically, in printer dots.
        EXPECT_EQ(Text(&page, Draft::kIdYPos), CString("1578"));
        Click(page.GetDlgItem(Draft::kIdActualSize));
        EXPECT_EQ(Text(&page, Draft::kIdScale), CString("1"));
        // At full size the 300 mm design is wider than the paper, and the position stays at 0
        // instead of turning negative.
        EXPECT_EQ(Text(&page, Draft::kIdXPos), CString("0"));
        EXPECT_EQ(Text(&page, Draft::kIdYPos), CString("669"));

        Click(page.GetDlgItem(Draft::kIdCustomScale));
        EXPECT_TRUE(Enabled(&page, Draft::kIdScale));
        TypeInto(page.GetDlgItem(Draft::kIdScale), "1.3");
        // Typing 1.3 leaves the text as it is, though it is over the maximum; the message comes on
        // leaving the edit and names the limit rounded to two decimals.
        EXPECT_EQ(Text(&page, Draft::kIdScale), CString("1.3"));
        LeaveEdit();
        EXPECT_EQ(dialogs.boxes, std::vector<std::string>{"请输入小于等于1.23的小数."});
        TypeInto(page.GetDlgItem(Draft::kIdScale), "0.8");
        // A valid scale reaches the parameters while it is typed, without leaving the edit.
        EXPECT_DOUBLE_EQ(s.m_PrintParams.tp0_fScale, 0.8);

        Click(page.GetDlgItem(Draft::kIdCustomX));
        TypeInto(page.GetDlgItem(Draft::kIdXPos), "250");
        // Choosing a scale must not undo the custom position: the fit is back, but X keeps the
        // typed 250. The record ends with scale choice 0 and position choice 3.
        Click(page.GetDlgItem(Draft::kIdFit));
        EXPECT_EQ(Text(&page, Draft::kIdXPos), CString("250"));
        Click(s.GetDlgItem(IDOK));
    });
    EXPECT_EQ(taken.tp0_nScaleSelect, 0);
    EXPECT_EQ(taken.tp0_nXPosSelect, 3);
    EXPECT_EQ(taken.tp0_fXPos, 250.0);
}

TEST_F(PrintSheetTest, TheDraftPageTakesTheExactFitAsTheCustomScale) {
    AddRectangle();
    CPrintParams p;
    SelectNone(p);
    p.tp0_nRuler = 0;
    p.tp0_nScaleSelect = 0;
    double fit = 0;
    Run(p, [&](CPrintSheet& s) {
        Draft& page = ShowDraft(s);
        // Read after the draft page is shown, since the page puts the computed fit into the
        // parameters.
        fit = s.m_PrintParams.tp0_fScale;
        EXPECT_DOUBLE_EQ(fit, page.m_editScale.m_dMaximum / 2);
        EXPECT_EQ(Text(&page, Draft::kIdScale), CString("0.614787639339636"));
        Click(page.GetDlgItem(Draft::kIdCustomScale));
        EXPECT_EQ(Text(&page, Draft::kIdScale), CString("0.614787639339636"));
        Click(s.GetDlgItem(IDOK));
    });
    EXPECT_EQ(taken.tp0_nScaleSelect, 2);
    // Compared exactly on purpose. The edit shows 15 significant digits, which can't hold every
    // double, so a scale read back from the text could differ in its last bits.
    EXPECT_EQ(taken.tp0_fScale, fit);
}

TEST_F(PrintSheetTest, TheDraftPageKeepsStoredValuesWithMoreDecimals) {
    AddRectangle();
    CPrintParams p;
    SelectNone(p);
    p.tp0_nScaleSelect = 2;
    p.tp0_fScale = 0.5555;
    p.tp0_nXPosSelect = 3;
    p.tp0_fXPos = 12.5;
    Run(p, [&](CPrintSheet& s) {
        Draft& page = ShowDraft(s);
        // Stored decimals must appear in full and come back unchanged after OK when nobody has
        // edited them.
        EXPECT_EQ(Text(&page, Draft::kIdScale), CString("0.5555"));
        EXPECT_EQ(Text(&page, Draft::kIdXPos), CString("12.5"));
        Click(s.GetDlgItem(IDOK));
    });
    EXPECT_EQ(taken.tp0_fScale, 0.5555);
    EXPECT_EQ(taken.tp0_fXPos, 12.5);
}

TEST_F(PrintSheetTest, TheDraftPageWarnsAndDrawsOnlyThePaper) {
    AddRectangle();
    CPrintParams p;
    SelectNone(p);
    p.nContentSize = 200;
    p.nContentSpace = 100;
    // The side margins leave 210 - 160 = 50 mm of width, too little for this character size and
    // spacing, so the warning comes up when the draft page is shown.
    p.nLeft = p.nRight = 80;
    Run(p, [&](CPrintSheet& s) {
        Draft& page = ShowDraft(s);
        EXPECT_EQ(dialogs.boxes, std::vector<std::string>{"打印宽度太小或字号字间距太大，不能进行打印！"});
        EXPECT_EQ(page.m_bCanPrint, 0);
        const QImage* shown = page.m_bmpPreview.Image();
        ASSERT_NE(shown, nullptr);
        // Finds the paper's rectangle within the miniature from the physical paper size, so the
        // check does not depend on the size of the frame.
        const CRect paper = Layout::PaperInFrame(shown->width(), shown->height(), page.m_nPhysWidth, page.m_nPhysHeight);
        int ink = 0;
        // Counts the pixels inside the outline that are not white. Right and bottom are exclusive
        // in a CRect, so the extra 1 on each side skips the outline itself.
        for (int y = paper.top + 1; y < paper.bottom - 1; ++y)
            for (int x = paper.left + 1; x < paper.right - 1; ++x) ink += shown->pixel(x, y) != qRgb(255, 255, 255);
        EXPECT_EQ(ink, 0);
        // The black left outline shows that the paper was drawn, so the zero count above does not
        // come from a blank image.
        EXPECT_EQ(shown->pixel(paper.left, paper.top + 10), qRgb(0, 0, 0));
        Click(s.GetDlgItem(IDCANCEL));
    });
}

TEST_F(PrintSheetTest, TheSearchSheetHostsTheLayoutPage) {
    CObject* obj = new CRectangle(0, 0, 5000, 5000);
    ASSERT_EQ(view->CreateHelpers().InsertNewObject(obj, 0), 1);
    doc->SetModifiedFlag(FALSE);
    CFileBrowseSheet sheet(frame);
    // The layout page is added by the caller before DoModal and becomes tab 1.
    sheet.AddPage(&sheet.m_pageLayout);
    DriverScope scope(&dialogs);
    // The script is queued before DoModal, which does not return until the sheet is closed.
    dialogs.scripts.push_back([&](CWnd*) {
        ChooseTab(sheet.GetTabControl(), 1);
        Layout& page = sheet.m_pageLayout;
        ChooseItem(&page.m_cbTemplate, 2);
        // Template 2 adds the process page behind the two others. An ASSERT, because the next line
        // asks for the page at index 2.
        ASSERT_EQ(sheet.GetPageCount(), 3);
        EXPECT_EQ(sheet.GetPage(2), &sheet.m_pageProcess);
        ChooseItem(&page.m_cbTemplate, 1);
        EXPECT_EQ(sheet.GetPageCount(), 2);
        ChooseItem(&page.m_cbTemplate, 0);
        // Unlike the print sheet, this host gets no option or draft page for template 0, so the
        // count stays at 2.
        EXPECT_EQ(sheet.GetPageCount(), 2);
        TypeInto(page.GetDlgItem(Layout::kIdTop), "30");
        Click(sheet.GetDlgItem(IDOK));
    });
    ASSERT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(sheet.m_PrintParams.nTop, 30.0);
    // The flag tells the caller that the print parameters were changed here, beside the values
    // themselves.
    EXPECT_EQ(sheet.m_bPrintParamsEdited, 1);
}

TEST_F(PrintSheetTest, LooksAsItsTemplateSays) {
    AddRectangle();
    CPrintParams p;
    SelectNone(p);
    Run(p, [&](CPrintSheet& s) {
        // Pairs of template id and tab index: 273 is the layout page and 272 the draft page. The
        // tab is chosen first so that the page has a window to measure.
        for (const auto& [id, tab] : {std::pair{273u, 0}, std::pair{272u, 2}}) {
            ChooseTab(s.GetTabControl(), tab);
            auto* page = static_cast<CDialog*>(s.GetActivePage());
            stitchora::win::DialogTemplate t;
            ASSERT_TRUE(stitchora::win::LoadDialogTemplate(id, t));
            const std::string name = "dialog_" + std::to_string(id);
            CheckDialogLook(*page, t.cx, t.cy, name.c_str());
            CheckControlsAtTemplateRects(*page, t);
        }
        // The five buttons stand in the sheet's row with OK and Cancel,
        // apart and showing their whole texts.
        QWidget* client = s.ClientWidget();
        EXPECT_TRUE(client->grab().toImage().save(UiCheckFolder() + "/print_sheet.png", "PNG"));
        std::vector<QWidget*> row;
        for (UINT id : {CPrintSheet::kPrintButton, CPrintSheet::kPreviewButton, CPrintSheet::kSaveSetButton,
                        CPrintSheet::kLoadSetButton, CPrintSheet::kSaveDefaultButton, UINT(IDOK), UINT(IDCANCEL)})
            row.push_back(s.GetDlgItem(id)->Widget());
        for (size_t i = 0; i < row.size(); ++i) {
            auto* button = qobject_cast<QPushButton*>(row[i]);
            ASSERT_NE(button, nullptr);
            const std::string what = button->text().toStdString();
            EXPECT_TRUE(button->isVisible()) << what;
            EXPECT_TRUE(client->rect().contains(button->geometry())) << what;
            // The text's width plus a margin on both sides must fit the button, or the caption
            // would be cut off.
            EXPECT_LE(QFontMetrics(button->font()).horizontalAdvance(button->text()) + 2 * kButtonMargin,
                      button->width())
                << what;
            // Starts at i + 1 so that each pair is compared once and no button with itself.
            for (size_t j = i + 1; j < row.size(); ++j)
                EXPECT_FALSE(button->geometry().intersects(row[j]->geometry())) << what;
        }
        Click(s.GetDlgItem(IDCANCEL));
    });
}

}  // namespace test_file_ui_printsheet_test
