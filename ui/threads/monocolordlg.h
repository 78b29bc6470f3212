// The per-colour display window: one row per thread colour of the active
// design window with its number, its colour and whether the per-colour
// display shows it. The states are the view's own bytes, not a copy.
// Modeless, without a parent.
#pragma once
#include "platform/win/dialogs/dialog.h"
#include "platform/win/controls/listctrl.h"

class CDrawingView;

class CMonoColorList : public CListCtrl {
public:
    static constexpr int kRows = 100;
    static constexpr UINT kId = 5051;

    // Binds the list to a view's states and thread colours (both null:
    // unbound, no rows) and refills the rows.
    void Bind(CDrawingView* view);
    int GetRowCount() const { return m_nCount; }
    int GetFocusRow() const { return m_nFocus; }
    CDrawingView* GetView() const { return m_pView; }

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

protected:
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;

private:
    bool Bound() const { return m_nCount > 0 && m_pStates && m_pColors; }
    // The view shows the new choice when its per-colour display is on.
    void ApplyToView();
    void RepaintRow(int row);

    int m_nCount = 0;
    BYTE* m_pStates = nullptr;
    const COLORREF* m_pColors = nullptr;
    CDrawingView* m_pView = nullptr;
    int m_nFocus = 0;  // also the anchor of Shift-clicks
};

class CMonoColorDlg : public CDialog {
public:
    static constexpr UINT IDD = 136;
    static constexpr UINT kMsgDestroySelf = WM_USER + 0x133;

    CMonoColorDlg();
    // Makes the modeless window; FALSE when it cannot be made.
    BOOL Create();
    // Binds the list to the active design window, or empties and disables it.
    void Refresh();
    // While an edge is dragged the window keeps its left and right edges
    // (the top and bottom edges change only the height anyway).
    void OnSizing(UINT fwSide, LPRECT pRect);

    CMonoColorList m_list;
    int m_bModeless = 1;
    int m_bInitialized = 0;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnClose() override;
    void OnSize(UINT nType, int cx, int cy) override;
    void OnGetMinMaxInfo(MINMAXINFO* lpMMI) override;
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    void PostNcDestroy() override;

private:
    void CloseModeless();
};
