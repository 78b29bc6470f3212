// The check list: an owner-drawn report list of names, each with a mark
// byte owned by its dialog: 0 a row without a mark box (grey, never
// changes), 1 a box without a mark, 2 marked. A click marks the clicked row
// alone, Ctrl+click toggles it, Shift+click marks the run from the current
// row to the clicked one (the current row stays). Page and arrow keys move
// the current row; other keys do nothing.
#pragma once
#include <vector>

#include "platform/base/cstring.h"
#include "platform/win/controls/listctrl.h"

class COwnerDrawListCtrl : public CListCtrl {
public:
    enum : BYTE { kUnavailable = 0, kOff = 1, kOn = 2 };

    // Its own windows always draw their rows.
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // The rows shown: names and marks are the dialog's and must live as
    // long as the list shows them; Refill makes the rows anew.
    void Attach(std::vector<CString>* names, std::vector<BYTE>* marks);
    // The two columns ("开关" and "对象") and one row per name.
    void InitColumns();
    void Refill();
    int GetCurrentRow() const { return m_nCurrent; }

    // The click rules on row i (Shift and Ctrl as held).
    void ClickRow(int i, bool ctrl, bool shift);
    // The same rules over n mark bytes, current being the row a Shift-click
    // run starts from (the clicked row itself when negative). True when a
    // mark changed.
    static bool ApplyClickRules(BYTE* marks, int n, int current, int i, bool ctrl, bool shift);
    // The current row after key vk, for a list of n rows whose first visible
    // row is top and that shows perPage rows.
    static int RowAfterKey(UINT vk, int current, int n, int top, int perPage);

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

protected:
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;

private:
    BYTE Mark(int i) const;
    int Count() const;
    void InvalidateRows(int from, int to);

    std::vector<CString>* m_pNames = nullptr;
    std::vector<BYTE>* m_pMarks = nullptr;
    int m_nCurrent = 0;
};
