// The motif: its stored bytes, measuring, transforming and resizing, the
// repeat length and the point count.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/memarena.h"
#include "library/motif.h"
#include "objects/shapes/line.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/curves/polyline.h"
#include "objects/shapes/rectangle.h"
#include "platform/base/archive.h"
#include "stitch/needlestitch.h"
#include "stitch/stitchcontainer.h"
#include "stitchobjects/tape.h"
#include "tests/support/archivebytes.h"

namespace test_file_library_motif_test {

namespace {

using testsupport::Bytes;

// Stitches through the points, as a machine file's tape holds them.
CTape* RunThrough(std::vector<POINT> pts) {
    return new CTape(new CNeedleStitch(pts.data(), static_cast<int>(pts.size()), 0), TRUE);
}

// r starts zeroed, so any side that is not written reads as 0 instead of stack garbage.
RECT BoxOf(CObject* obj) {
    RECT r{};
    GetObjectRect(obj, r);
    return r;
}

// Gives the bare record, without the class tag that WriteObject puts in front of it; the schema
// test joins the two by hand.
Bytes Stored(CMotif& motif) { return testsupport::Store(motif); }

// Goes through GetTileParams on both sides, so the members are compared by their values. EXPECT is
// used throughout, so one run reports every member that differs.
void ExpectSameTile(const CMotif& a, const CMotif& b) {
    const PatternTileParams x = a.GetTileParams(), y = b.GetTileParams();
    // Wrapping one side in std::string makes this compare the characters; two plain char pointers
    // would be compared by address.
    EXPECT_EQ(std::string(x.name.c_str()), y.name.c_str());
    EXPECT_EQ(std::string(x.name2.c_str()), y.name2.c_str());
    EXPECT_EQ(std::string(x.name3.c_str()), y.name3.c_str());
    EXPECT_EQ(x.word, y.word);
    // The array order gives the index printed on failure: 0 width, 1 height, 2 row spacing, 3 row
    // offset, 4 column spacing, 5 column offset, 6 reserved. Equality is exact because the doubles
    // pass through the archive unchanged.
    const double xd[] = {x.width, x.height, x.rowSpacing, x.rowOffset, x.columnSpacing, x.columnOffset, x.reserved};
    const double yd[] = {y.width, y.height, y.rowSpacing, y.rowOffset, y.columnSpacing, y.columnOffset, y.reserved};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(xd[i], yd[i]) << "double " << i;
    EXPECT_EQ(x.refPoint.x, y.refPoint.x);
    EXPECT_EQ(x.refPoint.y, y.refPoint.y);
    EXPECT_EQ(x.p1.x, y.p1.x);
    EXPECT_EQ(x.p1.y, y.p1.y);
    EXPECT_EQ(x.p2.x, y.p2.x);
    EXPECT_EQ(x.p2.y, y.p2.y);
}

}  // namespace

TEST(MotifArchive, ADefaultMotifWritesItsFieldsInOrder) {
    CMotif motif;
    // 19 bytes: eight zeros, the length byte 4 with "draw", two empty strings of one length byte
    // each, and a four-byte zero.
    Bytes expected = {0, 0, 0, 0, 0, 0, 0, 0, 0x04, 'd', 'r', 'a', 'w', 0x00, 0x00, 0, 0, 0, 0};
    expected.insert(expected.end(), 56, 0x00);  // seven doubles
    // Three points of two four-byte coordinates make the 24 bytes.
    expected.insert(expected.end(), 24, 0x00);  // reference point, P1, P2
    for (BYTE b : {0, 0, 0, 0, 0, 0}) expected.push_back(b);  // kind, empty list
    // 19 + 56 + 24 + 6 = 105. Checking the expected bytes first separates a slip in this table
    // from a change in what the motif writes.
    ASSERT_EQ(expected.size(), 105u);
    EXPECT_EQ(Stored(motif), expected);
}

TEST(MotifArchive, AStoredMotifReadsBackWithEveryField) {
    CMotif motif(CMotif::kCopyFill);
    motif.m_objects.AddTail(RunThrough({{0, 0}, {50, 70}, {100, 0}}));
    motif.m_objects.AddTail(new CLine(0, 10, 90, 10));
    PatternTileParams tile;
    // Each member gets a value of its own, so two members swapped between writing and reading
    // would show up.
    tile.name = "花边";
    tile.name2 = "b";
    tile.name3 = "c";
    tile.word = 7;
    tile.width = 100.5;
    tile.height = 70.25;
    tile.rowSpacing = 80;
    tile.rowOffset = -12.5;
    tile.columnSpacing = 120;
    tile.columnOffset = 33;
    tile.reserved = 4.75;
    tile.refPoint = {3, -4};
    tile.p1 = {1, 2};
    tile.p2 = {99, 68};
    motif.SetTileParams(tile);
    const Bytes bytes = Stored(motif);

    CMotif read;
    EXPECT_EQ(testsupport::LoadWith(bytes, [&](CArchive& ar) { read.Serialize(ar); }), 0u);
    EXPECT_EQ(read.m_nMode, CMotif::kCopyFill);
    ExpectSameTile(read, motif);
    ASSERT_EQ(read.m_objects.GetCount(), 2);
    // Only the tape's three points count; the line adds none.
    EXPECT_EQ(read.GetPointCount(), 3);
    // Storing the copy again compares the objects too, including their order, without an equality
    // test for each object class.
    EXPECT_EQ(Stored(read), bytes) << "the objects compare equal byte for byte";
}

TEST(MotifArchive, AnotherVersionFailsTheRead) {
    CMotif motif;
    Bytes bytes = Stored(motif);
    // The first byte is 0 in a motif's own record, as the default-motif test shows. Nothing else
    // changes here, so this byte alone must make the read fail.
    bytes[0] = 1;
    CMotif read;
    EXPECT_THROW(testsupport::LoadWith(bytes, [&](CArchive& ar) { read.Serialize(ar); }), CException);
}

TEST(MotifArchive, AnyClassSchemaIsAcceptedAndZeroIsWritten) {
    CMotif motif;
    const Bytes own = Stored(motif);
    const Bytes tagged = testsupport::StoreWith([&](CArchive& ar) { ar.WriteObject(&motif); });
    // The tag of a class met for the first time: FF FF, the schema as a little-endian word, the
    // name length 6 as a word, then the name without a terminator.
    const Bytes head = {0xFF, 0xFF, 0x00, 0x00, 0x06, 0x00, 'C', 'M', 'o', 't', 'i', 'f'};
    ASSERT_GE(tagged.size(), head.size());
    EXPECT_EQ(Bytes(tagged.begin(), tagged.begin() + head.size()), head);
    // The three values fit in one byte, so patching bytes[2] is enough and bytes[3] stays 0.
    for (WORD schema : {0, 1, 7}) {
        Bytes bytes = head;
        bytes[2] = static_cast<BYTE>(schema);
        bytes.insert(bytes.end(), own.begin(), own.end());
        // Stays null if the load throws, so the assertion below stops the test before the pointer
        // is used.
        CObject* read = nullptr;
        EXPECT_NO_THROW(testsupport::LoadWith(bytes, [&](CArchive& ar) { read = ar.ReadObject(RUNTIME_CLASS(CMotif)); }))
            << "schema " << schema;
        ASSERT_NE(read, nullptr) << "schema " << schema;
        EXPECT_EQ(static_cast<CMotif*>(read)->GetTileParams().name, CString("draw"));
        // ReadObject creates the object on the heap and the caller has to delete it.
        delete read;
    }
}

TEST(MotifKind, ConstructorsTakeOnlyTheTwoKinds) {
    struct Row {
        int asked;
        int kind;
    };
    // 0 and 1 are kept and anything else becomes 0, above the range (7) as well as below it (-1).
    // Both constructors are held to the same rule.
    for (const Row& r : {Row{0, 0}, Row{1, 1}, Row{7, 0}, Row{-1, 0}}) {
        EXPECT_EQ(CMotif(r.asked).m_nMode, r.kind) << r.asked;
        CMotif withObject(new CLine(0, 0, 100, 0), r.asked);
        EXPECT_EQ(withObject.m_nMode, r.kind) << r.asked;
    }
}

TEST(MotifMeasure, MovesTheObjectsToTheOriginAndTakesTheirBox) {
    CMotif motif;
    // A value other than zero, to show that measuring leaves this member alone while it resets the
    // offsets.
    motif.m_dReserved = 2.5;
    CObject* rect = new CRectangle(120, 80, 1120, 580);
    // Must be taken before Measure, which moves the object in place. The expected size comes from
    // this box and not from the constructor's numbers, so the test does not depend on how a
    // rectangle works out its box.
    const RECT before = BoxOf(rect);
    motif.m_objects.AddTail(rect);
    motif.Measure();
    const RECT after = BoxOf(rect);
    EXPECT_EQ(after.left, 0);
    EXPECT_EQ(after.top, 0);
    EXPECT_EQ(after.right, before.right - before.left);
    EXPECT_EQ(after.bottom, before.bottom - before.top);
    EXPECT_EQ(motif.m_dWidth, double(after.right));
    EXPECT_EQ(motif.m_dHeight, double(after.bottom));
    // The spacings start out equal to the size, so neighbouring copies meet without a gap.
    EXPECT_EQ(motif.m_dRowSpacing, motif.m_dHeight);
    EXPECT_EQ(motif.m_dColSpacing, motif.m_dWidth);
    EXPECT_EQ(motif.m_dRowOffset, 0.0);
    EXPECT_EQ(motif.m_dColOffset, 0.0);
    EXPECT_EQ(motif.m_dReserved, 2.5);
    // Without stitches: the bottom corners.
    EXPECT_EQ(motif.m_refStart.x, 0);
    // y grows downwards, so the bottom edge is the larger y.
    EXPECT_EQ(motif.m_refStart.y, after.bottom);
    EXPECT_EQ(motif.m_refEnd.x, after.right);
    EXPECT_EQ(motif.m_refEnd.y, after.bottom);
}

TEST(MotifMeasure, ReferenceLineFromStitchesAGivenLineOrTheBox) {
    {
        // The box starts at (220,130). Taking that off the first and last stitch gives the
        // reference line: (220,130) becomes (0,0) and (420,150) becomes (200,20). The constructor
        // measures by itself, so no call to Measure is needed.
        CMotif stitched(RunThrough({{220, 130}, {300, 200}, {420, 150}}), 0);
        EXPECT_EQ(stitched.m_refStart.x, 0);
        EXPECT_EQ(stitched.m_refStart.y, 0);
        EXPECT_EQ(stitched.m_refEnd.x, 200);
        EXPECT_EQ(stitched.m_refEnd.y, 20);
    }
    {
        // No width: the top-left and the bottom-right corners.
        CMotif upright(new CLine(50, 10, 50, 410), 0);
        // The bottom corners would both be (0,400) here and give a line without length, which is
        // why this case runs from top to bottom instead.
        EXPECT_EQ(upright.m_dWidth, 0.0);
        EXPECT_EQ(upright.m_refStart.x, 0);
        EXPECT_EQ(upright.m_refStart.y, 0);
        EXPECT_EQ(upright.m_refEnd.x, 0);
        EXPECT_EQ(upright.m_refEnd.y, 400);
    }
    {
        CMotif given;
        given.m_objects.AddTail(new CLine(100, 100, 300, 200));
        // Given in the coordinates the objects have before the move. The box starts at (100,100),
        // so (110,120) becomes (10,20) and (250,180) becomes (150,80). Measure writes the result
        // back, so the array has to be writable.
        POINT line[2] = {{110, 120}, {250, 180}};
        given.Measure(line);
        EXPECT_EQ(given.m_refStart.x, 10);
        EXPECT_EQ(given.m_refStart.y, 20);
        EXPECT_EQ(given.m_refEnd.x, 150);
        EXPECT_EQ(given.m_refEnd.y, 80);
        EXPECT_EQ(line[0].x, 10) << "the caller's line moves with the objects";
    }
}

TEST(MotifMeasure, ASpanBelowOneUnitChangesNothing) {
    CMotif motif;
    motif.SetTileParams([] {
        PatternTileParams t;
        t.name = "kept";
        t.width = 30;
        t.height = 40;
        t.rowSpacing = 50;
        t.p2 = {7, 8};
        return t;
    }());
    // A single stitch has a box of 0 by 0. One empty axis is not enough to stop the measuring: the
    // upright line above has no width and still gets its reference line.
    motif.m_objects.AddTail(RunThrough({{500, 500}}));
    motif.Measure();
    EXPECT_EQ(motif.m_dWidth, 30.0);
    EXPECT_EQ(motif.m_dHeight, 40.0);
    EXPECT_EQ(motif.m_dRowSpacing, 50.0);
    EXPECT_EQ(motif.m_refEnd.x, 7);
}

TEST(MotifResize, ScalesAboutTheOriginAndKeepsAnAxisWithoutSize) {
    CMotif motif(RunThrough({{0, 0}, {400, 500}, {1000, 0}}), 0);
    ASSERT_EQ(motif.m_dWidth, 1000.0);
    ASSERT_EQ(motif.m_dHeight, 500.0);
    // Neither the measured 500 nor a scaled value, so a Resize that touched the spacing would be
    // noticed.
    motif.m_dRowSpacing = 700;
    // The factors are 2000/1000 = 2 across and 500/500 = 1 down, so the middle stitch (400,500)
    // goes to (800,500).
    motif.Resize(2000, 500);
    EXPECT_EQ(motif.m_dWidth, 2000.0);
    EXPECT_EQ(motif.m_dHeight, 500.0);
    EXPECT_EQ(motif.m_dRowSpacing, 700.0) << "spacings are left alone";
    const CStitch* stitch = GetObjectStitch(motif.m_objects.GetHead());
    ASSERT_NE(stitch, nullptr);
    std::vector<POINT> pts;
    // The cast is unchecked and holds because RunThrough builds the tape from a single
    // CNeedleStitch.
    const auto& block = *static_cast<const CNeedleStitch*>(stitch->Blocks().GetHead());
    // GetNext returns the current point and moves p on; p becomes null after the last one and ends
    // the loop.
    for (POSITION p = block.Points().GetHeadPosition(); p;) {
        const NeedlePoint& n = block.Points().GetNext(p);
        pts.push_back({n.x, n.y});
    }
    ASSERT_EQ(pts.size(), 3u);
    EXPECT_EQ(pts[1].x, 800);
    EXPECT_EQ(pts[1].y, 500);
    EXPECT_EQ(pts[2].x, 2000);
    EXPECT_EQ(motif.m_refEnd.x, 1000) << "P2 is not scaled";

    // A motif whose stored width is 0 keeps its x instead of dividing by 0.
    CMotif upright(new CLine(0, 0, 0, 400), 0);
    // Down the factor is 800/400 = 2. Across there is no factor to form, so the asked width of 500
    // is dropped and the stored width stays 0.
    upright.Resize(500, 800);
    const RECT box = BoxOf(upright.m_objects.GetHead());
    EXPECT_EQ(box.left, 0);
    EXPECT_EQ(box.right, 0);
    EXPECT_EQ(box.bottom, 800);
    EXPECT_EQ(upright.m_dWidth, 0.0);
    EXPECT_EQ(upright.m_dHeight, 800.0);
}

TEST(MotifRepeatLength, ReferenceLineOrDiagonalInMillimetres) {
    struct Row {
        double width, height;
        POINT p1, p2;
        double mm;
    };
    // 100 units make a millimetre. With P1 equal to P2 the diagonal counts: 300 by 400 gives 500
    // units, 5.00 mm. 5 by 5 gives about 0.07 mm and is raised to 0.1. With distinct points their
    // distance counts and the size does not: 1234 units, 12.34 mm.
    const Row rows[] = {
        {300, 400, {5, 5}, {5, 5}, 5.00},
        {5, 5, {0, 0}, {0, 0}, 0.1},
        {300, 400, {0, 0}, {1234, 0}, 12.34},
    };
    for (const Row& r : rows) {
        CMotif motif;
        motif.m_dWidth = r.width;
        motif.m_dHeight = r.height;
        motif.m_refStart = r.p1;
        motif.m_refEnd = r.p2;
        EXPECT_NEAR(motif.GetRepeatLength(), r.mm, 1e-9) << r.width << " x " << r.height;
    }
}

TEST(MotifPoints, CountAndCollectTheStitchesOfEveryObject) {
    CMotif motif;
    EXPECT_EQ(motif.GetPointCount(), 0);
    motif.m_objects.AddTail(RunThrough({{0, 0}, {10, 0}}));
    // Placed between the two tapes to show that an object without stitches is passed over and does
    // not end the walk.
    motif.m_objects.AddTail(new CLine(0, 0, 5, 5));
    motif.m_objects.AddTail(RunThrough({{20, 0}, {30, 0}, {40, 0}}));
    EXPECT_EQ(motif.GetPointCount(), 5);
    // The arena works in this memory, so the buffer has to outlive both the arena and the points
    // collected into it.
    std::vector<BYTE> buffer(1 << 16);
    CMemArena arena;
    arena.Init(buffer.data(), buffer.size());
    int count = 0;
    const POINT* pts = motif.CollectPoints(arena, count);
    ASSERT_EQ(count, 5);
    // The points follow the order of the object list: indexes 0 and 1 come from the first tape, 2
    // to 4 from the second.
    EXPECT_EQ(pts[2].x, 20);
    EXPECT_EQ(pts[4].x, 40);
}

}  // namespace test_file_library_motif_test
