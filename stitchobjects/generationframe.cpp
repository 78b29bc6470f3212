#include "stitchobjects/generationframe.h"

#include "foundation/linkline.h"
#include "foundation/memarena.h"
#include "objects/stitchrun.h"
#include "shell/mainframeshared.h"
#include "stitch/needlestitch.h"

int RunGenerationFrame(CStitchRun& object, const std::function<GenerationStep(CMemArena&)>& step) {
    if (object.m_guides.IsEmpty()) return 0;
    // Takes the old blocks over and leaves the object's stitches empty.
    CStitch previous(object.m_stitch, 1);
    if (!g_mainWorkBuffer.bExists || !g_mainWorkBuffer.pData) return 0;
    CMemArena arena;
    GenerationStep result = kStepNothing;
    try {
        arena.Init(g_mainWorkBuffer.pData, g_mainWorkBuffer.nSize);
        result = step(arena);
    } catch (const CMemArenaJump&) {
        result = kStepNothing;
    }
    if (result == kStepNoOutline) return 0;
    if (result == kStepStored) {
        object.m_stitch.KeepFraction(object.m_dStitchRange);
        if (g_embroiderySysParams.bKeepCodeWhenCreateStitch) object.m_stitch.MergeEditsFrom(previous, 1);
    }
    object.RecalcBounds(1);
    return result == kStepStored ? 1 : 0;
}

bool AppendEngineBlock(CStitchRun& object, const EnginePoint* points, int count) {
    if (!points || count <= 0) return false;
    object.m_stitch.Blocks().AddTail(new CNeedleStitch(points, count, object.m_stitch.GetLeadingAttr()));
    return true;
}

bool AppendPlainBlock(CStitchRun& object, const POINT* points, int count) {
    if (!points || count <= 0) return false;
    object.m_stitch.Blocks().AddTail(new CNeedleStitch(points, count, object.m_stitch.GetLeadingAttr()));
    return true;
}
