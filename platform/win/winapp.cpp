/*
 * Runs a Windows-style program on Qt's event loop and keeps its recent files, wait cursor and
 * message boxes. The CWinApp constructor registers the object; InitApplication then makes the
 * QApplication and the idle pump that Run relies on. Input and posted messages restart the pump,
 * which calls OnIdle from a timer until it returns FALSE. AfxPostQuitMessage ends the loop or
 * leaves a pending quit for Run, and ExitInstance saves the recent files either way. MessageBox
 * tries a quiet scope first, then the test driver, then a person. The file-level state has no
 * locking, so it belongs to one thread.
 */
#include "platform/win/winapp.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "platform/base/beep.h"
#include "platform/base/profile.h"
#include "platform/base/stringtable.h"
#include "platform/win/docview.h"
#include "platform/win/messageboxcount.h"
#include "platform/win/printing/printdialog.h"
#include "platform/win/sessionbus.h"
#include "platform/win/windowservice.h"
#include "platform/win/winprivate.h"

IMPLEMENT_DYNAMIC(CWinApp, CCmdTarget)

namespace {
// The CWinApp constructed last; only that object's destructor clears it.
CWinApp* s_pApp = nullptr;
// Not owned: a driver must stay alive until another one, or nullptr, replaces it.
stitchora::win::TestDriver* s_pDriver = nullptr;

// The desktop offers one bell and no tones: frequency and length are lost.
void SystemBeep(DWORD, DWORD) { QApplication::beep(); }
}  // namespace

namespace stitchora::win {

// Runs OnIdle(0), OnIdle(1), ... once the program has handled its input and
// posted messages, until OnIdle says it has nothing more to do.
class IdlePump : public QObject {
public:
    // A zero-interval timer fires after the window system's queued events, which puts idle work
    // behind input. The filter sits on the application object and so sees the events of all
    // objects in its thread.
    explicit IdlePump(CWinApp* app) : m_pApp(app) {
        m_timer.setSingleShot(true);
        m_timer.setInterval(0);
        QObject::connect(&m_timer, &QTimer::timeout, this, [this] { Step(); });
        if (qApp) qApp->installEventFilter(this);
    }
    ~IdlePump() override {
        if (qApp) qApp->removeEventFilter(this);
    }
    // Only watches: false lets the event go on to its receiver. A key press may pass here several
    // times on its way up the parent widgets, which just resets the count again.
    bool eventFilter(QObject*, QEvent* e) override {
        switch (e->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
            Restart();
            break;
        default:
            if (e->type() >= QEvent::User) Restart();  // posted messages
            break;
        }
        return false;
    }
    // A running timer is left alone, so a burst of events leads to one pass, and that pass starts
    // at count 0 however far the last one had got.
    void Restart() {
        m_nCount = 0;
        if (!m_timer.isActive()) m_timer.start();
    }
    bool Pending() const { return m_timer.isActive(); }
    // With the base OnIdle a pass takes two steps: OnIdle(0) returns TRUE and starts the timer
    // again, OnIdle(1) returns FALSE and leaves it stopped until the next Restart. Events are
    // handled between the steps.
    void Step() {
        if (m_pApp->OnIdle(m_nCount++)) m_timer.start();
    }
    // Runs a pass without returning to the event loop. Stopping the timer drops the pass that was
    // due, and maxCalls bounds an OnIdle that keeps returning TRUE.
    void RunNow(int maxCalls) {
        m_timer.stop();
        m_nCount = 0;
        for (int i = 0; i < maxCalls; ++i)
            if (!m_pApp->OnIdle(m_nCount++)) break;
    }

private:
    CWinApp* m_pApp;
    QTimer m_timer;
    LONG m_nCount = 0;
};

// Picks the default button: MB_YESNO gives IDYES, or IDNO with MB_DEFBUTTON2.
// DefaultMessageBoxAnswer holds the same table for quiet scopes, so the two have to change
// together.
int TestDriver::AnswerMessageBox(const MessageBoxRequest& r) {
    const bool second = (r.type & MB_DEFBUTTON2) != 0;
    switch (r.type & MB_TYPEMASK) {
    case MB_OKCANCEL: return second ? IDCANCEL : IDOK;
    case MB_YESNO: return second ? IDNO : IDYES;
    case MB_YESNOCANCEL: return second ? IDNO : IDYES;
    case MB_RETRYCANCEL: return second ? IDCANCEL : IDRETRY;
    default: return IDOK;
    }
}

void TestDriver::RunModal(CWnd* pWnd) { pWnd->EndModalLoop(IDCANCEL); }

UINT TestDriver::ChoosePopupItem(const CMenu&) { return 0; }

int TestDriver::ChooseFile(CFileDialog&) { return 0; }

void TestDriver::Pause(int) {}

TestDriver* SetTestDriver(TestDriver* driver) {
    TestDriver* old = s_pDriver;
    s_pDriver = driver;
    return old;
}

TestDriver* GetTestDriver() { return s_pDriver; }

namespace {
long long s_pausedNs = 0;
}  // namespace

void PauseForReader(int milliseconds) {
    // The driver is asked first, even for zero or negative times, and its pauses add nothing to
    // s_pausedNs.
    if (s_pDriver) return s_pDriver->Pause(milliseconds);
    if (milliseconds <= 0) return;
    const auto start = std::chrono::steady_clock::now();
    // The windows stay painted while the person reads them.
    ServeWindowSystemFor(milliseconds);
    // Adds the time that really passed, not the time asked for, so an overrun of the wait counts
    // too.
    s_pausedNs += std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start).count();
}

