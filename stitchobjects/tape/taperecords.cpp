#include "stitchobjects/tape/taperecords.h"

#include <cmath>
#include <cstdint>

#include "stitch/needlepoint.h"
#include "stitch/stitchrecord.h"
#include "stitchobjects/tape/dstmove.h"

namespace {

// Formats whose commands switch the device.
constexpr int kFormatDsz = 2202;
constexpr int kFormatExp = 2206;
TapeDevice g_dszDevice = kDeviceBorer;
TapeDevice g_expDevice = kDeviceBorer;

// ---- DST ----

bool AutoConvention(const DstSequinState& st) { return st.configured == 2 || st.configured == 3; }

// B3 moves 8.1 mm up and down at once: no move can be meant by it.
constexpr BYTE kDstSequinOffMark = 0xB3;
constexpr BYTE kDstEndRecordOfOneWriter = 0x8D;

// Records of the A convention (A3 on, E3 and D3 drops, B3 off); false when
// the record is none of them. A3, E3 and D3 are also the records of an
// 8.1 mm move along y (a jump, a stop with a stitch): they are sequin
// records only where the convention is chosen, in mode 3, where the file's
// first A3 or B3 chooses it, or in mode 2 from where the file's first
// sequin section of the convention opens. Otherwise a B3, which carries no
// move, is a mark without function.
bool DecodeDstAConvention(BYTE b0, BYTE b1, BYTE b2, TapeRecord& out, DstSequinState& st) {
    if (b0 != 0 || b1 != 0) return false;
    const bool chooses = st.configured == 3 || (st.configured == 2 && st.aReached);
    if (chooses && (b2 == 0xA3 || b2 == kDstSequinOffMark)) st.mode = 1;
    if (st.mode != 1) {
        if (b2 != kDstSequinOffMark) return false;
        out.code = kTapeNoFunction;
        return true;
    }
    switch (b2) {
    case 0xA3: st.s = 1; out.code = kTapeNoFunction; return true;
    case 0xB3:
        out.code = st.s == 2 ? kTapeSequinOff : kTapeNoFunction;
        st.s = 0;
        return true;
    case 0xE3: case 0xD3:
        if (st.s > 0) {
            out.code = b2 == 0xE3 ? kTapeSequinOn : kTapeSequin2;
            st.s = 2;
        } else {
            out.code = kTapeNoFunction;
        }
        return true;
    default: return false;
    }
}

// ---- DSB and DSZ ----

int Signed(BYTE size, bool negative) { return negative ? -static_cast<int>(size) : static_cast<int>(size); }

// DSB and DSZ records: a control byte with bit 7 set and two move sizes
// below 128; all three zero is the pause.
enum SizeRecord { kSizeInvalid, kSizePause, kSizeMove };
SizeRecord DecodeSizeRecord(BYTE control, BYTE xSize, BYTE ySize, bool xNegative, bool yNegative, TapeRecord& out) {
    out = TapeRecord();
    if (control == 0 && xSize == 0 && ySize == 0) {
        out.code = kTapePause;
        return kSizePause;
    }
    if (!(control & 0x80) || (xSize & 0x80) || (ySize & 0x80)) return kSizeInvalid;
    out.dx = Signed(xSize, xNegative);
    out.dy = -Signed(ySize, yNegative);
    return kSizeMove;
}

// ---- EXP ----

constexpr BYTE kExpEscape = 0x80;
constexpr BYTE kExpEndOfFile = 0x1A;

int SignedByte(BYTE b) { return static_cast<int>(static_cast<signed char>(b)); }

// A move of two signed bytes. Behind the escape and its code, 0x80 is a
// move of -128 like any other byte value.
void ExpMove(BYTE d1, BYTE d2, TapeRecord& out) {
    out.dx = SignedByte(d1);
    out.dy = -SignedByte(d2);
}

bool IsExpJumpCode(BYTE c) { return c == 0x02 || c == 0x04 || c == 0x06; }

// 0x80 0x80 e and a skipped byte: a command where the needle stands. What
// follows is a record of its own: two plain bytes are the stitch they say,
// and a jump record (80 04 dx dy, as writers put it after a trim) moves
// after the command, so a trim cuts before the jump away.
TapeReadResult ReadExpCommand(const BYTE* buf, int length, int* position, TapeRecord& out) {
    const int p = *position;
    if (p + 3 >= length) return kTapeRecordCutOff;
    const BYTE e = buf[p + 2];
    out.jump = 1;
    switch (e) {
    case 1: out.code = kTapeSequinOn; g_expDevice = kDeviceSequin; break;
    case 2: out.code = kTapeCutUpper; break;
    case 4: case 7: out.code = kTapeTrim; break;
    case 5: out.code = kTapeBorerOn; g_expDevice = kDeviceBorer; break;
    case 6: out.code = g_expDevice == kDeviceBorer ? kTapeBorerOff : kTapeSequinOff; break;
    default: out.code = kTapeNoFunction; break;
    }
    *position = p + 4;
    return kTapeRecordRead;
}

// ---- REC, ARC ----

constexpr BYTE kRecMarkEnd = 0x32;   // "2"
constexpr BYTE kRecMarkStop = 0x31;  // "1"
constexpr BYTE kRecMarkTail = 0x75;  // "u"

int Int16(BYTE lo, BYTE hi) { return static_cast<int>(static_cast<std::int16_t>(lo | (hi << 8))); }

// A command record; false for a stitch.
bool DecodeRecCommand(const BYTE* r, TapeRecord& out) {
    if (r[0] != 0 || r[3] != kRecMarkTail) return false;
    if (r[1] == 0 && r[2] == kRecMarkEnd) {
        out.code = kTapeEnd;
        return true;
    }
    if (r[2] != kRecMarkStop) return false;
    if (r[1] == 0) {
        out.code = kTapeStop;
    } else {
        out.code = kTapeColorChange;
        out.needle = r[1] - 1;
    }
    return true;
}

// ---- two-byte formats ----

constexpr BYTE kTwoByteEnd = 0x80;
constexpr BYTE kTwoByteColour = 0x81;
constexpr BYTE kTwoByteJump = 0x82;
constexpr int kColourCounterWrap = 100;
// Positions beyond this many 0.1 mm from the start are not plausible stitch
// data; they end the reading so that no coordinate can overflow.
constexpr long long kMaxTwoByteExtent = (1LL << 28) / 10;

BYTE ByteAt(const BYTE* buf, int i, bool flip) { return flip ? static_cast<BYTE>(buf[i] - 128) : buf[i]; }

}  // namespace

