#include "ui/dialogs/ownfileopendlg.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "foundation/helpers.h"
#include "foundation/profileaccess.h"
#include "foundation/restext.h"
#include "foundation/units.h"
#include "platform/gdi/dc.h"
#include "platform/win/controls/controls.h"
#include "platform/win/windc.h"
#include "platform/win/winapp.h"
#include "shell/exchangeservices.h"

IMPLEMENT_DYNAMIC(COwnFileDlg, CFileDialog)
IMPLEMENT_DYNAMIC(COwnFileOpenDlg, CFileDialog)

namespace {
constexpr int kAllFiles = -1;
constexpr const char* kDialogSection = "DIALOG";
constexpr int kOpenDlgIconType = 1005;
constexpr int kOpenDlgServiceObject = 1;  // the services hand the object over

// The 0-based entry chosen in the running dialog's type box; -1 for none.
int ChosenFilterEntry(const CFileDialog& dlg) {
    CWnd* box = dlg.GetParent();
    auto* types = box ? dynamic_cast<CComboBox*>(box->GetDlgItem(IDC_FILE_TYPES)) : nullptr;
    return types ? types->GetCurSel() : -1;
}

// The typed name's extension becomes the chosen filter's (upper case); a
// name without extension, or a filter ending in "*", stays. True when the
// name changed.
bool FollowFilterExtension(CFileDialog& dlg, const CString& filter) {
    const CString typed = dlg.GetControlText(IDC_FILE_NAME);
    if (typed.IsEmpty()) return false;
    CString name, ext;
    SplitFilePath(typed, nullptr, nullptr, nullptr, &ext, &name, nullptr);
    if (name.IsEmpty() || ext.IsEmpty()) return false;
    CString wanted = GetFilterExtension(filter, ChosenFilterEntry(dlg));
    if (wanted.IsEmpty() || wanted == "*") return false;
    wanted.MakeUpper();
    CString had(ext);
    had.MakeUpper();
    if (had == wanted) return false;
    dlg.SetControlText(IDC_FILE_NAME, name + "." + wanted);
    return true;
}

// OpenDlgMillimetres with the unit's decimals.
CString OpenDlgMillimetres(double value) { return FormatDecimal(value, GetUnitDecimals(kUnitMM)); }

}  // namespace

// ---------------------------------------------------------------- type-following names

void COwnFileDlg::OnTypeChange() { FollowFilterExtension(*this, m_strFilter); }

// ---------------------------------------------------------------- open dialog with its panel

COwnFileOpenDlg::COwnFileOpenDlg(BOOL bOpenFileDialog, LPCTSTR lpszDefExt, LPCTSTR lpszFileName, DWORD dwFlags,
                                 LPCTSTR lpszFilter, CWnd* pParentWnd)
    : CFileDialog(bOpenFileDialog, lpszDefExt, lpszFileName, dwFlags, lpszFilter, pParentWnd) {
    m_ofn.Flags |= OFN_ENABLETEMPLATE | OFN_EXPLORER;
    m_ofn.Flags &= ~OFN_ENABLESIZING;
    m_ofn.lpTemplateName = MAKEINTRESOURCE(kPanel);
}

BOOL COwnFileOpenDlg::OnInitDialog() {
    CFileDialog::OnInitDialog();
    CheckDlgButton(kIdPreviewCheck, m_bPreview ? 1 : 0);
    CheckDlgButton(kIdInfoCheck, m_bDocInfo ? 1 : 0);
    // The placeholder: white with both diagonals, the preview's size.
    const int w = kPreviewWidth, h = kPreviewHeight;
    CClientDC screen(this);
    CDC dc;
    dc.CreateCompatibleDC(&screen);
    m_bmpPlaceholder.DeleteObject();
    if (m_bmpPlaceholder.CreateCompatibleBitmap(&screen, w, h)) {
        CSelectGuard<CBitmap> sel(&dc, &m_bmpPlaceholder);
        dc.FillSolidRect(0, 0, w, h, RGB(255, 255, 255));
        CPen pen(PS_SOLID, 1, RGB(0, 0, 0));
        CSelectGuard<CPen> penSel(&dc, &pen);
        dc.MoveTo(0, 0);
        dc.LineTo(w, h);
        dc.MoveTo(w - 1, 0);
        dc.LineTo(-1, h);
    }
    return TRUE;
}

void COwnFileOpenDlg::OnInitDone() {
    // The path label reaches to the panel's right edge.
    CWnd* label = GetDlgItem(kIdPath);
    if (!label) return;
    CRect r, panel;
    label->GetWindowRect(&r);
    ScreenToClient(&r);
    GetClientRect(&panel);
    label->MoveWindow(r.left, r.top, std::max(r.Width(), panel.right - r.left - 2), r.Height());
}

void COwnFileOpenDlg::OnFolderChange() {
    CWnd* label = GetDlgItem(kIdPath);
    if (!label) return;
    // A path longer than the label keeps its end, the folders nearest the
    // files, behind "...".
    CString text = GetFolderPath();
    CRect r;
    label->GetClientRect(&r);
    CClientDC dc(label);
    CFont* font = label->GetFont();
    CFont* old = font ? dc.SelectObject(font) : nullptr;
    const CString dots("...");
    for (CString rest = text; r.Width() > 0 && rest.GetLength() > 1 && dc.GetTextExtent(text).cx > r.Width() - 2;) {
        rest = rest.Mid(1);
        text = dots + rest;
    }
    if (old) dc.SelectObject(old);
    label->SetWindowText(text);
}

void COwnFileOpenDlg::OnFileNameChange() {
    m_strLastPath = GetPathName();
    ShowPreview();
    ShowDesignInfo();
}

