// CChildFrame: the frame of one design window. It holds the drawing view
// and two rulers, a horizontal one above the view and a vertical one to its
// left, and passes the view's scroll position, origin, zoom, unit and mouse
// position on to them.
#pragma once
#include "platform/win/docview.h"
#include "view/rulerbar.h"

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

    CRulerBar m_wndVRuler;
    CRulerBar m_wndHRuler;

protected:
    int OnCreate(LPCREATESTRUCT lpcs) override;

private:
    template <class F>
    void ForRulers(int selector, F f);
};
