// CStitchoraApp: the program object. It starts the program as the one
// instance of this user, chooses the language catalogue, runs the start-up
// stages under the splash window, opens files by their format and ends the
// program in order.
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "foundation/profileaccess.h"
#include "platform/win/winapp.h"

class CFont;
class CSplashWnd;
struct OutputParams;

namespace stitchora::win {
class CSingleInstance;
struct ExchangeFrame;
class CExchangeConnection;
}

// The program title, caption of the program's message boxes.
extern CString g_strAppTitle;
// 1 once start-up has completed.
extern int g_bStartupDone;
// The option to reopen the last design at start-up (not kept in the profile).
extern int g_bReopenLastDesign;

// Language codes, the values stored under "LANGUAGE"/"m_curLanguage".
enum LanguageCode {
    kLangSimplifiedChinese = 0,  // the built-in table
    kLangTraditionalChinese = 1,
    kLangEnglish = 10,
    kLangArabic = 100,
    kLangSpanish = 200,
    kLangThai = 300,
};

// The program's version: the About box and --version show it after the
// program title.
inline constexpr const char* kProgramVersion = "V5.1.0.1 Beta";
// The program title (the window's title: string 57352 of the active
// language, the built-in one before any is loaded), a blank and the version.
CString ProgramNameAndVersion();

// The language a system language identifier starts in.
int DefaultLanguageForLangId(WORD langId);
// The character set of the UI fonts for a system language identifier:
// 136 (Big5) for Traditional Chinese systems, 134 (GB2312) for 0x0804, 1
// (default) for every other.
BYTE CharSetForLangId(WORD langId);
// The text of a design-file version as the refusal shows it: a point before
// the last two digits once there are three or more (427 -> "4.27").
CString FormatDesignVersion(int version);

class CStitchoraApp : public CWinApp, public CProfileAccess {
public:
    // Commands of the application.
    static constexpr UINT ID_FILE_OPEN = 57601;
    static constexpr UINT ID_WEB_FIRST = 57671;
    static constexpr UINT ID_WEB_LAST = 57675;

    // langId: the system language; 0 asks the system.
    explicit CStitchoraApp(WORD langId = 0);
    ~CStitchoraApp() override;

    BOOL InitInstance() override;
    int ExitInstance() override;
    BOOL OnIdle(LONG lCount) override;
    CDocument* OpenDocumentFile(LPCTSTR lpszFileName) override;

    // The output parameters of the moment: the active design's, else the
    // defaults with the user's machine settings over them. Nothing for null.
    static void GetCurrentOutputParams(OutputParams* out);

    // ---- languages ----
    BOOL SetLanguage(int code, BOOL bStartUp);
    // The catalogue folder of a code; empty for the built-in table and for
    // codes without a catalogue.
    CString GetLanguageLibraryPath(int code) const;
    // The folder of the catalogues (tests point it elsewhere); empty: the
    // resources' "lang" folder.
    void SetLanguageFolder(const CString& folder) { m_strLanguageFolder = folder; }
    int GetCurrentLanguage() const { return m_curLanguage; }
    int GetDefaultLanguage() const { return m_nDefaultLanguage; }
    CString GetProgramTitle() const;
    // Whether the language can be chosen: the built-in one always, another
    // when its catalogue is whole (its strings and both menus).
    bool LoadCatalogue(int code) const;

    // ---- start-up ----
    virtual void SetSplashText(const char* text);
    // The start-up window while the stages run, else null.
    CSplashWnd* GetSplashWnd() const { return m_pSplashWnd; }
    // The folder of the lock and socket of the single instance (tests point
    // it elsewhere); empty: the user's runtime folder.
    void SetInstanceFolder(const CString& folder) { m_strInstanceFolder = folder; }
    // The file named on the command line (made absolute), empty for none.
    void SetCommandLineFile(const CString& path) { m_strCommandFile = path; }
    // The exchange start: the program runs hidden for another program, with
    // no splash and no reopened design.
    static constexpr const char* kExchangeStart = "DDECCL_EmbManageProcess";
    void SetExchangeStart(bool on) { m_bExchangeStart = on; }
    // An absolute path of a readable regular file with an extension of the
    // open filter opens; anything else is refused. FALSE when refused.
    static BOOL OpenHandedOverFile(const CString& path);
    // A request on the instance's connection goes to the main frame (before
    // there is one, a handed-over file opens all the same). While the
    // program starts, requests wait and are taken in their order once
    // start-up has completed.
    void OnInstanceRequest(const stitchora::win::ExchangeFrame& frame,
                           const std::shared_ptr<stitchora::win::CExchangeConnection>& connection);
    // Whether a handed-over path may be opened.
    static bool IsAcceptableHandoverPath(const CString& path);
    // Tells that a file refused before any reader saw it cannot be opened,
    // and why: the system's reason, or that its type is not one the
    // program reads.
    static void ReportRefusedFile(const CString& path);

