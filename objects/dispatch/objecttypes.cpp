// Type codes of drawing objects from their run-time class names, the groups
// of codes, display names and the object description of the status bar.
#include <cstring>
#include <iterator>
#include <unordered_map>

#include "foundation/records_header.h"
#include "foundation/restext.h"
#include "foundation/units.h"
#include "lettering/textguide.h"
#include "objects/curves/curve.h"
#include "objects/group.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/dispatch/objecttype.h"
#include "objects/stitchrun.h"
#include "stitchobjects/tape.h"

namespace {

// A row pairs a class name, matched whole and case-sensitive, with the integer code that converts
// directly to an ObjectType value.
struct NamedCode {
    const char* name;
    int type;
};

// The class names in the order they are compared. "CSequinRunStitch" is a
// run under a class name of its own (its stored form is the run's): it types
// as a run so that it can be picked, copied, converted and counted.
constexpr NamedCode kClassCodes[] = {
    {"CRectangle", 6},       {"CTrapezia", 20},       {"CGrid", 0},           {"CGuideLine", 1},
    {"CCurve", 4},           {"CPolyLine", 11},       {"CLine", 3},           {"CPOINT", 2},
    {"CPolygon", 8},         {"CSpline", 12},         {"CTBezier", 13},       {"CArc3", 14},
    {"CCircle", 15},         {"CEdCurve", 5},         {"CAlterCurve", 19},    {"CEllipse", 7},
    {"CMesh", 10},           {"CSpiral", 9},          {"CWord", 16},          {"CText", 17},
    {"CStroke", 18},         {"CGroup", 10000},       {"CImage", 100},        {"CStitchRun", 150},
    {"CManual", 200},        {"CRun", 201},           {"CSequinRunStitch", 201}, {"CStitchFill", 151},
    {"CCeed", 209},          {"CSatin", 202},         {"CEdgeSat", 212},      {"CTASatin", 203},
    {"CStereo", 204},        {"CJumpSat", 205},       {"CEChar", 206},        {"CTurnCeed", 207},
    {"CCurveCeed", 208},     {"CMotifFill", 211},     {"CDupFill", 210},      {"CTape", 600},
    {"CMaltShape", 213},     {"CWaveShape", 214},     {"CTriangleShape", 215}, {"CSquareShape", 216},
    {"CLinksShape", 217},    {"CTwoLinksShape", 223}, {"CBirdShape", 218},    {"CAstroidShape", 219},
    {"CCrossShape", 220},    {"CHelicedShape", 221},  {"CSpecialShape", 222}, {"COleObj", 10100},
};

// Kept apart from kClassCodes because GetPatternType searches this table alone and has to answer
// -1 for every other class. CodeOfClassName and KindsByClass read both tables.
constexpr NamedCode kPatternCodes[] = {
    {"CSlantTexture", 703}, {"CVectorPattern", 700}, {"CBitmapPattern", 701}, {"CMotif", 704}};

// Dereferences obj without a test, so the caller rules out null first.
const char* ClassName(const CObject* obj) { return obj->GetRuntimeClass()->m_lpszClassName; }

// String ids of the display names, in the order of the reverse lookup.
struct NameId {
    UINT id;
    int type;
};
// The ids have to agree with those of TypeNameId, or a name shown for a code would not lead back
// to it: type 4 stands here with 3592, and TypeNameId computes 4 + 3588 = 3592.
constexpr NameId kDisplayNames[] = {
    {3592, 4},    {3593, 5},    {33087, 20},  {3594, 6},    {3595, 7},    {3596, 8},    {3597, 9},
    {3598, 10},   {3599, 11},   {3600, 12},   {3601, 13},   {3602, 14},   {3603, 15},   {3591, 3},
    {3590, 2},    {3589, 1},    {3632, 10000}, {3604, 17},  {3608, 100},  {3634, 10100}, {3611, 200},
    {3612, 201},  {3613, 202},  {3623, 212},  {3614, 203},  {3615, 204},  {3616, 205},  {3617, 206},
    {3618, 207},  {3619, 208},  {3620, 209},  {3621, 210},  {3622, 211},  {3631, 600},  {3624, 213},
    {3625, 214},  {3626, 215},  {3627, 216},  {3628, 217},  {5151, 223},  {3629, 218},  {3630, 219},
    {4369, 220},  {4370, 221},
};

// Also a marker: DescribeObject compares a loaded name with this text to learn that a code has no
// name of its own.
constexpr UINT kIdInvalidObject = 3586;
constexpr UINT kIdStitchedChar = 3927;
constexpr UINT kIdWord = 3605;
constexpr UINT kIdArtText = 3911;
constexpr UINT kIdStitchedArtText = 3928;
constexpr UINT kIdStitchedText = 3929;
constexpr UINT kIdText = 3604;
constexpr UINT kIdStitchRunBase = 3609;
constexpr UINT kIdStitchFillBase = 3610;
constexpr UINT kIdStitchNameOffset = 3411;  // stitch codes 200 to 219: code + offset

// The string id of a code's display name; 0 when it has none.
UINT TypeNameId(int type) {
    // Codes 0 to 15 have consecutive ids: 0 gives 3588 and 15 gives 3603. The stitch codes below
    // work the same way, 212 giving 212 + 3411 = 3623. A new code inside either range needs its
    // string at the computed id.
    if (type >= 0 && type <= 15) return static_cast<UINT>(type + 3588);
    if (type >= 200 && type <= 219) return static_cast<UINT>(type) + kIdStitchNameOffset;
    switch (type) {
    case 17: return kIdText;
    case 19: return 3607;
    case 20: return 33087;
    case 100: return 3608;
    case 220: return 4369;
    case 221: return 4370;
    case 223: return 5151;
    case 600: return 3631;
    case 10000: return 3632;
    case 10100: return 3634;
    // Codes 16, 18, 150, 151, 222 and the patterns end here. GetObjectInfo names them in other
    // ways.
    default: return 0;
    }
}

// Doubles as the pattern test in GetObjectInfo: a result other than 0 means that the code is one
// of the four patterns.
UINT PatternNameId(int type) {
    switch (type) {
    case 700: return 3636;
    case 701: return 3637;
    case 703: return 3639;
    case 704: return 2868;
    default: return 0;
    }
}

}  // namespace

