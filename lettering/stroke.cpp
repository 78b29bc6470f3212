// The stroke of a stitched glyph: construction from an outline, the object
// records of the font libraries, rails, end points, widths, cross lines and
// the stored form.
#include "lettering/stroke.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "foundation/memarena.h"
#include "foundation/objectlist.h"
#include "geometry/distance.h"
#include "objects/curves/altercurve.h"
#include "objects/shapes/circle.h"
#include "objects/curves/curve.h"
#include "objects/curves/edcurve.h"
#include "objects/group.h"
#include "objects/shapes/line.h"
#include "objects/dispatch/objectcasts.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/shapes/point.h"
#include "objects/shapes/shapecommon.h"
#include "platform/base/archive.h"
#include "platform/base/file.h"

// Builds, stores and measures one stitched stroke, whose parts all sit in the owned list m_objects
// and are told apart by type and role rather than by position. GetRails finds the pair of rails in
// that list, and the end points, length, widths and cross-line tests are worked out from its
// answer. WriteRecord and ReadRecord carry the list to and from font-library records ended by -1,
// while Serialize handles the archive form. The box in m_header is a cached value: code that
// changes the objects has to call RecalcBounds before anything relies on it, as AddCrossLine does
// for its first test.
IMPLEMENT_SERIAL(CStroke, CObject, VERSIONABLE_SCHEMA | 0)

namespace {

// The reach (design units either side of the origin) a stored letter's object may have.
constexpr LONG kMaxRecordCoordinate = 1 << 24;

// Coordinates this far out are no letter, and sizes and moves of them would overflow.
bool WithinReach(LONG v) { return v >= -kMaxRecordCoordinate && v <= kMaxRecordCoordinate; }

// Offset curves are node curves too, but GetRails handles them in a pass of their own, so they
// must not count as a plain rail here.
bool IsCurveClass(int t) { return IsNodeCurveType(t) && t != CEdCurve::kTypeCode; }

// An object without a role field answers 0, the same as an object whose role is 0.
int RoleOf(const CObject* obj) {
    const ObjectStyle* s = GetObjectRoleField(obj);
    return s ? s->role : 0;
}

// The flattened outline of a curve as points; empty without a work buffer.
std::vector<POINT> FlatPoints(const CCurve* c) {
    // The points are copied out, so the result does not depend on the buffer Flatten returns. A
    // null buffer gives an empty list, which LineMeetsCurve answers with false.
    std::vector<POINT> out;
    if (!c) return out;
    int n = 0;
    const CurvePoint* pts = const_cast<CCurve*>(c)->Flatten(&n, 1.0);
    for (int i = 0; pts && i < n; ++i) out.push_back(POINT{pts[i].x, pts[i].y});
    return out;
}

// Twice the signed area of the triangle o, a, b: the sign tells on which side of the line o-a the
// point b lies, and 0 means the three are in line. The products need 64 bits: with coordinates at
// the record limit of 2^24 a difference reaches 2^25 and a product 2^50.
long long Cross(const POINT& o, const POINT& a, const POINT& b) {
    return static_cast<long long>(a.x - o.x) * (b.y - o.y) - static_cast<long long>(a.y - o.y) * (b.x - o.x);
}

// Each segment's ends must lie on opposite sides of the other segment. For (0,0)-(10,0) against
// (5,-5)-(5,5) the values are d1 = 50, d2 = -50, d3 = -50 and d4 = 50, so they cross.
bool SegmentsMeet(const POINT& a, const POINT& b, const POINT& c, const POINT& d) {
    const long long d1 = Cross(c, d, a), d2 = Cross(c, d, b), d3 = Cross(a, b, c), d4 = Cross(a, b, d);
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) return true;
    // This is a plain box test, which proves that r lies on the segment only when r is already
    // known to be in line with it. That is why each use below is paired with a zero cross product.
    auto on = [](const POINT& p, const POINT& q, const POINT& r) {
        return std::min(p.x, q.x) <= r.x && r.x <= std::max(p.x, q.x) && std::min(p.y, q.y) <= r.y &&
               r.y <= std::max(p.y, q.y);
    };
    // Handles what the strict signs above miss: an end that just touches the other segment, and
    // segments in line that overlap. A touch counts as meeting.
    return (d1 == 0 && on(c, d, a)) || (d2 == 0 && on(c, d, b)) || (d3 == 0 && on(a, b, c)) ||
           (d4 == 0 && on(a, b, d));
}

