// Node editing of a stitch object's guides and the operations that reshape
// it through them: deletion of emptied guides, node commands across both
// rails, splitting a composite outline into rails, reversing, replacing the
// outline, widening the rails.
#include <utility>
#include <vector>

#include "foundation/linkline.h"
#include "lettering/text.h"
#include "objects/curves/altercurve.h"
#include "objects/curves/curve.h"
#include "objects/curves/edcurve.h"
#include "objects/group.h"
#include "objects/shapes/line.h"
#include "objects/dispatch/objectcasts.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/stitchfill.h"
#include "view/drawcontext.h"

namespace {

constexpr int kHitNode = 2;
constexpr int kHitObject = 3;
// DoNodeCommand sends repeat and move to the whole guide list, and the two step commands to the
// guide with the selected node. Other codes, break included, go to the hit guide.
constexpr int kCmdBreak = 2;
constexpr int kCmdRepeat = 11;
constexpr int kCmdMove = 12;
constexpr int kCmdPrevNode = 13;
constexpr int kCmdNextNode = 14;

// Repeats the test in stitchentry.cpp. A code added in one place has to be added in the other, or
// node editing and entry points will treat the type differently.
bool IsFillFamilyCode(int t) { return (t >= 202 && t <= 218) || t == 221 || t == 223; }
// A guide without a style record counts as role 0, which keeps it out of the rail searches.
int RoleOf(const CObject* g) {
    const ObjectStyle* s = GetObjectRoleField(g);
    return s ? s->role : 0;
}
// The positions of the first two role-1 guides; the count of role-1 guides.
int FindRails(const CObList& guides, POSITION& a, POSITION& b) {
    // Both positions are cleared first, so b stays null with one rail and both stay null with
    // none. With three outlines the count is 3 but a and b still name the first two; callers that
    // need exactly two must test the count.
    a = b = nullptr;
    int n = 0;
    for (POSITION pos = guides.GetHeadPosition(); pos;) {
        const POSITION here = pos;
        if (RoleOf(guides.GetNext(pos)) != kRoleOutline) continue;
        if (n == 0) a = here;
        else if (n == 1) b = here;
        ++n;
    }
    return n;
}
// Reverses the sewing direction of one guide: offset curves turn, node
// curves run their list backwards, other outlines stay.
void ReverseGuide(CObject* g) {
    const ObjectType t = ObjectTypeOf(g);
    if (t == ObjectType::EdCurve) static_cast<CEdCurve*>(g)->ReverseDirection();
    else if (IsNodeCurveType(t)) ReverseNodeList(GetCurvePointList(g));
}
// The guide drawn once more (erasing it from an inverted display), taken
// out and deleted.
void DropGuide(CObList& guides, POSITION pos, DrawContext* ctx) {
    CObject* g = guides.GetAt(pos);
    if (ctx) {
        DrawObject(g, ctx);
        DrawObjectGuides(g, ctx);
    }
    guides.RemoveAt(pos);
    delete g;
}
CCurve* CopyAsRail(const CCurve* source) {
    // The copy may be null, and the caller has to test for that. The role is set here because the
    // sides of a composite curve are not guides of their own.
    CCurve* copy = CCurve::CreateCopy(source);
    if (copy) SetObjectRole(copy, kRoleOutline);
    return copy;
}
bool IsPlainCurveObject(const CObject* o) { return IsPlainCurveType(ObjectTypeOf(o)) != 0; }

// After the hit rail of a column broke off piece: the other rail is broken
// at its first selected node too, and both pieces come back as one group,
// the hit rail's first. Any other object keeps the piece as the answer.
void* BreakOtherRail(CStitchRun& self, CObject* hitGuide, CObject* piece) {
    POSITION a = nullptr, b = nullptr;
    if (!IsTwoRailStitchType(self.GetObjectTypeCode()) || FindRails(self.m_guides, a, b) != 2) return piece;
    // The type tests come before the casts to CCurve. They also leave pieces of other kinds, and
    // breaks in guides that are not outlines, as a plain single answer.
    if (!IsPlainCurveObject(hitGuide) || RoleOf(hitGuide) != kRoleOutline || !IsPlainCurveObject(piece)) return piece;
    CObject* other = self.m_guides.GetAt(a) == hitGuide ? self.m_guides.GetAt(b) : self.m_guides.GetAt(a);
    if (!IsPlainCurveObject(other)) return piece;
    auto* rail = static_cast<CCurve*>(other);
    POSITION node = nullptr;
    // The other rail needs a selected node of its own at which a break is possible. This is
    // checked before the rail is touched, so a refusal leaves it whole and the first piece is
    // still returned.
    if (!rail->GetSelectedNode(nullptr, &node) || !node || !rail->CanBreakAtNode(node)) return piece;
    CCurve* second = rail->BreakAtNode(node);
    if (!second) return piece;
    auto* group = new CGroup;
    group->AddObject(piece);
    group->AddObject(second);
    group->RecalcBounds();
    return group;
}

}  // namespace

