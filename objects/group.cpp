// The group's construction, stored record, copies and the operations that
// build and take apart nestings.
#include "objects/group.h"

#include "document/drawingdoc.h"
#include "document/undorecord.h"
#include "foundation/objectlist.h"
#include "geometry/distance.h"
#include "objects/curves/curve.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/dispatch/objectstitches.h"
#include "platform/base/archive.h"

// Builds, stores and copies a group and reshapes the tree of members it owns, mostly by walking
// the member list and recursing where a member is itself a group. Members belong to the list they
// sit in, so an object that must survive is taken out before the group around it is deleted.
// HollowInto, CountHollowPlaces and RefillFrom work as a sequence: leaves moved out leave nulls
// behind, and the refill visits those nulls in the same depth-first order. The leaf queries share
// AnyLeaf, which stops at the first match. Adding and pruning members also refresh the cached
// bounds and stitch rectangle.
IMPLEMENT_SERIAL(CGroup, CObject, VERSIONABLE_SCHEMA | 0)

namespace {

constexpr UINT kMinObjectBytes = 2;  // the smallest tagged object

// RefillFrom passes the nulls of a hollowed group through here, so this relies on ObjectTypeOf
// taking a null and answering something other than Group.
bool IsGroup(const CObject* obj) { return ObjectTypeOf(obj) == ObjectType::Group; }
CGroup* AsGroupOf(CObject* obj) { return IsGroup(obj) ? static_cast<CGroup*>(obj) : nullptr; }

}  // namespace

CGroup::CGroup() {
    DrawObjectHeader::Init(&m_header);
    m_header.type = kTypeCode;
}

CGroup::CGroup(const RECT& bounds, int x, int y) : CGroup() {
    m_header.bounds = bounds;
    // The given reference point is written after this call, so it stands whatever the centre
    // update does to the header.
    DrawObjectHeader::UpdateCentre(&m_header, 0);
    m_header.refX = x;
    m_header.refY = y;
}

// Whatever is still in the three lists dies with the group, so an object that must outlive it has
// to be removed first. Deleting a null left by HollowInto does nothing.
CGroup::~CGroup() {
    DeleteHistoryList(m_history);
    while (!m_members.IsEmpty()) delete m_members.RemoveHead();
    m_rcStitch = {0, 0, 0, 0};
    while (!m_carried.IsEmpty()) delete m_carried.RemoveTail();
}

// ---- stored record ----

void CGroup::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        // The order of these writes is the stored format and must match the reads below. The
        // history, the carried list and the selected and editing flags are not written.
        ar << kStoredVersion;
        SerializeDrawObjectHeader(ar, m_header);
        SerializeGroupAttr(ar, m_attr);
        m_members.Serialize(ar, nullptr);
        // Only the members, through their own records, advance the counter.
        ShowObjectStorageProgress(ar);
        return;
    }
    int version = 0;
    ar >> version;
    // Another version would read the rest of the design out of step.
    if (version != 0 && version != kStoredVersion)
        AfxThrowArchiveException(CArchiveException::badVersion, nullptr, "CGroup");
    // Reading replaces the content, so members from before the load are deleted here rather than
    // mixed with the stored ones.
    DeleteAllObjects(m_members);
    SerializeDrawObjectHeader(ar, m_header);
    // Version 0 has no attribute pair in its record: the pair is reset first and read only for
    // version 1.
    m_attr = GroupAttr();
    if (version == kStoredVersion) SerializeGroupAttr(ar, m_attr);
    ReadDrawingObjectList(ar, m_members);
    // The stitch rectangle is not in the record and has to be derived from the loaded members; the
    // bounds came with the header.
    RecalcStitchRect();
    ShowObjectStorageProgress(ar);
}

// ---- copies ----

CGroup* CGroup::Clone() const {
    auto* copy = new CGroup;
    copy->m_header = m_header;
    CopyObjectList(copy->m_members, m_members);
    copy->m_rcStitch = m_rcStitch;
    return copy;
}

void CGroup::CopyFrom(const CGroup* source) {
    if (!source || source == this) return;
    m_header = source->m_header;
    CopyObjectList(m_members, source->m_members);
    m_rcStitch = source->m_rcStitch;
}

int CGroup::CopyValuesFrom(const CGroup* source) {
    if (!source) return 0;
    m_header = source->m_header;
    // The header is taken before the shapes are compared, so an answer of 0 undoes nothing: the
    // header, and the members before the mismatch, already hold the source's values.
    if (m_members.GetCount() != source->m_members.GetCount()) return 0;
    m_rcStitch = source->m_rcStitch;
    POSITION d = m_members.GetHeadPosition();
    POSITION s = source->m_members.GetHeadPosition();
    while (d && s) {
        CObject* to = m_members.GetNext(d);
        const CObject* from = source->m_members.GetNext(s);
        if (ObjectTypeOf(to) != ObjectTypeOf(from)) return 0;
        // Member groups recurse, so count and types are compared again at each level and a
        // mismatch deep inside ends the whole copy.
        const int ok = IsGroup(to) ? static_cast<CGroup*>(to)->CopyValuesFrom(static_cast<const CGroup*>(from))
                                   : CopyObjectSameClass(to, from);
        if (!ok) return 0;
    }
    return 1;
}

