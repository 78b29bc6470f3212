// The design file: the archive of one document. One routine visits the
// sections in the same order for both directions; loading reads into a fresh
// set of members that the document takes over only when the whole file was
// read, so that a bad file changes nothing.
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "document/drawingdoc.h"
#include "document/layer.h"
#include "document/viewsettings.h"
#include "foundation/objectlist.h"
#include "foundation/recordio.h"
#include "foundation/progress.h"
#include "foundation/restext.h"
#include "platform/base/archive.h"
#include "platform/base/file.h"
#include "view/drawingview.h"

namespace {

// These 30 characters follow the version word in files of a nonzero version. The array's closing
// zero is never written, so the check below subtracts it; a changed text must keep the length in
// step.
constexpr char kSignature[] = "CORVANTIS_EMBROIDERY_DATA_FILE";
constexpr int kSignatureBytes = 30;
static_assert(sizeof kSignature - 1 == kSignatureBytes);
constexpr int kHeaderVersion = 3;
constexpr int kThreadRecordBytes = ThreadRecord::kBytes;
// Bytes of one stored block: colour 4, stitches 4, length 8 and end kind 4 make 20. The old record
// has no end kind and takes 16.
constexpr int kColourBlockBytes = 20;
constexpr int kOldColourBlockBytes = 16;
constexpr int kEndColourChange = 4;
constexpr int kEndDesign = 9;
// The old output record is 30 plain words. Words 4 to 13 are five doubles cut into halves, which
// ConvertOldOutputRecord joins again.
constexpr int kOldOutputWords = 30;
constexpr int kEmbroideryDst = 2200;
constexpr UINT kIdSaving = 3676;   // "保存: %1"
constexpr UINT kIdLoading = 3677;  // "装载: %1"
// The versions the reader knows besides 0.
constexpr int kReadVersions[] = {1, 327, 420, 421, 422, 423, 424, 425, CDrawingDoc::kFileVersion};

[[noreturn]] void Fail(int cause, const char* what) { AfxThrowArchiveException(cause, nullptr, what); }

// Several sections open with a version word of their own, and 0 is the sole value accepted. Any
// other value stops the load, because the layout behind it would be unknown.
void CheckVersion0(CArchive& ar, const char* what) {
    int version = 0;
    ar >> version;
    if (version != 0) Fail(CArchiveException::badVersion, what);
}

// The archive's direction picks the operator, so a field list written once gives the same order
// for saving and loading. Reordering such calls changes the file format.
template <class T>
void Exchange(CArchive& ar, T& v) {
    if (ar.IsStoring()) ar << v;
    else ar >> v;
}

void ExchangeRect(CArchive& ar, RECT& r) {
    for (LONG* v : {&r.left, &r.top, &r.right, &r.bottom}) Exchange(ar, *v);
}

void ExchangePoint(CArchive& ar, POINT& p) {
    Exchange(ar, p.x);
    Exchange(ar, p.y);
}

// The record passes through a byte buffer of fixed size, so the file layout does not depend on how
// the compiler lays out ThreadRecord. A short read throws before anything is decoded into t.
void ExchangeThread(CArchive& ar, ThreadRecord& t) {
    BYTE b[kThreadRecordBytes] = {};
    if (ar.IsStoring()) {
        EncodeThreadRecord(t, b);
        ar.Write(b, kThreadRecordBytes);
        return;
    }
    if (ar.Read(b, kThreadRecordBytes) != kThreadRecordBytes) Fail(CArchiveException::endOfFile, "thread table");
    DecodeThreadRecord(b, t);
}

// Refuses a negative count before the cast, which would turn -1 into a huge unsigned number.
// bytesEach is the stored size of one entry, which CheckCount needs to judge the count before the
// caller allocates or loops by it.
int ReadCheckedCount(CArchive& ar, UINT bytesEach, const char* what) {
    int n = 0;
    ar >> n;
    if (n < 0) Fail(CArchiveException::badCount, what);
    ar.CheckCount(static_cast<ULONGLONG>(n), bytesEach);
    return n;
}

// The count, the records and the current index of a thread table; a longer
// table keeps its first 100 entries.
void ReadThreadRecords(CArchive& ar, DesignThreadTable& t, COLORREF* colours) {
    const int n = ReadCheckedCount(ar, kThreadRecordBytes, "thread table");
    // Surplus records must still be read, or the next section would start in the middle of the
    // table. With a count of 120, records 100 to 119 go into scratch and t.count becomes 100.
    for (int i = 0; i < n; ++i) {
        ThreadRecord scratch;
        ExchangeThread(ar, i < DesignThreadTable::kSlots ? t.slots[i] : scratch);
    }
    t.count = n < DesignThreadTable::kSlots ? n : DesignThreadTable::kSlots;
    // Colours from t.count upward keep what the caller put there. Both loading paths first copy in
    // the document's colours, so a short table leaves the rest as they were.
    for (int i = 0; i < t.count; ++i) colours[i] = t.slots[i].color;
    ar >> t.current;
}

// The colour-block list of header version 3 (own version word) or, read
// only, the plain list of version 2 whose end kinds are implied.
void ExchangeColourBlocks(CArchive& ar, std::vector<ColorBlockRecord>& blocks, int headerVersion) {
    if (ar.IsStoring()) {
        // The 0 is the list's own version word, which CheckVersion0 expects when a version 3
        // header is read back.
        ar << 0 << static_cast<int>(blocks.size());
        for (ColorBlockRecord& c : blocks) ar << c.colour << c.stitches << c.length << c.endKind;
        return;
    }
    if (headerVersion >= kHeaderVersion) CheckVersion0(ar, "colour blocks");
    const bool old = headerVersion < kHeaderVersion;
    const int n = ReadCheckedCount(ar, old ? kOldColourBlockBytes : kColourBlockBytes, "colour blocks");
    // The blocks are collected in a local list and moved into the header at the end, so a read
    // that throws midway leaves the caller's list whole.
    std::vector<ColorBlockRecord> read(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        ColorBlockRecord& c = read[static_cast<size_t>(i)];
        ar >> c.colour >> c.stitches >> c.length;
        // In the old list the position tells the end kind: three blocks get 4, 4 and 9, and a
        // single block gets 9.
        if (old) c.endKind = i + 1 == n ? kEndDesign : kEndColourChange;
        else ar >> c.endKind;
    }
    blocks = std::move(read);
}

void ExchangePageAndWindow(CArchive& ar, PageSize& page, WindowSettings& window) {
    Exchange(ar, page.preset);
    Exchange(ar, page.width);
    Exchange(ar, page.height);
    // The unit takes one byte in the file. Going back through signed char keeps negative values:
    // -1 is stored as 255 and read as -1 again.
    BYTE unit = static_cast<BYTE>(page.unit);
    Exchange(ar, unit);
    page.unit = static_cast<signed char>(unit);
    Exchange(ar, window.color);
    for (BYTE* b : {&window.border, &window.shadow, &window.thwart}) Exchange(ar, *b);
}

}  // namespace

