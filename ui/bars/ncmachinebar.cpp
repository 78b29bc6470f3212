/*
 * Keeps three drop-down lists, for machine, data format and precision, in step with the active
 * document's output record. LoadFromDoc copies that record into m_params and its machine part into
 * m_machine, then fills the lists; the OnSelect handlers go the other way, reading the chosen
 * text, updating the copies and writing to the document. The machine part thus exists twice, and
 * the fill methods read from different copies, so a handler has to bring the right one up to date
 * before it refills a list. Each handler also takes the document's stored bytes before its first
 * write, to tell at the end whether anything changed.
 */
#include "ui/bars/ncmachinebar.h"

#include <algorithm>

#include "document/drawingdoc.h"
#include "foundation/restext.h"
#include "foundation/units.h"
#include "platform/base/collections.h"
#include "platform/win/windc.h"
#include "platform/win/winapp.h"
#include "view/drawingview.h"

namespace {

constexpr SIZE kButtonSize = {23, 22};
constexpr SIZE kImageSize = {16, 15};
// Three groups of label and list take places 0 and 1, 3 and 4, 6 and 7; the gaps are 2 and 5, and
// the parameter button is the last place, 9.
constexpr int kButtons = 10;
// Label and list of each group take these button places; 2 and 5 are gaps.
constexpr int kGroupPlaces[3] = {0, 3, 6};
constexpr int kGapPlaces[2] = {2, 5};
constexpr int kGapWidth = 6;
constexpr int kListWidth = 100;
constexpr int kListTop = 4, kListBottom = 204;  // room for the drop-down part
// These label measures serve when the bar has no window and so no device context to measure the
// text with.
constexpr int kLabelWidthWithoutDC = 53;
constexpr int kLabelTopWithoutDC = 8, kLabelHeightWithoutDC = 16;
constexpr int kLabelDrop = 2;
constexpr const char* kFirstLabelText = "unit:";
// CreatePointFont counts in tenths of a point, so 90 is a 9 point font.
constexpr int kComboFontPoints = 90, kLabelFontPoints = 90;
constexpr const char* kFontFace = "宋体";
// Both values are compared with ==, so a precision is recognised when it is exactly this double;
// 0.1 that has passed through a float would not match.
constexpr double kFinePrecision = 0.04, kTenthPrecision = 0.1;
// The page the output machines work on: preset 6, 327.6 x 327.6 in unit 2.
constexpr int kMachinePagePreset = 6;
constexpr double kMachinePageSize = 327.6;
constexpr int kMachinePageUnit = 2;

}  // namespace

IMPLEMENT_DYNAMIC(CNcMachineBar, CToolBar)

BEGIN_MESSAGE_MAP(CNcMachineBar, CToolBarEx)
ON_CBN_SELCHANGE(CNcMachineBar::kIdMachineList, &CNcMachineBar::OnSelectMachine)
ON_CBN_SELCHANGE(CNcMachineBar::kIdFormatList, &CNcMachineBar::OnSelectFormat)
ON_CBN_SELCHANGE(CNcMachineBar::kIdPrecisionList, &CNcMachineBar::OnSelectPrecision)
END_MESSAGE_MAP()

CNcMachineBar::CNcMachineBar() {
    m_machine.SetDefaults();
    m_params.SetDefaults();
    m_bControls = 0;
    // The fonts are made once and outlive the controls: DestroyControls leaves them alone, so
    // RecreateControls can use them again.
    m_fontCombo.CreatePointFont(kComboFontPoints, kFontFace);
    m_fontLabel.CreatePointFont(kLabelFontPoints, kFontFace);
}

CNcMachineBar::~CNcMachineBar() { DestroyControls(); }

