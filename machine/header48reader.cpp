/*
 * Reads a stitch file made of a header and fixed-size records into a stitch array. Read resets the
 * state and passes the records to DecodeRecord, which recognises either a move or a control word
 * and appends commands to m_pending through Push. Needle, borer and up-jump flags persist from
 * record to record and decide how later ones are stored, so records must be decoded in file order.
 * After the last one, Read settles provisional needle-ins, moves the list to the output, adds
 * borer jumps if configured and makes the records absolute.
 */
#include <algorithm>
#include <cstdlib>

#include "foundation/profileaccess.h"
#include "foundation/units.h"
#include "machine/machinestitchreaders.h"
#include "platform/base/file.h"
#include "stitch/stitchrecord.h"

namespace {

constexpr double kHeader48Unit = 0.1;
constexpr int kMaxBorerLevel = 15;
constexpr int kMaxBorerSteps = 14;
constexpr int kMaxChangeByte = 15;
constexpr int kStartBorerByte = 20;
// A needle-in put in while the borer goes out; a real needle-in cancels it,
// otherwise it becomes one at the end. Never a machine byte.
constexpr int kCmdProvisionalNeedleIn = 0x1000;

// Control words: byte 2 in the high byte, byte 3 in the low one.
enum ControlWord : int {
    kCtlNeedle = 0x02E1,
    kCtlSpeed = 0x82E1,
    kCtlTension = 0x84E1,
    kCtlThread = 0x81E1,
    kCtlNeedleOrBorerOut = 0x04A1,
    kCtlBorerIn = 0x04C1,
    kCtlStop = 0x01E1,
    kCtlUpJump = 0x01E2,
    kCtlBorerSteps = 0x80E1,
    kCtlColorChange = 0x85C1,
    kCtlZeroMove = 0x85A1,
};

// The high four bits are 0 for a positive and 7 for a negative value. The low bytes of the control
// words begin with E, A or C, so a control word cannot be taken for a move.
bool IsMoveNibble(BYTE b) { return (b >> 4) == 0x0 || (b >> 4) == 0x7; }

// Twelve value bits and a sign, giving -4096 to 4095. Low 0x0A, high 0x00 is 10; low 0xF6, high
// 0x7F is 0xFF6 - 0x1000 = -10.
int Signed13(BYTE low, BYTE high) {
    int v = ((high << 8) | low) & 0xFFF;
    if ((high >> 4) == 0x7) v -= 0x1000;
    return v;
}

bool IsNeedleOrBorerCommand(int command) {
    return command == kCmdNeedleIn || command == kCmdNeedleOut || command == kCmdBorerIn ||
           command == kCmdBorerOut;
}

}  // namespace

Header48StitchReader::Header48StitchReader() : MachineStitchReader(kHeader48Unit) {
    CProfileAccess profile;
    // Read once, at construction: a changed setting needs a new reader. Negative values count as
    // no offset.
    const int offset = profile.GetProfileIntText("SCHIFFLI_ZANGS", "g_BorerJmpY", 0);
    m_nBorerOffset = offset <= 0 ? 0 : std::min(offset, kBorerOffsetLimit);
}

// Stores the command with the current needle and whether a tool is in outside an up jump. It uses
// the flags as they are at the call, so pushing before or after changing a flag makes a
// difference.
void Header48StitchReader::Push(int command, int x, int y) {
    Add(command, x, y, m_nNeedle, !m_bUpJump && (m_bNeedleIn || m_bBorerIn));
}

// Looks back for a provisional needle-in not yet followed by another needle or borer command. If
// there is one, the stitches after it become jumps, it is removed, and the real needle-in is added
// at the end: provisional, stitch, stitch becomes jump, jump, needle-in. Without one, a needle
// already in stays as it is.
void Header48StitchReader::NeedleIn() {
    for (auto i = static_cast<std::ptrdiff_t>(m_pending.size()) - 1; i >= 0; --i) {
        const int command = m_pending[static_cast<size_t>(i)].command;
        if (command == kCmdProvisionalNeedleIn) {
            for (size_t j = static_cast<size_t>(i) + 1; j < m_pending.size(); ++j)
                if (m_pending[j].command == kCmdStitch) m_pending[j].command = kCmdJump;
            m_pending.erase(m_pending.begin() + i);
            m_bNeedleIn = 0;
            break;
        }
        if (IsNeedleOrBorerCommand(command)) break;
    }
    if (m_bNeedleIn) return;
    Push(kCmdNeedleIn);
    m_bNeedleIn = 1;
}

