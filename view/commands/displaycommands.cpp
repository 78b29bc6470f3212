// The view's display commands: the switches of the display record, the
// needle-point shape, the grid and guide-line layers, the background
// objects, simulated punching, smooth display, the big cross cursor, the
// background colour, the zoom presets, the simulated, slow, per-colour and
// repeat displays and their windows. None of them changes the design's
// objects or records an undo step.
#include "document/drawingdoc.h"
#include "document/layer.h"
#include "foundation/colors.h"
#include "foundation/commandid.h"
#include "foundation/devsettings.h"
#include "foundation/settings.h"
#include "foundation/units.h"
#include "platform/win/cwnd.h"
#include "platform/win/winapp.h"
#include "shell/childframe.h"
#include "shell/mainframe.h"
#include "ui/threads/monocolordlg.h"
#include "view/commands/displaycommands.h"
#include "view/shaded/viewsimdialogs.h"

namespace {

using SwitchField = int DisplaySwitches::*;

// One row ties a menu command to one int member of the view's display record through a pointer to
// member, so a single pair of handlers serves all the plain toggles. A new toggle needs a row here
// and an entry in the message map that routes its id to OnDisplaySwitch and OnUpdateDisplaySwitch.
struct SwitchCommand {
    UINT id;
    SwitchField field;
    bool inverted;  // the record keeps "hidden", the menu shows "shown"
};

// The plain toggles: invert and repaint.
constexpr SwitchCommand kSwitches[] = {
    {32870, &DisplaySwitches::stitchesHidden, true},
    {32871, &DisplaySwitches::showStitchPoints, false},
    {32872, &DisplaySwitches::showLinkLines, false},
    {32925, &DisplaySwitches::showJumpPoints, false},
    {32919, &DisplaySwitches::showCodeSymbols, false},
    {32911, &DisplaySwitches::showBorerPoints, false},
    {33061, &DisplaySwitches::showBorerLinks, false},
    {32873, &DisplaySwitches::showOutlines, false},
    {33004, &DisplaySwitches::showStartPoint, false},
};

// Linear search by command id. The result points into the static table, so it stays valid and must
// not be freed. Null means the id has no row, and both callers then return without touching the
// record or the menu item.
const SwitchCommand* FindSwitch(UINT id) {
    for (const SwitchCommand& s : kSwitches)
        if (s.id == id) return &s;
    return nullptr;
}

// Must equal the id of the showStitchPoints row above, because OnUpdateDisplaySwitch singles out
// that item by this number.
constexpr UINT kShowNeedlePoints = 32871;
// The shape stored in stitchMarkStyle is the id's distance from this first one, so the ids up to
// kLastShape must stay consecutive: 32921 gives 0, 32923 gives 2 and 32924 gives 3.
constexpr UINT kFirstShape = 32921;
constexpr UINT kLastShape = 32924;

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kGrey = RGB(192, 192, 192);

// Both the command and its menu tick go through this mapping, so they agree on the colour. White
// is the default branch: an id added to the command range without a case of its own would set
// white and share white's tick.
COLORREF BackgroundOfCommand(UINT id) {
    switch (id) {
        case 32960: return kBlack;
        case 32961: return kGrey;
        default: return kWhite;
    }
}

// Zoom menu: relative factors, then presets of the true-size zoom.
struct ZoomCommand {
    UINT id;
    // For a relative row this multiplies the current zoom. For the others it is a share of true
    // size (1.0 is 100 %) and still has to be scaled to the screen, which ZoomByMenuCommand does.
    double factor;
    int relative;
};
constexpr ZoomCommand kZooms[] = {
    {32829, 2.0, 1},  {32828, 0.5, 1},  {32832, 4.0, 0},  {32831, 2.0, 0},  {32833, 1.0, 0},
    {32834, 0.75, 0}, {32835, 0.5, 0},  {32836, 0.25, 0}, {32837, 0.1, 0},
};

}  // namespace

