/*
 * Owns one popup window that is made on the first show and then reused: showing moves it to the
 * given rectangle, hiding keeps the window for the next time, and painting fills its client area
 * with a halftone brush.
 */
#include "platform/win/bars/halftoneband.h"

#include "platform/gdi/dc.h"
#include "platform/gdi/gdiobj.h"
#include "platform/win/controls/ctrlmsg.h"
#include "platform/win/windc.h"

// Qt last: its keywords would clash with member names of the headers above.
#include <QWidget>

CHalftoneBand::~CHalftoneBand() {
    // Done here, while the object is still a CHalftoneBand, so that its overrides still answer
    // during the teardown.
    if (GetSafeHwnd()) DestroyWindow();
}

void CHalftoneBand::ShowAt(const CRect& screen) {
    if (!GetSafeHwnd()) CreateEx(WS_EX_TOPMOST | WS_EX_NOACTIVATE, nullptr, nullptr, WS_POPUP, screen, nullptr, 0);
    MoveWindow(&screen);
    ShowWindow(SW_SHOWNOACTIVATE);
}

void CHalftoneBand::Hide() {
    if (GetSafeHwnd()) ShowWindow(SW_HIDE);
}

QWidget* CHalftoneBand::CreateWidget(QWidget*) {
    auto* w = new QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
    w->setAttribute(Qt::WA_TransparentForMouseEvents);
    w->setAttribute(Qt::WA_ShowWithoutActivating);
    return w;
}

void CHalftoneBand::OnPaint() {
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    CBrush halftone;
    halftone.CreateHalftoneBrush();
    dc.SetTextColor(RGB(0, 0, 0));
    dc.SetBkColor(RGB(255, 255, 255));
    dc.FillRect(&rc, &halftone);
}