// ---- node-editing slots --------------------------------------------------------------

int CStitchRun::CanEditNodes(const HitTestInfo* hit) {
    // A hit of kind 3 must name a guide. For other hits, or none, the test over the whole list
    // decides.
    if (m_guides.IsEmpty()) return 0;
    if (hit && hit->hitKind == kHitObject) return hit->hitObject ? 1 : 0;
    return IsInGuideList(1, this);
}

// Starts the node drag on the guides, and GuideNodeOp ends it. The bounds are emptied meanwhile
// because they would no longer fit the moving nodes; the closing call computes them again.
int CStitchRun::GuideNodeOpKeep(DrawContext* ctx, const HitTestInfo* hit, int x, int y) {
    if (!CanEditNodes(hit)) return 0;
    for (POSITION pos = m_guides.GetHeadPosition(); pos;) BeginObjectNodeDrag(ctx, m_guides.GetNext(pos), hit, x, y);
    m_header.bounds = {0, 0, 0, 0};
    return 1;
}

int CStitchRun::GuideNodeOp(DrawContext* ctx, const HitTestInfo* hit, int x, int y) {
    if (!CanEditNodes(hit)) return 0;
    for (POSITION pos = m_guides.GetHeadPosition(); pos;) EndObjectNodeDrag(ctx, m_guides.GetNext(pos), hit, x, y);
    RecalcBounds(1);
    return 1;
}

int CStitchRun::EditNode(DrawContext* ctx, HitTestInfo* hit, int x, int y, int x2, int y2) {
    if (!CanEditNodes(hit) || m_guides.IsEmpty()) return 0;
    // An editing column marks its primary outline while it is dragged.
    const bool mark = ctx && m_bEditing && !ctx->primaryOutline && IsTwoRailStitchType(GetObjectTypeCode());
    // Fetched just when marking is on. Marking is also off if the context already has the flag
    // set, so a caller's own mark is not overwritten or cleared here.
    CObject* primary = mark ? GetPrimaryOutline(m_guides) : nullptr;
    int any = 0;
    if (hit && hit->hitKind == kHitObject) {
        if (!hit->hitObject) return 0;
        CObject* g = m_guides.GetAt(hit->hitObject);
        // Set again before each guide is edited, so that the flag fits the guide in hand and does
        // not carry over from the one before.
        if (mark) ctx->primaryOutline = g == primary ? 1 : 0;
        any = EditObjectNode(ctx, g, hit, x, y, x2, y2);
    } else {
        for (POSITION pos = m_guides.GetHeadPosition(); pos;) {
            CObject* g = m_guides.GetNext(pos);
            if (mark) ctx->primaryOutline = g == primary ? 1 : 0;
            if (EditObjectNode(ctx, g, hit, x, y, x2, y2)) any = 1;
        }
    }
    // Cleared so that later drawing with the same context does not take some other guide for the
    // primary outline.
    if (mark) ctx->primaryOutline = 0;
    return any;
}

