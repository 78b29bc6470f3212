// The pick tool (tool 1): its event dispatch by sub-state, selection by
// click, rubber band and selection line, the idle keys, the right-button
// drag that ends in the drop menu, the double click and the cursor. The
// handle drags are in pickdrag.cpp, the guide-line drags in guidedrag.cpp.
#include "document/drawingdoc.h"
#include "lettering/text.h"
#include "objects/polyline.h"
#include "platform/win/cwnd.h"
#include "platform/win/keystate.h"
#include "platform/win/windc.h"
#include "platform/win/winmsg.h"
#include "shell/mainframe.h"
#include "shell/mainframeshared.h"
#include "view/drawingview.h"
#include "view/tools/motifline.h"
#include "view/grid.h"
#include "view/tools/nodeinput.h"
#include "view/toolids.h"
#include "view/tooltable.h"

int ShowToolCursorResource(int id);

namespace {

// Sub-states of the pick tool that belong to commands.
constexpr int kStatePlaceBefore = 10002;
constexpr int kStatePlaceAfter = 10003;
constexpr int kStateMotifLine = 10004;
constexpr int kStateCopyAttributes = 10005;
constexpr int kCategoryModifyDrag = 5;

// Selection modes of the view core.
constexpr int kSelectReplace = 0;
constexpr int kSelectAdd = 1;
constexpr int kSelectToggle = 2;
constexpr int kSelectReference = 3;

// Key-result codes.
constexpr int kKeyDeleted = 1;
constexpr int kKeyCleared = 6;
constexpr int kKeyNavigation = 16;
constexpr int kKeyTab = 18;
constexpr int kKeyCentreReset = 21;
constexpr int kKeyStepBack = 29;
constexpr int kKeyStepForward = 30;

constexpr UINT kIdObjectProperties = 5012;
constexpr UINT kKeyZ = 'Z';
constexpr UINT kKeyC = 'C';

// Cursors.
constexpr int kCursorPick = 151;
constexpr int kCursorTarget = 179;
constexpr int kCursorMotifLine = 187;
constexpr int kCursorRotate = 227;
constexpr int kCursorSkewHorizontal = 162;
constexpr int kCursorSkewVertical = 226;
constexpr int kFirstGuideEndCursor = 105;  // 105-108: resources 278-281
constexpr int kGuideEndCursorResource = 278;

bool IsTargetPick(int state) {
    return state == kStatePlaceBefore || state == kStatePlaceAfter || state == kStateCopyAttributes;
}

bool CapsLockOn() { return (GetKeyState(VK_CAPITAL) & 1) != 0; }
bool KeyHeld(UINT vk) { return GetKeyState(static_cast<int>(vk)) < 0; }

void SuppressContextMenu() {
    if (CMainFrame* frame = GetMainFrame()) frame->m_bSuppressContextMenu = 1;
}

// The cursor code of a frame handle (1-8), as the guide lines give 100-108.
int CursorCodeOfHandle(int handle) {
    switch (handle) {
    case 1:
    case 10: return 1;             // move, and the rotation-centre mark
    case 5: case 6: return 2;      // west-east
    case 3: case 8: return 3;      // north-south
    case 4: case 7: return 4;      // north-east / south-west
    case 2: case 9: return 5;      // north-west / south-east
    case 11: case 13: case 16: case 18: case 19: return 6;  // rotate
    case 12: case 17: return 7;    // skew horizontally
    case 14: case 15: return 8;    // skew vertically
    default: return 0;
    }
}

int ShowSystemCursor(UINT idc) {
    HCURSOR c = LoadStandardCursor(idc);
    if (!c) return 0;
    ::SetCursor(c);
    return 1;
}

// The selection mode of a release by the keys held with it.
int SelectionModeOf(UINT flags, bool click) {
    if (flags & MK_SHIFT) return click ? kSelectReference : kSelectAdd;
    if (flags & MK_CONTROL) return kSelectToggle;
    return kSelectReplace;
}

int SelectionModeOfKeys() {
    if (KeyHeld(VK_SHIFT)) return kSelectAdd;
    if (KeyHeld(VK_CONTROL)) return kSelectToggle;
    return kSelectReplace;
}

}  // namespace

// ---------------------------------------------------------------- dispatch

