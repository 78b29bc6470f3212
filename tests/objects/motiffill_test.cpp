// Motif fills: the engine's set-up from the object and its motif, the
// placement of the copies on the rows, and the generation of the object.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engines/motiffill.h"
#include "foundation/memarena.h"
#include "foundation/objectcriteria.h"
#include "library/motif.h"
#include "objects/curves/curve.h"
#include "stitchobjects/docops.h"
#include "stitchobjects/run.h"
#include "tests/objects/tatamitesting.h"

namespace test_file_objects_motiffill_test {

namespace {

using namespace tatamitest;

// A motif of four stitch points and a jump, 100 units square, on a lattice
// of 200 units.
CMotif* SquareMotif(double colSpacing = 200, double colOffset = 0) {
    auto* motif = new CMotif;
    const EnginePoint pts[] = {{0, 0, 0}, {100, 0, 0}, {50, 50, 1}, {100, 100, 0}, {0, 100, 0}};
    auto* run = new CRun;
    run->m_stitch.Blocks().AddTail(new CNeedleStitch(pts, 5, 0));
    motif->m_objects.AddTail(run);
    motif->m_dWidth = motif->m_dHeight = 100;
    motif->m_dRowSpacing = 200;
    motif->m_dColSpacing = colSpacing;
    motif->m_dColOffset = colOffset;
    return motif;
}

struct Arena {
    std::vector<char> buf = std::vector<char>(4u << 20);
    CMemArena arena;
    Arena() { arena.Init(buf.data(), buf.size()); }
};

TEST(MotifFillSetup, RowDirectionFromTheMotifLattice) {
    struct Row {
        const char* name;
        double colSpacing, colOffset;
        int direction[4];
        int rotated;
    };
    const Row rows[] = {
        {"offset 25 per 100", 100, 25, {0, 0, 100, 25}, 1},
        {"no offset", 100, 0, {0, 0, 0, 0}, 0},
    };
    for (const Row& row : rows) {
        CMotifFill fill;
        fill.AddGuide(Closed(Square(0, 0, 6000)), kRoleOutline);
        fill.AddGuide(Open({{0, 0}, {1000, 1000}}), kRoleCrossLine);  // never read by the motif fill
        fill.AddPattern(SquareMotif(row.colSpacing, row.colOffset), kTypeMotif);
        Arena a;
        CMotifFillEngine engine(&fill, &a.arena, 1, 10.0);
        ASSERT_NE(engine.m_pParams, nullptr) << row.name;
        for (int k = 0; k < 4; ++k) EXPECT_EQ(engine.m_pParams->direction[k], row.direction[k]) << row.name;
        EXPECT_EQ(engine.GetRotated(), row.rotated) << row.name;
        EXPECT_EQ(engine.m_motif.count, 5) << row.name;
        EXPECT_DOUBLE_EQ(engine.GetRowSpacing(), 400.0) << row.name;
        EXPECT_DOUBLE_EQ(engine.GetMaxStep(), 1210.0) << row.name;
        EXPECT_EQ(engine.GetTravelStep(), 60) << row.name;
    }
}

TEST(MotifFillEngine, LongTravelSplitEvenly) {
    struct Row {
        int to;
        std::vector<int> xs;
    };
    const Row rows[] = {{12, {0, 12}}, {25, {0, 12, 25}}, {30, {0, 10, 20, 30}}};
    for (const Row& row : rows) {
        std::vector<char> buf(4096);
        CMotifFillEngine e(nullptr, nullptr, 1, 10.0);
        e.ArenaInit(buf.data(), buf.size());
        e.m_nTravelStep = 10;
        e.AppendOutput(0, 0, CRegionFillEngine::kTravelMark);
        e.AddEdgePoint(row.to, 0);
        std::vector<int> xs;
        for (int i = 0; i < e.m_nOutUsed; ++i) xs.push_back(e.m_pOutPoints[i].x);
        EXPECT_EQ(xs, row.xs) << row.to;
    }
}

// An engine over one square unit (0..100 both ways) with a motif set by hand.
struct Placement {
    std::vector<char> buf = std::vector<char>(1 << 16);
    std::vector<EnginePoint> crossings = {{0, 0, 0}, {0, 100, 0}, {100, 0, 0}, {100, 100, 0}};
    std::vector<ScanLine> rows;
    std::vector<POINT> points;
    std::vector<double> rotated;
    UnitRegion unit = {};
    ComponentRoute route = {};
    CMotifFillEngine e{nullptr, nullptr, 1, 10.0};

