// The polyline and curve node inputs: outlines entered click by click with a
// rubber node that follows the mouse. They serve their own drawing tools
// (16 and 21, mode 1) and, through their mode, the pick tool, the punching
// tools, guide input and the stitch-edit tool.
#include <cmath>

#include "document/objectparamset.h"
#include "foundation/colors.h"
#include "foundation/devsettings.h"
#include "foundation/restext.h"
#include "foundation/units.h"
#include "objects/arc3.h"
#include "objects/bezier.h"
#include "objects/curve.h"
#include "objects/objectdispatch.h"
#include "objects/polyline.h"
#include "objects/spline.h"
#include "platform/win/cwnd.h"
#include "platform/win/windc.h"
#include "shell/mainframe.h"
#include "shell/mainframeshared.h"
#include "stitchobjects/shapes/crossshape.h"
#include "view/drawingview.h"
#include "view/tools/nodeinput.h"
#include "view/toolids.h"
#include "view/tooltable.h"

namespace {

constexpr UINT kIdAngle = 3860;         // "角度"
constexpr UINT kIdLength = 3861;        // "长度"
constexpr UINT kIdLengthShort = 4144;   // the abbreviated status keywords
constexpr UINT kIdAngleShort = 4145;
constexpr int kCrossShapeType = 220;

// Node-kind cursors: line, spline, arc, quadratic, cubic; any other kind.
constexpr UINT kKindCursors[5] = {170, 171, 172, 243, 244};
constexpr UINT kOtherKindCursor = 169;

// Modes whose first press may come while the view holds the capture.
bool FirstPressWithCapture(int mode, bool polyline) {
    return mode == 3 || mode == 6 || (polyline && mode == 0);
}

// The colour a new outline takes by mode.
void ColourByMode(CCurve& c, int mode, int role) {
    int index = 0;
    const int current = GetCurrentColorIndex(index);
    switch (mode) {
    case 1: {
        COLORREF colour = 0;
        if (current && GetCurrentThreadColor(colour)) CCurve::SetStyleColor(c.m_style, colour, index);
        break;
    }
    case 2:
    case 3:
    case 4:
        c.m_style.role = role;
        CCurve::SetStyleColor(c.m_style, m_StitchObjOutlineCol, index);
        break;
    default: c.m_style.colour = InvertColor(m_sysBackColor); break;
    }
}


}  // namespace

// ---- shared by the node inputs and the curve tools ----

ToolDraw::ToolDraw(CDrawingView& view) : dc(&view) {
    view.PrepareDrawContext(ctx, &dc, 0, 0);
    ctx.bXorDrawing = 1;
}

CCurve* CloneDefaultCurve(CDrawingView& view, int type) {
    return CloneDefaultCurve(GetObjectParamsIf(&view).GetDefaultObject(type), type);
}

CCurve* CloneDefaultCurve(CObject* def, int type) {
    switch (type) {
    case CPolyLine::kTypeCode: {
        auto* t = dynamic_cast<CPolyLine*>(def);
        return t ? new CPolyLine(*t) : new CPolyLine;
    }
    case CTBezier::kTypeCode: return new CTBezier(dynamic_cast<CCurve*>(def));
    case CSpline::kTypeCode: return new CSpline(dynamic_cast<CCurve*>(def));
    case CArc3::kTypeCode: {
        auto* t = dynamic_cast<CArc3*>(def);
        return t ? new CArc3(*t) : new CArc3;
    }
    default: {
        auto* t = dynamic_cast<CCurve*>(def);
        return t ? new CCurve(t) : new CCurve;
    }
    }
}

int LastFixedNode(const CCurve* c, int rubberNode, POINT& out) {
    if (!c) return 0;
    const int n = c->GetNodeCount();
    if (n < 1 || (rubberNode && n < 2)) return 0;
    POSITION p = c->m_nodes.GetTailPosition();
    if (rubberNode) p = c->m_nodes.PrevOf(p);
    const CurveNode node = c->GetNodeAt(p);
    out = POINT{node.x, node.y};
    return 1;
}