namespace {

// Linear search over the half-open range from begin to end; the first equal name wins, and -1
// means none.
int CodeOfName(const char* name, const NamedCode* begin, const NamedCode* end) {
    for (const NamedCode* c = begin; c != end; ++c)
        if (std::strcmp(c->name, name) == 0) return c->type;
    return -1;
}

// The pattern table is searched only when the class table has no match. This works because no row
// carries the code -1.
int CodeOfClassName(const char* name) {
    const int code = CodeOfName(name, std::begin(kClassCodes), std::end(kClassCodes));
    return code != -1 ? code : CodeOfName(name, std::begin(kPatternCodes), std::end(kPatternCodes));
}

// The kinds of the registered drawing classes by their run-time class record,
// built once: the record of a class is one object for the whole run, so a
// look-up compares pointers instead of names.
const std::unordered_map<const CRuntimeClass*, ObjectType>& KindsByClass() {
    // Filled on the first call and not changed afterwards, so classes registered later stay absent
    // and ObjectTypeOf has to type them by name.
    static const std::unordered_map<const CRuntimeClass*, ObjectType> kinds = [] {
        std::unordered_map<const CRuntimeClass*, ObjectType> m;
        // FromName gives null for a class that is not registered; such a row is left out of the
        // map.
        for (const NamedCode& c : kClassCodes)
            if (const CRuntimeClass* cls = CRuntimeClass::FromName(c.name)) m.emplace(cls, ObjectType(c.type));
        for (const NamedCode& c : kPatternCodes)
            if (const CRuntimeClass* cls = CRuntimeClass::FromName(c.name)) m.emplace(cls, ObjectType(c.type));
        return m;
    }();
    return kinds;
}

}  // namespace

// Compares the object's own class name, so a class derived from a pattern class is not recognised
// unless it has a row. Null and non-patterns give -1.
int GetPatternType(const CObject* obj) {
    if (!obj) return -1;
    return CodeOfName(ClassName(obj), std::begin(kPatternCodes), std::end(kPatternCodes));
}

// The key is the exact run-time class, not a base class. A derived class without a row of its own
// therefore ends as None, since the search by name then gives -1, the value of None.
ObjectType ObjectTypeOf(const CObject* obj) {
    if (!obj) return ObjectType::None;
    const CRuntimeClass* cls = obj->GetRuntimeClass();
    const auto& kinds = KindsByClass();
    const auto it = kinds.find(cls);
    if (it != kinds.end()) return it->second;
    // A class that is not registered for storage (or registered after the
    // table was built) is typed by its name.
    return ObjectType(CodeOfClassName(cls->m_lpszClassName));
}