// Does nothing while m_bControls is 0. Each window is tested on its own, because a creation that
// failed halfway leaves some of the six without one.
void CNcMachineBar::DestroyControls() {
    if (!m_bControls) return;
    for (CWnd* w : {static_cast<CWnd*>(&m_labelMachine), static_cast<CWnd*>(&m_comboMachine),
                    static_cast<CWnd*>(&m_labelFormat), static_cast<CWnd*>(&m_comboFormat),
                    static_cast<CWnd*>(&m_labelPrecision), static_cast<CWnd*>(&m_comboPrecision)})
        if (w->GetSafeHwnd()) w->DestroyWindow();
    m_bControls = 0;
}

// The order is fixed: FillMachineList selects by position, 0 and 1 for the two quilting types and
// 2 for embroidery.
void CNcMachineBar::MachineEntries(CStringArray& entries) {
    entries.Add(GetQuiltMachineTypeName(0));
    entries.Add(GetQuiltMachineTypeName(1));
    entries.Add(GetMachineKindName(kMachineEmbroidery));
}

// The filters of both machines together, used to measure the list's width; FillFormatList offers
// those of the current machine alone.
void CNcMachineBar::FormatEntries(CStringArray& entries) {
    AddMachineFileFilter(kMachineEmbroidery, entries);
    AddMachineFileFilter(kMachineQuilting, entries);
}

// Turns two neighbouring places of the bar into a label and a list. Each place is a separator
// whose width is set first, since the rectangle read back depends on it and on the widths to its
// left; groups must therefore be made from left to right. On failure it returns 0 and leaves what
// it has made to the caller.
int CNcMachineBar::CreateGroup(int first, UINT labelId, CStatic& label, UINT listId, CComboBox& list,
                               const CStringArray& entries) {
    const CString text = LoadResString(labelId, 0);
    int width = kLabelWidthWithoutDC, top = kLabelTopWithoutDC, height = kLabelHeightWithoutDC;
    CRect item;
    if (GetSafeHwnd()) {
        CClientDC dc(this);
        CFont* old = dc.SelectObject(&m_fontLabel);
        const CSize extent = dc.GetTextExtent(text);
        // The old font goes back in before the device context is released, as a selected font must
        // not stay behind in it.
        dc.SelectObject(old);
        width = extent.cx;
        height = extent.cy;
    }
    // For a separator the last argument is its width in pixels, not an image index.
    SetButtonInfo(first, labelId, TBBS_SEPARATOR, width);
    GetItemRect(first, &item);
    // Centred and then lowered by 2: a text 12 high in a place 22 high starts at (22 - 12) / 2 + 2
    // = 7.
    if (GetSafeHwnd()) top = (item.Height() - height) / 2 + kLabelDrop;
    const CRect labelRect(item.left, top, item.right, top + height);
    if (!label.Create(kFirstLabelText, WS_CHILD | WS_VISIBLE, labelRect, this, labelId)) return 0;
    // The label is drawn in the font it was measured with.
    label.SetFont(&m_fontLabel);
    label.SetWindowText(text);

    SetButtonInfo(first + 1, listId, TBBS_SEPARATOR, kListWidth);
    GetItemRect(first + 1, &item);
    const CRect listRect(item.left, kListTop, item.right, kListBottom);
    const DWORD style =
        WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | CBS_HASSTRINGS | CBS_AUTOHSCROLL | CBS_DROPDOWNLIST;
    if (!list.Create(style, listRect, this, listId)) return 0;
    list.SetFont(&m_fontCombo);
    // The closed box shows the whole text of its entry ("(*.PEX) 科瓦绗缝"
    // beside the others): the bar's fonts may be wider than the place
    // leaves room for.
    for (int i = 0; i < entries.GetSize(); ++i) list.AddString(entries[i]);
    // The entries were added just for this measurement and are cleared again; the Fill methods put
    // in the real ones.
    const int needed = list.GetContentWidth();
    list.ResetContent();
    // If the widest entry needs 140 and the place has 100, both the place and the box grow to 140,
    // and the places to the right move along.
    if (needed > item.Width()) {
        SetButtonInfo(first + 1, listId, TBBS_SEPARATOR, needed);
        item.right = item.left + needed;
        // Only wider: the box keeps the place and height it was given.
        CRect was;
        list.GetWindowRect(&was);
        ScreenToClient(&was);
        list.MoveWindow(item.left, was.top, needed, was.Height());
    }
    // The closed box stays inside its place on the bar.
    CRect closed;
    list.GetWindowRect(&closed);
    // With the place ending at 22 and a closed box 20 high, the top becomes min(4, 2) = 2; a box
    // 25 high would give -3 and is held at 0.
    const int listTop = std::max(0, std::min(kListTop, static_cast<int>(item.bottom) - closed.Height()));
    if (listTop != kListTop) list.MoveWindow(item.left, listTop, item.Width(), closed.Height());
    return 1;
}

