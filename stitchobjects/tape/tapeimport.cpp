// Reading of embroidery machine files into a tape: one frame for the readers
// of the record formats, three rule sets that turn a record into needle
// points, the colour changes, and the clean-up of the design's two ends.
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <memory>

#include "foundation/devsettings.h"
#include "foundation/progress.h"
#include "foundation/units.h"
#include "geometry/distance.h"
#include "stitch/stitchrecord.h"
#include "stitchobjects/tape.h"
#include "stitchobjects/tape/dstmove.h"
#include "stitchobjects/tape/taperecords.h"

namespace {

constexpr int kFormatDst = 2200;
constexpr int kFormatDsb = 2201;
constexpr int kFormatDsz = 2202;
constexpr int kFormatExp = 2206;
constexpr int kFormatRec = 2207;
constexpr int kFormatArc = 2208;
constexpr int kFormatE80 = 2209;
constexpr int kFormatE00 = 2210;
constexpr int kThreeByteHeader = 512;
constexpr int kRecHeader = 128;
// Needle positions farther than this from the origin (about 2.7 km) are no
// plausible design; a move beyond ends the reading.
constexpr long long kMaxExtent = 1LL << 28;

// Function codes the readers produce.
enum : int {
    kFnEmptyStitch = 1,
    kFnEmptyJump = 2,
    kFnStop = 3,
    kFnColourChange = 4,
    kFnPauseMark = 8,
    kFnPause = 9,
    kFnTrim = 10,
    kFnBorerOn = 13,
    kFnBorerOff = 14,
    kFnSequinOn = 15,
    kFnSequinOff = 16,
    kFnCutUpper = 17,
    kFnTrailing40 = 40,
    kFnSequin2 = 51,
    kFnAbSequin = 83,
    kFnNone = 255,
};

int ClampColour(int c) { return c < 0 || c > CNeedleStitch::kMaxAttr ? 0 : c; }

// A reading block takes its list nodes 31 at a time: a third of the
// allocations of the list's default, while each node block stays under
// 1 KiB, a size the allocator keeps for reuse rather than handing back to
// the system (pages handed back cost a fault each when the next file is
// read, and larger blocks made reading many times slower).
constexpr INT_PTR kReadNodeBlock = 31;

CNeedleStitch* NewReadBlock(int colour) {
    auto* block = new CNeedleStitch(colour);
    CNeedleStitch::PointList sized(kReadNodeBlock);
    block->Points().Swap(sized);
    return block;
}

void ShowImportProgress(int done, int total) {
    ShowProgressRatio(done, total);
    StepFrameProgress(done, total);
}

// Counts the records read and shows the progress every step records (a
// countdown: no division per record).
struct RecordCounter {
    RecordCounter(int total_, int step_) : total(total_), step(step_), untilProgress(step_) {}
    void Add() {
        ++added;
        if (--untilProgress == 0) {
            untilProgress = step;
            ShowImportProgress(added, total);
        }
    }
    int total;
    int step;
    int added = 0;
    int untilProgress;
};

// The state of one reading: needle position, colour, the open block.
class TapeImport {
public:
    TapeImport(CTape& tape, int format, int x, int y, int colour)
        : m_tape(tape), m_format(format), m_x(x), m_y(y), m_x0(x), m_y0(y), m_colour(colour),
          m_lastNeedle(colour), m_open(NewReadBlock(colour)) {}

    // False when the move would leave the plausible extent.
    static bool CanMove(int x, int y, int dx, int dy) {
        return std::llabs(x + 10LL * dx) <= kMaxExtent && std::llabs(y + 10LL * dy) <= kMaxExtent;
    }
    bool CanMove(const TapeRecord& r) const { return CanMove(m_x, m_y, r.dx, r.dy); }
    // Moves in 0.1 mm become design units (what ScaleBy10 gives, without
    // the round trip through a double).
    void Move(const TapeRecord& r) {
        m_x += 10 * r.dx;
        m_y += 10 * r.dy;
    }
    void MoveTo(const TapeRecord& r) {
        m_x = m_x0 + 10 * r.dx;
        m_y = m_y0 + 10 * r.dy;
    }
    void Needle(int kind) {
        m_open->Points().AddTail(NeedlePoint(kind, kFnNone, m_x, m_y));
        m_bNeedleSeen = true;
        KeepInBounds(m_x, m_y, m_x, m_y);
    }
    void Function(int code) {
        if (code == kFnEmptyStitch) {
            // Past the first needle point an empty stitch is never one of the
            // leading codes the clean-up removes: it becomes the stitch the
            // clean-up would make of it, and the clean-up need not look for it.
            if (m_bNeedleSeen && m_bEmptyStitchAsStitch) {
                m_open->Points().AddTail(NeedlePoint(kPointStitch, kFnNone, m_x, m_y));
                KeepInBounds(m_x, m_y, m_x, m_y);
                return;
            }
            ++m_nEmptyStitches;
        }
        m_open->Points().AddTail(NeedlePoint(kPointFunctionCode, code, m_x, m_y));
    }

