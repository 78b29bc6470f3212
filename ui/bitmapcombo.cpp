#include "ui/bitmapcombo.h"

#include <algorithm>

#include "platform/gdi/dc.h"
#include "platform/win/ctrlmsg.h"
#include "platform/win/sysinfo.h"
#include "platform/win/winres.h"

namespace {
constexpr int kMinItemHeight = 18;
constexpr int kPictureMargin = 2;  // around the picture and before the text
}  // namespace

int CBitmapComboBox::AddItem(UINT bitmapId, LPCTSTR text) {
    const int index = AddString(text);
    if (index < 0) return CB_ERR;
    auto bitmap = std::make_unique<CBitmap>();
    if (!LoadBitmapResource(*bitmap, bitmapId)) bitmap.reset();
    if (static_cast<size_t>(index) >= m_bitmaps.size()) m_bitmaps.resize(index + 1);
    m_bitmaps[index] = std::move(bitmap);
    return index;
}

void CBitmapComboBox::ResetItems() {
    if (GetSafeHwnd()) ResetContent();
    m_bitmaps.clear();
}

const CBitmap* CBitmapComboBox::ItemBitmap(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= m_bitmaps.size()) return nullptr;
    return m_bitmaps[index].get();
}

void CBitmapComboBox::MeasureItem(LPMEASUREITEMSTRUCT mis) {
    int height = kMinItemHeight;
    for (const auto& bitmap : m_bitmaps)
        if (bitmap) height = std::max<int>(height, bitmap->GetBitmapDimension().cy + 2 * kPictureMargin);
    mis->itemHeight = static_cast<UINT>(height);
}

void CBitmapComboBox::DrawItem(LPDRAWITEMSTRUCT dis) {
    CDC* dc = dis ? dis->hDC : nullptr;
    if (!dc) return;
    const CRect bounds(dis->rcItem);
    const bool selected = (dis->itemState & ODS_SELECTED) != 0;
    const COLORREF face = GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW);
    dc->FillSolidRect(&bounds, face);
    // Index -1 is the empty selection field: nothing but the background.
    const int index = static_cast<int>(dis->itemID);
    if (index < 0 || index >= GetCount()) return;
    int left = bounds.left + kPictureMargin;
    if (const CBitmap* bitmap = ItemBitmap(index)) {
        const CSize size = bitmap->GetBitmapDimension();
        CDC mem;
        if (mem.CreateCompatibleDC(dc)) {
            CBitmap* old = mem.SelectObject(const_cast<CBitmap*>(bitmap));
            const int top = bounds.top + (bounds.Height() - size.cy) / 2;
            dc->BitBlt(left, top, size.cx, size.cy, &mem, 0, 0, SRCCOPY);
            mem.SelectObject(old);
        }
        left += size.cx + kPictureMargin;
    }
    CString text;
    GetLBText(index, text);
    dc->SetTextColor(GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    dc->SetBkColor(face);
    CRect textRect(left + kPictureMargin, bounds.top, bounds.right, bounds.bottom);
    dc->DrawText(text, &textRect, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX);
}
