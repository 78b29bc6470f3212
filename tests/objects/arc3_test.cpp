#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "foundation/restext.h"
#include "geometry/angles.h"
#include "objects/curves/arc3.h"
#include "objects/group.h"
#include "objects/dispatch/objectdispatch.h"
#include "tests/objects/archivetestsupport.h"
#include "tests/objects/curvetestsupport.h"
#include "tests/objects/painttestsupport.h"

namespace test_file_objects_arc3_test {

namespace {

using namespace archivetest;

class Arc3Test : public WithWorkBuffer {};

struct Node {
    int x, y, kind;
};

std::vector<Node> Nodes(const CCurve& c) {
    std::vector<Node> out;
    for (POSITION pos = c.m_nodes.GetHeadPosition(); pos;) {
        const CurveNode& n = c.m_nodes.GetNext(pos);
        out.push_back(Node{n.x, n.y, n.code});
    }
    return out;
}

void ExpectNodes(const std::vector<Node>& want, const CCurve& c, const char* what) {
    const std::vector<Node> got = Nodes(c);
    ASSERT_EQ(want.size(), got.size()) << what;
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(want[i].x, got[i].x) << what << " node " << i;
        EXPECT_EQ(want[i].y, got[i].y) << what << " node " << i;
        EXPECT_EQ(want[i].kind, got[i].kind) << what << " node " << i;
    }
}

TEST_F(Arc3Test, AppendedNodesAlternateAndAnUnfinishedArcIsCompleted) {
    CArc3 arc;
    for (int i = 0; i < 5; ++i) arc.AppendNode(i * 100, 0, 4, 3);
    EXPECT_EQ((std::vector<int>{0, 2, 0, 2, 0}), Kinds(arc));

    CArc3 four;
    for (int i = 0; i < 4; ++i) four.AppendNode(i * 100, i * 10, 0, 0);
    four.SetLastNodeKindRaw(0);  // as the tool ends its input
    four.RebuildNodes();
    ExpectNodes({{0, 0, 0}, {100, 10, 2}, {200, 20, 0}, {300, 30, 2}, {300, 30, 0}}, four, "four nodes");
    EXPECT_EQ(CRect(0, 0, 300, 30), CRect(four.m_header.bounds));
}

TEST_F(Arc3Test, ArchModeBulgesToTheChosenSide) {
    struct Row {
        int forward;
        double ratio;
        int nodes;
        int middleY;
    } rows[] = {{1, 0.33, 3, -330}, {0, 0.33, 3, 330}, {1, 0.0, 3, 0}, {1, 0.9, 3, -500}};
    for (const Row& r : rows) {
        CArc3 arc;
        FillNodes(arc, {{0, 0, 0}, {1000, 0, 0}});
        arc.m_nArcMode = CArc3::kModeArch;
        arc.m_params[2].forward = r.forward;
        arc.m_params[2].heightRatio = r.ratio;
        arc.RebuildNodes();
        ASSERT_EQ(r.nodes, arc.GetNodeCount());
        const std::vector<Node> n = Nodes(arc);
        EXPECT_EQ(500, n[1].x);
        EXPECT_EQ(r.middleY, n[1].y) << "forward " << r.forward << " ratio " << r.ratio;
        EXPECT_EQ(kNodeArcMiddle, n[1].kind);
        EXPECT_EQ(0, arc.m_nArcMode);
        EXPECT_EQ(0.0, arc.GetModeParam1());
        EXPECT_EQ(0.0, arc.GetModeParam2());
        EXPECT_EQ(0, arc.GetModeForward());
    }
    CArc3 three;
    FillNodes(three, {{0, 0, 0}, {500, 100, 2}, {1000, 0, 0}});
    three.m_nArcMode = CArc3::kModeArch;
    three.RebuildNodes();
    EXPECT_EQ(3, three.GetNodeCount());
    EXPECT_EQ(0, three.m_nArcMode);
}

TEST_F(Arc3Test, ModeLimitsAreEnforced) {
    struct Row {
        int mode;
        double length, ratio;
        double wantLength, wantRatio;
    } rows[] = {
        {1, 10.0, 0.4, 10.0, 0.25}, {2, 5.0, 0.4, 5.0, 0.4}, {3, 10.0, -0.1, 10.0, 0.0},
        {1, 0.05, -0.1, 0.1, 0.0},  {2, 0.05, 0.7, 0.1, 0.5},
    };
    for (const Row& r : rows) {
        CArc3 arc;
        FillNodes(arc, {{0, 0, 0}, {100, 50, 2}, {200, 0, 0}});
        arc.m_nArcMode = r.mode;
        arc.m_params[r.mode - 1].length = r.length;
        arc.m_params[r.mode - 1].heightRatio = r.ratio;
        arc.RebuildNodes();
        EXPECT_EQ(r.wantLength, arc.m_params[r.mode - 1].length) << "mode " << r.mode;
        EXPECT_EQ(r.wantRatio, arc.m_params[r.mode - 1].heightRatio) << "mode " << r.mode;
        EXPECT_EQ(0, arc.m_nArcMode);
    }
}

// A straight chain 40 mm long sampled every 10 mm: a wave of four arcs all
// bulging to the left as displayed, or an S of eight arcs bulging in turn.
TEST_F(Arc3Test, SLineAndWaveModesReshapeAnEnteredChain) {
    struct Row {
        int mode;
        int nodes;
    } rows[] = {{CArc3::kModeWave, 9}, {CArc3::kModeSLine, 17}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.mode);
        CArc3 arc;
        FillNodes(arc, {{0, 0, 0}, {2000, 0, 2}, {4000, 0, 0}});
        arc.m_nArcMode = r.mode;
        arc.m_params[r.mode - 1].length = 10.0;
        arc.m_params[r.mode - 1].heightRatio = 0.2;
        arc.m_params[r.mode - 1].forward = 1;
        arc.RebuildNodes();
        const std::vector<Node> n = Nodes(arc);
        ASSERT_EQ(r.nodes, static_cast<int>(n.size()));
        EXPECT_EQ(0, n.front().x);
        EXPECT_EQ(4000, n.back().x);
        for (size_t i = 0; i < n.size(); ++i) {
            EXPECT_EQ(i % 2 ? kNodeArcMiddle : kNodeCorner, n[i].kind) << i;
            if (i % 2 == 0) EXPECT_EQ(0, n[i].y) << i;
        }
        if (r.mode == CArc3::kModeWave) {
            for (size_t i = 1; i < n.size(); i += 2) EXPECT_EQ(-200, n[i].y) << i;
        } else {
            EXPECT_EQ(-200, n[1].y);
            EXPECT_EQ(200, n[3].y);
        }
    }
}