long long PausedForReaderNs() { return s_pausedNs; }

bool StartupMeasureAsked() {
    // Read once; a later change of the environment has no effect.
    static const bool asked = std::getenv("STITCHORA_EXIT_AFTER_FIRST_PAINT") != nullptr;
    return asked;
}

void ReportStartupMoment(const char* name) {
    if (!StartupMeasureAsked()) return;
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    std::printf("%s %lld\n", name, static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
    // Output to a pipe is buffered, so without the flush a reader would get the moments late.
    std::fflush(stdout);
}

}  // namespace stitchora::win

BEGIN_MESSAGE_MAP(CWinApp, CCmdTarget)
    ON_COMMAND(ID_APP_EXIT, &CWinApp::OnAppExit)
    ON_COMMAND_RANGE(ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE16, &CWinApp::OnOpenRecentFile)
    ON_UPDATE_COMMAND_UI(ID_FILE_MRU_FILE1, &CWinApp::OnUpdateRecentFileMenu)
    ON_COMMAND(ID_FILE_PRINT_SETUP, &CWinApp::OnFilePrintSetup)
END_MESSAGE_MAP()

CWinApp::CWinApp(LPCTSTR lpszAppName) : m_strAppName(lpszAppName ? lpszAppName : "Stitchora") {
    s_pApp = this;
    m_pszProfileName = GetProfilePath();
}

// The pump goes while the Qt application still exists, because m_pOwnedQtApp is a member and is
// destroyed after this body. The beep handler is taken back only if no newer CWinApp has replaced
// this one.
CWinApp::~CWinApp() {
    for (CDocTemplate* t : m_templates) delete t;
    m_templates.clear();
    m_pIdle.reset();
    if (s_pApp == this) {
        s_pApp = nullptr;
        SetBeepHandler(nullptr);
    }
}

BOOL CWinApp::InitApplication(int& argc, char** argv) {
    if (!qApp) {
        // QApplication keeps a reference to the count it is given, so it gets a member that stays
        // with this object, not the caller's variable.
        m_argc = argc;
        m_pOwnedQtApp = std::make_unique<QApplication>(m_argc, argv);
        stitchora::win::SettleUnreachableSessionBus();
    }
    // The program ends when its main window closes (AfxPostQuitMessage), not
    // when the last visible window goes: the main window may be hidden.
    QApplication::setQuitOnLastWindowClosed(false);
    stitchora::win::EnsureInputFilter();
    SetBeepHandler(&SystemBeep);
    // Comes after the QApplication is made, since the pump installs its event filter on qApp in
    // its constructor.
    m_pIdle = std::make_unique<stitchora::win::IdlePump>(this);
    CString cmd;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) cmd += ' ';
        cmd += argv[i];
    }
    m_lpCmdLine = cmd;
    return InitInstance();
}

