// The point of a press, the one way a click and a point typed in the
// cursor-coordinate dialog reach a tool, on a stub context without a
// window: which point wins (typed, snapped, found near the press, the press
// itself) under each option, and what a cancelled dialog leaves; then, for
// the line, curve and box tools, a typed point and a click on the same spot
// make the same object.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "document/drawingdoc.h"
#include "foundation/devsettings.h"
#include "objects/curves/curve.h"
#include "objects/shapes/line.h"
#include "objects/shapes/rectangle.h"
#include "platform/win/keystate.h"
#include "platform/win/winmsg.h"
#include "tests/support/workbuffer.h"
#include "tests/view/stubtoolcontext.h"
#include "view/tools/input/boxshapetools.h"
#include "view/tools/input/curvetools.h"
#include "view/tools/input/linetools.h"

namespace test_file_view_presspoint_test {
namespace {

using tooltest::StubToolContext;
using Pressed = CToolContext::PressedPoint;

constexpr unsigned kFindNear = CToolContext::kPressFindNear;
constexpr unsigned kCancelEnds = CToolContext::kPressCancelEnds;

std::string Text(POINT p) { return std::to_string(p.x) + "," + std::to_string(p.y); }

TEST(PressPoint, TypedElseSnappedElseFoundNearElseThePress) {
    // The press is at (3, 4): design (30, 40) on the stub's ten units a pixel.
    const POINT press = {3, 4};
    const POINT typed = {4321, 1234};
    const POINT snapped = {500, 600};
    const POINT found = {700, 800};
    struct Case {
        const char* what;
        unsigned options;
        int dialog;  // what the dialog answers: 1 typed, 0 no dialog, -1 cancelled
        bool snaps;
        bool finds;
        bool document;
        int answer;
        POINT design;
        POINT client;
        bool isSnapped;
    };
    const Case cases[] = {
        {"typed", 0, 1, true, true, true, 1, typed, {432, 123}, true},
        {"typed, first point", kFindNear | kCancelEnds, 1, true, true, true, 1, typed, {432, 123}, true},
        {"snapped", 0, 0, true, true, true, 0, snapped, {50, 60}, true},
        {"snapped before found near", kFindNear, 0, true, true, true, 0, snapped, {50, 60}, true},
        {"found near the press", kFindNear, 0, false, true, true, 0, found, {70, 80}, true},
        {"found near asked, no document: the press", kFindNear, 0, false, true, false, 0, {30, 40}, press, false},
        {"found near not asked: the press", 0, 0, false, true, true, 0, {30, 40}, press, false},
        {"nothing: the press", kFindNear, 0, false, false, true, 0, {30, 40}, press, false},
        {"cancelled: a snapped click", 0, -1, true, true, true, -1, snapped, {50, 60}, true},
        {"cancelled: found near the click", kFindNear, -1, false, true, true, -1, found, {70, 80}, true},
        {"cancelled: the click", 0, -1, false, false, true, -1, {30, 40}, press, false},
        {"cancelled, ends the press: the press's own", kCancelEnds, -1, true, true, true, -1, {30, 40}, press, false},
        {"cancel ends, not cancelled: snapped", kCancelEnds, 0, true, true, true, 0, snapped, {50, 60}, true},
    };
    CDrawingDoc doc;
    for (const Case& c : cases) {
        StubToolContext ctx;
        ctx.typedAnswer = c.dialog;
        ctx.typed = typed;
        if (c.snaps) ctx.snapped = snapped;
        if (c.finds) ctx.found = found;
        if (c.document) ctx.doc = &doc;
        Pressed point;
        EXPECT_EQ(ctx.PressPoint(MK_LBUTTON, press, nullptr, point, c.options), c.answer) << c.what;
        EXPECT_EQ(Text(point.design), Text(c.design)) << c.what;
        EXPECT_EQ(Text(point.client), Text(c.client)) << c.what;
        EXPECT_EQ(point.snapped, c.isSnapped) << c.what;
        if (c.options != 0) continue;
        // The design point alone comes the same way.
        POINT design = {-1, -1};
        EXPECT_EQ(ctx.PressPoint(MK_LBUTTON, press, nullptr, design), c.answer) << c.what;
        EXPECT_EQ(Text(design), Text(c.design)) << c.what;
    }
}

// A tool's typed first point against a click on that spot: the dialog
// answers at a press elsewhere and takes the press's release; the click
// snaps onto the spot and is released there. Both end with a click at
// (25, 18).
class TypedOrClicked : public ::testing::Test {
protected:
    static constexpr POINT kSpot = {150, 120};

