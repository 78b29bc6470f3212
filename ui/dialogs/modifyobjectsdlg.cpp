/*
 * Changes many objects of a design in one step. The target list is read back into a mode and a
 * type by ReadTarget, GetTargetCounters turns these into counts, and UpdateControls enables the
 * commands the counts allow. An action asks for its values in a dialog of its own and hands them
 * to RunRequest, which sends one request to the document, wraps it in an undo step and, after a
 * change, rebuilds statistics, target list and preview. Selected objects are remembered by
 * position, so they must be collected again after a change to the design.
 */
#include "ui/dialogs/modifyobjectsdlg.h"

#include "document/designinfo.h"
#include "document/drawingdoc.h"
#include "document/objectparamset.h"
#include "foundation/profileaccess.h"
#include "foundation/restext.h"
#include "foundation/settings.h"
#include "foundation/units.h"
#include "objects/curves/curve.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/dispatch/objectstitches.h"
#include "platform/win/dialogs/ddx.h"
#include "platform/win/windc.h"
#include "platform/win/winapp.h"
#include "shell/mainframe.h"
#include "shell/objectproperties.h"
#include "shell/stitchoraapp.h"
#include "stitchobjects/tape.h"
#include "ui/dialogs/chgmultiobjdlgs.h"
#include "ui/dialogs/convertdlgs.h"
#include "ui/sheets/genproppage.h"
#include "ui/sheets/stylepages.h"
#include "ui/dialogs/targetstitchcountdlg.h"
#include "view/drawingview.h"
#include "view/objectlistview.h"

namespace {

// The three fixed entries of the target list. ReadTarget recognises them by comparing text, so
// they must differ from each other and from the type names in any one language.
constexpr UINT IDS_WHOLE_DESIGN = 3930;
constexpr UINT IDS_ALL_SELECTED = 3931;
constexpr UINT IDS_SINGLE_OBJECT = 3932;
constexpr UINT IDS_STITCHES = 3917;
constexpr UINT IDS_SINGLE_STITCH = 3612;
constexpr UINT IDS_TOO_FEW_STITCHES = 3689;
constexpr UINT IDS_NO_SLANT_TEXTURE = 3731;
constexpr UINT IDS_STEP_STITCH_COUNT = 4005;
constexpr UINT IDS_STEP_CONVERT = 4006;
constexpr UINT IDS_STEP_DENSITY = 4007;
constexpr UINT IDS_STEP_STITCH_LENGTH = 4008;
constexpr UINT IDS_STEP_WIDTH = 4009;
constexpr UINT IDS_STEP_SLANT = 4010;
constexpr UINT IDS_STEP_PARAMETERS = 4011;
constexpr UINT IDS_STEP_RECOGNIZE = 4012;
constexpr UINT IDS_STEP_GENERAL = 4004;
constexpr UINT IDS_STEP_LINK_LINE = 4262;
constexpr UINT IDS_NO_STITCH_OBJECTS = 4128;
// The action list: strings 2420 to 2427, then 3631.
constexpr UINT kActionStrings[CModifyObjectsDlg::kActionCount] = {2420, 2421, 2422, 2423, 2424,
                                                                  2425, 2426, 2427, 3631};

// Request codes of the document's request engine.
enum : int {
    kOpStitchCount = 1, kOpDensity = 100, kOpStitchLength = 101, kOpRailWidth = 102, kOpSlantTexture = 103,
    kOpSetLinkLine = 3, kOpCopyParams = 200, kOpConvert = 201, kOpRecognize = 202, kOpCopy = 300, kOpFirstObject = 400,
    kOpFirstPattern = 401
};
// Operation types of the undo steps.
enum : int { kUndoTransform = 1, kUndoParameters = 300, kUndoRecognize = 1300, kUndoConvert = 1500 };
constexpr int kConvertToTapeCommand = 5078;
// The type code that tells the conversion its template is a foreign tape.
constexpr int kForeignTapeTarget = 121;
// Below kMinAdjustable adjustable stitches a new stitch count is not attempted; a wished total
// under kMinTotal is ignored.
constexpr int kMinAdjustable = 6;
constexpr int kMinTotal = 2;
// Part numbers for GetObjectPart; ModifyValue reads what they return as a double.
constexpr int kPartDensityValue = 6;
constexpr int kPartStepValue = 7;
constexpr double kPercent = 0.01;
// The whole design's preview is drawn on red.
constexpr COLORREF kWholeDesignBackground = RGB(255, 0, 0);

// The entries of the target list after the fixed ones, in their order.
constexpr int kVectorTypes[] = {4, 5, 6, 20, 7, 8, 9, 10, 11, 12, 13, 14, 15, 3, 2, kTypeText, kTypeImage};
// The order here is the order of the entries in the target list, which is why 212 can stand
// between 202 and 203.
constexpr int kStitchTypes[] = {200, 201, 202, 212, 203, 204, 205, 206, 207, 208, 209,
                                210, 211, 600, 213, 214, 215, 216, 217, 223, 218, 219};

// Column types whose width the adjustment changes, for one browsed object.
bool IsWidthType(int t) {
    // Types 209 to 212 and 219 lie outside these ranges, so for a single object of these types the
    // width action stays disabled.
    return (t >= 202 && t <= 208) || (t >= 213 && t <= 218) || t == 221 || t == 223;
}

void Enable(CWnd* dlg, int id, bool on) {
    if (CWnd* w = dlg->GetDlgItem(id)) w->EnableWindow(on ? TRUE : FALSE);
}

// Null when the main window is missing or of another class; callers have to check.
CMainFrame* Frame() { return dynamic_cast<CMainFrame*>(AfxGetMainWnd()); }

}  // namespace

