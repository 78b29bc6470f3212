/*
 * Checks the way from stitch records to DST bytes, which can be taken in two steps or in one.
 * Encoder holds the arena and parameters for both: Stream stops at the intermediate stream, Dst
 * encodes that stream, and Direct skips it. Tables fix the bytes of single units and short record
 * lists, and a pseudo-random test then demands that both ways agree. Results are compared as hex
 * text, so a failure can be read directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/memarena.h"
#include "machine/dstencode.h"
#include "machine/outputparams.h"

namespace test_file_machine_dstencode_test {

namespace {

using Bytes = std::vector<unsigned char>;

std::string Hex(const Bytes& b) {
    std::string s;
    // Two digits, a space and the terminating zero. The bytes have to be unsigned, or values from
    // 0x80 on would be widened as negative numbers and not fit.
    char buf[4];
    for (unsigned char c : b) {
        std::snprintf(buf, sizeof buf, "%02X ", c);
        s += buf;
    }
    if (!s.empty()) s.pop_back();
    return s;
}

// Kind 0 is a stitch, 1 a jump and 255 a pure function code without movement. A code of 255 means
// the record carries none.
StitchRecord Rec(int kind, int x, int y, int code = 255, int value = 0) {
    StitchRecord r;
    r.kind = static_cast<BYTE>(kind);
    r.code = static_cast<BYTE>(code);
    r.value = static_cast<BYTE>(value);
    r.x = x;
    r.y = y;
    return r;
}
StitchRecord Code(int code, int value = 0) { return Rec(255, 0, 0, code, value); }

struct Encoder {
    // The arena hands out memory from this vector, so it must not be resized while the encoder is
    // in use.
    std::vector<char> buffer = std::vector<char>(1 << 16);
    CMemArena arena;
    OutputParams params;
    Encoder() { arena.Init(buffer.data(), buffer.size()); }

    Bytes Stream(const std::vector<StitchRecord>& records, int* length = nullptr) {
        int n = 0;
        const char* s = RecordsToStream(records.data(), static_cast<int>(records.size()), &params, arena, &n);
        if (length) *length = n;
        // A null result becomes an empty list, which lets a test compare it like any other.
        return s ? Bytes(s, s + n) : Bytes();
    }
    // The DST records of the records after the first (the starting point).
    std::string Dst(const std::vector<StitchRecord>& records) {
        int n = 0;
        const char* s = RecordsToStream(records.data(), static_cast<int>(records.size()), &params, arena, &n);
        int m = 0;
        const char* d = EncodeStream(kFileDST, arena, s, n, &m);
        return Hex(Bytes(d, d + m));
    }
    // The same in one step, without the stream.
    std::string Direct(const std::vector<StitchRecord>& records) {
        int m = 0;
        const char* d = RecordsToDst(records.data(), static_cast<int>(records.size()), &params, arena, &m);
        return d ? Hex(Bytes(d, d + m)) : "";
    }
};

TEST(DstEncode, RecordsOfStreamUnits) {
    // A DST move is a sum of 1, 3, 9, 27 and 81 with signs: 13 = 9 + 3 + 1 sets bits 0x05 and
    // 0x01. The largest is 121, the sum of all five. In the stream 0x80 opens an escape, and 0x84
    // after it is a jump followed by its two distances.
    struct Case {
        Bytes unit;
        const char* want;  // empty: no record
    } cases[] = {
        {{13, 0}, "05 01 03"},
        {{0x80, 0x84, static_cast<unsigned char>(-40), 27}, "0A 2A 83"},
        {{0, static_cast<unsigned char>(-81)}, "00 00 13"},
        {{1, 0}, "01 00 03"},
        {{0, 1}, "80 00 03"},
        {{0x80, 0x84, 5, static_cast<unsigned char>(-6)}, "16 82 83"},
        {{121, static_cast<unsigned char>(-121)}, "55 55 17"},
        {{0x80, 0x01}, "00 00 03"},
        {{0x80, 0x02}, "00 00 C3"},
        {{0x80, 0x23}, "00 00 C3"},
        {{0x80, 0x0A}, "00 00 43"},
        {{0x80, 0x0F}, "00 00 F3"},
        {{0x80, 0x62}, "00 00 E3"},
        {{0x80, 0x09}, ""},
        {{0x80, 0x0D}, ""},
    };
    for (const Case& c : cases) {
        Bytes unit = c.unit;
        // Units have two or four bytes; padding lets the encoder look at four in either case.
        unit.resize(4, 0);
        char out[3] = {};
        const int wrote = EncodeDSTRecord(reinterpret_cast<const char*>(unit.data()), out);
        const std::string got = wrote ? Hex(Bytes(out, out + 3)) : "";
        EXPECT_EQ(got, c.want) << Hex(c.unit);
    }
}

TEST(DstEncode, RecordsBecomeDstData) {
    struct Case {
        const char* name;
        std::vector<StitchRecord> records;
        const char* want;
    } cases[] = {
        {"a long stitch is cut by jumps", {Rec(0, 0, 0), Rec(0, 250, 0), Code(8)},
         "00 00 03 02 01 87 00 01 87 02 01 07 00 00 F3"},
        {"a jump of 300 units in three", {Rec(1, 0, 0), Rec(1, 300, 0)},
         "00 00 83 09 04 87 09 04 87 09 04 87 00 00 F3"},
        {"empty stitch and empty jump", {Rec(0, 0, 0), Code(1), Code(2)}, "00 00 03 00 00 03 00 00 83 00 00 F3"},
        {"colour change, stop and pause", {Rec(0, 0, 0), Code(4, 3), Code(3), Code(9), Rec(0, 10, 0)},
         "00 00 03 00 00 C3 00 00 C3 00 00 C3 05 00 03 00 00 F3"},
        {"borer on and upper trim leave nothing", {Rec(0, 0, 0), Code(13), Code(17), Code(10)},
         "00 00 03 00 00 F3"},
        {"a stitch carrying a sequin drop", {Rec(0, 0, 0), Rec(0, 0, -1, 15)}, "00 00 03 80 00 03 00 00 43 00 00 F3"},
        {"slow stitches", {Rec(0, 0, 0), Code(11), Rec(0, 1, 0), Code(12), Rec(0, 2, 0)},
         "00 00 03 01 00 03 01 00 03 00 00 F3"},
    };
    for (const Case& c : cases) {
        Encoder e;
        EXPECT_EQ(e.Dst(c.records), c.want) << c.name;
        EXPECT_EQ(Encoder().Direct(c.records), c.want) << c.name;
    }
}

// Records straight to DST data give the bytes of the two steps, over varied
// records: long and short moves, every kind of code, slow runs, deleted
// records and more colours than the escape has slots.
TEST(DstEncode, OneStepGivesTheBytesOfTheStream) {
    unsigned seed = 5;
    const auto next = [&seed](unsigned range) {
        // Overflow of an unsigned value wraps by definition, so the sequence is fixed. The low
        // bits of such a generator repeat quickly and are shifted out.
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) % range;
    };
    static constexpr int kCodes[] = {1, 2, 3, 4, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 20, 23, 51, 57, 83, 90, 200};
    for (int round = 0; round < 300; ++round) {
        std::vector<StitchRecord> records;
        const int n = static_cast<int>(next(60));
        // Both ranges go past the 121 units of one DST record, 130 slightly and 1000 by far, so
        // cutting is tested in all rounds that move.
        const int reach = round % 3 == 0 ? 1000 : 130;
        for (int i = 0; i < n; ++i) {
            const unsigned pick = next(10);
            // The order in which the arguments of one call are evaluated is left to the compiler,
            // so records may differ between builds. Both encoders still get the same list.
            StitchRecord r = pick < 3 ? Code(kCodes[next(sizeof kCodes / sizeof kCodes[0])], static_cast<int>(next(12)))
                                      : Rec(pick < 8 ? 0 : pick == 8 ? 1 : 7, static_cast<int>(next(2 * reach)) - reach,
                                            static_cast<int>(next(2 * reach)) - reach, next(5) ? 255 : 15,
                                            static_cast<int>(next(12)));
            if (next(20) == 0) r.flags |= StitchRecord::kDeleted;
            records.push_back(r);
        }
        EXPECT_EQ(Encoder().Direct(records), Encoder().Dst(records)) << round;
    }
}

TEST(DstEncode, StreamEscapes) {
    Encoder e;
    EXPECT_EQ(e.Stream({Rec(0, 0, 0)}), Bytes());
    // The colour escape numbers colours by first appearance, seven slots.
    const Bytes s = e.Stream({Rec(0, 0, 0, 255, 5), Code(4, 9), Code(4, 5), Code(11), Rec(0, 3, 0), Code(9)});
    // Colour 5 is seen first and becomes 1, colour 9 becomes 2: hence 80 22 for the change to 9
    // and 80 21 for the one back to 5.
    EXPECT_EQ(Hex(s), "00 00 80 22 80 21 80 87 03 00 80 02 80 0F");
    // A cut stream ends at its last whole unit.
    const char cut[] = {0x05, 0x01, static_cast<char>(0x80)};
    int m = -1;
    EncodeStream(kFileDST, e.arena, cut, 3, &m);
    // The step 5, 1 gives one record of three bytes; the single 0x80 lacks its second byte and
    // adds nothing, not even an end record.
    EXPECT_EQ(m, 3);
}

}  // namespace

}  // namespace test_file_machine_dstencode_test
