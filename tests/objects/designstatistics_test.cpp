#include <gtest/gtest.h>

#include "document/designinfo.h"
#include "objects/curves/altercurve.h"
#include "objects/curves/curve.h"
#include "objects/curves/edcurve.h"
#include "objects/curves/polyline.h"
#include "objects/dispatch/objectdispatch.h"
#include "platform/gdi/gdiobj.h"
#include "stitchobjects/run.h"
#include "stitchobjects/tape.h"
#include "view/drawcontext.h"

namespace test_file_objects_designstatistics_test {

TEST(DesignStatistics, SumsIncludeHelicalAndSecondLinksShapes) {
    DesignInfo info;
    DesignStatistics& c = info.stats;
    c.PairOf(221)[0] = 1;
    c.PairOf(221)[1] = 40;
    c.PairOf(600)[0] = 2;
    c.PairOf(600)[1] = 7;
    c.PairOf(223)[0] = 3;
    struct Row {
        int selector;
        int type;
        int expected;
    } rows[] = {{1, 0, 47}, {102, 600, 7}, {100, 223, 3}, {103, 600, 0}, {104, 221, 1}, {3, 0, 4}, {107, 999, 0},
                {99, 0, -1}};
    for (const Row& r : rows)
        EXPECT_EQ(GetDesignStatistic(info, r.selector, &r.type), r.expected)
            << "selector " << r.selector << " type " << r.type;
    EXPECT_EQ(GetDesignStatistic(info, 100, nullptr), 0);
}

TEST(DesignStatistics, CountingObjects) {
    DesignInfo info;
    CRun run;
    CCurve curve;
    EXPECT_EQ(CountObjectStitches(&run, info), 1);
    EXPECT_EQ(CountObjectStitches(&curve, info), 1);
    const int run201 = 201, curve4 = 4;
    EXPECT_EQ(GetDesignStatistic(info, 100, &run201), 1);
    EXPECT_EQ(GetDesignStatistic(info, 100, &curve4), 1);
    EXPECT_EQ(GetDesignStatistic(info, 6, nullptr), 1);
    EXPECT_EQ(GetDesignStatistic(info, 0, nullptr), 2);
}

// Every class counts itself once, through its own operation, into the
// counters that the lookups read.
TEST(DesignStatistics, ClassesCountThemselvesIntoOneRecord) {
    const POINT tri[3] = {{0, 0}, {10, 0}, {0, 10}};
    CPolyLine polyline(tri, 3);
    CAlterCurve twoSided;
    for (int i = 0; i < 2; ++i) twoSided.m_side[0].AppendNode(i * 10, 0, 0, 0);
    for (int i = 0; i < 3; ++i) twoSided.m_side[1].AppendNode(i * 10, 20, 0, 0);
    CCurve curve;
    curve.AppendNode(0, 0, 0, 0);
    CEdCurve offset;  // both sides: the source and two results
    for (int i = 0; i < 2; ++i) offset.AppendNode(i * 10, 0, 0, 0);
    struct Row {
        const char* name;
        CObject* obj;
        int type;
        int outlines;
        int nodes;
    } rows[] = {{"polyline", &polyline, 11, 1, 3}, {"two-sided", &twoSided, 19, 2, 5}, {"curve", &curve, 4, 1, 1},
                {"offset curve", &offset, 5, 3, 2}};
    for (const Row& r : rows) {
        DesignInfo info;
        ASSERT_EQ(CountObjectStitches(r.obj, info), 1) << r.name;
        EXPECT_EQ(GetDesignStatistic(info, 100, &r.type), 1) << r.name;
        EXPECT_EQ(GetDesignStatistic(info, 0, nullptr), 1) << r.name;
        EXPECT_EQ(info.stats.nObjects, 1) << r.name;
        EXPECT_EQ(info.stats.nOutlines, r.outlines) << r.name;
        EXPECT_EQ(info.stats.nNodeTotal, r.nodes) << r.name;
        EXPECT_EQ(info.stats.nMaxNodes, r.nodes) << r.name;
    }
}

TEST(DesignStatistics, StitchObjectsAndTapesWidenTheStitchExtent) {
    const POINT pts[2] = {{-5, 3}, {40, 60}};
    CRun run;
    run.m_stitch.Blocks().AddTail(new CNeedleStitch(pts, 2, 0));
    CTape tape;
    tape.m_stitch.Blocks().AddTail(new CNeedleStitch(pts, 1, 0));
    DesignInfo info;
    CountObjectStitches(&run, info);
    CountObjectStitches(&tape, info);
    const int run201 = 201, tape600 = 600;
    EXPECT_EQ(GetDesignStatistic(info, 102, &run201), 2);
    EXPECT_EQ(GetDesignStatistic(info, 102, &tape600), 1);
    EXPECT_EQ(GetDesignStatistic(info, 6, nullptr), 1);  // a tape is no stitch object
    EXPECT_EQ(info.stats.rcStitch.left, -5);
    EXPECT_EQ(info.stats.rcStitch.bottom, 60);
    EXPECT_EQ(info.stats.bNoPointYet, 0);
}

TEST(ObjectThumbnail, RefusesSizesWithoutRoomAndMakesNoBitmap) {
    DrawContext ctx;
    CBitmap bitmap;
    CCurve curve;
    curve.m_header.bounds = {0, 0, 100, 100};
    EXPECT_EQ(RenderObjectThumbnail(&ctx, &bitmap, &curve, 20, 40, 10, 5, 0, 0, 0, 0), 0);
    EXPECT_FALSE(static_cast<bool>(bitmap));
}

}  // namespace test_file_objects_designstatistics_test
