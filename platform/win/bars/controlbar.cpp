// Control bars, their non-client area and the dock bars that hold them.
#include "platform/win/bars/controlbar.h"

#include <QEvent>
#include <QApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QFontMetrics>
#include <QToolTip>
#include <QWidget>
#include <algorithm>

#include "platform/base/stringtable.h"
#include "platform/win/controls/ctrlmsg.h"

// Lets a docking bar live in Qt widgets while its code sees Windows messages. A bar is an outer
// widget for edges and gripper with a client widget inside; an event filter turns the outer
// widget's events into non-client messages, which OnWndMsg hands to the handlers that paint,
// measure and start drags. A dock bar keeps its bars in one flat list, in which a slot without a
// bar ends a row. Docking, removing and restoring edit that list, and LayoutBars then turns it
// into window positions; removal leaves the layout to its caller.
IMPLEMENT_DYNAMIC(CControlBar, CWnd)
IMPLEMENT_DYNAMIC(CDockBar, CControlBar)

namespace {
constexpr int kBorderLine = 2;  // a CBRS_BORDER_* edge
constexpr int kGripper = 8;     // the gripper strip of a docked bar

// Looks at the event type alone and answers with left-button messages; the filter swaps in the
// right-button ones itself. 0 marks an event that is not a mouse event of interest, which the
// filter then lets through to Qt.
UINT NcMouseMessage(QEvent::Type t) {
    switch (t) {
    case QEvent::MouseButtonPress: return WM_NCLBUTTONDOWN;
    case QEvent::MouseButtonRelease: return WM_NCLBUTTONUP;
    case QEvent::MouseButtonDblClick: return WM_NCLBUTTONDBLCLK;
    case QEvent::MouseMove: return WM_NCMOUSEMOVE;
    default: return 0;
    }
}
UINT ClientMouseMessage(QEvent::Type t) {
    switch (t) {
    case QEvent::MouseButtonPress: return WM_LBUTTONDOWN;
    case QEvent::MouseButtonRelease: return WM_LBUTTONUP;
    case QEvent::MouseButtonDblClick: return WM_LBUTTONDBLCLK;
    default: return WM_MOUSEMOVE;
    }
}
}  // namespace

namespace stitchora::win {
// QRect::right() and bottom() name the last pixel inside, while CRect's edges lie one past it,
// hence the + 1: a single screen of 1920 x 1080 at the origin has right() 1919 and gives 1920
// here. Without a screen the fixed rectangle stands in, so callers that stretch or clamp to the
// result never get an empty one.
CRect VirtualScreenRect() {
    QRect all;
    for (QScreen* s : QGuiApplication::screens()) all = all.united(s->geometry());
    if (all.isEmpty()) all = QRect(0, 0, 1024, 768);
    return CRect(all.left(), all.top(), all.right() + 1, all.bottom() + 1);
}

// Hands a mouse event of the non-client area to the capture window as a
// client message (a drag that started in the client area goes on there).
bool RouteToCapture(QMouseEvent* me) {
    CWnd* cap = CWnd::GetCapture();
    if (!cap || !cap->ClientWidget()) return false;
    const QPoint g = me->globalPosition().toPoint();
    // The point is relative to the capture window's client area and may well be negative or beyond
    // its size, since the pointer is over some bar's frame at this moment.
    const QPoint c = cap->ClientWidget()->mapFromGlobal(g);
    cap->SendMessage(ClientMouseMessage(me->type()), me->buttons() & Qt::LeftButton ? MK_LBUTTON : 0,
                     MAKEPOINTLPARAM(c.x(), c.y()));
    return true;
}
}  // namespace stitchora::win

// Turns the events of the bar's frame widget (outside the client widget)
// into non-client messages.
class NcFilter : public QObject {
public:
    explicit NcFilter(CControlBar* bar) : m_pBar(bar) {}
    // Installed on both widgets of the bar. From the client widget just the pointer's leaving is
    // reported, and the event still goes on to it. For the outer widget, returning true keeps the
    // event from Qt's own handling.
    bool eventFilter(QObject* obj, QEvent* e) override {
        if (obj == m_pBar->ClientWidget()) {
            if (e->type() == QEvent::Leave) m_pBar->SendMessage(WM_MOUSELEAVE);
            return false;
        }
        switch (e->type()) {
        case QEvent::Resize:
        case QEvent::Move:
            // The client widget is placed before the message goes out, so that OnWindowPosChanged
            // already finds the new inside.
            m_pBar->RecalcNonClient();
            m_pBar->SendMessage(WM_WINDOWPOSCHANGED);
            return false;
        case QEvent::Paint:
            m_pBar->SendMessage(WM_NCPAINT);
            return true;
        default: break;
        }
        const UINT msg = NcMouseMessage(e->type());
        if (!msg) return false;
        auto* me = static_cast<QMouseEvent*>(e);
        if (stitchora::win::RouteToCapture(me)) return true;
        const bool right = me->button() == Qt::RightButton &&
                           (me->type() == QEvent::MouseButtonPress || me->type() == QEvent::MouseButtonRelease);
        // A move carries no button of its own, so it is exempt from the button test. Presses and
        // releases of other buttons, and a right double click, end here without a message.
        if (me->type() != QEvent::MouseMove && me->button() != Qt::LeftButton && !right) return true;
        const QPoint g = me->globalPosition().toPoint();
        const LPARAM pt = MAKEPOINTLPARAM(g.x(), g.y());
        // The bar itself decides what lies under the pointer; the code travels as wParam with the
        // button message, and the point stays in screen coordinates.
        const UINT hit = static_cast<UINT>(m_pBar->SendMessage(WM_NCHITTEST, 0, pt));
        // The right button on the gripper or the border is over the bar
        // too: the bar's menu comes as for its inside.
        if (right) m_pBar->SendMessage(me->type() == QEvent::MouseButtonPress ? WM_NCRBUTTONDOWN : WM_NCRBUTTONUP, hit, pt);
        else m_pBar->SendMessage(msg, hit, pt);
        return true;
    }
    CControlBar* m_pBar;
};

