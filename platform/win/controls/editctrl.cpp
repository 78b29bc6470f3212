// Edits: single-line ones are a QLineEdit, multi-line and rich edits a
// QTextEdit. The program sees the text of a multi-line edit with CR LF line
// breaks and counts both characters in positions, as the system's edit
// does; the widget keeps one LF.
#include <QEvent>
#include <QLineEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <algorithm>
#include <cctype>

#include "platform/win/controls/controls.h"
#include "platform/win/controls/commctrl.h"
#include "platform/win/controls/nativectl.h"
#include "platform/win/controls/richedit.h"

using stitchora::win::C;
using stitchora::win::CopyText;
using stitchora::win::NativeWidget;
using stitchora::win::PressTakesFocus;
using stitchora::win::Q;
using stitchora::win::Quiet;

IMPLEMENT_DYNAMIC(CEdit, CNativeControl)

namespace {
// A limit of 0, or one above this value, becomes this one, so that it still fits the int that
// setMaxLength takes.
constexpr int kNoLimit = 0x7FFFFFFE;

// The text must hold bare LFs, as the widget's does: a CR LF already in it would come out as CR CR
// LF.
QString ToWindowsBreaks(QString s) { return s.replace(QLatin1Char('\n'), QLatin1String("\r\n")); }
// The pairs are replaced first, so that a CR LF ends as one LF. With the lone CRs first, "a\r\nb"
// would get two breaks.
QString FromWindowsBreaks(QString s) {
    return s.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

// Positions: the program's (CR LF counts two) and the widget's.
int ToWidgetPos(const QString& text, int pos) {
    // win counts as the program does while i walks the widget's text. For "ab\ncd" and pos 4, win
    // goes 0, 1, 2, 4 and the answer is 3, the "c". A pos of 3, between CR and LF, gives 3 too, so
    // the caret never lands inside a break. A negative pos gives 0.
    int win = 0;
    for (int i = 0; i < text.size(); ++i) {
        if (win >= pos) return i;
        win += text[i] == QLatin1Char('\n') ? 2 : 1;
    }
    // A position past the last character means the end of the text.
    return static_cast<int>(text.size());
}
int ToProgramPos(const QString& text, int pos) {
    // Clamped first, as left() with a negative count would return the whole string and count its
    // breaks. For "ab\ncd" position 3 becomes 3 + 1 = 4.
    pos = std::clamp(pos, 0, static_cast<int>(text.size()));
    return pos + static_cast<int>(text.left(pos).count(QLatin1Char('\n')));
}

// The system's edit keeps its selection, only hidden, while another window
// has the focus, so that a command chosen from a button or a menu replaces
// it; a line edit drops it when it loses the focus. The selection is kept
// here from the loss of the focus until the focus comes back or the text
// or selection is set.
constexpr const char* kHiddenSelection = "stitchoraHiddenSelection";

// The selection is stored as a property of the widget and not in the filter, so that SetSel,
// GetSel and ReplaceSel can reach it from the widget alone.
class KeepSelectionFilter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override {
        auto* edit = qobject_cast<QLineEdit*>(o);
        // A filter runs before the widget handles the event, so the selection is still there to be
        // read. The point holds the start in x and the length in y, not the end. An invalid
        // variant means that nothing is kept.
        if (edit && e->type() == QEvent::FocusOut)
            edit->setProperty(kHiddenSelection, edit->hasSelectedText()
                                                    ? QVariant(QPoint(edit->selectionStart(), edit->selectionLength()))
                                                    : QVariant());
        else if (edit && e->type() == QEvent::FocusIn)
            edit->setProperty(kHiddenSelection, QVariant());
        // The event is only watched; true would keep it from the widget.
        return false;
    }
};

// Selects the kept selection again, when there is one.
void RestoreHiddenSelection(QLineEdit* e) {
    const QVariant kept = e->property(kHiddenSelection);
    if (!kept.isValid()) return;
    // Cleared before it is used, so that one loss of focus restores the selection once.
    e->setProperty(kHiddenSelection, QVariant());
    const QPoint sel = kept.toPoint();
    // The text may have become shorter meanwhile: a start of 2 with a length of 3 needs at least 5
    // characters, else nothing is selected.
    if (sel.x() + sel.y() <= e->text().size()) e->setSelection(sel.x(), sel.y());
}
}  // namespace

BOOL CEdit::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create(nullptr, nullptr, style, rect, parent, id);
}

