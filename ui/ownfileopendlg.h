// The program's open-file dialog for pictures. The caller sets the title,
// the first filter and the start folder in m_ofn before running it.
#pragma once
#include "platform/win/filedialog.h"

class COwnFileOpenDlg : public CFileDialog {
public:
    using CFileDialog::CFileDialog;
    // The preview and design-information switches of the dialog, kept
    // between runs by the caller.
    int m_bPreview = 0;
    int m_bDocInfo = 0;
};
