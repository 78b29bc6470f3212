// The group's needle-point operations: each visits the members in order and
// combines their answers; a member group answers through these same
// operations, any other member through its stitch container.
#include "objects/group.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/dispatch/objectstitches.h"
#include "stitch/stitchcontainer.h"
#include "view/drawcontext.h"

namespace {

bool IsGroup(const CObject* obj) { return ObjectTypeOf(obj) == ObjectType::Group; }

// fn for each member while the budget lasts; nothing from 0 or less.
template <class Fn>
void WhileBudget(const CObList& members, int* budget, Fn&& fn) {
    if (!budget || *budget <= 0) return;
    for (POSITION pos = members.GetHeadPosition(); pos && *budget > 0;) fn(members.GetNext(pos));
}

}  // namespace

bool CGroup::FirstMemberPasses() const {
    return IsHeaderVisible(&m_header) && !m_members.IsEmpty() && IsObjectSelectable(m_members.GetHead(), nullptr);
}

int CGroup::GetFirstSelectedPointIndex(int& index) {
    index = 0;
    return CountListSelection(m_members, index);
}

CObject* CGroup::FindStitchMember(int query, int value, bool fromLast) const {
    for (POSITION pos = fromLast ? m_members.GetTailPosition() : m_members.GetHeadPosition(); pos;) {
        CObject* m = fromLast ? m_members.GetPrev(pos) : m_members.GetNext(pos);
        if (IsGroup(m)) {
            if (CObject* found = static_cast<CGroup*>(m)->FindStitchMember(query, value, fromLast)) return found;
            continue;
        }
        const CStitch* stitch = GetObjectStitch(m);
        if (!stitch) continue;
        if (value ? stitch->GetFirstBlock(value) != nullptr : !query || stitch->GetFirstAttr() >= 0) return m;
    }
    return nullptr;
}

namespace {

// Whether the member holds the stitch cursor's marked needle point.
bool HoldsCursorMark(CObject* member) {
    if (IsGroup(member)) {
        const CObList& members = static_cast<CGroup*>(member)->m_members;
        for (POSITION pos = members.GetHeadPosition(); pos;)
            if (HoldsCursorMark(members.GetNext(pos))) return true;
        return false;
    }
    CStitch* stitch = GetObjectStitch(member);
    ObjectPath path;
    int index = 0;
    return stitch && stitch->HasSelection() && stitch->PathToSelectedPoint(path, &index);
}

// A group left with members joins the part; an empty one is dropped.
void AddPart(CGroup* part, CGroup* piece) {
    if (CObject* kept = CGroup::Simplify(piece)) part->AddObject(kept);
}

}  // namespace

int CGroup::SplitAtCursor(CGroup* first, CGroup* second) {
    POSITION marked = nullptr;
    for (POSITION pos = m_members.GetHeadPosition(); pos && !marked;) {
        const POSITION at = pos;
        if (HoldsCursorMark(m_members.GetNext(pos))) marked = at;
    }
    if (!marked || !first || !second) return 0;
    int result = 0;
    CGroup* part = first;
    for (POSITION pos = m_members.GetHeadPosition(); pos;) {
        const POSITION at = pos;
        CObject* member = m_members.GetNext(pos);
        if (at != marked) {
            if (CObject* copy = CloneObject(member)) part->AddObject(copy);
            continue;
        }
        part = second;
        if (IsGroup(member)) {
            auto* head = new CGroup;
            auto* tail = new CGroup;
            result = static_cast<CGroup*>(member)->SplitAtCursor(head, tail);
            AddPart(first, head);
            AddPart(second, tail);
            if (!result) return 0;
            continue;
        }
        CStitch* stitch = GetObjectStitch(member);
        ObjectPath path;
        int index = 0;
        stitch->PathToSelectedPoint(path, &index);
        CObject* head = CloneObject(member);
        CStitch* headStitch = GetObjectStitch(head);
        const int rest = stitch->CountFromPath(path);
        CObject* tail = nullptr;
        if (headStitch && stitch->ClassifyPath(path) != 2)
            tail = headStitch->SplitInTwo(head, stitch->GetPointCount() - rest + 1, rest - 1, 0, 0);
        if (head) first->AddObject(head);
        if (tail) second->AddObject(tail);
        result = tail ? 2 : 3;
    }
    // The copies do not carry the cursor's mark.
    ClearGroupOrStitchPointSelection(first);
    ClearGroupOrStitchPointSelection(second);
    return result;
}