int CStitchRun::IsInGuideList(int mode, const CObject* owner) const {
    return TestObjectNodeInList(m_guides, mode, owner);
}

int CStitchRun::ClearNodeSelection(int clearEditing) {
    // Without clearEditing the nodes lose their selection but the object stays in editing mode.
    if (clearEditing) m_bEditing = 0;
    for (POSITION pos = m_guides.GetHeadPosition(); pos;) ClearObjectNodeSelection(m_guides.GetNext(pos), clearEditing);
    return 1;
}

int CStitchRun::DeselectNodes(DrawContext* ctx) {
    for (POSITION pos = m_guides.GetHeadPosition(); pos;) DeselectObjectNodes(ctx, m_guides.GetNext(pos));
    return 1;
}

int CStitchRun::IsNodePicked(const HitTestInfo* hit) const {
    // The hit names its guide by a POSITION in m_guides. The record must come from this same
    // object and becomes stale once that guide is removed, for example by DeleteSelectedNodes.
    if (m_guides.IsEmpty() || !hit || !hit->hitObject) return 0;
    return IsObjectNodePicked(m_guides.GetAt(hit->hitObject), hit);
}

int CStitchRun::SelectNodesInRect(DrawContext* ctx, const RECT* rect, int mode) {
    if (m_guides.IsEmpty()) return 0;
    for (POSITION pos = m_guides.GetHeadPosition(); pos;) SelectObjectNodesInRect(ctx, m_guides.GetNext(pos), rect, mode);
    return 1;
}

void CStitchRun::DrawPickedGuide(DrawContext* ctx, const HitTestInfo* hit) {
    if (m_guides.IsEmpty() || !hit || !hit->hitObject) return;
    DrawObjectHitMark(m_guides.GetAt(hit->hitObject), ctx, hit);
}

int CStitchRun::SetHitNodeSelected(const HitTestInfo* hit, int value) {
    if (m_guides.IsEmpty() || !hit || !hit->hitObject) return 0;
    return SetObjectHitNodeSelected(m_guides.GetAt(hit->hitObject), hit, value);
}

// Outside the fill family the answer is 1 once a guide is hit. In the family it is 0 when the node
// was picked both before and after the call, so the caller can tell that a click on a selected
// node changed nothing.
int CStitchRun::SelectHitGuideNode(DrawContext* ctx, const HitTestInfo* hit, int mode) {
    if (m_guides.IsEmpty() || !hit || !hit->hitObject) return 0;
    CObject* g = m_guides.GetAt(hit->hitObject);
    if (!IsFillFamilyCode(GetObjectTypeCode())) {
        SelectObjectNodeByHit(ctx, g, hit, mode);
        return 1;
    }
    const int before = IsObjectNodePicked(g, hit);
    SelectObjectNodeByHit(ctx, g, hit, mode);
    if (before && IsObjectNodePicked(g, hit)) return 0;
    // Mode 0 makes the hit guide the sole one with selected nodes. Other modes leave the selection
    // in the other guides alone.
    if (mode == 0)
        for (POSITION pos = m_guides.GetHeadPosition(); pos;) {
            CObject* other = m_guides.GetNext(pos);
            if (other != g) DeselectObjectNodes(ctx, other);
        }
    return 1;
}

int CStitchRun::AddNodeAtHit(DrawContext* ctx, HitTestInfo* hit) {
    if (m_guides.IsEmpty() || !hit || !hit->hitObject) return 0;
    AddObjectNodeAtHit(ctx, m_guides.GetAt(hit->hitObject), hit);
    return 1;
}

