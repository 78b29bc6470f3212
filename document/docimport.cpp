// One file loaded into a document without a person watching: a design, a
// vector file, a metafile, a picture, a machine file, or a design on a
// machine floppy named by an "@ A:\" or "@ B:\" path. Other programs'
// requests load their files this way into a private document, so nothing
// here shows a message.
#include <memory>
#include <new>

#include "document/diskdesign.h"
#include "document/drawingdoc.h"
#include "document/layer.h"
#include "foundation/devsettings.h"
#include "foundation/helpers.h"
#include "foundation/restext.h"
#include "foundation/workbuffer.h"
#include "geometry/distance.h"
#include "image/image.h"
#include "image/picturenotice.h"
#include "machine/outputparams.h"
#include "machine/pathfiles.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/dispatch/objectstitches.h"
#include "platform/base/archive.h"
#include "platform/base/file.h"
#include "platform/win/windc.h"
#include "platform/win/winapp.h"
#include "exchange/legacyimport.h"
#include "exchange/vectorreaders.h"
#include "shell/mainframeshared.h"
#include "stitchobjects/tape.h"

namespace {

constexpr int kIconPictureCode = 1005;
constexpr int kArchiveBufferBytes = 4096;

enum ImportCategory {
    kImportMachineTape = 0,
    kImportDesign = 1,
    kImportOlderDesign = 2,
    kImportOlderArchive = 3,
    kImportVector = 4,
    kImportMetafile = 5,
    kImportPicture = 6,
    kImportQuiltingPath = 10,
    kImportSchiffli = 11,
};

// The tape into the document's last layer, whole or split at its trims;
// its rectangles into the design's.
bool AddImportedTape(CDrawingDoc& doc, std::unique_ptr<CTape> tape, int asObjects) {
    if (!tape || doc.m_layers.IsEmpty()) return false;
    auto* layer = static_cast<CLayer*>(doc.m_layers.GetTail());
    if (!asObjects) {
        tape->UpdateBounds(1);
        HasGroupOrStitchFunctionCode(tape.get(), 1);
        CTape* added = tape.release();
        layer->AddObject(added);
        RECT r;
        if (GetObjectRect(added, r)) doc.UniteDesignRect(r);
        if (GetGroupOrStitchRect(added, r)) UnionBoundsRect(doc.m_rcStitch, r);
        return true;
    }
    CObList pieces;
    tape->UpdateBounds(1);
    tape->SplitTapeAtTrims(pieces, g_ioSettings.nJumpNumForCut);
    tape.reset();
    while (!pieces.IsEmpty()) layer->AddObject(pieces.RemoveHead());
    doc.UniteDesignRect(layer->m_header.bounds);
    UnionBoundsRect(doc.m_rcStitch, layer->m_rcStitch);
    return true;
}

// Layers a reader made, appended to the document's; their rectangle into
// the design's.
void AppendImportedLayers(CDrawingDoc& doc, CObList& layers, const RECT& bounds) {
    while (!layers.IsEmpty()) doc.m_layers.AddTail(layers.RemoveHead());
    doc.UniteDesignRect(bounds);
}

// DAT files are cut on one needle row of the left needle.
void SetDatOutput(OutputParams& output) {
    output.machine.nType = kMachineQuilting;
    output.machine.nDataFormat = kFileDAT;
    output.machine.dPrecision = 0.1;
    OutputQuiltingPart& q = output.quilting;
    q.nRowNum = 1;
    for (int row = 0; row < OutputQuiltingPart::kMaxRows; ++row) q.ResetPeriod(row, false);
    q.NeedlePeriod[0].NeedlePeriodNum = 1;
    q.NeedlePeriod[0].NeedlePeriodID[0] = 'L';
}

bool ImportQuiltingPath(CDrawingDoc& doc, const char* path, int code) {
    CObList layers;
    RECT bounds = {0, 0, 0, 0};
    if (code == kFilePEX) {
        PexFile pex;
        if (!pex.Read(path, layers, bounds)) return false;
        AppendImportedLayers(doc, layers, bounds);
        pex.ApplyToOutputParams(&doc.m_output);
        for (POSITION pos = doc.m_layers.GetHeadPosition(); pos;)
            static_cast<CLayer*>(doc.m_layers.GetNext(pos))->SetObjectsStitchFlag(1);
        return true;
    }
    if (code == kFilePLD) {
        PldFile pld;
        if (!pld.Read(path, layers, bounds)) return false;
        AppendImportedLayers(doc, layers, bounds);
        pld.ApplyToOutputParams(&doc.m_output);
        return true;
    }
    if (code == kFileDAT) {
        if (!ReadDatFile(path, layers, bounds)) return false;
        AppendImportedLayers(doc, layers, bounds);
        SetDatOutput(doc.m_output);
        return true;
    }
    return false;
}

bool ImportMachineTapeFile(CDrawingDoc& doc, const char* path, int code, int asObjects) {
    if (!g_mainWorkBuffer.bExists || !g_mainWorkBuffer.pData) return false;
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyNone)) return false;
    const ULONGLONG length = file.GetLength();
    if (length < 2 || length > g_mainWorkBuffer.nSize || length > 0x7FFFFFFF) return false;
    auto* buffer = static_cast<BYTE*>(g_mainWorkBuffer.pData);
    if (file.Read(buffer, static_cast<UINT>(length)) != length) return false;
    auto tape = std::make_unique<CTape>();
    int x = 0, y = 0, colour = 0;
    const int read = tape->ImportTape(code, buffer, static_cast<int>(length), &x, &y, &colour, 0);
    // The file's bytes are read into the tape: their pages need not stay
    // resident while the design is open.
    GiveBackWorkBufferBytes(static_cast<std::size_t>(length));
    if (read <= 0) return false;
    return AddImportedTape(doc, std::move(tape), asObjects);
}

