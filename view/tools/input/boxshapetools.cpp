// The box-drawn shape tools: one class, CBoxShapeTool, for the seven
// kinds; what differs by kind (the default object, how it fits a box, how
// it draws, its prompt and cursor) is in the tables and switches below.
#include "view/tools/input/boxshapetools.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "document/objectparamset.h"
#include "foundation/restext.h"
#include "foundation/units.h"
#include "objects/curves/bezier.h"
#include "objects/shapes/circle.h"
#include "objects/curves/curve.h"
#include "objects/shapes/ellipse.h"
#include "objects/group.h"
#include "objects/shapes/mesh.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/shapes/polygon.h"
#include "objects/shapes/rectangle.h"
#include "objects/shapes/spiral.h"
#include "objects/shapes/trapezium.h"
#include "platform/win/keystate.h"
#include "shell/mainframeshared.h"
#include "view/drawcontext.h"
#include "view/tooltable.h"

namespace {

// The kinds by index, as CBoxShapeTool::Kind counts them.
struct Slots {
    enum { kRectangle, kEllipse, kSector, kPolygon, kSpiral, kMesh, kCircle, kCount };
};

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

enum class BoxPrompt { kSize, kCentreAxes, kCentreRadius };

struct BoxKind {
    int tool;
    int defaultType;  // the default object's type in the parameter set
    UINT cursor;
    bool ctrlSquares;  // Ctrl keys redraw the shape square (not the circle)
    BoxPrompt prompt;
};

// By slot index.
constexpr BoxKind kKinds[Slots::kCount] = {
    {8, CRectangle::kTypeCode, 154, true, BoxPrompt::kSize},
    {9, CEllipse::kTypeCode, 155, true, BoxPrompt::kCentreAxes},
    {57, CTrapezia::kTypeCode, 207, true, BoxPrompt::kSize},
    {10, CPolygon::kTypeCode, 156, true, BoxPrompt::kSize},
    {11, CSpiral::kTypeCode, 157, true, BoxPrompt::kSize},
    {12, CMesh::kTypeCode, 158, true, BoxPrompt::kSize},
    {19, CCircle::kTypeCode, 167, false, BoxPrompt::kCentreRadius},
};

bool CtrlHeld() { return GetKeyState(VK_CONTROL) < 0; }

template <class T>
const T* DefaultOf(CToolContext& ctx, int type) {
    return dynamic_cast<const T*>(ctx.DefaultObject(type));
}

// A copy of the default object of the kind, without geometry yet.
CObject* NewShape(CToolContext& ctx, int k) {
    const int type = kKinds[k].defaultType;
    switch (k) {
    case Slots::kRectangle: return new CRectangle(DefaultOf<CRectangle>(ctx, type));
    case Slots::kEllipse: return new CEllipse(DefaultOf<CEllipse>(ctx, type));
    case Slots::kSector: return new CTrapezia(DefaultOf<CTrapezia>(ctx, type));
    case Slots::kPolygon: {
        const CPolygon* d = DefaultOf<CPolygon>(ctx, type);
        return d ? new CPolygon(*d) : new CPolygon;
    }
    case Slots::kSpiral: return new CSpiral(DefaultOf<CSpiral>(ctx, type));
    case Slots::kMesh: {
        const CMesh* d = DefaultOf<CMesh>(ctx, type);
        return d ? new CMesh(*d) : new CMesh;
    }
    case Slots::kCircle: return new CCircle(DefaultOf<CCircle>(ctx, type));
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

CString PromptText(int k, CObject* obj, bool abbreviated) {
    CString text;
    const RECT box = ShapeBox(k, obj);
    const double w = static_cast<double>(box.right) - box.left;
    const double h = static_cast<double>(box.bottom) - box.top;
    switch (kKinds[k].prompt) {
    case BoxPrompt::kSize:
        text = LoadResString(kIdSizeLabel, 0) + Length(w) + "x" + Length(h) + GetCurrentUnitName();
        break;
    case BoxPrompt::kCentreAxes: {
        const double cx = (static_cast<double>(box.left) + box.right) / 2.0;
        const double cy = (static_cast<double>(box.top) + box.bottom) / 2.0;
        text = LoadResString(abbreviated ? kIdCentreShort : kIdCentreLabel, 0) + "(" + Length(cx) + "," + Length(cy) +
               ")," + LoadResString(abbreviated ? kIdAxesShort : kIdAxesLabel, 0) + Length(w) + "x" + Length(h) +
               GetCurrentUnitName();
        break;
    }
    case BoxPrompt::kCentreRadius: {
        const auto* c = static_cast<const CCircle*>(obj);
        text = LoadResString(abbreviated ? kIdCentreShort : kIdCentreLabel, 0) + "(" + Length(c->m_cx) + "," +
               Length(c->m_cy) + ")," + LoadResString(abbreviated ? kIdRadiusShort : kIdRadiusLabel, 0) +
               Length(c->m_radius) + GetCurrentUnitName();
        break;
    }
    }
    return text;
}

}  // namespace

CBoxShapeTool::~CBoxShapeTool() { delete m_shape; }

bool CBoxShapeTool::CtrlSquares() const { return kKinds[static_cast<int>(m_kind)].ctrlSquares; }

CBoxShapeTool::SnapPoint CBoxShapeTool::CurrentSnap() {
    SnapPoint snap;
    snap.snapped = m_ctx.Snapped(snap.design, snap.client);
    return snap;
}

void CBoxShapeTool::Xor() {
    CObject* shape = m_shape;
    if (!shape) return;
    const int k = static_cast<int>(m_kind);
    m_ctx.DrawOverlay([k, shape](DrawContext* ctx) {
        ctx->bXorDrawing = 1;
        DrawShape(k, shape, ctx);
    });
}

void CBoxShapeTool::Discard() {
    delete m_shape;
    m_shape = nullptr;
    m_ctx.ShowOverlay(false);
    m_step = Step::kIdle;
    m_shown = false;
}

void CBoxShapeTool::Follow(UINT flags, POINT client, const SnapPoint& snap) {
    m_ctx.HoldSnap();
    if (!m_shape) return;
    if (!m_ctx.HasCapture()) {
        m_ctx.Capture();
        return;
    }
    const int k = static_cast<int>(m_kind);
    const POINT window = snap.snapped ? snap.client : client;
    const POINT design = snap.snapped ? snap.design : m_ctx.ToDesign(flags, client);
    // The anchor keeps its design point: on the screen it moves with the
    // scroll. The scroll's paint draws the shape again where it is shown,
    // so that the erase below still finds it.
    const SIZE scrolled = m_ctx.AutoScroll(window);
    m_anchorWindow.x -= scrolled.cx;
    m_anchorWindow.y -= scrolled.cy;
    if (m_shown) Xor();
    m_shown = true;
    m_lastDesign = design;
    Fit(k, m_shape, m_anchorDesign, m_lastDesign, CtrlSquares() && CtrlHeld(), false);
    Xor();
    m_ctx.SetPromptAt(PromptText(k, m_shape, m_ctx.AbbreviatedPrompts()), m_lastDesign);
}

void CBoxShapeTool::Finish(UINT flags, POINT client, const SnapPoint& snap) {
    Follow(flags, client, snap);
    if (!m_shape) return;
    const int k = static_cast<int>(m_kind);
    m_ctx.ReleaseCapture();
    if (m_shown) Xor();
    m_shown = false;
    Fit(k, m_shape, m_anchorDesign, m_lastDesign, CtrlSquares() && CtrlHeld(), true);
    if (m_kind == Kind::kSpiral) {
        // The design keeps the spiral as a plain Bezier curve.
        CObject* bezier = static_cast<CSpiral*>(m_shape)->ToBezier();
        delete m_shape;
        m_shape = bezier;
    }
    if (m_kind != Kind::kMesh) {
        m_step = Step::kIdle;
        m_ctx.InsertObject(m_shape, true);
        return;
    }
    auto* mesh = static_cast<CMesh*>(m_shape);
    const RECT& r = mesh->m_rect;
    if (r.right <= r.left && r.bottom <= r.top) {
        Discard();
        return;
    }
    ApplyCurrentColour(k, mesh);
    CObject* group = mesh->ToRectangleGroup();
    delete m_shape;
    m_shape = nullptr;
    m_step = Step::kIdle;
    if (group) m_ctx.InsertObject(group, false);
    else Discard();
}

void CBoxShapeTool::OnPress(UINT flags, POINT client) {
    if (!m_ctx.CanCreateObjects()) return;
    const POINT anchor = m_anchorDesign;
    // The anchor: typed, else the snapped point, else what snapping finds
    // near the press, else the press itself. A cancelled dialog leaves the
    // press a click.
    const bool anchors = !m_shape && !m_ctx.HasCapture();
    CToolContext::PressedPoint pressed;
    const int dialog = m_ctx.PressPoint(flags, client, m_shape ? &anchor : nullptr, pressed,
                                        anchors ? CToolContext::kPressFindNear : 0u);
    const SnapPoint snap{pressed.snapped, pressed.design, pressed.client};
    client = pressed.client;
    if (!m_shape) {
        if (!m_ctx.HasCapture()) {
            m_ctx.Capture();
            m_anchorWindow = pressed.client;
            m_anchorDesign = pressed.design;
            m_lastDesign = m_anchorDesign;
            m_shown = false;
            m_step = Step::kPressed;
            const int k = static_cast<int>(m_kind);
            m_shape = NewShape(m_ctx, k);
            ApplyCurrentColour(k, m_shape);
            SetEditing(k, m_shape, 1);
            m_ctx.ShowOverlay(true);
            // A point given in the coordinates dialog counts as pressed
            // and released: the next press finishes.
            if (dialog != 0) {
                if (m_ctx.HasCapture()) m_step = Step::kReleased;
                else m_ctx.Capture();
            }
        }
    } else if (m_step == Step::kReleased) {
        if (!m_ctx.HasCapture()) m_ctx.Capture();
        else Finish(flags, client, snap);
    }
    m_ctx.HoldSnap();
}

void CBoxShapeTool::OnMove(UINT flags, POINT client) { Follow(flags, client, CurrentSnap()); }

// A release, after a drag as after a click, only notes that the button is
// up: the shape keeps following the pointer until the next press.
void CBoxShapeTool::OnRelease(UINT, POINT) {
    if (!m_shape) return;
    if (!m_ctx.HasCapture()) {
        m_ctx.Capture();
        return;
    }
    m_step = Step::kReleased;
}

int CBoxShapeTool::OnRightRelease(UINT, POINT) {
    if (!m_shape) return 0;
    if (m_ctx.HasCapture()) {
        m_ctx.KeepContextMenuAway();
        return 1;
    }
    m_ctx.Capture();
    return 0;
}

void CBoxShapeTool::Key(UINT key, bool down) {
    if (!m_shape) return;
    if (!m_ctx.HasCapture()) {
        m_ctx.Capture();
        return;
    }
    if (down && key == VK_ESCAPE) {
        m_ctx.SetKeyResult(kKeyResultDiscarded);
        m_ctx.ReleaseCapture();
        if (m_shown) Xor();
        Discard();
        return;
    }
    if (key != VK_CONTROL || !CtrlSquares() || m_step != Step::kReleased || !m_shown) return;
    if (down) m_ctx.SetKeyResult(kKeyResultConstrained);
    Xor();
    Fit(static_cast<int>(m_kind), m_shape, m_anchorDesign, m_lastDesign, down, false);
    Xor();
}

void CBoxShapeTool::OnKeyDown(UINT key, UINT, UINT) { Key(key, true); }

void CBoxShapeTool::OnKeyUp(UINT key, UINT, UINT) {
    if (CtrlSquares()) Key(key, false);
}

void CBoxShapeTool::Cancel() {
    if (!m_shape) return;
    // The shape may no longer be where it was drawn: a repaint takes it away.
    Discard();
    m_ctx.ReleaseCapture();
    m_ctx.Refresh();
}

void CBoxShapeTool::PaintOverlay(CDC* dc) {
    CObject* shape = m_shape;
    if (!shape || !m_shown || !dc) return;
    const int k = static_cast<int>(m_kind);
    m_ctx.DrawOverlay(
        [k, shape](DrawContext* ctx) {
            ctx->bXorDrawing = 1;
            DrawShape(k, shape, ctx);
        },
        dc);
}

int CBoxShapeTool::SetCursor() { return m_ctx.ShowCursor(static_cast<int>(kKinds[static_cast<int>(m_kind)].cursor)); }

namespace {

template <int K>
std::unique_ptr<CTool> MakeBoxShapeTool(CToolContext& context) {
    return std::make_unique<CBoxShapeTool>(context, static_cast<CBoxShapeTool::Kind>(K));
}

template <int... K>
void RegisterBoxShapeKinds(std::integer_sequence<int, K...>) {
    (RegisterToolClass(kKinds[K].tool, &MakeBoxShapeTool<K>), ...);
}

}  // namespace

void RegisterBoxShapeTools() { RegisterBoxShapeKinds(std::make_integer_sequence<int, Slots::kCount>{}); }
