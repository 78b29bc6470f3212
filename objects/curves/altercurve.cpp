/*
 * Keeps a column shape as two curves and does its work by passing a call to both sides and
 * combining the answers. The object has its own header and style; the header's bounds are the
 * union of the sides' stored bounds, so RecalcBounds has to run after the sides have brought
 * theirs up to date. The i-th nodes of the sides belong together, and the cross lines between them
 * are drawn by inversion, so an edit draws them once before the nodes change and once after.
 * m_nActiveSide steers interactive input and is -1 while none runs. EqualizeSides restores equal
 * node counts, and reading the buffer form ends with it.
 */
#include "objects/curves/altercurve.h"

#include <algorithm>

#include "document/designinfo.h"
#include "foundation/memarena.h"
#include "foundation/objectlist.h"
#include "foundation/units.h"
#include "foundation/viewmapping.h"
#include "geometry/distance.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/curves/polyline.h"
#include "platform/base/archive.h"
#include "platform/base/file.h"
#include "platform/gdi/dc.h"
#include "view/drawcontext.h"

// The schema number here is separate from the version word that Serialize stores in the record
// itself.
IMPLEMENT_SERIAL(CAlterCurve, CObject, 0)

namespace {
// The type word that starts a curve side in the buffer form.
constexpr int kCurveBufferType = 4;

// One special point code on either side is enough to drop the pair. Drawing, counting and listing
// the pairs share this test, so they agree on which pairs qualify.
bool CarriesCrossLine(const CurveNode& a, const CurveNode& b) {
    return IsNotSpecialPointCode(a.code) && IsNotSpecialPointCode(b.code);
}

// Calls f(node0, node1) for every pair, walked from the heads until either
// side ends.
template <class F>
void ForEachPair(const CCurve& s0, const CCurve& s1, F f) {
    // Sides of 5 and 3 nodes give 3 calls; the two extra nodes of the longer side are passed over.
    POSITION p = s0.m_nodes.GetHeadPosition(), q = s1.m_nodes.GetHeadPosition();
    while (p && q) {
        // GetNext moves p and q on, so the positions of the current nodes are saved first for f.
        const POSITION pp = p, qq = q;
        // The cast hands f plain references although the sides are const; a callback that writes
        // through them changes a curve its caller holds as const.
        CurveNode& a = const_cast<CCurveNodeList&>(s0.m_nodes).GetNext(p);
        CurveNode& b = const_cast<CCurveNodeList&>(s1.m_nodes).GetNext(q);
        f(a, b, pp, qq);
    }
}

// A short read returns false and leaves v as it was.
bool ReadInt(CFile& file, int& v) {
    BYTE b[4];
    if (file.Read(b, 4) != 4) return false;
    // The word is stored low byte first: 04 00 00 00 gives 4. The top byte is widened to unsigned
    // before the shift, because a value of 128 or more would run into the sign bit of an int.
    v = static_cast<int>(b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<unsigned>(b[3]) << 24));
    return true;
}
}  // namespace

// The 10 is the block size by which the list allocates its nodes, not a limit on its length.
CAlterCurve::CAlterCurve() : m_history(10) {
    DrawObjectHeader::Init(&m_header);
    m_header.type = kTypeCode;
    ObjectStyle::Init(&m_style);
}

// CObList frees only its own nodes, so the objects it points to are deleted here: whatever is put
// into m_history belongs to this curve.
CAlterCurve::~CAlterCurve() {
    while (!m_history.IsEmpty()) delete m_history.RemoveTail();
}

