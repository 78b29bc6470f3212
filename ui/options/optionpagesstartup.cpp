// The start-up, input/output and keyboard-shortcut pages of the options.
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cmath>

#include "foundation/profileaccess.h"
#include "foundation/restext.h"
#include "foundation/units.h"
#include "platform/win/dialogs/ddx.h"
#include "platform/win/menu.h"
#include "platform/win/winapp.h"
#include "shell/shortcuts.h"
#include "ui/threads/colorneedledlg.h"
#include "ui/options/optionpages.h"
#include "ui/controls/toolbarex.h"

namespace {

// ---------------------------------------------------------------- start-up

constexpr int kIdInitialTool = 1231, kIdTempZoom = 1232, kIdDocParams = 1281, kIdRepeat = 1282;
constexpr int kIdToolBars = 1338, kIdAutoLayout = 1008, kIdRowLayout = 1009, kIdColumnLayout = 1010;
constexpr int kIdRows = 1339, kIdColumns = 1340, kIdCustomize = 1370;
constexpr int kIdPhysical = 1644, kIdBuffer = 1645, kIdPercent = 1646;
// The order gives the combo index, which is stored one higher: string 4028 is index 0 and is kept
// as nOperationNum 1. Reordering the list would change what stored numbers select.
constexpr int kInitialTools[] = {4028, 4029, 4030, 3612, 3613, 3611, 4031, 4032};
// Here the combo index is stored unchanged in nTempZoom, so the order matters in the same way.
constexpr int kTempZoomTools[] = {4280, 4311, 4312, 4313};
// The layout of this tool bar cannot be edited on the page; UpdateToolBarControls disables the
// layout controls for it.
constexpr int kMachineToolBar = 4295;
constexpr double kMaxRowsColumns = 16;
constexpr const char* kInitSection = "SYSPARA_INIT";
constexpr const char* kBufferKey = "TotalBufLen";

// ---------------------------------------------------------------- input/output

constexpr int kIdOpenLast = 1119, kIdRecentFiles = 1230, kIdJumpNumForCut = 1229, kIdLowSpeed = 1232;
constexpr int kIdStopToChangeColor = 1290, kIdColorNeedleTable = 1235, kIdDelayOne = 1675, kIdDelayTwo = 1676;
constexpr int kIdDstSequinMode = 1379, kIdPatSequinMode = 1383;

// ---------------------------------------------------------------- shortcuts

constexpr int kIdCategories = 1310, kIdCommands = 1314, kIdDescription = 1276, kIdEditor = 1311;
constexpr int kIdCurrentKeys = 1315, kIdKeyEdit = 1316, kIdCtrl = 1317, kIdAlt = 1318, kIdShift = 1319;
constexpr int kIdAssign = 1312, kIdRemove = 1313, kIdReset = 1320, kIdZoomAtCursor = 1321;
constexpr int kIdSameShortcut = 33053;
constexpr UINT kShortcutMenu = 129;  // the design windows' menu
// The position matches an entry's nTarget, 0 to 2, which ShowEditor uses as the row to select.
constexpr const char* kEditors[] = {"Main", "Draw", "Edit Stitch"};

// A command's short name: the part of its text after the line break, else
// its item in the design windows' menu.
CString ShortcutCommandName(int command) {
    CString name = LoadResString(static_cast<UINT>(command), 2);
    if (!name.IsEmpty()) return name;
    CMenu menu;
    // The menu is loaded for this one lookup and freed on return. The two calls on the text run
    // only if the command was found in the menu.
    if (menu.LoadMenu(kShortcutMenu) && menu.GetMenuString(static_cast<UINT>(command), name, MF_BYCOMMAND) > 0) {
        StripAccelerator(name);
        RemoveMnemonic(name);
    }
    return name;
}

void EnableStartupItem(CWnd* page, int id, bool on) {
    if (CWnd* w = page->GetDlgItem(id)) w->EnableWindow(on ? TRUE : FALSE);
}

// sysconf answers -1 when it does not know a value; that becomes 0, which the callers treat as
// "size unknown". The cast widens the first factor before the multiplication, so 1048576 pages of
// 4096 bytes give 4294967296 even where long has 32 bits.
long long SystemPhysicalMemory() {
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long size = sysconf(_SC_PAGE_SIZE);
    return pages > 0 && size > 0 ? static_cast<long long>(pages) * size : 0;
}

}  // namespace

// ================================================================ start-up

long long (*COptionInitPage::s_pfnPhysicalMemory)() = &SystemPhysicalMemory;