// Without fromStart the search stays in the guide that the hit names. With it the list is searched
// from its head, and the position of the guide found is written into the hit for the next call.
CObject* CStitchRun::FindSelectedNode(HitTestInfo* hit, int fromStart) {
    if (m_guides.IsEmpty() || !hit) return nullptr;
    if (!fromStart) {
        if (!hit->hitObject) return nullptr;
        CObject* g = m_guides.GetAt(hit->hitObject);
        return FindObjectSelectedNode(g, hit, 0) ? g : nullptr;
    }
    // Cleared first so that a failed search does not leave an old position behind.
    hit->hitObject = nullptr;
    for (POSITION pos = m_guides.GetHeadPosition(); pos;) {
        const POSITION here = pos;
        CObject* g = m_guides.GetNext(pos);
        if (!FindObjectSelectedNode(g, hit, 1)) continue;
        hit->hitObject = here;
        return g;
    }
    return nullptr;
}

void* CStitchRun::DoNodeCommand(HitTestInfo* hit, const NodeCommand* command) {
    if (m_guides.IsEmpty() || !command) return nullptr;
    void* answer = nullptr;
    const int code = command->code;
    if (code == kCmdRepeat || code == kCmdMove) {
        // Every guide gets the command even after one has answered; the last answer that is not
        // null is returned.
        for (POSITION pos = m_guides.GetHeadPosition(); pos;)
            if (void* r = DoObjectNodeCommand(m_guides.GetNext(pos), hit, command)) answer = r;
    } else if (code == kCmdPrevNode || code == kCmdNextNode) {
        // The search writes into the hit record, so it works on a copy and the caller's record
        // stays unchanged. A null hit starts from an empty record.
        HitTestInfo first = hit ? *hit : HitTestInfo{};
        if (CObject* g = FindSelectedNode(&first, 1)) DoObjectNodeCommand(g, &first, command);
        return nullptr;  // the moved selection is not an object
    } else {
        if (!hit || !hit->hitObject) return nullptr;
        CObject* g = m_guides.GetAt(hit->hitObject);
        answer = DoObjectNodeCommand(g, hit, command);
        // The piece broken off the hit rail may be wrapped in a group together with a piece of the
        // other rail. The caller gets one object either way.
        if (code == kCmdBreak && answer) answer = BreakOtherRail(*this, g, static_cast<CObject*>(answer));
    }
    if (answer) RecalcBounds(0);
    return answer;
}

// The answer 1 tells the caller that the object has lost a guide it cannot do without; 0 means it
// can stay, whether or not nodes were deleted.
int CStitchRun::DeleteSelectedNodes(DrawContext* ctx, const HitTestInfo*) {
    if (!IsInGuideList(0, this)) return 0;
    const int type = GetObjectTypeCode();
    if (!IsFillFamilyCode(type)) {
        // A path object treats its first guide only.
        const POSITION head = m_guides.GetHeadPosition();
        CObject* g = m_guides.GetAt(head);
        if (::DeleteSelectedNodes(ctx, g, this) == 1) {
            m_guides.RemoveAt(head);
            delete g;
            return 1;
        }
        // A guide whose role calls for a closed shape is of no use once the deletion has opened
        // it, so it is dropped whole.
        if (IsClosedGuideRole(type, RoleOf(g)) && !IsObjectClosed(g)) {
            DropGuide(m_guides, head, ctx);
            return 1;
        }
        return 0;
    }
    int removedRails = 0;
    for (POSITION pos = m_guides.GetHeadPosition(); pos;) {
        // Kept before GetNext moves on, so that the guide can be taken out without breaking the
        // walk.
        const POSITION here = pos;
        CObject* g = m_guides.GetNext(pos);
        if (!HasSelectedNodes(g, 0, this)) continue;
        // Read now because the guide may be deleted before its role is needed for the rail count
        // below.
        const int role = RoleOf(g);
        if (::DeleteSelectedNodes(ctx, g, this) == 1) {
            m_guides.RemoveAt(here);
            delete g;
        } else if (IsClosedGuideRole(type, role) && !IsObjectClosed(g)) {
            DropGuide(m_guides, here, ctx);
        } else {
            // A guide that lost nodes but survives must not be counted as a removed rail.
            continue;
        }
        if (role == kRoleOutline) ++removedRails;
    }
    const int rails = CountGuidesOfRole(kRoleOutline);
    // A column with two rails that loses one cannot be sewn and answers 1. A column whose single
    // outline is a composite curve also has one rail, but removedRails is 0, so it stays.
    if (rails == 0 || (rails == 1 && removedRails > 0 && IsTwoRailStitchType(type))) return 1;
    // Patterns are cleaned up just for an object that stays, after the walk has removed the guides
    // that linked them.
    if (IsKindOf(RUNTIME_CLASS(CStitchFill))) static_cast<CStitchFill*>(this)->RemoveOrphanPatterns();
    return 0;
}

