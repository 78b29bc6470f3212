// The column-shape objects: generation frame, storage, requests and
// dispatch rows.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "foundation/linkline.h"
#include "foundation/objectcriteria.h"
#include "foundation/objectlist.h"
#include "objects/shapes/line.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/shapes/point.h"
#include "objects/curves/polyline.h"
#include "platform/base/exceptions.h"
#include "stitch/needlestitch.h"
#include "stitchobjects/docops.h"
#include "stitchobjects/shapes/specialshapes.h"
#include "tests/objects/curvetestsupport.h"
#include "tests/stitchobjects/shapefixture.h"
#include "tests/objects/stitchtestsupport.h"

namespace test_file_stitchobjects_columnshapes_test {

using namespace stitchtest;

namespace {

// Returns a new curve that the tests never delete; each one goes straight into AddGuide.
CPolyLine* Poly(std::vector<POINT> points) { return new CPolyLine(points.data(), int(points.size())); }

// Two straight rails 20 mm long and 10 mm apart.
template <class Shape>
void AddRails(Shape& shape, int length = 2000) {
    // Coordinates are in hundredths of a millimetre, so the default length of 2000 is 20 mm. Two
    // outline guides are needed because a column is sewn between two sides.
    shape.AddGuide(Poly({{0, 0}, {length, 0}}), kRoleOutline);
    shape.AddGuide(Poly({{0, 1000}, {length, 1000}}), kRoleOutline);
}

// Flattens the blocks, in sewing order, into copies of their points. The result therefore stays
// valid after the shape is generated again, and block borders are lost.
std::vector<NeedlePoint> Needles(const CStitchRun& obj) {
    std::vector<NeedlePoint> out;
    for (POSITION b = obj.m_stitch.Blocks().GetHeadPosition(); b;) {
        const auto* block = static_cast<const CNeedleStitch*>(obj.m_stitch.Blocks().GetNext(b));
        for (POSITION p = block->Points().GetHeadPosition(); p;) out.push_back(block->Points().GetNext(p));
    }
    return out;
}

int CountFunctionCodes(const CStitchRun& obj) {
    int n = 0;
    for (const NeedlePoint& p : Needles(obj)) n += p.IsFunctionCode();
    return n;
}

// The shape written into a class-tagged list and read back.
std::unique_ptr<CStitchRun> ThroughArchive(const CStitchRun& shape) {
    CObList list;
    // The list receives a clone because its contents are deleted after writing, while the shape
    // itself belongs to the caller.
    list.AddTail(shape.Clone());
    const Bytes bytes = testsupport::StoreWith([&](CArchive& ar) { SerializeObjectList(ar, list); });
    CObList back;
    testsupport::LoadWith(bytes, [&](CArchive& ar) { SerializeObjectList(ar, back); });
    while (!list.IsEmpty()) delete list.RemoveHead();
    // Anything but exactly one object counts as a failed read; what did arrive is deleted and the
    // caller gets null.
    if (back.GetCount() != 1) {
        while (!back.IsEmpty()) delete back.RemoveHead();
        return nullptr;
    }
    // RemoveHead takes the object out of the list, which leaves the returned pointer as its single
    // owner.
    return std::unique_ptr<CStitchRun>(dynamic_cast<CStitchRun*>(back.RemoveHead()));
}

using ColumnShapes = ShapeGenerationTest;

}  // namespace

TEST_F(ColumnShapes, BirdWholePathStoredAndReadBack) {
    CBirdShape bird;
    AddRails(bird);
    bird.m_params.drops = 0;
    bird.m_params.repeat = 3;
    ASSERT_EQ(bird.GenerateStitches(), 1);
    ASSERT_EQ(bird.m_stitch.Blocks().GetCount(), 1);
    const std::vector<NeedlePoint> made = Needles(bird);
    // The size is asserted before the points are indexed, here and in the other comparisons, so a
    // short result stops the test instead of reading past the end.
    ASSERT_EQ(made.size(), 82u);
    // Each stitch sewn three times: P0, P1, P0, P1, P1, P2 ...
    EXPECT_EQ(made[2].x, made[0].x);
    EXPECT_EQ(made[3].x, made[1].x);

    // The copy is never asked to generate, so its stitches are compared just as they come out of
    // the archive, along with the class and the changed parameters.
    std::unique_ptr<CStitchRun> read = ThroughArchive(bird);
    ASSERT_NE(read, nullptr);
    EXPECT_STREQ(read->GetRuntimeClass()->m_lpszClassName, "CBirdShape");
    EXPECT_EQ(GetObjectType(read.get()), 218);
    auto* back = dynamic_cast<CBirdShape*>(read.get());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->m_params.repeat, 3);
    EXPECT_EQ(back->m_params.drops, 0);
    const std::vector<NeedlePoint> kept = Needles(*back);
    ASSERT_EQ(kept.size(), made.size());
    for (size_t i = 0; i < kept.size(); ++i) {
        EXPECT_EQ(kept[i].x, made[i].x) << i;
        EXPECT_EQ(kept[i].y, made[i].y) << i;
    }
}

