#include "shell/stitchoraapp.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "document/drawingdoc.h"
#include "foundation/colors.h"
#include "foundation/commandtable.h"
#include "foundation/devsettings.h"
#include "foundation/helpers.h"
#include "foundation/outputdefaults.h"
#include "machine/outputparams.h"
#include "shell/mainframeshared.h"
#include "foundation/settings.h"
#include "platform/base/file.h"
#include "platform/base/langid.h"
#include "platform/base/profile.h"
#include "platform/base/stringtable.h"
#include "platform/win/commandlookup.h"
#include "platform/win/filedrop.h"
#include "platform/win/keystate.h"
#include "platform/win/launch.h"
#include "platform/win/layoutdirection.h"
#include "platform/win/menu.h"
#include "platform/win/qttranslations.h"
#include "platform/win/singleinstance.h"
#include "platform/win/sysinfo.h"
#include "platform/win/windowservice.h"
#include "platform/win/winres.h"
#include "shell/appfiles.h"
#include "shell/appsplash.h"
#include "shell/childframe.h"
#include "shell/mainframe.h"
#include "view/drawingview.h"
#include "view/shaded/shaderenderer.h"

CString g_strAppTitle;
int g_bStartupDone = 0;
int g_bReopenLastDesign = 1;

namespace {

constexpr UINT IDR_MAINFRAME = 128;
constexpr UINT IDR_DESIGNTYPE = 129;
constexpr const char* kLanguageSection = "LANGUAGE";
constexpr const char* kLanguageKey = "m_curLanguage";
constexpr UINT IDS_PROGRAM_TITLE = 57352;
constexpr UINT IDS_CANNOT_OPEN = 3574;
constexpr UINT IDS_LANGUAGE_MAY_NOT_FIT = 4264;
constexpr UINT IDS_TOO_MANY_COPIES = 3680;
constexpr UINT IDS_CHECK_RECENT = 3829;
constexpr UINT IDS_OPEN_RECENT = 3830;
constexpr UINT IDS_CONNECT_DIGITIZER = 3831;
constexpr UINT IDS_ALMOST_DONE = 3832;
// Connects or disconnects the digitizer.
constexpr UINT ID_DIGITIZER_CONNECT = 33006;

// Saves ended with the program leave their temporaries beside the files
// they were writing: at start, the folders of the profile and of the recent
// designs are cleared of those no running save holds.
void RemoveTemporariesOfEndedSaves(const CString& profile, const std::vector<CString>& recent) {
    std::vector<std::string> folders;
    for (const CString& file : recent) folders.push_back(std::filesystem::path(file.str()).parent_path().string());
    folders.push_back(std::filesystem::path(profile.str()).parent_path().string());
    std::sort(folders.begin(), folders.end());
    folders.erase(std::unique(folders.begin(), folders.end()), folders.end());
    for (const std::string& folder : folders)
        if (!folder.empty()) RemoveStaleTemporaries(folder.c_str());
}
// Start-up stage texts, in order.
constexpr UINT kStageTexts[] = {3824, 3825, 3826, 3827, 3828};
// Each start-up text stays long enough to be read, however fast the
// machine; the last one a little longer before the start-up window goes.
constexpr int kStagePauseMs = 500;
constexpr int kFinalPauseMs = 1000;

struct LanguageFolder {
    int code;
    const char* folder;  // null: built in
    const char* qtLocale;  // Qt's catalogue of its own texts; null: Qt's English
};
// Catalogue folders under the resources' "lang" folder. The built-in table
// (code 0) needs none.
constexpr LanguageFolder kLanguageFolders[] = {
    {kLangSimplifiedChinese, nullptr, "zh_CN"},
    {kLangTraditionalChinese, "TraditionalChinese", "zh_TW"},
    {kLangEnglish, "English", nullptr},
    {kLangArabic, "Arabic", "ar"},
    {kLangSpanish, "Spanish", "es"},
    {kLangThai, "Thai", nullptr},
};

const LanguageFolder* FindLanguage(int code) {
    for (const LanguageFolder& f : kLanguageFolders)
        if (f.code == code) return &f;
    return nullptr;
}

bool IsSpanishLangId(WORD id) {
    constexpr WORD kSpanishFirst = 0x040A, kSpanishLast = 0x500A, kSpanishStep = 0x0400;
    return id >= kSpanishFirst && id <= kSpanishLast && (id - kSpanishFirst) % kSpanishStep == 0;
}

bool FileExists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// A menu file that parses into a menu with at least one item.
bool IsMenuFile(const std::string& path) {
    if (!FileExists(path)) return false;
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    CMenu menu;
    return menu.LoadMenuText(text.str().c_str()) && menu.GetMenuItemCount() > 0;
}

CString LoadText(UINT id) {
    const char* s = FindResourceString(id);
    return s ? CString(s) : CString();
}

int ScreenWidth() { return GetSystemMetrics(SM_CXSCREEN); }

constexpr COLORREF kWhite = RGB(255, 255, 255);

}  // namespace

