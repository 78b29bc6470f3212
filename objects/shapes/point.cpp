/*
 * Keeps a single position together with a style, a link kind and a count that is 1 once the
 * position is set and 0 before. Geometry and output methods test that count, so an unset point
 * yields no coordinates. The bounds in the header are derived from the position, except for the
 * entry and exit roles, whose bounds stay empty, and code that moves the point must keep both in
 * step. Selection and outline records are left to the shared helpers in shape.
 */
#include "objects/shapes/point.h"

#include "foundation/memarena.h"
#include "geometry/matrix.h"
#include "objects/curves/curve.h"
#include "objects/shapes/shapecommon.h"
#include "platform/base/archive.h"
#include "platform/base/file.h"
#include "document/undorecord.h"

IMPLEMENT_SERIAL(CPOINT, CObject, VERSIONABLE_SCHEMA | 0)

CPOINT::CPOINT() { InitCommon(); }

CPOINT::CPOINT(int x, int y) : CPOINT(x, y, 0) {}

CPOINT::CPOINT(int x, int y, int role) {
    InitCommon();
    m_style.role = role;
    m_x = x;
    m_y = y;
    m_nCount = 1;
}

CPOINT::~CPOINT() {
    // The point owns its history steps and attached objects and deletes both here. CopyValues
    // passes on neither list, so a copy never deletes what belongs to its source.
    DeleteHistoryList(m_history);
    while (!m_attached.IsEmpty()) delete m_attached.RemoveTail();
}

void CPOINT::InitCommon() {
    DrawObjectHeader::Init(&m_header);
    m_header.type = kTypeCode;
    ObjectStyle::Init(&m_style);
}

void CPOINT::Set(int x, int y, int role) {
    // Resets header and style completely, so earlier style values are lost and bounds have to be
    // computed again with RecalcBounds. The attached and history lists are left alone.
    InitCommon();
    m_style.role = role;
    m_x = x;
    m_y = y;
    m_nCount = 1;
    m_nLinkKind = 0;
    m_bSelected = m_bNodeEdit = m_bNodeSelected = 0;
}

RECT CPOINT::RecalcBounds(int setRef) {
    // An unset point has no position to measure, so the bounds it already has are returned
    // unchanged.
    if (m_nCount < 1) return m_header.bounds;
    // Entry and exit points never widen the extent of what holds them.
    if (IsGuideRole()) m_header.bounds = {0, 0, 0, 0};
    else m_header.bounds = {m_x, m_y, m_x, m_y};
    DrawObjectHeader::UpdateCentre(&m_header, setRef);
    return m_header.bounds;
}

int CPOINT::SetVisibleState(int hidden) {
    // Hiding touches the bounds alone; the position survives, and showing the point again rebuilds
    // them from it.
    if (hidden) m_header.bounds = {0, 0, 0, 0};
    else RecalcBounds(1);
    return 1;
}

void CPOINT::Offset(int dx, int dy) {
    if (m_nCount < 1) return;
    m_x += dx;
    m_y += dy;
    if (!IsGuideRole()) {
        // Position and bounds move by the same amount, so nothing needs to be recomputed.
        DrawObjectHeader::Offset(&m_header, dx, dy);
        return;
    }
    // Entry and exit points keep empty bounds; their reference point moves
    // as a transform would move it.
    m_header.bounds = {0, 0, 0, 0};
    DrawObjectHeader::UpdateCentre(&m_header, 0);
    m_header.refX += dx;
    m_header.refY += dy;
}

int CPOINT::Transform(const AffineMatrix& m, int hx, int hy, BOOL useGiven) {
    if (m_nCount < 1) return 0;
    POINT p{m_x, m_y};
    TransformPoint(p, m);
    m_x = p.x;
    m_y = p.y;
    // The bounds must follow the new position before the handle is placed, since the helper works
    // on this header.
    RecalcBounds(0);
    shape::SetHandleAfterTransform(m_header, m, hx, hy, useGiven);
    return 1;
}

int CPOINT::GetEndPoints(POINT* first, POINT* last) const {
    if (m_nCount < 1) return 0;
    // One point is both start and end. Either pointer may be null when the caller wants just the
    // other.
    if (first) *first = {m_x, m_y};
    if (last) *last = {m_x, m_y};
    return 1;
}

