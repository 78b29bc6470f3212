/*
 * Serialises two records into archives, and reads the print items back. Both writers hand a
 * callback to one shared helper, which owns the file, the archive and the turning of exceptions
 * into a 0 result, so the callbacks just stream fields. The fields carry no tags: a value's
 * meaning is its position, so order, widths and counts form the format. The statistics are first
 * gathered into fixed-size int arrays and then streamed one by one.
 */
#include "machine/exchangearchives.h"

#include <cstring>
#include <functional>

#include "document/designinfo.h"
#include "platform/base/archive.h"
#include "platform/base/exceptions.h"
#include "platform/base/file.h"
#include "platform/base/gbk.h"
#include "print/printparams.h"

namespace {

constexpr int kArchiveBuffer = 4096;
// Read refuses a print items file whose leading int differs from this, so a changed item layout
// needs a new number here.
constexpr int kRecordVersion = 0;
constexpr int kInfoVersion = 4;
constexpr int kListVersion = 0;
constexpr int kPageBytes = 32;
constexpr int kCounters = 25;
// Zero-based index into the array Counters fills: slot 9 holds nCircles, so 24 of the 25 counters
// reach the file.
constexpr int kSkippedCounter = 9;  // the tenth is not written
constexpr int kStatBlock = 44;
constexpr int kSecondBlock = 17;

// Writes through a temporary beside the path, renamed over it when the
// whole archive was written: a planted link is replaced, never followed.
int WriteExchangeArchive(const char* path, const std::function<void(CArchive&)>& write) {
    // A null or empty path gives 0 before any file is made.
    if (!path || !*path) return 0;
    try {
        CSafeSaveFile file;
        if (!file.Open(path)) return 0;
        {
            // The inner scope ends the archive's life before the file is closed. ar.Close()
            // flushes the last buffered bytes, and file.Close() is reached only if neither the
            // callback nor that flush threw.
            CArchive ar(&file, CArchive::store, kArchiveBuffer);
            write(ar);
            ar.Close();
        }
        file.Close();
        return 1;
    } catch (const CException&) {
        return 0;
    }
}

// The casts pick the archive's int form whatever integer type RECT uses, giving four ints per
// rectangle.
void WriteRect(CArchive& ar, const RECT& r) { ar << static_cast<int>(r.left) << static_cast<int>(r.top) << static_cast<int>(r.right) << static_cast<int>(r.bottom); }

// The page record as it lies in memory: preset, the two sizes, the unit.
void WritePage(CArchive& ar, const PageSize& page) {
    // Zeroed first, so the gaps between the fields, such as bytes 1 to 7 and 25 to 31, are written
    // as zeros and not as stray memory.
    BYTE bytes[kPageBytes] = {};
    bytes[0] = page.preset;
    std::memcpy(bytes + 8, &page.width, sizeof page.width);
    std::memcpy(bytes + 16, &page.height, sizeof page.height);
    bytes[24] = static_cast<BYTE>(page.unit);
    ar.Write(bytes, kPageBytes);
}

// The record's 25 object counters.
void Counters(const DesignInfo& info, int out[kCounters]) {
    const DesignStatistics& s = info.stats;
    // The order here is the order in the file. A missing entry would still compile and leave a
    // zero at the end, with the later counters moved up one slot.
    const int values[kCounters] = {s.nObjects,     s.nPoints,     s.nLines,     s.nStitchObjects + s.SumOtherObjects(),
                                   s.nGroups,      s.nCurves,     s.nEdCurves,  s.nRectangles,
                                   s.nPolyLines,   s.nCircles,    s.nWords,     s.nTexts,
                                   s.nAlterCurves, s.nTrapezia,   s.nSpirals,   s.nMeshes,
                                   s.nImages,      s.nOle,        s.nBeziers,   s.nEllipses,
                                   s.nSplines,     s.nArtTexts,   s.nPlainTexts, s.nPolygons,
                                   s.nArcs3};
    for (int i = 0; i < kCounters; ++i) out[i] = values[i];
}

// The statistics block: stitch objects, guide elements, the records kept,
// cut stitches, the stitch extent and its markers, the outline figures,
// the text figures and the stitch types' object counts.
void StatBlock(const DesignInfo& info, int out[kStatBlock]) {
    const DesignStatistics& s = info.stats;
    int n = 0;
    for (int v : {s.nStitchObjects, s.nGuideElements, info.recordCount, info.cutStitchCount,
                  static_cast<int>(s.rcStitch.left), static_cast<int>(s.rcStitch.top),
                  static_cast<int>(s.rcStitch.right), static_cast<int>(s.rcStitch.bottom), s.bNoPointYet,
                  s.bNoJumpYet, s.bNoTrimYet, s.nOutlines, s.nNodeTotal, s.nMaxNodes, s.nTextChars, s.nTextContours,
                  s.nTextLines, s.nTextNodes, s.nTextMaxNodes, s.nArtTexts})
        out[n++] = v;
    // The list above fills 20 slots and the 24 pairs fill the rest: 20 + 24 = 44. A value added
    // above would silently push the last pair out through the n < kStatBlock test.
    for (int i = 0; i < 24 && n < kStatBlock; ++i) out[n++] = s.pairs[i][0];
}

// The second block: the six statistics words, four zeros kept free, the
// six sequin counts and their sum.
void SecondBlock(const DesignInfo& info, int out[kSecondBlock]) {
    int n = 0;
    for (int v : info.statWords) out[n++] = v;
    for (int i = 0; i < 4; ++i) out[n++] = 0;
    for (int v : info.sequinCounts) out[n++] = v;
    // By now n is 6 + 4 + 6 = 16, the last of the 17 slots.
    out[n] = info.sequinTotal;
}

}  // namespace

