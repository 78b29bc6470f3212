/*
 * Paints report lists whose item text is also their colour data. For each row, a DrawItem method
 * calls BeginRow, which reads the text and state and lays down background and images, then parses
 * the text and paints swatches and numbers over it. EndRow comes last, so that the focus frame is
 * not painted over. The base class also tracks the client width for the background and repaints
 * selected rows when the focus moves.
 */
#include "ui/threads/colorlistctrl.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/gdi/dc.h"
#include "platform/gdi/gdiobj.h"
#include "platform/win/controls/ctrlmsg.h"
#include "platform/win/controls/imagelist.h"
#include "platform/win/sysinfo.h"

namespace {

// Twice kTextInset, so that a text which FitText accepts also fits between the two insets of its
// column; change them together.
constexpr int kColumnMargin = 12;
constexpr int kTextInset = 6;
constexpr int kNumberInset = 2;
constexpr int kMaxText = 260;
constexpr UINT kOverlayMask = 0x0F00;  // an item state's overlay image
constexpr size_t kShortestColorText = 5;
const char kEllipsis[] = "...";
const char kRgbOpen[] = "RGB(";
constexpr size_t kRgbOpenLength = 4;
// A second colour is looked for from this position of a loose-colour text.
constexpr size_t kSecondColorFrom = 7;
// From the ");" before the second colour to its first number.
constexpr size_t kSecondColorSkip = 6;

// Length of the text without its last whole (UTF-8) character.
size_t WithoutLastCharacter(const std::string& s) {
    if (s.empty()) return 0;
    // Steps back over UTF-8 continuation bytes (binary 10xxxxxx) to the lead byte. For one ASCII
    // letter followed by a three-byte character, n goes from 3 to 1 and the whole character is
    // dropped.
    size_t n = s.size() - 1;
    while (n > 0 && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) --n;
    return n;
}

}  // namespace

// ---------------------------------------------------------------- common

BOOL CColorTextListCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    // The caller's view type is replaced, while its other style bits stay. A list attached to a
    // dialog control does not pass through here and has to get these styles from the dialog
    // template.
    dwStyle = (dwStyle & ~LVS_TYPEMASK) | LVS_REPORT | LVS_OWNERDRAWFIXED | LVS_SHOWSELALWAYS;
    return CListCtrl::Create(dwStyle, rect, pParentWnd, nID);
}

COLORREF CColorTextListCtrl::ColorFromNumbers(const std::string& numbers) {
    int parts[3] = {0, 0, 0};
    size_t from = 0;
    for (int i = 0; i < 3; ++i) {
        const size_t comma = numbers.find(',', from);
        // Masking keeps the low byte, so "300,20" gives 44, 20 and 0. A trailing comma is
        // harmless: the next substr starts at the end of the string, is empty and reads as 0.
        parts[i] = std::atoi(numbers.substr(from, comma == std::string::npos ? std::string::npos : comma - from).c_str()) & 0xFF;
        if (comma == std::string::npos) break;
        from = comma + 1;
    }
    return RGB(parts[0], parts[1], parts[2]);
}

CString CColorTextListCtrl::FitText(const CString& text, int width, int margin,
                                    const std::function<int(const CString&)>& extent) {
    if (text.IsEmpty() || extent(text) + margin <= width) return text;
    // Whole characters go one by one, so that a Chinese character is never
    // split and any length of text is safe.
    const int dots = extent(CString(kEllipsis));
    std::string s = text.str();
    // The body runs first because the full text is already known not to fit. With 10 pixels per
    // character, a margin of 12 and a width of 80, "ABCDEFGH" shrinks to "ABC...", as 30 + 30 + 12
    // = 72 fits and one letter more makes 82. The loop also stops at a single remaining character,
    // so in a very narrow column the result can still be wider than the width.
    do {
        s.resize(WithoutLastCharacter(s));
    } while (WithoutLastCharacter(s) > 0 && extent(CString(s)) + dots + margin > width);
    return CString(s + kEllipsis);
}

