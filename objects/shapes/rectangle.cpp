/*
 * Keeps a rectangle as a base rectangle, a transform and a corner percentage, and derives
 * everything else from these three. RebuildOutline turns them into transformed corners and eight
 * nodes, and FillOutlinePoints turns those into the closed point list used for curves, hit tests
 * and stitch records. Code that changes a source value therefore has to rebuild the outline before
 * it measures bounds or asks for points. RecalcBounds measures a temporary curve made from the
 * same points. Loading and dragging end in the same rebuild, so corners and nodes are not stored.
 */
#include "objects/shapes/rectangle.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "foundation/memarena.h"
#include "geometry/distance.h"
#include "objects/curves/curve.h"
#include "objects/shapes/shapecommon.h"
#include "platform/base/archive.h"
#include "document/undorecord.h"

IMPLEMENT_SERIAL(CRectangle, CObject, VERSIONABLE_SCHEMA | 0)

namespace {
// Control points of a quarter-circle Bezier lie this fraction of the way
// from each end towards the corner.
const double kBezierFactor = 4.0 / 3.0 * (std::sqrt(2.0) - 1.0);
// Turns a percentage into a fraction of the shorter side: 100 gives 0.5, where the two roundings
// on that side meet in its middle.
constexpr double kPercentScale = 0.005;
constexpr double kMinEdge = 1.0;
constexpr BYTE kStraight = 0;
constexpr BYTE kControl = 4;

// Orders the corners so that left <= right and top <= bottom, whichever way the user dragged.
RECT Normalised(int x1, int y1, int x2, int y2) {
    return RECT{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}
}  // namespace

CRectangle::CRectangle() { InitCommon(); }

CRectangle::CRectangle(int left, int top, int right, int bottom) {
    InitCommon();
    m_rcBase = Normalised(left, top, right, bottom);
    // The transform is still the identity here, so the base rectangle serves directly as the
    // bounds.
    shape::SetBounds(m_header, m_rcBase, 1);
    RebuildOutline();
}

CRectangle::CRectangle(const CRectangle* model) {
    InitCommon();
    // Without apply the percentage is taken over but no outline is built; the rectangle stays
    // empty until corners are set.
    if (model) CopyParametersFrom(model, FALSE);
}

// The history records and the attached objects are owned and deleted with the rectangle.
CRectangle::~CRectangle() {
    DeleteHistoryList(m_history);
    while (!m_attached.IsEmpty()) delete m_attached.RemoveTail();
}

void CRectangle::InitCommon() {
    DrawObjectHeader::Init(&m_header);
    m_header.type = kTypeCode;
    ObjectStyle::Init(&m_style);
    MatrixIdentity(m_mxTransform);
}

// Sets the base rectangle and the outline but leaves the header bounds alone, so it can run on
// each mouse move; SetFromCorners completes the job.
void CRectangle::TrackCorners(int x1, int y1, int x2, int y2, BOOL square) {
    if (square) {
        // The second corner moves so that the sides are equal, the same snap
        // as the other box tools so that their squares land on the same side.
        POINT to{x2, y2};
        SnapToDiagonal(POINT{x1, y1}, to);
        x2 = static_cast<int>(to.x);
        y2 = static_cast<int>(to.y);
    }
    m_rcBase = Normalised(x1, y1, x2, y2);
    RebuildOutline();
}

void CRectangle::SetFromCorners(int x1, int y1, int x2, int y2, BOOL square) {
    TrackCorners(x1, y1, x2, y2, square);
    shape::SetBounds(m_header, m_rcBase, 1);
    m_bNodeEdit = 0;
}

RECT CRectangle::SetCornerPercent(int percent) {
    m_nCornerPercent = std::clamp(percent, 0, kMaxPercent);
    RebuildOutline();
    return RecalcBounds(0);
}

void CRectangle::RebuildOutline() {
    TransformRectCorners(m_rcBase, m_mxTransform, m_ptCorners);
    const POINT* c = m_ptCorners;
    const double d1 = PointToPointDistance(c[0], c[1]);
    const double d2 = PointToPointDistance(c[0], c[3]);
    // Without rounding, or with an edge too short to divide by, both nodes of a corner fall onto
    // it: 0 and 2 on c[0], 1 and 3 on c[1], 5 and 7 on c[2], 4 and 6 on c[3].
    if (m_nCornerPercent == 0 || d1 < kMinEdge || d2 < kMinEdge) {
        m_ptNodes[0] = m_ptNodes[2] = c[0];
        m_ptNodes[1] = m_ptNodes[3] = c[1];
        m_ptNodes[5] = m_ptNodes[7] = c[2];
        m_ptNodes[4] = m_ptNodes[6] = c[3];
        return;
    }
    // Every node lies percent/200 of the shorter side from its corner.
    const double p = m_nCornerPercent * kPercentScale;
    // The fraction is scaled down on the longer edge so that both distances are equal. With d1
    // 200, d2 100 and 50 percent, p is 0.25, t1 is 0.125 and t2 is 0.25: 25 units on either edge.
    const double t1 = d1 < d2 ? p : p * d2 / d1;
    const double t2 = d1 < d2 ? p * d1 / d2 : p;
    m_ptNodes[0] = InterpolatePoint(c[0], c[1], t1);
    m_ptNodes[1] = InterpolatePoint(c[1], c[0], t1);
    m_ptNodes[6] = InterpolatePoint(c[3], c[2], t1);
    m_ptNodes[7] = InterpolatePoint(c[2], c[3], t1);
    m_ptNodes[2] = InterpolatePoint(c[0], c[3], t2);
    m_ptNodes[4] = InterpolatePoint(c[3], c[0], t2);
    m_ptNodes[3] = InterpolatePoint(c[1], c[2], t2);
    m_ptNodes[5] = InterpolatePoint(c[2], c[1], t2);
}

// Reads the stored nodes and corners, so RebuildOutline must have run since the last change. The
// count depends on the percentage alone: a flat rectangle with rounding still gives 17 points,
// some of them coinciding.
int CRectangle::FillOutlinePoints(EnginePoint* pts) const {
    const POINT* n = m_ptNodes;
    const POINT* c = m_ptCorners;
    auto put = [&pts](int& i, const POINT& p, BYTE code) { pts[i++] = EnginePoint(p.x, p.y, code, 0); };
    int i = 0;
    if (m_nCornerPercent == 0) {
        // At 0 percent these nodes lie on c[0], c[1], c[2], c[3] and c[0] again.
        for (int k : {0, 1, 5, 6, 0}) put(i, n[k], kStraight);
        return i;
    }
    // Straight edge to a node, then the corner's two control points and the
    // node that ends the corner, following the outline.
    struct Corner {
        int from, to, corner;
    };
    // Each row gives the node where a corner starts, the node where it ends and the corner itself.
    // The last row ends on node 0, which closes the outline: 1 + 4 * 4 = 17 points.
    constexpr Corner kCorners[] = {{1, 3, 1}, {5, 7, 2}, {6, 4, 3}, {2, 0, 0}};
    put(i, n[0], kStraight);
    for (const Corner& k : kCorners) {
        put(i, n[k.from], kStraight);
        put(i, InterpolatePoint(n[k.from], c[k.corner], kBezierFactor), kControl);
        put(i, InterpolatePoint(n[k.to], c[k.corner], kBezierFactor), kControl);
        put(i, n[k.to], kStraight);
    }
    return i;
}

EnginePoint* CRectangle::GetOutlinePoints(CMemArena& arena, int* count, int* closed) const {
    // This choice must match the one in FillOutlinePoints, which writes that many points without
    // checking the room. The array belongs to the arena and is not freed by the caller.
    const int n = m_nCornerPercent == 0 ? kSharpPointCount : kRoundPointCount;
    auto* pts = static_cast<EnginePoint*>(arena.Alloc(static_cast<size_t>(n), sizeof(EnginePoint)));
    FillOutlinePoints(pts);
    if (count) *count = n;
    if (closed) *closed = 1;
    return pts;
}

// The caller owns the curve. It gets 4 or 16 points, as the closing duplicate is left out.
CCurve* CRectangle::ConvertToCurve() const {
    EnginePoint pts[kRoundPointCount];
    const int n = FillOutlinePoints(pts);
    // The last point repeats the first: the curve closes itself.
    auto* curve = new CCurve(pts, n - 1, TRUE);
    curve->m_header.type = CCurve::kTypeCode;
    curve->m_style = m_style;
    return curve;
}

RECT CRectangle::RecalcBounds(int setRef) {
    // The bounds of the exact outline: rounded corners stay inside the corners.
    std::unique_ptr<CCurve> curve(ConvertToCurve());
    RECT b = curve->m_header.bounds;
    // Bounds that are a single point are taken as a failed measurement and replaced by the
    // transformed base rectangle.
    if (b.left == b.right && b.top == b.bottom) {
        // No outline could be measured (no work buffer): the corners bound it.
        TransformRectCorners(m_rcBase, m_mxTransform, m_ptCorners);
        b = m_rcBase;
        TransformRectBounds(b, m_mxTransform);
    }
    m_header.bounds = b;
    DrawObjectHeader::UpdateCentre(&m_header, setRef);
    return m_header.bounds;
}

// Hiding is expressed by empty bounds; showing measures them again from the outline, so nothing
// has to be saved in between.
int CRectangle::SetVisibleState(int hidden) {
    if (hidden) m_header.bounds = {0, 0, 0, 0};
    else RecalcBounds(1);
    return 1;
}

void CRectangle::Transform(const AffineMatrix& m, int hx, int hy, BOOL useGiven) {
    // The base rectangle never changes here: the new transform is combined with the stored one,
    // and the outline is derived afresh from both.
    MatrixMultiply(m_mxTransform, m);
    RebuildOutline();
    RecalcBounds(0);
    shape::SetHandleAfterTransform(m_header, m, hx, hy, useGiven);
}

void CRectangle::Offset(int dx, int dy) {
    MatrixOffset(m_mxTransform, dx, dy);
    // The nodes are shifted by whole units instead of being interpolated again, so a move does not
    // alter their rounding.
    for (POINT& p : m_ptNodes) {
        p.x += dx;
        p.y += dy;
    }
    TransformRectCorners(m_rcBase, m_mxTransform, m_ptCorners);
    DrawObjectHeader::Offset(&m_header, dx, dy);
}

int CRectangle::GetEndPoints(POINT* first, POINT* last) const {
    if (first) *first = m_ptNodes[0];
    if (last) *last = m_ptNodes[0];
    return 1;
}

int CRectangle::SelectByMode(int result, RECT* out, int mode) {
    return shape::SelectByMode(m_bSelected, m_header.bounds, result, out, mode);
}

int CRectangle::SelectInRect(const RECT& rect, RECT* out, int mode) {
    return shape::SelectInRect(m_bSelected, m_header, rect, out, mode);
}

// Corners and nodes are copied with their sources, so no rebuild is needed. Selection, node
// editing, attached objects and history stay as they are in the target.
void CRectangle::CopyValues(const CRectangle* o) {
    m_header = o->m_header;
    m_style = o->m_style;
    m_rcBase = o->m_rcBase;
    m_nCornerPercent = o->m_nCornerPercent;
    m_mxTransform = o->m_mxTransform;
    m_nLinkKind = o->m_nLinkKind;
    std::copy(std::begin(o->m_ptCorners), std::end(o->m_ptCorners), m_ptCorners);
    std::copy(std::begin(o->m_ptNodes), std::end(o->m_ptNodes), m_ptNodes);
}

CRectangle* CRectangle::Clone() const {
    auto* copy = new CRectangle;
    copy->CopyValues(this);
    return copy;
}

void CRectangle::CopyFrom(const CRectangle* other) {
    if (other && other != this) CopyValues(other);
}

int CRectangle::CopyParametersFrom(const CRectangle* model, BOOL apply) {
    if (!model) return 0;
    int changed = m_nLinkKind != model->m_nLinkKind ? 1 : 0;
    m_nLinkKind = model->m_nLinkKind;
    if (ObjectStyle::CopyChanged(&m_style, &model->m_style)) changed = 1;
    // Without apply the percentage is copied as it is, the outline is not rebuilt and the answer
    // covers just the link kind and the style.
    if (!apply) {
        m_nCornerPercent = model->m_nCornerPercent;
        return changed;
    }
    if (m_nCornerPercent == model->m_nCornerPercent) return changed;
    m_nCornerPercent = std::clamp(model->m_nCornerPercent, 0, kMaxPercent);
    RebuildOutline();
    RecalcBounds(0);
    return 1;
}

bool CRectangle::CompileOutline(const OutputParams* params, CArray<StitchRecord, const StitchRecord&>& out) const {
    EnginePoint pts[kRoundPointCount];
    const int n = FillOutlinePoints(pts);
    return shape::MakeOutlineRecords(pts, n, m_style, m_nLinkKind, params, out);
}

// Both branches must keep the same field order, since the archive holds no field names.
void CRectangle::Serialize(CArchive& ar) {
    const int version = CCurve::ExchangeVersion(ar, kCurrentVersion, "CRectangle");
    SerializeDrawObjectHeader(ar, m_header);
    SerializeObjectStyle(ar, m_style);
    if (ar.IsStoring()) {
        ar << m_rcBase.left << m_rcBase.top << m_rcBase.right << m_rcBase.bottom << m_nCornerPercent;
        SerializeMatrix(ar, m_mxTransform);
        ar << m_nLinkKind;
    } else {
        RECT r{};
        int percent = 0;
        ar >> r.left >> r.top >> r.right >> r.bottom >> percent;
        SerializeMatrix(ar, m_mxTransform);
        // The link kind is read for the current version alone; with another version the member
        // keeps its value.
        if (version == kCurrentVersion) ar >> m_nLinkKind;
        // The outline is built from these: keep them in range.
        m_rcBase = Normalised(r.left, r.top, r.right, r.bottom);
        // A stored 250 becomes 100. The nodes are then rebuilt, while the bounds remain those read
        // with the header.
        m_nCornerPercent = std::clamp(percent, 0, kMaxPercent);
        RebuildOutline();
    }
    CCurve::ReportSerializeProgress(ar, m_header.type);
}
