// The node-edit tool, tool 6: a press picks a node of the current object, a
// drag moves the selected nodes with snapping as one undo step, a click on
// a segment lets the object act on it, a band selects the nodes inside it
// and a click elsewhere makes another object current. Its keys delete the
// selected nodes, change their kind and step the selection; a double click
// on a node opens the node-edit dialog.
#include <type_traits>

#include "document/drawingdoc.h"
#include "document/undorecord.h"
#include "foundation/hittest.h"
#include "foundation/linkline.h"
#include "foundation/restext.h"
#include "objects/curve.h"
#include "objects/objectdispatch.h"
#include "objects/point.h"
#include "objects/stitchrun.h"
#include "platform/win/keystate.h"
#include "shell/mainframe.h"
#include "view/drawingview.h"
#include "view/tools/motifline.h"
#include "view/toolids.h"
#include "view/tools/nodeinput.h"

namespace {

constexpr int kStateIdle = 0;
constexpr int kStatePlaceBefore = 10002;
constexpr int kStatePlaceAfter = 10003;
constexpr int kStateCopyAttributes = 10005;
constexpr int kStateMotifLine = 10004;
constexpr UINT kCursorMotifLine = 187;

constexpr int kHitNode = 2;
constexpr int kHitSegment = 3;
constexpr int kCategoryVector = 0;
constexpr int kCategoryStitch = 1;
constexpr int kNodeEditStep = 200;
constexpr int kDeleteStep = 1004;
constexpr int kDeleteCommand = 32902;
constexpr UINT kIdDeleteWord = 3953;   // "删除"
constexpr UINT kIdReshapeWord = 3944;  // "整形"
constexpr UINT kIdObjectWord = 3675;   // "对象"

constexpr UINT kCursorIdle = 152;
constexpr UINT kCursorOnNode = 162;
constexpr UINT kCursorOnOutline = 176;
constexpr UINT kCursorHit3 = 178;
constexpr UINT kCursorTarget = 179;
constexpr UINT kCursorGuideCorner = 278;  // 278-281 for hit codes 105-108

// Key-result codes of this tool.
constexpr int kKeyEnter = 25;
constexpr int kKeyDeselect = 6;
constexpr int kKeyDeleteNodes = 7;
constexpr int kKeyNodeKind = 27;
constexpr int kKeyNextNode = 1000;
constexpr int kKeyTemporaryNavigation = 16;

constexpr UINT kKeyZ = 0x5A;
// Shift with these letters gives the selected nodes a kind.
struct KindKey {
    UINT key;
    BYTE kind;
};
constexpr KindKey kKindKeys[] = {{'A', 2}, {'C', 4}, {'Q', 3}, {'S', 1}, {'T', 0}};

constexpr int kCodeNextNode = 13;
constexpr int kCodePreviousNode = 14;
constexpr int kCodeSetKind = 11;

bool Held(UINT vk) { return stitchora::win::IsKeyHeld(vk); }

// Shift adds, Ctrl toggles, otherwise the selection is replaced.
int SelectionModeOf(UINT flags) {
    if (flags & MK_SHIFT) return 1;
    if (flags & MK_CONTROL) return 2;
    return 0;
}

int CategoryOf(const CObject* obj) { return GetObjectCategory(ObjectTypeOf(obj)); }

// Keeps the undo record of one node edit until it is pushed or given up;
// a record given up takes back the snapshot it added to the object's own
// history.
class PendingStep {
public:
    PendingStep(CDrawingView& view, CUndoRecord* record, CObject* obj) : m_view(view), m_record(record), m_obj(obj) {}
    ~PendingStep() { Drop(); }
    PendingStep(const PendingStep&) = delete;
    PendingStep& operator=(const PendingStep&) = delete;
    bool Push() {
        CDrawingDoc* doc = m_view.GetDrawingDoc();
        if (!m_record || !doc) return false;
        doc->PushUndo(m_record);
        m_record = nullptr;
        return true;
    }
    void Drop() {
        if (!m_record) return;
        ObjectHistoryStep(m_obj, kHistoryDrop, 0, 0);
        delete m_record;
        m_record = nullptr;
    }

private:
    CDrawingView& m_view;
    CUndoRecord* m_record;
    CObject* m_obj;
};

void CloseUndoContext(CDrawingView& view) {
    if (CDrawingDoc* doc = view.GetDrawingDoc()) doc->SetUndoContext(0, 0, 0);
}

void RefreshNodeEditDialog() {
    if (CMainFrame* frame = GetMainFrame()) frame->ShowNodeEditDialog(nullptr, nullptr, 1, 0);
}

// ---- the row's handlers ----

void OnLButtonDown(CDrawingView& v, UINT flags, POINT p) { v.NodeEditLButtonDown(flags, p.x, p.y); }
void OnLButtonUp(CDrawingView& v, UINT flags, POINT p) { v.NodeEditLButtonUp(flags, p.x, p.y); }
void OnMouseMove(CDrawingView& v, UINT flags, POINT p) { v.NodeEditMouseMove(flags, p.x, p.y); }
void OnDblClk(CDrawingView& v, UINT flags, POINT p) { v.NodeEditLButtonDblClk(flags, p.x, p.y); }
void OnRButtonDown(CDrawingView& v, UINT flags, POINT p) { v.NodeEditRButtonDown(flags, p.x, p.y); }
int OnRButtonUp(CDrawingView& v, UINT flags, POINT p) { return v.NodeEditRButtonUp(flags, p.x, p.y); }
void OnKeyDown(CDrawingView& v, UINT key, UINT repeat, UINT flags) { v.NodeEditKeyDown(key, repeat, flags); }
void OnKeyUp(CDrawingView& v, UINT key, UINT repeat, UINT flags) { v.NodeEditKeyUp(key, repeat, flags); }
int OnSetCursor(CDrawingView& v, UINT) {
    POINT screen = {0, 0};
    ::GetCursorPos(&screen);
    int code = 0;
    v.GetCursorHitCode(screen, code);
    return v.NodeEditSetCursor(code);
}

bool IsTargetState(int state) {
    return state == kStatePlaceBefore || state == kStatePlaceAfter || state == kStateCopyAttributes;
}
bool IsGuideState(int state) { return state == 10001 || (state >= 10016 && state <= 10023); }

}  // namespace

