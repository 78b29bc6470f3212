/*
 * Prints a view's pages and shows them in a preview, driving both through the same overridable
 * CView methods. PrintJob gets the page range from OnPreparePrinting, opens a CPrinterDC and calls
 * OnPrepareDC and OnPrint for each page, between OnBeginPrinting and OnEndPrinting. CPreviewView
 * makes these calls on a preview DC, keeps the one or two pages shown as recorded pictures, and
 * scales them in OnPaint. Changing the page records anew through RenderPages, while zooming,
 * scrolling and resizing only work out the layout again and repaint. The open preview is held in
 * g_pPreview, which also bars a second one.
 */
#include "platform/win/printing/printview.h"

#include <QPainter>
#include <QPicture>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <optional>

#include "platform/win/controls/controls.h"
#include "platform/win/sysinfo.h"
#include "platform/win/winapp.h"

IMPLEMENT_DYNAMIC(CPreviewView, CWnd)

namespace {
constexpr UINT IDS_PRINT_FAILED = 61735;
constexpr int kBarHeight = 28;
constexpr int kButtonWidth = 72;
constexpr int kGap = 4;
// Each step doubles the size: 0 fits the pages to the window, 1 shows them at twice that and 2 at
// four times.
constexpr int kMaxZoom = 2;
constexpr COLORREF kPreviewBackground = RGB(128, 128, 128);

// Set by Start once the window exists, cleared by Close or the destructor. It is a plain pointer
// and does not own the preview.
CPreviewView* g_pPreview = nullptr;

struct PreviewButton {
    UINT id;
    const char* text;
};
constexpr PreviewButton kButtons[] = {
    {AFX_ID_PREVIEW_PRINT, "打印(&P)..."}, {AFX_ID_PREVIEW_NEXT, "下一页(&N)"},
    {AFX_ID_PREVIEW_PREV, "上一页(&V)"},   {AFX_ID_PREVIEW_NUMPAGE, "两页(&T)"},
    {AFX_ID_PREVIEW_ZOOMIN, "放大(&I)"},   {AFX_ID_PREVIEW_ZOOMOUT, "缩小(&O)"},
    {AFX_ID_PREVIEW_CLOSE, "关闭(&C)"},
};

// The last page a job prints: the dialog's, or none past an unknown count.
UINT LastPage(const CPrintInfo& info) { return std::max(info.GetFromPage(), info.GetToPage()); }
}  // namespace

namespace stitchora::win {
CPreviewView* ActivePrintPreview() { return g_pPreview; }
}

// ------------------------------------------------------------ CPrintInfo

CPrintInfo::CPrintInfo()
    : m_pPD(new CPrintDialog(FALSE, PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOSELECTION)) {
    // Until the view sets its own count, the range runs from 1 to kUnknownPageCount, the value
    // OnPrepareDC tests for.
    SetMinPage(1);
    SetMaxPage(kUnknownPageCount);
    m_pPD->m_pd.nFromPage = 1;
    m_pPD->m_pd.nToPage = kUnknownPageCount;
}

CPrintInfo::~CPrintInfo() { delete m_pPD; }

// ------------------------------------------------------------ CView's printing

BOOL CView::OnPreparePrinting(CPrintInfo* pInfo) { return DoPreparePrinting(pInfo); }
void CView::OnBeginPrinting(CDC*, CPrintInfo*) {}
void CView::OnEndPrinting(CDC*, CPrintInfo*) {}
// The page is drawn by the same OnDraw as the screen unless a view overrides this.
void CView::OnPrint(CDC* pDC, CPrintInfo*) { OnDraw(pDC); }

// PrintJob and RenderPages look at m_bContinuePrinting right after this call and stop before the
// page is started. With an unknown count, page 1 goes on and page 2 ends the loop. A null pInfo is
// accepted and leaves nothing to set.
void CView::OnPrepareDC(CDC*, CPrintInfo* pInfo) {
    // Without a known page count only the first page is printed.
    if (pInfo) pInfo->m_bContinuePrinting = pInfo->GetMaxPage() != kUnknownPageCount || pInfo->m_nCurPage == 1;
}

