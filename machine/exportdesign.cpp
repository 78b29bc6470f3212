// Writing a design as a machine file: the design is compiled in the work
// buffer and handed either to the writer of a path format or to the DST
// encoder, whose records this file writes behind the 512-byte header.
#include "machine/exportdesign.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <future>
#include <memory>
#include <system_error>

#include "document/drawingdoc.h"
#include "document/filehandlers.h"
#include "foundation/devsettings.h"
#include "foundation/helpers.h"
#include "foundation/memarena.h"
#include "foundation/progress.h"
#include "foundation/restext.h"
#include "foundation/workbuffer.h"
#include "machine/designcompile.h"
#include "machine/dstencode.h"
#include "machine/outputparams.h"
#include "machine/pathfiles.h"
#include "machine/pathwalk.h"
#include "machine/zrtfile.h"
#include "platform/base/file.h"
#include "platform/win/winapp.h"
#include "shell/mainframeshared.h"
#include "stitchobjects/run.h"

namespace {

constexpr int kCategoryPath = 10;
constexpr int kCategoryStitch = 0;
constexpr int kDstHeaderBytes = 512;
constexpr char kDstEndByte = 0x1A;
constexpr UINT kIdSaving = 3676;       // "保存: %1"
constexpr UINT kIdNothingToWrite = 6105;
constexpr UINT kIdNoRoom = 6106;
constexpr UINT kIdNotSaved = 6147;
constexpr UINT kIdNotInFormat = 6148;
constexpr int kTypeRunDefault = 201;
// Bytes written between two progress steps (whole DST records): a
// hundred steps for a file of 3 MB, and a tenth of the writes that
// 3 KiB pieces took.
constexpr int kProgressChunk = 30 * 1024;
// What a compile takes of the work buffer: a fixed part, and a part for
// every stitch of the design (records and stream; and the DST bytes).
constexpr std::size_t kCompileBaseBytes = std::size_t{4} << 20;
constexpr std::size_t kCompileBytesPerStitch = 24;
constexpr std::size_t kCompileBytesPerStitchDst = 28;

int Report(const char* path, UINT id) {
    CString text = path ? path : "";
    FormatResString1(text, id);
    AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
    return 0;
}

// A writer that answered 0: the path and why (the system's reason when a
// file could not be made, written or replaced; else the writer refused the
// design or the parameters).
int ReportNotSaved(const char* path, const SaveFailureNote& note) {
    CString text = path ? path : "";
    FormatResString1(text, kIdNotSaved);
    text += "\n";
    text += note.Reason().IsEmpty() ? LoadResString(kIdNotInFormat, 0) : note.Reason();
    AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
    return 0;
}

// The compiled, filtered records of the design and their statistics.
struct Compiled {
    StitchRecord* records = nullptr;
    int count = 0;
    int blocks = 0;
    int category = -1;
};

// Without statistics, the caller computes them (ComputeRecordStatistics on
// the records answered) before it uses the information.
Compiled CompileForFile(CDrawingDoc& doc, OutputParams& params, CMemArena& arena, DesignInfo& info,
                        const char* fileName, bool statistics = true) {
    Compiled c;
    c.category = GetFileTypeCategory(params.machine.nDataFormat, nullptr, nullptr);
    c.records = c.category == kCategoryPath ? doc.CompilePathRecords(&c.count, &params, &arena, &c.blocks)
                                            : doc.CompileStitches(&c.count, &params, &arena);
    if (!c.records || c.count < 1) {
        c.records = nullptr;
        return c;
    }
    doc.FilterStitchCodes(c.records, &c.count, &arena, &params);
    doc.InitDesignInfo(info);
    // The machine shows the name of the file it reads.
    if (fileName) info.fileName = fileName;
    if (statistics) doc.ComputeRecordStatistics(c.records, c.count, params, info);
    return c;
}

// The DST records of compiled records at the arena top; null when none.
const char* EncodeDst(const Compiled& c, const OutputParams& params, CMemArena& arena, int* byteCount) {
    *byteCount = 0;
    int bytes = 0;
    const char* dst = RecordsToDst(c.records, c.count, &params, arena, &bytes);
    if (!dst || bytes <= 0) return nullptr;
    *byteCount = bytes;
    return dst;
}

int WriteDstFile(CDrawingDoc& doc, const char* path, int format, const char* bytes, int count, DesignInfo& info,
                 CMemArena& arena) {
    auto* header = static_cast<char*>(arena.Alloc(kDstHeaderBytes, 1));
    doc.FillDstHeader(format, header, &info);
    CString saving = path;
    FormatResString1(saving, kIdSaving);
    BeginStatusProgress(saving);
    SaveFailureNote note;
    const int ok = WriteThroughSafeSave(path, [&](CFile& file) {
        file.Write(header, kDstHeaderBytes);
        for (int done = 0; done < count;) {
            const int n = std::min(kProgressChunk, count - done);
            file.Write(bytes + done, static_cast<UINT>(n));
            done += n;
            ShowProgressRatio(done, count);
            StepFrameProgress(done / 3, count / 3);
        }
        const char end = kDstEndByte;
        file.Write(&end, 1);
        return 1;
    });
    EndStatusProgress();
    return ok ? ok : ReportNotSaved(path, note);
}

int WritePathFile(CDrawingDoc& doc, const char* path, int format, Compiled& c, OutputParams& params,
                  DesignInfo& info) {
    CString saving = path;
    FormatResString1(saving, kIdSaving);
    BeginStatusProgress(saving);
    SaveFailureNote note;
    int ok = -1;
    switch (format) {
    case kFilePEX: ok = PexFile().WriteVariant(path, c.records, c.count, c.blocks, &params, &info); break;
    case kFileDAT: ok = DatFile().WriteVariant(path, c.records, c.count, c.blocks, &params, &info); break;
    case kFilePLD: ok = PldFile().WriteVariant(path, c.records, c.count, c.blocks, &params, &info); break;
    case kFileZRT: {
        ZrtFile zrt;
        CObjectParamSet& set = g_initSettings.bDocCfgObj ? doc.m_defaultParams : GetGlobalObjectParams();
        if (const auto* run = dynamic_cast<const CRun*>(set.GetDefaultObject(kTypeRunDefault)))
            zrt.SetStitchLength(run->m_params.step);
        ok = zrt.WriteVariant(path, c.records, c.count, c.blocks, &params, &info);
        break;
    }
    default: break;
    }
    EndStatusProgress();
    if (ok < 0) return ReportNoDesignFileWriter(path);
    return ok ? ok : ReportNotSaved(path, note);
}

// The work buffer as an arena; false when the main frame has none.
bool InitWorkArena(CMemArena& arena) {
    if (!g_mainWorkBuffer.bExists || !g_mainWorkBuffer.pData || g_mainWorkBuffer.nSize == 0) return false;
    arena.Init(g_mainWorkBuffer.pData, g_mainWorkBuffer.nSize);
    return true;
}

// A design compiled (and for DST encoded) in the work buffer, which grows
// until the whole design fits. The records and bytes stay valid until the
// work buffer is next used.
struct Prepared {
    CMemArena arena;
    std::unique_ptr<DesignInfo> info;  // made afresh for every run
    Compiled compiled;
    const char* dst = nullptr;
    int dstBytes = 0;
    bool noRoom = false;  // no work buffer, or it could not be made large enough
};

// The work buffer a compile of the design is expected to take: its
// stitches' records, the machine stream made of them and (for DST) the
// encoded bytes, with room to spare. A hint only: a compile that still
// runs short grows the buffer and runs again.
std::size_t ExpectedCompileBytes(const CDrawingDoc& doc, bool encodeDst) {
    const auto stitches = static_cast<std::size_t>(std::max(doc.CountDesignStitches(), 0));
    return kCompileBaseBytes + stitches * (encodeDst ? kCompileBytesPerStitchDst : kCompileBytesPerStitch);
}

void Prepare(CDrawingDoc& doc, OutputParams& params, const char* fileName, bool encodeDst, Prepared& out) {
    // The buffer is made large enough for the design first: a large design
    // is then compiled once, not once short in the smaller buffer and again.
    GrowWorkBufferTo(ExpectedCompileBytes(doc, encodeDst));
    if (!InitWorkArena(out.arena)) {
        out.noRoom = true;
        return;
    }
    // Compilation may change the parameters it is given: every run starts
    // from the same ones.
    const OutputParams start = params;
    const WorkBufferRun run = RunWithWorkBuffer([&] {
        params = start;
        out.info = std::make_unique<DesignInfo>();
        out.compiled = Compiled();
        out.dst = nullptr;
        out.dstBytes = 0;
        out.noRoom = false;
        InitWorkArena(out.arena);
        try {
            out.compiled = CompileForFile(doc, params, out.arena, *out.info, fileName, !encodeDst);
            if (!out.compiled.records || !encodeDst) return;
            // The statistics and the encoding only read the records (and the
            // parameters): the statistics walk runs beside the encoding. The
            // future waits for it however this run ends, before the records
            // are compiled again or the buffer goes.
            const Compiled compiled = out.compiled;
            DesignInfo& info = *out.info;
            const auto computeStatistics = [&doc, &params, &info, compiled] {
                doc.ComputeRecordStatistics(compiled.records, compiled.count, params, info);
            };
            std::future<void> statistics;
            try {
                statistics = std::async(std::launch::async, computeStatistics);
            } catch (const std::system_error&) {
                computeStatistics();  // no thread to be had: one after the other
            }
            out.dst = EncodeDst(out.compiled, params, out.arena, &out.dstBytes);
            if (statistics.valid()) statistics.get();
            // The header goes at the arena top when the file is written.
            out.arena.Alloc(kDstHeaderBytes, 1);
            out.arena.Free(kDstHeaderBytes);
        } catch (const CMemArenaJump&) {
            out.noRoom = true;
        }
    });
    if (run != kWorkBufferFitted) out.noRoom = true;
}

}  // namespace

