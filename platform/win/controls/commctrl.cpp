/*
 * Runs three controls that keep their own state and paint themselves: a trackbar, an up-down
 * control and a tab strip. Messages enter through each class's DefWindowProc, which changes the
 * state, asks for a repaint and reports to the parent with WM_HSCROLL, WM_VSCROLL or WM_NOTIFY.
 * Those sends are synchronous, so a parent's handler may change or destroy the control before they
 * return; code that goes on afterwards copies m_pAlive first and tests it. Painting and hit
 * testing share the same rectangle methods, so a change to the geometry moves both together.
 */
#include "platform/win/controls/commctrl.h"

#include <QFontMetrics>
#include <QWidget>
#include <algorithm>
#include <cstdlib>

#include "platform/win/controls/controls.h"
#include "platform/win/dialogs/dlgtemplate.h"
#include "platform/win/sysinfo.h"
#include "platform/win/windc.h"

IMPLEMENT_DYNAMIC(CSliderCtrl, CWnd)
IMPLEMENT_DYNAMIC(CSpinButtonCtrl, CWnd)

namespace {
// Half of this is also the channel's inset at each end, so a thumb centred on either limit still
// lies inside the client area.
constexpr int kThumbLength = 10;  // along the channel, pixels
constexpr int kChannelThickness = 4;
constexpr int kDefaultPageDivisor = 5;  // a page is a fifth of the range
constexpr int kThousandsGroup = 3;
constexpr UINT_PTR kRepeatTimer = 1;
constexpr UINT kRepeatMs = 100;  // an arrow held down repeats this often
constexpr UINT kMsPerSecond = 1000;
}  // namespace

// ------------------------------------------------------------ CSliderCtrl

BOOL CSliderCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create(nullptr, nullptr, style, rect, parent, id);
}

// Sends nothing to the parent; the input handlers call Scroll themselves. The inner max keeps the
// upper bound from falling below the lower one, which std::clamp requires: with a range of 10 to 5
// each position becomes 10.
void CSliderCtrl::SetPos(int nPos) {
    m_nPos = std::clamp(nPos, m_nMin, std::max(m_nMin, m_nMax));
    Invalidate();
}

// The page follows the range until SetPageSize has been called: 0 to 100 gives 20, and 0 to 3
// gives 0, raised to 1 so that paging still moves. SetPos comes last because it clamps against the
// new limits: position 80 becomes 50 when the range shrinks to 0 to 50. It also repaints, whatever
// the redraw argument says.
void CSliderCtrl::SetRange(int nMin, int nMax, BOOL) {
    m_nMin = nMin;
    m_nMax = nMax;
    if (!m_bPageSet) m_nPage = std::max(1, (nMax - nMin) / kDefaultPageDivisor);
    SetPos(m_nPos);
}

// Setting m_bPageSet stops later SetRange calls from deriving the page again.
int CSliderCtrl::SetPageSize(int nSize) {
    const int old = m_nPage;
    m_nPage = nSize;
    m_bPageSet = true;
    return old;
}

int CSliderCtrl::SetLineSize(int nSize) {
    const int old = m_nLine;
    m_nLine = nSize;
    return old;
}

// The channel is a strip along the middle of the client area. A horizontal control of 110 by 20
// gets the rectangle 5, 8, 105, 12.
void CSliderCtrl::GetChannelRect(LPRECT lprc) const {
    CRect rc;
    GetClientRect(&rc);
    const int half = kThumbLength / 2;
    if (Vertical()) {
        const int mid = rc.Width() / 2;
        *lprc = CRect(mid - kChannelThickness / 2, half, mid + kChannelThickness / 2, rc.bottom - half);
    } else {
        const int mid = rc.Height() / 2;
        *lprc = CRect(half, mid - kChannelThickness / 2, rc.right - half, mid + kChannelThickness / 2);
    }
}

