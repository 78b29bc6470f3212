#include "shell/childframe.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CChildFrame, CMDIChildWnd)

void CChildFrame::SetHRulerScroll(int pos, int) { m_nHRulerScroll = std::max(pos, 0); }
void CChildFrame::SetVRulerScroll(int pos, int) { m_nVRulerScroll = std::max(pos, 0); }

void CChildFrame::SetRulerOrigins(int x, int y) {
    m_nRulerOriginX = x;
    m_nRulerOriginY = y;
}

void CChildFrame::SetRulerZoom(double zoom) {
    m_dRulerZoom = zoom;
    OnUpdateFrameTitle(TRUE);
}
