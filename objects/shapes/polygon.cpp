/*
 * Generates the closed outline of a regular polygon or star from parameters: vertices on a base
 * circle, optional nodes at the middle of each side, a rotation and scale for either set, and a
 * matrix on top. Setters and drags change the parameters and then call Transform, often with an
 * identity matrix, just to have the nodes rebuilt. Each rebuild starts from the untransformed
 * circle, so m_matrix must gather every move and transform made so far. RebuildNodes overwrites
 * existing nodes in place, so code that changes the vertex count must empty the list first.
 */
#include "objects/shapes/polygon.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>

#include "document/designinfo.h"
#include "foundation/memarena.h"
#include "foundation/units.h"
#include "geometry/angles.h"
#include "geometry/distance.h"
#include "objects/curves/curvebuffer.h"
#include "platform/base/archive.h"

IMPLEMENT_SERIAL(CPolygon, CCurve, 0)

namespace {
// The walk needs more than four vertices to cross itself.
constexpr int kMinStarVertices = 5;
constexpr double kPercent = 0.01;

// The sum is formed in 64 bits so that large coordinates cannot overflow. Halves are cut towards
// zero: 3 and 0 give 1, -3 and 0 give -1.
int Half(int a, int b) { return static_cast<int>((static_cast<long long>(a) + b) / 2); }

// Rotates p about c by angle (RotatePointAbout in doubles) when it is not 0,
// then moves it towards c by scale when that is not 1.
void RotateAndScale(POINT& p, const POINT& c, double angle, double scale) {
    // Both steps work on whole units, so skipping the neutral values 0 and 1 leaves the point
    // exactly as it came.
    if (angle != 0.0) {
        double x = p.x, y = p.y;
        RotatePointAboutD(x, y, c.x, c.y, angle);
        p = POINT{RoundToNearest(x), RoundToNearest(y)};
    }
    if (scale != 1.0) p = InterpolatePoint(c, p, scale);
}
}  // namespace

CPolygon::CPolygon() {
    m_header.type = kTypeCode;
    m_bClosed = 1;
    m_bSelected = 0;
    m_bNodeEditing = 0;
    MatrixIdentity(m_matrix);
}

// Without a rebuild this takes style, vertex count and star settings only: no nodes, no circle,
// and an identity matrix. Clone is the way to a full copy.
CPolygon::CPolygon(const CPolygon& templ) : CPolygon() { CopyParamsFrom(&templ, FALSE); }

void CPolygon::DeselectAllNodes(CCurve* curve, BOOL leaveEditing) {
    if (!curve) return;
    if (leaveEditing) curve->m_bNodeEditing = 0;
    for (POSITION pos = curve->m_nodes.GetHeadPosition(); pos;) curve->m_nodes.GetNext(pos).code3 = 0;
}

// ---- storage -------------------------------------------------------------------

void CPolygon::Serialize(CArchive& ar) {
    // The base part comes first and the polygon's own version number follows it, so that number
    // covers just the fields below.
    CCurve::SerializeBody(ar);
    int version = kCurrentVersion;
    if (ar.IsStoring()) {
        ar << version << m_nVertexCount << m_nStarMode << m_nStarParam << m_bInnerNodes;
        ar << m_ptCentre.x << m_ptCentre.y;
        ar << m_dInnerRotation << m_dInnerScale << m_dOuterRotation << m_dOuterScale;
        // The base circle is stored untransformed next to m_ptCentre, because rebuilding after
        // loading needs it together with the matrix.
        ar << m_ptBaseCentre.x << m_ptBaseCentre.y << m_nRadius;
    } else {
        ar >> version;
        // Fields of another version would be read out of step.
        if (version != kCurrentVersion)
            AfxThrowArchiveException(CArchiveException::badVersion, nullptr, "CPolygon");
        ar >> m_nVertexCount >> m_nStarMode >> m_nStarParam >> m_bInnerNodes;
        ar >> m_ptCentre.x >> m_ptCentre.y;
        ar >> m_dInnerRotation >> m_dInnerScale >> m_dOuterRotation >> m_dOuterScale;
        ar >> m_ptBaseCentre.x >> m_ptBaseCentre.y >> m_nRadius;
    }
    SerializeMatrix(ar, m_matrix);
    ReportSerializeProgress(ar, m_header.type);
}

// ---- copying ---------------------------------------------------------------------

