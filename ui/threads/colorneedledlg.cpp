/*
 * Edits two tables of a hundred entries: the needle that sews each colour number, and the colours
 * shown for loose threads. The needle list and its dialog work as a pair: the list reads the
 * switches and the colour usage through m_pDlg and puts accepted numbers into the dialog's
 * m_table. A row's colour number is read back from its text in column 0, because hiding colours
 * makes row and colour differ. An edit travels from the mouse release to the parent as a
 * notification, returns through OnChildNotify and finishes in OnEndLabelEdit. The loose-thread
 * dialog derives m_shownColors from m_work and rebuilds its rows after a change.
 */
#include "ui/threads/colorneedledlg.h"

#include <algorithm>
#include <cstdlib>

#include "document/drawingdoc.h"
#include "foundation/linkline.h"
#include "foundation/restext.h"
#include "platform/win/dialogs/colordialog.h"
#include "platform/win/dialogs/ddx.h"
#include "platform/win/sysinfo.h"
#include "platform/win/winapp.h"
#include "shell/mainframe.h"
#include "shell/mainframeshared.h"
#include "view/drawingview.h"
#include "view/inplaceedit.h"
#include "view/shaded/shaderenderer.h"

namespace {

constexpr int kIdNeedleList = 1236, kIdMaskUnused = 1237, kIdHideUnused = 1238, kIdNeedleDefaults = 1250;
constexpr int kIdColorNumberColumn = 3642, kIdColorColumn = 3644, kIdNeedleColumn = 3643;
constexpr int kIdNeedleRange = 3734;
constexpr int kNarrowestNeedleColumn = 4;
constexpr int kNeedleEditorLeftInset = 4, kNeedleEditorRightGrow = 1;

constexpr int kIdLooseList = 1004, kIdSingleColor = 1006, kIdUserColors = 1007, kIdAutoEnhance = 1008;
constexpr int kIdSameAsThread = 1009;
constexpr int kIdThreadColumn = 2219, kIdLooseColumn = 2239, kIdLooseNumberColumn = 4053;
// These values equal the positions of the radio buttons. The fourth position, 3, has no constant
// and takes the default branch in ComputeShownColors.
constexpr int kLooseModeSingle = 0, kLooseModeOwn = 1, kLooseModeLighter = 2;
constexpr double kLighten = -1;  // the shade factor that lightens by 0.3

CDrawingDoc* ActiveDesign() {
    CMainFrame* frame = GetMainFrame();
    CDrawingView* view = frame ? frame->GetActiveDrawingView() : nullptr;
    return view ? view->GetDrawingDoc() : nullptr;
}

}  // namespace

// ================================================================ needle list

CColorNeedleList::CColorNeedleList() = default;

// Defaulted here because the header only declares CInPlaceEdit, and the unique_ptr needs the
// complete type to delete the editor.
CColorNeedleList::~CColorNeedleList() = default;

// The editor object outlives its window, as OnEndLabelEdit destroys the window alone. An object
// without a window therefore counts as no editor.
CInPlaceEdit* CColorNeedleList::GetEditor() const {
    return m_pEditor && m_pEditor->GetSafeHwnd() ? m_pEditor.get() : nullptr;
}

bool CColorNeedleList::IsRowMasked(int row) const {
    if (!m_pDlg || !m_pDlg->m_bMaskUnused || !m_pDlg->m_pUsage) return false;
    // With unused colours hidden, row 1 may show colour 5, so the index comes from the text: 5
    // gives index 4. Empty text gives 0 and fails the range check.
    const int n = std::atoi(GetItemText(row, 0).c_str());
    return n >= 1 && n <= CColorNeedleDlg::kColors && !m_pDlg->IsColorUsed(n - 1);
}

// A row outside the list is ignored, so callers may pass -1 for "no current row".
void CColorNeedleList::RedrawRow(int row) {
    CRect rc;
    if (row >= 0 && row < GetItemCount() && GetItemRect(row, &rc, LVIR_BOUNDS)) InvalidateRect(&rc);
}

