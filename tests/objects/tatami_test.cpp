// Tatami objects: the engine set-up from the guides and the record, and the
// generation of a whole object and of a text outline character by character.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engines/regionfill.h"
#include "foundation/linkline.h"
#include "foundation/memarena.h"
#include "foundation/tiedecision.h"
#include "foundation/workbuffer.h"
#include "lettering/textguide.h"
#include "objects/curves/curve.h"
#include "tests/objects/tatamitesting.h"

namespace test_file_objects_tatami_test {

namespace {

using namespace tatamitest;

constexpr std::size_t kBuffer = 16u << 20;

// buf is declared before arena and keeps its size, so the memory handed to Init stays in place for
// the life of the struct.
struct Arena {
    std::vector<char> buf = std::vector<char>(4u << 20);
    CMemArena arena;
    Arena() { arena.Init(buf.data(), buf.size()); }
};

// The scale of 10 turns hundredths of a millimetre into tenths. 15 becomes 1 and -15 becomes -1,
// where rounding down would give -2. The row spacing of 4.0 is therefore 0.4 mm and the maximum
// step of 121.0 is 12.1 mm.
TEST(TatamiSetup, UnitScaleTruncatesPointsTowardZero) {
    CCeed ceed;
    ceed.AddGuide(Closed({{15, -15}, {3000, -15}, {3000, 3000}}), kRoleOutline);
    Arena a;
    CRegionFillEngine engine(&ceed, &a.arena, -1);
    engine.SetUnitScale(1, 10.0);
    ASSERT_EQ(engine.m_nInputCount, 3);
    EXPECT_EQ(engine.m_pInputPoints[0].x, 1);
    EXPECT_EQ(engine.m_pInputPoints[0].y, -1);
    EXPECT_EQ(engine.m_ptStart.x, 1);
    EXPECT_EQ(engine.m_ptStart.y, -1);
    EXPECT_DOUBLE_EQ(engine.GetRowSpacing(), 4.0);
    EXPECT_DOUBLE_EQ(engine.GetMaxStep(), 121.0);
    EXPECT_EQ(engine.GetTravelStep(), 6);
    EXPECT_EQ(engine.m_nOwnership, 3);
}

TEST(TatamiSetup, GuidesBecomeContoursStartEndAndPatterns) {
    CCeed ceed;
    ceed.AddGuide(Open({{50, 60}, {70, 80}}), kRoleEntryPoint);  // two points: not a start
    ceed.AddGuide(Closed(Square(100, 200, 1000)), kRoleOutline);
    ceed.AddGuide(new CCurve, kFillTextureArea);  // region-wide texture
    ceed.AddGuide(new CCurve, kFillTextureArea);  // a second one: an empty contour
    Arena a;
    FillRegionParams* region = nullptr;
    FillContour* contours = nullptr;
    EnginePoint* points = nullptr;
    int nc = 0, np = 0;
    // Without a usable entry point the start falls back to the outline's first corner (100,200),
    // and the end to its last corner (100,1200). The first texture guide only sets patternKind;
    // the second becomes a contour without points, hence two contours but four points.
    CRegionFillEngine::GatherGuideContours(ceed.m_guides, -1, a.arena, region, contours, nc, points, np);
    ASSERT_EQ(nc, 2);
    EXPECT_EQ(contours[0].kind, kFillOutline);
    EXPECT_EQ(contours[0].count, 4);
    EXPECT_EQ(contours[1].kind, kFillTextureArea);
    EXPECT_EQ(contours[1].count, 0);
    EXPECT_EQ(region->patternKind, kFillTextureArea);
    EXPECT_EQ(region->start.x, 100);
    EXPECT_EQ(region->start.y, 200);
    EXPECT_EQ(region->end.x, 100);
    EXPECT_EQ(region->end.y, 1200);
    EXPECT_EQ(np, 4);
}

TEST(TatamiSetup, MarkedOutlineSplitsIntoClosedAndOpenPieces) {
    std::vector<EnginePoint> p(6);
    const BYTE codes[] = {0, 1, 0x80, 0, 0, 0xFF};
    for (int i = 0; i < 6; ++i) p[static_cast<std::size_t>(i)] = EnginePoint(i * 10, 0, codes[i], 0);
    std::vector<FillContour> contours;
    // The marks sit on points 2 and 5, and each belongs to the piece it ends, which gives three
    // points twice. 0x80 ends a closed piece and 0xFF an open one. The marks are cleared in the
    // caller's array, so the same points cannot be split a second time.
    CRegionFillEngine::SplitMarkedOutline(p.data(), 6, contours, kFillOutline, 0);
    ASSERT_EQ(contours.size(), 2u);
    EXPECT_EQ(contours[0].count, 3);
    EXPECT_EQ(contours[0].closed, 1);
    EXPECT_EQ(contours[1].count, 3);
    EXPECT_EQ(contours[1].closed, 0);
    EXPECT_EQ(p[2].code, 0);
    EXPECT_EQ(p[5].code, 0);
}

// Each entry of cells becomes one character. An entry with points needs at least three, because
// the exit is read from outline[2]; for Square(0, 0, 500) the entry is (0,0) and the exit the
// opposite corner (500,500).
CText* TextOf(const std::vector<std::vector<POINT>>& cells) {
    auto* text = new CText;
    text->m_bOwnLinkLine = 1;  // a text guide carries its own link settings
    text->m_style.role = kRoleOutline;
    for (const auto& outline : cells) {
        auto* cell = new CWord;
        if (!outline.empty()) {
            cell->m_outlines.AddTail(Closed(outline));
            cell->m_entry.Set(outline.front().x, outline.front().y, kRoleEntryPoint);
            cell->m_exit.Set(outline[2].x, outline[2].y, kRoleExitPoint);
            cell->m_nCode = 'A';
            cell->RecalcBounds(0);
        }
        // A cell without an outline is added as well, so the characters after it keep their index.
        text->m_chars.AddTail(cell);
    }
    return text;
}

TEST(TatamiSetup, PartIndexBeyondTheCharactersFillsTheWholeObject) {
    CCeed ceed;
    ceed.m_guides.AddTail(TextOf({Square(0, 0, 500)}));
    ceed.AddGuide(Closed(Square(2000, 0, 500)), kRoleOutline);
    Arena a;
    FillRegionParams* region = nullptr;
    FillContour* contours = nullptr;
    EnginePoint* points = nullptr;
    int nc = 0, np = 0;
    // The text has one character, so index 3 matches none: the call returns false and the start
    // comes from the plain outline at x 2000. Index 0 returns true and limits the region to that
    // character.
    EXPECT_FALSE(CRegionFillEngine::GatherGuideContours(ceed.m_guides, 3, a.arena, region, contours, nc, points, np));
    EXPECT_EQ(region->start.x, 2000);
    EXPECT_TRUE(CRegionFillEngine::GatherGuideContours(ceed.m_guides, 0, a.arena, region, contours, nc, points, np));
    EXPECT_EQ(region->start.x, 0);
    // The outline's last corner is at x 0, so 500 shows that the end was taken from the
    // character's exit point.
    EXPECT_EQ(region->end.x, 500);
}

// ---------------------------------------------------------------------------
// Generation

TEST(TatamiGeneration, SquareGivesOneBlockOfNeedlePoints) {
    // Generation works in the global buffer that wb installs, so wb has to exist before
    // GenerateStitches is called.
    WorkBuffer wb(kBuffer);
    CCeed ceed;
    ceed.AddGuide(Closed(Square(0, 0, 1000)), kRoleOutline);
    ASSERT_EQ(ceed.GenerateStitches(), 1);
    const auto blocks = Blocks(ceed);
    ASSERT_EQ(blocks.size(), 1u);
    const auto& b = blocks[0];
    // Rows 0.4 mm apart give about 25 rows on a square of 1000 units, each with two ends, so
    // around 50 points are expected and 40 is a loose lower limit. The assertion also guards the
    // read of b[0] below.
    ASSERT_GT(b.size(), 40u);
    RECT box = {b[0].x, b[0].y, b[0].x, b[0].y};
    for (std::size_t i = 0; i < b.size(); ++i) {
        EXPECT_EQ(b[i].kind, kPointStitch) << i;
        box.left = std::min(box.left, b[i].x);
        box.right = std::max(box.right, b[i].x);
        box.top = std::min(box.top, b[i].y);
        box.bottom = std::max(box.bottom, b[i].y);
        // 1212 is the maximum step of 12.1 mm, or 1210 units, with two units to spare.
        if (i > 0) { EXPECT_LE(std::hypot(b[i].x - b[i - 1].x, b[i].y - b[i - 1].y), 1212.0) << i; }
    }
    // Ten units are one engine unit at scale 10, so a row end may be off by that much.
    EXPECT_GE(box.left, -10);
    EXPECT_LE(box.right, 1010);
    RECT bounds = ceed.RecalcBounds();
    EXPECT_LE(bounds.left, box.left);
    EXPECT_GE(bounds.right, box.right);
}

TEST(TatamiGeneration, CompensationMovesRowEndsOutByItsLength) {
    WorkBuffer wb(kBuffer);
    CCeed ceed;
    ceed.AddGuide(Closed(Square(0, 0, 1000)), kRoleOutline);
    ceed.m_params.compensation.bOn = 1;
    // 0.2 mm is 20 units, so the rows should run from -20 to 1020 where they ran from 0 to 1000.
    // The tolerance of 10 is one engine unit.
    ceed.m_params.compensation.dLen = 0.2;
    ASSERT_EQ(ceed.GenerateStitches(), 1);
    const auto b = Blocks(ceed).at(0);
    int minX = b[0].x, maxX = b[0].x;
    for (const Stitch& s : b) {
        minX = std::min(minX, s.x);
        maxX = std::max(maxX, s.x);
    }
    EXPECT_NEAR(minX, -20, 10);
    EXPECT_NEAR(maxX, 1020, 10);
}

TEST(TatamiGeneration, TextFillsEveryCharacterAndJoinsThem) {
    WorkBuffer wb(kBuffer);
    CCeed ceed;
    ceed.m_guides.AddTail(TextOf({Square(0, 0, 500), Square(1000, 0, 500), Square(2000, 0, 500)}));
    ASSERT_EQ(ceed.GenerateStitches(), 1);
    // The connections between characters do not form blocks of their own: three characters give
    // exactly three blocks.
    EXPECT_EQ(Blocks(ceed).size(), 3u);
}

// Ties decided by the distance to the neighbours point the tie context into
// the text's own stitches while it is sewn; once the object is gone, a
// later decision must not read them.
TEST(TatamiGeneration, ATextSewnWithDistanceTiesLeavesNoReferenceToItsStitches) {
    WorkBuffer wb(kBuffer);
    {
        // The inner scope destroys the object, and its stitches with it, before the tie context is
        // examined.
        CCeed ceed;
        CText* text = TextOf({Square(0, 0, 500), Square(1000, 0, 500)});
        text->m_link.LockMode = 2;
        text->m_link.LockMode2 = 1;
        ceed.m_guides.AddTail(text);
        ASSERT_EQ(ceed.GenerateFromTextGuide(), 1);
    }
    EXPECT_EQ(g_tieContext.previousValid, 0);
    EXPECT_EQ(g_tieContext.previousLast, nullptr);
    EXPECT_EQ(g_tieContext.previousLastNeedle, nullptr);
    LinkLineParams params;
    params.LockMode = 2;
    params.LockMode2 = 0;
    TieRequest request;
    EXPECT_EQ(DecideTies(params, request), 0);
}

TEST(TatamiGeneration, CharacterWithoutStitchesIsSkippedAndTheConnectionBridgesIt) {
    WorkBuffer wb(kBuffer);
    CCeed ceed;
    ceed.m_guides.AddTail(TextOf({Square(0, 0, 500), {}, Square(2000, 0, 500)}));
    ASSERT_EQ(ceed.GenerateFromTextGuide(), 1);
    const auto blocks = Blocks(ceed);
    // The empty middle character leaves no block behind, so blocks[1] belongs to the third
    // character and begins with the connection that leads to it.
    ASSERT_EQ(blocks.size(), 2u);
    // The connection's stitches lie on the way from where the first
    // character ended to the third character's first point.
    ASSERT_GE(blocks[1].size(), 2u);
    const Stitch end = blocks[0].back();
    const Stitch link = blocks[1][0];
    const Stitch next = blocks[1][1];
    // Divided by the length from end to next, the cross product is the distance of link from the
    // line through both. With end (0,0), next (1000,0) and link (300,2) it is -2000, which gives
    // -2, just within the limit.
    const double cross = double(link.x - end.x) * (next.y - end.y) - double(link.y - end.y) * (next.x - end.x);
    EXPECT_NEAR(cross / std::hypot(next.x - end.x, next.y - end.y), 0.0, 2.0);
    // The line check alone would also accept a point beyond next; this one keeps the connection's
    // stitch short of it.
    EXPECT_LT(std::hypot(link.x - end.x, link.y - end.y), std::hypot(next.x - end.x, next.y - end.y));
    EXPECT_GE(end.x, 0);
    EXPECT_LE(end.x, 500);
}

TEST(TatamiGeneration, NoGuidesKeepsTheOldStitches) {
    WorkBuffer wb(kBuffer);
    CCeed ceed;
    // Stands for stitches from an earlier generation. With no guides the call reports 0 and must
    // not clear them.
    ceed.m_stitch.Blocks().AddTail(new CNeedleStitch(0));
    EXPECT_EQ(ceed.GenerateStitches(), 0);
    EXPECT_EQ(ceed.m_stitch.Blocks().GetCount(), 1);
}

// A pentagon 116 cm across fills with far more rows than a small work buffer
// holds: the buffer grows and the object gets its stitches (before, it
// stayed empty without a word).
TEST(TatamiGeneration, ALargeRegionGrowsTheWorkBuffer) {
    // This test uses CreateWorkBuffer and DestroyWorkBuffer in place of the WorkBuffer helper,
    // whose memory belongs to a vector and could not be replaced by a larger block. The previous
    // global state is put back at the end.
    const MainFrameBuffer saved = g_mainWorkBuffer;
    constexpr std::size_t kStart = std::size_t{1} << 20;
    ASSERT_TRUE(CreateWorkBuffer(kStart));
    constexpr double kPi = 3.14159265358979323846;
    constexpr double kRadius = 58000.0;  // design units: 116 cm across
    std::vector<POINT> pentagon;
    for (int k = 0; k < 5; ++k) {
        const double a = kPi / 2 - k * 2 * kPi / 5;
        // The corners lie 72 degrees apart, beginning with (0,-58000), as y is negated.
        pentagon.push_back({static_cast<int>(std::lround(kRadius * std::cos(a))),
                            static_cast<int>(std::lround(-kRadius * std::sin(a)))});
    }
    CCeed ceed;
    ceed.AddGuide(Closed(pentagon), kRoleOutline);
    // A failed expectation lets the test run on, so the buffer is still destroyed and the saved
    // one restored.
    EXPECT_EQ(ceed.GenerateStitches(), 1);
    const int points = ceed.m_stitch.GetPointCount();
    // The size has to be read before DestroyWorkBuffer and the restore replace the global.
    const std::size_t grown = g_mainWorkBuffer.nSize;
    DestroyWorkBuffer();
    g_mainWorkBuffer = saved;
    // The area is about 8.0e9 square units. Rows 40 units apart make some 2.0e8 units of thread,
    // and at no more than 1210 per step that takes about 165,000 stitches.
    EXPECT_GT(points, 100000);
    EXPECT_GT(grown, kStart);
}

}  // namespace

TEST(TatamiSetup, MarkedGuideIsCutForTheTatamiButKeptWholeForTheMotif) {
    // A text taken as a plain outline guide gives its cells' outlines one
    // after another, each ending in a mark.
    CCeed ceed;
    ceed.m_guides.AddTail(TextOf({Square(0, 0, 500), Square(1000, 0, 500)}));
    Arena a;
    FillRegionParams* region = nullptr;
    FillContour* contours = nullptr;
    EnginePoint* points = nullptr;
    int nc = 0, np = 0;
    CRegionFillEngine::GatherGuideContours(ceed.m_guides, nullptr, -1, a.arena, region, contours, nc, points, np);
    EXPECT_EQ(nc, 2);
    // The last argument switches the cutting off: both outlines stay in one contour that holds all
    // gathered points, marks included.
    CRegionFillEngine::GatherGuideContours(ceed.m_guides, nullptr, -1, a.arena, region, contours, nc, points, np,
                                           false);
    ASSERT_EQ(nc, 1);
    EXPECT_EQ(contours[0].count, np);
}

// No stitches are generated first, so a hit can only come from the outlines. The point at x 1000
// lies between the character, which ends at 500, and the square that starts at 2000.
TEST(TatamiHits, TextOutlinesJoinTheRegion) {
    WorkBuffer buffer(1 << 20);
    CCeed ceed;
    ceed.m_guides.AddTail(TextOf({Square(0, 0, 500)}));
    ceed.AddGuide(Closed(Square(2000, 0, 500)), kRoleOutline);
    struct Row {
        const char* name;
        int x, y;
        int hit;
    };
    const Row rows[] = {
        {"inside the character", 250, 250, 1},
        {"inside the other outline", 2250, 250, 1},
        {"between them", 1000, 250, 0},
    };
    for (const Row& r : rows) EXPECT_EQ(ceed.HitTestStitches(r.x, r.y), r.hit) << r.name;
}

}  // namespace test_file_objects_tatami_test
