/*
 * Measures the common rectangle of a list of layers, then moves the layers by one shared offset
 * or, for a drawing over the side limit, puts them through one shared matrix. As the layers get
 * the same treatment, their positions relative to each other are kept. The rectangle is measured
 * again at the end, so the answer describes the layers as they then stand.
 */
#include "exchange/importplacement.h"

#include <algorithm>

#include "document/layer.h"
#include "foundation/units.h"
#include "geometry/distance.h"
#include "geometry/matrix.h"
#include "platform/base/collections.h"

namespace {

constexpr double kMaxSideTenthMm = 32760.0;

}  // namespace

int MaxImportSide() { return RoundToNearest(kMaxSideTenthMm * UnitRatio(kUnitTenthMM, kUnitDesign)); }

RECT UniteLayerRects(const CObList& layers) {
    RECT extent = {0, 0, 0, 0};
    for (POSITION p = layers.GetHeadPosition(); p;)
        if (auto* layer = dynamic_cast<CLayer*>(layers.GetNext(p))) UnionBoundsRect(extent, layer->m_header.bounds);
    return extent;
}

RECT PlaceImportedLayers(CObList& layers, bool centre, bool shrink) {
    if (layers.IsEmpty()) return RECT{0, 0, 0, 0};
    const RECT e = UniteLayerRects(layers);
    // Halves truncated toward zero, summed wide so that no side overflows.
    const int dx = centre ? static_cast<int>(-((static_cast<long long>(e.left) + e.right) / 2)) : 0;
    const int dy = centre ? static_cast<int>(-((static_cast<long long>(e.top) + e.bottom) / 2)) : 0;
    const double width = static_cast<double>(e.right) - e.left;
    const double height = static_cast<double>(e.bottom) - e.top;
    const double limit = MaxImportSide();
    if (shrink && (width > limit || height > limit)) {
        // A side under one unit gets factor 1, which avoids a division by zero for a flat drawing.
        // The smaller factor serves both axes: twice the limit wide and four times high shrinks by
        // 0.25.
        const double fx = width < 1.0 ? 1.0 : limit / width;
        const double fy = height < 1.0 ? 1.0 : limit / height;
        AffineMatrix m, scale;
        MatrixTranslate(m, dx, dy);
        MatrixScale(scale, std::min(fx, fy), std::min(fx, fy));
        MatrixMultiply(m, scale);
        for (POSITION p = layers.GetHeadPosition(); p;)
            if (auto* layer = dynamic_cast<CLayer*>(layers.GetNext(p))) layer->Transform(&m);
    } else {
        for (POSITION p = layers.GetHeadPosition(); p;)
            if (auto* layer = dynamic_cast<CLayer*>(layers.GetNext(p))) layer->Offset(dx, dy);
    }
    return UniteLayerRects(layers);
}
