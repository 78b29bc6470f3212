// CPrintDialog: the print form and the print-setup form (printer, paper,
// orientation), which changes the application's current printer.
//
// The print form is the desktop's own print dialog (the toolkit's): its
// printer list with the PDF printer ("print to file"), the output file
// with a button to browse for it, the paper, the page range within the
// job's pages and the copies. The file printed to last is offered again.
#pragma once
#include "platform/win/dialogs/commondlg.h"
#include "platform/win/printing/printer.h"

constexpr UINT ID_FILE_PRINT_SETUP = 0xE106;  // 57606
constexpr UINT ID_FILE_PRINT = 0xE107;  // 57607
constexpr UINT ID_FILE_PRINT_DIRECT = 0xE108;
constexpr UINT ID_FILE_PRINT_PREVIEW = 0xE109;  // 57609

constexpr DWORD PD_ALLPAGES = 0x00000000;
constexpr DWORD PD_SELECTION = 0x00000001;
constexpr DWORD PD_PAGENUMS = 0x00000002;
constexpr DWORD PD_NOSELECTION = 0x00000004;
constexpr DWORD PD_NOPAGENUMS = 0x00000008;
constexpr DWORD PD_PRINTTOFILE = 0x00000020;
constexpr DWORD PD_PRINTSETUP = 0x00000040;
constexpr DWORD PD_RETURNDC = 0x00000100;
constexpr DWORD PD_RETURNDEFAULT = 0x00000400;
constexpr DWORD PD_HIDEPRINTTOFILE = 0x00100000;
constexpr DWORD PD_USEDEVMODECOPIES = 0x00040000;

// Control ids of the setup form.
constexpr int IDC_PRINT_ALL = 1056;  // rad1: portrait
constexpr int IDC_PRINT_LANDSCAPE = 1057;  // rad2
constexpr int IDC_PRINT_PRINTER = 1139;  // cmb4
constexpr int IDC_PRINT_PAPER = 1137;  // cmb2

class QDialog;
class QPrinter;

struct PRINTDLG {
    DWORD Flags = 0;
    WORD nFromPage = 1, nToPage = 1, nMinPage = 1, nMaxPage = 1, nCopies = 1;
    // The printer, its paper and output (what the device mode and names
    // held).
    stitchora::win::PrinterSetup setup;
};

class CPrintDialog : public CCommonDialog {
    DECLARE_DYNAMIC(CPrintDialog)
public:
    explicit CPrintDialog(BOOL bPrintSetupOnly,
                          DWORD dwFlags = PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOPAGENUMS | PD_HIDEPRINTTOFILE |
                                          PD_NOSELECTION,
                          CWnd* pParentWnd = nullptr);
    INT_PTR DoModal() override;
    // The current printer without a window.
    BOOL GetDefaults();
    // A device context of the chosen printer (the caller's CPrinterDC).
    BOOL CreatePrinterDC(CPrinterDC& dc) const;
    int GetFromPage() const { return PrintRange() ? m_pd.nFromPage : -1; }
    int GetToPage() const { return PrintRange() ? m_pd.nToPage : -1; }
    int GetCopies() const { return m_pd.nCopies; }
    BOOL PrintAll() const { return !PrintRange() && !PrintSelection(); }
    BOOL PrintRange() const { return (m_pd.Flags & PD_PAGENUMS) != 0; }
    BOOL PrintSelection() const { return (m_pd.Flags & PD_SELECTION) != 0; }
    BOOL PrintToFile() const { return (m_pd.Flags & PD_PRINTTOFILE) != 0; }
    CString GetDeviceName() const;

    PRINTDLG m_pd;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    bool m_bSetupOnly;
    // The print form over a printer made from m_pd; what it chose goes
    // back into m_pd.
    INT_PTR RunPrintForm();
    void TakePrintForm(const QPrinter& printer, int range);
    void FillPrinters();
    // The setup of the printer chosen in the list.
    stitchora::win::PrinterSetup ChosenPrinter() const;
};

namespace stitchora::win {
// The display name of the PDF printer in the printer lists.
extern const char* const kPdfPrinterName;

// A test driver (TestDriver) that answers the print form as a person
// would; with another driver installed the form is cancelled.
class PrintFormDriver {
public:
    virtual ~PrintFormDriver() = default;
    // Called once the form is shown; end it through its own buttons.
    virtual void AnswerPrintForm(QDialog& form) = 0;
};
}
