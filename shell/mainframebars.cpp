// The main frame's control bars: the nine toolbars, the status bar, the
// colour bar, the property bar and the machine toolbar; their first-run
// arrangement, the layout and size keys kept in the profile, the property
// bar's re-creation around panel changes and the hiding of every bar for
// full-screen display.
#include <algorithm>
#include <cstdio>

#include "document/objectparamset.h"
#include "foundation/commandid.h"
#include "foundation/commandtable.h"
#include "foundation/profileaccess.h"
#include "foundation/restext.h"
#include "objects/dispatch/objectdispatch.h"
#include "stitchobjects/shapes/specialshape.h"
#include "platform/base/profile.h"
#include "platform/win/commandpicture.h"
#include "shell/childframe.h"
#include "shell/mainframe.h"
#include "ui/bars/ncmachinebar.h"
#include "ui/bars/propertybar.h"

namespace {
// Section that holds the toolbar size keys, and the stem of the sections that LayoutSection builds
// for the bar arrangement. Changing this text makes earlier saved sizes and layouts unreachable.
constexpr const char* kLayoutName = "DrawingBarSet00000";
constexpr UINT kColorBarTitle = 2005;
constexpr int kSpecialShapeType = 222;

// The id is used three ways: as the window's control ID, as the toolbar resource loaded into it,
// and inside the profile keys made by SizeKey. Changing one therefore also drops the sizes saved
// for that toolbar.
struct ToolBarRow {
    int id;
    int titleId;
    DWORD style;
};
// Ids, titles and creation styles of toolbars 0-8, in creation order.
constexpr DWORD kStyleTop = 0x50402800;
constexpr DWORD kStyleLeft = 0x50401400;
constexpr DWORD kStyleBottom = 0x50408200;
constexpr ToolBarRow kToolBars[CMainFrame::kToolBarCount] = {
    {130, 109, kStyleTop},     {353, 4351, kStyleLeft},   {142, 110, kStyleBottom},
    {149, 111, kStyleLeft},    {502, 112, kStyleLeft},    {311, 3804, kStyleBottom},
    {315, 3805, kStyleBottom}, {351, 4349, kStyleBottom}, {336, 3806, kStyleBottom},
};
constexpr int kMachineTitle = 4296;
constexpr DWORD kMachineBarStyle = 0x50402830;
constexpr DWORD kColorBarStyle = 0x50004134;
// The toolbar that never takes part in customisation.
constexpr int kPunchToolBar = 4;

const CRect kBarBorders(0, 3, 3, 3);

// Builds one profile key per bar: stem "TBSize_Row" with id 130 gives "TBSize_Row[130]". snprintf
// cuts a longer text to fit the buffer, so stems must stay short enough to keep the id whole.
CString SizeKey(const char* stem, int id) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%s[%d]", stem, id);
    return buf;
}

CString LayoutSection(const char* suffix) { return CString(kLayoutName) + suffix; }

// A bar's own visibility: a bar of a frame not yet on screen counts as shown.
bool Shown(const CWnd* w) { return w && w->GetSafeHwnd() && (w->GetStyle() & WS_VISIBLE); }

// Passed as the deleter of m_machineBarStorage, so that the delete is compiled in this file, where
// ncmachinebar.h supplies the full type.
void DeleteMachineBar(CNcMachineBar* bar) { delete bar; }

// A command's picture, as the command table names it.
const char* PictureOfCommand(UINT id) {
    // An unknown command, a row with a null picture and a row with an empty picture name all give
    // null, so the caller has one case to test.
    const CommandRow* row = FindCommand(id);
    return row && row->picture && *row->picture ? row->picture : nullptr;
}

// Where a docked bar stands in its dock's rows as kept (on the screen): a
// side too short for its rows shows the bar elsewhere.
CRect KeptPlaceOf(CControlBar* bar) {
    CRect rect;
    bar->GetWindowRect(&rect);
    // A bar that floats or has no dock has no kept row position, so its real window rectangle is
    // the answer.
    CDockBar* dock = bar->DockBar();
    if (!dock || dock->IsFloatingDock()) return rect;
    CPoint at = rect.TopLeft();
    for (const CDockBar::Slot& slot : dock->m_arrBars)
        if (slot.bar == bar) at = slot.pos;
    dock->ClientToScreen(&at);
    // The size comes from the docked layout and not from the window rectangle, because a bar
    // pushed elsewhere by a short side may be displayed at another size than its row keeps for it.
    const CSize size = bar->CalcDockedLayout(0, (dock->GetBarStyle() & CBRS_ORIENT_HORZ) != 0);
    return CRect(at, size);
}
}  // namespace

