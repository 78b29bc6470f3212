/*
 * Runs a Windows-style window on top of a toolkit widget. An event filter, one per window, turns
 * the widget's events into messages; these go through WindowProc to the On... handlers and message
 * maps, and what nobody handles ends in DefWindowProc. Painting goes into an image kept by the
 * window, which is then copied to the screen. Capture, focus, cursor and caret are single values
 * shared by the whole program. Since a handler may destroy its window, code that runs on after a
 * message first checks that the window is still there.
 */
#include "platform/win/cwnd.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QEventLoop>
#include <QFontInfo>
#include <QImage>
#include <QInputMethodEvent>
#include <QInputMethod>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QPointer>
#include <QTimer>
#include <QWheelEvent>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <unordered_map>
#include <vector>

#include "platform/gdi/dc_impl.h"
#include "platform/gdi/gdiobj.h"
#include "platform/win/bars/controlbar.h"
#include "platform/win/composition.h"
#include "platform/win/controls/ctrlmsg.h"
#include "platform/win/cursorpicture.h"
#include "platform/win/docview.h"
#include "platform/win/keystate.h"
#include "platform/win/winapp.h"
#include "platform/win/winprivate.h"

IMPLEMENT_DYNAMIC(CWnd, CCmdTarget)

namespace {
// Mouse messages are routed to this window while it is set. It is kept apart from the toolkit's
// grab, which a hidden window or an offscreen platform does not get.
CWnd* s_pCapture = nullptr;
// The window last told that it has the focus. It is changed before the messages go out, so for a
// moment it can be ahead of the toolkit's own focus.
CWnd* s_pFocus = nullptr;
// The window receiving a mouse message now, else the last one that did:
// SetCursor shows its cursor there.
CWnd* s_pMouseWnd = nullptr;
HCURSOR s_hCursor = nullptr;
// Windows that exist, to tell a live CWnd from a dangling pointer.
std::vector<CWnd*>& LiveWindows() {
    static std::vector<CWnd*> v;
    return v;
}
// The window each widget (a window's own or its client area) belongs to:
// finding the window of a widget is asked for on every message, child walk
// and layout, so it must not look through every window there is.
std::unordered_map<const QWidget*, CWnd*>& WidgetOwners() {
    static std::unordered_map<const QWidget*, CWnd*> owners;
    return owners;
}
// The entry goes only if it still names this owner, so one that has since been given to another
// window survives.
void ForgetWidget(const QWidget* w, const CWnd* owner) {
    auto& owners = WidgetOwners();
    auto it = owners.find(w);
    if (it != owners.end() && it->second == owner) owners.erase(it);
}
// Compares addresses without following the pointer, so it may be asked about a window that has
// already been deleted.
bool IsLive(CWnd* w) {
    for (CWnd* x : LiveWindows())
        if (x == w) return true;
    return false;
}
// The Qt input event being turned into messages now, for controls that
// hand it to their widget as their default reaction.
QEvent* s_pInputEvent = nullptr;
// Restores the previous event on leaving, because handling one input event can run a nested loop
// that delivers another.
struct InputEventScope {
    explicit InputEventScope(QEvent* e) : saved(s_pInputEvent) { s_pInputEvent = e; }
    ~InputEventScope() { s_pInputEvent = saved; }
    QEvent* saved;
};
// The one caret of the program: its owner, rectangle in the owner's
// client area, and the hide count (shown at 0).
struct CaretState {
    CWnd* owner = nullptr;
    QRect rect;
    // A new caret starts hidden; one ShowCaret brings the count to 0.
    int hideCount = 1;
};
CaretState s_caret;
bool CaretShown() { return s_caret.owner && s_caret.hideCount == 0; }
// Asks the owner's screen to show the caret's area again.
void RefreshCaretArea() {
    // Asks for a repaint of the widget without invalidating the window's image, so no WM_PAINT
    // results from moving or hiding the caret.
    if (s_caret.owner && s_caret.owner->ClientWidget()) s_caret.owner->ClientWidget()->update(s_caret.rect);
}
// The caret inverts what lies under it, as a white caret bitmap does.
void DrawCaretOver(CWnd* w, const QRect& dirty) {
    if (s_caret.owner != w || !CaretShown() || !dirty.intersects(s_caret.rect)) return;
    QPainter p(w->ClientWidget());
    // XOR with white flips each channel: 0x20 becomes 0xDF. The caret is drawn on the widget and
    // not into the window's image, so copying the image again removes it.
    p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    p.fillRect(s_caret.rect, Qt::white);
}
const QEvent::Type kPostedMessage = static_cast<QEvent::Type>(QEvent::registerEventType());

// A message waiting in the toolkit's queue. Its parameters are copied as plain values, so whatever
// a pointer in them leads to must stay valid until delivery.
struct PostedMessageEvent : QEvent {
    PostedMessageEvent(UINT m, WPARAM w, LPARAM l) : QEvent(kPostedMessage), msg(m), wParam(w), lParam(l) {}
    PostedMessageEvent* clone() const override { return new PostedMessageEvent(*this); }
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
};

// Builds the key-state word of a mouse message from the buttons held and the modifiers: a left
// drag with Ctrl down gives MK_LBUTTON | MK_CONTROL.
UINT MouseFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers mods) {
    UINT f = 0;
    if (buttons & Qt::LeftButton) f |= MK_LBUTTON;
    if (buttons & Qt::RightButton) f |= MK_RBUTTON;
    if (buttons & Qt::MiddleButton) f |= MK_MBUTTON;
    if (mods & Qt::ShiftModifier) f |= MK_SHIFT;
    if (mods & Qt::ControlModifier) f |= MK_CONTROL;
    return f;
}
// Platforms without a pointer (offscreen) cannot grab; capture then lives
// only in our routing of the messages.
bool CanGrabMouse() {
    static const bool can = QGuiApplication::platformName() != QLatin1String("offscreen") &&
                            QGuiApplication::platformName() != QLatin1String("minimal");
    return can;
}

// A press (not one more button of a drag) made where the window holding the
// capture has no client area: on the menu bar, a toolbar, a scroll bar or
// another window.
bool IsPressOutside(const QMouseEvent* me, CWnd* capture, QPoint global) {
    const bool press = me->type() == QEvent::MouseButtonPress || me->type() == QEvent::MouseButtonDblClick;
    // The button pressed must be the one button down. A right press while the left is held has
    // left and right in buttons() and just right in button(), so it counts as part of the drag and
    // does not end the capture.
    if (!press || me->buttons() != me->button()) return false;
    const QWidget* client = capture->ClientWidget();
    return !client->rect().contains(client->mapFromGlobal(global));
}

// Hands a press that the grab brought to `grabber` to the window under the
// pointer, as the window system would have without the grab.
void DeliverWhereMade(const QMouseEvent* me, QPoint global, const QWidget* grabber) {
    QWidget* under = QApplication::widgetAt(global);
    // Nothing is passed on when the pointer is over no widget of the program or over the grabber
    // itself; sending the press back there would only repeat it.
    if (!under || under == grabber || grabber->isAncestorOf(under)) return;
    // The press is rebuilt with the position in the receiving widget's own coordinates, and being
    // sent as an event it passes that widget's filters as a first-hand press does.
    QMouseEvent again(me->type(), QPointF(under->mapFromGlobal(global)), QPointF(global), me->button(),
                      me->buttons(), me->modifiers());
    QApplication::sendEvent(under, &again);
}
}  // namespace

namespace stitchora::win {

QEvent* CurrentInputEvent() { return s_pInputEvent; }

bool IsPostedMessage(const QEvent* e) { return e->type() == kPostedMessage; }

// Turns the Qt events of a window's widget into messages.
class WndHook : public QObject {
public:
    explicit WndHook(CWnd* w) : m_pWnd(w) {}

    bool eventFilter(QObject* obj, QEvent* e) override;
    // Posted messages are addressed to the hook object itself, so they arrive here and not in
    // eventFilter.
    bool event(QEvent* e) override {
        if (e->type() == kPostedMessage) {
            auto* pm = static_cast<PostedMessageEvent*>(e);
            if (m_pWnd) m_pWnd->SendMessage(pm->msg, pm->wParam, pm->lParam);  // dropped once destroyed
            return true;
        }
        return QObject::event(e);
    }
    void timerEvent(QTimerEvent* e) override {
        if (!m_pWnd) return;
        // Finds the program's timer number for the toolkit's and returns right after the message:
        // the handler may set or kill timers, which changes this map, so the loop must not go on.
        for (auto& [id, qid] : m_timers) {
            if (qid == e->timerId()) {
                m_pWnd->SendMessage(WM_TIMER, id, 0);
                return;
            }
        }
    }

    bool Mouse(QMouseEvent* me);
    bool Key(QKeyEvent* ke, bool down);

