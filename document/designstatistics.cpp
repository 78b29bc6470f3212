// Object and stitch counts of a design by type, and the sums that the
// design-information dialog shows. Every object counts itself through its
// class's statistics operation; the lookups read the counters those advance.
#include "document/designinfo.h"
#include "objects/curves/altercurve.h"
#include "objects/curves/arc3.h"
#include "objects/curves/bezier.h"
#include "objects/shapes/circle.h"
#include "objects/curves/edcurve.h"
#include "objects/shapes/ellipse.h"
#include "objects/group.h"
#include "objects/shapes/line.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/oleobj.h"
#include "objects/shapes/point.h"
#include "objects/shapes/polygon.h"
#include "objects/curves/polyline.h"
#include "objects/shapes/rectangle.h"
#include "objects/shapes/spiral.h"
#include "objects/curves/spline.h"
#include "objects/shapes/trapezium.h"
#include "lettering/text.h"
#include "objects/stitchrun.h"
#include "stitchobjects/tape.h"

namespace {

// Must match the number of entries in both kStitchTypes and pairs, which are walked by the same
// index.
constexpr int kStitchPairs = 24;

// The object counter of every code that has one besides the stitch pairs.
struct TypeCounter {
    int type;
    // A pointer to member, so one constant table serves any statistics record.
    int DesignStatistics::*counter;
};
// Both CounterOf and SumOtherObjects read this table, so a new entry also enters the overall
// object total. Groups are kept out of it: their members are counted one by one, and the group
// itself should not add to that total.
constexpr TypeCounter kTypeCounters[] = {
    {kTypePoint, &DesignStatistics::nPoints},         {kTypeLine, &DesignStatistics::nLines},
    {kTypeCurve, &DesignStatistics::nCurves},         {kTypeEdCurve, &DesignStatistics::nEdCurves},
    {kTypeRectangle, &DesignStatistics::nRectangles}, {kTypeEllipse, &DesignStatistics::nEllipses},
    {kTypePolygon, &DesignStatistics::nPolygons},     {kTypePolyLine, &DesignStatistics::nPolyLines},
    {kTypeSpline, &DesignStatistics::nSplines},       {kTypeBezier, &DesignStatistics::nBeziers},
    {kTypeArc3, &DesignStatistics::nArcs3},           {kTypeCircle, &DesignStatistics::nCircles},
    {kTypeWord, &DesignStatistics::nWords},           {kTypeText, &DesignStatistics::nTexts},
    {kTypeAlterCurve, &DesignStatistics::nAlterCurves}, {kTypeTrapezia, &DesignStatistics::nTrapezia},
    {kTypeImage, &DesignStatistics::nImages},         {kTypeOle, &DesignStatistics::nOle},
    {kTypeSpiral, &DesignStatistics::nSpirals},       {kTypeMesh, &DesignStatistics::nMeshes},
};

bool InRange(int t, int lo, int hi) { return t >= lo && t <= hi; }
bool IsSecondOrHelical(int t) { return t == 221 || t == 223; }

// The type sets of the sums; 221 and 223 belong to every set that their
// per-type selector serves, so a design of one helical shape is counted.
bool InStitchTotal(int t) { return InRange(t, 200, 219) || t == kTypeTape || IsSecondOrHelical(t); }
// The stitch total's set without 200, 219 and the tape.
bool InNoManualTotal(int t) { return InRange(t, 201, 218) || IsSecondOrHelical(t); }
// Type 210 is the gap between the two ranges; it belongs to the run-like set below.
bool InFillObjects(int t) { return (InRange(t, 202, 209) || InRange(t, 211, 218)) || IsSecondOrHelical(t); }
bool InRunLikeObjects(int t) { return t == 201 || t == 210 || InRange(t, 213, 218) || IsSecondOrHelical(t); }
bool InColumnObjects(int t) { return InRange(t, 202, 208) || InRange(t, 212, 218) || IsSecondOrHelical(t); }

// Adds up one column of the pairs whose type passes the test: column 0 holds objects, column 1
// stitches. Slots with type 0 are unused and skipped before the test sees them.
template <class Pred>
int SumPairs(const DesignStatistics& s, int column, Pred&& in) {
    int sum = 0;
    for (int i = 0; i < kStitchPairs; ++i)
        if (s.kStitchTypes[i] && in(s.kStitchTypes[i])) sum += s.pairs[i][column];
    return sum;
}

// The vector classes whose statistics operation is their own; 0 for the
// codes that have none.
int CountShape(CObject* obj, int t, DesignStatistics& s) {
    // The casts rest on t being the object's own type code; a code that does not belong to obj
    // would make them undefined.
    switch (t) {
    case kTypeCurve: static_cast<CCurve*>(obj)->AddToStatistics(&s); return 1;
    case kTypeEllipse: static_cast<CEllipse*>(obj)->CountStats(&s); return 1;
    case kTypePolygon: static_cast<CPolygon*>(obj)->CountStatistics(&s); return 1;
    case kTypePolyLine: static_cast<CPolyLine*>(obj)->CountStatistics(&s); return 1;
    case kTypeSpline: static_cast<CSpline*>(obj)->CountStats(&s); return 1;
    case kTypeBezier: static_cast<CTBezier*>(obj)->CountStats(&s); return 1;
    // The spiral is counted here directly, from its node count, instead of through an operation of
    // its class.
    case kTypeSpiral: s.AddOutline(s.nSpirals, static_cast<CSpiral*>(obj)->GetNodeCount()); return 1;
    case kTypeArc3: static_cast<CArc3*>(obj)->AddToStatistics(&s); return 1;
    case kTypeAlterCurve: static_cast<CAlterCurve*>(obj)->AddToStatistics(&s); return 1;
    case kTypeEdCurve: static_cast<CEdCurve*>(obj)->AddToStatistics(&s); return 1;
    case kTypePoint: static_cast<CPOINT*>(obj)->AddToStatistics(&s); return 1;
    case kTypeLine: static_cast<CLine*>(obj)->AddToStatistics(&s); return 1;
    case kTypeRectangle: static_cast<CRectangle*>(obj)->AddToStatistics(&s); return 1;
    case kTypeCircle: static_cast<CCircle*>(obj)->AddToStatistics(&s); return 1;
    case kTypeTrapezia: static_cast<CTrapezia*>(obj)->AddToStatistics(&s); return 1;
    case kTypeOle: static_cast<COleObj*>(obj)->AddToStatistics(&s); return 1;
    default: return 0;
    }
}

// Codes counted whose classes have no statistics operation of their own
// yet: the object goes to its type's counter only.
bool IsCountedWithoutOwnOperation(int t) {
    switch (t) {
    case kTypeText:
    case kTypeImage: return true;
    default: return false;
    }
}

}  // namespace

