// The view's layout commands: the three snap switches and the grid and
// ruler settings, whose origin change is one undo step.
#include <cmath>

#include "document/drawingdoc.h"
#include "document/layer.h"
#include "foundation/commandid.h"
#include "foundation/restext.h"
#include "foundation/units.h"
#include "shell/childframe.h"
#include "shell/layerwindow.h"
#include "shell/mainframe.h"
#include "ui/print/pagesetupdlg.h"
#include "view/gridsheets.h"
#include "view/commands/layoutcommands.h"
#include "view/viewguides.h"

namespace {

// These numbers are compared with the ids delivered through the message map, so they must equal
// the CommandId values mapped there.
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

// Returns the address of the switch so that toggling and the menu's check mark use the same
// mapping. A null result means the id is not a snap switch, and callers must test for it.
int* SnapSwitch(CDrawingView& view, UINT id) {
    switch (id) {
        case kSnapToGrid: return &view.m_bGridSnap;
        case kSnapToGuideLines: return &view.m_bGuideSnap;
        case kSnapToObjects: return &view.m_bObjectSnap;
        default: return nullptr;
    }
}

void ShowSnapIndicator(const CDrawingView& view) {
    // Sends all three switches together, so it has to be called after the change. Without a main
    // frame there is nowhere to show them and nothing happens.
    if (CMainFrame* frame = GetMainFrame())
        frame->SetStatusLockSwitches(view.m_bGridSnap, view.m_bGuideSnap, view.m_bObjectSnap);
}

// A value in the unit as design units; one no int holds leaves out as it is.
void ToDesign(double value, int unit, LONG& out) {
    // The result is checked as a double before it is rounded, because 2.0e9 lies just below the
    // LONG limit of 2147483647. A design value of 123.4 is stored as 123, while 3.0e9, an infinity
    // or a NaN leaves the caller's value in place.
    const double design = value * UnitRatio(unit, kUnitDesign);
    if (std::isfinite(design) && std::fabs(design) < 2.0e9) out = RoundToNearest(design);
}

}  // namespace

BEGIN_MESSAGE_MAP(CViewLayoutCommands, CCmdTarget)
    ON_COMMAND_RANGE(CommandId::LayoutSnapToGrid, CommandId::LayoutSnapToGrid, &CViewLayoutCommands::OnLayoutCommand)
    ON_UPDATE_COMMAND_UI(CommandId::LayoutSnapToGrid, &CViewLayoutCommands::OnUpdateSnapSwitch)
    ON_COMMAND_RANGE(CommandId::LayoutSnapToGuides, CommandId::LayoutSnapToGuides, &CViewLayoutCommands::OnLayoutCommand)
    ON_UPDATE_COMMAND_UI(CommandId::LayoutSnapToGuides, &CViewLayoutCommands::OnUpdateSnapSwitch)
    ON_COMMAND_RANGE(CommandId::LayoutSnapToObjects, CommandId::LayoutSnapToObjects, &CViewLayoutCommands::OnLayoutCommand)
    ON_UPDATE_COMMAND_UI(CommandId::LayoutSnapToObjects, &CViewLayoutCommands::OnUpdateSnapSwitch)
    ON_COMMAND_RANGE(CommandId::LayoutGridRulerSettings, CommandId::LayoutGridRulerSettings, &CViewLayoutCommands::OnLayoutCommand)
    ON_COMMAND_RANGE(CommandId::LayoutGuideLineSettings, CommandId::LayoutGuideLineSettings, &CViewLayoutCommands::OnLayoutCommand)
    ON_COMMAND_RANGE(CommandId::LayoutLayerManager, CommandId::LayoutPageSetup, &CViewLayoutCommands::OnLayoutCommand)
    ON_COMMAND_RANGE(CommandId::LayoutLayersByColour, CommandId::LayoutLayersByColour, &CViewLayoutCommands::OnLayoutCommand)
    ON_COMMAND(CommandId::LayoutNextLayer, &CViewLayoutCommands::OnNextLayer)
    ON_COMMAND(CommandId::LayoutPreviousLayer, &CViewLayoutCommands::OnPreviousLayer)
END_MESSAGE_MAP()

// ---------------------------------------------------------------- the menu

void CViewLayoutCommands::OnLayoutCommand(UINT id) {
    // Dialog and window commands return from their case; everything else falls through to the snap
    // switches, where an unknown id yields a null pointer and is ignored.
    switch (id) {
        case kPageSetup: OnPageSetup(); return;
        case kLayerWindow: ShowLayerDialog(1, 1); return;
        case kLayersByColour: OnLayersByColour(); return;
        case kRulerGrid: OnRulerGridSettings(); return;
        case kGuideLines: OnGuideLineSettings(); return;
        default: break;
    }
    // The snap switches: no repaint, only the indicator.
    int* value = SnapSwitch(m_view, id);
    if (!value) return;
    *value = *value ? 0 : 1;
    ShowSnapIndicator(m_view);
}

void CViewLayoutCommands::OnPageSetup() {
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    if (!doc) return;
    // The snapshot must be taken before the new settings are written, as it is what the last call
    // compares against to decide whether the document has been modified.
    const std::vector<BYTE> before = doc->StoredSettingsBytes();
    CPageSetUpDlg dlg(&m_view, doc);
    if (dlg.DoModal() != IDOK) return;
    doc->SetPageSettings(dlg.m_page, dlg.m_window);
    doc->MarkModifiedIfSettingsChanged(before);
}

