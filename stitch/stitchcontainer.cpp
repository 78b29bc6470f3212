/*
 * Keeps the needle points of one object in an ordered list of owned blocks and answers questions
 * about them from a few cached values. The five flags and the bounds are caches: code that changes
 * points through Blocks() must bring them up to date with RecalcFlags and RecalcBounds. The
 * ignored flag matters most, because the counts and the first and last point searches take a
 * shortcut while it is clear. Colour is held per block, and a colour-change block sets the
 * attribute for the blocks after it. Blocks move between containers by pointer, so each one
 * belongs to exactly one list.
 */
#include "stitch/stitchcontainer.h"

#include <algorithm>

#include "document/designinfo.h"
#include "foundation/enginepoint.h"
#include "foundation/linkline.h"
#include "foundation/memarena.h"
#include "foundation/objectcriteria.h"
#include "geometry/distance.h"
#include "objects/curves/polyline.h"
#include "platform/base/archive.h"
#include "platform/base/vectorstate.h"
#include "stitch/pointexport.h"
#include "stitch/stitchrecord.h"

// The schema number stays 0; the layout version is an int that Serialize writes and checks itself.
IMPLEMENT_SERIAL(CStitch, CObject, VERSIONABLE_SCHEMA | 0)

namespace {

// GetNext advances pos before f runs. The list may be const, but f gets a modifiable block, so
// const methods take it as const themselves.
template <class F>
void ForEachBlock(const CObList& list, F f) {
    for (POSITION pos = list.GetHeadPosition(); pos;) f(*static_cast<CNeedleStitch*>(list.GetNext(pos)));
}

// Four zero edges stand for bounds that are not known: RemoveAll, EmptyBounds and a hidden
// SetVisibleState leave them so.
bool IsAllZero(const RECT& r) { return r.left == 0 && r.top == 0 && r.right == 0 && r.bottom == 0; }

}  // namespace

CStitch::CStitch() = default;

CStitch::CStitch(CStitch& other, int move) {
    if (!move) {
        CopyFrom(other);
        return;
    }
    while (!other.m_blocks.IsEmpty()) m_blocks.AddTail(other.m_blocks.RemoveHead());
    // The flags are read before other.RecalcFlags() below, which finds no blocks and clears them
    // all. The owner pointer is not handed over.
    m_rcBounds = other.m_rcBounds;
    m_nLeadingAttr = other.m_nLeadingAttr;
    m_bPicked = other.m_bPicked;
    m_bSelected = other.m_bSelected;
    m_bIgnored = other.m_bIgnored;
    m_bEdited = other.m_bEdited;
    m_bArrangement = other.m_bArrangement;
    other.m_rcBounds = {0, 0, 0, 0};
    other.RecalcFlags();
}

CStitch::~CStitch() { DeleteBlocks(); }

void CStitch::DeleteBlocks() {
    while (!m_blocks.IsEmpty()) delete m_blocks.RemoveTail();
}

// Replaces the blocks with clones. The owner and the picked and selected flags are not copied, so
// a Clone starts with no owner and both flags 0.
void CStitch::CopyFrom(const CStitch& other) {
    // Without this test a self-copy would delete the very blocks it is about to clone.
    if (&other == this) return;
    m_nLeadingAttr = other.m_nLeadingAttr;
    DeleteBlocks();
    ForEachBlock(other.m_blocks, [this](const CNeedleStitch& b) { m_blocks.AddTail(b.Clone()); });
    m_rcBounds = other.m_rcBounds;
    m_bIgnored = other.m_bIgnored;
    m_bEdited = other.m_bEdited;
    m_bArrangement = other.m_bArrangement;
}

CStitch* CStitch::Clone() const {
    auto* s = new CStitch;
    s->CopyFrom(*this);
    return s;
}

void CStitch::RemoveAll() {
    DeleteBlocks();
    m_rcBounds = {0, 0, 0, 0};
    RecalcFlags();
}