void COwnFileOpenDlg::OnTypeChange() {
    if (!FollowFilterExtension(*this, m_strFilter)) return;
    OnFileNameChange();
}

BOOL COwnFileOpenDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (HIWORD(wParam) == BN_CLICKED) {
        switch (LOWORD(wParam)) {
        case kIdPreviewCheck:
            m_bPreview = m_bPreview ? 0 : 1;
            ShowPreview();
            return TRUE;
        case kIdInfoCheck:
            m_bDocInfo = m_bDocInfo ? 0 : 1;
            ShowDesignInfo();
            return TRUE;
        default: break;
        }
    }
    return CFileDialog::OnCommand(wParam, lParam);
}

int COwnFileOpenDlg::SelectedType() const {
    const CString path = GetPathName();
    if (path.IsEmpty()) return -1;
    int type = GetFileTypeFromPath(path);
    if (type < 0) type = FilterEntryToTypeCode(GetFilterEntry(m_strFilter, ChosenFilterEntry(*this)));
    if (type < 0) {
        CString ext;
        SplitFilePath(path, nullptr, nullptr, nullptr, &ext, nullptr, nullptr);
        ext.MakeUpper();
        if (IsIconFileExt(ext)) type = kOpenDlgIconType;
    }
    return type;
}

void COwnFileOpenDlg::ShowPreview() {
    auto* picture = dynamic_cast<CStatic*>(GetDlgItem(kIdPreview));
    if (!picture) return;
    m_bmpPreview.DeleteObject();
    const int type = SelectedType();
    const int category = type >= 0 ? GetFileTypeCategory(type) : -1;
    const bool previewable = (category >= 0 && category <= 6) || category == 10;
    if (previewable && m_bPreview) {
        CWaitCursor wait;
        ExchangeAnswer answer = RenderDesignImage(GetPathName(), type, kPreviewWidth, kPreviewHeight,
                                                  kOpenDlgServiceObject, 0, 0, 0, 0);
        if (answer.ok && answer.picture && !answer.picture->IsEmpty()) {
            CClientDC screen(this);
            CDC dc;
            dc.CreateCompatibleDC(&screen);
            const int w = answer.picture->Width(), h = answer.picture->Height();
            if (m_bmpPreview.CreateCompatibleBitmap(&screen, w, h)) {
                CSelectGuard<CBitmap> sel(&dc, &m_bmpPreview);
                answer.picture->Draw(&dc, 0, 0);
            }
        }
    }
    picture->SetBitmap(m_bmpPreview ? &m_bmpPreview : &m_bmpPlaceholder);
}

void COwnFileOpenDlg::ShowDesignInfo() {
    CString sizes[4];
    const int type = SelectedType();
    if (m_bDocInfo && type >= 0) {
        CWaitCursor wait;
        ExchangeAnswer answer = GetDesignInfo(GetPathName(), type, kOpenDlgServiceObject);
        if (answer.ok && answer.info) {
            const DesignInfo& info = *answer.info;
            const RECT& e = info.extent;
            sizes[0] = OpenDlgMillimetres(std::abs(e.right - e.left) * g_dDesignUnitMM) + "x" +
                       OpenDlgMillimetres(std::abs(e.bottom - e.top) * g_dDesignUnitMM) + "mm";
            const RECT& s = info.stitchRect;
            sizes[1] = OpenDlgMillimetres(std::abs(s.right - s.left) * info.precision) + "x" +
                       OpenDlgMillimetres(std::abs(s.bottom - s.top) * info.precision) + "mm";
            sizes[2].Format("%d", info.statWords[DesignInfo::kColourChanges]);
            sizes[3].Format("%d", info.recordCount);
        }
    }
    const UINT ids[4] = {kIdDocumentSize, kIdPatternSize, kIdColourChanges, kIdStitches};
    for (int i = 0; i < 4; ++i) SetDlgItemText(ids[i], sizes[i]);
}

CString PictureFileFilter(std::vector<int>& codes) {
    CString filter;
    for (int type = kFileBMP; type <= kFileJPG; ++type) {
        filter += GetFileTypeFilterEntry(type, false) + "|";
        codes.push_back(type);
    }
    codes.push_back(kAllFiles);
    return filter + "(*.*) All Files|*.*||";
}

void RecallFileDialogChoice(CFileDialog& dlg, const FileDialogKeys& keys, const std::vector<int>& codes,
                            int defaultType, CString& folder) {
    CProfileAccess profile;
    profile.SetStartupComplete(true);
    const int stored = profile.GetProfileIntText(kDialogSection, keys.filter, defaultType);
    for (size_t i = 0; i < codes.size(); ++i)
        if (codes[i] == stored) {
            dlg.m_ofn.nFilterIndex = static_cast<DWORD>(i + 1);
            break;
        }
    folder = profile.GetProfileText(kDialogSection, keys.folder, "");
    if (!folder.IsEmpty()) dlg.m_ofn.lpstrInitialDir = folder;
}

void RememberFileDialogChoice(CFileDialog& dlg, const FileDialogKeys& keys, const std::vector<int>& codes) {
    CProfileAccess profile;
    profile.SetStartupComplete(true);
    const DWORD index = dlg.m_ofn.nFilterIndex;
    if (index >= 1 && index <= codes.size()) profile.WriteProfileIntText(kDialogSection, keys.filter, codes[index - 1]);
    CString folder;
    SplitFilePath(dlg.GetPathName(), nullptr, nullptr, nullptr, nullptr, nullptr, &folder);
    if (!folder.IsEmpty()) profile.WriteProfileText(kDialogSection, keys.folder, folder);
}
