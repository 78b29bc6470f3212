// The stitch rectangle of an object: a stitch object's stitches, a group's
// members united.
#include "geometry/distance.h"
#include "objects/group.h"
#include "objects/objectdispatch.h"
#include "objects/stitchrun.h"

int GetGroupOrStitchRect(const CObject* obj, RECT& rect) {
    rect = {0, 0, 0, 0};
    const int t = GetObjectType(obj);
    if (obj && obj->IsKindOf(RUNTIME_CLASS(CStitchRun))) {
        rect = static_cast<const CStitchRun*>(obj)->m_header.bounds;
        return 1;
    }
    if (t != CGroup::kTypeCode) return 0;
    int found = 0;
    const CObList& members = static_cast<const CGroup*>(obj)->m_members;
    for (POSITION pos = members.GetHeadPosition(); pos;) {
        RECT r;
        if (!GetGroupOrStitchRect(members.GetNext(pos), r)) continue;
        UnionBoundsRect(rect, r);
        found = 1;
    }
    return found;
}
