// The drawing view's state in the design file, its printing hooks, its
// first show and update hints, and its command map.
#include <cstring>

#include "document/drawingdoc.h"
#include "document/layer.h"
#include "document/viewsettings.h"
#include "foundation/viewswitches.h"
#include "platform/base/archive.h"
#include "platform/win/printview.h"
#include "shell/childframe.h"
#include "view/drawingview.h"
#include "view/grid.h"

namespace {

constexpr double kMmPerInch = 25.4;
// Update hint 2 repaints its rectangle with this margin (pixels).
constexpr int kHintMargin = 2;

}  // namespace

BEGIN_MESSAGE_MAP(CDrawingView, CScrollView)
    ON_COMMAND(57643, &CDrawingView::OnEditUndo)
    ON_UPDATE_COMMAND_UI(57643, &CDrawingView::OnUpdateEditUndo)
    ON_COMMAND(57644, &CDrawingView::OnEditRedo)
    ON_UPDATE_COMMAND_UI(57644, &CDrawingView::OnUpdateEditRedo)
    ON_COMMAND(57635, &CDrawingView::OnEditCut)
    ON_UPDATE_COMMAND_UI(57635, &CDrawingView::OnUpdateEditCopyCut)
    ON_COMMAND(57634, &CDrawingView::OnEditCopy)
    ON_UPDATE_COMMAND_UI(57634, &CDrawingView::OnUpdateEditCopyCut)
    ON_COMMAND(57637, &CDrawingView::OnEditPaste)
    ON_UPDATE_COMMAND_UI(57637, &CDrawingView::OnUpdateEditPaste)
    ON_COMMAND(32940, &CDrawingView::OnScan)
    ON_UPDATE_COMMAND_UI(32940, &CDrawingView::OnUpdateAlwaysEnabled)
    ON_COMMAND(32902, &CDrawingView::OnEditDelete)
    ON_UPDATE_COMMAND_UI(32902, &CDrawingView::OnUpdateEditDelete)
    ON_COMMAND(57642, &CDrawingView::OnEditSelectAll)
    ON_UPDATE_COMMAND_UI(57642, &CDrawingView::OnUpdateIdleOnly)
    ON_COMMAND(32956, &CDrawingView::OnInvertSelection)
    ON_UPDATE_COMMAND_UI(32956, &CDrawingView::OnUpdateInvertSelection)
    ON_COMMAND(32781, &CDrawingView::OnModifyAttributes)
    ON_UPDATE_COMMAND_UI(32781, &CDrawingView::OnUpdateModifyAttributes)
    ON_COMMAND(32792, &CDrawingView::OnCopyAttributes)
    ON_UPDATE_COMMAND_UI(32792, &CDrawingView::OnUpdateCopyAttributes)
    // Find and replace: their dialogs have no pages yet, so they stay off.
    ON_COMMAND(57636, &CDrawingView::OnFindObject)
    ON_UPDATE_COMMAND_UI(57636, &CDrawingView::OnUpdateAlwaysDisabled)
    ON_COMMAND(57641, &CDrawingView::OnReplaceObject)
    ON_UPDATE_COMMAND_UI(57641, &CDrawingView::OnUpdateAlwaysDisabled)
    ON_COMMAND(32777, &CDrawingView::OnFindText)
    ON_UPDATE_COMMAND_UI(32777, &CDrawingView::OnUpdateAlwaysDisabled)
    ON_COMMAND(32779, &CDrawingView::OnReplaceText)
    ON_UPDATE_COMMAND_UI(32779, &CDrawingView::OnUpdateAlwaysDisabled)
    ON_COMMAND(57608, &CDrawingView::OnFileSaveAll)
    ON_UPDATE_COMMAND_UI(57608, &CDrawingView::OnUpdateFileSaveAll)
    ON_COMMAND(33001, &CDrawingView::OnFormatDisk)
    ON_UPDATE_COMMAND_UI(33001, &CDrawingView::OnUpdateAlwaysEnabled)
    ON_UPDATE_COMMAND_UI(32771, &CDrawingView::OnUpdateAlwaysEnabled)
    ON_COMMAND(ID_VIEW_ZOOM_ONE_TO_ONE, &CDrawingView::OnZoomOneToOne)
    ON_COMMAND(ID_VIEW_ZOOM_SELECTION, &CDrawingView::OnZoomSelection)
    ON_UPDATE_COMMAND_UI(ID_VIEW_ZOOM_SELECTION, &CDrawingView::OnUpdateZoomSelection)
    ON_COMMAND(ID_VIEW_ZOOM_ALL_OBJECTS, &CDrawingView::OnZoomAllObjects)
    ON_COMMAND(ID_VIEW_FIT_PAGE, &CDrawingView::OnFitPage)
    ON_COMMAND(ID_VIEW_FIT_PAGE_WIDTH, &CDrawingView::OnFitPageWidth)
    ON_COMMAND(ID_VIEW_FIT_PAGE_HEIGHT, &CDrawingView::OnFitPageHeight)
    ON_COMMAND(ID_VIEW_PREVIOUS, &CDrawingView::OnViewPrevious)
    ON_UPDATE_COMMAND_UI(ID_VIEW_PREVIOUS, &CDrawingView::OnUpdateViewPrevious)
    ON_COMMAND(ID_VIEW_NEXT, &CDrawingView::OnViewNext)
    ON_COMMAND(ID_ZOOM_IN_AT_CURSOR, &CDrawingView::OnZoomInAtCursor)
    ON_UPDATE_COMMAND_UI(ID_ZOOM_IN_AT_CURSOR, &CDrawingView::OnUpdateZoomAtCursor)
    ON_COMMAND(ID_ZOOM_OUT_AT_CURSOR, &CDrawingView::OnZoomOutAtCursor)
    ON_UPDATE_COMMAND_UI(ID_ZOOM_OUT_AT_CURSOR, &CDrawingView::OnUpdateZoomAtCursor)
    ON_UPDATE_COMMAND_UI(ID_VIEW_NEXT, &CDrawingView::OnUpdateViewNext)
    ON_COMMAND(ID_PRINT_LAYOUT, &CDrawingView::OnPrintLayout)
    ON_COMMAND(ID_NEXT_LAYER, &CDrawingView::OnNextLayer)
    ON_COMMAND(ID_PREVIOUS_LAYER, &CDrawingView::OnPreviousLayer)
    ON_COMMAND_RANGE(32870, 32873, &CDrawingView::OnDisplaySwitch)
    ON_UPDATE_COMMAND_UI_RANGE(32870, 32873, &CDrawingView::OnUpdateDisplaySwitch)
    ON_COMMAND_RANGE(32925, 32925, &CDrawingView::OnDisplaySwitch)
    ON_UPDATE_COMMAND_UI_RANGE(32925, 32925, &CDrawingView::OnUpdateDisplaySwitch)
    ON_COMMAND_RANGE(32919, 32919, &CDrawingView::OnDisplaySwitch)
    ON_UPDATE_COMMAND_UI_RANGE(32919, 32919, &CDrawingView::OnUpdateDisplaySwitch)
    ON_COMMAND_RANGE(32911, 32911, &CDrawingView::OnDisplaySwitch)
    ON_UPDATE_COMMAND_UI_RANGE(32911, 32911, &CDrawingView::OnUpdateDisplaySwitch)
    ON_COMMAND_RANGE(33061, 33061, &CDrawingView::OnDisplaySwitch)
    ON_UPDATE_COMMAND_UI_RANGE(33061, 33061, &CDrawingView::OnUpdateDisplaySwitch)
    ON_COMMAND_RANGE(33004, 33004, &CDrawingView::OnDisplaySwitch)
    ON_UPDATE_COMMAND_UI_RANGE(33004, 33004, &CDrawingView::OnUpdateDisplaySwitch)
    ON_COMMAND_RANGE(32921, 32924, &CDrawingView::OnNeedlePointShape)
    ON_UPDATE_COMMAND_UI_RANGE(32921, 32924, &CDrawingView::OnUpdateNeedlePointShape)
    ON_COMMAND(32869, &CDrawingView::OnRedrawAll)
    ON_COMMAND(32859, &CDrawingView::OnToggleGridLayer)
    ON_UPDATE_COMMAND_UI(32859, &CDrawingView::OnUpdateToggleGridLayer)
    ON_COMMAND(32868, &CDrawingView::OnToggleGuideLineLayer)
    ON_UPDATE_COMMAND_UI(32868, &CDrawingView::OnUpdateToggleGuideLineLayer)
    ON_COMMAND(33003, &CDrawingView::OnToggleShowBackground)
    ON_UPDATE_COMMAND_UI(33003, &CDrawingView::OnUpdateToggleShowBackground)
    ON_COMMAND(32912, &CDrawingView::OnToggleSimulatedPunching)
    ON_UPDATE_COMMAND_UI(32912, &CDrawingView::OnUpdateToggleSimulatedPunching)
    ON_COMMAND(32913, &CDrawingView::OnToggleSmoothDisplay)
    ON_UPDATE_COMMAND_UI(32913, &CDrawingView::OnUpdateToggleSmoothDisplay)
    ON_COMMAND(32958, &CDrawingView::OnToggleBigCrossCursor)
    ON_UPDATE_COMMAND_UI(32958, &CDrawingView::OnUpdateToggleBigCrossCursor)
    ON_COMMAND_RANGE(32959, 32961, &CDrawingView::OnBackgroundColourCommand)
    ON_UPDATE_COMMAND_UI_RANGE(32959, 32961, &CDrawingView::OnUpdateBackgroundColourCommand)
    ON_COMMAND_RANGE(32828, 32829, &CDrawingView::OnZoomPreset)
    ON_COMMAND_RANGE(32831, 32837, &CDrawingView::OnZoomPreset)
    ON_COMMAND_RANGE(32861, 32861, &CDrawingView::OnLayoutCommand)
    ON_UPDATE_COMMAND_UI(32861, &CDrawingView::OnUpdateSnapSwitch)
    ON_COMMAND_RANGE(32863, 32863, &CDrawingView::OnLayoutCommand)
    ON_UPDATE_COMMAND_UI(32863, &CDrawingView::OnUpdateSnapSwitch)
    ON_COMMAND_RANGE(32865, 32865, &CDrawingView::OnLayoutCommand)
    ON_UPDATE_COMMAND_UI(32865, &CDrawingView::OnUpdateSnapSwitch)
    ON_COMMAND_RANGE(32860, 32860, &CDrawingView::OnLayoutCommand)
    ON_COMMAND_RANGE(32866, 32866, &CDrawingView::OnLayoutCommand)
    ON_COMMAND_RANGE(32851, 32852, &CDrawingView::OnLayoutCommand)
    ON_COMMAND_RANGE(32914, 32914, &CDrawingView::OnLayoutCommand)
    ON_COMMAND(32874, &CDrawingView::OnDisplayColors)
    ON_UPDATE_COMMAND_UI(32874, &CDrawingView::OnUpdateAlwaysEnabled)
    ON_COMMAND(33023, &CDrawingView::OnSetMachine)
    ON_UPDATE_COMMAND_UI(33023, &CDrawingView::OnUpdateAlwaysEnabled)
    ON_COMMAND(32939, &CDrawingView::OnOutputParams)
    ON_UPDATE_COMMAND_UI(32939, &CDrawingView::OnUpdateAlwaysEnabled)
    ON_COMMAND(32951, &CDrawingView::OnOptions)
    ON_UPDATE_COMMAND_UI(32951, &CDrawingView::OnUpdateOptions)
    ON_COMMAND_RANGE(5109, 5110, &CDrawingView::OnLanguage)
    ON_UPDATE_COMMAND_UI_RANGE(5109, 5110, &CDrawingView::OnUpdateLanguage)
    ON_COMMAND_RANGE(5112, 5112, &CDrawingView::OnLanguage)
    ON_UPDATE_COMMAND_UI_RANGE(5112, 5112, &CDrawingView::OnUpdateLanguage)
    ON_COMMAND_RANGE(33138, 33138, &CDrawingView::OnLanguage)
    ON_UPDATE_COMMAND_UI_RANGE(33138, 33138, &CDrawingView::OnUpdateLanguage)
    ON_COMMAND(32876, &CDrawingView::OnToggleSimulatedDisplay)
    ON_UPDATE_COMMAND_UI(32876, &CDrawingView::OnUpdateToggleSimulatedDisplay)
    ON_COMMAND(32917, &CDrawingView::OnSlowDisplay)
    ON_UPDATE_COMMAND_UI(32917, &CDrawingView::OnUpdateSlowDisplay)
    ON_COMMAND(32920, &CDrawingView::OnToggleRepeatDisplay)
    ON_UPDATE_COMMAND_UI(32920, &CDrawingView::OnUpdateToggleRepeatDisplay)
    ON_COMMAND(32918, &CDrawingView::OnSlowDisplaySpeed)
    ON_COMMAND(32944, &CDrawingView::OnSimulationParams)
    ON_COMMAND(32916, &CDrawingView::OnMonoDisplay)
    ON_UPDATE_COMMAND_UI(32916, &CDrawingView::OnUpdateMonoDisplay)
    ON_COMMAND(32938, &CDrawingView::OnMonoColorWindow)
    ON_UPDATE_COMMAND_UI(32938, &CDrawingView::OnUpdateMonoColorWindow)
    ON_COMMAND(32955, &CDrawingView::OnObjectDisplayWindow)
    ON_UPDATE_COMMAND_UI(32955, &CDrawingView::OnUpdateObjectDisplayWindow)
    ON_COMMAND(kIdSortByColour, &CDrawingView::OnSortByColour)
    ON_COMMAND(kIdSortObjects, &CDrawingView::OnSortObjects)
    ON_COMMAND(32903, &CDrawingView::OnReadPicture)
    ON_UPDATE_COMMAND_UI(32903, &CDrawingView::OnUpdateReadPicture)
    ON_COMMAND(32878, &CDrawingView::OnOpenPatternClipboard)
    ON_COMMAND(32879, &CDrawingView::OnOpenMotifClipboard)
    ON_COMMAND(32904, &CDrawingView::OnSavePicture)
    ON_UPDATE_COMMAND_UI(32904, &CDrawingView::OnUpdatePictureCommand)
    ON_COMMAND(33062, &CDrawingView::OnSaveSimulatedPicture)
    ON_UPDATE_COMMAND_UI(33062, &CDrawingView::OnUpdateSaveSimulatedPicture)
    ON_COMMAND(32905, &CDrawingView::OnAdjustBrightness)
    ON_UPDATE_COMMAND_UI(32905, &CDrawingView::OnUpdatePictureCommand)
    ON_COMMAND_RANGE(32945, 32948, &CDrawingView::TurnPicture)
    ON_UPDATE_COMMAND_UI_RANGE(32945, 32948, &CDrawingView::OnUpdatePictureCommand)
    ON_COMMAND(32908, &CDrawingView::OnLockPictures)
    ON_UPDATE_COMMAND_UI(32908, &CDrawingView::OnUpdateLockPictures)
    ON_COMMAND(32909, &CDrawingView::OnUnlockPictures)
    ON_UPDATE_COMMAND_UI(32909, &CDrawingView::OnUpdateUnlockPictures)
    ON_COMMAND(5103, &CDrawingView::OnSavePatternLibrary)
    ON_COMMAND(5104, &CDrawingView::OnSaveMotifLibrary)
    ON_COMMAND(5105, &CDrawingView::OnLoadPatternLibrary)
    ON_COMMAND(5106, &CDrawingView::OnLoadMotifLibrary)
    ON_COMMAND(5107, &CDrawingView::OnSaveParamLibrary)
    ON_COMMAND(5108, &CDrawingView::OnLoadParamLibrary)
    // The natural pen and freehand tools draw nothing; the ellipse, spiral,
    // Bezier and spline tools are chosen like the other drawing tools.
    ON_UPDATE_COMMAND_UI(ID_TOOL_NATURAL_PEN, &CDrawingView::OnUpdateAlwaysDisabled)
    ON_UPDATE_COMMAND_UI(ID_TOOL_FREEHAND, &CDrawingView::OnUpdateAlwaysDisabled)
    ON_UPDATE_COMMAND_UI(ID_TOOL_TEXT, &CDrawingView::OnUpdateTextTool)
    ON_UPDATE_COMMAND_UI(ID_TOOL_LINE_SELECT, &CDrawingView::OnUpdateAlwaysDisabled)
    ON_UPDATE_COMMAND_UI(ID_TOOL_SPECIAL_ARC, &CDrawingView::OnUpdateAlwaysDisabled)
    ON_UPDATE_COMMAND_UI(ID_TOOL_SECTOR, &CDrawingView::OnUpdateAlwaysDisabled)
    // Cap conversion is offered only by other windows; the handler stays.
    ON_COMMAND(CDrawingView::kIdConvertToCap, &CDrawingView::OnConvertToCapEmbroidery)
    ON_COMMAND(CDrawingView::kIdStoreInLetterLibrary, &CDrawingView::OnStoreInLetterLibrary)
    ON_UPDATE_COMMAND_UI(CDrawingView::kIdStoreInLetterLibrary, &CDrawingView::OnUpdateStoreInLetterLibrary)
    ON_COMMAND(CDrawingView::kIdCreateLetterLibrary, &CDrawingView::OnCreateLetterLibrary)
    ON_UPDATE_COMMAND_UI(CDrawingView::kIdCreateLetterLibrary, &CDrawingView::OnUpdateCreateLetterLibrary)
    ON_COMMAND(CDrawingView::kIdInsertText, &CDrawingView::OnInsertText)
    ON_UPDATE_COMMAND_UI(CDrawingView::kIdInsertText, &CDrawingView::OnUpdateInsertText)
    ON_COMMAND(32901, &CDrawingView::OnFileMerge)
    ON_COMMAND(CDrawingView::kIdModifyManyObjects, &CDrawingView::OnModifyManyObjects)
    ON_UPDATE_COMMAND_UI(CDrawingView::kIdModifyManyObjects, &CDrawingView::OnUpdateModifyManyObjects)
    ON_COMMAND(5012, &CDrawingView::OnObjectProperties)
    ON_UPDATE_COMMAND_UI(5012, &CDrawingView::OnUpdateAlwaysEnabled)
    ON_COMMAND(5067, &CDrawingView::OnRecognizeTape)
    ON_UPDATE_COMMAND_UI(5067, &CDrawingView::OnUpdateIdleOnly)
    ON_COMMAND(5068, &CDrawingView::OnChangeStitchCount)
    ON_UPDATE_COMMAND_UI(5068, &CDrawingView::OnUpdateIdleOnly)
    ON_COMMAND(5070, &CDrawingView::OnAdjustWidth)
    ON_UPDATE_COMMAND_UI(5070, &CDrawingView::OnUpdateIdleOnly)
    ON_COMMAND(32926, &CDrawingView::OnSetStartPoint)
    ON_UPDATE_COMMAND_UI(32926, &CDrawingView::OnUpdateSetStartPoint)
    ON_COMMAND(32927, &CDrawingView::OnClearStartPoint)
    ON_UPDATE_COMMAND_UI(32927, &CDrawingView::OnUpdateClearStartPoint)
    ON_COMMAND(33005, &CDrawingView::OnDigitizerSetup)
    ON_COMMAND(5102, &CDrawingView::OnCenterDigitizerCursor)
    ON_UPDATE_COMMAND_UI(5102, &CDrawingView::OnUpdateCenterDigitizerCursor)
    ON_UPDATE_COMMAND_UI(CDrawingView::kIdConvertToCap, &CDrawingView::OnUpdateAlwaysDisabled)
    ON_COMMAND_RANGE(ID_TOOL_PICK, ID_TOOL_NODE_EDIT, &CDrawingView::OnToolCommand)
    ON_UPDATE_COMMAND_UI_RANGE(ID_TOOL_PICK, ID_TOOL_NODE_EDIT, &CDrawingView::OnUpdateToolCommand)
    ON_COMMAND_RANGE(ID_TOOL_RECTANGLE, ID_TOOL_BEZIER, &CDrawingView::OnToolCommand)
    ON_UPDATE_COMMAND_UI_RANGE(ID_TOOL_RECTANGLE, ID_TOOL_BEZIER, &CDrawingView::OnUpdateToolCommand)
    ON_COMMAND_RANGE(ID_TOOL_POLYLINE, ID_TOOL_CURVE, &CDrawingView::OnToolCommand)
    ON_UPDATE_COMMAND_UI_RANGE(ID_TOOL_POLYLINE, ID_TOOL_CURVE, &CDrawingView::OnUpdateToolCommand)
    ON_COMMAND_RANGE(ID_TOOL_ZOOM, ID_TOOL_ZOOM, &CDrawingView::OnToolCommand)
    ON_UPDATE_COMMAND_UI(ID_TOOL_ZOOM, &CDrawingView::OnUpdateToolCommand)
    ON_COMMAND_RANGE(ID_TOOL_ARC_FIRST_KIND, ID_TOOL_SPECIAL_ARC, &CDrawingView::OnToolCommand)
    ON_UPDATE_COMMAND_UI_RANGE(ID_TOOL_ARC_FIRST_KIND, ID_TOOL_ARC_LAST_KIND, &CDrawingView::OnUpdateToolCommand)
    ON_COMMAND_RANGE(ID_TOOL_SECTOR, ID_TOOL_SECTOR, &CDrawingView::OnToolCommand)
    ON_COMMAND_RANGE(ID_NAV_ZOOM_IN, ID_NAV_ZOOM_IN, &CDrawingView::OnNavigationCommand)
    ON_COMMAND_RANGE(ID_NAV_ZOOM_OUT, ID_NAV_ZOOM_OUT, &CDrawingView::OnNavigationCommand)
    ON_COMMAND_RANGE(ID_NAV_PAN, ID_NAV_REALTIME_ZOOM, &CDrawingView::OnNavigationCommand)
    ON_UPDATE_COMMAND_UI(ID_NAV_ZOOM_IN, &CDrawingView::OnUpdateNavigationCommand)
    ON_UPDATE_COMMAND_UI(ID_NAV_ZOOM_OUT, &CDrawingView::OnUpdateNavigationCommand)
    ON_UPDATE_COMMAND_UI_RANGE(ID_NAV_PAN, ID_NAV_REALTIME_ZOOM, &CDrawingView::OnUpdateNavigationCommand)
    ON_COMMAND_RANGE(600, 609, &CDrawingView::OnStitchToolCommand)
    ON_UPDATE_COMMAND_UI_RANGE(600, 609, &CDrawingView::OnUpdateStitchToolCommand)
    ON_COMMAND_RANGE(643, 651, &CDrawingView::OnStitchToolCommand)
    ON_UPDATE_COMMAND_UI_RANGE(643, 651, &CDrawingView::OnUpdateStitchToolCommand)
    ON_COMMAND_RANGE(657, 657, &CDrawingView::OnStitchToolCommand)
    ON_UPDATE_COMMAND_UI_RANGE(657, 657, &CDrawingView::OnUpdateStitchToolCommand)
    ON_COMMAND_RANGE(623, 623, &CDrawingView::OnStitchToolCommand)
    ON_UPDATE_COMMAND_UI_RANGE(623, 623, &CDrawingView::OnUpdateStitchToolCommand)
    ON_COMMAND_RANGE(519, 519, &CDrawingView::OnStitchToolCommand)
    ON_UPDATE_COMMAND_UI_RANGE(519, 519, &CDrawingView::OnUpdateStitchToolCommand)
    ON_COMMAND_RANGE(32875, 32875, &CDrawingView::OnStitchToolCommand)
    ON_UPDATE_COMMAND_UI_RANGE(32875, 32875, &CDrawingView::OnUpdateStitchToolCommand)
    ON_COMMAND_RANGE(33086, 33086, &CDrawingView::OnStitchToolCommand)
    ON_UPDATE_COMMAND_UI_RANGE(33086, 33086, &CDrawingView::OnUpdateStitchToolCommand)
    ON_COMMAND_RANGE(622, 622, &CDrawingView::OnStitchEditCommand)
    ON_UPDATE_COMMAND_UI_RANGE(622, 622, &CDrawingView::OnUpdateStitchEditCommand)
    ON_COMMAND_RANGE(624, 624, &CDrawingView::OnStitchEditCommand)
    ON_UPDATE_COMMAND_UI_RANGE(624, 624, &CDrawingView::OnUpdateStitchEditCommand)
    ON_COMMAND_RANGE(652, 656, &CDrawingView::OnSpecialShapeKind)
    ON_UPDATE_COMMAND_UI_RANGE(652, 656, &CDrawingView::OnUpdateSpecialShapeKind)
    ON_COMMAND_RANGE(658, 660, &CDrawingView::OnSpecialShapeKind)
    ON_UPDATE_COMMAND_UI_RANGE(658, 660, &CDrawingView::OnUpdateSpecialShapeKind)
    ON_COMMAND(33123, &CDrawingView::OnNoOperation)
    ON_UPDATE_COMMAND_UI(33123, &CDrawingView::OnUpdateAlwaysDisabled)
    ON_COMMAND_RANGE(32965, 32967, &CDrawingView::OnTwoLineInputMethod)
    ON_UPDATE_COMMAND_UI_RANGE(32965, 32967, &CDrawingView::OnUpdateTwoLineInputMethod)
    ON_COMMAND_RANGE(33041, 33044, &CDrawingView::OnPunchInputMethod)
    ON_UPDATE_COMMAND_UI_RANGE(33041, 33044, &CDrawingView::OnUpdatePunchInputMethod)
    // Function codes and stitch points at the stitch cursor.
    ON_COMMAND_RANGE(32969, 32977, &CDrawingView::OnInsertFunctionCode)
    ON_UPDATE_COMMAND_UI_RANGE(32969, 32977, &CDrawingView::OnUpdateInsertFunctionCode)
    ON_COMMAND_RANGE(33024, 33025, &CDrawingView::OnInsertFunctionCode)
    ON_UPDATE_COMMAND_UI_RANGE(33024, 33025, &CDrawingView::OnUpdateInsertFunctionCode)
    ON_COMMAND_RANGE(33028, 33029, &CDrawingView::OnInsertFunctionCode)
    ON_UPDATE_COMMAND_UI_RANGE(33028, 33029, &CDrawingView::OnUpdateInsertFunctionCode)
    ON_COMMAND_RANGE(33032, 33035, &CDrawingView::OnInsertFunctionCode)
    ON_UPDATE_COMMAND_UI_RANGE(33032, 33035, &CDrawingView::OnUpdateInsertFunctionCode)
    ON_COMMAND_RANGE(33039, 33040, &CDrawingView::OnInsertFunctionCode)
    ON_UPDATE_COMMAND_UI_RANGE(33039, 33040, &CDrawingView::OnUpdateInsertFunctionCode)
    ON_COMMAND_RANGE(33045, 33048, &CDrawingView::OnInsertFunctionCode)
    ON_UPDATE_COMMAND_UI_RANGE(33045, 33048, &CDrawingView::OnUpdateInsertFunctionCode)
    ON_COMMAND_RANGE(33076, 33076, &CDrawingView::OnInsertFunctionCode)
    ON_UPDATE_COMMAND_UI_RANGE(33076, 33076, &CDrawingView::OnUpdateInsertFunctionCode)
    ON_COMMAND_RANGE(33080, 33080, &CDrawingView::OnInsertFunctionCode)
    ON_UPDATE_COMMAND_UI_RANGE(33080, 33080, &CDrawingView::OnUpdateInsertFunctionCode)
    ON_COMMAND_RANGE(33084, 33085, &CDrawingView::OnInsertFunctionCode)
    ON_UPDATE_COMMAND_UI_RANGE(33084, 33085, &CDrawingView::OnUpdateInsertFunctionCode)
    ON_COMMAND_RANGE(32978, 32978, &CDrawingView::OnInsertFunctionCode)
    ON_UPDATE_COMMAND_UI_RANGE(32978, 32978, &CDrawingView::OnUpdateInsertFunctionCode)
    ON_COMMAND_RANGE(32979, 32979, &CDrawingView::OnSequinCode)
    ON_UPDATE_COMMAND_UI_RANGE(32979, 32979, &CDrawingView::OnUpdateSequinCode)
    ON_COMMAND_RANGE(33077, 33077, &CDrawingView::OnSequinCode)
    ON_UPDATE_COMMAND_UI_RANGE(33077, 33077, &CDrawingView::OnUpdateSequinCode)
    ON_COMMAND_RANGE(33118, 33121, &CDrawingView::OnSequinCode)
    ON_UPDATE_COMMAND_UI_RANGE(33118, 33121, &CDrawingView::OnUpdateSequinCode)
    ON_COMMAND_RANGE(33131, 33131, &CDrawingView::OnSequinCode)
    ON_UPDATE_COMMAND_UI_RANGE(33131, 33131, &CDrawingView::OnUpdateSequinCode)
    ON_COMMAND(32910, &CDrawingView::OnInsertCodeByDialog)
    ON_UPDATE_COMMAND_UI(32910, &CDrawingView::OnUpdateStitchPointCommand)
    ON_COMMAND_RANGE(33049, 33049, &CDrawingView::OnStitchInsertMode)
    ON_COMMAND_RANGE(33054, 33054, &CDrawingView::OnStitchInsertMode)
    ON_UPDATE_COMMAND_UI(33049, &CDrawingView::OnUpdateStitchPointCommand)
    ON_UPDATE_COMMAND_UI(33054, &CDrawingView::OnUpdateStitchPointCommand)
    ON_COMMAND_RANGE(33055, 33056, &CDrawingView::OnConvertNeedlePoints)
    ON_UPDATE_COMMAND_UI_RANGE(33055, 33056, &CDrawingView::OnUpdateConvertNeedlePoints)
    ON_COMMAND_RANGE(33078, 33079, &CDrawingView::OnConvertNeedlePoints)
    ON_UPDATE_COMMAND_UI_RANGE(33078, 33079, &CDrawingView::OnUpdateConvertNeedlePoints)
    ON_COMMAND_RANGE(641, 641, &CDrawingView::OnStitchNavCommand)
    ON_UPDATE_COMMAND_UI_RANGE(641, 641, &CDrawingView::OnUpdateStitchNavCommand)
    ON_COMMAND_RANGE(32883, 32883, &CDrawingView::OnStitchNavCommand)
    ON_UPDATE_COMMAND_UI_RANGE(32883, 32883, &CDrawingView::OnUpdateStitchNavCommand)
    ON_COMMAND_RANGE(32885, 32885, &CDrawingView::OnStitchNavCommand)
    ON_UPDATE_COMMAND_UI_RANGE(32885, 32885, &CDrawingView::OnUpdateStitchNavCommand)
    ON_COMMAND_RANGE(32890, 32900, &CDrawingView::OnStitchNavCommand)
    ON_UPDATE_COMMAND_UI_RANGE(32890, 32900, &CDrawingView::OnUpdateStitchNavCommand)
    ON_COMMAND_RANGE(628, 628, &CDrawingView::OnStitchGenerateCommand)
    ON_UPDATE_COMMAND_UI_RANGE(628, 628, &CDrawingView::OnUpdateStitchGenerateCommand)
    ON_COMMAND_RANGE(4226, 4226, &CDrawingView::OnStitchGenerateCommand)
    ON_UPDATE_COMMAND_UI_RANGE(4226, 4226, &CDrawingView::OnUpdateStitchGenerateCommand)
    ON_COMMAND_RANGE(32998, 32998, &CDrawingView::OnStitchGenerateCommand)
    ON_UPDATE_COMMAND_UI_RANGE(32998, 32998, &CDrawingView::OnUpdateStitchGenerateCommand)
    ON_COMMAND_RANGE(33021, 33021, &CDrawingView::OnStitchGenerateCommand)
    ON_UPDATE_COMMAND_UI_RANGE(33021, 33021, &CDrawingView::OnUpdateStitchGenerateCommand)
    ON_COMMAND_RANGE(33073, 33073, &CDrawingView::OnStitchGenerateCommand)
    ON_UPDATE_COMMAND_UI_RANGE(33073, 33073, &CDrawingView::OnUpdateStitchGenerateCommand)
    ON_COMMAND_RANGE(33133, 33134, &CDrawingView::OnStitchGenerateCommand)
    ON_UPDATE_COMMAND_UI_RANGE(33133, 33134, &CDrawingView::OnUpdateStitchGenerateCommand)
    // The interactive modify modes and the paste modes.
    ON_COMMAND(32929, &CDrawingView::OnModifyCopy)
    ON_COMMAND(32935, &CDrawingView::OnModifyMove)
    ON_COMMAND(32937, &CDrawingView::OnModifyRotate)
    ON_COMMAND(32931, &CDrawingView::OnModifyMirrorHorizontal)
    ON_COMMAND(32932, &CDrawingView::OnModifyMirrorVertical)
    ON_COMMAND(32933, &CDrawingView::OnModifyMirrorAny)
    ON_COMMAND(3566, &CDrawingView::OnModifyPlaceHorizontally)
    ON_COMMAND(4366, &CDrawingView::OnModifySetSize)
    ON_UPDATE_COMMAND_UI(32929, &CDrawingView::OnUpdateModifyCopyMove)
    ON_UPDATE_COMMAND_UI(32935, &CDrawingView::OnUpdateModifyCopyMove)
    ON_UPDATE_COMMAND_UI(32937, &CDrawingView::OnUpdateModifyMirrorRotate)
    ON_UPDATE_COMMAND_UI_RANGE(32931, 32933, &CDrawingView::OnUpdateModifyMirrorRotate)
    ON_UPDATE_COMMAND_UI(3566, &CDrawingView::OnUpdateModifyPlaceHorizontally)
    ON_UPDATE_COMMAND_UI(4366, &CDrawingView::OnUpdateModifySetSize)
    ON_COMMAND_RANGE(1170, 1171, &CDrawingView::OnPasteWithMode)
    ON_UPDATE_COMMAND_UI_RANGE(1170, 1171, &CDrawingView::OnUpdatePasteWithMode)
    ON_COMMAND_RANGE(1180, 1182, &CDrawingView::OnPasteWithMode)
    ON_UPDATE_COMMAND_UI_RANGE(1180, 1182, &CDrawingView::OnUpdatePasteWithMode)
    ON_COMMAND_RANGE(5276, 5276, &CDrawingView::OnPasteWithMode)
    ON_UPDATE_COMMAND_UI_RANGE(5276, 5276, &CDrawingView::OnUpdatePasteWithMode)
    ON_COMMAND_RANGE(5304, 5304, &CDrawingView::OnPasteWithMode)
    ON_UPDATE_COMMAND_UI_RANGE(5304, 5304, &CDrawingView::OnUpdatePasteWithMode)
    // Step-and-repeat of the selection, the pattern clip and the motif clip.
    ON_COMMAND(33011, &CDrawingView::OnStepRepeatSelection)
    ON_COMMAND(33012, &CDrawingView::OnStepRepeatPattern)
    ON_COMMAND(33013, &CDrawingView::OnStepRepeatMotif)
    ON_UPDATE_COMMAND_UI(33011, &CDrawingView::OnUpdateStepRepeatSelection)
    ON_UPDATE_COMMAND_UI(33012, &CDrawingView::OnUpdateStepRepeatPattern)
    ON_UPDATE_COMMAND_UI(33013, &CDrawingView::OnUpdateStepRepeatMotif)
    // Object order and object state flags.
    ON_COMMAND(5002, &CDrawingView::OnOrderToFront)
    ON_COMMAND(5004, &CDrawingView::OnOrderToBack)
    ON_COMMAND(5006, &CDrawingView::OnOrderForwardOne)
    ON_COMMAND(5008, &CDrawingView::OnOrderBackwardOne)
    ON_COMMAND(5009, &CDrawingView::OnOrderInFrontOf)
    ON_COMMAND(5010, &CDrawingView::OnOrderBehind)
    ON_COMMAND(5011, &CDrawingView::OnOrderReverse)
    ON_UPDATE_COMMAND_UI(5002, &CDrawingView::OnUpdateOrder)
    ON_UPDATE_COMMAND_UI(5004, &CDrawingView::OnUpdateOrder)
    ON_UPDATE_COMMAND_UI(5006, &CDrawingView::OnUpdateOrder)
    ON_UPDATE_COMMAND_UI(5008, &CDrawingView::OnUpdateOrder)
    ON_UPDATE_COMMAND_UI(5009, &CDrawingView::OnUpdateOrder)
    ON_UPDATE_COMMAND_UI(5010, &CDrawingView::OnUpdateOrder)
    ON_UPDATE_COMMAND_UI(5011, &CDrawingView::OnUpdateOrderReverse)
    // Stitch-object edits.
    ON_COMMAND(5050, &CDrawingView::OnConvertToGraphics)
    ON_COMMAND(32928, &CDrawingView::OnSwapHeadTail)
    ON_COMMAND(32957, &CDrawingView::OnTidyStitches)
    ON_COMMAND(32968, &CDrawingView::OnSplitAtStitch)
    ON_UPDATE_COMMAND_UI(5050, &CDrawingView::OnUpdateConvertToGraphics)
    ON_UPDATE_COMMAND_UI(32928, &CDrawingView::OnUpdateSwapHeadTail)
    ON_UPDATE_COMMAND_UI(32957, &CDrawingView::OnUpdateTidyStitches)
    ON_UPDATE_COMMAND_UI(32968, &CDrawingView::OnUpdateSplitAtStitch)
    ON_COMMAND(5054, &CDrawingView::OnHideObjects)
    ON_COMMAND(5055, &CDrawingView::OnForbidPrinting)
    ON_COMMAND(5056, &CDrawingView::OnForbidEditing)
    ON_COMMAND(5057, &CDrawingView::OnLockObjects)
    ON_COMMAND(5062, &CDrawingView::OnLockAndForbidEditing)
    ON_COMMAND(5063, &CDrawingView::OnAllowPrinting)
    ON_COMMAND(5064, &CDrawingView::OnUnlockObjects)
    ON_COMMAND(5058, &CDrawingView::OnShowAllObjects)
    ON_COMMAND(5059, &CDrawingView::OnAllowPrintingAll)
    ON_COMMAND(5060, &CDrawingView::OnAllowEditingAll)
    ON_COMMAND(5061, &CDrawingView::OnUnlockAll)
    ON_UPDATE_COMMAND_UI(5055, &CDrawingView::OnUpdatePrintFlagCommands)
    ON_UPDATE_COMMAND_UI(5063, &CDrawingView::OnUpdatePrintFlagCommands)
    ON_UPDATE_COMMAND_UI(5054, &CDrawingView::OnUpdateObjectFlagCommands)
    ON_UPDATE_COMMAND_UI(5056, &CDrawingView::OnUpdateObjectFlagCommands)
    ON_UPDATE_COMMAND_UI(5057, &CDrawingView::OnUpdateObjectFlagCommands)
    ON_UPDATE_COMMAND_UI(5062, &CDrawingView::OnUpdateObjectFlagCommands)
    ON_UPDATE_COMMAND_UI(5064, &CDrawingView::OnUpdateObjectFlagCommands)
    // Curve commands.
    ON_COMMAND(5081, &CDrawingView::OnExpandOffsetCurve)
    ON_COMMAND(5013, &CDrawingView::OnSplitObject)
    ON_COMMAND(5077, &CDrawingView::OnConvertToTwoRails)
    ON_COMMAND(5000, &CDrawingView::OnConvertToCompositeCurve)
    ON_COMMAND(5001, &CDrawingView::OnConvertToOffsetCurve)
    ON_COMMAND(5003, &CDrawingView::OnDivideCurve)
    ON_UPDATE_COMMAND_UI(5000, &CDrawingView::OnUpdateOneSelectedOrCurrent)
    ON_UPDATE_COMMAND_UI(5001, &CDrawingView::OnUpdateOneSelectedOrCurrent)
    ON_UPDATE_COMMAND_UI(5003, &CDrawingView::OnUpdateOneSelectedOrCurrent)
    ON_COMMAND(32771, &CDrawingView::OnDesignInfo)
    // Align, equal size and even spacing.
    ON_COMMAND_RANGE(32986, 32997, &CDrawingView::OnAlignCommand)
    ON_UPDATE_COMMAND_UI_RANGE(32986, 32997, &CDrawingView::OnUpdateAlignCommand)
    ON_COMMAND_RANGE(33014, 33019, &CDrawingView::OnAlignCommand)
    ON_UPDATE_COMMAND_UI_RANGE(33014, 33019, &CDrawingView::OnUpdateAlignCommand)
    // The keyboard nudge and the arrow copies.
    ON_COMMAND_RANGE(32980, 32983, &CDrawingView::OnNudgeCommand)
    ON_UPDATE_COMMAND_UI_RANGE(32980, 32983, &CDrawingView::OnUpdateNudgeCommand)
    ON_COMMAND_RANGE(33007, 33010, &CDrawingView::OnArrowCopyCommand)
    ON_UPDATE_COMMAND_UI_RANGE(33007, 33010, &CDrawingView::OnUpdateArrowCopyCommand)
    // Stitch-type conversions: the menu bar's items stay enabled.
    ON_COMMAND(5014, &CDrawingView::OnConvertToManual)
    ON_UPDATE_COMMAND_UI(5014, &CDrawingView::OnUpdateAlwaysEnabled)
    ON_COMMAND(5015, &CDrawingView::OnConvertToRun)
    ON_UPDATE_COMMAND_UI(5015, &CDrawingView::OnUpdateAlwaysEnabled)
    ON_COMMAND(5016, &CDrawingView::OnConvertToSatin)
    ON_UPDATE_COMMAND_UI(5016, &CDrawingView::OnUpdateAlwaysEnabled)
    ON_COMMAND(5017, &CDrawingView::OnConvertToTriangleSatin)
    ON_UPDATE_COMMAND_UI(5017, &CDrawingView::OnUpdateAlwaysEnabled)
    ON_COMMAND(5018, &CDrawingView::OnConvertToStereo)
    ON_UPDATE_COMMAND_UI(5018, &CDrawingView::OnUpdateAlwaysEnabled)
    ON_COMMAND(5019, &CDrawingView::OnConvertToJumpSatin)
    ON_UPDATE_COMMAND_UI(5019, &CDrawingView::OnUpdateAlwaysEnabled)
    ON_COMMAND(5020, &CDrawingView::OnConvertToEStitch)
    ON_UPDATE_COMMAND_UI(5020, &CDrawingView::OnUpdateAlwaysEnabled)
    ON_COMMAND(5021, &CDrawingView::OnConvertToTurnTatami)
    ON_UPDATE_COMMAND_UI(5021, &CDrawingView::OnUpdateAlwaysEnabled)
    ON_COMMAND(5022, &CDrawingView::OnConvertToCurveTatami)
    ON_UPDATE_COMMAND_UI(5022, &CDrawingView::OnUpdateAlwaysEnabled)
    ON_COMMAND(5023, &CDrawingView::OnConvertToTatami)
    ON_UPDATE_COMMAND_UI(5023, &CDrawingView::OnUpdateAlwaysEnabled)
    ON_COMMAND(5024, &CDrawingView::OnConvertToDupFill)
    ON_UPDATE_COMMAND_UI(5024, &CDrawingView::OnUpdateAlwaysEnabled)
    ON_COMMAND(5025, &CDrawingView::OnConvertToMotifFill)
    ON_UPDATE_COMMAND_UI(5025, &CDrawingView::OnUpdateAlwaysEnabled)
    ON_COMMAND(5053, &CDrawingView::OnConvertToEdgeSatin)
    ON_UPDATE_COMMAND_UI(5053, &CDrawingView::OnUpdateAlwaysEnabled)
    ON_COMMAND(5071, &CDrawingView::OnConvertToMalt)
    ON_UPDATE_COMMAND_UI(5071, &CDrawingView::OnUpdateAlwaysEnabled)
    ON_COMMAND(5072, &CDrawingView::OnConvertToWave)
    ON_UPDATE_COMMAND_UI(5072, &CDrawingView::OnUpdateAlwaysEnabled)
    ON_COMMAND(5073, &CDrawingView::OnConvertToTriangle)
    ON_UPDATE_COMMAND_UI(5073, &CDrawingView::OnUpdateAlwaysEnabled)
    ON_COMMAND(5074, &CDrawingView::OnConvertToSquare)
    ON_UPDATE_COMMAND_UI(5074, &CDrawingView::OnUpdateAlwaysEnabled)
    ON_COMMAND(5075, &CDrawingView::OnConvertToLinks)
    ON_UPDATE_COMMAND_UI(5075, &CDrawingView::OnUpdateAlwaysEnabled)
    ON_COMMAND(5076, &CDrawingView::OnConvertToBird)
    ON_UPDATE_COMMAND_UI(5076, &CDrawingView::OnUpdateAlwaysEnabled)
    ON_COMMAND(5079, &CDrawingView::OnConvertToStar)
    ON_UPDATE_COMMAND_UI(5079, &CDrawingView::OnUpdateAlwaysEnabled)
    ON_COMMAND(5080, &CDrawingView::OnConvertToHelical)
    ON_UPDATE_COMMAND_UI(5080, &CDrawingView::OnUpdateAlwaysEnabled)
    ON_COMMAND(5152, &CDrawingView::OnConvertToTwoLinks)
    ON_UPDATE_COMMAND_UI(5152, &CDrawingView::OnUpdateAlwaysEnabled)
    ON_COMMAND(5078, &CDrawingView::OnConvertToTape)
    ON_UPDATE_COMMAND_UI(5078, &CDrawingView::OnUpdateAlwaysEnabled)
    // The drop menu's copy, move, parameter and new-object commands; the
    // curve join keeps the state the menu gave it.
    ON_COMMAND(5027, &CDrawingView::OnDropCopyHere)
    ON_UPDATE_COMMAND_UI(5027, &CDrawingView::OnUpdateAlwaysEnabled)
    ON_COMMAND(5028, &CDrawingView::OnDropMoveHere)
    ON_UPDATE_COMMAND_UI(5028, &CDrawingView::OnUpdateAlwaysEnabled)
    ON_COMMAND(5029, &CDrawingView::OnDropCancel)
    ON_UPDATE_COMMAND_UI(5029, &CDrawingView::OnUpdateAlwaysEnabled)
    ON_COMMAND(5037, &CDrawingView::OnDropCopyProperties)
    ON_UPDATE_COMMAND_UI(5037, &CDrawingView::OnUpdateAlwaysEnabled)
    ON_COMMAND(5044, &CDrawingView::OnDropMakeDupFill)
    ON_UPDATE_COMMAND_UI(5044, &CDrawingView::OnUpdateAlwaysEnabled)
    ON_COMMAND(5045, &CDrawingView::OnDropMakeMotifFill)
    ON_UPDATE_COMMAND_UI(5045, &CDrawingView::OnUpdateAlwaysEnabled)
    ON_COMMAND(5052, &CDrawingView::OnDropJoinCurves)
    ON_UPDATE_COMMAND_UI(5052, &CDrawingView::OnUpdateDropKeepState)
    // Guide commands and the composite curve's node kinds: always enabled.
    ON_COMMAND(5038, &CDrawingView::OnAddEntryExitPoints)
    ON_UPDATE_COMMAND_UI(5038, &CDrawingView::OnUpdateAlwaysEnabled)
    ON_COMMAND(5039, &CDrawingView::OnAddDirectionLine)
    ON_UPDATE_COMMAND_UI(5039, &CDrawingView::OnUpdateAlwaysEnabled)
    ON_COMMAND(5066, &CDrawingView::OnAddVectorTexture)
    ON_UPDATE_COMMAND_UI(5066, &CDrawingView::OnUpdateAlwaysEnabled)
    ON_COMMAND(5040, &CDrawingView::OnAddOutline)
    ON_UPDATE_COMMAND_UI(5040, &CDrawingView::OnUpdateAlwaysEnabled)
    ON_COMMAND(5041, &CDrawingView::OnAddSatinTextureBoundary)
    ON_UPDATE_COMMAND_UI(5041, &CDrawingView::OnUpdateAlwaysEnabled)
    ON_COMMAND(5042, &CDrawingView::OnAddTwillBoundary)
    ON_UPDATE_COMMAND_UI(5042, &CDrawingView::OnUpdateAlwaysEnabled)
    ON_COMMAND(5043, &CDrawingView::OnAddPatternBoundary)
    ON_UPDATE_COMMAND_UI(5043, &CDrawingView::OnUpdateAlwaysEnabled)
    ON_COMMAND(5030, &CDrawingView::OnDropMakeVectorTexture)
    ON_UPDATE_COMMAND_UI(5030, &CDrawingView::OnUpdateAlwaysEnabled)
    ON_COMMAND(5031, &CDrawingView::OnDropMakeSatinTextureBoundary)
    ON_UPDATE_COMMAND_UI(5031, &CDrawingView::OnUpdateAlwaysEnabled)
    ON_COMMAND(5034, &CDrawingView::OnDropMakeStitchOutline)
    ON_UPDATE_COMMAND_UI(5034, &CDrawingView::OnUpdateAlwaysEnabled)
    ON_COMMAND(5032, &CDrawingView::OnDropMakeVectorPattern)
    ON_UPDATE_COMMAND_UI(5032, &CDrawingView::OnUpdateAlwaysEnabled)
    ON_COMMAND(5033, &CDrawingView::OnDropMakeBitmapPattern)
    ON_UPDATE_COMMAND_UI(5033, &CDrawingView::OnUpdateAlwaysEnabled)
    ON_COMMAND(5035, &CDrawingView::OnDropMakeTwillBoundary)
    ON_UPDATE_COMMAND_UI(5035, &CDrawingView::OnUpdateAlwaysEnabled)
    ON_COMMAND(5036, &CDrawingView::OnDropMakePatternBoundary)
    ON_UPDATE_COMMAND_UI(5036, &CDrawingView::OnUpdateAlwaysEnabled)
    ON_COMMAND(5097, &CDrawingView::OnInputCubicBezierNodes)
    ON_UPDATE_COMMAND_UI(5097, &CDrawingView::OnUpdateAlwaysEnabled)
    ON_COMMAND(5098, &CDrawingView::OnInputQuadraticBezierNodes)
    ON_UPDATE_COMMAND_UI(5098, &CDrawingView::OnUpdateAlwaysEnabled)
    ON_COMMAND(5099, &CDrawingView::OnInputSplineNodes)
    ON_UPDATE_COMMAND_UI(5099, &CDrawingView::OnUpdateAlwaysEnabled)
    ON_COMMAND(5100, &CDrawingView::OnInputPolylineNodes)
    ON_UPDATE_COMMAND_UI(5100, &CDrawingView::OnUpdateAlwaysEnabled)
    ON_COMMAND(5101, &CDrawingView::OnInputArcNodes)
    ON_UPDATE_COMMAND_UI(5101, &CDrawingView::OnUpdateAlwaysEnabled)
    // The objects of the stitch cursor's current stitch.
    ON_COMMAND(32954, &CDrawingView::OnSelectCurrentStitchObject)
    ON_UPDATE_COMMAND_UI(32954, &CDrawingView::OnUpdateAlwaysEnabled)
    ON_COMMAND(33022, &CDrawingView::OnSelectStitchObjects)
    ON_UPDATE_COMMAND_UI(33022, &CDrawingView::OnUpdateSelectStitchObjects)
    ON_COMMAND(33002, &CDrawingView::OnSwitchToCurrentStitchLayer)
    ON_UPDATE_COMMAND_UI(33002, &CDrawingView::OnUpdateAlwaysEnabled)
    // Copies to the pattern and motif clipboards.
    ON_COMMAND(5046, &CDrawingView::OnCopyToPatternClipboard)
    ON_UPDATE_COMMAND_UI(5046, &CDrawingView::OnUpdateCopyToPatternClipboard)
    ON_COMMAND(5047, &CDrawingView::OnCopyToMotifClipboard)
    ON_UPDATE_COMMAND_UI(5047, &CDrawingView::OnUpdateCopyToMotifClipboard)
