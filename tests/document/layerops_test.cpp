/*
 * Exercises edits on a layer's object list and on a document's layer list, comparing the answers
 * with the lists, flags, names and undo records left behind. The LayerObjects, LayerPaths and
 * LayerStitches tests work on a bare CLayer or CGroup, while the DocumentLayers tests go through
 * DocWithView, whose view holds the undo list. A new document there has four layers: index 0 is
 * the grid, 2 the desktop and 3 the first ordinary one. Where points are looked up by path, a
 * search fills an ObjectPath, BeginResolve is called on it, and GetGroupOrStitchPointAt then
 * follows it to the needle point.
 */
#include <gtest/gtest.h>

#include <vector>

#include "document/drawingdoc.h"
#include "document/layer.h"
#include "document/undorecord.h"
#include "foundation/colors.h"
#include "foundation/objectcriteria.h"
#include "objects/group.h"
#include "objects/shapes/line.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/dispatch/objectstitches.h"
#include "stitchobjects/tape.h"
#include "stitch/needlepoint.h"
#include "stitch/stitchedit.h"
#include "view/drawcontext.h"
#include "view/drawingview.h"
#include "undofixture.h"

namespace test_file_document_layerops_test {

namespace {

// Pairs a document with a heap-allocated view. The destructor body runs before members are
// destroyed, so the view is deleted while the document it was added to still exists.
struct DocWithView {
    CDrawingDoc doc;
    CDrawingView* view = new CDrawingView;
    DocWithView() {
        doc.AddView(view);
        view->m_nTool = 1;  // the idle pick tool, whatever tool the profile starts with
    }
    ~DocWithView() { delete view; }
    CLayer* Layer(int i) { return doc.GetLayerAt(i); }
    CString Name(int i) { return Layer(i)->m_strName; }
};

using undotest::ColouredTape;

}  // namespace

TEST(LayerObjects, AltClicksStepThroughOverlappingObjects) {
    CLayer layer;
    CLine* objs[3] = {new CLine(0, 0, 100, 100), new CLine(0, 0, 100, 100), new CLine(0, 0, 100, 100)};
    for (CLine* l : objs) layer.AddObject(l);
    objs[0]->m_bSelected = 1;
    PickRequest bounds;
    // The three lines coincide, so 50, 50 hits them all. Selection starts on objs[0] and moves to
    // 1, then 2, then wraps round to 0, with exactly one line selected after each click. first is
    // null again at every click, so it does not carry the step.
    const int expected[] = {1, 2, 0};
    for (int click = 0; click < 3; ++click) {
        RECT out;
        POSITION first = nullptr;
        EXPECT_EQ(layer.PickAtPoint(50, 50, &out, 0, 0, &first, &bounds, 1), 1) << click;
        for (int i = 0; i < 3; ++i) EXPECT_EQ(objs[i]->m_bSelected, i == expected[click] ? 1 : 0) << click << " " << i;
    }
}

TEST(LayerObjects, EditableGuardLeavesHiddenAndLockedLayersAlone) {
    // One flag is cleared per pass while the other keeps its default, so each must be enough by
    // itself to make every call below answer 0 or null.
    for (int which : {CLayer::kVisible, CLayer::kEditable}) {
        CLayer layer;
        CLine* line = new CLine(0, 0, 10, 10);
        line->m_bSelected = 1;
        layer.AddObject(line);
        layer.m_flags[which] = 0;
        RECT out;
        POSITION first = nullptr;
        PickRequest request;
        const RECT all = {-100, -100, 100, 100};
        CGroup* group = new CGroup;
        EXPECT_EQ(layer.SelectInRect(all, &out, 0, &first, &request), 0);
        EXPECT_EQ(layer.PickAtPoint(5, 5, &out, 0, 0, &first, &request, 0), 0);
        EXPECT_EQ(layer.DeleteSelected(nullptr, 0), 0);
        EXPECT_EQ(layer.GroupSelected(group, nullptr, nullptr, 0), 0);
        EXPECT_EQ(layer.UngroupSelected(nullptr, 0), 0);
        DocOpRequest find;
        find.op = DocOpRequest::kOpMatchAny;
        EXPECT_EQ(layer.FindReplaceObjects(&find, 2, 0, nullptr, 0), nullptr);
        // GroupSelected refused, so the group was not taken over and still belongs to the test.
        delete group;
        ASSERT_EQ(layer.m_objects.GetCount(), 1);
        EXPECT_EQ(layer.m_objects.GetHead(), line);
        EXPECT_EQ(line->m_bSelected, 1);
    }
}

TEST(LayerObjects, ReplacingByAGroupPutsItsMembersInPlace) {
    CLayer layer;
    CLine* before = new CLine(0, 0, 1, 1);
    CLine* old = new CLine(5, 5, 6, 6);
    CLine* after = new CLine(9, 9, 10, 10);
    layer.AddObject(before);
    const POSITION at = layer.AddObject(old);
    layer.AddObject(after);
    CLine* m[3] = {new CLine(1, 1, 2, 2), new CLine(2, 2, 3, 3), new CLine(3, 3, 4, 4)};
    auto* group = new CGroup;
    for (CLine* l : m) group->AddObject(l);
    // The position returned by AddObject names the slot to replace. The members fill it in their
    // own order between before and after, and the group itself does not appear in the list.
    EXPECT_EQ(layer.ReplaceObject(at, group, 1, nullptr, 0), 1);
    std::vector<CObject*> order;
    for (POSITION p = layer.m_objects.GetHeadPosition(); p;) order.push_back(layer.m_objects.GetNext(p));
    EXPECT_EQ(order, (std::vector<CObject*>{before, m[0], m[1], m[2], after}));
}

TEST(LayerObjects, ApplyOperationDeletesNewObjects) {
    // A copy request of a line answers the line itself; a group's request
    // over its members answers the group. Neither leaks (run under ASan).
    CLayer layer;
    layer.AddObject(new CLine(0, 0, 10, 10));
    auto* group = new CGroup;
    group->AddObject(new CLine(0, 0, 5, 5));
    layer.AddObject(group);
    CLine source(0, 0, 20, 20);
    DocOpRequest request;
    request.op = DocOpRequest::kOpCopy;
    // The request only points at source, which is a local object, so the layer must not end up
    // owning it.
    request.pointers[0] = &source;
    layer.FindReplaceObjects(&request, 3, 0, nullptr, 0);
    EXPECT_EQ(layer.m_objects.GetCount(), 2);
}

TEST(LayerObjects, GroupAndUngroupSelected) {
    CLayer layer;
    CLine* a = new CLine(0, 0, 10, 10);
    CLine* b = new CLine(20, 0, 30, 10);
    CLine* c = new CLine(40, 0, 50, 10);
    layer.AddObject(a);
    layer.AddObject(b);
    layer.AddObject(c);
    a->m_bSelected = c->m_bSelected = 1;
    auto* group = new CGroup;
    CUndoRecord record(0);
    // GroupSelected moves a and c into the group but does not put the group in the layer, which is
    // why the test adds it itself. The record gets one earlier position for each of the two lines.
    EXPECT_EQ(layer.GroupSelected(group, nullptr, &record, 3), 1);
    EXPECT_EQ(record.m_posBefore.GetCount(), 2);
    layer.AddObject(group);
    group->SetSelected(1);
    CUndoRecord ungroup(1);
    EXPECT_EQ(layer.UngroupSelected(&ungroup, 3), 2);
    std::vector<CObject*> order;
    for (POSITION p = layer.m_objects.GetHeadPosition(); p;) order.push_back(layer.m_objects.GetNext(p));
    // After grouping, the layer held b and then the group. The members take the group's place, so
    // a and c now follow b instead of returning to their places on either side of it.
    EXPECT_EQ(order, (std::vector<CObject*>{b, a, c}));
    EXPECT_EQ(ungroup.m_groups.GetCount(), 1);
    EXPECT_EQ(ungroup.m_posAfter.GetCount(), 2);
}

TEST(DocumentLayers, NewLayersAndTheCurrentLayer) {
    DocWithView d;
    const POSITION current = d.doc.m_posCurrentLayer;
    CLayer* added = d.doc.AddNewLayer();
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->m_strName, CString("第2层"));
    EXPECT_EQ(d.doc.m_posCurrentLayer, current) << "the current layer stays";
    CLayer* third = d.doc.AddNewLayer();
    EXPECT_EQ(third->m_strName, CString("第3层"));
    EXPECT_EQ(d.view->Editing().m_undoList.GetCount(), 0) << "recording is off";

