// The thread-colour bar of the main frame: the design's 100 thread colours
// as a column of cells that the frame docks at its right side. Picking and
// editing colours come with the colour bar's own panel; this holds the bar
// window, the table it shows and the tip that names the colour under the
// pointer.
#pragma once
#include "platform/win/controlbar.h"
#include "shell/tipwnd.h"

class CThreadColorBar : public CControlBar {
    DECLARE_DYNAMIC(CThreadColorBar)
public:
    static constexpr int kColours = 100;
    static constexpr int kCell = 12;

    // The bar window with its caption, id and style; sizes are the bar's
    // default and second size (0: the built-in ones). 0 on failure.
    int Create(CWnd* pParent, const char* caption, UINT nID, DWORD dwStyle, int defaultSize, int secondSize);
    // Shows the 100 colours of the table (null: none) with the current one.
    void SetColorTable(COLORREF* colours, int current);
    const COLORREF* GetColorTable() const { return m_pColours; }
    int GetCurrent() const { return m_nCurrent; }

    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    CSize CalcDynamicLayout(int nLength, DWORD nMode) override;
    int m_nDefaultSize = 100;
    // The colour cell at a client point, -1 for none.
    int CellAt(CPoint point) const;
    CTipWnd m_tip;
    static constexpr UINT_PTR kPointerWatchTimer = 1001;
    static constexpr UINT kTipDelay = 500;
    static constexpr int kTipBelowPointer = 16;

protected:
    void PaintWidget(const RECT& rcDirty) override;
    void OnPaint() override;
    void OnMouseMove(UINT nFlags, CPoint point) override;
    void OnTimer(UINT_PTR nIDEvent) override;
    // The top-left corner of cell i in the client area.
    CPoint CellOrigin(int i) const;
    // The pointer left the cells: the tip goes and the cell is forgotten.
    void LeaveCells();

private:
    COLORREF* m_pColours = nullptr;
    int m_nCurrent = -1;
    int m_nTipCell = -1;
};
