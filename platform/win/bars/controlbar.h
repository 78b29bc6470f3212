// Control bars: windows docked along the edges of a frame (toolbars, the
// colour bar, the property bar) or floating in a small frame of their own.
// Bars size themselves through CalcFixedLayout/CalcDynamicLayout; dock bars
// (one per side, named by id) hold them in rows; a dock context moves them
// between sides and floating frames as the user drags. A bar may draw its own
// edges: it gets the non-client messages (WM_NCCALCSIZE, WM_NCHITTEST,
// WM_NCPAINT, WM_NCLBUTTONDOWN ...) of the area outside its client widget.
#pragma once
#include <vector>
#include "platform/win/controls/ctrlmsg.h"
#include "platform/win/docview.h"

// ---- bar styles (low word of the style; window styles sit above them)
constexpr DWORD CBRS_FLOATING = 0x0001;
constexpr DWORD CBRS_SIZE_FIXED = 0x0002;
constexpr DWORD CBRS_SIZE_DYNAMIC = 0x0004;
constexpr DWORD CBRS_HIDE_INPLACE = 0x0008;
constexpr DWORD CBRS_TOOLTIPS = 0x0010;
constexpr DWORD CBRS_FLYBY = 0x0020;
constexpr DWORD CBRS_FLOAT_MULTI = 0x0040;
constexpr DWORD CBRS_BORDER_3D = 0x0080;
constexpr DWORD CBRS_BORDER_LEFT = 0x0100;
constexpr DWORD CBRS_BORDER_TOP = 0x0200;
constexpr DWORD CBRS_BORDER_RIGHT = 0x0400;
constexpr DWORD CBRS_BORDER_BOTTOM = 0x0800;
constexpr DWORD CBRS_BORDER_ANY = 0x0F00;
constexpr DWORD CBRS_ALIGN_LEFT = 0x1000;
constexpr DWORD CBRS_ALIGN_TOP = 0x2000;
constexpr DWORD CBRS_ALIGN_RIGHT = 0x4000;
constexpr DWORD CBRS_ALIGN_BOTTOM = 0x8000;
constexpr DWORD CBRS_ALIGN_ANY = 0xF000;
constexpr DWORD CBRS_ORIENT_HORZ = CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM;
constexpr DWORD CBRS_ORIENT_VERT = CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT;
constexpr DWORD CBRS_TOP = CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM;
constexpr DWORD CBRS_BOTTOM = CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP;
constexpr DWORD CBRS_LEFT = CBRS_ALIGN_LEFT | CBRS_BORDER_RIGHT;
constexpr DWORD CBRS_RIGHT = CBRS_ALIGN_RIGHT | CBRS_BORDER_LEFT;
constexpr DWORD CBRS_NOALIGN = 0x00000000;
constexpr DWORD CBRS_GRIPPER = 0x00400000;
constexpr DWORD CBRS_ALL = 0x0040FFFF;

// ---- layout requests
constexpr DWORD LM_STRETCH = 0x01;
constexpr DWORD LM_HORZ = 0x02;
constexpr DWORD LM_MRUWIDTH = 0x04;
constexpr DWORD LM_HORZDOCK = 0x08;
constexpr DWORD LM_VERTDOCK = 0x10;
constexpr DWORD LM_LENGTHY = 0x20;
constexpr DWORD LM_COMMIT = 0x40;

// ---- ids of the frame's dock bars
constexpr UINT AFX_IDW_DOCKBAR_TOP = 0xE81B;
constexpr UINT AFX_IDW_DOCKBAR_LEFT = 0xE81C;
constexpr UINT AFX_IDW_DOCKBAR_RIGHT = 0xE81D;
constexpr UINT AFX_IDW_DOCKBAR_BOTTOM = 0xE81E;
constexpr UINT AFX_IDW_DOCKBAR_FLOAT = 0xE81F;
constexpr UINT AFX_IDW_TOOLBAR = 0xE800;