void CStitch::Serialize(CArchive& ar) {
    // Storing or reading every point follows a paint (the save's previews,
    // the open dialog): the point loops run in the clean register state.
    stitchora::ClearUpperVectorState();
    if (ar.IsStoring()) {
        ar << kStoredVersion << m_nLeadingAttr << (m_bEdited ? 1 : 0);
        m_blocks.Serialize(ar, RUNTIME_CLASS(CNeedleStitch));
        return;
    }
    int version = 0;
    ar >> version;
    if (version != 0 && version != 1)
        AfxThrowArchiveException(CArchiveException::badVersion, nullptr, "CStitch: unknown version");
    // Read into fresh members and take them over only when the whole object
    // was read: a failed load leaves the container as it was.
    int leading = 0, edited = 0;
    ar >> leading;
    // Version 0 has no edited field, so nothing may be read for it here, or the block list would
    // start at the wrong place.
    if (version == 1) ar >> edited;
    CObList blocks;
    try {
        blocks.Serialize(ar, RUNTIME_CLASS(CNeedleStitch));
    } catch (...) {
        while (!blocks.IsEmpty()) delete blocks.RemoveTail();
        // The list does not delete its elements, so the blocks read so far are freed by hand
        // before the error goes on to the caller.
        throw;
    }
    DeleteBlocks();
    // The old blocks are already deleted, so the swap leaves the local list empty and the loaded
    // blocks have one owner.
    m_blocks.Swap(blocks);
    m_nLeadingAttr = leading;
    m_bEdited = edited != 0;
    // The blocks found their bounds and arrangement points as they read
    // them: taken here, not walked for again.
    RECT bounds = {0, 0, 0, 0};
    int arrangement = 0;
    bool summed = true;
    ForEachBlock(m_blocks, [&](CNeedleStitch& b) {
        RECT r;
        int a = 0;
        // Asked before the && so that every block is called, even after an earlier one had no
        // summary to give.
        const bool took = b.TakeLoadedSummary(r, a);
        summed = summed && took;
        // This leaves only the lambda; the loop goes on. One block without a summary makes the
        // partial sums useless, and the full scans below replace them.
        if (!summed) return;
        UnionBoundsRect(bounds, r);
        arrangement |= a;
    });
    if (summed) m_rcBounds = bounds;
    else RecalcBounds();
    if (version == 1) {
        if (summed) m_bArrangement = arrangement;
        else RecalcArrangementFlag();
        return;
    }
    // The older layout kept no edited marks: every code and arrangement point
    // counts as placed by the user, so that regeneration keeps it.
    ForEachBlock(m_blocks, [this](CNeedleStitch& b) {
        // Nonzero means the block marked something, and 2 that an arrangement point was among it.
        const int r = b.MarkCodePointsEdited(1);
        if (r) m_bEdited = 1;
        if (r == 2) m_bArrangement = 1;
    });
}

// ---- flags ----

void CStitch::RecalcFlags() {
    m_bPicked = m_bSelected = m_bIgnored = m_bEdited = m_bArrangement = 0;
    for (POSITION pos = m_blocks.GetHeadPosition(); pos;) {
        int ig, pk, ed, se, ar;
        BlockAt(m_blocks, pos)->ScanPointFlags(ig, pk, ed, se, ar);
        m_blocks.GetNext(pos);
        m_bIgnored |= ig;
        m_bPicked |= pk;
        m_bEdited |= ed;
        m_bSelected |= se;
        m_bArrangement |= ar;
        // Once all five flags are set, further blocks cannot change the result.
        if (m_bIgnored && m_bPicked && m_bEdited && m_bSelected && m_bArrangement) break;
    }
}

void CStitch::RecalcArrangementFlag() {
    m_bArrangement = 0;
    for (POSITION pos = m_blocks.GetHeadPosition(); pos && !m_bArrangement;) {
        const CNeedleStitch& b = *static_cast<CNeedleStitch*>(m_blocks.GetNext(pos));
        for (POSITION p = b.Points().GetHeadPosition(); p;)
            if (b.Points().GetNext(p).IsArrangementPoint()) {
                m_bArrangement = 1;
                break;
            }
    }
}

int CStitch::MarkCodePointsEdited(int mark) {
    int any = 0;
    ForEachBlock(m_blocks, [&](CNeedleStitch& b) {
        const int r = b.MarkCodePointsEdited(mark);
        if (r) any = 1;
        if (r == 2) m_bArrangement = 1;
    });
    if (any) m_bEdited = 1;
    return any;
}

// ---- counts and queries ----

int CStitch::GetPointCount() const {
    int n = 0;
    ForEachBlock(m_blocks, [&](const CNeedleStitch& b) {
        n += m_bIgnored ? b.CountPoints() : static_cast<int>(b.Points().GetCount());
    });
    return n;
}