// With apply at 0 the object is left unchanged and the answer tells whether its type and its
// single composite outline allow a split.
int CStitchRun::SplitCompositeOutline(int apply) {
    POSITION a = nullptr, b = nullptr;
    if (!IsTwoRailStitchType(GetObjectTypeCode()) || FindRails(m_guides, a, b) != 1) return 0;
    CObject* outline = m_guides.GetAt(a);
    const ObjectType t = ObjectTypeOf(outline);
    if (t != ObjectType::EdCurve && t != ObjectType::AlterCurve) return 0;
    if (!apply) return 1;
    const CCurve* first = nullptr;
    const CCurve* second = nullptr;
    if (t == ObjectType::AlterCurve) {
        auto* alter = static_cast<CAlterCurve*>(outline);
        first = &alter->m_side[0];
        second = &alter->m_side[1];
    } else {
        auto* ed = static_cast<CEdCurve*>(outline);
        // The mode tells which sides exist. With one side, the curve itself serves as the other
        // rail, and the order still puts the first side before the second.
        switch (ed->m_nSideMode) {
        case CEdCurve::kFirstSide: first = &ed->m_Side1; second = ed; break;
        case CEdCurve::kSecondSide: first = ed; second = &ed->m_Side2; break;
        case CEdCurve::kBothSides: first = &ed->m_Side1; second = &ed->m_Side2; break;
        default: return 0;
        }
    }
    // Both copies are made before the guide list changes. If one fails, the other is deleted and
    // the object keeps its composite outline.
    CCurve* rail1 = CopyAsRail(first);
    CCurve* rail2 = CopyAsRail(second);
    if (!rail1 || !rail2) {
        delete rail1;
        delete rail2;
        return 0;
    }
    // The node pairs of this curve serve as its cross lines, so they have to become real line
    // guides. They must be read before the outline is deleted below.
    if (t == ObjectType::AlterCurve) {
        auto* alter = static_cast<CAlterCurve*>(outline);
        const int n = alter->CountNodePairs();
        if (n > 0) {
            std::vector<NodePair> pairs(static_cast<std::size_t>(n));
            int count = 0;
            alter->GetNodePairs(pairs.data(), &count, n);
            for (int i = 0; i < count; ++i) {
                const NodePair& p = pairs[static_cast<std::size_t>(i)];
                AddGuide(new CLine(p.x1, p.y1, p.x2, p.y2), kRoleCrossLine);
            }
        }
    }
    m_guides.RemoveAt(a);
    delete outline;
    // The rails go to the front in the order first, second. FindRails and the default entry and
    // exit points depend on that order.
    const POSITION head = m_guides.AddHead(rail1);
    m_guides.InsertAfter(head, rail2);
    return 1;
}

