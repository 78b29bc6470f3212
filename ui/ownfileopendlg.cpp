/*
 * Builds the picture filter and carries a file dialog's type and folder to and from the profile.
 * Call RecallFileDialogChoice before the dialog runs and RememberFileDialogChoice after it, with
 * the same codes vector.
 */
#include "ui/ownfileopendlg.h"

#include "foundation/helpers.h"
#include "foundation/profileaccess.h"
#include "foundation/restext.h"

namespace {
constexpr int kAllFiles = -1;
constexpr const char* kDialogSection = "DIALOG";
}  // namespace

CString PictureFileFilter(std::vector<int>& codes) {
    CString filter;
    // The loop relies on the type codes from kFileBMP to kFileJPG being consecutive. Each filter
    // entry adds one code, so positions match.
    for (int type = kFileBMP; type <= kFileJPG; ++type) {
        filter += GetFileTypeFilterEntry(type, false) + "|";
        codes.push_back(type);
    }
    codes.push_back(kAllFiles);
    return filter + "(*.*) All Files|*.*||";
}

void RecallFileDialogChoice(CFileDialog& dlg, const FileDialogKeys& keys, const std::vector<int>& codes,
                            int defaultType, CString& folder) {
    CProfileAccess profile;
    profile.SetStartupComplete(true);
    const int stored = profile.GetProfileIntText(kDialogSection, keys.filter, defaultType);
    for (size_t i = 0; i < codes.size(); ++i)
        if (codes[i] == stored) {
            // Filter indexes count from 1: a code found at position 2 selects filter 3.
            dlg.m_ofn.nFilterIndex = static_cast<DWORD>(i + 1);
            break;
        }
    folder = profile.GetProfileText(kDialogSection, keys.folder, "");
    if (!folder.IsEmpty()) dlg.m_ofn.lpstrInitialDir = folder;
}

void RememberFileDialogChoice(CFileDialog& dlg, const FileDialogKeys& keys, const std::vector<int>& codes) {
    CProfileAccess profile;
    profile.SetStartupComplete(true);
    const DWORD index = dlg.m_ofn.nFilterIndex;
    // Index 0 belongs to no listed entry, so the stored type then stays as it was.
    if (index >= 1 && index <= codes.size()) profile.WriteProfileIntText(kDialogSection, keys.filter, codes[index - 1]);
    CString folder;
    SplitFilePath(dlg.GetPathName(), nullptr, nullptr, nullptr, nullptr, nullptr, &folder);
    if (!folder.IsEmpty()) profile.WriteProfileText(kDialogSection, keys.folder, folder);
}
