// Machine records into needle-stitch blocks: the tape objects that hold
// imported stitch data are filled this way.
#include "foundation/units.h"
#include "stitch/stitchcontainer.h"
#include "stitch/stitchrecord.h"

namespace {


// Adds a finished block to the container, or drops it when it is empty.
void CloseBlock(CStitch& stitch, CNeedleStitch*& block) {
    // Null is normal here: a colour change may arrive with no block open.
    if (!block) return;
    if (block->Points().IsEmpty()) delete block;
    else stitch.Blocks().AddTail(block);
    // Clearing the caller's pointer starts a new block at the next point and keeps the catch
    // handler from deleting one the container holds.
    block = nullptr;
}

}  // namespace

void StitchRecordsToStitch(CStitchRecordArray& arr, CStitch& stitch, const int* offsetX, const int* offsetY,
                           int* colour, double unitMM) {
    if (arr.GetSize() == 0) return;
    // Dividing the offset by f and multiplying later adds it in design units: with f = 2, offset
    // 10 and x = 3, (3 + 5) * 2 = 16, the same as 3 * 2 + 10.
    const double f = unitMM / g_dDesignUnitMM;
    const double cx = *offsetX / f;
    const double cy = *offsetY / f;
    const int base = *colour;
    CNeedleStitch* block = nullptr;
    try {
        for (INT_PTR i = 0; i < arr.GetSize(); ++i) {
            const StitchRecord& r = arr[i];
            const bool known = r.kind == kPointStitch || r.kind == kPointJump || r.kind == kPointArrangement ||
                               r.kind == kPointFunctionCode;
            if (!known || StitchRecord::IsDeleted(r)) continue;
            // Each value counts from the colour on entry, not from the previous record.
            int c = base + r.value;
            *colour = c < 0 ? 0 : (c > CNeedleStitch::kMaxAttr ? CNeedleStitch::kMaxAttr : c);
            NeedlePoint p(r.kind, r.code);
            p.x = r.x;
            p.y = r.y;
            p.flags = static_cast<BYTE>(r.flags & 0x8F);
            if (r.kind == kPointStitch || r.kind == kPointJump) {
                p.x = RoundToNearest((r.x + cx) * f);
                p.y = RoundToNearest((r.y + cy) * f);
            }
            if (r.kind == kPointFunctionCode && r.code == kCodeColorChange) {
                CloseBlock(stitch, block);
                stitch.Blocks().AddTail(new CNeedleStitch(*colour, kCodeColorChange));
                continue;
            }
            // The block keeps the colour of its first point; a new value alone does not split it.
            if (!block) block = new CNeedleStitch(*colour);
            block->Points().AddTail(p);
        }
        CloseBlock(stitch, block);
    } catch (...) {
        delete block;
        throw;
    }
    stitch.SetLeadingAttrFromBlocks();
    // Emptied only on success; after an exception the records are still there.
    arr.RemoveAll();
}
