// The colour facts and the pictures of the design in the active window that
// the pages showing a design's pattern share: how many colour blocks it has,
// its highest colour shown, and the design drawn whole, up to a colour
// change or with one colour standing out.
#pragma once
#include "platform/base/rect.h"
#include "platform/base/wintypes.h"

class CBitmap;
class CDC;
class CDrawingView;

// The number of colour blocks of the view's design (a design of two or more
// stitches) and 1 + the highest colour whose display mark is set; 0 and 1
// without a view. The stitch cursor ends where it stood.
void GetDesignColorCounts(CDrawingView* view, int& highestColor, int& stepCount);
// The same for the main frame's active drawing view.
void GetDesignColorCounts(int& highestColor, int& stepCount);

// How a pattern picture shows the design.
enum class PatternMode { Whole = 0, AtColourChange = 1, OneColour = 2 };

// Draws the view's design into bitmap (compatible with dc, the rectangle's
// size): whole as its preview, or as the view shows it with the stitch
// cursor on colour change `number` (counted from the first stitch), or with
// colour `number` (1 to 99) alone in its own colour and the others dimmed.
// The view's cursor, printing flag and colour display come back as they
// were. 0 when nothing was drawn.
int RenderPatternPicture(CDrawingView* view, PatternMode mode, int number, const RECT& rect, CBitmap& bitmap,
                         CDC* dc, COLORREF background);
