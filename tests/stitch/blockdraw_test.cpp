#include <gtest/gtest.h>

#include <QImage>
#include <string>
#include <utility>
#include <vector>

#include "drawtest_util.h"
#include "foundation/helpers.h"
#include "foundation/settings.h"
#include "objects/group.h"
#include "stitchobjects/run.h"
#include "stitch/blockdraw.h"
#include "stitch/needlestitch.h"
#include "stitch/stitchcontainer.h"
#include "view/shaded/c3dstitch.h"
#include "foundation/enginepoint.h"
#include "view/shaded/shaderenderer.h"

namespace test_file_stitch_blockdraw_test {

namespace {

using BlockDrawTest = stitchtest::DrawFixture;

struct P {
    int kind;
    int code;
    int x;
    int y;
    BYTE flags = 0;
};

CNeedleStitch* MakeBlock(int attr, const std::vector<P>& points) {
    auto* b = new CNeedleStitch(attr);
    for (const P& p : points) {
        NeedlePoint n(p.kind, p.code);
        n.x = p.x;
        n.y = p.y;
        n.flags = p.flags;
        b->Points().AddTail(n);
    }
    return b;
}

// Line ends as "x,y@pen colour": each LineTo, and each segment of a
// polyline (count, then the points).
std::vector<std::string> Lines(const CRecordingDC& dc) {
    std::vector<std::string> out;
    auto add = [&out](long long x, long long y, COLORREF pen) {
        out.push_back(std::to_string(x) + "," + std::to_string(y) + "@" + std::to_string(GetBValue(pen)));
    };
    for (const GdiCall& c : dc.Calls()) {
        if (c.name == "LineTo") add(c.args[0], c.args[1], c.penColor);
        if (c.name == "Polyline")
            for (size_t i = 3; i + 1 < c.args.size(); i += 2) add(c.args[i], c.args[i + 1], c.penColor);
        if (c.name == "PolyPolyline") {
            // polylines, their counts, then their points
            size_t at = 1 + static_cast<size_t>(c.args[0]);
            for (long long k = 0; k < c.args[0]; ++k) {
                const long long count = c.args[1 + static_cast<size_t>(k)];
                for (long long i = 1; i < count; ++i) add(c.args[at + 2 * i], c.args[at + 2 * i + 1], c.penColor);
                at += 2 * static_cast<size_t>(count);
            }
        }
    }
    return out;
}

TEST_F(BlockDrawTest, EmbroideryRepeatDisplayDrawsCopiesThroughAnOffset) {
    sw.showStitchPoints = sw.showJumpPoints = sw.showCodeSymbols = 0;
    out.machine.nType = kMachineEmbroidery;
    out.embroidery.nDisplayRepNum = 3;
    out.embroidery.NeedleSpace = 200.0;
    out.embroidery.nRatio = 1;
    sw.repeatDisplay = 1;
    std::unique_ptr<CNeedleStitch> b(MakeBlock(5, {{0, 255, 0, 0}, {0, 255, 100, 0}, {0, 255, 200, 0}}));
    int hasPrevious = 0;
    b->Draw(ctx, 0, 0, 0, 0, hasPrevious, 0, 0);
    const int unsewn = g_penUnEmbStitch.Color() >> 16;
    const int own = colourPens[5].Color() >> 16;
    auto at = [](int x, int pen) { return std::to_string(x) + ",0@" + std::to_string(pen); };
    EXPECT_EQ((std::vector<std::string>{at(-19900, unsewn), at(-19800, unsewn), at(20100, unsewn),
                                        at(20200, unsewn), at(100, own), at(200, own)}),
              Lines(dc));
    // The block's own points are where they were, and the state is its own.
    int xs[3], i = 0;
    for (POSITION pos = b->Points().GetHeadPosition(); pos;) xs[i++] = b->Points().GetNext(pos).x;
    EXPECT_EQ(0, xs[0]);
    EXPECT_EQ(100, xs[1]);
    EXPECT_EQ(200, xs[2]);
    EXPECT_EQ(1, sw.repeatDisplay);
    EXPECT_EQ(0, sw.repeatCopy);
    EXPECT_EQ(200, sw.lastX);

    dc.ClearCalls();
    out.embroidery.nDisplayRepNum = 1;
    sw.hasLastPoint = 0;
    b->Draw(ctx, 0, 0, 0, 0, hasPrevious, 0, 0);
    EXPECT_EQ((std::vector<std::string>{at(100, own), at(200, own)}), Lines(dc));
}

TEST_F(BlockDrawTest, EvenRepeatCountsShowTheOddCountBelow) {
    sw.showStitchPoints = sw.showJumpPoints = sw.showCodeSymbols = 0;
    out.machine.nType = kMachineEmbroidery;
    out.embroidery.NeedleSpace = 200.0;
    out.embroidery.nRatio = 1;
    struct Case {
        int count;
        std::vector<int> ends;  // x of the last point of each drawn copy, then the block's
    };
    const std::vector<Case> cases = {
        {4, {-19800, 20200, 200}},
        {6, {-19800, 20200, -39800, 40200, 200}},
        {3, {-19800, 20200, 200}},
        {1, {200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        out.embroidery.nDisplayRepNum = c.count;
        sw.repeatDisplay = 1;
        sw.hasLastPoint = 0;
        dc.ClearCalls();
        std::unique_ptr<CNeedleStitch> b(MakeBlock(5, {{0, 255, 0, 0}, {0, 255, 100, 0}, {0, 255, 200, 0}}));
        int hasPrevious = 0;
        b->Draw(ctx, 0, 0, 0, 0, hasPrevious, 0, 0);
        const std::vector<std::string> lines = Lines(dc);
        ASSERT_EQ(lines.size(), 2 * c.ends.size());
        for (size_t i = 0; i < c.ends.size(); ++i)
            EXPECT_EQ(lines[2 * i + 1].substr(0, lines[2 * i + 1].find(',')), std::to_string(c.ends[i]));
        int xs[3], i = 0;
        for (POSITION pos = b->Points().GetHeadPosition(); pos;) xs[i++] = b->Points().GetNext(pos).x;
        EXPECT_EQ((std::vector<int>{xs[0], xs[1], xs[2]}), (std::vector<int>{0, 100, 200}));
    }
}

class JumpRunTest : public BlockDrawTest {
protected:
    void SetUp() override {
        BlockDrawTest::SetUp();
        sw.showStitchPoints = sw.showJumpPoints = sw.showCodeSymbols = 0;
        out.machine.nType = kMachineEmbroidery;
        out.embroidery.nJumpNumForCut = 3;
        sw.trimAccepted = 1;
    }
    // Draws a container of one block; answers whether the jump segment from
    // (100, 0) was drawn dashed (its first dash ends 4 pixels on).
    bool DrawAndCheckDashed(std::initializer_list<P> points) {
        CStitch st;
        st.Blocks().AddTail(MakeBlock(1, points));
        dc.ClearCalls();
        st.Draw(ctx, 0, 0);
        const std::vector<std::string> lines = Lines(dc);
        for (const std::string& l : lines)
            if (l.rfind("104,0@", 0) == 0) return true;
        return false;
    }
};

TEST_F(JumpRunTest, RunsOfJumpNumForCutAreDashed) {
    EXPECT_FALSE(DrawAndCheckDashed({{0, 255, 0, 0}, {0, 255, 100, 0}, {1, 255, 200, 0}, {1, 255, 300, 0},
                                     {0, 255, 400, 0}}));
    EXPECT_TRUE(DrawAndCheckDashed({{0, 255, 0, 0}, {0, 255, 100, 0}, {1, 255, 200, 0}, {1, 255, 300, 0},
                                    {1, 255, 400, 0}, {0, 255, 500, 0}}));
    // After a trim any run is cut.
    EXPECT_TRUE(DrawAndCheckDashed({{0, 255, 0, 0}, {0, 255, 100, 0}, {255, 10, 0, 0}, {1, 255, 200, 0},
                                    {0, 255, 300, 0}}));
    // Without trims accepted nothing is dashed.
    sw.trimAccepted = 0;
    EXPECT_FALSE(DrawAndCheckDashed({{0, 255, 0, 0}, {0, 255, 100, 0}, {1, 255, 200, 0}, {1, 255, 300, 0},
                                     {1, 255, 400, 0}, {0, 255, 500, 0}}));
}

// In the shaded-thread display a jump of a cut run is drawn dashed and
// becomes the last position: the thread to the stitch after the run starts
// at the run's last jump, not before the cut.
TEST_F(JumpRunTest, ShadedThreadAfterACutRunStartsAtItsLastJump) {
    struct Recorder : C3DStitch {
        std::vector<std::string> segments;  // "from->to" in device pixels
        void SetCurNeedle(int) override {}
        void LineTo(CDC* dc, CPoint to) override {
            const CPoint from = dc->GetCurrentPosition();
            segments.push_back(std::to_string(from.x) + "->" + std::to_string(to.x));
            dc->MoveTo(to.x, to.y);
        }
    };
    struct Case {
        const char* name;
        std::vector<P> points;
        std::string lastSegment;
    };
    const std::vector<Case> cases = {
        {"one jump after a trim", {{0, 255, 0, 0}, {0, 255, 100, 0}, {255, 10, 0, 0}, {1, 255, 200, 0}, {0, 255, 300, 0}},
         "200->300"},
        {"a run of three jumps",
         {{0, 255, 0, 0}, {0, 255, 100, 0}, {1, 255, 200, 0}, {1, 255, 300, 0}, {1, 255, 400, 0}, {0, 255, 500, 0}},
         "400->500"},
        // An uncut run shows as one thread from the stitch before it.
        {"an uncut run of two jumps", {{0, 255, 0, 0}, {0, 255, 100, 0}, {1, 255, 200, 0}, {1, 255, 300, 0}, {0, 255, 400, 0}},
         "100->400"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Recorder recorder;
        Set3DStitch(&recorder);
        sw.threadDisplay = 1;
        sw.hasLastPoint = 0;
        CStitch st;
        st.Blocks().AddTail(MakeBlock(1, c.points));
        st.Draw(ctx, 0, 0);
        Set3DStitch(nullptr);
        sw.threadDisplay = 0;
        ASSERT_FALSE(recorder.segments.empty());
        EXPECT_EQ(c.lastSegment, recorder.segments.back());
    }
}

TEST_F(JumpRunTest, DashesHavePeriodNineAndDashFour) {
    DrawDashedLine(&dc, 0, 0, 20, 0, 9, 4);
    EXPECT_EQ((std::vector<std::string>{"MoveTo(0,0)", "LineTo(4,0)", "MoveTo(9,0)", "LineTo(13,0)",
                                        "MoveTo(18,0)", "LineTo(20,0)", "MoveTo(20,0)"}),
              Named({"MoveTo", "LineTo"}));
    dc.ClearCalls();
    DrawDashedLine(&dc, 0, 0, 5, 0, 9, 4);
    EXPECT_EQ((std::vector<std::string>{"MoveTo(0,0)", "LineTo(5,0)"}), Named({"MoveTo", "LineTo"}));
}

TEST_F(BlockDrawTest, AfterTheCursorLinesAreGreyOnScreenOnly) {
    sw.showStitchPoints = sw.showJumpPoints = sw.showCodeSymbols = 0;
    const int unsewn = g_penUnEmbStitch.Color() >> 16;
    const int own = colourPens[2].Color() >> 16;
    for (int offScreen : {0, 1}) {
        CStitch st;
        st.Blocks().AddTail(MakeBlock(2, {{0, 255, 0, 0}, {0, 255, 10, 0, kPointSelected}, {0, 255, 20, 0}}));
        st.SetHasSelection(1);
        sw.pastCursor = 0;
        sw.hasLastPoint = 0;
        ctx.bOffScreen = offScreen;
        dc.ClearCalls();
        st.Draw(ctx, 0, 0);
        const std::vector<std::string> expected = {"10,0@" + std::to_string(own),
                                                   "20,0@" + std::to_string(offScreen ? own : unsewn)};
        EXPECT_EQ(expected, Lines(dc)) << "off screen " << offScreen;
        EXPECT_EQ(1, sw.pastCursor);
    }
}

// Runs of plain stitches go to the device as polylines; the picture must be
// that of each stitch's line drawn in turn in the pen its state asks for: a
// picked pair in the picked pen, the grey pen past the cursor, across an
// ignored point, a stitch on its predecessor, a jump and runs longer than
// one polyline. XOR shows a line drawn twice or left out.
TEST_F(BlockDrawTest, PlainStitchRunsDrawWhatTheirLinesDrawOneByOne) {
    sw.showStitchPoints = sw.showJumpPoints = sw.showCodeSymbols = 0;
    sw.greyAfterCursor = 1;
    std::vector<P> points;
    for (int i = 0; i < 1300; ++i) points.push_back({0, 255, 10 + (i * 7) % 380, 10 + (i / 54) * 15 + (i % 2) * 5});
    points[600].flags = points[601].flags = kPointPicked;
    points[700].flags = kPointIgnored;
    points[800].x = points[799].x;
    points[800].y = points[799].y;
    points[900].kind = kPointJump;
    points[1000].flags = kPointSelected;
    CStitch st;
    CNeedleStitch* block = MakeBlock(1, points);
    st.Blocks().AddTail(block);
    st.SetHasSelection(1);
    dc.SetROP2(R2_XORPEN);
    st.Draw(ctx, 0, 0);

    CRecordingDC single(400, 400);
    single.SetROP2(R2_XORPEN);
    const P* previous = &points[0];
    for (size_t i = 1; i < points.size(); ++i) {
        if (points[i].flags & kPointIgnored) continue;
        CPen* pen = i == 601 ? &g_penSelStitch : (i > 1000 ? &g_penUnEmbStitch : &colourPens[1]);
        CPenGuard guard(&single, pen);
        single.MoveTo(previous->x, previous->y);
        single.LineTo(points[i].x, points[i].y);
        previous = &points[i];
    }
    EXPECT_EQ(*single.GetImage(), *dc.GetImage());
    EXPECT_EQ(single.GetCurrentPosition(), dc.GetCurrentPosition());
    EXPECT_EQ(&block->Points().GetTail(), sw.lastPoint);
    EXPECT_EQ(points.back().x, sw.lastX);
    EXPECT_EQ(points.back().y, sw.lastY);
}

TEST_F(BlockDrawTest, HiddenMonoBlockStillCarriesTheLastPoint) {
    sw.showStitchPoints = sw.showJumpPoints = sw.showCodeSymbols = 0;
    sw.showLinkLines = 1;
    sw.monoDisplay = 1;
    sw.colourStates[1] = 1;
    sw.colourStates[2] = 2;
    CStitch hidden;
    hidden.Blocks().AddTail(MakeBlock(1, {{0, 255, 0, 0}, {0, 255, 50, 0}}));
    sw.currentColour = 2;
    hidden.Draw(ctx, 0, 0);
    EXPECT_TRUE(Lines(dc).empty());
    EXPECT_EQ(1, sw.hasLastPoint);
    EXPECT_EQ(50, sw.lastX);
    // The next object's connection starts there.
    dc.ClearCalls();
    sw.currentColour = 2;
    std::unique_ptr<CNeedleStitch> next(MakeBlock(2, {{0, 255, 60, 0}, {0, 255, 70, 0}}));
    int hasPrevious = 1;
    next->Draw(ctx, 0, 0, 0, 0, hasPrevious, 0, 0);
    EXPECT_EQ((std::vector<std::string>{"60,0@102", "70,0@102"}), Lines(dc));
    EXPECT_EQ("MoveTo(50,0)", Named({"MoveTo"}).front());
}

TEST_F(BlockDrawTest, IgnoredPointDrawsNothingAndKeepsTheLastPoint) {
    std::unique_ptr<CNeedleStitch> b(MakeBlock(1, {{0, 255, 500, 500, kPointIgnored}}));
    sw.hasLastPoint = 1;
    sw.lastX = 7;
    sw.lastY = 8;
    int hasPrevious = 1;
    b->Draw(ctx, 0, 0, 0, 0, hasPrevious, 0, 0);
    EXPECT_TRUE(dc.Calls().empty());
    EXPECT_EQ(7, sw.lastX);
    EXPECT_EQ(8, sw.lastY);
}

TEST_F(BlockDrawTest, ConnectionAcrossAColourChangeIsDashedWhenCutIsSet) {
    sw.showStitchPoints = sw.showJumpPoints = sw.showCodeSymbols = 0;
    sw.showLinkLines = 1;
    out.machine.nType = kMachineEmbroidery;
    const int saved = g_bCutLinkLineWhenChgColor;
    for (int cut : {0, 1}) {
        g_bCutLinkLineWhenChgColor = cut;
        std::unique_ptr<CNeedleStitch> b(MakeBlock(4, {{0, 255, 50, 0}}));
        sw.hasLastPoint = 1;
        sw.lastX = 0;
        sw.lastY = 0;
        sw.currentColour = 3;  // the connection takes the colour of the block it leads into
        int hasPrevious = 1;
        dc.ClearCalls();
        b->Draw(ctx, 0, 0, 0, 0, hasPrevious, 0, 0);
        EXPECT_EQ(0, hasPrevious);
        const std::vector<std::string> lines = Lines(dc);
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(cut ? "4,0@104" : "50,0@104", lines.front()) << "cut " << cut;
    }
    g_bCutLinkLineWhenChgColor = saved;
}


// A cut connection shows a trim at its start, the jumps the machine makes and
// a trim at its end; the closing trim is drawn last, over the last jump.
TEST_F(BlockDrawTest, CutConnectionEndsWithItsTrimMarker) {
    sw.showStitchPoints = 0;
    sw.showLinkLines = 1;
    out.machine.nType = kMachineEmbroidery;
    out.embroidery.nJumpNumForCut = 3;
    const int saved = g_bCutLinkLineWhenChgColor;
    g_bCutLinkLineWhenChgColor = 1;
    std::unique_ptr<CNeedleStitch> b(MakeBlock(4, {{0, 255, 60, 0}}));
    sw.hasLastPoint = 1;
    sw.lastX = 0;
    sw.lastY = 0;
    sw.currentColour = 3;
    int hasPrevious = 1;
    dc.ClearCalls();
    b->Draw(ctx, 0, 0, 0, 0, hasPrevious, 0, 0);
    g_bCutLinkLineWhenChgColor = saved;
    const std::vector<GdiCall>& calls = dc.Calls();
    std::vector<std::string> ellipses;
    size_t lastEllipse = 0, lastFigureLine = 0;
    for (size_t i = 0; i < calls.size(); ++i) {
        if (calls[i].name == "Ellipse") {
            ellipses.push_back(calls[i].ToString());
            lastEllipse = i;
        }
        if (calls[i].name == "LineTo" && calls[i].penColor == m_CodeStitchPtCol) lastFigureLine = i;
    }
    // The jumps at a third, two thirds and the end of the connection.
    ASSERT_EQ(3u, ellipses.size());
    EXPECT_GT(lastFigureLine, lastEllipse);
}
// The jump markers of a cut connection are counted as the connection's own
// jumps are: nJumpNumForCut, raised to trunc(d / JumpStep) (one more when d
// over that exceeds MaxStep) when d / nJumpNumForCut reaches MaxStep.
TEST_F(BlockDrawTest, CutConnectionShowsAsManyJumpsAsItMakes) {
    sw.showStitchPoints = 0;
    sw.showLinkLines = 1;
    out.machine.nType = kMachineEmbroidery;
    out.embroidery.nJumpNumForCut = 3;
    const int saved = g_bCutLinkLineWhenChgColor;
    g_bCutLinkLineWhenChgColor = 1;
    struct Case {
        double maxStep;
        double jumpStep;
        size_t jumps;
    };
    // A connection of 360 design units, 3.6 mm.
    const Case cases[] = {
        {2.0, 4.0, 3},  // 3.6 / 3 below MaxStep: nJumpNumForCut
        {1.0, 4.0, 3},  // trunc(3.6 / 4) = 0, raised to 1, below nJumpNumForCut
        {1.0, 0.5, 7},  // trunc(3.6 / 0.5) = 7, 3.6 / 7 within MaxStep
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.maxStep);
        SCOPED_TRACE(c.jumpStep);
        out.embroidery.MaxStep = c.maxStep;
        out.embroidery.JumpStep = c.jumpStep;
        std::unique_ptr<CNeedleStitch> b(MakeBlock(4, {{0, 255, 360, 0}}));
        sw.hasLastPoint = 1;
        sw.lastX = 0;
        sw.lastY = 0;
        sw.currentColour = 3;
        int hasPrevious = 1;
        dc.ClearCalls();
        b->Draw(ctx, 0, 0, 0, 0, hasPrevious, 0, 0);
        EXPECT_EQ(c.jumps, Named({"Ellipse"}).size());
    }
    g_bCutLinkLineWhenChgColor = saved;
}

TEST_F(BlockDrawTest, SchiffliStitchesWhileBorerIsInAreOnlyMovedUnlessAsked) {
    sw.showStitchPoints = sw.showJumpPoints = sw.showCodeSymbols = 0;
    out.machine.nType = kMachineSchiffli;
    for (int drawWhileIn : {0, 1}) {
        sw.drawWhileBorerIn = drawWhileIn;
        sw.shownBorerIn = 0;
        sw.hasLastPoint = 0;
        std::unique_ptr<CNeedleStitch> b(MakeBlock(
            1, {{0, 255, 0, 0}, {255, 38, 0, 0}, {0, 255, 10, 0}, {255, 39, 0, 0}, {0, 255, 20, 0}}));
        int hasPrevious = 0;
        dc.ClearCalls();
        b->Draw(ctx, 0, 0, 0, 0, hasPrevious, 0, 0);
        const std::vector<std::string> lines = Lines(dc);
        EXPECT_EQ(drawWhileIn ? 2u : 1u, lines.size());
        EXPECT_EQ("20,0@101", lines.back());
    }
}

TEST_F(BlockDrawTest, ShadedThreadGoesThroughTheRenderer) {
    struct Recorder : C3DStitch {
        std::vector<int> needles;
        int segments = 0;
        void SetCurNeedle(int n) override { needles.push_back(n); }
        void LineTo(CDC*, CPoint) override { ++segments; }
    } recorder;
    Set3DStitch(&recorder);
    sw.threadDisplay = 1;
    std::unique_ptr<CNeedleStitch> b(MakeBlock(7, {{0, 255, 0, 0}, {0, 255, 10, 0}, {0, 255, 20, 0}}));
    int hasPrevious = 0;
    b->Draw(ctx, 0, 0, 0, 0, hasPrevious, 0, 0);
    Set3DStitch(nullptr);
    EXPECT_EQ(std::vector<int>{7}, recorder.needles);
    EXPECT_EQ(2, recorder.segments);
}

// The marker pass gathers the crosses of a block into multi-line calls;
// the picture must be the one the points' marks drawn one by one leave: a
// picked point (its own pen) and a sequin (its own figure) in the middle
// keep their place in the order, through copying and XOR alike, past the
// size of one gathering. Points beyond the paint rectangle and its margin
// draw nothing but still move the needle.
TEST_F(BlockDrawTest, GatheredCrossesDrawWhatSingleMarksDraw) {
    sw.markerSize[0] = 3;
    sw.stitchMargin = 4;
    ctx.paintRect = CRect(30, 0, 300, 300);
    std::vector<P> points;
    for (int i = 0; i < 700; ++i) points.push_back({0, 255, 20 + (i * 7) % 360, 20 + (i / 50) * 25 + (i % 3)});
    points[300].flags = kPointPicked;
    points[301].code = 15;
    points[302].code = 82;
    points[303].kind = kPointJump;
    points.push_back({0, 255, 390, 10});
    for (int rop : {R2_COPYPEN, R2_XORPEN}) {
        CRecordingDC single(400, 400);
        CStitch st;
        CNeedleStitch* block = MakeBlock(1, points);
        st.Blocks().AddTail(block);
        dc.SetROP2(rop);
        st.DrawPointMarks(ctx);
        const CPoint needle(sw.lastNeedleX, sw.lastNeedleY);

        single.SetROP2(rop);
        ctx.pDC = &single;
        {
            CPenBrushGuard guard(&single, &g_penStitchPt, &g_brushNode);
            for (POSITION pos = block->Points().GetHeadPosition(); pos;) block->Points().GetNext(pos).DrawMark(ctx);
        }
        ctx.pDC = &dc;
        EXPECT_EQ(*dc.GetImage(), *single.GetImage()) << "rop " << rop;
        EXPECT_EQ(dc.GetCurrentPosition(), single.GetCurrentPosition()) << "rop " << rop;
        EXPECT_EQ(CPoint(390, 10), needle) << "rop " << rop;
        dc.GetImage()->fill(Qt::white);
    }
}

// Plain stitches and their crosses written straight into the image, at
// every scale from one unit a pixel to hundreds (where runs of stitches
// share a pixel and are passed over), with and without the scroll and
// reaching past the image: the picture of the context's own line calls
// (forced by a clip of more than one rectangle whose missing pixel nothing
// reaches), jumps, a picked stitch and a colour change between them. Where
// a pixel holds two design units or more, crosses on or beside the pixel of
// one of the last two drawn are left out: every pixel then drawn is the
// context's own, and each one missing lies beside one of its colour.
TEST_F(BlockDrawTest, StitchesWrittenIntoTheImageShowTheContextsOwnLines) {
    sw.markerSize[0] = 3;
    sw.stitchMargin = 4;
    ctx.paintRect = CRect(-100000, -100000, 100000, 100000);
    std::vector<P> points;
    for (int i = 0; i < 3000; ++i)
        points.push_back({i % 700 == 699 ? kPointJump : kPointStitch, 255, -2000 + (i * 37) % 9000 + (i / 9) % 5,
                          -500 + (i / 40) * 23 + (i % 2) * 17});
    points[1200].flags = kPointPicked;
    struct Scale {
        double num, den;
        int scroll;
    };
    for (const Scale& k : {Scale{1, 1, 0}, Scale{1, 7, 3}, Scale{2, 61, -40}, Scale{1, 300, 5}, Scale{1, 3000, 0}}) {
        QImage spansImage(400, 400, QImage::Format_RGB32), ownImage(400, 400, QImage::Format_RGB32), linesOnly;
        CDC spansDC, ownDC;
        for (auto [img, dc] : {std::pair{&spansImage, &spansDC}, std::pair{&ownImage, &ownDC}}) {
            img->fill(Qt::white);
            dc->AttachImage(img);
            CStitch st;
            st.Blocks().AddTail(MakeBlock(1, std::vector<P>(points.begin(), points.begin() + 1800)));
            st.Blocks().AddTail(MakeBlock(2, std::vector<P>(points.begin() + 1800, points.end())));
            ctx.pDC = dc;
            ctx.mapping.zoomNum = k.num;
            ctx.mapping.zoomDen = k.den;
            ctx.mapping.originX = 150;
            ctx.mapping.originY = 60;
            ctx.mapping.scrollX = k.scroll;
            ctx.mapping.scrollY = -k.scroll;
            ctx.bMapWithScroll = k.scroll != 0;
            if (dc == &ownDC) dc->ExcludeClipRect(0, 0, 1, 1);
            sw.hasLastPoint = 0;
            st.Draw(ctx, 0, 0);
            if (dc == &spansDC) linesOnly = spansImage.copy();
            st.DrawPointMarks(ctx);
        }
        ctx.pDC = &dc;
        ownImage.setPixel(0, 0, spansImage.pixel(0, 0));
        if (k.den / k.num < 2.0) {
            EXPECT_EQ(spansImage, ownImage) << "scale " << k.num << "/" << k.den;
        } else {
            int missing = 0, astray = 0;
            for (int y = 0; y < 400; ++y)
                for (int x = 0; x < 400; ++x) {
                    const QRgb own = ownImage.pixel(x, y), spans = spansImage.pixel(x, y);
                    if (own == spans) continue;
                    ++missing;
                    // Left out: what the lines or another mark there left
                    // shows, beside a pixel of the cross's colour.
                    bool beside = false, under = spans == linesOnly.pixel(x, y);
                    for (int v = std::max(0, y - 1); v <= std::min(399, y + 1); ++v)
                        for (int u = std::max(0, x - 1); u <= std::min(399, x + 1); ++u) {
                            beside |= spansImage.pixel(u, v) == own;
                            under |= ownImage.pixel(u, v) == spans;
                        }
                    if (!beside || !under) ++astray;
                }
            EXPECT_EQ(0, astray) << "scale " << k.num << "/" << k.den << ", " << missing << " pixels left out";
        }
        EXPECT_EQ(spansDC.GetCurrentPosition(), ownDC.GetCurrentPosition()) << "scale " << k.num << "/" << k.den;
    }
}

TEST_F(BlockDrawTest, MarkerPassAndCopyGridLines) {
    sw.markerSize[0] = 1;
    CStitch st;
    st.Blocks().AddTail(MakeBlock(1, {{0, 255, 10, 10}, {0, 255, 20, 10}}));
    st.DrawPointMarks(ctx);
    EXPECT_EQ(4u, Lines(dc).size());  // two crosses of two lines

    dc.ClearCalls();
    sw.showStitchPoints = sw.showJumpPoints = sw.showCodeSymbols = 0;
    ctx.grid.active = 1;
    ctx.grid.resetWord = 1;
    ctx.grid.rows = 1;
    ctx.grid.columns = 2;
    ctx.grid.state[0][0] = 1;
    ctx.grid.state[0][1] = 2;
    ctx.grid.devX[0][1] = 100;
    sw.hasLastPoint = 0;
    st.Draw(ctx, 0, 0);
    const int unsewn = g_penUnEmbStitch.Color() >> 16;
    EXPECT_EQ((std::vector<std::string>{"20,10@101", "120,10@" + std::to_string(unsewn)}), Lines(dc));
}

std::vector<int> g_keysAsked;
int g_keyDown = 0;
bool KeyDown(int vk) {
    g_keysAsked.push_back(vk);
    return vk == g_keyDown;
}

TEST_F(BlockDrawTest, SlowDisplayAnswersEscAndTheKeypadKeys) {
    const KeyDownHook saved = g_pfnKeyDown;
    g_pfnKeyDown = KeyDown;
    sw.slowDisplay = 1;
    CStitch st;
    st.Blocks().AddTail(MakeBlock(3, {{0, 255, 10, 10}, {0, 255, 20, 10}, {0, 255, 30, 10}}));

    // Esc ends the display at the first pause: nothing is asked after it.
    g_keyDown = 0x1B;
    g_keysAsked.clear();
    sw.slowDelay = 1;
    st.Draw(ctx, 0, 0);
    EXPECT_EQ(1, sw.slowAborted);
    EXPECT_EQ((std::vector<int>{0x1B}), g_keysAsked);

    // Keypad minus lengthens the pause at every point.
    g_keyDown = 0x6D;
    g_keysAsked.clear();
    sw.slowAborted = 0;
    sw.hasLastPoint = 0;
    st.Draw(ctx, 0, 0);
    EXPECT_EQ(0, sw.slowAborted);
    EXPECT_GE(sw.slowDelay, 4);  // 1, 2, 3, 4, ... for three or more pauses
    g_pfnKeyDown = saved;
}

TEST_F(BlockDrawTest, UpdateDrawEndTakesTheLastNeedlePoint) {
    CStitch st;
    st.Blocks().AddTail(MakeBlock(3, {{0, 255, 10, 10}, {1, 255, 30, 40, kPointPicked}, {255, 10, 0, 0}}));
    EXPECT_EQ(1, st.UpdateDrawEnd(nullptr, ctx, 0));
    EXPECT_EQ(30, sw.lastX);
    EXPECT_EQ(40, sw.lastNeedleY);
    EXPECT_EQ(1, sw.lastPicked);
    EXPECT_EQ(3, sw.currentColour);
    sw.stitchesHidden = 1;
    EXPECT_EQ(1, st.UpdateDrawEnd(nullptr, ctx, 0));
}

TEST_F(BlockDrawTest, UpdateDrawEndTakesTheLinkSettingsOfTheOwner) {
    CRun owner;
    CStitch& st = owner.m_stitch;
    st.Blocks().AddTail(MakeBlock(3, {{0, 255, 10, 10}}));
    const LinkLineParams before;
    sw.linkParams = &before;
    EXPECT_EQ(1, st.UpdateDrawEnd(nullptr, ctx, 0));
    EXPECT_EQ(&before, sw.linkParams);  // no owner: left as it was
    EXPECT_EQ(1, st.UpdateDrawEnd(&owner, ctx, 0));
    EXPECT_EQ(&owner.m_link, sw.linkParams);
    CGroup group;  // no link settings of its own: the profile's apply
    EXPECT_EQ(1, st.UpdateDrawEnd(&group, ctx, 0));
    EXPECT_EQ(nullptr, sw.linkParams);
    // Without a needle point the owner's settings are not taken.
    CRun empty;
    empty.m_stitch.Blocks().AddTail(MakeBlock(3, {{255, 4, 0, 0}}));
    sw.linkParams = &before;
    EXPECT_EQ(0, empty.m_stitch.UpdateDrawEnd(&empty, ctx, 0));
    EXPECT_EQ(&before, sw.linkParams);
}

}  // namespace

namespace {

TEST_F(BlockDrawTest, ShadedPictureHandsCompactedRecordsToTheRendererAndKeepsSequinSizes) {
    struct Recorder : CStitchShadeRenderer {
        std::vector<EnginePoint> records;
        int colour = -1;
        DisplaySwitches* seen = nullptr;
        int outerSeen[6] = {};
        void SetBlockColor(int c) override { colour = c; }
        void DrawBlock(DrawContext& c, const EnginePoint* r, int n) override {
            records.assign(r, r + n);
            for (int k = 0; k < 6; ++k) outerSeen[k] = c.pSwitches->sequinOuter[k];
        }
    } recorder;
    SetStitchShadeRenderer(&recorder);
    std::vector<char> scratch(4096);
    ctx.pScratch = scratch.data();
    ctx.scratchSize = scratch.size();
    ctx.mapping.zoomDen = 100.0;
    sw.shadedPicture = 1;
    out.machine.nType = kMachineEmbroidery;
    out.machine.nDataFormat = 2200;
    for (int k = 0; k < 6; ++k) sw.sequinOuter[k] = sw.sequinInner[k] = 77;
    std::unique_ptr<CNeedleStitch> b(
        MakeBlock(9, {{0, 255, 0, 0}, {1, 255, 10, 0}, {1, 255, 20, 0}, {0, 15, 30, 0}, {0, 255, 40, 0}}));
    int hasPrevious = 0;
    b->Draw(ctx, 0, 0, 0, 0, hasPrevious, 0, 0);
    SetStitchShadeRenderer(nullptr);
    ASSERT_EQ(4u, recorder.records.size());
    const int expected[4][3] = {{0, 0, 0}, {30, 0, 0}, {0, 0, 15}, {40, 0, 0}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(expected[i][0], recorder.records[i].x) << i;
        EXPECT_EQ(expected[i][2], recorder.records[i].code) << i;
    }
    EXPECT_EQ(9, recorder.colour);
    EXPECT_EQ(7, recorder.outerSeen[0]);  // 675 design units at 1/100
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(77, sw.sequinOuter[k]);
        EXPECT_EQ(77, sw.sequinInner[k]);
    }
    // A scratch buffer too small for the records draws nothing.
    recorder.records.clear();
    SetStitchShadeRenderer(&recorder);
    ctx.scratchSize = 20;
    b->Draw(ctx, 0, 0, 0, 0, hasPrevious, 0, 0);
    SetStitchShadeRenderer(nullptr);
    EXPECT_TRUE(recorder.records.empty());
}

}  // namespace

}  // namespace test_file_stitch_blockdraw_test
