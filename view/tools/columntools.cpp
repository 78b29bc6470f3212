// The column family of the punching tools: every stitch object that lies
// between two rails (satin and its relatives, the special shapes). Its
// outline, texture lines, direction lines and entry and exit points are
// entered one step after the other with the node inputs, then the object is
// inserted.
#include "document/objectparamset.h"
#include "foundation/colors.h"
#include "foundation/devsettings.h"
#include "foundation/linkline.h"
#include "foundation/objectlist.h"
#include "foundation/restext.h"
#include "objects/altercurve.h"
#include "objects/curve.h"
#include "objects/edcurve.h"
#include "objects/line.h"
#include "objects/objectdispatch.h"
#include "objects/point.h"
#include "objects/stitchfill.h"
#include "objects/stitchrun.h"
#include "platform/win/cwnd.h"
#include "platform/win/keystate.h"
#include "shell/mainframe.h"
#include "shell/mainframeshared.h"
#include "view/drawingview.h"
#include "view/tools/punchinput.h"
#include "view/tools/linetools.h"
#include "view/tools/nodeinput.h"
#include "view/tooltable.h"

#include <iterator>
#include <utility>

namespace {

constexpr int kMaskEntryExit = 0x01;
constexpr int kMaskDirection = 0x02;
constexpr int kMaskTexture = 0x04;
constexpr int kMaskFillSteps = 0x38;
constexpr int kMaskOutline = 0x40;

constexpr int kRoleTexture = 16;  // a vector-texture line

constexpr int kStateNodeEdit = 6;
constexpr int kStateOffsetCurve = 17;
constexpr int kStateCurve = 21;
constexpr int kStateLine = 36;
constexpr int kStatePoint = 37;
constexpr int kStateTwoSided = 42;

constexpr UINT kIdNodeEditPrompt = 3867;  // "临时编辑"
constexpr UINT kIdDirectionPrompt = 3870;
constexpr UINT kIdTexturePrompt = 3871;
constexpr UINT kIdOutlinePrompt = 3872;
constexpr UINT kIdPointPrompt = 3879;
constexpr UINT kIdFirstSide = 3877;   // "第一边"
constexpr UINT kIdSecondSide = 3878;  // "第二边"
constexpr UINT kIdMethodCaption = 4107;  // "当前输入法"
constexpr UINT kIdFirstMethodName = 4108;
constexpr UINT kIdUnknownMethod = 4111;

bool IsColumnType(int type) {
    return (type >= 202 && type <= 208) || (type >= 213 && type <= 218) || type == 221 || type == 223;
}

CStitchRun* RunOf(CObject* obj) { return dynamic_cast<CStitchRun*>(obj); }

int OutlineState(int method) {
    return method == 1 ? kStateOffsetCurve : method == 2 ? kStateTwoSided : kStateCurve;
}

bool TakesDirection(const CStitchRun* run) { return run && run->TakesCrossLineInput(); }
bool TakesEntryExit(const CStitchRun* run) { return run && run->NeedsEntryExit(1); }

}  // namespace

CObject* CDrawingView::GetColumnInputObject(int type) { return IsColumnType(type) ? PunchSlot(type) : nullptr; }

int CDrawingView::CreateColumnObject(int type) { return IsColumnType(type) ? CreatePunchObject(type) : 0; }

int CDrawingView::BeginColumnInput(int type, int mode) {
    int mask = 0;
    if (!(type == 202 || type == 203) || !g_embroiderySysParams.bSatinVectorTexture) mask |= kMaskTexture;
    mask |= kMaskFillSteps;
    if (type == 204 || type == 206 || type == 221) mask |= kMaskEntryExit;
    if (type == 208 || (type >= 213 && type <= 218) || type == 223) mask |= kMaskEntryExit | kMaskDirection;
    Punch().stepMask = mask;
    m_nToolState = OutlineState(m_nTwoLineInput);
    m_nGuideRole = kRoleOutline;
    DropPendingPattern(*this);
    UpdateToolCursor(1, 0, 2);
    if (mode == 2) CollectFlaggedObjects(8, nullptr);
    return 1;
}

