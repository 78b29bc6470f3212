// The simple shapes' answers to the document's batch operations, their
// design statistics and their plain curve conversions.
#include <algorithm>
#include <memory>

#include "document/designinfo.h"
#include "geometry/distance.h"
#include "geometry/matrix.h"
#include "objects/shapes/circle.h"
#include "objects/curves/curve.h"
#include "objects/shapes/line.h"
#include "objects/dispatch/objectrequest.h"
#include "objects/shapes/point.h"
#include "objects/shapes/rectangle.h"
#include "objects/shapes/trapezium.h"

namespace {
constexpr int kLinePoints = 2;
constexpr int kCirclePoints = 5;

// An open curve through pts with the shape's header (type 4) and style.
CCurve* OpenCurveOf(const EnginePoint* pts, int n, const DrawObjectHeader& header, const ObjectStyle& style) {
    // No points means no curve, so callers have to be ready for null. Otherwise the caller owns
    // the new curve.
    if (n < 1) return nullptr;
    auto* curve = new CCurve(pts, n, FALSE);
    curve->m_header = header;
    // Copying the header also brings in the shape's own type code, so the curve's type has to be
    // set after the copy.
    curve->m_header.type = CCurve::kTypeCode;
    curve->m_style = style;
    return curve;
}
}  // namespace

// ---- requests --------------------------------------------------------------------

CLine* CLine::ApplyRequest(DocOpRequest* request, BOOL testOnly) {
    // AnswerRequest gets the three changes as callbacks: transform by a matrix, copy the
    // parameters, copy the whole object. The matrix is dereferenced without a test and must not be
    // null. The cast is unchecked and relies on the answer being an object of this class.
    return static_cast<CLine*>(AnswerRequest(
        this, request, testOnly, [this](const AffineMatrix* m) { Transform(*m, 0, 0, FALSE); },
        [this](const CLine* source) { CopyParametersFrom(source); },
        [this](const CLine* source) { CopyFrom(source); }));
}

CPOINT* CPOINT::ApplyRequest(DocOpRequest* request, BOOL testOnly) {
    return static_cast<CPOINT*>(AnswerRequest(
        this, request, testOnly, [this](const AffineMatrix* m) { Transform(*m, 0, 0, FALSE); },
        [this](const CPOINT* source) { CopyParametersFrom(source); },
        [this](const CPOINT* source) { CopyFrom(source); }));
}

CRectangle* CRectangle::ApplyRequest(DocOpRequest* request, BOOL testOnly) {
    return static_cast<CRectangle*>(AnswerRequest(
        this, request, testOnly, [this](const AffineMatrix* m) { Transform(*m, 0, 0, FALSE); },
        [this](const CRectangle* source) { CopyParametersFrom(source, TRUE); },
        [this](const CRectangle* source) { CopyFrom(source); }));
}

// Separate from the rectangle's version so that the copies take a CTrapezia source and use this
// class's own overloads.
CTrapezia* CTrapezia::ApplyRequest(DocOpRequest* request, BOOL testOnly) {
    return static_cast<CTrapezia*>(AnswerRequest(
        this, request, testOnly, [this](const AffineMatrix* m) { Transform(*m, 0, 0, FALSE); },
        [this](const CTrapezia* source) { CopyParametersFrom(source, TRUE); },
        [this](const CTrapezia* source) { CopyFrom(source); }));
}

CCircle* CCircle::ApplyRequest(DocOpRequest* request, BOOL testOnly) {
    return static_cast<CCircle*>(AnswerRequest(
        this, request, testOnly, [this](const AffineMatrix* m) { Transform(*m, 0, 0, 0); },
        [this](const CCircle* source) { CopyParametersFrom(source); },
        [this](const CCircle* source) { CopyFrom(source); }));
}

// ---- statistics ------------------------------------------------------------------

DesignStatistics* CLine::AddToStatistics(DesignStatistics* stats) const {
    // A line with one point is unfinished and adds nothing. The pointer is returned as it came,
    // null included, in all of these methods.
    if (stats && m_nCount == kLinePoints) stats->AddOutline(stats->nLines, kLinePoints);
    return stats;
}

DesignStatistics* CPOINT::AddToStatistics(DesignStatistics* stats) const {
    if (stats && m_nCount >= 1) stats->AddOutline(stats->nPoints, m_nCount);
    return stats;
}

DesignStatistics* CRectangle::AddToStatistics(DesignStatistics* stats) const {
    // A rounded rectangle counts with more than its sharp points, because each corner then has two
    // nodes.
    if (stats) stats->AddOutline(stats->nRectangles, m_nCornerPercent > 0 ? kRoundPointCount : kSharpPointCount);
    return stats;
}

DesignStatistics* CTrapezia::AddToStatistics(DesignStatistics* stats) const {
    if (stats) stats->AddOutline(stats->nTrapezia, m_nCornerPercent > 0 ? kRoundPointCount : kSharpPointCount);
    return stats;
}

DesignStatistics* CCircle::AddToStatistics(DesignStatistics* stats) const {
    // The count is fixed and does not depend on the radius.
    if (stats) stats->AddOutline(stats->nCircles, kCirclePoints);
    return stats;
}

// ---- curves and lengths ----------------------------------------------------------

CCurve* CLine::ConvertToCurve() const {
    EnginePoint pts[kMaxPoints];
    // Both the loop and the count passed on are limited to kMaxPoints, so the array is never
    // overrun. An empty line gives null.
    for (int i = 0; i < m_nCount && i < kMaxPoints; ++i) pts[i] = EnginePoint(m_pt[i].x, m_pt[i].y, 0, 0);
    return OpenCurveOf(pts, std::min(m_nCount, kMaxPoints), m_header, m_style);
}

CCurve* CPOINT::ConvertToCurve() const {
    const EnginePoint pt(m_x, m_y, 0, 0);
    // A point that is not set passes a count of 0 and gets null, although the coordinates are
    // already in pt.
    return OpenCurveOf(&pt, m_nCount >= 1 ? 1 : 0, m_header, m_style);
}

double CRectangle::GetLength() const {
    // The length is measured on a temporary curve that is freed here, so each call pays for a
    // conversion. Without a curve the length is 0.
    std::unique_ptr<CCurve> curve(ConvertToCurve());
    return curve ? curve->GetLength() : 0.0;
}

// Writes the snapped end to out and leaves the line itself unchanged.
int CLine::SnapEndTo45(POINT* out) const {
    if (m_nCount < kLinePoints || !out) return 0;
    SnapDirectionTo45Degrees(*out, m_pt[0], m_pt[1]);
    return 1;
}

int CLine::SnapPointTo45(POINT* p) const {
    if (m_nCount < kLinePoints || !p) return 0;
    // The copy keeps the position to be snapped apart from *p, which receives the result. The
    // first point of the line is the fixed end; the second is not used, although both must exist.
    const POINT t = *p;
    SnapDirectionTo45Degrees(*p, m_pt[0], t);
    return 1;
}