// ---- non-client messages and hit codes
constexpr UINT WM_WINDOWPOSCHANGED = 0x0047;
constexpr UINT WM_NCCALCSIZE = 0x0083;
constexpr UINT WM_NCPAINT = 0x0085;
constexpr UINT WM_NCLBUTTONDOWN = 0x00A1;
constexpr UINT WM_NCLBUTTONUP = 0x00A2;
constexpr UINT WM_NCLBUTTONDBLCLK = 0x00A3;
constexpr UINT WM_NCRBUTTONDOWN = 0x00A4;
constexpr UINT WM_NCRBUTTONUP = 0x00A5;
constexpr UINT WM_SETMESSAGESTRING = 0x0362;
constexpr UINT HTCAPTION = 2;
constexpr UINT HTLEFT = 10;
constexpr UINT HTRIGHT = 11;
constexpr UINT HTTOP = 12;
constexpr UINT HTTOPLEFT = 13;
constexpr UINT HTTOPRIGHT = 14;
constexpr UINT HTBOTTOM = 15;
constexpr UINT HTBOTTOMLEFT = 16;
constexpr UINT HTBOTTOMRIGHT = 17;
constexpr UINT HTCLOSE = 20;

struct NCCALCSIZE_PARAMS {
    RECT rgrc[3];  // [0]: the window rectangle in; the client rectangle out
};

class CDockBar;
class CDockContext;
class CMiniDockFrameWnd;
class QObject;
class QEvent;
class QWidget;
class QMouseEvent;

// The state of one bar as the profile keeps it.
struct CControlBarInfo {
    UINT m_nBarID = 0;
    BOOL m_bVisible = FALSE;
    BOOL m_bFloating = FALSE;
    BOOL m_bHorz = FALSE;
    BOOL m_bDockBar = FALSE;
    CPoint m_pointPos{-1, -1};  // floating: the frame's screen top-left
    UINT m_nMRUWidth = 32767;
    BOOL m_bDocking = FALSE;     // docked: m_uMRUDockID names its side
    UINT m_uMRUDockID = 0;
    CRect m_rectMRUDockPos{0, 0, 0, 0};
    DWORD m_dwMRUFloatStyle = 0;
    CPoint m_ptMRUFloatPos{-1, -1};
    // For a dock bar: the ids of its bars, 0 ending each row.
    std::vector<UINT> m_arrBarID;
};

class CControlBar : public CWnd {
    DECLARE_DYNAMIC(CControlBar)
public:
    CControlBar();
    ~CControlBar() override;

    // Bar styles (CBRS_*), kept apart from the window style.
    void SetBarStyle(DWORD dwStyle);
    DWORD GetBarStyle() const { return m_dwStyle & CBRS_ALL; }
    void SetBorders(int cxLeft = 0, int cyTop = 0, int cxRight = 0, int cyBottom = 0);
    void SetBorders(LPCRECT lpRect) { SetBorders(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom); }
    CRect GetBorders() const { return CRect(m_cxLeftBorder, m_cyTopBorder, m_cxRightBorder, m_cyBottomBorder); }
    void EnableDocking(DWORD dwDockStyle);
    DWORD GetEnabledAlignment() const { return m_dwDockStyle; }
    // Whether the bar takes a place in the frame's dock bar of the side
    // (AFX_IDW_DOCKBAR_*) when code or a saved layout docks it there; a bar
    // that keeps to some sides refuses the others and stays where it is.
    virtual BOOL CanDockAt(UINT nDockBarID) const { return TRUE; }
    BOOL IsFloating() const;
    BOOL IsHorzDocked() const;
    BOOL IsVertDocked() const;
    virtual BOOL IsDockBar() const { return FALSE; }
    CFrameWnd* GetDockingFrame() const;
    CDockBar* DockBar() const { return m_pDockBar; }
    CDockContext* GetDockContext() const { return m_pDockContext; }
    CFrameWnd* m_pDockSite = nullptr;  // the frame the bar docks in
    CDockBar* m_pDockBar = nullptr;    // its dock bar (or the mini frame's)
    CDockContext* m_pDockContext = nullptr;