    // Closes the open block and adds the colour-change block. fromLastBlock:
    // a stop turned into a change to the colour after the last block's.
    void ColourChange(int value, bool relative, bool fromLastBlock = false) {
        AppendOpen();
        int base = m_colour;
        if (fromLastBlock) {
            base = m_tape.m_stitch.GetLastAttr();
            if (base < 0) base = 0;
        }
        m_colour = ClampColour(relative ? base + value : value);
        auto change = std::make_unique<CNeedleStitch>(m_colour);
        change->Points().AddTail(NeedlePoint(kPointFunctionCode, kFnColourChange, m_x, m_y));
        m_tape.m_stitch.Blocks().AddTail(change.get());
        change.release();
        m_open.reset(NewReadBlock(m_colour));
    }
    void StopAsColourChange() { ColourChange(1, true, true); }

    // A colour change to the needle of the previous change becomes a stop.
    void ApplySameColourRule(TapeRecord& r) {
        if (m_format == kFormatDst || r.nextColour || !g_ioSettings.bChgSameColToStop) return;
        if (r.code != kTapeColorChange && r.code != kTapeStitchThenColorChange) return;
        if (r.needle == m_lastNeedle) r.code = r.code == kTapeColorChange ? kTapeStop : kTapeStopThenStitch;
        else m_lastNeedle = r.needle;
    }

    void AddRuleA(const TapeRecord& r);
    void AddDstMoves(const BYTE* buf, int length, bool sequinPending, int& position, RecordCounter& counter);
    // The bounds of the stitches and jumps after before (all of them when
    // null) kept as the open block's; out of line, away from the loop that
    // made them.
    __attribute__((noinline)) void KeepBoundsOfPointsAfter(const CNeedleStitch::PointList& pts, POSITION before);
    void AddRuleB(const TapeRecord& r);
    void AddRuleC(const TapeRecord& r);

    // The open block into the container, even when empty.
    void AppendOpen() {
        m_tape.m_stitch.Blocks().AddTail(m_open.get());
        m_open.release();
        if (!m_bOpenHasNeedle) return;
        m_bOpenHasNeedle = false;
        if (!m_bFirstNeedleBlock) {
            m_firstNeedleBlock = m_openBounds;
            m_bFirstNeedleBlock = true;
        } else {
            UnionBoundsRect(m_laterBlocks, m_openBounds);
        }
    }
    // The bounds of the stitches and jumps of the open block (a block's
    // own bounds, as CNeedleStitch::GetBounds finds them) widened by a run
    // of needle points from (left, top) to (right, bottom).
    void KeepInBounds(int left, int top, int right, int bottom) {
        if (!m_bOpenHasNeedle) {
            m_openBounds = RECT{left, top, right, bottom};
            m_bOpenHasNeedle = true;
            return;
        }
        m_openBounds = RECT{std::min<LONG>(m_openBounds.left, left), std::min<LONG>(m_openBounds.top, top),
                            std::max<LONG>(m_openBounds.right, right), std::max<LONG>(m_openBounds.bottom, bottom)};
    }