BEGIN_MESSAGE_MAP(CModifyObjectsDlg, CDialog)
ON_CBN_SELCHANGE(CModifyObjectsDlg::kIdTarget, &CModifyObjectsDlg::OnTargetChanged)
ON_BN_CLICKED(CModifyObjectsDlg::kIdFirst, &CModifyObjectsDlg::OnFirst)
ON_BN_CLICKED(CModifyObjectsDlg::kIdNext, &CModifyObjectsDlg::OnNext)
ON_BN_CLICKED(CModifyObjectsDlg::kIdLast, &CModifyObjectsDlg::OnLast)
ON_BN_CLICKED(CModifyObjectsDlg::kIdPrevious, &CModifyObjectsDlg::OnPrevious)
ON_BN_CLICKED(CModifyObjectsDlg::kIdParameters, &CModifyObjectsDlg::OnObjectParameters)
ON_BN_CLICKED(CModifyObjectsDlg::kIdExecute, &CModifyObjectsDlg::OnExecuteItem)
ON_BN_CLICKED(CModifyObjectsDlg::kIdGeneral, &CModifyObjectsDlg::OnGeneralProperties)
ON_CBN_SELCHANGE(CModifyObjectsDlg::kIdAction, &CModifyObjectsDlg::OnActionChanged)
END_MESSAGE_MAP()

CModifyObjectsDlg::CModifyObjectsDlg(CDrawingView* view, CDrawingDoc* doc, CWnd* pParent)
    : CDialog(IDD, pParent),
      m_pView(view),
      m_pDoc(doc),
      m_designInfo(std::make_unique<DesignInfo>()),
      m_selectionInfo(std::make_unique<DesignInfo>()) {}

// Defined here, where DesignInfo is a complete type, as its owning pointers need when they delete
// it.
CModifyObjectsDlg::~CModifyObjectsDlg() = default;

// The order counts: the statistics feed the target list, and the preview and button states are
// read from the two filled lists.
BOOL CModifyObjectsDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    m_comboTarget.SubclassDlgItem(kIdTarget, this);
    m_comboAction.SubclassDlgItem(kIdAction, this);
    m_preview.SubclassDlgItem(kIdPreview, this);
    CollectStatistics();
    FillTargetList();
    FillItemList();
    UpdatePreview();
    UpdateControls();
    return TRUE;
}

// The same request either walks the selected objects or searches the whole design.
int CModifyObjectsDlg::ExecuteRequest(DocOpRequest& request, int onSelection) {
    return onSelection ? m_pDoc->FindNextSelected(request) : m_pDoc->FindNext(request, 0);
}

// ---------------------------------------------------------------- target

void CModifyObjectsDlg::CollectStatistics() {
    // Fresh statistics objects replace the old ones so that counts do not add up over repeated
    // calls. The positions are collected before the selection's statistics, which are computed
    // from them.
    m_selected.RemoveAll();
    m_designInfo = std::make_unique<DesignInfo>();
    m_selectionInfo = std::make_unique<DesignInfo>();
    if (!m_pDoc) return;
    m_pDoc->CollectDesignInfo(*m_designInfo);
    m_pDoc->CollectSelectedPositions(m_selected);
    m_pDoc->CollectDesignInfoFor(m_selected, *m_selectionInfo);
}

// The whole design is entry 0 and, with a selection, all selected objects are entry 1; RunRequest
// relies on these places. The single-object entry needs at least two selected objects, since with
// one it would equal entry 1. Type entries count the selection, not the design.
void CModifyObjectsDlg::FillTargetList() {
    if (!m_comboTarget.GetSafeHwnd()) return;
    m_comboTarget.ResetContent();
    m_comboTarget.AddString(LoadResString(IDS_WHOLE_DESIGN, 0));
    const INT_PTR selected = m_selected.GetSize();
    if (selected >= 1) m_comboTarget.AddString(LoadResString(IDS_ALL_SELECTED, 0));
    if (selected >= 2) m_comboTarget.AddString(LoadResString(IDS_SINGLE_OBJECT, 0));
    m_comboTarget.SetCurSel(selected >= 1 ? 1 : 0);
    if (selected < 1) return;
    DesignInfo& info = *m_selectionInfo;
    CString name, entry;
    for (int t : kVectorTypes) {
        int count = GetDesignStatistic(info, 100, &t);
        // Words are added to the text entry's count.
        if (t == kTypeText) {
            const int words = kTypeWord;
            count += GetDesignStatistic(info, 100, &words);
        }
        if (count <= 0) continue;
        entry.Format("%s:%d", static_cast<const char*>(GetObjectTypeNameString(name, t)), count);
        m_comboTarget.AddString(entry);
    }
    const CString stitchWord = LoadResString(IDS_STITCHES, 0);
    for (int t : kStitchTypes) {
        const int count = GetDesignStatistic(info, 100, &t);
        if (count <= 0) continue;
        // For 12 objects with 3400 stitches the entry reads as the type name, then ":12 (3400 "
        // and the word for stitches. ReadTarget depends on the colon to cut the numbers off again.
        entry.Format("%s:%d (%d %s)", static_cast<const char*>(GetObjectTypeNameString(name, t)), count,
                     GetDesignStatistic(info, 102, &t), static_cast<const char*>(stitchWord));
        m_comboTarget.AddString(entry);
    }
}