void DesignStatistics::AddStitchObject(int type, int stitches, int elements, bool counted) {
    int* pair = PairOf(type);
    // A type without a pair is ignored altogether, including its stitches and elements.
    if (!pair) return;
    ++pair[0];
    pair[1] += stitches;
    // An object that is not counted still adds to its type's pair. After two calls of which one is
    // counted, the pair holds 2 while nStitchObjects has grown by 1, so the two need not agree.
    if (!counted) return;
    ++nStitchObjects;
    nGuideElements += elements;
}

int* DesignStatistics::PairOf(int type) {
    // Zero marks an unused slot, so without this test a search for it could return such a slot as
    // if it were a type.
    if (type == 0) return nullptr;
    for (int i = 0; i < kStitchPairs; ++i)
        if (kStitchTypes[i] == type) return pairs[i];
    return nullptr;
}

// Looks in three places: the group counter, the table of single counters, then the object column
// of the stitch pairs. The pointer leads into this record, so callers can advance the counter
// through it; null means the type has none.
int* DesignStatistics::CounterOf(int type) {
    if (type == kTypeGroup) return &nGroups;
    for (const TypeCounter& c : kTypeCounters)
        if (c.type == type) return &(this->*c.counter);
    if (int* pair = PairOf(type)) return &pair[0];
    return nullptr;
}