int DefaultLanguageForLangId(WORD langId) {
    switch (langId) {
    case 0x0804: return kLangSimplifiedChinese;
    case 0x0404:
    case 0x0C04:
    case 0x1004: return kLangTraditionalChinese;
    default: return IsSpanishLangId(langId) ? kLangSpanish : kLangEnglish;
    }
}

BYTE CharSetForLangId(WORD langId) {
    constexpr BYTE kBig5 = 136, kGb2312 = 134, kDefault = 1;
    switch (langId) {
    case 0x0404:
    case 0x0C04:
    case 0x1004: return kBig5;
    case 0x0804: return kGb2312;
    default: return kDefault;
    }
}

CString ProgramNameAndVersion() { return LoadText(IDS_PROGRAM_TITLE) + " " + kProgramVersion; }

CStitchoraApp* GetStitchoraApp() { return dynamic_cast<CStitchoraApp*>(AfxGetApp()); }

struct CStitchoraApp::HeldRequest {
    stitchora::win::ExchangeFrame frame;
    std::shared_ptr<stitchora::win::CExchangeConnection> connection;
};

CStitchoraApp::CStitchoraApp(WORD langId)
    : m_wSystemLangId(langId ? langId : GetSystemDefaultLangID()),
      m_nCharSet(CharSetForLangId(m_wSystemLangId)),
      m_nDefaultLanguage(DefaultLanguageForLangId(m_wSystemLangId)),
      m_curLanguage(m_nDefaultLanguage) {
    // Menus, toolbars and keys take only commands the command table knows.
    stitchora::win::SetCommandLookup([](UINT id) { return FindCommand(id) != nullptr; });
}

CStitchoraApp::~CStitchoraApp() = default;

// ---- languages ----

CString CStitchoraApp::GetLanguageLibraryPath(int code) const {
    const LanguageFolder* f = FindLanguage(code);
    if (!f || !f->folder) return CString();
    return (m_strLanguageFolder.IsEmpty() ? CString(stitchora::win::ResourceDir()) + "/lang" : m_strLanguageFolder) +
           "/" + f->folder;
}

// A catalogue counts only when it is whole: its strings, the frame's menu
// and the design window's menu, so that no switch leaves the program
// without menus.
bool CStitchoraApp::LoadCatalogue(int code) const {
    if (code == kLangSimplifiedChinese) return true;
    const CString folder = GetLanguageLibraryPath(code);
    if (folder.IsEmpty()) return false;
    const std::string base = static_cast<const char*>(folder);
    return IsMenuFile(base + "/menus/" + std::to_string(IDR_MAINFRAME) + ".menu") &&
           IsMenuFile(base + "/menus/" + std::to_string(IDR_DESIGNTYPE) + ".menu") &&
           FileExists(base + "/strings.txt");
}

