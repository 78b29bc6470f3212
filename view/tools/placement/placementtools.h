// CPlacementTool: the tools that put something down at a point chosen with
// the pointer: the merge placement tool (39) for a pending file source, the
// read-in placement tool (51) for a new text or picture, and the
// start-point tool (40). What they put down waits in the view (the place,
// insert-text and picture commands leave it there); the tool shows it
// following the pointer, a press puts it down at the typed, snapped or
// pressed point and Esc drops it. Each returns to the tool that was current
// before it.
//
//   waiting -> move: shown at the pointer -> each move: follows it ->
//   press: put down; Esc: dropped
#pragma once
#include "view/tools/tool.h"

class CPlacementTool : public CTool {
public:
    enum class Kind { kMerge, kReadIn, kStartPoint };
    // Nothing shown yet; what is put down follows the pointer.
    enum class Step { kWaiting, kFollowing };
    // The read-in tool's prompt: the click that puts down what follows the
    // pointer, or Esc.
    static constexpr UINT kReadInPrompt = 61992;  // "单击放置, Esc 取消"

    CPlacementTool(CToolContext& context, Kind kind) : CTool(context), m_kind(kind) {}

    void OnPress(UINT flags, POINT client) override;
    void OnMove(UINT flags, POINT client) override;
    // The right button ends nothing and opens no context menu.
    int OnRightRelease(UINT /*flags*/, POINT /*client*/) override { return 1; }
    void OnKeyDown(UINT key, UINT repeat, UINT flags) override;
    // Another tool: what is shown goes; what waits stays with the view.
    void Cancel() override;
    // The merge and read-in tools show the four-way arrows.
    int SetCursor() override;

    // ---- state ----
    Kind GetKind() const { return m_kind; }
    Step GetStep() const { return m_step; }
    // Where what is put down is shown (design units).
    POINT ShownAt() const { return m_at; }

private:
    // The tool id the view knows the tool by.
    int ToolId() const;
    // The design point of a message: snapped, else the pointer's (or the
    // digitizer's).
    POINT EventPoint(UINT flags, POINT client);
    // Ends the placement at a design point, or with cancel without a
    // result.
    void Finish(POINT at, bool cancel);

    Kind m_kind;
    Step m_step = Step::kWaiting;
    POINT m_at = {0, 0};
};
