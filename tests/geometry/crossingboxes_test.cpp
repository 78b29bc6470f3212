// The block boxes of the crossing search change which segments are tested,
// never the answer.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "geometry/polyline_engine.h"

namespace {

// A path that winds back over itself, so that many segments cross.
std::vector<EnginePoint> Winding(int n) {
    std::vector<EnginePoint> pts;
    for (int i = 0; i < n; ++i) {
        const double t = i * 0.21;
        pts.emplace_back(static_cast<int>(i * 7 + 300 * std::sin(t)), static_cast<int>(400 * std::cos(t * 1.7)), 0,
                         0);
    }
    return pts;
}

}  // namespace

TEST(CrossingBlockBoxes, SearchesAnswerAsWithoutBoxes) {
    std::vector<EnginePoint> pts = Winding(300);
    const int n = static_cast<int>(pts.size());
    std::vector<RECT> room(n / CrossingBlockBoxes::kBlock + 1);
    CrossingBlockBoxes boxes;
    boxes.points = pts.data();
    boxes.boxes = room.data();
    boxes.capacity = static_cast<int>(room.size());
    boxes.Update(n);
    EXPECT_EQ(n / CrossingBlockBoxes::kBlock - (n % CrossingBlockBoxes::kBlock == 0 ? 1 : 0), boxes.blocks);
    CPolylineEngine plain, boxed;
    boxed.SetCrossingBoxes(&boxes);
    int found = 0;
    for (int reference : {0, 40}) {
        for (int a = 6; a <= n; ++a) {
            int j1 = 0, j2 = 0;
            EnginePoint x1{}, x2{};
            const int r1 = plain.FindCrossing(pts.data(), a, j1, reference, x1);
            const int r2 = boxed.FindCrossing(pts.data(), a, j2, reference, x2);
            ASSERT_EQ(r1, r2) << "a " << a << " reference " << reference;
            ASSERT_EQ(j1, j2) << "a " << a << " reference " << reference;
            if (r1) {
                EXPECT_EQ(x1.x, x2.x);
                EXPECT_EQ(x1.y, x2.y);
                ++found;
            }
        }
    }
    EXPECT_GT(found, 10);
    // A changed point forgets the blocks that hold it.
    boxes.Invalidate(70);
    EXPECT_EQ(2, boxes.blocks);
}
