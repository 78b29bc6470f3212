// Splitting a list of objects into new layers by thread colour.
#pragma once
#include "platform/base/collections.h"
#include "platform/base/wintypes.h"

// Consecutive objects of the same colour index (their first attribute) go
// into one new layer, named and coloured after the thread; objects without
// a colour gather in layers of their own. The objects move into the layers
// appended to out; objects is left empty.
void SplitObjectsIntoColourLayers(CObList& objects, CObList& out, const COLORREF* colours);
