/*
 * Feeds small byte sequences to the schiffli readers and compares the records they produce, as
 * rows of kind, code, value, x and y, with expected rows. The PAT, SAS, PLS and MIC cases use
 * records of five bytes, the last behind a header; the DP cases use three bytes and need a global
 * work buffer set up first. Positions in the rows are running sums of the moves, while code rows
 * have x and y 0. Some tests also look at the counts and the needle list a reader passes on. The
 * closing tests cut the input at every length.
 */
#include <gtest/gtest.h>

#include <memory>
#include <new>

#include "foundation/devsettings.h"
#include "foundation/settings.h"
#include "machine/outputparams.h"
#include "machine/schifflifiles.h"
#include "schiffli_test_util.h"
#include "shell/mainframeshared.h"

namespace test_file_machine_schifflifiles_test {

using namespace schiffli_test;

namespace {

// A record is a type byte and two signed moves of two bytes, high byte first. 0x000A is 10 and
// goes to x; 0xFFF6 is -10 and is subtracted, so y becomes +10. The speed uses the same two bytes:
// 0x1B58 is 7000, the last low value.
TEST(PatFile, Records) {
    // One needle step is 271 units: after a stitch at x 5 the needle jump ends at 276 and the next
    // move of 3 at 279. The value of the rows is the needle less one, so needle 2 gives 1. Two
    // shift steps go the other way, 5 - 542. The seven-byte case holds one record and two bytes
    // left over.
    RunCases<PatFile>({
        {"a move without sewing is a jump", {0x00, 0x00, 0x0A, 0xFF, 0xF6}, {{1, 255, 0, 10, 10}}},
        {"needle in, stitch, needle out, jump",
         {0x01, 0, 0, 0, 0, 0x00, 0, 0, 0, 0},
         {{255, 30, 0, 0, 0}, {0, 255, 0, 0, 0}, {255, 31, 0, 0, 0}, {1, 255, 0, 0, 0}}},
        {"speed 7000 is low", {0xF8, 0x1B, 0x58, 0, 0}, {{255, 33, 0, 0, 0}}},
        {"speed 7001 is high", {0xF8, 0x1B, 0x59, 0, 0}, {{255, 32, 0, 0, 0}}},
        {"machine stop", {0x83, 0, 0, 0, 0}, {{255, 40, 0, 0, 0}}},
        {"a short final piece is ignored", {0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00}, {{1, 255, 0, 1, 0}}},
        {"needle change after stitches: arrangement point, one needle jump, colour change",
         {0x01, 0, 5, 0, 0, 0xFE, 0x00, 0x02, 0x00, 0x01, 0x01, 0, 3, 0, 0},
         {{255, 30, 0, 0, 0},
          {0, 255, 0, 5, 0},
          {2, 2, 0, 0, 0},
          {1, 255, 0, 276, 0},
          {255, 4, 1, 0, 0},
          {0, 255, 1, 279, 0}}},
        {"the first needle record adds no needle jump",
         {0xFE, 0x00, 0x02, 0x00, 0x01, 0x01, 0, 5, 0, 0},
         {{2, 2, 0, 0, 0}, {255, 30, 1, 0, 0}, {0, 255, 1, 5, 0}}},
        {"a shift change jumps 271 per step",
         {0x01, 0, 5, 0, 0, 0xFE, 0x00, 0x00, 0x00, 0x03},
         {{255, 30, 0, 0, 0}, {0, 255, 0, 5, 0}, {1, 255, 0, 5 - 542, 0}}},
    });
}

TEST(PatFile, BorerLevels) {
    PatFile reader;
    CStitchRecordArray out;
    // Size 40 is level 11 (40 / 1.414 x 0.375 = 10.6); the first record sets
    // the start level, size 15 (level 4) then steps down seven times.
    ASSERT_EQ(ReadBytes(reader, {0xF9, 0, 40, 0, 0, 0x00, 0, 1, 0, 0, 0xF9, 0, 15, 0, 0}, out), 1);
    SchiffliReadCounts counts;
    reader.ExportCounts(counts);
    // The first size only sets the start level and adds no row. From level 11 down to level 4
    // makes seven steps.
    EXPECT_EQ(counts.nPresetCount, 11);
    const Rows rows = LiveRows(out);
    ASSERT_EQ(rows.size(), 8u);
    // Row 0 is the jump of the middle record; the seven level steps follow it.
    for (size_t i = 1; i < rows.size(); ++i) EXPECT_EQ(rows[i], (Row{255, 37, 0, 0, 0})) << i;

    // Without a borer-level record the start level stays the one the reader
    // began with, never -1.
    PatFile plain;
    // Set before the read, since this is the value the count falls back on.
    plain.m_nStartBorer = 5;
    ASSERT_EQ(ReadBytes(plain, {0x00, 0, 1, 0, 0}, out), 1);
    plain.ExportCounts(counts);
    EXPECT_EQ(counts.nPresetCount, 5);
}

TEST(PatFile, SequinCodesAndDelay) {
    // These settings are global and shared with other tests, so the old values are kept and
    // written back at the end.
    const int savedMode = g_ioSettings.iPatSequinCodeMode, savedDelay = g_ioSettings.iDelaySum;
    g_ioSettings.iPatSequinCodeMode = 1;
    g_ioSettings.iDelaySum = 1;
    const SequinSettings saved = g_SequinSettings;
    g_SequinSettings.standard[0].outerDiameter = 3.0;  // the first sequin is the larger: code 15
    g_SequinSettings.standard[1].outerDiameter = 2.0;
    PatFile reader;
    CStitchRecordArray out;
    // Sequin state on: every sewn stitch carries a sequin drop; off again.
    ASSERT_EQ(ReadBytes(reader, {0xF6, 0, 0x32, 0, 0, 0x01, 0, 1, 0, 0, 0x01, 0, 2, 0, 0, 0xF6, 0, 0x33, 0, 0,
                                 0x01, 0, 3, 0, 0},
                        out),
              1);
    // The moves 1, 2 and 3 add up to x 1, 3 and 6. The drop is no record of its own but the code
    // 15 on a stitch, and the stitch after the state is switched off has 255 again.
    EXPECT_EQ(LiveRows(out), (Rows{{255, 30, 0, 0, 0}, {0, 15, 0, 1, 0}, {0, 15, 0, 3, 0}, {0, 255, 0, 6, 0}}));
    // A delay of two ("iDelaySum" 0): each sequin code moves behind the
    // record that follows it.
    g_ioSettings.iDelaySum = 0;
    ASSERT_EQ(ReadBytes(reader, {0xF6, 0, 0x32, 0, 0, 0x01, 0, 1, 0, 0, 0x01, 0, 2, 0, 0}, out), 1);
    // The stitch at x 1 has lost its code, and two records with code 15 now lie at x 3, one more
    // record than there were stitches. The array was used before and holds only the new rows, so a
    // read starts by emptying it.
    EXPECT_EQ(LiveRows(out), (Rows{{255, 30, 0, 0, 0}, {0, 255, 0, 1, 0}, {0, 15, 0, 3, 0}, {0, 15, 0, 3, 0}}));
    g_ioSettings.iPatSequinCodeMode = savedMode;
    g_ioSettings.iDelaySum = savedDelay;
    g_SequinSettings = saved;
}

TEST(PatFile, NeedleFileBesideThePatFile) {
    OutputParams params;
    PatFile reader;
    // Has to come before the read, which fills the needle pattern list in these parameters.
    reader.SetOutputParams(&params);
    CFile file;
    // A real file is needed here, since the needle file is found beside it on disk; a memory file
    // has no such neighbour.
    ASSERT_TRUE(file.Open(DataPath("needles.PAT").c_str(), CFile::modeRead));
    CStitchRecordArray out;
    ASSERT_EQ(reader.Read(file, out), 1);
    // 300 bytes: two records. Record 2 does not exist and changes no needle;
    // record 1 (repeat 3, needle 3) moves two needle steps.
    EXPECT_EQ(reader.m_nNeedleRecords, 2);
    // Both needle records leave an arrangement point, but only the second leads to a jump: two
    // steps of 271 from x 5 give 547, and the stitch after it ends at 552. Needle 3 shows as value
    // 2.
    EXPECT_EQ(LiveRows(out), (Rows{{255, 30, 0, 0, 0},
                                   {0, 255, 0, 5, 0},
                                   {2, 2, 0, 0, 0},
                                   {2, 1, 0, 0, 0},
                                   {1, 255, 0, 547, 0},
                                   {255, 4, 2, 0, 0},
                                   {0, 255, 2, 552, 0}}));
    SchiffliReadCounts counts;
    reader.ExportCounts(counts);
    EXPECT_EQ(counts.nNeedleCount, 3);
    EXPECT_EQ(params.schiffli.npList.GetCount(), 2);
    EXPECT_EQ(params.schiffli.npList.i0, 1);
    EXPECT_EQ(params.schiffli.npList.bRegular, 1);

    // A needle file of 127 bytes counts as none: record 2 is needle 2.
    PatFile shortReader;
    CFile shortFile;
    ASSERT_TRUE(shortFile.Open(DataPath("short.PAT").c_str(), CFile::modeRead));
    ASSERT_EQ(shortReader.Read(shortFile, out), 1);
    EXPECT_EQ(shortReader.m_nNeedleRecords, 0);
    // Without needle records the number itself is the needle, one step from the first: 5 + 271 =
    // 276.
    EXPECT_EQ(LiveRows(out), (Rows{{255, 30, 0, 0, 0}, {0, 255, 0, 5, 0}, {2, 2, 0, 0, 0}, {1, 255, 0, 276, 0}}));
}

// Going to the borer moves y by 200 and, while sewing, takes the needle out first; coming back
// returns y to 0 before the needle goes in. 0xAC is 172, just above the limit, and its record
// leaves no row at all.
TEST(SasFile, Records) {
    RunCases<SasFile>({
        {"needle in and a stitch", {0x02, 0, 5, 0, 0}, {{255, 30, 0, 0, 0}, {0, 255, 0, 5, 0}}},
        {"to the borer while sewing",
         {0x02, 0, 0, 0, 0, 0x15, 0, 0, 0, 0},
         {{255, 30, 0, 0, 0}, {0, 255, 0, 0, 0}, {255, 31, 0, 0, 0}, {1, 255, 0, 0, 200}, {1, 255, 0, 0, 200}}},
        {"back to the needle",
         {0x15, 0, 0, 0, 0, 0x14, 0, 0, 0, 0},
         {{1, 255, 0, 0, 200}, {1, 255, 0, 0, 200}, {1, 255, 0, 0, 0}, {255, 30, 0, 0, 0}, {0, 255, 0, 0, 0}}},
        {"a move above 171 drops the record", {0x01, 0, 0xAC, 0, 0}, {}},
        {"a stop alone", {0x0C, 0, 0, 0, 0}, {{255, 40, 0, 0, 0}}},
        {"type 255 adds nothing", {0xFF, 0, 3, 0, 0}, {}},
    });
}

// The borer shift is 108 in this reader. A move of 0x0100, or 256, cancels the whole movement: the
// 5 in the other direction is not applied either, and a jump on the spot remains.
TEST(PlsFile, Records) {
    RunCases<PlsFile>({
        {"needle in without a move", {0x03, 0, 0, 0, 0}, {{255, 30, 0, 0, 0}}},
        {"needle in and a stitch", {0x03, 0, 0x0A, 0, 0}, {{255, 30, 0, 0, 0}, {0, 255, 0, 10, 0}}},
        {"borer in while not sewing", {0x09, 0, 0, 0, 0}, {{1, 255, 0, 0, 108}, {255, 38, 0, 0, 0}, {0, 255, 0, 0, 108}}},
        {"a move beyond 255 counts as none", {0x00, 0x01, 0x00, 0, 5}, {{1, 255, 0, 0, 0}}},
        {"preset 2 keeps the repeat of preset 1: one needle jump before the change",
         {0x07, 0, 0, 0, 0, 0x13, 0, 0, 0, 0},
         {{1, 255, 0, 0, 0}, {1, 255, 0, 0, 0}, {1, 255, 0, 162, 0}, {255, 4, 1, 0, 0}}},
    });
}

TEST(PlsFile, PresetsWrapAndBuildTheList) {
    struct Case {
        int start;
        BYTE type;
        int preset;
    };
    // Type 7 steps up and type 6 down within 0 to 9, so 9 goes on to 0 and 0 goes back to 9.
    for (const Case& c : {Case{9, 7, 0}, Case{0, 6, 9}, Case{4, 7, 5}}) {
        PlsFile reader;
        reader.m_nStartNeedle = c.start;
        CStitchRecordArray out;
        ASSERT_EQ(ReadBytes(reader, {c.type, 0, 0, 0, 0}, out), 1);
        EXPECT_EQ(reader.m_nPreset, c.preset) << "from " << c.start;
    }
    // Preset 3 has a repeat not yet in the list: its pattern is added and an
    // arrangement point announces the change.
    OutputParams params;
    params.schiffli.StartNeedleNum = 1;
    PlsFile reader;
    reader.SetOutputParams(&params);
    CStitchRecordArray out;
    // Two steps up from needle 1 reach preset 3; the third record then makes the change take
    // effect.
    ASSERT_EQ(ReadBytes(reader, {0x07, 0, 0, 0, 0, 0x07, 0, 0, 0, 0, 0x13, 0, 0, 0, 0}, out), 1);
    const Rows rows = LiveRows(out);
    // Guards the index below, as size() - 2 would wrap to a huge number for fewer than two rows.
    ASSERT_GE(rows.size(), 2u);
    EXPECT_EQ(rows[rows.size() - 2], (Row{2, 2, 0, 0, 0}));
    EXPECT_EQ(rows.back(), (Row{255, 4, 0, 0, 0}));
    EXPECT_EQ(params.schiffli.npList.GetCount(), 2);
    EXPECT_EQ(params.schiffli.npList.bRegular, 0);
    SchiffliReadCounts counts;
    reader.ExportCounts(counts);
    EXPECT_EQ(counts.nNeedleCount, 3);
    EXPECT_EQ(counts.nPresetCount, 7);

    // Nothing to read: 0, and the output parameters keep their list.
    PlsFile empty;
    empty.SetOutputParams(&params);
    // Two bytes are less than one record. The array still holds the rows of the last read and has
    // to come back empty.
    EXPECT_EQ(ReadBytes(empty, {0x03, 0}, out), 0);
    EXPECT_EQ(out.GetSize(), 0);
    EXPECT_EQ(params.schiffli.npList.GetCount(), 2);
}

// The DP reader goes through the main window's work buffer, exactly as large
// as asked so that a read past the file shows.
struct DpFixture : ::testing::Test {
    // The global points into this fixture's buffer, which is about to be destroyed, so it is reset
    // after every test.
    void TearDown() override { g_mainWorkBuffer = MainFrameBuffer(); }
    int Read(const Bytes& data, size_t bufferSize) {
        // At least one byte is allocated so that there is a real pointer even for an empty file;
        // nSize still reports the size asked for. The pointer is taken only after assign, which
        // may move the storage.
        buffer.assign(bufferSize ? bufferSize : 1, 0);
        g_mainWorkBuffer.pData = buffer.data();
        g_mainWorkBuffer.nSize = bufferSize;
        g_mainWorkBuffer.bExists = 1;
        return ReadBytes(reader, data, out);
    }
    int Read(const Bytes& data) { return Read(data, data.size()); }
    // A record with zero moves and the control code (four figures, bit 1 first).
    static Bytes Control(const char* bits) {
        int c = 0;
        // "1110" gives 1 + 2 + 4 = 7, which is shifted up by one and becomes 0x0E in the middle
        // byte.
        for (int i = 0; i < 4; ++i) c |= (bits[i] - '0') << i;
        return {0x00, static_cast<BYTE>(c << 1), 0x00};
    }

