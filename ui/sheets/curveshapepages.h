// The property sheets of the curves drawn from parameters: the offset curve
// ("等距线"), the polygon and star ("多边形"), the three-point arc ("圆弧"),
// the ellipse ("椭圆") and the two-sided curve ("对边曲线"). Each page has
// the position and size block; the offset curve, the polygon and the arc
// add the curve controls of the curve pages. Changes go to the object when
// the sheet is confirmed.
#pragma once
#include "objects/curves/altercurve.h"
#include "objects/curves/arc3.h"
#include "objects/curves/edcurve.h"
#include "objects/shapes/ellipse.h"
#include "objects/shapes/polygon.h"
#include "platform/win/controls/commctrl.h"
#include "ui/sheets/curvepages.h"
#include "ui/sheets/vectorshapepages.h"

class CEdCurvePage : public CPropertyPage {
    DECLARE_DYNAMIC(CEdCurvePage)
public:
    static constexpr UINT IDD = 105;
    CEdCurvePage();
    void Bind(const SheetContext& context);

    int m_bDefaultObject = 0;
    int m_nEnable = 1;
    CEdCurve* m_pObject = nullptr;
    CPositionSizeBlock m_block;
    CCurveControls m_controls;
    int m_nSideSel = 0;  // the side mode less one
    double m_dFirstWidth = 0.0, m_dSecondWidth = 0.0;  // mm
    int m_bSwapSides = 0;
    int m_bSideChanged = 0, m_bFirstWidthChanged = 0, m_bSecondWidthChanged = 0;
    CDoubleEdit m_firstWidth, m_secondWidth;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    BOOL OnApply() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    // The width edits of the sides the chosen mode has.
    void EnableWidths();
};

class CPolygonPage : public CPropertyPage {
    DECLARE_DYNAMIC(CPolygonPage)
public:
    static constexpr UINT IDD = 150;
    static constexpr int kMinVertices = 3, kMaxVertices = 500;
    CPolygonPage();
    void Bind(const SheetContext& context);

    int m_bDefaultObject = 0;
    int m_nEnable = 1;
    CPolygon* m_pObject = nullptr;
    CPositionSizeBlock m_block;
    CCurveControls m_controls;
    int m_nVertexCount = 3;
    int m_nSharpness = 1;
    int m_nKind = 0;  // 0 polygon, 1 star
    int m_bKindChanged = 0, m_bVertexCountChanged = 0, m_bSharpnessChanged = 0;

    // Which kinds the vertex count allows, and the sharpness range.
    void RunStarRule(int vertices);

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    BOOL OnApply() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
};

class CArc3Page : public CPropertyPage {
    DECLARE_DYNAMIC(CArc3Page)
public:
    static constexpr UINT IDD = 156;
    CArc3Page();
    void Bind(const SheetContext& context);
    // The arc-type controls: only a default arc's type and its parameters
    // can be chosen.
    void UpdateModeControls();

    int m_bDefaultObject = 0;
    int m_nEnable = 1;
    CArc3 m_arc;  // the type and its parameters until OK
    CArc3* m_pObject = nullptr;
    CPositionSizeBlock m_block;
    CCurveControls m_controls;
    double m_dModeLength = 0.0, m_dRatio = 0.0;
    int m_bForward = 0;
    CDoubleEdit m_modeLength, m_ratio;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    BOOL OnApply() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void ChooseMode(int mode);
    void ShowModeValues();
};

class CEllipsePage : public CPropertyPage {
    DECLARE_DYNAMIC(CEllipsePage)
public:
    static constexpr UINT IDD = 181;
    CEllipsePage();
    void Bind(const SheetContext& context);

    int m_bDefaultObject = 0;
    CEllipse* m_pObject = nullptr;
    CPositionSizeBlock m_block;
    int m_nKind = 0;       // CEllipse::kFullEllipse, kPie, kArc
    int m_nDirection = 1;  // 1 clockwise, 0 counter-clockwise
    double m_dStartAngle = 0.0, m_dEndAngle = 0.0;
    int m_bClosed = 1;
    CLinkKindList m_link;
    CEdit m_length;
    CDoubleEdit m_startAngle, m_endAngle;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    // The kind of the shown angles and closed flag, ticked.
    void ShowKind();
    void WriteAngle(CDoubleEdit& edit, double value);
};

class CAlterCurvePage : public CPropertyPage {
    DECLARE_DYNAMIC(CAlterCurvePage)
public:
    static constexpr UINT IDD = 313;
    CAlterCurvePage();
    void Bind(const SheetContext& context);

    int m_bDefaultObject = 0;
    int m_nEnable = 1;
    CAlterCurve* m_pObject = nullptr;
    CPositionSizeBlock m_block;
    int m_bReverse = 0;
    CEdit m_length;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    BOOL OnApply() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
};

// "等距线", "多边形", "圆弧" and "椭圆": their page, then outline and fill.
using CEdCurveSheet = CVectorObjectSheet<CEdCurvePage, 3593>;
using CPolygonSheet = CVectorObjectSheet<CPolygonPage, 3596>;
using CArc3Sheet = CVectorObjectSheet<CArc3Page, 3602>;
using CEllipseSheet = CVectorObjectSheet<CEllipsePage, 3595>;

// "对边曲线": its one page.
class CAlterCurveSheet : public CObjectSheet {
public:
    CAlterCurveSheet(CWnd* parent, CObject* object, int value, int flag);
    CAlterCurvePage m_page;
};
