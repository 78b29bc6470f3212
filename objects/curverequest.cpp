// The batch-operation handlers of the curve classes and the two-sided curve.
#include "foundation/objectcriteria.h"
#include "geometry/distance.h"
#include "objects/altercurve.h"
#include "objects/curve.h"
#include "objects/ellipse.h"
#include "objects/objectdispatch.h"
#include "objects/polygon.h"

namespace {

// One answer to the request codes for every curve class: the class gives
// how it takes a transform, another object's parameters and a full copy
// from a source of its own class.
template <class Curve, class TransformFn, class ParamsFn, class CopyFn>
CObject* AnswerRequest(Curve* self, DocOpRequest* request, BOOL dryRun, TransformFn transform, ParamsFn takeParams,
                       CopyFn takeAll) {
    if (!request || !IsObjectSelectable(self, request->pFilter)) return nullptr;
    void* data = request->pointers[0];
    // The data is an object only for the copy codes (a matrix for a
    // transform): it is looked at as one only there.
    auto sourceOf = [data] { return dynamic_cast<Curve*>(static_cast<CObject*>(data)); };
    switch (request->op) {
    case DocOpRequest::kOpTransform:
        if (!data) return nullptr;
        if (!dryRun) transform(static_cast<const AffineMatrix*>(data));
        return self;
    case DocOpRequest::kOpCopyParams: {
        Curve* source = sourceOf();
        if (!source) return nullptr;
        if (!dryRun) takeParams(source);
        return self;
    }
    case DocOpRequest::kOpCopy: {
        Curve* source = sourceOf();
        if (!source) return nullptr;
        if (!dryRun) takeAll(source);
        return self;
    }
    case DocOpRequest::kOpUniteBounds: {
        RECT r = request->rect;
        UnionBoundsRect(r, self->m_header.bounds);
        request->rect = r;
        return self;
    }
    case DocOpRequest::kOpMatchType:
        if (request->word != GetObjectType(self)) return nullptr;
        request->pResult = self;
        return self;
    case DocOpRequest::kOpMatchAny: request->pResult = self; return self;
    default: return nullptr;
    }
}

}  // namespace

CCurve* CCurve::ApplyObjectRequest(DocOpRequest* request, BOOL dryRun) {
    return static_cast<CCurve*>(AnswerRequest(
        this, request, dryRun, [this](const AffineMatrix* m) { Transform(m, 0, 0, FALSE); },
        [this](CCurve* source) {
            if (m_nEndCode != source->m_nEndCode) m_nEndCode = source->m_nEndCode;
            ObjectStyle::CopyChanged(&m_style, &source->m_style);
        },
        [this](CCurve* source) { CopyFrom(source); }));
}

CPolygon* CPolygon::ApplyRequest(DocOpRequest* request, BOOL queryOnly) {
    return static_cast<CPolygon*>(AnswerRequest(
        this, request, queryOnly, [this](const AffineMatrix* m) { Transform(m, 0, 0, FALSE); },
        [this](CPolygon* source) { CopyParamsFrom(source, TRUE); }, [this](CPolygon* source) { CopyFrom(source); }));
}

CEllipse* CEllipse::ApplyRequest(DocOpRequest* request, BOOL dryRun) {
    return static_cast<CEllipse*>(AnswerRequest(
        this, request, dryRun, [this](const AffineMatrix* m) { TransformBy(m, 0, 0, FALSE); },
        [this](CEllipse* source) { CopyParamsFrom(source, TRUE); },
        [this](CEllipse* source) { CopyEllipseFrom(source); }));
}

CAlterCurve* CAlterCurve::ApplyObjectRequest(DocOpRequest* request, BOOL testOnly) {
    return static_cast<CAlterCurve*>(AnswerRequest(
        this, request, testOnly, [this](const AffineMatrix* m) { Transform(m, 0, 0, FALSE); },
        [this](CAlterCurve* source) { CopyStyleChanged(source); }, [this](CAlterCurve* source) { CopyFrom(source); }));
}
