// Whether a point lies inside the region formed by several closed outlines,
// with the even-odd rule: a point inside a hole (an outline inside another)
// is outside.
#pragma once
#include "platform/base/rect.h"

// points holds the flattened outlines one after another; counts[i] is the
// number of points of outline i. False for fewer than 3 points in all or a
// point outside their common bounds (right and bottom edges excluded). The
// test runs on the design coordinates in 64-bit arithmetic, so outlines far
// from the origin or wider than 32767 units need no scaling.
bool PtInsideOutlinePoints(const POINT* points, const int* counts, int outlineCount, int x, int y);