    // Deleting the current last layer makes the one before it current.
    d.doc.m_posCurrentLayer = d.doc.m_layers.GetTailPosition();
    // Two layers were added to the initial four, so index 5 is the last one, and the current layer
    // falls back to index 4.
    EXPECT_EQ(d.doc.DeleteLayer(5), 1);
    EXPECT_EQ(d.doc.GetCurrentLayer(), added);
    EXPECT_EQ(d.doc.DeleteLayer(0), 0) << "built-in";
    // Layer 3 is an ordinary layer, so the refusal comes from the cleared flag and not from being
    // built in.
    d.Layer(3)->m_flags[CLayer::kEditable] = 0;
    EXPECT_EQ(d.doc.DeleteLayer(3), 0) << "locked";
}

TEST(DocumentLayers, MoveLayer) {
    struct Row {
        int to;
        int answer;
        int endsAt;
    } rows[] = {{3, 1, 3}, {5, 1, 4}, {6, 0, 0}};
    // With one layer added there are five, at indices 0 to 4. Target 3 puts the grid layer at 3.
    // Target 5 equals the count and means the end, so it lands at 4. Target 6 is out of range and
    // leaves it at 0. Each row takes a new document because a move changes the order.
    for (const Row& r : rows) {
        DocWithView d;
        d.doc.AddNewLayer();
        CLayer* grid = d.Layer(0);
        EXPECT_EQ(d.doc.MoveLayer(0, r.to), r.answer) << r.to;
        EXPECT_EQ(d.doc.GetLayerAt(r.endsAt), grid) << r.to;
    }
}

