// The column shapes: stitch fills that stitch a motif between two rails
// taken from their outline guides. Each pairs the fill with a parameter
// block of its own, stored behind the fill as the class version and the
// block's record.
#pragma once
#include "foundation/records_stitch.h"
#include "stitchobjects/fillobjects.h"

using CBirdShapeBase = CParamStitchFill<BirdShapeParams, SerializeWaveShapeParams>;
using CWaveShapeBase = CParamStitchFill<WaveShapeParams, SerializeWaveShapeParams>;
using CLinksShapeBase = CParamStitchFill<LinksShapeParams, SerializeLinksShapeParams>;
using CMaltShapeBase = CParamStitchFill<MaltShapeParams, SerializeMaltShapeParams>;
// The square and the triangle share one block, stored by one routine.
using CSquareShapeBase = CParamStitchFill<SpecialShapeParams, SerializeSpecialShapeParams>;

STITCH_FILL_CLASS(CMaltShape, CMaltShapeBase, 213, int GenerateStitches() override;);
STITCH_FILL_CLASS(CTriangleShape, CSquareShapeBase, 215, int GenerateStitches() override;);
STITCH_FILL_CLASS(CSquareShape, CSquareShapeBase, 216, int GenerateStitches() override;);

STITCH_FILL_CLASS(CWaveShape, CWaveShapeBase, 214, int GenerateStitches() override;);
STITCH_FILL_CLASS(CLinksShape, CLinksShapeBase, 217, int GenerateStitches() override;);
STITCH_FILL_CLASS(CBirdShape, CBirdShapeBase, 218, int GenerateStitches() override;);
STITCH_FILL_CLASS(CTwoLinksShape, CLinksShapeBase, 223, int GenerateStitches() override;);

// Whether the type code is one of the column shapes built here.
bool IsColumnShapeType(int type);
// The column shape's spacing (mm), or null for other objects.
double* GetColumnShapeSpacing(CObject* obj);
