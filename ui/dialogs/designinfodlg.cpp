/*
 * Shows a document's report as rows of one owner-drawn list and lets check boxes add or remove
 * whole sections. The dialog builds the report once on opening; each row then carries only the
 * address of its report line, which the list reads whenever it draws. The report must therefore
 * stay unchanged while rows exist. Label widths are measured before the first drawing, which fixes
 * the column for the values. Resizing works from the rectangles recorded on opening, so those have
 * to be taken before any layout is computed.
 */
#include "ui/dialogs/designinfodlg.h"

#include <algorithm>
#include <cctype>

#include "foundation/viewhelpers.h"
#include "platform/gdi/dc.h"
#include "platform/win/controls/ctrlmsg.h"
#include "platform/win/sysinfo.h"
#include "platform/win/windc.h"
#include "shell/mainframe.h"
#include "shell/stitchoraapp.h"
#include "ui/controls/sizegrip.h"
#include "view/drawingview.h"

namespace {

constexpr int kNormalFont = 0;
constexpr int kBoldFont = 3;
constexpr int kFontPixels = 12;
constexpr int kThreadColours = 100;
constexpr int kMinExtraWidth = 10;
constexpr int kMinExtraHeight = 30;

// The list's order of the sections, top to bottom, and each one's box.
constexpr int kVisibleOrder[CDesignReport::kSectionCount] = {
    CDesignReport::kFile,     CDesignReport::kDocument, CDesignReport::kMachinePattern, CDesignReport::kGraphics,
    CDesignReport::kTexts,    CDesignReport::kImages,   CDesignReport::kStitchObjects};
// Indexed by section number, not by position in the list, so it follows the section constants of
// CDesignReport and not the order above.
constexpr UINT kBoxOfSection[CDesignReport::kSectionCount] = {
    CDocInfoDlg::kIdFile,   CDocInfoDlg::kIdDocument,      CDocInfoDlg::kIdGraphics,       CDocInfoDlg::kIdTexts,
    CDocInfoDlg::kIdImages, CDocInfoDlg::kIdStitchObjects, CDocInfoDlg::kIdMachinePattern};
// The controls that keep to the right edge.
constexpr UINT kMovedIds[] = {CDocInfoDlg::kIdFile,     CDocInfoDlg::kIdDocument,      CDocInfoDlg::kIdGraphics,
                              CDocInfoDlg::kIdTexts,    CDocInfoDlg::kIdImages,        CDocInfoDlg::kIdStitchObjects,
                              CDocInfoDlg::kIdMachinePattern, IDOK};

// The thread-colour mark of a row: the characters of the digits after the
// first "#" of the content, and the colour number they give.
struct Mark {
    int from = -1;  // characters of the content
    int to = -1;
    int number = 0;
};

// Positions are counted in characters over label and value joined, as the mark may lie in either.
// For "A #12" the hash is at 2, so from is 3, to is 4 and number is 12. Without a hash, or without
// a digit right after it, from stays -1 and number 0.
Mark FindMark(const InfoLine& line) {
    Mark m;
    if (!line.IsMarked()) return m;
    const CString content = line.label + line.value;
    const int hash = content.Find('#');
    if (hash < 0) return m;
    int end = hash + 1;
    while (end < content.GetLength() && std::isdigit(static_cast<unsigned char>(content[end]))) ++end;
    if (end == hash + 1) return m;
    m.from = CountTextCharacters(content.Left(hash + 1));
    m.to = m.from + (end - hash - 1) - 1;
    // At most six digits are converted, which keeps a long run of digits within an int; the mark
    // itself still spans all of them.
    m.number = std::atoi(content.Mid(hash + 1, std::min(end - hash - 1, 6)).c_str());
    return m;
}

// Draws a piece of a row (characters first.. of the content, count of them)
// with the part of the mark that falls inside it.
void DrawPiece(CDC& dc, int x, int y, const CString& text, int first, const Mark& mark, const COLORREF* colours) {
    const int count = CountTextCharacters(text);
    if (count <= 0) return;
    // The mark counts only if its number has a colour in the table and its span overlaps this
    // piece. With a label of 5 characters and a mark at 7 to 8, the label is drawn plain and the
    // value, starting at 5, gets 2 to 3.
    const bool inside = colours && mark.number >= 1 && mark.number <= kThreadColours && mark.from < first + count &&
                        mark.to >= first;
    const int markFrom = inside ? std::max(mark.from - first, 0) : -1;
    const int markTo = inside ? std::min(mark.to - first, count - 1) : -1;
    // Thread numbers start at 1 and the colour table at 0, hence the subtraction; -1 stands for no
    // mark.
    DrawColorMarkedText(&dc, &x, &y, text, 0, count - 1, inside ? mark.number - 1 : -1, markFrom, markTo,
                        inside ? colours : nullptr, 0);
}

}  // namespace

