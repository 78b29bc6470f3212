/*
 * Sends typed text to a window as characters and shows the text an input method is still composing
 * in a box at the caret. All of it works on one shared composition: an input method event ends the
 * old one, types the commit and stores the new text, and painting draws it and follows the caret.
 * The owner is a plain pointer, so EndComposition must be called before that window goes away.
 */
#include "platform/win/composition.h"

#include <QApplication>
#include <QFontMetrics>
#include <QInputMethodEvent>
#include <QPainter>
#include <QWidget>

#include <algorithm>

#include "platform/win/cwnd.h"

namespace stitchora::win {

namespace {

constexpr char32_t kDelete = 0x7F;
constexpr int kMinFontPixels = 12;  // the composition stays readable at any zoom
constexpr int kMaxFontPixels = 48;
constexpr int kPadding = 3;
const QColor kFrame(96, 96, 96);

// One composition at a time, as there is one keyboard focus.
struct Composition {
    const CWnd* owner = nullptr;
    QString text;
    int cursor = 0;   // in UTF-16 units of the text
    QRect drawn;      // client pixels, where it was last shown
};
Composition s_composition;

QWidget* ClientOf(const CWnd* wnd) { return wnd ? wnd->ClientWidget() : nullptr; }

QFont CompositionFont(const QRect& caretRect) {
    QFont font = QApplication::font();
    // Three quarters of the caret's height, within the limits: a caret of 20 gives 15 pixels, one
    // of 10 gives 12, and one of 100 gives 48.
    font.setPixelSize(std::clamp(caretRect.height() * 3 / 4, kMinFontPixels, kMaxFontPixels));
    return font;
}

// The box of the composition: beside the caret, standing on the line the
// caret stands on, kept inside the client area.
QRect BoxOf(const QWidget* client, const QString& text, const QRect& caretRect) {
    const QFontMetrics fm(CompositionFont(caretRect));
    const int width = fm.horizontalAdvance(text) + 2 * kPadding + 2;
    const int height = fm.height() + 2 * kPadding;
    // QRect's right() and bottom() are the last pixels inside, so this leaves one free column
    // after the caret and puts both bottom edges on the same row.
    QPoint at = caretRect.isNull() ? QPoint(kPadding, kPadding)
                                   : QPoint(caretRect.right() + 2, caretRect.bottom() + 1 - height);
    if (client) {
        // The outer max wins when the box is wider than the client: 100 - 130 = -30 becomes 0, so
        // the start of the text stays visible.
        at.setX(std::max(0, std::min(at.x(), client->width() - width)));
        at.setY(std::max(0, std::min(at.y(), client->height() - height)));
    }
    return QRect(at, QSize(width, height));
}

void Refresh(const QRect& r) {
    if (QWidget* client = ClientOf(s_composition.owner); client && !r.isNull()) client->update(r);
}

}  // namespace

bool SendTypedText(CWnd* wnd, const QString& text, LPARAM lParam, const WindowAlive& alive) {
    // Converting to UCS-4 joins surrogate pairs, so a character beyond the 16-bit range still goes
    // out as one message.
    for (const char32_t c : text.toUcs4()) {
        if (c == kDelete) continue;
        wnd->SendMessage(WM_CHAR, static_cast<WPARAM>(c), lParam);
        // A handler may have destroyed the window, so this is asked after each message, before wnd
        // is used again.
        if (!alive()) return false;
    }
    return true;
}

void TakeInputMethodEvent(CWnd* wnd, const QInputMethodEvent& event, const QRect& caretRect,
                          const WindowAlive& alive) {
    // The composition goes first: what it became is typed now.
    const QString preedit = event.preeditString();
    // The cursor stands at the end of the text unless the event carries a Cursor attribute.
    int cursor = static_cast<int>(preedit.size());
    for (const QInputMethodEvent::Attribute& a : event.attributes())
        if (a.type == QInputMethodEvent::Cursor) cursor = std::clamp(a.start, 0, static_cast<int>(preedit.size()));
    // The stored owner is passed rather than wnd, so a composition left in another window ends
    // too.
    EndComposition(s_composition.owner);
    // If the window goes while it reads the commit, the return comes before its pointer could be
    // stored as owner.
    if (!event.commitString().isEmpty() && !SendTypedText(wnd, event.commitString(), 1, alive)) return;
    if (preedit.isEmpty()) return;
    s_composition.owner = wnd;
    s_composition.text = preedit;
    s_composition.cursor = cursor;
    s_composition.drawn = BoxOf(ClientOf(wnd), preedit, caretRect);
    Refresh(s_composition.drawn);
}

void DrawCompositionOver(CWnd* wnd, const QRect& dirty, const QRect& caretRect) {
    if (s_composition.owner != wnd || s_composition.text.isEmpty()) return;
    QWidget* client = ClientOf(wnd);
    if (!client) return;
    const QRect box = BoxOf(client, s_composition.text, caretRect);
    // Both the old and the new place need repainting. Recording the new box stops the next paint
    // from asking again while the caret rests.
    if (box != s_composition.drawn) {
        // The caret moved under the composition: it follows.
        client->update(s_composition.drawn);
        client->update(box);
        s_composition.drawn = box;
    }
    if (!dirty.intersects(box)) return;
    QPainter p(client);
    p.setFont(CompositionFont(caretRect));
    p.fillRect(box, Qt::white);
    p.setPen(kFrame);
    // A one-pixel outline reaches one pixel past the rectangle's size, so it is shrunk to stay
    // inside the box that gets refreshed.
    p.drawRect(box.adjusted(0, 0, -1, -1));
    const QFontMetrics fm(p.font());
    const int x = box.left() + kPadding + 1;
    const int baseline = box.top() + kPadding + fm.ascent();
    p.setPen(Qt::black);
    p.drawText(x, baseline, s_composition.text);
    // Underlined, as composed text is, with the input method's cursor.
    const int underline = baseline + std::max(1, fm.descent() / 2);
    p.drawLine(x, underline, x + fm.horizontalAdvance(s_composition.text), underline);
    // The cursor counts UTF-16 units, as QString::left does, so the width of the text before it
    // gives its place.
    const int cursorX = x + fm.horizontalAdvance(s_composition.text.left(s_composition.cursor));
    p.drawLine(cursorX, box.top() + kPadding, cursorX, box.bottom() - kPadding);
}

void EndComposition(const CWnd* wnd) {
    // A null owner means no composition, so a null wnd must be turned away before the comparison.
    if (!wnd || s_composition.owner != wnd) return;
    const QRect drawn = s_composition.drawn;
    // Refresh finds the client through the stored owner, so it has to run before the state is
    // reset.
    Refresh(drawn);
    s_composition = Composition{};
}

CString CompositionText(const CWnd* wnd) {
    if (!wnd || s_composition.owner != wnd) return CString();
    return CString(s_composition.text.toUtf8().toStdString());
}

}  // namespace stitchora::win
