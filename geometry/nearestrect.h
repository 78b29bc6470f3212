// The closest points of two rectangles.
#pragma once
#include "platform/base/rect.h"

// The closest pair of points of two rectangles, pa on a and pb on b; along
// an axis where their ranges overlap both take the rounded middle of the
// overlap. Answers their distance.
double NearestRectPoints(const RECT* a, const RECT* b, POINT* pa, POINT* pb);
