/*
 * Makes from a design file what a partner program asks for: an icon, a picture, a metafile, an
 * info or print-items record, or a converted file. A service checks its arguments, the output name
 * and the input before it loads the design into a private document, because loading is the costly
 * step; failure at a step gives an answer whose ok is false. Mode 0 writes a file of a fixed name
 * into the exchange folder and answers its path, while mode 1, where supported, hands the object
 * over in memory. The frame's thread pens and the program's save format are shared with the rest
 * of the program and are put back after use.
 */
#include "shell/exchangeservices.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "document/drawingdoc.h"
#include "document/layer.h"
#include "document/viewsettings.h"
#include "foundation/helpers.h"
#include "foundation/restext.h"
#include "foundation/settings.h"
#include "foundation/units.h"
#include "foundation/viewhelpers.h"
#include "image/image.h"
#include "machine/exchangearchives.h"
#include "objects/dispatch/objectdispatch.h"
#include "platform/base/exceptions.h"
#include "platform/base/file.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/dib.h"
#include "platform/gdi/gdiobj.h"
#include "platform/gdi/metafiledc.h"
#include "platform/win/docview.h"
#include "platform/win/printing/printer.h"
#include "platform/win/winapp.h"
#include "print/printengine.h"
#include "shell/appfiles.h"
#include "shell/mainframe.h"
#include "shell/stitchoraapp.h"
#include "view/drawingview.h"

