// Device contexts of windows. Both draw into the window's shown image.
#pragma once
#include "platform/gdi/dc.h"
#include "platform/win/cwnd.h"

// Draws straight into what the window shows: every call's touched rectangle
// is copied to the screen, and nothing is redrawn by OnPaint. A figure drawn
// twice with R2_NOT therefore vanishes exactly.
class CClientDC : public CDC {
public:
    explicit CClientDC(CWnd* pWnd);
    ~CClientDC() override;
    CWnd* m_pWnd;

protected:
    void OnDrawn(const RECT& deviceRect) override;
};

using CWindowDC = CClientDC;

// The DC of WM_PAINT: draws into the window's image, clipped to the area
// being painted.
class CPaintDC : public CDC {
public:
    explicit CPaintDC(CWnd* pWnd);
    ~CPaintDC() override;
    CWnd* m_pWnd;
    struct {
        RECT rcPaint;
        BOOL fErase;
    } m_ps;
};
