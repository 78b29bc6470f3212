/*
 * Implements the document/view framework on Qt widgets: progress and status bars, frames, MDI,
 * scrolling views, documents and their templates. A template makes a document, then a frame whose
 * creation makes the view and attaches it; the data is loaded next, and the view's first update
 * comes last. Commands go from the active view to its document and template, then to the frame and
 * the application. Documents point to their views and templates to their documents with plain
 * pointers, which the destructors on both sides clear. The MDI callbacks test a shared alive flag
 * before they use the frame.
 */
#include "platform/win/docview.h"

#include <new>
#include <stdexcept>
#include <QColor>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPainter>
#include <QPalette>
#include <QPointer>
#include <QProgressBar>
#include <QResizeEvent>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <new>
#include <stdexcept>

#include "platform/base/archive.h"
#include "platform/base/exceptions.h"
#include "platform/base/file.h"
#include "platform/base/stringtable.h"
#include "platform/gdi/gdiobj.h"
#include "platform/win/bars/controlbar.h"
#include "platform/win/dialogs/filedialog.h"
#include "platform/win/frameplacement.h"
#include "platform/win/winapp.h"
#include "platform/win/windc.h"
#include "platform/win/winprivate.h"

IMPLEMENT_DYNAMIC(CProgressCtrl, CWnd)
IMPLEMENT_DYNAMIC(CStatusBar, CWnd)
IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)
IMPLEMENT_DYNCREATE(CMDIFrameWnd, CFrameWnd)
IMPLEMENT_DYNCREATE(CMDIChildWnd, CFrameWnd)
IMPLEMENT_DYNAMIC(CView, CWnd)
IMPLEMENT_DYNAMIC(CScrollView, CView)
IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)
IMPLEMENT_DYNAMIC(CDocTemplate, CCmdTarget)

namespace {
constexpr UINT AFX_IDS_UNTITLED = 0xE003;
constexpr UINT AFX_IDP_ASK_TO_SAVE = 0xF002;
constexpr int kStatusBarHeight = 22;

// Only std::bad_alloc is told apart; any other standard exception is put down to the data. The
// result reads, for example, "the file could not be read: not enough memory".
CString StandardFailureText(const std::exception& e, const char* what) {
    CString text(what);
    text += dynamic_cast<const std::bad_alloc*>(&e) ? ": not enough memory" : ": the data is damaged";
    return text;
}
}  // namespace

// ================================================================ controls

QWidget* CProgressCtrl::CreateWidget(QWidget* parent) {
    auto* bar = new QProgressBar(parent);
    bar->setTextVisible(false);
    // Every step of a long operation repaints the bar at once; filled by
    // itself it is opaque, so the step does not repaint (and lay out the
    // texts of) the status bar under it as well.
    bar->setAutoFillBackground(true);
    bar->setBackgroundRole(QPalette::Button);
    return bar;
}

BOOL CProgressCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    if (!CWnd::Create(nullptr, nullptr, dwStyle | WS_CHILD, rect, pParentWnd, nID)) return FALSE;
    // Carries a range and position that were set before the widget existed over to it.
    Sync();
    return TRUE;
}

// The members hold the state and the widget only mirrors it, so the setters also work before
// Create. Text is switched off here, so what ShowText displays lasts until the next change of
// position or range.
void CProgressCtrl::Sync() {
    if (auto* bar = static_cast<QProgressBar*>(m_pWidget)) {
        bar->setTextVisible(false);
        // An upper limit below the lower one is raised to it, so the widget never gets a reversed
        // range.
        bar->setRange(m_nLower, std::max(m_nLower, m_nUpper));
        bar->setValue(m_nPos);
    }
}

void CProgressCtrl::ShowText(const CString& text, COLORREF colour) {
    auto* bar = static_cast<QProgressBar*>(m_pWidget);
    if (!bar) return;
    const QColor c(GetRValue(colour), GetGValue(colour), GetBValue(colour));
    QPalette palette = bar->palette();
    // Which role draws the text depends on the style and on whether the bar is filled beneath it,
    // so all three get the colour.
    for (QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText, QPalette::HighlightedText})
        palette.setColor(role, c);
    bar->setPalette(palette);
    // The text becomes the bar's format, in which QProgressBar replaces %p, %v and %m by numbers.
    bar->setFormat(QString::fromUtf8(text.c_str()));
    bar->setAlignment(Qt::AlignCenter);
    bar->setTextVisible(true);
    // Draws at once; update() would wait for the event loop, which a long operation may not reach
    // for a while.
    bar->repaint();
}

void CProgressCtrl::SetRange32(int nLower, int nUpper) {
    m_nLower = nLower;
    m_nUpper = nUpper;
    // Moves the position into the new range: 80 becomes 50 when 0..100 shrinks to 0..50. min and
    // max order the limits, as std::clamp requires, should the range be reversed.
    m_nPos = std::clamp(m_nPos, std::min(nLower, nUpper), std::max(nLower, nUpper));
    Sync();
}

// Returns the position before the call. A value outside the range ends at the nearer limit.
int CProgressCtrl::SetPos(int nPos) {
    const int old = m_nPos;
    m_nPos = std::clamp(nPos, std::min(m_nLower, m_nUpper), std::max(m_nLower, m_nUpper));
    Sync();
    return old;
}

int CProgressCtrl::SetStep(int nStep) {
    const int old = m_nStep;
    m_nStep = nStep;
    return old;
}

int CProgressCtrl::StepIt() {
    const int old = m_nPos;
    int next = m_nPos + m_nStep;
    // The excess past the upper limit counts on from the lower one: in 0..100, position 95 with
    // step 10 gives 105 and becomes 5.
    if (next > m_nUpper) next = m_nLower + (next - m_nUpper);
    // A negative step wraps the other way: position 5 with step -10 gives -5 and becomes 95.
    if (next < m_nLower) next = m_nUpper - (m_nLower - next);
    // A step longer than the range may still lie outside after one wrap: 0 with step 250 in 0..100
    // gives 150, which ends at 100.
    m_nPos = std::clamp(next, std::min(m_nLower, m_nUpper), std::max(m_nLower, m_nUpper));
    Sync();
    return old;
}

// ---------------------------------------------------------------- status bar

BOOL CStatusBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) {
    const BOOL ok = CWnd::Create(nullptr, nullptr, dwStyle | WS_CHILD, CRect(0, 0, 0, kStatusBarHeight), pParentWnd, nID);
    // A new bar changes the room left for the frame's pane, so a parent frame is laid out again at
    // once.
    if (ok && pParentWnd && pParentWnd->IsKindOf(RUNTIME_CLASS(CFrameWnd))) static_cast<CFrameWnd*>(pParentWnd)->RecalcLayout();
    return ok;
}

BOOL CStatusBar::SetIndicators(const UINT* ids, int n) {
    // A count of 0 is allowed and empties the bar; a null array is accepted in that case alone.
    if (n < 0 || (n > 0 && !ids)) return FALSE;
    m_panes.clear();
    for (int i = 0; i < n; ++i) {
        Pane p;
        p.id = ids[i];
        // The first pane shows the messages: it stretches and has no border. The others start 80
        // pixels wide until SetPaneInfo says otherwise.
        p.style = i == 0 ? SBPS_STRETCH | SBPS_NOBORDERS : SBPS_NORMAL;
        if (ids[i] != ID_SEPARATOR)
            if (const char* t = FindResourceString(ids[i])) p.text = t;
        p.width = i == 0 ? 0 : 80;
        m_panes.push_back(p);
    }
    Invalidate();
    return TRUE;
}

BOOL CStatusBar::SetPaneText(int i, LPCTSTR text, BOOL bUpdate) {
    if (i < 0 || i >= GetCount()) return FALSE;
    m_panes[static_cast<size_t>(i)].text = text ? text : "";
    // Only this pane's rectangle is invalidated, so PaintWidget can leave out the others. Without
    // bUpdate the new text waits for the next painting.
    if (bUpdate) {
        CRect rc;
        GetItemRect(i, &rc);
        InvalidateRect(&rc);
    }
    return TRUE;
}

CString CStatusBar::GetPaneText(int i) const {
    return i >= 0 && i < GetCount() ? m_panes[static_cast<size_t>(i)].text : CString();
}

void CStatusBar::SetPaneInfo(int i, UINT nID, UINT nStyle, int cxWidth) {
    if (i < 0 || i >= GetCount()) return;
    auto& p = m_panes[static_cast<size_t>(i)];
    p.id = nID;
    p.style = nStyle;
    // A negative width counts as 0, which keeps the sums in GetItemRect from shrinking.
    p.width = std::max(cxWidth, 0);
    Invalidate();
}

void CStatusBar::GetPaneInfo(int i, UINT& nID, UINT& nStyle, int& cxWidth) const {
    // The three results are set for a bad index too, so a caller never reads values left over from
    // before.
    if (i < 0 || i >= GetCount()) { nID = 0; nStyle = 0; cxWidth = 0; return; }
    const auto& p = m_panes[static_cast<size_t>(i)];
    nID = p.id;
    nStyle = p.style;
    cxWidth = p.width;
}

UINT CStatusBar::GetPaneStyle(int i) const { return i >= 0 && i < GetCount() ? m_panes[static_cast<size_t>(i)].style : 0; }
void CStatusBar::SetPaneStyle(int i, UINT s) {
    if (i >= 0 && i < GetCount()) { m_panes[static_cast<size_t>(i)].style = s; Invalidate(); }
}

// Panes may share an id; the first from the left is found, and -1 means none.
int CStatusBar::CommandToIndex(UINT nIDFind) const {
    for (int i = 0; i < GetCount(); ++i)
        if (m_panes[static_cast<size_t>(i)].id == nIDFind) return i;
    return -1;
}

UINT CStatusBar::GetItemID(int i) const { return i >= 0 && i < GetCount() ? m_panes[static_cast<size_t>(i)].id : 0; }