void CDrawingView::ColumnLButtonDown(int type, UINT flags, int x, int y, int mode) {
    if (!CheckToolObjectTypeShown()) return;
    CObject* obj = GetColumnInputObject(type);
    if (!obj) BeginColumnInput(type, mode);
    switch (m_nToolState) {
    case kStateCurve: {
        const bool had = m_nodeInput.curve != nullptr;
        CurveLButtonDown(flags, x, y, mode);
        CCurve* started = had ? nullptr : m_nodeInput.curve;
        if (!started) break;
        CStitchRun* run = RunOf(obj);
        if (run) {
            // The second rail is drawn in its own colour while it is entered.
            if (started->m_style.role == kRoleOutline && run->CountGuidesOfRole(kRoleOutline) == 1) {
                started->m_style.role = 0;
                CCurve::SetStyleColor(started->m_style, m_SatinObjOutline2Col, started->m_style.paletteIndex);
            }
        } else {
            CreateColumnObject(type);
        }
        break;
    }
    case kStateOffsetCurve: {
        const bool had = Punch().offsetCurve != nullptr;
        OffsetCurveLButtonDown(flags, x, y, mode, obj, type);
        CEdCurve* started = had ? nullptr : Punch().offsetCurve;
        if (!started || obj) break;
        // The curve the user draws shows in the second outline colour.
        if (started->m_style.role == kRoleOutline) {
            started->m_style.role = 0;
            CCurve::SetStyleColor(started->m_style, m_SatinObjOutline2Col, started->m_style.paletteIndex);
        }
        CreateColumnObject(type);
        break;
    }
    case kStateTwoSided: {
        const bool had = Punch().alterCurve != nullptr;
        AlterCurveLButtonDown(flags, x, y, mode);
        CAlterCurve* started = had ? nullptr : Punch().alterCurve;
        if (!started || obj) break;
        if (started->m_style.role == kRoleOutline) {
            CCurve& second = started->m_side[1];
            second.m_style.role = 0;
            CCurve::SetStyleColor(second.m_style, m_SatinObjOutline2Col, second.m_style.paletteIndex);
        }
        CreateColumnObject(type);
        break;
    }
    case kStateNodeEdit: PunchNodeEditLButtonDown(flags, x, y, mode); break;
    case kStateLine: {
        const bool had = LinePoint().Line() != nullptr;
        LinePoint().LineLButtonDown(flags, x, y, mode);
        if (!had && LinePoint().Line() && !obj) CreateColumnObject(type);
        break;
    }
    case kStatePoint: {
        const bool had = LinePoint().Point() != nullptr;
        LinePoint().PointLButtonDown(flags, x, y, mode, -1, nullptr);
        if (!had && LinePoint().Point() && !obj) CreateColumnObject(type);
        break;
    }
    default: break;
    }
}

void CDrawingView::ColumnLButtonUp(int type, UINT flags, int x, int y, int mode) {
    CObject* obj = GetColumnInputObject(type);
    switch (m_nToolState) {
    case kStateCurve: CurveLButtonUp(flags, x, y, mode); break;
    case kStateOffsetCurve: OffsetCurveLButtonUp(flags, x, y, mode); break;
    case kStateTwoSided: AlterCurveLButtonUp(flags, x, y, mode); break;
    case kStateNodeEdit: PunchNodeEditLButtonUp(flags, x, y); break;
    case kStateLine: ColumnDirectionStepDone(type, LinePoint().LineLButtonUp(flags, x, y, mode, obj), 0, 0, 0, mode); break;
    case kStatePoint: ColumnPointStepDone(type, LinePoint().PointLButtonUp(flags, x, y, mode, obj), 0, 0, 0, mode); break;
    default: break;
    }
}

void CDrawingView::ColumnRButtonDown(int, UINT flags, int x, int y, int) {
    switch (m_nToolState) {
    case kStateCurve:
    case kStateOffsetCurve:
    case kStateTwoSided:
    case kStateLine:
    case kStatePoint: OnNodeInputEventNoOp(flags, x, y); break;
    default: break;
    }
}

