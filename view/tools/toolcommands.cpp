// The commands that choose the stitch-punching tools, the special shapes,
// the measure tool and stitch editing, with their update rule.
#include "shell/mainframe.h"
#include "stitchobjects/shapes/specialshape.h"
#include "ui/bars/propertybar.h"
#include "ui/bars/runshapepanels.h"
#include "view/drawingview.h"
#include "view/toolids.h"
#include "view/tools/toolcommands.h"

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

// The special-shape kinds of commands 652-660.
struct CommandKind {
    UINT id;
    int kind;
};
constexpr CommandKind kSpecialShapeKinds[] = {{652, 100}, {658, 101}, {659, 102}, {653, 103},
                                              {654, 200}, {660, 201}, {655, 202}, {656, 203}};

int SpecialShapeKindOf(UINT id) {
    for (const CommandKind& c : kSpecialShapeKinds)
        if (c.id == id) return c.kind;
    return -1;
}

int StitchToolOf(UINT id) {
    for (const CommandTool& c : kStitchTools)
        if (c.id == id) return c.tool;
    return 0;
}

}  // namespace

void CToolCommands::OnStitchToolCommand(UINT id) {
    const int tool = StitchToolOf(id);
    if (!tool || m_view.m_nTool == tool) return;
    m_view.ToolFrame().RememberStitchTool();
    m_view.m_nTool = tool;
    m_view.Status().UpdatePropertyBar();
}

void CToolCommands::OnUpdateStitchToolCommand(CCmdUI* pCmdUI) {
    const int tool = StitchToolOf(pCmdUI->m_nID);
    if (m_view.m_nTool != tool && m_view.m_nToolState != 0) {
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
    pCmdUI->SetCheck(m_view.m_nTool == tool ? 1 : 0);
}

void CToolCommands::OnStitchEditCommand(UINT id) {
    m_view.ToolChoice().m_bStitchPolygonSelect = 0;
    if (m_view.m_nTool != toolid::kStitchEdit) {
        m_view.ToolChoice().m_bStitchEditMode = 1;
        m_view.Xor().ClearBlockEndMark(1);
        m_view.m_nTool = toolid::kStitchEdit;
        m_view.Status().UpdatePropertyBar();
        m_view.Status().UpdateStitchInfoPane();
    }
    if (id == kIdStitchEditPolygon) m_view.ToolChoice().m_bStitchPolygonSelect = 1;
}

void CToolCommands::OnUpdateStitchEditCommand(CCmdUI* pCmdUI) {
    if (m_view.m_nTool != toolid::kStitchEdit && m_view.m_nToolState != 0) {
        pCmdUI->Enable(FALSE);
        return;
    }
    pCmdUI->Enable(TRUE);
    const int wantPolygon = pCmdUI->m_nID == kIdStitchEditPolygon ? 1 : 0;
    pCmdUI->SetCheck(m_view.m_nTool == toolid::kStitchEdit && m_view.ToolChoice().m_bStitchPolygonSelect == wantPolygon ? 1 : 0);
    m_view.ToolChoice().CleanUpAfterToolChange(0);
}

void CToolCommands::OnSpecialShapeKind(UINT id) {
    // The tool first; the kind is then chosen on the special-shape panel of
    // the property bar as if the user had picked it there.
    m_view.SendMessage(WM_COMMAND, kIdSpecialShape);
    const int kind = SpecialShapeKindOf(id);
    CMainFrame* frame = GetMainFrame();
    CPropertyBar* bar = frame ? frame->GetPropertyBar() : nullptr;
    if (kind < 0 || !bar || m_view.m_nTool != kToolSpecialShape) return;
    int group = 0, panelKind = -1;
    auto* panel = dynamic_cast<CSpecialShapeBarPanel*>(bar->GetActivePanel(group, panelKind));
    if (!panel || group != CPropertyBar::kGroupNone || panelKind != CSpecialShapeBarPanel::kPanelKind) return;
    // The special-arc tool shares the panel with the stitch mode off.
    CSpecialShape* shape = panel->GetShape();
    if (!shape || shape->m_nMode != CSpecialShape::kStitchMode) return;
    const int index = shape->KindToIndex(kind);
    if (index < 0 || !panel->m_comboKind.GetSafeHwnd()) return;
    panel->m_comboKind.SetCurSel(index);
    bar->SendMessage(WM_COMMAND, static_cast<WPARAM>(MAKELONG(static_cast<WORD>(CSpecialShapeBarPanel::kKindComboId), CBN_SELCHANGE)),
                     reinterpret_cast<LPARAM>(panel->m_comboKind.GetSafeHwnd()));
}

void CToolCommands::OnUpdateSpecialShapeKind(CCmdUI* pCmdUI) {
    pCmdUI->Enable(m_view.m_nTool == kToolSpecialShape || m_view.m_nToolState == 0 ? TRUE : FALSE);
}
