// The column punching tools: the outline by the input method, the texture
// line, the direction lines and the entry and exit points, then the object
// is inserted (or handed to the letter being digitised).
#include "view/tools/punching/columntools.h"

#include <iterator>
#include <memory>
#include <utility>

#include "foundation/colors.h"
#include "foundation/linkline.h"
#include "foundation/restext.h"
#include "objects/curves/altercurve.h"
#include "objects/curves/curve.h"
#include "objects/curves/edcurve.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/shapes/point.h"
#include "objects/stitchfill.h"
#include "objects/stitchrun.h"
#include "platform/win/keystate.h"
#include "platform/win/winmsg.h"
#include "view/tools/punching/punchinput.h"
#include "view/tooltable.h"

namespace {

// Bits of stepMask, one per input step. A set bit means the step is closed, a clear bit means it
// is still to be offered, and NextStep takes the first clear one in the order outline, texture,
// direction, entry and exit. With 0x79 the texture step comes next, because 0x04 is clear; with
// 0x7D just the direction step is left.
constexpr int kColumnMaskEntryExit = 0x01;
constexpr int kColumnMaskDirection = 0x02;
constexpr int kColumnMaskTexture = 0x04;
// Begin sets these three bits for each object, but NextStep does not test them, so they have no
// influence on which step follows.
constexpr int kColumnMaskFillSteps = 0x38;
constexpr int kColumnMaskOutline = 0x40;

constexpr int kColumnRoleTexture = 16;  // a vector-texture line

constexpr UINT kColumnNodeEditPrompt = 3867;  // "临时编辑"
constexpr UINT kColumnDirectionPrompt = 3870;
constexpr UINT kColumnTexturePrompt = 3871;
constexpr UINT kColumnOutlinePrompt = 3872;
constexpr UINT kColumnPointPrompt = 3879;
constexpr UINT kColumnFirstSide = 3877;      // "第一边"
constexpr UINT kColumnSecondSide = 3878;     // "第二边"
constexpr UINT kColumnMethodCaption = 4107;  // "当前输入法"
// The names of methods 0 to 2 are consecutive strings from this number on: NextInputMethod adds
// the method, so method 2 loads 4110. The next number, 4111, is already the text for an unknown
// method.
constexpr UINT kColumnFirstMethodName = 4108;
constexpr UINT kColumnUnknownMethod = 4111;

// Reported through SetKeyResult, or for 'Z' through NavigateInBetween, when OnKeyDown uses a key
// as a command instead of passing it to the input of the current step.
constexpr int kColumnKeyTemporaryEdit = 15;
constexpr int kColumnKeyNavigation = 16;
constexpr int kColumnKeyReopen = 17;

// The input methods: two rails, a centre line (offset curve), two sides.
constexpr int kMethodRails = 0;
constexpr int kMethodTwoSides = 2;

// A null run takes nothing, so callers may pass the result of Run() without testing it first. The
// same holds for the entry and exit test below.
bool ColumnTakesDirection(const CStitchRun* run) { return run && run->TakesCrossLineInput(); }
bool ColumnTakesEntryExit(const CStitchRun* run) { return run && run->NeedsEntryExit(1); }
// The object needs a direction step.
bool NeedsDirectionStep(const CStitchRun* run, int method) {
    // Two sides entered at once leave no direction step, whatever the object accepts. NextStep
    // closes the direction bit by the same rule, and the two must agree or GuideStepDone would
    // wait for a step that is not offered.
    return method != kMethodTwoSides && ColumnTakesDirection(run);
}

// This clears the role as well as changing the colour. Afterwards the curve no longer matches a
// test for kRoleOutline, so a caller that depends on the role has to test it before calling this.
void SecondOutlineColour(ObjectStyle& style) {
    style.role = 0;
    CCurve::SetStyleColor(style, m_SatinObjOutline2Col, style.paletteIndex);
}

}  // namespace

CColumnTool::Step CColumnTool::OutlineStep() {
    // Method 1 opens the offset curve and method 2 the two sides; any other number falls back to
    // the plain curve input, which draws one rail after the other.
    const int method = m_ctx.InputMethod();
    return method == 1 ? Step::kOffsetCurve : method == kMethodTwoSides ? Step::kTwoSided : Step::kCurve;
}

