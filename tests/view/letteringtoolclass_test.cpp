// The text and letter-library tools driven through their classes alone, on
// a stub context without a window: a press places the text caret through
// the view, Enter without a text moves it a line down and Esc without one
// inserts nothing; the letter-library tool starts only on a text, waits for
// a letter to be chosen, and its right release without a letter gives the
// view back to the pick tool.
#include <gtest/gtest.h>

#include "document/drawingdoc.h"
#include "document/layer.h"
#include "lettering/text.h"
#include "objects/curves/polyline.h"
#include "platform/win/keystate.h"
#include "platform/win/winmsg.h"
#include "tests/view/stubtoolcontext.h"
#include "view/tools/punching/lettertool.h"
#include "view/tools/input/texttool.h"

namespace test_file_view_letteringtoolclass_test {
namespace {

using tooltest::StubToolContext;
using Step = CLetterLibraryTool::Step;

constexpr int kToolLetterLibrary = 41;
constexpr int kToolPick = 1;

class LetteringToolAlone : public ::testing::Test {
protected:
    void SetUp() override {
        stitchora::win::ResetKeyTable();
        layer = new CLayer(CString("objects"));
        doc.m_layers.AddTail(layer);
        doc.m_posCurrentLayer = doc.m_layers.GetTailPosition();
        ctx.doc = &doc;
    }

    CDrawingDoc doc;
    CLayer* layer = nullptr;
    StubToolContext ctx;
};

TEST_F(LetteringToolAlone, APressPlacesTheCaretAndEnterWithoutATextMovesItDown) {
    CTextTool tool(ctx);
    tool.OnPress(MK_LBUTTON, POINT{10, 20});
    EXPECT_EQ(ctx.caretAt.x, 100);
    EXPECT_EQ(ctx.caretAt.y, 200);

    // The view places the caret through the tool host.
    tool.ShowCaretAt(ctx.caretAt);
    EXPECT_EQ(tool.Input().caretShown, 1);
    tool.OnChar(13, 1, 0);
    EXPECT_EQ(ctx.caretAt.x, 100);
    EXPECT_EQ(ctx.caretAt.y, 200 + tool.Input().caretH + 4) << "a line and a little below";
    EXPECT_EQ(tool.Text(), nullptr) << "Enter alone starts no text";

    tool.OnKeyDown(VK_ESCAPE, 1, 0);
    tool.OnKeyDown(VK_BACK, 1, 0);
    tool.Finish();
    EXPECT_TRUE(ctx.inserted.empty()) << "nothing typed, nothing inserted";
    EXPECT_FALSE(tool.HasVisibleText());
}

TEST_F(LetteringToolAlone, TheLetterToolStartsOnlyOnATextAndItsRightReleaseEndsIt) {
    CLetterLibraryTool tool(ctx);
    const POINT nodes[] = {{0, 0}, {1000, 0}};
    CPolyLine curve(nodes, 2);
    ctx.currentObject = &curve;
    EXPECT_EQ(tool.Start(0), 0) << "no text to take letters from";
    EXPECT_EQ(ctx.toolId, 0);

    CText text;
    ctx.currentObject = &text;
    ctx.subState = 5;
    ASSERT_EQ(tool.Start(0), 1);
    EXPECT_EQ(ctx.toolId, kToolLetterLibrary);
    EXPECT_EQ(ctx.subState, 0);
    EXPECT_EQ(tool.Input().target, &text);
    EXPECT_EQ(tool.GetStep(), Step::kChoosing);
    EXPECT_EQ(tool.Start(0), 0) << "the tool runs already";

    tool.OnPress(MK_LBUTTON, POINT{10, 10});
    EXPECT_EQ(tool.GetStep(), Step::kChoosing) << "no letter under the press";

    ctx.captured = true;
    EXPECT_EQ(tool.OnRightRelease(0, POINT{10, 10}), 1);
    EXPECT_EQ(tool.Input().target, nullptr);
    EXPECT_FALSE(ctx.captured);
    EXPECT_TRUE(ctx.overlayShown);
    EXPECT_EQ(ctx.toolId, kToolPick);
    EXPECT_TRUE(ctx.inserted.empty());
}

TEST_F(LetteringToolAlone, TheSatinInputStateFollowsTheInputMethod) {
    CLetterLibraryTool tool(ctx);
    const int expected[] = {21, 17, 42, 21};
    for (int method = 0; method < 4; ++method) {
        ctx.SetInputMethod(method);
        EXPECT_EQ(tool.SatinInputState(), expected[method]) << method;
    }
}

}  // namespace
}  // namespace test_file_view_letteringtoolclass_test