CString FormatSegmentPrompt(POINT from, POINT to) {
    CMainFrame* frame = GetMainFrame();
    const bool abbreviated = frame && frame->IsStatusAbbreviation();
    const double dx = static_cast<double>(to.x) - from.x;
    const double dy = static_cast<double>(to.y) - from.y;
    // Counted clockwise as seen (design y grows downward), as a line's
    // angle is shown.
    double degrees = std::atan2(dy, dx) * 180.0 / (2.0 * std::asin(1.0));
    if (degrees < 0.0) degrees += 360.0;
    CString angle;
    angle.Format("%5.1f", degrees);
    RemoveBlanks(angle);
    CString text = LoadResString(abbreviated ? kIdLengthShort : kIdLength, 0);
    text += FormatDisplayLength(std::hypot(dx, dy), true);
    text += GetCurrentUnitName();
    text += ",";
    text += LoadResString(abbreviated ? kIdAngleShort : kIdAngle, 0);
    text += angle;
    return text;
}

bool IsGuideRole(int role) { return role == 1 || (role >= 13 && role <= 17); }
bool IsPatternRole(int role) { return role == 700 || role == 701 || role == 703; }

int HandOverGuide(CDrawingView& v, CObject* stitchObject, CObject* guide) {
    if (!stitchObject) return 0;
    const int role = v.m_nGuideRole;
    if (IsGuideRole(role)) return AddGuideToStitchObject(stitchObject, guide, role, nullptr, nullptr, 0) ? 1 : 0;
    if (IsPatternRole(role) && v.m_pPendingPattern) {
        if (!AddPatternPairToStitchObject(stitchObject, v.m_pPendingPattern, guide, role, nullptr, nullptr, 0)) return 0;
        v.m_pPendingPattern = nullptr;  // the stitch object owns it now
        return 1;
    }
    return 0;
}

void DropPendingPattern(CDrawingView& v) {
    delete v.m_pPendingPattern;
    v.m_pPendingPattern = nullptr;
}

CDrawingView::NodeInputState::~NodeInputState() {
    delete polyline;
    delete curve;
}

// ---- polyline ----

void CDrawingView::PolylineLButtonDown(UINT flags, int x, int y, int mode, int typeCode, CObject* stitch) {
    NodeInputState& s = m_nodeInput;
    if (!CheckToolObjectTypeShown()) return;
    POINT design{};
    InputPointFromDigitizer(static_cast<int>(flags), x, y, design);
    POINT ref{};
    const int hasRef = s.polyline && s.polyline->GetNodeCount() > (s.rubberNode ? 1 : 0) &&
                       LastFixedNode(s.polyline, s.rubberNode, ref);
    const int exact = EnterPointByDialog(x, y, hasRef ? &ref : nullptr);
    if (exact < 0) return;
    if (IsSnapped()) {
        x = m_snap.window.x;
        y = m_snap.window.y;
    }
    if (s.polyline) {
        if (!m_track.released) {
            m_track.tracking = 1;
            SetSnapHold(1);
            return;
        }
        if (GetCapture() != this) {
            SetCapture();
            return;
        }
        POINT p = IsSnapped() ? m_snap.design : design;
        auto* cross = dynamic_cast<CCrossShape*>(stitch);
        if (mode == 2 && typeCode == kCrossShapeType && cross) {
            p = cross->SnapNextNode(p, s.polyline, s.rubberNode);
        } else if ((flags & MK_CONTROL) && s.rubberNode && s.polyline->GetNodeCount() > 1) {
            s.polyline->SnapTo45Degrees(&p);
        }
        // The node is fixed where it is drawn: the rubber node goes there first.
        if (!Same(p, design) || !s.rubberNode) PolylineTrack(p.x, p.y);
        if (s.rubberNode) s.polyline->UpdateLastNode(p.x, p.y, 0, 0);
        else s.polyline->AppendNode(p.x, p.y, 0, 0);
        s.rubberNode = 0;
    } else {
        const bool held = GetCapture() == this;
        if (held && !FirstPressWithCapture(mode, true)) return;
        if (!held) SetCapture();
        BeginRubberBand(static_cast<int>(flags), x, y, 1);
        POINT p = IsSnapped() ? m_snap.design : m_track.anchorDesign;
        s.polyline = static_cast<CPolyLine*>(CloneDefaultCurve(*this, CPolyLine::kTypeCode));
        ColourByMode(*s.polyline, mode, m_nGuideRole);
        if (mode == 2 && typeCode == kCrossShapeType && !stitch) {
            if (auto* def = dynamic_cast<CCrossShape*>(GetObjectParamsIf(this).GetDefaultObject(kCrossShapeType)))
                p = def->SnapToGrid(p);
        }
        s.polyline->AppendNode(p.x, p.y, 0, 0);
        s.polyline->SetNodeEditMode(TRUE);
        {
            ToolDraw td(*this);
            s.polyline->Draw(&td.ctx, TRUE);
            s.polyline->DrawAllNodeMarks(&td.ctx);
        }
        SetToolOverlayHidden(0);
        s.rubberNode = 0;
        if (exact > 0) {
            if (GetCapture() == this) m_track.released = 1;
            else SetCapture();
        }
    }
    m_track.tracking = 1;
    SetSnapHold(1);
}

