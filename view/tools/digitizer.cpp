// The digitizer tablet's side in the view: command 33005 with dialog 328,
// the registration tool 49 that takes the registration points one step
// after the other, and the place of the mouse cursor for tablet moves.
// Registration points are kept in tablet units, as the document's input
// mapping compares them with tablet positions.
#include <algorithm>
#include <cmath>

#include "document/drawingdoc.h"
#include "document/undorecord.h"
#include "foundation/devsettings.h"
#include "foundation/objectcriteria.h"
#include "foundation/restext.h"
#include "foundation/units.h"
#include "geometry/matrix.h"
#include "machine/digitizerregistration.h"
#include "platform/win/cwnd.h"
#include "platform/win/windc.h"
#include "platform/win/winmsg.h"
#include "shell/mainframe.h"
#include "ui/digitizerdlg.h"
#include "view/drawingview.h"
#include "view/toolids.h"
#include "view/tooltable.h"

int ShowToolCursorResource(int id);

namespace {

constexpr int kKeyCancelled = 22;
constexpr UINT kIdScaleStep = 3960;       // "调整花样比例"
constexpr UINT kIdFirstStepPrompt = 3845;  // "输入图纸原点", then one per step
constexpr int kFirstStepCursor = 295;
constexpr int kIdleCursor = 284;
constexpr int kStepCount = 11;
constexpr double kSmallestRatio = 0.00001;
constexpr int kTransformType = 1;
constexpr int kMarkColour = 255;

// Step bits.
constexpr int kDrawingSteps = 0x3;     // origin, rotation point
constexpr int kMoveSteps = 0x3C;       // initial pair, target pair
constexpr int kMenuSteps = 0x1C0;      // three corners
constexpr int kScreenSteps = 0x600;    // two corners
constexpr int kStepOrigin = 0, kStepRotation = 1, kStepInitial1 = 2, kStepInitial2 = 3, kStepTarget1 = 4,
              kStepTarget2 = 5, kStepMenu1 = 6, kStepMenu2 = 7, kStepMenu3 = 8, kStepScreen1 = 9, kStepScreen2 = 10;

// Edge arrows of the tablet cursor outside the window.
constexpr int kArrowTopLeft = 285, kArrowTop = 286, kArrowTopRight = 287, kArrowBottomRight = 288,
              kArrowBottomLeft = 289, kArrowBottom = 290, kArrowLeft = 291, kArrowRight = 292;

int LowestBit(int mask) {
    for (int i = 0; i < kStepCount; ++i)
        if (mask & (1 << i)) return i;
    return -1;
}

// Design units back to tablet units, the inverse of the plain mapping.
POINT DesignToTablet(const CDrawingDoc& doc, POINT design) {
    const double f = UnitRatio(g_digitizerParams.unit, kUnitDesign);
    if (f <= 0.0) return design;
    return {RoundToNearest((design.x + doc.m_ptOrigin.x) / f), RoundToNearest((design.y + doc.m_ptOrigin.y) / f)};
}

POINT TabletToDesignPlain(const CDrawingDoc& doc, POINT tablet) {
    POINT p = tablet;
    doc.MapInputPoint(p, 0, 0, 0);
    return p;
}

}  // namespace

// ---------------------------------------------------------------- command 33005

