// The node-edit tool, tool 6 (see nodeedittool.h).
#include "view/tools/editing/nodeedittool.h"

#include <algorithm>

#include "document/drawingdoc.h"
#include "document/undorecord.h"
#include "foundation/linkline.h"
#include "objects/curves/curve.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/shapes/point.h"
#include "objects/stitchrun.h"
#include "platform/win/keystate.h"
#include "platform/win/windc.h"
#include "platform/win/winmsg.h"
#include "view/toolids.h"
#include "view/tools/placement/motifline.h"
#include "view/tooltable.h"

namespace {

constexpr int kStateIdle = 0;
constexpr int kStatePlaceBefore = 10002;
constexpr int kStatePlaceAfter = 10003;
constexpr int kStateCopyAttributes = 10005;
constexpr int kStateMotifLine = 10004;
constexpr int kCursorMotifLine = 187;

constexpr int kHitNode = 2;
constexpr int kHitSegment = 3;
constexpr int kCategoryStitch = 1;

constexpr int kCursorIdle = 152;
constexpr int kCursorOnNode = 162;
constexpr int kCursorOnOutline = 176;
constexpr int kCursorHit3 = 178;
constexpr int kCursorTarget = 179;
constexpr int kCursorGuideCorner = 278;  // 278-281 for hit codes 105-108

// Key-result codes of this tool.
constexpr int kKeyEnter = 25;
constexpr int kKeyDeselect = 6;
constexpr int kKeyDeleteNodes = 7;
constexpr int kKeyNodeKind = 27;
constexpr int kKeyNextNode = 1000;
constexpr int kKeyTemporaryNavigation = 16;

constexpr UINT kKeyZ = 0x5A;
// Shift with these letters gives the selected nodes a kind.
struct NodeKindKey {
    UINT key;
    BYTE kind;
};
// Letter keys have the code of the capital letter, so the table compares with the key directly.
constexpr NodeKindKey kNodeKindKeys[] = {{'A', 2}, {'C', 4}, {'Q', 3}, {'S', 1}, {'T', 0}};

constexpr int kCodeNextNode = 13;
constexpr int kCodePreviousNode = 14;

bool NodeEditKeyHeld(UINT vk) { return stitchora::win::IsKeyHeld(vk); }

// Shift adds, Ctrl toggles, otherwise the selection is replaced.
int NodeSelectionModeOf(UINT flags) {
    // Shift is tested first and wins when both keys are held.
    if (flags & MK_SHIFT) return 1;
    if (flags & MK_CONTROL) return 2;
    return 0;
}

int NodeEditCategoryOf(const CObject* obj) { return GetObjectCategory(ObjectTypeOf(obj)); }

bool SameDesignPoint(POINT a, POINT b) { return a.x == b.x && a.y == b.y; }

// Returns 0 and leaves the cursor as it was if the system cursor can't be loaded.
int ShowNodeEditSystemCursor(UINT idc) {
    HCURSOR c = LoadStandardCursor(idc);
    if (!c) return 0;
    ::SetCursor(c);
    return 1;
}

// Keeps the undo record of one node edit until it is pushed or given up;
// a record given up takes back the snapshot it added to the object's own
// history.
class PendingNodeStep {
public:
    PendingNodeStep(CDrawingDoc* doc, CUndoRecord* record, CObject* obj) : m_doc(doc), m_record(record), m_obj(obj) {}
    // Leaving the scope without a successful Push gives the record up, so an early return can't
    // leave a stray snapshot in the object's history.
    ~PendingNodeStep() { Drop(); }
    // A copy would own the same record and delete it a second time.
    PendingNodeStep(const PendingNodeStep&) = delete;
    PendingNodeStep& operator=(const PendingNodeStep&) = delete;
    // The document takes the record over, and clearing the pointer makes a later Drop do nothing.
    // Without a document the record stays here and the destructor gives it up.
    bool Push() {
        if (!m_record || !m_doc) return false;
        m_doc->PushUndo(m_record);
        m_record = nullptr;
        return true;
    }
    // May be called more than once, as EndDrag does by calling it before the destructor runs.
    void Drop() {
        if (!m_record) return;
        ObjectHistoryStep(m_obj, kHistoryDrop, 0, 0);
        delete m_record;
        m_record = nullptr;
    }

private:
    CDrawingDoc* m_doc;
    CUndoRecord* m_record;
    CObject* m_obj;
};

// In these states the next click picks an object. The pick happens on release, so press and move
// do nothing.
bool IsNodeEditTargetState(int state) {
    return state == kStatePlaceBefore || state == kStatePlaceAfter || state == kStateCopyAttributes;
}
bool IsNodeEditGuideState(int state) { return state == 10001 || (state >= 10016 && state <= 10023); }

std::unique_ptr<CTool> MakeNodeEditTool(CToolContext& context) { return std::make_unique<CNodeEditTool>(context); }

}  // namespace

