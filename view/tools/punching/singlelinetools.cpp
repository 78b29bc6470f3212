// The single-line punching tools: the outline, then for the cross shape
// its entry and exit points.
#include "view/tools/punching/singlelinetools.h"

#include <iterator>
#include <memory>
#include <utility>

#include "foundation/restext.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/shapes/point.h"
#include "objects/stitchrun.h"
#include "platform/win/winmsg.h"
#include "view/tools/punching/punchinput.h"
#include "view/toolids.h"
#include "view/tooltable.h"

namespace {

// A set bit in stepMask means the step is done or not wanted; NextStep looks for a clear bit to
// find what is still to be input. The outline bit is tested before the entry/exit bit.
constexpr int kMaskEntryExit = 0x01;
constexpr int kMaskDirection = 0x02;
constexpr int kMaskOutline = 0x40;

constexpr UINT kIdOutlinePrompt = 3872;  // "输入轮廓线"
constexpr UINT kIdPointPrompt = 3879;    // "输入入/出口"

constexpr int kManualType = 200;
constexpr int kRunType = 201;
constexpr int kCopyFillType = 210;
constexpr int kCrossType = 220;

constexpr int kKeyNavigation = 16;
constexpr UINT kKeyZ = 'Z';

// A null run counts as taking no entry or exit point.
bool TakesEntryExit(const CStitchRun* run) { return run && run->NeedsEntryExit(1); }

}  // namespace

int CSingleLineTool::OutlineState() const {
    return Type() == kManualType || Type() == kCrossType ? kStatePolyline : kStateCurve;
}

void CSingleLineTool::Begin() {
    // Both start values leave the outline bit 0x40 clear, so the outline comes first. 0x3E also
    // leaves bit 0x01 clear, which keeps the entry and exit points of the cross shape outstanding;
    // with 0x3F they count as settled from the start.
    m_ctx.Punch().stepMask = Type() == kCrossType ? 0x3E : 0x3F;
    m_ctx.SetToolSubState(OutlineState());
    m_ctx.SetGuideRole(kRoleOutline);
    m_ctx.DropPendingPattern();
    m_ctx.UpdatePunchCursor(0);
    m_ctx.CollectSnapObjects();
}

void CSingleLineTool::OnPress(UINT flags, POINT client) {
    if (!m_ctx.CanCreateObjects()) return;
    // Read before the press is passed on: null here marks the first press of a new object. Begin
    // has to run before the switch, because SubState() must already give the outline step for this
    // press to reach its input.
    CObject* obj = Object();
    if (!obj) Begin();
    bool started = false;
    switch (const int state = SubState()) {
    case kStatePolyline:
    case kStateCurve: {
        // Whether the input was open is noted before the press, so that started becomes true only
        // when this very press opened it. An input left open earlier does not create an object.
        const bool had = m_ctx.SubInputOpen(state);
        m_ctx.SubInputPress(state, flags, client, kPunchMode, Type(), obj);
        started = !had && m_ctx.SubInputOpen(state);
        break;
    }
    case kStatePoint: {
        const bool had = Point() != nullptr;
        PointLButtonDown(flags, client.x, client.y, kPunchMode, Type(), obj);
        started = !had && Point();
        break;
    }
    default: break;
    }
    // With an object already under input the press was just one more point, and there is nothing
    // to create or undo.
    if (obj) return;
    // The object is created after its input has taken the press, and not at all when the input
    // stayed closed.
    if (started && m_ctx.CreatePunchObject(Type())) return;
    // Nothing to punch into: the press is undone and the tool stays idle.
    if (m_ctx.SubInputOpen(kStatePolyline)) m_ctx.SubInputCancel(kStatePolyline, kPunchMode);
    if (m_ctx.SubInputOpen(kStateCurve)) m_ctx.SubInputCancel(kStateCurve, kPunchMode);
    if (Point()) PointFinish(kPunchMode, nullptr, 1);
    // Sub-state, guide role and snap objects go back as well; the next press finds no object and
    // runs Begin afresh.
    m_ctx.SetToolSubState(0);
    m_ctx.SetGuideRole(0);
    m_ctx.DropSnapObjects();
}

