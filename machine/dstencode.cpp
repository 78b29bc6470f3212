#include "machine/dstencode.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "foundation/memarena.h"
#include "geometry/distance.h"
#include "machine/outputparams.h"
#include "platform/base/vectorstate.h"

namespace {
using R = StitchRecord;

constexpr unsigned char kEscJump = 0x84;
constexpr unsigned char kEscSlowStitch = 0x87;
constexpr unsigned char kEscEmpty = 0x01;
constexpr unsigned char kEscStop = 0x02;
constexpr unsigned char kEscBorerOn = 0x09;
constexpr unsigned char kEscSequin = 0x0A;
constexpr unsigned char kEscSequinOff = 0x0B;
constexpr unsigned char kEscUpperTrim = 0x0D;
constexpr unsigned char kEscEndAuto = 0x0F;
constexpr unsigned char kEscEnd = 0x10;
constexpr unsigned char kEscColourBase = 0x20;
constexpr unsigned char kEscModeBase = 0x60;
constexpr int kColourSlots = 7;
constexpr int kMaxColours = 100;
constexpr int kPieceLength = 119;  // a long move is cut into pieces of at most this
constexpr int kCodeSlowOn = 11;
constexpr int kCodeSlowOff = 12;

// Byte 2 of a DST record: the function of the record.
constexpr unsigned char kDstStitch = 0x03;
constexpr unsigned char kDstJump = 0x83;
constexpr unsigned char kDstStop = 0xC3;
constexpr unsigned char kDstSequin = 0x43;
constexpr unsigned char kDstEnd = 0xF3;

bool IsSequinDropCode(int code) { return code == 15 || code == 51 || (code >= 54 && code <= 57) || code == 83; }

// Writes bytes at the arena top without taking them one unit at a time:
// nothing else allocates while a step runs, so the room is checked against
// the free size and taken once at the end.
class ArenaWriter {
public:
    explicit ArenaWriter(CMemArena& arena)
        : m_arena(arena), m_start(static_cast<char*>(arena.Alloc(0, 1))), m_at(m_start),
          m_end(m_start + arena.GetFreeSize()) {}
    char* Take(int n) {
        if (m_end - m_at < n) m_arena.Exhausted(1, static_cast<std::uint64_t>(n));
        char* p = m_at;
        m_at += n;
        return p;
    }
    void GiveBack(int n) { m_at -= n; }
    char* Start() const { return m_start; }
    int Length() const { return static_cast<int>(m_at - m_start); }
    // Takes what was written from the arena.
    void Commit() { m_arena.Alloc(static_cast<size_t>(Length()), 1); }

private:
    CMemArena& m_arena;
    char* m_start;
    char* m_at;
    char* m_end;
};

class StreamWriter {
public:
    explicit StreamWriter(CMemArena& arena) : m_out(arena) {}
    void Put(unsigned char a, unsigned char b) {
        char* p = m_out.Take(2);
        p[0] = static_cast<char>(a);
        p[1] = static_cast<char>(b);
    }
    void Put(unsigned char a, unsigned char b, int dx, int dy) {
        char* p = m_out.Take(4);
        p[0] = static_cast<char>(a);
        p[1] = static_cast<char>(b);
        p[2] = static_cast<char>(dx);
        p[3] = static_cast<char>(dy);
    }
    void Move(int dx, int dy) { Put(static_cast<unsigned char>(dx), static_cast<unsigned char>(dy)); }
    char* Start() const { return m_out.Start(); }
    int Length() const { return m_out.Length(); }
    void Commit() { m_out.Commit(); }

private:
    ArenaWriter m_out;
};

// The escape code of a function-code record; 0 for none. ends: the code ends
// the design.
unsigned char CodeEscape(int code, int colourSlot, bool& ends) {
    ends = false;
    switch (code) {
    case 1: return kEscEmpty;
    case 3:
    case 9: return kEscStop;  // a pause a user inserts anywhere: the machine stops, the design goes on
    case 4: return static_cast<unsigned char>(kEscColourBase + colourSlot);
    case 8: ends = true; return kEscEnd;
    case 13: return kEscBorerOn;
    case 14:
    case 16: return kEscSequinOff;
    case 17: return kEscUpperTrim;
    case 20:
    case 21:
    case 22:
    case 23: return static_cast<unsigned char>(kEscModeBase + code - 20);
    default: return IsSequinDropCode(code) ? kEscSequin : 0;
    }
}

// Writes the move from p to the record's position: pieces of at most 119
// units as jumps, then the last piece as a stitch (slow: with its escape) or
// as one more jump.
template <class Writer>
void WriteMove(Writer& w, POINT& p, const StitchRecord& r, bool jump, bool slow) {
    const int dx = r.x - p.x, dy = p.y - r.y;
    auto last = [&](int ddx, int ddy) {
        if (jump) w.Put(kStreamEscape, kEscJump, ddx, ddy);
        else if (slow) w.Put(kStreamEscape, kEscSlowStitch, ddx, ddy);
        else w.Move(ddx, ddy);
    };
    if (std::abs(dx) <= kDstMaxMove && std::abs(dy) <= kDstMaxMove) {
        last(dx, dy);
        p = POINT{r.x, r.y};
        return;
    }
    const int pieces = std::max(1, (std::max(std::abs(dx), std::abs(dy)) + kPieceLength - 1) / kPieceLength);
    POINT from = p;
    for (int k = 1; k < pieces; ++k) {
        const POINT at = InterpolatePoint(p.x, p.y, r.x, r.y, double(k) / pieces);
        w.Put(kStreamEscape, kEscJump, at.x - from.x, from.y - at.y);
        from = at;
    }
    last(r.x - from.x, from.y - r.y);
    p = POINT{r.x, r.y};
}

// Balanced-ternary digits (weights 1, 3, 9, 27, 81) of v in -121..121.
constexpr void TernaryDigits(int v, int digits[5]) {
    for (int i = 0; i < 5; ++i) {
        const int r = ((v % 3) + 3) % 3;
        digits[i] = r == 2 ? -1 : r;
        v = (v - digits[i]) / 3;
    }
}

// Bits of the digits of x and y per weight: {byte, +bit, -bit}.
struct DigitBits {
    int byte;
    unsigned char plus;
    unsigned char minus;
};
constexpr DigitBits kXBits[5] = {{0, 0x01, 0x02}, {1, 0x01, 0x02}, {0, 0x04, 0x08}, {1, 0x04, 0x08}, {2, 0x04, 0x08}};
constexpr DigitBits kYBits[5] = {{0, 0x80, 0x40}, {1, 0x80, 0x40}, {0, 0x20, 0x10}, {1, 0x20, 0x10}, {2, 0x20, 0x10}};

// The three bytes of one axis for every byte of a stream move (a signed
// byte, clamped to the largest move), indexed by the raw byte: encoding a
// million records then needs neither sign extension nor clamping.
struct AxisTable {
    unsigned char bits[256][3];
};
constexpr AxisTable MakeAxisTable(const DigitBits (&layout)[5]) {
    AxisTable t{};
    for (int raw = 0; raw < 256; ++raw) {
        const int v = std::clamp(static_cast<int>(static_cast<signed char>(raw)), -kDstMaxMove, kDstMaxMove);
        int digits[5] = {};
        TernaryDigits(v, digits);
        for (int i = 0; i < 5; ++i)
            if (digits[i]) t.bits[raw][layout[i].byte] |= digits[i] > 0 ? layout[i].plus : layout[i].minus;
    }
    return t;
}
constexpr AxisTable kXAxis = MakeAxisTable(kXBits);
constexpr AxisTable kYAxis = MakeAxisTable(kYBits);

// A DST record of the move of two stream bytes with the given function byte.
void PutMoveRecord(unsigned char dx, unsigned char dy, unsigned char function, char* out3) {
    const unsigned char* x = kXAxis.bits[dx];
    const unsigned char* y = kYAxis.bits[dy];
    out3[0] = static_cast<char>(x[0] | y[0]);
    out3[1] = static_cast<char>(x[1] | y[1]);
    out3[2] = static_cast<char>(x[2] | y[2] | function);
}

// Length of the stream unit at p (0: skipped escape of 2 bytes).
int UnitLength(const unsigned char* p, int& skip) {
    skip = 0;
    if (p[0] != kStreamEscape) return 2;
    const unsigned char c = p[1];
    if (c == kEscJump || c == kEscSlowStitch) return 4;
    const bool known = c == kEscEmpty || c == kEscStop || c == 0x05 || (c >= kEscBorerOn && c <= kEscUpperTrim) ||
                       c == kEscEndAuto || c == kEscEnd || (c >= 0x21 && c <= 0x27) ||
                       (c >= kEscModeBase && c <= kEscModeBase + 3);
    if (!known) skip = 1;
    return 2;
}
}  // namespace