void RegisterNodeEditTool() { RegisterToolClass(toolid::kNodeEdit, MakeNodeEditTool); }

CNodeEditTool::CNodeEditTool(CToolContext& context) : CTool(context) {}

CNodeEditTool::~CNodeEditTool() = default;

// Made at first use and then kept, so the motif line keeps its own state from one event to the
// next.
CMotifLineTool& CNodeEditTool::MotifLine() {
    if (!m_motifLine) m_motifLine = std::make_unique<CMotifLineTool>(m_ctx);
    return *m_motifLine;
}

// ---------------------------------------------------------------- dispatch

int CNodeEditTool::SetCursor() {
    const int state = m_ctx.ToolSubState();
    return ShowCursorFor(state == kStateIdle || IsNodeEditTargetState(state) || state == kStateMotifLine
                             ? m_ctx.CursorHitCode()
                             : 0);
}

// Picks the cursor from the sub-state first; the hit code counts only when the tool is idle. An
// unknown code keeps the idle cursor. The result is 0 when no cursor could be shown.
int CNodeEditTool::ShowCursorFor(int hitCode) {
    const int state = m_ctx.ToolSubState();
    int id = kCursorIdle;
    UINT system = 0;
    if (IsNodeEditGuideState(state)) {
        m_ctx.GuideInputCursor();
        return 1;
    }
    if (IsNodeEditTargetState(state)) {
        id = kCursorTarget;
    } else if (state == kStateMotifLine) {
        id = kCursorMotifLine;
    } else if (state == kStateIdle) {
        switch (hitCode) {
        case 1: id = kCursorOnNode; break;
        case 2: id = kCursorOnOutline; break;
        case 3: id = kCursorHit3; break;
        case 100: system = IDC_SIZEALL; break;
        case 101: system = IDC_SIZEWE; break;
        case 102: system = IDC_SIZENS; break;
        case 103: system = IDC_SIZENESW; break;
        case 104: system = IDC_SIZENWSE; break;
        // Code 107, for example, gives 278 + 107 - 105 = 280.
        case 105: case 106: case 107: case 108: id = kCursorGuideCorner + hitCode - 105; break;
        default: break;
        }
    }
    return system ? ShowNodeEditSystemCursor(system) : m_ctx.ShowCursor(id);
}

// Each sub-state sends the mouse to its own handler. When idle, a press starts a drag of nodes, a
// selection band or a guide line, and BeginDrag finds out which.
void CNodeEditTool::OnPress(UINT flags, POINT client) {
    const int state = m_ctx.ToolSubState();
    if (state == kStateIdle) {
        // A line grabbed by a press whose capture was lost is dropped.
        if (m_ctx.GuideLineGrabbed() && !m_ctx.HasCapture()) {
            m_ctx.DropLostGuideLine();
            return;
        }
        BeginDrag(flags, client);
    } else if (IsNodeEditGuideState(state)) {
        m_ctx.GuideInputMouse(WM_LBUTTONDOWN, flags, client);
    } else if (state == kStateMotifLine) {
        MotifLine().OnPress(flags, client);
    }
}

