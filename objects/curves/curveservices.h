// What the foundation's outline holder asks of the outline curves it holds:
// their bounds, their flattened outline, their hit test and the closest
// points between two of them. Outlines are answered for the curves; any
// other object has none. Hit tests go through HitTestObjectNode.
#pragma once
#include <vector>

#include "foundation/enginepoint.h"
#include "platform/base/rect.h"

class CObject;
struct HitTestInfo;
struct ViewMapping;

// The header bounds of an outline object; false and an empty rectangle when
// it has none.
bool GetOutlineObjectRect(const CObject* obj, RECT& rect);
// Flattens the object's outline into integer points with the given
// tolerance (design units). False when it has no outline or the flattening
// ran out of memory.
bool FlattenObjectOutline(const CObject* obj, double tolerance, std::vector<POINT>& points);
// The nodes of an outline object in order (a copy); empty when it has none.
std::vector<CurveNode> GetOutlineObjectNodes(const CObject* obj);
// Flattens both curves in the main frame's work buffer and finds the closest
// pair of points between them. False when either has no nodes, the work
// buffer is missing or it runs out.
bool FindClosestCurvePoints(const CObject* a, const CObject* b, POINT& onA, POINT& onB);
