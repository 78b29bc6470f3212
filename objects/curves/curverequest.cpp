// The batch-operation handlers of the curve classes and the two-sided curve.
#include "foundation/objectcriteria.h"
#include "geometry/distance.h"
#include "objects/curves/altercurve.h"
#include "objects/curves/curve.h"
#include "objects/curves/edcurve.h"
#include "objects/shapes/ellipse.h"
#include "objects/dispatch/objectrequest.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/shapes/polygon.h"

// AnswerRequest handles the request; the three callbacks supply what is particular to this class:
// applying a matrix, taking over attributes from a source object, and copying the source whole.
// The dry-run flag is passed on unchecked, so nothing here may alter the curve before the call.
CCurve* CCurve::ApplyObjectRequest(DocOpRequest* request, BOOL dryRun) {
    return static_cast<CCurve*>(AnswerRequest(
        this, request, dryRun, [this](const AffineMatrix* m) { Transform(m, 0, 0, FALSE); },
        [this](CCurve* source) {
            // The end code is a member beside m_style, so copying the style alone would leave it
            // behind.
            if (m_nEndCode != source->m_nEndCode) m_nEndCode = source->m_nEndCode;
            ObjectStyle::CopyChanged(&m_style, &source->m_style);
        },
        [this](CCurve* source) { CopyFrom(source); }));
}

// Here the attribute step takes over the offset parameters through CopyOffsetParams.
CEdCurve* CEdCurve::ApplyOperation(DocOpRequest* request, BOOL queryOnly) {
    return static_cast<CEdCurve*>(AnswerRequest(
        this, request, queryOnly, [this](const AffineMatrix* m) { Transform(m, 0, 0, FALSE); },
        [this](CEdCurve* source) { CopyOffsetParams(source, TRUE); }, [this](CEdCurve* source) { CopyFrom(source); }));
}

CPolygon* CPolygon::ApplyRequest(DocOpRequest* request, BOOL queryOnly) {
    return static_cast<CPolygon*>(AnswerRequest(
        this, request, queryOnly, [this](const AffineMatrix* m) { Transform(m, 0, 0, FALSE); },
        [this](CPolygon* source) { CopyParamsFrom(source, TRUE); }, [this](CPolygon* source) { CopyFrom(source); }));
}

// The ellipse goes through its own TransformBy and CopyEllipseFrom in place of the Transform and
// CopyFrom used by the other handlers.
CEllipse* CEllipse::ApplyRequest(DocOpRequest* request, BOOL dryRun) {
    return static_cast<CEllipse*>(AnswerRequest(
        this, request, dryRun, [this](const AffineMatrix* m) { TransformBy(m, 0, 0, FALSE); },
        [this](CEllipse* source) { CopyParamsFrom(source, TRUE); },
        [this](CEllipse* source) { CopyEllipseFrom(source); }));
}

// The attribute step is limited to CopyStyleChanged; the full copy remains the third callback.
CAlterCurve* CAlterCurve::ApplyObjectRequest(DocOpRequest* request, BOOL testOnly) {
    return static_cast<CAlterCurve*>(AnswerRequest(
        this, request, testOnly, [this](const AffineMatrix* m) { Transform(m, 0, 0, FALSE); },
        [this](CAlterCurve* source) { CopyStyleChanged(source); }, [this](CAlterCurve* source) { CopyFrom(source); }));
}