// The range entry covers the three layout buttons, 1008 to 1010. Their ids must stay consecutive
// and in this order, because OnLayoutMode takes the distance from the first one as the layout
// mode.
BEGIN_MESSAGE_MAP(COptionInitPage, CBasePage)
ON_CBN_SELCHANGE(kIdToolBars, &COptionInitPage::OnSelectToolBar)
ON_COMMAND_RANGE(kIdAutoLayout, kIdColumnLayout, &COptionInitPage::OnLayoutMode)
ON_EN_CHANGE(kIdRows, &COptionInitPage::OnRowsChange)
ON_EN_CHANGE(kIdColumns, &COptionInitPage::OnColumnsChange)
ON_BN_CLICKED(kIdCustomize, &COptionInitPage::OnCustomizeToolBar)
ON_EN_CHANGE(kIdPercent, &COptionInitPage::OnMemoryPercentChange)
END_MESSAGE_MAP()

COptionInitPage::COptionInitPage()
    : CBasePage(IDD),
      m_nOperationIndex(g_initSettings.nOperationNum - 1),
      m_nTempZoom(g_initSettings.nTempZoom),
      m_bDocCfgObj(g_initSettings.bDocCfgObj),
      m_bDrawDuplication(g_initSettings.bDrawDuplication) {}

// Goes through a replaceable function pointer; with a null pointer the size counts as unknown, the
// same as a result of 0.
long long COptionInitPage::PhysicalMemory() { return s_pfnPhysicalMemory ? s_pfnPhysicalMemory() : 0; }

// Turns a percentage of the physical memory into a buffer size in bytes. With 1000000000 bytes, 25
// percent gives 250000000, provided that is not below kMinBuffer. With 8589934592 bytes, 50
// percent gives 4294967296, which the last step cuts to 2147483647.
long long COptionInitPage::BufferOfPercent(double percent, long long physical) {
    // Without a known memory size the buffer keeps its least size.
    if (physical <= 0) return kMinBuffer;
    long long size = std::llround(static_cast<double>(physical) * percent * 0.01);
    // The least size is tested first, so on a machine with less memory than kMinBuffer the result
    // is kMinBuffer and not the memory size.
    if (size < kMinBuffer) size = kMinBuffer;
    else if (size > physical) size = physical;
    // The profile keeps an int: more would read back negative.
    return std::min<long long>(size, INT_MAX);
}

// Brings a size from the profile into the allowed range. The upper limit applies only if the
// memory size is known; with 0 the stored size is kept as long as it reaches kMinBuffer.
long long COptionInitPage::StoredBuffer(long long stored, long long physical) {
    long long size = stored;
    if (size < kMinBuffer) size = kMinBuffer;
    else if (physical > 0 && size > physical) size = physical;
    return size;
}

// The reverse of BufferOfPercent, rounded to a whole percentage: 268435456 bytes of 1073741824
// give 25, again provided kMinBuffer is not larger. An unknown memory size gives 100 and avoids
// the division by zero.
int COptionInitPage::PercentOfBuffer(long long stored, long long physical) {
    const long long size = StoredBuffer(stored, physical);
    if (physical <= 0) return 100;
    // The cap is needed when kMinBuffer exceeds the physical memory, as the quotient would then be
    // above 100.
    return std::min(static_cast<int>(std::llround(static_cast<double>(size) * 100.0 / physical)), 100);
}

// Formats a byte count as kilobytes with thousands separators, followed by the unit taken from the
// template text. A remainder below 1024 bytes is dropped, and a negative count shows as 0.
CString COptionInitPage::KiloText(long long bytes, const CString& unitTemplate) {
    std::string digits = std::to_string(std::max(bytes, 0LL) / 1024);
    // Commas go in from the right, so earlier positions remain valid. 1264196608 bytes are 1234567
    // K: the first comma goes in at 4, the next at 1, giving 1,234,567. Stopping at 0 prevents a
    // leading comma for numbers such as 123.
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(static_cast<size_t>(at), ",");
    // Keeps the template from its first K to the end as the unit; a template without a K gets the
    // fixed text instead.
    const int k = unitTemplate.Find('K');
    return CString(digits.c_str()) + " " + (k >= 0 ? unitTemplate.Mid(k) : CString("K Bytes"));
}

// The rows, columns and memory percentage are absent here: their own handlers and OnOK read them
// from the edits.
void COptionInitPage::DoDataExchange(CDataExchange* pDX) {
    CBasePage::DoDataExchange(pDX);
    DDX_CBIndex(pDX, kIdInitialTool, m_nOperationIndex);
    DDX_CBIndex(pDX, kIdTempZoom, m_nTempZoom);
    DDX_Check(pDX, kIdDocParams, m_bDocCfgObj);
    DDX_Check(pDX, kIdRepeat, m_bDrawDuplication);
}