// ================================================================ CControlBar

CControlBar::CControlBar() = default;

CControlBar::~CControlBar() {
    m_bDestructing = true;
    // The window has to go while this class's overrides can still be called: once the base
    // destructor runs, OnDestroy here is out of reach and the bar would stay listed in its dock
    // bar and frame. The dock context outlives the window, because the mouse handlers use it.
    if (m_pWidget) DestroyWindow();
    delete m_pDockContext;
}

// Makes the pair of widgets a bar consists of: the returned outer one carries edges, borders and
// gripper, the inner one the contents. The inner is a Qt child of the outer and is deleted with
// it.
QWidget* CControlBar::CreateWidget(QWidget* parent) {
    auto* outer = new QWidget(parent);
    m_pClient = new QWidget(outer);
    return outer;
}

// The base comes first because the filter needs both widgets. The dock site is the parent when
// that is a frame, else the frame above it. Dock bars do not register themselves with the frame
// here. The last step gives the client widget its first geometry.
int CControlBar::OnCreate(LPCREATESTRUCT lpcs) {
    if (CWnd::OnCreate(lpcs) == -1) return -1;
    auto* f = new NcFilter(this);
    f->setParent(m_pWidget);
    m_pWidget->installEventFilter(f);
    m_pClient->installEventFilter(f);
    m_pNcFilter = f;
    m_pClient->show();
    if (CWnd* p = GetParent()) {
        if (p->IsKindOf(RUNTIME_CLASS(CFrameWnd))) m_pDockSite = static_cast<CFrameWnd*>(p);
        else m_pDockSite = p->GetParentFrame();
    }
    if (m_pDockSite && !IsDockBar()) m_pDockSite->AddControlBar(this);
    RecalcNonClient();
    return 0;
}

void CControlBar::OnDestroy() {
    // The filter is taken off first, so that events the widgets send while they are torn down no
    // longer reach a half-destroyed bar. The lists of the dock bar and the dock site are cleaned
    // before the base call, as both hold plain pointers to this bar.
    if (m_pNcFilter) {
        m_pWidget->removeEventFilter(m_pNcFilter);
        m_pClient->removeEventFilter(m_pNcFilter);
        delete m_pNcFilter;
        m_pNcFilter = nullptr;
    }
    // A floating bar's mini frame has nothing left to show.
    if (IsFloating())
        if (CFrameWnd* mini = GetParentFrame(); mini && mini != m_pDockSite && mini->GetSafeHwnd()) mini->ShowWindow(SW_HIDE);
    if (m_pDockBar) m_pDockBar->RemoveControlBar(this);
    m_pDockBar = nullptr;
    if (m_pDockSite) m_pDockSite->RemoveControlBar(this);
    CWnd::OnDestroy();
}

BOOL CControlBar::DestroyWindow() { return CWnd::DestroyWindow(); }

// ---------------------------------------------------------------- tooltips and prompts

void CControlBar::GetHoverTexts(UINT nID, CString& prompt, CString& tip) const {
    // One resource string serves both texts, split at its first newline: "Opens a file\nOpen"
    // gives the prompt "Opens a file" and the tip "Open". Without a newline the whole string is
    // the prompt and no tip appears; id 0 or an unknown id leaves both empty.
    const char* t = nID != 0 ? FindResourceString(nID) : nullptr;
    const CString text = t ? t : "";
    const int nl = text.Find('\n');
    prompt = nl >= 0 ? text.Left(nl) : text;
    tip = nl >= 0 ? text.Mid(nl + 1) : CString();
}

void CControlBar::HoverChild(CWnd* pChild, BOOL bEnter) {
    if (!bEnter) {
        // Only the child last entered may end the texts. When the pointer goes from A to B and B's
        // enter arrives before A's leave, the late leave no longer matches and B's texts stay up.
        if (pChild && pChild == m_pHoverChild) {
            m_pHoverChild = nullptr;
            EndTexts();
        }
        return;
    }
    // A bar docked in a dock bar explains its own items.
    if (!pChild || !pChild->ClientWidget() || DYNAMIC_DOWNCAST(CControlBar, pChild)) return;
    m_pHoverChild = pChild;
    CString prompt, tip;
    GetHoverTexts(static_cast<UINT>(pChild->GetDlgCtrlID()), prompt, tip);
    QWidget* anchor = pChild->ClientWidget();
    ShowTexts(prompt, tip, anchor, CRect(0, 0, anchor->width(), anchor->height()));
}

namespace {
// The tooltip window the toolkit shows now, or null.
QWidget* ShownTipWindow() {
    // Qt offers no public access to its tip window, so it is found among the top-level windows by
    // its class name.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->inherits("QTipLabel")) return w;
    return nullptr;
}
}  // namespace

