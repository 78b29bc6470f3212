/*
 * Brings the main window's program-wide state up in two stages, lends it to the views, and writes
 * it back when the window closes. InitFrameState clears the state; InitFrameSettings then sets
 * defaults, makes buffers and font lists and lays the profile's values over the defaults. A flag
 * per stage makes a repeated call return at once. OnClose saves before it asks about modified
 * designs, and takes the tool windows and shortcuts down after the answer. The screen bitmap comes
 * late: its size is recorded first and the pixels follow at the first request.
 */
#include "shell/mainframe.h"
#include "shell/digitizermonitor.h"

#include <filesystem>
#include <fstream>

#include "document/designinfo.h"
#include "document/drawingdoc.h"
#include "document/objectparamset.h"
#include "foundation/commandid.h"
#include "foundation/devsettings.h"
#include "foundation/helpers.h"
#include "foundation/profileaccess.h"
#include "foundation/restext.h"
#include "foundation/workbuffer.h"
#include "lettering/fontlib.h"
#include "platform/base/profile.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdiobj.h"
#include "platform/win/clipboard.h"
#include "platform/win/displaywatch.h"
#include "platform/win/sysinfo.h"
#include "platform/win/winapp.h"
#include "shell/mainframeshared.h"
#include "shell/shortcuts.h"
#include "ui/bars/propertybar.h"
#include "ui/bars/textpanel.h"
#include "shell/stitchoraapp.h"
#include "view/shaded/c3dstitch.h"
#include "view/drawingview.h"

// Qt last: its keywords would clash with member names of the headers above.
#include <QFontDatabase>
#include <QStringList>

// In the map below the four digitizer messages share one handler. Their entries are lambdas that
// add the message code, because a message entry passes on just wParam and lParam and the handler
// has to tell press, release, double click and move apart.
IMPLEMENT_DYNCREATE(CMainFrame, CMDIFrameWnd)

BEGIN_MESSAGE_MAP(CMainFrame, CMDIFrameWnd)
    ON_COMMAND(CommandId::ViewFullScreen, &CMainFrame::OnFullScreen)
    ON_UPDATE_COMMAND_UI(CommandId::ViewFullScreen, &CMainFrame::OnUpdateFullScreen)
    ON_UPDATE_COMMAND_UI(CColorPanelDlg::kIdNoColour, &CMainFrame::OnUpdateColourPanel)
    ON_COMMAND(CommandId::SiblingCadMenu, &CMainFrame::OnSiblingCadMenu)
    ON_COMMAND(CommandId::SiblingCad, &CMainFrame::OnSiblingCad)
    ON_NOTIFY(TBN_DROPDOWN, 130, &CMainFrame::OnStandardBarDropDown)
    ON_COMMAND(CommandId::SetConnectDigitizer, &CMainFrame::OnConnectDigitizer)
    ON_COMMAND_RANGE(CommandId::ThreadColour0, CommandId::ThreadColourEntry, &CMainFrame::OnThreadColourCommand)
    ON_UPDATE_COMMAND_UI_RANGE(CommandId::ThreadColour0, CommandId::ThreadColourEntry,
                               &CMainFrame::OnUpdateThreadColourCommand)
    // The digitizer's press, release, double click and move.
#define STITCHORA_DIGITIZER_MESSAGE(code)                                                         \
    {code, 0, 0, 0, nullptr, nullptr, [](CCmdTarget* t, WPARAM w, LPARAM l) -> LRESULT {         \
         return static_cast<CMainFrame*>(t)->OnDigitizerMessage(code, w, l);                      \
     }},
    STITCHORA_DIGITIZER_MESSAGE(kDigitizerPress)
    STITCHORA_DIGITIZER_MESSAGE(kDigitizerRelease)
    STITCHORA_DIGITIZER_MESSAGE(kDigitizerDoubleClick)
    STITCHORA_DIGITIZER_MESSAGE(kDigitizerMove)