namespace {

// The stream units of the records, in order, handed to w (a StreamWriter or
// a DstWriter).
template <class Writer>
void WriteUnits(Writer& w, const StitchRecord* records, int count) {
    int colourIndex[256];
    std::fill(colourIndex, colourIndex + 256, -1);
    for (int i = 0, colours = 0; i < count && colours < kMaxColours; ++i)
        if (colourIndex[records[i].value] < 0) colourIndex[records[i].value] = colours++;

    POINT p{records[0].x, records[0].y};
    bool slow = false, ended = false;
    for (int i = 0; i < count; ++i) {
        const StitchRecord& r = records[i];
        if (R::IsDeleted(r)) continue;
        if (r.kind == 0 || r.kind == 1) {
            WriteMove(w, p, r, r.kind == 1, slow);
            // A sequin drop carried on the stitch follows it.
            if (r.kind == 0 && IsSequinDropCode(r.code)) w.Put(kStreamEscape, kEscSequin);
            continue;
        }
        if (r.kind != 255) continue;
        if (r.code == kCodeSlowOn || r.code == kCodeSlowOff) {
            slow = r.code == kCodeSlowOn;
            continue;
        }
        if (r.code == 2) {
            w.Put(kStreamEscape, kEscJump, 0, 0);
            continue;
        }
        const int slot = std::max(colourIndex[r.value], 0) % kColourSlots + 1;
        bool ends = false;
        const unsigned char esc = CodeEscape(r.code, slot, ends);
        if (!esc) continue;
        w.Put(kStreamEscape, esc);
        ended = ended || ends;
    }
    if (!ended) w.Put(kStreamEscape, kEscEndAuto);
}

}  // namespace

