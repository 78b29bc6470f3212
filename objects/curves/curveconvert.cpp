// Conversions of a curve: the flat object buffer, the plain-curve copy and
// the marker records of machine output.
#include <algorithm>
#include <memory>

#include "foundation/memarena.h"
#include "objects/curves/curve.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/shapes/shapecommon.h"
#include "platform/base/file.h"
#include "stitch/stitchrecord.h"

using shape::PutInt;
using shape::ReadInt;

int CCurve::WriteToBuffer(CMemArena* arena) {
    if (!arena || m_nodes.IsEmpty()) return 0;
    PutInt(*arena, GetObjectType(this));
    PutInt(*arena, GetNodeCount());
    for (POSITION pos = m_nodes.GetHeadPosition(); pos;) {
        const CurveNode& n = m_nodes.GetNext(pos);
        PutInt(*arena, n.x);
        // The buffer's y axis points up.
        PutInt(*arena, -n.y);
        *static_cast<BYTE*>(arena->Alloc(1, 1)) = n.code;
    }
    return 1;
}

int CCurve::ReadFromStream(CFile* file) {
    if (!file) return 0;
    m_nodes.RemoveAll();
    int count = 0;
    if (!ReadInt(*file, count)) return 0;
    // Nine bytes a node: a count the bytes left cannot hold is refused.
    if (count < 0 || static_cast<ULONGLONG>(count) * 9 > file->GetLength() - file->GetPosition()) return 0;
    for (int i = 0; i < count; ++i) {
        int x = 0;
        int y = 0;
        BYTE kind = 0;
        if (!ReadInt(*file, x) || !ReadInt(*file, y) || file->Read(&kind, 1) != 1) return 0;
        using shape::kMaxStoredReach;
        if (x < -kMaxStoredReach || x > kMaxStoredReach || y < -kMaxStoredReach || y > kMaxStoredReach) return 0;
        // The y value stays as read: the readers of this buffer rely on it.
        m_nodes.AddTail(CurveNode(x, y, kind, 0));
    }
    ClearEndNodeKinds(nullptr);
    return 1;
}

CCurve* CCurve::ConvertToCurve() {
    if (m_nodes.IsEmpty()) return nullptr;
    std::unique_ptr<EnginePoint[]> pts(new EnginePoint[static_cast<size_t>(m_nodes.GetCount())]);
    int n = 0;
    for (POSITION pos = m_nodes.GetHeadPosition(); pos;) {
        const CurveNode& c = m_nodes.GetNext(pos);
        pts[static_cast<size_t>(n++)] = EnginePoint(c.x, c.y, c.code, 0);
    }
    // A closed curve is built without its repeated last node and closed again.
    if (m_bClosed && n > 1) --n;
    auto* curve = new CCurve(pts.get(), n, m_bClosed);
    curve->m_header = m_header;
    curve->m_header.type = kTypeCode;
    curve->m_style = m_style;
    return curve;
}

bool CCurve::MakeOutlineRecords(const OutputParams* params, CArray<StitchRecord, const StitchRecord&>& out) const {
    out.RemoveAll();
    const int value = std::clamp(m_style.paletteIndex, 0, 99);
    for (POSITION pos = m_nodes.GetHeadPosition(); pos;) {
        const CurveNode& n = m_nodes.GetNext(pos);
        StitchRecord r;
        if (MakeMarkerRecord(OutlineMarker{n.x, n.y, n.code}, value, r)) out.Add(r);
    }
    if (out.IsEmpty()) return false;
    AppendEndCodeRecord(params, out);
    return true;
}

void CCurve::AppendEndCodeRecord(const OutputParams* params, CArray<StitchRecord, const StitchRecord&>& out) const {
    if (out.IsEmpty()) return;
    const StitchRecord& last = out[out.GetSize() - 1];
    StitchRecord end;
    if (MakeCode120Record(m_nEndCode, last.x, last.y, end, params)) out.Add(end);
}
