/*
 * Presents Qt widgets as Windows controls: buttons, statics, combo boxes, list boxes and scroll
 * bars. Each CreateWidget builds the widget, keeps its delivery interface in m_pDelivery and
 * connects Qt signals to the messages the parent expects. In the other direction, DefWindowProc
 * turns control messages into calls of the class's own methods and hands input to DeliverInput,
 * which feeds it to the widget. Changes to check states, items and selections made by the program
 * run with the widget's signals blocked, so they don't come back to the parent as if the user had
 * made them. Methods that need the widget test for it first and return an error or a neutral value
 * without it.
 */
#include "platform/win/controls/controls.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/gdi/dc.h"
#include "platform/gdi/gdiobj.h"
#include "platform/win/keystate.h"
#include "platform/win/controls/nativectl.h"
#include "platform/win/controls/ownerdraw.h"
#include "platform/win/winres.h"
#include "platform/win/windc.h"
#include "platform/win/winprivate.h"

using stitchora::win::C;
using stitchora::win::CopyText;
using stitchora::win::NativeButton;
using stitchora::win::NativeWidget;
using stitchora::win::Q;
using stitchora::win::Quiet;

IMPLEMENT_DYNAMIC(CNativeControl, CWnd)
IMPLEMENT_DYNAMIC(CButton, CNativeControl)
IMPLEMENT_DYNAMIC(CStatic, CNativeControl)
IMPLEMENT_DYNAMIC(CComboBox, CNativeControl)
IMPLEMENT_DYNAMIC(CListBox, CNativeControl)
IMPLEMENT_DYNAMIC(CScrollBar, CNativeControl)

stitchora::win::PressTakesFocus::PressTakesFocus(CWnd* control, QObject* parent)
    : QObject(parent), m_pControl(control), m_alive(control->AliveFlag()) {}

// Catches presses on an inner widget, such as a combo box's edit field, which gets them in place
// of the control's own widget. The alive flag is tested before m_pControl is used, since the
// filter belongs to a Qt object and may outlive the control. Returning false lets the press go on
// to the widget.
bool stitchora::win::PressTakesFocus::eventFilter(QObject*, QEvent* e) {
    if ((e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick) && *m_alive &&
        m_pControl->GetSafeHwnd() && CWnd::GetFocus() != m_pControl)
        m_pControl->SetFocus();
    return false;
}

namespace {

// Ties a mouse message to the Qt event it is delivered as. DeliverInput searches by message,
// because the event type alone doesn't tell the left button from the right.
struct MouseKind {
    UINT msg;
    QEvent::Type type;
    Qt::MouseButton button;
};
constexpr MouseKind kMouseKinds[] = {
    {WM_LBUTTONDOWN, QEvent::MouseButtonPress, Qt::LeftButton},
    {WM_LBUTTONUP, QEvent::MouseButtonRelease, Qt::LeftButton},
    {WM_LBUTTONDBLCLK, QEvent::MouseButtonDblClick, Qt::LeftButton},
    {WM_RBUTTONDOWN, QEvent::MouseButtonPress, Qt::RightButton},
    {WM_RBUTTONUP, QEvent::MouseButtonRelease, Qt::RightButton},
    {WM_MOUSEMOVE, QEvent::MouseMove, Qt::NoButton},
};

// Qt keys of the virtual keys the program sends to controls itself.
int QtKeyOf(UINT vk) {
    switch (vk) {
    case VK_LEFT: return Qt::Key_Left;
    case VK_RIGHT: return Qt::Key_Right;
    case VK_UP: return Qt::Key_Up;
    case VK_DOWN: return Qt::Key_Down;
    case VK_HOME: return Qt::Key_Home;
    case VK_END: return Qt::Key_End;
    case VK_DELETE: return Qt::Key_Delete;
    case VK_BACK: return Qt::Key_Backspace;
    case VK_PRIOR: return Qt::Key_PageUp;
    case VK_NEXT: return Qt::Key_PageDown;
    case VK_SPACE: return Qt::Key_Space;
    // Zero means no Qt key is known; DeliverInput then tries the key as a Ctrl shortcut.
    default: return 0;
    }
}

}  // namespace

// ------------------------------------------------------------ CNativeControl

void CNativeControl::NotifyParent(WORD code) {
    if (m_pParent && m_hWnd)
        m_pParent->SendMessage(WM_COMMAND, MAKELONG(static_cast<WORD>(m_nID), code), reinterpret_cast<LPARAM>(m_hWnd));
}

// Hands one input message to the widget. If the Qt event now being handled is of the matching
// type, that very event is passed on with all its details; otherwise the program sent the message
// itself and an event is built from its parameters. Without a widget or a delivery interface the
// message is dropped.
LRESULT CNativeControl::DeliverInput(UINT message, WPARAM wParam, LPARAM lParam) {
    QWidget* w = m_pWidget;
    if (!w || !m_pDelivery) return 0;
    QEvent* current = stitchora::win::CurrentInputEvent();
    for (const MouseKind& k : kMouseKinds) {
        if (k.msg != message) continue;
        // The types must match, as a message may be sent while some other event is handled, for
        // example a mouse message from a key handler.
        if (current && current->type() == k.type) {
            m_pDelivery->Deliver(current);
            return 0;
        }
        const CPoint p = PointFromLParam(lParam);
        const QPointF pos(p.x, p.y);
        Qt::MouseButtons held;
        // wParam tells which buttons are down during the event, separately from the button that
        // caused it.
        if (wParam & MK_LBUTTON) held |= Qt::LeftButton;
        if (wParam & MK_RBUTTON) held |= Qt::RightButton;
        QMouseEvent e(k.type, pos, w->mapToGlobal(pos), k.button, held, Qt::NoModifier);
        m_pDelivery->Deliver(&e);
        return 0;
    }
    if (message == WM_KEYDOWN || message == WM_KEYUP) {
        const QEvent::Type type = message == WM_KEYDOWN ? QEvent::KeyPress : QEvent::KeyRelease;
        if (current && current->type() == type) {
            auto* ke = static_cast<QKeyEvent*>(current);
            // Printable text arrives as WM_CHAR, so a control may refuse it.
            if (type == QEvent::KeyPress && !ke->text().isEmpty() && ke->text().at(0).isPrint()) return 0;
            m_pDelivery->Deliver(current);
            return 0;
        }
        // For keys the program sends itself; the event carries no modifiers.
        if (const int key = QtKeyOf(static_cast<UINT>(wParam))) {
            QKeyEvent e(type, key, Qt::NoModifier);
            m_pDelivery->Deliver(&e);
            return 0;
        }
        // A letter or digit dispatched by the program with Ctrl held (an
        // editor that keeps its shortcut keys from the windows around it)
        // acts as the shortcut; the character itself comes as WM_CHAR.
        const UINT vk = static_cast<UINT>(wParam);
        bool shift = false, ctrl = false, alt = false;
        stitchora::win::GetModifierState(shift, ctrl, alt);
        if (ctrl && ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9'))) {
            Qt::KeyboardModifiers mods = Qt::ControlModifier;
            if (shift) mods |= Qt::ShiftModifier;
            QKeyEvent e(type, static_cast<int>(vk), mods);
            m_pDelivery->Deliver(&e);
        }
        return 0;
    }
    if (message == WM_CHAR) {
        const QChar ch(static_cast<char16_t>(wParam));
        if (!ch.isPrint()) return 0;  // control characters act with their key
        // Qt's codes for letters are those of the capitals, so 'a' goes as 0x41 with the text "a".
        // A character outside ASCII goes with key 0 and only its text.
        const int key = ch.unicode() < 0x80 ? QChar(ch).toUpper().unicode() : 0;
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(ch));
        m_pDelivery->Deliver(&press);
        return 0;
    }
    return 0;
}