BOOL CView::DoPreparePrinting(CPrintInfo* pInfo) {
    CPrintDialog* pd = pInfo->m_pPD;
    if (pInfo->m_bPreview || pInfo->m_bDirect) {
        pd->GetDefaults();
        // Set after GetDefaults, so whatever range it leaves gives way to the whole document.
        pd->m_pd.nFromPage = pd->m_pd.nMinPage;
        pd->m_pd.nToPage = pd->m_pd.nMaxPage;
        return TRUE;
    }
    // The dialog opens with the full range, taken from the limits a view has set before calling
    // here. Cancelling it returns FALSE, and PrintJob then ends without a message.
    pd->m_pd.nFromPage = pd->m_pd.nMinPage;
    pd->m_pd.nToPage = pd->m_pd.nMaxPage;
    return pd->DoModal() == IDOK;
}

BOOL CView::IsPreviewing() const { return g_pPreview && g_pPreview->GetPrintView() == this; }

void CView::OnFilePrint() { PrintJob(FALSE); }

void CView::PrintJob(BOOL bDirect) {
    CPrintInfo info;
    info.m_bDirect = bDirect;
    if (!OnPreparePrinting(&info)) return;
    CPrinterDC dc;
    DOCINFO doc;
    doc.lpszDocName = m_pDocument ? m_pDocument->GetTitle() : CString();
    // The DC must be made before StartDoc, which refuses an invalid one. A failure here comes
    // before OnBeginPrinting, so OnEndPrinting is not owed.
    if (!info.m_pPD->CreatePrinterDC(dc) || dc.StartDoc(doc) <= 0) {
        AfxMessageBox(IDS_PRINT_FAILED, MB_OK | MB_ICONWARNING);
        return;
    }
    OnBeginPrinting(&dc, &info);
    bool failed = false;
    // A view that counts its pages while the job begins bounds the range
    // the dialog left open.
    const UINT maxPage = std::max(info.GetMinPage(), info.GetMaxPage());
    // If the dialog's range is open and OnBeginPrinting sets a count of 3, last becomes 3. maxPage
    // is never below the first page allowed, because std::clamp needs its lower bound not to
    // exceed the upper.
    const UINT last = std::clamp(LastPage(info), info.GetMinPage(), maxPage);
    // LastPage takes the larger of the two ends, so a range given as 5 to 2 prints page 5 alone.
    const UINT first = std::clamp(info.GetFromPage(), info.GetMinPage(), maxPage);
    for (info.m_nCurPage = first; info.m_nCurPage <= last; ++info.m_nCurPage) {
        // Comes before StartPage, so a view can end the job here without an empty sheet coming
        // out.
        OnPrepareDC(&dc, &info);
        if (!info.m_bContinuePrinting) break;
        if (dc.StartPage() <= 0) {
            failed = true;
            break;
        }
        // In dots from the corner of the printable part. It is set again for each page, so what a
        // view did to the rectangle on one page does not reach the next.
        info.m_rectDraw.SetRect(0, 0, dc.GetDeviceCaps(HORZRES), dc.GetDeviceCaps(VERTRES));
        OnPrint(&dc, &info);
        if (dc.EndPage() <= 0) {
            failed = true;
            break;
        }
        // A view may also stop the job while drawing. The page just drawn still counts, and the
        // job ends as a success.
        if (!info.m_bContinuePrinting) break;
    }
    // Runs after a failed page too, so every OnBeginPrinting is matched, and while the document is
    // still open.
    OnEndPrinting(&dc, &info);
    // After a failed page EndDoc is skipped and AbortDoc discards the job. If EndDoc itself fails
    // it has already closed the document, so there is nothing left to abort.
    if (failed || dc.EndDoc() <= 0) {
        if (failed) dc.AbortDoc();
        AfxMessageBox(IDS_PRINT_FAILED, MB_OK | MB_ICONWARNING);
    }
}

void CView::OnFilePrintPreview() {
    if (g_pPreview) return;  // one preview at a time
    CPreviewView::Start(this);
}

