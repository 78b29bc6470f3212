// The work buffer of a copy-fill operation: the copy-fill engine set up
// from the object over a buffer of its own, at least the operation's
// minimum and more when the guide and the motif need it (a long guide
// divided by length holds a point per design unit).
#pragma once
#include <cstddef>
#include <memory>
#include <new>

#include "engines/dupfill.h"
#include "foundation/memarena.h"

// Runs work(engine, arena) once with the engine set up and its lengths in
// design units; false when no buffer could be had or the arena ran out
// (whatever work did before stays as it is). The working copies are
// released either way.
template <class Work>
bool RunCopyEngine(CDupFill& fill, std::size_t minimum, Work&& work) {
    std::size_t size = minimum;
    for (int round = 0; round < 2; ++round) {
        std::unique_ptr<char[]> buffer(new (std::nothrow) char[size]);
        if (!buffer) return false;
        CMemArena arena;
        arena.Init(buffer.get(), size);
        CDupFillEngine engine;
        try {
            engine.Setup(fill, arena);
            engine.SetUnitScale(1, 10.0);
            const std::size_t need = (size - arena.GetFreeSize()) + engine.EstimateWindowNeed();
            if (round == 0 && need > size) {
                size = need;
                continue;
            }
            work(engine, arena);
        } catch (const CMemArenaJump&) {
            return false;
        }
        return true;
    }
    return false;
}
