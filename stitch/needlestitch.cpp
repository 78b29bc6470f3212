/*
 * Keeps a run of needle points as a linked list under one attribute, and provides its queries,
 * edits, storage and exports. Deleted points may stay in the list with the ignored bit set, so
 * most walks step over them, and storing leaves them out. Several methods take a remaining counter
 * by reference: a caller passes the same counter from block to block, each block uses up its
 * share, and work ends at zero. Loading builds a new list beside the current one and also gathers
 * a summary, which TakeLoadedSummary hands over once.
 */
#include "stitch/needlestitch.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "document/designinfo.h"
#include "foundation/enginepoint.h"
#include "foundation/memarena.h"
#include "foundation/objectcriteria.h"
#include "geometry/distance.h"
#include "platform/base/archive.h"
#include "stitch/pointexport.h"
#include "stitch/stitchcontainer.h"
#include "stitch/stitchrecord.h"

IMPLEMENT_SERIAL(CNeedleStitch, CObject, VERSIONABLE_SCHEMA | 0)

namespace {

using pointexport::IsNeedle;

// Gives a rectangle of zero size at the point, the seed that ExtendRectByPoint then widens.
// Starting from {0, 0, 0, 0} instead would pull the origin into every extent.
void SetRectToPoint(RECT& r, int x, int y) { r = {x, y, x, y}; }

void ReadExactly(CArchive& ar, BYTE* buf, UINT bytes) {
    if (ar.Read(buf, bytes) != bytes) AfxThrowArchiveException(CArchiveException::endOfFile);
}

// The node-block size of a list read with n points: as few blocks as
// possible, evenly filled (no large unused tail), each under the 128 KiB
// from which the allocator maps pages of their own. Points an edit adds
// later come in blocks of the same size.
INT_PTR NodeBlockSizeFor(DWORD n) {
    constexpr DWORD kMaxNodeBlock = 4000;  // nodes of 32 bytes
    constexpr DWORD kMinNodeBlock = 10;    // the list's own default
    // Besides setting the floor, this keeps n = 0 from reaching the division below with zero
    // blocks.
    if (n <= kMinNodeBlock) return kMinNodeBlock;
    // Both divisions round up. For 9000 points this gives 3 blocks, and the next line gives 3000
    // nodes each; 4001 points give 2 blocks of 2001.
    const DWORD blocks = (n + kMaxNodeBlock - 1) / kMaxNodeBlock;
    return static_cast<INT_PTR>((n + blocks - 1) / blocks);
}

}  // namespace

CNeedleStitch::CNeedleStitch() = default;

CNeedleStitch::CNeedleStitch(int attr) : m_nAttr(attr) {}

CNeedleStitch::CNeedleStitch(int attr, int code) : m_nAttr(attr) {
    m_points.AddTail(NeedlePoint(kPointFunctionCode, code, 0, 0));
}

CNeedleStitch::CNeedleStitch(const POINT* points, int n, int attr) : m_nAttr(attr) {
    for (int i = 0; i < n; ++i) m_points.AddTail(NeedlePoint(kPointStitch, kCodeNone, points[i].x, points[i].y));
}

// An engine code of 1 becomes a jump and any other value a stitch; the engine code itself is not
// kept in the point.
CNeedleStitch::CNeedleStitch(const EnginePoint* points, int n, int attr) : m_nAttr(attr) {
    for (int i = 0; i < n; ++i)
        m_points.AddTail(NeedlePoint(points[i].code == 1 ? kPointJump : kPointStitch, kCodeNone, points[i].x,
                                   points[i].y));
}

// The PlainPoints tag selects this form, which disregards the engine codes: a point with code 1
// becomes a stitch here, not a jump.
CNeedleStitch::CNeedleStitch(const EnginePoint* points, int n, int attr, PlainPoints) : m_nAttr(attr) {
    for (int i = 0; i < n; ++i) m_points.AddTail(NeedlePoint(kPointStitch, kCodeNone, points[i].x, points[i].y));
}

// The caller owns the returned block. Its points carry no selected or picked marks, because
// CopyFrom drops them.
CNeedleStitch* CNeedleStitch::Clone() const {
    auto* b = new CNeedleStitch(m_nAttr);
    b->CopyFrom(*this);
    return b;
}