void CColorNeedleList::DrawItem(LPDRAWITEMSTRUCT dis) {
    if (!dis || !dis->hDC || !m_pDlg) return;
    const int row = static_cast<int>(dis->itemID);
    const int n = std::atoi(GetItemText(row, 0).c_str());
    if (n < 1 || n > CColorNeedleDlg::kColors || !ActiveDesign()) return;
    CDC* dc = dis->hDC;
    COLORREF back = RGB(255, 255, 255), text = RGB(0, 0, 0);
    // The mask is tested first, so a masked row stays grey even when it is the current one.
    if (IsRowMasked(row)) back = RGB(192, 192, 192);
    else if (row == m_nCurRow) back = RGB(0, 0, 255), text = RGB(255, 255, 255);
    CRect bounds;
    GetItemRect(row, &bounds, LVIR_BOUNDS);
    dc->FillSolidRect(&bounds, back);
    dc->SetTextColor(text);
    dc->SetBkColor(back);
    CString number;
    number.Format("%d", n);
    dc->TextOut(bounds.left + 2, bounds.top, number);
    CRect cell;
    // Column 1 has no text; the thread colour filled in here is its whole content.
    if (GetSubItemRect(row, 1, LVIR_BOUNDS, cell)) dc->FillSolidRect(&cell, m_pDlg->ThreadColor(n - 1));
    if (GetSubItemRect(row, kNeedleColumn, LVIR_BOUNDS, cell)) {
        number.Format("%d", std::atoi(GetItemText(row, kNeedleColumn).c_str()));
        dc->TextOut(cell.left + 2, cell.top, number);
    }
}

void CColorNeedleList::OnLButtonDown(UINT nFlags, CPoint point) {
    // OnEndLabelEdit runs from the editor's focus handler, so taking the focus settles an open
    // edit before the press can change the current row.
    if (GetEditor()) SetFocus();
    LVHITTESTINFO info;
    info.pt = point;
    SubItemHitTest(&info);
    // Only a press outside the rows reaches the base class. A press on a row is handled here
    // alone, with m_nCurRow as the highlight instead of the control's selection.
    if (info.iItem < 0) {
        CListCtrl::OnLButtonDown(nFlags, point);
        return;
    }
    if (!GetEditor()) SetFocus();
    if (info.iItem == m_nCurRow) {
        // Wherever the needle column lies, a press in it arms the editor.
        if (info.iSubItem == kNeedleColumn) m_bArmed = 1;
    } else {
        const int old = m_nCurRow;
        m_nCurRow = info.iItem;
        RedrawRow(old);
        RedrawRow(m_nCurRow);
    }
}

void CColorNeedleList::OnLButtonUp(UINT nFlags, CPoint point) {
    // The release's own handling first: the editor must keep the focus.
    CListCtrl::OnLButtonUp(nFlags, point);
    if (m_bArmed) {
        // Disarmed before anything else, so one press asks for an editor at most once.
        m_bArmed = 0;
        LVHITTESTINFO info;
        info.pt = point;
        SubItemHitTest(&info);
        // The release must hit the same cell as the press; dragging off it before letting go
        // cancels the edit.
        if (info.iItem == m_nCurRow && info.iSubItem == kNeedleColumn) {
            const CString cell = GetItemText(info.iItem, kNeedleColumn);
            NMLVDISPINFO nm{};
            nm.hdr = NMHDR{GetSafeHwnd(), static_cast<UINT_PTR>(GetDlgCtrlID()), static_cast<UINT>(LVN_BEGINLABELEDIT)};
            nm.item.mask = LVIF_TEXT;
            nm.item.iItem = info.iItem;
            nm.item.iSubItem = kNeedleColumn;
            // The notification borrows the buffer of the local string. That holds because
            // SendMessage returns only after the notification has been handled.
            nm.item.pszText = const_cast<LPTSTR>(cell.c_str());
            nm.item.cchTextMax = static_cast<int>(cell.GetLength());
            if (CWnd* parent = GetParent())
                parent->SendMessage(WM_NOTIFY, static_cast<WPARAM>(GetDlgCtrlID()), reinterpret_cast<LPARAM>(&nm));
        }
    }
}

void CColorNeedleList::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
    // Moves the focus out of an open editor before the rows shift, so that it does not stay behind
    // over another cell.
    SetFocus();
    CListCtrl::OnHScroll(nSBCode, nPos, pScrollBar);
}

void CColorNeedleList::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
    SetFocus();
    CListCtrl::OnVScroll(nSBCode, nPos, pScrollBar);
}

LRESULT CColorNeedleList::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // Enter and Esc in an open editor end the edit, not the dialog.
    if (message == WM_GETDLGCODE && GetEditor())
        return CListCtrl::DefWindowProc(message, wParam, lParam) | DLGC_WANTALLKEYS;
    return CListCtrl::DefWindowProc(message, wParam, lParam);
}