// Pane positions are not stored. Each call works them out from the current client width, so a
// resize needs a repaint and nothing else. A bad index gives an empty rectangle.
void CStatusBar::GetItemRect(int nIndex, LPRECT lpRect) const {
    CRect client;
    GetClientRect(&client);
    *lpRect = RECT{0, 0, 0, 0};
    if (nIndex < 0 || nIndex >= GetCount()) return;
    // Fixed panes from the right; stretching panes share what is left.
    int fixed = 0, stretch = 0;
    for (auto& p : m_panes) {
        if (p.style & SBPS_STRETCH) ++stretch; else fixed += p.width + 2;
    }
    // Each fixed pane takes its width and a gap of 2, and 2 more stay free at the left edge. In a
    // 400-pixel bar with two fixed panes of 80, fixed is 164 and spare is 234.
    const int spare = std::max(0, client.Width() - fixed - 2);
    int x = 2;
    for (int i = 0; i < GetCount(); ++i) {
        const auto& p = m_panes[static_cast<size_t>(i)];
        // Stretching panes share the spare room equally, two of them taking 117 each of 234. None
        // gets narrower than its own width, so on a narrow bar the panes after it move out to the
        // right.
        const int w = (p.style & SBPS_STRETCH) ? std::max(p.width, stretch ? spare / stretch : 0) : p.width;
        if (i == nIndex) {
            *lpRect = RECT{x, 2, x + w, std::max(2, client.Height() - 1)};
            return;
        }
        x += w + 2;
    }
}

// Widths and places follow from the client size, so the whole bar has to be painted again.
void CStatusBar::OnSize(UINT, int, int) { Invalidate(); }

int CStatusBar::GetBarHeight() const {
    // The bar keeps the default's proportion to its text: a 14-pixel font
    // gives the default height, edges grow with the font.
    constexpr int kDefaultFontHeight = 14;
    // Multiplies before dividing to keep the proportion in integers: a 20-pixel font gives 20 * 22
    // / 14 = 31.
    return m_nFontHeight > 0 ? m_nFontHeight * kStatusBarHeight / kDefaultFontHeight : kStatusBarHeight;
}

void CStatusBar::SetFont(const CFont* pFont, BOOL bRedraw) {
    // lfHeight is negative when it states the character height, so its absolute value is taken. A
    // null font brings the default bar height back.
    m_nFontHeight = pFont ? std::abs(static_cast<int>(pFont->LogFont().lfHeight)) : 0;
    // The bar's height follows from the font, so the frame has to divide its area anew.
    if (CFrameWnd* f = GetParentFrame()) f->RecalcLayout();
    if (bRedraw) Invalidate();
}

void CStatusBar::PaintWidget(const RECT& rcDirty) {
    QPainter p(ClientWidget());
    const QPalette pal = ClientWidget()->palette();
    p.fillRect(ClientWidget()->rect(), pal.window());
    // A pane outside the dirty part is not drawn: a long operation refreshes
    // its count pane at every step, and drawing the texts of all the others
    // each time cost more than the step.
    const CRect dirty(rcDirty);
    for (int i = 0; i < GetCount(); ++i) {
        CRect rc;
        GetItemRect(i, &rc);
        CRect shown;
        // IntersectRect returns zero when the two rectangles share nothing.
        if (!shown.IntersectRect(&rc, &dirty)) continue;
        const QRect r(rc.left, rc.top, rc.Width(), rc.Height());
        const auto& pane = m_panes[static_cast<size_t>(i)];
        if (!(pane.style & SBPS_NOBORDERS)) {
            p.setPen(pal.color(QPalette::Mid));
            // With a pen, drawRect covers one pixel more than the rectangle's width and height, so
            // the right and bottom edges are pulled in by 1.
            p.drawRect(r.adjusted(0, 0, -1, -1));
        }
        // A disabled pane keeps its border but shows no content. The test stands before the
        // owner-draw branch, so DrawItem is not called for it either.
        if (pane.style & SBPS_DISABLED) continue;
        if (pane.style & SBPS_OWNERDRAW) {
            // The bar's DrawItem paints the pane into an image of its own.
            QImage img(std::max(1, r.width()), std::max(1, r.height()), QImage::Format_RGB32);
            // The size above is at least 1 by 1, because a QImage without extent is null and
            // cannot be painted on.
            img.fill(pal.color(QPalette::Window));
            CDC dc;
            dc.AttachImage(&img);
            // The image begins at the pane's corner while rc is in bar coordinates. The shifted
            // origin lets DrawItem draw at rc as if it drew on the bar itself.
            dc.SetViewportOrg(-rc.left, -rc.top);
            DRAWITEMSTRUCT dis{ODT_STATIC, m_nID, pane.id, ODA_DRAWENTIRE, 0, m_hWnd, &dc, rc, 0};
            DrawItem(&dis);
            // Detaches the image before it is drawn and destroyed, so that the DC no longer refers
            // to it.
            dc.AttachImage(nullptr);
            p.drawImage(r.topLeft(), img);
            continue;
        }
        p.setPen(pal.color(QPalette::WindowText));
        p.drawText(r.adjusted(3, 0, -2, 0), Qt::AlignVCenter | Qt::AlignLeft, QString::fromUtf8(pane.text.c_str()));
    }
}

// ================================================================ frames

CFrameWnd::CFrameWnd() = default;

CFrameWnd::~CFrameWnd() {
    m_bDestructing = true;
    // Destroyed here while the CFrameWnd part still exists; in a base class destructor its members
    // and overrides would be gone.
    if (m_pWidget) DestroyWindow();
    // The application would otherwise keep the address of a frame that no longer exists.
    if (CWinApp* app = AfxGetApp(); app && app->m_pMainWnd == this) app->m_pMainWnd = nullptr;
}

QWidget* CFrameWnd::CreateWidget(QWidget* parent) {
    auto* mw = new QMainWindow(parent);
    // The central widget is the client area, so it covers what QMainWindow leaves beside its menu
    // bar.
    m_pClient = new QWidget(mw);
    mw->setCentralWidget(m_pClient);
    return mw;
}

BOOL CFrameWnd::Create(LPCTSTR cls, LPCTSTR name, DWORD style, const RECT& rect, CWnd* parent, UINT nID) {
    CRect rc(rect);
    // An empty rectangle, as LoadFrame passes, stands for the default size of 800 by 600.
    if (rc.IsRectEmpty()) rc.SetRect(0, 0, 800, 600);
    m_strTitle = name ? name : "";
    if (!CWnd::Create(cls, name, style & ~WS_CHILD, rc, parent, nID)) return FALSE;
    // The rectangle asked for is the frame's, title bar included: a window
    // that can be maximised comes back from it, and first shows, inside the
    // screen's available area.
    if (style & WS_MAXIMIZEBOX) stitchora::win::KeepRestoredFrameInside(m_pWidget);
    return TRUE;
}

BOOL CFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext) {
    m_nIDResource = nIDResource;
    if (!m_menu.GetSafeHmenu()) m_menu.LoadMenu(nIDResource);  // a frame may have no menu
    m_hAccelTable = LoadAccelerators(nIDResource);
    CString title;
    // The resource string may have several parts separated by line breaks, and the first is the
    // title. Without a string the application's name serves.
    if (const char* t = FindResourceString(nIDResource)) {
        title = t;
        const int nl = title.Find('\n');
        if (nl >= 0) title = title.Left(nl);
    } else if (CWinApp* app = AfxGetApp()) {
        title = app->m_strAppName;
    }
    // OnCreate reads this member while Create runs. It is cleared right after, because the context
    // belongs to the caller and may be a local variable, as in CreateNewFrame.
    m_pCreateContext = pContext;
    // WS_VISIBLE is held back until the menu bar is filled, so the window first appears complete.
    const BOOL ok = Create(nullptr, title, dwDefaultStyle & ~WS_VISIBLE, CRect(), pParentWnd, nIDResource);
    m_pCreateContext = nullptr;
    if (!ok) return FALSE;
    RebuildMenuBar();
    if (dwDefaultStyle & WS_VISIBLE) ShowWindow(SW_SHOW);
    return TRUE;
}

int CFrameWnd::OnCreate(LPCREATESTRUCT lpcs) {
    if (CWnd::OnCreate(lpcs) == -1) return -1;
    // -1 makes the creation of the whole window fail, so a frame whose view could not be made does
    // not come into being.
    if (!OnCreateClient(lpcs, m_pCreateContext)) return -1;
    return 0;
}

BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext) {
    // No view class in the context is no error: the frame is then made without a view.
    if (pContext && pContext->m_pNewViewClass) return CreateView(pContext) != nullptr;
    return TRUE;
}

CWnd* CFrameWnd::CreateView(CCreateContext* pContext, UINT nID) {
    if (!pContext || !pContext->m_pNewViewClass) return nullptr;
    CObject* obj = pContext->m_pNewViewClass->CreateObject();
    // The run-time class may make an object that is no view, or none at all. Such an object is
    // deleted, and deleting null does nothing.
    auto* view = dynamic_cast<CView*>(obj);
    if (!view) {
        delete obj;
        return nullptr;
    }
    // Attached before Create, so the view's creation handlers can already reach their document.
    if (pContext->m_pCurrentDoc) pContext->m_pCurrentDoc->AddView(view);
    if (!view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(), this, nID)) {
        // The view's destructor also takes it out of the document's list again.
        delete view;  // never had a window: no self-deletion
        return nullptr;
    }
    // The view was created with an empty rectangle; the layout gives the window with the id
    // AFX_IDW_PANE_FIRST its size.
    RecalcLayout();
    return view;
}

void CFrameWnd::RebuildMenuBar() {
    auto* mw = qobject_cast<QMainWindow*>(m_pWidget);
    if (!mw) return;
    CMenu* menu = GetMenu();
    if (!menu) {
        mw->setMenuBar(nullptr);
        return;
    }
    stitchora::win::FillMenuBar(mw->menuBar(), menu, this);
}

void CFrameWnd::DrawMenuBar() { RebuildMenuBar(); }

void CFrameWnd::SetActiveView(CView* pViewNew, BOOL bNotify) {
    CView* old = m_pActiveView;
    if (old == pViewNew) return;
    // Stored before the notifications, so a view that asks the frame from OnActivateView gets the
    // new one. The old view is told first, then the new one.
    m_pActiveView = pViewNew;
    if (bNotify) {
        if (old) old->OnActivateView(FALSE, pViewNew, old);
        if (pViewNew) pViewNew->OnActivateView(TRUE, pViewNew, old);
    }
}