    std::vector<BYTE> buffer;
    DpFile reader;
    CStitchRecordArray out;
};

// The move bytes are not plain binary numbers: a first byte of 0x01 means 1, but 0x07 means 0 and
// 0x06 means -1. Each read starts again at the origin, so the position equals the single move.
TEST_F(DpFixture, Coordinates) {
    struct Case {
        Bytes rec;
        int x, y;
    };
    for (const Case& c : {Case{{0x0A, 0x00, 0x14}, 9, -17}, Case{{0x01, 0x00, 0x00}, 1, 0}, Case{{0x07, 0x00, 0x00}, 0, 0},
                          Case{{0x06, 0x00, 0x00}, -1, 0}, Case{{0xC0, 0x01, 0x00}, 0, 0},
                          Case{{0x00, 0x00, 0x09}, 0, -8}}) {
        ASSERT_EQ(Read(c.rec), 1);
        EXPECT_EQ(LiveRows(out), (Rows{{1, 255, 0, c.x, c.y}})) << int(c.rec[0]) << " " << int(c.rec[2]);
    }
}

TEST_F(DpFixture, NeedleEntryTensionAndBorer) {
    const Bytes entry = Join({Control("1110"), Control("1100"), Control("1000"), Control("1100"), Control("0101"),
                              Control("1110")});
    ASSERT_EQ(Read(entry), 1);
    // The entry shows as five jumps on the spot. Then comes one needle step of 271 and the colour
    // change with value 1 for needle 2.
    Rows expected(5, Row{1, 255, 0, 0, 0});
    expected.push_back({1, 255, 0, 271, 0});
    expected.push_back({255, 4, 1, 0, 0});
    EXPECT_EQ(LiveRows(out), expected);
    SchiffliReadCounts counts;
    reader.ExportCounts(counts);
    EXPECT_EQ(counts.nNeedleCount, 2);
    EXPECT_EQ(counts.nPresetCount, 6);
    OutputParams params;
    // A start level given after the read does not alter the count, which stays at 6.
    params.schiffli.StartBorer = 3;
    reader.SetOutputParams(&params);
    reader.ExportCounts(counts);
    EXPECT_EQ(counts.nPresetCount, 6);

    // The same control three times in a row gives a single code. The value is 0 again although the
    // reader ended the previous read on needle 2, so a read also resets the needle.
    ASSERT_EQ(Read(Join({Control("0111"), Control("0111"), Control("0111")})), 1);
    EXPECT_EQ(LiveRows(out), (Rows{{255, 35, 0, 0, 0}}));

    // The borer code comes at once, but the shift of 200 in y appears only behind the two moves
    // that follow, at x 2.
    ASSERT_EQ(Read(Join({Control("1010"), {0x01, 0x00, 0x00}, {0x01, 0x00, 0x00}})), 1);
    EXPECT_EQ(LiveRows(out), (Rows{{255, 38, 0, 0, 0}, {1, 255, 0, 1, 0}, {1, 255, 0, 2, 0}, {1, 255, 0, 2, 200}}));

    ASSERT_EQ(Read(Control("0001")), 1);
    EXPECT_EQ(LiveRows(out), (Rows{{255, 30, 0, 0, 0}}));
}

TEST_F(DpFixture, RefusedFiles) {
    EXPECT_EQ(Read({0x01, 0x00}), 0);
    EXPECT_EQ(Read({0x01, 0x00, 0x00}, 2), 0);  // larger than the work buffer
    // Here there is no buffer at all. ReadBytes is called directly because the fixture's own Read
    // would install one again.
    g_mainWorkBuffer = MainFrameBuffer();
    EXPECT_EQ(ReadBytes(reader, {0x01, 0x00, 0x00}, out), 0);
    EXPECT_EQ(out.GetSize(), 0);
}

// A MIC / MIG file: a header of 300 bytes whose content plays no part.
Bytes MicFile(std::initializer_list<Bytes> records) {
    // The filling is not zero, so header bytes taken for records would show up as extra rows.
    Bytes all(CMicSchiffliReader::kHeaderBytes, 0x5A);
    for (const Bytes& r : records) all.insert(all.end(), r.begin(), r.end());
    return all;
}

// Byte 1 is the y move and byte 2 the x move. Needle steps give no row of their own; two steps up
// show as value 2 on the next move, and the value is a byte, so one step below 0 is 255. Borer in
// adds 108 to y: a move of 3 ends at 111 and the next at 112, and the shift comes off again,
// giving 4, before the needle goes in.
TEST(MicSchiffliReader, Records) {
    RunCases<CMicSchiffliReader>({
        {"loose, needle in, then tight while sewing",
         MicFile({{0x08, 0, 0, 0, 0}, {0x30, 0, 0, 0, 0}, {0x28, 0, 0, 0, 0}}),
         {{255, 35, 0, 0, 0}, {255, 30, 0, 0, 0}, {255, 34, 0, 0, 0}}},
        {"the tension bit is tested before the needle bit",
         MicFile({{0x30, 0, 0, 0, 0}, {0x38, 0, 0, 0, 0}}),
         {{255, 30, 0, 0, 0}, {255, 34, 0, 0, 0}, {255, 30, 0, 0, 0}}},
        {"two needle steps up: value 2",
         MicFile({{0x22, 0, 0, 0, 0}, {0x22, 0, 0, 0, 0}, {0x00, 1, 1, 0x08, 0}}),
         {{1, 255, 2, 1, 1}}},
        {"a needle step down from 1 wraps to 255", MicFile({{0x02, 0, 0, 0, 0}, {0x00, 0, 0, 0, 0}}),
         {{1, 255, 255, 0, 0}}},
        {"a colour change comes before its movement", MicFile({{0x00, 2, 1, 0x0C, 0}}),
         {{255, 4, 0, 0, 0}, {1, 255, 0, 1, 2}}},
        {"a sequin after a jump is a coded stitch", MicFile({{0x00, 2, 1, 0x28, 0}}),
         {{1, 255, 0, 1, 2}, {0, 15, 0, 1, 2}}},
        {"a sequin while sewing rides on its stitch", MicFile({{0x30, 0, 0, 0, 0}, {0x00, 2, 1, 0x28, 0}}),
         {{255, 30, 0, 0, 0}, {0, 15, 0, 1, 2}}},
        {"dy negative by byte 0, dx negative without bit 3 of byte 3", MicFile({{0x04, 5, 3, 0x00, 0}}),
         {{1, 255, 0, -3, -5}}},
        {"borer in shifts once, borer out, and the shift is taken back before needle in",
         MicFile({{0x28, 3, 2, 0x08, 0}, {0x00, 1, 0, 0x08, 0}, {0x28, 0, 0, 0, 0}, {0x30, 0, 0, 0, 0}}),
         {{1, 255, 0, 2, 111},
          {255, 38, 0, 0, 0},
          {0, 255, 0, 2, 112},
          {255, 39, 0, 0, 0},
          {1, 255, 0, 2, 4},
          {255, 30, 0, 0, 0}}},
        {"stop, speed and borer number take the record's sense",
         MicFile({{0x21, 0, 0, 0x12, 0}, {0x01, 0, 0, 0x12, 0}}),
         {{255, 40, 0, 0, 0}, {255, 32, 0, 0, 0}, {255, 36, 0, 0, 0},
          {255, 40, 0, 0, 0}, {255, 33, 0, 0, 0}, {255, 37, 0, 0, 0}}},
    });
}

// A reader whose memory runs out at the given element.
class StarvedMicReader : public CMicSchiffliReader {
public:
    int left = 2;

protected:
    void AddElement(int command, int dx, int dy) override {
        // The counter is tested before it goes down, so with left at 2 the first two elements pass
        // and the third throws.
        if (left-- == 0) throw std::bad_alloc();
        CMicSchiffliReader::AddElement(command, dx, dy);
    }
};

// The sizes are one byte short of the header, and the header with one or three bytes behind it:
// none contains a whole record. The last case has a whole record but yields nothing to sew or jump
// to, which is refused as well.
TEST(MicSchiffliReader, RefusedFilesLeaveNoRecords) {
    const Bytes zero(5, 0);
    struct Case {
        const char* name;
        Bytes data;
    } cases[] = {
        {"299 bytes", Bytes(299, 0)},
        {"301 bytes", Bytes(301, 0)},
        {"303 bytes", Bytes(303, 0)},
        {"needle steps without a move", MicFile({{0x22, 0, 0, 0, 0}})},
    };
    for (const Case& c : cases) {
        CMicSchiffliReader reader;
        CStitchRecordArray out;
        // A record is put in first, so that an empty array afterwards proves the reader cleared
        // it.
        out.Add(StitchRecord());
        EXPECT_EQ(ReadBytes(reader, c.data, out), 0) << c.name;
        EXPECT_EQ(out.GetSize(), 0) << c.name;
    }
    CMicSchiffliReader reader;
    CStitchRecordArray out;
    // A record of zeros is enough for an answer of 1: it gives a jump on the spot.
    EXPECT_EQ(ReadBytes(reader, MicFile({zero}), out), 1);
    EXPECT_EQ(LiveRows(out), (Rows{{1, 255, 0, 0, 0}}));

    // Out of memory half way: no design with a gap in it.
    StarvedMicReader starved;
    // Two elements were already stored when the third failed. The reader catches the exception
    // itself, answers 0 and discards both.
    EXPECT_EQ(ReadBytes(starved, MicFile({zero, zero, zero, zero}), out), 0);
    EXPECT_EQ(out.GetSize(), 0);
}

TEST(SchiffliFiles, EveryTruncationReadsSafely) {
    // Five whole records and a lone type byte, 26 bytes, so the cuts fall both between records and
    // at every place inside them.
    const Bytes pat = {0x01, 0, 5, 0, 0, 0xFE, 0, 2, 0, 3, 0xF9, 0, 40, 0, 0, 0xF6, 0, 0x36, 0, 0, 0x02, 0, 1, 0, 1, 0x83};
    ReadEveryTruncation(pat, [] { return std::make_unique<PatFile>(); });
    // SAS and PLS share the record length, so the same bytes serve both, though the types mean
    // different things to each.
    const Bytes five = {0x03, 0, 5, 0, 0, 0x09, 0, 0, 0, 0, 0x15, 0, 0, 0, 0, 0x13, 0, 1, 0, 1, 0x07, 0, 0, 0, 0, 0x0C};
    ReadEveryTruncation(five, [] { return std::make_unique<SasFile>(); });
    ReadEveryTruncation(five, [] { return std::make_unique<PlsFile>(); });
    const Bytes mic = MicFile({{0x30, 0, 0, 0, 0}, {0x00, 6, 6, 0x08, 0}, {0x00, 6, 6, 0x08, 0}, {0x28, 2, 1, 0x2C, 0}});
    ReadEveryTruncation(mic, [] { return std::make_unique<CMicSchiffliReader>(); });
}

// Needs the fixture because the work buffer has to shrink along with the file. One reader serves
// all lengths, so whatever state a cut-off read leaves behind must not upset the next one.
TEST_F(DpFixture, EveryTruncationReadsSafely) {
    const Bytes dp = Join({Control("1110"), Control("1100"), Control("1000"), Control("1100"), Control("0101"),
                           Control("1110"), Control("1010"), {0x0A, 0x00, 0x14}, Control("1010"), Control("0111")});
    for (size_t n = 0; n <= dp.size(); ++n) {
        const int result = Read(Bytes(dp.begin(), dp.begin() + static_cast<std::ptrdiff_t>(n)));
        EXPECT_TRUE(result == 1 || out.GetSize() == 0) << n;
    }
}

}  // namespace

}  // namespace test_file_machine_schifflifiles_test
