// Stacked sequins are made of sequins A and B; the machine stacks them only
// when their hole-to-edge radii are close enough.
#pragma once

// 1 when sequins A and B (g_SequinFunctionCodes) differ in radius by at
// most 2 mm, else 0. A code that names no sequin kind passes.
int CheckStackedSequinRadii();
