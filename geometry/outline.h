// Outlines as sequences of curve nodes: cutting them into pieces (lines,
// smooth-curve runs, three-point arcs, quadratic chains, cubic pieces),
// cleaning malformed pieces, copying node lists into engine points, and the
// bounding rectangles of pieces, node lists and point arrays.
#pragma once
#include "foundation/enginepoint.h"
#include "platform/base/collections.h"
#include "platform/base/rect.h"

struct ViewMapping;
struct NeedlePoint;
class CMemArena;

using CurveNodeList = CList<CurveNode, const CurveNode&>;

// Piece kinds of the walkers; 255 ends the outline or marks a malformed piece.
enum : int {
    kPieceLine = 0,
    kPieceSpline = 1,
    kPieceArc = 2,
    kPieceQuadChain = 3,
    kPieceCubic = 4,
    kPieceEnd = 255,
};

int NextOutlinePiece(const CurveNode* nodes, int count, int start, int& end);
// Trims repeated end nodes (the array start may move forward) and turns the
// nodes of malformed pieces into line nodes.
void NormalizeOutlineNodes(CurveNode*& nodes, int& count);
int NextCurvePiece(const CurveNodeList& list, POSITION start, POSITION& end, int& nodeCount);
// Copies the nodes from p up to and including q (or the list's end) into
// engine points at the arena's low top; with keep 0 the block is parked in
// the temporary area. Exhaustion throws the arena's jump.
EnginePoint* NodeListToEnginePoints(const CurveNodeList& list, POSITION p, POSITION q, CMemArena& arena,
                                    int keep, const ViewMapping* mapping, int withScroll, int& count);

void LineBounds(int x1, int y1, int x2, int y2, RECT& out);
int Arc3Bounds(const POINT& a, const POINT& m, const POINT& b, RECT& out);
void QuadBezierBounds(const POINT& p0, const POINT& c, const POINT& p2, RECT& out);
void QuadBezierBounds(int x0, int y0, int xc, int yc, int x2, int y2, RECT& out);
void CubicBezierBounds(const POINT& p0, const POINT& c1, const POINT& c2, const POINT& p3, RECT& out);
void CubicBezierBounds(int x0, int y0, int x1, int y1, int x2, int y2, int x3, int y3, RECT& out);
void CubicRangeOnUnit(int k3, int k2, int k1, int k0, int& minValue, int& maxValue);
void FourPointBounds(RECT& out, const POINT& a, const POINT& b, const POINT& c, const POINT& d);
void NodeListBounds(const CurveNodeList& list, const ViewMapping* mapping, int withScroll, RECT& out);
// The box of the needle points that count as stitches or jumps (ignored
// points and function codes are passed over); empty when there is none.
void NeedlePointListBounds(const CList<NeedlePoint, const NeedlePoint&>& list, RECT& out);
void PointArrayBounds(const POINT* points, int n, const ViewMapping* mapping, int withScroll, RECT& out);