void CNodeEditTool::OnRelease(UINT flags, POINT client) {
    const int state = m_ctx.ToolSubState();
    if (state == kStateIdle) {
        // A grabbed guide line ends through the view, as EndDrag would take the release for a
        // click or a band.
        if (m_ctx.GuideLineGrabbed()) m_ctx.GuideLineRelease(flags, client);
        else EndDrag(flags, client);
    } else if (IsNodeEditTargetState(state)) {
        m_ctx.PickTarget(state, flags, client);
    } else if (state == kStateMotifLine) {
        MotifLine().OnRelease(flags, client);
    } else if (IsNodeEditGuideState(state)) {
        m_ctx.GuideInputMouse(WM_LBUTTONUP, flags, client);
    }
}

void CNodeEditTool::OnMove(UINT flags, POINT client) {
    const int state = m_ctx.ToolSubState();
    if (state == kStateIdle) {
        if (m_ctx.GuideLineGrabbed()) m_ctx.GuideLineMove(flags, client);
        else DragTo(flags, client);
    } else if (IsNodeEditGuideState(state)) {
        m_ctx.GuideInputMouse(WM_MOUSEMOVE, flags, client);
    } else if (state == kStateMotifLine) {
        MotifLine().OnMove(flags, client);
    }
}

void CNodeEditTool::OnRightPress(UINT flags, POINT client) {
    const int state = m_ctx.ToolSubState();
    if (IsNodeEditGuideState(state)) m_ctx.GuideInputMouse(WM_RBUTTONDOWN, flags, client);
    else if (state == kStateMotifLine) MotifLine().OnRightPress(flags, client);
}

// Returns 1 when the click has been used up here and 0 when it is left to the caller.
int CNodeEditTool::OnRightRelease(UINT flags, POINT client) {
    const int state = m_ctx.ToolSubState();
    if (state == kStateIdle) {
        // A right click during a node drag opens no context menu.
        if ((flags & MK_LBUTTON) && !m_ctx.GuideLineGrabbed()) {
            m_ctx.KeepContextMenuAway();
            return 1;
        }
        return 0;
    }
    if (IsNodeEditTargetState(state)) {
        m_ctx.KeepContextMenuAway();
        return 1;
    }
    if (IsNodeEditGuideState(state)) {
        m_ctx.GuideInputMouse(WM_RBUTTONUP, flags, client);
        return 1;
    }
    if (state == kStateMotifLine) {
        MotifLine().OnRightRelease(flags, client);
        return 1;
    }
    return 0;
}

void CNodeEditTool::OnKeyDown(UINT key, UINT repeat, UINT flags) {
    const int state = m_ctx.ToolSubState();
    if (state == kStateIdle) {
        if (m_ctx.GuideLineGrabbed()) m_ctx.GuideLineKeyDown(key, repeat, flags);
        else HandleKey(key, repeat, flags);
    } else if (IsNodeEditTargetState(state)) {
        // Z is the only key that works while a target is being picked.
        if (key == kKeyZ) m_ctx.NavigateInBetween(kCursorTarget, kKeyTemporaryNavigation);
    } else if (IsNodeEditGuideState(state)) {
        m_ctx.GuideInputKey(WM_KEYDOWN, key, repeat, flags);
    } else if (state == kStateMotifLine) {
        MotifLine().OnKeyDown(key, repeat, flags);
    }
}

void CNodeEditTool::OnKeyUp(UINT key, UINT repeat, UINT flags) {
    const int state = m_ctx.ToolSubState();
    if (state == kStateIdle) {
        if (m_ctx.GuideLineGrabbed()) m_ctx.GuideLineKeyUp(key, repeat, flags);
    } else if (IsNodeEditGuideState(state)) {
        m_ctx.GuideInputKey(WM_KEYUP, key, repeat, flags);
    } else if (state == kStateMotifLine) {
        MotifLine().OnKeyUp(key, repeat, flags);
    }
}

void CNodeEditTool::OnDoubleClick(UINT, POINT client) {
    if (m_ctx.ToolSubState() == kStateIdle) HandleDoubleClick(client);
}

