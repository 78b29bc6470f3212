#include "stitchobjects/shapes/astroidshape.h"

#include <cmath>
#include <memory>

#include "foundation/units.h"
#include "geometry/splitsegments.h"
#include "objects/shapes/circle.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/shapes/polygon.h"
#include "stitch/resample.h"
#include "stitchobjects/generationframe.h"

IMPLEMENT_SERIAL(CAstroidShape, CStitchRun, 0)

namespace {

// Below this density (mm) a star would need millions of vertices.
constexpr double kMinDensityMM = 0.1;
// Even pieces; the factor serves only the random division.
constexpr int kEvenDivision = 0;
constexpr double kRandomFactor = 0.3;

}  // namespace

CPolygon* CAstroidShape::BuildStar() const {
    if (m_guides.IsEmpty()) return nullptr;
    const CObject* first = m_guides.GetHead();
    if (ObjectTypeOf(first) != ObjectType::Circle) return nullptr;
    const double density = m_params.density;
    if (!std::isfinite(density) || density < kMinDensityMM) return nullptr;
    return static_cast<const CCircle*>(first)->ToStarPolygon(density);
}

int CAstroidShape::GenerateStitches() {
    if (m_guides.IsEmpty() || ObjectTypeOf(m_guides.GetHead()) != ObjectType::Circle) return 0;
    const double density = m_params.density;
    const bool sound = std::isfinite(density) && density >= kMinDensityMM;
    std::unique_ptr<CPolygon> star(sound ? BuildStar() : nullptr);
    // A density read from a file that no star can be made of leaves no
    // stitches; a circle that gives no star leaves the old ones.
    if (sound && !star) return 0;
    const AstroidShapeParams& p = m_params;
    return RunGenerationFrame(*this, [&](CMemArena& arena) {
        if (!star) return kStepNothing;
        int n = 0;
        EnginePoint* points = GetObjectOutlinePoints(star.get(), &arena, &n, nullptr, 1.0);
        if (!points || n <= 0) return kStepNothing;
        int m = 0;
        EnginePoint* sewn = SplitLongSegments(points, n, p.minStep / g_dDesignUnitMM, p.maxStep / g_dDesignUnitMM,
                                              p.jump, arena, m, kEvenDivision, kRandomFactor);
        if (sewn && m > 0) sewn = RepeatPointsBackAndForth(arena, sewn, &m, p.repeat, p.wholeRepeat);
        return AppendEngineBlock(*this, sewn, m) ? kStepStored : kStepNothing;
    });
}
