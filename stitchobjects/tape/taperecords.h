// The record formats of the embroidery machine files that are read into
// tapes: DST, DSB, DSZ (3-byte records behind a 512-byte header), EXP
// (records of 2 to 6 bytes), REC and ARC (4-byte records behind a 128-byte
// header) and the two-byte formats E80 and E00. Each decoder turns the bytes
// of one record into a move (0.1 mm, y growing downward) and a tape record
// code; it keeps no state of its own beyond what it is given, except the
// program-wide device state of the DSZ and EXP commands that switch between
// borer and sequin device.
#pragma once
#include "platform/base/wintypes.h"

class CStitchRecordArray;

// What a record asks of the tape.
enum TapeRecordCode : int {
    kTapeStitch = 0,
    kTapeEmptyStitch = 1,
    kTapeEmptyJump = 2,
    kTapeStop = 3,
    kTapeColorChange = 4,
    kTapeJump = 5,
    kTapeStopThenStitch = 6,
    kTapeStitchThenColorChange = 7,
    kTapeEnd = 8,
    kTapePause = 9,
    kTapeBorerOn = 10,
    kTapeBorerOff = 11,
    kTapeSequinOn = 12,
    kTapeSequinOff = 13,
    kTapeTrim = 14,
    kTapeCutUpper = 15,
    kTapeSequin2 = 16,
    kTapeNoFunction = 255,
};

// One decoded record.
struct TapeRecord {
    int dx = 0;  // move, or the absolute position of REC and ARC (0.1 mm)
    int dy = 0;
    int code = kTapeNoFunction;
    int needle = 0;    // colour changes
    int nextColour = 0;  // EXP 80 01: a change to the colour after the current one
    int jump = 0;      // DSZ and EXP: the record's jump bit
    int zeroJump = 0;  // DST: an empty jump that may stand for a sequin drop
    bool Moves() const { return dx != 0 || dy != 0; }
};

// The sequin convention of a DST import: the configured convention (the
// "iDstSequinCodeMode" setting, 0 to 3), the convention in force (the tape's
// sequin code mode, which records of modes 2 and 3 select) and the sequin
// state s: 0 off, 1 on, 2 a sequin was dropped. In mode 2 the A3 and B3
// records select the A convention only from the offset where the file's
// first A-convention sequin section opens: ReadDstRecord looks for it
// (FindDstSequinSection) at the first A3 or B3 it reads, keeps it in
// aSectionFrom (-1: the file shows none) and sets aReached from there on.
inline constexpr int kDstSectionNotSought = -2;
struct DstSequinState {
    int configured = 2;
    int mode = 2;
    int s = 0;
    int aSectionFrom = kDstSectionNotSought;
    bool aReached = false;
};

// Under the B convention a jump after a sequin-on record drops the sequin.
inline bool DstSequinDropPending(const DstSequinState& st) { return st.mode == 0 && st.s > 0; }

// Why a record could not be read.
enum TapeReadResult : int {
    kTapeRecordRead = 1,
    kTapeRecordNone = 0,      // the data ended cleanly
    kTapeRecordCutOff = -1,   // the record is cut off by the end of the buffer
    kTapeRecordInvalid = -2,  // the bytes are no record of the format
};

// Each answers whether the bytes form a valid record.
bool DecodeDstRecord(BYTE b0, BYTE b1, BYTE b2, TapeRecord& out, DstSequinState& state);
bool DecodeDsbRecord(BYTE b0, BYTE b1, BYTE b2, TapeRecord& out);
bool DecodeDszRecord(BYTE b0, BYTE b1, BYTE b2, TapeRecord& out);

// The record at *position; on success *position moves past it. The DST
// reader gives the empty-jump flag (the record before is taken from the
// buffer when it lies at or after dataStart) and turns a stop without move
// into a colour change.
TapeReadResult ReadDstRecord(const BYTE* buffer, int length, int dataStart, int* position, TapeRecord& out,
                             DstSequinState& state);
TapeReadResult ReadDsbRecord(const BYTE* buffer, int length, int* position, TapeRecord& out);
TapeReadResult ReadDszRecord(const BYTE* buffer, int length, int* position, TapeRecord& out);
TapeReadResult ReadExpRecord(const BYTE* buffer, int length, int* position, TapeRecord& out);
// Absolute positions; ARC records are arm readings turned into positions.
TapeReadResult ReadRecRecord(const BYTE* buffer, int length, int* position, TapeRecord& out);
TapeReadResult ReadArcRecord(const BYTE* buffer, int length, int* position, TapeRecord& out);

// The offset of the record that opens the first sequin section of the A
// convention among the DST records from start: an 00 00 A3 record followed
// by a drop (00 00 E3 or 00 00 D3) and then an 00 00 B3 record that closes
// the section, all read as the reader reads them under that convention.
// -1 when the records up to the first invalid one hold no such section: a
// lone A3 is the 8.1 mm jump up that every writer makes, and B3 is no
// record of a move.
int FindDstSequinSection(const BYTE* buffer, int length, int start);

// The first offset from start at which the records of format 2200, 2201 or
// 2202 begin; -1 for a null buffer, fewer than 3 bytes, or a start (negative
// counts as 0) not below length - 2.
int FindRecordStart(int format, const BYTE* buffer, int length, int start, int dstConvention);

// The position (0.1 mm) of the needle of the two-arm machine for the arm
// readings in a and b; false when the arms cannot meet.
bool ConvertArcAngles(double& a, double& b);

// The records of a two-byte file (E80; E00 with flip set, every byte taken
// minus 128) as relative stitch records whose value counts the colour
// changes. *stoppedAt receives the offset where the data ended and the
// answer tells why (kTapeRecordNone also for the end command).
TapeReadResult DecodeTwoByteRecords(const BYTE* buffer, int length, bool flip, CStitchRecordArray& out,
                                    int* stoppedAt);

// The device that the DSZ and EXP commands 0x9E and 6 switch off: it lives
// as long as the program, one per format.
enum TapeDevice : int { kDeviceBorer = 0, kDeviceSequin = 1 };
TapeDevice GetTapeDevice(int format);
void ResetTapeDevices();
