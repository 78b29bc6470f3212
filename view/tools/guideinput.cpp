// Guide input of the node-edit tool: while the tool has a stitch object as
// its current object, a guide command puts it into a guide sub-state in
// which the user draws direction lines, entry and exit points, texture
// lines, outlines and texture boundaries with the line, point or curve
// input. The finished guides wait in a holder (an empty stitch object of the
// current object's type); when the input ends they move onto the current
// object as one undo step. Space edits the nodes of the collected guides.
#include <memory>

#include "document/drawingdoc.h"
#include "document/objectparamset.h"
#include "document/undorecord.h"
#include "foundation/records_header.h"
#include "foundation/restext.h"
#include "objects/curve.h"
#include "objects/line.h"
#include "objects/objectdispatch.h"
#include "objects/point.h"
#include "objects/fillpatterns.h"
#include "objects/stitchfill.h"
#include "objects/stitchrun.h"
#include "platform/win/cwnd.h"
#include "shell/mainframe.h"
#include "view/drawingview.h"
#include "view/tools/guideinputstate.h"
#include "view/tools/punchinput.h"
#include "view/tools/linetools.h"
#include "view/tools/nodeinput.h"
#include "view/tools/nodeinputtools.h"

namespace {

constexpr int kGuideMode = 4;

constexpr int kStateDirection = 10001;
constexpr int kStateEntry = 10016;
constexpr int kStateExit = 10017;
constexpr int kStateTexture = 10018;
constexpr int kStateOutline = 10019;
constexpr int kStateSatinBoundary = 10020;
constexpr int kStateSlantBoundary = 10021;
constexpr int kStatePatternBoundary = 10022;
constexpr int kStateHolderEdit = 10023;

// The answers of GetGuideInputTool, which each event handler switches on; 0 means that no guide
// sub-state is active.
constexpr int kInputCurve = 21;
constexpr int kInputLine = 36;
constexpr int kInputPoint = 37;
constexpr int kInputHolderEdit = 6;

constexpr int kKeyResultSpace = 24;
constexpr int kKeyResultNavigation = 16;

// What the line, point and curve inputs report after a step. None passes the key on to
// AfterIdleStep, Ended closes the whole input if no guide has been collected, and HandedOver means
// a finished guide, after which each kind of input goes on differently.
constexpr int kResultNone = 0;
constexpr int kResultEnded = 1;
constexpr int kResultHandedOver = 2;

constexpr int kUndoGuides = 200;

// One row per guide sub-state: its role, the prompt's string and the cursor
// (0: the curve node-kind cursor).
struct GuideState {
    int state;
    int role;
    UINT prompt;
    UINT cursor;
};
constexpr GuideState kGuideStates[] = {
    {kStateDirection, 15, 3870, 177},        // "输入方向线"
    {kStateEntry, 13, 3868, 185},            // "输入入口"
    {kStateExit, 14, 3869, 186},             // "输入出口"
    {kStateTexture, 16, 3871, 0},            // "输入矢量纹理"
    {kStateOutline, 1, 3872, 0},             // "输入轮廓线"
    {kStateSatinBoundary, 17, 3873, 0},      // "输入挨针纹理"
    {kStateSlantBoundary, 703, 3874, 0},     // "输入斜纹边界"
    {kStatePatternBoundary, 700, 3875, 0},   // "输入图案纹理边界"
};
constexpr UINT kPromptHolderEdit = 3867;  // "临时编辑"
constexpr UINT kHolderEditCursors[] = {152, 162, 176};

// Null for the holder editing state 10023 as well, which has no row; callers treat that state
// separately.
const GuideState* FindGuideState(int state) {
    for (const GuideState& g : kGuideStates)
        if (g.state == state) return &g;
    return nullptr;
}

// The way back from a role to its sub-state, used to leave holder editing: role 16 finds the row
// of 10018. Roles must therefore stay unique in the table.
const GuideState* FindGuideRole(int role) {
    for (const GuideState& g : kGuideStates)
        if (g.role == role) return &g;
    return nullptr;
}

// The holder classes by type code; a type not listed gets no holder.
struct HolderClass {
    int type;
    const char* name;
};
constexpr HolderClass kHolderClasses[] = {
    {200, "CManual"},   {201, "CRun"},       {202, "CSatin"},    {203, "CTASatin"},   {204, "CStereo"},
    {205, "CJumpSat"},  {206, "CEChar"},     {207, "CTurnCeed"}, {208, "CCurveCeed"}, {209, "CCeed"},
    {210, "CDupFill"},  {211, "CMotifFill"}, {212, "CEdgeSat"},  {221, "CHelicedShape"},
};

// Also serves as the test whether a type can collect guides: 202 gives "CSatin", while 213 is not
// listed and gives null.
const char* HolderClassName(int type) {
    for (const HolderClass& h : kHolderClasses)
        if (h.type == type) return h.name;
    return nullptr;
}

// Null for a null object or one that is not a stitch run, so callers need a single test.
CStitchRun* RunOf(CObject* obj) { return dynamic_cast<CStitchRun*>(obj); }

int RoleOf(const CObject* obj) {
    const ObjectStyle* style = obj ? GetObjectRoleField(obj) : nullptr;
    return style ? style->role : 0;
}

void SetCursorResource(UINT id) {
    if (HCURSOR c = LoadCursorResource(id)) ::SetCursor(c);
}

// The holder's node editing works on the punching tools' edit target; the
// holder takes its place for one event.
class HolderAsEditTarget {
public:
    // Remembers the punching tools' own target before replacing it. The destructor puts it back on
    // every way out of the event, so the two kinds of node editing do not mix their targets.
    explicit HolderAsEditTarget(CDrawingView& view) : m_view(view), m_saved(view.Punch().nodeEditObject) {
        view.Punch().nodeEditObject = view.GuideInput().m_pGuideEditTarget;
    }
    ~HolderAsEditTarget() { m_view.Punch().nodeEditObject = m_saved; }
    HolderAsEditTarget(const HolderAsEditTarget&) = delete;
    HolderAsEditTarget& operator=(const HolderAsEditTarget&) = delete;

private:
    CDrawingView& m_view;
    CObject* m_saved;
};

}  // namespace

