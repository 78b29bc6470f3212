// Art-text shapes for the outline mapping tests.
#pragma once
#include <cmath>

#include "lettering/artshape.h"

// Box (0, 0)-(100, 100) as band 1, bent up to a peak at (50, -50) above and
// straight below; no band 2.
inline CArtTextEnvelope PeakEnvelope() {
    CArtTextEnvelope e;
    e.m_box = RECT{0, 0, 100, 100};
    e.m_bandHeight = 100.0;
    const POINT upper[] = {{0, 0}, {50, -50}, {100, 0}};
    const POINT lower[] = {{0, 100}, {100, 100}};
    e.m_guides[0].Assign(upper, 3);
    e.m_guides[1].Assign(lower, 2);
    return e;
}

// Character 0 of box (0, 0)-(20, 40) placed at (100, 200), twice as wide,
// turned a quarter turn: (x, y) goes to (100 - 2 (y - 20), 200 + 2 (x - 10)).
// Character 1 has no placement.
inline CArtTextCharLayout QuarterTurnLayout() {
    CArtTextCharLayout l;
    l.m_boxes = {RECT{0, 0, 20, 40}, RECT{20, 0, 40, 40}};
    CharPlacement p;
    p.x = 100;
    p.y = 200;
    p.width = 40;
    p.height = 80;
    p.angle = std::asin(1.0);
    l.m_placements = {p};
    return l;
}
