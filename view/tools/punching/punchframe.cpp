// What every stitch-punching tool shares: the object under input of each
// stitch type, the cursor of the step, the middle button and the insertion
// of the finished object as one undo step.
#include "view/commands/commandgroups.h"
#include "document/drawingdoc.h"
#include "foundation/devsettings.h"
#include "foundation/linkline.h"
#include "foundation/objectlist.h"
#include "foundation/restext.h"
#include "objects/curves/altercurve.h"
#include "objects/curves/curve.h"
#include "objects/curves/edcurve.h"
#include "objects/group.h"
#include "objects/shapes/line.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/curves/polyline.h"
#include "stitch/stitchcontainer.h"
#include "machine/outputparams.h"
#include "foundation/settings.h"
#include "objects/stitchrun.h"
#include "objects/stitchfill.h"
#include "objects/fillpatterns.h"
#include "library/motif.h"
#include "stitchobjects/shapes/crossshape.h"
#include "document/objectparamset.h"
#include "view/stitchcursor/stitchcursor.h"
#include "platform/win/cwnd.h"
#include "shell/mainframe.h"
#include "shell/mainframeshared.h"
#include "view/drawingview.h"
#include "view/tools/punching/guideinputstate.h"
#include "view/tools/punching/punchinput.h"
#include "view/tools/input/linetools.h"
#include "view/tools/input/nodeinputtools.h"
#include "view/tools/input/offsetcurveinput.h"
#include "view/tools/input/twosidedinput.h"
#include "view/tools/input/inputmethods.h"
#include "view/tools/punching/punchframe.h"

namespace {

constexpr int kFirstType = 200;
constexpr int kLastType = 223;
constexpr int kCreateStep = 1000;
constexpr UINT kIdCreateName = 3938;  // "创建"
constexpr UINT kIdRunStitchTool = 600;
constexpr int kRunType = 201;

}  // namespace

CObject*& CPunchFrame::PunchSlot(int type) { return m_view.Tools().Punch().Slot(type); }

const CEdCurve* CPunchFrame::GetDefaultOffsetOutline(int type) {
    return GetObjectParamsIf(&m_view).GetTextureCurve(type);
}

void CPunchFrame::UpdateToolCursor(int columnCursor, int hitKind, int mode) {
    UINT id = 0;
    switch (m_view.m_nToolState) {
    case 6: id = hitKind == 0 ? 152 : hitKind == 1 ? 162 : hitKind == 2 ? 176 : 0; break;
    case 16: id = 164; break;
    case 17:
    case 21:
    case 42: m_view.Tools().NodeInput().SetCurveNodeKindCursor(); return;
    case 36: id = 177; break;
    case 37: id = m_view.Tools().GuideInput().m_nGuideRole == 13 ? 185 : m_view.Tools().GuideInput().m_nGuideRole == 14 ? 186 : 0; break;
    default:
        if (columnCursor == 0) id = 180;
        else if (mode == 3) id = 245;
        else if (m_view.ToolChoice().m_nTwoLineInput >= 0 && m_view.ToolChoice().m_nTwoLineInput <= 2) id = 230 + static_cast<UINT>(m_view.ToolChoice().m_nTwoLineInput);
        break;
    }
    if (!id) return;
    if (HCURSOR c = LoadCursorResource(id)) ::SetCursor(c);
}

int CPunchFrame::CreatePunchObject(int type) {
    CObject*& slot = PunchSlot(type);
    if (type < kFirstType || type > kLastType) return 0;
    const CObject* def = GetObjectParamsIf(&m_view).GetDefaultObject(type);
    CObject* obj = def ? CloneObject(def) : nullptr;
    auto* run = dynamic_cast<CStitchRun*>(obj);
    if (!run) {
        delete obj;
        return 0;
    }
    // A copy of the parameters only: the default's guides and stitches stay.
    DeleteAllObjects(run->m_guides);
    run->m_stitch.RemoveAll();
    delete slot;
    slot = obj;
    SetObjectEditing(obj, 1, nullptr);
    m_view.Renderer().SetToolOverlayHidden(0);
    return 1;
}

