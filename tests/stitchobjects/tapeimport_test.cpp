// Reading machine files into tapes: whole files through the readers, the
// clean-up of both ends and the reports of where a reading stopped.
#include "tests/stitchobjects/tapetestsupport.h"

#include "machine/outputparams.h"
#include "platform/base/file.h"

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

// A3, E3 and D3 are also the records of 8.1 mm moves along y: they are
// sequin records where the A convention is chosen (1), where mode 3 lets
// the file's first A3 or B3 choose it, and in the default mode 2 where the
// file shows a whole section of it (A3, a drop, B3): the A3 adds nothing,
// the E3 drops a sequin and the B3 ends the run.
TEST_F(TapeImportTest, DstSequinConventionFromTheFile) {
    const Bytes file = Raw({0x01, 0x00, 0x03, 0x00, 0x00, 0xA3, 0x00, 0x00, 0xE3, 0x00, 0x00, 0xB3});
    for (int mode : {1, 2, 3}) {
        g_ioSettings.iDstSequinCodeMode = mode;
        CTape tape;
        const ReadResult r = Read(tape, 2200, file, 0, 0, 0, 1);
        EXPECT_EQ(r.answer, 1) << mode;
        EXPECT_EQ(tape.m_nSequinCodeMode, 1) << mode;
        EXPECT_EQ(BlocksOf(tape.m_stitch),
                  (std::vector<Block>{{0, {S(0, 0), S(10, 0), F(15, 10, 0), F(16, 10, 0)}}}))
            << mode;
    }
}

// In the default mode a lone A3 is the 8.1 mm jump up that every writer
// makes, also in a file that later holds a sequin section: the records
// before the section's A3 are the moves they carry, the section is sequins.
TEST_F(TapeImportTest, DstDefaultModeTakesTheAConventionFromTheFirstSection) {
    g_ioSettings.iDstSequinCodeMode = 2;
    struct Row {
        const char* name;
        Bytes file;
        std::vector<Point> points;
    };
    const std::vector<Row> rows = {
        {"a lone A3 and an E3 after it",
         Raw({0x01, 0x00, 0x03, 0x00, 0x00, 0xA3, 0x01, 0x00, 0x03, 0x00, 0x00, 0xE3, 0x01, 0x00, 0x03}),
         {S(0, 0), S(10, 0), J(10, -810), S(20, -810), F(3, 20, -810), S(20, -1620), S(30, -1620)}},
        {"a section without a drop",
         Raw({0x01, 0x00, 0x03, 0x00, 0x00, 0xA3, 0x01, 0x00, 0x03, 0x00, 0x00, 0xB3, 0x01, 0x00, 0x03}),
         {S(0, 0), S(10, 0), J(10, -810), S(20, -810), F(255, 20, -810), S(30, -810)}},
        {"a lone A3 before a section",
         Raw({0x01, 0x00, 0x03, 0x00, 0x00, 0xA3, 0x01, 0x00, 0x03, 0x00, 0x00, 0xA3, 0x01, 0x00, 0x03, 0x00,
              0x00, 0xE3, 0x01, 0x00, 0x03, 0x00, 0x00, 0xB3, 0x01, 0x00, 0x03}),
         {S(0, 0), S(10, 0), J(10, -810), S(20, -810), S(30, -810), F(15, 30, -810), S(40, -810), F(16, 40, -810),
          S(50, -810)}},
    };
    for (const Row& row : rows) {
        CTape tape;
        ASSERT_EQ(Read(tape, 2200, row.file, 0, 0, 0, 1).answer, 1) << row.name;
        std::vector<Point> points;
        for (const Block& b : BlocksOf(tape.m_stitch)) points.insert(points.end(), b.points.begin(), b.points.end());
        EXPECT_EQ(points, row.points) << row.name;
    }
}

