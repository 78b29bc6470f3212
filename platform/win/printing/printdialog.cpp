#include "platform/win/printing/printdialog.h"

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
constexpr UINT IDS_PAGE_RANGE = 61732;  // "请输入 %1 到 %2 之间的页码。"
constexpr UINT IDS_NEED_FILE = 61733;
constexpr UINT IDS_BAD_COPIES = 61734;
constexpr int kMaxCopies = 9999;

const char* const kPrintTemplate = R"DLG(
size 240 160
style WS_POPUP WS_CAPTION WS_SYSMENU DS_MODALFRAME DS_SETFONT
caption "打印"
font 9 "宋体"
control LTEXT -1 "名称(&N):" 7 9 40 8
control COMBOBOX 1139 "" 50 7 183 80 WS_VSCROLL
control AUTOCHECKBOX 1040 "打印到文件(&L)" 7 26 90 10
control EDITTEXT 1155 "" 100 24 133 12 ES_AUTOHSCROLL
control GROUPBOX -1 "打印范围" 7 42 120 80
control AUTORADIOBUTTON 1056 "全部(&A)" 14 56 100 10 WS_GROUP WS_TABSTOP
control AUTORADIOBUTTON 1058 "页(&G)" 14 72 100 10
control LTEXT -1 "从(&F):" 14 90 24 8
control EDITTEXT 1152 "" 40 88 25 12 ES_NUMBER
control LTEXT -1 "到(&T):" 70 90 24 8
control EDITTEXT 1153 "" 96 88 25 12 ES_NUMBER
control LTEXT -1 "份数(&C):" 135 56 40 8
control EDITTEXT 1154 "" 180 54 40 12 ES_NUMBER
control DEFPUSHBUTTON 1 "确定" 128 138 50 14
control PUSHBUTTON 2 "取消" 183 138 50 14
)DLG";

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

// A message of the table about a range of numbers.
void WarnAboutRange(UINT id, int low, int high) {
    CString text;
    AfxFormatString2(text, id, std::to_string(low).c_str(), std::to_string(high).c_str());
    AfxMessageBox(text, MB_OK | MB_ICONWARNING);
}
}  // namespace

CPrintDialog::CPrintDialog(BOOL bPrintSetupOnly, DWORD dwFlags, CWnd* pParentWnd)
    : CCommonDialog(pParentWnd), m_bSetupOnly(bPrintSetupOnly) {
    m_pd.Flags = dwFlags | (bPrintSetupOnly ? PD_PRINTSETUP : 0);
    m_pd.setup = CurrentPrinter();
}

BOOL CPrintDialog::GetDefaults() {
    m_pd.setup = CurrentPrinter();
    m_pd.nCopies = 1;
    m_pd.Flags |= PD_RETURNDEFAULT;
    return TRUE;
}

BOOL CPrintDialog::CreatePrinterDC(CPrinterDC& dc) const { return dc.CreateDC(m_pd.setup); }

CString CPrintDialog::GetDeviceName() const {
    return m_pd.setup.IsPdf() ? CString(stitchora::win::kPdfPrinterName) : m_pd.setup.printerName;
}

INT_PTR CPrintDialog::DoModal() {
    const INT_PTR result = DoModalText(m_bSetupOnly ? kSetupTemplate : kPrintTemplate);
    // The setup form sets up the application's printer.
    if (result == IDOK && m_bSetupOnly) CurrentPrinter() = m_pd.setup;
    return result;
}

void CPrintDialog::FillPrinters() {
    auto* list = static_cast<CComboBox*>(GetDlgItem(IDC_PRINT_PRINTER));
    for (const CString& n : stitchora::win::SystemPrinterNames()) list->AddString(n);
    list->AddString(stitchora::win::kPdfPrinterName);
    const int at = list->FindStringExact(-1, GetDeviceName());
    list->SetCurSel(at >= 0 ? at : list->GetCount() - 1);
}

