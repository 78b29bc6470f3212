/*
 * Reads a .PAT file of fixed-size records into stitch records. Each record updates the reader's
 * running state, such as needle, shift, stitch mode, borer level and sequin bits, and queues
 * commands in m_pending. Once the file is through, Read reorders and pairs codes in that queue,
 * converts it, inserts color changes and makes the coordinates absolute. A companion needle file,
 * if there is one, decides which needle a record index means. SetOutputParams has to come before
 * Read if the needle arrangement is to be stored.
 */
#include <algorithm>
#include <cmath>
#include <utility>

#include "foundation/devsettings.h"
#include "foundation/settings.h"
#include "foundation/units.h"
#include "machine/outputparams.h"
#include "machine/schifflifiles.h"
#include "platform/base/exceptions.h"
#include "platform/base/file.h"
#include "stitch/needlepoint.h"
#include "stitch/stitchrecord.h"

namespace {

constexpr double kPatUnit = 0.1;
constexpr int kMaxNeedle = 100;
constexpr int kMaxBorerLevel = 15;
constexpr int kHighSpeedAbove = 7000;
constexpr double kBorerLevelPerSize = 0.375;
// A first byte below this limit is the mode of a stitch; from 0x80 up it names a record type.
// NeedleOfRecord also uses it as the bound for a repeat.
constexpr int kStitchTypeLimit = 0x80;

enum PatType : BYTE {
    kTypeNeedle = 0xFE,
    kTypeBorerLevel = 0xF9,
    kTypeSpeed = 0xF8,
    kTypeOption = 0xF6,
    kTypeStop = 0x83,
};

enum PatMode : int { kModeMove = 0, kModeBorer = 2, kModeLoose = 4 };

// Cord commands of the option records; the pairing pass turns them into
// function codes 52 and 53.
enum CordCommand : int {
    kCmdCordOn = 0xA3,
    kCmdCordOffA = 0xA1,
    kCmdCordEnd = 0xA2,
    kCmdCordOffB = 0xA0,
    kCmdCordCodeOn = 52,
    kCmdCordCodeOff = 53,
};

// Equal diameters count as not larger, so the first sequin then keeps its role.
bool SecondSequinIsLarger() {
    return g_SequinSettings.standard[1].outerDiameter > g_SequinSettings.standard[0].outerDiameter;
}

bool IsSequinCommand(int command) { return command == kCmdSequin || command == kCmdSequin2; }

}  // namespace

// A null pointer only detaches the parameters; the start values taken earlier stay.
void SchiffliFileReader::SetOutputParams(OutputParams* params) {
    m_pParams = params;
    if (!params) return;
    m_nStartBorer = params->schiffli.StartBorer;
    m_nRepeat = params->schiffli.nRatio;
    m_nStartNeedle = params->schiffli.StartNeedleNum;
}

void SchiffliFileReader::ExportCounts(SchiffliReadCounts& out) const {
    out.nPresetCount = m_nStartBorer;
    out.nNeedleCount = m_nRepeat;
}

PatFile::PatFile() : SchiffliFileReader(kPatUnit) {}

// The record takes the needle and the sewing state as they are at the call, so it matters whether
// a caller changes them before or after it.
void PatFile::AddRecord(int command, int x, int y) {
    AddPending(m_pending, command, x, y, m_nNeedle, m_bSewing || m_bBorer);
}

void PatFile::LoadNeedleFile(CFile& file) {
    m_nNeedleRecords = 0;
    const CString path = file.GetFilePath();
    if (path.GetLength() < 4) return;
    CString ext = path.Right(4);
    ext.MakeUpper();
    if (ext != ".PAT") return;
    // Only the three letters are replaced, the dot stays: "rose.pat" leads to "rose.NPF".
    const CString needlePath = path.Left(path.GetLength() - 3) + "NPF";
    CFile needles;
    if (!needles.Open(needlePath, CFile::modeRead)) return;
    try {
        if (needles.GetLength() < kNeedleRecordBytes) return;
        while (m_nNeedleRecords < kMaxNeedleRecords &&
               needles.Read(m_needleRecords[m_nNeedleRecords], kNeedleRecordBytes) == kNeedleRecordBytes)
            ++m_nNeedleRecords;
    } catch (const CFileException&) {
        // What was read whole stays; a failing needle file is no needle file
        // beyond that point.
    }
}