void RegisterNodeEditToolRows() {
    ToolRow row;
    row.lButtonDown = OnLButtonDown;
    row.lButtonUp = OnLButtonUp;
    row.lButtonDblClk = OnDblClk;
    row.rButtonDown = OnRButtonDown;
    row.rButtonUp = OnRButtonUp;
    row.mouseMove = OnMouseMove;
    row.keyDown = OnKeyDown;
    row.keyUp = OnKeyUp;
    row.setCursor = OnSetCursor;
    // The guides collected by the guide input stay on the screen.
    row.drawOverlay = [](CDrawingView& v, CDC* dc) { v.DrawGuideHolder(dc); };
    RegisterToolRow(toolid::kNodeEdit, row);
}

// ---------------------------------------------------------------- dispatch

int CDrawingView::NodeEditSetCursor(int hitCode) {
    UINT id = kCursorIdle;
    UINT system = 0;
    if (IsGuideState(m_nToolState)) return SetGuideInputCursor(0), 1;
    if (IsTargetState(m_nToolState)) {
        id = kCursorTarget;
    } else if (m_nToolState == kStateMotifLine) {
        id = kCursorMotifLine;
    } else if (m_nToolState == kStateIdle) {
        switch (hitCode) {
        case 1: id = kCursorOnNode; break;
        case 2: id = kCursorOnOutline; break;
        case 3: id = kCursorHit3; break;
        case 100: system = IDC_SIZEALL; break;
        case 101: system = IDC_SIZEWE; break;
        case 102: system = IDC_SIZENS; break;
        case 103: system = IDC_SIZENESW; break;
        case 104: system = IDC_SIZENWSE; break;
        case 105: case 106: case 107: case 108: id = kCursorGuideCorner + static_cast<UINT>(hitCode - 105); break;
        default: break;
        }
    }
    HCURSOR c = system ? LoadStandardCursor(system) : LoadCursorResource(id);
    if (!c) return 0;
    ::SetCursor(c);
    return 1;
}

