// Merging another file into the design (command 32901) and the loaders that
// turn a file into a pending placement source of the view: a tape of
// stitches, a whole design or a list of drawing objects. The merge
// placement tool (39) then puts the source down; nothing here inserts.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "view/viewguides.h"
#include "document/diskdesign.h"
#include "document/drawingdoc.h"
#include "document/filehandlers.h"
#include "document/layer.h"
#include "exchange/legacyimport.h"
#include "exchange/vectorreaders.h"
#include "foundation/commandid.h"
#include "foundation/profileaccess.h"
#include "foundation/restext.h"
#include "foundation/units.h"
#include "lettering/fontlib.h"
#include "lettering/text.h"
#include "machine/outputparams.h"
#include "machine/pathfiles.h"
#include "machine/zrtfile.h"
#include "platform/win/windc.h"
#include "objects/dispatch/objectdispatch.h"
#include "foundation/workbuffer.h"
#include "platform/base/file.h"
#include "platform/win/cwnd.h"
#include "platform/win/winapp.h"
#include "platform/win/winmsg.h"
#include "shell/appfiles.h"
#include "shell/mainframe.h"
#include "shell/mainframeshared.h"
#include "shell/stitchoraapp.h"
#include "stitch/stitchcontainer.h"
#include "stitchobjects/tape.h"
#include "ui/dialogs/inserttextdlg.h"
#include "ui/dialogs/ownfileopendlg.h"
#include "view/commands/commandgroups.h"
#include "view/commands/placecommands.h"
#include "view/toolids.h"