// ---- device state ----

TapeDevice GetTapeDevice(int format) { return format == kFormatExp ? g_expDevice : g_dszDevice; }

void ResetTapeDevices() {
    g_dszDevice = kDeviceBorer;
    g_expDevice = kDeviceBorer;
}

// ---- DST ----

bool DecodeDstRecord(BYTE b0, BYTE b1, BYTE b2, TapeRecord& out, DstSequinState& st) {
    out = TapeRecord();
    bool jump = false;
    if (DecodeDstMove(b0, b1, b2, DstSequinDropPending(st), out.dx, out.dy, jump)) {
        out.code = jump ? kTapeJump : kTapeStitch;
        return true;
    }
    if (b0 == 0 && b1 == 0 && b2 == 0) {
        out.code = kTapePause;
        return true;
    }
    // The end record and the sequin records of the A convention do not move.
    // A widely used writer ends its files with 00 00 8D (and a terminator
    // A1 00 00): bytes that are no record otherwise, read as its end record.
    if (b2 == 0xF3 || (b0 == 0 && b1 == 0 && b2 == kDstEndRecordOfOneWriter)) {
        out.code = kTapeEnd;
        return true;
    }
    if (DecodeDstAConvention(b0, b1, b2, out, st)) return true;
    const bool valid = DstRecordMove(b0, b1, b2, out.dx, out.dy);
    if ((b2 & 0x03) != 0x03 || !valid) return false;
    if (b0 == 0 && b1 == 0 && (b2 == 0x03 || b2 == 0x83)) {
        out.code = b2 == 0x03 ? kTapeEmptyStitch : kTapeEmptyJump;
        return true;
    }
    switch (b2 & 0xC3) {
    case 0x43:
        if (AutoConvention(st)) st.mode = 0;
        out.code = kTapeNoFunction;
        if (st.mode == 0) {
            if (st.s == 0) {
                st.s = 1;
            } else if (st.s == 2) {
                out.code = kTapeSequinOff;
                st.s = 0;
            } else {
                st.s = 0;
            }
        }
        return true;
    case 0xC3: out.code = out.Moves() ? kTapeStopThenStitch : kTapeStop; return true;
    case 0x83:
        // A jump that moves, also one of 8.1 mm along one axis (00 00 87,
        // 8B, 93, A3): every writer makes such jumps.
        if (out.Moves()) {
            if (DstSequinDropPending(st)) {
                out.code = kTapeSequinOn;
                st.s = 2;
            } else {
                out.code = kTapeJump;
            }
            return true;
        }
        break;
    default: break;
    }
    out.code = kTapeStitch;
    return true;
}

