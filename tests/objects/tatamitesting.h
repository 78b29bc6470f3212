// Tatami objects for the generation tests: closed outlines, a work buffer
// for the generation frame and the needle points of an object's blocks.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "objects/dispatch/objectdispatch.h"
#include "objects/curves/polyline.h"
#include "shell/mainframeshared.h"
#include "stitch/needlestitch.h"
#include "stitchobjects/fillobjects.h"

namespace tatamitest {

// Installs a main work buffer of the given size for one test.
class WorkBuffer {
public:
    // The global gets a raw pointer into m_buffer, which is never resized, so the pointer holds
    // for the life of this object.
    explicit WorkBuffer(std::size_t size) : m_buffer(size) {
        g_mainWorkBuffer.pData = m_buffer.data();
        g_mainWorkBuffer.nSize = m_buffer.size();
        g_mainWorkBuffer.bExists = 1;
    }
    // The global is cleared before m_buffer is freed. It is reset to empty and not to its former
    // value, so use one at a time.
    ~WorkBuffer() { g_mainWorkBuffer = MainFrameBuffer{}; }
    WorkBuffer(const WorkBuffer&) = delete;
    WorkBuffer& operator=(const WorkBuffer&) = delete;

private:
    std::vector<char> m_buffer;
};

// The flag closes the line; the first point is not repeated, so the node count equals
// points.size(). The caller receives a new object.
inline CPolyLine* Closed(const std::vector<POINT>& points) {
    auto* line = new CPolyLine(points.data(), static_cast<int>(points.size()));
    line->m_bClosed = 1;
    return line;
}

inline CPolyLine* Open(const std::vector<POINT>& points) {
    return new CPolyLine(points.data(), static_cast<int>(points.size()));
}

// Tests depend on this order: the first corner is the expected start, the last the expected end
// and the third the opposite corner.
inline std::vector<POINT> Square(int x0, int y0, int side) {
    return {{x0, y0}, {x0 + side, y0}, {x0 + side, y0 + side}, {x0, y0 + side}};
}

// Rounding can make neighbours coincide: a million points on radius 15000 share a circumference of
// about 94,000 units.
inline std::vector<POINT> Circle(int cx, int cy, double r, int n) {
    std::vector<POINT> p;
    const double twoPi = 2.0 * std::acos(-1.0);
    for (int i = 0; i < n; ++i)
        p.push_back(POINT{cx + static_cast<int>(std::lround(r * std::cos(twoPi * i / n))),
                          cy + static_cast<int>(std::lround(r * std::sin(twoPi * i / n)))});
    return p;
}

struct Stitch {
    int x, y, kind;
};

// Copies the points out, one inner vector per block, even for an empty one. The cast requires
// every block to be a CNeedleStitch.
inline std::vector<std::vector<Stitch>> Blocks(const CStitchRun& obj) {
    std::vector<std::vector<Stitch>> out;
    const auto& blocks = const_cast<CStitchRun&>(obj).m_stitch.Blocks();
    for (POSITION pos = blocks.GetHeadPosition(); pos;) {
        const auto* block = static_cast<const CNeedleStitch*>(blocks.GetNext(pos));
        std::vector<Stitch> pts;
        for (POSITION p = block->Points().GetHeadPosition(); p;) {
            const NeedlePoint& n = block->Points().GetNext(p);
            pts.push_back(Stitch{n.x, n.y, static_cast<int>(n.kind)});
        }
        out.push_back(pts);
    }
    return out;
}

}  // namespace tatamitest
