#include "ui/bars/twopagepanel.h"

#include <utility>

#include <memory>

#include "objects/dispatch/objectdispatch.h"
#include "platform/win/cwnd.h"
#include "view/drawingview.h"

CTwoPagePanel::CTwoPagePanel(CPropertyBar* bar, std::vector<UINT> commonIds)
    : m_pBar(bar), m_common(bar, std::move(commonIds)) {}

// Each panel closes its own page first (its controls are its own); what is
// left here is the common part.
CTwoPagePanel::~CTwoPagePanel() {
    if (m_pBar && m_pBar->GetPanelTarget() == this) m_pBar->SetPanelTarget(nullptr);
    m_common.DestroyControls();
}

int CTwoPagePanel::Create(CView* view, CObject* object, CFrameWnd* mainFrame, int enable) {
    m_pView = view;
    m_pObject = object;
    m_pFrame = mainFrame;
    m_nEnable = enable;
    m_bOwnPage = 0;
    if (!m_pBar || !Accepts(object) || !m_pBar->EnsureBarWindow()) return 0;
    m_pBar->SetPanelTarget(this);
    return BuildOwnPage(object);
}

// The selection is kept on either page: the own page is built for the
// latest object when it comes back.
int CTwoPagePanel::Update(CView* view, CObject* object, CFrameWnd* mainFrame, int enable) {
    if (!Accepts(object)) return 0;
    if (!m_bOwnPage) {
        m_pView = view;
        m_pObject = object;
        m_pFrame = mainFrame;
        m_nEnable = enable;
        return m_common.Update(view, object, mainFrame, enable);
    }
    m_pView = view;
    m_pObject = object;
    m_pFrame = mainFrame;
    m_nEnable = enable;
    ShowValues(object);
    return 1;
}

void CTwoPagePanel::ClosePage() {
    // Edits that lose the focus while they go must not write back.
    m_bClosing = true;
    DestroyPageControls();
    m_bClosing = false;
    if (m_pBar) m_pBar->SaveStateAndClose();
    m_bOwnPage = 0;
}

void CTwoPagePanel::Close() {
    if (m_bOwnPage) ClosePage();
    else m_common.DestroyControls();
}

bool CTwoPagePanel::OnControlChange(UINT id) {
    if (!m_bOwnPage || m_bClosing || !m_pObject) return false;
    auto* view = m_nEnable ? dynamic_cast<CDrawingView*>(m_pView) : nullptr;
    const std::unique_ptr<CObject> before(view ? CloneObject(m_pObject) : nullptr);
    const int stored = StoreControl(id, m_pObject);
    if (stored < 0) return false;
    if (stored > 0 && view) view->Editing().ApplyToSelection(before.get(), 1);
    // The controls show what was taken: values held to their ranges and the
    // controls that hang on them.
    ShowValues(m_pObject);
    return true;
}

bool CTwoPagePanel::OnControlNotify(UINT id, UINT code) {
    if (!m_bOwnPage) return m_common.IsShown() && m_common.OnControlNotify(id, code);
    return CBarPanelTarget::OnControlNotify(id, code);
}

int CTwoPagePanel::SwitchPage(int toCommon) {
    Close();
    if (toCommon) {
        // The common page opens on the first element, the entry its list
        // selects, as on a newly made panel: an element chosen before the
        // own page was shown may belong to another object or lie past the
        // shown object's elements.
        m_common.m_nElement = 0;
        return m_common.Create(m_pView, m_pObject, m_pFrame, m_nEnable);
    }
    return Create(m_pView, m_pObject, m_pFrame, m_nEnable);
}

int barpanel::ComboChoice(CComboBox& combo) {
    const int choice = combo.GetCurSel();
    if (choice >= 0) return choice;
    combo.SetCurSel(0);
    return 0;
}

void barpanel::DestroyWindows(std::initializer_list<CWnd*> windows) {
    for (CWnd* w : windows)
        if (w->GetSafeHwnd()) w->DestroyWindow();
}
