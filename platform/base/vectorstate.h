// The upper halves of the AVX vector registers. Qt's raster drawing and the
// C library's copies are built for AVX (the VEX encoding) and may leave the
// upper halves in use; the program itself is built for every x86-64 CPU
// (the legacy SSE encoding), and on many CPUs each switch between the two
// encodings, or every SSE instruction while the upper halves are in use,
// costs extra. ClearUpperVectorState puts the registers back into the clean
// state; on a CPU without AVX, or not on x86, it does nothing.
#pragma once

namespace stitchora {

void ClearUpperVectorState();

}  // namespace stitchora
