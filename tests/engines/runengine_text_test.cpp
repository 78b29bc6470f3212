#include <gtest/gtest.h>

#include <vector>

#include "engines/runengine.h"
#include "lettering/textguide.h"
#include "objects/polyline.h"
#include "shell/mainframeshared.h"
#include "stitch/needlestitch.h"
#include "stitchobjects/run.h"
#include "tests/support/workbuffer.h"

namespace {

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
    for (CPolyLine* line : outlines) cell->m_outlines.AddTail(line);
    cell->SetEntryExit(entry.x, entry.y, exit.x, exit.y);
    cell->RecalcBounds(1);
    text->m_chars.AddTail(cell);
    run.m_guides.AddTail(text);
}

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
        EXPECT_EQ(run.m_stitch.Blocks().GetCount(), 0) << row.name;
    }
}

}  // namespace
