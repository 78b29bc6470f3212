#include "library/motif.h"

#include <cmath>

#include "foundation/memarena.h"
#include "foundation/objectlist.h"
#include "foundation/units.h"
#include "geometry/distance.h"
#include "geometry/matrix.h"
#include "objects/dispatch/objectdispatch.h"
#include "platform/base/archive.h"
#include "stitch/needlepoint.h"
#include "stitch/stitchcontainer.h"
#include "stitch/stitchrecord.h"

// Versionable: a motif stored under any class schema is read.
IMPLEMENT_SERIAL(CMotif, CObject, VERSIONABLE_SCHEMA | 0)

namespace {

constexpr double kMinRepeatMM = 0.1;
constexpr char kDefaultName[] = "draw";

int ValidKind(int kind) { return kind == CMotif::kCopyFill ? CMotif::kCopyFill : CMotif::kMotifFill; }

}  // namespace

CMotif::CMotif(int kind) {
    SetDefaults();
    m_nMode = ValidKind(kind);
}

CMotif::CMotif(CObject* obj, int kind) {
    SetDefaults();
    m_nMode = ValidKind(kind);
    if (!obj) return;
    m_objects.AddTail(obj);
    Measure(nullptr);
}

CMotif::~CMotif() { DeleteAllObjects(m_objects); }

void CMotif::SetDefaults() {
    m_nMode = kMotifFill;
    PatternTileParams tile;
    tile.name = kDefaultName;
    SetTileParams(tile);
}

PatternTileParams CMotif::GetTileParams() const {
    PatternTileParams tile;
    tile.name = m_strName;
    tile.name2 = m_strName2;
    tile.name3 = m_strName3;
    tile.word = m_nReservedWord;
    tile.width = m_dWidth;
    tile.height = m_dHeight;
    tile.rowSpacing = m_dRowSpacing;
    tile.rowOffset = m_dRowOffset;
    tile.columnSpacing = m_dColSpacing;
    tile.columnOffset = m_dColOffset;
    tile.reserved = m_dReserved;
    tile.refPoint = {m_nOriginX, m_nOriginY};
    tile.p1 = m_refStart;
    tile.p2 = m_refEnd;
    return tile;
}

void CMotif::SetTileParams(const PatternTileParams& tile) {
    m_strName = tile.name;
    m_strName2 = tile.name2;
    m_strName3 = tile.name3;
    m_nReservedWord = tile.word;
    m_dWidth = tile.width;
    m_dHeight = tile.height;
    m_dRowSpacing = tile.rowSpacing;
    m_dRowOffset = tile.rowOffset;
    m_dColSpacing = tile.columnSpacing;
    m_dColOffset = tile.columnOffset;
    m_dReserved = tile.reserved;
    m_nOriginX = tile.refPoint.x;
    m_nOriginY = tile.refPoint.y;
    m_refStart = tile.p1;
    m_refEnd = tile.p2;
}

void CMotif::MoveToOrigin(RECT& box, POINT* line) {
    if (box.left == 0 && box.top == 0) return;
    const int dx = -box.left, dy = -box.top;
    RECT moved = {0, 0, 0, 0};
    for (POSITION pos = m_objects.GetHeadPosition(); pos;) {
        CObject* obj = m_objects.GetNext(pos);
        OffsetObject(obj, dx, dy);
        RECT r;
        if (GetObjectRect(obj, r)) UnionBoundsRect(moved, r);
    }
    box = moved;
    if (!line) return;
    for (int i = 0; i < 2; ++i) {
        line[i].x += dx;
        line[i].y += dy;
    }
}

void CMotif::Measure(POINT* line) {
    if (m_objects.IsEmpty()) return;
    RECT box = {0, 0, 0, 0};
    for (POSITION pos = m_objects.GetHeadPosition(); pos;) {
        CObject* obj = m_objects.GetNext(pos);
        SelectDrawObject(obj, 0, nullptr);
        ClearObjectNodeSelection(obj, 1);
        if (CStitch* stitch = GetObjectStitch(obj)) stitch->ClearSelection();
        RECT r;
        if (GetObjectRect(obj, r)) UnionBoundsRect(box, r);
    }
    if (box.right - box.left < 1 && box.bottom - box.top < 1) return;
    MoveToOrigin(box, line);
    m_dWidth = double(box.right) - box.left;
    m_dHeight = double(box.bottom) - box.top;
    m_dRowSpacing = m_dHeight;
    m_dRowOffset = 0.0;
    m_dColSpacing = m_dWidth;
    m_dColOffset = 0.0;
    m_nOriginX = m_nOriginY = 0;
    if (line) {
        m_refStart = line[0];
        m_refEnd = line[1];
        return;
    }
    const NeedlePoint* first = nullptr;
    const NeedlePoint* last = nullptr;
    for (POSITION pos = m_objects.GetHeadPosition(); pos;) {
        const CStitch* stitch = GetObjectStitch(m_objects.GetNext(pos));
        if (!stitch) continue;
        if (!first) first = stitch->GetFirstPoint(1);
        if (const NeedlePoint* end = stitch->GetLastPoint(1)) last = end;
    }
    if (first && last) {
        m_refStart = {first->x, first->y};
        m_refEnd = {last->x, last->y};
    } else if (box.right > box.left) {
        m_refStart = {box.left, box.bottom};
        m_refEnd = {box.right, box.bottom};
    } else {
        m_refStart = {box.left, box.top};
        m_refEnd = {box.right, box.bottom};
    }
}