BOOL COptionInitPage::OnInitDialog() {
    // The page edits its own table of tool bars; the frame gets it back in OnOK. Without a main
    // frame the table is not filled from here.
    if (CMainFrame* frame = GetMainFrame()) frame->GetToolBarTable(m_toolBars);
    // Both combo boxes must have their rows before the base OnInitDialog, where the stored indexes
    // are put into the controls; an index cannot be selected in an empty list.
    if (auto* tools = static_cast<CComboBox*>(GetDlgItem(kIdInitialTool)))
        for (int id : kInitialTools) tools->AddString(LoadResString(id, 0));
    if (auto* zooms = static_cast<CComboBox*>(GetDlgItem(kIdTempZoom)))
        for (int id : kTempZoomTools) zooms->AddString(LoadResString(id, 0));
    CBasePage::OnInitDialog();
    if (auto* bars = static_cast<CComboBox*>(GetDlgItem(kIdToolBars))) {
        for (const CMainFrame::ToolBarEntry& row : m_toolBars) bars->AddString(LoadResString(row.nTitleId, 0));
        bars->SetCurSel(0);
    }
    double none = 0;
    SetUpGeneralEdit(this, kIdRows, m_editRows, 0, kMaxRowsColumns, 1, 0, &none);
    SetUpGeneralEdit(this, kIdColumns, m_editColumns, 0, kMaxRowsColumns, 1, 0, &none);
    // Replaces the zeros from the setup with the first tool bar's own rows and columns.
    ShowToolBar();
    // The template's text has to be read before the control is overwritten with the memory size a
    // few lines below, because it supplies the unit for both size texts.
    GetDlgItemText(kIdPhysical, m_strUnit);
    m_nPhysical = PhysicalMemory();
    CProfileAccess profile;
    const long long stored = profile.GetProfileIntText(kInitSection, kBufferKey, static_cast<int>(kMinBuffer));
    m_dPercent = PercentOfBuffer(stored, m_nPhysical);
    SetDlgItemText(kIdPhysical, KiloText(m_nPhysical, m_strUnit));
    SetUpGeneralEdit(this, kIdPercent, m_editPercent, 0, 100, 1, 0, &m_dPercent);
    // The size in force, not the one the rounded percentage would give.
    SetDlgItemText(kIdBuffer, KiloText(StoredBuffer(stored, m_nPhysical), m_strUnit));
    UpdateToolBarControls();
    // Set last, so that change messages raised while the controls are being filled do not reach
    // the table or the buffer text.
    m_bReady = 1;
    return TRUE;
}

// Gives a pointer into m_toolBars, so the handlers change the page's table directly. The pointer
// holds only as long as the table is not resized. It is null without a valid selection, and
// callers have to test for that.
CMainFrame::ToolBarEntry* COptionInitPage::SelectedToolBar() {
    auto* bars = static_cast<CComboBox*>(GetDlgItem(kIdToolBars));
    const int sel = bars ? bars->GetCurSel() : -1;
    return sel >= 0 && sel < static_cast<int>(m_toolBars.size()) ? &m_toolBars[static_cast<size_t>(sel)] : nullptr;
}

void COptionInitPage::ShowToolBar() {
    const CMainFrame::ToolBarEntry* row = SelectedToolBar();
    const int mode = row ? row->nSizeMode : 0;
    // The clamp keeps the button id inside the group whatever mode is stored: mode 2 checks 1010,
    // and a stored 5 would check 1010 too.
    CheckRadioButton(kIdAutoLayout, kIdColumnLayout, kIdAutoLayout + std::clamp(mode, 0, 2));
    m_editRows.SetInt(row ? row->nRows : 0);
    m_editColumns.SetInt(row ? row->nColumns : 0);
}

void COptionInitPage::UpdateToolBarControls() {
    const CMainFrame::ToolBarEntry* row = SelectedToolBar();
    // No selection is treated like the fixed tool bar. That also protects the two lines below,
    // where !machine is tested before row is used.
    const bool machine = !row || row->nToolBarId == kMachineToolBar;
    for (int id = kIdAutoLayout; id <= kIdColumnLayout; ++id) EnableStartupItem(this, id, !machine);
    // Rows can be edited only in mode 1 and columns only in mode 2; in mode 0 both are disabled.
    EnableStartupItem(this, kIdRows, !machine && row->nSizeMode == 1);
    EnableStartupItem(this, kIdColumns, !machine && row->nSizeMode == 2);
}

void COptionInitPage::OnSelectToolBar() {
    if (!m_bReady || m_bBusy) return;
    // ShowToolBar writes to the rows and columns edits. The busy flag makes their change handlers
    // return, so that loading one value does not store a half-loaded state into the newly selected
    // tool bar.
    m_bBusy = 1;
    ShowToolBar();
    UpdateToolBarControls();
    m_bBusy = 0;
}

// The mode is the button's distance from the first one, so 1009 gives 1. The frame's tool bars are
// not touched before OnOK.
void COptionInitPage::OnLayoutMode(UINT id) {
    if (!m_bReady || m_bBusy) return;
    m_bBusy = 1;
    if (CMainFrame::ToolBarEntry* row = SelectedToolBar()) row->nSizeMode = static_cast<int>(id) - kIdAutoLayout;
    UpdateToolBarControls();
    m_bBusy = 0;
}

