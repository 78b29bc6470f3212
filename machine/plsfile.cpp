/*
 * Reads a stitch file of small fixed records, each with a type byte and a relative move, into
 * absolute stitch records. ParseRecord runs as a state machine over needle, borer, speed, tension
 * and preset and collects pending records. BuildMachineRecords then replaces presets by needle
 * numbers and inserts an arrangement record where the pattern repeat changes. Read drives these
 * steps in order and hands the pattern list to the output parameters, which have to be set
 * beforehand if the start needle is to come from them.
 */
#include <algorithm>
#include <cstdlib>

#include "machine/outputparams.h"
#include "machine/schifflifiles.h"
#include "platform/base/file.h"
#include "stitch/needlepoint.h"
#include "stitch/stitchrecord.h"

namespace {

constexpr double kPlsUnit = 1.0 / 6.0;
constexpr int kMaxMove = 255;
constexpr int kLastPreset = 9;

enum PlsType : int {
    kTypeNeedleOut = 2,
    kTypeNeedleIn = 3,
    kTypePresetDown = 6,
    kTypePresetUp = 7,
    kTypeTension = 8,
    kTypeBorer = 9,
    kTypeLowSpeed = 10,
    kTypeHighSpeed = 11,
    kTypeStop2 = 12,
    kTypeStop = 13,
    kTypeBorerDown = 16,
    kTypeBorerUp = 17,
    kTypeColorChange = 19,
    kTypeSewFast = 254,
    kTypeNothing = 255,
};

// Index of the first pattern of the list with the repeat, -1 when none.
int FindRepeat(const NeedlePatternList& list, int repeat) {
    for (int i = 0; i < list.GetCount(); ++i)
        if (list.patterns[static_cast<size_t>(i)].nRatio == repeat) return i;
    return -1;
}

}  // namespace

PlsFile::PlsFile() : SchiffliFileReader(kPlsUnit) {}

void PlsFile::SetOutputParams(OutputParams* params) {
    m_pParams = params;
    if (!params) return;
    m_nRepeat = params->schiffli.nRatio;
    m_nStartNeedle = params->schiffli.StartNeedleNum;
}

// Stamps the record with the current preset and needle state, so it matters in ParseRecord whether
// a state variable changes before or after a call.
void PlsFile::AddRecord(int command, int x, int y) {
    AddPending(m_pending, command, x, y, m_nRecordPreset, m_bSewing || m_bBorer);
}

void PlsFile::AddMove(int x, int y, bool skipZero) {
    if (skipZero && x == 0 && y == 0) return;
    AddRecord(kCmdStitch, x, y);
}

void PlsFile::ParseRecord(const BYTE rec[kRecordBytes]) {
    const int type = rec[0];
    int dx = BigEndian16(rec[1], rec[2]);
    int dy = BigEndian16(rec[3], rec[4]);
    // If either part is too large the whole move is dropped, but the command still takes effect:
    // 300, 10 becomes 0, 0.
    if (std::abs(dx) > kMaxMove || std::abs(dy) > kMaxMove) dx = dy = 0;
    const int x = dx, y = -dy;
    const int borerJump = LengthInUnits(0.1 * m_nBorerOffset, m_dUnit);
    // The file only says that the tension changes, not which way, so the direction follows from
    // the state. The first one after the start of a read gives kCmdLoose, the next kCmdTight.
    auto tension = [&] {
        AddRecord(m_bLoose ? kCmdTight : kCmdLoose);
        m_bLoose = !m_bLoose;
    };
    switch (type) {
    case kTypeNeedleOut:
        // The command is recorded only on a real change, and before the state is switched: it
        // still carries the old state, while the move after it carries the new one.
        if (m_bSewing) AddRecord(kCmdNeedleOut);
        m_bSewing = 0;
        AddMove(x, y, m_bDropZeroMoves);
        break;
    case kTypeNeedleIn:
        if (!m_bSewing) AddRecord(kCmdNeedleIn);
        m_bSewing = 1;
        AddMove(x, y, m_bDropZeroMoves);
        break;
    case kTypePresetDown:
        AddMove(x, y, false);
        // Presets run in a ring from 0 to 9, so going down from 0 gives 9. Records keep the old
        // preset until a colour change confirms the new one.
        if (--m_nPreset < 0) m_nPreset = kLastPreset;
        break;
    case kTypePresetUp:
        AddMove(x, y, false);
        if (++m_nPreset > kLastPreset) m_nPreset = 0;
        break;
    case kTypeTension:
        tension();
        AddMove(x, y, false);
        break;
    case kTypeBorer:
        // The meaning depends on the state: while sewing it switches the tension, otherwise it
        // turns the borer on or off. The offset jump comes before the borer goes in and is undone
        // after it is out, so both jumps are recorded with the borer inactive.
        if (m_bSewing) {
            tension();
        } else if (!m_bBorer) {
            AddRecord(kCmdStitch, 0, borerJump);
            AddRecord(kCmdBorerIn);
            m_bBorer = 1;
        } else {
            AddRecord(kCmdBorerOut);
            m_bBorer = 0;
            AddRecord(kCmdStitch, 0, -borerJump);
        }
        AddMove(x, y, false);
        break;
    case kTypeLowSpeed:
        if (m_bHighSpeed) AddRecord(kCmdLowSpeed);
        m_bHighSpeed = 0;
        AddMove(x, y, false);
        break;
    case kTypeHighSpeed:
        if (!m_bHighSpeed) AddRecord(kCmdHighSpeed);
        m_bHighSpeed = 1;
        AddMove(x, y, false);
        break;
    case kTypeStop2:
    case kTypeStop:
        AddMove(x, y, true);
        AddRecord(type == kTypeStop ? kCmdStop : kCmdStop2);
        break;
    case kTypeBorerDown:
    case kTypeBorerUp:
        AddRecord(type == kTypeBorerUp ? kCmdBorerUp : kCmdBorerDown);
        AddMove(x, y, false);
        break;
    case kTypeColorChange:
        AddMove(x, y, false);
        // Set between the two calls so that the move still belongs to the old preset and the
        // colour change carries the new one.
        m_nRecordPreset = m_nPreset;
        AddRecord(kCmdColorChange);
        break;
    case kTypeSewFast:
        if (!m_bSewing) AddRecord(kCmdNeedleIn);
        if (!m_bHighSpeed) AddRecord(kCmdHighSpeed);
        m_bSewing = m_bHighSpeed = 1;
        AddMove(x, y, true);
        break;
    case kTypeNothing: break;
    default: AddMove(x, y, false); break;
    }
}