bool CStitchoraApp::InstallLanguage(int code, BOOL bStartUp, BOOL bRemember) {
    if (code == kLangSimplifiedChinese) ResetLanguageStringTable();
    else if (!LoadLanguageStringTable(GetLanguageLibraryPath(code) + "/strings.txt")) return false;
    m_curLanguage = code;
    m_bLanguageLoaded = true;
    const LanguageFolder* language = FindLanguage(code);
    stitchora::win::InstallQtTranslations(language ? language->qtLocale : nullptr);
    stitchora::win::SetLayoutRightToLeft(code == kLangArabic);
    stitchora::win::SetLanguageResourceFolder(code == kLangSimplifiedChinese ? "" : GetLanguageLibraryPath(code));
    g_strAppTitle = GetProgramTitle();
    m_strAppName = g_strAppTitle;
    if (m_pMainWnd) m_pMainWnd->SetWindowText(g_strAppTitle);
    if (auto* frame = dynamic_cast<CFrameWnd*>(m_pMainWnd)) frame->OnUpdateFrameTitle(TRUE);
    if (!bStartUp) {
        // What is already on screen takes the new language; a catalogue that
        // cannot give the design windows their menu ends the program.
        auto* main = dynamic_cast<CMainFrame*>(m_pMainWnd);
        if (main && !main->RefreshLanguage()) {
            AfxMessageBox(LoadText(IDS_CANNOT_OPEN) + ": " + GetLanguageLibraryPath(code), MB_ICONWARNING);
            m_pMainWnd->PostMessage(WM_CLOSE);
            return false;
        }
    }
    // The code is kept once the switch is whole, at once, even while
    // start-up holds other writes back.
    if (!bRemember) return true;
    CString value;
    value.Format("%d", code);
    ::WriteProfileString(kLanguageSection, kLanguageKey, value);
    return true;
}

BOOL CStitchoraApp::SetLanguage(int code, BOOL bStartUp) {
    if (!bStartUp) {
        if (code == m_curLanguage && m_bLanguageLoaded) return TRUE;
        if (!m_pMainWnd) return FALSE;
        if (code != m_nDefaultLanguage && code != kLangEnglish &&
            AfxMessageBox(LoadText(IDS_LANGUAGE_MAY_NOT_FIT), MB_YESNO | MB_ICONQUESTION) != IDYES)
            return FALSE;
        if (!LoadCatalogue(code)) {
            AfxMessageBox(LoadText(IDS_CANNOT_OPEN) + ": " + GetLanguageLibraryPath(code), MB_ICONWARNING);
            return FALSE;
        }
        return InstallLanguage(code, FALSE, TRUE) ? TRUE : FALSE;
    }
    if (LoadCatalogue(code) && InstallLanguage(code, TRUE, TRUE)) return TRUE;
    // Without a catalogue for the chosen language the program starts, without
    // a question, in the system's default, then English, then the built-in
    // table, which is always there. The choice stays stored: the catalogue
    // may come back.
    for (int candidate : {m_nDefaultLanguage, static_cast<int>(kLangEnglish)})
        if (candidate != code && LoadCatalogue(candidate) && InstallLanguage(candidate, TRUE, FALSE)) return TRUE;
    return InstallLanguage(kLangSimplifiedChinese, TRUE, FALSE) ? TRUE : FALSE;
}

CString CStitchoraApp::GetProgramTitle() const { return LoadText(IDS_PROGRAM_TITLE); }

// ---- start-up ----

void CStitchoraApp::SetSplashText(const char* text) {
    if (m_pSplashWnd) m_pSplashWnd->SetStatusText(text);
}

void CStitchoraApp::RunStartupStages() {
    for (UINT id : kStageTexts) {
        stitchora::win::PauseForReader(kStagePauseMs);
        SetSplashText(LoadText(id));
        switch (id) {
        case 3824:
            ResetSystemDefaults(0);
            AutoSequinParams::Init(g_autoSequinParams);
            m_sysBackColor = kWhite;
            m_sysForeColor = InvertColor(kWhite);
            ResetColorDefaults(0);
            RecreateDisplayPens(kWhite);
            ComputeScreenScale(ScreenWidth());
            break;
        case 3825:
            ReadSystemParams(*this);
            ReadAutoSequinSection(*this, g_autoSequinParams);
            break;
        case 3826:
            ReadSystemColors(*this);
            LoadLooseThreadColors(*this);
            break;
        case 3827:
            GetStitchShadeRenderer().LoadSettings(*this);
            // The monitor type may have changed with the user's options.
            ComputeScreenScale(ScreenWidth());
            break;
        case 3828:
            if (auto* frame = dynamic_cast<CMainFrame*>(m_pMainWnd)) {
                frame->InitFrameState();
                frame->InitFrameSettings();
            }
            break;
        default: break;
        }
    }
}