namespace {

// One fixed name per kind of result, so a partner has to fetch a result before it asks for the
// next of that kind. The design picture and the simulation picture share one name.
constexpr const char* kIconFile = "tempicon.dib";
constexpr const char* kInfoFile = "tempdoc.inf";
constexpr const char* kItemsFile = "tempdoc.dat";
constexpr const char* kImageFile = "tempimage.dib";
constexpr const char* kImageHeaderFile = "tempimage.bmi";
constexpr const char* kMetafileFile = "temp.emf";
constexpr int kIconWidth = 80;
constexpr int kIconHeight = 60;
constexpr int kPictureCategory = 6;
constexpr int kPictureObject = 100;
// Codes of designs inside machine floppies; for these InputIsThere checks the form of the path and
// not the file system.
constexpr int kFdrFileCode = 2203, kFmcFileCode = 2204, kKsFileCode = 2205, kNcFileCode = 2108;
constexpr int kVectorCode = 200, kVectorCode2 = 201;
// The DKT bitmap: a file header at 168, the bitmap behind it.
constexpr long kDktHeaderAt = 168;
constexpr int kFileHeaderBytes = 14;
constexpr int kCoreHeaderBytes = 12;
constexpr UINT kDktPiece = 10240;
// The length of the signature text without its closing zero, as it is compared byte for byte with
// the file.
constexpr int kSignatureBytes = 30;
constexpr const char* kSignature = "CORVANTIS_EMBROIDERY_DATA_FILE";

// Gives the extension in capitals and without the dot, so that the comparisons in this file ignore
// the case of the path.
CString UpperExtension(const CString& path) {
    CString ext;
    SplitFilePath(path, nullptr, nullptr, nullptr, &ext, nullptr, nullptr);
    ext.MakeUpper();
    return ext;
}

bool IsDiskFileCode(int type) {
    return type == kFdrFileCode || type == kFmcFileCode || type == kKsFileCode || type == kNcFileCode;
}

bool IsDiskPath(const CString& path) {
    // The length is tested first so that the drive letter at index 2 exists. "@ A:\ABC.FDR"
    // passes; "A:\ABC.FDR" fails for want of the leading "@ ".
    if (path.GetLength() < 7 || path.Left(2) != "@ " || (path[2] != 'A' && path[2] != 'B') || path.Mid(3, 2) != ":\\")
        return false;
    const CString ext = UpperExtension(path);
    return ext == "FDR" || ext == "FMC" || ext == "ZSK" || ext == "ZSS";
}

// Step 2 of every load: the file is there and not empty (files inside
// machine floppies are read from the disk).
bool InputIsThere(const CString& path, int type) {
    if (!IsExchangeInputPath(path)) return false;
    // Only the form can be judged here; whether the floppy holds the entry shows when the import
    // runs.
    if (IsDiskFileCode(type)) return IsDiskPath(path);
    struct stat st {};
    // The leading slash turns away a floppy path that comes with an ordinary type code. stat
    // follows links, so a link to a regular file passes, while a directory, pipe or device does
    // not.
    return path[0] == '/' && ::stat(path, &st) == 0 && S_ISREG(st.st_mode) && GetFileLength(path) > 0;
}

// The document is made directly and not through the template, and the caller is its only owner. It
// goes when the pointer does, so whatever is to outlive the call must be copied or moved out
// first.
std::unique_ptr<CDrawingDoc> LoadPrivateDocument(const CString& path, int type) {
    auto doc = std::make_unique<CDrawingDoc>();
    if (!doc->ImportFile(path, type, 0)) return nullptr;
    return doc;
}

// The design is drawn in its own thread colours; the frame's pens come
// back afterwards.
class OutlinePenScope {
public:
    OutlinePenScope(const CDrawingDoc& doc, int type) {
        // For other types m_frame stays null, and the destructor then leaves the pens alone too.
        if (type != kFileDesign && type != kVectorCode && type != kVectorCode2) return;
        m_frame = GetMainFrame();
        if (m_frame) m_frame->RebuildThreadPens(doc.m_threadColors, 0);
    }
    // Back to the frame's own colours also without a design window, so
    // that no colours of the other design stay behind.
    ~OutlinePenScope() {
        if (m_frame) m_frame->RefreshThreadPens(-1);
    }
    // A copy would run the destructor twice and bring the frame's pens back while the first scope
    // is still drawing.
    OutlinePenScope(const OutlinePenScope&) = delete;
    OutlinePenScope& operator=(const OutlinePenScope&) = delete;

private:
    CMainFrame* m_frame = nullptr;
};

// Takes over the picture. Mode 1 moves it into the answer and ignores output; otherwise it is
// saved to output and freed on return. A null or empty picture gives a failed answer, so callers
// need not test for it.
ExchangeAnswer PictureAnswer(std::unique_ptr<CDibmp> picture, int mode, const CString& output) {
    ExchangeAnswer answer;
    if (!picture || picture->IsEmpty()) return answer;
    if (mode == 1) {
        answer.picture = std::move(picture);
        answer.ok = true;
    } else if (picture->SaveToFile(output)) {
        answer.text = output;
        answer.ok = true;
    }
    return answer;
}

// The print parameters of an open design's first drawing view.
CPrintParams* OpenDesignPrintParams(CDrawingDoc* doc) {
    // The first drawing view decides, even when it has no print engine and the result is null. The
    // pointer reaches into that engine and must not be kept beyond it.
    for (CView* view : doc->Views())
        if (auto* drawing = dynamic_cast<CDrawingView*>(view))
            return drawing->State().GetPrintEngine() ? &drawing->State().GetPrintEngine()->m_params : nullptr;
    return nullptr;
}

CDrawingDoc* FindOpenDesign(const CString& path) {
    CWinApp* app = AfxGetApp();
    CDocTemplate* tmpl = app ? app->GetFirstDocTemplate() : nullptr;
    if (!tmpl) return nullptr;
    // Paths are compared as text, so an open design named by another spelling of its path counts
    // as not open.
    for (CDocument* doc : tmpl->Documents())
        if (doc->GetPathName() == path) return dynamic_cast<CDrawingDoc*>(doc);
    return nullptr;
}

// "tempdoc.inf" of a loaded design; true when written.
bool WriteInfoOf(CDrawingDoc& doc, const CString& path) {
    CString output;
    if (!ExchangeFolderFile(kInfoFile, output)) return false;
    DesignInfo info;
    doc.CollectDesignInfo(info);
    if (info.fileName.IsEmpty()) info.fileName = path;
    return WriteDesignInfoArchive(output, info) != 0;
}

// "tempdoc.dat" with the loaded design's print items; true when written.
bool WriteItemsOf(CDrawingDoc& doc) {
    CString output;
    if (!ExchangeFolderFile(kItemsFile, output) || !doc.m_pViewSettings) return false;
    UserPrintItemsRecord record;
    // Flag 1 marks items taken out of a design. ExchangeUserPrintItems applies only records with
    // flag -1, so this file has no effect if it is sent back unchanged.
    record.flag = 1;
    record.CopyFrom(doc.m_pViewSettings->m_printParams);
    return record.Write(output) != 0;
}

// The background picture's 40-byte header of a picture design.
void WritePictureHeader(CDrawingDoc& doc, const CString& path) {
    const CString ext = UpperExtension(path);
    const int code = GetFileTypeFromPath(path);
    // The code is tested for being negative before its category is looked up; the three extensions
    // count as pictures whatever their code.
    const bool picture = (code >= 0 && GetFileTypeCategory(code) == kPictureCategory) || ext == "CUR" ||
                         ext == "ICO" || ext == "DIB";
    if (!picture) return;
    CObject* first = nullptr;
    // Looks for the first object of the first layer that is not built in and not empty; the loop
    // ends as soon as one is found.
    for (POSITION p = doc.m_layers.GetHeadPosition(); p && !first;) {
        const CLayer* layer = static_cast<CLayer*>(doc.m_layers.GetNext(p));
        if (!layer->IsBuiltin() && !layer->m_objects.IsEmpty()) first = layer->m_objects.GetHead();
    }
    auto* image = dynamic_cast<CImage*>(first);
    BITMAPINFOHEADER header{};
    // A design without objects leaves first null, which the cast carries over to image, so image
    // has to be tested before the object type is asked for.
    if (!image || GetObjectType(first) != kPictureObject || !image->GetDibHeader(header)) return;
    CString output;
    if (!ExchangeFolderFile(kImageHeaderFile, output)) return;
    // A failed write is passed over: the header is an extra that the answer text does not mention,
    // and the picture itself is already saved.
    try {
        CSafeSaveFile file;
        if (!file.Open(output)) return;
        file.Write(&header, sizeof header);
        file.Close();
    } catch (const CException&) {
    }
}

}  // namespace

