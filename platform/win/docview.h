// Frames, views and documents: the document/view model with SDI and MDI
// frames, a status bar with a progress control, and command routing
// view -> document -> child frame -> main frame -> application.
#pragma once
#include <memory>
#include <optional>
#include <vector>
#include "platform/win/cwnd.h"
#include "platform/gdi/dc.h"
#include "platform/win/menu.h"

class CArchive;
class CDocument;
class CDocTemplate;
class CFrameWnd;
class CView;
class CStatusBar;
class CControlBar;
class CDockState;
class QImage;
class QScrollBar;
class CPrintInfo;

struct CCreateContext {
    const CRuntimeClass* m_pNewViewClass = nullptr;
    CDocument* m_pCurrentDoc = nullptr;
    CDocTemplate* m_pNewDocTemplate = nullptr;
    CFrameWnd* m_pCurrentFrame = nullptr;
};

// ---------------------------------------------------------------- controls

class CProgressCtrl : public CWnd {
    DECLARE_DYNAMIC(CProgressCtrl)
public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    void SetRange(short nLower, short nUpper) { SetRange32(nLower, nUpper); }
    void SetRange32(int nLower, int nUpper);
    void GetRange(int& nLower, int& nUpper) const { nLower = m_nLower; nUpper = m_nUpper; }
    int SetPos(int nPos);  // returns the old position
    int GetPos() const { return m_nPos; }
    int OffsetPos(int nPos) { return SetPos(m_nPos + nPos); }
    int SetStep(int nStep);
    int StepIt();  // wraps to the lower bound past the upper one
    // A text centred over the bar in the colour, shown until the bar is set
    // again (position or range). The bar paints itself, so a client DC's
    // drawing would never reach the screen.
    void ShowText(const CString& text, COLORREF colour);

protected:
    QWidget* CreateWidget(QWidget* parent) override;
    bool PassesUnhandledToQt() const override { return true; }

private:
    void Sync();
    int m_nLower = 0, m_nUpper = 100, m_nPos = 0, m_nStep = 10;
};

constexpr UINT SBPS_NORMAL = 0x0000;
constexpr UINT SBPS_NOBORDERS = 0x0100;
constexpr UINT SBPS_POPOUT = 0x0200;
constexpr UINT SBPS_OWNERDRAW = 0x1000;
constexpr UINT SBPS_DISABLED = 0x04000000;
constexpr UINT SBPS_STRETCH = 0x08000000;

// The status bar: panes with an id, a style, a width in pixels and a text.
// Pane 0 stretches and shows the prompts.
class CStatusBar : public CWnd {
    DECLARE_DYNAMIC(CStatusBar)
public:
    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE, UINT nID = AFX_IDW_STATUS_BAR);
    // Ids of the panes (ID_SEPARATOR for a pane without its own text).
    BOOL SetIndicators(const UINT* lpIDArray, int nIDCount);
    int GetCount() const { return static_cast<int>(m_panes.size()); }
    BOOL SetPaneText(int nIndex, LPCTSTR lpszNewText, BOOL bUpdate = TRUE);
    CString GetPaneText(int nIndex) const;
    void SetPaneInfo(int nIndex, UINT nID, UINT nStyle, int cxWidth);
    void GetPaneInfo(int nIndex, UINT& nID, UINT& nStyle, int& cxWidth) const;
    UINT GetPaneStyle(int nIndex) const;
    void SetPaneStyle(int nIndex, UINT nStyle);
    int CommandToIndex(UINT nIDFind) const;
    UINT GetItemID(int nIndex) const;
    // The pane's rectangle in the bar's client coordinates.
    void GetItemRect(int nIndex, LPRECT lpRect) const;
    // Height from the font (WM_SETFONT); the frame places the bar at the
    // top when its style has CBRS_ALIGN_TOP.
    int GetBarHeight() const;
    void SetFont(const class CFont* pFont, BOOL bRedraw = TRUE);
    // Panes with SBPS_OWNERDRAW are drawn here (the default does nothing).
    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) {}

protected:
    void OnSize(UINT nType, int cx, int cy) override;
    void PaintWidget(const RECT& rcDirty) override;