BOOL CWinApp::InitInstance() { return TRUE; }

namespace {
// Whether the program's message loop runs, and a quit asked for while it
// did not (the main window closed during start-up's waits, or by a caller
// that never runs the loop). Ending a loop that is not running would
// leave the toolkit refusing every later loop, a modal form's included.
bool s_bLoopRunning = false;
bool s_bQuitPending = false;
int s_nPendingExitCode = 0;
}  // namespace

// A nonzero quit code wins over the result of ExitInstance: AfxPostQuitMessage(3) makes Run return
// 3, while AfxPostQuitMessage(0) leaves the value to an ExitInstance override.
int CWinApp::Run() {
    if (!m_pMainWnd || !qApp) return ExitInstance();
    // A quit delivered before the loop is used up here: the loop is not entered, but ExitInstance
    // still runs.
    if (s_bQuitPending) {
        s_bQuitPending = false;
        const int exitCode = ExitInstance();
        return s_nPendingExitCode != 0 ? s_nPendingExitCode : exitCode;
    }
    // Queues a first idle pass, so the command states are updated without waiting for input.
    if (m_pIdle) m_pIdle->Restart();
    s_bLoopRunning = true;
    const int code = qApp->exec();
    s_bLoopRunning = false;
    const int exitCode = ExitInstance();
    return code != 0 ? code : exitCode;
}

int CWinApp::ExitInstance() {
    SaveStdProfileSettings();
    return 0;
}

// TRUE at count 0 asks for a call with count 1, where the base ends the pass. An override has to
// call the base for count 0 to keep the main frame's command states current.
BOOL CWinApp::OnIdle(LONG lCount) {
    if (lCount == 0) {
        if (m_pMainWnd && m_pMainWnd->GetSafeHwnd()) {
            if (m_pMainWnd->IsKindOf(RUNTIME_CLASS(CFrameWnd)))
                static_cast<CFrameWnd*>(m_pMainWnd)->OnIdleUpdateCmdUI();
        }
        return TRUE;
    }
    return FALSE;
}

void CWinApp::PumpIdle(int maxCalls) {
    // Lets idle work be pumped before InitApplication, which later puts its own pump in place of
    // this one.
    if (!m_pIdle) m_pIdle = std::make_unique<stitchora::win::IdlePump>(this);
    m_pIdle->RunNow(maxCalls);
}

void CWinApp::WakeIdle() {
    if (m_pIdle) m_pIdle->Restart();
}

BOOL CWinApp::IsIdlePending() const { return m_pIdle && m_pIdle->Pending() ? TRUE : FALSE; }

BOOL CWinApp::PreTranslateMessage(MSG*) { return FALSE; }

// Takes ownership: the destructor deletes every entry, so a template must come from new and be
// added once. The first one added serves OpenDocumentFile and OnFileNew.
void CWinApp::AddDocTemplate(CDocTemplate* pTemplate) {
    if (pTemplate) m_templates.push_back(pTemplate);
}

CDocTemplate* CWinApp::GetFirstDocTemplate() const { return m_templates.empty() ? nullptr : m_templates.front(); }

CDocument* CWinApp::OpenDocumentFile(LPCTSTR lpszFileName) {
    CDocTemplate* t = GetFirstDocTemplate();
    return t ? t->OpenDocumentFile(lpszFileName) : nullptr;
}

// Goes straight to the template, so an override of OpenDocumentFile is not called for a new
// document.
void CWinApp::OnFileNew() {
    if (CDocTemplate* t = GetFirstDocTemplate()) t->OpenDocumentFile(nullptr);
}

void CWinApp::CloseAllDocuments(BOOL bEndSession) {
    for (CDocTemplate* t : m_templates) t->CloseAllDocuments(bEndSession);
}

BOOL CWinApp::SaveAllModified() {
    // Walks a copy of each document list, so the loop holds even if saving changes the template's
    // own list. The first refusal ends it and later documents are not asked.
    for (CDocTemplate* t : m_templates)
        for (CDocument* d : std::vector<CDocument*>(t->Documents()))
            if (!d->SaveModified()) return FALSE;
    return TRUE;
}

// ---- recent files ----

