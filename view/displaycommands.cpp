// The view's display commands: the switches of the display record, the
// needle-point shape, the grid and guide-line layers, the background
// objects, simulated punching, smooth display, the big cross cursor, the
// background colour, the zoom presets, the simulated, slow, per-colour and
// repeat displays and their windows. None of them changes the design's
// objects or records an undo step.
#include "document/drawingdoc.h"
#include "document/layer.h"
#include "foundation/colors.h"
#include "foundation/devsettings.h"
#include "foundation/settings.h"
#include "foundation/units.h"
#include "platform/win/cwnd.h"
#include "platform/win/winapp.h"
#include "shell/childframe.h"
#include "shell/mainframe.h"
#include "ui/monocolordlg.h"
#include "view/drawingview.h"
#include "view/viewsimdialogs.h"

namespace {

using SwitchField = int DisplaySwitches::*;

// Ties a menu command to one field of the display record through a member pointer, so one handler
// pair serves every plain toggle and a new one needs only a table row and its message-map entry.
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

// Gives null for an id outside the table; both switch handlers then return without touching
// anything.
const SwitchCommand* FindSwitch(UINT id) {
    for (const SwitchCommand& s : kSwitches)
        if (s.id == id) return &s;
    return nullptr;
}

// Also a row of the switch table; named here because its update handler has an extra condition.
constexpr UINT kShowNeedlePoints = 32871;
// The shape ids must stay consecutive, since the style is the distance from the first: 32921 gives
// 0 and 32924 gives 3.
constexpr UINT kFirstShape = 32921;
constexpr UINT kLastShape = 32924;

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kGrey = RGB(192, 192, 192);

// Serves both the command and its check mark, so the two cannot disagree. Any id other than the
// two listed means white.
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
    double factor;
    int relative;
};
// The same factor means different things by kind: 32828 halves the current zoom, while 32835 goes
// to half of true size whatever the zoom was.
constexpr ZoomCommand kZooms[] = {
    {32829, 2.0, 1},  {32828, 0.5, 1},  {32832, 4.0, 0},  {32831, 2.0, 0},  {32833, 1.0, 0},
    {32834, 0.75, 0}, {32835, 0.5, 0},  {32836, 0.25, 0}, {32837, 0.1, 0},
};

}  // namespace

// ---------------------------------------------------------------- switches

void CDrawingView::OnDisplaySwitch(UINT id) {
    const SwitchCommand* s = FindSwitch(id);
    if (!s) return;
    int& value = m_display.*(s->field);
    // Any non-zero value turns into 0, so the field holds exactly 0 or 1 afterwards.
    value = value ? 0 : 1;
    if (GetSafeHwnd()) Invalidate(TRUE);
}

void CDrawingView::OnUpdateDisplaySwitch(CCmdUI* pCmdUI) {
    const SwitchCommand* s = FindSwitch(pCmdUI->m_nID);
    if (!s) return;
    const int value = m_display.*(s->field);
    // Needle points are greyed while the simulated picture or the thread display is on; the other
    // switches are always available.
    pCmdUI->Enable(pCmdUI->m_nID != kShowNeedlePoints || (!m_display.shadedPicture && !m_display.threadDisplay));
    // For an inverted switch the mark is the opposite of the field: stitchesHidden at 0 shows the
    // item checked.
    pCmdUI->SetCheck((s->inverted ? !value : value) ? 1 : 0);
}

void CDrawingView::OnNeedlePointShape(UINT id) {
    if (id < kFirstShape || id > kLastShape) return;
    const int shape = static_cast<int>(id - kFirstShape);
    // Choosing the shape already in use costs no repaint.
    if (m_display.stitchMarkStyle == shape) return;
    m_display.stitchMarkStyle = shape;
    if (GetSafeHwnd()) Invalidate(TRUE);
}

void CDrawingView::OnUpdateNeedlePointShape(CCmdUI* pCmdUI) {
    pCmdUI->Enable(TRUE);
    pCmdUI->SetCheck(m_display.stitchMarkStyle == static_cast<int>(pCmdUI->m_nID - kFirstShape) ? 1 : 0);
}