namespace {

// Reads a chosen file into the view's pending source and starts the placement tool on it. The
// source lives in m_pending as a tape, a design or an object list, and it has to be filled before
// BeginPlacement, which derives the outline from it. MergeFileAs picks the loader for a merged
// file and OpenStitchFileForPlacement for an opened one. An opened file may enlarge the page and,
// for some formats, set the document's output parameters, while a merged one leaves both alone. A
// tape that is still pending blocks the loading of another. Text insertion takes a separate way
// through BeginReadInPlacement.
constexpr UINT kIdMergeTitle = 4098;      // "拼接画稿"
constexpr UINT kIdLoading = 3677;         // "装载: %1"
constexpr UINT kIdTapesHidden = 3684;     // "输入纸带对象类型被禁止显示!"
constexpr UINT kIdCannotRead = 6101;      // machine file "%1" cannot be read
constexpr UINT kIdCannotReadFile = 6145;  // file "%1" cannot be read
constexpr UINT kIdTooManyPoints = 6146;   // %2 shapes of file "%1" had too many points

constexpr const char* kDialogSection = "DIALOG";
constexpr const char* kKeyFilter = "FileMergeOpen_nFilterIndex";
constexpr const char* kKeyFolder = "FileMergeOpen_FullPathName";
constexpr const char* kKeyPreview = "FileMergeOpen_bPreview";
constexpr const char* kKeyDocInfo = "FileMergeOpen_bDocInf";
constexpr int kDefaultFilterCode = 2200;
// Stands in the code list for the "All Files" entry, and is also what the saved format is compared
// with to see that no format was found.
constexpr int kAllFiles = -1;

// The formats the merge dialog offers, in its order.
constexpr int kMergeCodes[] = {0,    200,  201,  205,  2200, 2201, 2202, 2206, 2207, 2208, 2209, 2210,
                               2220, 2221, 2100, 2101, 2112, 2102, 2103, 2104, 2111, 2105, 2106, 2107,
                               2109, 2110, 2000, 2001, 2002, 2003, 2004, 202,  203,  204,  206};

// Source kinds of the placement.
constexpr int kKindTape = 0;
// The kind selects which member of m_pending is the source and becomes the placement tool's state,
// so the numbers are shared with code that reads m_nToolState and m_nPlacementKind.
constexpr int kKindDesign = 1;
constexpr int kKindVector = 4;
constexpr int kKindMetafile = 5;
constexpr int kKindPath = 10;

// Machine format codes.
constexpr int kFormatNc = 2000;
constexpr int kFormatDat = 2001;
constexpr int kFormatPex = 2002;
constexpr int kFormatZrt = 2003;
constexpr int kFormatPld = 2004;
constexpr int kFormatDst = 2200;
constexpr int kFormatDsb = 2201;
constexpr int kFormatDsz = 2202;
constexpr int kFormatDxf = 202;
constexpr int kFormatWmf = 203;
constexpr int kFormatEmf = 204;
constexpr int kFormatPlot = 206;
constexpr int kFormatDesign = 0;
// Categories of the older designs' readers: the segment design, and the
// segment archive with the five-byte stream.
constexpr int kCategoryOlderDesign = 2;
constexpr int kCategoryOlderArchive = 3;
constexpr int kTapeObjectType = 600;

// The page never grows beyond this many tenths of a millimetre.
constexpr double kMaxPageTenthMm = 32760.0;
// A page that is too small gets a tenth more than the content needs, so content 2000 wide asks for
// a side of 2200.
constexpr double kPageGrowth = 1.1;
constexpr int kUserPageFormat = 6;
constexpr double kDesignUnitsPerTenthMm = 10.0;

// True for 2200 to 2202 and 2206 to 2210. These formats are read from memory through ImportTape,
// so their files go into the work buffer first; the gap from 2203 to 2205 is refused.
bool IsTapeBufferFormat(int code) { return code >= 2200 && code <= 2210 && code != 2203 && code != 2204 && code != 2205; }
bool IsSchiffliFormat(int code) { return code >= 2100 && code <= 2112; }
// NC (2000) is left out although it is close in number: it is read into a tape by
// LoadTapeFileForPlacement and not into an object list.
bool IsPathFormat(int code) { return code == kFormatDat || code == kFormatPex || code == kFormatZrt || code == kFormatPld; }

bool HasExtent(const RECT& r) { return r.right - r.left >= 1 || r.bottom - r.top >= 1; }

// "装载: %1" with the status bar's progress for as long as a loader reads;
// the bar is full when it goes.
class LoadingStatus {
public:
    LoadingStatus(CDrawingView&, const char* path) : m_frame(GetMainFrame()) {
        // Without a main frame there is no status bar, and the object then does nothing, in the
        // destructor as well.
        if (!m_frame) return;
        CString text = LoadResString(kIdLoading, 0);
        text.Replace("%1", path ? path : "");
        m_frame->BeginStatusProgress(text);
    }
    // The progress ends with the scope, also when a reader throws. Callers put the object in a
    // block of its own where the bar has to be gone before a message box opens.
    ~LoadingStatus() {
        if (!m_frame) return;
        if (CProgressCtrl* progress = m_frame->GetStatusProgress()) progress->SetPos(100);
        m_frame->EndStatusProgress();
    }
    LoadingStatus(const LoadingStatus&) = delete;
    LoadingStatus& operator=(const LoadingStatus&) = delete;

private:
    CMainFrame* m_frame = nullptr;
};

void TellAboutFile(UINT id, const char* path, int count = 0) {
    CString text = LoadResString(id, 0);
    CString name;
    SplitFilePath(path, nullptr, &name, nullptr, nullptr, nullptr, nullptr);
    // Only the file name is shown, not its folder. Texts without a %2 are unaffected by the second
    // replacement, so the count may be left at its default of 0.
    text.Replace("%1", name);
    CString number;
    number.Format("%d", count);
    text.Replace("%2", number);
    AfxMessageBox(text, MB_ICONWARNING);
}

void TellCannotRead(const char* path) { TellAboutFile(kIdCannotRead, path); }

// The objects of every layer of the list, in order, moved to objects; the
// layers are deleted.
void TakeLayerObjects(CObList& layers, CObList& objects) {
    while (!layers.IsEmpty()) {
        // Each item is owned here as soon as it leaves the list, so an item that is not a layer is
        // deleted by the continue below. A layer's objects are moved out before the layer goes,
        // which keeps them from being deleted with it.
        std::unique_ptr<CObject> item(layers.RemoveHead());
        auto* layer = dynamic_cast<CLayer*>(item.get());
        if (!layer) continue;
        while (!layer->m_objects.IsEmpty()) objects.AddTail(layer->m_objects.RemoveHead());
    }
}

// The whole file read into the work buffer; its length, or -1 when the
// file cannot be read or does not fit. Read at the start, a file larger
// than the buffer makes the buffer larger (up to its limit) first.
long long ReadIntoWorkBuffer(const char* path, long long offset) {
    if (!g_mainWorkBuffer.bExists || !g_mainWorkBuffer.pData) return -1;
    CFile file;
    // Other programs may keep the file open and even write to it; only the opening itself has to
    // succeed.
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyNone)) return -1;
    const ULONGLONG length = file.GetLength();
    // The outcome of the growth is not tested here. The next check reads nSize again, so a buffer
    // that is still too small leads to -1.
    if (offset == 0 && length > g_mainWorkBuffer.nSize && length <= GetWorkBufferLimit())
        GrowWorkBufferTo(static_cast<std::size_t>(length));
    if (offset < 0 || length > g_mainWorkBuffer.nSize - static_cast<ULONGLONG>(offset)) return -1;
    auto* at = static_cast<BYTE*>(g_mainWorkBuffer.pData) + offset;
    // A short read counts as a failure, so a caller gets either the whole file or -1. An empty
    // file returns 0, which is why callers test for a length above 0.
    if (file.Read(at, static_cast<UINT>(length)) != length) return -1;
    return static_cast<long long>(length);
}

}  // namespace

BEGIN_MESSAGE_MAP(CViewPlaceCommands, CCmdTarget)
    ON_COMMAND(CommandId::FileMerge, &CViewPlaceCommands::OnFileMerge)
    ON_COMMAND(CommandId::PatternInsertText, &CViewPlaceCommands::OnInsertText)
END_MESSAGE_MAP()

// ---------------------------------------------------------------- the placement

