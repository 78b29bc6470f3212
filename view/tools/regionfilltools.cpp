// The region-fill family of the punching tools: tatami (tool 30) and motif
// fill (tool 35). The area is given by closed outline curves; a tatami may
// also carry texture and boundary curves of the kind the object parameters
// choose, one direction line, and both take entry and exit points.
#include "document/objectparamset.h"
#include "foundation/objectlist.h"
#include "foundation/records_header.h"
#include "foundation/restext.h"
#include "objects/curve.h"
#include "objects/fillpatterns.h"
#include "objects/objectdispatch.h"
#include "objects/point.h"
#include "objects/stitchfill.h"
#include "objects/stitchrun.h"
#include "platform/win/cwnd.h"
#include "shell/mainframe.h"
#include "view/drawingview.h"
#include "view/tools/linetools.h"
#include "view/tools/nodeinput.h"
#include "view/tooltable.h"

namespace {

// Routes the mouse and key events of two fill tools to the input that m_nToolState selects: node
// edit, curve, line or point. The result code of that input goes to a step-done method, which
// either ends the object or calls RegionFillNextStep to pick the next state. The steps share
// m_punch.stepMask, where a set bit marks a closed step and a clear bit an open one. The stitch
// object is made only after the first press has opened a curve, so a handler must expect PunchSlot
// to return null. A boundary's pattern waits in m_pPendingPattern while its curve is being drawn.
constexpr int kMaskEntryExit = 0x01;
constexpr int kMaskDirection = 0x02;
constexpr int kMaskVectorTexture = 0x04;
constexpr int kMaskSatinBoundary = 0x08;
constexpr int kMaskSlantBoundary = 0x10;
constexpr int kMaskPatternBoundary = 0x20;
// 0x08 | 0x10 | 0x20 = 0x38. Tab reopens these three as a group on a tatami, while the texture bit
// depends on what the object accepts.
constexpr int kMaskBoundaries = kMaskSatinBoundary | kMaskSlantBoundary | kMaskPatternBoundary;
constexpr int kMaskOutline = 0x40;
constexpr int kMaskAreaSteps = kMaskOutline | kMaskVectorTexture | kMaskBoundaries;  // 0x7C

constexpr int kStateNodeEdit = 6;
constexpr int kStateCurve = 21;
constexpr int kStateLine = 36;
constexpr int kStatePoint = 37;

constexpr int kPunchMode = 2;
// What an input reports to the step-done methods. With None the input did not settle the event, so
// Enter, Esc and Backspace take effect there; the other two results are handled before those keys
// are looked at.
constexpr int kResultNone = 0;
constexpr int kResultEnded = 1;
constexpr int kResultHandedOver = 2;

constexpr int kTatamiType = 209;
constexpr int kMotifFillType = 211;

constexpr int kRoleVectorTexture = 16;
constexpr int kRoleSatinBoundary = 17;
constexpr int kRolePatternBoundary = 700;
constexpr int kRoleBitmapBoundary = 701;
constexpr int kRoleSlantBoundary = 703;
constexpr int kRoleMotif = 704;

constexpr UINT kIdNodeEditPrompt = 3867;      // "临时编辑"
constexpr UINT kIdDirectionPrompt = 3870;     // "输入方向线"
constexpr UINT kIdTexturePrompt = 3871;       // "输入矢量纹理"
constexpr UINT kIdOutlinePrompt = 3872;       // "输入轮廓线"
constexpr UINT kIdSatinBoundaryPrompt = 3873;  // "输入挨针纹理"
constexpr UINT kIdSlantPrompt = 3874;         // "输入斜纹边界"
constexpr UINT kIdPatternPrompt = 3875;       // "输入图案纹理边界"
constexpr UINT kIdPointPrompt = 3879;         // "输入入/出口"

bool IsRegionFillType(int type) { return type == kTatamiType || type == kMotifFillType; }

// The cast gives null both for an empty slot and for an object of another class, so callers need
// just one null test.
CStitchRun* RunOf(CObject* obj) { return dynamic_cast<CStitchRun*>(obj); }

bool TakesDirection(const CStitchRun* run) { return run && run->TakesCrossLineInput(); }
bool TakesEntryExit(const CStitchRun* run) { return run && run->NeedsEntryExit(1); }
bool HasOutline(const CStitchRun* run) { return run && run->CountGuidesOfRole(kRoleOutline) > 0; }

// The step bit that stands for a boundary role; 0 for other roles.
int StepOfRole(int role) {
    // Bitmap boundary and motif roles have no bit and give 0, which makes ChooseRegionFillRole
    // fall through to an outline.
    switch (role) {
    case kRoleOutline: return kMaskOutline;
    case kRoleVectorTexture: return kMaskVectorTexture;
    case kRoleSatinBoundary: return kMaskSatinBoundary;
    case kRoleSlantBoundary: return kMaskSlantBoundary;
    case kRolePatternBoundary: return kMaskPatternBoundary;
    default: return 0;
    }
}

bool IsAnyPatternRole(int role) { return IsPatternRole(role) || role == kRoleMotif; }

// The pattern the guide is paired with in the fill's pattern list, taken out
// of the list (the caller owns it); null when the guide has none.
CObject* TakePairedPattern(CStitchFill* fill, CObject* guide) {
    // A null fill, as a failed cast at the call site gives, leaves style null too, so the function
    // returns null before it touches the list.
    ObjectStyle* style = fill ? GetObjectRoleField(guide) : nullptr;
    if (!style || !IsAnyPatternRole(style->role) || !style->patternLink) return nullptr;
    // The link is a list position, and GetAt or RemoveAt on a position that is not in the list is
    // invalid, so membership is checked first.
    if (IndexOfPosition(fill->m_patterns, style->patternLink) < 0) return nullptr;
    CObject* pattern = fill->m_patterns.GetAt(style->patternLink);
    fill->m_patterns.RemoveAt(style->patternLink);
    // The position dies with RemoveAt; clearing the link keeps the guide from pointing at it when
    // it is paired again or removed.
    style->patternLink = nullptr;
    return pattern;
}

// The reopening of Tab: the outline and, for a tatami, the texture and
// boundary steps.
void ReopenAreaSteps(int& mask, int type, const CStitchRun* run) {
    // Clearing a bit opens its step. For a tatami with mask 0x7C that takes textures: 0x7C becomes
    // 0x3C, then 0x04, then 0. A motif fill keeps its boundary bits set.
    mask &= ~kMaskOutline;
    if (type == kTatamiType) mask &= ~kMaskBoundaries;
    if (run && run->TakesTexturePatterns()) mask &= ~kMaskVectorTexture;
}

}  // namespace

