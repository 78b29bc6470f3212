// Object and stitch counts of a design by type, and the sums that the
// design-information dialog shows.
#include <initializer_list>

#include "document/designinfo.h"
#include "objects/altercurve.h"
#include "objects/group.h"
#include "objects/objectdispatch.h"
#include "stitch/stitchcontainer.h"

int* DesignObjectCounts::PairOf(int type) {
    if (type == 0) return nullptr;
    for (int i = 0; i < 24; ++i)
        if (kStitchTypes[i] == type) return pairs[i];
    return nullptr;
}

int* DesignObjectCounts::CounterOf(int type) {
    if (type == kTypeGroup) return &groups;
    for (int i = 0; i < 18; ++i)
        if (kOtherTypes[i] == type) return &others[i];
    if (int* pair = PairOf(type)) return &pair[0];
    return nullptr;
}

namespace {

bool InRange(int t, int lo, int hi) { return t >= lo && t <= hi; }
bool IsSecondOrHelical(int t) { return t == 221 || t == 223; }

// The type sets of the sums; 221 and 223 belong to every set that their
// per-type selector serves, so a design of one helical shape is counted.
bool InStitchTotal(int t) { return InRange(t, 200, 219) || t == 600 || IsSecondOrHelical(t); }
bool InNoManualTotal(int t) { return InRange(t, 201, 218) || IsSecondOrHelical(t); }
bool InFillObjects(int t) { return (InRange(t, 202, 209) || InRange(t, 211, 218)) || IsSecondOrHelical(t); }
bool InRunLikeObjects(int t) { return t == 201 || t == 210 || InRange(t, 213, 218) || IsSecondOrHelical(t); }
bool InColumnObjects(int t) { return InRange(t, 202, 208) || InRange(t, 212, 218) || IsSecondOrHelical(t); }
bool InAnyStitchType(int t) { return InRange(t, 200, 219) || t == 600 || IsSecondOrHelical(t); }

template <class Pred>
int SumPairs(DesignObjectCounts& c, int column, Pred&& in) {
    int sum = 0;
    for (int i = 0; i < 24; ++i)
        if (c.kStitchTypes[i] && in(c.kStitchTypes[i])) sum += c.pairs[i][column];
    return sum;
}

}  // namespace

int CountObjectStitches(CObject* obj, DesignInfo& info) {
    const int t = GetObjectType(obj);
    DesignObjectCounts& c = info.counts;
    if (t == kTypeGroup) {
        ++c.groups;
        const CObList& members = static_cast<CGroup*>(obj)->m_members;
        for (POSITION pos = members.GetHeadPosition(); pos;) CountObjectStitches(members.GetNext(pos), info);
        return 1;
    }
    if (int* pair = c.PairOf(t)) {
        ++pair[0];
        if (CStitch* stitch = GetObjectStitch(obj)) pair[1] += stitch->GetPointCount();
        if (t != kTypeTape) {
            ++c.stitchObjects;
            c.guideElements += CountObjectElements(obj);
        }
        return 1;
    }
    if (t == CAlterCurve::kTypeCode) static_cast<CAlterCurve*>(obj)->AddToStatistics(&info.stats);
    if (int* counter = c.CounterOf(t)) {
        ++*counter;
        return 1;
    }
    return 0;
}

int GetDesignStatistic(DesignInfo& info, int selector, const int* type) {
    DesignObjectCounts& c = info.counts;
    switch (selector) {
    case 0: {
        int sum = c.stitchObjects;
        for (int i = 0; i < 18; ++i) sum += c.others[i];
        return sum;
    }
    case 1: return SumPairs(c, 1, InStitchTotal);
    case 2: return SumPairs(c, 1, InNoManualTotal);
    case 3: return SumPairs(c, 0, InFillObjects);
    case 4: return SumPairs(c, 0, InRunLikeObjects);
    case 5: return SumPairs(c, 0, InColumnObjects);
    case 6: return c.stitchObjects;
    default: break;
    }
    if (selector < 100 || selector > 107 || selector == 101) return -1;
    if (!type) return 0;
    const int t = *type;
    if (selector == 100) {
        const int* counter = c.CounterOf(t);
        return counter ? *counter : 0;
    }
    bool (*in)(int) = nullptr;
    int column = 0;
    switch (selector) {
    case 102: in = InAnyStitchType; column = 1; break;
    case 103: in = InNoManualTotal; column = 1; break;
    case 104: in = InFillObjects; break;
    case 105: in = InRunLikeObjects; break;
    case 106: in = InColumnObjects; break;
    default: in = InAnyStitchType; break;
    }
    const int* pair = c.PairOf(t);
    return pair && in(t) ? pair[column] : 0;
}
