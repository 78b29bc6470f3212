/*
 * Decodes a schiffli design of fixed-size records, each holding a relative move and a four-bit
 * control, into stitch records. Read loads the whole file into the shared work buffer, resets the
 * decoding state and hands each record to DecodeRecord, which passes the control to Control or,
 * while a number is being entered, to NumberEntry. Needle, borer and entry progress live in
 * members, so records must be decoded in file order. Passes over the finished list then resolve
 * tension steps, expand needle changes and add borer offsets before positions become absolute.
 */
#include <algorithm>
#include <climits>

#include "foundation/devsettings.h"
#include "foundation/progress.h"
#include "foundation/units.h"
#include "machine/schifflifiles.h"
#include "platform/base/file.h"
#include "shell/mainframeshared.h"
#include "stitch/needlepoint.h"
#include "stitch/stitchrecord.h"

namespace {

constexpr double kDpUnit = 0.1;
constexpr int kDpStartBorer = 6;
constexpr int kMaxEntryNeedle = 23;  // 0-based: needles 1 to 24

// Function codes of the DP controls.
enum DpCode : BYTE {
    kCodeNeedleIn = 30,
    kCodeNeedleOut = 31,
    kCodeHighSpeed = 32,
    kCodeLowSpeed = 33,
    kCodeBorerUp = 36,
    kCodeBorerDown = 37,
    kCodeStop = 40,
    kCodeTensionFirst = 54,
    kCodeNextTension = 60,
};
// Indexed by level; entry 0 is a filler, because ResolveTensionCodes wraps its levels from 6 back
// to 1.
constexpr BYTE kTensionCodes[7] = {0, 34, 47, 48, 35, 49, 50};  // levels 1 to 6
constexpr int kTensionLevels = 6;

// A control code written as its four bits, bit 1 first.
constexpr int Ctl(const char (&bits)[5]) {
    // The array length of 5 counts the terminating zero, so a literal of another length does not
    // compile. "0110" gives 2 + 4 = 6.
    return (bits[0] - '0') | (bits[1] - '0') << 1 | (bits[2] - '0') << 2 | (bits[3] - '0') << 3;
}

// Three bits of a balanced base-7 digit, the first bit lowest.
constexpr int kDigit[8] = {0, 1, 2, -3, 3, -2, -1, 0};

// Adds three digits of -3 to 3 with weights 1, 7 and 49, so a coordinate lies within -171 to 171.
// With low = 10 and highBits = 4 the digits are 2, 1 and 3, giving 2 + 7 + 147 = 156.
int Coordinate(BYTE low, int highBits) {
    return kDigit[low & 7] + 7 * kDigit[(low >> 3) & 7] + 49 * kDigit[highBits & 7];
}

int EntryDigit(int control) {
    static constexpr struct {
        int control;
        int digit;
    } kDigits[] = {{Ctl("1100"), 0}, {Ctl("1000"), 1}, {Ctl("0101"), 2}, {Ctl("1101"), 3}, {Ctl("1011"), 4},
                   {Ctl("0110"), 5}, {Ctl("0111"), 6}, {Ctl("1001"), 7}, {Ctl("0010"), 8}, {Ctl("0100"), 9}};
    for (const auto& d : kDigits)
        if (d.control == control) return d.digit;
    // A control that stands for no digit counts as 0 but still takes up a place in the number.
    return 0;
}

bool IsSpeedCode(const StitchRecord& r) {
    return StitchRecord::IsFunctionCode(r, kCodeHighSpeed) || StitchRecord::IsFunctionCode(r, kCodeLowSpeed);
}

bool IsBorerCode(const StitchRecord& r) {
    return StitchRecord::IsFunctionCode(r, kCodeBorerIn) || StitchRecord::IsFunctionCode(r, kCodeBorerOut);
}

StitchRecord FunctionRecord(int code, int needle) {
    StitchRecord r;
    StitchRecord::Init(r, kPointFunctionCode, code, needle);
    return r;
}

// The first record has no predecessor and lends its own value; i must be a valid index.
BYTE ValueBefore(const CStitchRecordArray& arr, INT_PTR i) { return i > 0 ? arr[i - 1].value : arr[i].value; }

// The next record from i in direction dir (+1 or -1) that is neither
// deleted nor a speed code; -1 or the size at the end.
INT_PTR NextBorerNeighbour(const CStitchRecordArray& arr, INT_PTR i, int dir) {
    for (i += dir; i >= 0 && i < arr.GetSize(); i += dir)
        if (!StitchRecord::IsDeleted(arr[i]) && !IsSpeedCode(arr[i])) break;
    return i;
}

}  // namespace

