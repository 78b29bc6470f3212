// The view's members that other parts of the program call by name and that
// its command groups carry out.
#include "view/commandgroups.h"
#include "view/drawingview.h"

int CDrawingView::ZoomByMenuCommand(UINT id, const POINT* clicked) {
    return m_pCommandGroups->Display().ZoomByMenuCommand(id, clicked);
}
void CDrawingView::OnToggleSimulatedPunching() { m_pCommandGroups->Display().OnToggleSimulatedPunching(); }
int CDrawingView::CanInsertFunctionCode(int code, int variant) { return m_pCommandGroups->FuncCodes().CanInsertFunctionCode(code, variant); }
void CDrawingView::GenerateStitches() { m_pCommandGroups->StitchNav().GenerateStitches(); }
void CDrawingView::CentreObjectInWindow(CObject* obj) { m_pCommandGroups->Clipboard().CentreObjectInWindow(obj); }
BOOL CDrawingView::CopyClipListToClipboard() { return m_pCommandGroups->Clipboard().CopyClipListToClipboard(); }
int CDrawingView::PasteOleObjectFromData(COleDataObject* data, int insertAfter) {
    return m_pCommandGroups->Clipboard().PasteOleObjectFromData(data, insertAfter);
}
void CDrawingView::ShowConvertedObject(CObject* obj) { m_pCommandGroups->Conversions().ShowConvertedObject(obj); }
void CDrawingView::FinishCopyByOffset(int stitchCount, int undoCount) { m_pCommandGroups->Drops().FinishCopyByOffset(stitchCount, undoCount); }
int CDrawingView::InsertPictureFileAtCentre(const char* path, double dpiX, double dpiY) { return m_pCommandGroups->Pictures().InsertPictureFileAtCentre(path, dpiX, dpiY); }
int CDrawingView::InsertPlacedPicture(CObject* obj) { return m_pCommandGroups->Pictures().InsertPlacedPicture(obj); }
void CDrawingView::OnSwapHeadTail() { m_pCommandGroups->StitchObjects().OnSwapHeadTail(); }
void CDrawingView::FillTidyRequest(TidyStitchRequest& request, int deleteSmall, double minStepMM, int afterBorer,
                                   int afterAwl) {
    CViewStitchObjectCommands::FillTidyRequest(request, deleteSmall, minStepMM, afterBorer, afterAwl);
}
