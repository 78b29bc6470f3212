// The measure tool 32: a press anchors a rubber line, the moves drag its
// end and show its length, extent, angle and end point in the status bar,
// the press after the first release (or a right release, or Esc) ends it.
// The line is drawn inverted and nothing enters the design.
#include "document/drawingdoc.h"
#include "foundation/colors.h"
#include "foundation/restext.h"
#include "foundation/units.h"
#include "objects/line.h"
#include "objects/objectdispatch.h"
#include "platform/win/cwnd.h"
#include "platform/win/keystate.h"
#include "platform/win/windc.h"
#include "shell/mainframe.h"
#include "shell/mainframeshared.h"
#include "view/drawcontext.h"
#include "view/drawingview.h"
#include "view/toolids.h"
#include "view/tooltable.h"

// The tools' cursor resources (navigationtools.cpp).
int ShowToolCursorResource(int id);

namespace {

constexpr int kCursorMeasure = 181;
constexpr int kKeyEsc = 22;
constexpr int kKeySnap45 = 20;

constexpr UINT kIdAngle = 3860;         // "角度"
constexpr UINT kIdLength = 3861;        // "长度"
constexpr UINT kIdCoordinates = 3862;   // "坐标"
constexpr UINT kIdLengthShort = 4144;   // the abbreviated status keywords
constexpr UINT kIdAngleShort = 4145;
constexpr UINT kIdCoordinatesShort = 4146;

bool SamePoint(POINT a, POINT b) { return a.x == b.x && a.y == b.y; }

// Draws (or, drawn again, erases) the measuring line.
void XorMeasureLine(CDrawingView& v, CLine* line, BOOL withMarks) {
    // Both the line and the window are needed, because the client DC below is made from the
    // window.
    if (!line || !v.GetSafeHwnd()) return;
    CClientDC dc(&v);
    DrawContext ctx;
    v.PrepareDrawContext(ctx, &dc, 1, 0);
    line->DrawInput(&ctx, withMarks);
}

CString Length(double designUnits) { return FormatDisplayLength(designUnits, true); }

// "长度" L "[" dx "," dy "]" unit "," "角度" A "," "坐标" "(" x "," y ")".
CString MeasurePrompt(const CLine& line) {
    // Reads both end points without a look at the count, so the line must already hold two;
    // MeasureTrack calls it only once the line is full.
    CMainFrame* frame = GetMainFrame();
    const bool abbreviated = frame && frame->IsStatusAbbreviation();
    const POINT a = line.m_pt[0];
    const POINT b = line.m_pt[1];
    CString angle;
    // The width of five pads short numbers, so 45 degrees comes out as " 45.0" and RemoveBlanks
    // turns it into "45.0".
    angle.Format("%5.1f", line.GetAngle(FALSE, TRUE));
    RemoveBlanks(angle);
    CString text = LoadResString(abbreviated ? kIdLengthShort : kIdLength, 0);
    text += Length(line.GetLength());
    text += "[";
    // The cast makes the subtraction run in double. The extent is signed: it is negative when the
    // end lies at a smaller x than the anchor.
    text += Length(static_cast<double>(b.x) - a.x);
    text += ",";
    text += Length(static_cast<double>(b.y) - a.y);
    text += "]";
    text += GetCurrentUnitName();
    text += ",";
    text += LoadResString(abbreviated ? kIdAngleShort : kIdAngle, 0);
    text += angle;
    text += ",";
    text += LoadResString(abbreviated ? kIdCoordinatesShort : kIdCoordinates, 0);
    text += "(";
    text += Length(b.x);
    text += ",";
    text += Length(b.y);
    text += ")";
    return text;
}

}  // namespace

