// The design-information record of the information dialogs, previews, design
// exchange, disk export and printing. Only its statistics part, which the
// stitch containers add their points to, is declared so far.
#pragma once
#include <vector>

#include "foundation/records_header.h"
#include "platform/base/collections.h"
#include "platform/base/cstring.h"
#include "platform/base/intarray.h"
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
    int nAlterCurves = 0;  // two-sided curves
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

// Object and stitch counters of the design-information dialog.
struct DesignObjectCounts {
    // The stitch types that have a (objects, stitches) pair, in pair order;
    // 0 marks the unused pair.
    static constexpr int kStitchTypes[24] = {200, 201, 202, 212, 203, 204, 205, 206, 207, 208, 209, 210,
                                             211, 600, 213, 214, 215, 216, 217, 223, 218, 219, 0,   221};
    // The other codes with an object counter: shapes, texts, pictures,
    // groups and OLE objects.
    static constexpr int kOtherTypes[18] = {2,  3,  4,  5,  6,  7,  8,   11,    12,
                                            13, 14, 15, 16, 17, 19, 20, 100, 10100};

    int stitchObjects = 0;
    int pairs[24][2] = {};   // objects, stitches
    int others[18] = {};     // objects
    int groups = 0;
    int guideElements = 0;

    // The pair of a stitch type; null for other codes.
    int* PairOf(int type);
    // The object counter of a code; null for codes without one.
    int* CounterOf(int type);
};

// One colour block of a compiled design.
struct ColorBlockRecord {
    int colour = 0;
    int stitches = 0;
    double length = 0.0;
    int endKind = 0;  // 4 colour change, 9 end of design
    int spare = 0;
};

struct DesignInfo {
    static constexpr int kThreads = 100;
    static constexpr int kStatWords = 6;

    CString fileName;
    RECT extent = {0, 0, 0, 0};
    PageSize page;
    COLORREF backColour = 0;
    BYTE windowFlags[4] = {0, 0, 0, 0};  // border, shadow, landscape, spare
    int layerCount = 0;                  // layers other than the grid layer
    CIntArray intList;
    CStringArray pictures;  // one line per picture object
    int embeddedCount = 0;
    CString text;
    double precision = 0.0;
    RECT stitchRect = {0, 0, 0, 0};
    POINT firstStitch = {0, 0};
    POINT lastStitch = {0, 0};
    double threadLength = 0.0;
    double upperThreadLength = 0.0;
    double bobbinThreadLength = 0.0;
    double colourLength[kThreads] = {};
    int colourCount[kThreads] = {};
    std::vector<ColorBlockRecord> colourBlocks;
    // Colours used, colour changes, stitches, jumps, trims, stitch objects.
    int statWords[kStatWords] = {};
    BYTE flagBytes[6] = {};
    DesignStatistics stats;
    DesignObjectCounts counts;
};

class CObject;
// Adds the object (a group: each member) to the counters.
int CountObjectStitches(CObject* obj, DesignInfo& info);
// The counts of the information dialog by selector; -1 for unknown ones.
int GetDesignStatistic(DesignInfo& info, int selector, const int* type);