// Null and unknown classes come out as -1, which the integer tests below rely on.
int GetObjectType(const CObject* obj) { return ToTypeCode(ObjectTypeOf(obj)); }

// The answers use the numbering of ObjectInfo::kind. 2 is missing because GetObjectInfo sets it
// itself for patterns; codes such as 0, 1, 9, 10, 150 and 151 give -1 and are handled there as
// well.
int GetObjectCategory(int t) {
    if ((t >= 2 && t <= 8) || (t >= 11 && t <= 17) || t == 19 || t == 20) return 0;
    if ((t >= 200 && t <= 221) || t == 223 || t == 600) return 1;
    switch (t) {
    case 100: return 3;
    case 10100: return 4;
    case 10000: return 5;
    default: return -1;
    }
}

int GetStitchFamily(int t) {
    if (t == 200 || t == 201 || t == 600) return 0;
    if (t >= 202 && t <= 212) return 1;
    if ((t >= 213 && t <= 221) || t == 223) return 2;
    return -1;
}

// One bit per type, so that several types fit into one mask: 200 gives bit 0, 212 gives 1 << 12 =
// 4096. The codes outside the run take bits from 20 up, clear of bit 19, which belongs to 219. 0
// means that the type has no bit.
int GetStitchTypeBit(int t) {
    if (t >= 200 && t <= 219) return 1 << (t - 200);
    switch (t) {
    case 600: return 1 << 20;
    case 221: return 1 << 21;
    case 223: return 1 << 22;
    default: return 0;
    }
}

// The switch takes the single codes lying between the ranges tested below: 208 and 212 give 3, but
// 209 gives 4 and 210 gives 2. 0 means no kind.
int GetStitchGuideKind(int t) {
    switch (t) {
    case 200: case 201: case 210: case 219: return 2;
    case 209: case 211: return 4;
    case 600: return 1;
    default: break;
    }
    if ((t >= 202 && t <= 208) || (t >= 212 && t <= 218) || t == 221 || t == 223) return 3;
    return 0;
}

// The types for which GetStitchGuideKind answers 3, except 212.
int IsTwoRailStitchType(int t) {
    return (t >= 202 && t <= 208) || (t >= 213 && t <= 218) || t == 221 || t == 223 ? 1 : 0;
}

int IsNodeCurveType(int t) {
    switch (t) {
    case 4: case 5: case 7: case 8: case 11: case 12: case 13: case 14: return 1;
    default: return 0;
    }
}

// A subset of IsNodeCurveType, without 5, 7 and 8.
int IsPlainCurveType(int t) { return t == 4 || (t >= 11 && t <= 14) ? 1 : 0; }

int IsPolylineArcOrCircle(int t) { return t == 11 || t == 14 || t == 15 ? 1 : 0; }

// Judged by the type alone; the object's closed flag is not read. A polyline (11) with m_bClosed 0
// gives 1 here but 0 from IsObjectClosed.
int HasClosedOutline(const CObject* obj) {
    const int t = GetObjectType(obj);
    return t == 6 || t == 7 || t == 8 || (t >= 11 && t <= 15) || t == 20 ? 1 : 0;
}

// The first group of types stores its state in CCurve::m_bClosed, and the unchecked cast requires
// their classes to derive from CCurve. The second group counts as closed whatever the object
// holds. Null has type -1 and gives 0.
int IsObjectClosed(const CObject* obj) {
    switch (GetObjectType(obj)) {
    case 4: case 7: case 11: case 12: case 13: case 14:
        return static_cast<const CCurve*>(obj)->m_bClosed ? 1 : 0;
    case 5: case 6: case 8: case 15: case 16: case 17: case 19: case 20: return 1;
    default: return 0;
    }
}

// Answers 1 when the outline is closed on return, whether or not anything had to be done, and 0
// for a type that cannot be closed, such as a line (3).
int CloseObjectOutline(CObject* obj) {
    const int t = GetObjectType(obj);
    if (t == -1) return 0;
    // IsObjectClosed answers 1 for every object of type 5, so its stored flag is read directly;
    // otherwise Close would never be reached for that type.
    const bool closed = t == 5 ? static_cast<CCurve*>(obj)->m_bClosed != 0 : IsObjectClosed(obj) != 0;
    if (closed) return 1;
    switch (t) {
    case 4: case 5: case 7: case 11: case 12: case 13: case 14: {
        // Close takes a rectangle, which is dropped here; the caller learns nothing of it.
        RECT unused = {0, 0, 0, 0};
        static_cast<CCurve*>(obj)->Close(&unused);
        return 1;
    }
    default: return 0;
    }
}

