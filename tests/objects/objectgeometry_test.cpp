#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "foundation/memarena.h"
#include "foundation/hittest.h"
#include "geometry/matrix.h"
#include "image/image.h"
#include "objects/oleobj.h"
#include "stitchobjects/run.h"
#include "stitchobjects/tape.h"
#include "objects/curves/curve.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/curves/polyline.h"
#include "tests/objects/curvetestsupport.h"

namespace test_file_objects_objectgeometry_test {

namespace {

void SetNodes(CCurve& c, std::initializer_list<POINT> pts) {
    SetCornerNodes(c, pts);
    c.RecalcBoundsFromNodes(TRUE);
}

TEST(ObjectGeometry, ResizeKeepsAFlatAxis) {
    CPolyLine line;
    SetNodes(line, {{0, 0}, {1000, 0}});
    ASSERT_EQ(1, ResizeObject(&line, 2000, 100));
    EXPECT_EQ((std::vector<NodeXY>{{-500, 0}, {1500, 0}}), Positions(line));
    EXPECT_EQ(0, ResizeObject(nullptr, 10, 10));
}

TEST(ObjectGeometry, MirrorTwiceRestores) {
    CPolyLine line;
    SetNodes(line, {{0, 0}, {300, 40}, {120, 90}});
    const auto first = Positions(line);
    MirrorObjectHorizontally(&line, nullptr);
    EXPECT_EQ(300, Positions(line)[0].first);
    MirrorObjectHorizontally(&line, nullptr);
    EXPECT_EQ(first, Positions(line));
    MirrorObjectVertically(&line, nullptr);
    MirrorObjectVertically(&line, nullptr);
    EXPECT_EQ(first, Positions(line));
}

TEST(ObjectGeometry, TransformOnlySelected) {
    CPolyLine line;
    SetNodes(line, {{0, 0}, {10, 0}});
    AffineMatrix m;
    MatrixTranslate(m, 5, 0);
    RECT r;
    EXPECT_EQ(0, TransformObject(&line, &m, &r, 0, 0, 1, 0));
    EXPECT_EQ(0, Positions(line)[0].first);
    line.m_bSelected = 1;
    EXPECT_EQ(1, TransformObject(&line, &m, &r, 0, 0, 1, 0));
    EXPECT_EQ(5, Positions(line)[0].first);
    EXPECT_EQ(15, r.right);
}

TEST(ObjectGeometry, NodeListsAndOutlinePoints) {
    CCurve curve;
    SetNodes(curve, {{1, 1}, {2, 2}, {3, 3}});
    ReverseNodeList(GetCurvePointList(&curve));
    EXPECT_EQ((std::vector<NodeXY>{{3, 3}, {2, 2}, {1, 1}}), Positions(curve));

    SetNodes(curve, {{-6, 10}, {100, 10}});
    std::vector<char> buffer(4096);
    CMemArena arena;
    arena.Init(buffer.data(), buffer.size());
    int count = -1, second = -1;
    EnginePoint* pts = GetObjectOutlinePoints(&curve, &arena, &count, &second, 0.25);
    ASSERT_NE(nullptr, pts);
    ASSERT_EQ(2, count);
    EXPECT_EQ(0, second);
    EXPECT_EQ(-2, pts[0].x);
    EXPECT_EQ(3, pts[0].y);
    EXPECT_EQ(25, pts[1].x);
}

TEST(ObjectGeometry, UnservedAnswers) {
    CPolyLine line;
    SetNodes(line, {{0, 0}, {10, 0}, {10, 10}});
    CCurve* a = nullptr;
    CCurve* b = nullptr;
    EXPECT_EQ(0, SplitObjectIntoRails(&line, &a, &b));
    CObject* read = &line;
    EXPECT_EQ(0, ReadObjectFromBuffer(6, &read, nullptr));
    EXPECT_EQ(nullptr, read);

    CCurve empty;
    POINT first{7, 7}, last{8, 8};
    EXPECT_EQ(0, GetObjectEndPoints(&empty, &first, &last));
    EXPECT_EQ(7, first.x);
    EXPECT_EQ(8, last.y);
    EXPECT_EQ(1, GetObjectEndPoints(&line, &first, &last));
    EXPECT_EQ(10, last.y);
}

using ObjectLength = WithWorkBuffer;

TEST_F(ObjectLength, AddsToTheSumOfItsRole) {
    CPolyLine line;
    SetNodes(line, {{0, 0}, {300, 0}});
    double a = -1, b = -1;
    ASSERT_EQ(1, GetObjectLength(&line, &a, &b));
    EXPECT_NEAR(300.0, a, 1e-6);
    EXPECT_EQ(0.0, b);
    line.m_style.role = 1;
    GetObjectLength(&line, &a, &b);
    EXPECT_EQ(0.0, a);
    EXPECT_NEAR(300.0, b, 1e-6);
}

// Pictures, tapes and OLE objects are served without a length.
TEST_F(ObjectLength, ObjectsWithoutAPathAreServed) {
    CImage image;
    CTape tape;
    COleObj ole;
    for (CObject* obj : {static_cast<CObject*>(&image), static_cast<CObject*>(&tape), static_cast<CObject*>(&ole)}) {
        double a = -1, b = -1;
        EXPECT_EQ(1, GetObjectLength(obj, &a, &b)) << GetObjectType(obj);
        EXPECT_EQ(0.0, a);
        EXPECT_EQ(0.0, b);
    }
}

}  // namespace

namespace {

CPolyLine* Guide(int role, std::initializer_list<POINT> pts) {
    auto* line = new CPolyLine;
    SetNodes(*line, pts);
    line->m_style.role = role;
    return line;
}

using StitchObjectGuides = WithWorkBuffer;

TEST_F(StitchObjectGuides, EndPointsLengthsAndMoves) {
    CRun run;
    run.m_guides.AddTail(Guide(1, {{0, 0}, {100, 0}}));
    run.m_guides.AddTail(Guide(1, {{0, 50}, {300, 50}}));
    run.m_guides.AddTail(Guide(15, {{0, 0}, {0, 50}}));
    POINT first{-1, -1}, last{-7, -7};
    ASSERT_EQ(1, GetObjectEndPoints(&run, &first, &last));
    EXPECT_EQ(0, first.x);
    EXPECT_EQ(300, last.x);  // a trailing cross line: the last role-1 guide ends the object
    double a = -1, b = -1;
    ASSERT_EQ(1, GetObjectLength(&run, &a, &b));
    EXPECT_EQ(0.0, a);
    EXPECT_NEAR(400.0, b, 1e-6);
    EXPECT_EQ(3, CountObjectElements(&run));

    ASSERT_EQ(1, OffsetObject(&run, 10, 20));
    EXPECT_EQ((std::vector<NodeXY>{{10, 20}, {110, 20}}), Positions(*static_cast<CCurve*>(run.m_guides.GetHead())));
    EXPECT_EQ(20, run.m_header.bounds.top);

    HitTestInfo info;
    info.tolerance.mode = 0;
    info.tolerance.nodePickDistance = 3.0;
    info.tolerance.curvePickDistance = 3.0;
    info.tolerance.curveTolerance = 0.1;
    EXPECT_GE(HitTestObjectNode(&run, 160, 71, nullptr, nullptr, info, -1), 0);
    EXPECT_EQ(run.m_guides.FindIndex(1), info.hitObject);
}

}  // namespace

}  // namespace test_file_objects_objectgeometry_test