// ---- membership ----

void CGroup::AddObject(CObject* obj) {
    if (!obj) return;
    m_members.AddTail(obj);
    RECT r;
    if (GetObjectRect(obj, r)) UniteBounds(r);
    // Asked separately from the bounds: an object may supply one rectangle without the other, and
    // r is used only when its call succeeds.
    if (GetGroupOrStitchRect(obj, r)) UnionBoundsRect(m_rcStitch, r);
}

void CGroup::UniteBounds(const RECT& rect) {
    UnionBoundsRect(m_header.bounds, rect);
    DrawObjectHeader::UpdateCentre(&m_header, 1);
}

CObject* CGroup::Simplify() {
    CObject* candidate = this;
    // For G{H{curve}}, G gives up H, H gives up the curve, both wrappers are deleted and the curve
    // is returned. If H held two members, the loop would stop and H itself would be returned. Each
    // object is removed before its wrapper is deleted, because the destructor deletes remaining
    // members. After the call only the returned pointer may be used.
    if (m_members.GetCount() == 1) {
        candidate = m_members.RemoveHead();
        while (CGroup* inner = AsGroupOf(candidate)) {
            if (inner->m_members.GetCount() != 1) break;
            candidate = inner->m_members.RemoveHead();
            delete inner;
        }
        delete this;
    }
    // This covers both an empty innermost group and this group when it had no members to begin
    // with.
    if (CGroup* g = AsGroupOf(candidate); g && g->m_members.IsEmpty()) {
        delete g;
        return nullptr;
    }
    return candidate;
}

CObject* CGroup::Simplify(CObject* obj) {
    CGroup* g = AsGroupOf(obj);
    return g ? g->Simplify() : obj;
}

int CGroup::HollowInto(CObList& list, int nested) {
    int moved = 0;
    for (POSITION pos = m_members.GetHeadPosition(); pos; m_members.GetNext(pos)) {
        CObject* m = m_members.GetAt(pos);
        if (!m) continue;
        // With nested set, {a, {b, c}, d} puts a, b, c, d into the list and answers 4, leaving the
        // inner group with two nulls. With nested 0 the inner group is moved whole and the answer
        // is 3.
        if (CGroup* g = nested ? AsGroupOf(m) : nullptr) {
            moved += g->HollowInto(list, nested);
            continue;
        }
        list.AddTail(m);
        m_members.SetAt(pos, nullptr);
        ++moved;
    }
    return moved;
}

int CGroup::CountHollowPlaces() const {
    int n = 0;
    for (POSITION pos = m_members.GetHeadPosition(); pos;) {
        const CObject* m = m_members.GetNext(pos);
        if (!m) ++n;
        else if (IsGroup(m)) n += static_cast<const CGroup*>(m)->CountHollowPlaces();
    }
    return n;
}

int CGroup::RefillFrom(CDrawingDoc* doc, const std::vector<ObjectPos>& positions, size_t& cursor) {
    int count = 0;
    for (POSITION pos = m_members.GetHeadPosition(); pos; m_members.GetNext(pos)) {
        CObject* m = m_members.GetAt(pos);
        if (CGroup* inner = AsGroupOf(m)) {
            count += inner->RefillFrom(doc, positions, cursor);
            continue;
        }
        // An occupied place uses up no position, but a failed detach does, so later places still
        // match their own positions. With three nulls and a second position that yields nothing,
        // places one and three are filled, the answer is 2 and the cursor ends 3 further on. The
        // cursor is shared by reference with the nested calls.
        if (m || cursor >= positions.size()) continue;
        CObject* obj = doc ? doc->DetachObject(positions[cursor]) : nullptr;
        ++cursor;
        if (!obj) continue;
        m_members.SetAt(pos, obj);
        ++count;
    }
    return count;
}

int CGroup::CountLeaves() const {
    int n = 0;
    for (POSITION pos = m_members.GetHeadPosition(); pos;) {
        const CObject* m = m_members.GetNext(pos);
        // An empty group adds nothing and a null place counts as one, so {a, {b, c}, {}} gives 3.
        n += IsGroup(m) ? static_cast<const CGroup*>(m)->CountLeaves() : 1;
    }
    return n;
}

