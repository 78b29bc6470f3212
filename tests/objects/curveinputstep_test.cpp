// The key that removes the last node while an outline is entered: every
// preview it takes off the screen is drawn by the same call that put it there.
#include <gtest/gtest.h>

#include <vector>

#include "objects/curves/curve.h"
#include "tests/objects/curvetestsupport.h"

namespace test_file_objects_curveinputstep_test {

namespace {

// The screen while a node is placed: the marks of the nodes so far and the
// preview of the last segment.
void DrawInputScreen(CCurve& c, DrawContext* ctx) {
    c.DrawAllNodeMarks(ctx);
    BOOL outline = TRUE, track = FALSE;
    c.GetInputDrawFlags(&outline, &track);
    c.UpdateInputPreview(ctx, outline, FALSE, track);
}

// After the key that removes the last node the screen shows what entering
// the nodes left would have shown: the preview of the removed node goes as
// it was drawn (a completed segment's outline, else its control polygon),
// the removed node's mark goes with it, and the tail's mark follows its new
// kind.
TEST(CurveInput, StepBackLeavesTheScreenOfTheNodesLeft) {
    struct Row {
        const char* name;
        std::vector<NodeRow> nodes;
        int kind;
    } rows[] = {
        {"corner after a cubic run", {{20, 150, 0}, {60, 20, 4}, {120, 20, 4}, {160, 150, 0}}, 4},
        {"inside a cubic run", {{20, 150, 0}, {60, 20, 4}, {120, 20, 4}}, 4},
        {"corner after a quadratic run", {{20, 150, 0}, {90, 20, 3}, {160, 150, 0}}, 3},
        {"lines", {{20, 150, 0}, {90, 20, 0}, {160, 150, 0}}, 0},
        {"smooth run", {{20, 150, 0}, {90, 20, 1}, {160, 150, 1}}, 1},
        {"lines, then a smooth run", {{20, 150, 0}, {90, 20, 0}, {160, 150, 0}}, 1},
    };
    for (const Row& r : rows) {
        CCurve c;
        for (const NodeRow& n : r.nodes) c.m_nodes.AddTail(CurveNode(n.x, n.y, n.kind, 0));
        c.SetNodeEditMode(TRUE);
        Painter shown;
        DrawInputScreen(c, &shown.ctx);
        BOOL rubber = TRUE;
        ASSERT_EQ(0, c.InputStep(&shown.ctx, &rubber, r.kind)) << r.name;
        Painter fresh;
        DrawInputScreen(c, &fresh.ctx);
        EXPECT_TRUE(Pixels(fresh.dc, 200, 200) == Pixels(shown.dc, 200, 200)) << r.name;
    }
}

}  // namespace

}  // namespace test_file_objects_curveinputstep_test