TEST_F(Arc3Test, SLineAndWaveLineFromSamples) {
    CCurveNodeList samples;
    samples.AddTail(CurveNode(0, 0, 0, 0));
    samples.AddTail(CurveNode(1000, 0, 0, 0));
    CArc3 s;
    ASSERT_TRUE(s.RebuildFromSamples(CArc3::kModeSLine, samples));
    ExpectNodes({{0, 0, 0}, {250, -200, 2}, {500, 0, 0}, {750, 200, 2}, {1000, 0, 0}}, s, "S-line");

    CArc3 wave;
    wave.m_params[1].forward = 0;
    samples.AddTail(CurveNode(2000, 0, 0, 0));
    ASSERT_TRUE(wave.RebuildFromSamples(CArc3::kModeWave, samples));
    ExpectNodes({{0, 0, 0}, {500, 330, 2}, {1000, 0, 0}, {1500, 330, 2}, {2000, 0, 0}}, wave, "wave");

    CCurveNodeList one;
    one.AddTail(CurveNode(0, 0, 0, 0));
    EXPECT_FALSE(wave.RebuildFromSamples(CArc3::kModeWave, one));
    EXPECT_EQ(5, wave.GetNodeCount());
}

TEST(Arc3Storage, ModeRecordsFollowTheCurveBody) {
    CArc3 arc;
    const Bytes stored = Store(&arc);
    Bytes tail = Bytes(8, 0);
    Append(tail, {0, 0, 0, 0, 0, 0, 0x24, 0x40, 0x9A, 0x99, 0x99, 0x99, 0x99, 0x99, 0xC9, 0x3F, 1, 0, 0, 0});
    Append(tail, {0, 0, 0, 0, 0, 0, 0x14, 0x40, 0x1F, 0x85, 0xEB, 0x51, 0xB8, 0x1E, 0xD5, 0x3F, 1, 0, 0, 0});
    Append(tail, {0, 0, 0, 0, 0, 0, 0x24, 0x40, 0x1F, 0x85, 0xEB, 0x51, 0xB8, 0x1E, 0xD5, 0x3F, 1, 0, 0, 0});
    ASSERT_EQ(68u, tail.size());
    EXPECT_TRUE(std::equal(tail.begin(), tail.end(), stored.end() - 68));

    CArc3 shaped;
    FillNodes(shaped, {{1, 2, 0}, {3, 4, 2}, {5, 6, 0}});
    shaped.m_nArcMode = 2;
    shaped.m_params[0].length = 7.5;
    shaped.m_params[2].forward = 0;
    std::unique_ptr<CObject> read(Load(Store(&shaped), RUNTIME_CLASS(CArc3)));
    auto* a = dynamic_cast<CArc3*>(read.get());
    ASSERT_NE(nullptr, a);
    EXPECT_EQ(CArc3::kTypeCode, GetObjectType(a));
    ExpectNodes({{1, 2, 0}, {3, 4, 2}, {5, 6, 0}}, *a, "read back");
    EXPECT_EQ(2, a->m_nArcMode);
    EXPECT_EQ(7.5, a->m_params[0].length);
    EXPECT_EQ(0, a->m_params[2].forward);

    Bytes bad = Store(&shaped);
    bad[bad.size() - 68] = 1;
    EXPECT_THROW(Load(bad, RUNTIME_CLASS(CArc3)), CArchiveException);
}