// ---------------------------------------------------------------- sub-states

int CDrawingView::SetGuideRoleForSubState() {
    // Must not be called during holder editing: 10023 has no row, so the role would become 0 and
    // RestoreGuideSubState could no longer find its way back.
    const GuideState* g = FindGuideState(m_nToolState);
    GuideInput().m_nGuideSubStateRole = g ? g->role : 0;
    return g ? 1 : 0;
}

// Maps the sub-state to the input that serves it: 10001 to the line (36), 10016 and 10017 to the
// point (37), 10018 to 10022 to the curve (21) and 10023 to the node editing (6).
int CDrawingView::GetGuideInputTool() const {
    switch (m_nToolState) {
    case kStateDirection: return kInputLine;
    case kStateEntry: case kStateExit: return kInputPoint;
    case kStateHolderEdit: return kInputHolderEdit;
    default: return m_nToolState >= kStateTexture && m_nToolState <= kStatePatternBoundary ? kInputCurve : 0;
    }
}

// Tells whether a line, point or curve is half drawn. Holder editing counts as none, as it works
// on finished guides.
int CDrawingView::IsGuideObjectInProgress() const {
    switch (GetGuideInputTool()) {
    case kInputLine: return LinePoint().Line() ? 1 : 0;
    case kInputPoint: return LinePoint().Point() ? 1 : 0;
    case kInputCurve: return NodeInput().Curve() ? 1 : 0;
    default: return 0;
    }
}

// The kind matters in holder editing alone, where 0, 1 and 2 select cursors 152, 162 and 176 and
// other values leave the cursor as it is. The result is 0 on every path.
int CDrawingView::SetGuideInputCursor(int kind) {
    if (m_nToolState == kStateHolderEdit) {
        if (kind >= 0 && kind <= 2) SetCursorResource(kHolderEditCursors[kind]);
        return 0;
    }
    const GuideState* g = FindGuideState(m_nToolState);
    if (!g) {
        SetCursorResource(kHolderEditCursors[0]);
        return 0;
    }
    if (g->cursor) SetCursorResource(g->cursor);
    else NodeInput().SetCurveNodeKindCursor();
    return 0;
}

namespace {

// Back to the guide sub-state of the sub-state role, with the role as the
// next guide's and no pattern waiting.
void RestoreGuideSubState(CDrawingView& v) {
    // A role without a row leaves the sub-state unchanged. Since the waiting pattern is dropped
    // below, a caller that wants to set one must do so after this call.
    if (const GuideState* g = FindGuideRole(v.GuideInput().m_nGuideSubStateRole)) v.m_nToolState = g->state;
    v.GuideInput().m_nGuideRole = v.GuideInput().m_nGuideSubStateRole;
    DropPendingPattern(v);
}

}  // namespace

