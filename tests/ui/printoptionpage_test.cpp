// The options page of the print layout sheet and the print order dialog,
// driven as a person would: the numbering of the printed items as they are
// checked, the other controls with their menus and the header-picture
// dialog, the order list's clicks and the order dialog's buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/base/profile.h"
#include "platform/gdi/dc.h"
#include "platform/win/menu.h"
#include "platform/win/windc.h"
#include "print/printengine.h"
#include "ui/print/printorderdlg.h"
#include "ui/print/printsheet.h"
#include "tests/ui/printsheetfixture.h"
// Qt last: its keywords would rename members of the program's headers.
#include "tests/support/dialog_driver.h"
#include "tests/support/sheettabs.h"
#include "tests/support/uicheck.h"

namespace test_file_ui_printoptionpage_test {

using namespace printsheettest;
using namespace testsupport;

namespace {

using Page = CPrintOptionPage;
// Run checks that this index puts m_pageOption in front, and the menu test checks that its tab
// reads "选项".
constexpr int kOptionsTab = 1;
// Sent to the frame as WM_COMMAND in the menu test, which opens the sheet without the fixture's
// Run.
constexpr UINT kPrintLayoutCommand = 32943;

// The numbers of the list's entries, in entry order.
std::vector<int> Numbers(const CPrintOrderList& list) { return {list.m_nOrder, list.m_nOrder + list.m_nCount}; }

// The entry that holds number n.
int EntryNumbered(const CPrintOrderList& list, int n) {
    // The first match wins, so the result is unique only while the numbers hold no repeat.
    for (int k = 0; k < list.m_nCount; ++k)
        if (list.m_nOrder[k] == n) return k;
    // ClickEntry refuses this value, so a missing number is reported there and not used as an
    // index.
    return -1;
}

// Clicks entry k on its label, Shift held down when asked.
void ClickEntry(CPrintOrderList& list, int k, bool shift = false) {
    // A fatal assertion leaves only this helper. The calling script goes on, and its own checks
    // then fail as well.
    ASSERT_GE(k, 0);
    // Entries run down one column and go on in the next, so the list must already be laid out: a
    // row count of 0 would divide by zero below.
    const int rows = list.m_nRowsPerColumn;
    CRect cell;
    // Each column of entries takes two list columns, the number and then the label. With 3 rows,
    // entry 4 lies in row 4 % 3 = 1 and its label in column 2 * (4 / 3) + 1 = 3.
    ASSERT_TRUE(list.GetSubItemRect(k % rows, 2 * (k / rows) + 1, LVIR_BOUNDS, cell));
    // SendKey is given no window, so the list takes the focus before Shift is pressed.
    list.SetFocus();
    if (shift) SendKey(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier);
    Click(&list, QPoint(cell.CenterPoint().x, cell.CenterPoint().y));
    // Shift has to come up again, or the next plain click could still count as a shifted one.
    if (shift) SendKey(QEvent::KeyRelease, Qt::Key_Shift, Qt::NoModifier);
}

// Adds to the fixture's Run the step to the options page. Scripts read the working values in the
// sheet's m_PrintParams while it is open; the tests read `taken` once Run has returned.
class PrintOptionsTest : public PrintSheetFixture {
protected:
    // Runs the sheet on the options page.
    INT_PTR Run(const CPrintParams& p, const std::function<void(CPrintSheet&, Page&)>& script) {
        // The tab can be chosen only from inside the modal loop, because the sheet's windows exist
        // just while it runs.
        return PrintSheetFixture::Run(p, [&](CPrintSheet& sheet) {
            ChooseTab(sheet.GetTabControl(), kOptionsTab);
            EXPECT_EQ(sheet.GetActivePage(), &sheet.m_pageOption);
            script(sheet, sheet.m_pageOption);
        });
    }
    // The id must be a control of the page, since the pointer is used unchecked.
    static bool Shown(CWnd* page, int id) { return page->GetDlgItem(id)->IsWindowVisible(); }
    // Clicks a small button and lets the command the menu posted arrive.
    void ChooseFromMenu(Page& page, int button, UINT command) {
        // Set before the click, because the menu is opened and answered while the click is still
        // being handled.
        dialogs.choose = command;
        Click(page.GetDlgItem(button));
        // Without this the checks after the call would still see the values from before the
        // choice.
        QCoreApplication::processEvents();
    }
};

}  // namespace

// Follows one parameter set through single clicks, select all and select none. Each step starts
// from the numbers the step before left, so the order of the blocks matters.
TEST_F(PrintOptionsTest, CheckingItemsKeepsTheirNumbersADenseRun) {
    const CPrintParams p;
    Run(p, [&](CPrintSheet& s, Page& page) {
        CPrintParams& w = s.m_PrintParams;
        Click(page.GetDlgItem(2007));  // "开位:", item 7, number 4
        EXPECT_EQ(w.tp0_nOrder[7], 0);
        // Taking out number 4 moves each higher number down by one: item 8 goes from 5 to 4, item
        // 12 from 9 to 8, item 0 from 10 to 9 and item 13 from 11 to 10. Item 0 stands between
        // items 12 and 13, which is why the two loops subtract different amounts.
        for (int k = 8; k <= 12; ++k) EXPECT_EQ(w.tp0_nOrder[k], k - 4) << k;
        EXPECT_EQ(w.tp0_nOrder[0], 9);
        for (int k = 13; k <= 28; ++k) EXPECT_EQ(w.tp0_nOrder[k], k - 3) << k;
        // This count is not the highest number. Item 28 now holds 25 while the count is 28, as
        // title, header and footer have no number.
        EXPECT_EQ(w.nSelectCount, 28);
        EXPECT_FALSE(Enabled(&page, 2018));

        Click(page.GetDlgItem(1065));  // "自定义1", item 29
        // A newly checked item goes to the end of the run, 25 + 1 = 26, whatever its item index.
        EXPECT_EQ(w.tp0_nOrder[29], 26);
        EXPECT_EQ(w.nSelectCount, 29);
        EXPECT_TRUE(Enabled(&page, 1074));

        // Title, header and footer print in the page head: no number.
        Click(page.GetDlgItem(1058));
        EXPECT_EQ(w.tp0_nOrder[1], 0);
        // Unchecking the title leaves the count at 29, unlike unchecking item 7 above, which
        // lowered it.
        EXPECT_EQ(w.nSelectCount, 29);
        EXPECT_FALSE(Enabled(&page, Page::kIdTitleText));
        EXPECT_FALSE(Shown(&page, Page::kIdTitleAlign));

        // Select all numbers the items afresh instead of appending the unchecked ones. Item 4 is
        // first again, item 0 is back at 10, and items 22 and 34 get their index less 2. That
        // makes 32 numbers, and with the three page head items a count of 35.
        Click(page.GetDlgItem(Page::kIdSelectAll));
        EXPECT_EQ(w.tp0_nOrder[0], 10);
        EXPECT_EQ(w.tp0_nOrder[4], 1);
        EXPECT_EQ(w.tp0_nOrder[22], 20);
        EXPECT_EQ(w.tp0_nOrder[34], 32);
        EXPECT_EQ(w.nSelectCount, 35);
        for (const auto& c : Page::Items()) EXPECT_EQ(page.IsDlgButtonChecked(c.check), 1u) << c.item;
        for (int id : {Page::kIdTitleAlign, Page::kIdHeadAlign, Page::kIdFootAlign}) EXPECT_TRUE(Shown(&page, id)) << id;

        Click(page.GetDlgItem(Page::kIdSelectNone));
        // Item 0 keeps a number even when every box in Items() is clear, so the run never becomes
        // empty here and the count ends at 1, not 0.
        EXPECT_EQ(w.tp0_nOrder[0], 1);
        for (int k = 1; k < CPrintParams::kItems; ++k) EXPECT_EQ(w.tp0_nOrder[k], 0) << k;
        EXPECT_EQ(w.nSelectCount, 1);
        // The two drawing flags belong to select none as well, and select all sets them again, as
        // the values after OK show.
        EXPECT_EQ(w.bEmbBoundRect, 0);
        EXPECT_EQ(w.tp0_bStitchPoint, 0);
        for (const auto& c : Page::Items()) EXPECT_EQ(page.IsDlgButtonChecked(c.check), 0u) << c.item;
        for (int id : {Page::kIdTitleAlign, Page::kIdHeadAlign, Page::kIdFootAlign}) EXPECT_FALSE(Shown(&page, id)) << id;

        // Everything is checked once more so that OK has flags of 1 to hand over for every box.
        Click(page.GetDlgItem(Page::kIdSelectAll));
        Click(s.GetDlgItem(IDOK));
    });
    // The selection flags follow the check boxes when the sheet is confirmed.
    for (const auto& c : Page::Items()) EXPECT_EQ(taken.tp0_bSelect[c.item], 1) << c.item;
    EXPECT_EQ(taken.bEmbBoundRect, 1);
    EXPECT_EQ(taken.tp0_bStitchPoint, 1);
}

TEST_F(PrintOptionsTest, TheOtherControls) {
    CPrintParams p;
    // A column value of 0 is replaced by 1 as the page opens, both in the edit and in the record,
    // before anything is typed.
    p.tp0_fColumn = 0;
    // This field is more than a yes or no: -1 shows as a tick in the colour count box, and the
    // change-order button later turns it into 2.
    p.bChgColorSequence = -1;
    p.tp0_bSimulate = 1;
    p.tp0_nUnit = 3;
    Run(p, [&](CPrintSheet& s, Page& page) {
        CPrintParams& w = s.m_PrintParams;
        EXPECT_EQ(page.GetDlgItem(Page::kIdColumns)->GetWindowText(), CString("1"));
        EXPECT_EQ(w.tp0_fColumn, 1.0);
        EXPECT_EQ(page.IsDlgButtonChecked(Page::kIdColourCount), 1u);
        auto* units = static_cast<CComboBox*>(page.GetDlgItem(Page::kIdUnit));
        // The record stores the row of the unit list, so 3 selects the fourth entry and comes back
        // as 3 after OK.
        EXPECT_EQ(units->GetCurSel(), 3);
        CString unit;
        units->GetLBText(3, unit);
        EXPECT_EQ(unit, CString("英寸"));

        // The simulated print draws no needle points of its own.
        for (int id : {Page::kIdEmbStart, Page::kIdStitchPoint, Page::kIdPointShape}) EXPECT_FALSE(Enabled(&page, id)) << id;
        Click(page.GetDlgItem(Page::kIdSimulate));
        EXPECT_EQ(w.tp0_bSimulate, 0);
        for (int id : {Page::kIdEmbStart, Page::kIdStitchPoint, Page::kIdPointShape}) EXPECT_TRUE(Enabled(&page, id)) << id;
        Click(page.GetDlgItem(Page::kIdStitchPoint));
        EXPECT_EQ(w.tp0_bStitchPoint, 0);
        // With simulation off, the point shape depends on the stitch point box alone. Simulation
        // overrides both, so the click that follows greys all three controls again.
        EXPECT_FALSE(Enabled(&page, Page::kIdPointShape));
        Click(page.GetDlgItem(Page::kIdSimulate));
        for (int id : {Page::kIdEmbStart, Page::kIdStitchPoint, Page::kIdPointShape}) EXPECT_FALSE(Enabled(&page, id)) << id;

        // The menus show the alignment in force and set another.
        ChooseFromMenu(page, Page::kIdFootAlign, 32801);
        // The driver notes the check marks while the menu is open, so they show the alignment
        // before the choice. Here the item chosen is the one already checked; the title menu below
        // shows 32813 checked while 32817 is being chosen.
        EXPECT_EQ(dialogs.checked, std::vector<UINT>{32801});
        EXPECT_EQ(w.nPageFootAlign, 1);
        ChooseFromMenu(page, Page::kIdTitleAlign, 32817);
        EXPECT_EQ(dialogs.checked, std::vector<UINT>{32813});
        EXPECT_EQ(w.nTitleAlign, 2);
        TypeInto(page.GetDlgItem(Page::kIdHeadText), "页眉abc");
        // The selection counts characters, not bytes: in "页眉abc" the range 3 to 4 is the "b". The
        // header menu puts "&M" in place of the selection, which gives "页眉a&Mc", so the selection
        // must be made before the menu opens.
        static_cast<CEdit*>(page.GetDlgItem(Page::kIdHeadText))->SetSel(3, 4);
        ChooseFromMenu(page, Page::kIdHeadAlign, 32794);
        EXPECT_EQ(dialogs.checked, std::vector<UINT>{32789});
        EXPECT_EQ(page.GetDlgItem(Page::kIdHeadText)->GetWindowText(), CString("页眉a&Mc"));

        Click(page.GetDlgItem(Page::kIdChangeOrder));
        EXPECT_EQ(w.bChgColorSequence, 2);
        Click(s.GetDlgItem(IDOK));
    });
    EXPECT_EQ(taken.strItemText[2], CString("页眉a&Mc"));
    EXPECT_EQ(taken.nPageFootAlign, 1);
    EXPECT_EQ(taken.tp0_nUnit, 3);
}

TEST_F(PrintOptionsTest, TheHeaderPictureAndTheDesignName) {
    CPrintParams p;
    // The stored name is shown only while it does not follow the file name, so this must be 0 for
    // "旧名" to appear.
    p.bNameSameAsFile = 0;
    p.strItemText[5] = "旧名";
    const std::string picture = (dir / "head.bmp").string();
    // Two bytes make no complete bitmap; this test works with the path and never needs the picture
    // itself.
    std::ofstream(picture) << "BM";
    Run(p, [&](CPrintSheet& s, Page& page) {
        CPrintParams& w = s.m_PrintParams;
        EXPECT_TRUE(Enabled(&page, Page::kIdHeadText));
        EXPECT_FALSE(Enabled(&page, Page::kIdBrowseHeadImage));
        // Text and picture exclude each other in the header: ticking the picture greys the text
        // edit and opens the path edit with its browse button.
        Click(page.GetDlgItem(Page::kIdHeadImage));
        EXPECT_EQ(w.bPageHeadImageFile, 1);
        EXPECT_FALSE(Enabled(&page, Page::kIdHeadText));
        EXPECT_TRUE(Enabled(&page, Page::kIdHeadImagePath));
        EXPECT_TRUE(Enabled(&page, Page::kIdBrowseHeadImage));

        // Cancelled: the type chosen is kept all the same.
        std::vector<std::string> types;
        std::string title;
        // Queued before the click, because the click runs the file dialog and returns only after
        // it has closed.
        dialogs.scripts.push_back([&](CWnd* d) {
            title = static_cast<CFileDialog*>(d)->m_ofn.lpstrTitle.c_str();
            // In an Explorer-style file dialog the standard controls belong to the parent of the
            // CFileDialog window, hence GetParent here and for the Cancel button.
            auto* list = static_cast<CComboBox*>(d->GetParent()->GetDlgItem(IDC_FILE_TYPES));
            for (int i = 0; i < list->GetCount(); ++i) {
                CString text;
                list->GetLBText(i, text);
                types.push_back(text.c_str());
            }
            ChooseComboItem(list, 2);
            Click(d->GetParent()->GetDlgItem(IDCANCEL));
        });
        Click(page.GetDlgItem(Page::kIdBrowseHeadImage));
        EXPECT_EQ(title, "设置打印页眉位图文件");
        ASSERT_EQ(types.size(), 7u);
        EXPECT_EQ(types.front().substr(0, 7), "(*.BMP)");
        EXPECT_EQ(types[5].substr(0, 7), "(*.JPG)");
        EXPECT_EQ(types.back(), "(*.*) All Files");
        // The profile keeps 1000 plus the zero-based row of the type list: row 2 gives 1002, and
        // the first type, used in the next dialog, gives 1000.
        EXPECT_EQ(GetPrivateProfileString("DIALOG", "SetPrintHeadImage_nFilterIndex", "", path.c_str()),
                  CString("1002"));
        EXPECT_EQ(w.sPHImageFilePath, CString());

        dialogs.scripts.push_back([&](CWnd* d) { AnswerFileDialog(d, picture.c_str(), 1); });
        Click(page.GetDlgItem(Page::kIdBrowseHeadImage));
        EXPECT_EQ(w.sPHImageFilePath, CString(picture));
        EXPECT_EQ(page.GetDlgItem(Page::kIdHeadImagePath)->GetWindowText(), CString(picture));
        EXPECT_EQ(GetPrivateProfileString("DIALOG", "SetPrintHeadImage_nFilterIndex", "", path.c_str()),
                  CString("1000"));
        // A typed path stays in the page.
        TypeInto(page.GetDlgItem(Page::kIdHeadImagePath), "/elsewhere.bmp");

        // The design name follows the file name when asked.
        EXPECT_TRUE(Enabled(&page, Page::kIdDesignName));
        EXPECT_EQ(page.GetDlgItem(Page::kIdDesignName)->GetWindowText(), CString("旧名"));
        Click(page.GetDlgItem(Page::kIdNameSameAsFile));
        EXPECT_EQ(w.bNameSameAsFile, 1);
        EXPECT_FALSE(Enabled(&page, Page::kIdDesignName));
        EXPECT_EQ(page.GetDlgItem(Page::kIdDesignName)->GetWindowText(), GetDesignName(doc));
        Click(s.GetDlgItem(IDOK));
    });
    // The browsed path is still the stored one, although "/elsewhere.bmp" was typed into the edit
    // after it.
    EXPECT_EQ(taken.sPHImageFilePath, CString(picture));
    // OK stores the name built from the document over the "旧名" the record came with.
    EXPECT_EQ(taken.strItemText[5], GetDesignName(doc));
}

TEST_F(PrintOptionsTest, TheOrderListNumbersInClickOrder) {
    CPrintOrderDlg dlg(frame);
    CPrintOrderList& list = dlg.m_list;
    // The list is filled by hand before DoModal, so this test does not depend on any print
    // parameters.
    list.m_nCount = 5;
    const char* labels[] = {"大小", "倍数", "设计单位设计单位", "针数", "颜色"};
    for (int k = 0; k < 5; ++k) {
        list.m_nOrder[k] = k + 1;
        list.m_strText[k] = labels[k];
    }
    DriverScope scope(&dialogs);
    dialogs.scripts.push_back([&](CWnd*) {
        ASSERT_GT(list.m_nRowsPerColumn, 2);
        EXPECT_EQ(list.GetColumnCount(), 2 * list.ColumnPairs());
        // Entries that do not fit in one column go on in the next pair, so the list has no more
        // rows than one column holds. With 3 rows, five entries give 3 list rows and two column
        // pairs.
        EXPECT_EQ(list.GetItemCount(), std::min(5, list.m_nRowsPerColumn));
        // A plain click gives the entry m_nCurrent + 1 and moves the numbers from there up to its
        // old number by one. Clicking number 5 first gives it 1 and turns 1, 2, 3, 4 into 2, 3, 4,
        // 5. Clicking number 4 next gives it 2, moves 2 and 3 to 3 and 4, and leaves 1 and 5
        // alone.
        ClickEntry(list, EntryNumbered(list, 5));
        EXPECT_EQ(Numbers(list), (std::vector<int>{2, 3, 4, 5, 1}));
        EXPECT_EQ(list.m_nCurrent, 1);
        ClickEntry(list, EntryNumbered(list, 4));
        EXPECT_EQ(Numbers(list), (std::vector<int>{3, 4, 2, 5, 1}));
        EXPECT_EQ(list.m_nCurrent, 2);
        // Shift makes a number the last given without renumbering.
        ClickEntry(list, EntryNumbered(list, 4), true);
        EXPECT_EQ(Numbers(list), (std::vector<int>{3, 4, 2, 5, 1}));
        EXPECT_EQ(list.m_nCurrent, 4);
        // Right of the last column pair nothing is hit.
        CRect last;
        ASSERT_TRUE(list.GetSubItemRect(0, list.GetColumnCount() - 1, LVIR_BOUNDS, last));
        Click(&list, QPoint(last.right + 5, last.CenterPoint().y));
        EXPECT_EQ(Numbers(list), (std::vector<int>{3, 4, 2, 5, 1}));
        EXPECT_EQ(list.m_nCurrent, 4);

        // A long label ends in "..." and keeps whole characters.
        CClientDC dc(&list);
        // Measured in the list's own font, as another font would give other widths. The guard is
        // declared after the DC, so it puts the old font back before the DC goes.
        CSelectGuard<CFont> font(&dc, list.GetFont());
        const CString full("设计单位设计单位");
        // The width of four of the eight characters, so the full label cannot fit and has to be
        // shortened.
        const int narrow = dc.GetTextExtent("设计单位").cx;
        const CString shown = CPrintOrderList::FitText(&dc, RECT{0, 0, narrow, 20}, full);
        ASSERT_GT(shown.GetLength(), 3);
        EXPECT_EQ(shown.Right(3), CString("..."));
        const std::string kept = shown.Left(shown.GetLength() - 3).c_str();
        EXPECT_EQ(full.str().compare(0, kept.size(), kept), 0);
        // Each of these characters takes three bytes in UTF-8, so a remainder would mean that one
        // was cut in the middle.
        EXPECT_EQ(kept.size() % 3, 0u) << kept;
        EXPECT_LT(dc.GetTextExtent(shown).cx, narrow);
        EXPECT_EQ(CPrintOrderList::FitText(&dc, RECT{0, 0, 10 * narrow, 20}, full), full);
        Click(dlg.GetDlgItem(IDCANCEL));
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

TEST_F(PrintOptionsTest, TheOrderDialogTakesTheNewNumbersBackByLabel) {
    CPrintParams p;
    std::fill(std::begin(p.tp0_nOrder), std::end(p.tp0_nOrder), 0);
    // Numbers read from a design: a repeat and a gap.
    p.tp0_nOrder[0] = 1;
    p.tp0_nOrder[4] = 1;
    p.tp0_nOrder[5] = 5;
    Run(p, [&](CPrintSheet& s, Page& page) {
        CPrintParams& w = s.m_PrintParams;
        // Cancelled: nothing changes.
        dialogs.scripts.push_back([&](CWnd* d) {
            auto& list = static_cast<CPrintOrderDlg*>(d)->m_list;
            // The dialog opens with a dense run made from 1, 1, 5: the repeat is settled in item
            // order and the gap closed. Cancel must leave the record at 1, 1, 5 and not write the
            // tidied numbers.
            EXPECT_EQ(Numbers(list), (std::vector<int>{1, 2, 3}));
            ClickEntry(list, 2);
            Click(d->GetDlgItem(IDCANCEL));
        });
        Click(page.GetDlgItem(Page::kIdPrintOrder));
        EXPECT_EQ(w.tp0_nOrder[0], 1);
        EXPECT_EQ(w.tp0_nOrder[4], 1);
        EXPECT_EQ(w.tp0_nOrder[5], 5);

        dialogs.scripts.push_back([&](CWnd* d) {
            auto* dlg = static_cast<CPrintOrderDlg*>(d);
            CPrintOrderList& list = dlg->m_list;
            std::vector<std::string> names;
            for (int k = 0; k < list.m_nCount; ++k) names.push_back(list.m_strText[k].c_str());
            EXPECT_EQ(names, (std::vector<std::string>{w.strItemLabel[0].c_str(), w.strItemLabel[4].c_str(),
                                                       w.strItemLabel[5].c_str()}));
            ClickEntry(list, EntryNumbered(list, 3));
            EXPECT_EQ(Numbers(list), (std::vector<int>{2, 3, 1}));
            // Sort moves the rows into number order, so row 0 now holds item 5, row 1 item 0 and
            // row 2 item 4. From here on a row no longer tells which item it stands for.
            Click(d->GetDlgItem(CPrintOrderDlg::kIdSort));
            EXPECT_EQ(Numbers(list), (std::vector<int>{1, 2, 3}));
            EXPECT_EQ(list.m_strText[0], w.strItemLabel[5]);
            Click(d->GetDlgItem(CPrintOrderDlg::kIdRestart));
            EXPECT_EQ(list.m_nCurrent, 0);
            // After the restart this click gives item 4 number 1 and moves items 5 and 0 to 2 and
            // 3. Writing back by row instead of by label would give these numbers to the wrong
            // items.
            ClickEntry(list, 2);
            EXPECT_EQ(Numbers(list), (std::vector<int>{2, 3, 1}));
            Click(d->GetDlgItem(IDOK));
        });
        Click(page.GetDlgItem(Page::kIdPrintOrder));
        EXPECT_EQ(w.tp0_nOrder[5], 2);
        EXPECT_EQ(w.tp0_nOrder[0], 3);
        EXPECT_EQ(w.tp0_nOrder[4], 1);
        Click(s.GetDlgItem(IDOK));
    });
    EXPECT_EQ(taken.tp0_nOrder[4], 1);
}

TEST_F(PrintOptionsTest, APersonReachesThePageFromTheFileMenu) {
    // A reference to the print engine's own parameters, so the checks after the command see what
    // OK wrote back.
    CPrintParams& p = view->State().GetPrintEngine()->m_params;
    DriverScope scope(&dialogs);
    dialogs.scripts.push_back([](CWnd* w) {
        auto* sheet = dynamic_cast<CPrintSheet*>(w);
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(SheetTabs(*sheet)[kOptionsTab], "选项");
        ChooseTab(sheet->GetTabControl(), kOptionsTab);
        Click(sheet->m_pageOption.GetDlgItem(2007));
        Click(sheet->GetDlgItem(IDOK));
    });
    // SendMessage returns only after the sheet has closed, so the script must be queued before it.
    // The empty queue afterwards proves that a dialog did open.
    frame->SendMessage(WM_COMMAND, kPrintLayoutCommand);
    EXPECT_TRUE(dialogs.scripts.empty());
    EXPECT_EQ(p.tp0_bSelect[7], 0);
    EXPECT_EQ(p.tp0_nOrder[7], 0);
    EXPECT_EQ(p.nSelectCount, 28);
}

TEST_F(PrintOptionsTest, LooksAsItsTemplateSays) {
    const CPrintParams p;
    Run(p, [&](CPrintSheet& s, Page& page) {
        stitchora::win::DialogTemplate t;
        ASSERT_TRUE(stitchora::win::LoadDialogTemplate(Page::IDD, t));
        CheckDialogLook(page, t.cx, t.cy, "dialog_274");
        CheckControlsAtTemplateRects(page, t);
        // The order dialog is checked from its own script while it runs on top of the sheet. It
        // has to be closed here before the sheet can take its Cancel.
        dialogs.scripts.push_back([&](CWnd* d) {
            auto* dlg = static_cast<CPrintOrderDlg*>(d);
            stitchora::win::DialogTemplate order;
            ASSERT_TRUE(stitchora::win::LoadDialogTemplate(CPrintOrderDlg::IDD, order));
            CheckDialogLook(*dlg, order.cx, order.cy, "dialog_139");
            // The list takes the client area above the buttons.
            CRect client, list;
            dlg->GetClientRect(&client);
            dlg->m_list.GetWindowRect(&list);
            // GetWindowRect gives screen coordinates; they are turned into client ones to be
            // compared with the client rectangle.
            dlg->ScreenToClient(&list);
            EXPECT_EQ(list.bottom, client.bottom - 40);
            // The casts give the ids one common type, which a braced list in a range loop needs.
            for (int id : {int(IDOK), int(IDCANCEL), int(CPrintOrderDlg::kIdSort), int(CPrintOrderDlg::kIdRestart)}) {
                CRect button;
                dlg->GetDlgItem(id)->GetWindowRect(&button);
                dlg->ScreenToClient(&button);
                EXPECT_GE(button.top, list.bottom) << id;
            }
            Click(d->GetDlgItem(IDCANCEL));
        });
        Click(page.GetDlgItem(Page::kIdPrintOrder));
        Click(s.GetDlgItem(IDCANCEL));
    });
}

}  // namespace test_file_ui_printoptionpage_test