TEST(DocumentLayers, AttributesRespectTheBuiltinNames) {
    DocWithView d;
    CLayer* desktop = d.Layer(2);
    desktop->m_flags[CLayer::kMonochrome] = 1;
    desktop->RecreatePen();
    const COLORREF old = desktop->m_colour;
    // The record starts from the layer's present attributes, so only the colour and name set below
    // differ from it.
    CDrawingDoc::LayerAttributes record = CDrawingDoc::AttributesOf(desktop);
    record.colour = RGB(1, 2, 3);
    record.name = "X";
    // The two changes stand or fall together: the name is refused on this layer, so the colour,
    // acceptable or not, must not stick either.
    EXPECT_EQ(d.doc.SetLayerAttributes(desktop, record, kLayerChangeColour | kLayerChangeName), 0);
    EXPECT_EQ(desktop->m_colour, old);
    EXPECT_EQ(desktop->m_strName, CString("桌面层"));
    EXPECT_EQ(desktop->m_pen.Color(), old) << "the pen is back in the layer colour";

    // Layer 2 already bears this name, so layer 3 cannot take it, while the unused name A below is
    // accepted.
    EXPECT_EQ(d.doc.RenameLayer(3, "桌面层"), 0);
    EXPECT_EQ(d.Name(3), CString("第1层"));
    EXPECT_EQ(d.doc.RenameLayer(3, "A"), 1);
    EXPECT_EQ(d.Name(3), CString("A"));
    EXPECT_EQ(d.doc.RenameLayer(0, "B"), 0) << "the grid layer keeps its name";

    // Toggling visibility leaves the main-layer flag.
    const BYTE main = d.Layer(3)->m_flags[CLayer::kMain];
    EXPECT_EQ(d.doc.ToggleLayerFlagsByIndex(3, kLayerChangeVisible), 1);
    EXPECT_EQ(d.Layer(3)->m_flags[CLayer::kVisible], 0);
    EXPECT_EQ(d.Layer(3)->m_flags[CLayer::kMain], main);
}

