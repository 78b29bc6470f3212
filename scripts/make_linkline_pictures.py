#!/usr/bin/env python3
"""Draws the pictograms of the lock and stop stitch patterns of the link-line
page (45 x 27 pixel BMP files 192 to 196 in resources/bitmaps): the object's
run as a grey line with its needle points, the lock (at the start, left) or
stop stitches (at the end, right) in black over it."""
import os
import sys

from make_layer_pictures import write_bmp

W, H = 45, 27
GROUND = (255, 255, 255)
RUN = (128, 128, 128)
INK = (0, 0, 0)
POINT = (200, 0, 0)
BASE = 17


def line(img, x0, y0, x1, y1, colour):
    n = max(abs(x1 - x0), abs(y1 - y0), 1)
    for i in range(n + 1):
        x = round(x0 + (x1 - x0) * i / n)
        y = round(y0 + (y1 - y0) * i / n)
        if 0 <= x < W and 0 <= y < H:
            img[y][x] = colour


def dot(img, x, y):
    for dx in (-1, 0, 1):
        for dy in (-1, 0, 1):
            if 0 <= x + dx < W and 0 <= y + dy < H:
                img[y + dy][x + dx] = POINT


def picture(path_points, run_from, run_to):
    img = [[GROUND] * W for _ in range(H)]
    line(img, run_from, BASE, run_to, BASE, RUN)
    for (x0, y0), (x1, y1) in zip(path_points, path_points[1:]):
        line(img, x0, y0, x1, y1, INK)
    for x, y in path_points:
        dot(img, x, y)
    return img


def main(folder):
    table = {
        # Lock: back and forth along the run.
        192: ([(6, BASE), (16, BASE - 4), (6, BASE - 8), (16, BASE - 12)], 16, 42),
        # Lock: a triangle before the run.
        193: ([(6, BASE), (12, BASE - 10), (18, BASE), (6, BASE)], 18, 42),
        # Stop: back and forth at the end.
        194: ([(38, BASE), (28, BASE - 4), (38, BASE - 8), (28, BASE - 12)], 3, 28),
        # Stop: a triangle after the run.
        195: ([(26, BASE), (32, BASE - 10), (38, BASE), (26, BASE)], 3, 26),
        # Stop: a cross after the run.
        196: ([(26, BASE), (38, BASE - 10), (38, BASE), (26, BASE - 10)], 3, 26),
    }
    for pid, (points, run_from, run_to) in table.items():
        write_bmp(os.path.join(folder, f"{pid}.bmp"), picture(points, run_from, run_to))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "resources", "bitmaps"))
