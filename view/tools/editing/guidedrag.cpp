// Guide lines dragged with the pick and node-edit tools (see guidedrag.h).
#include "view/tools/editing/guidedrag.h"

#include "document/drawingdoc.h"
#include "document/layer.h"
#include "foundation/colors.h"
#include "foundation/viewmapping.h"
#include "foundation/restext.h"
#include "platform/base/rect.h"
#include "platform/win/winmsg.h"
#include "view/grid.h"
#include "view/toolids.h"

namespace {

constexpr int kOpEdit = 300;
constexpr int kOpDelete = 1004;
constexpr int kOpCopy = 1002;
constexpr int kCmdDelete = 32902;
constexpr UINT kIdEditGuideLine = 3957;  // "编辑向导线"
constexpr UINT kIdDelete = 3953;         // "删除"
constexpr UINT kIdCopy = 3757;           // "复制"
constexpr UINT kIdGuideLine = 3589;      // "向导线"

constexpr int kKeyCopyCursor = 3;
constexpr int kKeyCancelled = 22;
constexpr int kKeyGuideDeleted = 23;
constexpr int kCursorCopy = 188;
constexpr int kFirstGuideCursor = 100;
constexpr int kLastGuideCursor = 108;
constexpr int kRepaintMargin = 2;

CString StepName(UINT verb) {
    CString s = LoadResString(verb, 0);
    s += LoadResString(kIdGuideLine, 0);
    return s;
}

RECT AroundLine(RECT r) {
    InflateRect(&r, kRepaintMargin, kRepaintMargin);
    return r;
}

// Whether the grabbed line is still one of the guide-line layer's: an
// undo or a settings sheet may have taken it away during the drag.
bool StillInLayer(CDrawingDoc* doc, const CGuideLine* line) {
    const CLayer* layer = doc ? doc->FindGuideLineLayer(nullptr) : nullptr;
    return layer && line && layer->m_objects.Find(const_cast<CGuideLine*>(line));
}

}  // namespace

bool CGuideLineDrag::Grab(UINT flags, POINT client, bool newPress) {
    CGuideLine* line = nullptr;
    int code = 0;
    const int part = m_ctx.HitGuideLine(client, line, code);
    if (!line) return false;
    // The line's drag works from the press it began with.
    if (newPress) {
        m_pressFlags = flags;
        m_shown = false;
        m_anchor = m_previous = client;
    }
    m_line = line;
    m_part = part + 1;
    return true;
}

void CGuideLineDrag::DropLost() {
    if (m_line && !m_ctx.HasCapture()) {
        m_line = nullptr;
        m_part = 0;
    }
}

void CGuideLineDrag::Release() {
    m_line = nullptr;
    m_part = 0;
    m_pressFlags = 0;
    m_shown = false;
    m_anchor = m_previous = POINT{0, 0};
}

bool CGuideLineDrag::DropVanished() {
    if (!m_line || StillInLayer(m_ctx.Document(), m_line)) return false;
    m_ctx.ReleaseCapture();
    m_ctx.HideSelectionFrame(false);
    Release();
    // Its preview cannot be drawn again from the line: a repaint takes it.
    m_ctx.RepaintWindow(nullptr);
    return true;
}

void CGuideLineDrag::XorPreview(POINT client) {
    if (!m_line) return;
    ViewMapping map;
    RECT rc;
    m_ctx.WindowMapping(map, rc);
    CGuideLine preview;
    preview.CopyFrom(*m_line);
    preview.DragPart(m_part - 1, client, map, rc);
    // Against the design's own background, which need not be the program's.
    const CDrawingDoc* doc = m_ctx.Document();
    preview.m_colour = InvertColor(doc ? static_cast<COLORREF>(doc->m_header.m_window.color) : m_sysBackColor);
    m_ctx.DrawInverted([&preview](DrawContext* dc) { preview.Draw(dc, 1); });
}

void CGuideLineDrag::OnMove(UINT flags, POINT client) {
    if (DropVanished() || !m_line || !m_ctx.HasCapture()) return;
    if (!(m_pressFlags & MK_LBUTTON) || !(flags & MK_LBUTTON)) return;
    if (!m_shown && m_ctx.IsTinyDrag(m_anchor, client)) return;
    if (m_shown) XorPreview(m_previous);
    m_shown = true;
    XorPreview(client);
    m_previous = client;
}