// ---------------------------------------------------------------- the holder

CObject* CDrawingView::GetGuideHolder(int type, int detach) {
    // Returns the collecting object of the type, or null if there is none. With detach the slot is
    // emptied and the caller becomes the owner who must delete the object; without it the view
    // keeps it.
    if (!HolderClassName(type)) return nullptr;
    // A reference, so that clearing it below empties the view's slot and not a local copy.
    CObject*& slot = PunchSlot(type);
    CObject* holder = slot;
    if (detach) slot = nullptr;
    return holder;
}

// Makes the holder on the first guide and answers 1 at once if the slot is already filled. 0 means
// an unlisted type, a class name the runtime does not know, or a failed creation.
int CDrawingView::CreateGuideHolder(int type) {
    const char* name = HolderClassName(type);
    const CRuntimeClass* cls = name ? CRuntimeClass::FromName(name) : nullptr;
    if (!cls) return 0;
    CObject*& slot = PunchSlot(type);
    if (slot) return 1;
    slot = cls->CreateObject();
    if (!slot) return 0;
    if (GetSafeHwnd()) {
        ToolDraw td(*this);
        // The holder is put into editing state before it is drawn; without a window that state is
        // still set and just the drawing is left out.
        SetObjectEditing(slot, 1, nullptr);
        DrawObject(slot, &td.ctx);
        DrawObjectGuides(slot, &td.ctx);
    } else {
        SetObjectEditing(slot, 1, nullptr);
    }
    // DrawGuideHolder draws nothing while the overlay is hidden, so it is shown as soon as there
    // is a holder.
    SetToolOverlayHidden(0);
    return 1;
}

// Called for a repaint. The holder is found through the current object's type, so nothing is drawn
// when there is no holder for that type.
void CDrawingView::DrawGuideHolder(CDC* dc) {
    if (!dc || m_bToolOverlayHidden) return;
    CObject* holder = GetGuideHolder(GetObjectType(CurrentObject()), 0);
    if (!holder) return;
    DrawContext ctx;
    PrepareDrawContext(ctx, dc, 1, 0);
    DrawObjectGuides(holder, &ctx);
}

// Settles the role of the guide just started and, for a pattern role, keeps a pattern ready to
// pair with it. Needs the holder, so it must follow CreateGuideHolder. Returns 1 when the role
// stands and 0 when there is no holder or the guide falls back to a plain outline.
int CDrawingView::PrepareGuidePattern(int type) {
    if (!GetGuideHolder(type, 0)) return 0;
    GuideInput().m_nGuideRole = GuideInput().m_nGuideSubStateRole;
    const int role = GuideInput().m_nGuideRole;
    DropPendingPattern(*this);
    if (role == kTypeVectorPattern) {
        CMainFrame* frame = GetMainFrame();
        const CObjectParamSet& params = GetObjectParamsIf(this);
        if (const CVectorPattern* clip = frame ? frame->FindPatternClip(params.m_posSysPattern) : nullptr) {
            // The clip belongs to the frame. The view takes its own clone, which
            // DropPendingPattern can get rid of without touching the original.
            GuideInput().m_pPendingPattern = CloneObject(clip);
            if (GuideInput().m_pPendingPattern) return 1;
        }
    } else if (role == kTypeSlantTexture) {
        if (const CSlantTexture* texture = GetObjectParamsIf(this).GetCeedTexture(type)) {
            GuideInput().m_pPendingPattern = texture->Clone();
            if (GuideInput().m_pPendingPattern) return 1;
        }
    } else if (!IsPatternRole(role)) {
        return 1;
    }
    // No pattern to pair with: the boundary is drawn as an outline.
    GuideInput().m_nGuideRole = 1;
    return 0;
}

// ---------------------------------------------------------------- the events

