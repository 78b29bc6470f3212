// Outline copies of a stitch container: one polyline through the needle
// points of each of its blocks, so that moved stitches can be previewed as
// rubber bands.
#include "objects/curves/polyline.h"
#include "stitch/stitchcontainer.h"

int AppendStitchOutlines(const CStitch* stitch, CObArray& out) {
    if (!stitch) return 0;
    int added = 0;
    for (POSITION bp = stitch->Blocks().GetHeadPosition(); bp;) {
        const auto* block = dynamic_cast<const CNeedleStitch*>(stitch->Blocks().GetNext(bp));
        // A block of one point traces no line.
        if (!block || block->Points().GetCount() < 2) continue;
        auto* line = new CPolyLine;
        for (POSITION p = block->Points().GetHeadPosition(); p;) {
            const NeedlePoint& np = block->Points().GetNext(p);
            line->AppendNode(np.x, np.y, 0, 0);
        }
        line->RecalcGeometry(TRUE);
        out.Add(line);
        ++added;
    }
    return added;
}