// Asks the parent for colours before the widget paints, as the system does with its WM_CTLCOLOR
// messages. The parent gets a memory DC to set its text colour on and returns a brush, or null to
// keep the background. Both answers end up in the widget's palette.
void CNativeControl::BeforeNativePaint() {
    if (!m_pParent || !m_pWidget) return;
    CDC dc;
    if (!dc.CreateCompatibleDC(nullptr)) return;
    // Read before the message is sent, so that a text colour the parent sets can be told from the
    // DC's initial one.
    const COLORREF text = dc.GetTextColor();
    const UINT message = CtlColorMessage();
    auto* brush = reinterpret_cast<CBrush*>(
        m_pParent->SendMessage(message, reinterpret_cast<WPARAM>(&dc), reinterpret_cast<LPARAM>(m_hWnd)));
    // Edits and lists colour their field, the others their face.
    const bool field = message == WM_CTLCOLOREDIT || message == WM_CTLCOLORLISTBOX;
    QPalette p = m_pWidget->palette();
    if (brush) {
        const COLORREF c = brush->Color();
        const QColor q(GetRValue(c), GetGValue(c), GetBValue(c));
        p.setColor(field ? QPalette::Base : QPalette::Window, q);
        // This runs inside the paint, after the widget's own background:
        // the face is filled here, as the system fills it with the brush.
        if (!field) QPainter(m_pWidget).fillRect(m_pWidget->rect(), q);
    }
    const COLORREF chosen = dc.GetTextColor();
    if (chosen != text) {
        const QColor c(GetRValue(chosen), GetGValue(chosen), GetBValue(chosen));
        for (QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText}) p.setColor(role, c);
    }
    // Setting a palette asks for another repaint. As this runs in each paint, doing it without a
    // real change would keep the widget repainting for ever.
    if (p != m_pWidget->palette()) m_pWidget->setPalette(p);
}

LRESULT CNativeControl::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        // A control takes the focus on a press; a window that keeps it (a
        // check that refuses its value) gets no press.
        if (m_dwStyle & WS_TABSTOP || IsKindOf(RUNTIME_CLASS(CEdit)) || IsKindOf(RUNTIME_CLASS(CComboBox)) ||
            IsKindOf(RUNTIME_CLASS(CListBox))) {
            // SetFocus runs the handlers of the window that loses the focus. They may destroy this
            // control or take the focus back, and in both cases the press ends here.
            const auto alive = m_pAlive;
            SetFocus();
            if (!*alive || GetFocus() != this) return 0;
        }
        return DeliverInput(message, wParam, lParam);
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_MOUSEMOVE:
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CHAR:
        return DeliverInput(message, wParam, lParam);
    // The widget sees the release first, then the base class handles it as well; the input cases
    // above end at the widget.
    case WM_RBUTTONUP:
        DeliverInput(message, wParam, lParam);
        return CWnd::DefWindowProc(message, wParam, lParam);
    default:
        return CWnd::DefWindowProc(message, wParam, lParam);
    }
}

// ------------------------------------------------------------ CButton

BOOL CButton::Create(LPCTSTR caption, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create(nullptr, caption, style, rect, parent, id);
}

// The style's kind decides which widget stands behind the button. Check boxes, radio buttons and
// push buttons share the set-up at the end; group boxes and owner-drawn buttons return early,
// since their widgets aren't QAbstractButtons and have no clicked signal.
QWidget* CButton::CreateWidget(QWidget* parent) {
    QAbstractButton* b = nullptr;
    switch (Kind()) {
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_3STATE:
    case BS_AUTO3STATE: {
        auto* c = new NativeButton<QCheckBox>(parent);
        c->setTristate(Kind() == BS_3STATE || Kind() == BS_AUTO3STATE);
        m_pDelivery = c;
        b = c;
        break;
    }
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON: {
        auto* r = new NativeButton<QRadioButton>(parent);
        r->setAutoExclusive(false);  // groups follow the dialog's order
        m_pDelivery = r;
        b = r;
        break;
    }
    case BS_GROUPBOX: {
        auto* g = new NativeWidget<QGroupBox>(Q(m_strText), parent);
        m_pDelivery = g;
        g->setFocusPolicy(Qt::NoFocus);
        return g;
    }
    // A plain widget without a look of its own: the WM_PAINT case has the parent draw it, and the
    // mouse cases in DefWindowProc track the press.
    case BS_OWNERDRAW: {
        auto* p = new NativeWidget<QWidget>(parent);
        m_pDelivery = p;
        p->setFocusPolicy(Qt::NoFocus);
        return p;
    }
    default: {
        auto* p = new NativeButton<QPushButton>(parent);
        p->setDefault(Kind() == BS_DEFPUSHBUTTON);
        // Otherwise Qt could make a push button in a dialog the default one by itself; here only
        // the style decides.
        p->setAutoDefault(false);
        m_pDelivery = p;
        b = p;
        break;
    }
    }
    b->setText(Q(m_strText));
    // Qt is not to move the focus itself. A press gives it through SetFocus in DefWindowProc,
    // where the window that has it can refuse.
    b->setFocusPolicy(Qt::NoFocus);
    // The widget is also the connection's context, so the connection ends with it.
    QObject::connect(b, &QAbstractButton::clicked, b, [this] { Clicked(); });
    return b;
}

// Runs for a user's click, BM_CLICK and the release of an owner-drawn button. Qt may already have
// toggled the widget by itself, so each check and radio kind writes its state through SetCheck,
// which brings the widget in line with m_nCheck.
void CButton::Clicked() {
    auto* b = qobject_cast<QAbstractButton*>(m_pWidget);
    switch (Kind()) {
    case BS_AUTOCHECKBOX: SetCheck(m_nCheck ? 0 : 1); break;
    // Cycles 0, 1, 2 and back to 0: clear, checked, undetermined.
    case BS_AUTO3STATE: SetCheck((m_nCheck + 1) % 3); break;
    // Writing the unchanged value back undoes Qt's own toggle; the mark changes only when the
    // owner calls SetCheck.
    case BS_CHECKBOX:
    case BS_3STATE:
    case BS_RADIOBUTTON: SetCheck(m_nCheck); break;  // the owner decides
    case BS_AUTORADIOBUTTON:
        if (m_pParent) {
            // Clears the other automatic radio buttons of the group.
            CWnd* first = m_pParent->GetNextDlgGroupItem(this, FALSE);
            // The walk goes round the group and stops on reaching its first member again, or on
            // null. The class and the style are both tested before the cast, because a group may
            // hold other controls too.
            for (CWnd* w = first; w;) {
                if (w != this && w->IsKindOf(RUNTIME_CLASS(CButton)) &&
                    (w->GetStyle() & BS_TYPEMASK) == BS_AUTORADIOBUTTON)
                    static_cast<CButton*>(w)->SetCheck(0);
                w = m_pParent->GetNextDlgGroupItem(w, FALSE);
                if (w == first) break;
            }
        }
        SetCheck(1);
        break;
    default: break;
    }
    (void)b;
    // Sent last, so the parent reads the new check states in its handler, and nothing here touches
    // the button after a handler that may destroy it.
    NotifyParent(BN_CLICKED);
}

int CButton::GetCheck() const { return m_nCheck; }

// m_nCheck is the state that counts, and the widget only mirrors it. A check box shows 2 as partly
// checked; other checkable buttons show any value but 0 as checked. An owner-drawn button has no
// such widget and keeps just the number.
void CButton::SetCheck(int nCheck) {
    m_nCheck = nCheck;
    if (auto* b = qobject_cast<QAbstractButton*>(m_pWidget)) {
        Quiet q(b);
        if (auto* c = qobject_cast<QCheckBox*>(b))
            c->setCheckState(nCheck == 2 ? Qt::PartiallyChecked : nCheck ? Qt::Checked : Qt::Unchecked);
        else if (b->isCheckable() || qobject_cast<QRadioButton*>(b))
            b->setChecked(nCheck != 0);
    }
}