void NodeInputLButtonUp(CDrawingView& view, bool active) {
    if (!active) return;
    if (view.GetCapture() == &view) view.m_track.released = 1;
    else view.SetCapture();
}

int NodeInputRButtonUp(CDrawingView& view, bool active, int waiting, const std::function<int()>& finish) {
    if (!active) return 0;
    if (view.GetCapture() != &view) {
        view.SetCapture();
        return waiting;
    }
    const int result = finish();
    if (CMainFrame* frame = GetMainFrame()) frame->m_bSuppressContextMenu = 1;
    return result;
}

void CDrawingView::PolylineLButtonUp(UINT, int, int, int) { NodeInputLButtonUp(*this, m_nodeInput.polyline != nullptr); }

int CDrawingView::PolylineRButtonUp(UINT, int, int, int mode, CObject* stitch) {
    return NodeInputRButtonUp(*this, m_nodeInput.polyline != nullptr, 0, [&] { return PolylineFinish(mode, stitch, 0); });
}

void CDrawingView::PolylineMouseMove(UINT flags, int x, int y, int mode, int typeCode, CObject* stitch) {
    NodeInputState& s = m_nodeInput;
    SetSnapHold(1);
    if (!s.polyline) return;
    if (GetCapture() != this) {
        SetCapture();
        return;
    }
    if (IsSnapped()) {
        x = m_snap.window.x;
        y = m_snap.window.y;
    }
    AutoScrollAtEdge(x, y, nullptr);
    POINT p{};
    if (IsSnapped()) p = m_snap.design;
    else InputPointFromDigitizer(static_cast<int>(flags), x, y, p);
    auto* cross = dynamic_cast<CCrossShape*>(stitch);
    if (mode == 2 && typeCode == kCrossShapeType && cross) {
        p = cross->SnapNextNode(p, s.polyline, s.rubberNode);
    } else if ((flags & MK_CONTROL) && s.rubberNode && s.polyline->GetNodeCount() > 1) {
        s.polyline->SnapTo45Degrees(&p);
    }
    PolylineTrack(p.x, p.y);
    POINT from{};
    if (s.polyline->GetNodeCount() >= 2 && LastFixedNode(s.polyline, 1, from)) {
        const CurveNode tail = s.polyline->m_nodes.GetTail();
        SetToolPromptAt(FormatSegmentPrompt(from, POINT{tail.x, tail.y}), tail.x, tail.y);
    }
}

void CDrawingView::PolylineTrack(int x, int y) {
    NodeInputState& s = m_nodeInput;
    CPolyLine* pl = s.polyline;
    if (!pl) return;
    if (pl->GetNodeCount() > 0) {
        const CurveNode tail = pl->m_nodes.GetTail();
        if (tail.x == x && tail.y == y) return;
    }
    ToolDraw td(*this);
    if (s.rubberNode) pl->DrawLastSegment(&td.ctx, TRUE);
    else pl->DrawClosingPreview(&td.ctx, FALSE);
    if (s.rubberNode) pl->UpdateLastNode(x, y, 0, 0);
    else pl->AppendNode(x, y, 0, 0);
    pl->DrawLastSegment(&td.ctx, TRUE);
    s.rubberNode = 1;
}