void CModifyObjectsDlg::FillItemList() {
    if (!m_comboAction.GetSafeHwnd()) return;
    m_comboAction.ResetContent();
    for (UINT id : kActionStrings) m_comboAction.AddString(LoadResString(id, 0));
    m_comboAction.SetCurSel(0);
}

// Finds the action by its text rather than its place in the box, so the result is the index in
// kActionStrings whatever order the box shows. -1 stands for no choice or an unknown text.
int CModifyObjectsDlg::GetChosenAction() const {
    const int at = m_comboAction.GetSafeHwnd() ? m_comboAction.GetCurSel() : -1;
    if (at < 0) return -1;
    CString text;
    m_comboAction.GetLBText(at, text);
    for (int i = 0; i < kActionCount; ++i)
        if (text == LoadResString(kActionStrings[i], 0)) return i;
    return -1;
}

// Derives mode and type from the chosen text. "Name:12 (3400 ...)" is cut to "Name"; what is not
// one of the fixed entries is looked up as a type name. In single mode the type comes from the
// browsed object and stays -1 while m_nSingle is not valid.
void CModifyObjectsDlg::ReadTarget() {
    m_nMode = kNone;
    m_nType = -1;
    const int at = m_comboTarget.GetSafeHwnd() ? m_comboTarget.GetCurSel() : -1;
    if (at < 0) return;
    CString text;
    m_comboTarget.GetLBText(at, text);
    const int colon = text.Find(':');
    if (colon >= 0) text = text.Left(colon);
    if (text == LoadResString(IDS_WHOLE_DESIGN, 0)) {
        m_nMode = kWholeDesign;
    } else if (text == LoadResString(IDS_ALL_SELECTED, 0)) {
        m_nMode = kAllSelected;
    } else if (text == LoadResString(IDS_SINGLE_OBJECT, 0)) {
        m_nMode = kSingle;
        if (CObject* obj = BrowsedObject()) m_nType = GetObjectType(obj);
    } else {
        m_nMode = kOfType;
        m_nType = GetObjectTypeByDisplayName(text);
    }
}

// With 3 selected objects an index of 5 becomes 2 and -1 becomes 0. With an empty selection last
// is -1 and the index ends at -1, for which BrowsedObject returns null.
void CModifyObjectsDlg::ClampSingleIndex() {
    if (m_nMode != kSingle) return;
    const int last = static_cast<int>(m_selected.GetSize()) - 1;
    if (m_nSingle > last) m_nSingle = last;
    if (m_nSingle < 0) m_nSingle = last >= 0 ? 0 : -1;
}

CObject* CModifyObjectsDlg::BrowsedObject() const {
    if (!m_pDoc || m_nSingle < 0 || m_nSingle >= m_selected.GetSize()) return nullptr;
    return m_pDoc->GetObjectAtPos(m_selected[m_nSingle]);
}

// Brings the three kinds of target to the same set of counts: totals from the statistics, per-type
// figures from the selection, or, for one browsed object, mostly 0 or 1 worked out from the
// object. With no mode, or no object to browse, the counts stay at their initial values.
CModifyObjectsDlg::Counters CModifyObjectsDlg::GetTargetCounters() const {
    Counters c;
    const int tape = kTypeTape;
    if (m_nMode == kWholeDesign || m_nMode == kAllSelected) {
        DesignInfo& info = m_nMode == kWholeDesign ? *m_designInfo : *m_selectionInfo;
        c.objects = GetDesignStatistic(info, 0, nullptr);
        c.stitches = GetDesignStatistic(info, 1, nullptr);
        c.adjustable = GetDesignStatistic(info, 2, nullptr);
        c.density = GetDesignStatistic(info, 3, nullptr);
        c.stitchLength = GetDesignStatistic(info, 4, nullptr);
        c.width = GetDesignStatistic(info, 5, nullptr);
        c.tapes = GetDesignStatistic(info, 100, &tape);
        // The stitch-object count of the statistics leaves tapes out.
        c.convertible = GetDesignStatistic(info, 6, nullptr);
        c.stitchObjects = c.convertible + c.tapes;
    } else if (m_nMode == kSingle) {
        CObject* obj = BrowsedObject();
        if (!obj) return c;
        const ObjectType t = ObjectTypeOf(obj);
        // A single object counts for density if it has a stitch fill part; the width needs a
        // suitable type as well.
        const bool fill = GetObjectPart(obj, kPartStitchFill) != nullptr;
        c.objects = 1;
        c.stitchObjects = GetObjectCategory(t) == 1 ? 1 : 0;
        c.stitches = GetGroupOrStitchCount(obj);
        c.adjustable = GetStitchCountNoManual(obj);
        c.density = fill ? 1 : 0;
        c.stitchLength = t == ObjectType::Run || t == ObjectType::DupFill ? 1 : 0;
        c.width = fill && IsWidthType(ToTypeCode(t)) ? 1 : 0;
        c.tapes = t == ObjectType::Tape ? 1 : 0;
        c.convertible = c.stitchObjects && !c.tapes ? 1 : 0;
    } else if (m_nMode == kOfType) {
        DesignInfo& info = *m_selectionInfo;
        const int* t = &m_nType;
        c.objects = GetDesignStatistic(info, 100, t);
        c.stitchObjects = GetDesignStatistic(info, 107, t);
        c.stitches = GetDesignStatistic(info, 102, t);
        c.adjustable = GetDesignStatistic(info, 103, t);
        c.density = GetDesignStatistic(info, 104, t);
        c.stitchLength = GetDesignStatistic(info, 105, t);
        c.width = GetDesignStatistic(info, 106, t);
        // The conditional picks the counter to assign: tapes for the tape type, convertible for
        // other stitch types. For types outside category 1 neither is set.
        if (GetObjectCategory(m_nType) == 1) (m_nType == kTypeTape ? c.tapes : c.convertible) = c.objects;
    }
    return c;
}