void CAlterCurve::Serialize(CArchive& ar) {
    int version = kCurrentVersion;
    if (ar.IsStoring()) {
        ar << version;
    } else {
        // The version is checked before anything else is read; the throw leaves the members as
        // they were.
        ar >> version;
        // Any other version would read the sides out of step.
        if (version != kCurrentVersion)
            AfxThrowArchiveException(CArchiveException::badVersion, nullptr, "CAlterCurve");
    }
    // This one sequence serves both storing and loading, so its order is the record format:
    // header, style, side 0, side 1.
    SerializeDrawObjectHeader(ar, m_header);
    SerializeObjectStyle(ar, m_style);
    m_side[0].Serialize(ar);
    m_side[1].Serialize(ar);
    // The sides advance the shared counter themselves.
    ShowObjectStorageProgress(ar);
}

// ---- creation and copying ------------------------------------------------------

CAlterCurve* CAlterCurve::Clone() const {
    // The caller owns the new object.
    auto* c = new CAlterCurve;
    c->CopyFrom(this);
    return c;
}

// Copies header, style and both sides. The object's own input side, selection and editing flags
// and history are not copied, so a clone starts with the constructor's values for them.
void CAlterCurve::CopyFrom(const CAlterCurve* source) {
    if (!source || source == this) return;
    m_header = source->m_header;
    m_style = source->m_style;
    for (int s = 0; s < 2; ++s) m_side[s].CopyFrom(&source->m_side[s]);
}

int CAlterCurve::CopyStyleChanged(const CObject* other) {
    // The cast gives null for a null pointer as well as for another class, and both cases return 0
    // with the style unchanged.
    const auto* o = dynamic_cast<const CAlterCurve*>(other);
    return o ? ObjectStyle::CopyChanged(&m_style, &o->m_style) : 0;
}

// The list holds bare pointers, so whoever empties it has to delete the copies. A side for which
// CreateCopy gives null is skipped.
int CAlterCurve::AppendSideCopies(CObList* list) const {
    if (!list) return 0;
    int added = 0;
    for (const CCurve& side : m_side) {
        if (CCurve* copy = CCurve::CreateCopy(&side)) {
            list->AddTail(copy);
            added = 1;
        }
    }
    return added;
}

// ---- whole object --------------------------------------------------------------

void CAlterCurve::Draw(DrawContext* ctx) {
    if (!ctx || (ctx->pSwitches && ctx->pSwitches->shadedPicture)) return;
    // During node editing an ordinary draw call does nothing; only a context with drawEditing set
    // gets the shape.
    if (m_bNodeEditing && !ctx->drawEditing) return;
    const int emphasis = SuspendEmphasis(ctx);
    m_side[0].Draw(ctx, FALSE);
    // The switch goes back before side 1 is drawn, which also leaves the context as the caller set
    // it.
    RestoreEmphasis(ctx, emphasis);
    m_side[1].Draw(ctx, FALSE);
    DrawCrossLines(ctx);
}

int CAlterCurve::SuspendEmphasis(DrawContext* ctx) {
    if (!ctx) return 0;
    const int saved = ctx->primaryOutline;
    ctx->primaryOutline = 0;
    return saved;
}

void CAlterCurve::RestoreEmphasis(DrawContext* ctx, int saved) {
    if (ctx) ctx->primaryOutline = saved;
}

void CAlterCurve::DrawNodeMarks(DrawContext* ctx) {
    for (CCurve& side : m_side) side.DrawAllNodeMarks(ctx);
}

void CAlterCurve::DrawControlHandles(DrawContext* ctx) {
    for (CCurve& side : m_side) side.DrawAllControlHandles(ctx);
}

void CAlterCurve::SetSelected(BOOL flag) {
    m_bSelected = flag ? 1 : 0;
    for (CCurve& side : m_side) side.SetSelected(flag);
}

int CAlterCurve::SetEditing(BOOL flag) {
    m_bNodeEditing = flag ? 1 : 0;
    for (CCurve& side : m_side) side.SetNodeEditMode(flag);
    return flag;
}

