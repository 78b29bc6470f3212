/*
 * Keeps the columns and items of a list, paints them as rows or icon cells, and turns mouse and
 * keys into selection, check marks, drags and label edits. Items live in one vector and are
 * addressed by index; the state bits hold selection, focus and the state image. State changes go
 * through ChangeState, which tells the parent, apart from those made while an item is inserted or
 * check boxes are switched on. Painting and hit testing share GetItemRect, so what is drawn and
 * what is clicked agree. The parent may change or destroy the list while it handles a
 * notification, so code after one checks a copy of m_pAlive or the item count again.
 */
#include "platform/win/controls/listctrl.h"

#include <QFontMetrics>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/gdi/dc.h"
#include "platform/win/controls/imagelist.h"
#include "platform/win/keystate.h"
#include "platform/win/sysinfo.h"
#include "platform/win/windc.h"

IMPLEMENT_DYNAMIC(CListCtrl, CWnd)

namespace {
constexpr int kDefaultColumnWidth = 60;
constexpr int kRowGap = 4;        // text height to row height
constexpr int kHeaderGap = 6;     // text height to header height
constexpr int kStateIcon = 16;    // check boxes
constexpr int kSmallIcon = 16;
constexpr int kLargeIcon = 32;
constexpr int kIconCell = 75;     // width of an icon-view cell
constexpr int kTextInset = 6;     // text to cell edge
constexpr int kCheckInset = 3;    // check box frame inside its state icon
constexpr int kDragDistance = 4;  // pointer travel that starts a drag
constexpr int kWheelRows = 3;
// State images count from 1, as 0 means that the item has none.
constexpr UINT kCheckedImage = 2;
constexpr UINT kClearImage = 1;

// The icons of the icon view are the size of the images of its normal
// image list (thumbnails of 80 x 60 take cells to fit them, as the system's
// spacing follows its icons); without a list, the standard large icon.
CSize LargeIconSize(const CImageList* images) {
    // A list that has no size yet counts as no list.
    const CSize s = images ? images->GetImageSize() : CSize(0, 0);
    return s.cx > 0 && s.cy > 0 ? s : CSize(kLargeIcon, kLargeIcon);
}
int IconCellWidth(const CImageList* images) {
    // The standard margin, 75 - 32 = 43, is kept around wider icons: images of 80 give cells of
    // 123, and those of 32 give 75.
    return std::max(kIconCell, static_cast<int>(LargeIconSize(images).cx) + kIconCell - kLargeIcon);
}
// The state image number starts at bit 12 of an item's state: a checked item has 0x2000.
constexpr int kStateImageShift = 12;

UINT AlignFlags(int fmt) {
    switch (fmt & LVCFMT_JUSTIFYMASK) {
    case LVCFMT_RIGHT: return DT_RIGHT;
    case LVCFMT_CENTER: return DT_CENTER;
    default: return DT_LEFT;
    }
}

// The edit of a label being edited: Enter keeps the text, Esc drops it,
// and losing the focus keeps it.
class CLabelEdit : public CEdit {
public:
    explicit CLabelEdit(CListCtrl* list) : m_pList(list) {}
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        // Asks for all keys, so that a dialog doesn't take Enter and Esc for its buttons.
        if (message == WM_GETDLGCODE) return CEdit::DefWindowProc(message, wParam, lParam) | DLGC_WANTALLKEYS;
        if (message == WM_KEYDOWN && (wParam == VK_RETURN || wParam == VK_ESCAPE)) {
            // EndLabelEdit destroys this edit's window, so the key goes no further.
            m_pList->EndLabelEdit(wParam == VK_RETURN);
            return 0;
        }
        return CEdit::DefWindowProc(message, wParam, lParam);
    }
    void OnKillFocus(CWnd* pNewWnd) override {
        CEdit::OnKillFocus(pNewWnd);
        // When Enter or Esc ends the edit, the window's destruction may bring the loss of focus
        // here as well; m_bEnding makes that second call return at once.
        m_pList->EndLabelEdit(true);
    }

private:
    CListCtrl* m_pList;
};
}  // namespace

CListCtrl::CListCtrl()
    : m_crBk(GetSysColor(COLOR_WINDOW)), m_crText(GetSysColor(COLOR_WINDOWTEXT)), m_crTextBk(CLR_NONE) {}

CListCtrl::~CListCtrl() {
    m_bDestructing = true;
    m_bEnding = true;  // no label edit ends into a list that is going
    // The window goes while the members of this class still exist, as its messages may use them.
    if (GetSafeHwnd()) DestroyWindow();
}

BOOL CListCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create(nullptr, nullptr, style, rect, parent, id);
}

// ------------------------------------------------------------ columns

int CListCtrl::InsertColumn(int nCol, LPCTSTR heading, int nFormat, int nWidth, int) {
    // An index past the last column appends, a negative one inserts at the front.
    nCol = std::clamp(nCol, 0, GetColumnCount());
    m_columns.insert(m_columns.begin() + nCol, Column{CString(heading ? heading : ""), nFormat,
                                                      nWidth < 0 ? kDefaultColumnWidth : nWidth});
    // An item's texts may be fewer than the columns, and the missing ones read as empty. So a gap
    // is needed just where a text would shift: {A, B} with a new column 1 becomes {A, "", B}. An
    // insert at 0 leaves the texts as they are.
    for (Item& it : m_items)
        if (static_cast<int>(it.texts.size()) > nCol && nCol > 0) it.texts.insert(it.texts.begin() + nCol, CString());
    Invalidate();
    return nCol;
}

BOOL CListCtrl::DeleteColumn(int nCol) {
    if (nCol < 0 || nCol >= GetColumnCount()) return FALSE;
    m_columns.erase(m_columns.begin() + nCol);
    // Items whose texts end before this column have nothing to remove.
    for (Item& it : m_items)
        if (static_cast<int>(it.texts.size()) > nCol) it.texts.erase(it.texts.begin() + nCol);
    Invalidate();
    return TRUE;
}

BOOL CListCtrl::GetColumn(int nCol, LVCOLUMN* c) const {
    if (!c || nCol < 0 || nCol >= GetColumnCount()) return FALSE;
    const Column& col = m_columns[static_cast<size_t>(nCol)];
    // Fields not named in the mask are left as the caller had them.
    if (c->mask & LVCF_FMT) c->fmt = col.fmt;
    if (c->mask & LVCF_WIDTH) c->cx = col.cx;
    if (c->mask & LVCF_SUBITEM) c->iSubItem = nCol;
    if ((c->mask & LVCF_TEXT) && c->pszText && c->cchTextMax > 0) {
        // One character is kept for the closing zero: a buffer of 5 gets at most 4.
        const size_t n = std::min<size_t>(static_cast<size_t>(col.text.GetLength()), static_cast<size_t>(c->cchTextMax - 1));
        std::memcpy(c->pszText, col.text.c_str(), n);
        c->pszText[n] = '\0';
    }
    return TRUE;
}