int CDrawingView::PolylineKeyDown(UINT key, UINT, UINT, int mode, CObject* stitch) {
    NodeInputState& s = m_nodeInput;
    if (!s.polyline) return 0;
    if (GetCapture() != this) {
        SetCapture();
        return 3;
    }
    switch (key) {
    case VK_BACK: m_nKeyResult = 9; return PolylineDeleteLastNode(mode, stitch);
    case VK_RETURN: m_nKeyResult = 14; return PolylineFinish(mode, stitch, 0);
    case VK_ESCAPE: m_nKeyResult = 13; return PolylineFinish(mode, stitch, 1);
    case VK_CONTROL: {
        POINT p{};
        if (s.rubberNode && s.polyline->GetNodeCount() > 1 && s.polyline->GetSnappedLastPoint(&p)) {
            m_nKeyResult = 20;
            PolylineTrack(p.x, p.y);
            m_track.tracking = 0;
        }
        return 3;
    }
    default: return 3;
    }
}

int CDrawingView::PolylineKeyUp(UINT key, UINT, UINT, int, CObject*) {
    NodeInputState& s = m_nodeInput;
    if (!s.polyline) return 0;
    if (GetCapture() != this) {
        SetCapture();
        return 3;
    }
    if (key == VK_CONTROL && s.rubberNode && s.polyline->GetNodeCount() >= 2 && !m_track.tracking) {
        POINT p{};
        InputPointFromDigitizer(0, m_ptMouse.x, m_ptMouse.y, p);
        PolylineTrack(p.x, p.y);
        m_track.tracking = 1;
    }
    return 3;
}

int CDrawingView::PolylineDeleteLastNode(int mode, CObject* stitch) {
    NodeInputState& s = m_nodeInput;
    if (!s.polyline) return 0;
    BOOL rubber = s.rubberNode;
    int none = 0;
    {
        ToolDraw td(*this);
        none = s.polyline->RemoveLastInputNode(&td.ctx, &rubber);
    }
    s.rubberNode = rubber ? 1 : 0;
    if (none) return PolylineFinish(mode, stitch, 1);
    return 3;
}

int CDrawingView::PolylineFinish(int mode, CObject* stitch, int cancel) {
    NodeInputState& s = m_nodeInput;
    if (!s.polyline) return 0;
    ReleaseCapture();
    CPolyLine* pl = s.polyline;
    ToolDraw td(*this);
    if (s.rubberNode) {
        pl->DrawLastSegment(&td.ctx, TRUE);
        pl->m_nodes.RemoveTail();
        s.rubberNode = 0;
        pl->DrawAllNodeMarks(&td.ctx);
        pl->DrawClosingPreview(&td.ctx, FALSE);
    } else {
        pl->DrawAllNodeMarks(&td.ctx);
    }
    int result = 2;
    if (cancel) {
        pl->Draw(&td.ctx, TRUE);
        delete pl;
        s.polyline = nullptr;
        if (mode >= 2 && mode <= 4) {
            DropPendingPattern(*this);
        }
        if (mode == 1) SetToolOverlayHidden(1);
        result = 1;
    } else if (mode == 1) {
        pl->Draw(&td.ctx, TRUE);
        pl->ResetNodes();
        s.polyline = nullptr;
        CObject* slot = pl;
        result = InsertNewObject(slot, 1) ? 2 : 1;
        SetToolOverlayHidden(1);
    } else if (mode >= 2 && mode <= 4) {
        pl->DrawAllNodeMarks(&td.ctx);
        pl->ResetNodes();
        pl->SetNodeEditMode(TRUE);
        s.polyline = nullptr;
        if (!HandOverGuide(*this, stitch, pl)) delete pl;
    } else {
        // The pick tool and the stitch-edit tool take the outline from the
        // pointer themselves.
        pl->Draw(&td.ctx, TRUE);
        pl->ResetNodes();
    }
    InitTrackState(m_track, 0, 0, 0, 0);
    return result;
}