// ---------------------------------------------------------------- redraw

void CDrawingView::OnRedrawAll() {
    // The stitches are refreshed before anything is repainted, and also when the view has no
    // window yet. UpdateWindow at the end paints at once instead of waiting for the message queue.
    if (CDrawingDoc* doc = GetDrawingDoc()) doc->RefreshAllStitches();
    if (!GetSafeHwnd()) return;
    if (auto* frame = DYNAMIC_DOWNCAST(CChildFrame, GetParentFrame())) frame->RedrawRulers(CChildFrame::kBothRulers);
    Invalidate(TRUE);
    UpdateWindow();
}

// ---------------------------------------------------------------- layers

namespace {

// The flag belongs to the document's layer, not to this view, so the update goes through the
// document after the flag has been flipped. A missing document or layer makes this a no-op.
void ToggleBuiltinLayer(CDrawingDoc* doc, CLayer* layer) {
    if (!doc || !layer) return;
    BYTE& visible = layer->m_flags[CLayer::kVisible];
    visible = visible ? 0 : 1;
    doc->UpdateViewsForLayer(layer, 0, 0);
}

// The condition groups as (layer && flag) ? 1 : 0, so a missing layer reads as not shown and
// leaves its menu item unchecked.
int IsShown(const CLayer* layer) { return layer && layer->m_flags[CLayer::kVisible] ? 1 : 0; }

}  // namespace

void CDrawingView::OnToggleGridLayer() {
    CDrawingDoc* doc = GetDrawingDoc();
    ToggleBuiltinLayer(doc, doc ? doc->FindGridLayer() : nullptr);
}

void CDrawingView::OnUpdateToggleGridLayer(CCmdUI* pCmdUI) {
    CDrawingDoc* doc = GetDrawingDoc();
    pCmdUI->Enable(TRUE);
    pCmdUI->SetCheck(IsShown(doc ? doc->FindGridLayer() : nullptr));
}

void CDrawingView::OnToggleGuideLineLayer() {
    CDrawingDoc* doc = GetDrawingDoc();
    ToggleBuiltinLayer(doc, doc ? doc->FindGuideLineLayer(nullptr) : nullptr);
}

void CDrawingView::OnUpdateToggleGuideLineLayer(CCmdUI* pCmdUI) {
    CDrawingDoc* doc = GetDrawingDoc();
    pCmdUI->Enable(TRUE);
    pCmdUI->SetCheck(IsShown(doc ? doc->FindGuideLineLayer(nullptr) : nullptr));
}

// ---------------------------------------------------------------- background objects

void CDrawingView::OnToggleShowBackground() {
    m_bShowBackground = m_bShowBackground ? 0 : 1;
    ReapplyObjectFilter(false);
}

void CDrawingView::OnUpdateToggleShowBackground(CCmdUI* pCmdUI) {
    // Available when at least one of the two background kinds, image or OLE, is switched on in the
    // settings.
    pCmdUI->Enable(g_graphSettings.bBackgroundImage || g_graphSettings.bBackgroundOLE);
    pCmdUI->SetCheck(m_bShowBackground ? 1 : 0);
}

// ---------------------------------------------------------------- simulated punching, smooth display

void CDrawingView::OnToggleSimulatedPunching() {
    m_display.threadDisplay = m_display.threadDisplay ? 0 : 1;
    // Only switching on touches the other settings. Switching off does not bring back the link
    // lines, the hidden stitches or the display buffer as they were.
    if (m_display.threadDisplay) {
        // The thread picture reads best without connections and with every
        // stitch, drawn straight to the window.
        m_display.showLinkLines = 0;
        m_display.stitchesHidden = 0;
        // This is a global, the same one the smooth display command flips, so the effect is not
        // confined to this view.
        g_bSndDisplayBuffer = 0;
    }
    if (GetSafeHwnd()) Invalidate(TRUE);
}

void CDrawingView::OnUpdateToggleSimulatedPunching(CCmdUI* pCmdUI) {
    // Greyed while the simulated picture is on.
    pCmdUI->Enable(!m_display.shadedPicture);
    pCmdUI->SetCheck(m_display.threadDisplay ? 1 : 0);
}