int CListCtrl::GetColumnWidth(int nCol) const {
    return nCol >= 0 && nCol < GetColumnCount() ? m_columns[static_cast<size_t>(nCol)].cx : 0;
}

BOOL CListCtrl::SetColumnWidth(int nCol, int cx) {
    if (nCol < 0 || nCol >= GetColumnCount()) return FALSE;
    m_columns[static_cast<size_t>(nCol)].cx = std::max(0, cx);
    Invalidate();
    return TRUE;
}

// ------------------------------------------------------------ items

int CListCtrl::InsertItem(int nItem, LPCTSTR text) {
    LVITEM it;
    it.mask = LVIF_TEXT;
    it.iItem = nItem;
    it.pszText = const_cast<LPTSTR>(text);
    return InsertItem(&it);
}

int CListCtrl::InsertItem(int nItem, LPCTSTR text, int nImage) {
    LVITEM it;
    it.mask = LVIF_TEXT | LVIF_IMAGE;
    it.iItem = nItem;
    it.pszText = const_cast<LPTSTR>(text);
    it.iImage = nImage;
    return InsertItem(&it);
}

int CListCtrl::InsertItem(const LVITEM* p) {
    // An item is inserted by its label; texts of further columns are set afterwards with
    // SetItemText.
    if (!p || p->iSubItem != 0) return -1;
    const int at = std::clamp(p->iItem, 0, GetItemCount());
    Item it;
    // There is a text 0 even when none was given.
    it.texts.emplace_back((p->mask & LVIF_TEXT) && p->pszText ? p->pszText : "");
    if (p->mask & LVIF_IMAGE) it.image = p->iImage;
    if (p->mask & LVIF_PARAM) it.data = p->lParam;
    // Stored directly, so a new item that is already selected sends no LVN_ITEMCHANGED.
    if (p->mask & LVIF_STATE) it.state = p->state & p->stateMask;
    // With check boxes on, a new item without a state image starts unchecked.
    if ((m_dwLvExStyle & LVS_EX_CHECKBOXES) && !(it.state & LVIS_STATEIMAGEMASK))
        it.state |= INDEXTOSTATEIMAGEMASK(kClearImage);
    m_items.insert(m_items.begin() + at, std::move(it));
    // The anchor of a range selection stays on its item when one is inserted before or at it.
    if (m_nAnchor >= at) ++m_nAnchor;
    // Sent after the insert, so that Notify finds the item and passes its data.
    Notify(LVN_INSERTITEM, at);
    Invalidate();
    return at;
}

BOOL CListCtrl::DeleteItem(int nItem) {
    if (nItem < 0 || nItem >= GetItemCount()) return FALSE;
    // The edit is dropped while its index still means this item.
    if (nItem == m_nEditItem) EndLabelEdit(false);
    // Sent before the item is erased, so that the parent still gets its data, for instance to free
    // it.
    Notify(LVN_DELETEITEM, nItem);
    if (nItem >= GetItemCount()) return FALSE;  // the parent removed it meanwhile
    m_items.erase(m_items.begin() + nItem);
    if (m_nAnchor == nItem) m_nAnchor = -1;
    else if (m_nAnchor > nItem) --m_nAnchor;
    // The first row shown must stay a valid one; with the last item gone it is 0.
    m_nTop = std::clamp(m_nTop, 0, std::max(0, GetItemCount() - 1));
    Invalidate();
    return TRUE;
}

BOOL CListCtrl::DeleteAllItems() {
    // Ends an open edit without saving. The items then go without an LVN_DELETEITEM for each.
    EndLabelEdit(false);
    m_items.clear();
    m_nTop = 0;
    m_nAnchor = -1;
    Invalidate();
    return TRUE;
}

BOOL CListCtrl::SetItemText(int nItem, int nSubItem, LPCTSTR text) {
    // Sub-item 0 can be set in a list without columns, as its text is the label.
    if (nItem < 0 || nItem >= GetItemCount() || nSubItem < 0 || (nSubItem > 0 && nSubItem >= GetColumnCount()))
        return FALSE;
    auto& texts = m_items[static_cast<size_t>(nItem)].texts;
    // Sub-items between the last one set and this one become empty.
    if (static_cast<int>(texts.size()) <= nSubItem) texts.resize(static_cast<size_t>(nSubItem) + 1);
    texts[static_cast<size_t>(nSubItem)] = text ? text : "";
    Invalidate();
    return TRUE;
}

CString CListCtrl::GetItemText(int nItem, int nSubItem) const {
    if (nItem < 0 || nItem >= GetItemCount() || nSubItem < 0) return CString();
    const auto& texts = m_items[static_cast<size_t>(nItem)].texts;
    return nSubItem < static_cast<int>(texts.size()) ? texts[static_cast<size_t>(nSubItem)] : CString();
}

int CListCtrl::GetItemText(int nItem, int nSubItem, LPTSTR buf, int nLen) const {
    if (!buf || nLen <= 0) return 0;
    const CString s = GetItemText(nItem, nSubItem);
    const int n = std::min(s.GetLength(), nLen - 1);
    std::memcpy(buf, s.c_str(), static_cast<size_t>(n));
    buf[n] = '\0';
    // The count leaves out the closing zero.
    return n;
}

BOOL CListCtrl::GetItem(LVITEM* p) const {
    if (!p || p->iItem < 0 || p->iItem >= GetItemCount()) return FALSE;
    const Item& it = m_items[static_cast<size_t>(p->iItem)];
    // GetItemText returns without writing when the buffer is null or has no length.
    if (p->mask & LVIF_TEXT) GetItemText(p->iItem, p->iSubItem, p->pszText, p->cchTextMax);
    if (p->mask & LVIF_IMAGE) p->iImage = it.image;
    if (p->mask & LVIF_PARAM) p->lParam = it.data;
    if (p->mask & LVIF_STATE) p->state = it.state & p->stateMask;
    return TRUE;
}