void CDrawingView::OnDigitizerSetup() {
    CDrawingDoc* doc = GetDrawingDoc();
    if (!doc) return;
    InputMapping& map = doc->m_inputMap;
    CDigitizerSetupDlg dlg(this);
    dlg.m_nTabletSize = g_digitizerParams.nPageType;
    dlg.m_dRatioAlong = map.scaleAlong;
    dlg.m_dRatioAcross = map.scaleAcross;
    dlg.m_bUseAngle = map.useAngle;
    dlg.m_dAngle = map.angle;
    if (dlg.DoModal() != IDOK) return;
    if (CMainFrame* frame = GetMainFrame()) frame->RestartDigitizerMonitor(dlg.m_nTabletSize);
    g_digitizerParams.nPageType = dlg.m_nTabletSize;
    if (dlg.m_bFitDesign && (dlg.m_dRatioAlong != map.scaleAlong || dlg.m_dRatioAcross != map.scaleAcross)) {
        const double sx = dlg.m_dRatioAlong > kSmallestRatio ? map.scaleAlong / dlg.m_dRatioAlong : 1.0;
        const double sy = dlg.m_dRatioAcross > kSmallestRatio ? map.scaleAcross / dlg.m_dRatioAcross : 1.0;
        AffineMatrix scale;
        MatrixScaleAbout(scale, sx, sy, -doc->m_ptOrigin.x, -doc->m_ptOrigin.y);
        ResetObjectFilter();
        UndoContext outer;
        doc->GetUndoContext(outer);
        doc->SetUndoContext(1, kTransformType, 0);
        doc->SetUndoName(LoadResString(kIdScaleStep, 0));
        DocOpRequest request;
        request.op = DocOpRequest::kOpTransform;
        request.count = 1;
        request.pointers[0] = &scale;
        doc->FindNext(request, 0);
        doc->RestoreUndoContext(outer);
        Invalidate(FALSE);
    }
    map.scaleAlong = dlg.m_dRatioAlong;
    map.scaleAcross = dlg.m_dRatioAcross;
    map.useAngle = dlg.m_bUseAngle;
    map.angle = dlg.m_dAngle;

    int requested = 0;
    if (dlg.m_nDrawing == 0) requested |= kDrawingSteps;
    else if (dlg.m_nDrawing == 1) requested |= kMoveSteps;
    if (dlg.m_nMenu == 0) requested |= kMenuSteps;
    else if (dlg.m_nMenu == 1) g_digitizerRegistration.menuOn = 0;
    if (dlg.m_nScreen == 0) requested |= kScreenSteps;
    else if (dlg.m_nScreen == 1) g_digitizerRegistration.screenOn = 0;
    m_nDigitizerRequested = m_nDigitizerPending = requested;
    if (!requested) return;
    if (GetSafeHwnd()) SetCapture();
    SetDigitizerStepCursor();
    BeginRubberBand(0, 0, 0, 0);
    PushTool();
    m_nTool = toolid::kDigitizer;
    m_nToolState = 0;
}

int CDrawingView::SetDigitizerStepCursor() {
    const int step = LowestBit(m_nDigitizerPending);
    return ShowToolCursorResource(step >= 0 ? kFirstStepCursor + step : kIdleCursor);
}

// ---------------------------------------------------------------- tool 49

void CDrawingView::DigitizerLButtonDown(UINT nFlags, int x, int y) {
    if (GetCapture() != this) {
        if (!m_nDigitizerPending) return;
        SetCapture();
    }
    EnterPointByDialog(x, y, nullptr);
    DigitizerStep(nFlags, x, y, 0);
}

void CDrawingView::DigitizerKeyDown(UINT nChar, UINT, UINT) {
    if (nChar != VK_ESCAPE) return;
    m_nKeyResult = kKeyCancelled;
    DigitizerStep(0, m_ptMouse.x, m_ptMouse.y, 1);
}

void CDrawingView::DigitizerMouseMove(UINT nFlags, int x, int y) {
    SetSnapHold(1);
    if (GetCapture() != this) {
        if (!m_nDigitizerPending) return;
        SetCapture();
    }
    if (IsSnapped()) {
        x = m_snap.window.x;
        y = m_snap.window.y;
    }
    if (!m_track.shown) {
        Invalidate(FALSE);
        UpdateWindow();
        SetDigitizerStepCursor();
        m_track.shown = 1;
    } else {
        DrawDigitizerMarks(0);
        POINT d;
        if (IsSnapped()) d = m_snap.design;
        else InputPointFromDigitizer(static_cast<int>(nFlags), x, y, d);
        SIZE scrolled = {0, 0};
        if (AutoScrollAtEdge(x, y, &scrolled)) {
            m_track.anchorWindow.x -= scrolled.cx;
            m_track.anchorWindow.y -= scrolled.cy;
        }
        m_track.currentDesign = m_track.previousDesign = d;
        m_track.currentWindow = m_track.previousWindow = {x, y};
    }
    DrawDigitizerMarks(0);
    const int step = LowestBit(m_nDigitizerPending);
    if (step >= 0)
        SetToolPromptAt(LoadResString(kIdFirstStepPrompt + static_cast<UINT>(step), 0), m_track.previousDesign.x,
                        m_track.previousDesign.y);
}

