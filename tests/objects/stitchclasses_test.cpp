/*
 * Exercises the stitch object classes: their stored records, their copy operations, and the
 * stitches they generate from guide lines. Line and AddOneBlock prepare guides and ready-made
 * stitches, and BlockPoints reads a block back as plain points. The storage tests serialize
 * through an archive and compare bytes, so a lost or reordered field shows up without being named.
 * The generation tests add a guide, set the parameters, call GenerateStitches and look at the
 * resulting blocks; they use the WithWorkBuffer fixture because generation works through the
 * global work buffer, which one test shrinks on purpose.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "document/designinfo.h"
#include "foundation/linkline.h"
#include "foundation/objectlist.h"
#include "foundation/workbuffer.h"
#include "objects/fillpatterns.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/curves/polyline.h"
#include "platform/base/exceptions.h"
#include "stitch/needlestitch.h"
#include "stitchobjects/dupfill.h"
#include "stitchobjects/edgesat.h"
#include "stitchobjects/fillobjects.h"
#include "stitchobjects/run.h"
#include "tests/objects/curvetestsupport.h"
#include "tests/objects/stitchtestsupport.h"
#include "tests/support/dialog_driver.h"

namespace test_file_objects_stitchclasses_test {

using namespace stitchtest;

namespace {

// Returns a new heap object, which the tests pass to AddGuide or put in a list and never delete
// directly. The points argument ends with this call, so the polyline must not hold on to the
// pointer it is given.
CPolyLine* Line(std::vector<POINT> points) { return new CPolyLine(points.data(), int(points.size())); }

// Puts stitches in place without generating them, so a test can tell whether old stitches were
// kept or replaced. The last constructor argument is the stitch attribute, here 0.
void AddOneBlock(CStitchRun& obj, std::vector<POINT> points) {
    obj.m_stitch.Blocks().AddTail(new CNeedleStitch(points.data(), int(points.size()), 0));
}

// Gives an empty result when there is no block with that index. Kinds are appended in step with
// the points and the vector is not cleared first, so pass an empty one to have kinds[i] belong to
// point i.
std::vector<POINT> BlockPoints(const CStitchRun& obj, int block, std::vector<int>* kinds = nullptr) {
    std::vector<POINT> out;
    POSITION pos = obj.m_stitch.Blocks().FindIndex(block);
    if (!pos) return out;
    const CNeedleStitch* b = CStitch::BlockAt(obj.m_stitch.Blocks(), pos);
    for (POSITION p = b->Points().GetHeadPosition(); p;) {
        const NeedlePoint& n = b->Points().GetNext(p);
        out.push_back(POINT{n.x, n.y});
        if (kinds) kinds->push_back(n.kind);
    }
    return out;
}

struct ClassRow {
    const char* name;
    int type;
    // Each call returns a new object that the caller has to delete. The changed field matters: if
    // a load fell back to defaults, an untouched record would still compare equal.
    std::function<CStitchRun*()> make;  // with its record changed from the defaults
};

// The table is built once, and its order is relied on: the round-trip test walks it twice in
// parallel with its lists and picks out CEdgeSat by its index, 12.
const std::vector<ClassRow>& Classes() {
    static const std::vector<ClassRow> rows = {
        {"CManual", 200, [] { auto* o = new CManual; o->m_params.jump = 1; return o; }},
        {"CRun", 201, [] { auto* o = new CRun; o->m_params.repeat = 3; return o; }},
        {"CSatin", 202, [] { auto* o = new CSatin; o->m_params.repeat = 2; return o; }},
        {"CTASatin", 203, [] { auto* o = new CTASatin; o->m_params.maxStep = 9.5; return o; }},
        {"CStereo", 204, [] { auto* o = new CStereo; o->m_params.segments = 5; return o; }},
        {"CJumpSat", 205, [] { auto* o = new CJumpSat; o->m_params.jumpStep = 4.5; return o; }},
        {"CEChar", 206, [] { auto* o = new CEChar; o->m_params.singleCount = 4; return o; }},
        {"CTurnCeed", 207, [] { auto* o = new CTurnCeed; o->m_params.boundaryMinStep = 1.25; return o; }},
        {"CCurveCeed", 208, [] { auto* o = new CCurveCeed; o->m_params.density = 0.75; return o; }},
        {"CCeed", 209, [] { auto* o = new CCeed; o->m_params.boundaryType = 2; return o; }},
        {"CDupFill", 210, [] { auto* o = new CDupFill; o->m_params.spacing = 3.5; return o; }},
        {"CMotifFill", 211, [] { auto* o = new CMotifFill; o->m_params.clip = 0; return o; }},
        {"CEdgeSat", 212, [] { auto* o = new CEdgeSat; o->m_params.repeat = 4; o->m_pEdge->m_dWidth2 = 55.0; return o; }},
        {"CHelicedShape", 221, [] { auto* o = new CHelicedShape; o->m_params.clockwise = 0; return o; }},
    };
    return rows;
}

// The stored record of an object, by class.
Bytes StoredBody(CStitchRun* obj) { return testsupport::StoreWith([&](CArchive& ar) { obj->Serialize(ar); }); }

}  // namespace

TEST(StitchClasses, EveryClassRoundTripsThroughAClassTaggedList) {
    CObList list;
    for (const ClassRow& r : Classes()) {
        CStitchRun* obj = r.make();
        // 2.75 and 0.375 have exact binary forms, so the checks after loading can use plain
        // equality.
        obj->m_link.FixLength = 2.75;
        obj->m_compensation.dLen = 0.375;
        obj->AddGuide(Line({{0, 0}, {500, 0}}), kRoleOutline);
        AddOneBlock(*obj, {{0, 0}, {250, 0}, {500, 0}});
        list.AddTail(obj);
    }
    const Bytes bytes = testsupport::StoreWith([&](CArchive& ar) { SerializeObjectList(ar, list); });
    CObList back;
    testsupport::LoadWith(bytes, [&](CArchive& ar) { SerializeObjectList(ar, back); });
    // Ends the test on a count mismatch, since the loop below steps through both lists together
    // and would run off the shorter one.
    ASSERT_EQ(back.GetCount(), list.GetCount());
    POSITION a = list.GetHeadPosition(), b = back.GetHeadPosition();
    for (const ClassRow& r : Classes()) {
        auto* original = static_cast<CStitchRun*>(list.GetNext(a));
        // The cast yields null if the loaded object is not a stitch object at all; the class name
        // and the type number then pin down the exact class.
        auto* read = dynamic_cast<CStitchRun*>(back.GetNext(b));
        ASSERT_NE(read, nullptr) << r.name;
        EXPECT_STREQ(read->GetRuntimeClass()->m_lpszClassName, r.name);
        EXPECT_EQ(GetObjectType(read), r.type) << r.name;
        EXPECT_EQ(read->m_link.FixLength, 2.75) << r.name;
        EXPECT_EQ(read->m_compensation.dLen, 0.375) << r.name;
        EXPECT_EQ(read->m_guides.GetCount(), 1) << r.name;
        EXPECT_EQ(read->m_stitch.GetPointCount(), 3) << r.name;
        // The same bytes again: the records came back as they were stored.
        EXPECT_EQ(StoredBody(read), StoredBody(original)) << r.name;
    }
    // Index 12 is the CEdgeSat row. Its width sits in a separate object behind m_pEdge, so it is
    // checked by value in addition to the byte comparison.
    EXPECT_EQ(static_cast<CEdgeSat*>(back.GetAt(back.FindIndex(12)))->m_pEdge->m_dWidth2, 55.0);
    // Both lists hold heap objects, the made ones and the loaded ones, so each set is deleted
    // separately.
    DeleteAllObjects(list);
    DeleteAllObjects(back);
}

TEST(StitchClasses, TatamiSectionIsBaseThenZeroThenRecord) {
    CCeed tatami;
    tatami.m_params.density = 0.5;
    // The qualified call bypasses virtual dispatch and stores the base part alone, which gives the
    // leading bytes that the full record must start with.
    const Bytes base = testsupport::StoreWith([&](CArchive& ar) { tatami.CStitchFill::Serialize(ar); });
    Bytes expected = base;
    const Bytes zero = {0, 0, 0, 0};
    expected.insert(expected.end(), zero.begin(), zero.end());
    const Bytes record = testsupport::Store(SerializeTatamiParams, tatami.m_params);
    expected.insert(expected.end(), record.begin(), record.end());
    EXPECT_EQ(StoredBody(&tatami), expected);
    // The record's own version word (2) leads it, then maximum and minimum step.
    EXPECT_EQ(Sub(record, 0, 4), (Bytes{2, 0, 0, 0}));
}

TEST(StitchClasses, RunClassVersionOneFailsTheLoad) {
    CRun run;
    Bytes bytes = StoredBody(&run);
    // The length of the base part is the offset at which the class's own version word begins.
    // Measuring it keeps the test right if the base record changes length.
    const size_t at = testsupport::StoreWith([&](CArchive& ar) { run.CStitchRun::Serialize(ar); }).size();
    // Only the lowest byte of the word is changed, which is enough to make it read as 1.
    bytes[at] = 1;
    CRun back;
    // A try block is used in place of EXPECT_THROW so that the cause can be checked too; a
    // different archive error would not pass.
    try {
        LoadBody(back, bytes);
        FAIL() << "class version 1 was read";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::badVersion);
    }
}

// The three ways of copying differ. The copy constructor makes a sibling that keeps spacing and
// link but resets scale to 1 and rotation to 0 and takes no guides. Clone keeps the scale and the
// guide. Neither Clone nor CopyFrom carries the frame list over.
TEST(StitchClasses, CopyFillSiblingCloneAndCopyDropTheFrames) {
    CDupFill src;
    src.m_params.scale = 2.5;
    src.m_params.rotation = 0.5;
    src.m_params.spacing = 3.0;
    src.m_link.Number = 4;
    src.AddGuide(Line({{0, 0}, {10, 0}}), kRoleOutline);
    src.m_pFrameList = new CObList;
    src.m_pFrameList->AddTail(Line({{0, 0}, {5, 5}}));
    src.m_pFramePreview = new CCurve;
    CDupFill sibling(src);
    EXPECT_EQ(sibling.m_params.scale, 1.0);
    EXPECT_EQ(sibling.m_params.rotation, 0.0);
    EXPECT_EQ(sibling.m_params.spacing, 3.0);
    EXPECT_EQ(sibling.m_link.Number, 4);
    EXPECT_EQ(sibling.m_guides.GetCount(), 0);
    std::unique_ptr<CStitchRun> clone(src.Clone());
    auto* c = dynamic_cast<CDupFill*>(clone.get());
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->m_pFrameList, nullptr);
    EXPECT_EQ(c->m_pFramePreview, nullptr);
    EXPECT_EQ(c->m_params.scale, 2.5);
    EXPECT_EQ(c->m_guides.GetCount(), 1);
    CDupFill target;
    // The target gets a frame list and a drag preview of its own first, so the null checks show
    // that CopyFrom clears what was there and does not merely leave out the source's.
    target.m_pFrameList = new CObList;
    target.m_pDragPreview = new CCurve;
    target.CopyFrom(&src);
    EXPECT_EQ(target.m_pFrameList, nullptr);
    EXPECT_EQ(target.m_pDragPreview, nullptr);
}

// A second argument of 0 means no regeneration. Density and link number come from src, while
// compensation, the guide and the two old stitches stay as they were in dest.
TEST(StitchClasses, SetParamsWithoutRegenerationTakesRecordAndLinkOnly) {
    CCeed src;
    src.m_params.density = 0.9;
    src.m_link.Number = 5;
    src.m_compensation.dLen = 0.9;
    CCeed dest;
    dest.AddGuide(Line({{0, 0}, {10, 0}}), kRoleOutline);
    AddOneBlock(dest, {{0, 0}, {10, 0}});
    EXPECT_EQ(dest.SetParams(src, 0), 1);
    EXPECT_EQ(dest.m_params.density, 0.9);
    EXPECT_EQ(dest.m_link.Number, 5);
    // Compared with a freshly built default, so the check does not depend on what the default
    // length is.
    EXPECT_EQ(dest.m_compensation.dLen, CompensationParams{}.dLen);
    EXPECT_EQ(dest.m_guides.GetCount(), 1);
    EXPECT_EQ(dest.m_stitch.GetPointCount(), 2);
}

TEST(StitchClasses, CompensationGoesToTheRecordsThatEndInIt) {
    CCeed tatami;
    const CCeed before;
    tatami.SetPullCompensation(1, 0.25);
    EXPECT_EQ(tatami.m_params.compensation.bOn, 1);
    EXPECT_EQ(tatami.m_params.compensation.dLen, 0.25);
    // Putting the old compensation back must make the record byte for byte equal to an untouched
    // one, which shows that SetPullCompensation changed nothing else in it.
    tatami.m_params.compensation = before.m_params.compensation;
    EXPECT_EQ(StoredBody(&tatami), StoredBody(const_cast<CCeed*>(&before)));
    CMotifFill motif;
    const Bytes motifBefore = StoredBody(&motif);
    motif.SetPullCompensation(1, 0.25);
    // The motif fill's record has no place for this compensation, so its stored bytes must not
    // move.
    EXPECT_EQ(StoredBody(&motif), motifBefore);
}

TEST(StitchClasses, StatisticsKinds) {
    CHelicedShape helical;
    CEdgeSat edge;
    // Only the edge object gets stitches; its two points show up as the 2 in pairs[3][1] below.
    AddOneBlock(edge, {{0, 0}, {10, 0}});
    DesignInfo info;
    helical.AddToStatistics(info);
    edge.AddToStatistics(info);
    EXPECT_EQ(info.stats.pairs[23][0], 1);
    EXPECT_EQ(info.stats.pairs[3][0], 1);
    EXPECT_EQ(info.stats.pairs[3][1], 2);
    EXPECT_EQ(info.stats.nStitchObjects, 2);
}

// Two guides with different roles go in and a single one is taken up; its type number tells which.
// The parameters come from the template, and a null guide list is accepted and gives a satin
// without guides.
TEST(StitchClasses, SatinFromAGuideListKeepsItsRoles) {
    CObList guides;
    CPolyLine* mark = Line({{0, 0}, {5, 0}});
    SetObjectRole(mark, 16);
    CCurve* rail = new CCurve;
    rail->AppendNode(0, 0, 0, 0);
    rail->AppendNode(100, 0, 0, 0);
    SetObjectRole(rail, kRoleOutline);
    guides.AddTail(mark);
    guides.AddTail(rail);
    CSatin templ;
    templ.m_params.repeat = 3;
    CSatin satin(&guides, templ, 1);
    ASSERT_EQ(satin.m_guides.GetCount(), 1);
    EXPECT_EQ(GetObjectType(satin.m_guides.GetHead()), 4);
    EXPECT_EQ(satin.m_params.repeat, 3);
    CSatin none(nullptr, templ, 1);
    EXPECT_EQ(none.m_guides.GetCount(), 0);
    // The listed guides are deleted while satin is still in scope, so satin must not depend on
    // these same objects.
    DeleteAllObjects(guides);
}

// ---- generation ----------------------------------------------------------------

class StitchGeneration : public WithWorkBuffer {};

// Steps are given in hundreds of coordinate units: maxStep 4.0 is 400 units and minStep 0.5 is 50.
// A step of 1000 needs three parts, as 1000 / 400 = 2.5 is rounded up, and the cuts land at 333
// and 667. Inserted points have kind 1 and placed ones kind 0, unless jump turns them all into 1.
// The position at 320 is dropped, being only 20 from 300, but when it is the last one it stays and
// 300 goes instead.
TEST_F(StitchGeneration, ManualDividesLongStepsByJumpsAndDropsShortOnes) {
    struct Row {
        const char* name;
        std::vector<POINT> placed;
        int jump;
        std::vector<POINT> expected;
        std::vector<int> kinds;
    } rows[] = {
        {"divided", {{0, 0}, {1000, 0}}, 0, {{0, 0}, {333, 0}, {667, 0}, {1000, 0}}, {0, 1, 1, 0}},
        // A step of exactly twice the maximum takes two parts, not three.
        {"exact multiple", {{0, 0}, {800, 0}, {2000, 0}}, 0, {{0, 0}, {400, 0}, {800, 0}, {1200, 0}, {1600, 0}, {2000, 0}},
         {0, 1, 0, 1, 1, 0}},
        {"all jumps", {{0, 0}, {1000, 0}}, 1, {{0, 0}, {333, 0}, {667, 0}, {1000, 0}}, {1, 1, 1, 1}},
        {"short dropped", {{0, 0}, {300, 0}, {320, 0}, {600, 0}}, 0, {{0, 0}, {300, 0}, {600, 0}}, {0, 0, 0}},
        {"close to the final", {{0, 0}, {300, 0}, {320, 0}}, 0, {{0, 0}, {320, 0}}, {0, 0}},
        {"one position", {{70, 80}}, 0, {{70, 80}}, {0}},
    };
    for (const Row& r : rows) {
        CManual manual;
        manual.m_params.maxStep = 4.0;
        manual.m_params.minStep = 0.5;
        manual.m_params.jump = r.jump;
        manual.AddGuide(Line(r.placed), kRoleOutline);
        EXPECT_EQ(manual.GenerateStitches(), 1) << r.name;
        std::vector<int> kinds;
        const std::vector<POINT> got = BlockPoints(manual, 0, &kinds);
        // Has to stop the row on a mismatch, because the loop below indexes both vectors by the
        // same i.
        ASSERT_EQ(got.size(), r.expected.size()) << r.name;
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].x, r.expected[i].x) << r.name << " " << i;
            EXPECT_EQ(got[i].y, r.expected[i].y) << r.name << " " << i;
            EXPECT_EQ(kinds[i], r.kinds[i]) << r.name << " " << i;
        }
    }
}

// The return value 0 reports that nothing was generated, and the two points put in by hand are
// still there.
TEST_F(StitchGeneration, WithoutGuidesTheOldStitchesStay) {
    CRun run;
    AddOneBlock(run, {{0, 0}, {10, 0}});
    EXPECT_EQ(run.GenerateStitches(), 0);
    EXPECT_EQ(run.m_stitch.GetPointCount(), 2);
}

// A work buffer too small for the object grows until the stitches fit;
// where no larger one can be had, the object keeps the stitches it had and
// the user is told.
TEST_F(StitchGeneration, AWorkBufferTooSmallGrowsOrTheOldStitchesStay) {
    {
        CRun run;
        run.AddGuide(Line({{0, 0}, {1000, 0}}), kRoleOutline);
        AddOneBlock(run, {{0, 0}, {10, 0}});
        // Only the recorded size is lowered, which is enough to make generation treat the buffer
        // as too small and replace it.
        g_mainWorkBuffer.nSize = 16;
        EXPECT_EQ(run.GenerateStitches(), 1);
        EXPECT_EQ(run.m_stitch.GetPointCount(), 6);
        EXPECT_GT(g_mainWorkBuffer.nSize, 16u);
    }
    ASSERT_TRUE(CreateWorkBuffer(16));
    // With a buffer of 16 and a ceiling of 64 there is some room to grow, but not enough for these
    // stitches, so generation has to give up.
    SetWorkBufferLimit(64);
    testsupport::DialogDriver driver;
    // The driver is in place before generation starts, so the message lands in driver.boxes where
    // the test can read it.
    testsupport::DriverScope scope(&driver);
    CRun run;
    run.AddGuide(Line({{0, 0}, {1000, 0}}), kRoleOutline);
    AddOneBlock(run, {{0, 0}, {10, 0}});
    EXPECT_EQ(run.GenerateStitches(), 0);
    // The global limit is put back before the checks, since a failing ASSERT would leave the test
    // at once.
    SetWorkBufferLimit(kWorkBufferLimit);
    DestroyWorkBuffer();
    EXPECT_EQ(run.m_stitch.GetPointCount(), 2);
    ASSERT_EQ(driver.boxes.size(), 1u);
    // Looks for the words saying that memory is insufficient as a part of the text, so the rest of
    // the message may vary.
    EXPECT_NE(driver.boxes[0].find("内存不够"), std::string::npos) << driver.boxes[0];
}

TEST_F(StitchGeneration, NewBlockKeepsTheStitchAttribute) {
    CRun run;
    run.AddGuide(Line({{0, 0}, {1000, 0}}), kRoleOutline);
    const POINT old[2] = {{0, 0}, {10, 0}};
    run.m_stitch.Blocks().AddTail(new CNeedleStitch(old, 2, 7));
    // Takes the attribute from the block just added, so it must follow AddTail. The block made by
    // GenerateStitches then has to show the same 7.
    run.m_stitch.SetLeadingAttrFromBlocks();
    ASSERT_EQ(run.GenerateStitches(), 1);
    EXPECT_EQ(static_cast<CNeedleStitch*>(run.m_stitch.Blocks().GetHead())->GetAttr(), 7);
}

// The default step places a stitch every 200 units, so 1000 units give five steps and six points,
// both ends included.
TEST_F(StitchGeneration, RunAlongAStraightLine) {
    CRun run;
    run.AddGuide(Line({{0, 0}, {1000, 0}}), kRoleOutline);
    ASSERT_EQ(run.GenerateStitches(), 1);
    ASSERT_EQ(run.m_stitch.Blocks().GetCount(), 1);
    const std::vector<POINT> got = BlockPoints(run, 0);
    ASSERT_EQ(got.size(), 6u);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(got[i].x, i * 200) << i;
        EXPECT_EQ(got[i].y, 0) << i;
    }
}

// Five points on one line make four segments; at two segments to a run that gives two blocks.
TEST_F(StitchGeneration, VariableLengthCutsAStraightLineIntoRunsOfTwoSegments) {
    CRun run;
    run.m_params.variableLength = 1;
    run.AddGuide(Line({{0, 0}, {250, 0}, {500, 0}, {750, 0}, {1000, 0}}), kRoleOutline);
    ASSERT_EQ(run.GenerateStitches(), 1);
    EXPECT_EQ(run.m_stitch.Blocks().GetCount(), 2);
}

// The range 0.0 to 0.5 covers the first half of the path. The second run has the same guide and
// parameters but no range set, so it must end up with more stitches than the restricted one.
TEST_F(StitchGeneration, KeptRangeStaysAfterAParameterChange) {
    CRun run;
    run.AddGuide(Line({{0, 0}, {1000, 0}}), kRoleOutline);
    run.m_dStitchRange[0] = 0.0;
    run.m_dStitchRange[1] = 0.5;
    CRun changed;
    changed.m_params.step = 1.0;
    run.SetParams(changed, 1);
    const int kept = run.m_stitch.GetPointCount();
    CRun whole;
    whole.AddGuide(Line({{0, 0}, {1000, 0}}), kRoleOutline);
    whole.SetParams(changed, 1);
    EXPECT_GT(kept, 0);
    EXPECT_LT(kept, whole.m_stitch.GetPointCount());
}

TEST_F(StitchGeneration, PolylineRunStoredAndReadKeepsItsStitches) {
    CRun run;
    run.AddGuide(Line({{0, 0}, {600, 300}, {900, 0}}), kRoleOutline);
    ASSERT_EQ(run.GenerateStitches(), 1);
    CObList list;
    // A clone goes into the list because DeleteAllObjects deletes the members, and run itself
    // lives on the stack.
    list.AddTail(run.Clone());
    const Bytes bytes = testsupport::StoreWith([&](CArchive& ar) { SerializeObjectList(ar, list); });
    CObList back;
    testsupport::LoadWith(bytes, [&](CArchive& ar) { SerializeObjectList(ar, back); });
    ASSERT_EQ(back.GetCount(), 1);
    auto* read = dynamic_cast<CRun*>(back.GetHead());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(BlockPoints(*read, 0).size(), BlockPoints(run, 0).size());
    EXPECT_EQ(read->m_stitch.GetPointCount(), run.m_stitch.GetPointCount());
    DeleteAllObjects(list);
    DeleteAllObjects(back);
}

// Walks every block and adds up the results of IsFunctionCode, so each function code counts as
// one.
int CountFunctionCodes(const CStitchRun& obj) {
    int n = 0;
    for (POSITION b = obj.m_stitch.Blocks().GetHeadPosition(); b;) {
        const auto* block = static_cast<const CNeedleStitch*>(obj.m_stitch.Blocks().GetNext(b));
        for (POSITION p = block->Points().GetHeadPosition(); p;) n += block->Points().GetNext(p).IsFunctionCode();
    }
    return n;
}

TEST_F(StitchGeneration, UserFunctionCodesComeBackOnlyWhenKept) {
    const int saved = g_embroiderySysParams.bKeepCodeWhenCreateStitch;
    for (int keep : {1, 0}) {
        g_embroiderySysParams.bKeepCodeWhenCreateStitch = keep;
        CRun run;
        run.AddGuide(Line({{0, 0}, {1000, 0}}), kRoleOutline);
        ASSERT_EQ(run.GenerateStitches(), 1);
        auto* block = static_cast<CNeedleStitch*>(run.m_stitch.Blocks().GetHead());
        NeedlePoint code;
        code.kind = kPointFunctionCode;
        code.code = kCodeTrim;
        code.flags = kPointEdited;
        code.x = 400;
        // Goes in after the third point, index 2, which lies at x = 400 with the default spacing,
        // so the code sits on an existing stitch position.
        block->Points().InsertAfter(block->Points().FindIndex(2), code);
        ASSERT_EQ(CountFunctionCodes(run), 1);
        // A new step moves the stitches, so the code can only survive by being carried over into
        // the new block.
        run.m_params.step = 1.0;
        ASSERT_EQ(run.GenerateStitches(), 1);
        // The setting doubles as the expected count: one code when it is 1, none when it is 0.
        EXPECT_EQ(CountFunctionCodes(run), keep) << "keep " << keep;
    }
    g_embroiderySysParams.bKeepCodeWhenCreateStitch = saved;
}

// The point to be measured is the middle argument, between the two ends of the chord: (50, 10)
// lies 10 above the line from (0, 0) to (100, 0). A point on the start of the chord is at distance
// 0.
TEST(RunSimplification, ChordDistance) {
    EXPECT_DOUBLE_EQ(double(PointToChordDistance({0, 0}, {50, 10}, {100, 0})), 10.0);
    EXPECT_EQ(double(PointToChordDistance({0, 0}, {0, 0}, {100, 0})), 0.0);
}

TEST_F(StitchGeneration, CurveRunsAlwaysGetStitches) {
    CCurve* curve = new CCurve;
    curve->AppendNode(0, 0, 0, 0);
    curve->AppendNode(500, 800, 1, 0);
    curve->AppendNode(1000, 0, 0, 0);
    CRun run;
    run.m_params.variableLength = 1;
    run.m_params.step = 2.0;
    run.m_params.minStep = 1.5;
    run.AddGuide(curve, kRoleOutline);
    EXPECT_EQ(run.GenerateStitches(), 1);
    ASSERT_GT(run.m_stitch.Blocks().GetCount(), 0);
    // A total above zero could hide an empty block among filled ones, so each block is checked on
    // its own.
    for (POSITION p = run.m_stitch.Blocks().GetHeadPosition(); p;)
        EXPECT_GT(static_cast<CNeedleStitch*>(run.m_stitch.Blocks().GetNext(p))->Points().GetCount(), 0);
    EXPECT_GT(run.m_stitch.GetPointCount(), 0);
}

// A variable-length run whose path ends in a curve: the last stitch lands on
// the guide's last point (each run hands its end to the next; the last has
// no next to hand it to).
TEST_F(StitchGeneration, VariableLengthRunEndsOnTheGuidesLastPoint) {
    // The rows put the curve alone, last and first, so the final run ends once in a straight piece
    // as well as in a curve.
    struct Row {
        const char* name;
        std::vector<std::pair<POINT, int>> nodes;  // point, node code
    } rows[] = {
        {"one curve", {{{0, 0}, 0}, {{500, 800}, 1}, {{1000, 0}, 0}}},
        {"line then curve", {{{0, 0}, 0}, {{600, 0}, 0}, {{1100, 700}, 1}, {{1600, 0}, 0}}},
        {"curve then line", {{{0, 0}, 0}, {{500, 800}, 1}, {{1000, 0}, 0}, {{1700, 0}, 0}}},
    };
    for (const Row& r : rows) {
        CCurve* curve = new CCurve;
        for (const auto& [p, code] : r.nodes) curve->AppendNode(p.x, p.y, code, 0);
        CRun run;
        run.m_params.variableLength = 1;
        run.m_params.step = 3.0;
        run.m_params.minStep = 0.5;
        run.AddGuide(curve, kRoleOutline);
        ASSERT_EQ(run.GenerateStitches(), 1) << r.name;
        const NeedlePoint* first = run.m_stitch.GetFirstPoint(1);
        const NeedlePoint* last = run.m_stitch.GetLastPoint(1);
        // Both pointers are dereferenced below, so a run without stitches has to stop the test
        // here.
        ASSERT_NE(first, nullptr) << r.name;
        ASSERT_NE(last, nullptr) << r.name;
        EXPECT_EQ(std::make_pair(first->x, first->y), std::make_pair(0, 0)) << r.name;
        // The target is the last node of the row, for example (1700, 0) for the curve followed by
        // a line, and the match must be exact.
        const POINT end = r.nodes.back().first;
        EXPECT_EQ(std::make_pair(last->x, last->y), std::make_pair(end.x, end.y)) << r.name;
    }
}

}  // namespace test_file_objects_stitchclasses_test