#undef STITCHORA_DIGITIZER_MESSAGE
    ON_MESSAGE(kDigitizerAskDoubleClick, &CMainFrame::OnDigitizerAskDoubleClick)
END_MESSAGE_MAP()

namespace {
constexpr const char* kProgramName = "Stitchora";
constexpr const char* kIndicatorSection = "STATUS_INDICATOR";
constexpr const char* kDialogSection = "DIALOG";
// Profile key stems of the tool-window records, in record order.
constexpr const char* kToolWindowKeys[CMainFrame::kToolWindowCount] = {"EditNodeDlg", "ColorSwitchDlg", "ObjSWDlg",
                                                                       "LayerDlg"};
constexpr const char* kRectSides[4] = {"left", "top", "right", "bottom"};
constexpr const char* kClipboardFormatName = "CF_KVD_DRAWING";
// White holds from the first start-up stage until InitFrameSettings changes the 3D view to
// kShadeBackground.
constexpr COLORREF kShadeStartBackground = RGB(255, 255, 255);
constexpr COLORREF kShadeBackground = RGB(0, 0, 0);
// Texts of the second start-up stage, each shown before its step.
enum : UINT {
    kTextShade = 3833,
    kTextPens = 3834,
    kTextIndicators = 3835,
    kTextBuffers = 3836,
    kTextFonts = 3837,
    kTextClipboard = 3838,
    kTextBars = 3839,
    kTextEnvironment = 3840,
    kTextTimer = 3841,
    // Shown from inside LoadFrameSettings, so it appears between kTextEnvironment and kTextTimer.
    kTextObjectParams = 3844,
};

void ShowStageText(UINT id) {
    if (CStitchoraApp* app = GetStitchoraApp()) app->SetSplashText(LoadResString(id, 0));
}

// Ties a profile key to the frame member it is stored in. Setting defaults, loading and saving all
// loop over the one table of these rows, so a mask added there takes part in the three steps.
struct IndicatorKey {
    const char* key;
    int CMainFrame::*member;
    int defaultValue;
};
// The key strings are the names in the user's profile: renaming one makes the saved mask fall back
// to its default.
constexpr IndicatorKey kIndicatorKeys[] = {
    {"m_nStitchIndicatorID", &CMainFrame::m_nStitchIndicatorID, CMainFrame::kDefaultStitchIndicator},
    {"m_nTimeIndicatorID", &CMainFrame::m_nTimeIndicatorID, CMainFrame::kDefaultTimeIndicator},
    {"m_nObjIndicatorID", &CMainFrame::m_nObjIndicatorID, CMainFrame::kDefaultObjIndicator},
    {"m_nObjDetIndicatorID", &CMainFrame::m_nObjDetIndicatorID, CMainFrame::kDefaultObjDetIndicator},
    {"m_nKeyIndicatorID", &CMainFrame::m_nKeyIndicatorID, CMainFrame::kDefaultKeyIndicator},
    {"m_nCoordIndicatorID", &CMainFrame::m_nCoordIndicatorID, CMainFrame::kDefaultCoordIndicator},
    {"m_nDocIndicatorID", &CMainFrame::m_nDocIndicatorID, CMainFrame::kDefaultDocIndicator},
};

// Returns a pointer into r, in the order of kRectSides (2 is right). The index is not checked, so
// it must be 0 to 3.
LONG* RectSide(CRect& r, int side) {
    LONG* sides[4] = {&r.left, &r.top, &r.right, &r.bottom};
    return sides[side];
}
}  // namespace

// No window exists yet. The table comes first because the saved sizes are read for its rows.
CMainFrame::CMainFrame() {
    InitToolBarTable();
    LoadToolBarSizes();
    InitPropertyBarState(1);
}

