// Common controls drawn by the layer itself: the trackbar and the up-down
// control. Their messages and notifications follow the system's: a drag
// ends TB_THUMBPOSITION then TB_ENDTRACK, a click on the channel pages,
// and releasing the mouse sends NM_RELEASEDCAPTURE; an up-down control
// asks its parent with UDN_DELTAPOS (a result of 1 cancels the step).
#pragma once
#include <vector>

#include "platform/win/ctrlmsg.h"
#include "platform/win/cwnd.h"

class CSliderCtrl : public CWnd {
    DECLARE_DYNAMIC(CSliderCtrl)
public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    int GetPos() const { return m_nPos; }
    void SetPos(int nPos);
    void SetRange(int nMin, int nMax, BOOL bRedraw = FALSE);
    void SetRangeMin(int nMin, BOOL bRedraw = FALSE) { SetRange(nMin, m_nMax, bRedraw); }
    void SetRangeMax(int nMax, BOOL bRedraw = FALSE) { SetRange(m_nMin, nMax, bRedraw); }
    void GetRange(int& nMin, int& nMax) const { nMin = m_nMin; nMax = m_nMax; }
    int GetRangeMin() const { return m_nMin; }
    int GetRangeMax() const { return m_nMax; }
    int SetPageSize(int nSize);
    int GetPageSize() const { return m_nPage; }
    int SetLineSize(int nSize);
    int GetLineSize() const { return m_nLine; }
    void SetTicFreq(int nFreq) { m_nTicFreq = nFreq; }
    // The thumb's rectangle in client coordinates.
    void GetThumbRect(LPRECT lprc) const;
    void GetChannelRect(LPRECT lprc) const;

    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    void OnPaint() override;
    bool Vertical() const { return (m_dwStyle & TBS_VERT) != 0; }
    int PosFromPoint(CPoint p) const;
    void Scroll(UINT code);
    void EndTrack();
    int m_nMin = 0, m_nMax = 100, m_nPos = 0;
    int m_nPage = 20, m_nLine = 1, m_nTicFreq = 1;
    bool m_bPageSet = false;
    enum class Drag { None, Thumb, Channel } m_drag = Drag::None;
    int m_nDragOffset = 0;
};

class CSpinButtonCtrl : public CWnd {
    DECLARE_DYNAMIC(CSpinButtonCtrl)
public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    // 16-bit range and position; the default range runs from 100 down to 0.
    void SetRange(short nLower, short nUpper);
    void SetRange32(int nLower, int nUpper);
    DWORD GetRange() const;
    void GetRange(int& lower, int& upper) const { lower = m_nLower; upper = m_nUpper; }
    int SetPos(int nPos);
    int GetPos() const;
    CWnd* SetBuddy(CWnd* pWndBuddy);
    CWnd* GetBuddy() const { return m_pBuddy; }
    BOOL SetAccel(int nAccel, UDACCEL* pAccel);
    UINT GetAccel(int nAccel, UDACCEL* pAccel) const;
    UINT SetBase(UINT nBase) { const UINT o = m_nBase; m_nBase = nBase == 16 ? 16 : 10; return o; }

    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
    void OnPaint() override;
    // One step up (+1) or down (-1) as the user asks for it.
    void Step(int direction);
    void ShowPosInBuddy();
    void AlignToBuddy();
    bool Horizontal() const { return (m_dwStyle & UDS_HORZ) != 0; }
    int m_nLower = 100, m_nUpper = 0, m_nPos = 0;
    UINT m_nBase = 10;
    CWnd* m_pBuddy = nullptr;
    std::vector<UDACCEL> m_accel{{0, 1}};
};