// The capture is released only when m_step shows a drag of this tool. During a guide-line drag
// m_step is Idle, so that capture is left alone.
void CNodeEditTool::Cancel() {
    // A drag cut short by a change of tool lets go of the pointer; the nodes
    // stay where the drag left them.
    if (m_step != Step::Idle && m_ctx.HasCapture()) m_ctx.ReleaseCapture();
    m_step = Step::Idle;
    m_drag = Drag{};
    m_backup.reset();
}

// The guides collected by the guide input stay on the screen.
void CNodeEditTool::PaintOverlay(CDC* dc) { m_ctx.DrawGuideHolder(dc); }

// ---------------------------------------------------------------- press, drag, release

void CNodeEditTool::BeginDrag(UINT flags, POINT client) {
    // A press while a drag still holds the capture is ignored, so the running drag keeps its start
    // point.
    if (m_ctx.HasCapture()) return;
    m_ctx.Capture();
    m_drag = Drag{};
    m_drag.anchorClient = m_drag.previousClient = m_drag.currentClient = client;
    m_drag.anchorDesign = m_drag.previousDesign = m_drag.currentDesign = m_ctx.ToDesign(flags, client);
    int filter = -1;
    // Keys held at the press can limit which kinds of node may be hit. Without them the filter is
    // -1, the value ReleaseOffObject uses as well.
    if (!GetPickMaskFromKeys(filter, [](int vk) { return NodeEditKeyHeld(static_cast<UINT>(vk)); })) filter = -1;
    CObject* obj = m_ctx.CurrentObject();
    // m_nodeHit and m_hit stay valid after the release. Escape, the node-kind keys and the double
    // click go by the last press.
    m_nodeHit = obj && m_ctx.HitObjectNode(obj, client, filter, m_hit);
    if (!m_nodeHit) {
        // The drag of a grabbed line belongs to the guide-line drag.
        m_step = m_ctx.GrabGuideLine(flags, client, true) ? Step::Idle : Step::Band;
        return;
    }
    m_step = Step::Nodes;
    // The selection changes at the press already, before it is known whether a drag will follow.
    m_ctx.DrawInverted([&](DrawContext* dc) { SelectObjectNodeByHit(dc, obj, &m_hit, NodeSelectionModeOf(flags)); });
    // A press near the node takes the node's own point as the drag's start.
    POINT node;
    if (m_ctx.NodeNear(m_hit, m_drag.anchorDesign, node)) {
        // With the node at (100,100) and a press at (102,99), a drag to (150,100) moves the node
        // by exactly (50,0), not by (48,1).
        m_drag.anchorDesign = m_drag.previousDesign = m_drag.currentDesign = node;
        m_drag.anchorClient = m_drag.previousClient = m_drag.currentClient = m_ctx.ToClient(node);
    }
}