void CPolygon::CopyShapeFrom(const CPolygon& s) {
    // Everything a rebuild reads has to be listed here. A field left out would show only later,
    // when the copy's next Transform produces a different outline.
    m_nVertexCount = s.m_nVertexCount;
    m_nStarMode = s.m_nStarMode;
    m_nStarParam = s.m_nStarParam;
    m_bInnerNodes = s.m_bInnerNodes;
    m_ptCentre = s.m_ptCentre;
    m_dInnerRotation = s.m_dInnerRotation;
    m_dInnerScale = s.m_dInnerScale;
    m_dOuterRotation = s.m_dOuterRotation;
    m_dOuterScale = s.m_dOuterScale;
    m_ptBaseCentre = s.m_ptBaseCentre;
    m_nRadius = s.m_nRadius;
    m_matrix = s.m_matrix;
}

void CPolygon::CopyFrom(const CPolygon* source) {
    if (!source || source == this) return;
    CCurve::CopyFrom(source);
    CopyShapeFrom(*source);
}

CPolygon* CPolygon::Clone() const {
    auto* copy = new CPolygon;
    copy->CopyFrom(this);
    return copy;
}

int CPolygon::CopyParamsFrom(const CPolygon* other, BOOL rebuild) {
    if (!other) return 0;
    int changed = CopyStyleFrom(other);
    AffineMatrix identity;
    MatrixIdentity(identity);
    // An identity step leaves the accumulated matrix unchanged but still makes Transform
    // regenerate the nodes.
    const auto redo = [&] { Transform(&identity, 0, 0, FALSE); };
    // Without a rebuild the values are taken over as they are, and existing nodes no longer match
    // them until something calls Transform.
    if (!rebuild) {
        if (m_nVertexCount != other->m_nVertexCount || m_nStarParam != other->m_nStarParam ||
            m_nStarMode != other->m_nStarMode)
            changed = 1;
        m_nVertexCount = other->m_nVertexCount;
        m_nStarParam = other->m_nStarParam;
        m_nStarMode = other->m_nStarMode;
        return changed;
    }
    if (m_nVertexCount != other->m_nVertexCount) {
        // The old list has the wrong length for the new count, and RebuildNodes would only move
        // its nodes; an empty list makes it create new ones.
        m_nodes.RemoveAll();
        m_nVertexCount = std::max(other->m_nVertexCount, kMinVertexCount);
        redo();
        changed = 1;
    }
    if (m_nStarMode != other->m_nStarMode) {
        if (m_nStarMode == 0 || m_nStarMode == 1) m_nStarMode = 1 - m_nStarMode;
        // BuildBasePoints forms a star only from a parameter of at least 1, so switching to star
        // mode supplies the smallest one.
        if (m_nStarMode == 1 && m_nStarParam <= 0) m_nStarParam = 1;
        redo();
        changed = 1;
    }
    // Comes after the mode step so that the source's value replaces the default of 1 set there.
    // Outside star mode the base outline does not read the parameter, so it is stored without a
    // rebuild.
    if (m_nStarParam != other->m_nStarParam) {
        m_nStarParam = other->m_nStarParam;
        if (m_nStarMode == 1) redo();
        changed = 1;
    }
    return changed;
}

// ---- parameter setters --------------------------------------------------------------

namespace {
template <class Change>
RECT ChangeDrawn(CPolygon& p, DrawContext* ctx, Change change) {
    // The first drawing has to run before change(), while the old nodes still exist, as the change
    // may empty the list. Without a context the change happens without drawing.
    if (ctx) p.Draw(ctx, FALSE);
    change();
    AffineMatrix identity;
    MatrixIdentity(identity);
    p.Transform(&identity, 0, 0, FALSE);
    if (ctx) p.Draw(ctx, FALSE);
    return p.m_header.bounds;
}
}  // namespace

RECT CPolygon::SetVertexCount(int n, DrawContext* ctx) {
    return ChangeDrawn(*this, ctx, [&] {
        m_nodes.RemoveAll();
        m_nVertexCount = std::max(n, kMinVertexCount);
    });
}

RECT CPolygon::ToggleStar(DrawContext* ctx) {
    return ChangeDrawn(*this, ctx, [&] {
        // No nodes are removed here: a star visits the same number of vertices in another order,
        // so the list keeps its length. Modes other than 0 and 1 stay as they are.
        if (m_nStarMode == 0 || m_nStarMode == 1) m_nStarMode = 1 - m_nStarMode;
        if (m_nStarMode == 1 && m_nStarParam <= 0) m_nStarParam = 1;
    });
}