DpFile::DpFile() : SchiffliFileReader(kDpUnit) { m_nStartBorer = kDpStartBorer; }

void DpFile::SetOutputParams(OutputParams* params) {
    SchiffliFileReader::SetOutputParams(params);
    // Set again after the base call, so the start level is 6 whatever the parameters hold.
    m_nStartBorer = kDpStartBorer;
}

void DpFile::NumberEntry(int control, StitchRecord& main, CStitchRecordArray& made) {
    // States 0 and 1 fill the first number, 2 and 3 the second, tens before units. Controls 1000
    // and 0101 in states 2 and 3 give 1 * 10 + 2 = 12.
    if (m_nEntryState < 4) {
        int& number = m_nNumbers[m_nEntryState / 2];
        number = number * 10 + EntryDigit(control);
        ++m_nEntryState;
        return;
    }
    // The fifth control closes the entry even when it is not the expected 1110; the needle then
    // stays as it was.
    m_bEntry = false;
    if (control != Ctl("1110")) return;
    // The number counts from 1, the needle from 0: 12 becomes 11, while 0 or a number above 24
    // falls back to needle 0.
    int needle = m_nNumbers[1] - 1;
    if (needle < 0 || needle > kMaxEntryNeedle) needle = 0;
    if (needle != m_nNeedle) {
        m_nNeedle = needle;
        // DecodeRecord filled main with the previous needle, and main follows the colour change in
        // the output.
        main.value = static_cast<BYTE>(needle);
        made.Add(FunctionRecord(kCodeColorChange, needle));
    }
    m_nAck = 1;
}

void DpFile::Control(int control, CStitchRecordArray& made, bool& borerLeft) {
    auto add = [&](int code) { made.Add(FunctionRecord(code, m_nNeedle)); };
    switch (control) {
    case Ctl("1000"): add(kCodeBorerDown); break;
    case Ctl("1100"): add(kCodeBorerUp); break;
    case Ctl("0001"):
        // Inside the borer this control switches borer stitching without leaving a record; outside
        // it toggles the needle and records that.
        if (m_bBorer) {
            m_bBorerStitch = !m_bBorerStitch;
        } else {
            add(m_bSewing ? kCodeNeedleOut : kCodeNeedleIn);
            m_bSewing = !m_bSewing;
        }
        break;
    case Ctl("1010"):
        if (!m_bBorer) {
            // A needle still sewing gets its out code before the borer goes in.
            if (m_bSewing) add(kCodeNeedleOut);
            m_bSewing = 0;
            add(kCodeBorerIn);
            m_bBorer = 1;
        } else {
            add(kCodeBorerOut);
            m_bBorer = 0;
            if (!m_bSewing) add(kCodeNeedleIn);
            m_bSewing = 1;
            borerLeft = true;
        }
        m_bBorerStitch = 0;
        break;
    case Ctl("1110"):
        m_bEntry = true;
        m_nEntryState = 0;
        m_nNumbers[0] = m_nNumbers[1] = 0;
        break;
    case Ctl("0101"):
        add(m_bHighSpeed ? kCodeLowSpeed : kCodeHighSpeed);
        m_bHighSpeed = !m_bHighSpeed;
        break;
    case Ctl("0110"): add(kCodeStop); break;
    case Ctl("0111"): add(kCodeNextTension); break;
    case Ctl("0011"):
        // After a completed number entry the next two of these controls are swallowed; further
        // ones leave an empty function code.
        if (m_nAck == 1)
            m_nAck = 2;
        else if (m_nAck == 2)
            m_nAck = 0;
        else
            add(kCodeNone);
        break;
    case Ctl("0100"):
    case Ctl("0010"):
    case Ctl("1001"): add(kCodeNone); break;
    default: break;  // 0000, 1011, 1101, 1111: a plain move
    }
}