CDocument* CFrameWnd::GetActiveDocument() { return m_pActiveView ? m_pActiveView->GetDocument() : nullptr; }

CWnd* CFrameWnd::GetMessageBar() { return GetDlgItem(AFX_IDW_STATUS_BAR); }

// Without a bar, or with one of another class under its id, the text is dropped. Pane 0 is the
// message pane.
void CFrameWnd::SetMessageText(LPCTSTR text) {
    CWnd* bar = GetMessageBar();
    if (bar && bar->IsKindOf(RUNTIME_CLASS(CStatusBar))) static_cast<CStatusBar*>(bar)->SetPaneText(0, text);
}

void CFrameWnd::SetMessageText(UINT nID) {
    const char* t = FindResourceString(nID);
    CString text = t ? t : "";
    const int nl = text.Find('\n');  // the prompt part, not the tooltip
    if (nl >= 0) text = text.Left(nl);
    SetMessageText(text);
}

void CFrameWnd::RecalcLayout(BOOL) {
    if (!m_pWidget) return;
    // The bars are placed first and the pane gets what they leave. When they need more than there
    // is, its height is passed as 0 and not as a negative number.
    const CRect client = RepositionBars();
    if (CWnd* pane = GetDlgItem(AFX_IDW_PANE_FIRST))
        pane->MoveWindow(client.left, client.top, client.Width(), std::max(0, client.Height()), TRUE);
}

void CFrameWnd::OnSize(UINT nType, int cx, int cy) {
    CWnd::OnSize(nType, cx, cy);
    RecalcLayout();
}

void CFrameWnd::InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible) {
    CView* view = m_pActiveView;
    if (!view) {
        CWnd* pane = GetDlgItem(AFX_IDW_PANE_FIRST);
        // Without an active view the window in the first pane serves, provided it is a view.
        if (pane && pane->IsKindOf(RUNTIME_CLASS(CView))) view = static_cast<CView*>(pane);
    }
    // Set without notification, because OnActivateView is called further down, once the view has
    // had its first update.
    if (bMakeVisible && view) SetActiveView(view, FALSE);
    if (view) {
        view->OnInitialUpdate();
        if (bMakeVisible) view->OnActivateView(TRUE, view, nullptr);
    }
    if (bMakeVisible) {
        OnUpdateFrameTitle(TRUE);
        ActivateFrame();
    }
    (void)pDoc;
}

void CFrameWnd::ActivateFrame(int nCmdShow) {
    if (!m_pWidget) return;
    if (IsKindOf(RUNTIME_CLASS(CMDIChildWnd))) {
        // A document window is shown, maximised or not, by its place in the
        // frame's window area.
        // A window made maximised (WS_MAXIMIZE) fills the area when it is
        // first activated; the state is the window's own from then on.
        auto* child = static_cast<CMDIChildWnd*>(this);
        // Has to be read before the next line clears the bit. A command of -1 means that the
        // caller left the choice open.
        const bool maximise = nCmdShow == SW_SHOWMAXIMIZED || (nCmdShow == -1 && (GetStyle() & WS_MAXIMIZE));
        SetStyleBits(WS_MAXIMIZE, 0);
        ShowWindow(nCmdShow == SW_SHOWMAXIMIZED || nCmdShow == -1 ? SW_SHOW : nCmdShow);
        child->MDIActivate();
        if (maximise) child->MDIMaximize();
        return;
    }
    // For -1 a visible window keeps its present state and a hidden one is shown in its normal
    // size.
    ShowWindow(nCmdShow == -1 ? (IsWindowVisible() ? SW_SHOW : SW_SHOWNORMAL) : nCmdShow);
    m_pWidget->raise();
}

void CFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle) {
    CDocument* doc = GetActiveDocument();
    if (bAddToTitle && doc && !doc->GetTitle().IsEmpty()) {
        // With the frame title "Editor" and the document "a.txt" the caption is "Editor - a.txt".
        // CMDIChildWnd::LoadFrame leaves m_strTitle alone, so a document window with no title of
        // its own shows the document's name by itself.
        SetWindowText(m_strTitle.IsEmpty() ? doc->GetTitle() : m_strTitle + " - " + doc->GetTitle());
    } else {
        SetWindowText(m_strTitle);
    }
}

void CFrameWnd::OnIdleUpdateCmdUI() {
    if (!m_pWidget) return;
    // Top-level command items of the menu bar, then the bars.
    if (CMenu* menu = GetMenu()) {
        auto* mw = qobject_cast<QMainWindow*>(m_pWidget);
        bool changed = false;
        const int n = menu->GetMenuItemCount();
        for (int i = 0; i < n; ++i) {
            const UINT id = menu->GetMenuItemID(i);
            // Neither value names a command, so there is no handler to ask.
            if (id == 0 || id == MENU_ITEM_MISSING) continue;
            // Compared with the state after the update, so the menu bar is rebuilt only when an
            // item changed. This runs again and again at idle time, and a rebuild on every call
            // would be wasted work.
            const UINT before = menu->GetMenuState(static_cast<UINT>(i), MF_BYPOSITION);
            CCmdUI ui;
            ui.m_pMenu = menu;
            ui.m_nIndex = static_cast<UINT>(i);
            ui.m_nID = id;
            ui.DoUpdate(this, m_bAutoMenuEnable);
            changed |= before != menu->GetMenuState(static_cast<UINT>(i), MF_BYPOSITION);
        }
        if (changed && mw) RebuildMenuBar();
    }
    // Every descendant window that shows command states updates itself.
    SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE);
}

