// Tatami generation: the region fill engine built from the object fills the
// region bounded by its outlines in rows (the whole object at once, or a
// text outline character by character); every array the engine returns
// becomes one block of plain needle points.
#include "engines/regionfill.h"
#include "foundation/memarena.h"
#include "foundation/tiedecision.h"
#include "lettering/textguide.h"
#include "shell/mainframeshared.h"
#include "stitch/needlestitch.h"
#include "stitchobjects/fillobjects.h"
#include "stitchobjects/generationframe.h"

namespace {

// The engine works in 0.1 mm: lengths times 10, points divided by 10.
constexpr int kEngineDecimals = 1;
constexpr double kEngineDivisor = 10.0;
constexpr int kDistanceMode = 2;

// One fill of the object (partIndex -1: the whole object) in the arena;
// the new block, or null when the fill yields nothing.
CNeedleStitch* FillBlock(CCeed& object, CMemArena& arena, int partIndex, const LinkLineParams& link,
                         POINT* lastPoint) {
    CRegionFillEngine engine(&object, &arena, partIndex);
    TieRequest lock;
    if (DecideTies(link, lock)) engine.SetLockStitch(lock);
    engine.SetUnitScale(kEngineDecimals, kEngineDivisor);
    int count = 0;
    const EnginePoint* points = engine.Run(count);
    if (!points || count <= 0) return nullptr;
    if (lastPoint) *lastPoint = POINT{points[count - 1].x, points[count - 1].y};
    return new CNeedleStitch(points, count, object.m_stitch.GetLeadingAttr(), CNeedleStitch::PlainPoints{});
}

}  // namespace

int CCeed::GenerateStitches() {
    if (HasTextGuide()) return GenerateFromTextGuide();
    return RunGenerationFrame(*this, [this](CMemArena& arena) {
        CNeedleStitch* block = FillBlock(*this, arena, -1, m_link, nullptr);
        if (!block) return kStepNothing;
        m_stitch.Blocks().AddTail(block);
        return kStepStored;
    });
}

int CCeed::GenerateFromTextGuide() {
    if (m_guides.IsEmpty()) return 0;
    const OutputParams* output = g_pfnActiveOutputParams ? g_pfnActiveOutputParams() : nullptr;
    const CText* text = GetTextGuide();
    if (!text) return 0;
    const int n = text->GetCharCount(1);
    if (n < 1) return 0;
    const LinkLineParams& link = n == 1 ? m_link : text->m_link;
    const bool distance = link.LockMode == kDistanceMode || link.FixMode == kDistanceMode;
    const TieNext savedNext = SaveTieNext();
    const int result = RunGenerationFrame(*this, [&](CMemArena& arena) {
        bool stored = false;
        POINT previousEnd = {0, 0};
        for (int i = 0; i < n; ++i) {
            // Every character starts from an empty arena.
            arena.Init(g_mainWorkBuffer.pData, g_mainWorkBuffer.nSize);
            const CWord* cell = text->GetChar(i, 1);
            if (distance && cell) {
                SetTieOwnEnds(cell->GetEntryPoint().x, cell->GetEntryPoint().y, cell->GetExitPoint().x, cell->GetExitPoint().y);
                if (i == n - 1) {
                    RestoreTieNext(savedNext);
                } else if (const CWord* next = text->GetChar(i + 1, 1)) {
                    SetTieNextPoint(next->GetEntryPoint().x, next->GetEntryPoint().y);
                }
            }
            POINT last = {0, 0};
            CNeedleStitch* block = FillBlock(*this, arena, i, link, &last);
            if (!block) continue;
            if (stored) {
                const NeedlePoint* first = block->GetFirstPoint(1);
                if (first) block->AddConnection(previousEnd.x, previousEnd.y, first->x, first->y, link, output, true, true);
            }
            m_stitch.Blocks().AddTail(block);
            stored = true;
            previousEnd = last;
            if (distance) SetTiePrevious(&m_stitch, last.x, last.y);
        }
        return stored ? kStepStored : kStepNothing;
    });
    // The context points into this object's stitches, which a later
    // regeneration or a deletion frees: the run ends with it switched off.
    if (distance) EnableTieContext(0);
    return result;
}
