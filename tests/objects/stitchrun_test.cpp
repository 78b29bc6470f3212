#include <gtest/gtest.h>

#include "foundation/linkline.h"
#include "objects/curves/curve.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/curves/polyline.h"
#include "objects/stitchrun.h"
#include "platform/base/exceptions.h"
#include "tests/objects/stitchtestsupport.h"

namespace test_file_objects_stitchrun_test {

using namespace stitchtest;

namespace {

void AddRoleGuide(CStitchRun& run, CCurve* guide, int role, std::initializer_list<POINT> pts) {
    for (const POINT& p : pts) guide->m_nodes.AddTail(CurveNode(p.x, p.y, 0, 0));
    guide->RecalcGeometry(TRUE);
    SetObjectRole(guide, role);
    run.m_guides.AddTail(guide);
}

}  // namespace

TEST(StitchRunStorage, NewObjectStoresTheDefaultLayout) {
    CStitchRun run;
    EXPECT_EQ(GetObjectType(&run), 150);
    EXPECT_EQ(run.m_dStitchRange[0], 0.0);
    EXPECT_EQ(run.m_dStitchRange[1], 1.0);
    EXPECT_EQ(run.GenerateStitches(), 0);

    const Bytes b = StoreBody(run);
    CStitch empty;
    const Bytes stitch = StoreBody(empty);
    ASSERT_EQ(b.size(), 4 + 60 + 100 + 20 + 2 + stitch.size() + 4 + 16);
    EXPECT_EQ(Sub(b, 0, 4), (Bytes{0, 0, 0, 0}));
    EXPECT_EQ(Sub(b, 4, 8), (Bytes{0, 0, 0, 0, 0x96, 0, 0, 0}));  // header version, type 150
    EXPECT_EQ(Sub(b, 184, 2), (Bytes{0, 0}));                       // no guides
    EXPECT_EQ(Sub(b, 186, stitch.size()), stitch);
    EXPECT_EQ(Sub(b, 186 + stitch.size(), 20),
              (Bytes{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F}));
}

TEST(StitchRunStorage, RoundTripKeepsRecordsGuidesStitchesAndRange) {
    CStitchRun run;
    run.m_link.LockType = 3;
    run.m_compensation.dLen = 0.35;
    run.m_dStitchRange[0] = 0.25;
    run.m_dStitchRange[1] = 0.75;
    AddRoleGuide(run, new CCurve, kRoleOutline, {{0, 0}, {100, 0}, {100, 100}});
    AddRoleGuide(run, new CPolyLine, kRoleOutline, {{10, 10}, {50, 60}});
    const StitchRecord recs[] = {Rec(0, 255, 1, 0, 0), Rec(0, 255, 1, 30, 40), Rec(0, 255, 1, 60, 80)};
    ASSERT_EQ(run.m_stitch.AppendFromStitchRecords(recs, 3), 1);
    run.m_bSelected = 1;
    const Bytes stored = StoreBody(run);

    CStitchRun back;
    LoadBody(back, stored);
    EXPECT_EQ(back.m_link.LockType, 3);
    EXPECT_EQ(back.m_compensation.dLen, 0.35);
    EXPECT_EQ(back.m_dStitchRange[0], 0.25);
    EXPECT_EQ(back.m_dStitchRange[1], 0.75);
    ASSERT_EQ(back.m_guides.GetCount(), 2);
    EXPECT_EQ(GetObjectType(back.m_guides.GetHead()), 4);
    EXPECT_EQ(GetObjectType(back.m_guides.GetTail()), 11);
    EXPECT_EQ(GetObjectRoleField(back.m_guides.GetTail())->role, kRoleOutline);
    EXPECT_EQ(back.m_stitch.GetPointCount(), 3);
    EXPECT_EQ(back.m_bSelected, 0);  // flags are not stored
    EXPECT_EQ(StoreBody(back), stored);
}

TEST(StitchRunStorage, UnknownVersionFailsTheLoad) {
    CStitchRun run;
    Bytes b = StoreBody(run);
    b[0] = 1;
    CStitchRun back;
    EXPECT_THROW(LoadBody(back, b), CArchiveException);
}

TEST(StitchRunGuides, EndPointsSkipATrailingCrossLine) {
    CStitchRun run;
    AddRoleGuide(run, new CPolyLine, kRoleOutline, {{0, 0}, {100, 0}});
    AddRoleGuide(run, new CPolyLine, kRoleOutline, {{0, 50}, {70, 50}});
    AddRoleGuide(run, new CPolyLine, 15, {{5, 5}, {5, 40}});
    POINT first{-1, -1}, last{-1, -1};
    ASSERT_EQ(run.GetEndPoints(&first, &last), 1);
    EXPECT_EQ(first.x, 0);
    EXPECT_EQ(last.x, 70);
    EXPECT_EQ(last.y, 50);
}

TEST(StitchRunCopy, CopyKeepsOwnFlagsAndTakesTheSourceType) {
    CStitchRun source(201), target;
    source.m_bSelected = 1;
    target.CopyFrom(&source);
    EXPECT_EQ(target.m_header.type, 201);
    EXPECT_EQ(target.m_bSelected, 0);
}

TEST(StitchRunSelect, ModesSetKeepOrToggleTheFlag) {
    struct Row {
        int selectedBefore;
        int state;
        int mode;
        int expected;
    } rows[] = {{1, 1, 2, 0}, {1, 0, 2, 1}, {0, 0, 2, 0}, {0, 1, 2, 1}, {1, 0, 0, 0},
                {1, 0, 1, 1}, {0, 1, 1, 1}, {1, 0, 7, 1}, {0, 1, 7, 0}};
    for (const Row& r : rows) {
        CStitchRun run;
        run.m_header.bounds = {1, 2, 3, 4};
        auto* guide = new CCurve;
        AddRoleGuide(run, guide, kRoleOutline, {{0, 0}, {10, 0}});
        run.m_bSelected = r.selectedBefore;
        RECT out = {0, 0, 0, 0};
        EXPECT_EQ(run.Select(r.state, &out, r.mode), r.expected)
            << "before " << r.selectedBefore << " state " << r.state << " mode " << r.mode;
        EXPECT_EQ(guide->m_bSelected, r.expected);  // the guides follow
        EXPECT_EQ(out.right, r.expected ? 3 : 0);
    }
}

TEST(StitchRunBounds, GuidesAndStitchesWithoutEntryExitOrCrossLines) {
    CStitchRun run;
    auto* outline = new CCurve;
    auto* cross = new CCurve;
    AddRoleGuide(run, outline, kRoleOutline, {{0, 0}, {100, 40}});
    AddRoleGuide(run, cross, kRoleCrossLine, {{-500, -500}, {900, 900}});
    outline->m_header.bounds = {0, 0, 100, 40};
    cross->m_header.bounds = {-500, -500, 900, 900};
    const POINT pts[] = {{50, 20}, {150, 61}};
    run.m_stitch.Blocks().AddTail(new CNeedleStitch(pts, 2, 0));
    const RECT r = run.RecalcBounds(1);
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.top, 0);
    EXPECT_EQ(r.right, 150);
    EXPECT_EQ(r.bottom, 61);
    EXPECT_EQ(run.m_header.refX, 75);
    EXPECT_EQ(run.m_header.refY, 30);  // integer half
    EXPECT_DOUBLE_EQ(run.m_header.centreY, 30.5);
}