void CMotif::ApplyTransform(const AffineMatrix& m) {
    if (m_objects.IsEmpty()) return;
    RECT box = {0, 0, 0, 0};
    for (POSITION pos = m_objects.GetHeadPosition(); pos;) {
        RECT r;
        if (TransformObject(m_objects.GetNext(pos), &m, &r, 0, 0, 0, 0)) UnionBoundsRect(box, r);
    }
    POINT line[2] = {m_refStart, m_refEnd};
    MoveToOrigin(box, line);
    m_refStart = line[0];
    m_refEnd = line[1];
    m_dWidth = double(box.right) - box.left;
    m_dHeight = double(box.bottom) - box.top;
}

void CMotif::Resize(double width, double height) {
    // A tile without extent on an axis cannot be scaled along it.
    const double sx = m_dWidth > 0.0 ? width / m_dWidth : 1.0;
    const double sy = m_dHeight > 0.0 ? height / m_dHeight : 1.0;
    AffineMatrix m;
    MatrixIdentity(m);
    MatrixScale(m, sx, sy);
    ApplyTransform(m);
}

CMotif* CMotif::Clone() const {
    auto* copy = new CMotif;
    copy->CopyFrom(*this);
    return copy;
}

void CMotif::CopyFrom(const CMotif& source) {
    if (&source == this) return;
    CopyObjectList(m_objects, source.m_objects);
    m_nMode = source.m_nMode;
    SetTileParams(source.GetTileParams());
}

void CMotif::Serialize(CArchive& ar) {
    int version = 0;
    if (ar.IsStoring()) {
        ar << version;
    } else {
        ar >> version;
        // Anything else would read the rest of the file out of step.
        if (version != 0) AfxThrowArchiveException(CArchiveException::badVersion, nullptr, "CMotif");
    }
    PatternTileParams tile = GetTileParams();
    SerializePatternTileParams(ar, tile);
    if (ar.IsStoring()) {
        ar << m_nMode;
    } else {
        SetTileParams(tile);
        ar >> m_nMode;
    }
    SerializeObjectList(ar, m_objects);
}

namespace {

// Appends one array per object of the list that holds stitches (stitch
// objects and tapes alike) to the arena's low area; each starts at the top
// the one before left, so together they are one array. The start (the
// arena's top when empty) and the total count.
template <class T, class Export>
T* CollectFromObjects(const CObList& objects, CMemArena& arena, int& count, Export exportStitches) {
    count = 0;
    T* start = static_cast<T*>(arena.GetTop());
    for (POSITION pos = objects.GetHeadPosition(); pos;) {
        const CStitch* stitch = GetObjectStitch(const_cast<CObject*>(objects.GetNext(pos)));
        if (!stitch) continue;
        int n = 0;
        exportStitches(*stitch, n);
        count += n;
    }
    return start;
}

}  // namespace

POINT* CMotif::CollectPoints(CMemArena& arena, int& count) const {
    POINT* start = CollectFromObjects<POINT>(m_objects, arena, count,
                                             [&](const CStitch& s, int& n) { s.ToPoints(arena, &n); });
    return count > 0 ? start : nullptr;
}

EnginePoint* CMotif::CollectEnginePoints(CMemArena& arena, int& count) const {
    return CollectFromObjects<EnginePoint>(m_objects, arena, count,
                                           [&](const CStitch& s, int& n) { s.ToEnginePoints(arena, &n); });
}

StitchRecord* CMotif::CollectStitchRecords(CMemArena& arena, int& count) const {
    return CollectFromObjects<StitchRecord>(m_objects, arena, count,
                                            [&](const CStitch& s, int& n) { s.ToStitchRecords(arena, &n); });
}

BOOL CMotif::GetBoundRect(RECT& rect) const {
    rect = {0, 0, 0, 0};
    for (POSITION pos = m_objects.GetHeadPosition(); pos;) {
        RECT r;
        if (GetObjectRect(m_objects.GetNext(pos), r)) UnionBoundsRect(rect, r);
    }
    return m_objects.IsEmpty() ? FALSE : TRUE;
}

int CMotif::GetPointCount() const {
    int count = 0;
    for (POSITION pos = m_objects.GetHeadPosition(); pos;)
        if (const CStitch* stitch = GetObjectStitch(const_cast<CObject*>(m_objects.GetNext(pos))))
            count += stitch->GetPointCount();
    return count;
}

int CMotif::GetCommonCategory() const {
    int category = -1;
    bool first = true;
    for (POSITION pos = m_objects.GetHeadPosition(); pos; first = false) {
        ObjectInfo info;
        GetObjectInfo(m_objects.GetNext(pos), info);
        if (!first && info.kind != category) return -1;
        category = info.kind;
    }
    return category;
}

double CMotif::GetRepeatLength() const {
    double length = PointToPointDistance(m_refStart, m_refEnd);
    if (length < 1.0) length = std::sqrt(m_dWidth * m_dWidth + m_dHeight * m_dHeight);
    length *= g_dDesignUnitMM;
    RoundToUnitDecimals(length, kUnitMM);
    return length < kMinRepeatMM ? kMinRepeatMM : length;
}

void CMotif::Draw(DrawContext* ctx) const {
    if (!ctx) return;
    for (POSITION pos = m_objects.GetHeadPosition(); pos;) DrawObject(m_objects.GetNext(pos), ctx);
}
