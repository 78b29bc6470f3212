/*
 * Sets up a design document and keeps its shared state: layers, threads, header, page, output
 * settings and the current layer. The constructor builds the defaults in stages, later ones
 * overriding earlier ones, and ends with a drawing layer as the current one. Other code names
 * objects by (layer, object) numbers, which are turned here into list positions and back. After a
 * change to layers or objects, RecalcExtent rebuilds the design and stitch rectangles and can mark
 * the document modified. The remaining methods adjust output settings, fill the design information
 * and answer menu commands.
 */
#include "document/drawingdoc.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "document/layer.h"
#include "foundation/colors.h"
#include "foundation/commandid.h"
#include "foundation/objectlist.h"
#include "foundation/profileaccess.h"
#include "foundation/restext.h"
#include "stitch/needlepoint.h"
#include "foundation/units.h"
#include "foundation/viewhelpers.h"
#include "geometry/distance.h"
#include "library/systemthreads.h"
#include "platform/base/launch.h"
#include "document/viewsettings.h"
#include "view/drawingview.h"

// Lets the framework create the document from its runtime class, which requires a constructor
// without arguments.
IMPLEMENT_DYNCREATE(CDrawingDoc, CDocument)

namespace {

constexpr UINT kIdDefaultBrand = 4196;  // "缺省"
constexpr UINT kIdDocLayerName = 3568;     // "第%1层"
constexpr int kPagePreset = 4;
// Looked up on the program path both to enable the mail command and again when it runs.
constexpr const char* kMailClient = "xdg-email";

}  // namespace

// The page orientation commands have no update entry here, so this class does not control whether
// they are enabled.
BEGIN_MESSAGE_MAP(CDrawingDoc, CDocument)
    ON_COMMAND(CommandId::FileDesignInfo, &CDrawingDoc::OnDesignInfo)
    ON_UPDATE_COMMAND_UI(CommandId::FileDesignInfo, &CDrawingDoc::OnUpdateEnable)
    ON_COMMAND(CommandId::FileSaveAs, &CDrawingDoc::OnFileSaveAs)
    ON_UPDATE_COMMAND_UI(CommandId::FileSaveAs, &CDrawingDoc::OnUpdateEnable)
    // No embedded-object servers exist here: the OLE commands stay off.
    ON_UPDATE_COMMAND_UI(CommandId::EditPasteLink, &CDrawingDoc::OnUpdateDisable)
    ON_UPDATE_COMMAND_UI(CommandId::EditConvertObject, &CDrawingDoc::OnUpdateDisable)
    ON_UPDATE_COMMAND_UI(CommandId::EditObjectLinks, &CDrawingDoc::OnUpdateDisable)
    ON_UPDATE_COMMAND_UI(CommandId::EditObjectVerb, &CDrawingDoc::OnUpdateDisable)
    ON_COMMAND(CommandId::FileSendMail, &CDrawingDoc::OnFileSendMail)
    ON_UPDATE_COMMAND_UI(CommandId::FileSendMail, &CDrawingDoc::OnUpdateSendMail)
    ON_COMMAND(CommandId::PageLandscape, &CDrawingDoc::OnPageLandscape)
    ON_COMMAND(CommandId::PagePortrait, &CDrawingDoc::OnPagePortrait)
END_MESSAGE_MAP()

CDrawingDoc::CDrawingDoc() {
    // Axis 0 fills x and axis 1 fills y. The unit and origin start as centimetres and zero for
    // each axis, and the result is converted to design units before rounding.
    for (int axis = 0; axis < 2; ++axis) {
        int unit = kUnitCM;
        double origin = 0.0;
        GetRulerOrigin(axis, unit, origin);
        (axis == 0 ? m_ptOrigin.x : m_ptOrigin.y) = RoundToNearest(origin * UnitRatio(unit, kUnitDesign));
    }
    // Must precede the profile values below, because it replaces the whole header, including page
    // and window.
    ResetHeader();
    // The page and window defaults as the profile gave them at start-up.
    PageSize::SetPreset(&m_header.m_page, g_initSettings.PageType, g_initSettings.PageUnit);
    // Width and height are written after the preset so that the profile's own sizes win over those
    // the preset filled in.
    m_header.m_page.width = g_initSettings.PageW;
    m_header.m_page.height = g_initSettings.PageH;
    m_header.m_window = g_initSettings.window;
    // The window settings copied just above bring their own colour, so the system background has
    // to be set afterwards.
    m_header.m_window.color = static_cast<int>(m_sysBackColor);
    // The page background saved as the default, with its picture when it loads.
    ResetBkImageSettings(m_bkImage);
    LoadBkImageSettings(m_bkImage);
    LoadBkImagePicture(m_bkImage);
    InitThreadTable();
    m_output.SetDefaults();
    {
        CProfileAccess profile;
        m_output.LoadProfile(profile);
    }
    CompensationParams::Init(m_compensation);
    InputMapping::Init(m_inputMap);
    AppendBuiltinLayers();
    // The tail is the ordinary drawing layer, because AppendBuiltinLayers adds it after the three
    // special ones.
    m_posCurrentLayer = m_layers.GetTailPosition();
    SetUndoContext(0, 0, 0);
    m_defaultParams.CopyFrom(GetGlobalObjectParams(), CObjectParamSet::kVectorPart | CObjectParamSet::kStitchPart);
}