// Returns 1 at once when the controls exist, so it can be called repeatedly. The gaps get their
// widths before the groups are made, because a group's position depends on what lies to its left.
int CNcMachineBar::CreateControls() {
    if (m_bControls) return 1;
    SetSizes(kButtonSize, kImageSize);
    if (!LoadBitmapResource(kBitmap)) return 0;
    UINT ids[kButtons] = {};
    ids[kButtons - 1] = kIdParameters;
    if (!SetButtonsEx(ids, kButtons)) return 0;
    for (int gap : kGapPlaces) SetButtonInfo(gap, 0, TBBS_SEPARATOR, kGapWidth);
    CStringArray machines, formats, precisions;
    MachineEntries(machines);
    FormatEntries(formats);
    GetPrecisionNames(precisions);
    if (!CreateGroup(kGroupPlaces[0], kIdMachineLabel, m_labelMachine, kIdMachineList, m_comboMachine, machines) ||
        !CreateGroup(kGroupPlaces[1], kIdFormatLabel, m_labelFormat, kIdFormatList, m_comboFormat, formats) ||
        !CreateGroup(kGroupPlaces[2], kIdPrecisionLabel, m_labelPrecision, kIdPrecisionList, m_comboPrecision,
                     precisions)) {
        // Half-made controls would be taken for whole ones.
        m_bControls = 1;
        DestroyControls();
        return 0;
    }
    // The lists show what m_machine and m_params hold, the defaults or the record loaded last.
    FillMachineList();
    FillFormatList();
    FillPrecisionList();
    m_bControls = 1;
    return 1;
}

// The copies in m_machine and m_params survive the rebuild, so the new lists are filled from the
// same settings, while the label texts are read from the resources again.
void CNcMachineBar::RecreateControls() {
    DestroyControls();
    CreateControls();
    SetTitle(static_cast<int>(kTitle));
}

void CNcMachineBar::SetTitle(int stringId) {
    CFrameWnd* frame = GetParentFrame();
    if (stringId) {
        const CString text = LoadResString(static_cast<UINT>(stringId), 0);
        SetWindowText(text);
        if (CWnd* parent = GetParent()) parent->SetWindowText(text);
        // A docked bar has the main window as its frame, and that window must keep its own title;
        // a different frame takes the bar's.
        if (frame && frame != AfxGetMainWnd()) frame->SetWindowText(text);
    }
    // Runs for a string id of 0 too, which changes no text and just lays the frame out again.
    if (frame) frame->RecalcLayout();
}

void CNcMachineBar::LoadFromDoc(CDrawingDoc* pDoc) {
    if (!pDoc) return;
    // The controls are made on first use; if that fails, the copies keep their former contents.
    if (!m_bControls && !CreateControls()) return;
    m_params = pDoc->m_output;
    m_machine = m_params.machine;
    FillMachineList();
    FillFormatList();
    FillPrecisionList();
}

CString CNcMachineBar::SelectedText(const CComboBox& list) {
    CString text;
    const int at = list.GetCurSel();
    if (at >= 0) list.GetLBText(at, text);
    return text;
}