// Unknown control words and unexpected operand bytes add nothing. The result is 1 when the pending
// list grew.
int Header48StitchReader::DecodeRecord(const BYTE rec[kRecordBytes]) {
    const BYTE b0 = rec[0], b1 = rec[1], b2 = rec[2], b3 = rec[3];
    if (IsMoveNibble(b1) && IsMoveNibble(b3)) {
        Push(kCmdStitch, Signed13(b0, b1), -Signed13(b2, b3));
        return 1;
    }
    const bool on = b0 == 1 && b1 == 0;
    const bool off = b0 == 0 && b1 == 1;
    const size_t before = m_pending.size();
    auto toggle = [&](int& flag, int onCommand, int offCommand, bool setOnOn) {
        if (!on && !off) return;
        Push(on ? onCommand : offCommand);
        // With setOnOn false the flag is inverted: for tension, "on" clears m_bLoose and "off"
        // sets it.
        flag = on == setOnOn;
    };
    switch ((b2 << 8) | b3) {
    case kCtlNeedle:
        if (on) {
            NeedleIn();
        } else if (off && m_bNeedleIn) {
            Push(kCmdNeedleOut);
            m_bNeedleIn = 0;
        }
        break;
    case kCtlSpeed: toggle(m_bHighSpeed, kCmdHighSpeed, kCmdLowSpeed, true); break;
    case kCtlTension: toggle(m_bLoose, kCmdTight, kCmdLoose, false); break;
    case kCtlThread: toggle(m_bThick, kCmdThick, kCmdThin, true); break;
    // One word serves two tools: "on" takes the needle out if it is in, "off" takes the borer out.
    case kCtlNeedleOrBorerOut:
        if (on && m_bNeedleIn) {
            Push(kCmdNeedleOut);
            m_bNeedleIn = 0;
        } else if (off) {
            Push(kCmdBorerOut);
            m_bBorerIn = 0;
        }
        break;
    case kCtlBorerIn:
        if (on) {
            Push(kCmdBorerIn);
            m_bBorerIn = 1;
        } else if (off && !m_bNeedleIn) {
            Push(kCmdProvisionalNeedleIn);
            m_bNeedleIn = 1;
        }
        break;
    case kCtlStop:
        if (b0 == 0 && b1 == 0) Push(kCmdStop);
        break;
    case kCtlUpJump:
        if (b0 == 0x50 && b1 == 0xA5) {
            m_bUpJump = true;
            Push(kCmdUpJumpOn);
        } else if (b0 == 0xA5 && b1 == 0x50) {
            m_bUpJump = false;
            Push(kCmdUpJumpOff);
        }
        break;
    case kCtlBorerSteps: {
        // Bytes 5 and 2 give three borer-up records, 2 and 5 three borer-down. A difference of 0
        // or above 14 is ignored.
        const int steps = std::abs(b0 - b1);
        if (steps == 0 || steps > kMaxBorerSteps) break;
        for (int k = 0; k < steps; ++k) Push(b1 < b0 ? kCmdBorerUp : kCmdBorerDown);
        m_nBorerLevel = std::clamp(m_nBorerLevel + (b1 < b0 ? steps : -steps), 0, kMaxBorerLevel);
        break;
    }
    case kCtlColorChange: {
        if (b0 > kMaxChangeByte || b1 > kMaxChangeByte) break;
        int steps = std::abs(b0 - b1);
        // 0 and 1 count as the same position: bytes 3 and 0 move the needle by 2, and 1 and 0 by
        // nothing, though the colour change is still recorded.
        if ((b0 == 0 || b1 == 0) && steps > 0) --steps;
        // Colour changes may climb past any machine's needle count; only a needle below 1 is
        // held at 1, since it would turn into a wrapped colour byte.
        m_nNeedle = std::max(m_nNeedle + (b1 < b0 ? steps : -steps), 1);
        Push(kCmdColorChange);
        break;
    }
    case kCtlZeroMove: Push(kCmdStitch); break;
    default: break;
    }
    return m_pending.size() != before ? 1 : 0;
}

// Returns 1 with the stitches in out, or 0 with out empty. m_nNeedleCount is set only on success.
int Header48StitchReader::Read(CFile& file, CStitchRecordArray& out) {
    out.RemoveAll();
    m_pending.clear();
    m_bNeedleIn = m_bBorerIn = m_bHighSpeed = m_bLoose = m_bThick = 0;
    m_nNeedle = std::max(m_nStartNeedle, 1);
    m_nBorerLevel = m_nStartBorer;

    const ULONGLONG length = file.GetLength();
    if (length <= kHeaderBytes) return 0;
    BYTE header[kHeaderBytes];
    file.SeekToBegin();
    if (file.Read(header, kHeaderBytes) == kHeaderBytes && header[kStartBorerByte] >= 1 &&
        header[kStartBorerByte] <= kMaxBorerLevel)
        m_nStartBorer = header[kStartBorerByte];

    m_bUpJump = false;
    ReadFileRecords(file, kHeaderBytes, length, kRecordBytes, ProgressBase::kOffset,
                    [this](const BYTE* rec) { DecodeRecord(rec); });
    for (PendingRecord& p : m_pending)
        if (p.command == kCmdProvisionalNeedleIn) p.command = kCmdNeedleIn;
    if (m_pending.empty()) return 0;

    const int needles = TakePending(out);
    if (out.GetSize() == 0) return 0;
    // The offset is in tenths and is converted to file units: with m_dUnit at 0.1 an offset of 5
    // stays 5. The jumps go in before the records are made absolute.
    if (m_nBorerOffset > 0) AddBorerJumps(out, RoundToNearest(0.1 / m_dUnit * m_nBorerOffset));
    StitchRecordsToAbsolute(out);
    m_nNeedleCount = needles;
    return 1;
}
