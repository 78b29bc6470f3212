// Which drop-menu items a dragged object and the object it lands on allow.
#include "objects/dropmask.h"

#include <initializer_list>

#include "foundation/helpers.h"
#include "objects/curves/altercurve.h"
#include "objects/curves/curve.h"
#include "objects/dispatch/objectdispatch.h"

namespace {

constexpr int kCategoryVector = 0;
constexpr int kCategoryStitch = 1;
constexpr int kTypeTatami = 209;
constexpr int kTypeMotifFill = 211;
constexpr int kTypeTwoSided = 19;

// Outlines that a dup fill can repeat along.
bool IsDupFillTarget(int t) { return IsOneOf(t, {3, 5, 6, 8, 15, 20, 4, 7, 11, 12, 13, 14, kTypeTwoSided}); }

// A two-sided curve counts as closed once it has a side to close.
bool HasSideCurve(const CObject* obj) {
    CObList sides;
    const int any = static_cast<const CAlterCurve*>(obj)->AppendSideCopies(&sides);
    bool found = false;
    while (!sides.IsEmpty()) {
        CObject* side = sides.RemoveHead();
        if (static_cast<CCurve*>(side)->GetNodeCount() != 0) found = true;
        delete side;
    }
    return any && found;
}

bool IsClosedOutline(const CObject* obj) {
    const ObjectType t = ObjectTypeOf(obj);
    if (IsOneOf(ToTypeCode(t), {5, 6, 8, 15, 20})) return true;
    if (IsOneOf(ToTypeCode(t), {4, 7, 11, 12, 13, 14})) return IsObjectClosed(obj) != 0;
    return t == ObjectType::AlterCurve && HasSideCurve(obj);
}

}  // namespace

int GetDropMask(const CObject* source, const CObject* target) {
    if (!source || !target) return 0;
    const ObjectType s = ObjectTypeOf(source);
    const ObjectType t = ObjectTypeOf(target);
    const bool sourceVector = GetObjectCategory(s) == kCategoryVector;
    const bool sourceStitch = GetObjectCategory(s) == kCategoryStitch;
    const bool closedSource = sourceVector && IsClosedOutline(source);
    int mask = 0;
    if (ToTypeCode(s) == ToTypeCode(t) && s != ObjectType::None && s != ObjectType::Group) mask |= kDropCopyProperties;
    if (sourceVector && IsOneOf(ToTypeCode(t), {202, 203, 207, 208, 212, kTypeTatami})) mask |= kDropVectorTexture | kDropVectorPattern;
    if (closedSource && t == ObjectType::Ceed)
        mask |= kDropSatinTexture | kDropStitchOutline | kDropTwillBoundary | kDropPatternBoundary;
    if (closedSource && t == ObjectType::MotifFill) mask |= kDropStitchOutline;
    if ((sourceVector || sourceStitch) && IsDupFillTarget(ToTypeCode(t))) mask |= kDropDupFill;
    if (sourceStitch && IsDupFillTarget(ToTypeCode(t)) && IsClosedOutline(target)) mask |= kDropMotifFill;
    if (IsOneOf(ToTypeCode(s), {4, 11, 12, 13, 14}) && IsOneOf(ToTypeCode(t), {4, 11, 12, 13, 14})) mask |= kDropJoinCurves;
    return mask;
}