// ---------------------------------------------------------------- paths

bool ExchangeFolderFile(const char* name, CString& full) {
    // Only a bare name is taken; a slash could lead out of the exchange folder.
    if (!name || !*name || std::strchr(name, '/')) return false;
    CString folder;
    if (!CStitchoraApp::GetDriveTempFolder(folder)) return false;
    full = folder + "/" + name;
    struct stat st {};
    // lstat looks at the entry itself and not at what a link points to. A link or other special
    // entry under the name is removed, so that the later write does not go through it; a directory
    // cannot be unlinked and gives false. A regular file or no entry at all is fine.
    if (::lstat(full, &st) == 0 && !S_ISREG(st.st_mode) && ::unlink(full) != 0) return false;
    return true;
}

bool ResolveExchangeOutput(const CString& requested, CString& full) {
    // A zero inside the text would make the C functions below see a shorter path than the string
    // holds.
    if (requested.IsEmpty() || requested.Find('\0') >= 0) return false;
    CString name;
    SplitFilePath(requested, nullptr, &name, nullptr, nullptr, nullptr, nullptr);
    const int slash = requested.ReverseFind('/');
    if (slash < 0 || name.IsEmpty() || name == "." || name == "..") return false;
    CString folder;
    if (!CStitchoraApp::GetDriveTempFolder(folder)) return false;
    char wanted[PATH_MAX], own[PATH_MAX];
    // realpath resolves links and ".." on both sides, so different spellings of the one folder
    // compare equal. It fails for a folder that does not exist, and also for "/a.txt", where the
    // part before the slash is empty.
    if (!::realpath(requested.Left(slash), wanted) || !::realpath(folder, own)) return false;
    if (std::strcmp(wanted, own) != 0) return false;
    // The result is built from the program's own name of the folder, not from the requested one,
    // and goes through the same check of an existing entry.
    return ExchangeFolderFile(requested.Mid(slash + 1), full);
}

bool IsExchangeInputPath(const CString& path) {
    if (path.IsEmpty()) return false;
    // Relative paths are refused, so the meaning of a request does not depend on the current
    // directory.
    return path[0] == '/' || IsDiskPath(path);
}

// ---------------------------------------------------------------- pictures