void CDrawingView::NodeEditLButtonDown(UINT flags, int x, int y) {
    if (m_nToolState == kStateIdle) {
        // A line grabbed by a press whose capture was lost is dropped.
        if (m_pGrabbedGuide != nullptr && GetCapture() != this) {
            m_pGrabbedGuide = nullptr;
            m_nGrabbedGuidePart = 0;
            return;
        }
        NodeEditBeginDrag(flags, x, y);
    } else if (IsGuideState(m_nToolState)) {
        GuideInputLButtonDown(flags, x, y);
    } else if (m_nToolState == kStateMotifLine) {
        MotifLine().OnPress(flags, POINT{x, y});
    }
}

void CDrawingView::NodeEditLButtonUp(UINT flags, int x, int y) {
    switch (m_nToolState) {
    case kStateIdle:
        if (m_pGrabbedGuide != nullptr) GuideLineEndDrag(flags, x, y);
        else NodeEditEndDrag(flags, x, y);
        return;
    case kStatePlaceBefore: NodeEditPlaceBeforeTarget(flags, x, y); return;
    case kStatePlaceAfter: NodeEditPlaceAfterTarget(flags, x, y); return;
    case kStateCopyAttributes: NodeEditCopyAttributesTarget(flags, x, y); return;
    case kStateMotifLine: MotifLine().OnRelease(flags, POINT{x, y}); return;
    default:
        if (IsGuideState(m_nToolState)) GuideInputLButtonUp(flags, x, y);
    }
}

void CDrawingView::NodeEditMouseMove(UINT flags, int x, int y) {
    if (m_nToolState == kStateIdle) {
        if (m_pGrabbedGuide != nullptr) GuideLineDrag(flags, x, y);
        else NodeEditDrag(flags, x, y);
    } else if (IsGuideState(m_nToolState)) {
        GuideInputMouseMove(flags, x, y);
    } else if (m_nToolState == kStateMotifLine) {
        MotifLine().OnMove(flags, POINT{x, y});
    }
}

void CDrawingView::NodeEditRButtonDown(UINT flags, int x, int y) {
    if (IsGuideState(m_nToolState)) GuideInputRButtonDown(flags, x, y);
    else if (m_nToolState == kStateMotifLine) MotifLine().OnRightPress(flags, POINT{x, y});
}

int CDrawingView::NodeEditRButtonUp(UINT flags, int x, int y) {
    CMainFrame* frame = GetMainFrame();
    if (m_nToolState == kStateIdle) {
        // A right click during a node drag opens no context menu.
        if ((flags & MK_LBUTTON) && !m_pGrabbedGuide) {
            if (frame) frame->m_bSuppressContextMenu = 1;
            return 1;
        }
        return 0;
    }
    if (IsTargetState(m_nToolState)) {
        if (frame) frame->m_bSuppressContextMenu = 1;
        return 1;
    }
    if (IsGuideState(m_nToolState)) {
        GuideInputRButtonUp(flags, x, y);
        return 1;
    }
    if (m_nToolState == kStateMotifLine) {
        MotifLine().OnRightRelease(flags, POINT{x, y});
        return 1;
    }
    return 0;
}

void CDrawingView::NodeEditKeyDown(UINT key, UINT repeat, UINT flags) {
    if (m_nToolState == kStateIdle) {
        if (m_pGrabbedGuide != nullptr) GuideLineDragKeyDown(key, repeat, flags);
        else NodeEditHandleKey(key, repeat, flags);
    } else if (IsTargetState(m_nToolState)) {
        if (key == kKeyZ) BeginTemporaryNavigation(static_cast<int>(kCursorTarget), kKeyTemporaryNavigation, 0);
    } else if (IsGuideState(m_nToolState)) {
        GuideInputKeyDown(key, repeat, flags);
    } else if (m_nToolState == kStateMotifLine) {
        MotifLine().OnKeyDown(key, repeat, flags);
    }
}

void CDrawingView::NodeEditKeyUp(UINT key, UINT repeat, UINT flags) {
    if (m_nToolState == kStateIdle) {
        if (m_pGrabbedGuide != nullptr) GuideLineDragKeyUp(key, repeat, flags);
    } else if (IsGuideState(m_nToolState)) {
        GuideInputKeyUp(key, repeat, flags);
    } else if (m_nToolState == kStateMotifLine) {
        MotifLine().OnKeyUp(key, repeat, flags);
    }
}