void CGuideLineDrag::OnRelease(UINT flags, POINT client) {
    if (DropVanished() || !m_line || !m_ctx.HasCapture() || !(m_pressFlags & MK_LBUTTON)) return;
    m_ctx.ReleaseCapture();
    CDrawingDoc* doc = m_ctx.Document();
    bool dragged = false;
    if (m_shown) {
        XorPreview(m_previous);
        dragged = !m_ctx.IsTinyDrag(m_anchor, m_previous);
    }
    RECT repaint = {0, 0, 0, 0};
    if (dragged && doc) {
        ViewMapping map;
        RECT rc;
        m_ctx.WindowMapping(map, rc);
        const int part = m_part - 1;
        if (!(flags & MK_CONTROL)) {
            CGuideLine moved;
            moved.CopyFrom(*m_line);
            RECT oldRect;
            moved.GetWindowRect(map, rc, oldRect);
            moved.DragPart(part, client, map, rc);
            RECT newRect;
            if (moved.GetWindowRect(map, rc, newRect)) {
                doc->SetUndoContext(1, kOpEdit, 0);
                doc->SetUndoName(LoadResString(kIdEditGuideLine, 0));
                doc->ModifyGuideLine(m_line, &moved);
                doc->SetUndoContext(0, 0, 0);
                UnionRect(&repaint, &oldRect, &newRect);
            } else {
                doc->SetUndoContext(1, kOpDelete, kCmdDelete);
                doc->SetUndoName(StepName(kIdDelete));
                doc->DeleteGuideLine(m_line);
                doc->SetUndoContext(0, 0, 0);
                repaint = oldRect;
            }
        } else if (doc->FindGuideLineLayer(nullptr)) {
            doc->SetUndoContext(1, kOpCopy, 0);
            doc->SetUndoName(StepName(kIdCopy));
            CGuideLine* copy = m_line->Clone();
            copy->DragPart(part, client, map, rc);
            copy->GetWindowRect(map, rc, repaint);
            if (!doc->AddGuideLine(copy, 0)) delete copy;
            doc->SetUndoContext(0, 0, 0);
        }
    }
    m_ctx.HideSelectionFrame(false);
    Release();
    const RECT area = AroundLine(repaint);
    m_ctx.RepaintWindow(&area);
}

void CGuideLineDrag::Cancel() {
    if (DropVanished() || !m_line) return;
    m_ctx.ReleaseCapture();
    if (m_shown) XorPreview(m_previous);
    m_ctx.HideSelectionFrame(false);
    Release();
}

void CGuideLineDrag::OnKeyDown(UINT key, UINT, UINT) {
    DropVanished();
    if (m_line) {
        if (key == VK_ESCAPE) {
            m_ctx.SetKeyResult(kKeyCancelled);
            Cancel();
        } else if (key == VK_CONTROL) {
            m_ctx.SetKeyResult(kKeyCopyCursor);
            m_ctx.ShowCursor(kCursorCopy);
        }
        return;
    }
    const int tool = m_ctx.ToolId();
    const bool ownTool = tool == toolid::kPick || tool == toolid::kNodeEdit;
    if (key != VK_DELETE || !ownTool || m_ctx.ToolSubState() != 0 || m_ctx.SelectionCount() != 0 ||
        m_ctx.HasCapture())
        return;
    const int code = m_ctx.CursorHitCode();
    if (code < kFirstGuideCursor || code > kLastGuideCursor) return;
    CGuideLine* line = nullptr;
    int cursor = 0;
    CDrawingDoc* doc = m_ctx.Document();
    if (!doc || m_ctx.HitGuideLine(m_ctx.CursorClient(), line, cursor) == CGuideLine::kPartNone) return;
    ViewMapping map;
    RECT rc;
    m_ctx.WindowMapping(map, rc);
    RECT area;
    line->GetWindowRect(map, rc, area);
    doc->SetUndoContext(1, kOpDelete, kCmdDelete);
    doc->SetUndoName(StepName(kIdDelete));
    if (doc->DeleteGuideLine(line)) {
        m_ctx.SetKeyResult(kKeyGuideDeleted);
        const RECT repaint = AroundLine(area);
        m_ctx.RepaintWindow(&repaint);
    }
    doc->SetUndoContext(0, 0, 0);
}

void CGuideLineDrag::OnKeyUp(UINT key, UINT, UINT) {
    if (DropVanished() || !m_line || key != VK_CONTROL) return;
    // The tool's cursor routine shows the grabbed line's cursor again.
    m_ctx.UpdateCursor();
}

int CGuideLineDrag::GrabbedCursorCode() {
    // A grabbed line keeps its cursor while it is dragged.
    if (!m_line || DropVanished()) return -1;
    ViewMapping map;
    RECT rc;
    m_ctx.WindowMapping(map, rc);
    int code = 0;
    m_line->HitTest(m_anchor, map, rc, code);
    return code;
}
