/*
 * Runs grouping, ordering, colouring, transforms, layer changes, deletion passes and marked stitch
 * edits on a small document with a view, and checks that undo and redo bring back what was there.
 * The usual path is to add objects, select some, run the operation inside Recorded so that an undo
 * context is open, and compare design snapshots taken before and after it with those after
 * UndoLastStep and RedoNextStep. The step count from Recorded tells whether the operation recorded
 * anything at all. Object indices shift when objects are grouped, removed or reordered, so a test
 * selects anew before its next operation on a selection.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/colorblocks.h"
#include "document/drawingdoc.h"
#include "document/layer.h"
#include "document/undorecord.h"
#include "foundation/records_header.h"
#include "foundation/settings.h"
#include "geometry/matrix.h"
#include "objects/group.h"
#include "objects/shapes/line.h"
#include "objects/curves/polyline.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/dispatch/objectstitches.h"
#include "stitch/needlestitch.h"
#include "stitchobjects/tape.h"
#include "undofixture.h"
#include "view/drawingview.h"

namespace test_file_document_groupundo_test {

namespace {

using undotest::ColouredTape;
using undotest::DocWithView;

// These numbers go to SetUndoContext as the type of the step, and the recorded step carries a type
// in m_nNumber. The two can differ: a step opened as 1 is recorded as 4 when its matrix is a pure
// offset.
constexpr int kTransformType = 1;
// A move is kept as the axis-aligned transform step, with a snapshot of
// each object it moves.
constexpr int kMoveType = 4;
constexpr int kColourType = 5;
constexpr int kOutlineType = 6;
constexpr int kReorderType = 1100;
constexpr int kReverseType = 1101;
constexpr int kGroupType = 1200;
constexpr int kUngroupType = 1201;
constexpr int kUngroupAllType = 1202;

// Keeps the front-of-order option as it was.
struct FrontOption {
    // The member initialiser runs before the constructor body, so saved already holds the old
    // global value when the body overwrites it. The destructor puts that value back even when a
    // fatal assertion leaves the test early.
    int saved = m_bObjOrderFrontAsListHead;
    explicit FrontOption(int value) { m_bObjOrderFrontAsListHead = value; }
    ~FrontOption() { m_bObjOrderFrontAsListHead = saved; }
};

// Exactly these objects selected, and nothing current.
void Select(DocWithView& d, std::initializer_list<ObjectIndexPair> pairs) {
    d.doc.DeselectAll();
    for (const ObjectIndexPair& p : pairs) SelectDrawObject(d.At(p.layer, p.object), 1, nullptr);
    // SelectDrawObject is given the object and not the view, so the view's count is set by hand
    // here. It is the number of pairs passed in, which means that a pair listed twice would be
    // counted twice.
    d.view->m_nSelCount = static_cast<int>(pairs.size());
}

void MakeCurrent(DocWithView& d, ObjectIndexPair pair) {
    ObjectPos pos;
    // A fatal assertion inside a helper returns from the helper only. The calling test goes on,
    // with the current object as DeselectAll or an earlier call left it.
    ASSERT_TRUE(d.doc.IndicesToPos(pair, pos, 1));
    d.doc.SetCurrentPos(pos.layer, pos.object);
}

std::vector<CObject*> Objects(DocWithView& d, int layer) {
    std::vector<CObject*> out;
    // The result holds the objects' own addresses in list order. Comparing two such vectors
    // therefore checks that the very same objects are back in their places, which equal contents
    // alone would not show.
    const CObList& list = d.Layer(layer)->m_objects;
    for (POSITION p = list.GetHeadPosition(); p;) out.push_back(list.GetNext(p));
    return out;
}

CUndoRecord* LastStep(DocWithView& d) {
    // New steps are added at the tail, so the tail is the step recorded last. The record still
    // belongs to the undo list and must not be deleted by the caller.
    return d.view->Editing().m_undoList.IsEmpty() ? nullptr : static_cast<CUndoRecord*>(d.view->Editing().m_undoList.GetTail());
}

CGroup* GroupOf(std::initializer_list<CObject*> members) {
    auto* g = new CGroup;
    for (CObject* m : members) g->AddObject(m);
    return g;
}

// Runs op inside a recording context of the type; the number of steps it
// recorded.
template <class Op>
int Recorded(DocWithView& d, int type, Op&& op) {
    // The context is open only while op runs and is cleared with zeros afterwards, so setup and
    // checks outside op are not recorded under this type. The result is the growth of m_nUndoDone:
    // 0 when op found nothing to change, 1 when it recorded a single step.
    const int before = d.view->Editing().m_nUndoDone;
    d.doc.SetUndoContext(1, type, 0);
    op();
    d.doc.SetUndoContext(0, 0, 0);
    return d.view->Editing().m_nUndoDone - before;
}

}  // namespace

TEST(GroupUndo, GroupingPlacesTheGroupAndUndoRedoRestore) {
    struct Row {
        const char* name;
        int front;
        std::initializer_list<ObjectIndexPair> selected;
        ObjectIndexPair current;
        ObjectIndexPair group;
    };
    // The expected place is counted after the selected objects have left their lists. In the first
    // row the last selected object is {1, 1}; with {1, 0} gone as well, its place becomes {1, 0}.
    // In the third row the current object is {0, 1}, but {0, 0} before it is also taken out, so
    // the group lands at {0, 0}.
    const Row rows[] = {
        {"front at the list end: where the last one was", 0, {{0, 1}, {1, 0}, {1, 1}}, {0, 1}, {1, 0}},
        {"front at the list head: where the current one was", 1, {{0, 1}, {1, 0}, {1, 1}}, {0, 1}, {0, 1}},
        {"the object before the current one selected too", 1, {{0, 0}, {0, 1}, {1, 0}}, {0, 1}, {0, 0}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FrontOption option(row.front);
        DocWithView d;
        d.AddLines(0, 3);
        d.AddLines(1, 3, 100);
        const auto before = d.Design();
        Select(d, row.selected);
        MakeCurrent(d, row.current);
        CGroup* group = nullptr;
        ASSERT_EQ(Recorded(d, kGroupType, [&] { group = d.doc.GroupSelection(); }), 1);
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(group->m_members.GetCount(), 3);
        EXPECT_EQ(d.At(row.group.layer, row.group.object), group);
        EXPECT_EQ(d.doc.GetCurrentObject(), group);
        EXPECT_EQ(d.view->m_nSelCount, 1);
        const auto after = d.Design();
        ASSERT_EQ(d.view->Editing().UndoLastStep(), 1);
        EXPECT_EQ(d.Design(), before);
        ASSERT_EQ(d.view->Editing().RedoNextStep(), 1);
        EXPECT_EQ(d.Design(), after);
    }
}

TEST(GroupUndo, OneSelectedObjectGroupsNothing) {
    DocWithView d;
    d.AddLines(0, 2);
    Select(d, {{0, 1}});
    MakeCurrent(d, {0, 1});
    // A single object is not wrapped in a group: the call returns null, no step is recorded
    // although a context is open, and the layer keeps both lines.
    EXPECT_EQ(Recorded(d, kGroupType, [&] { EXPECT_EQ(d.doc.GroupSelection(), nullptr); }), 0);
    EXPECT_EQ(d.Layer(0)->m_objects.GetCount(), 2);
}

TEST(GroupUndo, UngroupingByOneLevelOrAllAndUndoRestoresTheNesting) {
    struct Row {
        const char* name;
        int all;
        int type;
        std::vector<int> types;  // of layer 0 afterwards
    };
    const Row rows[] = {
        {"one level keeps the member group", 0, kUngroupType, {kTypeLine, kTypeGroup, kTypeLine}},
        {"all levels leave plain objects", 1, kUngroupAllType, {kTypeLine, kTypeLine, kTypeLine, kTypeLine}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        DocWithView d;
        d.AddLines(0, 1);
        // Layer 0 now holds a line and a group, which contains a group of two lines and one more
        // line. Opening one level puts two objects in place of the outer group, three in the layer
        // with the first line; opening all levels puts three there, four in all.
        d.Layer(0)->AddObject(GroupOf({GroupOf({new CLine(20, 0, 30, 10), new CLine(40, 0, 50, 10)}),
                                       new CLine(60, 0, 70, 10)}));
        d.AddLines(1, 1, 100);
        const auto before = d.Design();
        Select(d, {{0, 1}});
        int selected = 0;
        ASSERT_EQ(Recorded(d, row.type, [&] { selected = d.doc.UngroupSelectionLevels(row.all); }), 1);
        std::vector<int> types;
        for (CObject* obj : Objects(d, 0)) types.push_back(GetObjectType(obj));
        EXPECT_EQ(types, row.types);
        // The call returns how many objects came out of the group. The line at index 0 was in the
        // layer before and was not selected, hence the minus one: 2 for one level and 3 for all
        // levels.
        EXPECT_EQ(selected, static_cast<int>(row.types.size()) - 1);
        const auto after = d.Design();
        ASSERT_EQ(d.view->Editing().UndoLastStep(), 1);
        EXPECT_EQ(d.Design(), before);
        ASSERT_EQ(d.view->Editing().RedoNextStep(), 1);
        EXPECT_EQ(d.Design(), after);
        // Undoing once more after the redo shows that the redo leaves the step usable, and that
        // the nesting can be rebuilt from objects that have already been taken apart a second
        // time.
        ASSERT_EQ(d.view->Editing().UndoLastStep(), 1);
        EXPECT_EQ(d.Design(), before);
    }
}

// With the stitch browsing shown, grouping and ungrouping move objects into
// new list nodes; the stitch cursor stays on the same needle point.
TEST(GroupUndo, BrowsingCursorStaysOnTheDesignAfterGroupingAndUngrouping) {
    struct Row {
        const char* name;
        bool group;
    };
    const Row rows[] = {{"group", true}, {"ungroup", false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        DocWithView d;
        if (row.group) {
            d.Layer(0)->AddObject(ColouredTape(1));
            d.Layer(0)->AddObject(ColouredTape(2));
        } else {
            d.Layer(0)->AddObject(GroupOf({ColouredTape(1), ColouredTape(2)}));
        }
        d.Layer(0)->AddObject(ColouredTape(3));
        d.doc.RecalcExtent(nullptr, 1, 1);
        if (row.group) Select(d, {{0, 0}, {0, 1}});
        else Select(d, {{0, 0}});
        MakeCurrent(d, {0, 0});
        d.view->ToolChoice().m_bBrowsingDisplay = 1;
        d.view->m_cursor.Reset(0);
        // The total is 6 in both rows, whether the first two tapes lie directly in the layer or
        // inside a group. The cursor therefore walks into groups and counts the points of their
        // members.
        ASSERT_EQ(d.view->m_cursor.GetTotal(), 6);
        ASSERT_TRUE(d.view->m_cursor.GoToStitch(3));
        // The address of the needle point is kept, not its coordinates. The comparison after the
        // operation holds only if the tape itself, with its points, was moved into or out of the
        // group; a copied tape would have its points at other addresses.
        const NeedlePoint* point = d.view->m_cursor.GetCurrentPoint();
        ASSERT_NE(point, nullptr);
        if (row.group) ASSERT_NE(d.doc.GroupSelection(), nullptr);
        else ASSERT_EQ(d.doc.UngroupSelectionLevels(0), 2);
        EXPECT_EQ(d.view->m_cursor.GetCurrentPoint(), point);
        EXPECT_EQ(d.view->m_cursor.GetCurrent(), 3);
        EXPECT_EQ(d.view->m_cursor.GetTotal(), 6);
    }
}

TEST(GroupUndo, UngroupingAnEmptyGroupDeletesIt) {
    DocWithView d;
    d.AddLines(0, 1);
    d.Layer(0)->AddObject(new CGroup);
    Select(d, {{0, 1}});
    // The result is 0 because no member comes out, although the design does change. A caller
    // cannot tell from this 0 that nothing happened; here the object count, down from 2 to 1,
    // shows that the group is gone.
    EXPECT_EQ(d.doc.UngroupSelection(), 0);
    EXPECT_EQ(d.Layer(0)->m_objects.GetCount(), 1);
}

TEST(GroupUndo, RegroupRefusesTemplatesThatDoNotFit) {
    DocWithView d;
    d.AddLines(0, 3);
    CObList templates;
    auto* shape = new CGroup;
    // A template is a group with null entries as placeholders, one for each object it is to take
    // in, so this one fits exactly two. The cast is needed because AddTail is overloaded for an
    // object and for a whole list, and a bare nullptr would be ambiguous.
    shape->m_members.AddTail(static_cast<CObject*>(nullptr));
    shape->m_members.AddTail(static_cast<CObject*>(nullptr));
    templates.AddTail(shape);
    CObList out;
    const undotest::Pairs groups{{0, 0}};
    // The first call offers three objects for two placeholders. The second offers the right
    // number, but index 7 does not exist in a layer of three. Both have to be refused before
    // anything is moved, which the unchanged count of 3 confirms.
    EXPECT_EQ(d.doc.RegroupAtIndices(groups, undotest::Pairs{{0, 0}, {0, 1}, {0, 2}}, templates, out), 0);
    EXPECT_EQ(d.doc.RegroupAtIndices(groups, undotest::Pairs{{0, 0}, {0, 7}}, templates, out), 0);
    EXPECT_EQ(d.Layer(0)->m_objects.GetCount(), 3);
    // A group whose members do not match the member pairs is left whole.
    d.Layer(0)->AddObject(GroupOf({new CLine(0, 0, 1, 1)}));
    CObList none;
    // The group at index 3 has one member while two member pairs are given. The refusal must come
    // before the group is opened, so it is still a group afterwards and nothing was put in the
    // output list.
    EXPECT_EQ(d.doc.UngroupAtIndices(undotest::Pairs{{0, 3}}, undotest::Pairs{{0, 3}, {0, 4}}, none, 0), 0);
    EXPECT_EQ(GetObjectType(d.At(0, 3)), kTypeGroup);
    EXPECT_TRUE(none.IsEmpty());
    while (!templates.IsEmpty()) delete templates.RemoveHead();
}

// Grouping, ungrouping and the steps recorded on the group or its members
// in between, undone and redone in any mix: each step finds the objects
// and the copies it recorded, because the group and its members stay the
// same objects throughout.
TEST(GroupUndo, StepsOnAGroupAndItsMembersSurviveUndoAndRedo) {
    struct Row {
        const char* name;
        bool scaleLineFirst;
        bool ungroupAtEnd;
    };
    const Row rows[] = {
        {"group, scale the group", false, false},
        {"scale a member, group, scale the group", true, false},
        {"scale a member, group, scale the group, ungroup", true, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        DocWithView d;
        const POINT pts[] = {{0, 0}, {100, 50}, {40, 90}};
        d.Layer(0)->AddObject(new CPolyLine(pts, 3));
        d.AddLines(0, 1, 200);
        const auto start = d.Design();
        AffineMatrix scale = {};
        MatrixScaleAbout(scale, 2.0, 1.5, 10, 10);
        RECT changed = {};
        int steps = 0;
        if (row.scaleLineFirst) {
            Select(d, {{0, 0}});
            steps += Recorded(d, kTransformType, [&] { d.doc.TransformSelection(changed, scale, 0, 0); });
        }
        Select(d, {{0, 0}, {0, 1}});
        MakeCurrent(d, {0, 1});
        steps += Recorded(d, kGroupType, [&] { d.doc.GroupSelection(); });
        // Index 0 meant the polyline until here. Grouping has merged the layer's two objects into
        // one, so the same index now selects the group, and the transform below reaches the
        // polyline through it.
        Select(d, {{0, 0}});
        steps += Recorded(d, kTransformType, [&] { d.doc.TransformSelection(changed, scale, 0, 0); });
        if (row.ungroupAtEnd) {
            Select(d, {{0, 0}});
            steps += Recorded(d, kUngroupType, [&] { d.doc.UngroupSelection(); });
        }
        // Grouping and scaling the group give 2 steps; scaling the polyline first makes 3, and
        // ungrouping at the end makes 4. The loops below depend on this number to reach the very
        // first and the very last state.
        ASSERT_EQ(steps, (row.scaleLineFirst ? 3 : 2) + (row.ungroupAtEnd ? 1 : 0));
        const auto end = d.Design();
        // Back one, forward one, then all the way back and forward.
        ASSERT_EQ(d.view->Editing().UndoLastStep(), 1);
        ASSERT_EQ(d.view->Editing().RedoNextStep(), 1);
        EXPECT_EQ(d.Design(), end);
        for (int i = 0; i < steps; ++i) ASSERT_EQ(d.view->Editing().UndoLastStep(), 1) << "undo " << i + 1;
        EXPECT_EQ(d.Design(), start);
        for (int i = 0; i < steps; ++i) ASSERT_EQ(d.view->Editing().RedoNextStep(), 1) << "redo " << i + 1;
        EXPECT_EQ(d.Design(), end);
        // The second way back uses steps that have already been undone and redone. A snapshot that
        // was used up, or exchanged the wrong way round, during the first pass would show itself
        // only now.
        for (int i = 0; i < steps; ++i) ASSERT_EQ(d.view->Editing().UndoLastStep(), 1) << "second undo " << i + 1;
        EXPECT_EQ(d.Design(), start);
    }
}

// A move of a group carries its reference point exactly by the move, and
// the undo, which moves by type, gives back the stored bytes.
TEST(SelectionTransform, AMovedGroupsReferencePointMovesOnce) {
    DocWithView d;
    d.Layer(0)->AddObject(GroupOf({new CLine(0, 0, 100, 40), new CLine(30, 70, 90, 130)}));
    auto* group = static_cast<CGroup*>(d.At(0, 0));
    const POINT ref{group->m_header.refX, group->m_header.refY};
    const auto before = d.Design();
    Select(d, {{0, 0}});
    AffineMatrix m = {};
    // The offset is added to what the matrix already holds, so the matrix starts as the identity.
    // Nothing but the offset is then left in it, which is what makes the transform count as a
    // move.
    MatrixIdentity(m);
    MatrixOffset(m, 37.0, -12.0);
    RECT changed = {};
    ASSERT_EQ(Recorded(d, kTransformType, [&] { d.doc.TransformSelection(changed, m, 0, 0); }), 1);
    // If the offset were applied to the group and then again along with its members, the reference
    // point would have moved by 74 and -24. The exact 37 and -12 rule that out.
    EXPECT_EQ(group->m_header.refX, ref.x + 37);
    EXPECT_EQ(group->m_header.refY, ref.y - 12);
    const auto after = d.Design();
    ASSERT_EQ(d.view->Editing().UndoLastStep(), 1);
    EXPECT_EQ(d.Design(), before);
    ASSERT_EQ(d.view->Editing().RedoNextStep(), 1);
    EXPECT_EQ(d.Design(), after);
}

TEST(ObjectOrder, MovesRecordOneStepThatUndoRestores) {
    DocWithView d;
    d.AddLines(0, 4);
    const std::vector<CObject*> start = Objects(d, 0);
    const auto before = d.Design();
    // The last selected object is already last: one forward acts as to end.
    Select(d, {{0, 1}, {0, 3}});
    ASSERT_EQ(Recorded(d, kReorderType, [&] { d.doc.MoveSelectionOneForward(); }), 1);
    // Objects 1 and 3 are taken out and appended in their old order behind 0 and 2, giving 0, 2,
    // 1, 3. Object 3 ends where it began, but the order as a whole has changed, so a step is
    // recorded.
    EXPECT_EQ(Objects(d, 0), (std::vector<CObject*>{start[0], start[2], start[1], start[3]}));
    ASSERT_EQ(d.view->Editing().UndoLastStep(), 1);
    EXPECT_EQ(Objects(d, 0), start);
    EXPECT_EQ(d.Design(), before);

    Select(d, {{0, 0}, {0, 2}});
    ObjectPos target;
    ASSERT_TRUE(d.doc.IndicesToPos({0, 2}, target, 1));
    // The target is itself part of the selection, so there is no fixed place to insert after. The
    // call returns 0 and records nothing.
    EXPECT_EQ(Recorded(d, kReorderType, [&] { EXPECT_EQ(d.doc.MoveSelectionAfter(target.layer, target.object), 0); }),
              0);
    ASSERT_TRUE(d.doc.IndicesToPos({0, 3}, target, 1));
    ASSERT_EQ(Recorded(d, kReorderType, [&] { EXPECT_EQ(d.doc.MoveSelectionAfter(target.layer, target.object), 1); }),
              1);
    // Objects 0 and 2 are taken out, leaving 1 and 3, and then go in behind the target 3 in their
    // old relative order.
    EXPECT_EQ(Objects(d, 0), (std::vector<CObject*>{start[1], start[3], start[0], start[2]}));
    ASSERT_EQ(d.view->Editing().UndoLastStep(), 1);
    EXPECT_EQ(Objects(d, 0), start);
}

TEST(ObjectOrder, ReverseKeepsUnselectedPlacesAndUndoReversesAgain) {
    DocWithView d;
    d.AddLines(0, 5);
    const std::vector<CObject*> s = Objects(d, 0);
    Select(d, {{0, 1}, {0, 3}, {0, 4}});
    ASSERT_EQ(Recorded(d, kReverseType, [&] { EXPECT_EQ(d.doc.ReverseSelectionOrder(), 1); }), 1);
    // The selected places 1, 3 and 4 receive the selected objects in opposite order, while places
    // 0 and 2 keep theirs. Object 3 is the middle one of the three and stays put. Reversing the
    // same places again gives the start order, so the operation is its own inverse.
    EXPECT_EQ(Objects(d, 0), (std::vector<CObject*>{s[0], s[4], s[2], s[3], s[1]}));
    ASSERT_EQ(d.view->Editing().UndoLastStep(), 1);
    EXPECT_EQ(Objects(d, 0), s);
    ASSERT_EQ(d.view->Editing().RedoNextStep(), 1);
    EXPECT_EQ(Objects(d, 0), (std::vector<CObject*>{s[0], s[4], s[2], s[3], s[1]}));
}

TEST(ObjectOrder, ColourBlocksFollowRunsOfEqualColour) {
    DocWithView d;
    for (int c : {2, 2, 5}) d.Layer(0)->AddObject(ColouredTape(c));
    d.AddLines(0, 2);  // no stitch colour
    d.Layer(1)->AddObject(ColouredTape(2));
    ColorBlockList blocks;
    d.doc.BuildColorBlocks(blocks);
    struct Expect {
        int colour;
        int count;
        int number;
    };
    // A block is a run of neighbouring objects with the same colour, so the last tape of colour 2
    // does not join the first two. The two lines have no stitch colour: their block gets -1 for
    // both colour and number and uses up no number, which is why the last block has number 2 at
    // list index 3.
    const Expect expected[] = {{2, 2, 0}, {5, 1, 1}, {-1, 2, -1}, {2, 1, 2}};
    ASSERT_EQ(blocks.GetCount(), 4);
    int i = 0;
    for (POSITION p = blocks.GetHeadPosition(); p; ++i) {
        const auto* b = static_cast<const ColorBlock*>(blocks.GetNext(p));
        SCOPED_TRACE(i);
        EXPECT_EQ(b->colourIndex, expected[i].colour);
        EXPECT_EQ(b->objects.GetSize(), expected[i].count);
        EXPECT_EQ(b->colourNumber, expected[i].number);
        EXPECT_EQ(b->listIndex, i);
    }

}

TEST(SelectionColours, AssignmentRecordsOnlyChangesAndUndoGivesPreviousColours) {
    DocWithView d;
    // Each thread gets a colour of its own, so RGB(7, 0, 0) can only be thread 7 and a mixed-up
    // index shows as a wrong colour.
    for (int i = 0; i < 100; ++i) d.doc.m_threadColors[i] = RGB(i, 0, 0);
    d.AddLines(0, 1);
    d.Layer(0)->AddObject(GroupOf({new CLine(20, 0, 30, 10)}));
    SetObjectColor(d.At(0, 0), RGB(7, 0, 0), 7);
    SetObjectColor(d.At(0, 1), RGB(7, 0, 0), 7);
    Select(d, {{0, 0}, {0, 1}});

    // -1 is only stored; 7 where the line has 7 changes only the group.
    EXPECT_EQ(Recorded(d, kColourType, [&] { d.doc.ApplyColourToSelection(-1); }), 0);
    EXPECT_EQ(d.doc.m_threads.current, -1);
    EXPECT_EQ(Recorded(d, kColourType, [&] { d.doc.ApplyColourToSelection(7); }), 1);
    EXPECT_EQ(d.doc.m_threads.current, 7);
    // Two objects are selected but the step lists one position. Objects that already have the
    // colour are left out of the step, so undo does not touch them.
    EXPECT_EQ(LastStep(d)->m_posAfter.GetCount(), 1);

    const auto sevens = d.Design();
    Select(d, {{0, 0}, {0, 1}});
    ASSERT_EQ(Recorded(d, kColourType, [&] { d.doc.ApplyColourToSelection(3); }), 1);
    EXPECT_EQ(GetObjectRoleField(d.At(0, 0))->paletteIndex, 3);
    const auto threes = d.Design();
    ASSERT_EQ(d.view->Editing().UndoLastStep(), 1);
    EXPECT_EQ(d.Design(), sevens);
    ASSERT_EQ(d.view->Editing().RedoNextStep(), 1);
    EXPECT_EQ(d.Design(), threes);
}

TEST(SelectionColours, OutlineRecolouringLeavesStitchObjectsAlone) {
    DocWithView d;
    for (int i = 0; i < 100; ++i) d.doc.m_threadColors[i] = RGB(0, i, 0);
    // Thread 4 is RGB(9, 9, 9) until the thread dialog gives it its new
    // colour; undo gives the table its old colour back with the outlines.
    const auto threadColour = [&](COLORREF c) { d.doc.m_threadColors[4] = c, d.doc.m_threads.slots[4].color = c; };
    threadColour(RGB(9, 9, 9));
    d.AddLines(0, 1);
    d.Layer(0)->AddObject(ColouredTape(4));
    SetObjectColor(d.At(0, 0), RGB(9, 9, 9), 4);
    const auto before = d.Design();
    // The thread has its new colour before the outlines are recoloured. The call below is given
    // only the thread number and the old colour; the new colour, RGB(0, 4, 0), has to come from
    // the thread itself.
    threadColour(RGB(0, 4, 0));
    Select(d, {{0, 0}, {0, 1}});
    ASSERT_EQ(Recorded(d, kOutlineType, [&] { d.doc.RecolourSelectionOutlines(4, RGB(9, 9, 9)); }), 1);
    const CUndoRecord* step = LastStep(d);
    ASSERT_EQ(step->m_posAfter.GetCount(), 1);
    // The index pair serves as a plain pair of values here: layer holds the outline's previous
    // colour and object its previous thread number. Neither is a position in the design.
    EXPECT_EQ(step->m_values.GetHead().layer, static_cast<int>(RGB(9, 9, 9)));
    EXPECT_EQ(step->m_values.GetHead().object, 4);
    EXPECT_EQ(step->m_clrOld, RGB(9, 9, 9));
    EXPECT_EQ(GetObjectRoleField(d.At(0, 0))->colour, RGB(0, 4, 0));
    EXPECT_EQ(GetGroupOrStitchAttr(d.At(0, 1), 1, 1), 4);
    ASSERT_EQ(d.view->Editing().UndoLastStep(), 1);
    EXPECT_EQ(d.Design(), before);
}

TEST(SelectionTransform, APureMoveKeepsSnapshotsAndUndoesToTheSameBytes) {
    DocWithView d;
    d.AddLines(0, 3);
    const auto before = d.Design();
    Select(d, {{0, 0}, {0, 1}, {0, 2}});
    AffineMatrix m = {};
    MatrixIdentity(m);
    MatrixOffset(m, 5.0, -3.0);
    RECT changed = {};
    ASSERT_EQ(Recorded(d, kTransformType, [&] { d.doc.TransformSelection(changed, m, 0, 0); }), 1);
    EXPECT_EQ(LastStep(d)->m_nNumber, kMoveType);
    EXPECT_EQ(LastStep(d)->m_posAfter.GetCount(), 3);
    EXPECT_NE(d.Design(), before);
    ASSERT_EQ(d.view->Editing().UndoLastStep(), 1);
    EXPECT_EQ(d.Design(), before);
}

// Lines and circles keep no snapshots of their own; a polyline does, and a
// step of type 300 exchanges it with its copy in both directions.
TEST(SnapshotUndo, AModifyStepOnAPolylineIsUndoneAndRedone) {
    DocWithView d;
    const POINT pts[] = {{0, 0}, {40, 0}, {40, 30}};
    auto* line = new CPolyLine(pts, 3);
    d.Layer(0)->AddObject(line);
    const auto before = d.Design();
    // The snapshot must be taken before the object is moved, or undo would exchange the polyline
    // with a copy that is already moved. It is filed under the current m_nUndoDone, and the record
    // below is created with the same number, since nothing is pushed in between.
    ASSERT_EQ(ObjectHistoryStep(line, 0, d.view->Editing().m_nUndoDone, 300), 1);
    ASSERT_EQ(OffsetObject(line, 7, -2), 1);
    d.doc.SetUndoContext(1, 300, 0);
    auto* record = new CUndoRecord(d.view->Editing().m_nUndoDone);
    record->m_posAfter.AddTail({0, 0});
    ASSERT_EQ(d.doc.PushUndoRecordForObject(record, StitchCursorState()), 1);
    d.doc.SetUndoContext(0, 0, 0);
    const auto after = d.Design();
    // Without this check a move that did nothing would let the undo comparison pass for no reason.
    ASSERT_NE(after, before);
    ASSERT_EQ(d.view->Editing().UndoLastStep(), 1);
    EXPECT_EQ(d.Design(), before);
    ASSERT_EQ(d.view->Editing().RedoNextStep(), 1);
    EXPECT_EQ(d.Design(), after);
}

TEST(LayerUndo, LayerStepsAreUndoneAndRedone) {
    struct Row {
        const char* name;
        int type;
        int (*op)(CDrawingDoc&);
    };
    // The type numbers 1004 and 1100 are also used in other tests here, for deleting and
    // reordering objects. The number alone therefore does not tell whether a step concerns layers
    // or objects.
    const Row rows[] = {
        {"new layer", 1000, [](CDrawingDoc& doc) { return doc.AddNewLayer() ? 1 : 0; }},
        {"deleted layer", 1004, [](CDrawingDoc& doc) { return doc.DeleteLayer(1); }},
        {"moved layer", 1100, [](CDrawingDoc& doc) { return doc.MoveLayer(0, 2); }},
    };
    auto names = [](DocWithView& d) {
        std::vector<std::string> out;
        for (POSITION p = d.doc.m_layers.GetHeadPosition(); p;)
            out.emplace_back(static_cast<CLayer*>(d.doc.m_layers.GetNext(p))->m_strName);
        return out;
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        DocWithView d;
        // The added layer makes sure that index 2 exists for the move. The two lines on layer 1
        // give the deletion something to lose, so the design comparison after undo shows that the
        // layer came back with its contents.
        d.doc.m_layers.AddTail(new CLayer(CString("C")));
        d.AddLines(1, 2);
        const auto before = names(d);
        const auto design = d.Design();
        int ok = 0;
        ASSERT_EQ(Recorded(d, row.type, [&] { ok = row.op(d.doc); }), 1);
        ASSERT_EQ(ok, 1);
        const auto after = names(d);
        ASSERT_NE(after, before);
        ASSERT_EQ(d.view->Editing().UndoLastStep(), 1);
        EXPECT_EQ(names(d), before);
        EXPECT_EQ(d.Design(), design);
        ASSERT_EQ(d.view->Editing().RedoNextStep(), 1);
        EXPECT_EQ(names(d), after);
    }
}

TEST(DeletionPasses, EmptyStitchObjectsAndEmptyGroupMembers) {
    DocWithView d;
    d.Layer(0)->AddObject(ColouredTape(1));
    d.Layer(0)->AddObject(new CTape);
    d.Layer(0)->AddObject(GroupOf({new CLine(0, 0, 5, 5), new CTape}));
    d.Layer(0)->AddObject(GroupOf({new CTape}));
    const auto start = d.Design();

    CObjectPosArray groups;
    ASSERT_EQ(Recorded(d, 1004, [&] { EXPECT_EQ(d.doc.DeleteEmptyObjects(groups), 1); }), 1);
    // The empty tape and the group holding only an empty tape go; the group
    // with a line stays and is listed for cleaning.
    EXPECT_EQ(d.Layer(0)->m_objects.GetCount(), 2);
    ASSERT_EQ(groups.GetSize(), 1);
    EXPECT_EQ(d.doc.GetObjectAtPos(groups[0]), d.At(0, 1));
    const auto emptied = d.Design();

    // The positions written by the first pass are the input of the second. They refer to list
    // nodes, so the group they name must not be removed or replaced between the two calls.
    ASSERT_EQ(Recorded(d, 1500, [&] { EXPECT_EQ(d.doc.PurgeEmptyGroupMembers(groups), 1); }), 1);
    // The cleaned copy of the group unwraps to its line.
    EXPECT_EQ(d.Layer(0)->m_objects.GetCount(), 2);
    EXPECT_EQ(GetObjectType(d.At(0, 0)), kTypeTape);
    EXPECT_EQ(GetObjectType(d.At(0, 1)), kTypeLine);
    // Steps are undone newest first: this one puts the group back in place of its line, and the
    // next one brings back the empty tape and the group that held only an empty tape.
    ASSERT_EQ(d.view->Editing().UndoLastStep(), 1);
    EXPECT_EQ(d.Design(), emptied);
    ASSERT_EQ(d.view->Editing().UndoLastStep(), 1);
    EXPECT_EQ(d.Design(), start);

    // Nothing empty left to remove: no step.
    DocWithView full;
    full.Layer(0)->AddObject(ColouredTape(2));
    // The array used for the first document is passed in again. The call has to leave it empty,
    // not add to it, because an old position would point into another document's list.
    EXPECT_EQ(Recorded(full, 1004, [&] { EXPECT_EQ(full.doc.DeleteEmptyObjects(groups), 0); }), 0);
    EXPECT_EQ(groups.GetSize(), 0);
}

TEST(DeletionPasses, EmptyObjectsAtGivenPositions) {
    DocWithView d;
    d.Layer(0)->AddObject(ColouredTape(1));
    d.Layer(0)->AddObject(GroupOf({new CTape}));
    d.Layer(0)->AddObject(GroupOf({new CLine(0, 0, 5, 5)}));
    d.Layer(0)->AddObject(GroupOf({new CLine(0, 0, 5, 5), new CTape}));
    d.Layer(0)->AddObject(new CTape);
    const auto start = d.Design();
    CObjectPosArray positions;
    const POSITION layerPos = d.doc.m_layers.FindIndex(0);
    // GetNext moves p on by reference and its returned object is ignored here. All positions are
    // gathered before anything is deleted, and removing a node leaves the positions of the other
    // nodes usable.
    for (POSITION p = d.Layer(0)->m_objects.GetHeadPosition(); p; d.Layer(0)->m_objects.GetNext(p))
        positions.Add({layerPos, p});

    CObjectPosArray groups;
    ASSERT_EQ(Recorded(d, 1004, [&] { EXPECT_EQ(d.doc.DeleteEmptyObjectsAt(positions, groups), 1); }), 1);
    // Kept: the coloured tape, the group of a plain outline and the group
    // whose line stays; only the last is listed for cleaning.
    const int kept[] = {kTypeTape, kTypeGroup, kTypeGroup};
    ASSERT_EQ(d.Layer(0)->m_objects.GetCount(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(GetObjectType(d.At(0, i)), kept[i]) << i;
    ASSERT_EQ(groups.GetSize(), 1);
    // Of the five objects, those at 1 and 4 are deleted, so the last group moves from index 3 to
    // index 2. The listed position still finds it, because a position names the node and not the
    // index.
    EXPECT_EQ(d.doc.GetObjectAtPos(groups[0]), d.At(0, 2));
    ASSERT_EQ(d.view->Editing().UndoLastStep(), 1);
    EXPECT_EQ(d.Design(), start);
}

TEST(SelectionTransform, MergedStepsUndoAsOne) {
    DocWithView d;
    d.AddLines(0, 2);
    const auto before = d.Design();
    AffineMatrix m = {};
    MatrixIdentity(m);
    MatrixOffset(m, 4.0, 0.0);
    RECT changed = {};
    // The count is taken before both moves, so merging everything after it folds the two steps
    // into one. Each move shifts by 4, and the single undo below has to take back all 8.
    const int count = d.view->Editing().m_nUndoDone;
    for (int i = 0; i < 2; ++i) {
        Select(d, {{0, 0}, {0, 1}});
        ASSERT_EQ(Recorded(d, kTransformType, [&] { d.doc.TransformSelection(changed, m, 0, 0); }), 1);
    }
    d.view->Editing().MergeUndoRecordsAfter(count);
    EXPECT_EQ(d.view->Editing().m_undoList.GetCount(), 1);
    const auto after = d.Design();
    ASSERT_EQ(d.view->Editing().UndoLastStep(), 1);
    EXPECT_EQ(d.Design(), before);
    ASSERT_EQ(d.view->Editing().RedoNextStep(), 1);
    EXPECT_EQ(d.Design(), after);
}

TEST(GroupUndo, CloneSelectionGivesDeselectedCopies) {
    DocWithView d;
    d.AddLines(0, 3);
    Select(d, {{0, 0}, {0, 2}});
    CObList copies;
    d.doc.CloneSelection(copies);
    ASSERT_EQ(copies.GetCount(), 2);
    for (POSITION p = copies.GetHeadPosition(); p;) {
        CObject* copy = copies.GetNext(p);
        // Both flags start at 1, so the 0 expected below can only come from the call having
        // written it. The copies belong to the test, as the list does not delete its elements;
        // hence the delete in the loop.
        int selected = 1, editing = 1;
        GetObjectStateFlags(copy, selected, editing);
        EXPECT_EQ(selected, 0);
        EXPECT_NE(copy, d.At(0, 0));
        delete copy;
    }
}

namespace {

// A tape of n needle points along x, every one marked.
CTape* MarkedTape(int n) {
    std::vector<POINT> pts;
    // The points lie 10 apart from 0 on, so the last one is at 10 * (n - 1): 20 for three points
    // and 30 for four. The tests below rely on these values.
    for (int i = 0; i < n; ++i) pts.push_back({i * 10, 0});
    CTape* tape = undotest::TapeOf(pts.data(), n, 1);
    tape->m_stitch.SetAllPicked(1);
    tape->m_stitch.RecalcFlags();
    return tape;
}

}  // namespace

TEST(MarkedStitches, AMoveUsesTheBudgetAcrossLayersAndUndoPutsThePointsBack) {
    DocWithView d;
    CTape* first = MarkedTape(3);
    CTape* second = MarkedTape(4);
    d.Layer(0)->AddObject(first);
    d.Layer(1)->AddObject(second);
    const auto before = d.Design();
    // The budget is passed by reference and is used up by the call, so it needs a variable. With 0
    // left at the start no point moves, and no step is recorded.
    int none = 0;
    EXPECT_EQ(Recorded(d, 401, [&] { EXPECT_EQ(d.doc.MoveMarkedStitches(100, 0, none), 0); }), 0);
    EXPECT_EQ(d.Design(), before);
    // The three points of the first tape use 3 of the 5, which leaves 2 for the second tape. Its
    // points at 0 and 10 move to 100 and 110, while those at 20 and 30 stay.
    int budget = 5;
    ASSERT_EQ(Recorded(d, 401, [&] { EXPECT_EQ(d.doc.MoveMarkedStitches(100, 0, budget), 1); }), 1);
    EXPECT_LE(budget, 0);
    EXPECT_EQ(first->m_stitch.GetLastPoint(0)->x, 120);
    EXPECT_EQ(second->m_stitch.GetFirstPoint(0)->x, 100);
    EXPECT_EQ(second->m_stitch.GetLastPoint(0)->x, 30) << "the last two are beyond the budget";
    EXPECT_EQ(LastStep(d)->m_posAfter.GetCount(), 2);
    ASSERT_EQ(d.view->Editing().UndoLastStep(), 1);
    // After the undo the tapes are fetched by index again and not through first and second, since
    // an undo may exchange an object with its copy. A missing object gives -1, which fails the
    // check without reading through a null pointer.
    EXPECT_EQ(d.At(1, 0) ? GetGroupOrStitchFirstPoint(d.At(1, 0))->x : -1, 0);
    EXPECT_EQ(GetGroupOrStitchLastPoint(d.At(0, 0))->x, 20);

    auto* marked = static_cast<CTape*>(d.At(0, 0));
    marked->m_stitch.SetAllPicked(1);
    marked->m_stitch.RecalcFlags();
    // The result counts the marks cleared over all layers. It is 3, the points just marked on the
    // first tape, so no marks are left on the second tape at this stage.
    EXPECT_EQ(d.doc.ClearStitchMarks(), 3);
    EXPECT_EQ(d.doc.ClearStitchMarks(), 0) << "nothing left marked";
}

TEST(SelectionColours, StitchObjectsTakeTheThreadAndUndoGivesTheirOwnBack) {
    DocWithView d;
    for (int i = 0; i < 100; ++i) d.doc.m_threadColors[i] = RGB(0, 0, i);
    // A stitch object's colour number is its container's leading attribute.
    CTape* tapes[] = {ColouredTape(4), ColouredTape(6)};
    for (CTape* t : tapes) t->m_stitch.SetLeadingAttrFromBlocks();
    d.Layer(0)->AddObject(tapes[0]);
    d.Layer(0)->AddObject(GroupOf({tapes[1]}));
    d.Layer(0)->AddObject(new CTape);  // no stitches: no thread to replace
    const auto before = d.Design();
    Select(d, {{0, 0}, {0, 1}, {0, 2}});
    // The step covers objects with different previous threads, 4 and 6. Undo must give each its
    // own thread back, so a single old colour for the whole step would not be enough.
    ASSERT_EQ(Recorded(d, kColourType, [&] { d.doc.ApplyColourToSelection(9); }), 1);
    const CUndoRecord* step = LastStep(d);
    ASSERT_EQ(step->m_posAfter.GetCount(), 2) << "the empty tape is not recorded";
    EXPECT_EQ(step->m_values.GetHead().object, 4) << "the tape's previous thread";
    EXPECT_EQ(GetGroupOrStitchAttr(d.At(0, 0), 1, 1), 9);
    EXPECT_EQ(GetGroupOrStitchAttr(d.At(0, 1), 1, 1), 9) << "the group's stitch member";
    const auto nines = d.Design();
    ASSERT_EQ(d.view->Editing().UndoLastStep(), 1);
    EXPECT_EQ(d.Design(), before);
    ASSERT_EQ(d.view->Editing().RedoNextStep(), 1);
    EXPECT_EQ(d.Design(), nines);
}

TEST(MarkedStitches, ConversionIsCountedAndUndone) {
    DocWithView d;
    d.Layer(0)->AddObject(MarkedTape(3));
    d.Layer(1)->AddObject(MarkedTape(2));
    const auto before = d.Design();
    // Three points of the first tape and one of the second use up the 4. The second tape's last
    // point is the fifth in the design and keeps its kind.
    int budget = 4;
    ASSERT_EQ(Recorded(d, 401, [&] { d.doc.ConvertMarkedStitches(kPointStitch, kCodeNone, kPointJump, kCodeNone, budget); }),
              1);
    EXPECT_EQ(GetGroupOrStitchLastPoint(d.At(0, 0))->kind, kPointJump);
    EXPECT_EQ(GetGroupOrStitchFirstPoint(d.At(1, 0))->kind, kPointJump);
    EXPECT_EQ(GetGroupOrStitchLastPoint(d.At(1, 0))->kind, kPointStitch) << "beyond the budget";
    ASSERT_EQ(d.view->Editing().UndoLastStep(), 1);
    EXPECT_EQ(d.Design(), before);
}

TEST(MarkedStitches, UncountedPassesReadTheDesignAsOneSequence) {
    DocWithView d;
    d.Layer(0)->AddObject(MarkedTape(3));
    d.Layer(1)->AddObject(MarkedTape(2));
    // Hidden and locked layers are visited too.
    d.Layer(1)->m_flags[CLayer::kVisible] = 0;
    d.Layer(1)->m_flags[CLayer::kEditable] = 0;
    // The five marks are numbered across the layers: three on the first tape, two on the second.
    // Clearing four takes all of the first tape's and one of the second's, and the count below
    // finds the remaining one.
    d.doc.UnmarkStitches(4);
    EXPECT_EQ(d.doc.ClearStitchMarks(), 1) << "the fifth mark stays until cleared";

    // Removed points stay in the container until the purge drops them.
    auto* tape = static_cast<CTape*>(d.At(0, 0));
    tape->m_stitch.SetAllPicked(1);
    tape->m_stitch.RecalcFlags();
    int budget = 2;
    // Two of the tape's three marked points are removed. One point is left after the purge, and so
    // the block that holds it stays as well.
    ASSERT_EQ(d.doc.RemoveMarkedStitches(budget, 1, nullptr), 1);
    d.doc.PurgeRemovedStitches();
    EXPECT_EQ(tape->m_stitch.Blocks().GetCount(), 1);
    EXPECT_EQ(GetGroupOrStitchCount(tape), 1);
}

TEST(MarkedStitches, ColourChangesBeforeAnyColourOrToTheColourInForceAreDropped) {
    struct Row {
        const char* name;
        std::vector<int> blocks;  // attr; negative: a colour change to -attr
        int dropped;
        int left;
    };
    // In the first row the change to 3 comes before any stitch, when no colour is in force, so it
    // is dropped and only the stitch block stays. In the second the colour goes from 2 to 5, so
    // the change is needed and all three blocks remain.
    const Row rows[] = {
        {"change at the start of the design", {-3, 3}, 1, 1},
        {"change to another colour", {2, -5, 5}, 0, 3},
        {"nothing to drop", {2}, 0, 1},
    };
    for (const Row& r : rows) {
        DocWithView d;
        auto* tape = new CTape;
        const POINT pts[] = {{0, 0}, {10, 0}};
        for (int b : r.blocks)
            tape->m_stitch.Blocks().AddTail(b < 0 ? new CNeedleStitch(-b, kCodeColorChange) : new CNeedleStitch(pts, 2, b));
        tape->m_stitch.RecalcFlags();
        d.Layer(0)->AddObject(tape);
        EXPECT_EQ(d.doc.DropRedundantColourChanges(), r.dropped) << r.name;
        EXPECT_EQ(tape->m_stitch.Blocks().GetCount(), r.left) << r.name;
    }
}

TEST(MarkedStitches, SplittingOffReplacesTheObjectByItsPiecesAndUndoPutsItBack) {
    DocWithView d;
    CTape* tape = MarkedTape(5);
    // Only the middle point stays marked: two pieces are left around it.
    tape->m_stitch.SetAllPicked(0);
    // The reference matters: it gives access to the tape's own point list, so the mark set below
    // lands on the tape. A copy of the list would take the mark and leave the tape without any.
    auto& points = CStitch::BlockAt(tape->m_stitch.Blocks(), tape->m_stitch.Blocks().GetHeadPosition())->Points();
    points.GetAt(points.FindIndex(2)).SetPicked(1);
    tape->m_stitch.RecalcFlags();
    d.Layer(0)->AddObject(tape);
    const auto marked = d.Design();
    int budget = 1;
    ASSERT_EQ(Recorded(d, 1301, [&] { EXPECT_EQ(d.doc.SplitOffMarkedStitches(budget, nullptr), 1); }), 1);
    EXPECT_EQ(budget, 0);
    // The marked point at index 2 is cut out, which leaves points 0 and 1 as one piece and 3 and 4
    // as the other. Both are put into one group at the tape's old place, so the objects after it
    // would keep their indices.
    CObject* pieces = d.At(0, 0);
    ASSERT_EQ(GetObjectType(pieces), kTypeGroup);
    EXPECT_EQ(static_cast<CGroup*>(pieces)->m_members.GetCount(), 2);
    const auto split = d.Design();
    ASSERT_EQ(d.view->Editing().UndoLastStep(), 1);
    EXPECT_EQ(d.Design(), marked);
    ASSERT_EQ(d.view->Editing().RedoNextStep(), 1);
    EXPECT_EQ(d.Design(), split);
}

}  // namespace test_file_document_groupundo_test