// Turns a hit into a new selection state. Mode 1 keeps an object that is already selected, mode 2
// toggles, and other modes take the hit as it is, so a miss deselects. outBounds is written only
// when the object ends up selected.
int CAlterCurve::SetSelectedMode(BOOL hit, RECT* outBounds, int mode) {
    int result = hit ? 1 : 0;
    // In mode 2 a hit on a selected object gives 0 and a hit on an unselected one gives 1, while a
    // miss keeps the state.
    if (mode == 1 && m_bSelected) result = 1;
    else if (mode == 2) result = (m_bSelected != 0) != (hit != 0) ? 1 : 0;
    if (result && outBounds) *outBounds = m_header.bounds;
    SetSelected(result);
    return result;
}

void CAlterCurve::RecalcBounds(BOOL withHandle) {
    RECT r{0, 0, 0, 0};
    // Reads the bounds stored in the sides, not their nodes, so these must be current before the
    // call.
    for (const CCurve& side : m_side) UnionBoundsRect(r, side.m_header.bounds);
    m_header.bounds = r;
    DrawObjectHeader::UpdateCentre(&m_header, withHandle ? 1 : 0);
}

int CAlterCurve::SetVisibleState(BOOL flag) {
    for (CCurve& side : m_side) side.InvalidateBounds(flag);
    // With a non-zero flag the bounds stay an empty rectangle; with zero they are rebuilt from the
    // sides at once.
    m_header.bounds = RECT{0, 0, 0, 0};
    if (!flag) RecalcBounds(TRUE);
    return 1;
}

double CAlterCurve::GetLength() { return m_side[0].GetLength() + m_side[1].GetLength(); }

void CAlterCurve::Transform(const AffineMatrix* m, int x, int y, BOOL keepHandle) {
    for (CCurve& side : m_side) side.Transform(m, x, y, FALSE);
    RecalcBounds(!keepHandle);
    // The given point is written after RecalcBounds, which updates the header's centre data, so
    // that x and y are what remains.
    if (keepHandle) {
        m_header.refX = x;
        m_header.refY = y;
    }
}

void CAlterCurve::Offset(int dx, int dy) {
    for (CCurve& side : m_side) side.Offset(dx, dy);
    // The header moves by the same amounts as the sides, so the union need not be built again.
    DrawObjectHeader::Offset(&m_header, dx, dy);
}

// Returns the previous colour, so a caller can put it back.
COLORREF CAlterCurve::SetColor(COLORREF colour, int paletteIndex) {
    const COLORREF old = m_style.colour;
    m_style.colour = colour;
    // An index outside 0 to 99 leaves the stored index alone while the colour still changes: with
    // 100, only the colour is new here. The sides are given the index unfiltered.
    if (paletteIndex >= 0 && paletteIndex < 100) m_style.paletteIndex = paletteIndex;
    for (CCurve& side : m_side) side.SetColor(colour, paletteIndex);
    return old;
}

void CAlterCurve::SetRole(int role) {
    m_style.role = role;
    for (CCurve& side : m_side) side.m_style.role = role;
}

int CAlterCurve::ApplyVectorToSides(const RailAdjustment* adjustment) {
    // An adjustment of zero in both parts returns 0 without touching the sides; one non-zero part
    // is enough to go on.
    if (!adjustment || (adjustment->first == 0.0 && adjustment->second == 0.0)) return 0;
    if (!AdjustRailPair(&m_side[0], &m_side[1], adjustment)) return 0;
    RecalcBounds(TRUE);
    return 1;
}

// ---- selection and hits ----------------------------------------------------------