RECT CPolygon::SetStarParam(int s, DrawContext* ctx) {
    if (m_nStarMode != 1) return m_header.bounds;
    // The rebuild may lower the value, or set it to -1, when s gives no complete walk for the
    // present vertex count.
    return ChangeDrawn(*this, ctx, [&] { m_nStarParam = s; });
}

// ---- base outline ---------------------------------------------------------------------

int CPolygon::FindStarWalk(int s, int n, int* order) {
    if (n < kMinStarVertices || !order) return -1;
    // Tries s and then each smaller value until steps of s + 1 reach all n vertices before one
    // repeats. With n = 8, s = 3 the step 4 goes 0, 4, 0 and fails; s = 2 with step 3 goes 0, 3,
    // 6, 1, 4, 7, 2, 5 and is returned. With n = 6, s = 2 the steps 3 and 2 both fail, giving -1.
    for (; s >= 1; --s) {
        const int step = static_cast<int>((static_cast<long long>(s) + 1) % n);
        int v = 0;
        int recorded = 0;
        bool repeated = false;
        while (recorded < n) {
            for (int i = 0; i < recorded; ++i)
                if (order[i] == v) repeated = true;
            if (repeated) break;
            // A failed attempt leaves a partial order behind, which the next attempt overwrites
            // from the start. The array is complete only when the result is not -1.
            order[recorded++] = v;
            v = (v + step) % n;
        }
        if (!repeated) return s;
    }
    return -1;
}

int CPolygon::FindStarStep(int n) {
    if (n < kMinStarVertices) return -1;
    std::unique_ptr<int[]> order(new (std::nothrow) int[static_cast<size_t>(n)]);
    // 0 means there was no memory for the walk, while -1 means that the vertex count allows no
    // star.
    if (!order) return 0;
    // Starting at half the count finds the largest usable value from there down: 2 for n = 5, and
    // -1 for n = 6, where the steps 4, 3 and 2 all repeat too early.
    return FindStarWalk(n / 2, n, order.get());
}

POINT* CPolygon::BuildBasePoints(CMemArena& arena, int cx, int cy, int radius, int n) {
    if (n < kMinVertexCount) return nullptr;
    // The extra slot holds a copy of the first point, so that side k can be read as pts[k] to
    // pts[k + 1] for the last side too.
    auto* pts = static_cast<POINT*>(arena.Alloc(static_cast<size_t>(n) + 1, sizeof(POINT)));
    for (int k = 0; k < n; ++k) {
        // Starts at the top and turns clockwise, with y growing downwards. Centre (0, 0), radius
        // 100 and n = 4 give (0, -100), (100, 0), (0, 100), (-100, 0).
        const double a = g_pi / 2.0 - k * 2.0 * g_pi / n;
        pts[k] = POINT{RoundToNearest(cx + radius * std::cos(a)), RoundToNearest(cy - radius * std::sin(a))};
    }
    if (m_nStarMode == 1 && m_nStarParam >= 1) {
        auto* order = static_cast<int*>(arena.AllocTemp(static_cast<size_t>(n), sizeof(int)));
        auto* regular = static_cast<POINT*>(arena.AllocTemp(static_cast<size_t>(n), sizeof(POINT)));
        // The adjusted value is written back to the member. If no walk exists it becomes -1 and
        // the regular outline stays, although the mode is still 1.
        m_nStarParam = FindStarWalk(m_nStarParam, n, order);
        if (m_nStarParam >= 1) {
            // Reordering needs an untouched copy, since writing pts in place would overwrite
            // points still to be read.
            std::copy(pts, pts + n, regular);
            for (int k = 0; k < n; ++k) pts[k] = regular[order[k]];
        }
    }
    pts[n] = pts[0];
    return pts;
}