// ---------------------------------------------------------------- toolbar table

void CMainFrame::InitToolBarTable() {
    // Builds one row per toolbar in kToolBars order and the machine bar's row last. That row
    // starts without a bar pointer; CreateControlBars fills it through back(), so nothing may be
    // appended after it.
    m_toolBarTable.clear();
    for (int i = 0; i < kToolBarCount; ++i)
        m_toolBarTable.push_back(ToolBarEntry{&m_wndToolBar[i], kToolBars[i].id, kToolBars[i].titleId, 0, 0, 0});
    m_toolBarTable.push_back(ToolBarEntry{nullptr, static_cast<int>(kMachineBarId), kMachineTitle, 1, 1, 0});
}

void CMainFrame::LoadToolBarSizes() {
    CProfileAccess reader;  // reads are not gated; the frame's profile may not be set yet
    // Each row's present value is passed as the default, so a key missing from the profile leaves
    // that number as InitToolBarTable set it.
    CProfileAccess* profile = GetProfile() ? GetProfile() : &reader;
    for (ToolBarEntry& row : m_toolBarTable) {
        row.nSizeMode = profile->GetProfileIntText(kLayoutName, SizeKey("TBSize_Size", row.nToolBarId), row.nSizeMode);
        row.nRows = profile->GetProfileIntText(kLayoutName, SizeKey("TBSize_Row", row.nToolBarId), row.nRows);
        row.nColumns = profile->GetProfileIntText(kLayoutName, SizeKey("TBSize_Col", row.nToolBarId), row.nColumns);
    }
}

void CMainFrame::SaveToolBarSizes() {
    // Unlike loading, saving has no fallback reader: without the frame's own profile nothing is
    // written.
    CProfileAccess* profile = GetProfile();
    if (!profile) return;
    for (const ToolBarEntry& row : m_toolBarTable) {
        profile->WriteProfileIntText(kLayoutName, SizeKey("TBSize_Size", row.nToolBarId), row.nSizeMode);
        profile->WriteProfileIntText(kLayoutName, SizeKey("TBSize_Row", row.nToolBarId), row.nRows);
        profile->WriteProfileIntText(kLayoutName, SizeKey("TBSize_Col", row.nToolBarId), row.nColumns);
    }
}

int CMainFrame::GetToolBarTable(std::vector<ToolBarEntry>& table) const {
    table = m_toolBarTable;
    return static_cast<int>(table.size());
}

// Takes over sizes edited in a copy from GetToolBarTable. A nonzero status is handed straight back
// and changes nothing. All ids are compared before the first number is copied, so a table of
// another length or order is refused whole, never half applied. Only the table in memory changes
// here; the bars keep their shape and the profile is written by SaveToolBarSizes.
int CMainFrame::SetToolBarSizes(const std::vector<ToolBarEntry>& table, int status) {
    if (status) return status;
    if (table.size() != m_toolBarTable.size()) return 0;
    for (size_t i = 0; i < table.size(); ++i)
        if (table[i].nToolBarId != m_toolBarTable[i].nToolBarId) return 0;
    for (size_t i = 0; i < table.size(); ++i) {
        m_toolBarTable[i].nSizeMode = table[i].nSizeMode;
        m_toolBarTable[i].nRows = table[i].nRows;
        m_toolBarTable[i].nColumns = table[i].nColumns;
    }
    return 0;
}

// ---------------------------------------------------------------- creation

