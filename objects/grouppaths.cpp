// Paths through a group's members: the member-level step, the stitch member
// a path names, and selecting the last needle point. A path into a group
// holds the member's list position at the group's depth, followed by the
// member's own path.
#include "objects/group.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/dispatch/objectstitches.h"
#include "stitch/stitchcontainer.h"
#include "view/drawcontext.h"

namespace {

constexpr int kCategoryStitch = 1;

const CObList* MembersOfGroup(const CObject* obj) {
    return ObjectTypeOf(obj) == ObjectType::Group ? &static_cast<const CGroup*>(obj)->m_members : nullptr;
}

bool IsMemberPosition(const CObList& members, POSITION at) {
    for (POSITION pos = members.GetHeadPosition(); pos; members.GetNext(pos))
        if (pos == at) return true;
    return false;
}

}  // namespace

int CGroup::StepMemberPath(ObjectPath& path, int depth, bool forward) const {
    if (depth < 0 || depth >= path.count || !path.IsValid() || !IsMemberPosition(m_members, path.positions[depth]))
        return 0;
    // A member group steps inside itself first.
    const CObject* own = m_members.GetAt(path.positions[depth]);
    if (const CObList* inner = MembersOfGroup(own); inner && !inner->IsEmpty())
        if (static_cast<const CGroup*>(own)->StepMemberPath(path, depth + 1, forward)) return 1;
    return StepToNeighbourMember(path, depth, forward);
}

int CGroup::StepToNeighbourMember(ObjectPath& path, int depth, bool forward) const {
    if (depth < 0 || depth >= path.count || !path.IsValid() || !IsMemberPosition(m_members, path.positions[depth]))
        return 0;
    POSITION pos = path.positions[depth];
    forward ? m_members.GetNext(pos) : m_members.GetPrev(pos);
    const ObjectPath before = path;
    while (pos) {
        const POSITION at = pos;
        CObject* m = forward ? m_members.GetNext(pos) : m_members.GetPrev(pos);
        path.count = depth;
        if (path.Add(at) &&
            (forward ? AppendGroupOrStitchFirstPath(m, path) : AppendGroupOrStitchLastPath(m, path)) != 0)
            return 1;
    }
    path = before;
    return 0;
}

CObject* CGroup::GetMemberAtPath(const ObjectPath& path, int depth) const {
    const CObList* members = &m_members;
    for (;;) {
        if (depth < 0 || depth >= path.count || !path.IsValid() || !path.positions[depth] ||
            !IsMemberPosition(*members, path.positions[depth]))
            return nullptr;
        CObject* m = members->GetAt(path.positions[depth++]);
        const CObList* inner = MembersOfGroup(m);
        if (!inner) return m;
        if (inner->IsEmpty()) return nullptr;
        members = inner;
    }
}

CObject* CGroup::GetStitchMemberAtPath(const ObjectPath& path, int depth) const {
    CObject* m = GetMemberAtPath(path, depth);
    return m && GetObjectCategory(ObjectTypeOf(m)) == kCategoryStitch ? m : nullptr;
}

int CGroup::SelectLastPoint(ObjectPath& path) {
    const int depth = path.count;
    for (POSITION pos = m_members.GetTailPosition(); pos;) {
        const POSITION at = pos;
        CObject* m = m_members.GetPrev(pos);
        path.count = depth;
        if (!path.Add(at)) break;
        if (MembersOfGroup(m)) {
            if (static_cast<CGroup*>(m)->SelectLastPoint(path)) return 1;
            continue;
        }
        CStitch* stitch = GetObjectStitch(m);
        if (stitch && stitch->SelectLastPoint(path)) return 1;
    }
    path.count = depth;
    return 0;
}