TEST(StitchRunGuides, RoleLookupsRemovalAndTheSequinCopy) {
    CStitchRun run;
    EXPECT_EQ(run.RemoveLastGuide(nullptr), 0);
    auto* a = new CCurve;
    auto* b = new CCurve;
    run.AddGuide(a, kRoleOutline);
    run.AddGuide(b, kRoleOutline);
    run.AddGuide(new CCurve, kRoleCrossLine);
    EXPECT_EQ(run.CountGuidesOfRole(kRoleOutline), 2);
    EXPECT_EQ(run.GetGuideOfRole(kRoleOutline), a);
    EXPECT_EQ(run.GetNthGuideOfRole(kRoleOutline, 1), b);
    EXPECT_EQ(run.GetNthGuideOfRole(kRoleOutline, 2), nullptr);
    EXPECT_FALSE(run.HasTextGuide());
    EXPECT_EQ(run.RemoveLastGuide(nullptr), 1);
    EXPECT_EQ(run.m_guides.GetCount(), 2);

    AutoSequinParams sequin;
    sequin.iRangeAngle = 45;
    run.SetAutoSequinParams(&sequin);
    sequin.iRangeAngle = 0;
    ASSERT_NE(run.GetAutoSequinParams(), nullptr);
    EXPECT_EQ(run.GetAutoSequinParams()->iRangeAngle, 45);  // a copy of its own
    std::unique_ptr<CStitchRun> copy(run.Clone());
    EXPECT_EQ(copy->GetAutoSequinParams(), nullptr);  // never copied
    CStitchRun back;
    LoadBody(back, StoreBody(run));
    EXPECT_EQ(back.GetAutoSequinParams(), nullptr);  // never stored
    run.SetAutoSequinParams(nullptr);
    EXPECT_EQ(run.GetAutoSequinParams(), nullptr);
}

}  // namespace test_file_objects_stitchrun_test