void CNeedleStitch::CopyFrom(const CNeedleStitch& src) {
    // Without this check, copying a block onto itself would empty it at RemoveAll.
    if (&src == this) return;
    m_points.RemoveAll();
    m_nAttr = src.m_nAttr;
    for (POSITION pos = src.m_points.GetHeadPosition(); pos;) {
        // A copy by value, so clearing the marks leaves the source untouched. Ignored points are
        // copied too, with their ignored and edited bits.
        NeedlePoint p = src.m_points.GetNext(pos);
        p.ClearFlags(kPointSelected | kPointPicked);
        m_points.AddTail(p);
    }
}

// The stored order is version, attribute, count, then 16 bytes for each point that is not ignored.
// Both ways of storing produce this same layout, so the reading half needs no knowledge of which
// one was used.
void CNeedleStitch::Serialize(CArchive& ar) {
    constexpr size_t kSize = NeedlePoint::kStoredSize;
    // The points move in pieces of one buffer: a piece is one write or
    // one read of the archive, not one for every point.
    constexpr DWORD kPiecePoints = 1024;
    BYTE piece[kPiecePoints * kSize];
    if (ar.IsStoring()) {
        ar << kStoredVersion << m_nAttr;
        // A block of usual size is stored in one walk: its points gathered
        // into a buffer kept for the next block, their count written before
        // them once known. A larger one is counted first and goes in pieces.
        constexpr INT_PTR kGatheredPoints = 1 << 16;
        if (m_points.GetCount() <= kGatheredPoints) {
            thread_local std::vector<BYTE> gathered;
            // Sized for the full list, ignored points included, so the walk cannot run past the
            // end. With 5 points of which 1 is ignored, 80 bytes are reserved, 64 are written and
            // the count is 4.
            gathered.resize(static_cast<size_t>(m_points.GetCount()) * kSize);
            BYTE* const start = gathered.data();
            BYTE* at = start;
            for (POSITION pos = m_points.GetHeadPosition(); pos;) {
                const NeedlePoint& p = m_points.GetNext(pos);
                if (p.IsIgnored()) continue;
                p.Store(at);  // drops the selected and picked marks
                at += kSize;
            }
            ar.WriteCount(static_cast<DWORD>((at - start) / kSize));
            if (at != start) ar.Write(start, static_cast<UINT>(at - start));
            return;
        }
        // CountPoints must leave out exactly the points that the loop below leaves out; otherwise
        // the count would disagree with the data and the reader would lose its place.
        ar.WriteCount(static_cast<DWORD>(CountPoints()));
        BYTE* out = piece;
        for (POSITION pos = m_points.GetHeadPosition(); pos;) {
            const NeedlePoint& p = m_points.GetNext(pos);
            if (p.IsIgnored()) continue;
            p.Store(out);  // drops the selected and picked marks
            out += kSize;
            // The buffer goes out each time it is full, and the rest follows after the loop. For
            // 70000 points that is 68 full pieces of 1024 and a last one of 368.
            if (out == piece + sizeof piece) {
                ar.Write(piece, sizeof piece);
                out = piece;
            }
        }
        if (out != piece) ar.Write(piece, static_cast<UINT>(out - piece));
        return;
    }
    int version = 0;
    ar >> version;
    // Versions 0 and 1 are read in the same way; any other value stops the load before anything is
    // changed.
    if (version != 0 && version != 1)
        AfxThrowArchiveException(CArchiveException::badVersion, nullptr, "CNeedleStitch: unknown version");
    int attr = 0;
    ar >> attr;
    // The attribute indexes the 100-entry colour and needle tables.
    if (attr < 0 || attr > kMaxAttr)
        AfxThrowArchiveException(CArchiveException::generic, nullptr,
                                 "CNeedleStitch: attribute outside 0..99");
    // The count was checked against the bytes left. The pieces go straight
    // into nodes taken for the whole block.
    const DWORD n = ar.ReadCount(kSize);
    // A failed read leaves the block as it was.
    PointList points{NodeBlockSizeFor(n)};
    // The bounds and the arrangement mark are gathered on the way, while
    // each point is at hand: the container needs them right after.
    LoadedSummary found;
    bool anyNeedle = false;
    for (DWORD done = 0; done < n;) {
        // The last piece may be shorter: 2500 points are read as 1024, 1024 and 452.
        const DWORD count = std::min(kPiecePoints, n - done);
        ReadExactly(ar, piece, count * kSize);
        // Each point is read straight into its node: a point read into a
        // local and copied on would be read back whole right after its
        // field-by-field writes, which stalls every point.
        for (const BYTE* in = piece; in != piece + count * kSize; in += kSize) {
            NeedlePoint& p = points.GetAt(points.AddTail(NeedlePoint()));
            p.Load(in);
            if (IsNeedle(p)) {
                // The first needle point seeds the bounds and later ones widen them, as in
                // GetBounds. With no needle point, found.bounds keeps its initial value.
                if (!anyNeedle) SetRectToPoint(found.bounds, p.x, p.y);
                else ExtendRectByPoint(found.bounds, p.x, p.y);
                anyNeedle = true;
            } else if (p.IsArrangementPoint()) {
                found.arrangement = true;
            }
        }
        done += count;
    }
    // Everything that can throw on bad or short data lies before this swap. The former points
    // leave with the local list when the function returns.
    m_points.Swap(points);
    m_nAttr = attr;
    found.fresh = true;
    m_loaded = found;
}

