// Printing a design from the real main frame: File › Print answered with a
// PDF file, the pages rendered at 600 dpi by pdftoppm (poppler-utils) and
// kept in the look-check folder; the print-layout sheet's OK and Cancel.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "objects/shapes/line.h"
#include "objects/shapes/rectangle.h"
#include "platform/win/printing/printdialog.h"
#include "platform/win/printing/printer.h"
#include "platform/win/printing/printview.h"
#include "print/printengine.h"
#include "tests/shell/mainframefixture.h"
#include "tests/support/dialog_driver.h"
#include "tests/support/uicheck.h"
#include "ui/print/printsheet.h"
#include "tests/shell/menudriving.h"

#include <QImage>
#include <QImageReader>

namespace test_file_shell_printjob_test {

namespace fs = std::filesystem;
using namespace testsupport;

constexpr UINT kPrintLayoutCommand = 32943;

class PrintJobTest : public mainframetest::MainFrameTest {
protected:
    void SetUp() override {
        if (!stitchora::win::SystemPrinterNames().empty()) GTEST_SKIP() << "a system printer is installed";
        if (std::system("command -v pdftoppm >/dev/null 2>&1") != 0) GTEST_SKIP() << "pdftoppm is missing";
        MainFrameTest::SetUp();
        stitchora::win::ResetCurrentPrinter();
        // A 600-dpi A4 page is 139 MB as 32-bit pixels.
        QImageReader::setAllocationLimit(512);
        dir = fs::path(UiCheckFolder().toStdString());
        fs::create_directories(dir);
    }
    void TearDown() override {
        if (auto* preview = stitchora::win::ActivePrintPreview()) preview->Close();
        MainFrameTest::TearDown();
    }

    // A new design holding obj, as inserted from the view.
    CDrawingView* Design(CObject* obj) {
        doc = NewDesign();
        CDrawingView* view = frame->GetActiveDrawingView();
        EXPECT_NE(view, nullptr);
        CObject* inserted = obj;
        EXPECT_EQ(view->CreateHelpers().InsertNewObject(inserted, 0), 1);
        doc->RecalcExtent(nullptr, 1, 0);
        return view;
    }
    // The record as "全部不选" leaves it: only the picture numbered.
    static void SelectNone(CPrintParams& p) {
        for (int i = 0; i < CPrintParams::kItems; ++i) {
            p.tp0_bSelect[i] = 0;
            p.tp0_nOrder[i] = 0;
        }
        p.tp0_nOrder[0] = 1;
        p.nSelectCount = 1;
    }
    // File › Print as the menu sends it, the dialog answered with a PDF
    // file; the pages rendered at 600 dpi.
    std::vector<QImage> PrintPages(const std::string& name) {
        dialogs.printForms.push_back(AnswerPrintDialog(name));
        {
            DriverScope scope(&dialogs);
            frame->SendMessage(WM_COMMAND, ID_FILE_PRINT);
        }
        EXPECT_TRUE(dialogs.printForms.empty());
        return Rasterise(name);
    }
    // The print dialog's answer: the PDF file name.pdf, made afresh.
    std::function<void(QDialog&)> AnswerPrintDialog(const std::string& name) {
        const fs::path pdf = dir / (name + ".pdf");
        fs::remove(pdf);
        for (const auto& old : fs::directory_iterator(dir))
            if (old.path().filename().string().rfind(name + "-", 0) == 0) fs::remove(old.path());
        return [pdf](QDialog& form) { EXPECT_TRUE(PrintToPdf(form, pdf.string())); };
    }
    // The pages of the PDF file name.pdf rendered at 600 dpi.
    std::vector<QImage> Rasterise(const std::string& name) {
        const fs::path pdf = dir / (name + ".pdf");
        const std::string command =
            "pdftoppm -r 600 -png '" + pdf.string() + "' '" + (dir / name).string() + "' >/dev/null 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0);
        std::vector<QImage> pages;
        for (int page = 1; page < 10; ++page) {
            for (const std::string& suffix : {"-" + std::to_string(page), "-0" + std::to_string(page)}) {
                const fs::path png = dir / (name + suffix + ".png");
                if (fs::exists(png)) pages.push_back(QImage(QString::fromStdString(png.string())));
            }
        }
        return pages;
    }
    // Ink: any colour channel well below white.
    static bool Ink(const QImage& page, int x, int y) {
        if (x < 0 || y < 0 || x >= page.width() || y >= page.height()) return false;
        const QRgb p = page.pixel(x, y);
        return qRed(p) < 160 || qGreen(p) < 160 || qBlue(p) < 160;
    }
    static bool InkNear(const QImage& page, int x, int y, int dx, int dy) {
        for (int j = -dy; j <= dy; ++j)
            for (int i = -dx; i <= dx; ++i)
                if (Ink(page, x + i, y + j)) return true;
        return false;
    }
    // The process sheet's block lines on a 600-dpi page: the vertical rule
    // between the halves and the rules of the middle band.
    static void ExpectProcessSheetBlocks(const QImage& page) {
        EXPECT_TRUE(InkNear(page, 2170, 1500, 1, 0));
        EXPECT_TRUE(InkNear(page, 2170, 5000, 1, 0));
        for (int y : {3405, 3647}) {
            EXPECT_TRUE(InkNear(page, 1000, y, 0, 1)) << y;
            EXPECT_TRUE(InkNear(page, 4000, y, 0, 1)) << y;
        }
    }