int CStitchRun::Reverse() {
    m_stitch.Reverse(1);
    // Both guides are fetched before a role changes. If the entry were relabelled first, the
    // search for the exit could find that same guide and turn it back. A single point simply takes
    // the other role.
    CObject* entry = GetGuideOfRole(kRoleEntryPoint);
    CObject* exit = GetGuideOfRole(kRoleExitPoint);
    if (entry) SetObjectRole(entry, kRoleExitPoint);
    if (exit) SetObjectRole(exit, kRoleEntryPoint);
    const int type = GetObjectTypeCode();
    POSITION a = nullptr, b = nullptr;
    FindRails(m_guides, a, b);
    switch (type) {
    case 200: case 201: case 210: case 219:
        // These types sew along one outline, so a second one is not looked at.
        if (a) ReverseGuide(m_guides.GetAt(a));
        break;
    case 202: case 204: case 205: case 207: case 208: case 212: case 213: case 214: case 215: case 216: case 217:
    case 218: case 223: {
        if (a) ReverseGuide(m_guides.GetAt(a));
        if (b) ReverseGuide(m_guides.GetAt(b));
        // The swap makes the default places trade ends. Rails (0,0)-(0,100) and (20,0)-(20,100)
        // enter at (0,0) and leave at (20,100). Reversed and swapped, the first rail starts at
        // (20,100) and the second ends at (0,0). Without the swap the ends would be (0,100) and
        // (20,0).
        if (a && b && ObjectTypeOf(m_guides.GetAt(a)) != ObjectType::EdCurve &&
            ObjectTypeOf(m_guides.GetAt(b)) != ObjectType::EdCurve) {
            CObject* first = m_guides.GetAt(a);
            m_guides.SetAt(a, m_guides.GetAt(b));
            m_guides.SetAt(b, first);
        }
        break;
    }
    // For these two types the rails turn but keep their order in the list.
    case 203: case 206:
        if (a) ReverseGuide(m_guides.GetAt(a));
        if (b) ReverseGuide(m_guides.GetAt(b));
        break;
    // Other types, 209 among them, have just their stitches and point roles reversed; their
    // outlines keep their direction.
    default: break;
    }
    return 1;
}

namespace {

bool IsRunReplaceable(int t) { return IsPlainCurveType(t) || t == kTypeText || t == kTypeEdCurve; }
// A group of exactly two plain curves.
bool IsPlainPair(const CObject* o) {
    if (ObjectTypeOf(o) != ObjectType::Group) return false;
    const CObList& m = static_cast<const CGroup*>(o)->m_members;
    // The count is tested first because head and tail may be read just from a list that is not
    // empty.
    return m.GetCount() == 2 && IsPlainCurveObject(m.GetHead()) && IsPlainCurveObject(m.GetTail());
}
// Puts obj in the place of the guide at pos and deletes the old guide.
void ReplaceGuideAt(CObList& guides, POSITION pos, CObject* obj) {
    // SetAt keeps the element and its POSITION, so positions found earlier stay valid and the new
    // guide takes the same place in the order.
    CObject* old = guides.GetAt(pos);
    guides.SetAt(pos, obj);
    delete old;
}
// Empties the group (its members now belong elsewhere) and deletes it.
void DissolveGroup(CObject* group) {
    // RemoveAll takes the members out without deleting them, so the group goes alone and its
    // former members live on as guides.
    static_cast<CGroup*>(group)->m_members.RemoveAll();
    delete group;
}

// Whether a fill-family object with n rails takes the new outline.
bool FillAccepts(int type, const CObList& guides, POSITION a, int n, const CObject* outline) {
    const ObjectType outlineType = ObjectTypeOf(outline);
    const ObjectType railType = ObjectTypeOf(guides.GetAt(a));
    // Type 212 trades one EdCurve for another and takes nothing else.
    if (type == 212) return n == 1 && railType == ObjectType::EdCurve && outlineType == ObjectType::EdCurve;
    if (n == 2) {
        POSITION a2 = nullptr, b2 = nullptr;
        FindRails(guides, a2, b2);
        // Two rails can be replaced only together, by a pair of plain curves, and must be plain
        // curves themselves.
        return IsPlainPair(outline) && IsPlainCurveObject(guides.GetAt(a2)) && IsPlainCurveObject(guides.GetAt(b2));
    }
    // A composite outline gives way just to one of its own type.
    if (railType == ObjectType::EdCurve || railType == ObjectType::AlterCurve) return ToTypeCode(outlineType) == ToTypeCode(railType);
    if (railType == ObjectType::Text)
        return outlineType == ObjectType::EdCurve || outlineType == ObjectType::AlterCurve || IsPlainPair(outline);
    // Another single rail takes an outline of whatever type. Of groups it takes just the plain
    // pair, which turns it into two rails.
    return outlineType != ObjectType::Group || IsPlainPair(outline);
}

}  // namespace

