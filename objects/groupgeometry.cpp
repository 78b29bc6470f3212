// The group's geometry, selection, drawing and the attributes and requests
// it passes to its members.
#include "foundation/hittest.h"
#include "foundation/objectcriteria.h"
#include "foundation/objectlist.h"
#include "foundation/units.h"
#include "geometry/distance.h"
#include "geometry/matrix.h"
#include "geometry/rectvisible.h"
#include "objects/group.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/dispatch/objectstitches.h"
#include "objects/curves/polyline.h"
#include "view/drawcontext.h"

namespace {

// Carries out geometry, selection, attribute and drawing operations on a group by passing them to
// its members and combining the answers. The header bounds and the stitch rectangle are caches
// over the members: RecalcBounds rebuilds both from the bottom up, while Offset normally just
// shifts them. The point, rectangle and lasso selections each work out a hit and leave the change
// of state to SelectByMode, which passes the resulting flag to the members. ApplyRequest can also
// replace members in place, and Draw keeps the drawing state moving even when the group is not
// painted.
constexpr int kSelectKeep = 1;
constexpr int kSelectToggle = 2;
constexpr int kTestOnly = -1;
constexpr int kAnyMemberMode = 3;

bool IsGroup(const CObject* obj) { return ObjectTypeOf(obj) == ObjectType::Group; }

// GetNext advances pos before fn runs. fn's answer is ignored, so there is no early exit; walks
// that must stop at a hit are written out as loops.
template <class Fn>
void ForEachMember(const CObList& members, Fn&& fn) {
    for (POSITION pos = members.GetHeadPosition(); pos;) fn(members.GetNext(pos));
}

}  // namespace

// ---- geometry ----

RECT CGroup::RecalcBounds() {
    m_header.bounds = {0, 0, 0, 0};
    ForEachMember(m_members, [this](CObject* m) {
        RECT r;
        // A member group is measured afresh instead of being asked for its stored bounds, so stale
        // bounds at any depth are corrected on the way up.
        if (IsGroup(m)) r = static_cast<CGroup*>(m)->RecalcBounds();
        else if (!GetObjectRect(m, r)) return;
        UnionBoundsRect(m_header.bounds, r);
    });
    // An empty group ends with zero bounds but keeps its old centre, as there is nothing to centre
    // on.
    if (!m_members.IsEmpty()) DrawObjectHeader::UpdateCentre(&m_header, 1);
    RecalcStitchRect();
    return m_header.bounds;
}

void CGroup::RecalcStitchRect() {
    m_rcStitch = {0, 0, 0, 0};
    ForEachMember(m_members, [this](CObject* m) {
        RECT r;
        if (IsGroup(m)) {
            static_cast<CGroup*>(m)->RecalcStitchRect();
            r = static_cast<CGroup*>(m)->m_rcStitch;
        } else if (!GetGroupOrStitchRect(m, r)) {
            // Leaves only the lambda: a member without a stitch rectangle is skipped and the walk
            // goes on.
            return;
        }
        UnionBoundsRect(m_rcStitch, r);
    });
}

int CGroup::Transform(const AffineMatrix* m, int x, int y, int setPoint) {
    if (m_members.IsEmpty() || !m) return 0;
    // The reference point is taken before the bounds are recomputed, which
    // centres it: it follows the transform once.
    POINT handle{m_header.refX, m_header.refY};
    int any = 0;
    // The |= does not short-circuit, so each member is transformed even after one has reported a
    // change.
    ForEachMember(m_members, [&](CObject* member) { any |= TransformObject(member, m, nullptr, x, y, 0, 0); });
    if (any) RecalcBounds();
    // A nonzero setPoint pins the reference point to x, y and is itself the answer; otherwise the
    // point saved above is transformed and put back over the one RecalcBounds set. The answer is 0
    // only for an empty group or a null matrix.
    if (setPoint) {
        m_header.refX = x;
        m_header.refY = y;
        return setPoint;
    }
    TransformPoint(handle, *m);
    m_header.refX = handle.x;
    m_header.refY = handle.y;
    return 1;
}

