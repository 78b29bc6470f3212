/*
 * Checks how CDrawingDoc picks, range-selects and lists objects, using small documents built in
 * memory. A test constructs PickDoc, adds rectangles to layer 3 or 4, calls the document and then
 * compares three results: the returned number, the selected state of the objects, and the current
 * object. Selection is partly prepared by calling SelectDrawObject directly on an object. PickDoc
 * also fills the global work buffer and its destructor clears that buffer and the key table, so
 * two of them must not be alive at once.
 */
#include <gtest/gtest.h>

#include <vector>

#include "document/drawingdoc.h"
#include "document/layer.h"
#include "objects/group.h"
#include "objects/shapes/line.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/curves/polyline.h"
#include "objects/shapes/rectangle.h"
#include "platform/win/keystate.h"
#include "shell/mainframeshared.h"
#include "view/drawcontext.h"
#include "view/drawingview.h"

namespace test_file_document_docpick_test {

namespace {

bool SameRect(const RECT& a, const RECT& b) { return EqualRect(&a, &b) != 0; }

// A document whose two user layers (indices 3 and 4) hold rectangles.
struct PickDoc {
    // Declared first and therefore destroyed last, after the destructor body has deleted the view.
    CDrawingDoc doc;
    CDrawingView* view = new CDrawingView;
    // 1 << 20 is 1,048,576 bytes. The vector is never resized, so the raw pointer stored in the
    // global stays good for the life of the fixture.
    std::vector<char> buffer = std::vector<char>(1 << 20);  // the work buffer outline tests flatten in
    PickDoc() {
        g_mainWorkBuffer.pData = buffer.data();
        g_mainWorkBuffer.nSize = buffer.size();
        g_mainWorkBuffer.bExists = 1;
        doc.AddView(view);
        // Lands at index 4 only because a new document already brings four layers; the tests
        // address it by that number.
        doc.m_layers.AddTail(new CLayer(CString("第2层")));
    }
    // The key table is reset so that an Alt key pressed in one test does not reach the next. The
    // global buffer is emptied because the vector behind it is freed right after this body.
    ~PickDoc() {
        delete view;
        stitchora::win::ResetKeyTable();
        g_mainWorkBuffer = MainFrameBuffer{};
    }
    CLayer* Layer(int i) { return static_cast<CLayer*>(doc.m_layers.GetAt(doc.m_layers.FindIndex(i))); }
    // Calls for one layer give objects 0, 1, 2 and so on in drawing order, which Pos relies on.
    // The tests keep the returned pointer for checks but do not delete it.
    CRectangle* Add(int layer, int l, int t, int r, int b) {
        auto* rect = new CRectangle(l, t, r, b);
        Layer(layer)->AddObject(rect);
        return rect;
    }
    ObjectPos Pos(int layer, int object) {
        ObjectPos pos;
        doc.IndicesToPos({layer, object}, pos, 1);
        return pos;
    }
    // The bounds that come with the answer are dropped; the result is compared with 1 and 0
    // directly.
    static int Selected(const CObject* obj) {
        RECT r;
        return GetObjectBoundsAndSelected(obj, r);
    }
};

}  // namespace

// The point (0, 500) lies on the left side of the lower rectangle and 100 units inside the upper
// one, so distance has to win over stacking.
TEST(Picking, WholeDesignModeZeroSelectsOnlyTheNearestObject) {
    PickDoc d;
    CRectangle* below = d.Add(3, 0, 0, 1000, 1000);
    CRectangle* above = d.Add(4, -100, -100, 2000, 2000);
    CRectangle* elsewhere = d.Add(4, 5000, 5000, 6000, 6000);
    SelectDrawObject(elsewhere, 1, nullptr);
    RECT r;
    // The returned rectangle covers only the hit object, although another one loses its selection
    // in the same call.
    EXPECT_EQ(d.doc.PickObject(0, 500, &r, 1, 0, nullptr), 1);
    EXPECT_TRUE(PickDoc::Selected(below));
    EXPECT_FALSE(PickDoc::Selected(above));
    EXPECT_FALSE(PickDoc::Selected(elsewhere));
    EXPECT_EQ(d.doc.GetCurrentObject(), below);
    EXPECT_TRUE(SameRect(r, CRect(0, 0, 1000, 1000)));

    // Whole design 0: only the hit object changes.
    SelectDrawObject(elsewhere, 1, nullptr);
    SelectDrawObject(below, 0, nullptr);
    EXPECT_EQ(d.doc.PickObject(0, 500, &r, 0, 0, nullptr), 1);
    EXPECT_TRUE(PickDoc::Selected(below));
    EXPECT_TRUE(PickDoc::Selected(elsewhere));

    // Mode -1 only tests.
    d.doc.ClearCurrentPos();
    // Selection and current object are both cleared first, so what is seen afterwards can only
    // come from the next pick.
    SelectDrawObject(below, 0, nullptr);
    EXPECT_EQ(d.doc.PickObject(0, 500, nullptr, 1, -1, nullptr), 1);
    EXPECT_FALSE(PickDoc::Selected(below));
    EXPECT_EQ(d.doc.GetCurrentObject(), below);
}

// Of several objects under the point the one whose side the point lies
// nearest to is picked, wherever it stands in the list; of two as near, the
// one drawn last (on top).
TEST(Picking, ThePointPicksTheNearestObjectAndOfEquallyNearOnesTheTopOne) {
    struct Row {
        const char* name;
        int x, y;
        int expected;  // index into the objects below
    };
    // For (450, 980) the small rectangle's bottom side is 20 away and the large one's nearest side
    // 450. For (500, 1003) the distances are 3 and 500, with 3 inside the limit of 5. At (2300,
    // 1000) objects 2 and 3 are both at distance 0, so the later layer decides.
    const Row rows[] = {
        {"on the small one's bottom side, inside the large one", 500, 1000, 1},
        {"on the large one's left side", 0, 1500, 0},
        {"inside both, nearer the small one's side", 450, 980, 1},
        {"just below the small one, within the pick distance", 500, 1003, 1},
        {"on the side of two equal ones, the second in a later layer", 2300, 1000, 3},
    };
    for (const Row& row : rows) {
        PickDoc d;
        // Braced initialisers run from left to right, so the array index follows the order in
        // which the objects were added.
        CRectangle* objects[] = {d.Add(3, 0, 0, 3000, 3000), d.Add(3, 200, 200, 800, 1000),
                                 d.Add(3, 2000, 200, 2600, 1000), d.Add(4, 2000, 200, 2600, 1000)};
        PickRequest request;
        request.hit.tolerance.curvePickDistance = 5.0;
        d.doc.SaveCurrentPos();
        // The testing mode goes first and must name the same object as the selecting pick below,
        // which reuses the request.
        ASSERT_EQ(d.doc.PickObject(row.x, row.y, nullptr, 1, -1, &request), 1) << row.name;
        EXPECT_EQ(d.doc.GetCurrentObject(), objects[row.expected]) << row.name;
        RECT r;
        EXPECT_EQ(d.doc.PickObject(row.x, row.y, &r, 1, 0, &request), 1) << row.name;
        for (int i = 0; i < 4; ++i) EXPECT_EQ(PickDoc::Selected(objects[i]), i == row.expected ? 1 : 0) << row.name;
    }
}

TEST(Picking, TwoPassSearchFallsBackToTheInside) {
    PickDoc d;
    // The point used, (500, 500), is 500 units from each side, the deepest place in this
    // rectangle.
    CRectangle* rect = d.Add(3, 0, 0, 1000, 1000);
    PickRequest request;
    request.searchMode = 2;
    RECT r;
    EXPECT_EQ(d.doc.PickObject(500, 500, &r, 1, 0, &request), 1);
    EXPECT_TRUE(PickDoc::Selected(rect));
    // The request is passed by pointer and may be reused, so the caller's mode must survive a hit
    // as well as a miss.
    EXPECT_EQ(request.searchMode, 2);
    // Away from everything: nothing, and the mode is back as well.
    EXPECT_EQ(d.doc.PickObject(5000, 5000, &r, 1, 0, &request), 0);
    EXPECT_EQ(request.searchMode, 2);
}

TEST(Picking, AltStartsAfterTheSelectedObject) {
    PickDoc d;
    // Identical rectangles all contain (50, 50), so only the starting place of the search can tell
    // them apart.
    CRectangle* r[3] = {d.Add(3, 0, 0, 100, 100), d.Add(3, 0, 0, 100, 100), d.Add(3, 0, 0, 100, 100)};
    SelectDrawObject(r[0], 1, nullptr);
    stitchora::win::NoteKeyDown(VK_MENU);
    // The key stays down for the three picks, and each one starts from the selection the previous
    // one left: 0 leads to 1, 1 to 2, and 2 wraps round to 0.
    for (int expected : {1, 2, 0}) {
        d.doc.PickObject(50, 50, nullptr, 1, 0, nullptr);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(PickDoc::Selected(r[i]), i == expected ? 1 : 0) << expected << " " << i;
    }
}

TEST(Picking, RangesInDrawingOrder) {
    PickDoc d;
    CRectangle* r[4];
    // The spans in x are 0 to 50, 100 to 150, 200 to 250 and 300 to 350, with gaps between them.
    for (int i = 0; i < 4; ++i) r[i] = d.Add(3, i * 100, 0, i * 100 + 50, 50);
    struct Row {
        int inclusion;
        int count;
    };
    // Both ends of the range are the same object, which must be counted once even when both ends
    // are included. The value -1 selects nothing, although all its bits are set.
    for (const Row& row : {Row{0, 0}, Row{1, 1}, Row{2, 1}, Row{3, 1}, Row{7, 1}, Row{-1, 0}}) {
        d.doc.DeselectAll();
        RECT out;
        EXPECT_EQ(d.doc.SelectRangeBetween(d.Pos(3, 1), d.Pos(3, 1), row.inclusion, &out, nullptr), row.count)
            << row.inclusion;
        EXPECT_EQ(PickDoc::Selected(r[1]), row.count) << row.inclusion;
    }
    // Between two selected objects: from the earlier one (exclusive) to the
    // clicked one.
    d.doc.DeselectAll();
    SelectDrawObject(r[0], 1, nullptr);
    SelectDrawObject(r[3], 1, nullptr);
    RECT out;
    // The count is 2, for objects 1 and 2; object 0 was selected before and is left out. The
    // rectangle joins 100 to 150 with 200 to 250.
    EXPECT_EQ(d.doc.SelectRangeTo(d.Pos(3, 2).layer, d.Pos(3, 2).object, &out, nullptr), 2);
    EXPECT_TRUE(PickDoc::Selected(r[1]) && PickDoc::Selected(r[2]));
    EXPECT_TRUE(SameRect(out, CRect(100, 0, 250, 50)));
    // Only a later one selected: from the click up to it, the first current.
    d.doc.DeselectAll();
    SelectDrawObject(r[3], 1, nullptr);
    // The point is the centre of object 1. Object 3 is already selected and ends the range without
    // being counted.
    EXPECT_EQ(d.doc.PickRangeAt(125, 25, &out, nullptr), 2);
    EXPECT_TRUE(PickDoc::Selected(r[1]) && PickDoc::Selected(r[2]));
    EXPECT_EQ(d.doc.GetCurrentObject(), r[1]);
}

TEST(Picking, BoxRegionAndRules) {
    PickDoc d;
    CRectangle* a = d.Add(3, 0, 0, 100, 100);
    CRectangle* b = d.Add(4, 200, 0, 300, 100);
    RECT out;
    EXPECT_EQ(d.doc.SelectObjectsInBox(CRect(-10, -10, 310, 110), &out, 0, nullptr), 2);
    EXPECT_EQ(d.doc.GetCurrentObject(), a);
    EXPECT_TRUE(SameRect(out, CRect(0, 0, 300, 100)));

    CPolyLine region;
    // A region of one node encloses nothing, so the call must return 0 and leave the selection and
    // the switches alone.
    region.m_nodes.AddTail(CurveNode(0, 0, kNodeCorner, 0));
    int switches[3] = {0, 0, 0};
    d.doc.DeselectAll();
    EXPECT_EQ(d.doc.SelectObjectsInRegion(&region, switches, &out, 0, nullptr), 0);
    EXPECT_EQ(switches[0], 0);
    EXPECT_FALSE(PickDoc::Selected(a));

    SelectDrawObject(a, 1, nullptr);
    EXPECT_EQ(d.doc.ApplySelectionRule(&out, 1, 1, nullptr), 1);  // invert
    EXPECT_FALSE(PickDoc::Selected(a));
    EXPECT_TRUE(PickDoc::Selected(b));
    // The current object has to move as well, since the former one is no longer selected.
    EXPECT_EQ(d.doc.GetCurrentObject(), b);
}

TEST(SelectionLists, PositionsObjectsAndCommonInfo) {
    PickDoc d;
    CRectangle* a = d.Add(3, 0, 0, 100, 100);
    CRectangle* b = d.Add(3, 200, 0, 300, 100);
    auto* group = new CGroup;
    group->AddObject(new CLine(0, 0, 5, 5));
    d.Layer(4)->AddObject(group);
    SelectDrawObject(a, 1, nullptr);
    SelectDrawObject(b, 1, nullptr);
    // Set by hand to agree with the two objects selected directly above.
    d.view->m_nSelCount = 2;
    CObjectPosArray positions;
    d.doc.GetSelectedPositions(positions);
    EXPECT_EQ(positions.GetSize(), 2);
    d.doc.SetCurrentPos(d.Pos(3, 1).layer, d.Pos(3, 1).object);
    d.view->m_curObject = d.Pos(3, 1);  // a node-edit object
    // The array still holds two entries here; getting one shows that it is refilled, not appended
    // to, and that the view's current object takes precedence over the selection.
    d.doc.GetSelectedPositions(positions);
    ASSERT_EQ(positions.GetSize(), 1);
    EXPECT_EQ(positions[0].object, d.Pos(3, 1).object);

    CObArray objects;
    objects.Add(b);
    objects.Add(a);
    // The last argument demands drawing order. With b before a the call fails and also empties the
    // array, which held one entry.
    EXPECT_EQ(d.doc.PositionsOfObjects(objects, positions, 1), 0);  // not in drawing order
    EXPECT_TRUE(positions.IsEmpty());
    EXPECT_EQ(d.doc.PositionsOfObjects(objects, positions, 0), 1);
    EXPECT_EQ(positions.GetSize(), 2);

    CObjectPosArray mixed;
    mixed.Add(d.Pos(3, 0));
    mixed.Add(d.Pos(4, 0));
    EXPECT_EQ(d.doc.GetCommonObjectInfo(mixed), -1);
    CObjectPosArray rects;
    rects.Add(d.Pos(3, 0));
    rects.Add(d.Pos(3, 1));
    EXPECT_EQ(d.doc.GetCommonObjectInfo(rects), 0);
    EXPECT_EQ(d.doc.GetCommonObjectType(rects), GetObjectType(a));
    EXPECT_EQ(d.doc.AreAllClosedOutlines(rects), 1);
    EXPECT_EQ(d.doc.AreAllClosedOutlines(mixed), 0);

    ObjectPos last;
    // The group lies in a later layer but is not selected yet, so the second rectangle is the last
    // one.
    EXPECT_EQ(d.doc.FindLastSelectedPos(last), 1);
    EXPECT_EQ(last.object, d.Pos(3, 1).object);
    EXPECT_EQ(d.doc.HasSelectedGroup(), 0);
    SelectDrawObject(group, 1, nullptr);
    EXPECT_EQ(d.doc.HasSelectedGroup(), 1);
}

}  // namespace test_file_document_docpick_test
