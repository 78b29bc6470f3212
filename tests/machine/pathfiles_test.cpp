/*
 * Checks the PLD and PEX path-file classes: what they write for short runs, what they read back,
 * and how they treat damaged or refused input. WritePldTriangle and WritePexTwoRuns make the
 * sample files for the header, read-back and truncation tests. PLD takes its parameters in
 * WriteStream, while PEX needs SetHeaderFromOutputParams to build the header first. Reading fills
 * a LayerList with outlines shifted so that the design is centred on (0, 0), and
 * ApplyToOutputParams then hands over the values from the header just read. Most tests work in
 * memory, and the last two go through real files.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "document/layer.h"
#include "machine/outputparams.h"
#include "machine/pathfiles.h"
#include "objects/curves/curve.h"
#include "objects/curves/polyline.h"
#include "platform/base/file.h"
#include "stitch/stitchrecord.h"
#include "pathfile_test_util.h"

namespace test_file_machine_pathfiles_test {

using namespace pathfile_test;

namespace {

OutputParams PldParams() {
    OutputParams p;
    p.machine.nDataFormat = 2004;
    p.quilting.nRowNum = 2;
    // A period of five letters in the first row. The file repeats it over 16 needle places.
    SetRow(p.quilting, 0, "LLOOO");
    return p;
}

OutputParams PexParams() {
    OutputParams p;
    p.machine.nDataFormat = 2002;
    // 0.04 belongs together with MacType 0 below. HeaderRefusalsAndSingleNeedle shows what happens
    // to pairs that do not fit.
    p.machine.dPrecision = 0.04;
    p.quilting.MacType = 0;
    p.quilting.nRowNum = 3;
    p.quilting.NeedleLLSpace = 25.4;
    p.quilting.NeedleLRSpace = 5.08;
    p.quilting.RowSpace[0] = 76.2;
    p.quilting.RowSpace[1] = 12.7;
    SetRow(p.quilting, 0, "ROT");
    return p;
}

// ---- PLD ------------------------------------------------------------------------

Bytes WritePldTriangle() {
    // Three points make two lines, and the writer adds a third line back to the start because the
    // parameters describe more than one needle.
    auto recs = PathRun({{0, 0, 0}, {0, 1000, 0}, {0, 1000, 500}});
    OutputParams params = PldParams();
    PldFile pld;
    CMemFile f;
    // This has to be EXPECT_EQ, since ASSERT_EQ cannot be used in a function that returns a value.
    EXPECT_EQ(pld.WriteStream(f, recs.data(), static_cast<int>(recs.size()), &params), 1);
    return Contents(f);
}

TEST(PldFile, WritesHeaderAndSegments) {
    const Bytes b = WritePldTriangle();
    // A header of 100 bytes and three segments of 56 bytes, 268 in all.
    ASSERT_EQ(b.size(), 100u + 3 * 56u);
    EXPECT_EQ(I32(b, 0), 2);
    for (size_t i = 4; i < 32; ++i) EXPECT_EQ(b[i], 0) << "reserved byte " << i;
    // Width and height of the design, followed by the number of segments with the closing one
    // counted in.
    EXPECT_EQ(I32(b, 40), 1000);
    EXPECT_EQ(I32(b, 44), 500);
    EXPECT_EQ(I32(b, 48), 3);
    // L is stored as 1 and O as 0. LLOOO fills the 16 places with three whole periods and one more
    // L.
    const BYTE row0[16] = {1, 1, 0, 0, 0, 1, 1, 0, 0, 0, 1, 1, 0, 0, 0, 1};
    EXPECT_EQ(std::memcmp(&b[52], row0, 16), 0);
    for (size_t r = 0; r < 3; ++r) {
        const size_t at = 100 + 56 * r;
        EXPECT_EQ(I32(b, at + 24), 400);
        EXPECT_EQ(I32(b, at + 28), 450);
        // The kind of the segment, where 1 is a line.
        EXPECT_EQ(I32(b, at + 32), 1);
    }
    const size_t last = 100 + 56 * 2;
    // The closing segment runs from the last point (1000, 500) to the first (0, 0). Start and end
    // are stored as two pairs of ints at the head of the segment.
    EXPECT_EQ(I32(b, last), 1000);
    EXPECT_EQ(I32(b, last + 4), 500);
    EXPECT_EQ(I32(b, last + 8), 0);
    EXPECT_EQ(I32(b, last + 12), 0);
    EXPECT_EQ(I32(b, last + 40), 0);
    EXPECT_EQ(I32(b, last + 52), 500);
}

TEST(PldFile, ReadsOneCentredOutline) {
    PldFile pld;
    LayerList layers;
    RECT extent;
    ASSERT_EQ(ReadMem(pld, WritePldTriangle(), layers, extent), 1);
    ASSERT_EQ(layers.list.GetCount(), 1);
    EXPECT_EQ(layers.First()->m_strName, CString("第0层"));
    const auto outlines = layers.Outlines();
    ASSERT_EQ(outlines.size(), 1u);
    // The middle of a design of 1000 by 500 is (500, 250), and this is taken off the points, so
    // (1000, 500) becomes (500, 250). The closing segment brings the first point back as the
    // fourth.
    EXPECT_TRUE(Same(outlines[0], {{-500, -250}, {500, -250}, {500, 250}, {-500, -250}})) << Str(outlines[0]);
    OutputParams back;
    ASSERT_EQ(pld.ApplyToOutputParams(&back), 1);
    EXPECT_EQ(back.machine.nDataFormat, 2004);
    // The file holds 16 places but not the length of the period, so LLOOO comes back as 16
    // letters.
    EXPECT_EQ(RowLetters(back.quilting, 0), "LLOOOLLOOOLLOOOL");
}

TEST(PldFile, WriterCases) {
    struct Case {
        const char* name;
        std::vector<StitchRecord> recs;
        int rows;
        int expectRecords;  // -1: refused
        int expectKind;     // kind of the first record
    };
    // A refused run gives 0, but a run that yields no segment is accepted and leaves a bare
    // header. A jump point is no corner: (0, 0), a jump and (10, 0) give one line. An arc uses the
    // point of kind 252 and the one after it, so three records give one segment of kind 2.
    const Case cases[] = {
        {"one record is refused", PathRun({{0, 0, 0}}), 2, -1, 0},
        {"no rows is refused", PathRun({{0, 0, 0}, {0, 10, 0}}), 0, -1, 0},
        {"single needle writes no closing segment", PathRun({{0, 0, 0}, {0, 10, 0}, {0, 10, 10}}), 1, 2, 1},
        {"a jump is crossed by a line", PathRun({{0, 0, 0}, {1, 50, 50}, {0, 10, 0}}), 1, 1, 1},
        {"an arc", PathRun({{0, 0, 0}, {252, 10, 10}, {0, 20, 0}}), 1, 1, 2},
        {"an arc marker without an end writes nothing", PathRun({{0, 0, 0}, {252, 10, 10}}), 1, 0, 0},
    };
    for (const Case& c : cases) {
        auto recs = c.recs;
        OutputParams params = PldParams();
        params.quilting.nRowNum = c.rows;
        // With one row as well, this describes a single needle, so no closing segment adds to the
        // expected counts.
        params.quilting.MaxNeedlePairNum = 1;
        PldFile pld;
        CMemFile f;
        const int ok = pld.WriteStream(f, recs.data(), static_cast<int>(recs.size()), &params);
        if (c.expectRecords < 0) {
            EXPECT_EQ(ok, 0) << c.name;
            continue;
        }
        ASSERT_EQ(ok, 1) << c.name;
        const Bytes b = Contents(f);
        EXPECT_EQ(I32(b, 48), c.expectRecords) << c.name;
        EXPECT_EQ(b.size(), 100u + 56u * static_cast<size_t>(c.expectRecords)) << c.name;
        // Byte 132 is the kind of the first segment, 100 + 32. Without segments the data ends at
        // 100, so it must not be read.
        if (c.expectRecords > 0) { EXPECT_EQ(I32(b, 132), c.expectKind) << c.name; }
    }
}

TEST(PldFile, ClosesAPathThatMovedOnlyInY) {
    // Start and end share x = 0, so a comparison of x alone would take the path for closed and
    // leave out the way back. The two segments are the way out and the way back.
    auto recs = PathRun({{0, 0, 0}, {0, 0, 100}});
    OutputParams params = PldParams();
    PldFile pld;
    CMemFile f;
    ASSERT_EQ(pld.WriteStream(f, recs.data(), 2, &params), 1);
    EXPECT_EQ(I32(Contents(f), 48), 2);
}

TEST(PldFile, ReaderCases) {
    // Builds a segment from nine little-endian ints. They fill 36 bytes, and the other 20 stay 0.
    auto rec = [](int kind, int x0, int y0, int x1, int y1, int mx = 0, int my = 0) {
        Bytes b(56, 0);
        const int v[] = {x0, y0, x1, y1, mx, my, 400, 450, kind};
        for (int i = 0; i < 9; ++i)
            for (int k = 0; k < 4; ++k) b[4 * i + k] = BYTE(unsigned(v[i]) >> (8 * k));
        return b;
    };
    Bytes header(100, 0);
    header[0] = 2;
    // Sets two needle places in the first row. The segment count at byte 48 stays 0, and yet the
    // cases expect their segments to be read, so the reader goes by the data that is present.
    header[52] = header[53] = 1;
    auto file = [&](std::initializer_list<Bytes> parts) {
        Bytes all = header;
        for (const Bytes& p : parts) all.insert(all.end(), p.begin(), p.end());
        return all;
    };
    struct Case {
        const char* name;
        Bytes data;
        std::vector<size_t> outlineSizes;
    };
    // In the case with kind 4 the two lines meet at (100, 0) and would make one outline of three
    // points if the unknown segment were skipped without a split. In the far-point case the middle
    // line is dropped, and the third begins a new outline.
    const Case cases[] = {
        {"records that do not meet give two outlines",
         file({rec(1, 0, 0, 100, 0), rec(1, 200, 0, 300, 0)}), {2, 2}},
        {"an unknown kind splits the outline", file({rec(1, 0, 0, 100, 0), rec(4, 0, 0, 0, 0), rec(1, 100, 0, 200, 0)}),
         {2, 2}},
        {"a circle gives six points", file({rec(3, 0, 0, 0, 0, 200, 0)}), {6}},
        {"a point far outside the design ends the outline",
         file({rec(1, 0, 0, 100, 0), rec(1, 100, 0, 2000000000, 0), rec(1, 200, 0, 300, 0)}), {2, 2}},
        {"kind 5 reads as a line", file({rec(5, 0, 0, 100, 0), rec(1, 100, 0, 100, 100)}), {3}},
        {"a cut final record is ignored", [&] {
             Bytes b = file({rec(1, 0, 0, 100, 0)});
             // 30 bytes are less than a segment of 56, so they must not be taken for one.
             b.resize(b.size() + 30, 7);
             return b;
         }(), {2}},
    };
    for (const Case& c : cases) {
        PldFile pld;
        LayerList layers;
        RECT extent;
        ASSERT_EQ(ReadMem(pld, c.data, layers, extent), 1) << c.name;
        const auto outlines = layers.Outlines();
        // Stops the test on a mismatch, because the loop below uses the same index for both
        // vectors.
        ASSERT_EQ(outlines.size(), c.outlineSizes.size()) << c.name;
        for (size_t i = 0; i < outlines.size(); ++i) EXPECT_EQ(outlines[i].size(), c.outlineSizes[i]) << c.name;
    }
}

TEST(PldFile, VersionOneHeaderAndSingleFlag) {
    // A version 1 header is 52 bytes long and ends where the needle rows of version 2 begin. With
    // no rows to look at, the reader must report more than one needle.
    Bytes v1(52, 0);
    v1[0] = 1;
    PldFile pld;
    LayerList layers;
    RECT extent;
    ASSERT_EQ(ReadMem(pld, v1, layers, extent), 1);
    EXPECT_EQ(pld.m_bMultiNeedle, 1);

    Bytes one(100, 0);
    one[0] = 2;
    // Byte 60 is place 8 of the first row, 52 + 8. The one needle comes back as a row with the
    // single letter L, and the empty places before it are not kept.
    one[60] = 1;
    ASSERT_EQ(ReadMem(pld, one, layers, extent), 1);
    OutputParams p;
    pld.ApplyToOutputParams(&p);
    EXPECT_EQ(p.quilting.nRowNum, 1);
    EXPECT_EQ(RowLetters(p.quilting, 0), "L");
}

TEST(PldFile, EveryTruncationReadsSafely) {
    const Bytes full = WritePldTriangle();
    // Tries the lengths 0 to 267. Below 100 the header is incomplete, so the read fails and must
    // leave no layer behind. From 100 on, a segment that is cut short does not make the read fail.
    for (size_t n = 0; n < full.size(); ++n) {
        PldFile pld;
        LayerList layers;
        RECT extent;
        const int ok = ReadMem(pld, Bytes(full.begin(), full.begin() + static_cast<long>(n)), layers, extent);
        if (n < 100) {
            EXPECT_EQ(ok, 0) << n;
            EXPECT_TRUE(layers.list.IsEmpty()) << n;
        } else {
            EXPECT_EQ(ok, 1) << n;
        }
    }
}

// ---- PEX ------------------------------------------------------------------------

Bytes WritePexTwoRuns(PexFile& pex) {
    // The first run ends at (100, 0) and the second starts at (100, 200), so the writer has to put
    // a move between them.
    auto recs = Join(PathRun({{0, 0, 0}, {0, 100, 0}}), PathRun({{0, 100, 200}, {0, 0, 200}}));
    OutputParams params = PexParams();
    // Must come before WriteStream, which gets no parameters and relies on the header built here.
    EXPECT_EQ(pex.SetHeaderFromOutputParams("/some/folder/rose.pex", &params), 1);
    CMemFile f;
    EXPECT_EQ(pex.WriteStream(f, recs.data(), static_cast<int>(recs.size())), 1);
    return Contents(f);
}

TEST(PexFile, WritesHeaderMoveAndEnd) {
    PexFile pex;
    const Bytes b = WritePexTwoRuns(pex);
    // The file name is stored without folder and extension, in capitals, and filled up with blanks
    // to eight characters.
    EXPECT_EQ(std::string(b.begin(), b.begin() + 12), "DAVOROSE    ");
    EXPECT_EQ(b[16], 2);
    EXPECT_EQ(b[17], 2);
    EXPECT_EQ(b[18], 0);
    EXPECT_EQ(b[19], 1);
    // Distances are stored in tenths of a millimetre, although the precision is 0.04: 25.4 gives
    // 254, and 5.08 gives 50.8, rounded to 51.
    EXPECT_EQ(I16(b, 30), 254);
    EXPECT_EQ(I16(b, 32), 51);
    EXPECT_EQ(I16(b, 34), 762);
    EXPECT_EQ(I16(b, 36), 127);
    EXPECT_EQ(b[38], 0x01);
    EXPECT_EQ(b[39], 0xF3);
    EXPECT_EQ(b[40], 0xFF);
    // Run 1 (type 1, two points), the move, run 2, the closing segment.
    size_t at = 256;
    EXPECT_EQ(I16(b, at), 1);
    EXPECT_EQ(I16(b, at + 2), 2);
    // Two words for type and count, then two points of four bytes, so an entry with two points
    // takes 12 bytes.
    at += 4 + 8;
    EXPECT_EQ(I16(b, at), 4);
    EXPECT_EQ(I16(b, at + 2), 2);
    // The move starts at the last point of run 1 and ends at the first point of run 2.
    EXPECT_EQ(I16(b, at + 4), 100);
    EXPECT_EQ(I16(b, at + 8), 100);
    EXPECT_EQ(I16(b, at + 10), 200);
    at += 12;
    EXPECT_EQ(I16(b, at), 1);
    at += 12;
    EXPECT_EQ(I16(b, at), 1);  // closing segment back to (0, 0)
    EXPECT_EQ(I16(b, at + 8), 0);
    EXPECT_EQ(I16(b, at + 10), 0);
    at += 12;
    // Four entries of 12 bytes follow the header of 256, and the end mark adds two: 306 bytes in
    // all.
    ASSERT_EQ(b.size(), at + 2);
    EXPECT_EQ(b[at], 0xFF);
    EXPECT_EQ(b[at + 1], 0xFF);
}

TEST(PexFile, ReadsBackOutlinesAndParameters) {
    PexFile writer;
    const Bytes b = WritePexTwoRuns(writer);
    PexFile pex;
    LayerList layers;
    RECT extent;
    ASSERT_EQ(ReadMem(pex, b, layers, extent), 1);
    ASSERT_EQ(layers.list.GetCount(), 1);
    // 0.04 mm units: 100 units are 400 design units. Two outlines (the move
    // of two points is too short for a move line).
    const auto outlines = layers.Outlines();
    ASSERT_EQ(outlines.size(), 2u);
    // The design measures 400 by 800 design units, so (200, 400) is taken off. File point (100,
    // 200) becomes (400, 800) and then (200, 400). The closing segment continues run 2 and gives
    // it a third point.
    EXPECT_TRUE(Same(outlines[0], {{-200, -400}, {200, -400}})) << Str(outlines[0]);
    EXPECT_TRUE(Same(outlines[1], {{200, 400}, {-200, 400}, {-200, -400}})) << Str(outlines[1]);
    OutputParams back;
    // Set to 1 so that the 0 expected below has to come from the file.
    back.quilting.MacType = 1;
    ASSERT_EQ(pex.ApplyToOutputParams(&back), 1);
    EXPECT_EQ(back.machine.nDataFormat, 2002);
    EXPECT_DOUBLE_EQ(back.machine.dPrecision, 0.04);
    EXPECT_EQ(back.quilting.MacType, 0);
    EXPECT_EQ(RowLetters(back.quilting, 0), "ROT");
    EXPECT_NEAR(back.quilting.NeedleLLSpace, 25.4, 1e-9);
}

TEST(PexFile, HeaderRefusalsAndSingleNeedle) {
    struct Case {
        const char* name;
        double precision;
        int macType;
        int format;
        int ok;
    };
    // Precision and MacType must fit together: needle rows, MacType 0, go with 0.04, and a single
    // needle, MacType 1, goes with 0.1. The third case has a fitting pair and fails on the format
    // alone.
    const Case cases[] = {
        {"0.1 mm with needle rows", 0.1, 0, 2002, 0},
        {"0.04 mm single needle", 0.04, 1, 2002, 0},
        {"another format", 0.04, 0, 2004, 0},
        {"0.1 mm single needle", 0.1, 1, 2002, 1},
    };
    for (const Case& c : cases) {
        OutputParams p = PexParams();
        p.machine.dPrecision = c.precision;
        p.quilting.MacType = static_cast<signed char>(c.macType);
        p.machine.nDataFormat = c.format;
        PexFile pex;
        EXPECT_EQ(pex.SetHeaderFromOutputParams("A.PEX", &p), c.ok) << c.name;
        if (c.ok) {
            // Byte 18 tells the two kinds of header apart: it is 1 here and 0 in the file with
            // needle rows. The row bytes from 38 on carry no letters for a single needle.
            EXPECT_EQ(pex.m_header[18], 1) << c.name;
            EXPECT_EQ(pex.m_header[38], 0xFF) << c.name;
        }
    }
}

TEST(PexFile, OutOfRangeCoordinateIsRefused) {
    // PEX coordinates are 16 bits wide, so 32767 is the largest and 40000 does not fit. The header
    // is accepted, as it does not depend on the points, and the refusal comes from WriteStream.
    auto recs = PathRun({{0, 0, 0}, {0, 40000, 0}});
    OutputParams p = PexParams();
    PexFile pex;
    ASSERT_EQ(pex.SetHeaderFromOutputParams("A.PEX", &p), 1);
    CMemFile f;
    EXPECT_EQ(pex.WriteStream(f, recs.data(), 2), 0);
}

TEST(PexFile, ReaderCases) {
    PexFile base;
    // A new PexFile already holds a header that the reader accepts, so changing the precision byte
    // is enough for a test file.
    Bytes header(base.m_header, base.m_header + 256);
    header[17] = 0;  // 0.1 mm: one unit is 10 design units
    auto rec16 = [](std::initializer_list<int> v) {
        Bytes b;
        // Low byte first. The shift is done on the unsigned value, so -1 comes out as FF FF, the
        // end mark.
        for (int x : v) b.push_back(BYTE(x)), b.push_back(BYTE(unsigned(x) >> 8));
        return b;
    };
    auto file = [&](std::initializer_list<Bytes> parts) {
        Bytes all = header;
        for (const Bytes& p : parts) all.insert(all.end(), p.begin(), p.end());
        return all;
    };
    struct Case {
        const char* name;
        Bytes data;
        int ok;
        std::vector<size_t> outlineSizes;
    };
    // Files without an end mark still read with 1. A count of 30000 keeps the two points that are
    // there, and type 3 stops the reading, so the run behind it is lost. The moves (0, 0) to (5,
    // 0) and (5, 0) to (5, 5) share a point, so their four points give a line of three, while a
    // single move gives none. In the arc, three points follow the type and a word of 0.
    const Case cases[] = {
        {"wrong magic", [] { Bytes b(256, 0); return b; }(), 0, {}},
        {"a count beyond the file ends cleanly", file({rec16({1, 30000, 0, 0, 5, 0})}), 1, {2}},
        {"type 3 ends the reading", file({rec16({1, 2, 0, 0, 5, 0}), rec16({3}), rec16({1, 2, 9, 9, 8, 8})}), 1, {2}},
        {"moves of four points become a move line (the repeated inner point left out)",
         file({rec16({4, 2, 0, 0, 5, 0}), rec16({4, 2, 5, 0, 5, 5}), rec16({1, 2, 5, 5, 6, 6}), rec16({-1})}), 1, {3, 2}},
        {"a short move is dropped", file({rec16({4, 2, 0, 0, 5, 0}), rec16({1, 2, 5, 0, 6, 6})}), 1, {2}},
        {"an arc", file({rec16({2, 0, 0, 5, 5, 10, 0}), rec16({-1})}), 1, {3}},
    };
    for (const Case& c : cases) {
        PexFile pex;
        LayerList layers;
        RECT extent;
        ASSERT_EQ(ReadMem(pex, c.data, layers, extent), c.ok) << c.name;
        const auto outlines = layers.Outlines();
        ASSERT_EQ(outlines.size(), c.outlineSizes.size()) << c.name;
        for (size_t i = 0; i < outlines.size(); ++i) EXPECT_EQ(outlines[i].size(), c.outlineSizes[i]) << c.name;
    }
}

TEST(PexFile, EveryTruncationReadsSafely) {
    PexFile writer;
    const Bytes full = WritePexTwoRuns(writer);
    // The sample has 306 bytes, so from 256 on the cut falls behind the header, often in the
    // middle of an entry or a point. The read must still return 1 there.
    for (size_t n = 0; n < full.size(); ++n) {
        PexFile pex;
        LayerList layers;
        RECT extent;
        const int ok = ReadMem(pex, Bytes(full.begin(), full.begin() + static_cast<long>(n)), layers, extent);
        EXPECT_EQ(ok, n >= 256 ? 1 : 0) << n;
        if (n < 256) { EXPECT_TRUE(layers.list.IsEmpty()) << n; }
    }
}

// ---- writing to a path ---------------------------------------------------------

TEST(PathFiles, RefusedWritesLeaveTheFileAlone) {
    const std::string path = TempPath("KEEP.PEX");
    const Bytes old = {'o', 'l', 'd', 0, 1, 2};
    // 40000 is too large for PEX. PLD stores 32-bit coordinates, so its two cases fail on the
    // number of records and on the format instead.
    auto recs = PathRun({{0, 0, 0}, {0, 40000, 0}});
    struct Case {
        const char* name;
        std::function<int()> write;
    };
    const Case cases[] = {
        {"pex with a coordinate out of range",
         [&] {
             OutputParams p = PexParams();
             PexFile pex;
             return pex.WriteVariant(path.c_str(), recs.data(), 2, 1, &p, nullptr);
         }},
        {"pex with refused parameters",
         [&] {
             OutputParams p = PexParams();
             p.quilting.MacType = 1;
             PexFile pex;
             return pex.WriteVariant(path.c_str(), recs.data(), 2, 1, &p, nullptr);
         }},
        {"pld of one record",
         [&] {
             OutputParams p = PldParams();
             PldFile pld;
             return pld.WriteVariant(path.c_str(), recs.data(), 1, 1, &p, nullptr);
         }},
        {"pld of another format",
         [&] {
             OutputParams p = PexParams();
             PldFile pld;
             return pld.WriteVariant(path.c_str(), recs.data(), 2, 1, &p, nullptr);
         }},
    };
    for (const Case& c : cases) {
        // The old content is put back before every case, so the outcome of one case cannot affect
        // the next. The lambdas run after this line and use path and recs by reference.
        PutFile(path, old);
        EXPECT_EQ(c.write(), 0) << c.name;
        // A writer that emptied the file on opening and checked afterwards would fail here, even
        // with the right return value.
        EXPECT_EQ(FileBytes(path), old) << c.name;
    }
    std::remove(path.c_str());
}

TEST(PathFiles, WritesAndReadsThroughPaths) {
    const std::string path = TempPath("ROUND.PLD");
    auto recs = PathRun({{0, 0, 0}, {0, 1000, 0}, {0, 1000, 500}});
    OutputParams p = PldParams();
    PldFile writer;
    ASSERT_EQ(writer.WriteVariant(path.c_str(), recs.data(), 3, 1, &p, nullptr), 1);
    PldFile reader;
    LayerList layers;
    RECT extent;
    ASSERT_EQ(reader.Read(path.c_str(), layers.list, extent), 1);
    EXPECT_EQ(layers.Outlines().size(), 1u);
    // With the file gone, the second read fails on opening the path and must return 0.
    std::remove(path.c_str());
    EXPECT_EQ(reader.Read(path.c_str(), layers.list, extent), 0);
}

}  // namespace

}  // namespace test_file_machine_pathfiles_test