int CMainFrame::CreateControlBars() {
    // The hook is set before the first toolbar is loaded, so that it is in place for every bar
    // created below.
    SetCommandPictureHook(PictureOfCommand);
    m_arrCreatedBars.clear();
    // A table that is already filled is kept with its numbers; the profile is read only when the
    // table is built here.
    if (m_toolBarTable.empty()) {
        InitToolBarTable();
        LoadToolBarSizes();
    }
    for (int i = 0; i < kToolBarCount; ++i) {
        CToolBarEx& bar = m_wndToolBar[i];
        const ToolBarRow& row = kToolBars[i];
        if (!bar.CreateEx(this, TBSTYLE_FLAT, row.style, kBarBorders, static_cast<UINT>(row.id)) ||
            !bar.LoadToolBar(static_cast<UINT>(row.id)))
            return -1;
        m_arrCreatedBars.push_back(row.id);
        if (i == 0) {
            // The extended style makes the toolbar draw a separate arrow beside drop-down buttons;
            // the loop then marks undo and redo as such. A button that the loaded toolbar lacks
            // gives a negative index and is passed over.
            bar.GetToolBarCtrl().SetExtendedStyle(bar.GetToolBarCtrl().GetExtendedStyle() | TBSTYLE_EX_DRAWDDARROWS);
            for (UINT id : {CommandNumber(CommandId::EditUndo), CommandNumber(CommandId::EditRedo)})
                if (const int index = bar.CommandToIndex(id); index >= 0)
                    bar.SetButtonStyle(index, bar.GetButtonStyle(index) | TBBS_DROPDOWN);
        }
        // The edit toolbar's resource places two buttons that no command
        // stands behind yet; they stay out of sight, in the default set the
        // customise dialog's reset brings back and after a saved arrangement.
        const auto hideReserved = [&bar] {
            for (CommandId reserved : {CommandId::EditToolbarReserved1, CommandId::EditToolbarReserved2})
                bar.GetToolBarCtrl().HideButton(static_cast<int>(CommandNumber(reserved)), TRUE);
        };
        hideReserved();
        // The user's arrangement, labels and icon size from last time.
        if (i != kPunchToolBar) bar.InitCustomisation();
        hideReserved();
    }
    m_wndStatusBar.Init(this, 6, 6);
    if (!m_wndStatusBar.Create(this)) return -1;
    m_arrCreatedBars.push_back(static_cast<int>(kStatusBarId));

    m_nCurColor = -1;
    if (!m_wndColorBar.Create(this, LoadResString(kColorBarTitle, 0), kColorBarId, kColorBarStyle, kThreadColours,
                              m_pThreadColors))
        return -1;
    m_arrCreatedBars.push_back(static_cast<int>(kColorBarId));

    auto* propertyBar = new CPropertyBar(this);
    // The two pointers differ in meaning: m_pPropertyBar is the bar in use, m_pOwnPropertyBar
    // marks the one this frame allocated and has to delete. DestroyPropertyBarWindow deletes only
    // when they agree.
    m_pPropertyBar = m_pOwnPropertyBar = propertyBar;
    if (!propertyBar->CreateEx(this, 0, m_propBarState.dwBarStyle | m_propBarState.dwWindowStyle,
                               m_propBarState.rcBorders, kPropertyBarId)) {
        DestroyPropertyBar();
        return 0;
    }
    m_arrCreatedBars.push_back(static_cast<int>(kPropertyBarId));

    m_machineBarStorage = std::unique_ptr<CNcMachineBar, void (*)(CNcMachineBar*)>(new CNcMachineBar, DeleteMachineBar);
    CNcMachineBar* machine = m_machineBarStorage.get();
    if (!machine->CreateEx(this, TBSTYLE_FLAT, kMachineBarStyle, kBarBorders, kMachineBarId) ||
        !machine->CreateControls()) {
        // The window goes first, then the object. m_pMachineBar and the table's last row are
        // assigned only after both creation steps succeed, so neither is ever given the failed
        // bar.
        machine->DestroyWindow();
        m_machineBarStorage.reset();
        return 0;
    }
    m_pMachineBar = machine;
    m_toolBarTable.back().pBar = machine;
    m_arrCreatedBars.push_back(static_cast<int>(kMachineBarId));

    // The saved button layouts come back with the toolbar customisation,
    // which toolbar 4 never takes part in.
    CheckBarLayoutProfile();
    // Has to follow the assignment of the machine bar's table row, and has to precede the sizing
    // loop at the end, which uses the clamped counts and the fixed-size style set here.
    ApplyToolBarSizes();
    m_wndColorBar.SetBarStyle(m_wndColorBar.GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC);
    m_pPropertyBar->SetBarStyle(m_pPropertyBar->GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY);

    EnableDocking(CBRS_ALIGN_ANY);
    // First pass, giving these bars a default place in a dock. Toolbars 5, 6 and 8 are left out
    // because they are docked further down, each measured from the one before it.
    for (int i : {0, 1, 2, 3, 4, 7}) {
        m_wndToolBar[i].EnableDocking(CBRS_ALIGN_ANY);
        DockControlBar(&m_wndToolBar[i]);
    }
    m_wndColorBar.EnableDocking(CBRS_ALIGN_ANY);
    DockControlBar(&m_wndColorBar);
    for (CControlBar* bar : {static_cast<CControlBar*>(m_pPropertyBar), static_cast<CControlBar*>(machine)}) {
        // These two long bars may dock only at the top or bottom, while the toolbars and the
        // colour bar accept any side.
        bar->EnableDocking(CBRS_ORIENT_HORZ);
        DockControlBar(bar);
    }
    SetBarTitles(1);
    m_pPropertyBar->SetWindowText("");
    m_pPropertyBar->ShowPagePanel(nullptr, nullptr);
    // Remembers which group bar is on show. ShowPropertyPanel falls back on this number when the
    // bar reports no object panel, so it has to change together with the panel.
    m_nPanelGroup = CPropertyBar::kGroupPage;

    m_wndToolBar[1].EnableDocking(CBRS_ALIGN_ANY);
    DockControlBarBelow(&m_wndToolBar[3], &m_wndToolBar[1]);
    // The punching tools stand in a column of their own beside the others.
    {
        RecalcLayout(TRUE);
        CRect beside = KeptPlaceOf(&m_wndToolBar[1]);
        // Aims one pixel past the right edge of toolbar 1, clear of its column. With toolbar 1
        // kept at left 0 and 30 wide, the rectangle moves by 31 and starts at 31.
        beside.OffsetRect(beside.Width() + 1, 0);
        DockControlBar(&m_wndToolBar[4], AFX_IDW_DOCKBAR_LEFT, &beside);
    }
    // The chain runs from toolbar 0 to the machine bar to toolbar 2. Each call measures its second
    // argument, so that bar must already have its final place; swapping these two lines would
    // measure the machine bar too early.
    DockControlBarLeftOf(machine, &m_wndToolBar[0]);
    DockControlBarLeftOf(&m_wndToolBar[2], machine);
    // Same chaining for the lower bars: 6 is placed from 7, 5 from 6 and 8 from 5, with previous
    // moving along after each docking.
    CControlBar* previous = &m_wndToolBar[7];
    for (int i : {6, 5, 8}) {
        m_wndToolBar[i].EnableDocking(CBRS_ALIGN_ANY);
        DockControlBarLeftOf(&m_wndToolBar[i], previous);
        previous = &m_wndToolBar[i];
    }

    for (const ToolBarEntry& row : m_toolBarTable) {
        if (!row.pBar) continue;
        // Mode 1 asks for a number of rows and mode 2 for a number of columns. Any other mode, or
        // a count of zero, leaves the bar's wrapping alone.
        if (row.nSizeMode == 1 && row.nRows >= 1)
            row.pBar->GetToolBarCtrl().SetRows(row.nRows, TRUE, nullptr);
        else if (row.nSizeMode == 2)
            SetToolBarColumns(row.pBar, row.nColumns, 1);
    }
    RecalcLayout();
    return 0;
}