// The low two bits hold the check state, with the pushed and focus flags above them: a checked
// button with the focus gives 1 | 8 = 9.
UINT CButton::GetState() const {
    UINT s = static_cast<UINT>(m_nCheck) & 3;
    if (m_bPushed) s |= BST_PUSHED;
    if (GetFocus() == this) s |= BST_FOCUS;
    return s;
}

// Changes only the look of being pressed and sends no click. An owner-drawn button has no widget
// state to change, so it is repainted and its owner sees the flag in WM_DRAWITEM.
void CButton::SetState(BOOL bHighlight) {
    m_bPushed = bHighlight != FALSE;
    if (auto* b = qobject_cast<QAbstractButton*>(m_pWidget)) b->setDown(m_bPushed);
    if (Kind() == BS_OWNERDRAW) Invalidate();
}

void CButton::SetButtonStyle(UINT nStyle, BOOL) {
    const DWORD old = Kind();
    // Only the low 16 bits, the button styles, are replaced; the window styles above them stay:
    // 0x50010001 with a new style of 0 becomes 0x50010000. The widget isn't built again, only a
    // push button's default mark follows.
    m_dwStyle = (m_dwStyle & ~0xFFFFu) | (nStyle & 0xFFFF);
    if (auto* p = qobject_cast<QPushButton*>(m_pWidget)) p->setDefault(Kind() == BS_DEFPUSHBUTTON);
    (void)old;
}

// A null picture removes the one shown. The icon size is set to the picture's own, because Qt
// would otherwise scale a larger picture down to its standard icon size.
void CButton::ShowPicture(const QImage& picture) {
    auto* b = qobject_cast<QAbstractButton*>(m_pWidget);
    if (!b) return;
    if (picture.isNull()) {
        b->setIcon(QIcon());
        return;
    }
    const QPixmap pm = QPixmap::fromImage(picture);
    b->setIcon(QIcon(pm));
    b->setIconSize(pm.size());
}

// Keeps the handle and returns the previous one. Nothing is deleted here, so both bitmaps remain
// the caller's to free.
HBITMAP CButton::SetBitmap(HBITMAP hBitmap) {
    HBITMAP old = m_hBitmap;
    m_hBitmap = hBitmap;
    ShowPicture(hBitmap && hBitmap->Image() ? *hBitmap->Image() : QImage());
    return old;
}

HICON CButton::SetIcon(HICON hIcon) {
    HICON old = m_hIcon;
    m_hIcon = hIcon;
    ShowPicture(stitchora::win::IconImage(hIcon));
    return old;
}

LRESULT CButton::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case BM_GETCHECK: return GetCheck();
    case BM_SETCHECK: SetCheck(static_cast<int>(wParam)); return 0;
    case BM_GETSTATE: return GetState();
    case BM_SETSTATE: SetState(static_cast<BOOL>(wParam)); return 0;
    case BM_SETSTYLE: SetButtonStyle(static_cast<UINT>(wParam), static_cast<BOOL>(lParam)); return 0;
    case BM_CLICK: Clicked(); return 0;
    case BM_SETIMAGE:
        // An image type other than IMAGE_ICON is taken as a bitmap.
        if (wParam == IMAGE_ICON) return reinterpret_cast<LRESULT>(SetIcon(reinterpret_cast<HICON>(lParam)));
        return reinterpret_cast<LRESULT>(SetBitmap(reinterpret_cast<HBITMAP>(lParam)));
    // Tells the dialog how to treat the button, for instance which one can carry the default mark.
    // An owner-drawn button answers like an ordinary push button, a group box like a static text.
    case WM_GETDLGCODE: {
        switch (Kind()) {
        case BS_DEFPUSHBUTTON: return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
        case BS_PUSHBUTTON:
        case BS_OWNERDRAW: return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
        case BS_RADIOBUTTON:
        case BS_AUTORADIOBUTTON: return DLGC_BUTTON | DLGC_RADIOBUTTON;
        case BS_GROUPBOX: return DLGC_STATIC;
        default: return DLGC_BUTTON;
        }
    }
    case WM_SETTEXT:
        // The base class stores the text in m_strText, so it must run before the widget is given
        // that text.
        CWnd::DefWindowProc(message, wParam, lParam);
        if (auto* b = qobject_cast<QAbstractButton*>(m_pWidget)) b->setText(Q(m_strText));
        else if (auto* g = qobject_cast<QGroupBox*>(m_pWidget)) g->setTitle(Q(m_strText));
        return TRUE;
    case WM_PAINT:
        if (Kind() == BS_OWNERDRAW && m_pParent) {
            // The DC lives until the end of this block, so the owner can use it only while it
            // handles WM_DRAWITEM. The whole button is drawn each time, with its state in the ODS
            // flags.
            CPaintDC dc(this);
            DRAWITEMSTRUCT dis{ODT_BUTTON, m_nID, 0, ODA_DRAWENTIRE, 0, m_hWnd, &dc, {0, 0, 0, 0}, 0};
            GetClientRect(&dis.rcItem);
            if (m_bPushed) dis.itemState |= ODS_SELECTED;
            if (GetFocus() == this) dis.itemState |= ODS_FOCUS;
            if (!IsWindowEnabled()) dis.itemState |= ODS_DISABLED;
            m_pParent->SendMessage(WM_DRAWITEM, m_nID, reinterpret_cast<LPARAM>(&dis));
        }
        return 0;
    case WM_LBUTTONDOWN:
        if (Kind() == BS_OWNERDRAW) {
            SetFocus();
            // The button goes down only if the focus really arrived; a window that keeps the focus
            // thereby stops the click too, since the release needs the pushed state.
            if (GetFocus() == this) SetState(TRUE);
            return 0;
        }
        break;
    case WM_LBUTTONUP:
        if (Kind() == BS_OWNERDRAW) {
            // The flag is saved because SetState clears it. The button comes up before Clicked
            // runs, so it doesn't look pressed while the parent handles the command.
            const bool was = m_bPushed;
            SetState(FALSE);
            if (was) Clicked();
            return 0;
        }
        break;
    default: break;
    }
    return CNativeControl::DefWindowProc(message, wParam, lParam);
}

// WM_DRAWITEM comes back here from the parent, so a derived class can draw itself by overriding
// DrawItem. The true result marks the message as handled.
BOOL CButton::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    if (message == WM_DRAWITEM) {
        DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
        if (pResult) *pResult = TRUE;
        return TRUE;
    }
    return CNativeControl::OnChildNotify(message, wParam, lParam, pResult);
}

// ------------------------------------------------------------ CStatic

BOOL CStatic::Create(LPCTSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create(nullptr, text, style, rect, parent, id);
}

// Builds one label for all kinds: a black box, a picture or a text. An icon or bitmap static gets
// no text, since for an icon the text can hold a resource number.
QWidget* CStatic::CreateWidget(QWidget* parent) {
    auto* l = new NativeWidget<QLabel>(parent);
    m_pDelivery = l;
    l->setFocusPolicy(Qt::NoFocus);
    const DWORD kind = m_dwStyle & SS_TYPEMASK;
    if (kind == SS_BLACKRECT) {
        l->setAutoFillBackground(true);
        l->setStyleSheet(QStringLiteral("background: black"));
    } else if (kind != SS_ICON && kind != SS_BITMAP) {
        QString t = Q(m_strText);
        // Removes the mnemonic marks but keeps doubled ones as a single sign. "&&" is parked as
        // \x01 while the lone marks are dropped, so "Save && &Exit" shows as "Save & Exit".
        l->setText(t.replace(QLatin1String("&&"), QLatin1String("\x01")).remove(QLatin1Char('&')).replace(QLatin1Char('\x01'), QLatin1Char('&')));
        l->setAlignment(kind == SS_CENTER ? Qt::AlignHCenter | Qt::AlignTop
                        : kind == SS_RIGHT ? Qt::AlignRight | Qt::AlignTop : Qt::AlignLeft | Qt::AlignTop);
        l->setWordWrap(true);
    }
    if (m_dwStyle & SS_SUNKEN) l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // A picture stands in the middle of its box.
    if ((kind == SS_BITMAP || kind == SS_ICON) && (m_dwStyle & SS_CENTERIMAGE)) l->setAlignment(Qt::AlignCenter);
    // A template's icon picture names its icon resource by number.
    if (kind == SS_ICON && !m_hIcon) {
        // atoi gives 0 for a text that isn't a number, and then nothing is loaded. An icon set
        // before the widget was created is kept and shown instead.
        const int id = std::atoi(m_strText.c_str());
        if (id > 0) m_hIcon = LoadIconResource(static_cast<UINT>(id));
        const QImage image = stitchora::win::IconImage(m_hIcon);
        if (!image.isNull()) l->setPixmap(QPixmap::fromImage(image));
    }
    return l;
}

