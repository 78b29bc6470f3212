// CStitchCursor: the needle-point cursor of a drawing view. Only what the
// document reads so far: the current stitch number kept in undo steps and
// the first and last needle points of the design (none until the cursor
// walks the design's stitches).
#pragma once
#include "platform/base/rect.h"

// What an undo step keeps of the cursor.
struct StitchCursorState {
    int total = 0;    // needle points counted
    int current = 0;  // the current stitch number
};

class CStitchCursor {
public:
    void SaveState(StitchCursorState& state) const { state = m_state; }
    void RestoreState(const StitchCursorState& state) { m_state = state; }
    // The first and last real needle points of the design, or null.
    const POINT* GetFirstStitchPoint() const { return nullptr; }
    const POINT* GetLastStitchPoint() const { return nullptr; }
    // Shows (1) or hides (0) the inverted mark at the current stitch.
    int MarkCurrent(int flag) {
        m_bMarkShown = flag ? 1 : 0;
        return 0;
    }
    int IsMarkShown() const { return m_bMarkShown; }
    void ClearCurrentPosition() {}
    void Reset(int /*mode*/) {}
    void GoToLastStitch(int /*mode*/) {}
    // Walks the design again to its current stitch number; the cursor
    // keeps only the number so far.
    void Refresh() {}

    StitchCursorState m_state;
    int m_bMarkShown = 0;
};