void COptionInitPage::OnRowsChange() {
    if (!m_bReady || m_bBusy) return;
    m_bBusy = 1;
    // Rounds the typed number to a whole count and keeps it in the page's table. The busy flag
    // stops the handler from being entered again through its own change.
    if (CMainFrame::ToolBarEntry* row = SelectedToolBar()) row->nRows = RoundToNearest(m_editRows.GetWindowDouble());
    m_bBusy = 0;
}

void COptionInitPage::OnColumnsChange() {
    if (!m_bReady || m_bBusy) return;
    m_bBusy = 1;
    if (CMainFrame::ToolBarEntry* row = SelectedToolBar())
        row->nColumns = RoundToNearest(m_editColumns.GetWindowDouble());
    m_bBusy = 0;
}

// Works on the tool bar itself and not on the page's table, so this does not wait for OnOK.
// Nothing happens without a selection or if the bar is not a CToolBarEx.
void COptionInitPage::OnCustomizeToolBar() {
    const CMainFrame::ToolBarEntry* row = SelectedToolBar();
    if (auto* bar = row ? dynamic_cast<CToolBarEx*>(row->pBar) : nullptr) bar->Customize();
}

// Only previews the size for the typed percentage; the profile is written in OnOK.
void COptionInitPage::OnMemoryPercentChange() {
    if (!m_bReady) return;
    SetDlgItemText(kIdBuffer, KiloText(BufferOfPercent(m_editPercent.GetWindowDouble(), m_nPhysical), m_strUnit));
}

void COptionInitPage::OnOK() {
    if (GetSafeHwnd() && !UpdateData(TRUE)) return;
    // Undoes the constructor's minus one. A combo without a selection has index -1 and is stored
    // as 0, which becomes -1 again the next time the page is built.
    g_initSettings.nOperationNum = m_nOperationIndex + 1;
    g_initSettings.nTempZoom = m_nTempZoom;
    g_initSettings.bDocCfgObj = m_bDocCfgObj;
    g_initSettings.bDrawDuplication = m_bDrawDuplication;
    if (CMainFrame* frame = GetMainFrame()) frame->SetToolBarSizes(m_toolBars, 0);
    // The percentage edit and m_nPhysical are set up in OnInitDialog. A page that was never shown
    // has neither, so it leaves the stored buffer size alone.
    if (GetSafeHwnd()) {
        m_dPercent = m_editPercent.GetWindowDouble();
        // The work buffer's size is read at the next start.
        CProfileAccess profile;
        profile.SetStartupComplete(true);
        // The cast to int loses nothing, because BufferOfPercent never returns more than INT_MAX.
        profile.WriteProfileIntText(kInitSection, kBufferKey,
                                    static_cast<int>(BufferOfPercent(m_dPercent, m_nPhysical)));
    }
    CBasePage::OnOK();
}

// ================================================================ input/output

BEGIN_MESSAGE_MAP(COptionIOPage, CBasePage)
ON_BN_CLICKED(kIdStopToChangeColor, &COptionIOPage::OnStopToChangeColor)
ON_BN_CLICKED(kIdDelayOne, &COptionIOPage::OnDelayOne)
ON_BN_CLICKED(kIdDelayTwo, &COptionIOPage::OnDelayTwo)
ON_BN_CLICKED(kIdColorNeedleTable, &COptionIOPage::OnColorNeedleTable)
END_MESSAGE_MAP()

COptionIOPage::COptionIOPage()
    : CBasePage(IDD),
      m_io(g_ioSettings),
      m_dRecentFiles(g_ioSettings.nRecentFileListNum),
      m_dJumpNumForCut(g_ioSettings.nJumpNumForCut) {}

// Most values go straight into the page's copy of the settings. The recent-file and jump counts
// use separate double members, which OnOK rounds into the copy. The delay choice is not exchanged
// here; its two handlers set it.
void COptionIOPage::DoDataExchange(CDataExchange* pDX) {
    CBasePage::DoDataExchange(pDX);
    DDX_Check(pDX, kIdOpenLast, m_io.bOpenLastFile);
    DDX_Text(pDX, kIdRecentFiles, m_dRecentFiles);
    DDX_Check(pDX, 1116, m_io.bIDTape);
    DDX_Check(pDX, 1117, m_io.bColorLayer);
    DDX_Check(pDX, 1118, m_io.bMergeNewLayer);
    DDX_Text(pDX, kIdJumpNumForCut, m_dJumpNumForCut);
    DDX_Check(pDX, 1121, m_io.bDelBorerJump);
    DDX_Check(pDX, 1291, m_io.bChgSameColToStop);
    DDX_Check(pDX, kIdStopToChangeColor, m_io.bStopToChgColor);
    DDX_Check(pDX, 1120, m_io.bUnChgCurDocWhenSaveAsTape);
    DDX_Check(pDX, 1122, m_io.dpAutoRpm_bAutoAdj);
    DDX_Check(pDX, 1123, m_io.bSpeedUpAfterBorerInHiraoka);
    DDX_Check(pDX, 1124, m_io.bQuiltSZ_DAT_Binary);
    DDX_Radio(pDX, kIdDstSequinMode, m_io.iDstSequinCodeMode);
    DDX_Radio(pDX, kIdPatSequinMode, m_io.iPatSequinCodeMode);
    DDX_Text(pDX, kIdLowSpeed, m_io.dLowSpeed_PS_PAT);
}