// Tests the line's first two points against each pair of neighbouring flattened points. No segment
// is added from the last point back to the first, and a curve that flattens to fewer than two
// points is never met.
bool LineMeetsCurve(const CLine& line, const CCurve* curve) {
    if (line.m_nCount < 2 || !curve) return false;
    const std::vector<POINT> pts = FlatPoints(curve);
    for (size_t i = 1; i < pts.size(); ++i)
        if (SegmentsMeet(line.m_pt[0], line.m_pt[1], pts[i - 1], pts[i])) return true;
    return false;
}

// The two rail curves a cross line must meet: an offset curve's result
// curves of its side mode (its source stands in for a side it has not),
// else the two rails.
bool RailCurves(const CStroke& s, const CCurve*& a, const CCurve*& b) {
    CCurve *first = nullptr, *second = nullptr;
    CEdCurve* e = nullptr;
    const int kind = s.GetRails(&first, &second, &e);
    // The rails from GetRails are not used for an offset curve, because they are its two side
    // curves whatever the side mode is. On a false return a and b are left as the caller set them.
    if (kind == 1) {
        a = e->m_nSideMode == CEdCurve::kSecondSide ? static_cast<const CCurve*>(e) : &e->m_Side1;
        b = e->m_nSideMode == CEdCurve::kFirstSide ? static_cast<const CCurve*>(e) : &e->m_Side2;
        return true;
    }
    if (kind == 0) {
        a = first;
        b = second;
        return true;
    }
    return false;
}

}  // namespace

// ---- construction and copies -------------------------------------------------------------

CStroke::CStroke() {
    DrawObjectHeader::Init(&m_header);
    m_header.type = kTypeCode;
    ObjectStyle::Init(&m_style);
}

// The delegated constructor has finished before this body runs, so an exception thrown here still
// runs the destructor, which deletes whatever is already in m_objects.
CStroke::CStroke(const CCurve& outline, const CEdCurve& templ) : CStroke() {
    auto* e = new CEdCurve(outline, templ);
    m_objects.AddTail(e);
    e->BuildCrossLines(&m_objects, FALSE);
    POINT p{}, q{};
    // Without rail ends the stroke gets no link points; GetEndPoints then depends on the rails
    // alone.
    if (e->GetRailEnds(&p, &q)) {
        m_objects.AddTail(new CPOINT(p.x, p.y, CPOINT::kEntryRole));
        m_objects.AddTail(new CPOINT(q.x, q.y, CPOINT::kExitRole));
    }
    RecalcBounds(1);
}

// The list holds bare pointers and does not delete them itself, so the stroke has to.
CStroke::~CStroke() { DeleteAllObjects(m_objects); }

// The caller owns the new stroke.
CStroke* CStroke::Clone() const {
    auto* s = new CStroke;
    s->CopyFrom(this);
    return s;
}

// A null source or the stroke itself changes nothing. The box comes over with the header, so it is
// as current as the source's box was and is not worked out again.
void CStroke::CopyFrom(const CStroke* source) {
    if (!source || source == this) return;
    CopyObjectList(m_objects, source->m_objects);
    m_header = source->m_header;
    m_style = source->m_style;
    m_nEditing = source->m_nEditing;
    m_bSelected = source->m_bSelected;
}

// ---- object records ----------------------------------------------------------------------------

