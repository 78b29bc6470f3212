// Which drop-menu items a dragged object and the object it lands on allow.
#include "objects/dropmask.h"

#include <initializer_list>

#include "foundation/helpers.h"
#include "objects/altercurve.h"
#include "objects/curve.h"
#include "objects/objectdispatch.h"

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
        if (!static_cast<CCurve*>(side)->GetNodeCount() == 0) found = true;
        delete side;
    }
    return any && found;
}

bool IsClosedOutline(const CObject* obj) {
    const int t = GetObjectType(obj);
    if (IsOneOf(t, {5, 6, 8, 15, 20})) return true;
    if (IsOneOf(t, {4, 7, 11, 12, 13, 14})) return IsObjectClosed(obj) != 0;
    return t == kTypeTwoSided && HasSideCurve(obj);
}

}  // namespace

int GetDropMask(const CObject* source, const CObject* target) {
    if (!source || !target) return 0;
    const int s = GetObjectType(source);
    const int t = GetObjectType(target);
    const bool sourceVector = GetObjectCategory(s) == kCategoryVector;
    const bool sourceStitch = GetObjectCategory(s) == kCategoryStitch;
    const bool closedSource = sourceVector && IsClosedOutline(source);
    int mask = 0;
    if (s == t && s != -1 && s != kTypeGroup) mask |= kDropCopyProperties;
    if (sourceVector && IsOneOf(t, {202, 203, 207, 208, 212, kTypeTatami})) mask |= kDropVectorTexture | kDropVectorPattern;
    if (closedSource && t == kTypeTatami)
        mask |= kDropSatinTexture | kDropStitchOutline | kDropTwillBoundary | kDropPatternBoundary;
    if (closedSource && t == kTypeMotifFill) mask |= kDropStitchOutline;
    if ((sourceVector || sourceStitch) && IsDupFillTarget(t)) mask |= kDropDupFill;
    if (sourceStitch && IsDupFillTarget(t) && IsClosedOutline(target)) mask |= kDropMotifFill;
    if (IsOneOf(s, {4, 11, 12, 13, 14}) && IsOneOf(t, {4, 11, 12, 13, 14})) mask |= kDropJoinCurves;
    return mask;
}