BOOL CListCtrl::SetItem(const LVITEM* p) {
    if (!p || p->iItem < 0 || p->iItem >= GetItemCount()) return FALSE;
    // The text comes first, as it alone can fail; the other fields are then still untouched.
    if ((p->mask & LVIF_TEXT) && !SetItemText(p->iItem, p->iSubItem, p->pszText)) return FALSE;
    Item& it = m_items[static_cast<size_t>(p->iItem)];
    if (p->mask & LVIF_IMAGE) it.image = p->iImage;
    if (p->mask & LVIF_PARAM) it.data = p->lParam;
    // Comes last: it notifies the parent, which may change the items, and the reference isn't used
    // after it.
    if (p->mask & LVIF_STATE) ChangeState(p->iItem, p->state, p->stateMask);
    Invalidate();
    return TRUE;
}

BOOL CListCtrl::SetItemData(int nItem, DWORD_PTR data) {
    if (nItem < 0 || nItem >= GetItemCount()) return FALSE;
    m_items[static_cast<size_t>(nItem)].data = static_cast<LPARAM>(data);
    return TRUE;
}

DWORD_PTR CListCtrl::GetItemData(int nItem) const {
    return nItem >= 0 && nItem < GetItemCount() ? static_cast<DWORD_PTR>(m_items[static_cast<size_t>(nItem)].data) : 0;
}

BOOL CListCtrl::SetItemState(int nItem, UINT nState, UINT nMask) {
    if (nItem == -1) {  // every item
        // The count is read on each turn, as a notification may let the parent remove items.
        for (int i = 0; i < GetItemCount(); ++i) ChangeState(i, nState, nMask);
        return TRUE;
    }
    if (nItem < 0 || nItem >= GetItemCount()) return FALSE;
    ChangeState(nItem, nState, nMask);
    return TRUE;
}

UINT CListCtrl::GetItemState(int nItem, UINT nMask) const {
    return nItem >= 0 && nItem < GetItemCount() ? m_items[static_cast<size_t>(nItem)].state & nMask : 0;
}

// The one place that changes a state with a notification. The index must be valid; the callers
// check it.
void CListCtrl::ChangeState(int nItem, UINT nState, UINT nMask) {
    Item& it = m_items[static_cast<size_t>(nItem)];
    const UINT old = it.state;
    // Bits outside the mask keep their value: 0x1003 with state 0x2000 and mask 0xF000 becomes
    // 0x2003, so a check mark leaves selection and focus alone.
    UINT now = (old & ~nMask) | (nState & nMask);
    // One focused item at most.
    if ((now & LVIS_FOCUSED) && !(old & LVIS_FOCUSED))
        for (int i = 0; i < GetItemCount(); ++i)
            if (i != nItem && (m_items[static_cast<size_t>(i)].state & LVIS_FOCUSED)) ChangeState(i, 0, LVIS_FOCUSED);
    // No change, no message: a parent that sets the same state again from its handler doesn't
    // start an endless round.
    if (now == old) return;
    // Looked up again by index, as taking the focus from another item has already called the
    // parent, which may have changed the vector.
    m_items[static_cast<size_t>(nItem)].state = now;
    Invalidate();
    // Sent after the state is stored, so a parent that asks for it gets the new one.
    Notify(LVN_ITEMCHANGED, nItem, 0, old, now);
}

BOOL CListCtrl::SetCheck(int nItem, BOOL fCheck) {
    return SetItemState(nItem, INDEXTOSTATEIMAGEMASK(fCheck ? kCheckedImage : kClearImage), LVIS_STATEIMAGEMASK);
}

BOOL CListCtrl::GetCheck(int nItem) const {
    // State images other than the checked one count as unchecked, among them those of a list the
    // program supplied.
    return (GetItemState(nItem, LVIS_STATEIMAGEMASK) >> kStateImageShift) == kCheckedImage;
}

int CListCtrl::GetNextItem(int nItem, int nFlags) const {
    // The search begins after nItem, so -1 includes the first item. When both flags are given the
    // item must meet both; with neither, the next item is the answer.
    for (int i = std::max(0, nItem + 1); i < GetItemCount(); ++i) {
        const UINT st = m_items[static_cast<size_t>(i)].state;
        if ((nFlags & LVNI_SELECTED) && !(st & LVIS_SELECTED)) continue;
        if ((nFlags & LVNI_FOCUSED) && !(st & LVIS_FOCUSED)) continue;
        return i;
    }
    return -1;
}

UINT CListCtrl::GetSelectedCount() const {
    return static_cast<UINT>(std::count_if(m_items.begin(), m_items.end(),
                                           [](const Item& it) { return (it.state & LVIS_SELECTED) != 0; }));
}

// A position is the selected item's index + 1 (null ends the walk).
POSITION CListCtrl::GetFirstSelectedItemPosition() const {
    const int i = GetNextItem(-1, LVNI_SELECTED);
    return i < 0 ? nullptr : reinterpret_cast<POSITION>(static_cast<std::intptr_t>(i) + 1);
}

int CListCtrl::GetNextSelectedItem(POSITION& pos) const {
    const int i = static_cast<int>(reinterpret_cast<std::intptr_t>(pos)) - 1;
    // The following item is found before the caller gets this one, so deselecting the returned
    // item doesn't break the walk.
    const int next = GetNextItem(i, LVNI_SELECTED);
    pos = next < 0 ? nullptr : reinterpret_cast<POSITION>(static_cast<std::intptr_t>(next) + 1);
    return i;
}

// ------------------------------------------------------------ looks

DWORD CListCtrl::SetExtendedStyle(DWORD dwNewStyle) {
    const DWORD old = m_dwLvExStyle;
    m_dwLvExStyle = dwNewStyle;
    // Just when check boxes are switched on: items without a state image get the clear one, others
    // keep theirs. No notification is sent.
    if ((dwNewStyle & LVS_EX_CHECKBOXES) && !(old & LVS_EX_CHECKBOXES))
        for (Item& it : m_items)
            if (!(it.state & LVIS_STATEIMAGEMASK)) it.state |= INDEXTOSTATEIMAGEMASK(kClearImage);
    Invalidate();
    return old;
}

CImageList* CListCtrl::SetImageList(CImageList* list, int type) {
    if (type < LVSIL_NORMAL || type > LVSIL_STATE) return nullptr;
    CImageList* old = m_pImageLists[type];
    // Only the pointer is kept and nothing here deletes it, so the image list must live as long as
    // this control uses it.
    m_pImageLists[type] = list;
    m_nRowHeight = 0;  // an icon view's rows follow its icons
    Invalidate();
    return old;
}

CImageList* CListCtrl::GetImageList(int type) const {
    return type >= LVSIL_NORMAL && type <= LVSIL_STATE ? m_pImageLists[type] : nullptr;
}

BOOL CListCtrl::SetBkColor(COLORREF cr) {
    m_crBk = cr;
    Invalidate();
    return TRUE;
}