int WriteObjectRecord(const CObject* obj, CMemArena& arena) {
    // Types with a record layout of their own are written whatever their role is; the role test
    // further down applies to the remaining types only.
    const ObjectType t = ObjectTypeOf(obj);
    switch (t) {
    case ObjectType::Point: return static_cast<const CPOINT*>(obj)->WriteToBuffer(&arena);
    case ObjectType::Line: return static_cast<const CLine*>(obj)->WriteToBuffer(&arena);
    case ObjectType::Circle: return static_cast<const CCircle*>(obj)->WriteToBuffer(&arena);
    case ObjectType::Curve: return const_cast<CCurve*>(static_cast<const CCurve*>(obj))->WriteToBuffer(&arena);
    case ObjectType::EdCurve: return const_cast<CEdCurve*>(static_cast<const CEdCurve*>(obj))->WriteToBuffer(&arena);
    case ObjectType::AlterCurve: {
        auto* a = const_cast<CAlterCurve*>(static_cast<const CAlterCurve*>(obj));
        // A side without nodes writes nothing, and the reader needs both.
        if (a->m_side[0].m_nodes.IsEmpty() || a->m_side[1].m_nodes.IsEmpty()) return 0;
        return a->WriteToBuffer(&arena);
    }
    // These types leave the switch for the outline fallback. They are listed instead of caught by
    // a default, so a compiler that checks enum switches can point out a new type.
    case ObjectType::Grid: case ObjectType::GuideLine: case ObjectType::Rectangle: case ObjectType::Ellipse:
    case ObjectType::Polygon: case ObjectType::PolyLine: case ObjectType::Spline: case ObjectType::Bezier:
    case ObjectType::Arc3: case ObjectType::Word: case ObjectType::Text: case ObjectType::Stroke:
    case ObjectType::Trapezia: case ObjectType::Image: case ObjectType::Tape: case ObjectType::Group:
    case ObjectType::Ole:
    CASE_STITCH_OBJECT_TYPES:
    CASE_PATTERN_OBJECT_TYPES:
    CASE_UNSERVED_OBJECT_TYPES: break;
    }
    // Only an object of the outline role may be turned into a curve record. Node curves are copied
    // as they are, other shapes go through their closed outline.
    if (RoleOf(obj) != kRoleOutline) return 0;
    std::unique_ptr<CCurve> outline(IsNodeCurveType(t) ? CCurve::CreateCopy(static_cast<const CCurve*>(obj))
                                                       : GetClosedOutline(obj));
    if (!outline) return 0;
    // The type code is what ReadObjectRecord chooses its reader by, so the copy must carry the
    // plain curve's code and not that of the shape it came from.
    outline->m_header.type = kTypeCurve;
    return outline->WriteToBuffer(&arena);
}

// The caller has already consumed the type code, so reading starts right after it. The unique_ptr
// owns the half-read object, which frees it on each early return.
CObject* ReadObjectRecord(int type, CFile& file) {
    std::unique_ptr<CObject> obj;
    int ok = 0;
    switch (type) {
    case kTypePoint: {
        auto* p = new CPOINT;
        obj.reset(p);
        ok = p->ReadFromStream(&file);
        break;
    }
    case kTypeLine: {
        auto* l = new CLine;
        obj.reset(l);
        ok = l->ReadFromStream(&file);
        break;
    }
    case kTypeCircle: {
        auto* c = new CCircle;
        obj.reset(c);
        ok = c->ReadFromStream(&file);
        break;
    }
    case kTypeCurve: {
        auto* c = new CCurve;
        obj.reset(c);
        ok = c->ReadFromStream(&file);
        // The geometry has to be rebuilt before the box is tested below; the two other curve cases
        // do the same through RecalcBounds.
        if (ok) c->RecalcGeometry(TRUE);
        break;
    }
    case kTypeEdCurve: {
        auto* e = new CEdCurve;
        obj.reset(e);
        ok = e->ReadFromStream(&file);
        if (ok) e->RecalcBounds(TRUE);
        break;
    }
    case kTypeAlterCurve: {
        auto* a = new CAlterCurve;
        obj.reset(a);
        ok = a->ReadFromStream(&file);
        if (ok) a->RecalcBounds(TRUE);
        break;
    }
    // An unknown type ends the reading: its record length is not known, so there is no way to skip
    // to the next one.
    default: return nullptr;
    }
    if (!ok) return nullptr;
    RECT box{};
    GetObjectBoundsAndSelected(obj.get(), box);
    // All four edges must be within 16777216 units of the origin. A box whose right edge is
    // 16777217 is refused, and the object is deleted.
    for (const LONG v : {box.left, box.top, box.right, box.bottom})
        if (!WithinReach(v)) return nullptr;
    // Curves read from a record take role 0; points and lines keep theirs.
    if (IsNodeCurveType(type) || type == kTypeAlterCurve || type == kTypeCircle) SetObjectRole(obj.get(), 0);
    return obj.release();
}