// A schiffli stitch file through its format's reader, into one tape.
bool ImportSchiffliTapeFile(CDrawingDoc& doc, const char* path, int code, int asObjects) {
    auto tape = std::make_unique<CTape>();
    int x = 0, y = 0, colour = 0;
    if (tape->ImportSchiffliFile(path, code, &x, &y, &colour, &doc.m_output) <= 0) return false;
    return AddImportedTape(doc, std::move(tape), asObjects);
}

bool ImportVectorFile(CDrawingDoc& doc, const char* path, int code) {
    CObList layers;
    RECT bounds = {0, 0, 0, 0};
    BOOL read = FALSE;
    if (code == kFilePLT) {
        read = CPlotFileReader(path).Read(layers, bounds);
    } else {
        read = CDxfReader(path).Read(layers, bounds);
    }
    if (!read) {
        layers.RemoveAndDeleteAll();
        return false;
    }
    AppendImportedLayers(doc, layers, bounds);
    return true;
}

bool ImportMetafile(CDrawingDoc& doc, const char* path) {
    CClientDC screen(nullptr);
    CObList layers;
    RECT bounds = {0, 0, 0, 0};
    if (!CMetafileReader(path, &screen).Read(layers, bounds)) {
        layers.RemoveAndDeleteAll();
        return false;
    }
    AppendImportedLayers(doc, layers, bounds);
    return true;
}

bool ImportPicture(CDrawingDoc& doc, const char* path) {
    if (doc.m_layers.IsEmpty()) return false;
    auto image = std::make_unique<CImage>();
    QuietPictureNotices quiet;
    if (!image->LoadPictureFile(path)) return false;
    CImage* added = image.release();
    static_cast<CLayer*>(doc.m_layers.GetTail())->AddObject(added);
    RECT r;
    if (GetObjectRect(added, r)) doc.UniteDesignRect(r);
    return true;
}

bool ImportDesignFile(CDrawingDoc& doc, const char* path) {
    CFile file(path, CFile::modeRead);
    CArchive ar(&file, CArchive::load | CArchive::bNoFlushOnDelete, kArchiveBufferBytes);
    ar.m_strFileName = path;
    ar.m_pDocument = &doc;
    ar.SetStrictSchema(true);
    doc.Serialize(ar);
    ar.Close();
    return true;
}

// The document takes the machine of the file it was read from. The machine
// part has no schiffli kind: validation would make a schiffli design a
// quilting path, whose compilation takes no stitches, so that its statistics
// counted none. Such a design is taken as embroidery, whose compilation
// takes its stitches as they are.
void TakeImportedMachine(OutputMachinePart& machine, int kind, int format) {
    if (kind == kMachineSchiffli) {
        kind = kMachineEmbroidery;
        format = kFileDST;
    }
    machine.nType = kind;
    machine.nDataFormat = format;
    machine.ValidateFormat();
}

bool ImportPlainFile(CDrawingDoc& doc, const char* path, int typeHint, int asObjects) {
    int code = GetFileTypeFromPath(path);
    CString ext;
    SplitFilePath(path, nullptr, nullptr, nullptr, &ext, nullptr, nullptr);
    ext.MakeUpper();
    if (code < 0) {
        code = IsIconFileExt(ext) ? kIconPictureCode : typeHint;
    } else if (typeHint >= 0 && typeHint != code && !ext.IsEmpty() && GetFileTypeFilter(typeHint) == ext) {
        // Formats that share the extension (the schiffli formats and the
        // quilting text are all DAT files): the caller's type says which.
        code = typeHint;
    }
    if (code < 0) return false;
    int machineType = -1;
    const int category = GetFileTypeCategory(code, nullptr, &machineType);
    if (category < 0) return false;
    bool done = false;
    try {
        switch (category) {
        case kImportDesign: done = ImportDesignFile(doc, path); break;
        case kImportOlderDesign:
        case kImportOlderArchive: done = ImportOlderDesign(doc, path, code) != 0; break;
        case kImportVector: done = ImportVectorFile(doc, path, code); break;
        case kImportMetafile: done = ImportMetafile(doc, path); break;
        case kImportPicture: done = ImportPicture(doc, path); break;
        case kImportQuiltingPath: done = ImportQuiltingPath(doc, path, code); break;
        case kImportMachineTape: done = ImportMachineTapeFile(doc, path, code, asObjects); break;
        case kImportSchiffli: done = ImportSchiffliTapeFile(doc, path, code, asObjects); break;
        default: break;
        }
    } catch (const CException&) {
        done = false;
    } catch (const std::bad_alloc&) {
        done = false;
    }
    // The document is meant for this file's machine, read or not.
    if (machineType >= 0) TakeImportedMachine(doc.m_output.machine, machineType, code);
    return done;
}

}  // namespace

BOOL CDrawingDoc::ImportFile(const char* path, int typeHint, int asObjects) {
    if (!path) return FALSE;
    stitchora::win::QuietMessageBoxes quiet;
    CString disk;
    if (!DiskPathFromBrowserPath(path, disk)) return ImportPlainFile(*this, path, typeHint, asObjects) ? TRUE : FALSE;

    DiskDesign design;
    if (!ReadDiskDesign(disk, design, &m_output, true)) return FALSE;
    if (!AddImportedTape(*this, std::move(design.tape), asObjects)) return FALSE;
    TakeImportedMachine(m_output.machine, design.machineType, design.format);
    return TRUE;
}
