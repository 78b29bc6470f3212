#include <gtest/gtest.h>

#include <vector>

#include "foundation/memarena.h"
#include "foundation/settings.h"
#include "machine/outputparams.h"
#include "objects/curves/altercurve.h"
#include "objects/curves/curve.h"
#include "objects/curves/edcurve.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/curves/polyline.h"
#include "stitch/compile.h"
#include "objects/fillpatterns.h"
#include "objects/group.h"
#include "stitchobjects/fillobjects.h"
#include "stitchobjects/run.h"
#include "tests/objects/curvetestsupport.h"
#include "tests/objects/edcurvetestsupport.h"
#include "tests/objects/streamtestsupport.h"
#include "tests/objects/stitchtestsupport.h"

namespace test_file_objects_objectrecords_test {

using namespace stitchtest;

namespace {

class PostStitchChange : public ::testing::Test {
protected:
    void SetUp() override {
        m_saved = m_bPostStitchLinkLineNeedle;
        m_bPostStitchLinkLineNeedle = 1;
    }
    void TearDown() override { m_bPostStitchLinkLineNeedle = m_saved; }

private:
    int m_saved = 0;
};

}  // namespace

TEST_F(PostStitchChange, ColourChangeOpensTheSecondBlockOrEndsTheFirst) {
    const StitchRecord a[] = {Rec(0, 255, 1, 0, 0), Rec(0, 255, 1, 10, 0)};
    const StitchRecord b[] = {Rec(0, 255, 2, 20, 0), Rec(0, 255, 2, 30, 0)};
    CRun first, second;
    OutputParams out;
    for (bool passFirst : {false, true}) {
        Stream s;
        CompiledSection* k = AppendObjectRecords(&first, a, 2, s.arena, out, &s.objects, &s.records, nullptr, 0);
        ASSERT_NE(k, nullptr);
        CompiledSection* k2 = AppendObjectRecords(&second, b, 2, s.arena, out, &s.objects, &s.records,
                                                  passFirst ? k : nullptr, 0);
        ASSERT_NE(k2, nullptr);
        EXPECT_EQ(s.objects, 2);
        EXPECT_EQ(s.records, 5);
        const StitchRecord* r1 = k->Records();
        const StitchRecord* r2 = k2->Records();
        if (!passFirst) {
            EXPECT_EQ(k->count, 2);
            ASSERT_EQ(k2->count, 3);
            EXPECT_EQ(r2[0].kind, 255);
            EXPECT_EQ(r2[0].code, kCodeColorChange);
            EXPECT_EQ(r2[0].flags, 0x10);
            EXPECT_EQ(r2[1].flags, 0x20);
            EXPECT_EQ(r2[2].flags, 0x40);
        } else {
            ASSERT_EQ(k->count, 3);
            EXPECT_EQ(r1[1].flags, 0x20);
            EXPECT_EQ(r1[2].code, kCodeColorChange);
            EXPECT_EQ(r1[2].flags, 0x40);
            EXPECT_EQ(r1[2].value, 2);
            ASSERT_EQ(k2->count, 2);
            EXPECT_EQ(r2[0].flags, 0x10);
        }
    }
}

using OutputOfShapes = WithWorkBuffer;

TEST_F(OutputOfShapes, ShapesWriteOutlinesOnlyForOutlineFormats) {
    CCurve curve;
    FillNodes(curve, {{0, 0, 0}, {100, 0, 0}, {100, 100, 0}});
    OutputParams out;
    Stream s;
    out.machine.nType = 0;
    EXPECT_EQ(AppendObjectOutputRecords(&curve, s.arena, out, &s.objects, &s.records, nullptr, 0), nullptr);
    EXPECT_EQ(s.records, 0);
    out.machine.nType = 2;
    out.machine.nDataFormat = 2002;
    CompiledSection* k = AppendObjectOutputRecords(&curve, s.arena, out, &s.objects, &s.records, nullptr, 0);
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->GetOwner(), &curve);
    EXPECT_GE(k->count, 3);
    EXPECT_EQ(s.objects, 1);
}

TEST_F(OutputOfShapes, TwoSidedCurveWritesSideZeroThenSideOne) {
    CAlterCurve twoSided;
    FillNodes(twoSided.m_side[0], {{0, 0, 0}, {100, 0, 0}});
    FillNodes(twoSided.m_side[1], {{0, 50, 0}, {100, 50, 0}, {200, 50, 0}});
    OutputParams out;
    out.machine.nType = 2;
    out.machine.nDataFormat = 2002;
    Stream s;
    CompiledSection* k = AppendObjectOutputRecords(&twoSided, s.arena, out, &s.objects, &s.records, nullptr, 0);
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->GetOwner(), &twoSided.m_side[1]);
    EXPECT_EQ(s.objects, 2);
    EXPECT_EQ(k->Records()[0].y, 50);
    CAlterCurve empty;
    EXPECT_EQ(AppendObjectOutlineRecords(&empty, s.arena, out, &s.objects, &s.records, k, 0), k);  // the block passed in
}