void CViewPlaceCommands::BeginPlacement(int kind, const RECT& rect, int opened) {
    // Starts the merge tool on a source that m_pending already holds. The mouse is captured so
    // that the outline can follow it outside the window, and opened records whether the file was
    // opened as a document of its own (1) or merged (0).
    if (m_view.GetSafeHwnd()) m_view.SetCapture();
    if (HCURSOR c = LoadStandardCursor(IDC_SIZEALL)) ::SetCursor(c);
    m_view.Editing().m_pending.sourceRect = rect;
    RECT outline = rect;
    POINT ref = {0, 0};
    // The outline is moved so that the reference point lies at the origin. A source rectangle of
    // 100, 200, 500, 600 with its first stitch at 150, 250 gives an outline of -50, -50, 350, 350.
    // Without a reference point (-1) it stays where it was.
    if (GetPlacementReferencePoint(kind, rect.left, rect.top, rect.right, rect.bottom, ref) >= 0)
        ::OffsetRect(&outline, -ref.x, -ref.y);
    m_view.Editing().m_pending.placedRect = outline;
    m_bPlacementPending = 1;
    m_bPlacementOpened = opened;
    m_nPlacementKind = kind;
    // PushTool has to come before the next two lines, which overwrite the tool and state that are
    // current until then.
    m_view.ToolFrame().PushTool();
    m_view.m_nTool = toolid::kMergePlacement;
    m_view.m_nToolState = kind;
}

// The result tells where the point came from: 0 is the design's own start point, 1 the first
// stitch, 4 the top left corner of the rectangle, and -1 means no source of that kind is pending.
// With -1, out is not written.
int CViewPlaceCommands::GetPlacementReferencePoint(int kind, int left, int top, int, int, POINT& out) {
    const POINT topLeft = {left, top};
    if (kind == kKindTape) {
        if (!m_view.Editing().m_pending.tape) return -1;
        const CStitch* stitch = GetObjectStitch(m_view.Editing().m_pending.tape.get());
        const NeedlePoint* first = stitch ? stitch->GetFirstPoint(1) : nullptr;
        if (!first) {
            out = topLeft;
            return 4;
        }
        out = {first->x, first->y};
        return 1;
    }
    // The whole range from 1 to 3 is treated as a design, although the loaders here start designs
    // with kind 1 alone.
    if (kind >= 1 && kind <= 3) {
        if (!m_view.Editing().m_pending.design) return -1;
        CDrawingDoc& design = *m_view.Editing().m_pending.design;
        // A start point set in the design's machine settings wins over the first stitch, and the
        // corner is the last resort for a design with neither.
        if (design.m_output.machine.bStartPoint) {
            out = design.m_output.machine.ptStart;
            return 0;
        }
        ObjectPath path;
        const NeedlePoint* first = design.PathToFirstStitch(path) ? design.GetPointAtPath(path) : nullptr;
        if (first) {
            out = {first->x, first->y};
            return 1;
        }
        out = topLeft;
        return 4;
    }
    if (kind == kKindVector || kind == kKindMetafile || kind == kKindPath) {
        if (m_view.Editing().m_pending.objects.IsEmpty()) return -1;
        out = topLeft;
        return 4;
    }
    return -1;
}

BOOL CViewPlaceCommands::GrowPageToFit(int left, int top, int right, int bottom) {
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    // The page is changed only while the undo list is empty, so a document with recorded edits
    // keeps its page. FALSE also means that the page was large enough already.
    if (!doc || !m_view.Editing().m_undoList.IsEmpty()) return FALSE;
    POINT page = {0, 0};
    doc->GetPageSize(page, 1);
    const double width = static_cast<double>(right) - left;
    const double height = static_cast<double>(bottom) - top;
    const bool wider = page.x < width, higher = page.y < height;
    if (!wider && !higher) return FALSE;
    PageSize& size = doc->m_header.m_page;
    // Sides are stored in the page's own unit. With a page in tenths of a millimetre and ten
    // design units to each, content 5000 units wide gives 5000 * 1.1 * 0.1 = 550.
    const double toPage = UnitRatio(kUnitDesign, size.unit);
    const double limit = kMaxPageTenthMm * UnitRatio(kUnitTenthMM, size.unit);
    // The page's stored sides are swapped while it stands upright.
    const bool swapped = doc->m_header.m_window.thwart == 0;
    // References into the page header, so the assignments below write straight to the document.
    // They name the sides as seen on screen and hide the swap from the rest of the function.
    double& across = swapped ? size.height : size.width;
    double& down = swapped ? size.width : size.height;
    size.preset = kUserPageFormat;
    // Only the side that is too short is changed. The limit is 32760 tenths, or 3276 mm; content
    // beyond it gets a page of that limit and still reaches over the edge.
    if (wider) across = std::min(width * kPageGrowth * toPage, limit);
    if (higher) down = std::min(height * kPageGrowth * toPage, limit);
    return TRUE;
}

// ---------------------------------------------------------------- loaders

