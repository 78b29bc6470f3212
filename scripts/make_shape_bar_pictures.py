#!/usr/bin/env python3
"""Draws the pictures of the property bar's rectangle, trapezium, mesh and
spiral panels (24-bit BMP files in resources/bitmaps), each a small drawing
of what it shows or does: the rectangle bar's convert button, a rectangle
whose nodes stand out and whose top edge bends into a curve (152); the
corner-rounding icon, a sharp corner with its rounded replacement (153);
the mesh bar's column and row icon, a grid (518); the turns icon, a spiral
(519); the expansion icon, a spiral whose turns widen outwards (520); and
the strip of the two spiral kinds, equal spacing and widening (521).
'#' ink, 'o' blue, 'r' red, 'w' white, 'g' grey, '.' the ground."""
import math
import os
import sys

from make_bar_pictures import cells, strip
from make_layer_pictures import write_bmp
from make_vector_bar_pictures import arc, blank, line, path, put, rows


def node(g, x, y):
    """A node as a small hollow square."""
    for dx in (-1, 0, 1):
        for dy in (-1, 0, 1):
            put(g, x + dx, y + dy, "#")
    put(g, x, y, "w")


def to_curve():
    g = blank(16, 16)
    left, right, top, bottom = 2, 13, 5, 13
    line(g, left, top, left, bottom)
    line(g, left, bottom, right, bottom)
    line(g, right, bottom, right, top)
    # The top edge is a curve now: it bows upwards between its nodes.
    arc(g, 7.5, top, 5.5, 3.5, 0, 180, "o")
    for x, y in ((left, top), (right, top), (left, bottom), (right, bottom)):
        node(g, x, y)
    return rows(g)


def corner_icon():
    g = blank(16, 22)
    # The sharp corner the rounding replaces, in grey, and the rounded one.
    line(g, 2, 5, 13, 5, "g")
    line(g, 2, 5, 2, 16, "g")
    line(g, 9, 5, 14, 5)
    line(g, 2, 12, 2, 17)
    arc(g, 9, 12, 7, 7, 90, 180, "r")
    return rows(g)


def mesh_icon():
    g = blank(16, 22)
    left, right, top, bottom = 1, 14, 5, 16
    for x in (left, 5.33, 9.67, right):
        line(g, x, top, x, bottom)
    for y in (top, 10.5, bottom):
        line(g, left, y, right, y)
    return rows(g)


def spiral_points(cx, cy, turns, radius, widening):
    """Points of a spiral from the centre out to the radius: equal spacing
    between its turns, or turns that widen outwards."""
    pts = []
    steps = int(turns * 48)
    end = turns * 2 * math.pi
    for i in range(steps + 1):
        t = end * i / steps
        if widening:
            r = radius * (t / end) ** 1.8
        else:
            r = radius * t / end
        pts.append((cx + r * math.cos(t), cy - r * math.sin(t)))
    return pts


def spiral(width, height, cy, turns, radius, widening, colour="#"):
    g = blank(width, height)
    path(g, spiral_points(7.5, cy, turns, radius, widening), colour)
    return g


def turns_icon():
    return rows(spiral(16, 22, 11, 2.5, 7, False))


def expansion_icon():
    g = spiral(16, 22, 10, 2.5, 6.5, True, "o")
    # An arrow below: the turns widen the further out they lie.
    line(g, 3, 17, 13, 17, "r")
    for k in (1, 2):
        put(g, 13 - k, 17 - k, "r")
        put(g, 13 - k, 17 + k, "r")
    return rows(g)


def equidistant():
    return rows(spiral(16, 16, 8, 2.5, 7, False))


def widening():
    return rows(spiral(16, 16, 8, 2.5, 7, True))


def main(folder):
    def out(name, picture):
        write_bmp(os.path.join(folder, name), picture)

    out("152.bmp", cells(to_curve(), 16))
    out("153.bmp", cells(corner_icon(), 16))
    out("518.bmp", cells(mesh_icon(), 16))
    out("519.bmp", cells(turns_icon(), 16))
    out("520.bmp", cells(expansion_icon(), 16))
    out("521.bmp", strip([equidistant(), widening()], 16))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "resources", "bitmaps"))
