// The older segment archive: a header block, a picture, skipped blocks, the
// thread records and three class-tagged lists (discarded objects, the
// segments, the object clipboard's content).
//
// Everything is read into locals first; the import state, the object
// clipboard and the document change only once the whole archive was read,
// so that a damaged file changes nothing. Sizes and counts are checked
// against the bytes left before anything is allocated, and each list takes
// only the classes it may hold.
#include <cstring>
#include <memory>
#include <vector>

#include "document/drawingdoc.h"
#include "document/wclipboard.h"
#include "exchange/legacyimport.h"
#include "foundation/objectlist.h"
#include "foundation/progress.h"
#include "foundation/restext.h"
#include "machine/outputparams.h"
#include "platform/base/archive.h"
#include "platform/gdi/dib.h"

namespace {

constexpr UINT kArcLoadingText = 3677;  // "装载: %1"
constexpr UINT kArcSavingText = 3676;   // "保存: %1"
constexpr UINT kArcFileHeaderBytes = 14;
constexpr UINT kArcInfoHeaderBytes = 40;
constexpr UINT kArcExtraBlock255 = 4864;
constexpr UINT kArcExtraBlock1 = 5296;
constexpr UINT kArcSkippedBlock = 88;

[[noreturn]] void ArcFail(int cause, const char* what) { AfxThrowArchiveException(cause, nullptr, what); }

void ArcReadExact(CArchive& ar, BYTE* out, UINT count) {
    if (ar.Read(out, count) != count) ArcFail(CArchiveException::endOfFile, "segment archive ends early");
}

void ArcSkip(CArchive& ar, UINT count) {
    ar.CheckCount(count, 1);
    BYTE buffer[512];
    while (count > 0) {
        const UINT step = count < sizeof buffer ? count : static_cast<UINT>(sizeof buffer);
        ArcReadExact(ar, buffer, step);
        count -= step;
    }
}

DWORD ArcU32(const BYTE* at) {
    return static_cast<DWORD>(at[0]) | static_cast<DWORD>(at[1]) << 8 | static_cast<DWORD>(at[2]) << 16 |
           static_cast<DWORD>(at[3]) << 24;
}

// Colour-table entries of a header: the used count, or the full table of
// 1, 4 and 8 bits.
ULONGLONG ArcPaletteEntries(DWORD clrUsed, WORD bitCount) {
    if (clrUsed) return clrUsed;
    if (bitCount == 1 || bitCount == 4 || bitCount == 8) return 1ull << bitCount;
    return 0;
}

// A list of owned objects of one class; a null element or another class
// fails.
void ReadArcSegments(CArchive& ar, CObList& out) {
    constexpr UINT kMinObjectBytes = 2;
    const DWORD n = ar.ReadCount(kMinObjectBytes);
    for (DWORD i = 0; i < n; ++i) {
        CObject* segment = ar.ReadOwnedObject(RUNTIME_CLASS(WSegment));
        if (!segment) ArcFail(CArchiveException::badClass, "null segment");
        out.AddTail(segment);
    }
}

// Owner of lists read so far; deletes what it still holds.
struct ArcLists {
    CObList discarded, segments, clipboard;
    ~ArcLists() {
        DeleteAllObjects(discarded);
        DeleteAllObjects(segments);
        DeleteAllObjects(clipboard);
    }
};

// The picture: a bitmap file header, then its bitmap (header, colour table,
// bits) when the size names more than the file header.
void ReadArchivePicture(CArchive& ar, std::vector<BYTE>& picture, LegacyPalette& palette) {
    BYTE fileHeader[kArcFileHeaderBytes];
    ArcReadExact(ar, fileHeader, sizeof fileHeader);
    const long long n = static_cast<long long>(ArcU32(fileHeader + 2)) - kArcFileHeaderBytes;
    if (n <= 0) return;
    if (static_cast<ULONGLONG>(n) > ar.GetBytesLeft()) ArcFail(CArchiveException::badCount, "picture past the end");
    if (n < kArcInfoHeaderBytes) ArcFail(CArchiveException::badCount, "picture without its header");
    picture.assign(static_cast<size_t>(n), 0);
    ArcReadExact(ar, picture.data(), static_cast<UINT>(n));
    const DWORD headerSize = ArcU32(picture.data());
    const WORD bitCount = static_cast<WORD>(picture[14] | picture[15] << 8);
    const DWORD imageSize = ArcU32(picture.data() + 20);
    const DWORD clrUsed = ArcU32(picture.data() + 32);
    if (headerSize < kArcInfoHeaderBytes || headerSize > static_cast<ULONGLONG>(n))
        ArcFail(CArchiveException::badCount, "picture header size");
    if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 16 && bitCount != 24 && bitCount != 32)
        ArcFail(CArchiveException::badCount, "picture bit count");
    const ULONGLONG colours = ArcPaletteEntries(clrUsed, bitCount);
    const ULONGLONG bitsAt = headerSize + 4 * colours;
    if (bitsAt > static_cast<ULONGLONG>(n)) ArcFail(CArchiveException::badCount, "picture colour count");
    if (imageSize > static_cast<ULONGLONG>(n) - bitsAt) ArcFail(CArchiveException::badCount, "picture image size");
    if (colours) palette = CreateDibPalette(picture.data(), picture.size());
}

}  // namespace

