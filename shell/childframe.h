// CChildFrame: the frame of one design window. It holds the drawing view
// and two rulers, a horizontal one above the view and a vertical one to its
// left, and passes the view's scroll position, origin, zoom, unit and mouse
// position on to them.
#pragma once
#include "platform/win/docview.h"
#include "view/rulerbar.h"

// The zoom part of a design window's title: 100 × ratio as "%3.1f" below
// 1%, else rounded to a whole number.
CString FormatZoomPercent(double ratio);
// The whole title of a design window; layerName null when the design has no
// current layer.
CString BuildDesignWindowTitle(const char* docTitle, double ratio, const char* layerName, bool modified);

class CChildFrame : public CMDIChildWnd {
    DECLARE_DYNCREATE(CChildFrame)
public:
    // Ruler selectors.
    static constexpr int kHorizontalRuler = 0;
    static constexpr int kVerticalRuler = 1;
    static constexpr int kBothRulers = -1;

    void RedrawRulers(int selector);
    // Both rulers mark the point (view client pixels) while it lies inside
    // the active top-level window.
    virtual void TrackRulerMouse(int x, int y);
    // Scroll positions of the rulers; negative positions count as 0.
    void SetHRulerScroll(int pos, int update);
    void SetVRulerScroll(int pos, int update);
    // The rulers' origins (window pixels).
    void SetRulerOrigins(int x, int y);
    void SetHRulerOrigin(int x);
    void SetVRulerOrigin(int y);
    void SetRulerZoom(double zoom);
    // Kinds 0, 2, 3 and 4 as they are, every other as 1 (mm).
    void SetRulerUnit(int kind, int selector);
    // The horizontal unit into h, the vertical into v; returns v.
    int GetRulerUnits(int& h, int& v) const;
    BOOL IsRulerShown() const;
    // Command 5026 "标尺": toggles each ruler.
    void OnRulers();
    void OnUpdateRulers(CCmdUI* pCmdUI);

    // Grouping of the view's selection (2162 group, 2163 ungroup, 2164
    // ungroup all): grouping takes two or more selected objects, ungrouping
    // a selection that holds a group.
    void OnGroupCommand(UINT id);
    void OnUpdateGroupCommand(CCmdUI* pCmdUI);
    // 32964: a new layer after the last, made current, as one undo step.
    void OnNewLayer();
    // The window menu: cascade, tile and arrange the design windows.
    void OnWindowArrangement(UINT id);

    // "‹title› - ‹zoom›%[,‹layer›][ *]" for the active document and view.
    void OnUpdateFrameTitle(BOOL bAddToTitle) override;
    void ActivateFrame(int nCmdShow = -1) override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

    CRulerBar m_wndVRuler;
    CRulerBar m_wndHRuler;

protected:
    int OnCreate(LPCREATESTRUCT lpcs) override;
    // The main frame forgets a view that goes away with this window.
    void OnDestroy() override;
    DECLARE_MESSAGE_MAP()

private:
    template <class F>
    void ForRulers(int selector, F f);
};
