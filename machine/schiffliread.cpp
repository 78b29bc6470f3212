/*
 * Turns the bytes of schiffli machine files into stitch records and settles their needle data.
 * ReadFileRecords pulls fixed-size records through a block buffer and hands each one to a decoder,
 * which queues moves and commands as pending records. TakePending converts that queue in one go
 * and empties it. The remaining passes work on the converted array: ExpandNeedleChanges adds jumps
 * for the needle steps, and SettleArrangement derives the repeat from the arrangement points.
 */
#include "machine/schiffliread.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "foundation/progress.h"
#include "machine/needlepattern.h"
#include "machine/outputparams.h"
#include "platform/base/file.h"
#include "stitch/needlepoint.h"
#include "stitch/stitchrecord.h"

// The cast to short restores the sign: bytes 0xFF and 0xFE make 0xFFFE, which comes back as -2.
int BigEndian16(BYTE high, BYTE low) { return static_cast<short>((high << 8) | low); }

namespace {

constexpr size_t kReadBlock = 64 * 1024;
constexpr double kNeedleSpacingMM = 27.1;
constexpr double kWholeUnitAllowance = 1e-9;

// Reads fixed-size records from an open file through a block buffer, so that
// a large file costs a few large reads instead of one per record.
class RecordReader {
public:
    RecordReader(CFile& file, std::uint64_t start);
    // False when fewer than n bytes are left (the short piece is ignored).
    bool Next(BYTE* dst, int n);
    std::uint64_t Offset() const { return m_offset; }
    // Ends the reading at limit (never beyond the file).
    void SetLimit(std::uint64_t limit);

private:
    CFile& m_file;
    std::vector<BYTE> m_block;
    size_t m_pos = 0;
    size_t m_fill = 0;
    std::uint64_t m_offset = 0;
    std::uint64_t m_limit = 0;
};

// Sends the reading's percentage to the progress window, once per change.
class ReadProgress {
public:
    void Report(std::uint64_t done, std::uint64_t total, int scale = 100);

private:
    int m_last = -1;
};

RecordReader::RecordReader(CFile& file, ULONGLONG start) : m_file(file), m_offset(start) {
    m_limit = file.GetLength();
    if (start < m_limit) file.Seek(static_cast<LONGLONG>(start), CFile::begin);
}

void RecordReader::SetLimit(ULONGLONG limit) { m_limit = std::min(limit, m_file.GetLength()); }

bool RecordReader::Next(BYTE* dst, int n) {
    // The limit is compared before the subtraction because both values are unsigned; an offset
    // past the limit would wrap to a huge remainder.
    if (n <= 0 || m_offset >= m_limit || m_limit - m_offset < static_cast<ULONGLONG>(n)) return false;
    int copied = 0;
    // A record may straddle two blocks. With 3-byte records a full first block of 65536 bytes
    // holds 21845 whole ones and one byte more, so the next record gets its other two bytes after
    // a refill.
    while (copied < n) {
        if (m_pos == m_fill) {
            // m_offset moves only when a record is complete, so the bytes already copied are taken
            // off too, keeping the refill within the limit.
            const ULONGLONG left = m_limit - m_offset - static_cast<ULONGLONG>(copied);
            const size_t want = static_cast<size_t>(std::min<ULONGLONG>(left, kReadBlock));
            m_block.resize(kReadBlock);
            m_fill = m_file.Read(m_block.data(), static_cast<UINT>(want));
            m_pos = 0;
            if (m_fill == 0) return false;
        }
        const size_t take = std::min(m_fill - m_pos, static_cast<size_t>(n - copied));
        std::memcpy(dst + copied, m_block.data() + m_pos, take);
        m_pos += take;
        copied += static_cast<int>(take);
    }
    m_offset += static_cast<ULONGLONG>(n);
    return true;
}

void ReadProgress::Report(ULONGLONG done, ULONGLONG total, int scale) {
    if (total == 0) return;
    // Multiplying before dividing keeps the share in integer arithmetic: with scale 500, 100
    // records of a 1000-byte file give 50.
    const int percent = static_cast<int>(std::min<ULONGLONG>(done * static_cast<ULONGLONG>(scale) / total, 100));
    if (percent == m_last) return;
    m_last = percent;
    ShowProgress(percent);
}

}  // namespace