CObject* CPunchFrame::TakeBackLastGuide(CStitchRun* run, int withLine) {
    if (!run || run->m_guides.IsEmpty() || IsGuideInputActive()) return nullptr;
    CObject* guide = run->m_guides.GetTail();
    const ObjectStyle* style = GetObjectRoleField(guide);
    const int role = style ? style->role : 0;
    switch (ObjectTypeOf(guide)) {
    case ObjectType::Curve: {
        auto* curve = static_cast<CCurve*>(guide);
        if (curve->GetNodeCount() < 2) return nullptr;
        curve->SetNodeEditMode(TRUE);
        m_view.Tools().NodeInput().ResumeCurve(curve);
        break;
    }
    case ObjectType::PolyLine: {
        auto* polyline = static_cast<CPolyLine*>(guide);
        if (polyline->GetNodeCount() < 2) return nullptr;
        polyline->SetNodeEditMode(TRUE);
        m_view.Tools().NodeInput().ResumePolyline(polyline);
        break;
    }
    case ObjectType::EdCurve: {
        // A column's centre line goes back into the offset-curve input.
        auto* curve = static_cast<CEdCurve*>(guide);
        if (curve->GetNodeCount() < 2) return nullptr;
        curve->SetNodeEditMode(TRUE);
        m_view.Tools().Punch().offsetCurve = curve;
        m_view.Tools().Punch().offsetResultsShown = 1;
        m_view.Tools().Punch().curveRubberNode = 0;
        m_view.Tools().Punch().curveTrailingNodes = curve->CountTrailingCurveNodes();
        m_view.Tools().OffsetCurveInput().Resume();
        break;
    }
    case ObjectType::AlterCurve: {
        auto* curve = static_cast<CAlterCurve*>(guide);
        if (curve->m_side[0].GetNodeCount() < 2 || curve->m_side[1].GetNodeCount() < 2) return nullptr;
        // The sides hold whole pairs: the next node goes to the first side.
        curve->SetInputActive(TRUE);
        curve->SetEditing(TRUE);
        m_view.Tools().Punch().alterCurve = curve;
        m_view.Tools().Punch().curveRubberNode = 0;
        m_view.Tools().Punch().curveTrailingNodes = curve->m_side[0].CountTrailingCurveNodes();
        m_view.Tools().TwoSidedInput().Resume();
        break;
    }
    case ObjectType::Line: {
        auto* line = static_cast<CLine*>(guide);
        if (!withLine || line->m_nCount < 2) return nullptr;
        // The end point follows the mouse again; the next press fixes it.
        m_view.Tools().LinePoint().ResumeLine(line);
        break;
    }
    default: return nullptr;
    }
    run->m_guides.RemoveTail();
    m_view.Tools().GuideInput().m_nGuideRole = role;
    if (CWnd::GetCapture() != &m_view) m_view.SetCapture();
    return guide;
}

void CPunchFrame::RestartBandAtGuideEnd(CObject* guide) {
    POINT last{};
    // A two-sided outline goes on at its first side.
    auto* two = dynamic_cast<CAlterCurve*>(guide);
    CCurve* curve = two ? &two->m_side[0] : dynamic_cast<CCurve*>(guide);
    if (curve && !curve->m_nodes.IsEmpty()) {
        const CurveNode tail = curve->m_nodes.GetTail();
        last = POINT{tail.x, tail.y};
    } else if (auto* line = dynamic_cast<CLine*>(guide); line && line->m_nCount > 0) {
        last = line->m_pt[line->m_nCount - 1];
    }
    POINT at = last;
    m_view.Viewport().DesignToDevice(at);
    POINT screen = at;
    m_view.ClientToScreen(&screen);
    SetCursorPos(screen.x, screen.y);
    // A polyline's nodes are all line nodes: only a curve sets the kind.
    const ObjectType kindOf = ObjectTypeOf(guide);
    const bool curveNodes =
        kindOf == ObjectType::Curve || kindOf == ObjectType::EdCurve || kindOf == ObjectType::AlterCurve;
    const int kind = curve && curveNodes ? curve->GetLastNodeKind() : -1;
    if (kind >= 0 && kind < 5 && kind != m_view.ToolChoice().m_nCurveNodeKind) {
        m_view.ToolChoice().m_nCurveNodeKind = static_cast<BYTE>(kind);
        m_view.Tools().NodeInput().SetCurveNodeKindCursor();
    }
}