BOOL CView::OnPrintCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    if (nID != ID_FILE_PRINT && nID != ID_FILE_PRINT_DIRECT && nID != ID_FILE_PRINT_PREVIEW) return FALSE;
    // With pHandlerInfo given, the caller only asks who would handle the command; the target is
    // named and nothing runs.
    if (pHandlerInfo) {
        pHandlerInfo->pTarget = this;
        return TRUE;
    }
    if (nCode == CN_UPDATE_COMMAND_UI) {
        // For this code pExtra is a CCmdUI. Only the preview command is greyed while a preview is
        // open; the print commands stay on.
        static_cast<CCmdUI*>(pExtra)->Enable(nID != ID_FILE_PRINT_PREVIEW || !g_pPreview);
        return TRUE;
    }
    if (nCode != CN_COMMAND) return FALSE;
    if (nID == ID_FILE_PRINT_PREVIEW) OnFilePrintPreview();
    else PrintJob(nID == ID_FILE_PRINT_DIRECT);
    return TRUE;
}

LRESULT CView::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // For the view being previewed, WM_PRINT records the shown pages again instead of taking the
    // usual path.
    if (message == WM_PRINT && IsPreviewing()) {
        g_pPreview->RenderPages();
        return 0;
    }
    return CWnd::DefWindowProc(message, wParam, lParam);
}

// ------------------------------------------------------------ CPreviewView

BOOL CPreviewView::Start(CView* pView) {
    // Builds the preview in steps that can fail first; each failure deletes the new object and
    // leaves the frame as it was. Hiding the documents' area waits until the window exists.
    CWnd* main = AfxGetMainWnd();
    if (!pView || !main || !pView->Widget()) return FALSE;
    // Counting and drawing the pages of a large design takes a while: the
    // pointer says so.
    CWaitCursor wait;
    auto* p = new CPreviewView();
    p->m_pView = pView;
    // The view can go while the preview is open, so RenderPages and Close ask ViewAlive() before
    // they use m_pView.
    p->m_viewAlive = pView->AliveFlag();
    p->m_info.m_bPreview = TRUE;
    // The dialog's DC is made first and then made over as a preview DC with the dialog's setup.
    // StartDoc comes last, because CreateDC refuses once a document is open.
    if (!pView->OnPreparePrinting(&p->m_info) || !p->m_info.m_pPD->CreatePrinterDC(p->m_dc) ||
        !p->m_dc.CreatePreviewDC(p->m_info.m_pPD->m_pd.setup) || p->m_dc.StartDoc("") <= 0) {
        delete p;
        return FALSE;
    }
    // The documents' area: the child of the main frame's client that holds the view.
    QWidget* client = main->ClientWidget();
    QWidget* area = pView->Widget();
    while (area && area->parentWidget() != client) area = area->parentWidget();
    if (!area) {
        delete p;
        return FALSE;
    }
    const QRect g = area->geometry();
    if (!p->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(g.x(), g.y(), g.x() + g.width(), g.y() + g.height()), main,
                   AFX_IDW_PREVIEW)) {
        delete p;
        return FALSE;
    }
    // Set before OnBeginPrinting and the first drawing, so IsPreviewing() is already true when the
    // view is called.
    g_pPreview = p;
    p->m_crBackground = kPreviewBackground;
    p->m_pHidden = area;
    area->hide();
    p->Widget()->raise();
    // The buttons stand 76 pixels apart, at x = 4, 80, 156 and so on; the seventh ends at 532.
    int x = kGap;
    for (const auto& b : kButtons) {
        auto button = std::make_unique<CButton>();
        button->Create(b.text, WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(x, 2, x + kButtonWidth, kBarHeight - 2), p, b.id);
        p->m_buttons.push_back(std::move(button));
        x += kButtonWidth + kGap;
    }
    // Index 0 is the bar across and 1 the bar down, as in LayoutScrollBars. m_buttons owns both
    // bars and m_pBars only points at them. They start hidden and without size.
    for (int i = 0; i < 2; ++i) {
        auto bar = std::make_unique<CScrollBar>();
        bar->Create(WS_CHILD | (i ? SBS_VERT : SBS_HORZ), CRect(0, 0, 0, 0), p, 0);
        p->m_pBars[i] = bar.get();
        p->m_buttons.push_back(std::move(bar));
    }
    p->LayoutScrollBars();
    // A view may count its pages or set its range here, so the first page to show is read
    // afterwards.
    pView->OnBeginPrinting(&p->m_dc, &p->m_info);
    p->m_info.m_nCurPage = p->m_info.GetFromPage();
    p->RenderPages();
    p->SetFocus();
    return TRUE;
}