BOOL CListCtrl::SetTextColor(COLORREF cr) {
    m_crText = cr;
    Invalidate();
    return TRUE;
}

BOOL CListCtrl::SetTextBkColor(COLORREF cr) {
    m_crTextBk = cr;
    Invalidate();
    return TRUE;
}

// ------------------------------------------------------------ geometry

int CListCtrl::TextHeight() const { return m_pWidget ? QFontMetrics(m_pWidget->font()).height() : 13; }

int CListCtrl::HeaderHeight() const {
    // Outside the report view this is 0, so GetItemRect and the hit test can add it without asking
    // for the view.
    return Report() && !(m_dwStyle & LVS_NOCOLUMNHEADER) ? TextHeight() + kHeaderGap : 0;
}

int CListCtrl::RowHeight() const {
    // 0 means not yet known. The height is kept because each rectangle needs it and an owner-drawn
    // list has to ask its parent; OnSize and SetImageList reset it.
    if (m_nRowHeight > 0) return m_nRowHeight;
    int h = TextHeight() + kRowGap;
    if (m_dwLvExStyle & LVS_EX_CHECKBOXES) h = std::max(h, kStateIcon);
    // With images 60 high and text 13 high a cell is 60 + 13 + 8 = 81.
    if (IconView()) h = static_cast<int>(LargeIconSize(m_pImageLists[LVSIL_NORMAL]).cy) + TextHeight() + 2 * kRowGap;
    if ((m_dwStyle & LVS_OWNERDRAWFIXED) && Report() && m_pParent && m_hWnd) {
        // The parent gets the computed height as a proposal; an answer of 0 leaves it in force.
        MEASUREITEMSTRUCT mis{ODT_LISTVIEW, m_nID, 0, 0, static_cast<UINT>(h), 0};
        m_pParent->SendMessage(WM_MEASUREITEM, m_nID, reinterpret_cast<LPARAM>(&mis));
        if (mis.itemHeight > 0) h = static_cast<int>(mis.itemHeight);
    }
    m_nRowHeight = h;
    return h;
}

int CListCtrl::TotalWidth() const {
    // Without columns a row is as wide as the client area.
    if (!Report() || m_columns.empty()) {
        CRect rc;
        GetClientRect(&rc);
        return rc.Width();
    }
    int w = 0;
    for (const Column& c : m_columns) w += c.cx;
    return w;
}

int CListCtrl::IconColumns() const {
    CRect rc;
    GetClientRect(&rc);
    // At least 1 even in a very narrow window, as others divide by it.
    return std::max(1, rc.Width() / IconCellWidth(m_pImageLists[LVSIL_NORMAL]));
}

int CListCtrl::StateWidth() const {
    // The width left free before the icon. Check boxes take 16 pixels, even when a state image
    // list is set.
    if (m_dwLvExStyle & LVS_EX_CHECKBOXES) return kStateIcon;
    const CImageList* states = m_pImageLists[LVSIL_STATE];
    return states ? states->GetImageSize().cx : 0;
}

int CListCtrl::GetCountPerPage() const {
    CRect rc;
    GetClientRect(&rc);
    // Only whole rows count. With a header of 19 and rows of 17, a client height of 200 gives 181
    // / 17 = 10.
    const int rows = std::max(1, (rc.Height() - HeaderHeight()) / RowHeight());
    return IconView() ? rows * IconColumns() : rows;
}

// The rectangle is in client coordinates and isn't clipped: items scrolled out above get a
// negative or header-covered top. Callers that need visible ones check for themselves.
BOOL CListCtrl::GetItemRect(int nItem, LPRECT lpRect, UINT nCode) const {
    if (nItem < 0 || nItem >= GetItemCount() || !lpRect) return FALSE;
    const int h = RowHeight();
    CRect row;
    if (IconView()) {
        const int cols = IconColumns();
        const int cell = IconCellWidth(m_pImageLists[LVSIL_NORMAL]);
        const CSize size = LargeIconSize(m_pImageLists[LVSIL_NORMAL]);
        // Cells fill from left to right. With 4 columns of 75, item 5 is in column 1 of row 1, at
        // x = 75. m_nTop counts rows of cells here, not items.
        const int x = (nItem % cols) * cell;
        const int y = (nItem / cols - m_nTop) * h;
        row = CRect(x, y, x + cell, y + h);
        const int left = row.CenterPoint().x - static_cast<int>(size.cx) / 2;
        const CRect icon(left, row.top + kRowGap, left + static_cast<int>(size.cx), row.top + kRowGap + static_cast<int>(size.cy));
        if (nCode == LVIR_ICON) *lpRect = icon;
        else if (nCode == LVIR_LABEL) *lpRect = CRect(row.left, icon.bottom, row.right, row.bottom);
        else *lpRect = row;
        return TRUE;
    }
    // The first item shown lies right below the header.
    const int top = HeaderHeight() + (nItem - m_nTop) * h;
    row = CRect(-m_nScrollX, top, -m_nScrollX + TotalWidth(), top + h);
    // The label ends with the first column in a report, else with the row.
    const int firstRight = Report() && !m_columns.empty() ? row.left + m_columns[0].cx : row.right;
    int x = row.left + StateWidth();
    // Without a small image list the icon has no width, and the label starts right after the state
    // image.
    const CRect icon(x, row.top, x + (m_pImageLists[LVSIL_SMALL] ? kSmallIcon : 0), row.bottom);
    // A column narrower than the icon gives an empty label, never one of negative width.
    const CRect label(icon.right, row.top, std::max(icon.right, firstRight), row.bottom);
    switch (nCode) {
    case LVIR_ICON: *lpRect = icon; break;
    case LVIR_LABEL: *lpRect = label; break;
    // With full-row select the highlight covers all columns, else icon and label.
    case LVIR_SELECTBOUNDS:
        *lpRect = (m_dwLvExStyle & LVS_EX_FULLROWSELECT) ? row : CRect(icon.left, row.top, label.right, row.bottom);
        break;
    default: *lpRect = row; break;
    }
    return TRUE;
}

BOOL CListCtrl::GetSubItemRect(int iItem, int iSubItem, int nArea, CRect& ref) const {
    if (iSubItem < 0 || (iSubItem > 0 && iSubItem >= GetColumnCount())) return FALSE;
    // nArea matters for sub-item 0 alone. Others have no icon, so their whole cell is taken from
    // the row's rectangle.
    if (!GetItemRect(iItem, &ref, iSubItem == 0 ? static_cast<UINT>(nArea) : LVIR_BOUNDS)) return FALSE;
    if (iSubItem == 0) return TRUE;
    int x = ref.left;
    // With columns of 100, 60 and 40, sub-item 2 runs from 160 to 200, less the horizontal scroll
    // already in ref.left.
    for (int c = 0; c < iSubItem; ++c) x += m_columns[static_cast<size_t>(c)].cx;
    ref.left = x;
    ref.right = x + m_columns[static_cast<size_t>(iSubItem)].cx;
    return TRUE;
}