    // Set to null by DestroyWindow; the hook itself lives until the event loop deletes it, so its
    // entry points test this first.
    CWnd* m_pWnd;
    // The program's timer number to the toolkit's timer id.
    std::map<UINT_PTR, int> m_timers;
};

// Sends one mouse event as a series: activation for a press, the cursor question, the look ahead
// through PreTranslateMessage, then the message itself. Each step can destroy the window, so the
// rest runs only while both hook and target exist. A return of true keeps the event from the
// widget's own handling.
bool WndHook::Mouse(QMouseEvent* me) {
    UINT msg = 0;
    const Qt::MouseButton b = me->button();
    switch (me->type()) {
    case QEvent::MouseButtonPress:
        msg = b == Qt::LeftButton ? WM_LBUTTONDOWN : b == Qt::RightButton ? WM_RBUTTONDOWN
              : b == Qt::MiddleButton ? WM_MBUTTONDOWN : 0;
        break;
    case QEvent::MouseButtonRelease:
        msg = b == Qt::LeftButton ? WM_LBUTTONUP : b == Qt::RightButton ? WM_RBUTTONUP
              : b == Qt::MiddleButton ? WM_MBUTTONUP : 0;
        break;
    case QEvent::MouseButtonDblClick:
        msg = b == Qt::LeftButton ? WM_LBUTTONDBLCLK : b == Qt::RightButton ? WM_RBUTTONDBLCLK
              : b == Qt::MiddleButton ? WM_MBUTTONDBLCLK : 0;
        break;
    case QEvent::MouseMove:
        msg = WM_MOUSEMOVE;
        break;
    default:
        return false;
    }
    // A button without a message of its own is swallowed here, so the widget does not react to it
    // either.
    if (msg == 0) return true;
    CWnd* target = m_pWnd;
    QPoint p = me->position().toPoint();
    if (s_pCapture && IsLive(s_pCapture) && s_pCapture->ClientWidget()) {
        // The event's position belongs to this hook's widget; going through screen coordinates
        // lets it be compared with, and moved to, the capturing window.
        const QPoint global = m_pWnd->ClientWidget()->mapToGlobal(p);
        if (IsPressOutside(me, s_pCapture, global)) {
            // The capture ends, as when a menu opens or another window is
            // clicked, and the press belongs where it was made: a tool never
            // takes a click on the menu bar as one of its points.
            CWnd* capture = s_pCapture;
            ReleaseCapture();
            // When the capturing window itself got the press through the grab, the press must be
            // handed on. Otherwise the toolkit already gave it to the right window, and it goes on
            // below as an ordinary press.
            if (capture == m_pWnd) {
                DeliverWhereMade(me, global, m_pWnd->ClientWidget());
                return true;
            }
        } else if (s_pCapture != m_pWnd) {
            // With a capture elsewhere the message belongs to the capture window.
            target = s_pCapture;
            p = target->ClientWidget()->mapFromGlobal(global);
        }
    }
    const UINT flags = MouseFlags(me->buttons(), me->modifiers());
    // Becomes null once the hook is deleted; together with IsLive it tells after each message
    // whether going on is possible.
    QPointer<QObject> guard(this);
    // Set before WM_SETCURSOR, since a SetCursor call in its handler applies the cursor to this
    // window.
    s_pMouseWnd = target;
    if (me->type() == QEvent::MouseButtonPress)
        target->SendMessage(WM_MOUSEACTIVATE, 0, MAKELONG(HTCLIENT, static_cast<WORD>(msg)));
    if (!guard || !IsLive(target)) return true;
    // Starts after WM_MOUSEACTIVATE, so that message does not see this event as the current one.
    InputEventScope scope(me);
    // While a window holds the capture it keeps the cursor it has set, so the question is not
    // asked.
    if (!s_pCapture)
        target->SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(target->m_hWnd), MAKELONG(HTCLIENT, static_cast<WORD>(msg)));
    if (!guard || !IsLive(target)) return true;
    // As a message loop does, the window, the windows around it and then
    // the application see the message first and may keep it (the main
    // frame's menu of bars on a right click, its tracking of the pointer
    // that left a design window).
    MSG pre{target->m_hWnd, msg, flags, MAKEPOINTLPARAM(p.x(), p.y())};
    bool taken = false;
    // Climbs from the target through its parents and stops at the first that keeps the message.
    for (CWnd* w = target; w && !taken; w = w->GetParent()) taken = w->PreTranslateMessage(&pre);
    if (!taken)
        if (CWinApp* app = AfxGetApp()) taken = app->PreTranslateMessage(&pre);
    if (taken || !guard || !IsLive(target)) return true;
    target->SendMessage(msg, flags, MAKEPOINTLPARAM(p.x(), p.y()));
    return true;
}

// Turns a key event into a key message and, for a plain key press, the characters it types. The
// modifiers decide between the ordinary and the system messages, and the key-up of an automatic
// repeat is dropped.
bool WndHook::Key(QKeyEvent* ke, bool down) {
    const UINT vk = VirtualKeyOf(ke);
    if (vk == 0) {
        // A key without a key of its own carries whole characters (a
        // layout typing CJK characters, text a program sends): typed as
        // characters, as the desktop's input method would type them.
        if (!down || ke->text().isEmpty() || (ke->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            return false;
        QPointer<QObject> guard(this);
        CWnd* wnd = m_pWnd;
        InputEventScope scope(ke);
        stitchora::win::SendTypedText(wnd, ke->text(), 1, [&] { return guard && IsLive(wnd); });
        return true;
    }
    if (!down && ke->isAutoRepeat()) return true;  // Windows repeats key-downs only
    const bool alt = (ke->modifiers() & Qt::AltModifier) != 0;
    // Alt and F10 count as system keys even when pressed alone.
    const bool sys = alt || vk == VK_F10 || vk == VK_MENU;
    // The low byte is the scan code and the high bits the key's state; the word becomes the upper
    // half of lParam. Scan code 0x1E pressed once gives 0x001E0001, and its release 0xC01E0001;
    // with Alt held the press gives 0x201E0001.
    UINT flags = ke->nativeScanCode() & 0xFF;
    if (alt) flags |= 0x2000;
    if (down) {
        if (ke->isAutoRepeat()) flags |= 0x4000;
    } else {
        flags |= 0xC000;
    }
    // A count of 0 or less is sent as one press.
    const UINT repeat = ke->count() > 0 ? static_cast<UINT>(ke->count()) : 1u;
    const LPARAM lParam = static_cast<LPARAM>(repeat & 0xFFFF) | (static_cast<LPARAM>(flags) << 16);
    UINT msg = down ? (sys ? WM_SYSKEYDOWN : WM_KEYDOWN) : (sys ? WM_SYSKEYUP : WM_KEYUP);
    QPointer<QObject> guard(this);
    CWnd* wnd = m_pWnd;
    InputEventScope scope(ke);
    wnd->SendMessage(msg, vk, lParam);
    // Characters follow a key-down that is not a system key, and they come after its message, so a
    // handler that closes the window on the key gets no character.
    if (!guard || !IsLive(wnd) || !down || sys) return true;
    stitchora::win::SendTypedText(wnd, ke->text(), lParam, [&] { return guard && IsLive(wnd); });
    return true;
}

// Serves both the window's widget and its separate client area if there is one. Closing and
// activation are taken from the outer widget, the remaining events from the client area. Returning
// false lets the widget handle the event as well.
bool WndHook::eventFilter(QObject* obj, QEvent* e) {
    CWnd* w = m_pWnd;
    if (!w) return false;
    const bool isClient = obj == w->ClientWidget();
    switch (e->type()) {
    case QEvent::Close:
        if (obj != w->m_pWidget) return false;
        w->SendMessage(WM_CLOSE);
        // Refusing the event leaves the decision to the WM_CLOSE handler: the default destroys the
        // window, and a handler that does nothing keeps it open.
        e->ignore();
        return true;
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
        // Only the top-level window itself is activated, as on Windows.
        if (obj != w->m_pWidget || !w->m_pWidget->isWindow()) return false;
        w->SendMessage(WM_ACTIVATE, e->type() == QEvent::WindowActivate ? WA_ACTIVE : WA_INACTIVE, 0);
        return false;
    default:
        break;
    }
    if (!isClient) return false;
    switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        // Such a control takes its mouse input straight from the toolkit, without messages made
        // here.
        if (w->PassesUnhandledToQt()) return false;
        return Mouse(static_cast<QMouseEvent*>(e));
    case QEvent::Wheel: {
        if (w->PassesUnhandledToQt() || w->PaintsNatively()) return false;
        auto* we = static_cast<QWheelEvent*>(e);
        const QPoint g = we->globalPosition().toPoint();
        const UINT flags = MouseFlags(we->buttons(), we->modifiers());
        // The signed turn is packed into the high word: -120 is stored as 0xFF88, which OnWndMsg
        // reads back as -120 through a cast to short. The position is in screen coordinates,
        // unlike that of the other mouse messages.
        const auto send = [&](UINT msg, int delta) {
            w->SendMessage(msg, (flags & 0xFFFF) | (static_cast<WPARAM>(static_cast<WORD>(delta)) << 16),
                           MAKEPOINTLPARAM(g.x(), g.y()));
        };
        // One event can carry both directions; the first message may destroy the window before the
        // second is due.
        QPointer<QObject> guard(this);
        if (we->angleDelta().y() != 0) send(WM_MOUSEWHEEL, we->angleDelta().y());
        // The toolkit counts a turn to the left as positive, the sideways
        // wheel message a turn to the right.
        if (guard && IsLive(w) && we->angleDelta().x() != 0) send(WM_MOUSEHWHEEL, -we->angleDelta().x());
        return true;
    }
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        if (w->PassesUnhandledToQt()) return false;
        return Key(static_cast<QKeyEvent*>(e), e->type() == QEvent::KeyPress);
    case QEvent::Paint: {
        // A control drawn by the toolkit gets a last chance to prepare, then paints itself as the
        // event is let through.
        if (w->PaintsNatively()) w->BeforeNativePaint();
        if (w->PassesUnhandledToQt() || w->PaintsNatively()) return false;
        const QRect r = static_cast<QPaintEvent*>(e)->rect();
        // The toolkit's right and bottom are the last pixels inside, a RECT's lie one past them: a
        // width of 10 from 0 has right() 9 and needs 10 here.
        w->PaintWidget(CRect(r.left(), r.top(), r.right() + 1, r.bottom() + 1));
        // Caret and composed text are drawn over the finished copy of the image, so they never
        // become part of it.
        DrawCaretOver(w, r);
        stitchora::win::DrawCompositionOver(w, r, s_caret.owner == w ? s_caret.rect : QRect());
        return true;
    }
    case QEvent::Resize: {
        const QSize s = static_cast<QResizeEvent*>(e)->size();
        // The image a paint in progress draws into stays until it is done.
        if (!w->m_bPainting) w->m_pImage.reset();
        // The size has changed, so the whole new area waits for painting before WM_SIZE tells the
        // window of it.
        w->m_rcInvalid.SetRect(0, 0, s.width(), s.height());
        w->m_bEraseInvalid = true;
        w->SendMessage(WM_SIZE, SIZE_RESTORED, MAKELONG(static_cast<WORD>(s.width()), static_cast<WORD>(s.height())));
        return false;
    }
    case QEvent::InputMethodQuery: {
        // The toolkit's own controls answer for themselves.
        if (w->PassesUnhandledToQt() || w->PaintsNatively()) return false;
        auto* q = static_cast<QInputMethodQueryEvent*>(e);
        const QWidget* client = w->ClientWidget();
        const bool enabled = client->testAttribute(Qt::WA_InputMethodEnabled);
        if (q->queries() & Qt::ImEnabled) q->setValue(Qt::ImEnabled, enabled);
        // Tells the input method where the caret is, so that it can place its own window there;
        // without a caret here the rectangle is empty.
        if (q->queries() & Qt::ImCursorRectangle)
            q->setValue(Qt::ImCursorRectangle, s_caret.owner == w ? s_caret.rect : QRect());
        if (q->queries() & Qt::ImHints) q->setValue(Qt::ImHints, int(Qt::ImhNone));
        q->accept();
        return true;
    }
    case QEvent::InputMethod: {
        if (w->PassesUnhandledToQt() || w->PaintsNatively()) return false;
        // Whole characters, as the window layer of the desktop delivers
        // them; the text being composed shows at the caret.
        QPointer<QObject> guard(this);
        stitchora::win::TakeInputMethodEvent(w, *static_cast<QInputMethodEvent*>(e),
                                             s_caret.owner == w ? s_caret.rect : QRect(),
                                             [&] { return guard && IsLive(w); });
        e->accept();
        return true;
    }
    case QEvent::Enter:
    case QEvent::Leave:
        // A control bar explains the child window the pointer is over.
        if (auto* bar = DYNAMIC_DOWNCAST(CControlBar, w->GetParent())) bar->HoverChild(w, e->type() == QEvent::Enter);
        // The window learns that the pointer has left its client area
        // (bars hear it from their own frame filter).
        if (e->type() == QEvent::Leave && isClient && !w->IsKindOf(RUNTIME_CLASS(CControlBar)))
            w->SendMessage(WM_MOUSELEAVE, 0, 0);
        return false;
    case QEvent::FocusIn:
        // After CWnd::SetFocus this window is already the recorded one and has had its message, so
        // the event is ignored. A focus change made by the toolkit, such as a click, is reported
        // here.
        if (s_pFocus != w) {
            CWnd* old = s_pFocus;
            s_pFocus = w;
            w->SendMessage(WM_SETFOCUS, reinterpret_cast<WPARAM>(old ? old->m_hWnd : nullptr));
        }
        return false;
    case QEvent::FocusOut:
        // When SetFocus moved the focus the record already names the new window, so the old one
        // does not hear of its loss twice. The receiver is not known here, hence the 0.
        if (s_pFocus == w) {
            s_pFocus = nullptr;
            w->SendMessage(WM_KILLFOCUS, 0);
        }
        return false;
    default:
        return false;
    }
}

}  // namespace stitchora::win