bool CPolygon::RebuildNodes() {
    CurveWorkBuffer wb;
    if (!wb.Ok()) return false;
    CMemArena arena;
    arena.Init(wb.Data(), static_cast<size_t>(wb.Size()));
    try {
        const int n = m_nVertexCount;
        POINT* p = BuildBasePoints(arena, m_ptBaseCentre.x, m_ptBaseCentre.y, m_nRadius, n);
        if (!p) return false;
        POINT* mid = nullptr;
        if (m_bInnerNodes) {
            mid = static_cast<POINT*>(arena.Alloc(static_cast<size_t>(n), sizeof(POINT)));
            // Taken before the outer rotation and scale below, so that changing the outer vertices
            // does not drag the middle nodes along.
            for (int k = 0; k < n; ++k) mid[k] = InterpolatePoint(p[k], p[k + 1], 0.5);
        }
        if (m_dOuterRotation != 0.0 || m_dOuterScale != 1.0) {
            for (int k = 0; k < n; ++k) RotateAndScale(p[k], m_ptBaseCentre, m_dOuterRotation, m_dOuterScale);
            p[n] = p[0];
        }
        if (mid && (m_dInnerRotation != 0.0 || m_dInnerScale != 1.0))
            for (int k = 0; k < n; ++k) RotateAndScale(mid[k], m_ptBaseCentre, m_dInnerRotation, m_dInnerScale);
        // An empty list is filled from scratch: one or two nodes per side plus a closing copy of
        // the first, so 5 vertices with middle nodes make 11.
        if (m_nodes.IsEmpty()) {
            for (int k = 0; k < n; ++k) {
                m_nodes.AddTail(CurveNode(p[k].x, p[k].y, kNodeCorner, 0));
                if (mid) m_nodes.AddTail(CurveNode(mid[k].x, mid[k].y, kNodeCorner, 0));
            }
            m_nodes.AddTail(m_nodes.GetHead());
            return true;
        }
        // Only positions are replaced, so the type and codes of existing nodes survive. The list
        // must already have the length that fits the vertex count and m_bInnerNodes.
        POSITION pos = m_nodes.GetHeadPosition();
        for (int k = 0; k < n && pos; ++k) {
            m_nodes.GetNext(pos).SetXY(p[k].x, p[k].y);
            if (mid && pos) m_nodes.GetNext(pos).SetXY(mid[k].x, mid[k].y);
        }
        CurveNode closing = m_nodes.GetHead();
        // The closing node repeats the first one but not its code3, the value DeselectAllNodes
        // clears.
        closing.code3 = 0;
        m_nodes.GetTail() = closing;
        return true;
    } catch (const CMemArenaJump&) {
        // The arena is used only before the list is touched, so the previous nodes are still
        // intact here.
        return false;
    }
}

// ---- geometry -------------------------------------------------------------------------

void CPolygon::RebuildAndPlace() {
    if (RebuildNodes()) TransformNodes(&m_matrix);
    const RECT& b = m_header.bounds;
    // During node editing, bounds shrunk to a single spot are kept, and the centre with them,
    // though the nodes have been rebuilt.
    if (m_bNodeEditing && b.left == b.right && b.top == b.bottom) return;
    RecalcGeometry(FALSE);
    GetRectCenter(m_header.centreX, m_header.centreY, m_header.bounds);
}

void CPolygon::Transform(const AffineMatrix* t, int handleX, int handleY, BOOL keepHandle) {
    if (!t) return;
    // The new step is applied after all earlier ones. The centre is then derived afresh from the
    // base centre, so its rounding does not build up over many transforms.
    MatrixMultiply(m_matrix, *t);
    m_ptCentre = m_ptBaseCentre;
    TransformPoint(m_ptCentre, m_matrix);
    // Nodes that were not rebuilt are never carried through the matrix twice.
    if (RebuildNodes()) TransformNodes(&m_matrix);
    RecalcGeometry(FALSE);
    GetRectCenter(m_header.centreX, m_header.centreY, m_header.bounds);
    // The handle gets just the new step *t, not the whole matrix, because the nodes restart from
    // the base circle and the handle does not.
    SetOrCarryHandle(*t, handleX, handleY, keepHandle);
}

void CPolygon::Offset(int dx, int dy) {
    if (m_nodes.IsEmpty()) return;
    // The matrix must move with the nodes; otherwise the next rebuild would put the outline back
    // at its old place. An empty outline is not moved at all.
    MatrixOffset(m_matrix, dx, dy);
    for (POSITION pos = m_nodes.GetHeadPosition(); pos;) m_nodes.GetNext(pos).Offset(dx, dy);
    m_ptCentre.x += dx;
    m_ptCentre.y += dy;
    DrawObjectHeader::Offset(&m_header, dx, dy);
}

// ---- creation by dragging ------------------------------------------------------------------