namespace {
constexpr const char* kRecentSection = "Recent File List";
constexpr UINT kMaxRecentFiles = 16;

// Slots count from 0 and profile entries from 1, so slot 0 is "File1".
CString RecentKey(size_t i) {
    CString key;
    key.Format("File%d", static_cast<int>(i + 1));
    return key;
}
}  // namespace

void CWinApp::LoadStdProfileSettings(UINT nMaxMRU) {
    // A request for 20 is cut to 16, the number of command ids from ID_FILE_MRU_FILE1 to
    // ID_FILE_MRU_FILE16.
    m_nMaxMRU = std::min(nMaxMRU, kMaxRecentFiles);
    m_bRecentLoaded = true;
    m_recentFiles.clear();
    // Empty entries are skipped and the gap closes: with only File1 and File3 set, the list holds
    // two paths at 0 and 1.
    for (size_t i = 0; i < m_nMaxMRU; ++i) {
        const CString path = GetProfileString(kRecentSection, RecentKey(i), "");
        if (!path.IsEmpty()) m_recentFiles.push_back(path);
    }
}

void CWinApp::SaveStdProfileSettings() {
    if (!m_bRecentLoaded) return;
    // Writes every slot, not just the used ones. With a maximum of 4 and two files, File3 and
    // File4 are written empty, so paths that left the list do not come back at the next load.
    for (size_t i = 0; i < m_nMaxMRU; ++i)
        WriteProfileString(kRecentSection, RecentKey(i), i < m_recentFiles.size() ? m_recentFiles[i] : CString());
}

void CWinApp::AddToRecentFileList(LPCTSTR path) {
    if (!path || !*path || m_nMaxMRU == 0) return;
    // Copied before the list changes, as the argument may point into one of its entries. With a
    // maximum of 3, adding b to a, b, c gives b, a, c; adding d then gives d, b, a.
    const CString p(path);
    std::erase_if(m_recentFiles, [&](const CString& f) { return f == p; });
    m_recentFiles.insert(m_recentFiles.begin(), p);
    if (m_recentFiles.size() > m_nMaxMRU) m_recentFiles.resize(m_nMaxMRU);
}

void CWinApp::OnOpenRecentFile(UINT nID) {
    // The subtraction is unsigned, so an id below the first one wraps to a huge index and is
    // turned away by the same check.
    const size_t i = nID - ID_FILE_MRU_FILE1;
    if (i >= m_recentFiles.size()) return;
    // A copy, since opening may reorder the list through AddToRecentFileList. For the same reason
    // a failed file is removed by its path and not by its index.
    const CString path = m_recentFiles[i];
    if (!OpenDocumentFile(path)) std::erase_if(m_recentFiles, [&](const CString& f) { return f == path; });
}

void CWinApp::OnUpdateRecentFileMenu(CCmdUI* pCmdUI) {
    CMenu* menu = pCmdUI->m_pMenu;
    if (!menu) {
        pCmdUI->Enable(!m_recentFiles.empty());
        return;
    }
    // The items of the last opening go; the first item is kept in place.
    for (UINT id = ID_FILE_MRU_FILE1 + 1; id <= ID_FILE_MRU_FILE16; ++id)
        while (menu->DeleteMenu(id, MF_BYCOMMAND)) {
        }
    // The position is used from here on, because the first item stays where it is while the others
    // are rebuilt after it.
    const UINT at = pCmdUI->m_nIndex;
    // The menu's own text of the first item, shown greyed while no file is
    // listed.
    CString current;
    menu->GetMenuString(at, current, MF_BYPOSITION);
    // Remembers the menu's own text once. An item that begins with "&1 " already shows a file and
    // must not be taken for the placeholder.
    if (m_strRecentPlaceholder.IsEmpty() && current.Left(3) != "&1 ") m_strRecentPlaceholder = current;
    if (m_recentFiles.empty()) {
        menu->ModifyMenu(at, MF_BYPOSITION | MF_STRING | MF_GRAYED, ID_FILE_MRU_FILE1, m_strRecentPlaceholder);
        return;
    }
    // The first file rewrites the kept item, and each further one is inserted right behind the
    // last. With the first item at position 5, the third file goes to 7, ahead of whatever
    // followed.
    for (size_t i = 0; i < m_recentFiles.size(); ++i) {
        CString text;
        text.Format("&%d %s", static_cast<int>(i + 1), static_cast<const char*>(m_recentFiles[i]));
        const UINT id = ID_FILE_MRU_FILE1 + static_cast<UINT>(i);
        if (i == 0) menu->ModifyMenu(at, MF_BYPOSITION | MF_STRING, id, text);
        else menu->InsertMenu(at + static_cast<UINT>(i), MF_BYPOSITION | MF_STRING, id, text);
    }
}