using stitchora::win::WndHook;

// ------------------------------------------------------------------ CWnd

CWnd::CWnd() { LiveWindows().push_back(this); }

// Clears the shared flag first: calls still on the stack hold a copy of it and learn from it not
// to touch this object again.
CWnd::~CWnd() {
    *m_pAlive = false;
    m_bDestructing = true;
    // In this destructor virtual calls reach the handlers of CWnd alone. A derived class whose
    // handler must see WM_DESTROY has to have its window destroyed before this point.
    if (m_pWidget) DestroyWindow();
    // Comes after DestroyWindow, which sends messages and walks this list while the window still
    // counts as live.
    auto& v = LiveWindows();
    for (size_t i = 0; i < v.size(); ++i)
        if (v[i] == this) { v.erase(v.begin() + static_cast<long>(i)); break; }
    if (s_pCapture == this) s_pCapture = nullptr;
    if (s_pFocus == this) s_pFocus = nullptr;
    if (s_pMouseWnd == this) s_pMouseWnd = nullptr;
    if (s_caret.owner == this) s_caret = CaretState{};
}

// Climbs from the widget until one is registered, so a part the toolkit made inside a control
// leads to the control's window.
CWnd* CWnd::FromWidget(QWidget* w) {
    const auto& owners = WidgetOwners();
    for (; w; w = w->parentWidget()) {
        auto it = owners.find(w);
        if (it != owners.end()) return it->second;
    }
    return nullptr;
}

QWidget* CWnd::CreateWidget(QWidget* parent) { return new QWidget(parent); }

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR cls, LPCTSTR name, DWORD style, const RECT& rect, CWnd* parent,
                    UINT id) {
    // Stored before Create, which reads the extended style when it chooses the window flags.
    m_dwExStyle = dwExStyle;
    return Create(cls, name, style, rect, parent, id);
}

BOOL CWnd::Create(LPCTSTR, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    // An object holds one window at a time; it can be created again after DestroyWindow has
    // cleared the widget.
    if (m_pWidget) return FALSE;
    stitchora::win::EnsureInputFilter();
    const CRect requested(rect);
    CREATESTRUCT cs{lpszWindowName, dwStyle, requested.left, requested.top, requested.Width(), requested.Height(),
                    pParentWnd, nID};
    // The window may change the structure before anything is made. The style, position and size
    // are read back from it; title, parent and number are taken from the arguments.
    if (!PreCreateWindow(cs)) return FALSE;
    dwStyle = cs.style;
    m_pParent = pParentWnd;
    m_nID = nID;
    m_dwStyle = dwStyle;
    m_strText = lpszWindowName ? lpszWindowName : "";
    // Only a WS_CHILD window is placed inside the parent's client area. Another kind gets a
    // top-level widget, though m_pParent still records its owner.
    QWidget* parentWidget = (pParentWnd && (dwStyle & WS_CHILD)) ? pParentWnd->ClientWidget() : nullptr;
    m_pWidget = CreateWidget(parentWidget);
    WidgetOwners()[m_pWidget] = this;
    // With a separate client area both widgets lead to this window, and the hook is installed on
    // both.
    if (m_pClient) WidgetOwners()[m_pClient] = this;
    // The handle is the object's own address, and it is null while there is no window.
    m_hWnd = reinterpret_cast<HWND>(this);
    m_pHook = std::make_unique<WndHook>(this);
    m_pWidget->setMouseTracking(true);
    // A window that paints itself covers its whole area; the toolkit's own
    // controls leave their background to the parent (a label would otherwise
    // show whatever the buffer held).
    if (!PaintsNatively()) m_pWidget->setAttribute(Qt::WA_OpaquePaintEvent);
    if (m_pClient) {
        m_pClient->setMouseTracking(true);
        m_pClient->setAttribute(Qt::WA_OpaquePaintEvent);
        m_pClient->installEventFilter(m_pHook.get());
    }
    m_pWidget->installEventFilter(m_pHook.get());
    if (!(dwStyle & WS_CHILD)) {
        // A popup without a caption that stays above the others and never
        // takes the keyboard is a tip: the desktop shows it as a tooltip,
        // which no window manager decorates, lists or lets the user move.
        const bool tip = (dwStyle & WS_POPUP) && (dwStyle & WS_CAPTION) != WS_CAPTION &&
                         (m_dwExStyle & WS_EX_TOPMOST) && (m_dwExStyle & WS_EX_NOACTIVATE);
        if (tip) {
            // setWindowFlags replaces the whole set of flags, so the tip gets exactly these; the
            // single flags further down are added to what is there.
            m_pWidget->setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                                      Qt::WindowDoesNotAcceptFocus);
            m_pWidget->setAttribute(Qt::WA_ShowWithoutActivating);
        } else {
            // A window of its own, owned by none, with neither a caption
            // nor a frame (the start-up picture) is a splash screen: the
            // desktop neither decorates it nor treats it as a window to
            // work in.
            const bool splash = !pParentWnd && (dwStyle & WS_POPUP) &&
                                !(dwStyle & (WS_CAPTION | WS_THICKFRAME | DS_MODALFRAME));
            if (splash) m_pWidget->setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
            // Other windows kept above the rest still take the keyboard
            // only when allowed to.
            if (m_dwExStyle & WS_EX_TOPMOST) m_pWidget->setWindowFlag(Qt::WindowStaysOnTopHint);
            if (m_dwExStyle & WS_EX_NOACTIVATE) m_pWidget->setWindowFlag(Qt::WindowDoesNotAcceptFocus);
        }
    }
    if (!m_strText.IsEmpty()) m_pWidget->setWindowTitle(QString::fromUtf8(m_strText.c_str()));
    // With width and height both 0 the toolkit's own geometry stays. A negative size is raised to
    // 0.
    if (cs.cx > 0 || cs.cy > 0) m_pWidget->setGeometry(cs.x, cs.y, std::max(cs.cx, 0), std::max(cs.cy, 0));
    if (dwStyle & WS_DISABLED) m_pWidget->setEnabled(false);
    // The handler can refuse the window with -1. It is then destroyed in the usual way, WM_DESTROY
    // included, and the caller gets FALSE.
    if (SendMessage(WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        DestroyWindow();
        return FALSE;
    }
    QWidget* cw = ClientWidget();
    // Sent by hand, because the toolkit holds back the resize event of a widget that is not shown
    // yet; the window can lay itself out before it appears.
    SendMessage(WM_SIZE, SIZE_RESTORED, MAKELONG(static_cast<WORD>(cw->width()), static_cast<WORD>(cw->height())));
    if (dwStyle & WS_VISIBLE) m_pWidget->show();
    // A child made without WS_VISIBLE stays hidden when its parent shows.
    else if (dwStyle & WS_CHILD) m_pWidget->hide();
    return TRUE;
}

// Takes the window apart in a fixed order: messages first, while widget and children still exist,
// then the children, then the links to the widget. The widget and the hook are deleted later by
// the event loop, since one of their events may be what led here.
BOOL CWnd::DestroyWindow() {
    if (!m_pWidget) return FALSE;
    if (m_pModalLoop) EndModalLoop(IDCANCEL);  // a loop on a gone window must end
    SendMessage(WM_DESTROY);
    stitchora::win::EndComposition(this);
    // Done while the window is still complete, so it gets its WM_CAPTURECHANGED and the toolkit's
    // grab is let go.
    if (s_pCapture == this) ReleaseCapture();
    if (s_pFocus == this) s_pFocus = nullptr;
    if (s_pMouseWnd == this) s_pMouseWnd = nullptr;
    // Children of this window go with it.
    std::vector<CWnd*> children;
    // The children are collected first, because destroying one can delete objects and so change
    // the list being walked.
    for (CWnd* x : LiveWindows())
        if (x->m_pParent == this && x->m_pWidget) children.push_back(x);
    // An earlier child's handlers may have destroyed or deleted a later one in the meantime.
    for (CWnd* c : children)
        if (IsLive(c) && c->m_pWidget) c->DestroyWindow();
    QWidget* w = m_pWidget;
    w->removeEventFilter(m_pHook.get());
    if (m_pClient) m_pClient->removeEventFilter(m_pHook.get());
    ForgetWidget(m_pWidget, this);
    if (m_pClient) ForgetWidget(m_pClient, this);
    // From here on the object counts as having no window: methods that test the widget return
    // early, and Create may be called again.
    m_pWidget = nullptr;
    m_pClient = nullptr;
    m_hWnd = nullptr;
    // The hook may be running this very call: it goes later, and from now on
    // drops what was posted to the window.
    for (auto& [id, qid] : m_pHook->m_timers) m_pHook->killTimer(qid);
    m_pHook->m_timers.clear();
    // Cut before the hook is handed over, so that a message still in the queue finds no window and
    // is dropped.
    m_pHook->m_pWnd = nullptr;
    m_pHook.release()->deleteLater();
    m_pImage.reset();
    w->hide();
    w->deleteLater();
    // Comes last because an override may delete the object; no member is touched after it. The
    // destructor skips it, as the object is already going.
    if (!m_bDestructing) PostNcDestroy();
    return TRUE;
}