void CDrawingView::MeasureLButtonDown(UINT flags, int x, int y) {
    // A reference to the view's own pointer, so that the assignment of the new line below is seen
    // by the other handlers. A null pointer means that no measurement is running.
    CLine*& line = m_linePoint.line;
    if (!line) {
        EnterPointByDialog(x, y, nullptr);
        if (IsSnapped()) {
            x = m_snap.window.x;
            y = m_snap.window.y;
        }
        // A press that finds the mouse already captured by the view starts nothing.
        if (GetCapture() == this) return;
        SetCapture();
        BeginRubberBand(static_cast<int>(flags), x, y, 1);
        SetSnapHold(1);
        // Read after BeginRubberBand, which sets up the track. A snapped point wins over the
        // tracked anchor.
        const POINT start = IsSnapped() ? m_snap.design : m_track.anchorDesign;
        line = new CLine();
        CDrawingDoc* doc = GetDrawingDoc();
        const COLORREF background = doc ? static_cast<COLORREF>(doc->m_header.m_window.color) : 0;
        SetObjectColor(line, InvertColor(background), 0);
        line->AddPoint(start.x, start.y);
        line->SetNodeEditMode(1);
        // The line has one point so far, but it must be drawn now: MeasureTrack starts by drawing
        // the old state again to erase it, and without this first drawing that would leave marks
        // behind.
        XorMeasureLine(*this, line, TRUE);
        SetToolOverlayHidden(0);
        // Zero says that the line has no moving end yet, so MeasureTrack adds a point the first
        // time and replaces it afterwards.
        m_bRubberNode = 0;
        return;
    }
    // Until MeasureLButtonUp has noted the first release, further presses are ignored.
    if (!m_track.released) return;
    // With the capture lost, the press only takes it back and the measurement goes on; the next
    // press can end it.
    if (GetCapture() == this)
        EndMeasure();
    else
        SetCapture();
}

void CDrawingView::MeasureLButtonUp(UINT, int, int) {
    if (!m_linePoint.line) return;
    if (GetCapture() == this)
        m_track.released = 1;
    else
        SetCapture();
}

void CDrawingView::MeasureRButtonUp(UINT, int, int) {
    if (!m_linePoint.line) return;
    if (GetCapture() == this)
        EndMeasure();
    else
        SetCapture();
}

void CDrawingView::MeasureMouseMove(UINT flags, int x, int y) {
    SetSnapHold(1);
    CLine* line = m_linePoint.line;
    if (!line) return;
    if (GetCapture() != this) {
        SetCapture();
        return;
    }
    if (IsSnapped()) {
        x = m_snap.window.x;
        y = m_snap.window.y;
    }
    m_bOverlayScroll = 1;
    AutoScrollAtEdge(x, y, nullptr);
    m_bOverlayScroll = 0;
    // A snapped end uses the design point of the snap itself instead of converting the window
    // position.
    POINT p;
    if (IsSnapped())
        p = m_snap.design;
    else
        InputPointFromDigitizer(static_cast<int>(flags), x, y, p);
    // Ctrl can hold the direction to 45-degree steps only when the line has both ends, so the very
    // first move goes in unsnapped.
    if ((flags & MK_CONTROL) && m_bRubberNode && line->m_nCount == CLine::kMaxPoints) line->SnapPointTo45(&p);
    MeasureTrack(p.x, p.y);
}

void CDrawingView::MeasureTrack(int x, int y) {
    CLine* line = m_linePoint.line;
    const POINT p = {x, y};
    // With one point this compares against the anchor, so no end is added until the pointer leaves
    // it. Later it skips the erase and redraw when the end has not moved.
    if (!line || line->m_nCount < 1 || SamePoint(line->m_pt[line->m_nCount - 1], p)) return;
    // Drawn while the line still holds its old points, which erases it. Changing the points first
    // would leave the old line on the screen.
    XorMeasureLine(*this, line, TRUE);
    if (m_bRubberNode)
        line->SetLastPoint(x, y);
    else
        line->AddPoint(x, y);
    XorMeasureLine(*this, line, TRUE);
    m_bRubberNode = 1;
    if (line->m_nCount == CLine::kMaxPoints) SetToolPrompt(MeasurePrompt(*line));
}