void CWinApp::OnAppExit() {
    // Sent, not posted, so the window's close handling has run when this returns. The loop is not
    // ended here.
    if (m_pMainWnd && m_pMainWnd->GetSafeHwnd()) m_pMainWnd->SendMessage(WM_CLOSE);
}

CString CWinApp::GetProfileString(LPCTSTR section, LPCTSTR entry, LPCTSTR def) {
    // The leading :: reaches the global function; without it the method would call itself. The
    // same holds for the other forwarders below.
    return ::GetProfileString(section, entry, def);
}
UINT CWinApp::GetProfileInt(LPCTSTR section, LPCTSTR entry, int def) {
    // A negative stored value comes back as a large unsigned one, -1 as the highest UINT.
    return static_cast<UINT>(::GetProfileInt(section, entry, def));
}
BOOL CWinApp::WriteProfileString(LPCTSTR section, LPCTSTR entry, LPCTSTR value) {
    return ::WriteProfileString(section, entry, value);
}
BOOL CWinApp::WriteProfileInt(LPCTSTR section, LPCTSTR entry, int value) {
    return ::WriteProfileInt(section, entry, value);
}

HCURSOR CWinApp::LoadStandardCursor(UINT idc) const { return ::LoadStandardCursor(idc); }
HCURSOR CWinApp::LoadCursor(UINT nID) const { return ::LoadCursorResource(nID); }

void CWinApp::DoWaitCursor(int nCode) {
    if (!qApp) return;
    if (nCode > 0) {
        // Qt stacks override cursors, so each begin pushes one and each end pops one. The count
        // keeps an unmatched end from popping a cursor that was set elsewhere.
        ++m_nWaitCursor;
        QApplication::setOverrideCursor(Qt::WaitCursor);
    } else if (nCode < 0) {
        if (m_nWaitCursor > 0) {
            --m_nWaitCursor;
            QApplication::restoreOverrideCursor();
        }
    } else if (m_nWaitCursor > 0) {
        // Replaces the top cursor without pushing, so the number of ends still due stays the same.
        QApplication::changeOverrideCursor(Qt::WaitCursor);
    }
}

CWinApp* AfxGetApp() { return s_pApp; }
CWnd* AfxGetMainWnd() { return s_pApp ? s_pApp->m_pMainWnd : nullptr; }

void AfxPostQuitMessage(int nExitCode) {
    if (!qApp) return;
    // Queued, as the message is: the program ends once what it is doing
    // now has returned to the loop; before the loop runs, it does not start.
    QMetaObject::invokeMethod(
        qApp,
        [nExitCode] {
            // Checked on delivery, not when the call is made: a quit posted before Run but
            // delivered inside its loop still ends that loop.
            if (s_bLoopRunning) {
                QCoreApplication::exit(nExitCode);
                return;
            }
            s_bQuitPending = true;
            s_nPendingExitCode = nExitCode;
        },
        Qt::QueuedConnection);
}

// ------------------------------------------------------------------ message boxes

namespace {
// Counts boxes that got past the quiet check, whoever answered them.
unsigned s_nMessageBoxes = 0;
// A depth and not a flag, so the end of an inner scope does not bring boxes back while an outer
// one lives.
int s_nQuietDepth = 0;
unsigned s_nQuietMessageBoxes = 0;

// The button a box answers without a person: its default one.
int DefaultMessageBoxAnswer(UINT nType) {
    const bool second = (nType & MB_DEFBUTTON2) != 0;
    switch (nType & MB_TYPEMASK) {
    case MB_OKCANCEL: return second ? IDCANCEL : IDOK;
    case MB_YESNO: return second ? IDNO : IDYES;
    case MB_YESNOCANCEL: return second ? IDNO : IDYES;
    case MB_RETRYCANCEL: return second ? IDCANCEL : IDRETRY;
    default: return IDOK;
    }
}
}  // namespace