private:
    struct Pane {
        UINT id = 0;
        UINT style = 0;
        int width = 0;
        CString text;
    };
    std::vector<Pane> m_panes;
    int m_nFontHeight = 0;  // 0: the default height
};

// ---------------------------------------------------------------- frames

class CFrameWnd : public CWnd {
    DECLARE_DYNCREATE(CFrameWnd)
public:
    CFrameWnd();
    ~CFrameWnd() override;

    // Creates the frame with the menu and accelerators of nIDResource (both
    // optional) and, from the context, its view.
    virtual BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW,
                           CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr);
    BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                CWnd* pParentWnd, UINT nID) override;

    CView* GetActiveView() const { return m_pActiveView; }
    void SetActiveView(CView* pViewNew, BOOL bNotify = TRUE);
    virtual CDocument* GetActiveDocument();
    // This frame, or for an MDI frame its active child.
    virtual CFrameWnd* GetActiveFrame() { return this; }
    CMenu* GetMenu() const override { return m_menu.GetSafeHmenu() ? const_cast<CMenu*>(&m_menu) : nullptr; }
    // Replaces the menu bar (after changing the menu's items).
    void DrawMenuBar();
    HACCEL m_hAccelTable = nullptr;

    // Pane 0 of the status bar (the idle prompt for AFX_IDS_IDLEMESSAGE).
    void SetMessageText(LPCTSTR lpszText);
    void SetMessageText(UINT nID);
    virtual CWnd* GetMessageBar();
    // Places the status bar and the view (or MDI area) in the client area.
    virtual void RecalcLayout(BOOL bNotify = TRUE);
    void InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible);
    // Shows the frame (nCmdShow -1: as it is, else SW_*) and brings it up.
    virtual void ActivateFrame(int nCmdShow = -1);
    virtual void OnUpdateFrameTitle(BOOL bAddToTitle);
    // Runs the update handlers of the menu bar's items and of the bars.
    void OnIdleUpdateCmdUI();

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL m_bAutoMenuEnable = TRUE;

    // ---- control bars (framebars.cpp) ----
    // Makes dock bars for the sides in dwDockStyle (CBRS_ALIGN_*).
    void EnableDocking(DWORD dwDockStyle);
    // nDockBarID 0: the side matching the bar's alignment that the bar
    // accepts; lpRect (screen): the place in the row it overlaps.
    void DockControlBar(CControlBar* pBar, UINT nDockBarID = 0, LPCRECT lpRect = nullptr);
    void FloatControlBar(CControlBar* pBar, CPoint point, DWORD dwStyle = 0x2000 /*CBRS_ALIGN_TOP*/);
    void ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL bDelay);
    CControlBar* GetControlBar(UINT nID) const;
    // Bars and dock bars of the frame, in creation order.
    std::vector<CControlBar*> m_listControlBars;
    void AddControlBar(CControlBar* pBar);
    void RemoveControlBar(CControlBar* pBar);
    void GetDockState(CDockState& state) const;
    void SetDockState(const CDockState& state);
    void SaveBarState(LPCTSTR lpszProfileName) const;
    void LoadBarState(LPCTSTR lpszProfileName);
    // A layout was asked for while bars were shown or hidden with delay.
    BOOL m_bDelayedLayout = FALSE;
    // Places the status bar and the docked bars; returns the room left.
    CRect RepositionBars();
    // A command with a bar's id toggles the bar, checked while it shows.
    BOOL OnBarCheck(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);
    // Menu notices: the highlighted item's prompt in pane 0, the idle
    // prompt once the menu closes.
    virtual void OnMenuSelect(UINT nItemID, UINT nFlags, HMENU hSysMenu);
    virtual void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu) {}
    virtual void OnExitMenuLoop(BOOL bIsTrackPopupMenu) {}
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

