// Bringing generated stitch paths to the stitch lengths their parameters ask
// for: points closer than the minimum length are dropped, segments longer
// than the maximum length are cut (evenly or at random lengths, so that long
// runs show no regular pattern), and a path may be sewn back and forth.
// All arrays live in the caller's arena; an overflow throws CMemArenaJump.
#pragma once
#include "foundation/enginepoint.h"

class CMemArena;
struct StitchRecord;

// Lengths in mm. mode 1: random steps with the given jitter (clamped to
// 0..0.4); any other mode: even pieces. forceJumps makes every inserted point
// a jump. Returns the new array (in the arena) and its count through count.
EnginePoint* ResampleEnginePoints(CMemArena& arena, EnginePoint* points, int* count, int dropShort,
                                  double minLen, int splitLong, double maxLen, int mode,
                                  double jitter, int forceJumps);

// Placed positions (lengths in design units): the first point stays, a
// later one when it lies at least the smaller length from the last that
// stayed, the last one unless every earlier point lies that near it (then
// only the first remains); every step longer than maxLen, the step into the
// last point included, is divided into ceil(length / maxLen) even pieces
// (mode 0) or random ones (mode 1). Inserted points are jumps when jumpMark
// is set or either end is one.
EnginePoint* ResamplePoints(CMemArena& arena, EnginePoint* points, int* count, double minLen, double maxLen,
                            int jumpMark, int mode, double randomFactor);

// The same on stitch records with function-code records mixed in: only
// records that become needle points are kept, codes and arrangement points
// take the position of the stitch before them and take no part in the
// length tests.
StitchRecord* ResampleStitchRecords(CMemArena& arena, StitchRecord* records, int* count,
                                    int dropShort, double minLen, int splitLong, double maxLen,
                                    int mode, double jitter, int forceJumps);

// Each segment sewn passes times forwards and backwards (passes odd and
// wholePath clear), or else the whole path forwards and backwards passes
// times. The input comes back unchanged for passes or count of 1 or less.
EnginePoint* RepeatPointsBackAndForth(CMemArena& arena, EnginePoint* points, int* count,
                                      int passes, int wholePath);
