#include <gtest/gtest.h>

#include "document/designinfo.h"
#include "objects/curve.h"
#include "objects/objectdispatch.h"
#include "platform/gdi/gdiobj.h"
#include "stitchobjects/run.h"
#include "view/drawcontext.h"

TEST(DesignStatistics, SumsIncludeHelicalAndSecondLinksShapes) {
    DesignInfo info;
    DesignObjectCounts& c = info.counts;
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

TEST(ObjectThumbnail, RefusesSizesWithoutRoomAndMakesNoBitmap) {
    DrawContext ctx;
    CBitmap bitmap;
    CCurve curve;
    curve.m_header.bounds = {0, 0, 100, 100};
    EXPECT_EQ(RenderObjectThumbnail(&ctx, &bitmap, &curve, 20, 40, 10, 5, 0, 0, 0, 0), 0);
    EXPECT_FALSE(static_cast<bool>(bitmap));
}