// Works before the widget exists too, but then only stores the handle. Null, or a bitmap without
// an image, clears the label. The previous handle goes back to the caller.
HBITMAP CStatic::SetBitmap(HBITMAP hBitmap) {
    HBITMAP old = m_hBitmap;
    m_hBitmap = hBitmap;
    if (auto* l = qobject_cast<QLabel*>(m_pWidget))
        l->setPixmap(hBitmap && hBitmap->Image() ? QPixmap::fromImage(*hBitmap->Image()) : QPixmap());
    return old;
}

HICON CStatic::SetIcon(HICON hIcon) {
    HICON old = m_hIcon;
    m_hIcon = hIcon;
    if (auto* l = qobject_cast<QLabel*>(m_pWidget)) {
        const QImage image = stitchora::win::IconImage(hIcon);
        l->setPixmap(image.isNull() ? QPixmap() : QPixmap::fromImage(image));
    }
    return old;
}

LRESULT CStatic::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SETTEXT:
        CWnd::DefWindowProc(message, wParam, lParam);
        if (auto* l = qobject_cast<QLabel*>(m_pWidget)) l->setText(Q(m_strText));
        return TRUE;
    case STM_SETIMAGE: return reinterpret_cast<LRESULT>(SetBitmap(reinterpret_cast<HBITMAP>(lParam)));
    case STM_GETIMAGE: return reinterpret_cast<LRESULT>(m_hBitmap);
    case STM_SETICON: return reinterpret_cast<LRESULT>(SetIcon(reinterpret_cast<HICON>(wParam)));
    case STM_GETICON: return reinterpret_cast<LRESULT>(m_hIcon);
    case WM_GETDLGCODE: return DLGC_STATIC;
    // A press ends here: with SS_NOTIFY the parent hears of it, and in no case does the label take
    // the focus or see the event.
    case WM_LBUTTONDOWN:
        if (m_dwStyle & SS_NOTIFY) NotifyParent(0);  // STN_CLICKED
        return 0;
    default: return CNativeControl::DefWindowProc(message, wParam, lParam);
    }
}

// ------------------------------------------------------------ CComboBox

namespace {
// Null both for a missing widget and for one of another class, so callers need a single test.
QComboBox* Combo(QWidget* w) { return qobject_cast<QComboBox*>(w); }
// The frame and the margins of a closed combo box around one line of text.
constexpr int kComboFrame = 8;
int ClosedComboHeight(int fontHeight) { return fontHeight + kComboFrame; }
// The border around a selection field of a set height.
constexpr int kFieldFrame = 6;
constexpr UINT kMaxItemHeight = 255;

// The closed height: around the font's line, or around a selection field
// set taller.
int ClosedHeight(const QComboBox* combo) {
    // With a font 16 high the closed box is 24. A field height of 20 gives 26, while one of 10
    // would give 16 and so stays at 24.
    const int field = combo->property(stitchora::win::kFieldHeightProperty).toInt();
    const int line = ClosedComboHeight(combo->fontMetrics().height());
    return field > 0 ? std::max(field + kFieldFrame, line) : line;
}

// Holds a combo box to its closed height, also when its font changes.
class ClosedComboFilter : public QObject {
public:
    // The combo box is the filter's parent, so the filter is deleted with it.
    explicit ClosedComboFilter(QComboBox* combo) : QObject(combo) {
        Apply(combo);
        combo->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FontChange && watched == parent()) Apply(static_cast<QComboBox*>(watched));
        return false;
    }

    // Static, so that SetItemHeight can apply a new field height without looking for the filter.
    static void Apply(QComboBox* combo) {
        const int height = ClosedHeight(combo);
        combo->setMaximumHeight(height);
        // The maximum cuts down a rectangle that includes the dropped list. Only a field height
        // set by the program also forces the box up to that height; without one it may be made
        // smaller.
        if (combo->property(stitchora::win::kFieldHeightProperty).toInt() > 0) {
            combo->setMinimumHeight(height);
            combo->resize(combo->width(), height);
        }
    }
};

// The always shown list of a simple combo box: a list beside the box (its
// sibling, sharing its items) that fills the rest of the rectangle the box
// was given below its edit field. The box keeps its closed height; the
// list follows its place, visibility, enabled state and font, shows the
// current item, and a click on a line chooses it as the drop-down would.
class SimpleComboList : public QObject {
public:
    explicit SimpleComboList(QComboBox* combo) : QObject(combo), m_pCombo(combo) {
        // The list is a child of the combo box's parent, so the box must have one;
        // CComboBox::CreateWidget checks that. Sharing the model makes item changes appear in the
        // list by themselves.
        m_pList = new QListView(combo->parentWidget());
        m_pList->setModel(combo->model());
        m_pList->setModelColumn(combo->modelColumn());
        m_pList->setEditTriggers(QAbstractItemView::NoEditTriggers);
        m_pList->setSelectionMode(QAbstractItemView::SingleSelection);
        m_pList->setUniformItemSizes(true);
        // The keys stay with the edit field, which moves the selection.
        m_pList->setFocusPolicy(Qt::NoFocus);
        m_pList->setFont(combo->font());
        m_pList->setEnabled(combo->isEnabled());
        // Shown with the box, which is hidden until its window shows it.
        m_pList->hide();
        QObject::connect(m_pList, &QAbstractItemView::pressed, this, [this](const QModelIndex& index) {
            if (index.isValid()) Choose(index.row());
        });
        QObject::connect(combo, &QComboBox::currentIndexChanged, this, [this] { ShowCurrent(); });
        combo->installEventFilter(this);
    }
    // The list belongs to the parent window, which may have deleted it already. The QPointer is
    // null then, and deleting null does nothing.
    ~SimpleComboList() override { delete m_pList.data(); }

    // Finds the helper among the box's children. A null result, also for a null box, means the box
    // isn't a simple one.
    static SimpleComboList* Of(QComboBox* combo) {
        if (combo)
            for (QObject* child : combo->children())
                if (auto* list = dynamic_cast<SimpleComboList*>(child)) return list;
        return nullptr;
    }

    // Marks the box's current item in the list (also after a change the
    // program made with the box's signals blocked).
    void ShowCurrent() {
        if (!m_pList) return;
        const QModelIndex current = m_pCombo->model()->index(m_pCombo->currentIndex(), m_pCombo->modelColumn());
        QItemSelectionModel* selection = m_pList->selectionModel();
        if (current.isValid()) {
            selection->setCurrentIndex(current, QItemSelectionModel::ClearAndSelect);
            m_pList->scrollTo(current);
        } else {
            // With no current item, index -1 gives an invalid model index, and the list shows no
            // selection.
            selection->clear();
        }
    }

