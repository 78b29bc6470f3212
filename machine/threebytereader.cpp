/*
 * Reads stitch files made of three-byte records, a control byte and two signed distances, and can
 * also list them as text. Read resets the decoding state, has DecodeRecord queue the commands of
 * each record, converts the queue, and inserts needle and borer jumps before the coordinates
 * become absolute. Needle, borer and step state carries over between records, so they must be
 * decoded in file order. The listing works straight from the bytes and keeps no such state.
 */
#include <algorithm>
#include <initializer_list>
#include <vector>

#include "foundation/helpers.h"
#include "foundation/devsettings.h"
#include "foundation/units.h"
#include "machine/machinestitchreaders.h"
#include "platform/base/file.h"
#include "stitch/stitchrecord.h"

namespace {

constexpr double kThreeByteUnit = 1.0 / 6.0;
constexpr int kMaxNeedle = 100;
constexpr BYTE kLowBits = 0x1F;

bool InRange(BYTE c, int lo, int hi) { return c >= lo && c <= hi; }

}  // namespace

ThreeByteStitchReader::ThreeByteStitchReader() : MachineStitchReader(kThreeByteUnit) {}

void ThreeByteStitchReader::Push(int command, int x, int y) {
    Add(command, x, y, m_nNeedle, m_bNeedleIn || m_bBorerIn);
}

void ThreeByteStitchReader::DecodeRecord(const BYTE rec[kRecordBytes]) {
    const BYTE c = rec[0];
    // The x byte counts in the opposite direction: 0xFB is -5 and becomes 5. The negation happens
    // in int, so -128 can become 128.
    const int x = -static_cast<signed char>(rec[1]);
    const int y = static_cast<signed char>(rec[2]);
    // With the low five bits clear the record is a plain move, kept even at (0, 0), unlike the
    // move of a control record below.
    if ((c & kLowBits) == 0) {
        Push(kCmdStitch, x, y);
        return;
    }
    // Needle and borer.
    if (c == 0xC1 || c == 0xC9) {
        // The meaning depends on the state: with the borer in, the byte takes it out; with just
        // the needle in, it sends kCmdTight; with neither, it brings the borer in.
        if (m_bBorerIn) {
            Push(kCmdBorerOut);
            m_bBorerIn = 0;
        } else if (m_bNeedleIn) {
            Push(kCmdTight);
        } else {
            Push(kCmdBorerIn);
            m_bBorerIn = 1;
        }
    } else if (IsOneOf(c, {0xC2, 0xC8, 0xCA, 0xCE})) {
        Push(kCmdNeedleIn);
        m_bNeedleIn = 1;
    } else if (c == 0xC4) {
        Push(kCmdStop);
    } else if (c == 0xE1 || c == 0xE9) {
        Push(kCmdLoose);
    } else if (IsOneOf(c, {0xE2, 0xE8, 0xEA, 0xEE})) {
        Push(kCmdNeedleOut);
        m_bNeedleIn = 0;
    } else if (c == 0xE4) {
        Push(kCmdStop2);
    }
    // Speed.
    if (IsOneOf(c, {0xC5, 0xC8, 0xCB, 0xCE, 0xD7}) || InRange(c, 0xD1, 0xD5)) Push(kCmdHighSpeed);
    // The groups are not exclusive: 0xCE alone queues needle in, high speed and borer up, in that
    // order.
    if (IsOneOf(c, {0xE5, 0xE8, 0xEB, 0xEE, 0xF7}) || InRange(c, 0xF1, 0xF5)) Push(kCmdLowSpeed);
    // Borer level.
    if (IsOneOf(c, {0xC3, 0xD2, 0xD4, 0xD6, 0xD7}) || InRange(c, 0xC9, 0xCE)) Push(kCmdBorerUp);
    if (IsOneOf(c, {0xE3, 0xF2, 0xF4, 0xF6, 0xF7}) || InRange(c, 0xE9, 0xEE)) Push(kCmdBorerDown);
    // Needle change: steps are announced with the needle and borer out.
    if (c == 0xC6 && !m_bBorerIn && !m_bNeedleIn) ++m_nPendingSteps;
    if (c == 0xE6 && !m_bBorerIn && !m_bNeedleIn) --m_nPendingSteps;
    if (c == 0xC7) {
        // The sum is widened so that it cannot overflow before the clamp: needle 99 with three
        // steps up becomes 100. The needle is set before the push so that the colour change
        // carries the new one.
        const long long needle = static_cast<long long>(m_nNeedle) + m_nPendingSteps;
        m_nNeedle = static_cast<int>(std::clamp<long long>(needle, 1, kMaxNeedle));
        Push(kCmdColorChange);
        m_nPendingSteps = 0;
    }
    // The record's own move comes last and sees the state just set: with 0xC2 it is sewn, with
    // 0xE2 it is a jump unless the borer is in.
    if (x != 0 || y != 0) Push(kCmdStitch, x, y);
}