// Maps the position to a point along the channel and centres the thumb there. With range 0 to 100,
// position 25 and a channel from 5 to 105, the centre is 30 and the thumb spans 25 to 35.
void CSliderCtrl::GetThumbRect(LPRECT lprc) const {
    CRect ch, rc;
    GetChannelRect(&ch);
    GetClientRect(&rc);
    // An empty range would make MulDiv divide by zero; a span of 1 puts the thumb at the channel's
    // start instead.
    const int span = m_nMax > m_nMin ? m_nMax - m_nMin : 1;
    const int half = kThumbLength / 2;
    if (Vertical()) {
        const int c = ch.top + MulDiv(m_nPos - m_nMin, ch.Height(), span);
        *lprc = CRect(rc.left + 2, c - half, rc.right - 2, c + half);
    } else {
        const int c = ch.left + MulDiv(m_nPos - m_nMin, ch.Width(), span);
        *lprc = CRect(c - half, rc.top + 2, c + half, rc.bottom - 2);
    }
}

// The inverse of GetThumbRect: a point along the channel becomes the nearest position, as MulDiv
// rounds. In a channel from 5 to 105 with range 0 to 10, x = 56 gives 51 * 10 / 100, so 5. Points
// beyond the ends give the limits, which lets a drag leave the control.
int CSliderCtrl::PosFromPoint(CPoint p) const {
    CRect ch;
    GetChannelRect(&ch);
    const int length = Vertical() ? ch.Height() : ch.Width();
    const int at = Vertical() ? p.y - ch.top : p.x - ch.left;
    if (length <= 0) return m_nMin;
    return std::clamp(m_nMin + MulDiv(at, m_nMax - m_nMin, length), m_nMin, std::max(m_nMin, m_nMax));
}

// Only the two thumb codes carry a position, and it is cut to 16 bits: 70000 arrives as 4464. A
// parent with a larger range has to ask with TBM_GETPOS.
void CSliderCtrl::Scroll(UINT code) {
    if (!m_pParent) return;
    const WORD pos = (code == TB_THUMBTRACK || code == TB_THUMBPOSITION) ? static_cast<WORD>(m_nPos) : 0;
    m_pParent->SendMessage(Vertical() ? WM_VSCROLL : WM_HSCROLL, MAKELONG(static_cast<WORD>(code), pos),
                           reinterpret_cast<LPARAM>(m_hWnd));
}

// Closes a mouse action in a fixed order: TB_ENDTRACK, release of the capture, then
// NM_RELEASEDCAPTURE. The flag is copied to a local because members can't be read once the
// parent's handler has destroyed the control.
void CSliderCtrl::EndTrack() {
    const auto alive = m_pAlive;
    Scroll(TB_ENDTRACK);
    if (!*alive) return;
    // The handler may have given the capture to another window, which must keep it.
    if (GetCapture() == this) ReleaseCapture();
    if (m_pParent) {
        NMHDR hdr{m_hWnd, m_nID, static_cast<UINT>(NM_RELEASEDCAPTURE)};
        m_pParent->SendMessage(WM_NOTIFY, m_nID, reinterpret_cast<LPARAM>(&hdr));
    }
}

