// The single-line and region-fill punching tools driven through their
// classes alone, on a stub context without a window: a press with nothing
// to punch into leaves the tool idle with its outline input dropped; the
// first press starts the object and Esc before any guide ends it; the right
// release belongs to the tool only while an object is under input; Space
// switches a region fill's temporary node editing on and off once it has an
// outline, and Z zooms in between with the object kept.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "objects/dispatch/objectdispatch.h"
#include "objects/curves/polyline.h"
#include "platform/win/keystate.h"
#include "platform/win/winmsg.h"
#include "stitchobjects/fillobjects.h"
#include "stitchobjects/run.h"
#include "tests/view/stubtoolcontext.h"
#include "view/tools/punching/regionfilltools.h"
#include "view/tools/punching/singlelinetools.h"

namespace test_file_view_punchtoolclass_test {
namespace {

using tooltest::StubToolContext;

constexpr int kStateNodeEdit = 6;
constexpr int kStatePolyline = 16;
constexpr int kStateCurve = 21;

CPolyLine* Outline() {
    const POINT points[] = {{0, 0}, {4000, 0}, {4000, 3000}, {0, 0}};
    return new CPolyLine(points, 4);
}

class PunchToolAlone : public ::testing::Test {
protected:
    void SetUp() override { stitchora::win::ResetKeyTable(); }
};

TEST_F(PunchToolAlone, APressWithNothingToPunchIntoLeavesTheToolIdle) {
    struct Case {
        int type;
        int outlineState;  // manual stitches and the cross shape take a polyline
        int stepMask;      // only the cross shape keeps its entry and exit step open
    };
    const Case cases[] = {
        {200, kStatePolyline, 0x3F}, {201, kStateCurve, 0x3F}, {210, kStateCurve, 0x3F}, {220, kStatePolyline, 0x3E}};
    for (const Case& c : cases) {
        StubToolContext ctx;
        CSingleLineTool tool(ctx, c.type);
        tool.OnPress(MK_LBUTTON, {10, 10});
        const std::string state = std::to_string(c.outlineState);
        EXPECT_EQ(ctx.subInputCalls, (std::vector<std::string>{"press " + state, "cancel " + state})) << c.type;
        EXPECT_EQ(ctx.punchObjectsAsked, 1) << c.type;
        EXPECT_EQ(ctx.punch.stepMask, c.stepMask) << c.type;
        EXPECT_EQ(ctx.subState, 0) << c.type;
        EXPECT_EQ(ctx.guideRole, 0) << c.type;
        EXPECT_FALSE(ctx.snapObjectsCollected) << c.type;
        EXPECT_EQ(ctx.punch.Slot(c.type), nullptr) << c.type;
    }
}

TEST_F(PunchToolAlone, TheFirstPressStartsTheObjectAndEscBeforeAnyGuideEndsIt) {
    StubToolContext ctx;
    ctx.makePunchObject = [](int) -> CObject* { return new CRun; };
    CSingleLineTool tool(ctx, 201);
    EXPECT_EQ(tool.OnRightRelease(0, {10, 10}), 0) << "no object: the context menu follows";
    EXPECT_FALSE(ctx.contextMenuKept);

    tool.OnPress(MK_LBUTTON, {10, 10});
    ASSERT_NE(ctx.punch.Slot(201), nullptr);
    EXPECT_EQ(ctx.subState, kStateCurve);
    EXPECT_EQ(ctx.guideRole, kRoleOutline);
    EXPECT_TRUE(ctx.snapObjectsCollected);
    EXPECT_EQ(ctx.punchCursors, std::vector<int>{0});

    // Enter alone never ends a single-line object.
    tool.OnKeyDown(VK_RETURN, 1, 0);
    EXPECT_TRUE(ctx.ended.empty());
    EXPECT_EQ(tool.OnRightRelease(0, {10, 10}), 1);
    EXPECT_TRUE(ctx.contextMenuKept);
    EXPECT_TRUE(ctx.ended.empty());

    tool.OnKeyDown(VK_ESCAPE, 1, 0);
    ASSERT_EQ(ctx.ended.size(), 1u);
    EXPECT_EQ(ctx.ended[0].type, 201);
    EXPECT_EQ(ctx.punch.Slot(201), nullptr);
}

TEST_F(PunchToolAlone, EscTakesTheLastGuideAndTheOutlineStepStaysWhileAnOutlineIsLeft) {
    StubToolContext ctx;
    ctx.makePunchObject = [](int) -> CObject* { return new CRun; };
    CSingleLineTool tool(ctx, 201);
    tool.OnPress(MK_LBUTTON, {10, 10});
    auto* run = dynamic_cast<CStitchRun*>(ctx.punch.Slot(201));
    ASSERT_NE(run, nullptr);
    run->AddGuide(Outline(), kRoleOutline);
    run->AddGuide(Outline(), kRoleOutline);
    ctx.openSubInputs.clear();

    tool.OnKeyDown(VK_ESCAPE, 1, 0);
    EXPECT_EQ(run->CountGuidesOfRole(kRoleOutline), 1);
    EXPECT_TRUE(ctx.ended.empty());
    EXPECT_EQ(ctx.subState, kStateCurve);
    tool.OnKeyDown(VK_ESCAPE, 1, 0);
    ASSERT_EQ(ctx.ended.size(), 1u);
    EXPECT_EQ(ctx.ended[0].object.get(), run);
}

TEST_F(PunchToolAlone, SpaceSwitchesARegionFillsTemporaryNodeEditingOnceItHasAnOutline) {
    StubToolContext ctx;
    ctx.makePunchObject = [](int) -> CObject* { return new CCeed; };
    CRegionFillTool tool(ctx, 209);
    tool.OnPress(MK_LBUTTON, {10, 10});
    auto* tatami = dynamic_cast<CStitchRun*>(ctx.punch.Slot(209));
    ASSERT_NE(tatami, nullptr);
    EXPECT_EQ(ctx.punch.stepMask, 0) << "a tatami opens every area step";
    EXPECT_EQ(ctx.subState, kStateCurve);
    ctx.openSubInputs.clear();

    // Without an outline Space is the curve input's key.
    tool.OnKeyDown(VK_SPACE, 1, 0);
    EXPECT_EQ(ctx.subState, kStateCurve);
    EXPECT_EQ(ctx.punch.nodeEditObject, nullptr);
    EXPECT_EQ(ctx.subInputCalls.back(), "key 21");

    tatami->AddGuide(Outline(), kRoleOutline);
    tool.OnKeyDown(VK_SPACE, 1, 0);
    EXPECT_EQ(ctx.subState, kStateNodeEdit);
    EXPECT_EQ(ctx.punch.nodeEditObject, tatami);
    EXPECT_EQ(ctx.keyResult, 15);
    tool.OnPress(MK_LBUTTON, {20, 20});
    EXPECT_EQ(ctx.subInputCalls.back(), "press 6") << "the press goes to the node editing";

    // Z zooms in between; the object stays under input.
    tool.OnKeyDown('Z', 1, 0);
    EXPECT_EQ(ctx.keyResult, 16);
    EXPECT_EQ(ctx.subState, kStateNodeEdit);

    tool.OnKeyDown(VK_SPACE, 1, 0);
    EXPECT_EQ(ctx.punch.nodeEditObject, nullptr);
    EXPECT_EQ(ctx.subState, kStateCurve) << "the outline step is open again";
    EXPECT_EQ(ctx.guideRole, kRoleOutline);
    EXPECT_EQ(ctx.punch.Slot(209), tatami);
    EXPECT_TRUE(ctx.ended.empty());
}

}  // namespace
}  // namespace test_file_view_punchtoolclass_test