int CGroup::Offset(int dx, int dy) {
    int any = 0;
    ForEachMember(m_members, [&](CObject* m) { any |= OffsetObject(m, dx, dy); });
    if (!any) return 0;
    DrawObjectHeader::Offset(&m_header, dx, dy);
    const RECT zero = {0, 0, 0, 0};
    // A zero rectangle is measured rather than shifted: moved by (10, 5) it would become {10, 5,
    // 10, 5} and no longer read as unset. The members have already moved by now, so the measured
    // rectangle must not be shifted again.
    if (EqualRect(&m_rcStitch, &zero)) RecalcStitchRect();
    else OffsetRect(&m_rcStitch, dx, dy);
    return 1;
}

int CGroup::GetLength(double* a, double* b) const {
    double sumA = 0.0, sumB = 0.0;
    ForEachMember(m_members, [&](CObject* m) {
        double ma = 0.0, mb = 0.0;
        // A member without a length adds nothing. The answer is 1 even for an empty group, with
        // both sums 0, and either output pointer may be null.
        if (!GetObjectLength(m, &ma, &mb)) return;
        sumA += ma;
        sumB += mb;
    });
    if (a) *a = sumA;
    if (b) *b = sumB;
    return 1;
}

bool CGroup::PtInside(int x, int y) const {
    for (POSITION pos = m_members.GetHeadPosition(); pos;)
        if (IsPointOnObject(m_members.GetNext(pos), x, y)) return true;
    return false;
}

// ---- selection and editing ----

void CGroup::SetSelected(int flag) {
    m_bSelected = flag;
    ForEachMember(m_members, [this](CObject* m) { SelectDrawObject(m, m_bSelected, nullptr); });
}

// Mode 0 makes the flag follow the hit, and mode 1 can set it but never clears it. Mode 2 flips it
// on a hit and keeps it on a miss: selected and hit gives 0, selected and missed stays 1,
// unselected and hit gives 1. Another mode leaves the flag alone. out is written only when the
// group ends up selected, so callers must not read it after an answer of 0.
int CGroup::SelectByMode(int hit, RECT* out, int mode) {
    if (mode == 0) {
        m_bSelected = hit ? 1 : 0;
    } else if (mode == kSelectKeep) {
        if (!m_bSelected) m_bSelected = hit ? 1 : 0;
    } else if (mode == kSelectToggle) {
        if (m_bSelected && hit) m_bSelected = 0;
        else if (m_bSelected || hit) m_bSelected = 1;
    }
    if (m_bSelected && out) *out = m_header.bounds;
    // The members are told even when the flag did not change, which brings any member whose state
    // differs back in line with the group.
    ForEachMember(m_members, [this](CObject* m) { SelectDrawObject(m, m_bSelected, nullptr); });
    return m_bSelected;
}

int CGroup::SelectAtPoint(int x, int y, RECT* out, int mode, PickRequest* request) {
    if (m_members.IsEmpty() || !IsHeaderVisible(&m_header) || (request && request->second)) return 0;
    // In this mode a selected group stays selected whatever the hit, so the search is skipped.
    if (mode == kSelectKeep && m_bSelected) {
        if (out) *out = m_header.bounds;
        return 1;
    }
    const POINT p{x, y};
    int hit = 0;
    // With a search mode the bounds are only a coarse filter, grown by the pick distance on a
    // copy: a distance of 2.6 adds 3 on each side. The members then decide, asked in test-only
    // mode so that the group settles the selection as a whole.
    if (request && request->searchMode != 0) {
        RECT r = m_header.bounds;
        const int grow = std::abs(RoundToNearest(request->hit.tolerance.curvePickDistance));
        InflateRect(&r, grow, grow);
        if (PtInRect(&r, p)) {
            for (POSITION pos = m_members.GetHeadPosition(); pos && !hit;)
                hit = SelectObjectAtPoint(m_members.GetNext(pos), x, y, out, kTestOnly, request, nullptr) ? 1 : 0;
        }
    } else {
        // PtInRect leaves out the right and bottom edges: with bounds {0, 0, 10, 10} the point
        // (10, 5) misses.
        hit = PtInRect(&m_header.bounds, p) ? 1 : 0;
    }
    // Answered before SelectByMode, so a test changes no flag and reaches no member's selection.
    if (mode == kTestOnly) return hit;
    return SelectByMode(hit, out, mode);
}