int CGroup::GetStitchAttr(int query, int value) const {
    const CStitch* stitch = GetObjectStitch(FindStitchMember(query, value, false));
    if (!stitch) return -1;
    if (value) {
        const CNeedleStitch* block = stitch->GetFirstBlock(1);
        return block ? block->GetAttr() : -1;
    }
    const int attr = stitch->GetFirstAttr();
    return query || attr >= 0 ? attr : stitch->GetLeadingAttr();
}

void CGroup::MarkUsedColours(int* table, int count) const {
    for (POSITION pos = m_members.GetHeadPosition(); pos;) {
        CObject* m = m_members.GetNext(pos);
        if (IsGroup(m)) {
            static_cast<CGroup*>(m)->MarkUsedColours(table, count);
        } else if (const CStitch* stitch = GetObjectStitch(m)) {
            int selected = 0, editing = 0;
            GetObjectStateFlags(m, selected, editing);
            stitch->MarkUsedColours(table, count, selected || editing);
        }
    }
}

namespace {

// A clone of obj with its point selection cleared.
CObject* CleanClone(const CObject* obj) {
    CObject* copy = CloneObject(obj);
    if (copy) ClearGroupOrStitchPointSelection(copy);
    return copy;
}

void AddClone(CGroup* to, const CObject* obj) {
    if (CObject* copy = CloneObject(obj)) to->AddObject(copy);
}

// Splits one stitch member at its selected point: 2 into both groups, 3 a
// whole clone into the first, 0 nothing selected.
int SplitMember(CObject* m, CGroup* first, CGroup* second) {
    CStitch* stitch = GetObjectStitch(m);
    if (!stitch || !HasGroupOrStitchPointSelection(m)) return 0;
    ObjectPath path;
    int index = 0;
    if (!stitch->PathToSelectedPoint(path, &index)) return 0;
    const NeedlePoint* last = stitch->GetLastPoint(0);
    if (!last || last->IsSelected()) {
        if (CObject* copy = CleanClone(m)) first->AddObject(copy);
        return 3;
    }
    CObject* halves = stitch->SplitAtPathOf(m, path, 0);
    auto* pair = dynamic_cast<CGroup*>(halves);
    if (!pair || pair->m_members.GetCount() != 2) {
        delete halves;
        if (CObject* copy = CleanClone(m)) first->AddObject(copy);
        return 3;
    }
    first->AddObject(pair->m_members.RemoveHead());
    second->AddObject(pair->m_members.RemoveHead());
    delete pair;
    return 2;
}

}  // namespace

int CGroup::SplitAtCurrentPoint(CGroup* first, CGroup* second) {
    if (m_members.IsEmpty() || !first || !second) return 0;
    int answer = 0;
    for (POSITION pos = m_members.GetHeadPosition(); pos;) {
        CObject* m = m_members.GetNext(pos);
        if (answer) {
            AddClone(second, m);
            continue;
        }
        if (IsGroup(m)) {
            auto* a = new CGroup;
            auto* b = new CGroup;
            answer = static_cast<CGroup*>(m)->SplitAtCurrentPoint(a, b);
            first->AddObject(a);
            if (answer) second->AddObject(b);
            else delete b;
            continue;
        }
        answer = SplitMember(m, first, second);
        if (!answer) AddClone(first, m);
    }
    first->RecalcBounds();
    if (answer) second->RecalcBounds();
    return answer;
}

