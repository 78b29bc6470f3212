// What the main frame does after a switch of the language catalogue: every
// window already on screen takes the texts of the new language.
#include "platform/win/menu.h"
#include "platform/win/winapp.h"
#include "shell/childframe.h"
#include "shell/mainframe.h"
#include "ui/bars/ncmachinebar.h"
#include "ui/bars/propertybar.h"
#include "view/drawingview.h"

namespace {
constexpr UINT IDR_MAINFRAME = 128;
}  // namespace

BOOL CMainFrame::RefreshLanguage() {
    CWinApp* app = AfxGetApp();
    CDocTemplate* tmpl = app ? app->GetFirstDocTemplate() : nullptr;
    // The design windows' menu first: without it nothing is changed.
    if (tmpl && !tmpl->LoadSharedMenu()) return FALSE;
    CMenu own;
    if (own.LoadMenu(IDR_MAINFRAME)) {
        m_menu.DestroyMenu();
        m_menu.Attach(own.Detach());
    }
    UpdateFrameMenu();
    DrawMenuBar();

    OnUpdateFrameTitle(TRUE);
    for (CMDIChildWnd* child : GetChildFrames()) {
        child->OnUpdateFrameTitle(TRUE);
        if (auto* design = dynamic_cast<CChildFrame*>(child)) design->RedrawRulers(CChildFrame::kBothRulers);
    }
    if (CDrawingView* view = GetActiveDrawingView()) {
        // The shown panel goes and is built again with the new texts.
        if (m_pPropertyBar) m_pPropertyBar->DestroyOtherPanel(CPropertyBar::kGroupNone, -1);
        view->Status().UpdatePropertyBar();
        view->Status().UpdateStatusPanes();
    }
    InvalidateStatusBar(TRUE);
    if (m_pMachineBar && m_pMachineBar->GetSafeHwnd()) m_pMachineBar->RecreateControls();
    SetBarTitles(0);
    UpdateToolWindows(kToolLanguageChanged);
    return TRUE;
}

void CMainFrame::InvalidateStatusBar(BOOL bUpdate) {
    if (!m_wndStatusBar.GetSafeHwnd()) return;
    m_wndStatusBar.Invalidate(TRUE);
    if (bUpdate) m_wndStatusBar.UpdateWindow();
}

