#!/usr/bin/env python3
"""Draws the pictures of the layers window and the layer properties dialog
(24-bit BMP files in resources/bitmaps) from the character drawings below.
'#' the figure's colour, '.' the ground, 'o' a light accent."""
import os
import struct
import sys

EYE = [
    "................",
    "................",
    "................",
    ".....######.....",
    "...##......##...",
    "..#...####...#..",
    ".#...#oo###...#.",
    "#....#o####....#",
    ".#...######...#.",
    "..#...####...#..",
    "...##......##...",
    ".....######.....",
    "................",
    "................",
    "................",
    "................",
]
PRINTER = [
    "................",
    "....########....",
    "....#......#....",
    "....#.####.#....",
    "....#......#....",
    "..############..",
    ".#............#.",
    ".#..........oo#.",
    ".#............#.",
    ".##############.",
    ".#..########..#.",
    ".#..#......#..#.",
    "....#.####.#....",
    "....#......#....",
    "....########....",
    "................",
]
PENCIL = [
    "................",
    "...........##...",
    "..........#oo#..",
    ".........#oo#.#.",
    "........#..#..#.",
    ".......#..#..#..",
    "......#..#..#...",
    ".....#..#..#....",
    "....#..#..#.....",
    "...#..#..#......",
    "..##.#..#.......",
    "..#.##.#........",
    "..#...#.........",
    "..####..........",
    "................",
    "................",
]
SHEETS = [
    "................",
    "......########..",
    "......#......#..",
    "....########.#..",
    "....#......#.#..",
    "..########.#.#..",
    "..#......#.#.#..",
    "..#.####.#.#.#..",
    "..#......#.#.#..",
    "..#.####.#.#.#..",
    "..#......#.###..",
    "..#.####.#.#....",
    "..#......###....",
    "..########......",
    "................",
    "................",
]
ARROW = [
    "................",
    "................",
    "................",
    "........#.......",
    "........##......",
    "........###.....",
    "..#########.....",
    "..##########....",
    "..##########....",
    "..#########.....",
    "........###.....",
    "........##......",
    "........#.......",
    "................",
    "................",
    "................",
]
TRIANGLE = [
    "................",
    "................",
    "................",
    ".....#..........",
    ".....##.........",
    ".....###........",
    ".....####.......",
    ".....#####......",
    ".....####.......",
    ".....###........",
    ".....##.........",
    ".....#..........",
    "................",
    "................",
    "................",
    "................",
]

WHITE = (255, 255, 255)
GREY_GROUND = (192, 192, 192)
BLACK = (0, 0, 0)
GREY = (128, 128, 128)
LIGHT = (200, 200, 200)


def write_bmp(path, rows):
    h = len(rows)
    w = len(rows[0])
    stride = (w * 3 + 3) & ~3
    data = bytearray()
    for row in reversed(rows):
        line = bytearray()
        for r, g, b in row:
            line += bytes((b, g, r))
        line += b"\0" * (stride - len(line))
        data += line
    header = struct.pack("<2sIHHI", b"BM", 54 + len(data), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    with open(path, "wb") as f:
        f.write(header + info + data)


def picture(drawing, width, ground, ink, accent, edge):
    rows = []
    for y, text in enumerate(drawing):
        row = []
        for x in range(width):
            c = text[x] if x < len(text) else "."
            row.append(ink if c == "#" else accent if c == "o" else ground)
        if edge:
            row[width - 1] = BLACK
        rows.append(row)
    return rows


def main(folder):
    cell = 21
    table = {
        133: (EYE, cell, WHITE, (0, 0, 160), (0, 160, 255), False),
        134: (EYE, cell, WHITE, GREY, LIGHT, False),
        135: (PRINTER, cell, WHITE, BLACK, (0, 160, 0), True),
        136: (PRINTER, cell, WHITE, GREY, LIGHT, True),
        137: (PENCIL, cell, WHITE, BLACK, (255, 200, 0), True),
        138: (PENCIL, cell, WHITE, GREY, LIGHT, True),
        139: (SHEETS, cell, WHITE, BLACK, BLACK, True),
        140: (SHEETS, cell, WHITE, GREY, GREY, True),
        141: (ARROW, cell, WHITE, BLACK, BLACK, True),
        150: ([""] * 16, cell, WHITE, BLACK, BLACK, True),
        143: (TRIANGLE, 16, GREY_GROUND, BLACK, BLACK, False),
        146: (EYE, 16, GREY_GROUND, (0, 0, 160), (0, 160, 255), False),
        147: (PRINTER, 16, GREY_GROUND, BLACK, (0, 160, 0), False),
        148: (PENCIL, 16, GREY_GROUND, BLACK, (255, 200, 0), False),
        151: (SHEETS, 16, GREY_GROUND, BLACK, WHITE, False),
    }
    for pid, (drawing, width, ground, ink, accent, edge) in table.items():
        write_bmp(os.path.join(folder, f"{pid}.bmp"), picture(drawing, width, ground, ink, accent, edge))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "resources", "bitmaps"))