int CDrawingView::CreateRegionFillObject(int type) { return IsRegionFillType(type) ? CreatePunchObject(type) : 0; }

// Picks the role of the curve the next press starts, from the element type in the object
// parameters. It returns 1 when a texture or boundary role was taken and 0 when the curve is an
// outline or nothing was changed.
int CDrawingView::ChooseRegionFillRole(int type) {
    CStitchRun* run = RunOf(PunchSlot(type));
    const int mask = m_punch.stepMask;
    // The state must stay as it is in these cases. Once Enter has closed all area steps (0x7C), a
    // press belongs to the line or point input, and while a guide is being drawn its role must not
    // change under it.
    if (!run || m_nToolState == kStateNodeEdit || (mask & kMaskAreaSteps) == kMaskAreaSteps || IsGuideInputActive())
        return 0;
    CObjectParamSet& params = GetObjectParamsIf(this);
    const int role = params.GetStitchElementType();
    m_nToolState = kStateCurve;
    const int step = StepOfRole(role);
    // The pattern boundary is held back from this branch because it also needs a pattern that can
    // be found; the test for that follows.
    if (step && step != kMaskPatternBoundary && !(mask & step)) {
        m_nGuideRole = role;
        DropPendingPattern(*this);
        return 1;
    }
    if (role == kRolePatternBoundary && !(mask & kMaskPatternBoundary)) {
        m_nGuideRole = kRolePatternBoundary;
        CMainFrame* frame = GetMainFrame();
        // Without a matching clip the role set just above is overwritten with the outline role
        // below.
        if (frame && frame->FindPatternClip(params.m_posSysPattern)) return 1;
    }
    // One more outline curve.
    m_nGuideRole = kRoleOutline;
    DropPendingPattern(*this);
    return 0;
}

