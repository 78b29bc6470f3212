// The design-information record of the information dialogs, previews, design
// exchange, disk export and printing: the objects' own statistics and those
// of the design compiled for the machine.
#pragma once
#include <vector>

#include "foundation/records_header.h"
#include "platform/base/collections.h"
#include "platform/base/cstring.h"
#include "platform/base/intarray.h"
#include "platform/base/rect.h"

// One record for every count of a design: the extent and markers that the
// stitch containers update, the outline counters that the vector classes
// advance, and the (objects, stitches) pairs of the stitch classes. Each
// class counts itself into it; the lookups below read the same counters.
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
    // The object counters of the other vector classes, pictures, groups and
    // OLE objects.
    int nPoints = 0;
    int nLines = 0;
    int nCurves = 0;
    int nEdCurves = 0;  // offset curves
    int nRectangles = 0;
    int nPolyLines = 0;
    int nCircles = 0;
    int nWords = 0;
    int nTexts = 0;
    int nAlterCurves = 0;  // two-sided curves
    int nTrapezia = 0;
    int nSpirals = 0;
    int nMeshes = 0;  // grids
    int nImages = 0;
    int nOle = 0;
    int nGroups = 0;
    // Texts by kind and what their characters add up to.
    int nArtTexts = 0;
    int nPlainTexts = 0;
    int nTextChars = 0;     // visible characters
    int nTextContours = 0;
    int nTextLines = 0;
    int nTextNodes = 0;
    int nTextMaxNodes = 0;  // largest node sum of one text

    // The stitch types that have a (objects, stitches) pair, in pair order;
    // 0 marks the unused pair.
    static constexpr int kStitchTypes[24] = {200, 201, 202, 212, 203, 204, 205, 206, 207, 208, 209, 210,
                                             211, 600, 213, 214, 215, 216, 217, 223, 218, 219, 0,   221};
    int nStitchObjects = 0;
    int pairs[24][2] = {};  // objects, stitches
    int nGuideElements = 0;

    // One outline object of nodes nodes, counted under its class's counter.
    void AddOutline(int& classCount, int nodes) { AddOutlines(classCount, 1, nodes); }
    // As AddOutline for an object made of outlines outlines.
    void AddOutlines(int& classCount, int outlines, int nodes) {
        ++nObjects;
        nOutlines += outlines;
        ++classCount;
        nNodeTotal += nodes;
        if (nodes > nMaxNodes) nMaxNodes = nodes;
    }
    // A stitch object (a tape: counted false) of the type with its points
    // and guide elements.
    void AddStitchObject(int type, int stitches, int elements, bool counted);

    // The pair of a stitch type; null for other codes.
    int* PairOf(int type);
    // The object counter of a type code (a stitch type: its pair's object
    // count); null for codes without one.
    int* CounterOf(int type);
    // The counters of vector shapes, texts, pictures and OLE objects.
    int SumOtherObjects() const;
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
    CIntArray intList;  // installed-face indices of the texts' characters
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
    enum StatWord { kColoursUsed, kColourChanges, kStitches, kJumps, kTrims, kStitchObjectWord };
    int statWords[kStatWords] = {};
    // The compiled records that count (function codes of no meaning to the
    // machine and colours above 99 do not): the design's "针数" wherever it
    // is shown, printed or previewed; the stitches word counts the needle
    // points alone ("运针数").
    int recordCount = 0;
    int cutStitchCount = 0;  // stitches between cutter-on and cutter-off
    // Drops of the sequin codes 15, 51, 54, 55, 56, 57, and the sum the
    // compilation reported.
    static constexpr int kSequinKinds = 6;
    int sequinCounts[kSequinKinds] = {};
    int sequinTotal = 0;
    BYTE flagBytes[6] = {};
    DesignStatistics stats;
};

// The thread colours a design uses: the used indices in colour order, which
// of them belong to selected objects, and each colour's place among them.
struct ColourUsage {
    static constexpr int kCount = 100;
    int count = kCount;
    int usedCount = 0;
    int used[kCount] = {};
    BYTE selected[kCount] = {};
    int indexOf[kCount] = {};
};

class CObject;
class CDrawingDoc;
// The statistics of the design compiled as its machine output; the record
// keeps what it had when the design does not compile.
void CollectCompiledStatistics(CDrawingDoc& doc, DesignInfo& info);
// Adds the object (a group: each member) to the statistics through the
// statistics operation of its class.
int CountObjectStitches(CObject* obj, DesignInfo& info);
// The counts of the information dialog by selector; -1 for unknown ones.
int GetDesignStatistic(DesignInfo& info, int selector, const int* type);