protected:
    int OnCreate(LPCREATESTRUCT lpcs) override;
    // Frames are made with new and delete themselves when destroyed.
    void PostNcDestroy() override { delete this; }
    virtual BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext);
    CWnd* CreateView(CCreateContext* pContext, UINT nID = AFX_IDW_PANE_FIRST);
    QWidget* CreateWidget(QWidget* parent) override;
    void OnSize(UINT nType, int cx, int cy) override;
    void OnClose() override;
    void OnSetFocus(CWnd* pOldWnd) override;
    // Builds the Qt menu bar from m_menu.
    virtual void RebuildMenuBar();
    // Whether the command routing goes on to the application after this frame.
    virtual bool RoutesToApp() const { return true; }

    friend class CView;
    friend class CMDIFrameWnd;
    CMenu m_menu;
    CView* m_pActiveView = nullptr;
    CString m_strTitle;
    UINT m_nIDResource = 0;
    CCreateContext* m_pCreateContext = nullptr;
};

class CMDIChildWnd;

class CMDIFrameWnd : public CFrameWnd {
    DECLARE_DYNCREATE(CMDIFrameWnd)
public:
    CMDIChildWnd* MDIGetActive(BOOL* pbMaximized = nullptr) const;
    void MDIActivate(CWnd* pWndActivate);
    // Cascade: every shown window has the window area less the offsets of
    // the cascade, each title bar in sight below the one before.
    void MDICascade();
    void MDITile();
    // The places of a cascade of count windows in room, one step apart.
    static std::vector<CRect> CascadeRects(const CRect& room, CSize step, int count);
    CFrameWnd* GetActiveFrame() override;
    CDocument* GetActiveDocument() override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    void RecalcLayout(BOOL bNotify = TRUE) override;
    // Every open child frame, oldest first.
    std::vector<CMDIChildWnd*> GetChildFrames() const;
    // Shows pMenu in the menu bar in place of the frame's own menu; null
    // puts the frame's own menu back. The menu stays its owner's.
    void MDISetMenu(CMenu* pMenu);
    // The menu the menu bar shows.
    CMenu* GetMenu() const override;
    // Installs the menu of the active child's document template, or the
    // frame's own menu when no child is active.
    void UpdateFrameMenu();
    // The window menu (the popup that holds a window command, 0xE130 to
    // 0xE13F) ends with one item per open child, "&1 title" onwards, the
    // active one checked; choosing one activates that child.
    void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu) override;
    static bool IsWindowMenu(const CMenu* pPopupMenu);
    // The caption the desktop shows: the frame's own text, followed by
    // " - [document window's text]" while the active document window is
    // maximised. The frame's own text (GetWindowText) stays as it was set.
    CString GetShownTitle() const;
    // Puts the caption above on the window again.
    void ShowTitle();

protected:
    friend class CMDIChildWnd;
    BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    QWidget* m_pMdiArea = nullptr;
    CMenu* m_pMdiMenu = nullptr;

private:
    CRect CascadeArea() const;
    CSize CascadeStep() const;
    bool m_bShowingTitle = false;
};

class CMDIChildWnd : public CFrameWnd {
    DECLARE_DYNCREATE(CMDIChildWnd)
public:
    BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW,
                   CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr) override;
    CMDIFrameWnd* GetMDIFrame() const { return m_pMDIFrame; }
    void MDIActivate();
    // Fills the frame's window area with this window.
    void MDIMaximize();
    void MDIDestroy();
    CWnd* GetMessageBar() override;
    BOOL DestroyWindow() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    QWidget* CreateWidget(QWidget* parent) override;
    bool RoutesToApp() const override { return false; }
    void OnClose() override;
    void RebuildMenuBar() override {}
    friend class CMDIFrameWnd;
    CMDIFrameWnd* m_pMDIFrame = nullptr;
    QWidget* m_pSubWindow = nullptr;
};

// ---------------------------------------------------------------- views

class CView : public CWnd {
    DECLARE_DYNAMIC(CView)
public:
    CView();
    ~CView() override;

