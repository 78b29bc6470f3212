#include "platform/win/keystate.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>
#include <QWidget>
#include <array>
#include <memory>
#include <vector>

#include "platform/win/cwnd.h"
#include "platform/win/dialogs/dialog.h"
#include "platform/win/docview.h"
#include "platform/win/winapp.h"
#include "platform/win/winprivate.h"

namespace {
std::array<bool, 256> s_held{};
bool s_capsToggle = false;
bool s_scrollToggle = false;
bool s_numToggle = false;
int s_eventMods = -1;  // Qt modifiers of the key press being translated

// While a modal window is up it has the keys: a window outside it (the
// main frame with its accelerators and shortcuts, behind a message box or
// a dialog) sees none of them, as no click reaches it either.
bool OutsideModalWindow(const CWnd* w) {
    const QWidget* modal = QApplication::activeModalWidget();
    if (!modal) return false;
    for (const QWidget* x = w ? w->Widget() : nullptr; x; x = x->parentWidget())
        if (x == modal) return false;
    return true;
}

struct HotKey {
    CWnd* wnd;
    std::shared_ptr<const bool> alive;
    int id;
    UINT mods;
    UINT vk;
};
std::vector<HotKey>& HotKeys() {
    static std::vector<HotKey> v;
    return v;
}

// A key that a field taking typed text uses (a character, moving and
// selecting in the text, its own Ctrl+A, Ctrl+C, Ctrl+V, Delete ...)
// belongs to the field: no frame around it takes the key as a shortcut.
// The field says so as it does for Qt's own shortcuts.
bool TextFieldUsesKey(QObject* obj, const QKeyEvent* ke) {
    auto* w = qobject_cast<QWidget*>(obj);
    if (!w) return false;
    bool typing = false;
    if (auto* line = qobject_cast<QLineEdit*>(w)) typing = !line->isReadOnly();
    else if (auto* combo = qobject_cast<QComboBox*>(w)) typing = combo->isEditable();
    else if (auto* spin = qobject_cast<QAbstractSpinBox*>(w)) typing = !spin->isReadOnly();
    else if (auto* text = qobject_cast<QTextEdit*>(w)) typing = !text->isReadOnly();
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(w)) typing = !plain->isReadOnly();
    if (!typing) return false;
    QKeyEvent probe(QEvent::ShortcutOverride, ke->key(), ke->modifiers(), ke->text(), ke->isAutoRepeat());
    probe.ignore();
    QCoreApplication::sendEvent(w, &probe);
    return probe.isAccepted();
}

// A key typed into the open list of a drop-down box belongs to the list:
// no window around the box sees it, as none does while the desktop's own
// list is down. The list closes itself on Esc and Enter before the key
// press arrives, so the window it was typed into (the list, hidden or not)
// says whose key it is.
bool TypedIntoDropDownList(QObject* obj) {
    auto* w = qobject_cast<QWidget*>(obj);
    QWidget* list = w ? w->window() : nullptr;
    return list && list->windowType() == Qt::Popup && qobject_cast<QComboBox*>(list->parentWidget());
}

// Sends WM_HOTKEY for a registered combination; true when one matched.
bool DispatchHotKey(UINT vk, Qt::KeyboardModifiers m) {
    UINT mods = 0;
    if (m & Qt::AltModifier) mods |= MOD_ALT;
    if (m & Qt::ControlModifier) mods |= MOD_CONTROL;
    if (m & Qt::ShiftModifier) mods |= MOD_SHIFT;
    for (const HotKey& h : HotKeys()) {
        if (h.vk != vk || h.mods != mods || !*h.alive || !h.wnd->GetSafeHwnd()) continue;
        if (OutsideModalWindow(h.wnd)) return false;
        CWnd* w = h.wnd;
        w->SendMessage(WM_HOTKEY, static_cast<WPARAM>(h.id), MAKELONG(static_cast<WORD>(mods), static_cast<WORD>(vk)));
        return true;
    }
    return false;
}
}  // namespace

