#!/usr/bin/env python3
"""Draws the view's two built-in pictures (resources/builtin/1.bmp and 2.bmp):
8-bit BMP files with four colours (white, black, grey, blue), pixel data at
byte 70 and two spare bytes after the rows, so that the files are 37,560
and 22,276 bytes. Picture 1 (173 x 213) is a needle with its thread running
in stitches; picture 2 (361 x 61) a row of running stitches between two
dashed borders."""
import math
import os
import struct
import sys

WHITE, BLACK, GREY, BLUE = 0, 1, 2, 3
PALETTE = [(255, 255, 255), (0, 0, 0), (160, 160, 160), (40, 80, 200)]


def canvas(w, h):
    return [[WHITE] * w for _ in range(h)]


def put(g, x, y, c, r=0):
    for dy in range(-r, r + 1):
        for dx in range(-r, r + 1):
            xi, yi = int(round(x + dx)), int(round(y + dy))
            if 0 <= yi < len(g) and 0 <= xi < len(g[0]):
                g[yi][xi] = c


def line(g, x0, y0, x1, y1, c, r=0):
    n = int(max(abs(x1 - x0), abs(y1 - y0), 1) * 2)
    for i in range(n + 1):
        t = i / n
        put(g, x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, c, r)


def needle_picture():
    w, h = 173, 213
    g = canvas(w, h)
    # The needle, slanting from top right to bottom left, with its eye.
    line(g, 140, 15, 60, 150, GREY, 3)
    for a in range(360):
        t = math.radians(a)
        put(g, 135 + 4 * math.cos(t) * 0.6, 24 + 8 * math.sin(t) * 0.6, WHITE)
    line(g, 140, 15, 60, 150, BLACK, 0)
    # The thread from the eye in running stitches across the bottom.
    x, y = 135, 24
    for k in range(40):
        t = k / 39
        nx = 135 - 120 * t
        ny = 24 + 170 * t + 12 * math.sin(6 * math.pi * t)
        if k % 2 == 0:
            line(g, x, y, nx, ny, BLUE, 1)
        x, y = nx, ny
    # A frame round the picture.
    for x in range(w):
        put(g, x, 0, BLACK)
        put(g, x, h - 1, BLACK)
    for y in range(h):
        put(g, 0, y, BLACK)
        put(g, w - 1, y, BLACK)
    return g


def stitch_row_picture():
    w, h = 361, 61
    g = canvas(w, h)
    for x in range(4, w - 4, 8):
        line(g, x, 6, x + 4, 6, GREY)
        line(g, x, h - 7, x + 4, h - 7, GREY)
    for k in range(0, 30):
        x0 = 10 + k * 11.5
        y0 = 30 + 12 * math.sin(k * 0.6)
        x1 = x0 + 7
        y1 = 30 + 12 * math.sin(k * 0.6 + 0.35)
        line(g, x0, y0, x1, y1, BLUE, 1)
        put(g, x0, y0, BLACK)
        put(g, x1, y1, BLACK)
    return g


def write_bmp(path, g, spare=2):
    h, w = len(g), len(g[0])
    row = (w + 3) // 4 * 4
    bits = b"".join(bytes(g[y]) + b"\0" * (row - w) for y in range(h - 1, -1, -1)) + b"\0" * spare
    offset = 14 + 40 + 4 * len(PALETTE)
    size = offset + len(bits)
    head = struct.pack("<2sIHHI", b"BM", size, 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 8, 0, row * h, 2835, 2835, len(PALETTE), len(PALETTE))
    table = b"".join(struct.pack("<BBBB", b, gr, r, 0) for r, gr, b in PALETTE)
    with open(path, "wb") as f:
        f.write(head + info + table + bits)


def main(folder):
    os.makedirs(folder, exist_ok=True)
    write_bmp(os.path.join(folder, "1.bmp"), needle_picture())
    write_bmp(os.path.join(folder, "2.bmp"), stitch_row_picture())


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "resources", "builtin"))