// Golden bytes: the four single-axis jumps of 8.1 mm (first two bytes zero)
// move the needle without sewing.
TEST_F(TapeImportTest, DstJumpsOfEightPointOneMillimetres) {
    const Bytes file = WithHeader(512, {0x01, 0x00, 0x03, 0x00, 0x00, 0xA3, 0x00, 0x00, 0x87, 0x00, 0x00, 0x93,
                                        0x00, 0x00, 0x8B, 0x01, 0x00, 0x03, 0x00, 0x00, 0xF3});
    CTape tape;
    const ReadResult r = Read(tape, 2200, file);
    EXPECT_EQ(r.answer, 1);
    EXPECT_EQ(BlocksOf(tape.m_stitch), (std::vector<Block>{{0, {S(0, 0), S(10, 0), J(10, -810), J(820, -810),
                                                                 J(820, 0), J(10, 0), S(20, 0)}}}));
    EXPECT_EQ(r.x, 20);
    EXPECT_EQ(r.y, 0);
}

// Golden bytes: a trim of three jumps, one of them without move (00 00 83),
// stays a trim when the tape is cut at its trims.
TEST_F(TapeImportTest, DstJumpWithoutMoveCountsForTheTrim) {
    const Bytes file = WithHeader(512, {0x01, 0x00, 0x03, 0x00, 0x00, 0x83, 0x00, 0x00, 0x87, 0x00, 0x00, 0x87,
                                        0x01, 0x00, 0x03, 0x00, 0x00, 0xF3});
    CTape tape;
    ASSERT_EQ(Read(tape, 2200, file).answer, 1);
    EXPECT_EQ(BlocksOf(tape.m_stitch),
              (std::vector<Block>{{0, {S(0, 0), S(10, 0), J(10, 0), J(820, 0), J(1630, 0), S(1640, 0)}}}));
    CObList parts;
    tape.SplitTapeAtTrims(parts, 3);
    ASSERT_EQ(parts.GetCount(), 2);
    auto* first = static_cast<CTape*>(parts.GetHead());
    auto* second = static_cast<CTape*>(parts.GetTail());
    EXPECT_EQ(first->m_link.CutMode, 1);
    EXPECT_EQ(BlocksOf(second->m_stitch), (std::vector<Block>{{0, {J(10, 0), J(820, 0), J(1630, 0), S(1640, 0)}}}));
    parts.RemoveAndDeleteAll();
}

// A file of a format with an end record that stops on a record boundary
// without one has lost its tail: it is reported as cut off.
TEST_F(TapeImportTest, ThreeByteFilesWithoutEndRecordAreCutOff) {
    struct Row {
        int format;
        Bytes file;
        TapeStop stop;
    };
    const std::vector<Row> rows = {
        {2200, WithHeader(512, {0x01, 0x00, 0x03, 0x01, 0x00, 0x03}), kTapeStopCutOff},
        {2200, WithHeader(512, {0x01, 0x00, 0x03, 0x00, 0x00, 0xF3}), kTapeStopEndOfData},
        {2201, WithHeader(512, {0x80, 0x00, 0x01, 0x80, 0x00, 0x01}), kTapeStopCutOff},
        {2201, WithHeader(512, {0x80, 0x00, 0x01, 0x90, 0x00, 0x00}), kTapeStopEndOfData},
        {2202, WithHeader(512, {0x00, 0x01, 0x80, 0x00, 0x01, 0x80}), kTapeStopCutOff},
        {2202, WithHeader(512, {0x00, 0x01, 0x80, 0x00, 0x00, 0x90}), kTapeStopEndOfData},
    };
    for (const Row& row : rows) {
        CTape tape;
        const ReadResult r = Read(tape, row.format, row.file);
        EXPECT_EQ(r.answer, 1) << row.format;
        EXPECT_EQ(r.report.stop, row.stop) << row.format;
        EXPECT_EQ(r.report.offset, 518) << row.format;
    }
}