void CControlBar::ShowTexts(const CString& prompt, const CString& tip, QWidget* pAnchor, const CRect& rcItem) {
    m_strTip.Empty();
    if ((m_dwStyle & CBRS_TOOLTIPS) && !tip.IsEmpty() && pAnchor) {
        m_strTip = tip;
        const QRect item(pAnchor->mapToGlobal(QPoint(rcItem.left, rcItem.top)), QSize(rcItem.Width(), rcItem.Height()));
        const QString text = QString::fromUtf8(tip.c_str());
        // The toolkit puts the tip 16 pixels below the point it is given
        // and turns it up over the pointer when that runs off the screen
        // (the bars docked at the bottom). On a desktop the tip would then
        // appear under the pointer, the item would see the pointer leave and
        // both the tip and the prompt would go at once: such a tip is asked
        // for just above the item instead.
        const QPoint kBelow(2, 16);
        QPoint at = item.bottomLeft();
        if (const QScreen* s = pAnchor->screen()) {
            const QFontMetrics fm(QToolTip::font());
            const int frame = pAnchor->style()->pixelMetric(QStyle::PM_ToolTipLabelFrameWidth, nullptr, pAnchor);
            const int height = fm.height() + 4 * frame + 6;
            // With a font height of 16 and a frame of 1 the height is 16 + 4 + 6 = 26. On a screen
            // 1080 high, an item at 1050 to 1070 would need 1070 + 16 + 26 = 1112, so the point
            // becomes 1050 - 26 - 2 - 16 = 1006. The toolkit adds its 16 again and the tip starts
            // at 1022, clear of the item. The estimate counts one line of text; a taller tip is
            // left to the check after showText.
            if (at.y() + kBelow.y() + height > s->geometry().bottom() + 1)
                at = QPoint(item.left(), item.top() - height - 2) - kBelow;
        }
        QToolTip::showText(at, text, pAnchor);
        // The toolkit turns a tip that would run off the bottom of the screen
        // up over the pointer, where it would take the pointer from the item
        // and close at once (the bars docked at the bottom): it stands just
        // above the item then, or below it when there is no room above.
        if (QWidget* shown = ShownTipWindow(); shown && shown->geometry().intersects(item)) {
            const QRect screen = pAnchor->screen() ? pAnchor->screen()->geometry() : QRect();
            int y = item.top() - shown->height() - 2;
            if (y < screen.top()) y = item.bottom() + 3;
            shown->move(shown->x(), y);
        }
    } else {
        QToolTip::hideText();
    }
    // The dock site is asked first because the parent frame of a floating bar is its mini frame,
    // while the prompt belongs in the main frame's message line.
    CFrameWnd* frame = m_pDockSite ? m_pDockSite : GetParentFrame();
    if ((m_dwStyle & CBRS_FLYBY) && frame) {
        if (prompt.IsEmpty()) frame->SetMessageText(AFX_IDS_IDLEMESSAGE);
        else frame->SetMessageText(prompt);
    }
}

void CControlBar::EndTexts() {
    m_strTip.Empty();
    QToolTip::hideText();
    CFrameWnd* frame = m_pDockSite ? m_pDockSite : GetParentFrame();
    if ((m_dwStyle & CBRS_FLYBY) && frame) frame->SetMessageText(AFX_IDS_IDLEMESSAGE);
}

void CControlBar::SetBarStyle(DWORD dwStyle) {
    // Bits outside CBRS_ALL keep their values, whatever the caller passes. Edges and gripper
    // depend on the style, so the client area is worked out anew.
    m_dwStyle = (m_dwStyle & ~CBRS_ALL) | (dwStyle & CBRS_ALL);
    RecalcNonClient();
}

void CControlBar::SetBorders(int l, int t, int r, int b) {
    m_cxLeftBorder = l;
    m_cyTopBorder = t;
    m_cxRightBorder = r;
    m_cyBottomBorder = b;
    RecalcNonClient();
}

void CControlBar::EnableDocking(DWORD dwDockStyle) {
    m_dwDockStyle = dwDockStyle & CBRS_ALIGN_ANY;
    // The context is made at most once and stays even if a later call allows no side. The mouse
    // handlers test for the context, not for the allowed sides.
    if (!m_pDockContext && m_dwDockStyle) m_pDockContext = new CDockContext(this);
}

BOOL CControlBar::IsFloating() const { return (m_dwStyle & CBRS_FLOATING) != 0; }
BOOL CControlBar::IsHorzDocked() const { return !IsFloating() && (m_dwStyle & CBRS_ORIENT_HORZ) != 0; }
BOOL CControlBar::IsVertDocked() const { return !IsFloating() && (m_dwStyle & CBRS_ORIENT_VERT) != 0; }

CFrameWnd* CControlBar::GetDockingFrame() const { return GetParentFrame(); }

int CControlBar::GripperSize() const {
    // CalcInsideRect reserves this width and OnNcPaint draws in it; with both asking here, a
    // floating bar neither loses the space nor shows the line.
    return (m_dwStyle & CBRS_GRIPPER) && !IsFloating() ? kGripper : 0;
}