int DesignStatistics::SumOtherObjects() const {
    int sum = 0;
    for (const TypeCounter& c : kTypeCounters) sum += this->*c.counter;
    return sum;
}

// Adds one object to the record and returns 1 if it was counted, or 0 for a type without
// statistics. Tape and stitch objects pass on the result of their own operation.
int CountObjectStitches(CObject* obj, DesignInfo& info) {
    const ObjectType t = ObjectTypeOf(obj);
    DesignStatistics& s = info.stats;
    if (t == ObjectType::Group) {
        ++s.nGroups;
        const CObList& members = static_cast<CGroup*>(obj)->m_members;
        // Members are counted by recursion, so nested groups are followed to any depth. The
        // members' results are dropped: the group returns 1 even when it is empty.
        for (POSITION pos = members.GetHeadPosition(); pos;) CountObjectStitches(members.GetNext(pos), info);
        return 1;
    }
    // Tape and text are handled before the pair lookup because each has its own operation, which
    // takes the whole record.
    if (t == ObjectType::Tape) return static_cast<CTape*>(obj)->AddToStatistics(info);
    if (t == ObjectType::Text) return static_cast<CText*>(obj)->AddStatistics(info), 1;
    if (s.PairOf(ToTypeCode(t))) {
        // The stitch part of the object does the counting; an object without one adds nothing and
        // gives 0.
        auto* run = static_cast<CStitchRun*>(GetObjectPart(obj, kPartStitchObject));
        return run ? run->AddToStatistics(info) : 0;
    }
    if (CountShape(obj, ToTypeCode(t), s)) return 1;
    if (!IsCountedWithoutOwnOperation(ToTypeCode(t))) return 0;
    // Dereferenced without a null test, which holds because both codes let through above have
    // entries in kTypeCounters. A code added there needs an entry too.
    ++*s.CounterOf(ToTypeCode(t));
    return 1;
}

// Selectors 0 to 6 give sums over the design and ignore type; 100 and 102 to 107 give the value of
// one type. Any other selector gives -1, while a missing type or one without a counter gives 0.
int GetDesignStatistic(DesignInfo& info, int selector, const int* type) {
    DesignStatistics& s = info.stats;
    switch (selector) {
    // Groups are not included, since SumOtherObjects does not contain them.
    case 0: return s.nStitchObjects + s.SumOtherObjects();
    case 1: return SumPairs(s, 1, InStitchTotal);
    case 2: return SumPairs(s, 1, InNoManualTotal);
    case 3: return SumPairs(s, 0, InFillObjects);
    case 4: return SumPairs(s, 0, InRunLikeObjects);
    case 5: return SumPairs(s, 0, InColumnObjects);
    case 6: return s.nStitchObjects;
    default: break;
    }
    if (selector < 100 || selector > 107 || selector == 101) return -1;
    if (!type) return 0;
    const int t = *type;
    if (selector == 100) {
        const int* counter = s.CounterOf(t);
        return counter ? *counter : 0;
    }
    bool (*in)(int) = nullptr;
    int column = 0;
    // Selectors 102 to 106 use the same sets and columns as the sums 1 to 5, so the values of the
    // single types add up to those sums. The default case is 107, the object count over the stitch
    // total's set.
    switch (selector) {
    case 102: in = InStitchTotal; column = 1; break;
    case 103: in = InNoManualTotal; column = 1; break;
    case 104: in = InFillObjects; break;
    case 105: in = InRunLikeObjects; break;
    case 106: in = InColumnObjects; break;
    default: in = InStitchTotal; break;
    }
    const int* pair = s.PairOf(t);
    // A type that has a pair but lies outside the selector's set gives 0: for type 210, selector
    // 105 returns its object count, while 104 and 106 return 0.
    return pair && in(t) ? pair[column] : 0;
}