void CDrawingView::PickLButtonDown(UINT flags, int x, int y) {
    if (m_nToolState == 0) {
        // A line grabbed before the capture was lost is dropped.
        if (m_pGrabbedGuide && GetCapture() != this) {
            m_pGrabbedGuide = nullptr;
            m_nGrabbedGuidePart = 0;
        }
        PickBeginDrag(flags, x, y);
    } else if (m_nToolState == kStateMotifLine) {
        MotifLine().OnPress(flags, POINT{x, y});
    } else if (GetToolCategory() == kCategoryModifyDrag) {
        ModifyDragLButtonDown(flags, x, y);
    }
}

void CDrawingView::PickLButtonUp(UINT flags, int x, int y) {
    switch (m_nToolState) {
    case 0:
        if (m_pGrabbedGuide) GuideLineEndDrag(flags, x, y);
        else if (m_bTextFourCorner && m_nSelCount == 1) TextFrameEndDrag(flags, x, y);
        else PickEndDrag(flags, x, y);
        return;
    case kStatePlaceBefore: PickPlaceBeforeTarget(flags, x, y); return;
    case kStatePlaceAfter: PickPlaceAfterTarget(flags, x, y); return;
    case kStateCopyAttributes: PickCopyAttributesTarget(flags, x, y); return;
    case kStateMotifLine: MotifLine().OnRelease(flags, POINT{x, y}); return;
    default:
        if (GetToolCategory() == kCategoryModifyDrag) ModifyDragLButtonUp(flags, x, y);
        return;
    }
}

void CDrawingView::PickMouseMove(UINT flags, int x, int y) {
    if (m_nToolState == 0) {
        if (m_pGrabbedGuide) GuideLineDrag(flags, x, y);
        else if (m_bTextFourCorner && m_nSelCount == 1) TextFrameDrag(flags, x, y);
        else PickDrag(flags, x, y);
    } else if (m_nToolState == kStateMotifLine) {
        MotifLine().OnMove(flags, POINT{x, y});
    } else if (GetToolCategory() == kCategoryModifyDrag) {
        ModifyDragMouseMove(flags, x, y);
    }
}

void CDrawingView::PickRButtonDown(UINT flags, int x, int y) {
    if (m_nToolState == 0) {
        if (!m_pGrabbedGuide) PickBeginRightDrag(flags, x, y);
    } else if (m_nToolState == kStateMotifLine) {
        MotifLine().OnRightPress(flags, POINT{x, y});
    } else if (GetToolCategory() == kCategoryModifyDrag) {
        ModifyDragRButtonDown(flags, x, y);
    }
}

int CDrawingView::PickRButtonUp(UINT flags, int x, int y) {
    if (m_nToolState == 0) return m_pGrabbedGuide ? 0 : PickEndRightDrag(flags, x, y);
    if (IsTargetPick(m_nToolState)) {
        SuppressContextMenu();
        return 1;
    }
    if (m_nToolState == kStateMotifLine) {
        MotifLine().OnRightRelease(flags, POINT{x, y});
        return 1;
    }
    if (GetToolCategory() == kCategoryModifyDrag) {
        ModifyDragRButtonUp(flags, x, y);
        return 1;
    }
    return 0;
}

void CDrawingView::PickKeyDown(UINT key, UINT repeat, UINT flags) {
    if (m_nToolState == 0) {
        if (m_pGrabbedGuide) GuideLineDragKeyDown(key, repeat, flags);
        else PickHandleKeyDown(key, repeat, flags);
    } else if (IsTargetPick(m_nToolState)) {
        if (key == kKeyZ) BeginTemporaryNavigation(kCursorTarget, kKeyNavigation, 0);
    } else if (m_nToolState == kStateMotifLine) {
        MotifLine().OnKeyDown(key, repeat, flags);
    } else if (GetToolCategory() == kCategoryModifyDrag) {
        ModifyDragKeyDown(key, repeat, flags);
    }
}

void CDrawingView::PickKeyUp(UINT key, UINT repeat, UINT flags) {
    if (m_nToolState == 0) {
        if (m_pGrabbedGuide) GuideLineDragKeyUp(key, repeat, flags);
        else PickHandleKeyUp(key, repeat, flags);
    } else if (m_nToolState == kStateMotifLine) {
        MotifLine().OnKeyUp(key, repeat, flags);
    } else if (GetToolCategory() == kCategoryModifyDrag) {
        ModifyDragKeyUp(key, repeat, flags);
    }
}