int CAlterCurve::SelectAtPoint(int x, int y, RECT* outBounds, int mode, HitRequest* request) {
    if (!IsHeaderVisible(&m_header)) return 0;
    // Adding to a selection cannot deselect, so a selected object answers at once without a hit
    // test.
    if (mode == 1 && m_bSelected) {
        if (outBounds) *outBounds = m_header.bounds;
        return m_bSelected;
    }
    // The bounds test comes first because it is cheap; the curve and outline tests below run only
    // when it succeeds.
    BOOL hit = PickBoundsContain(m_header.bounds, request, x, y);
    if (request && request->searchMode != 0) {
        // Mode 100 asks only for the inside of the column and ignores the sides as lines.
        if (hit && request->searchMode == 100) {
            hit = PtInOutline(x, y);
        } else if (hit) {
            int kind = 0;
            const bool onSide = m_side[0].HitTest(x, y, &kind, 0, &request->info, -1) == 0 ||
                                m_side[1].HitTest(x, y, &kind, 0, &request->info, -1) == 0;
            // Away from both sides, mode 1 is a miss, while modes 2 and 3 still accept a point
            // inside the outline. For other non-zero modes the bounds hit stands.
            if (!onSide && request->searchMode == 1) hit = FALSE;
            else if (!onSide && (request->searchMode == 2 || request->searchMode == 3)) hit = PtInOutline(x, y);
        }
    }
    // Mode -1 is a pure query: the selection state does not change.
    if (mode == -1) return hit;
    return SetSelectedMode(hit, outBounds, mode);
}

int CAlterCurve::SelectInRect(const RECT* rect, RECT* outBounds, int mode) {
    if (!rect) return 0;
    const RECT& b = m_header.bounds;
    // The diagonal of the stored bounds stands for the whole shape; the nodes are not looked at.
    const BOOL hit = SegmentInRect(POINT{b.left, b.top}, POINT{b.right, b.bottom}, *rect);
    return SetSelectedMode(hit, outBounds, mode);
}

int CAlterCurve::SelectInLasso(const CPolyLine* lasso, const int* lassoData, RECT* outBounds, int mode) {
    if (!IsHeaderVisible(&m_header) || !lasso) return 0;
    BOOL hit = FALSE;
    // Overlapping bounds are required before the costlier conversion of both sides to polylines.
    if (RectsIntersect(lasso->m_header.bounds, m_header.bounds)) {
        CPolyLine rail0, rail1;
        if (m_side[0].ToPolyLine(&rail0) && m_side[1].ToPolyLine(&rail1))
            hit = CPolyLine::AreInsidePolygon(lasso, &rail0, &rail1, lassoData ? *lassoData : 0);
    }
    // A miss goes through here too, since in the replacing mode it has to deselect the object.
    return SetSelectedMode(hit, outBounds, mode);
}

int CAlterCurve::PtInOutline(int x, int y) {
    // The polygon is built anew for each test, so it follows the current nodes. If a side does not
    // convert, the point counts as outside.
    CPolyLine outline;
    if (!BuildOutlinePolygon(&m_side[0], &m_side[1], &outline)) return 0;
    return outline.PtInPolygon(x, y);
}

int CAlterCurve::HitTestNode(int x, int y, int* hitKind, HitTestInfo* request, int typeMask) {
    // In tolerance modes 2 and 3 both sides compete for the hit; in the others side 0 is asked
    // first and wins where the sides overlap.
    if (request && (request->tolerance.mode == 2 || request->tolerance.mode == 3)) {
        // The nearer side wins.
        CObArray sides;
        // The array only borrows the addresses of the members; CObArray does not delete what it
        // points to.
        for (CCurve& side : m_side) sides.Add(&side);
        int index = -1;
        const int result = HitTestObjectArray(sides, x, y, hitKind, nullptr, *request, &index, typeMask);
        if (result >= 0) request->searchWord = index != 0 ? 1 : 0;
        return result;
    }
    for (int s = 0; s < 2; ++s) {
        const int result = m_side[s].HitTest(x, y, hitKind, 0, request, typeMask);
        // Zero is a valid hit result, so only a negative value means a miss. searchWord is written
        // on a hit alone and keeps its old value otherwise.
        if (result >= 0) {
            if (request) request->searchWord = s;
            return result;
        }
    }
    return -1;
}

