// CViewToolContext: the design view as the context of its tools. Each call
// hands on to the view's own mapping, snapping, capture, overlay and
// prompt; the tools see nothing else of the view.
#pragma once
#include "view/tools/tool.h"

class CDrawingView;

// The reference to the view is the only data here, so whatever must last from one call to the next
// is kept by the view or by the tool itself. Since the class is an override of CToolContext
// throughout, a tool can work against the base class and never needs the view's type.
class CViewToolContext : public CToolContext {
public:
    // Only binds the reference and calls nothing on the view, so the view may create its context
    // while it is itself still being constructed. The context does not own the view, which has to
    // outlive it.
    explicit CViewToolContext(CDrawingView& view) : m_view(view) {}

    CDrawingDoc* Document() override;
    POINT ToDesign(UINT flags, POINT client) override;
    POINT PointerDesign() override;
    POINT ToClient(POINT design) override;
    // Both points are passed by reference, so the call can change both. A caller that still needs
    // the unsnapped position has to copy it first.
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
    // XOR drawing undoes itself when the same shape is drawn again. A tool therefore has to
    // remember the points it passed last and pass exactly those again to erase the band before it
    // draws the next one.
    void XorLine(POINT a, POINT b) override;
    // The 4 documents the size but does not enforce it: the parameter is a plain pointer to the
    // language, so the caller must really supply four points.
    void XorQuad(const POINT quad[4]) override;
    void XorFrame(POINT a, POINT b) override;
    void ShowOverlay(bool shown) override;
    void SetPrompt(const CString& text) override;
    void SetPromptAt(const CString& text, POINT design) override;
    void AppendPromptAt(const CString& text, POINT design) override;
    void ShowPromptNow() override;
    bool AbbreviatedPrompts() override;
    void SetKeyResult(int result) override;
    void KeepContextMenuAway() override;
    void ShowStatus(const CString& text) override;
    int KeyResult() override;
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
    CObject* DefaultObject(int type) override;
    bool CanCreateObjects() override;
    // The slot is a reference to the caller's pointer, so the call can replace or clear it. Read
    // the slot again afterwards instead of using a copy of the pointer taken before the call.
    bool InsertObject(CObject*& slot, bool checkEmpty) override;
    int GuideRole() override;
    bool HandOverGuide(CObject* stitchObject, CObject* guide) override;
    void DropPendingPattern() override;
    int ToolId() override;
    bool OperationPending() override;
    void ResumeParkedTool() override;
    bool ToolParked() override;
    bool DeleteSelection() override;
    int ToolSubState() override;
    void EndToolSubState() override;
    void NavigateInBetween(int cursorResource, int keyResult) override;
    CPunchInput& Punch() override;
    bool CreatePunchObject(int type) override;
    void EndPunchObject(int type) override;
    void CollectSnapObjects() override;
    void DropSnapObjects() override;
    void UpdatePunchCursor(int columnCursor) override;
    void SetToolSubState(int state) override;
    void SetGuideRole(int role) override;
    CObject* PendingPattern() override;
    void SetPendingPattern(CObject* pattern) override;
    int ChosenGuideRole() override;
    bool HasBoundaryPattern() override;
    CObject* CopyBoundaryPattern(int role, int type) override;
    bool GuideInputOpen() override;
    CObject* TakeBackLastGuide(CStitchRun* run, bool withLine) override;
    void RestartBandAtGuideEnd(CObject* guide) override;
    void DrawInverted(const OverlayDraw& draw) override;
    bool SubInputOpen(int state) override;
    void SubInputPress(int state, UINT flags, POINT client, int mode, int stitchType, CObject* stitchObject) override;
    void SubInputRelease(int state, UINT flags, POINT client, int mode) override;
    int SubInputRightRelease(int state, UINT flags, POINT client, int mode, CObject* stitchObject) override;
    void SubInputMove(int state, UINT flags, POINT client, int mode, int stitchType, CObject* stitchObject) override;
    int SubInputKeyDown(int state, UINT key, UINT repeat, UINT flags, int mode, CObject* stitchObject) override;
    void SubInputKeyUp(int state, UINT key, UINT repeat, UINT flags, int mode, CObject* stitchObject) override;
    void SubInputCancel(int state, int mode) override;
    int InputMethod() override;
    void SetInputMethod(int method) override;
    CObject* SubInputGuide(int state) override;
    const CEdCurve* DefaultOffsetOutline(int type) override;
    void CollectSnapObjectsOnly() override;
    int LetterSatinState() override;
    void HandStrokeToLetter(CObject* satin) override;
    CObjectParamSet& ObjectParams() override;
    bool CurrentColour(int& index, COLORREF& colour) override;
    int SpecialArcKind() override;
    // As with InsertObject, the caller's own pointer is passed in and may differ after the call.
    void FinishStitchObject(CObject*& slot, bool keep) override;
    POINT SnapOffsetTo45(POINT from, POINT to) override;
    // The array is a plain pointer here as well, so two points have to be there whenever it is
    // read.
    CMotif* MakeMotif(bool ofSelection, const POINT reference[2], int kind) override;
    void AddMotifToClipboard(CMotif* motif) override;
    int PlacementWaiting(int tool) override;
    void XorPlacement(int tool, POINT at) override;
    void MovePlacedObject(POINT topLeft) override;
    POINT PlacementReference() override;
    void EndPlacement(int tool, POINT at, bool cancel) override;
    bool AskPlacementOffset(POINT& offset) override;
    POINT PointerClient() override;
    bool NeedlePointNear(POINT client, POINT& design) override;
    void WarpPointer(POINT client) override;

private:
    // A reference member cannot be bound anew, so a context serves one view for its whole life and
    // cannot be assigned. A copy of it would refer to the same view.
    CDrawingView& m_view;
};
