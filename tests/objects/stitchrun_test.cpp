#include <gtest/gtest.h>

#include "foundation/linkline.h"
#include "objects/curve.h"
#include "objects/objectdispatch.h"
#include "objects/polyline.h"
#include "objects/stitchrun.h"
#include "platform/base/exceptions.h"
#include "tests/objects/stitchtestsupport.h"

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