TEST(Arc3Params, ModeListTexts) {
    const char* texts[] = {"普通型", "S型线", "波浪线", "拱型线"};
    for (int mode = 0; mode <= CArc3::kShapedModes; ++mode)
        EXPECT_EQ(LoadResString(CArc3::kModeNameIds[mode], 0), texts[mode]) << "mode " << mode;
}

TEST(Arc3Params, CopyTakesOneFieldAtATime) {
    CArc3 a, b;
    a.m_nArcMode = b.m_nArcMode = 1;
    b.m_params[0].length = 12.0;
    b.m_params[0].heightRatio = 0.1;
    EXPECT_EQ(1, a.CopyParamsChanged(&b, 0));
    EXPECT_EQ(12.0, a.m_params[0].length);
    EXPECT_EQ(0.2, a.m_params[0].heightRatio);
    EXPECT_EQ(1, a.CopyParamsChanged(&b, 0));
    EXPECT_EQ(0.1, a.m_params[0].heightRatio);
    EXPECT_EQ(0, a.CopyParamsChanged(&b, 0));

    CArc3 c;
    c.m_nArcMode = 3;
    c.m_params[1].length = 2.0;
    EXPECT_EQ(1, a.CopyParamsChanged(&c, 0));  // another mode: everything
    EXPECT_EQ(3, a.m_nArcMode);
    EXPECT_EQ(2.0, a.m_params[1].length);
    EXPECT_EQ(10.0, a.GetModeParam1());

    CArc3 fromTemplate(c);
    EXPECT_EQ(3, fromTemplate.m_nArcMode);
    std::unique_ptr<CObject> clone(CloneObject(&c));
    ASSERT_NE(nullptr, dynamic_cast<CArc3*>(clone.get()));
    EXPECT_EQ(2.0, static_cast<CArc3*>(clone.get())->m_params[1].length);
}

