#!/usr/bin/env python3
"""Draws the four pictures of the tatami border types (16-colour BMP files
224, 144, 145 and 552 in resources/bitmaps, 38 x 38 pixels): three fill
rows stitched back and forth, each turn at the border drawn as that type
makes it. 224 and 144 cut the turns on a slant, the first leaning one way,
the second the other; 145 turns on a point; 552 turns square. A grey line
behind the rows shows the edge of the region the turns follow."""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from make_density_pictures import write_bmp16  # noqa: E402

W = H = 38
GROUND, ROW, EDGE = 15, 4, 7
ROWS_Y = (9, 18, 27)
LEFT, RIGHT = 5, 32
SLANT = 6  # how far a slanted turn leans over one row spacing
POINT = 5  # how far a pointed turn reaches beyond the row ends


def line(img, a, b, colour, thick):
    (x0, y0), (x1, y1) = a, b
    steps = max(abs(x1 - x0), abs(y1 - y0), 1)
    for i in range(steps + 1):
        x = round(x0 + (x1 - x0) * i / steps)
        y = round(y0 + (y1 - y0) * i / steps)
        for dx in range(thick):
            for dy in range(thick):
                if 0 <= x + dx < W and 0 <= y + dy < H:
                    img[y + dy][x + dx] = colour


def path(kind):
    """The stitched zig-zag: a list of points, rows left to right, right to
    left, left to right."""
    if kind in ("slant", "backslant"):
        # The ends of each row shift by SLANT from one row to the next: the
        # border cuts the rows on a slant.
        lean = (lambda k: k * SLANT // 2) if kind == "slant" else (lambda k: (2 - k) * SLANT // 2)
        ends = [(LEFT + lean(k), RIGHT - SLANT + lean(k)) for k in range(3)]
        pts = []
        for k, y in enumerate(ROWS_Y):
            a, b = ends[k]
            pts += [(a, y), (b, y)] if k % 2 == 0 else [(b, y), (a, y)]
        return pts, None
    if kind == "point":
        inner_l, inner_r = LEFT + POINT, RIGHT - POINT
        mid1 = (ROWS_Y[0] + ROWS_Y[1]) // 2
        mid2 = (ROWS_Y[1] + ROWS_Y[2]) // 2
        pts = [(inner_l, ROWS_Y[0]), (inner_r, ROWS_Y[0]), (RIGHT, mid1), (inner_r, ROWS_Y[1]),
               (inner_l, ROWS_Y[1]), (LEFT, mid2), (inner_l, ROWS_Y[2]), (inner_r, ROWS_Y[2])]
        return pts, None
    pts = [(LEFT, ROWS_Y[0]), (RIGHT, ROWS_Y[0]), (RIGHT, ROWS_Y[1]), (LEFT, ROWS_Y[1]), (LEFT, ROWS_Y[2]),
           (RIGHT, ROWS_Y[2])]
    return pts, None


def picture(kind):
    img = [[GROUND] * W for _ in range(H)]
    pts, _ = path(kind)
    # The region's edge: the outline through the row ends, a little outside.
    lefts = sorted((p for p in pts if p[0] < W // 2), key=lambda p: p[1])
    rights = sorted((p for p in pts if p[0] >= W // 2), key=lambda p: p[1])
    for side, dx in ((lefts, -2), (rights, 2)):
        for a, b in zip(side, side[1:]):
            line(img, (a[0] + dx, a[1]), (b[0] + dx, b[1]), EDGE, 1)
    for a, b in zip(pts, pts[1:]):
        line(img, a, b, ROW, 2)
    return img


PICTURES = {224: "slant", 144: "backslant", 145: "point", 552: "square"}


def main(folder):
    for pid, kind in PICTURES.items():
        write_bmp16(os.path.join(folder, f"{pid}.bmp"), picture(kind))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "resources", "bitmaps"))