int CStroke::WriteRecord(CMemArena& arena) {
    // A stroke of role 0 is written as one of role 1.
    std::vector<CObject*> lent;
    // The loop further down writes only objects with certain roles, and 0 is not among them. The
    // role-0 objects therefore borrow the outline role for the time of the writing.
    const bool lend = m_style.role == 0;
    if (lend) {
        for (POSITION pos = m_objects.GetHeadPosition(); pos;) {
            CObject* obj = m_objects.GetNext(pos);
            if (RoleOf(obj) == 0) {
                SetObjectRole(obj, kRoleOutline);
                lent.push_back(obj);
            }
        }
    }
    // Puts role 0 back on each way out, including the early return and an arena overflow that
    // throws. Only the objects in lent are touched, so an object that already had the outline role
    // keeps it. The vector is declared earlier and so outlives this guard, which holds a reference
    // to it.
    struct Restore {
        std::vector<CObject*>& objs;
        ~Restore() {
            for (CObject* o : objs) SetObjectRole(o, 0);
        }
    } restore{lent};

    // One role-1 object that is neither an offset curve nor a two-sided
    // curve is written as the two rails it splits into.
    CObject* single = nullptr;
    // After the loop single is the last outline object found, so it stands for the stroke's only
    // one just when railCount is 1.
    int railCount = 0;
    for (POSITION pos = m_objects.GetHeadPosition(); pos;) {
        CObject* obj = m_objects.GetNext(pos);
        if (RoleOf(obj) == kRoleOutline) {
            ++railCount;
            single = obj;
        }
    }
    bool splitWritten = false;
    // GetRails needs two plain curves, an offset curve or a two-sided curve, so one lone closed
    // shape would read back as a stroke without rails. Example: a single closed curve with an
    // entry point becomes two curve records, then the point's record, then -1.
    if (railCount == 1) {
        const ObjectType t = ObjectTypeOf(single);
        if (t != ObjectType::EdCurve && t != ObjectType::AlterCurve) {
            CCurve *a = nullptr, *b = nullptr;
            if (SplitObjectIntoRails(single, &a, &b) && a && b) {
                std::unique_ptr<CCurve> ra(a), rb(b);
                ra->m_header.type = kTypeCurve;
                rb->m_header.type = kTypeCurve;
                // The split curves are temporary and freed on leaving this block. A return of 0
                // leaves what was already written in the arena, without an end mark.
                if (!ra->WriteToBuffer(&arena) || !rb->WriteToBuffer(&arena)) return 0;
                splitWritten = true;
            } else {
                // One half may exist without the other, and deleting a null pointer does nothing.
                // The object is then written whole by the loop below.
                delete a;
                delete b;
            }
        }
    }
    for (POSITION pos = m_objects.GetHeadPosition(); pos;) {
        CObject* obj = m_objects.GetNext(pos);
        const int role = RoleOf(obj);
        // The two rails already stand for this object; writing it as well would give the reader a
        // third curve.
        if (role == kRoleOutline && splitWritten) continue;
        if (role != kRoleOutline && role != kRoleEntryPoint && role != kRoleExitPoint && role != kRoleCrossLine) continue;
        WriteObjectRecord(obj, arena);
    }
    // The records carry no count, so ReadRecord relies on this mark to know where the stroke ends.
    shape::PutInt(arena, kRecordEnd);
    return 1;
}

// Reads a type code, then that object's record, until the code is -1. Objects are added behind
// those already in the list, which is not emptied first. The box is worked out only after a
// complete read.
bool CStroke::ReadRecord(CFile& file) {
    int type = 0;
    if (!shape::ReadInt(file, type)) return false;
    while (type != kRecordEnd) {
        CObject* obj = ReadObjectRecord(type, file);
        if (!obj) return false;
        m_objects.AddTail(obj);
        if (!shape::ReadInt(file, type)) return false;
    }
    RecalcBounds(1);
    return true;
}

// ---- geometry ------------------------------------------------------------------------------------

