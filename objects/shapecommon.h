// What the simple shapes (point, line, rectangle, circle, trapezium) share:
// selection by mode, the rectangle pick, the outline's marker records for a
// machine, and the bounds/centre upkeep of their header.
#pragma once
#include "foundation/enginepoint.h"
#include "foundation/records_header.h"
#include "platform/base/collections.h"
#include "stitch/stitchrecord.h"

struct AffineMatrix;
class CFile;
class CMemArena;
struct OutputParams;

namespace shape {

// Selection modes of every select operation.
enum SelectMode { kSelectTestOnly = -1, kSelectSet = 0, kSelectKeep = 1, kSelectToggle = 2 };

// Sets *selected by mode from the test result; reports the bounds in out
// when the shape ends selected. Answers the flag.
int SelectByMode(int& selected, const RECT& bounds, int result, RECT* out, int mode);

// Selected when both the top-left and bottom-right corners of the bounds lie
// in rect (right and bottom edges excluded). Invisible headers are never
// selected.
int SelectInRect(int& selected, const DrawObjectHeader& header, const RECT& rect, RECT* out, int mode);

// The marker records of an outline (codes 0..4 give kinds 254..250, other
// codes none) with the palette index clamped to 0..99 as value, ended by the
// link record (120 for kind 0, 121 for kind 1) unless the machine filters
// it. False when no marker was made.
bool MakeOutlineRecords(const EnginePoint* pts, int count, const ObjectStyle& style, int linkKind,
                        const OutputParams* params, CArray<StitchRecord, const StitchRecord&>& out);

// Stores normalised bounds and the centre (and the handle point with setRef).
void SetBounds(DrawObjectHeader& header, const RECT& bounds, int setRef);


// The handle point after a transform: the given one, or the old one carried
// by the matrix.
void SetHandleAfterTransform(DrawObjectHeader& header, const AffineMatrix& m, int hx, int hy, int useGiven);

// Little-endian int32 of the exchange buffer; ReadInt fails short of 4 bytes.
void PutInt(CMemArena& arena, int v);
bool ReadInt(CFile& file, int& v);

}  // namespace shape