// The range macros hand the command id to the handler, which a plain ON_COMMAND does not. That is
// why single commands such as ViewJumpStitches are written as ranges with equal ends:
// OnDisplaySwitch needs the id to find its row.
BEGIN_MESSAGE_MAP(CViewDisplayCommands, CCmdTarget)
    ON_COMMAND_RANGE(CommandId::ViewStitches, CommandId::ViewOutlines, &CViewDisplayCommands::OnDisplaySwitch)
    ON_UPDATE_COMMAND_UI_RANGE(CommandId::ViewStitches, CommandId::ViewOutlines, &CViewDisplayCommands::OnUpdateDisplaySwitch)
    ON_COMMAND_RANGE(CommandId::ViewJumpStitches, CommandId::ViewJumpStitches, &CViewDisplayCommands::OnDisplaySwitch)
    ON_UPDATE_COMMAND_UI_RANGE(CommandId::ViewJumpStitches, CommandId::ViewJumpStitches, &CViewDisplayCommands::OnUpdateDisplaySwitch)
    ON_COMMAND_RANGE(CommandId::ViewFunctionCodes, CommandId::ViewFunctionCodes, &CViewDisplayCommands::OnDisplaySwitch)
    ON_UPDATE_COMMAND_UI_RANGE(CommandId::ViewFunctionCodes, CommandId::ViewFunctionCodes, &CViewDisplayCommands::OnUpdateDisplaySwitch)
    ON_COMMAND_RANGE(CommandId::ViewBorerHoles, CommandId::ViewBorerHoles, &CViewDisplayCommands::OnDisplaySwitch)
    ON_UPDATE_COMMAND_UI_RANGE(CommandId::ViewBorerHoles, CommandId::ViewBorerHoles, &CViewDisplayCommands::OnUpdateDisplaySwitch)
    ON_COMMAND_RANGE(CommandId::ViewBorerLinks, CommandId::ViewBorerLinks, &CViewDisplayCommands::OnDisplaySwitch)
    ON_UPDATE_COMMAND_UI_RANGE(CommandId::ViewBorerLinks, CommandId::ViewBorerLinks, &CViewDisplayCommands::OnUpdateDisplaySwitch)
    ON_COMMAND_RANGE(CommandId::ViewStartPoints, CommandId::ViewStartPoints, &CViewDisplayCommands::OnDisplaySwitch)
    ON_UPDATE_COMMAND_UI_RANGE(CommandId::ViewStartPoints, CommandId::ViewStartPoints, &CViewDisplayCommands::OnUpdateDisplaySwitch)
    ON_COMMAND_RANGE(CommandId::ViewNeedleShapeCross, CommandId::ViewNeedleShapeDot, &CViewDisplayCommands::OnNeedlePointShape)
    ON_UPDATE_COMMAND_UI_RANGE(CommandId::ViewNeedleShapeCross, CommandId::ViewNeedleShapeDot, &CViewDisplayCommands::OnUpdateNeedlePointShape)
    ON_COMMAND(CommandId::ViewRedraw, &CViewDisplayCommands::OnRedrawAll)
    ON_COMMAND(CommandId::ViewGrid, &CViewDisplayCommands::OnToggleGridLayer)
    ON_UPDATE_COMMAND_UI(CommandId::ViewGrid, &CViewDisplayCommands::OnUpdateToggleGridLayer)
    ON_COMMAND(CommandId::ViewGuideLines, &CViewDisplayCommands::OnToggleGuideLineLayer)
    ON_UPDATE_COMMAND_UI(CommandId::ViewGuideLines, &CViewDisplayCommands::OnUpdateToggleGuideLineLayer)
    ON_COMMAND(CommandId::ViewBackgroundPicture, &CViewDisplayCommands::OnToggleShowBackground)
    ON_UPDATE_COMMAND_UI(CommandId::ViewBackgroundPicture, &CViewDisplayCommands::OnUpdateToggleShowBackground)
    ON_COMMAND(CommandId::ViewSimulatedPunching, &CViewDisplayCommands::OnToggleSimulatedPunching)
    ON_UPDATE_COMMAND_UI(CommandId::ViewSimulatedPunching, &CViewDisplayCommands::OnUpdateToggleSimulatedPunching)
    ON_COMMAND(CommandId::ViewSmoothDisplay, &CViewDisplayCommands::OnToggleSmoothDisplay)
    ON_UPDATE_COMMAND_UI(CommandId::ViewSmoothDisplay, &CViewDisplayCommands::OnUpdateToggleSmoothDisplay)
    ON_COMMAND(CommandId::SetBigCrossCursor, &CViewDisplayCommands::OnToggleBigCrossCursor)
    ON_UPDATE_COMMAND_UI(CommandId::SetBigCrossCursor, &CViewDisplayCommands::OnUpdateToggleBigCrossCursor)
    ON_COMMAND_RANGE(CommandId::SetBackgroundWhite, CommandId::SetBackgroundGrey, &CViewDisplayCommands::OnBackgroundColourCommand)
    ON_UPDATE_COMMAND_UI_RANGE(CommandId::SetBackgroundWhite, CommandId::SetBackgroundGrey, &CViewDisplayCommands::OnUpdateBackgroundColourCommand)
    ON_COMMAND_RANGE(CommandId::ZoomHalf, CommandId::ZoomDouble, &CViewDisplayCommands::OnZoomPreset)
    ON_COMMAND_RANGE(CommandId::Zoom200, CommandId::Zoom10, &CViewDisplayCommands::OnZoomPreset)
    ON_COMMAND(CommandId::ViewSimulation, &CViewDisplayCommands::OnToggleSimulatedDisplay)
    ON_UPDATE_COMMAND_UI(CommandId::ViewSimulation, &CViewDisplayCommands::OnUpdateToggleSimulatedDisplay)
    ON_COMMAND(CommandId::ViewSlowDisplay, &CViewDisplayCommands::OnSlowDisplay)
    ON_UPDATE_COMMAND_UI(CommandId::ViewSlowDisplay, &CViewDisplayCommands::OnUpdateSlowDisplay)
    ON_COMMAND(CommandId::ViewRepeatDisplay, &CViewDisplayCommands::OnToggleRepeatDisplay)
    ON_UPDATE_COMMAND_UI(CommandId::ViewRepeatDisplay, &CViewDisplayCommands::OnUpdateToggleRepeatDisplay)
    ON_COMMAND(CommandId::SetSlowDisplaySpeed, &CViewDisplayCommands::OnSlowDisplaySpeed)
    ON_COMMAND(CommandId::SetSimulationParameters, &CViewDisplayCommands::OnSimulationParams)
    ON_COMMAND(CommandId::ViewMonochrome, &CViewDisplayCommands::OnMonoDisplay)
    ON_UPDATE_COMMAND_UI(CommandId::ViewMonochrome, &CViewDisplayCommands::OnUpdateMonoDisplay)
    ON_COMMAND(CommandId::SetMonochromeWindow, &CViewDisplayCommands::OnMonoColorWindow)
    ON_UPDATE_COMMAND_UI(CommandId::SetMonochromeWindow, &CViewDisplayCommands::OnUpdateMonoColorWindow)
    ON_COMMAND(CommandId::SetObjectDisplay, &CViewDisplayCommands::OnObjectDisplayWindow)
    ON_UPDATE_COMMAND_UI(CommandId::SetObjectDisplay, &CViewDisplayCommands::OnUpdateObjectDisplayWindow)
