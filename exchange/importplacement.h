// Where the layers a vector-file reader made go in the design: centred on
// the design origin and, when a side is longer than an import may make,
// shrunk uniformly about the origin to fit.
#pragma once
#include "platform/base/rect.h"

// The name of a layer read from a drawing file: "第%1层".
constexpr UINT kIdImportedLayerName = 3568;
// Coordinates of a drawing file are held within this many design units, so
// that a hostile number cannot overflow the design's integer points.
constexpr double kMaxImportCoordinate = 100'000'000.0;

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