int CListCtrl::SubItemHitTest(LVHITTESTINFO* info) const {
    // Set first, so a miss leaves a clear answer in the structure.
    info->iItem = -1;
    info->iSubItem = 0;
    info->flags = LVHT_NOWHERE;
    const CPoint pt(info->pt);
    const int h = RowHeight();
    // The index is worked out from the point, which spares a walk over the items, and then checked
    // against the item's real rectangle.
    int guess = -1;
    if (IconView()) {
        const int col = pt.x / IconCellWidth(m_pImageLists[LVSIL_NORMAL]);
        // The signs are tested because division rounds towards zero: x = -10 would fall in column
        // 0.
        if (pt.x >= 0 && pt.y >= 0 && col < IconColumns()) guess = (m_nTop + pt.y / h) * IconColumns() + col;
    } else if (pt.y >= HeaderHeight()) {
        guess = m_nTop + (pt.y - HeaderHeight()) / h;
    }
    CRect row;
    // Fails for a point below the last item or to the right of the columns. In both cases nothing
    // is hit.
    if (guess < 0 || !GetItemRect(guess, &row, LVIR_BOUNDS) || !row.PtInRect(pt)) return -1;
    CRect icon, state;
    GetItemRect(guess, &icon, LVIR_ICON);
    state = CRect(row.left, row.top, row.left + StateWidth(), row.bottom);
    info->iItem = guess;
    // The area of the state image is tested first, so that ClickItem can tell a click on the check
    // box from one on the item.
    if (!IconView() && state.PtInRect(pt)) info->flags = LVHT_ONITEMSTATEICON;
    else if (icon.PtInRect(pt)) info->flags = LVHT_ONITEMICON;
    else info->flags = LVHT_ONITEMLABEL;
    if (Report()) {
        int x = row.left;
        for (int c = 0; c < GetColumnCount(); ++c) {
            x += m_columns[static_cast<size_t>(c)].cx;
            // The first column whose right edge lies beyond the point holds it; columns of width 0
            // are passed over.
            if (pt.x < x) {
                info->iSubItem = c;
                break;
            }
        }
    }
    return guess;
}

int CListCtrl::HitTest(LVHITTESTINFO* info) const { return SubItemHitTest(info); }

int CListCtrl::HitTest(CPoint pt, UINT* pFlags) const {
    LVHITTESTINFO info;
    info.pt = pt;
    const int i = SubItemHitTest(&info);
    if (pFlags) *pFlags = info.flags;
    return i;
}

BOOL CListCtrl::EnsureVisible(int nItem, BOOL) {
    if (nItem < 0 || nItem >= GetItemCount()) return FALSE;
    const int per = IconView() ? IconColumns() : 1;
    const int row = nItem / per;
    // GetCountPerPage counts items, so in the icon view it is divided back into rows.
    const int rows = std::max(1, GetCountPerPage() / per);
    // Scrolls no further than needed. With 10 rows in view from 0, row 12 sets the top to 12 - 10
    // + 1 = 3, which shows it last.
    if (row < m_nTop) m_nTop = row;
    else if (row >= m_nTop + rows) m_nTop = row - rows + 1;
    Invalidate();
    return TRUE;
}

BOOL CListCtrl::Scroll(CSize size) {
    const int per = IconView() ? IconColumns() : 1;
    // Rounded up to whole rows: 10 items at 4 per row take 3 rows, and the last is row 2.
    const int lastRow = std::max(0, (GetItemCount() + per - 1) / per - 1);
    // The size is in pixels but rows move whole: 50 pixels with rows of 17 scroll by 2. The last
    // row may become the top one, no further.
    m_nTop = std::clamp(m_nTop + size.cy / RowHeight(), 0, lastRow);
    m_nScrollX = std::max(0, m_nScrollX + size.cx);
    Invalidate();
    return TRUE;
}

// ------------------------------------------------------------ painting

void CListCtrl::OnSize(UINT nType, int cx, int cy) {
    CWnd::OnSize(nType, cx, cy);
    m_nRowHeight = 0;  // an owner-drawn list asks its parent again
}