void CModifyObjectsDlg::OnTargetChanged() {
    ReadTarget();
    ClampSingleIndex();
    ReadTarget();  // the browsed object's type, now that the index is valid
    UpdatePreview();
    UpdateControls();
}

// Requests outside the selection or to the object already shown are ignored, so the callers need
// no upper check. The type is read again before the redraw because the new object may be of
// another type.
void CModifyObjectsDlg::Browse(int to) {
    const int last = static_cast<int>(m_selected.GetSize()) - 1;
    if (m_nMode != kSingle || to < 0 || to > last || to == m_nSingle) return;
    m_nSingle = to;
    ReadTarget();
    UpdatePreview();
    UpdateControls();
}

void CModifyObjectsDlg::OnFirst() { Browse(0); }
void CModifyObjectsDlg::OnNext() {
    if (m_nSingle >= 0) Browse(m_nSingle + 1);
}
void CModifyObjectsDlg::OnLast() { Browse(static_cast<int>(m_selected.GetSize()) - 1); }
void CModifyObjectsDlg::OnPrevious() {
    if (m_nSingle > 0) Browse(m_nSingle - 1);
}

void CModifyObjectsDlg::OnActionChanged() { UpdateControls(); }

// Computes all enabled states anew from target and action. With 3 selected objects and the first
// one browsed, Next and Last are enabled, First and Previous are not.
void CModifyObjectsDlg::UpdateControls() {
    ReadTarget();
    const int last = static_cast<int>(m_selected.GetSize()) - 1;
    const bool browsing = m_nMode == kSingle && last >= 0;
    const int i = m_nSingle;
    Enable(this, kIdFirst, browsing && i != 0);
    Enable(this, kIdNext, browsing && i >= 0 && i < last);
    Enable(this, kIdLast, browsing && i != last);
    Enable(this, kIdPrevious, browsing && i > 0 && i <= last);
    const Counters c = GetTargetCounters();
    const int n = c.objects;
    Enable(this, kIdGeneral, n > 1);
    // Images, tapes, groups and OLE objects are kept from the parameter button. Several objects
    // can use it only as one type, because one sample must stand for all of them.
    const bool typed = m_nType != kTypeImage && m_nType != kTypeTape && m_nType != kTypeGroup &&
                       m_nType != kTypeOle;
    Enable(this, kIdParameters,
           typed && ((n == 1 && (m_nMode == kSingle || m_nMode == kOfType)) || (n > 1 && m_nMode == kOfType)));
    bool run = false;
    switch (GetChosenAction()) {
    // The limit here is lower than kMinAdjustable: with 3 to 5 adjustable stitches the button
    // works, and ModifyStitchCount answers with a message.
    case kStitchCount: run = c.adjustable > 2; break;
    case kDensity:
    // Density, slant and stitch length are offered here for two or more objects; width, in
    // contrast, also for one.
    case kSlant: run = n >= 2 && c.density > 0; break;
    case kStitchLength: run = n >= 2 && c.stitchLength > 0; break;
    case kWidth: run = c.width > 0; break;
    case kConvert: run = (m_nMode == kSingle || m_nMode == kOfType) && c.convertible > 0; break;
    case kRecognize: run = c.tapes > 0; break;
    case kLinkLine: run = c.stitchObjects > 0; break;
    case kForeignTape: {
        CString text;
        const int at = m_comboTarget.GetCurSel();
        if (at >= 0) m_comboTarget.GetLBText(at, text);
        // The entry's text also carries its counts, so the type name is searched for within it
        // instead of compared.
        run = n >= 2 && text.Find(LoadResString(IDS_SINGLE_STITCH, 0)) >= 0;
        break;
    }
    default: break;
    }
    Enable(this, kIdExecute, run);
}

// ---------------------------------------------------------------- preview