// Rows and columns are held to the bar's button count: a damaged profile
// must not ask a bar for thousands of rows.
void CMainFrame::ApplyToolBarSizes() {
    for (ToolBarEntry& row : m_toolBarTable) {
        // The machine bar is held to a single row whatever the profile says. This happens before
        // the null test, so the row is right even while no bar is attached to it.
        if (row.nToolBarId == static_cast<int>(kMachineBarId)) {
            row.nSizeMode = 1;
            row.nRows = 1;
            row.nColumns = 0;
        }
        if (!row.pBar) continue;
        const int buttons = row.pBar->GetToolBarCtrl().GetButtonCount();
        // For a bar of 12 buttons, a stored 5000 becomes 12 and a stored -3 becomes 0. The sizing
        // code takes 0 as no request.
        row.nRows = std::clamp(row.nRows, 0, buttons);
        row.nColumns = std::clamp(row.nColumns, 0, buttons);
        // Every bar explains its buttons, whatever its size mode.
        const DWORD size = row.nSizeMode != 0 ? CBRS_SIZE_FIXED : CBRS_SIZE_DYNAMIC;
        row.pBar->SetBarStyle(row.pBar->GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY | size);
    }
}

// Toolbars are wrapped by rows, so the column count is turned into the rows it needs. The last
// parameter is ignored. A column count below 1 is refused, which also keeps the division valid,
// and a bar with fewer than two buttons has nothing to wrap.
void CMainFrame::SetToolBarColumns(CToolBar* bar, int columns, int) {
    if (!bar || columns < 1) return;
    const int buttons = bar->GetToolBarCtrl().GetButtonCount();
    if (buttons < 2) return;
    const DWORD style = bar->GetBarStyle();
    // Only a bar with the fixed-size style and without the dynamic one is wrapped.
    // ApplyToolBarSizes gives the fixed style to rows with a nonzero size mode, so it has to run
    // first.
    if ((style & CBRS_SIZE_DYNAMIC) || !(style & CBRS_SIZE_FIXED)) return;
    // Division rounded up, so that a partly filled last row still counts: 10 buttons in 4 columns
    // give (10 + 3) / 4 = 3 rows.
    const int rows = (buttons + columns - 1) / columns;
    bar->GetToolBarCtrl().SetRows(rows, TRUE, nullptr);
}

