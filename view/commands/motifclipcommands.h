// The commands of the design view that copy the selection to the pattern or
// motif clipboard.
#pragma once
#include "view/drawingview.h"

class CViewMotifClipCommands : public CCmdTarget {
public:
    explicit CViewMotifClipCommands(CDrawingView& view) : m_view(view) {}
    CViewMotifClipCommands(const CViewMotifClipCommands&) = delete;
    CViewMotifClipCommands& operator=(const CViewMotifClipCommands&) = delete;

    // 5046 / 5047; neither changes the design.
    void OnCopyToPatternClipboard();
    void OnUpdateCopyToPatternClipboard(CCmdUI* pCmdUI);
    void OnCopyToMotifClipboard();
    void OnUpdateCopyToMotifClipboard(CCmdUI* pCmdUI);
    // A new pattern of the selected objects (copies, or with copy 0 taken
    // out of their layers); null when nothing is selected.
    class CVectorPattern* MakePatternFromSelection(int copy);
    // A new motif of the kind holding the selected objects / the objects at
    // the positions in order (copies, or with copy 0 taken out of their
    // layers), deselected and out of node editing, moved so that their box
    // starts at the origin. reference: two design points that move with the
    // objects and become the motif's reference line; null for the box's
    // corners. Null when no object was taken.
    class CMotif* MakeMotifFromSelection(int kind, const POINT* reference, int copy);
    class CMotif* MakeMotifFromPositions(const CObjectPosArray& positions, int copy, const POINT* reference, int kind);
    // Appends a motif (owned by the clipboard afterwards) to the main
    // frame's motif clipboard; a null motif is ignored.
    void AddToMotifClipboard(class CMotif* motif);
    // Dialog 746 names the motif (OK only); the motif is appended either way.
    void NameMotifAndAddToClipboard(class CMotif* motif);

private:
    CDrawingView& m_view;

    DECLARE_MESSAGE_MAP()
};
