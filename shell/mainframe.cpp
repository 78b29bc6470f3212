#include "shell/mainframe.h"

#include <filesystem>
#include <fstream>

#include "document/drawingdoc.h"
#include "document/objectparamset.h"
#include "foundation/helpers.h"
#include "foundation/profileaccess.h"
#include "platform/base/profile.h"
#include "platform/win/winapp.h"
#include "shell/mainframeshared.h"
#include "view/drawingview.h"

// Qt last: its keywords would clash with member names of the headers above.
#include <QFontDatabase>
#include <QStringList>

IMPLEMENT_DYNCREATE(CMainFrame, CMDIFrameWnd)

namespace {
constexpr const char* kProgramName = "Stitchora";
constexpr const char* kIndicatorSection = "STATUS_INDICATOR";
constexpr const char* kDialogSection = "DIALOG";
constexpr const char* kFontLibFolderName = "FontLib";
constexpr const char* kFontLibExtension = ".CFL";
// Profile key stems of the tool-window records, in record order.
constexpr const char* kToolWindowKeys[CMainFrame::kToolWindowCount] = {"EditNodeDlg", "ColorSwitchDlg", "ObjSWDlg",
                                                                       "LayerDlg"};
constexpr const char* kRectSides[4] = {"left", "top", "right", "bottom"};

struct IndicatorKey {
    const char* key;
    int CMainFrame::*member;
    int defaultValue;
};
constexpr IndicatorKey kIndicatorKeys[] = {
    {"m_nStitchIndicatorID", &CMainFrame::m_nStitchIndicatorID, CMainFrame::kDefaultStitchIndicator},
    {"m_nTimeIndicatorID", &CMainFrame::m_nTimeIndicatorID, CMainFrame::kDefaultTimeIndicator},
    {"m_nObjIndicatorID", &CMainFrame::m_nObjIndicatorID, CMainFrame::kDefaultObjIndicator},
    {"m_nObjDetIndicatorID", &CMainFrame::m_nObjDetIndicatorID, CMainFrame::kDefaultObjDetIndicator},
    {"m_nKeyIndicatorID", &CMainFrame::m_nKeyIndicatorID, CMainFrame::kDefaultKeyIndicator},
    {"m_nCoordIndicatorID", &CMainFrame::m_nCoordIndicatorID, CMainFrame::kDefaultCoordIndicator},
    {"m_nDocIndicatorID", &CMainFrame::m_nDocIndicatorID, CMainFrame::kDefaultDocIndicator},
};

LONG* RectSide(CRect& r, int side) {
    LONG* sides[4] = {&r.left, &r.top, &r.right, &r.bottom};
    return sides[side];
}
}  // namespace

CMainFrame::CMainFrame() = default;

CMainFrame::~CMainFrame() {
    if (!m_bStateInitialised) return;
    ReleaseWorkBuffer();
}

CProfileAccess* CMainFrame::GetProfile() const {
    if (m_pProfile) return m_pProfile;
    return dynamic_cast<CProfileAccess*>(AfxGetApp());
}

void CMainFrame::InitFrameState() {
    if (m_bStateInitialised) return;
    m_pToolWindowView = nullptr;
    m_pTrackingView = nullptr;
    m_bSuppressContextMenu = 0;
    m_bMenuTracking = 0;
    m_nWorkBufferSize = kWorkBufferSize;
    m_nTotalBufLen = kWorkBufferSize;
    m_bWorkBufferOwned = 0;
    for (ToolWindowRecord& r : m_toolWindows) r = ToolWindowRecord{};
    m_bStateInitialised = 1;
    if (GetSafeHwnd()) SetTimer(kIdleWakeTimer, kMinutePeriodMs);
}

