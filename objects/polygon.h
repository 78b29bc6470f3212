// CPolygon: the regular polygon and star (type 8). Only the node-selection
// reset that every curve class shares lives here so far.
#pragma once
#include "objects/curve.h"

class CPolygon : public CCurve {
public:
    static constexpr int kTypeCode = 8;

    // Clears the selected byte of every node of the curve, and its node
    // editing when leaveEditing is set. Nothing is redrawn.
    static void DeselectAllNodes(CCurve* curve, BOOL leaveEditing);
};