// Returns the column as one closed ring in arena memory, which the caller must not free. Fewer
// than 4 nodes over both sides give null and a count of 0, with closed left unwritten.
EnginePoint* CAlterCurve::GetOutlinePoints(CMemArena* arena, int* count, BOOL* closed) const {
    if (count) *count = 0;
    if (!arena || m_side[0].GetNodeCount() + m_side[1].GetNodeCount() < 4) return nullptr;
    int n0 = 0, n1 = 0;
    BOOL c0 = FALSE, c1 = FALSE;
    EnginePoint* p0 = m_side[0].GetPoints(arena, &n0, &c0);
    EnginePoint* p1 = m_side[1].GetPoints(arena, &n1, &c1);
    // When only one side yields points, that side is returned alone with its own closed flag.
    if (!p0 || !p1) {
        if (count) *count = p0 ? n0 : (p1 ? n1 : 0);
        if (closed) *closed = p0 ? c0 : c1;
        return p0 ? p0 : p1;
    }
    auto* out = static_cast<EnginePoint*>(arena->Alloc(static_cast<std::size_t>(n0 + n1), sizeof(EnginePoint)));
    std::copy(p0, p0 + n0, out);
    // Side 1 is added backwards so that the ring does not cross over: A B C and D E F become A B C
    // F E D.
    std::reverse_copy(p1, p1 + n1, out + n0);
    if (count) *count = n0 + n1;
    if (closed) *closed = TRUE;
    return out;
}

// Both count pointers are required, as they are written before any check.
EnginePoint* CAlterCurve::GetSidePoints(CMemArena* arena, int* count0, int* count1) const {
    *count0 = *count1 = 0;
    if (!arena || m_side[0].GetNodeCount() + m_side[1].GetNodeCount() <= 1) return nullptr;
    int n0 = 0, n1 = 0;
    BOOL c = FALSE;
    EnginePoint* p0 = m_side[0].GetPoints(arena, &n0, &c);
    EnginePoint* p1 = p0 ? m_side[1].GetPoints(arena, &n1, &c) : nullptr;
    // The counts are filled in only after both sides gave points, so a null result comes with 0
    // and 0.
    if (!p0 || !p1) return nullptr;
    *count0 = n0;
    *count1 = n1;
    return p0;
}

// The first point is the head of side 0 and the last the tail of side 1. If one side is empty,
// both points come from the other.
int CAlterCurve::GetEndPoints(POINT* first, POINT* last) const {
    const CCurveNodeList &l0 = m_side[0].m_nodes, &l1 = m_side[1].m_nodes;
    if (l0.IsEmpty() && l1.IsEmpty()) return 0;
    const CurveNode& a = l0.IsEmpty() ? l1.GetHead() : l0.GetHead();
    const CurveNode& b = l1.IsEmpty() ? l0.GetTail() : l1.GetTail();
    if (first) *first = POINT{a.x, a.y};
    if (last) *last = POINT{b.x, b.y};
    return 1;
}

int CAlterCurve::GetEndSegments(POINT* a0, POINT* b0, POINT* a1, POINT* b1) const {
    if (m_side[0].GetNodeCount() < 2 || m_side[1].GetNodeCount() < 2) return 0;
    POINT ends[4];
    m_side[0].GetEnds(&ends[0], &ends[1]);
    m_side[1].GetEnds(&ends[2], &ends[3]);
    // The order is first and last of side 0, then first and last of side 1. Any of the four
    // pointers may be null.
    POINT* outs[4] = {a0, b0, a1, b1};
    for (int i = 0; i < 4; ++i)
        if (outs[i]) *outs[i] = ends[i];
    return 1;
}

// Pairs are formed by index, so they can be compared only when both sides have the same number of
// nodes, at least two.
bool CAlterCurve::PairsComparable() const {
    const int n = m_side[0].GetNodeCount();
    return n >= 2 && n == m_side[1].GetNodeCount();
}