    CDocument* GetDocument() const { return m_pDocument; }
    // Draws the view's content (into its off-screen image).
    virtual void OnDraw(CDC* pDC) = 0;
    virtual void OnInitialUpdate();
    virtual void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint);
    virtual void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView);
    // Hook between creating the DC and OnDraw (scroll views move the origin).
    virtual void OnPrepareDC(CDC* pDC);

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    // ---- printing and print preview (printview.cpp) ----
    // Sets the page range and shows the print dialog (DoPreparePrinting);
    // FALSE cancels the job.
    virtual BOOL OnPreparePrinting(CPrintInfo* pInfo);
    virtual void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo);
    // Per page before OnPrint; may clear m_bContinuePrinting.
    virtual void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo);
    // Draws one page; by default OnDraw.
    virtual void OnPrint(CDC* pDC, CPrintInfo* pInfo);
    virtual void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo);
    // The print dialog (or, for preview and direct printing, the current
    // printer); FALSE when cancelled.
    BOOL DoPreparePrinting(CPrintInfo* pInfo);
    BOOL IsPreviewing() const;
    // Commands 57607 (print) and 57609 (print preview).
    void OnFilePrint();
    void OnFilePrintPreview();
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    BOOL OnPrintCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);
    // Prints the pages; bDirect skips the print dialog.
    void PrintJob(BOOL bDirect);
    void OnPaint() override;
    int OnCreate(LPCREATESTRUCT lpcs) override;
    void OnDestroy() override;
    int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message) override;
    // Views are made by the framework with new and delete themselves.
    void PostNcDestroy() override { delete this; }

    friend class CDocument;
    CDocument* m_pDocument = nullptr;

private:
    void ActivateInFrame();
};

// The position a scroll message (SB_LINEUP ... SB_THUMBTRACK) asks for,
// from the current one: a line or a page either way, the start or the end,
// or the thumb's position; none for a code that moves nothing.
std::optional<LONG> ScrollMessagePosition(UINT nSBCode, LONG current, LONG line, LONG page, LONG end, LONG thumb);
// Lines of a scroll by this much of the wheel: three to a notch of 120.
int WheelLines(int delta);

class CScrollView : public CView {
    DECLARE_DYNAMIC(CScrollView)
public:
    static const SIZE sizeDefault;
    // Total size of the content, page and line steps (pixels, MM_TEXT).
    // Default steps: a tenth of the total for a page, a tenth of a page for a
    // line. Sizes are limited so that a position plus a window's size stays
    // far from the integer range; a position past 16 bits reaches the
    // scroll handlers from the bar itself, as a thumb's track position.
    void SetScrollSizes(int nMapMode, SIZE sizeTotal, const SIZE& sizePage = sizeDefault,
                        const SIZE& sizeLine = sizeDefault);
    CPoint GetScrollPosition() const { return m_ptScroll; }
    void ScrollToPosition(POINT pt);
    CSize GetTotalSize() const { return m_totalLog; }
    CSize GetPageSize() const { return m_pageDev; }
    CSize GetLineSize() const { return m_lineDev; }
    static constexpr int kMaxScrollSize = 1 << 26;

    void OnPrepareDC(CDC* pDC) override;
    void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
    // Three lines a notch: down the content, with Shift across it.
    BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt) override;
    BOOL OnMouseHWheel(UINT nFlags, short zDelta, CPoint pt) override;
    // The window's own scroll bars (null before the window exists); each
    // is shown only while the content is larger than the window that way.
    QScrollBar* GetScrollBarWidget(int nBar) const { return m_pBars[nBar == SB_VERT ? 1 : 0]; }

protected:
    // The client area with the two scroll bars beside it.
    QWidget* CreateWidget(QWidget* parent) override;
    int OnCreate(LPCREATESTRUCT lpcs) override;
    void OnDestroy() override;
    void OnSize(UINT nType, int cx, int cy) override;
    void OnScroll(int nBar, UINT nSBCode, UINT nPos);
    CPoint ClampScroll(CPoint pt) const;
    // Shows the scroll bars the total size needs and gives the client area
    // the rest of the window; then the bars show the range and position.
    void LayoutScrollBars();
    void SyncScrollBars();
    QScrollBar* m_pBars[2] = {nullptr, nullptr};
    QWidget* m_pCorner = nullptr;
    bool m_bLayingOut = false;
    int m_nTrackPos[2] = {-1, -1};  // the bar's whole position while it sends its message
    int m_nMapMode = 0;
    CSize m_totalLog{0, 0};
    CSize m_pageDev{0, 0};
    CSize m_lineDev{0, 0};
    CPoint m_ptScroll{0, 0};
};

