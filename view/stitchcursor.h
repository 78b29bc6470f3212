// CStitchCursor: the needle-point cursor of a drawing view. Only what the
// document and the view read so far: the current stitch number kept in undo
// steps, the first and last needle points of the design (none until the
// cursor walks the design's stitches), the mark of the current stitch and
// the stitch pane's text.
#pragma once
#include "platform/base/cstring.h"
#include "platform/base/rect.h"
#include "platform/base/collections.h"

// What an undo step keeps of the cursor.
struct StitchCursorState {
    int total = 0;    // needle points counted
    int current = 0;  // the current stitch number
};

// What the cursor keeps across a regeneration of the objects it holds.
struct StitchRegenMemo {
    CObArray objects;    // the objects regenerated (not owned)
    int keptStitch = 0;  // the cursor's stitch number before
};

class CStitchCursor {
public:
    // Phase 0 before the objects of memo are regenerated, 1 after: the
    // cursor keeps its stitch number across; redraw repaints its mark.
    void KeepPositionOnRegenerate(StitchRegenMemo& memo, int phase, int /*redraw*/) {
        m_nRegenPhase = phase;
        if (phase == 0) memo.keptStitch = m_state.current;
        else m_state.current = memo.keptStitch;
    }
    // -1 before any regeneration, else the last phase seen.
    int GetRegenPhase() const { return m_nRegenPhase; }
    void SaveState(StitchCursorState& state) const { state = m_state; }
    void RestoreState(const StitchCursorState& state) { m_state = state; }
    // The first and last real needle points of the design, or null.
    const POINT* GetFirstStitchPoint() const { return nullptr; }
    const POINT* GetLastStitchPoint() const { return nullptr; }
    // Shows (1) or takes away (0) the mark of the current stitch; 1 when the
    // current stitch was found. The cursor does not walk the stitches yet,
    // so only the request is kept.
    int MarkCurrent(int on) {
        m_bMarkShown = on ? 1 : 0;
        return 0;
    }
    int IsMarkShown() const { return m_bMarkShown; }
    // The stitch pane's text by the main frame's stitch-information
    // switches (switch 1 the "针迹: " label, switch 2 current/total).
    void GetStatusText(CString& out) const;
    void ClearCurrentPosition() {}
    void Reset(int /*mode*/) {}
    void GoToLastStitch(int /*mode*/) {}
    // Walks the design again to its current stitch number; the cursor
    // keeps only the number so far.
    void Refresh() {}
    // Starts over on the design's first and last stitches after its order
    // changed; with only the number kept, that is walking to it again.
    void ResetToDesign() { Refresh(); }

    StitchCursorState m_state;

private:
    int m_bMarkShown = 0;
    int m_nRegenPhase = -1;
};