std::unique_ptr<CDibmp> ReadStoredDesignPicture(const CString& path) {
    try {
        CFile file;
        if (!file.Open(path, CFile::modeRead | CFile::shareDenyNone) || file.GetLength() < 10) return nullptr;
        int version = 0, word = 0;
        char signature[kSignatureBytes];
        // The file is read strictly in sequence: version, signature, one word, three numbers, the
        // small picture, then the large one. A step left out would shift all that follow.
        if (file.Read(&version, 4) != 4 || version <= 0) return nullptr;
        if (file.Read(signature, kSignatureBytes) != kSignatureBytes ||
            std::memcmp(signature, kSignature, kSignatureBytes) != 0)
            return nullptr;
        if (file.Read(&word, 4) != 4 || word <= 0) return nullptr;
        int three[3];
        if (file.Read(three, sizeof three) != sizeof three) return nullptr;
        CDibmp small;
        // The small picture is read only to bring the file position to the large one behind it.
        if (!small.ReadFromFile(file)) return nullptr;
        auto large = std::make_unique<CDibmp>();
        if (!large->ReadFromFile(file) || large->Width() <= 0 || large->Height() <= 0) return nullptr;
        return large;
    } catch (const CException&) {
        // Null is no final failure: GetDesignIcon then loads the design and draws the icon.
        return nullptr;
    }
}

std::unique_ptr<CDibmp> ReadDktPicture(const CString& path) {
    try {
        CFile file;
        if (!file.Open(path, CFile::modeRead | CFile::shareDenyNone)) return nullptr;
        const ULONGLONG length = file.GetLength();
        BYTE header[kFileHeaderBytes];
        file.Seek(kDktHeaderAt, CFile::begin);
        // A file of fewer than 182 bytes, 168 before the header and 14 of it, cannot fill the
        // buffer and ends here.
        if (file.Read(header, kFileHeaderBytes) != kFileHeaderBytes || header[0] != 'B' || header[1] != 'M')
            return nullptr;
        // The size is stored low byte first: bytes 0x36, 0x10, 0, 0 give 0x1036, which is 4150.
        // The top byte is widened before the shift because a value from 128 up would not fit a
        // signed int.
        const DWORD size = header[2] | (header[3] << 8) | (header[4] << 16) | (static_cast<DWORD>(header[5]) << 24);
        // The size field must name a bitmap that follows the header in the
        // file; anything else is no picture to take.
        const ULONGLONG after = length > kDktHeaderAt + kFileHeaderBytes ? length - kDktHeaderAt - kFileHeaderBytes : 0;
        // The lower limit is tested first, since the unsigned subtraction would wrap for a size
        // under 14. The upper limit also keeps the buffer below from growing larger than the file.
        if (size < kFileHeaderBytes || size - kFileHeaderBytes > after) return nullptr;
        std::vector<BYTE> bytes(size - kFileHeaderBytes);
        // Reads pieces of at most 10240 bytes, so 25000 bytes come as 10240, 10240 and 4520. A
        // short piece drops the whole picture.
        for (size_t at = 0; at < bytes.size();) {
            const UINT piece = static_cast<UINT>(std::min<size_t>(kDktPiece, bytes.size() - at));
            if (file.Read(bytes.data() + at, piece) != piece) return nullptr;
            at += piece;
        }
        if (bytes.size() < 4) return nullptr;
        const DWORD infoSize = bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | (static_cast<DWORD>(bytes[3]) << 24);
        // A bitmap with the 12-byte core header is not taken; the caller draws the design instead.
        if (infoSize == kCoreHeaderBytes) return nullptr;
        auto picture = std::make_unique<CDibmp>();
        if (!picture->Attach(std::move(bytes))) return nullptr;
        return picture;
    } catch (const CException&) {
        return nullptr;
    }
}

// ---------------------------------------------------------------- services

ExchangeAnswer GetDesignIcon(const CString& path, int type, int mode) {
    if (mode != 0 && mode != 1) return {};
    if (type == -1) type = GetFileTypeFromPath(path);
    CString output;
    // Mode 1 writes no file, so output stays empty and the exchange folder is not needed.
    if (mode == 0 && !ExchangeFolderFile(kIconFile, output)) return {};
    if (!InputIsThere(path, type)) return {};
    const CString ext = UpperExtension(path);
    std::unique_ptr<CDibmp> stored;
    // A picture stored in the file saves loading the whole design. It is answered in the size it
    // was stored in.
    if (ext == "HVD" || ext == "KVD") stored = ReadStoredDesignPicture(path);
    else if (ext == "DKT") stored = ReadDktPicture(path);
    if (stored) {
        ExchangeAnswer answer = PictureAnswer(std::move(stored), mode, output);
        // If the stored picture could not be delivered, the way through the loaded design is still
        // tried.
        if (answer.ok) return answer;
    }
    std::unique_ptr<CDrawingDoc> doc = LoadPrivateDocument(path, type);
    if (!doc) return {};
    DesignHeader& h = doc->m_header;
    // An icon that came with the design is used as it is; drawing is needed only when it is empty
    // or not 80 by 60.
    if (h.m_iconLarge.IsEmpty() || h.m_iconLarge.Width() != kIconWidth || h.m_iconLarge.Height() != kIconHeight) {
        OutlinePenScope pens(*doc, type);
        CDC screen;
        CBitmap bitmap;
        const RECT r = {0, 0, kIconWidth, kIconHeight};
        if (!screen.CreateCompatibleDC(nullptr) ||
            !doc->RenderPreview(r, bitmap, &screen, kIconWidth, kIconHeight, h.m_nPreviewMarginX, h.m_nPreviewMarginY,
                                h.m_clrPreviewBack) ||
            !h.m_iconLarge.LoadPicture(bitmap))
            return {};
    }
    auto picture = std::make_unique<CDibmp>();
    // Copied because the header's bytes belong to the document, which goes at the end of this
    // function, while the answer may outlive it.
    if (!picture->CopyFrom(h.m_iconLarge.m_bytes)) return {};
    return PictureAnswer(std::move(picture), mode, output);
}

