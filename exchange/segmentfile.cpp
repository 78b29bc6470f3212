// The older segment design: a record file of one fixed-size record per
// segment and a point file beside it with the outlines and stitches of all
// segments in record order. Coordinates are 16-bit values in 0.1 mm, read
// into design units relative to the file's origin offset.
//
// Both files are read whole into memory; every count read from them is
// bounded by the bytes that are there, so that no file can make the reader
// allocate or loop beyond its own length.
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "exchange/legacyimport.h"
#include "foundation/progress.h"
#include "foundation/restext.h"
#include "foundation/units.h"
#include "platform/base/file.h"
#include "stitch/functioncodes.h"

namespace {

constexpr UINT kSegLoadingText = 3677;  // "装载: %1"
constexpr int kSegRecordBytes = 48;
constexpr int kSegOldRecordBytes = 30;
constexpr int kSegTailBytes = 60;
// An outline slot with this x is an end mark, not a point; its y is read and ignored.
constexpr short kSegEndSlot = -30000;
constexpr int kSegSlotBlock = 100;
constexpr double kSegMaxStitch = 12.1;
// Larger files are no segment designs.
constexpr ULONGLONG kSegMaxFileBytes = 64ull << 20;

// The widths from the width-to-spacing table that follows the fixed spacing.
constexpr double kSegDensityTable[12][2] = {{2.0, 0.4}, {0.5, 0.52}, {1.0, 0.49}, {1.5, 0.48},
                                            {2.0, 0.46}, {3.0, 0.43}, {4.0, 0.40}, {5.0, 0.38},
                                            {6.0, 0.36}, {7.0, 0.35}, {8.0, 0.34}, {9.0, 0.33}};

// An empty file counts as read and leaves out empty, so callers must cope with zero bytes. A
// missing path, a failed open, a file over the size limit or a short read gives false; after a
// short read, out already has its full length.
bool ReadWholeSegFile(const char* path, std::vector<BYTE>& out) {
    CFile file;
    if (!path || !file.Open(path, CFile::modeRead | CFile::shareDenyNone)) return false;
    const ULONGLONG length = file.GetLength();
    if (length > kSegMaxFileBytes) return false;
    out.assign(static_cast<size_t>(length), 0);
    return length == 0 || file.Read(out.data(), static_cast<UINT>(length)) == length;
}

// The low byte comes first, and the cast to short brings back the sign: bytes 0xD0 0x8A give
// 0x8AD0, which is -30000.
short SegI16(const BYTE* at) { return static_cast<short>(at[0] | at[1] << 8); }
void SetSegI16(BYTE* at, short v) {
    at[0] = static_cast<BYTE>(v & 0xFF);
    at[1] = static_cast<BYTE>((v >> 8) & 0xFF);
}
signed char SegI8(const BYTE* at) { return static_cast<signed char>(at[0]); }

// A cursor over the point file: reads past its end give nothing.
class SegPointReader {
public:
    explicit SegPointReader(const std::vector<BYTE>& data) : m_data(data) {}
    size_t Position() const { return m_pos; }
    // The position may lie past the end: Left() then gives 0 and the next read fails.
    // ReadSegOutline relies on this when a record claims more slots than the file has.
    void Seek(size_t pos) { m_pos = pos; }
    size_t Left() const { return m_pos < m_data.size() ? m_data.size() - m_pos : 0; }
    bool I16(short& v) {
        if (Left() < 2) return false;
        v = SegI16(m_data.data() + m_pos);
        m_pos += 2;
        return true;
    }
    bool I8(signed char& v) {
        if (Left() < 1) return false;
        v = SegI8(m_data.data() + m_pos);
        m_pos += 1;
        return true;
    }

private:
    const std::vector<BYTE>& m_data;
    size_t m_pos = 0;
};

struct SegOrigin {
    int ox = 0;
    int oy = 0;
    // The subtraction is done in double, so extreme 16-bit coordinates cannot overflow, and
    // rounding comes last, after scaling.
    LegacyPoint Point(int x, int y) const {
        LegacyPoint p;
        p.x = RoundHalfAway((static_cast<double>(x) - ox) * LegacyImportState::kScale);
        p.y = RoundHalfAway((static_cast<double>(y) - oy) * LegacyImportState::kScale);
        return p;
    }
};

// Stored values from 0 to 300 mean no offset; others are taken relative to 300. So 120 gives 0,
// 450 gives 150 and -20 gives -320.
int SegOriginOffset(int v) { return v < 0 || v > 300 ? v - 300 : 0; }

bool IsRunType(int type) {
    return type == 1 || type == 21 || type == 41 || (type >= 61 && type <= 80) || type == 2 || type == 22 ||
           type == 42 || (type >= 81 && type <= 100);
}

// Expects a type that IsRunType accepts. The two forms of a run share a mode: 1 and 2 give 1, 61
// and 81 both give 4, 80 and 100 both give 23.
int RunModeOfType(int type) {
    switch (type) {
    case 1:
    case 2: return 1;
    case 21:
    case 22: return 2;
    case 41:
    case 42: return 3;
    default: return type <= 80 ? type - 57 : type - 77;
    }
}

// The density settings of a satin-family block at offset: mode 0 with the
// fixed spacing, then the width-to-spacing table.
void PutSegDensity(WSegment& s, int at, double spacing) {
    s.SetBlockInt(at, 0);
    s.SetBlockDouble(at + LegacyBlock::kDensitySpacing, spacing);
    s.SetBlockInt(at + LegacyBlock::kDensityCount, 12);
    // Each table row takes 16 bytes, two doubles side by side, so the block needs 192 bytes from
    // kDensityTable on.
    for (int i = 0; i < 12; ++i) {
        s.SetBlockDouble(at + LegacyBlock::kDensityTable + 16 * i, kSegDensityTable[i][0]);
        s.SetBlockDouble(at + LegacyBlock::kDensityTable + 16 * i + 8, kSegDensityTable[i][1]);
    }
}

// Which function-code kind a record type stands for; the toggle pairs the
// two forms of codes 38 and 39.
int RemapFunctionKind(int type, bool& toggle) {
    static constexpr struct {
        int type;
        int kind;
    } kRemap[] = {{-2, -2},   {-3, -3},   {-6, -6},   {-7, -7},   {-9, -9},   {-10, -10}, {-11, -11},
                  {-12, -12}, {-13, -13}, {-16, -16}, {-17, -17}, {-21, -22}, {-22, -54}, {-23, -25},
                  {-24, -57}, {-25, -7},  {-26, -7},  {-27, -21}, {-28, -53}, {-31, -23}, {-32, -55},
                  {-33, -46}, {-34, -78}, {-38, -56}, {-39, -81}, {-40, -82}, {-41, -83}, {-42, -84},
                  {-43, -85}, {-44, -86}};
    constexpr int kCode38 = -46, kCode39 = -78;
    if (type == -1) return -1;
    if (type == -33) toggle = true;
    if (type == -34) toggle = false;
    if (type == -14) {
        if (toggle) return LegacyBlock::kNoCodeKind;
        toggle = true;
        return kCode38;
    }
    if (type == -15) {
        if (!toggle) return LegacyBlock::kNoCodeKind;
        toggle = false;
        return kCode39;
    }
    for (const auto& r : kRemap)
        if (r.type == type) return r.kind;
    return LegacyBlock::kNoCodeKind;
}

// One outline of n slots into holes of the segment.
void ReadSegOutline(SegPointReader& in, int n, WSegment& segment, const SegOrigin& origin) {
    const size_t base = in.Position();
    if (n <= 0) return;
    // The slots that are there.
    const long long present = static_cast<long long>(in.Left() / 4);
    auto hole = std::make_unique<WHole>();
    // Stores the hole gathered so far and starts a fresh one. A hole without points is dropped, so
    // two end marks in a row or one in the last slot add nothing.
    auto finish = [&] {
        if (!hole->m_points.m_points.empty()) {
            hole->m_nCount = static_cast<int>(hole->m_points.m_points.size());
            segment.m_holes.AddTail(hole.release());
        }
        hole = std::make_unique<WHole>();
    };
    long long i = 0;
    while (i < n && i < present) {
        in.Seek(base + static_cast<size_t>(i) * 4);
        short x = 0, y = 0;
        in.I16(x);
        in.I16(y);
        if (x != kSegEndSlot) {
            hole->m_points.m_points.push_back(origin.Point(x, y));
            ++i;
            continue;
        }
        // Points of the outline that lie beyond its last full block of 100; 0 when it filled whole
        // blocks.
        const long long d = static_cast<long long>(hole->m_points.m_points.size()) % kSegSlotBlock;
        finish();
        if (i == n - 1) break;
        long long next = i + 1;
        // After an end mark the next outline starts at the next block of 100 slots, unless that
        // block would lie outside n; then it follows directly. With n = 250 and 30 points from
        // slot 0, the mark is at slot 30, d is 30 and reading goes on at 30 + 100 - 30 = 100. A
        // mark at slot 230 has no further block, so the next slot is 231.
        if (d != 0 && (i + 1) / kSegSlotBlock * kSegSlotBlock + kSegSlotBlock < n) next = i + kSegSlotBlock - d;
        i = next;
    }
    // Takes in an outline that ran to the last slot without an end mark.
    finish();
    // Moves past all n slots even if reading stopped early, because the next outline or the
    // stitches start there.
    in.Seek(base + static_cast<size_t>(n) * 4);
}

// The stitches of a segment, appended as points with flags 0.
int ReadSegStitches(SegPointReader& in, int count, WSegment& segment, const SegOrigin& origin) {
    if (count <= 0) return 0;
    int made = 0;
    short x = 0, y = 0;
    if (!in.I16(x) || !in.I16(y)) return 0;
    short px = 0, py = 0;
    // An x of -32766 or less marks an absent first stitch: no point is made and the steps start
    // from 0, 0.
    if (x > -32766) {
        px = x;
        py = y;
        segment.m_points.m_points.push_back(origin.Point(px, py));
        ++made;
    }
    for (int k = 1; k < count; ++k) {
        signed char b = 0;
        if (!in.I8(b)) break;
        short dx = 0, dy = 0;
        // A step is normally two signed bytes; -128 announces two 16-bit values instead. From 100,
        // 100 the bytes 5, -3 lead to 105, 97, while -128 followed by 300, -200 leads to 400,
        // -100.
        if (b == -128) {
            if (!in.I16(dx)) break;
            // A long step with this mark makes no point and does not move the position. Its second
            // value must still be read, or all later steps would be read two bytes off.
            if (dx <= -32766) {
                short skipped = 0;
                if (!in.I16(skipped)) break;
                continue;
            }
            if (!in.I16(dy)) break;
        } else {
            signed char c = 0;
            if (!in.I8(c)) break;
            dx = b;
            dy = c;
        }
        px = static_cast<short>(px + dx);
        py = static_cast<short>(py + dy);
        segment.m_points.m_points.push_back(origin.Point(px, py));
        ++made;
    }
    return made;
}

// Roles and flags of the outlines of a record of the given type.
void SetSegHoleRoles(WSegment& s, int type) {
    const bool satin = type == 4 || type == 17;
    int number = 0;
    for (POSITION pos = s.m_holes.GetHeadPosition(); pos; ++number) {
        const POSITION at = pos;
        auto* hole = static_cast<WHole*>(s.m_holes.GetNext(pos));
        // For types 4 and 17 the first two outlines stay as they are and each later one is split
        // into two-point cross lines. Five points give two cross lines, and the odd last point is
        // dropped.
        if (satin && number >= 2) {
            // Its point pairs become cross lines, each right after it.
            const auto points = hole->m_points.m_points;
            for (size_t k = 0; k + 1 < points.size(); k += 2) {
                auto rung = std::make_unique<WHole>();
                rung->m_nRole = WHole::kCrossLine;
                rung->m_points.m_points = {points[k], points[k + 1]};
                rung->m_nCount = 2;
                // pos already stands on the following hole, so the inserted cross lines are not
                // visited by this loop. As each goes directly after the old hole, they end up in
                // reverse order of their pairs.
                s.m_holes.InsertAfter(at, rung.release());
            }
            s.m_holes.RemoveAt(at);
            delete hole;
            continue;
        }
        if (type == 12) {
            if (number == 0) hole->m_bClosed = 1;
            else hole->m_nRole = 2;
        }
        if (type == 11 && number >= 1) hole->m_nRole = 1;
        if (type == 18 && number >= 2) hole->m_nRole = 2;
    }
    for (POSITION pos = s.m_holes.GetHeadPosition(); pos;) {
        auto* hole = static_cast<WHole*>(s.m_holes.GetNext(pos));
        if (type == 5 || type == 9 || type == 11 || type == 13) hole->m_bClosed = 1;
        auto& points = hole->m_points.m_points;
        const size_t n = points.size();
        // Flags alternate 0, 2 along the points. An even number of points would end on 2, so the
        // last is set back to 0 unless the hole is closed and has at least four points: four
        // points get 0, 2, 0, 0 when open and 0, 2, 0, 2 when closed.
        for (size_t k = 0; k < n; ++k) points[k].flags = (k % 2) ? 2 : 0;
        if (n > 0 && (n - 1) % 2 == 1 && !(hole->m_bClosed && n >= 4)) points[n - 1].flags = 0;
    }
}

// A point takes 8 bytes in the block, x and then y, which is why the second point of the direction
// line is written at offset + 8.
void PutSegPoint(WSegment& s, int offset, const LegacyPoint& p) {
    s.SetBlockInt(offset, p.x);
    s.SetBlockInt(offset + 4, p.y);
}

WHole* LastSegHole(WSegment& s) { return s.m_holes.IsEmpty() ? nullptr : static_cast<WHole*>(s.m_holes.GetTail()); }

// The fill's entry, exit and direction line by record type.
void SetSegFillGuides(WSegment& s, int type, const BYTE* record) {
    s.m_bFill = 1;
    const auto& pts = s.m_points.m_points;
    LegacyPoint entry, exit, from, to;
    if (!pts.empty()) {
        entry = pts.front();
        exit = pts.back();
        from = pts.back();
        to = from;
        to.x += 100;
    }
    // Direction from the last stitch to the one before it. With a single stitch both ends
    // coincide.
    auto backwards = [&] {
        if (pts.empty()) return;
        from = pts.back();
        to = pts.size() > 1 ? pts[pts.size() - 2] : pts.back();
    };
    // Changes the spacing ParseSegmentRecord stored, so this function may run only once per
    // segment.
    if (type == 13) s.SetBlockDouble(LegacyBlock::kTatamiSpacing, 2.0 * s.GetBlockDouble(LegacyBlock::kTatamiSpacing));
    if (type == 5) {
        if (s.m_holes.GetCount() >= 1) {
            auto* first = static_cast<WHole*>(s.m_holes.GetHead());
            // The direction line joins the last points of the first two holes. It has to be taken
            // before the merge below, which with exactly two holes removes the second and
            // lengthens the first.
            if (s.m_holes.GetCount() >= 2 && !first->m_points.m_points.empty()) {
                POSITION second = s.m_holes.GetHeadPosition();
                s.m_holes.GetNext(second);
                auto* next = static_cast<WHole*>(s.m_holes.GetAt(second));
                if (!next->m_points.m_points.empty()) {
                    from = first->m_points.m_points.back();
                    to = next->m_points.m_points.back();
                }
            }
            if (s.m_holes.GetCount() >= 2) {
                // The last hole's points are appended to the first, so holes of 10 and 8 points
                // leave one of 18. The ends of both parts get flag 0 first, which keeps the joint
                // plain. Holes between the first and the last are untouched.
                std::unique_ptr<WHole> last(static_cast<WHole*>(s.m_holes.RemoveTail()));
                auto& into = first->m_points.m_points;
                auto& moved = last->m_points.m_points;
                if (!into.empty()) into.front().flags = into.back().flags = 0;
                if (!moved.empty()) moved.front().flags = moved.back().flags = 0;
                into.insert(into.end(), moved.begin(), moved.end());
                first->m_nCount = static_cast<int>(into.size());
            }
        }
    } else if (type == 11 || type == 12) {
        backwards();
    } else if (type == 9 || type == 13) {
        WHole* last = LastSegHole(s);
        // A last hole of exactly two points is not an outline but the entry and exit; it is taken
        // out of the list so that it does not count as part of the shape.
        if (last && last->m_points.m_points.size() == 2) {
            entry = last->m_points.m_points[0];
            exit = last->m_points.m_points[1];
            delete s.m_holes.RemoveTail();
        }
        backwards();
    }
    PutSegPoint(s, LegacyBlock::kTatamiEntry, entry);
    PutSegPoint(s, LegacyBlock::kTatamiExit, exit);
    PutSegPoint(s, LegacyBlock::kTatamiDirection, from);
    PutSegPoint(s, LegacyBlock::kTatamiDirection + 8, to);
    (void)record;
}

// The fill-direction outline of fills and turning satins.
void AddSegFillDirection(WSegment& s, const BYTE* record) {
    auto hole = std::make_unique<WHole>();
    hole->m_nRole = WHole::kFillDirection;
    // Byte 38 adds 120ths of a row to the whole rows in byte 7: 4 and 60 make 4.5 rows, a density
    // of about 0.222.
    const double rows = record[7] + record[38] / 120.0;
    // A record without a row count gives no density rather than an infinite one.
    const double density = rows > 0.0 ? 1.0 / rows : 0.0;
    const int repeat = SegI8(record + 36) < 1 ? 1 : SegI8(record + 36);
    hole->SetFillDirection(record[5] * 0.1, density, density, repeat);
    s.m_holes.AddTail(hole.release());
}

}  // namespace

