/*
 * Checks how a text used as the guide of a run object turns into needle blocks, one block per sewn
 * character. The helpers build the text on the heap and hang it into the run's guide list. A test
 * then either drives CRunEngine for one character index through RunCharacter or lets
 * GenerateStitches take the whole object. Results are read from the points of a block and from
 * run.m_stitch, where the blocks are stored. Each test declares its ScopedWorkBuffer ahead of the
 * run, so the buffer outlives it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engines/runengine.h"
#include "lettering/textguide.h"
#include "machine/outputparams.h"
#include "objects/curves/polyline.h"
#include "shell/mainframeshared.h"
#include "stitch/needlestitch.h"
#include "stitchobjects/run.h"
#include "tests/support/workbuffer.h"

namespace test_file_engines_runengine_text_test {

namespace {

// Gives four corners without repeating the first one, so the closing side from (x, y + size) back
// to (x, y) is not among the points.
CPolyLine* Square(int x, int y, int size) {
    const POINT corners[] = {{x, y}, {x + size, y}, {x + size, y + size}, {x, y + size}};
    auto* line = new CPolyLine(corners, 4);
    line->m_style.role = 1;
    return line;
}

// A run object whose guide is a text of one character made of the given
// outlines, entered at entry and left at exit.
void MakeTextRun(CRun& run, std::vector<CPolyLine*> outlines, POINT entry, POINT exit) {
    auto* text = new CText;
    text->m_bOwnLinkLine = 1;  // a text guide carries its own link settings
    text->m_style.role = 1;
    auto* cell = new CWord;
    // With no outlines the cell stays empty but still has an entry and an exit; two tests rely on
    // that.
    for (CPolyLine* line : outlines) cell->m_outlines.AddTail(line);
    cell->SetEntryExit(entry.x, entry.y, exit.x, exit.y);
    cell->RecalcBounds(1);
    text->m_chars.AddTail(cell);
    run.m_guides.AddTail(text);
}

// Drops the kind of each point, so link points and the character's own stitches come out mixed, in
// sewing order.
std::vector<POINT> PointsOf(const CNeedleStitch& block) {
    std::vector<POINT> pts;
    for (POSITION pos = block.Points().GetHeadPosition(); pos;) {
        const NeedlePoint& p = block.Points().GetNext(pos);
        pts.push_back(POINT{p.x, p.y});
    }
    return pts;
}

bool Contains(const std::vector<POINT>& pts, POINT p) {
    for (const POINT& q : pts)
        if (q.x == p.x && q.y == p.y) return true;
    return false;
}

// The engine lives only for this call, yet the block it returns stays usable because the run
// stores it. Lengths are scaled before the guide is followed.
CNeedleStitch* RunCharacter(CRun& run, int index) {
    CRunEngine engine(&run, index);
    engine.ScaleLengths(1, 10.0);
    return engine.RunAlongGuide();
}

TEST(RunEngineTextGuide, OneOutlineIsCoveredWhole) {
    ScopedWorkBuffer buffer;
    CRun run;
    MakeTextRun(run, {Square(0, 0, 1000)}, POINT{0, 0}, POINT{1000, 1000});
    CNeedleStitch* block = RunCharacter(run, 0);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(run.m_stitch.Blocks().GetCount(), 1);
    const std::vector<POINT> pts = PointsOf(*block);
    EXPECT_EQ(pts.front().x, 0);
    EXPECT_EQ(pts.front().y, 0);
    EXPECT_EQ(pts.back().x, 1000);
    EXPECT_EQ(pts.back().y, 1000);
    // Both sides of the square are sewn: the corner away from the way
    // from entry to exit is reached too.
    EXPECT_TRUE(Contains(pts, POINT{0, 1000}));
    EXPECT_TRUE(Contains(pts, POINT{1000, 0}));
}

TEST(RunEngineTextGuide, SeveralOutlinesAreJoined) {
    ScopedWorkBuffer buffer;
    CRun run;
    // Entry and exit both lie on the first square, so the path has to cross to the second one and
    // come back.
    MakeTextRun(run, {Square(0, 0, 1000), Square(2000, 0, 1000)}, POINT{0, 0}, POINT{0, 1000});
    CNeedleStitch* block = RunCharacter(run, 0);
    ASSERT_NE(block, nullptr);
    const std::vector<POINT> pts = PointsOf(*block);
    EXPECT_TRUE(Contains(pts, POINT{3000, 1000})) << "the second outline is sewn";
    EXPECT_EQ(pts.back().x, 0);
    EXPECT_EQ(pts.back().y, 1000);
}

TEST(RunEngineTextGuide, NothingToFollowGivesNoBlock) {
    ScopedWorkBuffer buffer;
    struct Row {
        const char* name;
        bool outline;
        int index;
        POINT exit;
    };
    // An exit at (10, 10) is far nearer to the corner (0, 0) than to any other corner of the 1000
    // unit square, so it falls on the entry's node. Index 3 asks for a character in a text that
    // has just index 0.
    const Row rows[] = {
        {"empty character", false, 0, {1000, 1000}},
        {"entry and exit on one node", true, 0, {10, 10}},
        {"no such character", true, 3, {1000, 1000}},
    };
    for (const Row& row : rows) {
        CRun run;
        std::vector<CPolyLine*> outlines;
        if (row.outline) outlines.push_back(Square(0, 0, 1000));
        MakeTextRun(run, outlines, POINT{0, 0}, row.exit);
        EXPECT_EQ(RunCharacter(run, row.index), nullptr) << row.name;
        // A null result must not leave an empty block behind in the run either.
        EXPECT_EQ(run.m_stitch.Blocks().GetCount(), 0) << row.name;
    }
}

// Gives the run a text guide of two square characters, 1000 units wide and
// 2000 apart, each entered at its lower left and left at its upper right.
CText* AddTwoCharacterText(CRun& run) {
    auto* text = new CText;
    text->m_bOwnLinkLine = 1;
    text->m_style.role = 1;
    for (int x : {0, 3000}) {
        auto* cell = new CWord;
        cell->m_nCode = 'A';
        cell->m_outlines.AddTail(Square(x, 0, 1000));
        cell->SetEntryExit(x, 0, x + 1000, 1000);
        cell->RecalcBounds(1);
        text->m_chars.AddTail(cell);
    }
    run.m_guides.AddTail(text);
    return text;
}

}  // namespace

TEST(RunEngineTextGuide, RunObjectStitchesEveryCharacterAndLinksThem) {
    ScopedWorkBuffer buffer;
    CRun run;
    CText* text = AddTwoCharacterText(run);
    ASSERT_EQ(text->GetCharCount(1), 2);
    EXPECT_EQ(run.GenerateStitches(), 1);
    ASSERT_EQ(run.m_stitch.Blocks().GetCount(), 2);
    const auto* second = static_cast<const CNeedleStitch*>(run.m_stitch.Blocks().GetTail());
    const std::vector<POINT> pts = PointsOf(*second);
    ASSERT_FALSE(pts.empty());
    // The second character's block begins with link stitches on the way
    // from the first character's exit (1000, 1000) to its own entry.
    EXPECT_GT(pts.front().x, 1000);
    EXPECT_LT(pts.front().x, 3000);
    // The straight way from (1000, 1000) to (3000, 0) falls one unit for every two across: at x =
    // 1400 it is at y = 800. The tolerance of 2 absorbs rounding.
    EXPECT_NEAR(double(pts.front().y), 1000.0 - (pts.front().x - 1000) / 2.0, 2.0);
    EXPECT_TRUE(Contains(pts, POINT{4000, 1000}));
    EXPECT_GE(run.m_header.bounds.right, 4000);
}

TEST(RunEngineTextGuide, CharacterLinksFollowTheActiveDesignsOutputSettings) {
    ScopedWorkBuffer buffer;
    auto jumpsBeforeSecond = [](bool designSettings) {
        // Static, because the lambda that returns its address captures nothing and so converts to
        // a plain function pointer.
        static OutputParams design;
        design.embroidery.nJumpNumForCut = 6;
        const auto saved = g_pfnActiveOutputParams;
        g_pfnActiveOutputParams = designSettings ? +[]() -> const OutputParams* { return &design; } : nullptr;
        CRun run;
        AddTwoCharacterText(run)->m_link.CutMode = 1;  // every link is trimmed and jumped
        run.GenerateStitches();
        // The global pointer is put back before the early return below, so a failed run cannot
        // pass its settings on.
        g_pfnActiveOutputParams = saved;
        // -1 cannot be mistaken for a number of jumps.
        if (run.m_stitch.Blocks().GetCount() != 2) return -1;
        int jumps = 0;
        const auto* second = static_cast<const CNeedleStitch*>(run.m_stitch.Blocks().GetTail());
        for (POSITION pos = second->Points().GetHeadPosition(); pos;) {
            const NeedlePoint& p = second->Points().GetNext(pos);
            if (p.kind == kPointStitch) break;  // the character's own stitches
            if (p.kind == kPointJump) ++jumps;
        }
        return jumps;
    };
    EXPECT_EQ(jumpsBeforeSecond(false), 3) << "built-in output settings";
    EXPECT_EQ(jumpsBeforeSecond(true), 6) << "the design's output settings";
}

TEST(RunEngineTextGuide, RunObjectWhoseCharactersGiveNothingStoresNothing) {
    ScopedWorkBuffer buffer;
    CRun run;
    MakeTextRun(run, {}, POINT{0, 0}, POINT{100, 100});
    EXPECT_EQ(run.GenerateStitches(), 0);
    EXPECT_TRUE(run.m_stitch.Blocks().IsEmpty());
}

}  // namespace test_file_engines_runengine_text_test