void CModifyObjectsDlg::UpdatePreview() {
    ReadTarget();
    if (!m_pDoc || !m_preview.GetSafeHwnd()) return;
    CObArray objects;
    // The list must keep the order of m_selected, since the browsed object is later found in it by
    // m_nSingle.
    m_pDoc->PositionsToObjects(m_selected, objects);
    CObList list;
    for (INT_PTR i = 0; i < objects.GetSize(); ++i) list.AddTail(objects[i]);
    // Selected objects draw plain in the thumbnail.
    if (m_nMode != kWholeDesign)
        for (INT_PTR i = 0; i < objects.GetSize(); ++i) SelectDrawObject(objects[i], 0, nullptr);
    // Cleared for all modes; only a browsed object fills it again below.
    SetDlgItemText(kIdName, "");
    CClientDC dc(this);
    // The selected objects are drawn on black.
    ThumbnailStyle style;
    style.highlight = RGB(255, 255, 255);
    style.normal = RGB(128, 128, 128);
    switch (m_nMode) {
    case kWholeDesign: {
        CRect r;
        m_preview.GetWindowRect(&r);
        m_pDoc->DrawThumbnail(&m_preview, m_bmpPreview, &dc, r.Width(), r.Height(), kWholeDesignBackground);
        break;
    }
    case kAllSelected:
        style.colourMode = 1;
        ShowObjectListThumbnail(list, &m_preview, &m_bmpPreview, &dc, style);
        break;
    case kSingle: {
        style.colourMode = 0;
        // FindIndex returns the list position of the browsed object, which is drawn highlighted;
        // an invalid index leaves nothing highlighted.
        style.highlighted = m_nSingle >= 0 ? list.FindIndex(m_nSingle) : nullptr;
        ShowObjectListThumbnail(list, &m_preview, &m_bmpPreview, &dc, style);
        CObject* obj = BrowsedObject();
        if (!obj) break;
        ObjectInfo info;
        GetObjectInfo(obj, info);
        CString label = info.name, part;
        if (info.kind == 1) {
            part.Format("(%d%s)", GetGroupOrStitchCount(obj), static_cast<const char*>(LoadResString(IDS_STITCHES, 0)));
            label += part;
        }
        // The index counts from 0 and the label from 1: index 1 of 5 objects shows ",2/5".
        part.Format(",%d/%d", m_nSingle + 1, static_cast<int>(m_selected.GetSize()));
        SetDlgItemText(kIdName, label + part);
        break;
    }
    case kOfType:
        style.colourMode = 2;
        style.highlightedType = m_nType;
        ShowObjectListThumbnail(list, &m_preview, &m_bmpPreview, &dc, style);
        break;
    default: break;
    }
    if (m_nMode != kWholeDesign)
        for (INT_PTR i = 0; i < objects.GetSize(); ++i) SelectDrawObject(objects[i], 1, nullptr);
    // The list holds plain pointers to the design's objects, so emptying it deletes none of them.
    // The selection flags have been put back just before; a return between the two loops would
    // leave the objects deselected.
    list.RemoveAll();
}

// ---------------------------------------------------------------- requests

void CModifyObjectsDlg::BuildTargetCriteria() {
    // Filter and switches start from scratch for each request. They are members because m_filter
    // keeps a pointer to m_types and requests keep one to m_filter, so both must outlive the call
    // that builds them.
    m_filter = PickRequest{};
    m_types = TypeSwitches{};
    if (m_pView) {
        // The view's object filter is reset first, then its type switches are copied, so the type
        // restriction further down changes the copy and not the view.
        m_pView->Filter().ResetObjectFilter();
        m_types = m_pView->m_typeSwitches;
    } else {
        ObjectCriteria::InitTypeFlags(m_types, 0, nullptr, -1, -1);
    }
    // The single object is reached by leaving the others out of the
    // selection for the time of the request (RunRequest); its filter is the
    // view's.
    if (m_nMode == kOfType) ObjectCriteria::InitTypeFlags(m_types, 3, nullptr, m_nType, -1);
    m_filter.pTypeFilter = &m_types;
}

