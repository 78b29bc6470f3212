// What the rest of the program asks of the main frame: the progress display
// in the status bar, drawing contexts for drawing outside a view's paint,
// the property sheets by object type and helpers over the open designs.
#include <algorithm>

#include "document/drawingdoc.h"
#include "foundation/devsettings.h"
#include "foundation/progress.h"
#include "geometry/matrix.h"
#include "objects/dispatch/objectdispatch.h"
#include "platform/gdi/dc.h"
#include "platform/win/sysinfo.h"
#include "platform/win/winapp.h"
#include "platform/win/windc.h"
#include "shell/mainframe.h"
#include "shell/mainframeshared.h"
#include "shell/objectproperties.h"
#include "shell/stitchoraapp.h"
#include "view/drawcontext.h"
#include "view/drawingview.h"

// ---------------------------------------------------------------- progress

namespace {
// The progress bar's smooth style (a solid bar rather than blocks).
constexpr DWORD kProgressSmooth = 0x01;
}  // namespace

void CMainFrame::AttachProgressHost(bool attach) {
    if (attach)
        SetProgressHost(&m_progressHost);
    else if (GetProgressHost() == &m_progressHost)
        SetProgressHost(nullptr);
}

bool CMainFrame::FrameProgressHost::HasProgressWindow() const { return m_frame.m_pStatusProgress != nullptr; }

LRESULT CMainFrame::FrameProgressHost::SendProgressPercent(int percent) {
    CProgressCtrl* bar = m_frame.m_pStatusProgress.get();
    return bar ? LRESULT(bar->SetPos(percent)) : 0;
}

