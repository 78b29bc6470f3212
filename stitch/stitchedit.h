// Helpers of the stitch editing operations: sequin codes, the object path's
// last two entries (a block of a container and a point node of that block),
// the state of short-stitch removal, and the scale of a picking lasso.
#pragma once
#include <vector>

#include "platform/base/rect.h"
#include "platform/base/wintypes.h"
#include "view/drawcontext.h"

class CPolyLine;

inline bool PathHasPoint(const ObjectPath& path) { return path.count >= 2 && path.IsValid(); }
inline POSITION PathBlock(const ObjectPath& path) { return path.positions[path.count - 2]; }
inline POSITION PathNode(const ObjectPath& path) { return path.positions[path.count - 1]; }
// Appends block and node; false when the path is full.
bool AppendPathPoint(ObjectPath& path, POSITION block, POSITION node);
// Replaces the last two entries (the path must name a point).
inline void SetPathPoint(ObjectPath& path, POSITION block, POSITION node) {
    path.positions[path.count - 2] = block;
    path.positions[path.count - 1] = node;
}

// Carries over from one container to the next while a design is thinned
// for machine output.
struct ShortStitchState {
    int enabled = 0;
    int minLengthSquared = 0;  // design units squared
    int normaliseColours = 0;
    int alsoInBorer = 0;
    int alsoInCode38 = 0;
    int haveLastPoint = 0;
    const void* lastPointRef = nullptr;
    int lastX = 0;
    int lastY = 0;
    int curAttr = -1;
    int lastAttr = -1;
    int borerMode = 0;
    int code38Mode = 0;
};

// Lassos at least 32768 units wide or high are scaled into the 16-bit range
// of the region: returns the scale (1.0 when none is needed) and the nodes
// after scaling.
double ScaleLassoNodes(const CPolyLine& lasso, std::vector<POINT>& nodes);
