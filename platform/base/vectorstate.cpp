#include "platform/base/vectorstate.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>

namespace stitchora {

namespace {

// Only this function is built for AVX; it runs only where the CPU has it.
__attribute__((target("avx"))) void ZeroUpper() { _mm256_zeroupper(); }

bool HasAvx() {
    // Asked once, after the CPU record is certainly filled in (a question
    // from a static initializer could come before it).
    static const bool has = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx") != 0;
    }();
    return has;
}

}  // namespace

void ClearUpperVectorState() {
    if (HasAvx()) ZeroUpper();
}

}  // namespace stitchora

#else

namespace stitchora {

void ClearUpperVectorState() {}

}  // namespace stitchora

#endif