BOOL COptionIOPage::OnInitDialog() {
    CBasePage::OnInitDialog();
    // The colour table can be opened only while bStopToChgColor is off; OnStopToChangeColor keeps
    // to the same rule.
    EnableStartupItem(this, kIdColorNeedleTable, !m_io.bStopToChgColor);
    // The two buttons stand for the values 1 and 0. If the settings held something else, neither
    // would be checked.
    CheckDlgButton(kIdDelayOne, m_io.iDelaySum == 1 ? 1 : 0);
    CheckDlgButton(kIdDelayTwo, m_io.iDelaySum == 0 ? 1 : 0);
    SetUpGeneralEdit(this, kIdRecentFiles, m_editRecent, 0, kMaxRecentFiles, 1, 0, &m_dRecentFiles);
    return TRUE;
}

// Flips the member without asking the check box, so the two must start in step, as they do once
// the box has been loaded from the member.
void COptionIOPage::OnStopToChangeColor() {
    m_io.bStopToChgColor = m_io.bStopToChgColor ? 0 : 1;
    EnableStartupItem(this, kIdColorNeedleTable, !m_io.bStopToChgColor);
}

// Sets the value and both check marks by hand, which makes the two buttons exclude each other.
// OnDelayTwo is the counterpart for 0.
void COptionIOPage::OnDelayOne() {
    m_io.iDelaySum = 1;
    CheckDlgButton(kIdDelayOne, 1);
    CheckDlgButton(kIdDelayTwo, 0);
}

void COptionIOPage::OnDelayTwo() {
    m_io.iDelaySum = 0;
    CheckDlgButton(kIdDelayOne, 0);
    CheckDlgButton(kIdDelayTwo, 1);
}

// The dialog is given the table inside m_io, and its result is not looked at: whatever the table
// holds afterwards is stored with the rest in OnOK.
void COptionIOPage::OnColorNeedleTable() {
    CColorNeedleDlg dlg(this);
    dlg.m_pTable = m_io.ColorNeedleTable;
    dlg.DoModal();
}

void COptionIOPage::OnOK() {
    if (GetSafeHwnd() && !UpdateData(TRUE)) return;
    // Rounded first and then limited, so that a number typed outside the range cannot get into the
    // settings. The jump count below is rounded without a limit.
    m_io.nRecentFileListNum = std::clamp(RoundToNearest(m_dRecentFiles), 0, static_cast<int>(kMaxRecentFiles));
    m_io.nJumpNumForCut = RoundToNearest(m_dJumpNumForCut);
    // Replaces the settings as a whole, so the delay choice, which is not part of the exchange, is
    // carried along.
    g_ioSettings = m_io;
    CBasePage::OnOK();
}

// ================================================================ shortcuts

BEGIN_MESSAGE_MAP(CShortCutPage, CPropertyPage)
ON_CBN_SELCHANGE(kIdCategories, &CShortCutPage::OnSelectCategory)
ON_LBN_SELCHANGE(kIdCommands, &CShortCutPage::OnSelectCommand)
ON_BN_CLICKED(kIdCtrl, &CShortCutPage::OnCtrl)
ON_BN_CLICKED(kIdAlt, &CShortCutPage::OnAlt)
ON_BN_CLICKED(kIdShift, &CShortCutPage::OnShift)
ON_EN_CHANGE(kIdKeyEdit, &CShortCutPage::OnKeyEditChange)
ON_BN_CLICKED(kIdAssign, &CShortCutPage::OnAssign)
ON_BN_CLICKED(kIdRemove, &CShortCutPage::OnRemove)
ON_BN_CLICKED(kIdReset, &CShortCutPage::OnReset)
END_MESSAGE_MAP()

CShortCutPage::CShortCutPage() : CPropertyPage(IDD) {}

// Gives the main frame's own shortcut table, not a copy. Assign, remove and reset therefore take
// effect at once, and the page has no step that takes them back on cancel. The result is null
// without a main frame.
CShortcutTable* CShortCutPage::Table() {
    CMainFrame* frame = GetMainFrame();
    return frame ? &frame->GetShortcutTable() : nullptr;
}

