// Where the layers a vector-file reader made go in the design: centred on
// the design origin and, when a side is longer than an import may make,
// shrunk uniformly about the origin to fit.
#pragma once
#include "platform/base/rect.h"

class CObList;

// The longest side of an imported drawing: 3,276 mm in design units.
int MaxImportSide();
// The union of the object rectangles of the layers (CLayer objects) of
// the list; an empty rectangle when none has one.
RECT UniteLayerRects(const CObList& layers);
// Centres and, when needed, shrinks the layers; answers their union after.
// Without centre the layers stay where the file put them; without shrink a
// drawing larger than an import may make keeps its size.
RECT PlaceImportedLayers(CObList& layers, bool centre = true, bool shrink = true);
