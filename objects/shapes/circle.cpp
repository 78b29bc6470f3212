/*
 * Keeps a circle as centre, radius, direction and start angle, and derives from them the header's
 * bounds and five key points. Code that changes the centre or radius must bring both up to date,
 * as Offset and ReadFromStream do, because an outline that starts at the top is taken from the key
 * points. The outline is a closed path of five points, which goes either into an arena array or
 * into marker records. Circles that are read in are range-checked before their key points are
 * rebuilt.
 */
#include "objects/shapes/circle.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "foundation/memarena.h"
#include "foundation/units.h"
#include "objects/curves/curve.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/shapes/shapecommon.h"
#include "platform/base/archive.h"
#include "platform/base/file.h"
#include "document/undorecord.h"

IMPLEMENT_SERIAL(CCircle, CObject, VERSIONABLE_SCHEMA | 0)

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr double kTopAngle = 270.0;
constexpr int kVersionWithDirection = 1;
constexpr int kOutlinePointCount = 5;
constexpr double kQuarterTurn = 90.0;
constexpr BYTE kLinePoint = 0;
constexpr BYTE kArcMiddle = 2;

// A circle whose centre and radius keep every point of it within the stored
// reach; NaN fails every comparison and is refused too.
bool IsStorableCircle(double cx, double cy, double r) {
    const double reach = shape::kMaxStoredReach;
    return r >= 0.0 && r <= reach && std::abs(cx) + r <= reach && std::abs(cy) + r <= reach;
}

bool ReadDouble(CFile& file, double& v) {
    BYTE b[8];
    if (file.Read(b, 8) != 8) return false;
    std::memcpy(&v, b, 8);
    return true;
}
}  // namespace

CCircle::CCircle() { InitCommon(); }

CCircle::CCircle(int cx, int cy, double r) {
    InitCommon();
    m_cx = cx;
    m_cy = cy;
    m_radius = r;
    RecalcBounds(1);
    RecalcKeyPoints();
}

CCircle::~CCircle() {
    DeleteHistoryList(m_history);
    while (!m_attached.IsEmpty()) delete m_attached.RemoveTail();
}

void CCircle::InitCommon() {
    DrawObjectHeader::Init(&m_header);
    m_header.type = kTypeCode;
    ObjectStyle::Init(&m_style);
}

// The y axis points down, so angles grow clockwise: for centre (100, 100) and radius 50, 0 degrees
// is (150, 100), 90 is (100, 150) and 270 is the top, (100, 50).
POINT CCircle::PointAt(double degrees) const {
    const double a = degrees * kPi / 180.0;
    return POINT{RoundToNearest(m_cx + m_radius * std::cos(a)), RoundToNearest(m_cy + m_radius * std::sin(a))};
}

POINT CCircle::StartPoint() const {
    if (m_radius < 1.0) return POINT{m_cx, m_cy};
    // The top is exact without trigonometry.
    if (m_startAngle == kTopAngle) return POINT{m_cx, ClampToInt(static_cast<long long>(m_cy) - RoundToNearest(m_radius))};
    return PointAt(m_startAngle);
}

int CCircle::FillOutlinePoints(EnginePoint* pts) const {
    // Written as a negated test so that a NaN radius is refused along with one below 1.
    if (!(m_radius >= 1.0)) return 0;
    // Clockwise from 270 the angles run 270, 360, 450 and 540: top, right, bottom, left, which is
    // the order of key points 0 to 3.
    const double s = m_bClockwise ? kQuarterTurn : -kQuarterTurn;
    // From the top the points are the key points, exact without trigonometry.
    constexpr int kClockwiseFromTop[] = {0, 1, 2, 3};
    constexpr int kCounterFromTop[] = {0, 3, 2, 1};
    for (int i = 0; i < kOutlinePointCount - 1; ++i) {
        const POINT p = m_startAngle == kTopAngle
                            ? m_keyPoints[m_bClockwise ? kClockwiseFromTop[i] : kCounterFromTop[i]]
                            : PointAt(m_startAngle + i * s);
        // Points 1 and 3 are the middles of two half-circle arcs; points 0, 2 and the repeated
        // first point are their ends.
        pts[i] = EnginePoint(p.x, p.y, (i % 2) ? kArcMiddle : kLinePoint, 0);
    }
    pts[kOutlinePointCount - 1] = pts[0];
    return kOutlinePointCount;
}

EnginePoint* CCircle::GetOutlinePoints(CMemArena& arena, int* count, int* closed) const {
    EnginePoint pts[kOutlinePointCount];
    const int n = FillOutlinePoints(pts);
    if (count) *count = n;
    if (closed) *closed = n ? 1 : 0;
    if (!n) return nullptr;
    // The array is the arena's memory, so it lasts only as long as the arena keeps it.
    auto* out = static_cast<EnginePoint*>(arena.Alloc(static_cast<size_t>(n), sizeof(EnginePoint)));
    std::copy(pts, pts + n, out);
    return out;
}

bool CCircle::CompileOutline(const OutputParams* params, CArray<StitchRecord, const StitchRecord&>& out) const {
    EnginePoint pts[kOutlinePointCount];
    const int n = FillOutlinePoints(pts);
    return shape::MakeOutlineRecords(pts, n, m_style, m_nLinkKind, params, out);
}