// Runs for each mouse move of a drag. Nodes are edited step by step from the previous point to the
// new one, while a band only redraws its frame. Both leave the previous point set for the next
// move.
void CNodeEditTool::DragTo(UINT flags, POINT client) {
    if (!m_ctx.HasCapture() || !(flags & MK_LBUTTON)) return;
    POINT design = m_ctx.ToDesign(flags, client);
    // Small movements count as a click until the drag has once been shown. After that every move
    // counts, even back to the start.
    if (!m_drag.shown && m_ctx.IsTinyDrag(m_drag.anchorClient, client)) return;
    const bool wasShown = m_drag.shown;
    m_drag.shown = true;
    CObject* obj = m_ctx.CurrentObject();
    POINT window = client;
    if (m_nodeHit && obj) {
        if (!wasShown) {
            // The copy must be taken before the first edit. It is the untouched shape from which
            // Escape restores the object and EndDrag makes the undo record.
            m_backup.reset(CloneObject(obj));
            m_ctx.BeginObjectEdit();
            m_ctx.DrawInverted([&](DrawContext* dc) { BeginObjectNodeDrag(dc, obj, &m_hit, design.x, design.y); });
        }
        POINT snapped = design;
        // The view's snap leaves the node-edit tool's pointer alone unless M
        // or N is held; the dragged nodes still go in grid and guide-line
        // steps when those switches are on.
        bool found = m_ctx.FindNodeSnap(flags, client, snapped);
        // A node or key snap wins; grid and guide lines are tried only when there is none.
        if (!found) found = m_ctx.SnapToGridAndGuides(snapped);
        // The pointer position follows the snapped point, so scrolling and the stored position
        // agree with where the nodes go.
        if (found) window = m_ctx.ToClient(snapped);
        design = snapped;
        const SIZE scrolled = m_ctx.AutoScroll(window);
        // Keeps the anchor on the same spot of the drawing: after a scroll by (10,0), an anchor at
        // (200,100) becomes (190,100).
        m_drag.anchorClient.x -= scrolled.cx;
        m_drag.anchorClient.y -= scrolled.cy;
        m_drag.currentDesign = design;
        m_drag.currentClient = window;
        // While snapping holds the pointer on one point there is no step to make.
        if (!SameDesignPoint(design, m_drag.previousDesign)) {
            const POINT from = m_drag.previousDesign;
            m_ctx.DrawInverted([&](DrawContext* dc) { EditObjectNode(dc, obj, &m_hit, from.x, from.y, design.x, design.y); });
        }
    } else if (!m_nodeHit && obj) {
        // The old frame must go before the scroll and before the anchor shifts, since it vanishes
        // only if drawn at the same place again.
        if (wasShown) m_ctx.XorWindowFrame(m_drag.anchorClient, m_drag.previousClient);
        const SIZE scrolled = m_ctx.AutoScroll(client);
        m_drag.anchorClient.x -= scrolled.cx;
        m_drag.anchorClient.y -= scrolled.cy;
        m_ctx.XorWindowFrame(m_drag.anchorClient, client);
        m_drag.currentClient = window;
        m_drag.currentDesign = design;
    } else {
        // With no current object there is nothing to draw, but the points are still kept for the
        // release.
        m_drag.currentClient = window;
        m_drag.currentDesign = design;
    }
    // Set last, because the erasing and the node step above still need the old values.
    m_drag.previousClient = m_drag.currentClient;
    m_drag.previousDesign = m_drag.currentDesign;
}

// Returns bit 1 for the entry point and bit 2 for the exit point when they stood at their default
// places, so 3 means both. The copy from before the drag is asked, because the object itself has
// already been reshaped. A drag without a copy, an object that isn't a stitch object or the system
// parameter switched off gives 0.
int CNodeEditTool::EntryExitAtRails(CObject* obj) const {
    if (!g_embroiderySysParams.bKeepDefaultEntry || !m_backup || NodeEditCategoryOf(obj) != kCategoryStitch) return 0;
    auto* backup = static_cast<CStitchRun*>(GetObjectPart(m_backup.get(), kPartStitchFill));
    if (!backup) return 0;
    return backup->GetDefaultEntryExitState() & 3;
}

// kept holds where the two points stood before the drag. With bits 3 and an exit point dragged
// from (50,20) to (60,20), bit 2 is cleared and only the entry point goes to its default.
void CNodeEditTool::FinishEntryExit(CObject* obj, int bits, const POINT kept[2]) {
    auto* fill = static_cast<CStitchRun*>(GetObjectPart(obj, kPartStitchFill));
    if (!bits || !fill) return;
    m_ctx.DrawInverted([&](DrawContext* dc) {
        for (int bit = 0; bit < 2; ++bit) {
            if (!(bits & (1 << bit))) continue;
            auto* point = DYNAMIC_DOWNCAST(CPOINT, fill->GetGuideOfRole(bit == 0 ? kRoleEntryPoint : kRoleExitPoint));
            // A point the user moved elsewhere stays where it is.
            if (!point || point->m_x != kept[bit].x || point->m_y != kept[bit].y) bits &= ~(1 << bit);
            else point->DrawAllNodeMarks(dc);
        }
        // The marks of the remaining points have now been drawn inverted at their old places.
        // After the move the loop below draws them at the new ones.
        if (!bits) return;
        fill->MoveEntryExitToDefaults(bits);
        for (int bit = 0; bit < 2; ++bit) {
            if (!(bits & (1 << bit))) continue;
            if (auto* point = DYNAMIC_DOWNCAST(CPOINT, fill->GetGuideOfRole(bit == 0 ? kRoleEntryPoint : kRoleExitPoint)))
                point->DrawAllNodeMarks(dc);
        }
    });
}

