#include "library/motif.h"

#include <cmath>

#include "foundation/memarena.h"
#include "foundation/records_stitch.h"
#include "platform/base/archive.h"
#include "foundation/units.h"
#include "geometry/distance.h"
#include "foundation/objectlist.h"
#include "objects/objectdispatch.h"
#include "objects/stitchrun.h"
#include "stitch/needlepoint.h"
#include "stitch/needlestitch.h"
#include "stitch/stitchcontainer.h"
#include "stitch/stitchrecord.h"

IMPLEMENT_SERIAL(CMotif, CObject, 0)

namespace {
constexpr double kMinReferenceMM = 0.1;
}

namespace {

// The first (or last) needle point of the first (or last) block with one.
bool EndNeedle(const CStitch& stitch, bool last, POINT& out) {
    const CObList& blocks = stitch.Blocks();
    for (POSITION b = last ? blocks.GetTailPosition() : blocks.GetHeadPosition(); b;) {
        const auto* block = static_cast<const CNeedleStitch*>(last ? blocks.GetPrev(b) : blocks.GetNext(b));
        const auto& points = block->Points();
        for (POSITION p = last ? points.GetTailPosition() : points.GetHeadPosition(); p;) {
            const NeedlePoint& n = last ? points.GetPrev(p) : points.GetNext(p);
            if (n.IsFunctionCode()) continue;
            out = {n.x, n.y};
            return true;
        }
    }
    return false;
}

}  // namespace

CMotif::CMotif(CObject* obj, int kind) : m_nMode(kind) {
    if (!obj) return;
    RECT box{};
    GetObjectRect(obj, box);
    OffsetObject(obj, -box.left, -box.top);
    m_objects.AddTail(obj);
    m_dWidth = double(box.right) - box.left;
    m_dHeight = double(box.bottom) - box.top;
    const CStitch* stitch = GetObjectStitch(obj);
    if (!stitch || !EndNeedle(*stitch, false, m_refStart) || !EndNeedle(*stitch, true, m_refEnd)) {
        m_refStart = {0, 0};
        m_refEnd = {static_cast<int>(m_dWidth), static_cast<int>(m_dHeight)};
    }
}

CMotif::~CMotif() { DeleteAllObjects(m_objects); }

void CMotif::PrepareObjects(POINT* reference) {
    RECT box{};
    if (!GetBoundRect(box)) return;
    for (POSITION pos = m_objects.GetHeadPosition(); pos;) OffsetObject(m_objects.GetNext(pos), -box.left, -box.top);
    m_dWidth = double(box.right) - box.left;
    m_dHeight = double(box.bottom) - box.top;
    if (reference) {
        for (int i = 0; i < 2; ++i) {
            reference[i].x -= box.left;
            reference[i].y -= box.top;
        }
        m_refStart = reference[0];
        m_refEnd = reference[1];
    } else {
        m_refStart = {0, 0};
        m_refEnd = {static_cast<int>(m_dWidth), static_cast<int>(m_dHeight)};
    }
}

CMotif* CMotif::Clone() const {
    auto* copy = new CMotif;
    copy->CopyFrom(*this);
    return copy;
}

void CMotif::CopyFrom(const CMotif& source) {
    if (&source == this) return;
    DeleteAllObjects(m_objects);
    for (POSITION pos = source.m_objects.GetHeadPosition(); pos;)
        if (CObject* copy = CloneObject(source.m_objects.GetNext(pos))) m_objects.AddTail(copy);
    m_nMode = source.m_nMode;
    m_dWidth = source.m_dWidth;
    m_dHeight = source.m_dHeight;
    m_dRowSpacing = source.m_dRowSpacing;
    m_dRowOffset = source.m_dRowOffset;
    m_dColSpacing = source.m_dColSpacing;
    m_dColOffset = source.m_dColOffset;
    m_nOriginX = source.m_nOriginX;
    m_nOriginY = source.m_nOriginY;
    m_refStart = source.m_refStart;
    m_refEnd = source.m_refEnd;
    m_strName = source.m_strName;
    m_strName2 = source.m_strName2;
    m_strName3 = source.m_strName3;
    m_nReservedWord = source.m_nReservedWord;
    m_dReserved = source.m_dReserved;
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
    SerializePatternHeader(ar, tile);
    if (ar.IsStoring()) {
        ar << m_nMode;
    } else {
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
T* ExtractFromObjects(const CObList& objects, CMemArena& arena, int& count, Export exportStitches) {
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

POINT* CMotif::ExtractPoints(CMemArena& arena, int& count) const {
    POINT* start = ExtractFromObjects<POINT>(m_objects, arena, count,
                                             [&](const CStitch& s, int& n) { s.ToPoints(arena, &n); });
    return count > 0 ? start : nullptr;
}

EnginePoint* CMotif::ExtractEnginePoints(CMemArena& arena, int& count) const {
    return ExtractFromObjects<EnginePoint>(m_objects, arena, count,
                                           [&](const CStitch& s, int& n) { s.ToEnginePoints(arena, &n); });
}

StitchRecord* CMotif::ExtractStitchRecords(CMemArena& arena, int& count) const {
    return ExtractFromObjects<StitchRecord>(m_objects, arena, count,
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

double CMotif::GetReferenceLength() const {
    double length = PointToPointDistance(m_refStart, m_refEnd);
    if (length < 1.0) length = std::sqrt(m_dWidth * m_dWidth + m_dHeight * m_dHeight);
    length *= g_dDesignUnitMM;
    RoundToUnitDecimals(length, kUnitMM);
    return length < kMinReferenceMM ? kMinReferenceMM : length;
}
