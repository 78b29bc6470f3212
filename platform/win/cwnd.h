// CWnd: a window of the program, backed by a QWidget. Qt's input, paint,
// resize, focus and timer events become the original's messages, delivered
// through WindowProc to the virtual handlers with their documented names.
#pragma once
#include <memory>
#include <vector>
#include "platform/base/rect.h"
#include "platform/win/cmdtarget.h"

class QWidget;
class QImage;
class QEventLoop;
class CMenu;
class CFrameWnd;
class CScrollBar;
class CFont;
class CDC;
class CBrush;

namespace stitchora::win {
class WndHook;
}

struct CREATESTRUCT {
    LPCTSTR lpszName;
    DWORD style;
    int x, y, cx, cy;
    CWnd* pParent;
    UINT nID;
};
using LPCREATESTRUCT = CREATESTRUCT*;

struct DRAWITEMSTRUCT;
struct MEASUREITEMSTRUCT;
struct MINMAXINFO;
using LPDRAWITEMSTRUCT = DRAWITEMSTRUCT*;
using LPMEASUREITEMSTRUCT = MEASUREITEMSTRUCT*;

struct MSG {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// Packs a client point into the lParam of a mouse message.
constexpr LPARAM MAKEPOINTLPARAM(int x, int y) {
    return static_cast<LPARAM>(static_cast<DWORD>(static_cast<WORD>(x)) |
                               (static_cast<DWORD>(static_cast<WORD>(y)) << 16));
}
inline CPoint PointFromLParam(LPARAM l) {
    return CPoint(static_cast<SHORT>(l & 0xFFFF), static_cast<SHORT>((l >> 16) & 0xFFFF));
}

class CWnd : public CCmdTarget {
    DECLARE_DYNAMIC(CWnd)
public:
    CWnd();
    ~CWnd() override;
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    // ---- creation ----
    // Creates the backing widget; a child (WS_CHILD with a parent) is placed
    // inside the parent's client area. Sends WM_CREATE (-1 from OnCreate
    // fails the creation) and an initial WM_SIZE.
    virtual BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                        const RECT& rect, CWnd* pParentWnd, UINT nID);
    BOOL CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                  const RECT& rect, CWnd* pParentWnd, UINT nID);
    // May change the style, position and size before the window is made;
    // FALSE cancels the creation.
    virtual BOOL PreCreateWindow(CREATESTRUCT& cs) { return TRUE; }
    virtual BOOL DestroyWindow();
    // Called after WM_DESTROY, when the widget is gone.
    virtual void PostNcDestroy() {}

    HWND GetSafeHwnd() const { return m_hWnd; }
    static CWnd* FromHandle(HWND h) { return reinterpret_cast<CWnd*>(h); }
    // The CWnd behind a widget (or its nearest ancestor that has one).
    static CWnd* FromWidget(QWidget* w);
    QWidget* Widget() const { return m_pWidget; }
    // Reads false once this object is deleted (for callbacks that may
    // outlive it).
    std::shared_ptr<const bool> AliveFlag() const { return m_pAlive; }
    // The widget of the client area (children live there).
    QWidget* ClientWidget() const { return m_pClient ? m_pClient : m_pWidget; }

    // ---- placement and state ----
    BOOL ShowWindow(int nCmdShow);
    BOOL IsWindowVisible() const;
    // Whether the window is shown as an icon (minimised).
    BOOL IsIconic() const;
    // Raises the window's top-level window and gives it the input.
    BOOL SetForegroundWindow();
    // The top-level window that has the input, null when none of ours.
    static CWnd* GetForegroundWindow();
    void MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint = TRUE);
    void MoveWindow(LPCRECT lpRect, BOOL bRepaint = TRUE);
    void GetClientRect(LPRECT lpRect) const;
    void GetWindowRect(LPRECT lpRect) const;  // screen coordinates
    void ClientToScreen(LPPOINT lpPoint) const;
    void ClientToScreen(LPRECT lpRect) const;
    void ScreenToClient(LPPOINT lpPoint) const;
    void ScreenToClient(LPRECT lpRect) const;
    BOOL EnableWindow(BOOL bEnable = TRUE);
    BOOL IsWindowEnabled() const;
    // Through WM_SETTEXT and WM_GETTEXT, so that controls answer with
    // their own text.
    void SetWindowText(LPCTSTR lpszString);
    void GetWindowText(CString& rString) const;
    int GetWindowTextLength() const;
    CString GetWindowText() const;
    // Text and numbers of a child by id (nothing happens without one).
    void SetDlgItemText(int nID, LPCTSTR lpszString);
    int GetDlgItemText(int nID, CString& rString) const;
    void SetDlgItemInt(int nID, UINT nValue, BOOL bSigned = TRUE);
    UINT GetDlgItemInt(int nID, BOOL* lpTrans = nullptr, BOOL bSigned = TRUE) const;
    void CheckDlgButton(int nIDButton, UINT nCheck);
    UINT IsDlgButtonChecked(int nIDButton) const;
    void CheckRadioButton(int nIDFirstButton, int nIDLastButton, int nIDCheckButton);
    int GetCheckedRadioButton(int nIDFirstButton, int nIDLastButton) const;
    LRESULT SendDlgItemMessage(int nID, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    void SetStyleBits(DWORD dwRemove, DWORD dwAdd) { m_dwStyle = (m_dwStyle & ~dwRemove) | dwAdd; }
    DWORD GetExStyle() const { return m_dwExStyle; }
    DWORD GetStyle() const { return m_dwStyle; }

    // ---- painting ----
    // Every window shows an image of its client area. WM_PAINT (OnPaint)
    // draws the invalid part into it; a paint event of the screen only
    // copies it. A client DC draws straight into it and then shows the
    // rectangle it touched, without WM_PAINT.
    QImage& ShownImage();
    // Draws the invalid part of the image now (WM_PAINT), screen untouched.
    void RefreshImage();
    // Copies a rectangle of the image to the screen (client coordinates).
    void ShowImageRect(const RECT& rc);
    // The area being painted while WM_PAINT runs.
    const CRect& GetPaintRect() const { return m_rcPaint; }
    // While a window's WM_PAINT runs outside a paint of the screen (a long
    // drawing such as the slow display, sent by UpdateWindow), copies what
    // it has drawn so far to the screen; otherwise does nothing.
    static void ShowPaintInProgress();
    // Background of erased areas.
    COLORREF m_crBackground = 0x00FFFFFF;
    void Invalidate(BOOL bErase = TRUE);
    void InvalidateRect(LPCRECT lpRect, BOOL bErase = TRUE);
    void ValidateRect(LPCRECT lpRect);
    // Paints the pending invalid area now.
    void UpdateWindow();
    // Moves the shown image by (dx, dy) as window scrolling does: pixels
    // move with the content, a pending invalid area moves with them, and only
    // the strip the move uncovers is invalidated.
    void ScrollWindow(int dx, int dy);
    // The area invalidated since the last paint, in client coordinates.
    BOOL GetUpdateRect(LPRECT lpRect, BOOL bErase = FALSE) const;

    // ---- family ----
    CWnd* GetParent() const { return m_pParent; }
    CWnd* GetDlgItem(int nID) const;
    int GetDlgCtrlID() const { return static_cast<int>(m_nID); }
    int SetDlgCtrlID(int nID);
    // Children in their order (the tab order of a dialog).
    CWnd* GetWindow(UINT nCmd) const;
    CWnd* GetNextWindow(UINT nFlag = 2 /*GW_HWNDNEXT*/) const;
    // All the children at once, in the same order: a walk by GetNextWindow
    // looks the list up again at every step.
    std::vector<CWnd*> GetChildWindows() const;
    // The next (or previous) control of pCtl's group, wrapping round.
    CWnd* GetNextDlgGroupItem(CWnd* pWndCtl, BOOL bPrevious = FALSE) const;
    // The next (or previous) visible, enabled tab stop after pCtl.
    CWnd* GetNextDlgTabItem(CWnd* pWndCtl, BOOL bPrevious = FALSE) const;
    // Makes this object the parent's item nID: the item is made again as
    // this window, with its rectangle, style, text and tab place.
    BOOL SubclassDlgItem(UINT nID, CWnd* pParent);
    CFrameWnd* GetParentFrame() const;
    CWnd* GetTopLevelParent() const;
    // Sends the message to every descendant (children first level, then
    // deeper when bDeep).
    void SendMessageToDescendants(UINT message, WPARAM wParam = 0, LPARAM lParam = 0,
                                  BOOL bDeep = TRUE);

    // ---- messages ----
    // Runs the handler now (re-entrant) and returns its result.
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    // Queues the message; it is handled when the event loop comes round.
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // Default processing of the message being handled.
    LRESULT Default();
    // Last chance to take a message (accelerators) before it is dispatched.
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    // A message a child sent to this window, offered back to the child
    // first (owner drawing, notifications, commands); TRUE when the child
    // took it.
    virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    // Hands the message being handled back to the child that sent it.
    BOOL ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    // Called on idle for windows that show command states (bars).
    virtual void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) {}

    // ---- focus, capture, timers ----
    CWnd* SetFocus();
    static CWnd* GetFocus();
    CWnd* SetCapture();
    static CWnd* GetCapture();
    UINT_PTR SetTimer(UINT_PTR nIDEvent, UINT nElapse, void* lpfnTimer = nullptr);
    BOOL KillTimer(UINT_PTR nIDEvent);

    // ---- caret and input method ----
    // One caret exists at a time, owned by the window that made it: a
    // block of nWidth x nHeight pixels inverted over the window's picture
    // while shown. It is made hidden; ShowCaret and HideCaret count as on
    // Windows. Making a caret destroys the one before.
    void CreateSolidCaret(int nWidth, int nHeight);
    void ShowCaret();
    void HideCaret();
    // The desktop's input method writes into this window: its candidate
    // window opens at the caret, and committed text arrives as WM_CHAR, one
    // message per character (its Unicode value).
    void EnableInputMethod(BOOL bEnable);

    // ---- modal loops ----
    // Runs a nested event loop until EndModalLoop; a test driver, when
    // installed, is called once the loop is running and answers it.
    int RunModalLoop();
    virtual void EndModalLoop(int nResult);
    BOOL IsInModalLoop() const { return m_bInModalLoop; }

    // ---- scroll bars of the window (kept as values) ----
    int SetScrollPos(int nBar, int nPos, BOOL bRedraw = TRUE);
    int GetScrollPos(int nBar) const;
    void SetScrollRange(int nBar, int nMinPos, int nMaxPos, BOOL bRedraw = TRUE);
    void GetScrollRange(int nBar, LPINT lpMinPos, LPINT lpMaxPos) const;

    // ---- font and scroll bars shown (WM_SETFONT, WM_GETFONT) ----
    // The font is a handle the window shares, not a copy: the caller keeps
    // pFont alive while the window uses it; null returns to the font the
    // window inherits. Without a font set, GetFont answers with the
    // window's own description of the font it shows (a dialog's controls
    // show the dialog's template font), which lives as long as this object.
    void SetFont(CFont* pFont, BOOL bRedraw = TRUE);
    CFont* GetFont() const;
    // Shows or hides the window's scroll bar (SB_HORZ, SB_VERT, SB_BOTH): the
    // style bit, and for a control that scrolls by itself its bar.
    void ShowScrollBar(UINT nBar, BOOL bShow = TRUE);

    // ---- menu of a top-level window ----
    virtual CMenu* GetMenu() const { return nullptr; }

    // ---- handlers ----
    virtual int OnCreate(LPCREATESTRUCT lpCreateStruct);
    virtual void OnDestroy();
    virtual void OnSize(UINT nType, int cx, int cy);
    virtual void OnPaint();
    virtual void OnClose();
    virtual void OnShowWindow(BOOL bShow, UINT nStatus);
    virtual void OnLButtonDown(UINT nFlags, CPoint point);
    virtual void OnLButtonUp(UINT nFlags, CPoint point);
    virtual void OnLButtonDblClk(UINT nFlags, CPoint point);
    virtual void OnRButtonDown(UINT nFlags, CPoint point);
    virtual void OnRButtonUp(UINT nFlags, CPoint point);
    virtual void OnRButtonDblClk(UINT nFlags, CPoint point);
    virtual void OnMButtonDown(UINT nFlags, CPoint point);
    virtual void OnMButtonUp(UINT nFlags, CPoint point);
    virtual void OnMButtonDblClk(UINT nFlags, CPoint point);
    virtual void OnMouseMove(UINT nFlags, CPoint point);
    virtual void OnMouseLeave() {}
    virtual BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    // A sideways wheel or tilt: a positive delta scrolls to the right.
    virtual BOOL OnMouseHWheel(UINT nFlags, short zDelta, CPoint pt);
    virtual void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    virtual void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    virtual void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    virtual void OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    virtual void OnSysKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    virtual BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    // Sent before each button press (views take the focus here).
    virtual int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
    virtual void OnTimer(UINT_PTR nIDEvent);
    virtual void OnSetFocus(CWnd* pOldWnd);
    virtual void OnKillFocus(CWnd* pNewWnd);
    virtual void OnCaptureChanged(CWnd* pWnd);
    virtual void OnContextMenu(CWnd* pWnd, CPoint pos);
    virtual void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    virtual void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    // WM_COMMAND: runs the command through OnCmdMsg unless its update
    // handler disables it.
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    // WM_NOTIFY: the child's structure, routed through ON_NOTIFY entries.
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    virtual void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct);
    virtual void OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMeasureItemStruct);
    virtual void OnGetMinMaxInfo(MINMAXINFO* lpMMI);
    // WM_CTLCOLOR*: a control about to paint asks its parent for the brush
    // of its background (null: its own) and the text colour set in pDC.
    virtual CBrush* OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);

    HWND m_hWnd = nullptr;