QWidget* CEdit::CreateWidget(QWidget* parent) {
    if (MultiLine()) {
        auto* e = new NativeWidget<QTextEdit>(parent);
        m_pDelivery = e;
        // Qt itself gives the widget no focus on a click or Tab.
        e->setFocusPolicy(Qt::NoFocus);
        e->setAcceptRichText(false);
        e->setLineWrapMode((m_dwStyle & ES_AUTOHSCROLL) ? QTextEdit::NoWrap : QTextEdit::WidgetWidth);
        e->setPlainText(FromWindowsBreaks(Q(m_strText)));
        e->setReadOnly(m_dwStyle & ES_READONLY);
        // Connected after the first text is set, so that filling the new widget sends the parent
        // nothing. With e as the context the connection ends with the widget.
        QObject::connect(e, &QTextEdit::textChanged, e, [this] { NotifyChange(); });
        // Its page, not the box, receives the presses.
        e->viewport()->installEventFilter(new PressTakesFocus(this, e->viewport()));
        return e;
    }
    auto* e = new NativeWidget<QLineEdit>(parent);
    m_pDelivery = e;
    e->setFocusPolicy(Qt::NoFocus);
    e->setText(Q(m_strText));
    // A text set by the program shows from its first character, caret at
    // the start, as a native edit does; Qt would scroll to its end, so a
    // value wider than the box (100.00 in a narrow percentage edit) read as
    // its tail ("00.00").
    e->setCursorPosition(0);
    e->setReadOnly(m_dwStyle & ES_READONLY);
    if (m_dwStyle & ES_PASSWORD) e->setEchoMode(QLineEdit::Password);
    e->setAlignment((m_dwStyle & ES_RIGHT) ? Qt::AlignRight : (m_dwStyle & ES_CENTER) ? Qt::AlignHCenter : Qt::AlignLeft);
    // The widget is the filter's parent and deletes it.
    e->installEventFilter(new KeepSelectionFilter(e));
    // textEdited, unlike textChanged, is not raised by setText, so WM_SETTEXT calls NotifyChange
    // itself.
    QObject::connect(e, &QLineEdit::textEdited, e, [this] { NotifyChange(); });
    return e;
}

void CEdit::NotifyChange() {
    if (!m_bNotifyChange) return;
    // As the system's edit: the update before the change.
    const auto alive = m_pAlive;
    NotifyParent(EN_UPDATE);
    // The parent may destroy this edit while it handles the update. The flag is read through a
    // local copy, as the members can't be touched after that.
    if (*alive) NotifyParent(EN_CHANGE);
}

// The widget is asked, and not m_strText, so that typed text is included. Without a widget the
// text is empty.
CString CEdit::Text() const {
    if (auto* e = qobject_cast<QLineEdit*>(m_pWidget)) return C(e->text());
    if (auto* b = qobject_cast<QTextEdit*>(m_pWidget)) return C(ToWindowsBreaks(b->toPlainText()));
    return CString();
}

// Positions are the program's, start is the anchor and end the caret. A negative start removes the
// selection, a negative end means the end of the text, so (0, -1) selects all of it.
void CEdit::SetSel(int start, int end, BOOL) {
    if (auto* b = qobject_cast<QTextEdit*>(m_pWidget)) {
        const QString text = b->toPlainText();
        QTextCursor c = b->textCursor();
        if (start < 0) {
            c.clearSelection();
        } else {
            const int len = static_cast<int>(text.size());
            // In "ab\r\ncd" the program's 4 to 6 is the widget's 3 to 5, the "cd".
            const int from = ToWidgetPos(text, start);
            const int to = end < 0 ? len : ToWidgetPos(text, end);
            c.setPosition(from);
            c.setPosition(to, QTextCursor::KeepAnchor);
        }
        b->setTextCursor(c);
        return;
    }
    auto* e = qobject_cast<QLineEdit*>(m_pWidget);
    if (!e) return;
    // A selection set by the program replaces the kept one; otherwise ReplaceSel would bring the
    // old one back and overwrite the wrong characters.
    e->setProperty(kHiddenSelection, QVariant());
    const int len = static_cast<int>(e->text().size());
    if (start < 0) {  // -1 removes the selection
        e->deselect();
        return;
    }
    if (end < 0 || end > len) end = len;
    start = std::min(start, len);
    e->setSelection(start, end - start);
    if (end < start) e->setCursorPosition(end);
}

