// Drags, event points and the shared checks of every tool.
#include <array>

#include "document/drawingdoc.h"
#include "foundation/hittest.h"
#include "foundation/restext.h"
#include "foundation/viewmapping.h"
#include "geometry/distance.h"
#include "objects/dispatch/objectdispatch.h"
#include "platform/win/winapp.h"
#include "shell/mainframe.h"
#include "view/drawingview.h"
#include "view/toolids.h"
#include "view/tools/toolframe.h"

namespace {

constexpr UINT kIdTypeHidden = 3686;     // "输入对象类型被禁止显示!"
constexpr UINT kIdCannotInterrupt = 4279;  // "不能中断当前操作"
constexpr int kToolRegistration = 49;       // takes the drawing registration's points

// Vector, stitch and group objects: the targets of object snapping.
constexpr int kSnapTargetCategories = 35;

// The type code each tool creates (-1: none), by tool id.
constexpr std::array<int, 58> MakeCreatedTypes() {
    std::array<int, 58> t{};
    for (int& v : t) v = -1;
    t[8] = 6, t[9] = 7, t[10] = 8, t[11] = 9, t[12] = 10, t[13] = 17, t[15] = 13, t[16] = 11, t[17] = 5;
    t[18] = 14, t[19] = 15, t[20] = 12, t[21] = 4, t[22] = 200, t[23] = 201, t[36] = 3, t[37] = 2, t[42] = 19;
    t[57] = 20;
    return t;
}
constexpr std::array<int, 58> kCreatedTypes = MakeCreatedTypes();

// The type the display check of a tool's first press asks about (-1: the
// tool passes): the created types without the two-sided curve, with the
// other stitch tools.
constexpr std::array<int, 58> MakeCheckedTypes() {
    std::array<int, 58> t = MakeCreatedTypes();
    t[42] = -1;
    t[24] = 205, t[25] = 204, t[26] = 203, t[27] = 206, t[28] = 202, t[29] = 207, t[30] = 209, t[31] = 210;
    t[34] = 208, t[35] = 211, t[41] = 202, t[50] = 219, t[52] = 220, t[53] = 221, t[56] = 223;
    for (int tool = 43; tool <= 48; ++tool) t[tool] = 213 + (tool - 43);
    return t;
}
constexpr std::array<int, 58> kCheckedTypes = MakeCheckedTypes();

int TypeOf(const std::array<int, 58>& table, int tool) {
    return tool >= 0 && tool < static_cast<int>(table.size()) ? table[tool] : -1;
}

}  // namespace

void CToolFrame::InputPointFromDigitizer(int flags, int x, int y, POINT& out) {
    out = {x, y};
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    if (!doc) return;
    // A tablet event brings the tablet's own position, corrected by the
    // drawing registration except while the registration itself is taken.
    CMainFrame* frame = (static_cast<UINT>(flags) & CDrawingView::kDigitizerFlag) ? GetMainFrame() : nullptr;
    POINT tablet = {0, 0};
    if (frame && frame->GetDigitizerPoint(tablet)) {
        const int corrected = m_view.m_nTool != kToolRegistration ? 1 : 0;
        out = doc->MapInputPoint(tablet, corrected, corrected, corrected);
        return;
    }
    m_view.Viewport().DeviceToDesign(out);
}

int CToolFrame::CollectFlaggedObjects(int stateMask, const void* templateObject) {
    m_view.ToolChoice().m_objectArray.RemoveAll();
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    if (!doc) return 0;
    return doc->CollectObjectsByState(stateMask, templateObject, kSnapTargetCategories, &m_view.ToolChoice().m_objectArray);
}

int CToolFrame::GetToolObjectType() const { return TypeOf(kCreatedTypes, m_view.m_nTool); }

int CToolFrame::CheckToolObjectTypeShown() {
    if (!m_view.ToolChoice().CheckActiveLayerEditable()) return 0;
    const int type = TypeOf(kCheckedTypes, m_view.m_nTool);
    if (type < 0) return 1;
    if (IsTypeInFilter(type, &m_view.m_typeSwitches)) return 1;
    AfxMessageBox(LoadResString(kIdTypeHidden, 0), MB_ICONWARNING);
    return 0;
}

int CToolFrame::CanInterruptTool(int /*flag*/) {
    if (m_view.Tools().IsTextEditingWithText(m_view)) m_view.SendMessage(WM_KEYDOWN, VK_ESCAPE);
    if ((m_view.m_nToolState != 0 || CWnd::GetCapture() == &m_view) && m_view.ToolChoice().GetToolCategory() == 5) m_view.SendMessage(WM_KEYDOWN, VK_ESCAPE);
    if (m_view.m_nToolState != 0 || CWnd::GetCapture() == &m_view || m_view.Tools().IsTextEditingWithText(m_view)) {
        AfxMessageBox(LoadResString(kIdCannotInterrupt, 0), MB_ICONWARNING);
        return 0;
    }
    return 1;
}

void CToolFrame::PushTool() { m_view.ToolChoice().m_savedTool = {m_view.m_nTool, m_view.m_nToolState}; }

void CToolFrame::PopTool() {
    m_view.m_nTool = m_view.ToolChoice().m_savedTool.tool;
    m_view.m_nToolState = m_view.ToolChoice().m_savedTool.state;
    if (m_view.m_nTool == toolid::kZoomTool) m_view.Status().UpdatePropertyBar();
}

// The switch would act only for tools of category 2, which no tool has;
// which tools it should cover is not settled, so it never acts.
int CToolFrame::RememberStitchTool() { return 0; }

int CToolFrame::SwitchStitchInputTool() { return 0; }