CMainFrame::~CMainFrame() {
    // The table works on m_shortcuts, which goes before it.
    m_pShortcutTable.reset();
    // OnDestroy detaches the host as well; this covers a frame whose window was not made or
    // destroyed. The host object is a member of the frame and must not stay installed after it.
    AttachProgressHost(false);
    // The property bar the frame made goes with it (a bar set from outside
    // is its owner's); so does the full-screen toolbar.
    if (m_pOwnPropertyBar) {
        // Both pointers may name the same bar, so the public one is cleared before the bar is
        // deleted.
        if (m_pPropertyBar == m_pOwnPropertyBar) m_pPropertyBar = nullptr;
        RemoveControlBar(m_pOwnPropertyBar);
        delete m_pOwnPropertyBar;
        m_pOwnPropertyBar = nullptr;
    }
    delete m_pFullScreenBar;
    // The colour state it lent to the rest of the program goes with it.
    if (m_pThreadColors) g_nCurrentColorIndex = -1;
    // The pens' presence is the condition here, so this test has to stay ahead of their reset
    // below.
    if (m_pThreadPens) g_pfnActiveThreadColors = nullptr;
    // Without the first stage there is no bitmap, buffer, pen or colour list to give back.
    if (!m_bStateInitialised) return;
    ReleaseScreenBitmap();
    ReleaseWorkBuffer();
    m_pThreadPens.reset();
    m_colorUse.reset();
}

// A profile given by SetProfile wins. Otherwise the cast yields null when the application is
// absent or is no CProfileAccess, and loading and saving then do nothing.
CProfileAccess* CMainFrame::GetProfile() const {
    if (m_pProfile) return m_pProfile;
    return dynamic_cast<CProfileAccess*>(AfxGetApp());
}

void CMainFrame::InitFrameState() {
    if (m_bStateInitialised) return;
    m_pToolWindowView = nullptr;
    m_pTrackingView = nullptr;
    m_bSuppressContextMenu = 0;
    m_menuTextCache.clear();
    // An existing popup is kept, as creating a second one would lose the first handle.
    if (!m_menuPopup.GetSafeHmenu()) m_menuPopup.CreatePopupMenu();
    m_bMenuTracking = 0;
    m_bScreenBitmapOk = 0;
    m_pOldBitmap = nullptr;
    m_bWorkBufferOwned = 0;
    // No design yet: no colour table, no pens, an empty colour-use list.
    m_pThreadColors = nullptr;
    m_pThreadPens.reset();
    m_colorUse.reset();
    m_nCurColor = -1;
    // The 3D view gets null as well, matching m_pThreadColors, so that it holds no table of a
    // design.
    Get3DStitch().SetColours(nullptr);
    Get3DStitch().SetBkColor(kShadeStartBackground);
    m_bColorEntryActive = 0;
    m_colorEntryDigits[0] = m_colorEntryDigits[1] = 255;
    for (ToolWindowRecord& r : m_toolWindows) r = ToolWindowRecord{};
    ResetBarVisibility();
    m_bFullScreenHeld = 0;
    m_bStateInitialised = 1;
    // A timer needs a window; a call made before the window exists sets up the state alone.
    if (GetSafeHwnd()) SetTimer(kIdleWakeTimer, kMinutePeriodMs);
}

// Runs the second stage step by step, naming a step on the splash screen before it starts, so that
// a slow one is visible. The order matters: defaults precede the profile, and the profile's
// shortcuts precede their registration.
void CMainFrame::InitFrameSettings() {
    if (m_bSettingsLoaded) return;
    ShowStageText(kTextShade);
    Get3DStitch().SetColours(m_pThreadColors);
    Get3DStitch().SetBkColor(kShadeBackground);
    ShowStageText(kTextPens);
    InitThreadPens();
    ShowStageText(kTextIndicators);
    // LoadFrameSettings passes the member's present value as the default of a missing key. With no
    // stored stitch mask, for example, the 42 set here stays.
    for (const IndicatorKey& k : kIndicatorKeys) this->*k.member = k.defaultValue;
    ShowStageText(kTextBuffers);
    CreateScreenBitmap();
    // Ownership is noted on success alone, so ReleaseWorkBuffer does not destroy a buffer this
    // frame did not make.
    if (!m_bWorkBufferOwned && CreateWorkBuffer(kWorkBufferSize)) m_bWorkBufferOwned = 1;
    ShowStageText(kTextFonts);
    RefreshFontFamilies();
    LoadFontLibraryList();
    ShowStageText(kTextClipboard);
    g_cfDrawing = static_cast<WORD>(RegisterClipboardFormat(kClipboardFormatName));
    ShowStageText(kTextBars);
    if (GetSafeHwnd()) LoadBarLayout();
    ShowStageText(kTextEnvironment);
    LoadFrameSettings();
    // Follows LoadFrameSettings, which fills the table from the profile; registering earlier would
    // claim the keys in force before the user's own were read.
    if (GetSafeHwnd()) GetShortcutTable().RegisterAll(this);
    ShowStageText(kTextTimer);
    if (GetSafeHwnd()) SetTimer(kMinuteTimer, kMinutePeriodMs);
    // Set last: until now OnDisplayChange ignores size changes.
    m_bSettingsLoaded = 1;
}

