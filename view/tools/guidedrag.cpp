// Guide lines dragged with the pick and node-edit tools: the middle moves a
// line, an end turns it about the other end; dragged out of the window it
// is deleted, released with Ctrl a moved copy is added. The Delete key
// deletes the line under the mouse while nothing is selected.
#include "document/drawingdoc.h"
#include "document/layer.h"
#include "foundation/colors.h"
#include "foundation/restext.h"
#include "platform/win/cwnd.h"
#include "platform/win/winmsg.h"
#include "view/drawingview.h"
#include "view/grid.h"
#include "view/tools/nodeinput.h"
#include "view/toolids.h"

int ShowToolCursorResource(int id);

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

// Joins verb and noun into one undo name: StepName(kIdDelete) gives "删除" followed by "向导线".
CString StepName(UINT verb) {
    CString s = LoadResString(verb, 0);
    s += LoadResString(kIdGuideLine, 0);
    return s;
}

// Takes client pixels. The margin turns even an empty rectangle into a small one: (0, 0, 0, 0)
// becomes (-2, -2, 2, 2), so a click without a drag costs a tiny repaint in the window corner.
void RepaintAround(CDrawingView& v, RECT r) {
    CRect area(r);
    area.InflateRect(kRepaintMargin, kRepaintMargin);
    v.InvalidateRect(&area, TRUE);
}

// Whether the grabbed line is still one of the guide-line layer's: an
// undo or a settings sheet may have taken it away during the drag.
bool StillInLayer(CDrawingView& v, const CGuideLine* line) {
    // Reads nothing through the line pointer, it just looks the address up in the layer's list.
    // That matters because the line may already have been deleted when this is asked.
    CDrawingDoc* doc = v.GetDrawingDoc();
    const CLayer* layer = doc ? doc->FindGuideLineLayer(nullptr) : nullptr;
    return layer && line && layer->m_objects.Find(const_cast<CGuideLine*>(line));
}

}  // namespace

// Returns 1 when a grabbed line had gone and the drag was taken down. 0 means either that the line
// is still there or that none was grabbed, so callers test m_pGrabbedGuide as well.
int CDrawingView::DropVanishedGuideLine() {
    if (!m_pGrabbedGuide || StillInLayer(*this, m_pGrabbedGuide)) return 0;
    if (GetCapture() == this) ReleaseCapture();
    m_pGrabbedGuide = nullptr;
    m_nGrabbedGuidePart = 0;
    SetSelectionFrameHidden(0);
    InitTrackState(m_track, 0, 0, 0, 0);
    // Its preview cannot be drawn again from the line: a repaint takes it.
    Invalidate(TRUE);
    return 1;
}

// Draws a moved copy of the grabbed line, so the document's line keeps its place until the
// release. A second call with the same point takes the drawing off again; callers must therefore
// pass the last drawn point to erase it.
void CDrawingView::XorGuideLinePreview(POINT client) {
    if (!m_pGrabbedGuide) return;
    ViewMapping map;
    GetViewTransform(map);
    CRect rc;
    GetClientRect(&rc);
    CGuideLine preview;
    preview.CopyFrom(*m_pGrabbedGuide);
    // The grabbed part is stored one higher than the part DragPart expects, since 0 stands for no
    // grab: a stored 1 is passed as part 0.
    preview.DragPart(m_nGrabbedGuidePart - 1, client, map, rc);
    preview.m_colour = InvertColor(m_sysBackColor);
    ToolDraw td(*this);
    preview.Draw(&td.ctx, 1);
}

void CDrawingView::GuideLineDrag(UINT flags, int x, int y) {
    if (DropVanishedGuideLine() || !m_pGrabbedGuide || GetCapture() != this) return;
    TrackState& t = m_track;
    POINT design{};
    InputPointFromDigitizer(static_cast<int>(flags), x, y, design);
    // The drag must have begun with the left button and still hold it.
    if (!(t.mode & MK_LBUTTON) || !(flags & MK_LBUTTON)) return;
    const POINT p = {x, y};
    // The threshold counts until the first preview is drawn. After that, moves back towards the
    // anchor are followed too.
    if (!t.shown && IsTinyDrag(t.anchorWindow, p)) return;
    t.currentWindow = p;
    t.currentDesign = design;
    // The old preview comes off before the new one is drawn; previousWindow has to stay the point
    // of the preview now on the screen.
    if (t.shown) XorGuideLinePreview(t.previousWindow);
    t.shown = 1;
    XorGuideLinePreview(p);
    t.previousWindow = p;
    t.previousDesign = design;
}

