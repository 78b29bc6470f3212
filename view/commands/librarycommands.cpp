// The library commands of the view: the pattern and motif clipboards of
// the main frame are opened in their dialogs, and they and the
// object-parameter set in force are saved to, or loaded from, library files
// the user chooses.
#include "document/objectparamset.h"
#include "foundation/commandid.h"
#include "foundation/restext.h"
#include "platform/win/dialogs/filedialog.h"
#include "platform/win/winapp.h"
#include "shell/mainframe.h"
#include "ui/dialogs/clipboarddlgs.h"
#include "ui/bars/propertybar.h"
#include "ui/bars/stitchparampanels.h"
#include "view/commands/librarycommands.h"

namespace {

// Library kinds of the file-type helpers; none has an extension.
constexpr int kPatternLibrary = 1;
constexpr int kMotifLibrary = 2;
constexpr int kParamLibrary = 3;

constexpr UINT kIdSavePatternTitle = 4099;
constexpr UINT kIdSaveMotifTitle = 4100;
constexpr UINT kIdLoadPatternTitle = 4101;
constexpr UINT kIdLoadMotifTitle = 4102;
constexpr UINT kIdSaveParamsTitle = 4103;
constexpr UINT kIdLoadParamsTitle = 4104;
constexpr UINT kIdParamLibraryUnreadable = 6491;
constexpr UINT kIdParamLibraryUnwritable = 6492;

// The library dialog of a kind: the chosen path, empty when cancelled.
// Nothing of it is kept in the profile.
CString AskLibraryPath(CDrawingView* view, int kind, bool save, UINT titleId) {
    const CString filter = GetFileTypeFilterEntry(kind, false) + "||";
    const CString defExt = GetFileTypeFilter(kind);
    const DWORD flags = save ? (OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT) : (OFN_FILEMUSTEXIST | OFN_HIDEREADONLY);
    CFileDialog dlg(save ? FALSE : TRUE, defExt.IsEmpty() ? nullptr : defExt.c_str(), nullptr, flags, filter, view);
    dlg.m_ofn.lpstrTitle = LoadResString(titleId, 0);
    if (dlg.DoModal() != IDOK) return CString();
    return dlg.GetPathName();
}

}  // namespace

BEGIN_MESSAGE_MAP(CViewLibraryCommands, CCmdTarget)
    ON_COMMAND(CommandId::LibraryOpenPatternClipboard, &CViewLibraryCommands::OnOpenPatternClipboard)
    ON_COMMAND(CommandId::LibraryOpenMotifClipboard, &CViewLibraryCommands::OnOpenMotifClipboard)
    ON_COMMAND(CommandId::LibrarySavePattern, &CViewLibraryCommands::OnSavePatternLibrary)
    ON_COMMAND(CommandId::LibrarySaveMotif, &CViewLibraryCommands::OnSaveMotifLibrary)
    ON_COMMAND(CommandId::LibraryLoadPattern, &CViewLibraryCommands::OnLoadPatternLibrary)
    ON_COMMAND(CommandId::LibraryLoadMotif, &CViewLibraryCommands::OnLoadMotifLibrary)
    ON_COMMAND(CommandId::LibrarySaveParameters, &CViewLibraryCommands::OnSaveParamLibrary)
    ON_COMMAND(CommandId::LibraryLoadParameters, &CViewLibraryCommands::OnLoadParamLibrary)
END_MESSAGE_MAP()

void CViewLibraryCommands::OnSavePatternLibrary() {
    CMainFrame* frame = GetMainFrame();
    if (!frame) return;
    const CString path = AskLibraryPath(&m_view, kPatternLibrary, true, kIdSavePatternTitle);
    if (!path.IsEmpty()) frame->SavePatternClipAs(path);
}

void CViewLibraryCommands::OnSaveMotifLibrary() {
    CMainFrame* frame = GetMainFrame();
    if (!frame) return;
    const CString path = AskLibraryPath(&m_view, kMotifLibrary, true, kIdSaveMotifTitle);
    if (!path.IsEmpty()) frame->SaveMotifClipAs(path);
}

void CViewLibraryCommands::OnLoadPatternLibrary() {
    CMainFrame* frame = GetMainFrame();
    if (!frame) return;
    const CString path = AskLibraryPath(&m_view, kPatternLibrary, false, kIdLoadPatternTitle);
    if (path.IsEmpty()) return;
    // A library that cannot be read leaves the clipboard as it was (the
    // loader has said why).
    if (!frame->LoadPatternClipFrom(path)) return;
    frame->m_posCurPattern = nullptr;
    frame->RefreshClipSelection();
}

void CViewLibraryCommands::OnLoadMotifLibrary() {
    CMainFrame* frame = GetMainFrame();
    if (!frame) return;
    const CString path = AskLibraryPath(&m_view, kMotifLibrary, false, kIdLoadMotifTitle);
    if (path.IsEmpty()) return;
    if (!frame->LoadMotifClipFrom(path)) return;
    frame->m_posCurMotif = nullptr;
    frame->RefreshClipSelection();
}

void CViewLibraryCommands::OnSaveParamLibrary() {
    const CString path = AskLibraryPath(&m_view, kParamLibrary, true, kIdSaveParamsTitle);
    if (path.IsEmpty()) return;
    if (!GetObjectParamsIf(&m_view).SaveToFile(path)) {
        CString text;
        AfxFormatString1(text, kIdParamLibraryUnwritable, path);
        AfxMessageBox(text, MB_ICONERROR);
    }
}

void CViewLibraryCommands::OnLoadParamLibrary() {
    const CString path = AskLibraryPath(&m_view, kParamLibrary, false, kIdLoadParamsTitle);
    if (path.IsEmpty()) return;
    // The library is read into a copy of the set in force, which takes it
    // over only when the whole file was read: a damaged library changes
    // none of the defaults.
    CObjectParamSet& params = GetObjectParamsIf(&m_view);
    CObjectParamSet read;
    read.CopyFrom(params, CObjectParamSet::kVectorPart | CObjectParamSet::kStitchPart);
    if (!read.LoadFromFile(path)) {
        CString text;
        AfxFormatString1(text, kIdParamLibraryUnreadable, path);
        AfxMessageBox(text, MB_ICONERROR);
        return;
    }
    params.CopyFrom(read, CObjectParamSet::kVectorPart | CObjectParamSet::kStitchPart);
    params.m_strFilePath = path;
    m_view.Status().UpdatePropertyBar();
}

void CViewLibraryCommands::OnOpenPatternClipboard() {
    CMainFrame* frame = GetMainFrame();
    if (!frame) return;
    CPatternDlg dlg(&m_view, frame->m_patternClips, &frame->m_posCurPattern);
    if (dlg.DoModal() == IDOK) frame->SetCurPatternClip(dlg.m_posResult);
}

void CViewLibraryCommands::OnOpenMotifClipboard() {
    CMainFrame* frame = GetMainFrame();
    if (!frame) return;
    CMotifDlg dlg(&m_view, frame->m_motifClips, &frame->m_posCurMotif);
    if (dlg.DoModal() != IDOK) return;
    frame->SetCurMotifClip(dlg.m_posResult);
    // The copy-fill tool's default takes its step from the chosen motif.
    int group = 0, kind = -1;
    CPropertyBar* bar = frame->GetPropertyBar();
    if (auto* dupFill = bar ? dynamic_cast<CDupFillBarPanel*>(bar->GetActivePanel(group, kind)) : nullptr)
        dupFill->FitStepToMotif();
}
