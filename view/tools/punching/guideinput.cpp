// Guide input of the node-edit tool (view/tools/punching/guideinput.h): the guide
// sub-states, the holder of the finished guides, the events handed on to
// the line, point and curve inputs, and the end that moves the guides onto
// the current object as one undo step.
#include "view/tools/punching/guideinput.h"

#include <memory>

#include "document/drawingdoc.h"
#include "document/objectparamset.h"
#include "document/undorecord.h"
#include "foundation/records_header.h"
#include "foundation/restext.h"
#include "objects/curves/curve.h"
#include "objects/shapes/line.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/shapes/point.h"
#include "objects/fillpatterns.h"
#include "objects/stitchfill.h"
#include "objects/stitchrun.h"
#include "shell/mainframe.h"
#include "view/drawcontext.h"
#include "view/toolids.h"
#include "view/tools/punching/guideinputstate.h"
#include "view/tools/punching/punchinput.h"
#include "view/tools/input/linetools.h"
#include "view/tools/input/nodeinput.h"
#include "view/tools/input/nodeinputtools.h"
#include "view/tools/punching/tempnodeedit.h"

namespace {

// Tells the shared line, point and curve inputs who is calling. The column tools pass 2 or 3 to
// the same kind of input.
constexpr int kGuideMode = 4;

// Sub-states say what kind of guide the user is entering; the kInput numbers further down say
// which input handles the mouse and keys for it. ServingInput maps one to the other.
constexpr int kStateDirection = 10001;
constexpr int kStateEntry = 10016;
constexpr int kStateExit = 10017;
// From here to kStatePatternBoundary the numbers must stay consecutive, because ServingInput sends
// the whole range 10018 to 10022 to the curve input.
constexpr int kStateTexture = 10018;
constexpr int kStateOutline = 10019;
constexpr int kStateSatinBoundary = 10020;
constexpr int kStateSlantBoundary = 10021;
constexpr int kStatePatternBoundary = 10022;
constexpr int kStateHolderEdit = 10023;

constexpr int kInputCurve = 21;
constexpr int kInputLine = 36;
constexpr int kInputPoint = 37;
constexpr int kInputHolderEdit = 6;

constexpr int kKeyResultSpace = 24;
constexpr int kKeyResultNavigation = 16;

// What an input reports after an event: nothing of its own happened, its guide ended without being
// handed over, or the finished guide went to the holder.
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
// Searched by state and also by role, so both have to be unique. Holder editing has no row:
// FindGuideState returns null for it, and the callers deal with that case themselves.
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

const GuideState* FindGuideState(int state) {
    for (const GuideState& g : kGuideStates)
        if (g.state == state) return &g;
    return nullptr;
}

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
// The names are looked up with CRuntimeClass::FromName, so they must match the runtime class names
// exactly. For a name that is not found CreateHolder returns 0 and no guides are collected.
constexpr HolderClass kHolderClasses[] = {
    {200, "CManual"},   {201, "CRun"},       {202, "CSatin"},    {203, "CTASatin"},   {204, "CStereo"},
    {205, "CJumpSat"},  {206, "CEChar"},     {207, "CTurnCeed"}, {208, "CCurveCeed"}, {209, "CCeed"},
    {210, "CDupFill"},  {211, "CMotifFill"}, {212, "CEdgeSat"},  {221, "CHelicedShape"},
};

const char* HolderClassName(int type) {
    for (const HolderClass& h : kHolderClasses)
        if (h.type == type) return h.name;
    return nullptr;
}

CStitchRun* RunOf(CObject* obj) { return dynamic_cast<CStitchRun*>(obj); }

// An object that is null or has no style counts as role 0, the same value as no role.
int RoleOf(const CObject* obj) {
    const ObjectStyle* style = obj ? GetObjectRoleField(obj) : nullptr;
    return style ? style->role : 0;
}

// The holder's node editing works on the punching tools' edit target; the
// holder takes its place for one event.
class HolderAsEditTarget {
public:
    // Remembers the old target before replacing it. The destructor puts it back on every way out
    // of the event, also over a value set during the event. Copying is disabled because a second
    // destructor would restore it again at the wrong time.
    HolderAsEditTarget(CPunchInput& punch, const CGuideInputState& state)
        : m_punch(punch), m_saved(punch.nodeEditObject) {
        punch.nodeEditObject = state.m_pGuideEditTarget;
    }
    ~HolderAsEditTarget() { m_punch.nodeEditObject = m_saved; }
    HolderAsEditTarget(const HolderAsEditTarget&) = delete;
    HolderAsEditTarget& operator=(const HolderAsEditTarget&) = delete;

private:
    CPunchInput& m_punch;
    CObject* m_saved;
};

}  // namespace

