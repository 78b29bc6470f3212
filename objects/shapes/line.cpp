/*
 * Holds a segment of up to two points together with its header and style, and carries it through
 * input, measuring, moving, selection, copying, output and storage. m_nCount tells how many points
 * are set, from 0 to 2, and methods that need points check it first. During input the bounds lag
 * behind the points until FinishInput recomputes them. Lines of the cross-line role are the
 * exception throughout: their bounds are kept as an all-zero rectangle. The exchange buffer and
 * the archive are separate formats with their own field order.
 */
#include "objects/shapes/line.h"

#include <algorithm>
#include <cmath>

#include "foundation/memarena.h"
#include "geometry/angles.h"
#include "geometry/distance.h"
#include "geometry/matrix.h"
#include "objects/curves/curve.h"
#include "objects/shapes/shapecommon.h"
#include "platform/base/archive.h"
#include "platform/base/file.h"
#include "document/undorecord.h"

IMPLEMENT_SERIAL(CLine, CObject, VERSIONABLE_SCHEMA | 0)

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr double kFullTurnDegrees = 360.0;

}  // namespace

CLine::CLine() { InitCommon(); }

CLine::CLine(int role) {
    InitCommon();
    m_style.role = role;
}

CLine::CLine(int x1, int y1, int x2, int y2) {
    InitCommon();
    m_pt[0] = {x1, y1};
    m_pt[1] = {x2, y2};
    m_nCount = kMaxPoints;
    RecalcBounds(1);
}

// The line owns the objects in both lists, so they are deleted along with it.
CLine::~CLine() {
    DeleteHistoryList(m_history);
    while (!m_attached.IsEmpty()) delete m_attached.RemoveTail();
}

// The type is set after the header's Init so that Init cannot overwrite it. Points, count and
// lists are not touched here.
void CLine::InitCommon() {
    DrawObjectHeader::Init(&m_header);
    m_header.type = kTypeCode;
    ObjectStyle::Init(&m_style);
}

void CLine::Reset(int x1, int y1, int x2, int y2, int role) {
    InitCommon();
    m_nLinkKind = 0;
    m_bSelected = 0;
    m_bNodeEdit = 0;
    m_bNodeSelected[0] = m_bNodeSelected[1] = 0;
    m_pt[0] = {x1, y1};
    m_pt[1] = {x2, y2};
    m_nCount = kMaxPoints;
    // The role has to follow InitCommon, which initialises the style, and precede RecalcBounds,
    // which reads it to decide whether the bounds stay empty.
    m_style.role = role;
    RecalcBounds(1);
}

// A third point is ignored and the count stays 2. The returned count tells the caller whether the
// line is complete.
int CLine::AddPoint(int x, int y) {
    if (m_nCount < kMaxPoints) m_pt[m_nCount++] = {x, y};
    return m_nCount;
}

// Overwrites the most recent point, so after a single AddPoint it moves the first point.
void CLine::SetLastPoint(int x, int y) {
    if (m_nCount >= 1) m_pt[m_nCount - 1] = {x, y};
}

void CLine::FinishInput() {
    if (m_nCount < 1) return;
    m_bNodeEdit = 0;
    RecalcBounds(1);
}

double CLine::GetLength() const { return m_nCount == kMaxPoints ? PointToPointDistance(m_pt[0], m_pt[1]) : 0.0; }

// From (0, 0) to (10, -10) the line rises to the right, giving 45 degrees counterclockwise and 360
// - 45 = 315 the other way. Fewer than two points give 0.
double CLine::GetAngle(BOOL counterClockwise, BOOL degrees) const {
    if (m_nCount < kMaxPoints) return 0.0;
    // Measured with y pointing up: the design's y axis points down.
    const double a = AngleOfVectorY(m_pt[1].x - m_pt[0].x, m_pt[1].y - m_pt[0].y, 0);
    if (a < 0.0) return 0.0;  // both points the same
    if (!degrees) {
        const double r = counterClockwise ? a : 2.0 * kPi - a;
        return (r < 0.0 || r >= 2.0 * kPi) ? 0.0 : r;
    }
    double d = std::clamp(a * 180.0 / kPi, 0.0, kFullTurnDegrees);
    if (!counterClockwise) d = kFullTurnDegrees - d;
    // A horizontal line measured clockwise comes out as 360 - 0, which is folded back so that the
    // result stays below a full turn.
    return d == kFullTurnDegrees ? 0.0 : d;
}

// With only one point set, both outputs receive that point.
int CLine::GetEndPoints(POINT* first, POINT* last) const {
    if (m_nCount < 1) return 0;
    if (first) *first = m_pt[0];
    if (last) *last = m_pt[m_nCount - 1];
    return 1;
}

void CLine::RecalcBounds(int setRef) {
    if (m_nCount < 1) return;
    if (m_style.role == kCrossLineRole) {
        m_header.bounds = {0, 0, 0, 0};
        return;
    }
    // A line with one point set has no second point yet: its bounds are the point.
    const POINT& b = m_nCount == kMaxPoints ? m_pt[1] : m_pt[0];
    shape::SetBounds(m_header, RECT{m_pt[0].x, m_pt[0].y, b.x, b.y}, setRef);
}

// Hiding is expressed only by empty bounds, so showing the line again recomputes them from the
// points. A cross line keeps empty bounds in both cases.
int CLine::SetVisibleState(int hidden) {
    if (hidden) m_header.bounds = {0, 0, 0, 0};
    else RecalcBounds(1);
    return 1;
}