END_MESSAGE_MAP()

// ---------------------------------------------------------------- design file

void CDrawingView::Serialize(CArchive& ar) {
    // The same record a document without a view keeps, filled from the
    // view's members: one description of section 12 for both.
    ViewSettingsRecord rec;
    rec.m_snap[0] = m_bGridSnap;
    rec.m_snap[1] = m_bGuideSnap;
    rec.m_snap[2] = m_bObjectSnap;
    rec.m_nCurrentStitch = m_cursor.m_state.current;
    rec.m_displayMode = m_nCurveNodeKind;
    rec.m_nWord5 = m_nTwoLineInput;
    if (m_pPrintEngine) rec.m_printParams = m_pPrintEngine->m_params;
    ViewSwitchesToWords(m_display, rec.m_display);
    std::memcpy(rec.m_displayFlags, m_display.colourStates, sizeof rec.m_displayFlags);
    rec.m_types = m_typeSwitches;
    rec.Serialize(ar);
    if (ar.IsStoring()) return;
    // Read in full (the record reads into a copy): take it over.
    m_bGridSnap = rec.m_snap[0];
    m_bGuideSnap = rec.m_snap[1];
    m_bObjectSnap = rec.m_snap[2];
    m_cursor.m_state.current = rec.m_nCurrentStitch;
    m_nCurveNodeKind = rec.m_displayMode;
    m_nTwoLineInput = rec.m_nWord5;
    if (m_pPrintEngine) m_pPrintEngine->m_params = rec.m_printParams;
    ViewSwitchesFromWords(m_display, rec.m_display);
    std::memcpy(m_display.colourStates, rec.m_displayFlags, sizeof rec.m_displayFlags);
    m_typeSwitches = rec.m_types;
    // The stored words leave out the background switches: take the view's.
    ResetObjectFilter();
    m_cursor.Refresh();
}