// For a line edit the order matters: the live selection first, then the one kept while the focus
// is elsewhere, and last the caret as an empty range. Without a widget both ends are 0.
void CEdit::GetSel(int& start, int& end) const {
    start = end = 0;
    if (auto* b = qobject_cast<QTextEdit*>(m_pWidget)) {
        const QString text = b->toPlainText();
        const QTextCursor c = b->textCursor();
        start = ToProgramPos(text, c.selectionStart());
        end = ToProgramPos(text, c.selectionEnd());
        return;
    }
    auto* e = qobject_cast<QLineEdit*>(m_pWidget);
    if (!e) return;
    if (e->hasSelectedText()) {
        start = e->selectionStart();
        end = e->selectionEnd();
    } else if (const QVariant kept = e->property(kHiddenSelection); kept.isValid()) {
        start = kept.toPoint().x();
        end = start + kept.toPoint().y();
    } else {
        start = end = e->cursorPosition();
    }
}

DWORD CEdit::GetSel() const {
    int s = 0, e = 0;
    GetSel(s, e);
    // Start in the low word, end in the high one: 2 to 5 gives 0x00050002. Positions above 65535
    // don't fit here and need the form with two ints.
    return static_cast<DWORD>(MAKELONG(static_cast<WORD>(s), static_cast<WORD>(e)));
}

void CEdit::ReplaceSel(LPCTSTR text, BOOL) {
    if (auto* b = qobject_cast<QTextEdit*>(m_pWidget)) {
        Quiet q(b);
        b->textCursor().insertText(FromWindowsBreaks(Q(text)));
    } else if (auto* e = qobject_cast<QLineEdit*>(m_pWidget)) {
        Quiet q(e);
        // Has to come before insert, which replaces what is selected; a button that sends the text
        // has usually taken the focus from the edit.
        RestoreHiddenSelection(e);
        e->insert(Q(text));
    } else {
        return;
    }
    // The parent hears of the replacement after it is complete. Without a widget the method has
    // returned before this.
    NotifyChange();
}

void CEdit::SetLimitText(UINT nMax) {
    // A QTextEdit has no maximum length, so for a multi-line edit the number is just remembered
    // here and checked in WM_KEYDOWN and WM_CHAR.
    m_nLimit = nMax;
    if (auto* e = qobject_cast<QLineEdit*>(m_pWidget))
        e->setMaxLength(nMax == 0 ? kNoLimit : static_cast<int>(std::min<UINT>(nMax, kNoLimit)));
}

UINT CEdit::GetLimitText() const {
    if (auto* e = qobject_cast<QLineEdit*>(m_pWidget)) return static_cast<UINT>(e->maxLength());
    return m_nLimit ? m_nLimit : static_cast<UINT>(kNoLimit);
}

BOOL CEdit::SetReadOnly(BOOL bReadOnly) {
    // The style bit is kept in step with the widget, as CreateWidget reads it when the widget is
    // made later.
    if (bReadOnly) m_dwStyle |= ES_READONLY; else m_dwStyle &= ~ES_READONLY;
    if (auto* e = qobject_cast<QLineEdit*>(m_pWidget)) e->setReadOnly(bReadOnly);
    if (auto* b = qobject_cast<QTextEdit*>(m_pWidget)) b->setReadOnly(bReadOnly);
    return TRUE;
}

// Removes the selected text, not the whole text.
void CEdit::Clear() { ReplaceSel(""); }

int CEdit::GetLineCount() const {
    auto* b = qobject_cast<QTextEdit*>(m_pWidget);
    // Blocks are the lines between breaks; a line wrapped at the widget's edge still counts as
    // one. LineFromChar, LineIndex and LineLength number lines in the same way.
    return b ? b->document()->blockCount() : 1;
}

int CEdit::LineFromChar(int nIndex) const {
    auto* b = qobject_cast<QTextEdit*>(m_pWidget);
    if (!b) return 0;
    const QString text = b->toPlainText();
    // A negative index asks for the line where the selection starts, or the caret's when nothing
    // is selected.
    const int pos = nIndex < 0 ? b->textCursor().selectionStart() : ToWidgetPos(text, nIndex);
    return b->document()->findBlock(pos).blockNumber();
}

int CEdit::LineIndex(int nLine) const {
    auto* b = qobject_cast<QTextEdit*>(m_pWidget);
    if (!b) return nLine <= 0 ? 0 : -1;
    if (nLine < 0) nLine = LineFromChar(-1);
    const QTextBlock block = b->document()->findBlockByNumber(nLine);
    return block.isValid() ? ToProgramPos(b->toPlainText(), block.position()) : -1;
}

int CEdit::LineLength(int nLine) const {
    auto* b = qobject_cast<QTextEdit*>(m_pWidget);
    if (!b) return static_cast<int>(Text().GetLength());
    const QTextBlock block = b->document()->findBlockByNumber(nLine < 0 ? LineFromChar(-1) : nLine);
    // A block's length counts its separator, so "ab" has 3 and gives 2.
    return block.isValid() ? static_cast<int>(block.length()) - 1 : 0;
}