void ReadFileRecords(CFile& file, std::uint64_t start, std::uint64_t end, int size, ProgressBase base,
                     const std::function<void(const BYTE*)>& parse) {
    constexpr int kMaxRecordBytes = 16;
    if (size <= 0 || size > kMaxRecordBytes) return;
    const std::uint64_t length = file.GetLength();
    RecordReader reader(file, start);
    reader.SetLimit(end);
    ReadProgress progress;
    std::uint64_t records = 0;
    BYTE rec[kMaxRecordBytes];
    // Progress goes out before each read, so the pass that finds no further record still reports
    // the final state.
    for (;;) {
        if (base == ProgressBase::kRecords)
            progress.Report(records, length, 500);
        else
            progress.Report(reader.Offset(), length);
        if (!reader.Next(rec, size)) break;
        parse(rec);
        ++records;
    }
}

int LengthInUnits(double mm, double unit) {
    if (unit <= 0) return 0;
    const double v = mm / unit;
    // The allowance takes the sign of the value, so both directions are cut toward zero: 27.1 mm
    // at 1/6 mm is 162.6 and gives 162, -27.1 mm gives -162.
    return static_cast<int>(v + (v < 0 ? -kWholeUnitAllowance : kWholeUnitAllowance));
}

int NeedleSpacingUnits(double unit) { return LengthInUnits(kNeedleSpacingMM, unit); }

void PendingToStitchRecords(const PendingRecords& pending, CStitchRecordArray& out) {
    // Each pending record is the machine record StitchRecordsFromMachineList
    // takes; converted one by one, without a list of a million objects.
    out.RemoveAll();
    for (const PendingRecord& p : pending) {
        if (p.deleted) continue;
        SchiffliReadRecord rec;
        rec.x = p.x;
        rec.y = p.y;
        rec.flags = p.command == kCmdJump ? 1 : 0;
        // kCmdJump is -1 and would turn into 255 as a byte, so a jump travels in flags and its
        // command byte stays 0.
        rec.command = p.command > 0 ? static_cast<BYTE>(p.command) : 0;
        rec.number = static_cast<WORD>(static_cast<short>(p.needle));
        StitchRecord r;
        if (MachineRecordToStitchRecord(rec, r)) out.Add(r);
    }
}

void AddPending(PendingRecords& pending, int command, int x, int y, int needle, bool sewing) {
    PendingRecord p;
    p.x = x;
    p.y = y;
    p.command = command == kCmdStitch && !sewing ? kCmdJump : command;
    p.needle = needle;
    pending.push_back(p);
}

int LargestPendingNeedle(const PendingRecords& pending, int fallback) {
    // -1 means that no record qualified. It tells an empty list, which yields fallback, from one
    // that uses needle 0 alone, which yields 1.
    int largest = -1;
    for (const PendingRecord& p : pending)
        if (!p.deleted && p.command != kCmdArrangement && p.needle >= 0) largest = std::max(largest, p.needle);
    if (largest < 0) return fallback;
    return std::max(largest, 1);
}