// ---- curve ----

int CDrawingView::SetCurveNodeKindCursor() {
    const UINT id = m_nCurveNodeKind < 5 ? kKindCursors[m_nCurveNodeKind] : kOtherKindCursor;
    HCURSOR c = LoadCursorResource(id);
    if (!c) return 0;
    ::SetCursor(c);
    return 1;
}

int CDrawingView::SelectCurveNodeKindByKey(UINT key) {
    const GraphSettings& g = g_graphSettings;
    const int enabled[5] = {g.bLine, g.bSpline, g.bArc, g.bQBezier, g.bTBezier};
    int asked = -1;
    switch (key) {
    case VK_SHIFT: {
        int k = m_nCurveNodeKind < 5 ? m_nCurveNodeKind : 0;
        for (int step = 0; step < 4; ++step) {
            k = (k + 1) % 5;
            if (enabled[k]) {
                m_nCurveNodeKind = static_cast<BYTE>(k);
                break;
            }
        }
        return 1;
    }
    case 'L': asked = 0; break;
    case 'S': asked = 1; break;
    case 'A': asked = 2; break;
    case 'Q': asked = 3; break;
    case 'C': asked = 4; break;
    default: return 0;
    }
    if (enabled[asked]) m_nCurveNodeKind = static_cast<BYTE>(asked);
    return 1;
}

bool OnCurvePoint(int kind) { return kind == 0 || kind == 1 || kind == 2; }

POINT CurveInputMovePoint(CDrawingView& view, CCurve* curve, UINT flags, int x, int y, int rubberNode, int& kind) {
    kind = curve->GetInputNodeKind(view.m_nCurveNodeKind, view.m_nodeInput.trailingCurveNodes, rubberNode);
    const bool snap = view.IsSnapped() && OnCurvePoint(kind);
    if (snap) {
        x = view.m_snap.window.x;
        y = view.m_snap.window.y;
    }
    view.AutoScrollAtEdge(x, y, nullptr);
    POINT p{};
    if (snap) p = view.m_snap.design;
    else view.InputPointFromDigitizer(static_cast<int>(flags), x, y, p);
    if ((flags & MK_CONTROL) && rubberNode && curve->GetNodeCount() > 1) curve->SnapTo45Degrees(&p);
    return p;
}

void CDrawingView::CurveLButtonDown(UINT flags, int x, int y, int mode) {
    NodeInputState& s = m_nodeInput;
    if (!CheckToolObjectTypeShown()) return;
    POINT design{};
    InputPointFromDigitizer(static_cast<int>(flags), x, y, design);
    if (!s.curve) {
        const bool held = GetCapture() == this;
        if (held && !FirstPressWithCapture(mode, false)) return;
        const int exact = EnterPointByDialog(x, y, nullptr);
        if (exact < 0) return;
        if (IsSnapped()) {
            x = m_snap.window.x;
            y = m_snap.window.y;
        }
        if (!held) SetCapture();
        BeginRubberBand(static_cast<int>(flags), x, y, 1);
        SetSnapHold(1);
        const POINT p = IsSnapped() ? m_snap.design : m_track.anchorDesign;
        s.curve = CloneDefaultCurve(*this, CCurve::kTypeCode);
        ColourByMode(*s.curve, mode, m_nGuideRole);
        s.trailingCurveNodes = 0;
        s.curve->AddInputNode(m_nCurveNodeKind, s.trailingCurveNodes, p.x, p.y);
        s.curve->SetNodeEditMode(TRUE);
        {
            ToolDraw td(*this);
            s.curve->Draw(&td.ctx, TRUE);
            s.curve->DrawAllNodeMarks(&td.ctx);
        }
        SetToolOverlayHidden(0);
        s.trailingCurveNodes = s.curve->CountTrailingCurveNodes();
        s.rubberNode = 0;
        if (exact > 0) {
            if (GetCapture() == this) m_track.released = 1;
            else SetCapture();
        }
    } else if (m_track.released) {
        if (GetCapture() != this) {
            SetCapture();
            return;
        }
        const int kind = s.curve->GetInputNodeKind(m_nCurveNodeKind, s.trailingCurveNodes, s.rubberNode);
        POINT ref{};
        const int hasRef = LastFixedNode(s.curve, s.rubberNode, ref);
        if (EnterPointByDialog(x, y, hasRef ? &ref : nullptr) < 0) return;
        POINT p = design;
        if (IsSnapped() && OnCurvePoint(kind)) {
            p = m_snap.design;
            SetSnapHold(1);
        }
        if ((flags & MK_CONTROL) && s.rubberNode && s.curve->GetNodeCount() > 1) s.curve->SnapTo45Degrees(&p);
        // The node is fixed where it is drawn: the rubber node goes there first.
        if (!Same(p, design) || !s.rubberNode) CurveTrack(p.x, p.y);
        s.curve->SetLastNode(p.x, p.y, 0, 0, FALSE);
        s.trailingCurveNodes = s.curve->CountTrailingCurveNodes();
        s.rubberNode = 0;
    }
    if (!s.curve) return;
    s.curve->ClearNodeFlag();
    m_track.tracking = 1;
}