void CGroup::CollectLeaves(CObArray& out, int recurse, int skipEmpty) const {
    for (POSITION pos = m_members.GetHeadPosition(); pos;) {
        CObject* m = m_members.GetNext(pos);
        const CGroup* g = IsGroup(m) ? static_cast<const CGroup*>(m) : nullptr;
        // With recurse 0 a member group is added as an object itself; skipEmpty then keeps out the
        // ones without members.
        if (g && skipEmpty && g->m_members.IsEmpty()) continue;
        if (g && recurse) g->CollectLeaves(out, recurse, skipEmpty);
        else out.Add(m);
    }
}

void CGroup::ReverseOrder() {
    const INT_PTR n = m_members.GetCount();
    if (n < 2) return;
    std::vector<POSITION> at;
    at.reserve(static_cast<size_t>(n));
    for (POSITION pos = m_members.GetHeadPosition(); pos; m_members.GetNext(pos)) {
        at.push_back(pos);
        if (CGroup* g = AsGroupOf(m_members.GetAt(pos))) g->ReverseOrder();
    }
    // Only the pointers change places; the list nodes and their POSITIONs stay. With four members,
    // 0 swaps with 3 and 1 with 2; with an odd count the middle one stays.
    for (size_t i = 0, j = at.size() - 1; i < j; ++i, --j) {
        CObject* a = m_members.GetAt(at[i]);
        m_members.SetAt(at[i], m_members.GetAt(at[j]));
        m_members.SetAt(at[j], a);
    }
}

bool CGroup::RemoveEmptyStitchMembers() {
    bool removed = false;
    for (POSITION pos = m_members.GetHeadPosition(); pos;) {
        // The position is kept because GetNext moves pos on before the removal, which leaves pos
        // valid for the next round.
        const POSITION at = pos;
        CObject* m = m_members.GetNext(pos);
        if (CGroup* g = AsGroupOf(m)) {
            removed |= g->RemoveEmptyStitchMembers();
            // The member group is pruned first, so one that loses its last member is itself
            // removed, as is one that was empty already.
            if (!g->m_members.IsEmpty()) continue;
        } else if (GetObjectCategory(ObjectTypeOf(m)) != 1 || !IsGroupOrStitchEmpty(m)) {
            continue;
        }
        m_members.RemoveAt(at);
        delete m;
        removed = true;
    }
    if (removed) RecalcBounds();
    return removed;
}

bool CGroup::ContainsObject(const CObject* obj) const {
    if (!obj) return false;
    for (POSITION pos = m_members.GetHeadPosition(); pos;) {
        const CObject* m = m_members.GetNext(pos);
        // Compares pointers, not values, and looks only below this group: asking a group about
        // itself gives false.
        if (m == obj || (IsGroup(m) && static_cast<const CGroup*>(m)->ContainsObject(obj))) return true;
    }
    return false;
}

namespace {

// Whether fn holds for a leaf at any depth.
template <class Fn>
bool AnyLeaf(const CObList& members, Fn&& fn) {
    // The same fn is handed down by reference through the nesting. Groups are never passed to it,
    // so an empty group cannot match.
    for (POSITION pos = members.GetHeadPosition(); pos;) {
        CObject* m = members.GetNext(pos);
        if (IsGroup(m) ? AnyLeaf(static_cast<CGroup*>(m)->m_members, fn) : fn(m)) return true;
    }
    return false;
}

}  // namespace

bool CGroup::ContainsGuideLine() const {
    return AnyLeaf(m_members, [](CObject* m) { return ObjectTypeOf(m) == ObjectType::GuideLine; });
}

bool CGroup::HasStitchMember(int flag) const {
    if (flag == 1) return AnyLeaf(m_members, [](CObject* m) { return IsGroupOrStitchEmpty(m) != 0; });
    return AnyLeaf(m_members, [](CObject* m) { return GetObjectCategory(ObjectTypeOf(m)) == 1; });
}

bool CGroup::HasStitchPoints(int flag) const {
    return AnyLeaf(m_members, [flag](CObject* m) {
        const ObjectType t = ObjectTypeOf(m);
        // Tapes are left out although their category may match; a nonzero flag also demands a
        // count above 0, so an empty stitch object passes only with flag 0.
        return GetObjectCategory(t) == 1 && t != ObjectType::Tape && (!flag || GetGroupOrStitchCount(m) > 0);
    });
}

int CGroup::GetStitchContentFlag() const {
    constexpr int kStitchContentBit = 0x100000;
    return HasStitchPoints(1) ? kStitchContentBit : 0;
}

bool CGroup::HasSelectedImage() const {
    return AnyLeaf(m_members, [](CObject* m) {
        ObjectInfo info;
        GetObjectInfo(m, info);
        return (info.selected || info.editing) && info.kind == 3;
    });
}
