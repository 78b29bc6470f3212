/*
 * Holds a curve as a list of nodes with a header (bounds, centre, reference point) and a style,
 * and covers its copying, storage and transforms. Storage writes a version first, then header,
 * style, flags and nodes, and reading takes the same order. Transforms change the nodes first and
 * then bring the header into line, because the bounds are derived from the nodes. The reference
 * point, called the handle here, is either set by the caller or carried through the same matrix.
 */
#include "objects/curves/curve.h"

#include <cmath>

#include "document/designinfo.h"
#include "foundation/progress.h"
#include "foundation/units.h"
#include "geometry/distance.h"
#include "geometry/polyline_engine.h"
#include "geometry/matrix.h"
#include "objects/dispatch/objectdispatch.h"
#include "platform/base/archive.h"

IMPLEMENT_SERIAL(CCurve, CObject, 0)


namespace {
// Two coordinates of four bytes and four single bytes. Changing it makes stored curves unreadable.
constexpr UINT kStoredNodeSize = 12;
// Flattening tolerance of exact bounds (design units).
constexpr double kExactBoundsTolerance = 0.01;

// Lowest byte first whatever the machine's own order: 258 is stored as 2, 1, 0, 0. The cast to
// unsigned gives negative values a defined bit pattern, which GetInt turns back.
void PutInt(BYTE* p, int v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<BYTE>(static_cast<unsigned>(v) >> (8 * i));
}
int GetInt(const BYTE* p) {
    unsigned v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<unsigned>(p[i]) << (8 * i);
    return static_cast<int>(v);
}
}  // namespace

void CCurveNodeList::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<DWORD>(GetCount()));
        for (POSITION pos = GetHeadPosition(); pos;) {
            const CurveNode& n = GetNext(pos);
            BYTE b[kStoredNodeSize];
            PutInt(b, n.x);
            PutInt(b + 4, n.y);
            b[8] = n.code;
            b[9] = n.code2;
            b[10] = n.code3;
            b[11] = n.pad;
            ar.Write(b, kStoredNodeSize);
        }
        return;
    }
    // A count whose nodes cannot fit in what is left fails before anything
    // is allocated.
    const DWORD count = ar.ReadCount(kStoredNodeSize);
    // Nodes are appended to what the list already holds, so a caller that loads must empty it
    // first, as SerializeBody and SerializeV0 do. A short read throws with the earlier nodes
    // already in the list.
    for (DWORD i = 0; i < count; ++i) {
        BYTE b[kStoredNodeSize];
        if (ar.Read(b, kStoredNodeSize) != kStoredNodeSize)
            AfxThrowArchiveException(CArchiveException::endOfFile, nullptr, "CCurve nodes");
        CurveNode n(GetInt(b), GetInt(b + 4), 0);
        n.code = b[8];
        n.code2 = b[9];
        n.code3 = b[10];
        n.pad = b[11];
        AddTail(n);
    }
}

CCurve::CCurve() {
    DrawObjectHeader::Init(&m_header);
    m_header.type = kTypeCode;
    ObjectStyle::Init(&m_style);
}

// Takes only the look of the source: the end code when it is not zero, and the style through
// CopyChanged. Nodes and closed state stay those of a new curve.
CCurve::CCurve(const CCurve* styleSource) : CCurve() {
    if (!styleSource) return;
    if (styleSource->m_nEndCode) m_nEndCode = styleSource->m_nEndCode;
    ObjectStyle::CopyChanged(&m_style, &styleSource->m_style);
}

// A null array gives a curve without nodes. The geometry is worked out last, after closing, so
// that it sees the finished node list.
CCurve::CCurve(const EnginePoint* points, int count, BOOL close) : CCurve() {
    for (int i = 0; points && i < count; ++i) m_nodes.AddTail(CurveNode(points[i].x, points[i].y, points[i].code, 0));
    if (close) Close(nullptr);
    RecalcGeometry(TRUE);
}

// The curve owns its history entries and deletes them here, last one first.
CCurve::~CCurve() {
    while (!m_history.IsEmpty()) delete m_history.RemoveTail();
}

// The caller owns the result. A null source gives a new empty curve, and the history is not
// copied.
CCurve* CCurve::CreateCopy(const CCurve* source) {
    auto* c = new CCurve;
    c->CopyFrom(source);
    return c;
}

// Nodes and history are left as they are; only header, style and state flags go back to their
// defaults.
void CCurve::ResetFields() {
    DrawObjectHeader::Init(&m_header);
    m_header.type = kTypeCode;
    ObjectStyle::Init(&m_style);
    m_bClosed = 0;
    m_nEndCode = 0;
    m_bSelected = 0;
    m_bNodeEditing = 0;
    m_bClosingPreview = 0;
}

