#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "foundation/linkline.h"
#include "geometry/matrix.h"
#include "stitch/needlestitch.h"
#include "stitchobjects/run.h"
#include "tests/objects/curvetestsupport.h"
#include "tests/objects/guidetestsupport.h"

namespace test_file_objects_stitchtransform_test {

using namespace guidetest;

// A rotation with "旋转时重新生成针迹" off turns the needle points along; an
// object that holds no needle point (only function codes) has nothing to
// turn and gets its stitches made anew.
class StitchTransform : public WithWorkBuffer {
protected:
    void SetUp() override {
        WithWorkBuffer::SetUp();
        saved = g_embroiderySysParams.bReCreateStitch_Rotate;
        g_embroiderySysParams.bReCreateStitch_Rotate = 0;
    }
    void TearDown() override {
        g_embroiderySysParams.bReCreateStitch_Rotate = saved;
        WithWorkBuffer::TearDown();
    }
    int saved = 1;
};

TEST_F(StitchTransform, RotationKeepsNeedlePointsOrRegeneratesWithoutThem) {
    struct Case {
        bool needles;
    };
    for (const Case c : {Case{true}, Case{false}}) {
        CRun run;
        WithGuides(run, {{Outline({{0, 0}, {3000, 0}}), kRoleOutline}});
        if (c.needles) {
            AddStitches(run, {{0, 0}, {3000, 0}});
        } else {
            auto* block = new CNeedleStitch(1, kCodeTrim);
            run.m_stitch.Blocks().AddTail(block);
            run.m_stitch.RecalcFlags();
        }
        AffineMatrix turn;
        MatrixRotateAbout(turn, 2.0 * std::asin(1.0) / 2.0, 0, 0);  // a quarter turn
        ASSERT_EQ(run.Transform(&turn, 0, 0, 0), 1);
        const NeedlePoint* first = run.m_stitch.GetFirstPoint(1);
        ASSERT_TRUE(first) << "needles " << c.needles;
        if (c.needles) {
            // Turned, not made anew: still the two points, the end now on y.
            EXPECT_EQ(run.m_stitch.GetPointCount(), 2);
            const NeedlePoint* last = run.m_stitch.GetLastPoint(1);
            ASSERT_TRUE(last);
            EXPECT_EQ(last->x, 0);
            EXPECT_EQ(std::abs(last->y), 3000);
        }
    }
}

}  // namespace test_file_objects_stitchtransform_test
