#include "ui/dialogs/inserttextdlg.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "foundation/restext.h"
#include "lettering/charcode.h"
#include "lettering/fontlib.h"
#include "lettering/text.h"
#include "lettering/word.h"
#include "platform/win/dialogs/ddx.h"
#include "platform/win/windc.h"
#include "platform/win/winapp.h"
#include "shell/mainframeshared.h"
#include "ui/sheets/textsheet.h"
#include "view/objectlistview.h"

namespace {
constexpr int kIdFace = 1037;
constexpr int kIdText = 1038;
constexpr int kIdSize = 1039;
constexpr int kIdArtButton = 1040;
constexpr UINT kIdArtSheetTitle = 4045;  // "艺术文本属性"
constexpr int kIdBold = 1043;
constexpr int kIdItalic = 1044;
constexpr int kIdPreview = 1045;
constexpr int kIdSizeList = 1049;
constexpr int kIdFaceList = 1050;
constexpr int kIdArtCheck = 1083;
constexpr int kIdRefresh = 1250;
constexpr UINT kIdMissingChars = 3738;  // "以下输入文字在挨针字库中不存在"
constexpr UINT kIdBadSize = 3739;       // "输入字号值无效,正确范围：1 ~ 999"
constexpr double kMinSize = 1.0;
constexpr double kSizeLimit = 1000.0;   // sizes stay below it
constexpr int kPreviewStepMM = 20;
constexpr COLORREF kPreviewHighlight = 0x0000FF;
constexpr COLORREF kPreviewNormal = 0xC0C0C0;
const char* const kSizeEntries[] = {"6", "7", "8", "9", "10", "11", "12", "14", "16",
                                    "18", "24", "36", "48", "72", "100", "150", "200"};

CString SizeText(double size) {
    CString s;
    s.Format("%.2f", size);
    return s;
}
}  // namespace

BEGIN_MESSAGE_MAP(CInsertTextDlg, CDialog)
ON_LBN_SELCHANGE(kIdFaceList, &CInsertTextDlg::OnFaceChosen)
ON_LBN_SELCHANGE(kIdSizeList, &CInsertTextDlg::OnSizeChosen)
ON_EN_CHANGE(kIdText, &CInsertTextDlg::OnTextChanged)
ON_EN_CHANGE(kIdSize, &CInsertTextDlg::OnSizeEdited)
ON_BN_CLICKED(kIdBold, &CInsertTextDlg::OnBold)
ON_BN_CLICKED(kIdItalic, &CInsertTextDlg::OnItalic)
ON_BN_CLICKED(kIdArtCheck, &CInsertTextDlg::OnArtTextCheck)
ON_BN_CLICKED(kIdArtButton, &CInsertTextDlg::OnArtTextShape)
ON_BN_CLICKED(kIdRefresh, &CInsertTextDlg::OnRefreshLibraries)
END_MESSAGE_MAP()

CInsertTextDlg::CInsertTextDlg(int library, std::vector<CString> faces, CWnd* pParent)
    : CDialog(IDD, pParent), m_bLibrary(library ? 1 : 0), m_faces(std::move(faces)) {
    if (!m_faces.empty()) m_strFace = m_faces.front();
}

CInsertTextDlg::~CInsertTextDlg() = default;

int CInsertTextDlg::PreviewSideMM(double size) {
    const int whole = static_cast<int>(size);
    const int side = (whole + kPreviewStepMM - 1) / kPreviewStepMM * kPreviewStepMM;
    return side < kPreviewStepMM ? kPreviewStepMM : side;
}

std::unique_ptr<CText> CInsertTextDlg::TakeText() { return std::move(m_pText); }

void CInsertTextDlg::DoDataExchange(CDataExchange* pDX) {
    DDX_Text(pDX, kIdText, m_strText);
    DDX_Check(pDX, kIdBold, m_bBold);
    DDX_Check(pDX, kIdItalic, m_bItalic);
    DDX_Text(pDX, kIdSize, m_dSize);
    DDX_Text(pDX, kIdFace, m_strFace);
    DDX_Check(pDX, kIdArtCheck, m_bArtText);
}

