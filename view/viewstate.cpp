// The drawing view's state in the design file, its printing hooks, its
// first show and update hints, and its command map.
#include <cstring>

#include "document/drawingdoc.h"
#include "document/layer.h"
#include "document/viewsettings.h"
#include "foundation/commandid.h"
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
    ON_UPDATE_COMMAND_UI(CommandId::FileScan, &CDrawingView::OnUpdateAlwaysEnabled)
    ON_UPDATE_COMMAND_UI(CommandId::ModifySelectAll, &CDrawingView::OnUpdateIdleOnly)
    // Find and replace: their dialogs have no pages yet, so they stay off.
    ON_UPDATE_COMMAND_UI(CommandId::EditFindObject, &CDrawingView::OnUpdateAlwaysDisabled)
    ON_UPDATE_COMMAND_UI(CommandId::EditReplaceObject, &CDrawingView::OnUpdateAlwaysDisabled)
    ON_UPDATE_COMMAND_UI(CommandId::EditFindText, &CDrawingView::OnUpdateAlwaysDisabled)
    ON_UPDATE_COMMAND_UI(CommandId::EditReplaceText, &CDrawingView::OnUpdateAlwaysDisabled)
    ON_UPDATE_COMMAND_UI(CommandId::FileFormatDisk, &CDrawingView::OnUpdateAlwaysEnabled)
    ON_UPDATE_COMMAND_UI(CommandId::FileDesignInfo, &CDrawingView::OnUpdateAlwaysEnabled)
    ON_COMMAND(CommandId::ZoomOneToOne, &CDrawingView::OnZoomOneToOne)
    ON_COMMAND(CommandId::ZoomSelection, &CDrawingView::OnZoomSelection)
    ON_UPDATE_COMMAND_UI(CommandId::ZoomSelection, &CDrawingView::OnUpdateZoomSelection)
    ON_COMMAND(CommandId::ZoomAllObjects, &CDrawingView::OnZoomAllObjects)
    ON_COMMAND(CommandId::ZoomFitPage, &CDrawingView::OnFitPage)
    ON_COMMAND(CommandId::ZoomFitPageWidth, &CDrawingView::OnFitPageWidth)
    ON_COMMAND(CommandId::ZoomFitPageHeight, &CDrawingView::OnFitPageHeight)
    ON_COMMAND(CommandId::ZoomPreviousView, &CDrawingView::OnViewPrevious)
    ON_UPDATE_COMMAND_UI(CommandId::ZoomPreviousView, &CDrawingView::OnUpdateViewPrevious)
    ON_COMMAND(CommandId::ZoomNextView, &CDrawingView::OnViewNext)
    ON_COMMAND(CommandId::ZoomInAtCursor, &CDrawingView::OnZoomInAtCursor)
    ON_UPDATE_COMMAND_UI(CommandId::ZoomInAtCursor, &CDrawingView::OnUpdateZoomAtCursor)
    ON_COMMAND(CommandId::ZoomOutAtCursor, &CDrawingView::OnZoomOutAtCursor)
    ON_UPDATE_COMMAND_UI(CommandId::ZoomOutAtCursor, &CDrawingView::OnUpdateZoomAtCursor)
    ON_UPDATE_COMMAND_UI(CommandId::ZoomNextView, &CDrawingView::OnUpdateViewNext)
    ON_COMMAND(CommandId::FilePrintLayout, &CDrawingView::OnPrintLayout)
    ON_COMMAND(CommandId::LayoutNextLayer, &CDrawingView::OnNextLayer)
    ON_COMMAND(CommandId::LayoutPreviousLayer, &CDrawingView::OnPreviousLayer)
    ON_UPDATE_COMMAND_UI(CommandId::SetDisplayColours, &CDrawingView::OnUpdateAlwaysEnabled)
    ON_UPDATE_COMMAND_UI(CommandId::SetMachine, &CDrawingView::OnUpdateAlwaysEnabled)
    ON_UPDATE_COMMAND_UI(CommandId::SetOutputParameters, &CDrawingView::OnUpdateAlwaysEnabled)
    ON_COMMAND(CommandId::LayoutSortByColour, &CDrawingView::OnSortByColour)
    ON_COMMAND(CommandId::LayoutSortObjects, &CDrawingView::OnSortObjects)
    // The natural pen and freehand tools draw nothing; the ellipse, spiral,
    // Bezier and spline tools are chosen like the other drawing tools.
    ON_UPDATE_COMMAND_UI(CommandId::ToolNaturalPen, &CDrawingView::OnUpdateAlwaysDisabled)
    ON_UPDATE_COMMAND_UI(CommandId::ToolFreehand, &CDrawingView::OnUpdateAlwaysDisabled)
    ON_UPDATE_COMMAND_UI(CommandId::ToolText, &CDrawingView::OnUpdateTextTool)
    ON_UPDATE_COMMAND_UI(CommandId::ToolLineSelect, &CDrawingView::OnUpdateAlwaysDisabled)
    ON_UPDATE_COMMAND_UI(CommandId::ToolSpecialArc, &CDrawingView::OnUpdateAlwaysDisabled)
    ON_UPDATE_COMMAND_UI(CommandId::ToolSector, &CDrawingView::OnUpdateAlwaysDisabled)
    ON_COMMAND(CommandId::LibraryStoreInLetterLibrary, &CDrawingView::OnStoreInLetterLibrary)
    ON_UPDATE_COMMAND_UI(CommandId::LibraryStoreInLetterLibrary, &CDrawingView::OnUpdateStoreInLetterLibrary)
    ON_COMMAND(CommandId::LibraryCreateLetterLibrary, &CDrawingView::OnCreateLetterLibrary)
    ON_UPDATE_COMMAND_UI(CommandId::LibraryCreateLetterLibrary, &CDrawingView::OnUpdateCreateLetterLibrary)
    ON_COMMAND(CommandId::PatternInsertText, &CDrawingView::OnInsertText)
    ON_UPDATE_COMMAND_UI(CommandId::PatternInsertText, &CDrawingView::OnUpdateInsertText)
    ON_COMMAND(CommandId::ModifyManyObjects, &CDrawingView::OnModifyManyObjects)
    ON_UPDATE_COMMAND_UI(CommandId::ModifyManyObjects, &CDrawingView::OnUpdateModifyManyObjects)
    ON_UPDATE_COMMAND_UI(CommandId::ObjectProperties, &CDrawingView::OnUpdateAlwaysEnabled)
    ON_UPDATE_COMMAND_UI(CommandId::RecognizeTape, &CDrawingView::OnUpdateIdleOnly)
    ON_UPDATE_COMMAND_UI(CommandId::ChangeStitchCount, &CDrawingView::OnUpdateIdleOnly)
    ON_UPDATE_COMMAND_UI(CommandId::AdjustWidth, &CDrawingView::OnUpdateIdleOnly)
    ON_COMMAND(CommandId::PatternSetStartPoint, &CDrawingView::OnSetStartPoint)
    ON_UPDATE_COMMAND_UI(CommandId::PatternSetStartPoint, &CDrawingView::OnUpdateSetStartPoint)
    ON_COMMAND(CommandId::PatternClearStartPoint, &CDrawingView::OnClearStartPoint)
    ON_UPDATE_COMMAND_UI(CommandId::PatternClearStartPoint, &CDrawingView::OnUpdateClearStartPoint)
    ON_COMMAND(CommandId::SetDigitizer, &CDrawingView::OnDigitizerSetup)
    ON_COMMAND(CommandId::CentreDigitizerCursor, &CDrawingView::OnCenterDigitizerCursor)
    ON_UPDATE_COMMAND_UI(CommandId::CentreDigitizerCursor, &CDrawingView::OnUpdateCenterDigitizerCursor)
    ON_UPDATE_COMMAND_UI(CommandId::ConvertToCapEmbroidery, &CDrawingView::OnUpdateAlwaysDisabled)
    ON_COMMAND_RANGE(CommandId::ToolPick, CommandId::ToolNodeEdit, &CDrawingView::OnToolCommand)
    ON_UPDATE_COMMAND_UI_RANGE(CommandId::ToolPick, CommandId::ToolNodeEdit, &CDrawingView::OnUpdateToolCommand)
    ON_COMMAND_RANGE(CommandId::ToolRectangle, CommandId::ToolBezier, &CDrawingView::OnToolCommand)
    ON_UPDATE_COMMAND_UI_RANGE(CommandId::ToolRectangle, CommandId::ToolBezier, &CDrawingView::OnUpdateToolCommand)
    ON_COMMAND_RANGE(CommandId::ToolPolyline, CommandId::ToolCompositeCurve, &CDrawingView::OnToolCommand)
    ON_UPDATE_COMMAND_UI_RANGE(CommandId::ToolPolyline, CommandId::ToolCompositeCurve, &CDrawingView::OnUpdateToolCommand)
    ON_COMMAND_RANGE(CommandId::ToolZoom, CommandId::ToolZoom, &CDrawingView::OnToolCommand)
    ON_UPDATE_COMMAND_UI(CommandId::ToolZoom, &CDrawingView::OnUpdateToolCommand)
    ON_COMMAND_RANGE(CommandId::ToolArcStartCentreEnd, CommandId::ToolSpecialArc, &CDrawingView::OnToolCommand)
    ON_UPDATE_COMMAND_UI_RANGE(CommandId::ToolArcStartCentreEnd, CommandId::ToolRingDiameterWidth, &CDrawingView::OnUpdateToolCommand)
    ON_COMMAND_RANGE(CommandId::ToolSector, CommandId::ToolSector, &CDrawingView::OnToolCommand)
    ON_COMMAND_RANGE(CommandId::ZoomIn, CommandId::ZoomIn, &CDrawingView::OnNavigationCommand)
    ON_COMMAND_RANGE(CommandId::ZoomOut, CommandId::ZoomOut, &CDrawingView::OnNavigationCommand)
    ON_COMMAND_RANGE(CommandId::ZoomPan, CommandId::ZoomRealtime, &CDrawingView::OnNavigationCommand)
    ON_UPDATE_COMMAND_UI(CommandId::ZoomIn, &CDrawingView::OnUpdateNavigationCommand)
    ON_UPDATE_COMMAND_UI(CommandId::ZoomOut, &CDrawingView::OnUpdateNavigationCommand)
    ON_UPDATE_COMMAND_UI_RANGE(CommandId::ZoomPan, CommandId::ZoomRealtime, &CDrawingView::OnUpdateNavigationCommand)
    ON_COMMAND_RANGE(CommandId::ToolRunningStitch, CommandId::ToolJumpSatin, &CDrawingView::OnStitchToolCommand)
    ON_UPDATE_COMMAND_UI_RANGE(CommandId::ToolRunningStitch, CommandId::ToolJumpSatin, &CDrawingView::OnUpdateStitchToolCommand)
    ON_COMMAND_RANGE(CommandId::ToolMaltStitch, CommandId::ToolHelicalStitch, &CDrawingView::OnStitchToolCommand)
    ON_UPDATE_COMMAND_UI_RANGE(CommandId::ToolMaltStitch, CommandId::ToolHelicalStitch, &CDrawingView::OnUpdateStitchToolCommand)
    ON_COMMAND_RANGE(CommandId::ToolSpecialShape, CommandId::ToolSpecialShape, &CDrawingView::OnStitchToolCommand)
    ON_UPDATE_COMMAND_UI_RANGE(CommandId::ToolSpecialShape, CommandId::ToolSpecialShape, &CDrawingView::OnUpdateStitchToolCommand)
    ON_COMMAND_RANGE(CommandId::ToolCopyFill, CommandId::ToolCopyFill, &CDrawingView::OnStitchToolCommand)
    ON_UPDATE_COMMAND_UI_RANGE(CommandId::ToolCopyFill, CommandId::ToolCopyFill, &CDrawingView::OnUpdateStitchToolCommand)
    ON_COMMAND_RANGE(CommandId::ToolMeasure, CommandId::ToolMeasure, &CDrawingView::OnStitchToolCommand)
    ON_UPDATE_COMMAND_UI_RANGE(CommandId::ToolMeasure, CommandId::ToolMeasure, &CDrawingView::OnUpdateStitchToolCommand)
    ON_COMMAND_RANGE(CommandId::ToolMotifFill, CommandId::ToolMotifFill, &CDrawingView::OnStitchToolCommand)
    ON_UPDATE_COMMAND_UI_RANGE(CommandId::ToolMotifFill, CommandId::ToolMotifFill, &CDrawingView::OnUpdateStitchToolCommand)
    ON_COMMAND_RANGE(CommandId::ToolLinksStitch2, CommandId::ToolLinksStitch2, &CDrawingView::OnStitchToolCommand)
    ON_UPDATE_COMMAND_UI_RANGE(CommandId::ToolLinksStitch2, CommandId::ToolLinksStitch2, &CDrawingView::OnUpdateStitchToolCommand)
    ON_COMMAND_RANGE(CommandId::ToolStitchEdit, CommandId::ToolStitchEdit, &CDrawingView::OnStitchEditCommand)
    ON_UPDATE_COMMAND_UI_RANGE(CommandId::ToolStitchEdit, CommandId::ToolStitchEdit, &CDrawingView::OnUpdateStitchEditCommand)
    ON_COMMAND_RANGE(CommandId::ToolStitchPolygonSelect, CommandId::ToolStitchPolygonSelect, &CDrawingView::OnStitchEditCommand)
    ON_UPDATE_COMMAND_UI_RANGE(CommandId::ToolStitchPolygonSelect, CommandId::ToolStitchPolygonSelect, &CDrawingView::OnUpdateStitchEditCommand)
    ON_COMMAND_RANGE(CommandId::ShapeDotByCentreRadius, CommandId::ShapeUnevenEllipseRing, &CDrawingView::OnSpecialShapeKind)
    ON_UPDATE_COMMAND_UI_RANGE(CommandId::ShapeDotByCentreRadius, CommandId::ShapeUnevenEllipseRing, &CDrawingView::OnUpdateSpecialShapeKind)
    ON_COMMAND_RANGE(CommandId::ShapeDotByDiameter, CommandId::ShapeRingByDiameterWidth, &CDrawingView::OnSpecialShapeKind)
    ON_UPDATE_COMMAND_UI_RANGE(CommandId::ShapeDotByDiameter, CommandId::ShapeRingByDiameterWidth, &CDrawingView::OnUpdateSpecialShapeKind)
    ON_COMMAND(CommandId::GenerateSequinRunningStitch, &CDrawingView::OnNoOperation)
    ON_UPDATE_COMMAND_UI(CommandId::GenerateSequinRunningStitch, &CDrawingView::OnUpdateAlwaysDisabled)
    ON_COMMAND_RANGE(CommandId::InputTwoRails, CommandId::InputOppositeSides, &CDrawingView::OnTwoLineInputMethod)
    ON_UPDATE_COMMAND_UI_RANGE(CommandId::InputTwoRails, CommandId::InputOppositeSides, &CDrawingView::OnUpdateTwoLineInputMethod)
    ON_COMMAND_RANGE(CommandId::InputPunchMethod0, CommandId::InputPunchMethod3, &CDrawingView::OnPunchInputMethod)
    ON_UPDATE_COMMAND_UI_RANGE(CommandId::InputPunchMethod0, CommandId::InputPunchMethod3, &CDrawingView::OnUpdatePunchInputMethod)
    // Function codes and stitch points at the stitch cursor.
    // The interactive modify modes and the paste modes.
    // Step-and-repeat of the selection, the pattern clip and the motif clip.
    // Object order and object state flags.
    // Stitch-object edits.
    // Curve commands.
    ON_COMMAND(CommandId::FileDesignInfo, &CDrawingView::OnDesignInfo)
    // Align, equal size and even spacing.
    // The keyboard nudge and the arrow copies.
    // Stitch-type conversions: the menu bar's items stay enabled.
    ON_UPDATE_COMMAND_UI(CommandId::ConvertToManualStitch, &CDrawingView::OnUpdateAlwaysEnabled)
    ON_UPDATE_COMMAND_UI(CommandId::ConvertToRunningStitch, &CDrawingView::OnUpdateAlwaysEnabled)
    ON_UPDATE_COMMAND_UI(CommandId::ConvertToSatin, &CDrawingView::OnUpdateAlwaysEnabled)
    ON_UPDATE_COMMAND_UI(CommandId::ConvertToTriangleSatin, &CDrawingView::OnUpdateAlwaysEnabled)
    ON_UPDATE_COMMAND_UI(CommandId::ConvertToStereoSatin, &CDrawingView::OnUpdateAlwaysEnabled)
    ON_UPDATE_COMMAND_UI(CommandId::ConvertToJumpSatin, &CDrawingView::OnUpdateAlwaysEnabled)
    ON_UPDATE_COMMAND_UI(CommandId::ConvertToEStitch, &CDrawingView::OnUpdateAlwaysEnabled)
    ON_UPDATE_COMMAND_UI(CommandId::ConvertToTurningTatami, &CDrawingView::OnUpdateAlwaysEnabled)
    ON_UPDATE_COMMAND_UI(CommandId::ConvertToCurveTatami, &CDrawingView::OnUpdateAlwaysEnabled)
    ON_UPDATE_COMMAND_UI(CommandId::ConvertToTatami, &CDrawingView::OnUpdateAlwaysEnabled)
    ON_UPDATE_COMMAND_UI(CommandId::ConvertToCopyFill, &CDrawingView::OnUpdateAlwaysEnabled)
    ON_UPDATE_COMMAND_UI(CommandId::ConvertToMotifFill, &CDrawingView::OnUpdateAlwaysEnabled)
    ON_UPDATE_COMMAND_UI(CommandId::ConvertToEdgeSatin, &CDrawingView::OnUpdateAlwaysEnabled)
    ON_UPDATE_COMMAND_UI(CommandId::ConvertToMaltStitch, &CDrawingView::OnUpdateAlwaysEnabled)
    ON_UPDATE_COMMAND_UI(CommandId::ConvertToWaveStitch, &CDrawingView::OnUpdateAlwaysEnabled)
    ON_UPDATE_COMMAND_UI(CommandId::ConvertToTriangleStitch, &CDrawingView::OnUpdateAlwaysEnabled)
    ON_UPDATE_COMMAND_UI(CommandId::ConvertToSquareStitch, &CDrawingView::OnUpdateAlwaysEnabled)
    ON_UPDATE_COMMAND_UI(CommandId::ConvertToLinksStitch, &CDrawingView::OnUpdateAlwaysEnabled)
    ON_UPDATE_COMMAND_UI(CommandId::ConvertToBirdStitch, &CDrawingView::OnUpdateAlwaysEnabled)
    ON_UPDATE_COMMAND_UI(CommandId::ConvertToStarStitch, &CDrawingView::OnUpdateAlwaysEnabled)
    ON_UPDATE_COMMAND_UI(CommandId::ConvertToHelicalStitch, &CDrawingView::OnUpdateAlwaysEnabled)
    ON_UPDATE_COMMAND_UI(CommandId::ConvertToTwoLinksStitch, &CDrawingView::OnUpdateAlwaysEnabled)
    ON_UPDATE_COMMAND_UI(CommandId::ConvertToTape, &CDrawingView::OnUpdateAlwaysEnabled)
    // The drop menu's copy, move, parameter and new-object commands; the
    // curve join keeps the state the menu gave it.
    ON_UPDATE_COMMAND_UI(CommandId::DropCopyHere, &CDrawingView::OnUpdateAlwaysEnabled)
    ON_UPDATE_COMMAND_UI(CommandId::DropMoveHere, &CDrawingView::OnUpdateAlwaysEnabled)
    ON_UPDATE_COMMAND_UI(CommandId::DropCancel, &CDrawingView::OnUpdateAlwaysEnabled)
    ON_UPDATE_COMMAND_UI(CommandId::DropCopyProperties, &CDrawingView::OnUpdateAlwaysEnabled)
    ON_UPDATE_COMMAND_UI(CommandId::DropMakeCopyFill, &CDrawingView::OnUpdateAlwaysEnabled)
    ON_UPDATE_COMMAND_UI(CommandId::DropMakeMotifFill, &CDrawingView::OnUpdateAlwaysEnabled)
    // Guide commands and the composite curve's node kinds: always enabled.
    ON_UPDATE_COMMAND_UI(CommandId::AddEntryExitPoints, &CDrawingView::OnUpdateAlwaysEnabled)
    ON_UPDATE_COMMAND_UI(CommandId::AddDirectionLine, &CDrawingView::OnUpdateAlwaysEnabled)
    ON_UPDATE_COMMAND_UI(CommandId::AddVectorTexture, &CDrawingView::OnUpdateAlwaysEnabled)
    ON_UPDATE_COMMAND_UI(CommandId::AddStitchOutline, &CDrawingView::OnUpdateAlwaysEnabled)
    ON_UPDATE_COMMAND_UI(CommandId::AddSatinTextureBoundary, &CDrawingView::OnUpdateAlwaysEnabled)
    ON_UPDATE_COMMAND_UI(CommandId::AddTwillBoundary, &CDrawingView::OnUpdateAlwaysEnabled)
    ON_UPDATE_COMMAND_UI(CommandId::AddPatternBoundary, &CDrawingView::OnUpdateAlwaysEnabled)
    ON_COMMAND(CommandId::DropMakeVectorTexture, &CDrawingView::OnDropMakeVectorTexture)
    ON_UPDATE_COMMAND_UI(CommandId::DropMakeVectorTexture, &CDrawingView::OnUpdateAlwaysEnabled)
    ON_COMMAND(CommandId::DropMakeSatinTextureBoundary, &CDrawingView::OnDropMakeSatinTextureBoundary)
    ON_UPDATE_COMMAND_UI(CommandId::DropMakeSatinTextureBoundary, &CDrawingView::OnUpdateAlwaysEnabled)
    ON_COMMAND(CommandId::DropMakeStitchOutline, &CDrawingView::OnDropMakeStitchOutline)
    ON_UPDATE_COMMAND_UI(CommandId::DropMakeStitchOutline, &CDrawingView::OnUpdateAlwaysEnabled)
    ON_COMMAND(CommandId::DropMakeVectorPattern, &CDrawingView::OnDropMakeVectorPattern)
    ON_UPDATE_COMMAND_UI(CommandId::DropMakeVectorPattern, &CDrawingView::OnUpdateAlwaysEnabled)
    ON_COMMAND(CommandId::DropMakeBitmapPattern, &CDrawingView::OnDropMakeBitmapPattern)
    ON_UPDATE_COMMAND_UI(CommandId::DropMakeBitmapPattern, &CDrawingView::OnUpdateAlwaysEnabled)
    ON_COMMAND(CommandId::DropMakeTwillBoundary, &CDrawingView::OnDropMakeTwillBoundary)
    ON_UPDATE_COMMAND_UI(CommandId::DropMakeTwillBoundary, &CDrawingView::OnUpdateAlwaysEnabled)
    ON_COMMAND(CommandId::DropMakePatternBoundary, &CDrawingView::OnDropMakePatternBoundary)
    ON_UPDATE_COMMAND_UI(CommandId::DropMakePatternBoundary, &CDrawingView::OnUpdateAlwaysEnabled)
    ON_UPDATE_COMMAND_UI(CommandId::InputCubicBezierNodes, &CDrawingView::OnUpdateAlwaysEnabled)
    ON_UPDATE_COMMAND_UI(CommandId::InputQuadraticBezierNodes, &CDrawingView::OnUpdateAlwaysEnabled)
    ON_UPDATE_COMMAND_UI(CommandId::InputSplineNodes, &CDrawingView::OnUpdateAlwaysEnabled)
    ON_UPDATE_COMMAND_UI(CommandId::InputPolylineNodes, &CDrawingView::OnUpdateAlwaysEnabled)
    ON_UPDATE_COMMAND_UI(CommandId::InputArcNodes, &CDrawingView::OnUpdateAlwaysEnabled)
    // The objects of the stitch cursor's current stitch.
    ON_UPDATE_COMMAND_UI(CommandId::PatternSelectCurrentStitchObject, &CDrawingView::OnUpdateAlwaysEnabled)
    ON_UPDATE_COMMAND_UI(CommandId::PatternSwitchToStitchLayer, &CDrawingView::OnUpdateAlwaysEnabled)
    // Copies to the pattern and motif clipboards.
END_MESSAGE_MAP()

// ---------------------------------------------------------------- design file

void CDrawingView::Serialize(CArchive& ar) {
    // The same record a document without a view keeps, filled from the
    // view's members: one description of section 12 for both.
    ViewSettingsRecord rec(m_pPrintEngine == nullptr);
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