void CDrawingView::OnToggleSmoothDisplay() { g_bSndDisplayBuffer = g_bSndDisplayBuffer ? 0 : 1; }

void CDrawingView::OnUpdateToggleSmoothDisplay(CCmdUI* pCmdUI) {
    pCmdUI->Enable(TRUE);
    pCmdUI->SetCheck(g_bSndDisplayBuffer ? 1 : 0);
}

// ---------------------------------------------------------------- big cross cursor

void CDrawingView::OnToggleBigCrossCursor() {
    // The old lines are erased while the shown flag and the stored point still describe what is on
    // the screen; clearing the flag first would lose track of them.
    if (m_bCrossHairShown) EraseCrossHair();
    m_bCrossHairShown = 0;
    m_bGlobalBigCrossCursor = m_bGlobalBigCrossCursor ? 0 : 1;
    // Switching off ends here. Switching on continues, to draw the cross at once instead of at the
    // next mouse move.
    if (!m_bGlobalBigCrossCursor || !GetSafeHwnd()) return;
    POINT p = {0, 0};
    if (!GetCursorPos(&p)) return;
    ScreenToClient(&p);
    const CSize client = ClientSize();
    // The right and bottom edges are exclusive: in a client area 800 wide, x runs from 0 to 799.
    // With the pointer outside, the mode stays on but no cross is drawn now.
    if (p.x < 0 || p.y < 0 || p.x >= client.cx || p.y >= client.cy) return;
    // The point and the flag are set together with the drawing, so that a later erase knows which
    // lines to remove.
    m_ptCrossHair = p;
    m_bCrossHairShown = 1;
    RepaintCrossHairLines(p);
}

void CDrawingView::OnUpdateToggleBigCrossCursor(CCmdUI* pCmdUI) {
    pCmdUI->Enable(TRUE);
    pCmdUI->SetCheck(m_bGlobalBigCrossCursor ? 1 : 0);
}

// ---------------------------------------------------------------- background colour

void CDrawingView::SetBackgroundColor(COLORREF colour) {
    CDrawingDoc* doc = GetDrawingDoc();
    if (!doc) return;
    // The colour reset below also resets the outline pens: keep the user's.
    COutlinePenSet kept;
    kept.CopyFrom(g_LooseThreadColor);
    // The document's header keeps the colour, and the menu's check marks are read from there; the
    // two view members hold it and its inverse for this view.
    doc->m_header.m_window.color = static_cast<int>(colour);
    m_sysBackColor = colour;
    m_sysForeColor = InvertColor(colour);
    ResetColorDefaults(1);
    ResetColorDefaults(2);
    RecreateDisplayPens(colour);
    // The saved pens go back only after both resets and the pen rebuild, which would otherwise
    // overwrite them; CreatePens then makes the actual pens from the current colour table.
    g_LooseThreadColor.CopyFrom(kept);
    g_LooseThreadColor.CreatePens(m_display.colourIndexTable, -1);
    // Grid and guide lines get the same inverted colour as the view's foreground, so they follow
    // each change of background. Either layer may be missing.
    const COLORREF lines = InvertColor(colour);
    if (CLayer* grid = doc->FindGridLayer()) doc->SetLayerColour(grid, lines);
    if (CLayer* guides = doc->FindGuideLineLayer(nullptr)) doc->SetLayerColour(guides, lines);
    UpdatePropertyBar();
    if (GetSafeHwnd()) Invalidate(TRUE);
}

void CDrawingView::OnBackgroundColourCommand(UINT id) { SetBackgroundColor(BackgroundOfCommand(id)); }

void CDrawingView::OnUpdateBackgroundColourCommand(CCmdUI* pCmdUI) {
    CDrawingDoc* doc = GetDrawingDoc();
    // Without a document white counts as current, so the white item is the one checked. A colour
    // that is none of the three presets leaves every item unchecked.
    const COLORREF current = doc ? static_cast<COLORREF>(doc->m_header.m_window.color) : kWhite;
    pCmdUI->Enable(TRUE);
    pCmdUI->SetCheck(current == BackgroundOfCommand(pCmdUI->m_nID) ? 1 : 0);
}