// ---------------------------------------------------------------- sub-states

int CGuideInputTool::SetRoleForSubState() {
    const GuideState* g = FindGuideState(m_ctx.ToolSubState());
    m_state.m_nGuideSubStateRole = g ? g->role : 0;
    return g ? 1 : 0;
}

// Returns 0 when no input serves the sub-state; the event methods then pass the event to none of
// them.
int CGuideInputTool::ServingInput() const {
    switch (m_ctx.ToolSubState()) {
    case kStateDirection: return kInputLine;
    case kStateEntry: case kStateExit: return kInputPoint;
    case kStateHolderEdit: return kInputHolderEdit;
    default: {
        const int state = m_ctx.ToolSubState();
        return state >= kStateTexture && state <= kStatePatternBoundary ? kInputCurve : 0;
    }
    }
}

// Counts a guide that is still open in the input serving the current sub-state, not the finished
// ones in the holder. During holder editing the answer is 0.
int CGuideInputTool::GuideInProgress() const {
    switch (ServingInput()) {
    case kInputLine: return m_ctx.LinePointInput().Line() ? 1 : 0;
    case kInputPoint: return m_ctx.LinePointInput().Point() ? 1 : 0;
    case kInputCurve: return m_ctx.NodeInput().Curve() ? 1 : 0;
    default: return 0;
    }
}

// The kind matters just during holder editing, where 0 to 2 choose a cursor and other values leave
// the present one. For guide sub-states the table decides, and a cursor of 0 there means the one
// for the current curve node kind.
int CGuideInputTool::ShowCursorOf(int kind) {
    if (m_ctx.ToolSubState() == kStateHolderEdit) {
        if (kind >= 0 && kind <= 2) m_ctx.ShowCursor(kHolderEditCursors[kind]);
        return 0;
    }
    const GuideState* g = FindGuideState(m_ctx.ToolSubState());
    if (!g) {
        m_ctx.ShowCursor(kHolderEditCursors[0]);
        return 0;
    }
    if (g->cursor) m_ctx.ShowCursor(g->cursor);
    else m_ctx.NodeInput().SetCurveNodeKindCursor();
    return 0;
}

// Finds the sub-state again from the remembered role, since the sub-state itself is not stored
// when holder editing begins. It also resets m_nGuideRole, which PreparePattern may have changed
// to 1 for the last guide, and drops the pending pattern. With an unknown role the sub-state stays
// as it is.
void CGuideInputTool::RestoreSubState() {
    if (const GuideState* g = FindGuideRole(m_state.m_nGuideSubStateRole)) m_ctx.SetToolSubState(g->state);
    m_state.m_nGuideRole = m_state.m_nGuideSubStateRole;
    m_ctx.DropPendingPattern();
}

// ---------------------------------------------------------------- the holder

CObject* CGuideInputTool::Holder(int type, int detach) const {
    if (!HolderClassName(type)) return nullptr;
    CObject*& slot = m_ctx.Punch().Slot(type);
    CObject* holder = slot;
    if (detach) slot = nullptr;
    return holder;
}

// Returns 1 if a holder exists afterwards, whether new or already there, and 0 if the type has no
// holder class or the object could not be created.
int CGuideInputTool::CreateHolder(int type) {
    const char* name = HolderClassName(type);
    const CRuntimeClass* cls = name ? CRuntimeClass::FromName(name) : nullptr;
    if (!cls) return 0;
    CObject*& slot = m_ctx.Punch().Slot(type);
    if (slot) return 1;
    slot = cls->CreateObject();
    if (!slot) return 0;
    SetObjectEditing(slot, 1, nullptr);
    RECT client;
    if (m_ctx.ClientRect(client)) {
        // A plain copy of the pointer for the callback to capture, since slot is a reference into
        // the punching state.
        CObject* holder = slot;
        m_ctx.DrawInverted([holder](DrawContext* dc) {
            DrawObject(holder, dc);
            DrawObjectGuides(holder, dc);
        });
    }
    m_ctx.ShowOverlay(true);
    return 1;
}