void CCircle::RecalcKeyPoints() {
    // Summed in 64 bits: a letter of a damaged font library can carry a
    // circle to the end of the int range.
    const long long r = RoundToNearest(m_radius);
    m_keyPoints[0] = {m_cx, ClampToInt(m_cy - r)};
    m_keyPoints[1] = {ClampToInt(m_cx + r), m_cy};
    m_keyPoints[2] = {m_cx, ClampToInt(m_cy + r)};
    m_keyPoints[3] = {ClampToInt(m_cx - r), m_cy};
    m_keyPoints[4] = StartPoint();
}

RECT CCircle::RecalcBounds(int setRef) {
    // The radius is rounded just as for the key points, so the first four of those lie on the
    // edges of the bounds.
    const long long r = RoundToNearest(m_radius);
    m_header.bounds = {ClampToInt(m_cx - r), ClampToInt(m_cy - r), ClampToInt(m_cx + r), ClampToInt(m_cy + r)};
    DrawObjectHeader::UpdateCentre(&m_header, setRef);
    return m_header.bounds;
}

int CCircle::SetVisibleState(int hidden) {
    // Only the bounds are emptied; centre and radius stay, so showing the circle again can rebuild
    // them.
    if (hidden) m_header.bounds = {0, 0, 0, 0};
    else RecalcBounds(1);
    return 1;
}

void CCircle::Offset(int dx, int dy) {
    m_cx += dx;
    m_cy += dy;
    // The key points move with the centre, or an outline starting at the top would stay behind.
    for (POINT& p : m_keyPoints) {
        p.x += dx;
        p.y += dy;
    }
    DrawObjectHeader::Offset(&m_header, dx, dy);
}

int CCircle::GetEndPoints(POINT* first, POINT* last) const {
    const POINT s = StartPoint();
    if (first) *first = s;
    if (last) *last = s;
    return 1;
}

double CCircle::GetLength() const { return 2.0 * kPi * m_radius; }

CCircle* CCircle::Clone() const {
    auto* copy = new CCircle;
    copy->CopyFrom(this);
    return copy;
}

// The attached objects, the history and the node editing flag stay this circle's own.
void CCircle::CopyFrom(const CCircle* o) {
    if (!o || o == this) return;
    m_header = o->m_header;
    m_style = o->m_style;
    m_cx = o->m_cx;
    m_cy = o->m_cy;
    m_radius = o->m_radius;
    m_bClockwise = o->m_bClockwise;
    m_startAngle = o->m_startAngle;
    m_nLinkKind = o->m_nLinkKind;
    std::copy(std::begin(o->m_keyPoints), std::end(o->m_keyPoints), m_keyPoints);
}

int CCircle::WriteToBuffer(CMemArena* arena) const {
    if (!arena || !(m_radius >= 1.0)) return 0;
    // The type code comes first, but ReadFromStream starts at the radius, so whoever reads the
    // buffer must have taken the code already.
    shape::PutInt(*arena, kTypeCode);
    std::memcpy(arena->Alloc(1, sizeof(double)), &m_radius, sizeof(double));
    shape::PutInt(*arena, m_cx);
    // The buffer's y axis points up.
    shape::PutInt(*arena, -m_cy);
    return 1;
}

int CCircle::ReadFromStream(CFile* file) {
    if (!file) return 0;
    double r = 0.0;
    int cx = 0;
    int cy = 0;
    // The values are read into locals first, so a short or out-of-range record leaves the circle
    // unchanged.
    if (!ReadDouble(*file, r) || !shape::ReadInt(*file, cx) || !shape::ReadInt(*file, cy)) return 0;
    if (!IsStorableCircle(cx, cy, r)) return 0;
    // The centre stays as stored: the readers of this buffer rely on it.
    m_radius = r;
    m_cx = cx;
    m_cy = cy;
    RecalcKeyPoints();
    RecalcBounds(1);
    m_bNodeEdit = 0;
    return 1;
}

void CCircle::Serialize(CArchive& ar) {
    int version = kCurrentVersion;
    if (ar.IsStoring()) {
        ar << version;
    } else {
        ar >> version;
        // Any other version would read the rest of the design out of step.
        if (version < 0 || version > kCurrentVersion)
            AfxThrowArchiveException(CArchiveException::badVersion, nullptr, "CCircle");
    }
    SerializeDrawObjectHeader(ar, m_header);
    SerializeObjectStyle(ar, m_style);
    if (ar.IsStoring()) {
        ar << m_cx << m_cy << m_radius << m_bClockwise << m_startAngle << m_nLinkKind;
    } else {
        ar >> m_cx >> m_cy >> m_radius;
        if (!IsStorableCircle(m_cx, m_cy, m_radius))
            AfxThrowArchiveException(CArchiveException::generic, nullptr, "CCircle centre or radius out of range");
        // Version 0 data holds neither field, so the circle keeps the direction and angle it
        // already has, and the finite test below runs on that angle.
        if (version >= kVersionWithDirection) ar >> m_bClockwise >> m_startAngle;
        if (!std::isfinite(m_startAngle))
            AfxThrowArchiveException(CArchiveException::generic, nullptr, "CCircle start angle");
        if (version == kCurrentVersion) ar >> m_nLinkKind;
        // Key points are not stored. They are rebuilt last because the fifth is the start point,
        // which needs the angle.
        RecalcKeyPoints();
    }
    CCurve::ReportSerializeProgress(ar, m_header.type);
}
