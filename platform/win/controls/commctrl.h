// Common controls drawn by the layer itself: the trackbar and the up-down
// control. Their messages and notifications follow the system's: a drag
// ends TB_THUMBPOSITION then TB_ENDTRACK, a click on the channel pages,
// and releasing the mouse sends NM_RELEASEDCAPTURE; an up-down control
// asks its parent with UDN_DELTAPOS (a result of 1 cancels the step).
#pragma once
#include <vector>

#include "platform/win/controls/ctrlmsg.h"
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
    // Points at the window that replaces the buddy (a dialog item taken over
    // by a member control), keeping the pair's layout and the buddy's text;
    // null lets go of a buddy that is going away without touching it.
    void ReplaceBuddy(CWnd* pWndBuddy);
    BOOL SetAccel(int nAccel, UDACCEL* pAccel);
    UINT GetAccel(int nAccel, UDACCEL* pAccel) const;
    UINT SetBase(UINT nBase) { const UINT o = m_nBase; m_nBase = nBase == 16 ? 16 : 10; return o; }
    // Whether the arrows act: the spin and its buddy are both enabled. The
    // arrows beside a greyed edit are greyed too and step nothing.
    bool ArrowsEnabled() const;

    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
    void OnPaint() override;
    // One step up (+1) or down (-1) as the user asks for it; the
    // acceleration table gives the increment for the time held.
    void Step(int direction, UINT heldSeconds = 0);
    void OnTimer(UINT_PTR nIDEvent) override;
    int m_nHeldDirection = 0;  // while an arrow is held down
    UINT m_nHeldTicks = 0;
    void ShowPosInBuddy();
    void AlignToBuddy();
    bool Horizontal() const { return (m_dwStyle & UDS_HORZ) != 0; }
    int m_nLower = 100, m_nUpper = 0, m_nPos = 0;
    UINT m_nBase = 10;
    CWnd* m_pBuddy = nullptr;
    std::vector<UDACCEL> m_accel{{0, 1}};
};

struct TCHITTESTINFO {
    POINT pt;
    UINT flags;
};
constexpr UINT TCHT_NOWHERE = 0x1;
constexpr UINT TCHT_ONITEM = 0x6;

// The tab strip of property sheets and dialogs: a row of tabs above a
// framed display area. A click on another tab asks the parent with
// TCN_SELCHANGING (a nonzero result keeps the old tab), then reports
// TCN_SELCHANGE; SetCurSel changes the tab silently.
class CTabCtrl : public CWnd {
    DECLARE_DYNAMIC(CTabCtrl)
public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    int InsertItem(int nItem, LPCTSTR lpszItem);
    BOOL DeleteItem(int nItem);
    BOOL DeleteAllItems();
    int GetItemCount() const { return static_cast<int>(m_items.size()); }
    CString GetItemText(int nItem) const;
    int GetCurSel() const { return m_nCurSel; }
    int SetCurSel(int nItem);
    BOOL GetItemRect(int nItem, LPRECT lpRect) const;
    int HitTest(TCHITTESTINFO* pHitTestInfo) const;
    // The display area for a window rectangle (bLarger FALSE) or the window
    // rectangle for a display area (TRUE).
    void AdjustRect(BOOL bLarger, LPRECT lpRect) const;

    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    void OnPaint() override;
    int TabWidth(int nItem) const;
    int HeaderHeight() const;
    // Asks the parent and moves to nItem as a person's choice does.
    void ChooseByUser(int nItem);
    std::vector<CString> m_items;
    int m_nCurSel = -1;
};
