// The drawing view's side of the placement tools (view/tools/placement/placementtools.*):
// what waits to be put down (a pending file source, a read-in text or
// picture, the start point), how it looks while it follows the pointer,
// the placement dialog, and putting it down or dropping it; and the
// start-point commands. The view owns one; callers reach it through
// CDrawingView::PlacementPart(), and the view's message map hands the
// start-point commands on to it. A pending file source is kept by the
// editing part (CViewEditing::m_pending), which the placement commands
// fill; the read-in text or picture is this part's.
#pragma once
#include <memory>

#include "platform/base/cobject.h"
#include "platform/base/rect.h"

class CCmdUI;
class CDrawingView;
class CObject;

class CViewPlacement {
public:
    explicit CViewPlacement(CDrawingView& view) : m_view(view) {}
    CViewPlacement(const CViewPlacement&) = delete;
    CViewPlacement& operator=(const CViewPlacement&) = delete;

    // Draws inverted at a design point what tool 39, 51 or 40 puts down.
    void XorPlacementMark(int tool, POINT at);
    // The placement dialog of tool 39; 1 with the offset chosen.
    int AskPlacementOffset(POINT& offset);
    void MergePlacementFinish(UINT nFlags, int x, int y, int cancel, int given);
    // Tool 51 for a text (kind 1) or a picture (kind 2); 0 when refused (the
    // caller keeps and deletes the object).
    int BeginReadInPlacement(CObject* obj, int kind);
    void MoveReadInObjectTo(POINT topLeft);
    void ReadInPlacementFinish(POINT at, int cancel);
    // The read-in text into the active layer as one step; 0 for no text.
    int InsertPlacedText(CObject* obj);
    void StartPointFinish(POINT at, int cancel);
    void OnSetStartPoint();
    void OnClearStartPoint();
    void OnUpdateSetStartPoint(CCmdUI* pCmdUI);
    void OnUpdateClearStartPoint(CCmdUI* pCmdUI);
    void OnUpdateInsertText(CCmdUI* pCmdUI);

    std::unique_ptr<CObject> m_pReadInObject;  // the text or picture tool 51 puts down
    int m_nReadInKind = 0;                     // 1 text, 2 picture
    int m_bStartPointInput = 0;                // the start-point tool takes its point

private:
    CDrawingView& m_view;
    int m_nKeyPointMask = 0;  // the start-point tool's key points, cleared as it starts
};
