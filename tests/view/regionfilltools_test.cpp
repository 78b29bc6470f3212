// The region-fill punching tools: tatami and motif fill, punched with the
// mouse and the keys offscreen.
#include <gtest/gtest.h>

#include <string>

#include "document/objectparamset.h"
#include "document/undorecord.h"
#include "foundation/records_header.h"
#include "view/tools/punching/guideinputstate.h"
#include "view/tools/punching/punchinput.h"
#include "view/tools/tool.h"
#include "foundation/settings.h"
#include "library/motif.h"
#include "objects/fillpatterns.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/stitchfill.h"
#include "shell/mainframeshared.h"
#include "stitchobjects/fillobjects.h"
#include "tests/view/punchtest.h"

namespace test_file_view_regionfilltools_test {

using namespace punchtest;

// Tool ids go into view->m_nTool before the first click. The punched objects carry other numbers:
// tool 30 fills punch slot 209 and tool 35 fills slot 211.
constexpr int kToolTatami = 30;
constexpr int kToolMotifFill = 35;

class RegionFillTest : public PunchToolTest {
protected:
    void SetUp() override {
        PunchToolTest::SetUp();
        // The copy must be taken before the next assignment, or TearDown would put back the
        // changed flag instead of the value found here.
        savedInit = g_initSettings;
        // The document's own object parameters are in force.
        g_initSettings.bDocCfgObj = 1;
        g_embroiderySysParams.bRunAfterInputOther = 0;
        // The tatami test reads the default texture of type 209 from these parameters and stops if
        // it is null, so the textures have to exist before any test body runs.
        doc.m_defaultParams.EnsureDefaultTextures(CObjectParamSet::kEnsureEverything);
    }
    // The motif test points g_pCurMotifClip at a local variable of its body, which is gone by the
    // time this runs. Clearing the pointer keeps a dangling one from reaching the next test.
    void TearDown() override {
        g_pCurMotifClip = nullptr;
        g_initSettings = savedInit;
        PunchToolTest::TearDown();
    }
    // Returns a reference, so setting m_nStitchEleType through it changes the parameters of the
    // document the tool works on.
    CObjectParamSet& Params() { return doc.m_defaultParams; }
    // A closed curve through the four corners, finished with Enter.
    void Square(int left, int top, int right, int bottom) {
        // The four clicks leave the curve open until Enter finishes it. What the curve becomes
        // depends on the phase: the first one is the outline, a later one is a hole or a boundary
        // according to m_nStitchEleType.
        Click(left, top);
        Click(right, top);
        Click(right, bottom);
        Click(left, bottom);
        Key(VK_RETURN);
    }
    // The prompt the tatami's mouse move sets (the view shows it and lets it go).
    std::string Prompt() {
        // The move goes straight to the current tool at a fixed point. With no current tool the
        // prompt is returned as it stands.
        if (CTool* tool = view->Tools().GetCurrentTool()) tool->OnMove(0, {150, 100});
        return std::string(view->Status().GetToolPrompt());
    }
    // Null means either an empty slot or an object that is not a stitch fill, so this also serves
    // to test whether input is still under way.
    CStitchFill* Fill(int type) { return dynamic_cast<CStitchFill*>(view->Tools().PunchFrame().PunchSlot(type)); }
    // The pattern a boundary guide is paired with, or null.
    static CObject* PairedPattern(const CStitchFill& fill, int role) {
        // The guide's style keeps its pattern as a position in the fill's own m_patterns list. The
        // list is walked to find that position instead of following the link directly, so a link
        // that is not in the list gives null.
        const ObjectStyle* style = GetObjectRoleField(fill.GetGuideOfRole(role));
        if (!style || !style->patternLink) return nullptr;
        for (POSITION pos = fill.m_patterns.GetHeadPosition(); pos; fill.m_patterns.GetNext(pos))
            if (pos == style->patternLink) return fill.m_patterns.GetAt(pos);
        return nullptr;
    }
    InitSettings savedInit;
};

TEST_F(RegionFillTest, TatamiWithSlantBoundaryDirectionAndEndPoints) {
    Params().m_nStitchEleType = 3;  // slant-texture boundaries
    // Kept to show later that the pattern waiting for the boundary is a separate object from the
    // document's default.
    const CSlantTexture* source = Params().GetCeedTexture(209);
    ASSERT_NE(source, nullptr);
    view->m_nTool = kToolTatami;
    Square(40, 30, 260, 170);
    CStitchFill* fill = Fill(209);
    ASSERT_NE(fill, nullptr);
    EXPECT_EQ(fill->CountGuidesOfRole(1), 1);
    EXPECT_EQ(view->m_nToolState, 21) << "the outline phase stays open";
    EXPECT_EQ(Prompt(), "输入斜纹边界 | 回车或右键结束此步") << "the next press takes the boundary kind";

    // The next press starts a slant-texture boundary with a copy of the
    // default slant texture waiting for it.
    Click(100, 60);
    // The role is set by the press that starts the curve, before the curve is finished.
    EXPECT_EQ(view->Tools().GuideInput().m_nGuideRole, 703);
    ASSERT_NE(dynamic_cast<CSlantTexture*>(view->Tools().GuideInput().m_pPendingPattern), nullptr);
    EXPECT_NE(view->Tools().GuideInput().m_pPendingPattern, source);
    Click(200, 60);
    Click(150, 130);
    Key(VK_RETURN);
    ASSERT_EQ(fill->CountGuidesOfRole(703), 1);
    // Finishing the curve hands the waiting pattern over to the fill, so nothing is left pending.
    EXPECT_EQ(view->Tools().GuideInput().m_pPendingPattern, nullptr);
    CObject* paired = PairedPattern(*fill, 703);
    ASSERT_NE(dynamic_cast<CSlantTexture*>(paired), nullptr);

    // Backspace takes the boundary and its pattern back; finishing the
    // curve again pairs them once more.
    Key(VK_BACK);
    // Backspace removes the finished guide but reopens its curve. The same pattern object returns
    // to the guide input, so it is moved back and forth, not copied again.
    EXPECT_EQ(fill->CountGuidesOfRole(703), 0);
    ASSERT_NE(view->Tools().NodeInput().Curve(), nullptr);
    EXPECT_EQ(view->Tools().GuideInput().m_nGuideRole, 703);
    EXPECT_EQ(view->Tools().GuideInput().m_pPendingPattern, paired);
    Key(VK_RETURN);
    ASSERT_EQ(fill->CountGuidesOfRole(703), 1);
    EXPECT_EQ(PairedPattern(*fill, 703), paired);
    EXPECT_EQ(view->Tools().GuideInput().m_pPendingPattern, nullptr);

    // Enter with no curve open closes the outline phase.
    Key(VK_RETURN);
    EXPECT_EQ(view->m_nToolState, 36);
    EXPECT_EQ(Prompt(), "输入方向线 | 回车或右键结束此步");
    // Tab reopens the outline and boundary steps; Enter closes them again.
    Key(VK_TAB);
    EXPECT_EQ(view->m_nToolState, 21);
    // The role falls back to 1 even though the fill already has a boundary of role 703.
    EXPECT_EQ(view->Tools().GuideInput().m_nGuideRole, 1);
    // 0x50 is 0x40 and 0x10 together. Both bits have to be clear once Tab has gone back; the other
    // bits of the mask are not checked.
    EXPECT_EQ(view->Tools().Punch().stepMask & 0x50, 0);
    Key(VK_RETURN);
    EXPECT_EQ(view->m_nToolState, 36);

    // Enter without a line: the default direction lines; then two clicks.
    Key(VK_RETURN);
    // At least one is asked for because the default may consist of several lines, unlike a line
    // drawn by hand, which gives exactly one.
    EXPECT_GE(fill->CountGuidesOfRole(15), 1);
    EXPECT_EQ(view->m_nToolState, 37);
    EXPECT_EQ(view->Tools().GuideInput().m_nGuideRole, 13);
    Click(50, 40);
    // The first click places the entry point, role 13, and moves on to the exit point, role 14.
    // Nothing enters the document until that second point is set.
    EXPECT_EQ(view->Tools().GuideInput().m_nGuideRole, 14);
    EXPECT_EQ(Objects(), 0);
    Click(250, 160);

    ASSERT_EQ(Objects(), 1);
    auto* tatami = dynamic_cast<CCeed*>(Inserted());
    // The object inserted is the very one that was under input, which is why the slot is empty
    // afterwards.
    ASSERT_EQ(tatami, fill);
    EXPECT_EQ(tatami->CountGuidesOfRole(1), 1);
    EXPECT_EQ(tatami->CountGuidesOfRole(703), 1);
    EXPECT_NE(dynamic_cast<CSlantTexture*>(PairedPattern(*tatami, 703)), nullptr);
    EXPECT_EQ(tatami->CountGuidesOfRole(13), 1);
    EXPECT_EQ(tatami->CountGuidesOfRole(14), 1);
    EXPECT_GE(tatami->CountGuidesOfRole(15), 1);
    ASSERT_EQ(Steps(), 1);
    // The whole input, however many presses it took, leaves a single undo record with number 1000.
    EXPECT_EQ(static_cast<const CUndoRecord*>(view->Editing().m_undoList.GetTail())->m_nNumber, 1000);
    EXPECT_EQ(view->Tools().PunchFrame().PunchSlot(209), nullptr);
    EXPECT_EQ(view->m_nToolState, 0);
}

TEST_F(RegionFillTest, SecondPressTakesTheRoleOfTheBoundaryKind) {
    // Each row maps a value of m_nStitchEleType to the guide role the second curve gets. Kind 2
    // gives role 16, for example, while kinds 0 and 4 both give role 1.
    const struct {
        int kind;
        int role;
        // Only the start of the prompt is compared, since more text follows it while a curve is
        // open.
        const char* prompt;
    } cases[] = {
        {0, 1, "输入轮廓线"},
        {1, 17, "输入挨针纹理"},
        {2, 16, "输入矢量纹理"},
        {3, 703, "输入斜纹边界"},
        // No pattern item to pair a pattern boundary with: one more outline.
        {4, 1, "输入轮廓线"},
    };
    for (const auto& c : cases) {
        Params().m_nStitchEleType = c.kind;
        view->m_nTool = kToolTatami;
        Square(40, 30, 260, 170);
        Click(100, 60);
        EXPECT_EQ(view->Tools().GuideInput().m_nGuideRole, c.role) << c.kind;
        // The curve input adds the length of the rubber segment after it.
        EXPECT_EQ(Prompt().rfind(c.prompt, 0), 0u) << c.kind;
        Click(200, 60);
        Click(150, 130);
        Key(VK_RETURN);
        CStitchFill* fill = Fill(209);
        ASSERT_NE(fill, nullptr) << c.kind;
        // With role 1 the second curve counts together with the outline, giving 2. Any other role
        // is held by the second curve alone, giving 1.
        EXPECT_EQ(fill->CountGuidesOfRole(c.role), c.role == 1 ? 2 : 1) << c.kind;
        while (Fill(209)) Key(VK_ESCAPE);
        // Escape was pressed until the slot was empty, so the next kind starts without an outline
        // left from this one.
        EXPECT_EQ(Objects(), 0) << c.kind;
    }
}

TEST_F(RegionFillTest, SpaceEditsTheNodesOfTheObjectUnderInputAndReturns) {
    view->m_nTool = kToolTatami;
    Square(40, 30, 260, 170);
    ASSERT_EQ(view->m_nToolState, 21);
    Key(VK_SPACE);
    EXPECT_EQ(view->m_nToolState, 6);
    // The object stays in its punch slot while its nodes are edited, so the second Space can
    // resume the outline phase where it stopped.
    EXPECT_EQ(view->Tools().Punch().nodeEditObject, view->Tools().PunchFrame().PunchSlot(209));
    EXPECT_EQ(Prompt(), "临时编辑");
    Key(VK_SPACE);
    EXPECT_EQ(view->m_nToolState, 21);
    EXPECT_EQ(view->Tools().Punch().nodeEditObject, nullptr);
}

TEST_F(RegionFillTest, OneDirectionLineByHandMovesOnToTheEntryPoint) {
    Params().m_nStitchEleType = 0;
    view->m_nTool = kToolTatami;
    Square(40, 30, 260, 170);
    // With kind 0 a second closed curve is stored under role 1 like the outline, hence the count
    // of 2 below.
    Square(120, 80, 180, 120);  // a hole
    CStitchFill* fill = Fill(209);
    ASSERT_NE(fill, nullptr);
    EXPECT_EQ(fill->CountGuidesOfRole(1), 2);
    Key(VK_RETURN);
    ASSERT_EQ(view->m_nToolState, 36);
    Click(60, 50);
    Click(220, 150);
    EXPECT_EQ(fill->CountGuidesOfRole(15), 1);
    EXPECT_EQ(view->m_nToolState, 37) << "a second line cannot be drawn by hand";
    EXPECT_EQ(view->Tools().GuideInput().m_nGuideRole, 13);
    // Enter twice: the default entry and exit points end the input.
    Key(VK_RETURN);
    Key(VK_RETURN);
    ASSERT_EQ(Objects(), 1);
    EXPECT_EQ(Inserted()->CountGuidesOfRole(1), 2);
    EXPECT_EQ(Inserted()->CountGuidesOfRole(13), 1);
    EXPECT_EQ(Inserted()->CountGuidesOfRole(14), 1);
}

TEST_F(RegionFillTest, MotifFillGoesFromItsOutlineToTheEntryPointAndCarriesTheMotif) {
    CMotif motif;
    // A mode other than 0 makes it visible that the fill's own motif does not keep this value.
    motif.m_nMode = 5;
    g_pCurMotifClip = &motif;
    view->m_nTool = kToolMotifFill;
    Square(40, 30, 260, 170);
    ASSERT_NE(Fill(211), nullptr);
    Key(VK_RETURN);
    // State 36, the direction step of the tatami, is skipped: Enter leads from the outline
    // straight to 37.
    EXPECT_EQ(view->m_nToolState, 37) << "no direction step";
    EXPECT_EQ(view->Tools().GuideInput().m_nGuideRole, 13);
    Click(50, 40);
    Click(250, 160);
    ASSERT_EQ(Objects(), 1);
    auto* fill = dynamic_cast<CStitchFill*>(Inserted());
    ASSERT_NE(fill, nullptr);
    EXPECT_EQ(GetObjectType(fill), 211);
    const CMotif* carried = fill->GetMotifPattern();
    ASSERT_NE(carried, nullptr);
    // The fill holds its own motif object, with mode 0 where the current one has 5.
    EXPECT_NE(carried, &motif);
    EXPECT_EQ(carried->m_nMode, 0);
}

TEST_F(RegionFillTest, EscapeWalksBackAndLeavesNothingWithoutAnOutline) {
    Params().m_nStitchEleType = 3;
    view->m_nTool = kToolTatami;
    Square(40, 30, 260, 170);
    Square(100, 60, 200, 130);  // a boundary
    CStitchFill* fill = Fill(209);
    ASSERT_NE(fill, nullptr);
    ASSERT_EQ(fill->CountGuidesOfRole(703), 1);
    // Counted while the boundary's pattern is in the list, so one Escape must lower it by exactly
    // one.
    const INT_PTR patterns = fill->m_patterns.GetCount();
    Key(VK_ESCAPE);
    EXPECT_EQ(fill->CountGuidesOfRole(703), 0);
    EXPECT_EQ(fill->m_patterns.GetCount(), patterns - 1) << "the boundary's pattern goes with it";
    Key(VK_ESCAPE);
    // The second Escape takes the outline and ends the input. From here the checks go through the
    // slot and no longer through fill.
    EXPECT_EQ(view->Tools().PunchFrame().PunchSlot(209), nullptr);
    EXPECT_EQ(view->m_nToolState, 0);
    EXPECT_EQ(Objects(), 0);
    // Abandoned input adds no undo step.
    EXPECT_EQ(Steps(), 0);
}

}  // namespace test_file_view_regionfilltools_test
