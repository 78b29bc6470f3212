// Region inputs shared by the region fill tests.
#pragma once
#include <vector>

#include "engines/regionfill.h"

namespace regionfill_testing {

struct Node {
    int x, y;
    int kind = 0;  // node kind of the outline (fourth code byte)
};

// The fill's outline input: contour number in the first code byte, node kind
// in the fourth.
inline std::vector<EnginePoint> Outline(const std::vector<std::vector<Node>>& contours) {
    std::vector<EnginePoint> out;
    for (std::size_t c = 0; c < contours.size(); ++c)
        for (const Node& n : contours[c]) {
            EnginePoint p;
            p.Set(n.x, n.y, 0);
            CRegionFillEngine::SetContour(p, static_cast<int>(c));
            p.pad = static_cast<BYTE>(n.kind);
            out.push_back(p);
        }
    return out;
}

inline std::vector<Node> Box(int x0, int y0, int x1, int y1) {
    return {{x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}};
}

}  // namespace regionfill_testing
