/*
 * Works on whole lists of drawing objects: loading and freeing them, finding members by role,
 * measuring, drawing and hit testing. Roles come from the style record that GetObjectRoleField
 * returns, and an object without one matches no role. A guide refers to its pattern by a POSITION
 * in a separate pattern list, so that entry must stay in place as long as the guide uses it. Many
 * functions just pass each member on to a per-object dispatch function, while the list and array
 * hit tests share one search loop.
 */
#include "foundation/objectlist.h"

#include "foundation/hittest.h"
#include "foundation/memarena.h"
#include "foundation/objectholder.h"
#include "foundation/records_header.h"
#include "geometry/distance.h"
#include "geometry/distrange.h"
#include "lettering/textguide.h"
#include "objects/curves/altercurve.h"
#include "objects/curves/curve.h"
#include "objects/group.h"
#include "objects/dispatch/objectdispatch.h"
#include "platform/base/archive.h"
#include "view/drawcontext.h"

namespace {

// The role of an object; false for objects without a role record.
bool RoleOf(const CObject* obj, int& role) {
    const ObjectStyle* s = GetObjectRoleField(obj);
    // On failure role is left untouched, so callers set their own default beforehand.
    if (!s) return false;
    role = s->role;
    return true;
}

bool HasRole(const CObject* obj, int role) {
    int r = 0;
    return RoleOf(obj, r) && r == role;
}

}  // namespace

void SerializeObjectList(CArchive& ar, CObList& list) {
    // CObList::Serialize appends while loading, so the old members are deleted first; otherwise
    // they would stay in front of the loaded ones.
    if (ar.IsLoading()) DeleteAllObjects(list);
    // Guides and patterns are drawing objects of any registered class.
    list.Serialize(ar, RUNTIME_CLASS(CObject));
}

void DeleteAllObjects(CObList& list) {
    while (!list.IsEmpty()) delete list.RemoveTail();
}

bool IsDrawingObject(const CObject* obj) {
    const ObjectType t = ObjectTypeOf(obj);
    // The first comparison relies on the order of ObjectType: a value below Grid is refused. So is
    // an object with a pattern type of 0 or more, and the two stitch types are ruled out by name.
    if (t < ObjectType::Grid || GetPatternType(obj) >= 0) return false;
    return t != ObjectType::StitchRun && t != ObjectType::StitchFill;
}

// The caller owns the object returned. A null or refused object ends in an archive exception, so
// the result is never null.
CObject* ReadListObject(CArchive& ar, const CRuntimeClass* alsoAllowed) {
    CObject* obj = ar.ReadOwnedObject(RUNTIME_CLASS(CObject));
    if (!obj) AfxThrowArchiveException(CArchiveException::badClass, nullptr, "null object in a list");
    if (IsDrawingObject(obj) || (alsoAllowed && obj->IsKindOf(alsoAllowed))) return obj;
    // The class name is taken while the object still exists. The object is in no list yet, so it
    // must be deleted here before the throw or it would leak.
    const CString name = obj->GetRuntimeClass()->m_lpszClassName;
    delete obj;
    AfxThrowArchiveException(CArchiveException::badClass, nullptr, name);
}

void ReadDrawingObjectList(CArchive& ar, CObList& list, const CRuntimeClass* alsoAllowed) {
    constexpr UINT kMinObjectBytes = 2;  // the smallest tagged object
    const DWORD n = ar.ReadCount(kMinObjectBytes);
    // Objects are appended to what the list already holds. If one read throws, those added before
    // it remain in the list, which is then responsible for them.
    for (DWORD i = 0; i < n; ++i) list.AddTail(ReadListObject(ar, alsoAllowed));
}

POSITION AddObjectWithPatternLink(CObList& guides, CObList& patterns, CObject* pattern, int role) {
    // The pattern goes in first because its POSITION is what the guide stores. The guide is a
    // fresh curve that gets only a role and this link; the position returned is the guide's, not
    // the pattern's.
    const POSITION link = patterns.AddTail(pattern);
    auto* guide = new CCurve;
    guide->m_style.role = role;
    guide->m_style.patternLink = link;
    return guides.AddTail(guide);
}

bool AddObjectAsPatternGuide(CObList& guides, CObList& patterns, CObject* obj, CObject* pattern, int role) {
    ObjectStyle* style = GetObjectRoleField(obj);
    // Refused before either list is touched, so on false the caller still owns both obj and
    // pattern.
    if (!style) return false;
    const POSITION link = patterns.AddTail(pattern);
    style->role = role;
    style->patternLink = link;
    guides.AddTail(obj);
    return true;
}

