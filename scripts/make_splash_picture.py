#!/usr/bin/env python3
"""Draws the picture of the start-up window (resources/bitmaps/269.bmp,
515 x 395, 24-bit): a quilted panel of stitched diamonds over a light sky,
a needle trailing its thread, and a pale band below where the program writes
its version, release date and the start-up stage."""
import math
import os
import sys

from make_layer_pictures import write_bmp

W, H = 515, 395
PANEL_TOP, PANEL_BOTTOM = 24, 196
BAND_TOP = 206


def mix(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


def picture():
    sky_top, sky_bottom = (168, 206, 240), (236, 244, 252)
    cloth_a, cloth_b = (44, 92, 160), (30, 70, 134)
    stitch = (250, 236, 200)
    band = (250, 250, 246)
    rows = []
    for y in range(H):
        row = []
        for x in range(W):
            if y >= BAND_TOP:
                c = band
            else:
                c = mix(sky_top, sky_bottom, y / BAND_TOP)
            if PANEL_TOP <= y < PANEL_BOTTOM and 24 <= x < W - 24:
                # Diamonds of 40 pixels, shaded alternately like padded cloth.
                u, v = (x + y) % 40, (x - y) % 40
                cell = ((x + y) // 40 + (x - y) // 40) % 2
                base = cloth_a if cell else cloth_b
                puff = 0.25 * (1 - abs(u - 20) / 20) * (1 - abs(v - 20) / 20)
                c = mix(base, (255, 255, 255), puff)
                # Running stitches along the quilting lines: 5 on, 3 off.
                on_line = u in (0, 1) or v in (0, 1)
                if on_line and (x // 1 + y) % 8 < 5:
                    c = stitch
                # The panel's edge binding.
                if y in (PANEL_TOP, PANEL_TOP + 1, PANEL_BOTTOM - 2, PANEL_BOTTOM - 1) or x in (24, 25, W - 26, W - 25):
                    c = (200, 60, 60)
            row.append(c)
        rows.append(row)
    # A thin rule above the text band.
    for x in range(24, W - 24):
        rows[BAND_TOP][x] = (120, 150, 190)
    # The needle, lying across the panel's lower right corner, and its thread.
    x0, y0, x1, y1 = 330.0, 186.0, 470.0, 120.0
    length = math.hypot(x1 - x0, y1 - y0)
    for i in range(int(length * 2)):
        t = i / (length * 2)
        cx, cy = x0 + (x1 - x0) * t, y0 + (y1 - y0) * t
        half = 1.0 + 1.6 * min(t * 6, 1.0)
        for dy in range(-3, 4):
            for dx in range(-3, 4):
                if dx * dx + dy * dy <= half * half:
                    px, py = int(cx + dx), int(cy + dy)
                    if 0 <= px < W and 0 <= py < H:
                        shine = 0.5 + 0.5 * (dy < 0)
                        rows[py][px] = mix((120, 124, 132), (235, 238, 242), shine)
    # The eye of the needle.
    ex, ey = x0 + (x1 - x0) * 0.9, y0 + (y1 - y0) * 0.9
    for dy in range(-1, 2):
        for dx in range(-3, 4):
            rows[int(ey + dy - dx * 0.45)][int(ex + dx)] = (60, 60, 70)
    # The thread from the eye in a loose curve down to the panel.
    for i in range(400):
        t = i / 400
        tx = ex + 30 * math.sin(t * math.pi) - 150 * t
        ty = ey + 60 * t + 30 * math.sin(t * 2 * math.pi)
        for d in (0, 1):
            px, py = int(tx), int(ty) + d
            if 0 <= px < W and 0 <= py < H:
                rows[py][px] = (210, 40, 60)
    return rows


def main(folder):
    write_bmp(os.path.join(folder, "269.bmp"), picture())


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "resources", "bitmaps"))
