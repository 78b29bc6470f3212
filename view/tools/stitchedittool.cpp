// The stitch-editing tool 33: needle points are marked by a click, a rubber
// rectangle or (with the polygon-select flag) a polygon, dragged to a new
// place, deleted, or a new point is inserted after the current one with the
// right button. Every change goes through the view's stitch cursor; the
// tool only turns mouse and keys into its operations and draws the rubber
// bands in XOR.
#include "document/drawingdoc.h"
#include "foundation/settings.h"
#include "objects/group.h"
#include "objects/polyline.h"
#include "platform/win/cwnd.h"
#include "platform/win/keystate.h"
#include "platform/win/windc.h"
#include "shell/mainframe.h"
#include "shell/mainframeshared.h"
#include "stitch/needlepoint.h"
#include "view/drawcontext.h"
#include "view/drawingview.h"
#include "view/tools/motifline.h"
#include "view/toolids.h"
#include "view/tooltable.h"

// The tools' cursor resources (navigationtools.cpp).
int ShowToolCursorResource(int id);

namespace {

constexpr int kModeStitchEdit = 6;  // the polyline input selects needle points
constexpr int kResultDone = 2;

constexpr int kStateMotifLine = 10025;
constexpr int kStateCopy = 10026;
constexpr int kStateMove = 10027;
constexpr int kStateRotate = 10028;
constexpr int kStateMirrorFirst = 10029;
constexpr int kStateMirrorLast = 10031;

constexpr int kKeyCopyCursor = 3;
constexpr int kKeyRotateOption = 5;
constexpr int kKeyClearMarks = 6;
constexpr int kKeyDelete = 10;
constexpr int kKeyBackspace = 11;
constexpr int kKeyCancelDrag = 22;

constexpr int kCursorPlain = 182;
constexpr int kCursorStitch = 228;
constexpr int kCursorJump = 229;

bool IsTransformState(int state) { return state >= kStateCopy && state <= kStateMirrorLast; }

// The cursor of a sub-state, and its copy variant while Ctrl is held.
int StateCursor(int state) {
    switch (state) {
    case kStateMotifLine: return 187;
    case kStateCopy: return 233;
    case kStateMove: return 234;
    case kStateRotate: return 235;
    case 10029: return 237;
    case 10030: return 239;
    case 10031: return 241;
    default: return 0;
    }
}

int StateCopyCursor(int state) {
    switch (state) {
    case kStateMove: return 282;
    case kStateRotate: return 236;
    case 10029: return 238;
    case 10030: return 240;
    case 10031: return 242;
    default: return 0;
    }
}

bool Held(int vk) { return GetKeyState(vk) < 0; }

// Selection mode of a rectangle or polygon: Shift adds, Ctrl toggles.
int PickModeFromKeys(bool shift, bool ctrl) { return shift ? 1 : ctrl ? 2 : 0; }

}  // namespace

// ---------------------------------------------------------------- dispatch

int CDrawingView::StitchEditSetCursor(int hitKind) {
    if (const int id = StateCursor(m_nToolState); id && ShowToolCursorResource(id)) return 1;
    return ShowToolCursorResource(hitKind == 1 ? kCursorStitch : hitKind == 2 ? kCursorJump : kCursorPlain);
}

void CDrawingView::StitchEditLButtonDown(UINT flags, int x, int y) {
    if (m_nToolState == kStateMotifLine) {
        MotifLine().OnPress(flags, POINT{x, y});
        return;
    }
    if (IsTransformState(m_nToolState))
        StitchTransformLButtonDown(flags, x, y);
    else
        NeedlePointLButtonDown(flags, x, y);
}

void CDrawingView::StitchEditLButtonUp(UINT flags, int x, int y) {
    if (m_nToolState == kStateMotifLine) {
        MotifLine().OnRelease(flags, POINT{x, y});
        return;
    }
    if (m_nToolState == 0 || (m_nToolState != kStateMotifLine && !IsTransformState(m_nToolState)))
        NeedlePointLButtonUp(flags, x, y);
}

void CDrawingView::StitchEditMouseMove(UINT flags, int x, int y) {
    if (m_nToolState == kStateMotifLine) {
        MotifLine().OnMove(flags, POINT{x, y});
        return;
    }
    if (IsTransformState(m_nToolState))
        StitchTransformMouseMove(flags, x, y);
    else
        NeedlePointMouseMove(flags, x, y);
}