// Takes the label-edit notifications that the parent hands back. Returning TRUE marks them as
// handled; everything else goes to the base class.
BOOL CColorNeedleList::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    if (message == WM_NOTIFY && lParam) {
        const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
        const int code = static_cast<int>(hdr->code);
        if (code == LVN_BEGINLABELEDIT) {
            const BOOL opened = OnBeginLabelEdit(reinterpret_cast<const NMLVDISPINFO*>(lParam));
            // Nonzero means that the in-place editor opened. For the list control the same value
            // means that it must not start a label edit of its own.
            if (pResult) *pResult = opened;
            return TRUE;
        }
        if (code == LVN_ENDLABELEDIT) {
            OnEndLabelEdit(reinterpret_cast<const NMLVDISPINFO*>(lParam));
            if (pResult) *pResult = 0;
            return TRUE;
        }
    }
    return CListCtrl::OnChildNotify(message, wParam, lParam, pResult);
}

BOOL CColorNeedleList::OnBeginLabelEdit(const NMLVDISPINFO* info) {
    const int row = info->item.iItem;
    const int n = std::atoi(GetItemText(row, 0).c_str());
    // Masked rows are made read-only here, as no editor opens for them.
    if (n < 1 || n > CColorNeedleDlg::kColors || IsRowMasked(row)) return 0;
    // The window goes before the object, since the object must live as long as its window does.
    if (m_pEditor && m_pEditor->GetSafeHwnd()) m_pEditor->DestroyWindow();
    m_pEditor.reset();
    const int column = info->item.iSubItem;
    CRect rc;
    if (!GetSubItemRect(row, column, LVIR_BOUNDS, rc)) return 0;
    m_pEditor = std::make_unique<CInPlaceEdit>(row, column, GetItemText(row, column));
    if (!m_pEditor->Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, rc, this, CInPlaceEdit::kControlId)) {
        m_pEditor.reset();
        return 0;
    }
    PlaceEditor(row, column);
    m_pEditor->FitToText();
    // One character is enough for the needle numbers 1 to 7.
    m_pEditor->SetLimitText(1);
    // One character: the number shown is selected so that typing replaces it.
    m_pEditor->SetSel(0, -1);
    return 1;
}

// Moves the editor over its cell, scrolling sideways if the column is not wholly visible. On an
// early return the editor keeps the rectangle it was created with.
void CColorNeedleList::PlaceEditor(int row, int column) {
    if (!m_pEditor || !EnsureVisible(row, TRUE) || column >= GetColumnCount()) return;
    const int width = GetColumnWidth(column);
    if (width <= kNarrowestNeedleColumn) return;
    int x = 0;
    // x is the distance from the row's left edge to the column: with widths 100, 60 and 110,
    // column 2 starts at 160.
    for (int c = 0; c < column; ++c) x += GetColumnWidth(c);
    CRect rowRect;
    GetItemRect(row, &rowRect, LVIR_BOUNDS);
    CRect client;
    GetClientRect(&client);
    if (rowRect.left + x < client.left || rowRect.left + x + width > client.right) {
        Scroll(CSize(rowRect.left + x, 0));
        // Puts the column's left edge at 0 to match the scroll. With left = -20 and x = 160 the
        // list scrolls by 140 and left becomes -160.
        rowRect.left -= rowRect.left + x;
    }
    CRect rc(rowRect.left + x + kNeedleEditorLeftInset, rowRect.top,
             rowRect.left + x + width + kNeedleEditorRightGrow, rowRect.bottom);
    rc.right = std::min(rc.right, client.right);
    m_pEditor->MoveWindow(&rc);
}

