// The XTest injector. Compiled apart from the window layer's batches: the
// X11 headers define macros (None, Bool, Status...) that other files use as
// names.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>
#include <mutex>

#include "platform/win/inputinjection.h"

namespace stitchora::win {

namespace {

constexpr UINT kVkBack = 0x08, kVkTab = 0x09, kVkReturn = 0x0D, kVkShift = 0x10, kVkEscape = 0x1B,
               kVkDelete = 0x2E, kVkAdd = 0x6B, kVkSubtract = 0x6D;

KeySym KeySymOfVirtualKey(UINT vk) {
    switch (vk) {
    case kVkBack: return XK_BackSpace;
    case kVkDelete: return XK_Delete;
    case kVkReturn: return XK_Return;
    case kVkShift: return XK_Shift_L;
    case kVkTab: return XK_Tab;
    case kVkEscape: return XK_Escape;
    default: return NoSymbol;
    }
}

// The keys asked of the keyboard: those the injector types, and the
// keypad's plus and minus.
KeySym KeySymOfAskedKey(UINT vk) {
    switch (vk) {
    case kVkAdd: return XK_KP_Add;
    case kVkSubtract: return XK_KP_Subtract;
    default: return KeySymOfVirtualKey(vk);
    }
}

class CXTestInjector : public CInputInjector {
public:
    explicit CXTestInjector(Display* display) : m_display(display) {}
    ~CXTestInjector() override { XCloseDisplay(m_display); }

    bool MoveTo(int x, int y) override {
        std::lock_guard<std::mutex> lock(m_lock);
        const int screen = DefaultScreen(m_display);
        const int px = AbsoluteToPixel(x, DisplayWidth(m_display, screen));
        const int py = AbsoluteToPixel(y, DisplayHeight(m_display, screen));
        const bool ok = XTestFakeMotionEvent(m_display, screen, px, py, CurrentTime) != 0;
        XSync(m_display, False);
        return ok;
    }
    bool Button(int button, bool down) override {
        // X11 numbers the middle button 2 and the right one 3.
        unsigned int xbutton = 0;
        if (button == kLeft) xbutton = 1;
        else if (button == kRight) xbutton = 3;
        else if (button == kMiddle) xbutton = 2;
        else return false;
        std::lock_guard<std::mutex> lock(m_lock);
        const bool ok = XTestFakeButtonEvent(m_display, xbutton, down ? True : False, CurrentTime) != 0;
        XSync(m_display, False);
        return ok;
    }
    bool Key(UINT vk, bool down) override {
        const KeySym sym = KeySymOfVirtualKey(vk);
        if (sym == NoSymbol) return false;
        std::lock_guard<std::mutex> lock(m_lock);
        const KeyCode code = XKeysymToKeycode(m_display, sym);
        if (code == 0) return false;
        const bool ok = XTestFakeKeyEvent(m_display, code, down ? True : False, CurrentTime) != 0;
        XSync(m_display, False);
        return ok;
    }

private:
    Display* m_display;
    std::mutex m_lock;
};

}  // namespace

int AbsoluteToPixel(int absolute, int extent) {
    if (extent < 1) return 0;
    const long long a = std::clamp(absolute, 0, 65535);
    const long long p = (a * extent + 32767) / 65535;
    return static_cast<int>(std::min<long long>(p, extent - 1));
}

std::unique_ptr<CInputInjector> OpenXTestInjector(const char* display) {
    Display* d = XOpenDisplay(display);
    if (!d) return nullptr;
    int eventBase = 0, errorBase = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(d, &eventBase, &errorBase, &major, &minor)) {
        XCloseDisplay(d);
        return nullptr;
    }
    return std::make_unique<CXTestInjector>(d);
}

bool KeyDownOnDesktop(UINT vk, bool& known) {
    known = false;
    const KeySym sym = KeySymOfAskedKey(vk);
    if (sym == NoSymbol) return false;
    static std::mutex lock;
    static Display* keyboard = nullptr;
    static bool opened = false;
    std::lock_guard<std::mutex> hold(lock);
    if (!opened) {
        opened = true;
        keyboard = XOpenDisplay(nullptr);
    }
    if (!keyboard) return false;
    const KeyCode code = XKeysymToKeycode(keyboard, sym);
    if (code == 0) return false;
    char keys[32] = {};
    XQueryKeymap(keyboard, keys);
    known = true;
    return (keys[code / 8] & (1 << (code % 8))) != 0;
}

CInputInjector* DesktopInputInjector() {
    static std::once_flag once;
    static std::unique_ptr<CInputInjector> injector;
    std::call_once(once, [] { injector = OpenXTestInjector(nullptr); });
    return injector.get();
}

}  // namespace stitchora::win