TEST_F(OutputOfShapes, OffsetCurveWritesItsCurvesInUseInSideOrder) {
    OutputParams out;
    out.machine.nType = 2;
    out.machine.nDataFormat = 2002;
    struct Row {
        const char* name;
        int mode;
        int lastOwner;  // 0 side 1, 1 the source, 2 side 2: with two written, the order
    };
    const Row rows[] = {
        {"first side, then the source", 1, 1},
        {"the source, then the second side", 2, 2},
        {"both sides", 3, 2},
    };
    for (const Row& row : rows) {
        CEdCurve curve;
        MakeStraight(curve, row.mode);
        const void* owners[] = {&curve.m_Side1, &curve, &curve.m_Side2};
        Stream t;
        CompiledSection* k = AppendObjectOutputRecords(&curve, t.arena, out, &t.objects, &t.records, nullptr, 0);
        ASSERT_NE(k, nullptr) << row.name;
        EXPECT_EQ(t.objects, 2) << row.name;
        EXPECT_EQ(k->GetOwner(), owners[row.lastOwner]) << row.name;
    }
    CEdCurve unknown;
    MakeStraight(unknown);
    unknown.m_nSideMode = 0;
    Stream s;
    EXPECT_EQ(AppendObjectOutlineRecords(&unknown, s.arena, out, &s.objects, &s.records, nullptr, 0), nullptr);
}

TEST(ConversionMasks, ShapesRailPairsAndPairOperations) {
    CCurve closed;
    closed.m_bClosed = 1;
    CPolyLine open;
    EXPECT_EQ(GetConvertibleStitchTypes(&closed, 0), 0x1202);
    EXPECT_EQ(GetConvertibleStitchTypes(&open, 1), 0x1403);
    CPolyLine closedLine;
    closedLine.m_bClosed = 1;
    EXPECT_EQ(GetConvertibleStitchTypes(&closedLine, 1), 0x1E03);
    CCurve closed2;
    closed2.m_bClosed = 1;
    EXPECT_EQ(GetRailPairConvertibleTypes(&closed, &closed2), 0x47E3FC);
    EXPECT_EQ(GetRailPairConvertibleTypes(&open, &closed2), 0x47E1FC);
    EXPECT_EQ(GetObjectPairOperations(&open, &closed), 0x500);
    EXPECT_EQ(GetObjectPairOperations(&closed2, &closed), 0x580);
    EXPECT_EQ(GetObjectPairOperations(&open, &open), 0);
}

// A two-sided curve as the target: a rail of a stitch object (both ways
// once a side has nodes), a guide of a shape.
TEST(ConversionMasks, PairOperationsOnATwoSidedCurve) {
    CAlterCurve empty;
    CAlterCurve shaped;
    shaped.m_side[0].m_nodes.AddTail(CurveNode(0, 0, 0, 0));
    shaped.m_side[0].m_nodes.AddTail(CurveNode(100, 0, 0, 0));
    CRun run;
    CPolyLine line;
    EXPECT_EQ(0x300, GetObjectPairOperations(&run, &shaped));
    EXPECT_EQ(0x100, GetObjectPairOperations(&run, &empty));
    EXPECT_EQ(0x100, GetObjectPairOperations(&line, &shaped));
    EXPECT_EQ(0x180, GetObjectPairOperations(&empty, &shaped));
}

namespace {

CCurve* ClosedGuide() {
    auto* c = new CCurve;
    c->m_bClosed = 1;
    return c;
}

}  // namespace

TEST(ConversionMasks, StitchObjectsFromTheirGuides) {
    const POINT pts[] = {{0, 0}, {10, 0}};
    CRun run;
    run.AddGuide(ClosedGuide(), kRoleOutline);
    run.m_stitch.Blocks().AddTail(new CNeedleStitch(pts, 2, 0));
    CRun bareRun;
    CCeed tatami;
    tatami.AddGuide(ClosedGuide(), kRoleOutline);
    CSatin column;
    column.AddGuide(ClosedGuide(), kRoleOutline);
    column.AddGuide(ClosedGuide(), kRoleOutline);
    CSatin threeRails;
    for (int i = 0; i < 3; ++i) threeRails.AddGuide(ClosedGuide(), kRoleOutline);
    threeRails.m_stitch.Blocks().AddTail(new CNeedleStitch(pts, 2, 0));
    CAlterCurve twoSided;
    CAlterCurve twoSidedWithNodes;
    twoSidedWithNodes.m_side[0].AppendNode(0, 0, 0, 0);
    twoSidedWithNodes.m_side[1].AppendNode(0, 9, 0, 0);
    struct Row {
        const char* name;
        const CObject* obj;
        int expected;
    } rows[] = {
        {"run: guide mask, tape, no manual, run or own bit", &run, 0x101200},
        {"run without guides", &bareRun, 0},
        {"tatami of one outline loses its own bit", &tatami, 0x1002},
        {"satin of two rails", &column, 0x47E3FA},
        {"three rails: only the tape", &threeRails, 0x100000},
        {"two-sided curve without nodes", &twoSided, 0x2},
        {"two-sided curve as the offset curve", &twoSidedWithNodes, 0x67E3FE},
    };
    for (const Row& r : rows) EXPECT_EQ(GetConvertibleStitchTypes(r.obj, 0), r.expected) << r.name;
}

