// The boxes of the crossing search change which segments are tested, never
// the answer.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "geometry/crossingblockboxes.h"
#include "geometry/polyline_engine.h"

namespace test_file_geometry_crossingboxes_test {

namespace {

bool SameXY(const EnginePoint& a, const EnginePoint& b) { return a.x == b.x && a.y == b.y; }

// The search without any skipping: every earlier segment is handed to
// SegmentCrossing.
int PlainFindCrossing(CPolylineEngine& e, const EnginePoint* pts, int a, int& found, int reference,
                      EnginePoint& crossing) {
    if (a < 6) return 0;
    EnginePoint x, y;
    if (reference == 0) {
        const EnginePoint &s1 = pts[a - 1], &s2 = pts[a - 2];
        if (SameXY(s1, s2)) return 0;
        for (int k = a - 3; k >= 2; --k) {
            if (SameXY(pts[k], pts[k - 1]) || SameXY(pts[k], s2)) continue;
            const int r = e.SegmentCrossing(s1, s2, pts[k], pts[k - 1], x, y);
            if (r != 0) crossing = x;
            if (r == 1) {
                found = k - 1;
                break;
            }
        }
        return found != 0 ? 1 : 0;
    }
    for (int c = a - 1; c > a - 20 && c >= 1; --c) {
        if (SameXY(pts[c], pts[c - 1])) return 0;
        int foundAt = 0;
        for (int i = c - 2; i >= 2; --i) {
            if (SameXY(pts[i], pts[i - 1]) || (i == c - 2 && SameXY(pts[i], pts[c - 1]))) continue;
            const int r = e.SegmentCrossing(pts[c], pts[c - 1], pts[i], pts[i - 1], x, y);
            if (r != 0) crossing = x;
            if (r == 1) {
                found = i - 1;
                foundAt = i;
                break;
            }
        }
        if (foundAt != 0 && foundAt != reference - 4) break;
    }
    return found != 0 ? 1 : 0;
}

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

// Rows one unit apart, run back and forth with a slight slope: segments of
// neighbouring rows pass within a unit of each other in y, and some cross.
std::vector<EnginePoint> Rows(int n) {
    std::vector<EnginePoint> pts;
    for (int i = 0; i < n; ++i) {
        const int row = i / 20, step = i % 20;
        const int x = (row % 2 == 0 ? step : 19 - step) * 13;
        pts.emplace_back(x, row + (step % 7 == 3 ? 2 : 0) - (x % 3 == 0 ? 1 : 0), 0, 0);
    }
    return pts;
}

// Points thrown into a small square: every segment meets every other's box,
// more of them than the recent-segment search gathers at once.
std::vector<EnginePoint> Tangle(int n) {
    std::vector<EnginePoint> pts;
    unsigned v = 12345;
    for (int i = 0; i < n; ++i) {
        v = v * 1103515245u + 12345u;
        const int x = static_cast<int>((v >> 8) % 40);
        v = v * 1103515245u + 12345u;
        pts.emplace_back(x, static_cast<int>((v >> 8) % 40), 0, 0);
    }
    return pts;
}

}  // namespace

TEST(CrossingBlockBoxes, SearchesAnswerAsWithoutSkipping) {
    struct Path {
        const char* name;
        std::vector<EnginePoint> pts;
        int step;
    };
    const Path paths[] = {{"winding", Winding(2500), 97}, {"rows", Rows(1200), 7}, {"tangle", Tangle(700), 23}};
    for (const Path& path : paths) {
        const int n = static_cast<int>(path.pts.size());
        std::vector<RECT> room(CrossingBlockBoxes::RoomFor(n));
        CrossingBlockBoxes boxes;
        boxes.Attach(path.pts.data(), n, room.data());
        boxes.Update(n);
        CPolylineEngine plain, boxed;
        boxed.SetCrossingBoxes(&boxes);
        int found = 0;
        for (int reference : {0, 40}) {
            for (int a = 6; a <= n; a += path.step) {
                int j1 = 0, j2 = 0;
                EnginePoint x1{}, x2{};
                const int r1 = PlainFindCrossing(plain, path.pts.data(), a, j1, reference, x1);
                const int r2 = boxed.FindCrossing(path.pts.data(), a, j2, reference, x2);
                ASSERT_EQ(r1, r2) << path.name << " a " << a << " reference " << reference;
                ASSERT_EQ(j1, j2) << path.name << " a " << a << " reference " << reference;
                if (r1) {
                    EXPECT_EQ(x1.x, x2.x) << path.name << " a " << a;
                    EXPECT_EQ(x1.y, x2.y) << path.name << " a " << a;
                    ++found;
                }
            }
        }
        EXPECT_GT(found, 3) << path.name;
    }
}

TEST(CrossingBlockBoxes, ChangedPointForgetsItsBoxesOnEveryLevel) {
    const std::vector<EnginePoint> pts = Winding(2500);
    const int n = static_cast<int>(pts.size());
    std::vector<RECT> room(CrossingBlockBoxes::RoomFor(n));
    CrossingBlockBoxes boxes;
    boxes.Attach(pts.data(), n, room.data());
    boxes.Update(n);
    EXPECT_EQ((n - 1) / CrossingBlockBoxes::kBlock, boxes.counts[0]);
    EXPECT_EQ((n - 1) / CrossingBlockBoxes::kBlock / CrossingBlockBoxes::kFan, boxes.counts[1]);
    // Point 600 is the last of block 74 and the first of block 75.
    boxes.Invalidate(600);
    EXPECT_EQ(74, boxes.counts[0]);
    EXPECT_EQ(74 / CrossingBlockBoxes::kFan, boxes.counts[1]);
    EXPECT_EQ(74 / CrossingBlockBoxes::kFan / CrossingBlockBoxes::kFan, boxes.counts[2]);
    boxes.Update(n);
    EXPECT_EQ((n - 1) / CrossingBlockBoxes::kBlock, boxes.counts[0]);
}

TEST(CrossingBlockBoxes, BoxesFollowingAChangingArrayAnswerAsWithoutSkipping) {
    // As an offset walk keeps them: points are added one by one and now and
    // then a stretch is cut back and written again elsewhere, the boxes
    // following through Invalidate and Update.
    const std::vector<EnginePoint> source = Winding(1500);
    const int n = static_cast<int>(source.size());
    std::vector<EnginePoint> pts(source.size());
    std::vector<RECT> room(CrossingBlockBoxes::RoomFor(n));
    CrossingBlockBoxes boxes;
    boxes.Attach(pts.data(), n, room.data());
    CPolylineEngine plain, boxed;
    boxed.SetCrossingBoxes(&boxes);
    int count = 0, found = 0;
    for (int i = 0; i < n; ++i) {
        if (i % 97 == 96 && count > 300) count -= 150;
        boxes.Invalidate(count);
        pts[count++] = source[i];
        boxes.Update(count);
        if (count < 6 || i % 3 != 0) continue;
        int j1 = 0, j2 = 0;
        EnginePoint x1{}, x2{};
        const int r1 = PlainFindCrossing(plain, pts.data(), count, j1, 0, x1);
        const int r2 = boxed.FindCrossing(pts.data(), count, j2, 0, x2);
        ASSERT_EQ(r1, r2) << "point " << i;
        ASSERT_EQ(j1, j2) << "point " << i;
        found += r1;
    }
    EXPECT_GT(found, 3);
}

}  // namespace test_file_geometry_crossingboxes_test
