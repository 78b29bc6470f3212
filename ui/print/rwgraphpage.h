// The page "图形" of the plotter output: which geometry of stitch objects
// the DXF and plotter exports take (the export options of the graph
// settings). The values reach the export options only when the page was
// shown, so an output started before it was ever opened keeps the earlier
// ones.
#pragma once
#include "ui/sheets/basepage.h"

class CRwGraphPage : public CBasePage {
public:
    static constexpr UINT IDD = 377;

    CRwGraphPage();

    // Stores the four values into the export options when the page was
    // shown; the plotter sheet calls it when it starts an output.
    void TakeValues();

    int m_bOutline = 0;
    int m_bNeedlePos = 0;
    int m_bStitches = 0;
    int m_bClosed = 0;
    int m_bInitialized = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
};