BOOL RegisterHotKey(CWnd* pWnd, int id, UINT fsModifiers, UINT vk) {
    if (!pWnd || vk == 0 || vk > 0xFE || (fsModifiers & ~(MOD_ALT | MOD_CONTROL | MOD_SHIFT))) return FALSE;
    auto& v = HotKeys();
    for (size_t i = 0; i < v.size();) {
        if (!*v[i].alive) { v.erase(v.begin() + static_cast<long>(i)); continue; }
        if ((v[i].wnd == pWnd && v[i].id == id) || (v[i].vk == vk && v[i].mods == fsModifiers)) return FALSE;
        ++i;
    }
    v.push_back({pWnd, pWnd->AliveFlag(), id, fsModifiers, vk});
    return TRUE;
}

BOOL UnregisterHotKey(CWnd* pWnd, int id) {
    auto& v = HotKeys();
    for (size_t i = 0; i < v.size(); ++i)
        if (v[i].wnd == pWnd && v[i].id == id && *v[i].alive) {
            v.erase(v.begin() + static_cast<long>(i));
            return TRUE;
        }
    return FALSE;
}

namespace stitchora::win {

void NoteKeyDown(UINT vk) {
    if (vk >= 256) return;
    // A lock key flips on its press (not on the repeats of a held key).
    if (!s_held[vk]) {
        if (vk == VK_CAPITAL) s_capsToggle = !s_capsToggle;
        if (vk == VK_SCROLL) s_scrollToggle = !s_scrollToggle;
        if (vk == VK_NUMLOCK) s_numToggle = !s_numToggle;
    }
    s_held[vk] = true;
}

void NoteKeyUp(UINT vk) {
    if (vk < 256) s_held[vk] = false;
}

bool IsKeyHeld(UINT vk) { return vk < 256 && s_held[vk]; }

void SetKeyToggle(UINT vk, bool on) {
    if (vk == VK_CAPITAL) s_capsToggle = on;
    if (vk == VK_SCROLL) s_scrollToggle = on;
    if (vk == VK_NUMLOCK) s_numToggle = on;
}

void ResetKeyTable() { s_held.fill(false); }

void GetModifierState(bool& shift, bool& ctrl, bool& alt) {
    if (s_eventMods >= 0) {
        shift = (s_eventMods & Qt::ShiftModifier) != 0;
        ctrl = (s_eventMods & Qt::ControlModifier) != 0;
        alt = (s_eventMods & Qt::AltModifier) != 0;
        return;
    }
    shift = IsKeyHeld(VK_SHIFT);
    ctrl = IsKeyHeld(VK_CONTROL);
    alt = IsKeyHeld(VK_MENU);
}

UINT VirtualKeyOf(const QKeyEvent* e) {
    const int k = e->key();
    const bool keypad = (e->modifiers() & Qt::KeypadModifier) != 0;
    if (keypad) {
        if (k >= Qt::Key_0 && k <= Qt::Key_9) return VK_NUMPAD0 + static_cast<UINT>(k - Qt::Key_0);
        switch (k) {
        case Qt::Key_Asterisk: return VK_MULTIPLY;
        case Qt::Key_Plus: return VK_ADD;
        case Qt::Key_Minus: return VK_SUBTRACT;
        case Qt::Key_Period: return VK_DECIMAL;
        case Qt::Key_Slash: return VK_DIVIDE;
        default: break;
        }
    }
    if (k >= Qt::Key_A && k <= Qt::Key_Z) return 'A' + static_cast<UINT>(k - Qt::Key_A);
    if (k >= Qt::Key_0 && k <= Qt::Key_9) return '0' + static_cast<UINT>(k - Qt::Key_0);
    if (k >= Qt::Key_F1 && k <= Qt::Key_F24) return VK_F1 + static_cast<UINT>(k - Qt::Key_F1);
    switch (k) {
    case Qt::Key_Shift: return VK_SHIFT;
    case Qt::Key_Control: return VK_CONTROL;
    case Qt::Key_Alt: return VK_MENU;
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_Return:
    case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return VK_TAB;
    case Qt::Key_Backspace: return VK_BACK;
    case Qt::Key_Space: return VK_SPACE;
    case Qt::Key_PageUp: return VK_PRIOR;
    case Qt::Key_PageDown: return VK_NEXT;
    case Qt::Key_End: return VK_END;
    case Qt::Key_Home: return VK_HOME;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_Insert: return VK_INSERT;
    case Qt::Key_Delete: return VK_DELETE;
    case Qt::Key_Pause: return VK_PAUSE;
    case Qt::Key_Print: return VK_SNAPSHOT;
    case Qt::Key_CapsLock: return VK_CAPITAL;
    case Qt::Key_NumLock: return VK_NUMLOCK;
    case Qt::Key_ScrollLock: return VK_SCROLL;
    case Qt::Key_Clear: return VK_CLEAR;
    case Qt::Key_Help: return VK_HELP;
    case Qt::Key_Semicolon: case Qt::Key_Colon: return VK_OEM_1;
    case Qt::Key_Equal: case Qt::Key_Plus: return VK_OEM_PLUS;
    case Qt::Key_Comma: case Qt::Key_Less: return VK_OEM_COMMA;
    case Qt::Key_Minus: case Qt::Key_Underscore: return VK_OEM_MINUS;
    case Qt::Key_Period: case Qt::Key_Greater: return VK_OEM_PERIOD;
    case Qt::Key_Slash: case Qt::Key_Question: return VK_OEM_2;
    case Qt::Key_QuoteLeft: case Qt::Key_AsciiTilde: return VK_OEM_3;
    case Qt::Key_BracketLeft: case Qt::Key_BraceLeft: return VK_OEM_4;
    case Qt::Key_Backslash: case Qt::Key_Bar: return VK_OEM_5;
    case Qt::Key_BracketRight: case Qt::Key_BraceRight: return VK_OEM_6;
    case Qt::Key_Apostrophe: case Qt::Key_QuoteDbl: return VK_OEM_7;
    // Shifted digits of a US layout arrive as their symbols.
    case Qt::Key_Exclam: return '1';
    case Qt::Key_At: return '2';
    case Qt::Key_NumberSign: return '3';
    case Qt::Key_Dollar: return '4';
    case Qt::Key_Percent: return '5';
    case Qt::Key_AsciiCircum: return '6';
    case Qt::Key_Ampersand: return '7';
    case Qt::Key_Asterisk: return '8';
    case Qt::Key_ParenLeft: return '9';
    case Qt::Key_ParenRight: return '0';
    default: return 0;
    }
}

namespace {

// Sees every key and button of the program (also those of Qt's own
// widgets) for the held-key table, and offers key presses and releases to
// the windows' PreTranslateMessage (accelerators) before they are delivered.
class InputFilter : public QObject {
public:
    bool eventFilter(QObject* obj, QEvent* e) override {
        switch (e->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            if (Seen(obj, e)) return false;
            auto* ke = static_cast<QKeyEvent*>(e);
            const UINT vk = VirtualKeyOf(ke);
            if (vk == 0) return false;
            if (e->type() == QEvent::KeyRelease) {
                // Windows repeats key-downs only: a repeat's release is no key-up.
                if (ke->isAutoRepeat()) return false;
                NoteKeyUp(vk);
                if (TypedIntoDropDownList(obj)) return false;
                return Translate(obj, ke, vk, WM_KEYUP, TextFieldUsesKey(obj, ke));
            }
            NoteKeyDown(vk);
            if (TypedIntoDropDownList(obj)) return false;
            const bool fieldKey = TextFieldUsesKey(obj, ke);
            if (!fieldKey && !ke->isAutoRepeat() && DispatchHotKey(vk, ke->modifiers())) return true;
            return Translate(obj, ke, vk, WM_KEYDOWN, fieldKey);
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseButtonRelease: {
            if (Seen(obj, e)) return false;
            const auto b = static_cast<QMouseEvent*>(e)->button();
            const UINT vk = b == Qt::LeftButton ? VK_LBUTTON : b == Qt::RightButton ? VK_RBUTTON
                            : b == Qt::MiddleButton ? VK_MBUTTON : 0;
            if (vk) {
                if (e->type() == QEvent::MouseButtonRelease) NoteKeyUp(vk); else NoteKeyDown(vk);
            }
            return false;
        }
        case QEvent::ApplicationDeactivate:
            // Keys released while another program has the keyboard are never
            // seen; forget them rather than keep them held for ever.
            ResetKeyTable();
            return false;
        default:
            return false;
        }
    }

private:
    // Qt offers an unaccepted event to the parents as well; count it once.
    bool Seen(QObject* obj, QEvent* e) {
        const bool dup = e == m_last && m_lastReceiver && obj != m_lastReceiver &&
                         obj->isWidgetType() && m_lastReceiver->isWidgetType() &&
                         static_cast<QWidget*>(obj)->isAncestorOf(static_cast<QWidget*>(m_lastReceiver.data()));
        m_last = e;
        m_lastReceiver = obj;
        return dup;
    }

