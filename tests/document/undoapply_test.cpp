#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/archivebytes.h"
#include "undofixture.h"
#include "document/drawingdoc.h"
#include "document/layer.h"
#include "document/undorecord.h"
#include "objects/shapes/circle.h"
#include "objects/shapes/line.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/shapes/polygon.h"
#include "view/drawingview.h"
// After the design headers: the driver brings the GUI library's keyword macros.
#include "../support/dialog_driver.h"

namespace test_file_document_undoapply_test {

namespace {

using testsupport::Bytes;
using undotest::DocWithView;
using undotest::Pairs;

constexpr int kInsertType = 1000;
constexpr int kDeleteType = 1004;
constexpr int kMoveType = 3;
constexpr int kReorderType = 1100;
constexpr int kSnapshotType = 300;

}  // namespace

TEST(UndoApply, InsertionIsUndoneAndRedoneWithMenuTexts) {
    DocWithView d;
    d.AddLines(0, 2);
    const auto before = d.Design();
    d.doc.SetUndoContext(1, kInsertType, 0);
    ObjectPos pos;
    auto* polygon = new CPolygon;
    ASSERT_EQ(d.doc.InsertObject(polygon, pos, 0, 1), 1);
    d.doc.SetUndoContext(0, 0, 0);
    EXPECT_EQ(d.doc.GetObjectAtPos(pos), polygon);
    EXPECT_EQ(d.Layer(0)->m_objects.GetTail(), polygon);
    const auto after = d.Design();
    EXPECT_EQ(std::string(d.view->Editing().GetUndoMenuText()), "撤消(&U) 创建 (多边形)\tCtrl+Z");
    EXPECT_EQ(std::string(d.view->Editing().GetRedoMenuText()), "重做(&R)\tCtrl+Y");

    ASSERT_EQ(d.view->Editing().UndoLastStep(), 1);
    EXPECT_EQ(d.Design(), before);
    EXPECT_EQ(std::string(d.view->Editing().GetUndoMenuText()), "撤消(&U)\tCtrl+Z");
    EXPECT_EQ(std::string(d.view->Editing().GetRedoMenuText()), "重做(&R) 创建 (多边形)\tCtrl+Y");
    EXPECT_EQ(d.view->Editing().UndoLastStep(), 0);

    ASSERT_EQ(d.view->Editing().RedoNextStep(), 1);
    EXPECT_EQ(d.Design(), after);
    EXPECT_EQ(d.view->Editing().RedoNextStep(), 0);
}

TEST(UndoApply, InsertionIntoALockedLayerIsRefusedWhenChecked) {
    testsupport::DialogDriver driver;
    testsupport::DriverScope scope(&driver);
    DocWithView d;
    d.Layer(0)->m_flags[CLayer::kEditable] = 0;
    ObjectPos pos;
    auto* line = new CLine(0, 0, 5, 5);
    EXPECT_EQ(d.doc.InsertObject(line, pos, 1, 1), 0);
    ASSERT_EQ(driver.boxes.size(), 1u);
    EXPECT_EQ(driver.boxes[0], std::string("不能完成此操作\n层'A'被锁住或不可见"));
    EXPECT_EQ(d.doc.InsertObject(line, pos, 0, 1), 1);
    EXPECT_EQ(d.Layer(0)->m_objects.GetCount(), 1);
}

TEST(UndoApply, ObjectsGoBackAtTheirRecordedNumbers) {
    struct Row {
        const char* name;
        std::vector<ObjectIndexPair> pairs;
    };
    const Row rows[] = {
        {"ascending", {{0, 2}, {0, 3}, {1, 0}}},
        {"out of order", {{0, 5}, {0, 1}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        DocWithView d;
        d.AddLines(0, 6);
        d.AddLines(1, 2, 100);
        CObjectPosList pairs;
        std::vector<CObject*> expected;
        for (const ObjectIndexPair& p : row.pairs) {
            pairs.AddTail(p);
            expected.push_back(d.At(p.layer, p.object));
        }
        const auto before = d.Design();
        CObList taken;
        ASSERT_EQ(d.doc.TakeObjectsAtIndices(pairs, taken), static_cast<int>(row.pairs.size()));
        EXPECT_NE(d.Design(), before);
        ASSERT_EQ(d.doc.PutObjectsAtIndices(pairs, taken, 0), static_cast<int>(row.pairs.size()));
        EXPECT_TRUE(taken.IsEmpty());
        for (size_t i = 0; i < row.pairs.size(); ++i)
            EXPECT_EQ(d.At(row.pairs[i].layer, row.pairs[i].object), expected[i]);
        EXPECT_EQ(d.Design(), before);
    }
}

TEST(UndoApply, PutObjectAtBeyondTheLastLayer) {
    struct Row {
        const char* name;
        int object;
        int allowAppend;
        int placed;
    };
    const Row rows[] = {
        {"new layer", 0, 0, 1},
        {"refused", 1, 0, 0},
        {"appended", 1, 1, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        DocWithView d;
        auto* line = new CLine(0, 0, 1, 1);
        EXPECT_EQ(d.doc.PutObjectAt(2, row.object, line, row.allowAppend), row.placed);
        EXPECT_EQ(d.doc.m_layers.GetCount(), 2 + row.placed);
        if (row.placed) EXPECT_EQ(d.At(2, 0), line);
        else delete line;
    }
}

TEST(UndoApply, DeletionRecordsPairsAndUndoPutsObjectsBack) {
    DocWithView d;
    d.AddLines(0, 5);
    d.AddLines(1, 1, 50);
    d.Layer(1)->m_flags[CLayer::kVisible] = 0;
    const auto before = d.Design();
    SelectDrawObject(d.At(0, 1), 1, nullptr);
    SelectDrawObject(d.At(0, 3), 1, nullptr);
    SelectDrawObject(d.At(1, 0), 1, nullptr);
    d.doc.SetUndoContext(1, kDeleteType, 32902);
    ASSERT_EQ(d.doc.DeleteSelected(), 1);
    d.doc.SetUndoContext(0, 0, 0);
    EXPECT_EQ(d.Layer(0)->m_objects.GetCount(), 3);
    EXPECT_EQ(d.Layer(1)->m_objects.GetCount(), 1);  // hidden layer kept
    auto* step = static_cast<CUndoRecord*>(d.view->Editing().m_undoList.GetTail());
    EXPECT_EQ(step->m_nNumber, kDeleteType);
    ASSERT_EQ(step->m_posAfter.GetCount(), 2);
    EXPECT_EQ(step->m_posAfter.GetHead(), (ObjectIndexPair{0, 1}));
    EXPECT_EQ(step->m_posAfter.GetTail(), (ObjectIndexPair{0, 3}));
    const auto after = d.Design();
    ASSERT_EQ(d.view->Editing().UndoLastStep(), 1);
    EXPECT_EQ(d.view->m_nSelCount, 2);  // the restored objects are selected again
    EXPECT_EQ(d.Design(), before);
    ASSERT_EQ(d.view->Editing().RedoNextStep(), 1);
    EXPECT_EQ(d.Design(), after);
}

TEST(UndoApply, AStepWhosePairNoLongerResolvesChangesNothing) {
    testsupport::DialogDriver driver;
    testsupport::DriverScope scope(&driver);
    DocWithView d;
    d.AddLines(0, 2);
    auto* step = new CUndoRecord(0, kDeleteType);
    step->m_nLevel = 2;
    step->m_strName = "删除";
    step->AddObject(0, 7, new CLine(1, 1, 2, 2));
    d.view->Editing().m_undoList.AddTail(step);
    d.view->Editing().m_nUndoDone = 0;
    const auto before = d.Design();
    EXPECT_EQ(d.view->Editing().RedoNextStep(), 0);
    EXPECT_EQ(d.Design(), before);
    ASSERT_EQ(driver.boxes.size(), 1u);
    EXPECT_EQ(driver.boxes[0], std::string("内部数据错误,无法执行: 重做[删除]"));
    EXPECT_EQ(d.view->Editing().m_nUndoDone, 0);
}

TEST(UndoApply, RecordedMoveIsUndoneByTheRoundedNegatedTranslation) {
    DocWithView d;
    d.Layer(0)->AddObject(new CLine(0, 0, 10, 10));
    auto* step = new CUndoRecord(0, kMoveType);
    step->m_nLevel = 2;
    step->m_posAfter.AddTail({0, 0});
    MatrixTranslateD(step->m_matrix, -7.5, 2.4);
    d.view->Editing().m_undoList.AddTail(step);
    d.view->Editing().m_nUndoDone = 1;
    ASSERT_EQ(d.view->Editing().UndoLastStep(), 1);
    RECT r;
    ASSERT_TRUE(GetObjectRect(d.At(0, 0), r));
    EXPECT_EQ(r.left, 8);
    EXPECT_EQ(r.top, -2);
    ASSERT_EQ(d.view->Editing().RedoNextStep(), 1);
    ASSERT_TRUE(GetObjectRect(d.At(0, 0), r));
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.top, 0);
}

// An undone or redone step selects its objects again while the pick tool is
// active and nothing is selected; under another tool the selection stays
// as the user left it.
TEST(UndoApply, ObjectsAreSelectedAgainOnlyUnderThePickTool) {
    struct Row {
        const char* name;
        int tool;
        bool reselected;
    } rows[] = {{"pick", 1, true}, {"node edit", 6, false}, {"polyline", 16, false}};
    for (const Row& row : rows) {
        DocWithView d;
        d.AddLines(0, 2);
        d.view->m_nTool = row.tool;
        auto* step = new CUndoRecord(0, kMoveType);
        step->m_nLevel = 2;
        step->m_posAfter.AddTail({0, 1});
        MatrixTranslateD(step->m_matrix, 5.0, 0.0);
        d.view->Editing().m_undoList.AddTail(step);
        d.view->Editing().m_nUndoDone = 1;
        for (int undo = 1; undo >= 0; --undo) {
            ASSERT_EQ(undo ? d.view->Editing().UndoLastStep() : d.view->Editing().RedoNextStep(), 1) << row.name;
            int selected = 0, editing = 0;
            GetObjectStateFlags(d.At(0, 1), selected, editing);
            EXPECT_EQ(selected != 0, row.reselected) << row.name << (undo ? " undo" : " redo");
            EXPECT_EQ(d.view->m_nSelCount, row.reselected ? 1 : 0) << row.name << (undo ? " undo" : " redo");
            d.doc.DeselectAll();
            d.view->m_nSelCount = 0;
        }
    }
}

TEST(UndoApply, ReorderingIsRestoredWithTheListsExchanged) {
    DocWithView d;
    d.AddLines(0, 4);
    const auto before = d.Design();
    CObject* first = d.At(0, 0);
    CObject* last = d.At(0, 3);
    const Pairs from{{0, 0}, {0, 3}};
    const Pairs to{{0, 3}, {0, 0}};
    ASSERT_EQ(d.doc.MoveObjectsToIndices(from, to), 2);
    EXPECT_EQ(d.At(0, 0), last);
    EXPECT_EQ(d.At(0, 3), first);
    ASSERT_EQ(d.doc.MoveObjectsToIndices(to, from), 2);
    EXPECT_EQ(d.Design(), before);

    auto* step = new CUndoRecord(0, kReorderType);
    step->m_nLevel = 2;
    step->m_posBefore.AddTail({0, 1});
    step->m_posAfter.AddTail({0, 3});
    d.view->Editing().m_undoList.AddTail(step);
    d.view->Editing().m_nUndoDone = 0;
    ASSERT_EQ(d.view->Editing().RedoNextStep(), 1);
    ASSERT_EQ(d.view->Editing().UndoLastStep(), 1);
    EXPECT_EQ(d.Design(), before);
}

TEST(UndoApply, SnapshotExchangeIsWholeOrNothing) {
    DocWithView d;
    auto* a = new CCircle(0, 0, 10);
    auto* b = new CCircle(50, 0, 10);
    auto* c = new CCircle(100, 0, 10);
    for (CObject* o : {static_cast<CObject*>(a), static_cast<CObject*>(b), static_cast<CObject*>(c)})
        d.Layer(0)->AddObject(o);
    const int step = 0;
    ObjectHistoryStep(a, 0, step, kSnapshotType);
    ObjectHistoryStep(b, 0, step, kSnapshotType);  // c has no snapshot
    OffsetObject(a, 5, 0);
    OffsetObject(b, 5, 0);
    const auto moved = d.Design();
    EXPECT_EQ(d.doc.SwapSnapshotsAtIndices(Pairs({{0, 0}, {0, 1}, {0, 2}}), step + 1, 1), 0);
    EXPECT_EQ(d.Design(), moved);

}

TEST(UndoApply, LayerListExchangeNeedsOneGridAndOneGuideLineLayer) {
    DocWithView d;
    CDrawingDoc fresh;
    const int layersBefore = static_cast<int>(fresh.m_layers.GetCount());
    struct Row {
        const char* name;
        std::vector<int> kinds;  // 0 plain, 1 grid, 2 guide line
        int result;
    };
    const Row rows[] = {
        {"no grid", {0, 2}, 0},
        {"two guide lines", {1, 2, 2}, 0},
        {"accepted", {1, 0, 2}, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CObList layers;
        for (int k : row.kinds) {
            auto* layer = new CLayer;
            if (k == 1) layer->m_strName = CLayer::BuiltinName(CLayer::kGridLayer);
            if (k == 2) layer->m_strName = CLayer::BuiltinName(CLayer::kGuideLineLayer);
            layers.AddTail(layer);
        }
        EXPECT_EQ(fresh.ExchangeLayerList(layers, 1), row.result);
        EXPECT_EQ(static_cast<int>(layers.GetCount()), row.result ? layersBefore : static_cast<int>(row.kinds.size()));
        EXPECT_EQ(static_cast<int>(fresh.m_layers.GetCount()),
                  row.result ? static_cast<int>(row.kinds.size()) : layersBefore);
        layers.RemoveAndDeleteAll();
    }
}

}  // namespace test_file_document_undoapply_test