// EXP written as other writers write it reads back to the needles it was
// made of: single-axis jumps of 8.1 mm, trims before long moves, colour
// changes, moves of the longest record and far coordinates.
TEST_F(TapeImportTest, ExpRoundTripOfTheWritersRecords) {
    struct Step {
        char what;  // S stitch, J jump, T trim, C colour change
        int dx, dy;  // 0.1 mm, y growing downward
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    const std::vector<Case> cases = {
        {"8.1 mm jumps", {{'S', 10, 0}, {'J', 0, -81}, {'S', 10, 0}, {'J', 81, 0}, {'S', 0, 10}, {'J', 0, 81},
                          {'S', 10, 0}, {'J', -81, 0}, {'S', -10, 0}}},
        {"trims before long moves", {{'S', 10, 0}, {'T', 0, 0}, {'J', 121, 0}, {'J', 121, 0}, {'S', 10, 0},
                                     {'T', 0, 0}, {'S', 10, 10}}},
        {"colour changes", {{'S', 10, 0}, {'C', 0, 0}, {'S', 0, 10}, {'C', 0, 0}, {'J', 50, 50}, {'S', 5, 5}}},
        {"longest moves", {{'S', 127, 0}, {'S', 0, -127}, {'S', -127, 0}, {'J', 0, 127}, {'S', -127, -127}}},
    };
    std::vector<Case> all = cases;
    // Far from where it started: a run of long jumps, then stitches there.
    Case far{"far coordinates", {}};
    for (int i = 0; i < 2000; ++i) far.steps.push_back({'J', 120, -120});
    far.steps.push_back({'S', 10, 0});
    far.steps.push_back({'S', 0, 10});
    all.push_back(far);
    auto byte = [](int v) { return static_cast<BYTE>(static_cast<signed char>(v)); };
    for (const Case& c : all) {
        Bytes file = Raw({0x00, 0x00});  // the first stitch, where the design starts
        std::vector<Point> want = {S(0, 0)};
        int x = 0, y = 0;
        for (size_t i = 0; i < c.steps.size(); ++i) {
            const Step& st = c.steps[i];
            x += 10 * st.dx;
            y += 10 * st.dy;
            switch (st.what) {
            case 'S':
                file.insert(file.end(), {byte(st.dx), byte(-st.dy)});
                want.push_back(S(x, y));
                break;
            case 'J':
                file.insert(file.end(), {0x80, 0x04, byte(st.dx), byte(-st.dy)});
                want.push_back(J(x, y));
                break;
            case 'T':
                file.insert(file.end(), {0x80, 0x80, 0x07, 0x00});
                want.push_back(F(10, x, y));
                break;
            case 'C':
                file.insert(file.end(), {0x80, 0x01, 0x00, 0x00});
                want.push_back(F(4, x, y));
                break;
            }
        }
        CTape tape;
        const ReadResult r = Read(tape, 2206, file);
        ASSERT_EQ(r.answer, 1) << c.name;
        std::vector<Point> got;
        for (const Block& b : BlocksOf(tape.m_stitch)) got.insert(got.end(), b.points.begin(), b.points.end());
        EXPECT_EQ(got, want) << c.name;
        EXPECT_EQ(r.report.stop, kTapeStopEndOfData) << c.name;
    }
}

// EXP as other writers write it: 80 01 is a colour change that starts the
// next colour, a trim cuts where the needle stands whatever follows it (a
// stitch, a jump, another command), and a lone 1A ends the file.
TEST_F(TapeImportTest, ExpAsOtherWritersWriteIt) {
    struct Row {
        const char* name;
        Bytes file;
        std::vector<Block> blocks;
        TapeStop stop;
    };
    const std::vector<Row> rows = {
        {"colour change",
         Raw({0x0A, 0x00, 0x80, 0x01, 0x00, 0x00, 0x0A, 0x00, 0x80, 0x01, 0x00, 0x00, 0x0A, 0x00}),
         {{0, {S(0, 0), S(100, 0)}}, {1, {F(4, 100, 0)}}, {1, {S(200, 0)}}, {2, {F(4, 200, 0)}}, {2, {S(300, 0)}}},
         kTapeStopEndOfData},
        {"trim then a stitch", Raw({0x0A, 0x00, 0x80, 0x80, 0x07, 0x00, 0x0A, 0x00}),
         {{0, {S(0, 0), S(100, 0), F(10, 100, 0), S(200, 0)}}},
         kTapeStopEndOfData},
        {"trim then a jump", Raw({0x0A, 0x00, 0x80, 0x80, 0x07, 0x00, 0x80, 0x04, 0x0A, 0x00, 0x00, 0x00}),
         {{0, {S(0, 0), S(100, 0), F(10, 100, 0), J(200, 0), S(200, 0)}}},
         kTapeStopEndOfData},
        {"trim then two jumps", Raw({0x0A, 0x00, 0x80, 0x80, 0x07, 0x00, 0x80, 0x04, 0x0A, 0x00, 0x80, 0x04,
                                     0x00, 0x0A, 0x05, 0x00}),
         {{0, {S(0, 0), S(100, 0), F(10, 100, 0), J(200, 0), J(200, -100), S(250, -100)}}},
         kTapeStopEndOfData},
        {"jump then trim", Raw({0x0A, 0x00, 0x80, 0x04, 0x0A, 0x00, 0x80, 0x80, 0x04, 0x00, 0x0A, 0x00}),
         {{0, {S(0, 0), S(100, 0), J(200, 0), F(10, 200, 0), S(300, 0)}}},
         kTapeStopEndOfData},
        {"trim, empty jump, stitch", Raw({0x0A, 0x00, 0x80, 0x80, 0x07, 0x00, 0x80, 0x04, 0x00, 0x00, 0x0A, 0x00}),
         {{0, {S(0, 0), S(100, 0), F(10, 100, 0), F(2, 100, 0), S(200, 0)}}},
         kTapeStopEndOfData},
        {"trailing 1A", Raw({0x0A, 0x00, 0x0A, 0xF6, 0x1A}), {{0, {S(0, 0), S(100, 0), S(200, 100)}}},
         kTapeStopEndOfData},
        {"a cut-off record", Raw({0x0A, 0x00, 0x0A, 0xF6, 0x0A}), {{0, {S(0, 0), S(100, 0), S(200, 100)}}},
         kTapeStopCutOff},
    };
    for (const Row& row : rows) {
        CTape tape;
        const ReadResult r = Read(tape, 2206, row.file);
        EXPECT_EQ(r.answer, 1) << row.name;
        EXPECT_EQ(BlocksOf(tape.m_stitch), row.blocks) << row.name;
        EXPECT_EQ(r.report.stop, row.stop) << row.name;
    }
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
TEST_F(TapeImportTest, SasFileLeavesTheMachineSettingsAlone) {
    // A needle-in record and one stitch: a valid SAS file.
    BYTE data[] = {0x02, 0, 5, 0, 0};
    CMemFile file(data, sizeof data);
    OutputParams params;
    params.schiffli.StartBorer = 3;
    params.schiffli.nRatio = 4;
    CTape tape;
    int x = 0, y = 0, colour = 0;
    ASSERT_EQ(tape.ImportSchiffliFile(file, 2101, &x, &y, &colour, &params), 1);
    EXPECT_EQ(params.schiffli.StartBorer, 3);
    EXPECT_EQ(params.schiffli.nRatio, 4);
}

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

// The readers that keep the stitches' bounds while reading hand over what a
// walk over the points finds, whatever the clean-up did to both ends: a
// start point away from the stitches, a colour change before any needle
// point, leading and inner empty stitches, zero jumps, sequins, cut-off
// files; where the reader cannot keep them it says so.
TEST_F(TapeImportTest, BoundsKeptWhileReadingAreTheWalkedBounds) {
    struct Row {
        const char* name;
        int format;
        Bytes bytes;
        bool kept;  // the whole file's bounds are kept
    };
    const std::vector<Row> rows = {
        {"stitches and a change", 2200,
         WithHeader(512, {0x00, 0x00, 0x83, 0x04, 0x00, 0x03, 0x00, 0x80, 0x03, 0x00, 0x00, 0xC3, 0x01, 0x00, 0x03,
                          0x00, 0x00, 0xF3}),
         true},
        {"change first", 2200,
         WithHeader(512, {0x00, 0x00, 0xC3, 0x04, 0x00, 0x03, 0x08, 0x00, 0x03, 0x08, 0x00, 0x83, 0x00, 0x40, 0x03,
                          0x00, 0x00, 0xF3}),
         true},
        {"leading empty stitch", 2200, WithHeader(512, {0x00, 0x00, 0x03, 0x04, 0x00, 0x03, 0x00, 0x00, 0xF3}), true},
        {"empty stitch between changes", 2200,
         WithHeader(512, {0x00, 0x00, 0xC3, 0x00, 0x00, 0x03, 0x00, 0x00, 0xC3, 0x04, 0x00, 0x03, 0x00, 0x00, 0xF3}),
         true},
        {"only an empty stitch after a change", 2200, WithHeader(512, {0x00, 0x00, 0xC3, 0x00, 0x00, 0x03, 0x00, 0x00, 0xF3}),
         false},
        {"empty stitch after a change", 2200,
         WithHeader(512, {0x04, 0x00, 0x03, 0x00, 0x00, 0xC3, 0x00, 0x00, 0x03, 0x00, 0x00, 0x83, 0x02, 0x00, 0x03,
                          0x00, 0x00, 0xF3}),
         true},
        {"only a change", 2200, WithHeader(512, {0x00, 0x00, 0xC3, 0x00, 0x00, 0xF3}), true},
        {"sequins", 2200, Raw({0x01, 0x00, 0x03, 0x00, 0x00, 0xA3, 0x00, 0x00, 0xE3, 0x00, 0x00, 0xB3}), true},
        {"DSB", 2201, WithHeader(512, {0x8A, 0x00, 0x00, 0x81, 0x05, 0x05, 0x80, 0x01, 0x01, 0x90, 0, 0}), true},
        {"REC", 2207, WithHeader(128, {0x05, 0x00, 0x14, 0x00, 0x00, 0x03, 0x31, 0x75, 0x00, 0x00, 0x32, 0x75}),
         true},
    };
    const std::vector<std::pair<int, int>> starts = {{0, 0}, {-500, 700}, {400, -90}};
    for (const Row& row : rows) {
        for (size_t n = 0; n <= row.bytes.size(); ++n) {
            const Bytes cut(row.bytes.begin(), row.bytes.begin() + static_cast<std::ptrdiff_t>(n));
            for (const auto& [x0, y0] : starts) {
                CTape tape;
                const ReadResult r = Read(tape, row.format, cut, x0, y0, 0, row.format == 2200 && n < 512 ? 1 : 0);
                if (n == row.bytes.size() && x0 == 0)
                    EXPECT_EQ(r.report.boundsKnown, row.kept ? 1 : 0) << row.name;
                if (!r.report.boundsKnown) continue;
                const RECT kept = tape.m_stitch.GetBounds();
                tape.m_stitch.RecalcBounds();
                const RECT walked = tape.m_stitch.GetBounds();
                EXPECT_TRUE(EqualRect(&kept, &walked))
                    << row.name << " at " << n << " from (" << x0 << "," << y0 << "): kept " << kept.left << ","
                    << kept.top << "," << kept.right << "," << kept.bottom << " walked " << walked.left << ","
                    << walked.top << "," << walked.right << "," << walked.bottom;
            }
        }
    }
}

// A run of moves longer than the reader's chunks (its bounds are kept
// chunk by chunk), with the farthest points in different chunks, and the
// same file cut off inside a chunk.
TEST_F(TapeImportTest, BoundsKeptOverLongRunsAreTheWalkedBounds) {
    Bytes file(512, 0);
    for (int i = 0; i < 5000; ++i) {
        // Right along x for the first 2500 records, then left and down;
        // up by 0.1 mm on every third.
        const int xBit = i < 2500 ? 0x04 : 0x08;  // +9 or -9 along x
        const int yBit = i % 3 == 0 ? (i < 4000 ? 0x80 : 0x40) : 0x00;
        file.insert(file.end(), {static_cast<BYTE>(xBit | yBit), 0x00, 0x03});
    }
    file.insert(file.end(), {0x00, 0x00, 0xF3});
    for (size_t n : {file.size(), size_t{512 + 3 * 1500}, size_t{512 + 3 * 3100 + 1}}) {
        const Bytes cut(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(n));
        CTape tape;
        const ReadResult r = Read(tape, 2200, cut, -40, 25);
        ASSERT_EQ(r.report.boundsKnown, 1) << n;
        const RECT kept = tape.m_stitch.GetBounds();
        tape.m_stitch.RecalcBounds();
        const RECT walked = tape.m_stitch.GetBounds();
        EXPECT_TRUE(EqualRect(&kept, &walked)) << n << ": kept " << kept.left << "," << kept.top << ","
                                               << kept.right << "," << kept.bottom << " walked " << walked.left
                                               << "," << walked.top << "," << walked.right << "," << walked.bottom;
    }
}

}  // namespace

}  // namespace test_file_stitchobjects_tapeimport_test