int CountDstColourChanges(const StitchRecord* records, int count) {
    if (!records || count < 2) return 0;
    int changes = 0;
    for (int i = 0; i < count; ++i) {
        const StitchRecord& r = records[i];
        if (R::IsDeleted(r) || r.kind != 255) continue;
        bool ends = false;
        const unsigned char esc = CodeEscape(r.code, 1, ends);
        if (esc == kEscStop || (esc > kEscColourBase && esc <= kEscColourBase + kColourSlots)) ++changes;
    }
    return changes;
}

namespace {

// DST records of stream units: EncodeStream hands it the units of a whole
// stream, RecordsToDst each unit as it is made (the stream itself is never
// written then).
class DstWriter {
public:
    explicit DstWriter(CMemArena& arena) : m_out(arena) {}
    void Put(unsigned char a, unsigned char b) {
        const unsigned char unit[2] = {a, b};
        Unit(unit);
    }
    void Put(unsigned char a, unsigned char b, int dx, int dy) {
        const unsigned char unit[4] = {a, b, static_cast<unsigned char>(dx), static_cast<unsigned char>(dy)};
        Unit(unit);
    }
    void Move(int dx, int dy) { Put(static_cast<unsigned char>(dx), static_cast<unsigned char>(dy)); }
    char* Start() const { return m_out.Start(); }
    int Length() const { return m_out.Length(); }
    void Commit() { m_out.Commit(); }
    // The DST record of one whole stream unit, if it has one.
    void Unit(const unsigned char* u) {
        if (u[0] != kStreamEscape) {
            PutMoveRecord(u[0], u[1], kDstStitch, m_out.Take(3));
            return;
        }
        int skip = 0;
        UnitLength(u, skip);
        if (!skip && !EncodeDSTRecord(reinterpret_cast<const char*>(u), m_out.Take(3))) m_out.GiveBack(3);
    }

private:
    ArenaWriter m_out;
};

// The units of the records through a writer of kind Writer at the arena
// top: its bytes and their length; null with 0 for fewer than two records.
template <class Writer>
char* WriteRecords(const StitchRecord* records, int count, CMemArena& arena, int* byteCount) {
    if (byteCount) *byteCount = 0;
    if (!records || count < 2) return nullptr;
    // A record loop of a million turns, reached after Qt has drawn.
    stitchora::ClearUpperVectorState();
    Writer w(arena);
    WriteUnits(w, records, count);
    w.Commit();
    if (byteCount) *byteCount = w.Length();
    return w.Start();
}

}  // namespace