TEST(ColumnShapeStorage, BlockFollowsTheFillPart) {
    CBirdShape bird;
    const Bytes all = StoreBody(bird);
    // The qualified call bypasses the virtual one and writes only the fill part. Its length is the
    // offset at which the bird's own block starts, so the test holds even if the fill part changes
    // size.
    const size_t base = testsupport::StoreWith([&](CArchive& ar) { bird.CStitchFill::Serialize(ar); }).size();
    const Bytes expected = {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x33, 0x33, 0x33, 0x33, 0x33,
                            0x33, 0x28, 0x40, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xE0, 0x3F, 0x00, 0x00,
                            0x00, 0x00, 0x00, 0x00, 0x00, 0x40, 0x00, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00,
                            0x00, 0x01, 0x00, 0x00, 0x00};
    ASSERT_EQ(all.size(), base + expected.size());
    EXPECT_EQ(Sub(all, base, expected.size()), expected);

    Bytes later = all;
    // The first byte after the fill part is the low byte of the class version, so this turns
    // version 0 into 1. The reader must refuse it with badVersion instead of reading a layout it
    // does not know.
    later[base] = 1;
    CBirdShape back;
    try {
        LoadBody(back, later);
        FAIL() << "class version 1 was read";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::badVersion);
    }
    // The links block: three lengths and the repeat count.
    CTwoLinksShape links;
    const size_t linksBase =
        testsupport::StoreWith([&](CArchive& ar) { links.CStitchFill::Serialize(ar); }).size();
    // Two four-byte versions, three doubles and one four-byte count make 36 bytes after the fill
    // part.
    EXPECT_EQ(StoreBody(links).size(), linksBase + 4 + 4 + 24 + 4);
}

TEST(ColumnShapeStorage, ClassesAndDefaults) {
    struct Row {
        const char* name;
        int type;
        double spacing;
    };
    const Row rows[] = {{"CWaveShape", 214, 1.0}, {"CLinksShape", 217, 2.0}, {"CBirdShape", 218, 2.0},
                        {"CTwoLinksShape", 223, 2.0}};
    for (const Row& r : rows) {
        const CRuntimeClass* cls = CRuntimeClass::FromName(r.name);
        ASSERT_NE(cls, nullptr) << r.name;
        // Creating the object from its class name is also how an archive would have to find it, so
        // this checks that the class is registered.
        std::unique_ptr<CObject> obj(cls->CreateObject());
        EXPECT_EQ(GetObjectType(obj.get()), r.type) << r.name;
        // GetObjectPart returns an untyped pointer, and the part number decides what it points at:
        // parts 7, 8 and 9 are doubles and part 10 is an int. A cast to the wrong type would
        // compile and read nonsense.
        const double* spacing = static_cast<const double*>(GetObjectPart(obj.get(), 7));
        ASSERT_NE(spacing, nullptr) << r.name;
        EXPECT_EQ(*spacing, r.spacing) << r.name;
        EXPECT_EQ(*static_cast<const double*>(GetObjectPart(obj.get(), 8)), 12.1) << r.name;
        EXPECT_EQ(*static_cast<const double*>(GetObjectPart(obj.get(), 9)), 0.5) << r.name;
        EXPECT_EQ(*static_cast<const int*>(GetObjectPart(obj.get(), 10)), 1) << r.name;
        // These four shapes have no part 6, and null is how a caller learns that.
        EXPECT_EQ(GetObjectPart(obj.get(), 6), nullptr) << r.name;
        // A new object of the same type and a clone keep the class.
        std::unique_ptr<CObject> sibling(NewObjectOfSameType(obj.get()));
        ASSERT_NE(sibling, nullptr) << r.name;
        EXPECT_STREQ(sibling->GetRuntimeClass()->m_lpszClassName, r.name);
        std::unique_ptr<CObject> clone(CloneObject(obj.get()));
        ASSERT_NE(clone, nullptr) << r.name;
        EXPECT_STREQ(clone->GetRuntimeClass()->m_lpszClassName, r.name);
    }
}

