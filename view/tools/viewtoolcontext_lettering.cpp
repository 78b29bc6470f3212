// The view's side of the lettering tools: the text tool's caret, drawing
// the typed characters at once, and the letter-library tool's start.
#include <algorithm>

#include "platform/win/cwnd.h"
#include "platform/win/windc.h"
#include "view/drawcontext.h"
#include "view/drawingview.h"
#include "view/toolids.h"
#include "view/tools/viewtoolcontext.h"

namespace {

// The insertion step (recorded under type 1000).
constexpr int kInsertStepType = 1000;
constexpr int kInsertCommand = 0;

}  // namespace

void CViewToolContext::PlaceTextCaret(POINT design) { m_view.Input().PlaceTextCaret(design); }

void CViewToolContext::ShowCaret(const RECT& design, int width) {
    if (!m_view.GetSafeHwnd()) return;
    m_view.EnableInputMethod(TRUE);
    RECT r = design;
    m_view.Viewport().DesignRectToDevice(r);
    m_view.CreateSolidCaret(width, std::max(1, static_cast<int>(r.bottom - r.top)));
    ::SetCaretPos(r.left, r.top);
    m_view.ShowCaret();
}

void CViewToolContext::MoveCaret(const RECT& design) {
    RECT r = design;
    m_view.Viewport().DesignRectToDevice(r);
    ::SetCaretPos(r.left, r.top);
}

void CViewToolContext::RemoveCaret() {
    if (HasCaret()) ::DestroyCaret();
}

bool CViewToolContext::HasCaret() { return GetCaretWindow(nullptr, nullptr) == &m_view; }

bool CViewToolContext::ClientRect(RECT& client) {
    if (!m_view.GetSafeHwnd()) return false;
    m_view.GetClientRect(&client);
    return true;
}

void CViewToolContext::DrawIntoWindow(const OverlayDraw& draw) {
    if (!m_view.GetSafeHwnd()) return;
    m_view.HideCaret();
    if (m_view.Xor().CrossHairShown()) m_view.Xor().ToggleCrossHair();
    CClientDC dc(&m_view);
    DrawContext ctx;
    m_view.Renderer().PrepareDrawContext(ctx, &dc, 1, 0);
    draw(&ctx);
    m_view.Xor().ToggleCrossHair();
}

void CViewToolContext::InvalidateDesignArea(const RECT& design, int inflatePixels, bool repeatCopies, bool now) {
    if (!m_view.GetSafeHwnd()) return;
    RECT device = design;
    m_view.Viewport().DesignRectToDevice(device);
    device = NormalizedRect(device);
    InflateRect(&device, inflatePixels, inflatePixels);
    m_view.InvalidateRect(&device, FALSE);
    if (repeatCopies) m_view.Renderer().InvalidateRepeatCopies(&device);
    if (now) m_view.UpdateWindow();
}

bool CViewToolContext::InsertAsStep(CObject* obj, const char* name) {
    return m_view.Editing().InsertNewObjectAsStep(obj, kInsertStepType, kInsertCommand, name) != 0;
}

bool CViewToolContext::ObjectSnapOn() { return m_view.m_bObjectSnap != 0; }

void CViewToolContext::SetToolId(int tool) { m_view.m_nTool = tool; }

void CViewToolContext::SelectPickTool() { m_view.Selection().SelectPickTool(); }

int CViewToolContext::NodeHitKind(CObject* obj, POINT client) { return m_view.Selection().HitObjectNodeAtPoint(obj, client); }