// ---------------------------------------------------------------- printing

void CDrawingView::SetPrintEngine(std::unique_ptr<CPrintEngine> engine) {
    if (!engine) return;
    if (m_pPrintEngine) engine->m_params = m_pPrintEngine->m_params;
    m_pPrintEngine = std::move(engine);
    m_pPrintEngine->m_pView = this;
}

void CDrawingView::OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) {
    m_bPrinting = 1;
    m_pPrintEngine->PrepareDesignInfo();
    m_pPrintEngine->OnBeginPrinting(pDC, pInfo);
}

void CDrawingView::OnPrint(CDC* pDC, CPrintInfo* pInfo) {
    m_pPrintEngine->PrintPage(pDC, pInfo, 0);
    m_pPrintEngine->ComputePageLayout(pDC, pInfo, &m_placement);
    const int dpi = pDC ? pDC->GetDeviceCaps(LOGPIXELSX) : 0;
    if (dpi > 0) m_placement.dMmPerDot = kMmPerInch / dpi;
    m_bPrintingPage = 1;
    CScrollView::OnPrint(pDC, pInfo);
    m_bPrintingPage = 0;
}

void CDrawingView::OnEndPrinting(CDC*, CPrintInfo*) {
    m_pPrintEngine->OnEndPrinting();
    m_bPrinting = 0;
}

