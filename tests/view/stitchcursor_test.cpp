// The stitch cursor's numbering over a whole design, its status text, and
// how it stays valid after edits, purges and regeneration.
#include "tests/view/stitchcursor_fixture.h"

#include "foundation/settings.h"
#include "foundation/units.h"
#include "machine/needlepattern.h"
#include "objects/dispatch/objectdispatch.h"

namespace test_file_view_stitchcursor_test {

using namespace cursortest;

namespace {

// Two layers (the second hidden): a group of two runs, a tape with a trim
// and a needle-arrangement point, and a run with three points deleted but
// not purged; a run in the hidden layer.
class DesignTest : public CursorTest {
protected:
    void SetUp() override {
        CursorTest::SetUp();
        // The numbers run on through the group as 1 to 5 and 6 to 9, through the tape as 10 to 15,
        // through the points left in the run as 16 to 20, and through the hidden layer as 21 to
        // 24.
        auto* group = new CGroup;
        group->AddObject(MakeRun({Line(5, 1000, 1000, 100)}));
        group->AddObject(MakeRun({Line(4, 1000, 2000, 100)}));
        group->RecalcBounds();
        Add(group);
        Add(MakeTape({Block({St(1000, 3000), Pt(kPointFunctionCode, kCodeTrim, 0, 0), St(1100, 3000),
                             Pt(kPointArrangement, 1, 0, 0), St(1200, 3000), St(1300, 3000)})}));
        run = Add(MakeRun({Line(8, 1000, 4000, 100)}));
        // Points 2, 4 and 6 of the run are deleted.
        int i = 0;
        auto& pts = static_cast<CNeedleStitch*>(run->m_stitch.Blocks().GetHead())->Points();
        for (POSITION p = pts.GetHeadPosition(); p; ++i) {
            NeedlePoint& pt = pts.GetNext(p);
            // The index starts at 0, so 1, 3 and 5 are the second, fourth and sixth point. The
            // points left are 1, 3, 5, 7 and 8.
            if (i == 1 || i == 3 || i == 5) pt.SetIgnored(1);
        }
        Finish(run->m_stitch);
        Add(MakeRun({Line(4, 1000, 5000, 100)}), AddLayer(false));
    }
    static constexpr int kTotal = 5 + 4 + 6 + 5 + 4;
    CRun* run = nullptr;
};

TEST_F(DesignTest, NumberingCountsEveryKindSkipsDeletedAndIncludesHiddenLayers) {
    Cur().Reset(0);
    EXPECT_EQ(Total(), kTotal);
    EXPECT_EQ(Number(), kTotal) << "no mark: the last stitch";
    for (int n = 1; n <= kTotal; ++n) {
        ObjectPath path;
        ASSERT_TRUE(doc.PathToStitchNumber(path, n)) << n;
        Cur().MarkCurrent(0);
        ASSERT_EQ(Cur().GoToStitch(n), 1) << n;
        // The document and the cursor find the stitch separately; equal paths show that they
        // number the design in the same way.
        EXPECT_TRUE(Cur().m_state.path.Equals(path)) << n;
        EXPECT_FALSE(Cur().GetCurrentPoint()->IsIgnored()) << n;
        // Counts up to the marked point, so it gives n only when the mark sits on the stitch the
        // cursor claims.
        EXPECT_EQ(doc.CountStitchesToMark(), n) << n;
        EXPECT_EQ(CountFlagged(kPointSelected), 1) << "one mark in the design at " << n;
        Cur().Recount(0);
        EXPECT_EQ(Number(), n);
        EXPECT_EQ(Total(), kTotal);
    }
    EXPECT_EQ(Cur().GoToStitch(kTotal + 1), 0);
    EXPECT_EQ(Cur().GoToStitch(0), 0);
}

TEST_F(DesignTest, RecountAfterPurgeKeepsEveryNumber) {
    // The numbers cover the first stitch, the last of the group, one inside the tape, two in the
    // run with deleted points and the last one in the hidden layer.
    for (int n : {1, 9, 12, 17, 20, kTotal}) {
        Cur().Reset(0);
        Cur().MarkCurrent(0);
        ASSERT_EQ(Cur().GoToStitch(n), 1);
        Cur().RecountAfterPurge();
        // Deleted points had no number, so dropping them from the list moves the stitches behind
        // them to other places but leaves their numbers alone. Stitch 17 is the run's third point
        // before the purge and its second afterwards.
        EXPECT_EQ(Number(), n);
        EXPECT_EQ(Total(), kTotal);
        EXPECT_FALSE(run->m_stitch.HasIgnored());
    }
    EXPECT_EQ(run->m_stitch.GetPointCount(), 5);
}

// ---------------------------------------------------------------- status text

TEST_F(CursorTest, StatusTextBySwitches) {
    const int savedUnit = g_nDisplayUnit;
    g_nDisplayUnit = kUnitMM;
    // Stitch 1 has colour 0. Stitches 2 and 3 share a block of colour 2, which the text shows as
    // needle 3, since needles are shown counting from 1.
    CRun* run = Add(MakeRun({Line(1, 1000, 1000, 0), Block({St(1347, 1000), Pt(kPointArrangement, 0, 0, 0)}, 2)}));
    // Two patterns without names. Code 2 still finds one of them and code 3 is beyond the list,
    // while code 0 has a text of its own that depends on the output format.
    doc.m_output.schiffli.npList.patterns.resize(2);
    Cur().Reset(0);
    ASSERT_EQ(Total(), 3);
    const CString typeName = GetObjectTypeName(GetObjectType(run));
    NeedlePoint* arrangement = PointNo(3);
    const std::string arrangementName(arrangement->GetName(0));
    struct Row {
        const char* name;
        // A sum of bits, one for each part of the text: 1 label, 2 count, 4 object type, 8 point
        // name, 16 coordinates, 32 step length and 64 needle.
        int switches;
        int number;
        int format;
        int code;
        std::string expected;
    };
    // The step is the distance from the stitch before: 1347 - 1000 = 347 units, or 3.47 mm, shown
    // as 3.5mm. The first stitch has none before it and an arrangement point has no step, so for
    // those the part is left out together with its comma.
    const Row rows[] = {
        {"label and type", 1 | 4, 1, 2200, 0, "针迹: " + std::string(typeName)},
        {"count and step", 2 | 32, 2, 2200, 0, "2/3,针步:3.5mm"},
        {"first stitch has no step", 2 | 32, 1, 2200, 0, "1/3"},
        {"coordinates", 16, 2, 2200, 0,
         "[" + std::string(FormatUnitValueInt(1347, true)) + "," + std::string(FormatUnitValueInt(1000, true)) + "]"},
        {"needle of the block", 64, 2, 2200, 0, "针头:3"},
        {"null pattern of format 2105", 8, 3, 2105, 0, arrangementName + "(Null)"},
        {"null pattern of format 2100", 8, 3, 2100, 0, arrangementName + "(Null)"},
        {"full pattern elsewhere", 8, 3, 2200, 0, arrangementName + "(4/4)"},
        {"pattern beyond the list", 8, 3, 2200, 3, arrangementName + "(Invalid)"},
        {"pattern without a name", 8, 3, 2200, 2, arrangementName + "(2/4)"},
        {"arrangement has no step", 2 | 32, 3, 2200, 0, "3/3"},
    };
    for (const Row& r : rows) {
        main.m_nStitchIndicatorID = r.switches;
        doc.m_output.machine.nDataFormat = r.format;
        // The one point is given another code for each row; its number and address stay the same,
        // so the pointer taken before the loop remains good.
        arrangement->code = static_cast<BYTE>(r.code);
        Cur().MarkCurrent(0);
        ASSERT_EQ(Cur().GoToStitch(r.number), 1);
        CString text;
        Cur().GetStatusText(text);
        EXPECT_EQ(std::string(text), r.expected) << r.name;
    }
    g_nDisplayUnit = savedUnit;
}

TEST_F(CursorTest, FunctionCodesOnlyShowCountsAndNames) {
    Add(MakeTape({Block({Pt(kPointFunctionCode, kCodeTrim, 0, 0), Pt(kPointFunctionCode, 3, 0, 0)})}));
    Cur().Reset(0);
    ASSERT_EQ(Total(), 2);
    // Neither point is a real stitch, so there is nothing to take coordinates or a step from. The
    // switches 16 and 32 are on below and must add nothing.
    EXPECT_EQ(Cur().GetRealStitchPointAt(Cur().m_state.path), nullptr);
    main.m_nStitchIndicatorID = 2 | 8 | 16 | 32;
    CString text;
    Cur().GetStatusText(text);
    EXPECT_EQ(std::string(text), "2/2," + std::string(PointNo(2)->GetName(0)));
}

TEST_F(CursorTest, WithoutACurrentPointTheTextEndsAfterTheCount) {
    Cur().Reset(0);
    ASSERT_EQ(Total(), 0);
    struct Row {
        int switches;
        std::string expected;
    };
    // In an empty design the label is dropped too, even when its switch is on; the count is the
    // one part that can appear.
    const Row rows[] = {{1 | 2, "0/0"}, {1, ""}, {1 | 2 | 4 | 8 | 64, "0/0"}};
    for (const Row& r : rows) {
        main.m_nStitchIndicatorID = r.switches;
        CString text;
        Cur().GetStatusText(text);
        EXPECT_EQ(std::string(text), r.expected) << r.switches;
    }
}

// ---------------------------------------------------------------- staying valid

TEST_F(CursorTest, RefreshClampsToTheNewTotal) {
    CRun* run = Add(MakeRun({Line(10, 1000, 1000, 100)}));
    Cur().Reset(0);
    ASSERT_EQ(Cur().GoToStitch(8), 1);
    // The mark is taken off while its point still exists, since the loop below removes stitches 6
    // to 10 and with them the cursor's stitch 8.
    Cur().MarkCurrent(0);
    auto& pts = static_cast<CNeedleStitch*>(run->m_stitch.Blocks().GetHead())->Points();
    for (int i = 0; i < 5; ++i) pts.RemoveTail();
    Cur().Refresh(0, nullptr);
    EXPECT_EQ(Total(), 5);
    // The old number 8 is past the new total and is cut down to it.
    EXPECT_EQ(Number(), 5);
    EXPECT_EQ(Cur().GetCurrentPoint(), PointNo(5));
    EXPECT_EQ(CountFlagged(kPointSelected), 1);
    // Current 1 keeps the first stitch; an empty design empties everything.
    Cur().MarkCurrent(0);
    Cur().GoToStitch(1);
    Cur().Refresh(0, nullptr);
    EXPECT_EQ(Number(), 1);
    pts.RemoveAll();
    Cur().Refresh(0, nullptr);
    EXPECT_EQ(Total(), 0);
    EXPECT_EQ(Number(), 0);
    // In an empty design the path must not keep a position either, as it would refer to a point
    // that is gone.
    EXPECT_EQ(Cur().m_state.path.layerPos, nullptr);
}

TEST_F(CursorTest, GoingToTheLastStitchFindsTheFirstAgain) {
    // Objects put into an earlier layer that held no stitches bring the
    // design a new first stitch.
    CLayer* earlier = new CLayer(CString("E"));
    earlier->m_flags[CLayer::kVisible] = 1;
    doc.m_layers.AddHead(earlier);
    Add(MakeRun({Line(3, 1000, 1000, 100)}));
    Cur().Reset(0);
    ASSERT_EQ(Total(), 3);
    Add(MakeRun({Line(2, 1000, 500, 100)}), earlier);
    Cur().MarkCurrent(0);
    // The new object comes first in the layer order, so its stitches take 1 and 2 and the old ones
    // move to 3 to 5. Moving to the last stitch has to notice this and bring the total to 5.
    Cur().GoToLastStitch(0);
    EXPECT_EQ(Total(), 5);
    EXPECT_EQ(Number(), 5);
    Cur().GoToStart(0);
    // A cursor that still held the old first stitch would land on what is now number 3.
    EXPECT_EQ(Number(), 1);
    EXPECT_EQ(Cur().GetCurrentPoint(), PointNo(1));
    EXPECT_EQ(CountFlagged(kPointSelected), 1);
}

TEST_F(CursorTest, RegenerationKeepsTheRelativePlace) {
    struct Row {
        const char* name;
        int before;    // point of the 10
        int expected;  // point of the 25 afterwards
    };
    // The place is kept as a share of the way through the run. Point 7 of 10 has 6 of 9 gaps
    // behind it, which is 16 of 24 in the new run and so gives point 17; the ends stay ends.
    const Row rows[] = {{"between", 7, 17}, {"first", 1, 1}, {"last", 10, 25}};
    for (const Row& r : rows) {
        while (!layer->m_objects.IsEmpty()) delete layer->m_objects.RemoveHead();
        Add(MakeRun({Line(3, 0, 500, 100)}));
        CRun* run = Add(MakeRun({Line(10, 1000, 1000, 100)}));
        Add(MakeRun({Line(3, 0, 3000, 100)}));
        Cur().Reset(0);
        Cur().MarkCurrent(0);
        ASSERT_EQ(Cur().GoToStitch(3 + r.before), 1);
        StitchRegenMemo memo;
        memo.objects.Add(run);
        // The call comes in pairs with the same memo: with 0 before the object changes, to note
        // the place, and with 1 afterwards, to find it again. The object has to be in the memo
        // before the first call.
        ASSERT_EQ(Cur().KeepPositionOnRegenerate(memo, 0, 0), 1);
        // This removes the very point the cursor stood on, so the second call can work only from
        // what the memo holds.
        run->m_stitch.RemoveAll();
        run->m_stitch.Blocks().AddTail(Line(25, 1000, 1000, 40));
        Finish(run->m_stitch);
        ASSERT_EQ(Cur().KeepPositionOnRegenerate(memo, 1, 0), 1);
        EXPECT_EQ(Total(), 31) << r.name;
        // The run in front holds 3 stitches, hence the offset of 3 on both sides of the
        // regeneration.
        EXPECT_EQ(Number(), 3 + r.expected) << r.name;
        EXPECT_EQ(Cur().GetCurrentPoint(), PointNo(3 + r.expected)) << r.name;
        EXPECT_EQ(CountFlagged(kPointSelected), 1) << r.name;
    }
}

TEST_F(CursorTest, RegeneratingSeveralObjectsGoesToTheNearestElementLeft) {
    // The runs hold 1 to 3, 4 to 7 and 8 to 12.
    CRun* a = Add(MakeRun({Line(3, 0, 500, 100)}));
    CRun* b = Add(MakeRun({Line(4, 0, 1000, 100)}));
    CRun* c = Add(MakeRun({Line(5, 0, 1500, 100)}));
    auto regenerate = [&](std::initializer_list<CRun*> objects, int start) {
        Cur().Reset(0);
        Cur().MarkCurrent(0);
        Cur().GoToStitch(start);
        StitchRegenMemo memo;
        for (CRun* r : objects) memo.objects.Add(r);
        Cur().KeepPositionOnRegenerateMany(memo, 0, 0);
        for (CRun* r : objects) {
            // The new run gets as many points as the old one, so the numbers stay the same for the
            // calls that follow.
            const int n = r->m_stitch.GetPointCount();
            r->m_stitch.RemoveAll();
            r->m_stitch.Blocks().AddTail(Line(n, 0, 2000, 10));
            Finish(r->m_stitch);
        }
        Cur().KeepPositionOnRegenerateMany(memo, 1, 0);
    };
    regenerate({b, c}, 5);
    // The cursor was in b, and c is regenerated too, so a is the element left. It lies before the
    // cursor, which therefore goes to its near end, stitch 3.
    EXPECT_EQ(Number(), 3) << "the last stitch of the earlier element";
    regenerate({a, b}, 2);
    EXPECT_EQ(Number(), 8) << "the first stitch of the later element";
    regenerate({a, b, c}, 2);
    EXPECT_EQ(Number(), 12) << "nothing left: the last stitch";
    regenerate({c}, 2);
    EXPECT_EQ(Number(), 2) << "the cursor's own object was not regenerated";
    EXPECT_EQ(CountFlagged(kPointSelected), 1);
}

TEST_F(CursorTest, SnapshotsPutTheMarkBack) {
    Add(MakeRun({Line(6, 1000, 1000, 100)}));
    Cur().Reset(0);
    Cur().MarkCurrent(0);
    Cur().GoToStitch(2);
    StitchCursorState saved;
    Cur().SaveState(saved);
    Cur().StepForward(3, 0);
    EXPECT_EQ(Number(), 5);
    // The saved state knows nothing of the move to 5, so the mark there is taken off before the
    // state is put back. Restoring then marks stitch 2 again, which leaves one mark in the design.
    Cur().MarkCurrent(0);
    Cur().RestoreState(saved);
    EXPECT_EQ(Number(), 2);
    EXPECT_EQ(Cur().IsMarkShown(), 1);
    EXPECT_EQ(CountFlagged(kPointSelected), 1);
}

}  // namespace

}  // namespace test_file_view_stitchcursor_test
