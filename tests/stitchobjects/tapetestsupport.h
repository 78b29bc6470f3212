// Byte buffers of machine files and a readable form of a tape's blocks, for
// the tape tests.
#pragma once
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "foundation/devsettings.h"
#include "stitch/stitchrecord.h"
#include "stitchobjects/tape.h"
#include "stitchobjects/tape/taperecords.h"

namespace tapetest {

using Bytes = std::vector<BYTE>;

// A header of n zero bytes followed by the records.
inline Bytes WithHeader(int n, std::initializer_list<int> records) {
    Bytes b(static_cast<size_t>(n), 0);
    for (int v : records) b.push_back(static_cast<BYTE>(v));
    return b;
}
inline Bytes Raw(std::initializer_list<int> bytes) { return WithHeader(0, bytes); }

struct Point {
    int kind;
    int code;
    int x;
    int y;
    bool operator==(const Point& o) const { return kind == o.kind && code == o.code && x == o.x && y == o.y; }
};
struct Block {
    int attr;
    std::vector<Point> points;
    bool operator==(const Block& o) const { return attr == o.attr && points == o.points; }
};

inline std::vector<Block> BlocksOf(const CStitch& stitch) {
    std::vector<Block> out;
    const CObList& blocks = stitch.Blocks();
    for (POSITION b = blocks.GetHeadPosition(); b;) {
        const CNeedleStitch* block = CStitch::BlockAt(blocks, b);
        blocks.GetNext(b);
        Block bl{block->GetAttr(), {}};
        for (POSITION p = block->Points().GetHeadPosition(); p;) {
            const NeedlePoint& pt = block->Points().GetNext(p);
            bl.points.push_back({pt.kind, pt.code, pt.x, pt.y});
        }
        out.push_back(bl);
    }
    return out;
}

inline void PrintTo(const Point& p, std::ostream* os) {
    *os << "{" << p.kind << "," << p.code << ",(" << p.x << "," << p.y << ")}";
}
inline void PrintTo(const Block& b, std::ostream* os) {
    *os << "[attr " << b.attr << ":";
    for (const Point& p : b.points) {
        *os << " ";
        PrintTo(p, os);
    }
    *os << "]";
}

// Point shorthands.
inline Point S(int x, int y) { return {0, 255, x, y}; }
inline Point J(int x, int y) { return {1, 255, x, y}; }
inline Point F(int code, int x, int y) { return {255, code, x, y}; }

// A new block of the points.
inline CNeedleStitch* BlockOf(int attr, const std::vector<Point>& points) {
    auto* b = new CNeedleStitch(attr);
    for (const Point& p : points) {
        NeedlePoint n(p.kind, p.code);
        n.x = p.x;
        n.y = p.y;
        b->Points().AddTail(n);
    }
    return b;
}

// Keeps the settings and device state of a test apart from the others.
class TapeSettings : public ::testing::Test {
protected:
    void SetUp() override {
        m_saved = g_ioSettings;
        ResetTapeDevices();
    }
    void TearDown() override {
        g_ioSettings = m_saved;
        ResetTapeDevices();
    }
    IoSettings m_saved;
};

// Reads the buffer with the format's reader from (x, y) and colour.
struct ReadResult {
    int answer = 0;
    int x = 0, y = 0, colour = 0;
    TapeReadReport report;
};
inline ReadResult Read(CTape& tape, int format, const Bytes& b, int x = 0, int y = 0, int colour = 0, int raw = 0) {
    ReadResult r;
    r.x = x;
    r.y = y;
    r.colour = colour;
    r.answer = tape.ImportTape(format, b.empty() ? nullptr : b.data(), static_cast<int>(b.size()), &r.x, &r.y,
                               &r.colour, raw, &r.report);
    return r;
}

}  // namespace tapetest
