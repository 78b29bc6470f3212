// The region-fill punching tools: outlines, textures and boundaries, the
// direction line, then the entry and exit points.
#include "view/tools/punching/regionfilltools.h"

#include <memory>

#include "foundation/objectlist.h"
#include "foundation/restext.h"
#include "objects/curves/curve.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/shapes/point.h"
#include "objects/stitchfill.h"
#include "objects/stitchrun.h"
#include "platform/win/winmsg.h"
#include "view/tools/input/nodeinput.h"
#include "view/tools/punching/punchinput.h"
#include "view/tooltable.h"

namespace {

constexpr int kMaskEntryExit = 0x01;
constexpr int kMaskDirection = 0x02;
constexpr int kMaskVectorTexture = 0x04;
constexpr int kMaskSatinBoundary = 0x08;
constexpr int kMaskSlantBoundary = 0x10;
constexpr int kMaskPatternBoundary = 0x20;
constexpr int kMaskBoundaries = kMaskSatinBoundary | kMaskSlantBoundary | kMaskPatternBoundary;
constexpr int kMaskOutline = 0x40;
constexpr int kMaskAreaSteps = kMaskOutline | kMaskVectorTexture | kMaskBoundaries;  // 0x7C

constexpr int kTatamiType = 209;
constexpr int kMotifFillType = 211;

constexpr int kRoleVectorTexture = 16;
constexpr int kRoleSatinBoundary = 17;
constexpr int kRolePatternBoundary = 700;
constexpr int kRoleBitmapBoundary = 701;
constexpr int kRoleSlantBoundary = 703;
constexpr int kRoleMotif = 704;

constexpr UINT kIdNodeEditPrompt = 3867;       // "临时编辑"
constexpr UINT kIdDirectionPrompt = 3870;      // "输入方向线"
constexpr UINT kIdTexturePrompt = 3871;        // "输入矢量纹理"
constexpr UINT kIdOutlinePrompt = 3872;        // "输入轮廓线"
constexpr UINT kIdSatinBoundaryPrompt = 3873;  // "输入挨针纹理"
constexpr UINT kIdSlantPrompt = 3874;          // "输入斜纹边界"
constexpr UINT kIdPatternPrompt = 3875;        // "输入图案纹理边界"
constexpr UINT kIdPointPrompt = 3879;          // "输入入/出口"

constexpr int kKeyTemporaryEdit = 15;
constexpr int kKeyNavigation = 16;
constexpr int kKeyReopen = 17;
constexpr UINT kKeyZ = 'Z';

bool TakesDirection(const CStitchRun* run) { return run && run->TakesCrossLineInput(); }
bool TakesEntryExit(const CStitchRun* run) { return run && run->NeedsEntryExit(1); }
bool HasOutline(const CStitchRun* run) { return run && run->CountGuidesOfRole(kRoleOutline) > 0; }

// The step bit that stands for a boundary role; 0 for other roles.
int StepOfRole(int role) {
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
    ObjectStyle* style = fill ? GetObjectRoleField(guide) : nullptr;
    if (!style || !IsAnyPatternRole(style->role) || !style->patternLink) return nullptr;
    if (IndexOfPosition(fill->m_patterns, style->patternLink) < 0) return nullptr;
    CObject* pattern = fill->m_patterns.GetAt(style->patternLink);
    fill->m_patterns.RemoveAt(style->patternLink);
    style->patternLink = nullptr;
    return pattern;
}

// The reopening of Tab: the outline and, for a tatami, the texture and
// boundary steps.
void ReopenAreaSteps(int& mask, int type, const CStitchRun* run) {
    mask &= ~kMaskOutline;
    if (type == kTatamiType) mask &= ~kMaskBoundaries;
    if (run && run->TakesTexturePatterns()) mask &= ~kMaskVectorTexture;
}

}  // namespace

bool CRegionFillTool::ChooseRole() {
    CStitchRun* run = Run();
    const int mask = m_ctx.Punch().stepMask;
    if (!run || SubState() == kStateNodeEdit || (mask & kMaskAreaSteps) == kMaskAreaSteps || m_ctx.GuideInputOpen())
        return false;
    const int role = m_ctx.ChosenGuideRole();
    m_ctx.SetToolSubState(kStateCurve);
    const int step = StepOfRole(role);
    if (step && step != kMaskPatternBoundary && !(mask & step)) {
        m_ctx.SetGuideRole(role);
        m_ctx.DropPendingPattern();
        return true;
    }
    if (role == kRolePatternBoundary && !(mask & kMaskPatternBoundary)) {
        m_ctx.SetGuideRole(kRolePatternBoundary);
        if (m_ctx.HasBoundaryPattern()) return true;
    }
    // One more outline curve.
    m_ctx.SetGuideRole(kRoleOutline);
    m_ctx.DropPendingPattern();
    return false;
}

