// The window system's own dialogs (files, colours, folders, printers) are
// built by this layer from templates held here as text, with the layer's
// controls, so that they run and are driven like any other dialog.
#pragma once
#include "platform/win/dialogs/dialog.h"

class CCommonDialog : public CDialog {
    DECLARE_DYNAMIC(CCommonDialog)
public:
    explicit CCommonDialog(CWnd* pParentWnd = nullptr);

protected:
    // Runs the template (template text, see dlgtemplate.h) as a modal
    // dialog; -1 when it cannot be made.
    INT_PTR DoModalText(const char* templateText);
    // The owner a modal dialog sits on: the given parent or the main window.
    CWnd* ModalOwner();
};

namespace stitchora::win {
// A template of the layer's own dialogs; malformed text is a fault of the
// program, so it ends up as an empty template (the dialog then fails).
DialogTemplate BuiltInTemplate(const char* text);
}  // namespace stitchora::win
