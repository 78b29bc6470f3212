// The property sheets of the simple shapes: the rectangle ("矩形"), the
// circle ("圆") and the cap-embroidery trapezium ("扇形"). Each has its own
// page, then the outline and fill pages of the vector objects. The pages
// work on a copy of the shape and change the shape itself only when the
// sheet is confirmed.
#pragma once
#include "objects/shapes/circle.h"
#include "objects/shapes/rectangle.h"
#include "objects/shapes/trapezium.h"
#include "platform/win/controls/commctrl.h"
#include "platform/win/controls/imagelist.h"
#include "ui/sheets/curvepages.h"

// The link-kind list 1307 ("跨步", "翻头跨步") of a shape page. A stored kind
// outside the list shows as its nearest item and goes back unchanged
// unless the user picks an item.
class CLinkKindList {
public:
    static constexpr UINT kId = 1307;
    // Fills and selects the list; enabled only where the machine keeps the
    // link code.
    void Show(CWnd* page, BYTE stored);
    // A selection change of the list; true when it was one.
    bool OnCommand(CWnd* page, WPARAM wParam);
    BYTE m_value = 0;
};

// A numeric edit that tells its page when it takes the focus (EN_SETFOCUS).
class CFocusTellingEdit : public CDoubleEdit {
protected:
    void OnSetFocus(CWnd* pOldWnd) override;
};

class CRectanglePage : public CPropertyPage {
    DECLARE_DYNAMIC(CRectanglePage)
public:
    static constexpr UINT IDD = 153;
    CRectanglePage();
    void Bind(const SheetContext& context);

    int m_bDefaultObject = 0;
    int m_nEnable = 1;
    CRectangle m_rect;
    CRectangle* m_pObject = nullptr;
    CPositionSizeBlock m_block;
    int m_nCorner = 0;
    int m_bCornerChanged = 0;
    CLinkKindList m_link;
    CEdit m_length;
    CPageIntEdit m_corner;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    BOOL OnApply() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;

private:
    void Refresh();
};

class CCirclePage : public CPropertyPage {
    DECLARE_DYNAMIC(CCirclePage)
public:
    static constexpr UINT IDD = 106;
    CCirclePage();
    void Bind(const SheetContext& context);

    int m_bDefaultObject = 0;
    int m_nEnable = 1;
    CCircle m_circle;
    CCircle* m_pObject = nullptr;
    CPositionSizeBlock m_block;
    double m_dRadius = 0.0;
    int m_nDirection = 1;  // 1 clockwise, 0 counter-clockwise
    double m_dStartAngle = 0.0;
    int m_bRadiusChanged = 0;
    CLinkKindList m_link;
    CEdit m_length;
    CDoubleEdit m_radius;
    CDoubleEdit m_startAngle;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    BOOL OnApply() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void Refresh();
    void WriteLinked(CDoubleEdit& edit, double value);
    void RadiusEdited();
};

class CTrapeziaPage : public CPropertyPage {
    DECLARE_DYNAMIC(CTrapeziaPage)
public:
    static constexpr UINT IDD = 391;
    static constexpr UINT kChordTimer = 456;
    static constexpr UINT kChordDelayMs = 300;
    CTrapeziaPage();
    void Bind(const SheetContext& context);
    // Enables (nonzero) or disables the radii, the height and the lower
    // chord; the centre, rotation and mirror controls stay disabled.
    static void EnableShapeEdits(CWnd* page, int enable);

    int m_bDefaultObject = 0;
    int m_nEnable = 1;
    CTrapezia m_trapezia;
    CTrapezia* m_pObject = nullptr;
    CImageList m_imageList;
    CLinkKindList m_link;
    double m_dCapHeight = 0.0;
    double m_dCenterX = 0.0, m_dCenterY = 0.0, m_dAngle = 0.0;
    double m_dLowerChord = 0.0, m_dUpperChord = 0.0;
    double m_dUpperRadius = 0.0, m_dLowerRadius = 0.0;
    int m_bShapeChanged = 0, m_bMoveChanged = 0, m_bAngleChanged = 0, m_bMirrorH = 0, m_bMirrorV = 0;
    int m_bReady = 0;
    CFocusTellingEdit m_lowerRadius, m_capHeight, m_upperRadius;
    CDoubleEdit m_centreX, m_centreY, m_angle;

    // The picture that explains r1, r2 and h, at the place of 5157.
    virtual void DrawPicture();

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    BOOL OnApply() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnTimer(UINT_PTR nIDEvent) override;
    void OnPaint() override;

private:
    void Refresh();
    // The chord widths of the radii and height now typed, into 1111 and 5155.
    void ShowChords();
    void ApplyChanges();
};

// "矩形", "圆" and "扇形".
using CRectangleSheet = CVectorObjectSheet<CRectanglePage, 3594>;
using CCircleSheet = CVectorObjectSheet<CCirclePage, 3603>;
using CTrapeziaSheet = CVectorObjectSheet<CTrapeziaPage, 33087>;

// Rounds to hundredths as the trapezium page shows its lengths: the value
// times 100 truncated, one more when the rest exceeds one half.
double RoundTrapeziaHundredths(double value);