TapeReadResult ReadDstRecord(const BYTE* buf, int length, int dataStart, int* position, TapeRecord& out,
                             DstSequinState& st) {
    const int p = *position;
    if (!buf || p < 0 || p >= length) return kTapeRecordNone;
    if (p >= length - 2) return kTapeRecordCutOff;
    // The records before the first A3 or B3 hold no A3: the search for the
    // first section may begin there, and a file without either costs none.
    const bool aOrBMark = buf[p] == 0 && buf[p + 1] == 0 && (buf[p + 2] == 0xA3 || buf[p + 2] == kDstSequinOffMark);
    if (st.configured == 2 && st.aSectionFrom == kDstSectionNotSought && aOrBMark)
        st.aSectionFrom = FindDstSequinSection(buf, length, p);
    st.aReached = st.aSectionFrom >= 0 && p >= st.aSectionFrom;
    if (!DecodeDstRecord(buf[p], buf[p + 1], buf[p + 2], out, st)) return kTapeRecordInvalid;
    const bool emptyJump = buf[p] == 0 && buf[p + 1] == 0 && buf[p + 2] == 0x83;
    const bool afterJumpBits = p - 3 >= dataStart && p >= 3 && (buf[p - 1] & 0x83) == 0x83;
    out.zeroJump = emptyJump && !afterJumpBits ? 1 : 0;
    if (out.code == kTapeStop) out.code = kTapeColorChange;
    *position = p + 3;
    return kTapeRecordRead;
}

int FindDstSequinSection(const BYTE* buf, int length, int start) {
    if (!buf || start < 0) return -1;
    // The records read under the A convention itself: a drop counts only
    // after an A3, and a B3 closes a section only after a drop.
    DstSequinState st;
    st.configured = st.mode = 1;
    int lastOn = -1, opened = -1;
    for (int p = start; p < length - 2; p += 3) {
        const BYTE b0 = buf[p], b1 = buf[p + 1], b2 = buf[p + 2];
        // Stitches and jumps, most of a file, change no sequin state.
        int dx = 0, dy = 0;
        bool jump = false;
        if (DecodeDstMove(b0, b1, b2, false, dx, dy, jump)) continue;
        const int before = st.s;
        TapeRecord r;
        if (!DecodeDstRecord(b0, b1, b2, r, st)) return -1;
        if ((b0 | b1) != 0) continue;
        if (b2 == 0xA3) lastOn = p;
        if ((r.code == kTapeSequinOn || r.code == kTapeSequin2) && before == 1 && opened < 0) opened = lastOn;
        if (r.code == kTapeSequinOff) return opened;
    }
    return -1;
}

