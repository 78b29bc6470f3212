// Stitchora: embroidery and quilting design program.
#include <cstdio>
#include <cstring>

#include "foundation/helpers.h"
#include "platform/win/docview.h"
#include "platform/win/keystate.h"
#include "platform/win/winapp.h"
#include "shell/mainframe.h"

namespace {

constexpr UINT IDR_MAINFRAME = 128;

class CStitchoraApp : public CWinApp {
public:
    BOOL InitInstance() override {
        // The slow display polls Esc and keypad -/+ while it draws; foundation
        // code has no window layer, so it asks through this hook.
        g_pfnKeyDown = [](int vk) { return GetAsyncKeyState(vk) < 0; };
        auto* frame = new CMainFrame;
        if (!frame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW)) return FALSE;
        m_pMainWnd = frame;
        frame->ShowWindow(m_nCmdShow);
        return TRUE;
    }
};

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::puts("Stitchora 0.1");
            return 0;
        }
    }
    CStitchoraApp app;
    if (!app.InitApplication(argc, argv)) return 1;
    return app.Run();
}
