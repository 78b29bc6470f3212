// Machine data that came from a device rather than a file (a paper tape
// read from the reader) imported into a design.
#pragma once
#include "platform/base/wintypes.h"

class CDrawingDoc;

// Reads the bytes (records without a file header) in the given machine
// format into a tape of the document's current layer and makes that format
// the document's output format; 0 when they hold no stitches.
int ImportMachineBytes(CDrawingDoc& doc, const BYTE* bytes, int length, int format);
