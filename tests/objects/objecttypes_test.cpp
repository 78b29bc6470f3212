/*
 * Checks how an object is mapped to a numeric type code by its class name, how codes are sorted
 * into categories, families, bits and guide kinds, and how objects are named and described for
 * display. The expectations sit mostly in tables that loops compare row by row, so a new type
 * belongs in them as a row. The description tests reuse one pair of strings, which each call fills
 * afresh.
 */
#include <gtest/gtest.h>

#include <memory>

#include "lettering/textguide.h"
#include "objects/curves/curve.h"
#include "objects/group.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/curves/polyline.h"
#include "foundation/units.h"
#include "stitch/stitchcontainer.h"
#include "stitchobjects/fillobjects.h"
#include "stitchobjects/run.h"
#include "stitchobjects/tape.h"

namespace test_file_objects_objecttypes_test {

namespace {
// A class the table does not know.
class CUnknownShape : public CObject {
    DECLARE_DYNAMIC(CUnknownShape)
};
// The class has a proper runtime class and name, so the -1 and the null clone below come from the
// lookup and not from missing type data.
IMPLEMENT_DYNAMIC(CUnknownShape, CObject)
}  // namespace

namespace {

// Two classes can share a code: CRun and CSequinRunStitch both give 201. A code therefore does not
// identify the class, and the clone is checked by class name to make sure that a sequin run does
// not come back as a plain run.
TEST(ObjectTypes, CodesComeFromTheWholeClassName) {
    CCurve curve;
    CPolyLine polyline;
    CStitchRun base;
    CManual manual;
    CRun run;
    CSequinRunStitch sequin;
    CTape tape;
    CGroup group;
    CText text;
    CWord word;
    CUnknownShape unknown;
    const struct {
        const char* name;
        const CObject* obj;
        int type;
    } rows[] = {
        {"curve", &curve, 4},     {"polyline", &polyline, 11}, {"stitch base", &base, 150},
        {"manual", &manual, 200}, {"run", &run, 201},          {"sequin run", &sequin, 201},
        {"tape", &tape, 600},     {"group", &group, 10000},    {"text", &text, 17},
        {"word", &word, 16},      {"unknown", &unknown, -1},   {"null", nullptr, -1},
    };
    for (const auto& r : rows) EXPECT_EQ(r.type, GetObjectType(r.obj)) << r.name;
    // The stored type word is never read.
    run.m_header.type = 600;
    // 600 is the tape's code, so reading the header would give a tape here.
    EXPECT_EQ(201, GetObjectType(&run));

    std::unique_ptr<CObject> copy(CloneObject(&sequin));
    ASSERT_NE(nullptr, copy);
    EXPECT_STREQ("CSequinRunStitch", copy->GetRuntimeClass()->m_lpszClassName);
    EXPECT_EQ(nullptr, CloneObject(&unknown));
}

TEST(ObjectTypes, GroupsOfCodes) {
    const struct {
        // From 200 to 219 the bit is 1 shifted by type - 200, for example 209 gives 0x200. Above
        // that the rule breaks: 220 has no bit, 600 takes 0x100000, and 223 takes 0x400000, which
        // is a shift by 22. Two rails do not follow from the guide kind either, as 212 has kind 3
        // like 202 but is not two-rail.
        int type, category, family, bit, guideKind, twoRail;
    } rows[] = {
        {4, 0, -1, 0, 0, 0},         {9, -1, -1, 0, 0, 0},          {150, -1, -1, 0, 0, 0},
        {-1, -1, -1, 0, 0, 0},       {200, 1, 0, 0x1, 2, 0},        {201, 1, 0, 0x2, 2, 0},
        {202, 1, 1, 0x4, 3, 1},      {209, 1, 1, 0x200, 4, 0},      {212, 1, 1, 0x1000, 3, 0},
        {219, 1, 2, 0x80000, 2, 0},  {220, 1, 2, 0, 0, 0},          {221, 1, 2, 0x200000, 3, 1},
        {222, -1, -1, 0, 0, 0},      {223, 1, 2, 0x400000, 3, 1},   {600, 1, 0, 0x100000, 1, 0},
        {100, 3, -1, 0, 0, 0},       {10000, 5, -1, 0, 0, 0},       {10100, 4, -1, 0, 0, 0},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(r.category, GetObjectCategory(r.type)) << r.type;
        EXPECT_EQ(r.family, GetStitchFamily(r.type)) << r.type;
        EXPECT_EQ(r.bit, GetStitchTypeBit(r.type)) << r.type;
        EXPECT_EQ(r.guideKind, GetStitchGuideKind(r.type)) << r.type;
        EXPECT_EQ(r.twoRail, IsTwoRailStitchType(r.type)) << r.type;
    }
    // Role 1 depends on the type, open for 201 and closed for 209, while role 700 is closed for
    // 201 as well.
    EXPECT_EQ(0, IsClosedGuideRole(201, 1));
    EXPECT_EQ(1, IsClosedGuideRole(209, 1));
    EXPECT_EQ(1, IsClosedGuideRole(201, 700));
    EXPECT_EQ(0, IsNodeCurveType(9));
    const int motif[] = {704};
    // The same array is refused with a length of 0 and accepted with 1, the number of ints it
    // holds.
    EXPECT_EQ(0, IsPatternRecord(motif, 0));
    EXPECT_EQ(1, IsPatternRecord(motif, 1));
}

TEST(ObjectTypes, DisplayNames) {
    EXPECT_EQ(-1, GetObjectTypeByDisplayName("栅格线"));
    EXPECT_EQ(10000, GetObjectTypeByDisplayName("组"));
    EXPECT_EQ(201, GetObjectTypeByDisplayName("单针"));
    EXPECT_EQ(-1, GetObjectTypeByDisplayName("字"));
    // 16 is the code of CWord, yet this table gives the name for an invalid object. DescribeObject
    // has to take the word's name from its information record.
    EXPECT_EQ("非法对象", GetObjectTypeName(16));
    EXPECT_EQ("非法对象", GetObjectTypeName(18));
    EXPECT_EQ("组合曲线", GetObjectTypeName(4));
    EXPECT_EQ("挨针包边", GetObjectTypeName(212));
    EXPECT_EQ("十字针", GetObjectTypeName(220));
    EXPECT_EQ("扇形", GetObjectTypeName(20));
}

TEST(ObjectTypes, InformationRecords) {
    CPolyLine line;
    line.m_header.bounds = {0, 0, 300, 100};
    line.m_bClosed = 1;
    line.m_bSelected = 1;
    // One record serves all the calls, and the null object at the end must overwrite the name and
    // kind left by the one before.
    ObjectInfo info;
    GetObjectInfo(&line, info);
    EXPECT_EQ("折线", info.name);
    EXPECT_EQ(11, info.type);
    EXPECT_EQ(0, info.kind);
    EXPECT_EQ(1, info.closed);
    EXPECT_EQ(1, info.selected);
    EXPECT_DOUBLE_EQ(300.0, info.width);

    CWord word;
    word.SetModeValue(CWord::kLibraryMode);
    GetObjectInfo(&word, info);
    EXPECT_EQ("绣花字符", info.name);
    CText text;
    text.m_bArtText = 1;
    GetObjectInfo(&text, info);
    EXPECT_EQ("艺术文本", info.name);
    CStitchRun base;
    GetObjectInfo(&base, info);
    EXPECT_EQ("单针填针针法基类", info.name);
    // The kind in the record is not the category of the code: type 150 has category -1 in the
    // table above but kind 1 here.
    EXPECT_EQ(1, info.kind);
    GetObjectInfo(nullptr, info);
    EXPECT_EQ("非法对象", info.name);
    EXPECT_EQ(-1, info.kind);
}

TEST(ObjectTypes, DescribeObjectLockAndPrint) {
    CRun run;
    CString name, detail;
    run.m_header.locked = 1;
    run.m_header.printable = 1;
    // The flags 0x30 combine 0x10 for the lock and 0x20 for printing. A plus or minus gives the
    // state, so a cleared flag is still shown. The fourth argument asks for the name; with 0 it
    // comes back empty.
    ASSERT_EQ(1, DescribeObject(&run, name, detail, 1, 0x30));
    EXPECT_EQ("单针", name);
    EXPECT_EQ("+锁定 +打印", detail);
    run.m_header.locked = 0;
    run.m_header.printable = 0;
    DescribeObject(&run, name, detail, 0, 0x30);
    EXPECT_EQ("", name);
    EXPECT_EQ("-锁定 -打印", detail);

    // A known type whose table name is the invalid one is named by its record.
    CStitchRun base;
    DescribeObject(&base, name, detail, 1, 0);
    EXPECT_EQ("单针填针针法基类", name);
    CWord word;
    DescribeObject(&word, name, detail, 1, 0);
    EXPECT_EQ("字", name);

    CUnknownShape unknown;
    // The flags ask for two details, but an unknown class returns 0 and gets none.
    EXPECT_EQ(0, DescribeObject(&unknown, name, detail, 1, 0x30));
    EXPECT_EQ("", detail);
}

// The stitch count and the density the status bar's detail switches offer.
TEST(ObjectTypes, DescribeObjectStitchCountAndDensity) {
    CSatin satin;
    CString name, detail;
    // The expected texts are built from the satin's own density and count, so the test holds
    // whatever the defaults are.
    const auto* density = static_cast<const double*>(GetObjectPart(&satin, 6));
    ASSERT_NE(nullptr, density);
    CString count;
    GetObjectStitch(&satin)->FormatStitchNumber(count, 1);
    // An empty count text would let the rows pass without showing that a count was written.
    ASSERT_FALSE(count.IsEmpty());
    const CString densityText = "密度" + FormatDecimal(*density, 2);
    struct Row {
        int flags;
        CString expected;
    };
    // The order of the parts is fixed: count, lock, density, with one space between them. 0x18 is
    // 0x08 and 0x10, 0x50 is 0x10 and 0x40, and 0x48 is 0x08 and 0x40.
    const Row rows[] = {
        {0x08, count},
        {0x40, densityText},
        {0x18, count + " -锁定"},
        {0x50, "-锁定 " + densityText},
        {0x48, count + " " + densityText},
    };
    for (const Row& r : rows) {
        DescribeObject(&satin, name, detail, 0, r.flags);
        EXPECT_EQ(r.expected, detail) << r.flags;
    }
    // Vector shapes have neither.
    CCurve curve;
    DescribeObject(&curve, name, detail, 0, 0x48);
    EXPECT_EQ("", detail);
}

}  // namespace

}  // namespace test_file_objects_objecttypes_test