CString CColorTextListCtrl::FitText(CDC* dc, const CString& text, int width, int margin) {
    if (!dc) return text;
    // Measures with the font currently selected in the DC, so the same font must be selected when
    // the text is drawn.
    return FitText(text, width, margin, [dc](const CString& t) { return static_cast<int>(dc->GetTextExtent(t).cx); });
}

void CColorTextListCtrl::MeasureItem(LPMEASUREITEMSTRUCT mis) {
    if (mis) mis->itemHeight = kRowHeight;
}

void CColorTextListCtrl::OnSize(UINT nType, int cx, int cy) {
    CListCtrl::OnSize(nType, cx, cy);
    m_cxClient = cx;
}

// On success the DC's text and background colours are left set for the row, and the callers'
// number and column texts rely on them. On false the row must not be drawn or passed to EndRow.
bool CColorTextListCtrl::BeginRow(LPDRAWITEMSTRUCT dis, Row& row, int rightLess) {
    if (!dis || !dis->hDC) return false;
    CDC* dc = dis->hDC;
    row.item = static_cast<int>(dis->itemID);
    // An itemID of all ones, which Windows sends for an empty list, becomes -1 and is rejected
    // here.
    if (row.item < 0 || row.item >= GetItemCount()) return false;
    LVITEM item;
    char text[kMaxText + 1] = {0};
    item.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_STATE;
    item.iItem = row.item;
    // Without a state mask the control would return no state bits, and selection, state image and
    // overlay would all be lost.
    item.stateMask = 0xFFFF;
    item.pszText = text;
    item.cchTextMax = kMaxText;
    GetItem(&item);
    row.text = text;
    row.selected = (item.state & LVIS_SELECTED) != 0;

    GetItemRect(row.item, &row.label, LVIR_LABEL);
    GetItemRect(row.item, &row.bounds, LVIR_BOUNDS);
    // Starts at the label, so the room for the images keeps its own background, and reaches the
    // client edge when the columns end before it.
    row.background = CRect(row.label.left, row.bounds.top, std::max<int>(row.bounds.right, m_cxClient) - rightLess,
                           row.bounds.bottom);
    dc->FillSolidRect(&row.background, GetSysColor(row.selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    dc->SetTextColor(GetSysColor(row.selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    dc->SetBkColor(GetSysColor(row.selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));

    // The row's mark stands in the room the row keeps before its label, at
    // the row's top-left corner.
    if (CImageList* states = GetImageList(LVSIL_STATE); states && (item.state & LVIS_STATEIMAGEMASK)) {
        const CPoint at(row.bounds.left, row.bounds.top);
        // The state image number sits in bits 12 to 15 and counts from 1, with 0 for none, while
        // the image list counts from 0: state 0x2000 draws image 1.
        states->Draw(dc, static_cast<int>((item.state & LVIS_STATEIMAGEMASK) >> 12) - 1, at, ILD_TRANSPARENT);
    }
    CRect icon;
    GetItemRect(row.item, &icon, LVIR_ICON);
    if (CImageList* small = GetImageList(LVSIL_SMALL); small && icon.Width() > 1) {
        const UINT blend = (item.state & (LVIS_CUT | LVIS_SELECTED)) ? ILD_BLEND50 : ILD_TRANSPARENT;
        // The overlay bits have the same position in an item state as in the draw flags, so they
        // are passed on without a shift.
        small->DrawEx(dc, item.iImage, icon.TopLeft(), CSize(16, 16), 0, RGB(255, 0, 0),
                      blend | (item.state & kOverlayMask));
    }
    return true;
}

void CColorTextListCtrl::EndRow(CDC* dc, const Row& row) {
    // Highlighting in BeginRow does not depend on the focus; this frame does, which is why a focus
    // change needs a repaint.
    if ((GetItemState(row.item, LVIS_FOCUSED) & LVIS_FOCUSED) && GetFocus() == this) {
        CBrush frame(GetSysColor(COLOR_WINDOWTEXT));
        dc->FrameRect(&row.background, &frame);
    }
}

void CColorTextListCtrl::RedrawSelectedItems() {
    if (!GetSafeHwnd() || (GetStyle() & LVS_TYPEMASK) != LVS_REPORT) return;
    const bool all = (GetStyle() & LVS_SHOWSELALWAYS) == 0;
    for (int i = GetNextItem(-1, LVNI_SELECTED); i >= 0; i = GetNextItem(i, LVNI_SELECTED)) {
        CRect r;
        if (GetItemRect(i, &r, LVIR_BOUNDS)) {
            CRect label;
            GetItemRect(i, &label, LVIR_LABEL);
            r.left = label.left;
            // No erase is asked for, since BeginRow fills this area itself; erasing first would
            // only add flicker.
            InvalidateRect(&r, FALSE);
        }
        if (!all) break;
    }
    UpdateWindow();
}

void CColorTextListCtrl::OnSetFocus(CWnd* pOldWnd) {
    CListCtrl::OnSetFocus(pOldWnd);
    // Focus coming back from a child of the list, such as its label edit box, triggers no repaint.
    if (pOldWnd && pOldWnd->GetParent() == this) return;
    RedrawSelectedItems();
}

void CColorTextListCtrl::OnKillFocus(CWnd* pNewWnd) {
    CListCtrl::OnKillFocus(pNewWnd);
    if (pNewWnd && pNewWnd->GetParent() == this) return;
    RedrawSelectedItems();
}

// ---------------------------------------------------------------- colour cells

COLORREF CColorCellListCtrl::ParseColorText(const CString& text) {
    const std::string& s = text.str();
    // The length check must come first: on a shorter text the start position or the unsigned
    // length below would run out of range. "RGB(255,0,0)" has 12 characters, so 7 are taken from
    // position 4, "255,0,0".
    if (s.size() <= kShortestColorText) return RGB(0, 0, 0);
    return ColorFromNumbers(s.substr(kRgbOpenLength, s.size() - kRgbOpenLength - 1));
}

void CColorCellListCtrl::DrawItem(LPDRAWITEMSTRUCT dis) {
    Row row;
    if (!BeginRow(dis, row, 0)) return;
    CDC* dc = dis->hDC;
    const int scroll = GetScrollPos(SB_HORZ);
    const int w = row.label.Width();
    // Unscrolled, a label from 0 to 120 gets its swatch from 60 to 100, which leaves the left half
    // for the row number.
    CRect swatch(row.label.left + w / 2 - scroll, row.label.top, row.label.left + w * 5 / 6 - scroll, row.label.bottom);
    dc->FillSolidRect(&swatch, ParseColorText(row.text));
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    CString number;
    // The number comes from the row's position, not from its text, so it changes when rows are
    // inserted or removed above.
    number.Format("%d", row.item + 1);
    CRect numberRect = row.label;
    numberRect.DeflateRect(kNumberInset, 0);
    dc->DrawText(number, &numberRect, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_NOCLIP);

    CRect cell = row.label;
    for (int column = 1; column < GetColumnCount(); ++column) {
        const int cx = GetColumnWidth(column);
        // Each cell starts where the previous one ended, so the columns are taken to stand in
        // index order from the label on.
        cell.left = cell.right;
        cell.right = cell.left + cx;
        LVCOLUMN info;
        info.mask = LVCF_FMT;
        GetColumn(column, &info);
        const CString text = GetItemText(row.item, column);
        const CString shown = FitText(dc, text, cx, kColumnMargin);
        UINT format = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_NOCLIP;
        // A shortened text reads from its start; right-aligned columns are
        // drawn from the left too.
        if (shown.str() == text.str() && (info.fmt & LVCFMT_JUSTIFYMASK) == LVCFMT_CENTER) format |= DT_CENTER;
        CRect inner(cell.left + kTextInset, cell.top, cell.right - kTextInset, cell.bottom);
        dc->DrawText(shown, &inner, format);
    }
    dc->SetBkMode(oldMode);
    EndRow(dc, row);
}

void CColorCellListCtrl::OnLButtonDown(UINT nFlags, CPoint point) {
    // The base handling can run other code that destroys the window, so the handle is compared
    // before the parent is asked for.
    const HWND self = m_hWnd;
    CColorTextListCtrl::OnLButtonDown(nFlags, point);
    if (m_hWnd == self && GetParent()) GetParent()->SendMessage(WM_COMMAND, kLButtonDownCommand, 0);
}

// ---------------------------------------------------------------- loose colours

CLooseColorListCtrl::Parsed CLooseColorListCtrl::ParseRowText(const CString& text) {
    // In "RGB(1,2,3);RGB(4,5,6);7" the first colour is read from position 4 up to the bracket at
    // 9. The search for ");" also finds 9, and 6 further on, at 15, the second colour's numbers
    // begin. The last semicolon, at 21, leads to the number 7.
    Parsed p;
    const std::string& s = text.str();
    if (s.size() <= kRgbOpenLength || s.compare(0, kRgbOpenLength, kRgbOpen) != 0) return p;
    const size_t firstClose = s.find(')');
    p.hasColor = true;
    p.color = ColorFromNumbers(s.substr(kRgbOpenLength, firstClose == std::string::npos ? std::string::npos
                                                                                        : firstClose - kRgbOpenLength));
    const size_t split = s.find(");", kSecondColorFrom);
    if (split != std::string::npos && split + kSecondColorSkip <= s.size()) {
        const size_t from = split + kSecondColorSkip;
        const size_t close = s.find(')', from);
        if (close != std::string::npos) {
            p.hasLoose = true;
            p.loose = ColorFromNumbers(s.substr(from, close - from));
        }
    }
    // Looked for independently of the second colour: "RGB(1,2,3);7" yields a number but no loose
    // colour.
    const size_t last = s.rfind(';');
    if (last != std::string::npos) {
        p.hasNumber = true;
        p.number = std::atoi(s.c_str() + last + 1);
    }
    return p;
}

void CLooseColorListCtrl::DrawItem(LPDRAWITEMSTRUCT dis) {
    // Column widths are asked for only when the column exists; a missing one counts as 0.
    const int third = GetColumnCount() > 2 ? GetColumnWidth(2) : 0;
    Row row;
    if (!BeginRow(dis, row, third + 1)) return;
    CDC* dc = dis->hDC;
    const Parsed p = ParseRowText(row.text);
    const int scroll = GetScrollPos(SB_HORZ);
    // Each part is drawn only when the parts before it could be read.
    if (!p.hasColor) return;
    CRect icon;
    GetItemRect(row.item, &icon, LVIR_ICON);
    const int w = icon.Width();
    // An eighth stays free on each side, so an unscrolled 80-pixel icon area starting at 0 has its
    // swatch from 10 to 70.
    CRect swatch(icon.left + w / 8 - scroll, icon.top, icon.left + w * 7 / 8 - scroll, icon.bottom);
    dc->FillSolidRect(&swatch, p.color);
    if (!p.hasLoose) return;
    const int first = GetColumnCount() > 0 ? GetColumnWidth(0) : 0;
    const int second = GetColumnCount() > 1 ? GetColumnWidth(1) : 0;
    CRect loose(row.bounds.left + first + second / 8 - scroll, row.bounds.top,
                row.bounds.left + first + second * 7 / 8 - scroll, row.bounds.bottom);
    dc->FillSolidRect(&loose, p.loose);
    if (!p.hasNumber) return;
    CString number;
    number.Format("%d", p.number);
    // With columns of 80, 80 and 40 pixels the number starts at 80 + 80 + 10 = 170 from the row's
    // left edge.
    CRect at(row.bounds.left + first + second + third / 4, row.bounds.top, row.bounds.right, row.bounds.bottom);
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    dc->DrawText(number, &at, DT_SINGLELINE | DT_TOP | DT_NOPREFIX);
    dc->SetBkMode(oldMode);
    EndRow(dc, row);
}