int CGroup::SelectInRect(const RECT& rect, RECT* out, int mode) {
    if (m_members.IsEmpty() || !IsHeaderVisible(&m_header)) return 0;
    if (mode == kSelectKeep && m_bSelected) {
        if (out) *out = m_header.bounds;
        return 1;
    }
    const RECT& b = m_header.bounds;
    // The diagonal of the bounds stands for the whole group here; the members themselves are not
    // tested.
    const int hit = SegmentInRect(POINT{b.left, b.top}, POINT{b.right, b.bottom}, rect) ? 1 : 0;
    return SelectByMode(hit, out, mode);
}

int CGroup::SelectInLasso(const CPolyLine* lasso, const int* request, RECT* out, int mode) {
    if (m_members.IsEmpty() || !IsHeaderVisible(&m_header)) return 0;
    if (mode == kSelectKeep && m_bSelected) {
        if (out) *out = m_header.bounds;
        return 1;
    }
    int hit = 0;
    if (lasso && RectsIntersect(lasso->m_header.bounds, m_header.bounds)) {
        CObArray leaves;
        // Nested groups are flattened and empty ones dropped, so the lasso is judged leaf by leaf.
        CollectLeaves(leaves, 1, 1);
        // Without a request, or with 0 in its first word, every leaf must be caught; otherwise one
        // is enough. For leaves answering 1, 0, 1 the first rule stops at the second leaf with 0,
        // the other at the first leaf with 1.
        const bool all = !request || request[0] == 0;
        hit = all ? 1 : 0;
        for (INT_PTR i = 0; i < leaves.GetSize(); ++i) {
            // The leaves get the caller's mode, not the test-only one. Whatever state that leaves
            // them in, SelectByMode hands the group's final flag to the members afterwards.
            const int one = SelectObjectInLasso(leaves[i], lasso, request, out, mode, nullptr) ? 1 : 0;
            if (all && !one) {
                hit = 0;
                break;
            }
            if (!all && one) {
                hit = 1;
                break;
            }
        }
    }
    return SelectByMode(hit, out, mode);
}

int CGroup::IsSelectable(const PickRequest* filter) const {
    if (!IsHeaderVisible(&m_header)) return 0;
    // A visible group without members counts as selectable; this also keeps GetHead below from
    // being called on an empty list.
    if (m_members.IsEmpty()) return 1;
    if (filter && filter->requestMode == kAnyMemberMode) {
        for (POSITION pos = m_members.GetHeadPosition(); pos;)
            if (IsObjectSelectable(m_members.GetNext(pos), filter)) return 1;
        return 0;
    }
    // The first member decides.
    return IsObjectSelectable(m_members.GetHead(), filter) ? 1 : 0;
}

int CGroup::ClearEditing() {
    // Only the group's own flag is cleared; the members keep theirs, unlike with SetEditingDeep.
    m_bEditing = 0;
    return 0;
}

int CGroup::SetEditingDeep(int flag, const PickRequest* filter) {
    // Only switching on can be refused; a flag of 0 skips the test, so editing can be ended on a
    // group that is no longer selectable. A refusal answers the unchanged flag.
    if (flag && !IsObjectSelectable(this, filter)) return m_bEditing;
    m_bEditing = flag;
    ForEachMember(m_members, [&](CObject* m) { SetObjectEditingDeep(m, flag, filter); });
    return m_bEditing;
}