int CPunchFrame::IsGuideInputActive() const {
    switch (m_view.m_nToolState) {
    case 16: return m_view.Tools().NodeInput().Polyline() ? 1 : 0;
    case 17: return m_view.Tools().Punch().offsetCurve ? 1 : 0;
    case 21: return m_view.Tools().NodeInput().Curve() ? 1 : 0;
    case 42: return m_view.Tools().Punch().alterCurve ? 1 : 0;
    case 36: return m_view.Tools().LinePoint().Line() ? 1 : 0;
    case 37: return m_view.Tools().LinePoint().Point() ? 1 : 0;
    default: return 0;
    }
}

namespace {

// Whether the pattern list already holds a pattern of the kind (the new
// object is a copy of its type's default, which may bring one).
bool HoldsPatternOfKind(const CStitchFill* fill, int kind) {
    for (POSITION pos = fill->m_patterns.GetHeadPosition(); pos;)
        if (GetObjectType(fill->m_patterns.GetNext(pos)) == kind) return true;
    return false;
}

// The fill pattern a finished object of the type takes: by the parameter
// set's texture mode of the type, 1 a clone of the type's slant texture, 2
// a clone of the current pattern-clipboard item; the copy fill and the
// motif fill a clone of the current motif. Nothing when the source is
// missing, or when the object (a copy of the type's default) already holds
// a pattern of that kind.
void AddEndOfInputPattern(CObject* obj, int type, CObjectParamSet& params) {
    auto* fill = dynamic_cast<CStitchFill*>(obj);
    if (!fill) return;
    CObject* pattern = nullptr;
    int kind = 0;
    switch (type) {
    case 202: case 203: case 207: case 208: case 209: {
        const int* mode = params.GetMainTextTypeSlot(type);
        if (mode && *mode == 1) {
            kind = kTypeSlantTexture;
            if (const CSlantTexture* texture = params.GetTextureFor(type))
                if (!HoldsPatternOfKind(fill, kind)) pattern = texture->Clone();
        } else if (mode && *mode == 2) {
            kind = kTypeVectorPattern;
            if (const CVectorPattern* clip = GetCurPatternClip())
                if (!HoldsPatternOfKind(fill, kind)) pattern = clip->Clone();
        }
        break;
    }
    case 210: case 211:
        kind = kTypeMotif;
        if (const CMotif* motif = GetCurMotifClip())
            if (!HoldsPatternOfKind(fill, kind)) pattern = motif->Clone();
        break;
    default: break;
    }
    // AddPattern gives the motif the mode of its fill.
    if (pattern) fill->AddPattern(pattern, kind);
}

}  // namespace

int CPunchFrame::EndStitchTypeInput(int type) {
    CObject*& slot = PunchSlot(type);
    if (m_view.GetSafeHwnd() && CWnd::GetCapture() == &m_view) ::ReleaseCapture();
    if (!slot) return 0;
    m_view.Renderer().SetToolOverlayHidden(1);
    auto* run = dynamic_cast<CStitchRun*>(slot);
    if (run && run->CountGuidesOfRole(1) > 0) {
        AddEndOfInputPattern(slot, type, GetObjectParamsIf(&m_view));
        FinishStitchInput(slot, 1);
    } else {
        delete slot;
        slot = nullptr;
        FinishStitchInput(slot, 0);
    }
    return 1;
}