PrinterSetup CPrintDialog::ChosenPrinter() const {
    PrinterSetup s = m_pd.setup;
    auto* list = static_cast<CComboBox*>(GetDlgItem(IDC_PRINT_PRINTER));
    CString name;
    if (list->GetCurSel() >= 0) list->GetLBText(list->GetCurSel(), name);
    const bool pdf = name == stitchora::win::kPdfPrinterName;
    if ((pdf ? CString() : name) != s.printerName) {
        // Another printer: its own defaults, the paper and orientation kept.
        s.printerName = pdf ? CString() : name;
        s.outputFile.Empty();
    }
    return s;
}

BOOL CPrintDialog::OnInitDialog() {
    FillPrinters();
    if (m_bSetupOnly) {
        auto* paper = static_cast<CComboBox*>(GetDlgItem(IDC_PRINT_PAPER));
        for (const auto& p : stitchora::win::PaperSizes()) {
            const int i = paper->AddString(p.name);
            if (p.paper == m_pd.setup.paper) paper->SetCurSel(i);
        }
        CheckRadioButton(IDC_PRINT_ALL, IDC_PRINT_LANDSCAPE,
                         m_pd.setup.orientation == stitchora::win::DMORIENT_LANDSCAPE ? IDC_PRINT_LANDSCAPE : IDC_PRINT_ALL);
        return TRUE;
    }
    CheckRadioButton(IDC_PRINT_ALL, IDC_PRINT_PAGES, PrintRange() ? IDC_PRINT_PAGES : IDC_PRINT_ALL);
    if (m_pd.Flags & PD_NOPAGENUMS) GetDlgItem(IDC_PRINT_PAGES)->EnableWindow(FALSE);
    SetDlgItemInt(IDC_PRINT_FROM, m_pd.nFromPage);
    SetDlgItemInt(IDC_PRINT_TO, m_pd.nToPage);
    SetDlgItemInt(IDC_PRINT_COPIES, std::max<int>(1, m_pd.nCopies));
    // The PDF printer always writes a file.
    CheckDlgButton(IDC_PRINT_TO_FILE, PrintToFile() || m_pd.setup.IsPdf());
    SetDlgItemText(IDC_PRINT_FILE, m_pd.setup.outputFile);
    if (m_pd.Flags & PD_HIDEPRINTTOFILE && !m_pd.setup.IsPdf()) {
        GetDlgItem(IDC_PRINT_TO_FILE)->ShowWindow(SW_HIDE);
        GetDlgItem(IDC_PRINT_FILE)->ShowWindow(SW_HIDE);
    }
    EnableFile();
    return TRUE;
}

void CPrintDialog::EnableFile() {
    if (m_bSetupOnly) return;
    const bool pdf = ChosenPrinter().IsPdf();
    if (pdf) CheckDlgButton(IDC_PRINT_TO_FILE, 1);
    GetDlgItem(IDC_PRINT_TO_FILE)->EnableWindow(!pdf);
    GetDlgItem(IDC_PRINT_FILE)->EnableWindow(IsDlgButtonChecked(IDC_PRINT_TO_FILE));
}

BOOL CPrintDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const WORD code = HIWORD(wParam);
    if ((id == IDC_PRINT_PRINTER && code == CBN_SELCHANGE) || (id == IDC_PRINT_TO_FILE && code == BN_CLICKED)) {
        EnableFile();
        return TRUE;
    }
    // Typing a page number chooses the range.
    if ((id == IDC_PRINT_FROM || id == IDC_PRINT_TO) && code == EN_CHANGE && m_bInitDone &&
        !(m_pd.Flags & PD_NOPAGENUMS) && GetFocus() == GetDlgItem(id))
        CheckRadioButton(IDC_PRINT_ALL, IDC_PRINT_PAGES, IDC_PRINT_PAGES);
    return CCommonDialog::OnCommand(wParam, lParam);
}