void CMainFrame::InitFrameSettings() {
    if (m_bSettingsLoaded) return;
    for (const IndicatorKey& k : kIndicatorKeys) this->*k.member = k.defaultValue;
    if (!m_pWorkBuffer) {
        m_workBufferStorage.reset(new (std::nothrow) char[kWorkBufferSize]);
        if (m_workBufferStorage) {
            m_pWorkBuffer = m_workBufferStorage.get();
            m_nWorkBufferSize = m_nTotalBufLen = kWorkBufferSize;
            m_bWorkBufferOwned = 1;
            g_mainWorkBuffer = MainFrameBuffer{m_pWorkBuffer, kWorkBufferSize, 1};
        }
    }
    RefreshFontFamilies();
    LoadFontLibraryList();
    LoadFrameSettings();
    if (GetSafeHwnd()) SetTimer(kMinuteTimer, kMinutePeriodMs);
    m_bSettingsLoaded = 1;
}

void CMainFrame::ReleaseWorkBuffer() {
    if (!m_bWorkBufferOwned) return;
    if (g_mainWorkBuffer.pData == m_pWorkBuffer) g_mainWorkBuffer = MainFrameBuffer{};
    m_workBufferStorage.reset();
    m_pWorkBuffer = nullptr;
    m_bWorkBufferOwned = 0;
}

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
        CWnd* wnd = m_pToolWindowWnd[i];
        r.bOpen = wnd && wnd->GetSafeHwnd() && wnd->IsWindowVisible() ? 1 : 0;
        if (r.bOpen) wnd->GetWindowRect(&r.rect);
        profile.WriteProfileIntText(kDialogSection, CString("m_bInit") + kToolWindowKeys[i], r.bOpen);
        for (int side = 0; side < 4; ++side) {
            const CString key = CString("m_Init") + kToolWindowKeys[i] + "Pos." + kRectSides[side];
            profile.WriteProfileIntText(kDialogSection, key, *RectSide(r.rect, side));
        }
    }
}

void CMainFrame::LoadFrameSettings() {
    CProfileAccess* profile = GetProfile();
    if (!profile) return;
    for (const IndicatorKey& k : kIndicatorKeys)
        this->*k.member = profile->GetProfileIntText(kIndicatorSection, k.key, this->*k.member);
    ReadToolWindowRecords(*profile);
}

void CMainFrame::SaveFrameSettings() {
    CProfileAccess* profile = GetProfile();
    if (!profile) return;
    for (const IndicatorKey& k : kIndicatorKeys)
        profile->WriteProfileIntText(kIndicatorSection, k.key, this->*k.member);
    WriteToolWindowRecords(*profile);
}

// Font families come from Qt's database: every scalable family counts, as
// the TrueType families did.
void CMainFrame::RefreshFontFamilies() {
    m_arrFontFamilies.clear();
    CStringArray families;
    for (const QString& family : QFontDatabase::families())
        if (QFontDatabase::isScalable(family) && !QFontDatabase::isBitmapScalable(family))
            families.Add(family.toUtf8().constData());
    SortStringsNoCase(families);
    for (int i = 0; i < families.GetSize(); ++i) m_arrFontFamilies.push_back(families[i]);
}

CString CMainFrame::FontLibraryFolder() { return GetUserIniFolder() + "/" + kFontLibFolderName; }

void CMainFrame::LoadFontLibraryList() {
    m_arrFontLibraries.clear();
    // The font library files are per user; a missing folder is an empty list.
    namespace fs = std::filesystem;
    std::error_code ec;
    CStringArray titles;
    for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(FontLibraryFolder().c_str()), ec)) {
        if (entry.is_directory(ec) || entry.path().extension().string() != kFontLibExtension) continue;
        std::ifstream file(entry.path(), std::ios::binary);
        if (!file || !IsFontLibraryFile(file)) continue;
        titles.Add(entry.path().stem().string().c_str());
    }
    SortStringsNoCase(titles);
    for (int i = 0; i < titles.GetSize(); ++i) m_arrFontLibraries.push_back(titles[i]);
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

CDrawingView* CMainFrame::GetActiveDrawingView() {
    CFrameWnd* frame = GetActiveFrame();
    return frame ? dynamic_cast<CDrawingView*>(frame->GetActiveView()) : nullptr;
}

CObjectParamSet& CMainFrame::GetObjectParams() { return GetObjectParamsIf(1); }

