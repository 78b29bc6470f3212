#include <gtest/gtest.h>

#include <memory>

#include "objects/group.h"
#include "objects/dispatch/objectdispatch.h"
#include "stitchobjects/run.h"
#include "stitchobjects/tape.h"

namespace test_file_objects_objectdispatch_test {

namespace {

TEST(ObjectDispatch, PartsAndClonesOfStitchObjects) {
    CManual manual;
    CTape tape;
    CGroup group;
    EXPECT_EQ(&manual.m_stitch, GetObjectPart(&manual, kPartStitch));
    EXPECT_EQ(&manual.m_guides, GetObjectPart(&manual, kPartGuides));
    EXPECT_EQ(&manual, GetObjectPart(&manual, kPartStitchObject));
    EXPECT_EQ(nullptr, GetObjectPart(&tape, kPartStitchObject));  // a tape is no stitch object
    EXPECT_EQ(&tape.m_link, GetObjectPart(&tape, kPartLinkLine));
    EXPECT_EQ(nullptr, GetObjectPart(&group, kPartStitch));

    manual.m_dStitchRange[1] = 0.5;
    std::unique_ptr<CObject> copy(CloneObject(&manual));
    ASSERT_EQ(200, GetObjectType(copy.get()));
    auto* c = static_cast<CStitchRun*>(copy.get());
    EXPECT_DOUBLE_EQ(0.5, c->m_dStitchRange[1]);
    EXPECT_EQ(&c->m_stitch, GetObjectStitch(c));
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

}  // namespace test_file_objects_objectdispatch_test
