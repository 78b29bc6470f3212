#include <gtest/gtest.h>

#include "foundation/headcopygrid.h"
#include "foundation/objectcriteria.h"
#include "machine/outputparams.h"
#include "view/drawcontext.h"

namespace test_file_foundation_headcopygrid_test {

namespace {

struct GridFixture {
    OutputParams params;
    DisplaySwitches switches;
    DrawContext ctx;
    GridFixture() {
        ObjectCriteria::InitAttrFlags(switches, nullptr, nullptr);
        switches.drawCopies = 1;
        switches.outputParams = &params;
        ctx.pSwitches = &switches;
    }
};

}  // namespace

TEST(HeadCopyGrid, EmbroideryRowOfThree) {
    GridFixture f;
    f.params.machine.nType = kMachineEmbroidery;
    f.params.embroidery.nDisplayRepNum = 3;
    f.params.embroidery.NeedleSpace = 10.0;
    f.params.embroidery.nVerDisplayRepNum = 1;
    f.ctx.scaleNum = 1.0;
    f.ctx.scaleDen = 4.0;
    BuildHeadCopyGrid(f.ctx);
    const HeadCopyGrid& g = f.ctx.grid;
    ASSERT_TRUE(g.InUse());
    ASSERT_EQ(g.rows, 1);
    ASSERT_EQ(g.columns, 3);
    const int xs[] = {-1000, 0, 1000}, states[] = {2, 1, 2}, dev[] = {-250, 0, 250};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(g.x[0][i], xs[i]);
        EXPECT_EQ(g.state[0][i], states[i]);
        EXPECT_EQ(g.devX[0][i], dev[i]);
    }
}

TEST(HeadCopyGrid, EmbroideryEvenCountAndOffSwitches) {
    GridFixture f;
    f.params.machine.nType = kMachineEmbroidery;
    f.params.embroidery.nDisplayRepNum = 4;
    f.params.embroidery.NeedleSpace = 10.0;
    BuildHeadCopyGrid(f.ctx);
    const HeadCopyGrid& g = f.ctx.grid;
    ASSERT_EQ(g.columns, 4);
    const int xs[] = {-2000, -1000, 0, 1000};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(g.x[0][i], xs[i]);
    EXPECT_EQ(g.state[0][2], HeadCopyGrid::kOwnPlace);

    f.switches.drawCopies = 0;
    BuildHeadCopyGrid(f.ctx);
    EXPECT_FALSE(f.ctx.grid.active);
    f.switches.drawCopies = 1;
    f.params.embroidery.nDisplayRepNum = 1;
    BuildHeadCopyGrid(f.ctx);
    EXPECT_FALSE(f.ctx.grid.active);
}

TEST(HeadCopyGrid, SchiffliRegularPattern) {
    GridFixture f;
    f.params.machine.nType = kMachineSchiffli;
    f.params.schiffli.npList.bRegular = 1;
    f.params.schiffli.nRatio = 2;
    f.params.schiffli.NeedleSpace = 5.0;
    f.params.schiffli.nDisplayRepNum = 3;
    BuildHeadCopyGrid(f.ctx);
    const HeadCopyGrid& g = f.ctx.grid;
    ASSERT_EQ(g.columns, 3);
    // Sorted by the normalisation: -s, own place, +s.
    EXPECT_EQ(g.x[0][0], -1000);
    EXPECT_EQ(g.state[0][1], HeadCopyGrid::kOwnPlace);
    EXPECT_EQ(g.x[0][2], 1000);
    f.params.schiffli.nDisplayRepNum = 1;
    BuildHeadCopyGrid(f.ctx);
    EXPECT_FALSE(f.ctx.grid.active);
}