int CDrawingView::ColumnRButtonUp(int type, UINT flags, int x, int y, int mode) {
    CObject* obj = GetColumnInputObject(type);
    if (!obj) return 1;
    switch (m_nToolState) {
    case kStateCurve: ColumnOutlineStepDone(type, CurveRButtonUp(flags, x, y, mode, obj), 1, 0, 0, mode); break;
    case kStateOffsetCurve:
        ColumnOutlineStepDone(type, OffsetCurveRButtonUp(flags, x, y, mode, obj), 1, 0, 0, mode);
        break;
    case kStateTwoSided: ColumnOutlineStepDone(type, AlterCurveRButtonUp(flags, x, y, mode, obj), 1, 0, 0, mode); break;
    case kStateLine: ColumnDirectionStepDone(type, LinePoint().LineRButtonUp(flags, x, y, mode, obj), 1, 0, 0, mode); break;
    case kStatePoint: ColumnPointStepDone(type, LinePoint().PointRButtonUp(flags, x, y, mode, obj), 1, 0, 0, mode); break;
    default: break;
    }
    if (CMainFrame* frame = GetMainFrame()) frame->m_bSuppressContextMenu = 1;
    return 0;
}

void CDrawingView::ColumnMouseMove(int, UINT flags, int x, int y, int mode) {
    if (m_nToolState == 0) return;
    POINT p{};
    InputPointFromDigitizer(static_cast<int>(flags), x, y, p);
    UINT prompt = 0;
    CString text;
    switch (m_nToolState) {
    case kStateNodeEdit: prompt = kIdNodeEditPrompt; break;
    case kStateCurve: prompt = m_nGuideRole == kRoleTexture ? kIdTexturePrompt : kIdOutlinePrompt; break;
    case kStateOffsetCurve: prompt = kIdOutlinePrompt; break;
    case kStateTwoSided: {
        const CAlterCurve* a = Punch().alterCurve;
        text = LoadResString(kIdOutlinePrompt, 0);
        if (a && a->m_nActiveSide >= 0) {
            text += "(";
            text += LoadResString(a->m_nActiveSide == 0 ? kIdFirstSide : kIdSecondSide, 0);
            text += ")";
        }
        break;
    }
    case kStateLine: prompt = kIdDirectionPrompt; break;
    case kStatePoint: prompt = kIdPointPrompt; break;
    default: break;
    }
    if (prompt) text = LoadResString(prompt, 0);
    if (!text.IsEmpty()) SetToolPromptAt(text, p.x, p.y);
    switch (m_nToolState) {
    case kStateNodeEdit: PunchNodeEditMouseMove(flags, x, y); break;
    case kStateCurve: CurveMouseMove(flags, x, y, mode); break;
    case kStateOffsetCurve: OffsetCurveMouseMove(flags, x, y, mode); break;
    case kStateTwoSided: AlterCurveMouseMove(flags, x, y, mode); break;
    case kStateLine: LinePoint().LineMouseMove(flags, x, y, mode); break;
    case kStatePoint: LinePoint().PointMouseMove(flags, x, y, mode); break;
    default: break;
    }
}

