// The tools that draw a closed shape from a box: rectangle 8, ellipse 9,
// sector 57, polygon 10, spiral 11, mesh 12 and circle 19. They share one
// state machine:
//   idle -> left press: a copy of the default object of the parameters in
//   force, anchored at the (snapped) point -> moves fit it to the box from the
//   anchor to the mouse (Ctrl: square), shown as a rubber band -> a release
//   after a drag fits it finally and inserts it; a release where the press
//   was (a click) asks for the second point in the status bar, and the next
//   left press fits it finally and inserts it.
// Esc discards the shape; the right button neither ends nor cancels it. The
// shape is in node-edit state while it is built, so that it draws itself in
// XOR: drawing it a second time erases it.
#include <algorithm>
#include <cmath>

#include "document/objectparamset.h"
#include "foundation/restext.h"
#include "foundation/units.h"
#include "objects/bezier.h"
#include "objects/circle.h"
#include "objects/curve.h"
#include "objects/ellipse.h"
#include "objects/group.h"
#include "objects/mesh.h"
#include "objects/objectdispatch.h"
#include "objects/polygon.h"
#include "objects/rectangle.h"
#include "objects/spiral.h"
#include "objects/trapezium.h"
#include "platform/win/keystate.h"
#include "platform/win/windc.h"
#include "shell/mainframe.h"
#include "shell/mainframeshared.h"
#include "view/drawcontext.h"
#include "view/drawingview.h"
#include "view/tooltable.h"

