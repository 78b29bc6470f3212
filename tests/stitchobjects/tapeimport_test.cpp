// Reading machine files into tapes: whole files through the readers, the
// clean-up of both ends and the reports of where a reading stopped.
#include "tests/stitchobjects/tapetestsupport.h"

namespace test_file_stitchobjects_tapeimport_test {

using namespace tapetest;

namespace {

class TapeImportTest : public TapeSettings {};

TEST_F(TapeImportTest, DstWholePathGivesThreeBlocks) {
    const Bytes file = WithHeader(512, {0x00, 0x00, 0x83, 0x04, 0x00, 0x03, 0x00, 0x80, 0x03,
                                        0x00, 0x00, 0xC3, 0x01, 0x00, 0x03, 0x00, 0x00, 0xF3});
    CTape tape;
    const ReadResult r = Read(tape, 2200, file);
    EXPECT_EQ(r.answer, 1);
    EXPECT_EQ(r.colour, 1);
    EXPECT_EQ(r.x, 100);
    EXPECT_EQ(r.y, -30);
    const std::vector<Block> want = {{0, {J(0, 0), S(90, 0), S(90, -30)}},
                                     {1, {F(4, 90, -30)}},
                                     {1, {S(100, -30)}}};
    EXPECT_EQ(BlocksOf(tape.m_stitch), want);
    EXPECT_EQ(r.report.stop, kTapeStopEndOfData);
    EXPECT_EQ(r.report.endMark, 1);
    EXPECT_EQ(r.report.records, 6);
}

TEST_F(TapeImportTest, DstInvalidRecordEndsTheReadingAndKeepsWhatCameBefore) {
    const Bytes file = WithHeader(512, {0x01, 0x00, 0x03, 0x03, 0x00, 0x03, 0x01, 0x00, 0x03});
    CTape tape;
    const ReadResult r = Read(tape, 2200, file);
    EXPECT_EQ(r.answer, 1);
    EXPECT_EQ(BlocksOf(tape.m_stitch), (std::vector<Block>{{0, {S(0, 0), S(10, 0)}}}));
    EXPECT_EQ(r.report.stop, kTapeStopInvalid);
    EXPECT_EQ(r.report.offset, 515);
    EXPECT_EQ(r.report.records, 1);
}

// A stitch or jump that would leave the plausible extent (2^28 design units
// from the origin) ends the reading as an invalid record, as any other
// invalid record does.
TEST_F(TapeImportTest, DstMoveBeyondThePlausibleExtentEndsTheReading) {
    constexpr int kStartX = (1 << 28) - 15;
    struct Row {
        const char* name;
        BYTE function;
        Point first;  // the start point takes the kind of the first needle point
        Point second;
    };
    const std::vector<Row> rows = {{"stitch", 0x03, S(kStartX, 0), S(kStartX + 10, 0)},
                                   {"jump", 0x83, J(kStartX, 0), J(kStartX + 10, 0)}};
    for (const Row& row : rows) {
        const Bytes file = Raw({0x01, 0x00, row.function, 0x01, 0x00, row.function, 0x01, 0x00, row.function});
        CTape tape;
        const ReadResult r = Read(tape, 2200, file, kStartX, 0, 0, 1);
        EXPECT_EQ(r.answer, 1) << row.name;
        EXPECT_EQ(BlocksOf(tape.m_stitch), (std::vector<Block>{{0, {row.first, row.second}}})) << row.name;
        EXPECT_EQ(r.x, kStartX + 10) << row.name;
        EXPECT_EQ(r.report.stop, kTapeStopInvalid) << row.name;
        EXPECT_EQ(r.report.offset, 6) << row.name;
        EXPECT_EQ(r.report.records, 1) << row.name;
    }
}

TEST_F(TapeImportTest, DstSequinConventionFromTheFile) {
    g_ioSettings.iDstSequinCodeMode = 2;
    const Bytes file = Raw({0x01, 0x00, 0x03, 0x00, 0x00, 0xA3, 0x00, 0x00, 0xE3, 0x00, 0x00, 0xB3});
    CTape tape;
    const ReadResult r = Read(tape, 2200, file, 0, 0, 0, 1);
    EXPECT_EQ(r.answer, 1);
    EXPECT_EQ(tape.m_nSequinCodeMode, 1);
    EXPECT_EQ(BlocksOf(tape.m_stitch), (std::vector<Block>{{0, {S(0, 0), S(10, 0), F(15, 10, 0), F(16, 10, 0)}}}));
}

TEST_F(TapeImportTest, AbSequinPass) {
    struct Row {
        const char* name;
        std::vector<Point> in;
        std::vector<Point> out;
    };
    const std::vector<Row> rows = {
        {"two empty jumps", {F(15, 0, 0), F(2, 0, 0), F(2, 0, 0), S(1, 1)},
         {F(2, 0, 0), F(2, 0, 0), F(83, 0, 0), S(1, 1)}},
        {"three empty jumps", {F(15, 0, 0), F(2, 0, 0), F(2, 0, 0), F(2, 0, 0), S(1, 1)},
         {F(15, 0, 0), F(2, 0, 0), F(2, 0, 0), F(2, 0, 0), S(1, 1)}},
        {"after a jump", {J(5, 5), F(15, 5, 5), F(2, 5, 5), F(2, 5, 5), S(1, 1)},
         {J(5, 5), F(2, 5, 5), F(2, 5, 5), F(83, 5, 5), S(1, 1)}},
        {"run reaching the end", {F(15, 0, 0), F(2, 0, 0), F(2, 0, 0)}, {F(15, 0, 0), F(2, 0, 0), F(2, 0, 0)}},
    };
    for (const Row& row : rows) {
        CNeedleStitch block(0);
        for (const Point& p : row.in) {
            NeedlePoint n(p.kind, p.code);
            n.x = p.x;
            n.y = p.y;
            block.Points().AddTail(n);
        }
        CTape::MarkAbSequins(block);
        CStitch holder;
        holder.Blocks().AddTail(block.Clone());
        EXPECT_EQ(BlocksOf(holder), (std::vector<Block>{{0, row.out}})) << row.name;
    }
}

TEST_F(TapeImportTest, DsbColourChangeStopAndStitch) {
    const Bytes file = WithHeader(512, {0x8A, 0x00, 0x00, 0x8A, 0x00, 0x00, 0x80, 0x01, 0x01});
    CTape tape;
    const ReadResult r = Read(tape, 2201, file);
    EXPECT_EQ(r.answer, 1);
    EXPECT_EQ(r.colour, 1);
    EXPECT_EQ(BlocksOf(tape.m_stitch),
              (std::vector<Block>{{1, {F(4, 0, 0)}}, {1, {F(3, 0, 0), S(0, 0), S(10, -10)}}}));
}

TEST_F(TapeImportTest, RecFromAnEntryPosition) {
    const Bytes file = WithHeader(128, {0x05, 0x00, 0x14, 0x00, 0x00, 0x03, 0x31, 0x75, 0x06, 0x00, 0x14, 0x00,
                                        0x00, 0x00, 0x32, 0x75});
    CTape tape;
    const ReadResult r = Read(tape, 2207, file, 100, 100, 0);
    EXPECT_EQ(r.answer, 1);
    EXPECT_EQ(r.colour, 2);
    EXPECT_EQ(BlocksOf(tape.m_stitch), (std::vector<Block>{{0, {S(100, 100), S(150, -100)}},
                                                            {2, {F(4, 150, -100)}},
                                                            {2, {S(160, -100)}}}));
    EXPECT_EQ(r.report.endMark, 1);
}

TEST_F(TapeImportTest, ArcReadingsBecomeAStitch) {
    double a = -200, b = 300;
    ASSERT_TRUE(ConvertArcAngles(a, b));
    EXPECT_NEAR(a, 216.459, 1e-3);
    EXPECT_NEAR(b, 349.051, 1e-3);
    const Bytes file = WithHeader(128, {0x38, 0xFF, 0x2C, 0x01});
    CTape tape;
    const ReadResult r = Read(tape, 2208, file);
    EXPECT_EQ(r.answer, 1);
    EXPECT_EQ(BlocksOf(tape.m_stitch), (std::vector<Block>{{0, {S(0, 0), S(2160, -3490)}}}));
}

TEST_F(TapeImportTest, TwoByteFormats) {
    CStitchRecordArray records;
    int stopped = 0;
    const Bytes changes = Raw({0x81, 0x81, 0x81, 0x81});
    EXPECT_EQ(DecodeTwoByteRecords(changes.data(), 4, false, records, &stopped), kTapeRecordNone);
    ASSERT_EQ(records.GetSize(), 2);
    EXPECT_EQ(records[0].value, 0);
    EXPECT_EQ(records[1].value, 1);

    const Bytes e80 = Raw({0x0A, 0x0A, 0x81, 0x81, 0x0A, 0x0A, 0x80, 0x80, 0x0A, 0x0A});
    CTape tape;
    const ReadResult r = Read(tape, 2209, e80);
    EXPECT_EQ(r.answer, 1);
    EXPECT_EQ(r.colour, 1);
    EXPECT_EQ(r.report.stop, kTapeStopEndCommand);
    EXPECT_EQ(r.report.offset, 6);
    const std::vector<Block> want = {{0, {S(0, 0), S(100, -100)}}, {0, {F(4, 0, 0)}}, {1, {S(200, -200)}}};
    EXPECT_EQ(BlocksOf(tape.m_stitch), want);

    Bytes e00 = e80;
    for (BYTE& b : e00) b = static_cast<BYTE>(b + 128);
    CTape other;
    EXPECT_EQ(Read(other, 2210, e00).answer, 1);
    EXPECT_EQ(BlocksOf(other.m_stitch), want);
}

TEST_F(TapeImportTest, CleanUpOfBothEnds) {
    struct Row {
        const char* name;
        int format;
        Bytes bytes;
        int answer;
        std::vector<Block> blocks;
    };
    const std::vector<Row> rows = {
        {"stop, pause mark and pause go", 2202, Raw({0x01, 0x01, 0x80, 0, 0, 0x82, 0, 0, 0x90, 0, 0, 0}), 1,
         {{0, {S(0, 0), S(10, -10)}}}},
        {"a trim stays", 2202, Raw({0x01, 0x01, 0x80, 0, 0, 0x9A}), 1, {{0, {S(0, 0), S(10, -10), F(10, 10, -10)}}}},
        {"empty stitches inside become stitches", 2200, Raw({0x01, 0, 0x03, 0, 0, 0x03, 0x01, 0, 0x03}), 1,
         {{0, {S(0, 0), S(10, 0), S(10, 0), S(20, 0)}}}},
        {"a leading empty stitch goes and makes the start point a stitch", 2200,
         Raw({0, 0, 0x03, 0x01, 0, 0x83, 0, 0, 0x03, 0x01, 0, 0x03}), 1,
         {{0, {S(0, 0), J(10, 0), S(10, 0), S(20, 0)}}}},
        {"header and end record only", 2200, WithHeader(512, {0, 0, 0xF3}), 0, {}},
        {"sequin codes without a needle point", 2202, Raw({0, 0, 0x94, 0, 0, 0x9E}), 0, {}},
        {"EXP ending in 80 80", 2206, Raw({0x0A, 0x00, 0x80, 0x80}), 1, {{0, {S(0, 0), S(100, 0)}}}},
        {"EXP ending in 80 80 05", 2206, Raw({0x0A, 0x00, 0x80, 0x80, 0x05}), 1, {{0, {S(0, 0), S(100, 0)}}}},
    };
    for (const Row& row : rows) {
        CTape tape;
        const ReadResult r = Read(tape, row.format, row.bytes, 0, 0, 0, row.bytes.size() < 512);
        EXPECT_EQ(r.answer, row.answer) << row.name;
        EXPECT_EQ(BlocksOf(tape.m_stitch), row.blocks) << row.name;
    }
}

TEST_F(TapeImportTest, CutOffRecordsAreReported) {
    CTape tape;
    const ReadResult r = Read(tape, 2206, Raw({0x0A, 0x00, 0x80, 0x80, 0x05}));
    EXPECT_EQ(r.report.stop, kTapeStopCutOff);
    EXPECT_EQ(r.report.offset, 2);
    CTape dst;
    const ReadResult d = Read(dst, 2200, Raw({0x01, 0, 0x03, 0x01}), 0, 0, 0, 1);
    EXPECT_EQ(d.answer, 1);
    EXPECT_EQ(d.report.stop, kTapeStopCutOff);
    CTape shortRec;
    EXPECT_EQ(Read(shortRec, 2207, WithHeader(100, {})).report.stop, kTapeStopTooShort);
}

TEST_F(TapeImportTest, ColourOfAReadingWithoutRecordsKeepsItsEntryValue) {
    CTape tape;
    const ReadResult r = Read(tape, 2200, WithHeader(512, {}), 5, 6, 42);
    EXPECT_EQ(r.answer, 0);
    EXPECT_EQ(r.colour, 42);
    CTape clamped;
    EXPECT_EQ(Read(clamped, 2200, WithHeader(512, {}), 0, 0, 150).colour, 0);
    // Two-byte files that hold nothing but colour changes fail the same way.
    for (int format : {2209, 2210}) {
        Bytes changes = Raw({0x81, 0x81, 0x81, 0x81, 0x81, 0x81});
        if (format == 2210)
            for (BYTE& b : changes) b = static_cast<BYTE>(b + 128);
        CTape onlyChanges;
        const ReadResult c = Read(onlyChanges, format, changes, 0, 0, 7);
        EXPECT_EQ(c.answer, 0) << format;
        EXPECT_EQ(c.colour, 7) << format;
    }
}

TEST_F(TapeImportTest, StopToColourChangeOpensTheNextColour) {
    g_ioSettings.bStopToChgColor = 1;
    const Bytes file = Raw({0x01, 0x01, 0x80, 0, 0, 0x82, 0x01, 0x01, 0x80, 0, 0, 0x82, 0x01, 0x01, 0x80});
    CTape tape;
    const ReadResult r = Read(tape, 2202, file, 0, 0, 0, 1);
    EXPECT_EQ(r.answer, 1);
    EXPECT_EQ(r.colour, 2);
    const std::vector<Block> blocks = BlocksOf(tape.m_stitch);
    ASSERT_EQ(blocks.size(), 5u);
    EXPECT_EQ(blocks[1], (Block{1, {F(4, 10, -10)}}));
    EXPECT_EQ(blocks[3], (Block{2, {F(4, 20, -20)}}));
}

// Every truncation of a small valid file of each format reads without a
// crash, a hang or a read outside the buffer.
TEST_F(TapeImportTest, EveryTruncationReadsSafely) {
    struct Row {
        int format;
        Bytes bytes;
    };
    const std::vector<Row> rows = {
        {2200, WithHeader(512, {0x00, 0x00, 0x83, 0x04, 0x00, 0x03, 0x00, 0x00, 0xC3, 0x01, 0x00, 0x03, 0x00, 0x00, 0xF3})},
        {2201, WithHeader(512, {0x8A, 0x00, 0x00, 0x81, 0x05, 0x05, 0x80, 0x01, 0x01, 0x90, 0, 0})},
        {2202, WithHeader(512, {0x01, 0x01, 0x80, 0, 0, 0x9C, 0x02, 0x02, 0x81, 0, 0, 0x9E, 0, 0, 0x90})},
        {2206, Raw({0x0A, 0x05, 0x80, 0x02, 0x10, 0x10, 0x80, 0x80, 0x05, 0x00, 0x03, 0x03, 0x80, 0x03, 0, 0, 0x05, 0x05})},
        {2207, WithHeader(128, {0x05, 0x00, 0x14, 0x00, 0x00, 0x03, 0x31, 0x75, 0x00, 0x00, 0x32, 0x75})},
        {2208, WithHeader(128, {0x38, 0xFF, 0x2C, 0x01, 0x00, 0x00, 0x32, 0x75})},
        {2209, Raw({0x00, 0x00, 0x0A, 0x0A, 0x82, 0x82, 0x01, 0x00, 0xFF, 0x00, 0x81, 0x81, 0x05, 0x05, 0x80, 0x80})},
        {2210, Raw({0x80, 0x80, 0x8A, 0x8A, 0x02, 0x02, 0x81, 0x80, 0x7F, 0x80, 0x01, 0x01, 0x85, 0x85, 0x00, 0x00})},
    };
    for (const Row& row : rows) {
        for (size_t n = 0; n <= row.bytes.size(); ++n) {
            // A heap copy of exactly n bytes, so that the sanitizer sees any
            // read past its end.
            std::unique_ptr<BYTE[]> cut(new BYTE[n > 0 ? n : 1]);
            std::copy(row.bytes.begin(), row.bytes.begin() + static_cast<std::ptrdiff_t>(n), cut.get());
            for (int raw = 0; raw <= 1; ++raw) {
                CTape tape;
                int x = 0, y = 0, colour = 0;
                TapeReadReport report;
                const int answer = tape.ImportTape(row.format, cut.get(), static_cast<int>(n), &x, &y, &colour, raw,
                                                   &report);
                EXPECT_EQ(answer, tape.m_stitch.Blocks().IsEmpty() ? 0 : 1) << row.format << " at " << n;
                EXPECT_LE(report.offset, static_cast<int>(n)) << row.format << " at " << n;
            }
        }
    }
}

}  // namespace

}  // namespace test_file_stitchobjects_tapeimport_test
