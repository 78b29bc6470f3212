#!/usr/bin/env python3
# Writes the small schiffli machine files the reader tests open by path.
import os
import struct

here = os.path.dirname(os.path.abspath(__file__))


def write(name, data):
    with open(os.path.join(here, name), "wb") as f:
        f.write(data)


# PAT: needle in with a stitch of x = 5, a needle record naming needle-file
# record 2 (outside the file's two records: no change), one naming record 1
# (repeat 3, needle 3 active: two needle steps), a stitch of x = 5.
write("needles.PAT", bytes([0x01, 0x00, 0x05, 0x00, 0x00,
                            0xFE, 0x00, 0x02, 0x00, 0x01,
                            0xFE, 0x00, 0x01, 0x00, 0x01,
                            0x01, 0x00, 0x05, 0x00, 0x00]))
# Needle file of 300 bytes: two whole 128-byte records and a short piece.
rec0 = bytes([0, 2, 0b01]) + bytes(125)
rec1 = bytes([0, 3, 0b100]) + bytes(125)
write("needles.NPF", rec0 + rec1 + bytes(44))
# A needle file of 127 bytes counts as none.
write("short.PAT", bytes([0x01, 0x00, 0x05, 0x00, 0x00, 0xFE, 0x00, 0x02, 0x00, 0x01]))
write("short.NPF", bytes(127))

# MST: directory (B = 20, S = 74, one needle-table entry at 94 of 3 bytes),
# the 50-byte block header, three records, the entry: row 3 "| ".
records = bytes([0x00, 0x00, 0x11, 0x1C, 0x00, 0x01, 0x00, 0x00,
                 0x00, 0x00, 0x11, 0x1C, 0x00, 0x06, 0x00, 0x00,
                 0x03, 0x00, 0x11, 0x1C, 0x00, 0x06, 0x00, 0x00])
mst = struct.pack("<5i", 20, 50 + len(records), 1, 94, 3) + bytes(50) + records + bytes([3]) + b"| "
assert len(mst) == 97
write("design.MST", mst)
write("design.CAP", mst)