int CViewPlaceCommands::LoadDesignForPlacement(const char* path) {
    auto design = std::make_unique<CDrawingDoc>();
    // The design file's reader checks classes, counts and the version and
    // tells the user what is wrong.
    if (!path || !design->OpenDesignFile(path)) return 0;
    // The extent is recalculated from the objects before it is read, so the test and the placement
    // do not depend on what the file stored.
    design->RecalcExtent(nullptr, 1, 0);
    const RECT extent = design->m_header.m_rcExtent;
    if (extent.right - extent.left <= 0 || extent.bottom - extent.top <= 0) return 0;
    // The design goes into m_pending before BeginPlacement, which asks it for the reference point.
    // A design that was still pending is deleted by this assignment.
    m_view.Editing().m_pending.design = std::move(design);
    m_view.Editing().m_pending.sourceRect = m_view.Editing().m_pending.placedRect = RECT{0, 0, 0, 0};
    BeginPlacement(kKindDesign, extent, 0);
    return 1;
}

namespace {

// The family of vector and path loaders: the reader fills the list and its
// bounds; 1 when it read something.
using VectorReader = int (*)(const char* path, int format, CObList& objects, RECT& bounds, OutputParams* output);

// Each format has its own reader but all of them deliver layers, which are flattened into one
// object list. The output parameters are touched only after a successful read and only for DAT and
// ZRT; PEX and PLD leave them as they are.
int ReadPathFile(const char* path, int format, CObList& objects, RECT& bounds, OutputParams* output) {
    CObList layers;
    ZrtFile zrt;
    int read = 0;
    switch (format) {
    case kFormatDat: read = ReadDatFile(path, layers, bounds); break;
    case kFormatPex: read = PexFile().Read(path, layers, bounds); break;
    case kFormatZrt: read = zrt.Read(path, layers, bounds); break;
    case kFormatPld: read = PldFile().Read(path, layers, bounds); break;
    default: break;
    }
    TakeLayerObjects(layers, objects);
    if (read && output && format == kFormatDat) {
        // DAT files get fixed settings here: quilting machine, DAT format, precision 0.1.
        // ValidateFormat runs after all of them are assigned.
        output->machine.nType = kMachineQuilting;
        output->machine.nDataFormat = kFormatDat;
        output->machine.dPrecision = 0.1;
        output->machine.ValidateFormat();
    }
    // A ZRT set carries its needle rows in the info file; the design takes
    // them over together with the format and precision of the set.
    if (read && output && format == kFormatZrt) {
        zrt.ApplyToOutputParams(output);
        output->machine.ValidateFormat();
    }
    return read;
}

}  // namespace

static int LoadObjectListForPlacement(CDrawingView& view, const char* path, int format, int merged, int kind) {
    // The old objects are dropped before reading starts, because the readers add to the pending
    // list directly. After a failed load the former source is therefore gone too.
    view.Editing().m_pending.ClearObjects();
    view.Editing().m_pending.sourceRect = view.Editing().m_pending.placedRect = RECT{0, 0, 0, 0};
    RECT bounds = {0, 0, 0, 0};
    int read = 0;
    int dropped = 0;
    {
        LoadingStatus status(view, path);
        CDrawingDoc* doc = view.GetDrawingDoc();
        // A merged file gets no output parameters, so it cannot change the machine settings of the
        // design it joins.
        OutputParams* output = !merged && doc ? &doc->m_output : nullptr;
        try {
            switch (kind) {
            // The path readers work through ReadPathFile, the one branch that takes the output
            // parameters. The other branches read into a local layer list and move its objects
            // over afterwards.
            case kKindPath: read = ReadPathFile(path, format, view.Editing().m_pending.objects, bounds, output); break;
            case kKindMetafile: {
                // A device context of the desktop, handed to the metafile reader; it must live
                // until Read has returned.
                CClientDC desktop(nullptr);
                CObList layers;
                read = CMetafileReader(path, &desktop).Read(layers, bounds);
                TakeLayerObjects(layers, view.Editing().m_pending.objects);
                break;
            }
            default:
                // Plot and DXF files share the vector kind, so the format decides between them.
                // Only the DXF reader reports how many entities it dropped.
                if (format == kFormatPlot) {
                    CPlotFileReader reader(path);
                    CObList layers;
                    read = reader.Read(layers, bounds);
                    TakeLayerObjects(layers, view.Editing().m_pending.objects);
                } else {
                    CDxfReader reader(path);
                    CObList layers;
                    read = reader.Read(layers, bounds);
                    TakeLayerObjects(layers, view.Editing().m_pending.objects);
                    dropped = reader.GetDroppedEntityCount();
                }
                break;
            }
        } catch (const CException&) {
            read = 0;
        } catch (const std::bad_alloc&) {
            read = 0;
        }
    }
    // An exception, a reader that found nothing and bounds without extent all end here. The list
    // may be partly filled by then, so it is cleared before 0 is returned.
    if (!read || !HasExtent(bounds)) {
        view.Editing().m_pending.ClearObjects();
        // The path readers tell about their own files.
        if (kind != kKindPath) TellAboutFile(kIdCannotReadFile, path);
        return 0;
    }
    // The load still counts as a success; the user is only told how many shapes are missing. The
    // progress block has closed by now, so the box does not open over a running bar.
    if (dropped > 0) TellAboutFile(kIdTooManyPoints, path, dropped);
    if (!merged) view.CommandGroups().Placement().GrowPageToFit(bounds.left, bounds.top, bounds.right, bounds.bottom);
    view.CommandGroups().Placement().BeginPlacement(kind, bounds, merged ? 0 : 1);
    return 1;
}