int CStroke::GetRails(CCurve** first, CCurve** second, CEdCurve** offset) const {
    // The outputs are cleared first, so a caller that gets -1 finds null pointers. The pointers
    // handed out belong to the stroke's objects and must not be deleted or kept after those
    // objects are removed.
    if (first) *first = nullptr;
    if (second) *second = nullptr;
    if (offset) *offset = nullptr;
    // The whole list is searched for an offset curve before anything else counts, so one standing
    // behind two plain curves still wins.
    for (POSITION pos = m_objects.GetHeadPosition(); pos;) {
        CObject* obj = m_objects.GetNext(pos);
        if (ObjectTypeOf(obj) == ObjectType::EdCurve) {
            auto* e = static_cast<CEdCurve*>(obj);
            if (offset) *offset = e;
            // The swap flag changes which side is called first, and with it the side whose start
            // UpdateLinkPoints and GetEndPoints would call the entry for plain rails.
            if (first) *first = e->m_bSwapSides ? &e->m_Side2 : &e->m_Side1;
            if (second) *second = e->m_bSwapSides ? &e->m_Side1 : &e->m_Side2;
            return 1;
        }
    }
    CCurve* found[2] = {nullptr, nullptr};
    int n = 0;
    for (POSITION pos = m_objects.GetHeadPosition(); pos && n < 2;) {
        CObject* obj = m_objects.GetNext(pos);
        const ObjectType t = ObjectTypeOf(obj);
        if (t == ObjectType::AlterCurve) {
            // A two-sided curve brings both rails itself and does not pair with a plain curve
            // found before it. Points and lines in front do not matter: point, two-sided gives 0,
            // while curve, two-sided gives -1.
            if (n > 0) return -1;
            auto* a = AsAlter(obj);
            if (first) *first = &a->m_side[0];
            if (second) *second = &a->m_side[1];
            return 0;
        }
        // The role is not looked at; the first two plain curves in list order become the rails,
        // and later ones are ignored.
        if (IsCurveClass(ToTypeCode(t))) found[n++] = static_cast<CCurve*>(obj);
    }
    if (n < 2) return -1;
    if (first) *first = found[0];
    if (second) *second = found[1];
    return 0;
}

CEdCurve* CStroke::GetOffsetCurve() const {
    CEdCurve* e = nullptr;
    return GetRails(nullptr, nullptr, &e) == 1 ? e : nullptr;
}

// A stored entry or exit point takes precedence over the matching rail end. With rails and an
// entry point at (5,5) but no exit point, first is (5,5) and last is the end of the second rail.
// Without rails both points are needed. On 0 the outputs are left untouched.
int CStroke::GetEndPoints(POINT* first, POINT* last) const {
    const CPOINT *entry = nullptr, *exit = nullptr;
    for (POSITION pos = m_objects.GetHeadPosition(); pos;) {
        const CObject* obj = m_objects.GetNext(pos);
        if (ObjectTypeOf(obj) != ObjectType::Point) continue;
        const auto* p = static_cast<const CPOINT*>(obj);
        // A point object without a point in it has no usable position and is passed over.
        if (p->m_nCount < 1) continue;
        if (p->m_style.role == kRoleEntryPoint && !entry) entry = p;
        if (p->m_style.role == kRoleExitPoint && !exit) exit = p;
    }
    POINT a{}, b{};
    bool haveRails = false;
    CCurve *r1 = nullptr, *r2 = nullptr;
    CEdCurve* e = nullptr;
    const int kind = GetRails(&r1, &r2, &e);
    if (kind == 1) haveRails = e->GetRailEnds(&a, &b) != 0;
    else if (kind == 0 && !r1->m_nodes.IsEmpty() && !r2->m_nodes.IsEmpty()) {
        r1->GetEnds(&a, nullptr);
        r2->GetEnds(nullptr, &b);
        haveRails = true;
    }
    if (!haveRails && !(entry && exit)) return 0;
    if (entry) a = POINT{entry->m_x, entry->m_y};
    if (exit) b = POINT{exit->m_x, exit->m_y};
    if (!haveRails && (!entry || !exit)) return 0;
    if (first) *first = a;
    if (last) *last = b;
    return 1;
}

// The opposite direction to GetEndPoints: the rails decide, and the stored points are moved onto
// them. Bits 3 moves both kinds. Each point of the role is moved, not just the first, and none is
// created. The stroke's box is not refreshed here.
void CStroke::UpdateLinkPoints(int bits) {
    POINT a{}, b{};
    CCurve *r1 = nullptr, *r2 = nullptr;
    CEdCurve* e = nullptr;
    const int kind = GetRails(&r1, &r2, &e);
    if (kind == 1) {
        if (!e->GetRailEnds(&a, &b)) return;
    } else if (kind == 0) {
        if (r1->m_nodes.IsEmpty() || r2->m_nodes.IsEmpty()) return;
        r1->GetEnds(&a, nullptr);
        r2->GetEnds(nullptr, &b);
    } else {
        return;
    }
    for (POSITION pos = m_objects.GetHeadPosition(); pos;) {
        CObject* obj = m_objects.GetNext(pos);
        if (ObjectTypeOf(obj) != ObjectType::Point) continue;
        auto* p = static_cast<CPOINT*>(obj);
        if ((bits & 1) && p->m_style.role == kRoleEntryPoint) p->Set(a.x, a.y, kRoleEntryPoint);
        if ((bits & 2) && p->m_style.role == kRoleExitPoint) p->Set(b.x, b.y, kRoleExitPoint);
    }
}

