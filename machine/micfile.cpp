/*
 * Decodes a file of fixed-size schiffli records into absolute stitch records. Read resets the
 * running state and hands the records in file order to DecodeRecord, which queues codes and
 * relative steps in m_pending; the queue is then converted, folded and summed to absolute
 * positions. The needle number, the needle and borer state and the borer shift carry over from
 * record to record, so no record can be decoded on its own.
 */
#include <new>

#include "foundation/devsettings.h"
#include "machine/schifflifiles.h"
#include "platform/base/file.h"
#include "stitch/stitchrecord.h"

namespace {

constexpr double kMicUnit = 1.0 / 6.0;
constexpr BYTE kMicSequinCode = 15;

// Byte 0.
constexpr BYTE kMicStop = 0x01;
constexpr BYTE kMicNeedleStep = 0x02;
constexpr BYTE kMicDyNegative = 0x04;
constexpr BYTE kMicTensionBorer = 0x08;
constexpr BYTE kMicNeedle = 0x10;
constexpr BYTE kMicOn = 0x20;
// Byte 3.
constexpr BYTE kMicSpeed = 0x02;
constexpr BYTE kMicColorChange = 0x04;
constexpr BYTE kMicDxPositive = 0x08;
constexpr BYTE kMicBorerNumber = 0x10;
constexpr BYTE kMicSequin = 0x20;

constexpr BYTE kMicControl0 = kMicStop | kMicNeedleStep | kMicTensionBorer | kMicNeedle;
constexpr BYTE kMicControl3 = kMicSpeed | kMicColorChange | kMicBorerNumber | kMicSequin;

}  // namespace

CMicSchiffliReader::CMicSchiffliReader() : SchiffliFileReader(kMicUnit) { SetDefaults(); }

void CMicSchiffliReader::SetDefaults() {
    m_nStartNeedle = 1;
    m_nBorerOffset = 180;
    m_bNeedleIn = m_bBorerIn = m_bBorerShift = 0;
    m_nNeedle = m_nStartNeedle;
}

// Stamps the element with the state at the moment of the call. The needle and borer in and out
// codes are queued before their flag changes, so they carry the state that held before them.
void CMicSchiffliReader::AddElement(int command, int dx, int dy) {
    AddPending(m_pending, command, dx, dy, m_nNeedle, m_bNeedleIn || m_bBorerIn);
}

void CMicSchiffliReader::DecodeRecord(const BYTE rec[kRecordBytes]) {
    const BYTE b0 = rec[0], b3 = rec[3];
    // Steps are a 7-bit size with the sign kept elsewhere, and the two signs work in opposite
    // ways: a clear 0x08 in byte 3 makes x negative, a set 0x04 in byte 0 makes y negative.
    int dx = rec[2] & 0x7F;
    if (!(b3 & kMicDxPositive)) dx = -dx;
    int dy = rec[1] & 0x7F;
    if (b0 & kMicDyNegative) dy = -dy;
    if (!(b0 & kMicControl0) && !(b3 & kMicControl3)) {
        AddElement(kCmdStitch, dx, dy);
        return;
    }
    const bool on = (b0 & kMicOn) != 0;
    // Adds the pending movement once, before a code that must follow it.
    auto flushMove = [&] {
        // Zeroing the step after queueing it lets the last flush run without adding the same
        // movement twice.
        if (dx == 0 && dy == 0) return;
        AddElement(kCmdStitch, dx, dy);
        dx = dy = 0;
    };
    if (b0 & kMicStop) AddElement(on ? kCmdStop : kCmdStop2, 0, 0);
    if (b0 & kMicNeedleStep) m_nNeedle += on ? 1 : -1;
    if (b0 & kMicTensionBorer) {
        if (!on) {
            AddElement(kCmdLoose, 0, 0);
        } else if (m_bBorerIn) {
            AddElement(kCmdBorerOut, 0, 0);
            m_bBorerIn = 0;
        } else if (m_bNeedleIn) {
            AddElement(kCmdTight, 0, 0);
        } else {
            // The borer works one borer offset away from the needles: the
            // frame moves there once on the way into borer work.
            if (!m_bBorerShift) dy += BorerShiftUnits();
            flushMove();
            AddElement(kCmdBorerIn, 0, 0);
            m_bBorerIn = 1;
            m_bBorerShift = 1;
        }
    }
    if (b0 & kMicNeedle) {
        if (on) {
            // The way back is a stitch of its own; the record's own step follows after the
            // needle-in code.
            if (m_bBorerShift) AddElement(kCmdStitch, 0, -BorerShiftUnits());
            AddElement(kCmdNeedleIn, 0, 0);
            m_bNeedleIn = 1;
            m_bBorerShift = 0;
        } else {
            AddElement(kCmdNeedleOut, 0, 0);
            m_bNeedleIn = 0;
        }
    }
    if (b3 & kMicSpeed) AddElement(on ? kCmdHighSpeed : kCmdLowSpeed, 0, 0);
    if (b3 & kMicColorChange) AddElement(kCmdColorChange, 0, 0);
    if (b3 & kMicBorerNumber) AddElement(on ? kCmdBorerUp : kCmdBorerDown, 0, 0);
    if (b3 & kMicSequin) {
        flushMove();
        AddElement(kCmdSequin, 0, 0);
    }
    flushMove();
}

int CMicSchiffliReader::Read(CFile& file, CStitchRecordArray& out) {
    out.SetSize(0);
    m_pending.clear();
    // SetDefaults would also overwrite the start needle and the borer offset, so just the running
    // state is reset.
    m_bNeedleIn = m_bBorerIn = m_bBorerShift = 0;
    m_nNeedle = m_nStartNeedle;
    const ULONGLONG length = file.GetLength();
    if (length <= static_cast<ULONGLONG>(kHeaderBytes)) return 0;
    try {
        // The percentage goes through 64-bit arithmetic, right also for
        // files of many megabytes.
        ReadFileRecords(file, kHeaderBytes, length, kRecordBytes, ProgressBase::kOffset,
                        [this](const BYTE* rec) { DecodeRecord(rec); });
        if (m_pending.empty()) return 0;
        PendingToStitchRecords(m_pending, out);
        m_pending.clear();
        FoldCodeIntoPrecedingStitch(out, kMicSequinCode);
        StitchRecordsToAbsolute(out);
        // Positions are absolute by now, so dropping a jump does not shift the stitches after it.
        if (g_ioSettings.bDelBorerJump) DropJumpsBesideBorerCodes(out);
    } catch (const std::bad_alloc&) {
        // A design with records missing would be wrong from the gap on: none.
        m_pending.clear();
        out.RemoveAll();
        return 0;
    }
    return out.GetSize() > 0 ? 1 : 0;
}