namespace {
struct DragCircle {
    POINT centre;
    int radius;
    double ratio;
    bool wide;
    int anchor;  // y of the anchor line (wide) or its x (tall)
};

DragCircle FitCircleToDrag(int x1, int y1, int x2, int y2) {
    // Names the left corner a, with its own y, so the code below need not care about the drag's
    // direction.
    const bool startIsLeft = x1 < x2;
    const int xa = startIsLeft ? x1 : x2;
    const int ya = startIsLeft ? y1 : y2;
    const int yb = startIsLeft ? y2 : y1;
    const long long w = std::llabs(static_cast<long long>(x1) - x2);
    const long long h = std::llabs(static_cast<long long>(y1) - y2);
    DragCircle c{};
    c.wide = w >= h;
    // The longer side becomes the diameter, and the circle touches the anchor line at a. Dragging
    // (0, 0) to (100, 40) gives radius 50, centre (50, 50), anchor y 0 and ratio 0.4.
    if (c.wide) {
        c.centre.x = Half(x1, x2);
        c.radius = std::abs(c.centre.x - xa);
        c.centre.y = ya < yb ? ya + c.radius : (ya > yb ? ya - c.radius : ya);
        c.anchor = ya;
    } else {
        c.centre.y = Half(y1, y2);
        c.radius = std::abs(c.centre.y - ya);
        c.centre.x = xa + c.radius;
        c.anchor = xa;
    }
    const long long longer = std::max(w, h);
    // A drag without length counts as undistorted, which avoids dividing by zero.
    c.ratio = longer == 0 ? 1.0 : static_cast<double>(std::min(w, h)) / static_cast<double>(longer);
    return c;
}
}  // namespace

void CPolygon::SetFromDrag(POINT p1, POINT p2, BOOL snap) {
    if (snap) SnapToDiagonal(p1, p2);
    const DragCircle c = FitCircleToDrag(p1.x, p1.y, p2.x, p2.y);
    m_ptBaseCentre = c.centre;
    m_nRadius = c.radius;
    m_ptCentre = c.centre;
    // A drag defines the shape anew, so transforms gathered earlier are dropped.
    MatrixIdentity(m_matrix);
    if (c.ratio != 1.0) {
        // Squash the shorter direction about the anchor line, so that the
        // outline fills the dragged rectangle.
        AffineMatrix step;
        if (c.wide) {
            // The three steps shift the anchor line to zero, scale, and shift it back, so the line
            // itself stays put. In the 100 by 40 drag the circle's y range 0 to 100 becomes 0 to
            // 40 and its centre y 50 becomes 20.
            MatrixMultiply(m_matrix, MatrixTranslateD(step, 0.0, -c.anchor));
            MatrixMultiply(m_matrix, MatrixScale(step, 1.0, c.ratio));
            MatrixMultiply(m_matrix, MatrixTranslateD(step, 0.0, c.anchor));
        } else {
            MatrixMultiply(m_matrix, MatrixTranslateD(step, -c.anchor, 0.0));
            MatrixMultiply(m_matrix, MatrixScale(step, c.ratio, 1.0));
            MatrixMultiply(m_matrix, MatrixTranslateD(step, c.anchor, 0.0));
        }
        TransformPoint(m_ptCentre, m_matrix);
    }
    // Outside star mode the parameter is a percentage by which middle nodes move inwards: 30 gives
    // a scale of 0.7. It has to be set before the rebuild below.
    if (m_nStarMode == 0 && m_nStarParam > 0) m_dInnerScale = 1.0 - kPercent * m_nStarParam;
    AffineMatrix identity;
    MatrixIdentity(identity);
    // The matrix is already complete, so an identity step does the rebuild, with the transformed
    // centre given as the handle.
    Transform(&identity, m_ptCentre.x, m_ptCentre.y, TRUE);
}

void CPolygon::FinishDrag(POINT p1, POINT p2, BOOL snap) {
    SetFromDrag(p1, p2, snap);
    // SetFromDrag has already turned the parameter into m_dInnerScale, which stays and shapes
    // later rebuilds. Clearing it any earlier would lose that effect.
    if (m_nStarMode == 0 && m_nStarParam > 0) m_nStarParam = 0;
    SetNodeEditMode(FALSE);
    RecalcGeometry(FALSE);
}

DesignStatistics* CPolygon::CountStatistics(DesignStatistics* stats) const {
    // A null pointer passes straight through, so the result can be handed on from object to
    // object.
    if (stats) stats->AddOutline(stats->nPolygons, GetNodeCount());
    return stats;
}