void CDrawingView::NodeEditLButtonDblClk(UINT flags, int x, int y) {
    if (m_nToolState == kStateIdle) NodeEditHandleDoubleClick(flags, x, y);
}

// ---------------------------------------------------------------- press, drag, release

void CDrawingView::NodeEditBeginDrag(UINT flags, int x, int y) {
    if (GetCapture() == this) return;
    SetCapture();
    InitTrackState(m_track, static_cast<int>(flags), x, y, 0);
    int filter = -1;
    if (!GetPickMaskFromKeys(filter, [](int vk) { return Held(static_cast<UINT>(vk)); })) filter = -1;
    m_bNodeHit = HitTestCurrentObject(POINT{x, y}, nullptr, 0, filter) == 0 ? 1 : 0;
    if (!m_bNodeHit) {
        m_pGrabbedGuide = nullptr;
        m_nGrabbedGuidePart = 0;
        CGuideLine* line = nullptr;
        int cursor = 0;
        const int part = HitTestGuideLines(POINT{x, y}, line, cursor);
        // The drag of a grabbed line belongs to the guide-line drag.
        if (line) {
            m_pGrabbedGuide = line;
            m_nGrabbedGuidePart = part + 1;
        }
        return;
    }
    ToolDraw draw(*this);
    SelectObjectNodeByHit(&draw.ctx, CurrentObject(), &m_hitInfo, SelectionModeOf(flags));
    AnchorTrackAtHitPoint(m_track, m_hitInfo);
}

void CDrawingView::NodeEditDrag(UINT flags, int x, int y) {
    if (GetCapture() != this || !(flags & MK_LBUTTON)) return;
    POINT design;
    InputPointFromDigitizer(static_cast<int>(flags), x, y, design);
    if (!m_track.shown && IsTinyDrag(m_track.anchorWindow, POINT{x, y})) return;
    const int wasShown = m_track.shown;
    m_track.shown = 1;
    CObject* obj = CurrentObject();
    POINT window = {x, y};
    if (m_bNodeHit && obj) {
        if (!wasShown) {
            m_pNodeDragBackup.reset(CloneObject(obj));
            BackupStitchObjectForEdit();
            ToolDraw draw(*this);
            BeginObjectNodeDrag(&draw.ctx, obj, &m_hitInfo, design.x, design.y);
        }
        CollectFlaggedObjects(8, nullptr);
        POINT snapped;
        int found = FindSnapPoint(static_cast<int>(flags), x, y, 1, snapped, 4);
        ClearObjectArray();
        // The view's snap leaves the node-edit tool's pointer alone unless M
        // or N is held; the dragged nodes still go in grid and guide-line
        // steps when those switches are on.
        if (!found) {
            if (CDrawingDoc* doc = GetDrawingDoc()) found = doc->SnapPoint(snapped, m_bGridSnap, m_bGuideSnap);
        }
        if (found) {
            window = snapped;
            DesignToDevice(window);
        }
        design = snapped;
        SIZE scrolled = {0, 0};
        if (AutoScrollAtEdge(window.x, window.y, &scrolled)) {
            m_track.anchorWindow.x -= scrolled.cx;
            m_track.anchorWindow.y -= scrolled.cy;
        }
        m_track.currentDesign = design;
        m_track.currentWindow = window;
        if (design.x != m_track.previousDesign.x || design.y != m_track.previousDesign.y) {
            ToolDraw draw(*this);
            EditObjectNode(&draw.ctx, obj, &m_hitInfo, m_track.previousDesign.x, m_track.previousDesign.y, design.x,
                           design.y);
        }
    } else if (!m_bNodeHit && obj) {
        CClientDC dc(this);
        const POINT a = m_track.anchorWindow;
        if (wasShown) DrawXorFrame(&dc, 0, a.x, a.y, m_track.previousWindow.x, m_track.previousWindow.y, 1);
        SIZE scrolled = {0, 0};
        if (AutoScrollAtEdge(x, y, &scrolled)) {
            m_track.anchorWindow.x -= scrolled.cx;
            m_track.anchorWindow.y -= scrolled.cy;
        }
        DrawXorFrame(&dc, 0, m_track.anchorWindow.x, m_track.anchorWindow.y, x, y, 1);
        m_track.currentWindow = window;
        m_track.currentDesign = design;
    } else {
        m_track.currentWindow = window;
        m_track.currentDesign = design;
    }
    m_track.previousWindow = m_track.currentWindow;
    m_track.previousDesign = m_track.currentDesign;
}