    // Sizes: bFixed docked, bHorz the orientation.
    virtual CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz);
    // nLength is the length asked for along the LM_LENGTHY axis (-1: none).
    virtual CSize CalcDynamicLayout(int nLength, DWORD nMode);
    // Turns a client size into the window size (borders and gripper).
    void CalcInsideRect(CRect& rect, BOOL bHorz) const;
    int m_nMRUWidth = 32767;  // the width the bar had when last floating
    // The size of the bar docked along a side (bHorz: across the top or the
    // bottom) when it has nRoom of the side's length (0: as much as it
    // likes); a bar that can wrap lays itself out to fit, the others keep
    // their docked size.
    virtual CSize CalcDockedLayout(int nRoom, BOOL bHorz);
    // The room its dock gives the bar from now on (0: no limit); a bar that
    // fits itself to it lays itself out again when it changes.
    virtual void SetDockRoom(int nRoom) { m_nDockRoom = nRoom; }
    int GetDockRoom() const { return m_nDockRoom; }

    // Runs the update handlers of what the bar shows (bars override).
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override {}
    virtual void GetBarInfo(CControlBarInfo* pInfo);
    virtual void SetBarInfo(CControlBarInfo* pInfo, CFrameWnd* pFrameWnd);
    // The window the bar's commands and notifications go to.
    CWnd* GetOwner() const { return m_pOwner ? m_pOwner : GetParent(); }
    void SetOwner(CWnd* pOwner) { m_pOwner = pOwner; }
    // Shows or hides the bar and lays its frame out again (the latter later
    // when bDelay).
    void DelayShow(BOOL bShow);

    // The bar moves between parents when it docks and floats.
    void ReparentTo(CWnd* pNewParent);
    // Lays the window out again: asks WM_NCCALCSIZE and places the client.
    void RecalcNonClient();

    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    BOOL DestroyWindow() override;

    // ---- what the pointer is over explains itself ----
    // The status prompt and the tooltip of an id: its string, the prompt
    // before a line break and the tooltip after it. A bar may name another
    // string for an id whose own string says something else.
    virtual void GetHoverTexts(UINT nID, CString& prompt, CString& tip) const;
    // The pointer came over one of the bar's child windows (bEnter) or left
    // it: while it is there, with CBRS_TOOLTIPS the tooltip part of the
    // string of the child's id shows beside it and with CBRS_FLYBY the
    // prompt part stands in the frame's status bar.
    void HoverChild(CWnd* pChild, BOOL bEnter);
    // The tooltip shown now (empty when none).
    const CString& GetCurrentTip() const { return m_strTip; }

    // Non-client handlers (the area outside the client widget).
    virtual void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
    virtual UINT OnNcHitTest(CPoint point);  // screen point
    virtual void OnNcPaint();
    virtual void OnNcLButtonDown(UINT nHitTest, CPoint point);
    virtual void OnNcLButtonUp(UINT nHitTest, CPoint point);
    virtual void OnNcLButtonDblClk(UINT nHitTest, CPoint point);
    virtual void OnNcMouseMove(UINT nHitTest, CPoint point);
    virtual void OnWindowPosChanged();

protected:
    QWidget* CreateWidget(QWidget* parent) override;
    int OnCreate(LPCREATESTRUCT lpcs) override;
    void OnDestroy() override;
    void OnSize(UINT nType, int cx, int cy) override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnLButtonUp(UINT nFlags, CPoint point) override;
    void OnLButtonDblClk(UINT nFlags, CPoint point) override;
    void OnMouseMove(UINT nFlags, CPoint point) override;
    void PaintWidget(const RECT& rcDirty) override;
    // The gripper strip inside the borders (0 without CBRS_GRIPPER or floating).
    int GripperSize() const;
    // Shows the tooltip beside the rectangle (client coordinates of the
    // widget) and the prompt in the status bar, as the bar's styles ask;
    // EndTexts takes both away.
    void ShowTexts(const CString& prompt, const CString& tip, QWidget* pAnchor, const CRect& rcItem);
    void EndTexts();
    friend class NcFilter;
    friend class CDockBar;
    friend class CDockContext;
    friend class CFrameWnd;
    int m_cxLeftBorder = 0, m_cyTopBorder = 0, m_cxRightBorder = 0, m_cyBottomBorder = 0;
    DWORD m_dwDockStyle = 0;
    CWnd* m_pOwner = nullptr;
    QObject* m_pNcFilter = nullptr;
    bool m_bInNcCalc = false;
    int m_nDockRoom = 0;
    CString m_strTip;
    CWnd* m_pHoverChild = nullptr;
};

// One side of the frame (or the inside of a mini frame): bars in rows, a
// null id ending each row.
class CDockBar : public CControlBar {
    DECLARE_DYNAMIC(CDockBar)
public:
    explicit CDockBar(BOOL bFloating = FALSE) : m_bFloating(bFloating) {}
    BOOL IsDockBar() const override { return TRUE; }
    BOOL Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID);
    // Docks at the end in a row of its own, or, with a rectangle (screen),
    // in the row it overlaps at that place.
    void DockControlBar(CControlBar* pBar, LPCRECT lpRect = nullptr);
    // Takes the bar out; TRUE when it was here.
    BOOL RemoveControlBar(CControlBar* pBar);
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    // Places the bars inside rcArea (client coordinates of the dock bar).
    void LayoutBars();
    BOOL IsFloatingDock() const { return m_bFloating; }
    // Rows of bars, in order.
    std::vector<std::vector<CControlBar*>> Rows() const;
    int GetDockedCount() const;
    void GetBarInfo(CControlBarInfo* pInfo) override;
    // Rows from ids (bars the frame lacks are skipped).
    void SetRowsFromIds(const std::vector<UINT>& ids, CFrameWnd* pFrame);

    // Dock bars the frame makes delete themselves with their window.
    bool m_bAutoDelete = false;

    struct Slot {
        CControlBar* bar = nullptr;  // nullptr ends a row
        CPoint pos{0, 0};            // remembered place in the row
    };
    std::vector<Slot> m_arrBars;

