// The program's file dialogs. In both, a typed name's extension follows
// the chosen file type. The open dialog adds a panel below the standard
// controls: the folder's full path, an 80 x 60 preview of the selected
// file and the design's sizes, colour changes and stitches, each behind a
// check box. The caller sets the title, the first filter and the start
// folder in m_ofn before running them.
#pragma once
#include <vector>

#include "platform/gdi/gdiobj.h"
#include "platform/win/dialogs/filedialog.h"

class COwnFileDlg : public CFileDialog {
    DECLARE_DYNAMIC(COwnFileDlg)
public:
    using CFileDialog::CFileDialog;

protected:
    void OnTypeChange() override;
};

class COwnFileOpenDlg : public CFileDialog {
    DECLARE_DYNAMIC(COwnFileOpenDlg)
public:
    static constexpr UINT kPanel = 361;
    enum : UINT {
        kIdPreview = 1081, kIdPreviewCheck = 1286, kIdInfoCheck = 1287, kIdPath = 1288,
        kIdDocumentSize = 1292, kIdPatternSize = 1289, kIdColourChanges = 1290, kIdStitches = 1291,
    };
    static constexpr int kPreviewWidth = 80, kPreviewHeight = 60;

    COwnFileOpenDlg(BOOL bOpenFileDialog, LPCTSTR lpszDefExt = nullptr, LPCTSTR lpszFileName = nullptr,
                    DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCTSTR lpszFilter = nullptr,
                    CWnd* pParentWnd = nullptr);

    // The preview and design-information switches of the dialog, kept
    // between runs by the caller.
    int m_bPreview = 0;
    int m_bDocInfo = 0;
    // The path the panel last showed.
    CString m_strLastPath;
    CBitmap m_bmpPreview;
    CBitmap m_bmpPlaceholder;

protected:
    BOOL OnInitDialog() override;
    void OnInitDone() override;
    void OnFolderChange() override;
    void OnFileNameChange() override;
    void OnTypeChange() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    // The selected file's type: by its extension, else by the chosen
    // filter; an icon file counts as a picture. -1 unknown.
    int SelectedType() const;
    void ShowPreview();
    void ShowDesignInfo();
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