// Hands the summary over once: the reset makes a second call answer false and leave both outputs
// alone. The editing methods here do not update the summary, so take it before the points change.
bool CNeedleStitch::TakeLoadedSummary(RECT& bounds, int& arrangement) {
    if (!m_loaded.fresh) return false;
    bounds = m_loaded.bounds;
    arrangement = m_loaded.arrangement ? 1 : 0;
    m_loaded = LoadedSummary();
    return true;
}

// ---- queries ----

int CNeedleStitch::CountPoints() const {
    int n = 0;
    for (POSITION pos = m_points.GetHeadPosition(); pos;)
        if (!m_points.GetNext(pos).IsIgnored()) ++n;
    return n;
}

// The given node is counted too unless it is ignored, and a null node gives 0.
int CNeedleStitch::CountPointsFrom(POSITION node) const {
    int n = 0;
    for (POSITION pos = node; pos;)
        if (!m_points.GetNext(pos).IsIgnored()) ++n;
    return n;
}

// Without visibleOnly, a block holding nothing but ignored points still answers 1.
int CNeedleStitch::HasPoints(int visibleOnly) const {
    if (m_points.IsEmpty()) return 0;
    if (!visibleOnly) return 1;
    for (POSITION pos = m_points.GetHeadPosition(); pos;)
        if (!m_points.GetNext(pos).IsIgnored()) return 1;
    return 0;
}

int CNeedleStitch::HasSelectedPoint() const {
    for (POSITION pos = m_points.GetHeadPosition(); pos;) {
        const NeedlePoint& p = m_points.GetNext(pos);
        if (!p.IsIgnored() && p.IsSelected()) return 1;
    }
    return 0;
}

int CNeedleStitch::HasPicked() const {
    for (POSITION pos = m_points.GetHeadPosition(); pos;) {
        const NeedlePoint& p = m_points.GetNext(pos);
        if (!p.IsIgnored() && p.IsPicked()) return 1;
    }
    return 0;
}

// The length is that of the raw list, so a colour change beside an ignored point does not qualify
// until RemoveIgnored has run. An ignored colour change does not qualify either.
int CNeedleStitch::IsColourChangeOnly() const {
    return m_points.GetCount() == 1 && m_points.GetHead().IsColorChange();
}

void CNeedleStitch::ScanPointFlags(int& anyIgnored, int& anyPicked, int& anyEdited, int& anySelected,
                                   int& anyArrangement) const {
    anyIgnored = anyPicked = anyEdited = anySelected = anyArrangement = 0;
    for (POSITION pos = m_points.GetHeadPosition(); pos;) {
        const NeedlePoint& p = m_points.GetNext(pos);
        if (p.IsIgnored()) {
            anyIgnored = 1;
            // An ignored point reports nothing but that it is ignored; its other bits and its kind
            // do not count.
            continue;
        }
        if (p.IsPicked()) anyPicked = 1;
        if (p.IsEdited()) anyEdited = 1;
        if (p.IsSelected()) anySelected = 1;
        if (p.kind == kPointArrangement) anyArrangement = 1;
    }
}

