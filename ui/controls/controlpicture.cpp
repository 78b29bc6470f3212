/*
 * Paints a control's picture off screen and hands it to the control. PaintControlPicture lets the
 * caller's function draw into a fresh bitmap, copies the result into the caller's picture and sets
 * that on a static control or a button. PaintColorButton uses it for a colour swatch with a
 * drop-down triangle.
 */
#include "ui/controls/controlpicture.h"

#include "platform/gdi/dc.h"
#include "platform/win/controls/controls.h"
#include "platform/win/windc.h"

namespace {
constexpr COLORREF kButtonFace = RGB(191, 191, 191);
constexpr int kSwatchInset = 4;
constexpr int kSwatchRightGap = 30;
constexpr int kTriangleLeft = 20;   // first line from width - 20 ...
constexpr int kTriangleRight = 10;  // ... to width - 10
constexpr int kTriangleLines = 5;
}  // namespace

void PaintControlPicture(CWnd* control, CBitmap& picture, const std::function<void(CDC&, int, int)>& draw) {
    if (!control || !control->GetSafeHwnd()) return;
    CRect rc;
    control->GetClientRect(&rc);
    PaintControlPicture(control, picture, rc.Width(), rc.Height(), draw);
}

void PaintControlPicture(CWnd* control, CBitmap& picture, int w, int h,
                         const std::function<void(CDC&, int, int)>& draw) {
    if (!control || !control->GetSafeHwnd() || w <= 0 || h <= 0) return;
    CClientDC screen(control);
    CDC dc;
    dc.CreateCompatibleDC(&screen);
    CBitmap fresh;
    fresh.CreateCompatibleBitmap(&screen, w, h);
    {
        // The inner block ends the selection, so fresh is out of the device context before its
        // image is copied.
        CSelectGuard<CBitmap> sel(&dc, &fresh);
        draw(dc, w, h);
    }
    picture.DeleteObject();
    picture.CreateFromImage(*fresh.Image());
    // The control is given the caller's picture, not the local bitmap, which ends with this call.
    if (dynamic_cast<CStatic*>(control)) control->SendMessage(STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(&picture));
    else if (auto* b = dynamic_cast<CButton*>(control)) b->SetBitmap(&picture);
}

void PaintColorButton(CWnd* button, CBitmap& picture, COLORREF colour) {
    PaintControlPicture(button, picture, [colour](CDC& dc, int w, int h) {
        dc.FillSolidRect(0, 0, w, h, kButtonFace);
        // A button of 100 x 30 gets a swatch from (4, 4) to (70, 26), with the triangle in the gap
        // to its right.
        const CRect swatch(kSwatchInset, kSwatchInset, w - kSwatchRightGap, h - kSwatchInset);
        dc.FillSolidRect(&swatch, colour);
        CBrush black(RGB(0, 0, 0));
        dc.FrameRect(&swatch, &black);
        CPen pen(PS_SOLID, 1, RGB(0, 0, 0));
        CSelectGuard<CPen> penSel(&dc, &pen);
        const int cy = h / 2;
        // Each line starts one pixel further right and ends one further left: lengths 10, 8, 6, 4
        // and 2 make a triangle pointing down.
        for (int i = 0; i < kTriangleLines; ++i) {
            dc.MoveTo(w - kTriangleLeft + i, cy - 3 + i);
            dc.LineTo(w - kTriangleRight - i, cy - 3 + i);
        }
    });
}