void CColorNeedleList::OnEndLabelEdit(const NMLVDISPINFO* info) {
    if (!m_pEditor) return;
    const int row = info->item.iItem;
    // A null text means that the edit was cancelled; the table stays as it is and only the window
    // is closed.
    if (info->item.pszText && row >= 0 && row < CColorNeedleDlg::kColors && m_pDlg) {
        // Empty or non-numeric text converts to 0, which the range check below refuses with the
        // message.
        const int needle = std::atoi(info->item.pszText);
        if (needle < 1 || needle > CColorNeedleDlg::kNeedles) {
            AfxMessageBox(LoadResString(kIdNeedleRange, 0), MB_ICONINFORMATION);
        } else {
            const int n = std::atoi(GetItemText(row, 0).c_str());
            if (n >= 1 && n <= CColorNeedleDlg::kColors) {
                // The table counts needles and colours from 0, the list from 1: typing 3 for
                // colour 12 stores 2 in m_table[11]. Storing it at once lets the edit survive a
                // refill of the list.
                m_pDlg->m_table[n - 1] = needle - 1;
                CString text;
                text.Format("%d", needle);
                SetItemText(row, kNeedleColumn, text);
                RedrawRow(row);
            }
        }
    }
    // The editor is inside its own focus handler: its window goes now, the
    // object with the next editor or the list.
    if (m_pEditor->GetSafeHwnd()) m_pEditor->DestroyWindow();
}

// ================================================================ needle dialog

BEGIN_MESSAGE_MAP(CColorNeedleDlg, CDialog)
ON_BN_CLICKED(kIdMaskUnused, &CColorNeedleDlg::OnMaskUnused)
ON_BN_CLICKED(kIdHideUnused, &CColorNeedleDlg::OnHideUnused)
ON_BN_CLICKED(kIdNeedleDefaults, &CColorNeedleDlg::OnDefault)
END_MESSAGE_MAP()

CColorNeedleDlg::CColorNeedleDlg(CWnd* pParent) : CDialog(IDD, pParent) {
    // Gives the table its default content, which stays in use if the caller sets no m_pTable.
    ResetColorNeedleTable(m_table);
    m_list.m_pDlg = this;
}

CColorNeedleDlg::~CColorNeedleDlg() = default;

// With a usage record, a negative indexOf entry means unused, and so does an index outside the
// record.
bool CColorNeedleDlg::IsColorUsed(int i) const {
    return !m_pUsage || (i >= 0 && i < ColourUsage::kCount && m_pUsage->indexOf[i] >= 0);
}

COLORREF CColorNeedleDlg::ThreadColor(int i) const {
    // The hook fills in count, so the index can be checked only after the call. A missing hook or
    // an index out of range gives black.
    int count = 0;
    const COLORREF* colours = g_pfnActiveThreadColors ? g_pfnActiveThreadColors(count) : nullptr;
    return colours && i >= 0 && i < count ? colours[i] : RGB(0, 0, 0);
}

void CColorNeedleDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Check(pDX, kIdMaskUnused, m_bMaskUnused);
    DDX_Check(pDX, kIdHideUnused, m_bHideUnused);
}

BOOL CColorNeedleDlg::OnInitDialog() {
    // The caller has to set m_pTable before the dialog opens, as this is where its values are
    // read.
    if (m_pTable) std::copy(m_pTable, m_pTable + kColors, m_table);
    // Without a design m_pUsage stays null, and then no row is masked or hidden.
    if (CDrawingDoc* doc = ActiveDesign()) {
        m_pUsage = std::make_unique<ColourUsage>();
        doc->GetColourUsage(*m_pUsage);
    }
    m_list.SubclassDlgItem(kIdNeedleList, this);
    CDialog::OnInitDialog();
    // Masking matters only while unused colours are listed, so hiding them disables the mask
    // switch.
    if (CWnd* mask = GetDlgItem(kIdMaskUnused)) mask->EnableWindow(!m_bHideUnused);
    CRect client;
    m_list.GetClientRect(&client);
    // Leaves room for the vertical scroll bar, so that the three columns fit beside it.
    const int r = client.Width() - GetSystemMetrics(SM_CXVSCROLL) - 1;
    // Shares the width 50:30:55. For r = 270 the columns get 100, 60 and 110; without a usable
    // width the plain shares serve as pixels.
    const int widths[3] = {r > 0 ? r * 50 / 135 : 50, r > 0 ? r * 30 / 135 : 30, r > 0 ? r * 55 / 135 : 55};
    const int titles[3] = {kIdColorNumberColumn, kIdColorColumn, kIdNeedleColumn};
    for (int c = 0; c < 3; ++c) m_list.InsertColumn(c, LoadResString(titles[c], 0), LVCFMT_LEFT, widths[c]);
    FillList();
    return TRUE;
}

