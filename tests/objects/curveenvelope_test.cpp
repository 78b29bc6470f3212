// Curves and two-sided curves bent by an art-text envelope or placed by a
// per-character layout.
#include <gtest/gtest.h>

#include <cmath>

#include "geometry/matrix.h"
#include "lettering/artshape.h"
#include "objects/curves/altercurve.h"
#include "tests/objects/envelopetestsupport.h"
#include "tests/objects/curvetestsupport.h"

namespace test_file_objects_curveenvelope_test {

namespace {

// Recomputing a curve's bounds flattens it in the main work buffer.
class CurveEnvelopeBuffered : public WithWorkBuffer {};

POINT Mapped(const CArtTextEnvelope& e, int x, int y, int band, const AffineMatrix* m = nullptr) {
    CCurve c;
    FillNodes(c, {{x, y, 0}});
    EXPECT_EQ(1, c.ApplyEnvelope(&e, band, m, FALSE));
    return POINT{c.m_nodes.GetHead().x, c.m_nodes.GetHead().y};
}

}  // namespace

TEST(CurveEnvelope, NodesFollowTheBandsGuides) {
    const CArtTextEnvelope e = PeakEnvelope();
    AffineMatrix shift;
    MatrixTranslate(shift, 10, 0);
    struct Row {
        const char* name;
        int x, y, band;
        const AffineMatrix* m;
        POINT expected;
    };
    const Row rows[] = {
        {"top-left: first point of the upper guide", 0, 0, 1, nullptr, {0, 0}},
        {"bottom-right: last point of the lower guide", 100, 100, 1, nullptr, {100, 100}},
        {"half way along the top: the peak", 50, 0, 1, nullptr, {50, -50}},
        {"middle of the box: half way between the guides", 50, 50, 1, nullptr, {50, 25}},
        {"above band 1: held on its top", 50, -20, 1, nullptr, {50, -50}},
        {"below the last band: held on its bottom", 50, 150, 1, nullptr, {50, 100}},
        {"left of the box: held at the start", -30, 0, 1, nullptr, {0, 0}},
        {"then the matrix", 50, 50, 1, &shift, {60, 25}},
        {"a band without guides keeps the point", 50, 50, 2, nullptr, {50, 50}},
        {"no such band", 50, 50, 4, nullptr, {50, 50}},
    };
    for (const Row& r : rows) {
        const POINT p = Mapped(e, r.x, r.y, r.band, r.m);
        EXPECT_EQ(r.expected.x, p.x) << r.name;
        EXPECT_EQ(r.expected.y, p.y) << r.name;
    }
    CCurve empty;
    EXPECT_EQ(0, empty.ApplyEnvelope(&e, 1, nullptr, TRUE));
}

TEST(CurveEnvelope, CharacterLayoutTurnsScalesAndPlaces) {
    const CArtTextCharLayout l = QuarterTurnLayout();
    struct Row {
        const char* name;
        int x, y, character;
        POINT expected;
    };
    const Row rows[] = {
        {"box centre to the target", 10, 20, 0, {100, 200}},
        {"right edge turned down, scaled 2", 20, 20, 0, {100, 220}},
        {"top edge turned right, scaled 2", 10, 0, 0, {140, 200}},
        {"character without placement", 10, 0, 1, {10, 0}},
        {"no such character", 10, 0, -1, {10, 0}},
    };
    for (const Row& r : rows) {
        CCurve c;
        FillNodes(c, {{r.x, r.y, 0}});
        EXPECT_EQ(1, c.ApplyEnvelopeObject(&l, r.character, nullptr, FALSE)) << r.name;
        EXPECT_EQ(r.expected.x, c.m_nodes.GetHead().x) << r.name;
        EXPECT_EQ(r.expected.y, c.m_nodes.GetHead().y) << r.name;
    }
}

TEST_F(CurveEnvelopeBuffered, TwoSidedCurveBendsBothSidesAndItsBounds) {
    const CArtTextEnvelope e = PeakEnvelope();
    CAlterCurve a;
    FillNodes(a.m_side[0], {{0, 0, 0}, {50, 0, 0}, {100, 0, 0}});
    FillNodes(a.m_side[1], {{0, 100, 0}, {50, 50, 0}, {100, 100, 0}});
    EXPECT_EQ(1, a.ApplyEnvelope(&e, 1, nullptr));
    EXPECT_EQ(-50, a.m_side[0].GetNodeAt(a.m_side[0].m_nodes.FindIndex(1)).y);
    EXPECT_EQ(25, a.m_side[1].GetNodeAt(a.m_side[1].m_nodes.FindIndex(1)).y);
    EXPECT_EQ(-50, a.m_header.bounds.top);
    EXPECT_EQ(100, a.m_header.bounds.bottom);

    const CArtTextCharLayout l = QuarterTurnLayout();
    EXPECT_EQ(1, a.ApplyEnvelopeObject(&l, 0, nullptr));
    // (50, 25) is (40, 5) from the box centre: doubled and turned, (-10, 80).
    const CurveNode n = a.m_side[1].GetNodeAt(a.m_side[1].m_nodes.FindIndex(1));
    EXPECT_EQ(90, n.x);
    EXPECT_EQ(280, n.y);

    CAlterCurve empty;
    EXPECT_EQ(0, empty.ApplyEnvelope(&e, 1, nullptr));
}

}  // namespace test_file_objects_curveenvelope_test
