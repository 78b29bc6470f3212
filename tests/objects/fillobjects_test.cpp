/*
 * Checks the stored bytes of the stitch fill objects and what loading makes of them. A stored
 * object is its fill part, a four-byte class version and then its parameter record; ExpectedLayout
 * joins these pieces separately for comparison with the object's own output. The size of the fill
 * part is also the offset at which the later tests change version bytes in place to imitate other
 * files. The compensation test changes the global g_embroiderySysParams, which the constructors
 * read, and puts the saved value back.
 */
#include <gtest/gtest.h>

#include <memory>

#include "foundation/linkline.h"
#include "foundation/objectlist.h"
#include "objects/curves/curve.h"
#include "objects/fillpatterns.h"
#include "objects/dispatch/objectdispatch.h"
#include "platform/base/exceptions.h"
#include "stitchobjects/fillobjects.h"
#include "tests/objects/stitchtestsupport.h"

namespace test_file_objects_fillobjects_test {

using namespace stitchtest;

namespace {

// The fill part of an object, stored as the base stores it.
Bytes StoreFillPart(CStitchFill& fill) {
    // The qualified name calls the base version directly. A plain virtual call would run the
    // derived class's Serialize and add the version and the record.
    return testsupport::StoreWith([&](CArchive& ar) { fill.CStitchFill::Serialize(ar); });
}

// Params is deduced from the store function, which must accept the object's m_params by reference.
template <class T, class Params>
Bytes ExpectedLayout(T& obj, void (*store)(CArchive&, Params&)) {
    Bytes expected = StoreFillPart(obj);
    // The class version 0 as a four-byte word.
    const Bytes classVersion = {0, 0, 0, 0};
    expected.insert(expected.end(), classVersion.begin(), classVersion.end());
    const Bytes record = testsupport::Store(store, obj.m_params);
    expected.insert(expected.end(), record.begin(), record.end());
    return expected;
}

}  // namespace

TEST(StitchClassStorage, FillPartThenClassVersionThenTheRecord) {
    CSatin satin;
    satin.m_params.repeat = 3;
    CTASatin taSatin;
    CEChar eStitch;
    eStitch.m_params.singleCount = 4;
    CCeed tatami;
    tatami.m_params.boundaryType = 2;
    tatami.AddPattern(new CSlantTexture, kTypeSlantTexture);
    struct Row {
        const char* name;
        Bytes stored;
        Bytes expected;
        BYTE recordVersion;  // the record's own first word
    } rows[] = {
        {"CSatin", StoreBody(satin), ExpectedLayout(satin, SerializeSatinParams), 2},
        {"CTASatin", StoreBody(taSatin), ExpectedLayout(taSatin, SerializeTASatinParams), 1},
        {"CEChar", StoreBody(eStitch), ExpectedLayout(eStitch, SerializeEStitchParams), 1},
        {"CCeed", StoreBody(tatami), ExpectedLayout(tatami, SerializeTatamiParams), 2},
    };
    // A satin without patterns, like the one in the first row, so this size is where that row's
    // two words begin. The offset is used for looking inside row 0 only.
    CSatin fillOnly;
    const size_t emptyFill = StoreFillPart(fillOnly).size();
    for (const Row& r : rows) {
        EXPECT_EQ(r.stored, r.expected) << r.name;
        // More than the two version words must follow the fill part, so a record without contents
        // would not pass.
        ASSERT_GT(r.stored.size(), emptyFill + 8) << r.name;
    }
    // Both word positions: the class version 0, then the record's version.
    const Bytes& s = rows[0].stored;
    EXPECT_EQ(Sub(s, emptyFill, 8), (Bytes{0, 0, 0, 0, rows[0].recordVersion, 0, 0, 0}));
}

TEST(StitchClassStorage, ClassesAreReadByNameWithRecordPatternsAndGuides) {
    CObList list;
    auto* tatami = new CCeed;
    tatami->m_params.boundaryType = 3;
    tatami->m_params.angle = 0.25;
    tatami->AddPattern(new CSlantTexture, kTypeSlantTexture);
    auto* eStitch = new CEChar;
    eStitch->m_params.step = 3.5;
    list.AddTail(tatami);
    list.AddTail(eStitch);
    const Bytes bytes = testsupport::StoreWith([&](CArchive& ar) { SerializeObjectList(ar, list); });
    CObList back;
    testsupport::LoadWith(bytes, [&](CArchive& ar) { SerializeObjectList(ar, back); });
    ASSERT_EQ(back.GetCount(), 2);
    // The list returns base pointers; the casts succeed only if loading recreated each object as
    // its own class, in the stored order.
    auto* t = dynamic_cast<CCeed*>(back.GetHead());
    auto* e = dynamic_cast<CEChar*>(back.GetTail());
    ASSERT_NE(t, nullptr);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(GetObjectType(t), 209);
    EXPECT_EQ(t->m_params.boundaryType, 3);
    EXPECT_EQ(t->m_params.angle, 0.25);
    EXPECT_EQ(t->m_patterns.GetCount(), 1);
    // No guide is added by hand in this test, yet one is present beside the pattern after loading.
    EXPECT_EQ(t->m_guides.GetCount(), 1);
    EXPECT_EQ(e->m_params.step, 3.5);
    // The lists hold plain pointers, so the stored and the loaded objects are deleted separately.
    DeleteAllObjects(list);
    DeleteAllObjects(back);
}

TEST(StitchClassStorage, UnknownClassVersionFailsTheLoad) {
    CSatin satin;
    Bytes bytes = StoreBody(satin);
    // The class version starts right after the fill part. Changing its low byte turns 0, 0, 0, 0
    // into 1, 0, 0, 0, which reads as 1.
    const size_t at = StoreFillPart(satin).size();
    bytes[at] = 1;
    CSatin back;
    // Caught by hand instead of with EXPECT_THROW, because the cause inside the exception is
    // checked too.
    try {
        LoadBody(back, bytes);
        FAIL() << "version 1 was read";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::badVersion);
    }
    // A truncated record fails too, never reads past the end.
    bytes[at] = 0;
    // The version is valid again at this point, so the exception can only come from the three
    // bytes cut from the end of the record.
    bytes.resize(bytes.size() - 3);
    EXPECT_THROW(LoadBody(back, bytes), CArchiveException);
}

