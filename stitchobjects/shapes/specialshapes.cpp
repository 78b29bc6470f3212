/*
 * Generates the stitches of seven column shapes that differ in parameter block and motif engine.
 * Each GenerateStitches names its engine, and one shared template runs it inside a generation
 * frame, divides the points to the block's step limits, repeats them and appends them to the
 * shape. The two functions at the end work from outside: one recognises these shapes by type code,
 * the other reaches the step value inside a parameter block.
 */
#include "stitchobjects/shapes/specialshapes.h"

#include "foundation/linkline.h"
#include "foundation/memarena.h"
#include "stitch/resample.h"
#include "stitchobjects/generationframe.h"
#include "stitchobjects/shapes/shapeengines.h"

IMPLEMENT_SERIAL(CWaveShape, CStitchFill, 0)
IMPLEMENT_SERIAL(CLinksShape, CStitchFill, 0)
IMPLEMENT_SERIAL(CBirdShape, CStitchFill, 0)
IMPLEMENT_SERIAL(CTwoLinksShape, CStitchFill, 0)
IMPLEMENT_SERIAL(CMaltShape, CStitchFill, 0)
IMPLEMENT_SERIAL(CTriangleShape, CStitchFill, 0)
IMPLEMENT_SERIAL(CSquareShape, CStitchFill, 0)

CWaveShape::CWaveShape() : CWaveShapeBase(kType) {}
CLinksShape::CLinksShape() : CLinksShapeBase(kType) {}
CBirdShape::CBirdShape() : CBirdShapeBase(kType) {}
CTwoLinksShape::CTwoLinksShape() : CLinksShapeBase(kType) {}
CMaltShape::CMaltShape() : CMaltShapeBase(kType) {}
CTriangleShape::CTriangleShape() : CSquareShapeBase(kType) {}
CSquareShape::CSquareShape() : CSquareShapeBase(kType) {}

namespace {

constexpr int kScaleExponent = 1;
constexpr double kScaleFactor = 10.0;  // with the exponent: mm to design units

// The engine's motif in the shared frame: split to the block's stitch
// lengths, sewn the block's repeat count, stored as one block.
template <class Engine, class Shape>
int GenerateColumnShape(Shape& shape) {
    return RunGenerationFrame(shape, [&shape](CMemArena& arena) {
        const auto& block = shape.m_params;
        ArenaState start;
        // Saved before the engine exists, so the restore below releases what its setup took from
        // the arena.
        arena.SaveState(start);
        Engine engine(shape, arena, block);
        engine.SetScale(kScaleExponent, kScaleFactor);
        int n = 0;
        EnginePoint* points = engine.Generate(&n);
        if (!points) return kStepNothing;
        // The engine keeps its points outside the arena; the rails' copies
        // in it are no longer needed.
        arena.RestoreState(start);
        // Dividing comes before repeating, so the repeats run over points that already keep the
        // step limits. Both calls update n, and the append relies on the final count.
        points = ResampleEnginePoints(arena, points, &n, 0, block.minStep, 1, block.maxStep,
                                      g_embroiderySysParams.nMaxStepDivMode, g_embroiderySysParams.dMSDRandFactor, 0);
        if (n > 0) points = RepeatPointsBackAndForth(arena, points, &n, block.repeat, 0);
        return AppendEngineBlock(shape, points, n) ? kStepStored : kStepNothing;
    });
}

}  // namespace

int CWaveShape::GenerateStitches() { return GenerateColumnShape<CWaveShapeEngine>(*this); }
int CLinksShape::GenerateStitches() { return GenerateColumnShape<CLinksShapeEngine>(*this); }
int CBirdShape::GenerateStitches() { return GenerateColumnShape<CBirdShapeEngine>(*this); }
int CTwoLinksShape::GenerateStitches() { return GenerateColumnShape<CTwoLinksShapeEngine>(*this); }
int CMaltShape::GenerateStitches() { return GenerateColumnShape<CMaltShapeEngine>(*this); }
int CTriangleShape::GenerateStitches() { return GenerateColumnShape<CTriangleShapeEngine>(*this); }
int CSquareShape::GenerateStitches() { return GenerateColumnShape<CSquareShapeEngine>(*this); }

// Code 223 lies apart from the run and needs its own test: 217 and 223 pass, 219 to 222 do not.
bool IsColumnShapeType(int type) { return (type >= 213 && type <= 218) || type == 223; }

// The casts test the shared bases, so one case serves both link shapes and another both triangle
// and square. The pointer leads into the object itself: writing through it changes the shape, and
// it is valid only while the object lives.
double* GetColumnShapeSpacing(CObject* obj) {
    if (auto* s = dynamic_cast<CBirdShapeBase*>(obj)) return &s->m_params.step;
    if (auto* s = dynamic_cast<CWaveShapeBase*>(obj)) return &s->m_params.step;
    if (auto* s = dynamic_cast<CLinksShapeBase*>(obj)) return &s->m_params.step;
    if (auto* s = dynamic_cast<CSquareShapeBase*>(obj)) return &s->m_params.step;
    return nullptr;
}
