// The picture commands of the view: reading a picture file and placing it,
// saving the selected picture or the simulated picture of the design,
// quarter-turn rotations, restoring the first placement, and locking
// pictures against editing. The file dialogs remember the chosen file type
// by its type code (not by its place in the list) and the last folder.
#include <cmath>
#include <memory>
#include <vector>

#include "view/commands/commandgroups.h"
#include "document/drawingdoc.h"
#include "foundation/commandid.h"
#include "foundation/helpers.h"
#include "foundation/profileaccess.h"
#include "foundation/restext.h"
#include "foundation/settings.h"
#include "foundation/units.h"
#include "foundation/viewhelpers.h"
#include "geometry/distance.h"
#include "image/image.h"
#include "machine/pathwalk.h"
#include "objects/dispatch/objectdispatch.h"
#include "platform/gdi/dib.h"
#include "platform/gdi/gdiobj.h"
#include "platform/win/winapp.h"
#include "ui/dialogs/brightnessdlg.h"
#include "ui/dialogs/ownfileopendlg.h"
#include "view/shaded/c3dstitch.h"
#include "view/commands/picturecommands.h"
#include "view/shaded/shaderenderer.h"

namespace {

// Loads picture files and hands them to the placement tool or puts them straight into the
// document, and saves, turns, lightens and locks pictures that are already there. A handler that
// works on one picture fetches the document's current object, changes or writes it, and passes a
// clone made beforehand to the editing part as the state to go back to. Insertion runs inside an
// undo context that is saved first and restored afterwards. Ownership of a loaded picture changes
// hands only when the receiving call reports success. The update handlers only read the state of
// the view and the document.
constexpr const char* kDialogSection = "DIALOG";

constexpr UINT kIdPicturesFiltered = 3685;
constexpr UINT kIdBadPicture = 3697;
constexpr UINT kIdReadPictureTitle = 4105;
constexpr UINT kIdSavePictureTitle = 4106;
constexpr UINT kIdSaveSimulatedTitle = 33062;
constexpr UINT kIdReadPictureStep = 3962;
constexpr UINT kIdPictureNotSaved = 6531;
constexpr UINT kIdPictureTypeNotWritten = 6532;
constexpr int kReadInPicture = 2;
constexpr int kReadPictureStepType = 1000;
constexpr int kEditableBit = DrawObjectHeader::kEditable;
constexpr int kPictureCategoryMask = 1 << 3;
// Hide read-only and ask before overwriting; a save dialog must accept a
// name that does not exist yet.
constexpr DWORD kSaveFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;

constexpr double kPi = 3.14159265358979323846;

constexpr FileDialogKeys kReadKeys = {"ReadImage_nFilterIndex", "ReadImage_FullPathName"};
constexpr FileDialogKeys kSaveKeys = {"SaveImage_nFilterIndex", "SaveImage_FullPathName"};
constexpr FileDialogKeys kSimulatedKeys = {"SaveSimulateImage_nFilterIndex", "SaveSimulateImage_FullPathName"};

// The types a picture is saved as (GIF and TIFF are not offered).
CString SavePictureFilter(std::vector<int>& codes) {
    // Entries are joined by single bars and the list is closed by a double bar. The codes are
    // pushed in the same order, so the dialog's filter index, which counts from 1, finds its type
    // at index - 1: entry 2 is codes[1], the PCX type.
    CString filter;
    for (int type : {kFileBMP, kFilePCX, kFileTGA, kFileJPG}) {
        if (!filter.IsEmpty()) filter += "|";
        filter += GetFileTypeFilterEntry(type, false);
        codes.push_back(type);
    }
    return filter + "||";
}

// Writes the picture through save; a type without a writer or a failed
// write is told, the latter with the system's reason when the writer
// noted one.
template <typename Save>
void SaveReporting(const CString& path, Save save) {
    // The type is taken from the path's extension, not from the filter entry picked in the dialog.
    // A name typed with an extension that has no writer is therefore refused here, before save
    // runs.
    if (!CImage::CanSaveType(GetFileTypeFromPath(path))) {
        CString text = LoadResString(kIdPictureTypeNotWritten, 0);
        text.Replace("%1", path);
        AfxMessageBox(text, MB_ICONERROR);
        return;
    }
    // The note has to exist before save() runs, because it is what a writer leaves its reason in.
    // An empty reason adds no second line to the message.
    SaveFailureNote note;
    if (!save()) {
        CString text = LoadResString(kIdPictureNotSaved, 0);
        text.Replace("%1", path);
        if (!note.Reason().IsEmpty()) text += "\n" + note.Reason();
        AfxMessageBox(text, MB_ICONERROR);
    }
}

// The document's current object when it is a picture.
CImage* CurrentPicture(const CDrawingDoc* doc) {
    // The cast is allowed only because the type test comes first. No document, no current object
    // and an object of another type all give nullptr, so callers need a single test.
    CObject* obj = doc ? doc->GetCurrentObject() : nullptr;
    return obj && ObjectTypeOf(obj) == ObjectType::Image ? static_cast<CImage*>(obj) : nullptr;
}

}  // namespace

