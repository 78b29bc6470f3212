/*
 * Drives printing, print setup and print preview through the frame's menu commands and compares
 * the order of the view's hooks, the pages in the PDF and what the preview shows. The fixture
 * builds an application with one open document, whose view logs each hook as text in a static
 * list. Dialog answers are queued in the driver before a command is sent, as the dialog opens and
 * closes within that SendMessage. Tests clear the log just before the step they examine. The last
 * test leaves the frame aside and records drawing calls straight into a preview DC.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QPicture>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "platform/gdi/gdiobj.h"
#include "platform/win/controls/controls.h"
#include "platform/win/printing/printer.h"
#include "platform/win/printing/printview.h"
#include "tests/support/dialog_driver.h"

namespace test_file_platform_win_printing_test {

using namespace testsupport;
namespace fs = std::filesystem;

namespace {

constexpr UINT kViewCommand = 40001;

// Adds nothing to its base but creation at run time, which the document template needs to make one
// from its RUNTIME_CLASS.
class PageDoc : public CDocument {
    DECLARE_DYNCREATE(PageDoc)
};
IMPLEMENT_DYNCREATE(PageDoc, CDocument)

// A view of three pages that records the printing hooks.
class PageView : public CView {
    DECLARE_DYNCREATE(PageView)
public:
    // The log and counters are static because the framework creates the view itself; tests reach
    // them without holding the object. They outlive each view, so SetUp resets them.
    static inline std::vector<std::string> calls;
    // Pages count from 1, so 0 matches no page and lets the job run to its end.
    static inline UINT stopAfter = 0;  // clears m_bContinuePrinting after this page
    static inline int commands = 0;

    void OnDraw(CDC*) override {}
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override {
        calls.push_back("PreparePrinting");
        // The page count has to be set before DoPreparePrinting, which shows the print form with
        // these pages as its limits. A cancelled form ends the job here, with neither
        // BeginPrinting nor EndPrinting logged.
        pInfo->SetMaxPage(3);
        return DoPreparePrinting(pInfo);
    }
    void OnBeginPrinting(CDC* pDC, CPrintInfo*) override {
        calls.push_back("BeginPrinting");
        EXPECT_TRUE(pDC->IsPrinting());
    }
    void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo) override {
        CView::OnPrepareDC(pDC, pInfo);
        calls.push_back("PrepareDC " + std::to_string(pInfo->m_nCurPage));
    }
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override {
        calls.push_back("Print " + std::to_string(pInfo->m_nCurPage) + (pInfo->m_bPreview ? " preview" : ""));
        // An inch square in black at the printable corner.
        CBrush black(RGB(0, 0, 0));
        const int inch = pDC->GetDeviceCaps(LOGPIXELSX);
        CRect square(0, 0, inch, inch);
        pDC->FillRect(&square, &black);
        // Clearing the flag does not undo the page being drawn: with stopAfter 1, page 1 still
        // reaches the file and page 2 is not prepared.
        if (pInfo->m_nCurPage == stopAfter) pInfo->m_bContinuePrinting = FALSE;
    }
    void OnEndPrinting(CDC*, CPrintInfo*) override { calls.push_back("EndPrinting"); }
    void OnViewCommand() { ++commands; }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(PageView, CView)
BEGIN_MESSAGE_MAP(PageView, CView)
    ON_COMMAND(kViewCommand, &PageView::OnViewCommand)
END_MESSAGE_MAP()

class PageChild : public CMDIChildWnd {
    DECLARE_DYNCREATE(PageChild)
};
IMPLEMENT_DYNCREATE(PageChild, CMDIChildWnd)

std::string ReadAll(const fs::path& file) {
    // A file that cannot be opened reads as an empty string, which then shows up as zero pages or
    // a title not found.
    std::ifstream in(file, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Pages of a PDF file with their media boxes ("595x842").
std::vector<std::string> PdfPages(const fs::path& file) {
    const std::string pdf = ReadAll(file);
    std::vector<std::string> pages;
    // The white space required after "/Page" keeps the "/Pages" tree node from matching, and [^>]
    // keeps the search inside one dictionary. A fraction is accepted only if it is all zeros, so
    // "595.000" gives 595 but "595.5" gives no page.
    const std::regex page(R"(/Type\s*/Page\s[^>]*?/MediaBox\s*\[\s*0\s+0\s+(\d+)(?:\.0*)?\s+(\d+)(?:\.0*)?\s*\])");
    for (auto it = std::sregex_iterator(pdf.begin(), pdf.end(), page); it != std::sregex_iterator(); ++it)
        pages.push_back((*it)[1].str() + "x" + (*it)[2].str());
    return pages;
}

class PrintingTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The expected sizes and the print form belong to the built-in PDF printer, so an
        // installed printer would change the results. The skip returns from SetUp while main is
        // still null.
        if (!stitchora::win::SystemPrinterNames().empty()) GTEST_SKIP() << "a system printer is installed";
        stitchora::win::ResetCurrentPrinter();
        dir = fs::temp_directory_path() / ("stitchora_print_" + std::to_string(::getpid()));
        fs::create_directories(dir);
        main = new CMDIFrameWnd;
        ASSERT_TRUE(main->LoadFrame(128, WS_OVERLAPPEDWINDOW | WS_VISIBLE));
        app.m_pMainWnd = main;
        tmpl = new CMultiDocTemplate(129, RUNTIME_CLASS(PageDoc), RUNTIME_CLASS(PageChild), RUNTIME_CLASS(PageView));
        app.AddDocTemplate(tmpl);
        doc = app.OpenDocumentFile(nullptr);
        ASSERT_NE(doc, nullptr);
        view = doc->Views().front();
        // Cleared only after the document is open, so nothing logged while the view was being
        // created counts in a test.
        PageView::calls.clear();
        PageView::stopAfter = 0;
        PageView::commands = 0;
    }
    void TearDown() override {
        // Null after a skipped SetUp, when there is nothing to take down. Otherwise documents
        // close before their frame, and the pending events run before the directory goes.
        if (!main) return;
        app.CloseAllDocuments(FALSE);
        main->DestroyWindow();
        app.m_pMainWnd = nullptr;
        QCoreApplication::processEvents();
        fs::remove_all(dir);
        stitchora::win::ResetCurrentPrinter();
    }

    // Prints through command 57607, answering the print dialog with a
    // file and, when given, a page range.
    void PrintToFile(const fs::path& file, int from = 0, int to = 0) {
        // The answer is queued before the command is sent, since SendMessage does not return until
        // the dialog has been dealt with. Leaving from and to at 0 asks for no range.
        driver.printForms.push_back(
            [file, from, to](QDialog& form) { EXPECT_TRUE(PrintToPdf(form, file.string(), from, to)); });
        DriverScope scope(&driver);
        main->SendMessage(WM_COMMAND, ID_FILE_PRINT);
    }

    CWinApp app;
    CMDIFrameWnd* main = nullptr;
    CDocTemplate* tmpl = nullptr;
    CDocument* doc = nullptr;
    CView* view = nullptr;
    DialogDriver driver;
    fs::path dir;
};

