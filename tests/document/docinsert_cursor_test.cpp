// New stitch objects sewn in at the stitch cursor: where they go, what is
// cut, and the one undo step that takes it all back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/undorecord.h"
#include "foundation/linkline.h"
#include "objects/group.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/dispatch/objectstitches.h"
#include "stitch/stitchcontainer.h"
#include "tests/document/undofixture.h"
#include "tests/support/dialog_driver.h"

namespace test_file_document_docinsert_cursor_test {

using namespace undotest;

namespace {

constexpr int kInsertType = 1000;

// A tape of n needle points along y, x = 10 * i, in colour attr.
CTape* TapeOfLength(int n, int y, int attr = 1) {
    std::vector<POINT> pts;
    for (int i = 0; i < n; ++i) pts.push_back({10 * i, y});
    return TapeOf(pts.data(), n, attr);
}

int PointsOf(CObject* obj) { return obj ? GetObjectStitch(obj)->GetPointCount() : -1; }

class CursorInsertion : public ::testing::Test {
protected:
    void SetUp() override {
        saved = g_embroiderySysParams;
        d.doc.SetUndoContext(1, kInsertType, 0);
    }
    void TearDown() override {
        d.doc.SetUndoContext(0, 0, 0);
        g_embroiderySysParams = saved;
    }
    // The cursor on stitch n of the design (0: no current point), without
    // the mark that shows it.
    void CursorOn(int n) {
        CStitchCursor& cursor = d.view->m_cursor;
        cursor.Reset(0);
        cursor.MarkCurrent(0);
        if (n) ASSERT_TRUE(cursor.GoToStitch(n));
        else cursor.ClearCurrentPosition();
        cursor.MarkCurrent(0);
    }
    // The design's bytes without the cursor's mark, which undo puts back.
    std::vector<testsupport::Bytes> Unmarked() {
        for (POSITION lp = d.doc.m_layers.GetHeadPosition(); lp;) {
            const CObList& objects = static_cast<CLayer*>(d.doc.m_layers.GetNext(lp))->m_objects;
            for (POSITION p = objects.GetHeadPosition(); p;) ClearGroupOrStitchPointSelection(objects.GetNext(p));
        }
        return d.Design();
    }
    int Kind() const { return static_cast<const CUndoRecord*>(d.view->Editing().m_undoList.GetTail())->m_nKind; }