const NeedlePoint* CNeedleStitch::GetFirstPoint(int needlesOnly) const {
    for (POSITION pos = m_points.GetHeadPosition(); pos;) {
        const NeedlePoint& p = m_points.GetNext(pos);
        // The comparison relies on the order of the kinds: stitch 0 and jump 1 pass, while
        // arrangement 2 and function code 255 lie above.
        if (p.IsIgnored() || (needlesOnly && p.kind > kPointJump)) continue;
        return &p;
    }
    return nullptr;
}

const NeedlePoint* CNeedleStitch::GetLastPoint(int needlesOnly) const {
    for (POSITION pos = m_points.GetTailPosition(); pos;) {
        const NeedlePoint& p = m_points.GetPrev(pos);
        if (p.IsIgnored() || (needlesOnly && p.kind > kPointJump)) continue;
        return &p;
    }
    return nullptr;
}

NeedlePoint* CNeedleStitch::GetFirstPoint(int needlesOnly) {
    return const_cast<NeedlePoint*>(static_cast<const CNeedleStitch*>(this)->GetFirstPoint(needlesOnly));
}

NeedlePoint* CNeedleStitch::GetLastPoint(int needlesOnly) {
    return const_cast<NeedlePoint*>(static_cast<const CNeedleStitch*>(this)->GetLastPoint(needlesOnly));
}

// On 0 the out parameter is left as it was, so callers must check the answer or preset the
// variable.
int CNeedleStitch::GetFirstNode(POSITION& out) const {
    for (POSITION pos = m_points.GetHeadPosition(); pos;) {
        POSITION here = pos;
        if (!m_points.GetNext(pos).IsIgnored()) {
            out = here;
            return 1;
        }
    }
    return 0;
}

int CNeedleStitch::GetLastNode(POSITION& out) const {
    for (POSITION pos = m_points.GetTailPosition(); pos;) {
        POSITION here = pos;
        if (!m_points.GetPrev(pos).IsIgnored()) {
            out = here;
            return 1;
        }
    }
    return 0;
}

// Searches the list for the node instead of using it directly, so a node that is not in this block
// gives null rather than being followed. The cost grows with the length of the block.
NeedlePoint* CNeedleStitch::GetPointAtNode(POSITION node) {
    if (!node) return nullptr;
    for (POSITION pos = m_points.GetHeadPosition(); pos;) {
        POSITION here = pos;
        NeedlePoint& p = m_points.GetNext(pos);
        if (here == node) return p.IsIgnored() ? nullptr : &p;
    }
    return nullptr;
}

// The counter is 1-based and carries over between blocks. With 7 remaining and 5 points here that
// are not ignored, it returns null and leaves 2, so the next block returns its second point.
NeedlePoint* CNeedleStitch::GetNthPoint(int& remaining) {
    if (remaining <= 0) return nullptr;
    for (POSITION pos = m_points.GetHeadPosition(); pos;) {
        NeedlePoint& p = m_points.GetNext(pos);
        if (p.IsIgnored()) continue;
        if (--remaining == 0) return &p;
    }
    return nullptr;
}

int CNeedleStitch::GetNodeEndKind(POSITION node) const {
    POSITION first = nullptr, last = nullptr;
    // GetFirstNode fails when every point is ignored. Once it has succeeded, GetLastNode is bound
    // to find a node as well, so its answer needs no check.
    if (m_points.IsEmpty() || !node || !GetFirstNode(first)) return -1;
    GetLastNode(last);
    // The last node is tested before the first, so the only point in a block answers 2, not 0.
    if (node == last) return 2;
    return node == first ? 0 : 1;
}