TEST_F(PrintingTest, WithoutASystemPrinterThePdfPrinterMeasuresA4At600Dpi) {
    struct Row {
        int index;
        const char* name;
        int portrait;
        int landscape;
    };
    // The figures follow from A4 as 595 x 842 points at 600 dpi: 595 / 72 * 600 is 4958 and 842 /
    // 72 * 600 is 7017. Taking the 117 offset from both sides leaves 4724 and 6783 printable
    // units, or 200 and 287 millimetres. Landscape swaps each pair.
    const Row rows[] = {
        {LOGPIXELSX, "LOGPIXELSX", 600, 600},       {LOGPIXELSY, "LOGPIXELSY", 600, 600},
        {PHYSICALWIDTH, "PHYSICALWIDTH", 4958, 7017}, {PHYSICALHEIGHT, "PHYSICALHEIGHT", 7017, 4958},
        {PHYSICALOFFSETX, "PHYSICALOFFSETX", 117, 117}, {PHYSICALOFFSETY, "PHYSICALOFFSETY", 117, 117},
        {HORZRES, "HORZRES", 4724, 6783},           {VERTRES, "VERTRES", 6783, 4724},
        {HORZSIZE, "HORZSIZE", 200, 287},           {VERTSIZE, "VERTSIZE", 287, 200},
    };
    CPrinterDC dc;
    ASSERT_TRUE(app.CreatePrinterDC(dc));
    for (const Row& r : rows) EXPECT_EQ(dc.GetDeviceCaps(r.index), r.portrait) << r.name;

    // Print setup (57606) answered with landscape changes the current printer.
    bool portraitChecked = false;
    // In the setup dialog the button under IDC_PRINT_ALL is read as the portrait choice; it must
    // be checked before the script clicks landscape.
    driver.scripts.push_back([&](CWnd* w) {
        portraitChecked = w->IsDlgButtonChecked(IDC_PRINT_ALL);
        Click(w->GetDlgItem(IDC_PRINT_LANDSCAPE));
        Click(w->GetDlgItem(IDOK));
    });
    {
        DriverScope scope(&driver);
        main->SendMessage(WM_COMMAND, ID_FILE_PRINT_SETUP);
    }
    EXPECT_TRUE(portraitChecked);
    // A new DC is created because the setup changes the current printer, and this DC is made from
    // that printer.
    CPrinterDC turned;
    ASSERT_TRUE(app.CreatePrinterDC(turned));
    for (const Row& r : rows) EXPECT_EQ(turned.GetDeviceCaps(r.index), r.landscape) << r.name;

    // GetDefaults fills the dialog's data without a script being queued for it. A width of 7017
    // shows that it follows the landscape setting just made.
    CPrintDialog defaults(FALSE);
    ASSERT_TRUE(defaults.GetDefaults());
    CPrinterDC fromDialog;
    ASSERT_TRUE(defaults.CreatePrinterDC(fromDialog));
    EXPECT_EQ(fromDialog.GetDeviceCaps(PHYSICALWIDTH), 7017);
}

TEST_F(PrintingTest, PrintRunsTheHooksPerPageIntoAPdf) {
    struct Row {
        const char* name;
        int from, to;
        UINT stopAfter;
        std::vector<std::string> pages;
        std::vector<std::string> calls;
    };
    const std::string a4 = "595x842";
    const Row rows[] = {
        {"all", 0, 0, 0, {a4, a4, a4},
         {"PreparePrinting", "BeginPrinting", "PrepareDC 1", "Print 1", "PrepareDC 2", "Print 2", "PrepareDC 3", "Print 3",
          "EndPrinting"}},
        {"range 2-3", 2, 3, 0, {a4, a4},
         {"PreparePrinting", "BeginPrinting", "PrepareDC 2", "Print 2", "PrepareDC 3", "Print 3", "EndPrinting"}},
        {"stop on page 1", 0, 0, 1, {a4}, {"PreparePrinting", "BeginPrinting", "PrepareDC 1", "Print 1", "EndPrinting"}},
    };
    // Each row prints to a file of its own, so pages of an earlier job cannot be counted. The
    // hooks' log and the file are checked separately: one shows what was asked of the view, the
    // other what was written.
    for (const Row& r : rows) {
        PageView::calls.clear();
        PageView::stopAfter = r.stopAfter;
        const fs::path file = dir / (std::string(r.name) + ".pdf");
        PrintToFile(file, r.from, r.to);
        EXPECT_EQ(PageView::calls, r.calls) << r.name;
        EXPECT_EQ(PdfPages(file), r.pages) << r.name;
        EXPECT_TRUE(driver.boxes.empty()) << r.name;
    }
    // The document's title names the job: "无标题1" in UTF-16 with its mark.
    const std::string title("/Title (\xFE\xFF\x65\xE0\x68\x07\x98\x98\x00\x31)", 19);
    // The title's length is given as 19 because it holds a zero byte that would otherwise end the
    // literal: 8 bytes of "/Title (", 2 of the mark, 4 characters of 2 bytes each and the closing
    // bracket.
    EXPECT_NE(ReadAll(dir / "all.pdf").find(title), std::string::npos);
}