    // The closed height changed (font, selection field): the box takes the
    // new one and the list the rest.
    void Refit() {
        // Zero means the box was never given a rectangle, so there is nothing to divide yet.
        if (m_nFullHeight > 0) Shrink();
        Place();
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != m_pCombo || !m_pList) return false;
        switch (event->type()) {
        case QEvent::Resize:
            // Given a rectangle, the box takes its closed height from the
            // top and leaves the rest to the list (a size of just the closed
            // height is the box's own, once it stands shrunk).
            if (m_pCombo->height() != ClosedHeight(m_pCombo)) {
                m_nFullHeight = m_pCombo->height();
                Shrink();
            }
            Place();
            break;
        case QEvent::Move: Place(); break;
        case QEvent::FontChange:
            m_pList->setFont(m_pCombo->font());
            Refit();
            break;
        case QEvent::EnabledChange: m_pList->setEnabled(m_pCombo->isEnabled()); break;
        case QEvent::ShowToParent:
        // isHidden asks whether the box itself was hidden, not whether it can be seen now, so the
        // list is right even while the parent window isn't shown.
        case QEvent::HideToParent: m_pList->setVisible(!m_pCombo->isHidden()); break;
        default: break;
        }
        return false;
    }

private:
    // The min covers a rectangle lower than the closed height: the box then keeps the given height
    // and the list gets none.
    void Shrink() { m_pCombo->resize(m_pCombo->width(), std::min(ClosedHeight(m_pCombo), m_nFullHeight)); }
    void Place() {
        if (!m_pList) return;
        const QRect box = m_pCombo->geometry();
        // QRect's bottom is the last row inside the box, so + 1 is the first row below it.
        m_pList->setGeometry(box.x(), box.bottom() + 1, box.width(), std::max(0, m_nFullHeight - box.height()));
    }

    // Choosing the row that is already current changes no index and so emits no
    // currentIndexChanged; ShowCurrent is therefore called directly. setCurrentIndex doesn't emit
    // activated, so that is done here, and it is what sends CBN_SELCHANGE to the parent.
    void Choose(int row) {
        m_pCombo->setCurrentIndex(row);
        ShowCurrent();
        emit m_pCombo->activated(row);
        emit m_pCombo->textActivated(m_pCombo->itemText(row));
    }

    QComboBox* m_pCombo;
    QPointer<QListView> m_pList;
    int m_nFullHeight = 0;
};

// Changes the items or the current item for the program: the box's signals
// stay quiet, and a simple combo box's list shows the outcome.
struct ComboChange : Quiet {
    explicit ComboChange(QComboBox* c) : Quiet(c), combo(c) {}
    // The destructor of a derived struct runs before that of its base, so the list is updated
    // while the Quiet part is still in force. Methods that change the box declare one of these
    // first and leave the rest to the end of the scope.
    ~ComboChange() {
        if (SimpleComboList* list = SimpleComboList::Of(combo)) list->ShowCurrent();
    }
    QComboBox* combo;
};
}  // namespace

BOOL CComboBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create(nullptr, nullptr, style, rect, parent, id);
}

// Builds the box for the style: owner-drawn or not, editable or not, with or without a list that
// stays open. The signals used are the ones Qt emits for the user's actions, so a selection or
// text set by the program sends no notification.
QWidget* CComboBox::CreateWidget(QWidget* parent) {
    const DWORD ownerDraw = m_dwStyle & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE);
    NativeWidget<QComboBox>* c =
        ownerDraw ? new stitchora::win::OwnerDrawCombo(this, parent) : new NativeWidget<QComboBox>(parent);
    if (ownerDraw)
        c->setItemDelegate(
            new stitchora::win::OwnerDrawDelegate(this, ODT_COMBOBOX, (ownerDraw & CBS_OWNERDRAWVARIABLE) != 0, c));
    m_pDelivery = c;
    c->setFocusPolicy(Qt::NoFocus);
    // The low two bits choose between simple, drop-down and drop-down list. The first two have an
    // edit field, which needs its own connection and its own focus filter.
    const DWORD kind = m_dwStyle & 3;
    c->setEditable(kind == CBS_SIMPLE || kind == CBS_DROPDOWN);
    c->setInsertPolicy(QComboBox::NoInsert);
    QObject::connect(c, &QComboBox::activated, c, [this](int) { NotifyParent(CBN_SELCHANGE); });
    if (c->isEditable()) {
        QObject::connect(c->lineEdit(), &QLineEdit::textEdited, c, [this] { NotifyParent(CBN_EDITCHANGE); });
        c->lineEdit()->installEventFilter(new stitchora::win::PressTakesFocus(this, c->lineEdit()));
    }
    // A combo box's rectangle holds its dropped list too; the box itself
    // keeps its closed height, whatever rectangle it is given. A simple one
    // shows its list there all the time.
    if (kind == CBS_SIMPLE && parent) new SimpleComboList(c);
    else new ClosedComboFilter(c);
    return c;
}

// Returns the index the new item got. With CBS_SORT that is the place after all items that compare
// lower or equal, ignoring case: "pear" added to "apple" and "Pear" lands at 2. The search assumes
// the items are already in order.
int CComboBox::AddString(LPCTSTR s) {
    QComboBox* c = Combo(m_pWidget);
    if (!c) return CB_ERR;
    ComboChange q(c);
    int at = c->count();
    if (m_dwStyle & CBS_SORT) {
        at = 0;
        while (at < c->count() && QString::compare(c->itemText(at), Q(s), Qt::CaseInsensitive) <= 0) ++at;
    }
    c->insertItem(at, Q(s));
    // Qt makes the first item of an empty box the current one. A drop-down list is to stay without
    // a selection until one is set, so that is undone.
    if (c->count() == 1 && !c->isEditable()) c->setCurrentIndex(-1);
    return at;
}

// A negative index appends, one past the count is an error, and CBS_SORT plays no part. The
// selection stays on the same item: with 2 selected, inserting at 1 makes it 3, and no selection
// stays none.
int CComboBox::InsertString(int nIndex, LPCTSTR s) {
    QComboBox* c = Combo(m_pWidget);
    if (!c || nIndex > c->count()) return CB_ERR;
    ComboChange q(c);
    const int at = nIndex < 0 ? c->count() : nIndex;
    const int cur = c->currentIndex();
    c->insertItem(at, Q(s));
    c->setCurrentIndex(cur < 0 ? -1 : cur >= at ? cur + 1 : cur);
    return at;
}

// Returns how many items are left, not the index.
int CComboBox::DeleteString(UINT nIndex) {
    QComboBox* c = Combo(m_pWidget);
    if (!c || static_cast<int>(nIndex) >= c->count()) return CB_ERR;
    ComboChange q(c);
    c->removeItem(static_cast<int>(nIndex));
    return c->count();
}

void CComboBox::ResetContent() {
    if (QComboBox* c = Combo(m_pWidget)) {
        ComboChange q(c);
        c->clear();
    }
}

int CComboBox::GetCount() const { return Combo(m_pWidget) ? Combo(m_pWidget)->count() : 0; }
int CComboBox::GetCurSel() const { return Combo(m_pWidget) ? Combo(m_pWidget)->currentIndex() : CB_ERR; }

// An index out of range clears the selection and still returns CB_ERR, so passing -1 to clear it
// reports an error by design.
int CComboBox::SetCurSel(int nSelect) {
    QComboBox* c = Combo(m_pWidget);
    if (!c) return CB_ERR;
    ComboChange q(c);
    if (nSelect < 0 || nSelect >= c->count()) {
        c->setCurrentIndex(-1);
        return CB_ERR;
    }
    c->setCurrentIndex(nSelect);
    return nSelect;
}

// Returns the text's length; on an error r is left as it was.
int CComboBox::GetLBText(int i, CString& r) const {
    QComboBox* c = Combo(m_pWidget);
    if (!c || i < 0 || i >= c->count()) return CB_ERR;
    r = C(c->itemText(i));
    return r.GetLength();
}

