// CChildFrame: the frame of one design window. Here only what the drawing
// view calls: its rulers follow the view's scroll position, origin and zoom.
// The ruler bars come with the child frame's own module; until then the
// frame keeps the values the rulers are to show.
#pragma once
#include "platform/win/docview.h"

class CChildFrame : public CMDIChildWnd {
    DECLARE_DYNCREATE(CChildFrame)
public:
    // Scroll positions of the rulers; negative positions count as 0.
    void SetHRulerScroll(int pos, int update);
    void SetVRulerScroll(int pos, int update);
    // The rulers' origins (window pixels).
    void SetRulerOrigins(int x, int y);
    void SetRulerZoom(double zoom);

    int m_nHRulerScroll = 0;
    int m_nVRulerScroll = 0;
    int m_nRulerOriginX = 0;
    int m_nRulerOriginY = 0;
    double m_dRulerZoom = 1.0;
};
