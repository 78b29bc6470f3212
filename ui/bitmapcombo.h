// A drop-down list whose items show a picture before their text, drawn by
// the list itself (owner-drawn items).
#pragma once
#include <memory>
#include <vector>

#include "platform/gdi/gdiobj.h"
#include "platform/win/controls.h"

class CBitmapComboBox : public CComboBox {
public:
    // Window styles the list needs for its own drawing.
    static constexpr DWORD kOwnerDrawStyles = CBS_OWNERDRAWFIXED | CBS_HASSTRINGS;

    // Appends an item with the bitmap resource's picture; a picture that
    // cannot be loaded leaves the item with its text alone. The item's
    // index, or CB_ERR.
    int AddItem(UINT bitmapId, LPCTSTR text);
    // Removes the items and their pictures.
    void ResetItems();
    // The item's picture; null when it has none.
    const CBitmap* ItemBitmap(int index) const;

    void DrawItem(LPDRAWITEMSTRUCT dis) override;
    void MeasureItem(LPMEASUREITEMSTRUCT mis) override;

private:
    std::vector<std::unique_ptr<CBitmap>> m_bitmaps;  // by item index
};