// Copies the nodes from first to last, going round the end of the list if needed, with header,
// style and flags. The source must be another curve, because the own nodes are removed before the
// source is read.
void CCurve::CopyRange(const CCurve* source, POSITION first, POSITION last, BOOL backward) {
    m_header = source->m_header;
    m_style = source->m_style;
    m_bClosed = source->m_bClosed;
    m_nEndCode = source->m_nEndCode;
    m_nodes.RemoveAll();
    const INT_PTR total = source->m_nodes.GetCount();
    if (total > 0 && first && last) {
        POSITION pos = first;
        INT_PTR copied = 0;
        // Of nodes 0 to 4, going forward from 3 to 1 copies 3, 4, 0, 1. From 3 to 3 it copies six
        // nodes, with 3 at both ends. The visit limit of total + 1 allows for that repeated node
        // and also ends the walk if last is never met.
        for (INT_PTR visits = 0; visits <= total && pos; ++visits) {
            const POSITION here = pos;
            m_nodes.AddTail(source->m_nodes.GetAt(here));
            ++copied;
            if (backward) source->m_nodes.GetPrev(pos);
            else source->m_nodes.GetNext(pos);
            if (!pos) pos = backward ? source->m_nodes.GetTailPosition() : source->m_nodes.GetHeadPosition();
            // From a node to itself the walk goes once around.
            if (here == last && !(first == last && total >= 2 && copied == 1)) break;
        }
    }
    // A part of a closed curve is open. The full round from a node to itself has more nodes than
    // the source and stays closed.
    if (m_bClosed && m_nodes.GetCount() < total) m_bClosed = 0;
}

void CCurve::CopyFrom(const CCurve* source) {
    if (!source || source == this) return;
    if (source->m_nodes.IsEmpty()) CopyRange(source, nullptr, nullptr, FALSE);
    else CopyRange(source, source->m_nodes.GetHeadPosition(), source->m_nodes.GetTailPosition(), FALSE);
}

// Returns 1 when the end code or one of the five compared style fields changed, otherwise 0.
// Unlike the constructor that takes a style source, it also copies an end code of zero.
int CCurve::CopyStyleFrom(const CCurve* source) {
    if (!source) return 0;
    int changed = 0;
    if (m_nEndCode != source->m_nEndCode) {
        m_nEndCode = source->m_nEndCode;
        changed = 1;
    }
    const ObjectStyle before = m_style;
    ObjectStyle::CopyChanged(&m_style, &source->m_style);
    if (before.lineWidth != m_style.lineWidth || before.colour != m_style.colour ||
        before.paletteIndex != m_style.paletteIndex || before.filled != m_style.filled ||
        before.fillColour != m_style.fillColour)
        changed = 1;
    return changed;
}

void CCurve::Reverse() { ReverseNodeList(&m_nodes); }

BOOL CCurve::HasSelectedNodes() const {
    // Selection marks count only while nodes are being edited; marks left in code3 outside that
    // mode are ignored. GetSelectedNode does not look at the mode.
    if (!m_bNodeEditing || m_nodes.IsEmpty()) return FALSE;
    for (POSITION pos = m_nodes.GetHeadPosition(); pos;)
        if (m_nodes.GetNext(pos).code3) return TRUE;
    return FALSE;
}

// Returns how many nodes are selected and hands out the first of them; both outputs are null when
// there is none. The node pointer points into the list, so it must not be used after that node is
// removed.
int CCurve::GetSelectedNode(CurveNode** out, POSITION* outPos) {
    int n = 0;
    if (out) *out = nullptr;
    if (outPos) *outPos = nullptr;
    for (POSITION pos = m_nodes.GetHeadPosition(); pos;) {
        const POSITION here = pos;
        CurveNode& node = m_nodes.GetNext(pos);
        if (!node.code3) continue;
        if (n++ == 0) {
            if (out) *out = &node;
            if (outPos) *outPos = here;
        }
    }
    return n;
}

BOOL CCurve::GetEnds(POINT* first, POINT* last) const {
    // The outputs are not written for an empty curve, so the caller must check the result.
    if (m_nodes.IsEmpty()) return FALSE;
    const CurveNode& h = m_nodes.GetHead();
    const CurveNode& t = m_nodes.GetTail();
    if (first) *first = POINT{h.x, h.y};
    if (last) *last = POINT{t.x, t.y};
    return TRUE;
}

