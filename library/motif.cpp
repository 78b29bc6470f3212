#include "library/motif.h"

#include "foundation/memarena.h"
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
