// The printer: the application's current printer settings and the printer
// device context. A printer DC measures the page in dots (one unit per
// dot, origin at the corner of the printable part) and draws each page
// either into a print job (a system printer or a PDF file) or, for the
// preview, into recorded pages that the preview scales onto the screen.
#pragma once
#include <memory>
#include <vector>

#include "platform/base/cstring.h"
#include "platform/gdi/dc.h"

class QPicture;
class QPrinter;

namespace stitchora::win {

// Paper sizes a printer offers (DMPAPER_* numbers).
constexpr short DMPAPER_LETTER = 1;
constexpr short DMPAPER_LEGAL = 5;
constexpr short DMPAPER_A3 = 8;
constexpr short DMPAPER_A4 = 9;
constexpr short DMPAPER_A5 = 11;
constexpr short DMPAPER_B5 = 13;
constexpr short DMORIENT_PORTRAIT = 1;
constexpr short DMORIENT_LANDSCAPE = 2;

// What a print job is made with.
struct PrinterSetup {
    CString printerName;  // empty: the PDF printer
    short paper = DMPAPER_A4;
    short orientation = DMORIENT_PORTRAIT;
    int resolution = 600;  // dots per inch
    double marginMM = 5.0;  // the unprintable edge of the PDF printer
    int copies = 1;
    CString outputFile;  // printing to a file (always for the PDF printer)

    bool IsPdf() const { return printerName.IsEmpty(); }
};

// The application's current printer: the system's default printer, or
// the PDF printer (A4, 600 dpi, margins 5 mm) where there is none.
PrinterSetup& CurrentPrinter();
// Forgets changes (print setup) and the file printed to last, and takes
// the default again.
void ResetCurrentPrinter();
// The output file the print form offers: the one printed to last.
CString& RememberedPrintFile();
// Names of the system's printers (the PDF printer is not among them).
std::vector<CString> SystemPrinterNames();
// The paper sizes offered, in order, with their names.
struct PaperEntry {
    short paper;
    const char* name;
};
const std::vector<PaperEntry>& PaperSizes();
// The toolkit's page size of a paper (a QPageSize::PageSizeId), and the
// paper of one (A4 for a size not offered).
int PageSizeIdOf(short paper);
short PaperOfPageSizeId(int id);

class PageDevice;
}  // namespace stitchora::win

struct DOCINFO {
    CString lpszDocName;
    CString lpszOutput;  // a file instead of the printer's own output
};

class CPrinterDC : public CDC {
public:
    CPrinterDC();
    ~CPrinterDC() override;

    // Takes the settings; FALSE when the printer cannot be used.
    BOOL CreateDC(const stitchora::win::PrinterSetup& setup);
    // Pages are recorded for the preview instead of printed.
    BOOL CreatePreviewDC(const stitchora::win::PrinterSetup& setup);
    bool IsValid() const { return m_bValid; }
    const stitchora::win::PrinterSetup& Setup() const { return m_setup; }

    int GetDeviceCaps(int index) const override;
    BOOL IsPrinting() const override { return m_bInDoc; }

    // Job and pages; <= 0 is failure, as the system's functions answer.
    int StartDoc(LPCTSTR lpszDocName);
    int StartDoc(const DOCINFO& info);
    int StartPage();
    int EndPage();
    int EndDoc();
    int AbortDoc();

    // Pages recorded by a preview DC (in dots of the printable part).
    const std::vector<std::unique_ptr<QPicture>>& RecordedPages() const { return m_pages; }
    void ClearRecordedPages();

private:
    void EndCurrentPage();
    stitchora::win::PrinterSetup m_setup;
    bool m_bValid = false;
    bool m_bPreview = false;
    bool m_bInDoc = false;
    bool m_bInPage = false;
    int m_nPagesStarted = 0;
    std::unique_ptr<QPrinter> m_pPrinter;
    std::unique_ptr<class QPainter> m_pSink;
    std::unique_ptr<stitchora::win::PageDevice> m_pDevice;
    std::vector<std::unique_ptr<QPicture>> m_pages;
};