void CDrawingView::PickLButtonDblClk(UINT flags, int x, int y) {
    if (m_nToolState == 0) PickDoubleClick(flags, x, y);
}

int CDrawingView::PickSetCursor() {
    if (IsTargetPick(m_nToolState)) return ShowToolCursorResource(kCursorTarget);
    if (m_nToolState == kStateMotifLine) return ShowToolCursorResource(kCursorMotifLine);
    if (GetToolCategory() == kCategoryModifyDrag) return ModifyDragSetCursor();
    if (m_nToolState != 0) return ShowToolCursorResource(kCursorPick);
    POINT client = {0, 0};
    GetCursorPos(&client);
    ScreenToClient(&client);
    int code = 0;
    // A grabbed line keeps its cursor while it is dragged.
    if (m_pGrabbedGuide && !DropVanishedGuideLine()) {
        ViewMapping map;
        GetViewTransform(map);
        CRect rc;
        GetClientRect(&rc);
        m_pGrabbedGuide->HitTest(m_track.anchorWindow, map, rc, code);
    } else {
        code = m_nSelCount > 0 ? CursorCodeOfHandle(HitTestFrameHandle(client)) : 0;
        if (code == 0) {
            CGuideLine* line = nullptr;
            HitTestGuideLines(client, line, code);
        }
    }
    switch (code) {
    case 1: case 100: return ShowSystemCursor(IDC_SIZEALL);
    case 2: case 101: return ShowSystemCursor(IDC_SIZEWE);
    case 3: case 102: return ShowSystemCursor(IDC_SIZENS);
    case 4: case 103: return ShowSystemCursor(IDC_SIZENESW);
    case 5: case 104: return ShowSystemCursor(IDC_SIZENWSE);
    case 6: return ShowToolCursorResource(kCursorRotate);
    case 7: return ShowToolCursorResource(kCursorSkewHorizontal);
    case 8: return ShowToolCursorResource(kCursorSkewVertical);
    case 105: case 106: case 107: case 108:
        return ShowToolCursorResource(kGuideEndCursorResource + code - kFirstGuideEndCursor);
    default: return ShowToolCursorResource(kCursorPick);
    }
}

// ---------------------------------------------------------------- left button

namespace {

// The selection line of the line-select mode ends: the objects it crosses
// are selected by mode (when it has two nodes) and the line goes.
void EndSelectionLine(CDrawingView& v, int mode, bool select) {
    CPolyLine*& line = v.m_nodeInput.polyline;
    if (select && line && line->GetNodeCount() >= 2) v.SelectByLine(line, mode);
    delete line;
    line = nullptr;
    v.m_nodeInput.rubberNode = 0;
    v.m_bSelectionLine = 0;
    v.m_nGrabbedHandle = 0;
    v.m_bCentreScale = 0;
    v.UpdatePropertyBar();
    v.UpdateStatusPanes();
}

bool SelectionLineOpen(const CDrawingView& v) { return v.m_bLineSelect && v.m_bSelectionLine && v.m_nodeInput.polyline; }

}  // namespace

void CDrawingView::PickBeginDrag(UINT flags, int x, int y) {
    if (SelectionLineOpen(*this)) {
        PolylineLButtonDown(flags, x, y, 0, 0, nullptr);
        return;
    }
    if (GetCapture() != this) {
        SetCapture();
        InitTrackState(m_track, static_cast<int>(flags), x, y, 0);
        m_bRightDrag = 0;
        DeleteTemporaryObjects();
        m_bCentreScale = 0;
    }
    const POINT client = {x, y};
    m_nGrabbedHandle = HitTestFrameHandle(client);
    m_bCentreScaleShown = 0;
    if (m_nGrabbedHandle == 0) {
        CGuideLine* line = nullptr;
        int code = 0;
        const int part = HitTestGuideLines(client, line, code);
        if (line) {
            m_pGrabbedGuide = line;
            m_nGrabbedGuidePart = part + 1;
            return;
        }
        if (m_bLineSelect) {
            PolylineLButtonDown(flags, x, y, 0, 0, nullptr);
            m_bSelectionLine = m_nodeInput.polyline ? 1 : 0;
        }
        return;
    }
    HandleTransform& t = m_handleTransform;
    t = HandleTransform();
    t.frame = NormalizedRect(m_rcSelection);
    t.quad.SetFromRect(t.frame, t.matrix);
    t.rotationCentre = m_ptRotationCentre;
    if (m_bTextFourCorner && m_nSelCount == 1) BeginTextFrameDrag();
}

