#!/usr/bin/env python3
"""Writes the picture fixtures of tests/data/Images with the standard library alone, and, with
--corpus FOLDER, the pictures that the image checks decode beside Pillow.

The encoders here are deliberately plain: every byte of a GIF, PNG or BMP is laid out by hand,
so a fixture can hold exactly the fault it is meant to show (an LZW code past the table, a table
filled without a clear, a size no memory holds). The corpus adds JPEG files made with Pillow and
ImageMagick and writes manifest.txt, one line per picture: file name, check, frame count and
background colour (for PNG files with a bKGD chunk).

    make-pictures.py                 rewrite the fixtures beside this script
    make-pictures.py --corpus DIR    write the check corpus into DIR
"""
import os
import random
import shutil
import struct
import subprocess
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.dirname(HERE)


# --- GIF -----------------------------------------------------------------------------------------

def lzw_codes(indices, minimum_code_size, clear_when_full=True):
    """The codes of a GIF LZW stream for the indices, starting with a clear code and ending with the
    end code. Without clear_when_full a full table stays as it is and coding goes on with it."""
    clear = 1 << minimum_code_size
    codes = [clear]
    table = {}
    next_code = clear + 2
    current = indices[0]
    for index in indices[1:]:
        key = (current, index)
        if key in table:
            current = table[key]
            continue
        codes.append(current)
        if next_code < 4096:
            table[key] = next_code
            next_code += 1
        elif clear_when_full:
            codes.append(clear)
            table = {}
            next_code = clear + 2
        current = index
    codes.append(current)
    codes.append(clear + 1)
    return codes


def pack_codes(codes, minimum_code_size):
    """Packs codes least significant bit first, each as wide as a decoder reads it: the width grows
    when the decoder's next free code reaches a power of two and falls back at a clear code."""
    clear = 1 << minimum_code_size
    size = minimum_code_size + 1
    next_code = clear + 2
    previous = None
    bits = 0
    held = 0
    out = bytearray()
    for code in codes:
        bits |= code << held
        held += size
        while held >= 8:
            out.append(bits & 0xFF)
            bits >>= 8
            held -= 8
        if code == clear:
            size = minimum_code_size + 1
            next_code = clear + 2
            previous = None
            continue
        if code == clear + 1:
            break
        if previous is not None and next_code < 4096:
            next_code += 1
            if next_code >= (1 << size) and size < 12:
                size += 1
        previous = code
    if held:
        out.append(bits & 0xFF)
    return bytes(out)


def sub_blocks(data):
    out = bytearray()
    for start in range(0, len(data), 255):
        piece = data[start:start + 255]
        out.append(len(piece))
        out += piece
    return bytes(out) + b'\x00'


def color_table(colors, bits):
    table = bytearray()
    for red, green, blue in colors:
        table += bytes((red, green, blue))
    return bytes(table) + b'\x00' * (3 * (1 << bits) - len(table))


def interlace_order(height):
    order = []
    for start, step in ((0, 8), (4, 8), (2, 4), (1, 2)):
        order.extend(range(start, height, step))
    return order


def gif_image(width, height, indices, left=0, top=0, local=None, interlaced=False, control=None,
              minimum_code_size=8, data=None):
    """One image: an optional graphic control block (delay, transparent index or None, disposal), the
    descriptor, an optional local table of colours, and its LZW data (or the given data bytes)."""
    out = bytearray()
    if control is not None:
        delay, transparent, disposal = control
        packed = (disposal << 2) | (1 if transparent is not None else 0)
        out += b'!\xF9\x04' + bytes((packed,)) + struct.pack('<H', delay) + bytes((transparent or 0, 0))
    packed = 0x40 if interlaced else 0
    if local is not None:
        packed |= 0x80 | 7
    out += b',' + struct.pack('<HHHH', left, top, width, height) + bytes((packed,))
    if local is not None:
        out += color_table(local, 8)
    if data is None:
        rows = [indices[y * width:(y + 1) * width] for y in range(height)]
        if interlaced:
            rows = [rows[y] for y in interlace_order(height)]
        ordered = [index for row in rows for index in row]
        data = sub_blocks(pack_codes(lzw_codes(ordered, minimum_code_size), minimum_code_size))
    out += bytes((minimum_code_size,)) + data
    return bytes(out)


