// One block of the colour-sort list: consecutive objects of the design that
// sew in the same thread colour (or have none).
#pragma once
#include "platform/base/collections.h"

struct ColorBlock : public CObject {
    CObArray objects;      // the block's objects, in design order (not owned)
    int listIndex = 0;     // entries in the list when the block was added
    int colourNumber = -1;  // running number of the coloured blocks; -1 for the others
    int colourIndex = -1;   // thread colour 0..99 of the block's stitches; -1 for none
};

// Owns its ColorBlock entries.
using ColorBlockList = CObList;

void DeleteColorBlocks(ColorBlockList& list);
