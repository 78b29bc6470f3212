// What the DST benchmarks share: the compiled records of a design of zigzag
// rows, and the DST file the program makes of them (the records become the
// stream and the 3-byte DST records in the work buffer, written behind the
// 512-byte header with the end byte), read back as an open reads it: the
// whole file into the work buffer, then the tape reader.
#pragma once
#include <cstddef>
#include <vector>

#include "document/drawingdoc.h"
#include "foundation/memarena.h"
#include "machine/dstencode.h"
#include "machine/outputparams.h"
#include "platform/base/file.h"
#include "shell/mainframeshared.h"
#include "stitchobjects/tape.h"

namespace dstbench {

constexpr int kHeaderBytes = 512;
constexpr BYTE kEndByte = 0x1A;

// Rows of 1,000 zigzag stitches with a run of three jumps (a trim) between
// rows, and the end code.
inline std::vector<StitchRecord> ZigzagRecords(int stitches) {
    std::vector<StitchRecord> v;
    v.reserve(static_cast<size_t>(stitches) + stitches / 300 + 1);
    for (int i = 0; i < stitches; ++i) {
        StitchRecord r;
        r.kind = 0;
        r.x = (i % 1000) * 20;
        r.y = (i / 1000) * 30 + (i % 2) * 25;
        if (i % 1000 == 0 && i > 0)
            for (int k = 0; k < 3; ++k) {
                StitchRecord j = r;
                j.kind = 1;
                v.push_back(j);
            }
        v.push_back(r);
    }
    StitchRecord end = v.back();
    end.kind = 255;
    end.code = 8;
    v.push_back(end);
    return v;
}

inline OutputParams DstParams() {
    OutputParams params;
    params.machine.nType = kMachineEmbroidery;
    params.machine.nDataFormat = kFileDST;
    params.ApplyDefaults();
    return params;
}

// The document and output settings a DST file is written with.
struct DstFileSource {
    DstFileSource() : params(DstParams()) {
        doc.InitDesignInfo(info);
        info.fileName = "BENCH.DST";
    }
    OutputParams params;
    CDrawingDoc doc;
    DesignInfo info;
};

// Writes the records as a DST file at path, encoding them in the work
// buffer; false when nothing was encoded.
inline bool WriteDstFile(const std::vector<StitchRecord>& records, DstFileSource& source, const char* path) {
    const OutputParams& params = source.params;
    CMemArena arena;
    arena.Init(g_mainWorkBuffer.pData, g_mainWorkBuffer.nSize);
    int streamLength = 0, bytes = 0;
    const char* stream =
        RecordsToStream(records.data(), static_cast<int>(records.size()), &params, arena, &streamLength);
    const char* dst = EncodeStream(kFileDST, arena, stream, streamLength, &bytes);
    if (!dst || bytes <= 0) return false;
    char header[kHeaderBytes];
    source.doc.FillDstHeader(kFileDST, header, &source.info);
    CFile file(path, CFile::modeCreate | CFile::modeWrite);
    file.Write(header, kHeaderBytes);
    file.Write(dst, static_cast<UINT>(bytes));
    file.Write(&kEndByte, 1);
    file.Close();
    return true;
}

// Reads the file at path into the work buffer and the tape; the tape
// reader's answer, or 0 when the file could not be read.
inline int ReadDstFile(const char* path, CTape& tape) {
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyNone)) return 0;
    const ULONGLONG length = file.GetLength();
    if (length > g_mainWorkBuffer.nSize) return 0;
    auto* buffer = static_cast<BYTE*>(g_mainWorkBuffer.pData);
    if (file.Read(buffer, static_cast<UINT>(length)) != length) return 0;
    int x = 0, y = 0, colour = 0;
    return tape.ImportTapeDST(buffer, static_cast<int>(length), &x, &y, &colour, 0);
}

}  // namespace dstbench