namespace {

// The sequin devices in the order they are asked: mask bit, sequin-on code
// and the command that switches the device.
struct SequinDevice {
    int bit;
    int code;
    UINT command;
};
constexpr SequinDevice kSequinDevices[] = {{0x1, 15, 32979},  {0x2, 51, 33077},  {0x4, 54, 33118}, {0x8, 55, 33119},
                                           {0x10, 56, 33120}, {0x20, 57, 33121}, {0x100, 83, 33131}};

// The first device switched on whose code the design's machine format
// takes, while sequins may be switched; null otherwise.
const SequinDevice* SequinDeviceToApply(int mask, const CDrawingDoc* doc) {
    if (!mask || !g_autoSequinParams.bStatusPermitted || !doc) return nullptr;
    for (const SequinDevice& d : kSequinDevices) {
        if (!(mask & d.bit)) continue;
        const int format = doc->m_output.machine.nDataFormat;
        return IsCodeSupportedByFormat(format, static_cast<BYTE>(d.code), 0) ? &d : nullptr;
    }
    return nullptr;
}

bool HasNeedlePoints(const CStitchRun* run) { return run && run->m_stitch.GetPointCount() > 0; }

// The colour index a new stitch object takes. Where the stitch cursor stands
// on a needle point inside a stitch object (not on its last point), the new
// object is sewn there and, while the user wants new objects in the colour of
// the stitch position, takes that point's colour; where stitch objects may go
// only into the active layer, the point must lie in it. Otherwise the
// palette's current index.
int NewStitchColourIndex(const CStitchCursor& cursor) {
    const int onlyActiveLayer = g_embroiderySysParams.bAddSObjOnlyAtCurLayer;
    if (g_embroiderySysParams.bInsertObjWithSameColor && cursor.HasCurrentPoint() &&
        (!onlyActiveLayer || cursor.IsInActiveLayer())) {
        CObject* at = cursor.GetCurrentStitchObject();
        const CStitch* stitch = at ? GetObjectStitch(at) : nullptr;
        const int where = stitch ? stitch->ClassifyPath(cursor.m_state.path) : -1;
        const int colour = cursor.GetCurrentAttribute();
        if ((where == 0 || where == 1) && colour >= 0 && colour < kColorNeedleCount) return colour;
    }
    int index = 0;
    GetCurrentColorIndex(index);
    return index;
}

// The thread colour of a palette index into out; 0 (out unchanged) when the
// design's colours are not known.
int ThreadColourAt(int index, COLORREF& out) {
    int count = 0;
    const COLORREF* colours = g_pfnActiveThreadColors ? g_pfnActiveThreadColors(count) : nullptr;
    if (!colours || index < 0 || index >= count) return 0;
    out = colours[index];
    return 1;
}

// The rows a finished cross lays, with the sequin code (0 none) on their
// stitches, unwrapped when there is one row; null when it lays none.
CObject* ConvertCrossToRows(const CCrossShape& cross, int sequinCode, int& applied) {
    CGroup* rows = cross.BuildObjects();
    if (!rows) return nullptr;
    if (sequinCode) {
        CObArray leaves;
        rows->CollectLeaves(leaves, 1, 0);
        for (INT_PTR i = 0; i < leaves.GetSize(); ++i)
            if (CStitch* stitch = GetObjectStitch(leaves[i]))
                applied |= stitch->ApplySequinCode(sequinCode, &g_autoSequinParams);
    }
    return CGroup::Simplify(rows);
}

// A tie-in or tie-off that needs the neighbouring objects: made only once the
// object stands in the design.
bool NeedsNeighbours(const CStitchRun* run) { return run && (run->m_link.LockMode == 2 || run->m_link.FixMode == 2); }

}  // namespace

