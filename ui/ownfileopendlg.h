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

// The profile keys (section "DIALOG") under which a file dialog keeps the
// chosen type code and folder between runs.
struct FileDialogKeys {
    const char* filter;
    const char* folder;
};
// Opens the dialog on the remembered type (the stored code, defaultType
// when none is stored; the first entry when no entry has it) and folder.
// The dialog points into folder, which must outlive it.
void RecallFileDialogChoice(CFileDialog& dlg, const FileDialogKeys& keys, const std::vector<int>& codes,
                            int defaultType, CString& folder);
// Keeps the chosen type, also after Cancel, and the chosen file's folder.
void RememberFileDialogChoice(CFileDialog& dlg, const FileDialogKeys& keys, const std::vector<int>& codes);