BOOL CStitchoraApp::InitInstance() {
    g_bDesignFilterWithSibling = 0;
    SetStartupComplete(false);
    m_bInstanceCounted = 0;
    m_bStarting = true;
    m_heldRequests.clear();
    // The slow display polls Esc and keypad -/+ while it draws, and shows
    // each step; foundation code has no window layer, so it asks through
    // these hooks.
    g_pfnKeyDown = [](int vk) { return stitchora::win::KeyHeldNow(vk); };
    g_pfnShowDrawn = [] { stitchora::win::ShowWorkInProgress(); };

    m_pInstance = std::make_unique<stitchora::win::CSingleInstance>(m_strInstanceFolder);
    using Result = stitchora::win::CSingleInstance::Result;
    const Result instance = m_pInstance->Start(m_strCommandFile);
    if (instance == Result::HandedOver) return FALSE;
    // An instance that holds the lock but does not take the request hangs:
    // the user still gets a program, this one, alone.
    if (instance == Result::NotAnswering) {
        std::fprintf(stderr, "stitchora: the running instance does not answer; starting alone\n");
        m_pInstance.reset();
    }
    if (instance == Result::LockedNoServer) {
        CString count;
        count.Format(" %d !!!", 1);
        const CString text = LoadText(IDS_TOO_MANY_COPIES) + count;
        MessageBox(nullptr, text, g_strAppTitle, MB_ICONWARNING);
        return FALSE;
    }
    // Without a private runtime folder the program still runs, alone.
    m_bInstanceCounted = 1;
    if (m_pInstance)
        m_pInstance->SetHandler([this](const stitchora::win::ExchangeFrame& frame,
                                       const std::shared_ptr<stitchora::win::CExchangeConnection>& connection) {
            OnInstanceRequest(frame, connection);
        });

    LoadStdProfileSettings(static_cast<UINT>(
        std::max(0, std::atoi(GetProfileText("SYSPARA_IO", "nRecentFileListNum", "4")))));
    RemoveTemporariesOfEndedSaves(m_pszProfileName, GetRecentFiles());

    m_curLanguage = m_nDefaultLanguage;
    CString def;
    def.Format("%d", m_nDefaultLanguage);
    if (!SetLanguage(std::atoi(GetProfileText(kLanguageSection, kLanguageKey, def)), TRUE)) return FALSE;

    AddDocTemplate(new CMultiDocTemplate(IDR_DESIGNTYPE, RUNTIME_CLASS(CDrawingDoc), RUNTIME_CLASS(CChildFrame),
                                         RUNTIME_CLASS(CDrawingView)));
    SetProgramIcon(IDR_MAINFRAME);
    auto* frame = new CMainFrame;
    if (!frame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW)) {
        delete frame;
        return FALSE;
    }
    m_pMainWnd = frame;
    frame->SetWindowText(g_strAppTitle);
    stitchora::win::AcceptFileDrops(frame, [frame](const std::vector<CString>& paths) { frame->OnDropFiles(paths); });

    // Not for design exchange; the window deletes itself once destroyed.
    if (!m_bExchangeStart) {
        auto* splash = new CSplashWnd;
        const std::shared_ptr<const bool> alive = splash->AliveFlag();
        if (splash->Create()) {
            m_pSplashWnd = splash;
            if (!splash->IsWindowVisible()) splash->ShowWindow(SW_SHOWNOACTIVATE);
        } else if (*alive) {
            if (splash->GetSafeHwnd()) splash->DestroyWindow();
            else delete splash;
        }
    }
    RunStartupStages();

    CString reopen;
    // The last design comes back only while the user keeps "open the last
    // file" ticked on the input/output options page.
    if (m_strCommandFile.IsEmpty() && g_bReopenLastDesign && g_ioSettings.bOpenLastFile && !m_bExchangeStart) {
        stitchora::win::PauseForReader(kStagePauseMs);
        SetSplashText(LoadText(IDS_CHECK_RECENT));
        const std::vector<CString>& recent = GetRecentFiles();
        if (!recent.empty() && GetFileLength(recent.front()) > 0) reopen = recent.front();
    }
    frame->ShowWindow(m_bExchangeStart ? SW_HIDE : SW_SHOWMAXIMIZED);
    // The main window is on the screen, painted, before the design opens.
    if (!m_bExchangeStart) stitchora::win::PaintShownWindow(frame);
    // The tool windows open at the last exit come back only with a design
    // opened from its file.
    bool designOpened = false;
    if (!m_strCommandFile.IsEmpty()) designOpened = OpenDocumentFile(m_strCommandFile) != nullptr;
    else if (!reopen.IsEmpty()) {
        stitchora::win::PauseForReader(kStagePauseMs);
        SetSplashText(LoadText(IDS_OPEN_RECENT));
        designOpened = OpenDocumentFile(reopen) != nullptr;
    } else {
        OnFileNew();
    }
    // The digitizer connects at start when its settings ask for it (the
    // command does nothing while the program has no digitizer link).
    if (g_digitizerParams.bLinkWhenBeginning) {
        stitchora::win::PauseForReader(kStagePauseMs);
        SetSplashText(LoadText(IDS_CONNECT_DIGITIZER));
        frame->SendMessage(WM_COMMAND, ID_DIGITIZER_CONNECT);
    }
    if (m_pSplashWnd) {
        stitchora::win::PauseForReader(kStagePauseMs);
        SetSplashText(LoadText(IDS_ALMOST_DONE));
        stitchora::win::PauseForReader(kFinalPauseMs);
        CSplashWnd* splash = m_pSplashWnd;
        m_pSplashWnd = nullptr;
        splash->DestroyWindow();  // deletes itself
    }
    // The tool windows open at the last exit come back where they stood.
    if (designOpened) frame->RestoreToolWindows();

    g_bStartupDone = 1;
    SetStartupComplete(true);
    m_bStarting = false;
    // What other starts handed over meanwhile is taken now, as the message
    // loop would take their messages.
    std::vector<HeldRequest> held;
    held.swap(m_heldRequests);
    for (const HeldRequest& request : held) OnInstanceRequest(request.frame, request.connection);
    return TRUE;
}