int CViewPlaceCommands::LoadDxfForPlacement(const char* path, int merged) {
    return LoadObjectListForPlacement(m_view, path, kFormatDxf, merged, kKindVector);
}

int CViewPlaceCommands::LoadPlotFileForPlacement(const char* path, int merged) {
    return LoadObjectListForPlacement(m_view, path, kFormatPlot, merged, kKindVector);
}

int CViewPlaceCommands::LoadMetafileForPlacement(const char* path, int merged) {
    // The WMF code is passed for EMF files as well. The metafile branch goes by the kind and does
    // not look at the format.
    return LoadObjectListForPlacement(m_view, path, kFormatWmf, merged, kKindMetafile);
}

int CViewPlaceCommands::LoadMachinePathFileForPlacement(const char* path, int format, int merged) {
    if (!IsPathFormat(format)) return 0;
    return LoadObjectListForPlacement(m_view, path, format, merged, kKindPath);
}

int CViewPlaceCommands::LoadTapeFileForPlacement(const char* path, int format, int merged) {
    // A pending tape is not replaced: the call returns 0 and the waiting placement stays
    // untouched.
    if (m_view.Editing().m_pending.tape) return 0;
    auto tape = std::make_unique<CTape>();
    int x = 0, y = 0, colour = 0;
    int read = 0;
    {
        LoadingStatus status(m_view, path);
        CDrawingDoc* doc = m_view.GetDrawingDoc();
        OutputParams scratch;
        // The Schiffli reader wants somewhere to put machine settings. Opening a file gives it the
        // document's own, while merging gives it a scratch set that is thrown away.
        OutputParams* output = !merged && doc ? &doc->m_output : &scratch;
        try {
            read = format == kFormatNc ? tape->ImportPathFile(path, format, &x, &y, &colour)
                                       : tape->ImportSchiffliFile(path, format, &x, &y, &colour, output);
        } catch (const CException&) {
            read = 0;
        } catch (const std::bad_alloc&) {
            read = 0;
        }
    }
    // Failure is reported by the result alone. MergeFileAs turns the 0 into a message for the
    // user.
    if (read <= 0) return 0;
    m_view.Editing().m_pending.tape = std::move(tape);
    return merged ? BeginMergedTapePlacement() : BeginTapePlacement();
}

// The buffer read into a tape that becomes the view's pending placement;
// report (when given) receives how the reading ended.
static int ReadTapeForPlacement(CDrawingView& view, const BYTE* buffer, int length, int format, int flag,
                                TapeReadReport* report) {
    if (!buffer || length <= 0 || view.Editing().m_pending.tape) return 0;
    if (!IsTapeBufferFormat(format)) return 0;
    auto tape = std::make_unique<CTape>();
    int x = 0, y = 0, colour = 0;
    int read = 0;
    TapeReadReport local;
    // The import always gets a report, a local one when the caller wants none, because the bounds
    // flag in it is needed further down.
    TapeReadReport& rep = report ? *report : local;
    try {
        read = tape->ImportTape(format, buffer, length, &x, &y, &colour, flag, &rep);
    } catch (const CException&) {
        read = 0;
    }
    // A file's bytes read into the work buffer are in the tape now: their
    // pages need not stay resident while the design is open.
    if (buffer == g_mainWorkBuffer.pData) GiveBackWorkBufferBytes(static_cast<std::size_t>(length));
    if (read <= 0) return 0;
    view.Editing().m_pending.tape = std::move(tape);
    return view.CommandGroups().Placement().BeginTapePlacement(rep.boundsKnown != 0);
}

int CViewPlaceCommands::ImportStitchBufferForPlacement(const BYTE* buffer, int length, int format, int flag) {
    return ReadTapeForPlacement(m_view, buffer, length, format, flag, nullptr);
}

// The stitches of the tape waiting to be placed.
static int PendingTapeStitches(CDrawingView& view) {
    auto* tape = dynamic_cast<CTape*>(view.Editing().m_pending.tape.get());
    // The cast gives null for no pending tape as well, and the count is then 0.
    return tape ? tape->m_stitch.CountPointsOfKind(kPointStitch, 0) : 0;
}

// boundsKnown: the reader kept the stitches' bounds, so they are not walked
// again.
static int TapeHasExtent(CDrawingView& view, bool boundsKnown = false) {
    auto* tape = dynamic_cast<CTape*>(view.Editing().m_pending.tape.get());
    if (!tape) return 0;
    // Both ways yield the stitches' rectangle; UpdateBounds walks them, TakeStitchBounds relies on
    // the reader. Pass true only when the reader's report says that the bounds are known.
    const RECT r = boundsKnown ? tape->TakeStitchBounds(1) : tape->UpdateBounds(1);
    if (HasExtent(r)) return 1;
    // A tape without extent is dropped at once. Left in m_pending, it would make every later tape
    // load return 0.
    view.Editing().m_pending.tape.reset();
    return 0;
}

