// The main frame's tool windows (reopened where they stood at the last
// exit) and the other programs it started, which keep it alive while they
// run.
#include <signal.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <string>

#include "shell/layerwindow.h"
#include "shell/redoundodlg.h"
#include "shell/mainframe.h"
#include "shell/stitchoraapp.h"
#include "shell/toolwindowrecords.h"
#include "ui/dialogs/layerdlg.h"
#include "ui/threads/monocolordlg.h"
#include "ui/dialogs/nodeeditdlg.h"
#include "ui/dialogs/objectdisplaydlg.h"

// Qt last: its keywords would clash with member names of the headers above.
#include <QGuiApplication>
#include <QScreen>

namespace {
using namespace toolwindows;

// A process that ended but was not yet reaped still answers kill(): its
// state in /proc tells.
bool IsZombie(long long pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text;
    if (!stat || !std::getline(stat, text)) return false;
    const std::size_t close = text.rfind(')');
    return close != std::string::npos && close + 2 < text.size() && text[close + 2] == 'Z';
}

// A rectangle saved on a screen that is gone (another monitor set-up) is
// brought onto the screen nearest to it, wholly where it fits.
QRect OnNearestScreen(const QRect& r) {
    const QList<QScreen*> screens = QGuiApplication::screens();
    QScreen* nearest = nullptr;
    long long best = -1;
    for (QScreen* s : screens) {
        if (s->geometry().intersects(r)) return r;
        const QRect g = s->geometry();
        const long long dx = r.center().x() < g.left() ? g.left() - r.center().x()
                             : r.center().x() > g.right() ? r.center().x() - g.right() : 0;
        const long long dy = r.center().y() < g.top() ? g.top() - r.center().y()
                             : r.center().y() > g.bottom() ? r.center().y() - g.bottom() : 0;
        if (best < 0 || dx * dx + dy * dy < best) {
            best = dx * dx + dy * dy;
            nearest = s;
        }
    }
    if (!nearest) return r;
    const QRect area = nearest->availableGeometry();
    QRect moved = r;
    moved.moveLeft(std::clamp(r.left(), area.left(), std::max(area.left(), area.right() + 1 - r.width())));
    moved.moveTop(std::clamp(r.top(), area.top(), std::max(area.top(), area.bottom() + 1 - r.height())));
    return moved;
}
}  // namespace

CWnd* CMainFrame::ToolWindowOf(int index) const {
    switch (index) {
    case kNodeEditRecord: return m_pNodeEditDlg ? m_pNodeEditDlg : m_pToolWindowWnd[index];
    case kMonoColorRecord: return GetMonoColorDialog();
    case kObjectDisplayRecord: return GetObjectDisplayDialog();
    case kLayerWindowRecord: return g_pLayerDlg ? g_pLayerDlg : m_pToolWindowWnd[index];
    default: return nullptr;
    }
}

void CMainFrame::PlaceToolWindow(CWnd* wnd, const CRect& saved) {
    if (!wnd || !wnd->GetSafeHwnd() || saved.IsRectEmpty()) return;
    const QRect r = OnNearestScreen(QRect(saved.left, saved.top, saved.Width(), saved.Height()));
    wnd->MoveWindow(r.x(), r.y(), r.width(), r.height(), TRUE);
}

void CMainFrame::RemakeToolWindow(int index) {
    CWnd* wnd = ToolWindowOf(index);
    if (!wnd || !wnd->GetSafeHwnd()) return;
    const BOOL wasVisible = wnd->IsWindowVisible();
    CRect& saved = m_toolWindows[index].rect;
    wnd->GetWindowRect(&saved);
    switch (index) {
    case kNodeEditRecord:
        m_pNodeEditDlg = nullptr;
        m_pToolWindowWnd[kNodeEditRecord] = nullptr;
        wnd->DestroyWindow();  // deletes itself
        break;
    case kMonoColorRecord: CloseMonoColorDialog(); break;
    case kObjectDisplayRecord: CloseObjectDisplayDialog(); break;
    case kLayerWindowRecord: delete g_pLayerDlg; break;  // clears the reference
    default: return;
    }
    // The new window takes the dialog template of the new language. Without
    // a design it is made hidden, neither refreshed nor moved, and shows when
    // a design comes; with one it takes the old corner at its own size.
    switch (index) {
    case kNodeEditRecord: ShowNodeEditDialog(nullptr, nullptr, 0, 1); break;
    case kMonoColorRecord: ShowMonoColorDialog(0, 0, 1); break;
    case kObjectDisplayRecord: ShowObjectDisplayDialog(0, 1); break;
    case kLayerWindowRecord: ShowLayerDialog(0, 1); break;
    }
    CWnd* made = ToolWindowOf(index);
    if (!made || !made->GetSafeHwnd() || !GetActiveDrawingView()) return;
    CRect now;
    made->GetWindowRect(&now);
    made->MoveWindow(saved.left, saved.top, now.Width(), now.Height(), TRUE);
    if (wasVisible && !made->IsWindowVisible()) made->ShowWindow(SW_SHOWNOACTIVATE);
}

