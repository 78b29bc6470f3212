#include "objects/shapes/shapecommon.h"

#include <algorithm>

#include "foundation/memarena.h"
#include "geometry/distance.h"
#include "geometry/matrix.h"
#include "objects/dispatch/objectdispatch.h"
#include "platform/base/file.h"

namespace shape {

namespace {
constexpr int kMaxPaletteValue = 99;
}

int SelectByMode(int& selected, const RECT& bounds, int result, RECT* out, int mode) {
    switch (mode) {
    case kSelectSet: selected = result ? 1 : 0; break;
    case kSelectKeep:
        if (!selected) selected = result ? 1 : 0;
        break;
    case kSelectToggle:
        if (result) selected = selected ? 0 : 1;
        break;
    default: break;
    }
    if (selected && out) *out = bounds;
    return selected;
}

int SelectInRect(int& selected, const DrawObjectHeader& header, const RECT& rect, RECT* out, int mode) {
    if (!IsHeaderVisible(&header)) return 0;
    if (mode == kSelectKeep && selected) {
        if (out) *out = header.bounds;
        return 1;
    }
    const POINT tl{header.bounds.left, header.bounds.top};
    const POINT br{header.bounds.right, header.bounds.bottom};
    return SelectByMode(selected, header.bounds, SegmentInRect(tl, br, rect), out, mode);
}

bool MakeOutlineRecords(const EnginePoint* pts, int count, const ObjectStyle& style, int linkKind,
                        const OutputParams* params, CArray<StitchRecord, const StitchRecord&>& out) {
    out.RemoveAll();
    if (!pts || count <= 0) return false;
    const int value = std::clamp(style.paletteIndex, 0, kMaxPaletteValue);
    for (int i = 0; i < count; ++i) {
        StitchRecord r;
        if (MakeMarkerRecord(OutlineMarker{pts[i].x, pts[i].y, pts[i].code}, value, r)) out.Add(r);
    }
    if (out.IsEmpty()) return false;
    const StitchRecord& last = out[out.GetSize() - 1];
    StitchRecord end;
    if (MakeCode120Record(linkKind, last.x, last.y, end, params)) out.Add(end);
    return true;
}

void SetBounds(DrawObjectHeader& header, const RECT& b, int setRef) {
    header.bounds = RECT{std::min(b.left, b.right), std::min(b.top, b.bottom), std::max(b.left, b.right),
                         std::max(b.top, b.bottom)};
    DrawObjectHeader::UpdateCentre(&header, setRef);
}

void SetHandleAfterTransform(DrawObjectHeader& header, const AffineMatrix& m, int hx, int hy, int useGiven) {
    POINT ref{header.refX, header.refY};
    if (useGiven) ref = {hx, hy};
    else TransformPoint(ref, m);
    header.refX = ref.x;
    header.refY = ref.y;
}

void PutInt(CMemArena& arena, int v) {
    auto* p = static_cast<BYTE*>(arena.Alloc(1, 4));
    for (int i = 0; i < 4; ++i) p[i] = static_cast<BYTE>(static_cast<unsigned>(v) >> (8 * i));
}

bool ReadInt(CFile& file, int& v) {
    BYTE b[4];
    if (file.Read(b, 4) != 4) return false;
    unsigned u = 0;
    for (int i = 0; i < 4; ++i) u |= static_cast<unsigned>(b[i]) << (8 * i);
    v = static_cast<int>(u);
    return true;
}

}  // namespace shape