unsigned stitchora::win::MessageBoxCount() { return s_nMessageBoxes; }

stitchora::win::QuietMessageBoxes::QuietMessageBoxes() { ++s_nQuietDepth; }
stitchora::win::QuietMessageBoxes::~QuietMessageBoxes() { --s_nQuietDepth; }
unsigned stitchora::win::QuietMessageBoxCount() { return s_nQuietMessageBoxes; }

int MessageBox(CWnd* pOwner, LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType) {
    // Comes before the driver, so a driver never sees a box kept back by a quiet scope.
    if (s_nQuietDepth > 0) {
        ++s_nQuietMessageBoxes;
        return DefaultMessageBoxAnswer(nType);
    }
    ++s_nMessageBoxes;
    stitchora::win::MessageBoxRequest req;
    req.text = lpszText ? lpszText : "";
    // Only a null caption is replaced by the program's name; an empty one stays empty.
    req.caption = lpszCaption ? CString(lpszCaption) : (s_pApp ? s_pApp->m_strAppName : CString("Stitchora"));
    req.type = nType;
    if (s_pDriver) return s_pDriver->AnswerMessageBox(req);
    // Without a Qt application no box can be shown, so the base driver gives the default answer.
    if (!qApp) return stitchora::win::TestDriver().AnswerMessageBox(req);

    QMessageBox box(pOwner && pOwner->Widget() ? pOwner->Widget()->window() : nullptr);
    box.setWindowTitle(QString::fromUtf8(req.caption.c_str()));
    box.setText(QString::fromUtf8(req.text.c_str()));
    switch (nType & MB_ICONMASK) {
    case MB_ICONHAND: box.setIcon(QMessageBox::Critical); break;
    case MB_ICONQUESTION: box.setIcon(QMessageBox::Question); break;
    case MB_ICONEXCLAMATION: box.setIcon(QMessageBox::Warning); break;
    case MB_ICONASTERISK: box.setIcon(QMessageBox::Information); break;
    default: break;
    }
    // Pairs each Qt button with the id the caller expects. The order in the list matters, as the
    // default button is chosen by its index.
    struct Btn { QMessageBox::StandardButton q; int id; };
    std::vector<Btn> buttons;
    switch (nType & MB_TYPEMASK) {
    case MB_OKCANCEL: buttons = {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}}; break;
    case MB_YESNO: buttons = {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}}; break;
    case MB_YESNOCANCEL: buttons = {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}, {QMessageBox::Cancel, IDCANCEL}}; break;
    case MB_RETRYCANCEL: buttons = {{QMessageBox::Retry, IDRETRY}, {QMessageBox::Cancel, IDCANCEL}}; break;
    default: buttons = {{QMessageBox::Ok, IDOK}}; break;
    }
    QMessageBox::StandardButtons set;
    for (auto& b : buttons) set |= b.q;
    box.setStandardButtons(set);
    // MB_YESNOCANCEL with MB_DEFBUTTON2 gives index 1, the No button. A box with one button stays
    // at 0.
    const size_t def = (nType & MB_DEFBUTTON2) && buttons.size() > 1 ? 1 : 0;
    box.setDefaultButton(buttons[def].q);
    const int r = box.exec();
    for (auto& b : buttons)
        if (b.q == r) return b.id;
    // Closed without a button: Cancel where there is one, else the default.
    for (auto& b : buttons)
        if (b.id == IDCANCEL) return IDCANCEL;
    // Reached without a Cancel button: a closed MB_YESNO box with MB_DEFBUTTON2 answers IDNO.
    return buttons.size() == 1 ? buttons[0].id : buttons[def].id;
}

int AfxMessageBox(LPCTSTR lpszText, UINT nType, UINT) {
    return MessageBox(AfxGetMainWnd(), lpszText, nullptr, nType);
}

int AfxMessageBox(UINT nIDPrompt, UINT nType, UINT) {
    // An id without a string still shows a box, with empty text.
    const char* text = FindResourceString(nIDPrompt);
    return MessageBox(AfxGetMainWnd(), text ? text : "", nullptr, nType);
}
