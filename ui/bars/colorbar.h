// The colour bar (190) of the main frame: a dockable, resizable bar whose
// one child is the thread colour panel. Its size always snaps to whole
// cells and never grows beyond what the design's colours need; docked it
// draws a gripper and a 5-pixel edge on the side facing the frame's centre,
// which the user drags to make it thicker or thinner.
#pragma once
#include "platform/win/bars/controlbar.h"
#include "platform/win/bars/halftoneband.h"
#include "ui/bars/colorpanel.h"

class CColorBar : public CControlBar {
public:
    CColorBar();
    ~CColorBar() override;

    // The bar window with its title, id and style (the bar bits are kept as
    // the bar style), the colours it shows and the panel inside it.
    BOOL Create(CWnd* pParentWnd, LPCTSTR title, UINT nID, DWORD dwStyle, int colourCount, COLORREF* colours);
    // The colours to show (null: none, the panel switches off) and the
    // current colour index.
    void SetColorTable(COLORREF* colours, int current);
    COLORREF* GetColorTable() const { return m_pColours; }
    int GetColorCount() const { return m_nColours; }
    CColorPanelDlg& GetPanel() { return m_panel; }
    const CColorPanelDlg& GetPanel() const { return m_panel; }

    // The id of the dock bar holding the bar (AFX_IDW_DOCKBAR_*); any other
    // value while floating.
    UINT GetDockBarId() const;
    bool IsHorizontalBar() const;
    CSize GetHorzSize() const { return m_szHorz; }
    CSize GetVertSize() const { return m_szVert; }
    CSize GetFloatSize() const { return m_szFloat; }
    // The edge strip (window coordinates), empty while floating.
    CRect GetEdgeRect() const { return m_rcEdge; }
    CRect GetGripperRect() const { return m_rcGripper; }
    // While the edge is dragged: the halftone band that shows where it
    // goes.
    const CHalftoneBand& GetTrackerBand() const { return m_tracker; }

    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    CSize CalcDynamicLayout(int nLength, DWORD nMode) override;
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;

    void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp) override;
    UINT OnNcHitTest(CPoint point) override;
    void OnNcPaint() override;
    void OnNcLButtonDown(UINT nHitTest, CPoint point) override;
    void OnNcLButtonDblClk(UINT nHitTest, CPoint point) override;
    void OnNcMouseMove(UINT nHitTest, CPoint point) override;
    void OnWindowPosChanged() override;

    static constexpr UINT HTSIZE = 4;

protected:
    void OnSize(UINT nType, int cx, int cy) override;
    void OnMouseMove(UINT nFlags, CPoint point) override;
    void OnLButtonUp(UINT nFlags, CPoint point) override;
    void OnCaptureChanged(CWnd* pWnd) override;
    void PaintWidget(const RECT& rcDirty) override;
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

private:
    void StartTracking(CPoint screen);
    void MoveTracker(CPoint screen);
    void StopTracking(bool commit);
    void PlaceTracker();
    CFrameWnd* DockFrame() const;

    CColorPanelDlg m_panel;
    int m_nColours = 0;
    COLORREF* m_pColours = nullptr;
    CSize m_szMin{colorgrid::kMinWidth, colorgrid::kMinHeight};
    CSize m_szHorz{0, colorgrid::kMinHeight};
    CSize m_szVert{colorgrid::kMinWidth, 0};
    CSize m_szFloat{colorgrid::kFloatWidth, colorgrid::kFloatHeight};
    CRect m_rcEdge{0, 0, 0, 0};
    CRect m_rcTracker{0, 0, 0, 0};
    CRect m_rcGripper{0, 0, 0, 0};
    CPoint m_ptStart{0, 0};
    CPoint m_ptTrackerStart{0, 0};
    bool m_bTracking = false;
    CHalftoneBand m_tracker;
};
