// Recognition of a tape's needle points as run, satin and tatami objects.
#include "tests/stitchobjects/tapetestsupport.h"

#include "engines/stitchrecognizer.h"
#include "objects/group.h"
#include "objects/shapes/line.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/curves/polyline.h"
#include "stitchobjects/fillobjects.h"
#include "stitchobjects/run.h"

namespace test_file_stitchobjects_recognition_test {

using namespace tapetest;

namespace {

using Points = std::vector<Point>;

// The x steps are fixed at 100, so Collinear(10) runs from x = 0 to x = 900; tests that check
// bounds count on this.
Points Collinear(int n, int y = 0) {
    Points p;
    for (int i = 0; i < n; ++i) p.push_back(S(100 * i, y));
    return p;
}

// Stitches going back and forth between y = +200 and y = -200.
Points Zigzag(int n) {
    Points p;
    // Even indexes lie on the upper side, odd ones on the lower. Each stitch covers 100 across and
    // 400 up or down, about 412 units.
    for (int i = 0; i < n; ++i) p.push_back(S(100 * i, i % 2 == 0 ? 200 : -200));
    return p;
}

// The caller owns the returned tape. Blocks go straight into the stitch list, past any bookkeeping
// of the tape, so the bounds are brought up to date by hand at the end.
CTape* TapeOf(const std::vector<Block>& blocks) {
    auto* tape = new CTape;
    for (const Block& b : blocks) tape->m_stitch.Blocks().AddTail(BlockOf(b.attr, b.points));
    tape->UpdateBounds(1);
    return tape;
}

// Flattens what Recognize returns: null gives an empty list, a single object a list of one, a
// group its direct members in order. The pointers are borrowed and die with the result.
std::vector<CObject*> Members(CObject* result) {
    std::vector<CObject*> out;
    if (auto* group = dynamic_cast<CGroup*>(result)) {
        for (POSITION p = group->m_members.GetHeadPosition(); p;) out.push_back(group->m_members.GetNext(p));
    } else if (result) {
        out.push_back(result);
    }
    return out;
}

// The same for a plain list that an engine has filled; the list keeps its objects.
std::vector<CObject*> Members(const CObList& list) {
    std::vector<CObject*> out;
    for (POSITION p = list.GetHeadPosition(); p;) out.push_back(list.GetNext(p));
    return out;
}

// Every point of the objects' stitches in order, blocks run together.
Points PointsOf(const std::vector<CObject*>& objects) {
    Points out;
    // Block borders are dropped on purpose: a test can then compare the sequence of points however
    // recognition has divided it among objects and blocks.
    for (CObject* obj : objects)
        for (const Block& b : BlocksOf(*GetObjectStitch(obj))) out.insert(out.end(), b.points.begin(), b.points.end());
    return out;
}

using XYs = std::vector<std::pair<int, int>>;

// A missing guide or one that is not a polyline gives an empty list, so a wrong guide shows up as
// a failed comparison and not as a crash.
XYs NodesOf(const CObject* guide) {
    XYs out;
    const auto* curve = dynamic_cast<const CPolyLine*>(guide);
    if (!curve) return out;
    for (POSITION p = curve->m_nodes.GetHeadPosition(); p;) {
        const CurveNode& n = curve->m_nodes.GetNext(p);
        out.emplace_back(n.x, n.y);
    }
    return out;
}

// Leaves out kind and code, which puts needle points in the form that NodesOf gives for guide
// nodes.
XYs XY(const Points& points) {
    XYs out;
    for (const Point& p : points) out.emplace_back(p.x, p.y);
    return out;
}

// Ten stitches on one line give a bare run, not a group of one. Its outline has a node at every
// stitch, and its right bound is the last x, 9 * 100 = 900.
TEST(Recognition, CollinearStitchesBecomeOneRun) {
    std::unique_ptr<CTape> tape(TapeOf({{0, Collinear(10)}}));
    const auto before = BlocksOf(tape->m_stitch);
    std::unique_ptr<CObject> result(tape->Recognize());
    auto* run = dynamic_cast<CRun*>(result.get());
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(BlocksOf(run->m_stitch), before);
    ASSERT_EQ(run->CountGuidesOfRole(kRoleOutline), 1);
    EXPECT_EQ(NodesOf(run->GetGuideOfRole(kRoleOutline)), XY(Collinear(10)));
    EXPECT_EQ(run->m_header.bounds.right, 900);
    // Recognition works on copies of the points: the tape must still hold its own blocks
    // afterwards.
    EXPECT_EQ(BlocksOf(tape->m_stitch), before);
}

// The two blocks differ in attribute, and each run keeps the attribute of its block. The odd
// LockMode value 7 serves as a marker, to see which member received the tape's link settings.
TEST(Recognition, BlocksBecomeAGroupAndTheLastTakesTheLinkLine) {
    std::unique_ptr<CTape> tape(TapeOf({{1, Collinear(10)}, {2, Collinear(10, 500)}}));
    tape->m_link.LockMode = 7;
    std::unique_ptr<CObject> result(tape->Recognize());
    ASSERT_NE(dynamic_cast<CGroup*>(result.get()), nullptr);
    const auto members = Members(result.get());
    ASSERT_EQ(members.size(), 2u);
    auto* first = dynamic_cast<CRun*>(members[0]);
    auto* second = dynamic_cast<CRun*>(members[1]);
    ASSERT_TRUE(first && second);
    EXPECT_NE(first->m_link.LockMode, 7);
    EXPECT_EQ(second->m_link.LockMode, 7);
    EXPECT_EQ(first->m_stitch.GetLeadingAttr(), 1);
    EXPECT_EQ(second->m_stitch.GetLeadingAttr(), 2);
}

// The rails are the two sides of the zigzag: ten nodes at y = 200 for the even stitches and ten at
// y = -200 for the odd ones, in sewing order. No cross line is added.
TEST(Recognition, ZigzagBecomesASatinOnTwoRails) {
    std::unique_ptr<CTape> tape(TapeOf({{0, Zigzag(20)}}));
    std::unique_ptr<CObject> result(tape->Recognize());
    auto* satin = dynamic_cast<CSatin*>(result.get());
    ASSERT_NE(satin, nullptr);
    EXPECT_EQ(GetObjectType(satin), 202);
    ASSERT_EQ(satin->CountGuidesOfRole(kRoleOutline), 2);
    XYs even, odd;
    // No point of the zigzag has y = 0, so the sign alone tells the sides apart.
    for (const auto& p : XY(Zigzag(20))) (p.second > 0 ? even : odd).push_back(p);
    EXPECT_EQ(NodesOf(satin->GetNthGuideOfRole(kRoleOutline, 0)), even);
    EXPECT_EQ(NodesOf(satin->GetNthGuideOfRole(kRoleOutline, 1)), odd);
    EXPECT_EQ(satin->CountGuidesOfRole(CLine::kCrossLineRole), 0);
}

TEST(Recognition, SatinSplitByJumpsBecomesAJumpSatinInItsPlace) {
    Points zigzag = Zigzag(20);
    // Jumps halfway along two of the wide stitches.
    zigzag.insert(zigzag.begin() + 13, J(1250, 0));
    // The jump further back went in first, so index 5 still means the gap between (400, 200) and
    // (500, -200), whose middle is (450, 0). In the other order the index 13 would have pointed
    // one stitch too early.
    zigzag.insert(zigzag.begin() + 5, J(450, 0));
    ASSERT_EQ(zigzag.size(), 22u);
    // Runs before and after the zigzag show that the jump satin (205) takes the middle place and
    // is not put at the end of the results.
    std::unique_ptr<CTape> tape(TapeOf({{0, Collinear(5, 1000)}, {0, zigzag}, {0, Collinear(5, 2000)}}));
    std::unique_ptr<CObject> result(tape->Recognize());
    const auto members = Members(result.get());
    ASSERT_EQ(members.size(), 3u);
    EXPECT_EQ(GetObjectType(members[0]), 201);
    EXPECT_EQ(GetObjectType(members[1]), 205);
    EXPECT_EQ(GetObjectType(members[2]), 201);
    EXPECT_EQ(PointsOf({members[1]}), zigzag);
}

TEST(Recognition, RowsSewnBackAndForthBecomeATatami) {
    Points rows;
    // Even rows go from x = 0 to 600, odd rows come back from 600 to 0, each row 40 units above
    // the last in y. Row 1 thus starts at (600, 40), right beside the end of row 0.
    for (int r = 0; r < 5; ++r)
        for (int i = 0; i < 5; ++i) rows.push_back(S(r % 2 == 0 ? 150 * i : 600 - 150 * i, 40 * r));
    std::unique_ptr<CTape> tape(TapeOf({{0, rows}}));
    std::unique_ptr<CObject> result(tape->Recognize());
    auto* tatami = dynamic_cast<CCeed*>(result.get());
    ASSERT_NE(tatami, nullptr);
    ASSERT_EQ(tatami->CountGuidesOfRole(kRoleOutline), 1);
    const auto* outline = dynamic_cast<const CPolyLine*>(tatami->GetGuideOfRole(kRoleOutline));
    ASSERT_NE(outline, nullptr);
    EXPECT_EQ(outline->m_bClosed, 1);
    // The outline takes the x = 0 end of every row going up, then the x = 600 ends coming back.
    // The first node is not repeated; the closed flag joins the ends.
    const XYs expected = {{0, 0},     {0, 40},     {0, 80},    {0, 120},  {0, 160},
                          {600, 160}, {600, 120}, {600, 80}, {600, 40}, {600, 0}};
    EXPECT_EQ(NodesOf(outline), expected);
    // The cross line gives the direction of the rows: here it is the first row from end to end.
    const auto* line = dynamic_cast<const CLine*>(tatami->GetGuideOfRole(CLine::kCrossLineRole));
    ASSERT_NE(line, nullptr);
    POINT a{}, b{};
    ASSERT_TRUE(line->GetEndPoints(&a, &b));
    EXPECT_EQ(XYs({{a.x, a.y}, {b.x, b.y}}), XYs({{0, 0}, {600, 0}}));
    EXPECT_EQ(PointsOf({tatami}), rows);
}

// First half: three jumps in a row between two runs become a tape (600) of their own, in the
// middle place. Second half: a block with nothing but function codes makes no object and goes to
// an object beside it.
TEST(Recognition, TravelsStayTapesAndCodesJoinANeighbour) {
    Points block = Collinear(5);
    for (int i = 0; i < 3; ++i) block.push_back(J(500 + 100 * i, 300));
    const Points second = Collinear(5, 300);
    block.insert(block.end(), second.begin(), second.end());
    std::unique_ptr<CTape> tape(TapeOf({{0, block}}));
    std::unique_ptr<CObject> result(tape->Recognize());
    auto members = Members(result.get());
    ASSERT_EQ(members.size(), 3u);
    EXPECT_EQ(GetObjectType(members[0]), 201);
    EXPECT_EQ(PointsOf({members[1]}), (Points{J(500, 300), J(600, 300), J(700, 300)}));
    EXPECT_EQ(GetObjectType(members[1]), 600);
    EXPECT_EQ(GetObjectType(members[2]), 201);

    // Resetting the result deletes the objects of the first half, so the old pointers in members
    // must not be used until the list is filled again. The code 10 is then looked for in the first
    // run.
    tape.reset(TapeOf({{0, Collinear(5)}, {0, {F(10, 400, 0), F(4, 400, 0)}}, {1, Collinear(5, 300)}}));
    result.reset(tape->Recognize());
    members = Members(result.get());
    ASSERT_EQ(members.size(), 2u);
    EXPECT_EQ(GetObjectType(members[0]), 201);
    EXPECT_EQ(GetObjectType(members[1]), 201);
    EXPECT_EQ(GetObjectStitch(members[0])->CountPointsOfKind(kPointFunctionCode, 10), 1);
}

// One block holds a run, a travel, a satin and a last jump; two short blocks follow. The points of
// all results, strung together, must equal the input without its ignored points.
TEST(Recognition, NoPointIsLost) {
    Points block = Collinear(4);
    block.push_back(S(350, 50));
    for (int i = 0; i < 3; ++i) block.push_back(J(400 + 50 * i, 300));
    const Points zigzag = Zigzag(8);
    // Moved by (600, 300), the zigzag starts at (600, 500), away from the run before it.
    for (const Point& p : zigzag) block.push_back(Point{p.kind, p.code, p.x + 600, p.y + 300});
    block.push_back(J(2000, 2000));
    std::unique_ptr<CTape> tape(TapeOf({{0, block}, {1, Collinear(3, 900)}, {2, {J(0, 0)}}}));
    // Ignored points at the start, inside the run and inside the travel.
    std::vector<int> ignored = {0, 2, 6};
    Points kept;
    {
        CNeedleStitch* first = CStitch::BlockAt(tape->m_stitch.Blocks(), tape->m_stitch.Blocks().GetHeadPosition());
        int index = 0;
        // GetNext moves the position on inside the body and the loop header counts the index, so
        // both stay in step. Index 0 and 2 are run stitches, 6 is the second of the three jumps.
        for (POSITION p = first->Points().GetHeadPosition(); p; ++index) {
            // The reference matters: the flag has to land on the tape's own point, not on a copy.
            NeedlePoint& pt = first->Points().GetNext(p);
            if (std::find(ignored.begin(), ignored.end(), index) != ignored.end()) pt.SetIgnored(1);
            else kept.push_back(block[static_cast<size_t>(index)]);
        }
    }
    const Points rest = Collinear(3, 900);
    kept.insert(kept.end(), rest.begin(), rest.end());
    kept.push_back(J(0, 0));
    std::unique_ptr<CObject> result(tape->Recognize());
    const auto members = Members(result.get());
    EXPECT_EQ(PointsOf(members), kept);
    std::vector<int> types;
    for (CObject* obj : members) types.push_back(GetObjectType(obj));
    // In order: run, travel, satin and the single jump of the first block, then the run of the
    // second block and the lone jump of the third.
    EXPECT_EQ(types, (std::vector<int>{201, 600, 202, 600, 201, 600}));
}

TEST(Recognition, ThresholdsFollowTheScale) {
    // Stitches 80 units long: under 1 mm at 100 units a millimetre, over it
    // at 50.
    Points zigzag;
    // Each stitch spans 48 by 64 units, which makes exactly 80. That is 0.8 mm at 100 units a
    // millimetre, and 1.6 mm at 50.
    for (int i = 0; i < 10; ++i) zigzag.push_back(S(48 * i, i % 2 == 0 ? 0 : 64));
    std::unique_ptr<CTape> tape(TapeOf({{0, zigzag}}));
    struct Row {
        const char* name;
        int count;
        double factor;
        int type;
    };
    // Only the count of 2 changes the scale and turns the run (201) into a satin (202). A zero
    // count, a negative factor or an infinite one must leave the default scale in force.
    const Row rows[] = {
        {"default", 1, 10.0, 201},  {"half the units", 2, 10.0, 202},
        {"count 0 ignored", 0, 10.0, 201}, {"negative factor ignored", 1, -1.0, 201},
        {"infinite factor ignored", 1, std::numeric_limits<double>::infinity(), 201},
    };
    for (const Row& row : rows) {
        // A new engine for each row, so that a refused scale falls back to the default and not to
        // the scale of the row before.
        CStitchRecognizer engine(nullptr, 10);
        engine.SetScale(row.count, row.factor);
        CObList list;
        EXPECT_EQ(engine.RecognizeTape(tape.get(), list), 1) << row.name;
        EXPECT_EQ(GetObjectType(list.GetHead()), row.type) << row.name;
        list.RemoveAndDeleteAll();
    }
}

// With a position given, the new objects go in directly after it, in tape order, and the return
// value counts just these two. The objects already in the list must remain the same pointers with
// the same points.
TEST(Recognition, ResultsGoAfterTheGivenPlaceAndLeaveTheOthersAlone) {
    CObList list;
    auto* codesOnly = new CTape(BlockOf(0, {F(10, 0, 0)}), TRUE);
    auto* multiJumpSatin = new CSatin;
    multiJumpSatin->m_stitch.Blocks().AddTail(BlockOf(0, {S(0, 0), J(1, 0), J(2, 0), S(3, 0)}));
    const POSITION at = list.AddTail(codesOnly);
    list.AddTail(multiJumpSatin);
    std::unique_ptr<CTape> tape(TapeOf({{0, Collinear(5)}, {0, Zigzag(10)}}));
    CStitchRecognizer engine(nullptr, 10);
    EXPECT_EQ(engine.RecognizeTape(tape.get(), list, at), 2);
    const auto members = Members(list);
    ASSERT_EQ(members.size(), 4u);
    EXPECT_EQ(members[0], codesOnly);
    EXPECT_EQ(GetObjectType(members[1]), 201);
    EXPECT_EQ(GetObjectType(members[2]), 202);
    EXPECT_EQ(members[3], multiJumpSatin);
    EXPECT_EQ(PointsOf({codesOnly}), (Points{F(10, 0, 0)}));
    list.RemoveAndDeleteAll();
}

TEST(Recognition, ABlockTooBigForTheBuffersStaysATape) {
    Points zigzag;
    for (int i = 0; i < 50; ++i) zigzag.push_back(S(100 * i, i % 2 == 0 ? 200 : -200));
    std::unique_ptr<CTape> tape(TapeOf({{0, zigzag}, {0, Collinear(10, 900)}}));
    // The second argument sets how much the engine can take in: with 1, the block of 50 points is
    // too big while the block of 10 still fits. The big one comes back whole, as a tape.
    CStitchRecognizer engine(nullptr, 1);
    CObList list;
    EXPECT_EQ(engine.RecognizeTape(tape.get(), list), 2);
    const auto members = Members(list);
    ASSERT_EQ(members.size(), 2u);
    EXPECT_EQ(GetObjectType(members[0]), 600);
    EXPECT_EQ(PointsOf({members[0]}), zigzag);
    EXPECT_EQ(GetObjectType(members[1]), 201);
    list.RemoveAndDeleteAll();

    // After Free the engine can still be called: the ten-stitch block, recognised as a run a
    // moment ago, now comes back as a tape.
    engine.Free();
    EXPECT_EQ(engine.RecognizeTape(tape.get(), list), 2);
    EXPECT_EQ(GetObjectType(list.GetTail()), 600);
    list.RemoveAndDeleteAll();
}

// Null is the answer both for a tape without blocks and for one whose points are all ignored. The
// second tape must also keep its points and their flags.
TEST(Recognition, NothingToRecogniseGivesNull) {
    std::unique_ptr<CTape> empty(new CTape);
    EXPECT_EQ(empty->Recognize(), nullptr);
    std::unique_ptr<CTape> ignoredOnly(TapeOf({{0, Collinear(3)}}));
    ignoredOnly->m_stitch.SetPointFlags(kPointIgnored, 1);
    const auto before = BlocksOf(ignoredOnly->m_stitch);
    EXPECT_EQ(ignoredOnly->Recognize(), nullptr);
    EXPECT_EQ(BlocksOf(ignoredOnly->m_stitch), before);
    EXPECT_EQ(CStitch::BlockAt(ignoredOnly->m_stitch.Blocks(), ignoredOnly->m_stitch.Blocks().GetHeadPosition())
                  ->Points()
                  .GetHead()
                  .IsIgnored(),
              1);
}

}  // namespace

}  // namespace test_file_stitchobjects_recognition_test