CDrawingDoc* CNcMachineBar::ActiveDoc() {
    CDrawingView* view = GetActiveDrawingView();
    return view ? view->GetDrawingDoc() : nullptr;
}

CDrawingDoc* CNcMachineBar::ChoiceDoc(CComboBox& list) {
    if (list.GetCurSel() < 0) {
        // Selecting from code sends no CBN_SELCHANGE, so the handler is not entered again and this
        // choice ends with the null return.
        list.SetCurSel(0);
        return nullptr;
    }
    return ActiveDoc();
}

void CNcMachineBar::FillMachineList() {
    if (!m_comboMachine.GetSafeHwnd()) return;
    m_machine.ValidateFormat();
    m_comboMachine.ResetContent();
    CStringArray entries;
    MachineEntries(entries);
    for (int i = 0; i < entries.GetSize(); ++i) m_comboMachine.AddString(entries[i]);
    if (m_machine.nType == kMachineEmbroidery) {
        m_comboMachine.SetCurSel(2);
    } else {
        // A type other than embroidery is shown as one of the two quilting entries, told apart by
        // precision: 0.1 selects entry 1, while 0.04 or any other value selects entry 0. MacType
        // in m_params follows the entry, so filling the list also changes that copy.
        const double precision = m_params.machine.dPrecision;
        const int single = precision == kTenthPrecision ? 1 : 0;
        m_comboMachine.SetCurSel(single);
        m_params.quilting.MacType = static_cast<signed char>(single);
    }
}

void CNcMachineBar::FillFormatList() {
    if (!m_comboFormat.GetSafeHwnd()) return;
    m_comboFormat.ResetContent();
    CStringArray filters;
    AddMachineFileFilter(m_machine.nType, filters);
    // A type without filters leaves the list empty and unselected, which OnSelectMachine checks
    // for before it reads a format back.
    if (filters.GetSize() == 0) return;
    for (int i = 0; i < filters.GetSize(); ++i) m_comboFormat.AddString(filters[i]);
    m_machine.ValidateFormat();
    const int at = m_comboFormat.FindStringExact(-1, GetFileTypeFilterText(m_machine.nDataFormat));
    m_comboFormat.SetCurSel(at >= 0 ? at : 0);
}

void CNcMachineBar::FillPrecisionList() {
    if (!m_comboPrecision.GetSafeHwnd()) return;
    m_comboPrecision.ResetContent();
    CStringArray names;
    GetPrecisionNames(names);
    if (names.GetSize() == 0) return;
    m_machine.ValidateFormat();
    m_params.SelectPexFormat();
    CString name;
    // The first name stands for 0.04 and the second for 0.1. For another precision the name stays
    // empty and the first entry is selected, but no precision is assigned by that.
    if (m_params.machine.dPrecision == kFinePrecision) name = names[0];
    else if (m_params.machine.dPrecision == kTenthPrecision) name = names[1];
    for (int i = 0; i < names.GetSize(); ++i) m_comboPrecision.AddString(names[i]);
    const int at = name.IsEmpty() ? -1 : m_comboPrecision.FindStringExact(-1, name);
    m_comboPrecision.SetCurSel(at >= 0 ? at : 0);
}

// Only a machine, format or precision chosen in the lists sets the machine's
// page: filling the lists for a design that becomes active leaves its page
// alone (a new design keeps the default page of the profile; a design file
// keeps the page it was saved with).
void CNcMachineBar::ApplyPageSettings() { ResetMachinePage(ActiveDoc()); }

void CNcMachineBar::ResetMachinePage(CDrawingDoc* doc) {
    if (!doc) return;
    PageSize page;
    page.preset = kMachinePagePreset;
    page.width = kMachinePageSize;
    page.height = kMachinePageSize;
    page.unit = kMachinePageUnit;
    doc->SetPageSettings(page, doc->m_header.m_window);
}

void CNcMachineBar::RepaintFrame() {
    if (CFrameWnd* frame = GetParentFrame()) frame->Invalidate();
}