// Tells three cases apart: a node drag that moved is finished and recorded, a click on a segment
// adds a node there, and a press that hit no node goes to ReleaseOffObject. The node bar and
// dialog are brought up to date in each case.
void CNodeEditTool::EndDrag(UINT flags, POINT client) {
    if (!m_ctx.HasCapture()) return;
    m_ctx.ReleaseCapture();
    m_step = Step::Idle;
    CDrawingDoc* doc = m_ctx.Document();
    CObject* obj = m_ctx.CurrentObject();
    if (m_nodeHit && m_drag.shown && obj) {
        // The entry and exit points at their automatic places follow the
        // reshaped rails.
        int bits = EntryExitAtRails(obj);
        // Filled from the copy, not from the object, so that FinishEntryExit can tell whether the
        // drag itself moved a point. A point that can't be found loses its bit.
        POINT kept[2] = {};
        if (bits) {
            auto* backup = static_cast<CStitchRun*>(GetObjectPart(m_backup.get(), kPartStitchObject));
            for (int bit = 0; bit < 2; ++bit) {
                auto* p = backup ? DYNAMIC_DOWNCAST(CPOINT, backup->GetGuideOfRole(bit == 0 ? kRoleEntryPoint
                                                                                           : kRoleExitPoint))
                                 : nullptr;
                if (p) kept[bit] = POINT{p->m_x, p->m_y};
                else bits &= ~(1 << bit);
            }
        }
        if (m_backup) {
            // The record is made from the shape before the drag, so this must come before the copy
            // is dropped.
            if (CUndoRecord* record = m_ctx.NodeEditUndo(m_backup.get())) {
                if (doc) {
                    doc->PushUndo(record);
                    doc->SetUndoContext(0, 0, 0);
                } else {
                    // Without a document nobody takes the record over, so it is deleted here.
                    delete record;
                }
            }
            m_backup.reset();
        }
        // A point typed in the cursor-coordinate dialog, or snapped, is
        // where the nodes go.
        CToolContext::PressedPoint pressed;
        m_ctx.PressPoint(flags, client, nullptr, pressed);
        const POINT s = pressed.design;
        if (pressed.snapped) {
            // One more step carries the nodes from the last drag point to the given one. If they
            // are already there, the snap is still used up below.
            if (!SameDesignPoint(s, m_drag.previousDesign)) {
                const POINT from = m_drag.previousDesign;
                m_ctx.DrawInverted([&](DrawContext* dc) { EditObjectNode(dc, obj, &m_hit, from.x, from.y, s.x, s.y); });
                m_drag.previousDesign = m_drag.currentDesign = s;
                m_drag.previousClient = m_drag.currentClient = client;
            }
            m_ctx.ConsumeSnap();
        }
        const POINT end = m_drag.currentDesign;
        m_ctx.DrawInverted([&](DrawContext* dc) { EndObjectNodeDrag(dc, obj, &m_hit, end.x, end.y); });
        // Comes after EndObjectNodeDrag, so that the default places are worked out from the
        // finished shape.
        if (NodeEditCategoryOf(obj) == kCategoryStitch && bits) FinishEntryExit(obj, bits, kept);
        m_ctx.FinishNodeEdit(obj);
    } else if (m_nodeHit && obj && m_hit.hitKind == kHitSegment) {
        // The undo record has to exist before the node is added. It is pushed only if the object
        // really took a node; otherwise it is given up.
        PendingNodeStep step(doc, m_ctx.NodeEditUndo(nullptr), obj);
        int acted = 0;
        m_ctx.DrawInverted([&](DrawContext* dc) { acted = AddObjectNodeAtHit(dc, obj, &m_hit); });
        if (acted) {
            step.Push();
            if (doc) doc->SetUndoContext(0, 0, 0);
            if (NodeEditCategoryOf(obj) == kCategoryStitch) m_ctx.FinishStitchObjectEdit();
        } else {
            step.Drop();
        }
        if (doc) doc->SetUndoContext(0, 0, 0);
    }
    HitTestInfo local;
    const HitTestInfo* followed = m_nodeHit ? &m_hit : nullptr;
    if (!m_nodeHit && ReleaseOffObject(flags, client, local)) followed = &local;
    // The bar's element list follows the guide the press hit, or the one a
    // click inside the current object hits where it is released.
    if (followed && m_ctx.CurrentObject()) m_ctx.BarFollowsHit(m_ctx.CurrentObject(), *followed);
    m_ctx.ShowNodeDialog(nullptr, nullptr);
}