namespace {

using Slots = CDrawingView::BoxShapeSlots;

constexpr int kKeyResultDiscarded = 13;
constexpr int kKeyResultConstrained = 19;

// Prompt labels; the second set is the status bar's abbreviated one.
constexpr UINT kIdSizeLabel = 3864;    // "尺寸"
constexpr UINT kIdCentreLabel = 3881;  // "圆心"
constexpr UINT kIdAxesLabel = 3882;    // "轴长"
constexpr UINT kIdRadiusLabel = 3883;  // "半径"
constexpr UINT kIdCentreShort = 4147;
constexpr UINT kIdAxesShort = 4148;
constexpr UINT kIdRadiusShort = 4149;
constexpr UINT kIdSecondPoint = 3857;  // "输入第二点"

enum class Prompt { kSize, kCentreAxes, kCentreRadius };

struct Kind {
    int tool;
    int defaultType;  // the default object's type in the parameter set
    UINT cursor;
    bool ctrlSquares;  // Ctrl keys redraw the shape square (not the circle)
    Prompt prompt;
};

// By slot index.
constexpr Kind kKinds[Slots::kCount] = {
    {8, CRectangle::kTypeCode, 154, true, Prompt::kSize},
    {9, CEllipse::kTypeCode, 155, true, Prompt::kCentreAxes},
    {57, CTrapezia::kTypeCode, 207, true, Prompt::kSize},
    {10, CPolygon::kTypeCode, 156, true, Prompt::kSize},
    {11, CSpiral::kTypeCode, 157, true, Prompt::kSize},
    {12, CMesh::kTypeCode, 158, true, Prompt::kSize},
    {19, CCircle::kTypeCode, 167, false, Prompt::kCentreRadius},
};

bool CtrlHeld() { return GetKeyState(VK_CONTROL) < 0; }

bool HoldsCapture(CDrawingView& view) { return CWnd::GetCapture() == &view; }

template <class T>
const T* DefaultOf(CDrawingView& view, int type) {
    return dynamic_cast<const T*>(GetObjectParamsIf(&view).GetDefaultObject(type));
}

// A copy of the default object of the kind, without geometry yet.
CObject* NewShape(CDrawingView& view, int k) {
    const int type = kKinds[k].defaultType;
    switch (k) {
    case Slots::kRectangle: return new CRectangle(DefaultOf<CRectangle>(view, type));
    case Slots::kEllipse: return new CEllipse(DefaultOf<CEllipse>(view, type));
    case Slots::kSector: return new CTrapezia(DefaultOf<CTrapezia>(view, type));
    case Slots::kPolygon: {
        const CPolygon* d = DefaultOf<CPolygon>(view, type);
        return d ? new CPolygon(*d) : new CPolygon;
    }
    case Slots::kSpiral: return new CSpiral(DefaultOf<CSpiral>(view, type));
    case Slots::kMesh: {
        const CMesh* d = DefaultOf<CMesh>(view, type);
        return d ? new CMesh(*d) : new CMesh;
    }
    case Slots::kCircle: return new CCircle(DefaultOf<CCircle>(view, type));
    default: return nullptr;
    }
}

ObjectStyle& StyleOf(int k, CObject* obj) {
    switch (k) {
    case Slots::kRectangle:
    case Slots::kSector: return static_cast<CRectangle*>(obj)->m_style;
    case Slots::kCircle: return static_cast<CCircle*>(obj)->m_style;
    default: return static_cast<CCurve*>(obj)->m_style;
    }
}

// The current palette entry's colour and index; without one the shape keeps
// its colour with palette index 0.
void ApplyCurrentColour(int k, CObject* obj) {
    ObjectStyle& style = StyleOf(k, obj);
    int index = 0;
    COLORREF colour = 0;
    if (GetCurrentColorIndex(index) && GetCurrentThreadColor(colour)) CCurve::SetStyleColor(style, colour, index);
    else style.paletteIndex = 0;
}

void SetEditing(int k, CObject* obj, int on) {
    switch (k) {
    case Slots::kRectangle:
    case Slots::kSector: static_cast<CRectangle*>(obj)->SetNodeEditMode(on); break;
    case Slots::kCircle: static_cast<CCircle*>(obj)->SetNodeEditMode(on); break;
    default: static_cast<CCurve*>(obj)->SetNodeEditMode(on); break;
    }
}

RECT ShapeBox(int k, CObject* obj);

DrawObjectHeader& HeaderOf(int k, CObject* obj) {
    switch (k) {
    case Slots::kRectangle:
    case Slots::kSector: return static_cast<CRectangle*>(obj)->m_header;
    case Slots::kCircle: return static_cast<CCircle*>(obj)->m_header;
    default: return static_cast<CCurve*>(obj)->m_header;
    }
}

// Fits the shape to the box from a to b; final also fixes its bounds and
// ends node editing.
void Fit(int k, CObject* obj, POINT a, POINT b, bool square, bool final) {
    const BOOL sq = square ? TRUE : FALSE;
    switch (k) {
    case Slots::kRectangle: {
        auto* r = static_cast<CRectangle*>(obj);
        if (final) r->SetFromCorners(a.x, a.y, b.x, b.y, sq);
        else r->TrackCorners(a.x, a.y, b.x, b.y, sq);
        break;
    }
    case Slots::kSector: {
        auto* t = static_cast<CTrapezia*>(obj);
        if (final) t->SetFromCorners(a.x, a.y, b.x, b.y, sq);
        else t->TrackCorners(a.x, a.y, b.x, b.y, sq);
        break;
    }
    case Slots::kEllipse: {
        auto* e = static_cast<CEllipse*>(obj);
        if (final) e->SetBoundingRect(a.x, a.y, b.x, b.y, sq);
        else e->SetTrackingRect(a.x, a.y, b.x, b.y, sq);
        break;
    }
    case Slots::kPolygon: {
        auto* p = static_cast<CPolygon*>(obj);
        if (final) p->FinishDrag(a, b, sq);
        else p->SetFromDrag(a, b, sq);
        break;
    }
    case Slots::kSpiral: {
        auto* s = static_cast<CSpiral*>(obj);
        if (final) s->SetBoundingRect(a.x, a.y, b.x, b.y, sq);
        else s->SetTrackingRect(a.x, a.y, b.x, b.y, sq);
        break;
    }
    case Slots::kMesh: {
        auto* m = static_cast<CMesh*>(obj);
        if (final) m->SetFromDrag(a.x, a.y, b.x, b.y, sq);
        else m->SetRectFromDrag(a.x, a.y, b.x, b.y, sq);
        break;
    }
    case Slots::kCircle: {
        // Centre and a point on the circle; Ctrl has nothing to square.
        auto* c = static_cast<CCircle*>(obj);
        if (final) c->SetFromCentreAndPoint(a.x, a.y, b.x, b.y);
        else c->SetCentreAndRadius(a.x, a.y, b.x, b.y);
        break;
    }
    default: break;
    }
    // The drawing leaves out what lies outside the window by the bounds:
    // while the shape follows the mouse they follow it too, or the rubber
    // band would be left out wherever the template's bounds happen to lie.
    if (!final) HeaderOf(k, obj).bounds = ShapeBox(k, obj);
}

void DrawShape(int k, CObject* obj, DrawContext* ctx) {
    switch (k) {
    case Slots::kRectangle:
    case Slots::kSector: static_cast<CRectangle*>(obj)->Draw(ctx); break;
    case Slots::kEllipse:
    case Slots::kSpiral: static_cast<CTBezier*>(obj)->DrawAll(ctx); break;
    case Slots::kPolygon: static_cast<CCurve*>(obj)->Draw(ctx, FALSE); break;
    case Slots::kMesh: static_cast<CMesh*>(obj)->Draw(ctx); break;
    case Slots::kCircle: static_cast<CCircle*>(obj)->Draw(ctx); break;
    default: break;
    }
}

// The shape drawn over what the window shows, in its colour combined with
// the background by XOR: drawing it again erases it.
void DrawOver(CDrawingView& view, int k, CObject* obj, CDC* dc) {
    DrawContext ctx;
    view.PrepareDrawContext(ctx, dc, 1, 0);
    ctx.bXorDrawing = 1;
    DrawShape(k, obj, &ctx);
}

// Draws the shape once more into the window (shows or erases it).
void DrawInWindow(CDrawingView& view, int k, CObject* obj) {
    if (!obj || !view.GetSafeHwnd()) return;
    CClientDC dc(&view);
    DrawOver(view, k, obj, &dc);
}

// The box the shape spans now, normalised (the size prompt reports it).
RECT ShapeBox(int k, CObject* obj) {
    RECT r = {0, 0, 0, 0};
    switch (k) {
    case Slots::kCircle: {
        const auto* c = static_cast<const CCircle*>(obj);
        const int radius = static_cast<int>(std::ceil(c->m_radius));
        r = RECT{c->m_cx - radius, c->m_cy - radius, c->m_cx + radius, c->m_cy + radius};
        break;
    }
    case Slots::kRectangle:
    case Slots::kSector: r = static_cast<CRectangle*>(obj)->m_rcBase; break;
    case Slots::kSpiral: r = static_cast<CSpiral*>(obj)->m_rect; break;
    case Slots::kMesh: r = static_cast<CMesh*>(obj)->m_rect; break;
    case Slots::kEllipse: r = static_cast<CEllipse*>(obj)->m_rect; break;
    case Slots::kPolygon: {
        // While it is built the polygon leaves its bounds empty: its corner
        // nodes give the box.
        const auto& nodes = static_cast<CPolygon*>(obj)->m_nodes;
        if (nodes.IsEmpty()) break;
        r = RECT{nodes.GetHead().x, nodes.GetHead().y, nodes.GetHead().x, nodes.GetHead().y};
        for (POSITION pos = nodes.GetHeadPosition(); pos;) {
            const CurveNode& n = nodes.GetNext(pos);
            r = RECT{std::min<LONG>(r.left, n.x), std::min<LONG>(r.top, n.y), std::max<LONG>(r.right, n.x),
                     std::max<LONG>(r.bottom, n.y)};
        }
        break;
    }
    default: GetObjectRect(obj, r); break;
    }
    return NormalizedRect(r);
}

CString Length(double v) { return FormatDisplayLength(v, true); }

CString PromptText(int k, CObject* obj) {
    CMainFrame* frame = GetMainFrame();
    const bool abbreviated = frame && frame->IsStatusAbbreviation();
    CString text;
    const RECT box = ShapeBox(k, obj);
    const double w = static_cast<double>(box.right) - box.left;
    const double h = static_cast<double>(box.bottom) - box.top;
    switch (kKinds[k].prompt) {
    case Prompt::kSize:
        text = LoadResString(kIdSizeLabel, 0) + Length(w) + "x" + Length(h) + GetCurrentUnitName();
        break;
    case Prompt::kCentreAxes: {
        const double cx = (static_cast<double>(box.left) + box.right) / 2.0;
        const double cy = (static_cast<double>(box.top) + box.bottom) / 2.0;
        text = LoadResString(abbreviated ? kIdCentreShort : kIdCentreLabel, 0) + "(" + Length(cx) + "," + Length(cy) +
               ")," + LoadResString(abbreviated ? kIdAxesShort : kIdAxesLabel, 0) + Length(w) + "x" + Length(h) +
               GetCurrentUnitName();
        break;
    }
    case Prompt::kCentreRadius: {
        const auto* c = static_cast<const CCircle*>(obj);
        text = LoadResString(abbreviated ? kIdCentreShort : kIdCentreLabel, 0) + "(" + Length(c->m_cx) + "," +
               Length(c->m_cy) + ")," + LoadResString(abbreviated ? kIdRadiusShort : kIdRadiusLabel, 0) +
               Length(c->m_radius) + GetCurrentUnitName();
        break;
    }
    }
    return text;
}

// The shape discarded and the tool idle again.
void EndShape(CDrawingView& view, CObject*& slot) {
    delete slot;
    slot = nullptr;
    view.SetToolOverlayHidden(1);
    view.InitTrackState(view.m_track, 0, 0, 0, 0);
}

void MouseMoveStep(CDrawingView& view, int k, UINT flags, int x, int y) {
    view.SetSnapHold(1);
    CObject* obj = view.m_boxShapes.shape[k];
    if (!obj) return;
    if (!HoldsCapture(view)) {
        view.SetCapture();
        return;
    }
    TrackState& t = view.m_track;
    POINT window = {x, y};
    POINT design = {x, y};
    if (view.IsSnapped()) {
        window = view.m_snap.window;
        design = view.m_snap.design;
    } else {
        view.InputPointFromDigitizer(static_cast<int>(flags), x, y, design);
    }
    t.currentWindow = window;
    t.currentDesign = design;
    SIZE scrolled = {0, 0};
    // The anchor keeps its design point: on the screen it moves with the
    // scroll. The scroll's paint draws the shape again where it is shown,
    // so that the erase below still finds it.
    if (view.AutoScrollAtEdge(window.x, window.y, &scrolled)) {
        t.anchorWindow.x -= scrolled.cx;
        t.anchorWindow.y -= scrolled.cy;
    }
    if (t.shown) DrawInWindow(view, k, obj);
    t.shown = 1;
    t.previousWindow = t.currentWindow;
    t.previousDesign = t.currentDesign;
    Fit(k, obj, t.anchorDesign, t.previousDesign, kKinds[k].ctrlSquares && CtrlHeld(), false);
    DrawInWindow(view, k, obj);
    // After a click the second point is still to come: the prompt says so.
    if (t.released) view.SetToolPromptAt(LoadResString(kIdSecondPoint, 0), t.previousDesign.x, t.previousDesign.y);
    view.AppendToolPromptAt(PromptText(k, obj), t.previousDesign.x, t.previousDesign.y);
}

// The second corner: the shape follows the press point, then goes into the
// design (the mesh as a group of its cells).
void FinishShape(CDrawingView& view, int k, UINT flags, int x, int y) {
    MouseMoveStep(view, k, flags, x, y);
    CObject*& slot = view.m_boxShapes.shape[k];
    if (!slot) return;
    ReleaseCapture();
    TrackState& t = view.m_track;
    if (t.shown) DrawInWindow(view, k, slot);
    t.shown = 0;
    Fit(k, slot, t.anchorDesign, t.previousDesign, kKinds[k].ctrlSquares && CtrlHeld(), true);
    if (k == Slots::kSpiral) {
        // The design keeps the spiral as a plain Bezier curve.
        CObject* bezier = static_cast<CSpiral*>(slot)->ToBezier();
        delete slot;
        slot = bezier;
    }
    if (k != Slots::kMesh) {
        view.InsertNewObject(slot, 1);
        return;
    }
    auto* mesh = static_cast<CMesh*>(slot);
    const RECT& r = mesh->m_rect;
    if (r.right <= r.left && r.bottom <= r.top) {
        EndShape(view, slot);
        return;
    }
    ApplyCurrentColour(k, mesh);
    CObject* group = mesh->ToRectangleGroup();
    delete slot;
    slot = nullptr;
    if (group) view.InsertNewObject(group, 0);
    else EndShape(view, slot);
}

void LButtonDown(CDrawingView& view, int k, UINT flags, int x, int y) {
    if (!view.CheckToolObjectTypeShown()) return;
    CObject*& slot = view.m_boxShapes.shape[k];
    TrackState& t = view.m_track;
    const POINT anchor = t.anchorDesign;
    const int dialog = view.EnterPointByDialog(x, y, slot ? &anchor : nullptr);
    if (view.IsSnapped()) {
        x = view.m_snap.window.x;
        y = view.m_snap.window.y;
    }
    if (!slot) {
        if (!HoldsCapture(view)) {
            view.SetCapture();
            view.BeginRubberBand(static_cast<int>(flags), x, y, 1);
            slot = NewShape(view, k);
            ApplyCurrentColour(k, slot);
            SetEditing(k, slot, 1);
            view.SetToolOverlayHidden(0);
            // A point given in the coordinates dialog counts as pressed
            // and released: the next press finishes.
            if (dialog != 0) {
                if (HoldsCapture(view)) t.released = 1;
                else view.SetCapture();
            }
        }
    } else if (t.released) {
        if (!HoldsCapture(view)) view.SetCapture();
        else FinishShape(view, k, flags, x, y);
    }
    view.SetSnapHold(1);
}

// A release after a drag finishes the shape where the mouse let go; a
// release where the press was leaves it waiting for the second point.
void LButtonUp(CDrawingView& view, int k, UINT flags, int x, int y) {
    if (!view.m_boxShapes.shape[k]) return;
    if (!HoldsCapture(view)) {
        view.SetCapture();
        return;
    }
    TrackState& t = view.m_track;
    if (t.released) return;
    if (view.IsTinyDrag(t.anchorWindow, POINT{x, y})) {
        t.released = 1;
        view.ShowToolPromptWithCoordinates(LoadResString(kIdSecondPoint, 0), t.anchorDesign.x, t.anchorDesign.y, 0);
        return;
    }
    // The release point snaps as the moves before it did.
    view.UpdateSnap(WM_LBUTTONUP, static_cast<int>(flags), x, y);
    FinishShape(view, k, flags, x, y);
    view.ApplySnapOnClick(WM_LBUTTONUP, static_cast<int>(flags), x, y);
}

// 1 when the release belongs to the shape: no context menu follows.
int RButtonUp(CDrawingView& view, int k) {
    if (!view.m_boxShapes.shape[k]) return 0;
    if (HoldsCapture(view)) return 1;
    view.SetCapture();
    return 0;
}

void Key(CDrawingView& view, int k, UINT key, bool down) {
    CObject*& slot = view.m_boxShapes.shape[k];
    if (!slot) return;
    if (!HoldsCapture(view)) {
        view.SetCapture();
        return;
    }
    TrackState& t = view.m_track;
    if (down && key == VK_ESCAPE) {
        view.m_nKeyResult = kKeyResultDiscarded;
        ReleaseCapture();
        if (t.shown) DrawInWindow(view, k, slot);
        EndShape(view, slot);
        return;
    }
    if (key != VK_CONTROL || !kKinds[k].ctrlSquares || !t.released || !t.shown) return;
    if (down) view.m_nKeyResult = kKeyResultConstrained;
    DrawInWindow(view, k, slot);
    Fit(k, slot, t.anchorDesign, t.previousDesign, down, false);
    DrawInWindow(view, k, slot);
}

int ShowToolCursor(int k) {
    HCURSOR c = LoadCursorResource(kKinds[k].cursor);
    if (!c) return 0;
    ::SetCursor(c);
    return 1;
}

// Draws the shape under construction again after a paint, while it is shown.
void DrawOverlay(CDrawingView& view, int k, CDC* dc) {
    CObject* obj = view.m_boxShapes.shape[k];
    if (!obj || !view.m_track.shown || !dc) return;
    DrawOver(view, k, obj, dc);
}

template <int K>
ToolRow RowOf() {
    ToolRow row;
    row.lButtonDown = [](CDrawingView& v, UINT f, POINT p) { LButtonDown(v, K, f, p.x, p.y); };
    row.lButtonUp = [](CDrawingView& v, UINT f, POINT p) { LButtonUp(v, K, f, p.x, p.y); };
    row.rButtonDown = [](CDrawingView&, UINT, POINT) {};
    row.rButtonUp = [](CDrawingView& v, UINT, POINT) { return RButtonUp(v, K); };
    row.mouseMove = [](CDrawingView& v, UINT f, POINT p) { MouseMoveStep(v, K, f, p.x, p.y); };
    row.keyDown = [](CDrawingView& v, UINT key, UINT, UINT) { Key(v, K, key, true); };
    if (kKinds[K].ctrlSquares) row.keyUp = [](CDrawingView& v, UINT key, UINT, UINT) { Key(v, K, key, false); };
    row.setCursor = [](CDrawingView&, UINT) { return ShowToolCursor(K); };
    row.drawOverlay = [](CDrawingView& v, CDC* dc) { DrawOverlay(v, K, dc); };
    return row;
}

}  // namespace

