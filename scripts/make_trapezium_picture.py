#!/usr/bin/env python3
"""Draws the picture of the trapezium page (bitmap 402, 166 x 174, 24-bit BMP
in resources/bitmaps): a truncated cone in outline, its upper and lower
radius in green labelled "r1" and "r2", and its height in red between the
two circle centres labelled "h", on a white ground that the page leaves
see-through."""
import math
import os
import sys

from make_layer_pictures import write_bmp

W, H = 166, 174
WHITE = (255, 255, 255)
INK = (0, 0, 0)
GREEN = (0, 150, 0)
RED = (210, 0, 0)

# 5 x 7 letters of the labels.
GLYPHS = {
    "r": ["     ", "     ", "# ## ", "##  #", "#    ", "#    ", "#    "],
    "h": ["#    ", "#    ", "# ## ", "##  #", "#   #", "#   #", "#   #"],
    "1": ["  #  ", " ##  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "],
    "2": [" ### ", "#   #", "    #", "   # ", "  #  ", " #   ", "#####"],
}


def canvas():
    return [[WHITE] * W for _ in range(H)]


def put(g, x, y, c):
    x, y = int(round(x)), int(round(y))
    if 0 <= x < W and 0 <= y < H:
        g[y][x] = c


def line(g, x0, y0, x1, y1, c, width=1, dash=0):
    n = int(max(abs(x1 - x0), abs(y1 - y0), 1) * 2)
    for i in range(n + 1):
        if dash and (i // (2 * dash)) % 2:
            continue
        t = i / n
        x, y = x0 + (x1 - x0) * t, y0 + (y1 - y0) * t
        for k in range(width):
            if abs(x1 - x0) > abs(y1 - y0):
                put(g, x, y + k, c)
            else:
                put(g, x + k, y, c)


def ellipse(g, cx, cy, rx, ry, c, back_dashed=False):
    steps = 720
    for i in range(steps):
        a = 2 * math.pi * i / steps
        # The far half (above the centre line) of a lower rim is hidden.
        if back_dashed and math.sin(a) < 0 and (i // 12) % 2:
            continue
        put(g, cx + rx * math.cos(a), cy + ry * math.sin(a), c)


def text(g, x, y, s, c, scale=2):
    for ch in s:
        for row, bits in enumerate(GLYPHS[ch]):
            for col, bit in enumerate(bits):
                if bit == "#":
                    for dy in range(scale):
                        for dx in range(scale):
                            put(g, x + col * scale + dx, y + row * scale + dy, c)
        x += 6 * scale


def cone():
    g = canvas()
    cx = 83
    top_y, top_rx, top_ry = 38, 34, 9
    bottom_y, bottom_rx, bottom_ry = 138, 72, 19
    ellipse(g, cx, top_y, top_rx, top_ry, INK)
    ellipse(g, cx, bottom_y, bottom_rx, bottom_ry, INK, back_dashed=True)
    line(g, cx - top_rx, top_y, cx - bottom_rx, bottom_y, INK)
    line(g, cx + top_rx, top_y, cx + bottom_rx, bottom_y, INK)
    # The radii and the height between the two centres.
    line(g, cx, top_y, cx + top_rx, top_y, GREEN, width=2)
    line(g, cx, bottom_y, cx + bottom_rx, bottom_y, GREEN, width=2)
    line(g, cx, top_y, cx, bottom_y, RED, width=2)
    text(g, cx + 12, top_y - top_ry - 17, "r1", GREEN)
    text(g, cx + 30, bottom_y + bottom_ry + 2, "r2", GREEN)
    text(g, cx + 6, (top_y + bottom_y) // 2 - 7, "h", RED)
    return g


def main(folder):
    write_bmp(os.path.join(folder, "402.bmp"), cone())


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "resources", "bitmaps"))