namespace {
// The dock bar of the side the bar lies at, tested top, bottom, left, right.
UINT DockSideOf(const CControlBar* bar) {
    const DWORD style = bar->GetBarStyle();
    if (style & CBRS_ALIGN_TOP) return AFX_IDW_DOCKBAR_TOP;
    if (style & CBRS_ALIGN_BOTTOM) return AFX_IDW_DOCKBAR_BOTTOM;
    if (style & CBRS_ALIGN_LEFT) return AFX_IDW_DOCKBAR_LEFT;
    if (style & CBRS_ALIGN_RIGHT) return AFX_IDW_DOCKBAR_RIGHT;
    return 0;
}
}  // namespace


// Docks bar on the same side as other, aimed one pixel right of other's kept place: other at (40,
// 10) gives a target at (41, 10). The rectangle keeps other's size, so it says where to drop the
// bar and not how large it will be.
void CMainFrame::DockControlBarLeftOf(CControlBar* bar, CControlBar* other) {
    if (!bar || !other) return;
    // Brings the docks up to date first; otherwise KeptPlaceOf could measure positions from before
    // the last docking.
    RecalcLayout(TRUE);
    CRect rect = KeptPlaceOf(other);
    rect.OffsetRect(1, 0);
    DockControlBar(bar, DockSideOf(other), &rect);
}

// Works like DockControlBarLeftOf, but moves the target down by one pixel instead of right.
void CMainFrame::DockControlBarBelow(CControlBar* bar, CControlBar* other) {
    if (!bar || !other) return;
    RecalcLayout(TRUE);
    CRect rect = KeptPlaceOf(other);
    rect.OffsetRect(0, 1);
    DockControlBar(bar, DockSideOf(other), &rect);
}

// ---------------------------------------------------------------- layout in the profile

void CMainFrame::CheckBarLayoutProfile() {
    const CString summary = LayoutSection("-Summary");
    const int n = GetProfileInt(summary, "Bars", 0);
    int count = 0;
    for (int k = 0; k < n; ++k) {
        char suffix[32];
        std::snprintf(suffix, sizeof suffix, "-Bar%d", k);
        if (GetProfileInt(LayoutSection(suffix), "BarID", 0) <= 0) break;
        ++count;
    }
    if (count != n) WriteProfileInt(summary, "Bars", count);
}

void CMainFrame::LoadBarLayout() {
    CheckBarLayoutProfile();
    LoadBarState(kLayoutName);
}

void CMainFrame::SaveBarLayout() {
    CDockState state;
    for (CControlBar* bar : m_listControlBars) {
        // Floating docks are left out of the saved list; the other docks and the bars themselves
        // go in.
        if (bar->IsDockBar() && static_cast<CDockBar*>(bar)->IsFloatingDock()) continue;
        CControlBarInfo info;
        bar->GetBarInfo(&info);
        // A bar with ID 0 must not be saved: CheckBarLayoutProfile stops at the first BarID that
        // is not positive and would cut off all bars stored after it.
        if (info.m_nBarID != 0) state.m_arrBarInfo.push_back(info);
    }
    state.SaveState(kLayoutName);
}

// Gives the bar's place in creation order, or -1 for one not created. After a full start toolbars
// 0 to 8 hold places 0 to 8, followed by the status bar at 9, colour bar at 10, property bar at 11
// and machine bar at 12.
int CMainFrame::FindBarIndex(int id) const {
    const auto it = std::find(m_arrCreatedBars.begin(), m_arrCreatedBars.end(), id);
    return it == m_arrCreatedBars.end() ? -1 : static_cast<int>(it - m_arrCreatedBars.begin());
}

int CMainFrame::IsBarVisible(int id) const {
    if (static_cast<UINT>(id) == kStatusBarId) return Shown(&m_wndStatusBar) ? 1 : 0;
    return Shown(GetControlBar(static_cast<UINT>(id))) ? 1 : 0;
}

// ---------------------------------------------------------------- titles