// A new stitch object takes the pull compensation the user set globally, and
// an older file whose record carries none leaves it at that.
TEST(StitchClassStorage, NewObjectsStartFromTheGlobalPullCompensation) {
    // A copy, because the global is shared with whatever else runs in this process.
    const CompensationParams saved = g_embroiderySysParams.compensation;
    g_embroiderySysParams.compensation.bOn = 1;
    g_embroiderySysParams.compensation.dLen = 0.35;
    // The plain auto return type copies the compensation, so the value outlives the temporary
    // object it came from.
    auto of = [](auto&& obj) { return obj.m_params.compensation; };
    // The objects are constructed here, after the global was changed; constructed earlier they
    // would hold the old values.
    const struct {
        const char* name;
        CompensationParams got;
    } rows[] = {
        {"CSatin", of(CSatin())},       {"CTASatin", of(CTASatin())},     {"CStereo", of(CStereo())},
        {"CJumpSat", of(CJumpSat())},   {"CEChar", of(CEChar())},         {"CTurnCeed", of(CTurnCeed())},
        {"CCurveCeed", of(CCurveCeed())}, {"CCeed", of(CCeed())},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(r.got.bOn, 1) << r.name;
        EXPECT_EQ(r.got.dLen, 0.35) << r.name;
    }

    // A tatami of record version 1: the current form without the trailing
    // compensation block.
    g_embroiderySysParams.compensation = saved;
    CCeed written;
    // Differs from the 1 and 0.35 set below, so a value taken from the file could not be mistaken
    // for the global one.
    written.m_params.compensation = {0, 0.1};
    Bytes bytes = StoreBody(written);
    // Skips the fill part and the four bytes of class version to reach the record's own version.
    const size_t record = StoreFillPart(written).size() + 4;
    ASSERT_EQ(bytes[record], 2);
    bytes[record] = 1;
    // Version and length have to change together: still marked 2, the shortened record would end
    // before its compensation.
    bytes.resize(bytes.size() - 4 - kCompensationBlockSize);
    g_embroiderySysParams.compensation.bOn = 1;
    g_embroiderySysParams.compensation.dLen = 0.35;
    // Constructed after the global is set, since the constructor takes the compensation that the
    // load then leaves in place.
    CCeed back;
    LoadBody(back, bytes);
    EXPECT_EQ(back.m_params.compensation.bOn, 1);
    EXPECT_EQ(back.m_params.compensation.dLen, 0.35);
    g_embroiderySysParams.compensation = saved;
}

}  // namespace test_file_objects_fillobjects_test