def gif_file(width, height, images, colors=None, background=0, loop=None, version=b'GIF89a'):
    out = bytearray(version + struct.pack('<HH', width, height))
    out += bytes((0xF7 if colors is not None else 0, background, 0))
    if colors is not None:
        out += color_table(colors, 8)
    if loop is not None:
        out += b'!\xFF\x0BNETSCAPE2.0\x03\x01' + struct.pack('<H', loop) + b'\x00'
    for image in images:
        out += image
    return bytes(out) + b';'


# --- PNG -----------------------------------------------------------------------------------------

def chunk(kind, data):
    return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data) & 0xFFFFFFFF)


CHANNELS = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}
ADAM7 = ((0, 0, 8, 8), (4, 0, 8, 8), (0, 4, 4, 8), (2, 0, 4, 4), (0, 2, 2, 4), (1, 0, 2, 2), (0, 1, 1, 2))


def pack_row(pixels, depth):
    """A row of pixels (tuples of samples) as PNG bytes."""
    samples = [sample for pixel in pixels for sample in pixel]
    if depth == 16:
        return b''.join(struct.pack('>H', sample) for sample in samples)
    if depth == 8:
        return bytes(samples)
    out = bytearray()
    per_byte = 8 // depth
    for start in range(0, len(samples), per_byte):
        byte = 0
        for i, sample in enumerate(samples[start:start + per_byte]):
            byte |= sample << (8 - depth * (i + 1))
        out.append(byte)
    return bytes(out)


def paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def filter_rows(rows, unit):
    """Filters each row with the next of the five filter types in turn, so a decoder meets them all."""
    out = bytearray()
    previous = bytes(len(rows[0])) if rows else b''
    for number, row in enumerate(rows):
        kind = number % 5
        filtered = bytearray()
        for i, value in enumerate(row):
            left = row[i - unit] if i >= unit else 0
            up = previous[i]
            upper_left = previous[i - unit] if i >= unit else 0
            predictor = (0, left, up, (left + up) // 2, paeth(left, up, upper_left))[kind]
            filtered.append((value - predictor) & 0xFF)
        out.append(kind)
        out += filtered
        previous = row
    return bytes(out)


def png_file(pixels, color_type, depth, palette=None, transparency=None, gamma=None, background=None,
             interlaced=False):
    """pixels: rows of tuples of samples. transparency: the tRNS chunk's data; gamma: the gAMA value
    times 100000; background: the bKGD chunk's data."""
    height = len(pixels)
    width = len(pixels[0])
    unit = max(1, CHANNELS[color_type] * depth // 8)
    if interlaced:
        raw = bytearray()
        for x0, y0, dx, dy in ADAM7:
            rows = [pack_row(pixels[y][x0::dx], depth) for y in range(y0, height, dy) if x0 < width]
            if rows:
                raw += filter_rows(rows, unit)
    else:
        raw = filter_rows([pack_row(row, depth) for row in pixels], unit)
    out = bytearray(b'\x89PNG\r\n\x1a\n')
    out += chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, depth, color_type, 0, 0, 1 if interlaced else 0))
    if gamma is not None:
        out += chunk(b'gAMA', struct.pack('>I', gamma))
    if palette is not None:
        out += chunk(b'PLTE', b''.join(bytes(color) for color in palette))
    if background is not None:
        out += chunk(b'bKGD', background)
    if transparency is not None:
        out += chunk(b'tRNS', transparency)
    out += chunk(b'IDAT', zlib.compress(bytes(raw), 9))
    out += chunk(b'IEND', b'')
    return bytes(out)


# --- BMP -----------------------------------------------------------------------------------------

def rle8_rows(rows):
    """RLE8 data for rows of indices (bottom row first): runs of equal values, literal runs of three
    or more for the rest, each row ended, the bitmap ended."""
    out = bytearray()
    for row in rows:
        x = 0
        while x < len(row):
            run = 1
            while x + run < len(row) and run < 255 and row[x + run] == row[x]:
                run += 1
            end = x
            while end < len(row) and end - x < 255 and not (end + 1 < len(row) and row[end] == row[end + 1]):
                end += 1
            if run >= 2 or end - x < 3:
                out += bytes((run, row[x]))
                x += run
                continue
            literal = end - x
            out += bytes((0, literal)) + bytes(row[x:end]) + (b'\x00' if literal % 2 else b'')
            x = end
        out += b'\x00\x00'
    return bytes(out + b'\x00\x01')


