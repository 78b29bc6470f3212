// The thread-colour bar of the main frame: the design's 100 thread colours
// as a column of cells that the frame docks at its right side. Picking and
// editing colours come with the colour bar's own panel; this holds the bar
// window and the table it shows.
#pragma once
#include "platform/win/controlbar.h"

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

protected:
    void PaintWidget(const RECT& rcDirty) override;
    void OnPaint() override;

private:
    COLORREF* m_pColours = nullptr;
    int m_nCurrent = -1;
};