// Counts from the head, so the cost grows with the index. A null position or one not in the list
// gives -1.
int CCurve::GetNodeIndex(POSITION target) const {
    int i = 0;
    for (POSITION pos = m_nodes.GetHeadPosition(); pos; ++i) {
        if (pos == target) return i;
        m_nodes.GetNext(pos);
    }
    return -1;
}

COLORREF CCurve::SetStyleColor(ObjectStyle& style, COLORREF colour, int paletteIndex) {
    const COLORREF old = style.colour;
    style.colour = colour;
    // An index outside 0 to 99 keeps the palette entry while the colour still changes, so a caller
    // can pass -1 to set the colour alone. The old colour is returned.
    if (paletteIndex >= 0 && paletteIndex <= 99) style.paletteIndex = paletteIndex;
    return old;
}

COLORREF CCurve::SetColor(COLORREF colour, int paletteIndex) { return SetStyleColor(m_style, colour, paletteIndex); }

void CCurve::SetNodeEditMode(BOOL on) { m_bNodeEditing = on ? 1 : 0; }

void CCurve::RecalcUnlessOffset(BOOL resetHandle) {
    if (!IsOffsetCurve()) RecalcGeometry(resetHandle);
}

// ---- storage -------------------------------------------------------------

void ShowObjectStorageProgress(CArchive& ar) {
    // Storing is measured in objects, loading in bytes read.
    if (ar.IsStoring()) {
        ShowProgressRatio(ar.m_nObjectCounter, ar.m_nObjectTotal);
    } else if (CFile* f = ar.GetFile()) {
        const ULONGLONG length = f->GetLength();
        const ULONGLONG at = length - ar.GetBytesLeft();
        // Kilobytes keep both numbers within an int for files up to 2 TiB.
        ShowProgressRatio(static_cast<int>(at / 1024), static_cast<int>(length / 1024));
    }
    StepFrameProgressText(ar.m_nObjectCounter, "");
}

namespace {
void ReportProgress(CArchive& ar, int typeCode) {
    ++ar.m_nObjectCounter;
    ShowObjectStorageProgress(ar);
    (void)typeCode;
}
}  // namespace

// Writes the current version, or reads one and accepts only 0 or the current one. It must be the
// first thing exchanged, since the result decides how the rest is read.
int CCurve::ExchangeVersion(CArchive& ar, int current, const char* className) {
    int version = current;
    if (ar.IsStoring()) {
        ar << version;
        return version;
    }
    ar >> version;
    // Any other version would read the rest of the object out of step.
    if (version != 0 && version != current)
        AfxThrowArchiveException(CArchiveException::badVersion, nullptr, className);
    return version;
}

int CCurve::SerializeBody(CArchive& ar) {
    if (ExchangeVersion(ar, kCurrentVersion, "CCurve") == 0) {
        SerializeV0(ar);
        return 0;
    }
    // The order of these steps is the stored format; reading and writing must keep to the same
    // one.
    SerializeDrawObjectHeader(ar, m_header);
    SerializeObjectStyle(ar, m_style);
    if (ar.IsStoring()) ar << m_bClosed << m_nEndCode;
    else ar >> m_bClosed >> m_nEndCode;
    // The list appends what it loads, so nodes from before must go first.
    if (!ar.IsStoring()) m_nodes.RemoveAll();
    m_nodes.Serialize(ar);
    ReportProgress(ar, m_header.type);
    return kCurrentVersion;
}

void CCurve::SerializeV0(CArchive& ar) {
    SerializeDrawObjectHeader(ar, m_header);
    SerializeObjectStyle(ar, m_style);
    if (ar.IsStoring()) ar << m_bClosed;
    else ar >> m_bClosed;
    if (!ar.IsStoring()) {
        // This layout holds no end code, so it is zeroed; otherwise a curve that is loaded into
        // would keep its earlier one.
        m_nEndCode = 0;
        m_nodes.RemoveAll();
    }
    m_nodes.Serialize(ar);
    ReportProgress(ar, m_header.type);
}

void CCurve::Serialize(CArchive& ar) { SerializeBody(ar); }

void CCurve::ReportSerializeProgress(CArchive& ar, int typeCode) { ReportProgress(ar, typeCode); }

// ---- transforms ----------------------------------------------------------