// Draws the guides collected so far over the view. It does nothing without a current object type
// that has a holder.
void CGuideInputTool::PaintOverlay(CDC* dc) {
    if (!dc) return;
    CObject* holder = Holder(GetObjectType(m_ctx.CurrentObject()), 0);
    if (!holder) return;
    m_ctx.DrawOverlay(
        [holder](DrawContext* ctx) {
            if (!ctx->bToolOverlayHidden) DrawObjectGuides(holder, ctx);
        },
        dc);
}

// Run for each guide that has just been started, and it needs the holder to exist. Returns 1 if
// the role needs no pattern or a copy of one is now waiting for the boundary. Returns 0 without a
// holder, or when no pattern was found and the guide continues as an ordinary outline.
int CGuideInputTool::PreparePattern(int type) {
    if (!Holder(type, 0)) return 0;
    m_state.m_nGuideRole = m_state.m_nGuideSubStateRole;
    const int role = m_state.m_nGuideRole;
    m_ctx.DropPendingPattern();
    if (role == kTypeVectorPattern) {
        CMainFrame* frame = GetMainFrame();
        const CObjectParamSet& params = m_ctx.ObjectParams();
        if (const CVectorPattern* clip = frame ? frame->FindPatternClip(params.m_posSysPattern) : nullptr) {
            // A copy is kept, so dropping the pending pattern leaves the frame's clip untouched.
            m_state.m_pPendingPattern = CloneObject(clip);
            if (m_state.m_pPendingPattern) return 1;
        }
    } else if (role == kTypeSlantTexture) {
        if (const CSlantTexture* texture = m_ctx.ObjectParams().GetCeedTexture(type)) {
            m_state.m_pPendingPattern = texture->Clone();
            if (m_state.m_pPendingPattern) return 1;
        }
    } else if (!IsPatternRole(role)) {
        return 1;
    }
    // No pattern to pair with: the boundary is drawn as an outline.
    m_state.m_nGuideRole = 1;
    return 0;
}

// ---------------------------------------------------------------- the events

int CGuideInputTool::CurrentType() { return GetObjectType(m_ctx.CurrentObject()); }

void CGuideInputTool::OnPress(UINT flags, POINT client) {
    const int type = CurrentType();
    const int x = client.x, y = client.y;
    if (!m_ctx.CanCreateObjects()) return;
    // Noted before the inputs see the press. Without a holder this is the first press, and
    // leftovers from an earlier input are cleared before anything is started.
    const bool hadHolder = Holder(type, 0) != nullptr;
    if (!hadHolder) {
        m_state.m_nGuideRole = m_state.m_nGuideSubStateRole;
        m_ctx.DropPendingPattern();
        ShowCursorOf(0);
        m_ctx.CollectSnapObjects();
    }
    // Together with the test after the switch this finds the press that opened a guide.
    // PreparePattern must not run on later presses of the same guide, because it would drop the
    // pattern already waiting for it.
    const int before = GuideInProgress();
    switch (ServingInput()) {
    case kInputHolderEdit: HolderEditPress(flags, x, y); break;
    case kInputLine: m_ctx.LinePointInput().LineLButtonDown(flags, x, y, kGuideMode); break;
    case kInputPoint: m_ctx.LinePointInput().PointLButtonDown(flags, x, y, kGuideMode, -1, nullptr); break;
    case kInputCurve: m_ctx.NodeInput().CurveLButtonDown(flags, x, y, kGuideMode); break;
    default: return;
    }
    const bool started = !before && GuideInProgress();
    // The holder is made after the first guide has really started, so a press without effect
    // leaves none behind. It has to exist before PreparePattern, which gives up without one.
    if (!hadHolder && (!started || !CreateHolder(type))) return;
    if (started) PreparePattern(type);
}

// A release may complete a line or a point, so those results go on. With no key flags set,
// kResultNone has no effect in AfterIdleStep.
void CGuideInputTool::OnRelease(UINT flags, POINT client) {
    const int type = CurrentType();
    const int x = client.x, y = client.y;
    CObject* holder = Holder(type, 0);
    switch (ServingInput()) {
    case kInputLine: AfterLineStep(type, m_ctx.LinePointInput().LineLButtonUp(flags, x, y, kGuideMode, holder), 0, 0, 0); break;
    case kInputPoint: AfterPointStep(type, m_ctx.LinePointInput().PointLButtonUp(flags, x, y, kGuideMode, holder), 0, 0, 0); break;
    case kInputCurve: m_ctx.NodeInput().CurveLButtonUp(flags, x, y, kGuideMode); break;
    case kInputHolderEdit: HolderEditRelease(flags, x, y); break;
    default: break;
    }
}