ExchangeAnswer GetDesignInfo(const CString& path, int type, int mode) {
    if (mode != 0 && mode != 1) return {};
    CString output;
    if (mode == 0 && !ExchangeFolderFile(kInfoFile, output)) return {};
    if (!InputIsThere(path, type)) return {};
    std::unique_ptr<CDrawingDoc> doc = LoadPrivateDocument(path, type);
    if (!doc) return {};
    auto info = std::make_unique<DesignInfo>();
    doc->CollectDesignInfo(*info);
    // The record names the requested path when the design itself supplies no file name.
    if (info->fileName.IsEmpty()) info->fileName = path;
    ExchangeAnswer answer;
    if (mode == 1) {
        answer.info = std::move(info);
        answer.ok = true;
    } else if (WriteDesignInfoArchive(output, *info)) {
        answer.text = output;
        answer.ok = true;
    }
    return answer;
}

ExchangeAnswer ExchangeUserPrintItems(const CString& path, int type, int direction, const CString& dataPath,
                                      int mode) {
    if (mode != 0 || (direction != 1 && direction != -1)) return {};
    const CString ext = UpperExtension(path);
    if (ext != "HVD" && ext != "KVD") return {};
    if (direction == -1 && (dataPath.IsEmpty() || dataPath[0] != '/')) return {};
    if (!InputIsThere(path, type)) return {};
    // A design the user has open is used in place, so that its unsaved print items count and a
    // change does not go to a second copy.
    CDrawingDoc* open = FindOpenDesign(path);
    std::unique_ptr<CDrawingDoc> own;
    CPrintParams* params = nullptr;
    if (open) {
        params = OpenDesignPrintParams(open);
    } else {
        own = LoadPrivateDocument(path, type);
        // The pointer reaches into own, which therefore has to live until the end of the function.
        // Settings that were not loaded from the file are refused.
        if (own && own->m_pViewSettings && own->m_pViewSettings->m_bLoaded) params = &own->m_pViewSettings->m_printParams;
    }
    if (!params) return {};
    ExchangeAnswer answer;
    UserPrintItemsRecord record;
    if (direction == 1) {
        CString output;
        record.flag = 1;
        record.CopyFrom(*params);
        if (ExchangeFolderFile(kItemsFile, output) && record.Write(output)) {
            answer.text = output;
            answer.ok = true;
        }
        return answer;
    }
    // Only a record meant to be applied changes anything; an open design is
    // left to its user to save, a closed one is rewritten safely.
    if (!record.Read(dataPath) || record.flag != -1) return answer;
    record.ApplyTo(*params);
    if (open) {
        open->SetModifiedFlag(TRUE);
    } else {
        stitchora::win::QuietMessageBoxes quiet;
        if (!own->OnSaveDocument(path)) return answer;
    }
    // Applied items have no output file to name, so the text "-1" reports the success.
    answer.text = "-1";
    answer.ok = true;
    return answer;
}