CPreviewView::~CPreviewView() {
    if (g_pPreview == this) g_pPreview = nullptr;
}

// Replaces the recorded pages with up to m_nPages pages from m_nCurPage on. If the view is gone,
// the preview closes instead.
void CPreviewView::RenderPages() {
    if (m_bClosed) return;
    if (!ViewAlive()) {
        Close();
        return;
    }
    CWaitCursor wait;
    m_dc.ClearRecordedPages();
    const UINT last = m_info.GetMaxPage();
    const UINT first = m_info.m_nCurPage;
    // At page 3 of 3 with two pages shown, only page 3 is recorded. m_nCurPage follows the loop
    // because the view reads it to know what to draw, and it is put back afterwards.
    for (UINT page = first; page < first + m_nPages && page <= last; ++page) {
        m_info.m_nCurPage = page;
        m_pView->OnPrepareDC(&m_dc, &m_info);
        if (!m_info.m_bContinuePrinting) break;
        if (m_dc.StartPage() <= 0) break;
        m_info.m_rectDraw.SetRect(0, 0, m_dc.GetDeviceCaps(HORZRES), m_dc.GetDeviceCaps(VERTRES));
        m_pView->OnPrint(&m_dc, &m_info);
        m_dc.EndPage();
    }
    m_info.m_nCurPage = first;
    // A view that stopped at its end leaves this FALSE. Without the reset, going back could record
    // nothing if its OnPrepareDC never sets it TRUE.
    m_info.m_bContinuePrinting = TRUE;
    UpdateButtons();
    Invalidate(TRUE);
    UpdateWindow();
}

void CPreviewView::UpdateButtons() {
    const UINT last = m_info.GetMaxPage();
    auto enable = [this](UINT id, bool on) {
        if (CWnd* b = GetDlgItem(static_cast<int>(id))) b->EnableWindow(on);
    };
    // Next stays on only while a page lies beyond those shown: at page 1 of 2 with two pages
    // shown, 1 + 2 exceeds 2 and the button is off.
    enable(AFX_ID_PREVIEW_NEXT, m_info.m_nCurPage + m_nPages <= last && m_info.m_nCurPage < kUnknownPageCount);
    enable(AFX_ID_PREVIEW_PREV, m_info.m_nCurPage > m_info.GetMinPage());
    enable(AFX_ID_PREVIEW_ZOOMIN, m_nZoom < kMaxZoom);
    enable(AFX_ID_PREVIEW_ZOOMOUT, m_nZoom > 0);
    // The caption names what a click will change to, not what is shown now.
    SetDlgItemText(AFX_ID_PREVIEW_NUMPAGE, m_nPages == 1 ? "两页(&T)" : "一页(&O)");
}

void CPreviewView::GoTo(UINT page) {
    const UINT lo = m_info.GetMinPage();
    // Kept at or above lo, as std::clamp requires. A page outside the range goes to the nearest
    // end.
    const UINT hi = std::max(lo, m_info.GetMaxPage());
    m_info.m_nCurPage = std::clamp(page, lo, hi);
    RenderPages();
}

// Ends the document, lets a living view clean up, and brings the hidden area back before giving
// the view the focus, since a hidden window cannot take it.
void CPreviewView::Close() {
    if (m_bClosed) return;
    // Set before anything else, so a second call made while closing returns at once.
    m_bClosed = true;
    m_dc.EndDoc();
    const bool viewAlive = ViewAlive();
    if (viewAlive) m_pView->OnEndPrinting(&m_dc, &m_info);
    if (m_pHidden) m_pHidden->show();
    ShowWindow(SW_HIDE);
    if (g_pPreview == this) g_pPreview = nullptr;
    if (viewAlive && m_pView->GetSafeHwnd()) m_pView->SetFocus();
    // Posted rather than sent, because Close is reached from this window's own button and key
    // handlers, which must return before the window goes.
    PostMessage(WM_CLOSE);
}