int CStitchoraApp::ExitInstance() {
    if (m_bInstanceCounted) {
        // One write of the profile for all the settings kept at the end.
        CProfileBatch batch(GetProfilePath());
        WriteSystemParams(*this);
        WriteAutoSequinSection(*this, g_autoSequinParams);
        WriteSystemColors(*this);
        SaveLooseThreadColors(*this);
        GetStitchShadeRenderer().SaveSettings(*this);
        if (m_pInstance) m_pInstance->Release();
        m_bInstanceCounted = 0;
    }
    m_programs.clear();
    return CWinApp::ExitInstance();
}

// The frame's idle work comes first; whether more idle calls are wanted is
// the class library's answer alone, so that the frame's work never keeps the
// idle loop spinning.
BOOL CStitchoraApp::OnIdle(LONG lCount) {
    if (auto* frame = dynamic_cast<CMainFrame*>(m_pMainWnd)) frame->OnIdleWork(lCount);
    return CWinApp::OnIdle(lCount);
}

void CStitchoraApp::OnInstanceRequest(const stitchora::win::ExchangeFrame& frame,
                                      const std::shared_ptr<stitchora::win::CExchangeConnection>& connection) {
    // The start-up's pauses serve the window system, and the connection
    // is read there too: a design opened then would come before the
    // options, the colours and the frame are ready, and a message box
    // shown then could not be answered.
    if (m_bStarting) {
        m_heldRequests.push_back({frame, connection});
        return;
    }
    if (auto* frameWnd = dynamic_cast<CMainFrame*>(m_pMainWnd)) frameWnd->OnExchangeRequest(frame, connection);
    else if (frame.message == stitchora::win::exchangeframe::kOpenFile) OpenHandedOverFile(frame.Text(0));
}

BOOL CStitchoraApp::OpenHandedOverFile(const CString& path) {
    if (!IsAcceptableHandoverPath(path)) {
        std::fprintf(stderr, "stitchora: handed-over request refused: %s\n", static_cast<const char*>(path));
        ReportRefusedFile(path);
        return FALSE;
    }
    CWinApp* app = AfxGetApp();
    return app && app->OpenDocumentFile(path) ? TRUE : FALSE;
}

void CStitchoraApp::GetCurrentOutputParams(OutputParams* out) {
    if (!out) return;
    CProfileAccess profile;
    GetDefaultOutputParams(profile, *out, g_pfnActiveOutputParams ? g_pfnActiveOutputParams() : nullptr);
}
