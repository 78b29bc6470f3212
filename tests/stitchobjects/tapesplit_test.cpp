// Cutting tapes at trims, the tidying helpers, needle layers and the
// recognition hand-off.
#include "tests/stitchobjects/tapetestsupport.h"

#include "document/layer.h"
#include "engines/stitchrecognizer.h"
#include "objects/group.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/curves/polyline.h"
#include "stitchobjects/fillobjects.h"
#include "stitchobjects/tape/tapesplit.h"

namespace test_file_stitchobjects_tapesplit_test {

using namespace tapetest;

namespace {

// Lists the blocks of each tape in list order, so a whole split can be compared in one
// expectation. The cast is unchecked: the list may hold nothing but CTape objects.
std::vector<std::vector<Block>> Pieces(CObList& list) {
    std::vector<std::vector<Block>> out;
    for (POSITION p = list.GetHeadPosition(); p;) out.push_back(BlocksOf(static_cast<CTape*>(list.GetNext(p))->m_stitch));
    return out;
}

// With a limit of 3, a run of jumps cuts the tape only if it is long enough and has stitches on
// both sides. Two jumps are too few, and runs at the beginning or the end leave one piece.
TEST(TapeSplit, CutsAtRunsOfJumps) {
    struct Row {
        const char* name;
        std::vector<Point> points;
        size_t pieces;
    };
    const std::vector<Row> rows = {
        {"three jumps inside", {S(0, 0), S(1, 0), J(2, 0), J(3, 0), J(4, 0), S(5, 0), S(6, 0)}, 2},
        {"two jumps", {S(0, 0), S(1, 0), J(2, 0), J(3, 0), S(5, 0), S(6, 0)}, 1},
        {"three jumps beginning the block", {J(2, 0), J(3, 0), J(4, 0), S(5, 0), S(6, 0)}, 1},
        {"three jumps ending the design", {S(0, 0), S(1, 0), S(2, 0), J(3, 0), J(4, 0), J(5, 0)}, 1},
    };
    for (const Row& row : rows) {
        CTape tape;
        tape.m_stitch.Blocks().AddTail(BlockOf(0, row.points));
        CObList out;
        // The answer is 1 even if nothing was cut: the single piece still goes to the output list,
        // and the source tape is left without blocks.
        EXPECT_EQ(tape.SplitTapeAtTrims(out, 3), 1) << row.name;
        EXPECT_EQ(static_cast<size_t>(out.GetCount()), row.pieces) << row.name;
        EXPECT_TRUE(tape.m_stitch.Blocks().IsEmpty()) << row.name;
        if (row.pieces == 2) {
            auto* first = static_cast<CTape*>(out.GetHead());
            auto* second = static_cast<CTape*>(out.GetTail());
            // The cut is noted on the piece before it. The last piece has no cut after it and
            // keeps 0.
            EXPECT_EQ(first->m_link.CutMode, 1);
            EXPECT_EQ(second->m_link.CutMode, 0);
            // The three jumps belong to neither piece. The bounds are those of the piece alone:
            // its stitches end at x 1, while the whole tape reached 6.
            EXPECT_EQ(BlocksOf(first->m_stitch), (std::vector<Block>{{0, {S(0, 0), S(1, 0)}}}));
            EXPECT_EQ(first->m_header.bounds.right, 1);
        }
        out.RemoveAndDeleteAll();
    }
    CTape empty;
    CObList out;
    // A tape without blocks answers 0.
    EXPECT_EQ(empty.SplitTapeAtTrims(out, 3), 0);
}

// There are no jumps here, so the block borders alone make the cut. The middle block holds just a
// function point and gets no tape of its own, which leaves two tapes from three blocks.
TEST(TapeSplit, ColourBlocksBecomeTapesAndTheChangeBlockGoes) {
    CTape tape;
    tape.m_stitch.Blocks().AddTail(BlockOf(0, {S(0, 0), S(1, 0)}));
    tape.m_stitch.Blocks().AddTail(BlockOf(1, {F(4, 1, 0)}));
    tape.m_stitch.Blocks().AddTail(BlockOf(1, {S(2, 0), S(3, 0)}));
    CObList out;
    ASSERT_EQ(tape.SplitTapeAtTrims(out, 3), 1);
    EXPECT_EQ(Pieces(out), (std::vector<std::vector<Block>>{{{0, {S(0, 0), S(1, 0)}}}, {{1, {S(2, 0), S(3, 0)}}}}));
    out.RemoveAndDeleteAll();
}

// An object without stitches cannot stand alone. The first has no stitched object before it and
// joins the one after it, yet its block goes behind the stitches, not in front. The third then
// joins the same object, giving the order 2, 0, 2.
TEST(TapeSplit, CodeOnlyObjectsJoinANeighbour) {
    CObList list;
    list.AddTail(new CTape(BlockOf(0, {F(3, 0, 0)}), TRUE));
    list.AddTail(new CTape(BlockOf(2, {S(0, 0)}), TRUE));
    list.AddTail(new CTape(BlockOf(2, {F(10, 0, 0)}), TRUE));
    MergeCodeOnlyObjects(list);
    ASSERT_EQ(list.GetCount(), 1);
    EXPECT_EQ(Pieces(list), (std::vector<std::vector<Block>>{{{2, {S(0, 0)}}, {0, {F(3, 0, 0)}}, {2, {F(10, 0, 0)}}}}));
    list.RemoveAndDeleteAll();
}

// Needles count from zero in the blocks and the colour table but from one in the layer names:
// block colour 2 gives the layer numbered 3 with colours[2]. Needle 1 has no objects and gets no
// layer. The group has no needle and goes to a last layer of its own.
TEST(TapeSplit, NeedleLayers) {
    CObList objects, layers;
    objects.AddTail(new CTape(BlockOf(0, {S(0, 0)}), TRUE));
    objects.AddTail(new CTape(BlockOf(0, {S(1, 0)}), TRUE));
    objects.AddTail(new CTape(BlockOf(2, {S(2, 0)}), TRUE));
    objects.AddTail(new CGroup);
    COLORREF colours[100] = {};
    colours[2] = RGB(1, 2, 3);
    DistributeToNeedleLayers(objects, layers, colours);
    // The objects are moved, not shared: the source list ends up empty.
    EXPECT_TRUE(objects.IsEmpty());
    ASSERT_EQ(layers.GetCount(), 3);
    POSITION p = layers.GetHeadPosition();
    auto* a = static_cast<CLayer*>(layers.GetNext(p));
    auto* b = static_cast<CLayer*>(layers.GetNext(p));
    auto* c = static_cast<CLayer*>(layers.GetNext(p));
    EXPECT_EQ(a->m_strName, CString("针头 1 层"));
    EXPECT_EQ(a->m_objects.GetCount(), 2);
    EXPECT_EQ(b->m_strName, CString("针头 3 层"));
    EXPECT_EQ(b->m_colour, RGB(1, 2, 3));
    EXPECT_EQ(c->m_strName, CString("非针法层"));
    layers.RemoveAndDeleteAll();
}

// A recognizer that gives three tapes.
class ThreeObjects : public CStitchRecognizer {
public:
    using CStitchRecognizer::CStitchRecognizer;
    // Ignores the tape and the position. It notes what the base class was set up with and adds
    // three tapes of one stitch each, at x 0, 1 and 2. The return value matches the number added.
    int RecognizeTape(const CTape*, CObList& results, POSITION) override {
        s_count = m_nPointCount;
        s_factor = m_dScaleFactor;
        for (int i = 0; i < 3; ++i) results.AddTail(new CTape(BlockOf(0, {S(i, 0)}), TRUE));
        return 3;
    }
    // Has the form SetStitchRecognizerMaker takes and passes both arguments on to the inherited
    // constructor.
    static std::unique_ptr<CStitchRecognizer> Make(CWnd* w, int n) { return std::make_unique<ThreeObjects>(w, n); }
    // Static because the test never holds the recognizer itself and can read the values only
    // through the class.
    static inline int s_count = 0;
    static inline double s_factor = 0;
};

TEST(TapeSplit, RecognitionHandsOverToTheEngine) {
    CTape tape(BlockOf(0, {S(0, 0), S(1, 0), S(2, 0)}), TRUE);
    tape.m_link.CutMode = 1;
    tape.m_link.LockMode = 2;
    const StitchRecognizerMaker old = SetStitchRecognizerMaker(&ThreeObjects::Make);
    // The caller owns the returned object, and the unique_ptr deletes it on each way out.
    std::unique_ptr<CObject> result(tape.Recognize());
    SetStitchRecognizerMaker(old);
    auto* group = dynamic_cast<CGroup*>(result.get());
    ASSERT_NE(group, nullptr);
    // Several results come back as one group.
    ASSERT_EQ(group->m_members.GetCount(), 3);
    EXPECT_EQ(ThreeObjects::s_count, 3);
    EXPECT_EQ(ThreeObjects::s_factor, 10.0);
    // The link settings of the source are not copied to every member. LockMode 2 must turn up on
    // exactly one, whichever it is, and CutMode 1 on the last, where the stitching ends.
    int withLink = 0;
    for (POSITION p = group->m_members.GetHeadPosition(); p;) {
        auto* t = static_cast<CTape*>(group->m_members.GetNext(p));
        withLink += t->m_link.LockMode == 2 ? 1 : 0;
    }
    EXPECT_EQ(withLink, 1);
    EXPECT_EQ(static_cast<CTape*>(group->m_members.GetTail())->m_link.CutMode, 1);
    EXPECT_EQ(BlocksOf(tape.m_stitch).size(), 1u);  // the tape stays
}

// A converter that always reports failure and touches neither object.
int FailConversion(CStitchFill*, CStitchFill*) { return 0; }

// Two jumps make a satin a candidate, one does not. Only the first object may change, and the new
// one must take its place in the list.
TEST(TapeSplit, SatinsWithSeveralJumpsBecomeJumpSatins) {
    CObList list;
    auto* multi = new CSatin;
    multi->m_stitch.Blocks().AddTail(BlockOf(0, {S(0, 0), J(1, 0), J(2, 0), S(3, 0)}));
    const POINT rail1[] = {{0, 0}, {300, 0}}, rail2[] = {{0, 100}, {300, 100}};
    multi->AddGuide(new CPolyLine(rail1, 2), kRoleOutline);
    multi->AddGuide(new CPolyLine(rail2, 2), kRoleOutline);
    multi->m_header.bounds = {1, 2, 3, 4};
    auto* single = new CSatin;
    single->m_stitch.Blocks().AddTail(BlockOf(0, {S(0, 0), J(1, 0), S(3, 0)}));
    list.AddTail(multi);
    list.AddTail(single);
    // When the converter fails, nothing is counted and the original object stays in the list.
    EXPECT_EQ(ConvertMultiJumpSatins(list, &FailConversion), 0);
    EXPECT_EQ(list.GetHead(), multi);
    // Without a second argument the default converter runs. From here on the test reaches the
    // result through the list and no longer through multi.
    EXPECT_EQ(ConvertMultiJumpSatins(list), 1);
    auto* converted = dynamic_cast<CJumpSat*>(list.GetHead());
    ASSERT_NE(converted, nullptr);
    EXPECT_EQ(converted->m_header.type, 205);
    EXPECT_EQ(converted->m_header.bounds.right, 3);
    // Both jumps and both outline guides must survive the change of type.
    EXPECT_EQ(converted->m_stitch.CountPointsOfKind(kPointJump, 0), 2);
    EXPECT_EQ(converted->CountGuidesOfRole(kRoleOutline), 2);
    EXPECT_EQ(list.GetTail(), single);
    list.RemoveAndDeleteAll();
}

}  // namespace

}  // namespace test_file_stitchobjects_tapesplit_test