void CNeedleStitch::GetBounds(RECT& rect) const {
    bool any = false;
    rect = {0, 0, 0, 0};
    for (POSITION pos = m_points.GetHeadPosition(); pos;) {
        const NeedlePoint& p = m_points.GetNext(pos);
        if (!IsNeedle(p)) continue;
        if (!any) SetRectToPoint(rect, p.x, p.y);
        else ExtendRectByPoint(rect, p.x, p.y);
        any = true;
    }
}

int CNeedleStitch::CountToSelected(int& count) const {
    // Starts from zero for this block and includes the selected point itself.
    // CountPickedToSelected, in contrast, adds to the caller's value so that it can run on across
    // blocks.
    count = 0;
    for (POSITION pos = m_points.GetHeadPosition(); pos;) {
        const NeedlePoint& p = m_points.GetNext(pos);
        if (p.IsIgnored()) continue;
        ++count;
        if (p.IsSelected()) return 1;
    }
    return 0;
}

int CNeedleStitch::CountPickedToSelected(int& count) const {
    for (POSITION pos = m_points.GetHeadPosition(); pos;) {
        const NeedlePoint& p = m_points.GetNext(pos);
        if (p.IsIgnored()) continue;
        if (p.IsPicked()) ++count;
        if (p.IsSelected()) return 1;
    }
    return 0;
}

// Both remaining and first carry over between blocks: first stays nonzero until some picked needle
// point has seeded the rectangle. Picked points of other kinds use up the counter without
// affecting the bounds.
void CNeedleStitch::GetPickedBounds(int& remaining, RECT& rect, int& first) const {
    if (remaining <= 0) return;
    for (POSITION pos = m_points.GetHeadPosition(); pos;) {
        const NeedlePoint& p = m_points.GetNext(pos);
        if (p.IsIgnored() || !p.IsPicked()) continue;
        if (IsNeedle(p)) {
            if (first) {
                SetRectToPoint(rect, p.x, p.y);
                first = 0;
            } else {
                ExtendRectByPoint(rect, p.x, p.y);
            }
        }
        if (--remaining <= 0) return;
    }
}

void CNeedleStitch::AccumulatePickedBounds(int& count, RECT& rect) const {
    for (POSITION pos = m_points.GetHeadPosition(); pos;) {
        const NeedlePoint& p = m_points.GetNext(pos);
        if (p.IsIgnored() || !p.IsPicked()) continue;
        if (IsNeedle(p)) {
            if (count == 0) SetRectToPoint(rect, p.x, p.y);
            else ExtendRectByPoint(rect, p.x, p.y);
        }
        ++count;
    }
}

int CNeedleStitch::FindPickedKindCode(int& remaining, int kind, int code) const {
    if (remaining <= 0) return 0;
    for (POSITION pos = m_points.GetHeadPosition(); pos;) {
        const NeedlePoint& p = m_points.GetNext(pos);
        if (p.IsIgnored() || !p.IsPicked()) continue;
        // A match returns before the counter is lowered; remaining reflects only the picked points
        // passed over before it.
        if (p.kind == kind && p.code == code) return 1;
        if (--remaining <= 0) return 0;
    }
    return 0;
}

int CNeedleStitch::IsShownInMono(const ObjectCriteria* filter, int visibleOnly) const {
    // The answer is 1 wherever the mono filter does not apply: no filter, mono display off or an
    // empty block.
    if (!filter || !filter->pDisplay || !filter->pDisplay->monoDisplay || m_points.IsEmpty()) return 1;
    if (visibleOnly && !HasPoints(1)) return 1;
    if (IsColourChangeOnly()) return 1;
    // Guards the array access in the next line; an attribute outside the colour table counts as
    // not shown.
    if (m_nAttr < 0 || m_nAttr >= DisplaySwitches::kColours) return 0;
    return filter->pDisplay->colourStates[m_nAttr] == DisplaySwitches::kColourShown;
}

// ---- flags ----

int CNeedleStitch::MarkCodePointsEdited(int on) {
    // The result is 0 for no code, 1 for function codes only and 2 as soon as an arrangement point
    // is met; a later function code does not lower the 2.
    int result = 0;
    for (POSITION pos = m_points.GetHeadPosition(); pos;) {
        NeedlePoint& p = m_points.GetNext(pos);
        if (!p.IsCodeOrArrangement()) continue;
        p.SetEdited(on);
        if (p.kind == kPointArrangement) result = 2;
        else if (result == 0) result = 1;
    }
    return result;
}