BOOL CWnd::ShowWindow(int nCmdShow) {
    if (!m_pWidget) return FALSE;
    // The result is the visibility before the call, not whether the call worked.
    const BOOL was = m_pWidget->isVisible();
    // Done before a top-level window appears, so that it is not first shown at a size outside its
    // limits.
    if (nCmdShow != SW_HIDE && !(m_dwStyle & WS_CHILD)) ApplySizeLimits();
    // Shown without taking the activation (and so the keyboard) from the
    // window that has it: on request, and always for non-activating popups.
    const bool passive = nCmdShow == SW_SHOWNOACTIVATE || nCmdShow == SW_SHOWNA || (m_dwExStyle & WS_EX_NOACTIVATE);
    m_pWidget->setAttribute(Qt::WA_ShowWithoutActivating, passive);
    switch (nCmdShow) {
    case SW_HIDE: m_pWidget->hide(); break;
    case SW_SHOWMAXIMIZED: m_pWidget->showMaximized(); break;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE: m_pWidget->showMinimized(); break;
    case SW_RESTORE:
        // A minimised window comes back as it was before (maximised or
        // not); any other returns to its normal size.
        if (m_pWidget->isMinimized()) {
            m_pWidget->setWindowState(m_pWidget->windowState() & ~Qt::WindowMinimized);
            m_pWidget->show();
        } else {
            m_pWidget->showNormal();
        }
        break;
    default: m_pWidget->show(); break;
    }
    // Keeps the style bit in step with the request. It can differ from IsWindowVisible, which is
    // also false while a parent is hidden.
    if (nCmdShow == SW_HIDE) m_dwStyle &= ~WS_VISIBLE; else m_dwStyle |= WS_VISIBLE;
    return was;
}

BOOL CWnd::IsWindowVisible() const { return m_pWidget && m_pWidget->isVisible(); }

// Asks the top-level window, so a child reports whether the window around it is minimised.
BOOL CWnd::IsIconic() const { return m_pWidget && m_pWidget->window()->isMinimized(); }

BOOL CWnd::SetForegroundWindow() {
    if (!m_pWidget) return FALSE;
    QWidget* top = m_pWidget->window();
    top->raise();
    top->activateWindow();
    return TRUE;
}

CWnd* CWnd::GetForegroundWindow() {
    // The window of ours that has the input, or the nearest of ours above
    // a toolkit-only window.
    for (QWidget* w = QApplication::activeWindow(); w; w = w->parentWidget())
        if (CWnd* wnd = FromWidget(w)) return wnd;
    return nullptr;
}

void CWnd::MoveWindow(int x, int y, int w, int h, BOOL bRepaint) {
    if (!m_pWidget) return;
    // A window of fixed size (a dialog without a resizing border) still
    // takes the size it is moved to, as the program sets it.
    if (m_pWidget->minimumSize() == m_pWidget->maximumSize()) m_pWidget->setFixedSize(w > 0 ? w : 0, h > 0 ? h : 0);
    m_pWidget->setGeometry(x, y, w > 0 ? w : 0, h > 0 ? h : 0);
    if (bRepaint) Invalidate();
}
void CWnd::MoveWindow(LPCRECT r, BOOL bRepaint) { MoveWindow(r->left, r->top, r->right - r->left, r->bottom - r->top, bRepaint); }

void CWnd::GetClientRect(LPRECT r) const {
    QWidget* w = ClientWidget();
    // Without a widget the result is an empty rectangle, not the caller's old values.
    if (!w) { *r = RECT{0, 0, 0, 0}; return; }
    *r = RECT{0, 0, w->width(), w->height()};
}

void CWnd::GetWindowRect(LPRECT r) const {
    if (!m_pWidget) { *r = RECT{0, 0, 0, 0}; return; }
    // The widget's own corner is used, so a title bar and border drawn by the desktop are not
    // included.
    const QPoint tl = m_pWidget->mapToGlobal(QPoint(0, 0));
    *r = RECT{tl.x(), tl.y(), tl.x() + m_pWidget->width(), tl.y() + m_pWidget->height()};
}

void CWnd::ClientToScreen(LPPOINT p) const {
    if (!ClientWidget()) return;
    const QPoint g = ClientWidget()->mapToGlobal(QPoint(p->x, p->y));
    p->x = g.x();
    p->y = g.y();
}
void CWnd::ClientToScreen(LPRECT r) const {
    // The two corners are converted separately; without a client widget they come back unchanged.
    POINT a{r->left, r->top}, b{r->right, r->bottom};
    ClientToScreen(&a);
    ClientToScreen(&b);
    *r = RECT{a.x, a.y, b.x, b.y};
}
void CWnd::ScreenToClient(LPPOINT p) const {
    if (!ClientWidget()) return;
    const QPoint c = ClientWidget()->mapFromGlobal(QPoint(p->x, p->y));
    p->x = c.x();
    p->y = c.y();
}
void CWnd::ScreenToClient(LPRECT r) const {
    POINT a{r->left, r->top}, b{r->right, r->bottom};
    ScreenToClient(&a);
    ScreenToClient(&b);
    *r = RECT{a.x, a.y, b.x, b.y};
}

BOOL CWnd::EnableWindow(BOOL bEnable) {
    if (!m_pWidget) return FALSE;
    const BOOL wasDisabled = !m_pWidget->isEnabled();
    m_pWidget->setEnabled(bEnable != FALSE);
    if (bEnable) m_dwStyle &= ~WS_DISABLED; else m_dwStyle |= WS_DISABLED;
    // Sent only on a real change. For a disabled window and bEnable TRUE, wasDisabled is 1 and
    // !bEnable is 0, so the message goes out; enabling an enabled window compares 0 with 0 and
    // sends nothing.
    if (wasDisabled != !bEnable) SendMessage(WM_ENABLE, bEnable);
    return wasDisabled;
}
BOOL CWnd::IsWindowEnabled() const { return m_pWidget && m_pWidget->isEnabled(); }

// Setting goes through a message so that a control can keep its text in its own way; a null
// pointer is sent as an empty string.
void CWnd::SetWindowText(LPCTSTR s) { SendMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(s ? s : "")); }

int CWnd::GetWindowTextLength() const {
    return static_cast<int>(const_cast<CWnd*>(this)->SendMessage(WM_GETTEXTLENGTH));
}

void CWnd::GetWindowText(CString& r) const {
    const int n = GetWindowTextLength();
    // One byte more than the reported length, for the terminator: "abc" asks for 3 and offers 4.
    std::string buf(static_cast<size_t>(n) + 1, '\0');
    const LRESULT got = const_cast<CWnd*>(this)->SendMessage(WM_GETTEXT, buf.size(), reinterpret_cast<LPARAM>(buf.data()));
    // The count returned is held between 0 and the reported length, so a handler's odd answer
    // cannot lead past the buffer.
    r = CString(buf.data(), static_cast<int>(std::clamp<LRESULT>(got, 0, n)));
}

CString CWnd::GetWindowText() const {
    CString r;
    GetWindowText(r);
    return r;
}

// ---- painting

QImage& CWnd::ShownImage() {
    QWidget* w = ClientWidget();
    // An image needs at least one pixel, also for a window of no size.
    const int cx = w ? std::max(w->width(), 1) : 1, cy = w ? std::max(w->height(), 1) : 1;
    const bool resized = m_pImage && (m_pImage->width() != cx || m_pImage->height() != cy);
    // A paint in progress keeps its image even if the window has changed size, since drawing code
    // still works on it.
    if (!m_pImage || (resized && !m_bPainting)) {
        m_pImage = std::make_unique<QImage>(cx, cy, QImage::Format_RGB32);
        m_pImage->fill(QColor(GetRValue(m_crBackground), GetGValue(m_crBackground), GetBValue(m_crBackground)));
        // A new image holds just the background, so the whole area is marked for painting.
        m_rcInvalid.SetRect(0, 0, cx, cy);
        m_bEraseInvalid = true;
    }
    return *m_pImage;
}

void CWnd::Invalidate(BOOL bErase) {
    if (!m_pWidget) return;
    CRect rc;
    GetClientRect(&rc);
    InvalidateRect(&rc, bErase);
}

void CWnd::InvalidateRect(LPCRECT lpRect, BOOL bErase) {
    if (!m_pWidget) return;
    CRect client;
    GetClientRect(&client);
    CRect rc = lpRect ? CRect(*lpRect) : client;
    rc.NormalizeRect();
    CRect clipped;
    // What lies wholly outside the client area leaves nothing to paint, and no repaint is asked
    // for.
    if (!clipped.IntersectRect(&rc, &client)) return;
    // The pending area is one bounding rectangle: 0,0,10,10 joined with 90,90,100,100 becomes
    // 0,0,100,100, so a paint may cover more than was asked.
    if (m_rcInvalid.IsRectEmpty()) m_rcInvalid = clipped;
    else m_rcInvalid.UnionRect(&m_rcInvalid, &clipped);
    // The erase request sticks until the next paint; a later call without it does not take it
    // back.
    if (bErase) m_bEraseInvalid = true;
    ClientWidget()->update(clipped.left, clipped.top, clipped.Width(), clipped.Height());
}

void CWnd::ValidateRect(LPCRECT lpRect) {
    // Without a rectangle the whole pending area is dropped. The erase flag stays as it is.
    if (!lpRect) { m_rcInvalid.SetRectEmpty(); return; }
    CRect r(*lpRect);
    // Only a rectangle covering the pending area can clear it.
    if (r.left <= m_rcInvalid.left && r.top <= m_rcInvalid.top && r.right >= m_rcInvalid.right &&
        r.bottom >= m_rcInvalid.bottom)
        m_rcInvalid.SetRectEmpty();
}