// For two rails this is the sum and not the mean: rails of 100 and 120 give 220. A stroke without
// rails has length 0.
double CStroke::GetLength() const {
    CCurve *r1 = nullptr, *r2 = nullptr;
    CEdCurve* e = nullptr;
    const int kind = GetRails(&r1, &r2, &e);
    if (kind == 1) return e->GetLength();
    if (kind == 0) return r1->GetLength() + r2->GetLength();
    return 0.0;
}

void CStroke::RecalcBounds(int setHandle) {
    m_header.bounds = GetListBounds(m_objects);
    DrawObjectHeader::UpdateCentre(&m_header, setHandle);
}

// Any value other than 0 becomes 1. Objects with other roles, such as link points and cross lines,
// keep them, because GetEndPoints and RemoveStrayCrossLines find them by role.
int CStroke::SetRole(int role) {
    const int r = role == 0 ? 0 : 1;
    m_style.role = r;
    for (POSITION pos = m_objects.GetHeadPosition(); pos;) {
        CObject* obj = m_objects.GetNext(pos);
        const int old = RoleOf(obj);
        if (old == 0 || old == 1) SetObjectRole(obj, r);
    }
    return 1;
}

// The colour goes to the objects; the stroke's own m_style is not changed.
int CStroke::SetColor(COLORREF colour, int paletteIndex) {
    for (POSITION pos = m_objects.GetHeadPosition(); pos;) SetObjectColor(m_objects.GetNext(pos), colour, paletteIndex);
    return 1;
}

int CStroke::GetObjectCount() const { return static_cast<int>(m_objects.GetCount()); }

// A circle counts as one node, and types not named here add nothing. A two-sided curve with sides
// of 4 and 5 nodes, a two-point line and a one-point entry give 12.
int CStroke::GetNodeCount() const {
    int n = 0;
    for (POSITION pos = m_objects.GetHeadPosition(); pos;) {
        const CObject* obj = m_objects.GetNext(pos);
        const ObjectType t = ObjectTypeOf(obj);
        if (IsNodeCurveType(t)) n += static_cast<const CCurve*>(obj)->GetNodeCount();
        else if (t == ObjectType::AlterCurve)
            n += AsAlter(obj)->m_side[0].GetNodeCount() + AsAlter(obj)->m_side[1].GetNodeCount();
        else if (t == ObjectType::Line) n += static_cast<const CLine*>(obj)->m_nCount;
        else if (t == ObjectType::Point) n += static_cast<const CPOINT*>(obj)->m_nCount;
        else if (t == ObjectType::Circle) n += 1;
    }
    return n;
}

// The copies are handed to the group and the stroke stays as it is. Two-sided curves, lines,
// points and circles are passed over, and the result counts the copies added.
int CStroke::ConvertToObjects(CGroup* group) const {
    if (!group) return 0;
    int n = 0;
    for (POSITION pos = m_objects.GetHeadPosition(); pos;) {
        const CObject* obj = m_objects.GetNext(pos);
        const ObjectType t = ObjectTypeOf(obj);
        if (!IsNodeCurveType(t)) continue;
        CObject* copy = CloneObject(obj);
        if (!copy) continue;
        SetObjectRole(copy, 0);
        group->AddObject(copy);
        ++n;
    }
    return n;
}

// Works only on a stroke that has an offset curve; two plain rails give 0. The new offsets move
// the sides, so the stroke's box has to follow.
int CStroke::ApplyTemplate(const CEdCurve* templ) {
    CEdCurve* e = GetOffsetCurve();
    if (!templ || !e) return 0;
    e->CopyOffsetParams(templ, TRUE);
    RecalcBounds(1);
    return 1;
}

// With testOnly set, 1 means only that there are rails to adjust; the real call can still answer 0
// when nothing changes.
int CStroke::AdjustWidths(const double pair[2], int testOnly) {
    if (!pair || (pair[0] == 0 && pair[1] == 0)) return 0;
    CCurve *r1 = nullptr, *r2 = nullptr;
    CEdCurve* e = nullptr;
    const int kind = GetRails(&r1, &r2, &e);
    if (kind < 0) return 0;
    if (testOnly) return 1;
    int changed = 0;
    if (kind == 1) changed = e->AdjustWidths(pair) ? 1 : 0;
    else {
        RailAdjustment adj;
        adj.first = pair[0];
        adj.second = pair[1];
        changed = AdjustRailPair(r1, r2, &adj) != 0;
    }
    if (changed) RecalcBounds(1);
    return changed;
}