// Nothing happens on the press; the release does the work of the right button.
void CGuideInputTool::OnRightPress(UINT, POINT) {}

int CGuideInputTool::OnRightRelease(UINT flags, POINT client) {
    const int type = CurrentType();
    const int x = client.x, y = client.y;
    CObject* holder = Holder(type, 0);
    // With no guide started yet, a right click leaves guide input altogether. With a holder it
    // counts as Enter, as the finish argument of 1 shows.
    if (!holder) {
        End();
        return 1;
    }
    int ended = 0;
    switch (ServingInput()) {
    case kInputCurve: ended = AfterCurveStep(type, m_ctx.NodeInput().CurveRButtonUp(flags, x, y, kGuideMode, holder), 1, 0, 0); break;
    case kInputLine: ended = AfterLineStep(type, m_ctx.LinePointInput().LineRButtonUp(flags, x, y, kGuideMode, holder), 1, 0, 0); break;
    case kInputPoint: ended = AfterPointStep(type, m_ctx.LinePointInput().PointRButtonUp(flags, x, y, kGuideMode, holder), 1, 0, 0); break;
    case kInputHolderEdit: break;
    default: ended = 1; break;
    }
    m_ctx.KeepContextMenuAway();
    return ended;
}

void CGuideInputTool::OnMove(UINT flags, POINT client) {
    const int x = client.x, y = client.y;
    const GuideState* g = FindGuideState(m_ctx.ToolSubState());
    // Holder editing has no row in the table, so its prompt is chosen separately; a sub-state that
    // is neither shows none.
    const UINT prompt = m_ctx.ToolSubState() == kStateHolderEdit ? kPromptHolderEdit : g ? g->prompt : 0;
    if (prompt) m_ctx.SetPromptAt(LoadResString(prompt, 0), m_ctx.ToDesign(flags, client));
    switch (ServingInput()) {
    case kInputLine: m_ctx.LinePointInput().LineMouseMove(flags, x, y, kGuideMode); break;
    case kInputPoint: m_ctx.LinePointInput().PointMouseMove(flags, x, y, kGuideMode); break;
    case kInputCurve: m_ctx.NodeInput().CurveMouseMove(flags, x, y, kGuideMode); break;
    case kInputHolderEdit: HolderEditMove(flags, x, y); break;
    default: break;
    }
}

// With a holder, Space and 'Z' are commands and do not reach the inputs. Without one, Shift is
// ignored and Esc ends the input; other keys go on with a null holder, and the After methods then
// return 0.
void CGuideInputTool::OnKeyDown(UINT key, UINT repeat, UINT flags) {
    const int type = CurrentType();
    CObject* holder = Holder(type, 0);
    if (holder) {
        const CStitchRun* run = RunOf(holder);
        const bool hasGuides = run && !run->m_guides.IsEmpty();
        if (key == VK_SPACE && m_ctx.ToolSubState() == kStateHolderEdit) {
            // Leaving holder editing empties the stored bounds, as the guides may have changed
            // shape. The edit target is cleared, and RestoreSubState brings back the guide
            // sub-state from the remembered role.
            CObject* target = m_state.m_pGuideEditTarget;
            if (DrawObjectHeader* header = target ? GetObjectHeader(target) : nullptr)
                header->bounds = RECT{0, 0, 0, 0};
            m_ctx.SetKeyResult(kKeyResultSpace);
            m_state.m_pGuideEditTarget = nullptr;
            RestoreSubState();
            ShowCursorOf(0);
            return;
        }
        // Editing starts between two guides, not during one, and needs at least one finished guide
        // to work on.
        if (key == VK_SPACE && !GuideInProgress() && hasGuides) {
            m_ctx.SetKeyResult(kKeyResultSpace);
            m_ctx.SetToolSubState(kStateHolderEdit);
            m_state.m_pGuideEditTarget = holder;
            ShowCursorOf(0);
            return;
        }
        if (key == 'Z') {
            const GuideState* g = FindGuideState(m_ctx.ToolSubState());
            m_ctx.NavigateInBetween(g ? static_cast<int>(g->cursor) : 0, kKeyResultNavigation);
            return;
        }
    } else {
        if (key == VK_SHIFT) return;
        if (key == VK_ESCAPE) {
            End();
            return;  // no sub-state is left to take the key
        }
    }
    const int finish = key == VK_RETURN, cancel = key == VK_ESCAPE, back = key == VK_BACK;
    switch (ServingInput()) {
    case kInputHolderEdit:
        // A holder without outlines always asks to be deleted whole; the
        // input ends only when no guide is left in it.
        if (HolderEditKeyDown(key, repeat, flags) == 1) {
            // The holder is fetched again because the edit has just run and may have removed
            // guides.
            const CStitchRun* run = RunOf(Holder(type, 0));
            if (!run || run->m_guides.IsEmpty()) End();
        }
        break;
    case kInputCurve:
        AfterCurveStep(type, m_ctx.NodeInput().CurveKeyDown(key, repeat, flags, kGuideMode, holder), finish, cancel, back);
        break;
    case kInputLine: AfterLineStep(type, m_ctx.LinePointInput().LineKeyDown(key, kGuideMode, holder), finish, cancel, back); break;
    case kInputPoint: AfterPointStep(type, m_ctx.LinePointInput().PointKeyDown(key, kGuideMode, holder), finish, cancel, back); break;
    default: break;
    }
}