// Kinds from -1 upwards have no function code and give 255. Others are looked up by their low
// byte, so -46 is passed as 210.
int LegacySegmentFunctionCode(int kind) {
    if (kind >= -1) return 255;
    return LegacyCodeToFunctionCode(kind & 0xFF, 1) & 0xFF;
}

// Word 0 receives the mode and word 1 the count from byte 11; the sign of byte 39 picks mode 1, 2
// or 3. Words that are not needed are left alone, so the caller passes a zeroed buffer.
void ParseSegmentShortStitch(BYTE* settings, UINT settingsBytes, const BYTE* record) {
    const UINT words = settingsBytes / 4;
    auto put = [&](long long word, int v) {
        // Word numbers derive from the record's count, which may be negative or larger than the
        // buffer; a word outside the settings is dropped.
        if (word < 0 || word >= static_cast<long long>(words)) return;
        for (int i = 0; i < 4; ++i) settings[word * 4 + i] = static_cast<BYTE>(static_cast<unsigned>(v) >> (8 * i));
    };
    auto putDouble = [&](UINT offset, double v) {
        if (offset + 8 <= settingsBytes) std::memcpy(settings + offset, &v, 8);
    };
    const int count = SegI8(record + 11);
    // From 49 on there are no short stitches: mode 0 is set and the count is not stored.
    // ParseSegmentRecord uses exactly 49 to choose the jump satin.
    if (count >= 49) {
        put(0, 0);
        return;
    }
    put(1, count);
    const int offset1 = SegI8(record + 39);
    const int offset2 = SegI8(record + 40);
    if (offset1 == 0) {
        put(0, 1);
    } else if (offset1 > 0) {
        put(0, 2);
        // Value k sits in word k + 1.
        const int first = RoundHalfAway(offset1 * 0.01);
        const int last = RoundHalfAway(offset2 * 0.01);
        put(2, first);
        put(static_cast<long long>(count) + 2, last);
        if (count > 2) {
            const int between = RoundHalfAway((1.0 - first - last) / (count - 2));
            for (int k = 2; k <= count; ++k) put(k + 1, between);
        }
    } else {
        put(0, 3);
        // In place of values 7 to 10.
        putDouble(32, offset1 * -0.1);
        putDouble(40, offset2 * -0.1);
    }
}

