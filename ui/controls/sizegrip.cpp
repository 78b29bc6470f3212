/*
 * Sizes the grip square from the system's scroll bar metrics and strokes it with pens made from
 * the current system colours on each call, so no colour is kept between paints.
 */
#include "ui/controls/sizegrip.h"

#include <algorithm>

#include "platform/gdi/dc.h"
#include "platform/gdi/gdiobj.h"
#include "platform/win/sysinfo.h"

namespace {
constexpr int kGripStep = 4;
}  // namespace

CRect SizeGripRect(int cx, int cy) {
    return CRect(cx - GetSystemMetrics(SM_CXVSCROLL), cy - GetSystemMetrics(SM_CYHSCROLL), cx, cy);
}

void DrawSizeGrip(CDC& dc, const CRect& square) {
    CPen light(PS_SOLID, 1, GetSysColor(COLOR_BTNHIGHLIGHT));
    CPen shadow(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
    CPen* old = dc.SelectObject(&shadow);
    const int size = std::min(square.Width(), square.Height());
    for (int k = kGripStep; k < size; k += kGripStep) {
        for (int line = 0; line < 2; ++line) {
            dc.SelectObject(line == 0 ? &light : &shadow);
            const int d = k - line;
            dc.MoveTo(square.right - d, square.bottom);
            dc.LineTo(square.right, square.bottom - d);
        }
    }
    // The local pens must be out of the DC before they are destroyed.
    dc.SelectObject(old);
}