void CMainFrame::SetBarTitles(int first) {
    auto title = [this, first](CControlBar* bar, UINT stringId) {
        if (!bar || !bar->GetSafeHwnd()) return;
        const CString text = LoadResString(stringId, 0);
        if (first) {
            bar->SetWindowText(text);
            return;
        }
        CFrameWnd* frame = bar->GetParentFrame();
        if (frame) frame->RecalcLayout();
        bar->SetWindowText(text);
        if (CWnd* parent = bar->GetParent()) parent->SetWindowText(text);
        // For a docked bar the parent frame is this main frame, whose caption must not be replaced
        // by a toolbar's title.
        if (frame && frame != this) frame->SetWindowText(text);
    };
    for (int i = 0; i < kToolBarCount; ++i) title(&m_wndToolBar[i], static_cast<UINT>(kToolBars[i].titleId));
    title(&m_wndColorBar, kColorBarTitle);
    if (m_pMachineBar && m_pMachineBar->GetSafeHwnd()) {
        if (!first) RecalcLayout();
        m_pMachineBar->SetTitle(CNcMachineBar::kTitle);
    }
}

// ---------------------------------------------------------------- showing and hiding

void CMainFrame::ResetBarVisibility() {
    m_bRulerShown = m_bStatusBarShown = m_bPropertyBarShown = m_bMachineBarShown = m_bColorBarShown = 1;
    std::fill(std::begin(m_bToolBarShown), std::end(m_bToolBarShown), 1);
}

// Hiding records what is on screen, and showing restores that record instead of turning everything
// on. The calls therefore belong in pairs: a second hide without a show between them would record
// the bars as hidden, and the next show would bring none back.
void CMainFrame::ShowAllBars(int show, int delay) {
    auto* child = dynamic_cast<CChildFrame*>(MDIGetActive());
    CControlBar* property = m_pPropertyBar && m_pPropertyBar->GetSafeHwnd() ? m_pPropertyBar : nullptr;
    CControlBar* machine = m_pMachineBar && m_pMachineBar->GetSafeHwnd() ? m_pMachineBar : nullptr;
    auto setBar = [this, delay](CControlBar* bar, int visible) {
        if (bar && bar->GetSafeHwnd()) ShowControlBar(bar, visible ? TRUE : FALSE, delay ? TRUE : FALSE);
    };
    if (!show) {
        // All states are read before the first bar is hidden, since the flags come from the live
        // windows.
        m_bRulerShown = child ? child->IsRulerShown() : 0;
        m_bStatusBarShown = Shown(&m_wndStatusBar) ? 1 : 0;
        for (int i = 0; i < kToolBarCount; ++i) m_bToolBarShown[i] = Shown(&m_wndToolBar[i]) ? 1 : 0;
        m_bPropertyBarShown = Shown(property) ? 1 : 0;
        m_bMachineBarShown = Shown(machine) ? 1 : 0;
        m_bColorBarShown = Shown(&m_wndColorBar) ? 1 : 0;
        if (child && m_bRulerShown) child->SendMessage(WM_COMMAND, CommandNumber(CommandId::ViewRulers));
        if (m_wndStatusBar.GetSafeHwnd()) m_wndStatusBar.ShowWindow(SW_HIDE);
        for (CToolBarEx& bar : m_wndToolBar) setBar(&bar, 0);
        setBar(property, 0);
        setBar(machine, 0);
        setBar(&m_wndColorBar, 0);
        RecalcLayout();
        return;
    }
    // The rulers command is sent only when the active child's state differs from the recorded one,
    // because it switches the state over and would otherwise undo a correct one.
    if (child && (child->IsRulerShown() ? 1 : 0) != m_bRulerShown) child->SendMessage(WM_COMMAND, CommandNumber(CommandId::ViewRulers));
    if (m_wndStatusBar.GetSafeHwnd()) m_wndStatusBar.ShowWindow(m_bStatusBarShown ? SW_SHOWNA : SW_HIDE);
    for (int i = 0; i < kToolBarCount; ++i) setBar(&m_wndToolBar[i], m_bToolBarShown[i]);
    setBar(property, m_bPropertyBarShown);
    setBar(machine, m_bMachineBarShown);
    setBar(&m_wndColorBar, m_bColorBarShown);
    RecalcLayout();
}

// ---------------------------------------------------------------- property bar

