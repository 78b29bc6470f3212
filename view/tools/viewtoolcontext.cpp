// The design view as the context of its tools.
#include "view/tools/viewtoolcontext.h"

#include "document/drawingdoc.h"
#include "platform/win/cwnd.h"
#include "platform/win/windc.h"
#include "shell/mainframe.h"
#include "shell/mainframeshared.h"
#include "view/drawcontext.h"
#include "view/drawingview.h"
#include "view/tools/nodeinput.h"

// The tools' cursor resources (view/viewtools.cpp).
int ShowToolCursorResource(int id);

CDrawingDoc* CViewToolContext::Document() { return m_view.GetDrawingDoc(); }

POINT CViewToolContext::ToDesign(UINT flags, POINT client) {
    POINT design = client;
    m_view.InputPointFromDigitizer(static_cast<int>(flags), client.x, client.y, design);
    return design;
}

POINT CViewToolContext::PointerDesign() {
    POINT p = {0, 0};
    GetCursorPos(&p);
    m_view.ScreenToClient(&p);
    m_view.DeviceToDesign(p);
    return p;
}

bool CViewToolContext::Snapped(POINT& design, POINT& client) {
    if (!m_view.IsSnapped()) return false;
    design = m_view.m_snap.design;
    client = m_view.m_snap.window;
    return true;
}

void CViewToolContext::HoldSnap() { m_view.SetSnapHold(1); }

int CViewToolContext::TypedPoint(POINT client, const POINT* reference, POINT& design) {
    const int typed = m_view.EnterPointByDialog(client.x, client.y, reference);
    // The dialog leaves the typed point as the snapped point of the press.
    if (typed > 0) design = m_view.m_snap.design;
    return typed;
}

bool CViewToolContext::TabletPoint(UINT flags, POINT& tablet) {
    if (!(flags & CDrawingView::kDigitizerFlag)) return false;
    CMainFrame* frame = GetMainFrame();
    return frame && frame->GetDigitizerPoint(tablet);
}

bool CViewToolContext::FindSnap(UINT flags, POINT client, POINT& design) {
    return m_view.FindSnapPoint(static_cast<int>(flags), client.x, client.y, 1, design, m_view.GetToolCategory()) != 0;
}

void CViewToolContext::MovePointerOnto(POINT design) {
    m_view.m_snap.design = design;
    POINT window = design;
    m_view.DesignToDevice(window);
    m_view.m_snap.window = window;
    m_view.m_snap.snapped = 1;
    m_view.SetSnapHold(1);
    m_view.ApplySnapOnClick(WM_LBUTTONDOWN, 0, window.x, window.y);
}

bool CViewToolContext::CanCreateObjects() { return m_view.CheckToolObjectTypeShown() != 0; }

bool CViewToolContext::InsertObject(CObject*& slot, bool checkEmpty) {
    return m_view.InsertNewObject(slot, checkEmpty ? 1 : 0) != 0;
}

int CViewToolContext::GuideRole() { return m_view.m_nGuideRole; }

bool CViewToolContext::HandOverGuide(CObject* stitchObject, CObject* guide) {
    return ::HandOverGuide(m_view, stitchObject, guide) != 0;
}

void CViewToolContext::DropPendingPattern() { ::DropPendingPattern(m_view); }

bool CViewToolContext::ToolParked() { return m_view.m_navParking.parked != 0; }

bool CViewToolContext::HasCapture() { return CWnd::GetCapture() == &m_view; }

void CViewToolContext::Capture() {
    if (m_view.GetSafeHwnd()) m_view.SetCapture();
}

void CViewToolContext::ReleaseCapture() {
    if (CWnd::GetCapture() == &m_view) ::ReleaseCapture();
}

SIZE CViewToolContext::AutoScroll(POINT client) {
    SIZE scrolled = {0, 0};
    m_view.AutoScrollAtEdge(client.x, client.y, &scrolled);
    return scrolled;
}

int CViewToolContext::ShowCursor(int resource) { return ShowToolCursorResource(resource); }

void CViewToolContext::DrawOverlay(const OverlayDraw& draw, CDC* dc) {
    DrawContext ctx;
    if (dc) {
        m_view.PrepareDrawContext(ctx, dc, 1, 0);
        draw(&ctx);
        return;
    }
    if (!m_view.GetSafeHwnd()) return;
    CClientDC window(&m_view);
    m_view.PrepareDrawContext(ctx, &window, 1, 0);
    draw(&ctx);
}

