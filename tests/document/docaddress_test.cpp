/*
 * Checks how a drawing document addresses its objects by layer and object index or by list
 * position, and how it works out extents, zoom, origin and tablet input. Most tests build a
 * DocWithView, put lines on its layers, call the document and compare both the return value and
 * the state left behind. Several tests reuse one document from step to step, so a later
 * expectation can depend on the zoom, origin or flags an earlier call left. The digitizer settings
 * are global, so the tests that change them restore them through DigitizerGuard.
 */
#include <gtest/gtest.h>

#include "document/drawingdoc.h"
#include "document/layer.h"
#include "foundation/devsettings.h"
#include "foundation/units.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/shapes/line.h"
#include "view/drawingview.h"

namespace test_file_document_docaddress_test {

namespace {

// Taking references lets a temporary CRect be passed as the expected value.
bool SameRect(const RECT& a, const RECT& b) { return EqualRect(&a, &b) != 0; }

// A document with one view attached. The destructor body runs before the members are destroyed, so
// the view is deleted while the document still exists.
struct DocWithView {
    CDrawingDoc doc;
    CDrawingView* view = new CDrawingView;
    DocWithView() { doc.AddView(view); }
    ~DocWithView() { delete view; }
    // The index counts from 0 and must name an existing layer: FindIndex gives null past the end,
    // and GetAt needs a real position.
    CLayer* Layer(int i) { return static_cast<CLayer*>(doc.m_layers.GetAt(doc.m_layers.FindIndex(i))); }
    void RemoveLayers() {
        while (!doc.m_layers.IsEmpty()) delete doc.m_layers.RemoveHead();
        // The current layer's position would otherwise refer to a list node that is gone.
        doc.m_posCurrentLayer = nullptr;
    }
    // Line i covers (i, 0) to (i + 10, 10), so a single line has the rectangle (0, 0, 10, 10) that
    // the extent tests start from.
    void AddLines(int layer, int n) {
        for (int i = 0; i < n; ++i) Layer(layer)->AddObject(new CLine(i, 0, i + 10, 10));
    }
};

// Restores the digitizer settings after a test.
struct DigitizerGuard {
    // Copied at construction, so the guard has to be declared before a test changes any setting.
    DigitizerSettings saved = g_digitizerParams;
    ~DigitizerGuard() { g_digitizerParams = saved; }
};

}  // namespace

// The output holds indices into the input, sorted by layer and then by object: {1, 2}, {0, 7}, {1,
// 0} gives 1, 2, 0. The return value is 1 when the input was in order already, which includes an
// empty list and equal pairs.
TEST(ObjectAddressing, OrderIndexPairs) {
    struct Row {
        const char* name;
        std::vector<ObjectIndexPair> pairs;
        std::vector<int> order;
        int inOrder;
    };
    const Row rows[] = {
        {"mixed", {{1, 2}, {0, 7}, {1, 0}}, {1, 2, 0}, 0},
        {"equal pairs keep their order", {{0, 4}, {0, 4}}, {0, 1}, 1},
        {"one pair", {{3, 3}}, {0}, 1},
        {"none", {}, {}, 1},
    };
    for (const Row& row : rows) {
        CObjectIndexArray pairs;
        for (const ObjectIndexPair& p : row.pairs) pairs.Add(p);
        CIntArray out;
        EXPECT_EQ(CDrawingDoc::OrderIndexPairs(pairs, out), row.inOrder) << row.name;
        // Stops the test on a wrong size, since the loop below indexes the output by the expected
        // length.
        ASSERT_EQ(out.GetSize(), static_cast<INT_PTR>(row.order.size())) << row.name;
        for (size_t i = 0; i < row.order.size(); ++i) EXPECT_EQ(out[i], row.order[i]) << row.name;
    }
}

TEST(ObjectAddressing, PositionsAndIndexPairs) {
    DocWithView d;
    d.AddLines(1, 6);
    d.AddLines(2, 1);

    CObjectPosList pairs;
    pairs.AddTail({2, 0});
    pairs.AddTail({1, 5});
    pairs.AddTail({1, 4});
    // The lowest pair becomes current, not the first in the list: {1, 4} wins although it was
    // added last.
    d.doc.SetCurrentPosToFirstIndex(pairs);
    ObjectIndexPair current;
    ASSERT_EQ(d.doc.PosToIndices(d.doc.m_curPos, current, 1), 1);
    EXPECT_EQ(current, (ObjectIndexPair{1, 4}));

    // Filled with non-null values so that the checks below prove a failed lookup clears both
    // parts.
    ObjectPos pos = {reinterpret_cast<POSITION>(1), reinterpret_cast<POSITION>(1)};
    EXPECT_EQ(d.doc.IndicesToPos({1, 6}, pos, 1), 0);  // the object count itself
    EXPECT_EQ(pos.layer, nullptr);
    EXPECT_EQ(pos.object, nullptr);
    ASSERT_EQ(d.doc.IndicesToPos({1, 5}, pos, 1), 1);
    EXPECT_EQ(d.doc.GetObjectIfValid(pos.layer, pos.object), d.doc.GetObjectAtIndices(1, 5));

    // A position with a layer but no object converts to object index -1 when the last argument is
    // 0, and is refused when it is 1.
    const ObjectPos layerOnly = {d.doc.m_layers.FindIndex(2), nullptr};
    ObjectIndexPair pair;
    EXPECT_EQ(d.doc.PosToIndices(layerOnly, pair, 0), 1);
    EXPECT_EQ(pair, (ObjectIndexPair{2, -1}));
    EXPECT_EQ(d.doc.PosToIndices(layerOnly, pair, 1), 0);

    // Round trip of a list through positions; pairs that do not resolve go.
    pairs.AddTail({1, 9});
    // Layer 1 has objects 0 to 5, so {1, 9} drops out and three of four pairs remain. The tail is
    // still {1, 4}, which shows that list order is kept; sorting would have put {2, 0} last.
    CObjectPosArray positions;
    d.doc.IndexListToPosArray(pairs, positions, 1);
    EXPECT_EQ(positions.GetSize(), 3);
    CObjectPosList back;
    d.doc.PosArrayToIndexList(positions, back, 1);
    ASSERT_EQ(back.GetCount(), 3);
    EXPECT_EQ(back.GetTail(), (ObjectIndexPair{1, 4}));
}

TEST(ObjectAddressing, DocumentWithoutLayers) {
    DocWithView d;
    // Taken before the layers go, so that it belongs to no layer when it is looked up.
    const POSITION oldLayer = d.doc.m_layers.GetHeadPosition();
    d.RemoveLayers();
    EXPECT_EQ(d.doc.GetLayerIndex(oldLayer), -1);
    ObjectPos pos;
    EXPECT_EQ(d.doc.IndicesToPos({0, 0}, pos, 0), 0);
    CObjectPosList pairs;
    pairs.AddTail({0, 0});
    CObjectPosArray positions;
    d.doc.IndexListToPosArray(pairs, positions, 0);
    EXPECT_TRUE(positions.IsEmpty());
    positions.Add(ObjectPos{oldLayer, nullptr});
    CObjectPosList out;
    // A leftover entry, to show that the output list is emptied even when no position resolves.
    out.AddTail({5, 5});
    d.doc.PosArrayToIndexList(positions, out, 0);
    EXPECT_TRUE(out.IsEmpty());
    EXPECT_EQ(d.doc.MakeFirstSelectedCurrent(), 0);
    EXPECT_EQ(d.doc.DeselectAll(), 0);
    EXPECT_EQ(d.doc.MoveDesign(5, 5), 0);
    // Left uninitialised: the call has to write an empty rectangle even with no layer to measure.
    RECT extent;
    d.doc.RecalcExtent(&extent, 1, 0);
    EXPECT_TRUE(SameRect(extent, CRect(0, 0, 0, 0)));
}

TEST(ObjectAddressing, MoveDesignMovesObjectsExtentsAndStartPoint) {
    DocWithView d;
    d.AddLines(3, 1);
    // Gives the header an extent of (0, 0, 10, 10) for the move to carry along; shifted by (100,
    // -50) it becomes (100, -50, 110, -40).
    d.doc.RecalcExtent(nullptr, 1, 0);
    d.doc.m_output.machine.bStartPoint = 1;
    d.doc.m_output.machine.ptStart = {1, 2};
    EXPECT_EQ(d.doc.MoveDesign(0, 0), 0);
    EXPECT_EQ(d.doc.m_output.machine.ptStart.x, 1);
    EXPECT_EQ(d.doc.MoveDesign(100, -50), 1);
    EXPECT_EQ(d.doc.m_output.machine.ptStart.x, 101);
    EXPECT_EQ(d.doc.m_output.machine.ptStart.y, -48);
    EXPECT_TRUE(SameRect(d.doc.m_header.m_rcExtent, CRect(100, -50, 110, -40)));
    // With the flag off the start point stays at 101 while the design moves on.
    d.doc.m_output.machine.bStartPoint = 0;
    d.doc.MoveDesign(1, 1);
    EXPECT_EQ(d.doc.m_output.machine.ptStart.x, 101);
}

// The result is 1 while the active layer can be edited. Clearing its editable flag gives 0 and a
// message in the text that names the layer.
TEST(ObjectAddressing, ActiveLayerLockText) {
    DocWithView d;
    CString text = "x";
    EXPECT_EQ(d.doc.GetActiveLayerLockText(text), 1);
    d.doc.GetCurrentLayer()->m_flags[CLayer::kEditable] = 0;
    EXPECT_EQ(d.doc.GetActiveLayerLockText(text), 0);
    EXPECT_NE(std::string(text).find("活动层: 第1层 被锁住或不可见"), std::string::npos) << std::string(text);
}

TEST(DesignExtent, LayersUniteIntoTheExtent) {
    DocWithView d;
    d.doc.RecalcExtent(nullptr, 1, 0);
    // The built-in layers hold a grid and nothing else with a rectangle.
    const RECT start = d.doc.m_header.m_rcExtent;
    // Such a layer must leave the union as it was.
    d.doc.m_layers.AddTail(new CLayer(CString("空")));  // an all-zero rectangle
    RECT extent;
    d.doc.RecalcExtent(&extent, 0, 0);
    EXPECT_TRUE(EqualRect(&extent, &start));
    d.AddLines(3, 1);
    d.doc.RecalcExtent(&extent, 1, 1);
    EXPECT_TRUE(SameRect(extent, CRect(0, 0, 10, 10)));
    EXPECT_TRUE(d.doc.IsModified());
}

TEST(DesignExtent, PageSizeAndZoomLimits) {
    DocWithView d;
    PageSize& page = d.doc.m_header.m_page;
    page.width = 210.0;
    page.height = 297.0;
    page.unit = kUnitMM;
    d.doc.m_header.m_window.thwart = 0;
    POINT size;
    // With 1 the size comes in design units, 100 to the millimetre, so the sides are 21000 and
    // 29700; thwart at 0 swaps them. With 0, as further down, it comes in pixels at the current
    // zoom.
    d.doc.GetPageSize(size, 1);
    EXPECT_EQ(size.x, 29700);
    EXPECT_EQ(size.y, 21000);

    // A page of 5000 x 10000 design units: 500 x 1000 pixels at zoom 1.
    page.width = 5000.0;
    page.height = 10000.0;
    page.unit = kUnitDesign;
    d.doc.m_header.m_window.thwart = 1;
    d.doc.m_dZoom = 1.0;
    struct Row {
        const char* name;
        RECT client;
        double zoom;  // afterwards
    };
    // The largest zoom shows a design unit as a pixel, on any page: the
    // page may grow past the old 32760-pixel window limit.
    const Row rows[] = {
        {"past a pixel per design unit is refused", {0, 0, 100, 10001}, 1.0},
        {"a pixel per design unit is accepted", {0, 0, 100, 10000}, 10.0},
        {"a minimised window keeps the zoom", {0, 0, 0, 0}, 10.0},
    };
    // Mode 2 fits the page's height. It is 1000 pixels at zoom 1, so a client height of 10001 asks
    // for 10.001, above the limit of 10, and the old zoom is returned. The rows share the
    // document: the last one keeps the 10.0 set by the row before it.
    for (const Row& row : rows) EXPECT_DOUBLE_EQ(d.doc.ZoomToFitPage(row.client, 2), row.zoom) << row.name;
    d.doc.GetPageSize(size, 0);
    EXPECT_EQ(size.y, 10000);
    page.width = 327600.0;
    page.height = 327600.0;
    d.doc.m_dZoom = 1.0;
    // The page is 32760 pixels high at zoom 1, so the ratio is about 3.05, well under the limit.
    EXPECT_DOUBLE_EQ(d.doc.ZoomToFitPage(CRect(0, 0, 100, 100000), 2), 100000.0 / 32760);
    d.doc.GetPageSize(size, 0);
    EXPECT_EQ(size.y, 100000);
    page.width = 5000.0;
    page.height = 10000.0;

    d.doc.m_dZoom = 1.0;
    const double maxZoom = d.doc.GetMaxZoom();
    EXPECT_DOUBLE_EQ(maxZoom, 10.0);
    // The last argument decides what happens above the limit: 0 refuses, returning 0 and keeping
    // the zoom, while 1 clamps to the maximum.
    EXPECT_EQ(d.doc.SetZoom(maxZoom * 2, 0, 0), 0.0);
    EXPECT_EQ(d.doc.m_dZoom, 1.0);
    EXPECT_DOUBLE_EQ(d.doc.SetZoom(maxZoom * 2, 0, 1), maxZoom);
    EXPECT_DOUBLE_EQ(d.doc.m_dZoom, maxZoom);
    // Too small a zoom is refused even with clamping on.
    EXPECT_EQ(d.doc.SetZoom(0.0001, 0, 1), 0.0);
    // The target has no width, so there is no ratio to zoom by.
    EXPECT_EQ(d.doc.ZoomToFitRect(CRect(0, 0, 100, 100), CRect(5, 5, 5, 50)), 0.0);
    d.doc.m_dZoom = 1.0;
    // The ratios are 100 / 50 = 2 and 200 / 50 = 4. Fitting takes the smaller and sets zoom 2;
    // filling takes the larger and multiplies the zoom just set, 2 * 4 = 8, so the order of these
    // two calls matters.
    EXPECT_DOUBLE_EQ(d.doc.ZoomToFitRect(CRect(0, 0, 100, 200), CRect(0, 0, 50, 50)), 2.0);
    EXPECT_DOUBLE_EQ(d.doc.ZoomToFillRect(CRect(0, 0, 100, 200), CRect(0, 0, 50, 50)), 8.0);
}

TEST(DesignExtent, ShiftOriginMovesTheDesignAndRecordsOneStep) {
    DocWithView d;
    d.AddLines(3, 1);
    d.doc.SetUndoContext(1, 2, 0);
    const POINT origin = d.doc.m_ptOrigin;
    // A zero shift reports no change and must not leave an empty undo step.
    EXPECT_EQ(d.doc.ShiftOrigin(0, 0), 0);
    EXPECT_TRUE(d.view->Editing().m_undoList.IsEmpty());
    // Coordinates are relative to the origin, so moving it by (30, 40) moves the line by (-30,
    // -40), to (-30, -40, -20, -30).
    EXPECT_EQ(d.doc.ShiftOrigin(30, 40), 1);
    EXPECT_EQ(d.view->Editing().m_undoList.GetCount(), 1);
    EXPECT_EQ(d.doc.m_ptOrigin.x, origin.x + 30);
    RECT r;
    GetObjectRect(d.Layer(3)->m_objects.GetHead(), r);
    EXPECT_TRUE(SameRect(r, CRect(-30, -40, -20, -30)));
    // Takes the new origin itself, not an offset.
    EXPECT_EQ(d.doc.MoveOriginTo(origin), 1);
    EXPECT_EQ(d.doc.m_ptOrigin.x, origin.x);
}

TEST(InputMapping, MenuSheetAndScreenRegion) {
    DigitizerGuard guard;
    DocWithView d;
    DigitizerSettings& g = g_digitizerParams;
    // A sheet of 12 columns x 15 rows, 100 tablet units a cell.
    g.bRegisterMenu = 1;
    g.menuLTP = {0, 0};
    g.menuLBP = {0, 1500};
    g.menuRBP = {1200, 1500};
    g.bRegisterScrRgn = 1;
    g.scrLTP = {5000, 5000};
    g.scrRBP = {3000, 3000};  // normalised before the test
    struct Row {
        const char* name;
        int x, y;
        short kind;
        int command;
        int state;  // 0 in the lower half of a menu cell: the cell's second command
    };
    // Cells are named (row, column): x 1050 is column 10 and y 650 is row 6. A point exactly
    // halfway down a cell still counts as its upper half. At x = 1200 the division gives 12, one
    // past the last column, and the point is taken into column 11.
    const Row rows[] = {
        {"key cell (6, 10)", 1050, 650, 4, 13, 1},
        {"command cell (0, 0)", 50, 50, 3, 646, 1},
        {"command cell (0, 0), lower half", 50, 80, 3, 646, 0},
        {"command cell (0, 11) on the right edge of the sheet", 1200, 20, 3, 600, 1},
        {"empty cell (2, 0)", 50, 250, 1, 0, 1},
        {"screen region", 4000, 4000, 2, 0, 1},
        {"elsewhere", 9000, 9000, 1, 0, 1},
    };
    for (const Row& row : rows) {
        // Start values that no row expects, so an output left unwritten fails.
        short kind = -1;
        int command = -1, out = 9;
        EXPECT_EQ(d.doc.ClassifyTabletPoint(row.x, row.y, kind, command, 1, &out), 1) << row.name;
        EXPECT_EQ(kind, row.kind) << row.name;
        EXPECT_EQ(command, row.command) << row.name;
        EXPECT_EQ(out, row.state) << row.name;
    }
    g.bRegisterScrRgn = 0;
    short kind = 0;
    int command = 0;
    // The state pointer is optional.
    d.doc.ClassifyTabletPoint(9000, 9000, kind, command, 1, nullptr);
    EXPECT_EQ(kind, 2);  // no view window, so nothing counts as design input
}

TEST(InputMapping, CalibrationScalesAndOrigin) {
    DigitizerGuard guard;
    DocWithView d;
    g_digitizerParams.unit = kUnitMM;  // tablet in mm: 100 design units each
    d.doc.m_ptOrigin = {10, 20};
    InputMapping& m = d.doc.m_inputMap;
    m.registered = 1;
    m.useAngle = 0;
    m.refPoints[0] = m.refPoints[2] = {0, 0};
    m.refPoints[1] = m.refPoints[3] = {100, 0};
    // Mapping a point divides by the scales, so y = 4 becomes 4 * 100 / 2 - 20 = 180. This one is
    // too small to divide by and is ignored, leaving x = 3 * 100 - 10 = 290.
    m.scaleAlong = 0.00005;
    m.scaleAcross = 2.0;
    struct Row {
        const char* name;
        int registered, scale;
        POINT in, out;
    };
    const Row rows[] = {
        {"equal pairs give no correction; x scale too small", 1, 1, {3, 4}, {300 - 10, 200 - 20}},
        {"calibration off, scales still apply", 0, 1, {3, 4}, {290, 180}},
        {"no scale", 0, 0, {3, 4}, {290, 380}},
    };
    for (const Row& row : rows) {
        m.registered = row.registered;
        POINT p = row.in;
        d.doc.MapInputPoint(p, 1, 1, row.scale);
        EXPECT_EQ(p.x, row.out.x) << row.name;
        EXPECT_EQ(p.y, row.out.y) << row.name;
    }
    // The way back adds the origin, divides by 100 and multiplies by the scales: (380 + 20) / 100
    // * 2 = 8. Multiplying works with the tiny scale too, so here it does apply. Calibration is
    // still off from the last row.
    POINT back = {1999990, 380};
    d.doc.UnmapInputPoint(back, 1);
    EXPECT_EQ(back.x, 1);  // 20000 mm times 0.00005
    EXPECT_EQ(back.y, 8);

    // A quarter turn: the measured direction (0, 0)->(100, 0) is to point up.
    m.registered = 1;
    // The target direction now comes from the angle instead of the second pair of reference
    // points. Since y grows downwards, up is negative and (1, 0) ends at (0, -100).
    m.useAngle = 1;
    m.angle = 90.0;
    // Neutral scales, and a zero origin below, leave the rotation and the unit factor of 100 as
    // the only effects.
    m.scaleAlong = m.scaleAcross = 1.0;
    d.doc.m_ptOrigin = {0, 0};
    POINT p = {1, 0};
    d.doc.MapInputPoint(p, 0, 1, 1);
    EXPECT_EQ(p.x, 0);
    EXPECT_EQ(p.y, -100);
}

}  // namespace test_file_document_docaddress_test
