#include "library/motif.h"

#include <cmath>

#include "foundation/memarena.h"
#include "foundation/units.h"
#include "foundation/objectlist.h"
#include "objects/objectdispatch.h"
#include "objects/stitchrun.h"
#include "stitch/needlepoint.h"
#include "stitch/needlestitch.h"

IMPLEMENT_DYNAMIC(CMotif, CObject)

CMotif::~CMotif() { DeleteAllObjects(m_objects); }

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
}

namespace {

constexpr double kLeastMeasureMM = 0.1;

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

double CMotif::Measure() const {
    double d = std::hypot(double(m_refEnd.x) - m_refStart.x, double(m_refEnd.y) - m_refStart.y);
    if (d < 1) d = std::hypot(m_dWidth, m_dHeight);
    double mm = d * g_dDesignUnitMM;
    RoundToUnitDecimals(mm, g_nDisplayUnit);
    return mm < kLeastMeasureMM ? kLeastMeasureMM : mm;
}

POINT* CMotif::ExtractPoints(CMemArena& arena, int& count) const {
    count = 0;
    POINT* start = nullptr;
    for (POSITION pos = m_objects.GetHeadPosition(); pos;) {
        const auto* object = dynamic_cast<const CStitchRun*>(m_objects.GetNext(pos));
        if (!object) continue;
        for (POSITION b = object->m_stitch.Blocks().GetHeadPosition(); b;) {
            const auto* block = dynamic_cast<const CNeedleStitch*>(object->m_stitch.Blocks().GetNext(b));
            if (!block) continue;
            for (POSITION p = block->Points().GetHeadPosition(); p;) {
                const NeedlePoint& q = block->Points().GetNext(p);
                if ((q.kind != kPointStitch && q.kind != kPointJump) || (q.flags & kPointIgnored)) continue;
                auto* out = static_cast<POINT*>(arena.Alloc(1, sizeof(POINT)));
                if (!start) start = out;
                *out = POINT{q.x, q.y};
                ++count;
            }
        }
    }
    return start;
}