void CGuideInputTool::OnKeyUp(UINT key, UINT repeat, UINT flags) {
    const int type = CurrentType();
    CObject* holder = Holder(type, 0);
    if (holder) {
        const CStitchRun* run = RunOf(holder);
        const bool hasGuides = run && !run->m_guides.IsEmpty();
        // Space and 'Z' were taken as commands on the way down, so their release is kept from the
        // inputs as well. The first condition covers having just entered holder editing, the
        // second having just left it.
        if (key == VK_SPACE && (m_ctx.ToolSubState() == kStateHolderEdit || (!GuideInProgress() && hasGuides))) return;
        if (key == 'Z') return;
    } else if (key == VK_SHIFT) {
        return;
    }
    switch (ServingInput()) {
    case kInputCurve: m_ctx.NodeInput().CurveKeyUp(key, repeat, flags, kGuideMode, holder); break;
    case kInputLine: m_ctx.LinePointInput().LineKeyUp(key, kGuideMode); break;
    case kInputPoint: m_ctx.LinePointInput().PointKeyUp(key, kGuideMode); break;
    default: break;
    }
}

// ---------------------------------------------------------------- after a step

int CGuideInputTool::AfterIdleStep(int type, CStitchRun* holder, int finish, int cancel, int back) {
    if (finish) {
        End();
        return 1;
    }
    if (!cancel && !back) return 0;
    // Backspace on an empty holder ends the input. Otherwise it reopens the last guide, and if
    // that guide cannot be reopened it is deleted, as with Esc.
    if (back) {
        if (holder->m_guides.IsEmpty()) {
            End();
            return 1;
        }
        if (ReopenLastGuide(type)) return 0;
    }
    m_ctx.DrawInverted([holder](DrawContext* dc) { holder->RemoveLastGuide(dc); });
    // When the last guide is gone there is nothing left to add to the object, so the input ends.
    // Otherwise the role and sub-state are made ready for the next guide.
    if (holder->m_guides.IsEmpty()) {
        End();
        return 1;
    }
    RestoreSubState();
    return 0;
}

int CGuideInputTool::AfterCurveStep(int type, int result, int finish, int cancel, int back) {
    CStitchRun* h = RunOf(Holder(type, 0));
    if (!h) return 0;
    switch (result) {
    case kResultHandedOver:
        if (m_ctx.GuideInputParked()) return 0;
        // A curve that makes the outline valid ends the input by itself if the holder takes
        // neither cross lines nor entry and exit points. Otherwise RestoreSubState prepares for
        // another guide of the chosen role.
        if (h->HasValidOutlines() && !h->TakesCrossLineInput() && !h->NeedsEntryExit(1)) {
            End();
            return 1;
        }
        RestoreSubState();
        return 0;
    case kResultEnded:
        if (h->m_guides.IsEmpty()) {
            End();
            return 1;
        }
        return 0;
    case kResultNone: return AfterIdleStep(type, h, finish, cancel, back);
    default: return 0;
    }
}