TEST_F(PrintingTest, CancelledOrRefusedPrintDialog) {
    driver.printForms.push_back([](QDialog& form) { CancelPrintForm(form); });
    {
        DriverScope scope(&driver);
        main->SendMessage(WM_COMMAND, ID_FILE_PRINT);
    }
    EXPECT_EQ(PageView::calls, std::vector<std::string>{"PreparePrinting"});
    // An empty queue proves that the form really opened and took the cancelling answer.
    EXPECT_TRUE(driver.printForms.empty());

    // A form the driver does not answer is cancelled, not left waiting.
    PageView::calls.clear();
    {
        DriverScope scope(&driver);
        main->SendMessage(WM_COMMAND, ID_FILE_PRINT);
    }
    EXPECT_EQ(PageView::calls, std::vector<std::string>{"PreparePrinting"});
    EXPECT_FALSE(fs::exists(dir / "x.pdf"));
}

// The print form is the desktop's print dialog: a file to browse for, the
// file printed to last offered again, and page numbers only within the
// job's pages.
TEST_F(PrintingTest, ThePrintFormOffersTheLastFileAndTheJobsPagesOnly) {
    PrintToFile(dir / "first.pdf");
    ASSERT_EQ(PdfPages(dir / "first.pdf").size(), 3u);
    QString offered;
    int lastPage = 0;
    bool browses = false;
    // The lambda runs inside the SendMessage below, so capturing locals by reference is enough. A
    // child that is not found leaves its variable at the starting value, and the checks after the
    // command fail instead of the form code crashing.
    driver.printForms.push_back([&](QDialog& form) {
        if (auto* name = form.findChild<QLineEdit*>("filename")) offered = name->text();
        if (auto* to = form.findChild<QSpinBox*>("to")) lastPage = to->maximum();
        browses = form.findChild<QAbstractButton*>("fileBrowser") != nullptr;
        // Asked for pages 2 to 4 of three, the form gives 2 to 3.
        EXPECT_TRUE(PrintToPdf(form, (dir / "range.pdf").string(), 2, 4));
    });
    PageView::calls.clear();
    {
        DriverScope scope(&driver);
        main->SendMessage(WM_COMMAND, ID_FILE_PRINT);
    }
    EXPECT_EQ(offered.toStdString(), (dir / "first.pdf").string());
    EXPECT_EQ(lastPage, 3);
    EXPECT_TRUE(browses);
    EXPECT_EQ(PdfPages(dir / "range.pdf").size(), 2u);
    EXPECT_TRUE(driver.boxes.empty());
}

TEST_F(PrintingTest, DirectPrintingAndPrintingFromThePreview) {
    // Direct printing asks nothing: the PDF printer then needs a file.
    stitchora::win::CurrentPrinter().outputFile = (dir / "direct.pdf").string().c_str();
    {
        // No form is queued here, and the file's three pages show that the job ran without one.
        DriverScope scope(&driver);
        main->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT);
    }
    EXPECT_EQ(PdfPages(dir / "direct.pdf").size(), 3u);
    EXPECT_TRUE(driver.boxes.empty());
    stitchora::win::CurrentPrinter().outputFile.Empty();

    main->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW);
    CPreviewView* preview = stitchora::win::ActivePrintPreview();
    ASSERT_NE(preview, nullptr);
    // Opening the preview has already logged its own hooks. Clearing them makes the first entry
    // below the first thing the Print button caused.
    PageView::calls.clear();
    driver.printForms.push_back(
        [&](QDialog& form) { EXPECT_TRUE(PrintToPdf(form, (dir / "from-preview.pdf").string())); });
    {
        DriverScope scope(&driver);
        Click(preview->GetDlgItem(AFX_ID_PREVIEW_PRINT));
    }
    // Printing from the preview closes it: its open job gets EndPrinting, and then a separate job
    // runs with a form of its own.
    EXPECT_EQ(stitchora::win::ActivePrintPreview(), nullptr);
    ASSERT_FALSE(PageView::calls.empty());
    EXPECT_EQ(PageView::calls.front(), "EndPrinting");  // the preview's job ends first
    EXPECT_EQ(PdfPages(dir / "from-preview.pdf").size(), 3u);
    QCoreApplication::processEvents();
}