void CDrawingView::DigitizerStep(UINT nFlags, int x, int y, int cancel) {
    auto finish = [this] {
        if (GetCapture() == this) ReleaseCapture();
        BeginRubberBand(0, 0, 0, 0);
        PopTool();
    };
    if (!m_nDigitizerPending) {
        finish();
        return;
    }
    if (m_track.shown) DrawDigitizerMarks(0);
    CDrawingDoc* doc = GetDrawingDoc();
    if (cancel || !doc) {
        m_nDigitizerRequested = m_nDigitizerPending = 0;
        finish();
        return;
    }
    // The point in tablet units: the tablet's own position for a tablet
    // event, else the snapped or converted window point taken back.
    POINT tablet = {0, 0};
    CMainFrame* frame = (nFlags & kDigitizerFlag) ? GetMainFrame() : nullptr;
    if (IsSnapped()) {
        tablet = DesignToTablet(*doc, m_snap.design);
    } else if (!(frame && frame->GetDigitizerPoint(tablet))) {
        POINT d = {x, y};
        DeviceToDesign(d);
        tablet = DesignToTablet(*doc, d);
    }
    const int step = LowestBit(m_nDigitizerPending);
    m_digitizerPoints[step] = tablet;
    m_nDigitizerPending &= ~(1 << step);
    if (m_nDigitizerPending) {
        DrawDigitizerMarks(1);
        SetDigitizerStepCursor();
        const int next = LowestBit(m_nDigitizerPending);
        const POINT at = TabletToDesignPlain(*doc, tablet);
        SetToolPromptAt(LoadResString(kIdFirstStepPrompt + static_cast<UINT>(next), 0), at.x, at.y);
        return;
    }
    const POINT* p = m_digitizerPoints;
    InputMapping& map = doc->m_inputMap;
    const int requested = m_nDigitizerRequested;
    if (requested & (1 << kStepOrigin)) {
        map.refPoints[2] = p[kStepOrigin];
        map.refPoints[3] = p[kStepRotation];
        const RECT& extent = doc->m_header.m_rcExtent;
        const bool empty = extent.right <= extent.left || extent.bottom <= extent.top;
        if (!map.registered || empty) {
            map.refPoints[0] = p[kStepOrigin];
            map.refPoints[1] = p[kStepRotation];
            map.registered = 1;
        }
    } else if (requested & (1 << kStepInitial1)) {
        AffineMatrix m;
        MatrixFromPointPairs(m, p[kStepTarget1].x, p[kStepTarget1].y, p[kStepTarget2].x, p[kStepTarget2].y,
                             p[kStepInitial1].x, p[kStepInitial1].y, p[kStepInitial2].x, p[kStepInitial2].y);
        TransformPoint(map.refPoints[2], m);
        TransformPoint(map.refPoints[3], m);
    }
    if (requested & (1 << kStepMenu1)) {
        g_digitizerRegistration.menuOn = 1;
        g_digitizerRegistration.menuTopLeft = p[kStepMenu1];
        g_digitizerRegistration.menuBottomLeft = p[kStepMenu2];
        g_digitizerRegistration.menuBottomRight = p[kStepMenu3];
    }
    if (requested & (1 << kStepScreen1)) {
        g_digitizerRegistration.screenOn = 1;
        g_digitizerRegistration.screenTopLeft = p[kStepScreen1];
        g_digitizerRegistration.screenBottomRight = p[kStepScreen2];
    }
    m_nDigitizerRequested = 0;
    finish();
}

