#include "shell/layerwindow.h"

#include "ui/dialogs/layerdlg.h"
#include "view/drawingview.h"

CLayerDlg* g_pLayerDlg = nullptr;

int ShowLayerDialog(int show, int create) {
    // Without a design only a window asked for hidden is made (a language
    // switch makes the open one anew).
    if (!GetActiveDrawingView() && (g_pLayerDlg || !create || show)) {
        if (g_pLayerDlg) g_pLayerDlg->Refresh();
        return g_pLayerDlg ? 1 : 0;
    }
    if (!g_pLayerDlg && create) {
        auto* dlg = new CLayerDlg(nullptr);
        if (!dlg->CreateWindowless()) {
            delete dlg;
            return 0;
        }
        g_pLayerDlg = dlg;
    }
    if (!g_pLayerDlg) return 0;
    g_pLayerDlg->Refresh();
    if (show && !g_pLayerDlg->IsWindowVisible()) g_pLayerDlg->ShowWindow(SW_SHOWNOACTIVATE);
    return 1;
}