END_MESSAGE_MAP()

// ---------------------------------------------------------------- switches

void CViewDisplayCommands::OnDisplaySwitch(UINT id) {
    const SwitchCommand* s = FindSwitch(id);
    if (!s) return;
    // A reference into the view's own record, so the assignment below changes the switch itself
    // and not a copy.
    int& value = m_view.m_display.*(s->field);
    value = value ? 0 : 1;
    // The switch changes even when the view has no window yet; the repaint alone depends on the
    // window. The other toggles here use the same guard.
    if (m_view.GetSafeHwnd()) m_view.Invalidate(TRUE);
}

void CViewDisplayCommands::OnUpdateDisplaySwitch(CCmdUI* pCmdUI) {
    const SwitchCommand* s = FindSwitch(pCmdUI->m_nID);
    if (!s) return;
    const int value = m_view.m_display.*(s->field);
    // For ids other than the needle-point item the first test is already true, so those stay
    // enabled. The needle-point item is greyed while the shaded picture or the thread display is
    // on.
    pCmdUI->Enable(pCmdUI->m_nID != kShowNeedlePoints ||
                   (!m_view.m_display.shadedPicture && !m_view.m_display.threadDisplay));
    // The tick means "shown". For 32870 the record holds stitchesHidden, so a value of 0 sets the
    // tick and 1 removes it; for a row that is not inverted, such as 32872, 1 sets it.
    pCmdUI->SetCheck((s->inverted ? !value : value) ? 1 : 0);
}

