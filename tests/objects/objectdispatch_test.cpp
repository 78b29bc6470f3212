#include <gtest/gtest.h>

#include <memory>

#include "objects/group.h"
#include "objects/objectdispatch.h"
#include "objects/stitchrun.h"
#include "stitchobjects/tape.h"

namespace {

TEST(ObjectDispatch, TypesPartsAndClones) {
    CStitchRun run(CStitchRun::kManualType);
    CTape tape;
    CGroup group;
    EXPECT_EQ(200, GetObjectType(&run));
    EXPECT_EQ(600, GetObjectType(&tape));
    EXPECT_EQ(10000, GetObjectType(&group));
    EXPECT_EQ(-1, GetObjectType(nullptr));
    EXPECT_EQ(&run.m_stitch, GetObjectPart(&run, kPartStitch));
    EXPECT_EQ(run.m_dStitchRange, GetObjectPart(&run, kPartStitchRange));
    EXPECT_EQ(nullptr, GetObjectPart(&tape, kPartStitchRange));  // tapes have no stitch range
    EXPECT_EQ(&tape.m_link, GetObjectPart(&tape, kPartLinkLine));
    EXPECT_EQ(nullptr, GetObjectPart(&group, kPartStitch));

    run.m_dStitchRange[1] = 0.5;
    std::unique_ptr<CObject> copy(CloneObject(&run));
    auto* c = dynamic_cast<CStitchRun*>(copy.get());
    ASSERT_NE(nullptr, c);
    EXPECT_DOUBLE_EQ(0.5, c->m_dStitchRange[1]);
    EXPECT_EQ(&c->m_stitch, GetObjectStitch(c));
}

TEST(ObjectDispatch, HistoryStepsDropSameOrHigherLevels) {
    CStitchRun run;
    EXPECT_EQ(0, CreateObjectOfType(&run, 0, -1, 1302, nullptr));
    EXPECT_EQ(1, CreateObjectOfType(&run, 0, 1, 1302, nullptr));
    EXPECT_EQ(1, CreateObjectOfType(&run, 0, 2, 1302, nullptr));
    EXPECT_EQ(1, CreateObjectOfType(&run, 0, 2, 1303, nullptr));
    ASSERT_EQ(2, run.GetHistoryCount());
    EXPECT_EQ(1303, run.GetHistoryStep(1).commandId);
    EXPECT_EQ(1, CreateObjectOfType(&run, 0, 0, 1, nullptr));
    EXPECT_EQ(1, run.GetHistoryCount());
    CTape tape;
    EXPECT_EQ(0, CreateObjectOfType(&tape, 0, 0, 1, nullptr));
}

TEST(ObjectGroup, BoundsAndSimplify) {
    auto* a = new CTape;
    a->m_header.bounds = {0, 0, 10, 10};
    auto* b = new CTape;
    b->m_header.bounds = {20, 5, 30, 40};
    auto* g = new CGroup;
    g->AddObject(a);
    g->AddObject(b);
    RECT r = g->RecalcBounds();
    EXPECT_EQ(0, r.left);
    EXPECT_EQ(40, r.bottom);
    EXPECT_EQ(g, CGroup::Simplify(g));
    delete g;

    auto* single = new CGroup;
    auto* only = new CTape;
    single->AddObject(only);
    CObject* s = CGroup::Simplify(single);
    EXPECT_EQ(only, s);
    delete s;
    EXPECT_EQ(nullptr, CGroup::Simplify(new CGroup));
}

}  // namespace