// Shrinks the rectangle in place and does not stop at zero size. CalcFixedLayout relies on that
// when it passes an empty one, so a clamp here would break its measuring. The flag decides just
// the gripper's side: left of a horizontal bar, on top of a vertical one.
void CControlBar::CalcInsideRect(CRect& rect, BOOL bHorz) const {
    const DWORD s = m_dwStyle;
    if (s & CBRS_BORDER_LEFT) rect.left += kBorderLine;
    if (s & CBRS_BORDER_TOP) rect.top += kBorderLine;
    if (s & CBRS_BORDER_RIGHT) rect.right -= kBorderLine;
    if (s & CBRS_BORDER_BOTTOM) rect.bottom -= kBorderLine;
    rect.left += m_cxLeftBorder;
    rect.top += m_cyTopBorder;
    rect.right -= m_cxRightBorder;
    rect.bottom -= m_cyBottomBorder;
    if (bHorz) rect.left += GripperSize();
    else rect.top += GripperSize();
}

CSize CControlBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz) {
    CSize size(0, 0);
    CRect inside(0, 0, 0, 0);
    // Shrinking an empty rectangle turns it inside out by exactly the frame's size. With side
    // borders of 6 and a gripper of 8, left becomes 14 and right -6; the width is -20, and its
    // negative, 20, is what the frame takes up.
    CalcInsideRect(inside, bHorz);
    size.cx = -inside.Width();
    size.cy = -inside.Height();
    if (bStretch) {
        const CRect screen = stitchora::win::VirtualScreenRect();
        if (bHorz) size.cx = screen.Width(); else size.cy = screen.Height();
    }
    return size;
}

CSize CControlBar::CalcDynamicLayout(int, DWORD nMode) {
    return CalcFixedLayout((nMode & LM_STRETCH) != 0, (nMode & LM_HORZ) != 0);
}

CSize CControlBar::CalcDockedLayout(int, BOOL bHorz) {
    // The first argument is dropped here. ArrangeDocked passes 0 for a bar's own size or the room
    // of the side for a bar that is too long, and an override may fold its contents to that room.
    return CalcDynamicLayout(-1, bHorz ? (LM_HORZ | LM_HORZDOCK) : LM_VERTDOCK);
}

void CControlBar::RecalcNonClient() {
    // The flag stops a second pass from starting inside the first, since the message handler or
    // the new geometry could lead back here. Before both widgets exist there is nothing to place.
    if (!m_pWidget || !m_pClient || m_bInNcCalc) return;
    m_bInNcCalc = true;
    const QRect g = m_pWidget->geometry();
    NCCALCSIZE_PARAMS p{};
    p.rgrc[0] = RECT{g.left(), g.top(), g.left() + g.width(), g.top() + g.height()};
    SendMessage(WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&p));
    const CRect c(p.rgrc[0]);
    // The message works in the coordinates of the outer widget's parent, whereas the client widget
    // is placed relative to the outer one. A bar at x = 10 with 14 pixels taken on the left gets
    // 24 back and places the client at 14. A bar smaller than its frame gets a client of size 0,
    // not a negative one.
    m_pClient->setGeometry(c.left - g.left(), c.top - g.top(), std::max(0, c.Width()), std::max(0, c.Height()));
    m_bInNcCalc = false;
}

void CControlBar::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS* p) {
    CRect r(p->rgrc[0]);
    CalcInsideRect(r, (m_dwStyle & CBRS_ORIENT_HORZ) || IsFloating());
    p->rgrc[0] = r;
}

UINT CControlBar::OnNcHitTest(CPoint) { return HTCAPTION; }

void CControlBar::OnNcPaint() {
    // Qt lets a widget be painted only during its paint event, so this must be reached through the
    // filter's Paint case, which sends the message while that event is being delivered.
    QPainter p(m_pWidget);
    const QPalette pal = m_pWidget->palette();
    p.fillRect(m_pWidget->rect(), pal.window());
    if (const int g = GripperSize()) {
        p.setPen(pal.color(QPalette::Mid));
        const bool horz = (m_dwStyle & CBRS_ORIENT_HORZ) != 0;
        const int x = m_cxLeftBorder + 3, y = m_cyTopBorder + 3;
        if (horz) p.drawLine(x, y, x, m_pWidget->height() - y);
        else p.drawLine(x, y, m_pWidget->width() - x, y);
        (void)g;
    }
}

void CControlBar::OnNcLButtonDown(UINT, CPoint point) {
    // The point already is in screen coordinates, as the filter sent it; the client handlers below
    // have to convert theirs before they give it to the dock context.
    if (m_pDockContext && !IsFloating()) m_pDockContext->StartDrag(point);
}
// Nothing to do for a drag: while a window holds the capture, the filter sends releases and moves
// over the frame to that window as client messages, and these two handlers are not called.
void CControlBar::OnNcLButtonUp(UINT, CPoint) {}
void CControlBar::OnNcLButtonDblClk(UINT, CPoint) {
    if (m_pDockContext) m_pDockContext->ToggleDocking();
}
void CControlBar::OnNcMouseMove(UINT, CPoint) {}
void CControlBar::OnWindowPosChanged() {}

void CControlBar::OnSize(UINT nType, int cx, int cy) { CWnd::OnSize(nType, cx, cy); }

void CControlBar::OnLButtonDown(UINT nFlags, CPoint point) {
    if (m_pDockContext && !IsFloating()) {
        ClientToScreen(&point);
        m_pDockContext->StartDrag(point);
        return;
    }
    CWnd::OnLButtonDown(nFlags, point);
}