// Returns true only when local holds a hit on the current object, which the caller may then
// follow. Switching objects, picking one or using a band returns false.
bool CNodeEditTool::ReleaseOffObject(UINT flags, POINT client, HitTestInfo& local) {
    CObject* obj = m_ctx.CurrentObject();
    if (!m_ctx.Document()) return false;
    // Removes the last frame, which was drawn from the same two points.
    if (m_drag.shown && obj) m_ctx.XorWindowFrame(m_drag.anchorClient, m_drag.previousClient);
    // A band pulled back to its start also counts as a click.
    const bool click = !m_drag.shown || m_ctx.IsTinyDrag(m_drag.anchorClient, m_drag.previousClient);
    const POINT at = m_drag.shown ? m_drag.previousDesign : m_drag.anchorDesign;
    if (click && obj) {
        RECT r = {0, 0, 0, 0};
        GetObjectRect(obj, r);
        // The edges belong to the rectangle: with edges 0 and 10, a click at (10,10) is inside.
        const bool inside = at.x >= r.left && at.x <= r.right && at.y >= r.top && at.y <= r.bottom;
        // Ctrl looks for another object even inside the current one. If none is found, the click
        // goes on as a plain one and clears the node selection.
        if ((flags & MK_CONTROL) || !inside) {
            if (m_ctx.MakeOtherObjectCurrent(at, (flags & MK_CONTROL) != 0)) return false;
        }
        m_ctx.DrawInverted([&](DrawContext* dc) { DeselectObjectNodes(dc, obj); });
        return m_ctx.HitObjectNode(obj, client, -1, local);
    }
    if (click) {
        m_ctx.PickObjectToEdit(at);
        return false;
    }
    if (obj) {
        const POINT a = m_drag.anchorDesign;
        const POINT b = m_drag.previousDesign;
        // Puts the corners in order whichever way the band was drawn: (50,10) to (20,40) gives
        // left 20, top 10, right 50, bottom 40.
        const RECT band = {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
        m_ctx.DrawInverted([&](DrawContext* dc) { SelectObjectNodesInRect(dc, obj, &band, NodeSelectionModeOf(flags)); });
    }
    return false;
}

// ---------------------------------------------------------------- keys and double click

void CNodeEditTool::HandleKey(UINT key, UINT repeat, UINT flags) {
    // Without a current object there are no nodes to act on, so the key goes to the guide lines.
    // Delete does the same further down when no node is selected.
    CObject* obj = m_ctx.CurrentObject();
    if (!obj) {
        m_ctx.GuideLineKeyDown(key, repeat, flags);
        return;
    }
    const bool shift = NodeEditKeyHeld(VK_SHIFT);
    if (key == VK_RETURN) {
        m_ctx.SetKeyResult(kKeyEnter);
        m_ctx.ApplyPendingStitchEdit();
    } else if (key == VK_ESCAPE) {
        Escape(obj);
    } else if (key == VK_DELETE) {
        if (!HasSelectedNodes(obj, 0, nullptr)) {
            m_ctx.GuideLineKeyDown(key, repeat, flags);
            return;
        }
        m_ctx.SetKeyResult(kKeyDeleteNodes);
        m_ctx.DeleteObjectNodes(obj);
    } else if (key == VK_TAB) {
        // Tab does nothing while the pointer is captured, so the selected node can't change in the
        // middle of a drag.
        if (!m_ctx.HasCapture()) StepNode(obj, shift ? kCodePreviousNode : kCodeNextNode);
    } else if (shift) {
        for (const NodeKindKey& k : kNodeKindKeys) {
            // The result code is set only when a node is selected and the change was accepted, so
            // a refused change doesn't count as a handled key.
            if (k.key == key && HasSelectedNodes(obj, 1, nullptr) && m_ctx.SetNodeKind(obj, m_hit, k.kind))
                m_ctx.SetKeyResult(kKeyNodeKind);
        }
    }
    if (m_ctx.KeyResult() != 0) m_ctx.ShowNodeDialog(nullptr, nullptr);
}

// One press undoes one thing: first a running node drag, then the node selection, then a pending
// stitch edit, and only when none of these applies the selection or the current object.
void CNodeEditTool::Escape(CObject* obj) {
    // m_nodeHit stays set after the release, so the capture is what shows that the drag is still
    // going on.
    if (m_nodeHit && m_ctx.HasCapture()) {
        m_ctx.ReleaseCapture();
        m_step = Step::Idle;
        m_ctx.PutObjectBack(obj, m_backup.get());
        m_backup.reset();
        m_drag.shown = false;
        return;
    }
    if (HasSelectedNodes(obj, 1, nullptr)) {
        m_ctx.SetKeyResult(kKeyDeselect);
        m_ctx.DrawInverted([&](DrawContext* dc) { DeselectObjectNodes(dc, obj); });
        return;
    }
    if (!m_ctx.RevertPendingStitchEdit()) m_ctx.ClearSelectionOrCurrent();
}

// Uses a hit of its own, so m_hit still tells what the last press hit. The edit image is drawn
// before and after the command: the first time removes the old marks, the second shows the new
// selection.
void CNodeEditTool::StepNode(CObject* obj, int code) {
    CObject* target = obj;
    // A stitch object steps through the nodes of the guide the bar shows
    // as its element.
    if (NodeEditCategoryOf(obj) == kCategoryStitch) target = m_ctx.SteppingGuide(obj);
    if (!target) return;
    HitTestInfo hit;
    hit.Init(target);
    m_ctx.PrepareHit(hit);
    NodeCommand command;
    command.code = code;
    bool selected = false;
    m_ctx.DrawInverted([&](DrawContext* dc) {
        DrawObjectNodeEditImage(dc, target, nullptr);
        selected = DoObjectNodeCommand(target, &hit, &command) != nullptr;
        DrawObjectNodeEditImage(dc, target, nullptr);
    });
    // When the command finds no node to go to, no result is set and the key counts as unused.
    if (selected) m_ctx.SetKeyResult(kKeyNextNode);
}

void CNodeEditTool::HandleDoubleClick(POINT client) {
    CObject* obj = m_ctx.CurrentObject();
    if (obj && m_nodeHit) {
        // A double click on a segment does nothing more here.
        if (m_hit.hitKind != kHitNode) return;
        // The search gets a copy, because the unchanged m_hit is needed afterwards to select the
        // node and open the dialog.
        HitTestInfo hit = m_hit;
        if (!FindObjectSelectedNode(obj, &hit, 0)) return;
        m_ctx.DrawInverted([&](DrawContext* dc) {
            // Clears all nodes first, so that the dialog opens with just the clicked node
            // selected, even if several were selected before.
            DeselectObjectNodes(dc, obj);
            SelectObjectNodeByHit(dc, obj, &m_hit, 0);
        });
        m_ctx.ShowNodeDialog(obj, &m_hit);
        return;
    }
    m_ctx.DoubleClickOffSelection(client);
}