TEST_F(ColumnShapes, FrameKeepsRangeAndOldStitches) {
    // Without guides the old stitches stay.
    CLinksShape bare;
    std::vector<POINT> old = {{0, 0}, {100, 0}};
    bare.m_stitch.Blocks().AddTail(new CNeedleStitch(old.data(), 2, 0));
    // A return of 0 does not tell whether the old stitches survived. Here they stay, but with one
    // curve, further down, the same 0 comes with an empty shape.
    EXPECT_EQ(bare.GenerateStitches(), 0);
    EXPECT_EQ(bare.m_stitch.GetPointCount(), 2);
    // A single plain curve has no second side: the stitches go.
    bare.AddGuide(Poly({{0, 0}, {2000, 0}}), kRoleOutline);
    EXPECT_EQ(bare.GenerateStitches(), 0);
    EXPECT_EQ(bare.m_stitch.GetPointCount(), 0);

    CLinksShape whole, middle;
    AddRails(whole);
    AddRails(middle);
    middle.m_dStitchRange[0] = 0.25;
    middle.m_dStitchRange[1] = 0.75;
    ASSERT_EQ(whole.GenerateStitches(), 1);
    ASSERT_EQ(middle.GenerateStitches(), 1);
    const std::vector<NeedlePoint> w = Needles(whole), m = Needles(middle);
    // The range from 0.25 to 0.75 covers half the column, so about half the points are expected.
    // The margin of two allows for cuts that don't fall evenly on the motif.
    EXPECT_NEAR(double(m.size()), w.size() / 2.0, 2.0);
    // An empty result would pass the check above if the whole column had four points or fewer, so
    // it is ruled out separately.
    ASSERT_FALSE(m.empty());
}

TEST_F(ColumnShapes, UserFunctionCodesComeBackOnlyWhenKept) {
    for (int keep : {1, 0}) {
        // This setting is global and is read while generating, so it has to be in place before the
        // stitches are made again.
        g_embroiderySysParams.bKeepCodeWhenCreateStitch = keep;
        CWaveShape wave;
        AddRails(wave);
        ASSERT_EQ(wave.GenerateStitches(), 1);
        auto* block = static_cast<CNeedleStitch*>(wave.m_stitch.Blocks().GetHead());
        // GetAt yields a copy of the third point, which is turned into a trim code at the same
        // place and inserted right after it. The edited flag marks it as the user's own, so it is
        // a candidate for being kept.
        NeedlePoint code = block->Points().GetAt(block->Points().FindIndex(2));
        code.kind = kPointFunctionCode;
        code.code = kCodeTrim;
        code.flags = kPointEdited;
        block->Points().InsertAfter(block->Points().FindIndex(2), code);
        ASSERT_EQ(CountFunctionCodes(wave), 1);
        ASSERT_EQ(wave.GenerateStitches(), 1);
        // The count equals the setting: 1 when codes are kept, 0 when the second run drops them.
        EXPECT_EQ(CountFunctionCodes(wave), keep) << "keep " << keep;
    }
}

TEST_F(ColumnShapes, ExtraGuidesChangeNothing) {
    CLinksShape plain, busy;
    AddRails(plain);
    AddRails(busy);
    // A third outline curve and guides with roles 15, 13 and 14 are all accepted, but the stitches
    // must come out point for point as with the two rails alone.
    busy.AddGuide(Poly({{0, 2000}, {2000, 2000}}), kRoleOutline);
    busy.AddGuide(new CLine(500, -100, 500, 1100), 15);
    busy.AddGuide(new CPOINT(1000, 500), 13);
    busy.AddGuide(new CPOINT(1500, 500), 14);
    ASSERT_EQ(plain.GenerateStitches(), 1);
    ASSERT_EQ(busy.GenerateStitches(), 1);
    const std::vector<NeedlePoint> a = Needles(plain), b = Needles(busy);
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].x, b[i].x) << i;
        EXPECT_EQ(a[i].y, b[i].y) << i;
    }
}

