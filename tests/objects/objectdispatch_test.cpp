#include <gtest/gtest.h>

#include <memory>

#include "objects/group.h"
#include "objects/dispatch/objectdispatch.h"
#include "stitchobjects/dupfill.h"
#include "stitchobjects/fillobjects.h"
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

// The sub-records of the parameter blocks, by part id, at their stored
// byte positions; the density of a column only while it is a single value.
TEST(ObjectDispatch, ParameterSubRecordsByPartId) {
    CStereo stereo;
    CJumpSat jump;
    CTurnCeed turn;
    CCurveCeed curve;
    CDupFill dup;
    CMotifFill motif;
    CHelicedShape helix;
    struct Row {
        const char* name;
        CObject* obj;
        const void* block;
        int part;
        int offset;  // -1: none
    };
    const Row rows[] = {
        {"stereo", &stereo, &stereo.m_params, 8, 0},      {"stereo", &stereo, &stereo.m_params, 6, 16},
        {"stereo", &stereo, &stereo.m_params, 9, 8},      {"stereo", &stereo, &stereo.m_params, 11, 32},
        {"stereo", &stereo, &stereo.m_params, 2, -1},     {"jump", &jump, &jump.m_params, 6, 48},
        {"jump", &jump, &jump.m_params, 11, 512},         {"jump", &jump, &jump.m_params, 12, 528},
        {"jump", &jump, &jump.m_params, 2, 480},          {"turn", &turn, &turn.m_params, 2, 552},
        {"turn", &turn, &turn.m_params, 3, 16},           {"turn", &turn, &turn.m_params, 4, 272},
        {"turn", &turn, &turn.m_params, 5, 328},          {"turn", &turn, &turn.m_params, 6, 40},
        {"turn", &turn, &turn.m_params, 9, 8},            {"turn", &turn, &turn.m_params, 11, 584},
        {"turn", &turn, &turn.m_params, 12, 600},         {"turn", &turn, &turn.m_params, 8, 0},
        {"curve", &curve, &curve.m_params, 2, 224},       {"curve", &curve, &curve.m_params, 5, 24},
        {"curve", &curve, &curve.m_params, 6, 16},        {"curve", &curve, &curve.m_params, 9, 8},
        {"dup", &dup, &dup.m_params, 6, 24},              {"dup", &dup, &dup.m_params, 7, 16},
        {"dup", &dup, &dup.m_params, 9, 8},               {"dup", &dup, &dup.m_params, 0, 0},
        {"motif", &motif, &motif.m_params, 8, 0},         {"motif", &motif, &motif.m_params, 9, 8},
        {"motif", &motif, &motif.m_params, 6, -1},        {"helix", &helix, &helix.m_params, 7, 0},
        {"helix", &helix, &helix.m_params, 3, 32},
    };
    for (const Row& r : rows) {
        const void* expected = r.offset < 0 ? nullptr : static_cast<const BYTE*>(r.block) + r.offset;
        EXPECT_EQ(expected, GetObjectPart(r.obj, r.part)) << r.name << " part " << r.part;
    }
    jump.m_params.density.mode = 1;
    turn.m_params.density.mode = 2;
    EXPECT_EQ(nullptr, GetObjectPart(&jump, 6));
    EXPECT_EQ(nullptr, GetObjectPart(&turn, 6));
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
