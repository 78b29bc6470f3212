// What the simple shapes (point, line, rectangle, circle, trapezium) share:
// selection by mode, the rectangle pick, the outline's marker records for a
// machine, and the bounds/centre upkeep of their header.
#pragma once
#include "foundation/enginepoint.h"
#include "foundation/records_header.h"
#include "platform/base/collections.h"
#include "stitch/stitchrecord.h"

#include <functional>

struct AffineMatrix;
class CCurve;
class CPolyLine;
struct HitTestInfo;
struct PickRequest;
struct ViewMapping;
class CFile;
class CMemArena;
struct OutputParams;

namespace shape {
// A stored shape reaching further than this from the origin (in design
// units, about 2.7 km) is no drawing, and the int arithmetic on its points
// (bounds, key points) would overflow: the readers refuse it.
constexpr int kMaxStoredReach = 1 << 28;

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

// The pick of a shape at a point. hitTest runs the shape's hit test; inside
// is its point-inside test (null for the open shapes, whose hit-test miss
// answers 0). Mode -1 only tests.
using ShapeHitTest = std::function<int(int* kind, const ViewMapping* mapping, HitTestInfo* info)>;
int SelectAtPoint(int& selected, const DrawObjectHeader& header, int x, int y, RECT* out, int mode,
                  PickRequest* request, const ShapeHitTest& hitTest, const std::function<int()>& inside);
// The lasso pick against the shape's outline polyline (built by outline).
int SelectInLasso(int& selected, const DrawObjectHeader& header, const CPolyLine* lasso, const int* flags, RECT* out,
                  int mode, const std::function<bool(CPolyLine&)>& outline);
// The closed polyline of a curve (deleted here); false when it has none.
bool ClosedOutline(CCurve* curve, CPolyLine& out);
// A polyline through the given points (code 0).
void PointsOutline(const POINT* pts, int n, CPolyLine& out);

// Little-endian int32 of the exchange buffer; ReadInt fails short of 4 bytes.
void PutInt(CMemArena& arena, int v);
bool ReadInt(CFile& file, int& v);

}  // namespace shape