void CDrawingView::PickDrag(UINT flags, int x, int y) {
    if (SelectionLineOpen(*this)) {
        PolylineMouseMove(flags, x, y, 0, 0, nullptr);
        return;
    }
    if (GetCapture() != this) return;
    TrackState& t = m_track;
    const POINT p = {x, y};
    const bool left = (t.mode & MK_LBUTTON) != 0;
    const bool right = !left && (t.mode & MK_RBUTTON) != 0;
    if (right) {
        if (m_nSelCount <= 0 || m_nGrabbedHandle) return;
        if (!t.shown && IsTinyDrag(t.anchorWindow, p)) return;
        m_bRightDrag = 1;
        POINT window = p;
        POINT design{};
        InputPointFromDigitizer(static_cast<int>(flags), x, y, design);
        SnapHandleToGrid(1, window, design, m_rcSelection, t.anchorDesign.x, t.anchorDesign.y);
        CClientDC dc(this);
        const RECT& r = m_rcSelection;
        if (!t.shown) {
            BeginOutlinePreview(0);
        } else {
            const int odx = t.previousDesign.x - t.anchorDesign.x;
            const int ody = t.previousDesign.y - t.anchorDesign.y;
            DrawXorFrame(&dc, 1, r.left + odx, r.top + ody, r.right + odx, r.bottom + ody, 0);
            ToolDraw td(*this);
            DrawOutlinePreview(td.ctx);
        }
        t.shown = 1;
        SIZE scrolled = {0, 0};
        if (AutoScrollAtEdge(window.x, window.y, &scrolled)) {
            t.anchorWindow.x -= scrolled.cx;
            t.anchorWindow.y -= scrolled.cy;
        }
        const int dx = design.x - t.anchorDesign.x;
        const int dy = design.y - t.anchorDesign.y;
        DrawXorFrame(&dc, 1, r.left + dx, r.top + dy, r.right + dx, r.bottom + dy, 0);
        MoveOutlinePreview(dx, dy);
        {
            ToolDraw td(*this);
            DrawOutlinePreview(td.ctx);
        }
        t.previousWindow = t.currentWindow = window;
        t.previousDesign = t.currentDesign = design;
        return;
    }
    if (!left) return;
    if (m_nGrabbedHandle) {
        DragFrameHandle(flags, x, y);
        return;
    }
    // The rubber band.
    if (!t.shown && IsTinyDrag(t.anchorWindow, p)) return;
    CClientDC dc(this);
    if (t.shown) DrawXorFrame(&dc, 0, t.anchorWindow.x, t.anchorWindow.y, t.previousWindow.x, t.previousWindow.y, 1);
    SIZE scrolled = {0, 0};
    if (AutoScrollAtEdge(x, y, &scrolled)) {
        t.anchorWindow.x -= scrolled.cx;
        t.anchorWindow.y -= scrolled.cy;
    }
    DrawXorFrame(&dc, 0, t.anchorWindow.x, t.anchorWindow.y, x, y, 1);
    t.shown = 1;
    t.previousWindow = t.currentWindow = p;
    POINT design{};
    InputPointFromDigitizer(static_cast<int>(flags), x, y, design);
    t.previousDesign = t.currentDesign = design;
}

void CDrawingView::PickEndDrag(UINT flags, int x, int y) {
    if (SelectionLineOpen(*this)) {
        PolylineLButtonUp(flags, x, y, 0);
        return;
    }
    if (GetCapture() != this || !(m_track.mode & MK_LBUTTON)) return;
    ReleaseCapture();
    TrackState& t = m_track;
    const POINT release = {x, y};
    if (m_nGrabbedHandle == 0 || !t.shown) {
        if (m_nGrabbedHandle == 0 && t.shown) {
            CClientDC dc(this);
            DrawXorFrame(&dc, 0, t.anchorWindow.x, t.anchorWindow.y, t.previousWindow.x, t.previousWindow.y, 1);
        }
        const bool click = !t.shown && IsTinyDrag(t.anchorWindow, release);
        const int mode = SelectionModeOf(flags, click);
        if (click) {
            HitTolerance tolerance;
            PrepareHitTolerance(tolerance);
            SelectAtPoint(t.anchorDesign, tolerance, mode);
        } else {
            POINT end{};
            InputPointFromDigitizer(static_cast<int>(flags), x, y, end);
            const RECT band = NormalizedRect(RECT{t.anchorDesign.x, t.anchorDesign.y, end.x, end.y});
            SelectInRect(band, mode);
        }
    } else {
        EndFrameHandleDrag(flags, x, y);
    }
    InitTrackState(m_track, 0, 0, 0, 0);
    m_nGrabbedHandle = 0;
    m_bCentreScale = 0;
    UpdatePropertyBar();
    UpdateStatusPanes();
}