TEST_F(PrintingTest, ClosingTheDocumentUnderThePreviewEndsItSafely) {
    main->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW);
    CPreviewView* preview = stitchora::win::ActivePrintPreview();
    ASSERT_NE(preview, nullptr);
    doc->OnCloseDocument();  // its view goes
    // Closing the document destroys it and its view, so the fixture's pointers would dangle. The
    // preview pointer is kept, as the preview outlives the view until it is next used.
    doc = nullptr;
    view = nullptr;
    QCoreApplication::processEvents();
    PageView::calls.clear();
    // The click must notice that the view is gone and close the preview instead of turning to page
    // 2.
    Click(preview->GetDlgItem(AFX_ID_PREVIEW_NEXT));
    EXPECT_EQ(stitchora::win::ActivePrintPreview(), nullptr);
    EXPECT_TRUE(PageView::calls.empty());  // no hook of a gone view runs
    QCoreApplication::processEvents();
}

// Counts nearly black pixels. The limit of 40 out of 255 leaves out mid-grey edges that scaling
// may blur around the square.
int DarkPixels(const QImage& img) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qGray(img.pixel(x, y)) < 40) ++n;
    return n;
}

TEST_F(PrintingTest, PreviewShowsPagesInPlaceOfTheDocuments) {
    main->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW);
    CPreviewView* preview = stitchora::win::ActivePrintPreview();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->GetPrintView(), view);
    EXPECT_TRUE(view->IsPreviewing());
    EXPECT_FALSE(view->IsWindowVisible());
    EXPECT_EQ(preview->GetCurrentPage(), 1u);
    // Unlike a print job, the preview stays open when the command returns: BeginPrinting has run,
    // and EndPrinting waits until the preview closes.
    const std::vector<std::string> start{"PreparePrinting", "BeginPrinting", "PrepareDC 1", "Print 1 preview"};
    EXPECT_EQ(PageView::calls, start);
    preview->RefreshImage();
    EXPECT_GT(DarkPixels(preview->ShownImage()), 100);  // the black square, scaled

    PageView::calls.clear();
    Click(preview->GetDlgItem(AFX_ID_PREVIEW_NEXT));
    EXPECT_EQ(preview->GetCurrentPage(), 2u);
    // Turning the page stays within the same job, so only the newly shown page is prepared and
    // drawn.
    EXPECT_EQ(PageView::calls, (std::vector<std::string>{"PrepareDC 2", "Print 2 preview"}));

    // Commands still reach the view; WM_PRINT draws the pages again.
    main->SendMessage(WM_COMMAND, kViewCommand);
    EXPECT_EQ(PageView::commands, 1);
    main->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW);  // already previewing: nothing
    EXPECT_EQ(stitchora::win::ActivePrintPreview(), preview);
    PageView::calls.clear();
    // The message goes to the hidden view, yet it is answered with the preview's current page,
    // drawn afresh through the same two hooks.
    view->SendMessage(WM_PRINT, 0, PRF_CLIENT | PRF_ERASEBKGND | PRF_CHECKVISIBLE);
    EXPECT_EQ(PageView::calls, (std::vector<std::string>{"PrepareDC 2", "Print 2 preview"}));

    Click(preview->GetDlgItem(AFX_ID_PREVIEW_NEXT));
    EXPECT_EQ(preview->GetCurrentPage(), 3u);
    // Page 3 is the last one set in OnPreparePrinting, so there is nothing to step to.
    EXPECT_FALSE(preview->GetDlgItem(AFX_ID_PREVIEW_NEXT)->IsWindowEnabled());

    PageView::calls.clear();
    Click(preview->GetDlgItem(AFX_ID_PREVIEW_CLOSE));
    // The preview object has to survive its own closing until events are processed at the end of
    // the test, since this line still uses its pointer. A single EndPrinting in the log shows that
    // the job is not ended twice.
    Click(preview->GetDlgItem(AFX_ID_PREVIEW_CLOSE));  // a second press does nothing more
    EXPECT_EQ(PageView::calls, std::vector<std::string>{"EndPrinting"});
    EXPECT_EQ(stitchora::win::ActivePrintPreview(), nullptr);
    EXPECT_FALSE(view->IsPreviewing());
    EXPECT_TRUE(view->IsWindowVisible());
    QCoreApplication::processEvents();
}

