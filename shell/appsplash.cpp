/*
 * Shows a start-up window whose picture is stretched over the client area, with a status line
 * drawn on top. OnInitDialog fits the window to the picture and works out the line spacing; the
 * first paint then draws date and version into m_bitmap, and later paints reuse that bitmap.
 * SetStatusText stores the text with its rectangle and paints at once. The object has to be
 * created with new, because PostNcDestroy deletes it.
 */
#include "shell/appsplash.h"

#include "foundation/restext.h"
#include "geometry/distance.h"
#include "platform/gdi/dc.h"
#include "platform/win/sysinfo.h"
#include "platform/win/winapp.h"
#include "platform/win/windc.h"
#include "platform/win/winmsg.h"
#include "platform/win/winres.h"
#include "shell/stitchoraapp.h"

namespace {
constexpr int kSmallestPicture = 100;  // a picture this small keeps the template's size
constexpr int kLineStep = 21;          // status and date lines are this far apart
constexpr int kTextBlockTop = 280;
constexpr COLORREF kVersionColour = RGB(0, 0, 255);
constexpr COLORREF kTextColour = RGB(0, 0, 0);

int LineHeight(CDC& dc) { return dc.GetTextExtent(CString("Ag")).cy; }
}  // namespace

CSplashWnd::CSplashWnd() : CDialog(IDD, nullptr) {}

BOOL CSplashWnd::Create() { return CDialog::Create(IDD, nullptr); }

// The date this version was released, not the day a copy was built.
CString CSplashWnd::ReleaseDate() { return CString("2012-11-20"); }

BOOL CSplashWnd::OnInitDialog() {
    CDialog::OnInitDialog();
    CBitmap picture;
    if (LoadBitmapResource(picture, kIdPicture)) {
        const CSize size = picture.GetBitmapDimension();
        // With either side at 100 or less the window is neither moved nor shown here.
        if (size.cx > kSmallestPicture && size.cy > kSmallestPicture) {
            MoveWindow((GetSystemMetrics(SM_CXSCREEN) - size.cx) / 2, (GetSystemMetrics(SM_CYSCREEN) - size.cy) / 2,
                       size.cx, size.cy, TRUE);
            ShowWindow(SW_SHOWNOACTIVATE);
        }
    }
    CClientDC dc(this);
    const int height = LineHeight(dc);
    // The gap fills a line up to 21 pixels: a height of 16 gives 5, while a height of 21 or more
    // still gets 1.
    m_nLineGap = kLineStep - height > 0 ? kLineStep - height : 1;
    m_nStatusTop = kTextBlockTop + 2 * (height + m_nLineGap);
    m_nTextLeft = 0;
    return TRUE;
}

void CSplashWnd::ComposeBitmap(CDC* dc) {
    // The flag is set before any step that can fail, so a failed attempt is not repeated at the
    // next paint.
    if (m_bComposed) return;
    m_bComposed = true;
    if (!LoadBitmapResource(m_bitmap, kIdPicture)) {
        // Without the picture the window still shows the texts on its face.
        CRect client;
        GetClientRect(&client);
        m_bitmap.CreateCompatibleBitmap(dc, client.Width(), client.Height());
        CDC face;
        face.CreateCompatibleDC(dc);
        CBitmap* old = face.SelectObject(&m_bitmap);
        // A new compatible bitmap has undefined contents until it is filled.
        face.FillSolidRect(&client, GetSysColor(COLOR_BTNFACE));
        // GDI lets a bitmap be selected into one DC at a time, so it must leave this one before
        // mem takes it.
        face.SelectObject(old);
    }
    CDC mem;
    if (!mem.CreateCompatibleDC(dc)) return;
    CBitmap* old = mem.SelectObject(&m_bitmap);
    mem.SelectObject(GetFont());
    const int oldMode = mem.SetBkMode(TRANSPARENT);
    const COLORREF oldColour = mem.SetTextColor(kTextColour);
    const int height = LineHeight(mem);
    const int step = height + m_nLineGap;
    CString date;
    AfxFormatString1(date, kIdReleaseDate, ReleaseDate());
    mem.TextOut(m_nTextLeft, kTextBlockTop + 3 * step, date);
    // Measured again, now with the dialog's font. At a step of 21 the status stands at 322 and the
    // date at 343.
    m_nStatusTop = kTextBlockTop + 2 * step;

    const CString version(kProgramVersion);
    const CSize extent = mem.GetTextExtent(version);
    mem.SetTextColor(kVersionColour);
    // The version ends five gaps before the bitmap's width: width 600, gap 5 and a text of 60 by
    // 16 give x = 515 and y = 216.
    mem.TextOut(m_bitmap.GetBitmapDimension().cx - 5 * m_nLineGap - extent.cx, 4 * (70 - extent.cy), version);
    mem.SetTextColor(oldColour);
    mem.SetBkMode(oldMode);
    mem.SelectObject(old);
}

void CSplashWnd::PaintSplash(CDC* dc) {
    ComposeBitmap(dc);
    CRect client;
    GetClientRect(&client);
    CDC mem;
    if (mem.CreateCompatibleDC(dc)) {
        CBitmap* old = mem.SelectObject(&m_bitmap);
        const CSize size = m_bitmap.GetBitmapDimension();
        dc->StretchBlt(0, 0, client.Width(), client.Height(), &mem, 0, 0, size.cx, size.cy, SRCCOPY);
        mem.SelectObject(old);
    }
    if (m_strStatus.IsEmpty()) return;
    dc->SelectObject(GetFont());
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(kTextColour);
    CRect status = m_rcStatus;
    dc->DrawText(m_strStatus, &status, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX);
}

void CSplashWnd::OnPaint() {
    {
        // The inner block ends the paint before the moment is reported. The static flag limits
        // that to one report per process.
        CPaintDC dc(this);
        PaintSplash(&dc);
    }
    static bool reported = false;
    if (!reported) {
        reported = true;
        stitchora::win::ReportStartupMoment("splash-paint-ns");
    }
}

void CSplashWnd::SetStatusText(const char* text) {
    m_strStatus = text ? text : "";
    // Without a window just the text is kept; m_rcStatus stays as it was.
    if (!GetSafeHwnd()) return;
    CClientDC dc(this);
    dc.SelectObject(GetFont());
    const CSize extent = dc.GetTextExtent(m_strStatus);
    CRect client;
    GetClientRect(&client);
    CRect now(0, m_nStatusTop, extent.cx, m_nStatusTop + extent.cy);
    // Centres the line: a text 120 wide in a client 500 wide runs from 190 to 310.
    now.OffsetRect((client.Width() - extent.cx) / 2, 0);
    // The old line is repainted too, so that a longer one leaves nothing.
    RECT both = m_rcStatus;
    UnionBoundsRect(both, now);
    m_rcStatus = now;
    InvalidateRect(&both, TRUE);
    // Paints now instead of waiting for the message loop, which may not turn during a start-up
    // stage.
    UpdateWindow();
}

LRESULT CSplashWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // The picture covers the whole window: nothing is erased first.
    if (message == WM_ERASEBKGND) return TRUE;
    return CDialog::WindowProc(message, wParam, lParam);
}

void CSplashWnd::PostNcDestroy() {
    CDialog::PostNcDestroy();
    // This is the last call for the window, so no pointer to the object may be used afterwards.
    delete this;
}