    Placement(std::vector<POINT> motif, int follow, int clip) : points(std::move(motif)) {
        e.ArenaInit(buf.data(), buf.size());
        unit.a0 = 0;
        unit.a1 = 1;
        unit.b0 = 2;
        unit.b1 = 3;
        route.unitCount = 1;
        e.m_pCrossings = crossings.data();
        e.m_pUnits = &unit;
        e.m_nUnitCount = 1;
        e.m_pComponents = &route;
        e.m_nComponentCount = 1;
        e.m_motif.points = points.data();
        e.m_motif.count = static_cast<int>(points.size());
        e.m_motif.colSpacing = 50;
        e.m_bFollow = follow;
        e.m_bClip = clip;
        for (const POINT& p : points) {
            rotated.push_back(p.x);
            rotated.push_back(p.y);
        }
        e.m_pRotated = rotated.data();
    }
    std::vector<EnginePoint> Out() const {
        const auto* first = static_cast<const EnginePoint*>(e.GetTop()) - e.m_nOutCount;
        return std::vector<EnginePoint>(first, first + e.m_nOutCount);
    }
};

TEST(MotifPlacement, RowsOnBothSidesOfRowZeroStartAlike) {
    Placement p({{0, 0}}, 1, 0);
    for (int i = 0; i < 7; ++i) p.rows.push_back(ScanLine{i * 10, 1});
    p.e.m_pRows = p.rows.data();
    p.e.m_nRowCount = 7;
    p.e.m_nRowIndexOffset = -3;
    p.e.m_dRowSpacing = 20;
    p.e.m_motif.originX = 3;
    p.e.m_motif.rowOffset = 7;
    std::vector<int> firstX;
    for (int y : {0, 60}) {
        p.e.m_nOutCount = 0;
        ASSERT_GT(p.e.PlaceMotifsOnRow(0, 200, y), 0);
        firstX.push_back(p.Out().front().x);
    }
    EXPECT_EQ(firstX[0], -18);
    EXPECT_EQ(firstX[1], -18);
}

TEST(MotifPlacement, ClippingKeepsTheAnchorHidden) {
    const std::vector<POINT> motif = {{0, 0}, {80, 0}, {300, 0}};
    Placement rotatedCopy(motif, 0, 1);
    EXPECT_EQ(rotatedCopy.e.PlaceClippedMotif(-50, 50, false), 2);
    const std::vector<EnginePoint> a = rotatedCopy.Out();
    ASSERT_EQ(a.size(), 2u);
    EXPECT_EQ(a[0].code, CMotifFillEngine::kFirstAnchor);
    EXPECT_EQ(a[0].code2, 1);  // outside: hidden
    EXPECT_EQ(a[0].x, -50);
    EXPECT_EQ(a[1].code, CMotifFillEngine::kReference);
    EXPECT_EQ(a[1].x, 1);
    Placement plain(motif, 1, 1);
    EXPECT_EQ(plain.e.PlaceClippedMotif(-50, 50, false), 1);
    EXPECT_EQ(plain.Out()[0].x, 30);
    EXPECT_TRUE(plain.e.IsInsideUnit(100, 0, 0));  // on the first row between its crossings
    EXPECT_FALSE(plain.e.IsInsideUnit(101, 0, 0));
}

TEST(MotifPlacement, ReversedRowOrderWithAndWithoutClipping) {
    const std::vector<POINT> motif = {{0, 0}, {10, 0}, {20, 0}};
    Placement clipped(motif, 1, 1), whole(motif, 1, 0);
    clipped.e.PlaceClippedMotif(30, 50, true);
    whole.e.PlaceMotif(30, 50, true);
    std::vector<int> c, w;
    for (const EnginePoint& q : clipped.Out()) c.push_back(q.x);
    for (const EnginePoint& q : whole.Out()) w.push_back(q.x);
    EXPECT_EQ(c, (std::vector<int>{50, 40, 30}));
    EXPECT_EQ(w, (std::vector<int>{30, 40, 50}));
}

TEST(MotifPlacement, ReferenceOutsideTheMotifResolvesToPointZero) {
    Placement p({{1, 2}, {5, 5}}, 0, 0);
    EnginePoint pts[2] = {{10, 20, CMotifFillEngine::kFirstAnchor}, {99, 0, CMotifFillEngine::kReference}};
    ASSERT_EQ(p.e.RotateBackWithMotifs(pts, 2, 0.0), 2);
    EXPECT_EQ(pts[1].x, 10);
    EXPECT_EQ(pts[1].y, 20);
}

TEST(MotifPlacement, ColumnSpacingBelowOneUnitPlacesNothing) {
    for (int spacing : {0, -40}) {
        Placement p({{0, 0}}, 1, 0);
        p.e.m_motif.colSpacing = spacing;
        EXPECT_EQ(p.e.PlaceMotifsOnRow(0, 100, 0), 0) << spacing;
        EXPECT_EQ(p.e.m_nOutCount, 0) << spacing;
    }
}

// ---------------------------------------------------------------------------
// The object

constexpr std::size_t kBuffer = 16u << 20;
constexpr RECT kRectangle = {0, 0, 6000, 4000};  // 60 × 40 mm

CMotifFill* RectangleFill(int clip) {
    auto* fill = new CMotifFill;
    fill->AddGuide(Closed({{0, 0}, {6000, 0}, {6000, 4000}, {0, 4000}}), kRoleOutline);
    fill->AddPattern(SquareMotif(), kTypeMotif);
    fill->m_params.clip = clip;
    return fill;
}

bool Inside(const Stitch& s, int slack) {
    return s.x >= kRectangle.left - slack && s.x <= kRectangle.right + slack && s.y >= kRectangle.top - slack &&
           s.y <= kRectangle.bottom + slack;
}

TEST(MotifFillGeneration, ClippedCopiesStayInsideWholeOnesReachOut) {
    WorkBuffer wb(kBuffer);
    for (int clip : {1, 0}) {
        std::unique_ptr<CMotifFill> fill(RectangleFill(clip));
        ASSERT_EQ(fill->GenerateStitches(), 1) << clip;
        const auto blocks = Blocks(*fill);
        ASSERT_EQ(blocks.size(), 1u);
        ASSERT_GT(blocks[0].size(), 100u);
        int outside = 0;
        for (const Stitch& s : blocks[0]) {
            EXPECT_EQ(s.kind, kPointStitch);  // the motif's jump is sewn too
            outside += !Inside(s, 1);
        }
        if (clip)
            EXPECT_EQ(outside, 0);
        else
            EXPECT_GT(outside, 0);
    }
}

TEST(MotifFillGeneration, DeletedMotifGuideLeavesNoStitches) {
    WorkBuffer wb(kBuffer);
    std::unique_ptr<CMotifFill> fill(RectangleFill(1));
    ASSERT_EQ(fill->GenerateStitches(), 1);
    for (POSITION pos = fill->m_guides.GetHeadPosition(); pos;) {
        const POSITION at = pos;
        CObject* guide = fill->m_guides.GetNext(pos);
        if (GetObjectRoleField(guide)->role == kTypeMotif) {
            fill->m_guides.RemoveAt(at);
            delete guide;
        }
    }
    EXPECT_EQ(fill->GetMotifPattern(), nullptr);
    EXPECT_EQ(fill->GenerateStitches(), 0);
    EXPECT_TRUE(Blocks(*fill).empty());
}

TEST(MotifFillGeneration, HiddenMotifGuideIsPassedOver) {
    CMotifFill fill;
    CMotif* hidden = SquareMotif();
    CMotif* shown = SquareMotif();
    fill.AddPattern(hidden, kTypeMotif);
    fill.AddPattern(shown, kTypeMotif);
    GetObjectHeader(fill.m_guides.GetHead())->visible = 0;
    EXPECT_EQ(fill.GetMotifPattern(), shown);
}

TEST(MotifFillGeneration, StitchCountScalesTheMotifSpacings) {
    WorkBuffer wb(kBuffer);
    struct Row {
        double factor, row, column;
    };
    // √4 = 2; the factor is bounded to 10 (√10 ≈ 3.16) and the spacings to 5..1270 units.
    const Row rows[] = {{4.0, 100.0, 100.0}, {100.0, 200 / std::sqrt(10.0), 200 / std::sqrt(10.0)},
                        {0.01, 200 * std::sqrt(10.0), 200 * std::sqrt(10.0)}};
    for (const Row& row : rows) {
        std::unique_ptr<CMotifFill> fill(RectangleFill(1));
        DocOpRequest r;
        r.op = 1;
        double factor = row.factor;
        r.pointers[0] = &factor;
        EXPECT_EQ(ApplyStitchDocOp(fill.get(), &r, 0), fill.get()) << row.factor;
        const CMotif* motif = fill->GetMotifPattern();
        ASSERT_NE(motif, nullptr);
        EXPECT_NEAR(motif->m_dRowSpacing, row.row, 1e-9) << row.factor;
        EXPECT_NEAR(motif->m_dColSpacing, row.column, 1e-9) << row.factor;
    }
    CMotifFill bare;
    DocOpRequest r;
    r.op = 1;
    double factor = 2.0;
    r.pointers[0] = &factor;
    EXPECT_EQ(ApplyStitchDocOp(&bare, &r, 0), nullptr);  // no motif to scale
}

}  // namespace

}  // namespace test_file_objects_motiffill_test