TEST(DocumentLayers, MovingSelectedObjectsIsOneStepAndModifies) {
    DocWithView d;
    d.doc.AddNewLayer();
    CLine* line = new CLine(0, 0, 100, 100);
    line->m_bSelected = 1;
    d.Layer(3)->AddObject(line);
    // Cleared after the setup, so that the modified state checked below can only come from the
    // move.
    d.doc.SetModifiedFlag(FALSE);
    // Without this call edits are not recorded, as NewLayersAndTheCurrentLayer shows. With it, the
    // move adds a single entry to the view's undo list.
    d.doc.SetUndoContext(1, 1, 0);
    EXPECT_EQ(d.doc.MoveSelectedObjectsToLayer(3, 4), 1);
    EXPECT_EQ(d.Layer(4)->m_objects.GetCount(), 1);
    EXPECT_TRUE(d.Layer(3)->m_objects.IsEmpty());
    EXPECT_TRUE(d.doc.IsModified());
    EXPECT_EQ(d.view->Editing().m_undoList.GetCount(), 1);
    EXPECT_EQ(d.doc.m_header.m_rcExtent.right, 100);
}

TEST(DocumentLayers, ColourSplitTwiceChangesNothingTheSecondTime) {
    DocWithView d;
    d.Layer(3)->AddObject(ColouredTape(1));
    d.Layer(3)->AddObject(ColouredTape(2));
    // The number in a layer name is the tape's colour index plus one: colours 1 and 2 give needles
    // 2 and 3. One mixed layer becomes two, which takes the count from four to five.
    EXPECT_EQ(d.doc.LayersByColour(), 1);
    EXPECT_EQ(d.doc.m_layers.GetCount(), 5);
    EXPECT_EQ(d.Name(3), CString("针头 2 层"));
    EXPECT_EQ(d.Name(4), CString("针头 3 层"));
    CObject* first = d.Layer(3)->m_objects.GetHead();
    EXPECT_EQ(d.doc.LayersByColour(), 0);
    // Comparing pointers shows that the second call did not rebuild the objects under equal names.
    EXPECT_EQ(d.Layer(3)->m_objects.GetHead(), first);
}

TEST(DocumentLayers, PageCommandsAndBackground) {
    DocWithView d;
    const double w = d.doc.m_header.m_page.width;
    d.doc.OnCmdMsg(2008, CN_COMMAND, nullptr, nullptr);
    EXPECT_EQ(d.doc.m_header.m_window.thwart, 0);
    d.doc.OnCmdMsg(2007, CN_COMMAND, nullptr, nullptr);
    EXPECT_EQ(d.doc.m_header.m_window.thwart, 1);
    EXPECT_DOUBLE_EQ(d.doc.m_header.m_page.width, w);

    d.doc.SetBackgroundColour(RGB(0, 0, 0));
    // The pen is a global shared outside this document, so its colour is saved here before the
    // next background change redraws it.
    const COLORREF onBlack = g_penGenHand.Color();
    d.doc.SetBackgroundColour(RGB(255, 255, 255));
    EXPECT_EQ(d.doc.m_header.m_window.color, static_cast<int>(RGB(255, 255, 255)));
    EXPECT_NE(g_penGenHand.Color(), onBlack) << "the hand pens are drawn against the background";
}

TEST(DocumentLayers, AHollowedGroupIsFilledAgainFromTheDesign) {
    struct Row {
        const char* name;
        int nested;     // hollow (null, group(null, group(null)), null) instead of three nulls
        int positions;  // how many of the layer's objects are named
        int count;
    } rows[] = {{"nested", 1, 4, 4}, {"two positions", 0, 2, 2}, {"three places", 0, 4, 3}};
    // The number filled is the smaller of places and positions. The nested row has 4 of each and
    // empties the layer. Two positions for three places leave one place hollow, and four positions
    // for three places leave one line in the layer.
    for (const Row& r : rows) {
        DocWithView d;
        CLayer* layer = d.Layer(3);
        std::vector<ObjectPos> positions;
        // An ObjectPos names both the layer's position in the document and the object's position
        // in that layer. All four lines are added to the layer, and the resize below only shortens
        // the list of named ones.
        for (int i = 0; i < 4; ++i) positions.push_back({d.doc.m_layers.FindIndex(3), layer->AddObject(new CLine(i, 0, i + 1, 1))});
        positions.resize(static_cast<size_t>(r.positions));
        CGroup hollow;
        hollow.m_members.AddTail(static_cast<CObject*>(nullptr));
        CGroup* inner = nullptr;
        if (r.nested) {
            inner = new CGroup;
            inner->m_members.AddTail(static_cast<CObject*>(nullptr));
            auto* innermost = new CGroup;
            innermost->m_members.AddTail(static_cast<CObject*>(nullptr));
            inner->m_members.AddTail(innermost);
            hollow.m_members.AddTail(inner);
        } else {
            hollow.m_members.AddTail(static_cast<CObject*>(nullptr));
        }
        hollow.m_members.AddTail(static_cast<CObject*>(nullptr));
        size_t cursor = 0;
        EXPECT_EQ(hollow.RefillFrom(&d.doc, positions, cursor), r.count) << r.name;
        EXPECT_EQ(hollow.CountHollowPlaces(), (r.nested ? 4 : 3) - r.count) << r.name;
        // Filling moves a line out of the layer, so what was filled and what remains add up to
        // four.
        EXPECT_EQ(layer->m_objects.GetCount(), 4 - r.count) << r.name;
        if (r.nested) { EXPECT_EQ(hollow.m_members.GetAt(hollow.m_members.FindIndex(1)), inner) << "the same group"; }
    }
}