void CListCtrl::PaintRow(CDC& dc, int nItem, const CRect& rcRow) {
    const Item& it = m_items[static_cast<size_t>(nItem)];
    const bool focus = GetFocus() == this;
    // Without the focus a selected item is highlighted only if the style asks for it; that is why
    // a change of focus repaints the list.
    const bool lit = (it.state & LVIS_SELECTED) && (focus || (m_dwStyle & LVS_SHOWSELALWAYS));
    if ((m_dwStyle & LVS_OWNERDRAWFIXED) && Report()) {
        // The parent is asked to draw the row, and nothing else is painted here. If the message is
        // sent back to the list, OnChildNotify passes it to DrawItem.
        DRAWITEMSTRUCT dis{ODT_LISTVIEW, m_nID, static_cast<UINT>(nItem), ODA_DRAWENTIRE, 0, m_hWnd, &dc, rcRow,
                           static_cast<UINT_PTR>(it.data)};
        // The list's state bits are translated into those of an owner-drawn item.
        if (it.state & LVIS_SELECTED) dis.itemState |= ODS_SELECTED;
        if ((it.state & LVIS_FOCUSED) && focus) dis.itemState |= ODS_FOCUS;
        if (!IsWindowEnabled()) dis.itemState |= ODS_DISABLED;
        m_pParent->SendMessage(WM_DRAWITEM, m_nID, reinterpret_cast<LPARAM>(&dis));
        return;
    }
    CRect sel;
    GetItemRect(nItem, &sel, IconView() ? LVIR_LABEL : LVIR_SELECTBOUNDS);
    if (lit) dc.FillSolidRect(&sel, GetSysColor(COLOR_HIGHLIGHT));
    const UINT stateImage = (it.state & LVIS_STATEIMAGEMASK) >> kStateImageShift;
    // State images from a list of the program's take precedence over the drawn check boxes.
    if (CImageList* states = m_pImageLists[LVSIL_STATE]; states && stateImage > 0) {
        CPoint at = rcRow.TopLeft();
        if (IconView()) {
            // Beside the icon's lower left corner, as the item's marker.
            CRect icon;
            GetItemRect(nItem, &icon, LVIR_ICON);
            at = CPoint(icon.left - states->GetImageSize().cx, icon.bottom - states->GetImageSize().cy);
        }
        // The number in the state counts from 1 and the image list from 0.
        states->Draw(&dc, static_cast<int>(stateImage) - 1, at, ILD_TRANSPARENT);
    } else if (m_dwLvExStyle & LVS_EX_CHECKBOXES) {
        // The frame is 16 - 2 * 3 = 10 pixels square. It is filled in the text colour, then its
        // inside of 8 by 8 again: in the window colour when unchecked, in the text colour when
        // checked, which leaves a solid square.
        CRect box(rcRow.left + kCheckInset, rcRow.top + kCheckInset, rcRow.left + kStateIcon - kCheckInset,
                  rcRow.top + kStateIcon - kCheckInset);
        dc.FillSolidRect(&box, GetSysColor(COLOR_WINDOWTEXT));
        box.DeflateRect(1, 1);
        dc.FillSolidRect(&box, GetSysColor(GetCheck(nItem) ? COLOR_WINDOWTEXT : COLOR_WINDOW));
    }
    if (CImageList* images = m_pImageLists[IconView() ? LVSIL_NORMAL : LVSIL_SMALL]) {
        CRect icon;
        GetItemRect(nItem, &icon, LVIR_ICON);
        const UINT blend = (it.state & (LVIS_CUT | LVIS_SELECTED)) && lit ? ILD_BLEND50 : 0;
        images->Draw(&dc, it.image, icon.TopLeft(), ILD_TRANSPARENT | blend);
    }
    // The text must not paint its own background, or it would cover the highlight and the text
    // background filled before it.
    dc.SetBkMode(TRANSPARENT);
    // A report without columns still shows the labels.
    const int columns = Report() ? std::max(1, GetColumnCount()) : 1;
    for (int c = 0; c < columns; ++c) {
        CRect cell;
        if (IconView()) GetItemRect(nItem, &cell, LVIR_LABEL);
        else GetSubItemRect(nItem, c, LVIR_LABEL, cell);
        // Without full-row select, only the first column of a selected item is lit.
        const bool litCell = lit && (c == 0 || (m_dwLvExStyle & LVS_EX_FULLROWSELECT));
        if (!litCell && m_crTextBk != CLR_NONE) dc.FillSolidRect(&cell, m_crTextBk);
        dc.SetTextColor(litCell ? GetSysColor(COLOR_HIGHLIGHTTEXT) : m_crText);
        cell.DeflateRect(c == 0 ? 2 : kTextInset, 0);
        // Without a column the format is 0, which aligns left.
        const UINT align = IconView() ? DT_CENTER : AlignFlags(c < GetColumnCount() ? m_columns[static_cast<size_t>(c)].fmt : 0);
        dc.DrawText(GetItemText(nItem, c), &cell, align | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    }
}

void CListCtrl::PaintGrid(CDC& dc, const CRect& rc) {
    const COLORREF line = GetSysColor(COLOR_BTNFACE);
    const int h = RowHeight();
    // The line takes the last pixel of a row: with a header of 19 and rows of 17 the first is at
    // 35. Lines go on below the last item down to the bottom.
    for (int y = HeaderHeight() + h - 1; y < rc.bottom; y += h) dc.FillSolidRect(0, y, rc.Width(), 1, line);
    int x = -m_nScrollX;
    for (const Column& c : m_columns) {
        x += c.cx;
        // The separator is the column's last pixel, as in the header, so the two meet.
        dc.FillSolidRect(x - 1, HeaderHeight(), 1, rc.Height(), line);
    }
}

void CListCtrl::OnPaint() {
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    dc.FillSolidRect(&rc, m_crBk);
    const int header = HeaderHeight();
    if (header > 0) {
        int x = -m_nScrollX;
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextColor(GetSysColor(COLOR_BTNTEXT));
        // The header stays in place when rows scroll; it follows the horizontal scroll alone.
        dc.FillSolidRect(0, 0, rc.Width(), header, GetSysColor(COLOR_BTNFACE));
        for (const Column& c : m_columns) {
            CRect cell(x + kTextInset, 0, x + c.cx - kTextInset, header);
            dc.DrawText(c.text, &cell, AlignFlags(c.fmt) | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
            x += c.cx;
            dc.FillSolidRect(x - 1, 0, 1, header, GetSysColor(COLOR_BTNSHADOW));
        }
    }
    // m_nTop counts rows, so the icon view multiplies it to get the first item.
    const int first = IconView() ? m_nTop * IconColumns() : m_nTop;
    for (int i = first; i < GetItemCount(); ++i) {
        CRect row;
        GetItemRect(i, &row, LVIR_BOUNDS);
        // Tops never go back up as the index grows, so the first row below the client area ends
        // the loop.
        if (row.top >= rc.bottom) break;
        PaintRow(dc, i, row);
    }
    // Drawn after the rows, as their highlight would cover the lines.
    if (Report() && (m_dwLvExStyle & LVS_EX_GRIDLINES)) PaintGrid(dc, rc);
}

BOOL CListCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    // An owner-drawn row and its height come back from the parent to the list, so that a derived
    // class can draw and measure itself.
    if (message == WM_DRAWITEM) {
        DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
        return TRUE;
    }
    if (message == WM_MEASUREITEM) {
        MeasureItem(reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam));
        return TRUE;
    }
    return CWnd::OnChildNotify(message, wParam, lParam, pResult);
}

// ------------------------------------------------------------ input and notifications

LRESULT CListCtrl::Notify(int code, int nItem, int nSubItem, UINT uOld, UINT uNew, CPoint pt) {
    // Before the window exists nobody is told, so items can be filled in without messages. 0 is
    // also the answer of a parent that has no objection.
    if (!m_pParent || !m_hWnd) return 0;
    NMLISTVIEW nm{};
    nm.hdr = NMHDR{m_hWnd, m_nID, static_cast<UINT>(code)};
    nm.iItem = nItem;
    nm.iSubItem = nSubItem;
    nm.uOldState = uOld;
    nm.uNewState = uNew;
    nm.uChanged = code == LVN_ITEMCHANGED ? LVIF_STATE : 0;
    nm.ptAction = pt;
    // The item's data goes along if the index is valid, and 0 for a click on empty space.
    nm.lParam = nItem >= 0 && nItem < GetItemCount() ? m_items[static_cast<size_t>(nItem)].data : 0;
    return m_pParent->SendMessage(WM_NOTIFY, m_nID, reinterpret_cast<LPARAM>(&nm));
}