int CStitch::CountPointsOfKind(int kind, int code) const {
    int n = 0;
    ForEachBlock(m_blocks, [&](const CNeedleStitch& b) {
        for (POSITION p = b.Points().GetHeadPosition(); p;) {
            const NeedlePoint& pt = b.Points().GetNext(p);
            // The code is compared only for function-code points; for other kinds the argument has
            // no effect.
            if (!pt.IsIgnored() && pt.kind == kind && (kind != kPointFunctionCode || pt.code == code)) ++n;
        }
    });
    return n;
}

// Takes the raw list lengths, ignored points included, so it can exceed the number of points that
// count. 0 without blocks.
int CStitch::GetMaxBlockSize() const {
    int n = 0;
    ForEachBlock(m_blocks,
                 [&](const CNeedleStitch& b) { n = std::max(n, static_cast<int>(b.Points().GetCount())); });
    return n;
}

// Also 1 for a container with no points at all.
int CStitch::HasOnlyCodePoints() const { return GetFirstPoint(1) == nullptr; }

// Filters only in a mono display; otherwise, or without blocks, everything passes. A single block
// that is not shown rejects the whole container.
int CStitch::PassesColourFilter(const ObjectCriteria* filter) const {
    if (!filter || !filter->pDisplay || !filter->pDisplay->monoDisplay || m_blocks.IsEmpty()) return 1;
    for (POSITION pos = m_blocks.GetHeadPosition(); pos;)
        if (!static_cast<CNeedleStitch*>(m_blocks.GetNext(pos))->IsShownInMono(filter, m_bIgnored)) return 0;
    return 1;
}

NeedlePoint* CStitch::GetFirstPoint(int stitchOrJumpOnly) const {
    for (POSITION pos = m_blocks.GetHeadPosition(); pos;) {
        CNeedleStitch* b = static_cast<CNeedleStitch*>(m_blocks.GetNext(pos));
        // With nothing ignored and any kind wanted, the head of the first non-empty block is the
        // answer and no scan is needed.
        if (!stitchOrJumpOnly && !m_bIgnored) {
            if (!b->Points().IsEmpty()) return &b->Points().GetHead();
            continue;
        }
        if (NeedlePoint* p = b->GetFirstPoint(stitchOrJumpOnly)) return p;
    }
    return nullptr;
}

NeedlePoint* CStitch::GetLastPoint(int stitchOrJumpOnly) const {
    for (POSITION pos = m_blocks.GetTailPosition(); pos;) {
        CNeedleStitch* b = static_cast<CNeedleStitch*>(m_blocks.GetPrev(pos));
        if (!stitchOrJumpOnly && !m_bIgnored) {
            if (!b->Points().IsEmpty()) return &b->Points().GetTail();
            continue;
        }
        if (NeedlePoint* p = b->GetLastPoint(stitchOrJumpOnly)) return p;
    }
    return nullptr;
}

CNeedleStitch* CStitch::GetFirstBlock(int stitchOrJumpOnly) const {
    for (POSITION pos = m_blocks.GetHeadPosition(); pos;) {
        CNeedleStitch* b = static_cast<CNeedleStitch*>(m_blocks.GetNext(pos));
        if (stitchOrJumpOnly ? b->GetFirstPoint(1) != nullptr : BlockHasPoints(*b)) return b;
    }
    return nullptr;
}

CNeedleStitch* CStitch::GetLastBlock(int stitchOrJumpOnly) const {
    for (POSITION pos = m_blocks.GetTailPosition(); pos;) {
        CNeedleStitch* b = static_cast<CNeedleStitch*>(m_blocks.GetPrev(pos));
        // Only the presence of a stitch or jump matters, so searching the block from its front
        // serves the backward walk as well.
        if (stitchOrJumpOnly ? b->GetFirstPoint(1) != nullptr : BlockHasPoints(*b)) return b;
    }
    return nullptr;
}

int CStitch::GetFirstAttr() const {
    const CNeedleStitch* b = GetFirstBlock(0);
    return b ? b->GetAttr() : -1;
}

int CStitch::GetLastAttr() const {
    const CNeedleStitch* b = GetLastBlock(0);
    return b ? b->GetAttr() : -1;
}

// Writes only the entries of colours in use, 2 when picked or forced, else 1; the caller must
// initialise marks. Attributes outside 0 to n - 1 are skipped.
void CStitch::MarkUsedColours(int* marks, int n, int force) const {
    ForEachBlock(m_blocks, [&](const CNeedleStitch& b) {
        const int a = b.GetAttr();
        if (a >= 0 && a < n) marks[a] = (m_bPicked || force) ? 2 : 1;
    });
}