// The document owns its layers and deletes them here, so a layer taken out of the list earlier
// belongs to whoever took it.
CDrawingDoc::~CDrawingDoc() {
    while (!m_layers.IsEmpty()) delete m_layers.RemoveHead();
    m_header.m_rcExtent = {0, 0, 0, 0};
    m_header.m_iconSmall.Empty();
    m_header.m_iconLarge.Empty();
}

// Clears the header as a whole first; the preview colour, page preset and window defaults would be
// lost if set before that. The stitch rectangle lies outside the header and is cleared separately.
void CDrawingDoc::ResetHeader() {
    DesignHeader& h = m_header;
    h = DesignHeader();
    h.m_clrPreviewBack = m_sysBackColor;
    m_rcStitch = {0, 0, 0, 0};
    PageSize::SetPreset(&h.m_page, kPagePreset, kUnitMM);
    WindowSettings::Init(h.m_window);
}

// Fills the table in three layers: a palette entry for every slot, then the default threads over
// the first slots, then the profile's values over each slot. Changing the sequence would change
// which source wins.
void CDrawingDoc::InitThreadTable() {
    COLORREF palette[DesignThreadTable::kSlots];
    FillDefaultColorTable(palette, DesignThreadTable::kSlots);
    const CString brand = LoadResString(kIdDefaultBrand, 0);
    for (int i = 0; i < DesignThreadTable::kSlots; ++i) {
        ThreadRecord& t = m_threads.slots[i];
        t = ThreadRecord();
        // Numbers start at 0 and codes at 1, so slot 0 has number 0 and code "1".
        t.number = i;
        t.code = CString(std::to_string(i + 1));
        t.brand = brand;
        t.color = palette[i];
    }
    LoadDefaultThreadTableNames();
    const ThreadList& defaults = DefaultThreadTable();
    // The default list may be longer than the table, so the count is capped at kSlots. With a
    // shorter list, the slots behind it keep their palette entries but are not counted.
    m_threads.count = std::min(static_cast<int>(defaults.size()), DesignThreadTable::kSlots);
    for (int i = 0; i < m_threads.count; ++i) m_threads.slots[i] = defaults[i];
    CProfileAccess profile;
    for (int i = 0; i < DesignThreadTable::kSlots; ++i) {
        ReadDefaultThread(profile, m_threads.slots[i], i);
        // The separate colour array is copied after the profile was read, so that both hold the
        // same colour.
        m_threadColors[i] = m_threads.slots[i].color;
    }
}

void CDrawingDoc::AppendBuiltinLayers() {
    m_layers.AddTail(new CLayer(CLayer::kGridLayer, m_sysForeColor));
    m_layers.AddTail(new CLayer(CLayer::kGuideLineLayer, m_sysForeColor));
    m_layers.AddTail(new CLayer(CLayer::kDesktopLayer, CLayer::kDefaultColour));
    // The text goes in as the value for %1 and comes back as the finished layer name.
    CString name = "1";
    FormatResString1(name, kIdDocLayerName);
    m_layers.AddTail(new CLayer(name));
}

// The defaults were already set by the constructor, so nothing is added to the base class here.
BOOL CDrawingDoc::OnNewDocument() { return CDocument::OnNewDocument(); }

// ---- output ----