    fs::path dir;
    CDrawingDoc* doc = nullptr;
    DialogDriver dialogs;
};

TEST_F(PrintJobTest, ARectangleAtActualSizeOnTwoPages) {
    CDrawingView* view = Design(new CRectangle(0, 0, 30000, 20000));
    CPrintParams& p = view->State().GetPrintEngine()->m_params;
    SelectNone(p);
    p.tp0_nScaleSelect = 1;
    p.tp0_nXPosSelect = p.tp0_nYPosSelect = 1;
    p.tp0_nRuler = 0;
    const std::vector<QImage> pages = PrintPages("print_rectangle");
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_TRUE(InkNear(pages[0], 236, 3450, 1, 0)) << "the frame";
    EXPECT_TRUE(InkNear(pages[0], 354, 3450, 1, 0)) << "the design's left edge";
    EXPECT_FALSE(Ink(pages[0], 300, 3450));
    EXPECT_TRUE(InkNear(pages[1], 3083, 3450, 2, 0)) << "the right edge on the second page";
    for (int x = 3090; x <= 4700; ++x) ASSERT_FALSE(Ink(pages[1], x, 3450)) << x;
    EXPECT_EQ(driver.questions, 0);
    EXPECT_TRUE(dialogs.boxes.empty());
}

// The print dialog offers the pages the design has: its range ends at the
// second page, and the second page alone is printed when asked for.
TEST_F(PrintJobTest, ThePrintDialogsPagesAreTheDesignsPages) {
    CDrawingView* view = Design(new CRectangle(0, 0, 30000, 20000));
    CPrintParams& p = view->State().GetPrintEngine()->m_params;
    SelectNone(p);
    p.tp0_nScaleSelect = 1;
    p.tp0_nRuler = 0;
    int lastPage = 0;
    AnswerPrintDialog("print_secondpage");  // its earlier pages go
    dialogs.printForms.push_back([&](QDialog& form) {
        if (auto* to = form.findChild<QSpinBox*>("to")) lastPage = to->maximum();
        EXPECT_TRUE(PrintToPdf(form, (dir / "print_secondpage.pdf").string(), 2, 2));
    });
    {
        DriverScope scope(&dialogs);
        frame->SendMessage(WM_COMMAND, ID_FILE_PRINT);
    }
    EXPECT_EQ(lastPage, 2);
    const std::vector<QImage> pages = Rasterise("print_secondpage");
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_TRUE(InkNear(pages[0], 3083, 3450, 2, 0)) << "the right edge, on the design's second page";
    EXPECT_TRUE(dialogs.boxes.empty());
}

TEST_F(PrintJobTest, TheWholePageTemplatePrintsTheDesignWhereItLies) {
    CDrawingView* view = Design(new CLine(1000, 2000, 11000, 2000));
    view->State().GetPrintEngine()->m_params.nTemplate = 1;
    const std::vector<QImage> pages = PrintPages("print_wholepage");
    ASSERT_EQ(pages.size(), 1u);
    const QImage& page = pages[0];
    EXPECT_TRUE(InkNear(page, 355, 589, 0, 1));
    EXPECT_TRUE(InkNear(page, 2713, 589, 0, 1));
    EXPECT_FALSE(InkNear(page, 349, 589, 0, 1));
    EXPECT_FALSE(InkNear(page, 2719, 589, 0, 1));
}

TEST_F(PrintJobTest, TheProcessSheetBlocks) {
    CDrawingView* view = Design(new CRectangle(0, 0, 5000, 5000));
    view->State().GetPrintEngine()->m_params.nTemplate = 2;
    const std::vector<QImage> pages = PrintPages("print_processsheet");
    ASSERT_EQ(pages.size(), 1u);
    ExpectProcessSheetBlocks(pages[0]);
}

// As a person would: File › 打印版面设置, the process-sheet template, the
// form filled in, "打印" answered with a PDF file.
TEST_F(PrintJobTest, AProcessSheetFilledInAndPrintedFromTheLayoutSheet) {
    CDrawingView* view = Design(new CRectangle(0, 0, 5000, 5000));
    // Answers the fabric menus by the text to choose.
    class FabricMenus : public DialogDriver {
    public:
        UINT ChoosePopupItem(const CMenu& menu) override {
            for (int i = 0; i < menu.GetMenuItemCount(); ++i) {
                CString text;
                menu.GetMenuString(static_cast<UINT>(i), text, MF_BYPOSITION);
                if (text == choose.c_str()) return menu.GetMenuItemID(i);
            }
            return 0;
        }
        std::string choose;
    } person;
    CPrintParams shown;
    person.scripts.push_back([&](CWnd* w) {
        auto* sheet = dynamic_cast<CPrintSheet*>(w);
        ASSERT_NE(sheet, nullptr);
        ChooseItem(&sheet->m_pageLayout.m_cbTemplate, 2);
        ChooseTab(sheet->GetTabControl(), 1);
        CPrintPageTP2& page = sheet->m_pageProcess;
        ASSERT_EQ(sheet->GetActivePage(), &page);
        TypeInto(page.GetDlgItem(CPrintPageTP2::kIdOrder), "订单9");
        for (int r = 0; r < ProcessSheetRecord::kClothRows; ++r) {
            person.choose = CPrintPageTP2::kFabricColours[r + 3];
            Click(page.GetDlgItem(CPrintPageTP2::kClothMenuIds[r]));
            QCoreApplication::processEvents();
        }
        page.UpdateData(TRUE);
        shown = sheet->m_PrintParams;
        ASSERT_TRUE(page.StoreToRecord());
        shown.curSheet = sheet->m_PrintParams.curSheet;
        Click(sheet->GetDlgItem(CPrintSheet::kPrintButton));
    });
    person.printForms.push_back(AnswerPrintDialog("print_processpath"));
    {
        DriverScope scope(&person);
        ASSERT_TRUE(apptest::ChooseFromMenuBar(frame, {"文件(&F)", "打印版面设置"}));
    }
    EXPECT_TRUE(person.scripts.empty());
    EXPECT_TRUE(person.printForms.empty());
    const ProcessSheetRecord& kept = view->State().GetPrintEngine()->m_params.curSheet;
    EXPECT_EQ(view->State().GetPrintEngine()->m_params.nTemplate, 2);
    EXPECT_EQ(std::string(kept.tp2_sOrderSampleNum.c_str()), "订单9");
    for (int r = 0; r < ProcessSheetRecord::kClothRows; ++r)
        EXPECT_EQ(std::string(kept.tp2_sClothColor[r].c_str()), CPrintPageTP2::kFabricColours[r + 3]) << r;
    EXPECT_EQ(kept.tp2_iDateIndex, shown.curSheet.tp2_iDateIndex);
    EXPECT_EQ(std::string(kept.tp2_sDate.c_str()), std::string(shown.curSheet.tp2_sDate.c_str()));

    const std::vector<QImage> pages = Rasterise("print_processpath");
    ASSERT_EQ(pages.size(), 1u);
    ExpectProcessSheetBlocks(pages[0]);
}

// The design sheet goes to the printer as its own lines and texts: one A4
// page of a design with its item table is a small file whose texts can be
// found in it, and it still shows the design's frame.
TEST_F(PrintJobTest, TheDesignSheetKeepsItsLinesAndTextsAsVectors) {
    CDrawingView* view = Design(new CRectangle(0, 0, 12000, 8000));
    CObject* line = new CLine(2000, 4000, 10000, 4000);
    ASSERT_EQ(view->CreateHelpers().InsertNewObject(line, 0), 1);
    doc->RecalcExtent(nullptr, 1, 0);
    CPrintParams& p = view->State().GetPrintEngine()->m_params;
    p.tp0_bSelect[1] = 1;
    const std::vector<QImage> pages = PrintPages("print_vectors");
    ASSERT_EQ(pages.size(), 1u);
    const fs::path pdf = dir / "print_vectors.pdf";
    const auto bytes = fs::file_size(pdf);
    std::cout << "design sheet, one A4 page: " << bytes << " bytes" << std::endl;
    EXPECT_LT(bytes, 2u << 20);
    const fs::path text = dir / "print_vectors.txt";
    ASSERT_EQ(std::system(("pdftotext '" + pdf.string() + "' '" + text.string() + "' >/dev/null 2>&1").c_str()), 0);
    std::ifstream in(text);
    const std::string words((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string title = static_cast<const char*>(p.GetItemText(1, 0, nullptr, nullptr));
    ASSERT_FALSE(title.empty());
    EXPECT_NE(words.find(title), std::string::npos) << "the title is text in the file: " << words;
    // The design's frame still prints: ink along the middle row of the page
    // somewhere between its margins.
    const QImage& page = pages[0];
    int inked = 0;
    for (int x = 300; x < page.width() - 300; ++x) inked += Ink(page, x, page.height() / 2) ? 1 : 0;
    EXPECT_GT(inked, 0);
}

TEST_F(PrintJobTest, ThePrintLayoutSheet) {
    CDrawingView* view = Design(new CRectangle(0, 0, 30000, 20000));
    CPrintEngine* engine = view->State().GetPrintEngine();
    CPrintParams& p = engine->m_params;
    SelectNone(p);
    p.tp0_nScaleSelect = 1;
    doc->SetModifiedFlag(FALSE);
    DriverScope scope(&dialogs);

    // Cancelled with a print request left: nothing taken, nothing printed.
    dialogs.scripts.push_back([](CWnd* w) {
        auto* sheet = dynamic_cast<CPrintSheet*>(w);
        ASSERT_NE(sheet, nullptr);
        TypeInto(sheet->m_pageLayout.GetDlgItem(CPrintLayoutPage::kIdTitleSize), "150");
        sheet->m_nPrintRequest = 1;
        Click(sheet->GetDlgItem(IDCANCEL));
    });
    frame->SendMessage(WM_COMMAND, kPrintLayoutCommand);
    EXPECT_TRUE(dialogs.scripts.empty());
    EXPECT_EQ(p.nTitleSize, 120.0);
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(stitchora::win::ActivePrintPreview(), nullptr);

    // OK with a preview request: the edits taken, the preview opened.
    dialogs.scripts.push_back([](CWnd* w) {
        auto* sheet = dynamic_cast<CPrintSheet*>(w);
        ASSERT_NE(sheet, nullptr);
        TypeInto(sheet->m_pageLayout.GetDlgItem(CPrintLayoutPage::kIdTitleSize), "150");
        sheet->m_nPrintRequest = 2;
        Click(sheet->GetDlgItem(IDOK));
    });
    frame->SendMessage(WM_COMMAND, kPrintLayoutCommand);
    EXPECT_EQ(p.nTitleSize, 150.0);
    EXPECT_TRUE(doc->IsModified());
    CPreviewView* preview = stitchora::win::ActivePrintPreview();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->GetPrintView(), view);
    EXPECT_EQ(engine->m_nPageCount, 2);
    CWnd* next = preview->GetDlgItem(AFX_ID_PREVIEW_NEXT);
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(next->IsWindowEnabled());
    Click(next);
    EXPECT_EQ(preview->GetCurrentPage(), 2u);
    EXPECT_FALSE(next->IsWindowEnabled());
    EXPECT_EQ(engine->m_nPageOffsetX, p.rcDraft.right - p.rcDraft.left);

    // A change while the preview is shown: WM_PRINT lays the pages out again.
    const int withRulers = p.rcDraft.left;
    p.tp0_nRuler = 1;
    view->SendMessage(WM_PRINT, 0, PRF_CLIENT);
    EXPECT_NE(p.rcDraft.left, withRulers);
    EXPECT_EQ(p.rcDraft.left, engine->m_rcPrint.left + p.tp0_nImgEdge);
    preview->Close();
}

}  // namespace test_file_shell_printjob_test
