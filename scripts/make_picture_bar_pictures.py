#!/usr/bin/env python3
"""Draws the command buttons of the picture's property-bar panel (525.bmp in
resources/bitmaps, a 48 x 16 strip of 24-bit pictures): a sun lit on its left
half (brightness), a picture with an arrow turning back (restore the first
state) and a picture with a padlock (lock against editing). '#' ink, 'y'
sunlight, 'o' blue sky, 'g' grey hills, 'r' red, 'w' white, '.' the ground."""
import math
import os
import sys

import make_bar_pictures
from make_bar_pictures import strip
from make_layer_pictures import write_bmp
from make_vector_bar_pictures import arc, blank, line, put, rows

make_bar_pictures.COLOURS.setdefault("y", (240, 200, 0))


def sun():
    g = blank(16, 16)
    cx, cy, r = 7.5, 7.5, 4.5
    for y in range(16):
        for x in range(16):
            if (x - cx) ** 2 + (y - cy) ** 2 <= r * r:
                put(g, x, y, "y" if x < cx else "w")
    arc(g, cx, cy, r, r, 0, 360, "#")
    for k in range(8):
        a = math.radians(k * 45 + 22.5)
        x0, y0 = cx + 6 * math.cos(a), cy - 6 * math.sin(a)
        x1, y1 = cx + 7.5 * math.cos(a), cy - 7.5 * math.sin(a)
        line(g, x0, y0, x1, y1, "#" if math.cos(a) > 0 else "y")
    return rows(g)


def picture(g, left, top, right, bottom):
    """A framed landscape: sky, a hill and the frame."""
    for y in range(top, bottom + 1):
        for x in range(left, right + 1):
            put(g, x, y, "o" if y < (top + bottom) // 2 else "w")
    for x in range(left, right + 1):
        h = bottom - 1 - int(3 * math.sin(math.pi * (x - left) / max(1, right - left)))
        for y in range(h, bottom):
            put(g, x, y, "g")
    line(g, left, top, right, top)
    line(g, right, top, right, bottom)
    line(g, right, bottom, left, bottom)
    line(g, left, bottom, left, top)


def restore():
    g = blank(16, 16)
    picture(g, 0, 0, 10, 8)
    # A return arrow: down from the right, then back to the left.
    arrow = ["............rr..", "....r.........r.", "...rr.........r.", "..rrrrrrrrrrrr..", "...rr...........",
             "....r..........."]
    for dy, text in enumerate(arrow):
        for x, c in enumerate(text):
            if c == "r":
                put(g, x, 9 + dy, "r")
    return rows(g)


def lock():
    g = blank(16, 16)
    picture(g, 0, 0, 10, 8)
    # The padlock: a shackle above a filled body with its keyhole.
    for y in range(5, 10):
        put(g, 9, y, "#")
        put(g, 13, y, "#")
    line(g, 10, 4, 12, 4)
    for y in range(9, 15):
        for x in range(8, 15):
            put(g, x, y, "#")
    put(g, 11, 11, "y")
    put(g, 11, 12, "y")
    return rows(g)


def main(folder):
    write_bmp(os.path.join(folder, "525.bmp"), strip([sun(), restore(), lock()], 16))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "resources", "bitmaps"))