void CViewDisplayCommands::OnNeedlePointShape(UINT id) {
    // Keeps the subtraction below within 0 to 3; a smaller id would wrap around in unsigned
    // arithmetic.
    if (id < kFirstShape || id > kLastShape) return;
    const int shape = static_cast<int>(id - kFirstShape);
    // Choosing the current shape again costs no repaint. Unlike the toggles, this command selects
    // one of several values and does not switch anything off.
    if (m_view.m_display.stitchMarkStyle == shape) return;
    m_view.m_display.stitchMarkStyle = shape;
    if (m_view.GetSafeHwnd()) m_view.Invalidate(TRUE);
}

void CViewDisplayCommands::OnUpdateNeedlePointShape(CCmdUI* pCmdUI) {
    pCmdUI->Enable(TRUE);
    pCmdUI->SetCheck(m_view.m_display.stitchMarkStyle == static_cast<int>(pCmdUI->m_nID - kFirstShape) ? 1 : 0);
}

// ---------------------------------------------------------------- redraw

void CViewDisplayCommands::OnRedrawAll() {
    // The document's stitches are refreshed before the window test, so this part of the work is
    // done even for a view without a window.
    if (CDrawingDoc* doc = m_view.GetDrawingDoc()) doc->RefreshAllStitches();
    if (!m_view.GetSafeHwnd()) return;
    // The cast gives null when the parent frame is of another class; the rulers are then skipped
    // and the view is still redrawn.
    if (auto* frame = DYNAMIC_DOWNCAST(CChildFrame, m_view.GetParentFrame()))
        frame->RedrawRulers(CChildFrame::kBothRulers);
    m_view.Invalidate(TRUE);
    // Paints at once instead of waiting for the next paint message, so the redraw is finished when
    // the command returns.
    m_view.UpdateWindow();
}

// ---------------------------------------------------------------- layers

namespace {

// Shared by the grid and the guide-line commands. A missing document or layer makes it a no-op,
// which lets the callers pass on a failed lookup unchecked. The flag is flipped before the views
// are told, so an update made in response finds the new state.
void ToggleBuiltinLayer(CDrawingDoc* doc, CLayer* layer) {
    if (!doc || !layer) return;
    BYTE& visible = layer->m_flags[CLayer::kVisible];
    visible = visible ? 0 : 1;
    doc->UpdateViewsForLayer(layer, 0, 0);
}

// A missing layer counts as hidden, so its menu item stays enabled but carries no tick.
int IsShown(const CLayer* layer) { return layer && layer->m_flags[CLayer::kVisible] ? 1 : 0; }

}  // namespace

void CViewDisplayCommands::OnToggleGridLayer() {
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    // The inner test keeps the lookup from running on a null document; the helper then receives
    // null for both arguments.
    ToggleBuiltinLayer(doc, doc ? doc->FindGridLayer() : nullptr);
}

void CViewDisplayCommands::OnUpdateToggleGridLayer(CCmdUI* pCmdUI) {
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    pCmdUI->Enable(TRUE);
    pCmdUI->SetCheck(IsShown(doc ? doc->FindGridLayer() : nullptr));
}

