#include "shell/childframe.h"

#include "foundation/units.h"
#include "platform/win/winapp.h"

IMPLEMENT_DYNCREATE(CChildFrame, CMDIChildWnd)

namespace {
constexpr double kRulerScale = 1.0;
}

template <class F>
void CChildFrame::ForRulers(int selector, F f) {
    if (selector != kVerticalRuler) f(m_wndHRuler);
    if (selector != kHorizontalRuler) f(m_wndVRuler);
}

int CChildFrame::OnCreate(LPCREATESTRUCT lpcs) {
    if (CMDIChildWnd::OnCreate(lpcs) == -1) return -1;
    for (CRulerBar* ruler : {&m_wndVRuler, &m_wndHRuler}) {
        ruler->SetOwnerFrame(this);
        ruler->SetVertical(ruler == &m_wndVRuler);
        ruler->SetScale(kRulerScale);
        if (!ruler->Create()) return -1;
    }
    ShowControlBar(&m_wndVRuler, TRUE, FALSE);
    ShowControlBar(&m_wndHRuler, TRUE, FALSE);
    return 0;
}

void CChildFrame::RedrawRulers(int selector) {
    ForRulers(selector, [](CRulerBar& r) {
        if (!r.GetSafeHwnd()) return;
        r.Invalidate(FALSE);
        r.UpdateWindow();
    });
}

void CChildFrame::TrackRulerMouse(int x, int y) {
    CWnd* top = AfxGetMainWnd() ? AfxGetMainWnd() : this;
    CRect rc;
    top->GetClientRect(&rc);
    if (x < 0 || y < 0 || !rc.PtInRect(CPoint(x, y))) return;
    ForRulers(kBothRulers, [x, y](CRulerBar& r) { r.TrackMouse(x, y); });
}

void CChildFrame::SetHRulerScroll(int pos, int update) { m_wndHRuler.SetScrollPos(pos, update); }
void CChildFrame::SetVRulerScroll(int pos, int update) { m_wndVRuler.SetScrollPos(pos, update); }

void CChildFrame::SetRulerOrigins(int x, int y) {
    SetHRulerOrigin(x);
    SetVRulerOrigin(y);
}

void CChildFrame::SetHRulerOrigin(int x) { m_wndHRuler.SetOriginX(x); }
void CChildFrame::SetVRulerOrigin(int y) { m_wndVRuler.SetOriginY(y); }

void CChildFrame::SetRulerZoom(double zoom) {
    ForRulers(kBothRulers, [zoom](CRulerBar& r) { r.SetZoom(zoom); });
    OnUpdateFrameTitle(TRUE);
}

void CChildFrame::SetRulerUnit(int kind, int selector) {
    const bool asIs = kind == kUnitTenthMM || kind == kUnitCM || kind == kUnitM || kind == kUnitInch;
    const int unit = asIs ? kind : kUnitMM;
    ForRulers(selector, [unit](CRulerBar& r) { r.SetUnit(unit); });
}

int CChildFrame::GetRulerUnits(int& h, int& v) const {
    h = m_wndHRuler.GetUnit();
    v = m_wndVRuler.GetUnit();
    return v;
}

BOOL CChildFrame::IsRulerShown() const { return m_wndHRuler.GetSafeHwnd() && m_wndHRuler.IsWindowVisible(); }