void CViewLayoutCommands::OnLayersByColour() {
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    // Asks whether the running tool may be interrupted before anything changes, so a refusal
    // leaves both the tool and the layers as they were.
    if (!doc || !m_view.ToolFrame().CanInterruptTool(1)) return;
    // The pick tool is selected before the objects are spread over layers, so no editing tool is
    // active while the layers change.
    m_view.Selection().SelectPickTool();
    doc->LayersByColour();
    if (m_view.GetSafeHwnd()) m_view.SendMessage(WM_COMMAND, kLayerWindow);
}

void CViewLayoutCommands::OnGuideLineSettings() {
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    // A missing document and a missing guide-line layer both end in null, which makes the command
    // do nothing.
    CLayer* layer = doc ? doc->FindGuideLineLayer(nullptr) : nullptr;
    if (!layer) return;
    CGuidLineSheet sheet(&m_view, layer, m_view.m_bGuideSnap);
    // The sheet works on the layer directly, so what remains here is the snap switch. If it is
    // unchanged, the property bar and the indicator need no update.
    if (sheet.DoModal() != IDOK || sheet.m_bSnap == m_view.m_bGuideSnap) return;
    m_view.m_bGuideSnap = sheet.m_bSnap;
    m_view.Status().UpdatePropertyBar();
    ShowSnapIndicator(m_view);
}

void CViewLayoutCommands::OnUpdateSnapSwitch(CCmdUI* pCmdUI) {
    const int* value = SnapSwitch(m_view, pCmdUI->m_nID);
    pCmdUI->Enable(TRUE);
    pCmdUI->SetCheck(value && *value ? 1 : 0);
}

// ---------------------------------------------------------------- grid and rulers

void CViewLayoutCommands::OnRulerGridSettings() {
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    CLayer* layer = doc ? doc->FindGridLayer() : nullptr;
    CGrid* grid = layer ? layer->GetGridObject() : nullptr;
    if (!grid) return;
    // Visibility is kept by the layer and snapping by the view, so both are copied into the grid
    // before the sheet opens; otherwise the sheet could start from outdated values.
    grid->m_bShow = layer->m_flags[CLayer::kVisible] ? 1 : 0;
    grid->m_bSnap = m_view.m_bGridSnap;

    // Null when the view has no window or its parent is not a CChildFrame. The units stored in the
    // grid are then used, and the ruler updates are skipped.
    auto* child = m_view.GetSafeHwnd() ? DYNAMIC_DOWNCAST(CChildFrame, m_view.GetParentFrame()) : nullptr;
    int unitH = grid->m_nUnitH;
    int unitV = grid->m_nUnitV;
    if (child) child->GetRulerUnits(unitH, unitV);
    // The sheet shows the origin in ruler units, and each axis is converted with its own unit
    // because the two rulers may differ.
    const double originX = doc->m_ptOrigin.x * UnitRatio(kUnitDesign, unitH);
    const double originY = doc->m_ptOrigin.y * UnitRatio(kUnitDesign, unitV);

    CRulerGridSheet sheet(&m_view, unitH, unitV, originX, originY, grid);
    if (sheet.DoModal() != IDOK) return;
    if (child) {
        child->SetRulerUnit(sheet.m_nUnitH, CChildFrame::kHorizontalRuler);
        child->SetRulerUnit(sheet.m_nUnitV, CChildFrame::kVerticalRuler);
    }
    // Starts from the present origin so that an entry ToDesign rejects leaves that coordinate
    // where it was.
    POINT origin = doc->m_ptOrigin;
    // Converts with the unit chosen in the sheet, not the one it opened with, because the entered
    // value belongs to the unit selected on leaving.
    ToDesign(sheet.m_dOriginX, sheet.m_nUnitH, origin.x);
    ToDesign(sheet.m_dOriginY, sheet.m_nUnitV, origin.y);
    // The context and the name must be set before the origin moves, and the context is cleared
    // straight afterwards so that later changes are not recorded under the origin shift. The grid
    // parameters are applied outside it.
    doc->SetUndoContext(1, kOpOriginShift, 0);
    doc->SetUndoName(LoadResString(kIdOriginShiftName, 0));
    doc->MoveOriginTo(origin);
    doc->SetUndoContext(0, 0, 0);
    // The sheet may hold no grid, and the stored one is then left alone. The chosen units are
    // written into the sheet's grid first so that they go over with its other parameters. The
    // sheet keeps ownership and lends the document a raw pointer that is valid only until the
    // sheet goes out of scope.
    if (sheet.m_pGrid) {
        sheet.m_pGrid->m_nUnitH = sheet.m_nUnitH;
        sheet.m_pGrid->m_nUnitV = sheet.m_nUnitV;
        doc->SetGridParameters(grid, sheet.m_pGrid.get());
    }
    ShowSnapIndicator(m_view);
}

// A temporary CViewGuides does the stepping; 1 stands for the next layer and 0, not -1, for the
// previous one.
void CViewLayoutCommands::OnNextLayer() { CViewGuides(m_view).StepCurrentLayer(1); }

void CViewLayoutCommands::OnPreviousLayer() { CViewGuides(m_view).StepCurrentLayer(0); }
