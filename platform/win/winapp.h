// CWinApp: the program object. It owns Qt's application object, runs the
// message loop on Qt's event loop, does idle processing with a count, and
// forwards profile access to the profile store.
#pragma once
#include <memory>
#include <vector>
#include "platform/win/cmdtarget.h"

class CWnd;
class CDocTemplate;
class CDocument;
class QApplication;
class CFileDialog;

namespace stitchora::win {
class IdlePump;
}

class CWinApp : public CCmdTarget {
    DECLARE_DYNAMIC(CWinApp)
public:
    explicit CWinApp(LPCTSTR lpszAppName = nullptr);
    ~CWinApp() override;

    // Makes the Qt application object when none exists yet (argc/argv are
    // kept for it), then calls InitInstance; FALSE ends the program.
    BOOL InitApplication(int& argc, char** argv);
    virtual BOOL InitInstance();
    // Runs the event loop until the main window closes (or AfxPostQuit).
    virtual int Run();
    virtual int ExitInstance();
    // Idle work; called with 0, 1, 2... while it returns TRUE and no input
    // arrives. Count 0 updates the command states of the main window.
    virtual BOOL OnIdle(LONG lCount);
    // Runs the idle calls now until OnIdle returns FALSE (or maxCalls).
    void PumpIdle(int maxCalls = 100);
    // Lets the idle calls run again once the queued events are handled, as
    // a message the loop takes does (a window timer, say).
    void WakeIdle();
    // Whether idle calls are due to run.
    BOOL IsIdlePending() const;
    virtual BOOL PreTranslateMessage(struct MSG* pMsg);

    // ---- documents ----
    void AddDocTemplate(CDocTemplate* pTemplate);
    CDocTemplate* GetFirstDocTemplate() const;
    virtual CDocument* OpenDocumentFile(LPCTSTR lpszFileName);
    void OnFileNew();
    void CloseAllDocuments(BOOL bEndSession);
    // Asks to save every modified document; FALSE when the user cancelled.
    BOOL SaveAllModified();

    // ---- recent files (profile section "Recent File List", "File1"...) ----
    // Commands of the recent-file items of the File menu.
    static constexpr UINT ID_FILE_MRU_FILE1 = 0xE110;  // 57616
    static constexpr UINT ID_FILE_MRU_FILE16 = 0xE11F;
    // Reads the list of the last nMaxMRU files opened (at most 16; 0 keeps
    // none).
    void LoadStdProfileSettings(UINT nMaxMRU = 4);
    // Writes the list back; nothing when it was never read.
    void SaveStdProfileSettings();
    // The path goes to the top of the list, once.
    virtual void AddToRecentFileList(LPCTSTR lpszPathName);
    const std::vector<CString>& GetRecentFiles() const { return m_recentFiles; }
    // A recent-file command opens its file; one that cannot be opened
    // leaves the list.
    void OnOpenRecentFile(UINT nID);
    // The recent files take the place of the first item's placeholder in
    // the menu, numbered "&1 ", "&2 "...; greyed while the list is empty.
    void OnUpdateRecentFileMenu(CCmdUI* pCmdUI);

    // ---- profile ("Stitchora.ini" under the user's configuration folder) ----
    CString GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault = nullptr);
    UINT GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault);
    BOOL WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue);
    BOOL WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue);

    // ---- cursors ----
    HCURSOR LoadStandardCursor(UINT idc) const;
    HCURSOR LoadCursor(UINT nID) const;
    HCURSOR LoadOEMCursor(UINT idc) const { return LoadStandardCursor(idc); }

    // Wait cursor over the whole program: +1 begins, -1 ends, 0 restores.
    void DoWaitCursor(int nCode);
    void BeginWaitCursor() { DoWaitCursor(1); }
    void EndWaitCursor() { DoWaitCursor(-1); }

    CWnd* m_pMainWnd = nullptr;
    CString m_strAppName;       // also the caption of message boxes
    CString m_pszProfileName;   // full path of the profile
    int m_nCmdShow = 5;         // SW_SHOW
    CString m_lpCmdLine;

    // ---- the current printer (printdialog.cpp) ----
    // A device context of the current printer, which always exists (the
    // PDF printer where the system has none).
    BOOL CreatePrinterDC(class CPrinterDC& dc);
    BOOL GetPrinterDeviceDefaults(struct PRINTDLG* pPrintDlg);

    // Command handlers, public so that derived maps can name them.
    void OnAppExit();
    void OnFilePrintSetup();

    DECLARE_MESSAGE_MAP()