// Copies selections and texts as they are; flag keeps what the caller set.
void UserPrintItemsRecord::CopyFrom(const CPrintParams& params) {
    for (int k = 0; k < kItems; ++k) {
        select[k] = params.tp0_bSelect[kFirstItem + k];
        text[k] = params.strItemText[kFirstItem + k];
    }
}

void UserPrintItemsRecord::ApplyTo(CPrintParams& params) const {
    for (int k = 0; k < kItems; ++k) {
        const int was = params.tp0_bSelect[kFirstItem + k] ? 1 : 0;
        params.tp0_bSelect[kFirstItem + k] = select[k] ? 1 : 0;
        // nSelectCount is adjusted by the difference, so it must already count these items. Going
        // from selected to unselected adds 0 - 1 = -1; a select of 5 counts as 1, and an unchanged
        // item adds 0.
        params.nSelectCount += (select[k] ? 1 : 0) - was;
        params.strItemText[kFirstItem + k] = text[k];
    }
}

int UserPrintItemsRecord::Write(const char* path) const {
    return WriteExchangeArchive(path, [this](CArchive& ar) {
        ar << kRecordVersion << flag;
        // Selection and text alternate per item, the same order Read extracts them in.
        for (int k = 0; k < kItems; ++k) ar << select[k] << text[k];
    });
}

int UserPrintItemsRecord::Read(const char* path) {
    try {
        CFile file;
        if (!path || !file.Open(path, CFile::modeRead | CFile::shareDenyWrite)) return 0;
        CArchive ar(&file, CArchive::load, kArchiveBuffer);
        int version = -1;
        ar >> version;
        if (version != kRecordVersion) return 0;
        // Filled as a local and assigned to *this after the last item: a file that breaks off
        // midway throws, gives 0 and leaves the caller's record untouched.
        UserPrintItemsRecord read;
        ar >> read.flag;
        for (int k = 0; k < kItems; ++k) ar >> read.select[k] >> read.text[k];
        ar.Close();
        *this = read;
        return 1;
    } catch (const CException&) {
        return 0;
    }
}

namespace {

// The record's texts are only shown by the partner: a name GBK cannot hold
// (Thai, Arabic, Korean, bytes that are not UTF-8) is written with those
// characters replaced rather than failing the whole record.
CString Shown(const CString& text) { return CString(stitchora::GbkWritable(text.str()).c_str()); }

}  // namespace

int WriteDesignInfoArchive(const char* path, const DesignInfo& info) {
    return WriteExchangeArchive(path, [&info](CArchive& ar) {
        ar << kInfoVersion << Shown(info.fileName);
        WriteRect(ar, info.extent);
        WritePage(ar, info.page);
        ar << static_cast<int>(info.backColour);
        ar.Write(info.windowFlags, sizeof info.windowFlags);
        ar << info.layerCount;
        int counters[kCounters];
        Counters(info, counters);
        for (int i = 0; i < kCounters; ++i)
            if (i != kSkippedCounter) ar << counters[i];
        // Variable lists carry their length in front, as an int; an empty list is a lone 0.
        ar << static_cast<int>(info.intList.GetSize());
        for (INT_PTR i = 0; i < info.intList.GetSize(); ++i) ar << static_cast<int>(info.intList[i]);
        ar << static_cast<int>(info.pictures.GetSize());
        for (INT_PTR i = 0; i < info.pictures.GetSize(); ++i) ar << Shown(info.pictures[i]);
        ar << info.embeddedCount << Shown(info.text) << info.precision;
        WriteRect(ar, info.stitchRect);
        ar << static_cast<int>(info.firstStitch.x) << static_cast<int>(info.firstStitch.y)
           << static_cast<int>(info.lastStitch.x) << static_cast<int>(info.lastStitch.y);
        ar << info.threadLength << info.upperThreadLength << info.bobbinThreadLength;
        // The per-colour arrays go out without a length, so their declared sizes are part of the
        // layout.
        for (double length : info.colourLength) ar << length;
        for (int count : info.colourCount) ar << count;
        ar << kListVersion << static_cast<int>(info.colourBlocks.size());
        for (const ColorBlockRecord& block : info.colourBlocks) {
            ar << block.colour << block.stitches << block.length << block.endKind;
        }
        int stats[kStatBlock] = {};
        StatBlock(info, stats);
        for (int v : stats) ar << v;
        int second[kSecondBlock] = {};
        SecondBlock(info, second);
        for (int v : second) ar << v;
        ar.Write(info.flagBytes, sizeof info.flagBytes);
    });
}
