// The process settings the program makes first thing in main, made before
// any benchmark runs, so that the benchmarks measure the program's own
// allocator behaviour.
#include "platform/base/heapreuse.h"

namespace {

const bool kHeapSettled = (stitchora::KeepFreedMemoryForReuse(), true);

}  // namespace