int CModifyObjectsDlg::RunRequest(int code, int flag, void* parameter, int undoType, UINT nameId, int command,
                                  bool criteria, int word) {
    // Returns 0 when nothing changed and then leaves the dialog's lists as they are. The parameter
    // is borrowed for the duration of the call, so callers can pass the address of a local.
    // Without criteria the request carries no filter and goes to the whole selection, whatever
    // target is chosen.
    if (!m_pDoc) return 0;
    DocOpRequest request;
    DocOpRequest::Reset(request);
    if (criteria) BuildTargetCriteria();
    request.op = code;
    request.count = flag;
    request.word = word;
    request.pointers[0] = parameter;
    request.pFilter = criteria ? &m_filter : nullptr;
    CWaitCursor wait;
    // The undo context in force before is saved and put back at the end, so a surrounding step
    // continues as it was.
    UndoContext outer;
    m_pDoc->GetUndoContext(outer);
    m_pDoc->SetUndoContext(1, undoType, command);
    if (nameId) m_pDoc->SetUndoName(LoadResString(nameId, 0));
    // One browsed object: the others stay out of the selection meanwhile.
    CObArray heldBack;
    if (criteria && m_nMode == kSingle) {
        for (INT_PTR i = 0; i < m_selected.GetSize(); ++i)
            if (i != m_nSingle) heldBack.Add(m_pDoc->GetObjectAtPos(m_selected[i]));
        // Deselecting happens after all objects have been collected. With 4 selected objects and
        // index 2 browsed, objects 0, 1 and 3 are held back and the request meets one object.
        for (INT_PTR i = 0; i < heldBack.GetSize(); ++i) SelectDrawObject(heldBack[i], 0, nullptr);
    }
    const int changed = ExecuteRequest(request, !criteria || m_nMode != kWholeDesign);
    // The held-back objects are reselected before the result is tested, so the selection returns
    // even if the request changed nothing. The view's selection count and state are then
    // recomputed to match.
    if (heldBack.GetSize()) {
        for (INT_PTR i = 0; i < heldBack.GetSize(); ++i) SelectDrawObject(heldBack[i], 1, nullptr);
        if (m_pView) {
            m_pView->m_nSelCount = m_pDoc->ApplySelectionRule(&m_pView->m_rcSelection, 1, 0, nullptr);
            m_pView->Selection().UpdateSelectionState(0);
        }
    }
    m_pDoc->RestoreUndoContext(outer);
    if (!changed) return 0;
    // Kept aside because refilling the list and each ReadTarget overwrite the members.
    const int mode = m_nMode, type = m_nType;
    CollectStatistics();
    FillTargetList();
    // The same kind of target again, in mode 3 the same type.
    for (int i = 0; i < m_comboTarget.GetCount(); ++i) {
        // Each entry is selected in turn so that ReadTarget can judge it; the loop stops with the
        // matching one still selected.
        m_comboTarget.SetCurSel(i);
        ReadTarget();
        if (m_nMode == mode && (mode != kOfType || m_nType == type)) break;
    }
    ReadTarget();
    if (m_nMode != mode) {
        // The former kind of target may be gone, such as the single object when fewer than two
        // remain selected. Entry 1, all selected, takes over, or the whole design if the selection
        // is empty.
        m_comboTarget.SetCurSel(m_selected.GetSize() ? 1 : 0);
        ReadTarget();
    }
    ClampSingleIndex();
    UpdatePreview();
    UpdateControls();
    return changed;
}

// Finds a sample object for the dialogs without changing the target. The result refers to
// m_filter, which the next BuildTargetCriteria overwrites, so callers use the found object and
// build a new request for the change. Returns 1 only with an object in out.pResult.
int CModifyObjectsDlg::FindFirstTarget(int code, DocOpRequest& out) {
    if (!m_pDoc) return 0;
    BuildTargetCriteria();
    DocOpRequest::Reset(out);
    out.op = code;
    out.pFilter = &m_filter;
    if (m_nMode == kSingle) {
        CObject* obj = BrowsedObject();
        if (!obj) return 0;
        // The browsed object answers for itself.
        if (!ApplyObjectOperation(obj, &out, 1)) return 0;
        out.pResult = obj;
        return 1;
    }
    return m_pDoc->FindNext(out, m_nMode == kWholeDesign ? 0 : 1) && out.pResult ? 1 : 0;
}

void CModifyObjectsDlg::Message(UINT id, UINT icon) {
    ::MessageBox(this, LoadResString(id, 0), g_strAppTitle, MB_OK | icon);
}

void CModifyObjectsDlg::OnExecuteItem() {
    ReadTarget();
    switch (GetChosenAction()) {
    case kStitchCount: ModifyStitchCount(); break;
    case kDensity: ModifyValue(kOpDensity, kPartDensityValue, true); break;
    case kStitchLength: ModifyValue(kOpStitchLength, kPartStepValue, false); break;
    case kWidth: ModifyWidth(); break;
    case kSlant: ModifySlantTexture(); break;
    case kConvert: ConvertStitchType(); break;
    case kRecognize: RunRequest(kOpRecognize, 1, nullptr, kUndoRecognize, IDS_STEP_RECOGNIZE); break;
    case kLinkLine: ModifyLinkLine(); break;
    case kForeignTape: ConvertForeignTape(); break;
    default: break;
    }
    // Dialogs that are cancelled never reach the refresh in RunRequest, so the buttons are brought
    // up to date here.
    UpdateControls();
}

void CModifyObjectsDlg::OnGeneralProperties() {
    ReadTarget();
    if (!m_pDoc) return;
    DocOpRequest bounds;
    DocOpRequest::Reset(bounds);
    BuildTargetCriteria();
    bounds.op = DocOpRequest::kOpUniteBounds;
    bounds.pFilter = &m_filter;
    if (m_nMode == kSingle) {
        if (CObject* obj = BrowsedObject()) ApplyObjectOperation(obj, &bounds, 0);
    } else {
        m_pDoc->FindNext(bounds, m_nMode == kWholeDesign ? 0 : 1);
    }
    // No object contributed an extent, so there is nothing the sheet could show or transform.
    if (IsRectEmpty(&bounds.rect)) return;
    // The sheet works on a bare header holding the united bounds and their centre, not on an
    // object. What counts afterwards is the sheet's matrix, which the request applies to the
    // target's objects.
    DrawObjectHeader header;
    DrawObjectHeader::Init(&header);
    header.bounds = bounds.rect;
    DrawObjectHeader::UpdateCentre(&header, 1);
    CGenPropSheet sheet(this, &header, 1, 0);
    if (sheet.DoModal() != IDOK) return;
    // Must be read before the request, because RunRequest renews the statistics and the old total
    // would be lost.
    const int before = GetTargetCounters().stitches;
    if (RunRequest(DocOpRequest::kOpTransform, 0, &sheet.m_matrix, kUndoTransform, IDS_STEP_GENERAL) &&
        g_bKeepStitchNumber)
        KeepStitchCount(before);
}