void CDrawingView::CurveLButtonUp(UINT, int, int, int) { NodeInputLButtonUp(*this, m_nodeInput.curve != nullptr); }

int CDrawingView::CurveRButtonUp(UINT, int, int, int mode, CObject* stitch) {
    return NodeInputRButtonUp(*this, m_nodeInput.curve != nullptr, 3, [&] { return CurveFinish(mode, stitch, 0); });
}

void CDrawingView::CurveMouseMove(UINT flags, int x, int y, int) {
    NodeInputState& s = m_nodeInput;
    SetSnapHold(1);
    if (!s.curve) return;
    if (GetCapture() != this) {
        SetCapture();
        return;
    }
    int kind = 0;
    const POINT p = CurveInputMovePoint(*this, s.curve, flags, x, y, s.rubberNode, kind);
    CurveTrack(p.x, p.y);
    if (!OnCurvePoint(kind)) SetSnapHold(0);
    // The length prompt only for a straight rubber segment.
    POINT from{};
    if (s.curve->GetNodeCount() >= 2 && LastFixedNode(s.curve, 1, from)) {
        const POSITION tail = s.curve->m_nodes.GetTailPosition();
        const CurveNode before = s.curve->GetNodeAt(s.curve->m_nodes.PrevOf(tail));
        const CurveNode last = s.curve->GetNodeAt(tail);
        if (before.code == kNodeCorner && last.code == kNodeCorner)
            AppendToolPromptAt(FormatSegmentPrompt(from, POINT{last.x, last.y}), last.x, last.y);
    }
}

void CDrawingView::CurveTrack(int x, int y) {
    NodeInputState& s = m_nodeInput;
    CCurve* c = s.curve;
    if (!c) return;
    if (c->GetNodeCount() > 0) {
        const CurveNode tail = c->m_nodes.GetTail();
        if (tail.x == x && tail.y == y) return;
    }
    ToolDraw td(*this);
    BOOL outline = TRUE, track = FALSE;
    if (s.rubberNode || !c->IsLastNodeCorner()) {
        c->GetInputDrawFlags(&outline, &track);
        c->UpdateInputPreview(&td.ctx, outline, s.rubberNode, track);
    }
    if (s.rubberNode) {
        c->SetLastNode(x, y, 0, 0, FALSE);
    } else {
        c->AddInputNode(m_nCurveNodeKind, s.trailingCurveNodes, x, y);
    }
    c->CompleteCurveInput(&td.ctx, -1);
    c->GetInputDrawFlags(&outline, &track);
    c->UpdateInputPreview(&td.ctx, outline, TRUE, track);
    s.rubberNode = 1;
}

