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

// The needle function code of a legacy code byte (direction 1) in the low
// byte of the result, 255 for a byte that stands for none; direction 0 maps
// a function code back to its (first) legacy byte, 255 for none.
int LegacyCodeToFunctionCode(int code, int direction);
