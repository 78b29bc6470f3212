// What the node inputs, the curve tools and the offset and two-sided curve
// inputs share: the XOR draw context on the view, default outlines, the
// last fixed node, the segment prompt and the guide hand-over.
#include "view/tools/input/nodeinput.h"

#include <cmath>

#include "document/objectparamset.h"
#include "foundation/restext.h"
#include "foundation/units.h"
#include "objects/curves/arc3.h"
#include "objects/curves/bezier.h"
#include "objects/curves/curve.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/curves/polyline.h"
#include "objects/curves/spline.h"
#include "platform/win/cwnd.h"
#include "platform/win/windc.h"
#include "shell/mainframe.h"
#include "view/drawingview.h"
#include "view/tools/punching/guideinputstate.h"

namespace {

constexpr UINT kIdAngle = 3860;         // "角度"
constexpr UINT kIdLength = 3861;        // "长度"
constexpr UINT kIdLengthShort = 4144;   // the abbreviated status keywords
constexpr UINT kIdAngleShort = 4145;
constexpr UINT kIdFinishInput = 61990;  // "回车或右键结束此线"

}  // namespace

// ---- shared by the node inputs and the curve tools ----

ToolDraw::ToolDraw(CDrawingView& view) : dc(&view) {
    view.Renderer().PrepareDrawContext(ctx, &dc, 0, 0);
    // Set after PrepareDrawContext has set up the context. With it, drawing the same shape a
    // second time takes it off the window.
    ctx.bXorDrawing = 1;
}

CCurve* CloneDefaultCurve(CDrawingView& view, int type) {
    return CloneDefaultCurve(GetObjectParamsIf(&view).GetDefaultObject(type), type);
}

// Returns a new curve that the caller owns. A default that is null or of another class is no
// error: asked for a CArc3 with a CPolyLine as default, the cast gives null and a plain CArc3
// comes back. The Bezier and the spline accept any CCurve as their source, and their constructors
// get null when there is none.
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

// Returns 1 with the node in out, or 0 with out untouched. With three nodes and the last following
// the pointer it gives the second; a single node that follows the pointer gives 0, as nothing is
// fixed yet.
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
    // Widened before subtracting, so far-apart coordinates cannot overflow the integer range.
    const double dx = static_cast<double>(to.x) - from.x;
    const double dy = static_cast<double>(to.y) - from.y;
    // Counted clockwise as seen (design y grows downward), as a line's
    // angle is shown.
    double degrees = std::atan2(dy, dx) * 180.0 / (2.0 * std::asin(1.0));
    // atan2 gives -180 to 180. A segment straight up on the screen has dx 0 and a negative dy,
    // giving -90, shown as 270.
    if (degrees < 0.0) degrees += 360.0;
    CString angle;
    // The width of 5 pads short values: 7.5 becomes two blanks and "7.5", hence the call that
    // removes them.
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

CString FinishInputPrompt() { return LoadResString(kIdFinishInput, 0); }

// Roles 1 and 13 to 17 are added to the stitch object alone; the pattern roles below need a
// pattern to go with the guide.
bool IsGuideRole(int role) { return role == 1 || (role >= 13 && role <= 17); }
bool IsPatternRole(int role) { return role == 700 || role == 701 || role == 703; }

// Returns 1 when the stitch object took the guide. On 0 the guide is still the caller's to delete.
int HandOverGuide(CDrawingView& v, CObject* stitchObject, CObject* guide) {
    if (!stitchObject) return 0;
    const int role = v.Tools().GuideInput().m_nGuideRole;
    if (IsGuideRole(role)) return AddGuideToStitchObject(stitchObject, guide, role, nullptr, nullptr, 0) ? 1 : 0;
    if (IsPatternRole(role) && v.Tools().GuideInput().m_pPendingPattern) {
        // A refusal leaves the pending pattern in place, so it can still be paired or dropped
        // later.
        if (!AddPatternPairToStitchObject(stitchObject, v.Tools().GuideInput().m_pPendingPattern, guide, role, nullptr, nullptr, 0)) return 0;
        v.Tools().GuideInput().m_pPendingPattern = nullptr;  // the stitch object owns it now
        return 1;
    }
    // A role of neither group, or a pattern role with no pattern waiting, is refused.
    return 0;
}

void DropPendingPattern(CDrawingView& v) {
    delete v.Tools().GuideInput().m_pPendingPattern;
    // HandOverGuide tests this pointer, so it must not outlive the pattern. Calling again with
    // none pending does nothing.
    v.Tools().GuideInput().m_pPendingPattern = nullptr;
}

bool OnCurvePoint(int kind) { return kind == 0 || kind == 1 || kind == 2; }
