// Design units (0.01 mm), display units and the one rounding rule.
#pragma once

// Half away from zero: x ± 0.500001 truncated toward zero. Values outside the
// int range are clamped first, so that the conversion is always defined.
int RoundToNearest(double x);
