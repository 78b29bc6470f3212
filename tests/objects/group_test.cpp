/*
 * The tests build small object trees on the heap from lines, circles, points and tapes, put them
 * in a CGroup, and check what the group's methods and the free dispatch functions do across nested
 * members. GroupOf and TapeOf supply most of the fixtures, and a member handed to a group is not
 * deleted separately while it stays there. Storage tests go through a byte vector, so single bytes
 * can be altered before loading. Path and stitch tests identify points by their x values, which is
 * why each tape in a group starts at its own x.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "foundation/objectcriteria.h"
#include "objects/shapes/circle.h"
#include "objects/curves/curve.h"
#include "objects/group.h"
#include "objects/shapes/line.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/dispatch/objectstitches.h"
#include "objects/shapes/point.h"
#include "stitch/needlepoint.h"
#include "stitch/stitchedit.h"
#include "stitchobjects/run.h"
#include "stitchobjects/tape.h"
#include "tests/support/archivebytes.h"
#include "view/drawcontext.h"

namespace test_file_objects_group_test {

namespace {

using testsupport::Bytes;

// Copies with memcpy because the offset need not be aligned for an int. There is no range check,
// so the caller must make sure that four bytes follow the offset.
int ReadInt(const Bytes& b, size_t at) {
    int v = 0;
    std::memcpy(&v, b.data() + at, 4);
    return v;
}

// Reads bytes into a group; the archive exception's cause, or none.
int LoadInto(CGroup& group, const Bytes& bytes) {
    try {
        // Only an archive exception is turned into a return value. Another exception leaves the
        // helper and makes GoogleTest fail the running test.
        testsupport::LoadWith(bytes, [&](CArchive& ar) { group.Serialize(ar); });
    } catch (const CArchiveException& e) {
        return e.m_cause;
    }
    return CArchiveException::none;
}

// Members keep the order of the list. The group comes from new, so the caller has to wrap it,
// delete it or add it to another group.
CGroup* GroupOf(std::initializer_list<CObject*> members) {
    auto* g = new CGroup;
    for (CObject* m : members) g->AddObject(m);
    return g;
}

CLine* LineAt(int x) { return new CLine(x, 0, x + 10, 10); }

// A tape of n points along x starting at x0; the point at selected (if any)
// is the selected one.
CTape* TapeOf(int n, int x0, int selected = -1) {
    auto* tape = new CTape;
    std::vector<POINT> pts;
    // With n = 3 and x0 = 100 the points are at x 100, 110 and 120.
    for (int i = 0; i < n; ++i) pts.push_back({x0 + i * 10, 0});
    // All points go into one block of colour 1, so an index within the block is also the index
    // within the tape.
    tape->m_stitch.Blocks().AddTail(new CNeedleStitch(pts.data(), n, 1));
    if (selected >= 0) {
        auto& points = CStitch::BlockAt(tape->m_stitch.Blocks(), tape->m_stitch.Blocks().GetHeadPosition())->Points();
        // The index counts from 0 and must be below n, since the position found is used without a
        // check.
        points.GetAt(points.FindIndex(selected)).SetSelected(1);
        // The container has a selection flag of its own beside the one in the point, and both are
        // set here by hand.
        tape->m_stitch.SetHasSelection(1);
    }
    // The block went straight into the list, so the flags and bounds are derived afterwards: first
    // those of the stitch container, then those of the tape around it.
    tape->m_stitch.RecalcFlags();
    tape->m_stitch.RecalcBounds();
    tape->UpdateBounds(1);
    return tape;
}

int PointsOf(CObject* obj) { return GetGroupOrStitchCount(obj); }

}  // namespace

TEST(Group, StoredRecordAndRoundTrip) {
    CGroup group;
    group.AddObject(new CLine(0, 0, 100, 50));
    group.AddObject(GroupOf({new CCircle(200, 200, 50.0), new CPOINT(5, 6)}));
    group.m_attr.words[0] = 5;
    group.m_attr.words[1] = 6;
    const Bytes bytes = testsupport::Store(group);
    // Byte 76 is the highest one read below, so at least 77 bytes are needed. The assertion stops
    // the test before a read past the end.
    ASSERT_GT(bytes.size(), 76u);
    EXPECT_EQ(ReadInt(bytes, 0), 1) << "group record version";
    EXPECT_EQ(ReadInt(bytes, 4), 0) << "header record version";
    EXPECT_EQ(ReadInt(bytes, 8), 10000) << "header type";
    // The header record fills bytes 4 to 63. The attribute record follows with its version and the
    // two words, 12 bytes in all, which puts the member list at 76.
    EXPECT_EQ(ReadInt(bytes, 64), 0) << "attribute record version";
    EXPECT_EQ(ReadInt(bytes, 68), 5);
    EXPECT_EQ(ReadInt(bytes, 72), 6);
    // Only direct members count: the line and the nested group make 2, while the circle and the
    // point belong to the inner list.
    EXPECT_EQ(bytes[76], 2) << "member count";

    CGroup read;
    ASSERT_EQ(LoadInto(read, bytes), CArchiveException::none);
    // Storing the loaded group again compares the whole record, including the header fields that
    // have no check of their own here.
    EXPECT_EQ(testsupport::Store(read), bytes);
    ASSERT_EQ(read.m_members.GetCount(), 2);
    EXPECT_EQ(GetObjectType(read.m_members.GetHead()), kTypeLine);
    auto* inner = static_cast<CGroup*>(read.m_members.GetTail());
    // This must be an assertion: the lines after it read the member list through the cast pointer,
    // which is valid only if the object really is a group.
    ASSERT_EQ(GetObjectType(inner), kTypeGroup);
    EXPECT_EQ(GetObjectType(inner->m_members.GetHead()), kTypeCircle);
    EXPECT_EQ(GetObjectType(inner->m_members.GetTail()), kTypePoint);
    EXPECT_EQ(read.m_attr.words[1], 6);

    std::unique_ptr<CGroup> clone(read.Clone());
    // The source still holds the pair 5, 6 at this point, so the zeros show that cloning copies
    // the members but not the pair.
    EXPECT_EQ(clone->m_attr.words[0], 0) << "a clone starts a new pair";
    EXPECT_EQ(clone->m_attr.words[1], 0);
    EXPECT_EQ(clone->m_members.GetCount(), 2);
}

TEST(Group, OnlyTheMembersAdvanceTheObjectCounter) {
    CGroup group;
    group.AddObject(LineAt(0));
    group.AddObject(LineAt(20));
    // The start value of -1 cannot pass for a count if the callback never runs.
    int counted = -1;
    testsupport::StoreWith([&](CArchive& ar) {
        group.Serialize(ar);
        // The counter is read inside the callback, while the archive still exists. Two lines in
        // one group give 2, so the group itself adds nothing.
        counted = ar.m_nObjectCounter;
    });
    EXPECT_EQ(counted, 2);
}

TEST(Group, BadRecordsFailTheLoad) {
    CGroup group;
    group.AddObject(LineAt(0));
    const Bytes good = testsupport::Store(group);
    Bytes version2 = good;
    // Byte 0 is the low byte of the group version, so this turns version 1 into 2 and leaves the
    // rest of the record intact.
    version2[0] = 2;
    Bytes attr1 = good;
    attr1[64] = 1;
    Bytes cut = good;
    // The last five bytes belong to the stored line, so the load gets through the group's own
    // fields and runs out of data in its member.
    cut.resize(cut.size() - 5);
    // A version-0 record has no attribute record.
    Bytes version0(good.begin(), good.begin() + 64);
    // The first 64 bytes hold the group version and the header. Bytes 64 to 75, the attribute
    // record, are left out, and the member list from 76 on is joined directly.
    version0[0] = 0;
    version0.insert(version0.end(), good.begin() + 76, good.end());
    struct Row {
        const char* name;
        Bytes bytes;
        int cause;
    } rows[] = {{"group version 2", version2, CArchiveException::badVersion},
                {"attribute version 1", attr1, CArchiveException::badVersion},
                {"cut short", cut, CArchiveException::endOfFile},
                {"version 0", version0, CArchiveException::none}};
    for (const Row& r : rows) {
        // Each row loads into a new group, so nothing left by a failed load can affect the next
        // row.
        CGroup read;
        EXPECT_EQ(LoadInto(read, r.bytes), r.cause) << r.name;
    }
    CGroup old;
    ASSERT_EQ(LoadInto(old, version0), CArchiveException::none);
    EXPECT_EQ(old.m_members.GetCount(), 1);
    // The two records can be equal only because the pair was never set in the group that was
    // stored first.
    EXPECT_EQ(testsupport::Store(old), good) << "written back as version 1 with the pair 0, 0";
}

TEST(Group, SimplifyUnwrapsSingleMemberNestings) {
    CLine* line = LineAt(0);
    // Both wrappers have one member, so the call goes through them to the line itself. The test
    // then deletes only the object that comes back.
    CObject* s = GroupOf({GroupOf({line})})->Simplify();
    EXPECT_EQ(s, line);
    delete s;
    // A group that holds nothing but an empty group has no object to give, so callers must expect
    // null.
    EXPECT_EQ(GroupOf({new CGroup})->Simplify(), nullptr);
    CGroup* two = GroupOf({GroupOf({LineAt(0)}), LineAt(5)});
    // Two members end the unwrapping at once: the group answers itself, and its first member stays
    // a group of one.
    EXPECT_EQ(two->Simplify(), two) << "only the outer level unwraps";
    delete two;
}

TEST(Group, HollowingKeepsTheNestingAndTheGroupObjects) {
    CLine *a = LineAt(0), *b = LineAt(10), *c = LineAt(20), *d = LineAt(30);
    CGroup* innermost = GroupOf({c});
    CGroup* inner = GroupOf({b, innermost});
    std::unique_ptr<CGroup> group(GroupOf({a, inner, d}));
    CObList leaves;
    // With 1 as the second argument the call goes down into member groups and answers the number
    // of leaves it moved: a, b, c and d.
    EXPECT_EQ(group->HollowInto(leaves, 1), 4);
    std::vector<CObject*> order;
    for (POSITION p = leaves.GetHeadPosition(); p;) order.push_back(leaves.GetNext(p));
    EXPECT_EQ(order, (std::vector<CObject*>{a, b, c, d}));
    // (null, inner(null, innermost(null)), null): the member groups stay.
    ASSERT_EQ(group->m_members.GetCount(), 3);
    // A null stays in the list where each leaf was, so the places are still there although the
    // objects have gone.
    EXPECT_EQ(group->m_members.GetHead(), nullptr);
    EXPECT_EQ(group->m_members.GetAt(group->m_members.FindIndex(1)), inner);
    EXPECT_EQ(group->m_members.GetTail(), nullptr);
    EXPECT_EQ(inner->m_members.GetHead(), nullptr);
    EXPECT_EQ(inner->m_members.GetTail(), innermost);
    // The places are counted through all levels: two in the outer group, one in inner and one in
    // innermost.
    EXPECT_EQ(group->CountHollowPlaces(), 4);
    // The leaves are no longer in the group, which now holds nulls in their places, so the list
    // that received them has to delete them.
    leaves.RemoveAndDeleteAll();

    // One level: member groups leave whole.
    CGroup* kept = GroupOf({LineAt(40)});
    std::unique_ptr<CGroup> outer(GroupOf({LineAt(50), kept}));
    CObList members;
    // With 0 only the direct members move, so the nested group counts as one object and keeps its
    // line.
    EXPECT_EQ(outer->HollowInto(members, 0), 2);
    EXPECT_EQ(members.GetTail(), kept);
    // Both empty places are in the outer group. The line inside the moved group is not a place of
    // this group any more.
    EXPECT_EQ(outer->CountHollowPlaces(), 2);
    members.RemoveAndDeleteAll();
}

TEST(Group, ReverseOrderReversesEveryLevel) {
    CLine *a = LineAt(0), *b = LineAt(10), *c = LineAt(20), *d = LineAt(30);
    CGroup* inner = GroupOf({b, c});
    std::unique_ptr<CGroup> group(GroupOf({a, inner, d}));
    // (a, (b, c), d) becomes (d, (c, b), a). The nested group is the middle one of three, so it
    // keeps its position while its own members change places.
    group->ReverseOrder();
    EXPECT_EQ(group->m_members.GetHead(), d);
    EXPECT_EQ(group->m_members.GetAt(group->m_members.FindIndex(1)), inner);
    EXPECT_EQ(group->m_members.GetTail(), a);
    EXPECT_EQ(inner->m_members.GetHead(), c);
    EXPECT_EQ(inner->m_members.GetTail(), b);
}

TEST(Group, BoundsHandleAndOffset) {
    CGroup group;
    auto* p = new CPOINT(-3, -3);
    group.AddObject(p);
    // The second point goes straight into the list, and the bounds of both points are then set by
    // hand, so the group's bounds run exactly from -3 to 0.
    group.m_members.AddTail(new CPOINT(0, 0));
    p->m_header.bounds = {-3, -3, -3, -3};
    static_cast<CPOINT*>(group.m_members.GetTail())->m_header.bounds = {0, 0, 0, 0};
    // Bounds (-3, -3, 0, 0): halves truncate toward zero.
    group.m_header.bounds = {-3, -3, 0, 0};
    DrawObjectHeader::UpdateCentre(&group.m_header, 1);
    // The sum -3 + 0 halves to -1.5 and becomes -1. Rounding down, as an arithmetic shift does,
    // would give -2.
    EXPECT_EQ(group.m_header.refX, -1);
    EXPECT_EQ(group.m_header.refY, -1);

    CGroup empty;
    empty.m_header.refX = 7;
    // Without members there are no bounds to centre on, so the call answers a zero right edge and
    // leaves the handle's 7 alone.
    const RECT r = empty.RecalcBounds();
    EXPECT_EQ(r.right, 0);
    EXPECT_EQ(empty.m_header.refX, 7) << "an empty group keeps its handle";

    // A zero stitch rectangle is recomputed after an offset.
    CGroup stitched;
    auto* run = new CRun;
    const POINT pts[] = {{0, 0}, {10, 0}, {20, 0}};
    run->m_stitch.Blocks().AddTail(new CNeedleStitch(pts, 3, 1));
    run->m_stitch.RecalcFlags();
    run->m_stitch.RecalcBounds();
    // Adding to the list directly leaves the group's stitch rectangle at zero, which is the state
    // this case needs before the offset.
    stitched.m_members.AddTail(run);
    EXPECT_EQ(stitched.m_rcStitch.right, 0);
    EXPECT_EQ(OffsetObject(&stitched, 100, 0), 1);
    RECT member;
    GetGroupOrStitchRect(run, member);
    EXPECT_TRUE(EqualRect(&stitched.m_rcStitch, &member)) << "recomputed from the members, not moved";
    EXPECT_EQ(stitched.m_rcStitch.right, 20);
}

TEST(Group, SelectionReachesTheMembers) {
    CLine* a = LineAt(0);
    CLine* b = LineAt(20);
    CGroup group;
    group.AddObject(a);
    group.AddObject(b);
    RECT out;
    for (int round = 0; round < 2; ++round) {
        // Each round compares with the state just before the call, so the check holds for
        // switching on as well as for switching off.
        const int first = group.m_bSelected;
        group.SelectByMode(1, &out, 2);
        EXPECT_NE(group.m_bSelected, first);
        EXPECT_EQ(a->m_bSelected, group.m_bSelected);
        EXPECT_EQ(b->m_bSelected, group.m_bSelected);
    }
    EXPECT_EQ(group.m_bSelected, 0) << "toggled twice: back to the start";
}

// The header-flag test of a group looks at its members too: a locked
// member makes the group count as locked.
TEST(Group, HeaderFlagTestReachesTheMembers) {
    CLine* a = LineAt(0);
    CLine* b = LineAt(20);
    b->m_header.locked = 1;
    CGroup group;
    group.AddObject(a);
    group.AddObject(b);
    // The group's own flag is clear, so the kLocked answers below can come only from the member b.
    EXPECT_EQ(0, group.m_header.locked);
    EXPECT_EQ(DrawObjectHeader::kLocked, TestObjectHeaderFlags(&group, nullptr, DrawObjectHeader::kLocked));
    // Passing the group itself as the second argument gives the same answer as passing null.
    EXPECT_EQ(DrawObjectHeader::kLocked, TestObjectHeaderFlags(&group, &group, DrawObjectHeader::kLocked));
    // The flag does not spread sideways: a is tested alone and knows nothing of its locked
    // neighbour.
    EXPECT_EQ(0, TestObjectHeaderFlags(a, nullptr, DrawObjectHeader::kLocked));
}

TEST(Group, PickTestsTheMembersOnlyInPreciseModes) {
    CGroup group;
    // The lines lie at y 0 and y 100, so the point (50, 50) is well inside the group's bounds but
    // 50 units from either member.
    group.AddObject(new CLine(0, 0, 100, 0));
    group.AddObject(new CLine(0, 100, 100, 100));
    PickRequest precise;
    precise.searchMode = 1;
    RECT out;
    EXPECT_EQ(SelectObjectAtPoint(&group, 50, 50, &out, 0, &precise, nullptr), 0) << "inside but on no member";
    PickRequest bounds;
    // In search mode 0 the bounds are enough, and the same point that failed above now hits the
    // group.
    bounds.searchMode = 0;
    EXPECT_EQ(SelectObjectAtPoint(&group, 50, 50, &out, 0, &bounds, nullptr), 1);
    PickRequest second;
    second.second = 1;
    EXPECT_EQ(SelectObjectAtPoint(&group, 50, 50, &out, 0, &second, nullptr), 0) << "never picks a group";
}

TEST(Group, FirstMemberDecidesSelectability) {
    CGroup group;
    group.AddObject(new CCircle(0, 0, 10.0));
    group.AddObject(LineAt(0));
    TypeSwitches types;
    // All types are switched off first, so that only lines and groups are let through and the
    // circle at the head is certain to be refused.
    std::memset(types.flags, 0, sizeof(types.flags));
    types.flags[TypeSwitches::PositionOfType(kTypeLine)] = 1;
    types.flags[TypeSwitches::kGroups] = 1;
    PickRequest filter;
    filter.pTypeFilter = &types;
    struct Row {
        int mode;
        int expected;
    } rows[] = {{1, 0}, {0, 0}, {3, 1}};
    for (const Row& r : rows) {
        // In modes 1 and 0 the refused circle decides for the whole group, although a permitted
        // line follows it. Mode 3 accepts the group all the same.
        filter.requestMode = r.mode;
        EXPECT_EQ(IsObjectSelectable(&group, &filter), r.expected) << "mode " << r.mode;
    }
}

TEST(Group, FirstSelectedPointIndexAddsEarlierMembers) {
    CGroup group;
    group.AddObject(TapeOf(120, 0));
    group.AddObject(TapeOf(20, 2000, 7));
    int index = -1;
    EXPECT_EQ(group.GetFirstSelectedPointIndex(index), 1);
    // The index runs on through the members: 120 points in the first tape plus index 7 in the
    // second give 127.
    EXPECT_EQ(index, 127);
}

TEST(Group, SplitAtTheCurrentPoint) {
    struct Row {
        const char* name;
        // Selecting point 2 of 5 cuts the tape into points 0 to 2 and 2 to 4, so the shared point
        // appears on both sides and 5 points become 3 + 3. Selecting the last point, 4, needs no
        // cut: the whole tape goes to the first group and the answer is 3 instead of 2.
        int selected;  // in the second member of 5 points
        int answer;
        std::vector<int> first;   // point counts of the first group's members
        std::vector<int> second;  // and of the second's
    } rows[] = {{"inside the second", 2, 2, {3, 3}, {3, 4}}, {"at its last point", 4, 3, {3, 5}, {4}}};
    for (const Row& r : rows) {
        // The source group is built anew for each row, so a row never depends on what the split
        // before it did to the members.
        CGroup group;
        group.AddObject(TapeOf(3, 0));
        group.AddObject(TapeOf(5, 100, r.selected));
        group.AddObject(TapeOf(4, 200));
        CGroup first, second;
        EXPECT_EQ(group.SplitAtCurrentPoint(&first, &second), r.answer) << r.name;
        std::vector<int> a, b;
        for (POSITION p = first.m_members.GetHeadPosition(); p;) a.push_back(PointsOf(first.m_members.GetNext(p)));
        for (POSITION p = second.m_members.GetHeadPosition(); p;) b.push_back(PointsOf(second.m_members.GetNext(p)));
        EXPECT_EQ(a, r.first) << r.name;
        EXPECT_EQ(b, r.second) << r.name;
    }
}

TEST(Group, StitchQueriesOverMembers) {
    CGroup lineOnly;
    lineOnly.AddObject(LineAt(0));
    EXPECT_EQ(IsGroupOrStitchEmpty(&lineOnly), 0) << "a line has no container";
    CGroup empty;
    EXPECT_EQ(IsGroupOrStitchEmpty(&empty), 1);
    CGroup two;
    // Both tapes start with a selected point, so the selection left in the second shows that the
    // call stops after the first member it clears.
    two.AddObject(TapeOf(3, 0, 1));
    two.AddObject(TapeOf(3, 50, 1));
    EXPECT_EQ(ClearGroupOrStitchPointSelection(&two), 1);
    EXPECT_EQ(HasGroupOrStitchPointSelection(two.m_members.GetHead()), 0);
    EXPECT_EQ(HasGroupOrStitchPointSelection(two.m_members.GetTail()), 1) << "only the first is cleared";
}

namespace {

// The x of the needle point that a path into the group names.
int XAt(CGroup& group, ObjectPath path) {
    // The path is a copy, so resetting the cursor makes the lookup start at the first step without
    // disturbing the caller's path. An answer of -1 means that no point was found.
    path.cursor = 0;
    const NeedlePoint* pt = GetGroupOrStitchPointAt(&group, path);
    return pt ? pt->x : -1;
}

}  // namespace

TEST(GroupPaths, MemberStepsAndTheMemberAPathNames) {
    // (tape A: 0,10,20) (line) (group (tape B: 500,510))
    CGroup group;
    group.AddObject(TapeOf(3, 0));
    group.AddObject(LineAt(100));
    group.AddObject(GroupOf({TapeOf(2, 500)}));
    ObjectPath onA;
    ASSERT_EQ(AppendGroupOrStitchFirstPath(&group, onA), 1);

    struct Row {
        const char* name;
        bool fromLastOfB;  // else from the first point of A
        bool forward;
        int answer;
        int x;  // of the point named afterwards (the start when refused)
    } rows[] = {{"A on past the line into the nested B", false, true, 1, 500},
                {"before A there is nothing", false, false, 0, 0},
                {"B back past the line onto A's last point", true, false, 1, 20},
                {"after B there is nothing", true, true, 0, 510}};
    for (const Row& r : rows) {
        ObjectPath path;
        if (r.fromLastOfB) {
            // The last path of the group leads to x 510, because B is the last member that has
            // points.
            ASSERT_EQ(AppendGroupOrStitchLastPath(&group, path), 1);
        } else {
            path = onA;
        }
        const ObjectPath before = path;
        // These steps go from member to member, not from point to point. Forward from A's first
        // point skips 10 and 20 and lands on 500; backward from 510 skips 500 and lands on A's
        // last point, 20.
        const int answer = r.forward ? group.PathToNextPoint(path, 0) : group.PathToPrevPoint(path, 0);
        EXPECT_EQ(answer, r.answer) << r.name;
        EXPECT_EQ(XAt(group, path), r.x) << r.name;
        // A refused step must leave the path as it was, so that the caller can go on using it.
        if (!answer) { EXPECT_TRUE(path.Equals(before)) << r.name; }
    }

    ObjectPath toLine;
    POSITION linePos = group.m_members.FindIndex(1);
    toLine.Add(linePos);
    EXPECT_EQ(group.GetMemberAtPath(toLine, 0), group.m_members.GetAt(linePos));
    EXPECT_EQ(group.GetStitchMemberAtPath(toLine, 0), nullptr) << "a line is not a stitch member";
    ObjectPath toB;
    ASSERT_EQ(AppendGroupOrStitchLastPath(&group, toB), 1);
    CObject* nested = group.m_members.GetTail();
    // The search goes down through the nested group and answers tape B itself, not the group that
    // holds it.
    EXPECT_EQ(group.GetStitchMemberAtPath(toB, 0), static_cast<CGroup*>(nested)->m_members.GetHead());
    ObjectPath stranger;
    // The position comes from another list, so the lookup has to find that it is none of its own
    // members and answer null.
    stranger.Add(onA.positions[1]);  // a block position, not a member
    EXPECT_EQ(group.GetMemberAtPath(stranger, 0), nullptr);
}

TEST(GroupPaths, SelectLastPointSkipsMembersWithoutPoints) {
    CGroup group;
    group.AddObject(TapeOf(3, 0));
    group.AddObject(GroupOf({TapeOf(2, 500)}));
    group.AddObject(LineAt(900));
    ObjectPath path;
    // The line at the tail has no points, so the search goes back to the nested group and takes
    // the last point of its tape.
    ASSERT_EQ(group.SelectLastPoint(path), 1);
    EXPECT_EQ(XAt(group, path), 510);
    auto* nested = static_cast<CGroup*>(group.m_members.GetAt(group.m_members.FindIndex(1)));
    CObject* b = nested->m_members.GetHead();
    EXPECT_EQ(HasGroupOrStitchPointSelection(b), 1);
    EXPECT_EQ(HasGroupOrStitchPointSelection(group.m_members.GetHead()), 0);
    CGroup linesOnly;
    linesOnly.AddObject(LineAt(0));
    ObjectPath none;
    EXPECT_EQ(linesOnly.SelectLastPoint(none), 0);
    // A refused call leaves no partial steps in the path.
    EXPECT_EQ(none.count, 0);
}

TEST(GroupStitches, TidyTestsBeforeItChanges) {
    // Steps of 10 and then 2: the 2-unit stitch is shorter than the rule's 5.
    auto make = [] {
        auto* g = new CGroup;
        g->AddObject(TapeOf(3, 0));
        auto* short_ = new CTape;
        // The steps are 2 and 18 units long, so only the first is too short.
        const POINT pts[] = {{100, 0}, {102, 0}, {120, 0}};
        short_->m_stitch.Blocks().AddTail(new CNeedleStitch(pts, 3, 1));
        short_->m_stitch.RecalcBounds();
        short_->UpdateBounds(1);
        g->AddObject(short_);
        return std::unique_ptr<CGroup>(g);
    };
    ShortStitchState rule;
    rule.enabled = 1;
    // Lengths are compared squared: the limit of 5 is written as 25, the short step gives 4, and
    // the steps of 10 in the other tape give 100.
    rule.minLengthSquared = 25;
    auto tested = make();
    // The rule is passed as a modifiable object, so each run gets its own copy and cannot be
    // affected by the run before it.
    ShortStitchState testRule = rule;
    EXPECT_EQ(tested->TidyPoints(testRule, 1), 1);
    EXPECT_EQ(tested->CountPoints(), 6) << "a test changes nothing";
    auto applied = make();
    ShortStitchState applyRule = rule;
    EXPECT_EQ(applied->TidyPoints(applyRule, 0), 1);
    // One point of the six is dropped to remove the short step.
    EXPECT_EQ(applied->CountPoints(), 5);
    ShortStitchState off;
    EXPECT_EQ(make()->TidyPoints(off, 0), 0) << "a rule that is off";
}

TEST(GroupStitches, RenumberJoinsNeighbouringBlocksOfOneColour) {
    CGroup group;
    CTape* tape = TapeOf(2, 0);
    const POINT more[] = {{40, 0}, {50, 0}};
    // The new block has colour 1 like the one before it, which is the condition for joining them.
    tape->m_stitch.Blocks().AddTail(new CNeedleStitch(more, 2, 1));
    group.AddObject(GroupOf({tape}));
    int first = -1, last = -1;
    EXPECT_EQ(group.RenumberStitches(&first, &last), 1);
    // Two blocks of two points become one block of four: the border between them goes, the points
    // stay. The tape is reached through a nested group.
    EXPECT_EQ(tape->m_stitch.Blocks().GetCount(), 1);
    EXPECT_EQ(group.CountPoints(), 4);
    // Both values are set back to -1, so the second call starts from the same input as the first.
    first = last = -1;
    EXPECT_EQ(group.RenumberStitches(&first, &last), 0) << "already in normal form";
}

TEST(GroupStitches, CopySelectionSkipsTheTarget) {
    CGroup group;
    CTape* a = TapeOf(3, 0);
    CTape* target = TapeOf(3, 500);
    group.AddObject(a);
    group.AddObject(GroupOf({target}));
    for (CTape* t : {a, target}) {
        t->m_stitch.SetAllPicked(1);
        // Picks are recorded in the points and also in a flag of the container, so the fixture
        // sets both.
        t->m_stitch.SetHasPicked(1);
    }
    group.CopySelection(target->m_stitch);
    // The target is itself a picked member of the group. Its own 3 points plus 3 from A make 6;
    // copying itself as well would make 9.
    EXPECT_EQ(target->m_stitch.GetPointCount(), 6) << "A's three points, not its own again";
    EXPECT_EQ(target->m_stitch.GetLastPoint(0)->x, 20);
}

namespace {

// Answers a reference into the first block, so tests can change the point in place. The index
// counts from 0 and has to lie within that block.
NeedlePoint& PointOf(CTape* tape, int i) {
    auto& pts = CStitch::BlockAt(tape->m_stitch.Blocks(), tape->m_stitch.Blocks().GetHeadPosition())->Points();
    return pts.GetAt(pts.FindIndex(i));
}

// (A: three picked stitches, group(B: stitch, picked jump, stitch)).
std::unique_ptr<CGroup> GroupWithPickedJump(CTape** b) {
    CTape* a = TapeOf(3, 0);
    *b = TapeOf(3, 500);
    a->m_stitch.SetAllPicked(1);
    a->m_stitch.SetHasPicked(1);
    // Only this point of B is picked, and only it has the jump kind, so a search for picked jumps
    // has exactly one match.
    PointOf(*b, 1).kind = kPointJump;
    PointOf(*b, 1).SetPicked(1);
    (*b)->m_stitch.SetHasPicked(1);
    // The group takes over both tapes, so the pointer handed out through b is good only while the
    // returned group lives.
    auto group = std::make_unique<CGroup>();
    group->AddObject(a);
    group->AddObject(GroupOf({*b}));
    return group;
}

}  // namespace

TEST(GroupStitches, SelectedPointsOfAKindFoundAndRecodedWithinTheBudget) {
    struct Row {
        const char* name;
        int budget;
        int hit;
    };
    // The budget is used up by picked points, whether they match or not. A's three stitches come
    // first, so the jump is the fourth point and needs a budget of 4.
    const Row rows[] = {
        {"the jump lies within the budget", 4, 1},
        {"A's three picked points use the budget up", 3, 0},
        {"no budget", 0, 0},
    };
    for (const Row& row : rows) {
        CTape* b = nullptr;
        auto group = GroupWithPickedJump(&b);
        // The search and the change each get their own counter, because both take it by pointer
        // and can use it up.
        int probe = row.budget;
        EXPECT_EQ(group->HitSelection(&probe, kPointJump, kCodeNone), row.hit) << row.name;
        int budget = row.budget;
        // Picked jumps without a code become stitches with code 15, but only as far as the budget
        // reaches.
        group->DragSelectedPoint(kPointJump, kCodeNone, kPointStitch, 15, &budget);
        EXPECT_EQ(PointOf(b, 1).kind, row.hit ? kPointStitch : kPointJump) << row.name;
        EXPECT_EQ(PointOf(b, 1).code, row.hit ? 15 : kCodeNone) << row.name;
        EXPECT_EQ(PointOf(b, 0).kind, kPointStitch) << row.name << ": unpicked points keep theirs";
    }
}

TEST(GroupStitches, StitchCommandReachesEveryMemberFromTheLast) {
    CTape* a = TapeOf(2, 0);
    CTape* b = TapeOf(2, 100);
    CGroup group;
    group.AddObject(a);
    group.AddObject(GroupOf({b, LineAt(300)}));
    EXPECT_EQ(group.ApplyStitchCommand(4), 0) << "not a sequin code";
    // The refused code must leave the points untouched, so the first one still has no code.
    EXPECT_EQ(a->m_stitch.GetFirstPoint(0)->code, kCodeNone);
    EXPECT_EQ(group.ApplyStitchCommand(51), 1);
    for (CTape* t : {a, b}) {
        EXPECT_EQ(t->m_stitch.GetFirstPoint(0)->code, 51);
        EXPECT_EQ(t->m_stitch.GetLastPoint(0)->code, 51);
    }
    CGroup lines;
    lines.AddObject(LineAt(0));
    // A group of lines has no stitches to change, so the answer is 0.
    EXPECT_EQ(lines.ApplyStitchCommand(15), 0);
}

TEST(GroupStitches, CollectedBlocksMoveInMemberOrder) {
    CTape* a = TapeOf(2, 0);
    CTape* b = TapeOf(2, 100);
    const POINT more[] = {{200, 0}, {210, 0}};
    // The second block has another colour, so B brings two blocks and the order within a member is
    // checked too.
    b->m_stitch.Blocks().AddTail(new CNeedleStitch(more, 2, 2));
    CGroup group;
    group.AddObject(a);
    group.AddObject(GroupOf({LineAt(500), b}));
    CStitch target;
    ASSERT_TRUE(group.CollectStitchBlocks(target));
    // One block from A and two from B arrive, with the line between them passed over.
    ASSERT_EQ(target.Blocks().GetCount(), 3);
    const int firstX[] = {0, 100, 200};
    int i = 0;
    for (POSITION p = target.Blocks().GetHeadPosition(); p; ++i)
        EXPECT_EQ(static_cast<CNeedleStitch*>(target.Blocks().GetNext(p))->Points().GetHead().x, firstX[i]) << i;
    // The blocks are moved, not copied, so the source tapes end up empty and a second call finds
    // nothing.
    EXPECT_TRUE(a->m_stitch.Blocks().IsEmpty());
    EXPECT_TRUE(b->m_stitch.Blocks().IsEmpty());
    EXPECT_FALSE(group.CollectStitchBlocks(target)) << "nothing left to take";
}

}  // namespace test_file_objects_group_test
