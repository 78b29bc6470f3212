// Internals shared by the window layer's sources (Qt types allowed here;
// never included by callers of the layer).
#pragma once
#include <QCursor>
#include <QObject>
#include "platform/win/cwnd.h"

class QMenu;
class QMenuBar;
class QKeyEvent;
class CFrameWnd;

struct HCURSOR__ {
    QCursor cursor;
    UINT id = 0;
    qreal scale = 0;  // the device pixel ratio a drawn cursor was made for
};

namespace stitchora::win {

// The Qt input event being delivered as messages right now (nullptr for
// messages sent by the program).
QEvent* CurrentInputEvent();

// Whether an event is a message the program posted to one of its windows
// (PostMessage).
bool IsPostedMessage(const QEvent* e);

// Windows virtual key of a Qt key event (0 when it has none).
UINT VirtualKeyOf(const QKeyEvent* e);

// Makes sure the program-wide input filter (held keys, accelerators) runs.
void EnsureInputFilter();

// The Qt menu for a popup; item actions send WM_COMMAND to pOwner (or
// report the id through chosen when it is not null).
QMenu* BuildQMenu(CMenu* pMenu, CWnd* pOwner, QWidget* parent, UINT* chosen);
// Fills a menu bar from a menu; popups update their items from pFrame's
// command routing before they open.
void FillMenuBar(QMenuBar* bar, CMenu* pMenu, CFrameWnd* pFrame);

}  // namespace stitchora::win