BOOL CPreviewView::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (HIWORD(wParam) != BN_CLICKED || m_bClosed) return CWnd::OnCommand(wParam, lParam);
    switch (LOWORD(wParam)) {
    // Steps by one page even when two are shown, so pages 1 and 2 are followed by 2 and 3.
    case AFX_ID_PREVIEW_NEXT: GoTo(m_info.m_nCurPage + 1); return TRUE;
    case AFX_ID_PREVIEW_PREV: GoTo(m_info.m_nCurPage > 1 ? m_info.m_nCurPage - 1 : 1); return TRUE;
    case AFX_ID_PREVIEW_NUMPAGE:
        m_nPages = m_nPages == 1 ? 2 : 1;
        m_info.m_nNumPreviewPages = m_nPages;
        RenderPages();
        return TRUE;
    case AFX_ID_PREVIEW_ZOOMIN:
    case AFX_ID_PREVIEW_ZOOMOUT: {
        // The point of the pages at the middle of the area stays there.
        const Layout before = ComputeLayout();
        const int zoom = std::clamp(m_nZoom + (LOWORD(wParam) == AFX_ID_PREVIEW_ZOOMIN ? 1 : -1), 0, kMaxZoom);
        // The ratio of the two scales: 2 for a step in, 0.5 for a step out, and 1 when the zoom is
        // already at its limit.
        const double f = static_cast<double>(1 << zoom) / (1 << m_nZoom);
        const CPoint middle(before.area.Width() / 2, before.area.Height() / 2);
        m_nZoom = zoom;
        LayoutScrollBars();
        const Layout after = ComputeLayout();
        // Zooming in from scroll 0 with an area 800 wide: the middle, 400, moves to 800, and
        // taking off half the width gives a scroll of 400. The new area is used because scroll
        // bars may have narrowed it. ScrollTo brings the result into range.
        ScrollTo(CPoint(static_cast<int>((m_ptScroll.x + middle.x) * f) - after.area.Width() / 2,
                        static_cast<int>((m_ptScroll.y + middle.y) * f) - after.area.Height() / 2));
        UpdateButtons();
        Invalidate(TRUE);
        return TRUE;
    }
    case AFX_ID_PREVIEW_PRINT: {
        CView* view = m_pView;
        const bool viewAlive = ViewAlive();
        // The preview is closed first, so the print command reaches the view with its area shown
        // again. Whether the view still lives is asked before that.
        Close();
        if (viewAlive) view->SendMessage(WM_COMMAND, ID_FILE_PRINT);
        return TRUE;
    }
    case AFX_ID_PREVIEW_CLOSE: Close(); return TRUE;
    default: return CWnd::OnCommand(wParam, lParam);
    }
}

void CPreviewView::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    if (nChar == VK_ESCAPE) {
        Close();
        return;
    }
    CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CPreviewView::OnSize(UINT nType, int cx, int cy) {
    CWnd::OnSize(nType, cx, cy);
    LayoutScrollBars();
    Invalidate(TRUE);
}

