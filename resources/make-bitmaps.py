#!/usr/bin/env python3
"""Draws the program's bitmap resources (stdlib only) into resources/bitmaps and writes Tessel.rc.

Each bitmap is a table entry: resource number, file name, a comment, and rows of characters, one
character a pixel, looked up in the palette. Adding a bitmap is adding an entry; run the script
and commit what it writes."""
import os
import struct

PALETTE = {
    ".": (255, 255, 255),  # white
    "k": (0, 0, 0),  # black
    "g": (128, 128, 128),  # grey
    "l": (192, 192, 192),  # light grey
    "b": (0, 0, 160),  # blue
    "c": (0, 128, 192),  # cyan-blue
    "r": (208, 0, 0),  # red
    "y": (255, 224, 96),  # yellow
}

BITMAPS = [
    (310, "anchor-glyph-1.bmp", "anchor glyph, kind 1: where a positioned frame is anchored",
     ["............",
      ".....bb.....",
      "....b..b....",
      ".....bb.....",
      "......b.....",
      "...bbbbbb...",
      "......b.....",
      ".b....b....b",
      ".bb...b...bb",
      "..bb..b..bb.",
      "....bbbbb...",
      "............"]),
    (320, "anchor-glyph-2.bmp", "anchor glyph, kind 2: a frame that starts a flow, names frames or breaks pages",
     ["............",
      ".kkkkkkk....",
      ".k.....kk...",
      ".k.....k.k..",
      ".k.....kkkk.",
      ".k........k.",
      ".k.cccccc.k.",
      ".k........k.",
      ".k.cccccc.k.",
      ".k........k.",
      ".kkkkkkkkkk.",
      "............"]),
    (330, "anchor-glyph-3.bmp", "anchor glyph, kind 3: a frame of the scroll view",
     ["............",
      ".gggggggggg.",
      ".g........g.",
      ".g.bbbbbb.g.",
      ".g.b....b.g.",
      ".g.b....b.g.",
      ".g.b....b.g.",
      ".g.b....b.g.",
      ".g.bbbbbb.g.",
      ".g........g.",
      ".gggggggggg.",
      "............"]),
    (410, "object.bmp", "object: the placeholder of an embedded object",
     ["................",
      ".gggggggggggggg.",
      ".g............gk",
      ".g.yyy........gk",
      ".g.yyy...bbbb.gk",
      ".g.yyy...b..b.gk",
      ".g.......b..b.gk",
      ".g.......bbbb.gk",
      ".g............gk",
      ".g..rrrrrrrr..gk",
      ".g..rrrrrrrr..gk",
      ".g............gk",
      ".gggggggggggggg.",
      "..kkkkkkkkkkkkk.",
      "................"]),
    (10000, "select-arrow.bmp", "select arrow: the button of a drop-down list",
     ["...........k",
      ".llllllllllk",
      ".llllllllllk",
      ".llllllllllk",
      ".llllllllllk",
      ".lkkkkkkkllk",
      ".llkkkkklllk",
      ".lllkkkllllk",
      ".llllklllllk",
      ".llllllllllk",
      ".llllllllllk",
      ".llllllllllk",
      ".llllllllllk",
      "kkkkkkkkkkkk"]),
    (10001, "select-arrow-pressed.bmp", "select arrow, pressed or open",
     ["kkkkkkkkkkk.",
      "kgggggggggg.",
      "kgggggggggg.",
      "kgggggggggg.",
      "kgggggggggg.",
      "kgkkkkkkkgg.",
      "kggkkkkkggg.",
      "kgggkkkgggg.",
      "kggggkggggg.",
      "kgggggggggg.",
      "kgggggggggg.",
      "kgggggggggg.",
      "kgggggggggg.",
      "............"]),
    (10002, "select-arrow-disabled.bmp", "select arrow of a disabled list",
     ["...........g",
      ".llllllllllg",
      ".llllllllllg",
      ".llllllllllg",
      ".llllllllllg",
      ".lgggggggllg",
      ".llggggglllg",
      ".lllgggllllg",
      ".llllglllllg",
      ".llllllllllg",
      ".llllllllllg",
      ".llllllllllg",
      ".llllllllllg",
      "gggggggggggg"]),
    (10010, "radio-off.bmp", "radio button, not checked",
     ["....ggggg....",
      "..gg.....gg..",
      ".g.........k.",
      ".g.........k.",
      "g...........k",
      "g...........k",
      "g...........k",
      "g...........k",
      "g...........k",
      ".g.........k.",
      ".g.........k.",
      "..kk.....kk..",
      "....kkkkk...."]),
    (10012, "radio-on.bmp", "radio button, checked",
     ["....ggggg....",
      "..gg.....gg..",
      ".g.........k.",
      ".g.........k.",
      "g....kkk....k",
      "g...kkkkk...k",
      "g...kkkkk...k",
      "g...kkkkk...k",
      "g....kkk....k",
      ".g.........k.",
      ".g.........k.",
      "..kk.....kk..",
      "....kkkkk...."]),
    (10014, "radio-neutral.bmp", "radio button, neither checked nor unchecked",
     ["....ggggg....",
      "..gglllllgg..",
      ".glllllllllk.",
      ".glllllllllk.",
      "gllllgggllllk",
      "glllggggglllk",
      "glllggggglllk",
      "glllggggglllk",
      "gllllgggllllk",
      ".glllllllllk.",
      ".glllllllllk.",
      "..kklllllkk..",
      "....kkkkk...."]),
    (10016, "radio-disabled.bmp", "radio button of a disabled control",
     ["....ggggg....",
      "..gglllllgg..",
      ".glllllllllg.",
      ".glllllllllg.",
      "glllllllllllg",
      "glllllllllllg",
      "glllllllllllg",
      "glllllllllllg",
      "glllllllllllg",
      ".glllllllllg.",
      ".glllllllllg.",
      "..gglllllgg..",
      "....ggggg...."]),
    (10020, "checkbox-off.bmp", "check box, not checked",
     ["ggggggggggggk",
      "g...........k",
      "g...........k",
      "g...........k",
      "g...........k",
      "g...........k",
      "g...........k",
      "g...........k",
      "g...........k",
      "g...........k",
      "g...........k",
      "g...........k",
      "kkkkkkkkkkkkk"]),
    (10022, "checkbox-on.bmp", "check box, checked",
     ["ggggggggggggk",
      "g...........k",
      "g...........k",
      "g........k..k",
      "g.......kk..k",
      "g......kk...k",
      "g..k..kk....k",
      "g..kkkk.....k",
      "g..kkk......k",
      "g...k.......k",
      "g...........k",
      "g...........k",
      "kkkkkkkkkkkkk"]),
    (10024, "checkbox-neutral.bmp", "check box, neither checked nor unchecked",
     ["ggggggggggggk",
      "glllllllllllk",
      "glllllllllllk",
      "gllllllllgllk",
      "glllllllggllk",
      "gllllllgglllk",
      "gllgllggllllk",
      "gllgggglllllk",
      "gllgggllllllk",
      "glllglllllllk",
      "glllllllllllk",
      "glllllllllllk",
      "kkkkkkkkkkkkk"]),
    (10026, "checkbox-disabled.bmp", "check box of a disabled control",
     ["ggggggggggggg",
      "glllllllllllg",
      "glllllllllllg",
      "glllllllllllg",
      "glllllllllllg",
      "glllllllllllg",
      "glllllllllllg",
      "glllllllllllg",
      "glllllllllllg",
      "glllllllllllg",
      "glllllllllllg",
      "glllllllllllg",
      "ggggggggggggg"]),
    (10030, "menu-radio-mark.bmp", "radio-style check mark of a menu item",
     [".............",
      ".............",
      ".............",
      ".............",
      ".....kkk.....",
      "....kkkkk....",
      "....kkkkk....",
      "....kkkkk....",
      ".....kkk.....",
      ".............",
      ".............",
      ".............",
      "............."]),
    (10410, "anchor.bmp", "anchor glyph frame: where a positioned or floating frame is anchored in the text",
     ["............",
      ".....kk.....",
      "....k..k....",
      ".....kk.....",
      "......k.....",
      "...kkkkkk...",
      "......k.....",
      ".k....k....k",
      ".kk...k...kk",
      "..kk..k..kk.",
      "....kkkkk...",
      "............"]),
    (10401, "overflow-marker.bmp", "overflow marker: the frame's content does not fit",
     ["........",
      ".rrrrrr.",
      ".rrrrrr.",
      "..rrrr..",
      "..rrrr..",
      "...rr...",
      "...rr...",
      "........"]),
]