void DpFile::DecodeRecord(const BYTE rec[kRecordBytes], CStitchRecordArray& out) {
    // The third digit is split: its two low bits top the axis byte, and its high bit is bit 0 (x)
    // or bit 7 (y) of the middle byte.
    const int x = Coordinate(rec[0], (rec[0] >> 6) | (rec[1] & 1) << 2);
    const int y = Coordinate(rec[2], (rec[2] >> 6) | (rec[1] >> 7) << 2);
    const int control = (rec[1] >> 1) & 0x0F;
    StitchRecord main;
    StitchRecord::Init(main, kPointStitch, kCodeNone, m_nNeedle);
    main.x = x;
    main.y = -y;
    CStitchRecordArray made;
    bool borerLeft = false;
    // During an entry the same bit patterns are digits: 1000 means 1 here, not borer down.
    if (m_bEntry)
        NumberEntry(control, main, made);
    else
        Control(control, made, borerLeft);
    // Tested after the control has taken effect. The move that leaves the borer is a jump even
    // though Control has just set m_bSewing.
    if ((!m_bBorerStitch && !m_bSewing) || borerLeft) main.kind = kPointJump;
    if (made.GetSize() == 0) {
        out.Add(main);
        return;
    }
    // A zero move is dropped when codes stand in for it. Otherwise the move follows its codes,
    // except on leaving the borer, where it comes before them.
    const bool keepMain = main.x != 0 || main.y != 0;
    if (keepMain && borerLeft) out.Add(main);
    out.Append(made);
    if (keepMain && !borerLeft) out.Add(main);
}

void DpFile::ResolveTensionCodes(CStitchRecordArray& arr, int startLevel) {
    int level = startLevel;
    for (INT_PTR i = 0; i < arr.GetSize(); ++i) {
        if (!StitchRecord::IsFunctionCode(arr[i], kCodeNextTension)) continue;
        // Levels run 1 to 6 and wrap. A run of three steps from level 1 ends at 4, so its first
        // record becomes code 35 and the other two are deleted.
        level = level % kTensionLevels + 1;
        INT_PTR j = i + 1;
        for (; j < arr.GetSize(); ++j) {
            StitchRecord& r = arr[j];
            if (StitchRecord::IsDeleted(r)) continue;
            if (!StitchRecord::IsFunctionCode(r, kCodeNextTension)) break;
            level = level % kTensionLevels + 1;
            StitchRecord::SetDeleted(r, 1);
        }
        arr[i].code = kTensionCodes[level];
        i = j - 1;
    }
}

// Needs relative moves: one jump of +offset shifts everything after a borer-in, and the -offset
// before the borer-out takes the shift back.
void DpFile::InsertBorerOffsets(CStitchRecordArray& arr) const {
    const int offset = RoundToNearest(0.1 / m_dUnit * m_nBorerOffset);
    for (INT_PTR i = 0; i < arr.GetSize(); ++i) {
        const StitchRecord& r = arr[i];
        const bool in = StitchRecord::IsFunctionCode(r, kCodeBorerIn);
        if (!in && !StitchRecord::IsFunctionCode(r, kCodeBorerOut)) continue;
        StitchRecord jump;
        StitchRecord::Init(jump, kPointJump, kCodeNone, ValueBefore(arr, i));
        jump.y = in ? offset : -offset;
        if (!in) {
            arr.InsertAt(i, jump);
            // The code now sits one place further on; without this step it would be met again and
            // get jumps without end.
            ++i;
            continue;
        }
        INT_PTR at = i + 1;
        // The offset goes behind the jumps that follow the code; deleted records and speed codes
        // do not end that run.
        for (INT_PTR j = NextBorerNeighbour(arr, i, 1); j < arr.GetSize() && StitchRecord::IsJump(arr[j]);
             j = NextBorerNeighbour(arr, j, 1))
            at = j + 1;
        arr.InsertAt(at, jump);
        i = at;
    }
}