TEST(LayerObjects, HiddenLayerCountsItsPointsInANearestSearch) {
    CLayer layer;
    layer.AddObject(ColouredTape(1));
    layer.AddObject(ColouredTape(2));
    layer.m_flags[CLayer::kVisible] = 0;
    ObjectPath path;
    PointPickRequest request;
    request.searchMode = 2;
    // A hidden layer cannot be hit, so the answer is 0, yet its two tapes of two points each raise
    // runningCount to 4. The request is reused below without a reset, so an unchanged 4 means that
    // the second search added nothing.
    EXPECT_EQ(layer.PickPointAtPoint(5, 5, 0, 0, path, nullptr, request), 0);
    EXPECT_EQ(request.runningCount, 4);
    request.searchMode = 0;
    EXPECT_EQ(layer.PickPointAtPoint(5, 5, 0, 0, path, nullptr, request), 0);
    EXPECT_EQ(request.runningCount, 4) << "a first-hit search counts nothing";
}

TEST(LayerObjects, PointPickInsideAGroupPutsTheMemberInThePath) {
    CLayer layer;
    CTape* far = ColouredTape(2);
    // Both tapes start at the same coordinates. The offset takes the second one's last point from
    // 10, 10 to 110, 110, where only that tape can be hit.
    ASSERT_EQ(OffsetObject(far, 100, 100), 1);
    auto* group = new CGroup;
    group->AddObject(ColouredTape(1));
    group->AddObject(far);
    layer.AddObject(group);
    PointPickRequest request;
    request.searchMode = 0;
    request.boxHalfSize0 = 3;
    ObjectPath path;
    ASSERT_EQ(layer.PickPointAtPoint(110, 110, 0, 0, path, nullptr, request), 1);
    // The path descends level by level: objectPos is the group's place in the layer, positions[0]
    // the member's place in the group, and later entries lead on to the point within the member.
    EXPECT_EQ(path.objectPos, layer.m_objects.GetHeadPosition());
    ASSERT_GE(path.count, 2);
    EXPECT_EQ(path.positions[0], group->m_members.GetTailPosition());
    path.BeginResolve();
    const NeedlePoint* pt = GetGroupOrStitchPointAt(group, path);
    ASSERT_NE(pt, nullptr);
    EXPECT_EQ(pt->x, 110);
    EXPECT_EQ(pt->y, 110);
    // Far outside the group's bounds the members are not asked.
    ObjectPath missed;
    EXPECT_EQ(group->PickPointAtPoint(300, 300, 0, 2, missed, nullptr, request), 0);
    EXPECT_EQ(missed.count, 0);
}

TEST(LayerObjects, GroupHandlesItsSelectedPointsWithinTheBudget) {
    CTape* a = ColouredTape(1);
    CTape* b = ColouredTape(2);
    CGroup group;
    group.AddObject(a);
    group.AddObject(b);
    for (CTape* t : {a, b}) {
        t->m_stitch.SetAllPicked(1);
        t->m_stitch.RecalcFlags();
    }
    int count = 0;
    RECT extent = {0, 0, 0, 0};
    group.GetSelectionExtent(&count, extent);
    EXPECT_EQ(count, 4);
    int none = 0;
    group.MoveSelectedPoints(5, 0, &none);
    EXPECT_EQ(a->m_stitch.GetFirstPoint(0)->x, 0) << "a budget of 0 moves nothing";
    int budget = 3;
    // Each moved point uses up one unit, and the remainder passes from one member to the next.
    // Three units move a's points from 0 to 5 and 10 to 15, then b's first from 0 to 5, leaving
    // b's last at 10.
    group.MoveSelectedPoints(5, 0, &budget);
    EXPECT_LE(budget, 0);
    EXPECT_EQ(a->m_stitch.GetLastPoint(0)->x, 15);
    EXPECT_EQ(b->m_stitch.GetFirstPoint(0)->x, 5);
    EXPECT_EQ(b->m_stitch.GetLastPoint(0)->x, 10) << "beyond the budget";
}