// ---------------------------------------------------------------- documents

class CDocument : public CCmdTarget {
    DECLARE_DYNAMIC(CDocument)
public:
    CDocument();
    ~CDocument() override;

    const CString& GetTitle() const { return m_strTitle; }
    virtual void SetTitle(LPCTSTR lpszTitle);
    const CString& GetPathName() const { return m_strPathName; }
    virtual void SetPathName(LPCTSTR lpszPathName, BOOL bAddToMRU = TRUE);
    CDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }

    virtual BOOL IsModified() { return m_bModified; }
    virtual void SetModifiedFlag(BOOL bModified = TRUE) { m_bModified = bModified; }

    void AddView(CView* pView);
    void RemoveView(CView* pView);
    POSITION GetFirstViewPosition() const;
    CView* GetNextView(POSITION& rPosition) const;
    const std::vector<CView*>& Views() const { return m_views; }
    void UpdateAllViews(CView* pSender, LPARAM lHint = 0, CObject* pHint = nullptr);

    virtual BOOL OnNewDocument();
    // Reads the file through Serialize; a failure shows the reason and
    // leaves FALSE (the caller then drops the document).
    virtual BOOL OnOpenDocument(LPCTSTR lpszPathName);
    // Writes through Serialize into a temporary file that replaces the
    // target only when complete.
    virtual BOOL OnSaveDocument(LPCTSTR lpszPathName);
    virtual void OnCloseDocument();
    virtual void DeleteContents() {}
    void Serialize(CArchive& ar) override;
    // Asks to save a modified document: TRUE to go on (saved or discarded).
    virtual BOOL SaveModified();
    // Saves under the name (asks for one when empty); TRUE on success.
    virtual BOOL DoSave(LPCTSTR lpszPathName, BOOL bReplace = TRUE);
    BOOL DoFileSave();

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    // Command handlers, public so that derived maps can name them.
    void OnFileSave();
    void OnFileSaveAs();
    void OnFileClose();

    DECLARE_MESSAGE_MAP()
protected:
    friend class CDocTemplate;
    CString m_strTitle;
    CString m_strPathName;
    CDocTemplate* m_pDocTemplate = nullptr;
    std::vector<CView*> m_views;
    BOOL m_bModified = FALSE;
    BOOL m_bAutoDelete = TRUE;
};

// Makes documents with their frames and views.
class CDocTemplate : public CCmdTarget {
    DECLARE_DYNAMIC(CDocTemplate)
public:
    CDocTemplate(UINT nIDResource, const CRuntimeClass* pDocClass, const CRuntimeClass* pFrameClass,
                 const CRuntimeClass* pViewClass);
    ~CDocTemplate() override;

    // nullptr path: a new document. Returns nullptr when the document could
    // not be made or read.
    virtual CDocument* OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible = TRUE);
    CDocument* CreateNewDocument();
    CFrameWnd* CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther);
    void InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible = TRUE);
    void AddDocument(CDocument* pDoc);
    void RemoveDocument(CDocument* pDoc);
    const std::vector<CDocument*>& Documents() const { return m_docs; }
    void CloseAllDocuments(BOOL bEndSession);
    UINT GetResourceID() const { return m_nIDResource; }
    // The menu of the template's windows (menu resource of its id), loaded
    // on first use; null when the resources have none.
    CMenu* GetSharedMenu();
    // Loads that menu again from the resources in force (after a language
    // switch); FALSE when they have none, and the old menu stays.
    BOOL LoadSharedMenu();
    // Default title of a new document ("无标题" + a number).
    CString MakeUntitledTitle();

protected:
    UINT m_nIDResource;
    const CRuntimeClass* m_pDocClass;
    const CRuntimeClass* m_pFrameClass;
    const CRuntimeClass* m_pViewClass;
    std::vector<CDocument*> m_docs;
    int m_nUntitledCount = 0;
    CMenu m_menuShared;
    bool m_bSharedMenuTried = false;
};

using CMultiDocTemplate = CDocTemplate;
using CSingleDocTemplate = CDocTemplate;