int CDrawingView::ColumnKeyDown(int type, UINT key, UINT repeat, UINT keyFlags, int mode) {
    CObject* obj = GetColumnInputObject(type);
    int answer = 0;
    if (!obj) {
        if (key == VK_SHIFT) {
            m_nTwoLineInput = (m_nTwoLineInput + 1) % 3;
            UpdateToolCursor(1, 0, 2);
            CString text = LoadResString(kIdMethodCaption, 0);
            text += ": ";
            const bool known = m_nTwoLineInput >= 0 && m_nTwoLineInput <= 2;
            text += LoadResString(known ? kIdFirstMethodName + static_cast<UINT>(m_nTwoLineInput) : kIdUnknownMethod, 0);
            ShowStatusMessage(text, 0);
            return 0;
        }
        if (key == VK_RETURN) answer = 1;
    } else if (key == VK_SPACE && m_nToolState == kStateNodeEdit) {
        m_nKeyResult = 15;
        Punch().nodeEditObject = nullptr;
        UpdateToolCursor(1, 0, 2);
        ColumnNextStep(type, mode);
        if (mode == 3 && GetCapture() != this) SetCapture();
        return 0;
    } else if (key == VK_SPACE && !IsGuideInputActive() && RunOf(obj) && RunOf(obj)->CountGuidesOfRole(kRoleOutline) > 0) {
        m_nKeyResult = 15;
        m_nToolState = kStateNodeEdit;
        Punch().nodeEditObject = obj;
        UpdateToolCursor(1, 0, 2);
        if (mode == 3 && GetCapture() == this) ReleaseCapture();
        return 0;
    } else if (key == 'Z') {
        // A zoom or pan in between; the input goes on where it was.
        BeginTemporaryNavigation(0, 16, 0);
        return 0;
    } else if (key == VK_TAB && !IsGuideInputActive()) {
        CStitchRun* run = RunOf(obj);
        m_nKeyResult = 17;
        if ((Punch().stepMask & kMaskTexture) && run && run->TakesVectorTexture(1)) Punch().stepMask &= ~kMaskTexture;
        if ((Punch().stepMask & kMaskDirection) && m_nTwoLineInput != 2 && TakesDirection(run))
            Punch().stepMask &= ~kMaskDirection;
        ColumnNextStep(type, mode);
        return 0;
    }
    const int enter = key == VK_RETURN, esc = key == VK_ESCAPE, back = key == VK_BACK;
    switch (m_nToolState) {
    case kStateNodeEdit:
        if (PunchNodeEditKeyDown(key, repeat, keyFlags)) EndColumnInput(type, mode);
        break;
    case kStateCurve:
        ColumnOutlineStepDone(type, CurveKeyDown(key, repeat, keyFlags, mode, obj), enter, esc, back, mode);
        break;
    case kStateOffsetCurve:
        ColumnOutlineStepDone(type, OffsetCurveKeyDown(key, mode, obj), enter, esc, back, mode);
        break;
    case kStateTwoSided: ColumnOutlineStepDone(type, AlterCurveKeyDown(key, mode, obj), enter, esc, back, mode); break;
    case kStateLine: ColumnDirectionStepDone(type, LinePoint().LineKeyDown(key, mode, obj), enter, esc, back, mode); break;
    case kStatePoint: ColumnPointStepDone(type, LinePoint().PointKeyDown(key, mode, obj), enter, esc, back, mode); break;
    default: break;
    }
    return answer;
}

int CDrawingView::ColumnKeyUp(int type, UINT key, UINT repeat, UINT keyFlags, int mode) {
    CObject* obj = GetColumnInputObject(type);
    if (!obj) return key == VK_SHIFT ? 1 : 0;
    const CStitchRun* run = RunOf(obj);
    if (key == VK_SPACE &&
        (m_nToolState == kStateNodeEdit || (!IsGuideInputActive() && run && run->CountGuidesOfRole(kRoleOutline) > 0)))
        return 1;
    if ((key == VK_TAB || key == 'Z') && !IsGuideInputActive()) return 1;
    switch (m_nToolState) {
    case kStateCurve: return CurveKeyUp(key, repeat, keyFlags, mode, obj);
    case kStateOffsetCurve: return OffsetCurveKeyUp(key, mode, obj);
    case kStateTwoSided: return AlterCurveKeyUp(key, mode, obj);
    case kStateLine: return LinePoint().LineKeyUp(key, mode);
    case kStatePoint: return LinePoint().PointKeyUp(key, mode);
    default: return 0;
    }
}