// Brings the total back to its value before the transformation by changing the adjustable stitches
// alone. If 1000 stitches became 1200, of which 1000 are adjustable, the ratio is (1000 + 1000 -
// 1200) / 1000 = 0.8: 800 adjustable and 200 fixed stitches make 1000 again. This runs as a
// request of its own, after the transformation.
void CModifyObjectsDlg::KeepStitchCount(int before) {
    const Counters c = GetTargetCounters();
    if (c.adjustable < kMinAdjustable || before < kMinTotal) return;
    DocOpRequest::StitchCountOperand operand;
    operand.ratio = static_cast<double>(c.adjustable + before - c.stitches) / c.adjustable;
    // Exact comparison works here: equal totals leave the same whole number above and below the
    // fraction, and the quotient is exactly 1.
    if (operand.ratio == 1.0) return;
    RunRequest(kOpStitchCount, 1, &operand, kUndoParameters, IDS_STEP_STITCH_COUNT);
}

int CModifyObjectsDlg::ModifyLinkLine() {
    if (!m_pDoc || GetTargetCounters().stitchObjects <= 0) {
        Message(IDS_NO_STITCH_OBJECTS, 0);
        return 0;
    }
    // The sheet edits a stand-in that starts from the design's first stitch
    // object's record (the target's first object while none has stitches).
    CObject* first = m_pDoc->FindFirstStitchObject(nullptr, 0, 0);
    DocOpRequest found;
    if (!first && FindFirstTarget(kOpFirstObject, found)) first = found.pResult;
    CTape standIn;
    if (const auto* record = first ? static_cast<const LinkLineParams*>(GetObjectPart(first, kPartLinkLine)) : nullptr)
        standIn.m_link = *record;
    CLinkSheet sheet(this, &standIn);
    if (sheet.DoModal() != IDOK) return 0;
    return RunRequest(kOpSetLinkLine, 0, &standIn.m_link, kUndoParameters, IDS_STEP_LINK_LINE);
}

int CModifyObjectsDlg::ModifyStitchCount() {
    const Counters c = GetTargetCounters();
    if (c.adjustable < kMinAdjustable) {
        Message(IDS_TOO_FEW_STITCHES, 0);
        return 0;
    }
    CTargetStitchCountDlg dlg(this);
    dlg.m_nPresent = c.stitches;
    dlg.m_nModifiable = c.adjustable;
    dlg.m_nNewTotal = c.stitches;
    if (dlg.DoModal() != IDOK || dlg.m_nNewTotal < kMinTotal) return 0;
    DocOpRequest::StitchCountOperand operand;
    // The fixed stitches cannot follow, so the adjustable ones carry the whole difference. From
    // 1000 stitches with 800 adjustable to a wished 1200: (800 + 1200 - 1000) / 800 = 1.25, giving
    // 1000 adjustable plus 200 fixed.
    operand.ratio = static_cast<double>(c.adjustable + dlg.m_nNewTotal - c.stitches) / c.adjustable;
    if (operand.ratio == 1.0) return 0;
    return RunRequest(kOpStitchCount, 1, &operand, kUndoParameters, IDS_STEP_STITCH_COUNT);
}

int CModifyObjectsDlg::ModifyValue(int code, int part, bool density) {
    // A browsed single object is turned away; UpdateControls does not offer these actions for it
    // either.
    if (m_nMode == kSingle) return 0;
    DocOpRequest first;
    if (!FindFirstTarget(kOpFirstObject, first)) return 0;
    const auto* present = static_cast<const double*>(GetObjectPart(first.pResult, part));
    std::unique_ptr<CChgMultiObjValueDlg> dlg;
    if (density) dlg = std::make_unique<CChgMultiObjDensityDlg>(this);
    else dlg = std::make_unique<CChgMultiObjStepDlg>(this);
    // The first object's value is the starting value; if the object lacks this part, the dialog
    // keeps its own default.
    if (present) dlg->m_dValue = *present;
    if (dlg->DoModal() != IDOK) return 0;
    const int relative = dlg->m_nMode == 1 ? 1 : 0;
    // In relative mode an entry of 120 becomes the factor 1.2, otherwise the value is taken as
    // entered. The flag sent along tells the request which of the two it gets.
    double value = relative ? dlg->m_nRatio * kPercent : dlg->m_dValue;
    return RunRequest(code, relative, &value, kUndoParameters, density ? IDS_STEP_DENSITY : IDS_STEP_STITCH_LENGTH);
}

