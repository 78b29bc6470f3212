// Internals of the controls whose widget is a Qt control (Qt types allowed;
// never included by callers of the layer).
#pragma once
#include <QEvent>
#include <QWidget>

namespace stitchora::win {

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

// Buttons take a click anywhere in their rectangle, as the system's do.
template <class W>
class NativeButton : public NativeWidget<W> {
public:
    using NativeWidget<W>::NativeWidget;

protected:
    bool hitButton(const QPoint& p) const override { return this->rect().contains(p); }
};

}  // namespace stitchora::win
