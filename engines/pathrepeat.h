// Sewing a finished path more than once, shared by the run and satin
// engines: either the whole path back and forth, or every stitch back and
// forth in place (with `alternate`, every other stitch only).
#pragma once
#include <climits>
#include <cstddef>

#include "engines/enginearena.h"

// The path lies at the arena's low top (base + count is the top); it is
// parked in the temporary area and written again from base. Returns the
// new count; a result beyond an int ends the entry with exit code 1.
template <class P>
int RepeatPoints(EngineArena& arena, P* base, int count, int times, bool perSegment, bool alternate) {
    if (times <= 1 || count <= 1) return count;
    const long long stitches = count - 1;
    const int pairs = (times - 1) / 2 + 1;  // a stitch sewn 2 × pairs − 1 times
    const long long most = perSegment ? stitches * (2LL * pairs - 1) + 1 : stitches * times + 1;
    if (most > INT_MAX) arena.Fail(1);
    const std::size_t bytes = sizeof(P) * static_cast<std::size_t>(count);
    arena.SetTop(base + count);
    const P* src = static_cast<const P*>(arena.MoveToTemp(base, bytes));
    int n = 0;
    auto append = [&](const P& p) {
        *static_cast<P*>(arena.Alloc(1, sizeof(P))) = p;
        ++n;
    };
    append(src[0]);
    if (perSegment) {
        // Each pair (A, B) written `pairs` times, its first A being the
        // previous end.
        for (int i = 1; i < count; ++i) {
            const int written = alternate && (i - 1) % 2 == 1 ? 1 : pairs;
            for (int k = 0; k < written; ++k) {
                if (k > 0) append(src[i - 1]);
                append(src[i]);
            }
        }
    } else {
        // The whole path back and forth, each pass leaving out its first point.
        for (int pass = 0; pass < times; ++pass) {
            if (pass % 2 == 0)
                for (int i = 1; i < count; ++i) append(src[i]);
            else
                for (int i = count - 2; i >= 0; --i) append(src[i]);
        }
    }
    arena.FreeTemp(bytes);
    return n;
}