void CMainFrame::InitPropertyBarState(int full) {
    PropertyBarState& s = m_propBarState;
    s.rcBorders = kBarBorders;
    s.dwWindowStyle = 0x50000000;
    s.dwBarStyle = 0x402832;
    s.bRecorded = 0;
    if (!full) return;
    // One bar for the program's life: a kind change replaces its panel in
    // the same window, so its place (floating, docked at the top or the
    // bottom, hidden) stays as the user left it and the saved layout brings
    // it back at the next start. Nothing is recorded around panel changes.
    s.bDisabled = 1;
    s.bNeverFloat = 0;
    s.bRecreate = 1;
    s.bOffsetMeasured = 0;
    s.nFloatOffsetX = s.nFloatOffsetY = 0;
    s.info = CControlBarInfo{};
}

// Needs the bar's window to be alive, since position, borders and visibility are read from it. A
// disabled state records nothing.
void CMainFrame::SavePropertyBarState() {
    PropertyBarState& s = m_propBarState;
    if (s.bDisabled || !m_pPropertyBar || !m_pPropertyBar->GetSafeHwnd()) return;
    CPropertyBar* bar = m_pPropertyBar;
    InitPropertyBarState(0);
    s.bRecorded = 1;
    if (!Shown(bar)) s.dwWindowStyle &= ~WS_VISIBLE;
    s.rcBorders = bar->GetBorders();
    bar->GetBarInfo(&s.info);
    CRect rect;
    bar->GetWindowRect(&rect);
    s.info.m_pointPos = rect.TopLeft();
    if (bar->IsFloating()) {
        s.info.m_bFloating = s.info.m_bHorz = s.info.m_bDockBar = TRUE;
    } else {
        s.info.m_bFloating = FALSE;
    }
    if (!s.bOffsetMeasured) {
        // Where a bar floated at a point really lies: the mini frame's
        // caption and edges move it.
        CRect floated = rect;
        if (!s.bNeverFloat) {
            const BOOL visible = s.info.m_bVisible;
            // A visible bar is hidden while it is floated for the measurement, so that the trial
            // placement is not seen.
            if (visible) bar->DelayShow(FALSE);
            FloatControlBar(bar, s.info.m_pointPos, CBRS_ALIGN_TOP);
            bar->GetWindowRect(&floated);
            if (visible) bar->DelayShow(TRUE);
        }
        // The offset is the requested point minus the point reached. A bar asked to float at x =
        // 200 that lies at 208 gives -8, and RestorePropertyBarPlacement then asks for 192 to land
        // on 200. With bNeverFloat the two points are equal and the offset is 0.
        s.nFloatOffsetX = s.info.m_pointPos.x - floated.left;
        s.nFloatOffsetY = s.info.m_pointPos.y - floated.top;
        s.bOffsetMeasured = 1;
    }
}

// The common tail of every removal: out of the bar list, recorded, the
// window (or the mini frame it floats in) destroyed, the object deleted.
void CMainFrame::DestroyPropertyBarWindow() {
    CPropertyBar* bar = m_pPropertyBar;
    if (!bar) return;
    RemoveControlBar(bar);
    SavePropertyBarState();
    if (bar->GetSafeHwnd()) {
        CFrameWnd* parent = bar->GetParentFrame();
        if (parent && parent != this) {
            parent->DestroyWindow();
            // Destroying the mini frame normally takes the bar's window with it as a child; this
            // catches a window that is still there.
            if (bar->GetSafeHwnd()) bar->DestroyWindow();
        } else {
            bar->DestroyWindow();
        }
    }
    m_pPropertyBar = nullptr;
    // A bar that came from outside is only detached: its window is gone, but the object stays with
    // its owner.
    if (bar == m_pOwnPropertyBar) {
        m_pOwnPropertyBar = nullptr;
        delete bar;
    }
    if (GetSafeHwnd()) RecalcLayout();
}

void CMainFrame::DestroyPropertyBar() { DestroyPropertyBarWindow(); }

// Makes the window again from the recorded styles and borders. It returns 1 also when there is
// nothing to do: state disabled, nothing recorded, or a live window. Position and docking are left
// to RestorePropertyBarPlacement.
int CMainFrame::CreatePropertyBar() {
    PropertyBarState& s = m_propBarState;
    if (s.bDisabled || !s.bRecorded) return 1;
    if (m_pPropertyBar && m_pPropertyBar->GetSafeHwnd()) return 1;
    bool made = false;
    if (!m_pPropertyBar) {
        m_pPropertyBar = m_pOwnPropertyBar = new CPropertyBar(this);
        made = true;
    }
    DWORD style = s.dwBarStyle | s.dwWindowStyle;
    // A docked bar is made hidden and shows once it is docked again.
    if (s.info.m_bVisible && !s.info.m_bFloating) style &= ~WS_VISIBLE;
    if (GetSafeHwnd() && m_pPropertyBar->CreateEx(this, 0, style, s.rcBorders, kPropertyBarId)) {
        AddControlBar(m_pPropertyBar);
        return 1;
    }
    // Only an object allocated in this call is removed on failure; one that was there before
    // stays.
    if (made) DestroyPropertyBarWindow();
    return 0;
}