LRESULT CSliderCtrl::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    const CPoint pt = PointFromLParam(lParam);
    switch (message) {
    case TBM_GETPOS: return m_nPos;
    case TBM_SETPOS: SetPos(static_cast<int>(lParam)); return 0;
    case TBM_GETRANGEMIN: return m_nMin;
    case TBM_GETRANGEMAX: return m_nMax;
    // The minimum is in the low word and the maximum in the high one. The casts to short keep the
    // sign, so 0xFFFE means -2; limits beyond 16 bits need TBM_SETRANGEMIN and TBM_SETRANGEMAX.
    case TBM_SETRANGE: SetRange(static_cast<short>(LOWORD(static_cast<std::uintptr_t>(lParam))),
                                static_cast<short>(HIWORD(static_cast<std::uintptr_t>(lParam)))); return 0;
    case TBM_SETRANGEMIN: SetRangeMin(static_cast<int>(lParam)); return 0;
    case TBM_SETRANGEMAX: SetRangeMax(static_cast<int>(lParam)); return 0;
    case TBM_SETPAGESIZE: return SetPageSize(static_cast<int>(lParam));
    case TBM_GETPAGESIZE: return m_nPage;
    case TBM_SETLINESIZE: return SetLineSize(static_cast<int>(lParam));
    case TBM_GETLINESIZE: return m_nLine;
    // Keeps a dialog from using the arrow keys to move between its controls.
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case WM_LBUTTONDOWN: {
        const auto alive = m_pAlive;
        // Moving the focus runs handlers of other windows, and one of them may destroy this
        // control.
        SetFocus();
        if (!*alive) return 0;
        CRect thumb;
        GetThumbRect(&thumb);
        SetCapture();
        if (thumb.PtInRect(pt)) {
            m_drag = Drag::Thumb;
            // Remembers how far from the thumb's centre it was grabbed, so the first move doesn't
            // make it jump. Grabbed at 33 with its centre at 30, the offset is 3, and a pointer at
            // 43 puts the centre at 40.
            m_nDragOffset = Vertical() ? pt.y - thumb.CenterPoint().y : pt.x - thumb.CenterPoint().x;
            return 0;
        }
        // A press beside the thumb moves one page towards the pointer. The Channel state makes the
        // release send the end of tracking without a thumb position.
        m_drag = Drag::Channel;
        const bool after = Vertical() ? pt.y > thumb.CenterPoint().y : pt.x > thumb.CenterPoint().x;
        // The position changes before the message goes out, so a parent that reads it back in its
        // handler gets the new value.
        SetPos(m_nPos + (after ? m_nPage : -m_nPage));
        Scroll(after ? TB_PAGEDOWN : TB_PAGEUP);
        return 0;
    }
    case WM_MOUSEMOVE:
        if (m_drag == Drag::Thumb) {
            const CPoint at = Vertical() ? CPoint(pt.x, pt.y - m_nDragOffset) : CPoint(pt.x - m_nDragOffset, pt.y);
            const int pos = PosFromPoint(at);
            // Several pixels can map to one position; the parent hears only about real changes.
            if (pos != m_nPos) {
                SetPos(pos);
                Scroll(TB_THUMBTRACK);
            }
        }
        return 0;
    case WM_LBUTTONUP: {
        if (m_drag == Drag::None) return 0;
        const Drag was = m_drag;
        // Cleared before any message is sent, so a handler that lets further mouse moves in finds
        // no drag under way.
        m_drag = Drag::None;
        const auto alive = m_pAlive;
        if (was == Drag::Thumb) Scroll(TB_THUMBPOSITION);
        if (*alive) EndTrack();
        return 0;
    }
    // Down and Right raise the position in either orientation, Up and Left lower it. SetPos clamps
    // the result, and the code is sent even if the position was already at its limit.
    case WM_KEYDOWN: {
        int pos = m_nPos;
        UINT code;
        switch (wParam) {
        case VK_RIGHT: case VK_DOWN: code = TB_LINEDOWN; pos += m_nLine; break;
        case VK_LEFT: case VK_UP: code = TB_LINEUP; pos -= m_nLine; break;
        case VK_NEXT: code = TB_PAGEDOWN; pos += m_nPage; break;
        case VK_PRIOR: code = TB_PAGEUP; pos -= m_nPage; break;
        case VK_HOME: code = TB_TOP; pos = m_nMin; break;
        case VK_END: code = TB_BOTTOM; pos = m_nMax; break;
        default: return 0;
        }
        SetPos(pos);
        Scroll(code);
        return 0;
    }
    case WM_KEYUP:
        switch (wParam) {
        case VK_RIGHT: case VK_DOWN: case VK_LEFT: case VK_UP: case VK_NEXT: case VK_PRIOR: case VK_HOME: case VK_END:
            // Sent directly and not through EndTrack: a key holds no capture, so there is no
            // NM_RELEASEDCAPTURE to report.
            Scroll(TB_ENDTRACK);
            break;
        default: break;
        }
        return 0;
    default: return CWnd::DefWindowProc(message, wParam, lParam);
    }
}

// Paints from back to front: face, channel, thumb. The thumb's colour is what shows the focus.
void CSliderCtrl::OnPaint() {
    CPaintDC dc(this);
    CRect rc, ch, thumb;
    GetClientRect(&rc);
    dc.FillSolidRect(&rc, GetSysColor(COLOR_BTNFACE));
    GetChannelRect(&ch);
    dc.FillSolidRect(&ch, GetSysColor(COLOR_BTNSHADOW));
    GetThumbRect(&thumb);
    dc.FillSolidRect(&thumb, GetFocus() == this ? GetSysColor(COLOR_HIGHLIGHT) : GetSysColor(COLOR_BTNTEXT));
}