void CLine::Offset(int dx, int dy) {
    if (m_nCount < 1) return;
    for (int i = 0; i < m_nCount; ++i) {
        m_pt[i].x += dx;
        m_pt[i].y += dy;
    }
    if (m_style.role == kCrossLineRole) m_header.bounds = {0, 0, 0, 0};
    else DrawObjectHeader::Offset(&m_header, dx, dy);
}

void CLine::Transform(const AffineMatrix& m, int hx, int hy, BOOL useGiven) {
    if (m_nCount < 1) return;
    for (int i = 0; i < m_nCount; ++i) TransformPoint(m_pt[i], m);
    // The other callers here pass 1; a transform passes 0 because the next call sets the handle,
    // from the matrix or from the given position.
    RecalcBounds(0);
    shape::SetHandleAfterTransform(m_header, m, hx, hy, useGiven);
}

// The array belongs to the arena and must not be freed by the caller. count and closed are filled
// in even when null is returned.
EnginePoint* CLine::GetOutlinePoints(CMemArena& arena, int* count, int* closed) const {
    if (count) *count = m_nCount;
    if (closed) *closed = 0;
    if (m_nCount < 1) return nullptr;
    auto* pts = static_cast<EnginePoint*>(arena.Alloc(static_cast<size_t>(m_nCount), sizeof(EnginePoint)));
    for (int i = 0; i < m_nCount; ++i) pts[i] = EnginePoint(m_pt[i].x, m_pt[i].y, 0, 0);
    return pts;
}

int CLine::SelectByMode(int result, RECT* out, int mode) {
    return shape::SelectByMode(m_bSelected, m_header.bounds, result, out, mode);
}

int CLine::SelectInRect(const RECT& rect, RECT* out, int mode) {
    return shape::SelectInRect(m_bSelected, m_header, rect, out, mode);
}

// Selection, node editing state and both lists are left out, so a clone starts unselected and
// without history.
void CLine::CopyValues(const CLine* other) {
    m_header = other->m_header;
    m_style = other->m_style;
    m_nLinkKind = other->m_nLinkKind;
    m_nCount = other->m_nCount;
    for (int i = 0; i < other->m_nCount && i < kMaxPoints; ++i) m_pt[i] = other->m_pt[i];
}

CLine* CLine::Clone() const {
    auto* copy = new CLine;
    copy->CopyValues(this);
    return copy;
}

void CLine::CopyFrom(const CLine* other) {
    if (other && other != this) CopyValues(other);
}

// Takes over style and link kind but not the points, and returns 1 only if something differed.
int CLine::CopyParametersFrom(const CLine* other) {
    if (!other) return 0;
    int changed = ObjectStyle::CopyChanged(&m_style, &other->m_style) ? 1 : 0;
    if (m_nLinkKind != other->m_nLinkKind) {
        m_nLinkKind = other->m_nLinkKind;
        changed = 1;
    }
    return changed;
}

bool CLine::CompileOutline(const OutputParams* params, CArray<StitchRecord, const StitchRecord&>& out) const {
    EnginePoint pts[kMaxPoints];
    for (int i = 0; i < m_nCount && i < kMaxPoints; ++i) pts[i] = EnginePoint(m_pt[i].x, m_pt[i].y, 0, 0);
    return shape::MakeOutlineRecords(pts, m_nCount, m_style, m_nLinkKind, params, out);
}

// Needs both points. A role 15 line from (10, 20) to (30, 40) is written as 3, 15, 10, -20, 30,
// -40.
int CLine::WriteToBuffer(CMemArena* arena) const {
    if (!arena || m_nCount < kMaxPoints) return 0;
    shape::PutInt(*arena, kTypeCode);
    shape::PutInt(*arena, m_style.role);
    for (const POINT& p : m_pt) {
        shape::PutInt(*arena, p.x);
        // The buffer's y axis points up.
        shape::PutInt(*arena, -p.y);
    }
    return 1;
}

// Starts at the role, so the caller must already have consumed the type code that WriteToBuffer
// puts first.
int CLine::ReadFromStream(CFile* file) {
    if (!file) return 0;
    m_bNodeEdit = 0;
    m_nCount = 0;
    if (!shape::ReadInt(*file, m_style.role)) return 0;
    for (POINT& p : m_pt) {
        // The y values stay as stored: the readers of this buffer rely on it.
        int x = 0;
        int y = 0;
        if (!shape::ReadInt(*file, x) || !shape::ReadInt(*file, y)) return 0;
        p = {x, y};
        // Counted only once both coordinates are in: if the data ends within the second point, the
        // method returns 0 with one point set.
        ++m_nCount;
    }
    return 1;
}

void CLine::Serialize(CArchive& ar) {
    const int version = CCurve::ExchangeVersion(ar, kCurrentVersion, "CLine");
    SerializeDrawObjectHeader(ar, m_header);
    SerializeObjectStyle(ar, m_style);
    if (ar.IsStoring()) {
        // Both points are written whatever the count is, so the reader can take them before it
        // knows the count.
        ar << m_pt[0].x << m_pt[0].y << m_pt[1].x << m_pt[1].y << m_nCount << m_nLinkKind;
    } else {
        // Read into a local first, so that a bad count throws before it can reach m_nCount.
        int count = 0;
        ar >> m_pt[0].x >> m_pt[0].y >> m_pt[1].x >> m_pt[1].y >> count;
        // A count beyond two would index past the points.
        if (count < 0 || count > kMaxPoints) AfxThrowArchiveException(CArchiveException::badCount, nullptr, "CLine");
        m_nCount = count;
        // Only the current version holds a link kind; reading it from an older record would
        // consume data that belongs to whatever follows.
        if (version == kCurrentVersion) ar >> m_nLinkKind;
    }
    CCurve::ReportSerializeProgress(ar, m_header.type);
}