TEST_F(ColumnShapes, Requests) {
    struct Row {
        double factor;
        double spacing;
    };
    // The factor divides the default spacing of 2.0, within limits. Plain division would give 0.1
    // for 20 and 200 for 0.01, but the results are 0.2 and 20, the same as factors of 10 and 0.1
    // would give.
    for (const Row& r : {Row{20, 0.2}, Row{0.01, 20.0}}) {
        CBirdShape bird;
        AddRails(bird);
        DocOpRequest request;
        request.op = 1;
        request.count = 1;
        double factor = r.factor;
        // The request stores only the address, so the variable must outlive the call.
        request.pointers[0] = &factor;
        EXPECT_EQ(ApplyObjectOperation(&bird, &request, 0), &bird);
        EXPECT_DOUBLE_EQ(bird.m_params.step, r.spacing) << r.factor;
    }
    CTwoLinksShape links;
    AddRails(links);
    double value = 3.0;
    DocOpRequest density;
    density.op = 100;
    density.count = 0;
    density.pointers[0] = &value;
    // Null means that the shape does not handle the operation: links have no density for operation
    // 100 to set. Operation 101 sets the spacing, and success returns the object itself.
    EXPECT_EQ(ApplyObjectOperation(&links, &density, 0), nullptr);
    DocOpRequest spacing = density;
    spacing.op = 101;
    EXPECT_EQ(ApplyObjectOperation(&links, &spacing, 0), &links);
    EXPECT_EQ(links.m_params.step, 3.0);
    // These links were never generated by hand, so any points show that the operation also sews
    // the shape.
    EXPECT_GT(links.m_stitch.GetPointCount(), 0);

    // In test mode nothing changes and no object is made.
    CWaveShape wave;
    AddRails(wave);
    ASSERT_EQ(wave.GenerateStitches(), 1);
    const int points = wave.m_stitch.GetPointCount();
    double factor = 4.0;
    CBirdShape target;
    for (int op : {1, 3, 101, 200, 201, 300}) {
        DocOpRequest request;
        request.op = op;
        request.count = 1;
        LinkLineParams link;
        CWaveShape other;
        // The other wave differs from the default spacing of 1.0, so a copy that went through by
        // mistake would show up in the step.
        other.m_params.step = 3.0;
        // Each operation reads the first pointer as its own type: a factor for 1 and 101, link
        // parameters for 3, the target shape for 201 and another wave for 200 and 300. A mismatch
        // can't be caught by the compiler, since everything passes as void*.
        void* argument = op == 1 || op == 101 ? static_cast<void*>(&factor)
                         : op == 3            ? static_cast<void*>(&link)
                         : op == 201          ? static_cast<void*>(&target)
                                              : static_cast<void*>(&other);
        request.pointers[0] = argument;
        // Getting the wave back says that the operation would be accepted, even though nothing was
        // done.
        EXPECT_EQ(ApplyObjectOperation(&wave, &request, 1), &wave) << op;
        EXPECT_EQ(wave.m_params.step, 1.0) << op;
        EXPECT_EQ(wave.m_stitch.GetPointCount(), points) << op;
    }
    // Out of test mode the change of stitch type gives a new bird.
    DocOpRequest convert;
    convert.op = 201;
    convert.pointers[0] = &target;
    // The result is a separate object that the caller has to delete. In test mode the same
    // operation returned the wave itself, which is a local here and must not be deleted.
    std::unique_ptr<CObject> made(ApplyObjectOperation(&wave, &convert, 0));
    ASSERT_NE(made, nullptr);
    EXPECT_STREQ(made->GetRuntimeClass()->m_lpszClassName, "CBirdShape");
    EXPECT_GT(static_cast<CStitchRun*>(made.get())->m_stitch.GetPointCount(), 0);
}

TEST_F(ColumnShapes, HostileStoredValuesGiveNoStitches) {
    CBirdShape bird;
    bird.m_params.step = 0;
    CLinksShape links;
    links.m_params.step = 1e-9;
    CWaveShape wave;
    wave.m_params.backAndForth = 2000000000;
    for (CStitchRun* shape : std::vector<CStitchRun*>{&bird, &links, &wave}) {
        // The odd values pass through the archive unchanged and the read succeeds; the refusal
        // comes only when stitches are generated.
        std::unique_ptr<CStitchRun> read = ThroughArchive(*shape);
        ASSERT_NE(read, nullptr);
        // The rails are added so that missing guides can't be the reason for the 0 below.
        AddRails(*read);
        EXPECT_EQ(read->GenerateStitches(), 0) << read->GetRuntimeClass()->m_lpszClassName;
        EXPECT_EQ(read->m_stitch.GetPointCount(), 0);
    }
}

}  // namespace test_file_stitchobjects_columnshapes_test