void CSingleLineTool::OnRelease(UINT flags, POINT client) {
    switch (const int state = SubState()) {
    case kStatePolyline:
    case kStateCurve: m_ctx.SubInputRelease(state, flags, client, kPunchMode); break;
    // A release carries no key, hence the three false flags. For the outline inputs the result of
    // a release is not evaluated at all.
    case kStatePoint: PointStepDone(PointLButtonUp(flags, client.x, client.y, kPunchMode, Object()), false, false, false); break;
    default: break;
    }
}

// A right click stands for Enter: both step functions get enter as true. With an object under
// input the menu is kept away and 1 returned, whatever the sub-state.
int CSingleLineTool::OnRightRelease(UINT flags, POINT client) {
    CObject* obj = Object();
    if (!obj) return 0;
    switch (const int state = SubState()) {
    case kStatePolyline:
    case kStateCurve:
        // The step may call End(), so obj is not used again after this call.
        GuideStepDone(m_ctx.SubInputRightRelease(state, flags, client, kPunchMode, obj), true, false, false);
        break;
    case kStatePoint:
        PointStepDone(PointRButtonUp(flags, client.x, client.y, kPunchMode, obj), true, false, false);
        break;
    default: break;
    }
    m_ctx.KeepContextMenuAway();
    return 1;
}

void CSingleLineTool::OnMove(UINT flags, POINT client) {
    const POINT p = m_ctx.ToDesign(flags, client);
    CObject* obj = Object();
    switch (const int state = SubState()) {
    case kStatePolyline:
    case kStateCurve:
        // The prompt is placed at the design point, while the input gets the client point and does
        // its own conversion.
        m_ctx.SetPromptAt(LoadResString(kIdOutlinePrompt, 0), p);
        m_ctx.SubInputMove(state, flags, client, kPunchMode, Type(), obj);
        break;
    case kStatePoint:
        m_ctx.SetPromptAt(LoadResString(kIdPointPrompt, 0), p);
        PointMouseMove(flags, client.x, client.y, kPunchMode);
        break;
    default: break;
    }
}

void CSingleLineTool::OnKeyDown(UINT key, UINT repeat, UINT flags) {
    CObject* obj = Object();
    // Without an object Z is an ordinary key and goes on to the switch. OnKeyUp makes the same
    // test, so an input that never saw Z go down does not see it come up either.
    if (obj && key == kKeyZ) {
        // A zoom or pan in between; the input goes on where it was.
        m_ctx.NavigateInBetween(0, kKeyNavigation);
        return;
    }
    const bool enter = key == VK_RETURN, esc = key == VK_ESCAPE, back = key == VK_BACK;
    switch (const int state = SubState()) {
    case kStatePolyline:
    case kStateCurve:
        // The input sees the key first. The three flags matter in GuideStepDone only when the
        // input reports kResultNone, that is, when it did not end or finish anything itself.
        GuideStepDone(m_ctx.SubInputKeyDown(state, key, repeat, flags, kPunchMode, obj), enter, esc, back);
        break;
    case kStatePoint: PointStepDone(PointKeyDown(key, kPunchMode, obj), enter, esc, back); break;
    default: break;
    }
}

void CSingleLineTool::OnKeyUp(UINT key, UINT repeat, UINT flags) {
    CObject* obj = Object();
    if (obj && key == kKeyZ) return;
    switch (const int state = SubState()) {
    case kStatePolyline:
    case kStateCurve: m_ctx.SubInputKeyUp(state, key, repeat, flags, kPunchMode, obj); break;
    case kStatePoint: PointKeyUp(key, kPunchMode); break;
    default: break;
    }
}

int CSingleLineTool::SetCursor() {
    if (Type() != kManualType && Type() != kRunType) return 0;
    m_ctx.UpdatePunchCursor(0);
    return 1;
}

