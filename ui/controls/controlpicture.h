// Pictures that dialogs paint for their controls: the colour buttons and
// previews are drawn into a fresh bitmap of the control's client size and
// then shown on it.
#pragma once
#include <functional>

#include "platform/gdi/gdiobj.h"

class CDC;
class CWnd;

// Draws through draw(dc, width, height) into a new picture and shows it on
// the control (a bitmap button or picture static); picture, which the
// control showed before, is replaced only then. Nothing for a control
// without a window or size.
void PaintControlPicture(CWnd* control, CBitmap& picture, const std::function<void(CDC&, int, int)>& draw);
// The same with a picture of the given size, drawn on a memory device
// context compatible with the screen and handed to the picture static
// with STM_SETIMAGE.
void PaintControlPicture(CWnd* control, CBitmap& picture, int width, int height,
                         const std::function<void(CDC&, int, int)>& draw);

// The colour-button face: light grey, the colour framed in black from
// (4, 4) to (width - 30, height - 4) and a black drop-down triangle.
void PaintColorButton(CWnd* button, CBitmap& picture, COLORREF colour);
