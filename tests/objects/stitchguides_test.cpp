#include <gtest/gtest.h>

#include <memory>

#include "foundation/objectcriteria.h"
#include "objects/curves/altercurve.h"
#include "objects/curves/curve.h"
#include "objects/curves/edcurve.h"
#include "objects/group.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/shapes/line.h"
#include "objects/shapes/point.h"
#include "stitchobjects/fillobjects.h"
#include "stitchobjects/run.h"
#include "tests/objects/curvetestsupport.h"
#include "tests/objects/guidetestsupport.h"

namespace test_file_objects_stitchguides_test {

using namespace guidetest;

class StitchGuideEditing : public WithWorkBuffer {};

namespace {

CCurve* Rail(int y) { return Outline({{0, y}, {500, y}, {1000, y}}); }

void SelectNode(CObject* curve, int index) {
    auto* c = static_cast<CCurve*>(curve);
    c->m_bNodeEditing = 1;
    c->m_nodes.GetAt(c->m_nodes.FindIndex(index)).code3 = 1;
}

POINT PointAt(const CObject* p) { return POINT{static_cast<const CPOINT*>(p)->m_x, static_cast<const CPOINT*>(p)->m_y}; }

}  // namespace

TEST_F(StitchGuideEditing, DeletingTheOnlyOutlineOfARunRemovesIt) {
    CRun run;
    WithGuides(run, {{Rail(0), kRoleOutline}});
    CCurve* outline = static_cast<CCurve*>(run.m_guides.GetHead());
    outline->m_bNodeEditing = 1;
    for (int i = 0; i < 3; ++i) SelectNode(outline, i);
    EXPECT_EQ(DeleteSelectedNodes(nullptr, &run, nullptr), 1);
    EXPECT_TRUE(run.m_guides.IsEmpty());
}

TEST_F(StitchGuideEditing, DeletingOneRailOfASatinLeavesTheOtherAndAsksForRemoval) {
    CSatin satin;
    WithGuides(satin, {{Rail(0), kRoleOutline}, {Rail(200), kRoleOutline}});
    CObject* second = satin.m_guides.GetTail();
    for (int i = 0; i < 3; ++i) SelectNode(satin.m_guides.GetHead(), i);
    EXPECT_EQ(DeleteSelectedNodes(nullptr, &satin, nullptr), 1);
    ASSERT_EQ(satin.m_guides.GetCount(), 1);
    EXPECT_EQ(satin.m_guides.GetHead(), second);
    // Nothing selected: nothing to do.
    EXPECT_EQ(DeleteSelectedNodes(nullptr, &satin, nullptr), 0);
}

// Delete on a selected cross line or entry point takes that guide away,
// unless the stitch object must keep it (a tatami its one cross line and
// its entry and exit points).
TEST_F(StitchGuideEditing, DeletingASelectedCrossLineOrEntryPointRemovesItWhereAllowed) {
    enum Guide { kCross, kEntry };
    struct Row {
        const char* name;
        bool tatami;
        Guide guide;
        bool goes;
    } rows[] = {
        {"satin cross line", false, kCross, true},
        {"satin entry point", false, kEntry, true},
        {"tatami cross line", true, kCross, false},
        {"tatami entry point", true, kEntry, false},
    };
    for (const Row& r : rows) {
        std::unique_ptr<CStitchRun> obj;
        if (r.tatami) obj = std::make_unique<CCeed>();
        else obj = std::make_unique<CSatin>();
        auto* line = new CLine(0, -50, 0, 250);
        line->SetNodeEditMode(1);
        auto* entry = new CPOINT(0, 0);
        entry->SetNodeEditMode(1);
        WithGuides(*obj, {{Rail(0), kRoleOutline}, {Rail(200), kRoleOutline}, {line, kRoleCrossLine},
                          {entry, kRoleEntryPoint}});
        if (r.guide == kCross) line->m_bNodeSelected[1] = 1;
        else entry->m_bNodeSelected = 1;
        EXPECT_EQ(DeleteSelectedNodes(nullptr, obj.get(), nullptr), 0) << r.name;
        const int role = r.guide == kCross ? kRoleCrossLine : kRoleEntryPoint;
        EXPECT_EQ(obj->CountGuidesOfRole(role), r.goes ? 0 : 1) << r.name;
        EXPECT_EQ(obj->CountGuidesOfRole(kRoleOutline), 2) << r.name;
    }
}

// A free-standing line or point cannot lose one node: with a node selected
// it answers that it is gone, so that the view removes it whole.
TEST_F(StitchGuideEditing, ASelectedNodeOfAFreeShapeTakesTheShapeAway) {
    CLine line(0, 0, 100, 0);
    line.SetNodeEditMode(1);
    EXPECT_EQ(DeleteSelectedNodes(nullptr, &line, nullptr), 0);
    line.m_bNodeSelected[0] = 1;
    EXPECT_EQ(DeleteSelectedNodes(nullptr, &line, nullptr), 1);
    CPOINT point(10, 10);
    point.SetNodeEditMode(1);
    point.m_bNodeSelected = 1;
    EXPECT_EQ(DeleteSelectedNodes(nullptr, &point, nullptr), 1);
}

TEST_F(StitchGuideEditing, BreakingOneRailBreaksBothIntoAGroup) {
    CSatin satin;
    WithGuides(satin, {{Rail(0), kRoleOutline}, {Rail(200), kRoleOutline}});
    CCurve* first = static_cast<CCurve*>(satin.m_guides.GetHead());
    CCurve* second = static_cast<CCurve*>(satin.m_guides.GetTail());
    SelectNode(second, 1);
    HitTestInfo hit;
    hit.hitKind = 2;
    hit.hitItem = first->m_nodes.FindIndex(1);
    hit.hitObject = satin.m_guides.GetHeadPosition();
    NodeCommand command;
    command.code = 2;
    auto* answer = static_cast<CObject*>(DoObjectNodeCommand(&satin, &hit, &command));
    ASSERT_NE(answer, nullptr);
    ASSERT_EQ(GetObjectType(answer), kTypeGroup);
    std::unique_ptr<CGroup> group(static_cast<CGroup*>(answer));
    ASSERT_EQ(group->m_members.GetCount(), 2);
    const auto* piece1 = static_cast<const CCurve*>(group->m_members.GetHead());
    const auto* piece2 = static_cast<const CCurve*>(group->m_members.GetTail());
    EXPECT_EQ(piece1->GetNodeAt(piece1->m_nodes.GetHeadPosition()).y, 0);
    EXPECT_EQ(piece2->GetNodeAt(piece2->m_nodes.GetHeadPosition()).y, 200);
    EXPECT_EQ(first->GetNodeCount(), 2);
    EXPECT_EQ(second->GetNodeCount(), 2);
}

TEST_F(StitchGuideEditing, NextAndPreviousNodeCommandsAnswerNull) {
    CSatin satin;
    WithGuides(satin, {{Rail(0), kRoleOutline}, {Rail(200), kRoleOutline}});
    CCurve* second = static_cast<CCurve*>(satin.m_guides.GetTail());
    SelectNode(second, 1);
    for (int code : {13, 14}) {
        SCOPED_TRACE(code);
        HitTestInfo hit;
        NodeCommand command;
        command.code = code;
        EXPECT_EQ(DoObjectNodeCommand(&satin, &hit, &command), nullptr);
    }
    // The two steps were carried out: back, then forward to the same node.
    EXPECT_EQ(second->GetNodeAt(second->m_nodes.FindIndex(1)).code3, 1);
}

TEST_F(StitchGuideEditing, ReversingASatinSwapsEntryExitAndRailsATASatinKeepsTheOrder) {
    struct Row {
        const char* name;
        bool ta;
        bool swapped;
    };
    for (const Row& row : {Row{"satin", false, true}, Row{"TA satin", true, false}}) {
        SCOPED_TRACE(row.name);
        std::unique_ptr<CStitchRun> obj(row.ta ? static_cast<CStitchRun*>(new CTASatin) : new CSatin);
        CCurve* r1 = Rail(0);
        CCurve* r2 = Rail(200);
        auto* entry = new CPOINT(0, 0);
        auto* exit = new CPOINT(1000, 200);
        WithGuides(*obj, {{r1, kRoleOutline}, {r2, kRoleOutline}, {entry, kRoleEntryPoint}, {exit, kRoleExitPoint}});
        EXPECT_EQ(ReverseObject(obj.get()), 1);
        EXPECT_EQ(obj->GetGuideOfRole(kRoleEntryPoint), exit);
        EXPECT_EQ(obj->GetGuideOfRole(kRoleExitPoint), entry);
        EXPECT_EQ(obj->m_guides.GetHead(), row.swapped ? r2 : r1);
        EXPECT_EQ(r1->GetNodeAt(r1->m_nodes.GetHeadPosition()).x, 1000);
        EXPECT_EQ(r2->GetNodeAt(r2->m_nodes.GetHeadPosition()).x, 1000);
    }
}

TEST_F(StitchGuideEditing, OnlyACompositeOutlineSplitsIntoRails) {
    CSatin onOffset;
    auto* ed = new CEdCurve;
    ed->m_nodes.AddTail(CurveNode(0, 0, 0, 0));
    ed->m_nodes.AddTail(CurveNode(1000, 0, 0, 0));
    WithGuides(onOffset, {{ed, kRoleOutline}});
    EXPECT_EQ(onOffset.SplitCompositeOutline(0), 1);
    EXPECT_EQ(onOffset.m_guides.GetCount(), 1);  // asking changes nothing

    CSatin onRails;
    WithGuides(onRails, {{Rail(0), kRoleOutline}, {Rail(200), kRoleOutline}});
    EXPECT_EQ(onRails.SplitCompositeOutline(0), 0);
    EXPECT_EQ(onRails.SplitCompositeOutline(1), 0);
}

TEST_F(StitchGuideEditing, ReplacingTheOutlineOfASplitPieceIsRefused) {
    CRun run;
    WithGuides(run, {{Rail(0), kRoleOutline}});
    std::unique_ptr<CCurve> replacement(Rail(300));
    run.m_dStitchRange[1] = 0.5;
    EXPECT_EQ(run.ReplaceOutline(replacement.get()), nullptr);

    run.m_dStitchRange[1] = 1.0;
    std::unique_ptr<CStitchRun> changed(run.ReplaceOutline(replacement.release()));
    ASSERT_NE(changed, nullptr);
    const auto* outline = static_cast<const CCurve*>(changed->GetGuideOfRole(kRoleOutline));
    EXPECT_EQ(outline->GetNodeAt(outline->m_nodes.GetHeadPosition()).y, 300);
    const auto* original = static_cast<const CCurve*>(run.GetGuideOfRole(kRoleOutline));
    EXPECT_EQ(original->GetNodeAt(original->m_nodes.GetHeadPosition()).y, 0);
}

TEST_F(StitchGuideEditing, WideningRailsMovesDefaultEntryAndExitAlong) {
    OptionGuard guard;
    g_embroiderySysParams.bKeepDefaultEntry = 1;
    CSatin satin;
    WithGuides(satin, {{Rail(0), kRoleOutline}, {Rail(200), kRoleOutline}});
    satin.CreateEntryExitPoints(27, 0, nullptr, 1);
    RailAdjustment wider;
    wider.first = 50;
    wider.second = 50;
    EXPECT_EQ(satin.ApplyVectorToRails(&wider, 0, 1), 1);
    ASSERT_EQ(satin.ApplyVectorToRails(&wider, 0, 0), 1);
    POINT a{}, b{};
    ASSERT_TRUE(GetObjectEndPoints(satin.GetNthGuideOfRole(kRoleOutline, 0), &a, &b));
    EXPECT_EQ(PointAt(satin.GetGuideOfRole(kRoleEntryPoint)).y, a.y);
    EXPECT_NE(a.y, 0);
}

TEST_F(StitchGuideEditing, RailWidthRequestReachesTheRailedClassesOnly) {
    RailAdjustment wider;
    wider.first = 50;
    wider.second = 50;
    DocOpRequest request;
    DocOpRequest::Reset(request);
    request.op = 102;
    request.pointers[0] = &wider;
    CSatin satin;
    WithGuides(satin, {{Rail(0), kRoleOutline}, {Rail(200), kRoleOutline}});
    CCeed tatami;
    WithGuides(tatami, {{Rail(0), kRoleOutline}, {Rail(200), kRoleOutline}});
    CRun run;
    WithGuides(run, {{Rail(0), kRoleOutline}});
    EXPECT_EQ(ApplyObjectOperation(&satin, &request, 1), &satin);
    EXPECT_EQ(ApplyObjectOperation(&tatami, &request, 1), &tatami);
    EXPECT_EQ(ApplyObjectOperation(&run, &request, 1), nullptr) << "a run has no rails to widen";
    EXPECT_EQ(ApplyObjectOperation(&satin, &request, 0), &satin);
    POINT a{}, b{};
    ASSERT_TRUE(GetObjectEndPoints(satin.GetNthGuideOfRole(kRoleOutline, 0), &a, &b));
    EXPECT_NE(a.y, 0);
}

TEST_F(StitchGuideEditing, ATwoSidedOutlineSplitsIntoTwoRailsAndItsInnerPairs) {
    CSatin satin;
    auto* alter = new CAlterCurve;
    for (int s = 0; s < 2; ++s)
        for (int x : {0, 500, 1000}) alter->m_side[s].m_nodes.AddTail(CurveNode(x, s * 200, 0, 0));
    WithGuides(satin, {{alter, kRoleOutline}});
    const int pairs = alter->CountNodePairs();
    ASSERT_EQ(satin.SplitCompositeOutline(1), 1);
    EXPECT_EQ(satin.CountGuidesOfRole(kRoleOutline), 2);
    EXPECT_EQ(satin.CountGuidesOfRole(kRoleCrossLine), pairs);
    EXPECT_EQ(GetObjectType(satin.m_guides.GetHead()), kTypeCurve);
    const auto* second = static_cast<const CCurve*>(satin.GetNthGuideOfRole(kRoleOutline, 1));
    EXPECT_EQ(second->GetNodeAt(second->m_nodes.GetHeadPosition()).y, 200);
}

TEST_F(StitchGuideEditing, AnOutlineBecomesAnOffsetCurveOnlyWhenItGivesResults) {
    CEdCurve templ;
    CSatin empty;
    auto* none = new CCurve;
    SetObjectRole(none, kRoleOutline);
    WithGuides(empty, {{none, kRoleOutline}});
    EXPECT_EQ(empty.ConvertOutlineToOffsetCurve(&templ), nullptr);
    EXPECT_EQ(empty.m_guides.GetHead(), none);

    CSatin satin;
    WithGuides(satin, {{Rail(0), kRoleOutline}});
    CObject* made = satin.ConvertOutlineToOffsetCurve(&templ);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(satin.m_guides.GetHead(), made);
    EXPECT_EQ(GetObjectType(made), kTypeEdCurve);
    EXPECT_EQ(GetObjectRoleField(made)->role, kRoleOutline);
}

}  // namespace test_file_objects_stitchguides_test
