// The record decoders of the embroidery machine formats.
#include "tests/stitchobjects/tapetestsupport.h"

namespace test_file_stitchobjects_taperecords_test {

using namespace tapetest;

namespace {

// Adds nothing to TapeSettings but a suite name. GoogleTest builds a fresh fixture for each
// TEST_F, so what one test leaves in the fixture object does not reach the next.
class TapeRecordsTest : public TapeSettings {};

// Covers the three-byte records one at a time. A move is the sum of the bits set, with y turned:
// 0x87 holds the jump bit 0x80, the bit 0x04 for x +81 and the two low bits, which gives dx 81.
// Opposite bits set together cancel out as a move and either make a control, such as 0xB3 with
// both y 81 bits, or an invalid record, such as 0x03 in the first byte.
TEST_F(TapeRecordsTest, DstRecords) {
    struct Row {
        const char* name;
        BYTE b0, b1, b2;
        bool valid;
        // Not compared when valid is false, so the zeros in those rows carry no meaning.
        int code, dx, dy;
    };
    const Row rows[] = {
        {"8.1 mm jump right", 0x00, 0x00, 0x87, true, kTapeJump, 81, 0},
        {"8.1 mm jump left", 0x00, 0x00, 0x8B, true, kTapeJump, -81, 0},
        {"8.1 mm jump down", 0x00, 0x00, 0x93, true, kTapeJump, 0, 81},
        {"8.1 mm jump up, not a sequin mark", 0x00, 0x00, 0xA3, true, kTapeJump, 0, -81},
        {"stitch of 8.1 mm", 0x00, 0x00, 0x07, true, kTapeStitch, 81, 0},
        {"sequin-off mark without move", 0x00, 0x00, 0xB3, true, kTapeNoFunction, 0, 0},
        {"end record of one writer", 0x00, 0x00, 0x8D, true, kTapeEnd, 0, 0},
        {"colour change", 0x00, 0x00, 0xC3, true, kTapeColorChange, 0, 0},
        {"stop with a stitch", 0x01, 0x00, 0xC3, true, kTapeStopThenStitch, 1, 0},
        {"x both ways", 0x03, 0x00, 0x03, false, 0, 0, 0},
        {"jump", 0x00, 0x80, 0x83, true, kTapeJump, 0, -3},
        {"empty jump", 0x00, 0x00, 0x83, true, kTapeEmptyJump, 0, 0},
        {"end", 0x12, 0x34, 0xF3, true, kTapeEnd, 0, 0},
        {"pause", 0x00, 0x00, 0x00, true, kTapePause, 0, 0},
        {"no control bits", 0x01, 0x00, 0x00, false, 0, 0, 0},
    };
    for (const Row& row : rows) {
        const BYTE buf[3] = {row.b0, row.b1, row.b2};
        int pos = 0;
        TapeRecord r;
        // A new state for each row, so that an 0xA3 in one row cannot change how a later row is
        // read. This is why 0xA3 alone must come out as a plain jump of dy -81.
        DstSequinState st;
        const TapeReadResult got = ReadDstRecord(buf, 3, 0, &pos, r, st);
        EXPECT_EQ(got == kTapeRecordRead, row.valid) << row.name;
        // A refused record gives no code or move worth comparing.
        if (!row.valid) continue;
        EXPECT_EQ(r.code, row.code) << row.name;
        EXPECT_EQ(r.dx, row.dx) << row.name;
        EXPECT_EQ(r.dy, row.dy) << row.name;
    }
}

// Of a run of empty jumps only the first is flagged. The reads start at offsets 0, 3, 6 and 9: the
// first record has none before it and gets 1, the second follows an empty jump and gets 0, the
// third is a stitch and gets 0, and the fourth follows that stitch and gets 1 again.
TEST_F(TapeRecordsTest, DstEmptyJumpFlagLooksAtTheRecordBefore) {
    const BYTE buf[] = {0x00, 0x00, 0x83, 0x00, 0x00, 0x83, 0x01, 0x00, 0x03, 0x00, 0x00, 0x83};
    DstSequinState st;
    TapeRecord r;
    int pos = 0;
    int flags[4];
    for (int& f : flags) {
        // r, st and pos are shared by the four reads on purpose, because the flag depends on what
        // came before. The ASSERT ends the test before an unread flag could be compared.
        ASSERT_EQ(ReadDstRecord(buf, sizeof buf, 0, &pos, r, st), kTapeRecordRead);
        f = r.zeroJump;
    }
    EXPECT_EQ(flags[0], 1);
    EXPECT_EQ(flags[1], 0);
    EXPECT_EQ(flags[2], 0);
    EXPECT_EQ(flags[3], 1);
}

TEST_F(TapeRecordsTest, FindRecordStartSkipsToTheFirstValidRecord) {
    const Bytes b = WithHeader(512, {0xFF, 0xFF, 0x00, 0x00, 0x03, 0x01, 0x00, 0x03});
    // The search moves by single bytes, not by whole records. FF FF 00 at 512 and FF 00 00 at 513
    // are no records, 00 00 03 at 514 is one, so the answer lies two bytes past the start.
    EXPECT_EQ(FindRecordStart(2200, b.data(), static_cast<int>(b.size()), 512, 2), 514);
    // Two bytes cannot hold a three-byte record, so there is no start.
    EXPECT_EQ(FindRecordStart(2200, b.data(), 2, 0, 2), -1);
    EXPECT_EQ(FindRecordStart(2200, nullptr, 100, 0, 2), -1);
    // The size is the end of the whole buffer and not a length counted from the start: 514 leaves
    // just two bytes after offset 512.
    EXPECT_EQ(FindRecordStart(2200, b.data(), 514, 512, 2), -1);
}

// Where the first sequin section of the A convention opens: an A3 followed
// by a drop (E3 or D3) and a B3, as the reader reads the records.
TEST_F(TapeRecordsTest, DstSequinSectionIsAnOpenADropAndAClose) {
    struct Row {
        const char* name;
        Bytes records;
        int start;
        int opens;  // offset of the section's A3, -1 for none
    };
    // Nine bytes, a complete section with its A3 at offset 0. The row that uses it starts at 3,
    // past the A3, and so must find nothing.
    const Bytes section = Raw({0x00, 0x00, 0xA3, 0x00, 0x00, 0xE3, 0x00, 0x00, 0xB3});
    const std::vector<Row> rows = {
        {"A3 E3 B3", Raw({0x01, 0x00, 0x03, 0x00, 0x00, 0xA3, 0x00, 0x00, 0xE3, 0x00, 0x00, 0xB3}), 0, 3},
        {"second device drop", Raw({0x00, 0x00, 0xA3, 0x00, 0x00, 0xD3, 0x00, 0x00, 0xB3}), 0, 0},
        {"a lone A3", Raw({0x01, 0x00, 0x03, 0x00, 0x00, 0xA3, 0x01, 0x00, 0x03}), 0, -1},
        {"no drop", Raw({0x00, 0x00, 0xA3, 0x01, 0x00, 0x03, 0x00, 0x00, 0xB3}), 0, -1},
        {"never closed", Raw({0x00, 0x00, 0xA3, 0x00, 0x00, 0xE3, 0x01, 0x00, 0x03}), 0, -1},
        {"a drop before any A3", Raw({0x00, 0x00, 0xE3, 0x00, 0x00, 0xB3}), 0, -1},
        {"a lone A3 first",
         Raw({0x00, 0x00, 0xA3, 0x01, 0x00, 0x03, 0x00, 0x00, 0xA3, 0x00, 0x00, 0xE3, 0x00, 0x00, 0xB3}), 0, 6},
        {"after an invalid record", Raw({0x03, 0x00, 0x03, 0x00, 0x00, 0xA3, 0x00, 0x00, 0xE3, 0x00, 0x00, 0xB3}),
         0, -1},
        {"only the records from the start", section, 3, -1},
    };
    // The answer is the byte offset of the opening A3, not of the drop. In "a lone A3 first" the
    // stitch at 3 cancels the A3 at 0, and the next A3 at 6 opens the section. An invalid record
    // ends the search, even with a complete section behind it.
    for (const Row& row : rows) {
        const int size = static_cast<int>(row.records.size());
        EXPECT_EQ(FindDstSequinSection(row.records.data(), size, row.start), row.opens) << row.name;
    }
    EXPECT_EQ(FindDstSequinSection(nullptr, 9, 0), -1);
}

// Both formats hold the y byte before the x byte. DSB has its control byte in front, DSZ at the
// end: E1 05 07 gives dx -7 and dy 5 in the first, 02 03 E1 gives dx -3 and dy 2 in the second.
TEST_F(TapeRecordsTest, DsbAndDszControls) {
    TapeRecord r;
    ASSERT_TRUE(DecodeDsbRecord(0x88, 0, 0, r));
    EXPECT_EQ(r.code, kTapeStop);
    ASSERT_TRUE(DecodeDsbRecord(0x8A, 0, 0, r));
    EXPECT_EQ(r.code, kTapeColorChange);
    EXPECT_EQ(r.needle, 1);
    ASSERT_TRUE(DecodeDsbRecord(0xE1, 0x05, 0x07, r));
    EXPECT_EQ(r.code, kTapeJump);
    EXPECT_EQ(r.dx, -7);
    EXPECT_EQ(r.dy, 5);
    // A control byte of zero is refused even though the move bytes are filled.
    EXPECT_FALSE(DecodeDsbRecord(0x00, 0x05, 0x07, r));

    // The move bytes are zero here, so the code comes from the control byte alone. 0x9E stands in
    // the table twice, as borer off and as sequin off.
    const int expect[][2] = {{0x9C, kTapeBorerOn}, {0x9E, kTapeBorerOff}, {0x94, kTapeSequinOn}, {0x9E, kTapeSequinOff}};
    for (const auto& e : expect) {
        ASSERT_TRUE(DecodeDszRecord(0, 0, static_cast<BYTE>(e[0]), r));
        EXPECT_EQ(r.code, e[1]) << std::hex << e[0];
    }
    EXPECT_EQ(GetTapeDevice(2202), kDeviceSequin);
    EXPECT_EQ(GetTapeDevice(2206), kDeviceBorer);
    ASSERT_TRUE(DecodeDszRecord(0x02, 0x03, 0xE1, r));
    EXPECT_EQ(r.code, kTapeJump);
    EXPECT_EQ(r.dx, -3);
    EXPECT_EQ(r.dy, 2);
}

// Commands take four bytes and plain stitches two, so pos is checked along with the code: a wrong
// length would put each later read out of step.
TEST_F(TapeRecordsTest, ExpCommands) {
    const BYTE borer[] = {0x80, 0x80, 0x05, 0x00, 0x80, 0x80, 0x06, 0x00};
    TapeRecord r;
    int pos = 0;
    ASSERT_EQ(ReadExpRecord(borer, sizeof borer, &pos, r), kTapeRecordRead);
    EXPECT_EQ(r.code, kTapeBorerOn);
    EXPECT_EQ(pos, 4);
    ASSERT_EQ(ReadExpRecord(borer, sizeof borer, &pos, r), kTapeRecordRead);
    EXPECT_EQ(r.code, kTapeBorerOff);
    // pos is now 8, the size of the buffer. The end of the data has an answer of its own,
    // kTapeRecordNone.
    EXPECT_EQ(ReadExpRecord(borer, sizeof borer, &pos, r), kTapeRecordNone);

    const BYTE change[] = {0x80, 0x03, 0x00, 0x00};
    pos = 0;
    ASSERT_EQ(ReadExpRecord(change, sizeof change, &pos, r), kTapeRecordRead);
    EXPECT_EQ(r.code, kTapeColorChange);
    EXPECT_EQ(r.needle, 0);

    // Two plain bytes after a command are a stitch of their own, a jump
    // record after it a jump of its own: the command keeps its place.
    const BYTE stitched[] = {0x80, 0x80, 0x01, 0x00, 0x05, 0xFB};
    pos = 0;
    ASSERT_EQ(ReadExpRecord(stitched, sizeof stitched, &pos, r), kTapeRecordRead);
    EXPECT_EQ(r.code, kTapeSequinOn);
    EXPECT_FALSE(r.Moves());
    EXPECT_EQ(pos, 4);
    ASSERT_EQ(ReadExpRecord(stitched, sizeof stitched, &pos, r), kTapeRecordRead);
    EXPECT_EQ(r.code, kTapeStitch);
    EXPECT_EQ(r.dx, 5);
    // 0xFB is -5 as a signed byte, and turning y makes it +5.
    EXPECT_EQ(r.dy, 5);

    const BYTE moved[] = {0x80, 0x80, 0x07, 0x00, 0x80, 0x04, 0x05, 0xFB};
    pos = 0;
    ASSERT_EQ(ReadExpRecord(moved, sizeof moved, &pos, r), kTapeRecordRead);
    EXPECT_EQ(r.code, kTapeTrim);
    EXPECT_FALSE(r.Moves());
    EXPECT_EQ(pos, 4);
    ASSERT_EQ(ReadExpRecord(moved, sizeof moved, &pos, r), kTapeRecordRead);
    EXPECT_EQ(r.code, kTapeJump);
    EXPECT_EQ(r.dx, 5);
    EXPECT_EQ(r.dy, 5);
    EXPECT_EQ(pos, 8);
}

// The two bytes after the escape and the code are signed moves, 0x80
// (-128) included.
TEST_F(TapeRecordsTest, ExpFourByteRecordsMoveByTheirSignedBytes) {
    // In the first row the x byte equals the escape byte 0x80 and must still be read as a move. In
    // the second, y is -128 and turns into +128, which no longer fits a signed byte, so the move
    // needs a wider type.
    struct Row {
        const char* name;
        BYTE c, d1, d2;
        int code, dx, dy;
    };
    const Row rows[] = {
        {"jump of x -128", 0x02, 0x80, 0x05, kTapeJump, -128, -5},
        {"jump of x +127", 0x04, 0x7F, 0x80, kTapeJump, 127, 128},
        {"jump of x -127", 0x06, 0x81, 0x00, kTapeJump, -127, 0},
        {"colour change moving x -128", 0x03, 0x80, 0xFF, kTapeColorChange, -128, 1},
    };
    for (const Row& row : rows) {
        const BYTE buf[] = {0x80, row.c, row.d1, row.d2};
        TapeRecord r;
        int pos = 0;
        ASSERT_EQ(ReadExpRecord(buf, sizeof buf, &pos, r), kTapeRecordRead) << row.name;
        EXPECT_EQ(r.code, row.code) << row.name;
        EXPECT_EQ(r.dx, row.dx) << row.name;
        EXPECT_EQ(r.dy, row.dy) << row.name;
        // The jump mark is expected on the colour change too, since that record also moves.
        EXPECT_EQ(r.jump, 1) << row.name;
        EXPECT_EQ(pos, 4) << row.name;
    }
    // Through the reader: the stitch after such a jump lies where the file
    // puts it (design units of 0.01 mm, y turned).
    CTape tape;
    // A stitch of +10, a jump of -128 and a stitch of +10 add up to x -108, which is -1080 in
    // design units.
    const ReadResult read = Read(tape, 2206, Raw({0x0A, 0x00, 0x80, 0x02, 0x80, 0x00, 0x0A, 0x00}), 0, 0, 0);
    EXPECT_EQ(read.answer, 1);
    const NeedlePoint* last = tape.m_stitch.GetLastPoint(1);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->x, (10 - 128 + 10) * 10);
    EXPECT_EQ(last->y, 0);
}

// Needle 0 is a real needle and not a missing value: although 3 is passed to Read, the colour
// reported after the change must be 0.
TEST_F(TapeRecordsTest, ExpColourChangeToNeedleZeroThroughTheReader) {
    CTape tape;
    const ReadResult r = Read(tape, 2206, Raw({0x0A, 0x00, 0x80, 0x03, 0x00, 0x00, 0x0A, 0x00}), 0, 0, 3);
    EXPECT_EQ(r.answer, 1);
    EXPECT_EQ(r.colour, 0);
}

// Records of four bytes read in a row from one buffer. The second byte counts needles from one, so
// 3 becomes needle 2. With 0 there, the third byte decides: 0x32 is the end and 0x31 a stop.
TEST_F(TapeRecordsTest, RecCommands) {
    const BYTE rec[] = {0x00, 0x03, 0x31, 0x75, 0x00, 0x00, 0x32, 0x75, 0x00, 0x00, 0x31, 0x75};
    TapeRecord r;
    int pos = 0;
    ASSERT_EQ(ReadRecRecord(rec, sizeof rec, &pos, r), kTapeRecordRead);
    EXPECT_EQ(r.code, kTapeColorChange);
    EXPECT_EQ(r.needle, 2);
    ASSERT_EQ(ReadRecRecord(rec, sizeof rec, &pos, r), kTapeRecordRead);
    EXPECT_EQ(r.code, kTapeEnd);
    ASSERT_EQ(ReadRecRecord(rec, sizeof rec, &pos, r), kTapeRecordRead);
    EXPECT_EQ(r.code, kTapeStop);
}

}  // namespace

}  // namespace test_file_stitchobjects_taperecords_test
