// The thread colour panel (301): the content of the colour bar. It shows the
// design's thread colours as numbered cells in a grid that follows the
// bar's shape (one column or row with arrow buttons, or a grid with the
// no-colour button first and a scroll bar when not every colour fits). A
// click makes a colour current and gives it to the selection, a double
// click edits the thread in the thread edit dialog, hovering raises a cell
// and names its number in a tip.
#pragma once
#include <memory>

#include "platform/gdi/gdiobj.h"
#include "platform/win/controls/controls.h"
#include "platform/win/dialogs/dialog.h"
#include "shell/tipwnd.h"
#include "ui/bars/colorgrid.h"

class CColorBar;

class CColorPanelDlg : public CDialog {
public:
    static constexpr UINT IDD = 301;
    enum : UINT {
        kIdNoColour = 1049,
        kIdVertScroll = 1001,
        kIdHorzScroll = 1000,
        kIdUp = 1066,
        kIdLeft = 1047,
        kIdRight = 1065,
        kIdDown = 1048,
    };
    // Sent by the frame's thread-colour commands: wParam is a colour number
    // 1 .. N, chosen as a click on its cell would.
    static constexpr UINT WM_SELECT_COLOUR = 0x401;

    explicit CColorPanelDlg(CColorBar* bar);
    ~CColorPanelDlg() override;

    // Switches the panel on (a design is active) or off (every cell grey).
    void SetEnabled(BOOL on);
    BOOL IsEnabled() const { return m_bEnabled; }
    // Draws cell index again from the colour table.
    void RebuildCell(int index);
    // The colour index at a client point, -1 for the no-colour slot, -3 for
    // no cell.
    int CellFromPoint(int x, int y) const;
    void SetCurrent(int index) { m_nCurrent = index; }
    int GetCurrent() const { return m_nCurrent; }
    int GetFirst() const { return m_nFirst; }
    int GetHovered() const { return m_nHovered; }
    BOOL IsInitialised() const { return m_bInitialised; }
    CTipWnd& GetTip() { return m_tip; }
    // No cell is raised and the tip goes (the pointer left the bar).
    void EndHover();
    // The layout of the grid for the panel's size and the bar's place.
    colorgrid::Grid CurrentGrid() const;
    // The picture of cell index, null before it was built.
    const CBitmap* CellBitmap(int index) const;

    CButton m_btnNoColour, m_btnUp, m_btnLeft, m_btnRight, m_btnDown;
    CScrollBar m_vertScroll, m_horzScroll;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnDestroy() override;
    void OnPaint() override;
    void OnSize(UINT nType, int cx, int cy) override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnLButtonDblClk(UINT nFlags, CPoint point) override;
    void OnMouseMove(UINT nFlags, CPoint point) override;
    void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    // The panel is no dialog of its own: Enter and Esc mean nothing here.
    void OnOK() override {}
    void OnCancel() override {}

private:
    // Places and shows the arrows, the no-colour button and the scroll bar
    // for the grid, after the first visible colour is settled.
    void LayoutControls();
    // Settles the first visible colour, lays the controls out and repaints.
    void Refresh();
    void DrawButtonImage(UINT id, bool enabled);
    void ShowCurrentMark(bool show);
    void DrawCellAt(CDC& dc, int index, const CRect& r, bool raised);
    // The colour becomes current: the mark moves and, with a design, the
    // frame gives it to the selection as one undo step.
    void SelectColour(int index);
    void FocusView();
    bool HasActiveDrawingView() const;
    CButton* Button(UINT id);

    CColorBar* m_pBar;
    CTipWnd m_tip;
    BOOL m_bInitialised = FALSE;
    BOOL m_bEnabled = FALSE;
    bool m_bShowCurrent = false;  // the next settle scrolls the current colour into view
    int m_nFirst = 0;
    int m_nCount = 0;
    int m_nCurrent = 0;
    int m_nHovered = colorgrid::kNoCell;
    CRect m_rcHovered{0, 0, 0, 0};
    std::unique_ptr<CBitmap[]> m_cells;
    // What each cell's picture was drawn from: switching the panel draws
    // again only the cells whose look changes (a new design's window
    // switches it with the same colours).
    struct CellLook {
        bool built = false;
        BOOL enabled = FALSE;
        COLORREF fill = 0;
    };
    std::unique_ptr<CellLook[]> m_looks;
    // The fill cell index gets in the panel's state; false when a lit
    // panel has no table.
    bool CellFill(int index, COLORREF& fill) const;
    CFont m_numberFont;
    CBitmap m_pictures[5];
};