// Three states are possible: tried already (the result of that try), size pending (counts as
// success), or nothing yet, which records the present screen size.
BOOL CMainFrame::CreateScreenBitmap() {
    if (m_pScreenBitmap) return m_bScreenBitmapOk;
    if (m_sizePendingScreenBitmap.cx > 0) return TRUE;
    return MakeScreenBitmap(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
}

// Records the wanted size and leaves the pixels to MakePendingScreenBitmap. TRUE therefore means
// that a bitmap was asked for, not that it could be made.
BOOL CMainFrame::MakeScreenBitmap(int width, int height) {
    m_pMemDC.reset();
    m_pScreenBitmap.reset();
    m_bScreenBitmapOk = 0;
    m_sizePendingScreenBitmap = CSize(0, 0);
    if (width <= 0 || height <= 0) {
        // What the bitmap would refuse: the same state as a failed one.
        m_sizePendingScreenBitmap = CSize(width, height);
        // Tried at once, because the getters react to a pending width above 0 and would pass over
        // this size.
        MakePendingScreenBitmap();
        return FALSE;
    }
    m_sizePendingScreenBitmap = CSize(width, height);
    return TRUE;
}

void CMainFrame::MakePendingScreenBitmap() {
    if (m_pScreenBitmap) return;
    const CSize size = m_sizePendingScreenBitmap;
    // Cleared before the attempt, so that after a failure the getters do not try again on each
    // call.
    m_sizePendingScreenBitmap = CSize(0, 0);
    m_pMemDC = std::make_unique<CDC>();
    m_pScreenBitmap = std::make_unique<CBitmap>();
    m_bScreenBitmapOk = 0;
    // On failure the two objects stay with the flag at 0: GetScreenDC then returns null, and
    // CreateScreenBitmap reports FALSE instead of starting over.
    if (!m_pMemDC->CreateCompatibleDC(nullptr) ||
        !m_pScreenBitmap->CreateCompatibleBitmap(m_pMemDC.get(), size.cx, size.cy))
        return;
    // The DC's original bitmap is kept, to be selected back before ours is deleted.
    m_pOldBitmap = m_pMemDC->SelectObject(m_pScreenBitmap.get());
    m_pMemDC->SetViewportOrg(0, 0);
    m_sizeScreenBitmap = size;
    m_bScreenBitmapOk = 1;
}

// The frame is never a constant object: asking for the bitmap makes it.
CDC* CMainFrame::GetScreenDC() const {
    if (m_sizePendingScreenBitmap.cx > 0) const_cast<CMainFrame*>(this)->MakePendingScreenBitmap();
    return m_bScreenBitmapOk ? m_pMemDC.get() : nullptr;
}

CSize CMainFrame::GetScreenBitmapSize() const {
    // Asking for the size makes the bitmap too, so the answer describes one that exists; it is (0,
    // 0) when the making failed.
    if (m_sizePendingScreenBitmap.cx > 0) const_cast<CMainFrame*>(this)->MakePendingScreenBitmap();
    return m_sizeScreenBitmap;
}

void CMainFrame::ReleaseScreenBitmap() {
    // GDI does not delete a bitmap while it is selected into a DC, so the old one goes back in
    // first, then the DC goes, then the bitmap.
    if (m_pMemDC && m_pOldBitmap) m_pMemDC->SelectObject(m_pOldBitmap);
    m_pOldBitmap = nullptr;
    if (m_pMemDC) m_pMemDC->DeleteDC();
    m_pMemDC.reset();
    m_pScreenBitmap.reset();
    m_bScreenBitmapOk = 0;
    m_sizeScreenBitmap = CSize(0, 0);
    m_sizePendingScreenBitmap = CSize(0, 0);
}

// Before the second stage there is nothing to replace, as InitFrameSettings reads the screen size
// itself. Afterwards the old bitmap is freed at once and the new one waits for its first use.
void CMainFrame::OnDisplayChange(int width, int height) {
    if (!m_bSettingsLoaded) return;
    ReleaseScreenBitmap();
    MakeScreenBitmap(width, height);
    // A frame hidden for a started program stays hidden.
    if (GetSafeHwnd() && IsWindowVisible()) ShowWindow(SW_RESTORE);
}

BOOL CMainFrame::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    if (message == WM_ACTIVATE) {
        // The base class handles the activation first; the frame's own step follows and leaves the
        // base's result unchanged.
        const BOOL handled = CMDIFrameWnd::OnWndMsg(message, wParam, lParam, pResult);
        OnActivate(LOWORD(wParam), nullptr, HIWORD(wParam));
        return handled;
    }
    if (message == WM_DISPLAYCHANGE) {
        // Width is in the low word and height in the high word: 0x04380780 gives 1920 by 1080.
        OnDisplayChange(LOWORD(lParam), HIWORD(lParam));
        if (pResult) *pResult = 0;
        return TRUE;
    }
    if (message == WM_HOTKEY) {
        // The low word holds the modifiers and the high word the key: Ctrl+Shift+A arrives as 6
        // and 65.
        OnHotKey(static_cast<int>(wParam), LOWORD(lParam), HIWORD(lParam));
        if (pResult) *pResult = 0;
        return TRUE;
    }
    return CMDIFrameWnd::OnWndMsg(message, wParam, lParam, pResult);
}

