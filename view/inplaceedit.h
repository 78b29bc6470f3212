// The in-place label editor of report list controls: an edit over one cell
// that sizes itself to its text, ends on Enter (keeping the text), Esc
// (cancelled) or the loss of the focus, and then tells the list's parent
// through an end-label-edit notification, as the list's own label editing
// would. Enter, Esc, Delete and Ctrl keys stay with the editor, so that
// neither the dialog around the list nor the frame's accelerators see them.
// The "*" key is refused: lists that keep several values in one cell text
// use it as their separator. The editor never destroys itself; its owner
// deletes it.
#pragma once
#include "platform/win/controls/controls.h"

class CInPlaceEdit : public CEdit {
public:
    // The control id the owners give the editor's window.
    static constexpr UINT kControlId = 5051;

    CInPlaceEdit(int item, int subitem, const CString& initialText);

    // Creates the window (a visible bordered child of the list) in the
    // list's font, shows the initial text selected and takes the focus.
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    // Grows to the right and downwards within the parent's client area, to
    // 5 pixels beyond the text (measured in the list's font) and at most to
    // 2 pixels before its edges; a multi-line text that reaches the bottom
    // limit gets the vertical scroll bar.
    void FitToText();
    int Row() const { return m_nItem; }
    int Column() const { return m_nSubItem; }
    bool IsCancelled() const { return m_bCancelled != 0; }

    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnKillFocus(CWnd* pNewWnd) override;

private:
    CWnd* m_pGrandParent = nullptr;  // the list's parent, found on first use
    CWnd* m_pParent = nullptr;       // the list
    int m_nItem;
    int m_nSubItem;
    CString m_strInitText;
    int m_bCancelled = 0;
    bool m_bEnded = false;  // the result is sent once
};
