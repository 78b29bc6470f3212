/*
 * Checks a set of default drawing objects: lookup by type code, storage in the user's config
 * folder, copying between sets, and the textures and edit curves that belong to the stitch
 * defaults. A library file is a run of integer tags, each followed by that object's own record,
 * with tag 0 at the end; the tests build such files with StoreWith and let a set load them. Save
 * and Load use fixed config paths, so a test that leaves a file there must remove it, or a later
 * Load would pick up its values. Copy tests compare pointers as well as values, because two sets
 * must not share a default object.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

#include "document/drawingdoc.h"
#include "document/objectparamset.h"
#include "foundation/devsettings.h"
#include "foundation/settings.h"
#include "objects/shapes/circle.h"
#include "objects/shapes/mesh.h"
#include "objects/shapes/spiral.h"
#include "objects/shapes/rectangle.h"
#include "objects/curves/edcurve.h"
#include "objects/fillpatterns.h"
#include "objects/stitchfill.h"
#include "objects/shapes/trapezium.h"
#include "foundation/objectlist.h"
#include "stitchobjects/edgesat.h"
#include "stitchobjects/shapes/specialshape.h"
#include "platform/base/archive.h"
#include "platform/base/file.h"
#include "tests/support/archivebytes.h"
#include "view/drawingview.h"

namespace test_file_document_objectparamset_test {

namespace fs = std::filesystem;

namespace {

// Pairs a record's tag with the runtime class whose Serialize can read that record. The name is
// needed because the file itself holds just the number.
struct TaggedClass {
    int tag;
    const char* className;
};
// The rows stand in file order, which is not numeric: 2023 comes between 2018 and 2019, and 2021
// and 2022 follow 3001. One class may have two tags, as CSlantTexture has 3000 and 3001. There is
// no row for 2002, which another test uses as its unknown tag. A default added to the saved file
// needs a row at the same place, or the comparison of tags fails from there on.
constexpr TaggedClass kExpectedTags[] = {
    {1000, "CTBezier"},   {1001, "CRectangle"}, {1002, "CPolygon"},     {1003, "CEdCurve"},
    {1004, "CAlterCurve"}, {1005, "CSpline"},   {1006, "CPolyLine"},    {1007, "CCurve"},
    {1008, "CArc3"},      {1009, "CCircle"},    {1010, "CEllipse"},     {1011, "CMesh"},
    {1012, "CSpiral"},    {1013, "CWord"},      {1014, "CText"},        {2000, "CManual"},    {2001, "CRun"},         {2003, "CCeed"},
    {2004, "CSatin"},     {2005, "CEdgeSat"},   {2006, "CTASatin"},     {2007, "CStereo"},
    {2008, "CJumpSat"},   {2009, "CEChar"},     {2010, "CTurnCeed"},    {2011, "CCurveCeed"},
    {2012, "CDupFill"},   {2013, "CMotifFill"}, {2014, "CMaltShape"},  {2015, "CWaveShape"},
    {2016, "CTriangleShape"}, {2017, "CSquareShape"}, {2018, "CLinksShape"}, {2023, "CTwoLinksShape"},
    {2019, "CBirdShape"},  {2020, "CAstroidShape"}, {3000, "CSlantTexture"}, {3001, "CSlantTexture"},
    {2021, "CCrossShape"}, {2022, "CHelicedShape"},
};

// The process id in the folder name keeps test programs that run at the same time apart. The
// folder is created on each call, so it may be removed between tests, but the file is not: a name
// not yet written gives a path to nothing.
fs::path TempFile(const char* name) {
    const fs::path dir = fs::temp_directory_path() / ("paramset_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    return dir / name;
}

// Replaces an existing file. The stream is closed when the function returns, so a set can open the
// path straight afterwards.
void WriteFile(const fs::path& path, const testsupport::Bytes& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A file that cannot be opened gives an empty array, not an error.
testsupport::Bytes ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return testsupport::Bytes((std::istreambuf_iterator<char>(in)), {});
}

// A library of the tagged records written by write(archive).
template <class Write>
fs::path Library(const char* name, Write&& write) {
    // The name is just a file name in the process's folder, so libraries used side by side need
    // different names; a repeated one overwrites the first.
    const fs::path path = TempFile(name);
    WriteFile(path, testsupport::StoreWith(write));
    return path;
}

}  // namespace

// Type codes and file tags are separate number ranges: the circle is type 15 here but tag 1009 in
// a library, and the edge satin is 212 here but tag 2005.
TEST(ObjectParamSet, DefaultsByTypeCode) {
    CObjectParamSet set;
    EXPECT_NE(set.GetRectangleDefault(), nullptr);
    // Same pointer, not just an equal object: a change made through the named getter is seen
    // through the lookup by code.
    EXPECT_EQ(set.GetDefaultObject(6), set.GetRectangleDefault());
    EXPECT_STREQ(set.GetDefaultObject(15)->GetRuntimeClass()->m_lpszClassName, "CCircle");
    EXPECT_STREQ(set.GetDefaultObject(16)->GetRuntimeClass()->m_lpszClassName, "CWord");
    EXPECT_STREQ(set.GetDefaultObject(17)->GetRuntimeClass()->m_lpszClassName, "CText");
    struct Default {
        int type;
        const char* className;
    };
    for (const Default d : {Default{20, "CTrapezia"}, Default{5, "CEdCurve"}, Default{200, "CManual"},
                            Default{201, "CRun"}, Default{209, "CCeed"}, Default{212, "CEdgeSat"},
                            Default{210, "CDupFill"}, Default{221, "CHelicedShape"}}) {
        ASSERT_NE(set.GetDefaultObject(d.type), nullptr) << d.type;
        EXPECT_STREQ(set.GetDefaultObject(d.type)->GetRuntimeClass()->m_lpszClassName, d.className);
    }
    // A code without a default gives null instead of a substitute object, so callers have to test
    // the result.
    for (int type : {18, 222, 150, 151, -1, 0})
        EXPECT_EQ(set.GetDefaultObject(type), nullptr) << type;
    struct Row {
        int element;
        int type;
    };
    // Element 5 gives type 1, the same as element 0. Elements 1 and 2 give 17 and 16, the codes of
    // the text and word defaults checked above.
    for (const Row r : {Row{0, 1}, Row{1, 17}, Row{2, 16}, Row{3, 703}, Row{4, 700}, Row{5, 1}}) {
        set.m_nStitchEleType = r.element;
        EXPECT_EQ(set.GetStitchElementType(), r.type) << r.element;
    }
}

TEST(ObjectParamSet, SaveAndLoadThroughTheUserFolder) {
    {
        // This set is destroyed before anything is read back. Its values, 40 and 250, differ from
        // the 0 and 0.0 of a fresh set, so finding them later proves that they went through the
        // file.
        CObjectParamSet set;
        set.GetRectangleDefault()->SetCornerPercent(40);
        set.GetCircleDefault()->m_radius = 250.0;
        ASSERT_TRUE(set.Save());
    }
    CString path;
    CObjectParamSet::GetConfigFilePath(path, CObjectParamSet::kObjectFile);
    // The expected path is built from XDG_CONFIG_HOME, so the check relies on that variable being
    // set for the run.
    const CString config = getenv("XDG_CONFIG_HOME");
    EXPECT_EQ(path, config + "/Stitchora/CfgObj/Object.CGO");
    EXPECT_EQ(CObjectParamSet::ConfigFileExists(CObjectParamSet::kObjectFile), 1);
    // Nothing beside the program.
    const fs::path program = fs::read_symlink("/proc/self/exe").parent_path();
    EXPECT_FALSE(fs::exists(program / "CfgObj"));

    // The file holds the defaults' tags in order, each with its record, then
    // tag 0 and nothing more.
    const testsupport::Bytes bytes = ReadFile(static_cast<const char*>(path));
    std::vector<int> tags;
    // The result is the number of bytes that the reader did not consume. Zero shows that nothing
    // follows the end tag.
    const UINT left = testsupport::LoadWith(bytes, [&](CArchive& ar) {
        for (const TaggedClass& t : kExpectedTags) {
            int tag = -1;
            ar >> tag;
            tags.push_back(tag);
            // Records carry no length, so after an unexpected tag the next one cannot be found and
            // the walk ends. The wrong tag is already in the list by then, so the comparison below
            // shows where the order differs.
            if (tag != t.tag) return;
            std::unique_ptr<CObject> record(CRuntimeClass::FromName(t.className)->CreateObject());
            // Reading the record into a throwaway object is what moves the archive on to the next
            // tag.
            record->Serialize(ar);
        }
        int end = -1;
        ar >> end;
        tags.push_back(end);
    });
    std::vector<int> expected;
    for (const TaggedClass& t : kExpectedTags) expected.push_back(t.tag);
    expected.push_back(0);
    EXPECT_EQ(tags, expected);
    EXPECT_EQ(left, 0u);

    CObjectParamSet loaded;
    loaded.Load();
    EXPECT_EQ(loaded.GetRectangleDefault()->m_nCornerPercent, 40);
    EXPECT_DOUBLE_EQ(loaded.GetCircleDefault()->m_radius, 250.0);
    // A file left here would change what Load gives in tests that expect none.
    fs::remove(static_cast<const char*>(path));
}

TEST(ObjectParamSet, ReadingStopsAtEndOrUnknownTag) {
    CRectangle rect;
    rect.SetCornerPercent(40);
    CCircle circle(0, 0, 250.0);
    const fs::path endOnly = Library("end", [](CArchive& ar) { ar << 0; });
    // A valid circle record follows the unknown tag on purpose: a reader that skipped 2002 and
    // went on would set the radius to 250 instead of leaving it at 0.
    const fs::path stopAt2002 = Library("stop", [&](CArchive& ar) {
        ar << 1001;
        rect.Serialize(ar);
        ar << 2002;
        ar << 1009;
        circle.Serialize(ar);
        ar << 0;
    });
    // After tag 1009 comes just the integer 2, with neither the rest of a circle record nor an end
    // tag, so the failure happens after the rectangle has been read.
    const fs::path cutShort = Library("cut", [&](CArchive& ar) {
        ar << 1001;
        rect.Serialize(ar);
        ar << 1009 << 2;
    });

    CObjectParamSet set;
    // Kept to show that a library without records leaves the default object itself in place, not
    // merely an equal one.
    const CObject* rectBefore = set.GetRectangleDefault();
    EXPECT_TRUE(set.LoadFromFile(endOnly.c_str()));
    EXPECT_EQ(set.GetRectangleDefault(), rectBefore);
    EXPECT_EQ(set.GetRectangleDefault()->m_nCornerPercent, 0);

    // An unknown tag ends the reading but does not count as a failure, unlike the damaged record
    // below, which returns false.
    EXPECT_TRUE(set.LoadFromFile(stopAt2002.c_str()));
    EXPECT_EQ(set.GetRectangleDefault()->m_nCornerPercent, 40);
    EXPECT_DOUBLE_EQ(set.GetCircleDefault()->m_radius, 0.0) << "after the unknown tag";

    // A fresh set is needed because the first one already has corner percent 40, which would hide
    // whether this file was read.
    CObjectParamSet other;
    EXPECT_FALSE(other.LoadFromFile(cutShort.c_str()));
    EXPECT_EQ(other.GetRectangleDefault()->m_nCornerPercent, 40) << "read before the bad record";
    EXPECT_DOUBLE_EQ(other.GetCircleDefault()->m_radius, 0.0) << "the bad record leaves the default";
    EXPECT_FALSE(other.LoadFromFile(TempFile("missing").c_str()));
    // The three libraries share one folder, so removing the parent of one removes them all.
    fs::remove_all(endOnly.parent_path());
}

TEST(ObjectParamSet, CopyTakesThePartsAsked) {
    CObjectParamSet a;
    a.GetRectangleDefault()->SetCornerPercent(30);
    a.m_nCeedMainTextType = 2;
    CObjectParamSet b;
    // The stitch part is copied first while the rectangle is still expected at 0. In the other
    // order the rectangle would already be 30, and the test could not show that the parts are
    // separate.
    b.CopyFrom(a, CObjectParamSet::kStitchPart);
    EXPECT_EQ(b.GetRectangleDefault()->m_nCornerPercent, 0);
    EXPECT_EQ(b.m_nCeedMainTextType, 2);
    b.CopyFrom(a, CObjectParamSet::kVectorPart);
    EXPECT_EQ(b.GetRectangleDefault()->m_nCornerPercent, 30);
    // The copy has its own rectangle, so later edits in one set do not reach the other.
    EXPECT_NE(b.GetRectangleDefault(), a.GetRectangleDefault());
    // The trapezium default stays with its own set.
    auto* trapezium = static_cast<CTrapezia*>(a.GetDefaultObject(20));
    // Neither copy function takes the trapezium over, even with both parts asked for: the 55 stays
    // in the source and the other set keeps 0.
    trapezium->m_dCapHeight = 55.0;
    b.CopyFrom(a, CObjectParamSet::kVectorPart | CObjectParamSet::kStitchPart);
    b.CopyParamsFrom(a, CObjectParamSet::kVectorPart | CObjectParamSet::kStitchPart);
    EXPECT_DOUBLE_EQ(static_cast<CTrapezia*>(b.GetDefaultObject(20))->m_dCapHeight, 0.0);
}

// Every vector default is copied, those without a clone (spiral, mesh) too.
TEST(ObjectParamSet, CopyTakesTheSpiralAndMeshDefaults) {
    struct Row {
        const char* name;
        int type;
        int first, second;
    };
    const Row rows[] = {{"spiral turns/kind", CSpiral::kTypeCode, 9, CSpiral::kExpanding},
                        {"mesh columns/rows", CMesh::kTypeCode, 7, 5}};
    // Gives the addresses of the two fields to compare, so that one loop serves both classes.
    // Another class or a null object gives two null pointers, which the assertions catch before
    // they are used. The addresses are good only while the object lives.
    auto fields = [](CObject* obj) -> std::pair<int*, int*> {
        if (auto* spiral = dynamic_cast<CSpiral*>(obj)) return {&spiral->m_nTurns, &spiral->m_nKind};
        auto* mesh = dynamic_cast<CMesh*>(obj);
        return mesh ? std::pair{&mesh->m_nColumns, &mesh->m_nRows} : std::pair<int*, int*>{nullptr, nullptr};
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CObjectParamSet a;
        auto [aFirst, aSecond] = fields(a.GetDefaultObject(row.type));
        ASSERT_TRUE(aFirst && aSecond);
        *aFirst = row.first;
        *aSecond = row.second;
        CObjectParamSet b;
        b.CopyFrom(a, CObjectParamSet::kStitchPart);
        auto [bFirst, bSecond] = fields(b.GetDefaultObject(row.type));
        ASSERT_TRUE(bFirst && bSecond);
        // Works only as long as 9 turns and 7 columns are not what a fresh set has; new numbers in
        // the rows must keep clear of the defaults.
        EXPECT_NE(*bFirst, row.first);  // not a vector copy
        b.CopyFrom(a, CObjectParamSet::kVectorPart);
        // Looked up again because the copy may have put a new object in place of the old one, and
        // the earlier pointers would then point into a deleted object.
        std::tie(bFirst, bSecond) = fields(b.GetDefaultObject(row.type));
        ASSERT_TRUE(bFirst && bSecond);
        EXPECT_EQ(*bFirst, row.first);
        EXPECT_EQ(*bSecond, row.second);
        EXPECT_NE(b.GetDefaultObject(row.type), a.GetDefaultObject(row.type));
    }
}

TEST(ObjectParamSet, LegacyTextureFileIsReadOnceAndRemoved) {
    // The folder has to exist first, since WriteFile creates no directories and would write
    // nothing without it.
    ASSERT_EQ(CObjectParamSet::EnsureConfigFolder(1), 1);
    CString path;
    CObjectParamSet::GetConfigFilePath(path, CObjectParamSet::kTextureFile);
    // The file holds no texture at all, yet it is still expected to be gone after the import:
    // removal does not depend on finding a record.
    WriteFile(static_cast<const char*>(path), testsupport::StoreWith([](CArchive& ar) { ar << 0; }));
    CObjectParamSet set;
    set.ImportLegacyTextureFile();
    EXPECT_FALSE(fs::exists(static_cast<const char*>(path)));
}

TEST(ObjectParamSet, AttributeBarValuesGoToTheDrawingLibrary) {
    // Both switches are globals shared with the other tests of the program, so their values are
    // kept here and put back at the end.
    const int keepSave = g_bSaveAttrBarValue;
    const int keepDoc = g_initSettings.bDocCfgObj;
    g_bSaveAttrBarValue = 1;
    g_initSettings.bDocCfgObj = 1;
    CDrawingDoc doc;
    auto* view = new CDrawingView;
    doc.AddView(view);
    // The active view is how Save on an unrelated set reaches this drawing: with both switches on,
    // the defaults of the view's document are written as well.
    SetActiveDrawingView(view);
    doc.m_defaultParams.GetRectangleDefault()->SetCornerPercent(25);
    EXPECT_EQ(&GetObjectParamsIf(view), &doc.m_defaultParams);
    EXPECT_EQ(&GetObjectParamsIf(nullptr), &GetGlobalObjectParams());

    // This set's own rectangle is untouched and has corner percent 0. The 25 found after loading
    // can therefore only come from the drawing library, which must be read last to win over
    // Object.CGO.
    CObjectParamSet global;
    EXPECT_TRUE(global.Save());
    CObjectParamSet loaded;
    loaded.Load();
    EXPECT_EQ(loaded.GetRectangleDefault()->m_nCornerPercent, 25) << "the library is read after Object.CGO";

    // The view is deleted while its document still exists, and deleting it must also clear the
    // active view, or later saves would use a dead pointer.
    delete view;
    EXPECT_EQ(GetActiveDrawingView(), nullptr);
    g_bSaveAttrBarValue = keepSave;
    g_initSettings.bDocCfgObj = keepDoc;
    for (int kind : {CObjectParamSet::kObjectFile, CObjectParamSet::kDrawingLibrary}) {
        CString path;
        CObjectParamSet::GetConfigFilePath(path, kind);
        fs::remove(static_cast<const char*>(path));
    }
}

namespace {

// The defaults that get a texture edit curve, as far as their classes exist.
constexpr int kCurveTypes[] = {202, 203, 205, 206, 204, 207, 208, 214, 217, 223, 218, 221};
// Not the same types as the curve list: 209 has a main texture but no curve, 204 has a curve but
// no main texture, and 212 is missing above because its curve is its own edge.
constexpr int kMainTextureTypes[] = {202, 212, 203, 207, 208, 209};

}  // namespace

TEST(ObjectParamSetTextures, LoadWithoutFilesGivesEveryTextureDefault) {
    CObjectParamSet set;
    // No curve exists before Load, so those found afterwards were made by it, although there was
    // no file to read.
    for (int type : kCurveTypes) EXPECT_EQ(set.GetTextureCurve(type), nullptr) << type;
    set.Load();
    for (int type : kCurveTypes) {
        ASSERT_NE(set.GetDefaultObject(type), nullptr) << type;
        EXPECT_NE(set.GetTextureCurve(type), nullptr) << type;
        // The set hands out the very curve that the default object holds, so editing it edits the
        // default.
        EXPECT_EQ(set.GetTextureCurve(type), GetStitchObjectEdCurve(set.GetDefaultObject(type))) << type;
    }
    for (int type : kMainTextureTypes) EXPECT_NE(set.GetTextureFor(type), nullptr) << type;
    // The edge satin's curve is its own edge curve; other types have none.
    EXPECT_EQ(set.GetTextureCurve(212), static_cast<CEdgeSat*>(set.GetDefaultObject(212))->m_pEdge.get());
    for (int type : {201, 209, 210, 6}) EXPECT_EQ(set.GetTextureCurve(type), nullptr) << type;
    EXPECT_EQ(set.GetTextureFor(204), nullptr);
    EXPECT_EQ(GetStitchObjectEdCurve(nullptr), nullptr);

    // The ceed's inner-hole texture comes with a circle of radius 10.
    CSlantTexture* hole = set.GetCeedTexture(209);
    ASSERT_NE(hole, nullptr);
    EXPECT_NE(hole, set.GetTextureFor(209));
    EXPECT_EQ(set.GetCeedTexture(202), nullptr);
    auto* ceed = static_cast<CStitchFill*>(set.GetDefaultObject(209));
    const CCircle* circle = nullptr;
    // GetNext also moves the position on, so it has to run on every pass, whatever the type of the
    // guide. With several circles the last one would be taken.
    for (POSITION pos = ceed->m_guides.GetHeadPosition(); pos;)
        if (auto* c = dynamic_cast<CCircle*>(ceed->m_guides.GetNext(pos))) circle = c;
    ASSERT_NE(circle, nullptr);
    EXPECT_DOUBLE_EQ(circle->m_radius, 10.0);

    // Ensuring again adds nothing.
    const CEdCurve* curve = set.GetTextureCurve(202);
    // Counted before the second call, because a repeated circle would add a guide without changing
    // any pointer checked here.
    const int guides = ceed->m_guides.GetCount();
    set.EnsureDefaultTextures(CObjectParamSet::kEnsureEverything);
    EXPECT_EQ(set.GetTextureCurve(202), curve);
    EXPECT_EQ(ceed->m_guides.GetCount(), guides);
}

TEST(ObjectParamSetTextures, TextureCurveTagsFillOnlyMissingCurves) {
    CEdCurve wide;
    // A marker value: finding 77 in a curve later means that it came from the library.
    wide.m_dWidth1 = 77.0;
    const fs::path library = Library("curves", [&](CArchive& ar) {
        ar << 4001;  // TA-satin
        wide.Serialize(ar);
        ar << 4000;  // satin, which already has one
        wide.Serialize(ar);
        ar << 0;
    });
    CObjectParamSet set;
    // Gives every type its curve first. The test then removes just one, so the same library meets
    // both a missing curve and an existing one.
    set.EnsureDefaultTextures(CObjectParamSet::kEnsureCurves);
    CEdCurve* satinCurve = set.GetTextureCurve(202);
    ASSERT_NE(satinCurve, nullptr);
    // Drop the TA-satin's curve so that the library's takes its place.
    auto* taSatin = static_cast<CStitchRun*>(set.GetDefaultObject(203));
    // Empties the whole guide list, which is where the TA-satin's curve is held.
    DeleteAllObjects(taSatin->m_guides);
    ASSERT_TRUE(set.LoadFromFile(library.c_str()));
    ASSERT_NE(set.GetTextureCurve(203), nullptr);
    EXPECT_DOUBLE_EQ(set.GetTextureCurve(203)->m_dWidth1, 77.0);
    // The pointer shows that the satin's curve was not replaced, and the width below that it was
    // not overwritten in place either.
    EXPECT_EQ(set.GetTextureCurve(202), satinCurve);
    EXPECT_NE(satinCurve->m_dWidth1, 77.0);

    // Another set passes its curves' offset settings on.
    CObjectParamSet other;
    other.EnsureDefaultTextures(CObjectParamSet::kEnsureCurves);
    other.GetTextureCurve(206)->m_dWidth1 = 12.5;
    other.GetTextureCurve(212)->m_dWidth2 = 33.0;
    CObjectParamSet mine;
    // This set has not had its curves ensured, so the copy must create the curve for 206 before it
    // can pass on the 12.5.
    mine.CopyTextureCurvesFrom(other, 1);
    ASSERT_NE(mine.GetTextureCurve(206), nullptr);
    EXPECT_DOUBLE_EQ(mine.GetTextureCurve(206)->m_dWidth1, 12.5);
    EXPECT_DOUBLE_EQ(mine.GetTextureCurve(212)->m_dWidth2, 33.0);
    fs::remove_all(library.parent_path());
}

TEST(ObjectParamSetTextures, LegacyTextureFileGivesMissingMainTextures) {
    ASSERT_EQ(CObjectParamSet::EnsureConfigFolder(1), 1);
    CString path;
    CObjectParamSet::GetConfigFilePath(path, CObjectParamSet::kTextureFile);
    CSlantTexture texture;
    // Differs from the step of 2.0 that a newly made texture gets, so imported and created
    // textures can be told apart at the end.
    texture.m_params.step = 4.5;
    CRectangle rect;
    rect.SetCornerPercent(40);
    WriteFile(static_cast<const char*>(path), testsupport::StoreWith([&](CArchive& ar) {
                  ar << 5002;  // TA-satin
                  texture.Serialize(ar);
                  ar << 5006;  // ceed inner hole
                  texture.Serialize(ar);
                  ar << 1001;  // not a texture record: ends the file
                  rect.Serialize(ar);
                  ar << 0;
              }));
    CObjectParamSet set;
    set.ImportLegacyTextureFile();
    EXPECT_FALSE(fs::exists(static_cast<const char*>(path)));
    ASSERT_NE(set.GetTextureFor(203), nullptr);
    EXPECT_DOUBLE_EQ(set.GetTextureFor(203)->m_params.step, 4.5);
    // The import creates nothing by itself: the satin has no record in the file and stays without
    // a texture until the defaults are ensured.
    EXPECT_EQ(set.GetTextureFor(202), nullptr);
    ASSERT_NE(set.GetCeedTexture(209), nullptr);
    EXPECT_DOUBLE_EQ(set.GetCeedTexture(209)->m_params.step, 4.5);
    // The rectangle record of 40 percent was valid, but this import accepts texture records only,
    // so the default keeps 0.
    EXPECT_EQ(set.GetRectangleDefault()->m_nCornerPercent, 0);
    // The defaults it gave are kept; the others are made.
    set.EnsureDefaultTextures(CObjectParamSet::kEnsureAll);
    EXPECT_DOUBLE_EQ(set.GetTextureFor(203)->m_params.step, 4.5);
    ASSERT_NE(set.GetTextureFor(202), nullptr);
    EXPECT_DOUBLE_EQ(set.GetTextureFor(202)->m_params.step, 2.0);
}

TEST(ObjectParamSetTextures, SpecialShapeDefaultsStayWithTheirSet) {
    CObjectParamSet set;
    // The index matches the mode of the object: 0 and 1 each have a default, and 2 is already out
    // of range and gives null.
    ASSERT_NE(set.GetSpecialShapeDefault(0), nullptr);
    ASSERT_NE(set.GetSpecialShapeDefault(1), nullptr);
    EXPECT_EQ(set.GetSpecialShapeDefault(0)->m_nMode, 0);
    EXPECT_EQ(set.GetSpecialShapeDefault(1)->m_nMode, 1);
    EXPECT_EQ(set.GetSpecialShapeDefault(2), nullptr);
    EXPECT_EQ(set.GetDefaultObject(222), nullptr);
    CObjectParamSet other;
    other.GetSpecialShapeDefault(1)->m_nKind = 203;
    // Both parts are asked for, and still the 203 set in the other set does not arrive: this
    // default keeps its initial kind of 101.
    set.CopyFrom(other, CObjectParamSet::kVectorPart | CObjectParamSet::kStitchPart);
    EXPECT_EQ(set.GetSpecialShapeDefault(1)->m_nKind, 101);
}

}  // namespace test_file_document_objectparamset_test
