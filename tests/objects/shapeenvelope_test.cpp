// Lines and points bent by an art-text envelope or placed by a per-character
// layout.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "geometry/matrix.h"
#include "objects/shapes/line.h"
#include "objects/shapes/point.h"
#include "tests/objects/envelopetestsupport.h"

namespace test_file_objects_shapeenvelope_test {

namespace {

// One mapping case: a and b go in, ea and eb are the whole-unit points expected back. The meaning
// of param follows from layout, as a band number for the envelope or a character index for the
// layout.
struct LineRow {
    const char* name;
    POINT a, b;
    bool layout;  // the per-character layout, else the envelope
    int param;    // band or character
    int shiftX;   // a translation applied after the mapping, when not 0
    POINT ea, eb;
};

}  // namespace

TEST(ShapeEnvelope, LinePointsFollowTheMapping) {
    // The upper guide peaks at -50 in the middle and the lower one lies at 100. For (30, 10) the
    // guide is at -30, the way down is 130 and a tenth of it is 13, so y becomes -17. For (50, 30)
    // it is -50 plus three tenths of 150, which is -5. x stays as it is.
    const CArtTextEnvelope e = PeakEnvelope();
    // In numbers, the first character takes (x, y) to (140 - 2y, 180 + 2x). So (10, 20) lands on
    // (100, 200) and (20, 20) on (100, 220). The other character indexes used here have no
    // placement and leave the points alone.
    const CArtTextCharLayout l = QuarterTurnLayout();
    const LineRow rows[] = {
        // Share 0.25 of the upper guide is half its first leg; 0.75 half its
        // second; 20 down the band is a fifth of the way to the lower guide.
        {"top quarter and a fifth down", {25, 0}, {75, 20}, false, 1, 0, {25, -25}, {75, 0}},
        {"box corners stay", {0, 0}, {100, 100}, false, 1, 0, {0, 0}, {100, 100}},
        {"three tenths down at share 0.3", {30, 10}, {50, 30}, false, 1, 0, {30, -17}, {50, -5}},
        {"then the matrix", {25, 0}, {75, 20}, false, 1, 10, {35, -25}, {85, 0}},
        {"band without guides keeps the line", {25, 0}, {75, 20}, false, 2, 0, {25, 0}, {75, 20}},
        // (0, 0) lands a hair off 140 after the turn: rounded, not cut.
        {"character turned and doubled", {10, 20}, {0, 0}, true, 0, 0, {100, 200}, {140, 180}},
        {"right edge of the character", {20, 20}, {10, 40}, true, 0, 0, {100, 220}, {60, 200}},
        {"character without placement", {20, 20}, {10, 40}, true, 1, 0, {20, 20}, {10, 40}},
    };
    for (const LineRow& r : rows) {
        CLine line(r.a.x, r.a.y, r.b.x, r.b.y);
        AffineMatrix shift;
        MatrixTranslate(shift, r.shiftX, 0);
        // A shift of 0 is passed as a null matrix, so the rows cover both forms of the argument.
        // The shift must come after the mapping: moving (25, 0) by 10 first would give it share
        // 0.35 and y -35 instead of the expected -25.
        const AffineMatrix* m = r.shiftX ? &shift : nullptr;
        const int mapped =
            r.layout ? line.MapThroughCharLayout(&l, r.param, m, TRUE) : line.MapThroughEnvelope(&e, r.param, m, TRUE);
        // The answer is 1 even for a band without guides or a character without placement, where
        // the line stays as it was. It tells that the line had points to map, not that they moved.
        EXPECT_EQ(1, mapped) << r.name;
        EXPECT_EQ(r.ea.x, line.m_pt[0].x) << r.name;
        EXPECT_EQ(r.ea.y, line.m_pt[0].y) << r.name;
        EXPECT_EQ(r.eb.x, line.m_pt[1].x) << r.name;
        EXPECT_EQ(r.eb.y, line.m_pt[1].y) << r.name;
        // The mapping can swap the ends, as the turned character does by taking x 10 to the right
        // of x 20 or the reverse depending on y, so the expected bounds come from the smaller and
        // larger value and not from the first and second point.
        EXPECT_EQ(std::min(r.ea.x, r.eb.x), line.m_header.bounds.left) << r.name;
        EXPECT_EQ(std::min(r.ea.y, r.eb.y), line.m_header.bounds.top) << r.name;
        EXPECT_EQ(std::max(r.ea.x, r.eb.x), line.m_header.bounds.right) << r.name;
        EXPECT_EQ(std::max(r.ea.y, r.eb.y), line.m_header.bounds.bottom) << r.name;
    }
}

TEST(ShapeEnvelope, LineBoundsOnlyWhenAskedAndNothingWithoutPoints) {
    const CArtTextEnvelope e = PeakEnvelope();
    CLine line(25, 0, 75, 20);
    const RECT before = line.m_header.bounds;
    // With FALSE the points are mapped and the bounds are not touched: y goes from 0 to -25 while
    // the top stays at its old value. A caller that passes FALSE has to refresh the bounds itself.
    EXPECT_EQ(1, line.MapThroughEnvelope(&e, 1, nullptr, FALSE));
    EXPECT_EQ(-25, line.m_pt[0].y);
    EXPECT_EQ(before.top, line.m_header.bounds.top);

    // A cross line keeps its empty bounds after the mapping.
    CLine cross(CLine::kCrossLineRole);
    cross.AddPoint(25, 0);
    cross.AddPoint(75, 20);
    EXPECT_EQ(1, cross.MapThroughEnvelope(&e, 1, nullptr, TRUE));
    EXPECT_EQ(0, cross.m_header.bounds.right);

    // One point is enough for the answer 1. Only the point that was added may be mapped.
    CLine one(CLine::kCrossLineRole);
    one.AddPoint(30, 10);
    EXPECT_EQ(1, one.MapThroughEnvelope(&e, 1, nullptr, TRUE));
    EXPECT_EQ(-17, one.m_pt[0].y);
    EXPECT_EQ(0, one.m_pt[1].x);  // the unset point is left alone

    // The answer 0 means nothing was mapped: here because the line has no points, in the last
    // check because there is no envelope.
    CLine empty;
    EXPECT_EQ(0, empty.MapThroughEnvelope(&e, 1, nullptr, TRUE));
    EXPECT_EQ(0, empty.MapThroughCharLayout(nullptr, 0, nullptr, TRUE));
    EXPECT_EQ(0, line.MapThroughEnvelope(nullptr, 1, nullptr, TRUE));
}

TEST(ShapeEnvelope, PointFollowsTheMapping) {
    const CArtTextEnvelope e = PeakEnvelope();
    const CArtTextCharLayout l = QuarterTurnLayout();
    AffineMatrix shift;
    MatrixTranslate(shift, 10, 0);
    struct Row {
        const char* name;
        POINT at;
        int role;
        bool layout;
        int param;
        const AffineMatrix* m;
        POINT expected;
        // A plain point gets bounds without extent, left equal to right and top equal to bottom,
        // at its mapped place. Entry and exit points are moved the same way but keep all four at
        // 0.
        RECT bounds;
    };
    const Row rows[] = {
        {"quarter along the top", {25, 0}, 0, false, 1, nullptr, {25, -25}, {25, -25, 25, -25}},
        {"three tenths down", {30, 10}, 0, false, 1, nullptr, {30, -17}, {30, -17, 30, -17}},
        {"then the matrix", {30, 10}, 0, false, 1, &shift, {40, -17}, {40, -17, 40, -17}},
        {"no such band", {30, 10}, 0, false, 4, nullptr, {30, 10}, {30, 10, 30, 10}},
        {"entry point keeps empty bounds", {25, 0}, CPOINT::kEntryRole, false, 1, nullptr, {25, -25}, {0, 0, 0, 0}},
        {"character turned and doubled", {0, 0}, 0, true, 0, nullptr, {140, 180}, {140, 180, 140, 180}},
        {"exit point on the character", {20, 20}, CPOINT::kExitRole, true, 0, nullptr, {100, 220}, {0, 0, 0, 0}},
        {"character without placement", {20, 20}, 0, true, 3, nullptr, {20, 20}, {20, 20, 20, 20}},
    };
    for (const Row& r : rows) {
        CPOINT p(r.at.x, r.at.y, r.role);
        const int mapped = r.layout ? p.ApplyEnvelopeObject(&l, r.param, r.m, TRUE) : p.ApplyEnvelope(&e, r.param, r.m, TRUE);
        // Again 1 for the band and the character that do not exist: the point stays where it is
        // and its bounds are still computed, as those rows expect.
        EXPECT_EQ(1, mapped) << r.name;
        EXPECT_EQ(r.expected.x, p.m_x) << r.name;
        EXPECT_EQ(r.expected.y, p.m_y) << r.name;
        EXPECT_EQ(r.bounds.left, p.m_header.bounds.left) << r.name;
        EXPECT_EQ(r.bounds.top, p.m_header.bounds.top) << r.name;
        EXPECT_EQ(r.bounds.right, p.m_header.bounds.right) << r.name;
        EXPECT_EQ(r.bounds.bottom, p.m_header.bounds.bottom) << r.name;
    }

    // A point that was never given a place answers 0 on both paths, although the envelope and the
    // layout are valid.
    CPOINT unset;
    EXPECT_EQ(0, unset.ApplyEnvelope(&e, 1, nullptr, TRUE));
    EXPECT_EQ(0, unset.ApplyEnvelopeObject(&l, 0, nullptr, TRUE));
    CPOINT kept(30, 10);
    // Gives the bounds a known value first, so that the 10 found after the mapping proves they
    // were left out and not merely never computed.
    kept.RecalcBounds(1);
    EXPECT_EQ(1, kept.ApplyEnvelope(&e, 1, nullptr, FALSE));
    EXPECT_EQ(-17, kept.m_y);
    EXPECT_EQ(10, kept.m_header.bounds.top);  // bounds left as they were
    EXPECT_EQ(0, kept.ApplyEnvelope(nullptr, 1, nullptr, TRUE));
}

}  // namespace test_file_objects_shapeenvelope_test
