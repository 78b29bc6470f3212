// The upper halves of the AVX vector registers. Qt's raster drawing and the
// C library's copies are built for AVX (the VEX encoding) and may leave the
// upper halves in use; the program itself is built for every x86-64 CPU
// (the legacy SSE encoding), and on many CPUs each switch between the two
// encodings, or every SSE instruction while the upper halves are in use,
// costs extra: scalar floating-point code (conversions between int and
// double above all) runs four to five times slower after a Qt paint on a
// current server CPU, integer code not at all. The state lasts until some
// code clears it, so the program clears it before each long loop that may
// follow Qt's drawing, and after each progress step (the progress display is
// Qt's). ClearUpperVectorState puts the registers back into the clean
// state; on a CPU without AVX, or not on x86, it does nothing.
#pragma once

namespace stitchora {

void ClearUpperVectorState();

}  // namespace stitchora
