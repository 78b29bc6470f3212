// The column and star tools driven through their classes alone, on a stub
// context without a window: Shift before the first press steps the input
// method; the first rail's press makes the object and the second rail is
// drawn in the second outline colour; Esc with no guide ends the object, in
// the letter mode by handing it to the letter; the star's two presses make
// one star stitch around the circle and Esc drops the circle.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/colors.h"
#include "objects/shapes/circle.h"
#include "objects/curves/curve.h"
#include "objects/dispatch/objectdispatch.h"
#include "platform/win/keystate.h"
#include "platform/win/winmsg.h"
#include "stitchobjects/fillobjects.h"
#include "stitchobjects/shapes/astroidshape.h"
#include "tests/view/stubtoolcontext.h"
#include "view/tools/punching/columntools.h"
#include "view/tools/punching/specialshapetools.h"

namespace test_file_view_columntoolclass_test {
namespace {

using tooltest::StubToolContext;

constexpr int kStateCurve = 21;
constexpr int kSatin = 202;

// A rail as the curve input leaves it; its nodes do not matter here.
CCurve* Rail() { return new CCurve(); }

class ToolClassAlone : public ::testing::Test {
protected:
    void SetUp() override { stitchora::win::ResetKeyTable(); }
};

TEST_F(ToolClassAlone, ColumnRailsTheSecondColourAndEscInBothModes) {
    struct Case {
        int mode;
        bool handedToLetter;
    };
    for (const Case c : {Case{CColumnTool::kColumnMode, false}, Case{CColumnTool::kLetterMode, true}}) {
        SCOPED_TRACE(c.mode);
        StubToolContext ctx;
        ctx.makePunchObject = [](int) -> CObject* { return new CSatin; };
        CColumnTool tool(ctx, kSatin, c.mode);

        // Shift before the first press: the next input method, told on the status bar.
        tool.OnKeyDown(VK_SHIFT, 1, 0);
        EXPECT_EQ(ctx.inputMethod, 1);
        EXPECT_FALSE(ctx.status.empty());
        ctx.inputMethod = 0;

        // No curve comes of the press: nothing is made.
        tool.OnPress(MK_LBUTTON, {10, 10});
        EXPECT_EQ(ctx.punch.Slot(kSatin), nullptr);
        EXPECT_EQ(tool.CurrentStep(), CColumnTool::Step::kCurve);
        EXPECT_EQ(ctx.snapObjectsCollected, c.mode == CColumnTool::kColumnMode);
        EXPECT_EQ(ctx.clipsRevalidated, c.mode == CColumnTool::kColumnMode);
        EXPECT_EQ(tool.OnRightRelease(0, {10, 10}), 0) << "no object: the context menu follows";
        ctx.openSubInputs.clear();

        std::unique_ptr<CCurve> first(Rail());
        ctx.subInputGuide = first.get();
        tool.OnPress(MK_LBUTTON, {10, 10});
        auto* satin = dynamic_cast<CStitchRun*>(ctx.punch.Slot(kSatin));
        ASSERT_NE(satin, nullptr);
        EXPECT_EQ(ctx.guideRole, kRoleOutline);
        satin->AddGuide(first.release(), kRoleOutline);
        ctx.openSubInputs.clear();

        std::unique_ptr<CCurve> second(Rail());
        second->m_style.role = kRoleOutline;
        ctx.subInputGuide = second.get();
        tool.OnPress(MK_LBUTTON, {10, 300});
        EXPECT_EQ(second->m_style.colour, m_SatinObjOutline2Col);
        EXPECT_EQ(second->m_style.role, 0);
        ctx.openSubInputs.clear();
        ctx.subInputGuide = nullptr;

        // Esc takes the only rail, then the object's input ends.
        tool.OnKeyDown(VK_ESCAPE, 1, 0);
        EXPECT_EQ(satin->CountGuidesOfRole(kRoleOutline), 0);
        EXPECT_EQ(ctx.punch.Slot(kSatin), nullptr);
        EXPECT_EQ(ctx.ended.size(), c.handedToLetter ? 0u : 1u);
        ASSERT_EQ(ctx.letterStrokes.size(), c.handedToLetter ? 1u : 0u);
        if (c.handedToLetter) { EXPECT_EQ(ctx.subState, kStateCurve) << "back to the letter's satin input"; }
    }
}

TEST_F(ToolClassAlone, StarTwoPressesMakeOneStarStitchAndEscDropsTheCircle) {
    StubToolContext ctx;
    CStarTool tool(ctx);
    tool.OnPress(MK_LBUTTON, {100, 100});
    ASSERT_NE(tool.Circle(), nullptr);
    EXPECT_TRUE(ctx.captured);
    tool.OnRelease(0, {100, 100});
    tool.OnMove(0, {130, 140});
    EXPECT_NEAR(tool.Circle()->m_radius, 500.0, 1.0);
    EXPECT_FALSE(ctx.prompt.empty());
    EXPECT_EQ(tool.OnRightRelease(0, {130, 140}), 1) << "the release belongs to the circle";
    tool.OnPress(MK_LBUTTON, {160, 100});
    EXPECT_EQ(tool.Circle(), nullptr);
    EXPECT_FALSE(ctx.captured);
    ASSERT_EQ(ctx.finished.size(), 1u);
    auto* star = dynamic_cast<CAstroidShape*>(ctx.finished[0].get());
    ASSERT_NE(star, nullptr);
    const auto* circle = dynamic_cast<const CCircle*>(star->GetGuideOfRole(kRoleOutline));
    ASSERT_NE(circle, nullptr);
    EXPECT_EQ(circle->m_cx, 1000);
    EXPECT_NEAR(circle->m_radius, 600.0, 1.0);
    EXPECT_EQ(ctx.overlayDraws % 2, 0) << "every inverted drawing was taken off again";

    tool.OnPress(MK_LBUTTON, {100, 100});
    ASSERT_NE(tool.Circle(), nullptr);
    tool.OnKeyDown(VK_ESCAPE, 1, 0);
    EXPECT_EQ(tool.Circle(), nullptr);
    EXPECT_EQ(ctx.keyResult, 13);
    EXPECT_EQ(ctx.finished.size(), 1u);
    EXPECT_FALSE(ctx.captured);
}

}  // namespace
}  // namespace test_file_view_columntoolclass_test