int CDrawingView::NodeDragEntryExitAtRails() const {
    CObject* obj = CurrentObject();
    if (!g_embroiderySysParams.bKeepDefaultEntry || !m_pNodeDragBackup || CategoryOf(obj) != kCategoryStitch)
        return 0;
    auto* backup = static_cast<CStitchRun*>(GetObjectPart(m_pNodeDragBackup.get(), kPartStitchFill));
    if (!backup) return 0;
    return backup->GetDefaultEntryExitState() & 3;
}

void CDrawingView::FinishNodeDragEntryExit(int bits, const POINT kept[2]) {
    CObject* obj = CurrentObject();
    auto* fill = static_cast<CStitchRun*>(GetObjectPart(obj, kPartStitchFill));
    if (!bits || !fill) return;
    ToolDraw draw(*this);
    for (int bit = 0; bit < 2; ++bit) {
        if (!(bits & (1 << bit))) continue;
        auto* point = DYNAMIC_DOWNCAST(CPOINT, fill->GetGuideOfRole(bit == 0 ? kRoleEntryPoint : kRoleExitPoint));
        // A point the user moved elsewhere stays where it is.
        if (!point || point->m_x != kept[bit].x || point->m_y != kept[bit].y) bits &= ~(1 << bit);
        else point->DrawAllNodeMarks(&draw.ctx);
    }
    if (!bits) return;
    fill->MoveEntryExitToDefaults(bits);
    for (int bit = 0; bit < 2; ++bit) {
        if (!(bits & (1 << bit))) continue;
        if (auto* point = DYNAMIC_DOWNCAST(CPOINT, fill->GetGuideOfRole(bit == 0 ? kRoleEntryPoint : kRoleExitPoint)))
            point->DrawAllNodeMarks(&draw.ctx);
    }
}

void CDrawingView::FinishNodeEditOfObject(CObject* obj) {
    CDrawingDoc* doc = GetDrawingDoc();
    if (!obj || !doc) return;
    if (CategoryOf(obj) == kCategoryStitch) {
        FinishStitchObjectEdit();
        InvalidateRepeatCopies(nullptr);
        return;
    }
    doc->RecalcExtent(nullptr, 1, 1);
    GetObjectRect(obj, m_rcSelection);
    UpdatePropertyBar();
    UpdateObjectInfoPane();
    // Wide or filled outlines reach outside what the node marks repaint.
    if (const ObjectStyle* style = GetObjectRoleField(obj)) {
        if (style->role == 0 && (style->lineWidth > 1.0 || (style->filled == 1 && IsObjectClosed(obj)))) Invalidate(FALSE);
    }
    InvalidateRepeatCopies(nullptr);
}

