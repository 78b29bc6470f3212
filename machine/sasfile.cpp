/*
 * Decodes five-byte records into commands on a pending list, then converts the list to stitch
 * records and makes them absolute. Several record types flip a state, so a record's meaning
 * depends on those before it.
 */
#include <cstdlib>

#include "machine/schifflifiles.h"
#include "platform/base/file.h"
#include "stitch/stitchrecord.h"

namespace {

constexpr double kSasUnit = 0.1;

enum SasType : int {
    kTypeBorerIn = 2,
    kTypeBorerOut = 3,
    kTypeLoose = 8,
    kTypeSpeedA = 10,
    kTypeSpeedB = 11,
    kTypeStop = 12,
    kTypeBorerDown = 16,
    kTypeBorerUp = 17,
    kTypeToNeedle = 20,
    kTypeToBorer = 21,
    kTypeNothing = 255,
};

}  // namespace

SasFile::SasFile() : SchiffliFileReader(kSasUnit) {}

void SasFile::AddRecord(int command, int x, int y) {
    AddPending(m_pending, command, x, y, m_nStartNeedle, m_bSewing || m_bBorer);
}

void SasFile::ParseRecord(const BYTE rec[kRecordBytes]) {
    const int type = rec[0];
    const int dx = BigEndian16(rec[1], rec[2]);
    const int dy = BigEndian16(rec[3], rec[4]);
    // An oversized move discards the whole record, its type included, so no state flips: with the
    // limit at 171, a dx of 172 is dropped and 171 kept.
    if (!m_bLargeMoves && (std::abs(dx) > m_nMaxMove || std::abs(dy) > m_nMaxMove)) return;
    if (type == kTypeSpeedA || type == kTypeSpeedB) {
        AddRecord(m_bHighSpeed ? kCmdLowSpeed : kCmdHighSpeed);
        m_bHighSpeed = !m_bHighSpeed;
    }
    if (type == kTypeToBorer && !m_bBorerPosition) {
        if (m_bSewing) {
            // Queued while m_bSewing is still 1; the offset move below is queued after it drops to
            // 0.
            AddRecord(kCmdNeedleOut);
            m_bSewing = 0;
        }
        m_bBorerPosition = 1;
        AddRecord(kCmdStitch, 0, m_nBorerOffset);
    }
    if (type == kTypeToNeedle && m_bBorerPosition) {
        m_bBorerPosition = 0;
        AddRecord(kCmdStitch, 0, -m_nBorerOffset);
        if (!m_bSewing) {
            AddRecord(kCmdNeedleIn);
            m_bSewing = 1;
        }
    }
    if (type == kTypeBorerIn || type == kTypeBorerOut) {
        // Either type flips the tool in use, so a second kTypeBorerIn in a row takes it out again.
        int& flag = m_bBorerPosition ? m_bBorer : m_bSewing;
        if (m_bBorerPosition)
            AddRecord(flag ? kCmdBorerOut : kCmdBorerIn);
        else
            AddRecord(flag ? kCmdNeedleOut : kCmdNeedleIn);
        flag = !flag;
    }
    if (type == kTypeBorerUp) AddRecord(kCmdBorerUp);
    if (type == kTypeBorerDown) AddRecord(kCmdBorerDown);
    if (type == kTypeLoose) {
        AddRecord(m_bLoose ? kCmdTight : kCmdLoose);
        m_bLoose = !m_bLoose;
    }
    if (type == kTypeStop) {
        // The move goes before the stop: dx 5, dy 3 queues a stitch (5, -3), then the stop. A zero
        // move queues the stop alone.
        if (dx != 0 || dy != 0) AddRecord(kCmdStitch, dx, -dy);
        AddRecord(kCmdStop);
        m_nLastType = kTypeStop;
    } else if (type != kTypeNothing) {
        m_nLastType = type;
        AddRecord(kCmdStitch, dx, -dy);
    }
}

int SasFile::Read(CFile& file, CStitchRecordArray& out) {
    out.RemoveAll();
    m_pending.clear();
    m_nLastType = 0;
    // Without this reset, flags left by an earlier Read would invert the toggles.
    m_bBorerPosition = m_bSewing = m_bBorer = m_bHighSpeed = m_bLoose = 0;
    ReadFileRecords(file, 0, file.GetLength(), kRecordBytes, ProgressBase::kRecords,
                    [this](const BYTE* rec) { ParseRecord(rec); });
    PendingToStitchRecords(m_pending, out);
    m_pending.clear();
    StitchRecordsToAbsolute(out);
    return 1;
}