// An irregular list repeats the needles of one pattern: its first active
// needle at the own place, the other active ones beside it, and copies a
// whole repeat apart.
TEST(HeadCopyGrid, SchiffliIrregularPatternFollowsTheNeedleList) {
    GridFixture f;
    f.params.machine.nType = kMachineSchiffli;
    f.params.machine.nDataFormat = 2104;
    OutputSchiffliPart& s = f.params.schiffli;
    s.npList.bRegular = 0;
    s.npList.i0 = 1;
    s.NeedleSpace = 5.0;
    s.nDisplayRepNum = 3;
    NeedlePattern p;
    p.nRatio = 3;
    SetNeedle(p, 0, 1);
    SetNeedle(p, 1, 1);
    RepeatPattern(p);
    s.npList.patterns.push_back(p);
    const int xs[] = {-1500, -1000, 0, 500, 1500, 2000}, st[] = {2, 2, 1, 3, 2, 2};
    auto expectRow = [&](const char* what) {
        const HeadCopyGrid& g = f.ctx.grid;
        ASSERT_TRUE(g.InUse()) << what;
        ASSERT_EQ(g.columns, 6) << what;
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(g.x[0][i], xs[i]) << what << " cell " << i;
            EXPECT_EQ(g.state[0][i], st[i]) << what << " cell " << i;
        }
    };
    BuildHeadCopyGrid(f.ctx);
    expectRow("whole grid");
    f.params.schiffli.npList.i0 = 0;  // the default pattern: every needle
    BuildHeadCopyGrid(f.ctx);
    ASSERT_TRUE(f.ctx.grid.active);
    EXPECT_EQ(SetupSchiffliContext(f.ctx, 1, 0), 1);
    expectRow("pattern block");
    EXPECT_EQ(SetupSchiffliContext(f.ctx, 2, 0), 0);  // beyond the working copy
    expectRow("unchanged");
    s.npList.bRegular = 1;
    EXPECT_EQ(SetupSchiffliContext(f.ctx, 1, 0), 0);
}

TEST(HeadCopyGrid, QuiltingSingleRow) {
    GridFixture f;
    f.params.machine.nType = kMachineQuilting;
    OutputQuiltingPart& q = f.params.quilting;
    q.nRowNum = 1;
    q.MaxNeedlePairNum = 2;
    q.NeedleLLSpace = 10.0;
    q.NeedleLRSpace = 3.0;
    q.NeedlePeriod[0].NeedlePeriodNum = 1;
    q.NeedlePeriod[0].NeedlePeriodID[0] = 'T';
    BuildHeadCopyGrid(f.ctx);
    const HeadCopyGrid& g = f.ctx.grid;
    ASSERT_TRUE(g.InUse());
    EXPECT_EQ(g.rows, 1);
    ASSERT_EQ(g.columns, 4);
    const int xs[] = {0, 300, 1000, 1300}, st[] = {1, 3, 2, 2};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(g.x[0][i], xs[i]) << i;
        EXPECT_EQ(g.state[0][i], st[i]) << i;
    }
}

TEST(HeadCopyGrid, NormalizeMovesTheOwnPlaceToZeroAndSorts) {
    HeadCopyGrid g;
    HeadCopyGrid::Reset(g);
    g.active = 1;
    g.rows = 1;
    g.columns = 3;
    g.x[0][0] = 50, g.state[0][0] = 2;
    g.x[0][1] = 30, g.state[0][1] = 1;
    g.x[0][2] = 10, g.state[0][2] = 2;
    HeadCopyGrid::Normalize(g);
    EXPECT_EQ(g.x[0][0], -20);
    EXPECT_EQ(g.x[0][1], 0);
    EXPECT_EQ(g.x[0][2], 20);
    EXPECT_EQ(g.state[0][1], 1);
}