// Byte 10 packs three fields: the mode in bits 0 to 2, the count in bits 3 to 5 and the second
// mode in bits 6 and 7. For 0x53 these are mode 3, count 2 and second mode 1. Earlier settings are
// always cleared; modes 0 and 5 to 7 fill no pattern.
void ParseSegmentPatterns(LegacyPatternSettings& settings, const BYTE* record) {
    const BYTE bits = record[10];
    settings = LegacyPatternSettings{};
    settings.mode = bits & 0x07;
    settings.secondMode = bits >> 6;
    auto pattern = [&](LegacyPatternSettings::Pattern& p, int offset) {
        static constexpr double kFactors[3] = {1.0, 0.5, 0.75};
        p.count = (bits >> 3) & 0x07;
        p.level = 1;
        // Bit 5 is the top bit of the count and forces count and level to 3, so the count never
        // exceeds the three lengths.
        if (bits & 0x20) p.count = p.level = 3;
        const double length = SegI16(record + offset);
        // The lengths are fractions of one stored value in hundredths: 400 with a count of 2 gives
        // 4.0 and 2.0.
        for (int i = 0; i < p.count && i < 3; ++i) p.lengths[i] = length * kFactors[i] * 0.01;
    };
    switch (settings.mode) {
    case 1:
        settings.value = record[9] * 0.01;
        settings.quarter = 0.25;
        pattern(settings.first, 30);
        break;
    case 2: pattern(settings.second, 32); break;
    case 3: pattern(settings.first, 30); break;
    case 4:
        pattern(settings.first, 30);
        pattern(settings.second, 32);
        break;
    default: break;
    }
}