// Only type 4 is examined; any other curve type gives 0 even without nodes.
int IsEmptyCurve(const CObject* obj) {
    return GetObjectType(obj) == 4 && static_cast<const CCurve*>(obj)->m_nodes.IsEmpty() ? 1 : 0;
}

// Role 1 counts only for 209 and 211, the two types with guide kind 4. Of the pattern codes, 704
// is left out.
int IsClosedGuideRole(int stitchType, int role) {
    if (role == 17 || role == 700 || role == 701 || role == 703) return 1;
    return role == 1 && (stitchType == 209 || stitchType == 211) ? 1 : 0;
}

// The record begins with its type code, so at least one int must be readable at the pointer.
int IsPatternRecord(const int* record, int allowMotif) {
    if (!record) return 0;
    const int t = record[0];
    return t == 700 || t == 701 || t == 703 || (t == 704 && allowMotif) ? 1 : 0;
}

CString GetObjectTypeName(int type) {
    const UINT id = TypeNameId(type);
    return LoadResString(id ? id : kIdInvalidObject, 0);
}

CString& GetObjectTypeNameString(CString& out, int type) {
    out = GetObjectTypeName(type);
    return out;
}

// Compares with the texts as loaded from the resources, so the name has to come from the same
// strings. If two entries had the same text, the earlier one would win.
int GetObjectTypeByDisplayName(const CString& name) {
    for (const NameId& n : kDisplayNames)
        if (LoadResString(n.id, 0) == name) return n.type;
    return -1;
}

namespace {

// Without a header, width and height keep what the reset in GetObjectInfo gave them.
void FillFlagsAndSize(const CObject* obj, ObjectInfo& info) {
    int selected = 0, editing = 0;
    GetObjectStateFlags(obj, selected, editing);
    info.selected = selected;
    info.editing = editing;
    if (const DrawObjectHeader* h = GetObjectHeader(obj)) {
        info.width = h->bounds.right - h->bounds.left;
        info.height = h->bounds.bottom - h->bounds.top;
    }
}

// t must be 16 or 17: whatever is not 16 is cast to CText unchecked.
void FillTextInfo(const CObject* obj, int t, ObjectInfo& info) {
    if (t == 16) {
        const auto* w = static_cast<const CWord*>(obj);
        info.name = LoadResString(w->GetMode() != 0 ? kIdStitchedChar : kIdWord, 0);
    } else {
        const auto* x = static_cast<const CText*>(obj);
        // A link line selects the stitched names and m_bArtText the art names: with a link line
        // and no art flag the id is 3929.
        const UINT id = x->HasLinkLine() ? (x->m_bArtText ? kIdStitchedArtText : kIdStitchedText)
                                       : (x->m_bArtText ? kIdArtText : kIdText);
        info.name = LoadResString(id, 0);
    }
    info.closed = 1;
}

}  // namespace

void GetObjectInfo(const CObject* obj, ObjectInfo& info) {
    info = ObjectInfo{};
    const int t = GetObjectType(obj);
    const int pattern = PatternNameId(t);
    if (t == -1 || pattern || t == 18 || t == 222) {
        // Patterns report kind 2 and nothing else; the others are unknown.
        info.name = LoadResString(pattern ? pattern : kIdInvalidObject, 0);
        if (pattern) {
            info.type = t;
            info.kind = 2;
        }
        return;
    }
    info.type = t;
    // These two leave before the flags and size are filled in, so those fields keep their reset
    // values.
    if (t == 0 || t == 1) {
        info.name = GetObjectTypeName(t);
        return;
    }
    FillFlagsAndSize(obj, info);
    const int category = GetObjectCategory(t);
    if (t == 16 || t == 17) {
        info.kind = 0;
        FillTextInfo(obj, t, info);
        return;
    }
    // The two bases have neither a category nor an id in TypeNameId, so name and kind are set
    // here.
    if (t == 150 || t == 151) {
        info.name = LoadResString(t == 150 ? kIdStitchRunBase : kIdStitchFillBase, 0);
        info.kind = 1;
        return;
    }
    info.name = GetObjectTypeName(t);
    // Types 9 and 10 have category -1 but report kind 0 like the other shapes.
    if (category == 0 || t == 9 || t == 10) {
        info.kind = 0;
        // Type 9 reads its own flag because IsObjectClosed does not know it. Type 10 is reported
        // closed without a look at the object, and 19 open although IsObjectClosed answers 1 for
        // it.
        if (t == 9) info.closed = static_cast<const CCurve*>(obj)->m_bClosed ? 1 : 0;
        else info.closed = t == 10 || (IsObjectClosed(obj) && t != 2 && t != 3 && t != 19) ? 1 : 0;
        // A point reports no size, whatever its bounds say.
        if (t == 2) info.width = info.height = 0.0;
        return;
    }
    info.kind = category;  // 1 stitch or tape, 3 picture, 4 OLE, 5 group
}

