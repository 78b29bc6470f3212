/*
 * Runs a property bar panel that shows either its own page or the common one, with m_bOwnPage
 * deciding which of the two Update and Close address. Create remembers the view, object, frame and
 * enable state; SwitchPage closes the visible page and then builds the other from those remembered
 * values.
 */
#include "ui/twopagepanel.h"

#include <utility>

#include "platform/win/cwnd.h"

CTwoPagePanel::CTwoPagePanel(CPropertyBar* bar, std::vector<UINT> commonIds)
    : m_pBar(bar), m_common(bar, std::move(commonIds)) {}

// Each panel closes its own page first (its controls are its own); what is
// left here is the common part.
CTwoPagePanel::~CTwoPagePanel() { m_common.DestroyControls(); }

int CTwoPagePanel::Create(CView* view, CObject* object, CFrameWnd* mainFrame, int enable) {
    m_pView = view;
    m_pObject = object;
    m_pFrame = mainFrame;
    m_nEnable = enable;
    // Cleared before the checks, so that after a refused Create both Update and Close go to the
    // common part and not to a page that was never built.
    m_bOwnPage = 0;
    if (!m_pBar || !Accepts(object) || !m_pBar->EnsureBarWindow()) return 0;
    return BuildOwnPage(object);
}

int CTwoPagePanel::Update(CView* view, CObject* object, CFrameWnd* mainFrame, int enable) {
    if (!m_bOwnPage) return m_common.Update(view, object, mainFrame, enable);
    if (!Accepts(object)) return 0;
    m_pView = view;
    m_pObject = object;
    m_pFrame = mainFrame;
    m_nEnable = enable;
    ShowValues(object);
    return 1;
}

void CTwoPagePanel::ClosePage() {
    DestroyPageControls();
    if (m_pBar) m_pBar->SaveStateAndClose();
    m_bOwnPage = 0;
}

void CTwoPagePanel::Close() {
    if (m_bOwnPage) ClosePage();
    else m_common.DestroyControls();
}

int CTwoPagePanel::SwitchPage(int toCommon) {
    Close();
    if (toCommon) return m_common.Create(m_pView, m_pObject, m_pFrame, m_nEnable);
    return Create(m_pView, m_pObject, m_pFrame, m_nEnable);
}

void barpanel::DestroyWindows(std::initializer_list<CWnd*> windows) {
    for (CWnd* w : windows)
        if (w->GetSafeHwnd()) w->DestroyWindow();
}