int CGroup::HitTest(int x, int y, const ViewMapping* mapping, int* hitKind, HitTestInfo& info, int flags) {
    constexpr int kFirstHitMode = 1;
    constexpr int kLastHitMode = 3;
    if (info.searchWord < kFirstHitMode || info.searchWord > kLastHitMode) return -1;
    info.Init(this);
    for (POSITION pos = m_members.GetHeadPosition(); pos;) {
        const POSITION at = pos;
        const int r = HitTestObjectNode(m_members.GetNext(pos), x, y, mapping, hitKind, info, flags);
        // An answer of 0 is a hit too; only negative values mean a miss. The first member in list
        // order to answer wins.
        if (r >= 0) {
            // Set after the member's own test, so the position stored here is the one in this
            // group's list.
            info.hitObject = at;
            return r;
        }
    }
    return -1;
}

// ---- attributes passed to the members ----

int CGroup::SetColor(COLORREF colour, int paletteIndex) {
    ForEachMember(m_members, [&](CObject* m) { SetObjectColor(m, colour, paletteIndex); });
    // Reports whether there were members to colour, not whether any of them took the colour.
    return m_members.IsEmpty() ? 0 : 1;
}

void CGroup::SetRole(int role) {
    ForEachMember(m_members, [role](CObject* m) { SetObjectRole(m, role); });
}

int CGroup::SetVisibleState(int flag) {
    ForEachMember(m_members, [flag](CObject* m) { SetObjectVisibleState(m, flag); });
    // A nonzero flag empties the bounds and 0 measures them again. The members must be switched
    // first, because the new bounds are read from them.
    if (flag) m_header.bounds = {0, 0, 0, 0};
    else RecalcBounds();
    return 1;
}

int CGroup::SetStitchState(int flag) {
    m_rcStitch = {0, 0, 0, 0};
    ForEachMember(m_members, [&](CObject* m) {
        // The state is set before the rectangle is asked for, so the union reflects the new state.
        // With a nonzero flag the stitch rectangle stays zero.
        SetGroupOrStitchState(m, flag);
        RECT r;
        if (!flag && GetGroupOrStitchRect(m, r)) UnionBoundsRect(m_rcStitch, r);
    });
    return 1;
}

void CGroup::SetHeaderFlagsDeep(const DrawObjectHeader* source, int mask) {
    DrawObjectHeader::ApplyLayerFlags(&m_header, source, mask);
    ForEachMember(m_members, [&](CObject* m) {
        if (IsGroup(m)) static_cast<CGroup*>(m)->SetHeaderFlagsDeep(source, mask);
        else DrawObjectHeader::ApplyLayerFlags(GetObjectHeader(m), source, mask);
    });
}

int CGroup::TestHeaderFlags(const void* reference, int bits) const {
    constexpr int kLowBits = 0xF;
    int answer = DrawObjectHeader::GetFlagMask(&m_header, reference, bits);
    // The walk ends once all the wanted low bits have been found: for bits 6, a group answering 2
    // and a first member answering 4 make 6, and the second member is not asked. With no low bits
    // wanted, no member is asked at all.
    const int wanted = bits & kLowBits;
    for (POSITION pos = m_members.GetHeadPosition(); pos && (answer & wanted) != wanted;)
        answer |= TestObjectHeaderFlags(m_members.GetNext(pos), reference, bits);
    return answer;
}

void CGroup::SetHeaderFlagBits(int bits, int on, int categoryMask) {
    // Group headers take the flags whatever the category mask says; the mask filters only the
    // leaves.
    DrawObjectHeader::SetFlags(&m_header, on, bits);
    ForEachMember(m_members, [&](CObject* m) {
        if (IsGroup(m)) {
            static_cast<CGroup*>(m)->SetHeaderFlagBits(bits, on, categoryMask);
            return;
        }
        const int category = GetObjectCategory(ObjectTypeOf(m));
        // A mask of -1 accepts each leaf. Otherwise bit n stands for category n, so mask 2 selects
        // category 1. Category -1 is turned away before the shift, as shifting by a negative count
        // is undefined.
        if (categoryMask != -1 && (category == -1 || !(categoryMask & (1 << category)))) return;
        DrawObjectHeader::SetFlags(GetObjectHeader(m), on, bits);
    });
}

