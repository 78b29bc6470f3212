// The records that a satin-family generator hands to the satin engine: the
// parameter record, the description of every run of guide points, the lane,
// rung-end variation and cross-line records, and the column's entry and
// exit plan with its three underlay runs.
#pragma once
#include <vector>

#include "foundation/enginepoint.h"
#include "foundation/records_stitch.h"
#include "foundation/tiedecision.h"
#include "objects/curves/nodepair.h"
#include "platform/base/rect.h"

// How every rung is cut into lanes.
struct SatinLaneParams {
    int laneMode = 0;  // 1 equal, 2 by weights, 3 two fixed edge lanes; other: none
    int laneCount = 0;
    const int* laneWeights = nullptr;  // laneCount values, read as absolute values
    double edgeLaneWidthA = 0.0;       // mode 3; scaled with the other lengths
    double edgeLaneWidthB = 0.0;
    int stagger = 0;
    int staggerVariant = 0;
};

// Variation of the rung ends along the two rails.
struct SatinEdgeParams {
    int chainEnds = 0;
    int shortRailOnly = 0;
    double ratioLimit = 0.0;
    int modeA = 0;  // 0 none, 1 table, 2 random
    int countA = 0;
    const double* tableA = nullptr;
    int modeB = 0;
    int countB = 0;
    const double* tableB = nullptr;
    double variation = 0.1;
};

// The parameter record of one column (lengths in millimetres until the
// engine's unit scale).
struct SatinEngineInput {
    TieRequest lockStitch{0, 0, 0.0, 0};
    UnderlayParams underlay;
    POINT startPoint{0, 0};
    POINT endPoint{0, 0};
    // Rung building.
    int staggered = 0;
    int spacingTolerance = 0;
    int rungMode = 1;
    int densityProfile = 0;
    double endMergeRatio = 0.15;
    double toleranceValue = 0.0;
    int profileType = 0;
    double* profileData = nullptr;  // (width, density) pairs; the built-in table is written here
    int profileCount = 0;
    const NodePair* crossLines = nullptr;
    int crossLineCount = 0;
    POINT* carryPoints = nullptr;
    int* carryCount1 = nullptr;
    int* carryCount2 = nullptr;
    int carryOver = 0;
    int rail1Reference = 0;
    int requestedRungCount = 0;
    // Stitches.
    double spacing = 0.0;
    double minStitchLength = 0.0;
    double maxStitchLength = 0.0;
    int repeatCount = 1;
    SatinLaneParams lanes;
    int alternateRows = 0;
    int useFillPath = 0;
    double rowPairSpacing = 0.0;
    int cornerMode = 0;
    double cornerAngle = 0.0;  // radians
    SatinEdgeParams edge;
};

// Kinds of the guide parts.
enum : int {
    kSatinRailA = 2,
    kSatinRailB = 3,
    kSatinTextureLine = 16,
    kSatinPatternGuide = 702,
    kSatinTwillGuide = 703,
};

// One run of the concatenated guide points (parts 702 and 703 own none).
struct SatinPart {
    int count = 0;
    BYTE closed = 0;
    int kind = 0;
    int value = 0;
    const void* pattern = nullptr;
};

// Where a column is entered and left.
struct ColumnPlan {
    int planned = 0;
    POINT entry{0, 0};
    POINT exit{0, 0};
    int startRail = 0;
    int startRung = 0;
    int endRail = 1;
    int endRung = 0;
    int rungCount = 0;
    int startPosition = 0;
    POINT startFootA{0, 0};
    POINT startFootB{0, 0};
    int entrySide = -1;
    int entryNeighbour = 0;
    POINT endFoot{0, 0};
    POINT endFootOther{0, 0};
    int endSegmentFirst = 0;
    int endSegmentLast = 0;
    int forward = -1;
    int backward = -1;
};

// The three underlay runs of a column and where the cover stitches give way
// to the middle one.
struct SatinUnderlayRuns {
    int reverse = 0;
    int middleRung = 0;
    int middleEndRung = 0;
    int middleSide = 1;
    int middleEndSide = 1;
    POINT* before = nullptr;
    POINT* middle = nullptr;
    POINT* after = nullptr;
    int beforeCount = 0;
    int middleCount = 0;
    int afterCount = 0;
    int endMode = 0;
    int noUnderlayMode = 3;
};

// A twill texture as the engine uses it (lengths in engine units).
struct TwillParams {
    int step = 1;
    double stepLength = 0.0;
    double offsetA = 0.0;  // fractions of the step
    double offsetB = 0.0;
    int offsetAUnits = 0;
    int offsetBUnits = 0;
    int repeat = 1;
    int refX = 0;  // the initial phase
    int refY = 0;
};

// The lattice of a fill pattern's tiles, in engine units.
struct PatternTiling {
    int width = 0;
    int height = 0;
    int rowSpacing = 0;
    int rowOffset = 0;
    int columnSpacing = 0;
    int columnOffset = 0;
    int refX = 0;
    int refY = 0;
};

// A pixel mask tiled on a lattice: for every row of the tile the x offsets
// of its set pixels, ascending. The mask owns its tables.
struct PatternMask {
    PatternTiling tiling;  // the six lattice values and the reference point
    int entryCount = 0;
    std::vector<int> rowStarts;  // tile height + 2 entries
    std::vector<int> entries;
};

// The texture of one fill-path run that the row generators read.
struct FillTexture {
    int twill = 0;
    TwillParams twillParams;
    int lines = 0;
    const EnginePoint* lineList = nullptr;
    int lineCount = 0;
    int patternKind = 0;  // 0 none, 1 vector outlines, 2 pixel mask
    const EnginePoint* outlines = nullptr;
    int outlineCount = 0;
    PatternTiling tiling;
    const PatternMask* mask = nullptr;
};

// Initialisers a set-up applies to its record before handing it over.
void ClearLockStitch(SatinEngineInput& input);
void InitUnderlayParams(UnderlayParams& underlay);
void ClearEdgeParams(SatinEdgeParams& edge);