void CControlBar::OnLButtonUp(UINT nFlags, CPoint point) {
    // Asks whether a drag is running, not whether the bar floats, because the bar's state may
    // change between press and release.
    if (m_pDockContext && m_pDockContext->IsTracking()) {
        ClientToScreen(&point);
        m_pDockContext->EndDrag(point);
        return;
    }
    CWnd::OnLButtonUp(nFlags, point);
}

void CControlBar::OnLButtonDblClk(UINT nFlags, CPoint point) {
    if (m_pDockContext) {
        m_pDockContext->ToggleDocking();
        return;
    }
    CWnd::OnLButtonDblClk(nFlags, point);
}

void CControlBar::OnMouseMove(UINT nFlags, CPoint point) {
    if (m_pDockContext && m_pDockContext->IsTracking()) {
        ClientToScreen(&point);
        m_pDockContext->Move(point);
        return;
    }
    CWnd::OnMouseMove(nFlags, point);
}

void CControlBar::PaintWidget(const RECT& rcDirty) {
    QPainter p(ClientWidget());
    p.fillRect(ClientWidget()->rect(), ClientWidget()->palette().window());
    (void)rcDirty;
}

BOOL CControlBar::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    // Taken from lParam for any message but read by the mouse cases alone; for WM_NCCALCSIZE
    // lParam is a pointer and the point means nothing.
    const CPoint pt = PointFromLParam(lParam);
    LRESULT r = 0;
    switch (message) {
    case WM_NCCALCSIZE: OnNcCalcSize(static_cast<BOOL>(wParam), reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)); break;
    case WM_NCHITTEST: r = OnNcHitTest(pt); break;
    case WM_NCPAINT: OnNcPaint(); break;
    case WM_NCLBUTTONDOWN: OnNcLButtonDown(static_cast<UINT>(wParam), pt); break;
    case WM_NCLBUTTONUP: OnNcLButtonUp(static_cast<UINT>(wParam), pt); break;
    case WM_NCLBUTTONDBLCLK: OnNcLButtonDblClk(static_cast<UINT>(wParam), pt); break;
    case WM_NCMOUSEMOVE: OnNcMouseMove(static_cast<UINT>(wParam), pt); break;
    case WM_NCRBUTTONDOWN: break;
    // As the system's windows: the menu of the place comes with the
    // release, from the bar's parent (the frame) unless the bar has one.
    case WM_NCRBUTTONUP: SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(m_hWnd), lParam); break;
    case WM_WINDOWPOSCHANGED: OnWindowPosChanged(); break;
    case WM_COMMAND:
    case WM_NOTIFY: {
        // A child control's message: offered back to the child, else the
        // bar's own map, else the owner's (the frame's) commands.
        const BOOL took = CWnd::OnWndMsg(message, wParam, lParam, pResult);
        // A command counts as handled only with a nonzero result, so a handler that returns 0 lets
        // it go on to the owner; for a notification being taken is enough, as 0 is a normal answer
        // there. The test for this bar being its own owner keeps the message from coming back here
        // without end.
        if (took && (message == WM_NOTIFY || *pResult)) return TRUE;
        CWnd* owner = GetOwner();
        if (owner && owner != this) *pResult = owner->SendMessage(message, wParam, lParam);
        return TRUE;
    }
    default: return CWnd::OnWndMsg(message, wParam, lParam, pResult);
    }
    *pResult = r;
    return TRUE;
}

void CControlBar::ReparentTo(CWnd* pNewParent) {
    if (!m_pWidget || !pNewParent) return;
    // setParent hides a widget in Qt, so the state is noted before and restored after. isHidden
    // gives the bar's own state; isVisible would also be false when just a parent is hidden.
    const bool shown = !m_pWidget->isHidden();
    m_pWidget->setParent(pNewParent->ClientWidget());
    m_pParent = pNewParent;
    if (shown) m_pWidget->show();
}

void CControlBar::DelayShow(BOOL bShow) {
    if (!m_pWidget) return;
    // The bar shows or hides at once, but the frame is merely marked, so several bars can change
    // before one new layout.
    ShowWindow(bShow ? SW_SHOWNA : SW_HIDE);
    if (CFrameWnd* f = GetParentFrame()) f->m_bDelayedLayout = TRUE;
}

void CControlBar::GetBarInfo(CControlBarInfo* pInfo) {
    pInfo->m_nBarID = static_cast<UINT>(GetDlgCtrlID());
    pInfo->m_bVisible = m_pWidget && !m_pWidget->isHidden();
    pInfo->m_bFloating = IsFloating();
    pInfo->m_bHorz = (m_dwStyle & CBRS_ORIENT_HORZ) != 0;
    pInfo->m_bDockBar = IsDockBar();
    pInfo->m_nMRUWidth = static_cast<UINT>(m_nMRUWidth);
    // The position has two meanings: screen coordinates of the mini frame for a floating bar,
    // coordinates within the parent for a docked one. SetBarInfo uses it for floating bars alone.
    if (IsFloating()) {
        CRect rc;
        if (CFrameWnd* f = GetParentFrame()) f->GetWindowRect(&rc);
        pInfo->m_pointPos = rc.TopLeft();
    } else if (m_pWidget) {
        const QPoint p = m_pWidget->pos();
        pInfo->m_pointPos = CPoint(p.x(), p.y());
    }
    if (m_pDockContext) {
        pInfo->m_bDocking = TRUE;
        pInfo->m_uMRUDockID = m_pDockContext->m_uMRUDockID;
        pInfo->m_rectMRUDockPos = m_pDockContext->m_rectMRUDockPos;
        pInfo->m_dwMRUFloatStyle = m_pDockContext->m_dwMRUFloatStyle;
        pInfo->m_ptMRUFloatPos = m_pDockContext->m_ptMRUFloatPos;
    }
}

