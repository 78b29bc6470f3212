// The input-method commands: the view's two-line input method of the column
// punching tools and the program's punching input method. They only store
// the choice; the tools read it with their next event.
#include "view/tools/input/inputmethods.h"

#include "foundation/linkline.h"
#include "view/drawingview.h"

namespace {
constexpr UINT kIdFirstTwoLine = 32965;
constexpr UINT kIdFirstPunchMethod = 33041;
}  // namespace

void CInputMethods::OnTwoLineInputMethod(UINT id) { m_view.ToolChoice().m_nTwoLineInput = static_cast<int>(id - kIdFirstTwoLine); }

void CInputMethods::OnUpdateTwoLineInputMethod(CCmdUI* pCmdUI) {
    pCmdUI->Enable(m_view.m_nToolState == 0 ? TRUE : FALSE);
    pCmdUI->SetCheck(m_view.ToolChoice().m_nTwoLineInput == static_cast<int>(pCmdUI->m_nID - kIdFirstTwoLine) ? 1 : 0);
}

void CInputMethods::OnPunchInputMethod(UINT id) { g_embroiderySysParams.nPunchMode = static_cast<int>(id - kIdFirstPunchMethod); }

void CInputMethods::OnUpdatePunchInputMethod(CCmdUI* pCmdUI) {
    pCmdUI->Enable(TRUE);
    pCmdUI->SetCheck(g_embroiderySysParams.nPunchMode == static_cast<int>(pCmdUI->m_nID - kIdFirstPunchMethod) ? 1 : 0);
}

int CInputMethods::IsInputMethodKey(UINT key) const {
    // Methods 1-3 keep the node-kind keys for the punching tools of
    // categories 2 to 4.
    const int category = m_view.ToolChoice().GetToolCategory();
    if (g_embroiderySysParams.nPunchMode < 1 || g_embroiderySysParams.nPunchMode > 3 || category < 2 || category > 4) return 0;
    switch (key) {
    case VK_SHIFT:
    case 'A':
    case 'C':
    case 'L':
    case 'Q':
    case 'S':
    case 'a':
    case 'c':
    case 'l':
    case 'q':
    case 's': return 1;
    default: return 0;
    }
}
