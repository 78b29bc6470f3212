// Writes outlines as a plotter file in one of four command dialects: three
// HPGL variants for the plotter models of the plotter settings and DMPL.
// The curves are first gathered into paths of plotter-unit points, placed
// at the chosen origin, turned to the chosen axes and cut into pages along
// the plot's x axis; the dialect writer then writes them page by page.
#pragma once
#include <vector>

#include "platform/base/rect.h"

class CObList;

// The output half of the plotter settings chooses the dialect: DMPL, or by
// the plotter model the comma dialect (models 2 and 3), the absolute one
// (-1, the cutter's) or the relative one (0 and 1). Only plain curves (type
// code 4) of two nodes or more are plotted; with the closed-figure export
// option set they are closed first. 1 when the file was written; 0, with
// no file made and any earlier file left as it was, when nothing could be
// plotted or the file could not be saved.
int WritePlotFile(const char* path, CObList& curves);
int WriteHpglRelative(const char* path, CObList& curves);
int WriteHpglAbsolute(const char* path, CObList& curves);
int WriteHpglComma(const char* path, CObList& curves);
int WriteDmpl(const char* path, CObList& curves);

// Fills points with the plot's paths in plotter units; pathStarts and
// pageStarts with the index where each path and each page begins, followed
// by the point count; pageLength with the page length in plotter units.
// The plot origin of the export options takes the
// origin used. All empty when no curve has an extent.
void GatherPlotPaths(CObList& curves, std::vector<POINT>& points, std::vector<int>& pathStarts,
                     std::vector<int>& pageStarts, int& pageLength);

// Design units to plotter units of the output.
int DesignToPlotterUnits(double value);
