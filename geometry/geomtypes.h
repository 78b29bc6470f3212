// Shared vocabulary of the geometry kernel: the fixed tolerances that every
// kernel routine compares against. Double points (DPoint) come with the
// design units.
#pragma once
#include "foundation/units.h"

// Two slopes closer than this are parallel; values this small count as zero.
constexpr double kTolNearZero = 1e-15;
// Construction of a circle through three points (bisector slopes).
constexpr double kTolCircle = 1e-10;
// A computed crossing still lies on a segment when it is this far outside.
constexpr double kTolOnSegment = 1e-7;
// A matrix whose determinant is smaller than this has no usable inverse.
constexpr double kTolSingular = 1e-6;
// A clipping line whose sine or cosine is below this is axis-parallel.
constexpr double kTolAxisLine = 1e-5;