void AddObjectWithRole(CObList& list, CObject* obj, int role) {
    // Unlike AddObjectAsPatternGuide, this appends the object whether or not it has a role record.
    SetObjectRole(obj, role);
    list.AddTail(obj);
}

int IndexOfPosition(const CObList& list, POSITION target) {
    // The target is only compared, never followed, so a null position or one from another list
    // gives -1.
    if (!target) return -1;
    int i = 0;
    for (POSITION pos = list.GetHeadPosition(); pos; ++i) {
        if (pos == target) return i;
        list.GetNext(pos);
    }
    return -1;
}

CObject* FindFirstObjectByRole(const CObList& list, int role, POSITION* posOut) {
    return FindNthObjectByRole(list, role, 0, posOut);
}

CObject* FindNthObjectByRole(const CObList& list, int role, int n, POSITION* posOut) {
    if (posOut) *posOut = nullptr;
    for (POSITION pos = list.GetHeadPosition(); pos;) {
        const POSITION at = pos;
        CObject* obj = list.GetNext(pos);
        // n counts from 0 and drops only on objects with the role, because || skips the second
        // test for the others. With n = 1 the first match sees 1 > 0 and is passed over, the
        // second sees 0 > 0 and is returned. A negative n acts like 0.
        if (!HasRole(obj, role) || n-- > 0) continue;
        if (posOut) *posOut = at;
        return obj;
    }
    return nullptr;
}

CObject* ReplaceNthObjectByRole(CObList& list, int role, int n, CObject* obj, POSITION* posOut) {
    POSITION at = nullptr;
    CObject* old = FindNthObjectByRole(list, role, n, &at);
    if (posOut) *posOut = at;
    // SetAt keeps the list node, so the position handed out now refers to obj. The replaced object
    // goes back to the caller to delete or reuse. On null nothing was stored and obj still belongs
    // to the caller.
    if (old) list.SetAt(at, obj);
    return old;
}

int CountObjectsByRole(const CObList& list, int role) {
    int count = 0;
    for (POSITION pos = list.GetHeadPosition(); pos;)
        if (HasRole(list.GetNext(pos), role)) ++count;
    return count;
}

CText* FindFirstTextOfRole1(const CObList& list) {
    for (POSITION pos = list.GetHeadPosition(); pos;) {
        CObject* obj = list.GetNext(pos);
        // The type test must come before the cast. A text without a link line does not end the
        // search; a later one may still qualify.
        if (ObjectTypeOf(obj) != ObjectType::Text || !HasRole(obj, kRoleOutline)) continue;
        auto* text = static_cast<CText*>(obj);
        if (text->HasLinkLine()) return text;
    }
    return nullptr;
}

// With two outlines the second is the rail. A single outline stands for the rail itself if it is
// an EdCurve or lies between Word and AlterCurve in the enum order. No outline, or three or more,
// gives null.
CObject* FindSecondRail(const CObList& list) {
    const int count = CountObjectsByRole(list, kRoleOutline);
    if (count == 2) return FindNthObjectByRole(list, kRoleOutline, 1);
    if (count != 1) return nullptr;
    CObject* only = FindFirstObjectByRole(list, kRoleOutline);
    const ObjectType t = ObjectTypeOf(only);
    return t == ObjectType::EdCurve || (t >= ObjectType::Word && t <= ObjectType::AlterCurve) ? only : nullptr;
}

int CountListElements(const CObList& list) {
    int sum = 0;
    for (POSITION pos = list.GetHeadPosition(); pos;) sum += CountObjectElements(list.GetNext(pos));
    return sum;
}

RECT GetListBounds(const CObList& list) {
    RECT total = {0, 0, 0, 0};
    for (POSITION pos = list.GetHeadPosition(); pos;) {
        CObject* obj = list.GetNext(pos);
        int role = 0;
        // Members with a role from entry point to cross line do not widen the bounds; members
        // without a role record do.
        if (RoleOf(obj, role) && role >= kRoleEntryPoint && role <= kRoleCrossLine) continue;
        // A group's bounds are worked out again before its rectangle is read, so this call changes
        // groups even though the list is const.
        if (ObjectTypeOf(obj) == ObjectType::Group) static_cast<CGroup*>(obj)->RecalcBounds();
        RECT r;
        if (GetObjectRect(obj, r)) UnionBoundsRect(total, r);
    }
    return total;
}