// Runs once per started curve and puts the pattern its role needs into m_pPendingPattern. It
// returns 0 if there was none and the role fell back to outline. A bitmap boundary gets no pattern
// here, so it takes that fallback.
int CDrawingView::PrepareRegionFillPattern(int type) {
    const int role = m_nGuideRole;
    if (role != kRolePatternBoundary && role != kRoleBitmapBoundary && role != kRoleSlantBoundary) return 1;
    CObjectParamSet& params = GetObjectParamsIf(this);
    CObject* pattern = nullptr;
    if (role == kRolePatternBoundary) {
        CMainFrame* frame = GetMainFrame();
        // A clone is kept, so the pending pattern can later be owned, paired or deleted without
        // touching the clip the frame holds.
        if (const CVectorPattern* clip = frame ? frame->FindPatternClip(params.m_posSysPattern) : nullptr)
            pattern = CloneObject(clip);
    } else if (role == kRoleSlantBoundary && type == kTatamiType) {
        if (const CSlantTexture* texture = params.GetCeedTexture(type)) pattern = texture->Clone();
    }
    // Done before the new pattern is stored, since the slot holds a single pointer and the earlier
    // one would be lost.
    DropPendingPattern(*this);
    if (pattern) {
        m_pPendingPattern = pattern;
        return 1;
    }
    // Nothing to pair the boundary with: the curve becomes an outline.
    m_nGuideRole = kRoleOutline;
    return 0;
}

// The first press has no object: it sets up the outline step, lets the curve input take the point,
// and only then creates the object. Later presses choose a role and go to the input of the current
// state.
void CDrawingView::RegionFillLButtonDown(int type, UINT flags, int x, int y) {
    if (!CheckToolObjectTypeShown()) return;
    CObject* obj = PunchSlot(type);
    if (obj) {
        ChooseRegionFillRole(type);
    } else {
        // A tatami starts with every step open. For a motif fill 0x3E = 0x02 | 0x04 | 0x38 closes
        // direction, texture and boundaries, leaving outline (0x40) and entry/exit (0x01) open.
        m_punch.stepMask = type == kTatamiType ? 0 : 0x3E;
        m_nToolState = kStateCurve;
        m_nGuideRole = kRoleOutline;
        DropPendingPattern(*this);
        UpdateToolCursor(0, 0, kPunchMode);
        CollectFlaggedObjects(8, nullptr);
        if (CMainFrame* frame = GetMainFrame()) frame->RefreshClipSelection();
    }
    bool started = false;
    switch (m_nToolState) {
    case kStateNodeEdit: PunchNodeEditLButtonDown(flags, x, y, kPunchMode); break;
    case kStateCurve: {
        // Comparing before and after tells a press that opened a new curve from one that added a
        // node to an open curve. Only the former may prepare a pattern, or each node would replace
        // the pending one.
        const bool had = m_nodeInput.curve != nullptr;
        CurveLButtonDown(flags, x, y, kPunchMode);
        started = !had && m_nodeInput.curve;
        break;
    }
    case kStateLine: {
        const bool had = LinePoint().Line() != nullptr;
        LinePoint().LineLButtonDown(flags, x, y, kPunchMode);
        started = !had && LinePoint().Line();
        break;
    }
    case kStatePoint: {
        const bool had = LinePoint().Point() != nullptr;
        LinePoint().PointLButtonDown(flags, x, y, kPunchMode, -1, nullptr);
        started = !had && LinePoint().Point();
        break;
    }
    default: break;
    }
    // Creation is tried only when the slot was empty and the press really opened an input. If it
    // fails, control drops to the undo below.
    if (started && (obj || CreateRegionFillObject(type))) {
        PrepareRegionFillPattern(type);
        return;
    }
    if (obj) return;
    // Nothing to punch into: the press is undone and the tool stays idle.
    if (m_nodeInput.curve) CurveFinish(kPunchMode, nullptr, 1);
    m_nToolState = 0;
    m_nGuideRole = 0;
    m_objectArray.RemoveAll();
}

// Lines and points can complete on the release, so their results go on to the step methods. A
// curve's release is not reported: its end comes from the right button or a key.
void CDrawingView::RegionFillLButtonUp(int type, UINT flags, int x, int y) {
    CObject* obj = PunchSlot(type);
    switch (m_nToolState) {
    case kStateNodeEdit: PunchNodeEditLButtonUp(flags, x, y); break;
    case kStateCurve: CurveLButtonUp(flags, x, y, kPunchMode); break;
    case kStateLine: RegionFillDirectionStepDone(type, LinePoint().LineLButtonUp(flags, x, y, kPunchMode, obj), 0, 0, 0); break;
    case kStatePoint: RegionFillPointStepDone(type, LinePoint().PointLButtonUp(flags, x, y, kPunchMode, obj), 0, 0, 0); break;
    default: break;
    }
}