# The scroll bars' arrows and handle, 4 bits per pixel on the buttons' face colour. A pressed arrow
# sits one pixel lower and to the right; a disabled one is grey.
def flipped(rows):
    return list(reversed(rows))


def transposed(rows):
    return ["".join(row[x] for row in rows) for x in range(len(rows[0]))]


def recoloured(rows, colour):
    return [row.replace("k", colour) for row in rows]


def shifted(rows):
    return ["l" * len(rows[0])] + ["l" + row[:-1] for row in rows[:-1]]


UP_ARROW = ["lllllllll",
            "llllkllll",
            "lllkkklll",
            "llkkkkkll",
            "lkkkkkkkl",
            "lllllllll"]
LEFT_ARROW = transposed(UP_ARROW)
SCROLL_BAR_ARROWS = [("up", UP_ARROW), ("down", flipped(UP_ARROW)), ("left", LEFT_ARROW),
                     ("right", [row[::-1] for row in LEFT_ARROW])]
for index, (direction, normal) in enumerate(SCROLL_BAR_ARROWS):
    for state, (rows, comment) in enumerate([(normal, "normal"), (shifted(normal), "pressed"),
                                            (recoloured(normal, "g"), "disabled")]):
        BITMAPS.append((10212 + 3 * index + state, "scroll-%s-%s.bmp" % (direction, comment),
                        "scroll bar arrow %s, %s" % (direction, comment), rows, 4))