void CDrawingView::StitchEditRButtonDown(UINT flags, int x, int y) {
    if (m_nToolState == kStateMotifLine) {
        MotifLine().OnRightPress(flags, POINT{x, y});
        return;
    }
    if (IsTransformState(m_nToolState)) return;
    NeedlePointRButtonDown(flags, x, y);
}

int CDrawingView::StitchEditRButtonUp(UINT flags, int x, int y) {
    CMainFrame* frame = GetMainFrame();
    if (IsTransformState(m_nToolState)) {
        if (frame) frame->m_bSuppressContextMenu = 1;
        return 1;
    }
    if (m_nToolState == kStateMotifLine) {
        MotifLine().OnRightRelease(flags, POINT{x, y});
        return 1;
    }
    NeedlePointRButtonUp(flags, x, y);
    return frame && frame->m_bSuppressContextMenu ? 1 : 0;
}

void CDrawingView::StitchEditKeyDown(UINT key, UINT repeat, UINT keyFlags) {
    if (m_nToolState == kStateMotifLine) {
        MotifLine().OnKeyDown(key, repeat, keyFlags);
        return;
    }
    if (IsTransformState(m_nToolState))
        StitchTransformKeyDown(key);
    else
        NeedlePointKeyDown(key);
}

void CDrawingView::StitchEditKeyUp(UINT key, UINT repeat, UINT keyFlags) {
    if (m_nToolState == kStateMotifLine) {
        MotifLine().OnKeyUp(key, repeat, keyFlags);
        return;
    }
    if (IsTransformState(m_nToolState)) StitchTransformKeyUp(key);
}

void CDrawingView::StitchTransformKeyDown(UINT key) {
    if (GetToolCategory() != 6) return;
    const int marked = m_cursor.GetRangeCount() > 0;
    if (key == VK_CONTROL && m_track.released && marked && m_nToolState >= kStateMove) {
        m_nKeyResult = kKeyCopyCursor;
        ShowToolCursorResource(StateCopyCursor(m_nToolState));
    } else if (key == VK_SHIFT && m_track.released && marked && m_nToolState == kStateRotate) {
        m_nKeyResult = kKeyRotateOption;
        m_bStitchRotateOption = !m_bStitchRotateOption;
    } else if (key == VK_ESCAPE && marked) {
        StitchTransformCancel(1);
        m_nKeyResult = kKeyCancelDrag;
    }
}

void CDrawingView::StitchTransformKeyUp(UINT key) {
    if (key == VK_CONTROL && m_track.released && m_cursor.GetRangeCount() > 0)
        ShowToolCursorResource(StateCursor(m_nToolState));
}

// ---------------------------------------------------------------- sub-state 0

namespace {

// The two rubber lines from the dragged point's place to its neighbours.
void XorNeighbourLines(CDrawingView& v, CDC& dc, POINT at) {
    const NeedlePoint* prev = v.m_cursor.GetPreviousPoint();
    const NeedlePoint* next = v.m_cursor.GetNextPoint();
    if (prev) v.XorLine(&dc, 1, at.x, at.y, prev->x, prev->y, 0, 0);
    if (next) v.XorLine(&dc, 1, at.x, at.y, next->x, next->y, 0, 0);
}

// The marked rectangle and the outline preview at an offset.
void XorMarkedAt(CDrawingView& v, CDC& dc, POINT offset) {
    RECT r = v.m_cursor.GetRangeRect();
    OffsetRect(&r, offset.x, offset.y);
    v.DrawXorRect(&dc, r);
    DrawContext ctx;
    v.PrepareDrawContext(ctx, &dc, 1, 0);
    v.DrawOutlinePreview(ctx);
}

POINT Offset(POINT from, POINT to) { return POINT{to.x - from.x, to.y - from.y}; }

}  // namespace

void CDrawingView::MarkPointsInSelectionPolygon(CPolyLine*& polygon, int mode) {
    if (!polygon) return;
    ResetObjectFilter();
    HitTestInfo hit;
    PrepareHitTolerance(hit.tolerance);
    m_cursor.PickInPolygon(*polygon, hit, mode, &m_filter);
    delete polygon;
    polygon = nullptr;
    m_needleDrag.polygon = 0;
}

