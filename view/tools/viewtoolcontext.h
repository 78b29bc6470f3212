// CViewToolContext: the design view as the context of its tools. Each call
// hands on to the view's own mapping, snapping, capture, overlay and
// prompt; the tools see nothing else of the view.
#pragma once
#include "view/tools/tool.h"

class CDrawingView;

class CViewToolContext : public CToolContext {
public:
    explicit CViewToolContext(CDrawingView& view) : m_view(view) {}

    CDrawingDoc* Document() override;
    POINT ToDesign(UINT flags, POINT client) override;
    POINT PointerDesign() override;
    bool Snapped(POINT& design, POINT& client) override;
    void HoldSnap() override;
    int TypedPoint(POINT client, const POINT* reference, POINT& design) override;
    bool TabletPoint(UINT flags, POINT& tablet) override;
    bool FindSnap(UINT flags, POINT client, POINT& design) override;
    void MovePointerOnto(POINT design) override;
    bool HasCapture() override;
    void Capture() override;
    void ReleaseCapture() override;
    SIZE AutoScroll(POINT client) override;
    int ShowCursor(int resource) override;
    void DrawOverlay(const OverlayDraw& draw, CDC* dc) override;
    void XorLine(POINT a, POINT b) override;
    void XorQuad(const POINT quad[4]) override;
    void XorFrame(POINT a, POINT b) override;
    void ShowOverlay(bool shown) override;
    void SetPrompt(const CString& text) override;
    void SetPromptAt(const CString& text, POINT design) override;
    void ShowPromptNow() override;
    bool AbbreviatedPrompts() override;
    void SetKeyResult(int result) override;
    void KeepContextMenuAway() override;
    void Refresh() override;
    void RepaintNow() override;
    void ReturnToPreviousTool() override;
    void ZoomAt(POINT client, double factor) override;
    void ZoomInto(POINT a, POINT b) override;
    void ZoomOutOf(POINT a, POINT b) override;
    bool Pan(POINT client, SIZE& move) override;
    void ZoomByDrag(POINT client, POINT anchor, POINT designAnchor, double startZoom) override;
    void NoteViewBeforeChange() override;
    void RecordView() override;
    bool IsTinyDrag(POINT a, POINT b) override;
    void XorWindowFrame(POINT a, POINT b) override;
    void ShowZoomMenu(UINT flags, POINT client) override;
    bool CanCreateObjects() override;
    bool InsertObject(CObject*& slot, bool checkEmpty) override;
    int GuideRole() override;
    bool HandOverGuide(CObject* stitchObject, CObject* guide) override;
    void DropPendingPattern() override;
    int ToolId() override;
    bool OperationPending() override;
    void ResumeParkedTool() override;
    bool ToolParked() override;
    bool DeleteSelection() override;

private:
    CDrawingView& m_view;
};
