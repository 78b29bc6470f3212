#include "shell/mainframe.h"

#include "platform/win/winapp.h"
#include "view/drawingview.h"

IMPLEMENT_DYNCREATE(CMainFrame, CMDIFrameWnd)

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
