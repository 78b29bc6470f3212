// The displacement bits of DST records and the decoding of the records that
// make most of a file: a stitch or a jump that moves. The tables and the
// decoder live in a header so that the reading loop decodes these records
// without a call per record; every other record goes through
// DecodeDstRecord (taperecords.h), which begins with this same decoder.
#pragma once
#include "platform/base/wintypes.h"

namespace dstbits {

// The weights of the displacement bits: byte, bit, value.
struct BitWeight {
    int byte;
    BYTE bit;
    int value;
};
inline constexpr BitWeight kX[] = {{0, 0x01, 1},  {0, 0x02, -1},  {0, 0x04, 9},   {0, 0x08, -9},  {1, 0x01, 3},
                                   {1, 0x02, -3}, {1, 0x04, 27},  {1, 0x08, -27}, {2, 0x04, 81}, {2, 0x08, -81}};
inline constexpr BitWeight kY[] = {{0, 0x80, 1},  {0, 0x40, -1},  {0, 0x20, 9},   {0, 0x10, -9},  {1, 0x80, 3},
                                   {1, 0x40, -3}, {1, 0x20, 27},  {1, 0x10, -27}, {2, 0x20, 81}, {2, 0x10, -81}};
// Bit pairs of which both set make a record invalid (a move both ways).
inline constexpr BitWeight kBadPairs[] = {{2, 0x30, 0}, {2, 0x0C, 0}, {1, 0xC0, 0}, {1, 0x30, 0}, {1, 0x0C, 0},
                                          {1, 0x03, 0}, {0, 0xC0, 0}, {0, 0x30, 0}, {0, 0x0C, 0}, {0, 0x03, 0}};

// Per byte position and value: the x and y it adds (y growing upward, as
// the machine counts) and whether it moves both ways along one axis.
struct ByteEntry {
    signed char x;
    signed char y;
    bool bad;
};
struct ByteTables {
    ByteEntry at[3][256];
};

constexpr ByteTables MakeByteTables() {
    ByteTables t{};
    for (int pos = 0; pos < 3; ++pos) {
        for (int v = 0; v < 256; ++v) {
            int x = 0, y = 0;
            for (const BitWeight& w : kX)
                if (w.byte == pos && (v & w.bit)) x += w.value;
            for (const BitWeight& w : kY)
                if (w.byte == pos && (v & w.bit)) y += w.value;
            bool bad = false;
            for (const BitWeight& w : kBadPairs)
                if (w.byte == pos && (v & w.bit) == w.bit) bad = true;
            t.at[pos][v] = ByteEntry{static_cast<signed char>(x), static_cast<signed char>(y), bad};
        }
    }
    return t;
}

inline constexpr ByteTables kTables = MakeByteTables();

// Byte 2's function bits (with the two always-set bits) of a stitch and a jump.
inline constexpr BYTE kFunctionMask = 0xC3;
inline constexpr BYTE kStitchBits = 0x03;
inline constexpr BYTE kJumpBits = 0x83;

}  // namespace dstbits

// The move of a record (0.1 mm, y growing downward) and whether any of its
// axes moves both ways.
inline bool DstRecordMove(BYTE b0, BYTE b1, BYTE b2, int& dx, int& dy) {
    const dstbits::ByteEntry& e0 = dstbits::kTables.at[0][b0];
    const dstbits::ByteEntry& e1 = dstbits::kTables.at[1][b1];
    const dstbits::ByteEntry& e2 = dstbits::kTables.at[2][b2];
    dx = e0.x + e1.x + e2.x;
    dy = -(e0.y + e1.y + e2.y);
    return !(e0.bad || e1.bad || e2.bad);
}

// A stitch or jump record with non-zero first two bytes: its move and
// whether it is a jump. False for every other record, and for a jump while
// a sequin drop is pending (sequinPending: the jump then drops the sequin),
// which DecodeDstRecord reads.
inline bool DecodeDstMove(BYTE b0, BYTE b1, BYTE b2, bool sequinPending, int& dx, int& dy, bool& jump) {
    if ((b0 | b1) == 0) return false;
    const BYTE function = b2 & dstbits::kFunctionMask;
    jump = function == dstbits::kJumpBits;
    if (function != dstbits::kStitchBits && !(jump && !sequinPending)) return false;
    return DstRecordMove(b0, b1, b2, dx, dy);
}
