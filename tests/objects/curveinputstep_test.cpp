// The key that removes the last node while an outline is entered: every
// preview it takes off the screen is drawn by the same call that put it there.
#include <gtest/gtest.h>

#include <vector>

#include "objects/curves/curve.h"
#include "tests/objects/curvetestsupport.h"

namespace test_file_objects_curveinputstep_test {

namespace {

// After the key that removes the last node, erasing the new preview leaves
// nothing of the old one on the screen.
TEST(CurveInput, StepBackErasesThePreviewItDrew) {
    struct Row {
        const char* name;
        std::vector<NodeRow> nodes;
    } rows[] = {
        {"corner after a cubic run", {{20, 150, 0}, {60, 20, 4}, {120, 20, 4}, {160, 150, 0}}},
        {"inside a cubic run", {{20, 150, 0}, {60, 20, 4}, {120, 20, 4}}},
        {"corner after a quadratic run", {{20, 150, 0}, {90, 20, 3}, {160, 150, 0}}},
    };
    for (const Row& r : rows) {
        Painter p;
        CCurve c;
        for (const NodeRow& n : r.nodes) c.m_nodes.AddTail(CurveNode(n.x, n.y, n.kind, 0));
        c.SetNodeEditMode(TRUE);
        const std::vector<COLORREF> blank = Pixels(p.dc, 200, 200);
        BOOL outline = TRUE, track = FALSE;
        c.GetInputDrawFlags(&outline, &track);
        c.UpdateInputPreview(&p.ctx, outline, FALSE, track);
        ASSERT_NE(blank, Pixels(p.dc, 200, 200)) << r.name;
        BOOL shown = TRUE;
        ASSERT_EQ(0, c.InputStep(&p.ctx, &shown, 4)) << r.name;
        c.GetInputDrawFlags(&outline, &track);
        c.UpdateInputPreview(&p.ctx, outline, FALSE, track);
        EXPECT_EQ(blank, Pixels(p.dc, 200, 200)) << r.name;
    }
}

}  // namespace

}  // namespace test_file_objects_curveinputstep_test