// ---------------------------------------------------------------- zoom presets

void CDrawingView::OnZoomPreset(UINT id) { ZoomByMenuCommand(id, nullptr); }

// Returns 1 when the id was a zoom command and 0 otherwise, with the view unchanged. A null point
// means zooming about the middle of the client area.
int CDrawingView::ZoomByMenuCommand(UINT id, const POINT* clicked) {
    for (const ZoomCommand& z : kZooms) {
        if (z.id != id) continue;
        CRect rc;
        GetClientRect(&rc);
        // Relative factors go through as they are; presets are multiplied by the scale at which
        // the design appears in true size. If that scale were 3, command 32832 would pass 12 and
        // command 32829 would still pass 2.
        const double factor = z.relative ? z.factor : z.factor * ZoomToUnitScale(g_dScreenMMPerPixel);
        const POINT at = clicked ? *clicked : rc.CenterPoint();
        ZoomAndCentreOn(at.x, at.y, factor, z.relative);
        // Recorded after the zoom, so the history receives the new view.
        RecordViewInHistory();
        return 1;
    }
    return 0;
}

// ---------------------------------------------------------------- simulated, slow and repeat displays

void CDrawingView::OnToggleSimulatedDisplay() {
    CDrawingDoc* doc = GetDrawingDoc();
    if (m_display.shadedPicture) {
        m_display.shadedPicture = 0;
        ReleaseSimulatedSample();
    } else {
        // The selection is cleared and the slow display ended before the sample is made. The wait
        // cursor lasts until the end of this branch, so it covers both the creation and the
        // refresh.
        ClearSelectionOrCurrent();
        m_display.shadedPicture = 1;
        SetSlowDisplay(0);
        CWaitCursor wait;
        if (doc) CreateSimulatedSample(static_cast<COLORREF>(doc->m_header.m_window.color), nullptr);
        RefreshSimulatedSample(0);
    }
    if (!GetSafeHwnd()) return;
    Invalidate(TRUE);
    // Runs whether the display went on or off. SendMessage returns only after the command has been
    // handled, so the zoom tool is chosen before this method ends.
    SendMessage(WM_COMMAND, CommandNumber(CommandId::ToolZoom));
}

void CDrawingView::OnUpdateToggleSimulatedDisplay(CCmdUI* pCmdUI) {
    // Starting needs stitches, no tool operation and no text being typed. Once the display is on
    // the item stays enabled regardless, so the user can always leave it.
    const bool canStart = m_cursor.m_state.total > 0 && m_nToolState == 0 && !IsTextEditingWithText();
    pCmdUI->Enable(m_display.shadedPicture || canStart);
    pCmdUI->SetCheck(m_display.shadedPicture ? 1 : 0);
}

void CDrawingView::OnSlowDisplay() {
    if (!GetSafeHwnd()) return;
    // The slow mode lasts for exactly the one repaint made here.
    SetSlowDisplay(1);
    Invalidate(TRUE);
    // Forces the paint to happen here. With Invalidate alone it would come from the message queue
    // later, after the slow mode had already been cleared.
    UpdateWindow();
    SetSlowDisplay(0);
}

void CDrawingView::OnUpdateSlowDisplay(CCmdUI* pCmdUI) {
    pCmdUI->Enable(!m_display.shadedPicture && !m_bPrinting);
    pCmdUI->SetCheck(m_display.slowDisplay ? 1 : 0);
}

void CDrawingView::OnToggleRepeatDisplay() {
    m_display.repeatDisplay = m_display.repeatDisplay ? 0 : 1;
    if (GetSafeHwnd()) Invalidate(TRUE);
}