BOOL CMainFrame::PreCreateWindow(CREATESTRUCT& cs) {
    cs.style |= WS_MAXIMIZE;
    cs.x = 0;
    cs.y = 0;
    cs.cx = GetSystemMetrics(SM_CXSCREEN);
    cs.cy = GetSystemMetrics(SM_CYSCREEN);
    // The base class comes last, so that it sees the changed style and size.
    return CMDIFrameWnd::PreCreateWindow(cs);
}

// Clearing the flag makes a second call harmless.
void CMainFrame::ReleaseWorkBuffer() {
    if (!m_bWorkBufferOwned) return;
    DestroyWorkBuffer();
    m_bWorkBufferOwned = 0;
}

// Keys are put together from the stem: the layers window uses "m_bInitLayerDlg" and
// "m_InitLayerDlgPos.left" to ".bottom". A missing key leaves the record's value as it is.
void CMainFrame::ReadToolWindowRecords(CProfileAccess& profile) {
    for (int i = 0; i < kToolWindowCount; ++i) {
        ToolWindowRecord& r = m_toolWindows[i];
        r.bOpen = profile.GetProfileIntText(kDialogSection, CString("m_bInit") + kToolWindowKeys[i], r.bOpen);
        for (int side = 0; side < 4; ++side) {
            const CString key = CString("m_Init") + kToolWindowKeys[i] + "Pos." + kRectSides[side];
            LONG* v = RectSide(r.rect, side);
            *v = profile.GetProfileIntText(kDialogSection, key, *v);
        }
    }
}

