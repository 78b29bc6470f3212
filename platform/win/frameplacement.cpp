#include "platform/win/frameplacement.h"

#include <QEvent>
#include <QWindowStateChangeEvent>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <algorithm>

namespace stitchora::win {

QRect FitFrameInside(const QRect& frame, const QRect& client, const QRect& area, const QSize& minimum) {
    if (area.isEmpty()) return client;
    const int left = client.left() - frame.left(), top = client.top() - frame.top();
    const int right = frame.right() - client.right(), bottom = frame.bottom() - client.bottom();
    const int width = std::max(std::min(frame.width(), area.width()), minimum.width() + left + right);
    const int height = std::max(std::min(frame.height(), area.height()), minimum.height() + top + bottom);
    // Moved in by the least amount; a frame larger than the area keeps its
    // top-left corner inside it.
    const int x = std::max(area.left(), std::min(frame.left(), area.right() + 1 - width));
    const int y = std::max(area.top(), std::min(frame.top(), area.bottom() + 1 - height));
    return QRect(x + left, y + top, width - left - right, height - top - bottom);
}

namespace {

// Watches one top-level window for the moments its frame is fitted. The
// window manager tells the new state, the new geometry and the decoration
// that goes with the state apart, in any order: the window is fitted once
// they have come to rest, and again after each geometry the window manager
// gives in answer, until it stands inside.
class RestoredFrameFit : public QObject {
public:
    explicit RestoredFrameFit(QWidget* window) : QObject(window), m_window(window) {
        m_rest.setSingleShot(true);
        m_rest.setInterval(kRestMs);
        QObject::connect(&m_rest, &QTimer::timeout, this, [this] { Fit(); });
        window->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* e) override {
        if (watched != m_window) return false;
        switch (e->type()) {
        case QEvent::Show:
            if (!m_shown) {
                m_shown = true;
                Begin();
            }
            break;
        case QEvent::WindowStateChange:
            if (static_cast<QWindowStateChangeEvent*>(e)->oldState() & (Qt::WindowMaximized | Qt::WindowFullScreen))
                Begin();
            break;
        case QEvent::Move:
        case QEvent::Resize: break;
        default: return false;
        }
        if (m_pending) m_rest.start();
        return false;
    }

private:
    void Begin() {
        m_pending = true;
        m_fits = 0;
    }
    void Fit() {
        QWidget* w = m_window;
        if (!m_pending || !w || !w->isVisible()) return;
        if (w->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized)) return;
        QScreen* screen = w->screen();
        if (!screen) return;
        const QRect frame = w->frameGeometry(), client = w->geometry();
        const QRect area = screen->availableGeometry();
        // A window manager that will not have the window inside is not
        // asked for ever.
        if (area.contains(frame) || ++m_fits > kMostFits) {
            m_pending = false;
            return;
        }
        const QRect fitted = FitFrameInside(frame, client, area, w->minimumSize());
        if (fitted != client) w->setGeometry(fitted);
    }

    static constexpr int kRestMs = 150;  // quiet time that ends a change of state
    static constexpr int kMostFits = 3;  // geometries asked for after one change
    QPointer<QWidget> m_window;
    QTimer m_rest;
    bool m_shown = false;
    bool m_pending = false;
    int m_fits = 0;
};

}  // namespace

void KeepRestoredFrameInside(QWidget* window) {
    if (window && window->isWindow()) new RestoredFrameFit(window);
}

}  // namespace stitchora::win