void CColorNeedleDlg::FillList() {
    m_list.DeleteAllItems();
    // Row numbers change their meaning with a refill, so the current row is forgotten.
    m_list.m_nCurRow = -1;
    int row = 0;
    for (int i = 0; i < kColors; ++i) {
        // Only listed colours advance row: if the design uses just colours 1 and 5, they land in
        // rows 0 and 1.
        if (m_bHideUnused && m_pUsage && !IsColorUsed(i)) continue;
        CString text;
        text.Format("%d", i + 1);
        m_list.InsertItem(row, text);
        text.Format("%d", m_table[i] + 1);
        m_list.SetItemText(row, CColorNeedleList::kNeedleColumn, text);
        ++row;
    }
}

void CColorNeedleDlg::OnMaskUnused() {
    // The switch must be read into m_bMaskUnused first, because the repaint looks at the member.
    // The set of rows stays the same, so no refill is needed.
    UpdateData(TRUE);
    m_list.Invalidate();
}

void CColorNeedleDlg::OnHideUnused() {
    UpdateData(TRUE);
    if (CWnd* mask = GetDlgItem(kIdMaskUnused)) mask->EnableWindow(!m_bHideUnused);
    FillList();
}

void CColorNeedleDlg::OnDefault() {
    // Ends an open edit first; otherwise its number could be written over the restored defaults.
    SetFocus();
    ResetColorNeedleTable(m_table);
    FillList();
}

void CColorNeedleDlg::OnOK() {
    UpdateData(TRUE);
    // Entries outside 0 to 6 are not copied, so the caller's old value stays for those colours.
    if (m_pTable)
        for (int i = 0; i < kColors; ++i)
            if (m_table[i] >= 0 && m_table[i] < kNeedles) m_pTable[i] = m_table[i];
    CDialog::OnOK();
}

// ================================================================ loose threads

BEGIN_MESSAGE_MAP(CLooseThreadColorDlg, CDialog)
ON_NOTIFY(NM_DBLCLK, kIdLooseList, &CLooseThreadColorDlg::OnDblClk)
ON_BN_CLICKED(kIdSingleColor, &CLooseThreadColorDlg::OnSingleColor)
ON_BN_CLICKED(kIdUserColors, &CLooseThreadColorDlg::OnUserColors)
ON_BN_CLICKED(kIdAutoEnhance, &CLooseThreadColorDlg::OnAutoEnhance)
ON_BN_CLICKED(kIdSameAsThread, &CLooseThreadColorDlg::OnSameAsThread)
END_MESSAGE_MAP()

CLooseThreadColorDlg::CLooseThreadColorDlg(const COLORREF* threadColors, COutlinePenSet* pCallerSet, CWnd* pParent)
    : CDialog(IDD, pParent), m_pCallerSet(pCallerSet) {
    // Gives m_work defined values for a caller that passes no pen set.
    m_work.Reset();
    if (pCallerSet) {
        m_work.mode = pCallerSet->mode;
        m_work.uniqueCol = pCallerSet->uniqueCol;
        std::copy(pCallerSet->userlist, pCallerSet->userlist + COutlinePenSet::kColors, m_work.userlist);
    }
    // Without thread colours each row gets a computed one: i = 0 gives RGB(30,50,70), and i = 8
    // wraps to RGB(15,195,120). A given array must hold at least kRows entries.
    for (int i = 0; i < kRows; ++i)
        m_threadColors[i] = threadColors ? threadColors[i]
                                         : RGB(30 * (i + 1) % 255, 50 * (i + 1) % 255, 70 * (i + 1) % 255);
    ComputeShownColors();
    m_nRadio = m_work.mode;
}

CString CLooseThreadColorDlg::ColorText(COLORREF c) {
    CString text;
    text.Format("RGB(%d,%d,%d)", GetRValue(c), GetGValue(c), GetBValue(c));
    return text;
}

// Has to run after any change of mode, since RebuildRows shows only m_shownColors. The default
// branch shows the thread colours unchanged.
void CLooseThreadColorDlg::ComputeShownColors() {
    for (int i = 0; i < kRows; ++i) {
        switch (m_work.mode) {
        case kLooseModeSingle: m_shownColors[i] = m_work.uniqueCol; break;
        case kLooseModeOwn: m_shownColors[i] = m_work.userlist[i]; break;
        case kLooseModeLighter: m_shownColors[i] = CStitchShadeRenderer::ShadeColor(m_threadColors[i], kLighten); break;
        default: m_shownColors[i] = m_threadColors[i]; break;
        }
    }
}