// What a design file holds, read apart from the document.
struct DesignFileData {
    int version = CDrawingDoc::kFileVersion;
    DesignHeader header;
    DesignThreadTable threads;
    COLORREF threadColors[DesignThreadTable::kSlots] = {};
    OutputParams output;
    POINT origin = {0, 0};
    int currentLayer = -1;
    InputMapping inputMap;
    CompensationParams compensation;
    CObList layers;  // owned until taken over
    ViewSettingsRecord* view = nullptr;
    std::unique_ptr<ViewSettingsRecord> ownView;
    bool store = false;

    // After a throw this frees the layers read so far. After TakeOver the list is empty, so
    // nothing that now belongs to the document is deleted.
    ~DesignFileData() {
        if (!store) DeleteAllObjects(layers);
    }
};

// ---- header ----

void CDrawingDoc::SerializeHeader(CArchive& ar, DesignHeader& h) {
    int version = kHeaderVersion;
    if (ar.IsStoring()) {
        ar << version;
        // This refreshes m_header, not h, so when storing the caller must pass m_header as h, as
        // SerializeSections does. It has to run before the first field is written, or the file
        // would carry old statistics and pictures.
        UpdateHeader(1, 1, 1);
    } else {
        ar >> version;
        // A newer header would be read out of step.
        if (version < 0 || version > kHeaderVersion) Fail(CArchiveException::badVersion, "design header");
    }
    if (version >= 1) {
        Exchange(ar, h.m_clrPreviewBack);
        Exchange(ar, h.m_nPreviewMarginX);
        Exchange(ar, h.m_nPreviewMarginY);
        h.m_iconSmall.Serialize(ar);
        h.m_iconLarge.Serialize(ar);
    }
    ExchangeRect(ar, h.m_rcExtent);
    ExchangePageAndWindow(ar, h.m_page, h.m_window);
    for (int* n : {&h.m_nLayerCount, &h.m_nGroupCount, &h.m_nObjectCount, &h.m_nVectorCount, &h.m_nTextCount,
                   &h.m_nPictureCount, &h.m_nEmbeddedCount, &h.m_nStitchObjectCount})
        Exchange(ar, *n);
    if (version >= 2) {
        Exchange(ar, h.m_strInfo);
        Exchange(ar, h.m_dPrecision);
    }
    ExchangeRect(ar, h.m_rcStitchInfo);
    ExchangePoint(ar, h.m_ptFirstStitch);
    ExchangePoint(ar, h.m_ptLastStitch);
    for (double* d : {&h.m_dThreadLength, &h.m_dUpperThreadLength, &h.m_dBobbinThreadLength}) Exchange(ar, *d);
    for (int* n : {&h.m_nColorCount, &h.m_nColorChangeCount, &h.m_nStitchCount, &h.m_nJumpCount, &h.m_nTrimCount})
        Exchange(ar, *n);
    if (version >= 2) ExchangeColourBlocks(ar, h.m_colorBlocks, version);
}