void CDrawingView::NodeEditEndDrag(UINT flags, int x, int y) {
    if (GetCapture() != this) return;
    ReleaseCapture();
    CDrawingDoc* doc = GetDrawingDoc();
    CObject* obj = CurrentObject();
    HitTestInfo localHit;
    if (m_bNodeHit && m_track.shown && obj) {
        // The entry and exit points at their automatic places follow the
        // reshaped rails.
        int bits = NodeDragEntryExitAtRails();
        POINT kept[2] = {};
        if (bits) {
            auto* backup = static_cast<CStitchRun*>(GetObjectPart(m_pNodeDragBackup.get(), kPartStitchObject));
            for (int bit = 0; bit < 2; ++bit) {
                auto* p = backup ? DYNAMIC_DOWNCAST(CPOINT, backup->GetGuideOfRole(bit == 0 ? kRoleEntryPoint
                                                                                           : kRoleExitPoint))
                                 : nullptr;
                if (p) kept[bit] = POINT{p->m_x, p->m_y};
                else bits &= ~(1 << bit);
            }
        }
        if (m_pNodeDragBackup) {
            if (CUndoRecord* record = CreateUndoForSelection(kNodeEditStep, 0, m_pNodeDragBackup.get())) {
                doc->PushUndo(record);
                doc->SetUndoContext(0, 0, 0);
            }
            m_pNodeDragBackup.reset();
        }
        EnterPointByDialog(x, y, nullptr);
        ToolDraw draw(*this);
        if (IsSnapped()) {
            const POINT s = m_snap.design;
            if (s.x != m_track.previousDesign.x || s.y != m_track.previousDesign.y) {
                EditObjectNode(&draw.ctx, obj, &m_hitInfo, m_track.previousDesign.x, m_track.previousDesign.y, s.x,
                               s.y);
                m_track.previousDesign = m_track.currentDesign = s;
                m_track.previousWindow = m_track.currentWindow = POINT{x, y};
            }
            SetSnapHold(1);
            ApplySnapOnClick(WM_LBUTTONUP, static_cast<int>(flags), x, y);
        }
        EndObjectNodeDrag(&draw.ctx, obj, &m_hitInfo, m_track.currentDesign.x, m_track.currentDesign.y);
        if (CategoryOf(obj) == kCategoryStitch && bits) FinishNodeDragEntryExit(bits, kept);
        FinishNodeEditOfObject(obj);
    } else if (m_bNodeHit && obj && m_hitInfo.hitKind == kHitSegment) {
        PendingStep step(*this, CreateUndoForSelection(kNodeEditStep, 0, nullptr), obj);
        int acted = 0;
        {
            ToolDraw draw(*this);
            acted = AddObjectNodeAtHit(&draw.ctx, obj, &m_hitInfo);
        }
        if (acted) {
            step.Push();
            CloseUndoContext(*this);
            if (CategoryOf(obj) == kCategoryStitch) FinishStitchObjectEdit();
        } else {
            step.Drop();
        }
        CloseUndoContext(*this);
    } else if (!m_bNodeHit) {
        NodeEditReleaseOffObject(flags, localHit);
    }
    RefreshNodeEditDialog();
}

int CDrawingView::NodeEditReleaseOffObject(UINT flags, HitTestInfo& localHit) {
    CDrawingDoc* doc = GetDrawingDoc();
    CObject* obj = CurrentObject();
    if (!doc) return 0;
    if (m_track.shown && obj) {
        CClientDC dc(this);
        DrawXorFrame(&dc, 0, m_track.anchorWindow.x, m_track.anchorWindow.y, m_track.previousWindow.x,
                     m_track.previousWindow.y, 1);
    }
    const bool click = !m_track.shown || IsTinyDrag(m_track.anchorWindow, m_track.previousWindow);
    const POINT at = m_track.shown ? m_track.previousDesign : m_track.anchorDesign;
    if (click && obj) {
        RECT r = {0, 0, 0, 0};
        GetObjectRect(obj, r);
        const bool inside = at.x >= r.left && at.x <= r.right && at.y >= r.top && at.y <= r.bottom;
        if ((flags & MK_CONTROL) || !inside) {
            if (NodeEditPickOther(at, (flags & MK_CONTROL) != 0)) return 0;
        }
        ToolDraw draw(*this);
        DeselectObjectNodes(&draw.ctx, obj);
        return HitTestObject(obj, localHit, m_track.anchorWindow, nullptr, 0, -1) == 0 ? 1 : 0;
    }
    if (click) {
        ResetObjectFilter();
        PickRequest request;
        PreparePickRequest(request, 1);
        if (doc->PickObject(at.x, at.y, nullptr, 0, -1, &request) >= 0) {
            CObject* hit = doc->GetCurrentObject();
            ResetObjectFilter();
            if (hit && SetObjectEditing(hit, 1, nullptr)) SetCurrentObject(hit, -1);
            else doc->SetCurrentPos(nullptr, nullptr);
        }
        return 0;
    }
    if (obj) {
        RECT band = NormalizedRect(RECT{m_track.anchorDesign.x, m_track.anchorDesign.y, m_track.previousDesign.x,
                                        m_track.previousDesign.y});
        ToolDraw draw(*this);
        SelectObjectNodesInRect(&draw.ctx, obj, &band, SelectionModeOf(flags));
    }
    return 0;
}

