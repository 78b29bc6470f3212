/*
 * Lets the user pick one of a table of colours from a two-column list of swatches and numbers.
 * CChangeColorDlg writes each colour into its row as text with FormatRGBText, and
 * CColorListCtrl::DrawItem reads it back with ParseRGBText to paint the swatch, so the two formats
 * must stay in step. The caller sets the colour table, its count and the first selection before
 * the dialog opens, and reads the selection back after OK.
 */
#include "ui/colorchoicedlg.h"

#include <cstdlib>

#include "foundation/restext.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdiobj.h"
#include "platform/win/ctrlmsg.h"
#include "platform/win/sysinfo.h"

namespace {

constexpr UINT kIdColourColumn = 3644;  // "颜色"
constexpr UINT kIdNumberColumn = 4053;  // "序号"
constexpr int kColumnMargin = 12;
constexpr int kTextInset = 6;
const char kEllipsis[] = "...";

// Length of the text without its last whole (UTF-8) character.
int WithoutLastCharacter(const std::string& s) {
    // Steps back over UTF-8 continuation bytes (10xxxxxx) to the lead byte. A one-byte letter
    // followed by a three-byte Chinese character has size 4: n goes 3, 2, 1 and the answer is 1,
    // the letter alone.
    int n = static_cast<int>(s.size());
    if (n <= 0) return 0;
    --n;
    while (n > 0 && (static_cast<unsigned char>(s[static_cast<size_t>(n)]) & 0xC0) == 0x80) --n;
    return n;
}

}  // namespace

// ---------------------------------------------------------------- list

BOOL CColorListCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    // The caller's view type bits are cleared first, as they would otherwise mix with the report
    // type. The owner-draw style is what makes the list ask for DrawItem.
    dwStyle = (dwStyle & ~LVS_TYPEMASK) | LVS_REPORT | LVS_OWNERDRAWFIXED | LVS_SHOWSELALWAYS;
    return CListCtrl::Create(dwStyle, rect, pParentWnd, nID);
}

COLORREF CColorListCtrl::ParseRGBText(const CString& text) {
    const std::string& s = text.str();
    // The shortest text FormatRGBText makes, "RGB(0,0,0)", has ten characters and passes this
    // test.
    if (s.size() <= 5) return 0;
    const size_t open = s.find("RGB(");
    const size_t close = s.rfind(')');
    // The last test keeps the length passed to substr from going below zero, as when a ")" stands
    // before the "RGB(".
    if (open == std::string::npos || close == std::string::npos || close < open + 4) return 0;
    const std::string inner = s.substr(open + 4, close - open - 4);
    int parts[3] = {0, 0, 0};
    size_t from = 0;
    // Missing parts stay 0, and each number keeps its low eight bits, so 256 counts as 0.
    // "RGB(255,128,0)" gives 255 + 256 * 128 + 0 = 33023.
    for (int i = 0; i < 3 && from <= inner.size(); ++i) {
        const size_t comma = inner.find(',', from);
        const std::string piece = inner.substr(from, comma == std::string::npos ? std::string::npos : comma - from);
        parts[i] = std::atoi(piece.c_str()) & 0xFF;
        if (comma == std::string::npos) break;
        from = comma + 1;
    }
    return static_cast<COLORREF>(parts[0] + 256 * parts[1] + 65536 * parts[2]);
}

CString CColorListCtrl::FitTextWithEllipsis(const CString& text, int width, int margin,
                                            const std::function<int(const CString&)>& extent) {
    // The margin counts in both tests. With 10 pixels a letter, dots of 30, margin 12 and width
    // 90, "abcdefgh" needs 92 and is cut; five letters with dots still need 92, four need 82, so
    // the result is "abcd...".
    if (text.IsEmpty() || extent(text) + margin <= width) return text;
    // Whole characters go one by one, so that a Chinese character is never
    // split and any length of text is safe.
    const int dots = extent(CString(kEllipsis));
    std::string s = text.str();
    // At least one character goes, since the full text is known not to fit. The loop stops at the
    // last remaining character, so in a very narrow column the result can still be wider than
    // asked.
    do {
        s.resize(static_cast<size_t>(WithoutLastCharacter(s)));
    } while (s.size() > 1 && extent(CString(s)) + dots + margin > width && WithoutLastCharacter(s) > 0);
    return CString(s + kEllipsis);
}

CString CColorListCtrl::FitTextWithEllipsis(CDC* dc, const CString& text, int width, int margin) {
    // Without a device context nothing can be measured, and the text comes back whole.
    if (!dc) return text;
    return FitTextWithEllipsis(text, width, margin, [dc](const CString& t) { return static_cast<int>(dc->GetTextExtent(t).cx); });
}

void CColorListCtrl::MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) {
    if (lpMeasureItemStruct) lpMeasureItemStruct->itemHeight = kRowHeight;
}

void CColorListCtrl::OnSize(UINT nType, int cx, int cy) {
    CListCtrl::OnSize(nType, cx, cy);
    // DrawItem uses this width to carry the highlight past the last column to the client edge.
    m_cxClient = cx;
}

