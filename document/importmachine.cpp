// Machine files opened or inserted as tapes.
#include <filesystem>
#include <memory>
#include <new>
#include <vector>

#include "view/commands/commandgroups.h"
#include "document/drawingdoc.h"
#include "document/filehandlers.h"
#include "document/layer.h"
#include "foundation/devsettings.h"
#include "platform/base/file.h"
#include "platform/win/winapp.h"
#include "platform/win/winmsg.h"
#include "stitchobjects/tape.h"
#include "stitchobjects/tape/tapesplit.h"
#include "document/machinebytes.h"
#include "machine/outputparams.h"
#include "view/drawingview.h"

namespace {

constexpr UINT kIdsCannotRead = 6101;
constexpr UINT kIdsNoStitches = 6102;
constexpr UINT kIdsEndedEarly = 6103;
constexpr UINT kIdsInvalidRecord = 6104;
// Buffers larger than this are no machine file of these formats.
constexpr ULONGLONG kMaxMachineFileBytes = 1ULL << 30;

// The size is checked before the buffer is allocated, and the 1 GiB limit also keeps the cast to
// UINT from losing bits. A short read counts as failure; an empty file succeeds and leaves out
// empty.
bool ReadWholeFile(const char* path, std::vector<BYTE>& out) {
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyNone)) return false;
    const ULONGLONG length = file.GetLength();
    if (length > kMaxMachineFileBytes) return false;
    out.resize(static_cast<size_t>(length));
    return length == 0 || file.Read(out.data(), static_cast<UINT>(length)) == length;
}

CString FileName(const char* path) { return std::filesystem::path(path).filename().string().c_str(); }

void Tell(UINT id, const char* path, UINT type) {
    CString text;
    AfxFormatString1(text, id, FileName(path));
    AfxMessageBox(text, type);
}

// Reads the file into the tape; 1 when it holds a block.
int ReadIntoTape(CTape& tape, const char* path, int format, OutputParams* output, TapeReadReport& report) {
    // The caller tells three results apart: below 0 the file could not be read, 0 it held no
    // stitches, above 0 the tape is filled. A format outside the three ranges gives -1.
    int x = 0, y = 0, colour = 0;
    // Only this range is read into memory first and fills the report; for the other formats the
    // report stays as the caller made it.
    if (format >= 2200 && format <= 2210) {
        std::vector<BYTE> bytes;
        if (!ReadWholeFile(path, bytes)) return -1;
        return tape.ImportTape(format, bytes.empty() ? nullptr : bytes.data(), static_cast<int>(bytes.size()), &x,
                               &y, &colour, 0, &report);
    }
    if (format >= 2100 && format <= 2112) return tape.ImportSchiffliFile(path, format, &x, &y, &colour, output);
    if (format == 2000) return tape.ImportPathFile(path, format, &x, &y, &colour);
    return -1;
}

// Puts a read tape into the document (split at its trims, or into colour
// layers, as the import settings say); 0 when there is no layer to take it.
int PlaceReadTape(CDrawingDoc& doc, std::unique_ptr<CTape> tape, const char* name) {
    // Takes the tape over whatever the result, so the caller must finish with it beforehand.
    tape->UpdateBounds(1);
    CObList tapes;
    const bool split = g_ioSettings.bIDTape || g_ioSettings.bColorLayer;
    // When splitting, the unique_ptr keeps the source tape and destroys it on return, while the
    // pieces go into the list. Without a split, release() hands the tape itself to the list, which
    // must then be its only owner.
    if (split) tape->SplitTapeAtTrims(tapes, g_ioSettings.nJumpNumForCut);
    else tapes.AddTail(tape.release());
    // Colour layers are new layers added to the document, so this branch needs no current layer.
    // With bIDTape alone the tape is still split, but all pieces land on the current layer.
    if (g_ioSettings.bColorLayer) {
        CObList layers;
        DistributeToNeedleLayers(tapes, layers, doc.m_threadColors);
        while (!layers.IsEmpty()) doc.m_layers.AddTail(layers.RemoveHead());
    } else {
        CLayer* layer = doc.GetCurrentLayer();
        if (!layer) {
            // The list holds plain pointers, so the tapes must be deleted here or they would leak.
            tapes.RemoveAndDeleteAll();
            Tell(kIdsCannotRead, name, MB_ICONERROR);
            return 0;
        }
        while (!tapes.IsEmpty()) layer->AddObject(tapes.RemoveHead());
    }
    // The new objects have changed the design's size, so the document's extent is worked out again
    // once they are all in place.
    doc.RecalcExtent(nullptr, 1, 1);
    return 1;
}

}  // namespace