int CDrawingView::NodeEditPickOther(POINT at, bool outlineOnly) {
    CDrawingDoc* doc = GetDrawingDoc();
    ObjectPos noted;
    doc->GetCurrentPos(noted);
    ResetObjectFilter();
    PickRequest request;
    PreparePickRequest(request, 1);
    if (outlineOnly) request.searchMode = 1;
    CObject* current = CurrentObject();
    CObject* hit = nullptr;
    if (doc->PickObject(at.x, at.y, nullptr, 0, -1, &request) >= 0) {
        hit = doc->GetCurrentObject();
        if (hit == current) hit = nullptr;
        if (hit) {
            ResetObjectFilter();
            if (!SetObjectEditing(hit, 1, nullptr)) hit = nullptr;
        }
    }
    if (!hit) {
        doc->SetCurrentPos(noted.layer, noted.object);
        return 0;
    }
    doc->SaveCurrentPos();
    doc->SetCurrentPos(noted.layer, noted.object);
    ApplyPendingStitchEdit();
    ClearCurrentObject(0);
    doc->RestoreCurrentPos();
    SetCurrentObject(hit, -1);
    return 1;
}

// ---------------------------------------------------------------- keys and double click

void CDrawingView::NodeEditHandleKey(UINT key, UINT repeat, UINT flags) {
    CObject* obj = CurrentObject();
    if (!obj) {
        GuideLineDragKeyDown(key, repeat, flags);
        return;
    }
    const bool shift = Held(VK_SHIFT);
    if (key == VK_RETURN) {
        m_nKeyResult = kKeyEnter;
        ApplyPendingStitchEdit();
    } else if (key == VK_ESCAPE) {
        NodeEditEscape(obj);
    } else if (key == VK_DELETE) {
        if (!HasSelectedNodes(obj, 0, nullptr)) {
            GuideLineDragKeyDown(key, repeat, flags);
            return;
        }
        m_nKeyResult = kKeyDeleteNodes;
        NodeEditDeleteNodes(obj);
    } else if (key == VK_TAB) {
        if (GetCapture() != this) NodeEditStepNode(obj, shift ? kCodePreviousNode : kCodeNextNode);
    } else if (shift) {
        for (const KindKey& k : kKindKeys)
            if (k.key == key && HasSelectedNodes(obj, 1, nullptr)) NodeEditSetNodeKind(obj, k.kind);
    }
    if (m_nKeyResult != 0) RefreshNodeEditDialog();
}

void CDrawingView::NodeEditEscape(CObject* obj) {
    if (m_bNodeHit && GetCapture() == this) {
        ReleaseCapture();
        ShowSelectionMarks(0);
        if (m_pNodeDragBackup) {
            CopyObjectSameClass(obj, m_pNodeDragBackup.get());
            SetObjectEditing(obj, 1, nullptr);
            m_pNodeDragBackup.reset();
        }
        m_track.shown = 0;
        RecalcSelectionFrame(1);
        UpdatePropertyBar();
        UpdateObjectInfoPane();
        Invalidate(FALSE);
        return;
    }
    if (HasSelectedNodes(obj, 1, nullptr)) {
        m_nKeyResult = kKeyDeselect;
        ToolDraw draw(*this);
        DeselectObjectNodes(&draw.ctx, obj);
        return;
    }
    if (!RevertPendingStitchEdit()) ClearSelectionOrCurrent();
}