void CControlBar::SetBarInfo(CControlBarInfo* pInfo, CFrameWnd* pFrameWnd) {
    // A width of 0 or above 32,767 is ignored and the bar keeps the one it has.
    if (pInfo->m_nMRUWidth > 0 && pInfo->m_nMRUWidth <= 32767) m_nMRUWidth = static_cast<int>(pInfo->m_nMRUWidth);
    if (m_pDockContext && pInfo->m_bDocking) {
        m_pDockContext->m_uMRUDockID = pInfo->m_uMRUDockID;
        m_pDockContext->m_rectMRUDockPos = pInfo->m_rectMRUDockPos;
        m_pDockContext->m_dwMRUFloatStyle = pInfo->m_dwMRUFloatStyle;
        m_pDockContext->m_ptMRUFloatPos = pInfo->m_ptMRUFloatPos;
    }
    if (pInfo->m_bFloating && pFrameWnd) {
        // Keep the floating frame on a screen whatever the profile says.
        const CRect screen = stitchora::win::VirtualScreenRect();
        CPoint pt = pInfo->m_pointPos;
        // At least 40 pixels remain within reach: on screens from 0 to 1920 a saved x of 5000
        // becomes 1880. The inner max keeps the upper bound from falling below the lower one,
        // which std::clamp does not allow.
        pt.x = std::clamp(pt.x, screen.left, std::max(screen.left, screen.right - 40));
        pt.y = std::clamp(pt.y, screen.top, std::max(screen.top, screen.bottom - 40));
        pFrameWnd->FloatControlBar(this, pt, pInfo->m_bHorz ? CBRS_ALIGN_TOP : CBRS_ALIGN_LEFT);
    }
}

// ================================================================ CDockBar

BOOL CDockBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) {
    // Set before the window exists, because OnCreate already computes the client area from the
    // style.
    m_dwStyle = dwStyle;
    return CWnd::Create(nullptr, nullptr, dwStyle | WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), pParentWnd, nID);
}

std::vector<std::vector<CControlBar*>> CDockBar::Rows() const {
    std::vector<std::vector<CControlBar*>> rows;
    std::vector<CControlBar*> row;
    // The list A, B, mark, C gives the rows {A, B} and {C}. The last row needs no mark, and marks
    // without bars before them give no row.
    for (const Slot& s : m_arrBars) {
        if (s.bar) {
            row.push_back(s.bar);
        } else if (!row.empty()) {
            rows.push_back(row);
            row.clear();
        }
    }
    if (!row.empty()) rows.push_back(row);
    return rows;
}

int CDockBar::GetDockedCount() const {
    int n = 0;
    for (const Slot& s : m_arrBars) n += s.bar ? 1 : 0;
    return n;
}

BOOL CDockBar::RemoveControlBar(CControlBar* pBar) {
    for (size_t i = 0; i < m_arrBars.size(); ++i) {
        if (m_arrBars[i].bar != pBar) continue;
        m_arrBars.erase(m_arrBars.begin() + static_cast<long>(i));
        // A row left empty goes with its end mark.
        for (size_t k = 0; k + 1 < m_arrBars.size();) {
            // Restores the list's rule that no two marks stand together and none stands first: A,
            // mark, B, mark, C without B would keep two marks in a row, and one goes. A mark at
            // the end may remain; DockControlBar allows for it.
            if (!m_arrBars[k].bar && !m_arrBars[k + 1].bar) m_arrBars.erase(m_arrBars.begin() + static_cast<long>(k));
            else ++k;
        }
        if (!m_arrBars.empty() && !m_arrBars.front().bar) m_arrBars.erase(m_arrBars.begin());
        if (pBar->m_pDockBar == this) pBar->m_pDockBar = nullptr;
        return TRUE;
    }
    return FALSE;
}

