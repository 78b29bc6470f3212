// Helpers shared by the polyline engine tests: an engine point with a clear
// pad byte, and a work buffer for the engine's arena.
#pragma once
#include <cstddef>
#include <vector>

#include "foundation/enginepoint.h"
#include "platform/base/wintypes.h"

namespace geomtest {

inline EnginePoint P(int x, int y, int code = 0) {
    EnginePoint p;
    p.Set(x, y, static_cast<BYTE>(code));
    p.pad = 0;
    return p;
}

struct Buffer {
    std::vector<double> storage;  // doubles: the buffer is 8-byte aligned
    explicit Buffer(std::size_t bytes = 1 << 20) : storage(bytes / sizeof(double)) {}
    void* data() { return storage.data(); }
    int size() const { return static_cast<int>(storage.size() * sizeof(double)); }
};

}  // namespace geomtest
