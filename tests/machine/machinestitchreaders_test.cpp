/*
 * Feeds small hand-built stitch files to three machine stitch readers and compares the rows that
 * come out. Helpers put a zeroed header in front of the record bytes, a reader turns them into a
 * CStitchRecordArray, and LiveRows reduces that to rows of kind, code, needle index, x and y. The
 * x and y of stitches and jumps are running positions, not moves, so one wrong move shifts the
 * rows after it. A read gives 1, or 0 together with an empty array, and the tests for damaged,
 * empty and cut files hold the readers to that.
 */
#include <gtest/gtest.h>

#include <memory>

#include "machine/machinestitchreaders.h"
#include "machine/outputparams.h"
#include "schiffli_test_util.h"

namespace test_file_machine_machinestitchreaders_test {

using namespace schiffli_test;

namespace {

// The length comes from the reader's own constant, so the case tables list record bytes alone.
// Header fields read as zero unless a test patches them afterwards, as the borer test does with
// byte 20.
Bytes ThreeByteFile(const Bytes& records) { return Join({Bytes(ThreeByteStitchReader::kHeaderBytes, 0), records}); }
Bytes Header48File(const Bytes& records) { return Join({Bytes(Header48StitchReader::kHeaderBytes, 0), records}); }
Bytes DatFile(const Bytes& records) { return Join({Bytes(EightByteStitchReader::kBlockHeaderBytes, 0), records}); }

// Low byte first. The cast to unsigned gives a negative value a defined byte pattern, which the
// damaged directories need: -8 becomes F8 FF FF FF.
Bytes Int32(int v) {
    const auto u = static_cast<unsigned>(v);
    return {BYTE(u), BYTE(u >> 8), BYTE(u >> 16), BYTE(u >> 24)};
}

// An MST file: directory with one needle-table entry, the stitch block, the
// entry's data (row number and text) behind the block.
Bytes MstFile(const Bytes& records, int b, int s, int count, int entryLength) {
    // The directory is five 32-bit values, 20 bytes, and the stitch block opens with 50 bytes of
    // its own. With the 24 record bytes below, the entry's data starts at 20 + 50 + 24 = 94 and
    // the file is 97 bytes long.
    const int dataOffset = 20 + 50 + static_cast<int>(records.size());
    return Join({Int32(b), Int32(s), Int32(count), Int32(dataOffset), Int32(entryLength), Bytes(50, 0), records,
                 {3, '|', ' '}});
}

// Needle in (mode 0x11) at needle 1, then at needle 3 (code 6), a stitch.
const Bytes kMstRecords = {0x00, 0x00, 0x11, 0x1C, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x11, 0x1C,
                           0x00, 0x06, 0x00, 0x00, 0x03, 0x00, 0x11, 0x1C, 0x00, 0x06, 0x00, 0x00};
// Code 0 is needle 1 and code 6 is needle 3, so the change is two steps of 271: jumps to x 271 and
// 542, then code 4 with needle index 2. The code rows carry 0, 0 while the position stays at 542,
// and the last record's 3 is subtracted to give 539.
const Rows kMstRows = {{255, 30, 0, 0, 0},  {0, 255, 0, 0, 0},   {2, 1, 0, 0, 0},     {1, 255, 0, 271, 0},
                       {1, 255, 0, 542, 0}, {255, 4, 2, 0, 0},   {0, 255, 2, 542, 0}, {0, 255, 2, 539, 0}};

// In a three-byte record the second byte is subtracted from x and the third is added to y as a
// signed value, so 05 FB moves by -5, -5. Moves are stitches (kind 0) while the needle is in and
// jumps (kind 1) otherwise. A borer-in first jumps by 108 in y, and that offset is taken off again
// after the second jump that follows the borer-out. Needle steps are held back until the C7
// record, which is why their jumps of 162 come after the needle-in row in the last case.
TEST(ThreeByteStitchReader, Records) {
    RunCases<ThreeByteStitchReader>({
        {"needle in, a stitch, needle out",
         ThreeByteFile({0xC2, 0x00, 0x00, 0x00, 0x05, 0xFB, 0xE2, 0x00, 0x00}),
         {{255, 30, 0, 0, 0}, {0, 255, 0, -5, -5}, {255, 31, 0, 0, 0}}},
        {"no low control bits: the move alone", ThreeByteFile({0x00, 0x00, 0x00}), {{1, 255, 0, 0, 0}}},
        {"two needle steps before the change",
         ThreeByteFile({0xC6, 0, 0, 0xC6, 0, 0, 0xC7, 0, 0}),
         {{1, 255, 0, 162, 0}, {1, 255, 0, 324, 0}, {255, 4, 2, 0, 0}}},
        {"a borer-in in the second record",
         ThreeByteFile({0x00, 0x01, 0x00, 0xC1, 0x00, 0x00}),
         {{1, 255, 0, -1, 0}, {1, 255, 0, -1, 108}, {255, 38, 0, 0, 0}}},
        {"a borer-out followed by two jumps",
         ThreeByteFile({0xC1, 0, 0, 0xC1, 0, 0, 0x00, 0x01, 0x00, 0x00, 0x01, 0x00}),
         {{1, 255, 0, 0, 108},
          {255, 38, 0, 0, 0},
          {255, 39, 0, 0, 0},
          {1, 255, 0, -1, 108},
          {1, 255, 0, -2, 108},
          {1, 255, 0, -2, 0}}},
        {"needle steps count only with needle and borer out",
         ThreeByteFile({0xC6, 0, 0, 0xC2, 0, 0, 0xC6, 0, 0, 0xC7, 0, 0}),
         {{255, 30, 0, 0, 0}, {1, 255, 0, 162, 0}, {255, 4, 1, 0, 0}}},
    });
}

TEST(ThreeByteStitchReader, NeedleLimitAndStoredParams) {
    ThreeByteStitchReader reader;
    // Ninety-nine steps from needle 5 would run past index 99. The change row must stop at 99,
    // which makes 100 needles.
    reader.m_nStartNeedle = 5;
    Bytes records;
    for (int i = 0; i < 99; ++i) records.insert(records.end(), {0xC6, 0, 0});
    records.insert(records.end(), {0xC7, 0, 0});
    CStitchRecordArray out;
    ASSERT_EQ(ReadBytes(reader, ThreeByteFile(records), out), 1);
    EXPECT_EQ(LiveRows(out).back(), (Row{255, 4, 99, 0, 0}));
    EXPECT_EQ(reader.m_nNeedleCount, 100);

    ThreeByteStitchReader three;
    ASSERT_EQ(ReadBytes(three, ThreeByteFile({0xC6, 0, 0, 0xC6, 0, 0, 0xC7, 0, 0}), out), 1);
    OutputParams params;
    // A value that differs from the expected 7 shows that the call really overwrites the field.
    params.schiffli.StartBorer = 2;
    three.StoreStitchReaderParams(&params);
    EXPECT_EQ(params.schiffli.StartBorer, 7);
    // The ratio is the needle count of the last read: two steps from the first needle reach the
    // third.
    EXPECT_EQ(params.schiffli.nRatio, 3);

    // Nothing after the header, or only records that add nothing: 0.
    EXPECT_EQ(ReadBytes(three, Bytes(256, 0), out), 0);
    EXPECT_EQ(ReadBytes(three, ThreeByteFile({0x81, 0x00, 0x00}), out), 0);
    // The same array held rows from the earlier reads, so a read that returns 0 must not leave
    // them behind.
    EXPECT_EQ(out.GetSize(), 0);
}

TEST(EightByteStitchReader, NeedleCodes) {
    EightByteStitchReader reader;
    EXPECT_EQ(reader.NeedleFromCode(4), -1);  // no row loaded
    reader.m_nLoadedRows = 1;
    struct Case {
        BYTE code;
        int needle;
    };
    // Codes number the needles of growing repeats: 1 is the repeat of 1, 2 and 3 the repeat of 2,
    // 4 to 6 the repeat of 3, and so on. The repeats up to 13 use 91 codes, so 99 is needle 8 of
    // the repeat of 14. The top bit is ignored, which makes 0x84 the same as 4, while 0xFF becomes
    // 127 and lies past the last code, 99. Code 0 counts as needle 1.
    for (const Case& c : {Case{0, 1}, Case{3, 2}, Case{4, 1}, Case{6, 3}, Case{7, 1}, Case{10, 4}, Case{99, 8},
                          Case{0x84, 1}, Case{100, -1}, Case{0xFF, -1}})
        EXPECT_EQ(reader.NeedleFromCode(c.code), c.needle) << int(c.code);
}

TEST(EightByteStitchReader, DatLayout) {
    struct Case {
        BYTE b5;
        int startNeedle;
    };
    // Here the low seven bits are the needle number itself, not a repeat code: 0x85 is needle 5.
    // 0x80 holds 0 and 0xE9 holds 105, and both fall back to needle 1.
    for (const Case& c : {Case{0x85, 5}, Case{0x80, 1}, Case{0xE9, 1}}) {
        EightByteStitchReader reader;
        CStitchRecordArray out;
        // CMemFile works on the caller's buffer instead of copying it, so the bytes need a name
        // and must outlive the file.
        Bytes copy = DatFile({0x00, 0x00, 0x00, 0x1C, 0x00, c.b5, 0x00, 0x00});
        CMemFile file(copy.data(), static_cast<UINT>(copy.size()));
        ASSERT_EQ(reader.ReadDat(file, out), 1);
        EXPECT_EQ(reader.m_nStartNeedle, c.startNeedle) << int(c.b5);
        EXPECT_EQ(reader.m_nStartBorer, 7);
        // Start needles count from 1 but the rows hold an index from 0, hence the minus one.
        EXPECT_EQ(LiveRows(out).back(), (Row{1, 255, c.startNeedle - 1, 0, 0})) << int(c.b5);
    }
    // A mode byte of FF with b1 = 0x10 reads as mode 01: the needle goes out
    // and the move is a jump.
    EightByteStitchReader reader;
    CStitchRecordArray out;
    // In the second record b1 also supplies the move: 0x10 gives y 16, and b0 of 5 gives x -5.
    Bytes copy = DatFile({0x00, 0x00, 0x10, 0x1C, 0x00, 0xFF, 0x00, 0x00, 0x05, 0x10, 0xFF, 0x1C, 0x00, 0xFF, 0x00, 0x00});
    CMemFile file(copy.data(), static_cast<UINT>(copy.size()));
    ASSERT_EQ(reader.ReadDat(file, out), 1);
    EXPECT_EQ(LiveRows(out), (Rows{{255, 30, 0, 0, 0}, {0, 255, 0, 0, 0}, {255, 31, 0, 0, 0}, {1, 255, 0, -5, 16}}));
}

TEST(EightByteStitchReader, MstLayoutByExtension) {
    EightByteStitchReader reader;
    CFile file;
    // Read picks the layout from the file name, so this test opens real files where the others use
    // memory. An MST name leads to the needle-table layout and a CAP name is refused.
    ASSERT_TRUE(file.Open(DataPath("design.MST").c_str(), CFile::modeRead));
    CStitchRecordArray out;
    ASSERT_EQ(reader.Read(file, out), 1);
    EXPECT_EQ(reader.m_nLoadedRows, 1);
    EXPECT_EQ(LiveRows(out), kMstRows);
    EXPECT_EQ(reader.m_nNeedleCount, 3);

    // With output parameters the needle table becomes the pattern list.
    OutputParams params;
    EightByteStitchReader withParams;
    withParams.SetOutputParams(&params);
    CFile again;
    ASSERT_TRUE(again.Open(DataPath("design.MST").c_str(), CFile::modeRead));
    ASSERT_EQ(withParams.Read(again, out), 1);
    EXPECT_EQ(params.schiffli.npList.GetCount(), 1);
    EXPECT_EQ(params.schiffli.npList.i0, 1);
    EXPECT_EQ(params.schiffli.npList.bRegular, 0);
    withParams.StoreStitchReaderParams(&params);
    // The stored ratio is 2 here, although the read without parameters counted 3 needles for the
    // same design.
    EXPECT_EQ(params.schiffli.nRatio, 2);

    EightByteStitchReader refused;
    CFile cap;
    ASSERT_TRUE(cap.Open(DataPath("design.CAP").c_str(), CFile::modeRead));
    EXPECT_EQ(refused.Read(cap, out), 0);
    EXPECT_EQ(out.GetSize(), 0);
}

TEST(EightByteStitchReader, HostileMstDirectories) {
    // The block size in the directory includes the 50 bytes that precede the records.
    const int s = 50 + static_cast<int>(kMstRecords.size());
    struct Case {
        const char* name;
        Bytes data;
        int result;
        int loadedRows;
    };
    // The file is 97 bytes long, so a block at 60 would need its 50 header bytes up to 110 and is
    // refused. Damage to the needle table is milder: the stitches are still read and the result
    // stays 1, with fewer or no rows loaded. Result and row count are therefore separate columns.
    const Case cases[] = {
        {"the fixture's layout", MstFile(kMstRecords, 20, s, 1, 3), 1, 1},
        {"block beyond the file", MstFile(kMstRecords, 1000, s, 1, 3), 0, 0},
        {"block header cut by the end", MstFile(kMstRecords, 60, s, 1, 3), 0, 0},
        {"negative block size", MstFile(kMstRecords, 20, -8, 1, 3), 0, 0},
        {"negative block offset", MstFile(kMstRecords, -4, s, 1, 3), 0, 0},
        {"entry count 0x7FFFFFFF: the rows that fit", MstFile(kMstRecords, 20, s, 0x7FFFFFFF, 3), 1, 1},
        {"entry of 0x7FFFFFFF bytes: no row", MstFile(kMstRecords, 20, s, 1, 0x7FFFFFFF), 1, 0},
        {"block size 0x7FFFFFFF: records to the end", MstFile(kMstRecords, 20, 0x7FFFFFFF, 1, 3), 1, 0},
    };
    for (const Case& c : cases) {
        OutputParams params;
        // This pattern stands for a list the user already has. A reader that emptied the list
        // before checking the directory would lose it on a refused file.
        NeedlePattern kept;
        MakeDefaultPattern(kept);
        params.schiffli.npList.patterns.push_back(kept);
        EightByteStitchReader reader;
        reader.SetOutputParams(&params);
        CStitchRecordArray out;
        Bytes copy = c.data;
        CMemFile file(copy.data(), static_cast<UINT>(copy.size()));
        EXPECT_EQ(reader.ReadMst(file, out), c.result) << c.name;
        EXPECT_EQ(reader.m_nLoadedRows, c.loadedRows) << c.name;
        if (c.result == 0) {
            EXPECT_EQ(out.GetSize(), 0) << c.name;
            EXPECT_EQ(params.schiffli.npList.GetCount(), 1) << c.name;
        }
    }
}

TEST(Header48StitchReader, Records) {
    // Both words hold 13-bit signed values and y is negated: 0x7FFF is -1 and gives y 1, and
    // 0x7003 is 4099 - 8192 = -4093 and gives y 4093. A colour change moves by the first byte less
    // the second, with 0 taken as 1, so 3 from 1 and 3 from 0 both move by 2. A provisional
    // needle-in is settled by later records: a real needle-in removes its row and turns the moves
    // in between into jumps. The lambda's offset of 180 shows up in the borer-in case.
    RunCases<Header48StitchReader>({
        {"13-bit moves", Header48File({0x0A, 0x00, 0xFF, 0x7F}), {{1, 255, 0, 10, 1}}},
        {"negative x", Header48File({0xFF, 0x7F, 0x00, 0x00, 0x05, 0x00, 0x03, 0x70}), {{1, 255, 0, -1, 0}, {1, 255, 0, 4, 4093}}},
        {"three borer steps up; fifteen is too many",
         Header48File({0x03, 0x00, 0x80, 0xE1, 0x00, 0x0F, 0x80, 0xE1}),
         {{255, 36, 0, 0, 0}, {255, 36, 0, 0, 0}, {255, 36, 0, 0, 0}}},
        {"colour change by two", Header48File({0x03, 0x01, 0x85, 0xC1}), {{255, 4, 2, 0, 0}}},
        {"colour change from zero counts one less", Header48File({0x03, 0x00, 0x85, 0xC1}), {{255, 4, 2, 0, 0}}},
        {"needle in, two stitches, needle out",
         Header48File({0x01, 0x00, 0x02, 0xE1, 0x02, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0x00, 0x01, 0x02, 0xE1}),
         {{255, 30, 0, 0, 0}, {0, 255, 0, 2, 0}, {0, 255, 0, 5, 0}, {255, 31, 0, 0, 0}}},
        {"a provisional needle-in is taken back by the real one",
         Header48File({0x00, 0x01, 0x04, 0xC1, 0x05, 0x00, 0x00, 0x00, 0x01, 0x00, 0x02, 0xE1}),
         {{1, 255, 0, 5, 0}, {255, 30, 0, 0, 0}}},
        {"a provisional needle-in left alone becomes one",
         Header48File({0x00, 0x01, 0x04, 0xC1, 0x05, 0x00, 0x00, 0x00}),
         {{255, 30, 0, 0, 0}, {0, 255, 0, 5, 0}}},
        {"up-jump mode makes jumps while the needle is in",
         Header48File({0x01, 0x00, 0x02, 0xE1, 0x50, 0xA5, 0x01, 0xE2, 0x02, 0x00, 0x00, 0x00, 0xA5, 0x50, 0x01, 0xE2,
                       0x02, 0x00, 0x00, 0x00}),
         {{255, 30, 0, 0, 0}, {255, 43, 0, 0, 0}, {1, 255, 0, 2, 0}, {255, 44, 0, 0, 0}, {0, 255, 0, 4, 0}}},
        {"borer in with an offset of 180",
         Header48File({0x01, 0x00, 0x04, 0xC1, 0x05, 0x00, 0x00, 0x00}),
         {{1, 255, 0, 0, 180}, {255, 38, 0, 0, 0}, {0, 255, 0, 5, 180}}},
    },
        [](Header48StitchReader& r) { r.m_nBorerOffset = 180; });
}

TEST(Header48StitchReader, BorerOffsetHeaderAndNeedleLimit) {
    Header48StitchReader reader;
    // With no offset the borer-in and borer-out add their code rows without the jump that 180
    // produced.
    reader.m_nBorerOffset = 0;
    CStitchRecordArray out;
    ASSERT_EQ(ReadBytes(reader, Header48File({0x01, 0x00, 0x04, 0xC1, 0x00, 0x01, 0x04, 0xA1}), out), 1);
    EXPECT_EQ(LiveRows(out), (Rows{{255, 38, 0, 0, 0}, {255, 39, 0, 0, 0}}));

    Bytes file = Header48File({});
    // Header byte 20 is the start borer, which comes back through the stored parameters below.
    file[20] = 9;
    // Each change goes from 0, taken as 1, to 15, which is 14 steps. Eight of them reach index
    // 112, so the stored ratio is 113.
    for (int i = 0; i < 8; ++i) file.insert(file.end(), {0x0F, 0x00, 0x85, 0xC1});
    Header48StitchReader limited;
    ASSERT_EQ(ReadBytes(limited, file, out), 1);
    EXPECT_EQ(LiveRows(out).back(), (Row{255, 4, 112, 0, 0}));
    OutputParams params;
    limited.StoreStitchReaderParams(&params);
    EXPECT_EQ(params.schiffli.StartBorer, 9);
    EXPECT_EQ(params.schiffli.nRatio, 113);

    EXPECT_EQ(ReadBytes(limited, Bytes(48, 0), out), 0);
    // A record with a step count of 15 adds no row, and a file that yields no rows counts as a
    // failed read.
    EXPECT_EQ(ReadBytes(limited, Header48File({0x00, 0x0F, 0x80, 0xE1}), out), 0);
    EXPECT_EQ(out.GetSize(), 0);
}

TEST(MachineStitchReaders, EveryTruncationReadsSafely) {
    ReadEveryTruncation(ThreeByteFile({0xC2, 0, 0, 0x00, 0x05, 0xFB, 0xC1, 0, 0, 0xC6, 0, 0, 0xC7, 0, 0, 0xE2}),
                        [] { return std::make_unique<ThreeByteStitchReader>(); });
    ReadEveryTruncation(Header48File({0x00, 0x01, 0x04, 0xC1, 0x05, 0x00, 0x00, 0x00, 0x01, 0x00, 0x02, 0xE1, 0x03,
                                      0x01, 0x85, 0xC1, 0x03, 0x00, 0x80}),
                        [] { return std::make_unique<Header48StitchReader>(); });
    const Bytes mst = MstFile(kMstRecords, 20, 50 + static_cast<int>(kMstRecords.size()), 1, 3);
    // Both ends are included, so the empty file and the complete one are tried as well as the cuts
    // inside the directory, the block header, a record and the needle entry.
    for (size_t n = 0; n <= mst.size(); ++n) {
        EightByteStitchReader reader;
        OutputParams params;
        reader.SetOutputParams(&params);
        CStitchRecordArray out;
        Bytes prefix(mst.begin(), mst.begin() + static_cast<std::ptrdiff_t>(n));
        CMemFile file(prefix.data(), static_cast<UINT>(prefix.size()));
        const int result = reader.ReadMst(file, out);
        EXPECT_TRUE(result == 1 || out.GetSize() == 0) << n;
        CMemFile datFile(prefix.data(), static_cast<UINT>(prefix.size()));
        // The same bytes go through the other layout with the same reader and array, so state left
        // by the MST read must not change the outcome: a result of 0 still needs an empty array.
        const int datResult = reader.ReadDat(datFile, out);
        EXPECT_TRUE(datResult == 1 || out.GetSize() == 0) << n;
    }
}

}  // namespace

}  // namespace test_file_machine_machinestitchreaders_test