void CGroup::CollectOutlineCurves(CObArray& out) const {
    ForEachMember(m_members, [&](CObject* m) { CollectObjectOutlines(m, out); });
}

namespace {

// What the group does with a member that converted.
enum RequestClass { kStop = 0, kRecordAndStop = 1, kWalkOn = 3, kReplace = 4, kPlain = 5 };

// An operation not listed becomes kStop, and ApplyRequest then gives up before reaching a member.
// kWalkOn and kPlain both carry on through the members, but only kPlain has the bounds refitted at
// the end.
RequestClass ClassOf(int op) {
    switch (op) {
    case 400: case 401: case 403: case 404: return kRecordAndStop;
    case 402: return kWalkOn;
    case 201: case 202: return kReplace;
    case 0: case 1: case 2: case 3: case 100: case 101: case 102: case 103: case 200: case 300: return kPlain;
    default: return kStop;
    }
}

}  // namespace

CObject* CGroup::ApplyRequest(DocOpRequest* request, int testOnly) {
    if (!request || m_members.IsEmpty() || !IsObjectSelectable(this, request->pFilter)) return nullptr;
    const RequestClass kind = ClassOf(request->op);
    if (kind == kStop) return nullptr;
    bool converted = false;
    for (POSITION pos = m_members.GetHeadPosition(); pos;) {
        const POSITION at = pos;
        CObject* m = m_members.GetNext(pos);
        CObject* result = ApplyObjectOperation(m, request, testOnly);
        if (!result) continue;
        converted = true;
        // A test ends at the first member that would convert, before the path or the list is
        // changed here.
        if (testOnly) return this;
        if (kind == kRecordAndStop) {
            // Added after the member's own call has returned, so any step added during that call
            // comes before this one in the path.
            request->path.Add(at);
            return this;
        }
        // A result equal to m was converted in place and needs no swap. Otherwise the selected and
        // editing states are read from the old member before it is deleted, and SetAt puts the
        // result at the same position, which keeps the list order.
        if (kind == kReplace && result != m) {
            int selected = 0, editing = 0;
            GetObjectStateFlags(m, selected, editing);
            SelectDrawObject(result, selected, nullptr);
            SetObjectEditing(result, editing, nullptr);
            m_members.SetAt(at, result);
            delete m;
        }
    }
    if (converted && (kind == kReplace || kind == kPlain)) RecalcBounds();
    return converted ? this : nullptr;
}

int CGroup::Draw(DrawContext* ctx) {
    if (m_members.IsEmpty() || !ctx) return 0;
    const bool everything = ctx->pSwitches && ctx->pSwitches->shadedPicture;
    // A shaded picture skips both tests and draws regardless of header and view.
    if (!everything && (!IsObjectDrawable(&m_header, nullptr, ctx) || !IsRectVisibleInContext(*ctx, m_header.bounds, 1))) {
        // A group that is not painted still runs these three steps over its members, in this
        // order, so the state held in the context moves past them. Returning early without them
        // would leave that state as it was before the group.
        AdvanceDrawState(*ctx);
        CaptureDrawEndState(*ctx);
        DrawSequinPass(*ctx);
        return 0;
    }
    ForEachMember(m_members, [ctx](CObject* m) { DrawObject(m, ctx); });
    return 1;
}

void CGroup::AdvanceDrawState(DrawContext& ctx) { AdvanceListDrawState(m_members, ctx); }

int CGroup::CaptureDrawEndState(DrawContext& ctx) { return CaptureListDrawEndState(m_members, ctx); }

int CGroup::DrawSequinPass(DrawContext& ctx) { return ListCodePass(m_members, ctx); }