CStitchRun* CStitchRun::ReplaceOutline(CObject* newOutline) const {
    // The work is done on a clone, so this object stays as it is. On success the new outline, or
    // the members of the pair, belong to the clone; on null the caller still owns it. An object
    // limited to part of its stitches is refused: a range of 0.2 to 1.0 fails, 0.0 to 1.0 passes.
    if (!newOutline || m_guides.IsEmpty() || m_dStitchRange[0] > 0.0 || m_dStitchRange[1] < 1.0) return nullptr;
    const int type = GetObjectTypeCode();
    const bool fill = IsFillFamilyCode(type);
    int role = RoleOf(newOutline);
    if (fill && IsPlainPair(newOutline)) {
        const CObList& m = static_cast<const CGroup*>(newOutline)->m_members;
        // A pair is judged by its members, and both must have the outline role. The first failing
        // gives 0; otherwise the role of the second decides.
        role = RoleOf(m.GetHead()) == kRoleOutline ? RoleOf(m.GetTail()) : 0;
    }
    if (role != kRoleOutline) return nullptr;
    POSITION a = nullptr, b = nullptr;
    const int n = FindRails(m_guides, a, b);
    if (type == 200 || type == 201 || type == 210) {
        if (n != 1 || !IsRunReplaceable(GetObjectType(m_guides.GetAt(a))) ||
            !IsRunReplaceable(GetObjectType(newOutline)))
            return nullptr;
    } else if (!(IsTwoRailStitchType(type) || type == 212) || n < 1 || n > 2 ||
               !FillAccepts(type, m_guides, a, n, newOutline)) {
        return nullptr;
    }
    auto* clone = static_cast<CStitchRun*>(CloneObject(this));
    if (!clone) return nullptr;
    POSITION ca = nullptr, cb = nullptr;
    // The rails are searched again because a and b are positions in this object's list and mean
    // nothing in the clone's.
    FindRails(clone->m_guides, ca, cb);
    if (!ca) {
        delete clone;
        return nullptr;
    }
    if (IsPlainPair(newOutline)) {
        CObList& m = static_cast<CGroup*>(newOutline)->m_members;
        CObject* first = m.GetHead();
        CObject* second = m.GetTail();
        ReplaceGuideAt(clone->m_guides, ca, first);
        // With two rails the second member replaces the second rail. With one it goes in right
        // behind the first, so that the two stand in the right order.
        if (n == 2) ReplaceGuideAt(clone->m_guides, cb, second);
        else clone->m_guides.InsertAfter(ca, second);
        DissolveGroup(newOutline);
    } else {
        ReplaceGuideAt(clone->m_guides, ca, newOutline);
    }
    if (fill) {
        // The points move after the new outline is in place, since the defaults are computed from
        // the outlines the clone now has. Points that do not exist are skipped.
        clone->MoveEntryExitToDefaults(2);
        clone->MoveEntryExitToDefaults(1);
    }
    return clone;
}

// ---- the fill family's own rail operations ---------------------------------------------