void CMainFrame::WriteToolWindowRecords(CProfileAccess& profile) {
    for (int i = 0; i < kToolWindowCount; ++i) {
        ToolWindowRecord& r = m_toolWindows[i];
        CWnd* wnd = ToolWindowOf(i);
        // A hidden window counts as closed. Its rectangle is then not measured anew, and the last
        // known one is written again, so the place outlives a session in which the window stayed
        // shut.
        r.bOpen = wnd && wnd->GetSafeHwnd() && wnd->IsWindowVisible() ? 1 : 0;
        if (r.bOpen) wnd->GetWindowRect(&r.rect);
        profile.WriteProfileIntText(kDialogSection, CString("m_bInit") + kToolWindowKeys[i], r.bOpen);
        for (int side = 0; side < 4; ++side) {
            const CString key = CString("m_Init") + kToolWindowKeys[i] + "Pos." + kRectSides[side];
            profile.WriteProfileIntText(kDialogSection, key, *RectSide(r.rect, side));
        }
    }
}

// Without a profile this returns before the clipboards and the global parameters are loaded too,
// leaving the defaults in force.
void CMainFrame::LoadFrameSettings() {
    CProfileAccess* profile = GetProfile();
    if (!profile) return;
    for (const IndicatorKey& k : kIndicatorKeys)
        this->*k.member = profile->GetProfileIntText(kIndicatorSection, k.key, this->*k.member);
    // The pattern list first: the set finds its system pattern in it.
    LoadClipboards();
    // The global set also reads "Drawing.CLB" when the attribute bars'
    // values are kept: no design is open yet, so that set is the one in force.
    ShowStageText(kTextObjectParams);
    GetGlobalObjectParams().Load();
    ReadToolWindowRecords(*profile);
    ReadInitSection(*profile, g_initSettings);
    GetShortcutTable().LoadProfile(*profile);
}

// Must cover what LoadFrameSettings reads, under the same keys. The tool windows still have to be
// open here, since their records are taken from the live windows.
void CMainFrame::SaveFrameSettings() {
    CProfileAccess* profile = GetProfile();
    if (!profile) return;
    for (const IndicatorKey& k : kIndicatorKeys)
        profile->WriteProfileIntText(kIndicatorSection, k.key, this->*k.member);
    GetGlobalObjectParams().Save();
    WriteToolWindowRecords(*profile);
    WriteInitSection(*profile, g_initSettings);
    GetShortcutTable().SaveProfile(*profile);
    SaveClipboards();
}

// Font families come from Qt's database: every scalable family counts, as
// the TrueType families did.
void CMainFrame::RefreshFontFamilies() {
    // The list is built from nothing, so an index from FindFontFamily holds only until the next
    // refresh.
    m_arrFontFamilies.clear();
    CStringArray families;
    for (const QString& family : QFontDatabase::families())
        if (QFontDatabase::isScalable(family) && !QFontDatabase::isBitmapScalable(family))
            families.Add(family.toUtf8().constData());
    // Sorting ignores case while FindFontFamily compares exactly: "arial" sorts beside "Arial" but
    // does not find it.
    SortStringsNoCase(families);
    for (int i = 0; i < families.GetSize(); ++i) m_arrFontFamilies.push_back(families[i]);
}

int CMainFrame::FindFontFamily(const CString& face) const {
    for (size_t i = 0; i < m_arrFontFamilies.size(); ++i)
        if (m_arrFontFamilies[i] == face) return static_cast<int>(i);
    return -1;
}

CString CMainFrame::FontLibraryFolder() { return UserFontLibFolder(); }

void CMainFrame::LoadFontLibraryList() {
    // The user's libraries and the shipped ones, as the lettering code reads
    // them; a missing folder is an empty list.
    m_arrFontLibraries = ListFontLibraries();
}

int CMainFrame::FindFontLibrary(const char* title) const {
    for (std::size_t i = 0; i < m_arrFontLibraries.size(); ++i)
        if (m_arrFontLibraries[i] == title) return static_cast<int>(i);
    return -1;
}

CView* CMainFrame::GetActiveMDIView() {
    CMDIChildWnd* child = MDIGetActive();
    return child ? child->GetActiveView() : nullptr;
}