int CModifyObjectsDlg::ModifyWidth() {
    CMainFrame* frame = Frame();
    // Stands in when there is no main frame or it has no profile, so the dialog has a profile in
    // either case.
    CProfileAccess fallback;
    CProfileAccess* profile = frame ? frame->GetProfile() : nullptr;
    CChgMultiObjWidthDlg dlg(profile ? *profile : fallback, this);
    if (dlg.DoModal() != IDOK || (dlg.m_w1 == 0.0 && dlg.m_w2 == 0.0)) return 0;
    RailAdjustment adjustment;
    // The dialog's millimetres become design units; were a unit 0.1 mm, an entry of 0.5 would give
    // 5. Two zero widths were already sorted out above as no change.
    adjustment.first = dlg.m_w1 / g_dDesignUnitMM;
    adjustment.second = dlg.m_w2 / g_dDesignUnitMM;
    adjustment.adjustStart = dlg.m_bKeepHeadEnd;
    adjustment.adjustEnd = dlg.m_bKeepTailEnd;
    return RunRequest(kOpRailWidth, 1, &adjustment, kUndoTransform, IDS_STEP_WIDTH);
}

int CModifyObjectsDlg::ModifySlantTexture() {
    DocOpRequest first;
    CObject* texture = nullptr;
    if (FindFirstTarget(kOpFirstPattern, first)) {
        // The search answers with the object; its first pattern is the texture.
        auto* patterns = static_cast<CObList*>(GetObjectPart(first.pResult, kPartPatterns));
        if (patterns && !patterns->IsEmpty()) texture = patterns->GetHead();
    }
    if (!texture) {
        Message(IDS_NO_SLANT_TEXTURE, MB_ICONWARNING);
        return 0;
    }
    // The properties are edited on a copy, so a cancelled dialog leaves the design's pattern as it
    // was. The copy is deleted on return; the request must not hold on to it.
    std::unique_ptr<CObject> copy(CloneObject(texture));
    CMainFrame* frame = Frame();
    if (!copy || !frame || frame->EditPatternProperties(copy.get(), 0, this) != IDOK) return 0;
    return RunRequest(kOpSlantTexture, 1, copy.get(), kUndoParameters, IDS_STEP_SLANT);
}

int CModifyObjectsDlg::ConvertStitchType() {
    // The conversion needs one definite source type, so the whole design and the mixed selection
    // are excluded.
    if ((m_nMode != kSingle && m_nMode != kOfType) || m_nType < 0) return 0;
    DocOpRequest first;
    if (!FindFirstTarget(kOpFirstObject, first)) return 0;
    CConvertStitchTypeDlg dlg(this, first.pResult);
    CMainFrame* frame = Frame();
    if (dlg.DoModal() != IDOK || !frame) return 0;
    // The model is the default object of the chosen type from the frame's parameter set; it is not
    // deleted here because it is merely borrowed.
    CObject* model = frame->GetObjectParams().GetDefaultObject(dlg.m_nResult);
    if (!model) return 0;
    return RunRequest(kOpConvert, 1, model, kUndoConvert, IDS_STEP_CONVERT);
}

// Runs without criteria, thus on all selected objects, and passes an untouched tape as the model.
// The name id 0 means that no undo name is set.
int CModifyObjectsDlg::ConvertForeignTape() {
    CTape model;
    return RunRequest(kOpConvert, 1, &model, kUndoConvert, 0, kConvertToTapeCommand, false, kForeignTapeTarget);
}

void CModifyObjectsDlg::OnObjectParameters() {
    ReadTarget();
    if ((m_nMode != kSingle && m_nMode != kOfType) || m_nType < 0) return;
    DocOpRequest first;
    if (!FindFirstTarget(kOpFirstObject, first)) return;
    // The sheet may change the clone freely; without a request afterwards the design stays as it
    // was.
    std::unique_ptr<CObject> clone(CloneObject(first.pResult));
    if (!clone) return;
    // The browsed object is one object of the design and gets its whole
    // sheet; a type's first object stands for many and gets the reduced
    // sheet of a sample. Either way the sheet only edits the clone: the
    // request below applies it.
    const int result = ::EditObjectProperties(clone.get(), this, m_nMode == kSingle ? 1 : 0);
    if (m_nMode == kSingle && m_pView && GetObjectCategory(ObjectTypeOf(clone.get())) == 1 &&
        m_nSingle >= 0) {
        // The browsed object's neighbours give the clone its link points.
        const ObjectPos& at = m_selected[m_nSingle];
        // The link context must be in place while the stitches are generated and is cleared right
        // after, so it cannot affect later stitch generation. Position and object both refer to
        // the original, because the clone is not part of the design.
        m_pView->Editing().SetLinkContextAt(first.pResult, at.layer, at.object);
        RECT rc{};
        GenerateObjectStitches(clone.get(), &rc);
        m_pView->Editing().ClearLinkContext(0);
    }
    // Stitches were generated even for a cancelled sheet, but on the clone, which is discarded
    // here.
    if (result != IDOK) return;
    // The browsed object takes request kOpCopy, while the objects of a type take kOpCopyParams
    // with the clone as their sample.
    RunRequest(m_nMode == kSingle ? kOpCopy : kOpCopyParams, 1, clone.get(), kUndoParameters, IDS_STEP_PARAMETERS);
}
