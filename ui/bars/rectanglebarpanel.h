// The property bar's panel of rectangles, whose second instance serves the
// trapezia: the common part on items 0 to 14, then the corner rounding
// (picture, slider and value), the to-front and to-back buttons and the bar
// button that converts the object to a curve. It builds and fills its
// controls only; the bar and the frame act on them.
#pragma once
#include "objects/dispatch/objectdispatch.h"
#include "platform/gdi/gdiobj.h"
#include "platform/win/controls/commctrl.h"
#include "platform/win/controls/controls.h"
#include "ui/controls/editex.h"
#include "ui/bars/vectorbarpanel.h"

class CObject;
class CRectangle;

class CRectangleBarPanel : public CVectorBarPanel {
public:
    enum : UINT {
        kCornerIcon = 2062, kCornerSlider = 2063, kCornerEdit = 2064, kFront = 2065, kBack = 2066,
        kConvert = 2051, kFrontText = 2067, kBackText = 2068,
        kBarBitmap = 152, kCornerBitmap = 153,
        kRectangleTitle = 3594, kTrapeziumTitle = 33087,
    };
    static constexpr int kItemCount = 23, kCornerIconItem = 15, kSliderItem = 16, kCornerEditItem = 17,
                         kFrontItem = 19, kBackItem = 20, kConvertItem = 22;
    static constexpr int kCornerMaximum = 100;
    static const ShapeBarIds kIds;

    // The rectangles' panel (kind 6) or the trapezia's (kind 20).
    explicit CRectangleBarPanel(CPropertyBar* bar, int kind = kTypeRectangle);
    ~CRectangleBarPanel() override;

    int Create(CDrawingView* view, CObject* object, int enable);
    void Update(CDrawingView* view, CObject* object, int enable);
    void DestroyControls();
    bool OnKindNotify(UINT id, UINT code) override;
    // The string the bar's title shows for the panel's kind.
    UINT TitleId() const;

    CStatic m_stcCornerIcon;
    CSliderCtrl m_sldCorner;
    CEditEx m_editCorner;
    CButton m_btnFront, m_btnBack;
    // The rectangle or trapezium shown (a trapezium is a rectangle with
    // its chords).
    CRectangle* m_pObject = nullptr;

private:
    // Items 15 to 17 showing the percent.
    int AddCornerControls(int percent);
    // Slider and value edit show the percent.
    void ShowCorner(int percent);
    CBitmap m_bmpCornerIcon;
};