void CDrawingView::GuideInputLButtonDown(UINT flags, int x, int y) {
    // The current object's type selects the holder slot, so it is read afresh for each event.
    DoGuideInputLButtonDown(GetObjectType(CurrentObject()), flags, x, y);
}
void CDrawingView::GuideInputLButtonUp(UINT flags, int x, int y) {
    DoGuideInputLButtonUp(GetObjectType(CurrentObject()), flags, x, y);
}
// The right press does nothing: the right release ends a guide.
void CDrawingView::GuideInputRButtonDown(UINT, int, int) {}
void CDrawingView::GuideInputRButtonUp(UINT flags, int x, int y) {
    DoGuideInputRButtonUp(GetObjectType(CurrentObject()), flags, x, y);
}
void CDrawingView::GuideInputMouseMove(UINT flags, int x, int y) {
    DoGuideInputMouseMove(GetObjectType(CurrentObject()), flags, x, y);
}
void CDrawingView::GuideInputKeyDown(UINT key, UINT repeat, UINT flags) {
    DoGuideInputKeyDown(GetObjectType(CurrentObject()), key, repeat, flags);
}
void CDrawingView::GuideInputKeyUp(UINT key, UINT repeat, UINT flags) {
    DoGuideInputKeyUp(GetObjectType(CurrentObject()), key, repeat, flags);
}

// Passes the press to the input of the sub-state and compares before and after to see whether it
// began a new guide. Only then is a holder made, if there is none yet, and a pattern prepared.
void CDrawingView::DoGuideInputLButtonDown(int type, UINT flags, int x, int y) {
    if (!CheckToolObjectTypeShown()) return;
    const bool hadHolder = GetGuideHolder(type, 0) != nullptr;
    // The first press of an input: no guide has been collected, so the role is taken from the
    // sub-state and nothing may be left waiting from before.
    if (!hadHolder) {
        GuideInput().m_nGuideRole = GuideInput().m_nGuideSubStateRole;
        DropPendingPattern(*this);
        SetGuideInputCursor(0);
        CollectFlaggedObjects(8, nullptr);
        if (CMainFrame* frame = GetMainFrame()) frame->RefreshClipSelection();
    }
    // On the second press of a curve this is already 1, so the press does not count as a start and
    // the pattern waiting for that curve is kept.
    const int before = IsGuideObjectInProgress();
    switch (GetGuideInputTool()) {
    case kInputHolderEdit: GuideNodeEditLButtonDown(flags, x, y); break;
    case kInputLine: LinePoint().LineLButtonDown(flags, x, y, kGuideMode); break;
    case kInputPoint: LinePoint().PointLButtonDown(flags, x, y, kGuideMode, -1, nullptr); break;
    case kInputCurve: NodeInput().CurveLButtonDown(flags, x, y, kGuideMode); break;
    default: return;
    }
    const bool started = !before && IsGuideObjectInProgress();
    // A press that started nothing leaves no empty holder behind, and without a holder no pattern
    // can be prepared.
    if (!hadHolder && (!started || !CreateGuideHolder(type))) return;
    if (started) PrepareGuidePattern(type);
}

// Lines and points can be completed by a release, so their results are evaluated. The three zeros
// say that neither finish, cancel nor back was asked for, which makes AfterIdleStep do nothing. A
// curve's release is passed on without a look at its result.
void CDrawingView::DoGuideInputLButtonUp(int type, UINT flags, int x, int y) {
    CObject* holder = GetGuideHolder(type, 0);
    switch (GetGuideInputTool()) {
    case kInputLine: AfterGuideLineStep(type, LinePoint().LineLButtonUp(flags, x, y, kGuideMode, holder), 0, 0, 0); break;
    case kInputPoint: AfterGuidePointStep(type, LinePoint().PointLButtonUp(flags, x, y, kGuideMode, holder), 0, 0, 0); break;
    case kInputCurve: NodeInput().CurveLButtonUp(flags, x, y, kGuideMode); break;
    case kInputHolderEdit: GuideNodeEditLButtonUp(flags, x, y); break;
    default: break;
    }
}

// Ends the guide under input or, with none under input, the whole guide input, as Enter does: the
// 1 passed on is the finish flag. Returns 1 when the input as a whole has ended.
int CDrawingView::DoGuideInputRButtonUp(int type, UINT flags, int x, int y) {
    CObject* holder = GetGuideHolder(type, 0);
    // No holder means no guide has been started, so there is nothing to collect.
    if (!holder) {
        EndGuideInput();
        return 1;
    }
    int ended = 0;
    switch (GetGuideInputTool()) {
    case kInputCurve: ended = AfterGuideCurveStep(type, NodeInput().CurveRButtonUp(flags, x, y, kGuideMode, holder), 1, 0, 0); break;
    case kInputLine: ended = AfterGuideLineStep(type, LinePoint().LineRButtonUp(flags, x, y, kGuideMode, holder), 1, 0, 0); break;
    case kInputPoint: ended = AfterGuidePointStep(type, LinePoint().PointRButtonUp(flags, x, y, kGuideMode, holder), 1, 0, 0); break;
    case kInputHolderEdit: break;
    default: ended = 1; break;
    }
    // Windows follows a right release with a context menu request; this flag keeps the menu away.
    // The early return above gets it from EndGuideInput.
    if (CMainFrame* frame = GetMainFrame()) frame->m_bSuppressContextMenu = 1;
    return ended;
}

