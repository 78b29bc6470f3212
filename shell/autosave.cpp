// The automatic save of the open designs: in place, or as copies in the
// back-up folder, machine-embroidery files optionally as design files.
#include <filesystem>
#include <set>

#include "document/drawingdoc.h"
#include "foundation/helpers.h"
#include "foundation/progress.h"
#include "foundation/restext.h"
#include "foundation/settings.h"
#include "platform/win/winapp.h"
#include "shell/mainframe.h"
#include "view/drawingview.h"

namespace {
constexpr const char* kDesignExtension = "HVD";
constexpr UINT kAutoSaveMessage = 3889;  // "自动保存文档"
constexpr UINT kSaveCommand = 57603;
constexpr int kMachineEmbroideryCategory = 0;
constexpr int kFolderModeBackup = 1;
// Copies of designs of one name: "x(2).HVD" up to this number.
constexpr int kMaxCopyNumber = 999;

// The back-up folder when copies go there and it exists or can be made;
// empty otherwise (the design is then saved beside itself).
CString UsableBackupFolder() {
    if (g_iAutoSaveFolderMode != kFolderModeBackup || g_strAutoSaveFolder.IsEmpty()) return CString();
    std::error_code ec;
    const std::filesystem::path folder(g_strAutoSaveFolder.c_str());
    std::filesystem::create_directories(folder, ec);
    return std::filesystem::is_directory(folder, ec) ? g_strAutoSaveFolder : CString();
}

}  // namespace

CString AutoSaveTarget(const char* pathOrTitle, const char* backupFolder, int saveTapeAsDesign) {
    CString path(pathOrTitle ? pathOrTitle : "");
    CString title, name, folder, ext;
    SplitFilePath(path, &title, &name, &folder, &ext, nullptr, nullptr);
    if (ext.IsEmpty()) {
        ext = kDesignExtension;
        path += CString(".") + ext;
        name += CString(".") + ext;
    }
    if (backupFolder && *backupFolder) {
        folder = backupFolder;
        if (folder.Right(1) != "/") folder += "/";
    }
    if (saveTapeAsDesign && GetFileTypeCategory(GetFileTypeFromPath(path)) == kMachineEmbroideryCategory)
        name = title + "." + kDesignExtension;
    return folder + name;
}

CString DistinctAutoSaveTarget(const CString& target, const std::function<bool(const CString&)>& taken) {
    if (!taken(target)) return target;
    CString title, folder, ext;
    SplitFilePath(target, &title, nullptr, &folder, &ext, nullptr, nullptr);
    for (int n = 2; n <= kMaxCopyNumber; ++n) {
        CString candidate;
        candidate.Format("%s%s(%d).%s", folder.c_str(), title.c_str(), n, ext.c_str());
        if (!taken(candidate)) return candidate;
    }
    return CString();
}

BOOL CMainFrame::AutoSaveAll() {
    CDrawingView* active = GetActiveDrawingView();
    if (!active) return FALSE;
    CWinApp* app = AfxGetApp();
    if (!g_bAutoSaving) return app ? app->SaveAllModified() : FALSE;
    active->Status().ShowStatusMessage(LoadResString(kAutoSaveMessage, 0), 1);
    const bool copies = g_iAutoSaveFolderMode == kFolderModeBackup || g_bSaveTapeAsKVDWhenAutoSave;
    if (g_bPromptWhenAutoSave && !copies) return app ? app->SaveAllModified() : FALSE;

    const std::vector<CDrawingDoc*> docs = OpenDrawingDocuments();
    const CString backup = UsableBackupFolder();
    std::set<std::string> written;  // copies of this round
    BOOL result = FALSE;
    // Several designs take a while: the status bar shows how far it got.
    BeginStatusProgress(LoadResString(kAutoSaveMessage, 0));
    int done = 0;
    for (CDrawingDoc* doc : docs) {
        StepFrameProgress(++done, static_cast<int>(docs.size()));
        CDrawingView* view = doc->GetFirstDrawingView();
        if (!view || !doc->IsModified()) continue;
        // The modified flag stays until a save succeeds: a design that could
        // not be written must still be asked about on close.
        if (!copies) {
            view->SendMessage(WM_COMMAND, kSaveCommand);
            result = !doc->IsModified();
            continue;
        }
        const CString source = doc->GetPathName().IsEmpty() ? doc->GetTitle() : doc->GetPathName();
        const CString wanted = AutoSaveTarget(source, backup, g_bSaveTapeAsKVDWhenAutoSave);
        // Two open designs of one name must not overwrite each other's copy.
        auto taken = [&](const CString& candidate) {
            if (written.count(candidate.c_str())) return true;
            for (CDrawingDoc* other : docs)
                if (other != doc && other->GetPathName() == candidate) return true;
            return false;
        };
        const CString target = DistinctAutoSaveTarget(wanted, taken);
        result = !target.IsEmpty() && doc->OnSaveDocument(target);
        if (!result) continue;
        written.insert(target.c_str());
        doc->SetModifiedFlag(FALSE);
        doc->SetPathName(target);
        doc->UpdateFrameTitle();
    }
    EndStatusProgress();
    return result;
}
