// The measure tool 32.
#include "view/tools/navigation/measuretool.h"

#include "document/drawingdoc.h"
#include "foundation/colors.h"
#include "foundation/restext.h"
#include "foundation/units.h"
#include "objects/shapes/line.h"
#include "objects/dispatch/objectdispatch.h"
#include "platform/win/keystate.h"
#include "view/toolids.h"
#include "view/tooltable.h"

namespace {

constexpr int kCursorMeasure = 181;
// Results handed to SetKeyResult, not virtual key codes: Esc arrives as VK_ESCAPE and leaves as
// 22.
constexpr int kKeyEsc = 22;
constexpr int kKeySnap45 = 20;

constexpr UINT kIdAngle = 3860;         // "角度"
constexpr UINT kIdLength = 3861;        // "长度"
constexpr UINT kIdCoordinates = 3862;   // "坐标"
constexpr UINT kIdLengthShort = 4144;   // the abbreviated status keywords
constexpr UINT kIdAngleShort = 4145;
constexpr UINT kIdCoordinatesShort = 4146;

bool SamePoint(POINT a, POINT b) { return a.x == b.x && a.y == b.y; }

CString Length(double designUnits) { return FormatDisplayLength(designUnits, true); }

// "长度" L "[" dx "," dy "]" unit "," "角度" A "," "坐标" "(" x "," y ")".
CString MeasurePrompt(const CLine& line, bool abbreviated) {
    // Both points must exist; Prompt() checks the count before it calls here. From (0,0) to
    // (300,400) the text gives the length of 500 design units, the offsets of 300 and 400, and
    // (300,400) as the coordinates, which are those of the end point.
    const POINT a = line.m_pt[0];
    const POINT b = line.m_pt[1];
    CString angle;
    // The width of 5 pads a short angle, so 45 comes out as " 45.0" and RemoveBlanks makes it
    // "45.0".
    angle.Format("%5.1f", line.GetAngle(FALSE, TRUE));
    RemoveBlanks(angle);
    CString text = LoadResString(abbreviated ? kIdLengthShort : kIdLength, 0);
    text += Length(line.GetLength());
    text += "[";
    // Widened before the subtraction, so far apart points cannot overflow the integer difference.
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

CMeasureTool::CMeasureTool(CToolContext& context) : CTool(context) {}

CMeasureTool::~CMeasureTool() = default;

// Works as a toggle: the XOR drawing shows the line on one call and removes it on the next. Calls
// must therefore pair up, with the line's points unchanged between showing and removing.
void CMeasureTool::DrawLine() {
    if (!m_line) return;
    CLine* line = m_line.get();
    m_ctx.DrawOverlay([line](DrawContext* dc) { line->DrawInput(dc, TRUE); });
}

void CMeasureTool::OnPress(UINT flags, POINT client) {
    if (m_step == Step::Idle) {
        POINT design;
        m_ctx.PressPoint(flags, client, nullptr, design);
        // A tool that kept the pointer (a navigation just ended) takes the
        // press as the pointer's way back.
        if (m_ctx.HasCapture()) return;
        OnPoint(Step::Idle, design);
        return;
    }
    if (m_step != Step::Measuring) return;
    // The second press ends the measurement only while the pointer is held; otherwise it just
    // takes the capture back and the line stays. The point passed is a dummy, as this step ignores
    // it.
    if (m_ctx.HasCapture())
        OnPoint(Step::Measuring, {0, 0});
    else
        m_ctx.Capture();
}

void CMeasureTool::OnPoint(Step step, POINT design) {
    // A caller's step that no longer matches the current one is dropped.
    if (step != m_step) return;
    if (step == Step::Measuring) {
        End();
        return;
    }
    if (step != Step::Idle) return;
    m_ctx.Capture();
    m_ctx.HoldSnap();
    m_line = std::make_unique<CLine>();
    CDrawingDoc* doc = m_ctx.Document();
    const COLORREF background = doc ? static_cast<COLORREF>(doc->m_header.m_window.color) : 0;
    SetObjectColor(m_line.get(), InvertColor(background), 0);
    m_line->AddPoint(design.x, design.y);
    m_line->SetNodeEditMode(1);
    DrawLine();
    m_ctx.ShowOverlay(true);
    m_rubberEnd = false;
    m_step = Step::Anchored;
}

// The first release after the starting press moves Anchored to Measuring, and only then can a
// press end the line. If the capture was lost, the step stays as it is until a later release.
void CMeasureTool::OnRelease(UINT, POINT) {
    if (!m_line) return;
    if (m_ctx.HasCapture())
        m_step = Step::Measuring;
    else
        m_ctx.Capture();
}

int CMeasureTool::OnRightRelease(UINT, POINT) {
    // Only a release that ends a measurement keeps the context menu away.
    if (!m_line) return 0;
    if (m_ctx.HasCapture())
        End();
    else
        m_ctx.Capture();
    return 1;
}

void CMeasureTool::OnMove(UINT flags, POINT client) {
    m_ctx.HoldSnap();
    if (!m_line) return;
    if (!m_ctx.HasCapture()) {
        m_ctx.Capture();
        return;
    }
    POINT design;
    POINT snappedClient;
    const bool snapped = m_ctx.Snapped(design, snappedClient);
    if (snapped) client = snappedClient;
    m_ctx.AutoScroll(client);
    // Converted after AutoScroll, so a scroll made there is already counted; a snapped point is in
    // design units already.
    if (!snapped) design = m_ctx.ToDesign(flags, client);
    if ((flags & MK_CONTROL) && m_rubberEnd && m_line->m_nCount == CLine::kMaxPoints) m_line->SnapPointTo45(&design);
    Track(design);
}

// Moves the free end. With a start at (0,0), a move to (0,0) does nothing, (300,400) adds the
// second point, and (300,500) then replaces it, so the count never passes two here. The old line
// is drawn away before its points change, since XOR removes only what matches.
void CMeasureTool::Track(POINT design) {
    CLine* line = m_line.get();
    if (!line || line->m_nCount < 1 || SamePoint(line->m_pt[line->m_nCount - 1], design)) return;
    DrawLine();
    if (m_rubberEnd)
        line->SetLastPoint(design.x, design.y);
    else
        line->AddPoint(design.x, design.y);
    DrawLine();
    m_rubberEnd = true;
    if (line->m_nCount == CLine::kMaxPoints) m_ctx.SetPrompt(Prompt());
}

CString CMeasureTool::Prompt() const {
    if (!m_line || m_line->m_nCount != CLine::kMaxPoints) return CString();
    return MeasurePrompt(*m_line, m_ctx.AbbreviatedPrompts());
}

void CMeasureTool::OnKeyDown(UINT key, UINT, UINT) {
    if (!m_line) return;
    if (key == VK_ESCAPE) {
        m_ctx.SetKeyResult(kKeyEsc);
        End();
        return;
    }
    if (key == VK_CONTROL && m_rubberEnd && m_line->m_nCount == CLine::kMaxPoints) {
        m_ctx.SetKeyResult(kKeySnap45);
        // Snapped on a copy: Track still needs the old end in the line to erase it.
        POINT end = m_line->m_pt[1];
        m_line->SnapEndTo45(&end);
        Track(end);
        m_ctx.ShowPromptNow();
    }
}

void CMeasureTool::OnKeyUp(UINT key, UINT, UINT) {
    if (key != VK_CONTROL || !m_line || m_line->m_nCount != CLine::kMaxPoints || !m_rubberEnd) return;
    // The end goes back under the pointer.
    Track(m_ctx.PointerDesign());
    m_ctx.ShowPromptNow();
}

void CMeasureTool::End() {
    m_ctx.ReleaseCapture();
    if (m_line) {
        // Erases the line, so it must come before the reset.
        DrawLine();
        // With Shift the line stays on the screen until the next repaint.
        if (GetKeyState(VK_SHIFT) < 0) DrawLine();
        m_line.reset();
    }
    m_rubberEnd = false;
    m_step = Step::Idle;
    m_ctx.ShowOverlay(false);
    m_ctx.KeepContextMenuAway();
}

void CMeasureTool::Cancel() {
    if (!m_line) return;
    // The line may no longer be where it was drawn: a repaint takes it away.
    m_line.reset();
    m_rubberEnd = false;
    m_step = Step::Idle;
    m_ctx.ReleaseCapture();
    m_ctx.ShowOverlay(false);
    m_ctx.Refresh();
}

// A repaint wipes the XOR line; drawing it once here puts it back, so the next DrawLine erases it
// correctly.
void CMeasureTool::PaintOverlay(CDC* dc) {
    if (!m_line || !dc) return;
    CLine* line = m_line.get();
    m_ctx.DrawOverlay([line](DrawContext* ctx) { line->DrawInput(ctx, TRUE); }, dc);
}

int CMeasureTool::SetCursor() { return m_ctx.ShowCursor(kCursorMeasure); }

void RegisterMeasureTool() {
    RegisterToolClass(toolid::kMeasure, [](CToolContext& context) -> std::unique_ptr<CTool> {
        return std::make_unique<CMeasureTool>(context);
    });
}