void CViewToolContext::XorLine(POINT a, POINT b) {
    if (!m_view.GetSafeHwnd()) return;
    CClientDC dc(&m_view);
    m_view.XorLine(&dc, 1, a.x, a.y, b.x, b.y, 0, 0);
}

void CViewToolContext::XorQuad(const POINT quad[4]) {
    if (!m_view.GetSafeHwnd()) return;
    CClientDC dc(&m_view);
    m_view.XorQuadFrame(&dc, 1, quad, 0, 0);
}

void CViewToolContext::XorFrame(POINT a, POINT b) {
    if (!m_view.GetSafeHwnd()) return;
    CClientDC dc(&m_view);
    m_view.DrawXorFrame(&dc, 1, a.x, a.y, b.x, b.y, 0);
}

void CViewToolContext::ShowOverlay(bool shown) { m_view.SetToolOverlayHidden(shown ? 0 : 1); }

void CViewToolContext::SetPrompt(const CString& text) { m_view.SetToolPrompt(text); }

void CViewToolContext::SetPromptAt(const CString& text, POINT design) {
    m_view.SetToolPromptAt(text, design.x, design.y);
}

void CViewToolContext::ShowPromptNow() { m_view.ShowToolPromptNow(0); }

bool CViewToolContext::AbbreviatedPrompts() {
    CMainFrame* frame = GetMainFrame();
    return frame && frame->IsStatusAbbreviation();
}

void CViewToolContext::SetKeyResult(int result) { m_view.m_nKeyResult = result; }

void CViewToolContext::KeepContextMenuAway() {
    if (CMainFrame* frame = GetMainFrame()) frame->m_bSuppressContextMenu = 1;
}

void CViewToolContext::Refresh() {
    if (m_view.GetSafeHwnd()) m_view.Invalidate(FALSE);
}

void CViewToolContext::RepaintNow() {
    if (!m_view.GetSafeHwnd()) return;
    m_view.Invalidate(FALSE);
    m_view.UpdateWindow();
}

void CViewToolContext::ReturnToPreviousTool() { m_view.PopTool(); }

void CViewToolContext::ZoomAt(POINT client, double factor) { m_view.ZoomAtPoint(client.x, client.y, factor, 1); }

void CViewToolContext::ZoomInto(POINT a, POINT b) { m_view.ZoomToRect(a.x, a.y, b.x, b.y, 0); }

void CViewToolContext::ZoomOutOf(POINT a, POINT b) { m_view.ZoomOutOfRect(a.x, a.y, b.x, b.y); }

bool CViewToolContext::Pan(POINT client, SIZE& move) { return m_view.PanByMouse(client.x, client.y, &move) != 0; }

void CViewToolContext::ZoomByDrag(POINT client, POINT anchor, POINT designAnchor, double startZoom) {
    SIZE move = {0, 0};
    m_view.RealtimeZoomByMouse(client.x, client.y, anchor.x, anchor.y, &move, designAnchor.x, designAnchor.y,
                               startZoom);
}

void CViewToolContext::NoteViewBeforeChange() { m_view.NoteViewBeforeChange(); }

void CViewToolContext::RecordView() { m_view.RecordViewInHistory(); }

bool CViewToolContext::IsTinyDrag(POINT a, POINT b) { return m_view.IsTinyDrag(a, b); }

void CViewToolContext::XorWindowFrame(POINT a, POINT b) {
    if (!m_view.GetSafeHwnd()) return;
    CClientDC dc(&m_view);
    m_view.DrawXorFrame(&dc, 0, a.x, a.y, b.x, b.y, 1);
}

void CViewToolContext::ShowZoomMenu(UINT flags, POINT client) { m_view.ShowZoomContextMenu(flags, client.x, client.y); }

int CViewToolContext::ToolId() { return m_view.m_nTool; }

bool CViewToolContext::OperationPending() { return m_view.m_nToolState != 0; }

void CViewToolContext::ResumeParkedTool() { m_view.ResumeToolAfterNavigation(); }

bool CViewToolContext::DeleteSelection() { return m_view.DeleteSelection(1) != 0; }