    // What CStitch::RecalcBounds finds once the clean-up has put the start
    // point before the first needle point: every block's bounds united,
    // the first block with a needle point widened by the start point. Only
    // for a reading into an empty tape (KeptBoundsHold). The empty stitches
    // the clean-up turns into stitches all lie at the start point (no
    // needle point came before them, so nothing moved), which the start
    // point already brings in, as long as there is a needle point to put
    // it before.
    RECT KeptBounds() const {
        RECT all = {0, 0, 0, 0};
        if (!m_bFirstNeedleBlock) return all;
        RECT first = m_firstNeedleBlock;
        ExtendRectByPoint(first, m_x0, m_y0);
        UnionBoundsRect(all, first);
        UnionBoundsRect(all, m_laterBlocks);
        return all;
    }
    bool KeptBoundsHold() const {
        return m_bEmptyStitchAsStitch && !m_open && (m_nEmptyStitches == 0 || m_bFirstNeedleBlock);
    }

    // The open block into the container when it holds points.
    void FinishOpen() {
        if (m_open && !m_open->Points().IsEmpty()) AppendOpen();
        m_open.reset();
    }
    CNeedleStitch& Open() { return *m_open; }

    CTape& m_tape;
    int m_format;
    int m_x, m_y, m_x0, m_y0;
    int m_colour;
    int m_lastNeedle;
    std::unique_ptr<CNeedleStitch> m_open;
    int m_nEmptyStitches = 0;  // empty stitches read and kept as such
    bool m_bNeedleSeen = false;
    // Set when nothing between reading and clean-up tells an empty stitch
    // from a stitch (a fresh tape, no borer offset).
    bool m_bEmptyStitchAsStitch = false;
    // The needle points' bounds kept while reading (KeptBounds).
    RECT m_openBounds = {0, 0, 0, 0};
    bool m_bOpenHasNeedle = false;
    RECT m_firstNeedleBlock = {0, 0, 0, 0};
    bool m_bFirstNeedleBlock = false;
    RECT m_laterBlocks = {0, 0, 0, 0};
};

// DST and DSB.
void TapeImport::AddRuleA(const TapeRecord& r) {
    const bool stopToChange = g_ioSettings.bStopToChgColor != 0;
    const bool sequinStitch = m_tape.m_nSequinCodeMode == 1 || m_tape.m_nSequinCodeMode == 3;
    switch (r.code) {
    case kTapeStitch: Move(r); Needle(kPointStitch); break;
    case kTapeEmptyStitch: Function(kFnEmptyStitch); break;
    case kTapeEmptyJump:
        if (r.zeroJump && m_tape.m_bSequinSeen) {
            Needle(kPointJump);
            Function(kFnSequinOn);
        } else if (m_bNeedleSeen && !m_tape.m_bSequinSeen) {
            // Inside the design a jump without move is still a jump: writers
            // put one among the jumps of a trim, which must stay a trim.
            Needle(kPointJump);
        } else {
            Function(kFnEmptyJump);
        }
        break;
    case kTapeStop:
        if (stopToChange) StopAsColourChange();
        else Function(kFnStop);
        break;
    case kTapeColorChange:
        if (m_format == kFormatDst) ColourChange(1, true);
        else ColourChange(r.needle, false);
        break;
    case kTapeJump: Move(r); Needle(kPointJump); break;
    case kTapeStopThenStitch:
        if (stopToChange) {
            Move(r);
            Needle(kPointStitch);
            StopAsColourChange();
        } else {
            Function(kFnStop);
            Move(r);
            Needle(kPointStitch);
        }
        break;
    case kTapeStitchThenColorChange:
        Move(r);
        Needle(kPointStitch);
        if (m_format == kFormatDst) ColourChange(1, true);
        else ColourChange(r.needle, false);
        break;
    case kTapeEnd: Function(kFnPauseMark); break;
    case kTapePause: Function(kFnPause); break;
    case kTapeSequinOn: case kTapeSequin2:
        if (r.code == kTapeSequinOn) m_tape.m_bSequinSeen = 1;
        if (r.Moves()) {
            Move(r);
            Needle(sequinStitch ? kPointStitch : kPointJump);
        }
        Function(r.code == kTapeSequinOn ? kFnSequinOn : kFnSequin2);
        break;
    case kTapeSequinOff:
        m_tape.m_bSequinSeen = 0;
        if (r.Moves()) {
            Move(r);
            Needle(kPointStitch);
        }
        Function(kFnSequinOff);
        break;
    case kTapeNoFunction:
        // A sequin toggle that moves: the needle goes where the file says.
        if (r.Moves()) {
            Move(r);
            Needle(kPointStitch);
        }
        Function(kFnNone);
        break;
    default: break;
    }
}

// How many records from position on are stitches or jumps that move (the
// records DecodeDstMove reads), before the first other record.
int CountDstMoves(const BYTE* buf, int length, bool sequinPending, int position) {
    const BYTE jumpBits = sequinPending ? dstbits::kStitchBits : dstbits::kJumpBits;
    int count = 0;
    for (; position < length - 2; position += 3, ++count) {
        const BYTE* r = buf + position;
        const BYTE function = r[2] & dstbits::kFunctionMask;
        if ((r[0] | r[1]) == 0 || (function != dstbits::kStitchBits && function != jumpBits)) break;
    }
    return count;
}

// The plain stitch and jump records from position on, the bulk of a DST
// file, straight into the open block: what AddRuleA makes of them without
// the general frame. Stops before any other record, and before a move that
// would leave the plausible extent, for the general frame to read.
void TapeImport::AddDstMoves(const BYTE* buf, int length, bool sequinPending, int& position,
                             RecordCounter& counter) {
    CNeedleStitch::PointList& pts = m_open->Points();
    // The block is sized once for the run of moves ahead (counted without
    // the checks of the extent and of the bit pairs, so never too few), and
    // the loop below allocates nothing.
    pts.Reserve(CountDstMoves(buf, length, sequinPending, position));
    int x = m_x, y = m_y;
    const int first = position;
    const int end = length - 2;
    // The moves go in chunks; the bounds of each chunk's points are taken
    // from the points just made while they are still in the cache, so the
    // loop over the records keeps its registers to itself.
    constexpr int kChunkBytes = 3 * 1024;
    while (position < end) {
        const POSITION before = pts.GetTailPosition();
        const int chunkFirst = position;
        const int chunkEnd = end - position > kChunkBytes ? position + kChunkBytes : end;
        for (; position < chunkEnd; position += 3) {
            const BYTE* r = buf + position;
            int dx = 0, dy = 0;
            bool jump = false;
            if (!DecodeDstMove(r[0], r[1], r[2], sequinPending, dx, dy, jump) || !CanMove(x, y, dx, dy)) break;
            x += 10 * dx;
            y += 10 * dy;
            pts.AddTail(NeedlePoint(jump ? kPointJump : kPointStitch, kFnNone, x, y));
            counter.Add();
        }
        if (position != chunkFirst) KeepBoundsOfPointsAfter(pts, before);
        if (position < chunkEnd) break;
    }
    if (position != first) m_bNeedleSeen = true;
    m_x = x;
    m_y = y;
}

void TapeImport::KeepBoundsOfPointsAfter(const CNeedleStitch::PointList& pts, POSITION before) {
    POSITION p = before;
    if (p) pts.GetNext(p);
    else p = pts.GetHeadPosition();
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    while (p) {
        const NeedlePoint& n = pts.GetNext(p);
        left = std::min(left, n.x);
        right = std::max(right, n.x);
        top = std::min(top, n.y);
        bottom = std::max(bottom, n.y);
    }
    KeepInBounds(left, top, right, bottom);
}

// DSZ and EXP.
void TapeImport::AddRuleB(const TapeRecord& r) {
    if (r.code == kTapeStitch || r.code == kTapeJump) {
        if (!r.Moves()) {
            Function(r.code == kTapeStitch ? kFnEmptyStitch : kFnEmptyJump);
            return;
        }
        Move(r);
        Needle(r.code == kTapeStitch ? kPointStitch : kPointJump);
        return;
    }
    if (r.Moves()) {
        Move(r);
        Needle(r.jump ? kPointJump : kPointStitch);
    }
    switch (r.code) {
    case kTapeEmptyStitch: Function(kFnEmptyStitch); break;
    case kTapeEmptyJump: Function(kFnEmptyJump); break;
    case kTapeStop: case kTapeStopThenStitch:
        if (g_ioSettings.bStopToChgColor) StopAsColourChange();
        else Function(kFnStop);
        break;
    case kTapeColorChange: case kTapeStitchThenColorChange:
        if (r.nextColour) ColourChange(1, true);
        else ColourChange(r.needle, false);
        break;
    case kTapeEnd: Function(kFnPauseMark); break;
    case kTapePause: Function(kFnPause); break;
    case kTapeBorerOn: Function(kFnBorerOn); break;
    case kTapeBorerOff: Function(kFnBorerOff); break;
    case kTapeSequinOn: Function(kFnSequinOn); break;
    case kTapeSequinOff: Function(kFnSequinOff); break;
    case kTapeTrim: Function(kFnTrim); break;
    case kTapeCutUpper: Function(kFnCutUpper); break;
    case kTapeNoFunction: Function(kFnNone); break;
    default: break;
    }
}

// REC and ARC: absolute positions.
void TapeImport::AddRuleC(const TapeRecord& r) {
    switch (r.code) {
    case kTapeStitch: MoveTo(r); Needle(kPointStitch); break;
    case kTapeStop:
        if (g_ioSettings.bStopToChgColor) StopAsColourChange();
        else Function(kFnStop);
        break;
    case kTapeColorChange: ColourChange(r.needle, false); break;
    case kTapeEnd: Function(kFnPauseMark); break;
    case kTapeNoFunction: Function(kFnNone); break;
    default: break;
    }
}

int HeaderLength(int format, int raw) {
    if (raw) return 0;
    switch (format) {
    case kFormatDst: case kFormatDsb: case kFormatDsz: return kThreeByteHeader;
    case kFormatRec: case kFormatArc: return kRecHeader;
    default: return 0;
    }
}

// Records and progress step of a format for the bytes after the header.
void ProgressTotals(int format, int bytes, int& total, int& step) {
    switch (format) {
    case kFormatDst: total = bytes / 3; step = total / 100; break;
    case kFormatDsb: case kFormatDsz: total = bytes / 3; step = bytes / 300; break;
    case kFormatExp: total = bytes / 2; step = bytes / 200; break;
    case kFormatRec: case kFormatArc: total = bytes / 4; step = bytes / 400; break;
    default: total = bytes / 2; step = total / 100; break;
    }
    if (step < 1) step = 1;
}

TapeStop StopOf(TapeReadResult r) {
    switch (r) {
    case kTapeRecordCutOff: return kTapeStopCutOff;
    case kTapeRecordInvalid: return kTapeStopInvalid;
    default: return kTapeStopEndOfData;
    }
}

// A tape that holds no stitch and no jump after the clean-up holds nothing.
// flagsKnown: the summary flags are already right (a tape read into empty
// holds only points the reader made, none marked), so the walk over every
// point that finds them is left out.
int SettleTape(CTape& tape, bool flagsKnown = false) {
    if (!tape.m_stitch.GetFirstPoint(1)) tape.m_stitch.RemoveAll();
    if (!flagsKnown) tape.m_stitch.RecalcFlags();
    tape.m_stitch.SetLeadingAttrFromBlocks();
    return tape.m_stitch.Blocks().IsEmpty() ? 0 : 1;
}

// The common frame of the readers of formats 2200 to 2208.
int ImportRecords(CTape& tape, int format, const BYTE* buf, int length, int* x, int* y, int* colour, int raw,
                  TapeReadReport* report) {
    TapeReadReport local;
    TapeReadReport& rep = report ? *report : local;
    rep = TapeReadReport();
    *colour = ClampColour(*colour);
    const int header = HeaderLength(format, raw);
    int start = header;
    if (format == kFormatDst || format == kFormatDsb || format == kFormatDsz) {
        const int found = FindRecordStart(format, buf, length, header, g_ioSettings.iDstSequinCodeMode);
        if (found > start) start = found;
    }
    if (!buf || length < start || ((format == kFormatRec || format == kFormatArc) && length < header)) {
        rep.stop = kTapeStopTooShort;
        return 0;
    }
    int total = 0, step = 1;
    ProgressTotals(format, length - header, total, step);
    ShowImportProgress(1, total);
    DstSequinState dst;
    if (format == kFormatDst) {
        dst.configured = dst.mode = g_ioSettings.iDstSequinCodeMode;
        tape.m_nSequinCodeMode = dst.mode;
    }
    // Reading into an empty tape: its flags are cleared now (no blocks, no
    // cost) and the reader adds no marked or arrangement point. The borer
    // offset of DSZ and EXP rewrites points, so those are walked after all.
    const bool readIntoEmpty = tape.m_stitch.Blocks().IsEmpty();
    const bool flagsKnown = readIntoEmpty && format != kFormatDsz && format != kFormatExp;
    if (flagsKnown) tape.m_stitch.RecalcFlags();
    TapeImport run(tape, format, *x, *y, *colour);
    run.m_bEmptyStitchAsStitch = flagsKnown;
    int position = start;
    RecordCounter counter(total, step);
    for (;;) {
        if (format == kFormatDst) run.AddDstMoves(buf, length, DstSequinDropPending(dst), position, counter);
        TapeRecord r;
        const int before = dst.s;
        TapeReadResult got = kTapeRecordNone;
        switch (format) {
        case kFormatDst: got = ReadDstRecord(buf, length, start, &position, r, dst); break;
        case kFormatDsb: got = ReadDsbRecord(buf, length, &position, r); break;
        case kFormatDsz: got = ReadDszRecord(buf, length, &position, r); break;
        case kFormatExp: got = ReadExpRecord(buf, length, &position, r); break;
        case kFormatRec: got = ReadRecRecord(buf, length, &position, r); break;
        default: got = ReadArcRecord(buf, length, &position, r); break;
        }
        if (got != kTapeRecordRead) {
            rep.stop = StopOf(got);
            break;
        }
        if (format == kFormatDst) {
            tape.m_nSequinCodeMode = dst.mode;
            const bool toggled = (before == 0 && dst.s == 1) || (before == 1 && dst.s == 0);
            if (r.code == kTapeNoFunction && !r.Moves() && toggled) continue;
        }
        const bool absolute = format == kFormatRec || format == kFormatArc;
        if (!absolute && !run.CanMove(r)) {
            rep.stop = kTapeStopInvalid;
            break;
        }
        run.ApplySameColourRule(r);
        if (r.code == kTapeEnd) rep.endMark = 1;
        if (format == kFormatDst || format == kFormatDsb) run.AddRuleA(r);
        else if (absolute) run.AddRuleC(r);
        else run.AddRuleB(r);
        counter.Add();
    }
    const int added = counter.added;
    rep.offset = position;
    rep.records = added;
    // These formats end with an end record: data that stops on a record
    // boundary without one has lost its tail.
    const bool endRecordFormat = format == kFormatDst || format == kFormatDsb || format == kFormatDsz;
    if (endRecordFormat && rep.stop == kTapeStopEndOfData && !rep.endMark) rep.stop = kTapeStopCutOff;
    if (format == kFormatDst && tape.m_bSequinSeen) CTape::MarkAbSequins(run.Open());
    ShowImportProgress(total, total);
    run.FinishOpen();
    if (format == kFormatDsz || format == kFormatExp) tape.m_stitch.ApplyBorerOffset(format);
    // The count covers only what this reading made; earlier points of the
    // tape are looked at whenever an empty stitch was read.
    const int emptyStitches = readIntoEmpty || run.m_nEmptyStitches == 0 ? run.m_nEmptyStitches : -1;
    tape.TrimLeadingCodes(run.m_x0, run.m_y0, emptyStitches);
    tape.TrimTrailingCodes();
    if (added > 0) *colour = run.m_colour;
    *x = run.m_x;
    *y = run.m_y;
    const int settled = SettleTape(tape, flagsKnown);
    // The clean-up removed only codes and added the start point: the
    // bounds kept while reading are the walk's.
    if (flagsKnown && run.KeptBoundsHold()) {
        tape.m_stitch.SetKnownBounds(settled ? run.KeptBounds() : RECT{0, 0, 0, 0});
        rep.boundsKnown = 1;
    }
    return settled;
}

// Formats 2209 and 2210: relative records through the stitch-record form.
int ImportTwoByte(CTape& tape, const BYTE* buf, int length, bool flip, int* x, int* y, int* colour,
                  TapeReadReport* report) {
    TapeReadReport local;
    TapeReadReport& rep = report ? *report : local;
    rep = TapeReadReport();
    *colour = ClampColour(*colour);
    int total = 0, step = 1;
    ProgressTotals(kFormatE80, length, total, step);
    ShowImportProgress(1, total);
    CStitchRecordArray records;
    int stoppedAt = 0;
    const TapeReadResult why = DecodeTwoByteRecords(buf, length, flip, records, &stoppedAt);
    rep.offset = stoppedAt;
    rep.records = static_cast<int>(records.GetSize());
    rep.stop = StopOf(why);
    if (why == kTapeRecordNone && buf && stoppedAt < length - 1) {
        rep.stop = kTapeStopEndCommand;
        rep.endMark = 1;
    }
    for (int i = step; i <= rep.records; i += step) ShowImportProgress(i, total);
    ShowImportProgress(total, total);
    StitchRecordsToAbsolute(records);
    // The colour the records end in is handed out only when the tape holds
    // stitches: a reading of nothing but colour changes fails and leaves the
    // caller's colour as it was.
    int endColour = *colour;
    StitchRecordsToStitch(records, tape.m_stitch, x, y, &endColour, 0.1);
    tape.TrimLeadingCodes(*x, *y);
    tape.TrimTrailingCodes();
    const int settled = SettleTape(tape);
    if (settled) *colour = endColour;
    return settled;
}

}  // namespace