// Gives the output parameters, page and window as the bytes a save would write, so two states can
// be compared without naming each field. The exchange routines take references they may write to,
// hence the local copies in this const method.
std::vector<BYTE> CDrawingDoc::StoredSettingsBytes() const {
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        OutputParams output = m_output;
        OutputParams::Serialize(ar, output);
        PageSize page = m_header.m_page;
        WindowSettings window = m_header.m_window;
        ExchangePageAndWindow(ar, page, window);
        // Closing pushes the archive's buffered bytes into the memory file; before that, GetData
        // and GetLength could miss the end.
        ar.Close();
    }
    const BYTE* bytes = file.GetData();
    return std::vector<BYTE>(bytes, bytes + file.GetLength());
}

// The caller takes before with StoredSettingsBytes ahead of its change. Equal bytes leave the
// modified flag as it is, so a setting changed and put back does not mark the document.
void CDrawingDoc::MarkModifiedIfSettingsChanged(const std::vector<BYTE>& before) {
    if (StoredSettingsBytes() == before) return;
    SetModifiedFlag(TRUE);
    UpdateFrameTitle();
}

// colours is used for loading only. The version word written here is what sets this section apart
// from the old table, which ReadVersion0 therefore reads through ReadThreadRecords directly.
void CDrawingDoc::SerializeThreadTable(CArchive& ar, DesignThreadTable& t, COLORREF* colours) {
    if (ar.IsStoring()) {
        ar << 0 << t.count;
        for (int i = 0; i < t.count; ++i) ExchangeThread(ar, t.slots[i]);
        ar << t.current;
        return;
    }
    CheckVersion0(ar, "thread table");
    ReadThreadRecords(ar, t, colours);
}

// ---- the file ----

ViewSettingsRecord& CDrawingDoc::GetViewSettings() {
    // The record is made at first use, so saving without a view works even when no view settings
    // were ever loaded; default ones are then written.
    if (!m_pViewSettings) m_pViewSettings = std::make_unique<ViewSettingsRecord>();
    return *m_pViewSettings;
}

void CDrawingDoc::Serialize(CArchive& ar) {
    DesignFileData data;
    data.store = ar.IsStoring();
    if (data.store) {
        m_nVersion = kFileVersion;
        ar << kFileVersion;
        ar.Write(kSignature, kSignatureBytes);
    } else {
        ar >> data.version;
        // This branch must come before the signature is read: a version 0 file has none, and its
        // header follows the version word at once.
        if (data.version == 0) {
            ReadVersion0(ar, data);
            TakeOver(data);
            return;
        }
        bool known = false;
        for (int v : kReadVersions) known = known || v == data.version;
        if (!known) Fail(CArchiveException::badVersion, "not a design file version this program reads");
        char signature[kSignatureBytes];
        // The buffer has no closing zero, so the comparison goes by length. A file too short for
        // the signature is refused in the same way as one with a wrong signature.
        if (ar.Read(signature, kSignatureBytes) != kSignatureBytes ||
            std::memcmp(signature, kSignature, kSignatureBytes) != 0)
            Fail(CArchiveException::generic, "not a design file (signature)");
    }
    SerializeSections(ar, data);
    // Reached only when no section threw, as failures leave by exception.
    if (!data.store) TakeOver(data);
}