// The text's box, its turning matrix and the rotation centre seen in the
// box: the handle transform is worked out there.
void CDrawingView::BeginTextFrameDrag() {
    CDrawingDoc* doc = GetDrawingDoc();
    CObjectPosArray selected;
    if (doc) doc->CollectSelectedPositions(selected);
    const auto* text = selected.GetSize() == 1 ? dynamic_cast<const CText*>(doc->GetObjectAtPos(selected[0])) : nullptr;
    AffineMatrix inverse;
    if (!text || IsRectEmpty(&text->m_rcRef) || !MatrixInverse(text->m_mxFrame, inverse)) {
        m_rcTextBox = m_handleTransform.frame;
        MatrixIdentity(m_textFrame);
        return;
    }
    m_rcTextBox = NormalizedRect(text->m_rcRef);
    m_textFrame = text->m_mxFrame;
    HandleTransform& t = m_handleTransform;
    t.frame = m_rcTextBox;
    t.quad.SetFromRect(t.frame, m_textFrame);
    TransformPoint(t.rotationCentre, inverse);
}

// ---------------------------------------------------------------- right button

void CDrawingView::PickBeginRightDrag(UINT flags, int x, int y) {
    if (SelectionLineOpen(*this)) return;
    if (GetCapture() == this || m_nSelCount <= 0) return;
    SetCapture();
    InitTrackState(m_track, static_cast<int>(flags), x, y, 0);
    m_nGrabbedHandle = 0;
    m_bRightDrag = 0;
    DeleteTemporaryObjects();
}

int CDrawingView::PickEndRightDrag(UINT flags, int x, int y) {
    if (SelectionLineOpen(*this)) {
        if (GetCapture() == this) {
            PolylineRButtonUp(flags, x, y, 0, nullptr);
            SuppressContextMenu();
            EndSelectionLine(*this, SelectionModeOf(flags, false), true);
        } else {
            SetCapture();
            EndSelectionLine(*this, 0, false);
        }
        return 1;
    }
    if (GetCapture() != this || m_nSelCount <= 0) return 0;
    TrackState& t = m_track;
    if ((t.mode & (MK_LBUTTON | MK_RBUTTON)) != MK_RBUTTON) {
        SuppressContextMenu();
        return 1;
    }
    ReleaseCapture();
    if (t.shown) {
        CClientDC dc(this);
        const RECT& r = m_rcSelection;
        const int dx = t.previousDesign.x - t.anchorDesign.x;
        const int dy = t.previousDesign.y - t.anchorDesign.y;
        DrawXorFrame(&dc, 1, r.left + dx, r.top + dy, r.right + dx, r.bottom + dy, 0);
        ToolDraw td(*this);
        DrawOutlinePreview(td.ctx);
    }
    DeleteTemporaryObjects();
    int consumed = 0;
    if (m_bRightDrag) {
        SuppressContextMenu();
        m_dropDrag.start = t.anchorDesign;
        m_dropDrag.constrain = 0;
        m_dropDrag.pressedHandle = 0;
        ShowDropMenu(POINT{x, y});
        consumed = 1;
    }
    m_nGrabbedHandle = 0;
    m_bRightDrag = 0;
    InitTrackState(m_track, 0, 0, 0, 0);
    return consumed;
}

// ---------------------------------------------------------------- keys

