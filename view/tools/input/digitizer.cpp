// The digitizer tablet's side in the view: command 33005 with dialog 328,
// which hands the registration steps to tool 49 (digitizertool.cpp), and
// the place of the mouse cursor for tablet moves.
#include <algorithm>
#include <cmath>

#include "document/drawingdoc.h"
#include "document/undorecord.h"
#include "foundation/devsettings.h"
#include "foundation/objectcriteria.h"
#include "foundation/restext.h"
#include "geometry/matrix.h"
#include "machine/digitizerregistration.h"
#include "platform/win/cwnd.h"
#include "platform/win/windc.h"
#include "platform/win/winmsg.h"
#include "shell/mainframe.h"
#include "ui/dialogs/digitizerdlg.h"
#include "view/drawingview.h"
#include "view/toolids.h"
#include "view/tools/input/digitizer.h"
#include "view/tools/input/digitizertool.h"

// Runs the tablet setup dialog, stores its scales and angle in the document's input mapping and
// starts the registration tool with a bit mask of the points to enter. It also turns tablet
// positions into cursor positions: MapInputPoint leads to design units and DesignToDevice on to
// the window, where a point outside is clamped to the edge and marked by an arrow cursor. While
// the registration tool is current, the mapping runs with its corrections switched off.
int ShowToolCursorResource(int id);

namespace {

constexpr UINT kIdScaleStep = 3960;  // "调整花样比例"
// A new scale at or below this is not used as a divisor; the design then keeps its size along that
// axis.
constexpr double kSmallestRatio = 0.00001;
constexpr int kTransformType = 1;

// Step bits of the registration tool.
constexpr int kDrawingSteps = 0x3;   // origin, rotation point
// Bit n stands for step n of CDigitizerTool, which tests 1 << n. 0x3C is bits 2 to 5, so four
// points are asked for.
constexpr int kMoveSteps = 0x3C;     // initial pair, target pair
constexpr int kMenuSteps = 0x1C0;    // three corners
constexpr int kScreenSteps = 0x600;  // two corners

// Edge arrows of the tablet cursor outside the window.
constexpr int kArrowTopLeft = 285, kArrowTop = 286, kArrowTopRight = 287, kArrowBottomRight = 288,
              kArrowBottomLeft = 289, kArrowBottom = 290, kArrowLeft = 291, kArrowRight = 292;

}  // namespace

// ---------------------------------------------------------------- command 33005

void CDigitizerSetup::OnDigitizerSetup() {
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    if (!doc) return;
    InputMapping& map = doc->m_inputMap;
    CSetDigitizerDlg dlg(&m_view);
    dlg.m_pView = &m_view;
    dlg.m_pDoc = doc;
    if (dlg.DoModal() != IDOK) return;
    // The dialog has written the tablet's settings.
    if (CMainFrame* frame = GetMainFrame()) frame->RestartDigitizerMonitor(g_digitizerParams.nPageType);
    if (dlg.m_bAdjustDesign && (dlg.m_dScaleAlong != map.scaleAlong || dlg.m_dScaleAcross != map.scaleAcross)) {
        // The factor is old scale over new, so the mapping must still hold the old values here:
        // going from 2 to 4 gives 0.5 and halves the design. They are overwritten only after the
        // transform.
        const double sx = dlg.m_dScaleAlong > kSmallestRatio ? map.scaleAlong / dlg.m_dScaleAlong : 1.0;
        const double sy = dlg.m_dScaleAcross > kSmallestRatio ? map.scaleAcross / dlg.m_dScaleAcross : 1.0;
        AffineMatrix scale;
        // The fixed point is the negated origin, the design point that belongs to tablet position
        // 0, 0 in the plain mapping.
        MatrixScaleAbout(scale, sx, sy, -doc->m_ptOrigin.x, -doc->m_ptOrigin.y);
        m_view.Filter().ResetObjectFilter();
        UndoContext outer;
        // The rescaling becomes an undo step with its own name; the caller's context is saved here
        // and put back afterwards.
        doc->GetUndoContext(outer);
        doc->SetUndoContext(1, kTransformType, 0);
        doc->SetUndoName(LoadResString(kIdScaleStep, 0));
        DocOpRequest request;
        request.op = DocOpRequest::kOpTransform;
        request.count = 1;
        request.pointers[0] = &scale;
        doc->FindNext(request, 0);
        doc->RestoreUndoContext(outer);
        m_view.Invalidate(FALSE);
    }
    map.scaleAlong = dlg.m_dScaleAlong;
    map.scaleAcross = dlg.m_dScaleAcross;
    map.useAngle = dlg.m_bUseAngle;
    map.angle = dlg.m_dAngle;

    // Paper 0, menu table 1 and screen area 0 give 0x3 | 0x600 = 0x603 and switch the menu off. A
    // choice other than 0 or 1 leaves its group as it was.
    int requested = 0;
    if (dlg.m_nPaper == 0) requested |= kDrawingSteps;
    else if (dlg.m_nPaper == 1) requested |= kMoveSteps;
    if (dlg.m_nMenuTable == 0) requested |= kMenuSteps;
    else if (dlg.m_nMenuTable == 1) g_digitizerRegistration.menuOn = 0;
    if (dlg.m_nScreenArea == 0) requested |= kScreenSteps;
    else if (dlg.m_nScreenArea == 1) g_digitizerRegistration.screenOn = 0;
    if (!requested) return;
    // Comes before m_nTool is overwritten, so that the tool in use until now is the one the
    // registration returns to.
    m_view.ToolFrame().PushTool();
    m_view.m_nTool = toolid::kDigitizer;
    m_view.m_nToolState = 0;
    if (auto* registration = dynamic_cast<CDigitizerTool*>(m_view.Tools().GetCurrentTool())) registration->Begin(requested);
}

