// The machine function codes a machine kind offers for insertion into the
// stitch data, in the order users see them, with their display names.
#pragma once
#include <vector>

#include "platform/base/cstring.h"
#include "platform/base/wintypes.h"

// Presets codes[0..size-1] to 255, then appends the name and code of each
// code the machine kind offers (0 embroidery, 1 schiffli; -1 both; any other
// kind none) until the buffer is full; the count appended.
int BuildFunctionCodeList(std::vector<CString>& names, BYTE* codes, int size, int machineKind);
