// The curve's handler of the document's batch operations.
#include "foundation/objectcriteria.h"
#include "geometry/distance.h"
#include "objects/curve.h"
#include "objects/objectdispatch.h"

CCurve* CCurve::ApplyObjectRequest(DocOpRequest* request, BOOL dryRun) {
    if (!request || !IsObjectSelectable(this, request->pFilter)) return nullptr;
    void* data = request->pointers[0];
    switch (request->op) {
    case DocOpRequest::kOpTransform:
        if (!data) return nullptr;
        if (!dryRun) Transform(static_cast<const AffineMatrix*>(data), 0, 0, FALSE);
        return this;
    case DocOpRequest::kOpCopyParams: {
        auto* source = dynamic_cast<CCurve*>(static_cast<CObject*>(data));
        if (!source) return nullptr;
        if (!dryRun) {
            if (m_nEndCode != source->m_nEndCode) m_nEndCode = source->m_nEndCode;
            ObjectStyle::CopyChanged(&m_style, &source->m_style);
        }
        return this;
    }
    case DocOpRequest::kOpCopy: {
        auto* source = dynamic_cast<CCurve*>(static_cast<CObject*>(data));
        if (!source) return nullptr;
        if (!dryRun) CopyFrom(source);
        return this;
    }
    case DocOpRequest::kOpUniteBounds: {
        RECT r = request->rect;
        UnionBoundsRect(r, m_header.bounds);
        request->rect = r;
        return this;
    }
    case DocOpRequest::kOpMatchType:
        if (request->word != GetObjectType(this)) return nullptr;
        request->pResult = this;
        return this;
    case DocOpRequest::kOpMatchAny: request->pResult = this; return this;
    default: return nullptr;
    }
}