// Turns a Windows virtual-key code into display text. The switch covers the keys with special
// names, and the ranges below cover the rest. A code found in neither, 0 included, gives an empty
// string, which callers take as "no key". The punctuation names are those of the US keyboard
// layout.
CString CShortCutPage::GetKeyName(int key) {
    switch (key) {
    case 0x21: return "Page Up";
    case 0x22: return "Page Down";
    case 0x23: return "End";
    case 0x24: return "Home";
    case 0x25: return "Left Arrow";
    case 0x26: return "Up Arrow";
    case 0x27: return "Right Arrow";
    case 0x28: return "Down Arrow";
    case 0x2D: return "Ins";
    case 0x08: return "Backspace";
    case 0x09: return "Tab";
    case 0x0D: return "Enter";
    case 0x13: return "Pause";
    case 0x1B: return "Esc";
    case 0x20: return "Space";
    case 0x2E: return "Delete";
    case 0x6A: return "Num *";
    case 0x6B: return "Num +";
    case 0x6D: return "Num -";
    case 0x6E: return "Num Del";
    case 0x6F: return "Num /";
    case 0xBA: return ";";
    case 0xBB: return "=";
    case 0xBC: return ",";
    case 0xBD: return "-";
    case 0xBE: return ".";
    case 0xBF: return "/";
    case 0xC0: return "`";
    case 0xDB: return "[";
    case 0xDC: return "\\";
    case 0xDD: return "]";
    case 0xDE: return "'";
    default: break;
    }
    CString name;
    // Codes of digits and letters equal their characters. The other ranges are counted from a
    // base: 0x65 gives "Num 5", 0x70 gives "F1" and 0x87 gives "F24".
    if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z')) name.Format("%c", key);
    else if (key >= 0x60 && key <= 0x69) name.Format("Num %d", key - 0x60);
    else if (key >= 0x70 && key <= 0x87) name.Format("F%d", key - 0x6F);
    return name;
}

// Puts a plus sign before each part and drops the first one at the end, so no part has to know
// whether it is the first. Ctrl and Shift with S grow to "+Ctrl+Shift+S" and end as
// "Ctrl+Shift+S". Without modifiers and without a named key the text is empty.
CString CShortCutPage::ShortcutText(int modifiers, int key) {
    CString text;
    if (modifiers & CHotKeyEdit::kCtrl) text += "+Ctrl";
    if (modifiers & CHotKeyEdit::kAlt) text += "+Alt";
    if (modifiers & CHotKeyEdit::kShift) text += "+Shift";
    const CString name = GetKeyName(key);
    if (!name.IsEmpty()) text += "+" + name;
    if (!text.IsEmpty() && text[0] == '+') text = text.Mid(1);
    return text;
}

void CShortCutPage::DoDataExchange(CDataExchange* pDX) {
    CPropertyPage::DoDataExchange(pDX);
    DDX_Check(pDX, kIdCtrl, m_bCtrl);
    DDX_Check(pDX, kIdAlt, m_bAlt);
    DDX_Check(pDX, kIdShift, m_bShift);
    DDX_Check(pDX, kIdZoomAtCursor, m_bZoomAtCursor);
}

BOOL CShortCutPage::OnInitDialog() {
    // Has to precede the base OnInitDialog, which puts the member into the check box.
    if (CShortcutTable* table = Table()) m_bZoomAtCursor = table->m_bZoomAtCursor ? 1 : 0;
    CPropertyPage::OnInitDialog();
    m_keyEdit.SubclassDlgItem(kIdKeyEdit, this);
    m_keyEdit.m_pPage = this;
    if (auto* editors = static_cast<CComboBox*>(GetDlgItem(kIdEditor)))
        for (const char* name : kEditors) editors->AddString(name);
    // The order matters from here on: the commands depend on the selected category, the editor and
    // current keys on the selected command, and UpdateControls on the current-keys list.
    FillCategories();
    FillCommands();
    ShowEditor();
    ShowCurrentShortcut();
    UpdateControls();
    return TRUE;
}

// Rows are added in table order, because the row index is later passed to GetCategory.
void CShortCutPage::FillCategories() {
    auto* categories = static_cast<CComboBox*>(GetDlgItem(kIdCategories));
    CShortcutTable* table = Table();
    if (!categories) return;
    categories->ResetContent();
    if (table)
        for (int c = 0; c < table->GetCategoryCount(); ++c) categories->AddString(table->GetCategory(c).GetName());
    categories->SetCurSel(0);
}

void CShortCutPage::FillCommands() {
    auto* commands = static_cast<CListBox*>(GetDlgItem(kIdCommands));
    auto* categories = static_cast<CComboBox*>(GetDlgItem(kIdCategories));
    CShortcutTable* table = Table();
    if (!commands) return;
    commands->ResetContent();
    if (table && categories) {
        // A missing selection, -1, is read as the first category.
        const CShortcutCategory c = table->GetCategory(std::max(categories->GetCurSel(), 0));
        // A category is a run of consecutive entries: with nFirst 10 and nCount 4, rows 0 to 3
        // show entries 10 to 13. SelectedEntry uses the same sum to get back from row to entry, so
        // the list must keep this order.
        for (int i = 0; i < c.nCount; ++i)
            commands->AddString(ShortcutCommandName(table->Entries()[static_cast<size_t>(c.nFirst + i)].nCommand));
    }
    commands->SetCurSel(0);
}

