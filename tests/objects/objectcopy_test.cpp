#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "document/undorecord.h"
#include "foundation/objectcriteria.h"
#include "view/drawcontext.h"
#include "lettering/text.h"
#include "objects/shapes/circle.h"
#include "objects/curves/curve.h"
#include "objects/shapes/line.h"
#include "objects/shapes/point.h"
#include "objects/shapes/mesh.h"
#include "objects/shapes/rectangle.h"
#include "objects/shapes/spiral.h"
#include "objects/shapes/trapezium.h"
#include "view/grid.h"
#include "objects/group.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/curves/polyline.h"
#include "stitchobjects/run.h"
#include "stitchobjects/tape.h"
#include "tests/objects/curvetestsupport.h"

namespace test_file_objects_objectcopy_test {

namespace {
class CUncopiedShape : public CObject {
    DECLARE_DYNAMIC(CUncopiedShape)
};
IMPLEMENT_DYNAMIC(CUncopiedShape, CObject)
}  // namespace

namespace {

TEST(ObjectCopy, CopiesOnlyBetweenEqualClasses) {
    CCurve curve;
    SetCornerNodes(curve, {{1, 2}, {3, 4}});
    CPolyLine polyline;
    SetCornerNodes(polyline, {{9, 9}});
    EXPECT_EQ(0, CopyObjectSameClass(&curve, &polyline));
    EXPECT_EQ(2u, Positions(curve).size());
    EXPECT_EQ(0, CopyObjectParams(&curve, &polyline));

    CCurve other;
    SetCornerNodes(other, {{5, 6}});
    EXPECT_EQ(1, CopyObjectSameClass(&curve, &other));
    EXPECT_EQ(Positions(other), Positions(curve));
    EXPECT_EQ(0, CopyObjectSameClass(&curve, nullptr));
}

TEST(ObjectCopy, CloneOwnsItsNodes) {
    CCurve source;
    SetCornerNodes(source, {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {5, 5}});
    std::unique_ptr<CObject> clone(CloneObject(&source));
    ASSERT_EQ(4, GetObjectType(clone.get()));
    auto* c = static_cast<CCurve*>(clone.get());
    ASSERT_EQ(5, c->GetNodeCount());
    c->m_nodes.GetHead().x = 777;
    EXPECT_EQ(0, source.m_nodes.GetHead().x);
}

TEST(ObjectCopy, ListCopySkipsUnservedClasses) {
    CObList src;
    auto* a = new CPolyLine;
    SetCornerNodes(*a, {{1, 1}});
    src.AddTail(a);
    src.AddTail(new CUncopiedShape);
    src.AddTail(new CRun);
    CObList dest;
    dest.AddTail(new CTape);
    CopyObjectList(dest, src);
    ASSERT_EQ(2, dest.GetCount());
    EXPECT_EQ(11, GetObjectType(dest.GetHead()));
    EXPECT_EQ(201, GetObjectType(dest.GetTail()));
    EXPECT_NE(a, dest.GetHead());
    src.RemoveAndDeleteAll();
    dest.RemoveAndDeleteAll();
}

TEST(ObjectCopy, NewObjectsOfTheSameType) {
    CRun run;
    run.m_params.step = 3.5;
    run.m_guides.AddTail(new CPolyLine);
    std::unique_ptr<CObject> fresh(NewObjectOfSameType(&run));
    ASSERT_EQ(201, GetObjectType(fresh.get()));
    EXPECT_DOUBLE_EQ(3.5, static_cast<CRun*>(fresh.get())->m_params.step);
    EXPECT_EQ(0, static_cast<CRun*>(fresh.get())->GetGuideCount());
    EXPECT_EQ(nullptr, NewObjectOfSameType(nullptr));
}

// The spiral and the mesh are never copied whole, yet the default objects
// of their tools take each other's parameters.
TEST(ObjectCopy, SpiralAndMeshTakeParameters) {
    CSpiral spiral, spiralSource;
    spiralSource.m_nTurns = spiral.m_nTurns + 3;
    EXPECT_EQ(1, CopyObjectParams(&spiral, &spiralSource));
    EXPECT_EQ(spiralSource.m_nTurns, spiral.m_nTurns);
    CMesh mesh, meshSource;
    meshSource.m_nColumns = mesh.m_nColumns + 2;
    EXPECT_EQ(1, CopyObjectParams(&mesh, &meshSource));
    EXPECT_EQ(meshSource.m_nColumns, mesh.m_nColumns);
    EXPECT_EQ(nullptr, NewObjectOfSameType(&spiral));
}

std::vector<int> Steps(CObject* obj) {
    std::vector<int> steps;
    const CObList* list = GetObjectHistoryList(obj);
    for (POSITION pos = list->GetHeadPosition(); pos;) steps.push_back(static_cast<CUndoRecord*>(list->GetNext(pos))->m_nStep);
    return steps;
}

TEST(ObjectHistory, SavingCutsLaterSteps) {
    CCurve curve;
    for (int step : {3, 5, 6}) ASSERT_EQ(1, ObjectHistoryStep(&curve, 0, step, 300));
    SetCornerNodes(curve, {{42, 0}});
    ASSERT_EQ(1, ObjectHistoryStep(&curve, 0, 5, 300));
    EXPECT_EQ((std::vector<int>{3, 5}), Steps(&curve));
    auto* newest = static_cast<CUndoRecord*>(curve.m_history.GetTail());
    EXPECT_EQ(42, static_cast<CCurve*>(newest->m_objects.GetHead())->m_nodes.GetHead().x);

    EXPECT_EQ(0, ObjectHistoryStep(&curve, 0, -1, 300));
    EXPECT_EQ(1, ObjectHistoryStep(&curve, 1, 0, 0));
    EXPECT_EQ((std::vector<int>{3}), Steps(&curve));
    EXPECT_EQ(0, ObjectHistoryStep(&curve, 7, 3, 0));
    CUncopiedShape none;
    EXPECT_EQ(0, ObjectHistoryStep(&none, 0, 1, 300));
}

TEST(ObjectHistory, UndoAndRedoExchangeTheState) {
    CCurve curve;
    SetCornerNodes(curve, {{1, 1}});
    ASSERT_EQ(1, ObjectHistoryStep(&curve, 0, 5, 300));
    SetCornerNodes(curve, {{2, 2}});
    const std::vector<NodeXY> before{{1, 1}}, after{{2, 2}};

    ASSERT_EQ(1, ObjectHistoryStep(&curve, 2, 5, 0));
    EXPECT_EQ(before, Positions(curve));
    ASSERT_EQ(1, ObjectHistoryStep(&curve, 2, 5, 0));
    EXPECT_EQ(after, Positions(curve));  // two undos at one step: back where the first began

    ASSERT_EQ(1, ObjectHistoryStep(&curve, 2, 5, 0));
    ASSERT_EQ(1, ObjectHistoryStep(&curve, 3, 6, 0));
    EXPECT_EQ(after, Positions(curve));
    EXPECT_EQ(0, ObjectHistoryStep(&curve, 2, 9, 0));  // no such step
    EXPECT_EQ(0, ObjectHistoryStep(&curve, 3, 0, 0));
}

TEST(ObjectHistory, GroupsRestoreTheirMembers) {
    CGroup group;
    group.AddObject(new CPolyLine);
    ASSERT_EQ(1, ObjectHistoryStep(&group, 0, 1, 300));
    group.AddObject(new CPolyLine);
    ASSERT_EQ(1, ObjectHistoryStep(&group, 2, 1, 0));
    EXPECT_EQ(1, group.m_members.GetCount());
}

}  // namespace

namespace {
// A curve class that keeps a history list but cannot be copied.
class CSpiral : public CCurve {
    DECLARE_DYNAMIC(CSpiral)
};
IMPLEMENT_DYNAMIC(CSpiral, CCurve)
}  // namespace

namespace {

TEST(ObjectHistory, NothingChangesWhenThePresentCannotBeCopied) {
    CSpiral spiral;
    spiral.m_nodes.AddTail(CurveNode(1, 1, kNodeCorner, 0));
    EXPECT_EQ(nullptr, CloneObject(&spiral));
    EXPECT_EQ(0, ObjectHistoryStep(&spiral, 0, 1, 300));
    auto* record = new CUndoRecord(1, 300);
    auto* saved = new CCurve;
    record->m_objects.AddTail(saved);
    spiral.m_history.AddTail(record);
    EXPECT_EQ(0, ObjectHistoryStep(&spiral, 2, 1, 0));
    EXPECT_EQ(1, spiral.m_nodes.GetHead().x);
    EXPECT_EQ(saved, record->m_objects.GetHead());
}

TEST(ObjectRequest, CurveAnswersTheDocumentOperations) {
    CPolyLine line;
    line.m_nodes.AddTail(CurveNode(10, 10, kNodeCorner, 0));
    line.m_nodes.AddTail(CurveNode(20, 30, kNodeCorner, 0));
    line.ResetNodes();
    DocOpRequest r;
    r.op = DocOpRequest::kOpUniteBounds;
    EXPECT_EQ(&line, ApplyObjectOperation(&line, &r, 0));
    EXPECT_EQ(30, r.rect.bottom);
    r.op = DocOpRequest::kOpMatchType;
    r.word = 4;
    EXPECT_EQ(nullptr, ApplyObjectOperation(&line, &r, 0));
    r.word = 11;
    EXPECT_EQ(&line, ApplyObjectOperation(&line, &r, 0));
    EXPECT_EQ(&line, r.pResult);
    r.op = DocOpRequest::kOpCopy;
    EXPECT_EQ(nullptr, ApplyObjectOperation(&line, &r, 0));  // no source
    TypeSwitches none;
    PickRequest refuse;
    refuse.pTypeFilter = &none;
    r.pFilter = &refuse;
    r.op = DocOpRequest::kOpMatchAny;
    EXPECT_EQ(nullptr, ApplyObjectOperation(&line, &r, 0));
}

}  // namespace

// Every class that keeps its own undo history must hand out its list, or an
// undo step of its edits cannot be saved and undo fails on it.
TEST(ObjectHistory, EveryDrawingObjectWithAHistoryKeepsSteps) {
    std::vector<std::unique_ptr<CObject>> objects;
    objects.emplace_back(new CGrid);
    objects.emplace_back(new CPOINT);
    objects.emplace_back(new CLine);
    objects.emplace_back(new CRectangle);
    objects.emplace_back(new CTrapezia);
    objects.emplace_back(new CCircle);
    objects.emplace_back(new CText);
    objects.emplace_back(new CCurve);
    objects.emplace_back(new CGroup);
    objects.emplace_back(new CTape);
    objects.emplace_back(new CRun);
    for (auto& obj : objects) {
        SCOPED_TRACE(GetObjectType(obj.get()));
        ASSERT_NE(nullptr, GetObjectHistoryList(obj.get()));
        EXPECT_EQ(1, ObjectHistoryStep(obj.get(), kHistorySave, 4, 300));
        EXPECT_EQ(1, GetObjectHistoryList(obj.get())->GetCount());
    }
    EXPECT_EQ(nullptr, GetObjectHistoryList(nullptr));
}

}  // namespace test_file_objects_objectcopy_test