int CTape::ImportTapeDST(const BYTE* b, int n, int* x, int* y, int* c, int raw, TapeReadReport* r) {
    return ImportRecords(*this, kFormatDst, b, n, x, y, c, raw, r);
}
int CTape::ImportTapeDSB(const BYTE* b, int n, int* x, int* y, int* c, int raw, TapeReadReport* r) {
    return ImportRecords(*this, kFormatDsb, b, n, x, y, c, raw, r);
}
int CTape::ImportTapeDSZ(const BYTE* b, int n, int* x, int* y, int* c, int raw, TapeReadReport* r) {
    return ImportRecords(*this, kFormatDsz, b, n, x, y, c, raw, r);
}
int CTape::ImportTapeEXP(const BYTE* b, int n, int* x, int* y, int* c, int raw, TapeReadReport* r) {
    return ImportRecords(*this, kFormatExp, b, n, x, y, c, raw, r);
}
int CTape::ImportTapeREC(const BYTE* b, int n, int* x, int* y, int* c, int raw, TapeReadReport* r) {
    return ImportRecords(*this, kFormatRec, b, n, x, y, c, raw, r);
}
int CTape::ImportTapeARC(const BYTE* b, int n, int* x, int* y, int* c, int raw, TapeReadReport* r) {
    return ImportRecords(*this, kFormatArc, b, n, x, y, c, raw, r);
}
int CTape::ImportTapeE80(const BYTE* b, int n, int* x, int* y, int* c, int, TapeReadReport* r) {
    return ImportTwoByte(*this, b, n, false, x, y, c, r);
}
int CTape::ImportTapeE00(const BYTE* b, int n, int* x, int* y, int* c, int, TapeReadReport* r) {
    return ImportTwoByte(*this, b, n, true, x, y, c, r);
}