CObjectParamSet& CMainFrame::GetObjectParamsIf(int allowDocument) {
    if (!allowDocument) return GetGlobalObjectParams();
    return ::GetObjectParamsIf(GetActiveDrawingView());
}

CObjectParamSet& CMainFrame::GetObjectParamsFor(CDrawingDoc* doc) {
    return g_initSettings.bDocCfgObj && doc ? doc->m_defaultParams : GetGlobalObjectParams();
}

void CMainFrame::SetToolWindowView(CDrawingView* view) {
    if (!view || !view->GetDocument() || view == m_pToolWindowView) return;
    m_pToolWindowView = view;
    UpdateToolWindows(1);
}

void CMainFrame::OnUpdateFrameTitle(BOOL) {
    CWinApp* app = AfxGetApp();
    SetWindowText(app && !app->m_strAppName.IsEmpty() ? app->m_strAppName : CString(kProgramName));
}

void CMainFrame::OnClose() {
    if (!m_bStateInitialised) {
        CMDIFrameWnd::OnClose();
        return;
    }
    SaveFrameSettings();
    CWinApp* app = AfxGetApp();
    const bool isMain = app && app->m_pMainWnd == this;
    if (isMain && !app->SaveAllModified()) return;
    UpdateToolWindows(kToolCloseAll);
    UnregisterShortcuts();
    if (!isMain) {
        CMDIFrameWnd::OnClose();
        return;
    }
    app->CloseAllDocuments(FALSE);
    DestroyWindow();
    AfxPostQuitMessage(0);
}

void CMainFrame::OnDestroy() {
    KillTimer(kIdleWakeTimer);
    KillTimer(kMinuteTimer);
    CMDIFrameWnd::OnDestroy();
}

int CMainFrame::OnCreate(LPCREATESTRUCT lpcs) {
    if (CMDIFrameWnd::OnCreate(lpcs) == -1) return -1;
    static const UINT indicators[] = {ID_SEPARATOR};
    if (!m_wndStatusBar.Create(this) || !m_wndStatusBar.SetIndicators(indicators, 1)) return -1;
    RecalcLayout();
    return 0;
}

LRESULT CMainFrame::SendMessageString(const char* text) {
    SetMessageText(text);
    return 1;
}

bool IsShortcutEntryValid(const ShortcutEntry& e) {
    return e.nHotKeyId >= 0 && e.nHotKeyId <= ShortcutEntry::kMaxHotKeyId && e.nCommand != 0 && e.nTarget >= 0 &&
           e.nFlags >= 1 && (e.nModifiers != 0 || e.nKey != 0);
}

void CMainFrame::SetTrackingView(CDrawingView* view) {
    CDrawingView* old = m_pTrackingView;
    if (old && old != view) old->MouseLeftView();
    m_pTrackingView = view;
}

void CMainFrame::ForgetTrackingView(const CDrawingView* view) {
    if (m_pTrackingView == view) m_pTrackingView = nullptr;
}

UINT CMainFrame::FindSingleKeyCommand(int target, UINT key) const {
    for (const ShortcutEntry& e : m_shortcuts) {
        if (!IsShortcutEntryValid(e) || !(e.nFlags & ShortcutEntry::kSingleKey) || e.nTarget != target) continue;
        const int only = e.nKey != 0 ? e.nKey : e.nModifiers;
        if (static_cast<UINT>(only) == key) return static_cast<UINT>(e.nCommand);
    }
    return 0;
}

int CMainFrame::HandleSingleKey(UINT key) {
    if (::GetCapture() || m_shortcuts.empty()) return 0;
    const UINT command = FindSingleKeyCommand(ShortcutEntry::kTargetFrame, key);
    if (!command) return 0;
    SendMessage(WM_COMMAND, command);
    return 1;
}

void CMainFrame::OnContextMenu(CWnd* pWnd, CPoint pos) {
    if (m_bSuppressContextMenu) {
        m_bSuppressContextMenu = 0;
        return;
    }
    ShowContextMenuFor(pWnd, pos);
}

CMainFrame* GetMainFrame() { return dynamic_cast<CMainFrame*>(AfxGetMainWnd()); }