int CViewPlaceCommands::BeginTapePlacement(bool boundsKnown) {
    if (!TapeHasExtent(m_view, boundsKnown)) return 0;
    // The static cast is covered by TapeHasExtent, which has just confirmed that a CTape is
    // pending. The rectangle is copied, so growing the page does not depend on the tape.
    const RECT r = static_cast<CTape*>(m_view.Editing().m_pending.tape.get())->m_header.bounds;
    GrowPageToFit(r.left, r.top, r.right, r.bottom);
    BeginPlacement(kKindTape, r, 1);
    return 1;
}

int CViewPlaceCommands::BeginMergedTapePlacement() {
    if (!TapeHasExtent(m_view)) return 0;
    // A merged tape takes the selection away and leaves the page size alone, the reverse of
    // BeginTapePlacement. The extent is tested first, so an empty tape does not cost the user the
    // selection.
    m_view.Selection().ClearSelectionOrCurrent();
    BeginPlacement(kKindTape, static_cast<CTape*>(m_view.Editing().m_pending.tape.get())->m_header.bounds, 0);
    return 1;
}

int CViewPlaceCommands::OpenStitchFileForPlacement(const char* path, int format) {
    if (!path) return 0;
    // Path formats become object lists, Schiffli and NC files are read from disk into a tape, and
    // the remaining tape formats pass through the work buffer. The final 0 marks the file as
    // opened and not merged.
    if (IsPathFormat(format)) return LoadMachinePathFileForPlacement(path, format, 0);
    if (IsSchiffliFormat(format) || format == kFormatNc) return LoadTapeFileForPlacement(path, format, 0);
    if (!IsTapeBufferFormat(format)) return 0;
    const long long length = ReadIntoWorkBuffer(path, 0);
    if (length <= 0) return 0;
    TapeReadReport report;
    int placed = 0;
    {
        LoadingStatus status(m_view, path);
        placed = ReadTapeForPlacement(m_view, static_cast<const BYTE*>(g_mainWorkBuffer.pData),
                                      static_cast<int>(length), format, 0, &report);
    }
    // The warning waits until the progress has ended and is given only for a placed tape, since
    // the stitch count in it is taken from the pending one.
    if (placed && IsMachineFileIncomplete(report))
        WarnIfMachineFileIncomplete(path, report, PendingTapeStitches(m_view));
    return placed;
}

int CViewPlaceCommands::LoadStitchDataForPlacement(const BYTE* data, int length, int format) {
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    int kind = -1;
    const int category = GetFileTypeCategory(format, nullptr, &kind);
    if (category != 0 && category != 10) return 0;
    // The machine is set as soon as the category fits, before the data is checked. A format that
    // is no tape format, or empty data, therefore still sets the document's machine and then
    // returns 0.
    if (doc) doc->SetOutputMachine(kind, format, -1.0);
    if (!IsTapeBufferFormat(format) || !data || length <= 0) return 0;
    // The buffer is not enlarged here as it is when a file is read: data longer than its present
    // size is refused.
    if (!g_mainWorkBuffer.bExists || static_cast<size_t>(length) > g_mainWorkBuffer.nSize) return 0;
    std::memcpy(g_mainWorkBuffer.pData, data, static_cast<size_t>(length));
    LoadingStatus status(m_view, doc ? static_cast<const char*>(doc->GetPathName()) : "");
    return ImportStitchBufferForPlacement(static_cast<const BYTE*>(g_mainWorkBuffer.pData), length, format, 1);
}

// ---------------------------------------------------------------- machine floppies

int CViewPlaceCommands::OpenDiskFileForPlacement(const char* diskPath, OutputParams* settings) {
    if (m_view.Editing().m_pending.tape) return 0;
    DiskDesign design;
    if (!ReadDiskDesign(diskPath, design, settings, false)) return 0;
    m_view.Editing().m_pending.tape = std::move(design.tape);
    if (!BeginTapePlacement()) return 0;
    // The document's machine is switched only after the placement has begun, so a disk design
    // without extent leaves it unchanged.
    if (CDrawingDoc* doc = m_view.GetDrawingDoc()) doc->SetOutputMachine(design.machineType, design.format, -1.0);
    return 1;
}

// ---------------------------------------------------------------- command 32901

namespace {

// The dialog's filter and the format of each entry; formats the file-type
// tables do not name are left out, the others keep their codes.
CString BuildMergeFilter(std::vector<int>& codes) {
    CString filter;
    codes.clear();
    for (int code : kMergeCodes) {
        // The older designs have no extension: their entries read "(*.*) ".
        const int category = GetFileTypeCategory(code);
        const bool older = category == kCategoryOlderDesign || category == kCategoryOlderArchive;
        // An entry and its code are skipped together, which keeps the two lists parallel. The
        // design format and the older designs stay in even when the tables give them no filter.
        if (code != kFormatDesign && !older && GetFileTypeFilter(code).IsEmpty()) continue;
        filter += GetFileTypeFilterEntry(code, false) + "|";
        codes.push_back(code);
    }
    filter += "(*.*) All Files|*.*||";
    codes.push_back(kAllFiles);
    return filter;
}

}  // namespace

