// The picture commands of the view: a picture file read and handed to the
// read-in placement tool. The file dialog remembers the chosen file type by
// its type code (not by its place in the list) and the last folder.
#include <memory>
#include <vector>

#include "document/drawingdoc.h"
#include "foundation/helpers.h"
#include "foundation/profileaccess.h"
#include "foundation/restext.h"
#include "image/image.h"
#include "objects/objectdispatch.h"
#include "platform/win/winapp.h"
#include "ui/ownfileopendlg.h"
#include "view/drawingview.h"

namespace {

constexpr const char* kDialogSection = "DIALOG";
constexpr const char* kKeyReadFilter = "ReadImage_nFilterIndex";
constexpr const char* kKeyReadFolder = "ReadImage_FullPathName";
constexpr const char* kKeyReadPreview = "ReadImage_bPreview";
constexpr const char* kKeyReadDocInfo = "ReadImage_bDocInf";

constexpr UINT kIdPicturesFiltered = 3685;
constexpr UINT kIdBadPicture = 3697;
constexpr UINT kIdReadPictureTitle = 4105;
constexpr int kReadInPicture = 2;

}  // namespace

void CDrawingView::OnReadPicture() {
    if (!CheckActiveLayerEditable()) return;
    if (!IsTypeInFilter(kTypeImage, &m_typeSwitches)) {
        AfxMessageBox(LoadResString(kIdPicturesFiltered, 0), MB_ICONWARNING);
        return;
    }
    std::vector<int> codes;
    // Fills codes in step with the filter text: codes[i] belongs to the dialog's entry i + 1,
    // because nFilterIndex counts from 1.
    const CString filter = PictureFileFilter(codes);
    COwnFileOpenDlg dlg(TRUE, GetFileTypeFilter(kFileBMP), nullptr, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY, filter,
                        this);
    dlg.m_ofn.lpstrTitle = LoadResString(kIdReadPictureTitle, 0);
    CProfileAccess profile;
    profile.SetStartupComplete(true);
    const int stored = profile.GetProfileIntText(kDialogSection, kKeyReadFilter, kFileBMP);
    // Finds the stored type wherever it stands in the list now. A match at i = 2 selects entry 3;
    // without a match the dialog's own index stays.
    for (size_t i = 0; i < codes.size(); ++i)
        if (codes[i] == stored) {
            dlg.m_ofn.nFilterIndex = static_cast<DWORD>(i + 1);
            break;
        }
    const CString folder = profile.GetProfileText(kDialogSection, kKeyReadFolder, "");
    // The dialog structure keeps only a pointer into folder, so that string has to live until
    // DoModal returns.
    if (!folder.IsEmpty()) dlg.m_ofn.lpstrInitialDir = folder;
    dlg.m_bPreview = profile.GetProfileIntText(kDialogSection, kKeyReadPreview, 0);
    dlg.m_bDocInfo = profile.GetProfileIntText(kDialogSection, kKeyReadDocInfo, 0);

    const bool ok = dlg.DoModal() == IDOK;
    // The type and folder are kept also after Cancel.
    const DWORD index = dlg.m_ofn.nFilterIndex;
    // The range check protects codes[index - 1]: index 0 or an entry beyond the list stores
    // nothing and keeps the earlier type.
    if (index >= 1 && index <= codes.size())
        profile.WriteProfileIntText(kDialogSection, kKeyReadFilter, codes[index - 1]);
    const CString path = dlg.GetPathName();
    CString chosenFolder;
    SplitFilePath(path, nullptr, nullptr, nullptr, nullptr, nullptr, &chosenFolder);
    // An empty folder, as when no path was chosen, must not overwrite the remembered one.
    if (!chosenFolder.IsEmpty()) profile.WriteProfileText(kDialogSection, kKeyReadFolder, chosenFolder);
    profile.WriteProfileIntText(kDialogSection, kKeyReadPreview, dlg.m_bPreview);
    profile.WriteProfileIntText(kDialogSection, kKeyReadDocInfo, dlg.m_bDocInfo);
    // Cancel leaves only here, after the dialog's settings have been written.
    if (!ok) return;

    CWaitCursor wait;
    auto picture = std::make_unique<CImage>();
    // On failure the unique_ptr deletes the picture when the function returns.
    if (!picture->LoadPictureFile(path)) {
        AfxMessageBox(LoadResString(kIdBadPicture, 0) + ": " + path, MB_ICONERROR);
        return;
    }
    m_strMergeFileName = dlg.GetFileName();
    // The placement tool owns the picture once it has started.
    if (BeginReadInPlacement(picture.get(), kReadInPicture)) picture.release();
}

void CDrawingView::OnUpdateReadPicture(CCmdUI* pCmdUI) { pCmdUI->Enable(m_nToolState == 0); }
