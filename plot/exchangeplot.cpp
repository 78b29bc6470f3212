/*
 * Exports the active view's design to one fixed file name while a caller's adjustment is in force
 * on the global plotter settings, which a guard object puts back on every way out.
 */
#include "plot/exchangeplot.h"

#include "document/drawingdoc.h"
#include "foundation/devsettings.h"
#include "foundation/restext.h"
#include "platform/win/winapp.h"
#include "shell/mainframe.h"
#include "shell/stitchoraapp.h"
#include "view/drawingview.h"

namespace {
constexpr char kPlotFileName[] = "temphpgl.plt";

// Puts the settings back whatever the write does.
class PlotterSettingsSwap {
public:
    PlotterSettingsSwap() : m_saved(g_graphSettings.plotter) {}
    ~PlotterSettingsSwap() { g_graphSettings.plotter = m_saved; }
    PlotterSettingsSwap(const PlotterSettingsSwap&) = delete;
    PlotterSettingsSwap& operator=(const PlotterSettingsSwap&) = delete;

private:
    PlotterFileSettings m_saved;
};
}  // namespace

bool WriteExchangePlot(CString& path, const std::function<void(PlotterFileSettings&)>& adjust) {
    auto* frame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
    CDrawingView* view = frame ? frame->GetActiveDrawingView() : nullptr;
    CDrawingDoc* doc = view ? view->GetDrawingDoc() : nullptr;
    if (!doc) return false;
    CString folder;
    if (!CStitchoraApp::GetDriveTempFolder(folder)) return false;
    path = folder + "/" + kPlotFileName;
    // The saved copy is taken before the adjustment runs. An adjustment that throws is not caught
    // below, yet the unwinding still puts the old settings back.
    PlotterSettingsSwap swap;
    if (adjust) adjust(g_graphSettings.plotter);
    try {
        // Zero or less from the export counts as a failure, just as an exception does.
        return doc->ExportVectorFile(path, kFilePLT) > 0;
    } catch (...) {
        return false;  // out of memory or a failed write: nothing to send
    }
}