TEST_F(PrintingTest, EscapeClosesThePreviewAndTwoPagesShowSideBySide) {
    main->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW);
    CPreviewView* preview = stitchora::win::ActivePrintPreview();
    ASSERT_NE(preview, nullptr);
    PageView::calls.clear();
    Click(preview->GetDlgItem(AFX_ID_PREVIEW_NUMPAGE));
    EXPECT_EQ(preview->GetPagesShown(), 2u);
    // Switching to two pages draws both again, including page 1, which was already on show.
    EXPECT_EQ(PageView::calls, (std::vector<std::string>{"PrepareDC 1", "Print 1 preview", "PrepareDC 2",
                                                         "Print 2 preview"}));
    PageView::calls.clear();
    // The key press names no target, so the preview takes the focus first.
    preview->SetFocus();
    PressKey(Qt::Key_Escape);
    EXPECT_EQ(PageView::calls, std::vector<std::string>{"EndPrinting"});
    EXPECT_EQ(stitchora::win::ActivePrintPreview(), nullptr);
    EXPECT_TRUE(view->IsWindowVisible());
    QCoreApplication::processEvents();
}

// A page of a large design is many small drawing calls: the recorded page
// holds each call's figure, not the whole drawing state again with every
// one, and still shows the lines where they were drawn, inside the clip.
TEST_F(PrintingTest, ARecordedPageHoldsEachLineWithoutItsStateRepeated) {
    CPrinterDC dc;
    ASSERT_TRUE(dc.CreatePreviewDC(stitchora::win::CurrentPrinter()));
    ASSERT_GT(dc.StartDoc(""), 0);
    ASSERT_GT(dc.StartPage(), 0);
    CPen black(PS_SOLID, 1, RGB(0, 0, 0)), grey(PS_SOLID, 1, RGB(128, 128, 128));
    dc.IntersectClipRect(0, 0, 1000, 1000);
    constexpr int kLines = 4000;
    // The pen changes every 500 lines, giving eight runs in 4000, so some state changes have to be
    // recorded.
    for (int i = 0; i < kLines; ++i) {
        // Runs of stitches change colour now and then.
        dc.SelectObject((i / 500) % 2 ? &grey : &black);
        // Rows run from 100 to 899 and repeat every 800 lines, so each is drawn five times and all
        // lie within the clip's height.
        const int y = 100 + (i % 800);
        dc.MoveTo(100, y);
        dc.LineTo(1400, y);  // reaches past the clip
    }
    ASSERT_GT(dc.EndPage(), 0);
    ASSERT_EQ(dc.RecordedPages().size(), 1u);
    QPicture& page = *dc.RecordedPages().front();
    // The limit is 120 bytes per line on average, 480000 for the page; saving the full state with
    // every line would push it past that.
    EXPECT_LT(page.size(), kLines * 120) << "bytes per line: " << page.size() / kLines;
    QImage shown(1500, 1000, QImage::Format_RGB32);
    // A new QImage has undefined contents, and the picture holds only the lines, so the white
    // background has to be laid first.
    shown.fill(Qt::white);
    {
        // The inner scope ends the painter before the pixels are read.
        QPainter p(&shown);
        page.play(&p);
    }
    // Row 300 is last drawn at i = 3400, in a black run, but even the grey pen's 128 would pass
    // under 200. At x = 1200 the line to 1400 would have left a mark, so white there can only come
    // from the clip at 1000 being kept in the recording.
    EXPECT_LT(qGray(shown.pixel(500, 300)), 200) << "a line inside the clip";
    EXPECT_EQ(shown.pixel(1200, 300), qRgb(255, 255, 255)) << "a line past the clip";
    dc.EndDoc();
}

}  // namespace

}  // namespace test_file_platform_win_printing_test
