/*
 * Builds a dialog from a template, shows it application-modal and runs its loop until there is a
 * result. Template text that does not parse becomes a template without items, which
 * DoModalTemplate answers with -1 before any window is made.
 */
#include "platform/win/commondlg.h"

#include <QWidget>

#include "platform/win/winapp.h"

IMPLEMENT_DYNAMIC(CCommonDialog, CDialog)

CCommonDialog::CCommonDialog(CWnd* pParentWnd) { m_pParentWnd = pParentWnd; }

CWnd* CCommonDialog::ModalOwner() {
    // With no parent given the main window owns the dialog, unless the dialog is itself that
    // window.
    CWnd* owner = m_pParentWnd ? m_pParentWnd : AfxGetMainWnd();
    return owner == this ? nullptr : owner;
}

INT_PTR CCommonDialog::DoModalText(const char* templateText) {
    return DoModalTemplate(stitchora::win::BuiltInTemplate(templateText));
}

INT_PTR CCommonDialog::DoModalTemplate(const stitchora::win::DialogTemplate& t) {
    if (t.items.empty()) return -1;
    m_bModal = true;
    if (!CreateFromTemplate(t, ModalOwner(), false, CPoint(0, 0))) {
        m_bModal = false;
        return -1;
    }
    m_pWidget->setWindowModality(Qt::ApplicationModal);
    ShowWindow(SW_SHOW);
    // Copied before the loop because a handler may delete this dialog meanwhile; once the flag
    // reads false, no member may be touched.
    const auto alive = m_pAlive;
    const int result = RunModalLoop();
    if (!*alive) return result;
    if (GetSafeHwnd()) DestroyWindow();
    m_bModal = false;
    return result;
}

namespace stitchora::win {

DialogTemplate BuiltInTemplate(const char* text) {
    DialogTemplate t;
    if (!ParseDialogTemplate(text, t)) t = DialogTemplate();
    return t;
}

CString BuiltInString(UINT id, const char* fallback) {
    CString s;
    if (!s.LoadString(id) || s.IsEmpty()) s = fallback;
    return s;
}

}  // namespace stitchora::win
