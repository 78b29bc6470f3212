// The thread table as a person reaches it in the running program: 设置(&S) ›
// 绣线表 opens the dialog for the active design, and OK writes the count,
// the threads and their colours into the design and the frame's colours.
#include <gtest/gtest.h>

#include "menudriving.h"
#include "platform/win/controls/imagelist.h"
#include "platform/win/controls/listctrl.h"
#include "tests/support/uicheck.h"
#include "ui/threads/threadtabledlg.h"

namespace test_file_shell_threadtablecommand_test {

using namespace apptest;
using namespace testsupport;

using ThreadTableCommand = StartedProgram;

TEST_F(ThreadTableCommand, OkWritesTheTableIntoTheDesign) {
    int rows = 0;
    driver.scripts.push_back([&](CWnd* w) {
        auto* dlg = static_cast<CThreadTableDlg*>(w);
        rows = dlg->m_designList.GetItemCount();
        dlg->m_designList.SetItemText(5, 0, "RGB(1,2,3)");
        dlg->m_designList.SetItemText(5, 2, "X6");
        TypeInto(w->GetDlgItem(CThreadTableDlg::kIdCount), "25");
        Click(w->GetDlgItem(IDOK));
    });
    ASSERT_TRUE(ChooseFromMenuBar(frame, {"设置(&S)", "绣线表"}));
    EXPECT_TRUE(driver.scripts.empty());
    EXPECT_EQ(rows, 20);
    EXPECT_EQ(doc->m_threads.count, 25);
    EXPECT_EQ(doc->m_threads.slots[5].code, "X6");
    EXPECT_EQ(doc->m_threadColors[5], RGB(1, 2, 3));
    EXPECT_EQ(frame->m_crThreadColors[5], RGB(1, 2, 3));
    EXPECT_EQ(frame->GetThreadPen(5) != nullptr, true);
}

TEST_F(ThreadTableCommand, CancelChangesNothing) {
    const COLORREF before = doc->m_threadColors[0];
    driver.scripts.push_back([&](CWnd* w) {
        static_cast<CThreadTableDlg*>(w)->m_designList.SetItemText(0, 0, "RGB(1,2,3)");
        Click(w->GetDlgItem(IDCANCEL));
    });
    ASSERT_TRUE(ChooseFromMenuBar(frame, {"设置(&S)", "绣线表"}));
    EXPECT_EQ(doc->m_threadColors[0], before);
    EXPECT_EQ(doc->m_threads.count, 20);
}

// The library list's row marks stand before the row numbers, not over
// them: the number and the colour cell begin past the mark.
TEST_F(ThreadTableCommand, RowMarksStandBeforeTheRowNumbers) {
    driver.scripts.push_back([&](CWnd* w) {
        auto* dlg = static_cast<CThreadTableDlg*>(w);
        CListCtrl& list = dlg->m_libraryList;
        CImageList* marks = list.GetImageList(LVSIL_STATE);
        ASSERT_NE(marks, nullptr);
        ASSERT_GT(list.GetItemCount(), 0);
        CRect row, label;
        ASSERT_TRUE(list.GetItemRect(0, &row, LVIR_BOUNDS));
        ASSERT_TRUE(list.GetItemRect(0, &label, LVIR_LABEL));
        EXPECT_GE(label.left, row.left + marks->GetImageSize().cx);
        LVHITTESTINFO hit{};
        hit.pt = CPoint(row.left + 2, row.CenterPoint().y);
        EXPECT_EQ(list.SubItemHitTest(&hit), 0);
        EXPECT_EQ(hit.flags, static_cast<UINT>(LVHT_ONITEMSTATEICON)) << "a click on the mark is one on the mark";
        QDir().mkpath(UiCheckFolder());
        w->ClientWidget()->grab().save(UiCheckFolder() + "/thread-table.png");
        Click(w->GetDlgItem(IDCANCEL));
    });
    ASSERT_TRUE(ChooseFromMenuBar(frame, {"设置(&S)", "绣线表"}));
    EXPECT_TRUE(driver.scripts.empty());
}

}  // namespace test_file_shell_threadtablecommand_test