// ---- the list ----

CDocInfoListBox::CDocInfoListBox() {
    // Without the application object both fonts stay invalid: labels are then not measured, the
    // value column keeps its initial 120 and rows use the font already in the device context.
    if (CStitchoraApp* app = GetStitchoraApp()) {
        app->CreateAppFont(m_fontNormal, kNormalFont, kFontPixels);
        app->CreateAppFont(m_fontBold, kBoldFont, kFontPixels);
    }
}

void CDocInfoListBox::MeasureLabel(const InfoLine& line) {
    if (line.kind != InfoLine::kValue || line.label.IsEmpty() || !m_fontNormal.IsValid()) return;
    // Measuring happens outside any painting, so it uses a memory context of its own.
    CDC dc;
    if (!dc.CreateCompatibleDC(nullptr)) return;
    CFont* old = dc.SelectObject(&m_fontNormal);
    m_nWidestLabel = std::max(m_nWidestLabel, static_cast<int>(dc.GetTextExtent(line.label).cx));
    dc.SelectObject(old);
}

// Runs at each row drawn but works only once after labels were measured. The column lies behind
// the indent, the widest label and a gap of two letters, held between half and four fifths of the
// list width: for a width of 400, between 200 and 320.
void CDocInfoListBox::ComputeValueColumn(CDC& dc) {
    if (m_nWidestLabel < 0 || !m_fontNormal.IsValid()) return;
    CFont* old = dc.SelectObject(&m_fontNormal);
    int column = m_nTextIndent + dc.GetTextExtent("WW").cx + m_nWidestLabel;
    dc.SelectObject(old);
    CRect client;
    GetClientRect(&client);
    const int width = client.Width();
    if (column < width / 2) column = width / 2;
    else if (column > width * 4 / 5) column = width * 4 / 5;
    m_nValueColumn = column;
    m_nWidestLabel = -1;  // the column stays, also when the window is resized
}

void CDocInfoListBox::DrawItem(LPDRAWITEMSTRUCT d) {
    if (!d || d->CtlType != ODT_LISTBOX || !d->hDC) return;
    const auto* line = reinterpret_cast<const InfoLine*>(d->itemData);
    // An empty row is left entirely unpainted, without even a selection background.
    if (!line || line->IsBlank()) return;
    if (line->kind != InfoLine::kHeading && line->kind != InfoLine::kText && line->kind != InfoLine::kValue) return;
    CDC& dc = *d->hDC;
    ComputeValueColumn(dc);
    const bool selected = (d->itemState & ODS_SELECTED) != 0;
    const COLORREF text = GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT);
    const COLORREF back = GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW);
    const COLORREF oldText = dc.SetTextColor(text);
    const COLORREF oldBack = dc.SetBkColor(back);
    dc.FillSolidRect(&d->rcItem, back);
    CFont& font = line->kind == InfoLine::kHeading ? m_fontBold : m_fontNormal;
    CFont* oldFont = font.IsValid() ? dc.SelectObject(&font) : nullptr;
    const Mark mark = FindMark(*line);
    const int left = d->rcItem.left, top = d->rcItem.top;
    if (line->kind != InfoLine::kValue) {
        DrawPiece(dc, left + (line->kind == InfoLine::kHeading ? m_nHeadingIndent : m_nTextIndent), top,
                  line->label, 0, mark, m_pColours);
    } else {
        DrawPiece(dc, left + m_nTextIndent, top, line->label, 0, mark, m_pColours);
        const int labelEnd = left + m_nTextIndent + dc.GetTextExtent(line->label).cx;
        const int column = left + m_nValueColumn;
        // A label reaching into the value column is cut after it was drawn: the row is cleared
        // from just before the column to its right edge and gets three dots. The value must be
        // drawn after this, or the clearing would wipe it out.
        if (labelEnd > column) {
            const int dots = column - dc.GetTextExtent("...").cx;
            dc.FillSolidRect(dots, top, d->rcItem.right - dots, d->rcItem.bottom - top, dc.GetBkColor());
            dc.TextOut(dots, top, "...");
        }
        // The label's length is passed as the start, since mark positions count from the beginning
        // of the label.
        DrawPiece(dc, column, top, line->value, CountTextCharacters(line->label), mark, m_pColours);
    }
    // The caller's font and colours go back into the context, which belongs to the list and not to
    // this method.
    if (oldFont) dc.SelectObject(oldFont);
    dc.SetTextColor(oldText);
    dc.SetBkColor(oldBack);
}

