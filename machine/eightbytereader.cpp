/*
 * Reads designs of eight-byte records from MST and DAT files, chosen by file extension. Both paths
 * reset the state, take start values from the first record and run DecodeRecord over the data,
 * which compares each record's mode byte with the current machine state and pushes a command for
 * each difference, then the move. The commands gather in m_pending until TakePending turns them
 * into stitch records, and Finish adds the borer jumps and makes positions absolute. An MST file
 * can also carry a needle table, which must be loaded before needle codes can be decoded.
 */
#include <algorithm>
#include <cstring>

#include "foundation/devsettings.h"
#include "machine/machinestitchreaders.h"
#include "machine/outputparams.h"
#include "platform/base/file.h"
#include "stitch/stitchrecord.h"

namespace {

constexpr double kEightByteUnit = 0.1;
constexpr int kMaxNeedle = 100;
constexpr int kMaxBorerLevel = 15;
// A byte of this value means that the field is not set.
constexpr BYTE kNone = 0xFF;
constexpr int kMaxArrangementCode = 99;
// Only the first 896 characters of a row are needles; the bar's position
// counts when it lies in the first 99.
constexpr int kRowNeedles = 896;
constexpr int kBarPositionLimit = 100;
constexpr LONGLONG kDirectoryCountOffset = 8;
constexpr LONGLONG kDirectoryEntries = 12;
constexpr int kEntryBytes = 8;

enum ModeBit : BYTE {
    kModeXNegative = 0x80,
    kModeYNegative = 0x40,
    kModeNeedleIn = 0x10,
    kModeLoose = 0x08,
    kModeBorerIn = 0x04,
    kModeHighSpeed = 0x02,
    kModeNeedleKept = 0x01,
};

// Reads four bytes, lowest first. A value with the top bit set comes out negative, which the
// callers reject; ok tells a real 0 from a failed read.
int ReadInt32(CFile& file, LONGLONG offset, bool& ok) {
    BYTE b[4] = {};
    ok = false;
    if (offset < 0 || static_cast<ULONGLONG>(offset) + 4 > file.GetLength()) return 0;
    file.Seek(offset, CFile::begin);
    if (file.Read(b, 4) != 4) return 0;
    ok = true;
    return static_cast<int>(static_cast<DWORD>(b[0]) | (static_cast<DWORD>(b[1]) << 8) |
                            (static_cast<DWORD>(b[2]) << 16) | (static_cast<DWORD>(b[3]) << 24));
}

bool ReadBytes(CFile& file, LONGLONG offset, BYTE* dst, UINT n) {
    if (offset < 0 || static_cast<ULONGLONG>(offset) + n > file.GetLength()) return false;
    file.Seek(offset, CFile::begin);
    return file.Read(dst, n) == n;
}

// The level is the byte divided by four, held within 1 to 15: 24 gives 6, 0 gives 1 and 200 gives
// 15.
int LevelOfByte(BYTE b) { return std::clamp(b >> 2, 1, kMaxBorerLevel); }

}  // namespace

EightByteStitchReader::EightByteStitchReader() : MachineStitchReader(kEightByteUnit) {
    // -1 marks a row that is not loaded; a loaded row holds its bar position, or 0 for none.
    std::fill(std::begin(m_rowWords), std::end(m_rowWords), -1);
}

void EightByteStitchReader::SetOutputParams(OutputParams* params) {
    // The pointer is kept and used again at the end of ReadMst, so the parameters must outlive the
    // read. With null the earlier start values stay.
    m_pParams = params;
    if (!params) return;
    m_nStartBorer = params->schiffli.StartBorer;
    m_nNeedleCount = params->schiffli.nRatio;
    m_nStartNeedle = params->schiffli.StartNeedleNum;
}

int EightByteStitchReader::NeedleFromCode(BYTE code) const {
    // Without loaded rows there is no needle to find, so the codes of a DAT file change no needle
    // here.
    if (m_nLoadedRows == 0 || code == kNone) return -1;
    int n = 0, k0 = 0;
    if (!DecodeCode(code & 0x7F, n, k0)) return -1;
    return std::min(k0 + 1, kMaxNeedle);
}