BITMAPS += [
    (10224, "scroll-handle.bmp", "scroll bar handle", ["llllll", "lg.g.l", "l.g.gl", "lg.g.l", "l.g.gl", "llllll"], 4),
    (10225, "scroll-handle-pressed.bmp", "scroll bar handle, pressed",
     ["llllll", "lk.k.l", "l.k.kl", "lk.k.l", "l.k.kl", "llllll"], 4),
]

BITMAPS += [
    (10300, "log-shown.bmp", "status bar toggle: the log area is shown",
     ["gggggggggggggg",
      "g............k",
      "g.llllllllll.k",
      "g.l........l.k",
      "g.l........l.k",
      "g.llllllllll.k",
      "g............k",
      "gkkkkkkkkkkkkk",
      "g............k",
      "g.kkkkkkk....k",
      "g............k",
      "g.kkkkk......k",
      "g............k",
      "kkkkkkkkkkkkkk"], 4),
    (10301, "log-hidden.bmp", "status bar toggle: the log area is hidden",
     ["gggggggggggggg",
      "g............k",
      "g.llllllllll.k",
      "g.l........l.k",
      "g.l........l.k",
      "g.l........l.k",
      "g.l........l.k",
      "g.l........l.k",
      "g.llllllllll.k",
      "g......k.....k",
      "g.....kkk....k",
      "g....kkkkk...k",
      "g............k",
      "kkkkkkkkkkkkkk"], 4),
]

# Icons: resource number, file name, comment and rows of 16 characters, drawn twice as large (32 x 32);
# a blank is transparent.
ICONS = [
    (1, "document-frame.ico", "the document frame: a page with its title bar",
     ["                ",
      "  kkkkkkkkkkkk  ",
      "  kbbbbbbbbbbk  ",
      "  kbbbbbbbbbbk  ",
      "  k..........k  ",
      "  k.gggggggg.k  ",
      "  k..........k  ",
      "  k.gggggg...k  ",
      "  k..........k  ",
      "  k.ggggggg..k  ",
      "  k..........k  ",
      "  k.ggggg....k  ",
      "  k..........k  ",
      "  kkkkkkkkkkkk  ",
      "                ",
      "                "]),
]

