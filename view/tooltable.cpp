// The tool table: the registered rows and the routing of each event to the
// row of the current tool.
#include "view/tooltable.h"

#include <array>

#include "view/drawingview.h"
#include "view/toolids.h"

// Each tool family's source file registers its rows here. A family is
// listed once; the table asks for its rows before the first look-up, so a
// family's file is never left out of the program.
void RegisterLetteringToolRows();
void RegisterBoxShapeToolRows();
void RegisterNavigationToolRows();
void RegisterLinePointToolRows();
void RegisterNodeInputToolRows();
void RegisterColumnToolRows();
void RegisterSingleLineToolRows();
void RegisterRegionFillToolRows();
void RegisterMeasureToolRows();
void RegisterStitchEditToolRows();
void RegisterPickToolRows();
void RegisterOffsetCurveToolRows();
void RegisterPlacementToolRows();
void RegisterDigitizerToolRows();
void RegisterNodeEditToolRows();
void RegisterSpecialShapeToolRows();

namespace {

constexpr int kMaxTool = 57;

// Modes of the zoom tool 38 and the tool whose row it takes.
constexpr int kZoomModeRealtime = 2984;
constexpr int kZoomModePan = 2985;
constexpr int kZoomModeZoomIn = 2986;

struct Rows {
    std::array<ToolRow, kMaxTool + 1> rows{};
    std::array<bool, kMaxTool + 1> present{};
};

Rows& RawRows() {
    static Rows rows;
    return rows;
}

Rows& AllRows() {
    static const bool filled = [] {
        RegisterLetteringToolRows();
        RegisterBoxShapeToolRows();
        RegisterNavigationToolRows();
        RegisterLinePointToolRows();
        RegisterNodeInputToolRows();
        RegisterColumnToolRows();
        RegisterSingleLineToolRows();
        RegisterRegionFillToolRows();
        RegisterMeasureToolRows();
        RegisterStitchEditToolRows();
        RegisterPickToolRows();
        RegisterOffsetCurveToolRows();
        RegisterPlacementToolRows();
        RegisterDigitizerToolRows();
        RegisterNodeEditToolRows();
        RegisterSpecialShapeToolRows();
        return true;
    }();
    (void)filled;
    return RawRows();
}

}  // namespace

void RegisterToolRow(int tool, const ToolRow& row) {
    if (tool < 1 || tool > kMaxTool) return;
    Rows& r = RawRows();
    r.rows[tool] = row;
    r.present[tool] = true;
}

const ToolRow* FindToolRow(int tool) {
    if (tool < 1 || tool > kMaxTool) return nullptr;
    Rows& r = AllRows();
    return r.present[tool] ? &r.rows[tool] : nullptr;
}

const ToolRow* FindToolRowFor(const CDrawingView& view, int tool) {
    if (tool == toolid::kZoomTool) {
        switch (view.m_nZoomToolMode) {
        case kZoomModeRealtime: return FindToolRow(toolid::kRealtimeZoom);
        case kZoomModePan: return FindToolRow(toolid::kPan);
        case kZoomModeZoomIn: return FindToolRow(toolid::kZoomIn);
        default: return nullptr;
        }
    }
    return FindToolRow(tool);
}

int CToolTable::OnSetCursor(CDrawingView& view, int tool, UINT hitTest) {
    const ToolRow* row = FindToolRowFor(view, tool);
    return row && row->setCursor ? row->setCursor(view, hitTest) : 0;
}

void CToolTable::OnMouseMove(CDrawingView& view, int tool, UINT flags, POINT client) {
    const ToolRow* row = FindToolRowFor(view, tool);
    if (row && row->mouseMove) row->mouseMove(view, flags, client);
}

void CToolTable::OnLButtonDown(CDrawingView& view, int tool, UINT flags, POINT client) {
    const ToolRow* row = FindToolRowFor(view, tool);
    if (row && row->lButtonDown) row->lButtonDown(view, flags, client);
}

void CToolTable::OnLButtonUp(CDrawingView& view, int tool, UINT flags, POINT client) {
    const ToolRow* row = FindToolRowFor(view, tool);
    if (row && row->lButtonUp) row->lButtonUp(view, flags, client);
}

void CToolTable::OnLButtonDblClk(CDrawingView& view, int tool, UINT flags, POINT client) {
    const ToolRow* row = FindToolRowFor(view, tool);
    if (row && row->lButtonDblClk) row->lButtonDblClk(view, flags, client);
}

void CToolTable::OnRButtonDown(CDrawingView& view, int tool, UINT flags, POINT client) {
    const ToolRow* row = FindToolRowFor(view, tool);
    if (row && row->rButtonDown) row->rButtonDown(view, flags, client);
}

int CToolTable::OnRButtonUp(CDrawingView& view, int tool, UINT flags, POINT client) {
    const ToolRow* row = FindToolRowFor(view, tool);
    return row && row->rButtonUp ? row->rButtonUp(view, flags, client) : 0;
}

void CToolTable::OnKeyDown(CDrawingView& view, int tool, UINT key, UINT repeat, UINT flags) {
    const ToolRow* row = FindToolRowFor(view, tool);
    if (row && row->keyDown) row->keyDown(view, key, repeat, flags);
}

void CToolTable::OnKeyUp(CDrawingView& view, int tool, UINT key, UINT repeat, UINT flags) {
    const ToolRow* row = FindToolRowFor(view, tool);
    if (row && row->keyUp) row->keyUp(view, key, repeat, flags);
}

void CToolTable::OnChar(CDrawingView& view, int tool, UINT ch, UINT repeat, UINT flags) {
    const ToolRow* row = FindToolRowFor(view, tool);
    if (row && row->character) row->character(view, ch, repeat, flags);
}

void CToolTable::DrawToolObjects(CDrawingView& view, CDC* dc) {
    const ToolRow* row = FindToolRowFor(view, view.m_nTool);
    if (row && row->drawOverlay) row->drawOverlay(view, dc);
}

int CToolTable::MiddleButtonToKey(CDrawingView& view, int code) { return view.MiddleButtonToKey(code); }

int CToolTable::IsTextEditingWithText(const CDrawingView& view) const { return view.HasTextInProgressWithText(); }

void CToolTable::PlaceTextCaret(CDrawingView& view, POINT design) { view.ShowTextCaretAt(design); }

void CToolTable::DestroyTextCaret(CDrawingView& view) { view.RemoveTextCaret(); }
