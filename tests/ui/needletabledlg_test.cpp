// The needle-arrangement table driven as a person would.
#include <gtest/gtest.h>

#include <string>

#include "document/drawingdoc.h"
#include "machine/needlepattern.h"
#include "platform/win/controls/listctrl.h"
#include "tests/support/dialog_driver.h"
#include "ui/threads/needletabledlg.h"

namespace test_file_ui_needletabledlg_test {

using namespace testsupport;

namespace {

// Runs the modal needle table through scripts. A test queues a script before DoModal; it runs
// while the dialog is open, clicks controls by id, keeps what it sees in local variables and
// closes the dialog with OK or Cancel, and the checks follow once DoModal has returned. Row 0 of
// the table is a head row, so patterns start at row 1. The caller's list takes the edits on OK and
// keeps its patterns on Cancel.
class NeedleTable : public TemplateTest {
protected:
    DialogDriver driver;
};

// The id must exist in the dialog, since the control is used without a null check.
bool Enabled(CWnd* w, int id) { return w->GetDlgItem(id)->IsWindowEnabled() != FALSE; }
CListCtrl* Table(CWnd* w) { return static_cast<CListCtrl*>(w->GetDlgItem(1371)); }

// Clicks the middle of a cell. When the list gives no rectangle for the cell, no click happens,
// and a test sees that as an unchanged cell.
void ClickCell(CListCtrl* list, int row, int column) {
    CRect r;
    if (!list->GetSubItemRect(row, column, LVIR_BOUNDS, r)) return;
    Click(list, QPoint(r.CenterPoint().x, r.CenterPoint().y));
}

// Makes count equal default patterns; a test that must tell them apart has to name them itself.
NeedlePatternList ListOf(int count) {
    NeedlePatternList list;
    for (int i = 0; i < count; ++i) {
        NeedlePattern p;
        MakeDefaultPattern(p);
        list.patterns.push_back(p);
    }
    return list;
}

}  // namespace

TEST_F(NeedleTable, HeadRowStaysAsItIs) {
    NeedlePatternList list = ListOf(2);
    DriverScope scope(&driver);
    CNeedleTableDlg dlg(nullptr, &list, nullptr);
    // Set before DoModal so that the dialog opens with the head row as the current one.
    dlg.m_nCurRow = 0;
    int rowsAfter = -1;
    bool editsOff = false;
    std::string headCell;
    driver.scripts.push_back([&](CWnd* w) {
        editsOff = !Enabled(w, 1268) && !Enabled(w, 1179) && !Enabled(w, 1180);
        headCell = Table(w)->GetItemText(0, 1).c_str();
        // With the head row current, none of these buttons may change the table: it keeps 3 rows,
        // the head and two patterns.
        for (int id : {1372, 1373, 1374, 1375}) Click(w->GetDlgItem(id));
        rowsAfter = Table(w)->GetItemCount();
        Click(w->GetDlgItem(IDCANCEL));
    });
    EXPECT_EQ(IDCANCEL, dlg.DoModal());
    EXPECT_TRUE(editsOff);
    EXPECT_EQ(3, rowsAfter);
    EXPECT_EQ("4/4", std::string(dlg.m_work.patterns[0].sName.c_str()));
    // Column 1 stands for needle 0; a needle that sews shows as "|", one that does not as "-".
    EXPECT_EQ(std::string(TestNeedle(dlg.m_work.patterns[0], 0) ? "|" : "-"), headCell);
    EXPECT_EQ(2, list.GetCount());
}

TEST_F(NeedleTable, LoadedRowNeedsItsCheckBeforeNeedlesToggle) {
    NeedlePatternList list = ListOf(1);
    DriverScope scope(&driver);
    CNeedleTableDlg dlg(nullptr, &list, nullptr);
    std::string before, untouched, toggled;
    driver.scripts.push_back([&](CWnd* w) {
        CListCtrl* table = Table(w);
        ClickCell(table, 1, 3);  // selects row 1
        // Read after the selecting click, so comparing it with untouched tells what the second
        // click alone did.
        before = table->GetItemText(1, 3).c_str();
        ClickCell(table, 1, 3);
        untouched = table->GetItemText(1, 3).c_str();
        // The check mark opens the row for editing; the same click that did nothing before now
        // toggles the needle.
        table->SetCheck(1, TRUE);
        ClickCell(table, 1, 3);
        toggled = table->GetItemText(1, 3).c_str();
        Click(w->GetDlgItem(IDCANCEL));
    });
    EXPECT_EQ(IDCANCEL, dlg.DoModal());
    EXPECT_EQ(before, untouched);
    EXPECT_NE(before, toggled);
    EXPECT_EQ(1, list.GetCount());
}

TEST_F(NeedleTable, AddStopsAtTheLastRow) {
    NeedlePatternList list = ListOf(CNeedleTableDlg::kMaxRows - 2);  // 254 rows with the head
    DriverScope scope(&driver);
    CNeedleTableDlg dlg(nullptr, &list, nullptr);
    bool openAt254 = false, closedAt255 = false;
    int rows = 0;
    driver.scripts.push_back([&](CWnd* w) {
        openAt254 = Enabled(w, 1037) && Enabled(w, 1373);
        // This click takes the table from 254 to 255 rows, the limit, and must turn off both ways
        // of adding. The next click meets a disabled button, so the count stays at 255.
        Click(w->GetDlgItem(1037));
        closedAt255 = !Enabled(w, 1037) && !Enabled(w, 1373);
        Click(w->GetDlgItem(1037));
        rows = Table(w)->GetItemCount();
        Click(w->GetDlgItem(IDCANCEL));
    });
    EXPECT_EQ(IDCANCEL, dlg.DoModal());
    EXPECT_TRUE(openAt254);
    EXPECT_TRUE(closedAt255);
    EXPECT_EQ(CNeedleTableDlg::kMaxRows, rows);
}

TEST_F(NeedleTable, AddUnderMstTakesTheRowIndexAsCode) {
    CDrawingDoc doc;
    doc.m_output.machine.nDataFormat = 2105;
    NeedlePatternList list = ListOf(2);
    DriverScope scope(&driver);
    CNeedleTableDlg dlg(nullptr, &list, &doc);
    std::string name, repeat, codeName;
    driver.scripts.push_back([&](CWnd* w) {
        // Two patterns fill rows 1 and 2, so the new row is 3 and its code is 3: repeat 2 with the
        // second needle of each pair. That turns on needles 1, 3, 5 and 7 of the first eight, and
        // the pattern lands at index 2, one below its row.
        Click(w->GetDlgItem(1037));
        name = w->GetDlgItem(1268)->GetWindowText().c_str();
        repeat = w->GetDlgItem(1179)->GetWindowText().c_str();
        codeName = w->GetDlgItem(1274)->GetWindowText().c_str();
        Click(w->GetDlgItem(IDOK));
    });
    ASSERT_EQ(IDOK, dlg.DoModal());
    EXPECT_EQ(2105, dlg.m_nFormat);
    EXPECT_EQ("8/4_2", name);
    EXPECT_EQ("2", repeat);
    EXPECT_EQ(3, dlg.m_nCurRow);
    ASSERT_EQ(3, list.GetCount());
    const NeedlePattern& added = list.patterns[2];
    EXPECT_EQ(3, added.ID[NeedlePattern::kCodeByte]);
    EXPECT_EQ(2, added.nRatio);
    for (int needle = 0; needle < 8; ++needle) EXPECT_EQ(needle % 2 == 1, TestNeedle(added, needle) != 0) << needle;
}

TEST_F(NeedleTable, OkKeepsEveryCallerPattern) {
    NeedlePatternList list = ListOf(300);
    // Distinct names show whether a pattern was lost, doubled or moved.
    for (int i = 0; i < list.GetCount(); ++i) list.patterns[static_cast<size_t>(i)].sName.Format("p%d", i);
    DriverScope scope(&driver);
    CNeedleTableDlg dlg(nullptr, &list, nullptr);
    driver.scripts.push_back([&](CWnd* w) { Click(w->GetDlgItem(IDOK)); });
    ASSERT_EQ(IDOK, dlg.DoModal());
    ASSERT_EQ(300, list.GetCount());
    // With the head, 255 rows have room for 254 patterns, indices 0 to 253. The indices 253 and
    // 254 lie on either side of that edge, and 299 is the end of the caller's list.
    for (int i : {0, 253, 254, 299})
        EXPECT_EQ("p" + std::to_string(i), std::string(list.patterns[static_cast<size_t>(i)].sName.c_str())) << i;
}

TEST_F(NeedleTable, OkUnderPatGivesTheRowsRepeatedOverTheNeedles) {
    CDrawingDoc doc;
    doc.m_output.machine.nDataFormat = 2100;
    NeedlePatternList list;
    NeedlePattern p;
    MakePatternFromCode(p, 3);  // repeat 2, second needle
    // Stops before the code byte, so the pattern keeps its code 3 while one byte of needles
    // remains. A byte has room for no more than eight needles, so needle 101 can be on afterwards
    // only if OK repeats the row.
    std::fill(p.ID + 1, p.ID + NeedlePattern::kCodeByte, BYTE{0});  // only the first group left
    list.patterns.push_back(p);
    DriverScope scope(&driver);
    CNeedleTableDlg dlg(nullptr, &list, &doc);
    driver.scripts.push_back([&](CWnd* w) { Click(w->GetDlgItem(IDOK)); });
    ASSERT_EQ(IDOK, dlg.DoModal());
    ASSERT_EQ(1, list.GetCount());
    EXPECT_NE(0, TestNeedle(list.patterns[0], 1));
    // 101 = 1 + 50 * 2, so it falls on the same place in the pair as needle 1, and needle 100 on
    // the same place as needle 0.
    EXPECT_NE(0, TestNeedle(list.patterns[0], 101));
    EXPECT_EQ(0, TestNeedle(list.patterns[0], 100));
}

}  // namespace test_file_ui_needletabledlg_test