// ---- attributes ----

void CStitch::SetLeadingAttrFromBlocks() {
    // Any block with points will do here, a colour change included, unlike TakeFirstDrawnAttr,
    // which wants a stitch or jump.
    const CNeedleStitch* b = GetFirstBlock(0);
    if (b && b->GetAttr() >= 0) m_nLeadingAttr = b->GetAttr();
}

void CStitch::TakeFirstDrawnAttr() {
    const CNeedleStitch* b = GetFirstBlock(1);
    if (b && b->GetAttr() >= 0) m_nLeadingAttr = b->GetAttr();
}

// Recolours only up to the first colour change, since later blocks follow that change. With attr
// 3, blocks 2, 2, change 5, 5 become 3, 3, change 5, 5. Returns nonzero when the leading attribute
// or a block changed.
int CStitch::SetLeadingAttr(int attr) {
    int changed = m_nLeadingAttr != attr;
    m_nLeadingAttr = attr;
    for (POSITION pos = m_blocks.GetHeadPosition(); pos;) {
        CNeedleStitch* b = static_cast<CNeedleStitch*>(m_blocks.GetNext(pos));
        if (!BlockHasPoints(*b)) continue;
        if (b->IsColourChangeOnly()) break;
        if (b->GetAttr() != attr) {
            b->SetAttr(attr);
            changed = 1;
        }
    }
    return changed;
}

// Gives each block the attribute of the colour change before it, or of the first block with
// points. Blocks 2, 7, change 5, 9 become 2, 2, change 5, 5, with *firstAttr 2 and *lastChange 5.
// An output without a matching block is not written, so the caller must preset both.
void CStitch::PropagateAttributes(int* lastChange, int* firstAttr) {
    const CNeedleStitch* current = nullptr;
    for (POSITION pos = m_blocks.GetHeadPosition(); pos;) {
        CNeedleStitch* b = static_cast<CNeedleStitch*>(m_blocks.GetNext(pos));
        if (!BlockHasPoints(*b)) continue;
        if (!current) {
            current = b;
            int* out = b->IsColourChangeOnly() ? lastChange : firstAttr;
            if (out) *out = b->GetAttr();
            continue;
        }
        if (b->IsColourChangeOnly()) {
            current = b;
            if (lastChange) *lastChange = b->GetAttr();
        } else {
            b->SetAttr(current->GetAttr());
        }
    }
}

// ---- geometry ----

void CStitch::RecalcBounds() {
    m_rcBounds = {0, 0, 0, 0};
    ForEachBlock(m_blocks, [this](const CNeedleStitch& b) {
        RECT r;
        b.GetBounds(r);
        UnionBoundsRect(m_rcBounds, r);
    });
}

int CStitch::SetVisibleState(int hidden) {
    m_rcBounds = {0, 0, 0, 0};
    if (!hidden && !m_blocks.IsEmpty()) RecalcBounds();
    return 1;
}

void CStitch::Offset(int dx, int dy) {
    ForEachBlock(m_blocks, [&](CNeedleStitch& b) { b.Offset(dx, dy); });
    // Unknown bounds are found from the points, which have already moved. Shifting the zeros by
    // (50, 0) would instead claim a box at (50, 0) where there may be no point.
    if (IsAllZero(m_rcBounds)) {
        RecalcBounds();
        return;
    }
    m_rcBounds.left += dx;
    m_rcBounds.right += dx;
    m_rcBounds.top += dy;
    m_rcBounds.bottom += dy;
}

// Moves the points only; the cached bounds keep their old values until RecalcBounds is called.
void CStitch::Transform(const AffineMatrix& m) {
    ForEachBlock(m_blocks, [&](CNeedleStitch& b) { b.Transform(m); });
}

// ---- arrays ----

namespace {
// Visits the points of every block (colour changes too when asked) with the
// block's attribute.
auto PointsOfBlocks(const CObList& blocks, bool withColourChanges) {
    // The returned walk holds the list by reference, so it may be used only while the container's
    // list exists.
    return [&blocks, withColourChanges](auto visit) {
        ForEachBlock(blocks, [&](const CNeedleStitch& b) {
            if (!withColourChanges && b.IsColourChangeOnly()) return;
            for (POSITION p = b.Points().GetHeadPosition(); p;) visit(b.Points().GetNext(p), b.GetAttr());
        });
    };
}
}  // namespace

