// What the node inputs (view/tools/input/nodeinputtools.h), the curve tools and
// the offset and two-sided curve inputs share: a draw context on the view's
// window for their XOR drawing, the default outline of a type, the last
// fixed node and the length prompt of a straight rubber segment.
#pragma once
#include "platform/base/cstring.h"
#include "platform/win/windc.h"
#include "view/drawcontext.h"

class CCurve;
class CObject;
class CDrawingView;

// A client DC with a draw context in which outlines are inverted, so that
// drawing twice erases.
struct ToolDraw {
    explicit ToolDraw(CDrawingView& view);
    CClientDC dc;
    DrawContext ctx;
};

// A new, empty outline of the type (11, 4, 12, 13, 14) with the style of
// the default of the object-parameter set in force.
CCurve* CloneDefaultCurve(CDrawingView& view, int type);
// The same of a default object given (null: a plain outline of the type).
CCurve* CloneDefaultCurve(CObject* def, int type);
// The last node that is not the rubber node; 0 when there is none.
int LastFixedNode(const CCurve* curve, int rubberNode, POINT& out);
// "长度" length unit "," "角度" angle, the abbreviated keywords when the
// status bar asks for them.
CString FormatSegmentPrompt(POINT from, POINT to);
// What ends a line entered click by click: Enter or the right button.
CString FinishInputPrompt();

// Guide roles that a stitch object takes as a single guide, and the roles
// of a pattern pair.
bool IsGuideRole(int role);
bool IsPatternRole(int role);
// A finished guide to the stitch object by the view's guide role (a pattern
// role hands over the pending pattern with it); 1 when the stitch object
// took it. The caller keeps a guide that was not taken.
int HandOverGuide(CDrawingView& view, CObject* stitchObject, CObject* guide);
// Deletes the pattern waiting for its second guide.
void DropPendingPattern(CDrawingView& view);

// Two design points at the same place.
inline bool Same(POINT a, POINT b) { return a.x == b.x && a.y == b.y; }

// The kind of the node being placed on a curve input; snapping and exact
// input serve only the points that lie on the curve.
bool OnCurvePoint(int kind);