private:
    friend class stitchora::win::IdlePump;
    std::unique_ptr<QApplication> m_pOwnedQtApp;
    std::unique_ptr<stitchora::win::IdlePump> m_pIdle;
    std::vector<CDocTemplate*> m_templates;
    std::vector<CString> m_recentFiles;
    UINT m_nMaxMRU = 0;
    bool m_bRecentLoaded = false;
    CString m_strRecentPlaceholder;
    int m_nWaitCursor = 0;
    int m_argc = 0;
};

CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();

// Shows the wait cursor for its lifetime (nothing without an application).
class CWaitCursor {
public:
    CWaitCursor() {
        if (CWinApp* app = AfxGetApp()) app->BeginWaitCursor();
    }
    ~CWaitCursor() {
        if (CWinApp* app = AfxGetApp()) app->EndWaitCursor();
    }
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
};
// Leaves the running event loop with the exit code.
void AfxPostQuitMessage(int nExitCode);

// Message boxes. The caption is the program's title (AfxGetApp()'s name).
int AfxMessageBox(LPCTSTR lpszText, UINT nType = 0 /*MB_OK*/, UINT nIDHelp = 0);
int AfxMessageBox(UINT nIDPrompt, UINT nType = 0, UINT nIDHelp = (UINT)-1);
int MessageBox(CWnd* pOwner, LPCTSTR lpszText, LPCTSTR lpszCaption = nullptr, UINT nType = 0);

namespace stitchora::win {
// What a message box asks.
struct MessageBoxRequest {
    CString text;
    CString caption;
    UINT type = 0;  // MB_* button and icon bits
};

// Answers modal questions in place of a person (tests install one so that
// nothing waits for input). Every member has a sound default.
class TestDriver {
public:
    virtual ~TestDriver() = default;
    // The id of the pressed button (IDOK, IDYES, ...).
    virtual int AnswerMessageBox(const MessageBoxRequest& request);
    // Called once a modal loop runs; end it with pWnd->EndModalLoop(code).
    // The default ends it with IDCANCEL.
    virtual void RunModal(CWnd* pWnd);
    // The command chosen from a popup menu, 0 for none.
    virtual UINT ChoosePopupItem(const class CMenu& menu);
    // A file dialog about to run, the whole dialog as the request: answer
    // it by setting dlg.m_ofn (path, filter index) and returning IDOK or
    // IDCANCEL, or return 0 to let it run (RunModal then drives it).
    virtual int ChooseFile(CFileDialog& dlg);
    // A pause left for a person to read what is on screen; the default
    // does not wait.
    virtual void Pause(int milliseconds);
};
// Installs the driver (nullptr: back to real windows); returns the old one.
TestDriver* SetTestDriver(TestDriver* driver);
TestDriver* GetTestDriver();
// Waits the given time, so that a person can read what is shown: the
// window system is served (windows painted), no message of the program is
// processed and no input taken (ServeWindowSystemFor). With a test driver
// installed, the driver decides.
void PauseForReader(int milliseconds);
// The time spent in those pauses since the process started (what the
// start-up measure takes off to show the program's own work).
long long PausedForReaderNs();
// The start-up measure: with STITCHORA_EXIT_AFTER_FIRST_PAINT set in the
// environment, the moments of the start are written to standard output,
// each as its name and the monotonic clock in nanoseconds.
bool StartupMeasureAsked();
void ReportStartupMoment(const char* name);

// While one lives, message boxes are not put before the user: each answers
// its default button at once. Work done for another program, which has no
// person watching, opens one.
class QuietMessageBoxes {
public:
    QuietMessageBoxes();
    ~QuietMessageBoxes();
    QuietMessageBoxes(const QuietMessageBoxes&) = delete;
    QuietMessageBoxes& operator=(const QuietMessageBoxes&) = delete;
};
// How many message boxes a quiet scope has kept back.
unsigned QuietMessageBoxCount();
}  // namespace stitchora::win
