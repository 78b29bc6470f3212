/*
 * Connects one window to the geometry signal of the screen that is primary at the time of the call
 * and forwards each change as WM_DISPLAYCHANGE.
 */
#include "platform/win/displaywatch.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "platform/win/cwnd.h"
#include "platform/win/winmsg.h"

namespace stitchora::win {

void WatchDisplayChanges(CWnd* target) {
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!target || !screen || !target->Widget()) return;
    const auto alive = target->AliveFlag();
    // The window's widget is the connection's context: it ends with it.
    QObject::connect(screen, &QScreen::geometryChanged, target->Widget(), [target, alive, screen](const QRect& geometry) {
        if (!alive || !*alive || !target->GetSafeHwnd()) return;
        // Both sizes are masked to 16 bits so that neither spills into the other word: 1920 by
        // 1080 becomes 1080 << 16 | 1920.
        const LPARAM size = static_cast<LPARAM>((static_cast<unsigned>(geometry.height()) & 0xFFFFu) << 16 |
                                                (static_cast<unsigned>(geometry.width()) & 0xFFFFu));
        target->SendMessage(WM_DISPLAYCHANGE, static_cast<WPARAM>(screen->depth()), size);
    });
}

}  // namespace stitchora::win
