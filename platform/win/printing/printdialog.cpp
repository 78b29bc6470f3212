/*
 * Runs two different forms over one state, m_pd. The setup form is a dialog built from the text
 * template, whose OnOK stores the choice in m_pd before DoModal copies it to the application's
 * current printer. The print form loads m_pd into a QPrinter, shows the toolkit's dialog over it
 * and reads the answer back through TakePrintForm. The application's own print commands at the end
 * use the current printer that the setup form changes.
 */
#include "platform/win/printing/printdialog.h"

#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QTimer>
#include <algorithm>

#include "platform/win/controls/controls.h"
#include "platform/win/winapp.h"

IMPLEMENT_DYNAMIC(CPrintDialog, CCommonDialog)

using stitchora::win::CurrentPrinter;
using stitchora::win::PrinterSetup;

namespace stitchora::win {
const char* const kPdfPrinterName = "PDF";
}

namespace {
constexpr UINT IDS_NEED_FILE = 61733;

// The ids 1139, 1137, 1056 and 1057 must agree with the IDC_PRINT constants in the header, by
// which the code finds the controls.
const char* const kSetupTemplate = R"DLG(
size 240 120
style WS_POPUP WS_CAPTION WS_SYSMENU DS_MODALFRAME DS_SETFONT
caption "打印设置"
font 9 "宋体"
control LTEXT -1 "名称(&N):" 7 9 40 8
control COMBOBOX 1139 "" 50 7 183 80 WS_VSCROLL
control LTEXT -1 "大小(&Z):" 7 30 40 8
control COMBOBOX 1137 "" 50 28 100 80 WS_VSCROLL
control GROUPBOX -1 "方向" 160 26 73 50
control AUTORADIOBUTTON 1056 "纵向(&O)" 166 40 60 10 WS_GROUP WS_TABSTOP
control AUTORADIOBUTTON 1057 "横向(&A)" 166 56 60 10
control DEFPUSHBUTTON 1 "确定" 128 98 50 14
control PUSHBUTTON 2 "取消" 183 98 50 14
)DLG";

// The window a form of the dialog belongs to.
QWidget* OwnerWidget(CWnd* parent) {
    // Falls back to the main window, and to no owner at all when that has no widget yet.
    CWnd* owner = parent ? parent : AfxGetMainWnd();
    return owner && owner->Widget() ? owner->Widget()->window() : nullptr;
}

// Shows the toolkit's dialog until it is answered; with a test driver
// installed the driver answers it (or it is cancelled).
int RunToolkitDialog(QDialog& form) {
    if (stitchora::win::TestDriver* driver = stitchora::win::GetTestDriver()) {
        auto* answers = dynamic_cast<stitchora::win::PrintFormDriver*>(driver);
        // exec() blocks, so the answer is queued first and runs once the dialog's event loop
        // turns. With the form as context, the call is dropped if the form is destroyed before
        // that.
        QTimer::singleShot(0, &form, [&form, answers] {
            if (answers) answers->AnswerPrintForm(form);
            else form.reject();
        });
    }
    return form.exec();
}
}  // namespace

CPrintDialog::CPrintDialog(BOOL bPrintSetupOnly, DWORD dwFlags, CWnd* pParentWnd)
    : CCommonDialog(pParentWnd), m_bSetupOnly(bPrintSetupOnly) {
    m_pd.Flags = dwFlags | (bPrintSetupOnly ? PD_PRINTSETUP : 0);
    // A copy: changes to m_pd.setup reach the application's printer only where DoModal assigns
    // them back.
    m_pd.setup = CurrentPrinter();
}

BOOL CPrintDialog::GetDefaults() {
    m_pd.setup = CurrentPrinter();
    m_pd.nCopies = 1;
    m_pd.Flags |= PD_RETURNDEFAULT;
    return TRUE;
}

BOOL CPrintDialog::CreatePrinterDC(CPrinterDC& dc) const { return dc.CreateDC(m_pd.setup); }

// The PDF printer is stored with an empty printer name, so its display name has to be supplied
// here.
CString CPrintDialog::GetDeviceName() const {
    return m_pd.setup.IsPdf() ? CString(stitchora::win::kPdfPrinterName) : m_pd.setup.printerName;
}

// An accepted print form leaves its choice in m_pd for the caller and does not change the current
// printer; an accepted setup form does.
INT_PTR CPrintDialog::DoModal() {
    if (!m_bSetupOnly) return RunPrintForm();
    const INT_PTR result = DoModalText(kSetupTemplate);
    // The setup form sets up the application's printer.
    if (result == IDOK && m_bSetupOnly) CurrentPrinter() = m_pd.setup;
    return result;
}

