// The guide walk of the satin family: the rails, entry and exit points,
// cross lines, texture lines and pattern guides of a stitch object become the
// satin engine's concatenated guide points and parts, all inside the
// generator's arena; and the translation of the shared satin sub-records
// into the engine's parameter record.
#pragma once
#include "engines/satinparams.h"
#include "foundation/enginepoint.h"

class CMemArena;
class CObList;

// What the walk leaves in the arena: the points (low area, guide order), the
// parts (temporary area, first made first), the cross lines (low area) and
// the column's entry and exit points.
struct SatinGuideSet {
    EnginePoint* points = nullptr;
    SatinPart* parts = nullptr;
    int partCount = 0;
    NodePair* crossLines = nullptr;
    int crossLineCount = 0;
    POINT start{0, 0};
    POINT end{0, 0};
};

// railSource gives the rails, entry and exit points and cross lines; own
// gives the texture lines and pattern guides (the same list for an object
// set up from its own guides, walked once in list order). Pattern guides
// carry their entry of patterns (null when the link leads nowhere).
void BuildSatinGuides(const CObList& railSource, const CObList& own, const CObList* patterns, CMemArena& arena,
                      SatinGuideSet& out);

// The density sub-record: an overall spacing, or a profile (a user table of
// type 3, a gradient of its shape + 10) whose pairs are copied into the arena.
// Returns whether the density varies along the column.
bool LoadSatinDensity(SatinEngineInput& input, const DensityParams& density, CMemArena& arena);
// The split record: lanes (the weights stay in the record).
void LoadSatinLanes(SatinLaneParams& lanes, const SatinSplitParams& split);
// The insertion record: the rung-end variation, tables negated into the arena.
void LoadSatinEdge(SatinEdgeParams& edge, const SatinInsertParams& insert, CMemArena& arena);
// Stored underlay lengths that are not above 0 take the defaults.
void LoadSatinUnderlay(UnderlayParams& underlay, const UnderlayParams& stored);