TEST(ObjectCriteria, TypeFlagsAndWalkKinds) {
    TypeSwitches t;
    ObjectCriteria::InitTypeFlags(t, 3, nullptr, 201, 0);
    for (int i = 3; i < TypeSwitches::kCount; ++i) {
        if (i == TypeSwitches::kWordE || i == TypeSwitches::kWordF || i == TypeSwitches::kWordG ||
            i == TypeSwitches::kGroups || i == TypeSwitches::kWordD)
            continue;
        EXPECT_EQ(t.flags[i], i == 22 ? 1 : 0) << i;
    }
    TypeSwitches img;
    ObjectCriteria::InitTypeFlags(img, 5, nullptr, 0, 3);
    for (int i = 3; i <= 45; ++i) {
        if (i != TypeSwitches::kWordE && i != TypeSwitches::kWordF && i != TypeSwitches::kWordG &&
            i != TypeSwitches::kGroups) {
            EXPECT_EQ(img.flags[i], i == 18 ? 1 : 0) << i;
        }
    }
    TypeSwitches all;
    ObjectCriteria::InitTypeFlags(all, -4, nullptr, 0, 0);
    for (int i = 0; i < TypeSwitches::kCount; ++i)
        EXPECT_EQ(all.flags[i], i == TypeSwitches::kWordE ? 0 : 1) << i;

    struct {
        int code, kind;
    } walks[] = {{0, 5}, {103, 5}, {300, 5}, {202, 4}, {401, 2}, {402, 3}, {404, 1}, {500, 0}, {-1, 0}};
    for (auto w : walks) EXPECT_EQ(DocOpRequest::WalkKind(w.code), w.kind) << w.code;
}

TEST(ObjectCriteria, InitialDisplaySwitchesAndRequestReset) {
    DisplaySwitches s;
    s.slowAborted = 1;
    s.stitchesHidden = 1;
    const int colours[DisplaySwitches::kColours] = {};
    ObjectCriteria::InitAttrFlags(s, colours, nullptr);
    const struct {
        const char* name;
        int value, want;
    } words[] = {
        {"showStitchLines", s.showStitchLines, 1}, {"showOutlines", s.showOutlines, 1},
        {"notYetEmbroidered", s.notYetEmbroidered, 0}, {"showLinkLines", s.showLinkLines, 1},
        {"secondOutlineOwnColour", s.secondOutlineOwnColour, 1},
        {"showStitchPoints", s.showStitchPoints, 0}, {"stitchesHidden", s.stitchesHidden, 0},
        {"drawWhileBorerIn", s.drawWhileBorerIn, 1}, {"trimAccepted", s.trimAccepted, 1},
        {"showCursor", s.showCursor, 1}, {"slowAborted", s.slowAborted, 0},
        {"pointMarkerWidth", s.pointMarkerWidth, 7}, {"pointMarkerHeight", s.pointMarkerHeight, 7},
        {"slowDelay", s.slowDelay, 50}, {"pastCursor", s.pastCursor, 0},
        {"cursorSeen", s.cursorSeen, 0}, {"greyAfterCursor", s.greyAfterCursor, 1},
    };
    for (const auto& w : words) EXPECT_EQ(w.value, w.want) << w.name;
    EXPECT_EQ(s.colourIndexTable, colours);
    EXPECT_EQ(s.outputParams, nullptr);
    const int sizes[9] = {4, 6, 8, 12, 10, 10, 10, 10, 10};
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(s.markerSize[i], sizes[i]) << i;
        EXPECT_EQ(s.markerColour[i], RGB(0, 128, 0)) << i;
    }

    DocOpRequest r;
    r.op = 7;
    r.count = 9;
    r.rect = CRect(1, 2, 3, 4);
    r.path.count = 3;
    r.path.cursor = 2;
    DocOpRequest::Reset(r);
    EXPECT_EQ(r.op, -1);
    EXPECT_EQ(r.count, 1);
    EXPECT_TRUE(r.rect.IsRectEmpty());
    EXPECT_EQ(r.path.count, 0);
    EXPECT_EQ(r.path.cursor, 0);
}

}  // namespace test_file_foundation_headcopygrid_test