void CDrawingView::MeasureKeyDown(UINT key, UINT, UINT) {
    CLine* line = m_linePoint.line;
    if (!line) return;
    if (key == VK_ESCAPE) {
        m_nKeyResult = kKeyEsc;
        EndMeasure();
        return;
    }
    // Ctrl turns the existing end at once, without waiting for a mouse move. The new end goes
    // through MeasureTrack so that the old line is erased first.
    if (key == VK_CONTROL && m_bRubberNode && line->m_nCount == CLine::kMaxPoints) {
        m_nKeyResult = kKeySnap45;
        POINT end = line->m_pt[1];
        line->SnapEndTo45(&end);
        MeasureTrack(end.x, end.y);
        ShowToolPromptNow(0);
        // MeasureKeyUp puts the end back under the pointer only while this is zero.
        m_track.tracking = 0;
    }
}

void CDrawingView::MeasureKeyUp(UINT key, UINT, UINT) {
    CLine* line = m_linePoint.line;
    if (key != VK_CONTROL || !line || line->m_nCount != CLine::kMaxPoints || !m_bRubberNode || m_track.tracking)
        return;
    // The end goes back under the pointer.
    POINT p;
    // The position goes from screen to client to design coordinates, the ones the line is stored
    // in.
    GetCursorPos(&p);
    ScreenToClient(&p);
    DeviceToDesign(p);
    MeasureTrack(p.x, p.y);
    ShowToolPromptNow(0);
}

void CDrawingView::EndMeasure() {
    // Also reached without a line; the capture and the rubber band are then still reset.
    if (GetCapture() == this) ReleaseCapture();
    if (CLine* line = m_linePoint.line) {
        XorMeasureLine(*this, line, TRUE);
        // With Shift the line stays on the screen until the next repaint.
        if (GetKeyState(VK_SHIFT) < 0) XorMeasureLine(*this, line, TRUE);
        delete line;
        // The null pointer lets the next press start a new measurement and makes the move, release
        // and key handlers return early.
        m_linePoint.line = nullptr;
    }
    m_bRubberNode = 0;
    SetToolOverlayHidden(1);
    BeginRubberBand(0, 0, 0, 0);
    if (CMainFrame* frame = GetMainFrame()) frame->m_bSuppressContextMenu = 1;
}

void RegisterMeasureToolRows() {
    ToolRow row;
    row.lButtonDown = [](CDrawingView& v, UINT f, POINT p) { v.MeasureLButtonDown(f, p.x, p.y); };
    row.lButtonUp = [](CDrawingView& v, UINT f, POINT p) { v.MeasureLButtonUp(f, p.x, p.y); };
    // The right press does nothing, since the measurement ends on the release.
    row.rButtonDown = [](CDrawingView&, UINT, POINT) {};
    row.rButtonUp = [](CDrawingView& v, UINT f, POINT p) {
        // Only a release that ends a measurement keeps the context menu away.
        const int measuring = v.m_linePoint.line ? 1 : 0;
        // The flag above is taken before this call, because the call may delete the line and clear
        // the pointer.
        v.MeasureRButtonUp(f, p.x, p.y);
        return measuring;
    };
    row.mouseMove = [](CDrawingView& v, UINT f, POINT p) { v.MeasureMouseMove(f, p.x, p.y); };
    row.keyDown = [](CDrawingView& v, UINT k, UINT r, UINT f) { v.MeasureKeyDown(k, r, f); };
    row.keyUp = [](CDrawingView& v, UINT k, UINT r, UINT f) { v.MeasureKeyUp(k, r, f); };
    row.setCursor = [](CDrawingView&, UINT) { return ShowToolCursorResource(kCursorMeasure); };
    // Puts the line into a repaint, so that the next inverted drawing in MeasureTrack or
    // EndMeasure finds something to erase.
    row.drawOverlay = [](CDrawingView& v, CDC* dc) {
        if (!v.m_linePoint.line || !dc) return;
        DrawContext ctx;
        v.PrepareDrawContext(ctx, dc, 1, 0);
        v.m_linePoint.line->DrawInput(&ctx, TRUE);
    };
    RegisterToolRow(toolid::kMeasure, row);
}