// One handler serves the whole range from PictureRotate90 to PictureRestore and receives the id.
// The ids must stay adjacent and in this order, since TurnPicture tells them apart by number.
BEGIN_MESSAGE_MAP(CViewPictureCommands, CCmdTarget)
    ON_COMMAND(CommandId::PictureRead, &CViewPictureCommands::OnReadPicture)
    ON_UPDATE_COMMAND_UI(CommandId::PictureRead, &CViewPictureCommands::OnUpdateReadPicture)
    ON_COMMAND(CommandId::PictureSave, &CViewPictureCommands::OnSavePicture)
    ON_UPDATE_COMMAND_UI(CommandId::PictureSave, &CViewPictureCommands::OnUpdatePictureCommand)
    ON_COMMAND(CommandId::ViewSaveSimulatedPicture, &CViewPictureCommands::OnSaveSimulatedPicture)
    ON_UPDATE_COMMAND_UI(CommandId::ViewSaveSimulatedPicture, &CViewPictureCommands::OnUpdateSaveSimulatedPicture)
    ON_COMMAND(CommandId::PictureBrightness, &CViewPictureCommands::OnAdjustBrightness)
    ON_UPDATE_COMMAND_UI(CommandId::PictureBrightness, &CViewPictureCommands::OnUpdatePictureCommand)
    ON_COMMAND_RANGE(CommandId::PictureRotate90, CommandId::PictureRestore, &CViewPictureCommands::TurnPicture)
    ON_UPDATE_COMMAND_UI_RANGE(CommandId::PictureRotate90, CommandId::PictureRestore, &CViewPictureCommands::OnUpdatePictureCommand)
    ON_COMMAND(CommandId::PictureLock, &CViewPictureCommands::OnLockPictures)
    ON_UPDATE_COMMAND_UI(CommandId::PictureLock, &CViewPictureCommands::OnUpdateLockPictures)
    ON_COMMAND(CommandId::PictureUnlock, &CViewPictureCommands::OnUnlockPictures)
    ON_UPDATE_COMMAND_UI(CommandId::PictureUnlock, &CViewPictureCommands::OnUpdateUnlockPictures)
END_MESSAGE_MAP()

void CViewPictureCommands::OnReadPicture() {
    // Both refusals come before the dialog: a layer that cannot be edited, and pictures switched
    // off in the view's type filter, where the user is told why nothing opens.
    if (!m_view.ToolChoice().CheckActiveLayerEditable()) return;
    if (!IsTypeInFilter(kTypeImage, &m_view.m_typeSwitches)) {
        AfxMessageBox(LoadResString(kIdPicturesFiltered, 0), MB_ICONWARNING);
        return;
    }
    constexpr const char* kKeyReadPreview = "ReadImage_bPreview";
    constexpr const char* kKeyReadDocInfo = "ReadImage_bDocInf";
    std::vector<int> codes;
    const CString filter = PictureFileFilter(codes);
    COwnFileOpenDlg dlg(TRUE, GetFileTypeFilter(kFileBMP), nullptr, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY, filter,
                        (&m_view));
    dlg.m_ofn.lpstrTitle = LoadResString(kIdReadPictureTitle, 0);
    CString folder;
    RecallFileDialogChoice(dlg, kReadKeys, codes, kFileBMP, folder);
    CProfileAccess profile;
    profile.SetStartupComplete(true);
    dlg.m_bPreview = profile.GetProfileIntText(kDialogSection, kKeyReadPreview, 0);
    dlg.m_bDocInfo = profile.GetProfileIntText(kDialogSection, kKeyReadDocInfo, 0);

    const bool ok = dlg.DoModal() == IDOK;
    // The file type, the folder and the two check boxes are stored before the answer is looked at,
    // so they are remembered after Cancel as well.
    RememberFileDialogChoice(dlg, kReadKeys, codes);
    profile.WriteProfileIntText(kDialogSection, kKeyReadPreview, dlg.m_bPreview);
    profile.WriteProfileIntText(kDialogSection, kKeyReadDocInfo, dlg.m_bDocInfo);
    if (!ok) return;

    const CString path = dlg.GetPathName();
    CWaitCursor wait;
    auto picture = std::make_unique<CImage>();
    // A failed load ends here with the unique_ptr deleting the picture. The reader's reason has to
    // be fetched from the picture before that.
    if (!picture->LoadPictureFile(path)) {
        AfxMessageBox(BadPictureText(path, picture->LoadFailure()), MB_ICONERROR);
        return;
    }
    // The merge command keeps its file name in the same member, so the name always belongs to the
    // last file chosen by either of the two commands.
    m_view.CommandGroups().Placement().m_strMergeFileName = dlg.GetFileName();
    // The placement tool owns the picture once it has started.
    if (m_view.PlacementPart().BeginReadInPlacement(picture.get(), kReadInPicture)) picture.release();
}

