// Temporary node editing of the stitch object under input: between two
// steps the user selects nodes of the guides entered so far by clicking or
// with a lasso, drags them, and deletes the selected ones with Delete.
#include <algorithm>

#include "document/drawingdoc.h"
#include "foundation/hittest.h"
#include "objects/objectdispatch.h"
#include "platform/win/cwnd.h"
#include "platform/win/keystate.h"
#include "view/drawingview.h"
#include "view/tools/punchinput.h"
#include "view/tools/nodeinput.h"

namespace {

constexpr int kModeLetterTool = 3;
constexpr int kHitSegment = 3;

// Shift adds to the selection, Ctrl toggles, otherwise it is replaced.
int SelectionMode(UINT flags) { return (flags & MK_SHIFT) ? 1 : (flags & MK_CONTROL) ? 2 : 0; }

}  // namespace

void CDrawingView::PunchNodeEditLButtonDown(UINT flags, int x, int y, int mode) {
    CObject* target = Punch().nodeEditObject;
    if (!target) return;
    // The letter tool keeps the capture between its presses.
    if (GetCapture() == this && mode != kModeLetterTool) return;
    if (GetCapture() != this) SetCapture();
    InitTrackState(m_track, static_cast<int>(flags), x, y, 0);
    // Letter keys held down narrow the hit to the parts they name.
    int filter = -1;
    if (!GetPickMaskFromKeys(filter, [](int vk) { return GetKeyState(vk) < 0; })) filter = -1;
    Punch().nodeHit = HitTestObject(target, m_hitInfo, POINT{x, y}, nullptr, 0, filter) >= 0 ? 1 : 0;
    if (!Punch().nodeHit) return;
    {
        ToolDraw td(*this);
        SelectObjectNodeByHit(&td.ctx, target, &m_hitInfo, SelectionMode(flags));
    }
    AnchorTrackAtHitPoint(m_track, m_hitInfo);
}

void CDrawingView::PunchNodeEditMouseMove(UINT flags, int x, int y) {
    CObject* target = Punch().nodeEditObject;
    if (!target || !(flags & MK_LBUTTON) || GetCapture() != this) return;
    TrackState& t = m_track;
    POINT window{x, y};
    POINT design = window;
    // The collected guides of the guide input are edited with the tablet as
    // well: a tablet move brings the tablet's own position.
    if (target == m_pGuideEditTarget)
        InputPointFromDigitizer(static_cast<int>(flags), x, y, design);
    else
        DeviceToDesign(design);
    if (!t.shown) {
        if (IsTinyDrag(t.anchorWindow, window)) return;
        t.shown = 1;
        if (Punch().nodeHit) {
            ToolDraw td(*this);
            BeginObjectNodeDrag(&td.ctx, target, &m_hitInfo, design.x, design.y);
        }
    }
    if (Punch().nodeHit) {
        CDrawingDoc* doc = GetDrawingDoc();
        if (doc && (m_bGridSnap || m_bGuideSnap) && doc->SnapPoint(design, m_bGridSnap, m_bGuideSnap)) {
            window = design;
            DesignToDevice(window);
        }
        t.currentWindow = window;
        t.currentDesign = design;
        SIZE scrolled{0, 0};
        if (AutoScrollAtEdge(window.x, window.y, &scrolled)) {
            t.anchorWindow.x -= scrolled.cx;
            t.anchorWindow.y -= scrolled.cy;
        }
        if (!Same(design, t.previousDesign)) {
            ToolDraw td(*this);
            EditObjectNode(&td.ctx, target, &m_hitInfo, t.previousDesign.x, t.previousDesign.y, design.x, design.y);
        }
    } else {
        CClientDC dc(this);
        if (t.shown > 1) DrawXorFrame(&dc, 0, t.anchorWindow.x, t.anchorWindow.y, t.previousWindow.x, t.previousWindow.y, 1);
        SIZE scrolled{0, 0};
        if (AutoScrollAtEdge(window.x, window.y, &scrolled)) {
            t.anchorWindow.x -= scrolled.cx;
            t.anchorWindow.y -= scrolled.cy;
        }
        t.currentWindow = window;
        t.currentDesign = design;
        DrawXorFrame(&dc, 0, t.anchorWindow.x, t.anchorWindow.y, window.x, window.y, 1);
        t.shown = 2;  // the frame is on the screen
    }
    t.previousWindow = t.currentWindow;
    t.previousDesign = t.currentDesign;
}

void CDrawingView::PunchNodeEditLButtonUp(UINT flags, int x, int y) {
    CObject* target = Punch().nodeEditObject;
    if (!target || GetCapture() != this) return;
    ReleaseCapture();
    TrackState& t = m_track;
    ToolDraw td(*this);
    if (Punch().nodeHit) {
        if (t.shown) {
            EnterPointByDialog(x, y, nullptr);
            if (IsSnapped() && !Same(m_snap.design, t.previousDesign)) {
                EditObjectNode(&td.ctx, target, &m_hitInfo, t.previousDesign.x, t.previousDesign.y, m_snap.design.x,
                               m_snap.design.y);
                t.previousDesign = t.currentDesign = m_snap.design;
                SetSnapHold(1);
                ApplySnapOnClick(WM_LBUTTONUP, static_cast<int>(flags), x, y);
            }
            EndObjectNodeDrag(&td.ctx, target, &m_hitInfo, t.currentDesign.x, t.currentDesign.y);
        } else if (m_hitInfo.hitKind == kHitSegment) {
            AddObjectNodeAtHit(&td.ctx, target, &m_hitInfo);
        }
    } else {
        if (t.shown > 1) DrawXorFrame(&td.dc, 0, t.anchorWindow.x, t.anchorWindow.y, t.previousWindow.x, t.previousWindow.y, 1);
        if (t.shown < 2 || IsTinyDrag(t.anchorWindow, t.previousWindow)) {
            DeselectObjectNodes(&td.ctx, target);
        } else {
            const RECT r{std::min(t.anchorDesign.x, t.previousDesign.x), std::min(t.anchorDesign.y, t.previousDesign.y),
                         std::max(t.anchorDesign.x, t.previousDesign.x), std::max(t.anchorDesign.y, t.previousDesign.y)};
            SelectObjectNodesInRect(&td.ctx, target, &r, SelectionMode(flags));
        }
    }
    t.shown = 0;
    Punch().nodeHit = 0;
}

int CDrawingView::PunchNodeEditKeyDown(UINT key, UINT, UINT) {
    CObject* target = Punch().nodeEditObject;
    if (!target) return 1;
    if (key != VK_DELETE || !HasSelectedNodes(target, 0, target)) return 0;
    m_nKeyResult = 7;
    ToolDraw td(*this);
    return DeleteSelectedNodes(&td.ctx, target, target);
}