void CDrawingView::ColumnNextStep(int type, int) {
    CStitchRun* run = RunOf(GetColumnInputObject(type));
    if (!run) return;
    int& mask = Punch().stepMask;
    if (!g_embroiderySysParams.bSatinVectorTexture) mask |= kMaskTexture;
    if (m_nTwoLineInput == 2 || !TakesDirection(run)) mask |= kMaskDirection;
    if (!TakesEntryExit(run)) mask |= kMaskEntryExit;
    const bool curveOpen = m_nodeInput.curve != nullptr;
    const bool outlineOpen = Punch().offsetCurve || Punch().alterCurve || (curveOpen && m_nGuideRole == kRoleOutline);
    if (!run->HasValidOutlines() || outlineOpen) mask &= ~kMaskOutline;
    else if (curveOpen && m_nGuideRole == kRoleTexture) mask &= ~kMaskTexture;
    else if (m_nTwoLineInput != 2 && TakesDirection(run) && LinePoint().Line()) mask &= ~kMaskDirection;
    else if (TakesEntryExit(run) && (!run->CountGuidesOfRole(kRoleEntryPoint) || !run->CountGuidesOfRole(kRoleExitPoint)))
        mask &= ~kMaskEntryExit;
    bool chosen = true;
    if (!(mask & kMaskOutline)) {
        m_nToolState = OutlineState(m_nTwoLineInput);
        m_nGuideRole = kRoleOutline;
    } else if (!(mask & kMaskTexture)) {
        m_nToolState = kStateCurve;
        m_nGuideRole = kRoleTexture;
    } else if (!(mask & kMaskDirection)) {
        m_nToolState = kStateLine;
        m_nGuideRole = kRoleCrossLine;
    } else if (!(mask & kMaskEntryExit)) {
        m_nToolState = kStatePoint;
        m_nGuideRole = run->CountGuidesOfRole(kRoleEntryPoint) ? kRoleExitPoint : kRoleEntryPoint;
    } else {
        chosen = false;
    }
    if (chosen) DropPendingPattern(*this);
    UpdateToolCursor(1, 0, 2);
}

namespace {

// The object needs a direction step, or entry and exit points.
bool NeedsDirectionStep(const CStitchRun* run, int method) { return method != 2 && TakesDirection(run); }

}  // namespace

int CDrawingView::ColumnRemoveLastGuide(int type, int mode) {
    CStitchRun* run = RunOf(GetColumnInputObject(type));
    if (!run) return 0;
    {
        ToolDraw td(*this);
        run->RemoveLastGuide(&td.ctx);
    }
    if (run->CountGuidesOfRole(kRoleOutline) > 0) {
        ColumnNextStep(type, mode);
        return 0;
    }
    EndColumnInput(type, mode);
    return 1;
}

int CDrawingView::ColumnOutlineStepDone(int type, int result, int enter, int esc, int backspace, int mode) {
    CStitchRun* run = RunOf(GetColumnInputObject(type));
    if (!run) return 0;
    const bool complete = run->HasValidOutlines() != 0;
    switch (result) {
    case 2:
        if (complete && (Punch().stepMask & kMaskTexture) && !NeedsDirectionStep(run, m_nTwoLineInput) &&
            !TakesEntryExit(run)) {
            EndColumnInput(type, mode);
            return 1;
        }
        if (m_nGuideRole != kRoleTexture && complete) Punch().stepMask |= kMaskOutline;
        ColumnNextStep(type, mode);
        return 0;
    case 1:
        if (!run->CountGuidesOfRole(kRoleOutline)) {
            EndColumnInput(type, mode);
            return 1;
        }
        return 0;
    case 0: break;
    default: return 0;
    }
    if (enter) {
        if (m_nGuideRole == kRoleTexture) {
            if (!NeedsDirectionStep(run, m_nTwoLineInput) && !TakesEntryExit(run)) {
                EndColumnInput(type, mode);
                return 1;
            }
            Punch().stepMask |= kMaskTexture;
            ColumnNextStep(type, mode);
            return 0;
        }
        if (m_nTwoLineInput == 0 && run->CountGuidesOfRole(kRoleOutline) == 1)
            return ColumnRailToOffsetOutline(type, mode);
        if (!complete) return 0;
        if (!(Punch().stepMask & kMaskTexture) || NeedsDirectionStep(run, m_nTwoLineInput) || TakesEntryExit(run)) {
            Punch().stepMask |= kMaskOutline;
            ColumnNextStep(type, mode);
            return 0;
        }
        EndColumnInput(type, mode);
        return 1;
    }
    if (backspace && run->m_guides.IsEmpty()) {
        EndColumnInput(type, mode);
        return 1;
    }
    if (backspace && ColumnResumeLastGuide(type, mode)) return 0;
    if (esc || backspace) return ColumnRemoveLastGuide(type, mode);
    return 0;
}

