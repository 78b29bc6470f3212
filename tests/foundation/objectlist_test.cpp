/*
 * Checks the functions that work on a plain CObList of drawing objects: finding and replacing by
 * role, linking guides to patterns, bounds, outline points, hit tests and copying curves. The role
 * in an object's style decides whether several of them take the object into account. A plain list
 * does not own its objects, so the fixture deletes those in its own list, and a test that fills
 * another list cleans that up itself. Links between lists are stored as positions, which mean
 * something only in the list they came from.
 */
#include "foundation/objectlist.h"

#include <gtest/gtest.h>

#include <vector>

#include "foundation/hittest.h"
#include "foundation/memarena.h"
#include "foundation/records_header.h"
#include "foundation/objectholder.h"
#include "objects/curves/altercurve.h"
#include "objects/curves/curve.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/curves/polyline.h"
#include "tests/objects/curvetestsupport.h"

namespace test_file_foundation_objectlist_test {

namespace {

// Builds an open polyline: unlike a closed outline, the first point is not repeated.
CPolyLine* Line(int role, std::initializer_list<POINT> pts) {
    auto* line = new CPolyLine;
    for (const POINT& p : pts) line->m_nodes.AddTail(CurveNode(p.x, p.y, 0, 0));
    line->ResetNodes();
    line->m_style.role = role;
    return line;
}

// The curves' hit tests flatten in the main work buffer.
class ObjectList : public WithWorkBuffer {
protected:
    void TearDown() override {
        // Objects still in the list are deleted here, so a test must not delete one without taking
        // it out first.
        DeleteAllObjects(list);
        WithWorkBuffer::TearDown();
    }
    CObList list;
};

TEST_F(ObjectList, LookupsByRole) {
    for (int role : {0, 1, 2, 1}) list.AddTail(Line(role, {{0, 0}, {10, 0}}));
    POSITION at = nullptr;
    // The number counts from 0 among objects of that role. With roles 0, 1, 2, 1, number 1 of role
    // 1 is the last object, at index 3.
    EXPECT_EQ(list.GetTail(), FindNthObjectByRole(list, 1, 1, &at));
    EXPECT_EQ(3, IndexOfPosition(list, at));
    EXPECT_EQ(0, IndexOfPosition(list, list.GetHeadPosition()));
    CObList other;
    // The null entry only serves to get a position that belongs to a different list, which must
    // give -1.
    other.AddTail(static_cast<CObject*>(nullptr));
    EXPECT_EQ(-1, IndexOfPosition(list, other.GetHeadPosition()));
    EXPECT_EQ(2, CountObjectsByRole(list, 1));
    // Role 1 occurs twice, numbers 0 and 1, so number 2 does not exist.
    EXPECT_EQ(nullptr, FindNthObjectByRole(list, 1, 2));

    CObject* replacement = Line(1, {{5, 5}});
    CObject* old = ReplaceNthObjectByRole(list, 1, 0, replacement);
    ASSERT_NE(nullptr, old);
    // The replaced object is handed back and no longer in the list, so the caller has to delete
    // it.
    delete old;
    EXPECT_EQ(replacement, FindFirstObjectByRole(list, 1));
    // Two role-1 objects: the second is the second rail; three: none.
    EXPECT_EQ(list.GetTail(), FindSecondRail(list));
    list.AddTail(Line(1, {{0, 0}}));
    EXPECT_EQ(nullptr, FindSecondRail(list));
}

TEST_F(ObjectList, PatternGuidesLinkTheirPattern) {
    CObList patterns;
    CObject* pattern = Line(0, {{0, 0}});
    // One call fills both lists: the pattern goes into patterns, and a new guide with role 700
    // goes into list.
    POSITION guide = AddObjectWithPatternLink(list, patterns, pattern, 700);
    ASSERT_NE(nullptr, guide);
    const ObjectStyle* style = GetObjectRoleField(list.GetAt(guide));
    ASSERT_NE(nullptr, style);
    EXPECT_EQ(700, style->role);
    // The link is a position in patterns, so it has to be looked up there and not in list.
    EXPECT_EQ(pattern, patterns.GetAt(style->patternLink));
    // The guide made here has no shape of its own.
    EXPECT_EQ(1, IsEmptyCurve(list.GetAt(guide)));

    CObject* second = Line(0, {{0, 0}});
    // This form takes a ready object as the guide. Both lines were made with role 0, so the 701
    // found below was set by the call.
    EXPECT_TRUE(AddObjectAsPatternGuide(list, patterns, Line(0, {{1, 1}}), second, 701));
    EXPECT_EQ(2, patterns.GetCount());
    EXPECT_EQ(701, GetObjectRoleField(list.GetTail())->role);
    // The fixture cleans up only list, so the two patterns are deleted here.
    DeleteAllObjects(patterns);
}

TEST_F(ObjectList, BoundsLeaveOutPointsAndCrossLines) {
    // With nothing but these three roles, the result is an all-zero rectangle.
    for (int role : {13, 14, 15}) list.AddTail(Line(role, {{0, 0}, {50, 50}}));
    RECT r = GetListBounds(list);
    EXPECT_TRUE(r.left == 0 && r.top == 0 && r.right == 0 && r.bottom == 0);
    list.AddTail(Line(1, {{10, 20}, {30, 40}}));
    r = GetListBounds(list);
    // If the earlier lines counted, left would be 0 and bottom 50.
    EXPECT_EQ(10, r.left);
    EXPECT_EQ(40, r.bottom);
}

TEST_F(ObjectList, OutlinePointsEndWithASeparator) {
    list.AddTail(Line(1, {{0, 0}, {10, 0}}));
    list.AddTail(Line(0, {{5, 5}, {6, 6}}));
    std::vector<char> buffer(4096);
    CMemArena arena;
    arena.Init(buffer.data(), buffer.size());
    int count = 0;
    EnginePoint* pts = CollectOutlinePoints(list, &arena, count);
    ASSERT_NE(nullptr, pts);
    // The line with role 1 gives two points plus the separator; the one with role 0 gives none.
    ASSERT_EQ(3, count);
    // The separator repeats the last point, x = 10, and its code 255 marks the end of an open
    // line.
    EXPECT_EQ(10, pts[2].x);
    EXPECT_EQ(255, pts[2].code);  // open
}

TEST_F(ObjectList, NearestHitInSearchModeTwo) {
    list.AddTail(Line(0, {{0, 0}, {0, 100}}));
    list.AddTail(Line(0, {{4, 0}, {4, 100}}));
    const struct {
        int mode;
        int winner;
    } rows[] = {{0, 0}, {2, 1}};
    for (const auto& row : rows) {
        HitTestInfo info;
        info.tolerance.mode = row.mode;
        info.tolerance.nodePickDistance = 5.0;
        info.tolerance.curvePickDistance = 5.0;
        info.tolerance.curveTolerance = 0.1;
        POSITION at = nullptr;
        EXPECT_GE(HitTestObjectList(list, 3, 50, nullptr, nullptr, info, &at, -1), 0) << row.mode;
        EXPECT_EQ(row.winner, IndexOfPosition(list, at)) << row.mode;
    }
}

// Curves are copied one for one, a two-sided curve as its two sides; other
// objects are left out.
TEST_F(ObjectList, CurveCopiesIncludeBothSidesOfATwoSidedCurve) {
    auto* curve = new CCurve;
    curve->m_nodes.AddTail(CurveNode(0, 0, 0, 0));
    curve->m_nodes.AddTail(CurveNode(100, 0, 0, 0));
    list.AddTail(curve);
    auto* sides = new CAlterCurve;
    for (int s = 0; s < 2; ++s) {
        // The sides lie at y = 200 and y = 300, so each copy can be recognised by the y of its
        // first node.
        sides->m_side[s].m_nodes.AddTail(CurveNode(0, 200 + s * 100, 0, 0));
        sides->m_side[s].m_nodes.AddTail(CurveNode(500, 200 + s * 100, 0, 0));
    }
    list.AddTail(sides);
    list.AddTail(Line(0, {{0, 0}, {10, 10}}));

    CObjectHolder holder;
    EXPECT_TRUE(CollectCurveCopies(list, holder));
    // One plain curve plus two sides; the polyline is not copied. The holder owns the copies,
    // while the originals stay in list.
    ASSERT_EQ(3, holder.m_objects.GetCount());
    int ys[3] = {};
    int i = 0;
    for (POSITION pos = holder.m_objects.GetHeadPosition(); pos; ++i) {
        CObject* copy = holder.m_objects.GetNext(pos);
        // The type has to be certain before the cast below, so a mismatch stops the test.
        ASSERT_EQ(ObjectType::Curve, ObjectTypeOf(copy));
        ys[i] = static_cast<CCurve*>(copy)->m_nodes.GetHead().y;
    }
    EXPECT_EQ(0, ys[0]);
    EXPECT_EQ(200, ys[1]);
    EXPECT_EQ(300, ys[2]);

    CObList onlyLines;
    onlyLines.AddTail(Line(0, {{0, 0}, {10, 10}}));
    CObjectHolder none;
    // Without a single curve to copy the function answers false.
    EXPECT_FALSE(CollectCurveCopies(onlyLines, none));
    DeleteAllObjects(onlyLines);
}

}  // namespace

}  // namespace test_file_foundation_objectlist_test