// Fills the parameter block and also edits the record: for types without outlines the slot counts
// at bytes 20 and 22 are set to 0. ReadSegmentFile reads the outlines by those counts, so it must
// call this first. The result is the number of outline slots left.
int ParseSegmentRecord(BYTE* r, int recordSize, WSegment& s, int ox, int oy) {
    const int type = SegI8(r + 2);
    // Whole tenths in byte 3 and hundredths in byte 13: 4 and 5 give 0.45.
    const double spacing = r[3] * 0.1 + r[13] * 0.01;
    const double first = r[5] * 0.1;
    const double second = r[6] * 0.1;
    int kind = type;
    if (IsRunType(type)) {
        kind = WSegment::kRun;
        // A run has one outline only; the second count is cleared so that nothing is read for it.
        SetSegI16(r + 22, 0);
        s.SetBlockDouble(0, first);
        s.SetBlockDouble(8, kSegMaxStitch);
        s.SetBlockDouble(16, second);
        s.SetBlockInt(24, RunModeOfType(type));
        s.SetBlockInt(28, 1);
        s.SetBlockInt(32, 1);
    } else if (type == 3) {
        s.SetBlockDouble(0, spacing);
        s.SetBlockDouble(8, first);
        s.SetBlockDouble(16, kSegMaxStitch);
        s.SetBlockDouble(24, second);
        s.SetBlockInt(32, 1);
    } else if (type == 4 || type == 17 || type == 18) {
        kind = WSegment::kSatin;
        if (type == 4 && (r[35] & 0x04)) kind = WSegment::kTriangleSatin;
        // Tested after the triangle bit, so a record with both becomes a jump satin.
        if (type == 4 && SegI8(r + 11) == 49) kind = WSegment::kJumpSatin;
        if (kind == WSegment::kJumpSatin) {
            s.SetBlockDouble(0, kSegMaxStitch);
            s.SetBlockDouble(8, second);
            s.SetBlockDouble(16, 6.0);
            PutSegDensity(s, LegacyBlock::kJumpSatinDensity, spacing);
        } else {
            s.SetBlockInt(20, 1);
            s.SetBlockDouble(24, kSegMaxStitch);
            s.SetBlockDouble(32, second);
            PutSegDensity(s, LegacyBlock::kSatinDensity, spacing);
            BYTE settings[LegacyBlock::kShortStitchBytes] = {};
            ParseSegmentShortStitch(settings, sizeof settings, r);
            std::memcpy(s.m_block + LegacyBlock::kSatinShortStitch, settings, sizeof settings);
            if (s.GetBlockInt(LegacyBlock::kSatinShortStitch) != 0) s.SetBlockInt(WSegment::kSatinShortStitchFlag, 1);
            ParseSegmentPatterns(s.m_patterns, r);
            // Must follow ParseSegmentPatterns, which sets all pattern settings anew, the mode
            // included.
            if (type == 18) s.m_patterns.mode = 0;
        }
    } else if (type == 5 || type == 9 || type == 11 || type == 12 || type == 13) {
        kind = WSegment::kTatami;
        s.SetBlockDouble(LegacyBlock::kTatamiSpacing, spacing);
        s.SetBlockDouble(48, kSegMaxStitch);
        s.SetBlockDouble(56, second);
        s.SetBlockInt(64, 1);
        s.SetBlockDouble(72, 0.1);
        s.SetBlockDouble(80, 2.0);
        s.SetBlockDouble(88, 0.1);
        s.SetBlockDouble(96, 0.5);
    } else if (type == 6) {
        s.SetBlockDouble(0, kSegMaxStitch);
        s.SetBlockDouble(8, second);
        PutSegDensity(s, LegacyBlock::kTurningDensity, spacing);
        ParseSegmentPatterns(s.m_patterns, r);
    } else if (type == 7) {
        s.SetBlockDouble(0, kSegMaxStitch);
        s.SetBlockDouble(8, second);
    } else if (type == 8) {
        s.SetBlockDouble(0, kSegMaxStitch);
        s.SetBlockDouble(8, second);
        s.SetBlockDouble(16, spacing);
        s.SetBlockDouble(32, 0.1);
        s.SetBlockDouble(40, 2.0);
        s.SetBlockDouble(48, 0.1);
    } else if (type == 10) {
        // No outline slots are read for this type, but its kind stays positive, so its stitches
        // still are.
        SetSegI16(r + 20, 0);
        SetSegI16(r + 22, 0);
    } else if (type < 0) {
        // Function codes and single points carry no outline.
        SetSegI16(r + 20, 0);
        SetSegI16(r + 22, 0);
    } else if (type < 3) {
        SetSegI16(r + 20, 0);
        SetSegI16(r + 22, 0);
    }
    (void)recordSize;
    (void)ox;
    (void)oy;
    // Negative types keep their sign here; ReadSegmentFile takes a kind of 0 or less as a function
    // code or point and remaps it.
    s.m_nKind = static_cast<short>(kind);
    s.m_nStitchCount = SegI16(r + 16);
    return SegI16(r + 20) + SegI16(r + 22);
}

