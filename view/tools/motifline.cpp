// The reference line of a new motif: after "复制到小花样剪贴板" answered
// Yes the pick tool (sub-state 10004, the selected objects) or the
// stitch-editing tool (10025, the marked stitches) takes a two-point line
// through the line input, whose finished line stays with the view. A line
// long enough to see makes the motif, which is named and appended to the
// motif clipboard; Esc, a short line or the right button without a line
// end the sub-state without one.
#include "foundation/restext.h"
#include "library/motif.h"
#include "objects/line.h"
#include "platform/win/cwnd.h"
#include "platform/win/windc.h"
#include "shell/mainframe.h"
#include "shell/mainframeshared.h"
#include "view/drawcontext.h"
#include "view/drawingview.h"
#include "view/toolids.h"
#include "view/tools/linetools.h"

int ShowToolCursorResource(int id);

namespace {

constexpr int kStateMotifOfSelection = 10004;
constexpr int kStateMotifOfRange = 10025;
constexpr int kModeMotifOfSelection = 5;
constexpr int kModeMotifOfRange = 6;
constexpr int kResultNone = 0;
constexpr int kResultDone = 2;
constexpr int kResultGoesOn = 3;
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

// The line input's mode for the sub-state; 0 for any other sub-state.
int LineModeOf(int state) {
    if (state == kStateMotifOfSelection) return kModeMotifOfSelection;
    if (state == kStateMotifOfRange) return kModeMotifOfRange;
    return 0;
}

bool EndsInput(int result) { return result != kResultNone && result != kResultGoesOn; }

}  // namespace

void CDrawingView::MotifLineLButtonDown(UINT flags, int x, int y) {
    const int mode = LineModeOf(m_nToolState);
    if (!mode) return;
    const bool started = LinePoint().Line() == nullptr;
    LinePoint().LineLButtonDown(flags, x, y, mode);
    if (started && LinePoint().Line()) ShowStatusMessage(LoadResString(kIdSecondReferencePoint, 0), 0);
}

void CDrawingView::MotifLineLButtonUp(UINT flags, int x, int y) {
    const int mode = LineModeOf(m_nToolState);
    if (!mode) return;
    // The end point follows the mouse until a press fixes it.
    const CLinePointTool& input = LinePoint();
    if (input.Line() && input.RubberEnd() && input.Released()) return;
    const int result = LinePoint().LineLButtonUp(flags, x, y, mode, nullptr);
    if (EndsInput(result)) EndMotifLineInput(result == kResultDone ? 0 : 1);
}

void CDrawingView::MotifLineRButtonDown(UINT flags, int x, int y) {
    if (LineModeOf(m_nToolState)) OnNodeInputEventNoOp(flags, x, y);
}

void CDrawingView::MotifLineRButtonUp(UINT flags, int x, int y) {
    const int mode = LineModeOf(m_nToolState);
    if (!mode) return;
    const int result = LinePoint().LineRButtonUp(flags, x, y, mode, nullptr);
    EndMotifLineInput(result == kResultDone ? 0 : 1);
    if (CMainFrame* frame = GetMainFrame()) frame->m_bSuppressContextMenu = 1;
}

void CDrawingView::MotifLineMouseMove(UINT flags, int x, int y) {
    const int mode = LineModeOf(m_nToolState);
    if (!mode) return;
    LinePoint().LineMouseMove(flags, x, y, mode);
    if (!LinePoint().Line()) return;
    POINT at;
    InputPointFromDigitizer(static_cast<int>(flags), x, y, at);
    SetToolPromptAt(LoadResString(kIdSecondReferencePoint, 0), at.x, at.y);
}

void CDrawingView::MotifLineKeyDown(UINT key, UINT, UINT) {
    const int mode = LineModeOf(m_nToolState);
    if (!mode) return;
    if (key == kKeyZ) {
        BeginTemporaryNavigation(kCursorMotifLine, kKeyNavigation, 0);
        return;
    }
    const int result = LinePoint().LineKeyDown(key, mode, nullptr);
    if (key == VK_ESCAPE || EndsInput(result)) {
        // Esc is this input's, also before the line has a point.
        if (key == VK_ESCAPE && m_nKeyResult == 0) m_nKeyResult = kKeyEsc;
        EndMotifLineInput(result == kResultDone ? 0 : 1);
    }
}

void CDrawingView::MotifLineKeyUp(UINT key, UINT, UINT) {
    const int mode = LineModeOf(m_nToolState);
    if (!mode || key == kKeyZ) return;
    const int result = LinePoint().LineKeyUp(key, mode);
    if (key == VK_ESCAPE || EndsInput(result)) EndMotifLineInput(result == kResultDone ? 0 : 1);
}

void CDrawingView::EndMotifLineInput(int cancel) {
    const int state = m_nToolState;
    CLine* line = LinePoint().TakeLine();
    CMotif* motif = nullptr;
    if (line) {
        // The line was drawn by XOR; drawn again it goes.
        if (GetSafeHwnd()) {
            CClientDC dc(this);
            DrawContext ctx;
            PrepareDrawContext(ctx, &dc, 1, 0);
            line->DrawInput(&ctx, TRUE);
        }
        if (!cancel && line->m_nCount == CLine::kMaxPoints) {
            const POINT reference[2] = {line->m_pt[0], line->m_pt[1]};
            POINT a = reference[0];
            POINT b = reference[1];
            DesignToDevice(a);
            DesignToDevice(b);
            if (!IsTinyDrag(a, b)) {
                if (state == kStateMotifOfSelection) {
                    motif = MakeMotifFromSelection(kMotifKindEnteredLine, reference, 1);
                } else if (state == kStateMotifOfRange) {
                    POINT range[2] = {reference[0], reference[1]};
                    motif = m_cursor.CreateMotifFromRange(range, kMotifKindEnteredLine);
                }
            }
        }
    }
    delete line;
    InitTrackState(m_track, 0, 0, 0, 0);
    ShowToolCursorResource(m_nTool == toolid::kStitchEdit ? kCursorStitchEdit
                           : m_nTool == toolid::kNodeEdit ? kCursorNodeEdit
                                                          : kCursorPick);
    m_nToolState = 0;
    SetToolOverlayHidden(1);
    if (GetCapture() == this) ReleaseCapture();
    // The name is asked once the input has ended, with the mouse free.
    if (motif) NameMotifAndAddToClipboard(motif);
}