void EightByteStitchReader::Reset(CStitchRecordArray& out) {
    out.RemoveAll();
    m_pending.clear();
    m_nBorerLevel = m_nStartBorer;
    m_nNeedle = m_nStartNeedle;
    m_bNeedleIn = m_bBorerIn = m_bHighSpeed = m_bLoose = m_bBorerEntered = 0;
    m_nLastArrangement = -1;
    m_nLoadedRows = 0;
    for (auto& row : m_rows) row.fill(0);
    std::fill(std::begin(m_rowWords), std::end(m_rowWords), -1);
    m_workList.RemoveAll();
}

void EightByteStitchReader::Push(int command, int x, int y, int needle) {
    // The last argument reflects the flags at this moment. DecodeRecord pushes a needle or borer
    // command before it changes the flag, so the command carries the old state and the following
    // stitch the new one.
    Add(command, x, y, needle < 0 ? m_nNeedle : needle, m_bNeedleIn || m_bBorerIn);
}

int EightByteStitchReader::Read(CFile& file, CStitchRecordArray& out) {
    out.RemoveAll();
    CString path = file.GetFilePath();
    const int dot = path.ReverseFind('.');
    CString ext = dot >= 0 ? path.Mid(dot + 1) : CString();
    ext.MakeUpper();
    if (ext == "MST") return ReadMst(file, out);
    if (ext == "DAT") return ReadDat(file, out);
    return 0;
}

void EightByteStitchReader::TakeStartParams(const BYTE rec[kRecordBytes], bool datLayout) {
    // Start and current values are set together, so that decoding this first record again in
    // DecodeAll finds a level within 1 to 15 unchanged and adds no steps.
    if (rec[3] != kNone) m_nBorerLevel = m_nStartBorer = LevelOfByte(rec[3]);
    if (datLayout) {
        // A DAT file holds the needle directly, offset by 128: 129 to 228 give needles 1 to 100,
        // and other values give 1.
        if (rec[5] != kNone) m_nNeedle = m_nStartNeedle = rec[5] <= 128 || rec[5] > 228 ? 1 : rec[5] - 128;
    } else {
        const int needle = NeedleFromCode(rec[5]);
        if (needle > 0) m_nNeedle = m_nStartNeedle = needle;
    }
}

int EightByteStitchReader::DecodeAll(CFile& file, std::uint64_t start, std::uint64_t end) {
    ReadFileRecords(file, start, end, kRecordBytes, ProgressBase::kOffset,
                    [this](const BYTE* rec) { DecodeRecord(rec); });
    return m_pending.empty() ? 0 : 1;
}

void EightByteStitchReader::Finish(CStitchRecordArray& out) {
    // The borer jumps are added while moves are still relative, so the records after them shift
    // too; the surplus ones are dropped once positions are absolute.
    AddBorerJumps(out, m_nBorerOffset);
    StitchRecordsToAbsolute(out);
    if (g_ioSettings.bDelBorerJump) DropJumpsBesideBorerCodes(out);
}