// A line handed over leads to neither branch and returns 0, so further direction lines can be
// drawn until the user finishes.
int CGuideInputTool::AfterLineStep(int type, int result, int finish, int cancel, int back) {
    CStitchRun* h = RunOf(Holder(type, 0));
    if (!h) return 0;
    if (result == kResultNone) return AfterIdleStep(type, h, finish, cancel, back);
    if (result == kResultEnded && h->m_guides.IsEmpty()) {
        End();
        return 1;
    }
    return 0;
}

int CGuideInputTool::AfterPointStep(int type, int result, int finish, int cancel, int back) {
    CStitchRun* h = RunOf(Holder(type, 0));
    if (!h) return 0;
    // One point is the whole input: as soon as it is handed over, the guides go to the object.
    if (result == kResultHandedOver) {
        End();
        return 1;
    }
    if (result == kResultNone) return AfterIdleStep(type, h, finish, cancel, back);
    return 0;
}

// Returns 0 with the holder unchanged if the last guide is not a complete line or a curve of at
// least two nodes; AfterIdleStep then deletes it instead. All of these tests come before the guide
// is taken out of the list.
int CGuideInputTool::ReopenLastGuide(int type) {
    CStitchRun* h = RunOf(Holder(type, 0));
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
    h->m_guides.RemoveTail();
    // A boundary takes its pattern back, to pair with it again when it is
    // finished anew.
    CObject* pattern = nullptr;
    if (IsPatternRole(role)) {
        auto* fill = dynamic_cast<CStitchFill*>(h);
        const ObjectStyle* style = GetObjectRoleField(guide);
        if (fill && style && style->patternLink) {
            // The link is a position in the pattern list, so the pattern has to be fetched before
            // its entry is removed. From then on this method holds it, until it becomes the
            // pending pattern below.
            pattern = fill->m_patterns.GetAt(style->patternLink);
            fill->m_patterns.RemoveAt(style->patternLink);
        }
    }
    if (DrawObjectHeader* header = GetObjectHeader(guide)) header->bounds = RECT{0, 0, 0, 0};
    if (curve) {
        curve->SetNodeEditMode(TRUE);
        m_ctx.NodeInput().ResumeCurve(curve);
        // Copied out of the list; its point is where the pointer is placed at the end.
        const CurveNode tail = curve->m_nodes.GetTail();
        last = POINT{tail.x, tail.y};
        const int kind = curve->GetLastNodeKind();
        // The cursor and the node kind for the next press follow the last node of the reopened
        // curve. Kinds outside 0 to 4 leave the present choice alone.
        if (kind >= 0 && kind < 5 && kind != m_ctx.CurveNodeKind()) {
            m_ctx.SetCurveNodeKind(kind);
            m_ctx.NodeInput().SetCurveNodeKindCursor();
        }
    } else {
        // The end point follows the mouse again; the next press fixes it.
        m_ctx.LinePointInput().ResumeLine(static_cast<CLine*>(guide));
    }
    if (!m_ctx.HasCapture()) m_ctx.Capture();
    RestoreSubState();
    if (pattern) {
        // This must come after RestoreSubState, which drops the pending pattern and resets
        // m_nGuideRole. Set earlier, the pattern would be lost and the boundary would not pair
        // with it again.
        m_state.m_pPendingPattern = pattern;
        m_state.m_nGuideRole = role;
    }
    m_ctx.PlacePointer(last);
    return 1;
}

// ---------------------------------------------------------------- the end