// ------------------------------------------------------------ CSpinButtonCtrl

BOOL CSpinButtonCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create(nullptr, nullptr, style, rect, parent, id);
}

int CSpinButtonCtrl::OnCreate(LPCREATESTRUCT cs) {
    if (CWnd::OnCreate(cs) == -1) return -1;
    // The automatic buddy is the window just before this one in the order, so it must be created
    // before the up-down control.
    if ((m_dwStyle & UDS_AUTOBUDDY) && m_pParent) SetBuddy(GetNextWindow(GW_HWNDPREV));
    return 0;
}

// The lower limit may be the larger number, which turns the arrows' direction round. The position
// isn't clamped here; that happens in the next SetPos or Step.
void CSpinButtonCtrl::SetRange(short nLower, short nUpper) {
    m_nLower = nLower;
    m_nUpper = nUpper;
}

void CSpinButtonCtrl::SetRange32(int nLower, int nUpper) {
    m_nLower = nLower;
    m_nUpper = nUpper;
}

// The upper limit goes in the low word and the lower one in the high word: the default 100 down to
// 0 gives 0x00640000.
DWORD CSpinButtonCtrl::GetRange() const {
    return static_cast<DWORD>(MAKELONG(static_cast<WORD>(m_nUpper), static_cast<WORD>(m_nLower)));
}

// The limits are sorted first because the range may run downwards. The buddy shows the new value,
// but the parent gets no message.
int CSpinButtonCtrl::SetPos(int nPos) {
    const int old = m_nPos;
    m_nPos = std::clamp(nPos, std::min(m_nLower, m_nUpper), std::max(m_nLower, m_nUpper));
    ShowPosInBuddy();
    return old;
}

// Returns the position in the low word and an error flag in the high word. With UDS_SETBUDDYINT
// the buddy's text is read first: "1,250" loses its comma and becomes 1250, while "12a", an empty
// text or a value out of range sets the flag and leaves the last good position. A good value is
// stored, although the method is const, so Step can call this to catch up with typing.
int CSpinButtonCtrl::GetPos() const {
    WORD error = 0;
    if (m_pBuddy && (m_dwStyle & UDS_SETBUDDYINT)) {
        // The buddy's text is the position once the user has typed in it.
        CString text;
        m_pBuddy->GetWindowText(text);
        std::string digits;
        for (const char* p = text.c_str(); *p; ++p)
            if (*p != ',' && *p != ' ') digits += *p;
        char* end = nullptr;
        const long v = std::strtol(digits.c_str(), &end, static_cast<int>(m_nBase));
        if (digits.empty() || *end || v < std::min(m_nLower, m_nUpper) || v > std::max(m_nLower, m_nUpper))
            error = 1;
        else
            const_cast<CSpinButtonCtrl*>(this)->m_nPos = static_cast<int>(v);
    }
    return static_cast<int>(MAKELONG(static_cast<WORD>(m_nPos), error));
}

CWnd* CSpinButtonCtrl::SetBuddy(CWnd* pWndBuddy) {
    CWnd* old = m_pBuddy;
    m_pBuddy = pWndBuddy;
    AlignToBuddy();
    ShowPosInBuddy();
    return old;
}

// Skips AlignToBuddy, since the replacement takes over a place that was already narrowed and a
// second pass would narrow it again.
void CSpinButtonCtrl::ReplaceBuddy(CWnd* pWndBuddy) { m_pBuddy = pWndBuddy; }

BOOL CSpinButtonCtrl::SetAccel(int nAccel, UDACCEL* pAccel) {
    if (nAccel <= 0 || !pAccel) return FALSE;
    // The table is copied. Its entries should rise in nSec, because Step lets the last one that
    // matches win.
    m_accel.assign(pAccel, pAccel + nAccel);
    return TRUE;
}

// Fills at most nAccel entries but returns the size of the whole table, so a call with a null
// pointer just asks for the size.
UINT CSpinButtonCtrl::GetAccel(int nAccel, UDACCEL* pAccel) const {
    for (int i = 0; pAccel && i < nAccel && i < static_cast<int>(m_accel.size()); ++i) pAccel[i] = m_accel[static_cast<size_t>(i)];
    return static_cast<UINT>(m_accel.size());
}

