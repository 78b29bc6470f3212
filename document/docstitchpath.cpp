// Paths to needle points across a design: resolving and validating them,
// the first and last stitch, steps by element and by stitch object, the
// nearest real stitch, and stitch numbers counted over the whole design.
// Inside one object the stitch container or the group does the work.
#include "document/drawingdoc.h"
#include "document/layer.h"
#include "foundation/objectlist.h"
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

bool InList(const CObList& list, POSITION at) { return at && IndexOfPosition(list, at) >= 0; }

// The element the nested path names: a group's member or the object itself.
CObject* ElementAt(CObject* obj, const ObjectPath& path) {
    return MembersOfGroup(obj) ? static_cast<const CGroup*>(obj)->GetMemberAtPath(path, 0) : obj;
}

// The 1-based number of the path's needle point inside the object; 0 when
// the path does not resolve there.
int IndexInObject(CObject* obj, ObjectPath& path, int depth) {
    if (const CObList* members = MembersOfGroup(obj)) {
        if (depth >= path.count || !InList(*members, path.positions[depth])) return 0;
        int before = 0;
        for (POSITION p = members->GetHeadPosition(); p != path.positions[depth];)
            before += GetGroupOrStitchCount(members->GetNext(p));
        const int inner = IndexInObject(members->GetAt(path.positions[depth]), path, depth + 1);
        return inner ? before + inner : 0;
    }
    CStitch* stitch = GetObjectStitch(obj);
    if (!stitch) return 0;
    path.cursor = depth;
    int index = 0;
    return stitch->GetIndexAtPath(path, &index) ? index : 0;
}

// Appends the path of needle point n (1-based) of the object.
bool PathToIndex(CObject* obj, ObjectPath& path, int n) {
    if (const CObList* members = MembersOfGroup(obj)) {
        for (POSITION p = members->GetHeadPosition(); p;) {
            const POSITION at = p;
            CObject* m = members->GetNext(p);
            const int count = GetGroupOrStitchCount(m);
            if (n > count) {
                n -= count;
                continue;
            }
            const int depth = path.count;
            if (path.Add(at) && PathToIndex(m, path, n)) return true;
            path.count = depth;
            return false;
        }
        return false;
    }
    CStitch* stitch = GetObjectStitch(obj);
    return stitch && stitch->GetPathAtIndex(path, n, nullptr);
}

// Puts the path on the marked needle point of the object, adding the points
// before it to index (all of them when it holds no mark).
bool PathToMark(CObject* obj, ObjectPath& path, int& index) {
    if (const CObList* members = MembersOfGroup(obj)) {
        for (POSITION p = members->GetHeadPosition(); p;) {
            const POSITION at = p;
            CObject* m = members->GetNext(p);
            const int depth = path.count;
            if (path.Add(at) && PathToMark(m, path, index)) return true;
            path.count = depth;
        }
        return false;
    }
    CStitch* stitch = GetObjectStitch(obj);
    return stitch && stitch->PathToSelectedPoint(path, &index);
}

// The points up to the mark, or the picked points of an object without it.
bool CountPickedToMark(CObject* obj, int& counter) {
    if (const CObList* members = MembersOfGroup(obj)) {
        for (POSITION p = members->GetHeadPosition(); p;)
            if (CountPickedToMark(members->GetNext(p), counter)) return true;
        return false;
    }
    CStitch* stitch = GetObjectStitch(obj);
    return stitch && stitch->CountPickedBeforeSelected(&counter);
}

// From the object after (before) the path's own one, then through the
// following (preceding) layers: the first object with a needle point. The
// path's nested part goes onto that point, or is left empty for an
// object-level path. On failure the path has left its layer.
bool SeekObjectWithPoints(const CObList& layers, ObjectPath& path, bool forward, bool objectLevel) {
    bool ownLayer = true;
    for (POSITION lp = path.layerPos; lp; forward ? layers.GetNext(lp) : layers.GetPrev(lp)) {
        // The path's own layer is searched only after its object.
        if (ownLayer && !path.objectPos) {
            ownLayer = false;
            continue;
        }
        ObjectPath probe = path;
        if (!ownLayer) probe.objectPos = nullptr;
        ownLayer = false;
        if (!static_cast<const CLayer*>(layers.GetAt(lp))->PathToObjectPoint(probe, forward)) continue;
        path = probe;
        if (objectLevel) path.Clear();
        path.layerPos = lp;
        return true;
    }
    path.Clear();
    path.layerPos = nullptr;
    path.objectPos = nullptr;
    return false;
}

