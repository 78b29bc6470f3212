// The property bar's panels of the vector objects with parameters of their
// own: the 3-point arc, the circle, the ellipse, the offset curve and the
// polygon. Each shows the common part on items 0 to 14 and its own
// controls behind it; they build and fill the controls only.
#pragma once
#include "platform/gdi/gdiobj.h"
#include "platform/win/controls/controls.h"
#include "ui/controls/editex.h"
#include "ui/bars/vectorbarpanel.h"

class CArc3;
class CCircle;
class CEdCurve;
class CEllipse;
class CObject;
class CPolygon;

// The 3-point arc: its line type with the type's length, height and side.
class CArc3BarPanel : public CVectorBarPanel {
public:
    enum : UINT {
        kClose = 2258, kTypeCombo = 2404, kLength = 2525, kLengthSpin = 2987, kHeight = 3003, kHeightSpin = 3066,
        kForward = 3095, kBarBitmap = 186, kTitle = 3602,
        kTypeLabel = 3264, kLengthLabel = 3861, kHeightLabel = 2988, kForwardText = 3069,
    };
    static constexpr int kItemCount = 27, kCloseItem = 15, kComboItem = 18, kLengthItem = 21, kHeightItem = 24,
                         kForwardItem = 26;
    static constexpr double kLengthMinimum = 0.01, kLengthMaximum = 250, kSLineHeightMaximum = 0.25,
                            kHeightMaximum = 0.5;
    static const ShapeBarIds kIds;

    explicit CArc3BarPanel(CPropertyBar* bar);
    ~CArc3BarPanel() override;

    int Create(CDrawingView* view, CObject* object, int enable);
    void Update(CDrawingView* view, CObject* object, int enable);
    void DestroyControls();
    bool OnKindNotify(UINT id, UINT code) override;
    // Fills the type list and selects the type, held to the list.
    void FillTypeCombo(int type);
    // The type chosen in the list, for the arc tool's default object only:
    // the type, the height's limits and the type's length and height.
    void SetArcType(int index);

    CStatic m_stcType;
    CComboBox m_cmbType;
    CStatic m_stcTypeLength;
    CEditEx m_editTypeLength;
    CEditSpinButton m_spinTypeLength;
    CStatic m_stcTypeHeight;
    CEditEx m_editTypeHeight;
    CEditSpinButton m_spinTypeHeight;
    CButton m_chkForward;
    CArc3* m_pObject = nullptr;

private:
    void SetHeightLimits(int type);
    void ShowTypeValues();
};

// The circle: radius, start angle, direction, order and convert buttons.
// It stays a circle, so its rotation and mirrors are never offered.
class CCircleBarPanel : public CVectorBarPanel {
public:
    enum : UINT {
        kRadius = 2316, kRadiusSpin = 2317, kRadiusLabel = 2318, kStartIcon = 2319, kStartAngle = 2320,
        kDirection = 2346, kConvert = 2323, kStartSpin = 2324, kFront = 2328, kBack = 2329,
        kClockwiseBitmap = 526, kCounterBitmap = 535, kStartBitmap = 534, kTitle = 3603,
        kFrontText = 2067, kBackText = 2068,
    };
    static constexpr int kItemCount = 28, kDirectionItem = 22, kConvertItem = 27;
    static constexpr double kRadiusMaximum = 999999, kAngleLimit = 360;
    static const ShapeBarIds kIds;

    explicit CCircleBarPanel(CPropertyBar* bar);
    ~CCircleBarPanel() override;

    int Create(CDrawingView* view, CObject* object, int enable);
    void Update(CDrawingView* view, CObject* object, int enable);
    void DestroyControls();
    bool OnKindNotify(UINT id, UINT code) override;
    // Items 15 to 17.
    int AddRadiusEdit(double radius);
    // The bar's pictures show the direction of travel.
    void SetDirectionBitmap(int clockwise);

    CStatic m_stcRadius;
    CEditEx m_editRadius;
    CEditSpinButton m_spinRadius;
    CStatic m_stcStartIcon;
    CEditEx m_editStartAngle;
    CEditSpinButton m_spinStartAngle;
    CStatic m_stcStartDegree;
    CButton m_btnFront, m_btnBack;
    CCircle* m_pObject = nullptr;

private:
    CBitmap m_bmpStartIcon;
};

// The ellipse, pie or elliptic arc: kind buttons, the other half, the two
// angles, order and convert buttons.
class CEllipseBarPanel : public CVectorBarPanel {
public:
    enum : UINT {
        kEllipse = 2129, kPie = 2130, kArc = 2159, kOtherHalf = 2131, kConvert = 2158,
        kAngleIcon = 2149, kStartAngle = 2150, kEndAngle = 2151, kStartSpin = 2152, kEndSpin = 2153,
        kFront = 2154, kBack = 2155,
        kHalfBitmap = 182, kOtherHalfBitmap = 184, kAngleBitmap = 183, kTitle = 3595,
    };
    static constexpr int kItemCount = 30;
    static constexpr double kAngleLimit = 360;
    static const ShapeBarIds kIds;

    explicit CEllipseBarPanel(CPropertyBar* bar);
    ~CEllipseBarPanel() override;