void CNeedleStitch::SetPickedAll(int on) {
    for (POSITION pos = m_points.GetHeadPosition(); pos;) m_points.GetNext(pos).SetPicked(on);
}

void CNeedleStitch::SetFlags(int mask, int includeIgnored) {
    const BYTE bits = static_cast<BYTE>(mask & 0xFF);
    if (!bits) return;
    for (POSITION pos = m_points.GetHeadPosition(); pos;) {
        NeedlePoint& p = m_points.GetNext(pos);
        if (includeIgnored || !p.IsIgnored()) p.flags = static_cast<BYTE>(p.flags | bits);
    }
}

// Ignored points are included, so a mask containing kPointIgnored brings them back into use.
void CNeedleStitch::ClearFlags(int mask) {
    const BYTE bits = static_cast<BYTE>(mask & 0xFF);
    if (!bits) return;
    for (POSITION pos = m_points.GetHeadPosition(); pos;) m_points.GetNext(pos).ClearFlags(bits);
}

void CNeedleStitch::UnpickCount(int& remaining) {
    if (remaining <= 0) return;
    for (POSITION pos = m_points.GetHeadPosition(); pos;) {
        NeedlePoint& p = m_points.GetNext(pos);
        if (p.IsIgnored() || !p.IsPicked()) continue;
        p.SetPicked(0);
        if (--remaining <= 0) return;
    }
}

int CNeedleStitch::UnpickAll() {
    int n = 0;
    for (POSITION pos = m_points.GetHeadPosition(); pos;) {
        NeedlePoint& p = m_points.GetNext(pos);
        // A picked bit on an ignored point is neither cleared nor counted here; SetPickedAll(0)
        // does reach it.
        if (p.IsIgnored() || !p.IsPicked()) continue;
        p.SetPicked(0);
        ++n;
    }
    return n;
}

// ---- geometry and structure ----

void CNeedleStitch::Offset(int dx, int dy) {
    // An opened file is put down where it stands: no walk over its points.
    if (dx == 0 && dy == 0) return;
    for (POSITION pos = m_points.GetHeadPosition(); pos;) {
        NeedlePoint& p = m_points.GetNext(pos);
        if (!IsNeedle(p)) continue;
        p.x += dx;
        p.y += dy;
    }
}

void CNeedleStitch::Transform(const AffineMatrix& m) {
    for (POSITION pos = m_points.GetHeadPosition(); pos;) m_points.GetNext(pos).Transform(m);
}

void CNeedleStitch::OffsetPicked(int dx, int dy, int& remaining) {
    if (remaining <= 0) return;
    for (POSITION pos = m_points.GetHeadPosition(); pos;) {
        NeedlePoint& p = m_points.GetNext(pos);
        if (p.IsIgnored() || !p.IsPicked()) continue;
        // A picked point that is not a needle stays where it is but still uses up one of
        // remaining, which keeps the counter in step with the picks in the list.
        if (IsNeedle(p)) {
            p.x += dx;
            p.y += dy;
        }
        if (--remaining <= 0) return;
    }
}

void CNeedleStitch::TransformPicked(const AffineMatrix& m, int& remaining) {
    if (remaining <= 0) return;
    for (POSITION pos = m_points.GetHeadPosition(); pos;) {
        NeedlePoint& p = m_points.GetNext(pos);
        if (p.IsIgnored() || !p.IsPicked()) continue;
        p.Transform(m);
        if (--remaining <= 0) return;
    }
}

// The counter measures picked points examined, not replaced. With 3 remaining and three picked
// points of which one matches, one is changed and the counter reaches 0.
void CNeedleStitch::ReplacePickedKindCode(int kind, int code, int newKind, int newCode, int& remaining) {
    if (remaining <= 0) return;
    for (POSITION pos = m_points.GetHeadPosition(); pos;) {
        NeedlePoint& p = m_points.GetNext(pos);
        if (p.IsIgnored() || !p.IsPicked()) continue;
        if (p.kind == kind && p.code == code) {
            p.kind = static_cast<BYTE>(newKind);
            p.code = static_cast<BYTE>(newCode);
        }
        if (--remaining <= 0) return;
    }
}

