// Save As: the program's file dialog with the design and export formats,
// the remembered filter and folder, and whether the document takes the new
// name afterwards (an export of an unchanged design keeps the old one).
#include <unistd.h>

#include <climits>

#include "document/drawingdoc.h"
#include "foundation/devsettings.h"
#include "foundation/helpers.h"
#include "foundation/profileaccess.h"
#include "foundation/restext.h"
#include "ui/dialogs/ownfileopendlg.h"
#include "shell/saveformat.h"

namespace {

constexpr const char* kSection = "DIALOG";
constexpr const char* kFilterKey = "FileSaveAs_nFilterIndex";
constexpr const char* kFolderKey = "FileSaveAs_FullPathName";
// The order sets the order of the dialog's filters. The profile stores the code and not the
// position, so a remembered choice survives a change of this order.
constexpr int kSaveAsCodes[] = {kFileDesign, kFilePEX, kFileDST, kFileDXF, kFileWMF, kFileEMF, kFilePLT};
constexpr int kCodeCount = static_cast<int>(sizeof kSaveAsCodes / sizeof kSaveAsCodes[0]);
constexpr int kCategoryDesign = 1;
constexpr const char* kNcProgramName = "Prog.nc";
// Overwrite prompt and hidden read-only box; new names must be allowed, so
// "file must exist" is left out.
constexpr DWORD kSaveAsFlags = OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY;

// Gives -1 for a code that is not offered, which callers take as no usable remembered format.
int PositionOf(int code) {
    for (int i = 0; i < kCodeCount; ++i)
        if (kSaveAsCodes[i] == code) return i;
    return -1;
}

CString CurrentFolder() {
    char buf[PATH_MAX];
    return getcwd(buf, sizeof buf) ? CString(buf) : CString();
}

}  // namespace

void CDrawingDoc::OnFileSaveAs() { SaveAsWithDialog(); }

BOOL CDrawingDoc::DoSave(LPCTSTR lpszPathName, BOOL bReplace) {
    // Only a call without a name opens the dialog; a given name goes straight to the base class.
    if (lpszPathName && *lpszPathName) return CDocument::DoSave(lpszPathName, bReplace);
    return SaveAsWithDialog();
}

BOOL CDrawingDoc::SaveAsWithDialog() {
    // The design type names its one extension here: the name proposed and
    // the extension a bare name takes are "HVD", never a pattern list.
    g_bDesignFilterWithSibling = 0;
    CString filter;
    // Each entry is closed by a bar, and the extra bar after the loop ends the whole list.
    for (int code : kSaveAsCodes) {
        filter += GetFileTypeFilterEntry(code, false);
        filter += "|";
    }
    filter += "|";
    COwnFileDlg dlg(FALSE, GetFileTypeFilter(kFileDesign), nullptr, kSaveAsFlags, filter);
    // The dialog runs in the started program: its choices are remembered.
    CProfileAccess profile;
    profile.SetStartupComplete(true);
    const int remembered = profile.GetProfileIntText(kSection, kFilterKey, 0);
    const int position = PositionOf(remembered);
    // The dialog counts its filters from one. With nothing usable remembered its index is left
    // alone.
    if (position >= 0) dlg.m_ofn.nFilterIndex = static_cast<DWORD>(position + 1);
    CString folder;
    if (profile.GetProfileStringIfSet(kSection, kFolderKey, folder)) dlg.m_ofn.lpstrInitialDir = folder;
    // Comes after the remembered folder so that it overrides it.
    if (m_bSaveAsFromCurrentDir && m_bSaveAsNoFolder) dlg.m_ofn.lpstrInitialDir = CurrentFolder();
    const CString earlier = GetPathName();
    if (!earlier.IsEmpty()) {
        CString title;
        SplitFilePath(earlier, &title, nullptr, nullptr, nullptr, nullptr, nullptr);
        // Proposes the old title with the extension of the remembered format, so the name agrees
        // with the preselected filter; otherwise the full old path.
        dlg.m_ofn.lpstrFile = position >= 0 ? title + "." + GetFileTypeFilter(remembered) : earlier;
    }
    // Folder, modified state and output parameters are copied before the dialog and the save,
    // which may change them; restore puts them back.
    const CString keptFolder = CurrentFolder();
    const BOOL keptModified = IsModified();
    const OutputParams keptOutput = m_output;

    BOOL saved = FALSE;
    if (dlg.DoModal() == IDOK) {
        // The chosen format is set only for the duration of this save: it is cleared before, in
        // case the filter index is out of range, and again afterwards.
        saveformat::Clear();
        const int index = static_cast<int>(dlg.m_ofn.nFilterIndex) - 1;
        if (index >= 0 && index < kCodeCount) saveformat::Set(kSaveAsCodes[index]);
        const CString chosen = dlg.GetPathName();
        if (OnSaveDocument(chosen)) {
            saved = TRUE;
            const int code = GetFileTypeFromPath(chosen);
            const int category = GetFileTypeCategory(code);
            // Returns the document to its old identity after an export. A restore path kept from
            // earlier wins; otherwise the present old path is used and remembered for next time. A
            // document that never had a path keeps the interim name.
            auto restore = [&](const CString& interim) {
                SetPathName(interim, FALSE);
                if (!m_strRestorePathName.IsEmpty()) {
                    SetPathName(m_strRestorePathName, FALSE);
                } else if (!earlier.IsEmpty()) {
                    m_strRestorePathName = earlier;
                    SetPathName(earlier, FALSE);
                    [[maybe_unused]] const int gone = chdir(keptFolder);
                }
                SetModifiedFlag(keptModified);
                UpdateFrameTitle();
                m_output = keptOutput;
            };
            if (code != kFileNC) {
                // An unmodified design exported to DST keeps its old name only while the setting
                // is on. A design format, or a document still modified after the save, takes the
                // new one.
                if (IsModified() || category == kCategoryDesign || !g_ioSettings.bUnChgCurDocWhenSaveAsTape) {
                    SetPathName(chosen);
                    UpdateFrameTitle();
                } else {
                    restore(chosen);
                }
            } else if (!IsModified()) {
                CString chosenFolder;
                SplitFilePath(chosen, nullptr, nullptr, nullptr, nullptr, nullptr, &chosenFolder);
                // The interim name uses the chosen folder but a fixed file name.
                restore(chosenFolder + kNcProgramName);
            }
        }
        saveformat::Clear();
    }
    // Outside the OK branch, so the filter selected is remembered even when the dialog was
    // cancelled or the save failed.
    const int index = static_cast<int>(dlg.m_ofn.nFilterIndex) - 1;
    if (index >= 0 && index < kCodeCount) profile.WriteProfileIntText(kSection, kFilterKey, kSaveAsCodes[index]);
    CString dialogFolder;
    SplitFilePath(dlg.GetPathName(), nullptr, nullptr, nullptr, nullptr, nullptr, &dialogFolder);
    if (dialogFolder.IsEmpty()) return saved;
    if (m_bSaveAsFromCurrentDir) {
        if (!m_bSaveAsNoFolder) profile.WriteProfileText(kSection, kFolderKey, dialogFolder);
        // The flag holds for one use only; it is cleared once a folder has come back from the
        // dialog.
        m_bSaveAsFromCurrentDir = 0;
    } else {
        profile.WriteProfileText(kSection, kFolderKey, dialogFolder);
    }
    return saved;
}