void CDrawingView::NeedlePointLButtonDown(UINT flags, int x, int y) {
    if (m_bStitchPolygonSelect && m_nodeInput.polyline) {
        PolylineLButtonDown(flags, x, y, kModeStitchEdit, -1, nullptr);
        return;
    }
    if (GetCapture() != this) {
        SetCapture();
        BeginRubberBand(static_cast<int>(flags), x, y, 0);
        m_needleDrag = NeedlePointDrag{};
        m_cursor.ClearRangeAnchor();
        m_cursor.StoreSnapshot();
        ResetObjectFilter();
        HitTestInfo hit;
        PrepareHitTolerance(hit.tolerance);
        POINT design;
        InputPointFromDigitizer(static_cast<int>(flags), x, y, design);
        m_cursor.SetRangeAnchorAt(design.x, design.y, &m_filter, hit);
        m_needleDrag.hit = m_cursor.HasRangeAnchor();
    }
    if (m_needleDrag.hit) {
        const int mode = (flags & MK_SHIFT) ? 3 : (flags & MK_CONTROL) ? 2 : 0;
        m_cursor.ClickRange(mode, &m_filter);
        m_needleDrag.marked = m_cursor.GetRangeCount() > 0 ? 1 : 0;
        UpdateStitchInfoPane();
    } else if (m_bStitchPolygonSelect) {
        PolylineLButtonDown(flags, x, y, kModeStitchEdit, -1, nullptr);
        m_needleDrag.polygon = m_nodeInput.polyline ? 1 : 0;
    }
}

void CDrawingView::NeedlePointMouseMove(UINT flags, int x, int y) {
    if (m_bStitchPolygonSelect && m_nodeInput.polyline) {
        PolylineMouseMove(flags, x, y, kModeStitchEdit, -1, nullptr);
        return;
    }
    if (GetCapture() != this || !(flags & MK_LBUTTON)) return;
    POINT window = {x, y};
    if (!m_track.shown && IsTinyDrag(m_track.anchorWindow, window)) return;
    POINT design;
    InputPointFromDigitizer(static_cast<int>(flags), x, y, design);
    if (!GetSafeHwnd()) return;
    CClientDC dc(this);
    if (m_needleDrag.hit && !m_needleDrag.marked) {
        if (m_needleDrag.linesShown)
            XorNeighbourLines(*this, dc, m_needleDrag.linePoint);
        else
            m_cursor.UpdateNeighbourPoints();
        if (Held('M') || Held('N') || m_bGridSnap || m_bGuideSnap || m_bObjectSnap) {
            CollectFlaggedObjects(8, nullptr);
            POINT snapped;
            if (FindSnapPoint(static_cast<int>(flags), x, y, 1, snapped, 4)) {
                design = snapped;
                window = snapped;
                DesignToDevice(window);
            }
            ClearObjectArray();
        }
        AutoScrollAtEdge(window.x, window.y, nullptr);
        XorNeighbourLines(*this, dc, design);
        m_needleDrag.linePoint = design;
        m_needleDrag.linesShown = 1;
    } else if (m_needleDrag.hit) {
        if (m_track.shown) {
            XorMarkedAt(*this, dc, Offset(m_track.anchorDesign, m_track.previousDesign));
        } else if (!m_needleDrag.previewBuilt) {
            // The marked stitches as a group are the preview's source only
            // while it is built.
            delete m_pRangeGroup;
            m_pRangeGroup = m_cursor.CreateGroupFromRange();
            BeginOutlinePreview(1);
            delete m_pRangeGroup;
            m_pRangeGroup = nullptr;
            m_needleDrag.previewBuilt = 1;
        }
        AutoScrollAtEdge(x, y, nullptr);
        const POINT offset = Offset(m_track.anchorDesign, design);
        MoveOutlinePreview(offset.x, offset.y);
        XorMarkedAt(*this, dc, offset);
    } else {
        if (m_track.shown)
            DrawXorFrame(&dc, 0, m_track.anchorWindow.x, m_track.anchorWindow.y, m_track.previousWindow.x,
                         m_track.previousWindow.y, 0);
        AutoScrollAtEdge(x, y, nullptr);
        DrawXorFrame(&dc, 0, m_track.anchorWindow.x, m_track.anchorWindow.y, window.x, window.y, 0);
    }
    m_track.shown = 1;
    m_track.currentWindow = window;
    m_track.currentDesign = design;
    m_track.previousWindow = window;
    m_track.previousDesign = design;
}

