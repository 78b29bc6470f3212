/*
 * Checks how CDrawingDoc turns stitch numbers into object paths and back, steps such paths through
 * layers and groups, and picks or marks needle points. StitchDoc builds ten points whose x values
 * identify them; a test usually makes a path from a number, lets the document change it in place,
 * and reads it back with Number or X. Points are put straight into the block lists, so flags and
 * bounds must be recalculated before an object joins its group or layer. The last test covers the
 * capability bits reported for a selection.
 */
#include <gtest/gtest.h>

#include <vector>

#include "document/drawingdoc.h"
#include "document/layer.h"
#include "objects/shapes/circle.h"
#include "objects/group.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/dispatch/objectstitches.h"
#include "stitch/needlepoint.h"
#include "stitchobjects/run.h"
#include "stitchobjects/tape.h"
#include "view/drawcontext.h"
#include "view/drawingview.h"

namespace test_file_document_docstitchpath_test {

namespace {

// Adds the points as one block. Appending to the list goes past the stitch object itself, hence
// the two recalculations; without them its flags and bounds would still describe the earlier
// content.
void AddPoints(CStitch& stitch, std::initializer_list<POINT> pts) {
    stitch.Blocks().AddTail(new CNeedleStitch(pts.begin(), static_cast<int>(pts.size()), 0));
    stitch.RecalcFlags();
    stitch.RecalcBounds();
}

// The object header keeps its own copy of the bounds, separate from the stitch data. Returning the
// same pointer lets the call sit inside AddObject, so the copy is made before the container sees
// the object.
template <class T>
T* WithBounds(T* obj) {
    obj->m_header.bounds = obj->m_stitch.GetBounds();
    return obj;
}

// Layer 3: a run of three points with a function code as its second, then a
// group of two runs (2 and 3 points). Layer 4: a tape of two points.
// Needle points 1 to 10 in drawing order.
struct StitchDoc {
    CDrawingDoc doc;
    CDrawingView* view = new CDrawingView;
    CRun* run = new CRun;
    CGroup* group = new CGroup;
    CRun* first = new CRun;
    CRun* second = new CRun;
    CTape* tape = new CTape;
    StitchDoc() {
        doc.AddView(view);
        doc.m_layers.AddTail(new CLayer(CString("第2层")));
        // Built by hand because AddPoints takes coordinates only and cannot place a function code
        // between two stitches.
        run->m_stitch.Blocks().AddTail(new CNeedleStitch);
        auto& pts = CStitch::BlockAt(run->m_stitch.Blocks(), run->m_stitch.Blocks().GetHeadPosition())->Points();
        NeedlePoint a, code(kPointFunctionCode, 10), b;
        // Only x is set. The y values must default to 0, since a later test asserts that layer 3
        // has no height.
        a.x = 0;
        b.x = 20;
        pts.AddTail(a);
        pts.AddTail(code);
        pts.AddTail(b);
        run->m_stitch.RecalcFlags();
        run->m_stitch.RecalcBounds();
        WithBounds(run);
        AddPoints(first->m_stitch, {{100, 0}, {110, 0}});
        AddPoints(second->m_stitch, {{200, 0}, {210, 0}, {220, 0}});
        group->AddObject(WithBounds(first));
        group->AddObject(WithBounds(second));
        AddPoints(tape->m_stitch, {{300, 0}, {310, 10}});
        // The order of these calls fixes the numbering: the run holds 1 to 3, the group's members
        // 4 to 5 and 6 to 8, and the tape 9 and 10.
        Layer(3)->AddObject(run);
        Layer(3)->AddObject(group);
        Layer(4)->AddObject(WithBounds(tape));
    }
    // Runs while the document still exists, because members are destroyed after this body.
    ~StitchDoc() { delete view; }
    CLayer* Layer(int i) { return static_cast<CLayer*>(doc.m_layers.GetAt(doc.m_layers.FindIndex(i))); }
    // The path is taken by value, so looking a point up does not disturb the caller's path. The
    // value -1 stands for no point, and no coordinate in the fixture equals it.
    int X(ObjectPath path) {
        const NeedlePoint* p = doc.GetPointAtPath(path);
        return p ? p->x : -1;
    }
    int Number(ObjectPath path) {
        int n = -1;
        doc.StitchNumberAtPath(path, n);
        return n;
    }
};

}  // namespace

TEST(StitchPaths, NumbersRoundTripOverTheWholeDesign) {
    StitchDoc d;
    ASSERT_EQ(d.doc.CountDesignStitches(), 10);
    const int xs[] = {0, -1, 20, 100, 110, 200, 210, 220, 300, 310};  // -1: the function code
    // Numbers start at 1, so the table is read at n - 1.
    for (int n = 1; n <= 10; ++n) {
        ObjectPath path;
        ASSERT_EQ(d.doc.PathToStitchNumber(path, n), 1) << n;
        EXPECT_EQ(d.Number(path), n) << n;
        if (xs[n - 1] >= 0) { EXPECT_EQ(d.X(path), xs[n - 1]) << n; }
    }
    ObjectPath path;
    EXPECT_EQ(d.doc.PathToStitchNumber(path, 0), 0);
    EXPECT_EQ(d.doc.PathToStitchNumber(path, 11), 0);
    // After the failed lookup of 11 the path names no point. The starting value 5 proves that
    // failure writes 0 instead of leaving the number alone.
    int n = 5;
    EXPECT_EQ(d.doc.StitchNumberAtPath(path, n), 0);
    EXPECT_EQ(n, 0);

    ASSERT_EQ(d.doc.PathToLastStitch(path), 1);
    EXPECT_EQ(d.X(path), 310);
    ASSERT_EQ(d.doc.PathToFirstStitch(path), 1);
    EXPECT_EQ(d.X(path), 0);
}

TEST(StitchPaths, StepsByElementAndByStitchObject) {
    StitchDoc d;
    struct Row {
        const char* name;
        int from;
        int forward;
        int to;  // 0: no step
    };
    // Stepping back lands on the last point of the neighbouring element and stepping forward on
    // its first, so 6 goes back to 5 and 8 goes on to 9. Each member of a group counts as an
    // element of its own.
    const Row rows[] = {
        {"second member back to the first member's last point", 6, 0, 5},
        {"first member back to the object before the group", 4, 0, 3},
        {"first member on to the second", 5, 1, 6},
        {"the group's end on to the next layer", 8, 1, 9},
        {"nothing before the first object", 1, 0, 0},
        {"nothing after the last", 10, 1, 0},
    };
    for (const Row& row : rows) {
        ObjectPath path;
        ASSERT_EQ(d.doc.PathToStitchNumber(path, row.from), 1) << row.name;
        const int moved = d.doc.StepToElement(path, row.forward);
        EXPECT_EQ(moved, row.to ? 1 : 0) << row.name;
        if (row.to) { EXPECT_EQ(d.Number(path), row.to) << row.name; }
    }
    ObjectPath path;
    d.doc.PathToStitchNumber(path, 7);
    // Point 7 lies in the group's second member, yet the step reaches the run: here the whole
    // group is one object, unlike in StepToElement.
    ASSERT_EQ(d.doc.StepToPreviousStitchObject(path), 1);
    EXPECT_EQ(d.doc.GetObjectAtPos(ObjectPos{path.layerPos, path.objectPos}), d.run);
    EXPECT_EQ(path.count, 0);
    ASSERT_EQ(d.doc.StepToNextStitchObject(path), 1);
    EXPECT_EQ(d.doc.GetObjectAtPos(ObjectPos{path.layerPos, path.objectPos}), d.group);
    d.doc.PathToStitchNumber(path, 7);
    EXPECT_EQ(d.doc.GetStitchObjectAtPath(path), d.second);
}

TEST(StitchPaths, RealStitchesAndValidity) {
    StitchDoc d;
    ObjectPath path;
    d.doc.PathToStitchNumber(path, 2);  // the function code
    // Points 1 and 3 are both direct neighbours of the code, and the expected one is the earlier,
    // at x 0 and not 20.
    const NeedlePoint* real = d.doc.GetRealStitchAtPath(path);
    ASSERT_NE(real, nullptr);
    EXPECT_EQ(real->x, 0);  // the nearest inside the same object
    EXPECT_EQ(d.Number(path), 2);  // the caller's path stays

    ObjectPath step;
    d.doc.PathToStitchNumber(step, 6);
    // Point 6 is a real stitch itself, so the search must begin before it, and it crosses into the
    // group's other member.
    ASSERT_EQ(d.doc.FindPreviousRealStitch(step), 1);
    EXPECT_EQ(d.Number(step), 5);

    d.doc.PathToStitchNumber(path, 9);
    EXPECT_EQ(d.doc.IsPathValid(&path), 1);
    EXPECT_EQ(d.doc.IsPathValid(nullptr), 0);
    // Taken out of the list but not yet deleted, so the path still refers to an object that exists
    // but is no longer in the layer. Having left the layer, the tape must be deleted by the test.
    CObject* taken = d.Layer(4)->m_objects.RemoveHead();
    EXPECT_EQ(d.doc.IsPathValid(&path), 0);
    delete taken;
}

TEST(NeedlePoints, NearestSearchAndHiddenLayers) {
    StitchDoc d;
    // Hidden layers still count their points into the running total.
    d.Layer(3)->m_flags[CLayer::kVisible] = 0;
    PointPickRequest request;
    request.searchMode = 2;
    ObjectPath path;
    // Both tape points are equally far from (305, 5), 5 units in x and 5 in y, so the earlier one
    // wins. Its number is still 9 because the eight hidden points are counted.
    EXPECT_EQ(d.doc.PickStitchPoint(305, 5, 0, -1, path, nullptr, request), 1);
    ObjectPath expected;
    d.doc.PathToStitchNumber(expected, 9);
    EXPECT_TRUE(path.Equals(expected));
    EXPECT_EQ(d.X(path), 300);

    // Mode 3 with the nearest point beyond the maximum distance.
    PointPickRequest far;
    far.searchMode = 3;
    far.boxHalfSize0 = 10.0;
    ObjectPath untouched;
    // Filled with a real path first, so that an unwanted write by the failing call would show. The
    // nearest tape point is about 490 units away, against a limit of 10.
    d.doc.PathToStitchNumber(untouched, 10);
    const ObjectPath before = untouched;
    EXPECT_EQ(d.doc.PickStitchPoint(305, 500, 0, -1, untouched, nullptr, far), 0);
    EXPECT_TRUE(untouched.Equals(before));
}

TEST(NeedlePoints, RectangleSelectionAndObjectSearch) {
    StitchDoc d;
    // Leaves a margin of 5 units around the tape's two points, (300, 0) and (310, 10).
    EXPECT_EQ(d.doc.SelectStitchesInRect(CRect(295, -5, 315, 15), 0, nullptr), 2);
    EXPECT_EQ(HasGroupOrStitchPickedPoints(d.tape), 1);
    int count = 0;
    RECT extent;
    d.doc.GetStitchSelectionExtent(count, extent);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(d.doc.HasSelectedStitchOfKind(10, kPointStitch, 255), 1);
    // A rectangle that misses the tape's layer clears its selection.
    d.doc.SelectStitchesInRect(CRect(-5, -5, 5, 5), 0, nullptr);
    EXPECT_EQ(HasGroupOrStitchPickedPoints(d.tape), 0);

    ObjectPos pos = {d.doc.m_layers.FindIndex(4), d.Layer(4)->m_objects.GetTailPosition()};
    // The tape is the last object of the last layer, so there is no next one; the previous one is
    // found by crossing into layer 3.
    EXPECT_EQ(d.doc.FindNextObject(pos, 0, nullptr), 0);
    EXPECT_EQ(d.doc.FindPreviousObject(pos, 1, nullptr), 1);
    EXPECT_EQ(d.doc.GetObjectAtPos(pos), d.group);
    ObjectPos first;
    // The first object is not the run, because an earlier layer already holds the grid.
    EXPECT_EQ(d.doc.FindFirstObject(first, 0, nullptr), 1);
    EXPECT_EQ(GetObjectType(d.doc.GetObjectAtPos(first)), 0);  // the grid
    ObjectPos last;
    EXPECT_EQ(d.doc.FindLastObject(last, 1, nullptr), 1);
    EXPECT_EQ(d.doc.GetObjectAtPos(last), d.tape);
}

// Windows treats a rectangle without height as empty, and IntersectRect finds no overlap with an
// empty one, so a plain overlap test would skip this layer.
TEST(NeedlePoints, RectangleOverAFlatLayer) {
    // Every point of layer 3 lies on y = 0, so its object rectangle has no
    // height; a rectangle across that line still picks the points under it.
    struct Row {
        const char* name;
        RECT rect;
        int picked;
        int firstMarked, secondMarked;
    };
    // The counts follow from the fixture: two points in the first member, three in the second,
    // five together. The last rectangle starts at y = 5 and so misses the points at y = 0.
    const Row rows[] = {
        {"over the first run of the group", {95, -5, 115, 5}, 2, 1, 0},
        {"over the second run of the group", {195, -5, 225, 5}, 3, 0, 1},
        {"over both runs", {95, -5, 225, 5}, 5, 1, 1},
        {"above the line", {95, 5, 225, 15}, 0, 0, 0},
    };
    for (const Row& r : rows) {
        StitchDoc d;
        // Guards the premise of the test: if the layer had any height, the rows would no longer
        // cover the flat case.
        ASSERT_EQ(d.Layer(3)->m_header.bounds.top, d.Layer(3)->m_header.bounds.bottom) << r.name;
        EXPECT_EQ(d.doc.SelectStitchesInRect(r.rect, 0, nullptr), r.picked) << r.name;
        EXPECT_EQ(HasGroupOrStitchPickedPoints(d.first), r.firstMarked) << r.name;
        EXPECT_EQ(HasGroupOrStitchPickedPoints(d.second), r.secondMarked) << r.name;
    }
    // Missing the flat layer clears what was marked there, unless adding.
    StitchDoc d;
    ASSERT_EQ(d.doc.SelectStitchesInRect(CRect(95, -5, 115, 5), 0, nullptr), 2);
    // The second argument asks to add. The result counts the points picked by this call, so it is
    // 0 although two points stay marked.
    EXPECT_EQ(d.doc.SelectStitchesInRect(CRect(95, 5, 115, 15), 1, nullptr), 0);
    EXPECT_EQ(HasGroupOrStitchPickedPoints(d.first), 1);
    EXPECT_EQ(d.doc.SelectStitchesInRect(CRect(95, 5, 115, 15), 0, nullptr), 0);
    EXPECT_EQ(HasGroupOrStitchPickedPoints(d.first), 0);
}

TEST(StitchPaths, MarkedPointAndFirstStitchObject) {
    StitchDoc d;
    EXPECT_EQ(d.doc.CountStitchesToMark(), 10);  // no mark: every point
    // The second point of the second member is number 7: three in the run, two in the first
    // member, then two more. The count up to the mark includes the marked point.
    ASSERT_EQ(d.second->m_stitch.SelectNthPoint(2), 1);
    EXPECT_EQ(d.doc.CountStitchesToMark(), 7);
    ObjectPath path;
    int counter = 0;
    ASSERT_EQ(d.doc.PathToMarkedStitch(path, counter), 1);
    EXPECT_EQ(d.Number(path), 7);
    EXPECT_EQ(d.X(path), 210);
    EXPECT_EQ(d.doc.CountSelectedToMark(counter), 1);

    // A null start means the search begins at the first layer; the third call starts at layer 4
    // and therefore skips the run.
    EXPECT_EQ(d.doc.FindFirstStitchObject(nullptr, 0, 0), d.run);
    EXPECT_EQ(d.doc.FindFirstStitchObject(nullptr, 1, 0), d.run);
    EXPECT_EQ(d.doc.FindFirstStitchObject(d.doc.m_layers.FindIndex(4), 0, 0), d.tape);
}

TEST(StitchPaths, StitchFlagsAndRefreshReachEveryLayer) {
    StitchDoc d;
    EXPECT_EQ(d.doc.SetAllStitchFlags(10), 1) << "the run's function code";
    EXPECT_EQ(d.doc.SetAllStitchFlags(11), 0);
    // Stale content flags are recomputed from the points, group members and
    // tapes included.
    d.second->m_stitch.SetHasSelection(1);
    d.tape->m_stitch.SetHasSelection(1);
    d.doc.RefreshAllStitches();
    EXPECT_EQ(d.second->m_stitch.HasSelection(), 0);
    EXPECT_EQ(d.tape->m_stitch.HasSelection(), 0);
}

TEST(StitchPaths, SelectionCapabilitiesByCount) {
    StitchDoc d;
    auto* c1 = new CCircle(0, 0, 100.0);
    auto* c2 = new CCircle(500, 0, 100.0);
    auto* c3 = new CCircle(1000, 0, 100.0);
    for (CCircle* c : {c1, c2, c3}) d.Layer(4)->AddObject(c);
    // Neither 0x4FF3FE nor 0x47E3FC contains this bit, so the circles alone do not report it; in
    // the table it appears only where the group takes part.
    constexpr int kStitchContent = 0x100000;
    struct Row {
        const char* name;
        std::vector<CObject*> objects;
        int expected;
    };
    // Going from one circle to two removes the bits 0x80000, 0x1000 and 0x2. With three circles
    // only 0x200 is left, and replacing one of them by the group removes that too. The rows for a
    // single group and for a mixed pair take their bits from the helper functions, so they check
    // how the results are combined.
    const Row rows[] = {
        {"nothing selected", {}, 0},
        {"one circle: its convertible types", {c1}, 0x4FF3FE},
        {"one group with stitches", {d.group}, GetConvertibleStitchTypes(d.group, 0) | kStitchContent},
        {"two closed rails", {c1, c2}, 0x47E3FC},
        {"a rail and a group", {c1, d.group}, GetPairCommandFlags(c1, d.group) | kStitchContent},
        {"three closed outlines", {c1, c2, c3}, 0x200},
        {"three with a group", {c1, c2, d.group}, kStitchContent},
    };
    for (const Row& row : rows) {
        CObjectPosArray positions;
        // The circles are listed before the group although they lie in a later layer, so these
        // positions are not in drawing order.
        for (CObject* o : row.objects) positions.Add(d.doc.FindObjectPos(o));
        EXPECT_EQ(d.doc.GetSelectionCapabilities(positions, 0), row.expected) << row.name;
    }
}

}  // namespace test_file_document_docstitchpath_test