BOOL CInsertTextDlg::OnInitDialog() {
    m_strAccepted = m_strText;
    m_bQuiet = 1;
    CDialog::OnInitDialog();
    if (auto* faces = static_cast<CListBox*>(GetDlgItem(kIdFaceList))) {
        for (const CString& f : m_faces) faces->AddString(f);
        faces->SelectString(-1, m_strFace);
    }
    if (auto* sizes = static_cast<CListBox*>(GetDlgItem(kIdSizeList))) {
        sizes->AddString(SizeText(m_dSize));
        for (const char* s : kSizeEntries) sizes->AddString(s);
    }
    if (m_bLibrary) {
        GetDlgItem(kIdBold)->EnableWindow(FALSE);
        GetDlgItem(kIdItalic)->EnableWindow(FALSE);
    }
    SetDlgItemText(kIdSize, SizeText(m_dSize));
    BuildPreviewText();
    DrawPreview();
    GetDlgItem(kIdArtButton)->EnableWindow(m_bArtText != 0);
    m_bQuiet = 0;
    return TRUE;
}

void CInsertTextDlg::BuildPreviewText() {
    CWord cell;
    cell.m_font.face = m_strFace;
    cell.m_font.size = m_dSize;
    cell.m_font.bold = m_bBold;
    cell.m_font.italic = m_bItalic;
    CText style;
    style.m_bArtText = m_bArtText;
    style.m_nArtShape = m_nArtShape;
    COLORREF colour = style.m_style.colour;
    GetCurrentThreadColor(colour);
    int palette = 0;
    GetCurrentColorIndex(palette);
    style.SetColor(colour, palette);
    cell.SetColor(colour, palette);
    m_pText = std::make_unique<CText>(m_strText, &style, &cell, m_bLibrary);
}

void CInsertTextDlg::DrawPreview() {
    auto* preview = static_cast<CStatic*>(GetDlgItem(kIdPreview));
    if (!preview || !m_pText) return;
    CRect r;
    preview->GetClientRect(&r);
    const int side = std::min(r.Width(), r.Height());
    ThumbnailStyle style;
    style.cellWidth = style.cellHeight = static_cast<int>(m_dSize * side / PreviewSideMM(m_dSize));
    style.highlight = kPreviewHighlight;
    style.normal = kPreviewNormal;
    CObList list;
    list.AddTail(m_pText.get());
    CClientDC dc(this);
    ShowObjectListThumbnail(list, preview, &m_preview, &dc, style);
    list.RemoveAll();
}

CString CInsertTextDlg::MissingFromLibrary(const CString& text) const {
    CString missing;
    TextFontSpec font;
    font.face = m_strFace;
    for (int i = 0; i < text.GetLength(); ++i) {
        const int start = i;
        int code = 0;
        if (!GetNextCharCode(text, &i, &code)) break;
        if (CWord::IsBreakCode(code) || code == 10) continue;
        CWord probe(code, font);
        if (!probe.IsInFontLibrary()) missing += text.Mid(start, i - start + 1);
    }
    return missing;
}

void CInsertTextDlg::ShowMissing(const CString& missing) {
    CString message = LoadResString(kIdMissingChars, 0);
    message += ": \n";
    message += missing;
    AfxMessageBox(message, MB_ICONWARNING);
}

void CInsertTextDlg::SetTextQuietly(const CString& text) {
    m_bQuiet = 1;
    SetDlgItemText(kIdText, text);
    m_bQuiet = 0;
}

void CInsertTextDlg::OnFaceChosen() {
    auto* faces = static_cast<CListBox*>(GetDlgItem(kIdFaceList));
    const int at = faces ? faces->GetCurSel() : -1;
    if (at < 0) return;
    faces->GetText(at, m_strFace);
    SetDlgItemText(kIdFace, m_strFace);
    if (m_bLibrary && m_pText && !m_pText->m_chars.IsEmpty()) {
        const CString missing = MissingFromLibrary(m_strText);
        if (!missing.IsEmpty()) {
            ShowMissing(missing);
            CString held;
            for (int i = 0; i < m_strText.GetLength(); ++i) {
                const int start = i;
                int code = 0;
                if (!GetNextCharCode(m_strText, &i, &code)) break;
                const CString ch = m_strText.Mid(start, i - start + 1);
                if (missing.Find(ch) < 0) held += ch;
            }
            m_strText = m_strAccepted = held;
            SetTextQuietly(held);
        }
    }
    BuildPreviewText();
    DrawPreview();
}