# Cursors: resource number, file name, comment and rows of 16 characters, drawn twice as large (32 x 32),
# black and white on a transparent ground ("k" black, "." white, " " transparent).
CURSORS = [
    (10200, "edit-link.cur", "an I-beam with two small squares: a link or target while editing",
     ["                ",
      "  kkk kkk       ",
      "     k          ",
      "     k          ",
      "     k          ",
      "     k          ",
      "     k          ",
      "     k          ",
      "     k   kkk    ",
      "     k   k.k    ",
      "     k   kkk    ",
      "     k          ",
      "     k kkk      ",
      "  kkk kk.k      ",
      "        kkk     ",
      "                "]),
    (10201, "select-element.cur", "an arrow with two small squares: an element a click selects",
     ["k               ",
      "kk              ",
      "k.k             ",
      "k..k            ",
      "k...k           ",
      "k....k          ",
      "k.....k         ",
      "k..kkkkk        ",
      "k.k         kkk ",
      "kk          k.k ",
      "k           kkk ",
      "                ",
      "         kkk    ",
      "         k.k    ",
      "         kkk    ",
      "                "]),
    (10202, "hand.cur", "a pointing hand: a link in browser mode",
     ["     kk         ",
      "    k..k        ",
      "    k..k        ",
      "    k..k        ",
      "    k..kkk      ",
      "    k..k..kkk   ",
      " kk k..k..k..kk ",
      "k..kk..k..k..k.k",
      "k...k........k.k",
      " k...........k.k",
      "  k............k",
      "  k...........k ",
      "   k..........k ",
      "    k........k  ",
      "    kkkkkkkkkk  ",
      "                "]),
    (10203, "rude-hand.cur", "a hand with the middle finger raised: a link to a listed host",
     ["       kk       ",
      "      k..k      ",
      "      k..k      ",
      "      k..k      ",
      "      k..k      ",
      "      k..k      ",
      "   kkkk..kkkk   ",
      "  k..k....k..k  ",
      "  k..k....k..kk ",
      "  k..........k.k",
      "  k............k",
      "  k...........k ",
      "   k..........k ",
      "    k........k  ",
      "    kkkkkkkkkk  ",
      "                "]),
    (10204, "smiling-hand.cur", "a hand with a smiling face: a link the hyperlink picking singles out",
     ["     kk         ",
      "    k..k        ",
      "    k..k        ",
      "    k..k        ",
      "    k..kkk      ",
      "    k..k..kkk   ",
      " kk k..k..k..kk ",
      "k..kk........k.k",
      "k...k.k...k..k.k",
      " k.............k",
      "  k..k.....k...k",
      "  k...kkkkk...k ",
      "   k..........k ",
      "    k........k  ",
      "    kkkkkkkkkk  ",
      "                "]),
    (10205, "no-entry-hand.cur", "a hand with a no-entry sign: a link without an address",
     ["     kk         ",
      "    k..k        ",
      "    k..k        ",
      "    k..k        ",
      "    k..kkk      ",
      "    k..k..kkk   ",
      " kk k..k..k..kk ",
      "k..kk..k..kkkkkk",
      "k...k.....kk...k",
      " k.......k.....k",
      "  k......kkkkkkk",
      "  k......k.....k",
      "   k......kk...k",
      "    k.....kkkkkk",
      "    kkkkkkkkkk  ",
      "                "]),
    (10206, "select-line.cur", "an arrow pointing up and to the right: the left margin of a line",
     ["                ",
      "         kkkkkkk",
      "          k....k",
      "           k...k",
      "          k....k",
      "         k...k.k",
      "        k...k kk",
      "       k...k   k",
      "      k...k     ",
      "     k...k      ",
      "    k...k       ",
      "   k...k        ",
      "  k...k         ",
      "   k.k          ",
      "    k           ",
      "                "]),
]

# Where each cursor points, in pixels of the 32 x 32 image: the I-beam at its centre, the hands at the
# fingertip, the arrows at the tip.
HOT_SPOTS = {
    10200: (11, 15),
    10201: (0, 0),
    10202: (11, 0),
    10203: (15, 0),
    10204: (11, 0),
    10205: (11, 0),
    10206: (31, 2),
}