ExchangeAnswer RenderDesignImage(const CString& path, int type, int width, int height, int mode, int keepColour,
                                 COLORREF background, int extended, int sheet) {
    if ((mode != 0 && mode != 1) || width <= 0 || height <= 0) return {};
    if (type == -1) type = GetFileTypeFromPath(path);
    // Exactly 80 by 60 with the design's own background and no extras is an icon request; its
    // answer names the icon file and not the picture file.
    if (width == kIconWidth && height == kIconHeight && keepColour == 0 && extended != 1)
        return GetDesignIcon(path, type, mode);
    CString output;
    if (mode == 0 && !ExchangeFolderFile(kImageFile, output)) return {};
    if (!InputIsThere(path, type)) return {};
    std::unique_ptr<CDrawingDoc> doc = LoadPrivateDocument(path, type);
    if (!doc) return {};
    // Each side is raised to at least 2 pixels, so a request for 1 by 50 draws 2 by 50.
    width = std::max(width, 2);
    height = std::max(height, 2);
    const RECT r = {0, 0, width, height};
    const COLORREF back = keepColour ? background : doc->m_header.m_clrPreviewBack;
    auto picture = std::make_unique<CDibmp>();
    {
        // The block ends the pen scope as soon as the drawing is done, before files are written.
        OutlinePenScope pens(*doc, type);
        CDC screen;
        CBitmap bitmap;
        if (!screen.CreateCompatibleDC(nullptr) ||
            !doc->RenderPreview(r, bitmap, &screen, width, height, doc->m_header.m_nPreviewMarginX,
                                doc->m_header.m_nPreviewMarginY, back) ||
            !picture->LoadPicture(bitmap))
            return {};
    }
    if (mode == 1) return PictureAnswer(std::move(picture), mode, output);
    ExchangeAnswer answer = PictureAnswer(std::move(picture), mode, output);
    if (!answer.ok || extended != 1) return answer;
    // Extras are added by bare name after the picture's full path, as in
    // "tempimage.dib,tempdoc.inf". One that could not be written is left out, and the answer stays
    // good.
    if (type != kVectorCode && WriteInfoOf(*doc, path)) answer.text += CString(",") + kInfoFile;
    if (sheet == 1 && type == kFileDesign && WriteItemsOf(*doc)) answer.text += CString(",") + kItemsFile;
    WritePictureHeader(*doc, path);
    return answer;
}

ExchangeAnswer RenderSimulationImage(const CString& path, int type, int mode, int info, int sheet) {
    if (mode != 0 && mode != 1) return {};
    CString output;
    if (mode == 0 && !ExchangeFolderFile(kImageFile, output)) return {};
    if (!InputIsThere(path, type)) return {};
    std::unique_ptr<CDrawingDoc> doc = LoadPrivateDocument(path, type);
    if (!doc) return {};
    // Millimetres per screen pixel, with 0.25 in place of a value that is not set.
    const double scale = g_dScreenMMPerPixel > 0 ? g_dScreenMMPerPixel : 0.25;
    double factor = 0;
    RECT design = {0, 0, 0, 0}, device = {0, 0, 0, 0};
    // RenderSimulation hands over a bitmap that this function has to free, hence the owning
    // pointer.
    std::unique_ptr<CBitmap> bitmap(
        doc->RenderSimulation(static_cast<COLORREF>(doc->m_header.m_window.color), scale, &factor, &design, &device));
    if (!bitmap) return {};
    // The factor 0.01 turns design units into millimetres: a design 10000 units wide is 100 mm,
    // which at 0.25 mm per pixel gives 400 pixels. A tiny design still gets one pixel.
    const int width = std::max(1, RoundToNearest((design.right - design.left) * 0.01 / scale));
    const int height = std::max(1, RoundToNearest((design.bottom - design.top) * 0.01 / scale));
    StretchBitmapInPlace(*bitmap, width, height, nullptr);
    auto picture = std::make_unique<CDibmp>();
    if (!picture->LoadPicture(*bitmap)) return {};
    ExchangeAnswer answer = PictureAnswer(std::move(picture), mode, output);
    if (mode == 1 || !answer.ok || info != 1) return answer;
    CString text = answer.text;
    // Joined with "|" so that the extras become fields of the command reply; RenderDesignImage
    // uses a comma.
    if (type != kVectorCode && WriteInfoOf(*doc, path)) text += CString("|") + kInfoFile;
    if (sheet == 1 && type == kFileDesign && WriteItemsOf(*doc)) text += CString("|") + kItemsFile;
    answer.text = text;
    return answer;
}

