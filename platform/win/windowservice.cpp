#include "platform/win/windowservice.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QEventLoop>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "platform/win/cwnd.h"
#include "platform/win/inputinjection.h"
#include "platform/win/keystate.h"
#include "platform/win/winprivate.h"

namespace stitchora::win {

namespace {

// What the window system is served with: everything but the person's
// input (kept by the toolkit in its order), the sockets (another start of
// the program, the partner programs) and the timers (the idle work, the
// program's own timers, calls queued for later).
constexpr QEventLoop::ProcessEventsFlags kServiceFlags =
    QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers | QEventLoop::X11ExcludeTimers;
// How often a timed service looks for what the window system sent.
constexpr int kServiceStepMs = 4;
// How often work in progress is shown: often enough to look continuous,
// seldom enough to cost the work little.
constexpr int kShowWorkIntervalMs = 30;

// Keeps back, while a service runs, what the toolkit would otherwise hand
// to the program although it is not the window system's: the messages the
// program posted to its windows and the window manager's requests to close
// a window (the close button of a title bar). They are posted again, in the
// order they came, once the service ends.
class HeldEvents : public QObject {
public:
    bool eventFilter(QObject* receiver, QEvent* e) override {
        const bool close = e->type() == QEvent::Close && receiver->isWindowType();
        if (!close && !IsPostedMessage(e)) return false;
        m_held.push_back({receiver, std::unique_ptr<QEvent>(e->clone())});
        // The window stays open until its request is handled.
        if (close) e->ignore();
        return true;
    }
    void PostAgain() {
        std::vector<Held> held;
        held.swap(m_held);
        for (Held& h : held)
            if (h.receiver) QCoreApplication::postEvent(h.receiver, h.event.release());
    }

private:
    struct Held {
        QPointer<QObject> receiver;
        std::unique_ptr<QEvent> event;
    };
    std::vector<Held> m_held;
};

int s_depth = 0;

// One service, nested or not: the held events go back to the queue when
// the outermost ends.
class ServiceScope {
public:
    ServiceScope() {
        if (!qApp) return;
        m_active = true;
        if (s_depth++ > 0) return;
        m_holder = std::make_unique<HeldEvents>();
        qApp->installEventFilter(m_holder.get());
    }
    ~ServiceScope() {
        if (!m_active || --s_depth > 0) return;
        qApp->removeEventFilter(m_holder.get());
        m_holder->PostAgain();
    }
    ServiceScope(const ServiceScope&) = delete;
    ServiceScope& operator=(const ServiceScope&) = delete;
    bool Active() const { return m_active; }

private:
    std::unique_ptr<HeldEvents> m_holder;
    bool m_active = false;
};

void ServeOnce() { QCoreApplication::processEvents(kServiceFlags); }

void SleepMs(qint64 ms) {
    if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

}  // namespace

void ServeWindowSystem() {
    ServiceScope scope;
    if (scope.Active()) ServeOnce();
}

void ServeWindowSystemFor(int milliseconds) {
    ServiceScope scope;
    if (!scope.Active()) {
        SleepMs(milliseconds);
        return;
    }
    QElapsedTimer t;
    t.start();
    for (;;) {
        ServeOnce();
        const qint64 left = milliseconds - t.elapsed();
        if (left <= 0) break;
        SleepMs(std::min<qint64>(left, kServiceStepMs));
    }
}

void ShowWorkInProgress() {
    static QElapsedTimer shown;
    if (shown.isValid() && shown.elapsed() < kShowWorkIntervalMs) return;
    shown.start();
    CWnd::ShowPaintInProgress();
    ServeWindowSystem();
}

bool KeyHeldNow(int virtualKey) {
    if (virtualKey >= 0 && qApp && QGuiApplication::platformName() == QLatin1String("xcb")) {
        bool known = false;
        const bool down = KeyDownOnDesktop(static_cast<UINT>(virtualKey), known);
        if (known) return down;
    }
    return GetAsyncKeyState(virtualKey) < 0;
}

void PaintShownWindow(CWnd* pWnd, int maxMilliseconds) {
    QWidget* widget = pWnd ? pWnd->Widget() : nullptr;
    if (!widget || !qApp) return;
    QPointer<QWidget> top = widget->window();
    if (!top->isVisible()) return;
    ServiceScope scope;
    QElapsedTimer t;
    t.start();
    // Until the window manager has put the window on the screen and the
    // window system has asked for its picture.
    for (;;) {
        ServeOnce();
        if (!top || !top->isVisible()) return;
        const QWindow* handle = top->windowHandle();
        if ((handle && handle->isExposed()) || t.elapsed() >= maxMilliseconds) break;
        SleepMs(kServiceStepMs);
    }
    // What the first picture left to paint (the layout of the window at
    // the size the window manager gave it) is painted now as well.
    ServeOnce();
}

}  // namespace stitchora::win
