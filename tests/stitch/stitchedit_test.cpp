#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/hittest.h"
#include "geometry/matrix.h"
#include "objects/group.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/curves/polyline.h"
#include "stitchobjects/run.h"
#include "platform/base/cstring.h"
#include "stitch/stitchcontainer.h"
#include "stitch/stitchedit.h"
#include "stitchobjects/tape.h"

namespace test_file_stitch_stitchedit_test {

namespace {

CNeedleStitch* StitchBlock(int attr, int n, int x0 = 0) {
    auto* b = new CNeedleStitch(attr);
    for (int i = 0; i < n; ++i) {
        NeedlePoint p(kPointStitch, kCodeNone);
        p.x = x0 + i * 100;
        p.y = 0;
        b->Points().AddTail(p);
    }
    return b;
}

CNeedleStitch* ChangeBlock(int attr) { return new CNeedleStitch(attr, kCodeColorChange); }

// Kinds of the blocks: 'c' colour change, 's' stitches; with attributes.
std::vector<std::pair<char, int>> Shape(const CStitch& s) {
    std::vector<std::pair<char, int>> out;
    for (POSITION p = s.Blocks().GetHeadPosition(); p;) {
        const CNeedleStitch* b = CStitch::BlockAt(s.Blocks(), p);
        s.Blocks().GetNext(p);
        out.push_back({b->IsColourChangeOnly() ? 'c' : 's', b->GetAttr()});
    }
    return out;
}

std::vector<int> Xs(const CStitch& s) {
    std::vector<int> out;
    for (POSITION p = s.Blocks().GetHeadPosition(); p;) {
        const CNeedleStitch* b = CStitch::BlockAt(s.Blocks(), p);
        s.Blocks().GetNext(p);
        for (POSITION q = b->Points().GetHeadPosition(); q;) {
            const NeedlePoint& pt = b->Points().GetNext(q);
            if (!pt.IsIgnored() && pt.IsStitchOrJump()) out.push_back(pt.x);
        }
    }
    return out;
}

std::vector<int> Range(int from, int to) {  // x values of points numbered from..to (x = (k-1)*100)
    std::vector<int> out;
    for (int k = from; k <= to; ++k) out.push_back((k - 1) * 100);
    return out;
}

TEST(StitchNormalize, LeadingChangesGoRunsKeepLastNeighboursMerge) {
    CStitch s;
    s.Blocks().AddTail(ChangeBlock(3));
    s.Blocks().AddTail(ChangeBlock(4));
    s.Blocks().AddTail(StitchBlock(1, 2));
    s.Blocks().AddTail(ChangeBlock(5));
    s.Blocks().AddTail(ChangeBlock(6));
    s.Blocks().AddTail(StitchBlock(6, 2));
    s.Blocks().AddTail(StitchBlock(6, 3));
    int cur = -1, last = -1;
    EXPECT_EQ(1, s.Normalize(&cur, &last, 1));
    EXPECT_EQ(7u, Shape(s).size());  // test mode changes nothing
    EXPECT_EQ(1, s.Normalize(&cur, &last, 0));
    const std::vector<std::pair<char, int>> want = {{'s', 1}, {'c', 6}, {'s', 6}};
    EXPECT_EQ(want, Shape(s));
    EXPECT_EQ(5, CStitch::BlockAt(s.Blocks(), s.Blocks().GetTailPosition())->CountPoints());
    EXPECT_EQ(6, cur);
    EXPECT_EQ(6, last);
}

TEST(StitchNormalize, RunningColourDropsChangeToColourInForce) {
    CStitch s;
    s.Blocks().AddTail(ChangeBlock(2));
    s.Blocks().AddTail(StitchBlock(2, 2));
    int cur = 2, last = 2;
    EXPECT_EQ(1, s.Normalize(&cur, &last, 0));
    EXPECT_EQ(1u, Shape(s).size());
}

TEST(StitchKeepFraction, WholeRangeAndSecondHalf) {
    struct Case {
        double start, end;
        int result;
        std::vector<int> kept;
    } cases[] = {
        {0.0, 1.0, 0, Range(1, 10)},
        {0.5, 1.0, 1, Range(5, 10)},
        {0.0, 0.4, 1, Range(1, 4)},
        {0.6, 0.5, 0, Range(1, 10)},
        {-0.1, 1.0, 0, Range(1, 10)},
    };
    for (const Case& c : cases) {
        CStitch s;
        s.Blocks().AddTail(StitchBlock(0, 10));
        const double r[2] = {c.start, c.end};
        EXPECT_EQ(c.result, s.KeepFraction(r)) << c.start << " " << c.end;
        EXPECT_EQ(c.kept, Xs(s)) << c.start << " " << c.end;
    }
}

NeedlePoint EditedCode(int code) {
    NeedlePoint p(kPointFunctionCode, code);
    p.SetEdited(1);
    return p;
}

// Old stitches: n points with an edited code after old point index i (the
// code itself is old point i).
std::unique_ptr<CStitch> OldWithCodeAt(int n, int i) {
    auto s = std::make_unique<CStitch>();
    auto* b = StitchBlock(0, n - 1);
    POSITION p = b->Points().GetHeadPosition();
    if (i == 0) b->Points().AddHead(EditedCode(10));
    else {
        for (int k = 1; k < i; ++k) b->Points().GetNext(p);
        b->Points().InsertAfter(p, EditedCode(10));
    }
    s->Blocks().AddTail(b);
    s->RecalcFlags();
    return s;
}

int IndexOfCode(const CStitch& s) {
    int i = 0;
    for (POSITION p = s.Blocks().GetHeadPosition(); p;) {
        const CNeedleStitch* b = CStitch::BlockAt(s.Blocks(), p);
        s.Blocks().GetNext(p);
        for (POSITION q = b->Points().GetHeadPosition(); q;) {
            const NeedlePoint& pt = b->Points().GetNext(q);
            if (pt.IsIgnored()) continue;
            if (pt.IsFunctionCode()) return i;
            ++i;
        }
    }
    return -1;
}

TEST(StitchMergeEdits, EditGoesToProportionalPlace) {
    struct Case {
        int oldIndex;
        int want;
    } cases[] = {{49, 25}, {0, 0}, {99, 50}};
    for (const Case& c : cases) {
        auto old = OldWithCodeAt(100, c.oldIndex);
        CStitch fresh;
        fresh.Blocks().AddTail(StitchBlock(0, 50));
        EXPECT_EQ(1, fresh.MergeEditsFrom(*old, 1)) << c.oldIndex;
        EXPECT_EQ(51, fresh.GetPointCount());
        EXPECT_EQ(c.want, IndexOfCode(fresh)) << c.oldIndex;
        EXPECT_TRUE(fresh.HasEdited());
    }
}

TEST(StitchMergeEdits, UneditedCodesStayBehindAndEmptyNewGetsEdits) {
    CStitch old;
    auto* b = StitchBlock(0, 5);
    b->Points().AddTail(NeedlePoint(kPointFunctionCode, 10));  // not edited
    old.Blocks().AddTail(b);
    CStitch fresh;
    fresh.Blocks().AddTail(StitchBlock(0, 5));
    EXPECT_EQ(0, fresh.MergeEditsFrom(old, 1));
    EXPECT_EQ(-1, IndexOfCode(fresh));

    auto old2 = OldWithCodeAt(10, 4);
    old2->Blocks().AddTail(ChangeBlock(7));
    CStitch::BlockAt(old2->Blocks(), old2->Blocks().GetTailPosition())->Points().GetHead().SetEdited(1);
    CStitch empty;
    EXPECT_EQ(1, empty.MergeEditsFrom(*old2, 1));
    const std::vector<std::pair<char, int>> want = {{'s', 0}, {'c', 7}};
    EXPECT_EQ(want, Shape(empty));
}

TEST(StitchColour, SetAtIndexZeroSameAttrChangesNothing) {
    CStitch s;
    s.Blocks().AddTail(StitchBlock(3, 4));
    int added = 5;
    EXPECT_EQ(nullptr, s.SetColourAtIndex(0, 3, &added));
    EXPECT_EQ(0, added);
    EXPECT_NE(nullptr, s.SetColourAtIndex(2, 8, &added));
    EXPECT_EQ(1, added);
    const std::vector<std::pair<char, int>> want = {{'s', 3}, {'c', 8}, {'s', 8}};
    EXPECT_EQ(want, Shape(s));
    EXPECT_EQ(nullptr, s.SetColourAtIndex(1, 100, &added));
}

TEST(StitchInsert, SequinCodeTwiceIsRefused) {
    CStitch s;
    s.Blocks().AddTail(StitchBlock(0, 3));
    ObjectPath path;
    ASSERT_EQ(1, s.GetPathAtIndex(path, 2, nullptr));
    s.GetPointAtPath(path)->code = 15;
    EXPECT_EQ(nullptr, s.InsertCodeAtPath(path, kPointFunctionCode, 15));
    NeedlePoint* p = s.InsertCodeAtPath(path, kPointFunctionCode, 10);
    ASSERT_NE(nullptr, p);
    EXPECT_TRUE(p->IsEdited());
    EXPECT_EQ(4, s.GetPointCount());
}

// The needle point of a number, across blocks (one of them empty), with and
// without points taken out: the path and the count of points before it.
TEST(StitchPath, PathAtIndexAcrossBlocksWithAndWithoutIgnoredPoints) {
    CStitch s;
    s.Blocks().AddTail(StitchBlock(0, 3, 0));
    s.Blocks().AddTail(StitchBlock(0, 0, 500));
    s.Blocks().AddTail(StitchBlock(0, 5, 1000));
    s.Blocks().AddTail(StitchBlock(0, 1, 2000));
    const auto check = [&s](const std::vector<int>& xs) {
        for (int n = 1; n <= static_cast<int>(xs.size()); ++n) {
            ObjectPath path;
            int counted = 0;
            ASSERT_EQ(1, s.GetPathAtIndex(path, n, &counted)) << n;
            const NeedlePoint* point = s.GetPointAtPath(path);
            ASSERT_NE(nullptr, point) << n;
            EXPECT_EQ(xs[static_cast<size_t>(n - 1)], point->x) << n;
            EXPECT_EQ(n - 1, counted) << n;
            path.cursor = path.count - 2;
            int index = 0;
            ASSERT_EQ(1, s.GetIndexAtPath(path, &index)) << n;
            EXPECT_EQ(n, index) << n;
        }
        ObjectPath beyond;
        int counted = 0;
        EXPECT_EQ(0, s.GetPathAtIndex(beyond, static_cast<int>(xs.size()) + 1, &counted));
        EXPECT_EQ(static_cast<int>(xs.size()), counted);
    };
    check({0, 100, 200, 1000, 1100, 1200, 1300, 1400, 2000});
    ObjectPath path;
    ASSERT_EQ(1, s.GetPathAtIndex(path, 5, nullptr));
    ASSERT_EQ(1, s.DeletePointAtPath(path));
    ASSERT_TRUE(s.HasIgnored());
    check({0, 100, 200, 1000, 1200, 1300, 1400, 2000});
}

TEST(StitchDelete, DeleteThenPurge) {
    CStitch s;
    s.Blocks().AddTail(StitchBlock(0, 3));
    ObjectPath path;
    s.GetPathAtIndex(path, 2, nullptr);
    EXPECT_EQ(1, s.DeletePointAtPath(path));
    EXPECT_EQ(0, s.DeletePointAtPath(path));
    EXPECT_EQ(2, s.GetPointCount());
    int cur = -1, last = -1;
    s.PurgeIgnored(&cur, &last);
    EXPECT_FALSE(s.HasIgnored());
    EXPECT_EQ((std::vector<int>{0, 200}), Xs(s));
}

TEST(StitchReverse, PointsAndBlocksReverse) {
    CStitch s;
    s.Blocks().AddTail(StitchBlock(1, 2, 0));
    s.Blocks().AddTail(StitchBlock(1, 2, 1000));
    s.Reverse(0);
    EXPECT_EQ((std::vector<int>{1100, 1000, 100, 0}), Xs(s));
}

TEST(StitchReverse, ColourChangeStillPrecedesItsStitches) {
    CStitch s;
    s.Blocks().AddTail(StitchBlock(1, 2, 0));
    s.Blocks().AddTail(ChangeBlock(2));
    s.Blocks().AddTail(StitchBlock(2, 2, 1000));
    s.Reverse(1);
    const auto shape = Shape(s);
    ASSERT_EQ(4u, shape.size());
    EXPECT_EQ('c', shape[0].first);
    EXPECT_EQ(2, shape[0].second);
    EXPECT_EQ('s', shape[1].first);
    EXPECT_EQ(2, shape[1].second);
    EXPECT_EQ('c', shape[2].first);
    EXPECT_EQ(1, shape[2].second);
    EXPECT_EQ((std::vector<int>{1100, 1000, 100, 0}), Xs(s));
}

// ---- paths and navigation ----

TEST(StitchPath, ClassifyStepAndNumbers) {
    CStitch one;
    one.Blocks().AddTail(StitchBlock(0, 1));
    ObjectPath p1;
    ASSERT_EQ(1, one.AppendFirstPointPath(p1));
    EXPECT_EQ(2, one.ClassifyPath(p1));

    CStitch s;
    s.Blocks().AddTail(StitchBlock(0, 3, 0));
    s.Blocks().AddTail(ChangeBlock(1));
    s.Blocks().AddTail(StitchBlock(1, 3, 300));
    ObjectPath path;
    ASSERT_EQ(1, s.GetPathAtIndex(path, 0, nullptr));
    EXPECT_EQ(0, s.ClassifyPath(path));
    int n = 0;
    EXPECT_EQ(1, s.StepForward(path, &n));
    EXPECT_EQ(0, s.GetPointAtPath(path)->x);
    n = 3;  // over the block end onto the colour change
    EXPECT_EQ(1, s.StepForward(path, &n));
    EXPECT_TRUE(s.GetPointAtPath(path)->IsColorChange());
    n = 1;
    EXPECT_EQ(1, s.StepForward(path, &n));
    EXPECT_EQ(300, s.GetPointAtPath(path)->x);
    path.cursor = path.count - 2;
    int index = 0;
    EXPECT_EQ(1, s.GetIndexAtPath(path, &index));
    EXPECT_EQ(5, index);
    EXPECT_EQ(3, s.CountFromPath(path));
    n = 10;
    EXPECT_EQ(0, s.StepForward(path, &n));
    EXPECT_EQ(2, s.ClassifyPath(path));
    EXPECT_EQ(1, s.StepToPrevStitchOrJump(path));
    EXPECT_EQ(400, s.GetPointAtPath(path)->x);
    int count = 0;
    EXPECT_EQ(1, s.FindKindBackward(kPointFunctionCode, path, &count));
    EXPECT_EQ(2, count);
}

TEST(StitchPath, IgnoredPointsAreNeverSteppedOnto) {
    CStitch s;
    s.Blocks().AddTail(StitchBlock(0, 4));
    ObjectPath del;
    s.GetPathAtIndex(del, 2, nullptr);
    s.DeletePointAtPath(del);
    ObjectPath path;
    s.AppendFirstPointPath(path);
    int n = 1;
    EXPECT_EQ(1, s.StepForward(path, &n));
    EXPECT_EQ(200, s.GetPointAtPath(path)->x);
}

TEST(StitchSelection, FormatStitchNumber) {
    CStitch s;
    s.Blocks().AddTail(StitchBlock(0, 120));
    CString text;
    s.FormatStitchNumber(text, 0);
    EXPECT_STREQ("0/120", text.c_str());
    s.FormatStitchNumber(text, 1);
    EXPECT_STREQ("针数 0/120", text.c_str());
    EXPECT_EQ(1, s.SelectNthPoint(7));
    s.FormatStitchNumber(text, 0);
    EXPECT_STREQ("7/120", text.c_str());
    ObjectPath path;
    int index = 0;
    EXPECT_EQ(1, s.PathToSelectedPoint(path, &index));
    EXPECT_EQ(7, index);
    s.ClearSelection();
    EXPECT_EQ(0, s.GetSelectedIndex());
}

TEST(StitchPick, LargeLassoIsScaledInto16Bits) {
    CPolyLine lasso;
    lasso.m_nodes.AddTail(CurveNode(0, 0, 0, 0));
    lasso.m_nodes.AddTail(CurveNode(40000, 0, 0, 0));
    lasso.m_nodes.AddTail(CurveNode(40000, 1000, 0, 0));
    std::vector<POINT> nodes;
    EXPECT_DOUBLE_EQ(32760.0 / 40000.0, ScaleLassoNodes(lasso, nodes));
    ASSERT_EQ(3u, nodes.size());
    EXPECT_EQ(32760, nodes[1].x);
    EXPECT_EQ(819, nodes[2].y);
    lasso.m_nodes.GetAt(lasso.m_nodes.FindIndex(1)).x = 32767;
    lasso.m_nodes.GetAt(lasso.m_nodes.FindIndex(2)).x = 32767;
    EXPECT_DOUBLE_EQ(1.0, ScaleLassoNodes(lasso, nodes));
}

TEST(StitchPick, LassoPicksPointsInside) {
    CStitch s;
    s.Blocks().AddTail(StitchBlock(0, 10, 0));
    CPolyLine lasso;
    for (auto [x, y] : std::vector<std::pair<int, int>>{{150, -50}, {450, -50}, {450, 50}, {150, 50}})
        lasso.m_nodes.AddTail(CurveNode(x, y, 0, 0));
    HitTestInfo hit;
    EXPECT_EQ(3, s.PickPointsInPolygon(lasso, hit, 0, nullptr));
    EXPECT_TRUE(s.HasPicked());
    int count = 0;
    RECT r{};
    s.GetPickedBounds(&count, r);
    EXPECT_EQ(3, count);
    EXPECT_EQ(200, r.left);
    EXPECT_EQ(400, r.right);
    EXPECT_EQ(3, s.UnpickAll());
}

// ---- splitting ----

std::unique_ptr<CRun> RunObject(int n) {
    auto obj = std::make_unique<CRun>();
    obj->m_stitch.Blocks().AddTail(StitchBlock(0, n));
    obj->RecalcBounds();
    return obj;
}

TEST(StitchSplit, StitchObjectAfterPointFour) {
    auto obj = RunObject(10);
    ObjectPath path;
    ASSERT_EQ(1, obj->m_stitch.GetPathAtIndex(path, 4, nullptr));
    std::unique_ptr<CObject> result(obj->m_stitch.SplitAtPathOf(obj.get(), path, 0));
    auto* group = dynamic_cast<CGroup*>(result.get());
    ASSERT_NE(nullptr, group);
    ASSERT_EQ(2, group->m_members.GetCount());
    auto* a = dynamic_cast<CStitchRun*>(group->m_members.GetHead());
    auto* b = dynamic_cast<CStitchRun*>(group->m_members.GetTail());
    ASSERT_TRUE(a && b);
    EXPECT_EQ(Range(1, 4), Xs(a->m_stitch));
    EXPECT_EQ(Range(4, 10), Xs(b->m_stitch));
    EXPECT_DOUBLE_EQ(0.0, a->m_dStitchRange[0]);
    EXPECT_DOUBLE_EQ(0.4, a->m_dStitchRange[1]);
    EXPECT_DOUBLE_EQ(0.4, b->m_dStitchRange[0]);
    EXPECT_DOUBLE_EQ(1.0, b->m_dStitchRange[1]);
    EXPECT_EQ(Range(1, 10), Xs(obj->m_stitch));  // the original stays
}

TEST(StitchSplit, AfterLastPointGivesNull) {
    auto obj = RunObject(10);
    ObjectPath path;
    obj->m_stitch.AppendLastPointPath(path);
    EXPECT_EQ(nullptr, obj->m_stitch.SplitAtPathOf(obj.get(), path, 0));
    EXPECT_EQ(nullptr, obj->m_stitch.SplitAtPathOf(obj.get(), path, 1));
}

TEST(StitchSplit, TapeAtCodeStartsSecondWithPreviousStitch) {
    CTape tape;
    auto* b = StitchBlock(0, 4);
    POSITION p = b->Points().FindIndex(1);
    POSITION code = b->Points().InsertAfter(p, NeedlePoint(kPointFunctionCode, 10));
    tape.m_stitch.Blocks().AddTail(b);
    std::unique_ptr<CObject> result(
        tape.m_stitch.SplitAtPath(&tape, tape.m_stitch.Blocks().GetHeadPosition(), code, 0));
    auto* group = dynamic_cast<CGroup*>(result.get());
    ASSERT_NE(nullptr, group);
    auto* first = dynamic_cast<CTape*>(group->m_members.GetHead());
    auto* second = dynamic_cast<CTape*>(group->m_members.GetTail());
    ASSERT_TRUE(first && second);
    EXPECT_EQ((std::vector<int>{0, 100}), Xs(first->m_stitch));
    EXPECT_EQ((std::vector<int>{100, 200, 300}), Xs(second->m_stitch));
}

TEST(StitchSplit, KeepRangeRejectsReversedRange) {
    auto obj = RunObject(10);
    EXPECT_EQ(0, obj->m_stitch.KeepRange(obj.get(), 3, 2));
    EXPECT_EQ(0, obj->m_stitch.KeepRange(obj.get(), 0, 2));
    EXPECT_EQ(0, obj->m_stitch.KeepRange(obj.get(), 3, 11));
    EXPECT_EQ(1, obj->m_stitch.KeepRange(obj.get(), 3, 5));
    EXPECT_EQ(Range(3, 5), Xs(obj->m_stitch));
    EXPECT_DOUBLE_EQ(0.3, obj->m_dStitchRange[0]);
    EXPECT_DOUBLE_EQ(0.5, obj->m_dStitchRange[1]);
}

void PickNumbers(CStitch& s, int from, int to) {
    ObjectPath path;
    s.GetPathAtIndex(path, from, nullptr);
    int budget = to - from + 1;
    s.PickFromPath(path, &budget, nullptr);
}

TEST(StitchSplit, CutOutPicked) {
    {
        auto obj = RunObject(10);
        PickNumbers(obj->m_stitch, 4, 6);
        std::unique_ptr<CObject> result(obj->m_stitch.CutOutPicked(obj.get()));
        auto* group = dynamic_cast<CGroup*>(result.get());
        ASSERT_NE(nullptr, group);
        ASSERT_EQ(2, group->m_members.GetCount());
        EXPECT_EQ(Range(1, 3), Xs(static_cast<CStitchRun*>(group->m_members.GetHead())->m_stitch));
        EXPECT_EQ(Range(7, 10), Xs(static_cast<CStitchRun*>(group->m_members.GetTail())->m_stitch));
    }
    {
        auto obj = RunObject(10);
        PickNumbers(obj->m_stitch, 1, 3);
        std::unique_ptr<CObject> result(obj->m_stitch.CutOutPicked(obj.get()));
        auto* piece = dynamic_cast<CStitchRun*>(result.get());
        ASSERT_NE(nullptr, piece);
        EXPECT_EQ(Range(4, 10), Xs(piece->m_stitch));
    }
    {
        auto obj = RunObject(10);
        PickNumbers(obj->m_stitch, 1, 10);
        std::unique_ptr<CObject> result(obj->m_stitch.CutOutPicked(obj.get()));
        auto* piece = dynamic_cast<CStitchRun*>(result.get());
        ASSERT_NE(nullptr, piece);
        EXPECT_TRUE(piece->m_stitch.Blocks().IsEmpty());
    }
}

TEST(StitchSplit, CopyPickedToTape) {
    auto obj = RunObject(10);
    obj->m_link.Number = 4;
    PickNumbers(obj->m_stitch, 2, 3);
    CObList list;
    obj->m_stitch.CopyPickedToTape(list, obj.get());
    ASSERT_EQ(1, list.GetCount());
    auto* tape = dynamic_cast<CTape*>(list.GetHead());
    ASSERT_NE(nullptr, tape);
    EXPECT_EQ(Range(2, 3), Xs(tape->m_stitch));
    EXPECT_EQ(4, tape->m_link.Number);
    list.RemoveAndDeleteAll();
}

}  // namespace

namespace {

// Every insert marks the new point edited and sets the container's flag,
// wherever the index puts it.
TEST(StitchInsertAtIndex, EveryInsertSetsTheEditedMark) {
    struct Case {
        const char* name;
        int index;
    };
    const Case cases[] = {{"head", 0}, {"middle", 2}, {"tail", 99}};
    for (const Case& c : cases) {
        CStitch s;
        s.Blocks().AddTail(StitchBlock(1, 4));
        s.RecalcFlags();
        NeedlePoint p(kPointStitch, kCodeNone);
        p.x = 7;
        p.flags = 0;
        NeedlePoint* stored = s.InsertPointAtIndex(c.index, p);
        ASSERT_TRUE(stored) << c.name;
        EXPECT_TRUE(stored->IsEdited()) << c.name;
        EXPECT_TRUE(s.HasEdited()) << c.name;
    }
}

}  // namespace

namespace {

TEST(StitchTrailingChanges, RemovedOrIgnoredFromTheTail) {
    for (int remove : {1, 0}) {
        CStitch s;
        s.Blocks().AddTail(ChangeBlock(1));
        s.Blocks().AddTail(StitchBlock(1, 2));
        s.Blocks().AddTail(ChangeBlock(2));
        s.Blocks().AddTail(ChangeBlock(3));
        EXPECT_EQ(s.DropTrailingColourChanges(remove), 1) << remove;
        if (remove) {
            EXPECT_EQ(Shape(s), (std::vector<std::pair<char, int>>{{'c', 1}, {'s', 1}})) << remove;
        } else {
            EXPECT_EQ(s.Blocks().GetCount(), 4) << remove;
            EXPECT_EQ(s.HasIgnored(), 1) << remove;
            EXPECT_TRUE(CStitch::BlockAt(s.Blocks(), s.Blocks().GetTailPosition())->Points().GetHead().IsIgnored());
        }
        if (remove) {
            EXPECT_EQ(s.DropTrailingColourChanges(remove), 0);
        }
    }
}

TEST(StitchPointCode, EveryCountingStitchTakesTheCode) {
    CStitch s;
    CNeedleStitch* b = StitchBlock(1, 3);
    NeedlePoint jump(kPointJump, kCodeNone);
    b->Points().AddTail(jump);
    s.Blocks().AddTail(b);
    EXPECT_EQ(s.SetStitchPointCode(15), 1);
    int coded = 0;
    for (POSITION p = b->Points().GetHeadPosition(); p;) {
        const NeedlePoint& pt = b->Points().GetNext(p);
        if (pt.code == 15) ++coded;
        if (pt.IsJump()) {
            EXPECT_EQ(pt.code, kCodeNone);
        }
    }
    EXPECT_EQ(coded, 3);
    CStitch jumpsOnly;
    auto* j = new CNeedleStitch(1);
    j->Points().AddTail(jump);
    jumpsOnly.Blocks().AddTail(j);
    EXPECT_EQ(jumpsOnly.SetStitchPointCode(15), 0);
}

TEST(StitchPointCode, CommandTakesOnlySequinCodes) {
    struct Row {
        int code;
        int applied;
    };
    const Row rows[] = {{15, 1}, {51, 1}, {54, 1}, {57, 1}, {83, 1}, {4, 0}, {16, 0}, {58, 0}, {kCodeNone, 0}};
    for (const Row& row : rows) {
        CStitch s;
        CNeedleStitch* b = StitchBlock(1, 2);
        s.Blocks().AddTail(b);
        EXPECT_EQ(s.ApplyCommand(row.code), row.applied) << row.code;
        EXPECT_EQ(b->Points().GetHead().code, row.applied ? row.code : kCodeNone) << row.code;
    }
}

}  // namespace

namespace {

// Five stitch points 0, 100, ... 400 on one block: points 0, 2 (a jump),
// 3 (ignored) and 4 picked, point 1 not.
CNeedleStitch* PickedBlock() {
    CNeedleStitch* b = StitchBlock(1, 5);
    int i = 0;
    for (POSITION p = b->Points().GetHeadPosition(); p; ++i) {
        NeedlePoint& pt = b->Points().GetNext(p);
        pt.SetPicked(i != 1);
        if (i == 2) pt.kind = kPointJump;
        if (i == 3) pt.SetIgnored(1);
    }
    return b;
}

std::vector<NeedlePoint> PointsOf(const CNeedleStitch& b) {
    std::vector<NeedlePoint> out;
    for (POSITION p = b.Points().GetHeadPosition(); p;) out.push_back(b.Points().GetNext(p));
    return out;
}

}  // namespace

TEST(StitchPickedEdits, BlockOperationsTouchPickedPointsUntilTheCounterRunsOut) {
    // A counter of 2 reaches points 0 and 2 (1 is not picked, 3 is ignored);
    // point 4 is left as it was.
    AffineMatrix shift;
    MatrixTranslate(MatrixIdentity(shift), 5, 7);
    struct Row {
        const char* name;
        std::function<void(CNeedleStitch&, int&)> run;
        std::function<bool(const NeedlePoint& before, const NeedlePoint& after)> changed;
    };
    const auto moved = [](const NeedlePoint& a, const NeedlePoint& b) { return b.x == a.x + 5 && b.y == a.y + 7; };
    const Row rows[] = {
        {"OffsetPicked", [](CNeedleStitch& b, int& n) { b.OffsetPicked(5, 7, n); }, moved},
        {"TransformPicked", [&](CNeedleStitch& b, int& n) { b.TransformPicked(shift, n); }, moved},
        {"ReplacePickedKindCode",
         [](CNeedleStitch& b, int& n) { b.ReplacePickedKindCode(kPointStitch, kCodeNone, kPointStitch, 15, n); },
         [](const NeedlePoint& a, const NeedlePoint& b) { return a.kind == kPointStitch && b.code == 15; }},
    };
    for (const Row& row : rows) {
        std::unique_ptr<CNeedleStitch> b(PickedBlock());
        const std::vector<NeedlePoint> before = PointsOf(*b);
        int remaining = 2;
        row.run(*b, remaining);
        EXPECT_EQ(remaining, 0) << row.name;
        const std::vector<NeedlePoint> after = PointsOf(*b);
        ASSERT_EQ(after.size(), 5u) << row.name;
        for (int i = 0; i < 5; ++i) {
            const bool reached = i == 0 || i == 2;
            const bool expectChange = reached && !(row.name == std::string("ReplacePickedKindCode") && i == 2);
            EXPECT_EQ(row.changed(before[i], after[i]), expectChange) << row.name << " point " << i;
        }
    }
}

TEST(StitchPickedEdits, BlockDeletePickedRemovesOrIgnoresAndReportsTheSelection) {
    for (int ignoreOnly : {0, 1}) {
        std::unique_ptr<CNeedleStitch> b(PickedBlock());
        auto it = b->Points().GetHeadPosition();
        b->Points().GetNext(it);
        b->Points().GetNext(it);
        b->Points().GetAt(it).SetSelected(1);  // point 2
        int remaining = 2;
        EXPECT_EQ(b->DeletePicked(remaining, ignoreOnly), 1) << ignoreOnly;
        EXPECT_EQ(remaining, 0);
        const std::vector<NeedlePoint> after = PointsOf(*b);
        if (ignoreOnly) {
            ASSERT_EQ(after.size(), 5u);
            for (int i : {0, 2}) EXPECT_TRUE(after[i].IsIgnored() && !after[i].IsPicked()) << i;
            EXPECT_TRUE(after[4].IsPicked() && !after[4].IsIgnored());
        } else {
            ASSERT_EQ(after.size(), 3u);
            EXPECT_EQ(after[0].x, 100);
            EXPECT_EQ(after[1].x, 300);
            EXPECT_EQ(after[2].x, 400);
        }
        // Nothing is handled once the counter is spent.
        remaining = 0;
        EXPECT_EQ(b->DeletePicked(remaining, ignoreOnly), 0);
        EXPECT_EQ(PointsOf(*b).size(), after.size());
    }
}

TEST(StitchShortStitches, TooShortStitchesGoAndTheStateCarriesOn) {
    CStitch s;
    CNeedleStitch* b = StitchBlock(1, 0);
    for (int x : {0, 5, 100, 103, 200}) {
        NeedlePoint p(kPointStitch, kCodeNone);
        p.x = x;
        b->Points().AddTail(p);
    }
    s.Blocks().AddTail(b);
    ShortStitchState state;
    state.enabled = 1;
    state.minLengthSquared = 10 * 10;
    ShortStitchState probe = state;
    EXPECT_EQ(s.RemoveShortStitches(probe, 1), 1);  // test only: no point goes
    EXPECT_EQ(Xs(s), (std::vector<int>{0, 5, 100, 103, 200}));
    EXPECT_EQ(s.RemoveShortStitches(state, 0), 1);
    EXPECT_EQ(Xs(s), (std::vector<int>{0, 100, 200}));
    EXPECT_EQ(state.haveLastPoint, 1);
    EXPECT_EQ(state.lastX, 200);
    // The next container starts against the last point of this one.
    CStitch next;
    CNeedleStitch* nb = StitchBlock(1, 0);
    for (int x : {204, 300}) {
        NeedlePoint p(kPointStitch, kCodeNone);
        p.x = x;
        nb->Points().AddTail(p);
    }
    next.Blocks().AddTail(nb);
    EXPECT_EQ(next.RemoveShortStitches(state, 0), 1);
    EXPECT_EQ(Xs(next), (std::vector<int>{300}));
    // Disabled: nothing goes.
    ShortStitchState off;
    EXPECT_EQ(s.RemoveShortStitches(off, 0), 0);
}

namespace {

NeedlePoint KindCode(int kind, int code) { return NeedlePoint(kind, code); }

std::vector<int> Codes(const CStitch& s) {
    std::vector<int> out;
    for (POSITION p = s.Blocks().GetHeadPosition(); p;) {
        const CNeedleStitch* b = CStitch::BlockAt(s.Blocks(), p);
        s.Blocks().GetNext(p);
        for (POSITION q = b->Points().GetHeadPosition(); q;) out.push_back(b->Points().GetNext(q).code);
    }
    return out;
}

// New stitch i takes the first sequin code of the old records at or after
// record trunc(i / N_new x M); the first and the last new stitch take the
// first and the last code of the old stitches.
TEST(StitchCarrySequins, CodesLandAtProportionalPlaces) {
    constexpr int S = kPointStitch, J = kPointJump, F = kPointFunctionCode, _ = kCodeNone;
    struct Case {
        const char* name;
        std::vector<NeedlePoint> old;
        std::vector<NeedlePoint> fresh;  // split after three points into two blocks when longer
        std::vector<int> want;
    };
    const Case cases[] = {
        // M = 10, N = 7: i = 1..5 look from records 1, 2, 4, 5, 7; nothing
        // is coded from record 7 on, so i = 5 falls back to the first code.
        {"seven from ten",
         {KindCode(S, _), KindCode(S, _), KindCode(S, 15), KindCode(S, _), KindCode(S, _), KindCode(S, _),
          KindCode(S, 51), KindCode(S, _), KindCode(S, _), KindCode(S, _)},
         {KindCode(S, _), KindCode(S, _), KindCode(S, _), KindCode(S, _), KindCode(S, _), KindCode(S, _),
          KindCode(S, _)},
         {15, 15, 15, 51, 51, 15, 51}},
        // A function code is a record but carries no stitch code; a jump
        // counts but takes none.
        {"codes and jumps",
         {KindCode(F, 10), KindCode(S, _), KindCode(S, 15), KindCode(S, _), KindCode(S, 51)},
         {KindCode(S, _), KindCode(J, _), KindCode(S, _), KindCode(S, _), KindCode(S, _)},
         {15, _, 15, 51, 51}},
        {"one old stitch", {KindCode(S, 57)}, {KindCode(S, _), KindCode(S, _), KindCode(S, _)}, {57, 57, 57}},
        {"old stitches without codes change nothing",
         {KindCode(S, _), KindCode(S, _)},
         {KindCode(S, 54), KindCode(S, _)},
         {54, _}},
    };
    for (const Case& c : cases) {
        CStitch old;
        auto* ob = new CNeedleStitch(0);
        for (const NeedlePoint& p : c.old) ob->Points().AddTail(p);
        old.Blocks().AddTail(ob);
        CStitch fresh;
        CNeedleStitch* nb = nullptr;
        for (size_t i = 0; i < c.fresh.size(); ++i) {
            if (i == 0 || i == 3) {
                nb = new CNeedleStitch(0);
                fresh.Blocks().AddTail(nb);
            }
            nb->Points().AddTail(c.fresh[i]);
        }
        EXPECT_EQ(0, fresh.CarrySequinCodes(old)) << c.name;
        EXPECT_EQ(c.want, Codes(fresh)) << c.name;
    }
}

// Regeneration carries the sequins only when the old stitches start with
// one: a plain stitch before any sequin code ends the carrying.
TEST(StitchCarrySequins, RegenerationCarriesSequinsOfPlainStitches) {
    struct Case {
        std::vector<int> oldCodes;
        std::vector<int> want;
    };
    const Case cases[] = {
        {{15, 255, 255, 51}, {15, 51, 51, 51}},
        {{255, 15, 15, 255}, {255, 255, 255, 255}},
    };
    for (const Case& c : cases) {
        CStitch old;
        auto* ob = new CNeedleStitch(0);
        for (int code : c.oldCodes) ob->Points().AddTail(KindCode(kPointStitch, code));
        old.Blocks().AddTail(ob);
        CStitch fresh;
        fresh.Blocks().AddTail(StitchBlock(0, 4));
        fresh.MergeEditsFrom(old, 1);
        EXPECT_EQ(c.want, Codes(fresh)) << c.oldCodes[0];
    }
}

}  // namespace

}  // namespace test_file_stitch_stitchedit_test