// OnPress calls this before it reads CurrentStep, since the step is set here. The outline bit
// stays clear, so the outline comes first. An entry and exit bit closed here is not final:
// NextStep clears it again when the object itself asks for points and one of the two is missing.
void CColumnTool::Begin() {
    const int type = Type();
    int mask = 0;
    if (!TakesVectorTexture(type, 1)) mask |= kColumnMaskTexture;
    mask |= kColumnMaskFillSteps;
    if (type == 204 || type == 206 || type == 221) mask |= kColumnMaskEntryExit;
    // These types start with both steps closed. Type 208 gets 0x3B, or 0x3F if it takes no vector
    // texture.
    if (type == 208 || (type >= 213 && type <= 218) || type == 223) mask |= kColumnMaskEntryExit | kColumnMaskDirection;
    m_ctx.Punch().stepMask = mask;
    SetStep(OutlineStep());
    m_ctx.SetGuideRole(kRoleOutline);
    m_ctx.DropPendingPattern();
    m_ctx.UpdatePunchCursor(1);
    if (m_mode == kColumnMode) m_ctx.CollectSnapObjects();
}

// Called once for each guide that a press opens. OnPress passes secondRail as true for whatever
// the curve step opens, the first rail and the texture line included; the role and the outline
// count decide whether it really is a second rail.
void CColumnTool::AfterOutlineStarted(CObject* guide, bool secondRail) {
    if (!guide) return;
    if (secondRail) {
        CStitchRun* run = Run();
        // One outline already in the object means that the curve just opened is the second rail.
        // For the first rail there is no run yet, so the colour stays as it is and the object is
        // created below.
        if (auto* curve = dynamic_cast<CCurve*>(guide);
            run && curve && curve->m_style.role == kRoleOutline && run->CountGuidesOfRole(kRoleOutline) == 1)
            SecondOutlineColour(curve->m_style);
        if (!run) m_ctx.CreatePunchObject(Type());
        return;
    }
    // With an object already there, a further offset or two-sided guide needs neither a new object
    // nor the colour change made here.
    if (Object()) return;
    // The centre line, or the second side, shows in the second outline colour.
    if (auto* two = dynamic_cast<CAlterCurve*>(guide)) {
        if (two->m_style.role == kRoleOutline) SecondOutlineColour(two->m_side[1].m_style);
    } else if (auto* curve = dynamic_cast<CCurve*>(guide); curve && curve->m_style.role == kRoleOutline) {
        SecondOutlineColour(curve->m_style);
    }
    m_ctx.CreatePunchObject(Type());
}

void CColumnTool::OnPress(UINT flags, POINT client) {
    if (!m_ctx.CanCreateObjects()) return;
    // Read before the input gets the press, so null marks the first press of an object. The object
    // is created after the input has opened a guide; a press that opens none therefore leaves no
    // empty object behind.
    CObject* obj = Object();
    if (!obj) Begin();
    switch (const Step step = CurrentStep()) {
    case Step::kCurve:
    case Step::kOffsetCurve:
    case Step::kTwoSided: {
        const int state = static_cast<int>(step);
        // Comparing the open state before and after the press singles out the press that starts a
        // guide. Later presses, which continue the same guide, must not run the colouring and
        // creation again.
        const bool had = m_ctx.SubInputOpen(state);
        m_ctx.SubInputPress(state, flags, client, m_mode, Type(), obj);
        if (!had && m_ctx.SubInputOpen(state)) AfterOutlineStarted(m_ctx.SubInputGuide(state), step == Step::kCurve);
        break;
    }
    case Step::kNodeEdit:
        m_ctx.SubInputPress(static_cast<int>(step), flags, client, m_mode, Type(), obj);
        break;
    case Step::kLine: {
        const bool had = Line() != nullptr;
        LineLButtonDown(flags, client.x, client.y, m_mode);
        if (!had && Line() && !obj) m_ctx.CreatePunchObject(Type());
        break;
    }
    case Step::kPoint: {
        const bool had = Point() != nullptr;
        PointLButtonDown(flags, client.x, client.y, m_mode, -1, nullptr);
        if (!had && Point() && !obj) m_ctx.CreatePunchObject(Type());
        break;
    }
    case Step::kIdle: break;
    }
}

