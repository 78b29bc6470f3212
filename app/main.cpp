// Stitchora: embroidery and quilting design program.
#include <cstdio>
#include <cstring>

#include "foundation/helpers.h"
#include "platform/win/docview.h"
#include "platform/win/keystate.h"
#include "platform/win/winapp.h"

namespace {

constexpr UINT IDR_MAINFRAME = 128;

// The main window: menu and shortcuts of resource 128 and a status bar.
class CMainFrame : public CMDIFrameWnd {
protected:
    int OnCreate(LPCREATESTRUCT lpcs) override {
        if (CMDIFrameWnd::OnCreate(lpcs) == -1) return -1;
        static const UINT indicators[] = {ID_SEPARATOR};
        if (!m_wndStatusBar.Create(this) || !m_wndStatusBar.SetIndicators(indicators, 1)) return -1;
        RecalcLayout();
        return 0;
    }

private:
    CStatusBar m_wndStatusBar;
};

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
