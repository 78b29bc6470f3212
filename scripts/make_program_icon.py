#!/usr/bin/env python3
"""Draws the program's icon (resource 128): a 32 x 32 24-bit BMP at
resources/icons/128.bmp, magenta (255, 0, 255) where it is transparent. An
embroidery hoop holds a running stitch in the shape of an S, and a needle
with its red thread lies across it."""
import math
import os
import struct
import sys

SIZE = 32
CLEAR = (255, 0, 255)
HOOP_OUT = (120, 72, 28)
HOOP_IN = (196, 140, 76)
CLOTH = (250, 248, 240)
STITCH = (20, 90, 200)
NEEDLE = (90, 90, 96)
EYE = (250, 248, 240)
THREAD = (210, 30, 30)


def draw():
    px = [[CLEAR] * SIZE for _ in range(SIZE)]
    c = (SIZE - 1) / 2.0
    for y in range(SIZE):
        for x in range(SIZE):
            r = math.hypot(x - c, y - c)
            if r <= 12.6:
                px[y][x] = CLOTH
            elif r <= 14.0:
                px[y][x] = HOOP_IN
            elif r <= 15.6:
                px[y][x] = HOOP_OUT
    # A running stitch along an S: two half circles, every other piece sewn.
    points = []
    for i in range(0, 181, 6):
        a = math.radians(i)
        points.append((c + 5.5 * math.cos(a + math.pi / 2), c - 5.0 - 5.0 * math.sin(a + math.pi / 2) * -1))
    for i in range(0, 181, 6):
        a = math.radians(i)
        points.append((c - 5.5 * math.cos(a + math.pi / 2), c + 5.0 - 5.0 * math.sin(a + math.pi / 2) * -1))
    for k, (x, y) in enumerate(points):
        if (k // 3) % 2 == 0:
            for dx in (0, 1):
                for dy in (0, 1):
                    xi, yi = int(round(x)) + dx - 1, int(round(y)) + dy - 1
                    if 0 <= xi < SIZE and 0 <= yi < SIZE and px[yi][xi] == CLOTH:
                        px[yi][xi] = STITCH
    # The needle from the upper right to the lower left, its eye at the top
    # and the thread hanging from it.
    for t in range(0, 23):
        x, y = 27 - t, 4 + t
        px[y][x] = NEEDLE
        if t > 2:
            px[y][x + 1] = NEEDLE
    px[5][26] = EYE
    for t in range(0, 9):
        x, y = 28 + (t % 2), 5 + t
        if 0 <= x < SIZE and 0 <= y < SIZE:
            px[y][x] = THREAD
    return px


def write_bmp(path, px):
    row_bytes = (SIZE * 3 + 3) & ~3
    data = bytearray()
    for y in range(SIZE - 1, -1, -1):
        row = bytearray()
        for r, g, b in px[y]:
            row += bytes((b, g, r))
        row += b"\0" * (row_bytes - len(row))
        data += row
    header = struct.pack("<2sIHHI", b"BM", 14 + 40 + len(data), 0, 0, 14 + 40)
    info = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    with open(path, "wb") as f:
        f.write(header + info + data)


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources", "icons")
    os.makedirs(root, exist_ok=True)
    write_bmp(os.path.join(root, "128.bmp"), draw())
    return 0


if __name__ == "__main__":
    sys.exit(main())
