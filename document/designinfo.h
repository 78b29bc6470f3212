// The design-information record of the information dialogs, previews, design
// exchange, disk export and printing. Only its statistics part, which the
// stitch containers add their points to, is declared so far.
#pragma once
#include "platform/base/rect.h"

struct DesignStatistics {
    // Extent of the counted stitch and jump points; four zeros: none yet.
    RECT rcStitch = {0, 0, 0, 0};
    // Markers that the counting clears: any counted point, a jump, a trim.
    int bNoPointYet = 1;
    int bNoJumpYet = 1;
    int bNoTrimYet = 1;
    // Object counts of the outline classes and their nodes.
    int nObjects = 0;
    int nOutlines = 0;
    int nBeziers = 0;
    int nEllipses = 0;
    int nSplines = 0;
    int nPolygons = 0;
    int nArcs3 = 0;  // three-point arcs
    int nNodeTotal = 0;
    int nMaxNodes = 0;  // largest node count of one object

    // One outline object of nodes nodes, counted under its class's counter.
    void AddOutline(int& classCount, int nodes) {
        ++nObjects;
        ++nOutlines;
        ++classCount;
        nNodeTotal += nodes;
        if (nodes > nMaxNodes) nMaxNodes = nodes;
    }
};

struct DesignInfo {
    DesignStatistics stats;
};