// A release can complete a line or a point, so their results go on to the step methods. All key
// flags are false there, which makes kResultNone leave the step unchanged. The curve inputs and
// node editing report nothing here.
void CColumnTool::OnRelease(UINT flags, POINT client) {
    CObject* obj = Object();
    switch (const Step step = CurrentStep()) {
    case Step::kCurve:
    case Step::kOffsetCurve:
    case Step::kTwoSided:
    case Step::kNodeEdit: m_ctx.SubInputRelease(static_cast<int>(step), flags, client, m_mode); break;
    case Step::kLine:
        DirectionStepDone(LineLButtonUp(flags, client.x, client.y, m_mode, obj), false, false, false);
        break;
    case Step::kPoint:
        ColumnPointStepDone(PointLButtonUp(flags, client.x, client.y, m_mode, obj), false, false, false);
        break;
    case Step::kIdle: break;
    }
}

// The right button stands for Enter: the step methods get the same arguments as from OnKeyDown
// with VK_RETURN.
int CColumnTool::OnRightRelease(UINT flags, POINT client) {
    CObject* obj = Object();
    if (!obj) return 0;
    switch (const Step step = CurrentStep()) {
    case Step::kCurve:
    case Step::kOffsetCurve:
    case Step::kTwoSided:
        GuideStepDone(m_ctx.SubInputRightRelease(static_cast<int>(step), flags, client, m_mode, obj), true, false,
                      false);
        break;
    case Step::kLine:
        DirectionStepDone(LineRButtonUp(flags, client.x, client.y, m_mode, obj), true, false, false);
        break;
    case Step::kPoint:
        ColumnPointStepDone(PointRButtonUp(flags, client.x, client.y, m_mode, obj), true, false, false);
        break;
    case Step::kNodeEdit:
    case Step::kIdle: break;
    }
    // The step above may have ended the input, but the click belonged to the tool, so the menu is
    // held back and 1 is returned during node editing too.
    m_ctx.KeepContextMenuAway();
    return 1;
}

void CColumnTool::OnMove(UINT flags, POINT client) {
    const Step step = CurrentStep();
    if (step == Step::kIdle) return;
    const POINT p = m_ctx.ToDesign(flags, client);
    UINT prompt = 0;
    CString text;
    switch (step) {
    case Step::kNodeEdit: prompt = kColumnNodeEditPrompt; break;
    case Step::kCurve:
        // The curve step serves both the rails and the texture line, so the guide role has to tell
        // which prompt fits.
        prompt = m_ctx.GuideRole() == kColumnRoleTexture ? kColumnTexturePrompt : kColumnOutlinePrompt;
        break;
    case Step::kOffsetCurve: prompt = kColumnOutlinePrompt; break;
    case Step::kTwoSided: {
        const CAlterCurve* a = m_ctx.Punch().alterCurve;
        text = LoadResString(kColumnOutlinePrompt, 0);
        // Before the first press there is no two-sided curve and the plain outline prompt is
        // shown. Once a side is active its name follows in brackets: 0 is the first side, any
        // higher value the second.
        if (a && a->m_nActiveSide >= 0) {
            text += "(";
            text += LoadResString(a->m_nActiveSide == 0 ? kColumnFirstSide : kColumnSecondSide, 0);
            text += ")";
        }
        break;
    }
    case Step::kLine: prompt = kColumnDirectionPrompt; break;
    case Step::kPoint: prompt = kColumnPointPrompt; break;
    case Step::kIdle: break;
    }
    if (prompt) text = LoadResString(prompt, 0);
    if (!text.IsEmpty()) m_ctx.SetPromptAt(text, p);
    switch (step) {
    case Step::kNodeEdit:
    case Step::kCurve:
    case Step::kOffsetCurve:
    case Step::kTwoSided:
        m_ctx.SubInputMove(static_cast<int>(step), flags, client, m_mode, Type(), Object());
        break;
    case Step::kLine: LineMouseMove(flags, client.x, client.y, m_mode); break;
    case Step::kPoint: PointMouseMove(flags, client.x, client.y, m_mode); break;
    case Step::kIdle: break;
    }
    if (step != Step::kNodeEdit) AppendFinishPrompt(p);
}

