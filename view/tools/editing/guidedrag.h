// CGuideLineDrag: guide lines dragged with the pick and node-edit tools.
// The middle moves a line, an end turns it about the other end; dragged out
// of the window it is deleted, released with Ctrl a moved copy is added.
// The Delete key deletes the line under the mouse while nothing is
// selected.
//
// The tool host keeps one; the pick and node-edit tools grab a line under
// their press through it and hand it their events while one is grabbed.
#pragma once
#include "view/tools/tool.h"

class CGuideLine;

class CGuideLineDrag : public CTool {
public:
    using CTool::CTool;

    // Grabs the guide line under a window point; a new press is the drag's
    // start. False when there is none.
    bool Grab(UINT flags, POINT client, bool newPress);
    // The grabbed line (in the guide-line layer, not owned), or null.
    CGuideLine* Grabbed() const { return m_line; }
    // A line grabbed before the pointer was lost is let go.
    void DropLost();

    void OnMove(UINT flags, POINT client) override;
    void OnRelease(UINT flags, POINT client) override;
    void OnKeyDown(UINT key, UINT repeat, UINT flags) override;
    void OnKeyUp(UINT key, UINT repeat, UINT flags) override;
    // The drag ends without a change, its preview erased.
    void Cancel() override;

    // The cursor code (100-108) of the grabbed line at the press, or -1
    // when none is grabbed.
    int GrabbedCursorCode();

private:
    // Forgets a grabbed line that an undo or a sheet took out of the layer
    // during the drag; true when it did.
    bool DropVanished();
    // The preview of the grabbed line moved to a window point, inverted.
    void XorPreview(POINT client);
    // Let go: no line, no drag.
    void Release();

    CGuideLine* m_line = nullptr;  // the grabbed line (not owned)
    int m_part = 0;                 // the hit part + 1, 0 none
    UINT m_pressFlags = 0;          // key-state flags of the press
    bool m_shown = false;           // the preview is on the screen
    POINT m_anchor = {0, 0};        // the press, window pixels
    POINT m_previous = {0, 0};      // where the preview was drawn
};