// Cuts the control's place out of the buddy's rectangle. A buddy at x = 10 that is 100 wide, with
// a 16 wide control aligned right, shrinks to 84 and the control lands at x = 94. Each run takes
// the width off again, so it belongs to setting a buddy, not to a repaint.
void CSpinButtonCtrl::AlignToBuddy() {
    if (!m_pBuddy || !m_pBuddy->Widget() || !m_pWidget || !(m_dwStyle & (UDS_ALIGNLEFT | UDS_ALIGNRIGHT))) return;
    const QRect b = m_pBuddy->Widget()->geometry();
    const int width = m_pWidget->width();
    if (m_dwStyle & UDS_ALIGNRIGHT) {
        m_pBuddy->MoveWindow(b.x(), b.y(), b.width() - width, b.height());
        MoveWindow(b.x() + b.width() - width, b.y(), width, b.height());
    } else {
        m_pBuddy->MoveWindow(b.x() + width, b.y(), b.width() - width, b.height());
        MoveWindow(b.x(), b.y(), width, b.height());
    }
}

void CSpinButtonCtrl::ShowPosInBuddy() {
    if (!m_pBuddy || !(m_dwStyle & UDS_SETBUDDYINT)) return;
    CString text;
    if (m_nBase == 16) {
        text.Format("0x%X", static_cast<unsigned>(m_nPos));
    } else {
        // Widened to long long first, because the absolute value of the smallest int doesn't fit
        // an int.
        std::string digits = std::to_string(std::abs(static_cast<long long>(m_nPos)));
        // Commas go in from the right, so earlier indexes stay valid: 1234567 becomes 1234,567 and
        // then 1,234,567. The test i > 0 keeps 123 from getting a leading comma.
        if (!(m_dwStyle & UDS_NOTHOUSANDS))
            for (int i = static_cast<int>(digits.size()) - kThousandsGroup; i > 0; i -= kThousandsGroup)
                digits.insert(static_cast<size_t>(i), ",");
        text = ((m_nPos < 0 ? "-" : "") + digits).c_str();
    }
    m_pBuddy->SetWindowText(text);
}

bool CSpinButtonCtrl::ArrowsEnabled() const {
    return IsWindowEnabled() && (!m_pBuddy || m_pBuddy->IsWindowEnabled());
}

// Works out the increment, asks the parent, then applies, shows and reports the new position. The
// keys, the first press and the repeat timer all come through here.
void CSpinButtonCtrl::Step(int direction, UINT heldSeconds) {
    if (!m_pParent || !ArrowsEnabled()) return;
    GetPos();  // takes up what the user typed into the buddy
    int inc = m_accel.empty() ? 1 : static_cast<int>(m_accel.front().nInc);
    // The last entry whose time has passed wins: with {0, 1} and {2, 5}, three seconds held gives
    // 5.
    for (const UDACCEL& a : m_accel)
        if (a.nSec <= heldSeconds) inc = static_cast<int>(a.nInc);
    // The sign follows the range's direction. With the default 100 down to 0, the up arrow
    // proposes -1 and so moves towards the upper limit.
    NMUPDOWN nm{{m_hWnd, m_nID, static_cast<UINT>(UDN_DELTAPOS)}, m_nPos,
                direction * inc * (m_nUpper >= m_nLower ? 1 : -1)};
    const auto alive = m_pAlive;
    if (m_pParent->SendMessage(WM_NOTIFY, m_nID, reinterpret_cast<LPARAM>(&nm)) != 0 || !*alive) return;
    // The limits and nm.iDelta are read after the notification, so changes the parent made to
    // either count.
    const int lo = std::min(m_nLower, m_nUpper), hi = std::max(m_nLower, m_nUpper);
    int pos = m_nPos + nm.iDelta;
    // Wrapping lands on the opposite limit and drops the overshoot: in 0 to 9, position 8 plus 5
    // gives 0, not 3.
    if (m_dwStyle & UDS_WRAP) {
        if (pos > hi) pos = lo;
        else if (pos < lo) pos = hi;
    }
    pos = std::clamp(pos, lo, hi);
    m_nPos = pos;
    ShowPosInBuddy();
    m_pParent->SendMessage(Horizontal() ? WM_HSCROLL : WM_VSCROLL,
                           MAKELONG(static_cast<WORD>(SB_THUMBPOSITION), static_cast<WORD>(pos)),
                           reinterpret_cast<LPARAM>(m_hWnd));
}