// ---- DSB ----

bool DecodeDsbRecord(BYTE b0, BYTE b1, BYTE b2, TapeRecord& out) {
    const SizeRecord form = DecodeSizeRecord(b0, b2, b1, (b0 & 0x20) != 0, (b0 & 0x40) != 0, out);
    if (form != kSizeMove) return form == kSizePause;
    const bool moves = out.Moves();
    if (b0 & 0x10) {
        out.code = kTapeEnd;
    } else if (b0 & 0x08) {
        const int n = b0 & 0x07;
        if (n == 0) {
            out.code = moves ? kTapeStopThenStitch : kTapeStop;
        } else {
            out.code = moves ? kTapeStitchThenColorChange : kTapeColorChange;
            out.needle = n - 1;
        }
    } else if (b0 & 0x01) {
        out.code = moves ? kTapeJump : kTapeEmptyJump;
    } else {
        out.code = moves ? kTapeStitch : kTapeEmptyStitch;
    }
    return true;
}

// ---- DSZ ----

bool DecodeDszRecord(BYTE b0, BYTE b1, BYTE b2, TapeRecord& out) {
    const SizeRecord form = DecodeSizeRecord(b2, b1, b0, (b2 & 0x40) != 0, (b2 & 0x20) != 0, out);
    if (form != kSizeMove) return form == kSizePause;
    out.jump = b2 & 0x01;
    const int f = b2 & 0x9E;
    switch (f) {
    case 0x90: out.code = kTapeEnd; break;
    case 0x82: out.code = kTapeStop; break;
    case 0x84: case 0x86: case 0x88: case 0x8A: case 0x8C: case 0x8E:
        out.code = kTapeColorChange;
        out.needle = (f - 0x84) / 2;
        break;
    case 0x92: out.code = kTapeColorChange; out.needle = 6; break;
    case 0x9C: out.code = kTapeBorerOn; g_dszDevice = kDeviceBorer; break;
    case 0x9E: out.code = g_dszDevice == kDeviceBorer ? kTapeBorerOff : kTapeSequinOff; break;
    case 0x94: out.code = kTapeSequinOn; g_dszDevice = kDeviceSequin; break;
    case 0x9A: out.code = kTapeTrim; break;
    case 0x96: out.code = kTapeCutUpper; break;
    default: out.code = out.jump ? kTapeJump : kTapeStitch; break;
    }
    return true;
}

// ---- three-byte readers ----

namespace {

template <class Decode>
TapeReadResult ReadThreeByte(const BYTE* buf, int length, int* position, Decode&& decode) {
    const int p = *position;
    if (!buf || p < 0 || p >= length) return kTapeRecordNone;
    if (p >= length - 2) return kTapeRecordCutOff;
    if (!decode(buf[p], buf[p + 1], buf[p + 2])) return kTapeRecordInvalid;
    *position = p + 3;
    return kTapeRecordRead;
}

}  // namespace

TapeReadResult ReadDsbRecord(const BYTE* buf, int length, int* position, TapeRecord& out) {
    return ReadThreeByte(buf, length, position, [&](BYTE a, BYTE b, BYTE c) { return DecodeDsbRecord(a, b, c, out); });
}

TapeReadResult ReadDszRecord(const BYTE* buf, int length, int* position, TapeRecord& out) {
    return ReadThreeByte(buf, length, position, [&](BYTE a, BYTE b, BYTE c) { return DecodeDszRecord(a, b, c, out); });
}

// ---- EXP ----