void CColumnTool::NextInputMethod() {
    // Steps through 0, 1, 2 and back to 0.
    const int method = (m_ctx.InputMethod() + 1) % 3;
    m_ctx.SetInputMethod(method);
    m_ctx.UpdatePunchCursor(1);
    CString text = LoadResString(kColumnMethodCaption, 0);
    text += ": ";
    // The remainder of a negative number is not positive: a stored method of -3 gives -2. The test
    // makes that load the unknown-method text instead of a string number below 4108.
    const bool known = method >= 0 && method <= 2;
    text += LoadResString(known ? kColumnFirstMethodName + static_cast<UINT>(method) : kColumnUnknownMethod, 0);
    m_ctx.ShowStatus(text);
}

void CColumnTool::OnKeyDown(UINT key, UINT repeat, UINT flags) {
    CObject* obj = Object();
    CStitchRun* run = Run();
    if (!obj) {
        if (key == VK_SHIFT) {
            NextInputMethod();
            return;
        }
    } else if (key == VK_SPACE && CurrentStep() == Step::kNodeEdit) {
        // Space leaves node editing. This case has to stand before the next one, whose conditions
        // (no guide open, an outline present) can hold during node editing too and would enter it
        // again.
        m_ctx.SetKeyResult(kColumnKeyTemporaryEdit);
        m_ctx.Punch().nodeEditObject = nullptr;
        m_ctx.UpdatePunchCursor(1);
        NextStep();
        // In letter mode the mouse capture is given up on entering node editing and taken again
        // here, so the two Space cases have to stay a pair.
        if (m_mode == kLetterMode && !m_ctx.HasCapture()) m_ctx.Capture();
        return;
    } else if (key == VK_SPACE && !m_ctx.GuideInputOpen() && run && run->CountGuidesOfRole(kRoleOutline) > 0) {
        m_ctx.SetKeyResult(kColumnKeyTemporaryEdit);
        SetStep(Step::kNodeEdit);
        m_ctx.Punch().nodeEditObject = obj;
        m_ctx.UpdatePunchCursor(1);
        if (m_mode == kLetterMode && m_ctx.HasCapture()) m_ctx.ReleaseCapture();
        return;
    } else if (key == 'Z') {
        // A zoom or pan in between; the input goes on where it was.
        m_ctx.NavigateInBetween(0, kColumnKeyNavigation);
        return;
    } else if (key == VK_TAB && !m_ctx.GuideInputOpen()) {
        // Tab goes back to steps already closed, provided the object takes them. From 0x7E both
        // bits are cleared, leaving 0x78, and NextStep then offers the texture line first. If the
        // vector texture setting is off, NextStep closes that bit again and goes on to the
        // direction lines.
        int& mask = m_ctx.Punch().stepMask;
        m_ctx.SetKeyResult(kColumnKeyReopen);
        if ((mask & kColumnMaskTexture) && run && run->TakesVectorTexture(1)) mask &= ~kColumnMaskTexture;
        if ((mask & kColumnMaskDirection) && m_ctx.InputMethod() != kMethodTwoSides && ColumnTakesDirection(run))
            mask &= ~kColumnMaskDirection;
        NextStep();
        return;
    }
    const bool enter = key == VK_RETURN, esc = key == VK_ESCAPE, back = key == VK_BACK;
    switch (const Step step = CurrentStep()) {
    case Step::kNodeEdit:
        if (m_ctx.SubInputKeyDown(static_cast<int>(step), key, repeat, flags, m_mode, obj)) EndInput();
        break;
    case Step::kCurve:
    case Step::kOffsetCurve:
    case Step::kTwoSided:
        // The flags say which key was pressed, but GuideStepDone looks at them just when the input
        // reports kResultNone, so a key that the input has used itself does not also act on the
        // finished guides.
        GuideStepDone(m_ctx.SubInputKeyDown(static_cast<int>(step), key, repeat, flags, m_mode, obj), enter, esc,
                      back);
        break;
    case Step::kLine: DirectionStepDone(LineKeyDown(key, m_mode, obj), enter, esc, back); break;
    case Step::kPoint: ColumnPointStepDone(PointKeyDown(key, m_mode, obj), enter, esc, back); break;
    case Step::kIdle: break;
    }
}

