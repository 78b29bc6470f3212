// The step-and-repeat placement driven through its class alone, on a stub
// context without a window: the base point is the snapped point, the snap
// point found or the press; the free copy follows the drag's direction and
// the placement stays for the next copy until it is ended; a rectangular
// grid of fixed spacing is placed by the first click as one step.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "document/drawingdoc.h"
#include "geometry/matrix.h"
#include "platform/win/keystate.h"
#include "platform/win/winmsg.h"
#include "tests/view/stubtoolcontext.h"
#include "view/tools/placement/steprepeatplacement.h"

namespace test_file_view_steprepeattool_test {
namespace {

using tooltest::StubToolContext;

POINT Design(int x, int y) { return StubToolContext::Design({x, y}); }

POINT Carried(const AffineMatrix& m, POINT p) {
    TransformPoint(p, m);
    return p;
}

bool Near(POINT a, POINT b) { return std::abs(a.x - b.x) <= 1 && std::abs(a.y - b.y) <= 1; }

class StepRepeatAlone : public ::testing::Test {
protected:
    void SetUp() override {
        stitchora::win::ResetKeyTable();
        // A unit of 100 x 100 with its top-left corner as reference point.
        ctx.stepRepeat.unit = RECT{0, 0, 100, 100};
        ctx.stepRepeat.ref1Given = 1;
        ctx.subState = 10015;
    }
    void TearDown() override { stitchora::win::ResetKeyTable(); }

    StubToolContext ctx;
    CStepRepeatTool tool{ctx};
};

TEST_F(StepRepeatAlone, BaseIsTheSnappedPointTheSnapFoundOrThePress) {
    struct Case {
        const char* what;
        bool snapped;
        bool found;
        POINT expected;
    };
    // Snapping needs a design; the other tests have none and take the press.
    const Case cases[] = {
        {"the snapped point of the press", true, true, {777, 888}},
        {"the snap point found for it", false, true, {555, 666}},
        {"the press itself", false, false, Design(10, 20)},
    };
    for (const Case& c : cases) {
        StubToolContext context;
        CDrawingDoc doc;
        context.doc = &doc;
        context.stepRepeat = ctx.stepRepeat;
        if (c.snapped) context.snapped = POINT{777, 888};
        if (c.found) context.found = POINT{555, 666};
        CStepRepeatTool placement(context);
        placement.OnPress(MK_LBUTTON, {10, 20});
        placement.OnRelease(0, {10, 20});
        EXPECT_EQ(placement.GetStep(), CStepRepeatTool::Step::Second) << c.what;
        EXPECT_TRUE(Near(placement.Base(), c.expected)) << c.what;
        EXPECT_TRUE(context.captured) << c.what;
        EXPECT_EQ(context.prompt.rfind("输入第二点", 0), 0u) << c.what << ": " << context.prompt;
        EXPECT_TRUE(context.unitCopies.empty()) << c.what;
    }
}

TEST_F(StepRepeatAlone, FreeCopyFollowsTheDragAndThePlacementStays) {
    tool.OnMove(0, {10, 30});
    EXPECT_EQ(ctx.prompt, "输入基点");
    tool.OnPress(MK_LBUTTON, {10, 20});
    tool.OnRelease(0, {10, 20});
    const POINT b = Design(10, 20);
    ASSERT_TRUE(Near(tool.Base(), b));

    // The first move builds the outline copies; the next ones follow the
    // pointer, each erasing the last preview.
    tool.OnMove(0, {10, 10});
    EXPECT_TRUE(ctx.previewBuilt);
    tool.OnMove(0, {10, 0});
    EXPECT_TRUE(Near(tool.Current(), Design(10, 0)));
    EXPECT_EQ(ctx.prompt, "输入第二点[角度:270.0]") << "upward, as the dialog counts angles";

    tool.OnPress(MK_LBUTTON, {10, 0});
    tool.OnRelease(0, {10, 0});
    ASSERT_EQ(ctx.unitCopies.size(), 1u);
    EXPECT_FALSE(ctx.unitCopies[0].together);
    const AffineMatrix& m = ctx.unitCopies[0].m;
    EXPECT_TRUE(Near(Carried(m, POINT{0, 0}), b)) << "the reference point lands on B";
    EXPECT_TRUE(Near(Carried(m, POINT{1000, 0}), POINT{b.x, b.y - 1000})) << "turned a quarter to point upward";
    EXPECT_EQ(ctx.overlayDraws % 2, 0) << "the preview is erased";
    EXPECT_EQ(tool.GetStep(), CStepRepeatTool::Step::Base);
    EXPECT_FALSE(ctx.captured);
    EXPECT_EQ(ctx.returns, 0) << "the free placement waits for the next copy";
    EXPECT_EQ(ctx.unitsDropped, 0);

    // Ended (Esc, the right button): no copy, the unit goes and the view
    // goes back to the tool before.
    tool.OnPress(MK_LBUTTON, {30, 20});
    tool.End(true);
    EXPECT_EQ(ctx.unitCopies.size(), 1u);
    EXPECT_EQ(ctx.returns, 1);
    EXPECT_EQ(ctx.unitsDropped, 1);
    EXPECT_EQ(tool.GetStep(), CStepRepeatTool::Step::Base);
}

TEST_F(StepRepeatAlone, AFixedGridIsPlacedByTheFirstClickAsOneStep) {
    StepRepeatParams& s = ctx.stepRepeat;
    s.arrangement = 1;
    s.rows = 1;
    s.columns = 3;
    s.columnSpacingGiven = 1;
    s.columnSpacing = 3.0;  // millimetres: 300 design units
    tool.OnPress(MK_LBUTTON, {10, 20});
    tool.OnRelease(0, {10, 20});
    ASSERT_EQ(ctx.unitCopies.size(), 3u);
    const POINT b = Design(10, 20);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(ctx.unitCopies[i].together) << i;
        EXPECT_TRUE(Near(Carried(ctx.unitCopies[i].m, POINT{0, 0}), POINT{b.x + 300 * i, b.y})) << i;
    }
    EXPECT_EQ(ctx.returns, 1) << "a grid ends the placement";
    EXPECT_EQ(ctx.unitsDropped, 1);
    EXPECT_FALSE(ctx.captured);
    EXPECT_EQ(ctx.overlayDraws % 2, 0);
}

}  // namespace
}  // namespace test_file_view_steprepeattool_test