void CDrawingView::OnPrintLayout() {
    m_pPrintEngine->PrepareDesignInfo();
    m_pPrintEngine->ShowPrintSheet();
}

// ---------------------------------------------------------------- first show and hints

void CDrawingView::OnInitialUpdate() {
    CDrawingDoc* doc = GetDrawingDoc();
    if (!doc) return;
    // The rulers take the grid's units as stored, before the document turns
    // the grid to the page unit.
    const CLayer* gridLayer = doc->FindGridLayer();
    const CGrid* grid = gridLayer ? gridLayer->GetGridObject() : nullptr;
    auto* frame = DYNAMIC_DOWNCAST(CChildFrame, GetParentFrame());
    if (grid && frame) {
        frame->SetRulerUnit(grid->m_nUnitH, CChildFrame::kHorizontalRuler);
        frame->SetRulerUnit(grid->m_nUnitV, CChildFrame::kVerticalRuler);
    }
    doc->InitGridForView();
    FitPage(0);
    if (m_bZoomToDesignOnShow) {
        m_bZoomToDesignOnShow = 0;
        doc->RecalcExtent(nullptr, 1, 0);
        OnZoomAllObjects();
    }
    // The view's state is read before the design's objects are in place:
    // the cursor counts the stitches of the design as it now stands, and the
    // panes show this design rather than the one shown before.
    m_cursor.Refresh(0);
    UpdateStatusPanes();
    UpdateLayerInfoPane();
}

void CDrawingView::OnUpdate(CView*, LPARAM lHint, CObject* pHint) {
    if (!GetSafeHwnd()) return;
    if (lHint == kHintDesignRect) {
        if (const auto* hint = dynamic_cast<const CRectHint*>(pHint)) {
            CRect r(hint->m_rect);
            DesignRectToDevice(r);
            r.NormalizeRect();
            r.InflateRect(kHintMargin, kHintMargin);
            InvalidateRect(&r, FALSE);
            InvalidateRepeatCopies(&r);
            return;
        }
    }
    if (lHint == kHintPageChanged) RefreshScrollSizes();
    Invalidate(FALSE);
}
