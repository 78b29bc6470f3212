// The customer process sheets on the print layout page (template 2): one
// line per record, choosing, adding and deleting records, and saving and
// reading them as process-sheet files through the file dialogs.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/base/profile.h"
#include "platform/win/dialogs/dlgtemplate.h"
#include "platform/win/keystate.h"
#include "platform/win/printing/printer.h"
#include "print/printparams.h"
#include "tests/shell/mainframefixture.h"
#include "ui/print/printsheet.h"
// Qt last: its keywords would rename members of the program's headers.
#include <QListView>
#include <QComboBox>

#include "tests/support/dialog_driver.h"
#include "tests/support/uicheck.h"

namespace test_file_ui_printrecords_test {

using namespace mainframetest;
using namespace testsupport;
namespace fs = std::filesystem;

namespace {

ProcessSheetRecord Record(const char* order, const char* model = "") {
    ProcessSheetRecord r;
    r.tp2_sOrderSampleNum = order;
    r.tp2_sMode = model;
    return r;
}

// The print parameters of template 2 with these records, current at index.
CPrintParams Sheets(const std::vector<const char*>& orders, int current) {
    CPrintParams p;
    p.nTemplate = CPrintPageHost::kTemplateProcess;
    for (int i = 0; i < static_cast<int>(orders.size()); ++i) {
        if (i == current) p.curSheet = Record(orders[static_cast<size_t>(i)]);
        else p.lstSheets.push_back(Record(orders[static_cast<size_t>(i)]));
    }
    p.nSheetIndex = current;
    return p;
}

// The order numbers in record order, the current one marked with '*'.
std::vector<std::string> Orders(const CPrintParams& p) {
    std::vector<std::string> out;
    for (const ProcessSheetRecord& r : p.lstSheets) out.push_back(r.tp2_sOrderSampleNum.c_str());
    out.insert(out.begin() + p.nSheetIndex, std::string("*") + p.curSheet.tp2_sOrderSampleNum.c_str());
    return out;
}

std::vector<std::string> Lines(CComboBox& list) {
    std::vector<std::string> out;
    for (int i = 0; i < list.GetCount(); ++i) {
        CString text;
        list.GetLBText(i, text);
        out.push_back(text.c_str());
    }
    return out;
}

// Picks a line of the record list as a person does: clicks the line in the
// list shown all the time below its edit.
void ChooseLine(CComboBox& list, int line) {
    QListView* lines = SimpleComboList(&list);
    ASSERT_NE(lines, nullptr);
    ASSERT_TRUE(lines->isVisible());
    ClickComboLine(&list, line);
}

class PrintRecords : public MainFrameTest {
protected:
    void SetUp() override {
        if (!stitchora::win::SystemPrinterNames().empty()) GTEST_SKIP() << "a system printer is installed";
        MainFrameTest::SetUp();
        stitchora::win::ResetCurrentPrinter();
        NewDesign();
    }
    void TearDown() override {
        stitchora::win::ResetKeyTable();
        MainFrameTest::TearDown();
    }
    // Runs the sheet over the record; the script acts on its layout page,
    // then the sheet ends with OK and its working copy is kept.
    void Run(const CPrintParams& p, const std::function<void(CPrintSheet&, CPrintLayoutPage&)>& script) {
        CPrintSheet sheet(p, "打印版面设置", frame, 0);
        sheet.m_psh.dwFlags |= PSH_NOAPPLYNOW;
        DriverScope scope(&dialogs);
        dialogs.scripts.push_back([&](CWnd*) {
            script(sheet, sheet.m_pageLayout);
            Click(sheet.GetDlgItem(IDOK));
        });
        sheet.DoModal();
        EXPECT_TRUE(dialogs.scripts.empty());
        taken.CopyFrom(sheet.m_PrintParams);
    }
    // A file dialog answered with a name in the dialog's start folder.
    void AnswerNextFileDialog(const char* name) {
        dialogs.scripts.push_back([name](CWnd* w) { AnswerFileDialog(w, name); });
    }

