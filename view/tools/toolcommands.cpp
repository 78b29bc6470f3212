// The commands that choose the stitch-punching tools, the special shapes,
// the measure tool and stitch editing, with their update rule.
#include "shell/mainframe.h"
#include "view/drawingview.h"
#include "view/toolids.h"

namespace {

struct CommandTool {
    UINT id;
    int tool;
};
constexpr CommandTool kStitchTools[] = {
    {601, 22}, {600, 23}, {609, 24}, {606, 25}, {602, 26}, {604, 27}, {603, 28},   {607, 29},
    {605, 30}, {623, 31}, {608, 34}, {32875, 35}, {643, 43}, {644, 44}, {645, 45}, {646, 46},
    {647, 47}, {33086, 56}, {648, 48}, {649, 50}, {650, 52}, {651, 53}, {657, 55}, {519, toolid::kMeasure},
};

// Copy fill and motif fill take the current motif when their input ends.
constexpr UINT kIdCopyFill = 623;
constexpr UINT kIdMotifFill = 32875;
constexpr UINT kIdStitchEditPolygon = 624;
constexpr UINT kIdSpecialShape = 657;
constexpr int kToolSpecialShape = 55;

int StitchToolOf(UINT id) {
    for (const CommandTool& c : kStitchTools)
        if (c.id == id) return c.tool;
    return 0;
}

}  // namespace

void CDrawingView::OnStitchToolCommand(UINT id) {
    const int tool = StitchToolOf(id);
    if (!tool || m_nTool == tool) return;
    m_nTool = tool;
    UpdatePropertyBar();
}

void CDrawingView::OnUpdateStitchToolCommand(CCmdUI* pCmdUI) {
    const int tool = StitchToolOf(pCmdUI->m_nID);
    if (m_nTool != tool && m_nToolState != 0) {
        pCmdUI->Enable(FALSE);
        return;
    }
    if (pCmdUI->m_nID == kIdCopyFill || pCmdUI->m_nID == kIdMotifFill) {
        CMainFrame* frame = GetMainFrame();
        if (!frame || !frame->GetCurMotifClip()) {
            pCmdUI->Enable(FALSE);
            return;
        }
    }
    pCmdUI->Enable(TRUE);
    pCmdUI->SetCheck(m_nTool == tool ? 1 : 0);
}

void CDrawingView::OnStitchEditCommand(UINT id) {
    m_bStitchPolygonSelect = 0;
    if (m_nTool != toolid::kStitchEdit) {
        m_bStitchEditMode = 1;
        ClearBlockEndMark(1);
        m_nTool = toolid::kStitchEdit;
        UpdatePropertyBar();
        UpdateStitchInfoPane();
    }
    if (id == kIdStitchEditPolygon) m_bStitchPolygonSelect = 1;
}

void CDrawingView::OnUpdateStitchEditCommand(CCmdUI* pCmdUI) {
    if (m_nTool != toolid::kStitchEdit && m_nToolState != 0) {
        pCmdUI->Enable(FALSE);
        return;
    }
    pCmdUI->Enable(TRUE);
    const int wantPolygon = pCmdUI->m_nID == kIdStitchEditPolygon ? 1 : 0;
    pCmdUI->SetCheck(m_nTool == toolid::kStitchEdit && m_bStitchPolygonSelect == wantPolygon ? 1 : 0);
    CleanUpAfterToolChange(0);
}

void CDrawingView::OnSpecialShapeKind(UINT /*id*/) {
    // The tool first; the kind is chosen on the special-shape panel of the
    // property bar.
    SendMessage(WM_COMMAND, kIdSpecialShape);
}

void CDrawingView::OnUpdateSpecialShapeKind(CCmdUI* pCmdUI) {
    pCmdUI->Enable(m_nTool == kToolSpecialShape || m_nToolState == 0 ? TRUE : FALSE);
}