bool SumOutlineLengths(const CObList& list, double& first, double& second) {
    first = second = 0.0;
    for (POSITION pos = list.GetHeadPosition(); pos;) {
        CObject* obj = list.GetNext(pos);
        int role = -1;
        // Only roles 0 to 3 count. A member whose length cannot be found adds to neither sum, and
        // the result is true even for an empty list, with both sums 0.
        if (!RoleOf(obj, role) || role < 0 || role > 3) continue;
        double a = 0.0, b = 0.0;
        if (!GetObjectLength(obj, &a, &b)) continue;
        first += a;
        second += b;
    }
    return true;
}

// Lays the outlines end to end in the arena, each followed by a separator that repeats its last
// point with code 254 (closed) or 255 (open). Outlines of 4 and 3 points give count = 5 + 4 = 9.
// The array belongs to the arena and must not be deleted; a full arena throws CMemArenaJump.
EnginePoint* CollectOutlinePoints(const CObList& list, CMemArena* arena, int& count) {
    count = 0;
    if (list.IsEmpty()) return nullptr;
    // A request for zero bytes returns the current top without moving it, which marks where the
    // first outline will begin.
    auto* start = static_cast<EnginePoint*>(arena->Alloc(0, 1));
    constexpr BYTE kClosedSeparator = 254, kOpenSeparator = 255;
    for (POSITION pos = list.GetHeadPosition(); pos;) {
        CObject* obj = list.GetNext(pos);
        if (!HasRole(obj, kRoleOutline)) continue;
        int n = 0;
        BOOL closed = FALSE;
        EnginePoint* pts = GetObjectOutlinePoints(obj, arena, &n, nullptr, 1.0, &closed);
        if (!pts || n <= 0) continue;
        // The separator has to be taken directly after the points. The result is read as one array
        // from start, so any other block left between them would be counted as points.
        auto* separator = static_cast<EnginePoint*>(arena->Alloc(1, sizeof(EnginePoint)));
        *separator = pts[n - 1];
        separator->code = closed ? kClosedSeparator : kOpenSeparator;
        count += n + 1;
    }
    return count ? start : nullptr;
}

// The holder owns the copies and keeps what it held before; the result tells whether this call
// added any. Its bounds are not updated, so RecalcBounds is needed before a hit test. Types other
// than Curve and AlterCurve are passed over.
bool CollectCurveCopies(const CObList& list, CObjectHolder& holder) {
    bool added = false;
    for (POSITION pos = list.GetHeadPosition(); pos;) {
        CObject* obj = list.GetNext(pos);
        const ObjectType type = ObjectTypeOf(obj);
        if (type == ObjectType::Curve) {
            holder.m_objects.AddTail(CloneObject(obj));
            added = true;
        } else if (type == ObjectType::AlterCurve) {
            // A two-sided curve gives a copy of each of its sides.
            if (static_cast<const CAlterCurve*>(obj)->AppendSideCopies(&holder.m_objects)) added = true;
        }
    }
    return added;
}

// ---- list forms -------------------------------------------------------------------

void DrawObjectList(const CObList& list, DrawContext* ctx) {
    // With the second satin outline in its own colour, only the second rail
    // keeps the switch while it is drawn.
    int* secondColour = ctx && ctx->pSwitches && ctx->pSwitches->secondOutlineOwnColour
                            ? &ctx->pSwitches->secondOutlineOwnColour
                            : nullptr;
    const CObject* secondRail = secondColour ? FindSecondRail(list) : nullptr;
    for (POSITION pos = list.GetHeadPosition(); pos;) {
        CObject* obj = list.GetNext(pos);
        // The shared switch serves as a per-object signal here. When no second rail is found, each
        // member is drawn with it at 0.
        if (secondColour) *secondColour = obj == secondRail ? 1 : 0;
        DrawObject(obj, ctx);
    }
    // The switch was on at entry, or secondColour would be null. Without this reset, later lists
    // drawn with the same context would lose the second colour.
    if (secondColour) *secondColour = 1;
}

void DrawObjectListGuides(const CObList& list, DrawContext* ctx) {
    for (POSITION pos = list.GetHeadPosition(); pos;) DrawObjectGuides(list.GetNext(pos), ctx);
}

void SelectObjectList(const CObList& list, int selected, const PickRequest* request) {
    for (POSITION pos = list.GetHeadPosition(); pos;) SelectDrawObject(list.GetNext(pos), selected, request);
}

void SetObjectListEditing(const CObList& list, int editing, const PickRequest* request) {
    for (POSITION pos = list.GetHeadPosition(); pos;) SetObjectEditing(list.GetNext(pos), editing, request);
}

int SetVisibleStateInList(const CObList& list, int state) {
    for (POSITION pos = list.GetHeadPosition(); pos;) SetObjectVisibleState(list.GetNext(pos), state);
    return 1;
}

