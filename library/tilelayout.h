// Where the copies of a pattern tile lie over an area, as the fills repeat
// a motif or a vector pattern, and an item's tile record at a scale: what
// the clipboard previews and the motif page draw from.
#pragma once
#include <vector>

#include "foundation/records_stitch.h"
#include "platform/base/rect.h"

class CObject;

// Which point of each tile LayoutPatternTiles reports.
enum class TileAnchor { kTopLeft = 0, kBottomRight = 1, kCentre = 2 };

// The tiles of the record's lattice that touch the area (normalised first;
// its edges count as inside), row by row from the top, each reported by
// its anchor point. The lattice has a tile's top-left corner at the
// reference point; one column to the right lies the column offset higher
// (taken modulo the row spacing), one row down lies the row offset
// (modulo the column spacing) to the right. Spacings below one unit give
// no tiles.
std::vector<POINT> LayoutPatternTiles(const PatternTileParams& tile, RECT area, TileAnchor anchor);

// The tile record of a motif, vector pattern or bitmap pattern; with a
// factor other than 1 its sizes, spacings, offsets and reference point are
// scaled (P1, P2 and the reserved value are not). 0, with out untouched,
// for any other object.
int CopyTileParams(const CObject* item, PatternTileParams& out, double factor);