// Without a needle file the index is the needle itself. Otherwise the lowest set bit within the
// repeat gives it: a repeat of 8 with 0x04 in the first mask byte has bit 2 set, so needle 3. A
// result of 0 means no needle.
int PatFile::NeedleOfRecord(int index) const {
    if (m_nNeedleRecords == 0) return index;
    if (index >= m_nNeedleRecords) return 0;
    const BYTE* rec = m_needleRecords[index];
    const int repeat = rec[1];
    if (repeat == 0 || repeat >= kStitchTypeLimit) return 0;
    if (repeat == 1) return 1;
    for (int j = 0; j < repeat; ++j)
        if ((rec[2 + j / 8] >> (j % 8)) & 1) return 1 + j;
    return 0;
}

void PatFile::ParseNeedleRecord(const BYTE rec[kRecordBytes]) {
    // Noted before this method queues anything itself. A needle record at the very start of the
    // queue sets the needle without a jump.
    const bool earlierRecords = !m_pending.empty();
    const int index = rec[2];
    const int shift = static_cast<signed char>(rec[4]);
    const int step = NeedleSpacingUnits(m_dUnit);
    if (index != 0) AddPending(m_pending, kCmdArrangement, 0, 0, index, false);
    std::ptrdiff_t shiftJump = -1;
    if (shift != m_nShift) {
        AddPending(m_pending, kCmdStitch, step * (m_nShift - shift), 0, m_nNeedle, false);
        shiftJump = static_cast<std::ptrdiff_t>(m_pending.size()) - 1;
        m_nShift = shift;
    }
    if (index == 0) return;
    const int needle = NeedleOfRecord(index);
    if (needle < 1 || needle > kMaxNeedle || needle == m_nNeedle) return;
    if (earlierRecords) {
        const int dx = step * (needle - m_nNeedle);
        if (shiftJump >= 0)
            m_pending[static_cast<size_t>(shiftJump)].x += dx;
        else
            AddPending(m_pending, kCmdStitch, dx, 0, m_nNeedle, false);
    }
    // Set after the jump is queued, so that the jump still carries the old needle.
    m_nNeedle = needle;
}

void PatFile::ParseBorerLevel(BYTE size) {
    // A size of 20 gives 20 / 1.414 * 0.375 = 5.3, so level 5; the largest byte, 255, is held at
    // 15.
    const int level = std::clamp(RoundToNearest(size / std::sqrt(2.0) * kBorerLevelPerSize), 0, kMaxBorerLevel);
    if (m_nStartBorer < 0 || m_pending.empty()) {
        m_nStartBorer = m_nBorerLevel = level;
        return;
    }
    // Later changes are queued one level at a time: from 5 to 8 takes three kCmdBorerUp records.
    for (; m_nBorerLevel < level; ++m_nBorerLevel) AddRecord(kCmdBorerUp);
    for (; m_nBorerLevel > level; --m_nBorerLevel) AddRecord(kCmdBorerDown);
}

void PatFile::ParseOption(BYTE option) {
    const bool larger = SecondSequinIsLarger();
    if (option == 0x3A) AddRecord(larger ? kCmdSequin2 : kCmdSequin);
    if (option == 0x3B) AddRecord(larger ? kCmdSequin : kCmdSequin2);
    // The setting decides what 0x36 and 0x37 mean: in mode 1 they switch a sequin bit that
    // ParseStitch applies to each sewing stitch, otherwise they are cord commands.
    if (g_ioSettings.iPatSequinCodeMode == 1) {
        if (option == 0x32) m_nSequinState |= 1;
        if (option == 0x33) m_nSequinState &= ~1;
        if (option == 0x36) m_nSequinState |= 2;
        if (option == 0x37) m_nSequinState &= ~2;
        return;
    }
    static constexpr int kCordOfOption[4] = {kCmdCordOn, kCmdCordOffA, kCmdCordEnd, kCmdCordOffB};
    if (option >= 0x36 && option <= 0x39) {
        m_nSequinState = 0;
        AddRecord(kCordOfOption[option - 0x36]);
    }
}