void CViewDisplayCommands::OnToggleGuideLineLayer() {
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    ToggleBuiltinLayer(doc, doc ? doc->FindGuideLineLayer(nullptr) : nullptr);
}

void CViewDisplayCommands::OnUpdateToggleGuideLineLayer(CCmdUI* pCmdUI) {
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    pCmdUI->Enable(TRUE);
    pCmdUI->SetCheck(IsShown(doc ? doc->FindGuideLineLayer(nullptr) : nullptr));
}

// ---------------------------------------------------------------- background objects

void CViewDisplayCommands::OnToggleShowBackground() {
    // The flag is flipped before the object filter runs again, so the filter pass starts with the
    // new value in place.
    m_view.m_bShowBackground = m_view.m_bShowBackground ? 0 : 1;
    m_view.Filter().ReapplyObjectFilter(false);
}

void CViewDisplayCommands::OnUpdateToggleShowBackground(CCmdUI* pCmdUI) {
    // One of the two settings, picture or OLE background, is enough to enable the item. The tick
    // follows the view's own flag and can therefore stand on a greyed item.
    pCmdUI->Enable(g_graphSettings.bBackgroundImage || g_graphSettings.bBackgroundOLE);
    pCmdUI->SetCheck(m_view.m_bShowBackground ? 1 : 0);
}

// ---------------------------------------------------------------- simulated punching, smooth display

void CViewDisplayCommands::OnToggleSimulatedPunching() {
    m_view.m_display.threadDisplay = m_view.m_display.threadDisplay ? 0 : 1;
    // Applies when switching on. The previous values of the three switches are not kept, so
    // switching off leaves links hidden, stitches shown and the buffer off until the user changes
    // them.
    if (m_view.m_display.threadDisplay) {
        // The thread picture reads best without connections and with every
        // stitch, drawn straight to the window.
        m_view.m_display.showLinkLines = 0;
        m_view.m_display.stitchesHidden = 0;
        g_bSndDisplayBuffer = 0;
    }
    if (m_view.GetSafeHwnd()) m_view.Invalidate(TRUE);
}

void CViewDisplayCommands::OnUpdateToggleSimulatedPunching(CCmdUI* pCmdUI) {
    pCmdUI->Enable(!m_view.m_display.shadedPicture);
    pCmdUI->SetCheck(m_view.m_display.threadDisplay ? 1 : 0);
}

// This is a global and not part of the view's display record, so the setting is shared between
// views. Turning on simulated punching sets it to 0 and so clears this item's tick too. No repaint
// is requested here.
void CViewDisplayCommands::OnToggleSmoothDisplay() { g_bSndDisplayBuffer = g_bSndDisplayBuffer ? 0 : 1; }

void CViewDisplayCommands::OnUpdateToggleSmoothDisplay(CCmdUI* pCmdUI) {
    pCmdUI->Enable(TRUE);
    pCmdUI->SetCheck(g_bSndDisplayBuffer ? 1 : 0);
}

// ---------------------------------------------------------------- big cross cursor

void CViewDisplayCommands::OnToggleBigCrossCursor() {
    // The cross on screen is taken off first, while its flag and stored point still describe it.
    // Storing a new point before erasing would lose the position of the old lines.
    if (m_view.Xor().m_bCrossHairShown) m_view.Xor().EraseCrossHair();
    m_view.Xor().m_bCrossHairShown = 0;
    m_bGlobalBigCrossCursor = m_bGlobalBigCrossCursor ? 0 : 1;
    // Switched off, or no window to draw in: the erase above was all there was to do.
    if (!m_bGlobalBigCrossCursor || !m_view.GetSafeHwnd()) return;
    POINT p = {0, 0};
    if (!GetCursorPos(&p)) return;
    m_view.ScreenToClient(&p);
    const CSize client = m_view.ClientSize();
    // The right and bottom edges are exclusive: in a client area 800 pixels wide, x from 0 to 799
    // is inside. With the pointer outside, the mode is on but no cross is drawn, and the shown
    // flag rightly stays 0.
    if (p.x < 0 || p.y < 0 || p.x >= client.cx || p.y >= client.cy) return;
    // Point and flag are recorded together with the drawing, so that a later erase knows whether a
    // cross is up and where.
    m_view.Xor().m_ptCrossHair = p;
    m_view.Xor().m_bCrossHairShown = 1;
    m_view.Xor().RepaintCrossHairLines(p);
}