int CDrawingView::ColumnResumeLastGuide(int type, int mode) {
    CStitchRun* run = RunOf(GetColumnInputObject(type));
    if (!run || run->m_guides.IsEmpty() || IsGuideInputActive()) return 0;
    CObject* guide = run->m_guides.GetTail();
    const ObjectStyle* style = GetObjectRoleField(guide);
    const int role = style ? style->role : 0;
    // Role 1 left on its own after this guide goes: the guide was the
    // second rail (or the second side), shown in the second colour again.
    const bool second = role == kRoleOutline && run->CountGuidesOfRole(kRoleOutline) == 2;
    const bool firstOutline = role == kRoleOutline && run->CountGuidesOfRole(kRoleOutline) == 1;
    auto secondColour = [this](ObjectStyle& s) {
        s.role = 0;
        CCurve::SetStyleColor(s, m_SatinObjOutline2Col, s.paletteIndex);
    };
    CCurve* resumed = nullptr;  // the curve whose last node the band starts at
    POINT last{};
    switch (ObjectTypeOf(guide)) {
    case ObjectType::Curve: {
        auto* curve = static_cast<CCurve*>(guide);
        if (curve->GetNodeCount() < 2) return 0;
        curve->SetNodeEditMode(TRUE);
        if (second) secondColour(curve->m_style);
        m_nodeInput.curve = curve;
        m_nodeInput.rubberNode = 0;
        m_nodeInput.trailingCurveNodes = curve->CountTrailingCurveNodes();
        resumed = curve;
        break;
    }
    case ObjectType::EdCurve: {
        auto* curve = static_cast<CEdCurve*>(guide);
        if (curve->GetNodeCount() < 2) return 0;
        curve->SetNodeEditMode(TRUE);
        if (firstOutline) secondColour(curve->m_style);
        Punch().offsetCurve = curve;
        Punch().offsetResultsShown = 1;
        m_bRubberNode = 0;
        m_nodeInput.trailingCurveNodes = curve->CountTrailingCurveNodes();
        resumed = curve;
        break;
    }
    case ObjectType::AlterCurve: {
        auto* curve = static_cast<CAlterCurve*>(guide);
        if (curve->m_side[0].GetNodeCount() < 2 || curve->m_side[1].GetNodeCount() < 2) return 0;
        // The sides hold whole pairs: the next node goes to the first side.
        curve->SetInputActive(TRUE);
        curve->SetEditing(TRUE);
        if (firstOutline) secondColour(curve->m_side[1].m_style);
        Punch().alterCurve = curve;
        m_bRubberNode = 0;
        m_nodeInput.trailingCurveNodes = curve->m_side[0].CountTrailingCurveNodes();
        resumed = &curve->m_side[0];
        break;
    }
    case ObjectType::Line: {
        auto* line = static_cast<CLine*>(guide);
        if (line->m_nCount < 2) return 0;
        // The end point follows the mouse again; the next press fixes it.
        LinePoint().ResumeLine(line);
        last = line->m_pt[line->m_nCount - 1];
        break;
    }
    case ObjectType::Grid: case ObjectType::GuideLine: case ObjectType::Point: case ObjectType::Rectangle:
    case ObjectType::Ellipse: case ObjectType::Polygon: case ObjectType::PolyLine: case ObjectType::Spline:
    case ObjectType::Bezier: case ObjectType::Arc3: case ObjectType::Circle: case ObjectType::Word:
    case ObjectType::Text: case ObjectType::Stroke: case ObjectType::Trapezia: case ObjectType::Image:
    case ObjectType::Tape: case ObjectType::Group: case ObjectType::Ole:
    CASE_STITCH_OBJECT_TYPES:
    CASE_PATTERN_OBJECT_TYPES:
    CASE_UNSERVED_OBJECT_TYPES: return 0;
    }
    run->m_guides.RemoveTail();
    m_nGuideRole = role;
    m_track.released = 1;
    if (GetCapture() != this) SetCapture();
    ColumnNextStep(type, mode);
    // The step follows the input that was opened, whatever the method is now.
    if (Punch().offsetCurve) m_nToolState = kStateOffsetCurve;
    else if (Punch().alterCurve) m_nToolState = kStateTwoSided;
    if (resumed) {
        const CurveNode tail = resumed->m_nodes.GetTail();
        last = POINT{tail.x, tail.y};
    }
    // The rubber band starts again at the last point, and the pointer goes there.
    POINT at = last;
    DesignToDevice(at);
    BeginRubberBand(1, at.x, at.y, 1);
    m_track.released = 1;
    POINT screen = at;
    ClientToScreen(&screen);
    SetCursorPos(screen.x, screen.y);
    const int kind = resumed ? resumed->GetLastNodeKind() : -1;
    if (kind >= 0 && kind < 5 && kind != m_nCurveNodeKind) {
        m_nCurveNodeKind = static_cast<BYTE>(kind);
        SetCurveNodeKindCursor();
    }
    return 1;
}