void CDrawingDoc::SerializeSections(CArchive& ar, DesignFileData& data) {
    const bool store = ar.IsStoring();
    CString progress = ar.m_strFileName;
    FormatResString1(progress, store ? kIdSaving : kIdLoading);
    const StatusProgressScope shown(progress);
    // From here one sequence serves both directions: these references lead to the document's
    // members when saving and to the separate record when loading.
    DesignHeader& header = store ? m_header : data.header;
    DesignThreadTable& threads = store ? m_threads : data.threads;
    OutputParams& output = store ? m_output : data.output;
    CObList& layers = store ? m_layers : data.layers;
    if (!store) {
        // Loading starts from the document's present thread table, colours and output parameters,
        // so entries that the file does not supply keep their values.
        std::memcpy(data.threadColors, m_threadColors, sizeof data.threadColors);
        data.threads = m_threads;
        data.output = m_output;
    }
    // The header goes first because its object count sets the progress limit and the archive's
    // total. When saving, UpdateHeader has just counted the objects inside this call.
    SerializeHeader(ar, header);
    SetProgressStepLimit(header.m_nObjectCount);
    ar.m_nObjectCounter = 0;
    ar.m_nObjectTotal = header.m_nObjectCount;
    SerializeThreadTable(ar, threads, store ? m_threadColors : data.threadColors);
    // Saving works out the origin before the parameters are written, loading after they are read.
    // The loaded layers are not in the document yet at that point, so TakeOver computes it again
    // after RecalcLayerRects.
    if (store) ComputeOutputOrigin(m_output, m_rcStitch);
    OutputParams::Serialize(ar, output);
    if (!store) ComputeOutputOrigin(output, m_rcStitch);
    ExchangePoint(ar, store ? m_ptOrigin : data.origin);
    // The document keeps its current layer as a list position, which means nothing outside this
    // run, so the file holds an index.
    if (store) ar << GetCurrentLayerIndex();
    else ar >> data.currentLayer;
    SerializeInputMapping(ar, store ? m_inputMap : data.inputMap);
    SerializeCompensationParams(ar, store ? m_compensation : data.compensation);
    if (store) {
        m_layers.Serialize(ar, nullptr);
    } else {
        ReadDrawingObjectList(ar, layers, RUNTIME_CLASS(CLayer));
    }
    // Embedded items come after the layers, since the loader refuses an item whose owner was not
    // among the objects read before it.
    SerializeEmbeddedItems(ar, layers);
    // A shown design stores the view's own state; the record stands in for
    // a view only when there is none.
    if (CObject* view = GetFirstDrawingView()) {
        view->Serialize(ar);
    } else if (store) {
        GetViewSettings().Serialize(ar);
    } else {
        // Held in data until TakeOver moves it to the document.
        data.ownView = std::make_unique<ViewSettingsRecord>();
        data.ownView->Serialize(ar);
    }
}

// Reads the oldest layout: no signature, no version word before the thread table, and a fixed
// block of words for the output parameters. Like SerializeSections it fills data only, and
// Serialize calls TakeOver afterwards.
void CDrawingDoc::ReadVersion0(CArchive& ar, DesignFileData& data) {
    CString progress = ar.m_strFileName;
    FormatResString1(progress, kIdLoading);
    const StatusProgressScope shown(progress);
    data.threads = m_threads;
    data.output = m_output;
    std::memcpy(data.threadColors, m_threadColors, sizeof data.threadColors);
    SerializeHeader(ar, data.header);
    SetProgressStepLimit(data.header.m_nObjectCount);
    // The old thread table: a count and the records, without a version word.
    ReadThreadRecords(ar, data.threads, data.threadColors);
    int old[kOldOutputWords];
    for (int& w : old) ar >> w;
    ConvertOldOutputRecord(old, data.output);
    ExchangePoint(ar, data.origin);
    ar >> data.currentLayer;
    SerializeInputMapping(ar, data.inputMap);
    SerializeCompensationParams(ar, data.compensation);
    ReadDrawingObjectList(ar, data.layers, RUNTIME_CLASS(CLayer));
    // Version 0 files carry no stray objects outside layers.
    for (POSITION pos = data.layers.GetHeadPosition(); pos;)
        if (!data.layers.GetNext(pos)->IsKindOf(RUNTIME_CLASS(CLayer)))
            Fail(CArchiveException::badClass, "object outside a layer");
    SerializeEmbeddedItems(ar, data.layers);
    // The view's record follows only when a view exists to take it.
    if (CObject* view = GetFirstDrawingView()) view->Serialize(ar);
}