void CViewDisplayCommands::OnUpdateToggleBigCrossCursor(CCmdUI* pCmdUI) {
    pCmdUI->Enable(TRUE);
    pCmdUI->SetCheck(m_bGlobalBigCrossCursor ? 1 : 0);
}

// ---------------------------------------------------------------- background colour

void CViewDisplayCommands::SetBackgroundColor(COLORREF colour) {
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    if (!doc) return;
    // The colour reset below also resets the outline pens: keep the user's.
    COutlinePenSet kept;
    kept.CopyFrom(g_LooseThreadColor);
    // The colour is kept in the document's header, which is also where the menu tick and the
    // simulated sample read it. The globals set next are the drawing side of the same choice.
    doc->m_header.m_window.color = static_cast<int>(colour);
    m_sysBackColor = colour;
    m_sysForeColor = InvertColor(colour);
    ResetColorDefaults(1);
    ResetColorDefaults(2);
    RecreateDisplayPens(colour);
    // Has to follow the resets, which would otherwise overwrite the restored set. The pens are
    // then created again from the restored values.
    g_LooseThreadColor.CopyFrom(kept);
    g_LooseThreadColor.CreatePens(m_view.m_display.colourIndexTable, -1);
    // Grid and guide lines take the inverse of the background so that they stand out against it;
    // this replaces whatever colour those two layers had. A layer that does not exist is skipped.
    const COLORREF lines = InvertColor(colour);
    if (CLayer* grid = doc->FindGridLayer()) doc->SetLayerColour(grid, lines);
    if (CLayer* guides = doc->FindGuideLineLayer(nullptr)) doc->SetLayerColour(guides, lines);
    m_view.Status().UpdatePropertyBar();
    if (m_view.GetSafeHwnd()) m_view.Invalidate(TRUE);
}

void CViewDisplayCommands::OnBackgroundColourCommand(UINT id) { SetBackgroundColor(BackgroundOfCommand(id)); }

void CViewDisplayCommands::OnUpdateBackgroundColourCommand(CCmdUI* pCmdUI) {
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    // Without a document white is assumed, so the white item is ticked. The comparison is exact: a
    // stored colour other than white, grey or black leaves all three items without a tick.
    const COLORREF current = doc ? static_cast<COLORREF>(doc->m_header.m_window.color) : kWhite;
    pCmdUI->Enable(TRUE);
    pCmdUI->SetCheck(current == BackgroundOfCommand(pCmdUI->m_nID) ? 1 : 0);
}

// ---------------------------------------------------------------- zoom presets

void CViewDisplayCommands::OnZoomPreset(UINT id) { ZoomByMenuCommand(id, nullptr); }

// Returns 1 when the id is a zoom command and was carried out, 0 when it is not in the table, in
// which case nothing changes. A null clicked point means the middle of the window; otherwise the
// point is in client pixels, like that middle.
int CViewDisplayCommands::ZoomByMenuCommand(UINT id, const POINT* clicked) {
    for (const ZoomCommand& z : kZooms) {
        if (z.id != id) continue;
        CRect rc;
        m_view.GetClientRect(&rc);
        // 32828 passes 0.5 unchanged with relative 1, halving the present zoom. 32834 passes 0.75
        // times the screen's unit scale with relative 0, so the result does not depend on the
        // present zoom.
        const double factor = z.relative ? z.factor : z.factor * ZoomToUnitScale(g_dScreenMMPerPixel);
        const POINT at = clicked ? *clicked : rc.CenterPoint();
        m_view.Viewport().ZoomAndCentreOn(at.x, at.y, factor, z.relative);
        // Recorded after the zoom, so the history receives the view just reached.
        m_view.Viewport().RecordViewInHistory();
        return 1;
    }
    return 0;
}