protected:
    void OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS*) override {}
    void PaintWidget(const RECT& rcDirty) override;
    // The docked bars in the rows they show in, the side's length being
    // the room: a bar that would reach past the end of its row starts a
    // row of its own there, and a bar longer than the whole side is asked
    // to fit it. The rows the dock keeps (and saves) stay as they are.
    // Places the bars when bPlace; the size of the rows.
    CSize ArrangeDocked(bool bPlace);
    void PostNcDestroy() override {
        if (m_bAutoDelete) delete this;
    }
    BOOL m_bFloating;
};

// Moves a bar as the user drags it: docks it where its rectangle meets a
// dock bar that takes it, floats it elsewhere; sizes a mini frame's edges.
class CDockContext {
public:
    explicit CDockContext(CControlBar* pBar) : m_pBar(pBar) {}
    void StartDrag(CPoint pt);  // screen point
    void StartResize(int nHitTest, CPoint pt);
    void ToggleDocking();
    // Pointer moves and the release during a drag or a resize (screen).
    void Move(CPoint pt);
    void EndDrag(CPoint pt);
    void CancelDrag();
    BOOL IsTracking() const { return m_bDragging || m_bResizing; }

    CControlBar* m_pBar;
    CRect m_rectDragHorz, m_rectDragVert, m_rectFrameDragHorz;
    CRect m_rectMRUDockPos;
    UINT m_uMRUDockID = 0;
    DWORD m_dwMRUFloatStyle = 0;
    CPoint m_ptMRUFloatPos{-1, -1};
    CPoint m_ptLast;
    CPoint m_ptStart;  // where the drag began
    int m_nHitTest = HTNOWHERE;  // the edge sized while a mini frame resizes
    CRect m_rectRequestedSize;
    CRect m_rectActualSize;
    BOOL m_bDragging = FALSE;
    BOOL m_bResizing = FALSE;

private:
    CDockBar* DockBarAt(const CRect& rcScreen) const;
    void RememberDock();
};

// The small frame that holds a floating bar: a caption with the bar's text
// and a close box, edges that resize dynamic bars.
class CMiniDockFrameWnd : public CFrameWnd {
    DECLARE_DYNAMIC(CMiniDockFrameWnd)
public:
    CMiniDockFrameWnd();
    BOOL Create(CFrameWnd* pParent, DWORD dwBarStyle);
    CDockBar m_wndDockBar{TRUE};
    CControlBar* GetBar() const;
    void RecalcLayout(BOOL bNotify = TRUE) override;
    static constexpr int kCaption = 14;
    static constexpr int kEdge = 4;
    UINT HitTest(CPoint ptScreen) const;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

protected:
    QWidget* CreateWidget(QWidget* parent) override;
    int OnCreate(LPCREATESTRUCT lpcs) override;
    void OnDestroy() override;
    void OnClose() override;
    void PostNcDestroy() override { delete this; }
    void RebuildMenuBar() override {}
    bool RoutesToApp() const override { return false; }
    friend class MiniFrameFilter;
    void NcMouse(QEvent* e);
    QObject* m_pFilter = nullptr;
    bool m_bInLayout = false;
};

// The profile's record of all bars of a frame.
class CDockState : public CObject {
public:
    std::vector<CControlBarInfo> m_arrBarInfo;
    void SaveState(LPCTSTR lpszProfileName) const;
    void LoadState(LPCTSTR lpszProfileName);
    void Clear() { m_arrBarInfo.clear(); }
};

// Where the profile keeps the dock state of frames: "<name>-Summary" and
// "<name>-Bar%d" sections.
namespace stitchora::win {
// The screen area bars may float in (the union of the screens).
CRect VirtualScreenRect();
// A mouse event outside client areas goes to the capture window, if any, as
// a client message; true when it went there.
bool RouteToCapture(QMouseEvent* me);
}
