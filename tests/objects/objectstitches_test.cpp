/*
 * Checks the functions that treat a group and a single stitch object alike: counts, end points,
 * attributes, hit tests, path walking, picks and selections. The data is built from needle point
 * blocks appended to an object's CStitch, and a group hands the question on to its members. A
 * plain curve runs through several tests as the object without needle points, which must give a
 * neutral answer and not fail. An ObjectPath addresses one point inside such a tree and is moved
 * in place by the walking functions.
 */
#include <gtest/gtest.h>

#include "machine/outputparams.h"
#include "objects/curves/curve.h"
#include "objects/group.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/dispatch/objectstitches.h"
#include "stitch/needlepoint.h"
#include "stitchobjects/run.h"
#include "stitchobjects/tape.h"
#include "view/drawcontext.h"

namespace test_file_objects_objectstitches_test {

namespace {

// Each call appends one new block, so calling it twice on a stitch gives two blocks, which the
// path test relies on. The block goes straight into the list, hence flags and bounds are
// recomputed here; tests that copy GetBounds() into the object header need them current.
void AddPoints(CStitch& stitch, std::initializer_list<POINT> pts, int attr = 0) {
    stitch.Blocks().AddTail(new CNeedleStitch(pts.begin(), static_cast<int>(pts.size()), attr));
    stitch.RecalcFlags();
    stitch.RecalcBounds();
}

}  // namespace

TEST(GroupOrStitch, CountsOverMembersAndLeavesManualAndTapesOut) {
    auto* manual = new CManual;
    AddPoints(manual->m_stitch, {{0, 0}, {5, 5}});
    auto* run = new CRun;
    AddPoints(run->m_stitch, {{0, 0}, {1, 1}, {2, 2}});
    auto* tape = new CTape;
    AddPoints(tape->m_stitch, {{9, 9}});
    CGroup group;
    // The members bypass any group operation here, which is why the group's stitch rectangle has
    // to be recomputed by hand before it is asked for.
    group.m_members.AddTail(manual);
    group.m_members.AddTail(run);
    group.m_members.AddTail(tape);
    CCurve curve;
    struct Row {
        const char* name;
        CObject* obj;
        int count;
        int noManual;
        int empty;
    } rows[] = {{"manual", manual, 2, 0, 0}, {"run", run, 3, 3, 0}, {"tape", tape, 1, 0, 0},
                {"group", &group, 6, 3, 0},  {"curve", &curve, 0, 0, 0}};
    // The group's 6 is 2 manual, 3 run and 1 tape point; without manual and tape only the run's 3
    // remain. The curve has a count of 0 yet is not reported as empty, so count and emptiness are
    // separate questions.
    for (const Row& r : rows) {
        EXPECT_EQ(GetGroupOrStitchCount(r.obj), r.count) << r.name;
        EXPECT_EQ(GetStitchCountNoManual(r.obj), r.noManual) << r.name;
        EXPECT_EQ(IsGroupOrStitchEmpty(r.obj), r.empty) << r.name;
    }
    // Manual and tape are left out of that one count only: the first point here is the manual's
    // and the last is the tape's.
    EXPECT_EQ(GetGroupOrStitchFirstPoint(&group)->x, 0);
    EXPECT_EQ(GetGroupOrStitchLastPoint(&group)->x, 9);
    EXPECT_EQ(GetGroupOrStitchFirstPoint(&curve), nullptr);
    RECT r;
    // A group answers its own stitch rectangle, kept by its operations.
    group.RecalcStitchRect();
    EXPECT_EQ(GetGroupOrStitchRect(&group, r), 1);
    EXPECT_EQ(r.right, 9);
    EXPECT_EQ(GetGroupOrStitchRect(&curve, r), 0);
}

TEST(GroupOrStitch, AttributeOfEmptyBlocksFallsBackToTheLeadingOneOnlyForFirstZero) {
    CRun run;
    run.m_stitch.SetLeadingAttr(7);
    // A block with attribute 3 and no points. Arguments 0, 0 give the leading 7, and 1, 1 give the
    // block's 3. With 1, 0 the answer is -1, whereas an object that has a point answers its
    // attribute to the same arguments.
    run.m_stitch.Blocks().AddTail(new CNeedleStitch(3));
    EXPECT_EQ(GetGroupOrStitchAttr(&run, 0, 0), 7);
    EXPECT_EQ(GetGroupOrStitchAttr(&run, 1, 0), -1);
    EXPECT_EQ(GetGroupOrStitchAttr(&run, 1, 1), 3);  // the first block's word
    CCurve curve;
    EXPECT_EQ(GetGroupOrStitchAttr(&curve, 0, 0), -1);
}

TEST(GroupOrStitch, NearestSearchPassesOverAFartherObjectCountingItsPoints) {
    CRun run;
    AddPoints(run.m_stitch, {{1000, 1000}, {1100, 1000}, {1100, 1100}});
    // AddPoints refreshes the stitch alone, so the header bounds are brought in line by hand.
    run.m_header.bounds = run.m_stitch.GetBounds();
    PointPickRequest request;
    request.searchMode = 2;
    // An earlier hit is simulated: point 4 at distance 10. The nearest point of this run lies
    // about 1414 from (0, 0), so the hit stands, but its 3 points must raise the running count
    // from 5 to 8 to keep the numbering of later points continuous.
    request.nearestIndex = 4;
    request.nearestDistance = 10.0;
    request.runningCount = 5;
    ObjectPath path;
    EXPECT_EQ(HitTestObjectStitches(&run, 0, 0, 0, 2, path, nullptr, request), 0);
    EXPECT_EQ(request.runningCount, 8);
    EXPECT_EQ(path.count, 0);
    // Box search: a point outside the grown rectangle is no hit and counts nothing.
    request.searchMode = 0;
    // The box reaches 3 to each side, so the run's left edge of 1000 grows to 997 and x = 990
    // stays outside.
    request.boxHalfSize0 = 3.0;
    EXPECT_EQ(HitTestObjectStitches(&run, 990, 1000, 0, 2, path, nullptr, request), 0);
    EXPECT_EQ(request.runningCount, 8);
}

TEST(GroupOrStitch, StraightRunsWithAFlatExtentCanBePicked) {
    struct Case {
        std::initializer_list<POINT> points;
        int x, y;
    };
    // The bounds have no height or no width here, and a plain point-in-rectangle test would accept
    // nothing. Each click lies 1 and 2 units off an end point, outside the bare bounds but within
    // the half size of 5.
    const Case cases[] = {
        {{{0, 500}, {300, 500}}, 301, 502},   // horizontal
        {{{200, 0}, {200, 400}}, 198, 401},   // vertical
    };
    for (const Case& c : cases) {
        CRun run;
        AddPoints(run.m_stitch, c.points);
        run.m_header.bounds = run.m_stitch.GetBounds();
        for (int mode : {0, 2}) {
            // A fresh request per mode keeps the nearest distance found in one search from
            // deciding the next.
            PointPickRequest request;
            request.searchMode = mode;
            request.boxHalfSize0 = 5.0;
            ObjectPath path;
            EXPECT_EQ(HitTestObjectStitches(&run, c.x, c.y, 0, 2, path, nullptr, request), 1)
                << "mode " << mode << " at " << c.x << "," << c.y;
        }
    }
}

TEST(ObjectStartEndPoints, NeedlePointsOrOutlinesByOutput) {
    CRun run;
    AddPoints(run.m_stitch, {{3, 4}, {8, 9}});
    CCurve curve;
    curve.AppendNode(10, 20, 0, 0);
    curve.AppendNode(30, 40, 0, 0);
    OutputParams embroidery;
    // The output decides whether a curve has start and end points: it has none for machine type 0,
    // but its first and last nodes serve for type 2 with data format 2002. The run's needle points
    // are used for type 0.
    embroidery.machine.nType = 0;
    OutputParams quilting;
    quilting.machine.nType = 2;
    quilting.machine.nDataFormat = 2002;
    struct Row {
        const char* name;
        CObject* obj;
        const OutputParams* out;
        int result;
        POINT first, last;
    } rows[] = {{"run, embroidery", &run, &embroidery, 1, {3, 4}, {8, 9}},
                {"curve, embroidery", &curve, &embroidery, 0, {-1, -1}, {-1, -1}},
                {"curve, quilting 2002", &curve, &quilting, 1, {10, 20}, {30, 40}}};
    for (const Row& r : rows) {
        // The -1 values show that a call returning 0 leaves both points untouched.
        POINT a{-1, -1}, b{-1, -1};
        EXPECT_EQ(GetObjectStartEndPoints(r.obj, *r.out, &a, &b), r.result) << r.name;
        EXPECT_EQ(a.x, r.first.x) << r.name;
        EXPECT_EQ(b.y, r.last.y) << r.name;
    }
}

TEST(GroupOrStitch, PathWalksAcrossBlocksAndMembers) {
    auto* a = new CRun;
    AddPoints(a->m_stitch, {{1, 0}});
    AddPoints(a->m_stitch, {{2, 0}});
    auto* b = new CRun;
    AddPoints(b->m_stitch, {{3, 0}});
    CGroup group;
    group.m_members.AddTail(a);
    group.m_members.AddTail(new CCurve);  // no needle points: passed over
    group.m_members.AddTail(b);
    ObjectPath path;
    // The steps below continue from this path, so the test stops here if it cannot be set up.
    ASSERT_EQ(AppendGroupOrStitchFirstPath(&group, path), 1);
    // Takes the path by value: the lookup needs the cursor at 0, and resetting it must not disturb
    // the path being walked. A missing point reads as -1.
    auto xAt = [&](ObjectPath p) {
        p.cursor = 0;
        const NeedlePoint* pt = GetGroupOrStitchPointAt(&group, p);
        return pt ? pt->x : -1;
    };
    EXPECT_EQ(xAt(path), 1);
    // The walk goes from 1 to 2 across blocks, then to 3 past the empty curve. A step beyond
    // either end returns 0 and leaves the path where it was, so the first step back from 3 gives
    // 2.
    const struct Step {
        bool forward;
        int result;
        int x;
    } steps[] = {{true, 1, 2}, {true, 1, 3}, {true, 0, 3}, {false, 1, 2}, {false, 1, 1}, {false, 0, 1}};
    int i = 0;
    for (const Step& s : steps) {
        const int r = s.forward ? GetGroupOrStitchNext(&group, path) : GetGroupOrStitchPrev(&group, path);
        EXPECT_EQ(r, s.result) << "step " << i;
        EXPECT_EQ(xAt(path), s.x) << "step " << i;
        ++i;
    }
    CCurve curve;
    ObjectPath none;
    EXPECT_EQ(GetGroupOrStitchNext(&curve, none), 0);
    EXPECT_EQ(GetGroupOrStitchPointAt(&curve, none), nullptr);
}

TEST(GroupOrStitch, PickingByRectangleAndClearingThePicks) {
    CRun run;
    AddPoints(run.m_stitch, {{0, 0}, {10, 10}, {100, 100}});
    run.m_header.bounds = run.m_stitch.GetBounds();
    // The rectangle holds (0, 0) and (10, 10) but not (100, 100), hence 2. Clearing reports the
    // same number.
    EXPECT_EQ(SelectObjectStitchesInRect(&run, RECT{-1, -1, 20, 20}, 0, nullptr), 2);
    EXPECT_EQ(HasGroupOrStitchPickedPoints(&run), 1);
    EXPECT_EQ(ClearGroupOrStitchPickedPoints(&run), 2);
    EXPECT_EQ(HasGroupOrStitchPickedPoints(&run), 0);
    // Picked again because the clear removed them. Mode 1 is tried before mode 0, which would
    // leave no picks to keep.
    SelectObjectStitchesInRect(&run, RECT{-1, -1, 20, 20}, 0, nullptr);
    // A rectangle away from the object: mode 0 drops the picks, mode 1 keeps them.
    EXPECT_EQ(SelectObjectStitchesInRect(&run, RECT{500, 500, 600, 600}, 1, nullptr), 0);
    EXPECT_EQ(HasGroupOrStitchPickedPoints(&run), 1);
    EXPECT_EQ(SelectObjectStitchesInRect(&run, RECT{500, 500, 600, 600}, 0, nullptr), 0);
    EXPECT_EQ(HasGroupOrStitchPickedPoints(&run), 0);
    run.m_header.visible = 0;  // not selectable
    EXPECT_EQ(SelectObjectStitchesInRect(&run, RECT{-1, -1, 20, 20}, 0, nullptr), 0);
}

TEST(ObjectPathHelpers, FirstSecondEqualsAndClear) {
    POSITION p[3];
    // Made-up positions 0x100, 0x110 and 0x120: distinct, not null, and here merely compared.
    for (int i = 0; i < 3; ++i) p[i] = reinterpret_cast<POSITION>(static_cast<uintptr_t>(0x100 + 16 * i));
    ObjectPath one;
    one.objectPos = p[2];
    one.Add(p[0]);
    EXPECT_EQ(one.GetFirst(), nullptr);  // one position is not enough
    ObjectPath two = one;
    two.Add(p[1]);
    EXPECT_EQ(two.GetFirst(), p[0]);
    EXPECT_EQ(two.GetSecond(), p[1]);
    ObjectPath same = two;
    same.cursor = 1;  // the cursor is no part of the address
    EXPECT_TRUE(two.Equals(same));
    // Same object, but one position against two, so the paths differ.
    EXPECT_FALSE(two.Equals(one));
    same.objectPos = nullptr;
    EXPECT_FALSE(two.Equals(same));
    two.Clear();
    EXPECT_EQ(two.count, 0);
    EXPECT_EQ(two.objectPos, p[2]);  // the object stays
}

TEST(GroupOrStitch, SelectionCountFunctionCodesAndTheLeadingAttribute) {
    auto* run = new CRun;
    AddPoints(run->m_stitch, {{0, 0}, {1, 1}, {2, 2}}, 4);
    run->m_stitch.Blocks().AddTail(new CNeedleStitch(4, 10));  // a trim
    auto* other = new CRun;
    AddPoints(other->m_stitch, {{5, 5}});
    CGroup group;
    group.m_members.AddTail(run);
    group.m_members.AddTail(other);

    int selected = -1;
    // With no selection the call returns 0 and puts the point count in the output: 3 points plus
    // the trim's one. The group adds the other run's point and gives 5.
    EXPECT_EQ(GetGroupOrStitchSelectedCount(run, &selected), 0);  // no selection: the point count
    EXPECT_EQ(selected, 4);
    EXPECT_EQ(GetGroupOrStitchSelectedCount(&group, &selected), 0);
    EXPECT_EQ(selected, 5);
    // The point is marked directly, so the stitch's own selection flag must be set by hand
    // afterwards. Once any member has a selection, the others no longer fall back to their point
    // count: the group gives 1, not 2.
    CStitch::BlockAt(run->m_stitch.Blocks(), run->m_stitch.Blocks().GetHeadPosition())
        ->Points()
        .GetHead()
        .SetSelected(1);
    run->m_stitch.SetHasSelection(1);
    EXPECT_EQ(GetGroupOrStitchSelectedCount(&group, &selected), 1);
    EXPECT_EQ(selected, 1);  // the unselected member adds nothing
    EXPECT_EQ(HasGroupOrStitchPointSelection(&group), 1);
    EXPECT_EQ(ClearGroupOrStitchPointSelection(&group), 1);
    EXPECT_EQ(HasGroupOrStitchPointSelection(&group), 0);

    EXPECT_EQ(HasGroupOrStitchFunctionCode(&group, 10), 1);
    EXPECT_EQ(HasGroupOrStitchFunctionCode(other, 10), 0);

    // The answer tells whether something changed. The group call already gave both members type 7,
    // so the repeat on one of them returns 0.
    EXPECT_EQ(SetGroupOrStitchType(&group, 7), 1);
    EXPECT_EQ(GetGroupOrStitchAttr(other, 1, 0), 7);
    EXPECT_EQ(SetGroupOrStitchType(other, 7), 0);  // nothing changed
}

}  // namespace test_file_objects_objectstitches_test