// ---------------------------------------------------------------- simulated, slow and repeat displays

void CViewDisplayCommands::OnToggleSimulatedDisplay() {
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    // Leaving the picture frees its sample. Entering it drops the selection and the slow mode
    // before the sample is built; the wait cursor lasts to the end of that branch and covers both
    // building and refreshing.
    if (m_view.m_display.shadedPicture) {
        m_view.m_display.shadedPicture = 0;
        m_view.Renderer().ReleaseSimulatedSample();
    } else {
        m_view.Selection().ClearSelectionOrCurrent();
        m_view.m_display.shadedPicture = 1;
        m_view.Renderer().SetSlowDisplay(0);
        CWaitCursor wait;
        if (doc) m_view.Renderer().CreateSimulatedSample(static_cast<COLORREF>(doc->m_header.m_window.color), nullptr);
        m_view.Renderer().RefreshSimulatedSample(0);
    }
    if (!m_view.GetSafeHwnd()) return;
    m_view.Invalidate(TRUE);
    // Reached in both directions, so leaving the picture also runs the zoom tool's command.
    // SendMessage carries it out before this handler returns.
    m_view.SendMessage(WM_COMMAND, CommandNumber(CommandId::ToolZoom));
}

void CViewDisplayCommands::OnUpdateToggleSimulatedDisplay(CCmdUI* pCmdUI) {
    const bool canStart =
        m_view.m_cursor.m_state.total > 0 && m_view.m_nToolState == 0 && !m_view.Tools().IsTextEditingWithText(m_view);
    // While the picture is on the item stays enabled whatever else holds, so the user can get out
    // of it. The conditions in canStart, stitches present, no tool at work and no text being
    // edited, apply to entering it.
    pCmdUI->Enable(m_view.m_display.shadedPicture || canStart);
    pCmdUI->SetCheck(m_view.m_display.shadedPicture ? 1 : 0);
}

void CViewDisplayCommands::OnSlowDisplay() {
    if (!m_view.GetSafeHwnd()) return;
    // The slow mode lasts for exactly the one repaint made here.
    m_view.Renderer().SetSlowDisplay(1);
    m_view.Invalidate(TRUE);
    // Forces the paint while slow mode is still set. Invalidate alone would leave the painting to
    // a later message, after the mode has been reset below.
    m_view.UpdateWindow();
    m_view.Renderer().SetSlowDisplay(0);
}

void CViewDisplayCommands::OnUpdateSlowDisplay(CCmdUI* pCmdUI) {
    pCmdUI->Enable(!m_view.m_display.shadedPicture && !m_view.m_bPrinting);
    pCmdUI->SetCheck(m_view.m_display.slowDisplay ? 1 : 0);
}

void CViewDisplayCommands::OnToggleRepeatDisplay() {
    m_view.m_display.repeatDisplay = m_view.m_display.repeatDisplay ? 0 : 1;
    if (m_view.GetSafeHwnd()) m_view.Invalidate(TRUE);
}

void CViewDisplayCommands::OnUpdateToggleRepeatDisplay(CCmdUI* pCmdUI) {
    const CDrawingDoc* doc = m_view.GetDrawingDoc();
    // -1 stands for "no document". It fails the kind >= 0 test below, which ends the condition
    // before doc is dereferenced, so that test must stay first.
    const int kind = doc ? doc->m_output.machine.nType : -1;
    pCmdUI->Enable(kind >= 0 && kind <= 2 && doc->m_output.quilting.MacType != 1);
    pCmdUI->SetCheck(m_view.m_display.repeatDisplay ? 1 : 0);
}

void CViewDisplayCommands::OnSlowDisplaySpeed() { RunSlowDisplaySpeedCommand(m_view); }