// Finds the table entry behind the two selections. The pointer leads into the live table, so
// changes made through it count at once. It is null without a table or a control, and for an empty
// category, where index 0 is not below nCount.
ShortcutEntry* CShortCutPage::SelectedEntry() {
    CShortcutTable* table = Table();
    auto* categories = static_cast<CComboBox*>(GetDlgItem(kIdCategories));
    auto* commands = static_cast<CListBox*>(GetDlgItem(kIdCommands));
    if (!table || !categories || !commands) return nullptr;
    const CShortcutCategory c = table->GetCategory(std::max(categories->GetCurSel(), 0));
    const int index = std::max(commands->GetCurSel(), 0);
    return index < c.nCount ? &table->Entries()[static_cast<size_t>(c.nFirst + index)] : nullptr;
}

void CShortCutPage::ShowEditor() {
    const ShortcutEntry* e = SelectedEntry();
    if (auto* editors = static_cast<CComboBox*>(GetDlgItem(kIdEditor))) editors->SetCurSel(e ? std::clamp(e->nTarget, 0, 2) : 0);
}

// Shows the entry's keys as a single selected row, or leaves the list empty if there are none.
// UpdateControls enables the remove button by this selection, so it has to be called afterwards.
void CShortCutPage::ShowCurrentShortcut() {
    auto* current = static_cast<CListBox*>(GetDlgItem(kIdCurrentKeys));
    if (!current) return;
    current->ResetContent();
    const ShortcutEntry* e = SelectedEntry();
    const CString text = e ? ShortcutText(e->nModifiers, e->nKey) : CString();
    if (text.IsEmpty()) return;
    current->AddString(text);
    current->SetCurSel(0);
}

// Decides from the selected entry and the key controls what can be used. Assigning needs an
// assignable entry, a key, and a combination that differs from the entry's present one; modifiers
// alone are not enough. If no entry is selected, assignable is false and the tests after it do not
// touch e.
void CShortCutPage::UpdateControls() {
    const ShortcutEntry* e = SelectedEntry();
    EnableStartupItem(this, kIdEditor, false);
    SetDlgItemText(kIdDescription, e ? LoadResString(static_cast<UINT>(e->nCommand), 1) : CString());
    const bool assignable = e && (e->nFlags & ShortcutEntry::kAssignable);
    const int modifiers = (IsDlgButtonChecked(kIdCtrl) ? CHotKeyEdit::kCtrl : 0) |
                          (IsDlgButtonChecked(kIdAlt) ? CHotKeyEdit::kAlt : 0) |
                          (IsDlgButtonChecked(kIdShift) ? CHotKeyEdit::kShift : 0);
    // The key edit counts as empty until OnInitDialog has attached it to its control.
    const int key = m_keyEdit.GetSafeHwnd() ? m_keyEdit.m_nKey : 0;
    EnableStartupItem(this, kIdAssign, assignable && key != 0 && (key != e->nKey || modifiers != e->nModifiers));
    auto* current = static_cast<CListBox*>(GetDlgItem(kIdCurrentKeys));
    EnableStartupItem(this, kIdRemove, assignable && current && current->GetCurSel() >= 0);
    for (int id : {kIdKeyEdit, kIdCtrl, kIdAlt, kIdShift}) EnableStartupItem(this, id, assignable);
}

void CShortCutPage::OnSelectCategory() {
    FillCommands();
    OnSelectCommand();
}

void CShortCutPage::OnSelectCommand() {
    ShowEditor();
    ShowCurrentShortcut();
    UpdateControls();
}

// Puts the members into the check boxes, so that boxes and members agree whichever way a modifier
// was changed.
void CShortCutPage::MirrorModifiers() {
    CheckDlgButton(kIdCtrl, m_bCtrl);
    CheckDlgButton(kIdAlt, m_bAlt);
    CheckDlgButton(kIdShift, m_bShift);
}

// Takes over what the key edit has recorded. A change is handled only if both the argument and the
// edit's own flag report it, and the flag is cleared so that it is handled once.
void CShortCutPage::OnHotKeyEdit(int keyChanged, int modifiersChanged) {
    if (keyChanged && m_keyEdit.m_bKeyChanged) {
        // Cleared before the text is set, because SetWindowText can raise a change message that
        // leads back into this page.
        m_keyEdit.m_bKeyChanged = 0;
        m_keyEdit.SetWindowText(GetKeyName(m_keyEdit.m_nKey));
    }
    if (modifiersChanged && m_keyEdit.m_bModifiersChanged) {
        m_keyEdit.m_bModifiersChanged = 0;
        m_bCtrl = (m_keyEdit.m_nModifiers & CHotKeyEdit::kCtrl) ? 1 : 0;
        m_bAlt = (m_keyEdit.m_nModifiers & CHotKeyEdit::kAlt) ? 1 : 0;
        m_bShift = (m_keyEdit.m_nModifiers & CHotKeyEdit::kShift) ? 1 : 0;
        MirrorModifiers();
    }
    UpdateControls();
}

