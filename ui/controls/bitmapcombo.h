// A drop-down list whose items are pictures, each optionally followed by a
// text, drawn by the list itself (owner-drawn items). Every item and the
// selection field are as tall as the tallest picture added so far plus a
// margin.
#pragma once
#include <memory>
#include <vector>

#include "platform/gdi/gdiobj.h"
#include "platform/win/controls/controls.h"

class CDC;

class CBitmapComboBox : public CComboBox {
public:
    // Window styles the list needs for its own drawing.
    static constexpr DWORD kOwnerDrawStyles = CBS_OWNERDRAWFIXED | CBS_HASSTRINGS;
    // Added to the tallest picture for the height of the items and field.
    static constexpr int kHeightMargin = 6;

    // Appends an item with the bitmap resource's picture and the text (none
    // when null); a picture that cannot be loaded leaves the item empty.
    // The item's index, or the list's error answer.
    int AddItem(UINT bitmapId, LPCTSTR text);
    // Removes the items and their pictures.
    void ResetItems();
    // The item's picture; null when it has none.
    const CBitmap* ItemBitmap(int index) const;
    // The largest picture width and height of the items added so far.
    CSize LargestPicture() const { return CSize(m_cxLargest, m_cyLargest); }

    // Copies the bitmap at its own size to the point.
    static void DrawBitmap(const CBitmap* bitmap, CDC* dc, CPoint point);

    void DrawItem(LPDRAWITEMSTRUCT dis) override;
    void MeasureItem(LPMEASUREITEMSTRUCT mis) override;

private:
    void DrawOne(CDC* dc, const DRAWITEMSTRUCT& dis);

    std::vector<std::unique_ptr<CBitmap>> m_bitmaps;  // owned; each item's data points at one
    int m_cxLargest = 0;
    int m_cyLargest = 0;
};