void CPunchFrame::FinishStitchInput(CObject*& slot, int keep) {
    CObject* obj = keep ? slot : nullptr;
    int type = 0;
    const SequinDevice* sequin = nullptr;
    int sequinApplied = 0;
    if (obj) {
        type = GetObjectType(obj);
        slot = nullptr;
        const int index = NewStitchColourIndex(m_view.m_cursor);
        if (CStitch* stitch = GetObjectStitch(obj)) stitch->SetLeadingAttr(index);
        COLORREF colour = 0;
        if (ThreadColourAt(index, colour)) SetObjectColor(obj, colour, index);
        SetObjectEditing(obj, 0, nullptr);
        auto* run = dynamic_cast<CStitchRun*>(obj);
        if (run && m_bGlobalLinkPara) run->m_link = g_linkLineParams;
        CDrawingDoc* doc = m_view.GetDrawingDoc();
        sequin = SequinDeviceToApply(m_view.CommandGroups().FuncCodes().m_nSequinDeviceMask, doc);
        if (!doc) {
            delete obj;
            obj = nullptr;
        } else {
            UndoContext outer;
            doc->GetUndoContext(outer);
            doc->SetUndoContext(1, kCreateStep, 0);
            doc->SetUndoName(LoadResString(kIdCreateName, 0));
            auto* cross = type == CCrossShape::kType ? dynamic_cast<CCrossShape*>(obj) : nullptr;
            const bool later = !cross && NeedsNeighbours(run);
            if (cross) {
                // A cross enters the design as the rows it lays, not as itself.
                obj = ConvertCrossToRows(*cross, sequin ? sequin->code : 0, sequinApplied);
                delete cross;
                run = nullptr;
            } else if (!later) {
                GenerateObjectStitches(obj, nullptr);
                if (sequin && HasNeedlePoints(run)) {
                    if (!run->GetAutoSequinParams()) run->SetAutoSequinParams(&g_autoSequinParams);
                    sequinApplied = run->m_stitch.ApplySequinCode(sequin->code, run->GetAutoSequinParams());
                }
            }
            ObjectPos pos;
            if (obj && !doc->InsertObject(obj, pos, 0, 1)) {
                delete obj;
                obj = nullptr;
            }
            doc->SetUndoContext(0, 0, 0);
            doc->RestoreUndoContext(outer);
            if (obj && later) {
                // The tie stitches come from the neighbours: made in place.
                m_view.Editing().RegenerateStitchObject(obj, pos.layer, pos.object, nullptr);
                if (sequin && HasNeedlePoints(run))
                    sequinApplied = run->m_stitch.ApplySequinCode(sequin->code, &g_autoSequinParams);
                if (CStitch* stitch = GetObjectStitch(obj)) m_view.m_cursor.PlaceOnObjectStitch(stitch, 2, 0, 1);
            }
            if (obj && m_view.GetSafeHwnd()) m_view.Invalidate(FALSE);
            m_view.Status().UpdateStitchInfoPane();
            // In the per-colour display the new object's colour is shown,
            // or the object would vanish as it is inserted.
            const CStitch* stitch = obj ? GetObjectStitch(obj) : nullptr;
            const int attr = stitch ? stitch->GetLeadingAttr() : -1;
            if (m_view.m_display.monoDisplay && attr >= 0 && attr < kColorNeedleCount &&
                m_view.m_display.colourStates[attr] != DisplaySwitches::kColourShown) {
                m_view.m_display.colourStates[attr] = DisplaySwitches::kColourShown;
                // The cursor's mark stays: the marked stitches are not dropped.
                m_view.Filter().ReapplyObjectFilter(false);
                if (CMainFrame* frame = GetMainFrame()) frame->ShowMonoColorDialog(0, 1, 0);
            }
        }
    }
    // The tool stays; its next press starts a new object.
    m_view.m_nToolState = 0;
    slot = nullptr;
    m_view.Tools().GuideInput().m_nGuideRole = 0;
    delete m_view.Tools().GuideInput().m_pPendingPattern;
    m_view.Tools().GuideInput().m_pPendingPattern = nullptr;
    m_view.Tools().Punch().nodeEditObject = nullptr;
    if (CMainFrame* frame = GetMainFrame()) frame->m_bSuppressContextMenu = 1;
    UpdateToolCursor(0, 0, 2);
    if (!obj) return;
    // The new object becomes the selection, so that the status pane and the
    // property bar follow it rather than what was selected before.
    m_view.Editing().FinishInsertion({obj});
    if (sequinApplied && g_autoSequinParams.iMode == 0) {
        // "手工": the device switches off again after one object.
        m_view.SendMessage(WM_COMMAND, sequin->command);
        return;
    }
    if (type == kRunType || !g_embroiderySysParams.bRunAfterInputOther) return;
    m_view.Tools().Punch().savedNodeKind = m_view.ToolChoice().m_nCurveNodeKind;
    m_view.SendMessage(WM_COMMAND, kIdRunStitchTool);
    if (g_embroiderySysParams.bRunLineAfterInputOther) {
        const GraphSettings& g = g_graphSettings;
        const int enabled[5] = {g.bLine, g.bSpline, g.bArc, g.bQBezier, g.bTBezier};
        for (int k = 0; k < 5; ++k)
            if (enabled[k]) {
                m_view.ToolChoice().m_nCurveNodeKind = static_cast<BYTE>(k);
                break;
            }
    }
}

int CPunchFrame::MiddleButtonToKey(int message) {
    const int method = g_embroiderySysParams.nPunchMode;
    if (method == 0 || message == 521) return 0;
    const WPARAM key = method == 3 ? VK_BACK : VK_RETURN;
    if (message == 519) m_view.SendMessage(WM_KEYDOWN, key, 0);
    else if (message == 520) m_view.SendMessage(WM_KEYUP, key, 0);
    else return 0;
    return 1;
}