void PatFile::ParseStitch(const BYTE rec[kRecordBytes]) {
    const int m = rec[0];
    const int p = m_nPreviousMode;
    if (p == kModeMove && m != kModeMove && m != kModeBorer) {
        // Queued before the flag is set, so this record does not count as sewing yet unless the
        // borer is in.
        AddRecord(kCmdNeedleIn);
        m_bSewing = 1;
    }
    if (p != kModeMove && p != kModeBorer && m == kModeMove) {
        AddRecord(kCmdNeedleOut);
        m_bSewing = 0;
    }
    if (p != kModeBorer && m == kModeBorer) {
        AddRecord(kCmdBorerIn);
        m_bBorer = 1;
    }
    if (p == kModeBorer && m != kModeBorer) {
        AddRecord(kCmdBorerOut);
        m_bBorer = 0;
        // Leaving the borer for a stitch needs the needle in again. From mode 2 to mode 4 the
        // queue receives borer out, needle in, loose and then the stitch.
        if (m != kModeMove) {
            AddRecord(kCmdNeedleIn);
            m_bSewing = 1;
        }
    }
    if (p == kModeLoose && m != kModeLoose) {
        AddRecord(kCmdTight);
        m_bLoose = 0;
    } else if (p != kModeLoose && m == kModeLoose) {
        AddRecord(kCmdLoose);
        m_bLoose = 1;
    }
    m_nPreviousMode = m;
    if (m_bSewing) {
        const bool larger = SecondSequinIsLarger();
        // Bit 1 takes precedence when both sequin bits are set, so a stitch gets at most one
        // sequin code here.
        if (m_nSequinState & 1)
            AddRecord(larger ? kCmdSequin2 : kCmdSequin);
        else if (m_nSequinState & 2)
            AddRecord(larger ? kCmdSequin : kCmdSequin2);
    }
    AddRecord(kCmdStitch, BigEndian16(rec[1], rec[2]), -BigEndian16(rec[3], rec[4]));
}

void PatFile::ParseRecord(const BYTE rec[kRecordBytes]) {
    const BYTE type = rec[0];
    if (type < kStitchTypeLimit) return ParseStitch(rec);
    switch (type) {
    case kTypeNeedle: ParseNeedleRecord(rec); break;
    case kTypeBorerLevel: ParseBorerLevel(rec[2]); break;
    // The speed is a two-byte number, high byte first: 0x1B58 is 7000 and still low, 7001 is high.
    case kTypeSpeed: AddRecord(((rec[1] << 8) | rec[2]) > kHighSpeedAbove ? kCmdHighSpeed : kCmdLowSpeed); break;
    case kTypeStop: AddRecord(kCmdStop); break;
    case kTypeOption:
        if (rec[1] == 0 && rec[3] == 0 && rec[4] == 0) ParseOption(rec[2]);
        break;
    default: break;
    }
}

void PatFile::DelaySequinCodes() {
    if (g_ioSettings.iDelaySum != 0 || m_pending.size() < 2) return;
    // Going backwards moves each sequin code behind just one record: S A B becomes A S B. A
    // forward pass would meet the same code again and carry it to the end.
    for (auto i = static_cast<std::ptrdiff_t>(m_pending.size()) - 2; i >= 0; --i)
        if (IsSequinCommand(m_pending[static_cast<size_t>(i)].command))
            std::swap(m_pending[static_cast<size_t>(i)], m_pending[static_cast<size_t>(i) + 1]);
}

