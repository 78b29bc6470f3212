// Input made for the whole desktop, as if the user moved the pointer,
// pressed its buttons or typed: the digitizer drives the system pointer
// with it where its positions are not meant for the program's own view.
#pragma once
#include <memory>

#include "platform/base/wintypes.h"

namespace stitchora::win {

class CInputInjector {
public:
    static constexpr int kLeft = 1;
    static constexpr int kRight = 2;
    static constexpr int kMiddle = 3;

    virtual ~CInputInjector() = default;
    // Absolute coordinates 0..65535 spanning the screen.
    virtual bool MoveTo(int x, int y) = 0;
    virtual bool Button(int button, bool down) = 0;
    // VK_BACK, VK_DELETE, VK_RETURN, VK_SHIFT, VK_TAB or VK_ESCAPE.
    virtual bool Key(UINT vk, bool down) = 0;
};

// An injector on its own connection to the X11 display (null: $DISPLAY)
// through the XTest extension; null when the display cannot be opened or
// has no XTest.
std::unique_ptr<CInputInjector> OpenXTestInjector(const char* display = nullptr);

// The program's injector, opened at its first use; null without an X11
// display.
CInputInjector* DesktopInputInjector();

// Whether a key is held down on the desktop's keyboard now, asked of the
// X11 display ($DISPLAY) on a connection of its own, whatever input the
// program has still to handle: Esc, Backspace, Delete, Enter, Shift, Tab and
// the numeric keypad's plus and minus (Windows virtual-key codes). known is
// false for another key or without a display.
bool KeyDownOnDesktop(UINT vk, bool& known);

// The pixel of an absolute coordinate 0..65535 on an axis of extent pixels,
// rounded to the nearest and kept on the screen.
int AbsoluteToPixel(int absolute, int extent);

}  // namespace stitchora::win