// Works out the scale, page size in pixels, scrolled content and the need for bars from the window
// size and zoom alone. It changes nothing, so callers ask again instead of keeping a result.
CPreviewView::Layout CPreviewView::ComputeLayout() const {
    Layout l;
    CRect client;
    GetClientRect(&client);
    const double pageW = m_dc.GetDeviceCaps(PHYSICALWIDTH), pageH = m_dc.GetDeviceCaps(PHYSICALHEIGHT);
    l.area = CRect(0, kBarHeight, client.Width(), std::max<int>(kBarHeight, client.Height()));
    if (pageW <= 0 || pageH <= 0) return l;
    // Whole pages side by side, fitted below the bar, then zoomed.
    const int pages = static_cast<int>(m_nPages);
    const double fitW = std::max(1, client.Width() - kGap * (pages + 1));
    const double fitH = std::max(1, client.Height() - kBarHeight - 2 * kGap);
    // The tighter side decides. One page of 5000 by 7000 dots in a window of 1000 by 736 has 992
    // by 700 to fit, so the scale is 0.1 and the page 500 by 700. One zoom step makes it 1000 by
    // 1400, and the content with gaps 1008 by 1408.
    l.scale = std::min(fitW / (pageW * pages), fitH / pageH) * (1 << m_nZoom);
    l.pageW = static_cast<int>(pageW * l.scale);
    l.pageH = static_cast<int>(pageH * l.scale);
    l.content = CSize(kGap + pages * (l.pageW + kGap), l.pageH + 2 * kGap);
    // A bar across takes height, one down takes width: each may call for
    // the other.
    const int ext = GetSystemMetrics(SM_CXVSCROLL);
    // The second pass catches a bar that only the other one makes necessary. Content 990 wide fits
    // a window of 1000, but once a bar down takes 17, only 983 are left and the bar across is
    // needed too.
    for (int pass = 0; pass < 2; ++pass) {
        l.horz = l.content.cx > client.Width() - (l.vert ? ext : 0);
        l.vert = l.content.cy > client.Height() - kBarHeight - (l.horz ? ext : 0);
    }
    l.area.right -= l.vert ? ext : 0;
    // Keeps the area from getting a negative height in a very low window.
    l.area.bottom = std::max<LONG>(l.area.top, l.area.bottom - (l.horz ? ext : 0));
    return l;
}

void CPreviewView::LayoutScrollBars() {
    // The window can be sized before Start has made both bars; there is nothing to place then.
    if (!m_pBars[0] || !m_pBars[1] || !m_pBars[0]->GetSafeHwnd() || !m_pBars[1]->GetSafeHwnd()) return;
    const Layout l = ComputeLayout();
    const int ext = GetSystemMetrics(SM_CXVSCROLL);
    const bool shown[2] = {l.horz, l.vert};
    const CRect places[2] = {CRect(l.area.left, l.area.bottom, l.area.right, l.area.bottom + ext),
                             CRect(l.area.right, l.area.top, l.area.right + ext, l.area.bottom)};
    const int extent[2] = {static_cast<int>(l.content.cx), static_cast<int>(l.content.cy)};
    const int seen[2] = {l.area.Width(), l.area.Height()};
    for (int i = 0; i < 2; ++i) {
        CScrollBar* bar = m_pBars[i];
        bar->MoveWindow(&places[i]);
        bar->SetPageSize(static_cast<UINT>(std::max(1, seen[i])));
        // With a page size set, a Windows scroll bar stops at maximum - page + 1. For content 1008
        // and 983 seen that is 1007 - 983 + 1 = 25, the same limit ScrollTo reaches with 1008 -
        // 983.
        bar->SetScrollRange(0, std::max(0, extent[i] - 1));
        bar->ShowWindow(shown[i] ? SW_SHOW : SW_HIDE);
    }
    // A larger window or smaller zoom may leave the old position out of range, so it is clamped
    // again.
    ScrollTo(m_ptScroll);
}

void CPreviewView::ScrollTo(CPoint pt) {
    const Layout l = ComputeLayout();
    const CPoint p(std::clamp<int>(pt.x, 0, std::max<int>(0, l.content.cx - l.area.Width())),
                   std::clamp<int>(pt.y, 0, std::max<int>(0, l.content.cy - l.area.Height())));
    // The bars are set before the test for an unchanged position, since their range may have
    // changed even when the position has not.
    if (m_pBars[0] && m_pBars[0]->GetSafeHwnd()) m_pBars[0]->SetScrollPos(p.x);
    if (m_pBars[1] && m_pBars[1]->GetSafeHwnd()) m_pBars[1]->SetScrollPos(p.y);
    if (p == m_ptScroll) return;
    m_ptScroll = p;
    Invalidate(FALSE);
}