void CDrawingView::DrawDigitizerMarks(int flag) {
    CDrawingDoc* doc = GetDrawingDoc();
    if (!m_nDigitizerPending || !doc || !GetSafeHwnd()) return;
    CClientDC dc(this);
    const int done = m_nDigitizerRequested & ~m_nDigitizerPending;
    const POINT mouse = m_track.previousDesign;
    auto at = [&](int step) { return TabletToDesignPlain(*doc, m_digitizerPoints[step]); };
    auto has = [&](int step) { return (done & (1 << step)) != 0; };
    // A line from a stored first point to the stored second one (drawn only
    // with flag) or to the mouse while the second is pending.
    auto pair = [&](int first, int second) {
        if (!has(first)) return;
        const POINT a = at(first);
        if (has(second)) {
            if (!flag) return;
            const POINT b = at(second);
            XorLine(&dc, 1, a.x, a.y, b.x, b.y, 0, 0);
        } else {
            XorLine(&dc, 1, a.x, a.y, mouse.x, mouse.y, 0, 0);
        }
    };
    (void)kMarkColour;
    pair(kStepOrigin, kStepRotation);
    pair(kStepInitial1, kStepInitial2);
    pair(kStepTarget1, kStepTarget2);
    if (has(kStepMenu1) && !has(kStepMenu2)) pair(kStepMenu1, kStepMenu2);
    if (has(kStepMenu2)) {
        const POINT a = at(kStepMenu1), b = at(kStepMenu2);
        const POINT c = has(kStepMenu3) ? at(kStepMenu3) : mouse;
        if (!has(kStepMenu3) || flag) {
            const POINT quad[4] = {a, b, c, {a.x + c.x - b.x, a.y + c.y - b.y}};
            XorQuadFrame(&dc, 1, quad, 0, 0);
        }
    }
    if (has(kStepScreen1) && (!has(kStepScreen2) || flag)) {
        const POINT a = at(kStepScreen1);
        const POINT b = has(kStepScreen2) ? at(kStepScreen2) : mouse;
        DrawXorFrame(&dc, 1, a.x, a.y, b.x, b.y, 0);
    }
}

// ---------------------------------------------------------------- the tablet cursor

int CDrawingView::PlaceDigitizerCursor(POINT& point) {
    CMainFrame* frame = GetMainFrame();
    CDrawingDoc* doc = GetDrawingDoc();
    POINT tablet;
    if (!frame || !doc || !frame->GetDigitizerPoint(tablet)) {
        ::GetCursorPos(&point);
        return 0;
    }
    const int corrected = m_nTool != toolid::kDigitizer ? 1 : 0;
    POINT p = tablet;
    doc->MapInputPoint(p, corrected, corrected, corrected);
    DesignToDevice(p);
    const CSize client = ClientSize();
    const int left = -1, top = -1, right = client.cx + 1, bottom = client.cy + 1;
    const bool west = p.x < left, east = p.x >= right, north = p.y < top, south = p.y >= bottom;
    int arrow = 0;
    if (north && west) arrow = kArrowTopLeft;
    else if (north && east) arrow = kArrowTopRight;
    else if (south && east) arrow = kArrowBottomRight;
    else if (south && west) arrow = kArrowBottomLeft;
    else if (north) arrow = kArrowTop;
    else if (south) arrow = kArrowBottom;
    else if (west) arrow = kArrowLeft;
    else if (east) arrow = kArrowRight;
    if (arrow) {
        p.x = std::clamp<int>(p.x, 0, std::max<int>(0, static_cast<int>(client.cx) - 1));
        p.y = std::clamp<int>(p.y, 0, std::max<int>(0, static_cast<int>(client.cy) - 1));
        ShowToolCursorResource(arrow);
    }
    ClientToScreen(&p);
    point = p;
    return arrow ? 1 : 0;
}

void CDrawingView::OnCenterDigitizerCursor() {
    CMainFrame* frame = GetMainFrame();
    CDrawingDoc* doc = GetDrawingDoc();
    POINT tablet;
    if (!frame || !doc || !frame->GetDigitizerPoint(tablet)) return;
    const int corrected = m_nTool != toolid::kDigitizer ? 1 : 0;
    doc->MapInputPoint(tablet, corrected, corrected, corrected);
    EnsurePointVisible(tablet.x, tablet.y, 1);
}

void CDrawingView::OnUpdateCenterDigitizerCursor(CCmdUI* pCmdUI) {
    CMainFrame* frame = GetMainFrame();
    pCmdUI->Enable(frame && frame->IsDigitizerMonitorRunning());
}

// ---------------------------------------------------------------- row

void RegisterDigitizerToolRows() {
    ToolRow row;
    row.lButtonDown = [](CDrawingView& v, UINT f, POINT p) { v.DigitizerLButtonDown(f, p.x, p.y); };
    row.mouseMove = [](CDrawingView& v, UINT f, POINT p) { v.DigitizerMouseMove(f, p.x, p.y); };
    row.keyDown = [](CDrawingView& v, UINT k, UINT r, UINT f) { v.DigitizerKeyDown(k, r, f); };
    row.rButtonUp = [](CDrawingView&, UINT, POINT) { return 1; };
    row.setCursor = [](CDrawingView& v, UINT) { return v.SetDigitizerStepCursor(); };
    RegisterToolRow(toolid::kDigitizer, row);
}