int ExpandNeedleChanges(CStitchRecordArray& arr, int step, ArrangementRule rule) {
    bool anyChange = false;
    for (INT_PTR i = 0; i < arr.GetSize() && !anyChange; ++i) anyChange = StitchRecord::IsColorChange(arr[i]);
    if (!anyChange) return -1;
    CStitchRecordArray rebuilt;
    int previous = 0;
    int largest = 0;
    bool announced = false;
    for (INT_PTR i = 0; i < arr.GetSize(); ++i) {
        const StitchRecord& r = arr[i];
        if (StitchRecord::IsDeleted(r)) continue;
        // Under kCarriesNeedle an arrangement point goes on to the general copy below, where its
        // value becomes the needle before.
        if (r.kind == kPointArrangement && rule != ArrangementRule::kCarriesNeedle) {
            rebuilt.Add(r);
            announced = rule == ArrangementRule::kAnnouncesChange;
            continue;
        }
        const int delta = r.value - previous;
        const bool change = StitchRecord::IsColorChange(r);
        if (change) largest = std::max<int>(largest, r.value);
        // A change to the needle already in force is copied without jumps. Copying here also
        // cancels an announcement, so it holds only for a change that comes next among the live
        // records.
        if (!change || delta == 0) {
            rebuilt.Add(r);
            announced = false;
            previous = r.value;
            continue;
        }
        StitchRecord jump;
        StitchRecord::Init(jump, kPointJump, kCodeNone, announced ? r.value : previous);
        // From needle 1 to 3 with step 162, delta is 2: two jumps of x = 162 with value 1 stand
        // before the change, or behind it with value 3 when it was announced.
        jump.x = delta < 0 ? -step : step;
        if (announced) rebuilt.Add(r);
        for (int k = 0; k < std::abs(delta); ++k) rebuilt.Add(jump);
        if (!announced) rebuilt.Add(r);
        announced = false;
        previous = r.value;
    }
    arr.RemoveAll();
    arr.Append(rebuilt);
    return largest;
}

void SettleArrangement(CStitchRecordArray& arr, NeedlePatternList& list, int indexBase, int& repeat) {
    if (list.GetCount() == 0 || arr.GetSize() == 0) return;
    int d = repeat;
    bool regular = true;
    int i0 = list.i0;
    int firstRatio = -1;
    for (INT_PTR i = 0; i < arr.GetSize(); ++i) {
        const StitchRecord& r = arr[i];
        if (!StitchRecord::IsArrangementPoint(r)) continue;
        const int h = r.code;
        if (h == 0 && indexBase == 1) regular = false;
        const NeedlePattern* p = h >= 1 ? list.GetPattern(h - indexBase) : nullptr;
        if (!p) continue;
        const bool several = CountActiveNeedles(*p) >= 2;
        // The first pattern found replaces the incoming repeat as candidate, and later ones can
        // only raise it: ratios 4 and 6 settle on 6 and make the list irregular.
        if (firstRatio < 0) {
            firstRatio = p->nRatio;
            d = p->nRatio;
            i0 = h;
            if (several) regular = false;
        } else if (p->nRatio == firstRatio) {
            if (several) regular = false;
        } else {
            regular = false;
            d = std::max(d, p->nRatio);
        }
    }
    // This compares with the repeat that came in, so it must run before repeat is overwritten. A
    // uniform ratio of 4 is regular only if 4 also came in.
    list.bRegular = regular && d == repeat ? 1 : 0;
    repeat = d;
    list.i0 = i0;
    if (StitchRecord::IsArrangementPoint(arr[0]) && arr[0].code == i0) arr.RemoveAt(0);
}

void MachineStitchReader::StoreStitchReaderParams(OutputParams* params) const {
    if (!params) return;
    params->schiffli.StartBorer = m_nStartBorer;
    params->schiffli.nRatio = m_nNeedleCount;
}

void MachineStitchReader::AddBorerJumps(CStitchRecordArray& arr, int offset) { InsertBorerJumps(arr, offset); }

int MachineStitchReader::TakePending(CStitchRecordArray& out) {
    // Both the needle search and the conversion read the queue, so they come before the clear; an
    // empty queue answers 1.
    const int needles = LargestPendingNeedle(m_pending, 1);
    PendingToStitchRecords(m_pending, out);
    m_pending.clear();
    return needles;
}

void MachineStitchReader::Add(int command, int x, int y, int needle, bool sewing) {
    AddPending(m_pending, command, x, y, needle, sewing);
}