// Passes all three columns as one text with semicolons between them, which cannot clash with the
// commas inside a colour. Red shown as blue in row 4 gives "RGB(255,0,0);RGB(0,0,255);5".
void CLooseThreadColorDlg::AddRow(int i, COLORREF thread, COLORREF shown) {
    CString number;
    number.Format("%d", i + 1);
    m_list.InsertItem(i, ColorText(thread) + ";" + ColorText(shown) + ";" + number);
}

void CLooseThreadColorDlg::RebuildRows() {
    m_list.DeleteAllItems();
    for (int i = 0; i < m_nRows; ++i) AddRow(i, m_threadColors[i], m_shownColors[i]);
}

void CLooseThreadColorDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    // The value exchanged is the button's position in the group that begins with kIdSingleColor,
    // hence the same number as the mode.
    DDX_Radio(pDX, kIdSingleColor, m_nRadio);
}

BOOL CLooseThreadColorDlg::OnInitDialog() {
    m_list.SubclassDlgItem(kIdLooseList, this);
    CDialog::OnInitDialog();
    CRect window;
    m_list.GetWindowRect(&window);
    CRect client;
    m_list.GetClientRect(&client);
    m_list.m_cxClient = client.Width();
    const int w = window.Width() > 0 ? window.Width() : 200;
    // The first two columns share the width and the last keeps about 30 pixels: w = 400 gives 176,
    // 176 and 30.
    const int c = w / 2 - 24;
    // Report rows are at least as tall as the small images, so this image list brings the rows to
    // kRowHeight.
    if (m_images.Create(std::max(c - 1, 1), CColorTextListCtrl::kRowHeight, ILC_COLOR24 | ILC_MASK, 1, 1))
        m_list.SetImageList(&m_images, LVSIL_SMALL);
    m_list.InsertColumn(0, LoadResString(kIdThreadColumn, 0), LVCFMT_LEFT, c);
    m_list.InsertColumn(1, LoadResString(kIdLooseColumn, 0), LVCFMT_LEFT, c);
    m_list.InsertColumn(2, LoadResString(kIdLooseNumberColumn, 0), LVCFMT_LEFT, w - 2 * c - 18);
    RebuildRows();
    m_list.SetItemState(9, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    return TRUE;
}

// Changes only the mode. uniqueCol and userlist stay, so going back to an earlier mode shows its
// colours again.
void CLooseThreadColorDlg::SetMode(int mode) {
    m_nRadio = mode;
    m_work.mode = mode;
    ComputeShownColors();
    RebuildRows();
}

void CLooseThreadColorDlg::OnSingleColor() { SetMode(0); }
void CLooseThreadColorDlg::OnUserColors() { SetMode(1); }
void CLooseThreadColorDlg::OnAutoEnhance() { SetMode(2); }
void CLooseThreadColorDlg::OnSameAsThread() { SetMode(3); }

void CLooseThreadColorDlg::OnDblClk(NMHDR* pNMHDR, LRESULT* pResult) {
    if (pResult) *pResult = 0;
    const auto* activate = reinterpret_cast<const NMLISTVIEW*>(pNMHDR);
    const int row = activate ? activate->iItem : -1;
    // Only the single and the own-colour mode have colours to choose; the other two are computed
    // from the thread colours. No row is ever skipped in this list, so row serves directly as the
    // colour index.
    if (row < 0 || row >= m_nRows || (m_work.mode != kLooseModeSingle && m_work.mode != kLooseModeOwn)) return;
    CColorDialog dlg(m_shownColors[row], CC_FULLOPEN, this);
    if (dlg.DoModal() != IDOK) return;
    const COLORREF chosen = dlg.GetColor();
    if (m_work.mode == kLooseModeSingle) {
        m_work.uniqueCol = chosen;
        // One colour applies to every row here, so the whole array changes and not just the row
        // clicked.
        std::fill(m_shownColors, m_shownColors + kRows, chosen);
    } else {
        m_work.userlist[row] = chosen;
        m_shownColors[row] = chosen;
    }
    RebuildRows();
}

void CLooseThreadColorDlg::OnOK() {
    // The base class ends the dialog first; m_work is a member and can still be read afterwards.
    CDialog::OnOK();
    if (!m_pCallerSet) return;
    m_pCallerSet->mode = m_work.mode;
    m_pCallerSet->uniqueCol = m_work.uniqueCol;
    std::copy(m_work.userlist, m_work.userlist + COutlinePenSet::kColors, m_pCallerSet->userlist);
}
