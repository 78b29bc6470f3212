// Copy fills: the engine's set-up, transforms and the two divisions of the
// guide, the four outputs, the object's generation and its handle.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engines/dupfill.h"
#include "foundation/hittest.h"
#include "foundation/linkline.h"
#include "foundation/memarena.h"
#include "foundation/records_header.h"
#include "geometry/angles.h"
#include "library/motif.h"
#include "objects/curves/curve.h"
#include "objects/group.h"
#include "stitch/needlestitch.h"
#include "stitchobjects/dupfill.h"
#include "stitchobjects/run.h"
#include "tests/objects/painttestsupport.h"
#include "tests/objects/tatamitesting.h"

namespace test_file_objects_dupfill_test {

namespace {

using namespace tatamitest;
using Pairs = std::vector<std::pair<int, int>>;  // x of start and end of each copy

// A stitch motif from points (code 1: jump) with the reference 0,0 - 100,0.
CMotif* StitchMotif(const std::vector<EnginePoint>& points, POINT refEnd = {100, 0}) {
    // The motif comes back as a raw pointer that the tests pass on to AddPattern and don't delete.
    // The points go into one stitch block of one run, so the whole motif counts as stitches rather
    // than as a shape.
    auto* motif = new CMotif;
    auto* run = new CRun;
    run->m_stitch.Blocks().AddTail(new CNeedleStitch(points.data(), static_cast<int>(points.size()), 0));
    run->RecalcBounds(1);
    motif->m_objects.AddTail(run);
    motif->m_refEnd = refEnd;
    return motif;
}

// With an open curve in place of a run, the motif holds no stitches. That choice decides what
// GenerateStitches produces: object copies for this motif, stitch blocks for StitchMotif.
CMotif* ShapeMotif(const std::vector<POINT>& points, POINT refEnd = {100, 0}) {
    auto* motif = new CMotif;
    motif->m_objects.AddTail(Open(points));
    motif->m_refEnd = refEnd;
    return motif;
}

// Three points per copy, with the middle one 20 units off the reference line. Tests rely on both
// facts: point counts are three times the number of copies, and the sign of the middle y shows
// whether a copy was mirrored.
CMotif* LineMotif() { return StitchMotif({{0, 0, 0}, {50, -20, 0}, {100, 0, 0}}); }

// A copy fill on a straight guide from 0 to length along x; lengths in mm.
struct Fill {
    CDupFill fill;
    Fill(int length, double step, double interval, int byChord, int remainder, CMotif* motif) {
        // The guide length is in drawing units, 100 to the millimetre, while step and interval
        // stay in millimetres: length 1000 with step 2 has room for five copies laid end to end.
        fill.AddGuide(Open({{0, 0}, {length, 0}}), kRoleOutline);
        fill.AddPattern(motif, kTypeMotif);
        fill.m_params.step = step;
        fill.m_params.spacing = interval;
        fill.m_params.baseDivision = byChord;
        fill.m_params.remainderDivision = remainder;
    }
};

// The arena works inside the memory of buffer, so buffer is declared first and thereby destroyed
// last, and it must not be resized once Init has run. Setup needs the arena ready, which fixes the
// order in the constructor.
struct Engine {
    std::vector<char> buffer = std::vector<char>(8u << 20);
    CMemArena arena;
    CDupFillEngine engine;
    explicit Engine(CDupFill& fill) {
        arena.Init(buffer.data(), buffer.size());
        engine.Setup(fill, arena);
        engine.SetUnitScale(1, 10.0);
    }
    // Divide fills the flat point list, in which two neighbouring points are the start and end of
    // one copy. The guides used here lie along x, so x alone describes a copy. The bound i + 1
    // keeps the read inside the list even if the count were odd.
    Pairs Placement() {
        engine.Divide();
        Pairs out;
        const POINT* p = engine.PlacementPoints();
        for (int i = 0; i + 1 < engine.PlacementCount(); i += 2) out.emplace_back(p[i].x, p[i + 1].x);
        return out;
    }
};

TEST(DupFillSetup, LengthsAnglesAndReference) {
    struct Row {
        const char* name;
        double step, rotation;
        double wantStep, wantRotation;
    };
    // A step of 0.05 mm would be 5 units but is raised to the floor of 10, while 2 mm simply
    // becomes 200. The engine holds the rotation in the opposite sense, brought into the range of
    // a full turn: pi/2 is read back as 2 pi - pi/2 = 3 pi/2.
    const Row rows[] = {
        {"short step", 0.05, 0.0, 10.0, 0.0},
        {"step 2 mm", 2.0, 0.0, 200.0, 0.0},
        {"quarter turn", 2.0, g_pi / 2, 200.0, 3 * g_pi / 2},
    };
    for (const Row& row : rows) {
        Fill f(1000, row.step, 2.0, 1, 0, LineMotif());
        f.fill.m_params.rotation = row.rotation;
        Engine e(f.fill);
        EXPECT_DOUBLE_EQ(e.engine.Step(), row.wantStep) << row.name;
        EXPECT_DOUBLE_EQ(e.engine.Rotation(), row.wantRotation) << row.name;
    }
    // A damaged record's interval of 0 takes the same floor as the step.
    Fill zero(1000, 2.0, 0.0, 0, 0, LineMotif());
    EXPECT_DOUBLE_EQ(Engine(zero.fill).engine.Interval(), 10.0);
}

// A usable outline guide is present, but in second place. The engine goes by the first guide and
// doesn't search further, so the order of the AddGuide calls matters.
TEST(DupFillSetup, FirstGuideWithoutOutlineRoleGivesNothing) {
    CDupFill fill;
    fill.AddGuide(Open({{0, 0}, {1000, 0}}), kRoleCrossLine);
    fill.AddGuide(Open({{0, 0}, {1000, 0}}), kRoleOutline);
    fill.AddPattern(LineMotif(), kTypeMotif);
    Engine e(fill);
    // Starting from 7 shows that the count is really written as 0 when the result is null, so a
    // caller may trust it without testing the pointer first.
    int n = 7;
    EXPECT_EQ(e.engine.GenerateStitchPoints(&n), nullptr);
    EXPECT_EQ(n, 0);
}

TEST(DupFillSetup, ZeroLengthReferenceRepaired) {
    struct Row {
        const char* name;
        std::vector<POINT> shape;
        RECT want;
    };
    // The RECT is used as a line: left, top is its start and right, bottom its end. The first
    // shape has a box of 10..310 by 20..420, so its lower edge at y 420 serves. The second has no
    // width, so its height of 400 is used. The third is just 2 units high, too short, so a line of
    // one step (200) runs along x from 50 to 250.
    const Row rows[] = {
        {"bottom edge", {{10, 20}, {310, 420}}, {10, 420, 310, 420}},
        {"left edge without width", {{50, 0}, {50, 400}}, {50, 0, 50, 400}},
        {"one step when still short", {{50, 60}, {50, 62}}, {50, 60, 250, 60}},
    };
    for (const Row& row : rows) {
        Fill f(1000, 2.0, 2.0, 1, 0, ShapeMotif(row.shape, {0, 0}));
        Engine e(f.fill);
        const RECT& r = e.engine.Reference();
        EXPECT_EQ(r.left, row.want.left) << row.name;
        EXPECT_EQ(r.top, row.want.top) << row.name;
        EXPECT_EQ(r.right, row.want.right) << row.name;
        EXPECT_EQ(r.bottom, row.want.bottom) << row.name;
    }
}

TEST(DupFillTransform, RoundingAndSegmentMapping) {
    // Halves are rounded away from zero, with a small tolerance that lets values just under a half
    // count as one. 2.49999 still reaches 3 but 2.4999 doesn't, which puts the tolerance between
    // 0.00001 and 0.0001. The input point is 0,0, so the result is the rounded translation alone.
    const struct {
        double x;
        int want;
    } rounding[] = {{2.4999, 2}, {2.49999, 3}, {-2.5, -3}, {-0.49999, -1}};
    for (const auto& row : rounding) {
        AffineMatrix m;
        MatrixTranslateD(m, row.x, 0.0);
        int pt[2] = {0, 0};
        CDupFillEngine::TransformPoint(pt, m);
        EXPECT_EQ(pt[0], row.want) << row.x;
    }
    AffineMatrix m;
    // The segment comes first in the argument list, the reference second. Mapping a length of 100
    // along x onto 200 along y doubles and turns by a quarter. The scale applies across the
    // reference too: 0,50 becomes 100 to the left of the segment's start, at 10 - 100 = -90.
    CDupFillEngine::MapReferenceToSegment(m, 10, 10, 10, 210, 0, 0, 100, 0);
    const struct {
        int x, y, wantX, wantY;
    } mapped[] = {{0, 0, 10, 10}, {100, 0, 10, 210}, {0, 50, -90, 10}};
    for (const auto& row : mapped) {
        int pt[2] = {row.x, row.y};
        CDupFillEngine::TransformPoint(pt, m);
        EXPECT_EQ(pt[0], row.wantX) << row.x << "," << row.y;
        EXPECT_EQ(pt[1], row.wantY) << row.x << "," << row.y;
    }
    // A reference without length is only moved.
    CDupFillEngine::MapReferenceToSegment(m, 100, 100, 150, 100, 5, 5, 5, 5);
    int pt[2] = {6, 5};
    CDupFillEngine::TransformPoint(pt, m);
    EXPECT_EQ(pt[0], 101);
    EXPECT_EQ(pt[1], 100);
}

// Divided by length with remainder 0, the copies keep their step and the gaps stretch until the
// last copy ends on the guide's end. For step 200 and interval 300, (1000 - 200) / 300 gives two
// whole intervals, widened to 400 apiece: 0, 400, 800. Remainder 1 leaves the interval at 300 and
// the rest of the guide empty. Remainder 2 enlarges step and interval by the same factor, here
// 12/11: 200 becomes 218 and 300 becomes 327.
TEST(DupFillDivision, ByLengthAndByChord) {
    struct Row {
        const char* name;
        int length, byChord, remainder;
        double step, interval;
        Pairs want;
    };
    // When not even one interval fits, as with (250 - 100) / 200, a single copy takes the whole
    // guide. Division by chord can settle the remainder differently: for step 200 and interval 300
    // it places four copies 250 apart and lengthens the last to reach 1000, while for step 150 and
    // interval 400 it widens the two intervals to 425.
    const Row rows[] = {
        {"length S=I", 1000, 0, 0, 2, 2, {{0, 200}, {200, 400}, {400, 600}, {600, 800}, {800, 1000}}},
        {"length I=300", 1000, 0, 0, 2, 3, {{0, 200}, {400, 600}, {800, 1000}}},
        {"length I=600", 1000, 0, 0, 2, 6, {{0, 200}, {800, 1000}}},
        {"length keep remainder", 1000, 0, 1, 2, 3, {{0, 200}, {300, 500}, {600, 800}}},
        {"length adjust both", 1000, 0, 2, 2, 3, {{0, 218}, {327, 545}, {655, 873}}},
        {"length one copy", 250, 0, 0, 1, 2, {{0, 250}}},
        {"chord S=I", 1000, 1, 0, 2, 2, {{0, 200}, {200, 400}, {400, 600}, {600, 800}, {800, 1000}}},
        {"chord one more copy", 1000, 1, 0, 2, 3, {{0, 200}, {250, 450}, {500, 700}, {750, 1000}}},
        {"chord spread remainder", 1000, 1, 0, 1.5, 4, {{0, 150}, {425, 575}, {850, 1000}}},
        {"chord keep remainder", 1000, 1, 1, 2, 3, {{0, 200}, {300, 500}, {600, 800}}},
    };
    for (const Row& row : rows) {
        Fill f(row.length, row.step, row.interval, row.byChord, row.remainder, LineMotif());
        Engine e(f.fill);
        EXPECT_EQ(e.Placement(), row.want) << row.name;
    }
}

// The y of each copy's middle point: the motif's lies above its reference.
std::vector<int> MiddleYs(const EnginePoint* p, int n) {
    // Index 1, then every third point, is the middle of a copy as long as the motif has three
    // points and the copies follow one another without extra points between them. Another motif
    // would need another stride.
    std::vector<int> ys;
    for (int i = 1; i < n; i += 3) ys.push_back(p[i].y);
    return ys;
}

TEST(DupFillOutputs, MirrorModesChooseCopies) {
    struct Row {
        int mirror;
        std::vector<int> wantY;
    };
    // Four copies of 200 units fit on the guide, and the motif is scaled by 200 / 100 = 2, so the
    // middle point at -20 ends up at -40, or at 40 when mirrored. Mode 2 mirrors the second and
    // fourth copies, mode 3 the first and third, and mode 1 all four.
    const Row rows[] = {{2, {-40, 40, -40, 40}}, {3, {40, -40, 40, -40}}, {1, {40, 40, 40, 40}}};
    for (const Row& row : rows) {
        Fill f(800, 2, 2, 1, 0, LineMotif());
        f.fill.m_params.mirror = row.mirror;
        Engine e(f.fill);
        int n = 0;
        const EnginePoint* p = e.engine.GenerateStitchPoints(&n);
        ASSERT_EQ(n, 12) << row.mirror;
        EXPECT_EQ(MiddleYs(p, n), row.wantY) << row.mirror;
    }
}

TEST(DupFillOutputs, JumpsSurviveWorkingCopies) {
    // The second pass rotates the motif, which changes the coordinates but must leave the point
    // codes alone. The jump has to stay on the middle point of each copy, where i % 3 is 1.
    for (double rotation : {0.0, g_pi / 2}) {
        Fill f(800, 2, 2, 1, 0, StitchMotif({{0, 0, 0}, {50, -20, 1}, {100, 0, 0}}));
        f.fill.m_params.rotation = rotation;
        Engine e(f.fill);
        int n = 0;
        const EnginePoint* p = e.engine.GenerateStitchPoints(&n);
        ASSERT_EQ(n, 12) << rotation;
        for (int i = 0; i < n; ++i) EXPECT_EQ(p[i].code, i % 3 == 1 ? 1 : 0) << rotation << " point " << i;
    }
}

TEST(DupFillOutputs, SingleCopyKeepsLengthWhileFrameSpansPlacement) {
    // A step of 100 units on a guide of 250 leaves room for one copy. Its stitches keep the scale
    // 100 / 100 = 1 and end at x 100, although the placement, and with it the frame, runs on to
    // 250.
    Fill f(250, 1, 2, 0, 0, LineMotif());
    Engine points(f.fill);
    int n = 0;
    const EnginePoint* p = points.engine.GenerateStitchPoints(&n);
    ASSERT_EQ(n, 3);
    EXPECT_EQ(p[2].x, 100);
    // Frames get an engine of their own, separate from the one that has already generated stitch
    // points.
    Engine frames(f.fill);
    // The unique_ptr frees the list but not the curve in it, which is why the frame is deleted
    // separately at the end.
    std::unique_ptr<CObList> list(frames.engine.GenerateCopyFrames());
    ASSERT_TRUE(list);
    ASSERT_EQ(list->GetCount(), 1);
    auto* frame = static_cast<CCurve*>(list->GetHead());
    int maxX = 0;
    for (POSITION pos = frame->m_nodes.GetHeadPosition(); pos;) maxX = std::max(maxX, frame->m_nodes.GetNext(pos).x);
    EXPECT_EQ(maxX, 250);
    EXPECT_EQ(frames.engine.GenerateCopyFrames(), nullptr);  // one frame entry per context
    delete frame;
}

// Blocks of the object as (attribute, point count) pairs.
std::vector<int> BlockAttrs(CDupFill& fill) {
    // The result has one entry per stitch block in list order, so a colour change shows as two
    // neighbouring entries that differ.
    std::vector<int> out;
    for (POSITION pos = fill.m_stitch.Blocks().GetHeadPosition(); pos;)
        out.push_back(static_cast<CNeedleStitch*>(fill.m_stitch.Blocks().GetNext(pos))->GetAttr());
    return out;
}

// Generated copies are kept in the same list as the guides, and the role in their style is what
// tells them apart. An object without a style is passed over.
int CountCopies(const CDupFill& fill) {
    int n = 0;
    for (POSITION pos = fill.m_guides.GetHeadPosition(); pos;) {
        const ObjectStyle* s = GetObjectRoleField(fill.m_guides.GetNext(pos));
        n += s && s->role == CDupFill::kRoleCopy;
    }
    return n;
}

TEST(DupFillGeneration, ShapeMotifGivesCopiesStitchMotifGivesStitches) {
    // Both fills have the same guide and division, with room for five copies, and differ in the
    // motif alone. The results exclude each other: the shape leaves the stitch list empty, and the
    // stitches add no copies to the guides.
    Fill shapes(1000, 2, 2, 1, 0, ShapeMotif({{0, 0}, {50, -20}, {100, 0}}));
    EXPECT_EQ(shapes.fill.GenerateStitches(), 1);
    EXPECT_EQ(CountCopies(shapes.fill), 5);
    EXPECT_TRUE(shapes.fill.m_stitch.Blocks().IsEmpty());

    Fill stitches(1000, 2, 2, 1, 0, LineMotif());
    EXPECT_EQ(stitches.fill.GenerateStitches(), 1);
    EXPECT_EQ(CountCopies(stitches.fill), 0);
    EXPECT_FALSE(stitches.fill.m_stitch.Blocks().IsEmpty());
}

TEST(DupFillGeneration, RecolouredCopiesKeepTheLastColour) {
    Fill f(1000, 2, 2, 1, 0, ShapeMotif({{0, 0}, {50, -20}, {100, 0}}));
    ASSERT_EQ(f.fill.GenerateStitches(), 1);
    CObject* last = nullptr;
    // The variable is overwritten at each match, so it ends on the copy nearest the end of the
    // list.
    for (POSITION pos = f.fill.m_guides.GetHeadPosition(); pos;) {
        CObject* g = f.fill.m_guides.GetNext(pos);
        if (GetObjectRoleField(g)->role == CDupFill::kRoleCopy) last = g;
    }
    ASSERT_NE(last, nullptr);
    EXPECT_TRUE(f.fill.SetCopiesParam(RGB(1, 2, 3), 7));
    // The last copy now differs from the other four. If the second generation took its colour from
    // the first copy, or from the value set for all of them, the checks below would see 1,2,3
    // instead of 9,8,7.
    SetObjectColor(last, RGB(9, 8, 7), 5);
    ASSERT_EQ(f.fill.GenerateStitches(), 1);
    // Five and not ten: generating again replaces the earlier copies instead of adding to them.
    EXPECT_EQ(CountCopies(f.fill), 5);
    for (POSITION pos = f.fill.m_guides.GetHeadPosition(); pos;) {
        const ObjectStyle* s = GetObjectRoleField(f.fill.m_guides.GetNext(pos));
        if (s->role != CDupFill::kRoleCopy) continue;
        EXPECT_EQ(s->colour, RGB(9, 8, 7));
        EXPECT_EQ(s->paletteIndex, 5);
    }
}

TEST(DupFillGeneration, LongMovesBetweenCopiesBecomeJumps) {
    // With the remainder kept, the copies lie at 0..100 and 3100..3200, which leaves 3000 units to
    // cross between them.
    Fill f(3200, 1, 31, 1, 1, StitchMotif({{0, 0, 0}, {100, 0, 0}}));
    f.fill.m_params.keepCodes = 0;
    ASSERT_EQ(f.fill.GenerateStitches(), 1);
    const auto blocks = Blocks(f.fill);
    ASSERT_EQ(blocks.size(), 1u);
    // The crossing is divided into three moves of 1000. The two points in between, 1100 and 2100,
    // are jumps, while the arrival at 3100 is an ordinary stitch of the second copy.
    const std::vector<int> xs = {0, 100, 1100, 2100, 3100, 3200};
    ASSERT_EQ(blocks[0].size(), xs.size());
    for (size_t i = 0; i < xs.size(); ++i) {
        EXPECT_EQ(blocks[0][i].x, xs[i]) << i;
        EXPECT_EQ(blocks[0][i].kind == kPointJump, i == 2 || i == 3) << i;
    }
}

TEST(DupFillGeneration, KeptCodesCarryColourChangesIntoEveryCopy) {
    for (int keep : {1, 0}) {
        auto* motif = new CMotif;
        auto* run = new CRun;
        // The motif changes from attribute 1 to 2 between its two blocks. Two copies in a row give
        // 1, 2, 1, 2 and so at least three changes. With keepCodes off, the whole fill ends up in
        // a single block.
        const EnginePoint a[] = {{0, 0, 0}, {40, 0, 0}}, b[] = {{60, 0, 0}, {100, 0, 0}};
        run->m_stitch.Blocks().AddTail(new CNeedleStitch(a, 2, 1));
        run->m_stitch.Blocks().AddTail(new CNeedleStitch(b, 2, 2));
        motif->m_objects.AddTail(run);
        motif->m_refEnd = {100, 0};
        Fill f(400, 1, 2, 1, 1, motif);
        f.fill.m_params.keepCodes = keep;
        ASSERT_EQ(f.fill.GenerateStitches(), 1) << keep;
        const std::vector<int> attrs = BlockAttrs(f.fill);
        int changes = 0;
        for (size_t i = 1; i < attrs.size(); ++i) changes += attrs[i] != attrs[i - 1];
        if (keep)
            EXPECT_GE(changes, 3) << "two copies of two colours";
        else
            EXPECT_EQ(attrs.size(), 1u);
    }
}

TEST(DupFillGeneration, LengthFromMotifAndLongGuide) {
    Fill f(1000, 2, 2, 1, 0, ShapeMotif({{0, 0}, {300, 400}}, {0, 0}));
    // The sizes are set by hand because SetLengthFromMotif works from them. A motif of 300 by 400
    // has a diagonal of 500 units, which gives 5 mm for the step and the interval alike.
    static_cast<CMotif*>(f.fill.m_patterns.GetHead())->m_dWidth = 300;
    static_cast<CMotif*>(f.fill.m_patterns.GetHead())->m_dHeight = 400;
    f.fill.SetLengthFromMotif(1);
    EXPECT_DOUBLE_EQ(f.fill.m_params.step, 5.0);
    EXPECT_DOUBLE_EQ(f.fill.m_params.spacing, 5.0);

    // A 5 m guide divided by length needs more than the fixed buffers.
    Fill stitches(500000, 20, 20, 0, 0, LineMotif());
    EXPECT_EQ(stitches.fill.GenerateStitches(), 1);
    // 500000 units divided by a step of 2000 make 250 copies, and the object copies and the frames
    // must both reach that number.
    Fill shapes(500000, 20, 20, 0, 0, ShapeMotif({{0, 0}, {50, -20}, {100, 0}}));
    std::unique_ptr<CGroup> group(shapes.fill.BuildObjectCopies());
    EXPECT_EQ(group->m_members.GetCount(), 250);
    EXPECT_EQ(shapes.fill.ComputeCopyFrames(), 1);
    EXPECT_EQ(shapes.fill.m_pFrameList->GetCount(), 250);
}

// A copy fill whose first copy runs from 0,0 to 100,0, with its handle hit.
struct Handle {
    // The shape reaches 50 above the reference but 10 below it, so a mirrored preview can be told
    // from a plain one. The step of 100 units equals the reference length, so the scale of the
    // motif starts at 1.
    Fill f{1000, 1, 2, 1, 0, ShapeMotif({{0, -50}, {100, 10}})};
    HitTestInfo hit;
    Painter painter;
    // The hit record points at the fill inside this same object. A copied Handle would still refer
    // to the fill of the one it was copied from, so the tests build a new one for each case.
    Handle() {
        f.fill.m_params.words[2] = 100;
        hit.owner = &f.fill;
        hit.hitKind = 3;
        painter.ctx.mapping.originX = 50;
        painter.ctx.mapping.originY = 100;
    }
    // A drag takes two calls in this order: EditNode moves the preview from the handle at 100,0 to
    // the pointer, and GuideNodeOp then ends the drag at the same place. The tests read scale and
    // rotation after both.
    void Drag(int x, int y) {
        f.fill.EditNode(&painter.ctx, &hit, 100, 0, x, y);
        f.fill.GuideNodeOp(&painter.ctx, &hit, x, y);
    }
};

TEST(DupFillHandle, DragScalesAndTurns) {
    struct Row {
        const char* name;
        int x, y;
        double wantScale, wantRotation;
    };
    // The scale is the pointer's distance from the start divided by the original 100, so 200 gives
    // 2. With y growing downwards, 0,-100 is a quarter turn counter-clockwise, kept as 3 pi/2. A
    // pointer on the start itself has no direction and would give scale 0, so the old values stay.
    const Row rows[] = {
        {"twice as far", 200, 0, 2.0, 0.0},
        {"quarter turn counter-clockwise", 0, -100, 1.0, 3 * g_pi / 2},
        {"within a unit of the start", 0, 0, 1.0, 0.0},
    };
    for (const Row& row : rows) {
        Handle h;
        h.Drag(row.x, row.y);
        EXPECT_NEAR(h.f.fill.m_params.scale, row.wantScale, 1e-9) << row.name;
        EXPECT_NEAR(h.f.fill.m_params.rotation, row.wantRotation, 1e-9) << row.name;
    }
}

TEST(DupFillHandle, PreviewMirroredInModesOneAndThreeAndErasedByXor) {
    for (int mirror : {0, 1, 2, 3}) {
        Handle h;
        h.f.fill.m_params.mirror = mirror;
        g_embroiderySysParams.bInstantCreateStitch = 1;  // no frame drawing around the drag
        std::vector<COLORREF> before;
        for (int y = 0; y < 200; y += 2)
            for (int x = 0; x < 200; x += 2) before.push_back(h.painter.dc.GetPixel(x, y));
        // Start and pointer are the same here, so the preview exists but hasn't moved, and its
        // nodes can be compared with the shape's own coordinates.
        h.f.fill.EditNode(&h.painter.ctx, &h.hit, 100, 0, 100, 0);
        ASSERT_NE(h.f.fill.m_pDragPreview, nullptr);
        int top = 1000;
        for (POSITION pos = h.f.fill.m_pDragPreview->m_nodes.GetHeadPosition(); pos;)
            top = std::min(top, h.f.fill.m_pDragPreview->m_nodes.GetNext(pos).y);
        // Mirrored about the reference at y 0, the extent -50..10 becomes -10..50, so the topmost
        // node lies at -10 instead of -50.
        EXPECT_EQ(top, mirror == 1 || mirror == 3 ? -10 : -50) << mirror;
        // This move has to remove the preview at the old position and draw it at the new one, and
        // GuideNodeOp then removes the last. Drawing by XOR twice in the same place restores the
        // pixels, so one missing or surplus drawing would leave a difference from the first
        // picture.
        h.f.fill.EditNode(&h.painter.ctx, &h.hit, 100, 0, 150, 0);
        h.f.fill.GuideNodeOp(&h.painter.ctx, &h.hit, 150, 0);
        g_embroiderySysParams.bInstantCreateStitch = 0;
        std::vector<COLORREF> after;
        for (int y = 0; y < 200; y += 2)
            for (int x = 0; x < 200; x += 2) after.push_back(h.painter.dc.GetPixel(x, y));
        EXPECT_EQ(after, before) << mirror;
    }
}

}  // namespace

}  // namespace test_file_objects_dupfill_test
