// Arrays of needle points for engines and machines, written at the top of an
// arena: the walk over the points runs twice, once to count and once to
// fill, so that the array is allocated in one piece. Blocks and whole stitch
// containers share it; only their walks differ.
#pragma once
#include <cstddef>

#include "foundation/enginepoint.h"
#include "foundation/memarena.h"
#include "stitch/needlepoint.h"
#include "stitch/stitchrecord.h"

namespace pointexport {

// walk(visit) calls visit(point, attribute) for every point in order;
// keep(point) selects the exported ones and fill(point, attribute, out)
// writes one element. An empty result is the arena's top with count 0.
template <class T, class Walk, class Keep, class Fill>
T* Export(CMemArena& arena, int& count, Walk walk, Keep keep, Fill fill) {
    int n = 0;
    walk([&](const NeedlePoint& p, int) {
        if (keep(p)) ++n;
    });
    auto* out = static_cast<T*>(arena.GetTop());
    count = 0;
    if (n == 0) return out;
    out = static_cast<T*>(arena.Alloc(static_cast<std::size_t>(n), sizeof(T)));
    walk([&](const NeedlePoint& p, int attr) {
        if (keep(p)) fill(p, attr, out[count++]);
    });
    return out;
}

// The three exports: needle positions, engine points (code 1 for a jump),
// machine records (every counting point, with the block's attribute).
inline bool IsNeedle(const NeedlePoint& p) { return p.IsStitchOrJump() != 0; }
inline bool IsCounting(const NeedlePoint& p) { return !p.IsIgnored(); }
inline void Position(const NeedlePoint& p, int, POINT& out) { out = POINT{p.x, p.y}; }
inline void Engine(const NeedlePoint& p, int, EnginePoint& out) {
    out = EnginePoint(p.x, p.y, static_cast<BYTE>(p.kind == kPointJump ? 1 : 0), 0);
}
inline void Record(const NeedlePoint& p, int attr, StitchRecord& out) { NeedlePoint::ToStitchRecord(p, attr, out); }

}  // namespace pointexport
