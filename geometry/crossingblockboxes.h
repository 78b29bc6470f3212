// Boxes of runs of consecutive segments of one point array, for the
// crossing search of the polyline engine.
#pragma once
#include <cstddef>

#include "foundation/enginepoint.h"
#include "platform/base/rect.h"

// A run whose box misses the searched segment's box holds no crossing and
// is skipped whole. A box of level 0 spans kBlock segments, one of each
// higher level kFan boxes of the level below, so that a search near the end
// of a long array tests a few boxes of each level and only the segments
// close to it. Each run also has a leading box: that of the runs of its
// level from the first inside its run of the level above up to itself
// (from the first of all on the top level), which a search tests before
// the runs one by one. The boxes live in memory the caller gives (RoomFor
// rectangles, usually from an arena); counts[level] holds how many runs
// of the level have both boxes up to date.
struct CrossingBlockBoxes {
    static constexpr int kLevels = 4;
    static constexpr int kBlockShift = 3;
    static constexpr int kFanShift = 3;
    static constexpr int kBlock = 1 << kBlockShift;
    static constexpr int kFan = 1 << kFanShift;
    const EnginePoint* points = nullptr;  // the array the boxes describe
    RECT* boxes[kLevels] = {};
    RECT* leading[kLevels] = {};
    int capacity[kLevels] = {};
    int counts[kLevels] = {};

    // log2 of the segments one box of the level spans.
    static constexpr int Shift(int level) { return kBlockShift + level * kFanShift; }
    // Rectangles Attach takes for an array of up to n points.
    static std::size_t RoomFor(int n);
    // Describes pts (up to n points) with boxes in room; none up to date yet.
    void Attach(const EnginePoint* pts, int n, RECT* room);
    // Forgets every box that holds point p or a later one.
    void Invalidate(int p);
    // Boxes for every complete run of the first count points.
    void Update(int count);

private:
    // Whether the run starts its group (the runs inside one of the level
    // above; on the top level all of them).
    static bool LeadsGroup(int level, int unit);
    void Lead(int level, int unit);
};