int CDrawingView::ColumnRailToOffsetOutline(int type, int mode) {
    auto* fill = dynamic_cast<CStitchFill*>(GetColumnInputObject(type));
    const CEdCurve* templ = GetDefaultOffsetOutline(type);
    CObject* rail = fill ? fill->GetGuideOfRole(kRoleOutline) : nullptr;
    if (!templ || ObjectTypeOf(rail) != ObjectType::Curve) {
        EndColumnInput(type, mode);
        return 1;
    }
    {
        // The plain rail goes off the screen; the offset outline is drawn whole.
        ToolDraw td(*this);
        DrawObject(rail, &td.ctx);
        CObject* outline = fill->ConvertOutlineToOffsetCurve(templ);
        if (!outline) {
            DrawObject(rail, &td.ctx);
            EndColumnInput(type, mode);
            return 1;
        }
        SetObjectEditing(outline, 1, nullptr);
        DrawObject(outline, &td.ctx);
    }
    if (TakesDirection(fill) || TakesEntryExit(fill)) {
        Punch().stepMask |= kMaskOutline;
        ColumnNextStep(type, mode);
        m_nTwoLineInput = 1;
        return 0;
    }
    EndColumnInput(type, mode);
    return 1;
}

int CDrawingView::ColumnDirectionStepDone(int type, int result, int enter, int esc, int backspace, int mode) {
    CStitchRun* run = RunOf(GetColumnInputObject(type));
    if (!run) return 0;
    if (result == 1) {
        if (!run->CountGuidesOfRole(kRoleOutline)) {
            EndColumnInput(type, mode);
            return 1;
        }
        return 0;
    }
    if (result != 0) return 0;
    if (enter) {
        const bool yHeld = (GetKeyState('Y') & 0x8000) != 0;
        const bool nHeld = (GetKeyState('N') & 0x8000) != 0;
        if (m_nTwoLineInput != 2 && !run->CountGuidesOfRole(kRoleCrossLine) && !nHeld &&
            (yHeld || g_embroiderySysParams.bCreateDefaultDirection))
            run->CreateDefaultCrossLines(1, nullptr);
        if (TakesEntryExit(run)) {
            Punch().stepMask |= kMaskDirection;
            ColumnNextStep(type, mode);
            return 0;
        }
        EndColumnInput(type, mode);
        return 1;
    }
    if (esc || backspace) return ColumnOutlineStepDone(type, 0, 0, esc, backspace, mode);
    return 0;
}

