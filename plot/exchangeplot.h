// The plot of the active design that the plotter port and the cutter send:
// "temphpgl.plt" in the private exchange folder, written with the plotter
// settings adjusted for that one write.
#pragma once
#include <functional>

#include "platform/base/cstring.h"

struct PlotterFileSettings;

// Writes the active design's plot; the adjustment changes a copy of the
// plotter settings that is in force for this write only. false (nothing
// written) without an active design or exchange folder, or when the plot
// could not be written.
bool WriteExchangePlot(CString& path, const std::function<void(PlotterFileSettings&)>& adjust);