void CColumnTool::OnKeyUp(UINT key, UINT repeat, UINT flags) {
    CObject* obj = Object();
    if (!obj) return;
    const CStitchRun* run = Run();
    const Step step = CurrentStep();
    // Key-ups of keys that OnKeyDown took as commands are held back, so the inputs do not see a
    // release without its press. Space is tested against both states because the key-down has
    // already switched between them.
    if (key == VK_SPACE &&
        (step == Step::kNodeEdit || (!m_ctx.GuideInputOpen() && run && run->CountGuidesOfRole(kRoleOutline) > 0)))
        return;
    if ((key == VK_TAB || key == 'Z') && !m_ctx.GuideInputOpen()) return;
    switch (step) {
    case Step::kCurve:
    case Step::kOffsetCurve:
    case Step::kTwoSided: m_ctx.SubInputKeyUp(static_cast<int>(step), key, repeat, flags, m_mode, obj); break;
    case Step::kLine: LineKeyUp(key, m_mode); break;
    case Step::kPoint: PointKeyUp(key, m_mode); break;
    case Step::kNodeEdit:
    case Step::kIdle: break;
    }
}

// Works in three stages: close the steps that the settings or the object rule out, reopen the one
// step that the present state demands, then go to the first step still open. It can therefore be
// called after any change, whether a guide was added, removed or taken back.
void CColumnTool::NextStep() {
    CStitchRun* run = Run();
    if (!run) return;
    int& mask = m_ctx.Punch().stepMask;
    const int method = m_ctx.InputMethod();
    const int role = m_ctx.GuideRole();
    if (!g_embroiderySysParams.bSatinVectorTexture) mask |= kColumnMaskTexture;
    if (method == kMethodTwoSides || !ColumnTakesDirection(run)) mask |= kColumnMaskDirection;
    if (!ColumnTakesEntryExit(run)) mask |= kColumnMaskEntryExit;
    const CPunchInput& punch = m_ctx.Punch();
    const bool curveOpen = m_ctx.SubInputOpen(static_cast<int>(Step::kCurve));
    const bool outlineOpen = punch.offsetCurve || punch.alterCurve || (curveOpen && role == kRoleOutline);
    // At most one bit is reopened. An open guide brings back its own step, as after
    // ResumeLastGuide, and an invalid outline goes before everything else. A missing entry or exit
    // point reopens the last step even if Begin had closed it.
    if (!run->HasValidOutlines() || outlineOpen) mask &= ~kColumnMaskOutline;
    else if (curveOpen && role == kColumnRoleTexture) mask &= ~kColumnMaskTexture;
    else if (method != kMethodTwoSides && ColumnTakesDirection(run) && Line()) mask &= ~kColumnMaskDirection;
    else if (ColumnTakesEntryExit(run) &&
             (!run->CountGuidesOfRole(kRoleEntryPoint) || !run->CountGuidesOfRole(kRoleExitPoint)))
        mask &= ~kColumnMaskEntryExit;
    bool chosen = true;
    if (!(mask & kColumnMaskOutline)) {
        SetStep(OutlineStep());
        m_ctx.SetGuideRole(kRoleOutline);
    } else if (!(mask & kColumnMaskTexture)) {
        SetStep(Step::kCurve);
        m_ctx.SetGuideRole(kColumnRoleTexture);
    } else if (!(mask & kColumnMaskDirection)) {
        SetStep(Step::kLine);
        m_ctx.SetGuideRole(kRoleCrossLine);
    } else if (!(mask & kColumnMaskEntryExit)) {
        SetStep(Step::kPoint);
        // The entry point comes first; as soon as one exists, the same step asks for the exit
        // point.
        m_ctx.SetGuideRole(run->CountGuidesOfRole(kRoleEntryPoint) ? kRoleExitPoint : kRoleEntryPoint);
    } else {
        // With every step closed, the current step, guide role and pending pattern stay as they
        // are, and just the cursor is refreshed.
        chosen = false;
    }
    if (chosen) m_ctx.DropPendingPattern();
    m_ctx.UpdatePunchCursor(1);
}