void CNeedleStitch::Reverse() {
    const INT_PTR n = m_points.GetCount();
    if (n < 2) return;
    POSITION head = m_points.GetHeadPosition(), tail = m_points.GetTailPosition();
    // The contents trade places and the nodes stay, so a POSITION held by a caller remains valid
    // but now names a different point. With an odd count the middle point is left alone.
    for (INT_PTR i = 0; i < n / 2; ++i) {
        NeedlePoint a = m_points.GetAt(head);
        m_points.SetAt(head, m_points.GetAt(tail));
        m_points.SetAt(tail, a);
        m_points.GetNext(head);
        m_points.GetPrev(tail);
    }
    // After reversal the codes that followed a needle point stand before it;
    // put the needle point back in front of the codes at its position, so
    // that e.g. a trim still follows its stitch.
    for (POSITION pos = m_points.GetHeadPosition(); pos;) {
        // Take stitch A, a trim at A's position, then stitch B. The first pass makes it B, trim,
        // A; here first is the trim, and the swap below gives B, A, trim.
        NeedlePoint& first = m_points.GetAt(pos);
        POSITION walk = pos;
        m_points.GetNext(walk);
        if (first.kind != kPointFunctionCode) {
            pos = walk;
            continue;
        }
        // Go on after the run of codes at this position, or after the needle
        // point moved into it; a run that ends elsewhere stays as it is.
        while (walk) {
            NeedlePoint& q = m_points.GetAt(walk);
            // Codes belong to a needle point only by sharing its exact coordinates, so a different
            // position ends the run.
            if (q.x != first.x || q.y != first.y) break;
            m_points.GetNext(walk);
            if (q.kind != kPointFunctionCode) {
                // Only the two ends of the run trade places. Codes c2, c1 before point A become A,
                // c1, c2.
                std::swap(first, q);
                break;
            }
        }
        pos = walk;
    }
}

// Points are appended after those already here and come under this block's attribute; the other
// block is left empty but keeps its own.
void CNeedleStitch::TakePointsFrom(CNeedleStitch& other) {
    if (&other == this) return;
    for (POSITION pos = other.m_points.GetHeadPosition(); pos;) m_points.AddTail(other.m_points.GetNext(pos));
    other.m_points.RemoveAll();
}

void CNeedleStitch::RemoveIgnored() {
    for (POSITION pos = m_points.GetHeadPosition(); pos;) {
        POSITION here = pos;
        // GetNext has already moved pos on, so removing the node at here does not break the walk.
        if (m_points.GetNext(pos).IsIgnored()) m_points.RemoveAt(here);
    }
}

// With ignoreOnly the points stay in the list, unpicked and marked ignored, and their nodes remain
// valid; otherwise the nodes are removed. The answer tells whether a selected point was among
// them.
int CNeedleStitch::DeletePicked(int& remaining, int ignoreOnly) {
    int hadSelected = 0;
    if (remaining <= 0) return 0;
    for (POSITION pos = m_points.GetHeadPosition(); pos;) {
        POSITION here = pos;
        NeedlePoint& p = m_points.GetNext(pos);
        if (p.IsIgnored() || !p.IsPicked()) continue;
        // Must be read before the removal below, after which p no longer refers to a live point.
        if (p.IsSelected()) hadSelected = 1;
        if (ignoreOnly) {
            p.SetPicked(0);
            p.SetIgnored(1);
        } else {
            m_points.RemoveAt(here);
        }
        if (--remaining <= 0) break;
    }
    return hadSelected;
}

