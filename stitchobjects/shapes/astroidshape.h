// CAstroidShape (type 219): a single-stroke star sewn inside its circle
// guide, the chords split to the block's stitch lengths.
#pragma once
#include "foundation/records_stitch.h"
#include "stitchobjects/run.h"

class CPolygon;

using CAstroidShapeBase = CParamStitchRun<AstroidShapeParams, SerializeAstroidShapeParams>;

class CAstroidShape : public CAstroidShapeBase {
    DECLARE_SERIAL(CAstroidShape)
public:
    static constexpr int kType = 219;
    CAstroidShape() : CAstroidShapeBase(kType) {}
    explicit CAstroidShape(const CAstroidShape& source) : CAstroidShapeBase(kType, source) {}
    CStitchRun* Clone() const override { return CloneInto(new CAstroidShape); }
    // The star of the first guide (a circle) as one running-stitch block;
    // without guides, with a first guide that is not a circle or without a
    // star the old stitches stay and the answer is 0.
    int GenerateStitches() override;
    // The star polygon of the circle guide for the block's density, owned by
    // the caller; null when there is none.
    CPolygon* BuildStar() const;
};