int CDrawingDoc::SetOutputMachine(int machineType, int dataFormat, double precision) {
    // A type or format of -1, or a precision of zero or less, means leave as it is. Calling with
    // (2, -1, 0.0) sets just the type. The result is 1 once any value was given, even one equal to
    // the old.
    OutputMachinePart& m = m_output.machine;
    bool changed = false;
    if (machineType != -1) {
        m.nType = machineType;
        changed = true;
    }
    if (dataFormat != -1) {
        m.nDataFormat = dataFormat;
        changed = true;
    }
    if (precision > 0.0) {
        m.dPrecision = precision;
        changed = true;
    }
    if (!changed) return 0;
    // Checked after all given values are stored, so that type and format are judged together.
    m.ValidateFormat();
    return 1;
}

// Places the start point on the rectangle. For corners (0,0) and (100,60), alignment 7 gives
// (50,60) and 9 gives the centre (50,30). Machine types outside 0 to 2 get the start point
// switched off, and an alignment outside 1 to 9 leaves the point unchanged.
void CDrawingDoc::ComputeOutputOrigin(OutputParams& output, const RECT& r) {
    OutputMachinePart& m = output.machine;
    if (m.nType < 0 || m.nType > 2) {
        m.bStartPoint = 0;
        return;
    }
    if (!m.bStartPoint) return;
    const int midX = (r.left + r.right) / 2;
    const int midY = (r.top + r.bottom) / 2;
    switch (m.nStartAlign) {
    case 1: m.ptStart = {r.left, r.top}; break;
    case 2: m.ptStart = {midX, r.top}; break;
    case 3: m.ptStart = {r.right, r.top}; break;
    case 4: m.ptStart = {r.left, midY}; break;
    case 5: m.ptStart = {r.right, midY}; break;
    case 6: m.ptStart = {r.left, r.bottom}; break;
    case 7: m.ptStart = {midX, r.bottom}; break;
    case 8: m.ptStart = {r.right, r.bottom}; break;
    case 9: m.ptStart = {midX, midY}; break;
    default: break;
    }
}

// Copies what the document knows and clears the remaining figures, so an info structure used
// before carries no old values. Thread lengths, colour counts and sequin counts are just reset
// here, not worked out.
void CDrawingDoc::InitDesignInfo(DesignInfo& info) const {
    info.fileName = GetPathName();
    info.extent = m_header.m_rcExtent;
    info.page = m_header.m_page;
    info.backColour = static_cast<COLORREF>(m_header.m_window.color);
    info.windowFlags[0] = m_header.m_window.border;
    info.windowFlags[1] = m_header.m_window.shadow;
    info.windowFlags[2] = m_header.m_window.thwart;
    info.windowFlags[3] = 0;
    info.layerCount = CountNonGridLayers();
    info.stats = DesignStatistics();
    info.intList.RemoveAll();
    info.pictures.RemoveAll();
    info.embeddedCount = 0;
    info.text = m_header.m_strInfo;
    info.precision = m_output.machine.dPrecision;
    info.stitchRect = {0, 0, 0, 0};
    info.firstStitch = {0, 0};
    info.lastStitch = {0, 0};
    // The end stitches come from the first drawing view's cursor. Without a view, layers or a
    // stitch they stay at (0,0).
    if (const CDrawingView* view = GetFirstDrawingView(); view && !m_layers.IsEmpty()) {
        if (const NeedlePoint* p = view->m_cursor.GetFirstStitchPoint()) info.firstStitch = {p->x, p->y};
        if (const NeedlePoint* p = view->m_cursor.GetLastStitchPoint()) info.lastStitch = {p->x, p->y};
    }
    info.threadLength = info.upperThreadLength = info.bobbinThreadLength = 0.0;
    for (int i = 0; i < DesignInfo::kThreads; ++i) {
        info.colourLength[i] = 0.0;
        info.colourCount[i] = 0;
    }
    info.colourBlocks.clear();
    for (int& w : info.statWords) w = 0;
    info.recordCount = info.cutStitchCount = info.sequinTotal = 0;
    for (int& s : info.sequinCounts) s = 0;
    for (BYTE& b : info.flagBytes) b = 0;
}

// ---- layers and positions ----

CLayer* CDrawingDoc::GetCurrentLayer() const {
    return m_posCurrentLayer ? static_cast<CLayer*>(m_layers.GetAt(m_posCurrentLayer)) : nullptr;
}

int CDrawingDoc::GetLayerIndex(POSITION layerPos) const { return IndexOfPosition(m_layers, layerPos); }

// Gives null when no drawing view is attached, so callers must test the result.
CDrawingView* CDrawingDoc::GetFirstDrawingView() const {
    for (CView* v : Views())
        if (auto* dv = DYNAMIC_DOWNCAST(CDrawingView, v)) return dv;
    return nullptr;
}