void CInsertTextDlg::OnTextChanged() {
    if (m_bQuiet) return;
    CString text;
    GetDlgItemText(kIdText, text);
    if (m_bLibrary) {
        const CString missing = MissingFromLibrary(text);
        if (!missing.IsEmpty()) {
            ShowMissing(missing);
            m_strText = m_strAccepted;
            SetTextQuietly(m_strAccepted);
            return;
        }
    }
    m_strText = m_strAccepted = text;
    BuildPreviewText();
    DrawPreview();
}

void CInsertTextDlg::OnSizeChosen() {
    auto* sizes = static_cast<CListBox*>(GetDlgItem(kIdSizeList));
    const int at = sizes ? sizes->GetCurSel() : -1;
    if (at < 0) return;
    CString entry;
    sizes->GetText(at, entry);
    m_bQuiet = 1;
    SetDlgItemText(kIdSize, entry);
    m_bQuiet = 0;
    m_dSize = std::atof(entry.c_str());
    BuildPreviewText();
    DrawPreview();
}

void CInsertTextDlg::OnSizeEdited() {
    if (m_bQuiet) return;
    CString typed;
    GetDlgItemText(kIdSize, typed);
    if (typed.IsEmpty()) return;  // being retyped
    // The text sheet's rule: "12a" or "1000" is no size.
    const double value = std::atof(typed.c_str());
    if (!IsTypedTextSizeValid(typed) || !(value >= kMinSize && value < kSizeLimit)) {
        AfxMessageBox(LoadResString(kIdBadSize, 0), MB_ICONWARNING);
        m_bQuiet = 1;
        SetDlgItemText(kIdSize, SizeText(m_dSize));
        m_bQuiet = 0;
        return;
    }
    m_dSize = value;
    if (auto* sizes = static_cast<CListBox*>(GetDlgItem(kIdSizeList))) {
        sizes->DeleteString(0);
        sizes->InsertString(0, SizeText(value));
        sizes->SetCurSel(0);
    }
    BuildPreviewText();
    DrawPreview();
}

void CInsertTextDlg::OnBold() {
    m_bBold = !m_bBold;
    BuildPreviewText();
    DrawPreview();
}

void CInsertTextDlg::OnItalic() {
    m_bItalic = !m_bItalic;
    BuildPreviewText();
    DrawPreview();
}

void CInsertTextDlg::OnArtTextCheck() {
    m_bArtText = !m_bArtText;
    GetDlgItem(kIdArtButton)->EnableWindow(m_bArtText != 0);
    BuildPreviewText();
    DrawPreview();
}

void CInsertTextDlg::OnArtTextShape() {
    if (!m_bArtText) return;
    // The shape is chosen on an empty art text in the text sheet: only its
    // shape page and the style pages show.
    CText chooser;
    chooser.m_bArtText = 1;
    chooser.m_nArtShape = m_nArtShape;
    CTextSheet sheet(&chooser, 0, LoadResString(kIdArtSheetTitle, 0), this, 0, 0);
    if (sheet.DoModal() != IDOK || chooser.m_nArtShape == m_nArtShape) return;
    m_nArtShape = chooser.m_nArtShape;
    BuildPreviewText();
    DrawPreview();
}

void CInsertTextDlg::OnRefreshLibraries() {
    CWaitCursor wait;
    CWord scratch;
    for (const CString& name : m_faces) {
        if (RefreshLibraryRecords(scratch, name)) continue;
        CString message = "Failed to Set Para For Satin Lib:\n";
        message += "\t'";
        message += name;
        message += "'";
        AfxMessageBox(message, MB_ICONWARNING);
    }
}