TapeReadResult ReadExpRecord(const BYTE* buf, int length, int* position, TapeRecord& out) {
    out = TapeRecord();
    const int p = *position;
    if (!buf || p < 0 || p >= length) return kTapeRecordNone;
    // Some writers end the file with the byte 1A: no record is cut off.
    if (p == length - 1) return buf[p] == kExpEndOfFile ? kTapeRecordNone : kTapeRecordCutOff;
    const BYTE d1 = buf[p], d2 = buf[p + 1];
    if (d1 != kExpEscape) {
        if (d2 == kExpEscape) {
            out.code = kTapeNoFunction;
        } else {
            out.code = kTapeStitch;
            ExpMove(d1, d2, out);
        }
        *position = p + 2;
        return kTapeRecordRead;
    }
    if (d2 == kExpEscape) return ReadExpCommand(buf, length, position, out);
    if (p + 3 >= length) return kTapeRecordCutOff;
    ExpMove(buf[p + 2], buf[p + 3], out);
    out.jump = 1;
    const BYTE c = d2;
    if (IsExpJumpCode(c)) {
        out.code = kTapeJump;
    } else if (c == 0x01) {
        // What other writers write for a colour change: the machine stops
        // for the next thread.
        out.code = kTapeColorChange;
        out.nextColour = 1;
    } else if ((c & 1) && c >= 0x03 && c <= 0x0F) {
        out.code = kTapeColorChange;
        out.needle = (c - 1) / 2 - 1;
    } else {
        out.code = kTapeNoFunction;
    }
    *position = p + 4;
    return kTapeRecordRead;
}

// ---- REC and ARC ----

TapeReadResult ReadRecRecord(const BYTE* buf, int length, int* position, TapeRecord& out) {
    out = TapeRecord();
    const int p = *position;
    if (!buf || p < 0 || p >= length) return kTapeRecordNone;
    if (p >= length - 3) return kTapeRecordCutOff;
    const BYTE* r = buf + p;
    if (!DecodeRecCommand(r, out)) {
        out.code = kTapeStitch;
        out.dx = Int16(r[0], r[1]);
        out.dy = -Int16(r[2], r[3]);
    }
    *position = p + 4;
    return kTapeRecordRead;
}

TapeReadResult ReadArcRecord(const BYTE* buf, int length, int* position, TapeRecord& out) {
    out = TapeRecord();
    const int p = *position;
    if (!buf || p < 0 || p >= length) return kTapeRecordNone;
    if (p >= length - 3) return kTapeRecordCutOff;
    const BYTE* r = buf + p;
    if (!DecodeRecCommand(r, out)) {
        double a = Int16(r[0], r[1]);
        double b = Int16(r[2], r[3]);
        if (!ConvertArcAngles(a, b)) return kTapeRecordInvalid;
        out.code = kTapeStitch;
        out.dx = static_cast<int>(a >= 0 ? a + 0.500001 : a - 0.500001);
        out.dy = -static_cast<int>(b >= 0 ? b + 0.500001 : b - 0.500001);
    }
    *position = p + 4;
    return kTapeRecordRead;
}

bool ConvertArcAngles(double& a, double& b) {
    if (a == 0.0 && b == 0.0) return true;
    const double alpha = -a * 0.000356999 - 0.147084;
    const double beta = -b * 0.000471239 - 0.114503;
    const double ex = 2500.0 * std::cos(beta), ey = 2500.0 * std::sin(beta);
    const double fx = 6000.0 - 3300.0 * std::sin(alpha), fy = 1950.0 + 3300.0 * std::cos(alpha);
    const double w = ex - fx;
    if (std::fabs(w) <= 1e-15) return false;
    const double k = (ey - fy) / w;
    const double P = (ex * ex + ey * ey - 14250000.0 - fx * fx - fy * fy) / 2.0 / w;
    const double u = P - ex;
    const double K = k * k + 1.0;
    const double Bq = -2.0 * (u * k + ey);
    const double D = Bq * Bq - 4.0 * K * (u * u + ey * ey - 5500.0 * 5500.0);
    if (D < 0.0 || std::fabs(2.0 * K) <= 1e-15) return false;
    const double y = (std::sqrt(D) - Bq) / (2.0 * K);
    const double x = P - k * y;
    a = 2483.63 - x;
    b = 5214.237 - y;
    return true;
}