// The cast turns a view of another class into null, so callers have one case to test.
CDrawingView* CMainFrame::GetActiveDrawingView() {
    CFrameWnd* frame = GetActiveFrame();
    return frame ? dynamic_cast<CDrawingView*>(frame->GetActiveView()) : nullptr;
}

CObjectParamSet& CMainFrame::GetObjectParams() { return GetObjectParamsIf(1); }

CObjectParamSet& CMainFrame::GetObjectParamsIf(int allowDocument) {
    if (!allowDocument) return GetGlobalObjectParams();
    // The :: selects the free function of the same name; without it the name would mean this
    // member.
    return ::GetObjectParamsIf(GetActiveDrawingView());
}

CObjectParamSet& CMainFrame::GetObjectParamsFor(CDrawingDoc* doc) {
    // Both the setting and a document are needed for the document's own set. The reference then
    // points into the document and must not outlive it.
    return g_initSettings.bDocCfgObj && doc ? doc->m_defaultParams : GetGlobalObjectParams();
}

void CMainFrame::OnUpdateFrameTitle(BOOL) {
    CWinApp* app = AfxGetApp();
    // The argument is ignored, so no document name gets into the title; kProgramName serves when
    // the application has no name.
    SetWindowText(app && !app->m_strAppName.IsEmpty() ? app->m_strAppName : CString(kProgramName));
}

void CMainFrame::OnClose() {
    // A frame that did not pass the first stage has no arrangement worth storing and closes the
    // ordinary way.
    if (!m_bStateInitialised) {
        CMDIFrameWnd::OnClose();
        return;
    }
    // A program started from here still runs: the frame only hides, and
    // comes back when the program (or a later start) asks for it.
    if (HasRegisteredWindow(false)) {
        ShowWindow(SW_HIDE);
        return;
    }
    // Full screen hides the bars, so it ends before the layout is saved; otherwise the next start
    // would bring back the hidden state.
    LeaveFullScreen();
    {
        // The whole arrangement goes into the profile in one write.
        CProfileBatch batch(GetProfilePath());
        SaveBarLayout();
        for (CToolBarEx& bar : m_wndToolBar) bar.SaveState();
        SaveToolBarSizes();
        SaveFrameSettings();
    }
    CWinApp* app = AfxGetApp();
    const bool isMain = app && app->m_pMainWnd == this;
    // A refusal here leaves the frame open with its tool windows and shortcuts intact. The
    // settings are stored by then, and full screen has been left.
    if (isMain && !app->SaveAllModified()) return;
    // Comes after SaveFrameSettings, which would otherwise record these windows as closed.
    UpdateToolWindows(kToolCloseAll);
    UnregisterShortcuts();
    // A frame that is not the application's main window closes alone, without ending the program.
    if (!isMain) {
        CMDIFrameWnd::OnClose();
        return;
    }
    // The question about modified designs was answered above, so the documents can close now,
    // while their frame still exists.
    app->CloseAllDocuments(FALSE);
    DestroyWindow();
    AfxPostQuitMessage(0);
}

void CMainFrame::OnDestroy() {
    ForgetDigitizerFrame(this);
    // The progress bar sits in the status bar, so it is removed before the base class finishes the
    // destruction.
    EndStatusProgress();
    AttachProgressHost(false);
    KillTimer(kIdleWakeTimer);
    KillTimer(kMinuteTimer);
    CMDIFrameWnd::OnDestroy();
}

int CMainFrame::OnCreate(LPCREATESTRUCT lpcs) {
    // Returning -1 makes the window creation fail, both here and when the bars cannot be made.
    if (CMDIFrameWnd::OnCreate(lpcs) == -1) return -1;
    if (CreateControlBars() == -1) return -1;
    // Waits for the bars, because progress is shown in the status bar.
    AttachProgressHost(true);
    stitchora::win::WatchDisplayChanges(this);
    RecalcLayout();
    return 0;
}