int CDrawingView::CurveKeyDown(UINT key, UINT, UINT, int mode, CObject* stitch) {
    NodeInputState& s = m_nodeInput;
    if (!s.curve) {
        if (IsInputMethodKey(key)) return 0;
        if (SelectCurveNodeKindByKey(key)) {
            m_nKeyResult = 8;
            SetCurveNodeKindCursor();
        }
        return 0;
    }
    if (GetCapture() != this) {
        SetCapture();
        return 3;
    }
    if (IsInputMethodKey(key)) return 3;
    const BYTE previous = m_nCurveNodeKind;
    if (SelectCurveNodeKindByKey(key)) {
        m_nKeyResult = 8;
        ToolDraw td(*this);
        if (s.curve->SetInputKind(&td.ctx, s.rubberNode, m_nCurveNodeKind) == 0) {
            s.trailingCurveNodes = 1;
            SetCurveNodeKindCursor();
        } else {
            m_nCurveNodeKind = previous;
        }
        return 3;
    }
    switch (key) {
    case VK_BACK: m_nKeyResult = 9; return CurveDeleteLastNode(mode, stitch);
    case VK_RETURN: m_nKeyResult = 14; return CurveFinish(mode, stitch, 0);
    case VK_ESCAPE: m_nKeyResult = 13; return CurveFinish(mode, stitch, 1);
    case VK_CONTROL: {
        POINT p{};
        if (s.rubberNode && s.curve->GetNodeCount() >= 2 && s.curve->GetSnappedLastPoint(&p)) {
            m_nKeyResult = 20;
            CurveTrack(p.x, p.y);
            m_track.tracking = 0;
        }
        return 3;
    }
    case 'T':
        if (s.rubberNode && s.curve->GetNodeCount() >= 3 && !s.curve->IsNodeFlagged()) {
            ToolDraw td(*this);
            if (s.curve->CompleteArcInput(&td.ctx, -1)) m_nKeyResult = 20;
        }
        return 3;
    default: return 3;
    }
}

int CDrawingView::CurveKeyUp(UINT key, UINT, UINT, int mode, CObject* stitch) {
    NodeInputState& s = m_nodeInput;
    if (!s.curve) return 0;
    if (GetCapture() != this) {
        SetCapture();
        return 3;
    }
    if (key == VK_CONTROL && s.rubberNode && s.curve->GetNodeCount() >= 2 && !m_track.tracking) {
        POINT p{};
        InputPointFromDigitizer(0, m_ptMouse.x, m_ptMouse.y, p);
        CurveTrack(p.x, p.y);
        m_track.tracking = 1;
    } else if (key == 'T' && s.rubberNode && s.curve->MarkNodeFlag(FALSE)) {
        return CurveDeleteLastNode(mode, stitch);
    }
    return 3;
}

int CDrawingView::CurveDeleteLastNode(int mode, CObject* stitch) {
    NodeInputState& s = m_nodeInput;
    if (!s.curve) return 0;
    BOOL rubber = s.rubberNode;
    int none = 0;
    {
        ToolDraw td(*this);
        none = s.curve->InputStep(&td.ctx, &rubber, m_nCurveNodeKind);
    }
    s.rubberNode = rubber ? 1 : 0;
    if (none) return CurveFinish(mode, stitch, 1);
    s.trailingCurveNodes = s.curve->CountTrailingCurveNodes();
    const int last = s.curve->GetLastNodeKind();
    if (last >= 0 && last < 5 && last != m_nCurveNodeKind) {
        m_nCurveNodeKind = static_cast<BYTE>(last);
        SetCurveNodeKindCursor();
    }
    return 3;
}