// ---------------------------------------------------------------- the tablet cursor

int CDigitizerSetup::PlaceDigitizerCursor(POINT& point) {
    CMainFrame* frame = GetMainFrame();
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    POINT tablet;
    if (!frame || !doc || !frame->GetDigitizerPoint(tablet)) {
        ::GetCursorPos(&point);
        return 0;
    }
    const int corrected = m_view.m_nTool != toolid::kDigitizer ? 1 : 0;
    POINT p = tablet;
    doc->MapInputPoint(p, corrected, corrected, corrected);
    m_view.Viewport().DesignToDevice(p);
    const CSize client = m_view.ClientSize();
    // Allows one pixel beyond each edge: with a client width of 800, x from -1 to 800 counts as
    // inside, -2 is west and 801 is east.
    const int left = -1, top = -1, right = client.cx + 1, bottom = client.cy + 1;
    const bool west = p.x < left, east = p.x >= right, north = p.y < top, south = p.y >= bottom;
    int arrow = 0;
    // Corners are tested first, since a point beyond two edges would also pass the tests for a
    // single edge.
    if (north && west) arrow = kArrowTopLeft;
    else if (north && east) arrow = kArrowTopRight;
    else if (south && east) arrow = kArrowBottomRight;
    else if (south && west) arrow = kArrowBottomLeft;
    else if (north) arrow = kArrowTop;
    else if (south) arrow = kArrowBottom;
    else if (west) arrow = kArrowLeft;
    else if (east) arrow = kArrowRight;
    if (arrow) {
        // The inner max keeps the upper bound at 0 or more when the window has no width, as
        // std::clamp needs a low bound not above the high one.
        p.x = std::clamp<int>(p.x, 0, std::max<int>(0, static_cast<int>(client.cx) - 1));
        p.y = std::clamp<int>(p.y, 0, std::max<int>(0, static_cast<int>(client.cy) - 1));
        ShowToolCursorResource(arrow);
    }
    m_view.ClientToScreen(&p);
    point = p;
    return arrow ? 1 : 0;
}

void CDigitizerSetup::OnCenterDigitizerCursor() {
    CMainFrame* frame = GetMainFrame();
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    POINT tablet;
    if (!frame || !doc || !frame->GetDigitizerPoint(tablet)) return;
    const int corrected = m_view.m_nTool != toolid::kDigitizer ? 1 : 0;
    doc->MapInputPoint(tablet, corrected, corrected, corrected);
    m_view.Viewport().EnsurePointVisible(tablet.x, tablet.y, 1);
}

void CDigitizerSetup::OnUpdateCenterDigitizerCursor(CCmdUI* pCmdUI) {
    CMainFrame* frame = GetMainFrame();
    pCmdUI->Enable(frame && frame->IsDigitizerMonitorRunning());
}