int ExportDesign(CDrawingDoc* doc, const char* path, int format) {
    if (!doc || !path) return 0;
    if (DesignFileWriter writer = FindDesignFileWriter(format)) return writer(*doc, path, format);
    OutputParams& params = doc->m_output;
    OutputMachinePart& m = params.machine;
    m.bRawOutput = 0;
    m.nDataFormat = format;
    m.nType = GetFormatMachineKind(format);
    m.ValidateFormat();
    params.ApplyMacTypePrecision();
    if (GetFileTypeCategory(m.nDataFormat, nullptr, nullptr) == -1) return ReportNoDesignFileWriter(path);
    CWaitCursor wait;
    const bool dstFile = GetFileTypeCategory(m.nDataFormat, nullptr, nullptr) == kCategoryStitch && format == kFileDST;
    Prepared prepared;
    Prepare(*doc, params, path, dstFile, prepared);
    if (prepared.noRoom) return Report(path, kIdNoRoom);
    Compiled& c = prepared.compiled;
    if (!c.records) return Report(path, kIdNothingToWrite);
    if (c.category == kCategoryPath) return WritePathFile(*doc, path, format, c, params, *prepared.info);
    if (c.category != kCategoryStitch || format != kFileDST) return ReportNoDesignFileWriter(path);
    if (!prepared.dst) return Report(path, kIdNothingToWrite);
    // The header counts the colour changes the file holds, the change back
    // to the first colour at the end among them.
    prepared.info->statWords[DesignInfo::kColourChanges] = CountDstColourChanges(c.records, c.count);
    try {
        return WriteDstFile(*doc, path, format, prepared.dst, prepared.dstBytes, *prepared.info, prepared.arena);
    } catch (const CMemArenaJump&) {
        return Report(path, kIdNoRoom);
    }
}