int EightByteStitchReader::ReadMst(CFile& file, CStitchRecordArray& out) {
    Reset(out);
    bool okB = false, okS = false;
    const LONGLONG b = ReadInt32(file, 0, okB);
    const LONGLONG s = ReadInt32(file, 4, okS);
    const auto length = static_cast<LONGLONG>(file.GetLength());
    // The block header must lie inside the file and the block must not be
    // of negative size.
    if (!okB || !okS || b < 0 || s < 0 || b + kBlockHeaderBytes > length) return 0;
    // The block size s counts the block header, so b + s is the end of the stitch data; bytes
    // beyond it may hold the needle table.
    if (b + s < length) {
        ReadNeedleTable(file, b + s);
        const char* rows[kTableRows];
        for (int r = 0; r < kTableRows; ++r) rows[r] = m_rows[r].data();
        m_workList.LoadNeedleTextTable(rows, m_rowWords);
    }
    if (m_nLoadedRows > 0 || m_nNeedle < 1) m_nNeedle = 1;
    BYTE first[kRecordBytes];
    // Must follow the loading of the table, because NeedleFromCode returns -1 until rows are
    // loaded.
    if (ReadBytes(file, b + kBlockHeaderBytes, first, kRecordBytes)) TakeStartParams(first, false);

    if (!DecodeAll(file, static_cast<std::uint64_t>(b + kBlockHeaderBytes), static_cast<std::uint64_t>(b + s)))
        return 0;
    int needles = TakePending(out);
    ExpandNeedleChanges(out, NeedleSpacingUnits(m_dUnit), ArrangementRule::kKeepsNeedle);
    if (out.GetSize() == 0) return 0;
    Finish(out);
    m_nNeedleCount = needles;
    if (m_pParams) {
        SettleArrangement(out, m_workList, 1, needles);
        m_nNeedleCount = needles;
        m_pParams->schiffli.npList.Assign(m_workList);
    }
    return 1;
}

int EightByteStitchReader::ReadDat(CFile& file, CStitchRecordArray& out) {
    Reset(out);
    BYTE first[kRecordBytes];
    if (ReadBytes(file, kBlockHeaderBytes, first, kRecordBytes)) TakeStartParams(first, true);
    if (!DecodeAll(file, kBlockHeaderBytes, file.GetLength())) return 0;
    TakePending(out);
    if (out.GetSize() == 0) return 0;
    Finish(out);
    return 1;
}

// Walks a directory of offset and length pairs; entry 2 lies at 12 + 2 * 8 = 28. The first bad
// entry ends the walk and the rows loaded before it stay. Row data below lowestData is refused, as
// it would overlap the stitches.
void EightByteStitchReader::ReadNeedleTable(CFile& file, std::int64_t lowestData) {
    m_nLoadedRows = 0;
    bool ok = false;
    const int n = ReadInt32(file, kDirectoryCountOffset, ok);
    if (!ok || n <= 0) return;
    for (LONGLONG e = 0; e < n && m_nLoadedRows < kTableRows; ++e) {
        const LONGLONG at = kDirectoryEntries + e * kEntryBytes;
        bool okO = false, okL = false;
        const int o = ReadInt32(file, at, okO);
        const int len = ReadInt32(file, at + 4, okL);
        if (!okO || !okL || o < 0 || (lowestData > 0 && o < lowestData) || len <= 0) return;
        // The first byte of the data is the row number, counted from 1, and the text follows it. A
        // repeated number overwrites the row but is counted again.
        BYTE r = 0;
        if (!ReadBytes(file, o, &r, 1) || r == 0 || r >= kTableRows + 1) return;
        auto& row = m_rows[r - 1];
        row.fill(0);
        const UINT want = static_cast<UINT>(std::min(len - 1, kRowBytes));
        if (want > 0 && !ReadBytes(file, static_cast<LONGLONG>(o) + 1, reinterpret_cast<BYTE*>(row.data()), want)) {
            // Clears whatever a failed read left in the row.
            row.fill(0);
            return;
        }
        const void* bar = std::memchr(row.data(), '|', kRowNeedles);
        const int position = bar ? static_cast<int>(static_cast<const char*>(bar) - row.data()) + 1 : 0;
        m_rowWords[r - 1] = position < kBarPositionLimit ? position : 0;
        ++m_nLoadedRows;
    }
}

