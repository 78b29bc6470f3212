// An output record stream over a 64 KiB buffer, with its object and record
// counters, for the tests of the outline and stitch record writers.
#pragma once
#include <vector>

#include "foundation/memarena.h"

struct Stream {
    std::vector<char> buffer = std::vector<char>(1 << 16);
    CMemArena arena;
    int objects = 0;
    int records = 0;
    Stream() { arena.Init(buffer.data(), buffer.size()); }
};