void CDrawingView::PickHandleKeyDown(UINT key, UINT repeat, UINT flags) {
    if (SelectionLineOpen(*this)) {
        const int result = PolylineKeyDown(key, repeat, flags, 0, nullptr);
        if (result == 2) EndSelectionLine(*this, SelectionModeOfKeys(), true);
        else if (result == 1 || !m_nodeInput.polyline) EndSelectionLine(*this, 0, false);
        return;
    }
    if (GetCapture() == this) {
        DragFrameHandleKey(key);
        return;
    }
    if (m_nToolState != 0 || m_nGrabbedHandle) return;
    const bool shift = KeyHeld(VK_SHIFT);
    switch (key) {
    case VK_TAB:
        m_nKeyResult = kKeyTab;
        if (m_nSelCount == 1) SelectNextObject(shift ? 0 : 1, CapsLockOn() ? 1 : 0);
        else if (m_nSelCount == 0 && shift) SelectLastObject(CapsLockOn() ? 1 : 0);
        else if (m_nSelCount == 0) SelectFirstObject(CapsLockOn() ? 1 : 0);
        else m_nKeyResult = 0;
        return;
    case VK_ESCAPE:
        if (m_nSelCount <= 0) return;
        m_nKeyResult = kKeyCleared;
        ClearSelection(1);
        return;
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN: {
        if (m_nSelCount <= 0 || !shift) return;
        const bool forward = key == VK_RIGHT || key == VK_DOWN;
        const bool vertical = key == VK_UP || key == VK_DOWN;
        m_nKeyResult = forward ? kKeyStepForward : kKeyStepBack;
        StepSelection(forward ? 1 : -1, CapsLockOn() ? 1 : 0, vertical ? 1 : 0);
        return;
    }
    case VK_DELETE:
        if (m_nSelCount <= 0) {
            GuideLineDragKeyDown(key, repeat, flags);
        } else if (DeleteSelection(0)) {
            m_nKeyResult = kKeyDeleted;
        }
        return;
    case kKeyC:
        // Only the letter key: the numeric pad's 3 sends 99, the code of a
        // lower-case c, and must not move the centre.
        if (m_nSelCount <= 0 || m_nFrameMode != 1) return;
        m_nKeyResult = kKeyCentreReset;
        ResetRotationCentre();
        return;
    default: return;
    }
}

void CDrawingView::PickHandleKeyUp(UINT key, UINT repeat, UINT flags) {
    if (SelectionLineOpen(*this)) {
        PolylineKeyUp(key, repeat, flags, 0, nullptr);
        return;
    }
    if (GetCapture() == this) DragFrameHandleKeyUp(key);
}

// ---------------------------------------------------------------- double click

void CDrawingView::PickDoubleClick(UINT, int x, int y) {
    // Embedded objects are never activated in place here: their double
    // click opens the properties as for any object.
    if (m_nSelCount == 1) SendMessage(WM_COMMAND, kIdObjectProperties);
    else if (m_nSelCount >= 2) SendMessage(WM_COMMAND, CommandNumber(CommandId::ModifyManyObjects));
    else PageOrGuideDoubleClick(POINT{x, y});
}

// ---------------------------------------------------------------- the row

void RegisterPickToolRows() {
    ToolRow row;
    row.lButtonDown = [](CDrawingView& v, UINT f, POINT p) { v.PickLButtonDown(f, p.x, p.y); };
    row.lButtonUp = [](CDrawingView& v, UINT f, POINT p) { v.PickLButtonUp(f, p.x, p.y); };
    row.lButtonDblClk = [](CDrawingView& v, UINT f, POINT p) { v.PickLButtonDblClk(f, p.x, p.y); };
    row.rButtonDown = [](CDrawingView& v, UINT f, POINT p) { v.PickRButtonDown(f, p.x, p.y); };
    row.rButtonUp = [](CDrawingView& v, UINT f, POINT p) { return v.PickRButtonUp(f, p.x, p.y); };
    row.mouseMove = [](CDrawingView& v, UINT f, POINT p) { v.PickMouseMove(f, p.x, p.y); };
    row.keyDown = [](CDrawingView& v, UINT k, UINT r, UINT f) { v.PickKeyDown(k, r, f); };
    row.keyUp = [](CDrawingView& v, UINT k, UINT r, UINT f) { v.PickKeyUp(k, r, f); };
    row.setCursor = [](CDrawingView& v, UINT) { return v.PickSetCursor(); };
    row.drawOverlay = [](CDrawingView& v, CDC* dc) { v.DrawHandleDragOverlay(dc); };
    RegisterToolRow(toolid::kPick, row);
}