TEST(LayerPaths, StepsFromObjectToObject) {
    // (tape 0,10) (line) (group (tape 500,510, tape 600,610))
    CLayer layer;
    const POINT a[] = {{0, 0}, {10, 0}}, b[] = {{500, 0}, {510, 0}}, c[] = {{600, 0}, {610, 0}};
    layer.m_objects.AddTail(undotest::TapeOf(a, 2, 1));
    layer.m_objects.AddTail(new CLine(100, 0, 110, 0));
    auto* group = new CGroup;
    group->AddObject(undotest::TapeOf(b, 2, 1));
    group->AddObject(undotest::TapeOf(c, 2, 1));
    layer.m_objects.AddTail(group);
    // Takes the path by value, so resolving it does not disturb the caller's copy. It yields -1
    // when the path leads to no needle point, which none of the x values here can be confused
    // with.
    auto xAt = [&](ObjectPath p) {
        CObject* obj = p.objectPos ? layer.m_objects.GetAt(p.objectPos) : nullptr;
        const NeedlePoint* pt = obj && p.BeginResolve() ? GetGroupOrStitchPointAt(obj, p) : nullptr;
        return pt ? pt->x : -1;
    };
    ObjectPath onA, onB;
    ASSERT_EQ(layer.PathToFirstPoint(onA), 1);
    onB = onA;
    // The line has no needle points to stop at, so the step from the first tape goes straight to
    // the first point of the group's first member.
    ASSERT_EQ(layer.PathToNextObjectPoint(onB), 1) << "past the line";
    EXPECT_EQ(xAt(onB), 500);
    ObjectPath back = onB;
    ASSERT_EQ(layer.PathToPrevObjectPoint(back), 1);
    EXPECT_EQ(xAt(back), 10) << "the last point of the object before";
    ObjectPath inside = onB;
    // The step goes from member to member, not from stitch to stitch: from 500 it reaches 600, not
    // 510.
    ASSERT_EQ(layer.PathToNextPoint(inside), 1) << "a group steps among its members first";
    EXPECT_EQ(xAt(inside), 600);
    ObjectPath end = inside;
    // There is no member or object after this one. A failed step must leave the path usable, since
    // the caller still holds it as its current place.
    EXPECT_EQ(layer.PathToNextPoint(end), 0);
    EXPECT_TRUE(end.Equals(inside)) << "unchanged at the end";
}

TEST(LayerStitches, TidyChangesOnlyMarkedObjects) {
    CLayer layer;
    const POINT close[] = {{0, 0}, {2, 0}, {30, 0}};
    const POINT other[] = {{100, 0}, {101, 0}, {130, 0}};
    CTape* marked = undotest::TapeOf(close, 3, 1);
    marked->m_stitch.SetAllPicked(1);
    marked->m_stitch.SetHasPicked(1);
    layer.m_objects.AddTail(marked);
    layer.m_objects.AddTail(undotest::TapeOf(other, 3, 1));
    ShortStitchState rule;
    rule.enabled = 1;
    // Lengths are compared squared. The marked tape's first stitch is 2 long, and 4 is below 25,
    // so one of its three points goes. The other tape's first stitch is only 1 long but survives
    // because that tape is not marked.
    rule.minLengthSquared = 25;
    EXPECT_EQ(layer.TidyPoints(rule, nullptr, 0), 1);
    EXPECT_EQ(GetGroupOrStitchCount(layer.m_objects.GetHead()), 2);
    EXPECT_EQ(GetGroupOrStitchCount(layer.m_objects.GetTail()), 3) << "not marked";
}