int CAlterCurve::CountNodePairs() const {
    if (!PairsComparable()) return 0;
    const int last = m_side[0].GetNodeCount() - 1;
    int i = 0, count = 0;
    ForEachPair(m_side[0], m_side[1], [&](const CurveNode& a, const CurveNode& b, POSITION, POSITION) {
        // The first and last pairs are the ends of the column and are left out: with 5 nodes a
        // side, indexes 1 to 3 can count, and with 2 nodes none can.
        if (i > 0 && i < last && CarriesCrossLine(a, b)) ++count;
        ++i;
    });
    return count;
}

// Appends the inner pairs at records[*count], so a caller can collect several curves in one array.
// A max of zero or less means no limit, and the array must then be large enough.
int CAlterCurve::GetNodePairs(NodePair* records, int* count, int max) const {
    if (!records || !count || *count < 0 || (max > 0 && *count >= max) || !PairsComparable()) return 0;
    const int last = m_side[0].GetNodeCount() - 1;
    int i = 0, written = 0;
    bool full = false;
    ForEachPair(m_side[0], m_side[1], [&](const CurveNode& a, const CurveNode& b, POSITION, POSITION) {
        const bool inner = i > 0 && i < last;
        // The index advances before the early return, so skipped pairs still keep their place in
        // the numbering.
        ++i;
        // ForEachPair cannot be stopped from inside, so once full is set the remaining calls do
        // nothing.
        if (full || !inner || !CarriesCrossLine(a, b)) return;
        NodePair& r = records[*count];
        r = NodePair{};
        r.x1 = a.x;
        r.y1 = a.y;
        r.x2 = b.x;
        r.y2 = b.y;
        ++*count;
        ++written;
        if (max > 0 && *count >= max) full = true;
    });
    // Reaching max returns 0 even if no pair was left over: starting at 3 with max 5, two pairs
    // fill the array and give 0, though *count is 5 and the records are there.
    if (full) return 0;
    return written > 0 ? 1 : 0;
}

// ---- interactive input ----------------------------------------------------------------

CCurve* CAlterCurve::GetActiveCurve() { return m_nActiveSide < 0 ? nullptr : &m_side[m_nActiveSide]; }

CCurve* CAlterCurve::GetInactiveCurve() { return m_nActiveSide < 0 ? nullptr : &m_side[1 - m_nActiveSide]; }

// Takes one step back in the alternating input of the two sides. Returns 1 when there is nothing
// to step back to or a step fails, and 0 after a step or when no input is active.
int CAlterCurve::StepBackInput(DrawContext* ctx, BOOL* pending, int kind) {
    if (m_nActiveSide < 0) return 0;
    if (m_side[0].GetNodeCount() <= 1 && m_side[1].GetNodeCount() <= 1) return 1;
    if (pending && *pending) {
        CCurve* active = GetActiveCurve();
        if (active->m_nodes.IsEmpty()) return 1;
        // Kept by value, because the calls below work on this list and the point is needed for the
        // other side.
        const CurveNode remembered = active->m_nodes.GetTail();
        // Inverts the last cross line away while both nodes are still where it was drawn.
        DrawLastCrossLine(ctx);
        if (active->SetLastNodeKind(ctx, kind)) return 1;
        ToggleActiveSide();
        if (GetActiveCurve()->ReplaceLastNode(ctx, remembered.x, remembered.y, 0, kind)) return 1;
        if (m_nActiveSide == 1) DrawLastCrossLine(ctx);
        return 0;
    }
    // With nothing pending, the step only hands input to the other side, shows its track line
    // again and sets pending, so that the next call takes the branch above.
    ToggleActiveSide();
    CCurve* active = GetActiveCurve();
    POSITION first = nullptr, last = nullptr;
    if (active->m_nodes.IsEmpty() || !active->GetSegmentRange(active->m_nodes.GetTailPosition(), &first, &last))
        return 1;
    const int lastKind = active->GetLastNodeKind();
    if (ctx && active->IsLastNodeCorner() && (lastKind == kNodeQuadControl || lastKind == kNodeCubicControl))
        active->DrawTrackLine(ctx, first, last);
    if (pending) *pending = TRUE;
    return 0;
}