int CDrawingView::CurveFinish(int mode, CObject* stitch, int cancel) {
    NodeInputState& s = m_nodeInput;
    CCurve* c = s.curve;
    if (!c) return 0;
    ReleaseCapture();
    ToolDraw td(*this);
    if (s.rubberNode) {
        BOOL outline = TRUE, track = FALSE;
        c->GetInputDrawFlags(&outline, &track);
        c->UpdateInputPreview(&td.ctx, outline, TRUE, track);
        c->EndInput(&td.ctx);
        s.rubberNode = 0;
        c->DrawAllNodeMarks(&td.ctx);
        if (!c->IsLastNodeCorner()) c->UpdateInputPreview(&td.ctx, TRUE, FALSE, FALSE);
    } else {
        c->DrawAllNodeMarks(&td.ctx);
    }
    const bool guide = mode >= 2 && mode <= 4;
    const int closed = guide && stitch && IsClosedGuideRole(GetObjectType(stitch), m_nGuideRole);
    int result = 2;
    s.curve = nullptr;
    if (cancel || (closed && c->GetNodeCount() < 3)) {
        c->Draw(&td.ctx, TRUE);
        delete c;
        if (guide) {
            DropPendingPattern(*this);
        }
        result = 1;
    } else if (mode == 1) {
        c->Draw(&td.ctx, TRUE);
        c->ClearEndNodeKinds(nullptr);
        CObject* slot = c;
        result = InsertNewObject(slot, 1) ? 2 : 1;
    } else if (guide) {
        if (closed) {
            if (!c->IsLastNodeCorner()) c->UpdateInputPreview(&td.ctx, TRUE, FALSE, FALSE);
            c->CloseAndRedraw(nullptr, &td.ctx);
        }
        c->DrawAllNodeMarks(&td.ctx);
        c->ClearEndNodeKinds(&td.ctx);
        c->SetNodeEditMode(TRUE);
        if (!HandOverGuide(*this, stitch, c)) delete c;
    } else {
        // No caller takes a finished curve in the other modes.
        c->Draw(&td.ctx, TRUE);
        delete c;
    }
    if (mode == 1) SetToolOverlayHidden(1);
    InitTrackState(m_track, 0, 0, 0, 0);
    return result;
}

// ---- the rows of tools 16 and 21 ----

void RegisterNodeInputToolRows() {
    ToolRow polyline;
    polyline.lButtonDown = [](CDrawingView& v, UINT f, POINT p) { v.PolylineLButtonDown(f, p.x, p.y, 1, 0, nullptr); };
    polyline.lButtonUp = [](CDrawingView& v, UINT f, POINT p) { v.PolylineLButtonUp(f, p.x, p.y, 1); };
    polyline.rButtonDown = [](CDrawingView& v, UINT f, POINT p) { v.OnNodeInputEventNoOp(f, p.x, p.y); };
    polyline.rButtonUp = [](CDrawingView& v, UINT f, POINT p) {
        return v.PolylineRButtonUp(f, p.x, p.y, 1, nullptr) != 0 ? 1 : 0;
    };
    polyline.mouseMove = [](CDrawingView& v, UINT f, POINT p) { v.PolylineMouseMove(f, p.x, p.y, 1, 0, nullptr); };
    polyline.keyDown = [](CDrawingView& v, UINT k, UINT r, UINT f) { v.PolylineKeyDown(k, r, f, 1, nullptr); };
    polyline.keyUp = [](CDrawingView& v, UINT k, UINT r, UINT f) { v.PolylineKeyUp(k, r, f, 1, nullptr); };
    RegisterToolRow(toolid::kPolyline, polyline);

    ToolRow curve;
    curve.lButtonDown = [](CDrawingView& v, UINT f, POINT p) { v.CurveLButtonDown(f, p.x, p.y, 1); };
    curve.lButtonUp = [](CDrawingView& v, UINT f, POINT p) { v.CurveLButtonUp(f, p.x, p.y, 1); };
    curve.rButtonDown = [](CDrawingView& v, UINT f, POINT p) { v.OnNodeInputEventNoOp(f, p.x, p.y); };
    curve.rButtonUp = [](CDrawingView& v, UINT f, POINT p) {
        return v.CurveRButtonUp(f, p.x, p.y, 1, nullptr) != 0 ? 1 : 0;
    };
    curve.mouseMove = [](CDrawingView& v, UINT f, POINT p) { v.CurveMouseMove(f, p.x, p.y, 1); };
    curve.keyDown = [](CDrawingView& v, UINT k, UINT r, UINT f) { v.CurveKeyDown(k, r, f, 1, nullptr); };
    curve.keyUp = [](CDrawingView& v, UINT k, UINT r, UINT f) { v.CurveKeyUp(k, r, f, 1, nullptr); };
    curve.setCursor = [](CDrawingView& v, UINT) { return v.SetCurveNodeKindCursor(); };
    RegisterToolRow(toolid::kCurve, curve);
}
