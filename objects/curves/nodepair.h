// The cross-line record that two-sided curves hand to the column generators.
#pragma once

// A cross line of a column: its ends on the rail-A (side-0) and rail-B
// (side-1) side, then the guide-vertex indices on each rail between which it
// meets that rail (-1 when not given).
struct NodePair {
    int x1 = 0, y1 = 0;
    int x2 = 0, y2 = 0;
    int rail1From = -1, rail1To = -1;
    int rail2From = -1, rail2To = -1;
};
static_assert(sizeof(NodePair) == 32, "a node pair is a 32-byte record");