// Ends the drag in one of three undo steps: without Ctrl the line is modified, or deleted when its
// new place misses the window; with Ctrl a copy is added and the original stays put.
void CDrawingView::GuideLineEndDrag(UINT flags, int x, int y) {
    TrackState& t = m_track;
    if (DropVanishedGuideLine() || !m_pGrabbedGuide || GetCapture() != this || !(t.mode & MK_LBUTTON)) return;
    ReleaseCapture();
    CDrawingDoc* doc = GetDrawingDoc();
    bool dragged = false;
    if (t.shown) {
        // The preview is rebuilt from the grabbed line, so it must be erased before that line is
        // modified or deleted below.
        XorGuideLinePreview(t.previousWindow);
        // Measured to the last previewed point: a drag brought back close to its anchor changes
        // nothing.
        dragged = !IsTinyDrag(t.anchorWindow, t.previousWindow);
    }
    RECT repaint = {0, 0, 0, 0};
    if (dragged && doc) {
        ViewMapping map;
        GetViewTransform(map);
        CRect rc;
        GetClientRect(&rc);
        const int part = m_nGrabbedGuidePart - 1;
        const POINT release = {x, y};
        if (!(flags & MK_CONTROL)) {
            CGuideLine moved;
            moved.CopyFrom(*m_pGrabbedGuide);
            RECT oldRect;
            // The old rectangle is taken before DragPart alters the copy; both places need
            // repainting after a move.
            moved.GetWindowRect(map, rc, oldRect);
            moved.DragPart(part, release, map, rc);
            RECT newRect;
            // A zero result means the moved line has no part in the window, which is how dragging
            // it out deletes it.
            if (moved.GetWindowRect(map, rc, newRect)) {
                doc->SetUndoContext(1, kOpEdit, 0);
                doc->SetUndoName(LoadResString(kIdEditGuideLine, 0));
                doc->ModifyGuideLine(m_pGrabbedGuide, &moved);
                doc->SetUndoContext(0, 0, 0);
                CRect both;
                both.UnionRect(&oldRect, &newRect);
                repaint = both;
            } else {
                doc->SetUndoContext(1, kOpDelete, kCmdDelete);
                doc->SetUndoName(StepName(kIdDelete));
                doc->DeleteGuideLine(m_pGrabbedGuide);
                doc->SetUndoContext(0, 0, 0);
                repaint = oldRect;
            }
        } else if (doc->FindGuideLineLayer(nullptr)) {
            doc->SetUndoContext(1, kOpCopy, 0);
            doc->SetUndoName(StepName(kIdCopy));
            CGuideLine* copy = m_pGrabbedGuide->Clone();
            copy->DragPart(part, release, map, rc);
            copy->GetWindowRect(map, rc, repaint);
            // The document owns the copy once it is added; on a refusal it is still ours to
            // delete.
            if (!doc->AddGuideLine(copy, 0)) delete copy;
            doc->SetUndoContext(0, 0, 0);
        }
    }
    SetSelectionFrameHidden(0);
    // The line may have been deleted above, so from here the pointer is cleared without being
    // read.
    m_pGrabbedGuide = nullptr;
    m_nGrabbedGuidePart = 0;
    InitTrackState(m_track, 0, 0, 0, 0);
    RepaintAround(*this, repaint);
}

// The document is untouched during a drag, so erasing the preview and resetting the state is
// enough and no undo step arises. The erase needs m_pGrabbedGuide and therefore comes before it is
// cleared.
void CDrawingView::GuideLineCancelDrag() {
    if (DropVanishedGuideLine() || !m_pGrabbedGuide) return;
    if (GetCapture() == this) ReleaseCapture();
    if (m_track.shown) XorGuideLinePreview(m_track.previousWindow);
    SetSelectionFrameHidden(0);
    m_pGrabbedGuide = nullptr;
    m_nGrabbedGuidePart = 0;
    InitTrackState(m_track, 0, 0, 0, 0);
}

void CDrawingView::GuideLineDragKeyDown(UINT key, UINT, UINT) {
    DropVanishedGuideLine();
    if (m_pGrabbedGuide) {
        if (key == VK_ESCAPE) {
            m_nKeyResult = kKeyCancelled;
            GuideLineCancelDrag();
        } else if (key == VK_CONTROL) {
            m_nKeyResult = kKeyCopyCursor;
            ShowToolCursorResource(kCursorCopy);
        }
        // With a line grabbed, no key gets as far as the delete branch below.
        return;
    }
    const bool tool = m_nTool == toolid::kPick || m_nTool == toolid::kNodeEdit;
    if (key != VK_DELETE || !tool || m_nToolState != 0 || m_nSelCount != 0 || GetCapture() == this) return;
    POINT screen = {0, 0};
    GetCursorPos(&screen);
    int code = 0;
    GetCursorHitCode(screen, code);
    // The hit code is a quick filter: codes outside 100 to 108 belong to something other than a
    // guide line. The hit test below then finds the line itself.
    if (code < kFirstGuideCursor || code > kLastGuideCursor) return;
    POINT client = screen;
    ScreenToClient(&client);
    CGuideLine* line = nullptr;
    int cursor = 0;
    CDrawingDoc* doc = GetDrawingDoc();
    if (!doc || HitTestGuideLines(client, line, cursor) == CGuideLine::kPartNone) return;
    ViewMapping map;
    GetViewTransform(map);
    CRect rc;
    GetClientRect(&rc);
    RECT area;
    // The area is taken now because the line cannot be asked for it after the deletion.
    line->GetWindowRect(map, rc, area);
    doc->SetUndoContext(1, kOpDelete, kCmdDelete);
    doc->SetUndoName(StepName(kIdDelete));
    if (doc->DeleteGuideLine(line)) {
        m_nKeyResult = kKeyGuideDeleted;
        RepaintAround(*this, area);
    }
    doc->SetUndoContext(0, 0, 0);
}

// Releasing Ctrl moves no mouse, so the copy cursor would stay until the next move if the cursor
// routine were not called here.
void CDrawingView::GuideLineDragKeyUp(UINT key, UINT, UINT) {
    if (DropVanishedGuideLine() || !m_pGrabbedGuide || key != VK_CONTROL) return;
    // The tool's cursor routine shows the grabbed line's cursor again.
    OnSetCursor(this, HTCLIENT, WM_MOUSEMOVE);
}
