// An owner-drawn report list over a list of names with one state byte per
// entry: 0 not available (grey, never changes), 1 off, 2 on (highlighted).
// A click makes the clicked entry the only one on, Ctrl+click toggles it,
// Shift+click turns on the run from the last clicked entry to the clicked
// one (and off the others that were on). Arrow and page keys move the
// focus entry.
#pragma once
#include <vector>

#include "platform/base/cstring.h"
#include "platform/win/listctrl.h"

class COwnerDrawListCtrl : public CListCtrl {
public:
    enum : BYTE { kUnavailable = 0, kOff = 1, kOn = 2 };

    // The entries shown: names and states are the caller's and must live as
    // long as the list shows them; Refill makes the rows anew.
    void Attach(std::vector<CString>* names, std::vector<BYTE>* states);
    void Refill();
    int GetFocusEntry() const { return m_nFocus; }

    // The click rules on entry i (shift and ctrl as held).
    void ClickEntry(int i, bool ctrl, bool shift);
    // The same rules over n state bytes: anchor is the entry the run of a
    // Shift-click starts from (none when negative). True when a state changed.
    static bool ApplyClickRules(BYTE* states, int n, int anchor, int i, bool ctrl, bool shift);

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

protected:
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;

private:
    BYTE State(int i) const;

    std::vector<CString>* m_pNames = nullptr;
    std::vector<BYTE>* m_pStates = nullptr;
    int m_nFocus = -1;
    int m_nAnchor = -1;
};