void CListCtrl::MoveFocusTo(int nItem) {
    if (nItem < 0 || nItem >= GetItemCount()) return;
    // The others lose their selection before the new item gets it, so the parent is told of the
    // deselections first. Items not selected are skipped.
    for (int i = 0; i < GetItemCount(); ++i)
        if (i != nItem && (m_items[static_cast<size_t>(i)].state & LVIS_SELECTED)) ChangeState(i, 0, LVIS_SELECTED);
    ChangeState(nItem, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    // The next Shift click takes its range from here.
    m_nAnchor = nItem;
    EnsureVisible(nItem, FALSE);
}

// A left press on an item: the check box toggles, or the selection follows
// the keys held (Ctrl toggles one item, Shift takes the range from the
// anchor).
void CListCtrl::ClickItem(int nItem, UINT hitFlags) {
    if ((hitFlags & LVHT_ONITEMSTATEICON) && (m_dwLvExStyle & LVS_EX_CHECKBOXES)) {
        // A click on the check box changes neither selection nor focus.
        SetCheck(nItem, !GetCheck(nItem));
        return;
    }
    const bool single = (m_dwStyle & LVS_SINGLESEL) != 0;
    if (!single && GetKeyState(VK_CONTROL) < 0) {
        // The selection bit is flipped and the focus set in one step, for one notification: a
        // selected item, 2 ^ 2 = 0, ends with the focus alone.
        ChangeState(nItem, (GetItemState(nItem, LVIS_SELECTED) ^ LVIS_SELECTED) | LVIS_FOCUSED,
                    LVIS_SELECTED | LVIS_FOCUSED);
        m_nAnchor = nItem;
    } else if (!single && GetKeyState(VK_SHIFT) < 0 && m_nAnchor >= 0) {
        // The item clicked may lie before or after the anchor. The anchor itself stays: from 5,
        // Shift on 2 selects 2 to 5, and then Shift on 8 selects 5 to 8.
        const int lo = std::min(m_nAnchor, nItem), hi = std::max(m_nAnchor, nItem);
        for (int i = 0; i < GetItemCount(); ++i) ChangeState(i, i >= lo && i <= hi ? LVIS_SELECTED : 0, LVIS_SELECTED);
        ChangeState(nItem, LVIS_FOCUSED, LVIS_FOCUSED);
    } else {
        MoveFocusTo(nItem);
    }
}

void CListCtrl::OnKey(UINT vk) {
    const int count = GetItemCount();
    if (count == 0) return;
    // -1 when no item has the focus; Down then goes to item 0, and Up is clamped to it as well.
    const int at = GetNextItem(-1, LVNI_FOCUSED);
    // One less than a page, so that the item at the edge stays in view.
    const int page = std::max(1, GetCountPerPage() - 1);
    int to = at;
    switch (vk) {
    case VK_UP: to = at - 1; break;
    case VK_DOWN: to = at + 1; break;
    case VK_PRIOR: to = at - page; break;
    case VK_NEXT: to = at + page; break;
    case VK_HOME: to = 0; break;
    case VK_END: to = count - 1; break;
    // Space, F2 and keys not listed return here and don't move the focus.
    case VK_SPACE:
        if ((m_dwLvExStyle & LVS_EX_CHECKBOXES) && at >= 0) SetCheck(at, !GetCheck(at));
        return;
    case VK_F2:
        if ((m_dwStyle & LVS_EDITLABELS) && at >= 0) EditLabel(at);
        return;
    default: return;
    }
    // At either end the target stays within the list, so Up on item 0 selects item 0 alone.
    MoveFocusTo(std::clamp(to, 0, count - 1));
}

LRESULT CListCtrl::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // Holds a point for mouse messages only; the other cases don't use it.
    const CPoint pt = PointFromLParam(lParam);
    // Copied before any handler runs, as the flag must still be readable after the list is
    // destroyed.
    const auto alive = m_pAlive;
    switch (message) {
    case LVM_GETITEMCOUNT: return GetItemCount();
    case LVM_SETITEMSTATE: {
        const auto* it = reinterpret_cast<const LVITEM*>(lParam);
        // An index of -1 in wParam applies the state to all items.
        return it ? SetItemState(static_cast<int>(wParam), it->state, it->stateMask) : FALSE;
    }
    case LVM_GETITEMSTATE: return GetItemState(static_cast<int>(wParam), static_cast<UINT>(lParam));
    case LVM_SETEXTENDEDLISTVIEWSTYLE:
        return SetExtendedStyle((m_dwLvExStyle & ~static_cast<DWORD>(wParam)) |
                                (static_cast<DWORD>(lParam) & static_cast<DWORD>(wParam ? wParam : ~0u)));
    case LVM_GETEXTENDEDLISTVIEWSTYLE: return m_dwLvExStyle;
    // While a label is edited the list asks for all keys too, so that a dialog leaves Enter and
    // Esc to the edit.
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS | (GetEditControl() ? DLGC_WANTALLKEYS : 0);
    case WM_LBUTTONDOWN: {
        // Taking the focus also ends an open label edit, through its loss of focus, before the hit
        // test looks at the items.
        SetFocus();
        if (!*alive) return 0;
        UINT flags = 0;
        const int hit = HitTest(pt, &flags);
        if (hit < 0) {
            // A press on empty space clears the selection, unless Ctrl is held to extend it.
            if (!(GetKeyState(VK_CONTROL) < 0)) SetItemState(-1, 0, LVIS_SELECTED);
        } else {
            // Read before ClickItem, which would make it true for a first click as well. Only a
            // click on the one item already selected may start an edit.
            const bool wasSole = GetItemState(hit, LVIS_SELECTED | LVIS_FOCUSED) == (LVIS_SELECTED | LVIS_FOCUSED) &&
                                 GetSelectedCount() == 1;
            ClickItem(hit, flags);
            if (!*alive) return 0;
            // Remembered for WM_MOUSEMOVE, which may turn the press into a drag, and WM_LBUTTONUP,
            // which may open the edit.
            m_nPressItem = hit;
            m_ptPress = pt;
            m_bEditOnRelease = wasSole && (m_dwStyle & LVS_EDITLABELS) && (flags & LVHT_ONITEMLABEL);
            // With the capture, the release arrives even when the pointer has left the list.
            SetCapture();
        }
        LVHITTESTINFO info;
        info.pt = pt;
        SubItemHitTest(&info);
        // Sent on the press and not on the release, with item -1 for empty space.
        Notify(NM_CLICK, hit, info.iSubItem, 0, 0, pt);
        return 0;
    }
    case WM_MOUSEMOVE:
        // A move of 4 pixels in either direction is still a click; 5 start a drag.
        if (m_nPressItem >= 0 && (std::abs(pt.x - m_ptPress.x) > kDragDistance ||
                                  std::abs(pt.y - m_ptPress.y) > kDragDistance)) {
            const int item = m_nPressItem;
            // The press is over before the parent hears of the drag, so further moves don't report
            // it again and the release opens no edit. The capture is freed too, so that the parent
            // can take it.
            m_nPressItem = -1;
            m_bEditOnRelease = false;
            if (GetCapture() == this) ReleaseCapture();
            Notify(LVN_BEGINDRAG, item, 0, 0, 0, m_ptPress);
        }
        return 0;
    case WM_LBUTTONUP: {
        // Read before the fields are reset. The edit opens on release, since until then the press
        // could still become a drag.
        const bool edit = m_bEditOnRelease && m_nPressItem >= 0;
        const int item = m_nPressItem;
        m_nPressItem = -1;
        m_bEditOnRelease = false;
        if (GetCapture() == this) ReleaseCapture();
        if (edit && *alive) EditLabel(item);
        return 0;
    }
    case WM_LBUTTONDBLCLK: Notify(NM_DBLCLK, HitTest(pt), 0, 0, 0, pt); return 0;
    case WM_RBUTTONDOWN: {
        SetFocus();
        const int hit = *alive ? HitTest(pt) : -1;
        // A right press inside the selection keeps it, so that a context menu can act on all
        // selected items; elsewhere the item becomes the only one selected.
        if (hit >= 0 && !GetItemState(hit, LVIS_SELECTED)) MoveFocusTo(hit);
        if (*alive) Notify(NM_RCLICK, hit, 0, 0, 0, pt);
        return 0;
    }
    case WM_MOUSEWHEEL:
        // Only the direction of the wheel counts. The 3 rows are given in pixels, as Scroll
        // divides by the row height again.
        Scroll(CSize(0, (static_cast<short>(HIWORD(wParam)) > 0 ? -kWheelRows : kWheelRows) * RowHeight()));
        return 0;
    case WM_KEYDOWN: {
        NMLVKEYDOWN nm{NMHDR{m_hWnd, m_nID, static_cast<UINT>(LVN_KEYDOWN)}, static_cast<WORD>(wParam), 0};
        // The parent sees the key before the list acts on it, and may destroy the list there.
        if (m_pParent) m_pParent->SendMessage(WM_NOTIFY, m_nID, reinterpret_cast<LPARAM>(&nm));
        if (*alive) OnKey(static_cast<UINT>(wParam));
        return 0;
    }
    case WM_SETFOCUS:
    // The highlight depends on the focus, so both changes repaint.
    case WM_KILLFOCUS: Invalidate(); return CWnd::DefWindowProc(message, wParam, lParam);
    default: return CWnd::DefWindowProc(message, wParam, lParam);
    }
}