// ---- record start ----

int FindRecordStart(int format, const BYTE* buffer, int length, int start, int dstConvention) {
    if (start < 0) start = 0;
    if (!buffer || length < 3 || start >= length - 2) return -1;
    auto valid = [&](int at) {
        TapeRecord r;
        const BYTE b0 = buffer[at], b1 = buffer[at + 1], b2 = buffer[at + 2];
        if (format == 2200) {
            DstSequinState st;
            st.configured = st.mode = dstConvention;
            return DecodeDstRecord(b0, b1, b2, r, st);
        }
        if (format == 2201) return DecodeDsbRecord(b0, b1, b2, r);
        // The scan must not switch the program's device.
        const TapeDevice kept = g_dszDevice;
        const bool ok = DecodeDszRecord(b0, b1, b2, r);
        g_dszDevice = kept;
        return ok;
    };
    int best = -1;
    for (int align = start; align < start + 3; ++align) {
        for (int at = align; at < length - 2; at += 3) {
            if (!valid(at)) continue;
            if (at == align) return at;
            if (best < 0 || at < best) best = at;
            break;
        }
    }
    return best >= 0 ? best : start;
}

// ---- two-byte formats ----

TapeReadResult DecodeTwoByteRecords(const BYTE* buf, int length, bool flip, CStitchRecordArray& out,
                                    int* stoppedAt) {
    int p = 0;
    int colour = 0;
    bool leading = true;
    bool previousMoved = false;
    long long x = 0, y = 0;
    TapeReadResult why = kTapeRecordNone;
    auto add = [&](int kind, int code, int dx, int dy) {
        StitchRecord r;
        StitchRecord::Init(r, kind, code, colour);
        r.x = dx;
        r.y = dy;
        out.Add(r);
    };
    while (buf && p < length - 1) {
        const BYTE d1 = ByteAt(buf, p, flip), d2 = ByteAt(buf, p + 1, flip);
        if (d1 == kTwoByteEnd && d2 == kTwoByteEnd) break;
        if (d1 == kTwoByteColour && d2 == kTwoByteColour) {
            add(kPointFunctionCode, kCodeColorChange, 0, 0);
            colour = (colour + 1) % kColourCounterWrap;
            previousMoved = false;
            p += 2;
            continue;
        }
        int dx = 0, dy = 0;
        int kind = kPointStitch, code = kCodeNone;
        int size = 2;
        if (d1 == kTwoByteJump && d2 == kTwoByteJump) {
            if (p + 5 >= length) {
                why = kTapeRecordCutOff;
                break;
            }
            dx = Int16(ByteAt(buf, p + 3, flip), ByteAt(buf, p + 2, flip));
            dy = -Int16(ByteAt(buf, p + 5, flip), ByteAt(buf, p + 4, flip));
            kind = kPointJump;
            if (leading && previousMoved) leading = false;
            size = 6;
        } else {
            dx = SignedByte(d1);
            dy = -SignedByte(d2);
            if (leading) {
                if (dx == 0 && dy == 0) {
                    kind = kPointFunctionCode;
                    code = kCodeEmptyStitch;
                } else {
                    leading = false;
                }
            }
        }
        if (std::llabs(x + dx) > kMaxTwoByteExtent || std::llabs(y + dy) > kMaxTwoByteExtent) {
            why = kTapeRecordInvalid;
            break;
        }
        x += dx;
        y += dy;
        add(kind, code, dx, dy);
        previousMoved = dx != 0 || dy != 0;
        p += size;
    }
    if (why == kTapeRecordNone && buf && p == length - 1) why = kTapeRecordCutOff;
    if (stoppedAt) *stoppedAt = p;
    return why;
}