int CTape::ImportTape(int format, const BYTE* b, int n, int* x, int* y, int* c, int raw, TapeReadReport* r) {
    switch (format) {
    case kFormatDst: case kFormatDsb: case kFormatDsz: case kFormatExp: case kFormatRec: case kFormatArc:
        return ImportRecords(*this, format, b, n, x, y, c, raw, r);
    case kFormatE80: case kFormatE00: return ImportTwoByte(*this, b, n, format == kFormatE00, x, y, c, r);
    default: return 0;
    }
}

// ---- clean-up ----

void CTape::TrimLeadingCodes(int x0, int y0, int emptyStitches) {
    CObList& blocks = m_stitch.Blocks();
    bool removedAny = false;
    int lastRemoved = 0;
    for (POSITION bpos = blocks.GetHeadPosition(); bpos;) {
        const POSITION here = bpos;
        CNeedleStitch* block = CStitch::BlockAt(blocks, bpos);
        blocks.GetNext(bpos);
        CNeedleStitch::PointList& pts = block->Points();
        bool stopped = false;
        for (POSITION p = pts.GetHeadPosition(); p;) {
            const POSITION at = p;
            NeedlePoint& pt = pts.GetNext(p);
            if (pt.IsIgnored()) continue;
            if (pt.kind == kPointFunctionCode && (pt.code == kFnEmptyStitch || pt.code == kFnEmptyJump)) {
                removedAny = true;
                if (pt.code == kFnEmptyStitch) --emptyStitches;
                lastRemoved = pt.code;
                pts.RemoveAt(at);
                continue;
            }
            stopped = true;
            break;
        }
        if (pts.IsEmpty()) {
            blocks.RemoveAt(here);
            delete block;
        }
        if (stopped) break;
    }
    // The start point before the first needle point.
    for (POSITION bpos = blocks.GetHeadPosition(); bpos;) {
        CNeedleStitch* block = CStitch::BlockAt(blocks, bpos);
        blocks.GetNext(bpos);
        CNeedleStitch::PointList& pts = block->Points();
        POSITION found = nullptr;
        for (POSITION p = pts.GetHeadPosition(); p && !found;) {
            const POSITION at = p;
            if (pts.GetNext(p).IsStitchOrJump()) found = at;
        }
        if (!found) continue;
        const bool jump = removedAny ? lastRemoved == kFnEmptyJump : pts.GetAt(found).IsJump() != 0;
        pts.InsertBefore(found, NeedlePoint(jump ? kPointJump : kPointStitch, kFnNone, x0, y0));
        break;
    }
    // Empty stitches inside become stitches; a known count ends the walk at
    // the last of them (below zero when not known: every point is looked at).
    const bool counted = emptyStitches >= 0;
    if (counted && emptyStitches == 0) return;
    for (POSITION bpos = blocks.GetHeadPosition(); bpos;) {
        CNeedleStitch::PointList& pts = CStitch::BlockAt(blocks, bpos)->Points();
        blocks.GetNext(bpos);
        for (POSITION p = pts.GetHeadPosition(); p;) {
            NeedlePoint& pt = pts.GetNext(p);
            if (pt.IsFunctionCode(kFnEmptyStitch)) {
                pt.kind = kPointStitch;
                pt.code = kFnNone;
                if (counted && --emptyStitches == 0) return;
            }
        }
    }
}