bool CColumnTool::OutlineReady(const CStitchRun* run) const { return run->HasValidOutlines() != 0; }

// Returns true when no outline was left and the input has ended. The object may then be out of its
// slot, so callers must return without using the run again.
bool CColumnTool::RemoveLast() {
    CStitchRun* run = Run();
    if (!run) return false;
    RemoveLastGuide(run);
    if (run->CountGuidesOfRole(kRoleOutline) > 0) {
        NextStep();
        return false;
    }
    EndInput();
    return true;
}

// Returns true once the input has ended. The result of the input is handled first; the key flags
// count when it is kResultNone, which means that no guide was affected by the event.
bool CColumnTool::GuideStepDone(int result, bool enter, bool esc, bool backspace) {
    CStitchRun* run = Run();
    if (!run) return false;
    const bool complete = run->HasValidOutlines() != 0;
    const int method = m_ctx.InputMethod();
    int& mask = m_ctx.Punch().stepMask;
    switch (result) {
    case kResultDone:
        // The outline was the last thing needed: it is valid, the texture step is closed and the
        // object takes neither direction lines nor points. It then ends without waiting for Enter.
        if (complete && (mask & kColumnMaskTexture) && !NeedsDirectionStep(run, method) && !ColumnTakesEntryExit(run)) {
            EndInput();
            return true;
        }
        // Just the outline closes itself when it is valid. The texture bit is left clear after a
        // texture line, so NextStep offers another one until Enter closes the step.
        if (m_ctx.GuideRole() != kColumnRoleTexture && complete) mask |= kColumnMaskOutline;
        NextStep();
        return false;
    case kResultEnded:
        if (!run->CountGuidesOfRole(kRoleOutline)) {
            EndInput();
            return true;
        }
        return false;
    case kResultNone: break;
    default: return false;
    }
    if (enter) {
        if (m_ctx.GuideRole() == kColumnRoleTexture) {
            if (!NeedsDirectionStep(run, method) && !ColumnTakesEntryExit(run)) {
                EndInput();
                return true;
            }
            mask |= kColumnMaskTexture;
            NextStep();
            return false;
        }
        // This has to come before the completeness test below, which would otherwise ignore Enter
        // when a lone rail is not yet a valid outline.
        if (method == kMethodRails && run->CountGuidesOfRole(kRoleOutline) == 1) return RailToOffsetOutline();
        if (!complete) return false;
        if (!(mask & kColumnMaskTexture) || NeedsDirectionStep(run, method) || ColumnTakesEntryExit(run)) {
            mask |= kColumnMaskOutline;
            NextStep();
            return false;
        }
        EndInput();
        return true;
    }
    // An object without finished guides has nothing to take back or remove, so Backspace ends the
    // input.
    if (backspace && run->m_guides.IsEmpty()) {
        EndInput();
        return true;
    }
    // Backspace first tries to reopen the last guide. If that is not possible it acts like Esc,
    // which deletes the guide.
    if (backspace && ResumeLastGuide()) return false;
    if (esc || backspace) return RemoveLast();
    return false;
}

