// Picked needle points of groups and stitch objects: the request's colour
// choice, the flag setters, the budgeted unpick and cutting out the picks.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "foundation/objectcriteria.h"
#include "objects/curves/curve.h"
#include "objects/group.h"
#include "objects/dispatch/objectstitches.h"
#include "stitch/needlepoint.h"
#include "stitchobjects/run.h"
#include "view/drawcontext.h"

namespace test_file_objects_groupstitchpicks_test {

namespace {

// A run of one block per colour, points (1, 0) .. (n, 0) numbered on, every
// point picked.
CRun* PickedRun(std::initializer_list<int> pointsPerColour) {
    // The x values run on across the blocks: {3, 2} gives colour 0 the points 1 to 3 and colour 1
    // the points 4 and 5.
    auto* run = new CRun;
    int x = 0, colour = 0;
    for (int n : pointsPerColour) {
        std::vector<POINT> points;
        for (int i = 0; i < n; ++i) points.push_back(POINT{++x, 0});
        run->m_stitch.Blocks().AddTail(new CNeedleStitch(points.data(), n, colour++));
    }
    // The flags are set after all blocks have been added, because the call can reach only points
    // that are already there.
    run->m_stitch.SetPointFlags(kPointPicked, 0);
    run->m_stitch.RecalcBounds();
    run->m_header.bounds = run->m_stitch.GetBounds();
    return run;
}

int PickedCount(const CStitch& stitch) {
    int n = 0;
    const CObList& blocks = stitch.Blocks();
    for (POSITION b = blocks.GetHeadPosition(); b;) {
        // The block is read before GetNext moves b on. In the other order the first block would be
        // skipped and the last step would use a null position.
        const auto& points = CStitch::BlockAt(blocks, b)->Points();
        blocks.GetNext(b);
        for (POSITION p = points.GetHeadPosition(); p;) n += points.GetNext(p).IsPicked();
    }
    return n;
}

}  // namespace

TEST(GroupOrStitchPicks, TheRequestsColourChoiceKeepsOnlyChosenBlocksPicked) {
    DisplaySwitches display;
    display.monoDisplay = 1;
    display.colourStates[0] = 2;  // colour 0 chosen, colour 1 left out
    ObjectCriteria criteria;
    criteria.pDisplay = &display;
    StitchPickSettings pick;
    pick.criteria = &criteria;
    PickRequest request;
    // The request leads to the display switches through a chain of plain pointers, so all these
    // locals must live as long as the request is used.
    request.pStitchPick = &pick;
    struct Row {
        const char* name;
        bool withRequest;
        bool hidden;
        bool inGroup;
        // The answer is the number of picks removed. Of 5 picked points the 2 of colour 1 are
        // dropped and 3 stay; a hidden object loses all 5.
        int answer;
        int stillPicked;
    } rows[] = {
        {"no request", false, false, false, 0, 5},
        {"passing object", true, false, false, 2, 3},
        {"hidden object loses every pick", true, true, false, 5, 0},
        {"group member", true, false, true, 2, 3},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        CRun* run = PickedRun({3, 2});
        run->m_header.visible = r.hidden ? 0 : 1;
        CGroup group;
        std::unique_ptr<CRun> lone;
        // The run belongs either to the group or to the lone pointer, never to both, or it would
        // be deleted twice.
        if (r.inGroup) group.m_members.AddTail(run);
        else lone.reset(run);
        CObject* target = r.inGroup ? static_cast<CObject*>(&group) : run;
        EXPECT_EQ(r.answer, ApplyRequestToPickedPoints(target, r.withRequest ? &request : nullptr));
        EXPECT_EQ(r.stillPicked, PickedCount(run->m_stitch));
    }
}

TEST(GroupOrStitchPicks, FlagSettersActOnTheLowByteOnly) {
    CGroup group;
    CRun* run = PickedRun({2, 2});
    group.m_members.AddTail(run);
    // The extra bit 0x100 lies above the low byte and has no effect, so the picked flag is cleared
    // as if it stood alone.
    ApplyGroupOrStitchFlag(&group, kPointPicked | 0x100);
    EXPECT_EQ(0, PickedCount(run->m_stitch));
    EXPECT_EQ(0, HasGroupOrStitchPickedPoints(&group));
    EXPECT_EQ(0, GetGroupOrStitchRange(&group, 0x100, 1)) << "a low byte of 0 sets nothing";
    EXPECT_EQ(0, PickedCount(run->m_stitch));
    // With 1 as the last argument this call sets the flag on the points, here all 4 in both
    // blocks.
    EXPECT_EQ(1, GetGroupOrStitchRange(&group, kPointPicked, 1));
    EXPECT_EQ(4, PickedCount(run->m_stitch));
    EXPECT_EQ(1, HasGroupOrStitchPickedPoints(&group));
    CCurve curve;
    // A curve has no stitches that could take the flag, so the answer is 0.
    EXPECT_EQ(0, GetGroupOrStitchRange(&curve, kPointPicked, 1));
}

TEST(GroupOrStitchPicks, BudgetedUnpickStopsWhenTheBudgetIsSpent) {
    CGroup group;
    CRun* first = PickedRun({3});
    CRun* second = PickedRun({3});
    group.m_members.AddTail(first);
    group.m_members.AddTail(second);
    // The first run uses 3 of the 4, which leaves 1 for the second run, so 2 of its 3 points stay
    // picked.
    int budget = 4;
    ClearGroupOrStitchSelectionBudget(&group, &budget);
    EXPECT_EQ(0, budget);
    EXPECT_EQ(0, PickedCount(first->m_stitch));
    EXPECT_EQ(2, PickedCount(second->m_stitch));
}

TEST(GroupOrStitchPicks, SplittingCutsThePickedPointsOut) {
    struct Row {
        const char* name;
        bool inGroup;
        int pickFrom, pickTo;  // 1-based point numbers, 0: no pick
        int answer;
        int pieces;  // members of the group answered
    } rows[] = {
        {"picks inside a run", false, 4, 6, 1, 2},
        {"the same run in a group", true, 4, 6, 1, 2},
        {"group member without picks is copied", true, 0, 0, 1, 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        CRun* run = PickedRun({10});
        // PickedRun picks every point, so the picks are cleared before the row chooses its own
        // range.
        run->m_stitch.ClearPointFlags(kPointPicked);
        if (r.pickFrom) {
            ObjectPath path;
            run->m_stitch.GetPathAtIndex(path, r.pickFrom, nullptr);
            // Both ends count: points 4 to 6 need a budget of 3.
            int budget = r.pickTo - r.pickFrom + 1;
            run->m_stitch.PickFromPath(path, &budget, nullptr);
        }
        CGroup group;
        std::unique_ptr<CRun> lone;
        if (r.inGroup) group.m_members.AddTail(run);
        else lone.reset(run);
        CObject* out = nullptr;
        EXPECT_EQ(r.answer, SplitGroupOrStitch(r.inGroup ? static_cast<CObject*>(&group) : run, &out));
        // The answered group is a separate object that the test has to delete, so it is owned
        // before the first assertion that can leave the function.
        std::unique_ptr<CObject> owned(out);
        auto* pieces = dynamic_cast<CGroup*>(out);
        ASSERT_NE(nullptr, pieces);
        // Cutting 4 to 6 out of 10 points leaves 1 to 3 and 7 to 10, two pieces with 7 points
        // together.
        EXPECT_EQ(r.pieces, pieces->m_members.GetCount());
        EXPECT_EQ(10 - (r.pickFrom ? r.pickTo - r.pickFrom + 1 : 0), GetGroupOrStitchCount(pieces));
        EXPECT_EQ(10, GetGroupOrStitchCount(run)) << "the object itself keeps its points";
    }
    CCurve curve;
    // The pointer starts out non-null, so the final check proves that a refused split sets it to
    // null.
    CObject* out = &curve;
    EXPECT_EQ(0, SplitGroupOrStitch(&curve, &out));
    EXPECT_EQ(nullptr, out);
}

}  // namespace test_file_objects_groupstitchpicks_test