void CDrawingView::NodeEditDeleteNodes(CObject* obj) {
    CDrawingDoc* doc = GetDrawingDoc();
    std::unique_ptr<CObject> copy(CloneObject(obj));
    int empty = 0;
    {
        ToolDraw draw(*this);
        empty = DeleteSelectedNodes(&draw.ctx, obj, nullptr);
    }
    const bool stitch = CategoryOf(obj) == kCategoryStitch;
    if (!empty) {
        if (copy) {
            if (CUndoRecord* record = CreateUndoForSelection(kNodeEditStep, 0, copy.get())) {
                doc->PushUndo(record);
                doc->SetUndoContext(0, 0, 0);
            }
        }
        if (stitch) {
            FinishStitchObjectEdit();
        } else {
            doc->RecalcExtent(nullptr, 1, 1);
            UpdatePropertyBar();
            UpdateObjectInfoPane();
        }
        Invalidate(FALSE);
        return;
    }
    // No node is left: the whole object goes instead, as one step.
    if (copy) {
        if (stitch) CopyStitchGuides(obj, copy.get());
        else CopyObjectSameClass(obj, copy.get());
    }
    copy.reset();
    doc->SetUndoContext(1, kDeleteStep, kDeleteCommand);
    doc->SetUndoName(LoadResString(kIdDeleteWord, 0) + LoadResString(kIdReshapeWord, 0) +
                     LoadResString(kIdObjectWord, 0));
    const int cursorStitch = m_cursor.m_state.current;
    // The current position must not outlive the object.
    ClearCurrentObject(0);
    doc->DeselectAll();
    SelectDrawObject(obj, 1, nullptr);
    doc->DeleteSelected();
    doc->SetUndoContext(0, 0, 0);
    UpdateSelectionState(0);
    UpdatePropertyBar();
    if (stitch) {
        m_cursor.m_state.current = cursorStitch;
        SetPendingStitchEdit(0);
        if (CMainFrame* frame = GetMainFrame()) frame->ShowMonoColorDialog(1, 0, 0);
    } else {
        UpdateObjectInfoPane();
    }
    Invalidate(FALSE);
}

void CDrawingView::NodeEditSetNodeKind(CObject* obj, BYTE kind) {
    PendingStep step(*this, CreateUndoForSelection(kNodeEditStep, 0, nullptr), obj);
    ShowSelectionMarks(0);
    NodeCommand command;
    command.code = kCodeSetKind;
    command.parameter = kind;
    HitTestInfo hit = m_hitInfo;
    const bool changed = DoObjectNodeCommand(obj, &hit, &command) != nullptr;
    RecalcSelectionFrame(1);
    if (changed) {
        step.Push();
        m_nKeyResult = kKeyNodeKind;
        FinishStitchObjectEdit();
        Invalidate(FALSE);
    } else {
        step.Drop();
    }
    CloseUndoContext(*this);
}

void CDrawingView::NodeEditStepNode(CObject* obj, int code) {
    CObject* target = obj;
    if (CategoryOf(obj) == kCategoryStitch) {
        // The guide holding the selected node, else the first guide.
        HitTestInfo probe;
        target = FindObjectSelectedNode(obj, &probe, 1);
        if (!target) {
            auto* guides = static_cast<CObList*>(GetObjectPart(obj, kPartGuides));
            if (!guides || guides->IsEmpty()) return;
            target = guides->GetHead();
        }
    }
    HitTestInfo hit;
    hit.Init(target);
    PrepareHitTolerance(hit.tolerance);
    NodeCommand command;
    command.code = code;
    ToolDraw draw(*this);
    DrawObjectNodeEditImage(&draw.ctx, target, nullptr);
    const bool selected = DoObjectNodeCommand(target, &hit, &command) != nullptr;
    DrawObjectNodeEditImage(&draw.ctx, target, nullptr);
    if (selected) m_nKeyResult = kKeyNextNode;
}

void CDrawingView::NodeEditHandleDoubleClick(UINT flags, int x, int y) {
    (void)flags;
    CObject* obj = CurrentObject();
    if (obj && m_bNodeHit) {
        if (m_hitInfo.hitKind != kHitNode) return;
        HitTestInfo hit = m_hitInfo;
        if (!FindObjectSelectedNode(obj, &hit, 0)) return;
        {
            ToolDraw draw(*this);
            DeselectObjectNodes(&draw.ctx, obj);
            SelectObjectNodeByHit(&draw.ctx, obj, &m_hitInfo, 0);
        }
        if (CMainFrame* frame = GetMainFrame()) frame->ShowNodeEditDialog(obj, &m_hitInfo, 1, 1);
        return;
    }
    PageOrGuideDoubleClick(POINT{x, y});
}
