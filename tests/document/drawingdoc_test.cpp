/*
 * Checks a CDrawingDoc from outside: its state when new, the output origin, point snapping, undo
 * recording, guide line edits, a stored list, command states and design info. Tests that snap or
 * record go through DocWithView, since SnapPoint returns 0 without a view and the undo steps are
 * kept in the view's Editing() state. SetUndoContext opens recording with a first argument of 1
 * and closes it with 0. While it is closed, edits still happen but leave no step. The snap limits
 * are globals, so the test that changes them holds a SnapLimits guard.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "document/drawingdoc.h"
#include "document/layer.h"
#include "document/undorecord.h"
#include "foundation/colors.h"
#include "foundation/settings.h"
#include "foundation/units.h"
#include "objects/shapes/line.h"
#include "objects/dispatch/objectdispatch.h"
#include "tests/support/archivebytes.h"
#include "view/drawingview.h"
#include "view/grid.h"

namespace test_file_document_drawingdoc_test {

namespace {

// A document with one drawing view attached (the view is owned here).
struct DocWithView {
    CDrawingDoc doc;
    CDrawingView* view = new CDrawingView;
    DocWithView() { doc.AddView(view); }
    // The destructor body runs before the members are destroyed, so the view goes while doc is
    // still alive.
    ~DocWithView() { delete view; }
    // Indices follow the order of a new document: 0 is the grid layer, 1 the guide line layer, 2
    // the desktop layer and 3 the first ordinary layer. The cast is unchecked and the index is not
    // tested, so it must name an existing layer.
    CLayer* Layer(int i) { return static_cast<CLayer*>(doc.m_layers.GetAt(doc.m_layers.FindIndex(i))); }
    // The line belongs to the layer once added; the returned pointer is for looking at it and must
    // not be deleted by the test. The angle matters for slanted lines, so the horizontal and
    // vertical callers leave it at 0.
    CGuideLine* AddGuideLine(int kind, double x, double y, double angle = 0.0) {
        auto* line = new CGuideLine(kind, x, y, angle);
        Layer(1)->AddObject(line);
        return line;
    }
    CGrid* Grid() { return Layer(0)->GetGridObject(); }
};

// Built by a lambda that is called at once, so the object can be const although just two of its
// fields are set by hand. The 42 comes back later as m_nCursorStitch of a recorded step.
const StitchCursorState kCursor = [] {
    StitchCursorState s;
    s.total = 100;
    s.current = 42;
    return s;
}();

// Restores the snap limits after a test.
struct SnapLimits {
    // The old values are read when the guard is constructed, so it has to be declared before the
    // first limit is changed.
    int grid = m_bMaxLenSnapToGrid, gridLen = m_MaxLenSnapToGrid;
    int guide = m_bMaxLenSnapToGuideLine, guideLen = m_MaxLenSnapToGuideLine;
    // Runs on each way out of the test, also when a failed ASSERT returns early, so later tests
    // don't inherit the changed limits.
    ~SnapLimits() {
        m_bMaxLenSnapToGrid = grid;
        m_MaxLenSnapToGrid = gridLen;
        m_bMaxLenSnapToGuideLine = guide;
        m_MaxLenSnapToGuideLine = guideLen;
    }
};

}  // namespace

TEST(DrawingDoc, NewDocument) {
    CDrawingDoc doc;
    const char* names[] = {"栅格层", "向导线层", "桌面层", "第1层"};
    const BYTE flags[4][6] = {{1, 0, 0, 0, 1, 0}, {1, 0, 1, 0, 1, 0}, {1, 1, 1, 0, 1, 0}, {1, 1, 1, 0, 0, 0}};
    // An ASSERT, because the loop below uses i to index two arrays of four entries; a fifth layer
    // would read past their ends.
    ASSERT_EQ(doc.m_layers.GetCount(), 4);
    int i = 0;
    for (POSITION pos = doc.m_layers.GetHeadPosition(); pos; ++i) {
        auto* layer = static_cast<CLayer*>(doc.m_layers.GetNext(pos));
        EXPECT_EQ(layer->m_strName, CString(names[i])) << i;
        EXPECT_EQ(std::memcmp(layer->m_flags, flags[i], 6), 0) << names[i];
    }
    CLayer* grid = doc.FindGridLayer();
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->m_objects.GetCount(), 1);
    ASSERT_NE(grid->GetGridObject(), nullptr);
    EXPECT_EQ(grid->GetGridObject()->m_bShow, 1);
    EXPECT_EQ(doc.GetCurrentLayer(), doc.m_layers.GetTail());
    // Four layers less the grid layer.
    EXPECT_EQ(doc.CountNonGridLayers(), 3);
    EXPECT_EQ(doc.m_nVersion, 426);
    const PageSize& page = doc.m_header.m_page;
    EXPECT_EQ(page.preset, 4);
    EXPECT_EQ(page.unit, kUnitMM);
    // 457.2 by 304.8 mm is 18 by 12 inches at 25.4 mm to the inch.
    EXPECT_DOUBLE_EQ(page.width, 457.2);
    EXPECT_DOUBLE_EQ(page.height, 304.8);
    EXPECT_EQ(doc.m_header.m_window.border, 1);
    EXPECT_EQ(doc.m_header.m_window.shadow, 1);
    EXPECT_EQ(doc.m_header.m_window.thwart, 1);
    // The first 20 threads are the program's default table, the others
    // take the default colour list.
    COLORREF palette[100];
    FillDefaultColorTable(palette, 100);
    EXPECT_EQ(doc.m_threads.count, 20);
    struct Row {
        int slot;
        const char* code;
        const char* explain;
        COLORREF colour;
    };
    // Slots count from 0 and codes from 1, so slot 7 carries code "8". Slots 19 and 20 lie on
    // either side of the border between the two sources: the first still has an explanation, the
    // second has an empty one and a palette colour.
    const Row rows[] = {
        {0, "1", "绿色", RGB(0, 255, 0)},         {1, "2", "蓝色", RGB(0, 0, 255)},
        {2, "3", "红色", RGB(255, 0, 0)},         {7, "8", "深蓝", RGB(0, 0, 153)},
        {13, "14", "黑色", RGB(0, 0, 0)},         {19, "20", "粉蓝", RGB(126, 126, 255)},
        {20, "21", "", palette[20]},              {99, "100", "", palette[99]},
    };
    for (const Row& r : rows) {
        const ThreadRecord& t = doc.m_threads.slots[r.slot];
        EXPECT_EQ(t.number, r.slot);
        EXPECT_EQ(t.code, r.code);
        EXPECT_EQ(t.brand, "缺省");
        EXPECT_EQ(t.explain, r.explain);
        EXPECT_EQ(t.density, 0);
        EXPECT_EQ(t.color, r.colour) << r.slot;
        // The colour is held twice, in the thread record and in m_threadColors, and both have to
        // agree in a new document.
        EXPECT_EQ(doc.m_threadColors[r.slot], r.colour) << r.slot;
    }
}

TEST(DrawingDoc, OutputOrigin) {
    const RECT rect = {-10, 5, 31, 20};
    struct Row {
        const char* name;
        int machine;
        int mode;
        int startFlag;
        POINT expected;
        int flagAfter;
    };
    // Mode 8 takes the right and bottom edges, (31, 20). Mode 2 takes the middle of the width and
    // the top: (-10 + 31) / 2 = 10 in whole numbers, and 5. Mode 9 takes the middle both ways: 10,
    // and (5 + 20) / 2 = 12. Mode 0 and a clear flag leave the point as it was. Machine 3 leaves
    // the point too, but also clears the flag.
    const Row rows[] = {
        {"mode 8", 0, 8, 1, {31, 20}, 1},  {"mode 2", 1, 2, 1, {10, 5}, 1},  {"mode 9", 2, 9, 1, {10, 12}, 1},
        {"mode 0", 0, 0, 1, {-7, -7}, 1},  {"flag clear", 0, 8, 0, {-7, -7}, 0},
        {"machine 3", 3, 8, 1, {-7, -7}, 0},
    };
    for (const Row& r : rows) {
        OutputParams out;
        out.machine.nType = r.machine;
        out.machine.nStartAlign = r.mode;
        out.machine.bStartPoint = r.startFlag;
        // None of the computed origins equals this point, so finding it afterwards proves that the
        // start was left untouched.
        out.machine.ptStart = {-7, -7};
        CDrawingDoc::ComputeOutputOrigin(out, rect);
        EXPECT_EQ(out.machine.ptStart.x, r.expected.x) << r.name;
        EXPECT_EQ(out.machine.ptStart.y, r.expected.y) << r.name;
        EXPECT_EQ(out.machine.bStartPoint, r.flagAfter) << r.name;
    }
    CDrawingDoc doc;
    // A first argument of -1 is refused with 0. The next call shows that -1 as the second argument
    // does not stop the machine from being accepted.
    EXPECT_EQ(doc.SetOutputMachine(-1, -1, 0.0), 0);
    EXPECT_EQ(doc.SetOutputMachine(0, -1, 0.0), 1);
    EXPECT_EQ(doc.m_output.machine.nType, 0);
}

TEST(DrawingDoc, SnapBetweenGridAndGuideLines) {
    SnapLimits keep;
    // With both limits off, a candidate is not ruled out for being far away. The point tested
    // first is 100 units from its nearest node and still snaps.
    m_bMaxLenSnapToGrid = 0;
    m_bMaxLenSnapToGuideLine = 0;
    {
        CDrawingDoc alone;
        POINT p = {3, 3};
        EXPECT_EQ(alone.SnapPoint(p, 1, 1), 0) << "no drawing view";
    }
    DocWithView d;
    d.Grid()->SetUnits(kUnitCM, kUnitCM);  // nodes 1000 design units apart
    d.AddGuideLine(CGuideLine::kVertical, 1200.0, 0.0);
    // Halfway between the node (1000, 0) and the guide line x = 1200.
    POINT p = {1100, 0};
    // Both candidates are 100 units away, and the grid node wins the tie.
    EXPECT_EQ(d.doc.SnapPoint(p, 1, 1), 1);
    EXPECT_EQ(p.x, 1000);
    EXPECT_EQ(p.y, 0);

    // The grid limit at 30 pixels, one pixel per design unit.
    m_bMaxLenSnapToGrid = 1;
    m_MaxLenSnapToGrid = 30;
    struct Row {
        int x;
        int snaps;
    };
    // The limit is exclusive: 30 pixels from the node at 1000 stays put, 29 snaps. The last
    // argument of 0 keeps guide lines out. Their own limit is still off, so the line at x = 1200
    // would otherwise catch the point at 1030.
    for (const Row r : {Row{1030, 0}, Row{1029, 1}}) {
        POINT q = {r.x, 0};
        EXPECT_EQ(d.doc.SnapPoint(q, 1, 0), r.snaps) << r.x;
    }

    // Ten design units a pixel: a node 200 units (20 pixels) away counts,
    // but a guide line 150 units away is nearer.
    d.view->m_mapping.zoomDen = 10.0;
    d.Layer(1)->m_objects.RemoveAndDeleteAll();
    d.AddGuideLine(CGuideLine::kHorizontal, 0.0, 3150.0);
    // The node (1000, 3000) is 200 units away and within the limit, but the line y = 3150 is 50
    // units away, so the guide line wins and just y changes.
    POINT q = {1000, 3200};
    EXPECT_EQ(d.doc.SnapPoint(q, 1, 1), 1);
    EXPECT_EQ(q.x, 1000);
    EXPECT_EQ(q.y, 3150);
}

TEST(DrawingDoc, GuideLineProjection) {
    DocWithView d;
    d.AddGuideLine(CGuideLine::kSlanted, 0.0, 0.0, 45.0);
    d.AddGuideLine(CGuideLine::kHorizontal, 0.0, 500.0);
    // The foot of the perpendicular from (100, 0) on the 45 degree line is (50, 50), at a distance
    // of 100 / sqrt(2) = 70.7107. The horizontal line is 500 away and loses. The answer is written
    // over the point that was passed in.
    POINT p = {100, 0};
    double distance = 0.0;
    EXPECT_EQ(d.doc.FindNearestGuideLinePoint(p, &distance), 1);
    EXPECT_EQ(p.x, 50);
    EXPECT_EQ(p.y, 50);
    EXPECT_NEAR(distance, 70.7107, 1e-3);
}

TEST(DrawingDoc, UndoRecording) {
    DocWithView d;
    CDrawingDoc& doc = d.doc;
    CLayer* layer = d.Layer(3);
    layer->AddObject(new CLine(0, 0, 10, 10));
    const ObjectPos pos = {doc.m_layers.FindIndex(3), layer->m_objects.GetHeadPosition()};

    // With the context closed nothing is recorded, and handed-over records go.
    auto* handed = new CUndoRecord(0);
    handed->m_posAfter.AddTail({3, 0});
    // PushUndo takes the record over even when it answers 0, so handed must be neither used nor
    // deleted after this call.
    EXPECT_EQ(doc.PushUndo(handed), 0);
    EXPECT_EQ(doc.RecordUndoForObject(layer->m_objects.GetHead(), pos, kCursor, 0, nullptr), 0);
    EXPECT_EQ(doc.RecordUndoForNewLayer(layer, pos.layer, kCursor, 0), 0);
    EXPECT_EQ(d.view->Editing().m_undoList.GetCount(), 0);

    // The second argument is the operation number that each following step stores as m_nNumber.
    doc.SetUndoContext(1, 3, 0);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(doc.RecordUndoForObject(layer->m_objects.GetHead(), pos, kCursor, 0, nullptr), 1);
    // m_nUndoDone counts the steps in effect, not the length of the list. With 1 of 3 in effect,
    // the next recording first drops the two undone steps and then adds its own: 1 + 1 = 2 in the
    // list, both in effect. The new step gets number 1, counted from 0, and redo is no longer
    // possible.
    d.view->Editing().m_nUndoDone = 1;  // two steps undone
    // The positions come from the first record, which is still in effect and so survives the
    // dropping of undone steps.
    EXPECT_EQ(doc.RecordUndoForPositions(static_cast<CUndoRecord*>(d.view->Editing().m_undoList.GetHead())->m_posAfter, kCursor),
              1);
    EXPECT_EQ(d.view->Editing().m_undoList.GetCount(), 2);
    EXPECT_EQ(d.view->Editing().m_nUndoDone, 2);
    auto* last = static_cast<CUndoRecord*>(d.view->Editing().m_undoList.GetTail());
    EXPECT_EQ(last->m_nStep, 1);
    EXPECT_EQ(last->m_nNumber, 3);
    EXPECT_EQ(last->m_nLevel, 2);
    EXPECT_EQ(last->m_nCursorStitch, 42);
    EXPECT_TRUE(d.view->Editing().m_bCanUndo);
    EXPECT_FALSE(d.view->Editing().m_bCanRedo);
    doc.SetUndoContext(0, 0, 0);

    CLayer second(CString("第2层"));
    struct Row {
        const char* name;
        int type;
        int level;
        const CObject* obj;
        const char* explicitName;
        const char* expected;
    };
    // The name is chosen by the operation type. Layer deletion adds the name of the layer passed
    // in, while the origin offset ignores the same object. An unlisted type gets a general name,
    // and an explicit name beats the one built from the type.
    const Row rows[] = {
        {"layer deletion", 1004, 0, &second, nullptr, "删除 层(第2层)"},
        {"origin offset", 2, 0, &second, nullptr, "坐标原点偏移"},
        {"layer replacement", 1100, 0, nullptr, nullptr, "排序 (层)"},
        {"split by colour", 1601, 0, nullptr, nullptr, "按颜色分层"},
        {"unknown type", 77, 0, nullptr, nullptr, "未知操作"},
        {"explicit name", 1004, 0, &second, "我的步骤", "我的步骤"},
    };
    for (const Row& r : rows) {
        doc.SetUndoContext(1, r.type, 0);
        // Set after the context has been opened, because opening it forgets an earlier explicit
        // name.
        if (r.explicitName) doc.SetUndoName(r.explicitName);
        EXPECT_EQ(doc.GetUndoStepName(r.type, r.level, r.obj), CString(r.expected)) << r.name;
    }
    // Opening the context again drops the name left by the last row; the step checked below has
    // the name of type 1100.
    doc.SetUndoContext(1, 1100, 0);
    CObList replaced;
    replaced.AddTail(new CLayer);
    // The layers move from the list into m_removed of the new record. The list comes back empty,
    // and the test has nothing to delete.
    EXPECT_EQ(doc.RecordUndoForLayerReplace(replaced, 3, kCursor), 1);
    EXPECT_TRUE(replaced.IsEmpty());
    last = static_cast<CUndoRecord*>(d.view->Editing().m_undoList.GetTail());
    EXPECT_EQ(last->m_strName, CString("排序 (层)"));
    EXPECT_EQ(last->m_nLevel, 1);
    EXPECT_EQ(last->m_removed.GetCount(), 1);
    doc.SetUndoContext(0, 0, 0);
}

TEST(DrawingDoc, DeleteGuideLineWithAndWithoutRecording) {
    DocWithView d;
    CGuideLine* first = d.AddGuideLine(CGuideLine::kHorizontal, 0.0, 10.0);
    CGuideLine* second = d.AddGuideLine(CGuideLine::kVertical, 10.0, 0.0);
    d.doc.SetUndoContext(1, 1600, 0);
    // DeleteGuideLine takes the pointer by reference and sets it to null on success, so a copy is
    // passed and second keeps the address for the comparison below.
    CGuideLine* line = second;
    EXPECT_EQ(d.doc.DeleteGuideLine(line), 1);
    EXPECT_EQ(line, nullptr);
    ASSERT_EQ(d.view->Editing().m_undoList.GetCount(), 1);
    auto* record = static_cast<CUndoRecord*>(d.view->Editing().m_undoList.GetHead());
    ASSERT_EQ(record->m_objects.GetCount(), 1);
    // While recording, the line is not destroyed but handed to the undo record, the very same
    // object.
    EXPECT_EQ(record->m_objects.GetHead(), second);
    // Layer 1, object 1: the place the line had before it was taken out, behind the first guide
    // line.
    EXPECT_EQ(record->m_posAfter.GetHead(), (ObjectIndexPair{1, 1}));
    EXPECT_EQ(record->m_strName, CString("编辑向导线"));

    d.doc.SetUndoContext(0, 0, 0);
    line = first;
    EXPECT_EQ(d.doc.DeleteGuideLine(line), 1);
    // Still the one step from before: the second deletion took place without being recorded.
    EXPECT_EQ(d.view->Editing().m_undoList.GetCount(), 1);
    EXPECT_TRUE(d.Layer(1)->m_objects.IsEmpty());

    d.Layer(1)->m_flags[CLayer::kEditable] = 0;
    CGuideLine* third = d.AddGuideLine(CGuideLine::kHorizontal, 0.0, 1.0);
    line = third;
    // A refused deletion leaves the caller's pointer as it was, unlike a successful one.
    EXPECT_EQ(d.doc.DeleteGuideLine(line), 0) << "locked layer";
    EXPECT_EQ(line, third);
}

TEST(DrawingDoc, ObjectPosListStoredForm) {
    CObjectPosList list;
    list.AddTail({1, 2});
    list.AddTail({3, -1});
    const testsupport::Bytes expected = {0x02, 0x00, 0x01, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00,
                                         0x00, 0x03, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF};
    EXPECT_EQ(testsupport::Store(list), expected);
    CObjectPosList read;
    read.AddTail({9, 9});
    testsupport::LoadWith(expected, [&](CArchive& ar) { read.Serialize(ar); });
    // Loading adds to what the list already holds, 1 + 2 = 3 entries. A caller who wants just the
    // stored ones must empty the list first.
    ASSERT_EQ(read.GetCount(), 3);
    EXPECT_EQ(read.GetTail(), (ObjectIndexPair{3, -1}));
}

TEST(DrawingDoc, CommandStates) {
    CDrawingDoc doc;
    struct Row {
        UINT id;
        BOOL enabled;
    };
    const Row rows[] = {{32771, TRUE}, {57604, TRUE}, {57638, FALSE}, {57857, FALSE}, {57858, FALSE}, {57872, FALSE}};
    for (const Row& r : rows) {
        CTestCmdUI ui;
        ui.m_nID = r.id;
        // In MFC the TRUE disables a command that has no handler, so a disabled row may mean a
        // missing handler as well as one that says no.
        ui.DoUpdate(&doc, TRUE);
        EXPECT_EQ(ui.m_bEnabled, r.enabled) << r.id;
    }
    // Mail is offered only when the desktop has a mail client.
    const char* oldPath = getenv("PATH");
    // Copied before setenv, which may invalidate the pointer that getenv returned.
    const std::string keep = oldPath ? oldPath : "";
    setenv("PATH", "/nonexistent", 1);
    CTestCmdUI mail;
    mail.m_nID = 57612;
    mail.DoUpdate(&doc, TRUE);
    // Put back before the check, so that a failure can't leave the changed PATH to later tests.
    setenv("PATH", keep.c_str(), 1);
    EXPECT_FALSE(mail.m_bEnabled);
}

TEST(DrawingDoc, DesignInfoStartsFromTheDocument) {
    CDrawingDoc doc;
    doc.m_header.m_rcExtent = {1, 2, 3, 4};
    doc.m_header.m_strInfo = "说明";
    DesignInfo info;
    // Leftovers from an earlier use, planted to show that InitDesignInfo clears the statistics and
    // doesn't just fill in the document's values.
    info.statWords[2] = 9;
    info.colourBlocks.push_back({});
    info.stats.nGroups = 3;
    doc.InitDesignInfo(info);
    EXPECT_TRUE(EqualRect(&info.extent, &doc.m_header.m_rcExtent));
    // The grid layer is not counted among the four.
    EXPECT_EQ(info.layerCount, 3);
    EXPECT_EQ(info.text, CString("说明"));
    EXPECT_DOUBLE_EQ(info.precision, doc.m_output.machine.dPrecision);
    EXPECT_EQ(info.windowFlags[0], 1);
    EXPECT_EQ(info.page.preset, 4);
    EXPECT_EQ(info.statWords[2], 0);
    EXPECT_TRUE(info.colourBlocks.empty());
    EXPECT_EQ(info.stats.nGroups, 0);
}

TEST(DrawingDoc, ModifyGuideLineRecordsItsOldState) {
    DocWithView d;
    CGuideLine* line = d.AddGuideLine(CGuideLine::kHorizontal, 0.0, 10.0);
    CGuideLine moved(CGuideLine::kHorizontal, 0.0, 70.0, 0.0);
    d.doc.SetUndoContext(1, 1600, 0);
    // The values of moved are copied into the existing line, so line stays the same object in its
    // layer and moved remains the caller's.
    EXPECT_EQ(d.doc.ModifyGuideLine(line, &moved), 1);
    d.doc.SetUndoContext(0, 0, 0);
    EXPECT_DOUBLE_EQ(line->m_y, 70.0);
    ASSERT_EQ(d.view->Editing().m_undoList.GetCount(), 1);
    auto* record = static_cast<CUndoRecord*>(d.view->Editing().m_undoList.GetHead());
    EXPECT_EQ(record->m_posAfter.GetHead(), (ObjectIndexPair{1, 0}));
    EXPECT_EQ(record->m_strName, CString("编辑向导线"));
    // The line's own history brings the old position back.
    EXPECT_EQ(ObjectHistoryStep(line, 2, record->m_nStep, 1600), 1);
    EXPECT_DOUBLE_EQ(line->m_y, 10.0);

    // This line is in no layer of the document, so there is nothing to modify and the call answers
    // 0.
    CGuideLine stranger;
    EXPECT_EQ(d.doc.ModifyGuideLine(&stranger, &moved), 0);
}

}  // namespace test_file_document_drawingdoc_test
