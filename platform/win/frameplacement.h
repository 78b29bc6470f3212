// The frame of a main window on the screen: where the desktop's window
// manager adds a title bar and borders around the window's client area,
// the window as a whole (title bar included) belongs inside the screen's
// available area whenever it is shown normal, so that it can be grabbed by
// its title and moved.
#pragma once

#include <QRect>
#include <QSize>

class QWidget;

namespace stitchora::win {

// From now on, each time the top-level window is first shown in its normal
// state or comes back to it from maximised or full screen, its frame is
// made to fit inside the available area of its screen. A window the user
// moves later is left where it is put.
void KeepRestoredFrameInside(QWidget* window);

// The client rectangle that puts the frame inside the area. frame and
// client are the window's present frame and client rectangles on the
// screen (their difference is the decoration); the frame keeps its size
// where it fits, is made smaller where it is larger than the area (never
// below the client's minimum size), then keeps its place or is moved in
// by the least amount. A frame that cannot fit keeps its top-left corner,
// and so its title bar, inside the area.
QRect FitFrameInside(const QRect& frame, const QRect& client, const QRect& area, const QSize& minimum);

}  // namespace stitchora::win