void CDrawingView::DoGuideInputMouseMove(int, UINT flags, int x, int y) {
    const GuideState* g = FindGuideState(m_nToolState);
    // Holder editing has no row in the table and brings its own prompt.
    const UINT prompt = m_nToolState == kStateHolderEdit ? kPromptHolderEdit : g ? g->prompt : 0;
    if (prompt) {
        POINT at{};
        InputPointFromDigitizer(static_cast<int>(flags), x, y, at);
        SetToolPromptAt(LoadResString(prompt, 0), at.x, at.y);
    }
    switch (GetGuideInputTool()) {
    case kInputLine: LinePoint().LineMouseMove(flags, x, y, kGuideMode); break;
    case kInputPoint: LinePoint().PointMouseMove(flags, x, y, kGuideMode); break;
    case kInputCurve: NodeInput().CurveMouseMove(flags, x, y, kGuideMode); break;
    case kInputHolderEdit: GuideNodeEditMouseMove(flags, x, y); break;
    default: break;
    }
}

// First serves the keys of the guide input itself (Space, Z, and Shift or Esc while there is no
// holder). The rest go to the input of the sub-state, whose result the After routines turn into
// the next state.
void CDrawingView::DoGuideInputKeyDown(int type, UINT key, UINT repeat, UINT flags) {
    CObject* holder = GetGuideHolder(type, 0);
    if (holder) {
        const CStitchRun* run = RunOf(holder);
        const bool hasGuides = run && !run->m_guides.IsEmpty();
        if (key == VK_SPACE && m_nToolState == kStateHolderEdit) {
            if (DrawObjectHeader* header = GuideInput().m_pGuideEditTarget ? GetObjectHeader(GuideInput().m_pGuideEditTarget) : nullptr)
                header->bounds = RECT{0, 0, 0, 0};
            m_nKeyResult = kKeyResultSpace;
            GuideInput().m_pGuideEditTarget = nullptr;
            // The sub-state role was left untouched by the holder editing, so it still names the
            // state that Space came from.
            RestoreGuideSubState(*this);
            SetGuideInputCursor(0);
            return;
        }
        // Needs at least one collected guide and none half drawn; otherwise Space goes on to the
        // running input like any other key.
        if (key == VK_SPACE && !IsGuideObjectInProgress() && hasGuides) {
            m_nKeyResult = kKeyResultSpace;
            m_nToolState = kStateHolderEdit;
            GuideInput().m_pGuideEditTarget = holder;
            SetGuideInputCursor(0);
            return;
        }
        if (key == 'Z') {
            const GuideState* g = FindGuideState(m_nToolState);
            // Curve sub-states have 0 in the table and so pass 0 here.
            BeginTemporaryNavigation(g ? static_cast<int>(g->cursor) : 0, kKeyResultNavigation, 0);
            return;
        }
    } else {
        if (key == VK_SHIFT) return;
        if (key == VK_ESCAPE) {
            EndGuideInput();
            return;  // no sub-state is left to take the key
        }
    }
    // At most one of these is 1. They take effect once there is a holder: without one, the After
    // routines return 0 at once.
    const int finish = key == VK_RETURN, cancel = key == VK_ESCAPE, back = key == VK_BACK;
    switch (GetGuideInputTool()) {
    case kInputHolderEdit:
        // A holder without outlines always asks to be deleted whole; the
        // input ends only when no guide is left in it.
        if (GuideNodeEditKeyDown(key, repeat, flags) == 1) {
            // The holder is looked up again, not taken from above, as the key may have changed
            // what the slot holds.
            const CStitchRun* run = RunOf(GetGuideHolder(type, 0));
            if (!run || run->m_guides.IsEmpty()) EndGuideInput();
        }
        break;
    case kInputCurve:
        AfterGuideCurveStep(type, NodeInput().CurveKeyDown(key, repeat, flags, kGuideMode, holder), finish, cancel, back);
        break;
    case kInputLine: AfterGuideLineStep(type, LinePoint().LineKeyDown(key, kGuideMode, holder), finish, cancel, back); break;
    case kInputPoint: AfterGuidePointStep(type, LinePoint().PointKeyDown(key, kGuideMode, holder), finish, cancel, back); break;
    default: break;
    }
}