// The first handler to return TRUE ends the search, so the order sets who wins: the active view
// with its document, the frame itself, its bars, and the application last.
BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    if (CView* v = m_pActiveView; v && v->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
    if (OnBarCheck(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
    if (RoutesToApp())
        if (CWinApp* app = AfxGetApp(); app && app->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
    return FALSE;
}

BOOL CFrameWnd::PreTranslateMessage(MSG* pMsg) {
    // Only key presses, with or without Alt, are looked up in the accelerator table; other
    // messages go on unchanged.
    if (m_hAccelTable && pMsg && (pMsg->message == WM_KEYDOWN || pMsg->message == WM_SYSKEYDOWN))
        return TranslateAccelerator(this, m_hAccelTable, pMsg);
    return FALSE;
}

void CFrameWnd::OnClose() {
    CWinApp* app = AfxGetApp();
    if (app && app->m_pMainWnd == this) {
        // Closing the main window ends the program once every document
        // agreed to close.
        if (!app->SaveAllModified()) return;
        app->CloseAllDocuments(FALSE);
        DestroyWindow();
        // Once its window is destroyed, a frame made with new may be gone, so nothing of this
        // object is used from here on.
        AfxPostQuitMessage(0);
        return;
    }
    CDocument* doc = GetActiveDocument();
    if (doc) {
        // FALSE means that the person cancelled or that saving failed; the window then stays open.
        if (!doc->SaveModified()) return;
        // The last frame of a document closes the document.
        int frames = 0;
        for (CView* v : doc->Views())
            if (v->GetParentFrame() && v->GetParentFrame() != this) ++frames;
        // If no other frame shows the document, it closes as a whole, which destroys this frame
        // too; hence the immediate return. Otherwise only this frame goes and the document stays
        // open.
        if (frames == 0) {
            doc->OnCloseDocument();
            return;
        }
    }
    DestroyWindow();
}

void CFrameWnd::OnSetFocus(CWnd* pOldWnd) {
    // Passes the keyboard on, so that what is typed after the frame was activated reaches the
    // view.
    if (m_pActiveView && m_pActiveView->GetSafeHwnd()) m_pActiveView->SetFocus();
    else CWnd::OnSetFocus(pOldWnd);
}

// ---------------------------------------------------------------- MDI

namespace {
// Tells the frame whenever a document window's state changes: maximised,
// restored, or put back to maximised by the area after a resize (which
// Qt does without its state signal).
class SubWindowStateWatch : public QObject {
public:
    // The sub-window owns the filter as its QObject parent, so the two go together. The frame may
    // go earlier, which is why its alive flag is held as well.
    SubWindowStateWatch(QObject* sub, CMDIFrameWnd* frame) : QObject(sub), m_frame(frame), m_alive(frame->AliveFlag()) {}
    bool eventFilter(QObject* watched, QEvent* e) override {
        // The event is only observed: the base filter lets it go on to the sub-window.
        if (e->type() == QEvent::WindowStateChange && *m_alive) m_frame->ShowTitle();
        return QObject::eventFilter(watched, e);
    }

private:
    CMDIFrameWnd* m_frame;
    std::shared_ptr<const bool> m_alive;
};
}  // namespace

BOOL CMDIFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext*) {
    // Takes the place of a plain frame's view, so the create context is not used here.
    auto* area = new QMdiArea(ClientWidget());
    area->show();
    m_pMdiArea = area;
    const auto alive = AliveFlag();
    // The area names its window active again whenever the program comes
    // back to the front; only a window that was not the active one is
    // activated anew (its view would otherwise rebuild the bars it feeds
    // under the person's hands).
    auto lastActive = std::make_shared<QPointer<QMdiSubWindow>>();
    QObject::connect(area, &QMdiArea::subWindowActivated, area, [this, alive, lastActive](QMdiSubWindow* sub) {
        // The connection is bound to the area and not to the frame object, so the flag is tested
        // before any member is read.
        if (!*alive || !m_pWidget) return;
        // Stands before the test for null, so that the menu is brought up to date even when no
        // document window is active.
        UpdateFrameMenu();
        if (!sub) return;
        // The QPointer becomes null when its window is deleted, so a later window at the same
        // address is not mistaken for it.
        const bool again = *lastActive == sub;
        *lastActive = sub;
        CWnd* w = CWnd::FromWidget(sub->widget());
        if (w && w->IsKindOf(RUNTIME_CLASS(CMDIChildWnd))) {
            auto* child = static_cast<CMDIChildWnd*>(w);
            if (CView* v = child->GetActiveView(); v && !again) v->OnActivateView(TRUE, v, nullptr);
            child->OnUpdateFrameTitle(TRUE);
        }
        ShowTitle();
    });
    // Qt's own sub-windows write their "[title]" into the main window's
    // caption and take it out again when the area hides or a window is
    // restored, from a caption they noted earlier; whatever they leave, the
    // caption is the frame's own text and the maximised window's again.
    QObject::connect(m_pWidget, &QWidget::windowTitleChanged, m_pWidget, [this, alive](const QString&) {
        // ShowTitle changes the title and so raises this signal again; m_bShowingTitle breaks that
        // circle.
        if (*alive && !m_bShowingTitle) ShowTitle();
    });
    return TRUE;
}

// With the frame text "Editor" and a maximised window "a.txt" the result is "Editor - [a.txt]". A
// window that is not maximised carries its title itself, so the frame's text stands alone.
CString CMDIFrameWnd::GetShownTitle() const {
    CString title = m_strText;
    BOOL maximised = FALSE;
    CMDIChildWnd* child = MDIGetActive(&maximised);
    if (!child || !maximised) return title;
    const CString text = child->GetWindowText();
    if (text.IsEmpty()) return title;
    return title.IsEmpty() ? text : title + " - [" + text + "]";
}

void CMDIFrameWnd::ShowTitle() {
    if (!m_pWidget || m_bShowingTitle) return;
    const QString shown = QString::fromUtf8(GetShownTitle().c_str());
    if (m_pWidget->windowTitle() == shown) return;
    m_bShowingTitle = true;
    m_pWidget->setWindowTitle(shown);
    m_bShowingTitle = false;
}

LRESULT CMDIFrameWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    const LRESULT result = CFrameWnd::DefWindowProc(message, wParam, lParam);
    // Comes after the base class has dealt with the new text, because the caption is built upon
    // it.
    if (message == WM_SETTEXT) ShowTitle();
    return result;
}

void CMDIFrameWnd::RecalcLayout(BOOL bNotify) {
    CFrameWnd::RecalcLayout(bNotify);
    if (!m_pMdiArea) return;
    // The base version keeps its rectangle to itself, so the free area is asked for again to place
    // the MDI area, which is no pane with an id. m_pMdiArea is null until OnCreateClient has run.
    const CRect client = RepositionBars();
    m_pMdiArea->setGeometry(client.left, client.top, client.Width(), std::max(0, client.Height()));
}

// The menu of the active document's type goes before the frame's own.
CMenu* CMDIFrameWnd::GetMenu() const { return m_pMdiMenu ? m_pMdiMenu : CFrameWnd::GetMenu(); }

void CMDIFrameWnd::MDISetMenu(CMenu* pMenu) {
    // A CMenu without a handle counts as none, so the frame's own menu comes back.
    if (pMenu && !pMenu->GetSafeHmenu()) pMenu = nullptr;
    // UpdateFrameMenu calls this on every activation; an unchanged pointer must not rebuild the
    // bar each time.
    if (pMenu == m_pMdiMenu) return;
    m_pMdiMenu = pMenu;
    RebuildMenuBar();
}

// Each step may end in null: no document window, a window without a document, or a document
// without a template. The frame then shows its own menu.
void CMDIFrameWnd::UpdateFrameMenu() {
    CMDIChildWnd* child = MDIGetActive();
    CDocument* doc = child ? child->GetActiveDocument() : nullptr;
    CDocTemplate* tmpl = doc ? doc->GetDocTemplate() : nullptr;
    MDISetMenu(tmpl ? tmpl->GetSharedMenu() : nullptr);
}

std::vector<CMDIChildWnd*> CMDIFrameWnd::GetChildFrames() const {
    std::vector<CMDIChildWnd*> out;
    auto* area = qobject_cast<QMdiArea*>(m_pMdiArea);
    if (!area) return out;
    // Creation order keeps a window's number the same while others are activated. The window menu
    // and OnCmdMsg both use positions in this list.
    for (QMdiSubWindow* sub : area->subWindowList(QMdiArea::CreationOrder)) {
        CWnd* w = CWnd::FromWidget(sub->widget());
        if (w && w->IsKindOf(RUNTIME_CLASS(CMDIChildWnd))) out.push_back(static_cast<CMDIChildWnd*>(w));
    }
    return out;
}

CMDIChildWnd* CMDIFrameWnd::MDIGetActive(BOOL* pbMaximized) const {
    auto* area = qobject_cast<QMdiArea*>(m_pMdiArea);
    // Set before the first return, so the caller has a valid answer even when there is no window.
    if (pbMaximized) *pbMaximized = FALSE;
    if (!area) return nullptr;
    QMdiSubWindow* sub = area->currentSubWindow();
    // The active document window stays the active one while the frame is
    // not (another program has the keyboard) or the area is hidden (print
    // preview): the one activated last, unless it is hidden.
    if (!sub) {
        const QList<QMdiSubWindow*> history = area->subWindowList(QMdiArea::ActivationHistoryOrder);
        // The history ends with the window activated last, so it is walked backwards to the first
        // one that is not hidden.
        for (auto it = history.rbegin(); it != history.rend() && !sub; ++it)
            if (!(*it)->isHidden()) sub = *it;
    }
    if (!sub) return nullptr;
    if (pbMaximized) *pbMaximized = sub->isMaximized();
    CWnd* w = CWnd::FromWidget(sub->widget());
    return w && w->IsKindOf(RUNTIME_CLASS(CMDIChildWnd)) ? static_cast<CMDIChildWnd*>(w) : nullptr;
}

void CMDIFrameWnd::MDIActivate(CWnd* pWnd) {
    auto* area = qobject_cast<QMdiArea*>(m_pMdiArea);
    if (!area || !pWnd || !pWnd->IsKindOf(RUNTIME_CLASS(CMDIChildWnd))) return;
    auto* child = static_cast<CMDIChildWnd*>(pWnd);
    if (auto* sub = qobject_cast<QMdiSubWindow*>(child->m_pSubWindow)) area->setActiveSubWindow(sub);
}

void CMDIFrameWnd::MDICascade() {
    auto* area = qobject_cast<QMdiArea*>(m_pMdiArea);
    if (!area) return;
    // The windows shown, oldest first and the active one last (on top);
    // minimised ones stay where they are.
    std::vector<QMdiSubWindow*> shown;
    for (QMdiSubWindow* sub : area->subWindowList(QMdiArea::CreationOrder))
        if (sub->isVisible() && !sub->isMinimized() && sub != area->activeSubWindow()) shown.push_back(sub);
    if (QMdiSubWindow* active = area->activeSubWindow(); active && active->isVisible() && !active->isMinimized())
        shown.push_back(active);
    // The last line takes shown.back(), which needs at least one window.
    if (shown.empty()) return;
    const CRect room = CascadeArea();
    const CSize step = CascadeStep();
    const std::vector<CRect> places = CascadeRects(room, step, static_cast<int>(shown.size()));
    for (size_t i = 0; i < shown.size(); ++i) {
        QMdiSubWindow* sub = shown[i];
        // Restored first, since the rectangle below is meant for a window in its normal state.
        if (sub->isMaximized()) sub->showNormal();
        const CRect& r = places[i];
        sub->setGeometry(r.left, r.top, r.Width(), r.Height());
        // Raised in list order, each window lies above the one before it and the active one ends
        // on top.
        sub->raise();
    }
    area->setActiveSubWindow(shown.back());
}

CRect CMDIFrameWnd::CascadeArea() const {
    const auto* area = qobject_cast<QMdiArea*>(m_pMdiArea);
    if (!area) return CRect();
    const QRect r = area->viewport()->rect();
    // QRect::right() lies one pixel inside the rectangle; x plus width gives the exclusive edge
    // that CRect works with.
    return CRect(r.x(), r.y(), r.x() + r.width(), r.y() + r.height());
}

CSize CMDIFrameWnd::CascadeStep() const {
    // Each window's title bar stays in sight below the one before it.
    const auto* area = qobject_cast<QMdiArea*>(m_pMdiArea);
    if (!area) return CSize(0, 0);
    QStyle* style = area->style();
    const int title = style->pixelMetric(QStyle::PM_TitleBarHeight);
    const int border = style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth);
    // At least 8 pixels, so the windows stay apart even when a style reports hardly any title bar.
    const int step = std::max(8, title + border);
    return CSize(step, step);
}

std::vector<CRect> CMDIFrameWnd::CascadeRects(const CRect& room, CSize step, int count) {
    std::vector<CRect> out;
    if (count <= 0) return out;
    // Every window has the room less the offsets of the cascade; a long
    // cascade starts again at the corner rather than shrink its windows
    // below half the room.
    const int fitX = step.cx > 0 ? room.Width() / 2 / step.cx : count;
    const int fitY = step.cy > 0 ? room.Height() / 2 / step.cy : count;
    // A room of 800 by 600 with steps of 30 has fitX 13 and fitY 10, so up to 11 positions. Five
    // windows use 5 of them, each 800 - 4 * 30 = 680 wide and 600 - 120 = 480 high. count is at
    // least 1 here, as the clamp needs.
    const int positions = std::clamp(std::min(fitX, fitY) + 1, 1, count);
    const int w = std::max(1, static_cast<int>(room.Width() - (positions - 1) * step.cx));
    const int h = std::max(1, static_cast<int>(room.Height() - (positions - 1) * step.cy));
    for (int i = 0; i < count; ++i) {
        // Starts again at the corner after the last position: with 11 positions the window of
        // index 11 gets k = 0.
        const int k = i % positions;
        const int x = room.left + k * step.cx, y = room.top + k * step.cy;
        out.emplace_back(x, y, x + w, y + h);
    }
    return out;
}
void CMDIFrameWnd::MDITile() {
    if (auto* area = qobject_cast<QMdiArea*>(m_pMdiArea)) area->tileSubWindows();
}

CFrameWnd* CMDIFrameWnd::GetActiveFrame() {
    CMDIChildWnd* c = MDIGetActive();
    return c ? static_cast<CFrameWnd*>(c) : this;
}

CDocument* CMDIFrameWnd::GetActiveDocument() {
    CMDIChildWnd* c = MDIGetActive();
    return c ? c->GetActiveDocument() : CFrameWnd::GetActiveDocument();
}