EnginePoint* CPOINT::GetOutlinePoints(CMemArena& arena, int* count, int* closed) const {
    // Count and closed are filled in before the early return, so the caller can read them even
    // when the result is null.
    if (count) *count = m_nCount;
    if (closed) *closed = 0;
    if (m_nCount < 1) return nullptr;
    // The point lives in the caller's arena and must not be deleted.
    auto* p = static_cast<EnginePoint*>(arena.Alloc(1, sizeof(EnginePoint)));
    *p = EnginePoint(m_x, m_y, 0, 0);
    return p;
}

int CPOINT::SelectByMode(int result, RECT* out, int mode) {
    return shape::SelectByMode(m_bSelected, m_header.bounds, result, out, mode);
}

int CPOINT::SelectInRect(const RECT& rect, RECT* out, int mode) {
    return shape::SelectInRect(m_bSelected, m_header, rect, out, mode);
}

void CPOINT::CopyValues(const CPOINT* other) {
    m_header = other->m_header;
    m_style = other->m_style;
    m_nLinkKind = other->m_nLinkKind;
    m_nCount = other->m_nCount;
    // An unset source leaves the old coordinates in place; the copied count of 0 marks them as
    // meaningless.
    if (m_nCount == 1) {
        m_x = other->m_x;
        m_y = other->m_y;
    }
}

CPOINT* CPOINT::Clone() const {
    // The copy belongs to the caller and starts unselected, because CopyValues leaves the
    // selection flags out.
    auto* copy = new CPOINT;
    copy->CopyValues(this);
    return copy;
}

void CPOINT::CopyFrom(const CPOINT* other) {
    if (other && other != this) CopyValues(other);
}

int CPOINT::CopyParametersFrom(const CPOINT* other) {
    if (!other) return 0;
    ObjectStyle::CopyChanged(&m_style, &other->m_style);
    m_nLinkKind = other->m_nLinkKind;
    // Reports 1 for any source that is not null, even if no value differed.
    return 1;
}

bool CPOINT::CompileOutline(const OutputParams* params, CArray<StitchRecord, const StitchRecord&>& out) const {
    const EnginePoint p(m_x, m_y, 0, 0);
    // An unset point is passed on as zero points, so the helper sees an empty outline rather than
    // the position (0, 0).
    return shape::MakeOutlineRecords(&p, m_nCount < 1 ? 0 : 1, m_style, m_nLinkKind, params, out);
}

int CPOINT::WriteToBuffer(CMemArena* arena) const {
    if (!arena || m_nCount < 1) return 0;
    // The record is four integers: type, role, x and negated y. ReadFromStream starts at the role,
    // so its caller must already have consumed the type.
    shape::PutInt(*arena, kTypeCode);
    shape::PutInt(*arena, m_style.role);
    shape::PutInt(*arena, m_x);
    // The buffer's y axis points up.
    shape::PutInt(*arena, -m_y);
    return 1;
}

int CPOINT::ReadFromStream(CFile* file) {
    if (!file) return 0;
    int role = 0;
    int x = 0;
    int y = 0;
    // Values go into locals first, so a record that ends early leaves the point as it was.
    if (!shape::ReadInt(*file, role) || !shape::ReadInt(*file, x) || !shape::ReadInt(*file, y)) return 0;
    // The y value stays as stored: the readers of this buffer rely on it.
    Set(x, y, role);
    return 1;
}

void CPOINT::Serialize(CArchive& ar) {
    const int version = CCurve::ExchangeVersion(ar, kCurrentVersion, "CPOINT");
    SerializeDrawObjectHeader(ar, m_header);
    SerializeObjectStyle(ar, m_style);
    if (ar.IsStoring()) {
        ar << m_x << m_y << m_nCount << m_nLinkKind;
    } else {
        int count = 0;
        ar >> m_x >> m_y >> count;
        // Checked in a local before it reaches m_nCount, which the other methods expect to be 0 or
        // 1.
        if (count < 0 || count > 1) AfxThrowArchiveException(CArchiveException::badCount, nullptr, "CPOINT");
        m_nCount = count;
        // Data of another version carries no link kind; the member then keeps its present value, 0
        // in a new point.
        if (version == kCurrentVersion) ar >> m_nLinkKind;
    }
    CCurve::ReportSerializeProgress(ar, m_header.type);
}