int CComboBox::GetLBTextLen(int i) const {
    CString s;
    return GetLBText(i, s) == CB_ERR ? CB_ERR : s.GetLength();
}

// Looks for an item that starts with s, ignoring case, from the item after the given one and round
// past the end. With 4 items, after = 2 tries 3, 0, 1, 2, and after = -1 begins at 0. An empty box
// never enters the loop, so there is no division by zero.
int CComboBox::FindString(int after, LPCTSTR s) const {
    QComboBox* c = Combo(m_pWidget);
    if (!c) return CB_ERR;
    const int n = c->count();
    for (int k = 1; k <= n; ++k) {
        const int i = (after + k + n) % n;
        if (c->itemText(i).startsWith(Q(s), Qt::CaseInsensitive)) return i;
    }
    return CB_ERR;
}

// Goes round like FindString, but the whole text has to match; case is still ignored.
int CComboBox::FindStringExact(int after, LPCTSTR s) const {
    QComboBox* c = Combo(m_pWidget);
    if (!c) return CB_ERR;
    const int n = c->count();
    for (int k = 1; k <= n; ++k) {
        const int i = (after + k + n) % n;
        if (c->itemText(i).compare(Q(s), Qt::CaseInsensitive) == 0) return i;
    }
    return CB_ERR;
}

// Matches by the beginning of the text. If nothing is found, the selection stays as it was.
int CComboBox::SelectString(int after, LPCTSTR s) {
    const int i = FindString(after, s);
    if (i != CB_ERR) SetCurSel(i);
    return i;
}

// On an error this returns CB_ERR cast to DWORD_PTR, which looks the same as stored data of -1. An
// item whose data was never set gives 0.
DWORD_PTR CComboBox::GetItemData(int i) const {
    QComboBox* c = Combo(m_pWidget);
    if (!c || i < 0 || i >= c->count()) return static_cast<DWORD_PTR>(CB_ERR);
    return static_cast<DWORD_PTR>(c->itemData(i).toULongLong());
}

int CComboBox::SetItemData(int i, DWORD_PTR data) {
    QComboBox* c = Combo(m_pWidget);
    if (!c || i < 0 || i >= c->count()) return CB_ERR;
    // Kept as a 64-bit number, so a pointer stored as item data comes back whole.
    c->setItemData(i, QVariant::fromValue<qulonglong>(data));
    return 0;
}

// Index -1 is the selection field, whose box grows around it; any other
// index sets every list item (the lists are of fixed-height items).
int CComboBox::SetItemHeight(int nIndex, UINT cy) {
    QComboBox* c = Combo(m_pWidget);
    // Zero is refused because the properties use it to mean that no height was set.
    if (!c || cy == 0 || cy > kMaxItemHeight || nIndex < -1 || (nIndex >= 0 && nIndex >= c->count())) return CB_ERR;
    if (nIndex == -1) {
        c->setProperty(stitchora::win::kFieldHeightProperty, static_cast<int>(cy));
        // A simple box has to share its rectangle out again between the field and the list; the
        // other kinds just take the new closed height.
        if (SimpleComboList* list = SimpleComboList::Of(c)) list->Refit();
        else ClosedComboFilter::Apply(c);
        return 0;
    }
    c->setProperty(stitchora::win::kItemHeightProperty, static_cast<int>(cy));
    // The view keeps its layout until told otherwise, so a new item height needs this to show.
    if (c->view()) c->view()->doItemsLayout();
    return 0;
}

int CComboBox::GetItemHeight(int nIndex) const {
    if (!m_pWidget) return CB_ERR;
    // Index -1 asks for the selection field, any other for the list. Without a height set by the
    // program the answer is the font's height.
    const int set = m_pWidget->property(nIndex == -1 ? stitchora::win::kFieldHeightProperty
                                                      : stitchora::win::kItemHeightProperty)
                        .toInt();
    return set > 0 ? set : m_pWidget->fontMetrics().height();
}

void CComboBox::ShowDropDown(BOOL bShowIt) {
    if (QComboBox* c = Combo(m_pWidget)) {
        if (bShowIt) c->showPopup(); else c->hidePopup();
    }
}

BOOL CComboBox::GetDroppedState() const {
    QComboBox* c = Combo(m_pWidget);
    return c && c->view() && c->view()->isVisible();
}

// Only a box with an edit field can be limited; a drop-down list returns FALSE. Zero or less lifts
// the limit.
BOOL CComboBox::LimitText(int nMaxChars) {
    QComboBox* c = Combo(m_pWidget);
    if (!c || !c->lineEdit()) return FALSE;
    c->lineEdit()->setMaxLength(nMaxChars <= 0 ? 0x7FFFFFFE : nMaxChars);
    return TRUE;
}

// A negative start removes the selection and a negative end means the end of the text. In "hello",
// 1 and -1 select from 1 to 5; 2 and 10 are cut to 2 and 5. An end before the start gives an empty
// selection.
BOOL CComboBox::SetEditSel(int nStartChar, int nEndChar) {
    QComboBox* c = Combo(m_pWidget);
    if (!c || !c->lineEdit()) return FALSE;
    QLineEdit* edit = c->lineEdit();
    const int length = static_cast<int>(edit->text().size());
    if (nStartChar < 0) {
        edit->deselect();
        return TRUE;
    }
    const int start = std::min(nStartChar, length);
    const int end = nEndChar < 0 ? length : std::clamp(nEndChar, start, length);
    edit->setSelection(start, end - start);
    return TRUE;
}

// The start is in the low word and the end in the high word: "ell" selected in "hello" gives
// 0x00040001. With nothing selected, both are the cursor's position.
DWORD CComboBox::GetEditSel() const {
    QComboBox* c = Combo(m_pWidget);
    if (!c || !c->lineEdit()) return 0;
    const QLineEdit* edit = c->lineEdit();
    const int start = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
    const int end = edit->hasSelectedText() ? start + static_cast<int>(edit->selectedText().size()) : start;
    return static_cast<DWORD>(MAKELONG(static_cast<WORD>(start), static_cast<WORD>(end)));
}

LRESULT CComboBox::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    QComboBox* c = Combo(m_pWidget);
    switch (message) {
    case CB_ADDSTRING: return AddString(reinterpret_cast<LPCTSTR>(lParam));
    case CB_INSERTSTRING: return InsertString(static_cast<int>(wParam), reinterpret_cast<LPCTSTR>(lParam));
    case CB_DELETESTRING: return DeleteString(static_cast<UINT>(wParam));
    case CB_RESETCONTENT: ResetContent(); return 0;
    case CB_GETCOUNT: return GetCount();
    case CB_GETCURSEL: return GetCurSel();
    case CB_SETCURSEL: return SetCurSel(static_cast<int>(wParam));
    case CB_GETITEMDATA: return static_cast<LRESULT>(GetItemData(static_cast<int>(wParam)));
    case CB_SETITEMDATA: return SetItemData(static_cast<int>(wParam), static_cast<DWORD_PTR>(lParam));
    case CB_FINDSTRINGEXACT: return FindStringExact(static_cast<int>(wParam), reinterpret_cast<LPCTSTR>(lParam));
    case CB_SELECTSTRING: return SelectString(static_cast<int>(wParam), reinterpret_cast<LPCTSTR>(lParam));
    case CB_SHOWDROPDOWN: ShowDropDown(static_cast<BOOL>(wParam)); return TRUE;
    case CB_GETDROPPEDSTATE: return GetDroppedState();
    case CB_LIMITTEXT: return LimitText(static_cast<int>(wParam));
    case WM_SETTEXT:
        CWnd::DefWindowProc(message, wParam, lParam);
        // The text goes only into an edit field; a drop-down list keeps the selection it has.
        if (c && c->isEditable()) {
            ComboChange q(c);
            c->setEditText(Q(m_strText));
        }
        return TRUE;
    // Length and text come from the widget, not from m_strText, because the user may have typed or
    // chosen since. The length counts UTF-8 bytes, so one accented letter can count as 2.
    case WM_GETTEXTLENGTH: return c ? static_cast<LRESULT>(c->currentText().toUtf8().size()) : 0;
    case WM_GETTEXT: return c ? CopyText(C(c->currentText()), wParam, lParam) : 0;
    case WM_GETDLGCODE: return DLGC_WANTCHARS | DLGC_WANTARROWS;
    case WM_KILLFOCUS:
        // The parent hears that the box was left, as it takes a typed entry
        // then.
        NotifyParent(CBN_KILLFOCUS);
        return CNativeControl::DefWindowProc(message, wParam, lParam);
    default: return CNativeControl::DefWindowProc(message, wParam, lParam);
    }
}