void CDrawingView::RegionFillRButtonDown(int, UINT flags, int x, int y) {
    if (m_nToolState == kStateCurve || m_nToolState == kStateLine || m_nToolState == kStatePoint)
        OnNodeInputEventNoOp(flags, x, y);
}

// A right click passes enter = 1, so when the input reports no result it works like the Enter key.
// With no object it returns 1 and leaves the context menu alone.
int CDrawingView::RegionFillRButtonUp(int type, UINT flags, int x, int y) {
    CObject* obj = PunchSlot(type);
    if (!obj) return 1;
    switch (m_nToolState) {
    case kStateCurve:
        RegionFillOutlineStepDone(type, CurveRButtonUp(flags, x, y, kPunchMode, obj), 1, 0, 0);
        break;
    case kStateLine: RegionFillDirectionStepDone(type, LinePoint().LineRButtonUp(flags, x, y, kPunchMode, obj), 1, 0, 0); break;
    case kStatePoint: RegionFillPointStepDone(type, LinePoint().PointRButtonUp(flags, x, y, kPunchMode, obj), 1, 0, 0); break;
    default: break;
    }
    if (CMainFrame* frame = GetMainFrame()) frame->m_bSuppressContextMenu = 1;
    return 0;
}

void CDrawingView::RegionFillMouseMove(int, UINT flags, int x, int y) {
    POINT p{};
    InputPointFromDigitizer(static_cast<int>(flags), x, y, p);
    UINT prompt = 0;
    switch (m_nToolState) {
    case kStateNodeEdit: prompt = kIdNodeEditPrompt; break;
    case kStateCurve: {
        // The open curve's role, else the kind the next press will take.
        const int role = m_nodeInput.curve ? m_nGuideRole : GetObjectParamsIf(this).GetStitchElementType();
        switch (role) {
        case kRoleVectorTexture: prompt = kIdTexturePrompt; break;
        case kRoleSatinBoundary: prompt = kIdSatinBoundaryPrompt; break;
        case kRolePatternBoundary:
        case kRoleBitmapBoundary: prompt = kIdPatternPrompt; break;
        case kRoleSlantBoundary: prompt = kIdSlantPrompt; break;
        default: prompt = kIdOutlinePrompt; break;
        }
        break;
    }
    case kStateLine: prompt = kIdDirectionPrompt; break;
    case kStatePoint: prompt = kIdPointPrompt; break;
    // Leaving here means that an idle tool shows no prompt and passes no move on to an input.
    default: return;
    }
    SetToolPromptAt(LoadResString(prompt, 0), p.x, p.y);
    switch (m_nToolState) {
    case kStateNodeEdit: PunchNodeEditMouseMove(flags, x, y); break;
    case kStateCurve: CurveMouseMove(flags, x, y, kPunchMode); break;
    case kStateLine: LinePoint().LineMouseMove(flags, x, y, kPunchMode); break;
    case kStatePoint: LinePoint().PointMouseMove(flags, x, y, kPunchMode); break;
    default: break;
    }
}