int CDrawingDoc::ImportMachineFile(const char* path, int format) {
    if (!path) return 0;
    auto tape = std::make_unique<CTape>();
    TapeReadReport report;
    int read = -1;
    try {
        read = ReadIntoTape(*tape, path, format, &m_output, report);
    } catch (const CException&) {
        // An exception ends as -1 and so gives the same message as a file that cannot be opened;
        // the half-filled tape is freed by its unique_ptr and the document gains no objects.
        read = -1;
    } catch (const std::bad_alloc&) {
        read = -1;
    }
    if (read < 0) {
        Tell(kIdsCannotRead, path, MB_ICONERROR);
        return 0;
    }
    if (read == 0) {
        Tell(kIdsNoStitches, path, MB_ICONERROR);
        return 0;
    }
    // Counted before the tape is moved away, because PlaceReadTape may split and destroy it.
    const int stitches = IsMachineFileIncomplete(report) ? tape->m_stitch.CountPointsOfKind(kPointStitch, 0) : 0;
    if (!PlaceReadTape(*this, std::move(tape), path)) return 0;
    // Comes after placing, so the warning appears only when the part that was read is in the
    // document.
    WarnIfMachineFileIncomplete(path, report, stitches);
    return 1;
}

// Unlike ImportMachineFile, this shows no message when the bytes give no stitches; the caller
// learns it from the 0.
int ImportMachineBytes(CDrawingDoc& doc, const BYTE* bytes, int length, int format) {
    if (!bytes || length <= 0 || format < 2200 || format > 2210) return 0;
    OutputMachinePart& machine = doc.m_output.machine;
    // The document's output machine is set to the same format as the bytes, and its kind is
    // derived from that format before ValidateFormat looks at the two together.
    machine.nDataFormat = format;
    machine.nType = GetFormatMachineKind(format);
    machine.ValidateFormat();
    auto tape = std::make_unique<CTape>();
    int x = 0, y = 0, colour = 0;
    int read = 0;
    try {
        // Bytes from a device carry no file header.
        read = tape->ImportTape(format, bytes, length, &x, &y, &colour, 1);
    } catch (const CException&) {
        read = 0;
    } catch (const std::bad_alloc&) {
        read = 0;
    }
    if (read <= 0) return 0;
    return PlaceReadTape(doc, std::move(tape), "");
}

bool IsMachineFileIncomplete(const TapeReadReport& report) {
    // An end mark outweighs the stop reason: data cut off after the mark is complete, data cut off
    // without one is not.
    return !report.endMark && (report.stop == kTapeStopCutOff || report.stop == kTapeStopInvalid);
}

void WarnIfMachineFileIncomplete(const char* path, const TapeReadReport& report, int stitches) {
    // The test is repeated here so that callers may call this after any import, as
    // ImportMachineFile does with a count of 0 for a complete file.
    if (!IsMachineFileIncomplete(report) || !path) return;
    CString offset, count, text;
    offset.Format("%d", report.offset);
    count.Format("%d", stitches);
    AfxFormatString2(text, report.stop == kTapeStopCutOff ? kIdsEndedEarly : kIdsInvalidRecord, FileName(path),
                     offset);
    text.Replace("%3", count);
    AfxMessageBox(text, MB_ICONWARNING);
}

// ---- open and insert by file type ----

namespace {

// An opened machine file becomes the view's pending placement.
int PlaceThroughView(CDrawingView& view, const char* path, int code, int /*flag*/) {
    return view.CommandGroups().Placement().OpenStitchFileForPlacement(path, code);
}

// The machine formats whose stitches a tape takes.
constexpr int kTapeFormatRanges[][2] = {{2000, 2000}, {2100, 2112}, {2200, 2210}};

// The variable exists only so that its initialiser runs the registration at start-up. This works
// at any point of the start-up because the reader table is created on first use.
const bool g_machineImportRegistered = (RegisterMachineFileImport(), true);

}  // namespace

void RegisterMachineFileImport() {
    // Both ends of a range are included, so 2100 to 2112 gives 13 codes. The ranges must agree
    // with those tested in ReadIntoTape, which answers -1 for other codes.
    for (const auto& range : kTapeFormatRanges)
        for (int code = range[0]; code <= range[1]; ++code) RegisterDesignFileReader(code, PlaceThroughView);
}