    // ---- formats and opening ----
    BOOL ChooseFileFormat(const char* ext, BOOL bAsk, const char* name);
    static void ClearSaveFormat();
    static void SetSaveFormat(int code);
    static int GetSaveFormat();
    // The 57601 filter ("text|pattern|...||") and the format code of each
    // entry in the same order.
    static CString BuildOpenFilter(std::vector<int>& codes);
    void OnFileOpen();

    // ---- folders ----
    // Whether path names a folder; with bCreate a missing one is made
    // (private to this user).
    static BOOL EnsureFolder(const char* path, BOOL bCreate);
    // The private exchange folder: name (empty: "KTTemp") under the user's
    // runtime folder, made when missing; FALSE when it cannot be had.
    static BOOL GetDriveTempFolder(CString& name);

    // ---- other programs and services ----
    // Starts an absolute path with an argument list (no shell); its process
    // id, 0 when it cannot be started (reported with bReport). The started
    // programs are kept by process id.
    long long LaunchProgram(const char* path, const std::vector<CString>& args, BOOL bReport);
    BOOL ActivateWindow(CWnd* pWnd);
    // UI fonts: kind 0 the dialog face (string 2029), 1 the sans face
    // (string 2020), 2 "Fixedsys", 3 the dialog face bold, all 12 pixels;
    // 4 the sans face |size| pixels high (size 0 makes nothing). FALSE when
    // nothing was made; the font's old object is gone either way.
    BOOL CreateAppFont(CFont& font, int kind, int size) const;
    // The character set of the UI fonts, from the system language.
    BYTE GetCharSet() const { return m_nCharSet; }
    // The https address of a web command from the program's read-only
    // address file; empty when there is none (the command is then greyed).
    CString GetWebAddress(UINT nID) const;
    void OnWebCommand(UINT nID);
    void OnUpdateWebCommand(class CCmdUI* pCmdUI);
    // The About box (57664) and the design-file search (33083).
    void OnAppAbout();
    void OnFileBrowse();
    // The search waits while the design in front runs a modify mode or
    // prints.
    void OnUpdateFileBrowse(class CCmdUI* pCmdUI);
    // The device links, each in its modal dialog: the paper-tape punch and
    // reader (33050), the disk-drive device (33051), the embroidery machine
    // (33052).
    void OnPaperTapeLink();
    void OnDiskReaderLink();
    void OnEmbMachineLink();
    // The plotter sheet on its port page (33075) and the cutter dialog
    // (33081), both modal over the main window.
    void OnPlotterLink();
    void OnCutterLink();

    DECLARE_MESSAGE_MAP()

private:
    // bRemember: the code is stored as the user's language (a start-up
    // fallback is not).
    bool InstallLanguage(int code, BOOL bStartUp, BOOL bRemember);
    void RunStartupStages();

    WORD m_wSystemLangId = 0;
    BYTE m_nCharSet = 1;
    int m_nDefaultLanguage = kLangEnglish;
    int m_curLanguage = kLangEnglish;
    bool m_bLanguageLoaded = false;
    int m_bInstanceCounted = 0;
    bool m_bExchangeStart = false;
    // From the start of InitInstance until it has completed: requests of
    // other starts and partner programs wait in m_heldRequests.
    bool m_bStarting = false;
    struct HeldRequest;
    std::vector<HeldRequest> m_heldRequests;
    CSplashWnd* m_pSplashWnd = nullptr;
    CString m_strInstanceFolder;
    CString m_strLanguageFolder;
    CString m_strCommandFile;
    std::unique_ptr<stitchora::win::CSingleInstance> m_pInstance;
    std::vector<long long> m_programs;
};

// The application object when it is a CStitchoraApp; null otherwise.
CStitchoraApp* GetStitchoraApp();