protected:
    // Makes the backing widget; frames and controls override it.
    virtual QWidget* CreateWidget(QWidget* parent);
    // Windows whose widget is a Qt control let Qt handle what they leave.
    virtual bool PassesUnhandledToQt() const { return false; }
    // Controls whose widget paints itself (edits, buttons...): their input
    // still arrives as messages first.
    virtual bool PaintsNatively() const { return false; }
    // Called by the paint event after WM_PAINT; views copy their image here.
    virtual void PaintWidget(const RECT& rcDirty);
    // Called before a control whose widget paints itself is painted.
    virtual void BeforeNativePaint() {}
    // Asks the window for its size limits (WM_GETMINMAXINFO) and applies
    // what the handler changed.
    void ApplySizeLimits();

    friend class stitchora::win::WndHook;
    friend class CWinApp;
    QWidget* m_pWidget = nullptr;
    QWidget* m_pClient = nullptr;  // when the client area is a child widget
    CWnd* m_pParent = nullptr;
    UINT m_nID = 0;
    DWORD m_dwStyle = 0;
    DWORD m_dwExStyle = 0;
    CString m_strText;
    CRect m_rcInvalid;  // pending invalid area (client coordinates)
    CRect m_rcPaint;
    bool m_bEraseInvalid = false;
    bool m_bPainting = false;  // inside its WM_PAINT
    std::unique_ptr<QImage> m_pImage;
    HCURSOR m_hClassCursor = nullptr;
    const MSG* m_pCurrentMsg = nullptr;
    bool m_bInModalLoop = false;
    QEventLoop* m_pModalLoop = nullptr;
    bool m_bDestructing = false;  // set by destructors: no PostNcDestroy then
    // False once the object is gone: a handler may delete its own window
    // (frames and views do on WM_CLOSE), and the dispatch must notice.
    std::shared_ptr<bool> m_pAlive = std::make_shared<bool>(true);
    int m_nModalResult = -1;
    int m_scrollPos[2] = {0, 0};
    int m_scrollMin[2] = {0, 0};
    int m_scrollMax[2] = {0, 0};
    std::unique_ptr<stitchora::win::WndHook> m_pHook;
    // WM_GETFONT's answer: the font set, else the own description.
    CFont* OwnFont() const;
    CFont* m_pFont = nullptr;                  // set by WM_SETFONT, not owned
    mutable std::unique_ptr<CFont> m_pOwnFont;  // GetFont's answer without one
};