void CSpinButtonCtrl::OnTimer(UINT_PTR nIDEvent) {
    if (nIDEvent != kRepeatTimer || m_nHeldDirection == 0) {
        CWnd::OnTimer(nIDEvent);
        return;
    }
    ++m_nHeldTicks;
    // Whole seconds only: 25 ticks of 100 ms make 2.
    Step(m_nHeldDirection, m_nHeldTicks * kRepeatMs / kMsPerSecond);
}

LRESULT CSpinButtonCtrl::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    const CPoint pt = PointFromLParam(lParam);
    switch (message) {
    // The lower limit is in the high word and the upper one in the low word, the same layout
    // GetRange returns.
    case UDM_SETRANGE: SetRange(static_cast<short>(HIWORD(static_cast<std::uintptr_t>(lParam))),
                                static_cast<short>(LOWORD(static_cast<std::uintptr_t>(lParam)))); return 0;
    case UDM_GETRANGE: return static_cast<LRESULT>(GetRange());
    case UDM_SETPOS: return SetPos(static_cast<short>(LOWORD(static_cast<std::uintptr_t>(lParam))));
    case UDM_GETPOS: return GetPos();
    case UDM_SETBUDDY: return reinterpret_cast<LRESULT>(SetBuddy(FromHandle(reinterpret_cast<HWND>(wParam))));
    case UDM_GETBUDDY: return reinterpret_cast<LRESULT>(m_pBuddy);
    case UDM_SETACCEL: return SetAccel(static_cast<int>(wParam), reinterpret_cast<UDACCEL*>(lParam));
    case UDM_GETACCEL: return GetAccel(static_cast<int>(wParam), reinterpret_cast<UDACCEL*>(lParam));
    case WM_LBUTTONDOWN: {
        if (!ArrowsEnabled()) return 0;
        CRect rc;
        GetClientRect(&rc);
        // The right half counts as up in a horizontal control, the top half in a vertical one.
        const bool up = Horizontal() ? pt.x >= rc.Width() / 2 : pt.y < rc.Height() / 2;
        const auto alive = m_pAlive;
        // The first step comes at once, before the timer starts. If the parent destroys the
        // control during it, nothing after this may touch a member.
        Step(up ? 1 : -1);
        if (!*alive) return 0;
        // Held down, the arrow repeats and speeds up by the table.
        m_nHeldDirection = up ? 1 : -1;
        m_nHeldTicks = 0;
        SetCapture();
        SetTimer(kRepeatTimer, kRepeatMs);
        return 0;
    }
    case WM_LBUTTONUP:
        if (m_nHeldDirection != 0) {
            // The repeat is stopped before SB_ENDSCROLL goes out, so a slow handler gets no
            // further steps.
            m_nHeldDirection = 0;
            KillTimer(kRepeatTimer);
            if (GetCapture() == this) ReleaseCapture();
        }
        if (m_pParent)
            m_pParent->SendMessage(Horizontal() ? WM_HSCROLL : WM_VSCROLL, SB_ENDSCROLL, reinterpret_cast<LPARAM>(m_hWnd));
        return 0;
    case WM_KEYDOWN:
        if (wParam == VK_UP || (Horizontal() && wParam == VK_RIGHT)) Step(1);
        else if (wParam == VK_DOWN || (Horizontal() && wParam == VK_LEFT)) Step(-1);
        return 0;
    default: return CWnd::DefWindowProc(message, wParam, lParam);
    }
}