int TransformObjectList(const CObList& list, const AffineMatrix* m, RECT* rectOut, int x, int y, int onlySelected,
                        int flag) {
    int any = 0;
    for (POSITION pos = list.GetHeadPosition(); pos;)
        if (TransformObject(list.GetNext(pos), m, rectOut, x, y, onlySelected, flag) == 1) any = 1;
    return any;
}

void SetRoleInList(const CObList& list, int role) {
    for (POSITION pos = list.GetHeadPosition(); pos;) SetObjectRole(list.GetNext(pos), role);
}

// ---- hit tests ------------------------------------------------------------------------

namespace {

// The objects of a list or an array, by index, for the one hit-test loop.
template <class Next>
int HitTestSequence(int count, Next objectAt, int x, int y, int* hitKind, const ViewMapping* mapping,
                    HitTestInfo& info, int& winner, int flags) {
    winner = -1;
    int first = -1, result = -1;
    // Every object is asked once in list order until the first hit.
    for (int i = 0; i < count; ++i) {
        result = HitTestObjectNode(objectAt(i), x, y, mapping, hitKind, info, flags);
        if (result >= 0) {
            first = i;
            break;
        }
    }
    // Without a hit this is the last object's negative result, or -1 for an empty sequence, and
    // winner stays -1.
    if (first < 0) return result;
    winner = first;
    const int mode = info.tolerance.mode;
    // Only modes 2 and 3 look for something nearer; in the others the first hit stands.
    if (first == count - 1 || (mode != 2 && mode != 3)) return result;
    for (int i = first + 1; i < count; ++i) {
        CObject* obj = objectAt(i);
        RECT r;
        if (!GetObjectRect(obj, r)) continue;
        const double found = info.tolerance.foundDistance;
        // A negative foundDistance means there is no distance to compare with, so nothing can be
        // ruled out by its rectangle and the next hit replaces the record.
        if (found >= 0.0) {
            const RECT at = {x, y, x, y};
            POINT a, b;
            const bool inside = x >= r.left && x <= r.right && y >= r.top && y <= r.bottom;
            // An object is no closer than its rectangle. With found = 5 and a rectangle that
            // starts 8 to the right of the point, the costlier node test is skipped.
            if (!inside && RectToRectDistance(r, at, a, b) >= found) continue;
        }
        // The test writes into a copy, so an object that misses or lies farther away leaves the
        // best record intact.
        HitTestInfo scratch = info;
        int kind = 0;
        if (HitTestObjectNode(obj, x, y, mapping, &kind, scratch, flags) < 0) continue;
        // The strict comparison keeps the earlier object when two are equally near.
        if (found < 0.0 || scratch.tolerance.foundDistance < found) {
            info = scratch;
            if (hitKind) *hitKind = kind;
            winner = i;
        }
    }
    return result;
}

}  // namespace

int HitTestObjectList(const CObList& list, int x, int y, int* hitKind, const ViewMapping* mapping, HitTestInfo& info,
                      POSITION* posOut, int flags) {
    // Indices only grow within each pass, so the walk restarts at most once.
    int at = -1;
    POSITION pos = nullptr;
    auto objectAt = [&](int i) {
        // An index at or before the last one served forces a restart from the head. After a first
        // hit at index 2 the second pass asks for 3, just one GetNext further on, so the two
        // passes together walk the list once.
        if (i <= at) at = -1;
        if (at < 0) pos = list.GetHeadPosition();
        CObject* obj = nullptr;
        while (at < i) {
            obj = list.GetNext(pos);
            ++at;
        }
        return obj;
    };
    int winner = -1;
    const int result = HitTestSequence(static_cast<int>(list.GetCount()), objectAt, x, y, hitKind, mapping, info,
                                       winner, flags);
    // The search knows only indices, so the winner's position is looked up by a further walk;
    // without a hit the caller gets null.
    if (posOut) *posOut = winner >= 0 ? list.FindIndex(winner) : nullptr;
    return result;
}

int HitTestObjectArray(const CObArray& array, int x, int y, int* hitKind, const ViewMapping* mapping,
                       HitTestInfo& info, int* indexOut, int flags) {
    int winner = -1;
    const int result = HitTestSequence(
        static_cast<int>(array.GetSize()), [&](int i) { return array.GetAt(i); }, x, y, hitKind, mapping, info, winner,
        flags);
    // Without a hit the index is -1, so it must be checked before it is used on the array.
    if (indexOut) *indexOut = winner;
    return result;
}
