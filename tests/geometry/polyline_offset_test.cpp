#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "geometry/angles.h"
#include "geometry/polyline_engine.h"

namespace {

EnginePoint P(int x, int y, int code = 0) {
    EnginePoint p;
    p.Set(x, y, static_cast<BYTE>(code));
    p.pad = 0;
    return p;
}

struct Buffer {
    std::vector<double> storage;
    explicit Buffer(std::size_t bytes = 1 << 20) : storage(bytes / sizeof(double)) {}
    void* data() { return storage.data(); }
    int size() const { return static_cast<int>(storage.size() * sizeof(double)); }
};

::testing::AssertionResult Is(const EnginePoint& p, int x, int y, int code = 0) {
    if (p.x == x && p.y == y && p.code == code) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << p.x << ", " << p.y << ", code " << int(p.code)
                                         << ") instead of (" << x << ", " << y << ", code " << code << ")";
}

struct Offset {
    CPolylineEngine engine;
    Buffer buf;
    std::vector<EnginePoint> pts;
    int count = -1;
    EnginePoint* result = nullptr;

    std::vector<EnginePoint> Run(std::vector<EnginePoint> in, double d, int side, int bufBytes = -1) {
        engine.SetOffsetParams(d, side);
        result = engine.OffsetOutline(in.data(), static_cast<int>(in.size()), d, side, buf.data(),
                                      bufBytes < 0 ? buf.size() : bufBytes, count);
        pts.assign(result, result + (result ? count : 0));
        return pts;
    }
};

}  // namespace

TEST(PolylineOffsetTest, Smoke) {
    Offset o;
    auto r = o.Run({P(0, 0), P(100, 0)}, 10, 0);
    ASSERT_EQ(o.count, 2);
    EXPECT_TRUE(Is(r[0], 0, -10));
    EXPECT_TRUE(Is(r[1], 100, -10));
}
