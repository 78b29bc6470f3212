#!/usr/bin/env python3
"""Draws the pictures of the property bar's vector panels (24-bit BMP files in
resources/bitmaps), each a small drawing of what it shows: the polygon and
star states of the star toggle (178, 181), the vertex-count and smoothness
icons (179, 180), the ellipse bar's kind, other-half and convert buttons
with either half drawn (182, 184), the angle icon (183), the close-ends
buttons of the polyline, arc and offset curve (186) and of the curve (527),
the circle's direction of travel either way with its convert button (526
clockwise, 535 counter-clockwise) and its start-angle icon (534). '#' ink,
'o' blue, 'r' red, 'w' white, '.' the ground."""
import math
import os
import sys

from make_bar_pictures import cells, strip
from make_layer_pictures import write_bmp


def blank(w, h):
    return [["."] * w for _ in range(h)]


def put(g, x, y, c):
    x, y = int(round(x)), int(round(y))
    if 0 <= y < len(g) and 0 <= x < len(g[0]):
        g[y][x] = c


def line(g, x0, y0, x1, y1, c="#", dash=0):
    n = int(max(abs(x1 - x0), abs(y1 - y0), 1) * 2)
    for i in range(n + 1):
        if dash and (i // (2 * dash)) % 2:
            continue
        t = i / n
        put(g, x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, c)


def path(g, points, c="#", closed=False):
    pts = points + [points[0]] if closed else points
    for a, b in zip(pts, pts[1:]):
        line(g, a[0], a[1], b[0], b[1], c)


def arc(g, cx, cy, rx, ry, a0, a1, c="#"):
    """Degrees from +x, turning towards the screen's top."""
    steps = max(8, int(abs(a1 - a0) / 3))
    for i in range(steps + 1):
        a = math.radians(a0 + (a1 - a0) * i / steps)
        put(g, cx + rx * math.cos(a), cy - ry * math.sin(a), c)


def at(cx, cy, rx, ry, a):
    a = math.radians(a)
    return cx + rx * math.cos(a), cy - ry * math.sin(a)


def rows(g):
    return ["".join(r) for r in g]


def regular(cx, cy, r, n, start=90):
    return [at(cx, cy, r, r, start - k * 360 / n) for k in range(n)]


def polygon_state():
    g = blank(16, 16)
    path(g, regular(7.5, 8, 6.5, 5), "#", closed=True)
    return rows(g)


def star_state():
    g = blank(16, 16)
    p = regular(7.5, 8.5, 7, 5)
    path(g, [p[(2 * k) % 5] for k in range(5)], "#", closed=True)
    return rows(g)


def vertex_icon():
    g = blank(16, 22)
    p = [(2, 16), (13, 16), (7.5, 5)]
    path(g, p, "#", closed=True)
    for x, y in p:
        for dx, dy in ((0, 0), (1, 0), (0, 1), (1, 1)):
            put(g, x - 0.5 + dx, y - 0.5 + dy, "r")
    return rows(g)


def smooth_icon():
    g = blank(16, 22)
    line(g, 2, 17, 2, 4, "g")
    line(g, 2, 4, 14, 4, "g")
    line(g, 2, 17, 2, 11, "#")
    arc(g, 9, 11, 7, 7, 90, 180, "o")
    line(g, 9, 4, 14, 4, "#")
    return rows(g)


def ellipse_full():
    g = blank(16, 16)
    arc(g, 8, 8, 6, 5, 0, 360)
    return rows(g)


def pie(upper):
    g = blank(16, 16)
    cx, cy = 8, 8
    a0, a1 = (0, 180) if upper else (180, 360)
    arc(g, cx, cy, 6, 5, a0, a1, "#")
    arc(g, cx, cy, 6, 5, a1, a0 + 360, "g")
    line(g, cx, cy, *at(cx, cy, 6, 5, a0))
    line(g, cx, cy, *at(cx, cy, 6, 5, a1))
    return rows(g)


def half_arc(upper):
    g = blank(16, 16)
    a0, a1 = (0, 180) if upper else (180, 360)
    arc(g, 8, 8, 6, 5, a1, a0 + 360, "g")
    arc(g, 8, 8, 6, 5, a0, a1, "o")
    return rows(g)


def other_half(upper):
    """The shown half in ink, the other one in blue with an arrow across."""
    g = blank(16, 16)
    shown, other = ((0, 180), (180, 360)) if upper else ((180, 360), (0, 180))
    arc(g, 8, 8, 6, 5, *shown, "#")
    arc(g, 8, 8, 6, 5, *other, "o")
    x = 8
    line(g, x, 5, x, 11, "r")
    tip, back = (11, -1) if upper else (5, 1)
    for k in (1, 2):
        put(g, x - k, tip + k * back, "r")
        put(g, x + k, tip + k * back, "r")
    return rows(g)


def to_curve():
    """An arc whose nodes stand out as small squares: it becomes a curve."""
    g = blank(16, 16)
    arc(g, 8, 9, 6, 5, 0, 180, "#")
    for a in (0, 90, 180):
        x, y = at(8, 9, 6, 5, a)
        for dx in (-1, 0, 1):
            for dy in (-1, 0, 1):
                put(g, x + dx, y + dy, "#")
        put(g, x, y, "w")
    return rows(g)


def angle_icon():
    g = blank(16, 22)
    cx, cy = 2, 17
    line(g, cx, cy, 15, cy)
    line(g, cx, cy, *at(cx, cy, 13, 13, 50))
    arc(g, cx, cy, 7, 7, 0, 50, "r")
    return rows(g)


def close_ends(curved):
    """48 x 16: an open outline whose ends a dashed red line joins."""
    g = blank(48, 16)
    if curved:
        pts = [(6 + 36 * t / 40, 12 - 9 * math.sin(math.pi * t / 40) + 2 * math.sin(3 * math.pi * t / 40))
               for t in range(41)]
        path(g, pts, "#")
        start, end = pts[0], pts[-1]
    else:
        pts = [(6, 13), (12, 3), (22, 9), (32, 2), (42, 13)]
        path(g, pts, "#")
        start, end = pts[0], pts[-1]
    line(g, start[0], start[1] + 1, end[0], end[1] + 1, "r", dash=2)
    for x, y in (start, end):
        put(g, x, y, "o")
    return rows(g)


def direction(clockwise):
    g = blank(16, 16)
    cx, cy, r = 8, 8, 6
    arc(g, cx, cy, r, r, 0, 360, "#")
    # An arrow head on the top, pointing the way of travel.
    x, y = cx, cy - r
    step = 1 if clockwise else -1
    for k in range(-3, 2):
        put(g, x + k * step, y, "r")
    put(g, x + 2 * step, y, "r")
    put(g, x + step, y - 1, "r")
    put(g, x + step, y + 1, "r")
    put(g, x, y - 2, "r")
    put(g, x, y + 2, "r")
    # The start point on the left.
    sx, sy = at(cx, cy, r, r, 180)
    for dx in (-1, 0, 1):
        for dy in (-1, 0, 1):
            put(g, sx + dx, sy + dy, "o")
    return rows(g)


def start_icon():
    g = blank(16, 16)
    cx, cy, r = 8, 8, 6
    arc(g, cx, cy, r, r, 0, 360, "#")
    line(g, cx, cy, cx - r, cy, "r")
    for dx in (-1, 0):
        for dy in (-1, 0, 1):
            put(g, cx - r + dx, cy + dy, "r")
    return rows(g)


def main(folder):
    def out(name, picture):
        write_bmp(os.path.join(folder, name), picture)

    out("178.bmp", cells(polygon_state(), 16))
    out("179.bmp", cells(vertex_icon(), 16))
    out("180.bmp", cells(smooth_icon(), 16))
    out("181.bmp", cells(star_state(), 16))
    out("182.bmp", strip([ellipse_full(), pie(True), half_arc(True), other_half(True), to_curve()], 16))
    out("183.bmp", cells(angle_icon(), 16))
    out("184.bmp", strip([ellipse_full(), pie(False), half_arc(False), other_half(False), to_curve()], 16))
    out("186.bmp", cells(close_ends(False), 48))
    out("526.bmp", strip([direction(True), to_curve()], 16))
    out("527.bmp", cells(close_ends(True), 48))
    out("534.bmp", cells(start_icon(), 16))
    out("535.bmp", strip([direction(False), to_curve()], 16))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "resources", "bitmaps"))