void CDockBar::DockControlBar(CControlBar* pBar, LPCRECT lpRect) {
    // Must come before the insertion, also when the bar merely moves within this dock bar, or it
    // would stand in the list twice.
    if (pBar->m_pDockBar) pBar->m_pDockBar->RemoveControlBar(pBar);
    const bool horz = (m_dwStyle & CBRS_ORIENT_HORZ) != 0 || m_bFloating;
    DWORD style = pBar->m_dwStyle & ~(CBRS_ALIGN_ANY | CBRS_FLOATING);
    // A docked bar takes over the side, and with it the orientation, of its dock bar. A floating
    // one keeps its own alignment bits, so that its last side is not lost.
    style |= m_bFloating ? (CBRS_FLOATING | (pBar->m_dwStyle & CBRS_ALIGN_ANY)) : (m_dwStyle & CBRS_ALIGN_ANY);
    pBar->m_dwStyle = style;
    pBar->ReparentTo(this);
    pBar->m_pDockBar = this;
    Slot slot{pBar, CPoint(0, 0)};
    if (lpRect && !m_bFloating) {
        CRect rc(*lpRect);
        ScreenToClient(&rc);
        slot.pos = rc.TopLeft();
        // The row the rectangle overlaps across the dock bar.
        const int across = horz ? rc.top : rc.left;
        size_t rowStart = 0;
        // Runs one step past the end, so that the last row, which may have no mark, is closed like
        // the others.
        for (size_t i = 0; i <= m_arrBars.size(); ++i) {
            if (i < m_arrBars.size() && m_arrBars[i].bar) continue;
            // Row [rowStart, i): its extent across.
            int lo = INT32_MAX, hi = INT32_MIN;
            // The rows as kept, not as a short side may show them.
            const auto placeOf = [horz](const Slot& k) {
                const CSize sz = k.bar->CalcDockedLayout(0, horz);
                return QRect(k.pos.x, k.pos.y, sz.cx, sz.cy);
            };
            for (size_t k = rowStart; k < i; ++k) {
                const QRect g = placeOf(m_arrBars[k]);
                lo = std::min(lo, horz ? g.top() : g.left());
                hi = std::max(hi, horz ? g.bottom() + 1 : g.right() + 1);
            }
            // The extent is half open: a row from 0 to 26 takes a drop at 10, while one at 26
            // belongs to what follows. Within the row the bar goes before the first one that
            // starts further along; with bars at 0 and 200, a drop at 120 lands between them.
            if (i > rowStart && across >= lo && across < hi) {
                size_t at = i;
                for (size_t k = rowStart; k < i; ++k) {
                    const QRect g = placeOf(m_arrBars[k]);
                    if ((horz ? g.left() : g.top()) > (horz ? rc.left : rc.top)) { at = k; break; }
                }
                m_arrBars.insert(m_arrBars.begin() + static_cast<long>(at), slot);
                LayoutBars();
                return;
            }
            rowStart = i + 1;
        }
        // Before the first row when above it, else at the end.
        if (!m_arrBars.empty() && across < 0) {
            // The mark goes in first and the bar then in front of it, which makes a new first row
            // of one bar.
            m_arrBars.insert(m_arrBars.begin(), Slot{});
            m_arrBars.insert(m_arrBars.begin(), slot);
            LayoutBars();
            return;
        }
    }
    // Closes the last row if it is still open, so that the bar starts a row of its own. Docking
    // without a rectangle and into a floating dock bar ends here too.
    if (!m_arrBars.empty() && m_arrBars.back().bar) m_arrBars.push_back(Slot{});
    m_arrBars.push_back(slot);
    LayoutBars();
}

CSize CDockBar::CalcFixedLayout(BOOL, BOOL) {
    if (!m_bFloating) return ArrangeDocked(false);
    int thickness = 0, length = 0;
    for (const auto& row : Rows()) {
        int rowThick = 0, rowLen = 0;
        for (CControlBar* b : row) {
            if (b->Widget()->isHidden()) continue;
            const CSize s = b->CalcDynamicLayout(-1, LM_HORZ | LM_MRUWIDTH);
            rowThick = std::max<int>(rowThick, s.cy);
            rowLen += s.cx;
        }
        thickness += rowThick;
        length = std::max(length, rowLen);
    }
    return CSize(length, thickness);
}

// Measures with bPlace false, changing nothing, and places with it true. Placing takes two passes:
// the first updates the remembered positions from the rows as kept, the second wraps rows to the
// room there is and moves the windows. The wrapped places are not written back, so a side that
// grows again gets its old rows.
CSize CDockBar::ArrangeDocked(bool bPlace) {
    const bool horz = (m_dwStyle & CBRS_ORIENT_HORZ) != 0;
    CRect client;
    GetClientRect(&client);
    const int room = horz ? client.Width() : client.Height();
    // A side not on the screen (a frame still being built) wraps nothing:
    // its bars keep their rows.
    const int wrapRoom = m_pWidget && m_pWidget->isVisible() ? room : 0;
    if (bPlace) {
        // The rows as kept: each bar at its own size in its row, its
        // remembered place when it fits, else after the bar before it,
        // moved back from the end it would pass. These places are the ones
        // remembered, saved and docked against, whatever the rows shown.
        int across = 0;
        size_t rowStart = 0;
        for (size_t i = 0; i <= m_arrBars.size(); ++i) {
            if (i < m_arrBars.size() && m_arrBars[i].bar) continue;
            int along = 0, thick = 0;
            for (size_t k = rowStart; k < i; ++k) {
                Slot& s = m_arrBars[k];
                if (s.bar->Widget()->isHidden()) continue;
                const CSize sz = s.bar->CalcDockedLayout(0, horz);
                const int len = horz ? sz.cx : sz.cy;
                // With room for 500, a bar 200 long remembered at 400 would end at 600 and is
                // pulled back to 300. If the bars before it reach 350, it stays at 350 and the
                // second pass wraps it.
                int at = std::max(along, horz ? s.pos.x : s.pos.y);
                // Only a side on the screen pulls a place back: a frame still
                // being built has not its size yet, and the places it would
                // pull back are the ones just restored from the profile.
                if (wrapRoom > 0 && at + len > wrapRoom) at = std::max(along, wrapRoom - len);
                s.pos = horz ? CPoint(at, across) : CPoint(across, at);
                along = at + len;
                thick = std::max<int>(thick, horz ? sz.cy : sz.cx);
            }
            across += thick;
            rowStart = i + 1;
        }
    }
    // The rows as shown.
    int across = 0, length = 0;
    size_t rowStart = 0;
    for (size_t i = 0; i <= m_arrBars.size(); ++i) {
        if (i < m_arrBars.size() && m_arrBars[i].bar) continue;
        int along = 0, thick = 0;
        for (size_t k = rowStart; k < i; ++k) {
            Slot& s = m_arrBars[k];
            if (s.bar->Widget()->isHidden()) continue;
            CSize sz = s.bar->CalcDockedLayout(0, horz);
            int len = horz ? sz.cx : sz.cy;
            // Keep the remembered place when it fits, else follow the last bar.
            int at = std::max(along, horz ? s.pos.x : s.pos.y);
            // Tests the end of the bars before, not the remembered place, so a bar that fits once
            // moved back stays in its row. Bars of 300 and 250 in 500 need 550, and the second
            // starts a new line. The first bar of a line is never wrapped, as that would leave an
            // empty line above it.
            if (wrapRoom > 0 && along > 0 && along + len > wrapRoom) {
                across += thick;
                along = at = thick = 0;
            }
            int barRoom = 0;
            // Longer than the whole side: the bar is measured again with the room as its limit.
            // barRoom stays 0 for a bar that fits.
            if (wrapRoom > 0 && len > wrapRoom) {
                barRoom = wrapRoom;
                sz = s.bar->CalcDockedLayout(wrapRoom, horz);
                len = horz ? sz.cx : sz.cy;
            }
            if (room > 0 && at + len > room) at = std::max(along, room - len);
            if (bPlace) {
                // Told before the move, so that whatever the move sets off already finds the new
                // limit.
                s.bar->SetDockRoom(barRoom);
                if (horz) s.bar->MoveWindow(at, across, sz.cx, sz.cy);
                else s.bar->MoveWindow(across, at, sz.cx, sz.cy);
            }
            along = at + len;
            length = std::max(length, along);
            thick = std::max<int>(thick, horz ? sz.cy : sz.cx);
        }
        across += thick;
        rowStart = i + 1;
    }
    return horz ? CSize(length, across) : CSize(across, length);
}

