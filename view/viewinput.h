// CViewInput: the view's window messages. Each one goes to the current
// tool's handler in the tool host, with the view's own steps around it
// (focus for the digitizer, the snap hooks, tracking, cross hair, rulers,
// the status read-out, the context-menu flag of the main frame), the
// middle button's pan, and the generic keys once no tool took a key. The
// view owns one and hands its message handlers on to it.
#pragma once
#include "platform/base/rect.h"
#include "platform/base/wintypes.h"

class CDrawingView;
class CPoint;
class CView;
class CWnd;

class CViewInput {
public:
    explicit CViewInput(CDrawingView& view) : m_view(view) {}
    CViewInput(const CViewInput&) = delete;
    CViewInput& operator=(const CViewInput&) = delete;

    // ---- the view's message handlers ----
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnLButtonDblClk(UINT nFlags, CPoint point);
    void OnRButtonDown(UINT nFlags, CPoint point);
    void OnRButtonUp(UINT nFlags, CPoint point);
    void OnMButtonDown(UINT nFlags, CPoint point);
    void OnMButtonUp(UINT nFlags, CPoint point);
    void OnMButtonDblClk(UINT nFlags, CPoint point);
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    void OnSetFocus(CWnd* pOldWnd);
    void OnKillFocus(CWnd* pNewWnd);
    void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView);

    // While the view tracks (capture held or a sub-state set) and the screen
    // point is not over its client area, the view gets a non-client mouse
    // move with the point and its hit-test code.
    void TrackMouseOutside(POINT screen);
    // "S" or "s": the sequin-on command, or with Shift the automatic-sequin
    // sheet first; 1 when the key was used.
    int HandleCharKey(UINT ch);
    // The mouse went on to another view: the cross hair leaves this one.
    void MouseLeftView();
    // The text tool's caret at a design point, and off the window.
    void PlaceTextCaret(POINT design);
    void DestroyTextCaret();

    int m_nKeyResult = 0;     // set by a tool that used the key being pressed
    int m_nDragState = 0;     // 0 idle (a context menu may open)
    int m_b45Degree = 0;      // inverted by Shift in the modes that take a direction
    UINT m_nLastKey = 0;      // virtual-key code of the last key pressed
    POINT m_ptMouse = {0, 0};  // client px of the last mouse move
    int m_bMouseInView = 0;

private:
    // The generic keys of the view once no tool took the key: the arrows
    // step the stitch cursor (after numeric-pad plus, with a selection, copy
    // it), then the single-key shortcuts of the view and of the frame.
    void HandleViewKey(UINT key, UINT previousKey);
    // Whether the current tool keeps every key to itself.
    bool ToolHoldsKeys() const;
    // The update handler's answer for a command of the view.
    bool IsCommandEnabled(UINT id);
    // The press of a left or right button, the snap hooks around the tool's
    // handler.
    template <class Handler>
    void RouteButtonPress(UINT message, UINT flags, POINT point, Handler handler);
    // The middle button: a key of the curve and stitch inputs that take
    // it, else a drag that pans.
    void RouteMiddleButton(int code, POINT point);
    void BeginMiddlePan(POINT point);
    void EndMiddlePan();
    // The view's own step of a left release, before the tool's handler:
    // nothing of the view's is pending at a release yet.
    void FinishPendingViewStep() {}

    CDrawingView& m_view;
    // A drag with the middle button pans: its last point, and whether the
    // view held the capture before it.
    int m_bMiddlePan = 0;
    int m_bMiddlePanHadCapture = 0;
    POINT m_ptMiddlePan = {0, 0};
    // The last move came from the digitizer at this screen point.
    int m_bDigitizerMove = 0;
    POINT m_ptDigitizerMove = {0, 0};
    // The last typed characters, oldest overwritten first.
    static constexpr int kTypedChars = 32;
    UINT m_typedChars[kTypedChars] = {};
    int m_nTypedNext = 0;
    // Whether the last typed characters spell the word (ASCII, any case).
    bool TypedCharsEndWith(const char* word) const;
};
