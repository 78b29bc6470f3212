// The program's open-file dialog for pictures. The caller sets the title,
// the first filter and the start folder in m_ofn before running it.
#pragma once
#include <vector>

#include "platform/win/filedialog.h"

class COwnFileOpenDlg : public CFileDialog {
public:
    using CFileDialog::CFileDialog;
    // The preview and design-information switches of the dialog, kept
    // between runs by the caller.
    int m_bPreview = 0;
    int m_bDocInfo = 0;
};

// The filter of every picture type the readers know, then all files; codes
// gets the type code of each entry (-1 for all files).
CString PictureFileFilter(std::vector<int>& codes);