    void SetUp() override {
        stitchora::win::ResetKeyTable();
        savedGraph = g_graphSettings;
    }
    void TearDown() override { g_graphSettings = savedGraph; }

    static void Typed(StubToolContext& ctx, CTool& tool) {
        ctx.typedAnswer = 1;
        ctx.typed = kSpot;
        tool.OnPress(MK_LBUTTON, {3, 3});
        ctx.typedAnswer = 0;
    }
    static void Clicked(StubToolContext& ctx, CTool& tool) {
        ctx.snapped = kSpot;
        tool.OnPress(MK_LBUTTON, {16, 11});
        ctx.snapped.reset();
        tool.OnRelease(0, {16, 11});
    }
    static void ClickEnd(CTool& tool) {
        tool.OnPress(MK_LBUTTON, {25, 18});
        tool.OnRelease(0, {25, 18});
    }

    GraphSettings savedGraph;
    ScopedWorkBuffer work{size_t{1} << 20};  // curves flatten into it
};

TEST_F(TypedOrClicked, TheLineToolMakesTheSameLine) {
    std::string made[2];
    for (int typed = 0; typed < 2; ++typed) {
        StubToolContext ctx;
        CLineTool tool(ctx);
        (typed ? Typed : Clicked)(ctx, tool);
        ClickEnd(tool);
        ASSERT_EQ(ctx.inserted.size(), 1u) << typed;
        const auto* line = static_cast<const CLine*>(ctx.inserted[0].object.get());
        made[typed] = Text(line->m_pt[0]) + " " + Text(line->m_pt[1]);
    }
    EXPECT_EQ(made[1], made[0]);
    EXPECT_EQ(made[0], "150,120 250,180");
}

TEST_F(TypedOrClicked, TheCurveToolMakesTheSameCurve) {
    std::string made[2];
    for (int typed = 0; typed < 2; ++typed) {
        StubToolContext ctx;
        CCurveTool tool(ctx, CCurveTool::Kind::kSpline);
        (typed ? Typed : Clicked)(ctx, tool);
        ClickEnd(tool);
        ASSERT_NE(tool.Curve(), nullptr) << typed;
        for (POSITION p = tool.Curve()->m_nodes.GetHeadPosition(); p;) {
            const CurveNode n = tool.Curve()->m_nodes.GetNext(p);
            made[typed] += Text(POINT{n.x, n.y}) + " ";
        }
        EXPECT_EQ(tool.OnRightRelease(0, {25, 18}), 1) << typed;
        EXPECT_EQ(ctx.inserted.size(), 1u) << typed;
    }
    EXPECT_EQ(made[1], made[0]);
    EXPECT_EQ(made[0], "150,120 250,180 ");
}

TEST_F(TypedOrClicked, TheBoxToolMakesTheSameRectangle) {
    std::string made[2];
    for (int typed = 0; typed < 2; ++typed) {
        StubToolContext ctx;
        CBoxShapeTool tool(ctx, CBoxShapeTool::Kind::kRectangle);
        (typed ? Typed : Clicked)(ctx, tool);
        EXPECT_EQ(tool.GetStep(), CBoxShapeTool::Step::kReleased) << typed;
        tool.OnPress(MK_LBUTTON, {25, 18});
        ASSERT_EQ(ctx.inserted.size(), 1u) << typed;
        const RECT r = static_cast<const CRectangle*>(ctx.inserted[0].object.get())->m_rcBase;
        made[typed] = Text(POINT{r.left, r.top}) + " " + Text(POINT{r.right, r.bottom});
    }
    EXPECT_EQ(made[1], made[0]);
    EXPECT_EQ(made[0], "150,120 250,180");
}

}  // namespace
}  // namespace test_file_view_presspoint_test