namespace {
// The ids of the window commands (new window, arrange, cascade, tile ...).
constexpr UINT kWindowCommandFirst = 0xE130;
constexpr UINT kWindowCommandLast = 0xE13F;
}  // namespace

// The menu is known by its content and not by its place or title: a single id out of the window
// command range is enough.
bool CMDIFrameWnd::IsWindowMenu(const CMenu* pPopupMenu) {
    if (!pPopupMenu || !pPopupMenu->GetSafeHmenu()) return false;
    for (int i = 0; i < pPopupMenu->GetMenuItemCount(); ++i) {
        const UINT id = pPopupMenu->GetMenuItemID(i);
        if (id >= kWindowCommandFirst && id <= kWindowCommandLast) return true;
    }
    return false;
}

void CMDIFrameWnd::OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu) {
    CFrameWnd::OnInitMenuPopup(pPopupMenu, nIndex, bSysMenu);
    if (bSysMenu || !IsWindowMenu(pPopupMenu)) return;
    // The list of the last opening goes, with the separator before it.
    int first = -1;
    for (int i = 0; i < pPopupMenu->GetMenuItemCount() && first < 0; ++i) {
        const UINT id = pPopupMenu->GetMenuItemID(i);
        if (id >= AFX_IDM_FIRST_MDICHILD && id <= AFX_IDM_LAST_MDICHILD) first = i;
    }
    if (first >= 0) {
        // Everything from the first window entry to the end is removed, which fits because the
        // list is appended last. Deleting from the end leaves the positions before it unmoved.
        while (pPopupMenu->GetMenuItemCount() > first)
            pPopupMenu->DeleteMenu(static_cast<UINT>(pPopupMenu->GetMenuItemCount() - 1), MF_BYPOSITION);
        // The id 0 belongs to a separator. Left in place, one more would gather with every opening
        // of the menu.
        if (first > 0 && pPopupMenu->GetMenuItemID(first - 1) == 0)
            pPopupMenu->DeleteMenu(static_cast<UINT>(first - 1), MF_BYPOSITION);
    }
    const std::vector<CMDIChildWnd*> children = GetChildFrames();
    // The number of ids reserved for windows; windows beyond it get no entry.
    const UINT room = AFX_IDM_LAST_MDICHILD - AFX_IDM_FIRST_MDICHILD + 1;
    if (children.empty()) return;
    pPopupMenu->AppendMenu(MF_SEPARATOR);
    for (size_t i = 0; i < children.size() && i < room; ++i) {
        CString title = children[i]->GetWindowText();
        if (title.IsEmpty())
            if (CDocument* doc = children[i]->GetActiveDocument()) title = doc->GetTitle();
        // A single & would mark the next letter as the mnemonic, so it is doubled to be shown as
        // it is.
        title.Replace("&", "&&");
        CString text;
        // The first nine windows get their digit as the mnemonic; from the tenth on the number is
        // plain text.
        if (i < 9) text.Format("&%d %s", static_cast<int>(i + 1), title.c_str());
        else text.Format("%d %s", static_cast<int>(i + 1), title.c_str());
        // The id is the first id plus the position in GetChildFrames; OnCmdMsg takes the position
        // back out of it.
        pPopupMenu->AppendMenu(MF_STRING, AFX_IDM_FIRST_MDICHILD + static_cast<UINT>(i), text);
    }
}

BOOL CMDIFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    if (nID >= AFX_IDM_FIRST_MDICHILD && nID <= AFX_IDM_LAST_MDICHILD) {
        const std::vector<CMDIChildWnd*> children = GetChildFrames();
        const size_t index = nID - AFX_IDM_FIRST_MDICHILD;
        // The id may stand for a window that has closed since; it is then reported as not handled.
        if (index >= children.size()) return FALSE;
        if (nCode == CN_UPDATE_COMMAND_UI) {
            if (auto* ui = static_cast<CCmdUI*>(pExtra)) {
                ui->Enable(TRUE);
                // The check mark shows which entry is the active document window.
                ui->SetCheck(children[index] == MDIGetActive() ? 1 : 0);
            }
        } else if (nCode == CN_COMMAND && !pHandlerInfo) {
            children[index]->MDIActivate();
        }
        // A query that passes pHandlerInfo gets here too: the command is claimed as handled but
        // not carried out.
        return TRUE;
    }
    // Active child first (its view, its document, itself), then this frame,
    // then the application.
    if (CMDIChildWnd* c = MDIGetActive(); c && c->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
    return CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// The parent passed in is not used: addSubWindow wraps the new widget in a sub-window of the MDI
// area. Without an MDI frame it stays a window of its own.
QWidget* CMDIChildWnd::CreateWidget(QWidget*) {
    auto* w = new QWidget;
    if (m_pMDIFrame) {
        if (auto* area = qobject_cast<QMdiArea*>(m_pMDIFrame->m_pMdiArea)) {
            QMdiSubWindow* sub = area->addSubWindow(w);
            // Closing must not delete the sub-window behind the frame object's back; DestroyWindow
            // disposes of it.
            sub->setAttribute(Qt::WA_DeleteOnClose, false);
            sub->resize(480, 360);
            m_pSubWindow = sub;
            // Maximised or restored, the main window's caption follows.
            sub->installEventFilter(new SubWindowStateWatch(sub, m_pMDIFrame));
        }
    }
    return w;
}

BOOL CMDIChildWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext) {
    CWnd* parent = pParentWnd ? pParentWnd : AfxGetMainWnd();
    if (!parent || !parent->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd))) return FALSE;
    // Set before Create, because CreateWidget needs it to find the area the window belongs in.
    m_pMDIFrame = static_cast<CMDIFrameWnd*>(parent);
    m_nIDResource = nIDResource;
    m_hAccelTable = LoadAccelerators(nIDResource);
    m_pCreateContext = pContext;
    const BOOL ok = CWnd::Create(nullptr, nullptr, dwDefaultStyle & ~(WS_CHILD | WS_VISIBLE), CRect(0, 0, 480, 360),
                                 m_pMDIFrame, nIDResource);
    m_pCreateContext = nullptr;
    if (ok) {
        m_pParent = m_pMDIFrame;
        // The window was created without WS_VISIBLE, and activating it is what shows it.
        if (dwDefaultStyle & WS_VISIBLE) MDIActivate();
    }
    return ok;
}

void CMDIChildWnd::MDIActivate() {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(m_pSubWindow)) sub->show();
    if (m_pWidget) m_pWidget->show();
    if (m_pMDIFrame) {
        m_pMDIFrame->MDIActivate(this);
        // An already active window is not activated again: its menu is
        // installed here.
        m_pMDIFrame->UpdateFrameMenu();
    }
}

void CMDIChildWnd::MDIMaximize() {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(m_pSubWindow)) sub->showMaximized();
}

void CMDIChildWnd::MDIDestroy() { DestroyWindow(); }

BOOL CMDIChildWnd::DestroyWindow() {
    // Held by a QPointer, as the sub-window may be deleted while the window is being destroyed.
    // The member is cleared at once, so a nested call finds nothing to dispose of.
    QPointer<QWidget> sub = m_pSubWindow;
    m_pSubWindow = nullptr;
    CMDIFrameWnd* frame = m_pMDIFrame;
    // The main frame may go as well while this window is destroyed, so its flag is copied
    // beforehand.
    const auto frameAlive = frame ? frame->AliveFlag() : nullptr;
    // The window area stays maximised when its maximised window closes:
    // the one that comes forward fills it in turn.
    BOOL maximised = FALSE;
    // MDIGetActive reports the state of the active window, which counts only if that window is
    // this one.
    if (frame && sub && frame->MDIGetActive(&maximised) != this) maximised = FALSE;
    // This object may have deleted itself when the call returns. From here on only local variables
    // are used, and this is merely compared as an address.
    const BOOL ok = CFrameWnd::DestroyWindow();
    if (sub) {
        sub->hide();
        // Deleted from the event loop, since this call may have come out of one of the
        // sub-window's own events.
        sub->deleteLater();
    }
    // Another open window comes forward, as a closed one leaves none
    // active; then its menu (the frame's own when none is left).
    if (frame && *frameAlive && frame->GetSafeHwnd()) {
        CMDIChildWnd* next = frame->MDIGetActive();
        if (!next) {
            const std::vector<CMDIChildWnd*> others = frame->GetChildFrames();
            // Walks backwards, so the newest of the other windows is the one that comes forward.
            for (auto it = others.rbegin(); it != others.rend(); ++it)
                if (*it != this) {
                    next = *it;
                    next->MDIActivate();
                    break;
                }
        }
        if (maximised && next && next != this) next->MDIMaximize();
        frame->UpdateFrameMenu();
    }
    return ok;
}

// A document window has no status bar of its own in this arrangement; its prompts appear in the
// main frame's.
CWnd* CMDIChildWnd::GetMessageBar() { return m_pMDIFrame ? m_pMDIFrame->GetMessageBar() : nullptr; }

BOOL CMDIChildWnd::PreTranslateMessage(MSG* pMsg) {
    // Keys of a child go through the main frame's routing so that every
    // handler in the chain can take them.
    if (m_hAccelTable && pMsg && (pMsg->message == WM_KEYDOWN || pMsg->message == WM_SYSKEYDOWN))
        return TranslateAccelerator(m_pMDIFrame ? static_cast<CWnd*>(m_pMDIFrame) : this, m_hAccelTable, pMsg);
    return FALSE;
}

void CMDIChildWnd::OnClose() { CFrameWnd::OnClose(); }

LRESULT CMDIChildWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // A document window is a child of the main frame's client area: a
    // context menu nobody on the way took goes on to the main frame.
    if (message == WM_CONTEXTMENU && m_pMDIFrame) return m_pMDIFrame->SendMessage(message, wParam, lParam);
    const LRESULT result = CFrameWnd::DefWindowProc(message, wParam, lParam);
    // A maximised window's text is part of the main window's caption.
    if (message == WM_SETTEXT && m_pMDIFrame) m_pMDIFrame->ShowTitle();
    return result;
}

// ================================================================ views

CView::CView() = default;