BOOL CWnd::GetUpdateRect(LPRECT lpRect, BOOL) const {
    // Just reports the pending area; nothing is validated by asking.
    if (lpRect) *lpRect = m_rcInvalid;
    return !m_rcInvalid.IsRectEmpty();
}

namespace {
// The windows whose WM_PAINT runs now, the innermost last.
std::vector<CWnd*>& PaintingWindows() {
    static std::vector<CWnd*> painting;
    return painting;
}
// A window's WM_PAINT from its start to its end, however it ends.
class PaintingScope {
public:
    // Keeps a reference to the window's painting flag together with the shared life flag, because
    // the window can be deleted before this scope ends.
    PaintingScope(CWnd* w, bool& painting, const std::shared_ptr<bool>& alive)
        : m_pWnd(w), m_painting(painting), m_alive(alive) {
        m_painting = true;
        PaintingWindows().push_back(w);
    }
    ~PaintingScope() {
        auto& v = PaintingWindows();
        v.erase(std::remove(v.begin(), v.end(), m_pWnd), v.end());
        // The flag is a member of the window, so it may be written only while the window lives.
        if (*m_alive) m_painting = false;
    }
    PaintingScope(const PaintingScope&) = delete;
    PaintingScope& operator=(const PaintingScope&) = delete;

private:
    CWnd* m_pWnd;
    bool& m_painting;
    std::shared_ptr<bool> m_alive;
};
}  // namespace

// Brings the window's image up to date by running WM_PAINT for the pending area. Nothing reaches
// the screen here; PaintWidget and UpdateWindow do that.
void CWnd::RefreshImage() {
    if (!m_pWidget) return;
    QImage& img = ShownImage();
    // A paint of the screen while the window paints (the window system
    // served during a long drawing) shows the image as it stands; what was
    // invalidated meanwhile is painted afterwards.
    if (m_rcInvalid.IsRectEmpty() || m_bPainting) return;
    // The pending area is moved out before the handler runs. What the handler invalidates then
    // collects in m_rcInvalid and is kept for the next paint.
    m_rcPaint = m_rcInvalid;
    m_rcInvalid.SetRectEmpty();
    if (m_bEraseInvalid) {
        QPainter p(&img);
        p.fillRect(QRect(m_rcPaint.left, m_rcPaint.top, m_rcPaint.Width(), m_rcPaint.Height()),
                   QColor(GetRValue(m_crBackground), GetGValue(m_crBackground), GetBValue(m_crBackground)));
        m_bEraseInvalid = false;
    }
    // A copy on the stack, still readable if the WM_PAINT handler deletes the window.
    const std::shared_ptr<bool> alive = m_pAlive;
    {
        PaintingScope painting(this, m_bPainting, alive);
        SendMessage(WM_PAINT);
    }
    if (*alive) m_rcPaint.SetRectEmpty();
}

void CWnd::ShowPaintInProgress() {
    if (PaintingWindows().empty()) return;
    CWnd* w = PaintingWindows().back();
    QWidget* client = w->ClientWidget();
    // Inside a paint of the screen the widget cannot be painted again.
    if (!client || client->paintingActive() || w->m_rcPaint.IsRectEmpty()) return;
    // An immediate repaint: it comes back through the event filter to PaintWidget, where
    // RefreshImage returns early because the window is painting, and the half-finished image is
    // copied.
    client->repaint(w->m_rcPaint.left, w->m_rcPaint.top, w->m_rcPaint.Width(), w->m_rcPaint.Height());
}

void CWnd::UpdateWindow() {
    if (!m_pWidget) return;
    // Remembered beforehand, since RefreshImage empties the pending area and the screen still
    // needs that part copied.
    const CRect pending = m_rcInvalid;
    RefreshImage();
    if (!pending.IsRectEmpty()) ClientWidget()->repaint(pending.left, pending.top, pending.Width(), pending.Height());
}

void CWnd::ScrollWindow(int dx, int dy) {
    if (!m_pWidget || (dx == 0 && dy == 0)) return;
    QImage& img = ShownImage();
    CRect client;
    GetClientRect(&client);
    // Nothing of the old content would remain visible, so the whole client area is painted anew
    // instead.
    if (std::abs(dx) >= client.Width() || std::abs(dy) >= client.Height()) {
        Invalidate(FALSE);
        return;
    }
    // Source and target overlap, so the shift is drawn from a copy; otherwise pixels already moved
    // could be read again.
    const QImage before = img.copy();
    {
        QPainter p(&img);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(dx, dy, before);
    }
    // What was waiting to be painted moves with the content.
    if (!m_rcInvalid.IsRectEmpty()) {
        CRect moved = m_rcInvalid;
        moved.OffsetRect(dx, dy);
        // Emptied first, or InvalidateRect would join the moved area with its old place.
        m_rcInvalid.SetRectEmpty();
        InvalidateRect(&moved, m_bEraseInvalid);
    }
    // The uncovered strips.
    if (dx > 0) { const CRect r(0, 0, dx, client.bottom); InvalidateRect(&r, FALSE); }
    // Example: in a client area 200 wide, a shift of -30 uncovers 170 to 200 at the right edge.
    if (dx < 0) { const CRect r(client.right + dx, 0, client.right, client.bottom); InvalidateRect(&r, FALSE); }
    if (dy > 0) { const CRect r(0, 0, client.right, dy); InvalidateRect(&r, FALSE); }
    if (dy < 0) { const CRect r(0, client.bottom + dy, client.right, client.bottom); InvalidateRect(&r, FALSE); }
    // The moved pixels changed in the image too, so the screen needs the whole area copied and not
    // just the uncovered strips.
    ClientWidget()->update();
}

void CWnd::ShowImageRect(const RECT& rc) {
    if (!m_pWidget) return;
    CRect r(rc);
    r.NormalizeRect();
    if (r.IsRectEmpty()) return;
    // Copies this part of the image to the screen again without marking it invalid, for code that
    // has drawn into the image directly.
    ClientWidget()->update(r.left, r.top, r.Width(), r.Height());
}

void CWnd::PaintWidget(const RECT& rcDirty) {
    // Runs before the painter on the widget is opened, so the WM_PAINT handler draws into the
    // image without a painter active on the screen.
    RefreshImage();
    QImage& img = ShownImage();
    QPainter p(ClientWidget());
    const QRect r(rcDirty.left, rcDirty.top, rcDirty.right - rcDirty.left, rcDirty.bottom - rcDirty.top);
    // Source and target are the same rectangle, so the image is copied pixel for pixel without
    // scaling.
    p.drawImage(r, img, r);
}

// ---- family

CWnd* CWnd::GetDlgItem(int nID) const {
    // Looks at direct children that have a window; with equal numbers the one constructed first is
    // found.
    for (CWnd* x : LiveWindows())
        if (x->m_pParent == this && x->m_pWidget && x->m_nID == static_cast<UINT>(nID)) return x;
    return nullptr;
}

int CWnd::SetDlgCtrlID(int nID) {
    const int old = static_cast<int>(m_nID);
    m_nID = static_cast<UINT>(nID);
    return old;
}

CFrameWnd* CWnd::GetParentFrame() const {
    // Starts at the parent, so a frame asking for itself gets the frame around it or null.
    for (CWnd* p = m_pParent; p; p = p->m_pParent)
        if (p->IsKindOf(RUNTIME_CLASS(CFrameWnd))) return static_cast<CFrameWnd*>(p);
    return nullptr;
}

CWnd* CWnd::GetTopLevelParent() const {
    // Follows owners as well as parents, because m_pParent is also set for popups; a window
    // without either is its own top.
    const CWnd* w = this;
    while (w->m_pParent) w = w->m_pParent;
    return const_cast<CWnd*>(w);
}

void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep) {
    // The children are copied before sending, as a handler may create or destroy windows; each is
    // checked again before its turn.
    std::vector<CWnd*> children;
    for (CWnd* x : LiveWindows())
        if (x->m_pParent == this && x->m_pWidget) children.push_back(x);
    for (CWnd* c : children) {
        if (!IsLive(c)) continue;
        c->SendMessage(message, wParam, lParam);
        if (bDeep && IsLive(c)) c->SendMessageToDescendants(message, wParam, lParam, TRUE);
    }
}

// ---- messages

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    // A direct call: the handler has finished when this returns, and it may have destroyed the
    // window.
    return WindowProc(message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (!m_pHook) return FALSE;
    // The message waits in the toolkit's queue, addressed to the hook and not to the widget. If
    // the window is destroyed first it is dropped.
    QCoreApplication::postEvent(m_pHook.get(), new PostedMessageEvent(message, wParam, lParam));
    return TRUE;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    const MSG msg{m_hWnd, message, wParam, lParam};
    const MSG* saved = m_pCurrentMsg;
    // Default() takes the message from here. Handlers send further messages, so the outer one is
    // put back afterwards; the pointer leads to this stack frame.
    m_pCurrentMsg = &msg;
    const std::shared_ptr<bool> alive = m_pAlive;
    LRESULT result = 0;
    // The default handling follows only when no handler took the message and the object still
    // exists.
    if (!OnWndMsg(message, wParam, lParam, &result) && *alive) result = DefWindowProc(message, wParam, lParam);
    if (*alive) m_pCurrentMsg = saved;
    return result;
}

LRESULT CWnd::Default() {
    // Outside a message there is nothing to repeat. Otherwise the message runs with its original
    // parameters, so values a handler changed before calling this have no effect.
    if (!m_pCurrentMsg) return 0;
    return DefWindowProc(m_pCurrentMsg->message, m_pCurrentMsg->wParam, m_pCurrentMsg->lParam);
}