POINT* CStitch::ToPoints(CMemArena& arena, int* count) const {
    return pointexport::Export<POINT>(arena, *count, PointsOfBlocks(m_blocks, true), pointexport::IsNeedle,
                                      pointexport::Position);
}

EnginePoint* CStitch::ToEnginePoints(CMemArena& arena, int* count) const {
    return pointexport::Export<EnginePoint>(arena, *count, PointsOfBlocks(m_blocks, true), pointexport::IsNeedle,
                                            pointexport::Engine);
}

StitchRecord* CStitch::ToStitchRecords(CMemArena& arena, int* count) const {
    // Colour-change blocks are left out because every point is passed along with its block's
    // attribute; AppendFromStitchRecords builds the changes again from attribute differences.
    return pointexport::Export<StitchRecord>(arena, *count, PointsOfBlocks(m_blocks, false), pointexport::IsCounting,
                                             pointexport::Record);
}

int CStitch::AppendFromStitchRecords(const StitchRecord* records, int n) {
    if (n <= 0 || !records) return 0;
    // Records with the same attribute as the last block that has a stitch or jump continue that
    // block.
    CNeedleStitch* current = GetLastBlock(1);
    for (int i = 0; i < n; ++i) {
        NeedlePoint p;
        int attr = 0;
        if (!StitchRecord::ToNeedlePoint(records[i], p, &attr)) continue;
        if (!current || current->GetAttr() != attr) {
            // A change goes in only between blocks. In an empty container, records with attributes
            // 2, 2, 5 give a block 2 of two points, a change 5 and a block 5 of one point.
            if (current) m_blocks.AddTail(new CNeedleStitch(attr, kCodeColorChange));
            current = new CNeedleStitch(attr);
            m_blocks.AddTail(current);
        }
        current->Points().AddTail(p);
    }
    // Flags are rebuilt here, the bounds are not.
    RecalcFlags();
    return 1;
}

void CStitch::AppendBlocksFrom(CStitch& other) {
    // Appending a container to itself would never end, as each block removed from the head returns
    // at the tail.
    if (&other == this || other.m_blocks.IsEmpty()) return;
    while (!other.m_blocks.IsEmpty()) m_blocks.AddTail(other.m_blocks.RemoveHead());
    // Merged before other's flags are reset below; this saves a scan of the joined points. Neither
    // leading attribute changes.
    m_bPicked |= other.m_bPicked;
    m_bSelected |= other.m_bSelected;
    m_bIgnored |= other.m_bIgnored;
    m_bEdited |= other.m_bEdited;
    m_bArrangement |= other.m_bArrangement;
    other.m_rcBounds = {0, 0, 0, 0};
    other.RecalcFlags();
}

// ---- outlines and statistics ----

CPolyLine* CStitch::BuildHitRegion() const {
    // Checked first so that a polyline without nodes is never made. The nodes of all blocks form
    // one polyline, with no break at colour changes.
    if (m_blocks.IsEmpty() || !GetFirstPoint(1)) return nullptr;
    auto* poly = new CPolyLine;
    ForEachBlock(m_blocks, [&](const CNeedleStitch& b) {
        for (POSITION p = b.Points().GetHeadPosition(); p;) {
            const NeedlePoint& pt = b.Points().GetNext(p);
            if (pt.IsStitchOrJump()) poly->m_nodes.AddTail(CurveNode(pt.x, pt.y, 0, 0));
        }
    });
    poly->ResetNodes();
    return poly;
}

void CStitch::AddOutlinePolyline(CObArray& array) const {
    if (!g_embroiderySysParams.bShowTempDragHandObjStitch || m_blocks.IsEmpty()) return;
    CPolyLine* poly = BuildHitRegion();
    if (!poly) return;
    poly->m_style.role = 1;
    const RECT& r = poly->m_header.bounds;
    // Either extent is enough: a straight run of 100 by 0 is kept, while points all at one spot
    // give 0 by 0 and are dropped. The array receives the pointer, otherwise it is deleted here.
    if (r.right - r.left > 0 || r.bottom - r.top > 0) array.Add(poly);
    else delete poly;
}

void CStitch::AddToStatistics(DesignInfo& info) const {
    ForEachBlock(m_blocks, [&](const CNeedleStitch& b) { b.AccumulateExtent(info); });
}