void CDrawingDoc::FilterStitchCodes(StitchRecord* records, int* count, CMemArena*, OutputParams* params) {
    if (!records || !count || *count <= 0) return;
    if (params && IsCodeSupportedByFormat(params->machine.nDataFormat, 255, 1)) return;
    for (int i = 0; i < *count; ++i)
        if (records[i].kind == 0 && records[i].code != 255) records[i].code = 255;
}

void CDrawingDoc::FillDstHeader(int, char* header, DesignInfo* info) {
    std::memset(header, ' ', kDstHeaderBytes);
    CString title;
    SplitFilePath(info->fileName, &title, nullptr, nullptr, nullptr, nullptr, nullptr);
    title.MakeUpper();
    char* p = header;
    // A text cut to its field ends before a whole character: a UTF-8
    // sequence is never split.
    auto put = [&p](const char* text, int width) {
        const int length = static_cast<int>(std::strlen(text));
        int n = std::min(length, width);
        while (n > 0 && n < length && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
        std::memcpy(p, text, static_cast<size_t>(n));
        p += width;
    };
    auto number = [&](const char* label, const char* format, int value, int width) {
        put(label, 3);
        char text[32];
        std::snprintf(text, sizeof text, format, value);
        put(text, width);
        put("\r", 1);
    };
    put("LA:", 3);
    put(title, 16);
    put("\r", 1);
    number("ST:", "%7d", info->recordCount, 7);
    number("CO:", "%3d", info->statWords[DesignInfo::kColourChanges], 3);
    const RECT& r = info->stitchRect;
    const POINT& f = info->firstStitch;
    number("+X:", "%5d", std::abs(r.right - f.x), 5);
    number("-X:", "%5d", std::abs(r.left - f.x), 5);
    number("+Y:", "%5d", std::abs(r.top - f.y), 5);
    number("-Y:", "%5d", std::abs(r.bottom - f.y), 5);
    put("AX:    +0\r", 10);
    put("AY:    +0\r", 10);
    put("MX:+    0\r", 10);
    put("MY:+    0\r", 10);
    put("PD:******\r", 10);
    *p = kDstEndByte;
}

const char* CDrawingDoc::CompileDeviceBytes(int format, int* byteCount) {
    *byteCount = 0;
    const OutputParamsKeeper keep(m_output);
    OutputMachinePart& m = m_output.machine;
    m.bRawOutput = 0;
    m.nDataFormat = format;
    m.nType = GetFormatMachineKind(format);
    m_output.embroidery.bPaperTape = 1;
    m.ValidateFormat();
    const int category = GetFileTypeCategory(m.nDataFormat, nullptr, nullptr);
    if (category == -1 || category == kCategoryPath || format == 2207 || format == 2208) return nullptr;
    CWaitCursor wait;
    Prepared prepared;
    Prepare(*this, m_output, nullptr, true, prepared);
    if (prepared.noRoom || !prepared.compiled.records || !prepared.dst) return nullptr;
    if (format != 2200 && format != 2201 && format != 2202) return nullptr;
    *byteCount = prepared.dstBytes;
    return prepared.dst;
}
