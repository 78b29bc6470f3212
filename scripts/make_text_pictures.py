#!/usr/bin/env python3
"""Draws the pictures of the text panel and the text edit page (24-bit BMP
files in resources/bitmaps) from the character drawings below: the bar strip
524 (bold, italic, art text; 16 x 16 each) and the page's bold and italic
buttons 530 and 531. '#' ink, 'o' accent, '.' the ground."""
import os
import sys

from make_layer_pictures import write_bmp

BOLD = [
    "................",
    "................",
    "...#########....",
    "....###...###...",
    "....###...###...",
    "....###...###...",
    "....########....",
    "....###...###...",
    "....###....###..",
    "....###....###..",
    "....###....###..",
    "....###...###...",
    "...##########...",
    "................",
    "................",
    "................",
]
ITALIC = [
    "................",
    "................",
    "........######..",
    "..........##....",
    ".........##.....",
    ".........##.....",
    "........##......",
    "........##......",
    ".......##.......",
    ".......##.......",
    "......##........",
    "......##........",
    "....######......",
    "................",
    "................",
    "................",
]
ART = [
    "................",
    "......oooo......",
    "....oo....oo....",
    "...o........o...",
    "..o...####...o..",
    ".o...##..##...o.",
    ".o..##....##..o.",
    "o...##....##...o",
    "o...########...o",
    "....##....##....",
    "....##....##....",
    "....##....##....",
    "................",
    "................",
    "................",
    "................",
]

GROUND = (192, 192, 192)
INK = (0, 0, 0)
ACCENT = (0, 0, 255)


def cells(drawing):
    return [[INK if c == "#" else ACCENT if c == "o" else GROUND for c in text] for text in drawing]


def strip(*drawings):
    pictures = [cells(d) for d in drawings]
    return [sum((p[y] for p in pictures), []) for y in range(len(pictures[0]))]


def main(folder):
    write_bmp(os.path.join(folder, "524.bmp"), strip(BOLD, ITALIC, ART))
    write_bmp(os.path.join(folder, "530.bmp"), cells(BOLD))
    write_bmp(os.path.join(folder, "531.bmp"), cells(ITALIC))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "resources", "bitmaps"))