def bmp_file(width, height, bits, rows, palette=(), header=40, compression=0, masks=None, top_down=False,
             colors_used=None, gap=0, offset=None):
    """rows: top row first; bytes of each row as the file holds them, or index lists for RLE8 data.
    header: 12 (OS/2 core, 3-byte palette entries), 40, 52, 56, 64, 108 or 124."""
    entry = 3 if header == 12 else 4
    table = b''.join(bytes((b, g, r)) + (b'' if entry == 3 else b'\x00') for r, g, b in palette)
    if masks is not None and header == 40:
        table = struct.pack('<III', *masks) + table
    stored = rows if top_down else rows[::-1]
    if compression == 1:
        pixels = rle8_rows(stored)
    else:
        stride = (width * bits + 31) // 32 * 4
        pixels = b''.join(bytes(row) + b'\x00' * (stride - len(row)) for row in stored)
    if header == 12:
        info = struct.pack('<IHHHH', 12, width, height, 1, bits)
    else:
        used = len(palette) if colors_used is None else colors_used
        info = struct.pack('<IiiHHIIiiII', header, width, -height if top_down else height, 1, bits, compression,
                           len(pixels) if compression == 1 else 0, 2835, 2835, used, 0)
        extra = b''
        if header >= 52:
            extra = struct.pack('<III', *(masks or (0, 0, 0)))
        info = (info + extra).ljust(header, b'\x00')
    start = 14 + len(info) + len(table) + gap
    pixel_offset = start if offset is None else offset
    body = info + table + b'\x00' * gap + pixels
    return b'BM' + struct.pack('<IHHI', 14 + len(body), 0, 0, pixel_offset) + body


# --- Pictures ------------------------------------------------------------------------------------

def noise(count, colors, seed):
    """Indices from a linear congruential generator, which the C++ tests repeat."""
    state = seed
    out = []
    for _ in range(count):
        state = (state * 1103515245 + 12345) % (1 << 31)
        out.append((state >> 16) % colors)
    return out


