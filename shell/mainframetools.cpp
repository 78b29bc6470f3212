// The main frame's tool windows (reopened where they stood at the last
// exit) and the other programs it started, which keep it alive while they
// run.
#include <signal.h>

#include <cerrno>
#include <fstream>
#include <string>

#include "shell/layerwindow.h"
#include "shell/mainframe.h"
#include "shell/stitchoraapp.h"
#include "ui/layerdlg.h"

namespace {
constexpr int kLayerWindowRecord = 3;
constexpr int kToolViewChanged = 1;

// A process that ended but was not yet reaped still answers kill(): its
// state in /proc tells.
bool IsZombie(long long pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text;
    if (!stat || !std::getline(stat, text)) return false;
    const std::size_t close = text.rfind(')');
    return close != std::string::npos && close + 2 < text.size() && text[close + 2] == 'Z';
}
}  // namespace

CWnd* CMainFrame::ToolWindowOf(int index) const {
    if (index < 0 || index >= kToolWindowCount) return nullptr;
    if (index == kLayerWindowRecord && g_pLayerDlg) return g_pLayerDlg;
    return m_pToolWindowWnd[index];
}

void CMainFrame::UpdateToolWindows(int event) {
    if (event == kToolCloseAll) {
        if (g_pLayerDlg && g_pLayerDlg->GetSafeHwnd()) g_pLayerDlg->DestroyWindow();
        CloseMonoColorDialog();
        CloseObjectDisplayDialog();
        return;
    }
    // The per-colour window reads the active view's colour states: it lets go
    // of a view that went away.
    ShowMonoColorDialog(1, 1, 0);
    if (event == kToolViewChanged || event == kToolViewGone) {
        ShowObjectDisplayDialog(0, 0);
        ShowLayerDialog(0, 0);
    }
}

void CMainFrame::RestoreToolWindows() {
    const ToolWindowRecord& layer = m_toolWindows[kLayerWindowRecord];
    if (!layer.bOpen || !ShowLayerDialog(1, 1) || !g_pLayerDlg) return;
    if (!layer.rect.IsRectEmpty())
        g_pLayerDlg->MoveWindow(layer.rect.left, layer.rect.top, layer.rect.Width(), layer.rect.Height());
}

BOOL CMainFrame::IsExternalProgramRunning(long long pid) const {
    if (pid <= 0) return FALSE;
    if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno != EPERM) return FALSE;
    return IsZombie(pid) ? FALSE : TRUE;
}

long long CMainFrame::LaunchExternalProgram(int key, const char* path, const std::vector<CString>& args) {
    CStitchoraApp* app = GetStitchoraApp();
    const long long pid = app ? app->LaunchProgram(path, args, TRUE) : 0;
    if (pid > 0) RegisterExternalProgram(key, pid);
    return pid;
}

void CMainFrame::RegisterExternalProgram(int key, long long pid) {
    if (pid > 0) m_listExternalWindows.push_back(ExternalProgram{key, pid});
}

long long CMainFrame::FindExternalWindow(int key) const {
    for (const ExternalProgram& p : m_listExternalWindows)
        if (p.key == key && IsExternalProgramRunning(p.pid)) return p.pid;
    return 0;
}

BOOL CMainFrame::PruneExternalWindows(CDocument* doc) {
    BOOL running = FALSE;
    for (auto it = m_listExternalWindows.begin(); it != m_listExternalWindows.end();) {
        if (IsExternalProgramRunning(it->pid)) {
            running = TRUE;
            ++it;
        } else if (doc) {
            it = m_listExternalWindows.erase(it);
        } else {
            ++it;
        }
    }
    return running;
}
