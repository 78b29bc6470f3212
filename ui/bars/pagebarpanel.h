// The property bar's page bar (nothing selected: the page's type, size and
// unit, its border, shadow and orientation, the nudge and copy distances,
// the snap locks and the background colour) and zoom bar (while the zoom
// tool is on: the zoom percentage and the zoom buttons).
#pragma once
#include "foundation/devsettings.h"
#include "foundation/records_header.h"
#include "platform/gdi/gdiobj.h"
#include "ui/controls/hotkeyedit.h"
#include "ui/bars/propertybar.h"

class CDrawingDoc;
class CDrawingView;

class CPageBarPanel : public CBarPanelTarget {
public:
    enum : UINT {
        kTypeCombo = 2014, kSizeIcon = 2021, kWidth = 2025, kHeight = 2026, kWidthSpin = 2027, kHeightSpin = 2028,
        kUnitCombo = 2023, kPortrait = 2008, kLandscape = 2007, kBorder = 2012, kShadow = 2013,
        kNudgeIcon = 3443, kNudgeX = 3444, kNudgeXSpin = 3445, kNudgeY = 3446, kNudgeYSpin = 3447,
        kCopyIcon = 3448, kCopyX = 3449, kCopyXSpin = 3450, kCopyY = 3451, kCopyYSpin = 3452,
        kSnapGrid = 2009, kSnapGuides = 2010, kSnapObjects = 2011, kBackground = 2024, kTitle = 2036,
        kBarBitmap = 131, kBitmapSize = 132, kBitmapNudge = 536, kBitmapCopy = 537,
    };
    static constexpr int kItemCount = 35;

    explicit CPageBarPanel(CPropertyBar* bar);
    ~CPageBarPanel() override;
    CPageBarPanel(const CPageBarPanel&) = delete;
    CPageBarPanel& operator=(const CPageBarPanel&) = delete;

    // Builds the bar for the document's page (the defaults without one);
    // 1, or 0 when a step fails.
    int Create(CDrawingDoc* doc, CDrawingView* view);
    void Update(CDrawingDoc* doc, CDrawingView* view);
    void DestroyControls();
    // Limits and spin steps of the six distance edits for a unit.
    void SetEditLimits(int unit);
    // The background button's picture: the colour and a small arrow.
    void PaintColourButton(COLORREF colour);
    // The type and unit lists, the page size edits (typing switches the
    // page to a custom size at once) and the nudge and copy distances.
    bool OnControlChange(UINT id) override;
    bool OnControlNotify(UINT id, UINT code) override;

    CPropertyBar* m_pBar;
    int m_bDestroying = 0;
    CDrawingDoc* m_pDoc = nullptr;
    CDrawingView* m_pView = nullptr;
    WindowSettings m_window;
    PageSize m_page;
    CStatic m_stcType, m_stcUnit, m_stcLook, m_stcLock, m_stcBackground;
    CComboBox m_cmbType, m_cmbUnit;
    CStatic m_stcSize, m_stcNudge, m_stcCopy;
    CEditEx m_editWidth, m_editHeight, m_editNudgeX, m_editNudgeY, m_editCopyX, m_editCopyY;
    CEditSpinButton m_spinWidth, m_spinHeight, m_spinNudgeX, m_spinNudgeY, m_spinCopyX, m_spinCopyY;
    CButton m_btnBackground;
    BYTE m_bReady = 0;

private:
    int AddCaption(int item, UINT stringId, CStatic& label);
    int AddPageTypeCombo(int item);
    int AddPageSizeEdits(int item);
    int AddUnitCombo(int item);
    void TakeDocument(CDrawingDoc* doc);
    void ShowDistances();
    void OnPageTypeChosen();
    void OnPageUnitChosen();
    // A page width or height typed (typing) or left; false for a text that
    // is no page length.
    bool OnPageLength(UINT id, bool typing);
    void OnDistanceLeft(UINT id);
    CBitmap m_bmpSize, m_bmpNudge, m_bmpCopy, m_bmpColour;
};

class CZoomBarPanel : public CBarPanelTarget {
public:
    enum : UINT {
        kZoomCombo = 2974, kZoomLabel = 2973, kTitle = 2983, kBarBitmap = 517,
        kRealTimeZoom = 2984, kPan = 2985, kZoomIn = 2986, kDouble = 2975, kHalf = 2976, kPrevious = 32862,
        kNext = 32864, kOneToOne = 2977, kAllObjects = 2979, kPage = 2980, kPageWidth = 2981, kPageHeight = 2982,
    };
    static constexpr int kItemCount = 18;

    explicit CZoomBarPanel(CPropertyBar* bar) : m_pBar(bar) {}
    ~CZoomBarPanel() override;
    CZoomBarPanel(const CZoomBarPanel&) = delete;
    CZoomBarPanel& operator=(const CZoomBarPanel&) = delete;

    int Create(CDrawingView* view);
    // Replaces the first entry by the view's zoom now.
    void Update(CDrawingView* view);
    // The zoom as its first entry, then the page fits and the usual zooms.
    void FillZoomCombo(double zoom);
    // The text of a zoom factor: "250%", "0.4%".
    static CString ZoomText(double zoom);
    // The zoom list: a chosen entry zooms the view; a typed percentage is
    // checked as it is typed and applied when the list is left.
    bool OnControlChange(UINT id) override;
    bool OnControlNotify(UINT id, UINT code) override;
    // The percentages the view's document allows: from its smallest zoom
    // up to, not including, its largest.
    void ZoomRange(double& minimum, double& maximum) const;

    CPropertyBar* m_pBar;
    int m_bDestroying = 0;
    int m_bReady = 0;
    CDrawingView* m_pView = nullptr;
    CStatic m_stcZoom;
    CEnterComboBox m_cmbZoom;
    double m_dPendingZoom = -1;

private:
    double ZoomOf(CDrawingView* view) const;
    void OnZoomChosen();
    void OnZoomTyped();
    void OnZoomLeft();
    void ShowZoomRangeMessage();
};