int CGroup::SplitSelection(CGroup* result) {
    if (!result) return 0;
    int split = 0;
    for (POSITION pos = m_members.GetHeadPosition(); pos;) {
        CObject* m = m_members.GetNext(pos);
        if (IsGroup(m)) {
            auto* inner = new CGroup;
            split |= static_cast<CGroup*>(m)->SplitSelection(inner);
            result->AddObject(inner);
            continue;
        }
        CStitch* stitch = GetObjectStitch(m);
        if (!stitch || !stitch->HasPicked()) {
            AddClone(result, m);
            continue;
        }
        CObject* piece = stitch->CutOutPicked(m);
        if (!piece) continue;
        split = 1;
        if (auto* g = dynamic_cast<CGroup*>(piece)) {
            while (!g->m_members.IsEmpty()) result->AddObject(g->m_members.RemoveHead());
            delete g;
        } else {
            result->AddObject(piece);
        }
    }
    result->RecalcBounds();
    return split;
}

bool CGroup::CollectStitchBlocks(CStitch& target) {
    bool moved = false;
    VisitGroupOrStitch(this, [&](CStitch& own) {
        if (&own == &target) return false;
        while (!own.Blocks().IsEmpty()) {
            target.Blocks().AddTail(own.Blocks().RemoveHead());
            moved = true;
        }
        return false;
    });
    return moved;
}

int CGroup::ApplyStitchCommand(int code) {
    int applied = 0;
    for (POSITION pos = m_members.GetTailPosition(); pos;) {
        CObject* m = m_members.GetPrev(pos);
        if (IsGroup(m)) {
            applied |= static_cast<CGroup*>(m)->ApplyStitchCommand(code);
        } else if (CStitch* stitch = GetObjectStitch(m)) {
            applied |= stitch->ApplyCommand(code);
        }
    }
    return applied ? 1 : 0;
}

int CGroup::CountPoints() const {
    int n = 0;
    for (POSITION pos = m_members.GetHeadPosition(); pos;) n += GetGroupOrStitchCount(m_members.GetNext(pos));
    return n;
}

int CGroup::IsStitchEmpty() const {
    for (POSITION pos = m_members.GetHeadPosition(); pos;)
        if (!IsGroupOrStitchEmpty(m_members.GetNext(pos))) return 0;
    return 1;
}

int CGroup::HasPointSelection() const {
    for (POSITION pos = m_members.GetHeadPosition(); pos;)
        if (HasGroupOrStitchPointSelection(m_members.GetNext(pos))) return 1;
    return 0;
}

int CGroup::ClearPointSelection() {
    for (POSITION pos = m_members.GetHeadPosition(); pos;) {
        CObject* m = m_members.GetNext(pos);
        if (HasGroupOrStitchPointSelection(m)) return ClearGroupOrStitchPointSelection(m) ? 1 : 0;
    }
    return 0;
}

int CGroup::DeselectPoints() {
    int n = 0;
    for (POSITION pos = m_members.GetHeadPosition(); pos;) n += ClearGroupOrStitchPickedPoints(m_members.GetNext(pos));
    return n;
}

int CGroup::HasFunctionCode(int code) const {
    int any = 0;
    for (POSITION pos = m_members.GetHeadPosition(); pos;)
        any |= HasGroupOrStitchFunctionCode(m_members.GetNext(pos), code) ? 1 : 0;
    return any;
}

int CGroup::GetEndPoints(POINT* first, POINT* last) const {
    auto isOutline = [](const CObject* m) {
        const ObjectStyle* style = GetObjectRoleField(m);
        return style && style->role == kRoleOutline;
    };
    POINT scratch;
    int found = 0;
    for (POSITION pos = m_members.GetHeadPosition(); pos && !found;) {
        const CObject* m = m_members.GetNext(pos);
        if (isOutline(m) && GetObjectEndPoints(m, first ? first : &scratch, &scratch)) found = 1;
    }
    for (POSITION pos = m_members.GetTailPosition(); pos;) {
        const CObject* m = m_members.GetPrev(pos);
        if (isOutline(m) && GetObjectEndPoints(m, &scratch, last ? last : &scratch)) break;
    }
    return found;
}

