/*
 * Checks text cells through their whole life: building glyph curves from a font, turning them,
 * switching between outline and stitch mode, storing and loading them, and answering the generic
 * object dispatchers. Tests that need real letters call Rebuild and so depend on the fonts
 * installed. The storage tests instead fill a cell by hand through MakeStoredCell, write it to
 * bytes, and compare fixed offsets or a second cell loaded from those bytes. Older and newer
 * format versions are produced by patching the stored bytes, so the offsets used there must agree
 * with the order in which the cell is written.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "foundation/records_header.h"
#include "foundation/records_lettering.h"
#include "geometry/matrix.h"
#include "lettering/charcode.h"
#include "lettering/stroke.h"
#include "lettering/word.h"
#include "objects/curves/curve.h"
#include "objects/curves/edcurve.h"
#include "objects/group.h"
#include "objects/dispatch/objectdispatch.h"
#include "tests/lettering/letteringtestsupport.h"
#include "tests/support/archivebytes.h"

namespace test_file_lettering_word_test {

namespace {

using namespace lettertest;
using testsupport::LoadWith;
using testsupport::Store;

class WordTest : public ::testing::Test {
protected:
    // gtest constructs a new fixture for each test, so this buffer lives for the whole test body
    // and is not carried over to the next test.
    WorkBuffer m_buffer;
};

// The result is positive because y grows downwards, which makes top the smaller value. It reads
// the stored bounds, so they must be up to date before the call.
int Height(const CWord& w) { return w.m_header.bounds.bottom - w.m_header.bounds.top; }

TEST_F(WordTest, CapitalHOfTenMillimetresIsAThousandUnitsHigh) {
    CWord cell('H', TextFontSpec{});
    ASSERT_EQ(1, cell.Rebuild(nullptr));
    ASSERT_FALSE(cell.m_outlines.IsEmpty());
    // The tolerance accepts 980 to 1020 units, leaving room for differences between faces and for
    // rounding of the outline.
    EXPECT_NEAR(1000, Height(cell), 20);
    EXPECT_TRUE(cell.IsVisibleChar());
}

TEST_F(WordTest, ChineseCharacterBuildsClosedCurves) {
    CWord cell(0xD6D0, TextFontSpec{});  // 中, taken from the face fontconfig offers
    ASSERT_EQ(1, cell.Rebuild(nullptr));
    // The glyph has an outer contour and enclosed counters, so a single curve would mean that
    // contours had been lost or merged.
    ASSERT_GE(cell.m_outlines.GetCount(), 2);
    for (POSITION pos = cell.m_outlines.GetHeadPosition(); pos;) {
        const auto* c = static_cast<const CCurve*>(cell.m_outlines.GetNext(pos));
        EXPECT_EQ(1, c->m_bClosed);
        EXPECT_GE(c->GetNodeCount(), 4);
    }
    EXPECT_FALSE(cell.HasEmptyBox());
    EXPECT_GT(Height(cell), 500);
}

TEST_F(WordTest, CharacterStringsAreUtf8OfTheGbkCode) {
    struct Row {
        int code;
        // Codes below 128 are plain ASCII, while the two-byte codes hold the GBK lead byte in the
        // high half. Zero is no character and 0x81 is a lead byte without its trail byte, so both
        // must give an empty string instead of a broken one.
        const char* text;
    } rows[] = {{0xB0A1, "啊"}, {65, "A"}, {0xD6D0, "中"}, {0, ""}, {0x81, ""}};
    for (const Row& r : rows) {
        CWord cell;
        cell.m_nCode = r.code;
        EXPECT_EQ(CString(r.text), cell.GetCharString()) << r.code;
    }
    int index = 0, code = 0;
    // In UTF-8 this text is four bytes long: 'A' at index 0 and the Chinese character at indices 1
    // to 3. A call starting at 1 leaves the index at 3, so a caller adds one to reach the next
    // character. Index 4 is the end of the text and -1 lies before it; both return 0.
    const CString text("A中");
    ASSERT_EQ(1, GetNextCharCode(text, &index, &code));
    EXPECT_EQ(65, code);
    EXPECT_EQ(0, index);
    index = 1;
    ASSERT_EQ(1, GetNextCharCode(text, &index, &code));
    EXPECT_EQ(0xD6D0, code);
    EXPECT_EQ(3, index) << "left on the character's last byte";
    index = 4;
    EXPECT_EQ(0, GetNextCharCode(text, &index, &code));
    index = -1;
    EXPECT_EQ(0, GetNextCharCode(text, &index, &code));
}

TEST_F(WordTest, QuarterTurnMovesTheCurvesAndThirtyDegreesRebuildsThem) {
    constexpr double kPi = 3.14159265358979323846;
    struct Row {
        double degrees;
        bool moved;
    } rows[] = {{90.0, true}, {30.0, false}};
    for (const Row& row : rows) {
        CWord cell('L', TextFontSpec{});
        ASSERT_EQ(1, cell.Rebuild(nullptr));
        // A mark on the first curve survives a move, not a rebuild.
        static_cast<CCurve*>(cell.m_outlines.GetHead())->m_style.styleB = 77;
        const RECT before = cell.m_header.bounds;
        AffineMatrix m;
        MatrixRotateAbout(m, row.degrees * kPi / 180.0, 0, 0);
        // Both rows start from a freshly built cell, so the mark's fate depends on the angle
        // alone: at 90 degrees the existing curve objects are kept and 77 survives, at 30 degrees
        // they are replaced by new ones.
        cell.TransformRebuild(m);
        ASSERT_FALSE(cell.m_outlines.IsEmpty());
        EXPECT_EQ(row.moved, static_cast<CCurve*>(cell.m_outlines.GetHead())->m_style.styleB == 77) << row.degrees;
        // The check fails only if left, top and right are all unchanged, so it proves that the
        // bounds were refreshed whichever of the two ways was taken.
        EXPECT_FALSE(before.left == cell.m_header.bounds.left && before.top == cell.m_header.bounds.top &&
                     before.right == cell.m_header.bounds.right)
            << row.degrees;
        // The glyph matrix must record the turn in both cases. Its first element is the cosine of
        // the angle, about 0 for 90 degrees and about 0.866 for 30.
        EXPECT_NEAR(m.m[0][0], cell.m_mxGlyph.m[0][0], 1e-12);
    }
}

TEST_F(WordTest, StitchModeThereAndBackReusesEachStrokesParametersInOrder) {
    CWord cell('O', TextFontSpec{});
    ASSERT_EQ(1, cell.Rebuild(nullptr));
    // The letter has an outer and an inner contour. The test relies on exactly two, as the width
    // table below has one entry for each resulting stroke.
    ASSERT_EQ(2, cell.m_outlines.GetCount());
    CEdCurve templ;
    templ.m_dWidth1 = templ.m_dWidth2 = 30.0;
    ASSERT_EQ(1, cell.SetMode(CWord::kStitchMode, &templ));
    ASSERT_EQ(2, cell.m_strokes.GetCount());
    // Two different widths, neither equal to the template's 30, make it visible if the parameters
    // are later swapped, shared between strokes or taken from the template again.
    const double widths[2] = {40.0, 60.0};
    int i = 0;
    for (POSITION pos = cell.m_strokes.GetHeadPosition(); pos; ++i) {
        CEdCurve* e = static_cast<CStroke*>(cell.m_strokes.GetNext(pos))->GetOffsetCurve();
        ASSERT_NE(e, nullptr);
        e->m_dWidth1 = widths[i];
    }
    ASSERT_EQ(1, cell.SetMode(CWord::kOutlineMode, nullptr));
    EXPECT_EQ(2, cell.m_outlines.GetCount());
    EXPECT_TRUE(cell.m_strokes.IsEmpty());
    // No template is passed this time, so the widths can come only from what the cell kept when
    // its strokes were removed. They are matched by position: the first stroke gets 40 again and
    // the second 60.
    ASSERT_EQ(1, cell.SetMode(CWord::kStitchMode, nullptr));
    ASSERT_EQ(2, cell.m_strokes.GetCount());
    i = 0;
    for (POSITION pos = cell.m_strokes.GetHeadPosition(); pos; ++i) {
        CEdCurve* e = static_cast<CStroke*>(cell.m_strokes.GetNext(pos))->GetOffsetCurve();
        ASSERT_NE(e, nullptr);
        EXPECT_DOUBLE_EQ(widths[i], e->m_dWidth1) << i;
    }
    EXPECT_EQ(0, cell.SetMode(CWord::kStitchMode, nullptr)) << "the same mode does nothing";
}

TEST_F(WordTest, BreakCharactersHaveAnEmptyBoxAndNoGeometry) {
    // These are the space, line feed and carriage return codes. They take part in the text but
    // have nothing to draw, so drawing a marker and converting to stitches must both return 0.
    for (int code : {32, 10, 13}) {
        CWord cell(code, TextFontSpec{});
        cell.Rebuild(nullptr);
        EXPECT_TRUE(cell.HasEmptyBox()) << code;
        EXPECT_FALSE(cell.IsVisibleChar()) << code;
        EXPECT_EQ(0, cell.GetSubObjectCount()) << code;
        EXPECT_EQ(0, cell.DrawMarker(nullptr));
        CGroup* none = nullptr;
        EXPECT_EQ(0, cell.ConvertToStitchObjects(none, nullptr));
    }
    CWord cr(13, TextFontSpec{});
    EXPECT_EQ(0, cr.BuildFromSystemFont());
}

TEST_F(WordTest, CopyingTheStyleNeedsTheSameModeAndLinkFlag) {
    CWord library;
    library.SetModeValue(CWord::kLibraryMode);
    library.m_font.face = "Arial";
    CWord outline;
    // The two cells are in different modes, so the copy is refused and the default face stays in
    // place. The later copy from a cell in the same mode succeeds and brings the size over.
    EXPECT_EQ(0, outline.CopyStyle(&library, 0));
    EXPECT_EQ(CString("Courier New"), outline.m_font.face);
    CWord same;
    same.m_font.size = 20.0;
    EXPECT_EQ(1, outline.CopyStyle(&same, 0));
    EXPECT_DOUBLE_EQ(20.0, outline.m_font.size);
}

// ---- stored form -------------------------------------------------------------------------

// A placed version-1 cell of two square curves, link points set.
void MakeStoredCell(CWord& cell) {
    // The fields are written directly, without Rebuild, so the stored bytes do not depend on an
    // installed font. The values differ from one another so that fields stored or read in the
    // wrong order show up.
    cell.m_nCode = 0xB0A1;
    cell.m_font.face = "Arial";
    cell.m_font.size = 12.5;
    cell.m_font.extra[1] = 3.25;
    // A turn of half a radian about a point off the origin fills the matrix with uneven values. It
    // is stored as data only; the curves added below are not turned by it.
    MatrixRotateAbout(cell.m_mxGlyph, 0.5, 10, 20);
    cell.m_bPlaced = 1;
    cell.m_nOriginX = -300;
    cell.m_nOriginY = 4000;
    cell.m_bHandEdited = 1;
    for (int k = 0; k < 2; ++k) {
        auto* c = new CCurve;
        // The first curve spans x from 0 to 200 and the second from 500 to 700, both with y from 0
        // to 300, so the order of the curves can be told after loading.
        const int o = k * 500;
        for (POINT p : {POINT{o, 0}, POINT{o + 200, 0}, POINT{o + 200, 300}, POINT{o, 300}})
            c->m_nodes.AddTail(CurveNode(p.x, p.y, kNodeCorner, 0));
        c->Close(nullptr);
        cell.m_outlines.AddTail(c);
    }
    cell.SetLinkPointsFlag(1);
    cell.SetEntryExit(-5, 7, 900, 11);
    // The curves were put into the list directly, so the bounds have to be computed here, after
    // the last one. The tests on offsets and reports read them.
    cell.RecalcBounds(1);
}

TEST_F(WordTest, StoredFormKeepsItsFieldOrder) {
    CWord cell;
    MakeStoredCell(cell);
    const Bytes b = Store(cell);
    EXPECT_EQ(1, IntAt(b, 0)) << "version";
    EXPECT_EQ(0, IntAt(b, 4)) << "header version";
    EXPECT_EQ(16, IntAt(b, 8)) << "type code";
    // The style record follows the 56-byte header block; its length is its
    // own serialiser's.
    ObjectStyle style = cell.m_style;
    const Bytes styleBytes = testsupport::StoreWith([&](CArchive& ar) { SerializeObjectStyle(ar, style); });
    // Two four-byte versions and the 56-byte header block make 64. The style length is measured
    // instead of written as a number, so the later offsets follow the style record if it grows.
    size_t at = 64 + styleBytes.size();
    EXPECT_EQ(0, IntAt(b, at)) << "font version";
    EXPECT_EQ(5, b[at + 4]) << "face length";
    EXPECT_EQ(0, std::memcmp(&b[at + 5], "Arial", 5));
    at += 4 + 1 + 5;
    double size = 0;
    std::memcpy(&size, &b[at], 8);
    EXPECT_DOUBLE_EQ(12.5, size);
    at += 8 + 8 + 12 + 24;  // width, bold/italic/underline, three doubles
    EXPECT_EQ(0xB0A1, IntAt(b, at));
    at += 4;
    double m00 = 0;
    std::memcpy(&m00, &b[at], 8);
    EXPECT_DOUBLE_EQ(cell.m_mxGlyph.m[0][0], m00);
    // The matrix takes nine doubles, 72 bytes. Six four-byte integers follow it, which puts the
    // outline count at offset 24 from here.
    at += 72;
    EXPECT_EQ(1, IntAt(b, at)) << "placed";
    EXPECT_EQ(-300, IntAt(b, at + 4));
    EXPECT_EQ(4000, IntAt(b, at + 8));
    EXPECT_EQ(1, IntAt(b, at + 12)) << "hand edited";
    EXPECT_EQ(1, IntAt(b, at + 16)) << "link points";
    EXPECT_EQ(0, IntAt(b, at + 20)) << "mode";
    // The count is a two-byte value with its low byte first. The shift binds tighter than the OR,
    // so no parentheses are needed.
    EXPECT_EQ(2, b[at + 24] | b[at + 25] << 8) << "outline count";
    // The archive writes 0xFFFF before the first object of a class, which shows that curves are
    // stored as typed objects and not as bare node data.
    EXPECT_EQ(0xFF, b[at + 26]);
    EXPECT_EQ(0xFF, b[at + 27]) << "a new class tag";
}

TEST_F(WordTest, AVersionOneCellKeepsEverythingThroughAnArchive) {
    CWord cell;
    MakeStoredCell(cell);
    const Bytes b = Store(cell);
    CWord back;
    EXPECT_EQ(0u, LoadWith(b, [&](CArchive& ar) { back.Serialize(ar); }));
    EXPECT_EQ(0xB0A1, back.m_nCode);
    EXPECT_EQ(CString("Arial"), back.m_font.face);
    EXPECT_DOUBLE_EQ(12.5, back.m_font.size);
    EXPECT_DOUBLE_EQ(3.25, back.m_font.extra[1]);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) EXPECT_DOUBLE_EQ(cell.m_mxGlyph.m[r][c], back.m_mxGlyph.m[r][c]);
    EXPECT_EQ(1, back.m_bPlaced);
    EXPECT_EQ(-300, back.m_nOriginX);
    EXPECT_EQ(4000, back.m_nOriginY);
    EXPECT_EQ(1, back.m_bHandEdited);
    EXPECT_EQ(CWord::kOutlineMode, back.GetMode());
    ASSERT_EQ(2, back.m_outlines.GetCount());
    // Comparing the last curve also proves that the first one was read to its exact end, since any
    // slip would shift everything after it.
    EXPECT_EQ(NodesOf(*static_cast<CCurve*>(cell.m_outlines.GetTail())),
              NodesOf(*static_cast<CCurve*>(back.m_outlines.GetTail())));
    EXPECT_EQ(1, back.m_bLinkPoints);
    EXPECT_EQ(-5, back.GetEntryPoint().x);
    EXPECT_EQ(7, back.GetEntryPoint().y);
    EXPECT_EQ(900, back.GetExitPoint().x);
    EXPECT_EQ(11, back.GetExitPoint().y);
    EXPECT_EQ(cell.m_header.bounds.right, back.m_header.bounds.right);
}

TEST_F(WordTest, AStitchCellKeepsItsStrokes) {
    CWord cell;
    MakeLibraryCell(cell, 'A', "Lib", {MakeStroke(0, 0, 800), MakeStroke(300, 0, 800)});
    const Bytes b = Store(cell);
    CWord back;
    LoadWith(b, [&](CArchive& ar) { back.Serialize(ar); });
    ASSERT_EQ(2, back.m_strokes.GetCount());
    // The strokes must return to their own list, with nothing left in the outline list.
    EXPECT_TRUE(back.m_outlines.IsEmpty());
    auto* s = static_cast<CStroke*>(back.m_strokes.GetTail());
    ASSERT_NE(s->GetOffsetCurve(), nullptr);
    EXPECT_EQ(static_cast<CStroke*>(cell.m_strokes.GetTail())->GetObjectCount(), s->GetObjectCount());
}

TEST_F(WordTest, VersionZeroReadsUnplacedAndVersionTwoFails) {
    CWord cell;
    MakeStoredCell(cell);
    Bytes b = Store(cell);
    ObjectStyle style = cell.m_style;
    const size_t styleSize = testsupport::StoreWith([&](CArchive& ar) { SerializeObjectStyle(ar, style); }).size();
    // This repeats the field order checked in the layout test: header, style, font version, face
    // length and five letters, size, width, three flags, three doubles, character code and matrix.
    const size_t placedAt = 64 + styleSize + 4 + 1 + 5 + 8 + 8 + 12 + 24 + 4 + 72;
    Bytes v0 = b;
    PutIntAt(v0, 0, 0);
    // Version 0 has no placed flag and no origin, so these three integers, 12 bytes in all, are
    // cut out to make a genuine older record.
    v0.erase(v0.begin() + static_cast<long>(placedAt), v0.begin() + static_cast<long>(placedAt + 12));
    CWord back;
    // Values left over from earlier use must be reset by loading, as a version 0 record has
    // nothing to overwrite them with.
    back.m_bPlaced = 1;
    back.m_nOriginX = 99;
    EXPECT_EQ(0u, LoadWith(v0, [&](CArchive& ar) { back.Serialize(ar); }));
    EXPECT_EQ(0, back.m_bPlaced);
    EXPECT_EQ(0, back.m_nOriginX);
    EXPECT_EQ(0, back.m_nOriginY);
    // Finding both curves shows that the fields after the removed bytes were still read at the
    // right positions.
    EXPECT_EQ(2, back.m_outlines.GetCount());

    Bytes v2 = b;
    PutIntAt(v2, 0, 2);
    CWord bad;
    // An unknown version has to raise an archive exception with the bad version cause. Returning
    // normally counts as a failure too.
    try {
        LoadWith(v2, [&](CArchive& ar) { bad.Serialize(ar); });
        ADD_FAILURE() << "version 2 was read";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(CArchiveException::badVersion, e.m_cause);
    }
}

TEST_F(WordTest, StrokeVersionsOtherThanZeroFail) {
    CStroke* s = MakeStroke(0, 0, 800);
    Bytes b = Store(*s);
    // The bytes are all that is needed from here on, and the test owns the stroke.
    delete s;
    EXPECT_EQ(0, IntAt(b, 0));
    PutIntAt(b, 0, 1);
    CStroke back;
    try {
        LoadWith(b, [&](CArchive& ar) { back.Serialize(ar); });
        ADD_FAILURE() << "version 1 was read";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(CArchiveException::badVersion, e.m_cause);
    }
}

TEST_F(WordTest, CellsAndStrokesAreServedByTheDispatchers) {
    CWord cell;
    MakeStoredCell(cell);
    EXPECT_EQ(16, GetObjectType(&cell));
    // The clone belongs to the caller and is deleted below. Its element count is the number of its
    // outlines.
    CObject* copy = CloneObject(&cell);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(16, GetObjectType(copy));
    EXPECT_EQ(2, CountObjectElements(copy));
    ASSERT_EQ(1, OffsetObject(copy, 10, 20));
    // The original serves as the reference, so this would also fail if the clone shared its bounds
    // with it.
    EXPECT_EQ(cell.m_header.bounds.left + 10, GetObjectHeader(copy)->bounds.left);
    delete copy;
    CStroke* s = MakeStroke(0, 0, 800);
    EXPECT_EQ(18, GetObjectType(s));
    CObject* sc = CloneObject(s);
    ASSERT_NE(sc, nullptr);
    EXPECT_EQ(s->GetObjectCount(), CountObjectElements(sc));
    POINT a{}, z{};
    EXPECT_EQ(1, GetObjectEndPoints(sc, &a, &z));
    delete sc;
    delete s;
}

// The find and bounds reports of the batch dialogs reach a cell through the
// request's rectangle and result, like every other object.
TEST_F(WordTest, ACellAnswersTheReportRequestsInTheRequestsFields) {
    CWord cell;
    MakeStoredCell(cell);
    const RECT box = cell.m_header.bounds;
    ASSERT_FALSE(IsRectEmpty(&box));

    DocOpRequest unite;
    unite.op = DocOpRequest::kOpUniteBounds;
    // The starting rectangle lies up and to the left of the cell without touching it. The union
    // must therefore take right and bottom from the cell and keep its own left edge.
    unite.rect = CRect(box.left - 50, box.top - 50, box.left - 40, box.top - 40);
    EXPECT_EQ(&cell, ApplyObjectOperation(&cell, &unite, 0));
    EXPECT_EQ(box.right, unite.rect.right);
    EXPECT_EQ(box.bottom, unite.rect.bottom);
    EXPECT_EQ(box.left - 50, unite.rect.left);

    struct Case {
        int op, word;
        bool found;
    } const cases[] = {{DocOpRequest::kOpMatchAny, 0, true},
                       {DocOpRequest::kOpMatchType, 16, true},
                       {DocOpRequest::kOpMatchType, 17, false}};
    for (const Case& c : cases) {
        DocOpRequest r;
        r.op = c.op;
        r.word = c.word;
        CObject* answer = ApplyObjectOperation(&cell, &r, 0);
        EXPECT_EQ(c.found ? &cell : nullptr, answer) << c.op << " " << c.word;
        EXPECT_EQ(c.found ? &cell : nullptr, r.pResult) << c.op << " " << c.word;
    }
}

}  // namespace

}  // namespace test_file_lettering_word_test