void CViewPictureCommands::OnUpdateReadPicture(CCmdUI* pCmdUI) { pCmdUI->Enable(m_view.m_nToolState == 0); }

int CViewPictureCommands::InsertPlacedPicture(CObject* obj) {
    // The type test must stay ahead of the cast to CImage below. Null, a foreign object and a view
    // without a document all return 0 with nothing changed.
    if (!obj || ObjectTypeOf(obj) != ObjectType::Image) return 0;
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    if (!doc) return 0;
    static_cast<CImage*>(obj)->SetPhysicalSize(-1, -1);
    m_view.Selection().SelectPickTool();
    // The caller's undo context is saved, replaced for this one insertion and put back afterwards.
    // Without the restore, later edits would still run under the context and name of reading a
    // picture. Any return added in between has to restore it too.
    UndoContext outer;
    doc->GetUndoContext(outer);
    doc->SetUndoContext(1, kReadPictureStepType, 0);
    doc->SetUndoName(LoadResString(kIdReadPictureStep, 0));
    const int placed = m_view.Editing().PlacePastedObjects(obj, 0);
    doc->RestoreUndoContext(outer);
    return placed;
}

CString CViewPictureCommands::BadPictureText(const char* path, const CString& reason) {
    CString text = LoadResString(kIdBadPicture, 0) + ": " + path;
    if (!reason.IsEmpty()) text += "\n" + reason;
    return text;
}

// Loads the file, sets its resolution, centres it in the window and inserts it at once, without
// the placement tool. The failure text is written only when loading fails; with no document the
// result is also 0, but failure stays as the caller left it.
int CViewPictureCommands::InsertPictureFileAtCentre(const char* path, double dpiX, double dpiY, CString* failure) {
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    if (!doc) return 0;
    auto picture = std::make_unique<CImage>();
    if (!picture->LoadPictureFile(path)) {
        if (failure) *failure = picture->LoadFailure();
        return 0;
    }
    // The resolution is set before centring, because the size of the picture on the design depends
    // on it and the centre is worked out from that size.
    picture->SetPixelSize(dpiX, dpiY);
    m_view.CommandGroups().Clipboard().CentreObjectInWindow(picture.get());
    m_view.Selection().SelectPickTool();
    UndoContext outer;
    doc->GetUndoContext(outer);
    doc->SetUndoContext(1, kReadPictureStepType, 0);
    doc->SetUndoName(LoadResString(kIdReadPictureStep, 0));
    const int placed = m_view.Editing().PlacePastedObjects(picture.get(), 0);
    doc->RestoreUndoContext(outer);
    // After a successful insertion the document has the object, so the unique_ptr must let go of
    // it. When nothing was placed the picture is deleted on return.
    if (placed) picture.release();
    return placed;
}