void RegisterBoxShapeToolRows() {
    RegisterToolRow(kKinds[Slots::kRectangle].tool, RowOf<Slots::kRectangle>());
    RegisterToolRow(kKinds[Slots::kEllipse].tool, RowOf<Slots::kEllipse>());
    RegisterToolRow(kKinds[Slots::kSector].tool, RowOf<Slots::kSector>());
    RegisterToolRow(kKinds[Slots::kPolygon].tool, RowOf<Slots::kPolygon>());
    RegisterToolRow(kKinds[Slots::kSpiral].tool, RowOf<Slots::kSpiral>());
    RegisterToolRow(kKinds[Slots::kMesh].tool, RowOf<Slots::kMesh>());
    RegisterToolRow(kKinds[Slots::kCircle].tool, RowOf<Slots::kCircle>());
}

// The handlers by the tools' names, for the callers that name them.
#define BOX_SHAPE_MOUSE_HANDLERS(Name, K)                                                                     \
    void CDrawingView::Name##LButtonDown(UINT f, int x, int y) { LButtonDown(*this, K, f, x, y); }            \
    void CDrawingView::Name##LButtonUp(UINT f, int x, int y) { LButtonUp(*this, K, f, x, y); }                \
    void CDrawingView::Name##RButtonUp(UINT, int, int) {                                                      \
        if (RButtonUp(*this, K))                                                                              \
            if (CMainFrame* frame = GetMainFrame()) frame->m_bSuppressContextMenu = 1;                        \
    }                                                                                                         \
    void CDrawingView::Name##MouseMove(UINT f, int x, int y) { MouseMoveStep(*this, K, f, x, y); }            \
    void CDrawingView::Name##KeyDown(UINT key, UINT, UINT) { Key(*this, K, key, true); }
#define BOX_SHAPE_HANDLERS(Name, K) \
    BOX_SHAPE_MOUSE_HANDLERS(Name, K) \
    void CDrawingView::Name##KeyUp(UINT key, UINT, UINT) { Key(*this, K, key, false); }

BOX_SHAPE_HANDLERS(Rectangle, Slots::kRectangle)
BOX_SHAPE_HANDLERS(Ellipse, Slots::kEllipse)
BOX_SHAPE_HANDLERS(Sector, Slots::kSector)
BOX_SHAPE_HANDLERS(Polygon, Slots::kPolygon)
BOX_SHAPE_HANDLERS(Spiral, Slots::kSpiral)
BOX_SHAPE_HANDLERS(Mesh, Slots::kMesh)
BOX_SHAPE_MOUSE_HANDLERS(Circle, Slots::kCircle)

#undef BOX_SHAPE_HANDLERS
#undef BOX_SHAPE_MOUSE_HANDLERS
