// Tidying the needle points of a whole design: stitches shorter than the
// minimum step go from every object, marked or not, as one undo step; the
// borer and code-38 sections keep theirs unless the request says so.
#include <gtest/gtest.h>

#include <vector>

#include "document/drawingdoc.h"
#include "document/layer.h"
#include "document/undorecord.h"
#include "foundation/helpers.h"
#include "stitch/needlepoint.h"
#include "stitch/needlestitch.h"
#include "stitch/stitchcontainer.h"
#include "stitchobjects/tape.h"
#include "tests/document/undofixture.h"
#include "view/drawingview.h"

namespace test_file_document_doctidy_test {

constexpr int kTidyStep = 405;

// The x of every stitch point of the tape, in order.
std::vector<int> StitchXs(CTape* tape) {
    std::vector<int> out;
    const CObList& blocks = tape->m_stitch.Blocks();
    for (POSITION b = blocks.GetHeadPosition(); b; blocks.GetNext(b)) {
        const auto& pts = CStitch::BlockAt(blocks, b)->Points();
        for (POSITION p = pts.GetHeadPosition(); p;) {
            const NeedlePoint& pt = pts.GetNext(p);
            if (pt.IsStitchOrJump()) out.push_back(pt.x);
        }
    }
    return out;
}

// A request that removes stitches shorter than 0.1 mm (10 units).
TidyStitchRequest SmallStitches(int afterBorer = 0, int afterCode38 = 0) {
    TidyStitchRequest r;
    TidyStitchRequest::Init(r);
    r.mode = 1;
    r.flags[1] = afterBorer;
    r.flags[2] = afterCode38;
    return r;
}

class DocTidy : public ::testing::Test {
protected:
    undotest::DocWithView d;
    int Tidy(const TidyStitchRequest& r) {
        d.doc.SetUndoContext(1, kTidyStep, 0);
        const int changed = d.doc.TidyStitches(r);
        d.doc.SetUndoContext(0, 0, 0);
        return changed;
    }
};

TEST_F(DocTidy, ShortStitchesGoFromEveryObjectOfEveryLayerAsOneStep) {
    const POINT first[] = {{0, 0}, {3, 0}, {500, 0}};
    const POINT second[] = {{1000, 0}, {1004, 0}, {1500, 0}};
    CTape* a = undotest::TapeOf(first, 3, 1);
    CTape* b = undotest::TapeOf(second, 3, 1);
    d.Layer(0)->AddObject(a);
    d.Layer(1)->AddObject(b);
    // Neither carries marked stitches: the whole design is tidied.
    ASSERT_EQ(Tidy(SmallStitches()), 1);
    EXPECT_EQ(StitchXs(a), (std::vector<int>{0, 500}));
    EXPECT_EQ(StitchXs(b), (std::vector<int>{1000, 1500}));
    ASSERT_EQ(d.view->Editing().m_undoList.GetCount(), 1);
    ASSERT_EQ(d.view->Editing().UndoLastStep(), 1);
    EXPECT_EQ(StitchXs(static_cast<CTape*>(d.At(0, 0))), (std::vector<int>{0, 3, 500}));
    EXPECT_EQ(StitchXs(static_cast<CTape*>(d.At(1, 0))), (std::vector<int>{1000, 1004, 1500}));
}

TEST_F(DocTidy, NothingToTidyRecordsNothingAndKeepsTheSelection) {
    const POINT pts[] = {{0, 0}, {300, 0}, {600, 0}};
    d.Layer(0)->AddObject(undotest::TapeOf(pts, 3, 1));
    d.view->m_nSelCount = 2;
    d.view->m_rcSelection = {1, 2, 3, 4};
    TidyStitchRequest off = SmallStitches();
    off.mode = 0;
    for (const TidyStitchRequest& r : {SmallStitches(), off}) {
        EXPECT_EQ(Tidy(r), 0);
        EXPECT_EQ(d.view->m_nSelCount, 2);
        EXPECT_EQ(d.view->m_rcSelection.right, 3);
        EXPECT_TRUE(d.view->Editing().m_undoList.IsEmpty());
    }
    EXPECT_EQ(StitchXs(static_cast<CTape*>(d.At(0, 0))), (std::vector<int>{0, 300, 600}));
}

TEST_F(DocTidy, BorerSectionsKeepTheirSmallStitchesUnlessFlagged) {
    struct Case {
        int code;         // the function code opening the section
        int afterBorer;   // flags[1]
        int afterCode38;  // flags[2]
        bool removed;
    } cases[] = {
        {13, 0, 0, false}, {13, 1, 0, true}, {13, 0, 1, false},
        {38, 0, 0, false}, {38, 0, 1, true}, {38, 1, 0, false},
    };
    for (const Case& c : cases) {
        while (!d.Layer(0)->m_objects.IsEmpty()) delete d.Layer(0)->m_objects.RemoveHead();
        const POINT pts[] = {{0, 0}, {3, 0}, {500, 0}};
        CTape* tape = undotest::TapeOf(pts, 3, 1);
        // The section opens after the first stitch.
        auto& points = CStitch::BlockAt(tape->m_stitch.Blocks(), tape->m_stitch.Blocks().GetHeadPosition())->Points();
        points.InsertAfter(points.GetHeadPosition(), NeedlePoint(kPointFunctionCode, c.code));
        tape->m_stitch.RecalcFlags();
        d.Layer(0)->AddObject(tape);
        Tidy(SmallStitches(c.afterBorer, c.afterCode38));
        const std::vector<int> expected = c.removed ? std::vector<int>{0, 500} : std::vector<int>{0, 3, 500};
        EXPECT_EQ(StitchXs(tape), expected) << "code " << c.code << " flags " << c.afterBorer << c.afterCode38;
    }
}

}  // namespace test_file_document_doctidy_test