// The line passes to the stroke only when 1 is returned without testOnly. After a 0 or a test it
// still belongs to the caller and is unchanged.
int CStroke::AddCrossLine(CObject* line, int testOnly) {
    if (ObjectTypeOf(line) != ObjectType::Line) return 0;
    auto* l = static_cast<CLine*>(line);
    if (l->m_nCount < 2) return 0;
    // The line may run in any direction, so its ends are sorted: (10,0) to (0,5) gives the box 0,
    // 0, 10, 5. This cheap test spares flattening both rails for a line far away; boxes that share
    // an edge pass it.
    RECT lb{std::min(l->m_pt[0].x, l->m_pt[1].x), std::min(l->m_pt[0].y, l->m_pt[1].y),
            std::max(l->m_pt[0].x, l->m_pt[1].x), std::max(l->m_pt[0].y, l->m_pt[1].y)};
    const RECT& sb = m_header.bounds;
    if (lb.right < sb.left || lb.left > sb.right || lb.bottom < sb.top || lb.top > sb.bottom) return 0;
    const CCurve *a = nullptr, *b = nullptr;
    if (!RailCurves(*this, a, b) || !LineMeetsCurve(*l, a) || !LineMeetsCurve(*l, b)) return 0;
    if (testOnly) return 1;
    l->m_style.role = kRoleCrossLine;
    l->RecalcBounds(1);
    m_objects.AddTail(l);
    return 1;
}

int CStroke::RemoveStrayCrossLines() {
    const CCurve *a = nullptr, *b = nullptr;
    // If the rails are gone this is false, and every cross line is removed below.
    const bool rails = RailCurves(*this, a, b);
    int removed = 0;
    for (POSITION pos = m_objects.GetHeadPosition(); pos;) {
        // GetNext moves pos on to the following entry, so the current position is kept for
        // RemoveAt, and pos stays valid after the removal.
        const POSITION at = pos;
        CObject* obj = m_objects.GetNext(pos);
        if (ObjectTypeOf(obj) != ObjectType::Line || RoleOf(obj) != kRoleCrossLine) continue;
        const auto* l = static_cast<const CLine*>(obj);
        if (rails && LineMeetsCurve(*l, a) && LineMeetsCurve(*l, b)) continue;
        m_objects.RemoveAt(at);
        delete obj;
        ++removed;
    }
    return removed;
}

// Chooses by type, not by role. The copies are appended to target, whose owner must delete them;
// false means nothing was added.
bool CStroke::CollectOutlines(CObList& target) const {
    bool any = false;
    for (POSITION pos = m_objects.GetHeadPosition(); pos;) {
        const CObject* obj = m_objects.GetNext(pos);
        const ObjectType t = ObjectTypeOf(obj);
        if (!IsNodeCurveType(t) && t != ObjectType::AlterCurve && t != ObjectType::Circle) continue;
        if (CObject* copy = CloneObject(obj)) {
            target.AddTail(copy);
            any = true;
        }
    }
    return any;
}

// ---- stored form ------------------------------------------------------------------------------------

void CStroke::Serialize(CArchive& ar) {
    // The load below reads the same sequence: version, header, style, objects. A change to one
    // side has to be made to the other.
    if (ar.IsStoring()) {
        ar << kCurrentVersion;
        SerializeDrawObjectHeader(ar, m_header);
        SerializeObjectStyle(ar, m_style);
        m_objects.Serialize(ar, RUNTIME_CLASS(CObject));
        return;
    }
    // Only version 0 exists: any other fails the load.
    CCurve::ExchangeVersion(ar, kCurrentVersion, "CStroke");
    SerializeDrawObjectHeader(ar, m_header);
    SerializeObjectStyle(ar, m_style);
    // The old objects are deleted before the stored ones are read, so they neither leak nor mix
    // with them. A version failure comes earlier and leaves the old objects in place.
    DeleteAllObjects(m_objects);
    m_objects.Serialize(ar, RUNTIME_CLASS(CObject));
}