void CViewPictureCommands::OnSavePicture() {
    CImage* picture = CurrentPicture(m_view.GetDrawingDoc());
    if (!picture) return;
    std::vector<int> codes;
    const CString filter = SavePictureFilter(codes);
    COwnFileDlg dlg(FALSE, GetFileTypeFilter(kFileBMP), nullptr, kSaveFlags, filter, &m_view);
    // The dialog structure keeps only a pointer to the title text, so the string is held in a
    // local that outlives DoModal.
    const CString title = LoadResString(kIdSavePictureTitle, 0);
    dlg.m_ofn.lpstrTitle = title;
    CString folder;
    RecallFileDialogChoice(dlg, kSaveKeys, codes, kFileBMP, folder);
    const bool ok = dlg.DoModal() == IDOK;
    RememberFileDialogChoice(dlg, kSaveKeys, codes);
    if (!ok) return;
    CWaitCursor wait;
    const CString path = dlg.GetPathName();
    // The path is used twice: SaveReporting checks its extension and names it in messages, and the
    // lambda gives it to the picture's writer.
    SaveReporting(path, [&] { return picture->SavePictureFile(path); });
}

void CViewPictureCommands::OnSaveSimulatedPicture() {
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    if (!doc) return;
    // Millimetres per screen pixel. When the screen's value is not known yet (0 or less), 0.25 is
    // used, which also keeps the divisions by scale below away from zero.
    const double scale = g_dScreenMMPerPixel > 0 ? g_dScreenMMPerPixel : 0.25;
    double factor = 0;
    RECT design = {0, 0, 0, 0}, device = {0, 0, 0, 0};
    std::unique_ptr<CBitmap> bitmap(
        doc->RenderSimulation(static_cast<COLORREF>(doc->m_header.m_window.color), scale, &factor, &design, &device));
    if (!bitmap) return;
    // The design's true size on this screen.
    BITMAP size{};
    bitmap->GetBitmap(&size);
    // The bitmap is scaled by 0.01 / scale on both sides. With a scale of 0.25, a bitmap 5000
    // pixels wide becomes 5000 * 0.01 / 0.25 = 200 pixels.
    const int width = RoundToNearest(size.bmWidth * 0.01 / scale);
    const int height = RoundToNearest(size.bmHeight * 0.01 / scale);
    StretchBitmapInPlace(*bitmap, width, height, nullptr);

    std::vector<int> codes;
    const CString filter = SavePictureFilter(codes);
    COwnFileDlg dlg(FALSE, GetFileTypeFilter(kFileBMP), nullptr, kSaveFlags, filter, &m_view);
    const CString title = LoadResString(kIdSaveSimulatedTitle, 1);
    dlg.m_ofn.lpstrTitle = title;
    CString folder;
    RecallFileDialogChoice(dlg, kSimulatedKeys, codes, kFileBMP, folder);
    const bool ok = dlg.DoModal() == IDOK;
    if (ok) {
        CWaitCursor wait;
        // The resolution stored with the file matches the scale used for the stretch: 25.4 / 0.25
        // = 101.6, rounded to 102 dots per inch.
        const double dpi = RoundToNearest(25.4 / scale);
        const CString path = dlg.GetPathName();
        SaveReporting(path, [&] { return CImage::SaveSimulatedPicture(path, *bitmap, dpi, dpi); });
    }
    // The renderer's working picture is not needed any more.
    if (g_bUseSimulateLibrary) Get3DStitch().DeleteContent();
    else GetStitchShadeRenderer().ReleaseImage();
    RememberFileDialogChoice(dlg, kSimulatedKeys, codes);
}

void CViewPictureCommands::OnUpdateSaveSimulatedPicture(CCmdUI* pCmdUI) {
    pCmdUI->Enable(m_view.m_cursor.m_state.total > 1);
}

void CViewPictureCommands::OnUpdatePictureCommand(CCmdUI* pCmdUI) {
    // The handlers behind this act on the document's current object, so exactly one object must be
    // selected; with several, it would be unclear which picture is meant.
    pCmdUI->Enable(m_view.m_nToolState == 0 && m_view.Selection().m_bSelHoldsPicture && m_view.m_nSelCount == 1);
}

void CViewPictureCommands::OnAdjustBrightness() {
    CImage* picture = CurrentPicture(m_view.GetDrawingDoc());
    if (!picture) return;
    // The dialog is given the picture itself, so the earlier state is cloned before it opens. The
    // clone stays owned here and is deleted on return, after ApplyToSelection has used it.
    std::unique_ptr<CImage> before(picture->Clone());
    if (!before) return;
    CBrightnessDlg dlg(&m_view, picture);
    if (dlg.DoModal() == IDOK) m_view.Editing().ApplyToSelection(before.get(), 1);
    else picture->DeleteCachedBitmap(1);  // rebuilt from the picture at the next paint
}