// Space, Z and Tab work as commands only once an object exists; before that they go to the current
// input like other keys. The checks run in order, so Space in node edit leaves that state before
// the test that would enter it.
void CDrawingView::RegionFillKeyDown(int type, UINT key, UINT repeat, UINT keyFlags) {
    CObject* obj = PunchSlot(type);
    CStitchRun* run = RunOf(obj);
    if (obj) {
        if (key == VK_SPACE && m_nToolState == kStateNodeEdit) {
            m_nKeyResult = 15;
            m_punch.nodeEditObject = nullptr;
            UpdateToolCursor(1, 0, kPunchMode);
            RegionFillNextStep(type);
            return;
        }
        // Node edit needs a finished outline and no guide under way. Otherwise Space falls through
        // to the current input.
        if (key == VK_SPACE && !IsGuideInputActive() && HasOutline(run)) {
            m_nKeyResult = 15;
            m_nToolState = kStateNodeEdit;
            m_punch.nodeEditObject = obj;
            UpdateToolCursor(1, 0, kPunchMode);
            return;
        }
        if (key == 'Z') {
            // A zoom or pan in between; the input goes on where it was.
            BeginTemporaryNavigation(0, 16, 0);
            return;
        }
        if (key == VK_TAB && !IsGuideInputActive()) {
            m_nKeyResult = 17;
            // The bits have to be cleared first, because RegionFillNextStep chooses the state from
            // the mask.
            ReopenAreaSteps(m_punch.stepMask, type, run);
            RegionFillNextStep(type);
            return;
        }
    }
    const int enter = key == VK_RETURN, esc = key == VK_ESCAPE, back = key == VK_BACK;
    switch (m_nToolState) {
    case kStateNodeEdit:
        // A nonzero result ends the object.
        if (PunchNodeEditKeyDown(key, repeat, keyFlags)) EndRegionFill(type);
        break;
    case kStateCurve:
        RegionFillOutlineStepDone(type, CurveKeyDown(key, repeat, keyFlags, kPunchMode, obj), enter, esc, back);
        break;
    case kStateLine: RegionFillDirectionStepDone(type, LinePoint().LineKeyDown(key, kPunchMode, obj), enter, esc, back); break;
    case kStatePoint: RegionFillPointStepDone(type, LinePoint().PointKeyDown(key, kPunchMode, obj), enter, esc, back); break;
    default: break;
    }
}

void CDrawingView::RegionFillKeyUp(int type, UINT key, UINT repeat, UINT keyFlags) {
    CObject* obj = PunchSlot(type);
    if (obj) {
        // The key-down handler used this Space, whether it entered or left node edit, so its
        // release must not reach an input that never saw the press. Z and Tab are held back for
        // the same reason.
        if (key == VK_SPACE && (m_nToolState == kStateNodeEdit || (!IsGuideInputActive() && HasOutline(RunOf(obj)))))
            return;
        if (key == 'Z' || (key == VK_TAB && !IsGuideInputActive())) return;
    }
    switch (m_nToolState) {
    case kStateCurve: CurveKeyUp(key, repeat, keyFlags, kPunchMode, obj); break;
    case kStateLine: LinePoint().LineKeyUp(key, kPunchMode); break;
    case kStatePoint: LinePoint().PointKeyUp(key, kPunchMode); break;
    default: break;
    }
}

// Updates the mask from the guides the object holds, then moves to the first open step in the
// order outline, direction, entry/exit. An input that is still open takes precedence over that
// order.
void CDrawingView::RegionFillNextStep(int type) {
    CStitchRun* run = RunOf(PunchSlot(type));
    if (!run) return;
    // A reference, so the changes below stay in m_punch for the next event.
    int& mask = m_punch.stepMask;
    if (!TakesDirection(run)) mask |= kMaskDirection;
    if (!TakesEntryExit(run)) mask |= kMaskEntryExit;
    const bool curveOpen = m_nodeInput.curve != nullptr;
    const bool pending = m_pPendingPattern != nullptr;
    if (!HasOutline(run) || curveOpen || pending) {
        // Keeps bits 0x01, 0x02 and 0x80 and so reopens all area steps: 0x7E becomes 0x02.
        mask &= kMaskEntryExit | kMaskDirection | 0x80;
    } else if (TakesDirection(run) && (!run->CountGuidesOfRole(kRoleCrossLine) || LinePoint().Line())) {
        // One branch of the chain runs, so the points are not looked at while the direction line
        // is missing. After Enter on a tatami that takes one, the mask 0x7C has 0x02 clear and the
        // line state follows.
        mask &= ~kMaskDirection;
    } else if (!run->CountGuidesOfRole(kRoleEntryPoint) || !run->CountGuidesOfRole(kRoleExitPoint)) {
        mask &= ~kMaskEntryExit;
    }
    if (pending || curveOpen) {
        // The role is left as it is, since the open curve or waiting pattern belongs to it.
        m_nToolState = kStateCurve;
    } else if (LinePoint().Line()) {
        m_nToolState = kStateLine;
    } else if (!LinePoint().Point()) {
        bool chosen = true;
        if (!(mask & kMaskOutline)) {
            m_nToolState = kStateCurve;
            m_nGuideRole = kRoleOutline;
        } else if (!(mask & kMaskDirection)) {
            m_nToolState = kStateLine;
            m_nGuideRole = kRoleCrossLine;
        } else if (!(mask & kMaskEntryExit)) {
            m_nToolState = kStatePoint;
            // The entry point comes first; once the object has one, the same state asks for the
            // exit point.
            m_nGuideRole = run->CountGuidesOfRole(kRoleEntryPoint) ? kRoleExitPoint : kRoleEntryPoint;
        } else {
            chosen = false;
        }
        if (chosen) DropPendingPattern(*this);
    }
    UpdateToolCursor(1, 0, kPunchMode);
}