void CMainFrame::SetStatusHighlight(int on) { m_wndStatusBar.m_bHighlightFirstPane = on; }

BOOL CMainFrame::ShowsCoordinates() const {
    for (int i = 0; i < m_wndStatusBar.GetCount(); ++i)
        if (m_wndStatusBar.PaneKind(i) == kCoordinatePaneKind) return TRUE;
    return FALSE;
}

void CMainFrame::SetCoordinateText(const char* text) { m_wndStatusBar.SetCoordinateText(text); }
void CMainFrame::SetObjectTexts(const char* objectText, const char* detailText) {
    m_wndStatusBar.SetObjectTexts(objectText, detailText);
}
void CMainFrame::SetStitchText(const char* text) { m_wndStatusBar.SetStitchText(text); }
void CMainFrame::SetDocumentText(const char* text) { m_wndStatusBar.SetDocumentText(text); }
void CMainFrame::SetStatusLockSwitches(int grid, int guide, int object) {
    m_wndStatusBar.SetLockSwitches(grid, guide, object);
}
void CMainFrame::RefreshKeyPanes() { m_wndStatusBar.RefreshKeyPanes(); }
BOOL CMainFrame::IsStatusAbbreviation() const { return m_wndStatusBar.IsAbbreviation(); }

LRESULT CMainFrame::SendMessageString(const char* text) {
    SetMessageText(text);
    return 1;
}

// A default entry fails, as its command is 0. Shift alone (modifiers 4, key 0) passes, which
// single-key shortcuts rely on.
bool IsShortcutEntryValid(const ShortcutEntry& e) {
    return e.nHotKeyId >= 0 && e.nHotKeyId <= ShortcutEntry::kMaxHotKeyId && e.nCommand != 0 && e.nTarget >= 0 &&
           e.nFlags >= 1 && (e.nModifiers != 0 || e.nKey != 0);
}

void CMainFrame::SetTrackingView(CDrawingView* view) {
    CDrawingView* old = m_pTrackingView;
    // The same view again gets no notice, so ordinary moves inside one view do not count as
    // leaving it. A null view ends the tracking.
    if (old && old != view) old->Input().MouseLeftView();
    m_pTrackingView = view;
}

void CMainFrame::ForgetTrackingView(const CDrawingView* view) {
    // No MouseLeftView call here: the view is going away. When another view has the tracking,
    // nothing changes.
    if (m_pTrackingView == view) m_pTrackingView = nullptr;
}

UINT CMainFrame::FindSingleKeyCommand(int target, UINT key) const {
    for (const ShortcutEntry& e : m_shortcuts) {
        if (!IsShortcutEntryValid(e) || !(e.nFlags & ShortcutEntry::kSingleKey) || e.nTarget != target) continue;
        // The key counts when there is one, else the modifier value: key 0 with modifiers 4 is
        // compared as 4. The first match in table order wins.
        const int only = e.nKey != 0 ? e.nKey : e.nModifiers;
        if (static_cast<UINT>(only) == key) return static_cast<UINT>(e.nCommand);
    }
    return 0;
}

int CMainFrame::HandleSingleKey(UINT key) {
    // While a window holds the capture, a drag for instance, the key is left to the caller.
    if (::GetCapture() || m_shortcuts.empty()) return 0;
    const UINT command = FindSingleKeyCommand(ShortcutEntry::kTargetFrame, key);
    if (!command) return 0;
    // Sent, not posted: the command has run by the time 1 is returned.
    SendMessage(WM_COMMAND, command);
    return 1;
}

void CMainFrame::OnContextMenu(CWnd* pWnd, CPoint pos) {
    // The flag covers one request: it is cleared here, and the next right click gets its menu
    // again.
    if (m_bSuppressContextMenu) {
        m_bSuppressContextMenu = 0;
        return;
    }
    ShowContextMenuFor(pWnd, pos);
}

CMainFrame* GetMainFrame() { return dynamic_cast<CMainFrame*>(AfxGetMainWnd()); }