int CGroup::PickPointAtPoint(int x, int y, int add, int mode, ObjectPath& path, ObjectCriteria* filter,
                             PointPickRequest& request) {
    return PickPointsInList(
        m_members, IsHeaderVisible(&m_header) != 0, m_header.bounds, x, y, add, mode, path, filter, request,
        [this] { return CountPoints(); },
        [&path](POSITION at, int depth) {
            // The member goes in front of what it added for itself: paths are
            // built from the inside out.
            if (path.count >= ObjectPath::kMaxDepth) --path.count;
            for (int i = path.count; i > depth; --i) path.positions[i] = path.positions[i - 1];
            path.positions[depth] = at;
            ++path.count;
        });
}

void CGroup::MeasureSelection(int* budget, RECT& rect, int* first) {
    if (!FirstMemberPasses()) return;
    WhileBudget(m_members, budget, [&](CObject* m) { MeasureGroupOrStitchSelection(m, budget, rect, first); });
}

void CGroup::GetSelectionExtent(int* count, RECT& rect) {
    if (!FirstMemberPasses()) return;
    for (POSITION pos = m_members.GetHeadPosition(); pos;) GetGroupOrStitchSelectionExtent(m_members.GetNext(pos), count, rect);
}

void CGroup::MoveSelectedPoints(int dx, int dy, int* budget) {
    WhileBudget(m_members, budget, [&](CObject* m) { MoveGroupOrStitchSelection(m, dx, dy, budget); });
}

void CGroup::TransformSelectedPoints(const AffineMatrix& m, int* budget) {
    WhileBudget(m_members, budget, [&](CObject* member) { TransformGroupOrStitchSelection(member, m, budget); });
}

int CGroup::DeleteSelectedPoints(int* budget, int mode) {
    int any = 0;
    WhileBudget(m_members, budget, [&](CObject* m) {
        if (DeleteGroupOrStitchSelection(m, budget, mode)) any = 1;
    });
    return any;
}

int CGroup::HitSelection(int* budget, int kind, int code) {
    if (!FirstMemberPasses()) return 0;
    int hit = 0;
    for (POSITION pos = m_members.GetHeadPosition(); pos && !hit && budget && *budget > 0;)
        hit = HitGroupOrStitchSelection(m_members.GetNext(pos), budget, kind, code);
    return hit ? 1 : 0;
}

void CGroup::DragSelectedPoint(int kind, int code, int newKind, int newCode, int* budget) {
    WhileBudget(m_members, budget,
                [&](CObject* m) { DragGroupOrStitchSelection(m, kind, code, newKind, newCode, budget); });
}

void CGroup::ResolveBlockAttributes(int* first, int* last) {
    VisitGroupOrStitch(this, [&](CStitch& stitch) {
        stitch.PropagateAttributes(first, last);
        return false;
    });
}

void CGroup::CompactStitches(int* first, int* last) {
    for (POSITION pos = m_members.GetHeadPosition(); pos;) CompactGroupOrStitch(m_members.GetNext(pos), first, last);
}

int CGroup::RenumberStitches(int* first, int* last) {
    int changed = 0;
    for (POSITION pos = m_members.GetHeadPosition(); pos;)
        changed |= RenumberGroupOrStitchBlocks(m_members.GetNext(pos), first, last);
    return changed;
}

int CGroup::TidyPoints(ShortStitchState& rule, int test) {
    int changed = 0;
    for (POSITION pos = m_members.GetHeadPosition(); pos;) {
        changed |= TidyGroupOrStitchPoints(m_members.GetNext(pos), rule, test);
        if (test && changed) return 1;
    }
    if (!test && changed) RecalcBounds();
    return changed;
}

void CGroup::CopySelection(CStitch& target) {
    if (!FirstMemberPasses()) return;
    for (POSITION pos = m_members.GetHeadPosition(); pos;) CopyGroupOrStitchSelection(m_members.GetNext(pos), target);
}