void CPrintDialog::FillPrinters() {
    auto* list = static_cast<CComboBox*>(GetDlgItem(IDC_PRINT_PRINTER));
    for (const CString& n : stitchora::win::SystemPrinterNames()) list->AddString(n);
    list->AddString(stitchora::win::kPdfPrinterName);
    const int at = list->FindStringExact(-1, GetDeviceName());
    // A printer that is no longer in the list falls back to the last entry, for which the PDF
    // printer is added after the system's.
    list->SetCurSel(at >= 0 ? at : list->GetCount() - 1);
}

// Works on a copy, so m_pd stays as it was until OnOK stores the result.
PrinterSetup CPrintDialog::ChosenPrinter() const {
    PrinterSetup s = m_pd.setup;
    auto* list = static_cast<CComboBox*>(GetDlgItem(IDC_PRINT_PRINTER));
    CString name;
    if (list->GetCurSel() >= 0) list->GetLBText(list->GetCurSel(), name);
    const bool pdf = name == stitchora::win::kPdfPrinterName;
    // The PDF entry compares as an empty name, the way it is stored; comparing its display name
    // would make an unchanged PDF choice look like another printer.
    if ((pdf ? CString() : name) != s.printerName) {
        // Another printer: its own defaults, the paper and orientation kept.
        s.printerName = pdf ? CString() : name;
        // An output file chosen for the previous printer does not carry over.
        s.outputFile.Empty();
    }
    return s;
}

BOOL CPrintDialog::OnInitDialog() {
    FillPrinters();
    auto* paper = static_cast<CComboBox*>(GetDlgItem(IDC_PRINT_PAPER));
    for (const auto& p : stitchora::win::PaperSizes()) {
        // Papers are added in table order because OnOK uses the selected position as an index into
        // PaperSizes().
        const int i = paper->AddString(p.name);
        if (p.paper == m_pd.setup.paper) paper->SetCurSel(i);
    }
    // IDC_PRINT_ALL is the portrait button here; the two ids are adjacent and bound the radio
    // group.
    CheckRadioButton(IDC_PRINT_ALL, IDC_PRINT_LANDSCAPE,
                     m_pd.setup.orientation == stitchora::win::DMORIENT_LANDSCAPE ? IDC_PRINT_LANDSCAPE : IDC_PRINT_ALL);
    return TRUE;
}

void CPrintDialog::OnOK() {
    PrinterSetup s = ChosenPrinter();
    auto* paper = static_cast<CComboBox*>(GetDlgItem(IDC_PRINT_PAPER));
    const int sel = paper->GetCurSel();
    // With no paper selected the index is negative and the paper from m_pd is kept.
    if (sel >= 0 && sel < static_cast<int>(stitchora::win::PaperSizes().size()))
        s.paper = stitchora::win::PaperSizes()[static_cast<size_t>(sel)].paper;
    s.orientation =
        IsDlgButtonChecked(IDC_PRINT_LANDSCAPE) ? stitchora::win::DMORIENT_LANDSCAPE : stitchora::win::DMORIENT_PORTRAIT;
    // Must come before EndDialog, since DoModal reads m_pd.setup once the dialog has ended with
    // IDOK.
    m_pd.setup = s;
    EndDialog(IDOK);
}

// ------------------------------------------------------------ the print form

INT_PTR CPrintDialog::RunPrintForm() {
    const PrinterSetup& s = m_pd.setup;
    QPrinter printer(QPrinter::HighResolution);
    if (!s.IsPdf()) printer.setPrinterName(QString::fromUtf8(s.printerName.c_str()));
    // A named printer the system cannot use is replaced by PDF output, so the form still opens.
    if (s.IsPdf() || !printer.isValid()) printer.setOutputFormat(QPrinter::PdfFormat);
    // The job's own file comes first, then the one printed to last.
    CString file = s.outputFile.IsEmpty() ? stitchora::win::RememberedPrintFile() : s.outputFile;
    if (printer.outputFormat() == QPrinter::PdfFormat || PrintToFile())
        printer.setOutputFileName(QString::fromUtf8(file.c_str()));
    printer.setPageSize(QPageSize(static_cast<QPageSize::PageSizeId>(stitchora::win::PageSizeIdOf(s.paper))));
    printer.setPageOrientation(s.orientation == stitchora::win::DMORIENT_LANDSCAPE ? QPageLayout::Landscape
                                                                                   : QPageLayout::Portrait);
    printer.setCopyCount(std::max<int>(1, m_pd.nCopies));
    // Each round builds a new form over the same QPrinter, so settings already made in the printer
    // survive a return to the form.
    for (;;) {
        QPrintDialog form(&printer, OwnerWidget(m_pParentWnd));
        form.setWindowTitle(QString::fromUtf8("打印"));
        QAbstractPrintDialog::PrintDialogOptions options =
            QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize;
        // The constructor's default flags exclude both page range and selection; a caller has to
        // clear them to offer these choices.
        if (!(m_pd.Flags & PD_NOPAGENUMS)) options |= QAbstractPrintDialog::PrintPageRange;
        if (!(m_pd.Flags & PD_NOSELECTION)) options |= QAbstractPrintDialog::PrintSelection;
        form.setOptions(options);
        // The range a person can ask for is the job's pages.
        form.setMinMax(m_pd.nMinPage, std::max(m_pd.nMinPage, m_pd.nMaxPage));
        if (PrintRange()) {
            form.setPrintRange(QAbstractPrintDialog::PageRange);
            form.setFromTo(m_pd.nFromPage, m_pd.nToPage);
        }
        form.setWindowModality(Qt::ApplicationModal);
        // Cancelling returns before TakePrintForm, so m_pd keeps its values.
        if (RunToolkitDialog(form) != QDialog::Accepted) return IDCANCEL;
        // The PDF printer has no output but a file.
        if (printer.outputFormat() == QPrinter::PdfFormat && printer.outputFileName().trimmed().isEmpty()) {
            // Without a file name there is nowhere to write the PDF, so the user is told and the
            // form is shown again.
            AfxMessageBox(IDS_NEED_FILE, MB_OK | MB_ICONWARNING);
            continue;
        }
        TakePrintForm(printer, static_cast<int>(form.printRange()));
        return IDOK;
    }
}

