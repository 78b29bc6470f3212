#include <gtest/gtest.h>

#include "library/motif.h"
#include <memory>

#include "foundation/objectlist.h"
#include "objects/curves/curve.h"
#include "objects/fillpatterns.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/curves/polyline.h"
#include "objects/stitchfill.h"
#include "stitchobjects/fillobjects.h"
#include "stitchobjects/run.h"
#include "stitchobjects/tape.h"
#include "tests/objects/curvetestsupport.h"
#include "tests/objects/stitchtestsupport.h"

namespace test_file_objects_stitchfill_test {

using namespace stitchtest;

namespace {

// The pattern index the guide at list index i links to, by position.
int LinkedIndex(const CStitchFill& fill, int i) {
    const ObjectStyle* s = GetObjectRoleField(fill.m_guides.GetAt(fill.m_guides.FindIndex(i)));
    if (!s || !s->patternLink) return -1;
    return IndexOfPosition(fill.m_patterns, s->patternLink);
}

// Two patterns; placeholders linked to the second, then the first.
void FillWithCrossedLinks(CStitchFill& fill) {
    fill.m_patterns.AddTail(new CSlantTexture);
    fill.m_patterns.AddTail(new CVectorPattern);
    for (int target : {1, 0}) {
        auto* g = new CCurve;
        g->m_style.role = kTypeSlantTexture;
        g->m_style.patternLink = fill.m_patterns.FindIndex(target);
        fill.m_guides.AddTail(g);
    }
}

}  // namespace

TEST(StitchFillStorage, LinksAreStoredAsIndicesAndReadBack) {
    CStitchFill fill;
    EXPECT_EQ(GetObjectType(&fill), 151);
    FillWithCrossedLinks(fill);
    const Bytes stored = StoreBody(fill);

    CStitchFill back;
    LoadBody(back, stored);
    ASSERT_EQ(back.m_patterns.GetCount(), 2);
    ASSERT_EQ(back.m_guides.GetCount(), 2);
    EXPECT_EQ(GetObjectRoleField(back.m_guides.GetHead())->patternIndex, 1);
    EXPECT_EQ(GetObjectRoleField(back.m_guides.GetTail())->patternIndex, 0);
    EXPECT_EQ(LinkedIndex(back, 0), 1);
    EXPECT_EQ(LinkedIndex(back, 1), 0);

    // The pattern list stands between the guides and the stitches.
    CStitchRun base(151);
    CopyObjectList(base.m_guides, fill.m_guides);
    const Bytes plain = StoreBody(base);
    const size_t guidesEnd = plain.size() - (StoreBody(base.m_stitch).size() + 20);
    EXPECT_EQ(Sub(stored, 0, guidesEnd), Sub(plain, 0, guidesEnd));
    EXPECT_EQ(Sub(stored, guidesEnd, 2), (Bytes{2, 0}));

    std::unique_ptr<CStitchRun> clone(fill.Clone());
    auto* copy = static_cast<CStitchFill*>(clone.get());
    EXPECT_EQ(LinkedIndex(*copy, 0), 1);
    EXPECT_EQ(LinkedIndex(*copy, 1), 0);
    EXPECT_NE(GetObjectRoleField(copy->m_guides.GetHead())->patternLink,
              GetObjectRoleField(fill.m_guides.GetHead())->patternLink);
    EXPECT_EQ(LinkedIndex(fill, 0), 1);  // the source keeps its links
}

// Guides copied from one fill to another bring their patterns along and
// link to the destination's own copies.
TEST(StitchFillStorage, GuideCopyBetweenFillsTakesThePatterns) {
    CCeed source, dest;
    FillWithCrossedLinks(source);
    ASSERT_EQ(1, CopyStitchGuides(&dest, &source));
    ASSERT_EQ(2, dest.m_patterns.GetCount());
    ASSERT_EQ(2, dest.m_guides.GetCount());
    EXPECT_EQ(1, LinkedIndex(dest, 0));
    EXPECT_EQ(0, LinkedIndex(dest, 1));
    EXPECT_EQ(1, LinkedIndex(source, 0));

    // A run has guides only.
    CRun run;
    auto* rail = new CCurve;
    SetObjectRole(rail, kRoleOutline);
    source.m_guides.AddTail(rail);
    ASSERT_EQ(1, CopyStitchGuides(&run, &source));
    EXPECT_EQ(3, run.m_guides.GetCount());
}

TEST(StitchFillStorage, WithoutPatternsEveryLinkStoresMinusOne) {
    CStitchFill fill;
    FillWithCrossedLinks(fill);
    DeleteAllObjects(fill.m_patterns);
    LoadBody(fill, StoreBody(fill));
    for (POSITION pos = fill.m_guides.GetHeadPosition(); pos;) {
        const ObjectStyle* s = GetObjectRoleField(fill.m_guides.GetNext(pos));
        EXPECT_EQ(s->patternIndex, -1);
        EXPECT_EQ(s->patternLink, nullptr);
    }
}

TEST(StitchFillPatterns, CountsOrphansAndMotifModes) {
    CStitchFill fill;
    auto* outline = new CCurve;
    outline->m_nodes.AddTail(CurveNode(0, 0, 0, 0));
    outline->m_nodes.AddTail(CurveNode(50, 0, 0, 0));
    SetObjectRole(outline, kRoleOutline);
    fill.m_guides.AddTail(outline);
    fill.AddPattern(new CSlantTexture, kTypeSlantTexture);
    EXPECT_EQ(fill.GetGuideCount(), 2);
    EXPECT_EQ(CountObjectElements(&fill), 2);
    EXPECT_NE(fill.GetSlantTexture(0), nullptr);
    EXPECT_EQ(fill.GetSlantTexture(1), fill.GetSlantTexture(0));
    EXPECT_EQ(fill.GetSlantTexture(2), nullptr);

    CStitchFill bare;
    bare.m_patterns.AddTail(new CSlantTexture);
    bare.m_patterns.AddTail(new CBitmapPattern);
    bare.RemoveOrphanPatterns();
    EXPECT_TRUE(bare.m_patterns.IsEmpty());

    struct Row {
        int type;
        int mode;
    } rows[] = {{210, 1}, {211, 0}, {202, 7}};
    for (const Row& r : rows) {
        CStitchFill f(r.type);
        auto* motif = new CMotif;
        motif->m_nMode = 7;
        f.AddPattern(motif, kTypeMotif);
        EXPECT_EQ(motif->m_nMode, r.mode) << "type " << r.type;
    }
}

// Removing the tail guide takes the pattern that only it linked along; a
// pattern another guide still links stays, and so does one no guide linked
// before (a punched object keeps its default's patterns so).
TEST(StitchFillPatterns, RemovingTheLastGuideDropsItsOrphanedPattern) {
    struct Row {
        bool placeholderLast;
        int patternsLeft;
    } rows[] = {{true, 1}, {false, 2}};
    for (const Row& r : rows) {
        CStitchFill fill(209);
        fill.m_patterns.AddTail(new CSlantTexture);  // held without a link
        auto* outline = new CCurve;
        outline->m_nodes.AddTail(CurveNode(0, 0, 0, 0));
        outline->m_nodes.AddTail(CurveNode(50, 0, 0, 0));
        if (!r.placeholderLast) fill.AddPattern(new CSlantTexture, kTypeSlantTexture);
        fill.AddGuide(outline, kRoleOutline);
        if (r.placeholderLast) fill.AddPattern(new CSlantTexture, kTypeSlantTexture);
        EXPECT_EQ(fill.RemoveLastGuide(nullptr), 1);
        EXPECT_EQ(fill.m_guides.GetCount(), 1);
        EXPECT_EQ(fill.m_patterns.GetCount(), r.patternsLeft) << "placeholder last " << r.placeholderLast;
    }
}

TEST(StitchFillPatterns, PatternWithGuideWithoutStyleKeepsThePattern) {
    CStitchFill fill;
    CStitch noStyle;  // no role record
    EXPECT_EQ(fill.AddPatternWithGuide(&noStyle, new CSlantTexture, kTypeSlantTexture), 0);
    EXPECT_EQ(fill.m_patterns.GetCount(), 1);
    EXPECT_TRUE(fill.m_guides.IsEmpty());
    auto* guide = new CPolyLine;
    EXPECT_EQ(fill.AddPatternWithGuide(guide, new CSlantTexture, kTypeSlantTexture), 1);
    EXPECT_EQ(LinkedIndex(fill, 0), 1);
    EXPECT_EQ(fill.GetSlantTexture(2), fill.m_patterns.GetTail());
}

TEST(FillPatterns, DefaultStoredForms) {
    CSlantTexture texture;
    EXPECT_EQ(StoreBody(texture),
              (Bytes{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x40, 0x9A, 0x99, 0x99, 0x99, 0x99, 0x99,
                     0xC9, 0x3F, 0x9A, 0x99, 0x99, 0x99, 0x99, 0x99, 0xC9, 0x3F, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    CVectorPattern vector;
    const Bytes v = StoreBody(vector);
    ASSERT_EQ(v.size(), 101u);
    EXPECT_EQ(Sub(v, 8, 5), (Bytes{4, 'd', 'r', 'a', 'w'}));
    EXPECT_EQ(Sub(v, 99, 2), (Bytes{0, 0}));
}

TEST(FillPatterns, SlantTextureEngineRecordRoundsTheStep) {
    struct Row {
        double step;
        int rounded;
    } rows[] = {{2.5, 3}, {2.4, 2}};
    for (const Row& r : rows) {
        CSlantTexture t;
        t.m_params.step = r.step;
        SlantTextureEngineRecord out;
        t.FillEngineRecord(out);
        EXPECT_EQ(out.roundedStep, r.rounded) << r.step;
        EXPECT_EQ(out.step, r.step);
    }
}

using VectorPatternExtent = WithWorkBuffer;

TEST_F(VectorPatternExtent, MovesItsObjectToTheOrigin) {
    auto* line = new CPolyLine;
    line->m_nodes.AddTail(CurveNode(300, 500, 0, 0));
    line->m_nodes.AddTail(CurveNode(420, 560, 0, 0));
    line->RecalcGeometry(TRUE);
    CVectorPattern pattern(line);
    RECT r;
    ASSERT_EQ(GetObjectRect(line, r), 1);
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.top, 0);
    EXPECT_EQ(r.right, 120);
    EXPECT_EQ(pattern.m_params.width, 120.0);
    EXPECT_EQ(pattern.m_params.height, 60.0);
    EXPECT_EQ(pattern.m_params.rowSpacing, 60.0);
    EXPECT_EQ(pattern.CountObjects(), 1);
}

TEST(FillPatterns, BitmapPatternStoresAndCopiesItsWordsAndArrays) {
    CBitmapPattern p;
    p.m_nWord1 = 7;
    p.m_nWord2 = 9;
    p.m_array1.Add(1);
    p.m_array1.Add(2);
    const Bytes b = StoreBody(p);
    CBitmapPattern header;
    const size_t headerSize = StoreBody(header).size() - 12;  // words and two empty arrays
    EXPECT_EQ(Sub(b, headerSize, b.size() - headerSize),
              (Bytes{7, 0, 0, 0, 9, 0, 0, 0, 2, 0, 1, 0, 0, 0, 2, 0, 0, 0, 0, 0}));
    std::unique_ptr<CBitmapPattern> copy(p.Clone());
    EXPECT_EQ(copy->m_nWord1, 7);
    EXPECT_EQ(copy->m_nWord2, 9);
    ASSERT_EQ(copy->m_array1.GetSize(), 2);
    EXPECT_EQ(copy->m_array1[1], 2);
    EXPECT_EQ(copy->m_array2.GetSize(), 0);

    CBitmapPattern back;
    LoadBody(back, b);
    EXPECT_EQ(back.m_nWord2, 9);
    EXPECT_EQ(back.m_array1.GetSize(), 2);

    Bytes absurd = b;
    absurd[headerSize + 8] = 0xFE;  // array count far beyond the bytes left
    absurd[headerSize + 9] = 0x7F;
    EXPECT_THROW(LoadBody(back, absurd), CArchiveException);
}

TEST(StitchObjectParts, PartsByClassAndPosition) {
    CStitchRun base;
    CTape tape;
    EXPECT_EQ(GetObjectPart(&base, 0), nullptr);
    EXPECT_EQ(GetObjectPart(&base, kPartGuides), &base.m_guides);
    EXPECT_EQ(GetObjectPart(&tape, kPartGuides), nullptr);

    CSatin satin;
    EXPECT_EQ(GetObjectPart(&satin, 3), &satin.m_params.density);
    EXPECT_EQ(GetObjectPart(&satin, 2), &satin.m_params.underlay);
    EXPECT_EQ(GetObjectPart(&satin, kPartPatterns), &satin.m_patterns);
    satin.m_params.density.mode = 1;
    EXPECT_EQ(GetObjectPart(&satin, 6), nullptr);
    satin.m_params.density.mode = 0;
    EXPECT_EQ(GetObjectPart(&satin, 6), &satin.m_params.density.spacing);

    CEChar echar;
    EXPECT_EQ(GetObjectPart(&echar, 0), GetObjectPart(&echar, 6));
    EXPECT_EQ(GetObjectPart(&echar, 7), &echar.m_params.step);
    CRun run;
    EXPECT_EQ(GetObjectPart(&run, 7), GetObjectPart(&run, 0));
    EXPECT_EQ(GetObjectPart(&run, 10), &run.m_params.repeat);
    EXPECT_EQ(GetObjectPart(&run, kPartPatterns), nullptr);
    CCeed ceed;
    EXPECT_EQ(GetObjectPart(&ceed, 6), &ceed.m_params.density);
    EXPECT_EQ(GetObjectPart(&ceed, 2), &ceed.m_params.underlay);
}

TEST(StitchObjectParts, SatinCloneKeepsParametersAndPatterns) {
    CSatin satin;
    satin.m_params.repeat = 3;
    satin.AddPattern(new CSlantTexture, kTypeSlantTexture);
    std::unique_ptr<CObject> copy(CloneObject(&satin));
    auto* s = dynamic_cast<CSatin*>(copy.get());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->m_params.repeat, 3);
    ASSERT_EQ(s->m_patterns.GetCount(), 1);
    EXPECT_EQ(LinkedIndex(*s, 0), 0);
}

TEST(StitchFillPatterns, PlaceholdersAreNodelessLinkedPatternCurves) {
    CStitchFill fill;
    auto* outline = new CCurve;  // has nodes: an outline that bounds a pattern, no placeholder
    outline->m_nodes.AddTail(CurveNode(0, 0, 0, 0));
    fill.m_guides.AddTail(outline);
    fill.m_patterns.AddTail(new CSlantTexture);
    outline->m_style.role = kTypeSlantTexture;
    outline->m_style.patternLink = fill.m_patterns.GetHeadPosition();
    auto* unlinked = new CCurve;
    unlinked->m_style.role = kTypeVectorPattern;
    fill.m_guides.AddTail(unlinked);
    fill.AddPattern(new CVectorPattern, kTypeVectorPattern);
    const POSITION added = fill.m_guides.GetTailPosition();
    EXPECT_EQ(FindFirstPatternPlaceholder(&fill.m_guides, &fill.m_patterns), added);
    EXPECT_EQ(FindPatternPlaceholder(&fill.m_guides, &fill.m_patterns, fill.m_guides.GetTailPosition()), added);
    CObList none;
    EXPECT_EQ(FindFirstPatternPlaceholder(&fill.m_guides, &none), nullptr);
    EXPECT_EQ(FindFirstPatternPlaceholder(nullptr, &fill.m_patterns), nullptr);
}

}  // namespace test_file_objects_stitchfill_test