void CPreviewView::OnScroll(int nBar, UINT nSBCode, UINT nPos) {
    const bool v = nBar == SB_VERT;
    const Layout l = ComputeLayout();
    CPoint p = m_ptScroll;
    // A reference into p, so the new value changes one direction and the other is kept.
    LONG& c = v ? p.y : p.x;
    const int page = std::max(1, v ? l.area.Height() : l.area.Width());
    // A line is a tenth of the visible length and at least 1, a page all of it: an area 700 high
    // moves by 70 or 700. No result means that the position stays.
    const std::optional<LONG> next = ScrollMessagePosition(nSBCode, c, std::max(1, page / 10), page,
                                                           v ? l.content.cy : l.content.cx, static_cast<LONG>(nPos));
    if (!next) return;
    c = *next;
    ScrollTo(p);
}

void CPreviewView::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar*) { OnScroll(SB_HORZ, nSBCode, nPos); }
void CPreviewView::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar*) { OnScroll(SB_VERT, nSBCode, nPos); }

BOOL CPreviewView::OnMouseWheel(UINT nFlags, short zDelta, CPoint) {
    // A notch of the wheel towards the person moves three lines down.
    const int lines = WheelLines(-zDelta);
    // A move too small to make a line is reported as not handled.
    if (lines == 0) return FALSE;
    const UINT code = lines > 0 ? SB_LINEDOWN : SB_LINEUP;
    // Goes line by line through OnScroll, so the wheel has the same step and limits as the bars.
    // Shift turns it sideways.
    for (int i = 0; i < std::abs(lines); ++i) OnScroll((nFlags & MK_SHIFT) ? SB_HORZ : SB_VERT, code, 0);
    return TRUE;
}

BOOL CPreviewView::OnMouseHWheel(UINT, short zDelta, CPoint) {
    const int lines = WheelLines(zDelta);
    if (lines == 0) return FALSE;
    // The delta is not negated here, as a positive one already means to the right. SB_LINEDOWN has
    // the same value as SB_LINERIGHT.
    const UINT code = lines > 0 ? SB_LINEDOWN : SB_LINEUP;
    for (int i = 0; i < std::abs(lines); ++i) OnScroll(SB_HORZ, code, 0);
    return TRUE;
}

void CPreviewView::OnPaint() {
    QImage& image = ShownImage();
    QPainter p(&image);
    // The whole image is cleared first, so a return without pages leaves plain background.
    p.fillRect(image.rect(), QColor(GetRValue(kPreviewBackground), GetGValue(kPreviewBackground), GetBValue(kPreviewBackground)));
    const auto& pages = m_dc.RecordedPages();
    const Layout l = ComputeLayout();
    if (pages.empty() || l.scale <= 0) return;
    // The pages move under the bar's edge by the scroll position.
    p.setClipRect(QRect(l.area.left, l.area.top, l.area.Width(), l.area.Height()));
    const double scale = l.scale;
    const int w = l.pageW, h = l.pageH;
    int x = kGap - m_ptScroll.x;
    for (const auto& page : pages) {
        const QRect paper(x, kBarHeight + kGap - m_ptScroll.y, w, h);
        p.fillRect(paper, Qt::white);
        p.setPen(Qt::black);
        // A one pixel outline reaches one pixel past the width and height given, so the rectangle
        // is made smaller to keep the line on the paper.
        p.drawRect(paper.adjusted(0, 0, -1, -1));
        p.save();
        // Intersected with the clip already set; replacing it would let a scrolled page draw over
        // the button bar.
        p.setClipRect(paper, Qt::IntersectClip);
        // Recorded pages count from the printable corner, so the margin is added here: 118 dots at
        // scale 0.1 move the drawing 11.8 pixels in. The shift is in window pixels and so must
        // come before the scaling.
        p.translate(paper.x() + m_dc.GetDeviceCaps(PHYSICALOFFSETX) * scale, paper.y() + m_dc.GetDeviceCaps(PHYSICALOFFSETY) * scale);
        p.scale(scale, scale);
        page->play(&p);
        p.restore();
        x += w + kGap;
    }
}