void CViewPlaceCommands::OnFileMerge() {
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    if (!doc || !m_view.ToolChoice().CheckActiveLayerEditable()) return;
    // The count and index are taken before anything is read, to find the active layer again at the
    // end.
    const int layerCount = static_cast<int>(doc->m_layers.GetCount());
    const int layerIndex = doc->GetCurrentLayerIndex();
    std::vector<int> codes;
    const CString filter = BuildMergeFilter(codes);
    COwnFileOpenDlg dlg(TRUE, GetFileTypeFilter(kDefaultFilterCode), nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST,
                        filter, &m_view);
    dlg.m_ofn.lpstrTitle = LoadResString(kIdMergeTitle, 0);
    CString folder;
    RecallFileDialogChoice(dlg, {kKeyFilter, kKeyFolder}, codes, kDefaultFilterCode, folder);
    CProfileAccess profile;
    profile.SetStartupComplete(true);
    dlg.m_bPreview = profile.GetProfileIntText(kDialogSection, kKeyPreview, 0);
    dlg.m_bDocInfo = profile.GetProfileIntText(kDialogSection, kKeyDocInfo, 0);

    const bool ok = dlg.DoModal() == IDOK;
    // The save format is a static of the application and serves here as a channel to
    // ChooseFileFormat, so it is cleared before use and again on the ways out after the dialog.
    CStitchoraApp::ClearSaveFormat();
    const DWORD index = dlg.m_ofn.nFilterIndex;
    int format = kAllFiles;
    // The filter index counts from 1, so entry 1 is codes[0], the design format 0. An index of 0
    // or one beyond the list keeps kAllFiles, and the type remembered from last time is not
    // overwritten.
    if (index >= 1 && index <= codes.size()) {
        format = codes[index - 1];
        CStitchoraApp::SetSaveFormat(format);
        profile.WriteProfileIntText(kDialogSection, kKeyFilter, format);
    }
    const CString path = dlg.GetPathName();
    CString chosenFolder;
    SplitFilePath(path, nullptr, nullptr, nullptr, nullptr, nullptr, &chosenFolder);
    if (!chosenFolder.IsEmpty()) profile.WriteProfileText(kDialogSection, kKeyFolder, chosenFolder);
    profile.WriteProfileIntText(kDialogSection, kKeyPreview, dlg.m_bPreview);
    profile.WriteProfileIntText(kDialogSection, kKeyDocInfo, dlg.m_bDocInfo);

    if (ok) {
        m_strMergeFileName = dlg.GetFileName();
        if (format == kAllFiles) {
            CString ext;
            SplitFilePath(path, nullptr, nullptr, nullptr, &ext, nullptr, nullptr);
            // For "All Files" the format is found from the extension. The old value is cleared
            // first, so that a format left in the static is not taken for the result of the
            // search.
            CStitchoraApp::ClearSaveFormat();
            if (auto* app = dynamic_cast<CStitchoraApp*>(AfxGetApp())) app->ChooseFileFormat(ext, TRUE, path);
            else {
                const int byExt = GetFileTypeFromPath(path);
                if (byExt >= 0) CStitchoraApp::SetSaveFormat(byExt);
            }
            format = CStitchoraApp::GetSaveFormat();
            // An extension no format owns ends the merge as it is.
            if (format == kAllFiles) {
                CStitchoraApp::ClearSaveFormat();
                return;
            }
        }
        // A file of at most one byte, or one whose length is no greater than that, is not handed
        // to any loader.
        if (GetFileLength(path) > 1) MergeFileAs(path, format);
    }
    CStitchoraApp::ClearSaveFormat();
    const int newCount = static_cast<int>(doc->m_layers.GetCount());
    // The active layer's index moves up by the number of layers added. With 3 layers and index 1
    // before and 5 layers now, it becomes 5 + 1 - 3 = 3. With no new layer nothing is done.
    if (newCount > layerCount) CViewGuides(m_view).SetActiveLayer(newCount + layerIndex - layerCount, 1);
}

// An older design read into a fresh document that waits to be placed like
// a merged design.
static int LoadOlderDesignForPlacement(CDrawingView& view, const char* path, int format) {
    auto design = std::make_unique<CDrawingDoc>();
    int read = 0;
    {
        // The wait cursor has its own block so that it is gone before the failure message appears.
        CWaitCursor wait;
        read = ImportOlderDesign(*design, path, format);
    }
    if (!read) {
        TellAboutFile(kIdCannotReadFile, path);
        return 0;
    }
    design->RecalcExtent(nullptr, 1, 0);
    const RECT extent = design->m_header.m_rcExtent;
    // A design that was read but has no area ends without a message, unlike one that could not be
    // read.
    if (extent.right - extent.left <= 0 || extent.bottom - extent.top <= 0) return 0;
    view.Editing().m_pending.design = std::move(design);
    view.Editing().m_pending.sourceRect = view.Editing().m_pending.placedRect = RECT{0, 0, 0, 0};
    view.CommandGroups().Placement().BeginPlacement(kKindDesign, extent, 0);
    return 1;
}