void CViewDisplayCommands::OnSimulationParams() { RunSimulationParamsCommand(m_view); }

// ---------------------------------------------------------------- per-colour display

void CViewDisplayCommands::OnMonoDisplay() {
    CMainFrame* frame = GetMainFrame();
    // The user closed the window while the display stayed on: bring it back.
    if (m_view.m_display.monoDisplay && frame) {
        CMonoColorDlg* window = frame->GetMonoColorDialog();
        // Covers both a window that does not exist and one that is hidden. This call then leaves
        // the display on and just shows the window; the next call, with the window visible,
        // switches the display off.
        if (!window || !window->IsWindowVisible()) {
            frame->ShowMonoColorDialog(0, 1, 1);
            return;
        }
    }
    m_view.m_display.monoDisplay = m_view.m_display.monoDisplay ? 0 : 1;
    if (m_view.m_display.monoDisplay) {
        if (m_view.m_display.shadedPicture) m_view.Renderer().ReleaseSimulatedSample();
        m_view.Filter().RefreshMonoColorStates();
        // Nothing selected: the lowest used colour alone is shown.
        BYTE* states = m_view.m_display.colourStates;
        // The two loops share this flag. The first looks for a colour already shown; the second
        // does work only if there was none, and stops after changing one entry. With entries 0 and
        // 1 in neither state and 2 and 3 hidden, entry 2 becomes shown. If no entry is hidden,
        // nothing changes.
        bool anyShown = false;
        for (int i = 0; i < DisplaySwitches::kColours && !anyShown; ++i)
            anyShown = states[i] == DisplaySwitches::kColourShown;
        for (int i = 0; i < DisplaySwitches::kColours && !anyShown; ++i)
            if (states[i] == DisplaySwitches::kColourHidden) {
                states[i] = DisplaySwitches::kColourShown;
                anyShown = true;
            }
    }
    // Runs when switching on and when switching off, because the set of visible colours differs
    // either way and the old sample no longer matches. It comes after the states are settled, so
    // the new sample is built with them in place.
    if (m_view.m_display.shadedPicture) {
        m_view.Renderer().ReleaseSimulatedSample();
        CWaitCursor wait;
        if (CDrawingDoc* doc = m_view.GetDrawingDoc())
            m_view.Renderer().CreateSimulatedSample(static_cast<COLORREF>(doc->m_header.m_window.color), nullptr);
    }
    if (m_view.GetSafeHwnd()) m_view.Invalidate(TRUE);
    // Without a main frame the display has still been switched; just its window is left alone.
    if (!frame) return;
    if (m_view.m_display.monoDisplay) frame->ShowMonoColorDialog(0, 1, 1);
    else frame->CloseMonoColorDialog();
}

void CViewDisplayCommands::OnUpdateMonoDisplay(CCmdUI* pCmdUI) {
    // Needs stitches in the design and no tool at work. Unlike the simulated display, this item
    // has no exception for being already on.
    pCmdUI->Enable(m_view.m_cursor.m_state.total > 0 && m_view.m_nToolState == 0);
    pCmdUI->SetCheck(m_view.m_display.monoDisplay ? 1 : 0);
}

void CViewDisplayCommands::OnMonoColorWindow() {
    if (CMainFrame* frame = GetMainFrame()) frame->ShowMonoColorDialog(1, 1, 1);
}

void CViewDisplayCommands::OnUpdateMonoColorWindow(CCmdUI* pCmdUI) {
    // The window belongs to the per-colour display and can be asked for just while that display is
    // on.
    pCmdUI->Enable(m_view.m_display.monoDisplay ? TRUE : FALSE);
}

void CViewDisplayCommands::OnObjectDisplayWindow() {
    if (CMainFrame* frame = GetMainFrame()) frame->ShowObjectDisplayDialog(1, 1);
}

// Depends on the tool state alone; an empty design does not grey this item.
void CViewDisplayCommands::OnUpdateObjectDisplayWindow(CCmdUI* pCmdUI) { pCmdUI->Enable(m_view.m_nToolState == 0); }