int ThreeByteStitchReader::Read(CFile& file, CStitchRecordArray& out) {
    out.RemoveAll();
    m_pending.clear();
    m_bNeedleIn = m_bBorerIn = 0;
    m_nNeedle = std::clamp(m_nStartNeedle, 1, kMaxNeedle);
    m_nPendingSteps = 0;

    const ULONGLONG length = file.GetLength();
    if (length <= kHeaderBytes) return 0;
    ReadFileRecords(file, kHeaderBytes, length, kRecordBytes, ProgressBase::kOffset,
                    [this](const BYTE* rec) { DecodeRecord(rec); });
    if (m_pending.empty()) return 0;

    const int needles = TakePending(out);
    ExpandNeedleChanges(out, NeedleSpacingUnits(m_dUnit), ArrangementRule::kCarriesNeedle);
    if (out.GetSize() == 0) return 0;
    // The offset counts tenths of a millimetre, each 0.6 of a unit here, so 10 becomes 6. The
    // jumps are relative moves and must go in before the conversion to absolute.
    AddBorerJumps(out, RoundToNearest(0.1 / m_dUnit * m_nBorerOffset));
    StitchRecordsToAbsolute(out);
    if (g_ioSettings.bDelBorerJump) DropJumpsBesideBorerCodes(out);
    m_nNeedleCount = needles;
    return 1;
}

namespace {

// What a control byte adds to the x and y flags of the text listing.
struct ListingAddition {
    int add;
    bool x;
    std::initializer_list<int> codes;
};
// A code may stand in several rows and its additions sum up: 0xCE gives 4 + 32 = 36 for x and 4
// for y. No row adds 16, which is left to the sign flag.
const ListingAddition kListingAdditions[] = {
    {4, true, {0xC5, 0xC8, 0xCB, 0xCE, 0xD1, 0xD2, 0xD3, 0xD4, 0xD5, 0xD7, 0xE5, 0xE8, 0xEB, 0xEE, 0xF1, 0xF2, 0xF3, 0xF4, 0xF5, 0xF7}},
    {32, true, {0xC3, 0xC9, 0xCA, 0xCB, 0xCC, 0xCD, 0xCE, 0xD2, 0xD4, 0xD6, 0xD7, 0xE3, 0xE9, 0xEA, 0xEB, 0xEC, 0xED, 0xEE, 0xF2, 0xF4, 0xF6, 0xF7}},
    {8, true, {0xC7, 0xE7}},
    {8, false, {0xC1, 0xC9, 0xE1, 0xE9}},
    {4, false, {0xC2, 0xC8, 0xCA, 0xCE, 0xE2, 0xE8, 0xEA, 0xEE}},
    {64, false, {0xC4, 0xE4}},
    {32, false, {0xC6, 0xE6}},
};
constexpr size_t kListingMinimumBytes = 259;
constexpr int kListingSignBit = 0x80;
constexpr int kListingSignFlag = 16;

}  // namespace

void ThreeByteStitchReader::StitchFileToText(const BYTE* bytes, size_t length, CString& text) {
    text.Empty();
    if (!bytes) return;
    for (size_t at = kHeaderBytes; at + kRecordBytes <= length; at += kRecordBytes) {
        const BYTE c = bytes[at], b1 = bytes[at + 1], b2 = bytes[at + 2];
        // The flag follows the raw byte while the printed number is negated: 0xFB sets 16 and
        // prints as 5. Both distances are negated in the listing, whereas DecodeRecord negates
        // just the first.
        int x = b1 >= kListingSignBit ? kListingSignFlag : 0;
        int y = b2 >= kListingSignBit ? kListingSignFlag : 0;
        if (c & kLowBits)
            for (const ListingAddition& a : kListingAdditions)
                if (std::find(a.codes.begin(), a.codes.end(), c) != a.codes.end()) (a.x ? x : y) += a.add;
        CString group;
        group.Format("%d %d %d %d ", static_cast<signed char>(-b1), static_cast<signed char>(-b2), x, y);
        text += group;
    }
    if (!text.IsEmpty()) text = text.Left(text.GetLength() - 1);
}

bool ThreeByteStitchReader::DumpStitchFileAsText(const char* input, const char* output) {
    std::vector<BYTE> bytes;
    try {
        CFile file;
        if (!input || !file.Open(input, CFile::modeRead | CFile::shareDenyNone)) return false;
        const ULONGLONG length = file.GetLength();
        // The upper bound keeps the length within the UINT that the single Read takes.
        if (length < kListingMinimumBytes || length > (1u << 30)) return false;
        bytes.resize(static_cast<size_t>(length));
        if (file.Read(bytes.data(), static_cast<UINT>(length)) != length) return false;
    } catch (const CException&) {
        return false;
    }
    CString text;
    StitchFileToText(bytes.data(), bytes.size(), text);
    if (text.GetLength() < 4 || !output) return false;
    try {
        // The output is opened only once the text is complete, so an unreadable input leaves an
        // existing file untouched.
        CSafeSaveFile out;
        if (!out.Open(output)) return false;
        out.Write(static_cast<const char*>(text), static_cast<UINT>(text.GetLength()));
        out.Close();
        return true;
    } catch (const CException&) {
        return false;
    }
}