// Runs on absolute positions, where deleting a jump does not move the records after it.
void DpFile::DropBorerJumps(CStitchRecordArray& arr) {
    for (INT_PTR i = 0; i < arr.GetSize(); ++i) {
        if (!IsBorerCode(arr[i])) continue;
        // Before: only the nearest jump stays.
        INT_PTR j = NextBorerNeighbour(arr, i, -1);
        if (j >= 0 && StitchRecord::IsJump(arr[j]))
            for (j = NextBorerNeighbour(arr, j, -1); j >= 0 && StitchRecord::IsJump(arr[j]);
                 j = NextBorerNeighbour(arr, j, -1))
                StitchRecord::SetDeleted(arr[j], 1);
        // After: only the last jump stays.
        INT_PTR last = -1;
        for (j = NextBorerNeighbour(arr, i, 1); j < arr.GetSize() && StitchRecord::IsJump(arr[j]);
             j = NextBorerNeighbour(arr, j, 1)) {
            if (last >= 0) StitchRecord::SetDeleted(arr[last], 1);
            last = j;
        }
    }
}

int DpFile::Read(CFile& file, CStitchRecordArray& out) {
    out.RemoveAll();
    const std::uint64_t length = file.GetLength();
    const MainFrameBuffer& work = g_mainWorkBuffer;
    // The work buffer must already exist and hold the whole file; otherwise nothing is decoded and
    // the result is 0.
    if (length < kRecordBytes || length > INT_MAX || !work.bExists || !work.pData || work.nSize < length) return 0;
    const int len = static_cast<int>(length);
    BYTE* buf = static_cast<BYTE*>(work.pData);
    file.SeekToBegin();
    if (file.Read(buf, static_cast<UINT>(len)) != static_cast<UINT>(len)) return 0;

    m_nNeedle = 0;
    m_bSewing = m_bBorer = m_bBorerStitch = m_bHighSpeed = 0;
    m_bEntry = false;
    m_nEntryState = m_nAck = 0;
    m_nNumbers[0] = m_nNumbers[1] = 0;
    ShowProgressRatio(1, 100);
    const int reportStep = std::max(len / 100, 1);
    int lastReport = 0;
    // Trailing bytes too few for a record are ignored.
    for (int pos = 0; len - pos >= kRecordBytes; pos += kRecordBytes) {
        DecodeRecord(buf + pos, out);
        if (pos - lastReport > reportStep) {
            ShowProgressRatio(pos, len);
            lastReport = pos;
        }
    }
    ShowProgressRatio(100, 100);
    if (out.GetSize() == 0) return 0;

    ResolveTensionCodes(out, 1);
    bool anyOther = false;
    for (INT_PTR i = 0; i < out.GetSize(); ++i) {
        StitchRecord& r = out[i];
        if (StitchRecord::IsDeleted(r)) continue;
        const bool tension = r.kind == kPointFunctionCode && r.code >= kCodeTensionFirst && r.code <= kCodeNextTension;
        if (tension)
            StitchRecord::SetDeleted(r, 1);
        else
            anyOther = true;
    }
    if (anyOther) {
        const int largest = ExpandNeedleChanges(out, NeedleSpacingUnits(m_dUnit), ArrangementRule::kCarriesNeedle);
        // The largest needle counts from 0, so 11 gives a repeat of 12; a negative result leaves
        // m_nRepeat alone.
        if (largest >= 0) {
            if (out.GetSize() == 0) return 0;
            m_nRepeat = largest + 1;
        }
    }
    InsertBorerOffsets(out);
    StitchRecordsToAbsolute(out);
    if (g_ioSettings.bDelBorerJump) DropBorerJumps(out);
    return 1;
}