void CNcMachineBar::OnSelectMachine() {
    CDrawingDoc* doc = ChoiceDoc(m_comboMachine);
    if (!doc) return;
    // Taken before anything is written, since the document's output record and page are both
    // overwritten below.
    const std::vector<BYTE> before = doc->StoredSettingsBytes();
    const CString text = SelectedText(m_comboMachine);
    const CString multi = GetQuiltMachineTypeName(0), single = GetQuiltMachineTypeName(1);
    // The choice is recognised by its text, not its position; a text that matches none of the
    // three names gives type -1.
    if (text == multi || text == single) m_machine.nType = kMachineQuilting;
    else if (text == GetMachineKindName(kMachineEmbroidery)) m_machine.nType = kMachineEmbroidery;
    else m_machine.nType = -1;
    m_machine.ValidateFormat();
    // The new machine may not offer the old format. The list falls back to its first entry then,
    // and the selected entry is read back so that the stored format is the one shown.
    FillFormatList();
    if (m_comboFormat.GetCurSel() >= 0) {
        const int format = MachineFilterToTypeCode(SelectedText(m_comboFormat));
        if (format != -1) m_machine.nDataFormat = format;
    }
    m_params.machine = m_machine;
    if (m_machine.nType == kMachineQuilting) {
        m_params.quilting.MacType = static_cast<signed char>(text == multi ? 0 : text == single ? 1 : -1);
        m_params.ApplyMacTypePrecision();  // 0.04 or 0.1; any other type leaves the precision
        // ApplyMacTypePrecision worked on m_params, so its result is copied back to keep the two
        // machine parts equal.
        m_machine.dPrecision = m_params.machine.dPrecision;
    }
    // This replaces the whole output record, not just the machine part, so m_params must have been
    // loaded from this same document.
    doc->m_output = m_params;
    FillPrecisionList();
    ApplyPageSettings();
    doc->MarkModifiedIfSettingsChanged(before);
    RepaintFrame();
}

void CNcMachineBar::OnSelectFormat() {
    CDrawingDoc* doc = ChoiceDoc(m_comboFormat);
    if (!doc) return;
    const std::vector<BYTE> before = doc->StoredSettingsBytes();
    const int format = MachineFilterToTypeCode(SelectedText(m_comboFormat));
    if (format != -1) m_machine.nDataFormat = format;
    m_machine.ValidateFormat();
    doc->m_output.machine.nDataFormat = m_machine.nDataFormat;
    // Refilled before the precision is read, because the entry it ends up selecting is what gets
    // stored below. A precision that matches neither name is thereby replaced by the value of the
    // first entry.
    FillPrecisionList();
    ApplyPageSettings();
    const double mm = PrecisionNameToMM(SelectedText(m_comboPrecision));
    // A text that gives no positive length keeps the former precision.
    if (mm > 0.0) m_machine.dPrecision = mm;
    doc->m_output.machine.dPrecision = m_machine.dPrecision;
    doc->MarkModifiedIfSettingsChanged(before);
    RepaintFrame();
}

void CNcMachineBar::OnSelectPrecision() {
    CDrawingDoc* doc = ChoiceDoc(m_comboPrecision);
    if (!doc) return;
    const std::vector<BYTE> before = doc->StoredSettingsBytes();
    const double mm = PrecisionNameToMM(SelectedText(m_comboPrecision));
    if (mm > 0.0) m_machine.dPrecision = mm;
    // FillMachineList reads the precision from m_params, so it has to be set first. For a quilting
    // machine, choosing 0.1 then moves the machine list to entry 1 as well; embroidery stays at
    // entry 2.
    m_params.machine.dPrecision = m_machine.dPrecision;
    m_machine.ValidateFormat();
    doc->m_output.machine.dPrecision = m_machine.dPrecision;
    FillMachineList();
    ApplyPageSettings();
    doc->MarkModifiedIfSettingsChanged(before);
    RepaintFrame();
}