// Swallows the release of keys that the key press handled itself. After Space has switched to
// holder editing the state is 10023, after it has switched back guides are collected and none is
// in progress; both cases are caught, so the inputs see no release without its press.
void CDrawingView::DoGuideInputKeyUp(int type, UINT key, UINT repeat, UINT flags) {
    CObject* holder = GetGuideHolder(type, 0);
    if (holder) {
        const CStitchRun* run = RunOf(holder);
        const bool hasGuides = run && !run->m_guides.IsEmpty();
        if (key == VK_SPACE && (m_nToolState == kStateHolderEdit || (!IsGuideObjectInProgress() && hasGuides))) return;
        if (key == 'Z') return;
    } else if (key == VK_SHIFT) {
        return;
    }
    switch (GetGuideInputTool()) {
    case kInputCurve: NodeInput().CurveKeyUp(key, repeat, flags, kGuideMode, holder); break;
    case kInputLine: LinePoint().LineKeyUp(key, kGuideMode); break;
    case kInputPoint: LinePoint().PointKeyUp(key, kGuideMode); break;
    default: break;
    }
}

// ---------------------------------------------------------------- after a step

namespace {

// Enter, Esc or Backspace with nothing under input.
int AfterIdleStep(CDrawingView& v, int type, CStitchRun* holder, int finish, int cancel, int back) {
    // Enter or the right button closes the input with all the guides collected so far.
    if (finish) {
        v.EndGuideInput();
        return 1;
    }
    if (!cancel && !back) return 0;
    // Backspace takes the last guide back under input if it can. A guide that cannot be reopened,
    // such as a point, is removed below as with Esc.
    if (back) {
        if (holder->m_guides.IsEmpty()) {
            v.EndGuideInput();
            return 1;
        }
        if (v.ReopenLastGuide(type)) return 0;
    }
    {
        // The inner block ends the drawing object before EndGuideInput or a new sub-state follows.
        ToolDraw td(v);
        holder->RemoveLastGuide(&td.ctx);
    }
    // With two guides collected, the first Esc leaves one and the input goes on; the second
    // empties the holder and ends it.
    if (holder->m_guides.IsEmpty()) {
        v.EndGuideInput();
        return 1;
    }
    RestoreGuideSubState(v);
    return 0;
}

}  // namespace

int CDrawingView::AfterGuideCurveStep(int type, int result, int finish, int cancel, int back) {
    CStitchRun* h = RunOf(GetGuideHolder(type, 0));
    if (!h) return 0;
    switch (result) {
    case kResultHandedOver:
        // The input is parked by a temporary navigation, so neither its state nor its end may be
        // decided now.
        if (m_navParking.guideInput) return 0;
        // A valid outline is enough when the object takes no cross lines and needs no entry or
        // exit. Otherwise the sub-state is set up again for the next curve.
        if (h->HasValidOutlines() && !h->TakesCrossLineInput() && !h->NeedsEntryExit(1)) {
            EndGuideInput();
            return 1;
        }
        RestoreGuideSubState(*this);
        return 0;
    case kResultEnded:
        // The curve ended without being collected. Earlier guides keep the input alive; with none
        // there is nothing to go on with.
        if (h->m_guides.IsEmpty()) {
            EndGuideInput();
            return 1;
        }
        return 0;
    case kResultNone: return AfterIdleStep(*this, type, h, finish, cancel, back);
    default: return 0;
    }
}

// A line handed over leaves the sub-state as it is, so several direction lines can be drawn one
// after another.
int CDrawingView::AfterGuideLineStep(int type, int result, int finish, int cancel, int back) {
    CStitchRun* h = RunOf(GetGuideHolder(type, 0));
    if (!h) return 0;
    if (result == kResultNone) return AfterIdleStep(*this, type, h, finish, cancel, back);
    if (result == kResultEnded && h->m_guides.IsEmpty()) {
        EndGuideInput();
        return 1;
    }
    return 0;
}

int CDrawingView::AfterGuidePointStep(int type, int result, int finish, int cancel, int back) {
    CStitchRun* h = RunOf(GetGuideHolder(type, 0));
    if (!h) return 0;
    // One point completes an entry or exit command, so the input ends here, where lines and curves
    // can go on.
    if (result == kResultHandedOver) {
        EndGuideInput();
        return 1;
    }
    if (result == kResultNone) return AfterIdleStep(*this, type, h, finish, cancel, back);
    return 0;
}