// Each object of the design in drawing order (layers forward).
template <class Fn>
bool ForEachObject(const CObList& layers, Fn fn) {
    for (POSITION lp = layers.GetHeadPosition(); lp;) {
        const POSITION layerPos = lp;
        const CLayer* layer = static_cast<const CLayer*>(layers.GetNext(lp));
        for (POSITION p = layer->m_objects.GetHeadPosition(); p;) {
            const POSITION at = p;
            if (fn(layerPos, at, layer->m_objects.GetNext(p))) return true;
        }
    }
    return false;
}

}  // namespace

NeedlePoint* CDrawingDoc::GetPointAtPath(ObjectPath& path) const {
    CObject* obj = GetObjectAtPos(ObjectPos{path.layerPos, path.objectPos});
    if (!obj || !path.BeginResolve()) return nullptr;
    return GetGroupOrStitchPointAt(obj, path);
}

int CDrawingDoc::IsPathValid(ObjectPath* path) const {
    if (!path || !path->layerPos || !path->objectPos || m_layers.IsEmpty()) return 0;
    CObject* obj = GetObjectIfValid(path->layerPos, path->objectPos);
    if (!obj || !path->BeginResolve()) return 0;
    return GetGroupOrStitchPointAt(obj, *path) ? 1 : 0;
}

CObject* CDrawingDoc::GetStitchObjectAtPath(ObjectPath& path) const {
    CObject* obj = GetObjectAtPos(ObjectPos{path.layerPos, path.objectPos});
    if (!obj) return nullptr;
    if (ObjectTypeOf(obj) != ObjectType::Group)
        return GetObjectCategory(ObjectTypeOf(obj)) == kCategoryStitch ? obj : nullptr;
    path.BeginResolve();
    return static_cast<const CGroup*>(obj)->GetStitchMemberAtPath(path, 0);
}

int CDrawingDoc::PathToEndStitch(ObjectPath& path, int first) const {
    path.Reset();
    for (POSITION lp = first ? m_layers.GetHeadPosition() : m_layers.GetTailPosition(); lp;) {
        const POSITION layerPos = lp;
        const CLayer* layer = static_cast<const CLayer*>(first ? m_layers.GetNext(lp) : m_layers.GetPrev(lp));
        if (!layer->PathToEndPoint(path, first)) continue;
        path.layerPos = layerPos;
        return 1;
    }
    path.Reset();
    return 0;
}

int CDrawingDoc::StepToElement(ObjectPath& path, int forward) const {
    if (!path.layerPos) return 0;
    // Inside the path's own object: the neighbouring member of a group.
    const CObList& objects = GetLayerAt(path.layerPos)->m_objects;
    if (CObject* own = path.objectPos ? objects.GetAt(path.objectPos) : nullptr)
        if (ObjectTypeOf(own) == ObjectType::Group && static_cast<const CGroup*>(own)->StepMemberPath(path, 0, forward != 0))
            return 1;
    return SeekObjectWithPoints(m_layers, path, forward != 0, false) ? 1 : 0;
}

int CDrawingDoc::StepToStitchObject(ObjectPath& path, int forward) const {
    if (!path.layerPos) return 0;
    return SeekObjectWithPoints(m_layers, path, forward != 0, true) ? 1 : 0;
}