// Brings the mask up to date from the run's guides, then sets sub-state and guide role for the
// first step still open. Example for the cross shape: the mask starts at 0x3E, a finished outline
// makes it 0x7E, bit 0x01 is still clear, so the point step follows.
void CSingleLineTool::NextStep() {
    CStitchRun* run = Run();
    if (!run) return;
    int& mask = m_ctx.Punch().stepMask;
    // These tools have no direction step, so its bit is set every time.
    mask |= kMaskDirection;
    if (!TakesEntryExit(run)) mask |= kMaskEntryExit;
    // An outline input that is still open counts as unfinished even if the run already has a valid
    // outline. This case comes before the entry/exit test, so no points are asked for until the
    // outline is closed.
    if (!run->HasValidOutlines() || m_ctx.SubInputOpen(kStateCurve) || m_ctx.SubInputOpen(kStatePolyline))
        mask &= ~kMaskOutline;
    else if (TakesEntryExit(run) && (!run->CountGuidesOfRole(kRoleEntryPoint) || !run->CountGuidesOfRole(kRoleExitPoint)))
        mask &= ~kMaskEntryExit;
    if (!(mask & kMaskOutline)) {
        m_ctx.SetToolSubState(OutlineState());
        m_ctx.SetGuideRole(kRoleOutline);
    } else if (!(mask & kMaskEntryExit)) {
        m_ctx.SetToolSubState(kStatePoint);
        // The entry point comes first; once the run has one, the next point is the exit.
        m_ctx.SetGuideRole(run->CountGuidesOfRole(kRoleEntryPoint) ? kRoleExitPoint : kRoleEntryPoint);
    }
    m_ctx.DropPendingPattern();
    m_ctx.UpdatePunchCursor(1);
}

bool CSingleLineTool::OutlineReady(const CStitchRun* run) const { return run->HasValidOutlines() != 0; }

// Returns true when the object was ended. The input's own result is judged first, then the keys;
// the order of the tests decides what Backspace and Esc do.
bool CSingleLineTool::GuideStepDone(int result, bool enter, bool esc, bool backspace) {
    CStitchRun* run = Run();
    if (!run) return false;
    const bool complete = run->HasValidOutlines() != 0;
    if (result == kResultDone) {
        // With a valid outline and no points to take, the object is finished here. An invalid
        // outline goes to NextStep instead, which opens the outline step again.
        if (complete && !TakesEntryExit(run)) {
            End();
            return true;
        }
        // NextStep never sets this bit itself; without it the cross shape would be asked for its
        // outline again.
        if (complete) m_ctx.Punch().stepMask |= kMaskOutline;
        NextStep();
        return false;
    }
    if (result == kResultEnded) {
        // An input that ended without a result leaves the object alive as long as an outline guide
        // remains; with none the object is ended too.
        if (run->CountGuidesOfRole(kRoleOutline)) return false;
        End();
        return true;
    }
    // Enter alone never ends a single-line object: only a finished outline
    // or the exit point does.
    if (result != kResultNone || enter) return false;
    if (backspace && run->m_guides.IsEmpty()) {
        End();
        return true;
    }
    // Reopening the last guide is tried before removing it, so Backspace steps back into a line
    // where Esc drops the whole guide. If nothing can be taken back, Backspace falls through to
    // the removal.
    if (backspace && ResumeLastGuide()) return false;
    if (!esc && !backspace) return false;
    RemoveLastGuide(run);
    if (run->CountGuidesOfRole(kRoleOutline)) {
        NextStep();
        return false;
    }
    End();
    return true;
}

bool CSingleLineTool::ResumeLastGuide() {
    // The guide is taken back before NextStep, which chooses the step from the run's guides and
    // the open inputs. The band is restarted last, when the step is set.
    CObject* guide = m_ctx.TakeBackLastGuide(Run(), false);
    if (!guide) return false;
    NextStep();
    m_ctx.RestartBandAtGuideEnd(guide);
    return true;
}

namespace {

struct SingleLineTool {
    int tool;
    int type;
};
// One row per tool: the tool number, then the object type it creates. A new row is registered
// without further changes, because the index sequence takes its length from this table.
constexpr SingleLineTool kSingleLineTools[] = {{toolid::kManualStitch, kManualType},
                                               {toolid::kRunStitch, kRunType},
                                               {31, kCopyFillType},
                                               {52, kCrossType}};

// The factory receives a context and nothing else, so the row is fixed at compile time: each index
// gives a function of its own that knows its type.
template <int I>
std::unique_ptr<CTool> MakeSingleLineTool(CToolContext& context) {
    return std::make_unique<CSingleLineTool>(context, kSingleLineTools[I].type);
}

template <int... I>
void RegisterAll(std::integer_sequence<int, I...>) {
    (RegisterToolClass(kSingleLineTools[I].tool, &MakeSingleLineTool<I>), ...);
}

}  // namespace

void RegisterSingleLineTools() {
    RegisterAll(std::make_integer_sequence<int, static_cast<int>(std::size(kSingleLineTools))>{});
}
