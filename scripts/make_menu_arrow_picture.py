#!/usr/bin/env python3
"""Draws the picture of the small buttons that open a menu beside an edit
box (bitmap 360, 16 x 16, 24-bit BMP in resources/bitmaps): a black
triangle pointing right, on the button-face ground."""
import os
import sys

from make_layer_pictures import write_bmp

GROUND = (192, 192, 192)
INK = (0, 0, 0)

ARROW = [
    "................", "................", "................", "......#.........", "......##........",
    "......###.......", "......####......", "......#####.....", "......####......", "......###.......",
    "......##........", "......#.........", "................", "................", "................",
    "................",
]


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(__file__), "..", "resources", "bitmaps")
    rows = [[INK if c == "#" else GROUND for c in line] for line in ARROW]
    write_bmp(os.path.join(out, "360.bmp"), rows)


if __name__ == "__main__":
    main()
