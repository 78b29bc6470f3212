// The stitch-object operations of the type dispatch: default cross lines,
// addable guide kinds, entry and exit points, reversing and conversion.
#include "objects/dispatch/objectcasts.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/stitchfill.h"
#include "stitch/needlepoint.h"

namespace {
bool IsRunFamilyCode(int t) { return t == 200 || t == 201 || t == 219; }
bool IsFillFamilyCode(int t) { return (t >= 202 && t <= 218) || t == 221 || t == 223; }
}  // namespace

int GenerateStitchCrossLines(CObject* obj, int editMode, RECT* area) {
    return IsFillFamilyCode(GetObjectType(obj)) ? AsStitch(obj)->CreateDefaultCrossLines(editMode, area) : 0;
}

int GetObjectAddableGuideKinds(const CObject* obj) {
    const ObjectType t = ObjectTypeOf(obj);
    return IsRunFamilyCode(ToTypeCode(t)) || IsFillFamilyCode(ToTypeCode(t)) ? AsStitch(obj)->GetAddableGuideKinds() : 0;
}

int GetObjectEntryExitPoints(const CObject* obj, POINT* entry, POINT* exit) {
    const ObjectType t = ObjectTypeOf(obj);
    if (IsRunFamilyCode(ToTypeCode(t)) || IsFillFamilyCode(ToTypeCode(t))) return AsStitch(obj)->GetEntryExitPoints(entry, exit);
    if (t != ObjectType::Tape) return 0;
    const CStitch& stitch = AsTape(obj)->m_stitch;
    const NeedlePoint* first = stitch.GetFirstPoint(0);
    const NeedlePoint* last = stitch.GetLastPoint(0);
    if (!first || !last) return 0;
    if (entry) *entry = POINT{first->x, first->y};
    if (exit) *exit = POINT{last->x, last->y};
    return 1;
}

int ReverseObject(CObject* obj) {
    const ObjectType t = ObjectTypeOf(obj);
    if (IsStitchCode(t)) return AsStitch(obj)->Reverse();
    if (t != ObjectType::Tape) return 0;
    AsTape(obj)->m_stitch.Reverse(1);
    return 1;
}

int ConvertStitchObject(CObject* source, CObject* target, int keepStitches) {
    const ObjectType t = ObjectTypeOf(source);
    if (IsRunFamilyCode(ToTypeCode(t))) return AsStitch(source)->ConvertTo(target, keepStitches);
    if (IsFillFamilyCode(ToTypeCode(t))) return static_cast<CStitchFill*>(source)->ChangeStitchType(target, keepStitches);
    return 0;
}