def doubled(rows):
    size = 2 * len(rows)
    large = [row[i // 2] for row in rows for _ in (0, 1) for i in range(size)]
    return [large[i * size:(i + 1) * size] for i in range(size)]


def mask_row(bits, size):
    return bits.to_bytes(size // 8, "big").ljust((size // 8 + 3) // 4 * 4, b"\0")


def cursor(rows, hot_spot):
    pixels = doubled(rows)
    size = len(pixels)
    assert all(len(row) == size for row in pixels), "a cursor is square"
    xor = b""
    mask = b""
    for row in reversed(pixels):  # bottom-up; colour 1 is white, mask 1 is transparent
        white = 0
        clear = 0
        for c in row:
            white = white << 1 | (1 if c == "." else 0)
            clear = clear << 1 | (1 if c == " " else 0)
        xor += mask_row(white, size)
        mask += mask_row(clear, size)
    table = bytes((0, 0, 0, 0, 255, 255, 255, 0))
    info = struct.pack("<IiiHHIIiiII", 40, size, 2 * size, 1, 1, 0, len(xor) + len(mask), 0, 0, 2, 0)
    image = info + table + xor + mask
    header = struct.pack("<HHH", 0, 2, 1)
    entry = struct.pack("<BBBBHHII", size, size, 2, 0, hot_spot[0], hot_spot[1], len(image), 6 + 16)
    return header + entry + image


def icon(rows):
    size = 2 * len(rows)
    large = [row[i // 2] for row in rows for _ in (0, 1) for i in range(size)]
    pixels = [large[i * size:(i + 1) * size] for i in range(size)]
    colour = b""
    mask = b""
    for row in reversed(pixels):  # bottom-up
        for c in row:
            r, g, b = PALETTE.get(c, (0, 0, 0))
            colour += bytes((b, g, r, 0 if c == " " else 255))
        bits = 0
        for c in row:
            bits = bits << 1 | (1 if c == " " else 0)
        mask += bits.to_bytes(size // 8, "big").ljust((size // 8 + 3) // 4 * 4, b"\0")
    info = struct.pack("<IiiHHIIiiII", 40, size, 2 * size, 1, 32, 0, len(colour) + len(mask), 0, 0, 0, 0)
    image = info + colour + mask
    header = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", size, size, 0, 0, 1, 32, len(image), 6 + 16)
    return header + entry + image


def bitmap(rows, depth=24):
    height = len(rows)
    width = len(rows[0])
    assert all(len(row) == width for row in rows), "every row as wide as the first"
    stride = (width * depth + 31) // 32 * 4
    pixels = b""
    colours = list(PALETTE)
    for row in reversed(rows):  # bottom-up, blue first
        if depth == 4:  # two pixels a byte, the left one in the high half, through the palette
            indexes = [colours.index(c) for c in row] + [0]
            line = bytes(indexes[i] << 4 | indexes[i + 1] for i in range(0, width, 2))
        else:
            line = b"".join(bytes((b, g, r)) for r, g, b in (PALETTE[c] for c in row))
        pixels += line + b"\0" * (stride - len(line))
    table = b""
    if depth == 4:
        table = b"".join(bytes((b, g, r, 0)) for r, g, b in PALETTE.values()).ljust(16 * 4, b"\0")
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, depth, 0, len(pixels), 2835, 2835,
                       16 if depth == 4 else 0, 0)
    offset = 14 + len(info) + len(table)
    header = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
    return header + info + table + pixels


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    folder = os.path.join(here, "bitmaps")
    os.makedirs(folder, exist_ok=True)
    lines = ["// The program's own resources; written by make-bitmaps.py, which draws the bitmaps.\n"]
    numbers = set()
    for number, name, comment, rows, *depth in BITMAPS:
        assert number not in numbers, "resource %d twice" % number
        numbers.add(number)
        with open(os.path.join(folder, name), "wb") as out:
            out.write(bitmap(rows, *depth))
        lines.append("// %s\n%d BITMAP \"bitmaps/%s\"\n" % (comment, number, name))
    for number, name, comment, rows in ICONS:
        with open(os.path.join(folder, name), "wb") as out:
            out.write(icon(rows))
        lines.append("// %s\n%d ICON \"bitmaps/%s\"\n" % (comment, number, name))
    for number, name, comment, rows in CURSORS:
        assert number not in numbers, "resource %d twice" % number
        numbers.add(number)
        with open(os.path.join(folder, name), "wb") as out:
            out.write(cursor(rows, HOT_SPOTS[number]))
        lines.append("// %s\n%d CURSOR \"bitmaps/%s\"\n" % (comment, number, name))
    with open(os.path.join(here, "Tessel.rc"), "w", newline="\n") as out:
        out.writelines(lines)


if __name__ == "__main__":
    main()