// The layer is confirmed to be in the list before its node is read. If just the object is missing,
// the result is 0 but layerIndex keeps the number found.
int CDrawingDoc::PosToIndicesChecked(const ObjectPos& pos, int& layerIndex, int& objectIndex) const {
    layerIndex = GetLayerIndex(pos.layer);
    objectIndex = -1;
    if (layerIndex < 0) return 0;
    const auto* layer = static_cast<const CLayer*>(m_layers.GetAt(pos.layer));
    objectIndex = layer->GetObjectIndex(pos.object);
    return objectIndex >= 0 ? 1 : 0;
}

// Numbers count from 0. The position is cleared first and filled in at the end, so a failed lookup
// never leaves a layer without its object. With wantObject 0 the object number is not examined and
// the object position stays null.
int CDrawingDoc::IndicesToPos(const ObjectIndexPair& pair, ObjectPos& pos, int wantObject) const {
    pos = ObjectPos();
    if (m_layers.IsEmpty() || pair.layer < 0) return 0;
    const POSITION layer = m_layers.FindIndex(pair.layer);
    if (!layer) return 0;
    POSITION object = nullptr;
    if (wantObject) {
        if (pair.object < 0) return 0;
        object = static_cast<const CLayer*>(m_layers.GetAt(layer))->m_objects.FindIndex(pair.object);
        if (!object) return 0;
    }
    pos.layer = layer;
    pos.object = object;
    return 1;
}

CObject* CDrawingDoc::GetObjectAt(const ObjectIndexPair& pair) const {
    ObjectPos pos;
    if (!IndicesToPos(pair, pos)) return nullptr;
    return static_cast<const CLayer*>(m_layers.GetAt(pos.layer))->m_objects.GetAt(pos.object);
}

// Rebuilds the extent from nothing as the union of the layer bounds, so it can shrink as well as
// grow. With recomputeLayers 0 the stored layer bounds are used as they are. The stitch rectangles
// are refreshed in either case, and out may be null.
void CDrawingDoc::RecalcExtent(RECT* out, int recomputeLayers, int markModified) {
    if (markModified) {
        SetModifiedFlag(TRUE);
        UpdateFrameTitle();
    }
    m_header.m_rcExtent = {0, 0, 0, 0};
    for (POSITION pos = m_layers.GetHeadPosition(); pos;) {
        auto* layer = static_cast<CLayer*>(m_layers.GetNext(pos));
        if (recomputeLayers) layer->RecalcRect();
        UnionBoundsRect(m_header.m_rcExtent, layer->m_header.bounds);
    }
    RecalcLayerRects(1, 0);
    if (CDrawingView* view = GetFirstDrawingView()) view->Status().UpdateLayerInfoPane();
    if (out) *out = m_header.m_rcExtent;
}

// The same union for the stitch rectangles; recomputeObjects is passed on to the layers and has no
// effect when recomputeLayers is 0.
void CDrawingDoc::RecalcLayerRects(int recomputeLayers, int recomputeObjects) {
    m_rcStitch = {0, 0, 0, 0};
    for (POSITION pos = m_layers.GetHeadPosition(); pos;) {
        auto* layer = static_cast<CLayer*>(m_layers.GetNext(pos));
        if (recomputeLayers) layer->RecalcStitchRect(recomputeObjects);
        UnionBoundsRect(m_rcStitch, layer->m_rcStitch);
    }
}

// ---- commands ----

void CDrawingDoc::OnUpdateEnable(CCmdUI* ui) { ui->Enable(TRUE); }
void CDrawingDoc::OnUpdateDisable(CCmdUI* ui) { ui->Enable(FALSE); }
void CDrawingDoc::OnUpdateSendMail(CCmdUI* ui) { ui->Enable(FindProgramInPath(kMailClient) ? TRUE : FALSE); }

// Checks for the mail program again, since it may have gone since the menu was updated. A changed
// or unnamed design is saved first, and a save that fails or is cancelled ends the command.
void CDrawingDoc::OnFileSendMail() {
    if (!FindProgramInPath(kMailClient)) return;
    // The mail carries the design as saved.
    if ((IsModified() || GetPathName().IsEmpty()) && !DoFileSave()) return;
    // The path is read after the save, because saving may have just given the design its first
    // name.
    LaunchDetached({kMailClient, "--attach", GetPathName()});
}