// With create at 0 this is a plain lookup. A bar that cannot be given a window is destroyed again,
// so the result is then null and not a bar without a window.
CPropertyBar* CMainFrame::EnsurePropertyBar(int create) {
    if (m_propBarState.bDisabled) return nullptr;
    if (!m_pPropertyBar && create) {
        m_pPropertyBar = m_pOwnPropertyBar = new CPropertyBar(this);
        const DWORD style = m_propBarState.dwBarStyle | m_propBarState.dwWindowStyle;
        if (GetSafeHwnd() && m_pPropertyBar->CreateEx(this, 0, style, m_propBarState.rcBorders, kPropertyBarId))
            AddControlBar(m_pPropertyBar);
        else
            DestroyPropertyBarWindow();
    }
    return m_pPropertyBar;
}

// Returns 1 when the bar already suits the request, was rebuilt for it, or is outside this
// mechanism (disabled or not owned). Returns 0 when a change would be needed but recreate is 0,
// when the group is above 3, or when rebuilding leaves no bar.
int CMainFrame::ShowPropertyPanel(int group, CObject* object, int recreate) {
    if (m_propBarState.bDisabled) return 1;
    CPropertyBar* bar = EnsurePropertyBar(0);
    if (!bar) return recreate && EnsurePropertyBar(1) ? 1 : 0;
    // A bar handed to the frame from outside is never taken down.
    if (bar != m_pOwnPropertyBar) return 1;
    int shownGroup = 0, shownKind = -1;
    const CBarPanelTarget* shown = bar->GetActivePanel(shownGroup, shownKind);
    // A bar without an object panel shows the group bar asked for last.
    if (!shown && shownGroup == 0) shownGroup = m_nPanelGroup;
    if (group > 3) return 0;
    const auto* shape = dynamic_cast<const CSpecialShape*>(object);
    const int shapeKind = shape ? shape->m_nKind : -1;
    if (shownGroup == group) {
        if (group != 0) return 1;
        // Group 0 is the object panel, so the object's type has to match too. Special shapes all
        // share one type, so their kind decides as well: a panel opened for kind 3 does not serve
        // a shape of kind 5.
        if (shownKind != -1 && object && GetObjectType(object) == shownKind &&
            (shownKind != kSpecialShapeType || shapeKind == m_nPanelShapeKind))
            return 1;
    }
    if (!recreate) return 0;
    // The panel made next shows this request.
    m_nPanelShapeKind = shapeKind;
    m_nPanelGroup = group;
    DestroyPropertyBar();
    CreatePropertyBar();
    return m_pPropertyBar ? 1 : 0;
}

int CMainFrame::ShowPropertyPanelForType(int group, int type, int recreate) {
    // A type stands for its default object from the parameter set; -1 means no object. With group
    // 0 and no object, the match test in ShowPropertyPanel cannot succeed, so a panel is never
    // taken as already right.
    CObject* object = type == -1 ? nullptr : GetObjectParams().GetDefaultObject(type);
    return ShowPropertyPanel(group, object, recreate);
}

int CMainFrame::RestorePropertyBarPlacement() {
    const PropertyBarState& s = m_propBarState;
    if (!s.bRecorded || !m_pPropertyBar || !m_pPropertyBar->GetSafeHwnd()) return 1;
    CPropertyBar* bar = m_pPropertyBar;
    bar->EnableDocking(CBRS_ORIENT_HORZ);
    CPoint pos = s.info.m_pointPos;
    if (s.bOffsetMeasured) pos.Offset(s.nFloatOffsetX, s.nFloatOffsetY);
    // Even a bar that was docked is floated at its recorded point first and docked afterwards.
    if (!s.bNeverFloat) FloatControlBar(bar, pos, CBRS_ALIGN_TOP);
    if (!s.info.m_bFloating || s.bNeverFloat) {
        // CreatePropertyBar makes a docked bar hidden, so a bar recorded as visible is shown here,
        // without activating it, before it docks.
        if (s.info.m_bVisible) bar->ShowWindow(SW_SHOWNA);
        DockControlBar(bar);
    }
    return 1;
}