bool CColumnTool::ResumeLastGuide() {
    CStitchRun* run = Run();
    if (!run || run->m_guides.IsEmpty() || m_ctx.GuideInputOpen()) return false;
    // Counted before the guide goes: a rail (or a side) that leaves one
    // outline behind was the second one, shown in the second colour again;
    // an offset or two-sided outline that leaves none shows its drawn line so.
    const int outlines = run->CountGuidesOfRole(kRoleOutline);
    CObject* guide = m_ctx.TakeBackLastGuide(run, true);
    if (!guide) return false;
    const bool outline = m_ctx.GuideRole() == kRoleOutline;
    switch (ObjectTypeOf(guide)) {
    case ObjectType::Curve:
        if (outline && outlines == 2) SecondOutlineColour(static_cast<CCurve*>(guide)->m_style);
        break;
    case ObjectType::EdCurve:
        if (outline && outlines == 1) SecondOutlineColour(static_cast<CEdCurve*>(guide)->m_style);
        break;
    case ObjectType::AlterCurve:
        if (outline && outlines == 1) SecondOutlineColour(static_cast<CAlterCurve*>(guide)->m_side[1].m_style);
        break;
    default: break;
    }
    // NextStep sees the reopened guide and makes its step current, but it chooses the outline
    // input by the present method, hence the correction that follows.
    NextStep();
    // The step follows the input that was opened, whatever the method is now.
    if (m_ctx.Punch().offsetCurve) SetStep(Step::kOffsetCurve);
    else if (m_ctx.Punch().alterCurve) SetStep(Step::kTwoSided);
    m_ctx.RestartBandAtGuideEnd(guide);
    return true;
}

// Without a template, or if the outline is not a plain curve, the input ends with the rail
// unchanged.
bool CColumnTool::RailToOffsetOutline() {
    auto* fill = dynamic_cast<CStitchFill*>(Object());
    const CEdCurve* templ = m_ctx.DefaultOffsetOutline(Type());
    CObject* rail = fill ? fill->GetGuideOfRole(kRoleOutline) : nullptr;
    if (!templ || ObjectTypeOf(rail) != ObjectType::Curve) {
        EndInput();
        return true;
    }
    // The plain rail goes off the screen; the offset outline is drawn whole.
    bool converted = false;
    m_ctx.DrawInverted([&](DrawContext* dc) {
        // Inverted drawing over the same picture removes it, so this takes the rail off the
        // screen. If the conversion fails, the second call brings it back; after a success the
        // rail pointer is not used again.
        DrawObject(rail, dc);
        CObject* outline = fill->ConvertOutlineToOffsetCurve(templ);
        if (!outline) {
            DrawObject(rail, dc);
            return;
        }
        SetObjectEditing(outline, 1, nullptr);
        DrawObject(outline, dc);
        converted = true;
    });
    if (!converted) {
        EndInput();
        return true;
    }
    if (ColumnTakesDirection(fill) || ColumnTakesEntryExit(fill)) {
        m_ctx.Punch().stepMask |= kColumnMaskOutline;
        NextStep();
        // The object now has a single outline that is an offset curve. With method 1 a return to
        // the outline step uses the matching input, and GuideStepDone does not mistake that
        // outline for a lone rail.
        m_ctx.SetInputMethod(1);
        return false;
    }
    EndInput();
    return true;
}

bool CColumnTool::DirectionStepDone(int result, bool enter, bool esc, bool backspace) {
    CStitchRun* run = Run();
    if (!run) return false;
    if (result == kResultEnded) {
        if (!run->CountGuidesOfRole(kRoleOutline)) {
            EndInput();
            return true;
        }
        return false;
    }
    // A finished direction line changes nothing here, so the step stays open and more lines can
    // follow until Enter.
    if (result != kResultNone) return false;
    if (enter) {
        const bool yHeld = (GetKeyState('Y') & 0x8000) != 0;
        const bool nHeld = (GetKeyState('N') & 0x8000) != 0;
        // Default lines are made just when none was drawn. Holding N prevents them even if the
        // setting is on, and holding Y asks for them even if it is off; with both keys held, N
        // wins.
        if (m_ctx.InputMethod() != kMethodTwoSides && !run->CountGuidesOfRole(kRoleCrossLine) && !nHeld &&
            (yHeld || g_embroiderySysParams.bCreateDefaultDirection))
            run->CreateDefaultCrossLines(1, nullptr);
        if (ColumnTakesEntryExit(run)) {
            m_ctx.Punch().stepMask |= kColumnMaskDirection;
            NextStep();
            return false;
        }
        EndInput();
        return true;
    }
    // Removing or taking back a guide works as in the other steps, so GuideStepDone does it, with
    // enter false to skip its Enter branch.
    if (esc || backspace) return GuideStepDone(kResultNone, false, esc, backspace);
    return false;
}