def gradient(width, height):
    """RGB pixels that change in every direction, top row first."""
    return [[((x * 255) // max(1, width - 1), (y * 255) // max(1, height - 1), ((x + y) * 37) % 256)
             for x in range(width)] for y in range(height)]


PALETTE8 = [((i * 53) % 256, (i * 101) % 256, (i * 197) % 256) for i in range(256)]


def gif_fixtures():
    """Each GIF fixture with the case it shows."""
    colors = [(0, 0, 0), (255, 0, 0), (0, 255, 0), (0, 0, 255), (255, 255, 0), (0, 255, 255), (255, 0, 255),
              (255, 255, 255)]
    files = {}
    # Transparent index 5 on a 4 x 3 picture; index 0 appears too.
    files['transparent5.gif'] = gif_file(4, 3, [gif_image(4, 3, [0, 5, 1, 5, 2, 5, 3, 0, 4, 5, 6, 7],
                                                          control=(0, 5, 0))], colors)
    # An image that reaches one pixel beyond the logical screen.
    files['beyond-screen.gif'] = gif_file(4, 4, [gif_image(3, 2, [1] * 6, left=2)], colors)
    # An image with its own colour table, unlike the global one.
    local = [(10 * i % 256, 20 * i % 256, 30 * i % 256) for i in range(256)]
    files['local-table.gif'] = gif_file(3, 2, [gif_image(3, 2, [1, 2, 3, 4, 5, 6], local=local)], colors)
    # Line y of an interlaced 2 x 11 picture holds index y.
    files['interlaced.gif'] = gif_file(2, 11, [gif_image(2, 11, [y for y in range(11) for _ in range(2)],
                                                         interlaced=True)], PALETTE8)
    # A full-screen frame disposed to the background (index 3), then a 2 x 2 frame in the corner.
    files['disposal2.gif'] = gif_file(4, 4, [gif_image(4, 4, [1] * 16, control=(5, None, 2)),
                                             gif_image(2, 2, [2] * 4, control=(5, None, 0))], colors, background=3)
    # Two frames with delays 7 and 13, with NETSCAPE loop counts 0 and 3 and without the block.
    frames = [gif_image(2, 2, [1] * 4, control=(7, None, 1)), gif_image(2, 2, [2] * 4, control=(13, None, 1))]
    files['loop0.gif'] = gif_file(2, 2, frames, colors, loop=0)
    files['loop3.gif'] = gif_file(2, 2, frames, colors, loop=3)
    files['noloop.gif'] = gif_file(2, 2, frames, colors)
    # A second frame that changes one pixel and leaves the rest transparent (index 0 in its own data).
    files['partial-transparent.gif'] = gif_file(3, 1, [gif_image(3, 1, [1, 2, 3], control=(5, None, 1)),
                                                       gif_image(3, 1, [0, 4, 0], control=(5, 0, 1))], colors)
    # LZW faults on an 8 x 8 picture whose pixels run 0, 1, 2, 3, 0, 1 ...: six good pixels, then a
    # code two beyond the next free one; after the clear, a first code above the clear code.
    pixels = [i % 4 for i in range(64)]
    good = lzw_codes(pixels, 2)
    beyond = good[:7] + [clear_next(good[:7], 2) + 1] + good[7:]
    files['lzw-beyond-next.gif'] = gif_file(8, 8, [gif_image(8, 8, None, minimum_code_size=2,
                                                             data=sub_blocks(pack_codes(beyond, 2)))], colors)
    first = [4, 6] + good[1:]
    files['lzw-first-above-clear.gif'] = gif_file(8, 8, [gif_image(8, 8, None, minimum_code_size=2,
                                                                   data=sub_blocks(pack_codes(first, 2)))], colors)
    # A noise picture that fills the table, coded on with the full table and no clear code.
    full = noise(128 * 128, 256, 4096)
    files['lzw-full-no-clear.gif'] = gif_file(128, 128, [gif_image(128, 128, None, data=sub_blocks(
        pack_codes(lzw_codes(full, 8, clear_when_full=False), 8)))], PALETTE8)
    # The data of a 8 x 8 picture ends after its first bytes: no end code, no terminator, no trailer.
    cut = pack_codes(good, 2)[:5]
    files['lzw-early-end.gif'] = gif_file(8, 8, [gif_image(8, 8, None, minimum_code_size=2,
                                                           data=bytes((len(cut),)) + cut)], colors)[:-1]
    # A logical screen of 65535 x 65535 pixels.
    files['huge-screen.gif'] = gif_file(65535, 65535, [gif_image(1, 1, [0])], colors)
    return files


def clear_next(codes, minimum_code_size):
    """The decoder's next free code after reading the codes (one clear at their start)."""
    return (1 << minimum_code_size) + 2 + max(0, len(codes) - 2)


def png_fixtures():
    files = {}
    width, height = 5, 3
    rgb = gradient(width, height)
    files['rgb16.png'] = png_file([[tuple(s * 257 for s in p) for p in row] for row in rgb], 2, 16, gamma=40000)
    files['palette4.png'] = png_file([[((x + y) % 16,) for x in range(width)] for y in range(height)], 3, 4,
                                     palette=PALETTE8[:16], gamma=40000)
    files['palette-trns.png'] = png_file([[((x + y) % 4,) for x in range(width)] for y in range(height)], 3, 8,
                                         palette=PALETTE8[:4], transparency=bytes((0, 128, 255)), gamma=40000)
    files['grey2.png'] = png_file([[((x + y) % 4,) for x in range(width)] for y in range(height)], 0, 2, gamma=40000)
    files['grey-no-gamma.png'] = png_file([[(128,)] * 2], 0, 8)
    files['rgba-over-white.png'] = png_file([[(255, 0, 0, 0), (255, 0, 0, 128), (0, 0, 255, 255)]], 6, 8,
                                            gamma=40000)
    files['rgba-background.png'] = png_file([[(255, 0, 0, 0), (0, 0, 255, 255)]], 6, 8, gamma=40000,
                                            background=struct.pack('>HHH', 0, 255, 0))
    files['adam7.png'] = png_file(rgb, 2, 8, gamma=40000, interlaced=True)
    files['huge-ihdr.png'] = (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', 100000, 100000, 8, 2, 0, 0, 0))
                              + chunk(b'IDAT', zlib.compress(b'\x00' * 16)) + chunk(b'IEND', b''))
    return files


def bmp_fixtures():
    files = {}
    rgb = gradient(5, 3)
    rows = [b''.join(bytes((b, g, r)) for r, g, b in row) for row in rgb]
    files['core24.bmp'] = bmp_file(5, 3, 24, rows, header=12)
    files['info24.bmp'] = bmp_file(5, 3, 24, rows)
    palette = [(200, 10, 20), (30, 220, 40), (50, 60, 230), (250, 250, 0)]
    indices = [[(x + y) % 4 for x in range(5)] for y in range(3)]
    files['core8.bmp'] = bmp_file(5, 3, 8, [bytes(row) for row in indices], palette=palette + [(0, 0, 0)] * 252,
                                  header=12)
    files['top-down8.bmp'] = bmp_file(5, 3, 8, [bytes(row) for row in indices], palette=palette, top_down=True)
    # Pixels start at the file header's offset, 6 bytes after the palette.
    files['offset-gap8.bmp'] = bmp_file(5, 3, 8, [bytes(row) for row in indices], palette=palette, gap=6)
    # The file header's offset points into the palette: the pixels follow the palette.
    files['offset-inside8.bmp'] = bmp_file(5, 3, 8, [bytes(row) for row in indices], palette=palette, offset=60)
    masks565 = (0xF800, 0x07E0, 0x001F)
    words = [[((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3) for r, g, b in row] for row in rgb]
    files['v5-565.bmp'] = bmp_file(5, 3, 16, [b''.join(struct.pack('<H', w) for w in row) for row in words],
                                   header=124, compression=3, masks=masks565)
    files['huge.bmp'] = struct.pack('<2sIHHI', b'BM', 70, 0, 0, 54) + struct.pack(
        '<IiiHHIIiiII', 40, 1000000, 1000000, 1, 24, 0, 0, 0, 0, 0, 0) + b'\x00' * 16
    return files


def jpeg_fixtures():
    """The small JPEG fixture with a start-of-frame of 65500 x 65500."""
    data = bytearray(open(os.path.join(DATA, 'small.jpg'), 'rb').read())
    at = 2
    while at + 4 <= len(data):
        marker = data[at + 1]
        length = struct.unpack('>H', data[at + 2:at + 4])[0]
        if marker in (0xC0, 0xC1, 0xC2):
            data[at + 5:at + 9] = struct.pack('>HH', 65500, 65500)
            return {'huge-sof.jpg': bytes(data)}
        at += 2 + length
    raise SystemExit('small.jpg has no start of frame')


def write_fixtures(folder):
    for files in (gif_fixtures(), png_fixtures(), bmp_fixtures(), jpeg_fixtures()):
        for name, data in files.items():
            with open(os.path.join(folder, name), 'wb') as out:
                out.write(data)


# --- The check corpus ------------------------------------------------------------------------------

def corpus_pngs():
    """(name, data, check, background) for PNG files of every colour type and depth."""
    width, height = 13, 9
    rgb = gradient(width, height)
    generator = random.Random(7)
    alpha = [[generator.randrange(256) for _ in range(width)] for _ in range(height)]
    files = []

    def add(name, pixels, color_type, depth, check, **options):
        for interlaced in (False, True):
            suffix = '-adam7' if interlaced else ''
            files.append((name + suffix + '.png', png_file(pixels, color_type, depth, interlaced=interlaced,
                                                           **options), check, options.get('background')))

    for gamma, check in ((40000, 'exact'), (None, 'gamma')):
        tag = 'gamma' if gamma else 'plain'
        for depth in (1, 2, 4, 8):
            colors = 1 << depth
            indices = [[((x * 3 + y * 5) % colors,) for x in range(width)] for y in range(height)]
            add('palette%d-%s' % (depth, tag), indices, 3, depth, check, palette=PALETTE8[:colors], gamma=gamma)
            if gamma:
                add('palette%d-trns' % depth, indices, 3, depth, 'alpha', palette=PALETTE8[:colors], gamma=gamma,
                    transparency=bytes((0, 90, 200))[:colors])
        for depth in (1, 2, 4, 8, 16):
            most = (1 << depth) - 1
            grey = [[((x * 7 + y * 11) * most // (width * 7 + height * 11),) for x in range(width)] for y in range(height)]
            add('grey%d-%s' % (depth, tag), grey, 0, depth, check, gamma=gamma)
        for depth in (8, 16):
            scale = 257 if depth == 16 else 1
            add('rgb%d-%s' % (depth, tag), [[tuple(s * scale for s in p) for p in row] for row in rgb], 2, depth,
                check, gamma=gamma)
    for depth in (8, 16):
        scale = 257 if depth == 16 else 1
        add('grey-alpha%d' % depth, [[(rgb[y][x][0] * scale, alpha[y][x] * scale) for x in range(width)]
                                     for y in range(height)], 4, depth, 'alpha', gamma=40000)
        add('rgba%d' % depth, [[tuple(s * scale for s in rgb[y][x]) + (alpha[y][x] * scale,) for x in range(width)]
                               for y in range(height)], 6, depth, 'alpha', gamma=40000)
    add('grey8-trns', [[((x * 20) % 256,) for x in range(width)] for _ in range(height)], 0, 8, 'alpha',
        gamma=40000, transparency=struct.pack('>H', 40))
    add('rgb8-trns', rgb, 2, 8, 'alpha', gamma=40000, transparency=struct.pack('>HHH', *rgb[0][0]))
    add('rgba8-bkgd', [[rgb[y][x] + (alpha[y][x],) for x in range(width)] for y in range(height)], 6, 8,
        'alpha', gamma=40000, background=struct.pack('>HHH', 30, 160, 90))
    return files


def corpus_gifs():
    width, height = 11, 7
    files = []
    indices = [(x * 3 + y * 7) % 256 for y in range(height) for x in range(width)]
    files.append(('plain.gif', gif_file(width, height, [gif_image(width, height, indices)], PALETTE8), 1))
    files.append(('transparent.gif', gif_file(width, height, [gif_image(width, height, indices,
                                                                        control=(0, 21, 0))], PALETTE8), 1))
    files.append(('interlaced.gif', gif_file(width, height, [gif_image(width, height, indices, interlaced=True)],
                                             PALETTE8), 1))
    local = list(reversed(PALETTE8))
    files.append(('local.gif', gif_file(width, height, [gif_image(width, height, indices, local=local)], PALETTE8), 1))
    # An animation: a full first frame, then frames that redraw a part and leave the rest transparent.
    frames = [gif_image(width, height, indices, control=(3, None, 1))]
    for number in range(1, 4):
        part = [0 if (x + y + number) % 3 else (x * number + 40) % 256 for y in range(4) for x in range(5)]
        frames.append(gif_image(5, 4, part, left=number, top=number % 3, control=(3, 0, 1)))
    files.append(('animated.gif', gif_file(width, height, frames, PALETTE8, loop=0), len(frames)))
    # Full-screen frames, each with a table of its own.
    frames = [gif_image(width, height, indices, local=PALETTE8 if number % 2 else local, control=(3, None, 1))
              for number in range(3)]
    files.append(('animated-local.gif', gif_file(width, height, frames, PALETTE8), len(frames)))
    big = noise(97 * 83, 256, 11)
    files.append(('noise.gif', gif_file(97, 83, [gif_image(97, 83, big)], PALETTE8), 1))
    return files


def corpus_bmps():
    width, height = 13, 9
    rgb = gradient(width, height)
    files = []

    def indexed(bits):
        return [[(x * 5 + y * 3) % (1 << bits) for x in range(width)] for y in range(height)]

    def packed(rows, bits):
        return [pack_row([(index,) for index in row], bits) for row in rows]

    for bits in (1, 4, 8):
        palette = PALETTE8[:1 << bits]
        files.append(('info%d.bmp' % bits, bmp_file(width, height, bits, packed(indexed(bits), bits), palette)))
        files.append(('core%d.bmp' % bits, bmp_file(width, height, bits, packed(indexed(bits), bits), palette,
                                                     header=12)))
        files.append(('top-down%d.bmp' % bits, bmp_file(width, height, bits, packed(indexed(bits), bits), palette,
                                                        top_down=True)))
    runs = [[(x // 4 * 9 + y) % 256 if x % 7 else (x * 31) % 256 for x in range(width)] for y in range(height)]
    files.append(('rle8.bmp', bmp_file(width, height, 8, runs, PALETTE8, compression=1)))
    bgr = [b''.join(bytes((b, g, r)) for r, g, b in row) for row in rgb]
    for header in (12, 40, 64, 108, 124):
        files.append(('rgb24-h%d.bmp' % header, bmp_file(width, height, 24, bgr, header=header)))
    bgrx = [b''.join(bytes((b, g, r, 0)) for r, g, b in row) for row in rgb]
    files.append(('rgb32.bmp', bmp_file(width, height, 32, bgrx)))
    files.append(('fields32.bmp', bmp_file(width, height, 32, bgrx, compression=3,
                                           masks=(0xFF0000, 0xFF00, 0xFF))))
    words555 = [b''.join(struct.pack('<H', ((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3)) for r, g, b in row)
                for row in rgb]
    files.append(('rgb555.bmp', bmp_file(width, height, 16, words555)))
    words565 = [b''.join(struct.pack('<H', ((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3)) for r, g, b in row)
                for row in rgb]
    files.append(('fields565.bmp', bmp_file(width, height, 16, words565, compression=3,
                                            masks=(0xF800, 0x07E0, 0x001F))))
    files.append(('fields565-v5.bmp', bmp_file(width, height, 16, words565, header=124, compression=3,
                                               masks=(0xF800, 0x07E0, 0x001F))))
    return files


def corpus_jpegs(folder):
    """JPEG files through Pillow, and a CMYK one through ImageMagick. Names with their checks."""
    from PIL import Image

    width, height = 61, 37
    picture = Image.new('RGB', (width, height))
    picture.putdata([pixel for row in gradient(width, height) for pixel in row])
    made = []
    for name, image, options in (('colour.jpg', picture, {'quality': 90}),
                                 ('colour444.jpg', picture, {'quality': 95, 'subsampling': 0}),
                                 ('grey.jpg', picture.convert('L'), {'quality': 90}),
                                 ('progressive.jpg', picture, {'quality': 85, 'progressive': True})):
        image.save(os.path.join(folder, name), 'JPEG', **options)
        made.append((name, 'jpeg'))
    source = os.path.join(folder, 'cmyk-source.png')
    picture.save(source)
    subprocess.run(['convert', source, '-colorspace', 'CMYK', '-quality', '95', os.path.join(folder, 'cmyk.jpg')],
                   check=True)
    os.remove(source)
    made.append(('cmyk.jpg', 'cmyk'))
    return made


def write_corpus(folder):
    os.makedirs(folder, exist_ok=True)
    manifest = []

    def put(name, data, check, frames=1, background=None):
        with open(os.path.join(folder, name), 'wb') as out:
            out.write(data)
        color = '-' if background is None else ','.join(str(v) for v in struct.unpack('>HHH', background))
        manifest.append('%s %s %d %s' % (name, check, frames, color))

    for name, data, check, background in corpus_pngs():
        put(name, data, check, background=background)
    for name, data, frames in corpus_gifs():
        put(name, data, 'exact', frames)
    for name, data in corpus_bmps():
        put(name, data, 'bmp16' if name in ('rgb555.bmp', 'fields565.bmp', 'fields565-v5.bmp') else 'exact')
    for name, check in corpus_jpegs(folder):
        manifest.append('%s %s 1 -' % (name, check))
    # The fixtures of tests/data that an independent decoder reads.
    fixtures = [('small.png', 'gamma'), ('small.gif', 'exact'), ('small.bmp', 'exact'), ('small.jpg', 'jpeg'),
                ('small-grey.jpg', 'jpeg'), ('Standins/noise.gif', 'exact'), ('Standins/noise.png', 'gamma'),
                ('Standins/transparent-interlaced.gif', 'exact'), ('Images/lzw-full-no-clear.gif', 'exact')]
    for bmp in sorted(os.listdir(os.path.join(DATA, 'Standins'))):
        if bmp.endswith('.bmp'):
            # Pillow cuts the odd literal runs of RLE4 short; ImageMagick reads them whole.
            check = {'rgb555.bmp': 'bmp16', 'rle4.bmp': 'magick'}.get(bmp, 'exact')
            fixtures.append(('Standins/' + bmp, check))
    for relative, check in fixtures:
        name = 'fixture-' + relative.replace('/', '-')
        shutil.copyfile(os.path.join(DATA, relative), os.path.join(folder, name))
        manifest.append('%s %s 1 -' % (name, check))
    with open(os.path.join(folder, 'manifest.txt'), 'w') as out:
        out.write('\n'.join(manifest) + '\n')


if __name__ == '__main__':
    if len(sys.argv) == 3 and sys.argv[1] == '--corpus':
        write_corpus(sys.argv[2])
    elif len(sys.argv) == 1:
        write_fixtures(HERE)
    else:
        raise SystemExit(__doc__)
