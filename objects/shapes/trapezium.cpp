/*
 * Keeps a cap-embroidery fan in step with the rectangle it is built on. Each geometry change here
 * first lets CRectangle do its part and then calls UpdateShape, which rebuilds the outline, the
 * inner corners and the derived fan. Loading ends in the same call, so the derived values are not
 * stored.
 */
#include "objects/shapes/trapezium.h"

#include <algorithm>

#include "objects/curves/curve.h"
#include "objects/shapes/shapecommon.h"
#include "platform/base/archive.h"

IMPLEMENT_SERIAL(CTrapezia, CRectangle, VERSIONABLE_SCHEMA | 0)

namespace {
constexpr int kOuterLeftNode = 6;
constexpr int kOuterRightNode = 5;
}  // namespace

CTrapezia::CTrapezia() { m_header.type = kTypeCode; }

CTrapezia::CTrapezia(const CTrapezia* model) : CTrapezia() {
    if (model) CopyParametersFrom(model, FALSE);
}

void CTrapezia::RebuildOutline() {
    // The base must go first, because DeriveFan reads the outline nodes it sets.
    CRectangle::RebuildOutline();
    DeriveFan();
}

// FillFanGeometry measures from the four corners copied here, so they must be current. It also
// sets bValid: a new fan takes its cap parameters from the rectangle, and once valid it keeps them
// on later rebuilds.
int CTrapezia::UpdateShape() {
    RebuildOutline();
    m_fan.ptInnerLeft = m_ptInner[0];
    m_fan.ptInnerRight = m_ptInner[1];
    m_fan.ptOuterLeft = m_ptNodes[kOuterLeftNode];
    m_fan.ptOuterRight = m_ptNodes[kOuterRightNode];
    FillFanGeometry();
    return 1;
}

void CTrapezia::SetFromCorners(int x1, int y1, int x2, int y2, BOOL square) {
    CRectangle::SetFromCorners(x1, y1, x2, y2, square);
    UpdateShape();
}

void CTrapezia::Transform(const AffineMatrix& m, int hx, int hy, BOOL useGiven) {
    CRectangle::Transform(m, hx, hy, useGiven);
    UpdateShape();
}

void CTrapezia::Offset(int dx, int dy) {
    CRectangle::Offset(dx, dy);
    UpdateShape();
}

CTrapezia* CTrapezia::Clone() const {
    auto* copy = new CTrapezia;
    copy->CopyFrom(this);
    return copy;
}

void CTrapezia::CopyFrom(const CTrapezia* o) {
    if (!o || o == this) return;
    CopyValues(o);
    std::copy(std::begin(o->m_ptInner), std::end(o->m_ptInner), m_ptInner);
    m_dCapHeight = o->m_dCapHeight;
    m_dTopRadius = o->m_dTopRadius;
    m_dBottomRadius = o->m_dBottomRadius;
}

void CTrapezia::Serialize(CArchive& ar) {
    CCurve::ExchangeVersion(ar, kCurrentVersion, "CTrapezia");
    SerializeDrawObjectHeader(ar, m_header);
    SerializeObjectStyle(ar, m_style);
    if (ar.IsStoring()) {
        // The order and types must match the reading branch below.
        ar << m_rcBase.left << m_rcBase.top << m_rcBase.right << m_rcBase.bottom << m_nCornerPercent;
        ar << m_dTopRadius << m_dBottomRadius << m_dCapHeight << m_fan.bValid;
        SerializeMatrix(ar, m_mxTransform);
        ar << m_nLinkKind;
    } else {
        RECT r{};
        int percent = 0;
        int valid = 0;
        ar >> r.left >> r.top >> r.right >> r.bottom >> percent;
        ar >> m_dTopRadius >> m_dBottomRadius >> m_dCapHeight >> valid;
        SerializeMatrix(ar, m_mxTransform);
        ar >> m_nLinkKind;
        // The outline and the fan are built from these: keep them in range.
        m_rcBase = RECT{std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
                        std::max(r.top, r.bottom)};
        m_nCornerPercent = std::clamp(percent, 0, kMaxPercent);
        // Must be set before UpdateShape, since it decides whether the loaded radii and height are
        // used or derived again from the rectangle.
        m_fan.bValid = valid ? 1 : 0;
        UpdateShape();
    }
    CCurve::ReportSerializeProgress(ar, m_header.type);
}