    // A key a text field uses goes to the windows up to the frame that
    // holds the field (the field, its box, its bar or dialog), not to the
    // frame's accelerators.
    bool Translate(QObject* obj, QKeyEvent* ke, UINT vk, UINT message, bool fieldKey) {
        if (!obj->isWidgetType()) return false;
        CWnd* w = CWnd::FromWidget(static_cast<QWidget*>(obj));
        if (!w) return false;
        MSG msg{w->m_hWnd, message, vk, 1};
        s_eventMods = static_cast<int>(ke->modifiers());
        bool taken = false;
        // Keys typed into a modal window reach no window behind it (a box
        // Qt makes itself has no window of ours and is found by its owner).
        if (OutsideModalWindow(w)) return false;
        for (CWnd* p = w; p && !taken && !OutsideModalWindow(p); p = p->GetParent()) {
            if (fieldKey && p->IsKindOf(RUNTIME_CLASS(CFrameWnd))) break;
            taken = p->PreTranslateMessage(&msg);
            // A dialog window keeps its keys: the shortcuts of the window
            // that owns it do not act while it has the focus.
            if (p->IsKindOf(RUNTIME_CLASS(CDialog)) && !(p->GetStyle() & WS_CHILD)) break;
        }
        if (!taken && !fieldKey)
            if (CWinApp* app = AfxGetApp()) taken = app->PreTranslateMessage(&msg);
        s_eventMods = -1;
        return taken;
    }

    const QEvent* m_last = nullptr;
    QPointer<QObject> m_lastReceiver;
};

}  // namespace

void EnsureInputFilter() {
    // Owned by the Qt application: a later application gets its own.
    static QPointer<InputFilter> filter;
    if (filter || !qApp) return;
    filter = new InputFilter;
    filter->setParent(qApp);
    qApp->installEventFilter(filter);
}

}  // namespace stitchora::win

SHORT GetKeyState(int nVirtKey) {
    using namespace stitchora::win;
    if (nVirtKey < 0 || nVirtKey >= 256) return 0;
    const UINT vk = static_cast<UINT>(nVirtKey);
    int v = IsKeyHeld(vk) ? 0x8000 : 0;
    if ((vk == VK_CAPITAL && s_capsToggle) || (vk == VK_SCROLL && s_scrollToggle) ||
        (vk == VK_NUMLOCK && s_numToggle))
        v |= 1;
    return static_cast<SHORT>(static_cast<std::uint16_t>(v));
}

SHORT GetAsyncKeyState(int nVirtKey) {
    return static_cast<SHORT>(static_cast<std::uint16_t>(GetKeyState(nVirtKey) & 0x8000));
}