void CSpinButtonCtrl::OnPaint() {
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    dc.FillSolidRect(&rc, GetSysColor(COLOR_BTNFACE));
    const int midY = rc.Height() / 2, cx = rc.Width() / 2;
    const COLORREF ink = GetSysColor(ArrowsEnabled() ? COLOR_BTNTEXT : COLOR_GRAYTEXT);
    CBrush arrow(ink);
    CPen edge(PS_SOLID, 1, ink);
    CBrush* old = dc.SelectObject(&arrow);
    CPen* oldPen = dc.SelectObject(&edge);
    // For a height of 20, midY is 10: the upper triangle runs from y = 2 to 8 and the lower one
    // from 12 to 18.
    const POINT upTri[] = {{cx, midY / 4}, {cx - 3, midY - midY / 4}, {cx + 3, midY - midY / 4}};
    const POINT downTri[] = {{cx, rc.Height() - midY / 4}, {cx - 3, midY + midY / 4}, {cx + 3, midY + midY / 4}};
    dc.Polygon(upTri, 3);
    dc.Polygon(downTri, 3);
    // The old pen and brush go back in before the local ones are destroyed; a GDI object must not
    // be deleted while it is selected.
    dc.SelectObject(oldPen);
    dc.SelectObject(old);
}

// ------------------------------------------------------------ CTabCtrl

namespace {
constexpr int kTabPadding = 12;  // text to tab edge, both sides together
constexpr int kTabMinWidth = 42;
constexpr int kTabTextGap = 6;   // text height to tab height
constexpr int kTabBorder = 2;    // frame of the display area

// A raised frame: light top and left edges, dark bottom and right ones.
void RaisedFrame(CDC& dc, const CRect& r, COLORREF light, COLORREF dark) {
    // Right and bottom are exclusive, hence the - 1 below. The dark edges are drawn last and so
    // take the two shared corners.
    dc.FillSolidRect(r.left, r.top, r.Width(), 1, light);
    dc.FillSolidRect(r.left, r.top, 1, r.Height(), light);
    dc.FillSolidRect(r.left, r.bottom - 1, r.Width(), 1, dark);
    dc.FillSolidRect(r.right - 1, r.top, 1, r.Height(), dark);
}
}  // namespace

IMPLEMENT_DYNAMIC(CTabCtrl, CWnd)

BOOL CTabCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create(nullptr, nullptr, style, rect, parent, id);
}

// An index out of range is moved to the nearest end. The first tab becomes the selection; a later
// one put at or before the selected tab shifts the index so that the same tab stays selected: with
// 1 selected, inserting at 1 gives 2.
int CTabCtrl::InsertItem(int nItem, LPCTSTR text) {
    nItem = std::clamp(nItem, 0, GetItemCount());
    m_items.insert(m_items.begin() + nItem, CString(text ? text : ""));
    if (m_nCurSel < 0) m_nCurSel = 0;
    else if (nItem <= m_nCurSel && GetItemCount() > 1) ++m_nCurSel;
    Invalidate();
    return nItem;
}

BOOL CTabCtrl::DeleteItem(int nItem) {
    if (nItem < 0 || nItem >= GetItemCount()) return FALSE;
    m_items.erase(m_items.begin() + nItem);
    // Removing a tab before the selected one, or the selected one at the end, steps the index
    // down. Removing a selected tab in the middle keeps the index, so the next tab takes over. The
    // parent isn't told.
    if (m_items.empty()) m_nCurSel = -1;
    else if (nItem < m_nCurSel || m_nCurSel >= GetItemCount()) --m_nCurSel;
    Invalidate();
    return TRUE;
}

BOOL CTabCtrl::DeleteAllItems() {
    m_items.clear();
    m_nCurSel = -1;
    Invalidate();
    return TRUE;
}

CString CTabCtrl::GetItemText(int nItem) const {
    return nItem >= 0 && nItem < GetItemCount() ? m_items[static_cast<size_t>(nItem)] : CString();
}

int CTabCtrl::SetCurSel(int nItem) {
    if (nItem < 0 || nItem >= GetItemCount()) return -1;
    const int old = m_nCurSel;
    m_nCurSel = nItem;
    Invalidate();
    return old;
}

int CTabCtrl::HeaderHeight() const {
    const int text = m_pWidget ? QFontMetrics(m_pWidget->font()).height() : 13;
    return text + kTabTextGap;
}