CView::~CView() {
    m_bDestructing = true;
    if (m_pWidget) DestroyWindow();
    // The document would otherwise keep the address of a view that is gone. If the document went
    // first, it has already set m_pDocument to null.
    if (m_pDocument) m_pDocument->RemoveView(this);
}

int CView::OnCreate(LPCREATESTRUCT lpcs) {
    if (CWnd::OnCreate(lpcs) == -1) return -1;
    // The view takes the keyboard when clicked, but moving the focus with Tab does not stop at it.
    ClientWidget()->setFocusPolicy(Qt::ClickFocus);
    return 0;
}

void CView::OnDestroy() {
    // The frame forgets the view without a notification, which would call OnActivateView on a view
    // that is being destroyed.
    if (CFrameWnd* f = GetParentFrame(); f && f->GetActiveView() == this) f->SetActiveView(nullptr, FALSE);
    CWnd::OnDestroy();
}

int CView::OnMouseActivate(CWnd*, UINT, UINT) {
    ActivateInFrame();
    // MA_ACTIVATE lets the click go on to the view as an ordinary mouse message.
    return MA_ACTIVATE;
}

void CView::ActivateInFrame() {
    if (CFrameWnd* f = GetParentFrame()) {
        f->SetActiveView(this);
        if (f->IsKindOf(RUNTIME_CLASS(CMDIChildWnd))) static_cast<CMDIChildWnd*>(f)->MDIActivate();
    }
    // The activation above may have focused the view already, so this is asked first.
    if (GetFocus() != this) SetFocus();
}

void CView::OnPaint() {
    CPaintDC dc(this);
    // Has to come before OnDraw: a scroll view moves the origin here, so OnDraw can draw without
    // regard to the scroll position.
    OnPrepareDC(&dc);
    OnDraw(&dc);
}

void CView::OnPrepareDC(CDC*) {}

void CView::OnInitialUpdate() { OnUpdate(nullptr, 0, nullptr); }

// The default ignores the hint and repaints everything; a view that understands hints can repaint
// less.
void CView::OnUpdate(CView*, LPARAM, CObject*) { Invalidate(TRUE); }

void CView::OnActivateView(BOOL bActivate, CView* pActivateView, CView*) {
    if (bActivate && pActivateView == this && GetFocus() != this && m_pWidget) SetFocus();
}

// Asks the view's own handlers, then the print commands, then the document, which in turn asks its
// template.
BOOL CView::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
    if (OnPrintCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
    return m_pDocument && m_pDocument->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// ---------------------------------------------------------------- scroll view

namespace {

// The window of a scroll view: the client area and the two scroll bars
// are laid out again whenever it changes size.
class ScrollFrame : public QWidget {
public:
    using QWidget::QWidget;
    // Set by CScrollView::CreateWidget and emptied in its OnDestroy, so that a later resize of the
    // widget does not reach the view.
    std::function<void()> onResize;

protected:
    void resizeEvent(QResizeEvent* e) override {
        QWidget::resizeEvent(e);
        if (onResize) onResize();
    }
};

// The scroll message code of a scroll bar action; -1 for none.
int ScrollCodeOf(int action) {
    switch (action) {
    case QAbstractSlider::SliderSingleStepAdd: return SB_LINEDOWN;
    case QAbstractSlider::SliderSingleStepSub: return SB_LINEUP;
    case QAbstractSlider::SliderPageStepAdd: return SB_PAGEDOWN;
    case QAbstractSlider::SliderPageStepSub: return SB_PAGEUP;
    case QAbstractSlider::SliderToMinimum: return SB_TOP;
    case QAbstractSlider::SliderToMaximum: return SB_BOTTOM;
    case QAbstractSlider::SliderMove: return SB_THUMBTRACK;
    default: return -1;
    }
}

}  // namespace

// A full notch of 120 is three lines. The integer division drops anything less than a line: 40
// gives 1, 30 gives 0 and -120 gives -3.
int WheelLines(int delta) { return delta * 3 / 120; }

// Gives the wanted position without limiting it: a line up from 0 is negative, and the end may be
// the whole length. ScrollToPosition brings it into range. An empty result means that the code
// asks for no movement, as SB_ENDSCROLL does.
std::optional<LONG> ScrollMessagePosition(UINT nSBCode, LONG current, LONG line, LONG page, LONG end, LONG thumb) {
    switch (nSBCode) {
    case SB_LINEUP: return current - line;
    case SB_LINEDOWN: return current + line;
    case SB_PAGEUP: return current - page;
    case SB_PAGEDOWN: return current + page;
    case SB_TOP: return 0;
    case SB_BOTTOM: return end;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: return thumb;
    default: return std::nullopt;
    }
}

const SIZE CScrollView::sizeDefault = {0, 0};

QWidget* CScrollView::CreateWidget(QWidget* parent) {
    auto* outer = new ScrollFrame(parent);
    // The client widget lies beside the bars and not under them, so client coordinates and
    // painting leave them out.
    m_pClient = new QWidget(outer);
    for (int i = 0; i < 2; ++i) {
        auto* bar = new QScrollBar(i ? Qt::Vertical : Qt::Horizontal, outer);
        // Using a bar must not take the keyboard away from the view.
        bar->setFocusPolicy(Qt::NoFocus);
        bar->hide();
        const UINT message = i ? WM_VSCROLL : WM_HSCROLL;
        // A person's use of the bar becomes the window's scroll message;
        // the view's answer sets the bar's position.
        QObject::connect(bar, &QAbstractSlider::actionTriggered, outer, [this, bar, message, i](int action) {
            const int code = ScrollCodeOf(action);
            if (code < 0) return;
            // The message holds 16 bits of the position; the whole one is
            // kept for the handler, as a thumb's track position is.
            m_nTrackPos[i] = bar->sliderPosition();
            // The message carries the low 16 bits only: position 70000 arrives as 4464, and
            // OnScroll completes it from m_nTrackPos.
            SendMessage(message, MAKELONG(static_cast<WORD>(code), static_cast<WORD>(bar->sliderPosition())), 0);
            // Ends the track position's validity, so a scroll message sent by other code is judged
            // by its own number.
            m_nTrackPos[i] = -1;
        });
        m_pBars[i] = bar;
    }
    m_pCorner = new QWidget(outer);
    m_pCorner->setAutoFillBackground(true);
    m_pCorner->hide();
    // The bars and the client area are placed by hand, so each resize of the outer window has to
    // lay them out.
    outer->onResize = [this] { LayoutScrollBars(); };
    return outer;
}

int CScrollView::OnCreate(LPCREATESTRUCT lpcs) {
    if (CView::OnCreate(lpcs) == -1) return -1;
    LayoutScrollBars();
    return 0;
}

void CScrollView::OnDestroy() {
    // Cuts the ways from Qt back into the view before the base class goes on. Null pointers in
    // m_pBars also make LayoutScrollBars return early and SyncScrollBars skip them.
    if (auto* outer = dynamic_cast<ScrollFrame*>(m_pWidget)) outer->onResize = nullptr;
    for (QScrollBar*& bar : m_pBars) {
        if (bar) bar->disconnect();
        bar = nullptr;
    }
    m_pCorner = nullptr;
    CView::OnDestroy();
}

void CScrollView::LayoutScrollBars() {
    // m_bLayingOut stops re-entry: a new client size can lead through OnSize and ScrollToPosition
    // back into this method.
    if (!m_pWidget || !m_pClient || !m_pBars[0] || !m_pBars[1] || m_bLayingOut) return;
    m_bLayingOut = true;
    // The client area's new size may change the total (a view that fits
    // its page to the window): lay out again until both agree.
    for (int pass = 0; pass < 3; ++pass) {
        const CSize total = m_totalLog;
        const int w = m_pWidget->width(), h = m_pWidget->height();
        const int ext = m_pWidget->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_pBars[1]);
        bool horz = total.cx > w, vert = total.cy > h;
        // A bar takes room from the other direction. In a 200 by 100 window with bars of 16, a
        // total of 250 by 90 needs the horizontal bar, and as 90 exceeds 100 - 16 = 84 it then
        // needs the vertical one too.
        if (horz && !vert) vert = total.cy > h - ext;
        if (vert && !horz) horz = total.cx > w - ext;
        // The client area is what the visible bars leave, and at least 0 in a window smaller than
        // a bar.
        const int cw = std::max(0, w - (vert ? ext : 0)), ch = std::max(0, h - (horz ? ext : 0));
        m_pBars[0]->setGeometry(0, ch, cw, ext);
        m_pBars[1]->setGeometry(cw, 0, ext, ch);
        m_pCorner->setGeometry(cw, ch, ext, ext);
        m_pBars[0]->setVisible(horz);
        m_pBars[1]->setVisible(vert);
        m_pCorner->setVisible(horz && vert);
        SetStyleBits(WS_HSCROLL | WS_VSCROLL, (horz ? WS_HSCROLL : 0) | (vert ? WS_VSCROLL : 0));
        if (m_pClient->geometry() != QRect(0, 0, cw, ch)) m_pClient->setGeometry(0, 0, cw, ch);
        // The same total as at the start of the pass means that bars and client area agree. The
        // limit of three passes ends the loop for a total that keeps changing with the bars.
        if (m_totalLog == total) break;
    }
    m_bLayingOut = false;
    SyncScrollBars();
}

void CScrollView::SyncScrollBars() {
    CRect client;
    GetClientRect(&client);
    const int page[2] = {client.Width(), client.Height()};
    const int line[2] = {m_lineDev.cx, m_lineDev.cy};
    for (int i = 0; i < 2; ++i) {
        QScrollBar* bar = m_pBars[i];
        if (!bar) continue;
        const int nBar = i ? SB_VERT : SB_HORZ;
        int lo = 0, hi = 0;
        GetScrollRange(nBar, &lo, &hi);
        // Keeps the bar's signals from going out while the values are written into it.
        const QSignalBlocker quiet(bar);
        bar->setRange(lo, hi);
        // Steps of at least 1 keep the bar movable even when the client area has no size.
        bar->setPageStep(std::max(1, page[i]));
        bar->setSingleStep(std::max(1, line[i]));
        bar->setValue(GetScrollPos(nBar));
    }
}