    EmbroiderySysParams saved;
    // Answers any message box, so that a failed undo step fails the test.
    testsupport::DialogDriver driver;
    testsupport::DriverScope scope{&driver};
    DocWithView d;
};

}  // namespace

TEST_F(CursorInsertion, StitchObjectGoesWhereTheCursorStands) {
    struct Case {
        const char* name;
        int stitch;                 // the cursor's stitch number, 0 none
        std::vector<int> expected;  // layer A afterwards: needle points per object, -1 the line
        int kind;
    };
    // Layer A: a 100-point tape, a line, a 5-point tape; the new object has 3.
    const Case cases[] = {
        {"no current point: appended", 0, {100, -1, 5, 3}, 0},
        {"inside: cut there, the new object between", 40, {40, 3, 61, -1, 5}, 1},
        {"on the first point", 1, {1, 3, 100, -1, 5}, 1},
        {"on the last point: after it, nothing cut", 100, {100, 3, -1, 5}, 0},
        {"in the last object", 103, {100, -1, 3, 3, 3}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        while (!d.Layer(0)->m_objects.IsEmpty()) delete d.Layer(0)->m_objects.RemoveHead();
        d.Layer(0)->AddObject(TapeOfLength(100, 0));
        d.AddLines(0, 1);
        d.Layer(0)->AddObject(TapeOfLength(5, 50));
        CursorOn(c.stitch);
        CTape* added = TapeOfLength(3, 90, 2);
        ObjectPos pos;
        ASSERT_EQ(d.doc.InsertObject(added, pos, 0, 1), 1);
        EXPECT_EQ(d.doc.GetObjectAtPos(pos), added);
        std::vector<int> got;
        for (POSITION p = d.Layer(0)->m_objects.GetHeadPosition(); p;) {
            CObject* obj = d.Layer(0)->m_objects.GetNext(p);
            got.push_back(GetObjectStitch(obj) ? PointsOf(obj) : -1);
        }
        EXPECT_EQ(got, c.expected);
        EXPECT_EQ(Kind(), c.kind);
        EXPECT_EQ(d.doc.CountDesignStitches(), d.view->m_cursor.GetTotal()) << "the cursor counts the new stitches";
    }
}

TEST_F(CursorInsertion, OneUndoStepTakesTheCutBack) {
    d.Layer(0)->AddObject(TapeOfLength(10, 0));
    d.AddLines(0, 1);
    CursorOn(4);
    const auto before = Unmarked();
    CObList run;
    run.AddTail(TapeOfLength(3, 90, 2));
    run.AddTail(TapeOfLength(2, 95, 3));
    ASSERT_EQ(d.doc.InsertObjects(run, 0, 1), 1);
    EXPECT_TRUE(run.IsEmpty());
    ASSERT_EQ(d.Layer(0)->m_objects.GetCount(), 5);
    EXPECT_EQ(PointsOf(d.At(0, 0)), 4);
    EXPECT_EQ(PointsOf(d.At(0, 1)), 3);
    EXPECT_EQ(PointsOf(d.At(0, 2)), 2);
    EXPECT_EQ(PointsOf(d.At(0, 3)), 7);
    EXPECT_EQ(d.view->Editing().m_undoList.GetCount(), 1);
    const auto after = Unmarked();

    ASSERT_EQ(d.view->Editing().UndoLastStep(), 1);
    EXPECT_TRUE(driver.boxes.empty());
    EXPECT_EQ(Unmarked(), before) << "the cut object is whole again";
    ASSERT_EQ(d.view->Editing().RedoNextStep(), 1);
    EXPECT_EQ(Unmarked(), after);
    ASSERT_EQ(d.view->Editing().UndoLastStep(), 1);
    EXPECT_EQ(Unmarked(), before);
}

TEST_F(CursorInsertion, LayerOfTheCursorByTheOnlyActiveLayerOption) {
    struct Case {
        int onlyActiveLayer;
        int intoA, intoB;  // objects gained by layer A (active) and B (the cursor's)
    };
    const Case cases[] = {{1, 1, 0}, {0, 0, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.onlyActiveLayer);
        g_embroiderySysParams.bAddSObjOnlyAtCurLayer = c.onlyActiveLayer;
        while (!d.Layer(1)->m_objects.IsEmpty()) delete d.Layer(1)->m_objects.RemoveHead();
        while (!d.Layer(0)->m_objects.IsEmpty()) delete d.Layer(0)->m_objects.RemoveHead();
        d.Layer(1)->AddObject(TapeOfLength(10, 0));
        CursorOn(5);
        ObjectPos pos;
        ASSERT_EQ(d.doc.InsertObject(TapeOfLength(3, 90), pos, 0, 1), 1);
        EXPECT_EQ(d.Layer(0)->m_objects.GetCount(), c.intoA);
        EXPECT_EQ(d.Layer(1)->m_objects.GetCount(), 1 + c.intoB);
    }
}

TEST_F(CursorInsertion, WhatIsNotSewnInAtTheCursor) {
    d.Layer(0)->AddObject(TapeOfLength(10, 0));
    CursorOn(5);
    ObjectPos pos;

    // Without the at-cursor flag the object is appended and nothing cut.
    ASSERT_EQ(d.doc.InsertObject(TapeOfLength(3, 90), pos, 0, 0), 1);
    EXPECT_EQ(PointsOf(d.At(0, 0)), 10);
    EXPECT_EQ(PointsOf(d.At(0, 1)), 3);

    // A vector outline is appended and leaves the cursor where it was.
    CursorOn(5);
    StitchCursorState before;
    d.view->m_cursor.SaveState(before);
    auto* line = new CLine(0, 0, 5, 5);
    ASSERT_EQ(d.doc.InsertObject(line, pos, 0, 1), 1);
    EXPECT_EQ(d.Layer(0)->m_objects.GetTail(), line);
    EXPECT_EQ(d.view->m_cursor.GetCurrent(), before.current);
    EXPECT_TRUE(d.view->m_cursor.m_state.path.Equals(before.path));

    // A locked active layer refuses what would be appended to it, but the
    // cursor's layer takes the object at the cursor.
    d.Layer(0)->m_flags[CLayer::kEditable] = 0;
    CursorOn(5);
    ASSERT_EQ(d.doc.InsertObject(TapeOfLength(3, 90), pos, 1, 1), 1);
    EXPECT_TRUE(driver.boxes.empty());
    EXPECT_EQ(PointsOf(d.At(0, 0)), 5);
    CursorOn(0);
    auto* refused = TapeOfLength(3, 90);
    EXPECT_EQ(d.doc.InsertObject(refused, pos, 1, 1), 0);
    EXPECT_EQ(driver.boxes.size(), 1u);
    delete refused;
}

TEST_F(CursorInsertion, GroupIsCutIntoTwoPartsAroundTheNewObject) {
    struct Case {
        const char* name;
        int stitch;
        std::vector<std::vector<int>> expected;  // layer A: points per member (one entry: not a group)
        int kind;
    };
    // A group of two 5-point tapes; the new object has 3 points.
    const Case cases[] = {
        {"inside the second member: it is cut too", 7, {{5, 2}, {3}, {4}}, 2},
        {"on the first member's last point: it goes whole", 5, {{5}, {3}, {5}}, 3},
        {"on the group's last point: after the group", 10, {{5, 5}, {3}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        while (!d.Layer(0)->m_objects.IsEmpty()) delete d.Layer(0)->m_objects.RemoveHead();
        auto* group = new CGroup;
        group->AddObject(TapeOfLength(5, 0));
        group->AddObject(TapeOfLength(5, 20));
        d.Layer(0)->AddObject(group);
        CursorOn(c.stitch);
        const auto before = Unmarked();
        ObjectPos pos;
        CTape* added = TapeOfLength(3, 90, 2);
        ASSERT_EQ(d.doc.InsertObject(added, pos, 0, 1), 1);
        EXPECT_EQ(d.doc.GetObjectAtPos(pos), added);
        std::vector<std::vector<int>> got;
        for (POSITION p = d.Layer(0)->m_objects.GetHeadPosition(); p;) {
            CObject* obj = d.Layer(0)->m_objects.GetNext(p);
            std::vector<int> points;
            if (auto* g = dynamic_cast<CGroup*>(obj)) {
                for (POSITION m = g->m_members.GetHeadPosition(); m;) points.push_back(PointsOf(g->m_members.GetNext(m)));
            } else {
                points.push_back(PointsOf(obj));
            }
            got.push_back(points);
        }
        EXPECT_EQ(got, c.expected);
        EXPECT_EQ(Kind(), c.kind);
        const auto after = Unmarked();
        ASSERT_EQ(d.view->Editing().UndoLastStep(), 1);
        EXPECT_TRUE(driver.boxes.empty());
        EXPECT_EQ(Unmarked(), before) << "the group is whole again";
        ASSERT_EQ(d.view->Editing().RedoNextStep(), 1);
        EXPECT_EQ(Unmarked(), after);
    }
}

}  // namespace test_file_document_docinsert_cursor_test
