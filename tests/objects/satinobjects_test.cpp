/*
 * Builds satin-family stitch objects from hand-made guides and checks what comes out at two
 * depths. Some tests call GenerateStitches and read the needle points back block by block through
 * BlockNeedles. Others stop earlier, constructing a CSatinEngine or SatinEngineSetup over the
 * fixture's arena and checking the rails, points and parameters it was given. The fixture switches
 * global and per-object extras off, so that coordinates can be worked out by hand, and puts the
 * global parameters back after each test. Guides must be added before the engine, set-up or
 * generator runs, and their order matters because it decides which rail is which.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "engines/satinengine.h"
#include "foundation/linkline.h"
#include "foundation/memarena.h"
#include "foundation/workbuffer.h"
#include "lettering/stroke.h"
#include "lettering/textguide.h"
#include "objects/curves/altercurve.h"
#include "objects/curves/curve.h"
#include "objects/curves/edcurve.h"
#include "objects/shapes/line.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/shapes/point.h"
#include "objects/shapes/polygon.h"
#include "objects/curves/polyline.h"
#include "stitch/needlestitch.h"
#include "stitchobjects/edgesat.h"
#include "stitchobjects/fillobjects.h"
#include "stitchobjects/satinsetup.h"
#include "tests/objects/curvetestsupport.h"
#include "tests/objects/stitchtestsupport.h"

namespace test_file_objects_satinobjects_test {

using namespace stitchtest;

namespace {

// The polyline is on the heap because the tests hand it to AddGuide, or to a stroke's object list,
// and do not delete it themselves. Taking the vector by value lets a test pass a braced list of
// points.
CPolyLine* Poly(std::vector<POINT> points) { return new CPolyLine(points.data(), int(points.size())); }

struct Needle {
    int x, y, kind;
};

// Flattens one block into plain values in sewing order. A block index that does not exist gives an
// empty vector, not a failure, so check the block or point count before using front() or an index
// on the result.
std::vector<Needle> BlockNeedles(const CStitchRun& obj, int block) {
    std::vector<Needle> out;
    POSITION pos = obj.m_stitch.Blocks().FindIndex(block);
    if (!pos) return out;
    const CNeedleStitch* b = CStitch::BlockAt(obj.m_stitch.Blocks(), pos);
    // GetNext returns the current point and moves p on, which is why the loop header has no step.
    for (POSITION p = b->Points().GetHeadPosition(); p;) {
        const NeedlePoint& n = b->Points().GetNext(p);
        out.push_back({n.x, n.y, n.kind});
    }
    return out;
}

// Ties, both compensations and the random split kept out of the column.
class SatinObjects : public WithWorkBuffer {
protected:
    // The copy is taken before any field is changed, so it holds the values the test found. Tests
    // may therefore change further global options, such as bSatinEntryPt, without undoing them.
    void SetUp() override {
        WithWorkBuffer::SetUp();
        m_saved = g_embroiderySysParams;
        g_embroiderySysParams.compensation.bOn = 0;
        g_embroiderySysParams.nMaxStepDivMode = 0;
        g_embroiderySysParams.bKeepCodeWhenCreateStitch = 0;
    }
    // Undoes SetUp in reverse order: the parameters go back first, then the base class cleans up.
    void TearDown() override {
        g_embroiderySysParams = m_saved;
        WithWorkBuffer::TearDown();
    }
    // A template because m_params differs between the classes: density is a plain number in CEChar
    // and a record in CSatin.
    template <class Object>
    static void PlainRecord(Object& obj) {
        // The object has a compensation switch of its own beside the global one cleared in SetUp,
        // so both need to be off.
        obj.m_params.compensation.bOn = 0;
        LinkLineParams::Init(obj.m_link);
        // Cleared after Init, so that whatever Init puts in these two modes does not stay.
        obj.m_link.LockMode = 0;
        obj.m_link.FixMode = 0;
    }
    // One mebibyte for tests that build an engine or set-up directly. GoogleTest makes a new
    // fixture for each test, so no arena contents carry over.
    std::vector<char> m_arenaBuffer = std::vector<char>(1 << 20);
    EmbroiderySysParams m_saved;
};

// ---- the whole path -----------------------------------------------------------------

TEST_F(SatinObjects, ColumnFromTwoRailsIsOneBlockOfRungs) {
    // The rails are 10000 long and 500 apart, simple enough for every needle point to be predicted
    // exactly.
    CSatin satin;
    PlainRecord(satin);
    satin.AddGuide(Poly({{0, 0}, {10000, 0}}), kRoleOutline);
    satin.AddGuide(Poly({{0, 500}, {10000, 500}}), kRoleOutline);
    ASSERT_EQ(satin.GenerateStitches(), 1);
    ASSERT_EQ(satin.m_stitch.Blocks().GetCount(), 1);
    const std::vector<Needle> got = BlockNeedles(satin, 0);
    // Rungs 50 apart over 10000 make 200 steps and so 201 rungs, each with two needle points: 402.
    ASSERT_EQ(got.size(), 402u);
    for (int k = 0; k <= 200; ++k) {
        // Even indices lie on the first rail and odd ones on the second. The sequence starts
        // (0,0), (0,500), (50,0), (50,500), so rung k sits at x = 50k on both rails.
        EXPECT_EQ(got[2 * k].x, 50 * k) << k;
        EXPECT_EQ(got[2 * k].y, 0) << k;
        EXPECT_EQ(got[2 * k + 1].x, 50 * k) << k;
        EXPECT_EQ(got[2 * k + 1].y, 500) << k;
        EXPECT_EQ(got[2 * k].kind, 0) << k;
    }
    // The same stitches after a store and a load, and after a second run.
    CSatin read;
    // The stitches must travel with the stored body, because read never generates any of its own.
    LoadBody(read, StoreBody(satin));
    const std::vector<Needle> again = BlockNeedles(read, 0);
    ASSERT_EQ(again.size(), got.size());
    for (size_t i = 0; i < got.size(); ++i) EXPECT_EQ(again[i].x, got[i].x) << i;
    // A second run has to replace the first result: block 0 still holds 402 points, not 804.
    ASSERT_EQ(satin.GenerateStitches(), 1);
    EXPECT_EQ(BlockNeedles(satin, 0).size(), got.size());
}

// On the same rails a triangle satin staggers its rungs: each point on the
// second rail lies half a step past the point before it on the first rail,
// where the plain satin's rungs cross straight over.
TEST_F(SatinObjects, TriangleSatinStaggersTheRungsOfAPlainSatin) {
    CSatin satin;
    CTASatin triangle;
    PlainRecord(satin);
    PlainRecord(triangle);
    // With identical settings, the step measured on the plain satin also applies to the triangle
    // satin.
    triangle.m_params = satin.m_params;
    // The casts give both pointers one type, which the braced list needs for its element type to
    // be deduced.
    for (CStitchFill* obj : {static_cast<CStitchFill*>(&satin), static_cast<CStitchFill*>(&triangle)}) {
        obj->AddGuide(Poly({{0, 0}, {10000, 0}}), kRoleOutline);
        obj->AddGuide(Poly({{0, 500}, {10000, 500}}), kRoleOutline);
        ASSERT_EQ(obj->GenerateStitches(), 1);
    }
    const std::vector<Needle> plain = BlockNeedles(satin, 0);
    const std::vector<Needle> staggered = BlockNeedles(triangle, 0);
    ASSERT_GT(plain.size(), 10u);
    ASSERT_GT(staggered.size(), 10u);
    // Rungs as (first-rail x, second-rail x) pairs, in sewing order.
    auto rungs = [](const std::vector<Needle>& pts) {
        std::vector<std::pair<int, int>> out;
        // Looks at every neighbouring pair but keeps just those going from y = 0 to y = 500. The
        // way back from the second rail to the first is skipped, so each crossing is counted once.
        for (size_t i = 0; i + 1 < pts.size(); ++i)
            if (pts[i].y == 0 && pts[i + 1].y == 500) out.push_back({pts[i].x, pts[i + 1].x});
        return out;
    };
    const auto straight = rungs(plain);
    const auto zigzag = rungs(staggered);
    ASSERT_GT(straight.size(), 10u);
    ASSERT_GT(zigzag.size(), 10u);
    for (const auto& [a, b] : straight) EXPECT_EQ(a, b) << "a plain rung crosses straight";
    // The distance between two rungs along the first rail. It is 50 for these rails and settings,
    // so the staggered rungs should lean by 25, give or take 1 for whole-number coordinates.
    const int step = straight[1].first - straight[0].first;
    ASSERT_GT(step, 0);
    // Along the column (its last rungs close up towards the end).
    for (size_t k = 0; k + 10 < zigzag.size(); ++k)
        EXPECT_NEAR(zigzag[k].second - zigzag[k].first, step / 2.0, 1.0) << "rung " << k;
}

// An entry point alone is not enough to build a column: the generator reports 0 and the object
// holds no points.
TEST_F(SatinObjects, NoRailsLeaveNoStitches) {
    CSatin satin;
    PlainRecord(satin);
    satin.AddGuide(new CPOINT(10, 10, kRoleEntryPoint), kRoleEntryPoint);
    EXPECT_EQ(satin.GenerateStitches(), 0);
    EXPECT_EQ(satin.m_stitch.GetPointCount(), 0);
}

// ---- the engine from a satin object ------------------------------------------------

TEST_F(SatinObjects, EngineFromSatinReadsGuidesAndRecord) {
    CSatin satin;
    // Zero in these three fields makes the engine use values of its own, checked below as 0.2, 1.0
    // and 3.0.
    satin.m_params.underlay.inset = 0.0;
    satin.m_params.underlay.step = 0.0;
    satin.m_params.underlay.density = 0.0;
    satin.m_params.density.mode = 0;
    satin.m_params.density.spacing = 0.4;
    satin.AddGuide(Poly({{0, 0}, {1000, 0}}), kRoleOutline);
    satin.AddGuide(new CPOINT(5, 5, 0), kRoleEntryPoint);       // one point: the start
    satin.AddGuide(Poly({{1, 1}, {2, 2}}), kRoleExitPoint);    // two points: ignored
    satin.AddGuide(Poly({{0, 300}, {1000, 300}}), kRoleOutline);
    satin.AddGuide(Poly({{0, 900}, {1000, 900}}), kRoleOutline);  // a third rail
    // Has two points and reaches beyond both rails, from y = -10 to 310. It is the one that
    // counts; the three-point line after it does not.
    satin.AddGuide(new CLine(500, -10, 500, 310), kRoleCrossLine);
    satin.AddGuide(Poly({{600, -10}, {600, 100}, {600, 310}}), kRoleCrossLine);  // three points
    CMemArena arena;
    arena.Init(m_arenaBuffer.data(), m_arenaBuffer.size());
    CSatinEngine engine(&satin, &arena, nullptr);
    EXPECT_EQ(engine.m_nOwnership, 3);
    // Three outline guides were added but just two rails are described: the third is dropped.
    ASSERT_EQ(engine.m_nGuideDescs, 2);
    EXPECT_EQ(engine.m_pGuideDescs[0].kind, kSatinRailA);
    EXPECT_EQ(engine.m_pGuideDescs[1].kind, kSatinRailB);
    // The points of all rails lie in one flat array. The first rail takes indices 0 and 1, so
    // index 2 is the start of the second rail.
    EXPECT_EQ(engine.m_pGuidePoints[2].y, 300);
    EXPECT_EQ(engine.m_input.startPoint.x, 5);
    // With the two-point exit guide ignored, the end falls back to the rails.
    EXPECT_EQ(engine.m_input.endPoint.x, 1000);  // the second rail's last point
    EXPECT_EQ(engine.m_input.endPoint.y, 300);
    EXPECT_EQ(engine.m_nCrossLines, 1);
    EXPECT_DOUBLE_EQ(engine.m_input.underlay.inset, 0.2);
    EXPECT_DOUBLE_EQ(engine.m_input.underlay.step, 1.0);
    EXPECT_DOUBLE_EQ(engine.m_input.underlay.density, 3.0);
    EXPECT_DOUBLE_EQ(engine.m_input.endMergeRatio, 0.3);
    EXPECT_DOUBLE_EQ(engine.m_input.spacing, 0.4);
    // Twice the single spacing: 2 × 0.4 = 0.8.
    EXPECT_DOUBLE_EQ(engine.m_input.rowPairSpacing, 0.8);
    // Compared after construction, so the output starts at the arena's top as the constructor
    // leaves it.
    EXPECT_EQ(engine.m_pOutBuf, arena.GetTop());
}

// In density mode 1 the row table takes the place of a fixed spacing. Both spacings are therefore
// 0, and a row count of 40 is cut to kMaxRows so that reading stays inside the table.
TEST_F(SatinObjects, DensityTableGivesAProfileWithoutSpacing) {
    CSatin satin;
    satin.m_params.density.mode = 1;
    satin.m_params.density.rowCount = 40;  // more than the table holds
    satin.AddGuide(Poly({{0, 0}, {1000, 0}}), kRoleOutline);
    satin.AddGuide(Poly({{0, 300}, {1000, 300}}), kRoleOutline);
    CMemArena arena;
    arena.Init(m_arenaBuffer.data(), m_arenaBuffer.size());
    CSatinEngine engine(&satin, &arena, nullptr);
    EXPECT_EQ(engine.m_input.profileType, 3);
    EXPECT_EQ(engine.m_input.profileCount, DensityParams::kMaxRows);
    EXPECT_DOUBLE_EQ(engine.m_input.spacing, 0.0);
    EXPECT_DOUBLE_EQ(engine.m_input.rowPairSpacing, 0.0);
}

TEST_F(SatinObjects, OneOffsetCurveGivesBothRails) {
    CEdgeSat edge;
    CCurve curve;
    FillNodes(curve, {{0, 0, 0}, {2000, 0, 0}});
    // The offset curve is made from the plain curve and the object's own edge record. This single
    // guide has to yield both rail A and rail B.
    edge.AddGuide(new CEdCurve(curve, *edge.m_pEdge), kRoleOutline);
    CMemArena arena;
    arena.Init(m_arenaBuffer.data(), m_arenaBuffer.size());
    CSatinEngine engine(&edge, &arena, nullptr);
    ASSERT_EQ(engine.m_nGuideDescs, 2);
    EXPECT_EQ(engine.m_pGuideDescs[0].kind, kSatinRailA);
    EXPECT_EQ(engine.m_pGuideDescs[1].kind, kSatinRailB);
    EXPECT_GT(engine.m_pGuideDescs[0].count, 0);
    EXPECT_GT(engine.m_pGuideDescs[1].count, 0);
}

// ---- set-ups from guides -------------------------------------------------------------

TEST_F(SatinObjects, GuideOrderDecidesTheRails) {
    // The first outline guide added becomes rail A, wherever it lies. Here that is the one at y =
    // 300, and the entry point added between the rails does not disturb the count.
    CTASatin ta;
    ta.AddGuide(Poly({{0, 300}, {1000, 300}}), kRoleOutline);  // R2 first
    ta.AddGuide(new CPOINT(7, 8, 0), kRoleEntryPoint);
    ta.AddGuide(Poly({{0, 0}, {1000, 0}}), kRoleOutline);
    ta.AddGuide(Poly({{0, 900}, {1000, 900}}), kRoleOutline);  // ignored
    ta.AddGuide(Poly({{1, 1}, {2, 2}, {3, 3}}), kRoleCrossLine);
    CMemArena arena;
    arena.Init(m_arenaBuffer.data(), m_arenaBuffer.size());
    SatinEngineSetup setup(ta, arena);
    ASSERT_EQ(setup.guides.partCount, 2);
    EXPECT_EQ(setup.guides.parts[0].kind, kSatinRailA);
    EXPECT_EQ(setup.guides.points[0].y, 300);
    EXPECT_EQ(setup.guides.parts[1].kind, kSatinRailB);
    EXPECT_EQ(setup.guides.points[2].y, 0);
    EXPECT_EQ(setup.params.startPoint.x, 7);
    // A cross line needs exactly two points here, so the three-point polyline adds none.
    EXPECT_EQ(setup.params.crossLineCount, 0);
    // The engine keeps the address of the object's own pattern list, so the object has to outlive
    // the set-up.
    EXPECT_EQ(setup.engine.m_pPatternList, &ta.m_patterns);
}

TEST_F(SatinObjects, SetUpRecordsByClass) {
    CMemArena arena;
    // Starts the arena again over the same memory. That is only possible because each set-up below
    // lives in its own braces and is gone before the next call.
    auto fresh = [&] { arena.Init(m_arenaBuffer.data(), m_arenaBuffer.size()); };
    auto rails = [](CStitchRun& obj) {
        obj.AddGuide(Poly({{0, 0}, {1000, 0}}), kRoleOutline);
        obj.AddGuide(Poly({{0, 300}, {1000, 300}}), kRoleOutline);
    };
    {
        CJumpSat jump;
        rails(jump);
        // Mode 2 with wordD at 0 gives a profile of a single row, filled from gradientSpacing2,
        // and no row-pair spacing.
        jump.m_params.density.mode = 2;
        jump.m_params.density.wordD = 0;
        fresh();
        SatinEngineSetup setup(jump, arena);
        EXPECT_EQ(setup.params.profileType, 0);
        EXPECT_EQ(setup.params.profileCount, 1);
        EXPECT_DOUBLE_EQ(setup.params.profileData[0], jump.m_params.density.gradientSpacing2);
        EXPECT_DOUBLE_EQ(setup.params.rowPairSpacing, 0.0);
    }
    {
        CEChar e;
        rails(e);
        e.m_params.singleCount = 4;
        // The density of this class is a bare number, and 2.0 comes out as a spacing of 0.5. The
        // single count passes through unchanged as eRunCount.
        e.m_params.density = 2.0;
        fresh();
        SatinEngineSetup setup(e, arena);
        EXPECT_DOUBLE_EQ(setup.params.spacing, 0.5);
        EXPECT_EQ(setup.eRunCount, 4);
    }
    {
        CCurveCeed curve;
        rails(curve);
        // The density is the distance for a pair of rows here: 0.6 stays as the pair spacing and
        // half of it, 0.3, becomes the single spacing.
        curve.m_params.density = 0.6;
        fresh();
        SatinEngineSetup setup(curve, arena);
        EXPECT_DOUBLE_EQ(setup.params.spacing, 0.3);
        EXPECT_DOUBLE_EQ(setup.params.rowPairSpacing, 0.6);
        EXPECT_EQ(setup.params.useFillPath, 1);
    }
    {
        // Uses the default density. Its spacing goes into the row-pair field as it is, without the
        // doubling seen for the plain satin.
        CTurnCeed turn;
        rails(turn);
        fresh();
        SatinEngineSetup setup(turn, arena);
        EXPECT_EQ(setup.params.alternateRows, 1);
        EXPECT_DOUBLE_EQ(setup.params.rowPairSpacing, turn.m_params.density.spacing);
    }
}

TEST_F(SatinObjects, TwoSidedRailAddsItsInnerNodePairsAsCrossLines) {
    CTASatin ta;
    auto* rail = new CAlterCurve;
    // Five nodes on each side give three inner pairs, at x = 1000, 2000 and 3000. The end pairs at
    // 0 and 4000 are not turned into cross lines.
    FillNodes(rail->m_side[0], {{0, 0, 0}, {1000, 0, 0}, {2000, 0, 0}, {3000, 0, 0}, {4000, 0, 0}});
    FillNodes(rail->m_side[1], {{0, 500, 0}, {1000, 500, 0}, {2000, 500, 0}, {3000, 500, 0}, {4000, 500, 0}});
    // The nodes were filled in directly, so bounds are worked out here, for each side first and
    // then for the whole rail.
    for (CCurve& side : rail->m_side) side.RecalcBoundsFromNodes(TRUE);
    rail->RecalcBounds(TRUE);
    ta.AddGuide(rail, kRoleOutline);
    ta.AddGuide(new CLine(500, -10, 500, 510), kRoleCrossLine);
    CMemArena arena;
    arena.Init(m_arenaBuffer.data(), m_arenaBuffer.size());
    SatinEngineSetup setup(ta, arena);
    // Three inner pairs and one drawn line make four.
    ASSERT_EQ(setup.params.crossLineCount, 4);
    // The rail comes first in the list: its pairs, then the drawn line.
    EXPECT_EQ(setup.params.crossLines[0].x1, 1000);
    EXPECT_EQ(setup.params.crossLines[2].x1, 3000);
    // A pair's line runs from side 0 to side 1, so its second end is at y = 500.
    EXPECT_EQ(setup.params.crossLines[2].y2, 500);
    EXPECT_EQ(setup.params.crossLines[3].x1, 500);
    // One two-sided guide stands for both rails.
    EXPECT_EQ(setup.guides.partCount, 2);
}

// ---- class generators -----------------------------------------------------------------

TEST_F(SatinObjects, FamilyGeneratorsOutputForms) {
    CTASatin ta;
    CStereo stereo;
    CEChar e;
    CJumpSat jump;
    CTurnCeed turn;
    CCurveCeed curve;
    PlainRecord(ta);
    PlainRecord(stereo);
    PlainRecord(e);
    PlainRecord(jump);
    PlainRecord(turn);
    PlainRecord(curve);
    // One row for each class; the name goes into the failure message, since all rows share one
    // loop.
    struct Row {
        const char* name;
        CStitchFill* object;
        int result;
    } rows[] = {{"triangle", &ta, 1}, {"raised", &stereo, 1}, {"E-stitch", &e, 1}, {"jump line", &jump, 1},
                {"turning", &turn, 1}, {"curve tatami", &curve, 1}};
    for (const Row& r : rows) {
        r.object->AddGuide(Poly({{0, 0}, {3000, 0}}), kRoleOutline);
        r.object->AddGuide(Poly({{0, 400}, {3000, 400}}), kRoleOutline);
        EXPECT_EQ(r.object->GenerateStitches(), r.result) << r.name;
    }
    for (const Needle& n : BlockNeedles(ta, 0)) EXPECT_EQ(n.kind, 0);
    // The plain curve tatami fills the quadrilateral between the rails' ends.
    const std::vector<Needle> fill = BlockNeedles(curve, 0);
    ASSERT_GT(fill.size(), 4u);
    // Sewing begins at the start of the first rail.
    EXPECT_EQ(fill.front().x, 0);
    EXPECT_EQ(fill.front().y, 0);
    for (const Needle& n : fill) EXPECT_TRUE(n.x >= 0 && n.x <= 3000 && n.y >= 0 && n.y <= 400) << n.x << "," << n.y;
}

// Every needle point of a column over random straight rails lies between
// them (within 2 units).
TEST_F(SatinObjects, NeedlePointsStayBetweenTheRails) {
    // A fixed seed repeats the same shapes on each run with one standard library. Another library
    // may draw different numbers, because the standard leaves the distributions' algorithm open.
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> coord(-3000, 3000), width(80, 900);
    // True for a point in the quad or at most 2 units from its outline. The corners must be given
    // in order around a convex shape, in either direction.
    auto inside = [](const std::vector<POINT>& quad, int x, int y) {
        // Distance to the convex quad: 0 inside, else to the nearest edge.
        double best = 1e18;
        bool in = true;
        double sign = 0;
        for (int i = 0; i < 4; ++i) {
            const POINT a = quad[i], b = quad[(i + 1) % 4];
            // The sign tells on which side of edge a-b the point lies. A point inside has the same
            // sign for all four edges. Zero means it is on the edge's line, which decides nothing,
            // so that edge is skipped.
            const double cross = double(b.x - a.x) * (y - a.y) - double(b.y - a.y) * (x - a.x);
            if (cross != 0) {
                if (sign == 0) sign = cross;
                else if ((cross > 0) != (sign > 0)) in = false;
            }
            const double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
            // Position of the nearest point along the edge, 0 at a and 1 at b. For a = (0,0), b =
            // (100,0) and the point (150,0) it is 1.5, which the clamp turns into 1, giving a
            // distance of 50 to b. An edge of no length uses a itself and avoids dividing by zero.
            double t = len2 > 0 ? ((x - a.x) * dx + (y - a.y) * dy) / len2 : 0;
            t = std::clamp(t, 0.0, 1.0);
            best = std::min(best, std::hypot(a.x + t * dx - x, a.y + t * dy - y));
        }
        return in || best <= 2.0;
    };
    for (int round = 0; round < 24; ++round) {
        const POINT a0{coord(random), coord(random)};
        // Steps of 37 degrees, wrapped at 360, give each of the 24 rounds a different direction.
        const double angle = (round * 37 % 360) * 3.14159265 / 180.0;
        const double len = 1500 + round * 90;
        const POINT a1{a0.x + int(len * std::cos(angle)), a0.y + int(len * std::sin(angle))};
        const int w = width(random);
        // The rail direction turned by 90 degrees and scaled to the width, so the second rail
        // starts straight across from the first.
        const POINT n{int(-w * std::sin(angle)), int(w * std::cos(angle))};
        // The far end of the second rail moves by 0, 40 or 80 in x depending on the round, so the
        // rails are not always parallel.
        const POINT b0{a0.x + n.x, a0.y + n.y}, b1{a1.x + n.x + (round % 3) * 40, a1.y + n.y};
        // Goes along one rail and back along the other. Taking b0 before b1 would make the outline
        // cross itself and break the sign test.
        const std::vector<POINT> quad = {a0, a1, b1, b0};
        CSatin satin;
        CTASatin ta;
        CTurnCeed turn;
        CStitchFill* objects[] = {&satin, &ta, &turn};
        PlainRecord(satin);
        PlainRecord(ta);
        PlainRecord(turn);
        for (CStitchFill* obj : objects) {
            obj->AddGuide(Poly({a0, a1}), kRoleOutline);
            obj->AddGuide(Poly({b0, b1}), kRoleOutline);
            ASSERT_EQ(obj->GenerateStitches(), 1) << round;
            for (const Needle& p : BlockNeedles(*obj, 0)) ASSERT_TRUE(inside(quad, p.x, p.y)) << round;
        }
    }
}

// The same over concentric arcs drawn as polylines: every needle point lies
// between the two radii (within 2 units).
TEST_F(SatinObjects, NeedlePointsStayBetweenArcRails) {
    std::mt19937 random(777);
    std::uniform_real_distribution<double> inner(1200.0, 4000.0), width(100.0, 800.0), span(0.5, 2.0);
    for (int round = 0; round < 12; ++round) {
        const double r1 = inner(random), r2 = r1 + width(random), a = span(random);
        // A different centre each round keeps the check from depending on arcs around the origin.
        const POINT centre{round * 100, -round * 50};
        std::vector<POINT> railA, railB;
        for (int i = 0; i <= 60; ++i) {
            // Both rails use the same angles, so points with equal index face each other along a
            // radius.
            const double t = a * i / 60.0;
            railA.push_back(POINT{centre.x + int(std::lround(r1 * std::cos(t))), centre.y + int(std::lround(r1 * std::sin(t)))});
            railB.push_back(POINT{centre.x + int(std::lround(r2 * std::cos(t))), centre.y + int(std::lround(r2 * std::sin(t)))});
        }
        CSatin satin;
        CTASatin ta;
        CTurnCeed turn;
        CStitchFill* objects[] = {&satin, &ta, &turn};
        PlainRecord(satin);
        PlainRecord(ta);
        PlainRecord(turn);
        for (CStitchFill* obj : objects) {
            obj->AddGuide(Poly(railA), kRoleOutline);
            obj->AddGuide(Poly(railB), kRoleOutline);
            ASSERT_EQ(obj->GenerateStitches(), 1) << round;
            for (const Needle& p : BlockNeedles(*obj, 0)) {
                const double r = std::hypot(double(p.x - centre.x), double(p.y - centre.y));
                // The rails are chords, not true arcs, and a chord dips inside its radius. At the
                // largest radius of 4000 and step of 2/60 radian the dip is about 0.56, which
                // together with rounding stays within the 2 units.
                ASSERT_GE(r, r1 - 2.0) << round;
                ASSERT_LE(r, r2 + 2.0) << round;
            }
        }
    }
}

// ---- lettering ---------------------------------------------------------------------------

// A stroke between two straight curve rails 1000 long and 300 apart.
CStroke* Stroke(int x) {
    auto* s = new CStroke;
    for (int y : {0, 300}) {
        const EnginePoint ends[2] = {EnginePoint(x, y, 0, 0), EnginePoint(x + 1000, y, 0, 0)};
        auto* rail = new CCurve(ends, 2, FALSE);
        // The rail goes straight into the stroke's list and not through AddGuide, so its role has
        // to be set by hand.
        SetObjectRole(rail, kRoleOutline);
        s->m_objects.AddTail(rail);
    }
    // Runs after both rails are in the list, so the bounds can take them into account.
    s->RecalcBounds(0);
    return s;
}

// The first character has strokes from x = 0 to 1000 and from 2000 to 3000, the second has one
// from 5000 to 6000. The lettering tests rely on these three strokes and the gaps between them.
CText* TwoCharacters() {
    auto* text = new CText;
    text->m_bOwnLinkLine = 1;  // a text guide carries its own link settings
    auto* first = new CWord;
    first->m_strokes.AddTail(Stroke(0));
    first->m_strokes.AddTail(Stroke(2000));
    auto* second = new CWord;
    second->m_entry.Set(5000, 0, kRoleEntryPoint);
    second->m_strokes.AddTail(Stroke(5000));
    for (CWord* cell : {first, second}) {
        cell->SetModeValue(CWord::kStitchMode);
        cell->m_nCode = 'A';
        cell->RecalcBounds(0);
    }
    text->m_chars.AddTail(first);
    text->m_chars.AddTail(second);
    // PlainRecord on the satin does not reach these settings, so tie and lock modes are cleared on
    // the text as well.
    LinkLineParams::Init(text->m_link);
    text->m_link.LockMode = 0;
    text->m_link.FixMode = 0;
    return text;
}

TEST_F(SatinObjects, LetteringStitchesEveryStrokeAndLinksThem) {
    CSatin satin;
    PlainRecord(satin);
    satin.AddGuide(TwoCharacters(), kRoleOutline);
    ASSERT_EQ(satin.GenerateStitches(), 1);
    // One block for each stroke: two from the first character and one from the second.
    ASSERT_EQ(satin.m_stitch.Blocks().GetCount(), 3);
    const std::vector<Needle> b0 = BlockNeedles(satin, 0), b1 = BlockNeedles(satin, 1);
    const std::vector<Needle> b2 = BlockNeedles(satin, 2);
    // No connection before the first stroke; the second starts from the
    // first one's end; the next character is joined from the previous end.
    EXPECT_EQ(b0.front().x, 0);
    EXPECT_EQ(b1.front().x, b0.back().x);
    EXPECT_EQ(b1.front().y, b0.back().y);
    // Link stitches lead from there to the next character's column.
    EXPECT_GT(b2.front().x, b1.back().x);
    // The column itself begins at 5000, so a first point before that belongs to the link.
    EXPECT_LT(b2.front().x, 5000);
}

TEST_F(SatinObjects, LetteringEntryPointStartsTheFirstBlock) {
    CSatin satin;
    PlainRecord(satin);
    satin.AddGuide(TwoCharacters(), kRoleOutline);
    // Lies to the left of the first stroke, off any column, so a block starting here can only have
    // taken its start from this guide.
    satin.AddGuide(new CPOINT(-400, 150, kRoleEntryPoint), kRoleEntryPoint);
    ASSERT_EQ(satin.GenerateStitches(), 1);
    const std::vector<Needle> b0 = BlockNeedles(satin, 0);
    EXPECT_EQ(b0.front().x, -400);
    EXPECT_EQ(b0.front().y, 150);
}

// A stroke too big for the work buffer grows the buffer and gets its
// stitches like the others.
TEST_F(SatinObjects, LetteringStrokeLargerThanTheWorkBufferGetsItsStitches) {
    CSatin satin;
    PlainRecord(satin);
    CText* text = TwoCharacters();
    // A stroke of a long rail in a small buffer: too big for the arena.
    auto* big = new CStroke;
    std::vector<POINT> long1, long2;
    // 4000 points for each rail. The y value alternates between 0 and 3, so no three neighbours
    // lie on one line.
    for (int i = 0; i < 4000; ++i) {
        long1.push_back(POINT{3000 + i, (i % 2) * 3});
        long2.push_back(POINT{3000 + i, 300 + (i % 2) * 3});
    }
    CObject* r1 = Poly(long1);
    CObject* r2 = Poly(long2);
    SetObjectRole(r1, kRoleOutline);
    SetObjectRole(r2, kRoleOutline);
    big->m_objects.AddTail(r1);
    big->m_objects.AddTail(r2);
    big->RecalcBounds(0);
    // Appended to the first character, which brings the text to four strokes and the expected
    // block count to four.
    static_cast<CWord*>(text->m_chars.GetHead())->m_strokes.AddTail(big);
    satin.AddGuide(text, kRoleOutline);
    // Lowers the recorded size just before generating. As plain POINTs the two rails alone take
    // 8000 × 8 = 64000 of these 65536 bytes, so the generator has to enlarge the buffer, as the
    // later size check confirms.
    g_mainWorkBuffer.nSize = 64 * 1024;
    ASSERT_EQ(satin.GenerateStitches(), 1);
    EXPECT_EQ(satin.m_stitch.Blocks().GetCount(), 4);
    EXPECT_GT(g_mainWorkBuffer.nSize, 64u * 1024u);
    // The saved parameters do not cover the work buffer, so the enlarged one is given up here.
    DestroyWorkBuffer();
}

TEST_F(SatinObjects, CrossLineGoesToTheStrokes) {
    CSatin satin;
    satin.AddGuide(TwoCharacters(), kRoleOutline);
    // Crosses the first stroke at x = 500 and is accepted, while the line at x = -900 meets no
    // stroke and returns null. Neither enters the object's own guide list, which still holds just
    // the text.
    EXPECT_NE(satin.AddGuide(new CLine(500, 0, 500, 300), kRoleCrossLine), nullptr);
    EXPECT_EQ(satin.AddGuide(new CLine(-900, 0, -900, 300), kRoleCrossLine), nullptr);
    EXPECT_EQ(satin.m_guides.GetCount(), 1);
}

// ---- edge satin -------------------------------------------------------------------------

TEST_F(SatinObjects, EdgeSatinFromACurve) {
    CEdgeSat templ;
    CCurve curve;
    FillNodes(curve, {{0, 0, 0}, {3000, 0, 0}, {3000, 2000, 0}});
    // Options are set before each object is built because the constructor acts on them; changing
    // one later would not alter guides already made.
    g_embroiderySysParams.bSatinEntryPt = 1;
    CEdgeSat edge(curve, templ, FALSE);
    CEdCurve* rail = edge.GetEdgeCurveGuide();
    ASSERT_NE(rail, nullptr);
    // The template was left at its defaults, and both widths come out as 30.
    EXPECT_DOUBLE_EQ(rail->m_dWidth1, 30.0);
    EXPECT_DOUBLE_EQ(rail->m_dWidth2, 30.0);
    EXPECT_EQ(edge.CountGuidesOfRole(kRoleEntryPoint), 1);
    EXPECT_EQ(edge.CountGuidesOfRole(kRoleExitPoint), 1);
    POINT first{0, 0}, last{0, 0}, entry{0, 0}, exit{0, 0}, unused{0, 0};
    ASSERT_TRUE(GetObjectEndPoints(rail, &first, &last));
    // A point guide reports its place through the first output, so the second goes to a throwaway
    // variable.
    GetObjectEndPoints(edge.GetGuideOfRole(kRoleEntryPoint), &entry, &unused);
    GetObjectEndPoints(edge.GetGuideOfRole(kRoleExitPoint), &exit, &unused);
    EXPECT_EQ(entry.x, first.x);
    EXPECT_EQ(exit.y, last.y);
    EXPECT_EQ(edge.GetDefaultEntryExitState(), 3);  // both on their default places
    EXPECT_EQ(edge.GenerateStitches(), 1);

    EXPECT_EQ(edge.CountGuidesOfRole(kRoleCrossLine), 0);

    g_embroiderySysParams.bSatinEntryPt = 0;
    CEdgeSat plain(curve, templ, FALSE);
    EXPECT_EQ(plain.CountGuidesOfRole(kRoleEntryPoint), 0);

    // With the default-direction option the rail's corner gets direction
    // lines, and the column still generates across them.
    g_embroiderySysParams.bCreateDefaultDirection = 1;
    CEdgeSat directed(curve, templ, FALSE);
    EXPECT_GE(directed.CountGuidesOfRole(kRoleCrossLine), 1);
    EXPECT_EQ(directed.GenerateStitches(), 1);
}

// A text enters each character at the character's own entry point, so
// the converted object takes the text as its rail and no entry or exit
// guides, whatever the entry option says.
TEST_F(SatinObjects, EdgeSatinFromATextTakesNoEntryOrExit) {
    CEdgeSat templ;
    for (int option : {1, 0}) {
        g_embroiderySysParams.bSatinEntryPt = option;
        CText* text = TwoCharacters();
        // The text is passed by pointer and the object keeps that very text as its guide, so each
        // round makes a new one.
        CEdgeSat edge(text, templ, FALSE);
        EXPECT_EQ(edge.GetTextGuide(), text) << "entry option " << option;
        EXPECT_EQ(edge.CountGuidesOfRole(kRoleEntryPoint), 0) << "entry option " << option;
        EXPECT_EQ(edge.CountGuidesOfRole(kRoleExitPoint), 0) << "entry option " << option;
    }
}

TEST_F(SatinObjects, EdgeSatinRailsBecomeOffsetCurves) {
    CEdgeSat edge;
    auto* square = new CPolygon;
    FillNodes(*square, {{0, 0, 0}, {2000, 0, 0}, {2000, 2000, 0}, {0, 2000, 0}}, true);
    // Adding the polygon as an outline leaves an offset curve in the guide list. The square
    // pointer is not used after this.
    edge.AddGuide(square, kRoleOutline);
    CEdCurve* rail = edge.GetEdgeCurveGuide();
    ASSERT_NE(rail, nullptr);
    CEdCurve wide;
    wide.m_dWidth1 = 80.0;
    wide.m_dWidth2 = 90.0;
    // The widths differ, 80 and 90, so a swap would show. The new values must reach both the
    // existing rail and the object's own record, and one width is checked on each.
    edge.SetEdgeParams(wide, TRUE, FALSE);
    EXPECT_DOUBLE_EQ(rail->m_dWidth1, 80.0);
    EXPECT_DOUBLE_EQ(edge.m_pEdge->m_dWidth2, 90.0);
}

// ---- helical stitch -------------------------------------------------------------------

TEST_F(SatinObjects, HelixLoopsAroundTheMiddleRung) {
    // Points come in pairs, one pair for each rung, so these six are three rungs at x = 0, 100 and
    // 200. The middle one is at 100, where the curve must begin and end.
    const POINT q[6] = {{0, 0}, {0, 300}, {100, 0}, {100, 300}, {200, 0}, {200, 300}};
    for (int clockwise : {0, 1}) {
        std::unique_ptr<CCurve> curve(CHelicedShape::HelixCurveFromRungs(q, 6, clockwise));
        ASSERT_NE(curve, nullptr);
        EXPECT_EQ(Kinds(*curve), (std::vector<int>{0, 4, 4, 0, 4, 4, 0}));
        const CurveNode head = curve->m_nodes.GetHead(), tail = curve->m_nodes.GetTail();
        EXPECT_EQ(head.x, 100);
        EXPECT_EQ(tail.x, 100);
        EXPECT_EQ(head.y, tail.y);
        // Static so that the value from the first pass is still there in the second; the loop must
        // therefore run 0 before 1.
        static int firstY = -1;
        if (clockwise == 0) firstY = head.y;
        else EXPECT_NE(head.y, firstY);  // the other end of the rung: the loops turn the other way
    }
    // Three full rungs are needed: four points make two, and five leave the third without its
    // other end.
    EXPECT_EQ(CHelicedShape::HelixCurveFromRungs(q, 4, 1), nullptr);
    EXPECT_EQ(CHelicedShape::HelixCurveFromRungs(q, 5, 1), nullptr);
}

TEST_F(SatinObjects, HelicalShapeStitchesItsLoops) {
    CHelicedShape helix;
    LinkLineParams::Init(helix.m_link);
    helix.m_link.LockMode = 0;
    helix.m_link.FixMode = 0;
    helix.AddGuide(Poly({{0, 0}, {3000, 0}}), kRoleOutline);
    helix.AddGuide(Poly({{0, 400}, {3000, 400}}), kRoleOutline);
    ASSERT_EQ(helix.GenerateStitches(), 1);
    EXPECT_GT(helix.m_stitch.GetPointCount(), 10);
    const RECT r = helix.m_stitch.GetBounds();
    // The loops may reach past the rails' ends, but by no more than the column's width of 400:
    // from -400 to 3000 + 400.
    EXPECT_GE(r.left, -400);
    EXPECT_LE(r.right, 3400);
}

}  // namespace

}  // namespace test_file_objects_satinobjects_test
