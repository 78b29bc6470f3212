// The view's layout commands: the three snap switches and the grid and
// ruler settings, whose origin change is one undo step.
#include <cmath>

#include "document/drawingdoc.h"
#include "document/layer.h"
#include "foundation/restext.h"
#include "foundation/units.h"
#include "shell/childframe.h"
#include "shell/layerwindow.h"
#include "shell/mainframe.h"
#include "ui/pagesetupdlg.h"
#include "view/drawingview.h"
#include "view/gridsheets.h"

namespace {

constexpr UINT kSnapToGrid = 32861;
constexpr UINT kSnapToGuideLines = 32863;
constexpr UINT kSnapToObjects = 32865;
constexpr UINT kPageSetup = 32852;
constexpr UINT kLayerWindow = 32851;
constexpr UINT kLayersByColour = 32914;
constexpr UINT kRulerGrid = 32860;
constexpr UINT kGuideLines = 32866;
constexpr int kOpOriginShift = 2;
constexpr UINT kIdOriginShiftName = 3941;

int* SnapSwitch(CDrawingView& view, UINT id) {
    switch (id) {
        case kSnapToGrid: return &view.m_bGridSnap;
        case kSnapToGuideLines: return &view.m_bGuideSnap;
        case kSnapToObjects: return &view.m_bObjectSnap;
        default: return nullptr;
    }
}

void ShowSnapIndicator(const CDrawingView& view) {
    if (CMainFrame* frame = GetMainFrame())
        frame->SetStatusLockSwitches(view.m_bGridSnap, view.m_bGuideSnap, view.m_bObjectSnap);
}

// A value in the unit as design units; one no int holds leaves out as it is.
void ToDesign(double value, int unit, LONG& out) {
    const double design = value * UnitRatio(unit, kUnitDesign);
    if (std::isfinite(design) && std::fabs(design) < 2.0e9) out = RoundToNearest(design);
}

}  // namespace

// ---------------------------------------------------------------- the menu

void CDrawingView::OnLayoutCommand(UINT id) {
    switch (id) {
        case kPageSetup: OnPageSetup(); return;
        case kLayerWindow: ShowLayerDialog(1, 1); return;
        case kLayersByColour: OnLayersByColour(); return;
        case kRulerGrid: OnRulerGridSettings(); return;
        case kGuideLines: OnGuideLineSettings(); return;
        default: break;
    }
    // The snap switches: no repaint, only the indicator.
    int* value = SnapSwitch(*this, id);
    if (!value) return;
    *value = *value ? 0 : 1;
    ShowSnapIndicator(*this);
}

void CDrawingView::OnPageSetup() {
    CDrawingDoc* doc = GetDrawingDoc();
    if (!doc) return;
    CPageSetUpDlg dlg(this, doc);
    if (dlg.DoModal() != IDOK) return;
    doc->SetPageSettings(dlg.m_page, dlg.m_window);
}

void CDrawingView::OnLayersByColour() {
    CDrawingDoc* doc = GetDrawingDoc();
    if (!doc || !CanInterruptTool(1)) return;
    SelectPickTool();
    doc->LayersByColour();
    if (GetSafeHwnd()) SendMessage(WM_COMMAND, kLayerWindow);
}

void CDrawingView::OnGuideLineSettings() {
    CDrawingDoc* doc = GetDrawingDoc();
    CLayer* layer = doc ? doc->FindGuideLineLayer(nullptr) : nullptr;
    if (!layer) return;
    CGuidLineSheet sheet(this, layer, m_bGuideSnap);
    if (sheet.DoModal() != IDOK || sheet.m_bSnap == m_bGuideSnap) return;
    m_bGuideSnap = sheet.m_bSnap;
    UpdatePropertyBar();
    ShowSnapIndicator(*this);
}

void CDrawingView::OnUpdateSnapSwitch(CCmdUI* pCmdUI) {
    const int* value = SnapSwitch(*this, pCmdUI->m_nID);
    pCmdUI->Enable(TRUE);
    pCmdUI->SetCheck(value && *value ? 1 : 0);
}

// ---------------------------------------------------------------- grid and rulers

void CDrawingView::OnRulerGridSettings() {
    CDrawingDoc* doc = GetDrawingDoc();
    CLayer* layer = doc ? doc->FindGridLayer() : nullptr;
    CGrid* grid = layer ? layer->GetGridObject() : nullptr;
    if (!grid) return;
    grid->m_bShow = layer->m_flags[CLayer::kVisible] ? 1 : 0;
    grid->m_bSnap = m_bGridSnap;

    auto* child = GetSafeHwnd() ? DYNAMIC_DOWNCAST(CChildFrame, GetParentFrame()) : nullptr;
    int unitH = grid->m_nUnitH;
    int unitV = grid->m_nUnitV;
    if (child) child->GetRulerUnits(unitH, unitV);
    const double originX = doc->m_ptOrigin.x * UnitRatio(kUnitDesign, unitH);
    const double originY = doc->m_ptOrigin.y * UnitRatio(kUnitDesign, unitV);

    CRulerGridSheet sheet(this, unitH, unitV, originX, originY, grid);
    if (sheet.DoModal() != IDOK) return;
    if (child) {
        child->SetRulerUnit(sheet.m_nUnitH, CChildFrame::kHorizontalRuler);
        child->SetRulerUnit(sheet.m_nUnitV, CChildFrame::kVerticalRuler);
    }
    POINT origin = doc->m_ptOrigin;
    ToDesign(sheet.m_dOriginX, sheet.m_nUnitH, origin.x);
    ToDesign(sheet.m_dOriginY, sheet.m_nUnitV, origin.y);
    doc->SetUndoContext(1, kOpOriginShift, 0);
    doc->SetUndoName(LoadResString(kIdOriginShiftName, 0));
    doc->MoveOriginTo(origin);
    doc->SetUndoContext(0, 0, 0);
    if (sheet.m_pGrid) {
        sheet.m_pGrid->m_nUnitH = sheet.m_nUnitH;
        sheet.m_pGrid->m_nUnitV = sheet.m_nUnitV;
        doc->SetGridParameters(grid, sheet.m_pGrid.get());
    }
    ShowSnapIndicator(*this);
}