LegacyPalette CreateDibPalette(const BYTE* dib, size_t size) {
    LegacyPalette palette;
    if (!dib || size < kArcInfoHeaderBytes) return palette;
    const DWORD headerSize = ArcU32(dib);
    const WORD bitCount = static_cast<WORD>(dib[14] | dib[15] << 8);
    const ULONGLONG colours = ArcPaletteEntries(ArcU32(dib + 32), bitCount);
    if (headerSize > size || colours > (size - headerSize) / 4) return palette;
    palette.version = 0x300;
    palette.entries.reserve(static_cast<size_t>(colours));
    for (ULONGLONG i = 0; i < colours; ++i) {
        const BYTE* quad = dib + headerSize + 4 * i;  // blue, green, red, reserved
        palette.entries.push_back(PALETTEENTRY{quad[2], quad[1], quad[0], 0});
    }
    return palette;
}

int ReadSegmentArchive(CArchive& ar) {
    LegacyImportState& state = GetLegacyImportState();
    state.bArchiveMachine = ReadLegacyMachineFlag();
    CString text = LoadResString(ar.IsLoading() ? kArcLoadingText : kArcSavingText, 0);
    text.Replace("%1", ar.m_strFileName);
    StatusProgressScope progress(text);

    SegmentFileHeader header;
    ArcReadExact(ar, header.bytes, SegmentFileHeader::kBytes);
    std::vector<BYTE> picture;
    LegacyPalette palette;
    ReadArchivePicture(ar, picture, palette);
    if (header.GetInt(SegmentFileHeader::kExtraBlockFlag)) {
        if (header.bytes[0] == 255) ArcSkip(ar, kArcExtraBlock255);
        else if (header.bytes[0] == 1) ArcSkip(ar, kArcExtraBlock1);
    }
    if (header.GetInt(SegmentFileHeader::kSkippedBlockFlag)) ArcSkip(ar, kArcSkippedBlock);
    int threadCount = 0;
    ar >> threadCount;
    if (threadCount < 0) ArcFail(CArchiveException::badCount, "negative thread count");
    ar.CheckCount(static_cast<ULONGLONG>(threadCount), LegacyImportState::kThreadRecordBytes);
    std::vector<BYTE> threads(static_cast<size_t>(threadCount) * LegacyImportState::kThreadRecordBytes);
    if (!threads.empty()) ArcReadExact(ar, threads.data(), static_cast<UINT>(threads.size()));

    ArcLists lists;
    ReadDrawingObjectList(ar, lists.discarded);
    ReadArcSegments(ar, lists.segments);
    ReadDrawingObjectList(ar, lists.clipboard);

    // Everything was read: hand it over.
    state.header = header;
    state.picture = std::move(picture);
    state.palette = std::move(palette);
    state.threads = std::move(threads);
    state.threadCount = threadCount;
    while (!lists.discarded.IsEmpty()) state.discarded.AddTail(lists.discarded.RemoveHead());
    while (!lists.segments.IsEmpty()) state.segments.AddTail(lists.segments.RemoveHead());
    WClipboard& clipboard = GetObjectClipboard();
    DeleteAllObjects(clipboard.m_objects);
    while (!lists.clipboard.IsEmpty()) clipboard.m_objects.AddTail(lists.clipboard.RemoveHead());
    if (auto* doc = dynamic_cast<CDrawingDoc*>(ar.m_pDocument)) {
        if (state.bArchiveMachine) doc->SetOutputMachine(kMachineSchiffli, -1, -1.0);
        else doc->SetOutputMachine(kMachineEmbroidery, kFileDST, 0.1);
        OutputMachinePart& m = doc->m_output.machine;
        m.bStartPoint = 1;
        m.nStartAlign = 0;
        m.ptStart = {header.GetInt(SegmentFileHeader::kStartX), header.GetInt(SegmentFileHeader::kStartY)};
    }
    return 1;
}