void CDrawingView::NeedlePointLButtonUp(UINT flags, int x, int y) {
    if (m_bStitchPolygonSelect && m_nodeInput.polyline) {
        PolylineLButtonUp(flags, x, y, kModeStitchEdit);
        return;
    }
    if (GetCapture() != this) return;
    ReleaseCapture();
    const POINT up = {x, y};
    if (!m_needleDrag.hit) {
        if (m_track.shown && GetSafeHwnd()) {
            CClientDC dc(this);
            DrawXorFrame(&dc, 0, m_track.anchorWindow.x, m_track.anchorWindow.y, m_track.previousWindow.x,
                         m_track.previousWindow.y, 0);
        }
        if (m_track.shown && !IsTinyDrag(m_track.anchorWindow, up)) {
            const int mode = PickModeFromKeys((flags & MK_SHIFT) != 0, (flags & MK_CONTROL) != 0);
            ResetObjectFilter();
            POINT end;
            InputPointFromDigitizer(static_cast<int>(flags), x, y, end);
            const POINT a = m_track.anchorDesign;
            if (x < m_track.anchorWindow.x && g_bRectPickRightToLeftMode) {
                // Dragged from right to left: what meets the rectangle counts.
                const POINT corners[4] = {{a.x, a.y}, {end.x, a.y}, {end.x, end.y}, {a.x, end.y}};
                CPolyLine polygon(corners, 4);
                HitTestInfo hit;
                m_cursor.PickInPolygon(polygon, hit, mode, &m_filter);
            } else {
                m_cursor.PickInRect(NormalizedRect(RECT{a.x, a.y, end.x, end.y}), mode, &m_filter);
            }
        }
        m_needleDrag = NeedlePointDrag{};
        BeginRubberBand(0, 0, 0, 0);
        return;
    }
    if (m_track.shown && GetSafeHwnd()) {
        CClientDC dc(this);
        if (m_needleDrag.marked) {
            XorMarkedAt(*this, dc, Offset(m_track.anchorDesign, m_track.previousDesign));
            DeleteTemporaryObjects();
        } else if (m_needleDrag.linesShown) {
            XorNeighbourLines(*this, dc, m_needleDrag.linePoint);
        }
    }
    const bool moved = m_track.shown != 0;
    const int dialog = EnterPointByDialog(x, y, nullptr);
    POINT end = m_needleDrag.linesShown ? m_needleDrag.linePoint : m_track.previousDesign;
    if (dialog == 1 || IsSnapped()) {
        end = m_snap.design;
        SetSnapHold(1);
        ApplySnapOnClick(WM_LBUTTONUP, static_cast<int>(flags), x, y);
    }
    if (moved || dialog == 1) {
        // The point under the press is the one moved (the cursor stands on it).
        if (!m_needleDrag.marked) m_cursor.UpdateNeighbourPoints();
        m_cursor.MoveRange(m_track.anchorDesign, end, 1);
    }
    m_needleDrag = NeedlePointDrag{};
    BeginRubberBand(0, 0, 0, 0);
}

void CDrawingView::NeedlePointRButtonDown(UINT flags, int x, int y) {
    if (m_nodeInput.polyline) return;
    if ((flags & MK_LBUTTON) || (flags & MK_CONTROL) || m_cursor.GetRangeCount() > 0) return;
    if (EnterPointByDialog(x, y, nullptr) < 0) return;
    POINT p;
    if (IsSnapped())
        p = m_snap.design;
    else
        InputPointFromDigitizer(static_cast<int>(flags), x, y, p);
    m_cursor.InsertPointAt(p.x, p.y, 1, m_cursor.m_nInsertMode);
    if (IsSnapped()) {
        SetSnapHold(1);
        ApplySnapOnClick(WM_LBUTTONUP, static_cast<int>(flags), x, y);
    }
    if (CMainFrame* frame = GetMainFrame()) frame->m_bSuppressContextMenu = 1;
}

void CDrawingView::NeedlePointRButtonUp(UINT flags, int x, int y) {
    CMainFrame* frame = GetMainFrame();
    if (m_nodeInput.polyline) {
        const int result = PolylineRButtonUp(flags, x, y, kModeStitchEdit, nullptr);
        if (result == kResultDone && m_nodeInput.polyline)
            MarkPointsInSelectionPolygon(m_nodeInput.polyline,
                                         PickModeFromKeys((flags & MK_SHIFT) != 0, (flags & MK_CONTROL) != 0));
        if (frame) frame->m_bSuppressContextMenu = 1;
        return;
    }
    // The context menu comes only with marked points or with Ctrl.
    const bool offerMenu = (flags & MK_CONTROL) || m_cursor.GetRangeCount() > 0;
    if ((flags & MK_LBUTTON) || GetCapture() == this || !offerMenu)
        if (frame) frame->m_bSuppressContextMenu = 1;
}