int CDrawingView::EndTatamiInput() { return EndStitchTypeInput(kTatamiType); }
int CDrawingView::EndMotifFillInput() { return EndStitchTypeInput(kMotifFillType); }

// An unknown type returns before the collected objects are cleared.
void CDrawingView::EndRegionFill(int type) {
    if (type == kTatamiType) EndTatamiInput();
    else if (type == kMotifFillType) EndMotifFillInput();
    else return;
    m_objectArray.RemoveAll();
}

// Acts on the result of a curve, or on a key the curve input left over. It returns 1 when the
// object was ended and 0 when input goes on; the line and point steps also send Esc and Backspace
// here.
int CDrawingView::RegionFillOutlineStepDone(int type, int result, int enter, int esc, int backspace) {
    CStitchRun* run = RunOf(PunchSlot(type));
    if (!run) return 0;
    const bool complete = HasOutline(run);
    if (result == kResultHandedOver) {
        if (complete && !TakesDirection(run) && !TakesEntryExit(run)) {
            EndRegionFill(type);
            return 1;
        }
        // A handed-over curve does not close the area steps. Their bits stay open, so more
        // outlines or boundaries can follow until Enter or a right click.
        RegionFillNextStep(type);
        return 0;
    }
    if (result == kResultEnded) {
        // With an outline already stored, an ended curve is simply dropped and the object stays;
        // without one there is nothing to keep.
        if (complete) return 0;
        EndRegionFill(type);
        return 1;
    }
    if (result != kResultNone) return 0;
    if (enter) {
        if (!complete) return 0;
        if (TakesDirection(run) || TakesEntryExit(run)) {
            // The outline, texture and boundary steps close together.
            m_punch.stepMask |= kMaskAreaSteps;
            RegionFillNextStep(type);
            return 0;
        }
        EndRegionFill(type);
        return 1;
    }
    if (backspace && run->m_guides.IsEmpty()) {
        EndRegionFill(type);
        return 1;
    }
    // Backspace first tries to reopen the last guide for drawing. If that guide cannot be resumed,
    // such as a point, it is removed below as with Esc.
    if (backspace && RegionFillResumeLastGuide(type)) return 0;
    if (!esc && !backspace) return 0;
    {
        // A boundary's pattern goes with it.
        ToolDraw td(*this);
        // The pattern must go first because it is found through the guide's own link. Deleting
        // null does nothing, so guides without a pattern need no test.
        if (!run->m_guides.IsEmpty()) delete TakePairedPattern(dynamic_cast<CStitchFill*>(run), run->m_guides.GetTail());
        run->RemoveLastGuide(&td.ctx);
    }
    // Example: with two outlines, Esc removes the second and input goes on; a further Esc removes
    // the first and ends the object.
    if (HasOutline(run)) {
        RegionFillNextStep(type);
        return 0;
    }
    EndRegionFill(type);
    return 1;
}

// Enter stands in for a drawn line: a default is created if the object has no cross line, and the
// result is rewritten to HandedOver so both ways share the code below.
int CDrawingView::RegionFillDirectionStepDone(int type, int result, int enter, int esc, int backspace) {
    CStitchRun* run = RunOf(PunchSlot(type));
    if (!run) return 0;
    if (result == kResultNone && enter) {
        if (!run->CountGuidesOfRole(kRoleCrossLine)) run->CreateDefaultCrossLines(1, nullptr);
        if (GetSafeHwnd()) Invalidate(FALSE);
        result = kResultHandedOver;
    }
    if (result == kResultHandedOver) {
        // One direction line closes the step.
        if (TakesEntryExit(run)) {
            // Closed before the next step is chosen, so a mask of 0x7C becomes 0x7E and the entry
            // point is asked for.
            m_punch.stepMask |= kMaskDirection;
            RegionFillNextStep(type);
            return 0;
        }
        EndRegionFill(type);
        return 1;
    }
    if (result == kResultEnded) {
        if (HasOutline(run)) return 0;
        EndRegionFill(type);
        return 1;
    }
    if (result == kResultNone && (esc || backspace)) return RegionFillOutlineStepDone(type, kResultNone, 0, esc, backspace);
    return 0;
}

