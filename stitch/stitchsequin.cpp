// Sequin codes put on the stitches of a new object while a sequin device
// is switched on.
#include "stitch/needlestitch.h"
#include "stitch/stitchcontainer.h"

int CStitch::ApplySequinCode(int code, const AutoSequinParams*) {
    if (!IsSequinCode(code)) return 0;
    int applied = 0;
    for (POSITION pos = m_blocks.GetHeadPosition(); pos;) {
        CNeedleStitch* block = BlockAt(m_blocks, pos);
        m_blocks.GetNext(pos);
        if (!block) continue;
        for (POSITION p = block->Points().GetHeadPosition(); p;) {
            NeedlePoint& point = block->Points().GetNext(p);
            if (point.kind != kPointStitch || point.code != kCodeNone) continue;
            point.code = static_cast<BYTE>(code);
            applied = 1;
        }
    }
    return applied;
}