bool CColumnTool::ColumnPointStepDone(int result, bool enter, bool esc, bool backspace) {
    CStitchRun* run = Run();
    if (!run) return false;
    if (result == kResultDone) {
        // After the entry point the exit count is still 0, so NextStep switches the role to the
        // exit point. When that one is placed the count is 1 and the input ends.
        if (run->CountGuidesOfRole(kRoleExitPoint) == 1) {
            EndInput();
            return true;
        }
        NextStep();
        return false;
    }
    if (result == kResultEnded) {
        if (!run->CountGuidesOfRole(kRoleOutline)) {
            EndInput();
            return true;
        }
        return false;
    }
    if (result != kResultNone) return false;
    if (enter) {
        if (!run->HasValidOutlines()) {
            EndInput();
            return true;
        }
        // Kept before NextStep changes it. Enter has a point made from the rails for the present
        // role: pressed on the entry point it goes on to the next step, pressed on the exit point
        // it ends the input.
        const int role = m_ctx.GuideRole();
        if (CPOINT* made = CStitchFill::CreateGuideFromRails(run, role, 1, nullptr, 1))
            m_ctx.DrawInverted([made](DrawContext* dc) { made->DrawAllNodeMarks(dc); });
        if (role == kRoleEntryPoint) {
            NextStep();
            return false;
        }
        EndInput();
        return true;
    }
    if (esc || backspace) return GuideStepDone(kResultNone, false, esc, backspace);
    return false;
}

void CColumnTool::EndInput() {
    // A reference to the slot itself, so that the letter branch can empty it below.
    CObject*& slot = m_ctx.Punch().Slot(Type());
    // Two-sided outlines leave their input state with the object.
    if (auto* fill = dynamic_cast<CStitchFill*>(Run())) fill->SetAlterCurveInputActive(0);
    if (m_mode != kLetterMode) {
        End();
        return;
    }
    // The letter-library tool takes the object as a stroke of its letter.
    CObject* obj = slot;
    // The slot is emptied before the stroke is handed over, so the letter and the punching input
    // do not both hold the object, and the next press finds no object and starts a new one.
    slot = nullptr;
    m_ctx.ReleaseCapture();
    m_ctx.SetGuideRole(0);
    m_ctx.DropPendingPattern();
    m_ctx.Punch().nodeEditObject = nullptr;
    m_ctx.SetToolSubState(m_ctx.LetterSatinState());
    if (obj) m_ctx.HandStrokeToLetter(obj);
}

namespace {

struct ColumnToolId {
    int tool;
    int type;
};
// Pairs of tool number and object type. The numbers do not run in parallel (tool 28 makes type
// 202, tool 24 type 205), so the type cannot be calculated from the tool.
constexpr ColumnToolId kColumnTools[] = {{28, 202}, {26, 203}, {25, 204}, {24, 205}, {27, 206}, {29, 207},
                                         {34, 208}, {43, 213}, {44, 214}, {45, 215}, {46, 216}, {47, 217},
                                         {48, 218}, {56, 223}, {53, 221}};

// The row is a template argument, which gives each tool its own plain function with the type built
// in. The mode keeps its default, so these tools punch into the design.
template <int I>
std::unique_ptr<CTool> MakeColumnTool(CToolContext& context) {
    return std::make_unique<CColumnTool>(context, kColumnTools[I].type);
}

template <int... I>
void RegisterColumnToolsOf(std::integer_sequence<int, I...>) {
    (RegisterToolClass(kColumnTools[I].tool, &MakeColumnTool<I>), ...);
}

}  // namespace

void RegisterColumnTools() {
    // The sequence takes its length from the table, so a new row is registered without a change
    // here.
    RegisterColumnToolsOf(std::make_integer_sequence<int, static_cast<int>(std::size(kColumnTools))>{});
}