    int Create(CDrawingView* view, CObject* object, int enable);
    void Update(CDrawingView* view, CObject* object, int enable);
    void DestroyControls();
    bool OnKindNotify(UINT id, UINT code) override;
    // Items 19 to 22.
    int AddAngleControls(double start, double end);
    // A two-line label in a 12-pixel item.
    int AddDegreeLabels(int item, CStatic& top, CStatic& bottom, const char* topText, const char* bottomText);
    // The bar's pictures draw the half the flag chooses.
    void SetHalfBitmap(int flag);

    CStatic m_stcAngleIcon;
    CStatic m_stcDegreeTop, m_stcDegreeBottom;
    CEditEx m_editStartAngle, m_editEndAngle;
    CEditSpinButton m_spinStartAngle, m_spinEndAngle;
    CButton m_btnFront, m_btnBack;
    CEllipse* m_pObject = nullptr;

private:
    // Presses the button of the ellipse's kind and releases the others.
    void PressKindButton();
    CBitmap m_bmpAngleIcon;
};

// The offset curve: close button, side type and the two side widths.
class CEdCurveBarPanel : public CVectorBarPanel {
public:
    enum : UINT {
        kClose = 2207, kSideCombo = 2208, kSide1 = 2209, kSide2 = 2210, kSide1Spin = 2211, kSide2Spin = 2212,
        kTypeLabel = 2213, kFirstSideOnly = 2214, kSide1Label = 2217, kSide2Label = 2218,
        kBarBitmap = 186, kTitle = 3593,
    };
    static constexpr int kItemCount = 22, kCloseItem = 15;
    static constexpr double kWidthMaximum = 99999;
    static const ShapeBarIds kIds;

    explicit CEdCurveBarPanel(CPropertyBar* bar);
    ~CEdCurveBarPanel() override;

    int Create(CDrawingView* view, CObject* object, int enable);
    void Update(CDrawingView* view, CObject* object, int enable);
    void DestroyControls();
    bool OnKindNotify(UINT id, UINT code) override;
    // Items 17 to 19 with the selection.
    int AddSideCombo(int selection);
    int AddLabelItem(const char* text, int item, CStatic& label);
    // Items 20 and 21.
    int AddSideWidthEdits(double first, double second);
    // The side code of a list entry: first, second, both.
    static int SideFromComboIndex(int index);
    // The list entry of a side code.
    static int ComboIndexFromSide(int side);

    CStatic m_stcType;
    CComboBox m_cmbType;
    CStatic m_stcSide1, m_stcSide2;
    CEditEx m_editSide1, m_editSide2;
    CEditSpinButton m_spinSide1, m_spinSide2;
    CEdCurve* m_pObject = nullptr;
};

// The polygon or star: vertex count, corner smoothness, star toggle,
// order buttons.
class CPolygonBarPanel : public CVectorBarPanel {
public:
    enum : UINT {
        kStarToggle = 2105, kVertexIcon = 2106, kSmoothIcon = 2116, kSmoothSlider = 2117, kSmoothEdit = 2118,
        kFront = 2119, kBack = 2120, kVertices = 2125, kVerticesSpin = 2126,
        kPolygonBitmap = 178, kStarBitmap = 181, kVertexBitmap = 179, kSmoothBitmap = 180, kTitle = 3596,
    };
    static constexpr int kItemCount = 26, kStarItem = 22;
    static constexpr int kMinVertices = 3, kMaxVertices = 500, kSmoothMaximum = 100;
    static const ShapeBarIds kIds;

    explicit CPolygonBarPanel(CPropertyBar* bar);
    ~CPolygonBarPanel() override;

    int Create(CDrawingView* view, CObject* object, int enable);
    void Update(CDrawingView* view, CObject* object, int enable);
    void DestroyControls();
    bool OnKindNotify(UINT id, UINT code) override;
    int AddIconStatic(int item, UINT id, CStatic& icon, CBitmap& bitmap, UINT bitmapId);
    int AddVertexEdit(int count, int item, CIntEdit& edit, UINT id, CIntSpinButton& spin, UINT spinId);
    int AddSmoothSlider(int item, CSliderCtrl& slider, UINT id);
    int AddSmoothValueEdit(int item, CEditEx& edit, UINT id, int value);
    // Whether the vertex count (the polygon's own when negative) allows a
    // star, what the slider ranges over and whether it can be moved.
    void ApplyStarRule(int vertexCount = -1);
    // The typed vertex count, held to 3..500.
    void ApplyVertexCount();

    CStatic m_stcVertexIcon;
    CIntEdit m_editVertices;
    CIntSpinButton m_spinVertices;
    CSliderCtrl m_sldSmooth;
    CStatic m_stcSmoothIcon;
    CEditEx m_editSmooth;
    CButton m_btnFront, m_btnBack;
    int m_bStar = 0;
    int m_bNoStar = 0;
    int m_bSmoothLocked = 0;
    CPolygon* m_pObject = nullptr;

private:
    void ShowSmoothness();
    CBitmap m_bmpVertexIcon, m_bmpSmoothIcon;
};
