// Files dropped on the main frame open one by one, as the open command
// would open them.
#include <cstdio>

#include "shell/mainframe.h"
#include "shell/stitchoraapp.h"

void CMainFrame::OnDropFiles(const std::vector<CString>& paths) {
    CStitchoraApp* app = GetStitchoraApp();
    if (!app) return;
    app->ActivateWindow(this);
    for (const CString& path : paths) {
        // What the open dialog would not offer (folders, unknown types,
        // unreadable files) is left alone.
        if (!CStitchoraApp::IsAcceptableHandoverPath(path)) {
            std::fprintf(stderr, "stitchora: dropped file not opened: %s\n", static_cast<const char*>(path));
            continue;
        }
        app->OpenDocumentFile(path);
    }
}
