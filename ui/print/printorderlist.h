// The list in which the user puts the printed items of a design sheet in
// order: up to 35 entries, each an order number and a label, laid out in
// pairs of columns (number, label) side by side, drawn by the list itself.
// Clicking an entry gives it the number after the last one given, the
// others keeping their sequence; with Shift or Ctrl held the click only
// makes the entry's number the last one given.
#pragma once
#include "platform/base/cstring.h"
#include "platform/win/controls/listctrl.h"

class CDC;

class CPrintOrderList : public CListCtrl {
public:
    static constexpr int kMaxEntries = 35;

    CPrintOrderList();

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    // The text shortened to the cell: whole characters and "..." when it is
    // not narrower than the cell.
    static CString FitText(CDC* pDC, RECT cell, const CString& text);

    // The entry under a point of the list, -1 for none.
    int EntryAt(CPoint point) const;
    // A click on entry k; with bContinueAfter (Shift or Ctrl held) the
    // entry's number only becomes the last one given.
    void ClickEntry(int k, bool bContinueAfter);
    // The column pairs the entries need.
    int ColumnPairs() const;

    int m_nCount = 0;                  // entries (0 to 35)
    int m_nOrder[kMaxEntries] = {};    // each entry's number, 1 to m_nCount
    CString m_strText[kMaxEntries];    // each entry's label
    int m_nCurrent = 0;                // the last number given, 0 before any
    int m_nRowsPerColumn = 0;          // list rows per column pair

protected:
    void OnLButtonDown(UINT nFlags, CPoint point) override;
};