void CDrawingView::NeedlePointKeyDown(UINT key) {
    if (m_nodeInput.polyline) {
        const int result = PolylineKeyDown(key, 0, 0, kModeStitchEdit, nullptr);
        if (result == kResultDone && m_nodeInput.polyline)
            MarkPointsInSelectionPolygon(m_nodeInput.polyline, PickModeFromKeys(Held(VK_SHIFT), Held(VK_CONTROL)));
        return;
    }
    switch (key) {
    case VK_DELETE:
    case VK_BACK: {
        m_nKeyResult = key == VK_DELETE ? kKeyDelete : kKeyBackspace;
        const int before = static_cast<int>(m_undoList.GetCount());
        CObjectPosArray changed;
        const int done = key == VK_DELETE ? m_cursor.DeleteForward(1, &changed) : m_cursor.DeleteBackward(1, &changed);
        if (done && changed.GetSize() > 0) {
            // Groups left without stitches go too, in the same step.
            CObjectPosArray empty;
            CollectEmptyGroups(changed, empty);
            if (empty.GetSize() > 0) DeleteObjectsAt(empty);
            MergeUndoRecordsAfter(before);
        }
        break;
    }
    case VK_ESCAPE:
        if (GetCapture() == this) {
            CancelNeedlePointDrag();
        } else {
            m_nKeyResult = kKeyClearMarks;
            m_cursor.ClearRange();
        }
        break;
    default: break;
    }
}

void CDrawingView::CancelNeedlePointDrag() {
    if (GetCapture() != this) return;
    ReleaseCapture();
    if (m_track.shown && GetSafeHwnd()) {
        CClientDC dc(this);
        if (m_needleDrag.hit && m_needleDrag.marked) {
            XorMarkedAt(*this, dc, Offset(m_track.anchorDesign, m_track.previousDesign));
            DeleteTemporaryObjects();
        } else if (m_needleDrag.hit) {
            if (m_needleDrag.linesShown) XorNeighbourLines(*this, dc, m_needleDrag.linePoint);
        } else {
            DrawXorFrame(&dc, 0, m_track.anchorWindow.x, m_track.anchorWindow.y, m_track.previousWindow.x,
                         m_track.previousWindow.y, 0);
        }
    } else if (m_needleDrag.previewBuilt) {
        DeleteTemporaryObjects();
    }
    m_needleDrag = NeedlePointDrag{};
    BeginRubberBand(0, 0, 0, 0);
}

// ---------------------------------------------------------------- row

void RegisterStitchEditToolRows() {
    ToolRow row;
    row.lButtonDown = [](CDrawingView& v, UINT f, POINT p) { v.StitchEditLButtonDown(f, p.x, p.y); };
    row.lButtonUp = [](CDrawingView& v, UINT f, POINT p) { v.StitchEditLButtonUp(f, p.x, p.y); };
    row.lButtonDblClk = [](CDrawingView&, UINT, POINT) {};
    row.rButtonDown = [](CDrawingView& v, UINT f, POINT p) { v.StitchEditRButtonDown(f, p.x, p.y); };
    row.rButtonUp = [](CDrawingView& v, UINT f, POINT p) { return v.StitchEditRButtonUp(f, p.x, p.y); };
    row.mouseMove = [](CDrawingView& v, UINT f, POINT p) { v.StitchEditMouseMove(f, p.x, p.y); };
    row.keyDown = [](CDrawingView& v, UINT k, UINT r, UINT f) { v.StitchEditKeyDown(k, r, f); };
    row.keyUp = [](CDrawingView& v, UINT k, UINT r, UINT f) { v.StitchEditKeyUp(k, r, f); };
    row.setCursor = [](CDrawingView& v, UINT) {
        // The hit kind under the mouse: 1 a stitch, 2 a jump.
        POINT design = v.m_ptMouse;
        v.DeviceToDesign(design);
        HitTestInfo hit;
        v.PrepareHitTolerance(hit.tolerance);
        return v.StitchEditSetCursor(v.m_cursor.HitTestStitchKind(design.x, design.y, hit));
    };
    RegisterToolRow(toolid::kStitchEdit, row);
}
