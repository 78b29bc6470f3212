#!/usr/bin/env python3
"""Draws the stitch panels' pictures (24-bit BMP files in resources/bitmaps):
the first picture of the bar strip 189, the page switch (the parameter page
turning over to the shape page), and the four border-type buttons 512, 513,
514 and 553, each showing how the fill rows turn at the region's border:
type 0 and 1 shorten every second row (the even or the odd ones), type 2
joins two rows in one pointed turn, type 3 turns every row square at the
border. '#' ink, 'o' blue (the rows), 'g' grey (the border), 'w' white,
'.' the ground."""
import os
import struct
import sys

from make_bar_pictures import GROUND, cells
from make_layer_pictures import write_bmp

PAGE_SWITCH = [
    "................", "#######.........", "#wwwww##........", "#wooow#w#.......", "#wwwwww###......",
    "#wooooww#.......", "#wwwwwww#..o....", "#wooooww#..oo...", "#wwwwwww#ooooo..", "#wooooww#..oo...",
    "#wwwwwww#..o.###", "#########...#w#.", "...........#ww#.", "..........#www#.", "..........#####.",
    "................",
]

# Rows run left to right into the border (the grey column at the right).
SHORT_ODD = [
    "..............g.", "ooooooooooooo.g.", "............o.g.", "oooooooooo..o.g.", "..........o.o.g.",
    "..........o.o.g.", "oooooooooo..o.g.", "............o.g.", "ooooooooooooo.g.", "..............g.",
    "ooooooooooooo.g.", "............o.g.", "oooooooooo..o.g.", "..........o.o.g.", "..........o.o.g.",
    "..............g.",
]
SHORT_EVEN = [
    "..............g.", "oooooooooo....g.", ".........o....g.", ".........o....g.", "ooooooooooooo.g.",
    "............o.g.", "............o.g.", "ooooooooooooo.g.", ".........o....g.", ".........o....g.",
    "oooooooooo....g.", "..............g.", "..............g.", "..............g.", "..............g.",
    "..............g.",
]
POINTED = [
    "..............g.", "ooooooooooo...g.", "...........oo.g.", ".............og.", "...........oo.g.",
    "ooooooooooo...g.", "..............g.", "ooooooooooo...g.", "...........oo.g.", ".............og.",
    "...........oo.g.", "ooooooooooo...g.", "..............g.", "..............g.", "..............g.",
    "..............g.",
]
SQUARE = [
    "..............g.", "ooooooooooooo.g.", "............o.g.", "............o.g.", "ooooooooooooo.g.",
    "..............g.", "ooooooooooooo.g.", "............o.g.", "............o.g.", "ooooooooooooo.g.",
    "..............g.", "ooooooooooooo.g.", "............o.g.", "............o.g.", "ooooooooooooo.g.",
    "..............g.",
]


def read_bmp(path):
    data = open(path, "rb").read()
    w, h = struct.unpack("<ii", data[18:26])
    stride = (w * 3 + 3) & ~3
    rows = []
    for y in range(h):
        line = data[54 + (h - 1 - y) * stride:]
        rows.append([(line[3 * x + 2], line[3 * x + 1], line[3 * x]) for x in range(w)])
    return rows


def main(folder):
    strip_path = os.path.join(folder, "189.bmp")
    strip = read_bmp(strip_path)
    for y, row in enumerate(cells(PAGE_SWITCH, 16)):
        strip[y][:16] = row
    write_bmp(strip_path, strip)
    for name, drawing in (("512", SHORT_EVEN), ("513", SHORT_ODD), ("514", POINTED), ("553", SQUARE)):
        write_bmp(os.path.join(folder, name + ".bmp"), cells(drawing, 16))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "resources", "bitmaps"))
