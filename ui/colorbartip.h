// The tip of the thread-colour bar: the number of the colour cell under the
// pointer, shown half a second after the pointer came onto the cell, 16
// pixels below it; it goes when the pointer leaves the cells. The cells'
// places are the bar's layout, shared with its painting.
#pragma once
#include "platform/base/rect.h"

class CThreadColorBar;
class CTipWnd;

// Cells per column when the bar stands at a side, per row when it lies.
inline constexpr int kColorCellsPerLine = 25;

// The top-left corner of colour cell i in the bar's client area.
CPoint ColorCellOrigin(int i, bool horizontal);
// The colour cell at a client point of the bar, -1 for none.
int ColorCellAt(const CThreadColorBar& bar, CPoint point);
// Gives the bar its tip (once its window exists); the tip lives as long as
// the bar's window.
void AttachColorBarTip(CThreadColorBar* bar);
// The bar's tip, null before it was given one.
CTipWnd* GetColorBarTip(const CThreadColorBar& bar);
