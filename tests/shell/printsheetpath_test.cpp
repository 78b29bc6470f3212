// The print layout sheet from the running program's File menu: typed
// margins reach the design in front, and its print and preview buttons
// print and preview it; the design-file search sheet hands back a layout
// edited on its layout page.
#include <gtest/gtest.h>

#include "menudriving.h"
#include "objects/shapes/rectangle.h"
#include "platform/win/printing/printdialog.h"
#include "platform/win/printing/printer.h"
#include "platform/win/printing/printview.h"
#include "print/printengine.h"
#include "ui/dialogs/filesearchpage.h"
#include "ui/print/printsheet.h"

#include <QPrintDialog>

namespace test_file_shell_printsheetpath_test {

using namespace apptest;
using namespace testsupport;

class PrintSheetPath : public StartedProgram {
protected:
    void SetUp() override {
        if (!stitchora::win::SystemPrinterNames().empty()) GTEST_SKIP() << "a system printer is installed";
        stitchora::win::ResetCurrentPrinter();
        StartedProgram::SetUp();
        CObject* obj = new CRectangle(0, 0, 30000, 20000);
        ASSERT_EQ(view->CreateHelpers().InsertNewObject(obj, 0), 1);
        doc->RecalcExtent(nullptr, 1, 0);
        doc->SetModifiedFlag(FALSE);
    }
    void TearDown() override {
        if (auto* preview = stitchora::win::ActivePrintPreview()) preview->Close();
        StartedProgram::TearDown();
    }
    // The print-layout command from the File menu; the script answers the
    // sheet.
    void Layout(const std::function<void(CPrintSheet&)>& script) {
        driver.scripts.push_back([script](CWnd* w) {
            auto* sheet = dynamic_cast<CPrintSheet*>(w);
            ASSERT_NE(sheet, nullptr);
            script(*sheet);
        });
        ASSERT_TRUE(ChooseFromMenuBar(frame, {"文件(&F)", "打印版面设置"}));
        EXPECT_TRUE(driver.scripts.empty());
    }
    static void TypeTop(CPrintSheet& s, const char* mm) { TypeInto(s.m_pageLayout.GetDlgItem(1042), mm); }
};

TEST_F(PrintSheetPath, MarginsReachTheDesignAndTheButtonsPrintIt) {
    CPrintParams& p = view->State().GetPrintEngine()->m_params;
    // No title band: the printed area starts at the margin.
    p.tp0_bSelect[1] = 0;
    const double top = p.nTop;

    Layout([](CPrintSheet& s) {
        TypeTop(s, "22");
        Click(s.GetDlgItem(IDCANCEL));
    });
    EXPECT_EQ(p.nTop, top);
    EXPECT_FALSE(doc->IsModified());

    Layout([](CPrintSheet& s) {
        TypeTop(s, "22");
        Click(s.GetDlgItem(IDOK));
    });
    EXPECT_EQ(p.nTop, 22.0);
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(stitchora::win::ActivePrintPreview(), nullptr);

    doc->SetModifiedFlag(FALSE);
    Layout([](CPrintSheet& s) {
        TypeTop(s, "25");
        Click(s.GetDlgItem(CPrintSheet::kPreviewButton));
    });
    EXPECT_EQ(p.nTop, 25.0);
    EXPECT_TRUE(doc->IsModified());
    CPreviewView* preview = stitchora::win::ActivePrintPreview();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->GetPrintView(), view);
    // 25 mm on the 600-dpi page less its 117-dot unprintable edge.
    EXPECT_EQ(view->State().GetPrintEngine()->m_rcPrint.top, 473);
    preview->Close();

    // The print button asks for the printer next.
    bool asked = false;
    Layout([&](CPrintSheet& s) {
        driver.printForms.push_back([&](QDialog& form) {
            asked = dynamic_cast<QPrintDialog*>(&form) != nullptr;
            CancelPrintForm(form);
        });
        Click(s.GetDlgItem(CPrintSheet::kPrintButton));
    });
    EXPECT_TRUE(asked);
}

TEST_F(PrintSheetPath, TheSearchSheetHandsBackAnEditedLayout) {
    CPrintParams& p = view->State().GetPrintEngine()->m_params;
    // OK without the layout page shown changes nothing.
    driver.scripts.push_back([](CWnd* w) { Click(w->GetDlgItem(IDOK)); });
    ASSERT_TRUE(ChooseFromMenuBar(frame, {"文件(&F)", "搜索(&B)..."}));
    EXPECT_FALSE(doc->IsModified());

    driver.scripts.push_back([](CWnd* w) {
        auto* sheet = dynamic_cast<CFileBrowseSheet*>(w);
        ASSERT_NE(sheet, nullptr);
        sheet->AddPage(&sheet->m_pageLayout);
        ChooseTab(sheet->GetTabControl(), 1);
        TypeInto(sheet->m_pageLayout.GetDlgItem(1042), "30");
        Click(sheet->GetDlgItem(IDOK));
    });
    ASSERT_TRUE(ChooseFromMenuBar(frame, {"文件(&F)", "搜索(&B)..."}));
    EXPECT_TRUE(driver.scripts.empty());
    EXPECT_EQ(p.nTop, 30.0);
    EXPECT_TRUE(doc->IsModified());
}

}  // namespace test_file_shell_printsheetpath_test