namespace {

// A tape of three stitches along x from x0, every point picked.
CTape* PickedTape(int x0) {
    const POINT pts[] = {{x0, 0}, {x0 + 10, 0}, {x0 + 20, 0}};
    CTape* tape = undotest::TapeOf(pts, 3, 1);
    tape->m_stitch.SetAllPicked(1);
    tape->m_stitch.SetHasPicked(1);
    return tape;
}

// Returns a reference into the tape's own point list, so assigning through it edits the tape. The
// tape needs at least one block with one point.
NeedlePoint& FirstPointOf(CTape* tape) {
    return CStitch::BlockAt(tape->m_stitch.Blocks(), tape->m_stitch.Blocks().GetHeadPosition())->Points().GetHead();
}

}  // namespace

TEST(LayerStitches, RecodingTouchesOnlyObjectsHoldingThePointKind) {
    CLayer layer;
    CTape* plain = PickedTape(0);
    CTape* jumping = PickedTape(100);
    FirstPointOf(jumping).kind = kPointJump;
    layer.m_objects.AddTail(plain);
    layer.m_objects.AddTail(jumping);
    int probe = 6;
    EXPECT_EQ(layer.HitSelection(&probe, kPointJump, kCodeNone), 1);
    CUndoRecord record(0);
    // Six covers all picked points of both tapes, so the plain tape is passed over for lacking a
    // jump and not because the budget ran out.
    int budget = 6;
    EXPECT_EQ(layer.DragSelectedPoint(kPointJump, kCodeNone, kPointStitch, kCodeNone, &budget, &record, 0, nullptr),
              1);
    EXPECT_EQ(FirstPointOf(jumping).kind, kPointStitch);
    ASSERT_EQ(record.m_posAfter.GetCount(), 1) << "only the object that held a jump is snapshot";
    // object is the index within the layer counted from 0, so 1 is the jumping tape.
    EXPECT_EQ(record.m_posAfter.GetHead().object, 1);
    layer.m_flags[CLayer::kEditable] = 0;
    probe = 6;
    // The jump is put back so that only the cleared flag can explain the 0.
    FirstPointOf(jumping).kind = kPointJump;
    EXPECT_EQ(layer.HitSelection(&probe, kPointJump, kCodeNone), 0) << "a locked layer is not asked";
}

TEST(LayerStitches, SplittingTheMarkedPointsKeepsTheRestInPlace) {
    CLayer layer;
    const POINT pts[] = {{0, 0}, {10, 0}, {20, 0}, {30, 0}, {40, 0}};
    CTape* tape = undotest::TapeOf(pts, 5, 1);
    auto& points = CStitch::BlockAt(tape->m_stitch.Blocks(), tape->m_stitch.Blocks().GetHeadPosition())->Points();
    // Index 2 is the point at x 20. Cutting it out leaves 0, 10 on one side and 30, 40 on the
    // other, four points in all.
    points.GetAt(points.FindIndex(2)).SetPicked(1);
    tape->m_stitch.SetHasPicked(1);
    layer.m_objects.AddTail(new CLine(0, 50, 10, 60));
    layer.m_objects.AddTail(tape);
    CUndoRecord record(0);
    int budget = 10;
    ASSERT_EQ(layer.SplitSelectedPoints(&budget, &record, 0, nullptr, nullptr), 1);
    // Only the one marked point is charged to the budget.
    EXPECT_EQ(budget, 9);
    // The line still heads the list, and the group of pieces stands at the tail where the tape
    // was.
    CObject* pieces = layer.m_objects.GetTail();
    ASSERT_EQ(GetObjectType(pieces), CGroup::kTypeCode) << "two pieces around the cut-out point";
    EXPECT_EQ(GetGroupOrStitchCount(pieces), 4);
    ASSERT_EQ(record.m_objects.GetCount(), 1);
    // The record now holds the tape, so the pointer stays valid for the checks below: all five
    // points are there, with the pick mark cleared.
    EXPECT_EQ(record.m_objects.GetHead(), tape) << "the old object is kept for undo";
    EXPECT_EQ(HasGroupOrStitchPickedPoints(tape), 0);
    EXPECT_EQ(GetGroupOrStitchCount(tape), 5);
}

}  // namespace test_file_document_layerops_test