char* RecordsToStream(const StitchRecord* records, int count, const OutputParams*, CMemArena& arena,
                      int* byteCount) {
    return WriteRecords<StreamWriter>(records, count, arena, byteCount);
}

char* RecordsToDst(const StitchRecord* records, int count, const OutputParams*, CMemArena& arena, int* byteCount) {
    return WriteRecords<DstWriter>(records, count, arena, byteCount);
}

char* EncodeStream(int, CMemArena& arena, const char* stream, int length, int* byteCount) {
    stitchora::ClearUpperVectorState();
    DstWriter w(arena);
    const auto* s = reinterpret_cast<const unsigned char*>(stream);
    for (int at = 0; at < length;) {
        if (at + 2 > length) break;  // every unit has at least two bytes
        int skip = 0;
        const int len = UnitLength(s + at, skip);
        if (at + len > length) break;  // a unit cut short ends the stream
        w.Unit(s + at);
        at += len;
    }
    w.Commit();
    if (byteCount) *byteCount = w.Length();
    return w.Start();
}

int EncodeDSTRecord(const char* unit, char* out3) {
    const auto* u = reinterpret_cast<const unsigned char*>(unit);
    if (u[0] != kStreamEscape) {
        PutMoveRecord(u[0], u[1], kDstStitch, out3);
        return 1;
    }
    const unsigned char c = u[1];
    if (c == kEscJump || c == kEscSlowStitch || c == 0x82 || (c >= 0xA1 && c <= 0xA7)) {
        PutMoveRecord(u[2], u[3], c == kEscJump ? kDstJump : c == kEscSlowStitch ? kDstStitch : kDstStop, out3);
        return 1;
    }
    unsigned char function = 0;
    if (c == kEscEmpty) {
        function = kDstStitch;
    } else if (c == kEscStop || (c >= 0x21 && c <= 0x27)) {
        function = kDstStop;
    } else if (c == 0x05) {
        function = kDstJump;
    } else if (c == kEscSequin || c == kEscSequinOff) {
        function = kDstSequin;
    } else if (c == kEscEndAuto || c == kEscEnd) {
        function = kDstEnd;
    } else if (c >= kEscModeBase && c <= kEscModeBase + 3) {
        static constexpr unsigned char kModes[4] = {0xA3, 0xB3, 0xE3, 0xD3};
        function = kModes[c - kEscModeBase];
    } else {
        return 0;
    }
    out3[0] = out3[1] = 0;
    out3[2] = static_cast<char>(function);
    return 1;
}
