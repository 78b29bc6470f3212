// Changes of the screen's size reach a window as WM_DISPLAYCHANGE (colour
// depth in wParam, width and height in the low and high word of lParam).
#pragma once

class CWnd;

namespace stitchora::win {

// From now on, while the window exists, every change of the primary
// screen's size is sent to it.
void WatchDisplayChanges(CWnd* target);

}  // namespace stitchora::win
