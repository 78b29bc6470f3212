// The reference line of a new motif, taken through the line input in the
// sub-state of the pick or stitch-editing tool.
#include "view/tools/placement/motifline.h"

#include "foundation/restext.h"
#include "objects/shapes/line.h"
#include "platform/win/winmsg.h"
#include "view/toolids.h"

namespace {

constexpr int kStateMotifOfSelection = 10004;
constexpr int kStateMotifOfRange = 10025;
// A reference line entered by hand serves copy fills.
constexpr int kMotifKindEnteredLine = 1;

constexpr UINT kIdSecondReferencePoint = 3866;  // "输入小花样参考线第二点"
constexpr int kCursorMotifLine = 187;
constexpr int kCursorPick = 151;
constexpr int kCursorNodeEdit = 152;
constexpr int kCursorStitchEdit = 182;
constexpr int kKeyEsc = 13;
constexpr int kKeyNavigation = 16;
constexpr UINT kKeyZ = 'Z';

bool EndsInput(int result) {
    return result != CLinePointTool::kResultNone && result != CLinePointTool::kResultGoesOn;
}

}  // namespace

int CMotifLineTool::Mode() const {
    switch (m_ctx.ToolSubState()) {
    case kStateMotifOfSelection: return kModeMotifOfSelection;
    case kStateMotifOfRange: return kModeMotifOfRange;
    default: return 0;
    }
}

void CMotifLineTool::OnPress(UINT flags, POINT client) {
    const int mode = Mode();
    if (!mode) return;
    const bool started = Line() == nullptr;
    LineLButtonDown(flags, client.x, client.y, mode);
    if (started && Line()) m_ctx.ShowStatus(LoadResString(kIdSecondReferencePoint, 0));
}

void CMotifLineTool::OnRelease(UINT flags, POINT client) {
    const int mode = Mode();
    if (!mode) return;
    // The end point follows the pointer until a press fixes it.
    if (Line() && RubberEnd() && Released()) return;
    const int result = LineLButtonUp(flags, client.x, client.y, mode, nullptr);
    if (EndsInput(result)) End(result != kResultDone);
}

int CMotifLineTool::OnRightRelease(UINT flags, POINT client) {
    const int mode = Mode();
    if (!mode) return 0;
    const int result = LineRButtonUp(flags, client.x, client.y, mode, nullptr);
    End(result != kResultDone);
    m_ctx.KeepContextMenuAway();
    return 1;
}

void CMotifLineTool::OnMove(UINT flags, POINT client) {
    const int mode = Mode();
    if (!mode) return;
    LineMouseMove(flags, client.x, client.y, mode);
    if (!Line()) return;
    m_ctx.SetPromptAt(LoadResString(kIdSecondReferencePoint, 0), m_ctx.ToDesign(flags, client));
}

void CMotifLineTool::OnKeyDown(UINT key, UINT, UINT) {
    const int mode = Mode();
    if (!mode) return;
    if (key == kKeyZ) {
        m_ctx.NavigateInBetween(kCursorMotifLine, kKeyNavigation);
        return;
    }
    const int result = LineKeyDown(key, mode, nullptr);
    if (key == VK_ESCAPE || EndsInput(result)) {
        // Esc is this input's, also before the line has a point.
        if (key == VK_ESCAPE && m_ctx.KeyResult() == 0) m_ctx.SetKeyResult(kKeyEsc);
        End(result != kResultDone);
    }
}

void CMotifLineTool::OnKeyUp(UINT key, UINT, UINT) {
    const int mode = Mode();
    if (!mode || key == kKeyZ) return;
    const int result = LineKeyUp(key, mode);
    if (key == VK_ESCAPE || EndsInput(result)) End(result != kResultDone);
}

void CMotifLineTool::End(bool cancel) {
    const int mode = Mode();
    CLine* line = TakeLine();
    CMotif* motif = nullptr;
    if (line) {
        // The line was drawn inverted; drawn again it goes.
        XorLine(line);
        if (!cancel && mode && line->m_nCount == CLine::kMaxPoints) {
            const POINT reference[2] = {line->m_pt[0], line->m_pt[1]};
            if (!m_ctx.IsTinyDrag(m_ctx.ToClient(reference[0]), m_ctx.ToClient(reference[1])))
                motif = m_ctx.MakeMotif(mode == kModeMotifOfSelection, reference, kMotifKindEnteredLine);
        }
    }
    delete line;
    const int tool = m_ctx.ToolId();
    m_ctx.ShowCursor(tool == toolid::kStitchEdit ? kCursorStitchEdit
                     : tool == toolid::kNodeEdit ? kCursorNodeEdit
                                                 : kCursorPick);
    m_ctx.EndToolSubState();
    m_ctx.ShowOverlay(false);
    if (m_ctx.HasCapture()) m_ctx.ReleaseCapture();
    // The name is asked once the input has ended, with the pointer free.
    if (motif) m_ctx.AddMotifToClipboard(motif);
}
