#!/usr/bin/env python3
"""Draws the pictures of the ten gradient shapes of the density page
(16-colour BMP files 197 to 206 in resources/bitmaps, 66 x 32 pixels, 204
67 x 32): vertical bars stand for the stitches, placed with the spacing the
shape gives along the column, and a red line draws that spacing from left
to right (low: dense, high: wide)."""
import math
import os
import struct
import sys

H = 32
# The 16 colours of the pictures (the standard palette), by name.
PALETTE = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128), (0, 128, 128),
    (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0), (0, 0, 255),
    (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
GROUND, BAR, LINE = 15, 4, 9
LOW, HIGH = 1.6, 7.0  # spacing of the bars in pixels, densest and widest
TOP, BOTTOM = 4, H - 5


def write_bmp16(path, rows):
    h, w = len(rows), len(rows[0])
    stride = ((w + 1) // 2 + 3) & ~3
    data = bytearray()
    for row in reversed(rows):
        line = bytearray()
        for x in range(0, w, 2):
            hi = row[x]
            lo = row[x + 1] if x + 1 < w else 0
            line.append((hi << 4) | lo)
        line += b"\0" * (stride - len(line))
        data += line
    table = b"".join(bytes((b, g, r, 0)) for r, g, b in PALETTE)
    offset = 14 + 40 + len(table)
    header = struct.pack("<2sIHHI", b"BM", offset + len(data), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 4, 0, len(data), 2835, 2835, 16, 16)
    with open(path, "wb") as f:
        f.write(header + info + table + data)


def lerp(t):
    return LOW + (HIGH - LOW) * t


# The spacing along the column, t from 0 (left) to 1 (right), as a share
# between the densest (0) and the widest (1).
SHAPES = {
    206: (lambda t: 1 - t, False, False),                               # 0: shrinking evenly, no line
    197: (lambda t: t, True, False),                                    # 1: growing along a straight line
    199: (lambda t: 1 - t, True, False),                                # 2: shrinking along a straight line
    200: (lambda t: math.sin(math.pi * t), True, False),                # 3: arch
    201: (lambda t: 1 - math.sin(math.pi * t), True, True),             # 4: valley with end bars
    202: (lambda t: t * t, True, False),                                # 5: rising curve
    203: (lambda t: (1 - t) * (1 - t), True, False),                    # 6: falling curve
    204: (lambda t: 0.5 + 0.5 * math.sin(2 * math.pi * t), True, False),  # 7: wide, then dense
    205: (lambda t: 0.5 - 0.5 * math.sin(2 * math.pi * t), True, False),  # 8: dense, then wide
    198: (lambda t: 1 - math.sin(math.pi * t), True, False),            # 9: valley
}


def picture(shape, width, line, end_bars):
    img = [[GROUND] * width for _ in range(H)]
    left, right = 3, width - 4

    def bar(x):
        for y in range(TOP, BOTTOM + 1):
            img[y][x] = BAR

    x = float(left)
    while x <= right:
        bar(int(round(x)))
        x += lerp(shape((x - left) / (right - left)))
    if end_bars:
        for y in range(1, H - 1):
            img[y][0] = img[y][width - 1] = BAR
    if line:
        prev = None
        for px in range(left, right + 1):
            s = shape((px - left) / (right - left))
            y = int(round(BOTTOM - s * (BOTTOM - TOP)))
            ys = [y] if prev is None else range(min(prev, y), max(prev, y) + 1)
            for yy in ys:
                img[yy][px] = LINE
            prev = y
    return img


def main(folder):
    for pid, (shape, line, end_bars) in SHAPES.items():
        width = 67 if pid == 204 else 66
        write_bmp16(os.path.join(folder, f"{pid}.bmp"), picture(shape, width, line, end_bars))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "resources", "bitmaps"))