void CDrawingView::OnUpdateToggleRepeatDisplay(CCmdUI* pCmdUI) {
    const CDrawingDoc* doc = GetDrawingDoc();
    // The -1 for a missing document fails the range test below, which stops the evaluation before
    // doc is dereferenced. Machine types 0 to 2 qualify, unless the quilting MacType is 1.
    const int kind = doc ? doc->m_output.machine.nType : -1;
    pCmdUI->Enable(kind >= 0 && kind <= 2 && doc->m_output.quilting.MacType != 1);
    pCmdUI->SetCheck(m_display.repeatDisplay ? 1 : 0);
}

void CDrawingView::OnSlowDisplaySpeed() { RunSlowDisplaySpeedCommand(*this); }

void CDrawingView::OnSimulationParams() { RunSimulationParamsCommand(*this); }

// ---------------------------------------------------------------- per-colour display

void CDrawingView::OnMonoDisplay() {
    CMainFrame* frame = GetMainFrame();
    // The user closed the window while the display stayed on: bring it back.
    if (m_display.monoDisplay && frame) {
        // This path only shows the window again and returns, so the per-colour display stays on;
        // it is toggled only when the window is visible or there is no main frame.
        CMonoColorDlg* window = frame->GetMonoColorDialog();
        if (!window || !window->IsWindowVisible()) {
            frame->ShowMonoColorDialog(0, 1, 1);
            return;
        }
    }
    m_display.monoDisplay = m_display.monoDisplay ? 0 : 1;
    if (m_display.monoDisplay) {
        if (m_display.shadedPicture) ReleaseSimulatedSample();
        // The states have to be brought up to date before the loops below look for a shown colour.
        RefreshMonoColorStates();
        // Nothing selected: the lowest used colour alone is shown.
        BYTE* states = m_display.colourStates;
        bool anyShown = false;
        for (int i = 0; i < DisplaySwitches::kColours && !anyShown; ++i)
            anyShown = states[i] == DisplaySwitches::kColourShown;
        // Runs only when the first loop found no shown colour. With colours 2 and 5 hidden and
        // none shown, colour 2 becomes shown, anyShown ends the loop and 5 stays hidden. Entries
        // in neither state are passed over.
        for (int i = 0; i < DisplaySwitches::kColours && !anyShown; ++i)
            if (states[i] == DisplaySwitches::kColourHidden) {
                states[i] = DisplaySwitches::kColourShown;
                anyShown = true;
            }
    }
    // Done for switching on and off alike, and only after the colour states are settled: the
    // simulated picture is dropped and built anew.
    if (m_display.shadedPicture) {
        ReleaseSimulatedSample();
        CWaitCursor wait;
        if (CDrawingDoc* doc = GetDrawingDoc())
            CreateSimulatedSample(static_cast<COLORREF>(doc->m_header.m_window.color), nullptr);
    }
    if (GetSafeHwnd()) Invalidate(TRUE);
    // Without a main frame the display has still been switched; only its window is left out.
    if (!frame) return;
    if (m_display.monoDisplay) frame->ShowMonoColorDialog(0, 1, 1);
    else frame->CloseMonoColorDialog();
}

void CDrawingView::OnUpdateMonoDisplay(CCmdUI* pCmdUI) {
    // Unlike the simulated display, this item is also greyed while its display is on if a tool
    // operation is running or no stitches are left.
    pCmdUI->Enable(m_cursor.m_state.total > 0 && m_nToolState == 0);
    pCmdUI->SetCheck(m_display.monoDisplay ? 1 : 0);
}

void CDrawingView::OnMonoColorWindow() {
    if (CMainFrame* frame = GetMainFrame()) frame->ShowMonoColorDialog(1, 1, 1);
}

// The window can be called up only while the per-colour display is on.
void CDrawingView::OnUpdateMonoColorWindow(CCmdUI* pCmdUI) { pCmdUI->Enable(m_display.monoDisplay ? TRUE : FALSE); }

void CDrawingView::OnObjectDisplayWindow() {
    if (CMainFrame* frame = GetMainFrame()) frame->ShowObjectDisplayDialog(1, 1);
}

void CDrawingView::OnUpdateObjectDisplayWindow(CCmdUI* pCmdUI) { pCmdUI->Enable(m_nToolState == 0); }
