/*
 * Turns dialog templates held as text into running modal dialogs and picks the window that owns
 * them.
 */
#include "platform/win/dialogs/commondlg.h"

#include "platform/win/winapp.h"

IMPLEMENT_DYNAMIC(CCommonDialog, CDialog)

CCommonDialog::CCommonDialog(CWnd* pParentWnd) { m_pParentWnd = pParentWnd; }

CWnd* CCommonDialog::ModalOwner() {
    CWnd* owner = m_pParentWnd ? m_pParentWnd : AfxGetMainWnd();
    return owner == this ? nullptr : owner;
}

INT_PTR CCommonDialog::DoModalText(const char* templateText) {
    const auto t = stitchora::win::BuiltInTemplate(templateText);
    // An empty template, which is also what failed parsing leaves, gives -1 before any window is
    // made.
    return t.items.empty() ? -1 : DoModalTemplate(t);
}


namespace stitchora::win {

DialogTemplate BuiltInTemplate(const char* text) {
    DialogTemplate t;
    if (!ParseDialogTemplate(text, t)) t = DialogTemplate();
    return t;
}

}  // namespace stitchora::win