void CNeedleStitch::CopyPickedTo(CStitch& container) const {
    CObList& blocks = container.Blocks();
    if (IsColourChangeOnly()) {
        if (!m_points.GetHead().IsPicked()) return;
        auto* last = blocks.IsEmpty() ? nullptr : static_cast<CNeedleStitch*>(blocks.GetTail());
        // The container already ends in this attribute, so another colour change would switch to
        // what is in force.
        if (last && last->GetAttr() == m_nAttr) return;
        blocks.AddTail(new CNeedleStitch(m_nAttr, kCodeColorChange));
        return;
    }
    for (POSITION pos = m_points.GetHeadPosition(); pos;) {
        const NeedlePoint& p = m_points.GetNext(pos);
        // Colour changes inside a mixed block are not copied, since the branch below creates one
        // wherever the attribute changes.
        if (p.IsIgnored() || !p.IsPicked() || p.IsColorChange()) continue;
        auto* last = blocks.IsEmpty() ? nullptr : static_cast<CNeedleStitch*>(blocks.GetTail());
        if (!last) {
            last = new CNeedleStitch(m_nAttr);
            blocks.AddTail(last);
        } else if (last->GetAttr() != m_nAttr) {
            // If the container ends in attribute 2 and this block has 5, the first picked point
            // adds a colour change block and a new block, both with 5. The following points find
            // that new block at the tail and join it.
            blocks.AddTail(new CNeedleStitch(m_nAttr, kCodeColorChange));
            last = new CNeedleStitch(m_nAttr);
            blocks.AddTail(last);
        }
        last->m_points.AddTail(p);
    }
}

void CNeedleStitch::AccumulateExtent(DesignInfo& info) const {
    DesignStatistics& s = info.stats;
    // Kept in locals through the walk: stores into the record could alias
    // the points as far as the compiler knows.
    RECT r = s.rcStitch;
    bool anyPoint = false, anyJump = false, anyTrim = false;
    for (POSITION pos = m_points.GetHeadPosition(); pos;) {
        const NeedlePoint& p = m_points.GetNext(pos);
        if (p.IsIgnored()) continue;
        if (IsNeedle(p)) {
            // The rectangle carries over from earlier blocks, and all zeros stands for one that
            // has no extent yet.
            if (r.left == 0 && r.top == 0 && r.right == 0 && r.bottom == 0) SetRectToPoint(r, p.x, p.y);
            else ExtendRectByPoint(r, p.x, p.y);
        }
        anyPoint = true;
        anyJump |= p.IsJump() != 0;
        anyTrim |= p.IsTrim() != 0;
    }
    s.rcStitch = r;
    // These marks are cleared but not set here, so a block without jumps or trims leaves what
    // earlier blocks found.
    if (anyPoint) s.bNoPointYet = 0;
    if (anyJump) s.bNoJumpYet = 0;
    if (anyTrim) s.bNoTrimYet = 0;
}

// ---- exports ----

namespace {
// Visits the points of a block with its attribute.
auto PointsOf(const CNeedleStitch::PointList& points, int attr) {
    // The visitor holds the list by reference, so it must not outlive the block. It passes on
    // ignored points as well; leaving points out is up to the test given to Export.
    return [&points, attr](auto visit) {
        for (POSITION pos = points.GetHeadPosition(); pos;) visit(points.GetNext(pos), attr);
    };
}
}  // namespace

POINT* CNeedleStitch::ExportNeedlePositions(CMemArena& arena, int& count) const {
    return pointexport::Export<POINT>(arena, count, PointsOf(m_points, m_nAttr), pointexport::IsNeedle,
                                      pointexport::Position);
}

EnginePoint* CNeedleStitch::ExportEnginePoints(CMemArena& arena, int& count) const {
    return pointexport::Export<EnginePoint>(arena, count, PointsOf(m_points, m_nAttr), pointexport::IsNeedle,
                                            pointexport::Engine);
}

StitchRecord* CNeedleStitch::ExportMachineRecords(CMemArena& arena, int& count) const {
    static_assert(sizeof(StitchRecord) == StitchRecord::kStoredSize, "records are exchanged as 12 bytes");
    // A block that is just a colour change yields no records. The pointer returned is merely the
    // arena's current top, so callers must go by count before reading from it.
    if (IsColourChangeOnly()) {
        count = 0;
        return static_cast<StitchRecord*>(arena.GetTop());
    }
    return pointexport::Export<StitchRecord>(arena, count, PointsOf(m_points, m_nAttr), pointexport::IsCounting,
                                             pointexport::Record);
}