// ---- the dialog ----

BEGIN_MESSAGE_MAP(CDocInfoDlg, CDialog)
ON_BN_CLICKED(CDocInfoDlg::kIdFile, &CDocInfoDlg::OnFile)
ON_BN_CLICKED(CDocInfoDlg::kIdDocument, &CDocInfoDlg::OnDocument)
ON_BN_CLICKED(CDocInfoDlg::kIdGraphics, &CDocInfoDlg::OnGraphics)
ON_BN_CLICKED(CDocInfoDlg::kIdTexts, &CDocInfoDlg::OnTexts)
ON_BN_CLICKED(CDocInfoDlg::kIdImages, &CDocInfoDlg::OnImages)
ON_BN_CLICKED(CDocInfoDlg::kIdStitchObjects, &CDocInfoDlg::OnStitchObjects)
ON_BN_CLICKED(CDocInfoDlg::kIdMachinePattern, &CDocInfoDlg::OnMachinePattern)
END_MESSAGE_MAP()

CDocInfoDlg::CDocInfoDlg(CWnd* pParent, CDrawingDoc* pDoc) : CDialog(IDD, pParent), m_pDoc(pDoc) {}

CDocInfoDlg::~CDocInfoDlg() = default;

// A missing box counts as unchecked. The section must be a valid index; ToggleSection tests that
// before calling.
bool CDocInfoDlg::Checked(int section) const {
    const auto* box = static_cast<CButton*>(GetDlgItem(kBoxOfSection[section]));
    return box && box->GetCheck() == BST_CHECKED;
}

BOOL CDocInfoDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    // The list has to be subclassed before rows go in, so that its own DrawItem paints them.
    m_list.SubclassDlgItem(kIdList, this);
    SetStyleBits(0, WS_THICKFRAME);
    if (CMainFrame* frame = GetMainFrame()) m_list.m_pColours = frame->m_pThreadColors;
    for (UINT id : kBoxOfSection)
        if (auto* box = static_cast<CButton*>(GetDlgItem(id))) box->SetCheck(BST_CHECKED);
    BuildSections();
    int at = 0;
    for (int section : kVisibleOrder) {
        // Every section is measured here while all are visible, so hiding one later does not move
        // the value column.
        for (const InfoLine& line : m_report.Lines(section)) m_list.MeasureLabel(line);
        InsertSection(section, at);
        at += m_report.LineCount(section);
    }
    // These rectangles, in client coordinates, are the base of all later layout. OnSize and
    // OnGetMinMaxInfo take an empty m_rcClient to mean that it has not been recorded yet.
    GetClientRect(&m_rcClient);
    for (int i = 0; i < kMoved; ++i) {
        if (CWnd* w = GetDlgItem(kMovedIds[i])) {
            w->GetWindowRect(&m_rcControls[i]);
            ScreenToClient(&m_rcControls[i]);
        }
    }
    m_list.GetWindowRect(&m_rcList);
    ScreenToClient(&m_rcList);
    return TRUE;
}