// Takes the last collected guide out of the holder and makes it the one under input, as if it had
// not been finished. Returns 0 with the holder unchanged if the guide is a point, an incomplete
// line or a curve of fewer than two nodes.
int CDrawingView::ReopenLastGuide(int type) {
    CStitchRun* h = RunOf(GetGuideHolder(type, 0));
    if (!h || h->m_guides.IsEmpty()) return 0;
    CObject* guide = h->m_guides.GetTail();
    POINT last{};
    CCurve* curve = nullptr;
    switch (ObjectTypeOf(guide)) {
    case ObjectType::Line: {
        auto* line = static_cast<CLine*>(guide);
        if (line->m_nCount != CLine::kMaxPoints) return 0;
        last = line->m_pt[line->m_nCount - 1];
        break;
    }
    case ObjectType::Curve:
        curve = static_cast<CCurve*>(guide);
        if (curve->GetNodeCount() < 2) return 0;
        break;
    default: return 0;  // the guide inputs make no other guides
    }
    const int role = RoleOf(guide);
    // All the checks that can refuse come before this. From here the guide is out of the holder's
    // list and belongs to the line or curve input.
    h->m_guides.RemoveTail();
    // A boundary takes its pattern back, to pair with it again when it is
    // finished anew.
    CObject* pattern = nullptr;
    if (IsPatternRole(role)) {
        auto* fill = dynamic_cast<CStitchFill*>(h);
        const ObjectStyle* style = GetObjectRoleField(guide);
        if (fill && style && style->patternLink) {
            // patternLink is the pattern's position in the fill's list. The pattern is fetched
            // before that position is removed, and from then on it is held by the local pointer
            // until it becomes the waiting one.
            pattern = fill->m_patterns.GetAt(style->patternLink);
            fill->m_patterns.RemoveAt(style->patternLink);
        }
    }
    if (DrawObjectHeader* header = GetObjectHeader(guide)) header->bounds = RECT{0, 0, 0, 0};
    if (curve) {
        curve->SetNodeEditMode(TRUE);
        NodeInput().ResumeCurve(curve);
        const CurveNode tail = curve->m_nodes.GetTail();
        last = POINT{tail.x, tail.y};
        const int kind = curve->GetLastNodeKind();
        // The next nodes shall continue in the kind of the curve's last one. Values outside 0 to 4
        // and an unchanged kind leave the setting alone.
        if (kind >= 0 && kind < 5 && kind != m_nCurveNodeKind) {
            m_nCurveNodeKind = static_cast<BYTE>(kind);
            NodeInput().SetCurveNodeKindCursor();
        }
    } else {
        // The end point follows the mouse again; the next press fixes it.
        LinePoint().ResumeLine(static_cast<CLine*>(guide));
    }
    // A key reopened the guide, not a press, so the mouse may not be captured yet.
    if (GetCapture() != this) SetCapture();
    RestoreGuideSubState(*this);
    // Must follow RestoreGuideSubState, which drops the waiting pattern and resets the role to
    // that of the sub-state.
    if (pattern) {
        GuideInput().m_pPendingPattern = pattern;
        GuideInput().m_nGuideRole = role;
    }
    POINT at = last;
    // Puts the mouse pointer on the guide's last point, so the open end does not jump to wherever
    // the mouse was. The point goes from design units through client to screen coordinates, as
    // SetCursorPos expects.
    DesignToDevice(at);
    POINT screen = at;
    ClientToScreen(&screen);
    SetCursorPos(screen.x, screen.y);
    return 1;
}

// ---------------------------------------------------------------- the end

