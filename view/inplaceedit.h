// The in-place label editor of list controls: an edit over one cell that
// sizes itself to its text, ends on Enter (keeping the text), Esc
// (cancelled) or the loss of the focus, and then tells its list's parent
// through an end-label-edit notification sent from the list. The "*" key
// is refused: list controls that keep several values in one cell text use
// it as their separator.
#pragma once
#include "platform/win/controls.h"

class CInPlaceEdit : public CEdit {
public:
    CInPlaceEdit(int row, int column, const CString& text);

    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    // Grows to the right and downwards within the parent's client area, to
    // 5 pixels beyond the text.
    void FitToText();
    int Row() const { return m_nRow; }
    int Column() const { return m_nColumn; }
    bool IsCancelled() const { return m_bCancelled; }

protected:
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnKillFocus(CWnd* pNewWnd) override;
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    int m_nRow;
    int m_nColumn;
    CString m_strInitial;
    bool m_bCancelled = false;
    bool m_bEnded = false;
};