constexpr UINT GW_HWNDFIRST = 0;
constexpr UINT GW_HWNDLAST = 1;
constexpr UINT GW_HWNDNEXT = 2;
constexpr UINT GW_HWNDPREV = 3;
constexpr UINT GW_CHILD = 5;

// Free functions of the window system.
BOOL MessageBeep(UINT uType);
CWnd* SetCapture(CWnd* pWnd);
BOOL ReleaseCapture();
CWnd* GetCapture();

// Cursors: the system's shapes (IDC_*) and the program's own cursor
// resources, drawings loaded by number (platform/win/cursorpicture.h).
HCURSOR LoadStandardCursor(UINT idc);
HCURSOR LoadCursorResource(UINT nID);  // nullptr when there is none
// Shows the cursor over the window that is being asked (WM_SETCURSOR) or the
// window under the mouse; returns the previous one.
HCURSOR SetCursor(HCURSOR hCursor);
HCURSOR GetCursor();
// Moving the pointer is a no-op where the platform forbids it.
BOOL SetCursorPos(int x, int y);
BOOL GetCursorPos(LPPOINT lpPoint);
namespace stitchora::win {
// Every pointer move asked of SetCursorPos is counted and the last one kept
// (screen coordinates), also where the desktop refuses the move.
struct CursorMoveRecord {
    int count = 0;
    POINT last = {0, 0};
};
const CursorMoveRecord& GetCursorMoveRecord();
}  // namespace stitchora::win

// The caret (client coordinates of its owner's top-left corner).
BOOL SetCaretPos(int x, int y);
BOOL GetCaretPos(LPPOINT lpPoint);
BOOL DestroyCaret();
// The caret's owner, rectangle and whether it is shown (null when there is
// no caret).
CWnd* GetCaretWindow(LPRECT lpRect, BOOL* pShown);
