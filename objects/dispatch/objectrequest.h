// One answer to the document's batch-operation codes for every drawing
// object class (curves and shapes): the class gives how it takes a
// transform, another object's parameters and a full copy from a source of
// its own class.
#pragma once
#include "foundation/objectcriteria.h"
#include "geometry/distance.h"
#include "objects/dispatch/objectdispatch.h"

struct AffineMatrix;

template <class Object, class TransformFn, class ParamsFn, class CopyFn>
CObject* AnswerRequest(Object* self, DocOpRequest* request, BOOL dryRun, TransformFn transform, ParamsFn takeParams,
                       CopyFn takeAll) {
    if (!request || !IsObjectSelectable(self, request->pFilter)) return nullptr;
    void* data = request->pointers[0];
    // The data is a source object only for the copy codes; a matrix must never
    // be taken for one.
    const bool copyCode = request->op == DocOpRequest::kOpCopyParams || request->op == DocOpRequest::kOpCopy;
    auto* source = copyCode && data ? dynamic_cast<Object*>(static_cast<CObject*>(data)) : nullptr;
    switch (request->op) {
    case DocOpRequest::kOpTransform:
        if (!data) return nullptr;
        if (!dryRun) transform(static_cast<const AffineMatrix*>(data));
        return self;
    case DocOpRequest::kOpCopyParams:
        if (!source) return nullptr;
        if (!dryRun) takeParams(source);
        return self;
    case DocOpRequest::kOpCopy:
        if (!source) return nullptr;
        if (!dryRun) takeAll(source);
        return self;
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

