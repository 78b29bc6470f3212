// The centre-line page ("中间线") of the column objects: the offset
// parameters of the offset curve that guides a column -- column width, the
// width on each side of the line, the side the column lies on and the
// corner factor -- with the one-page sheet the attribute bar's centre-line
// button opens on a copy of the curve.
#pragma once
#include "objects/curves/edcurve.h"
#include "ui/sheets/basepage.h"
#include "ui/controls/doubleedit.h"
#include "ui/sheets/sheetframe.h"

// A width as the page's handlers write it: 8 significant digits, cut (not
// rounded) after the second decimal ("12.34", "0.50", "0.05", "0.00").
CString CentreWidthText(double millimetres);

class CMiddlePage : public CBasePage {
    DECLARE_DYNAMIC(CMiddlePage)
public:
    static constexpr UINT IDD = 179;
    CMiddlePage();

    CEdCurve m_curve;                // the working curve
    CEdCurve* m_pTarget = nullptr;   // read at start; written on OK outside its own sheet

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;
    void OnReset() override;

private:
    double Value(UINT id) const;
    void SetText(UINT id, const CString& text);
    // Checks exactly the radio button of the side; "%" follows "中间".
    void ChooseSide(int side);
    void RefreshPercentage();
    // The left width to 0.1 mm for the percentage shown.
    double LeftOfPercentage(double width) const;
    void OnWidthChanged();
    void OnSideWidthChanged(bool left);
    void OnCentreClicked();
    void OnEdgeClicked(bool left);

    double m_dCorner = 0.3, m_dWidth = 4.0, m_dLeft = 2.0, m_dRight = 2.0;
    int m_nSide = 2;
    int m_nPercent = 50;
    int m_bReady = 0;
    int m_bLinked = 1;
    int m_bInitialised = 0;
    CDoubleEdit m_editWidth, m_editLeft, m_editRight, m_editCorner;
};

// The centre-line sheet: edits its own copy of the curve's offset
// parameters; after OK the caller copies m_curve's into the real curve.
class CMiddleSheet : public CObjectSheet {
public:
    CMiddleSheet(CWnd* parent, CEdCurve* curve);
    CEdCurve m_curve;
    CMiddlePage m_page;
};