void CCurve::Offset(double dx, double dy) {
    if (m_nodes.IsEmpty()) return;
    // The shift is rounded once and the same whole numbers go to nodes and header, which keeps the
    // shape and the two in step. A shift of 0.4 moves nothing, even when repeated.
    const int ix = RoundToNearest(dx);
    const int iy = RoundToNearest(dy);
    for (POSITION pos = m_nodes.GetHeadPosition(); pos;) m_nodes.GetNext(pos).Offset(ix, iy);
    DrawObjectHeader::Offset(&m_header, ix, iy);
}

// Changes only the nodes. Bounds, centre and handle are out of date until the caller renews them.
void CCurve::TransformNodes(const AffineMatrix* m) {
    if (!m) return;
    for (POSITION pos = m_nodes.GetHeadPosition(); pos;) {
        CurveNode& n = m_nodes.GetNext(pos);
        POINT p{n.x, n.y};
        TransformPoint(p, *m);
        n.SetXY(p.x, p.y);
    }
}

void CCurve::Transform(const AffineMatrix* m, int handleX, int handleY, BOOL setHandle) {
    if (!m) return;
    const bool linearIdentity =
        m->m[0][0] == 1.0 && m->m[0][1] == 0.0 && m->m[1][0] == 0.0 && m->m[1][1] == 1.0;
    // A pure shift, tested exactly, needs no new bounds: row 2 of the matrix moves nodes and
    // header together. This path returns before the handle arguments are looked at.
    if (linearIdentity) {
        Offset(m->m[2][0], m->m[2][1]);
        return;
    }
    TransformNodes(m);
    RecalcGeometry(FALSE);
    // The centre is taken from the bounds, so it has to follow the recalculation. The handle comes
    // last and, when carried, starts from refX and refY as these calls leave them.
    GetRectCenter(m_header.centreX, m_header.centreY, m_header.bounds);
    SetOrCarryHandle(*m, handleX, handleY, setHandle);
}

// With set, x and y are final coordinates and do not pass through the matrix. Without it they are
// ignored and the present handle is transformed.
void CCurve::SetOrCarryHandle(const AffineMatrix& m, int x, int y, BOOL set) {
    POINT h{x, y};
    if (!set) {
        h = POINT{m_header.refX, m_header.refY};
        TransformPoint(h, m);
    }
    m_header.refX = h.x;
    m_header.refY = h.y;
}

RECT CCurve::RecalcBoundsFromNodes(BOOL setHandle) {
    if (m_nodes.IsEmpty()) return m_header.bounds;
    bool allCorners = true;
    const CurveNode& h = m_nodes.GetHead();
    // Starts at a real node; an all-zero box would pull the origin into the bounds.
    RECT r{h.x, h.y, h.x, h.y};
    for (POSITION pos = m_nodes.GetHeadPosition(); pos;) {
        const CurveNode& n = m_nodes.GetNext(pos);
        ExtendRectByPoint(r, n.x, n.y);
        if (n.code != kNodeCorner) allCorners = false;
    }
    // Between corner nodes the outline is straight, so the box of the nodes is already exact and
    // the flattening is skipped.
    if (!allCorners) {
        // Curved segments reach beyond their nodes: bound a fine flattening.
        int count = 0;
        const CurvePoint* p = CurveNodesToPoints(&m_nodes, m_nodes.GetHeadPosition(), m_nodes.GetTailPosition(),
                                                 kExactBoundsTolerance, m_bClosed, &count, nullptr, 0, nullptr, FALSE);
        if (p && count > 0) {
            // The box starts again from the flattened points, so a node the outline does not pass
            // through cannot widen it. If the flattening gives nothing, the box of the nodes
            // stands.
            r = RECT{p[0].x, p[0].y, p[0].x, p[0].y};
            for (int i = 1; i < count; ++i) ExtendRectByPoint(r, p[i].x, p[i].y);
        }
    }
    m_header.bounds = r;
    DrawObjectHeader::UpdateCentre(&m_header, setHandle ? 1 : 0);
    return m_header.bounds;
}

// Like Transform, but the bounds come from RecalcBoundsFromNodes, and a pure shift takes the same
// path as other matrices, so the handle arguments apply to it too.
void CCurve::TransformWithNodeBounds(const AffineMatrix* m, int handleX, int handleY, BOOL setHandle) {
    if (!m || m_nodes.IsEmpty()) return;
    TransformNodes(m);
    RecalcBoundsFromNodes(FALSE);
    SetOrCarryHandle(*m, handleX, handleY, setHandle);
}

DesignStatistics* CCurve::AddToStatistics(DesignStatistics* stats) const {
    // Adds this curve and its node count to the curve tally. Null statistics are passed back
    // unchanged.
    if (stats) stats->AddOutline(stats->nCurves, GetNodeCount());
    return stats;
}