void CAlterCurve::DrawActiveTrackLine(DrawContext* ctx) {
    CCurve* active = GetActiveCurve();
    if (!ctx || !active || active->m_nodes.IsEmpty()) return;
    const int lastKind = active->GetLastNodeKind();
    if (!active->IsLastNodeCorner() || (lastKind != kNodeQuadControl && lastKind != kNodeCubicControl)) return;
    POSITION first = nullptr, last = nullptr;
    if (active->GetSegmentRange(active->m_nodes.GetTailPosition(), &first, &last))
        active->DrawTrackLine(ctx, first, last);
}

// Ends up with sides of equal node count by cutting the longer one at its tail: 7 and 5 nodes
// become 5 and 5. If one side is empty, the other is emptied too.
void CAlterCurve::EqualizeSides(DrawContext* ctx) {
    const bool bothHadNodes = !m_side[0].m_nodes.IsEmpty() && !m_side[1].m_nodes.IsEmpty();
    // The cross lines are inverted away before any node changes; afterwards they could no longer
    // be matched.
    if (ctx && bothHadNodes) DrawCrossLines(ctx);
    for (CCurve& side : m_side) side.ClearEndNodeKinds(ctx);
    const int n0 = m_side[0].GetNodeCount(), n1 = m_side[1].GetNodeCount();
    if (n0 != n1) {
        CCurve& longer = m_side[n0 > n1 ? 0 : 1];
        if (ctx) {
            longer.Draw(ctx, FALSE);
            longer.DrawAllNodeMarks(ctx);
        }
        while (longer.GetNodeCount() > std::min(n0, n1)) longer.m_nodes.RemoveTail();
        // The cut exposes a new tail node, so the end kinds are cleared a second time.
        longer.ClearEndNodeKinds(ctx);
        if (!longer.m_nodes.IsEmpty()) longer.RecalcGeometry(TRUE);
        if (ctx) {
            longer.Draw(ctx, FALSE);
            longer.DrawAllNodeMarks(ctx);
        }
    }
    if (m_side[0].m_nodes.IsEmpty() && m_side[1].m_nodes.IsEmpty()) {
        for (CCurve& side : m_side) {
            side.m_nodes.RemoveAll();
            side.InvalidateBounds(TRUE);
        }
        m_header.bounds = RECT{0, 0, 0, 0};
    } else if (ctx) {
        DrawCrossLines(ctx);
    }
    // Active input stays active but rests on side 1, so the next toggle goes to side 0 and a new
    // pair.
    if (m_nActiveSide >= 0) m_nActiveSide = 1;
    SetEditing(FALSE);
    RecalcBounds(TRUE);
}

// ---- cross lines ------------------------------------------------------------------------

void CAlterCurve::DrawCrossLine(DrawContext* ctx, const CurveNode& node0, const CurveNode& node1) {
    if (!ctx || !ctx->pDC || m_side[0].m_nodes.IsEmpty() || m_side[1].m_nodes.IsEmpty()) return;
    if (!CarriesCrossLine(node0, node1)) return;
    CDC* dc = ctx->pTargetDC ? ctx->pTargetDC : ctx->pDC;
    POINT a{node0.x, node0.y}, b{node1.x, node1.y};
    // The mapping works on local copies, so the nodes keep their document coordinates.
    MapDocToClientEx(a, ctx->bMapWithScroll != 0, ctx->mapping);
    MapDocToClientEx(b, ctx->bMapWithScroll != 0, ctx->mapping);
    if (a.x == b.x && a.y == b.y) return;
    // R2_NOT inverts the pixels, so the same line drawn twice restores them. The previous mode is
    // put back because the device context belongs to the caller.
    const int rop = dc->SetROP2(R2_NOT);
    dc->MoveTo(a.x, a.y);
    dc->LineTo(b.x, b.y);
    dc->SetROP2(rop);
}