RECT ComputeMetafileRect(const RECT& extent, int width, int height) {
    const int w = extent.right - extent.left, h = extent.bottom - extent.top;
    RECT r = {0, 0, w, h};
    // Without a usable size the design's own extent is the answer, which may itself be empty.
    if (width <= 0 || height <= 0 || w <= 0 || h <= 0) return r;
    const double sx = static_cast<double>(width) / w, sy = static_cast<double>(height) / h;
    // The smaller scale wins, so the design fits the box and keeps its proportions: 400 by 200
    // into 100 by 100 has scales 0.25 and 0.5 and gives 100 by 50.
    if (sx < sy) height = RoundToNearest(sx * h);
    else if (sx > sy) width = RoundToNearest(sy * w);
    return RECT{0, 0, width, height};
}

ExchangeAnswer ExportDesignMetafile(const CString& path, int type, int option, int width, int height, int mode) {
    if (mode != 0) return {};
    // The printer is the reference device; the program always has one (the
    // PDF printer where the system names none).
    (void)stitchora::win::CurrentPrinter();
    CString output;
    if (!ExchangeFolderFile(kMetafileFile, output)) return {};
    if (!InputIsThere(path, type)) return {};
    std::unique_ptr<CDrawingDoc> doc = LoadPrivateDocument(path, type);
    if (!doc) return {};
    RECT extent = {0, 0, 0, 0};
    doc->RecalcExtent(&extent, 1, 0);
    const RECT rect = ComputeMetafileRect(extent, width, height);
    // Also catches a very flat design whose shorter side rounds to 0, such as 10000 by 10 fitted
    // into 100 by 100.
    if (rect.right <= 0 || rect.bottom <= 0) return {};
    const CString title = g_strAppTitle;
    CMetaFileDC dc;
    dc.Create(rect, title);
    {
        OutlinePenScope pens(*doc, type);
        if (!doc->DrawIntoRect(rect, &dc, 0, option)) return {};
    }
    // The bits are taken only after the drawing has finished, as the record is not complete before
    // that.
    const std::vector<BYTE> bits = dc.GetEnhancedBits();
    if (bits.empty()) return {};
    try {
        CSafeSaveFile file;
        if (!file.Open(output)) return {};
        file.Write(bits.data(), static_cast<UINT>(bits.size()));
        file.Close();
    } catch (const CException&) {
        return {};
    }
    ExchangeAnswer answer;
    answer.text = output;
    answer.ok = true;
    return answer;
}

ExchangeAnswer ConvertDesignFile(const CString& path, int type, int format) {
    if (format == -1) return {};
    // The extension follows the target format, so conversions to different extensions do not
    // replace each other's file.
    CString ext = format == kFileDesign ? CString("HVD") : GetFileTypeFilter(format);
    CString name = "temp.";
    name += ext;
    CString output;
    if (!ExchangeFolderFile(name, output)) return {};
    if (!InputIsThere(path, type)) return {};
    std::unique_ptr<CDrawingDoc> doc = LoadPrivateDocument(path, type);
    if (!doc) return {};
    // The save format belongs to the whole program and not to this document. It has to be set
    // before OnSaveDocument and cleared after it, on failure too, or a later save by the user
    // would meet it.
    CStitchoraApp::SetSaveFormat(format);
    BOOL saved = FALSE;
    {
        stitchora::win::QuietMessageBoxes quiet;
        OutlinePenScope pens(*doc, type);
        saved = doc->OnSaveDocument(output);
    }
    CStitchoraApp::ClearSaveFormat();
    ExchangeAnswer answer;
    if (saved) {
        answer.text = output;
        answer.ok = true;
    }
    return answer;
}

int DrawDesignFile(const CString& path, int type, const RECT& rect, CDC* dc, int colourMode, COLORREF colour) {
    if (!dc || rect.right <= rect.left || rect.bottom <= rect.top) return 0;
    if (type == -1) type = GetFileTypeFromPath(path);
    if (!InputIsThere(path, type)) return 0;
    std::unique_ptr<CDrawingDoc> doc = LoadPrivateDocument(path, type);
    if (!doc) return 0;
    // Mode 2 takes the window colour stored in the design and ignores the caller's colour.
    const COLORREF back = colourMode == 2 ? static_cast<COLORREF>(doc->m_header.m_window.color) : colour;
    // Declared after doc and so destroyed before it, once the drawing in the return statement is
    // done. A result of 0 from the tests above means that nothing was drawn.
    OutlinePenScope pens(*doc, type);
    return doc->DrawIntoRect(rect, dc, back, colourMode);
}