// Reads both files, works out the record layout from the first byte, then walks the records while
// one cursor moves through the point file. Segments are appended to those the import state already
// holds. Returns 0 only when either file cannot be read; the machine flag is set even then.
int ReadSegmentFile(const char* path) {
    LegacyImportState& state = GetLegacyImportState();
    state.bSegmentFileMachine = ReadLegacyMachineFlag();
    std::vector<BYTE> records, points;
    if (!ReadWholeSegFile(path, records) || !ReadWholeSegFile(SegmentPointFilePath(path), points)) return 0;
    CString text = LoadResString(kSegLoadingText, 0);
    text.Replace("%1", path);
    StatusProgressScope progress(text);
    state.totalLength = static_cast<long long>(records.size() + points.size());

    const long long length = static_cast<long long>(records.size());
    const int version = records.empty() ? 0 : records[0];
    // Versions below 2 have 30-byte records from the first byte on; the others put the version
    // byte before 48-byte records. The tail is 28 bytes, or 60 for version 4. A version 4 file of
    // 541 bytes thus holds (541 - 1 - 60) / 48 = 10 records.
    long long start = 1, size = kSegRecordBytes, tail = 28;
    if (version == 4) tail = 60;
    else if (version < 2) start = 0, size = kSegOldRecordBytes;
    // A file too short for its tail gives 0 or less here, and the record loop does not run.
    const long long count = (length - start - tail) / size;

    BYTE tailBytes[kSegTailBytes] = {};
    // The tail is aligned to the end of the buffer, so its last 28 bytes begin at offset 32 for
    // either length. If the file is shorter than its tail, the buffer stays zero.
    if (length >= tail) std::memcpy(tailBytes + kSegTailBytes - tail, records.data() + length - tail, tail);
    const int x0 = SegI16(tailBytes + 32 + 24), y0 = SegI16(tailBytes + 32 + 26);
    SegOrigin origin{SegOriginOffset(x0), SegOriginOffset(y0)};
    const LegacyPoint startPoint = origin.Point(SegI16(tailBytes + 32 + 6), SegI16(tailBytes + 32 + 8));
    state.header.SetInt(SegmentFileHeader::kStartX, startPoint.x);
    state.header.SetInt(SegmentFileHeader::kStartY, startPoint.y);

    SegPointReader in(points);
    int colour = 1;
    bool toggle = false;
    int running = 0;
    for (long long i = 0; i < count; ++i) {
        BYTE r[kSegRecordBytes] = {};
        std::memcpy(r, records.data() + start + i * size, static_cast<size_t>(size));
        // Brings a short record into the 48-byte layout. Its byte 12 holds two values: 0x52 leaves
        // 2 in byte 12 and puts 5, the hundredths of the spacing, in byte 13.
        if (size == kSegOldRecordBytes) {
            SetSegI16(r, SegI16(r) <= 0 ? -1 : 1);
            r[13] = static_cast<BYTE>(r[12] >> 4);
            r[12] &= 0x0F;
            SetSegI16(r + 30, -33);
            SetSegI16(r + 32, -33);
            std::memset(r + 34, 0, 8);
            std::memset(r + 44, 0, 4);
        }
        SetSegI16(r + 14, -1);
        SetSegI16(r + 24, -1);
        SetSegI16(r + 42, -1);
        const int type = SegI8(r + 2);
        auto segment = std::make_unique<WSegment>(WSegment::kRun);
        segment->m_nColour = static_cast<short>(colour);
        ParseSegmentRecord(r, static_cast<int>(size), *segment, origin.ox, origin.oy);
        if (segment->m_nKind == -7) {
            // The colour-change record itself already carries the new colour, as do the segments
            // after it. Colours run up to 99 and then go on from 0.
            colour = (colour + 1) % 100;
            segment->m_nColour = static_cast<short>(colour);
        }
        WSegment& s = *segment;
        if (s.m_nKind <= 0) {
            s.m_nKind = static_cast<short>(RemapFunctionKind(type, toggle));
            s.m_nStitchCount = 0;
            if (s.m_nKind == WSegment::kJumpPoint) {
                // Point records hold their coordinates in bytes 3 to 6, where other types keep
                // spacing and lengths.
                LegacyPoint p = origin.Point(SegI16(r + 3), SegI16(r + 5));
                p.flags = 1;
                s.m_points.m_points.push_back(p);
                s.m_nStitchCount = 1;
            }
        } else {
            // The point file stores the first outline, the second outline and the stitches of a
            // record in this order. Each read starts where the last one ended, so leaving one out
            // would shift every later segment.
            ReadSegOutline(in, SegI16(r + 20), s, origin);
            ReadSegOutline(in, SegI16(r + 22), s, origin);
            const bool plainRun = type == 1 || type == 21 || type == 41 || (type >= 61 && type <= 80) || type == 7;
            if (!plainRun) SetSegHoleRoles(s, type);
            if (s.m_nStitchCount > 0) {
                // Stitch numbers start at 1 and run through the whole file. The sum uses the
                // points really made: after a segment of 10 points the next one starts at 11.
                s.m_nFirstStitch = running + 1;
                running += ReadSegStitches(in, s.m_nStitchCount, s, origin);
            }
            if (s.m_nKind == WSegment::kTatami) {
                SetSegFillGuides(s, type, r);
                if (type != 12) AddSegFillDirection(s, r);
            } else if (s.m_nKind == WSegment::kTurningSatin) {
                s.SetBlockInt(WSegment::kTurningFlag, 1);
                AddSegFillDirection(s, r);
            }
        }
        s.RecalcBounds();
        s.AddRungsFromRails();
        // From here the list owns the segment; until then the unique_ptr deletes it should a step
        // throw.
        state.segments.AddTail(segment.release());
        StepFrameProgress(static_cast<int>(i + 1), static_cast<int>(count));
    }

    // Runs of single points become one segment.
    if (state.segments.GetCount() > 1) {
        // Each single point takes in the points that directly follow it, so three in a row become
        // one segment with three points and a count of 3. Any other kind between them ends the
        // group.
        for (POSITION pos = state.segments.GetHeadPosition(); pos;) {
            auto* s = static_cast<WSegment*>(state.segments.GetNext(pos));
            if (s->m_nKind != WSegment::kJumpPoint) continue;
            bool merged = false;
            while (pos) {
                auto* next = static_cast<WSegment*>(state.segments.GetAt(pos));
                if (next->m_nKind != WSegment::kJumpPoint) break;
                // The position is kept before moving on, because the node is removed once pos
                // points past it.
                const POSITION at = pos;
                state.segments.GetNext(pos);
                auto& into = s->m_points.m_points;
                into.insert(into.end(), next->m_points.m_points.begin(), next->m_points.m_points.end());
                s->m_nStitchCount += next->m_nStitchCount;
                state.segments.RemoveAt(at);
                delete next;
                merged = true;
            }
            if (merged) {
                const int stitches = s->m_nStitchCount;
                s->RecalcBounds();
                // The summed count is put back so that it stands whatever RecalcBounds does to it.
                s->m_nStitchCount = stitches;
            }
        }
    }
    return 1;
}
