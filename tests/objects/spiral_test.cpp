/*
 * Checks the node geometry of spirals and the stored bytes of the ellipse, spiral, Bezier and
 * spline classes. The geometry tests set the turn count before the rectangle, because setting the
 * rectangle already builds the nodes, and then compare corner points through Corners and Same. The
 * storage tests put the expected bytes together with Append and Int, compare them with the end of
 * what Store returns, load the bytes back and store the loaded object again to see that nothing
 * changed. Both fixtures rest on WithWorkBuffer, since a spiral needs the global work buffer to
 * build its nodes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "objects/curves/bezier.h"
#include "objects/shapes/ellipse.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/shapes/spiral.h"
#include "objects/curves/spline.h"
#include "tests/objects/curvetestsupport.h"

namespace test_file_objects_spiral_test {

namespace {

using Bytes = std::vector<BYTE>;

// GetNext returns the current node and moves pos on, so the loop header has no step of its own.
// Control nodes are left out: the 13 nodes of a one-turn spiral give 5 corners.
std::vector<POINT> Corners(const CCurve& c) {
    std::vector<POINT> out;
    for (POSITION pos = c.m_nodes.GetHeadPosition(); pos;) {
        const CurveNode& n = c.m_nodes.GetNext(pos);
        if (n.code == kNodeCorner) out.push_back(POINT{n.x, n.y});
    }
    return out;
}

// The size test must come first, because std::equal with three iterators reads as many points from
// b as a holds.
bool Same(const std::vector<POINT>& a, const std::vector<POINT>& b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](POINT p, POINT q) { return p.x == q.x && p.y == q.y; });
}

class Spiral : public WithWorkBuffer {};

// The corners run quarter by quarter from the inner start, four to a turn, so one turn lists 5
// points and two turns 9. In 800x700 with one turn the four points after the start touch the top
// at (200, 0), the left at (0, 233), the bottom at (400, 700) and the right at (800, 233).
TEST_F(Spiral, EquidistantTurnsFillTheRectangle) {
    struct Row {
        const char* name;
        RECT rect;
        int turns;
        std::vector<POINT> corners;
        // The two control nodes between the first and the second corner.
        POINT q1, q2;
    } rows[] = {
        {"one turn 800x700", {0, 0, 800, 700}, 1, {{400, 233}, {200, 0}, {0, 233}, {400, 700}, {800, 233}},
         {400, 103}, {311, 0}},
        {"one turn 400x300", {0, 0, 400, 300}, 1, {{200, 100}, {100, 0}, {0, 100}, {200, 300}, {400, 100}},
         {200, 44}, {155, 0}},
        {"two turns 400x300", {0, 0, 400, 300}, 2,
         {{200, 128}, {150, 85}, {100, 128}, {200, 214}, {300, 128}, {150, 0}, {0, 128}, {200, 300}, {400, 128}},
         {200, 104}, {172, 85}},
        // The start lies a whole number of units below the top edge, also
        // where the top edge is negative.
        {"two turns left of and above the origin", {-400, -300, 0, 0}, 2,
         {{-200, -172}, {-250, -214}, {-300, -171}, {-200, -85}, {-100, -171}, {-250, -300}, {-400, -171}, {-200, 0},
          {0, -171}},
         {-200, -195}, {0, 0}},
    };
    for (const Row& r : rows) {
        CSpiral s;
        s.m_nTurns = r.turns;
        s.SetTrackingRect(r.rect.left, r.rect.top, r.rect.right, r.rect.bottom, FALSE);
        EXPECT_TRUE(Same(Corners(s), r.corners)) << r.name;
        // Each quarter adds two control nodes and a corner, so a turn adds 12 nodes to the
        // starting one: 13 for one turn, 25 for two. Stopping here on a mismatch also protects the
        // lookups of nodes 1 and 2 below.
        ASSERT_EQ(s.GetNodeCount(), 12 * r.turns + 1) << r.name;
        const std::vector<int> kinds = Kinds(s);
        for (size_t i = 0; i < kinds.size(); ++i) ASSERT_EQ(kinds[i], i % 3 == 0 ? 0 : 4) << r.name << " node " << i;
        const CurveNode q1 = s.GetNodeAt(NodeAt(s, 1)), q2 = s.GetNodeAt(NodeAt(s, 2));
        EXPECT_EQ(q1.x, r.q1.x) << r.name;
        EXPECT_EQ(q1.y, r.q1.y) << r.name;
        if (r.turns == 1) {
            EXPECT_EQ(q2.x, r.q2.x) << r.name;
            EXPECT_EQ(q2.y, r.q2.y) << r.name;
        }
    }
}

TEST_F(Spiral, ExpandingKindWithFactorOneIsArchimedean) {
    CSpiral s;
    s.m_nTurns = 2;
    s.m_nKind = CSpiral::kExpanding;
    s.SetTrackingRect(0, 0, 800, 700, FALSE);
    ASSERT_EQ(s.GetNodeCount(), 25);
    const std::vector<POINT> c = Corners(s);
    // Pole at ((2n - 1) pi h, (2n - 1.5) pi l) with h = W / (pi (4n - 1)), l = H / (pi (4n - 2)).
    EXPECT_EQ(c[0].x, static_cast<int>(3 * 800 / 7.0));
    // With n = 2 the pole lies at 2400 / 7 = 342 across and 1750 / 6 = 291 down, both cut to whole
    // units.
    EXPECT_EQ(c[0].y, static_cast<int>(2.5 * 700 / 6.0));
    // The outermost points span the rectangle up to truncation.
    int left = c[0].x, right = c[0].x;
    for (const POINT& p : c) {
        left = std::min(left, static_cast<int>(p.x));
        right = std::max(right, static_cast<int>(p.x));
    }
    EXPECT_NEAR(right - left, 800, 2);
    s.m_nFactor = 2;
    // Assigning m_nFactor changes no node by itself, so the rebuild is asked for explicitly. The
    // factor alters the shape but not the node count.
    s.RebuildNodes();
    EXPECT_EQ(s.GetNodeCount(), 25);
}

TEST_F(Spiral, ZeroTurnsAndNoBuffer) {
    CSpiral s;
    s.m_nTurns = 0;
    s.SetTrackingRect(0, 0, 400, 300, FALSE);
    EXPECT_EQ(s.GetNodeCount(), 1);
    s.m_nTurns = 1;
    // A default buffer record stands for having no work buffer. A full build of one turn would
    // give 13 nodes; here the count stays at 1.
    g_mainWorkBuffer = MainFrameBuffer{};
    s.RebuildNodes();
    EXPECT_EQ(s.GetNodeCount(), 1);
}

TEST_F(Spiral, ToBezierKeepsHeaderAndNodes) {
    CSpiral s;
    s.m_nTurns = 1;
    s.m_style.colour = 0x123456;
    s.m_bSelected = 1;
    s.SetBoundingRect(0, 0, 800, 700, FALSE);
    std::unique_ptr<CTBezier> b(s.ToBezier());
    EXPECT_EQ(b->m_header.type, 13);
    EXPECT_EQ(GetObjectType(b.get()), 13);
    EXPECT_EQ(std::memcmp(&b->m_header.bounds, &s.m_header.bounds, sizeof(RECT)), 0);
    EXPECT_EQ(b->m_header.centreX, s.m_header.centreX);
    EXPECT_EQ(b->m_style.colour, 0x123456u);
    EXPECT_EQ(b->m_bNodeEditing, 1);
    EXPECT_TRUE(Same(Corners(*b), Corners(s)));
}

// ---- stored forms --------------------------------------------------------------

void Append(Bytes& to, const Bytes& more) { to.insert(to.end(), more.begin(), more.end()); }

// Lays out v lowest byte first, as the archive does; 410 becomes 9A 01 00 00. Shifting an unsigned
// copy keeps negative values well defined.
Bytes Int(int v) {
    Bytes b(4);
    for (int i = 0; i < 4; ++i) b[static_cast<size_t>(i)] = static_cast<BYTE>(static_cast<unsigned>(v) >> (8 * i));
    return b;
}

const Bytes kNinety = {0x00, 0x00, 0x00, 0x00, 0x00, 0x80, 0x56, 0x40};
const Bytes kOne = {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF0, 0x3F};
const Bytes kZero(8, 0);

// Nine values of eight bytes, row by row, 72 bytes in all.
Bytes IdentityMatrix() {
    Bytes b;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) Append(b, r == c ? kOne : kZero);
    return b;
}

// n must not exceed the size of all, or the start iterator would lie before the beginning.
Bytes Tail(const Bytes& all, size_t n) { return Bytes(all.end() - static_cast<std::ptrdiff_t>(n), all.end()); }

// Compares the characters without the terminating zero, so the name is found wherever it stands
// inside the stored bytes.
bool Contains(const Bytes& all, const char* name) {
    return std::search(all.begin(), all.end(), name, name + std::strlen(name)) != all.end();
}

class StoredForms : public WithWorkBuffer {};

TEST_F(StoredForms, EllipseWritesItsParametersAfterTheCurve) {
    CEllipse e;
    e.SetBoundingRect(0, 0, 1000, 600, FALSE);
    e.m_nodes.GetHead().x = 7;  // nodes travel as they are, never rebuilt
    // The part after the curve is 112 bytes long: two leading words (8), two doubles (16), the
    // rectangle (16) and the matrix (72). BadPartsFailTheLoad counts back by the same length.
    Bytes expected{0, 0, 0, 0, 1, 0, 0, 0};
    Append(expected, kNinety);
    Append(expected, kNinety);
    for (int v : {0, 0, 1000, 600}) Append(expected, Int(v));
    Append(expected, IdentityMatrix());
    const Bytes stored = archivetest::Store(&e);
    EXPECT_TRUE(Contains(stored, "CEllipse"));
    EXPECT_EQ(Tail(stored, expected.size()), expected);
    std::unique_ptr<CObject> back(archivetest::Load(stored, RUNTIME_CLASS(CEllipse)));
    ASSERT_TRUE(back);
    EXPECT_EQ(static_cast<CEllipse*>(back.get())->m_nodes.GetHead().x, 7);
    EXPECT_EQ(archivetest::Store(back.get()), stored);
}

TEST_F(StoredForms, SpiralWritesItsParametersAfterTheCurve) {
    CSpiral s;
    s.SetBoundingRect(10, 20, 410, 320, FALSE);
    s.m_nodes.GetHead().y = -3;
    // Four words (16 bytes), the rectangle (16) and the matrix (72) make 104 bytes. The first word
    // is the version, the second the turn count, 4 for a new spiral.
    Bytes expected{0, 0, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0};
    for (int v : {10, 20, 410, 320}) Append(expected, Int(v));
    Append(expected, IdentityMatrix());
    const Bytes stored = archivetest::Store(&s);
    EXPECT_TRUE(Contains(stored, "CSpiral"));
    EXPECT_EQ(Tail(stored, expected.size()), expected);
    std::unique_ptr<CObject> back(archivetest::Load(stored, RUNTIME_CLASS(CSpiral)));
    ASSERT_TRUE(back);
    EXPECT_EQ(static_cast<CSpiral*>(back.get())->m_nodes.GetHead().y, -3);
    EXPECT_EQ(archivetest::Store(back.get()), stored);
}

TEST_F(StoredForms, BadPartsFailTheLoad) {
    CEllipse e;
    e.SetBoundingRect(0, 0, 100, 60, FALSE);
    Bytes ellipse = archivetest::Store(&e);
    ellipse[ellipse.size() - 112] = 1;  // the ellipse part's version word
    EXPECT_THROW(archivetest::Load(ellipse, RUNTIME_CLASS(CEllipse)), CArchiveException);
    CSpiral s;
    s.SetBoundingRect(0, 0, 100, 60, FALSE);
    const Bytes good = archivetest::Store(&s);
    struct Row {
        const char* name;
        size_t fromEnd;  // position of the word patched, counted from the end
        int value;
    } rows[] = {{"version 1", 104, 1}, {"101 turns", 100, 101}, {"negative turns", 100, -1}};
    for (const Row& r : rows) {
        Bytes bad = good;
        const Bytes v = Int(r.value);
        // Overwrites one whole word. Counted from the end, the version starts at 104 and the turn
        // count right after it at 100, so the curve's length in front does not matter.
        std::copy(v.begin(), v.end(), bad.end() - static_cast<std::ptrdiff_t>(r.fromEnd));
        EXPECT_THROW(archivetest::Load(bad, RUNTIME_CLASS(CSpiral)), CArchiveException) << r.name;
    }
}

TEST_F(StoredForms, BezierAndSplineKeepTheirNames) {
    CTBezier b;
    FillNodes(b, {{0, 0, 0}, {1, 2, 4}, {3, 4, 4}, {5, 6, 0}});
    CSpline s;
    FillNodes(s, {{0, 0, 0}, {5, 9, 1}, {10, 0, 0}});
    struct Row {
        CCurve* curve;
        const char* name;
        int type;
    } rows[] = {{&b, "CTBezier", 13}, {&s, "CSpline", 12}};
    for (const Row& r : rows) {
        const Bytes stored = archivetest::Store(r.curve);
        EXPECT_TRUE(Contains(stored, r.name)) << r.name;
        // The load asks only for the common base CCurve; the class name in the stored bytes has to
        // bring back the right derived type.
        std::unique_ptr<CObject> back(archivetest::Load(stored, RUNTIME_CLASS(CCurve)));
        ASSERT_TRUE(back) << r.name;
        EXPECT_EQ(GetObjectType(back.get()), r.type) << r.name;
        EXPECT_EQ(archivetest::Store(back.get()), stored) << r.name;
    }
}

}  // namespace

}  // namespace test_file_objects_spiral_test