int CViewPlaceCommands::MergeFileAs(const char* path, int format) {
    // Tests run from the most specific group to the rest: designs, older designs by category, path
    // files, vector files and metafiles. What remains is either a tape or a format without a
    // reader.
    if (format == kFormatDesign) return LoadDesignForPlacement(path);
    const int category = GetFileTypeCategory(format);
    if (category == kCategoryOlderDesign || category == kCategoryOlderArchive)
        return LoadOlderDesignForPlacement(m_view, path, format);
    if (IsPathFormat(format)) {
        if (LoadMachinePathFileForPlacement(path, format, 1)) return 1;
        // A path format without a reader of its own.
        if (format != kFormatDat) TellCannotRead(path);
        return 0;
    }
    if (format == kFormatDxf) return LoadDxfForPlacement(path, 1);
    if (format == kFormatPlot) return LoadPlotFileForPlacement(path, 1);
    if (format == kFormatWmf || format == kFormatEmf) return LoadMetafileForPlacement(path, 1);
    const bool tapeFile = IsTapeBufferFormat(format) || IsSchiffliFormat(format) || format == kFormatNc;
    // The kind starts at -1 so that a format the tables do not tie to a machine keeps a negative
    // value. A code such as 2220 that comes this far gets the message through the number range
    // even then.
    int machineKind = -1;
    GetFileTypeCategory(format, nullptr, &machineKind);
    if (!tapeFile) {
        // A machine format that no reader takes says so; anything else
        // (pictures, formats the tables do not know) ends silently.
        if (machineKind >= 0 || (format >= 2000 && format <= 2299)) TellCannotRead(path);
        return 0;
    }
    // Checked before the file is opened, as a tape read now could not become the pending one.
    if (m_view.Editing().m_pending.tape) return 0;
    if (!IsTypeInFilter(kTapeObjectType, &m_view.m_typeSwitches)) {
        AfxMessageBox(LoadResString(kIdTapesHidden, 0), MB_ICONWARNING);
        return 0;
    }
    // Schiffli and NC files, which are not read from the work buffer. Their loader is silent on
    // failure, so the message is given here.
    if (!IsTapeBufferFormat(format)) {
        if (LoadTapeFileForPlacement(path, format, 1)) return 1;
        TellCannotRead(path);
        return 0;
    }
    CWaitCursor wait;
    auto tape = std::make_unique<CTape>();
    TapeReadReport report;
    int read = 0;
    {
        LoadingStatus status(m_view, path);
        // A file that cannot be read (-1) or is empty (0) skips the import, read stays 0, and the
        // same message as for a failed import follows once the block has closed.
        const long long length = ReadIntoWorkBuffer(path, 0);
        int x = 0, y = 0, colour = 0;
        if (length > 0)
            read = tape->ImportTape(format, static_cast<const BYTE*>(g_mainWorkBuffer.pData), static_cast<int>(length),
                                    &x, &y, &colour, 0, &report);
        // The bytes are given back after the import, when the tape no longer needs them.
        if (length > 0) GiveBackWorkBufferBytes(static_cast<std::size_t>(length));
    }
    if (read <= 0) {
        TellCannotRead(path);
        return 0;
    }
    // The tape has to be pending before BeginMergedTapePlacement, which takes its bounds from
    // there. That call drops the tape again when it has no extent, and the result is then 0
    // without a warning.
    m_view.Editing().m_pending.tape = std::move(tape);
    const int placed = BeginMergedTapePlacement();
    if (placed && IsMachineFileIncomplete(report))
        WarnIfMachineFileIncomplete(path, report, PendingTapeStitches(m_view));
    return placed;
}

// ---------------------------------------------------------------- command 32953

void CViewPlaceCommands::OnInsertText() {
    constexpr UINT kIdTextsHidden = 3686;  // "输入对象类型被禁止显示!"
    constexpr UINT kIdNoLibrary = 3687;    // "无挨针字母库!"
    if (!m_view.ToolChoice().CheckActiveLayerEditable()) return;
    // The filter judges an object, not a type number, so an empty text is made just to ask whether
    // texts are shown.
    CText probe;
    if (!m_view.Filter().PassesObjectFilter(&probe)) {
        AfxMessageBox(LoadResString(kIdTextsHidden, 0), MB_ICONWARNING);
        return;
    }
    std::vector<CString> libraries = ListFontLibraries();
    if (libraries.empty()) {
        AfxMessageBox(LoadResString(kIdNoLibrary, 0), MB_ICONWARNING);
        return;
    }
    // The library list is moved into the dialog and must not be used here afterwards; the test for
    // an empty list comes before that.
    CInsertTextDlg dlg(1, std::move(libraries), &m_view);
    if (dlg.DoModal() != IDOK) return;
    std::unique_ptr<CText> text = dlg.TakeText();
    // An OK without any characters ends the command like a Cancel, so no empty text reaches the
    // placement.
    if (!text || text->GetCharCount(1) == 0) return;
    // As with a picture, the text is released only when the placement has started; otherwise the
    // unique_ptr deletes it.
    if (m_view.PlacementPart().BeginReadInPlacement(text.get(), 1)) (void)text.release();
}