void CScrollView::SetScrollSizes(int nMapMode, SIZE sizeTotal, const SIZE& sizePage, const SIZE& sizeLine) {
    m_nMapMode = nMapMode;
    // Brings a size into 0..kMaxScrollSize, so negative totals count as 0.
    auto limit = [](LONG v) { return std::clamp<LONG>(v, 0, kMaxScrollSize); };
    m_totalLog = CSize(limit(sizeTotal.cx), limit(sizeTotal.cy));
    // A step that is not given is derived: a page is a tenth of the total and a line a tenth of
    // the page, so a total of 2000 gives 200 and 20.
    m_pageDev = CSize(sizePage.cx > 0 ? limit(sizePage.cx) : m_totalLog.cx / 10,
                      sizePage.cy > 0 ? limit(sizePage.cy) : m_totalLog.cy / 10);
    m_lineDev = CSize(sizeLine.cx > 0 ? limit(sizeLine.cx) : m_pageDev.cx / 10,
                      sizeLine.cy > 0 ? limit(sizeLine.cy) : m_pageDev.cy / 10);
    // A page under 10 gives a derived line of 0, with which the arrows would move nothing.
    if (m_lineDev.cx < 1) m_lineDev.cx = 1;
    if (m_lineDev.cy < 1) m_lineDev.cy = 1;
    // The old position may lie beyond the new total; scrolling to it again limits it and updates
    // the bars.
    ScrollToPosition(m_ptScroll);
}

// The furthest position is the total less the client size: 1000 in a client area of 300 gives 700.
// Content that fits gives 0, so it cannot be scrolled.
CPoint CScrollView::ClampScroll(CPoint pt) const {
    CRect client;
    GetClientRect(&client);
    const int maxX = std::max(0, static_cast<int>(m_totalLog.cx) - client.Width());
    const int maxY = std::max(0, static_cast<int>(m_totalLog.cy) - client.Height());
    return CPoint(std::clamp<int>(pt.x, 0, maxX), std::clamp<int>(pt.y, 0, maxY));
}

void CScrollView::ScrollToPosition(POINT pt) {
    // The bars the total needs come first: they take from the client area.
    LayoutScrollBars();
    const CPoint p = ClampScroll(CPoint(pt.x, pt.y));
    CRect client;
    GetClientRect(&client);
    // The range ends at the same limit that ClampScroll uses, so the thumb and the content reach
    // their ends together.
    SetScrollRange(SB_HORZ, 0, std::max(0, static_cast<int>(m_totalLog.cx) - client.Width()), FALSE);
    SetScrollRange(SB_VERT, 0, std::max(0, static_cast<int>(m_totalLog.cy) - client.Height()), FALSE);
    SetScrollPos(SB_HORZ, p.x);
    SetScrollPos(SB_VERT, p.y);
    SyncScrollBars();
    // Stands after the range and bars are set, because those may change with the total or the
    // window while the position stays.
    if (p.x == m_ptScroll.x && p.y == m_ptScroll.y) return;
    const CPoint old = m_ptScroll;
    // Stored before ScrollWindow, so that painting the uncovered strip uses the new origin in
    // OnPrepareDC.
    m_ptScroll = p;
    // The content moves opposite to the scroll; only the uncovered strip is
    // painted again.
    ScrollWindow(old.x - p.x, old.y - p.y);
}

void CScrollView::OnPrepareDC(CDC* pDC) {
    // Moves the origin so that drawing works in content coordinates: scrolled down by 50, content
    // at y = 60 appears at 10.
    if (pDC) pDC->SetViewportOrg(-m_ptScroll.x, -m_ptScroll.y);
}

void CScrollView::OnScroll(int nBar, UINT nSBCode, UINT nPos) {
    const bool v = nBar == SB_VERT;
    CPoint p = m_ptScroll;
    // A reference to the one coordinate that moves; the other keeps its value in p.
    LONG& c = v ? p.y : p.x;
    // Past 16 bits the thumb's position is the bar's own.
    const int track = m_nTrackPos[v ? 1 : 0];
    // The kept position is used when its low 16 bits equal the message's, as 70000 and 4464 do.
    // Otherwise the message came from elsewhere and its own number counts.
    const LONG thumb =
        track >= 0 && (static_cast<UINT>(track) & 0xFFFF) == (nPos & 0xFFFF) ? track : static_cast<LONG>(nPos);
    const std::optional<LONG> next = ScrollMessagePosition(nSBCode, c, v ? m_lineDev.cy : m_lineDev.cx,
                                                           v ? m_pageDev.cy : m_pageDev.cx,
                                                           v ? m_totalLog.cy : m_totalLog.cx, thumb);
    if (!next) return;
    c = *next;
    ScrollToPosition(p);
}

void CScrollView::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar*) { OnScroll(SB_HORZ, nSBCode, nPos); }
void CScrollView::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar*) { OnScroll(SB_VERT, nSBCode, nPos); }

BOOL CScrollView::OnMouseWheel(UINT nFlags, short zDelta, CPoint) {
    // Turning the wheel towards the person moves down (with Shift, right).
    const int lines = WheelLines(-zDelta);
    // A turn of less than a line moves nothing and is reported as not handled.
    if (lines == 0) return FALSE;
    if (nFlags & MK_SHIFT)
        ScrollToPosition(CPoint(m_ptScroll.x + lines * m_lineDev.cx, m_ptScroll.y));
    else
        ScrollToPosition(CPoint(m_ptScroll.x, m_ptScroll.y + lines * m_lineDev.cy));
    return TRUE;
}

BOOL CScrollView::OnMouseHWheel(UINT, short zDelta, CPoint) {
    // Not negated as for the vertical wheel: a positive delta here means to the right.
    const int lines = WheelLines(zDelta);
    if (lines == 0) return FALSE;
    ScrollToPosition(CPoint(m_ptScroll.x + lines * m_lineDev.cx, m_ptScroll.y));
    return TRUE;
}

void CScrollView::OnSize(UINT nType, int cx, int cy) {
    CView::OnSize(nType, cx, cy);
    // A larger window may put the present position beyond the new limit, and the ranges depend on
    // the client size in any case.
    ScrollToPosition(m_ptScroll);
}

// ================================================================ documents

BEGIN_MESSAGE_MAP(CDocument, CCmdTarget)
    ON_COMMAND(ID_FILE_SAVE, &CDocument::OnFileSave)
    ON_COMMAND(ID_FILE_SAVE_AS, &CDocument::OnFileSaveAs)
    ON_COMMAND(ID_FILE_CLOSE, &CDocument::OnFileClose)
END_MESSAGE_MAP()

CDocument::CDocument() = default;

CDocument::~CDocument() {
    // A view that outlives the document must not call RemoveView on it from its own destructor.
    for (CView* v : m_views) v->m_pDocument = nullptr;
    if (m_pDocTemplate) m_pDocTemplate->RemoveDocument(this);
}

// The frames are found through the views, so each one that shows the document gets the new
// caption.
void CDocument::SetTitle(LPCTSTR t) {
    m_strTitle = t ? t : "";
    for (CView* v : m_views)
        if (CFrameWnd* f = v->GetParentFrame()) f->OnUpdateFrameTitle(TRUE);
}

void CDocument::SetPathName(LPCTSTR path, BOOL bAddToMRU) {
    m_strPathName = path ? path : "";
    CString title = m_strPathName;
    const int slash = title.ReverseFind('/');
    // The title is the part after the last slash: "docs/a.txt" gives "a.txt". Without a slash the
    // whole path is the title.
    if (slash >= 0) title = title.Mid(slash + 1);
    SetTitle(title);
    // A document takes its name once its file was opened or saved: that
    // file is the newest of the recent files.
    if (bAddToMRU && !m_strPathName.IsEmpty())
        if (CWinApp* app = AfxGetApp()) app->AddToRecentFileList(m_strPathName);
}

void CDocument::AddView(CView* pView) {
    if (!pView || std::find(m_views.begin(), m_views.end(), pView) != m_views.end()) return;
    // A view belongs to one document at most, so it leaves the former one first. RemoveView clears
    // m_pDocument, which is why the pointer is set afterwards.
    if (pView->m_pDocument && pView->m_pDocument != this) pView->m_pDocument->RemoveView(pView);
    m_views.push_back(pView);
    pView->m_pDocument = this;
}

void CDocument::RemoveView(CView* pView) {
    auto it = std::find(m_views.begin(), m_views.end(), pView);
    // A view that is not listed is left alone, and its document pointer with it.
    if (it == m_views.end()) return;
    m_views.erase(it);
    pView->m_pDocument = nullptr;
}

// A position is the index plus 1 stored as a pointer, so that null is free to mean the end.
POSITION CDocument::GetFirstViewPosition() const {
    return m_views.empty() ? nullptr : reinterpret_cast<POSITION>(static_cast<std::uintptr_t>(1));
}

CView* CDocument::GetNextView(POSITION& pos) const {
    const auto i = reinterpret_cast<std::uintptr_t>(pos);
    // A position past the list, as after views have been removed, ends the walk instead of reading
    // beyond it.
    if (i == 0 || i > m_views.size()) {
        pos = nullptr;
        return nullptr;
    }
    CView* v = m_views[i - 1];
    // With two views the position goes from 1 to 2 and then to null.
    pos = i < m_views.size() ? reinterpret_cast<POSITION>(i + 1) : nullptr;
    return v;
}

void CDocument::UpdateAllViews(CView* pSender, LPARAM lHint, CObject* pHint) {
    // Walks over a copy, because an OnUpdate may change m_views. The sender is left out, as the
    // change came from it.
    for (CView* v : std::vector<CView*>(m_views))
        if (v != pSender) v->OnUpdate(pSender, lHint, pHint);
}

BOOL CDocument::OnNewDocument() {
    DeleteContents();
    // Without a path the first save asks for a file name.
    m_strPathName.Empty();
    SetModifiedFlag(FALSE);
    return TRUE;
}

void CDocument::Serialize(CArchive&) {}

