// The main frame's background work on the user-interface thread: the mouse
// tracking of the drawing views, the minute clock and the automatic save
// when it is due.
#include "foundation/settings.h"
#include "shell/mainframe.h"
#include "shell/stitchoraapp.h"
#include "view/drawingview.h"

int g_nAutoSaveMinutes = 0;
int g_bAutoSaving = 0;

void CMainFrame::OnTimer(UINT_PTR nIDEvent) {
    if (nIDEvent == kMinuteTimer && m_bAutoSave && !g_bAutoSaving) ++g_nAutoSaveMinutes;
    // Both minute timers bring the idle work round again, so that a save
    // that has fallen due runs while nobody touches the program.
    if (nIDEvent == kMinuteTimer || nIDEvent == kIdleWakeTimer) {
        if (CWinApp* app = AfxGetApp()) app->WakeIdle();
    }
    CMDIFrameWnd::OnTimer(nIDEvent);
}

BOOL CMainFrame::OnIdleWork(LONG lCount) {
    if (lCount <= 0) return FALSE;
    POINT cursor{0, 0};
    const bool haveCursor = ::GetCursorPos(&cursor) != FALSE;
    // Tells the view when the cursor has left it; no pause here, so that
    // idle processing stays cheap.
    if (m_pTrackingView && haveCursor) m_pTrackingView->Input().TrackMouseOutside(cursor);
    const BOOL hoverCleared = haveCursor ? ResetColorBarHover(cursor) : FALSE;
    if (!m_bAutoSave || g_nAutoSaveMinutes < m_nAutoSaveInterval) return hoverCleared;
    g_bAutoSaving = 1;
    g_nAutoSaveMinutes = 0;
    if (g_bForegroundWhenAutoSave) {
        if (CStitchoraApp* app = GetStitchoraApp()) app->ActivateWindow(this);
    }
    AutoSaveAll();
    g_bAutoSaving = 0;
    return TRUE;
}
