#!/usr/bin/env python3
"""Writes the bitmap resources of the drawing tests (stdlib only): stripes.bmp, 4 x 2 pixels,
red, green, blue and white columns over a black row."""
import os
import struct

WIDTH, HEIGHT = 4, 2
TOP = [(255, 0, 0), (0, 255, 0), (0, 0, 255), (255, 255, 255)]
BOTTOM = [(0, 0, 0)] * WIDTH


def bitmap(rows):
    stride = (WIDTH * 3 + 3) // 4 * 4
    pixels = b""
    for row in reversed(rows):  # bottom-up, blue first
        line = b"".join(bytes((b, g, r)) for r, g, b in row)
        pixels += line + b"\0" * (stride - len(line))
    info = struct.pack("<IiiHHIIiiII", 40, WIDTH, HEIGHT, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    header = struct.pack("<2sIHHI", b"BM", 14 + len(info) + len(pixels), 0, 0, 14 + len(info))
    return header + info + pixels


if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    with open(os.path.join(here, "stripes.bmp"), "wb") as out:
        out.write(bitmap([TOP, BOTTOM]))
