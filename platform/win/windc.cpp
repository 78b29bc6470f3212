/*
 * Lets CClientDC and CPaintDC draw into their window's shown image; without a window handle they
 * attach no image.
 */
#include "platform/win/windc.h"

#include <QImage>

CClientDC::CClientDC(CWnd* pWnd) : m_pWnd(pWnd) {
    if (m_pWnd && m_pWnd->GetSafeHwnd()) AttachImage(&m_pWnd->ShownImage());
}

CClientDC::~CClientDC() = default;

void CClientDC::OnDrawn(const RECT& deviceRect) {
    if (m_pWnd && m_pWnd->GetSafeHwnd()) m_pWnd->ShowImageRect(deviceRect);
}

CPaintDC::CPaintDC(CWnd* pWnd) : m_pWnd(pWnd) {
    m_ps.rcPaint = RECT{0, 0, 0, 0};
    m_ps.fErase = FALSE;
    if (!m_pWnd || !m_pWnd->GetSafeHwnd()) return;
    AttachImage(&m_pWnd->ShownImage());
    m_ps.rcPaint = m_pWnd->GetPaintRect();
    // Confines drawing to the part due for painting; an empty rectangle sets no clip.
    if (!CRect(m_ps.rcPaint).IsRectEmpty()) IntersectClipRect(&m_ps.rcPaint);
}

CPaintDC::~CPaintDC() = default;