void CDrawingView::EndGuideInput() {
    // A guide still under input is dropped with the input.
    switch (GetGuideInputTool()) {
    case kInputLine: LinePoint().LineFinish(kGuideMode, nullptr, 1); break;
    case kInputPoint: LinePoint().PointFinish(kGuideMode, nullptr, 1); break;
    case kInputCurve: NodeInput().CurveFinish(kGuideMode, nullptr, 1); break;
    default: break;
    }
    if (GetSafeHwnd() && GetCapture() == this) ReleaseCapture();
    CDrawingDoc* doc = GetDrawingDoc();
    CObject* current = CurrentObject();
    // Detaching empties the slot, so nothing called below finds the holder any more, and the smart
    // pointer deletes it along with whatever stays in it.
    std::unique_ptr<CObject> holder(current ? GetGuideHolder(GetObjectType(current), 1) : nullptr);
    CUndoRecord* record = nullptr;
    bool taken = false;
    if (holder) {
        // Made before a guide is moved over, so that it holds the object without the new guides.
        record = CreateUndoForSelection(kUndoGuides, 0, nullptr);
        CStitchRun* h = RunOf(holder.get());
        auto* fill = dynamic_cast<CStitchFill*>(holder.get());
        if (h && current) {
            for (POSITION pos = h->m_guides.GetHeadPosition(); pos;) {
                const POSITION at = pos;
                // GetNext moves pos on first; the entry remembered in at can then be removed
                // without breaking the loop.
                CObject* guide = h->m_guides.GetNext(pos);
                const ObjectStyle* style = GetObjectRoleField(guide);
                const int role = style ? style->role : 0;
                if (!role) continue;  // stays with the holder
                h->m_guides.RemoveAt(at);
                bool took = false;
                if (IsGuideRole(role)) {
                    took = AddGuideToStitchObject(current, guide, role, nullptr, nullptr, 0) != 0;
                } else if (role == kTypeVectorPattern || role == kTypeSlantTexture) {
                    // The original pattern stays in the holder's list and goes with it, so the
                    // current object gets a clone.
                    CObject* copy = fill && !fill->m_patterns.IsEmpty() && style->patternLink
                                        ? CloneObject(fill->m_patterns.GetAt(style->patternLink))
                                        : nullptr;
                    if (copy) {
                        took = AddPatternPairToStitchObject(current, copy, guide, role, nullptr, nullptr, 0) != 0;
                        // Boundary and pattern are taken together or not at all: a refused clone
                        // is deleted here, its boundary a few lines below.
                        if (!took) delete copy;
                    }
                }
                // A guide that was accepted belongs to the current object. One success is enough
                // to make the whole input an undo step.
                if (took) taken = true;
                else delete guide;
            }
        }
        holder.reset();
    }
    ClearObjectArray();
    m_nToolState = 0;
    GuideInput().m_nGuideRole = 0;
    GuideInput().m_nGuideSubStateRole = 0;
    // The pattern still waiting belongs to the view: it goes with the input.
    DropPendingPattern(*this);
    // Both pointers may still refer to the holder that was just deleted.
    Punch().nodeEditObject = nullptr;
    GuideInput().m_pGuideEditTarget = nullptr;
    SetToolOverlayHidden(1);
    if (CMainFrame* frame = GetMainFrame()) frame->m_bSuppressContextMenu = 1;
    // Comes after the sub-state was set to 0, so that the tool shows its normal cursor.
    if (GetSafeHwnd()) NodeEditSetCursor(0);
    if (taken && record && doc) {
        doc->PushUndo(record);
        doc->SetUndoContext(0, 0, 0);
        FinishStitchObjectEdit();
    } else if (record) {
        // The object's link to the record is dropped before the record is deleted, so no history
        // entry is left pointing at it.
        if (current) DropObjectHistory(current, record);
        delete record;
    }
    if (doc) doc->SetUndoContext(0, 0, 0);
    if (GetSafeHwnd()) Invalidate(FALSE);
}

// ---------------------------------------------------------------- holder node editing

void CDrawingView::GuideNodeEditLButtonDown(UINT flags, int x, int y) {
    // The four routines here lend the holder to the punching tools' node editing for the length of
    // one call, so collected guides are edited by the same code as punched objects.
    HolderAsEditTarget target(*this);
    PunchNodeEditLButtonDown(flags, x, y, 0);
}

void CDrawingView::GuideNodeEditLButtonUp(UINT flags, int x, int y) {
    HolderAsEditTarget target(*this);
    PunchNodeEditLButtonUp(flags, x, y);
}

void CDrawingView::GuideNodeEditMouseMove(UINT flags, int x, int y) {
    HolderAsEditTarget target(*this);
    PunchNodeEditMouseMove(flags, x, y);
}

int CDrawingView::GuideNodeEditKeyDown(UINT key, UINT repeat, UINT flags) {
    HolderAsEditTarget target(*this);
    // The result is computed before the target is put back. A 1 makes DoGuideInputKeyDown check
    // whether any guide is left.
    return PunchNodeEditKeyDown(key, repeat, flags);
}