// nItem must be valid, as nothing checks it here. A text 50 pixels wide gives a tab of 62; a short
// one gets the minimum of 42.
int CTabCtrl::TabWidth(int nItem) const {
    const CString& s = m_items[static_cast<size_t>(nItem)];
    const int text = m_pWidget ? QFontMetrics(m_pWidget->font()).horizontalAdvance(QString::fromUtf8(s.c_str())) : 0;
    return std::max(kTabMinWidth, text + kTabPadding);
}

BOOL CTabCtrl::GetItemRect(int nItem, LPRECT lpRect) const {
    if (nItem < 0 || nItem >= GetItemCount()) return FALSE;
    // Tabs stand side by side from the left border: with widths 62 and 42, the second runs from 64
    // to 106.
    int x = kTabBorder;
    for (int i = 0; i < nItem; ++i) x += TabWidth(i);
    *lpRect = CRect(x, 0, x + TabWidth(nItem), HeaderHeight());
    return TRUE;
}

int CTabCtrl::HitTest(TCHITTESTINFO* info) const {
    for (int i = 0; i < GetItemCount(); ++i) {
        CRect r;
        GetItemRect(i, &r);
        if (r.PtInRect(info->pt)) {
            info->flags = TCHT_ONITEM;
            return i;
        }
    }
    info->flags = TCHT_NOWHERE;
    return -1;
}

// Each direction undoes the other. With a header of 19, the window rectangle 0, 0, 200, 100 gives
// the display area 2, 21, 198, 98.
void CTabCtrl::AdjustRect(BOOL bLarger, LPRECT r) const {
    const int sign = bLarger ? -1 : 1;
    r->left += sign * kTabBorder;
    r->right -= sign * kTabBorder;
    r->top += sign * (HeaderHeight() + kTabBorder);
    r->bottom -= sign * kTabBorder;
}

void CTabCtrl::ChooseByUser(int nItem) {
    // The bounds test also serves the arrow keys, which pass -1 or the tab count when pressed at
    // either end.
    if (nItem < 0 || nItem >= GetItemCount() || nItem == m_nCurSel || !m_pParent) return;
    const auto alive = m_pAlive;
    NMHDR hdr{m_hWnd, m_nID, static_cast<UINT>(TCN_SELCHANGING)};
    if (m_pParent->SendMessage(WM_NOTIFY, m_nID, reinterpret_cast<LPARAM>(&hdr)) || !*alive) return;
    SetCurSel(nItem);
    hdr.code = static_cast<UINT>(TCN_SELCHANGE);
    m_pParent->SendMessage(WM_NOTIFY, m_nID, reinterpret_cast<LPARAM>(&hdr));
}

LRESULT CTabCtrl::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case WM_LBUTTONDOWN: {
        TCHITTESTINFO info{PointFromLParam(lParam), 0};
        const int hit = HitTest(&info);
        if (hit < 0) return 0;
        const auto alive = m_pAlive;
        // Only a strip that is a tab stop takes the focus. Losing it may make another window
        // destroy this one, hence the test before the tab changes.
        if (GetStyle() & WS_TABSTOP) SetFocus();
        if (*alive) ChooseByUser(hit);
        return 0;
    }
    case WM_KEYDOWN:
        if (wParam == VK_LEFT) ChooseByUser(m_nCurSel - 1);
        else if (wParam == VK_RIGHT) ChooseByUser(m_nCurSel + 1);
        return 0;
    default: return CWnd::DefWindowProc(message, wParam, lParam);
    }
}

void CTabCtrl::OnPaint() {
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    dc.FillSolidRect(&rc, GetSysColor(COLOR_BTNFACE));
    CRect area = rc;
    area.top = HeaderHeight();
    RaisedFrame(dc, area, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW));
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(GetSysColor(COLOR_BTNTEXT));
    for (int i = 0; i < GetItemCount(); ++i) {
        CRect r;
        GetItemRect(i, &r);
        // The selected tab reaches 2 pixels down over the display area's top edge, and the others
        // start 2 pixels lower. That is why the area's frame is drawn before the tabs.
        if (i != m_nCurSel) r.top += kTabBorder;
        else r.bottom += kTabBorder;
        dc.FillSolidRect(&r, GetSysColor(COLOR_BTNFACE));
        RaisedFrame(dc, r, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW));
        dc.DrawText(m_items[static_cast<size_t>(i)], &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
}