bool CRegionFillTool::PreparePattern() {
    const int role = m_ctx.GuideRole();
    if (role != kRolePatternBoundary && role != kRoleBitmapBoundary && role != kRoleSlantBoundary) return true;
    CObject* pattern = m_ctx.CopyBoundaryPattern(role, Type());
    m_ctx.DropPendingPattern();
    if (pattern) {
        m_ctx.SetPendingPattern(pattern);
        return true;
    }
    // Nothing to pair the boundary with: the curve becomes an outline.
    m_ctx.SetGuideRole(kRoleOutline);
    return false;
}

void CRegionFillTool::OnPress(UINT flags, POINT client) {
    if (!m_ctx.CanCreateObjects()) return;
    CObject* obj = Object();
    if (obj) {
        ChooseRole();
    } else {
        m_ctx.Punch().stepMask = Type() == kTatamiType ? 0 : 0x3E;
        m_ctx.SetToolSubState(kStateCurve);
        m_ctx.SetGuideRole(kRoleOutline);
        m_ctx.DropPendingPattern();
        m_ctx.UpdatePunchCursor(0);
        m_ctx.CollectSnapObjects();
    }
    bool started = false;
    switch (SubState()) {
    case kStateNodeEdit: m_ctx.SubInputPress(kStateNodeEdit, flags, client, kPunchMode, Type(), obj); break;
    case kStateCurve: {
        const bool had = m_ctx.SubInputOpen(kStateCurve);
        m_ctx.SubInputPress(kStateCurve, flags, client, kPunchMode, Type(), obj);
        started = !had && m_ctx.SubInputOpen(kStateCurve);
        break;
    }
    case kStateLine: {
        const bool had = Line() != nullptr;
        LineLButtonDown(flags, client.x, client.y, kPunchMode);
        started = !had && Line();
        break;
    }
    case kStatePoint: {
        const bool had = Point() != nullptr;
        PointLButtonDown(flags, client.x, client.y, kPunchMode, -1, nullptr);
        started = !had && Point();
        break;
    }
    default: break;
    }
    if (started && (obj || m_ctx.CreatePunchObject(Type()))) {
        PreparePattern();
        return;
    }
    if (obj) return;
    // Nothing to punch into: the press is undone and the tool stays idle.
    if (m_ctx.SubInputOpen(kStateCurve)) m_ctx.SubInputCancel(kStateCurve, kPunchMode);
    m_ctx.SetToolSubState(0);
    m_ctx.SetGuideRole(0);
    m_ctx.DropSnapObjects();
}

void CRegionFillTool::OnRelease(UINT flags, POINT client) {
    CObject* obj = Object();
    switch (const int state = SubState()) {
    case kStateNodeEdit:
    case kStateCurve: m_ctx.SubInputRelease(state, flags, client, kPunchMode); break;
    case kStateLine:
        DirectionStepDone(LineLButtonUp(flags, client.x, client.y, kPunchMode, obj), false, false, false);
        break;
    case kStatePoint:
        PointStepDone(PointLButtonUp(flags, client.x, client.y, kPunchMode, obj), false, false, false);
        break;
    default: break;
    }
}

int CRegionFillTool::OnRightRelease(UINT flags, POINT client) {
    CObject* obj = Object();
    if (!obj) return 0;
    switch (SubState()) {
    case kStateCurve:
        GuideStepDone(m_ctx.SubInputRightRelease(kStateCurve, flags, client, kPunchMode, obj), true, false, false);
        break;
    case kStateLine:
        DirectionStepDone(LineRButtonUp(flags, client.x, client.y, kPunchMode, obj), true, false, false);
        break;
    case kStatePoint:
        PointStepDone(PointRButtonUp(flags, client.x, client.y, kPunchMode, obj), true, false, false);
        break;
    default: break;
    }
    m_ctx.KeepContextMenuAway();
    return 1;
}