void PatFile::PairCordCodes() {
    size_t i = 0;
    while (i < m_pending.size()) {
        PendingRecord& r = m_pending[i];
        const int command = r.command;
        if (command != kCmdCordOn && command != kCmdCordOffB) {
            if (command == kCmdCordOffA) r.command = kCmdCordCodeOff;
            ++i;
            continue;
        }
        r.command = command == kCmdCordOn ? kCmdCordCodeOn : kCmdCordCodeOff;
        const int closing = command == kCmdCordOn ? kCmdCordEnd : kCmdCordOffA;
        // An opening command followed two records later by its closing one becomes a single code:
        // cord on, a record and cord end leave only code 52, with the other two marked deleted.
        if (i + 2 < m_pending.size() && m_pending[i + 2].command == closing)
            m_pending[i + 1].deleted = m_pending[i + 2].deleted = true;
        i += 3;
    }
}

void PatFile::InsertColorChanges(CStitchRecordArray& out) const {
    if (out.GetSize() < 2) return;
    CStitchRecordArray rebuilt;
    int last = -1;
    for (INT_PTR i = 0; i < out.GetSize(); ++i) {
        const StitchRecord& r = out[i];
        // Arrangement points carry a pattern index, not a needle.
        if (r.kind != kPointArrangement) {
            // A change is inserted in front of the first record with a new needle and carries that
            // needle. The first needle itself gets none, since last is still -1.
            if (last >= 0 && r.value != last) {
                StitchRecord change;
                StitchRecord::Init(change, kPointFunctionCode, kCodeColorChange, r.value);
                rebuilt.Add(change);
            }
            last = r.value;
        }
        rebuilt.Add(r);
    }
    out.RemoveAll();
    out.Append(rebuilt);
}

int PatFile::Read(CFile& file, CStitchRecordArray& out) {
    out.RemoveAll();
    m_pending.clear();
    m_nBorerLevel = m_nStartBorer;
    m_nNeedle = m_nStartNeedle;
    m_nShift = 1;
    m_nPreviousMode = 0;
    m_bSewing = m_bBorer = m_bLoose = 0;
    m_nSequinState = 0;
    m_nNeedleRecords = 0;
    const int startBorer = m_nStartBorer;
    // -1 marks that the file has not given a borer level yet, which ParseBorerLevel tests; the old
    // level was saved above for a file without one.
    m_nStartBorer = m_nStartNeedle = -1;

    LoadNeedleFile(file);
    NeedlePatternList work;
    work.LoadNeedleFileRecords(m_needleRecords, m_nNeedleRecords);
    // With a needle file, or without a valid start needle, counting begins at needle 1.
    if (m_nNeedleRecords > 0 || m_nNeedle < 1) m_nNeedle = 1;

    ReadFileRecords(file, 0, file.GetLength(), kRecordBytes, ProgressBase::kRecords,
                    [this](const BYTE* rec) { ParseRecord(rec); });
    // Without a borer-level record the design keeps the level it began with.
    if (m_nStartBorer < 0) m_nStartBorer = startBorer;
    // Pairing looks at fixed distances in the queue, so the sequin codes must have moved to their
    // final places first.
    DelaySequinCodes();
    PairCordCodes();
    m_nRepeat = LargestPendingNeedle(m_pending, m_nRepeat);
    PendingToStitchRecords(m_pending, out);
    m_pending.clear();
    FoldCodeIntoFollowingStitch(out, kCodeSequin);
    FoldCodeIntoFollowingStitch(out, kCodeSequin2);
    InsertColorChanges(out);
    StitchRecordsToAbsolute(out);
    // Without output parameters there is nowhere to store the arrangement, and the stitches alone
    // make a complete result.
    if (!m_pParams) return 1;
    SettleArrangement(out, work, 0, m_nRepeat);
    if (work.EnsureEmptyHead(0, 0) && work.GetCount() > 0) work.patterns.erase(work.patterns.begin());
    m_pParams->schiffli.npList.Assign(work);
    return 1;
}
