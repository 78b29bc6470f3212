#include "stitchobjects/generationframe.h"

#include "foundation/linkline.h"
#include "foundation/memarena.h"
#include "foundation/restext.h"
#include "foundation/workbuffer.h"
#include "objects/stitchrun.h"
#include "shell/mainframeshared.h"
#include "platform/win/winapp.h"
#include "stitch/needlestitch.h"

namespace {

constexpr UINT kIdNoMemoryForStitches = 6176;

// The frame around a class step that has its memory (or reports that it
// has none). A step that runs the work buffer short is run again over a
// larger buffer; when none can be had the object keeps its old stitches and
// the user is told.
int RunFrame(CStitchRun& object, bool haveMemory, const std::function<GenerationStep()>& body) {
    if (object.m_guides.IsEmpty()) return 0;
    // Takes the old blocks over and leaves the object's stitches empty.
    CStitch previous(object.m_stitch, 1);
    if (!haveMemory) return 0;
    GenerationStep result = kStepNothing;
    const WorkBufferRun run = RunWithWorkBuffer([&] {
        // A run that follows a short one starts from empty stitches again.
        object.m_stitch.RemoveAll();
        try {
            result = body();
        } catch (const CMemArenaJump&) {
            result = kStepNothing;
        }
    });
    if (run != kWorkBufferFitted) {
        object.m_stitch.CopyFrom(previous);
        if (run == kWorkBufferOutOfMemory) AfxMessageBox(kIdNoMemoryForStitches, MB_OK | MB_ICONEXCLAMATION);
        return 0;
    }
    if (result == kStepNoOutline) return 0;
    if (result == kStepStored) {
        object.m_stitch.KeepFraction(object.m_dStitchRange);
        if (g_embroiderySysParams.bKeepCodeWhenCreateStitch) object.m_stitch.MergeEditsFrom(previous, 1);
    }
    object.RecalcBounds(1);
    return result == kStepStored ? 1 : 0;
}

}  // namespace

int RunGenerationFrame(CStitchRun& object, const std::function<GenerationStep(CMemArena&)>& step) {
    const bool haveBuffer = g_mainWorkBuffer.bExists && g_mainWorkBuffer.pData;
    return RunFrame(object, haveBuffer, [&] {
        // Read afresh: a larger buffer may have replaced the last one.
        CMemArena arena;
        arena.Init(g_mainWorkBuffer.pData, g_mainWorkBuffer.nSize);
        return step(arena);
    });
}

int RunGenerationFrameOwnMemory(CStitchRun& object, const std::function<GenerationStep()>& step) {
    return RunFrame(object, true, step);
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