// Cases that return have handled the message; those that break pass it on to the base class,
// WM_CHAR with a changed wParam at times.
LRESULT CEdit::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SETTEXT:
        // The base call comes first, as the widget is then filled from m_strText.
        CWnd::DefWindowProc(message, wParam, lParam);
        if (auto* e = qobject_cast<QLineEdit*>(m_pWidget)) {
            Quiet q(e);
            e->setProperty(kHiddenSelection, QVariant());
            e->setText(Q(m_strText));
            e->setCursorPosition(0);
        } else if (auto* b = qobject_cast<QTextEdit*>(m_pWidget)) {
            Quiet q(b);
            // The character format is read before the text is replaced and merged back over all of
            // it. Moving the cursor to the start afterwards also drops the selection made for
            // that.
            const QTextCharFormat format = b->currentCharFormat();
            b->setPlainText(FromWindowsBreaks(Q(m_strText)));
            b->selectAll();
            b->mergeCurrentCharFormat(format);
            b->moveCursor(QTextCursor::Start);
        }
        NotifyChange();
        return TRUE;
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(Text().GetLength());
    case WM_GETTEXT: return CopyText(Text(), wParam, lParam);
    case WM_GETDLGCODE:
        // A dialog leaves Enter to the edit only when it is multi-line and wants returns as well;
        // both bits must be set.
        return DLGC_HASSETSEL | DLGC_WANTCHARS | DLGC_WANTARROWS |
               ((m_dwStyle & (ES_MULTILINE | ES_WANTRETURN)) == (ES_MULTILINE | ES_WANTRETURN) ? DLGC_WANTALLKEYS : 0);
    case EM_SETSEL: SetSel(static_cast<int>(wParam), static_cast<int>(lParam)); return 0;
    case EM_GETSEL: return static_cast<LRESULT>(GetSel());
    case EM_REPLACESEL: ReplaceSel(reinterpret_cast<LPCTSTR>(lParam)); return 0;
    case EM_LIMITTEXT: SetLimitText(static_cast<UINT>(wParam)); return 0;
    case EM_SETREADONLY: return SetReadOnly(static_cast<BOOL>(wParam));
    case WM_ENABLE:
        // The arrows of its spin grey and light up with the edit.
        if (CWnd* spin = FindUpDown()) spin->Invalidate();
        break;
    case WM_KEYDOWN:
        // A spin that has this edit as its buddy and handles arrow keys takes Up and Down in the
        // edit's place.
        if (wParam == VK_UP || wParam == VK_DOWN)
            if (CWnd* spin = FindUpDown(); spin && (spin->GetStyle() & UDS_ARROWKEYS))
                return spin->SendMessage(message, wParam, lParam);
        // Enter adds CR LF, two characters by the program's count. With a limit of 10 it passes at
        // a length of 8 and is refused at 9.
        if (wParam == VK_RETURN && MultiLine() && m_nLimit && Q(Text()).size() + 2 > static_cast<qsizetype>(m_nLimit)) {
            MessageBeep(0);
            return 0;
        }
        break;
    case WM_CHAR:
        // Codes below 0x20 pass, so that Backspace still works in a number edit.
        if ((m_dwStyle & ES_NUMBER) && wParam >= 0x20 && (wParam < '0' || wParam > '9')) {
            MessageBeep(0);
            return 0;
        }
        if (MultiLine() && m_nLimit && wParam >= 0x20 && Q(Text()).size() >= static_cast<qsizetype>(m_nLimit)) {
            MessageBeep(0);
            return 0;
        }
        // Codes from 0x80 up keep their case.
        if (m_dwStyle & (ES_UPPERCASE | ES_LOWERCASE) && wParam < 0x80) {
            const int c = static_cast<int>(wParam);
            wParam = static_cast<WPARAM>((m_dwStyle & ES_UPPERCASE) ? std::toupper(c) : std::tolower(c));
        }
        break;
    case WM_KILLFOCUS:
        // The parent hears of it, as bars and dialogs take an edited value
        // when the edit is left.
        NotifyParent(EN_KILLFOCUS);
        break;
    default: break;
    }
    return CNativeControl::DefWindowProc(message, wParam, lParam);
}

CWnd* CEdit::FindUpDown() const {
    CWnd* parent = GetParent();
    if (!parent) return nullptr;
    // The link is held by the spin and not by the edit, so the parent's children are searched for
    // a spin whose buddy is this edit.
    for (CWnd* w : parent->GetChildWindows())
        if (auto* spin = dynamic_cast<CSpinButtonCtrl*>(w); spin && spin->GetBuddy() == this) return spin;
    return nullptr;
}
