// Drawing a list of objects into a bitmap, scaled to fit and centred: the
// thumbnails of the colour-sort and object-list windows.
#pragma once
#include "platform/base/rect.h"
#include "platform/base/wintypes.h"

class CBitmap;
class CDC;
class CObList;
class CObject;

// Pixels per design unit that fit the extent into width x height. An
// extent without width (or height) is fitted by the other axis alone, a
// single point is drawn at scale 1.
double FitScale(int width, int height, const RECT& extent);

// Creates a bitmap compatible with dc of the rectangle's size, fills it
// with the background and draws every object of the list into the fit box
// (a fit side below 1: the smaller side of the rectangle, less 10 above 20).
// Mode 1 draws the objects in their own colours; modes 0 and 2 draw the
// highlighted object (mode 0) or the objects of the type (mode 2) with the
// first pen colour and the others with the second. 0 without dc or when the
// bitmap cannot be made.
int RenderObjectsToBitmap(const CObList& objects, CBitmap& bitmap, int left, int top, int right, int bottom, CDC* dc,
                          int fitWidth, int fitHeight, const CObject* highlighted, int mode, COLORREF background,
                          COLORREF pen1, COLORREF pen2, int flag, int type);