void CMainFrame::UpdateToolWindows(int event) {
    if (event == kToolCloseAll) {
        if (CWnd* node = ToolWindowOf(kNodeEditRecord)) {
            m_pNodeEditDlg = nullptr;
            m_pToolWindowWnd[kNodeEditRecord] = nullptr;
            if (node->GetSafeHwnd()) node->DestroyWindow();  // deletes itself
        }
        CloseMonoColorDialog();
        CloseObjectDisplayDialog();
        delete g_pLayerDlg;  // clears the reference
        m_pToolWindowWnd[kLayerWindowRecord] = nullptr;
        CloseUndoListDialog();
        return;
    }
    if (event == kToolLanguageChanged) {
        for (int i = 0; i < kToolWindowCount; ++i) RemakeToolWindow(i);
        return;
    }
    ShowNodeEditDialog(nullptr, nullptr, 1, 0);
    // The per-colour window reads the active view's colour states: it lets go
    // of a view that went away.
    ShowMonoColorDialog(1, 1, 0);
    if (event == kToolViewChanged || event == kToolViewGone) {
        ShowObjectDisplayDialog(0, 0);
        ShowLayerDialog(0, 0);
    }
}

void CMainFrame::RestoreToolWindows() {
    for (int i = 0; i < kToolWindowCount; ++i) {
        const ToolWindowRecord& record = m_toolWindows[i];
        if (!record.bOpen) continue;
        int shown = 0;
        switch (i) {
        case kNodeEditRecord: shown = ShowNodeEditDialog(nullptr, nullptr, 1, 1); break;
        case kMonoColorRecord: shown = ShowMonoColorDialog(1, 1, 1); break;
        case kObjectDisplayRecord: shown = ShowObjectDisplayDialog(1, 1); break;
        case kLayerWindowRecord: shown = ShowLayerDialog(1, 1); break;
        }
        if (shown) PlaceToolWindow(ToolWindowOf(i), record.rect);
    }
}

// ---------------------------------------------------------------- the undo list

CRedoUnDoDlg* CMainFrame::GetUndoListDialog() const {
    return m_pUndoListDlg && m_undoListAlive && *m_undoListAlive ? m_pUndoListDlg : nullptr;
}

CWnd* CMainFrame::ShowUndoList(UINT command) {
    CRedoUnDoDlg* dlg = GetUndoListDialog();
    if (!GetActiveDrawingView()) {
        if (dlg) dlg->Refresh();
        return nullptr;
    }
    if (!dlg) {
        dlg = new CRedoUnDoDlg;
        dlg->m_nCommand = command;
        const std::shared_ptr<const bool> alive = dlg->AliveFlag();
        if (!dlg->Create(CRedoUnDoDlg::IDD, nullptr)) {
            if (*alive) {
                if (dlg->GetSafeHwnd()) dlg->DestroyWindow();  // deletes itself
                else delete dlg;
            }
            m_pUndoListDlg = nullptr;
            m_undoListAlive.reset();
            return nullptr;
        }
        m_pUndoListDlg = dlg;
        m_undoListAlive = alive;
    }
    dlg->Refresh();
    if (!dlg->IsWindowVisible()) dlg->ShowWindow(SW_SHOWNOACTIVATE);
    return dlg;
}

void CMainFrame::CloseUndoListDialog() {
    CRedoUnDoDlg* dlg = GetUndoListDialog();
    m_pUndoListDlg = nullptr;
    m_undoListAlive.reset();
    if (dlg) dlg->DestroyWindow();  // deletes itself
}

BOOL CMainFrame::IsExternalProgramRunning(long long pid) const {
    if (pid <= 0) return FALSE;
    if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno != EPERM) return FALSE;
    return IsZombie(pid) ? FALSE : TRUE;
}

long long CMainFrame::LaunchExternalProgram(int key, const char* path, const std::vector<CString>& args) {
    CStitchoraApp* app = GetStitchoraApp();
    const long long pid = app ? app->LaunchProgram(path, args, TRUE) : 0;
    if (pid > 0) m_clientWindows.AddProgram(key, pid);
    return pid;
}

bool CMainFrame::HasRegisteredWindow(bool prune) {
    const auto running = [this](long long pid) { return IsExternalProgramRunning(pid) != FALSE; };
    bool any = false;
    for (const ClientWindowEntry& entry : m_clientWindows.Entries())
        if (ClientWindowRegistry::IsAlive(entry, running)) any = true;
    if (prune) m_clientWindows.Prune(running);
    return any;
}

const ClientWindowEntry* CMainFrame::FindRegisteredWindow(int programNumber) const {
    const auto running = [this](long long pid) { return IsExternalProgramRunning(pid) != FALSE; };
    for (const ClientWindowEntry& entry : m_clientWindows.Entries())
        if (entry.programNumber == programNumber && ClientWindowRegistry::IsAlive(entry, running)) return &entry;
    return nullptr;
}
