#include "ui/sheets/textsheet.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "document/objectparamset.h"
#include "foundation/restext.h"
#include "foundation/sheetstartpage.h"
#include "foundation/units.h"
#include "lettering/facelist.h"
#include "lettering/fontlib.h"
#include "lettering/text.h"
#include "platform/win/dialogs/ddx.h"
#include "platform/win/windc.h"
#include "platform/win/winapp.h"
#include "platform/win/winres.h"
#include "view/drawingview.h"

IMPLEMENT_DYNAMIC(CTextEditPage, CPropertyPage)
IMPLEMENT_DYNAMIC(CTextSheet, CPropertySheet)

namespace {

constexpr char kFallbackPreviewFace[] = "Courier New";
constexpr int kSizeEntries[] = {6, 7, 8, 9, 10, 11, 12, 14, 16, 18, 24, 36, 48, 72, 100, 150};
constexpr double kLetterSpacingMax = 500.0;
constexpr double kLineSpacingMax = 1000.0;
constexpr int kSpacingDecimals = 2;
constexpr int kTypedSizeMin = 1;
constexpr int kTypedSizeMax = 999;
constexpr double kPointsPerInch = 72.0;
constexpr double kTwipsPerInch = 1440.0;
constexpr double kMillimetresPerInch = 25.4;
constexpr BYTE kPreviewPitchAndFamily = 0x22;
// The built-in language is Simplified Chinese.
constexpr BYTE kPreviewCharSet = GB2312_CHARSET;

// Each CR becomes CR LF for the rich edit (a CR LF stays one break).
CString WithWindowsBreaks(const CString& text) {
    CString out;
    const int n = text.GetLength();
    for (int i = 0; i < n; ++i) {
        const char c = text[i];
        out += c;
        if (c == '\r' && (i + 1 >= n || text[i + 1] != '\n')) out += '\n';
    }
    return out;
}

// Each CR LF becomes the text's own break, a CR.
CString WithTextBreaks(const CString& text) {
    if (text.GetLength() < 2) return text;
    CString out;
    const int n = text.GetLength();
    for (int i = 0; i < n; ++i) {
        if (text[i] == '\r' && i + 1 < n && text[i + 1] == '\n') {
            out += '\r';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

CString SizeText(double size) { return FormatDecimal(size, 2); }

}  // namespace

CString TextPreviewFace(const CString& face, int library, const std::vector<CString>& installed) {
    if (!library) return face;
    for (const CString& f : installed)
        if (f == face) return face;
    for (const CString& f : installed)
        if (f == kFallbackPreviewFace) return f;
    return installed.empty() ? CString(kFallbackPreviewFace) : installed.front();
}

bool IsTypedTextSizeValid(const CString& text) {
    if (text.IsEmpty()) return false;
    const int value = std::atoi(text);
    if (value < kTypedSizeMin || value > kTypedSizeMax) return false;
    for (int i = 0; i < text.GetLength(); ++i) {
        const char c = text[i];
        if (!((c >= '0' && c <= '9') || c == '.' || c == '\b' || c == 'S')) return false;
    }
    return true;
}

// ---------------------------------------------------------------- the edit page

CTextEditPage::CTextEditPage() : CBasePage(IDD) {}

const CWord* CTextEditPage::TemplateCell() const {
    if (m_pText && !m_pText->m_chars.IsEmpty()) return m_pText->GetChar(0, 0);
    return dynamic_cast<const CWord*>(
        GetObjectParamsIf(dynamic_cast<CDrawingView*>(m_pOwner)).GetDefaultObject(CWord::kTypeCode));
}

void CTextEditPage::DoDataExchange(CDataExchange* pDX) {
    CBasePage::DoDataExchange(pDX);
    // The edits show their values with their own decimals; only their
    // accepted values come back.
    if (pDX->m_bSaveAndValidate) {
        if (m_editLetterSpacing.GetSafeHwnd()) m_dLetterSpacing = m_editLetterSpacing.GetValue();
        if (m_editLineSpacing.GetSafeHwnd()) m_dLineSpacing = m_editLineSpacing.GetValue();
    }
}

BOOL CTextEditPage::OnInitDialog() {
    if (m_pText && m_pText->GetLibraryModeState() > 0) m_bLibrary = 1;
    if (m_pText) {
        m_dLetterSpacing = m_pText->m_layout.charGap * 100.0;
        m_dLineSpacing = m_pText->m_layout.lineGap * 100.0;
    }
    CBasePage::OnInitDialog();
    m_comboFace.SubclassDlgItem(kFaceCombo, this);
    m_comboSize.SubclassDlgItem(kSizeCombo, this);
    m_btnBold.SubclassDlgItem(kBold, this);
    m_btnItalic.SubclassDlgItem(kItalic, this);
    m_editString.SubclassDlgItem(kString, this);
    SetUpGeneralEdit(this, kLetterSpacing, m_editLetterSpacing, 0.0, kLetterSpacingMax, 1.0, kSpacingDecimals,
                     &m_dLetterSpacing);
    SetUpGeneralEdit(this, kLineSpacing, m_editLineSpacing, 0.0, kLineSpacingMax, 1.0, kSpacingDecimals,
                     &m_dLineSpacing);
    m_editString.SetEventMask(m_editString.GetEventMask() | ENM_CHANGE);
    if (LoadBitmapResource(m_bmBold, kBoldBitmap)) m_btnBold.SetBitmap(&m_bmBold);
    if (LoadBitmapResource(m_bmItalic, kItalicBitmap)) m_btnItalic.SetBitmap(&m_bmItalic);

    if (m_pText) m_strText = WithWindowsBreaks(m_pText->GetText());
    if (const CWord* cell = TemplateCell()) {
        m_strFace = cell->m_font.face;
        m_dSize = cell->m_font.size;
        m_bBold = cell->m_font.bold;
        m_bItalic = cell->m_font.italic;
    }

    for (int size : kSizeEntries) {
        CString entry;
        entry.Format("%d", size);
        m_comboSize.AddString(entry);
    }
    m_comboSize.InsertString(0, SizeText(m_dSize));
    m_comboSize.SetCurSel(0);
    const std::vector<CString> faces = m_bLibrary ? ListFontLibraries() : InstalledFaces();
    for (const CString& face : faces) m_comboFace.AddString(face);
    const int at = m_comboFace.FindStringExact(-1, m_strFace);
    m_comboFace.SetCurSel(at >= 0 ? at : 0);

    m_comboSize.SetWindowText(SizeText(m_dSize));
    m_editString.SetWindowText(m_strText);
    m_btnBold.SetState(m_bBold != 0);
    m_btnItalic.SetState(m_bItalic != 0);
    UpdatePreview();
    if (m_bLibrary) {
        m_btnBold.EnableWindow(FALSE);
        m_btnItalic.EnableWindow(FALSE);
    }
    if (m_bReadOnly) {
        m_editString.EnableWindow(FALSE);
        return TRUE;
    }
    if (CWnd* length = GetDlgItem(kOutlineLength)) {
        CString text;
        text.Format("%.2f", m_pText ? m_pText->GetLength() * 0.01 : 0.0);
        length->SetWindowText(text);
    }
    return TRUE;
}

void CTextEditPage::UpdatePreview() {
    CClientDC dc(this);
    const int pixelsPerInch = dc.GetDeviceCaps(LOGPIXELSY);
    const CString face = TextPreviewFace(m_strFace, m_bLibrary, InstalledFaces());
    LOGFONT lf{};
    lf.lfHeight = -static_cast<LONG>(pixelsPerInch * m_dSize / kPointsPerInch);
    lf.lfWeight = m_bBold ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = m_bItalic ? 1 : 0;
    lf.lfCharSet = kPreviewCharSet;
    lf.lfPitchAndFamily = kPreviewPitchAndFamily;
    std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    CFont font;
    // A font that cannot be made leaves the rich edit as it was.
    if (!font.CreateFontIndirect(&lf)) return;
    m_lfPreview = lf;
    m_fontPreview.DeleteObject();
    m_fontPreview.CreateFontIndirect(&lf);

    CHARFORMAT cf;
    cf.dwMask = CFM_FACE | CFM_BOLD | CFM_ITALIC | CFM_CHARSET | CFM_SIZE;
    cf.dwEffects = (m_bBold ? CFE_BOLD : 0) | (m_bItalic ? CFE_ITALIC : 0);
    cf.bCharSet = kPreviewCharSet;
    cf.bPitchAndFamily = kPreviewPitchAndFamily;
    cf.yHeight = static_cast<LONG>(m_dSize / kMillimetresPerInch * kTwipsPerInch);
    std::strncpy(cf.szFaceName, face, LF_FACESIZE - 1);
    if (!m_editString.GetSafeHwnd()) return;
    m_editString.SetDefaultCharFormat(cf);
    // Setting the string again keeps the change notification quiet.
    const DWORD mask = m_editString.SetEventMask(ENM_NONE);
    m_editString.SetWindowText(m_strText);
    m_editString.SetEventMask(mask);
    m_editString.Invalidate();
}

BOOL CTextEditPage::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam);
    const WORD code = HIWORD(wParam);
    if (id == kFaceCombo && (code == CBN_SELENDOK || code == CBN_SELCHANGE)) {
        OnFaceChosen();
        return TRUE;
    }
    if (id == kSizeCombo && (code == CBN_SELENDOK || code == CBN_SELCHANGE)) {
        OnSizeChosen();
        return TRUE;
    }
    if (id == kSizeCombo && code == CBN_EDITCHANGE) {
        OnSizeTyped();
        return TRUE;
    }
    if (id == kBold && code == BN_CLICKED) {
        OnToggle(m_bBold, m_btnBold);
        return TRUE;
    }
    if (id == kItalic && code == BN_CLICKED) {
        OnToggle(m_bItalic, m_btnItalic);
        return TRUE;
    }
    if (id == kString && code == EN_CHANGE) {
        OnStringChanged();
        return TRUE;
    }
    return CBasePage::OnCommand(wParam, lParam);
}

void CTextEditPage::OnFaceChosen() {
    const int at = m_comboFace.GetCurSel();
    if (at < 0) return;
    m_comboFace.GetLBText(at, m_strFace);
    UpdatePreview();
}

void CTextEditPage::OnSizeChosen() {
    const int at = m_comboSize.GetCurSel();
    if (at < 0) return;
    CString text;
    m_comboSize.GetLBText(at, text);
    m_dSize = std::atof(text);
    UpdatePreview();
}

void CTextEditPage::OnSizeTyped() {
    const CString typed = m_comboSize.GetWindowText();
    if (m_comboSize.FindStringExact(-1, typed) >= 0 && std::atof(typed) > 0.0) {
        m_dSize = std::atof(typed);
        UpdatePreview();
        return;
    }
    if (!IsTypedTextSizeValid(typed)) {
        AfxMessageBox(LoadResString(kInvalidSizeMessage, 0), MB_ICONEXCLAMATION);
        // The size in force stays, and so does what the box shows.
        CString current;
        m_comboSize.GetLBText(0, current);
        m_comboSize.SetWindowText(current);
        m_comboSize.SetFocus();
        return;
    }
    m_comboSize.DeleteString(0);
    m_comboSize.InsertString(0, typed);
    m_comboSize.SetCurSel(0);
    // The caret stays after the typed text so that typing goes on.
    m_comboSize.SetWindowText(typed);
    m_dSize = std::atof(typed);
    UpdatePreview();
}

void CTextEditPage::OnToggle(int& flag, CButton& button) {
    NextDlgCtrl();
    flag = flag ? 0 : 1;
    button.SetState(flag != 0);
    UpdatePreview();
}

void CTextEditPage::OnStringChanged() { m_strText = m_editString.GetWindowText(); }

void CTextEditPage::OnOK() {
    m_bConfirmed = 1;
    CBasePage::OnOK();
}

void CTextEditPage::Apply() {
    if (!m_bConfirmed || !m_pText) return;
    const CString text = WithTextBreaks(m_strText);
    m_pText->m_layout.charGap = m_dLetterSpacing * 0.01;
    m_pText->m_layout.lineGap = m_dLineSpacing * 0.01;
    std::unique_ptr<CWord> templ(!m_pText->m_chars.IsEmpty() ? m_pText->GetChar(0, 0)->Clone() : new CWord);
    templ->m_font.face = m_strFace;
    templ->m_font.size = m_dSize;
    templ->m_font.bold = m_bBold;
    templ->m_font.italic = m_bItalic;
    m_pText->SetText(text, templ.get());
}

// ---------------------------------------------------------------- the sheet

CTextSheet::CTextSheet(CText* text, int value, LPCTSTR title, CWnd* parent, UINT firstPage, int readOnly)
    : CPropertySheet(title, parent, firstPage),
      m_artShapePage(text),
      m_linkLinePage(text),
      m_outlinePage(text ? &text->m_style : nullptr),
      m_fillPage(text ? &text->m_style : nullptr),
      m_pText(text),
      m_nValue(value) {
    m_editPage.m_pText = text;
    m_editPage.m_pOwner = parent;
    m_editPage.m_bReadOnly = readOnly;
    if (text && text->m_bArtText) AddPage(&m_artShapePage);
    if (text && text->HasLinkLine()) AddPage(&m_linkLinePage);
    if (text && text->GetCharCount(1) > 0) AddPage(&m_editPage);
    AddPage(&m_outlinePage);
    AddPage(&m_fillPage);
    if (GetPageCount() > 1) m_psh.nStartPage = StoredSheetStartPage(kStartPageKey, GetPageCount());
}

void CTextSheet::OnDestroy() {
    if (GetPageCount() > 1) StoreSheetStartPage(kStartPageKey, GetActiveIndex());
    CPropertySheet::OnDestroy();
}