// Includes the end pairs, which CountNodePairs leaves out. Nodes without a partner get no line.
void CAlterCurve::DrawCrossLines(DrawContext* ctx) {
    ForEachPair(m_side[0], m_side[1],
                [&](const CurveNode& a, const CurveNode& b, POSITION, POSITION) { DrawCrossLine(ctx, a, b); });
}

void CAlterCurve::DrawSelectedCrossLines(DrawContext* ctx) {
    ForEachPair(m_side[0], m_side[1], [&](const CurveNode& a, const CurveNode& b, POSITION, POSITION) {
        // One selected node is enough. To erase what was drawn, the selection must be the same in
        // both calls.
        if (a.IsSelected() || b.IsSelected()) DrawCrossLine(ctx, a, b);
    });
}

void CAlterCurve::DrawLastCrossLine(DrawContext* ctx) {
    // The last complete pair is set by the shorter side: with 4 and 3 nodes it is index 2.
    const int n = std::min(m_side[0].GetNodeCount(), m_side[1].GetNodeCount());
    if (n <= 0) return;
    DrawCrossLine(ctx, m_side[0].m_nodes.GetAt(m_side[0].m_nodes.FindIndex(n - 1)),
                  m_side[1].m_nodes.GetAt(m_side[1].m_nodes.FindIndex(n - 1)));
}

// ---- buffer form --------------------------------------------------------------------------

int CAlterCurve::WriteToBuffer(CMemArena* arena) {
    if (!arena) return 0;
    auto* p = static_cast<BYTE*>(arena->Alloc(1, 4));
    // The type code goes out low byte first, the order ReadInt expects: 19 is written as 19, 0, 0,
    // 0.
    for (int i = 0; i < 4; ++i) p[i] = static_cast<BYTE>(static_cast<unsigned>(kTypeCode) >> (8 * i));
    m_side[0].WriteToBuffer(arena);
    m_side[1].WriteToBuffer(arena);
    return 1;
}

int CAlterCurve::ReadFromStream(CFile* file) {
    if (!file) return 0;
    // The object's own type word is not read here, so the file must already stand behind it, at
    // the type word of side 0. A failure on side 1 returns 0 with side 0 already read.
    for (CCurve& side : m_side) {
        int type = 0;
        if (!ReadInt(*file, type) || type != kCurveBufferType) return 0;
        if (!side.ReadFromStream(file)) return 0;
    }
    // Stored sides may differ in length, so they are matched here; the null context means nothing
    // is drawn. The call also rebuilds the bounds.
    EqualizeSides(nullptr);
    return 1;
}

// ---- the column outline ----------------------------------------------------------------------

int BuildOutlinePolygon(CCurve* curveA, CCurve* curveB, CPolyLine* polyline) {
    if (!curveA || !curveB || !polyline) return 0;
    CPolyLine a, b;
    if (!curveA->ToPolyLine(&a) || !curveB->ToPolyLine(&b)) return 0;
    // The old points go only after both conversions succeeded, so a failure leaves the caller's
    // polygon as it was.
    polyline->m_nodes.RemoveAll();
    for (POSITION pos = a.m_nodes.GetHeadPosition(); pos;) polyline->m_nodes.AddTail(a.m_nodes.GetNext(pos));
    for (POSITION pos = b.m_nodes.GetTailPosition(); pos;) polyline->m_nodes.AddTail(b.m_nodes.GetPrev(pos));
    // The nodes were added directly to the list, so the bounds are set by hand from the two
    // polylines.
    RECT r = a.m_header.bounds;
    UnionBoundsRect(r, b.m_header.bounds);
    polyline->m_header.bounds = r;
    return 1;
}

DesignStatistics* CAlterCurve::AddToStatistics(DesignStatistics* stats) const {
    if (stats) stats->AddOutlines(stats->nAlterCurves, 2, m_side[0].GetNodeCount() + m_side[1].GetNodeCount());
    return stats;
}
