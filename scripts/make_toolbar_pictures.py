#!/usr/bin/env python3
"""Draws the button pictures of the main frame's toolbars: one 24-bit BMP
strip per toolbar (resources/bitmaps/<id>.bmp, 16 x 15 pixels a button) in
the order of its resources/toolbars/<id>.tb. Common commands have their own
character drawings below ('#' the figure, 'o' an accent, '.' the ground);
every other button gets a badge in its toolbar's colour with a mark drawn
from its command number, so that neighbouring buttons stay apart."""
import os
import struct
import sys

W, H = 16, 15
GROUND = (192, 192, 192)
FIGURE = (0, 0, 0)

DRAWINGS = {
    57600: [  # new
        "...########....",
        "...#......##...",
        "...#......#o#..",
        "...#......####.",
        "...#.........#.",
        "...#.........#.",
        "...#.........#.",
        "...#.........#.",
        "...#.........#.",
        "...#.........#.",
        "...#.........#.",
        "...#.........#.",
        "...###########.",
    ],
    57601: [  # open
        "...........###.",
        "..........#...#",
        "..............#",
        ".####.........#",
        "#oooo#######...",
        "#oooooooooo#...",
        "#ooo############",
        "#oo#oooooooooo#.",
        "#o#oooooooooo#..",
        "##oooooooooo#...",
        "############....",
    ],
    57603: [  # save
        "..#############.",
        "..#o#.....#.o#.",
        "..#o#.....#oo#.",
        "..#o#.....#oo#.",
        "..#o#######oo#.",
        "..#ooooooooooo#",
        "..#oo#######oo#",
        "..#oo#.....#oo#",
        "..#oo#.....#oo#",
        "..#############",
    ],
    57635: [  # cut
        "...#.....#.....",
        "...#.....#.....",
        "...#.....#.....",
        "....#...#......",
        ".....#.#.......",
        "......#........",
        ".....#.#.......",
        "..ooo#..ooo....",
        ".o..o....o..o..",
        ".o..o....o..o..",
        "..oo......oo...",
    ],
    57634: [  # copy
        "#######........",
        "#.....##.......",
        "#.#######......",
        "#.#.....##.....",
        "#.#.ooo.###....",
        "#.#.......#....",
        "###.ooooo.#....",
        "..#.......#....",
        "..#.ooooo.#....",
        "..#.......#....",
        "..#########....",
    ],
    57637: [  # paste
        "....####.......",
        "..##o..o##.....",
        ".#oo####oo#....",
        ".#oooooooo#....",
        ".#ooo#######...",
        ".#ooo#.....##..",
        ".#ooo#.###.###.",
        ".#ooo#.......#.",
        ".#ooo#.#####.#.",
        "..###.#......#.",
        ".....#########.",
    ],
    57643: [  # undo
        "...............",
        "....#..........",
        "...##..........",
        "..#oo######....",
        ".#ooooooooo#...",
        "..#oo######o#..",
        "...##......#o#.",
        "....#.......#o#",
        "............#o#",
        "...........#o#.",
        ".......#####o#.",
        ".......#ooo##..",
        ".......#####...",
    ],
    57644: [  # redo
        "...............",
        "..........#....",
        "..........##...",
        "....######oo#..",
        "...#ooooooooo#.",
        "..#o######oo#..",
        ".#o#......##...",
        "#o#.......#....",
        "#o#............",
        ".#o#...........",
        ".#o#####.......",
        "..##ooo#.......",
        "...#####.......",
    ],
    57607: [  # print
        "....########...",
        "....#......#...",
        "....#.####.#...",
        "....#......#...",
        "..############.",
        ".#............#",
        ".#..........oo#",
        ".#............#",
        ".##############",
        ".#..########..#",
        "....#......#...",
        "....########...",
    ],
    57610: [  # the sibling CAD program: a quilted square with a needle
        "..............#",
        ".............#.",
        ".###########o..",
        ".#...#...#.o#..",
        ".#...#...#o.#..",
        ".#...#...o..#..",
        ".####o#####.#..",
        ".#..o#...#..#..",
        ".#.o.#...#..#..",
        ".#o..#...#..#..",
        ".###########...",
    ],
    32867: [  # full screen
        "###########.....",
        "#.........#.....",
        "#.#.....#.#.....",
        "#..#...#..#.....",
        "#.........#.....",
        "#..#...#..#.....",
        "#.#.....#.#.....",
        "#.........#.....",
        "###########.....",
    ],
    32984: [  # zoom in
        "....####.......",
        "...#....#......",
        "..#..#...#.....",
        "..#.###..#.....",
        "..#..#...#.....",
        "...#....#......",
        "....#####......",
        "........##.....",
        ".........##....",
        "..........##...",
    ],
    32985: [  # zoom out
        "....####.......",
        "...#....#......",
        "..#......#.....",
        "..#.###..#.....",
        "..#......#.....",
        "...#....#......",
        "....#####......",
        "........##.....",
        ".........##....",
        "..........##...",
    ],
}

# The colour of each toolbar's badges.
BADGES = {
    130: (0, 0, 128), 353: (128, 0, 0), 142: (0, 96, 96), 149: (0, 0, 160),
    502: (128, 0, 128), 311: (0, 112, 0), 315: (112, 80, 0), 351: (96, 0, 96),
    336: (0, 80, 144), 161: (0, 0, 0),
}


def drawn(art):
    """A picture from a character drawing, centred in the button."""
    rows = [r.ljust(W, ".")[:W] for r in art][:H]
    top = (H - len(rows)) // 2
    pic = [[GROUND] * W for _ in range(H)]
    for y, row in enumerate(rows):
        for x, c in enumerate(row):
            if c == "#":
                pic[top + y][x] = FIGURE
            elif c == "o":
                pic[top + y][x] = (255, 255, 255)
    return pic


def badge(command, colour):
    """A framed square in the toolbar's colour with a 3 x 3 mark taken from
    the command number (never empty)."""
    pic = [[GROUND] * W for _ in range(H)]
    for y in range(1, 14):
        for x in range(2, 15):
            edge = y in (1, 13) or x in (2, 14)
            pic[y][x] = FIGURE if edge else colour
    bits = (command * 2654435761) >> 7 & 0x1FF or 0x155
    for i in range(9):
        if bits >> i & 1:
            cx, cy = 4 + (i % 3) * 3, 3 + (i // 3) * 3
            for dy in range(2):
                for dx in range(2):
                    pic[cy + dy][cx + dx] = (255, 255, 255)
    return pic


def write_bmp(path, pictures):
    width, height = W * len(pictures), H
    stride = (width * 3 + 3) & ~3
    data = bytearray()
    for y in range(height - 1, -1, -1):
        row = bytearray()
        for pic in pictures:
            for (r, g, b) in pic[y]:
                row += bytes((b, g, r))
        row += b"\0" * (stride - len(row))
        data += row
    header = struct.pack("<2sIHHI", b"BM", 54 + len(data), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    with open(path, "wb") as f:
        f.write(header + info + data)


def commands(tb_path):
    out = []
    with open(tb_path, encoding="utf-8") as f:
        for line in f:
            words = line.split()
            if words and words[0] == "button":
                out.append(int(words[1]))
    return out


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources")
    for bar, colour in BADGES.items():
        ids = commands(os.path.join(root, "toolbars", "%d.tb" % bar))
        pictures = [drawn(DRAWINGS[c]) if c in DRAWINGS else badge(c, colour) for c in ids]
        write_bmp(os.path.join(root, "bitmaps", "%d.bmp" % bar), pictures)
    return 0


if __name__ == "__main__":
    sys.exit(main())