// Unpacks the parameters and calls the handler for the message. FALSE means nobody took it, and
// WindowProc then goes on to the default handling; messages without a case are looked up in the
// message map.
BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    LRESULT r = 0;
    const CPoint pt = PointFromLParam(lParam);
    const UINT flags = static_cast<UINT>(wParam);
    const UINT rep = static_cast<UINT>(lParam & 0xFFFF);
    const UINT kf = static_cast<UINT>((lParam >> 16) & 0xFFFF);
    switch (message) {
    case WM_CREATE: r = OnCreate(reinterpret_cast<LPCREATESTRUCT>(lParam)); break;
    case WM_DESTROY: OnDestroy(); break;
    case WM_SIZE: OnSize(flags, LOWORD(static_cast<std::uintptr_t>(lParam)), HIWORD(static_cast<std::uintptr_t>(lParam))); break;
    case WM_PAINT: OnPaint(); break;
    case WM_CLOSE: OnClose(); break;
    case WM_SHOWWINDOW: OnShowWindow(static_cast<BOOL>(wParam), static_cast<UINT>(lParam)); break;
    case WM_LBUTTONDOWN: OnLButtonDown(flags, pt); break;
    case WM_LBUTTONUP: OnLButtonUp(flags, pt); break;
    case WM_LBUTTONDBLCLK: OnLButtonDblClk(flags, pt); break;
    case WM_RBUTTONDOWN: OnRButtonDown(flags, pt); break;
    case WM_RBUTTONUP: OnRButtonUp(flags, pt); break;
    case WM_RBUTTONDBLCLK: OnRButtonDblClk(flags, pt); break;
    case WM_MBUTTONDOWN: OnMButtonDown(flags, pt); break;
    case WM_MBUTTONUP: OnMButtonUp(flags, pt); break;
    case WM_MBUTTONDBLCLK: OnMButtonDblClk(flags, pt); break;
    case WM_MOUSEMOVE: OnMouseMove(flags, pt); break;
    case WM_MOUSELEAVE: OnMouseLeave(); break;
    case WM_MOUSEWHEEL:
        // The cast to short restores the sign of the turn; read as an unsigned word, a turn
        // towards the user would look like a large positive one.
        r = OnMouseWheel(LOWORD(wParam), static_cast<short>(HIWORD(wParam)), pt);
        break;
    case WM_MOUSEHWHEEL:
        r = OnMouseHWheel(LOWORD(wParam), static_cast<short>(HIWORD(wParam)), pt);
        break;
    case WM_KEYDOWN: OnKeyDown(flags, rep, kf); break;
    case WM_KEYUP: OnKeyUp(flags, rep, kf); break;
    case WM_CHAR: OnChar(flags, rep, kf); break;
    case WM_SYSKEYDOWN: OnSysKeyDown(flags, rep, kf); break;
    case WM_SYSKEYUP: OnSysKeyUp(flags, rep, kf); break;
    case WM_SETCURSOR:
        r = OnSetCursor(FromHandle(reinterpret_cast<HWND>(wParam)), LOWORD(static_cast<std::uintptr_t>(lParam)),
                        HIWORD(static_cast<std::uintptr_t>(lParam)));
        break;
    case WM_MOUSEACTIVATE:
        r = OnMouseActivate(FromHandle(reinterpret_cast<HWND>(wParam)), LOWORD(static_cast<std::uintptr_t>(lParam)),
                            HIWORD(static_cast<std::uintptr_t>(lParam)));
        break;
    case WM_TIMER: OnTimer(wParam); break;
    case WM_SETFOCUS: OnSetFocus(FromHandle(reinterpret_cast<HWND>(wParam))); break;
    case WM_KILLFOCUS: OnKillFocus(FromHandle(reinterpret_cast<HWND>(wParam))); break;
    case WM_CAPTURECHANGED: OnCaptureChanged(FromHandle(reinterpret_cast<HWND>(lParam))); break;
    case WM_CONTEXTMENU: OnContextMenu(FromHandle(reinterpret_cast<HWND>(wParam)), pt); break;
    case WM_HSCROLL:
    case WM_VSCROLL: {
        // A control's scroll message goes back to the control first.
        if (lParam && ReflectChildNotify(message, wParam, lParam, &r)) break;
        auto* bar = reinterpret_cast<CScrollBar*>(FromHandle(reinterpret_cast<HWND>(lParam)));
        if (message == WM_HSCROLL) OnHScroll(LOWORD(wParam), HIWORD(wParam), bar);
        else OnVScroll(LOWORD(wParam), HIWORD(wParam), bar);
        break;
    }
    case WM_COMMAND: r = OnCommand(wParam, lParam); break;
    case WM_NOTIFY:
        // An unclaimed notification returns FALSE, so it falls through to the default handling.
        if (!OnNotify(wParam, lParam, &r)) return FALSE;
        break;
    case WM_DRAWITEM: OnDrawItem(static_cast<int>(wParam), reinterpret_cast<LPDRAWITEMSTRUCT>(lParam)); r = TRUE; break;
    case WM_MEASUREITEM:
        OnMeasureItem(static_cast<int>(wParam), reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam));
        r = TRUE;
        break;
    case WM_GETMINMAXINFO: OnGetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(lParam)); break;
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
        r = reinterpret_cast<LRESULT>(OnCtlColor(reinterpret_cast<CDC*>(wParam), FromHandle(reinterpret_cast<HWND>(lParam)),
                                                 message - WM_CTLCOLORMSGBOX));
        break;
    case WM_IDLEUPDATECMDUI: {
        // Menu states belong to the top-level frame; when the top window is no frame, the nearest
        // frame above is used.
        CWnd* top = GetTopLevelParent();
        OnUpdateCmdUI(top && top->IsKindOf(RUNTIME_CLASS(CFrameWnd)) ? static_cast<CFrameWnd*>(top) : GetParentFrame(),
                      static_cast<BOOL>(wParam));
        break;
    }
    default:
        if (DispatchMappedMessage(message, wParam, lParam, r)) break;
        return FALSE;
    }
    *pResult = r;
    return TRUE;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_RBUTTONUP: {
        // The context menu comes after the button is released.
        POINT p = PointFromLParam(lParam);
        // The button message carries client coordinates, the context menu message a screen point.
        ClientToScreen(&p);
        SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(m_hWnd), MAKEPOINTLPARAM(p.x, p.y));
        return 0;
    }
    case WM_CONTEXTMENU:
        // A child passes the request up until a window handles it; a popup with an owner keeps it
        // to itself.
        if (m_pParent && (m_dwStyle & WS_CHILD)) return m_pParent->SendMessage(WM_CONTEXTMENU, wParam, lParam);
        return 0;
    case WM_NCHITTEST: {
        // lParam: a screen point. Outside the window nothing; the scroll
        // bars lie below and right of the client area.
        const POINT screen = PointFromLParam(lParam);
        CRect window;
        GetWindowRect(&window);
        // Tested against the outer widget first; what lies in the window but outside the client
        // area is then sorted into scroll bars and border.
        if (!window.PtInRect(screen)) return HTNOWHERE;
        CRect client;
        GetClientRect(&client);
        POINT c = screen;
        ScreenToClient(&c);
        if (client.PtInRect(c)) return HTCLIENT;
        // The horizontal bar is tested first, so with both bars the corner below and right of the
        // client area counts as horizontal.
        if (c.y >= client.bottom && (m_dwStyle & WS_HSCROLL)) return HTHSCROLL;
        if (c.x >= client.right && (m_dwStyle & WS_VSCROLL)) return HTVSCROLL;
        return HTBORDER;
    }
    case WM_MOUSEWHEEL:
    case WM_MOUSEHWHEEL:
        // An unhandled wheel turn climbs from child to parent, so it can scroll a view from a
        // control inside it.
        if (m_pParent && (m_dwStyle & WS_CHILD)) return m_pParent->SendMessage(message, wParam, lParam);
        return 0;
    case WM_SETCURSOR:
        // The parent is asked before the window sets its own cursor, and an answer of TRUE means
        // that it has set one.
        if (m_pParent && (m_dwStyle & WS_CHILD) && m_pParent->SendMessage(message, wParam, lParam)) return TRUE;
        if (LOWORD(static_cast<std::uintptr_t>(lParam)) == HTCLIENT) {
            ::SetCursor(m_hClassCursor ? m_hClassCursor : LoadStandardCursor(IDC_ARROW));
        }
        return FALSE;
    case WM_CLOSE:
        DestroyWindow();
        return 0;
    case WM_SETTEXT:
        m_strText = lParam ? reinterpret_cast<const char*>(lParam) : "";
        if (m_pWidget) m_pWidget->setWindowTitle(QString::fromUtf8(m_strText.c_str()));
        return TRUE;
    case WM_GETTEXTLENGTH:
        return m_strText.GetLength();
    case WM_GETTEXT: {
        if (wParam == 0 || !lParam) return 0;
        // The size includes the terminator: with room for 4 bytes, "hello" is cut to "hel" plus
        // the null, and 3 is returned.
        const size_t n = std::min<size_t>(wParam - 1, static_cast<size_t>(m_strText.GetLength()));
        std::memcpy(reinterpret_cast<char*>(lParam), m_strText.c_str(), n);
        reinterpret_cast<char*>(lParam)[n] = '\0';
        return static_cast<LRESULT>(n);
    }
    case WM_SETFONT:
        // Just the pointer is kept, so the caller's font object must outlive its use by this
        // window.
        m_pFont = reinterpret_cast<CFont*>(wParam);
        if (m_pWidget) {
            // An empty font has nothing of its own: the widget inherits again.
            m_pWidget->setFont(m_pFont && m_pFont->IsValid()
                                   ? gdi_detail::FontFromLogFont(m_pFont->LogFont(), 1.0, 1.0)
                                   : QFont());
            if (LOWORD(static_cast<std::uintptr_t>(lParam))) Invalidate();
        }
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(OwnFont());
    default:
        return 0;
    }
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    // Reflected messages reach the child's own map (ON_NOTIFY_REFLECT and
    // the like).
    LRESULT r = 0;
    if (!DispatchReflected(message, wParam, lParam, r)) return FALSE;
    if (pResult) *pResult = r;
    return TRUE;
}

// Finds the child control a message came from and offers it the message first. FALSE means the
// caller should go on with its own handling.
BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    CWnd* child = nullptr;
    switch (message) {
    case WM_COMMAND:
    case WM_HSCROLL:
    case WM_VSCROLL:
        child = FromHandle(reinterpret_cast<HWND>(lParam));
        break;
    case WM_NOTIFY:
        child = lParam ? FromHandle(reinterpret_cast<const NMHDR*>(lParam)->hwndFrom) : nullptr;
        break;
    case WM_DRAWITEM:
        child = lParam ? FromHandle(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)->hwndItem) : nullptr;
        break;
    case WM_MEASUREITEM:
        // This message names the control by number and carries no handle, so the child is looked
        // up by it.
        child = GetDlgItem(static_cast<int>(wParam));
        break;
    default:
        return FALSE;
    }
    // Just a live direct child gets its message back; the test against this window keeps it from
    // sending the message to itself.
    if (!child || child == this || !IsLive(child) || child->m_pParent != this) return FALSE;
    return child->OnChildNotify(message, wParam, lParam, pResult);
}

