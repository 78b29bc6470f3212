// The full-screen display of the main frame, as the views read it.
#pragma once
#include "platform/base/rect.h"

// Full-screen display is on.
extern int g_bFullScreen;
// It was switched on by the full-screen command (the view's top-left corner
// then leaves and re-enters it).
extern int g_bFullScreenByUser;
// The frame's rectangle while full screen is on; it may lie outside the
// screen so that only the client area is seen.
extern CRect g_rcFullScreen;

// The frame's rectangle that puts the client area (screen coordinates, as
// the frame's window would have it) over the whole screen, one pixel beyond
// each edge on the left and top and two on the right and bottom.
CRect FullScreenRect(const CRect& window, const CRect& client, CSize screen);
