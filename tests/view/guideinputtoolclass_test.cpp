// The node-edit tool's guide input driven through its class alone, on a
// stub context without a window: direction lines drawn with press, move and
// release wait in a holder and go onto the current satin with Enter, Esc
// with nothing drawn leaves the input at once, and a point typed in the
// cursor-coordinate dialog makes the same guide as a click on that spot.
#include <gtest/gtest.h>

#include <vector>

#include "document/drawingdoc.h"
#include "objects/shapes/line.h"
#include "objects/dispatch/objectdispatch.h"
#include "platform/win/keystate.h"
#include "platform/win/winmsg.h"
#include "stitchobjects/run.h"
#include "tests/objects/guidetestsupport.h"
#include "tests/view/stubtoolcontext.h"
#include "view/tools/punching/guideinput.h"
#include "view/tools/punching/guideinputstate.h"

namespace test_file_view_guideinputtoolclass_test {
namespace {

using tooltest::StubToolContext;

constexpr int kNodeEditTool = 6;
constexpr int kStateDirection = 10001;
constexpr int kSatinType = 202;
constexpr int kDirectionCursor = 177;
constexpr int kUndoGuides = 200;

// The view hands a finished guide to the holder it is drawn for.
class HolderContext : public StubToolContext {
public:
    bool HandOverGuide(CObject* holder, CObject* guide) override {
        const ObjectStyle* style = GetObjectRoleField(guide);
        return holder && style && AddGuideToStitchObject(holder, guide, style->role, nullptr, nullptr, 0) != 0;
    }
};

class GuideInputToolAlone : public ::testing::Test {
protected:
    void SetUp() override {
        stitchora::win::ResetKeyTable();
        guidetest::WithGuides(satin, {{guidetest::Outline({{100, 100}, {400, 100}}), kRoleOutline},
                                      {guidetest::Outline({{100, 200}, {400, 200}}), kRoleOutline}});
        ctx.doc = &doc;
        ctx.currentObject = &satin;
        ctx.toolId = kNodeEditTool;
        ctx.subState = kStateDirection;
        ASSERT_EQ(tool.SetRoleForSubState(), 1);
    }
    CObject* Holder() { return tool.Holder(kSatinType, 0); }
    // The first direction line of the holder, or null.
    const CLine* HeldLine() {
        auto* holder = dynamic_cast<CStitchRun*>(Holder());
        return holder ? static_cast<const CLine*>(holder->GetGuideOfRole(kRoleCrossLine)) : nullptr;
    }
    // The end point by press, move and release at a window point.
    void Click(POINT client) {
        tool.OnPress(MK_LBUTTON, client);
        tool.OnRelease(0, client);
    }

    CDrawingDoc doc;
    CSatin satin;
    HolderContext ctx;
    CGuideInputState state;
    CGuideInputTool tool{ctx, state};
};

TEST_F(GuideInputToolAlone, DirectionLinesWaitInTheHolderAndGoOntoTheSatinWithEnter) {
    tool.OnPress(MK_LBUTTON, POINT{15, 12});
    EXPECT_EQ(tool.ServingInput(), 36) << "the line input serves direction lines";
    EXPECT_EQ(tool.GuideInProgress(), 1);
    ASSERT_NE(Holder(), nullptr) << "the first press makes the holder";
    EXPECT_EQ(ctx.cursor, kDirectionCursor);
    EXPECT_TRUE(ctx.captured);
    EXPECT_EQ(state.m_nGuideRole, kRoleCrossLine);
    tool.OnMove(MK_LBUTTON, POINT{15, 16});
    EXPECT_FALSE(ctx.prompt.empty()) << "the sub-state's prompt";
    tool.OnRelease(0, POINT{15, 16});
    tool.OnMove(0, POINT{15, 18});
    Click(POINT{15, 18});

    EXPECT_EQ(tool.GuideInProgress(), 0);
    const CLine* line = HeldLine();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->m_pt[0].x, 150);
    EXPECT_EQ(line->m_pt[0].y, 120);
    EXPECT_EQ(line->m_pt[1].x, 150);
    EXPECT_EQ(line->m_pt[1].y, 180);
    EXPECT_EQ(satin.CountGuidesOfRole(kRoleCrossLine), 0) << "collected until the input ends";

    tool.OnKeyDown(VK_RETURN, 1, 0);
    EXPECT_EQ(satin.CountGuidesOfRole(kRoleCrossLine), 1);
    EXPECT_EQ(Holder(), nullptr) << "the holder went with the input";
    EXPECT_EQ(ctx.subState, 0);
    EXPECT_EQ(ctx.selectionUndos, (std::vector<int>{kUndoGuides}));
    EXPECT_FALSE(ctx.captured);
    EXPECT_TRUE(ctx.contextMenuKept);
    EXPECT_EQ(state.m_nGuideRole, 0);
    EXPECT_EQ(state.m_nGuideSubStateRole, 0);
}

TEST_F(GuideInputToolAlone, EscWithNothingDrawnEndsTheInputWithoutAStep) {
    tool.OnKeyDown(VK_ESCAPE, 1, 0);
    EXPECT_EQ(ctx.subState, 0);
    EXPECT_TRUE(ctx.selectionUndos.empty()) << "no holder, no step";
    EXPECT_EQ(satin.CountGuidesOfRole(kRoleCrossLine), 0);
}

TEST_F(GuideInputToolAlone, ATypedPointAndAClickOnThatSpotMakeTheSameGuide) {
    // Typed: the dialog opens at the press and takes its release.
    ctx.typedAnswer = 1;
    ctx.typed = {150, 120};
    tool.OnPress(MK_LBUTTON, POINT{3, 3});
    ctx.typedAnswer = 0;
    Click(POINT{25, 18});
    const CLine* typed = HeldLine();
    ASSERT_NE(typed, nullptr);
    const POINT typedPoints[2] = {typed->m_pt[0], typed->m_pt[1]};
    tool.OnKeyDown(VK_ESCAPE, 1, 0);  // the only guide goes, and the input with it
    ASSERT_EQ(Holder(), nullptr);

    // Clicked: the press snaps onto the same spot.
    ctx.subState = kStateDirection;
    ASSERT_EQ(tool.SetRoleForSubState(), 1);
    ctx.snapped = POINT{150, 120};
    tool.OnPress(MK_LBUTTON, POINT{16, 11});
    ctx.snapped.reset();
    tool.OnRelease(0, POINT{16, 11});
    Click(POINT{25, 18});
    const CLine* clicked = HeldLine();
    ASSERT_NE(clicked, nullptr);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(clicked->m_pt[i].x, typedPoints[i].x) << i;
        EXPECT_EQ(clicked->m_pt[i].y, typedPoints[i].y) << i;
    }
    EXPECT_EQ(typedPoints[0].x, 150);
    EXPECT_EQ(typedPoints[0].y, 120);
}

}  // namespace
}  // namespace test_file_view_guideinputtoolclass_test
