// Writes outlines as a DXF drawing of release 12: a short header, a fixed
// viewport table and one POLYLINE per curve on layer 0, in millimetres with
// the y axis turned upwards and the lower-left corner of the drawing at
// (0, 0).
#pragma once

class CObList;

// Only plain curves (type code 4) of two nodes or more are written; the
// others are passed over. With the closed-figure export option set the
// curves are closed first. The plot origin of the export options becomes
// the drawing's lower-left corner. 1 when at least one POLYLINE was
// written; 0, with any earlier file left as it was, when nothing could be
// written or the file could not be saved.
int WriteDxfFile(const char* path, CObList& objects);