TEST(Arc3Ranges, SegmentRangeCoversTheArcsAtANode) {
    CArc3 arc;
    FillNodes(arc, {{0, 0, 0}, {50, 20, 2}, {100, 0, 0}, {150, 20, 2}, {200, 0, 0}, {300, 0, 0}});
    struct Row {
        int node, first, last;
    } rows[] = {{0, 0, 2}, {1, 0, 2}, {2, 0, 4}, {4, 2, 5}, {5, 4, 5}};
    for (const Row& r : rows) {
        POSITION f = nullptr, l = nullptr;
        ASSERT_EQ(1, arc.GetSegmentRange(NodeAt(arc, r.node), &f, &l));
        EXPECT_EQ(r.first, arc.GetNodeIndex(f)) << "node " << r.node;
        EXPECT_EQ(r.last, arc.GetNodeIndex(l)) << "node " << r.node;
    }
    EXPECT_EQ(0, arc.IsLastNodeCorner());
    arc.RemoveLastNode();
    EXPECT_EQ(1, arc.IsLastNodeCorner());
}

TEST_F(Arc3Test, StrokeDrawsArcsThroughTheirMiddles) {
    Painter p;
    CArc3 arc;
    FillNodes(arc, {{0, 100, 0}, {100, 0, 2}, {200, 100, 0}, {200, 150, 0}});
    arc.RecalcBoundsFromNodes(TRUE);
    arc.DrawAll(&p.ctx);
    ASSERT_EQ(1, p.Count("Polyline"));
    const GdiCall* line = nullptr;
    for (const GdiCall& c : p.dc.Calls())
        if (c.name == "Polyline") line = &c;
    ASSERT_NE(nullptr, line);
    // Points along the half circle, then the straight line: more than the
    // four nodes.
    ASSERT_FALSE(line->args.empty());
    EXPECT_GT(line->args[0], 20);
}

// ---- splitting ---------------------------------------------------------------------

std::vector<CArc3*> Pieces(CGroup& g) {
    std::vector<CArc3*> out;
    for (POSITION pos = g.m_members.GetHeadPosition(); pos;)
        out.push_back(dynamic_cast<CArc3*>(g.m_members.GetNext(pos)));
    return out;
}

void MakeLine(CArc3& arc, int length) {
    FillNodes(arc, {{0, 0, 0}, {length, 0, 0}});
    arc.m_nArcMode = 2;
    arc.RecalcBoundsFromNodes(TRUE);
}

TEST_F(Arc3Test, CutAtAFractionOfALine) {
    struct Row {
        int length;
        double f;
        int cutAt;
    } rows[] = {{2000, 0.25, 500}, {1000, 0.3, 300}, {1000, 0.0005, -1}, {1000, 0.9995, -1}};
    for (const Row& r : rows) {
        CArc3 line;
        MakeLine(line, r.length);
        line.m_style.colour = 0x00FF00;
        std::unique_ptr<CGroup> g(line.SplitAtFraction(r.f));
        if (r.cutAt < 0) {
            // A cut snapped onto an end node leaves a single piece.
            EXPECT_EQ(nullptr, g) << r.f;
            continue;
        }
        ASSERT_NE(nullptr, g) << r.f;
        const std::vector<CArc3*> p = Pieces(*g);
        ASSERT_EQ(2u, p.size());
        ExpectNodes({{0, 0, 0}, {r.cutAt, 0, 0}}, *p[0], "first piece");
        ExpectNodes({{r.cutAt, 0, 0}, {r.length, 0, 0}}, *p[1], "second piece");
        for (CArc3* a : p) {
            EXPECT_EQ(0, a->m_nArcMode);
            EXPECT_EQ(0x00FF00u, a->m_style.colour);
        }
    }
}