namespace {
// Hands reflected owner-draw messages to the control's own members.
template <class Ctl>
bool ReflectOwnerDraw(Ctl* ctl, UINT message, LPARAM lParam) {
    // Reports whether the message was one of the two, so the callers pass only the others on to
    // the base class.
    if (message == WM_DRAWITEM) ctl->DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
    else if (message == WM_MEASUREITEM) ctl->MeasureItem(reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam));
    else return false;
    return true;
}
}  // namespace

BOOL CComboBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    return ReflectOwnerDraw(this, message, lParam) || CNativeControl::OnChildNotify(message, wParam, lParam, pResult);
}

BOOL CListBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    return ReflectOwnerDraw(this, message, lParam) || CNativeControl::OnChildNotify(message, wParam, lParam, pResult);
}

// ------------------------------------------------------------ CListBox

namespace {
QListWidget* List(QWidget* w) { return qobject_cast<QListWidget*>(w); }
}  // namespace

BOOL CListBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create(nullptr, nullptr, style, rect, parent, id);
}

// Owner-drawn lists get a delegate that takes part in the drawing. LBS_NOTIFY is tested when
// something happens, not here, so a later change of the style takes effect.
QWidget* CListBox::CreateWidget(QWidget* parent) {
    auto* l = new NativeWidget<QListWidget>(parent);
    if (const DWORD ownerDraw = m_dwStyle & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) {
        l->setItemDelegate(
            new stitchora::win::OwnerDrawDelegate(this, ODT_LISTBOX, (ownerDraw & LBS_OWNERDRAWVARIABLE) != 0, l));
        // With equal heights Qt can measure one item for all; variable ones have to be measured
        // each.
        l->setUniformItemSizes(!(ownerDraw & LBS_OWNERDRAWVARIABLE));
    }
    m_pDelivery = l;
    l->setFocusPolicy(Qt::NoFocus);
    // If both styles are set, LBS_MULTIPLESEL wins.
    l->setSelectionMode((m_dwStyle & LBS_MULTIPLESEL) ? QAbstractItemView::MultiSelection
                        : (m_dwStyle & LBS_EXTENDEDSEL) ? QAbstractItemView::ExtendedSelection
                                                        : QAbstractItemView::SingleSelection);
    QObject::connect(l, &QListWidget::itemSelectionChanged, l, [this] {
        if (m_dwStyle & LBS_NOTIFY) NotifyParent(LBN_SELCHANGE);
    });
    QObject::connect(l, &QListWidget::itemDoubleClicked, l, [this] {
        if (m_dwStyle & LBS_NOTIFY) NotifyParent(LBN_DBLCLK);
    });
    // Its page, not the box, receives the presses.
    l->viewport()->installEventFilter(new stitchora::win::PressTakesFocus(this, l->viewport()));
    return l;
}

// Sorts like the combo box's AddString: after equal texts, ignoring case. The item is appended
// when LBS_SORT is missing.
int CListBox::AddString(LPCTSTR s) {
    QListWidget* l = List(m_pWidget);
    if (!l) return LB_ERR;
    Quiet q(l);
    int at = l->count();
    if (m_dwStyle & LBS_SORT) {
        at = 0;
        while (at < l->count() && QString::compare(l->item(at)->text(), Q(s), Qt::CaseInsensitive) <= 0) ++at;
    }
    l->insertItem(at, Q(s));
    return at;
}

// Puts the item where asked, even in a sorted list; a negative index appends.
int CListBox::InsertString(int nIndex, LPCTSTR s) {
    QListWidget* l = List(m_pWidget);
    if (!l || nIndex > l->count()) return LB_ERR;
    Quiet q(l);
    const int at = nIndex < 0 ? l->count() : nIndex;
    l->insertItem(at, Q(s));
    return at;
}

int CListBox::DeleteString(UINT nIndex) {
    QListWidget* l = List(m_pWidget);
    if (!l || static_cast<int>(nIndex) >= l->count()) return LB_ERR;
    Quiet q(l);
    // takeItem hands the item over to the caller, so it has to be deleted here.
    delete l->takeItem(static_cast<int>(nIndex));
    return l->count();
}

void CListBox::ResetContent() {
    if (QListWidget* l = List(m_pWidget)) {
        Quiet q(l);
        l->clear();
    }
}

int CListBox::GetCount() const { return List(m_pWidget) ? List(m_pWidget)->count() : 0; }

// Asks for the selected items, not for Qt's current row, as a row can be current without being
// selected.
int CListBox::GetCurSel() const {
    QListWidget* l = List(m_pWidget);
    if (!l) return LB_ERR;
    const auto sel = l->selectedItems();
    return sel.isEmpty() ? LB_ERR : l->row(sel.front());
}

int CListBox::SetCurSel(int nSelect) {
    QListWidget* l = List(m_pWidget);
    if (!l) return LB_ERR;
    Quiet q(l);
    // The selection model emits signals of its own, so it is silenced as well as the list.
    Quiet qs(l->selectionModel());
    // Cleared before the index is checked, so -1 removes the selection and returns LB_ERR, like
    // the combo box.
    l->clearSelection();
    if (nSelect < 0 || nSelect >= l->count()) return LB_ERR;
    l->setCurrentRow(nSelect);
    // Whether setCurrentRow selects the row depends on the selection mode, so it is also selected
    // directly.
    l->item(nSelect)->setSelected(true);
    return nSelect;
}

int CListBox::GetSel(int i) const {
    QListWidget* l = List(m_pWidget);
    if (!l || i < 0 || i >= l->count()) return LB_ERR;
    return l->item(i)->isSelected() ? 1 : 0;
}

int CListBox::SetSel(int i, BOOL bSelect) {
    QListWidget* l = List(m_pWidget);
    if (!l) return LB_ERR;
    Quiet q(l);
    // Index -1 selects or clears all the items at once.
    if (i == -1) {
        for (int k = 0; k < l->count(); ++k) l->item(k)->setSelected(bSelect);
        return 0;
    }
    if (i < 0 || i >= l->count()) return LB_ERR;
    l->item(i)->setSelected(bSelect);
    return 0;
}

int CListBox::GetSelCount() const {
    QListWidget* l = List(m_pWidget);
    return l ? static_cast<int>(l->selectedItems().size()) : LB_ERR;
}

int CListBox::GetText(int i, CString& r) const {
    QListWidget* l = List(m_pWidget);
    if (!l || i < 0 || i >= l->count()) return LB_ERR;
    r = C(l->item(i)->text());
    return r.GetLength();
}

int CListBox::GetTextLen(int i) const {
    CString s;
    return GetText(i, s) == LB_ERR ? LB_ERR : s.GetLength();
}

// Starts after the given item and goes round, trying that item last; from -1 it starts at the top.
// An empty list returns LB_ERR without entering the loop.
int CListBox::FindStringExact(int after, LPCTSTR s) const {
    QListWidget* l = List(m_pWidget);
    if (!l) return LB_ERR;
    const int n = l->count();
    for (int k = 1; k <= n; ++k) {
        const int i = (after + k + n) % n;
        if (l->item(i)->text().compare(Q(s), Qt::CaseInsensitive) == 0) return i;
    }
    return LB_ERR;
}