int CDrawingView::ColumnPointStepDone(int type, int result, int enter, int esc, int backspace, int mode) {
    CStitchRun* run = RunOf(GetColumnInputObject(type));
    if (!run) return 0;
    if (result == 2) {
        if (run->CountGuidesOfRole(kRoleExitPoint) == 1) {
            EndColumnInput(type, mode);
            return 1;
        }
        ColumnNextStep(type, mode);
        return 0;
    }
    if (result == 1) {
        if (!run->CountGuidesOfRole(kRoleOutline)) {
            EndColumnInput(type, mode);
            return 1;
        }
        return 0;
    }
    if (result != 0) return 0;
    if (enter) {
        if (!run->HasValidOutlines()) {
            EndColumnInput(type, mode);
            return 1;
        }
        const int role = m_nGuideRole;
        if (CPOINT* made = CStitchFill::CreateGuideFromRails(run, role, 1, nullptr, 1)) {
            ToolDraw td(*this);
            made->DrawAllNodeMarks(&td.ctx);
        }
        if (role == kRoleEntryPoint) {
            ColumnNextStep(type, mode);
            return 0;
        }
        EndColumnInput(type, mode);
        return 1;
    }
    if (esc || backspace) return ColumnOutlineStepDone(type, 0, 0, esc, backspace, mode);
    return 0;
}

void CDrawingView::EndColumnInput(int type, int mode) {
    CObject*& slot = PunchSlot(type);
    // Two-sided outlines leave their input state with the object.
    if (CStitchRun* run = RunOf(slot)) {
        for (POSITION pos = run->m_guides.GetHeadPosition(); pos;)
            if (auto* two = dynamic_cast<CAlterCurve*>(run->m_guides.GetNext(pos))) two->SetInputActive(FALSE);
    }
    if (mode == 3) {
        // The letter-library tool takes the object as a stroke of its letter.
        CObject* obj = slot;
        slot = nullptr;
        if (GetCapture() == this) ReleaseCapture();
        m_nGuideRole = 0;
        DropPendingPattern(*this);
        Punch().nodeEditObject = nullptr;
        m_nToolState = LetterSatinInputState();
        if (obj) AddStrokeToLetterCell(obj);
        return;
    }
    EndStitchTypeInput(type);
    m_objectArray.RemoveAll();
}

// ---- the rows of the column tools ----

namespace {

struct ColumnTool {
    int tool;
    int type;
};
constexpr ColumnTool kColumnTools[] = {{28, 202}, {26, 203}, {25, 204}, {24, 205}, {27, 206}, {29, 207},
                                       {34, 208}, {43, 213}, {44, 214}, {45, 215}, {46, 216}, {47, 217},
                                       {48, 218}, {56, 223}, {53, 221}};

constexpr int kPunchMode = 2;

template <int I>
ToolRow ColumnRow() {
    constexpr int T = kColumnTools[I].type;
    ToolRow row;
    row.lButtonDown = [](CDrawingView& v, UINT f, POINT p) { v.ColumnLButtonDown(T, f, p.x, p.y, kPunchMode); };
    row.lButtonUp = [](CDrawingView& v, UINT f, POINT p) { v.ColumnLButtonUp(T, f, p.x, p.y, kPunchMode); };
    row.rButtonDown = [](CDrawingView& v, UINT f, POINT p) { v.ColumnRButtonDown(T, f, p.x, p.y, kPunchMode); };
    row.rButtonUp = [](CDrawingView& v, UINT f, POINT p) { return v.ColumnRButtonUp(T, f, p.x, p.y, kPunchMode) ? 0 : 1; };
    row.mouseMove = [](CDrawingView& v, UINT f, POINT p) { v.ColumnMouseMove(T, f, p.x, p.y, kPunchMode); };
    row.keyDown = [](CDrawingView& v, UINT k, UINT r, UINT f) { v.ColumnKeyDown(T, k, r, f, kPunchMode); };
    row.keyUp = [](CDrawingView& v, UINT k, UINT r, UINT f) { v.ColumnKeyUp(T, k, r, f, kPunchMode); };
    return row;
}

template <int... I>
void RegisterAll(std::integer_sequence<int, I...>) {
    (RegisterToolRow(kColumnTools[I].tool, ColumnRow<I>()), ...);
}

}  // namespace

void RegisterColumnToolRows() {
    RegisterAll(std::make_integer_sequence<int, static_cast<int>(std::size(kColumnTools))>{});
}