BOOL CWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    if (!lParam) return FALSE;
    if (ReflectChildNotify(WM_NOTIFY, wParam, lParam, pResult)) return TRUE;
    const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
    LRESULT r = 0;
    // The control did not want it, so this window's own map is searched by notification code and
    // control number.
    if (!DispatchNotify(static_cast<int>(hdr->code), static_cast<UINT>(hdr->idFrom), lParam, r)) return FALSE;
    if (pResult) *pResult = r;
    return TRUE;
}

void CWnd::OnDrawItem(int, LPDRAWITEMSTRUCT lpDrawItemStruct) {
    ReflectChildNotify(WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(lpDrawItemStruct), nullptr);
}
void CWnd::OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMeasureItemStruct) {
    ReflectChildNotify(WM_MEASUREITEM, static_cast<WPARAM>(nIDCtl), reinterpret_cast<LPARAM>(lpMeasureItemStruct),
                       nullptr);
}
void CWnd::OnGetMinMaxInfo(MINMAXINFO*) { Default(); }
CBrush* CWnd::OnCtlColor(CDC*, CWnd*, UINT) { return reinterpret_cast<CBrush*>(Default()); }


BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT nID = LOWORD(wParam);
    if (lParam) {
        // A control's notification: offered back to the control, then to
        // this window's map under its code.
        LRESULT r = 0;
        // A control that handles its own notification ends the matter; the parent's map does not
        // see it then.
        if (ReflectChildNotify(WM_COMMAND, wParam, lParam, &r)) return TRUE;
        return OnCmdMsg(nID, static_cast<int>(HIWORD(wParam)), nullptr, nullptr);
    }
    // A command whose update handler disables it does not run, whether it
    // comes from a menu, a key or a send.
    CTestCmdUI state;
    state.m_nID = nID;
    // Both conditions are needed: a command without an update handler counts as enabled and runs.
    // A disabled one returns TRUE, so it is treated as dealt with.
    if (OnCmdMsg(nID, CN_UPDATE_COMMAND_UI, &state, nullptr) && !state.m_bEnabled) return TRUE;
    return OnCmdMsg(nID, CN_COMMAND, nullptr, nullptr);
}

// ---- default handlers

int CWnd::OnCreate(LPCREATESTRUCT) { return static_cast<int>(Default()); }
// Like its neighbours, this handler falls back on Default(), which repeats the raw message; an
// override that changes its arguments before calling the base does not change what the default
// does.
void CWnd::OnDestroy() { Default(); }
void CWnd::OnSize(UINT, int, int) { Default(); }
void CWnd::OnPaint() { Default(); }
void CWnd::OnClose() { Default(); }
void CWnd::OnShowWindow(BOOL, UINT) { Default(); }
void CWnd::OnLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnLButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnRButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnMButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnMButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnMButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnMouseMove(UINT, CPoint) { Default(); }
BOOL CWnd::OnMouseWheel(UINT, short, CPoint) { return static_cast<BOOL>(Default()); }
BOOL CWnd::OnMouseHWheel(UINT, short, CPoint) { return static_cast<BOOL>(Default()); }
void CWnd::OnKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnChar(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysKeyUp(UINT, UINT, UINT) { Default(); }
BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT) { return static_cast<BOOL>(Default()); }
void CWnd::OnTimer(UINT_PTR) { Default(); }
int CWnd::OnMouseActivate(CWnd*, UINT, UINT) { return MA_ACTIVATE; }
void CWnd::OnSetFocus(CWnd*) { Default(); }
void CWnd::OnKillFocus(CWnd*) { Default(); }
void CWnd::OnCaptureChanged(CWnd*) { Default(); }
void CWnd::OnContextMenu(CWnd*, CPoint) { Default(); }
void CWnd::OnHScroll(UINT, UINT, CScrollBar*) { Default(); }
void CWnd::OnVScroll(UINT, UINT, CScrollBar*) { Default(); }

// ---- focus, capture, timers

CWnd* CWnd::SetFocus() {
    CWnd* old = s_pFocus;
    if (!m_pWidget) return old;
    if (old != this) {
        // Recorded before the messages: a handler asking for the focus sees the new window, and
        // the toolkit events caused by setFocus below find it recorded and send nothing twice.
        s_pFocus = this;
        const std::shared_ptr<bool> alive = m_pAlive;
        if (old && IsLive(old)) old->SendMessage(WM_KILLFOCUS, reinterpret_cast<WPARAM>(m_hWnd));
        // The losing window may take the focus back (a check that refuses
        // its value): then it stays there.
        if (!*alive || s_pFocus != this) return old;
        SendMessage(WM_SETFOCUS, reinterpret_cast<WPARAM>(old ? old->m_hWnd : nullptr));
        // The window's own handler may have deleted it or moved the focus on; the toolkit's focus
        // must then not be pulled back here.
        if (!*alive || s_pFocus != this) return old;
    }
    if (m_pWidget) ClientWidget()->setFocus(Qt::OtherFocusReason);
    return old;
}

CWnd* CWnd::GetFocus() { return s_pFocus; }

CWnd* CWnd::SetCapture() { return ::SetCapture(this); }
CWnd* CWnd::GetCapture() { return s_pCapture; }

CWnd* SetCapture(CWnd* pWnd) {
    CWnd* old = s_pCapture;
    if (old == pWnd) return old;
    // Set before the old window is told, so its WM_CAPTURECHANGED handler already sees the new
    // state.
    s_pCapture = pWnd;
    if (old && IsLive(old)) {
        if (old->ClientWidget() && QWidget::mouseGrabber() == old->ClientWidget()) old->ClientWidget()->releaseMouse();
        old->SendMessage(WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(pWnd ? pWnd->m_hWnd : nullptr));
    }
    // The toolkit can grab only for a visible widget. Without the grab the hooks still route
    // messages from the program's own windows to the capture.
    if (pWnd && pWnd->ClientWidget() && pWnd->ClientWidget()->isVisible() && CanGrabMouse())
        pWnd->ClientWidget()->grabMouse();
    return old;
}

BOOL ReleaseCapture() {
    CWnd* old = s_pCapture;
    if (!old) return TRUE;
    // Cleared before the message, so a handler that releases the capture again finds none and
    // returns at once.
    s_pCapture = nullptr;
    if (IsLive(old)) {
        if (old->ClientWidget() && QWidget::mouseGrabber() == old->ClientWidget()) old->ClientWidget()->releaseMouse();
        old->SendMessage(WM_CAPTURECHANGED, 0, 0);
    }
    return TRUE;
}

CWnd* GetCapture() { return s_pCapture; }

UINT_PTR CWnd::SetTimer(UINT_PTR nIDEvent, UINT nElapse, void*) {
    if (!m_pHook) return 0;
    auto it = m_pHook->m_timers.find(nIDEvent);
    // Setting a timer number that is in use replaces the old timer; left running, it would no
    // longer be found by its number.
    if (it != m_pHook->m_timers.end()) {
        m_pHook->killTimer(it->second);
        m_pHook->m_timers.erase(it);
    }
    // The toolkit takes a signed interval, so larger values are held at its maximum instead of
    // turning negative.
    const int qid = m_pHook->startTimer(static_cast<int>(std::min<UINT>(nElapse, 0x7FFFFFFF)));
    if (qid == 0) return 0;
    m_pHook->m_timers[nIDEvent] = qid;
    return nIDEvent;
}

BOOL CWnd::KillTimer(UINT_PTR nIDEvent) {
    if (!m_pHook) return FALSE;
    auto it = m_pHook->m_timers.find(nIDEvent);
    if (it == m_pHook->m_timers.end()) return FALSE;
    m_pHook->killTimer(it->second);
    // Removed from the map as well, so that a second call for the number reports FALSE.
    m_pHook->m_timers.erase(it);
    return TRUE;
}

// ---- modal loops

int CWnd::RunModalLoop() {
    // A window runs one modal loop at a time; a nested call returns -1 without waiting.
    if (m_bInModalLoop) return -1;
    m_bInModalLoop = true;
    m_nModalResult = -1;
    const std::shared_ptr<bool> alive = m_pAlive;
    if (auto* driver = stitchora::win::GetTestDriver()) {
        // With a test driver installed, it plays the user's part in place of an event loop. If it
        // returns without ending the dialog, the dialog counts as cancelled.
        driver->RunModal(this);
        if (!*alive) return IDCANCEL;
        if (m_bInModalLoop) EndModalLoop(IDCANCEL);
    } else {
        QEventLoop loop;
        // The loop lives on this stack frame; the pointer lets EndModalLoop and DestroyWindow stop
        // it and is cleared after the loop.
        m_pModalLoop = &loop;
        loop.exec(QEventLoop::DialogExec);
        // The object was deleted while the loop ran, so its result can no longer be read.
        if (!*alive) return IDCANCEL;
        m_pModalLoop = nullptr;
    }
    m_bInModalLoop = false;
    return m_nModalResult;
}

void CWnd::EndModalLoop(int nResult) {
    // Stored before the loop is stopped. quit() only asks the loop to end, so the caller's handler
    // still finishes first.
    m_nModalResult = nResult;
    m_bInModalLoop = false;
    if (m_pModalLoop) m_pModalLoop->quit();
}

// ---- scroll values

int CWnd::SetScrollPos(int nBar, int nPos, BOOL) {
    const int i = nBar == SB_VERT ? 1 : 0;
    const int old = m_scrollPos[i];
    // The upper bound is raised to the lower one if the range is reversed, as std::clamp needs
    // ordered bounds: a range of 10 to 0 holds the position at 10.
    m_scrollPos[i] = std::clamp(nPos, m_scrollMin[i], std::max(m_scrollMin[i], m_scrollMax[i]));
    return old;
}
int CWnd::GetScrollPos(int nBar) const { return m_scrollPos[nBar == SB_VERT ? 1 : 0]; }
void CWnd::SetScrollRange(int nBar, int nMin, int nMax, BOOL) {
    const int i = nBar == SB_VERT ? 1 : 0;
    m_scrollMin[i] = nMin;
    m_scrollMax[i] = nMax;
    // Setting the position again pulls it into the new range: position 80 becomes 50 when the
    // range shrinks to 0 to 50.
    SetScrollPos(nBar, m_scrollPos[i]);
}
void CWnd::GetScrollRange(int nBar, LPINT lpMin, LPINT lpMax) const {
    const int i = nBar == SB_VERT ? 1 : 0;
    if (lpMin) *lpMin = m_scrollMin[i];
    if (lpMax) *lpMax = m_scrollMax[i];
}