TEST(ConversionMasks, RunTakesAGuideWithoutRegenerating) {
    CRun run;
    RECT r{1, 2, 3, 4};
    POINT p{5, 6};
    EXPECT_EQ(AddGuideToStitchObject(&run, new CPolyLine, kRoleOutline, &r, &p, 1), 1);
    EXPECT_EQ(r.left, 1);
    EXPECT_EQ(p.x, 5);
    EXPECT_EQ(run.m_guides.GetCount(), 1);
    CCurve notStitch;
    CPolyLine guide;
    EXPECT_EQ(AddGuideToStitchObject(&notStitch, &guide, kRoleOutline, &r, &p, 1), 0);
    CSlantTexture texture;
    EXPECT_EQ(AddPatternToStitchObject(&run, &texture, kTypeSlantTexture, &r, &p, 0), 0);  // a run has no patterns
    CSatin satin;
    EXPECT_EQ(AddPatternToStitchObject(&satin, new CSlantTexture, kTypeSlantTexture, &r, &p, 0), 1);
    EXPECT_EQ(satin.m_patterns.GetCount(), 1);
    EXPECT_EQ(satin.m_guides.GetCount(), 1);
}

TEST(GroupOutput, EachMemberReceivesTheLastWrittenBlock) {
    OutputParams out;
    auto* first = new CRun;
    auto* second = new CRun;
    const POINT pts[] = {{0, 0}, {10, 0}};
    second->m_stitch.Blocks().AddTail(new CNeedleStitch(pts, 2, 1));
    second->m_stitch.RecalcFlags();
    auto* third = new CRun;
    CGroup group;
    group.AddObject(first);
    group.AddObject(second);
    group.AddObject(third);
    Stream s;
    CompiledSection* k = AppendObjectStitchRecords(&group, s.arena, out, &s.objects, &s.records, nullptr, 0);
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(s.objects, 1) << "only the second member wrote records";
    EXPECT_EQ(k->count, 2);
    CGroup empty;
    EXPECT_EQ(AppendObjectStitchRecords(&empty, s.arena, out, &s.objects, &s.records, k, 0), nullptr);
}

TEST_F(PostStitchChange, NestedMembersChainTheColourChangeOntoTheFirstSection) {
    // (A: colour 1 at x 0, 10; group(B: colour 2 at x 20, 30)): the change to
    // colour 2 ends A's section, so the nested member received A's section.
    OutputParams out;
    auto* a = new CRun;
    auto* b = new CRun;
    const POINT pa[] = {{0, 0}, {10, 0}};
    const POINT pb[] = {{20, 0}, {30, 0}};
    a->m_stitch.Blocks().AddTail(new CNeedleStitch(pa, 2, 1));
    b->m_stitch.Blocks().AddTail(new CNeedleStitch(pb, 2, 2));
    auto* inner = new CGroup;
    inner->AddObject(b);
    CGroup group;
    group.AddObject(a);
    group.AddObject(inner);
    Stream s;
    auto* start = static_cast<CompiledSection*>(s.arena.GetTop());
    CompiledSection* k = group.CompileStitches(s.arena, out, &s.objects, &s.records, nullptr, 0);
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(s.objects, 2);
    EXPECT_EQ(s.records, 5);
    struct Row {
        CompiledSection* section;
        int index;
        int flags, kind, code, value, x;
    };
    const Row rows[] = {
        {start, 0, 0x10, 0, 255, 1, 0},   {start, 1, 0x20, 0, 255, 1, 10}, {start, 2, 0x42, 255, 4, 2, 10},
        {k, 0, 0x10, 0, 255, 2, 20},      {k, 1, 0x40, 0, 255, 2, 30},
    };
    EXPECT_EQ(start->GetOwner(), a);
    EXPECT_EQ(start->count, 3);
    EXPECT_EQ(k->GetOwner(), b);
    EXPECT_EQ(k->count, 2);
    for (const Row& r : rows) {
        const StitchRecord& rec = r.section->Records()[r.index];
        const bool second = r.section == k;
        EXPECT_EQ(rec.flags, r.flags) << second << " " << r.index;
        EXPECT_EQ(rec.kind, r.kind) << second << " " << r.index;
        EXPECT_EQ(rec.code, r.code) << second << " " << r.index;
        EXPECT_EQ(rec.value, r.value) << second << " " << r.index;
        EXPECT_EQ(rec.x, r.x) << second << " " << r.index;
    }
}

}  // namespace test_file_objects_objectrecords_test