int CStitchFill::ApplyVectorToRails(const RailAdjustment* adjustment, int regenerate, int testOnly) {
    POSITION a = nullptr, b = nullptr;
    const int n = FindRails(m_guides, a, b);
    if (!adjustment || m_guides.IsEmpty() || n < 1 || n > 2) return 0;
    // Taken before the rails move, because afterwards the points would no longer match the new
    // defaults. If the entry stands at its default but the exit was placed elsewhere, the state is
    // 1 and just the entry follows the rails.
    const int state = !testOnly && g_embroiderySysParams.bKeepDefaultEntry ? GetDefaultEntryExitState() : 0;
    int changed = 0;
    if (n == 1) {
        CObject* rail = m_guides.GetAt(a);
        const ObjectType t = ObjectTypeOf(rail);
        if (t == ObjectType::Text) {
            // The text's own width operation answers the test too.
            const double delta[2] = {adjustment->first, adjustment->second};
            changed = static_cast<CText*>(rail)->ScaleStrokes(delta, testOnly);
            if (testOnly) return changed;
        } else if (t != ObjectType::EdCurve && t != ObjectType::AlterCurve) {
            return 0;
        } else if (testOnly) {
            // The test ends here, before a rail is changed; for these two curve types the type
            // alone gives the answer.
            return 1;
        } else if (t == ObjectType::EdCurve) {
            const double delta[2] = {adjustment->first, adjustment->second};
            changed = static_cast<CEdCurve*>(rail)->AdjustWidths(delta) ? 1 : 0;
        } else {
            changed = static_cast<CAlterCurve*>(rail)->ApplyVectorToSides(adjustment) > 0 ? 1 : 0;
        }
    } else {
        const int t1 = GetObjectType(m_guides.GetAt(a)), t2 = GetObjectType(m_guides.GetAt(b));
        auto railType = [](int t) { return t == kTypeCurve || (t >= 12 && t <= 14); };
        // Both guides are cast to CCurve below, so other types have to be turned away first.
        if (!railType(t1) || !railType(t2)) return 0;
        if (testOnly) return 1;
        changed = AdjustRailPair(static_cast<CCurve*>(m_guides.GetAt(a)), static_cast<CCurve*>(m_guides.GetAt(b)),
                                 adjustment) > 0
                      ? 1
                      : 0;
    }
    // Without a change in width the points stay where they are and no stitches are made again.
    if (!changed) return 0;
    // The points are moved before the stitches are generated, so that the new stitches are made
    // with entry and exit already in place.
    if (state) MoveEntryExitToDefaults(state);
    if (regenerate) GenerateStitches();
    return 1;
}

CObject* CStitchFill::ConvertOutlineToOffsetCurve(const CEdCurve* templ) {
    POSITION a = nullptr, b = nullptr;
    // The rail count is tested before GetAt, since a is null when there is no outline.
    if (!templ || !FindRails(m_guides, a, b) || ObjectTypeOf(m_guides.GetAt(a)) != ObjectType::Curve) return nullptr;
    auto* curve = static_cast<CCurve*>(m_guides.GetAt(a));
    // Built first: the outline is replaced only by an offset curve that has
    // a result, so a refusal leaves the object as it was.
    auto* offset = new CEdCurve(*curve, *templ);
    offset->SetRole(kRoleOutline);
    // The curve has no result when both of its sides are without nodes; one filled side is enough.
    if (offset->m_Side1.m_nodes.IsEmpty() && offset->m_Side2.m_nodes.IsEmpty()) {
        delete offset;
        return nullptr;
    }
    // Deletes the plain curve, so a pointer to it held elsewhere becomes invalid. The returned
    // curve belongs to the guide list.
    ReplaceGuideAt(m_guides, a, offset);
    return offset;
}

// Passes the flag to the AlterCurve guides, whatever their role, and answers 1 if there was at
// least one.
int CStitchFill::SetAlterCurveInputActive(int flag) {
    int any = 0;
    for (POSITION pos = m_guides.GetHeadPosition(); pos;) {
        CObject* g = m_guides.GetNext(pos);
        if (ObjectTypeOf(g) != ObjectType::AlterCurve) continue;
        static_cast<CAlterCurve*>(g)->SetInputActive(flag);
        any = 1;
    }
    return any;
}