void CColorListCtrl::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) {
    if (!lpDrawItemStruct || !lpDrawItemStruct->hDC) return;
    CDC* dc = lpDrawItemStruct->hDC;
    const int item = static_cast<int>(lpDrawItemStruct->itemID);
    // Guards the calls below against an item number that is no row of the list.
    if (item < 0 || item >= GetItemCount()) return;
    const UINT state = GetItemState(item, LVIS_SELECTED | LVIS_FOCUSED);
    const bool selected = (state & LVIS_SELECTED) != 0;

    CRect label;
    GetItemRect(item, &label, LVIR_LABEL);
    CRect bounds;
    GetItemRect(item, &bounds, LVIR_BOUNDS);
    CRect highlight(label.left, bounds.top, bounds.right, bounds.bottom);
    if (highlight.right < m_cxClient) highlight.right = m_cxClient;

    dc->FillSolidRect(&highlight, GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    dc->SetTextColor(GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    dc->SetBkMode(TRANSPARENT);

    // The swatch: the middle three quarters of the first column.
    const int w = label.Width();
    const int scroll = GetScrollPos(SB_HORZ);
    CRect swatch(label.left + w / 8 - scroll, label.top, label.left + 7 * w / 8 - scroll, label.bottom);
    // The colour comes from the row's own text, not from the dialog's table, so changing the text
    // of column 0 changes the swatch.
    dc->FillSolidRect(&swatch, ParseRGBText(GetItemText(item, 0)));

    // Column 0 holds only the swatch; the text columns follow from its right edge, and left grows
    // by each column's width.
    int left = label.right;
    for (int column = 1; column < GetColumnCount(); ++column) {
        const int cx = GetColumnWidth(column);
        LVCOLUMN info{};
        info.mask = LVCF_FMT;
        GetColumn(column, &info);
        const CString text = GetItemText(item, column);
        const CString shown = FitTextWithEllipsis(dc, text, cx, kColumnMargin);
        UINT format = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_NOCLIP;
        // A shortened text reads from its start.
        if (shown.str() == text.str()) {
            if ((info.fmt & LVCFMT_JUSTIFYMASK) == LVCFMT_RIGHT) format |= DT_RIGHT;
            else if ((info.fmt & LVCFMT_JUSTIFYMASK) == LVCFMT_CENTER) format |= DT_CENTER;
        }
        // The insets of 6 on both sides add up to kColumnMargin: in a column 100 wide, a text of
        // up to 88 pixels is left whole and its cell is 88 wide.
        CRect cell(left + kTextInset, bounds.top, left + cx - kTextInset, bounds.bottom);
        dc->DrawText(shown, &cell, format);
        left += cx;
    }
    // Drawn last, so that the fills and texts above don't cover the frame.
    if ((state & LVIS_FOCUSED) && GetFocus() == this) {
        CBrush frame(GetSysColor(COLOR_WINDOWTEXT));
        dc->FrameRect(&highlight, &frame);
    }
}

void CColorListCtrl::RedrawSelectedItems() {
    if (!GetSafeHwnd() || (GetStyle() & LVS_TYPEMASK) != LVS_REPORT) return;
    const bool single = (GetStyle() & LVS_SINGLESEL) != 0;
    // The search starts after row -1, that is at row 0, and ends when no further selected row is
    // found.
    for (int i = GetNextItem(-1, LVNI_SELECTED); i >= 0; i = GetNextItem(i, LVNI_SELECTED)) {
        CRect r;
        if (GetItemRect(i, &r, LVIR_BOUNDS)) InvalidateRect(&r, FALSE);
        if (single) break;
    }
    UpdateWindow();
}

void CColorListCtrl::OnSetFocus(CWnd* pOldWnd) {
    CListCtrl::OnSetFocus(pOldWnd);
    // Focus passing between the list and one of its own child windows causes no repaint here.
    if (pOldWnd && pOldWnd->GetParent() == this) return;
    RedrawSelectedItems();
}

void CColorListCtrl::OnKillFocus(CWnd* pNewWnd) {
    CListCtrl::OnKillFocus(pNewWnd);
    if (pNewWnd && pNewWnd->GetParent() == this) return;
    RedrawSelectedItems();
}

// ---------------------------------------------------------------- dialog

CChangeColorDlg::CChangeColorDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

CString CChangeColorDlg::FormatRGBText(COLORREF colour) {
    CString text;
    // GetRValue and its companions give 0 to 255, so ParseRGBText gets the same colour back.
    text.Format("RGB(%d,%d,%d)", static_cast<int>(GetRValue(colour)), static_cast<int>(GetGValue(colour)),
                static_cast<int>(GetBValue(colour)));
    return text;
}

BOOL CChangeColorDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    // The control must be attached to m_list before the calls below can reach it.
    m_list.SubclassDlgItem(kIdList, this);
    CRect client;
    m_list.GetClientRect(&client);
    // Set by hand, because no size message need arrive between attaching and the first painting.
    m_list.m_cxClient = client.Width();
    CRect window;
    m_list.GetWindowRect(&window);
    const int half = window.Width() / 2;
    m_list.InsertColumn(0, LoadResString(kIdColourColumn, 0), LVCFMT_LEFT, half);
    m_list.InsertColumn(1, LoadResString(kIdNumberColumn, 0), LVCFMT_CENTER, half);
    if (m_pColors && m_nCount > 0) {
        for (int i = 0; i < m_nCount; ++i) {
            m_list.InsertItem(i, FormatRGBText(m_pColors[i]));
            CString number;
            number.Format("%d", i + 1);
            m_list.SetItemText(i, 1, number);
        }
        // A selection past the end falls on the last row, so 5 with three colours becomes 2; a
        // negative one selects nothing.
        if (m_nSelection >= m_nCount) m_nSelection = m_nCount - 1;
        if (m_nSelection >= 0) {
            m_list.SetItemState(m_nSelection, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
            m_list.EnsureVisible(m_nSelection, FALSE);
        }
    }
    return TRUE;
}

void CChangeColorDlg::OnOK() {
    // The selection is read while the list still exists, before the base class ends the dialog.
    m_nSelection = m_list.GetSafeHwnd() ? m_list.GetNextItem(-1, LVNI_SELECTED) : -1;
    CDialog::OnOK();
}
