#include "ui/dialogs/filesearchpage.h"

#include <dirent.h>
#include <fnmatch.h>
#include <sys/stat.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <vector>

#include "document/drawingdoc.h"
#include "foundation/commandid.h"
#include "foundation/restext.h"
#include "foundation/threadrecord.h"
#include "foundation/units.h"
#include "platform/base/profile.h"
#include "platform/win/dialogs/ddx.h"
#include "platform/win/dialogs/folderdialog.h"
#include "platform/win/keystate.h"
#include "platform/win/windc.h"
#include "print/printengine.h"
#include "platform/win/winapp.h"
#include "shell/designpicture.h"
#include "shell/mainframe.h"
#include "shell/stitchoraapp.h"
#include "view/drawingview.h"

namespace {

constexpr UINT IDS_SEARCH_COMMAND = 33083;
constexpr UINT IDS_FILE_NAME = 4056;
constexpr UINT IDS_FILE_SIZE = 3893;
constexpr UINT IDS_DATA_FORMAT = 4299;
constexpr UINT IDS_MODIFIED = 3896;
constexpr UINT IDS_CHOOSE_FOLDER = 3458;
constexpr UINT IDS_CTRL_STOPS = 3459;
constexpr UINT IDS_FOUND = 3457;
constexpr int kColumnWidths[] = {180, 80, 80, 120};
constexpr int kMaxFolderChars = 780;
constexpr int kBytesPerKB = 1024;
// File-type categories that preview: the program's own designs, DST files
// and the machine formats DAT and PEX.
constexpr int kCategoryDesign = 1;
constexpr int kCategoryDst = 0;
constexpr int kCategoryMachine = 10;
constexpr int kMaxColours = 100;

CMainFrame* Frame() { return dynamic_cast<CMainFrame*>(AfxGetMainWnd()); }

void Enable(CWnd* page, int id, bool on) {
    if (CWnd* w = page->GetDlgItem(id)) w->EnableWindow(on ? TRUE : FALSE);
}

// The first part of a two-part string (before its "\n").
CString FirstPart(const CString& s) {
    const int nl = s.Find('\n');
    return nl >= 0 ? s.Left(nl) : s;
}

// The message that a machine file cannot be read ("%1", its name).
constexpr UINT IDS_CANNOT_READ_MACHINE_FILE = 6101;

// Reads a machine file into the design: DAT and PEX files are quilting
// paths, which the design's own file reader takes; every other machine
// format becomes tapes. 0, with a message naming the file, when nothing
// could be read.
int ReadMachineFileInto(CDrawingDoc& design, const CString& path, int code) {
    if (code != kFileDAT && code != kFilePEX) return design.ImportMachineFile(path, code);
    if (design.ImportFile(path, code, 0)) return 1;
    CString text;
    AfxFormatString1(text, IDS_CANNOT_READ_MACHINE_FILE, std::filesystem::path(path.c_str()).filename().string().c_str());
    AfxMessageBox(text, MB_ICONERROR);
    return 0;
}

// A new, empty design window, as File > New makes it (the application's
// own open takes only a path).
CDocument* NewDesignWindow(CWinApp& app) {
    CDocTemplate* tmpl = app.GetFirstDocTemplate();
    return tmpl ? tmpl->OpenDocumentFile(nullptr) : nullptr;
}

bool IsFolder(const std::string& path, struct stat& st) {
    // A link is never followed to a folder: a link loop cannot begin.
    return ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

BEGIN_MESSAGE_MAP(CFileBrowsePage, CBasePage)
ON_BN_CLICKED(CFileBrowsePage::kIdBrowse, &CFileBrowsePage::OnBrowse)
ON_BN_CLICKED(CFileBrowsePage::kIdSearch, &CFileBrowsePage::OnSearch)
ON_BN_CLICKED(CFileBrowsePage::kIdWhole, &CFileBrowsePage::OnModeWhole)
ON_BN_CLICKED(CFileBrowsePage::kIdOrderMode, &CFileBrowsePage::OnModeOrder)
ON_BN_CLICKED(CFileBrowsePage::kIdColourMode, &CFileBrowsePage::OnModeColour)
ON_EN_CHANGE(CFileBrowsePage::kIdOrder, &CFileBrowsePage::OnChangeOrder)
ON_EN_CHANGE(CFileBrowsePage::kIdColour, &CFileBrowsePage::OnChangeColour)
ON_NOTIFY(NM_CLICK, CFileBrowsePage::kIdList, &CFileBrowsePage::OnClickList)
ON_NOTIFY(NM_DBLCLK, CFileBrowsePage::kIdList, &CFileBrowsePage::OnDoubleClickList)
END_MESSAGE_MAP()

CFileBrowsePage::CFileBrowsePage() : CBasePage(IDD) {
    const CString name = GetProfileString(kSection, "sFileName", "");
    const CString folder = GetProfileString(kSection, "sFolder", "");
    const CString order = GetProfileString(kSection, "sTVGYDOrderSampleNum", "");
    if (!name.IsEmpty()) m_strFileName = name;
    if (!folder.IsEmpty()) m_strFolder = folder;
    if (!order.IsEmpty()) m_strOrderNo = order;
}

void CFileBrowsePage::DoDataExchange(CDataExchange* pDX) {
    CBasePage::DoDataExchange(pDX);
    DDX_Control(pDX, kIdReport, m_stReport);
    DDX_Control(pDX, kIdFolder, m_editFolder);
    DDX_Control(pDX, kIdList, m_list);
    DDX_Control(pDX, kIdThread, m_stThread);
    DDX_Control(pDX, kIdPicture, m_stPicture);
    DDX_Radio(pDX, kIdWhole, m_nPreviewMode);
    DDX_Text(pDX, kIdPattern, m_strFileName);
    DDX_Text(pDX, kIdOrderNo, m_strOrderNo);
    DDX_Text(pDX, kIdFolder, m_strFolder);
}

BOOL CFileBrowsePage::OnInitDialog() {
    ReplaceDlgItemWithEdit(this, kIdOrder, m_editOrder);
    m_editOrder.SetLimits(0, 0, 0);
    m_editOrder.SetValue(&m_dOrder);
    ReplaceDlgItemWithEdit(this, kIdColour, m_editColour);
    m_editColour.SetLimits(1, 1, 0);
    m_editColour.SetValue(&m_dColour);
    CBasePage::OnInitDialog();
    if (CWnd* sheet = GetParent()) sheet->SetWindowText(FirstPart(LoadResString(IDS_SEARCH_COMMAND, 0)));
    CString format = LoadResString(IDS_DATA_FORMAT, 0);
    format.TrimRight(":");
    m_list.InsertColumn(0, LoadResString(IDS_FILE_NAME, 0), LVCFMT_LEFT, kColumnWidths[0]);
    m_list.InsertColumn(1, LoadResString(IDS_FILE_SIZE, 0), LVCFMT_RIGHT, kColumnWidths[1]);
    m_list.InsertColumn(2, format, LVCFMT_LEFT, kColumnWidths[2]);
    m_list.InsertColumn(3, LoadResString(IDS_MODIFIED, 0), LVCFMT_LEFT, kColumnWidths[3]);
    SetDlgItemText(kIdReport, "");
    SetDlgItemText(kIdThread, "");
    EnableEdits();
    m_bChangeEnabled = 1;
    return TRUE;
}

void CFileBrowsePage::EnableEdits() {
    Enable(this, kIdOrder, m_nPreviewMode == 1);
    Enable(this, kIdColour, m_nPreviewMode == 2);
    Enable(this, kIdOrderNo, false);
}

// ---------------------------------------------------------------- search

void CFileBrowsePage::OnBrowse() {
    CFolderDialog dlg(this, LoadResString(IDS_CHOOSE_FOLDER, 0), BIF_RETURNONLYFSDIRS | BIF_EDITBOX, m_strFolder);
    if (dlg.DoModal() != IDOK || dlg.GetFolderPath().IsEmpty()) return;
    m_strFolder = dlg.GetFolderPath().Left(kMaxFolderChars);
    SetDlgItemText(kIdFolder, m_strFolder);
}

void CFileBrowsePage::OnSearch() {
    UpdateData(TRUE);
    if (!m_strOpenedPath.IsEmpty()) CloseOpened();
    if (m_strFolder.IsEmpty() || m_strFileName.IsEmpty()) return;
    m_list.DeleteAllItems();
    m_list.Invalidate();
    const CString stopText = LoadResString(IDS_CTRL_STOPS, 0);
    SetDlgItemText(kIdReport, stopText);
    CMainFrame* frame = Frame();
    if (frame) {
        // Busy: the search cannot tell how far it has come.
        frame->BeginStatusProgress(stopText);
        if (CProgressCtrl* bar = frame->GetStatusProgress()) bar->SetRange32(0, 0);
    }
    CString folder = m_strFolder;
    if (folder.Right(1) != "/") folder += "/";
    SearchFolder(folder);
    if (frame) frame->EndStatusProgress();
    CString report;
    report.Format(IDS_FOUND, m_list.GetItemCount());
    SetDlgItemText(kIdReport, report);
}

int CFileBrowsePage::SearchFolder(const CString& folder) {
    std::set<std::pair<unsigned long long, unsigned long long>> seen;
    return SearchIn(folder, seen);
}

int CFileBrowsePage::SearchIn(const CString& folderIn,
                              std::set<std::pair<unsigned long long, unsigned long long>>& seen) {
    CString folder = folderIn;
    if (folder.Right(1) != "/") folder += "/";
    struct stat st {};
    if (::stat(folder, &st) != 0 || !S_ISDIR(st.st_mode)) return 0;
    // A folder reached twice (through a bind mount, say) is searched once.
    if (!seen.insert({static_cast<unsigned long long>(st.st_dev), static_cast<unsigned long long>(st.st_ino)}).second)
        return 0;
    DIR* dir = ::opendir(folder);
    if (!dir) return 0;
    std::vector<std::string> names;
    while (const dirent* e = ::readdir(dir)) names.emplace_back(e->d_name);
    ::closedir(dir);
    std::sort(names.begin(), names.end());
    const std::string base = static_cast<const char*>(folder);
    const char* pattern = m_strFileName;
    std::vector<std::string> matches;
    for (const std::string& n : names)
        if (n != "." && n != ".." && ::fnmatch(pattern, n.c_str(), FNM_CASEFOLD) == 0) matches.push_back(n);
    int added = 0;
    if (!matches.empty()) {
        for (const std::string& n : matches) {
            if (stitchora::win::IsKeyHeld(VK_CONTROL)) return added;
            struct stat fs {};
            const std::string path = base + n;
            if (::stat(path.c_str(), &fs) != 0 || S_ISDIR(fs.st_mode)) continue;
            AddRow(path.c_str(), static_cast<long long>(fs.st_size), static_cast<long long>(fs.st_mtime));
            ++added;
        }
        return added;
    }
    for (const std::string& n : names) {
        if (stitchora::win::IsKeyHeld(VK_CONTROL)) return added;
        struct stat ds {};
        if (n.empty() || n[0] == '.' || !IsFolder(base + n, ds)) continue;
        added += SearchIn((base + n).c_str(), seen);
    }
    return added;
}

void CFileBrowsePage::AddRow(const CString& path, long long bytes, long long modified) {
    const int row = m_list.InsertItem(m_list.GetItemCount(), path);
    CString text;
    text.Format("%d KB", static_cast<int>(bytes / kBytesPerKB));
    m_list.SetItemText(row, 1, text);
    m_list.SetItemText(row, 2, GetFileTypeName(GetFileTypeFromPath(path)));
    const std::time_t t = static_cast<std::time_t>(modified);
    std::tm local{};
    if (::localtime_r(&t, &local)) {
        text.Format("%d-%d-%d %d:%d:%d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                    local.tm_min, local.tm_sec);
        m_list.SetItemText(row, 3, text);
    }
    m_list.Invalidate();
}

// ---------------------------------------------------------------- preview

CDrawingView* CFileBrowsePage::ActiveView() const {
    CMainFrame* frame = Frame();
    return frame ? frame->GetActiveDrawingView() : nullptr;
}

void CFileBrowsePage::ClearPreview() {
    m_stPicture.SetBitmap(nullptr);
    m_bmpPreview.DeleteObject();
    m_bPreviewShown = 0;
    m_stPicture.Invalidate();
}

void CFileBrowsePage::CloseOpened() {
    CMainFrame* frame = Frame();
    if (frame && frame->CloseUnmodifiedDocument(m_strOpenedPath)) m_strOpenedPath.Empty();
    ClearPreview();
}

void CFileBrowsePage::OnDoubleClickList(NMHDR*, LRESULT* pResult) {
    if (pResult) *pResult = 0;
}

void CFileBrowsePage::OnClickList(NMHDR* pNMHDR, LRESULT* pResult) {
    if (pResult) *pResult = 0;
    const auto* info = reinterpret_cast<const NMLISTVIEW*>(pNMHDR);
    if (!info || info->iItem < 0 || info->iItem >= m_list.GetItemCount()) return;
    Preview(m_list.GetItemText(info->iItem, 0));
}

void CFileBrowsePage::Preview(const CString& path) {
    if (path == m_strOpenedPath) return;
    if (!m_strOpenedPath.IsEmpty()) CloseOpened();
    CMainFrame* frame = Frame();
    CWinApp* app = AfxGetApp();
    if (!frame || !app) return;
    const int code = GetFileTypeFromPath(path);
    const int category = GetFileTypeCategory(code);
    const BOOL wasOpen = frame->IsDocumentOpen(path);
    if (category != kCategoryDesign && category != kCategoryDst && category != kCategoryMachine) return;
    CDocument* doc = nullptr;
    if (wasOpen) {
        // Opening it again would make a second window: the open one comes
        // to the front instead.
        for (CDrawingDoc* open : CMainFrame::OpenDrawingDocuments()) {
            CDrawingView* view = open->GetPathName() == path ? open->GetFirstDrawingView() : nullptr;
            CFrameWnd* child = view ? view->GetParentFrame() : nullptr;
            if (!child) continue;
            child->ActivateFrame();
            doc = open;
            break;
        }
    } else if (category == kCategoryDesign) {
        doc = app->OpenDocumentFile(path);
    } else if (auto* design = dynamic_cast<CDrawingDoc*>(NewDesignWindow(*app))) {
        // Read straight into a design window of its own: no placement by
        // the user, and the window answers to the file's path.
        if (ReadMachineFileInto(*design, path, code)) {
            design->SetPathName(path, FALSE);
            design->SetModifiedFlag(FALSE);
            // The cursor counts the stitches read in, as after an opening.
            if (CDrawingView* view = design->GetFirstDrawingView()) view->m_cursor.Reset(0);
            doc = design;
        } else {
            design->SetModifiedFlag(FALSE);
            design->OnCloseDocument();
        }
    }
    if (!doc) return;
    if (!wasOpen) m_strOpenedPath = path;
    int blocks = 0, highest = 1;
    CountColours(blocks, highest);
    m_bChangeEnabled = 0;
    m_editOrder.SetLimits(0, blocks, 0);
    if (m_dOrder > blocks) m_dOrder = blocks;
    m_editOrder.SetValue(&m_dOrder);
    const int top = std::min(highest, kMaxColours);
    m_editColour.SetLimits(1, top, 0);
    if (m_dColour > highest) m_dColour = highest;
    m_editColour.SetValue(&m_dColour);
    m_bChangeEnabled = 1;
    DrawPreview();
    ShowThreadInfo();
}

void CFileBrowsePage::CountColours(int& blocks, int& highest) { GetDesignColorCounts(ActiveView(), highest, blocks); }

void CFileBrowsePage::DrawPreview() {
    ClearPreview();
    CDrawingView* view = ActiveView();
    CDrawingDoc* doc = view ? view->GetDrawingDoc() : nullptr;
    if (!doc || !m_stPicture.GetSafeHwnd()) return;
    CRect r;
    m_stPicture.GetClientRect(&r);
    CClientDC dc(this);
    const COLORREF back = static_cast<COLORREF>(doc->m_header.m_window.color);
    const int number = RoundToNearest(m_nPreviewMode == 1 ? m_dOrder : m_dColour);
    if (RenderPatternPicture(view, static_cast<PatternMode>(m_nPreviewMode), number, r, m_bmpPreview, &dc, back)) {
        m_stPicture.SetBitmap(&m_bmpPreview);
        m_bPreviewShown = 1;
    }
}

void CFileBrowsePage::ShowThreadInfo() {
    CString text;
    const int i = m_nPreviewMode == 1 ? RoundToNearest(m_dOrder) : RoundToNearest(m_dColour);
    CDrawingView* view = ActiveView();
    CDrawingDoc* doc = view ? view->GetDrawingDoc() : nullptr;
    if (m_nPreviewMode != 0 && doc && i >= 0 && i < kMaxColours) text = doc->m_threads.slots[i].explain;
    SetDlgItemText(kIdThread, text);
}

void CFileBrowsePage::SetMode(int mode) {
    m_nPreviewMode = mode;
    EnableEdits();
    DrawPreview();
    ShowThreadInfo();
}

void CFileBrowsePage::OnModeWhole() { SetMode(0); }
void CFileBrowsePage::OnModeOrder() { SetMode(1); }
void CFileBrowsePage::OnModeColour() { SetMode(2); }

void CFileBrowsePage::OnChangeOrder() {
    if (m_bChangeEnabled != 1) return;
    m_dOrder = GetWindowDouble(&m_editOrder);
    DrawPreview();
    ShowThreadInfo();
}

void CFileBrowsePage::OnChangeColour() {
    if (m_bChangeEnabled != 1) return;
    m_dColour = GetWindowDouble(&m_editColour);
    DrawPreview();
    ShowThreadInfo();
}

void CFileBrowsePage::OnCancel() {
    if (!m_strOpenedPath.IsEmpty()) CloseOpened();
    CBasePage::OnCancel();
}

void CFileBrowsePage::OnDestroy() {
    if (GetSafeHwnd()) {
        GetDlgItemText(kIdPattern, m_strFileName);
        GetDlgItemText(kIdFolder, m_strFolder);
        GetDlgItemText(kIdOrderNo, m_strOrderNo);
    }
    WriteProfileString(kSection, "sFileName", m_strFileName);
    WriteProfileString(kSection, "sFolder", m_strFolder);
    WriteProfileString(kSection, "sTVGYDOrderSampleNum", m_strOrderNo);
    CBasePage::OnDestroy();
}

// ---------------------------------------------------------------- sheet

namespace {
// The print sheet's "save as default" button, which a search sheet lacks.
constexpr UINT kIdSaveAsDefault = 2943;
// The search page, the layout page, then the process-sheet page.
constexpr int kFileBrowseProcessPageIndex = 2;
}  // namespace

// Printing and its preview do nothing while the search is open.
BEGIN_MESSAGE_MAP(CFileBrowseSheet, CPropertySheet)
ON_COMMAND(kIdSaveAsDefault, &CFileBrowseSheet::OnIgnoredCommand)
ON_COMMAND(CommandId::FilePrint, &CFileBrowseSheet::OnIgnoredCommand)
ON_COMMAND(CommandId::FilePrintPreview, &CFileBrowseSheet::OnIgnoredCommand)
END_MESSAGE_MAP()

CFileBrowseSheet::CFileBrowseSheet(CWnd* pParent) : CPropertySheet("", pParent) {
    m_psh.dwFlags |= PSH_NOAPPLYNOW;
    m_pageProcess.m_pRecord = &m_PrintParams.curSheet;
    AddPage(&m_page);
}

void CFileBrowseSheet::AddTemplatePages(int nTemplate) {
    if (nTemplate == CPrintPageHost::kTemplateProcess) AddPage(&m_pageProcess);
}

void CFileBrowseSheet::RemoveTemplatePages(int nTemplate) {
    if (nTemplate == CPrintPageHost::kTemplateProcess) RemovePage(kFileBrowseProcessPageIndex);
}

void CFileBrowseSheet::OnOK() {
    m_bPrintParamsEdited = m_pageLayout.GetSafeHwnd() ? 1 : 0;
    CPropertySheet::OnOK();
}

void CStitchoraApp::OnFileBrowse() {
    CFileBrowseSheet sheet(m_pMainWnd);
    CMainFrame* frame = GetMainFrame();
    CDrawingView* view = frame ? frame->GetActiveDrawingView() : nullptr;
    // The sheet's layout starts from the design in front, so that taking it
    // back changes only what the user changed.
    if (view) sheet.m_PrintParams.CopyFrom(view->State().GetPrintEngine()->m_params);
    const INT_PTR result = sheet.DoModal();
    if ((result != IDOK && sheet.m_nPrintRequest == 0) || !sheet.m_bPrintParamsEdited) return;
    view = frame ? frame->GetActiveDrawingView() : nullptr;
    if (!view) return;
    view->State().GetPrintEngine()->m_params.CopyFrom(sheet.m_PrintParams);
    FinishPrintLayout(view, sheet.m_nPrintRequest);
}
