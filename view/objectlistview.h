// Window-side helpers of object lists: integer window fields and the small
// thumbnails of object lists shown in dialogs.
#pragma once
#include "foundation/viewmapping.h"
#include "platform/base/rect.h"
#include "platform/base/wintypes.h"

class CBitmap;
class CDC;
class CObList;
class CStatic;
class CWnd;

// atoi of the window text; 0 without a window.
int GetWindowInt(const CWnd* wnd);
// Sets the window text to the decimal value.
void SetWindowInt(CWnd* wnd, int value);

// How a thumbnail is drawn: cell size, highlighted object or type, colours.
struct ThumbnailStyle {
    int cellWidth = 0;
    int cellHeight = 0;
    POSITION highlighted = nullptr;  // colour mode 0
    int colourMode = 1;              // 0 by position, 1 the objects' own pens, 2 by type
    COLORREF background = 0;
    COLORREF highlight = 0;
    COLORREF normal = 0;
    int displayFlags = 0;
    int highlightedType = -1;  // colour mode 2
};

// The mapping that fits the list's bounds into the cell centred in the
// window rectangle. A cell size below 1 becomes the window's smaller side
// (less 10 above 20); cellWidth/cellHeight are updated.
ViewMapping ComputeThumbnailMapping(const CObList& list, const RECT& window, int& cellWidth, int& cellHeight);

// Draws the list scaled to fit into a new W x H bitmap; 0 without a
// reference device context.
int RenderObjectListThumbnail(const CObList& list, CBitmap* bitmap, const RECT& window, CDC* refDC,
                              const ThumbnailStyle& style);
// Renders with the control's window rectangle and shows the bitmap in it.
int ShowObjectListThumbnail(const CObList& list, CStatic* control, CBitmap* bitmap, CDC* refDC,
                            const ThumbnailStyle& style);
// A window point of a thumbnail back in design units, with the same fit.
void ThumbnailPointToDesign(const POINT& in, POINT& out, const CObList& list, const RECT& window, int cellWidth,
                            int cellHeight);
void ThumbnailPointFromWindow(const POINT& in, POINT& out, const CObList& list, const CWnd* wnd, int cellWidth,
                              int cellHeight);