namespace {

// Items of the detail line, separated by one blank.
struct DetailLine {
    // Refers to the caller's string, so every Add writes straight into the output.
    CString& text;
    int items = 0;
    // The blank depends on items, not on the text: after an item added with counts false as the
    // first one, the next would follow without a blank.
    void Add(const CString& item, bool counts = true) {
        if (items > 0) text += " ";
        text += item;
        if (counts) ++items;
    }
};

CString Signed(BYTE set, const char* word) { return CString(set ? "+" : "-") + word; }

}  // namespace

// Both outputs are emptied first, so they are blank when 0 is returned. The bits of nameFlags and
// detailFlags choose the parts, and a part whose data the object lacks is left out silently.
int DescribeObject(CObject* obj, CString& nameOut, CString& detailOut, int nameFlags, int detailFlags) {
    nameOut.Empty();
    detailOut.Empty();
    ObjectInfo info;
    GetObjectInfo(obj, info);
    if (info.type == -1) return 0;
    const DrawObjectHeader* header = GetObjectHeader(obj);
    const ObjectStyle* style = GetObjectRoleField(obj);
    const CStitch* stitch = GetObjectStitch(obj);
    if (nameFlags & 1) {
        nameOut = GetObjectTypeName(info.type);
        // A known kind without a table name (a character, the stitch bases,
        // the patterns) is named as its information record names it.
        if (nameOut == LoadResString(kIdInvalidObject, 0)) nameOut = info.name;
    }
    DetailLine line{detailOut};
    CString item;
    if ((detailFlags & 1) && header) {
        // This item ends in a blank of its own, so together with the separator two blanks precede
        // the next item.
        line.Add("中心(" + FormatDisplayLength(header->centreX, true) + "," +
                 FormatDisplayLength(header->centreY, true) + ") ");
    }
    if (info.kind == 0 && style) {
        if (detailFlags & 2) {
            item.Format("颜色号:%d", style->paletteIndex);
            line.Add(item);
        }
        if (detailFlags & 4) {
            item.Format("颜色:(r%d,g%d,b%d)", GetRValue(style->colour), GetGValue(style->colour),
                        GetBValue(style->colour));
            line.Add(item);
        }
    }
    // Bit 2 is shared: shapes (kind 0) show their palette index for it, stitch objects their
    // needle number. The kind decides, so both never appear together.
    if (info.kind == 1 && stitch && (detailFlags & 2)) {
        const int attr = stitch->GetFirstAttr();
        if (attr >= 0) {
            // The attribute counts from 0 and the display from 1: attribute 0 is shown as 1. A
            // negative one adds nothing.
            item.Format("针头号:%d", attr + 1);
            line.Add(item);
        }
    }
    if (info.kind == 1 && stitch && (detailFlags & 8)) {
        stitch->FormatStitchNumber(item, 1);
        line.Add(item);
    }
    if (header) {
        if (detailFlags & 0x10) line.Add(Signed(header->locked, "锁定"));
        if (detailFlags & 0x20) line.Add(Signed(header->printable, "打印"));
    }
    // Part 6 is read as a double, and a null pointer omits the item. It is added without being
    // counted, which has no effect while it stays last.
    if (info.kind == 1 && (detailFlags & 0x40)) {
        if (const auto* density = static_cast<const double*>(GetObjectPart(obj, 6)))
            line.Add("密度" + FormatDecimal(*density, 2), false);
    }
    return 1;
}