void CViewPictureCommands::TurnPicture(UINT id) {
    CImage* picture = CurrentPicture(m_view.GetDrawingDoc());
    if (!picture) return;
    // The clone is taken before the switch because the turn and the restore both change the
    // picture in place.
    std::unique_ptr<CImage> before(picture->Clone());
    if (!before) return;
    // Quarter turns in the design's rotation convention: "90度" turns by
    // three quarters of a full turn, "270度" by one quarter.
    switch (id) {
    // Ids are matched by number: 32945 turns by 3 * pi / 2, about 4.712, 32946 by pi and 32947 by
    // pi / 2. Any other id of the mapped range, which leaves 32948, restores the first placement.
    case 32945: RotateObject(picture, 3 * kPi / 2); break;
    case 32946: RotateObject(picture, kPi); break;
    case 32947: RotateObject(picture, kPi / 2); break;
    default: picture->RestoreInitialState(1); break;
    }
    m_view.Editing().ApplyToSelection(before.get(), 1);
}

void CViewPictureCommands::OnLockPictures() {
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    if (!doc) return;
    CObjectPosArray positions;
    // The positions are collected before the loop, which deselects pictures as it goes; walking
    // the live selection would change it underfoot.
    doc->CollectSelectedPositions(positions);
    if (positions.GetSize() == 0) return;
    // The frame is erased while the old rectangle and count are still in place, since both are
    // changed from here on.
    m_view.Selection().EraseSelectionFrame();
    m_view.m_rcSelection = {0, 0, 0, 0};
    for (INT_PTR i = 0; i < positions.GetSize(); ++i) {
        CObject* obj = doc->GetObjectAtPos(positions[i]);
        if (!obj) continue;
        if (ObjectTypeOf(obj) == ObjectType::Image) {
            auto* picture = static_cast<CImage*>(obj);
            picture->SetSelected(0);
            picture->SetLocked(1);
            // Locked pictures leave the selection, so the count drops with each one while the
            // other objects rebuild the selection rectangle. With two pictures and one other
            // object selected, the count goes from 3 to 1 and the rectangle is that object's.
            --m_view.m_nSelCount;
        } else {
            RECT r = {0, 0, 0, 0};
            GetObjectRect(obj, r);
            UnionBoundsRect(m_view.m_rcSelection, r);
        }
    }
    if (m_view.m_nSelCount > 0) {
        m_view.Selection().DrawSelectionFrame();
    } else {
        m_view.m_nSelCount = 0;
        m_view.m_rcSelection = {0, 0, 0, 0};
    }
    // The selection state is refreshed after the count and rectangle are final, and the property
    // bar and info pane follow, so that they show the selection without the locked pictures.
    m_view.Selection().UpdateSelectionState(1);
    m_view.Status().UpdatePropertyBar();
    m_view.Status().UpdateObjectInfoPane();
}

void CViewPictureCommands::OnUpdateLockPictures(CCmdUI* pCmdUI) {
    pCmdUI->Enable(m_view.m_nToolState == 0 && m_view.Selection().m_bSelHoldsPicture && m_view.m_nSelCount > 0);
}

void CViewPictureCommands::OnUnlockPictures() {
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    if (!doc) return;
    CObArray locked;
    // The bit and category mask are the ones OnUpdateUnlockPictures asks with, so the menu entry
    // is enabled when this list would hold something. Change them together. Unlike locking, this
    // works on the whole document and not on the selection.
    doc->CollectObjectsByState(kEditableBit, nullptr, kPictureCategoryMask, &locked);
    doc->ApplyObjectsHeaderFlags(locked, kEditableBit, 1, kPictureCategoryMask);
}

void CViewPictureCommands::OnUpdateUnlockPictures(CCmdUI* pCmdUI) {
    const CDrawingDoc* doc = m_view.GetDrawingDoc();
    // Without a list to fill, the call serves as a count. The document test comes before it in the
    // condition, so a view without a document disables the command.
    pCmdUI->Enable(m_view.m_nToolState == 0 && doc &&
                   doc->CollectObjectsByState(kEditableBit, nullptr, kPictureCategoryMask, nullptr) != 0);
}