void CTape::TrimTrailingCodes() {
    CObList& blocks = m_stitch.Blocks();
    while (!blocks.IsEmpty()) {
        const POSITION tail = blocks.GetTailPosition();
        CNeedleStitch* block = CStitch::BlockAt(blocks, tail);
        CNeedleStitch::PointList& pts = block->Points();
        while (!pts.IsEmpty()) {
            const NeedlePoint& pt = pts.GetTail();
            const bool trailing = pt.kind == kPointFunctionCode && (pt.code == kFnStop || pt.code == kFnPauseMark ||
                                                                      pt.code == kFnPause || pt.code == kFnTrailing40);
            if (!trailing) break;
            pts.RemoveTail();
        }
        if (!pts.IsEmpty()) break;
        blocks.RemoveAt(tail);
        delete block;
    }
}

// ---- AB sequins ----

namespace {

bool IsCode(const NeedlePoint& p, int code) { return p.kind == kPointFunctionCode && p.code == code; }

}  // namespace

void CTape::MarkAbSequins(CNeedleStitch& block) {
    CNeedleStitch::PointList& pts = block.Points();
    for (POSITION anchor = pts.GetHeadPosition(); anchor;) {
        NeedlePoint& a = pts.GetAt(anchor);
        POSITION next = anchor;
        pts.GetNext(next);
        if (a.IsIgnored() || !(IsCode(a, kFnSequinOn) || a.kind == kPointJump)) {
            anchor = next;
            continue;
        }
        const bool fromJump = a.kind == kPointJump;
        NeedlePoint* lastOn = fromJump ? nullptr : &a;
        NeedlePoint* second = nullptr;
        int n = 0;
        bool ended = false;
        for (POSITION p = next; p;) {
            NeedlePoint& q = pts.GetNext(p);
            if (q.IsIgnored()) continue;
            if (IsCode(q, kFnEmptyJump)) {
                if (++n == 2) second = &q;
            } else if (fromJump && IsCode(q, kFnSequinOn)) {
                lastOn = &q;
            } else {
                ended = true;
                break;
            }
        }
        if (ended && n == 2 && lastOn && second) {
            lastOn->code = kFnEmptyJump;
            second->code = kFnAbSequin;
        }
        anchor = next;
    }
}