// Unlike FindStringExact, this accepts an item that merely starts with s. A miss leaves the
// selection alone.
int CListBox::SelectString(int after, LPCTSTR s) {
    QListWidget* l = List(m_pWidget);
    if (!l) return LB_ERR;
    const int n = l->count();
    for (int k = 1; k <= n; ++k) {
        const int i = (after + k + n) % n;
        if (l->item(i)->text().startsWith(Q(s), Qt::CaseInsensitive)) return SetCurSel(i);
    }
    return LB_ERR;
}

// An error gives LB_ERR as a DWORD_PTR, so callers that store -1 as data can't tell the two apart.
DWORD_PTR CListBox::GetItemData(int i) const {
    QListWidget* l = List(m_pWidget);
    if (!l || i < 0 || i >= l->count()) return static_cast<DWORD_PTR>(LB_ERR);
    return static_cast<DWORD_PTR>(l->item(i)->data(Qt::UserRole).toULongLong());
}

int CListBox::SetItemData(int i, DWORD_PTR data) {
    QListWidget* l = List(m_pWidget);
    if (!l || i < 0 || i >= l->count()) return LB_ERR;
    l->item(i)->setData(Qt::UserRole, QVariant::fromValue<qulonglong>(data));
    return 0;
}

LRESULT CListBox::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case LB_ADDSTRING: return AddString(reinterpret_cast<LPCTSTR>(lParam));
    case LB_INSERTSTRING: return InsertString(static_cast<int>(wParam), reinterpret_cast<LPCTSTR>(lParam));
    case LB_DELETESTRING: return DeleteString(static_cast<UINT>(wParam));
    case LB_RESETCONTENT: ResetContent(); return 0;
    case LB_GETCOUNT: return GetCount();
    case LB_GETCURSEL: return GetCurSel();
    case LB_SETCURSEL: return SetCurSel(static_cast<int>(wParam));
    case LB_GETSEL: return GetSel(static_cast<int>(wParam));
    // This message has its parameters the other way round from its neighbours: the index is in
    // lParam and the flag in wParam.
    case LB_SETSEL: return SetSel(static_cast<int>(lParam), static_cast<BOOL>(wParam));
    case LB_GETITEMDATA: return static_cast<LRESULT>(GetItemData(static_cast<int>(wParam)));
    case LB_SETITEMDATA: return SetItemData(static_cast<int>(wParam), static_cast<DWORD_PTR>(lParam));
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    default: return CNativeControl::DefWindowProc(message, wParam, lParam);
    }
}

// ------------------------------------------------------------ CScrollBar

BOOL CScrollBar::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create(nullptr, nullptr, style, rect, parent, id);
}

// Turns Qt's slider actions into WM_VSCROLL or WM_HSCROLL codes. Qt only proposes a move; the
// owner decides by calling SetScrollPos in its handler.
QWidget* CScrollBar::CreateWidget(QWidget* parent) {
    auto* s = new NativeWidget<QScrollBar>(Vertical() ? Qt::Vertical : Qt::Horizontal, parent);
    m_pDelivery = s;
    s->setFocusPolicy(Qt::NoFocus);
    // Starts with nothing to scroll until the program sets a range.
    s->setRange(0, 0);
    QObject::connect(s, &QAbstractSlider::actionTriggered, s, [this, s](int action) {
        UINT code = SB_ENDSCROLL;
        switch (action) {
        case QAbstractSlider::SliderSingleStepAdd: code = SB_LINEDOWN; break;
        case QAbstractSlider::SliderSingleStepSub: code = SB_LINEUP; break;
        case QAbstractSlider::SliderPageStepAdd: code = SB_PAGEDOWN; break;
        case QAbstractSlider::SliderPageStepSub: code = SB_PAGEUP; break;
        case QAbstractSlider::SliderToMinimum: code = SB_TOP; break;
        case QAbstractSlider::SliderToMaximum: code = SB_BOTTOM; break;
        case QAbstractSlider::SliderMove: code = SB_THUMBTRACK; break;
        default: return;
        }
        // When actionTriggered is emitted, Qt has already moved the slider position but not the
        // value. With value 10 and a page of 5, tracked is 15 and kept is 10. The message carries
        // the proposed position in 16 bits.
        const int tracked = s->sliderPosition();
        const int kept = s->value();
        if (m_pParent)
            m_pParent->SendMessage(Vertical() ? WM_VSCROLL : WM_HSCROLL, MAKELONG(static_cast<WORD>(code), static_cast<WORD>(tracked)),
                                   reinterpret_cast<LPARAM>(m_hWnd));
        // The owner moves the thumb with SetScrollPos; otherwise it stays.
        if (code != SB_THUMBTRACK) s->setSliderPosition(s->value() == kept ? kept : s->value());
    });
    // Ends a drag: the final position first, then SB_ENDSCROLL.
    QObject::connect(s, &QAbstractSlider::sliderReleased, s, [this, s] {
        if (!m_pParent) return;
        const UINT msg = Vertical() ? WM_VSCROLL : WM_HSCROLL;
        m_pParent->SendMessage(msg, MAKELONG(static_cast<WORD>(SB_THUMBPOSITION), static_cast<WORD>(s->sliderPosition())),
                               reinterpret_cast<LPARAM>(m_hWnd));
        m_pParent->SendMessage(msg, SB_ENDSCROLL, reinterpret_cast<LPARAM>(m_hWnd));
    });
    return s;
}

int CScrollBar::GetScrollPos() const {
    auto* s = qobject_cast<QScrollBar*>(m_pWidget);
    return s ? s->value() : 0;
}

// Returns the previous position. Qt limits the new one to the range, and the blocked signals keep
// the call from looking like a scroll by the user.
int CScrollBar::SetScrollPos(int nPos, BOOL) {
    auto* s = qobject_cast<QScrollBar*>(m_pWidget);
    if (!s) return 0;
    const int old = s->value();
    Quiet q(s);
    s->setValue(nPos);
    return old;
}

// A Windows scroll range includes the last page, while Qt's maximum is the highest position the
// thumb can reach. The page less one is therefore added back: a Qt maximum of 90 with a page of 10
// gives 99.
void CScrollBar::GetScrollRange(LPINT lpMin, LPINT lpMax) const {
    auto* s = qobject_cast<QScrollBar*>(m_pWidget);
    if (lpMin) *lpMin = s ? s->minimum() : 0;
    if (lpMax) *lpMax = s ? s->maximum() + s->pageStep() - (s->pageStep() > 0 ? 1 : 0) : 0;
}

void CScrollBar::SetScrollRange(int nMin, int nMax, BOOL) {
    auto* s = qobject_cast<QScrollBar*>(m_pWidget);
    if (!s) return;
    Quiet q(s);
    // The reverse of GetScrollRange: 0 to 99 with a page of 10 gives Qt the maximum 90. A page
    // larger than the range would push it below nMin, hence the outer max.
    s->setRange(nMin, std::max(nMin, nMax - std::max(0, s->pageStep() - 1)));
}

void CScrollBar::SetPageSize(UINT nPage) {
    auto* s = qobject_cast<QScrollBar*>(m_pWidget);
    if (!s) return;
    int lo = 0, hi = 0;
    // The range must be read before the page changes, because the old page is part of the sum.
    // Going from a page of 10 to 20 with a range of 0 to 99, hi is 99 and Qt's maximum drops from
    // 90 to 80.
    GetScrollRange(&lo, &hi);
    Quiet q(s);
    s->setPageStep(static_cast<int>(nPage));
    s->setRange(lo, std::max(lo, hi - std::max(0, static_cast<int>(nPage) - 1)));
}