void CGuideInputTool::End() {
    // A guide still under input is dropped with the input.
    switch (ServingInput()) {
    case kInputLine: m_ctx.LinePointInput().LineFinish(kGuideMode, nullptr, 1); break;
    case kInputPoint: m_ctx.LinePointInput().PointFinish(kGuideMode, nullptr, 1); break;
    case kInputCurve: m_ctx.NodeInput().CurveFinish(kGuideMode, nullptr, 1); break;
    default: break;
    }
    m_ctx.ReleaseCapture();
    CDrawingDoc* doc = m_ctx.Document();
    CObject* current = m_ctx.CurrentObject();
    // The detached holder belongs to this pointer and is destroyed whatever happens to its guides.
    // The slot is already empty by then, so the next press starts with a new holder.
    std::unique_ptr<CObject> holder(current ? Holder(GetObjectType(current), 1) : nullptr);
    CUndoRecord* record = nullptr;
    bool taken = false;
    if (holder) {
        // Taken before the first guide is added, so that the record precedes the change. One
        // record covers all guides: three guides moved over are undone in one step.
        record = m_ctx.SelectionUndo(kUndoGuides);
        CStitchRun* h = RunOf(holder.get());
        auto* fill = dynamic_cast<CStitchFill*>(holder.get());
        if (h && current) {
            for (POSITION pos = h->m_guides.GetHeadPosition(); pos;) {
                // GetNext moves pos on before the entry is removed, because removing an entry
                // makes its own position invalid.
                const POSITION at = pos;
                CObject* guide = h->m_guides.GetNext(pos);
                const ObjectStyle* style = GetObjectRoleField(guide);
                const int role = style ? style->role : 0;
                if (!role) continue;  // stays with the holder
                // The guide leaves the holder before it is offered to the object, so it has one
                // owner at a time. If the object takes it, the object keeps it; if not, it is
                // deleted at the end of the loop.
                h->m_guides.RemoveAt(at);
                bool took = false;
                if (IsGuideRole(role)) {
                    took = AddGuideToStitchObject(current, guide, role, nullptr, nullptr, 0) != 0;
                } else if (role == kTypeVectorPattern || role == kTypeSlantTexture) {
                    // The holder keeps its own pattern and destroys it later, so the object gets a
                    // copy. A boundary without a linked pattern is not added as a pair, and a copy
                    // that the object refuses is deleted here.
                    CObject* copy = fill && !fill->m_patterns.IsEmpty() && style->patternLink
                                        ? CloneObject(fill->m_patterns.GetAt(style->patternLink))
                                        : nullptr;
                    if (copy) {
                        took = AddPatternPairToStitchObject(current, copy, guide, role, nullptr, nullptr, 0) != 0;
                        if (!took) delete copy;
                    }
                }
                if (took) taken = true;
                else delete guide;
            }
        }
        holder.reset();
    }
    m_ctx.DropSnapObjects();
    m_ctx.SetToolSubState(0);
    m_state.m_nGuideRole = 0;
    m_state.m_nGuideSubStateRole = 0;
    // The pattern still waiting belongs to the view: it goes with the input.
    m_ctx.DropPendingPattern();
    m_ctx.Punch().nodeEditObject = nullptr;
    m_state.m_pGuideEditTarget = nullptr;
    m_ctx.ShowOverlay(false);
    m_ctx.KeepContextMenuAway();
    // The node-edit tool shows its own cursor again.
    RECT client;
    if (m_ctx.ToolId() == toolid::kNodeEdit && m_ctx.ClientRect(client)) m_ctx.ShowCursor(kHolderEditCursors[0]);
    // At least one guide was taken, so the record goes to the document, which holds it from now
    // on, and the object edit is completed.
    if (taken && record && doc) {
        doc->PushUndo(record);
        doc->SetUndoContext(0, 0, 0);
        m_ctx.FinishStitchObjectEdit();
    } else if (record) {
        // The object's history is told about the record while the pointer is still valid; the
        // record is deleted afterwards.
        if (current) DropObjectHistory(current, record);
        delete record;
    }
    if (doc) doc->SetUndoContext(0, 0, 0);
    m_ctx.Refresh();
}

// ---------------------------------------------------------------- holder node editing

void CGuideInputTool::HolderEditPress(UINT flags, int x, int y) {
    // Lives until the end of the method, so the node input works on the holder for just this
    // event. The release, move and key methods below do the same.
    HolderAsEditTarget target(m_ctx.Punch(), m_state);
    m_ctx.SubInputPress(kInputHolderEdit, flags, POINT{x, y}, 0, 0, nullptr);
}

void CGuideInputTool::HolderEditRelease(UINT flags, int x, int y) {
    HolderAsEditTarget target(m_ctx.Punch(), m_state);
    m_ctx.SubInputRelease(kInputHolderEdit, flags, POINT{x, y}, 0);
}

void CGuideInputTool::HolderEditMove(UINT flags, int x, int y) {
    HolderAsEditTarget target(m_ctx.Punch(), m_state);
    m_ctx.SubInputMove(kInputHolderEdit, flags, POINT{x, y}, 0, 0, nullptr);
}

int CGuideInputTool::HolderEditKeyDown(UINT key, UINT repeat, UINT flags) {
    HolderAsEditTarget target(m_ctx.Punch(), m_state);
    // The result is worked out before the old target is restored, so the whole key event still
    // sees the holder.
    return m_ctx.SubInputKeyDown(kInputHolderEdit, key, repeat, flags, 0, nullptr);
}