bool CPrintDialog::TakePrintForm() {
    PrinterSetup s = ChosenPrinter();
    const bool range = IsDlgButtonChecked(IDC_PRINT_PAGES);
    BOOL okFrom = FALSE, okTo = FALSE, okCopies = FALSE;
    const int from = static_cast<int>(GetDlgItemInt(IDC_PRINT_FROM, &okFrom));
    const int to = static_cast<int>(GetDlgItemInt(IDC_PRINT_TO, &okTo));
    const int copies = static_cast<int>(GetDlgItemInt(IDC_PRINT_COPIES, &okCopies));
    if (range && (!okFrom || !okTo || from < m_pd.nMinPage || to > m_pd.nMaxPage || from > to)) {
        WarnAboutRange(IDS_PAGE_RANGE, m_pd.nMinPage, m_pd.nMaxPage);
        GotoDlgCtrl(GetDlgItem(okFrom && from >= m_pd.nMinPage ? IDC_PRINT_TO : IDC_PRINT_FROM));
        return false;
    }
    if (!okCopies || copies < 1 || copies > kMaxCopies) {
        WarnAboutRange(IDS_BAD_COPIES, 1, kMaxCopies);
        GotoDlgCtrl(GetDlgItem(IDC_PRINT_COPIES));
        return false;
    }
    const bool toFile = IsDlgButtonChecked(IDC_PRINT_TO_FILE);
    CString file;
    GetDlgItemText(IDC_PRINT_FILE, file);
    file.Trim();
    if (toFile && file.IsEmpty()) {
        AfxMessageBox(IDS_NEED_FILE, MB_OK | MB_ICONWARNING);
        GotoDlgCtrl(GetDlgItem(IDC_PRINT_FILE));
        return false;
    }
    s.copies = copies;
    s.outputFile = toFile ? file : CString();
    m_pd.setup = s;
    m_pd.nCopies = static_cast<WORD>(copies);
    m_pd.Flags &= ~(PD_PAGENUMS | PD_SELECTION | PD_PRINTTOFILE);
    if (toFile) m_pd.Flags |= PD_PRINTTOFILE;
    if (range) {
        m_pd.Flags |= PD_PAGENUMS;
        m_pd.nFromPage = static_cast<WORD>(from);
        m_pd.nToPage = static_cast<WORD>(to);
    } else {
        m_pd.nFromPage = m_pd.nMinPage;
        m_pd.nToPage = m_pd.nMaxPage;
    }
    return true;
}

void CPrintDialog::OnOK() {
    if (m_bSetupOnly) {
        PrinterSetup s = ChosenPrinter();
        auto* paper = static_cast<CComboBox*>(GetDlgItem(IDC_PRINT_PAPER));
        const int sel = paper->GetCurSel();
        if (sel >= 0 && sel < static_cast<int>(stitchora::win::PaperSizes().size()))
            s.paper = stitchora::win::PaperSizes()[static_cast<size_t>(sel)].paper;
        s.orientation = IsDlgButtonChecked(IDC_PRINT_LANDSCAPE) ? stitchora::win::DMORIENT_LANDSCAPE
                                                                : stitchora::win::DMORIENT_PORTRAIT;
        m_pd.setup = s;
    } else if (!TakePrintForm()) {
        return;
    }
    EndDialog(IDOK);
}

// ------------------------------------------------------------ the application's printer

BOOL CWinApp::GetPrinterDeviceDefaults(PRINTDLG* pPrintDlg) {
    if (!pPrintDlg) return FALSE;
    pPrintDlg->setup = CurrentPrinter();
    return TRUE;
}

BOOL CWinApp::CreatePrinterDC(CPrinterDC& dc) { return dc.CreateDC(CurrentPrinter()); }

void CWinApp::OnFilePrintSetup() {
    CPrintDialog dlg(TRUE);
    dlg.DoModal();
}