// The machine part is reset to its defaults first, while embroidery fields not set below keep what
// out held. ReadVersion0 fills out from the document's parameters beforehand.
void ConvertOldOutputRecord(const int* w, OutputParams& out) {
    OutputMachinePart& m = out.machine;
    m.SetDefaults();
    OutputEmbroideryPart& e = out.embroidery;
    e.nType = kEmbroideryDst;
    e.bPaperTape = w[1];
    m.bRawOutput = w[2];
    double d[5];
    for (int i = 0; i < 5; ++i) {
        // Each double lies in two words, low half first: d[0] comes from words 4 and 5, d[4] from
        // 12 and 13. The low word passes through uint32_t because a negative int widened directly
        // would fill the upper half with ones.
        const std::uint64_t bits = static_cast<std::uint32_t>(w[4 + 2 * i]) |
                                   (static_cast<std::uint64_t>(static_cast<std::uint32_t>(w[5 + 2 * i])) << 32);
        std::memcpy(&d[i], &bits, sizeof bits);
    }
    e.MinStep = d[0];
    e.MaxStep = d[1];
    e.JumpStep = d[2];
    e.BorerJmpX = d[3];
    e.BorerJmpY = d[4];
    e.nJumpNumForCut = w[14];
    e.bLockForeJmp = w[15];
    e.bLockBehindJmp = w[16];
    e.bLockForeTrim = w[17];
    m.bStartPoint = w[18];
    m.nStartAlign = w[19];
    m.ptStart = {w[20], w[21]};
    e.bTailAutoLink = w[22];
    e.nTailAutoLinkType = w[23];
    e.nTailCenterType = w[24];
    e.bDelRepeatRun = w[25];
    e.bDelEmpty = w[26];
    e.bDelTinyStitch = w[27];
    e.bAddChgColorAtTail = w[28];
    e.bAddCutAtTail = w[29];
}

// Puts a completely read record in the document's place. Layers change owner by moving from list
// to list, so each is in one list at a time and is deleted once.
void CDrawingDoc::TakeOver(DesignFileData& data) {
    // Repair: objects outside a layer go into the layer before them (none
    // before: they are dropped).
    CLayer* last = nullptr;
    // GetNext has already moved pos on, so the entry at the saved position can be removed without
    // losing the walk. For stray A, layer L, stray B, A is deleted and B goes into L.
    for (POSITION pos = data.layers.GetHeadPosition(); pos;) {
        const POSITION at = pos;
        CObject* obj = data.layers.GetNext(pos);
        if (auto* layer = DYNAMIC_DOWNCAST(CLayer, obj)) {
            last = layer;
            continue;
        }
        data.layers.RemoveAt(at);
        if (last) last->AddObject(obj);
        else delete obj;
    }
    // Nothing of the document changed so far; from here on nothing fails.
    while (!m_layers.IsEmpty()) delete m_layers.RemoveTail();
    while (!data.layers.IsEmpty()) m_layers.AddTail(data.layers.RemoveHead());
    m_nVersion = data.version;
    m_header = std::move(data.header);
    m_threads = data.threads;
    std::memcpy(m_threadColors, data.threadColors, sizeof m_threadColors);
    m_output = data.output;
    m_ptOrigin = data.origin;
    m_inputMap = data.inputMap;
    m_compensation = data.compensation;
    // Empty when a view read its own state or the file was version 0; the record the document
    // already has then stays.
    if (data.ownView) m_pViewSettings = std::move(data.ownView);
    RecalcLayerRects(0, 0);
    const int n = static_cast<int>(m_layers.GetCount());
    // An index outside the list selects the last layer: with 5 layers, both -1 and 5 do. An empty
    // list leaves no current layer, as its tail position is null.
    POSITION current = data.currentLayer >= 0 && data.currentLayer < n ? m_layers.FindIndex(data.currentLayer) : nullptr;
    m_posCurrentLayer = current ? current : m_layers.GetTailPosition();
    // Must follow RecalcLayerRects, so that the origin is computed for the layers just taken over.
    ComputeOutputOrigin(m_output, m_rcStitch);
}
