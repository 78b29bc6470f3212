// Internals of the controls whose widget is a Qt control (Qt types allowed;
// never included by callers of the layer).
#pragma once
#include <QEvent>
#include <QObject>
#include <QString>
#include <QWidget>
#include <algorithm>
#include <cstring>
#include <memory>

#include "platform/base/cstring.h"
#include "platform/win/winmsg.h"

class CWnd;

namespace stitchora::win {

inline QString Q(const char* s) { return QString::fromUtf8(s ? s : ""); }
inline CString C(const QString& s) { return CString(s.toUtf8().constData()); }

// Sets a widget's state without its signals passing for the user's doing.
struct Quiet {
    explicit Quiet(QObject* o) : obj(o), was(o ? o->blockSignals(true) : false) {}
    ~Quiet() {
        if (obj) obj->blockSignals(was);
    }
    QObject* obj;
    bool was;
};

inline LRESULT CopyText(const CString& text, WPARAM size, LPARAM buf) {
    if (size == 0 || !buf) return 0;
    const size_t n = std::min<size_t>(size - 1, static_cast<size_t>(text.GetLength()));
    std::memcpy(reinterpret_cast<char*>(buf), text.c_str(), n);
    reinterpret_cast<char*>(buf)[n] = '\0';
    return static_cast<LRESULT>(n);
}

// Gives an event to the widget's own handling, past every event filter:
// the control's default reaction to a message.
class NativeDelivery {
public:
    virtual ~NativeDelivery() = default;
    virtual bool Deliver(QEvent* e) = 0;
};

template <class W>
class NativeWidget : public W, public NativeDelivery {
public:
    using W::W;
    bool Deliver(QEvent* e) override { return W::event(e); }
};

// A press in a part of a control that the toolkit hands to a widget of
// its own, past the control's window (the typing field of a combo box, the
// page of a text box of several lines), gives the control the focus as a
// press on the rest of it does: the part keeps the press (the caret goes
// where it was pressed) and the keys typed next reach the control, not the
// window that had the focus.
class PressTakesFocus : public QObject {
public:
    PressTakesFocus(CWnd* control, QObject* parent);
    bool eventFilter(QObject*, QEvent* e) override;

private:
    CWnd* m_pControl;
    std::shared_ptr<const bool> m_alive;
};

// Buttons take a click anywhere in their rectangle, as the system's do.
template <class W>
class NativeButton : public NativeWidget<W> {
public:
    using NativeWidget<W>::NativeWidget;

protected:
    bool hitButton(const QPoint& p) const override { return this->rect().contains(p); }
};

}  // namespace stitchora::win