TEST_F(Arc3Test, CutInsideAnArcKeepsTheCircle) {
    CArc3 arc;
    FillNodes(arc, {{0, 100, 0}, {100, 0, 2}, {200, 100, 0}});
    arc.RecalcBoundsFromNodes(TRUE);
    std::unique_ptr<CGroup> g(arc.SplitAtFraction(0.25));
    ASSERT_NE(nullptr, g);
    const std::vector<CArc3*> p = Pieces(*g);
    ASSERT_EQ(2u, p.size());
    for (CArc3* piece : p) {
        ASSERT_EQ(3, piece->GetNodeCount());
        EXPECT_EQ((std::vector<int>{0, 2, 0}), Kinds(*piece));
        for (const Node& n : Nodes(*piece)) EXPECT_NEAR(100.0, std::hypot(n.x - 100.0, n.y - 100.0), 1.5);
    }
    EXPECT_EQ(Nodes(*p[0]).back().x, Nodes(*p[1]).front().x);
    EXPECT_NEAR(0.25 * arc.GetLength(), p[0]->GetLength(), 2.0);
}

TEST_F(Arc3Test, DivideIntoEqualPartsAndRefusals) {
    CArc3 line;
    MakeLine(line, 900);
    std::unique_ptr<CGroup> three(line.SplitAtFraction(3.9));
    ASSERT_NE(nullptr, three);
    const std::vector<CArc3*> p = Pieces(*three);
    ASSERT_EQ(3u, p.size());
    for (size_t i = 0; i < p.size(); ++i) {
        EXPECT_EQ(static_cast<int>(i) * 300, Nodes(*p[i]).front().x);
        EXPECT_EQ(static_cast<int>(i + 1) * 300, Nodes(*p[i]).back().x);
    }
    for (double f : {1.0, 1.5, 0.0, -2.0}) {
        std::unique_ptr<CGroup> none(line.SplitAtFraction(f));
        EXPECT_EQ(nullptr, none) << f;
    }

    // Integer nodes closer than one unit coincide: no segment can be cut,
    // even when the stored bounds claim an extent.
    CArc3 tiny;
    FillNodes(tiny, {{5, 5, 0}, {5, 5, 0}, {5, 5, 2}, {5, 5, 0}});
    tiny.m_header.bounds = RECT{0, 0, 10, 10};
    std::unique_ptr<CGroup> tinyPieces(tiny.SplitAtFraction(0.5));
    EXPECT_EQ(nullptr, tinyPieces);

    CArc3 broken;  // an arc middle followed by another middle
    FillNodes(broken, {{0, 0, 0}, {500, 100, 2}, {1000, 0, 2}, {2000, 0, 0}});
    broken.RecalcBoundsFromNodes(TRUE);
    std::unique_ptr<CGroup> brokenPieces(broken.SplitAtFraction(0.9));
    EXPECT_EQ(nullptr, brokenPieces);
}

}  // namespace

namespace {

TEST_F(Arc3Test, TangentContinuationOfTheArcTool) {
    // A half circle from (0, 0) over (100, -100) to (200, 0), then the point
    // just entered at (300, 100).
    CArc3 arc;
    FillNodes(arc, {{0, 0, 0}, {100, -100, 2}, {200, 0, 0}, {300, 100, 2}});
    ASSERT_EQ(1, arc.CompleteArcInput(nullptr, 0));
    EXPECT_EQ((std::vector<int>{0, 2, 0, 2, 0}), Kinds(arc));
    EXPECT_EQ(1, arc.m_nodes.GetAt(NodeAt(arc, 2)).code2 & 1);
    // The new arc leaves (200, 0) along the tangent of the first: straight
    // down, so its middle lies below the chord's start.
    const CurveNode& middle = arc.m_nodes.GetAt(NodeAt(arc, 3));
    EXPECT_GT(middle.y, 0);

    // The re-fit of the first arc needs the arc-start mark set above.
    EXPECT_EQ(1, arc.CompleteCurveInput(nullptr, 0));
    EXPECT_EQ(kNodeArcMiddle, arc.m_nodes.GetAt(NodeAt(arc, 1)).code);

    CArc3 odd;
    FillNodes(odd, {{0, 0, 0}, {100, -100, 2}, {200, 0, 0}});
    EXPECT_EQ(0, odd.CompleteArcInput(nullptr, 0));
    EXPECT_EQ(0, odd.CompleteCurveInput(nullptr, 0));
}

}  // namespace

}  // namespace test_file_objects_arc3_test