BOOL CDocument::OnOpenDocument(LPCTSTR lpszPathName) {
    CFile file;
    CFileException fe;
    // Opened before DeleteContents, so a file that cannot be opened leaves the present contents
    // alone.
    if (!file.Open(lpszPathName, CFile::modeRead, &fe)) {
        AfxMessageBox(fe.GetErrorMessage(), MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    DeleteContents();
    try {
        CArchive ar(&file, CArchive::load | CArchive::bNoFlushOnDelete);
        Serialize(ar);
        ar.Close();
    } catch (const CException& e) {
        // What was read before the error is thrown away, so no half-loaded document stays behind.
        DeleteContents();
        AfxMessageBox(e.GetErrorMessage(), MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    } catch (const std::exception& e) {
        // A collection inside the data may fail in its own way (an index out
        // of range, no memory): the load fails like any other.
        DeleteContents();
        AfxMessageBox(StandardFailureText(e, "the file could not be read"), MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    // Reading may have marked the document as changed; freshly loaded it equals its file.
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnSaveDocument(LPCTSTR lpszPathName) {
    CSafeSaveFile file;
    CFileException fe;
    if (!file.Open(lpszPathName, CFile::modeCreate | CFile::modeWrite, &fe)) {
        AfxMessageBox(fe.GetErrorMessage(), MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    try {
        CArchive ar(&file, CArchive::store | CArchive::bNoFlushOnDelete);
        Serialize(ar);
        // The archive is closed before the file, as its buffer still has to be written there. Both
        // calls stand inside the try, so an error in either one ends in Abort and not in success.
        ar.Close();
        file.Close();
    } catch (const CException& e) {
        file.Abort();
        AfxMessageBox(e.GetErrorMessage(), MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    } catch (const std::exception& e) {
        file.Abort();
        AfxMessageBox(StandardFailureText(e, "the file could not be written"), MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    // Reached after both have closed without an error; a failed save leaves the document marked as
    // changed.
    SetModifiedFlag(FALSE);
    return TRUE;
}

void CDocument::OnCloseDocument() {
    // Destroying the frames destroys the views; the document goes last.
    std::vector<CFrameWnd*> frames;
    // Collected beforehand, because destroying a frame takes its views out of m_views. A frame
    // with several views is listed once.
    for (CView* v : m_views)
        if (CFrameWnd* f = v->GetParentFrame(); f && std::find(frames.begin(), frames.end(), f) == frames.end())
            frames.push_back(f);
    const BOOL autoDelete = m_bAutoDelete;
    m_bAutoDelete = FALSE;  // the views must not take the document with them
    for (CFrameWnd* f : frames) f->DestroyWindow();
    DeleteContents();
    // The document is gone after this, so callers must not use it any more; OnFileClose, for one,
    // ends right after the call.
    if (autoDelete) delete this;
}

// TRUE means that closing may go on. After Yes the result is that of the save, so a cancelled file
// dialog or a failed write also stops the closing; No gives the changes up.
BOOL CDocument::SaveModified() {
    if (!IsModified()) return TRUE;
    CString prompt;
    const CString name = m_strTitle;
    AfxFormatString1(prompt, AFX_IDP_ASK_TO_SAVE, name);
    switch (AfxMessageBox(prompt, MB_YESNOCANCEL | MB_ICONEXCLAMATION)) {
    case IDCANCEL: return FALSE;
    case IDYES: return DoFileSave();
    default: return TRUE;
    }
}

BOOL CDocument::DoSave(LPCTSTR lpszPathName, BOOL bReplace) {
    CString path = lpszPathName ? lpszPathName : "";
    // Without a path the person is asked, with the title as the suggested name. Cancelling counts
    // as not saved.
    if (path.IsEmpty()) {
        CFileDialog dlg(FALSE, nullptr, m_strTitle, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT);
        if (dlg.DoModal() != IDOK) return FALSE;
        path = dlg.GetPathName();
        if (path.IsEmpty()) return FALSE;
    }
    if (!OnSaveDocument(path)) return FALSE;
    // The name changes after a successful save, so a failed Save As keeps the old path. With
    // bReplace FALSE the file is merely a copy and the document keeps its name.
    if (bReplace) SetPathName(path);
    return TRUE;
}

BOOL CDocument::DoFileSave() { return DoSave(m_strPathName.IsEmpty() ? nullptr : m_strPathName.c_str()); }

void CDocument::OnFileSave() { DoFileSave(); }
void CDocument::OnFileSaveAs() { DoSave(nullptr); }
void CDocument::OnFileClose() {
    if (SaveModified()) OnCloseDocument();
}

BOOL CDocument::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    // The document's own handlers go before those of its template.
    if (CCmdTarget::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
    return m_pDocTemplate && m_pDocTemplate->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// ---------------------------------------------------------------- templates

CDocTemplate::CDocTemplate(UINT nIDResource, const CRuntimeClass* pDocClass, const CRuntimeClass* pFrameClass,
                           const CRuntimeClass* pViewClass)
    : m_nIDResource(nIDResource), m_pDocClass(pDocClass), m_pFrameClass(pFrameClass), m_pViewClass(pViewClass) {}

CDocTemplate::~CDocTemplate() {
    // The documents are not deleted; they lose their pointer, so their destructors do not call
    // back into the template.
    for (CDocument* d : std::vector<CDocument*>(m_docs)) d->m_pDocTemplate = nullptr;
}

void CDocTemplate::AddDocument(CDocument* pDoc) {
    if (!pDoc || std::find(m_docs.begin(), m_docs.end(), pDoc) != m_docs.end()) return;
    m_docs.push_back(pDoc);
    pDoc->m_pDocTemplate = this;
}

// Reached from the document's destructor; clearing the pointer ends the link on both sides.
void CDocTemplate::RemoveDocument(CDocument* pDoc) {
    auto it = std::find(m_docs.begin(), m_docs.end(), pDoc);
    if (it == m_docs.end()) return;
    m_docs.erase(it);
    pDoc->m_pDocTemplate = nullptr;
}

CDocument* CDocTemplate::CreateNewDocument() {
    if (!m_pDocClass) return nullptr;
    CObject* obj = m_pDocClass->CreateObject();
    auto* doc = dynamic_cast<CDocument*>(obj);
    if (!doc) {
        // The class in the template may make something other than a document; such an object is
        // deleted here, and null does no harm to delete.
        delete obj;
        return nullptr;
    }
    AddDocument(doc);
    return doc;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther) {
    if (!m_pFrameClass) return nullptr;
    CObject* obj = m_pFrameClass->CreateObject();
    auto* frame = dynamic_cast<CFrameWnd*>(obj);
    if (!frame) {
        delete obj;
        return nullptr;
    }
    CCreateContext ctx;
    // The view class and the document travel in the context through LoadFrame to CreateView, which
    // makes and attaches the view. The context lives on this stack, so nobody may keep its
    // address.
    ctx.m_pNewViewClass = m_pViewClass;
    ctx.m_pCurrentDoc = pDoc;
    ctx.m_pNewDocTemplate = this;
    ctx.m_pCurrentFrame = pOther;
    // No parent is named: CMDIChildWnd::LoadFrame then takes the main window, and fails if that is
    // no MDI frame.
    if (!frame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW, nullptr, &ctx)) {
        if (frame->GetSafeHwnd()) frame->DestroyWindow();  // deletes itself
        else delete frame;
        return nullptr;
    }
    return frame;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible) {
    pFrame->InitialUpdateFrame(pDoc, bMakeVisible);
    if (bMakeVisible && pFrame->IsKindOf(RUNTIME_CLASS(CMDIChildWnd))) static_cast<CMDIChildWnd*>(pFrame)->MDIActivate();
}

CMenu* CDocTemplate::GetSharedMenu() {
    // The menu is tried once and the outcome kept, so a template without a menu resource is not
    // looked up at every activation. The template owns the menu, and callers get a pointer to it.
    if (!m_bSharedMenuTried) {
        m_bSharedMenuTried = true;
        m_menuShared.LoadMenu(m_nIDResource);
    }
    return m_menuShared.GetSafeHmenu() ? &m_menuShared : nullptr;
}

BOOL CDocTemplate::LoadSharedMenu() {
    // Loaded into a local menu first, so a failure leaves the present menu in use.
    CMenu fresh;
    if (!fresh.LoadMenu(m_nIDResource)) return FALSE;
    m_bSharedMenuTried = true;
    m_menuShared.DestroyMenu();
    // Detach hands the handle over, so the local menu's destructor does not destroy it. The
    // address of m_menuShared stays the same, and MDISetMenu ignores an unchanged pointer: to show
    // the new entries the menu bar has to be redrawn, as by DrawMenuBar.
    m_menuShared.Attach(fresh.Detach());
    return TRUE;
}

CString CDocTemplate::MakeUntitledTitle() {
    const char* base = FindResourceString(AFX_IDS_UNTITLED);
    CString t;
    // The count rises before it is used and is not lowered when a document closes, so a number is
    // not handed out a second time.
    t.Format("%s%d", base ? base : "Untitled", ++m_nUntitledCount);
    return t;
}

CDocument* CDocTemplate::OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible) {
    CDocument* doc = CreateNewDocument();
    if (!doc) return nullptr;
    CFrameWnd* frame = CreateNewFrame(doc, nullptr);
    if (!frame) {
        // The document's destructor also takes it out of this template's list.
        delete doc;
        return nullptr;
    }
    // A null or empty path asks for a new document.
    const bool isNew = lpszPathName == nullptr || *lpszPathName == 0;
    const BOOL ok = isNew ? doc->OnNewDocument() : doc->OnOpenDocument(lpszPathName);
    if (!ok) {
        // The frame and its view go; the document with them.
        doc->m_bAutoDelete = FALSE;
        frame->DestroyWindow();
        delete doc;
        return nullptr;
    }
    if (isNew) doc->SetTitle(MakeUntitledTitle());
    else doc->SetPathName(lpszPathName);
    // The first update waits until the data is loaded and the title set, so the view starts with
    // the finished document.
    InitialUpdateFrame(frame, doc, bMakeVisible);
    return doc;
}

void CDocTemplate::CloseAllDocuments(BOOL) {
    // Walks over a copy, as a closing document that deletes itself leaves m_docs. Nobody is asked
    // about unsaved changes here; the caller has to do that beforehand.
    for (CDocument* d : std::vector<CDocument*>(m_docs)) d->OnCloseDocument();
}
