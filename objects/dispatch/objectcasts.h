// The dispatchers route on an object's type code and then reach it as its
// class. The objects a dispatcher is handed are the document's own and are
// changed in place, so the casts also drop the const of the lookup.
#pragma once
#include "objects/curves/altercurve.h"
#include "objects/curves/curve.h"
#include "objects/group.h"
#include "objects/dispatch/objecttype.h"
#include "objects/stitchrun.h"
#include "stitchobjects/tape.h"

inline CCurve* AsCurve(const CObject* obj) { return const_cast<CCurve*>(static_cast<const CCurve*>(obj)); }
inline CStitchRun* AsStitch(const CObject* obj) {
    return const_cast<CStitchRun*>(static_cast<const CStitchRun*>(obj));
}
inline CTape* AsTape(const CObject* obj) { return const_cast<CTape*>(static_cast<const CTape*>(obj)); }
inline CGroup* AsGroup(const CObject* obj) { return const_cast<CGroup*>(static_cast<const CGroup*>(obj)); }
inline CAlterCurve* AsAlter(const CObject* obj) {
    return const_cast<CAlterCurve*>(static_cast<const CAlterCurve*>(obj));
}

// Stitch-object codes, the cross 220 included (without the tool object 222).
inline bool IsStitchCode(int t) { return (t >= 200 && t <= 221) || t == 223; }
inline bool IsStitchCode(ObjectType t) { return IsStitchCode(ToTypeCode(t)); }