// ------------------------------------------------------- font and scroll bars

void CWnd::SetFont(CFont* pFont, BOOL bRedraw) {
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(pFont), MAKELONG(bRedraw ? 1 : 0, 0));
}

CFont* CWnd::GetFont() const {
    return reinterpret_cast<CFont*>(const_cast<CWnd*>(this)->SendMessage(WM_GETFONT));
}

CFont* CWnd::OwnFont() const {
    // A font given by SetFont is returned as it is; the widget's own font is described only when
    // there is none.
    if (m_pFont) return m_pFont;
    if (!m_pWidget) return nullptr;
    // The font the widget shows, as the character height in pixels: one
    // object that follows the widget, so that the handle stays the same.
    const QFontInfo info(m_pWidget->font());
    LOGFONT lf{};
    // A negative height means the character height without the extra leading: 13 pixels give -13.
    lf.lfHeight = -std::max(1, info.pixelSize());
    lf.lfWeight = std::clamp(static_cast<int>(info.weight()), 1, 1000);
    lf.lfItalic = info.italic() ? 1 : 0;
    lf.lfCharSet = DEFAULT_CHARSET;
    const QByteArray face = info.family().toUtf8();
    // The structure was zeroed and at most LF_FACESIZE - 1 bytes are copied, so the name stays
    // terminated.
    std::memcpy(lf.lfFaceName, face.constData(), std::min<size_t>(face.size(), LF_FACESIZE - 1));
    if (!m_pOwnFont) m_pOwnFont = std::make_unique<CFont>();
    m_pOwnFont->CreateFontIndirect(&lf);
    return m_pOwnFont.get();
}

void CWnd::ShowScrollBar(UINT nBar, BOOL bShow) {
    const DWORD bits = nBar == static_cast<UINT>(SB_BOTH)   ? (WS_HSCROLL | WS_VSCROLL)
                       : nBar == static_cast<UINT>(SB_VERT) ? WS_VSCROLL
                                                            : WS_HSCROLL;
    SetStyleBits(bShow ? 0 : bits, bShow ? bits : 0);
    // Only a scroll-area widget has bars to switch; for other widgets the style bits are the whole
    // effect.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(m_pWidget)) {
        const Qt::ScrollBarPolicy policy = bShow ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff;
        if (bits & WS_VSCROLL) area->setVerticalScrollBarPolicy(policy);
        if (bits & WS_HSCROLL) area->setHorizontalScrollBarPolicy(policy);
    }
}

// ------------------------------------------------------------------ cursors

namespace {
// Owns the loaded cursors for the rest of the run, so a handle stays valid and callers do not free
// it.
std::map<UINT, std::unique_ptr<HCURSOR__>>& CursorTable() {
    static std::map<UINT, std::unique_ptr<HCURSOR__>> t;
    return t;
}

// The scale cursors are drawn at: the largest of the screens', so that they
// are sharp on every screen.
qreal CursorScale() { return qGuiApp ? std::max<qreal>(1.0, qGuiApp->devicePixelRatio()) : 1.0; }
}  // namespace

HCURSOR LoadStandardCursor(UINT idc) {
    auto& t = CursorTable();
    auto it = t.find(idc);
    // Loading the same number again returns the same handle.
    if (it != t.end()) return it->second.get();
    Qt::CursorShape shape;
    switch (idc) {
    case IDC_ARROW: shape = Qt::ArrowCursor; break;
    case IDC_IBEAM: shape = Qt::IBeamCursor; break;
    case IDC_WAIT: shape = Qt::WaitCursor; break;
    case IDC_CROSS: shape = Qt::CrossCursor; break;
    case IDC_UPARROW: shape = Qt::UpArrowCursor; break;
    case IDC_SIZENWSE: shape = Qt::SizeFDiagCursor; break;
    case IDC_SIZENESW: shape = Qt::SizeBDiagCursor; break;
    case IDC_SIZEWE: shape = Qt::SizeHorCursor; break;
    case IDC_SIZENS: shape = Qt::SizeVerCursor; break;
    case IDC_SIZEALL: shape = Qt::SizeAllCursor; break;
    case IDC_NO: shape = Qt::ForbiddenCursor; break;
    case IDC_HAND: shape = Qt::PointingHandCursor; break;
    default: return nullptr;
    }
    auto c = std::make_unique<HCURSOR__>();
    c->cursor = QCursor(shape);
    c->id = idc;
    // Taken before the move; the object stays where it is when its ownership goes to the table.
    HCURSOR h = c.get();
    t[idc] = std::move(c);
    return h;
}

HCURSOR LoadCursorResource(UINT nID) {
    const CursorPictureRow* row = FindCursorPicture(nID);
    if (!row) return nullptr;
    auto& t = CursorTable();
    const qreal scale = CursorScale();
    auto it = t.find(nID);
    // A cached picture serves only at the scale it was drawn for; when the screens' scale has
    // changed it is drawn again.
    if (it != t.end() && it->second->scale == scale) return it->second.get();
    const QPixmap picture = CursorPicture(row->name, scale);
    if (picture.isNull()) return nullptr;
    // A cursor drawn again for a new scale keeps its handle.
    if (it == t.end()) it = t.emplace(nID, std::make_unique<HCURSOR__>()).first;
    HCURSOR h = it->second.get();
    // The hot spot is passed in grid units and not multiplied by the scale, since the picture
    // carries its device pixel ratio.
    h->cursor = QCursor(picture, row->hotX, row->hotY);
    h->id = nID;
    h->scale = scale;
    return h;
}

HCURSOR SetCursor(HCURSOR hCursor) {
    HCURSOR old = s_hCursor;
    s_hCursor = hCursor;
    // The capturing window comes first, as it gets the mouse messages wherever the pointer is.
    CWnd* w = s_pCapture ? s_pCapture : s_pMouseWnd;
    if (w && IsLive(w) && w->ClientWidget()) {
        // A null handle hides the pointer over the window instead of restoring the arrow.
        if (hCursor) w->ClientWidget()->setCursor(hCursor->cursor);
        else w->ClientWidget()->setCursor(Qt::BlankCursor);
    }
    return old;
}

HCURSOR GetCursor() { return s_hCursor; }

// ------------------------------------------------------------------ caret

void CWnd::CreateSolidCaret(int nWidth, int nHeight) {
    // There is one caret, so making a new one takes it away from whichever window had it.
    DestroyCaret();
    s_caret.owner = this;
    s_caret.rect = QRect(0, 0, std::max(nWidth, 1), std::max(nHeight, 1));
    s_caret.hideCount = 1;
}

void CWnd::ShowCaret() {
    if (s_caret.owner != this || s_caret.hideCount == 0) return;
    // Calls are counted: after two HideCaret calls it takes two ShowCaret calls to bring the caret
    // back, and only the step to 0 changes the screen.
    if (--s_caret.hideCount == 0) RefreshCaretArea();
}

void CWnd::HideCaret() {
    if (s_caret.owner != this) return;
    // The old count is tested, so the area is refreshed just when a shown caret disappears.
    if (s_caret.hideCount++ == 0) RefreshCaretArea();
}

void CWnd::EnableInputMethod(BOOL bEnable) {
    QWidget* client = ClientWidget();
    if (!client || client->testAttribute(Qt::WA_InputMethodEnabled) == (bEnable != FALSE)) return;
    client->setAttribute(Qt::WA_InputMethodEnabled, bEnable != FALSE);
    // Only the focused widget has the input method's attention; another one is asked when it gets
    // the focus.
    if (client->hasFocus()) QGuiApplication::inputMethod()->update(Qt::ImEnabled);
}

BOOL SetCaretPos(int x, int y) {
    if (!s_caret.owner) return FALSE;
    // Called before and after the move, so the old place is cleared and the new one drawn.
    RefreshCaretArea();
    s_caret.rect.moveTo(x, y);
    RefreshCaretArea();
    // Lets the input method move its window along with the caret while the owner has the keyboard.
    if (s_caret.owner->ClientWidget() && s_caret.owner->ClientWidget()->hasFocus())
        QGuiApplication::inputMethod()->update(Qt::ImCursorRectangle);
    return TRUE;
}

BOOL GetCaretPos(LPPOINT lpPoint) {
    if (!s_caret.owner || !lpPoint) return FALSE;
    lpPoint->x = s_caret.rect.x();
    lpPoint->y = s_caret.rect.y();
    return TRUE;
}

BOOL DestroyCaret() {
    if (!s_caret.owner) return FALSE;
    // Text still being composed is shown at the caret, so the composition ends while the caret's
    // owner is still known.
    stitchora::win::EndComposition(s_caret.owner);
    if (CaretShown()) RefreshCaretArea();
    s_caret = CaretState{};
    return TRUE;
}

CWnd* GetCaretWindow(LPRECT lpRect, BOOL* pShown) {
    if (lpRect) {
        // Right and bottom are computed from the size, because QRect's own are one less: a caret
        // at 5 with width 2 gives 7, not 6. The rectangle is in the owner's client coordinates.
        const QRect& r = s_caret.rect;
        *lpRect = s_caret.owner ? RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()} : RECT{0, 0, 0, 0};
    }
    if (pShown) *pShown = CaretShown() ? TRUE : FALSE;
    return s_caret.owner;
}

namespace {
stitchora::win::CursorMoveRecord s_cursorMoves;
}

const stitchora::win::CursorMoveRecord& stitchora::win::GetCursorMoveRecord() { return s_cursorMoves; }

BOOL SetCursorPos(int x, int y) {
    // Recorded before the move is tried, so the request can be read back even where the platform
    // ignores it.
    ++s_cursorMoves.count;
    s_cursorMoves.last = {x, y};
    QCursor::setPos(x, y);  // ignored where the platform does not allow it
    return TRUE;
}

BOOL GetCursorPos(LPPOINT p) {
    const QPoint q = QCursor::pos();
    p->x = q.x();
    p->y = q.y();
    return TRUE;
}
