/*
 * Keeps a combo box of pictures with optional texts and paints its items itself. AddItem loads a
 * picture, stores its address as the item's data and raises the common item height when needed;
 * the control's draw requests reach DrawItem, which sets colours and background and leaves the
 * content to DrawOne. The pictures belong to m_bitmaps, so the list and that vector must be
 * emptied together, as ResetItems does.
 */
#include "ui/controls/bitmapcombo.h"

#include <algorithm>

#include "platform/gdi/dc.h"
#include "platform/gdi/gdiobj.h"
#include "platform/win/controls/ctrlmsg.h"
#include "platform/win/sysinfo.h"
#include "platform/win/winres.h"

namespace {
constexpr int kPictureLeft = 2;   // from the item's left edge
constexpr int kTextGap = 4;       // between the widest picture and the text
constexpr int kMeasureMargin = 2;
constexpr COLORREF kDisabledGrey = RGB(192, 192, 192);
constexpr DWORD_PTR kNoPicture = static_cast<DWORD_PTR>(-1);
constexpr int kNoRoom = -2;  // the list's answer when it has no room (CB_ERRSPACE)
}  // namespace

int CBitmapComboBox::AddItem(UINT bitmapId, LPCTSTR text) {
    // InsertString puts the item at the given place even in a sorted list, where AddString would
    // sort it in.
    const int index = InsertString(GetCount(), text ? text : "");
    if (index == CB_ERR || index == kNoRoom) return index;
    auto bitmap = std::make_unique<CBitmap>();
    if (!LoadBitmapResource(*bitmap, bitmapId)) bitmap.reset();
    // The address stays valid when the vector grows, because only the owning pointers move, not
    // the bitmaps.
    SetItemData(index, bitmap ? reinterpret_cast<DWORD_PTR>(bitmap.get()) : 0);
    if (bitmap) {
        const CSize size = bitmap->GetBitmapDimension();
        m_cxLargest = std::max<int>(m_cxLargest, size.cx);
        m_cyLargest = std::max<int>(m_cyLargest, size.cy);
        m_bitmaps.push_back(std::move(bitmap));
    }
    // A tallest picture of 16 pixels gives a height of 22.
    const UINT height = static_cast<UINT>(m_cyLargest + kHeightMargin);
    // Index -1 means the selection field, which has a height of its own.
    SetItemHeight(-1, height);
    SetItemHeight(0, height);  // the items are of one height: this sets them all
    return index;
}

void CBitmapComboBox::ResetItems() {
    // The items go first, so that none is left pointing at a deleted picture.
    if (GetSafeHwnd()) ResetContent();
    m_bitmaps.clear();
    m_cxLargest = m_cyLargest = 0;
}

const CBitmap* CBitmapComboBox::ItemBitmap(int index) const {
    if (index < 0 || index >= GetCount()) return nullptr;
    const DWORD_PTR data = GetItemData(index);
    // An error answer from the list must not be taken for an address.
    if (data == 0 || data == kNoPicture || data == static_cast<DWORD_PTR>(CB_ERR)) return nullptr;
    return reinterpret_cast<const CBitmap*>(data);
}

void CBitmapComboBox::DrawBitmap(const CBitmap* bitmap, CDC* dc, CPoint point) {
    if (!bitmap || !dc) return;
    const CSize size = bitmap->GetBitmapDimension();
    CDC mem;
    if (!mem.CreateCompatibleDC(dc)) return;
    CBitmap* old = mem.SelectObject(const_cast<CBitmap*>(bitmap));
    dc->BitBlt(point.x, point.y, size.cx, size.cy, &mem, 0, 0, SRCCOPY);
    // The old bitmap goes back before mem is destroyed, so the item's picture is not left selected
    // in it.
    mem.SelectObject(old);
}

void CBitmapComboBox::MeasureItem(LPMEASUREITEMSTRUCT mis) {
    if (!mis) return;
    mis->itemWidth = static_cast<UINT>(m_cxLargest + kMeasureMargin);
    mis->itemHeight = static_cast<UINT>(m_cyLargest + kMeasureMargin);
}

void CBitmapComboBox::DrawOne(CDC* dc, const DRAWITEMSTRUCT& dis) {
    const CRect bounds(dis.rcItem);
    const int index = static_cast<int>(dis.itemID);
    const CBitmap* bitmap = ItemBitmap(index);
    CString text;
    if (index >= 0 && index < GetCount()) GetLBText(index, text);
    // Index -1 is the selection field with nothing chosen. Beside a text, pictures share one top
    // line, set by the tallest, and texts start at one column: with a widest picture of 16, 20
    // pixels from the left.
    if (index != -1 && !text.IsEmpty()) {
        DrawBitmap(bitmap, dc, CPoint(bounds.left + kPictureLeft, bounds.CenterPoint().y - m_cyLargest / 2));
        CRect textRect = bounds;
        textRect.left += m_cxLargest + kTextGap;
        dc->DrawText(text, &textRect, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX);
    } else if (bitmap) {
        // Without a text the picture is centred by its own size: 40 wide in an item of 100 starts
        // at 30.
        const CSize size = bitmap->GetBitmapDimension();
        DrawBitmap(bitmap, dc, CPoint(bounds.left + (bounds.Width() - size.cx) / 2,
                                      bounds.top + (bounds.Height() - size.cy) / 2));
    }
}

void CBitmapComboBox::DrawItem(LPDRAWITEMSTRUCT dis) {
    CDC* dc = dis ? dis->hDC : nullptr;
    if (!dc) return;
    if (!IsWindowEnabled()) {
        // Pictures and texts on the unchanged background.
        dc->SetTextColor(kDisabledGrey);
        const int oldMode = dc->SetBkMode(TRANSPARENT);
        DrawOne(dc, *dis);
        dc->SetBkMode(oldMode);
        // Leaving here also skips the focus frame.
        return;
    }
    if (dis->itemAction & (ODA_DRAWENTIRE | ODA_SELECT)) {
        const bool selected = (dis->itemState & ODS_SELECTED) != 0;
        const COLORREF face = GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW);
        dc->FillSolidRect(&dis->rcItem, face);
        dc->SetBkColor(face);
        dc->SetTextColor(GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
        DrawOne(dc, *dis);
    }
    if (dis->itemAction & ODA_FOCUS) {
        CBrush frame(GetSysColor(COLOR_WINDOWTEXT));
        dc->FrameRect(&dis->rcItem, &frame);
    }
}