void CDocInfoDlg::InsertSection(int section, int at) {
    for (const InfoLine& line : m_report.Lines(section)) {
        const int row = m_list.InsertString(at++, "");
        // The row keeps the address of the report's line, not a copy. Its text is left empty
        // because DrawItem takes everything from that line.
        if (row >= 0) m_list.SetItemData(row, reinterpret_cast<DWORD_PTR>(&line));
    }
}

// The box has already changed when the click arrives, so its state is the wanted one. The position
// is the sum of the checked sections above: with 5 file rows and the document section hidden, the
// machine pattern starts at row 5.
void CDocInfoDlg::ToggleSection(int section) {
    if (section < 0 || section >= CDesignReport::kSectionCount) return;
    int at = 0;
    for (int s : kVisibleOrder) {
        if (s == section) break;
        if (Checked(s)) at += m_report.LineCount(s);
    }
    if (Checked(section)) {
        InsertSection(section, at);
        return;
    }
    // The index stays the same because each deletion moves the following rows up by one.
    for (int i = 0; i < m_report.LineCount(section); ++i) m_list.DeleteString(static_cast<UINT>(at));
}

void CDocInfoDlg::OnSize(UINT nType, int cx, int cy) {
    CDialog::OnSize(nType, cx, cy);
    if (m_bFirstSize) {
        m_bFirstSize = 0;
        return;
    }
    if (m_rcClient.IsRectEmpty() || !m_list.GetSafeHwnd()) return;
    // Measured against the initial size and not the previous one, so repeated resizing adds up no
    // error. From 400 to 450 wide, each box moves 50 from its recorded place.
    const int dx = cx - m_rcClient.right;
    const int dy = cy - m_rcClient.bottom;
    // Each keeps its own distance to the right edge (the template places the
    // close button and one box a unit left of the others).
    for (int i = 0; i < kMoved; ++i)
        if (CWnd* w = GetDlgItem(kMovedIds[i]))
            w->MoveWindow(m_rcControls[i].left + dx, m_rcControls[i].top, m_rcControls[i].Width(),
                          m_rcControls[i].Height());
    m_list.MoveWindow(m_rcList.left, m_rcList.top, m_rcList.Width() + dx, m_rcList.Height() + dy);
    // Both the old and the new place of the grip are repainted; otherwise a growing window would
    // keep the old mark.
    InvalidateRect(&m_rcGrip);
    m_rcGrip = SizeGripRect(cx, cy);
    InvalidateRect(&m_rcGrip);
}

void CDocInfoDlg::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    m_rcGrip = SizeGripRect(client.Width(), client.Height());
    DrawSizeGrip(dc, m_rcGrip);
}

void CDocInfoDlg::OnGetMinMaxInfo(MINMAXINFO* lpMMI) {
    CDialog::OnGetMinMaxInfo(lpMMI);
    if (m_rcClient.IsRectEmpty()) return;
    // The smallest window is the initial client area with the room of a
    // frame around it; the window here has no frame of its own (its
    // rectangle is its client area), so it keeps at least its initial size.
    CRect window, client;
    GetWindowRect(&window);
    GetClientRect(&client);
    const int frameX = std::max(0, static_cast<int>(window.Width() - client.Width()));
    const int frameY = std::max(0, static_cast<int>(window.Height() - client.Height()));
    // A frame of 16 by 39 adds 10 and 30; a window without a frame adds nothing.
    lpMMI->ptMinTrackSize.x = m_rcClient.Width() + std::min(kMinExtraWidth, frameX);
    lpMMI->ptMinTrackSize.y = m_rcClient.Height() + std::min(kMinExtraHeight, frameY);
}

void CDocInfoDlg::OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct) {
    // The list draws its own rows.
    CDialog::OnDrawItem(nIDCtl, lpDrawItemStruct);
}