void CDockBar::LayoutBars() {
    if (!m_bFloating) {
        ArrangeDocked(true);
        return;
    }
    int across = 0;
    size_t rowStart = 0;
    for (size_t i = 0; i <= m_arrBars.size(); ++i) {
        if (i < m_arrBars.size() && m_arrBars[i].bar) continue;
        int thick = 0;
        for (size_t k = rowStart; k < i; ++k) {
            Slot& s = m_arrBars[k];
            if (s.bar->Widget()->isHidden()) continue;
            const CSize sz = s.bar->CalcDynamicLayout(-1, LM_HORZ | LM_MRUWIDTH);
            // In a floating dock bar the bars stand one row below the other from the left edge;
            // remembered places along the row play no part.
            s.bar->MoveWindow(0, across, sz.cx, sz.cy);
            s.pos = CPoint(0, across);
            thick = std::max<int>(thick, sz.cy);
        }
        across += thick;
        rowStart = i + 1;
    }
}

void CDockBar::GetBarInfo(CControlBarInfo* pInfo) {
    CControlBar::GetBarInfo(pInfo);
    pInfo->m_arrBarID.clear();
    // Row marks are written as 0 and SetRowsFromIds reads them back as such, so a docked bar must
    // have a nonzero id.
    for (const Slot& s : m_arrBars) pInfo->m_arrBarID.push_back(s.bar ? static_cast<UINT>(s.bar->GetDlgCtrlID()) : 0);
}

void CDockBar::SetRowsFromIds(const std::vector<UINT>& ids, CFrameWnd* pFrame) {
    bool rowOpen = false;
    for (UINT id : ids) {
        if (id == 0) {
            // A mark is added only after a bar was really placed since the last 0. Rows whose bars
            // were all skipped, and zeros in succession, thus leave no empty row.
            if (rowOpen && !m_arrBars.empty() && m_arrBars.back().bar) m_arrBars.push_back(Slot{});
            rowOpen = false;
            continue;
        }
        CControlBar* bar = pFrame->GetControlBar(id);
        // Skips ids the frame does not know, dock bars, floating bars and bars already here, so an
        // id listed twice takes effect once.
        if (!bar || bar->IsDockBar() || bar->IsFloating() || bar->m_pDockBar == this) continue;
        if (!bar->CanDockAt(static_cast<UINT>(GetDlgCtrlID()))) continue;
        if (bar->m_pDockBar) bar->m_pDockBar->RemoveControlBar(bar);
        bar->m_dwStyle = (bar->m_dwStyle & ~(CBRS_ALIGN_ANY | CBRS_FLOATING)) | (m_dwStyle & CBRS_ALIGN_ANY);
        bar->ReparentTo(this);
        bar->m_pDockBar = this;
        m_arrBars.push_back(Slot{bar, bar->Widget()->pos().x() >= 0 ? CPoint(bar->Widget()->pos().x(), bar->Widget()->pos().y()) : CPoint(0, 0)});
        rowOpen = true;
    }
    // The list ends with a bar again; the next one docked adds the mark it needs.
    if (!m_arrBars.empty() && !m_arrBars.back().bar) m_arrBars.pop_back();
    LayoutBars();
}

void CDockBar::PaintWidget(const RECT&) {
    QPainter p(ClientWidget());
    p.fillRect(ClientWidget()->rect(), ClientWidget()->palette().window());
}