// Runs once for each point. An entry point leads to another point step and an exit point ends the
// object, whether it was clicked or made by Enter.
int CDrawingView::RegionFillPointStepDone(int type, int result, int enter, int esc, int backspace) {
    CStitchRun* run = RunOf(PunchSlot(type));
    if (!run) return 0;
    if (result == kResultHandedOver) {
        // After the entry point this count is still 0, so the step repeats with the exit role.
        if (run->CountGuidesOfRole(kRoleExitPoint) == 1) {
            EndRegionFill(type);
            return 1;
        }
        RegionFillNextStep(type);
        return 0;
    }
    if (result == kResultEnded) {
        if (HasOutline(run)) return 0;
        EndRegionFill(type);
        return 1;
    }
    if (result != kResultNone) return 0;
    if (enter) {
        if (!HasOutline(run)) {
            EndRegionFill(type);
            return 1;
        }
        const int role = m_nGuideRole;
        // The call can return null, in which case there are no marks to draw and the step still
        // moves on.
        if (CPOINT* made = run->CreateEntryExitPoints(role, 1, nullptr, 1)) {
            ToolDraw td(*this);
            made->DrawAllNodeMarks(&td.ctx);
        }
        if (role == kRoleEntryPoint) {
            RegionFillNextStep(type);
            return 0;
        }
        EndRegionFill(type);
        return 1;
    }
    if (esc || backspace) return RegionFillOutlineStepDone(type, kResultNone, 0, esc, backspace);
    return 0;
}

int CDrawingView::RegionFillResumeLastGuide(int type) {
    CStitchRun* run = RunOf(PunchSlot(type));
    if (!run || run->m_guides.IsEmpty()) return 0;
    CObject* tail = run->m_guides.GetTail();
    // Tested before the guide is taken back, and used later to reopen the area steps for curves
    // only; a direction line leaves them closed.
    const bool curve = dynamic_cast<CCurve*>(tail) != nullptr;
    CObject* guide = TakeBackLastGuide(run, 1);
    if (!guide) return 0;
    if (curve) {
        // A boundary takes its pattern back; finishing it again pairs them.
        if (CObject* pattern = TakePairedPattern(dynamic_cast<CStitchFill*>(run), guide)) {
            DropPendingPattern(*this);
            m_pPendingPattern = pattern;
        }
        ReopenAreaSteps(m_punch.stepMask, type, run);
    }
    // Runs after the curve and its pattern are back in place: it then sees an open input, keeps
    // the curve state and leaves the role that TakeBackLastGuide restored.
    RegionFillNextStep(type);
    RestartBandAtGuideEnd(guide);
    return 1;
}

// ---- the rows of the region-fill tools ----

namespace {

// The type is a template argument, so the lambdas can use it without a capture, and each tool gets
// its own set.
template <int Tool, int T>
void RegisterRegionFillRow() {
    ToolRow row;
    row.lButtonDown = [](CDrawingView& v, UINT f, POINT p) { v.RegionFillLButtonDown(T, f, p.x, p.y); };
    row.lButtonUp = [](CDrawingView& v, UINT f, POINT p) { v.RegionFillLButtonUp(T, f, p.x, p.y); };
    row.rButtonDown = [](CDrawingView& v, UINT f, POINT p) { v.RegionFillRButtonDown(T, f, p.x, p.y); };
    // The view method returns 0 when it handled the click, while the row returns 1 for that, hence
    // the inversion.
    row.rButtonUp = [](CDrawingView& v, UINT f, POINT p) { return v.RegionFillRButtonUp(T, f, p.x, p.y) ? 0 : 1; };
    row.mouseMove = [](CDrawingView& v, UINT f, POINT p) { v.RegionFillMouseMove(T, f, p.x, p.y); };
    row.keyDown = [](CDrawingView& v, UINT k, UINT r, UINT f) { v.RegionFillKeyDown(T, k, r, f); };
    row.keyUp = [](CDrawingView& v, UINT k, UINT r, UINT f) { v.RegionFillKeyUp(T, k, r, f); };
    RegisterToolRow(Tool, row);
}

}  // namespace

void RegisterRegionFillToolRows() {
    RegisterRegionFillRow<30, kTatamiType>();
    RegisterRegionFillRow<35, kMotifFillType>();
}
