/*
 * Exercises CText from layout to output: letters placed by a moving pen, storage, linking,
 * art-text shapes, drawing, picking, document requests and compiled sections. Layout fills a text
 * from a string; a test then acts on it and compares cells, bounds, pixels or bytes with fixed
 * numbers, with hand-written Golden bytes, or with a second text treated another way. An art text
 * takes its bend in steps: flag and shape number, layout, then ApplyArtText or ReapplyArtText,
 * since setting the fields alone leaves the letters as they were. Later turns, scales and mirrors
 * must survive further reapplications. Each test runs on TextTest, whose work buffer has to exist
 * while curves flatten.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "foundation/hittest.h"
#include "foundation/objectcriteria.h"
#include "foundation/records_header.h"
#include "geometry/nearestrect.h"
#include "geometry/matrix.h"
#include "lettering/artshape.h"
#include "lettering/text.h"
#include "machine/outputparams.h"
#include "foundation/objectholder.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/curves/polyline.h"
#include "platform/base/archive.h"
#include "stitch/compile.h"
#include "stitchobjects/run.h"
#include "tests/lettering/letteringtestsupport.h"
#include "tests/objects/painttestsupport.h"
#include "tests/objects/streamtestsupport.h"
#include "tests/support/archivebytes.h"
#include "view/drawcontext.h"

namespace test_file_lettering_text_test {

namespace {

using namespace lettertest;
using testsupport::LoadWith;
using testsupport::StoreWith;

// asin(1) is a quarter turn, so twice that is pi without relying on the M_PI macro, which is not
// part of standard C++.
const double kPi = 2.0 * std::asin(1.0);

// Googletest builds a new fixture object for each test, so the work buffer is set up before the
// body runs and the previous one is put back afterwards. A test that declared no fixture would run
// on whatever buffer was set before.
class TextTest : public ::testing::Test {
protected:
    WorkBuffer m_buffer;
};

// A text laid out from the string at (0, 0) in the given height.
void Layout(CText& text, const char* s, double mm = 10.0) {
    // The remaining fields of the spec keep their defaults; only the height varies between tests,
    // 10 mm unless a caller asks for less.
    TextFontSpec spec;
    spec.size = mm;
    // The pen is local and starts at the origin, so a test that needs the text elsewhere calls
    // Offset afterwards, and one that checks pen movement calls AddString or AddChar itself.
    int pen[2] = {0, 0};
    text.AddString(CString(s), &spec, 0, pen, 0, 0, 0, -1);
    // Closing the layout drops trailing line breaks, so a text built here can have fewer lines
    // than its string suggests.
    text.EndLayout();
}

// Little-endian bytes of the stored form, written by hand.
struct Golden {
    Bytes b;
    void Int(int v) {
        // The cast to unsigned makes the shifts well defined for negative values too. The lowest
        // byte goes first: 25 becomes 19 00 00 00 in hex.
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<BYTE>(static_cast<unsigned>(v) >> (8 * i)));
    }
    void Word(int v) {
        b.push_back(static_cast<BYTE>(v & 0xFF));
        b.push_back(static_cast<BYTE>((v >> 8) & 0xFF));
    }
    void Double(double d) {
        BYTE raw[8];
        // Copies the eight bytes as the host holds them, so they come out in little-endian order
        // on a little-endian host. memcpy avoids reading the double through a pointer of another
        // type.
        std::memcpy(raw, &d, 8);
        b.insert(b.end(), raw, raw + 8);
    }
    void Append(const Bytes& more) { b.insert(b.end(), more.begin(), more.end()); }
    // Version, header and style of a text, then the default layout record.
    void Head(int version, CText& t) {
        // The version has to be the first four bytes: the version test patches offset 0 to turn a
        // good record into an unknown one.
        Int(version);
        // Header and style come from the real serializers, run on the text passed in. A comparison
        // against these bytes therefore checks where the two blocks stand and not how their own
        // fields are written.
        Append(StoreWith([&](CArchive& ar) { SerializeDrawObjectHeader(ar, t.m_header); }));
        Append(StoreWith([&](CArchive& ar) { SerializeObjectStyle(ar, t.m_style); }));
        Int(0);  // layout record version
        Int(0);
        Double(0.1);
        Double(1.0);
        Double(0.5);
        Int(1);
        for (int i = 0; i < 4; ++i) Int(0);  // reference box
        // An identity matrix, nine doubles row by row. With it the layout record takes 124 bytes:
        // two ints (8), three doubles (24), one int (4), the box (16) and the matrix (72).
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) Double(r == c ? 1.0 : 0.0);
    }
};

// Follows one pen through AddChar calls. AddChar updates the pen in place, so each expectation
// builds on the position the previous call left behind, and the calls cannot be reordered without
// new numbers.
TEST_F(TextTest, LayoutAdvancesThePenByGlyphSpaceAndLine) {
    CText text;
    TextFontSpec spec;
    int pen[2] = {0, 0};
    // A line break first adds no cell but moves the pen down.
    EXPECT_EQ(nullptr, text.AddChar(13, &spec, 0, pen, 0, 0, 0, -1));
    EXPECT_EQ(0, text.GetCharCount(0));
    EXPECT_EQ(1500, pen[1]);
    CWord* h = text.AddChar('H', &spec, 0, pen, 0, 0, 0, -1);
    ASSERT_TRUE(h && h->IsVisibleChar());
    // The gap after a glyph is measured from the right edge of its box, not from a fixed advance
    // width, so wide and narrow letters both leave 100 units before the next one.
    EXPECT_EQ(h->m_header.bounds.right + 100, pen[0]);
    const int before = pen[0];
    text.AddChar(' ', &spec, 0, pen, 0, 0, 0, -1);
    // A space has no outline to measure, so it moves the pen by a fixed 1000 units.
    EXPECT_EQ(before + 1000, pen[0]);
    ASSERT_NE(nullptr, text.AddChar(13, &spec, 0, pen, 0, 0, 0, -1));
    // Unlike the break that opened the text, this one follows other cells and gets a cell of its
    // own. The pen returns to x = 0 and goes down another 1500, from 1500 to 3000.
    EXPECT_EQ(0, pen[0]);
    EXPECT_EQ(3000, pen[1]);
    // Character 10 yields no cell even in a text that already has content; character 13 alone
    // stands for the line break.
    EXPECT_EQ(nullptr, text.AddChar(10, &spec, 0, pen, 0, 0, 0, -1));
}

// Counts the lines before and after EndLayout: "A\rB\r" has three while it is still being typed,
// the last one empty, and two once the layout is closed.
TEST_F(TextTest, TrailingLineBreaksAreDroppedAtTheEndOfTheLayout) {
    CText text;
    TextFontSpec spec;
    int pen[2] = {0, 0};
    text.AddString(CString("A\rB\r"), &spec, 0, pen, 0, 0, 0, -1);
    EXPECT_EQ(3, text.GetLineCount());
    text.EndLayout();
    EXPECT_EQ(2, text.GetLineCount());
    // The three cells are A, the break between the lines and B. A count with argument 0 includes
    // the break, so only the trailing one has gone.
    EXPECT_EQ(3, text.GetCharCount(0));
}

// Takes cells off the end one at a time, as a backspace would, and checks that the pen lands where
// the removed cell began and that the flag reports when the text has run empty.
TEST_F(TextTest, RemovingTheLastCharacterPutsThePenBack) {
    CText text;
    TextFontSpec spec;
    int pen[2] = {0, 0};
    text.AddString(CString("AB"), &spec, 0, pen, 0, 0, 0, -1);
    const int firstRight = text.GetChar(0, 0)->m_header.bounds.right;
    // Starting from -1, a value that is neither 0 nor 1, shows whether RemoveLastChar really wrote
    // the flag.
    int atStart = -1;
    ASSERT_EQ(1, text.RemoveLastChar(pen, &atStart));
    // With B gone the pen stands 100 units right of A again, which is where B was placed.
    EXPECT_EQ(firstRight + 100, pen[0]);
    EXPECT_EQ(0, atStart);
    // The space has no box to restore the pen from, so its start is remembered here and compared
    // after the space has been added and removed.
    const int spaceX = pen[0];
    text.AddChar(' ', &spec, 0, pen, 0, 0, 0, -1);
    ASSERT_EQ(1, text.RemoveLastChar(pen, &atStart));
    EXPECT_EQ(spaceX, pen[0]);
    EXPECT_EQ(0, pen[1]);
    // This call removes A, the last remaining cell, so it succeeds and also raises the flag. The
    // next call finds nothing to remove and returns 0.
    ASSERT_EQ(1, text.RemoveLastChar(pen, &atStart));
    EXPECT_EQ(1, atStart);
    EXPECT_EQ(0, text.RemoveLastChar(pen, &atStart));
}

// ---- storage ----------------------------------------------------------------------------

TEST_F(TextTest, AnArtTextWithItsOwnLinkLineComesBackWhole) {
    // Shape, link mode and link values are set before the layout, and the shape is applied before
    // storing, so the stored cells are the bent ones and their boxes must match after loading.
    CText text;
    text.m_bArtText = 1;
    text.m_nArtShape = 31;
    text.SetLinkLine(1, CText::kLinkNearest);
    text.m_link.Number = 3;
    text.m_link.LinkStep = 4.5;
    Layout(text, "绣花");
    text.ApplyArtText(nullptr);
    ASSERT_EQ(2, text.GetCharCount(0));
    // WriteObject puts class information in front of the data, which lets ReadObject create the
    // text itself. The tests that call Serialize directly work on the bare record without it.
    const Bytes bytes = StoreWith([&](CArchive& ar) { ar.WriteObject(&text); });
    // Declared outside the lambda so that the loaded object outlives the archive; the pointer then
    // owns it until the end of the test.
    std::unique_ptr<CObject> obj;
    EXPECT_EQ(0u, LoadWith(bytes, [&](CArchive& ar) { obj.reset(ar.ReadObject(RUNTIME_CLASS(CText))); }));
    auto* back = dynamic_cast<CText*>(obj.get());
    ASSERT_NE(nullptr, back);
    ASSERT_EQ(2, back->GetCharCount(0));
    // The two characters are held as double-byte GBK codes, one cell each, although the string
    // literal has several bytes per character.
    const int codes[] = {0xD0E5, 0xBBA8};
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(codes[i], back->GetChar(i, 0)->m_nCode);
        const RECT a = text.GetChar(i, 0)->m_header.bounds, b = back->GetChar(i, 0)->m_header.bounds;
        EXPECT_TRUE(EqualRect(&a, &b)) << i;
    }
    EXPECT_EQ(31, back->m_nArtShape);
    // The test never sets the adjust point, so it is compared with the one the source text holds
    // and not with a constant.
    EXPECT_EQ(text.m_ptAdjust.x, back->m_ptAdjust.x);
    EXPECT_EQ(text.m_ptAdjust.y, back->m_ptAdjust.y);
    EXPECT_EQ(1, back->HasLinkLine());
    EXPECT_EQ(CText::kLinkNearest, back->m_nLinkMode);
    EXPECT_EQ(3, back->m_link.Number);
    EXPECT_EQ(4.5, back->m_link.LinkStep);
}

// Compares the whole stored record byte by byte. Optional blocks must be absent, not written as
// zeros: a single extra field would shift the length and fail the comparison.
TEST_F(TextTest, APlainTextStoresNoShapeAndNoLinkSettings) {
    CText text;
    // Both fields get values on purpose, though neither feature is on. After the two zero flags
    // below only the cell count follows, so a shape number or link mode that slipped into the
    // stream would show.
    text.m_nArtShape = 25;  // not stored while art text is off
    text.m_nLinkMode = 10;
    Golden g;
    g.Head(1, text);
    // An empty list is stored as its count alone, a two-byte zero. The same holds for the cells at
    // the end.
    g.Word(0);  // attached objects
    g.Int(0);   // reserved word
    for (int i = 0; i < 10; ++i) g.Int(0);
    g.Int(0);   // art text off
    g.Int(0);   // no own link line
    g.Word(0);  // cells
    EXPECT_EQ(g.b, testsupport::Store(text));
}

// Feeds hand-built version 0 bytes to Serialize and checks that the values land in the right
// fields, then changes only the version number and expects the load to be refused.
TEST_F(TextTest, VersionZeroReadsTheOlderOrderAndVersionTwoFails) {
    CText model;
    Golden g;
    g.Head(0, model);
    // In this order the ten reserved ints come straight after the layout record, and the attached
    // objects follow the art-text settings. Version 1 puts the attached objects first.
    for (int i = 0; i < 10; ++i) g.Int(0);  // reserved points
    g.Int(1);                               // art text on
    // Shape 25 and the adjust point (7, 9) differ from each other, so a reader that took the
    // fields in the wrong order would be caught by the checks below.
    g.Int(25);
    g.Int(7);
    g.Int(9);
    g.Word(0);  // attached objects, kept with the art-text settings
    g.Int(0);
    g.Int(0);   // no own link line
    g.Word(0);  // cells
    CText back;
    EXPECT_EQ(0u, LoadWith(g.b, [&](CArchive& ar) { back.Serialize(ar); }));
    EXPECT_EQ(1, back.m_bArtText);
    EXPECT_EQ(25, back.m_nArtShape);
    EXPECT_EQ(7, back.m_ptAdjust.x);
    EXPECT_EQ(9, back.m_ptAdjust.y);

    Bytes v2 = g.b;
    // Everything after the first four bytes stays valid, so the version number is the only reason
    // for the load to fail.
    PutIntAt(v2, 0, 2);
    try {
        CText bad;
        LoadWith(v2, [&](CArchive& ar) { bad.Serialize(ar); });
        // Reached only if Serialize returned normally. The text is built inside the try block, so
        // it is destroyed while the exception unwinds, even when it was partly read.
        FAIL() << "version 2 was read";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(CArchiveException::badVersion, e.m_cause);
    }
}

// Tries the deepest nesting that still loads and one level more, so an error of one in the limit
// fails one of the two rounds.
TEST_F(TextTest, TextsNestedTooDeeplyInAttachedListsFailTheLoad) {
    for (int depth : {CText::kMaxNesting, CText::kMaxNesting + 1}) {
        auto root = std::make_unique<CText>();
        CText* inner = root.get();
        // The root counts as the first level, so the loop starts at 1 and attaches depth - 1
        // texts, each inside the one before. A depth of 3 would give a root, a child and a
        // grandchild.
        for (int i = 1; i < depth; ++i) {
            auto* t = new CText;
            inner->m_attached.AddTail(t);
            inner = t;
        }
        // Storing stands outside the try block: both depths must be written without an exception,
        // and the limit is enforced on loading alone.
        const Bytes bytes = StoreWith([&](CArchive& ar) { ar.WriteObject(root.get()); });
        bool failed = false;
        try {
            LoadWith(bytes, [&](CArchive& ar) { delete ar.ReadObject(RUNTIME_CLASS(CText)); });
        } catch (const CArchiveException&) {
            failed = true;
        }
        EXPECT_EQ(depth > CText::kMaxNesting, failed) << depth;
    }
}

// ---- linking and copies -------------------------------------------------------------------------

TEST_F(TextTest, LinkingSetsEntryAndExitPoints) {
    CText one;
    Layout(one, "A");
    EXPECT_EQ(0, one.LinkChars(1, 2, 3, 4, 1)) << "link line off";
    one.SetLinkLine(1, CText::kLinkNearest);
    // With a single letter there is no neighbour to link to. The first two numbers become its
    // entry point (1, 2), the last two its exit point (3, 4); one coordinate of each is checked.
    ASSERT_EQ(1, one.LinkChars(1, 2, 3, 4, 1));
    EXPECT_EQ(1, one.GetChar(0, 1)->GetEntryPoint().x);
    EXPECT_EQ(4, one.GetChar(0, 1)->GetExitPoint().y);

    CText two;
    Layout(two, "AB");
    two.SetLinkLine(1, CText::kLinkNearest);
    ASSERT_EQ(1, two.LinkChars(0, 0, 0, 0, 0));
    const CWord* a = two.GetChar(0, 1);
    const CWord* b = two.GetChar(1, 1);
    // A must leave, and B be entered, at the points where the two boxes come closest. The
    // expectation uses the same helper on the same boxes, so it holds whatever the size of the
    // letters.
    POINT pa{}, pb{};
    NearestRectPoints(&a->m_header.bounds, &b->m_header.bounds, &pa, &pb);
    EXPECT_EQ(pa.x, a->GetExitPoint().x);
    EXPECT_EQ(pa.y, a->GetExitPoint().y);
    EXPECT_EQ(pb.x, b->GetEntryPoint().x);
    EXPECT_EQ(pb.y, b->GetEntryPoint().y);

    two.m_nLinkMode = CText::kLinkGlyphEnds;
    // The role is written straight into the style, not through SetRole, which changes link
    // settings itself. What happens to the link mode next is therefore the work of SetText.
    two.m_style.role = 1;
    two.SetText(two.GetText(), two.GetChar(0, 0));
    EXPECT_EQ(CText::kLinkNearest, two.m_nLinkMode);
    EXPECT_EQ(1, two.HasLinkLine());
    // Giving up the role also ends the link line, whereas SetText above kept it for a text of role
    // 1.
    two.SetRole(0);
    EXPECT_EQ(0, two.HasLinkLine());
}

// The source holds the number 7 in both rounds and only the ownership flag differs. Without
// ownership the clone starts from a default LinkLineParams. Selection and editing state stay
// behind in either case, while the letter is copied.
TEST_F(TextTest, CopiesCarryTheLinkRecordOnlyWhenItIsTheTextsOwn) {
    for (int own : {0, 1}) {
        CText src;
        Layout(src, "A");
        src.m_bOwnLinkLine = own;
        src.m_link.Number = 7;
        src.m_bSelected = 1;
        src.SetEditing(1);
        std::unique_ptr<CText> clone(src.Clone());
        EXPECT_EQ(own ? 7 : LinkLineParams().Number, clone->m_link.Number) << own;
        EXPECT_EQ(0, clone->m_bSelected);
        EXPECT_EQ(0, clone->m_nEditing);
        EXPECT_EQ(1, clone->GetCharCount(0));
    }
}

// ---- art text ------------------------------------------------------------------------------------

TEST_F(TextTest, ATurnedArtTextKeepsItsFrameWhenReapplied) {
    CText text;
    text.m_bArtText = 1;
    text.m_nArtShape = 24;
    Layout(text, "AB");
    text.ApplyArtText(nullptr);
    const POINT c = text.GetHandlePoint();
    AffineMatrix turn;
    MatrixRotateAboutD(turn, kPi / 6, c.x, c.y);
    text.Transform(&turn, c, 0, 0);
    double x0 = 0, y0 = 0;
    // The frame's angle and origin are read back from the turned text and serve as the reference,
    // so the later checks measure only what the reapplication changes: at most 0.01 radians, about
    // half a degree, and 2 units.
    const double a0 = text.GetFrameAngle(&x0, &y0);
    EXPECT_NEAR(kPi / 6, a0, 0.01);
    text.ReapplyArtText();
    double x1 = 0, y1 = 0;
    EXPECT_NEAR(a0, text.GetFrameAngle(&x1, &y1), 0.01);
    EXPECT_NEAR(x0, x1, 2.0);
    EXPECT_NEAR(y0, y1, 2.0);
}

// The nodes of every outline curve of a cell, in order.
std::vector<POINT> CellNodes(const CWord& cell) {
    // NodeDistance pairs nodes by index, so the list order of contours and nodes has to be kept
    // here.
    std::vector<POINT> nodes;
    for (POSITION pos = cell.m_outlines.GetHeadPosition(); pos;) {
        const auto* curve = static_cast<const CCurve*>(cell.m_outlines.GetNext(pos));
        for (POSITION n = curve->m_nodes.GetHeadPosition(); n;) {
            const CurveNode& node = curve->m_nodes.GetNext(n);
            nodes.push_back(POINT{node.x, node.y});
        }
    }
    return nodes;
}

// How far the nodes lie from the expected ones (a large number when the
// counts differ).
long NodeDistance(const std::vector<POINT>& a, const std::vector<POINT>& b) {
    // Two empty lists also count as far apart; otherwise a letter that lost its contours would
    // pass as a perfect match.
    if (a.size() != b.size() || a.empty()) return 1L << 30;
    // The result is the largest difference along one axis, not a straight-line distance: nodes off
    // by (3, 4) and (1, 6) give 6.
    long worst = 0;
    for (size_t i = 0; i < a.size(); ++i)
        worst = std::max({worst, std::labs(a[i].x - b[i].x), std::labs(a[i].y - b[i].y)});
    return worst;
}

// An art text keeps a rotation or a scale in its letters, not only in its
// frame: the shape's points go through the matrix after the envelope, and a
// reapplication neither undoes nor repeats it.
TEST_F(TextTest, ATurnedOrScaledArtTextHasTurnedOrScaledLetters) {
    struct Step {
        enum Kind { kTransform, kApply } kind;
        double angle, scale;  // about the upright text's handle point
    };
    struct Case {
        const char* what;
        int shape;
        std::vector<Step> steps;
        // Separates a quarter turn from the rest: the box of a wide text becomes taller than wide,
        // while at 30 degrees or under an even scale it stays wide.
        bool tall;  // taller than wide afterwards
    };
    const Case cases[] = {
        {"turned by 90 degrees", 24, {{Step::kTransform, kPi / 2, 1.0}}, true},
        {"turned by 30 degrees, per-character shape", 9, {{Step::kTransform, kPi / 6, 1.0}}, false},
        {"scaled by 2 as the shape is applied", 24, {{Step::kApply, 0.0, 2.0}}, false},
        {"scaled by 2 along the line", 24, {{Step::kTransform, 0.0, 2.0}}, false},
        {"turned by 90 degrees, then scaled by 2", 24,
         {{Step::kTransform, kPi / 2, 1.0}, {Step::kTransform, 0.0, 2.0}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CText upright;
        upright.m_bArtText = 1;
        upright.m_nArtShape = c.shape;
        Layout(upright, "AB");
        // A kApply step hands its matrix to the first application of the shape, so that case needs
        // a copy that has not been bent yet. The other cases copy a text already bent.
        const bool applyFirst = c.steps.front().kind == Step::kApply;
        if (!applyFirst) upright.ApplyArtText(nullptr);
        // Read after the early application, if there is one, and before the copy, so every step
        // turns or scales about a point that both texts share.
        const POINT pivot = upright.GetHandlePoint();
        CText text;
        text.CopyFrom(&upright);
        // Must come after CopyFrom, or the copy would arrive already bent. From here on the
        // upright text is bent without a matrix in every case and serves as the reference.
        if (applyFirst) upright.ApplyArtText(nullptr);
        const RECT flat = upright.m_header.bounds;
        // Without this the comparison with tall below would prove nothing about a turn.
        ASSERT_GT(flat.right - flat.left, flat.bottom - flat.top) << "the upright text is wider than tall";

        AffineMatrix total;
        MatrixIdentity(total);
        for (const Step& s : c.steps) {
            AffineMatrix m;
            // A step is either a turn or a scale: as soon as the angle is not zero, its scale is
            // ignored.
            if (s.angle != 0.0) MatrixRotateAboutD(m, s.angle, pivot.x, pivot.y);
            else MatrixScaleAboutD(m, s.scale, s.scale, pivot.x, pivot.y);
            // Collects the steps into one matrix for the expected nodes. In the case with two
            // steps an even scale and a turn about the same pivot commute, so the result does not
            // depend on the order of the factors.
            MatrixMultiply(total, m);
            if (s.kind == Step::kApply) text.ApplyArtText(&m);
            else text.Transform(&m, pivot, 0, 0);
        }
        std::vector<POINT> expected = CellNodes(*upright.GetChar(0, 1));
        for (POINT& p : expected) TransformPoint(p, total);

        // The first pass checks the text as the steps left it, the next two after one and two
        // reapplications. A matrix applied again would show at once: a turn of 90 degrees would
        // become 180, a scale of 2 would become 4.
        for (int reapplied = 0; reapplied < 3; ++reapplied) {
            SCOPED_TRACE("reapplied " + std::to_string(reapplied) + " times");
            const RECT b = text.m_header.bounds;
            EXPECT_EQ(c.tall, b.bottom - b.top > b.right - b.left);
            // Each step rounds to whole design units; an upright letter
            // is off by hundreds.
            EXPECT_LE(NodeDistance(CellNodes(*text.GetChar(0, 1)), expected), 6);
            text.ReapplyArtText();
        }
    }
}

// The same for stitched letters of a satin's guide text: their strokes and
// the link points between the letters turn with the text. The link points
// are not rebuilt from the font, so the upright text is reapplied alongside
// for comparison.
TEST_F(TextTest, AStitchedArtTextTurnsItsStrokesAndLinkPoints) {
    CText upright;
    upright.m_bArtText = 1;
    upright.m_nArtShape = 24;
    Layout(upright, "AB");
    // The letters become strokes first, then get their role and link points, and the shape is
    // applied last so that it bends strokes and link points together.
    upright.SetStitchMode(CWord::kStitchMode, 1, nullptr);
    upright.SetRole(1);  // a guide keeps its link points through rebuilds
    upright.SetLinkLine(1, CText::kLinkNearest);
    ASSERT_EQ(1, upright.LinkChars(0, 0, 0, 0, 0));
    upright.ApplyArtText(nullptr);
    // Makes sure there are strokes to compare; with outline letters the box checks below would
    // pass without testing any.
    ASSERT_EQ(CWord::kStitchMode, upright.GetChar(0, 1)->GetMode());
    ASSERT_FALSE(upright.GetChar(0, 1)->m_strokes.IsEmpty());
    const POINT pivot = upright.GetHandlePoint();
    AffineMatrix turn;
    MatrixRotateAboutD(turn, kPi / 2, pivot.x, pivot.y);
    CText text;
    text.CopyFrom(&upright);
    text.Transform(&turn, pivot, 0, 0);
    // The copy has been through Transform since it was made; this gives the upright text a pass of
    // its own. Every round then ends with one reapplication of each, which keeps the two in step.
    upright.ReapplyArtText();
    for (int reapplied = 0; reapplied < 3; ++reapplied) {
        SCOPED_TRACE("reapplied " + std::to_string(reapplied) + " times");
        const CWord* flat = upright.GetChar(0, 1);
        const RECT box = flat->m_header.bounds;
        // Two opposite corners are enough because a quarter turn maps an upright box onto an
        // upright box. Which corner ends up left or top changes, hence the min and max: with (x,
        // y) going to (-y, x), the box (0, 0)-(100, 50) gives corners (0, 0) and (-50, 100).
        POINT corners[2] = {{box.left, box.top}, {box.right, box.bottom}};
        for (POINT& p : corners) TransformPoint(p, turn);
        // TransformPoint works in place, so a copy of the exit point is turned and the upright
        // cell keeps its own.
        POINT exit = flat->GetExitPoint();
        TransformPoint(exit, turn);
        const CWord* cell = text.GetChar(0, 1);
        const RECT b = cell->m_header.bounds;
        EXPECT_NEAR(std::min(corners[0].x, corners[1].x), b.left, 6);
        EXPECT_NEAR(std::min(corners[0].y, corners[1].y), b.top, 6);
        EXPECT_NEAR(std::max(corners[0].x, corners[1].x), b.right, 6);
        EXPECT_NEAR(std::max(corners[0].y, corners[1].y), b.bottom, 6);
        EXPECT_NEAR(exit.x, cell->GetExitPoint().x, 6);
        EXPECT_NEAR(exit.y, cell->GetExitPoint().y, 6);
        text.ReapplyArtText();
        upright.ReapplyArtText();
    }
}

// Mirroring an art text turns it about its anchor, the point it is placed
// by, which stays where it was (not about the middle of its bent bounds).
TEST_F(TextTest, MirroringAnArtTextKeepsItsAnchor) {
    for (int shape : {8, 24, 31}) {
        for (bool horizontal : {true, false}) {
            CText text;
            text.m_bArtText = 1;
            text.m_nArtShape = shape;
            Layout(text, "AB\rC");
            text.ApplyArtText(nullptr);
            // Moves the text away from the origin it was laid out at, so that a mirror about the
            // origin is not mistaken for one about the anchor.
            text.Offset(300, 200);
            POINT before{};
            text.GetAnchor(&before);
            if (horizontal) MirrorObjectHorizontally(&text, nullptr);
            else MirrorObjectVertically(&text, nullptr);
            POINT after{};
            text.GetAnchor(&after);
            const std::string where = "shape " + std::to_string(shape) + (horizontal ? " horizontal" : " vertical");
            EXPECT_NEAR(before.x, after.x, 1) << where;
            EXPECT_NEAR(before.y, after.y, 1) << where;
            EXPECT_FALSE(IsRectEmpty(&text.m_header.bounds)) << where;
        }
    }
}

// The box of B stays the same after both fields change: they only record what is wanted, and the
// letters bend when the shape is applied.
TEST_F(TextTest, TogglingTheArtFlagAloneLeavesTheCells) {
    CText text;
    Layout(text, "AB");
    const RECT before = text.GetChar(1, 0)->m_header.bounds;
    text.m_bArtText = 1;
    text.m_nArtShape = 2;
    const RECT after = text.GetChar(1, 0)->m_header.bounds;
    EXPECT_TRUE(EqualRect(&before, &after));
}

// Reads the top left 200 by 200 pixels row by row, the same area the guide test fills, so two
// snapshots compare pixel for pixel.
std::vector<COLORREF> Pixels(const CDC& dc) {
    std::vector<COLORREF> out;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x) out.push_back(dc.GetPixel(x, y));
    return out;
}

TEST_F(TextTest, GuidesAreXorPolylinesThatASecondDrawingErases) {
    for (int shape : {31, 8}) {
        CText text;
        text.m_bArtText = 1;
        text.m_nArtShape = shape;
        Layout(text, "AB\rC", 1.0);
        text.Offset(20, 120);
        Painter p;
        // An even background of a known colour: XOR drawing must change some of it and then give
        // back exactly these values.
        p.dc.FillSolidRect(0, 0, 200, 200, RGB(30, 120, 200));
        const std::vector<COLORREF> before = Pixels(p.dc);
        // Drawing twice in XOR restores each pixel, also where guides cross, because the same pen
        // value is applied an even number of times. A red byte of 30 under a pen byte of 255
        // becomes 225 and then 30 again.
        text.DrawArtTextGuides(&p.ctx, nullptr);
        EXPECT_NE(before, Pixels(p.dc)) << shape;
        for (const GdiCall& call : p.dc.Calls())
            if (call.name == "LineTo") { EXPECT_EQ(R2_XORPEN, call.rop2) << shape; }
        text.DrawArtTextGuides(&p.ctx, nullptr);
        EXPECT_EQ(before, Pixels(p.dc)) << shape;
    }
}

// A text is drawn as the other outlines are: not in the shaded picture, and
// hidden by the view's type filter unless it guides a stitch object.
TEST_F(TextTest, DrawingFollowsTheShadedPictureAndTheTypeFilterAsOutlinesDo) {
    // The rows show which rule wins. A guide gets past the type filter, but the shaded picture
    // hides plain texts and guides alike.
    struct Row {
        const char* name;
        int role;
        bool filtered;  // the view's type filter shows no vector shapes
        int shaded;
        int draws;
    } rows[] = {
        {"plain", 0, false, 0, 1},
        {"plain, filtered", 0, true, 0, 0},
        {"guide, filtered", 1, true, 0, 1},
        {"plain, shaded", 0, false, 1, 0},
        {"guide, shaded", 1, false, 1, 0},
    };
    for (const Row& r : rows) {
        CText text;
        Layout(text, "AB", 1.0);
        text.Offset(20, 120);
        text.SetRole(r.role);
        TypeSwitches noShapes;
        ObjectCriteria filter;
        filter.pTypes = &noShapes;
        Painter p;
        // An empty paint rectangle does not hold the drawing back: the rows that expect output run
        // with it too.
        p.ctx.paintRect = CRect(0, 0, 0, 0);
        if (r.filtered) p.ctx.pDisplayFilter = &filter;
        p.switches.shadedPicture = r.shaded;
        EXPECT_EQ(r.draws, text.Draw(&p.ctx)) << r.name;
        // The return value and the recorded calls are checked separately, so a text that reports
        // drawing without doing it, or the reverse, fails.
        EXPECT_EQ(r.draws != 0, p.Count("Polyline") > 0) << r.name;
    }
}

// ---- selection and requests ------------------------------------------------------------------------

TEST_F(TextTest, SelectionModesAndHitKinds) {
    CText text;
    Layout(text, "I  I");
    const RECT b = text.m_header.bounds;
    // Two equal letters with two spaces between them put the middle of the box in the gap, inside
    // the bounds but on no glyph.
    const int midX = (b.left + b.right) / 2, midY = (b.top + b.bottom) / 2;
    // Toggling a selected text that is hit deselects it without the bounds.
    text.m_bSelected = 1;
    // Filled with -1 so that any write shows; deselecting must leave the rectangle alone.
    RECT out{-1, -1, -1, -1};
    EXPECT_EQ(0, text.HitTestPoint(midX, midY, &out, 2, nullptr));
    EXPECT_EQ(-1, out.left);
    // Between the glyphs: a hit by the bounds, none for a node search.
    EXPECT_EQ(1, text.HitTestPoint(midX, midY, nullptr, -1, nullptr));
    // The same point that hits by the bounds misses here and in HitCellIndex, since both look for
    // the glyphs themselves.
    PickRequest nodes;
    nodes.searchMode = 1;
    EXPECT_EQ(0, text.HitTestPoint(midX, midY, nullptr, -1, &nodes));
    EXPECT_EQ(-1, text.HitCellIndex(midX, midY));
}

// DeletePickedCells returns 1 only when no cell is left. The first call removes A and returns 0
// because B remains.
TEST_F(TextTest, DeletingEveryPickedCellLeavesTheTextEmpty) {
    CText text;
    Layout(text, "AB");
    text.GetChar(0, 0)->m_bMarkerPicked = 1;
    EXPECT_EQ(0, text.DeletePickedCells(nullptr, nullptr));
    EXPECT_EQ(1, text.GetCharCount(0));
    // B has moved up to index 0 after the first deletion, so the same index now picks the last
    // cell.
    text.GetChar(0, 0)->m_bMarkerPicked = 1;
    EXPECT_EQ(1, text.DeletePickedCells(nullptr, nullptr));
}

TEST_F(TextTest, ReplaceAndFindRequests) {
    CText text;
    Layout(text, "ABab");
    CString pattern("ab"), replacement("xyz"), empty;
    DocOpRequest request;
    request.op = 2;  // replace text
    // The count field serves as the case switch for text requests: 0 folds case and 1 keeps it.
    // The first pointer is the pattern, the second the replacement.
    request.count = 0;  // case folded
    request.pointers[0] = &empty;
    request.pointers[1] = &replacement;
    EXPECT_EQ(nullptr, text.ApplyDocOp(&request, 0)) << "an empty pattern replaces nothing";
    EXPECT_EQ(std::string("ABab"), text.GetText().str());
    // With case folded, "ab" matches both halves of "ABab", so two replacements turn four letters
    // into "xyzxyz".
    request.pointers[0] = &pattern;
    EXPECT_EQ(&text, text.ApplyDocOp(&request, 0));
    EXPECT_EQ(std::string("xyzxyz"), text.GetText().str());
    EXPECT_EQ(&text, request.pResult);

    request.op = 403;  // find text
    // The text now holds lower case letters, so "XYZ" is not found while case counts and is found
    // once it is folded.
    request.count = 1;
    CString upper("XYZ");
    request.pointers[0] = &upper;
    EXPECT_EQ(nullptr, text.ApplyDocOp(&request, 0));
    request.count = 0;
    EXPECT_EQ(&text, text.ApplyDocOp(&request, 0));

    // A filter that lets only stitch objects through rejects every request.
    StitchPickSettings stitchOnly;
    stitchOnly.stitchOnly = 1;
    PickRequest filter;
    filter.pStitchPick = &stitchOnly;
    // This request matches any object, so the filter attached afterwards is the only thing that
    // can turn the answer into null.
    DocOpRequest any;
    any.op = DocOpRequest::kOpMatchAny;
    EXPECT_EQ(&text, text.ApplyDocOp(&any, 0));
    any.pFilter = &filter;
    EXPECT_EQ(nullptr, text.ApplyDocOp(&any, 0));
    EXPECT_EQ(&text, ApplyObjectOperation(&text, &request, 0)) << "reached through the dispatcher";
}

// The batch transform of the modify dialog keeps an art text's tuned shape:
// the adjust point turns with the text instead of going back to the
// shape's default.
TEST_F(TextTest, ATransformRequestKeepsTheTunedAdjustPointOfAnArtText) {
    // Builds both texts in the same way, so any later difference comes from how they are turned.
    // The adjust point goes to the middle of the width and a fifth of the height below the top:
    // 200 units for a box 1000 high.
    auto tuned = [](CText& text) {
        text.m_bArtText = 1;
        text.m_nArtShape = 25;
        Layout(text, "AB");
        const RECT b = text.m_header.bounds;
        text.m_ptAdjust = POINT{(b.left + b.right) / 2, b.top + (b.bottom - b.top) / 5};
        text.ReapplyArtText();
    };
    CText byRequest, byHand;
    tuned(byRequest);
    tuned(byHand);
    const POINT c = byHand.GetHandlePoint();
    AffineMatrix turn;
    MatrixRotateAboutD(turn, kPi / 6, c.x, c.y);
    byHand.Transform(&turn, c, 0, 0);

    // The request carries the matrix made for the other text. That works because both were built
    // alike and share the same handle point.
    DocOpRequest request;
    request.op = DocOpRequest::kOpTransform;
    request.pointers[0] = &turn;
    EXPECT_EQ(&byRequest, byRequest.ApplyDocOp(&request, 0));
    EXPECT_NEAR(byHand.m_ptAdjust.x, byRequest.m_ptAdjust.x, 1);
    EXPECT_NEAR(byHand.m_ptAdjust.y, byRequest.m_ptAdjust.y, 1);
    const RECT a = byHand.m_header.bounds, b = byRequest.m_header.bounds;
    EXPECT_NEAR(a.top, b.top, 2);
    EXPECT_NEAR(a.bottom, b.bottom, 2);
}

// Reaches the text through the free functions that take any object and checks that type, clone,
// offset and end points are handled for a CText.
TEST_F(TextTest, DispatchersReachTheText) {
    CText text;
    Layout(text, "AB");
    EXPECT_EQ(17, GetObjectType(&text));
    std::unique_ptr<CObject> clone(CloneObject(&text));
    ASSERT_NE(nullptr, dynamic_cast<CText*>(clone.get()));
    EXPECT_EQ(2, static_cast<CText*>(clone.get())->GetCharCount(0));
    const RECT before = text.m_header.bounds;
    OffsetObject(&text, 10, 20);
    EXPECT_EQ(before.left + 10, text.m_header.bounds.left);
    EXPECT_EQ(before.top + 20, text.m_header.bounds.top);
    POINT first{}, last{};
    EXPECT_EQ(1, GetObjectEndPoints(&text, &first, &last));
}

TEST_F(TextTest, OutlinesGoOutAsOneSectionPerContourOwnedByTheText) {
    OutputParams out;
    out.machine.nType = 2;  // quilting
    out.machine.nDataFormat = 2002;  // outlines of objects without stitches
    CText text;
    Layout(text, "AB");
    // Collected only to learn how many contours the letters have; the compiled output must hold
    // exactly that many sections.
    CObjectHolder contours;
    ASSERT_TRUE(text.CollectCellObjects(contours));
    const int n = static_cast<int>(contours.m_objects.GetCount());
    Stream s;
    CompiledSection* last = AppendObjectOutputRecords(&text, s.arena, out, &s.objects, &s.records, nullptr, 0);
    ASSERT_NE(nullptr, last);
    ASSERT_EQ(n, s.objects);
    // The sections lie one after the other; none names a copy that is gone.
    auto* section = reinterpret_cast<CompiledSection*>(s.buffer.data());
    int written = 0;
    for (int i = 0; i < n; ++i) {
        EXPECT_EQ(&text, section->GetOwner()) << "section " << i;
        written += section->count;
        // Each section starts right behind the records of the one before, so its address follows
        // from the record count. The step is skipped on the last round, which leaves the pointer
        // on the final section for the comparison with last.
        if (i + 1 < n) section = reinterpret_cast<CompiledSection*>(section->Records() + section->count);
    }
    EXPECT_EQ(last, section);
    EXPECT_EQ(s.records, written);

    // A text without cells produces no section at all and leaves the record counter at 0.
    CText empty;
    Stream none;
    EXPECT_EQ(nullptr, empty.OutputOutlines(none.arena, out, &none.objects, &none.records, nullptr, 0));
    EXPECT_EQ(0, none.records);
}

// Picks (or unpicks) every node of the cell's contours.
void PickAllNodes(CWord* cell, BYTE picked) {
    for (POSITION pos = cell->m_outlines.GetHeadPosition(); pos;) {
        auto* contour = static_cast<CCurve*>(cell->m_outlines.GetNext(pos));
        // GetNext returns a reference into the list, so the assignment changes the stored node.
        // The field code3 is the pick mark that the node commands read.
        for (POSITION n = contour->m_nodes.GetHeadPosition(); n;) contour->m_nodes.GetNext(n).code3 = picked;
    }
}

TEST_F(TextTest, NodeCommandsReachEveryCellOrTheCellWithAPickedNode) {
    {
        // Moving the picked nodes: the second cell moves, the bounds follow.
        CText text;
        Layout(text, "AB");
        PickAllNodes(text.GetChar(1, 0), 1);
        const RECT before = text.m_header.bounds;
        NodeCommand move;
        // Command 12 moves picked nodes by dx and dy. Only B has any, so the right edge of the
        // text goes out by 500 while the left edge, held by A, stays.
        move.code = 12;
        move.dx = 500;
        EXPECT_NE(nullptr, DoObjectNodeCommand(&text, nullptr, &move));
        EXPECT_EQ(before.left, text.m_header.bounds.left);
        EXPECT_EQ(before.right + 500, text.m_header.bounds.right);
    }
    {
        CText text;
        Layout(text, "AB");
        CWord* second = text.GetChar(1, 0);
        NodeCommand step;
        step.code = 13;  // next node
        HitTestInfo hit;
        EXPECT_EQ(nullptr, DoObjectNodeCommand(&text, &hit, &step)) << "no cell holds a picked node";
        auto* contour = static_cast<CCurve*>(second->m_outlines.GetHead());
        contour->m_bNodeEditing = 1;  // picked nodes count only while editing nodes
        contour->m_nodes.GetHead().code3 = 1;
        EXPECT_NE(nullptr, DoObjectNodeCommand(&text, &hit, &step));
        EXPECT_EQ(second, hit.owner) << "the hit names the cell that stepped";
        EXPECT_EQ(0, contour->m_nodes.GetHead().code3);
        // GetNext moves the position on to the second node, where the pick mark must have gone
        // after leaving the first.
        POSITION stepped = contour->m_nodes.GetHeadPosition();
        contour->m_nodes.GetNext(stepped);
        EXPECT_EQ(1, contour->m_nodes.GetAt(stepped).code3);
        // Other commands go to the stored cell only: none is stored here.
        NodeCommand remove;
        remove.code = 3;
        // A new hit names no cell. The second cell still has a picked node, yet the command finds
        // no target because it does not search for one.
        HitTestInfo fresh;
        EXPECT_EQ(nullptr, DoObjectNodeCommand(&text, &fresh, &remove));
    }
}

TEST_F(TextTest, ARegionSelectsTheTextByItsCellsWholeOrTouching) {
    CText text;
    Layout(text, "AB");
    const RECT a = text.GetChar(0, 0)->m_header.bounds;
    const RECT all = text.m_header.bounds;
    // A closed region around the box, grown by the margin, its left corner on
    // the side of the smaller y (or the larger y) cut off by cut units along
    // both edges.
    auto region = [](const RECT& r, int m, int cut, bool smallY) {
        // The cut corner lies on the y0 side; smallY decides whether that is the smaller or the
        // larger y, and dy points from there into the region.
        const int y0 = smallY ? r.top - m : r.bottom + m, y1 = smallY ? r.bottom + m : r.top - m;
        const int dy = smallY ? cut : -cut;
        // Six points with the last equal to the first close the outline. For the box (0, 0)-(100,
        // 50), margin 10, cut 30 and smallY they are (20, -10), (110, -10), (110, 60), (-10, 60),
        // (-10, 20) and (20, -10). With a cut of 0 it is a plain rectangle.
        const POINT p[] = {{r.left - m + cut, y0}, {r.right + m, y0}, {r.right + m, y1},
                           {r.left - m, y1},       {r.left - m, y0 + dy}, {r.left - m + cut, y0}};
        return std::make_unique<CPolyLine>(p, 6);
    };
    struct Row {
        const char* name;
        RECT box;
        int touching;
        int selected;
    } rows[] = {
        {"whole text inside", all, 0, 1},
        {"only the first cell inside", a, 0, 0},
        {"the first cell touching", a, 1, 1},
    };
    for (const Row& r : rows) {
        // Cleared before each row, so a selection left by the row before cannot pass for a new
        // one.
        text.m_bSelected = 0;
        const int switches[3] = {r.touching, 0, 0};
        RECT out{};
        EXPECT_EQ(r.selected, SelectObjectInLasso(&text, region(r.box, 50, 0, true).get(), switches, &out, 0, nullptr))
            << r.name;
        EXPECT_EQ(r.selected, text.m_bSelected) << r.name;
    }
    // The cells are judged by their contours, not their boxes: a cut reaching
    // well into the first cell's box still takes the text when it lies beside
    // the A's slope (the apex side), and loses it beside the A's foot.
    const int cut = (a.right - a.left) / 3 + 50;
    const int switches[3] = {0, 0, 0};
    // Counts the hits over both directions instead of naming the side that should succeed, so the
    // test does not depend on whether y grows towards the apex or the foot of the A.
    int taken = 0;
    for (bool smallY : {true, false}) {
        text.m_bSelected = 0;
        taken += SelectObjectInLasso(&text, region(all, 50, cut, smallY).get(), switches, nullptr, 0, nullptr);
    }
    // The cut takes a triangle with legs of a third of the letter's width less 50 units out of the
    // box: 150 for a width of 600. Judged by boxes, both regions would miss the text and the count
    // would be 0.
    EXPECT_EQ(1, taken);
}

}  // namespace

// Sends text requests to a stitch object and checks that they reach the text it holds as a guide.
// The answer and pResult name the run, not the guide inside it.
TEST_F(TextTest, StitchObjectFindsAndReplacesInItsTextGuides) {
    CRun run;
    auto* text = new CText;
    Layout(*text, "Rose");
    // The local pointer is kept only to read the guide's string after each request; the test
    // itself never deletes the text.
    run.AddGuide(text, kRoleOutline);
    CString rose("ROSE"), lily("Lily"), tulip("Tulip");
    DocOpRequest find;
    find.op = 403;
    find.count = 0;  // case folded
    find.pointers[0] = &rose;
    EXPECT_EQ(&run, ApplyObjectOperation(&run, &find, 0));
    EXPECT_EQ(&run, find.pResult);
    find.count = 1;
    EXPECT_EQ(nullptr, ApplyObjectOperation(&run, &find, 0)) << "case kept";

    DocOpRequest replace;
    replace.op = 2;
    replace.count = 0;
    replace.pointers[0] = &rose;
    replace.pointers[1] = &lily;
    // With a last argument of 1 the request reports the match but leaves the string as it was; the
    // same request with 0 then makes the change.
    EXPECT_EQ(&run, ApplyObjectOperation(&run, &replace, 1)) << "test only";
    EXPECT_EQ(std::string("Rose"), text->GetText().str());
    EXPECT_EQ(&run, ApplyObjectOperation(&run, &replace, 0));
    EXPECT_EQ(std::string("Lily"), text->GetText().str());
    EXPECT_EQ(&run, replace.pResult);
    // The guide reads "Lily" by now, so this pattern is not found and the answer is null although
    // a replacement is given.
    replace.pointers[0] = &tulip;
    EXPECT_EQ(nullptr, ApplyObjectOperation(&run, &replace, 0)) << "nothing to replace";
    replace.pointers[1] = nullptr;
    EXPECT_EQ(nullptr, ApplyObjectOperation(&run, &replace, 0)) << "no replacement";
}

}  // namespace test_file_lettering_text_test