void CPrintDialog::TakePrintForm(const QPrinter& printer, int range) {
    PrinterSetup s = m_pd.setup;
    const bool pdf = printer.outputFormat() == QPrinter::PdfFormat;
    const CString name(printer.printerName().toStdString());
    // Also taken when PDF replaced an unusable printer: the name is emptied and the job goes on as
    // a PDF job.
    if (pdf || name != s.printerName) {
        // Another printer: its own resolution, the PDF printer's for a file.
        s.resolution = pdf ? PrinterSetup().resolution : s.resolution;
        s.printerName = pdf ? CString() : name;
    }
    s.outputFile = CString(printer.outputFileName().trimmed().toStdString());
    const QPageLayout layout = printer.pageLayout();
    s.paper = stitchora::win::PaperOfPageSizeId(static_cast<int>(layout.pageSize().id()));
    s.orientation = layout.orientation() == QPageLayout::Landscape ? stitchora::win::DMORIENT_LANDSCAPE
                                                                   : stitchora::win::DMORIENT_PORTRAIT;
    s.copies = std::max(1, printer.copyCount());
    m_pd.setup = s;
    m_pd.nCopies = static_cast<WORD>(s.copies);
    // Clear the earlier answers first; otherwise a range or file from a previous run would remain
    // beside the new choice.
    m_pd.Flags &= ~(PD_PAGENUMS | PD_SELECTION | PD_PRINTTOFILE);
    if (!s.outputFile.IsEmpty()) {
        m_pd.Flags |= PD_PRINTTOFILE;
        // RunPrintForm offers this file next time when the setup names none.
        stitchora::win::RememberedPrintFile() = s.outputFile;
    }
    // The whole job is the default, replaced below only by a page range.
    m_pd.nFromPage = m_pd.nMinPage;
    m_pd.nToPage = m_pd.nMaxPage;
    // QPrinter reports 0 as the first page when no range was set; the job then stays whole.
    if (range == QAbstractPrintDialog::PageRange && printer.fromPage() > 0) {
        m_pd.Flags |= PD_PAGENUMS;
        // The range is cut to the job's pages. In a job of 1 to 10, 3 to 50 becomes 3 to 10. The
        // last page is held at or above the first, so 8 to 5 becomes 8 to 8. std::clamp requires
        // nMinPage not to exceed nMaxPage.
        m_pd.nFromPage = static_cast<WORD>(std::clamp<int>(printer.fromPage(), m_pd.nMinPage, m_pd.nMaxPage));
        m_pd.nToPage = static_cast<WORD>(std::clamp<int>(printer.toPage(), m_pd.nFromPage, m_pd.nMaxPage));
    } else if (range == QAbstractPrintDialog::Selection) {
        m_pd.Flags |= PD_SELECTION;
    }
}

// ------------------------------------------------------------ the application's printer

BOOL CWinApp::GetPrinterDeviceDefaults(PRINTDLG* pPrintDlg) {
    // Fills in only the setup; flags, page numbers and copies stay the caller's.
    if (!pPrintDlg) return FALSE;
    pPrintDlg->setup = CurrentPrinter();
    return TRUE;
}

BOOL CWinApp::CreatePrinterDC(CPrinterDC& dc) { return dc.CreateDC(CurrentPrinter()); }

void CWinApp::OnFilePrintSetup() {
    CPrintDialog dlg(TRUE);
    // The result can be ignored because DoModal itself stores an accepted setup.
    dlg.DoModal();
}