// Resolves the pending records in place, fills the pattern list and returns the largest repeat
// met, at least 1.
int PlsFile::BuildMachineRecords(NeedlePatternList& list, bool& arranged) {
    NeedlePattern head;
    MakeDefaultPattern(head);
    list.patterns.assign(1, head);
    list.i0 = 0;
    list.bRegular = 1;
    int lastRepeat = 1, largest = 1;
    NeedlePattern start;
    if (MakePresetPattern(start, m_nStartNeedle) && start.nRatio != 1) {
        list.patterns.push_back(start);
        list.i0 = 1;
        lastRepeat = start.nRatio;
        largest = std::max(largest, start.nRatio);
    }
    PendingRecords resolved;
    resolved.reserve(m_pending.size());
    for (PendingRecord p : m_pending) {
        // Kept aside because the needle field holds the preset until the next line overwrites it,
        // and the repeat is looked up by preset.
        const int preset = p.needle;
        p.needle = GetPresetNeedle(preset);
        if (p.command == kCmdColorChange && p.needle >= 0) {
            const int repeat = GetPresetRepeat(preset);
            largest = std::max(largest, repeat);
            int index = FindRepeat(list, repeat);
            // A colour change gets an arrangement record in front when its repeat is new to the
            // list or differs from the last one. Going from repeat 1 to an unlisted 3 appends a
            // pattern and refers to it.
            if (index < 0 || repeat != lastRepeat) {
                if (index < 0) {
                    NeedlePattern added;
                    MakePresetPattern(added, preset);
                    list.patterns.push_back(added);
                    index = list.GetCount() - 1;
                }
                PendingRecord point = p;
                point.command = kCmdArrangement;
                // In an arrangement record this field is an index into the pattern list, not a
                // needle number.
                point.needle = index;
                resolved.push_back(point);
                arranged = true;
                lastRepeat = repeat;
            }
        }
        resolved.push_back(p);
    }
    m_pending.swap(resolved);
    return largest;
}

int PlsFile::Read(CFile& file, CStitchRecordArray& out) {
    out.RemoveAll();
    m_pending.clear();
    m_nPreset = m_nRecordPreset = m_nStartNeedle;
    m_bSewing = m_bBorer = m_bHighSpeed = m_bLoose = 0;
    ReadFileRecords(file, 0, file.GetLength(), kRecordBytes, ProgressBase::kRecords,
                    [this](const BYTE* rec) { ParseRecord(rec); });
    if (m_pending.empty()) return 0;

    NeedlePatternList work;
    bool arranged = false;
    const int repeat = BuildMachineRecords(work, arranged);
    PendingToStitchRecords(m_pending, out);
    m_pending.clear();
    ExpandNeedleChanges(out, NeedleSpacingUnits(m_dUnit), ArrangementRule::kAnnouncesChange);
    if (out.GetSize() == 0) return 0;
    // Needle changes are expanded while the coordinates are still relative moves; only then are
    // they summed up.
    StitchRecordsToAbsolute(out);
    m_nRepeat = repeat;
    if (m_pParams) {
        work.patterns.erase(work.patterns.begin());
        if (arranged || work.GetCount() > 1) work.bRegular = 0;
        m_pParams->schiffli.npList.Assign(work);
    }
    return 1;
}