// ------------------------------------------------------------ label editing

CEdit* CListCtrl::GetEditControl() const { return m_pEdit && m_pEdit->GetSafeHwnd() ? m_pEdit.get() : nullptr; }

// Returns the open edit, or null if the index is bad, the parent refuses or the list changed
// meanwhile. One label is edited at a time.
CEdit* CListCtrl::EditLabel(int nItem) {
    if (nItem < 0 || nItem >= GetItemCount() || !m_hWnd) return nullptr;
    // An edit still open is closed first and its text offered to the parent.
    EndLabelEdit(true);
    const auto alive = m_pAlive;
    SetFocus();
    if (!*alive) return nullptr;
    NMLVDISPINFO info{};
    info.hdr = NMHDR{m_hWnd, m_nID, static_cast<UINT>(LVN_BEGINLABELEDIT)};
    // A copy, as the parent gets a pointer into it and may change the items in its handler.
    const CString text = GetItemText(nItem, 0);
    info.item.mask = LVIF_TEXT | LVIF_PARAM;
    info.item.iItem = nItem;
    info.item.pszText = const_cast<LPTSTR>(text.c_str());
    info.item.lParam = m_items[static_cast<size_t>(nItem)].data;
    // A non-zero answer from the parent forbids the edit.
    if (m_pParent && m_pParent->SendMessage(WM_NOTIFY, m_nID, reinterpret_cast<LPARAM>(&info))) return nullptr;
    // The handler may have destroyed the list or removed the item.
    if (!*alive || nItem >= GetItemCount()) return nullptr;
    CRect label;
    GetItemRect(nItem, &label, LVIR_LABEL);
    // Frees the edit object of the previous label, which EndLabelEdit left in place.
    m_pEdit = std::make_unique<CLabelEdit>(this);
    m_nEditItem = nItem;
    if (!m_pEdit->Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, label, this, 1)) {
        // Without a window there is no edit, so no item counts as being edited.
        m_nEditItem = -1;
        return nullptr;
    }
    m_pEdit->SetWindowText(text);
    m_pEdit->SetFocus();
    // The whole label is selected, so that typing replaces it.
    m_pEdit->SetSel(0, -1);
    return m_pEdit.get();
}

void CListCtrl::EndLabelEdit(bool bSave) {
    // Destroying the window and moving the focus can lead back here through
    // CLabelEdit::OnKillFocus; the flag lets the first call finish alone.
    if (m_bEnding || !GetEditControl()) return;
    m_bEnding = true;
    const int item = m_nEditItem;
    // Text and focus are read now, as the next step destroys the window that holds them.
    const CString text = m_pEdit->GetWindowText();
    const bool hadFocus = GetFocus() == m_pEdit.get();
    // The edit object stays until the next edit: this may run inside its
    // own handler.
    m_pEdit->DestroyWindow();
    m_nEditItem = -1;
    const auto alive = m_pAlive;
    // The list takes the focus back only from its own edit. If the user went to another window,
    // the focus stays there.
    if (hadFocus) SetFocus();
    NMLVDISPINFO info{};
    info.hdr = NMHDR{m_hWnd, m_nID, static_cast<UINT>(LVN_ENDLABELEDIT)};
    info.item.mask = LVIF_TEXT;
    info.item.iItem = item;
    // A null text tells the parent that the edit was cancelled.
    info.item.pszText = bSave ? const_cast<LPTSTR>(text.c_str()) : nullptr;
    // The text is stored only if the parent answers non-zero, the edit was to be saved and the
    // list still exists. SetItemText checks the index again, as the handler may have removed
    // items.
    if (*alive && m_pParent && m_pParent->SendMessage(WM_NOTIFY, m_nID, reinterpret_cast<LPARAM>(&info)) && bSave &&
        *alive)
        SetItemText(item, 0, text);
    // Kept set through the notification, so that nothing the parent does there ends the edit a
    // second time.
    if (*alive) m_bEnding = false;
}