// Flips the page's member and the same bit in the key edit together. If only one were changed, the
// next key event would bring back the old state through OnHotKeyEdit. OnAlt and OnShift do the
// same for their bits.
void CShortCutPage::OnCtrl() {
    m_bCtrl = m_bCtrl ? 0 : 1;
    m_keyEdit.m_nModifiers ^= CHotKeyEdit::kCtrl;
    MirrorModifiers();
    UpdateControls();
}

void CShortCutPage::OnAlt() {
    m_bAlt = m_bAlt ? 0 : 1;
    m_keyEdit.m_nModifiers ^= CHotKeyEdit::kAlt;
    MirrorModifiers();
    UpdateControls();
}

void CShortCutPage::OnShift() {
    m_bShift = m_bShift ? 0 : 1;
    m_keyEdit.m_nModifiers ^= CHotKeyEdit::kShift;
    MirrorModifiers();
    UpdateControls();
}

void CShortCutPage::OnKeyEditChange() { UpdateControls(); }

// Gives the selected entry the combination in the key controls. The conditions of the assign
// button are partly tested again here, so a call without an assignable entry or without a key
// changes nothing.
void CShortCutPage::OnAssign() {
    ShortcutEntry* e = SelectedEntry();
    CShortcutTable* table = Table();
    const int key = m_keyEdit.m_nKey;
    if (!table || !e || !(e->nFlags & ShortcutEntry::kAssignable) || key == 0) return;
    const int modifiers = (m_bCtrl ? CHotKeyEdit::kCtrl : 0) | (m_bAlt ? CHotKeyEdit::kAlt : 0) |
                          (m_bShift ? CHotKeyEdit::kShift : 0);
    // A combination already in the table is refused with a message naming the command that holds
    // it; both entries stay as they were.
    if (const ShortcutEntry* other = table->FindByKeys(modifiers, key)) {
        CString text = ShortcutCommandName(other->nCommand);
        FormatResString1(text, kIdSameShortcut);
        AfxMessageBox(text, MB_ICONWARNING);
        return;
    }
    CWnd* window = table->GetWindow() ? table->GetWindow() : GetMainFrame();
    // Must run while the entry still holds its old keys. The new keys are filled in next, and only
    // then is the entry registered again.
    table->UnregisterEntry(*e);
    e->nModifiers = modifiers;
    e->nKey = key;
    e->nFlags &= ~ShortcutEntry::kSingleKey;
    table->RegisterEntry(window, *e);
    // Refreshes the list first, then the buttons: the entry now equals the typed combination, so
    // the assign button goes off and remove becomes available.
    ShowCurrentShortcut();
    UpdateControls();
}

void CShortCutPage::OnRemove() {
    ShortcutEntry* e = SelectedEntry();
    CShortcutTable* table = Table();
    if (!table || !e || !(e->nFlags & ShortcutEntry::kAssignable)) return;
    // The entry is unregistered before its keys are cleared, as in OnAssign, but not registered
    // again. With key and modifiers at 0 its text is empty, so the current-keys list shows
    // nothing.
    table->UnregisterEntry(*e);
    e->nFlags &= ~ShortcutEntry::kSingleKey;
    e->nKey = 0;
    e->nModifiers = 0;
    ShowCurrentShortcut();
    UpdateControls();
}

// Replaces the whole table with a newly constructed one. The old entries are unregistered before
// they are overwritten, and the new ones are registered after the copy.
void CShortCutPage::OnReset() {
    CShortcutTable* table = Table();
    if (!table) return;
    CWnd* window = table->GetWindow() ? table->GetWindow() : GetMainFrame();
    table->UnregisterAll();
    {
        CShortcutTable defaults;
        // Carries over the check box as it stands, so resetting the keys does not reset this
        // option.
        defaults.m_bZoomAtCursor = IsDlgButtonChecked(kIdZoomAtCursor) ? 1 : 0;
        table->CopyFrom(defaults);
    }
    table->RegisterAll(window);
    // Rebuilds all lists, since entry pointers and rows belong to the replaced contents; the
    // selection goes back to the first category and command.
    FillCategories();
    FillCommands();
    ShowEditor();
    ShowCurrentShortcut();
    UpdateControls();
}

void CShortCutPage::OnOK() {
    if (GetSafeHwnd() && !UpdateData(TRUE)) return;
    // Only this option is left to store: the handlers have already written the key assignments
    // into the table.
    if (CShortcutTable* table = Table()) table->m_bZoomAtCursor = m_bZoomAtCursor;
    CPropertyPage::OnOK();
}