void CRegionFillTool::OnMove(UINT flags, POINT client) {
    const POINT p = m_ctx.ToDesign(flags, client);
    UINT prompt = 0;
    const int state = SubState();
    switch (state) {
    case kStateNodeEdit: prompt = kIdNodeEditPrompt; break;
    case kStateCurve: {
        // The open curve's role, else the kind the next press will take.
        const int role = m_ctx.SubInputOpen(kStateCurve) ? m_ctx.GuideRole() : m_ctx.ChosenGuideRole();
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
    default: return;
    }
    m_ctx.SetPromptAt(LoadResString(prompt, 0), p);
    switch (state) {
    case kStateNodeEdit:
    case kStateCurve: m_ctx.SubInputMove(state, flags, client, kPunchMode, Type(), Object()); break;
    case kStateLine: LineMouseMove(flags, client.x, client.y, kPunchMode); break;
    case kStatePoint: PointMouseMove(flags, client.x, client.y, kPunchMode); break;
    default: break;
    }
    if (state != kStateNodeEdit) AppendFinishPrompt(p);
}

void CRegionFillTool::OnKeyDown(UINT key, UINT repeat, UINT flags) {
    CObject* obj = Object();
    CStitchRun* run = Run();
    if (obj) {
        if (key == VK_SPACE && SubState() == kStateNodeEdit) {
            m_ctx.SetKeyResult(kKeyTemporaryEdit);
            m_ctx.Punch().nodeEditObject = nullptr;
            m_ctx.UpdatePunchCursor(1);
            NextStep();
            return;
        }
        if (key == VK_SPACE && !m_ctx.GuideInputOpen() && HasOutline(run)) {
            m_ctx.SetKeyResult(kKeyTemporaryEdit);
            m_ctx.SetToolSubState(kStateNodeEdit);
            m_ctx.Punch().nodeEditObject = obj;
            m_ctx.UpdatePunchCursor(1);
            return;
        }
        if (key == kKeyZ) {
            // A zoom or pan in between; the input goes on where it was.
            m_ctx.NavigateInBetween(0, kKeyNavigation);
            return;
        }
        if (key == VK_TAB && !m_ctx.GuideInputOpen()) {
            m_ctx.SetKeyResult(kKeyReopen);
            ReopenAreaSteps(m_ctx.Punch().stepMask, Type(), run);
            NextStep();
            return;
        }
    }
    const bool enter = key == VK_RETURN, esc = key == VK_ESCAPE, back = key == VK_BACK;
    switch (SubState()) {
    case kStateNodeEdit:
        if (m_ctx.SubInputKeyDown(kStateNodeEdit, key, repeat, flags, kPunchMode, obj)) End();
        break;
    case kStateCurve:
        GuideStepDone(m_ctx.SubInputKeyDown(kStateCurve, key, repeat, flags, kPunchMode, obj), enter, esc, back);
        break;
    case kStateLine: DirectionStepDone(LineKeyDown(key, kPunchMode, obj), enter, esc, back); break;
    case kStatePoint: PointStepDone(PointKeyDown(key, kPunchMode, obj), enter, esc, back); break;
    default: break;
    }
}

void CRegionFillTool::OnKeyUp(UINT key, UINT repeat, UINT flags) {
    CObject* obj = Object();
    if (obj) {
        if (key == VK_SPACE && (SubState() == kStateNodeEdit || (!m_ctx.GuideInputOpen() && HasOutline(Run()))))
            return;
        if (key == kKeyZ || (key == VK_TAB && !m_ctx.GuideInputOpen())) return;
    }
    switch (SubState()) {
    case kStateCurve: m_ctx.SubInputKeyUp(kStateCurve, key, repeat, flags, kPunchMode, obj); break;
    case kStateLine: LineKeyUp(key, kPunchMode); break;
    case kStatePoint: PointKeyUp(key, kPunchMode); break;
    default: break;
    }
}

void CRegionFillTool::NextStep() {
    CStitchRun* run = Run();
    if (!run) return;
    int& mask = m_ctx.Punch().stepMask;
    if (!TakesDirection(run)) mask |= kMaskDirection;
    if (!TakesEntryExit(run)) mask |= kMaskEntryExit;
    const bool curveOpen = m_ctx.SubInputOpen(kStateCurve);
    const bool pending = m_ctx.PendingPattern() != nullptr;
    if (!HasOutline(run) || curveOpen || pending) {
        mask &= kMaskEntryExit | kMaskDirection | 0x80;
    } else if (TakesDirection(run) && (!run->CountGuidesOfRole(kRoleCrossLine) || Line())) {
        mask &= ~kMaskDirection;
    } else if (!run->CountGuidesOfRole(kRoleEntryPoint) || !run->CountGuidesOfRole(kRoleExitPoint)) {
        mask &= ~kMaskEntryExit;
    }
    if (pending || curveOpen) {
        m_ctx.SetToolSubState(kStateCurve);
    } else if (Line()) {
        m_ctx.SetToolSubState(kStateLine);
    } else if (!Point()) {
        bool chosen = true;
        if (!(mask & kMaskOutline)) {
            m_ctx.SetToolSubState(kStateCurve);
            m_ctx.SetGuideRole(kRoleOutline);
        } else if (!(mask & kMaskDirection)) {
            m_ctx.SetToolSubState(kStateLine);
            m_ctx.SetGuideRole(kRoleCrossLine);
        } else if (!(mask & kMaskEntryExit)) {
            m_ctx.SetToolSubState(kStatePoint);
            m_ctx.SetGuideRole(run->CountGuidesOfRole(kRoleEntryPoint) ? kRoleExitPoint : kRoleEntryPoint);
        } else {
            chosen = false;
        }
        if (chosen) m_ctx.DropPendingPattern();
    }
    m_ctx.UpdatePunchCursor(1);
}

bool CRegionFillTool::OutlineReady(const CStitchRun* run) const { return HasOutline(run); }

bool CRegionFillTool::GuideStepDone(int result, bool enter, bool esc, bool backspace) {
    CStitchRun* run = Run();
    if (!run) return false;
    const bool complete = HasOutline(run);
    if (result == kResultDone) {
        if (complete && !TakesDirection(run) && !TakesEntryExit(run)) {
            End();
            return true;
        }
        NextStep();
        return false;
    }
    if (result == kResultEnded) {
        if (complete) return false;
        End();
        return true;
    }
    if (result != kResultNone) return false;
    if (enter) {
        if (!complete) return false;
        if (TakesDirection(run) || TakesEntryExit(run)) {
            // The outline, texture and boundary steps close together.
            m_ctx.Punch().stepMask |= kMaskAreaSteps;
            NextStep();
            return false;
        }
        End();
        return true;
    }
    if (backspace && run->m_guides.IsEmpty()) {
        End();
        return true;
    }
    if (backspace && ResumeLastGuide()) return false;
    if (!esc && !backspace) return false;
    // A boundary's pattern goes with it.
    if (!run->m_guides.IsEmpty()) delete TakePairedPattern(dynamic_cast<CStitchFill*>(run), run->m_guides.GetTail());
    RemoveLastGuide(run);
    if (HasOutline(run)) {
        NextStep();
        return false;
    }
    End();
    return true;
}

bool CRegionFillTool::DirectionStepDone(int result, bool enter, bool esc, bool backspace) {
    CStitchRun* run = Run();
    if (!run) return false;
    if (result == kResultNone && enter) {
        if (!run->CountGuidesOfRole(kRoleCrossLine)) run->CreateDefaultCrossLines(1, nullptr);
        m_ctx.Refresh();
        result = kResultDone;
    }
    if (result == kResultDone) {
        // One direction line closes the step.
        if (TakesEntryExit(run)) {
            m_ctx.Punch().stepMask |= kMaskDirection;
            NextStep();
            return false;
        }
        End();
        return true;
    }
    if (result == kResultEnded) {
        if (HasOutline(run)) return false;
        End();
        return true;
    }
    if (result == kResultNone && (esc || backspace)) return GuideStepDone(kResultNone, false, esc, backspace);
    return false;
}

bool CRegionFillTool::ResumeLastGuide() {
    CStitchRun* run = Run();
    if (!run || run->m_guides.IsEmpty()) return false;
    const bool curve = dynamic_cast<CCurve*>(run->m_guides.GetTail()) != nullptr;
    CObject* guide = m_ctx.TakeBackLastGuide(run, true);
    if (!guide) return false;
    if (curve) {
        // A boundary takes its pattern back; finishing it again pairs them.
        if (CObject* pattern = TakePairedPattern(dynamic_cast<CStitchFill*>(run), guide)) {
            m_ctx.DropPendingPattern();
            m_ctx.SetPendingPattern(pattern);
        }
        ReopenAreaSteps(m_ctx.Punch().stepMask, Type(), run);
    }
    NextStep();
    m_ctx.RestartBandAtGuideEnd(guide);
    return true;
}

void RegisterRegionFillTools() {
    RegisterToolClass(30, [](CToolContext& context) -> std::unique_ptr<CTool> {
        return std::make_unique<CRegionFillTool>(context, kTatamiType);
    });
    RegisterToolClass(35, [](CToolContext& context) -> std::unique_ptr<CTool> {
        return std::make_unique<CRegionFillTool>(context, kMotifFillType);
    });
}
