#include "shell/tipwnd.h"

#include "platform/gdi/dc.h"
#include "platform/win/sysinfo.h"
#include "platform/win/windc.h"
#include "platform/win/winmsg.h"

namespace {
constexpr int kMargin = 8;  // the text's room inside the border, both sides together
}  // namespace

BOOL CTipWnd::Create(CWnd* owner) {
    m_pOwner = owner;
    return CreateEx(WS_EX_TOPMOST | WS_EX_NOACTIVATE, nullptr, "", WS_POPUP | WS_BORDER, CRect(0, 0, 0, 0), owner, 0);
}

void CTipWnd::ShowTip(int x, int y, const CString& text, UINT delay) {
    if (!GetSafeHwnd()) return;
    if (delay != 0) {
        m_strPending = text;
        m_nPendingX = x;
        m_nPendingY = y;
        KillTimer(kDelayTimer);
        SetTimer(kDelayTimer, delay);
        return;
    }
    // The same text again is shown again only when the tip was hidden
    // meanwhile (the pointer left its button and came back).
    if (text == m_strShown && IsWindowVisible()) return;
    m_strShown = text;
    CClientDC dc(this);
    dc.SelectObject(GetFont());
    const CSize extent = dc.GetTextExtent(m_strShown);
    const int screenW = GetSystemMetrics(SM_CXSCREEN), screenH = GetSystemMetrics(SM_CYSCREEN);
    const int left = x + extent.cx + kMargin > screenW ? screenW - extent.cx - kMargin : x;
    const int top = y + extent.cy + kMargin > screenH ? screenH - extent.cy - kMargin : y;
    MoveWindow(left, top, extent.cx + kMargin, extent.cy + kMargin, FALSE);
    ShowWindow(SW_SHOWNOACTIVATE);
    Invalidate(TRUE);
    UpdateWindow();
}

void CTipWnd::OnTimer(UINT_PTR nIDEvent) {
    CWnd::OnTimer(nIDEvent);
    if (nIDEvent != kDelayTimer) return;
    KillTimer(kDelayTimer);
    ShowTip(m_nPendingX, m_nPendingY, m_strPending, 0);
}

void CTipWnd::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, GetSysColor(COLOR_INFOBK));
    dc.SelectObject(GetFont());
    dc.SetBkMode(TRANSPARENT);
    dc.DrawText(m_strShown, &client, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

void CTipWnd::OnMouseMove(UINT nFlags, CPoint point) {
    CWnd::OnMouseMove(nFlags, point);
    ShowWindow(SW_HIDE);
}

LRESULT CTipWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // The background is the tip colour, filled with the text when painting.
    if (message == WM_ERASEBKGND) return TRUE;
    return CWnd::WindowProc(message, wParam, lParam);
}