void EightByteStitchReader::DecodeRecord(const BYTE rec[kRecordBytes]) {
    static constexpr BYTE kStopRecord[kRecordBytes] = {0xFF, 0xFF, 0x20, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    // Compared as a whole first: taken as a mode, its 0x20 has none of the state bits set and
    // would pull the needle and borer out.
    if (std::memcmp(rec, kStopRecord, kRecordBytes) == 0) {
        Push(kCmdStop);
        return;
    }
    BYTE mode = rec[2];
    // Leaves just the lowest bit, so needle, borer, high speed and loose all count as off, and
    // those that were on get their closing commands below.
    if (mode == kNone && rec[1] != kNone) mode = kModeNeedleKept;
    if (mode == kNone) {
        if (rec[0] == 1) return Push(kCmdTrim);
        if (rec[0] == 6) return Push(kCmdUpperTrim);
        if (rec[0] == kNone) {
            // m_bBorerEntered outlasts the borer itself and is cleared when the needle next goes
            // in, so an empty record after borer work adds no stitch.
            if (!m_bNeedleIn && !m_bBorerEntered) Push(kCmdStitch);
            return;
        }
    }
    if (rec[7] == kNone && rec[6] == 4) return;
    // With the needle in, mode 0x10 gives out and then in again, because the cleared flag makes
    // the test below see a change; 0x11 gives nothing.
    if (m_bNeedleIn && !(mode & kModeNeedleKept)) {
        Push(kCmdNeedleOut);
        m_bNeedleIn = 0;
    }
    // The same bit works the other way round for the borer: 0x05 takes it out and in again, 0x04
    // leaves it in.
    if (m_bBorerIn && (mode & kModeNeedleKept)) {
        Push(kCmdBorerOut);
        m_bBorerIn = 0;
    }
    const bool needleIn = (mode & kModeNeedleIn) != 0;
    if (needleIn != (m_bNeedleIn != 0)) {
        Push(needleIn ? kCmdNeedleIn : kCmdNeedleOut);
        m_bNeedleIn = needleIn;
        if (needleIn) m_bBorerEntered = 0;
    }
    const bool borerIn = (mode & kModeBorerIn) != 0;
    if (borerIn != (m_bBorerIn != 0)) {
        Push(borerIn ? kCmdBorerIn : kCmdBorerOut);
        m_bBorerIn = borerIn;
        if (borerIn) m_bBorerEntered = 1;
    }
    const bool high = (mode & kModeHighSpeed) != 0;
    if (high != (m_bHighSpeed != 0)) {
        Push(high ? kCmdHighSpeed : kCmdLowSpeed);
        m_bHighSpeed = high;
    }
    const bool loose = (mode & kModeLoose) != 0;
    if (loose != (m_bLoose != 0)) {
        Push(loose ? kCmdLoose : kCmdTight);
        m_bLoose = loose;
    }
    if (rec[3] != kNone) {
        const int level = rec[3] >> 2;
        // One command per level: from 6, a byte of 36 means level 9 and gives three steps up.
        while (m_nBorerLevel < level) {
            Push(kCmdBorerUp);
            ++m_nBorerLevel;
        }
        while (m_nBorerLevel > level) {
            Push(kCmdBorerDown);
            --m_nBorerLevel;
        }
    }
    // An unset byte becomes 127 here and fails the limit of 99, so it changes nothing.
    const int m = rec[5] & 0x7F;
    if (m != m_nLastArrangement && m <= kMaxArrangementCode) {
        if (m == 0) {
            Push(kCmdArrangement, 0, 0, 0);
            m_nLastArrangement = 0;
        } else {
            // Passes on how many of the first m rows are loaded: with rows 1 and 3 present, code 3
            // gives 2. If none is, the code is not remembered and the next record tries again.
            int loaded = 0;
            for (int r = 0; r < m; ++r) loaded += m_rowWords[r] >= 0;
            if (loaded > 0) {
                Push(kCmdArrangement, 0, 0, loaded);
                m_nLastArrangement = m;
            }
        }
    }
    const int needle = NeedleFromCode(rec[5]);
    if (needle > 0 && needle != m_nNeedle) {
        // Set before the push, so the colour change carries the new needle.
        m_nNeedle = needle;
        Push(kCmdColorChange);
    }
    // An unset distance counts as 0. The x sign is turned round: 30 with bit 0x80 set gives +30,
    // without it -30, while y is negative when its bit is set.
    const int mx = rec[0] == kNone ? 0 : rec[0];
    const int my = rec[1] == kNone ? 0 : rec[1];
    Push(kCmdStitch, (mode & kModeXNegative) ? mx : -mx, (mode & kModeYNegative) ? -my : my);
}