int CDrawingDoc::FindRealStitch(ObjectPath& path, int forward) const {
    ObjectPath work = path;
    for (;;) {
        CObject* obj = GetObjectAtPos(ObjectPos{work.layerPos, work.objectPos});
        CObject* element = obj && work.BeginResolve() ? ElementAt(obj, work) : nullptr;
        if (CStitch* stitch = element ? GetObjectStitch(element) : nullptr) {
            const int found = forward ? stitch->StepToNextStitchOrJump(work) : stitch->StepToPrevStitchOrJump(work);
            if (found) break;
        }
        if (!StepToElement(work, forward)) return 0;
        obj = GetObjectAtPos(ObjectPos{work.layerPos, work.objectPos});
        if (!obj) return 0;
        if (ObjectTypeOf(obj) != ObjectType::Group && GetObjectCategory(ObjectTypeOf(obj)) != kCategoryStitch) return 0;
        work.BeginResolve();
        const NeedlePoint* pt = GetGroupOrStitchPointAt(obj, work);
        if (!pt) return 0;
        if (pt->kind == kPointStitch || pt->kind == kPointJump) break;
    }
    path = work;
    return 1;
}

NeedlePoint* CDrawingDoc::GetRealStitchAtPath(const ObjectPath& path) const {
    ObjectPath work = path;
    NeedlePoint* pt = GetPointAtPath(work);
    if (pt && pt->IsStitchOrJump()) return pt;
    if (!GetStitchObjectAtPath(work)) return nullptr;
    work = path;
    CObject* obj = GetObjectAtPos(ObjectPos{work.layerPos, work.objectPos});
    CObject* element = work.BeginResolve() ? ElementAt(obj, work) : nullptr;
    CStitch* stitch = element ? GetObjectStitch(element) : nullptr;
    // The nearest inside the object first, then the neighbouring elements.
    if (stitch && stitch->StepToNearestStitchOrJump(work)) return GetPointAtPath(work);
    work = path;
    if (FindRealStitch(work, 0)) return GetPointAtPath(work);
    work = path;
    if (FindRealStitch(work, 1)) return GetPointAtPath(work);
    return nullptr;
}

int CDrawingDoc::CountDesignStitches() const {
    int total = 0;
    ForEachObject(m_layers, [&](POSITION, POSITION, CObject* obj) {
        total += GetGroupOrStitchCount(obj);
        return false;
    });
    return total;
}

int CDrawingDoc::PathToStitchNumber(ObjectPath& path, int n) const {
    path.Reset();
    if (n < 1 || m_layers.IsEmpty()) return 0;
    int running = 0;
    const bool found = ForEachObject(m_layers, [&](POSITION layerPos, POSITION at, CObject* obj) {
        const int count = GetGroupOrStitchCount(obj);
        if (running + count < n) {
            running += count;
            return false;
        }
        path.layerPos = layerPos;
        path.objectPos = at;
        return PathToIndex(obj, path, n - running);
    });
    if (!found) path.Reset();
    return found ? 1 : 0;
}

int CDrawingDoc::StitchNumberAtPath(ObjectPath& path, int& number) const {
    number = 0;
    if (path.count < 2 || !path.IsValid() || m_layers.IsEmpty()) return 0;
    CObject* target = GetObjectIfValid(path.layerPos, path.objectPos);
    if (!target) return 0;
    int before = 0;
    ForEachObject(m_layers, [&](POSITION, POSITION, CObject* obj) {
        if (obj == target) return true;
        before += GetGroupOrStitchCount(obj);
        return false;
    });
    const int index = IndexInObject(target, path, 0);
    if (!index) return 0;
    number = before + index;
    return 1;
}

int CDrawingDoc::CountStitchesToMark() const {
    int index = 0;
    ForEachObject(m_layers, [&](POSITION, POSITION, CObject* obj) {
        ObjectPath scratch;
        return PathToMark(obj, scratch, index);
    });
    return index;
}

int CDrawingDoc::PathToMarkedStitch(ObjectPath& path, int& counter) const {
    path.Reset();
    const bool found = ForEachObject(m_layers, [&](POSITION layerPos, POSITION at, CObject* obj) {
        path.Clear();
        if (!PathToMark(obj, path, counter)) return false;
        path.layerPos = layerPos;
        path.objectPos = at;
        return true;
    });
    if (!found) path.Reset();
    return found ? 1 : 0;
}

int CDrawingDoc::CountSelectedToMark(int& counter) const {
    counter = 0;
    return ForEachObject(m_layers, [&](POSITION, POSITION, CObject* obj) { return CountPickedToMark(obj, counter); })
               ? 1
               : 0;
}
