// The view's members that other parts of the program call by name and that
// its command groups carry out.
#include "view/commandgroups.h"
#include "view/drawingview.h"

void CDrawingView::OnToggleSimulatedPunching() { m_pCommandGroups->Display().OnToggleSimulatedPunching(); }
int CDrawingView::CanInsertFunctionCode(int code, int variant) {
    return m_pCommandGroups->FuncCodes().CanInsertFunctionCode(code, variant);
}
void CDrawingView::GenerateStitches() { m_pCommandGroups->StitchNav().GenerateStitches(); }
void CDrawingView::CentreObjectInWindow(CObject* obj) { m_pCommandGroups->Clipboard().CentreObjectInWindow(obj); }
BOOL CDrawingView::CopyClipListToClipboard() { return m_pCommandGroups->Clipboard().CopyClipListToClipboard(); }
int CDrawingView::PasteOleObjectFromData(COleDataObject* data, int insertAfter) {
    return m_pCommandGroups->Clipboard().PasteOleObjectFromData(data, insertAfter);
}
void CDrawingView::ShowConvertedObject(CObject* obj) { m_pCommandGroups->Conversions().ShowConvertedObject(obj); }
void CDrawingView::FinishCopyByOffset(int stitchCount, int undoCount) {
    m_pCommandGroups->Drops().FinishCopyByOffset(stitchCount, undoCount);
}
int CDrawingView::InsertPictureFileAtCentre(const char* path, double dpiX, double dpiY) {
    return m_pCommandGroups->Pictures().InsertPictureFileAtCentre(path, dpiX, dpiY);
}
int CDrawingView::InsertPlacedPicture(CObject* obj) { return m_pCommandGroups->Pictures().InsertPlacedPicture(obj); }
void CDrawingView::OnSwapHeadTail() { m_pCommandGroups->StitchObjects().OnSwapHeadTail(); }
void CDrawingView::FillTidyRequest(TidyStitchRequest& request, int deleteSmall, double minStepMM, int afterBorer,
                                   int afterAwl) {
    CViewStitchObjectCommands::FillTidyRequest(request, deleteSmall, minStepMM, afterBorer, afterAwl);
}
int CDrawingView::LeaveNodeEditForSelection() { return m_pCommandGroups->Objects().LeaveNodeEditForSelection(); }
void CDrawingView::ReturnToNodeEdit() { m_pCommandGroups->Objects().ReturnToNodeEdit(); }
int CDrawingView::ScaleSelectionStitchCountTo(int target) {
    return m_pCommandGroups->Objects().ScaleSelectionStitchCountTo(target);
}
int CDrawingView::ScaleStitchCountTo(int target) { return m_pCommandGroups->Objects().ScaleStitchCountTo(target); }
int CDrawingView::GetStitchObjectSelectMode() { return m_pCommandGroups->CurStitch().GetStitchObjectSelectMode(); }
int CDrawingView::SelectObjectAtPosition(POSITION layer, POSITION object, int mode, int viewFit) {
    return m_pCommandGroups->CurStitch().SelectObjectAtPosition(layer, object, mode, viewFit);
}
int CDrawingView::SwitchToCurrentStitchLayer(int showMessages) {
    return m_pCommandGroups->CurStitch().SwitchToCurrentStitchLayer(showMessages);
}
int CDrawingView::ReinsertSelectionAfterCurrentStitch(int stitchCount, int undoIndex) {
    return m_pCommandGroups->Modify().ReinsertSelectionAfterCurrentStitch(stitchCount, undoIndex);
}
int CDrawingView::GetPlacementReferencePoint(int kind, int left, int top, int right, int bottom, POINT& out) {
    return m_pCommandGroups->Placement().GetPlacementReferencePoint(kind, left, top, right, bottom, out);
}
BOOL CDrawingView::GrowPageToFit(int left, int top, int right, int bottom) {
    return m_pCommandGroups->Placement().GrowPageToFit(left, top, right, bottom);
}
int CDrawingView::LoadDxfForPlacement(const char* path, int merged) {
    return m_pCommandGroups->Placement().LoadDxfForPlacement(path, merged);
}
int CDrawingView::LoadMetafileForPlacement(const char* path, int merged) {
    return m_pCommandGroups->Placement().LoadMetafileForPlacement(path, merged);
}
int CDrawingView::LoadPlotFileForPlacement(const char* path, int merged) {
    return m_pCommandGroups->Placement().LoadPlotFileForPlacement(path, merged);
}
int CDrawingView::OpenDiskFileForPlacement(const char* diskPath, OutputParams* settings) {
    return m_pCommandGroups->Placement().OpenDiskFileForPlacement(diskPath, settings);
}
int CDrawingView::OpenStitchFileForPlacement(const char* path, int format) {
    return m_pCommandGroups->Placement().OpenStitchFileForPlacement(path, format);
}
void CDrawingView::AlignSelection(int mode) { m_pCommandGroups->Align().AlignSelection(mode); }
void CDrawingView::EnsurePickTool() { m_pCommandGroups->Edit().EnsurePickTool(); }
int CDrawingView::HasOneAttributeObject() const { return m_pCommandGroups->Edit().HasOneAttributeObject(); }
void CDrawingView::OnEditSelectAll() { m_pCommandGroups->Edit().OnEditSelectAll(); }
void CDrawingView::OnFindObject() { m_pCommandGroups->Edit().OnFindObject(); }
void CDrawingView::OnFindText() { m_pCommandGroups->Edit().OnFindText(); }
void CDrawingView::OnReplaceObject() { m_pCommandGroups->Edit().OnReplaceObject(); }
void CDrawingView::OnReplaceText() { m_pCommandGroups->Edit().OnReplaceText(); }
CMotif* CDrawingView::MakeMotifFromSelection(int kind, const POINT* reference, int copy) {
    return m_pCommandGroups->MotifClip().MakeMotifFromSelection(kind, reference, copy);
}
void CDrawingView::NameMotifAndAddToClipboard(CMotif* motif) {
    m_pCommandGroups->MotifClip().NameMotifAndAddToClipboard(motif);
}
int CDrawingView::CopySelectionByOffset(int dx, int dy, int eraseFrame) {
    return m_pCommandGroups->Nudge().CopySelectionByOffset(dx, dy, eraseFrame);
}
void CDrawingView::NudgeSelection(int dx, int dy) { m_pCommandGroups->Nudge().NudgeSelection(dx, dy); }
int CDrawingView::CanPickOrderTarget() const { return m_pCommandGroups->Order().CanPickOrderTarget(); }
void CDrawingView::ShowOptionSheet(int selector) { m_pCommandGroups->Settings().ShowOptionSheet(selector); }
void CDrawingView::OnUpdateStepRepeatMotif(CCmdUI* pCmdUI) {
    m_pCommandGroups->StepRepeat().OnUpdateStepRepeatMotif(pCmdUI);
}
void CDrawingView::OnUpdateStepRepeatPattern(CCmdUI* pCmdUI) {
    m_pCommandGroups->StepRepeat().OnUpdateStepRepeatPattern(pCmdUI);
}
void CDrawingView::OnUpdateStepRepeatSelection(CCmdUI* pCmdUI) {
    m_pCommandGroups->StepRepeat().OnUpdateStepRepeatSelection(pCmdUI);
}
void CDrawingView::OnConvertToCapEmbroidery() { m_pCommandGroups->Design().OnConvertToCapEmbroidery(); }
void CDrawingView::SetDesignStartPoint(int x, int y) { m_pCommandGroups->Design().SetDesignStartPoint(x, y); }
BOOL CDrawingView::GetBlockHeadState(int& hasOne) const { return m_pCommandGroups->Design().GetBlockHeadState(hasOne); }
void CDrawingView::OnInsertText() { m_pCommandGroups->Placement().OnInsertText(); }