void CMainFrame::FrameProgressHost::DrawProgressText(const char* text) {
    CProgressCtrl* bar = m_frame.m_pStatusProgress.get();
    if (!bar || !bar->GetSafeHwnd()) return;
    bar->Invalidate(TRUE);
    bar->UpdateWindow();
    CClientDC dc(bar);
    CRect client;
    bar->GetClientRect(&client);
    const CString s(text ? text : "");
    const CSize ext = dc.GetTextExtent(s);
    const CPoint c = client.CenterPoint();
    CRect rc(c.x - ext.cx / 2 - 1, c.y - ext.cy / 2 - 1, c.x - ext.cx / 2 + ext.cx + 1, c.y - ext.cy / 2 + ext.cy + 1);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(RGB(0, 255, 0));
    dc.DrawText(s, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

void CMainFrame::BeginStatusProgress(const char* text, int smooth) {
    if (m_pStatusProgress) EndStatusProgress();
    CHyStatusBar& bar = m_wndStatusBar;
    if (!bar.GetSafeHwnd()) return;
    bar.SetProgressMode(1);
    const CString s(text ? text : "");

    CClientDC dc(&bar);
    CFont font;
    CFont* oldFont = nullptr;
    if (CStitchoraApp* app = GetStitchoraApp(); app && app->CreateAppFont(font, 3, 12)) oldFont = dc.SelectObject(&font);
    const CSize ext = dc.GetTextExtent(s);
    CRect client;
    bar.GetClientRect(&client);
    const int m = (client.Height() - int(ext.cy)) / 2;
    const int t = std::min(m, 3);
    const CRect rcText(6, std::max(t, 0), int(ext.cx) + 6, std::min(t + int(ext.cy), int(client.bottom)));
    const CRect rcProgress(int(ext.cx) + 15, std::max(t - 1, 0), int(ext.cx) + 125,
                           std::min(t + int(ext.cy) + 1, int(client.bottom)));

    if (m_savedFirstPane.width == -1) {
        bar.GetPaneInfo(0, m_savedFirstPane.id, m_savedFirstPane.style, m_savedFirstPane.width);
        bar.SetPaneInfo(0, m_savedFirstPane.id, m_savedFirstPane.style, rcProgress.right);
        bar.UpdateWindow();
        CRect pane;
        bar.GetItemRect(0, &pane);
        dc.FillSolidRect(&pane, GetSysColor(COLOR_BTNFACE));
    }
    m_pStatusProgress = std::make_unique<CProgressCtrl>();
    if (!m_pStatusProgress->Create(WS_CHILD | WS_VISIBLE | (smooth ? kProgressSmooth : 0), rcProgress, &bar,
                                   kStatusProgressId)) {
        m_pStatusProgress.reset();
    } else {
        m_pStatusProgress->SetStep(1);
        m_pStatusProgress->SetRange(0, 100);
        m_pStatusProgress->SetPos(0);
    }
    SetProgressStepLimit(0);

    // The bar draws the text again whenever pane 0 is repainted.
    bar.m_strProgressText = s;
    bar.m_rcProgressText = rcText;
    dc.SetBkMode(TRANSPARENT);
    CRect tr = rcText;
    dc.DrawText(s, &tr, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
    if (oldFont) dc.SelectObject(oldFont);
}

void CMainFrame::StepStatusProgress(int done, int total) {
    if (!m_pStatusProgress) return;
    if (done >= total || done % 10 == 0) m_wndStatusBar.ShowProgressCount(done, total);
}

int CMainFrame::StepStatusProgressText(int done, const char* text) {
    if (!m_pStatusProgress) return 0;
    if (done >= g_nProgressStepLimit || done % 10 == 0) return m_wndStatusBar.ShowProgressObject(done, text);
    return 0;
}

void CMainFrame::EndStatusProgress() {
    CHyStatusBar& bar = m_wndStatusBar;
    if (m_pStatusProgress) {
        m_pStatusProgress->DestroyWindow();
        m_pStatusProgress.reset();
        SetProgressStepLimit(0);
        if (bar.GetSafeHwnd()) bar.SetProgressMode(0);
    }
    bar.m_strProgressText = CString();
    if (!bar.GetSafeHwnd()) return;
    if (m_savedFirstPane.width != -1) {
        bar.SetPaneInfo(0, m_savedFirstPane.id, m_savedFirstPane.style, m_savedFirstPane.width);
        m_savedFirstPane = SavedPaneLayout();
    }
    CRect pane;
    bar.GetItemRect(0, &pane);
    bar.InvalidateRect(&pane);
}

// ---------------------------------------------------------------- forwarders

BOOL CMainFrame::PreTranslateMessage(MSG* pMsg) {
    if (PreTranslateBarMessage(pMsg)) return TRUE;
    if (pMsg && (pMsg->message == WM_KEYDOWN || pMsg->message == WM_KEYUP)) {
        if (m_wndStatusBar.GetSafeHwnd()) m_wndStatusBar.SendMessage(pMsg->message, pMsg->wParam, pMsg->lParam);
        if (pMsg->message == WM_KEYDOWN && !MDIGetActive() && HandleSingleKey(UINT(pMsg->wParam))) return TRUE;
    }
    return CMDIFrameWnd::PreTranslateMessage(pMsg);
}

BOOL CMainFrame::IsCoordinatePaneFirst() const {
    if (m_wndStatusBar.GetCount() < 1) return FALSE;
    int kind = 0, width = 0;
    UINT style = 0;
    m_wndStatusBar.GetPaneKindInfo(0, kind, style, width);
    return kind == kCoordinatePaneKind;
}

// ---------------------------------------------------------------- drawing contexts

void CMainFrame::InitDrawContext(DrawContext& ctx, CDC* target, int printing, int offscreen) {
    ctx = DrawContext();
    ctx.pTargetDC = target;
    ctx.bPrinting = printing;
    ctx.bUseOffscreen = offscreen;
    // The screen bitmap is made on first use: asking for it makes it.
    GetScreenDC();
    ctx.pOffscreenDC = m_pMemDC.get();
    ctx.pDC = offscreen ? m_pMemDC.get() : target;
    ctx.bOffScreen = (offscreen || printing) ? 1 : 0;
    ctx.mapping = ViewMapping();
    ctx.clientRect = CRect(0, 0, 0, 0);
    ctx.clipRect = CRect(0, 0, 0, 0);
    ctx.bScratch = g_mainWorkBuffer.bExists;
    ctx.pScratch = g_mainWorkBuffer.pData;
    ctx.scratchSize = g_mainWorkBuffer.nSize;
    // The display part: editing objects and guides are drawn, nothing else
    // is forced; pictures and embedded objects as the graphics settings say.
    ctx.drawEditing = 1;
    ctx.guideSwitch = 1;
    ctx.nOutlineOnly = 0;
    ctx.modeWord2 = 0;
    ctx.normalPaint = 0;
    ctx.guidesOnly = 0;
    ctx.drawPictures = g_graphSettings.bBackgroundImage;
    ctx.drawOle = g_graphSettings.bBackgroundOLE;
}

// ---------------------------------------------------------------- property sheets

int CMainFrame::EditObjectProperties(CObject* object, int apply, CWnd* parent, int page, int undo) {
    if (!parent) parent = this;
    // The state before the sheet, for the undo step of the change.
    std::unique_ptr<CObject> before(object && apply ? CloneObject(object) : nullptr);
    const int result = ::EditObjectProperties(object, parent, apply, page);
    if (result == IDOK && apply) {
        if (CDrawingView* view = GetActiveDrawingView()) view->Editing().ApplyToSelection(before.get(), undo);
    }
    return result;
}

int CMainFrame::EditContainerProperties(CObject* object, CWnd* parent, AffineMatrix* matrix) {
    return EditContainerPropertiesSheet(object, parent ? parent : this, matrix);
}

int CMainFrame::EditPatternProperties(CObject* pattern, int apply, CWnd* parent, int undo) {
    const int result = EditPatternPropertiesSheet(pattern, parent ? parent : this, apply);
    if (result == IDOK && apply) {
        if (CDrawingView* view = GetActiveDrawingView()) view->Editing().ApplyToSelection(nullptr, undo);
    }
    return result;
}

// ---------------------------------------------------------------- open designs

std::vector<CDrawingDoc*> CMainFrame::OpenDrawingDocuments() {
    std::vector<CDrawingDoc*> docs;
    CWinApp* app = AfxGetApp();
    CDocTemplate* tmpl = app ? app->GetFirstDocTemplate() : nullptr;
    if (!tmpl) return docs;
    for (CDocument* d : tmpl->Documents())
        if (auto* doc = dynamic_cast<CDrawingDoc*>(d)) docs.push_back(doc);
    return docs;
}

namespace {
CDrawingView* FirstDrawingView(CDocument* doc) {
    POSITION pos = doc->GetFirstViewPosition();
    while (pos)
        if (auto* view = dynamic_cast<CDrawingView*>(doc->GetNextView(pos))) return view;
    return nullptr;
}
}  // namespace

BOOL CMainFrame::IsDocumentOpen(const char* path) const {
    if (!path) return FALSE;
    for (CDrawingDoc* doc : OpenDrawingDocuments())
        if (doc->GetPathName() == CString(path)) return TRUE;
    return FALSE;
}

BOOL CMainFrame::CloseUnmodifiedDocument(const char* path) {
    if (!path) return FALSE;
    for (CDrawingDoc* doc : OpenDrawingDocuments()) {
        if (doc->GetPathName() != CString(path) || doc->IsModified()) continue;
        CDrawingView* view = FirstDrawingView(doc);
        if (!view) continue;
        if (CFrameWnd* frame = view->GetParentFrame()) {
            frame->SendMessage(WM_CLOSE);
            return TRUE;
        }
    }
    return FALSE;
}

void CMainFrame::TrimZoomHistories() {
    for (CDrawingDoc* doc : OpenDrawingDocuments())
        if (CDrawingView* view = FirstDrawingView(doc)) view->Viewport().TrimZoomHistory();
}