    DialogDriver dialogs;
    CPrintParams taken;
};

}  // namespace

TEST(PrintRecordLines, ColumnsByDisplayWidth) {
    struct Row {
        int n;
        const char* order;
        const char* model;
        std::string line;
    };
    const Row rows[] = {
        {0, "A12", "M7", "  1     A12                 M7"},
        // A CJK character takes two columns.
        {1, "订单9", "M7", "  2     订单9" + std::string(15, ' ') + "M7"},
        // An order reaching the model's column is followed by it directly.
        {11, "12345678901234567890", "M7", " 12     12345678901234567890M7"},
        {122, "", "", "123" + std::string(25, ' ')},
    };
    for (const Row& r : rows)
        EXPECT_EQ(CPrintLayoutPage::FormatRecordLine(r.n, Record(r.order, r.model)).c_str(), r.line) << r.order;
}

TEST_F(PrintRecords, ChoosingAddingAndDeletingRecords) {
    // The profile's process-sheet values fill a record added without Ctrl.
    ASSERT_TRUE(WriteProfileString("PRINT_PARA_DEFAULT", "tp2_sOrderSampleNum", "P"));
    Run(Sheets({"a", "b", "c"}, 2), [&](CPrintSheet& s, CPrintLayoutPage& page) {
        CPrintParams& p = s.m_PrintParams;
        EXPECT_EQ(Lines(page.m_cbRecordList).size(), 3u);
        EXPECT_EQ(page.m_cbRecordList.GetCurSel(), 2);
        EXPECT_TRUE(page.GetDlgItem(1589)->IsWindowEnabled());

        ChooseLine(page.m_cbRecordList, 0);
        EXPECT_EQ(Orders(p), (std::vector<std::string>{"*a", "b", "c"}));
        EXPECT_EQ(page.m_cbRecordList.GetCurSel(), 0);
        // The current line again changes nothing.
        ChooseLine(page.m_cbRecordList, 0);
        EXPECT_EQ(Orders(p), (std::vector<std::string>{"*a", "b", "c"}));

        Click(page.GetDlgItem(1589));
        EXPECT_EQ(Orders(p), (std::vector<std::string>{"*b", "c"}));
        ChooseLine(page.m_cbRecordList, 1);
        Click(page.GetDlgItem(1589));
        EXPECT_EQ(Orders(p), (std::vector<std::string>{"*b"}));
        EXPECT_FALSE(page.GetDlgItem(1589)->IsWindowEnabled());

        Click(page.GetDlgItem(1588));
        EXPECT_EQ(Orders(p), (std::vector<std::string>{"b", "*P"}));
        p.curSheet.tp2_sMode = "M";
        stitchora::win::NoteKeyDown(VK_CONTROL);
        Click(page.GetDlgItem(1588));
        stitchora::win::NoteKeyUp(VK_CONTROL);
        EXPECT_EQ(Orders(p), (std::vector<std::string>{"b", "P", "*P"}));
        EXPECT_EQ(p.curSheet.tp2_sMode, "M");
        EXPECT_EQ(Lines(page.m_cbRecordList),
                  (std::vector<std::string>{CPrintLayoutPage::FormatRecordLine(0, Record("b")).c_str(),
                                            CPrintLayoutPage::FormatRecordLine(1, Record("P", "M")).c_str(),
                                            CPrintLayoutPage::FormatRecordLine(2, Record("P", "M")).c_str()}));
        EXPECT_EQ(page.m_cbRecordList.GetCurSel(), 2);
    });
    EXPECT_EQ(Orders(taken), (std::vector<std::string>{"b", "P", "*P"}));
}

// What was typed on the process-sheet page stays with its record when the
// layout page makes another record current, and the page then shows that
// record.
TEST_F(PrintRecords, ChoosingALineCarriesThePagesTypingAndShowsTheChosenRecord) {
    Run(Sheets({"a", "b"}, 1), [&](CPrintSheet& s, CPrintLayoutPage& page) {
        CPrintParams& p = s.m_PrintParams;
        ASSERT_TRUE(s.SetActivePage(&s.m_pageProcess));
        CWnd* order = s.m_pageProcess.GetDlgItem(CPrintPageTP2::kIdOrder);
        ASSERT_NE(order, nullptr);
        EXPECT_EQ(order->GetWindowText(), CString("b"));
        order->SetWindowText("b2");
        ASSERT_TRUE(s.SetActivePage(&page));
        ChooseLine(page.m_cbRecordList, 0);
        EXPECT_EQ(Orders(p), (std::vector<std::string>{"*a", "b2"}));
        EXPECT_EQ(order->GetWindowText(), CString("a"));
    });
    EXPECT_EQ(Orders(taken), (std::vector<std::string>{"*a", "b2"}));
}

TEST_F(PrintRecords, ProcessSheetFilesThroughTheDialogs) {
    ASSERT_TRUE(WriteProfileString("DIALOG", "PrintLayoutPage_TvSave", dir.c_str()));
    ASSERT_TRUE(WriteProfileString("DIALOG", "PrintLayoutPage_TvLoad", dir.c_str()));
    std::ofstream(dir / "other.tgd") << "TovaroGongYiDangFilX and more bytes";

    // Saved under a new name.
    Run(Sheets({"a", "b", "c"}, 1), [&](CPrintSheet&, CPrintLayoutPage& page) {
        AnswerNextFileDialog("新单.TGD");
        Click(page.GetDlgItem(1627));
    });
    ASSERT_TRUE(fs::exists(dir / "新单.TGD"));

    // Read into a sheet with other margins and one record: the records and
    // the index are the file's, the margins stay.
    CPrintParams other = Sheets({"x"}, 0);
    other.nTop = 33.0;
    Run(other, [&](CPrintSheet& s, CPrintLayoutPage& page) {
        AnswerNextFileDialog("新单.TGD");
        Click(page.GetDlgItem(1628));
        EXPECT_EQ(Orders(s.m_PrintParams), (std::vector<std::string>{"a", "*b", "c"}));
        EXPECT_EQ(Lines(page.m_cbRecordList).size(), 3u);
        EXPECT_EQ(page.m_cbRecordList.GetCurSel(), 1);
    });
    EXPECT_EQ(taken.nTop, 33.0);

    // A file of another kind, listed whatever the case of its extension,
    // changes nothing and says so.
    Run(other, [&](CPrintSheet& s, CPrintLayoutPage& page) {
        dialogs.scripts.push_back([](CWnd* w) {
            auto* dlg = dynamic_cast<CFileDialog*>(w);
            ASSERT_NE(dlg, nullptr);
            const std::vector<CString> names = dlg->ListedNames();
            EXPECT_NE(std::find(names.begin(), names.end(), CString("other.tgd")), names.end());
            AnswerFileDialog(w, "other.tgd");
        });
        Click(page.GetDlgItem(1628));
        EXPECT_EQ(Orders(s.m_PrintParams), (std::vector<std::string>{"*x"}));
    });
    ASSERT_FALSE(dialogs.boxes.empty());
    EXPECT_NE(dialogs.boxes.back().find("other.tgd"), std::string::npos);
}

TEST_F(PrintRecords, LooksAsItsTemplateSays) {
    Run(Sheets({"订单9", "A12"}, 0), [&](CPrintSheet&, CPrintLayoutPage& page) {
        stitchora::win::DialogTemplate t;
        ASSERT_TRUE(stitchora::win::LoadDialogTemplate(CPrintLayoutPage::IDD, t));
        EXPECT_TRUE(page.GetDlgItem(1587)->IsWindowVisible());
        CheckDialogLook(page, t.cx, t.cy, "dialog_273_records");
        CheckControlsAtTemplateRects(page, t);
    });
}

}  // namespace test_file_ui_printrecords_test
