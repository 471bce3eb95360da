#!/usr/bin/env python3
"""Test of scripts/tessel without a display: on a page it starts the editor under an Xvfb of its own, saves the
frame's screenshot, closes the editor and exits with the program's code. It runs the programs of the tree that
TESSEL_TREE names (the tests' own), so it builds nothing."""
import os
import shutil
import struct
import subprocess
import tempfile
import unittest
import zlib

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), '..', '..'))
SCRIPT = os.path.join(ROOT, 'scripts', 'tessel')
PAGE = os.path.join(ROOT, 'tests', 'data', 'EndToEnd', 'page.htm')


def ReadPNG(path):
    """Width, height and rows of (r, g, b) tuples of an 8-bit RGB PNG without interlacing."""
    with open(path, 'rb') as f:
        data = f.read()
    assert data[:8] == b'\x89PNG\r\n\x1a\n', 'not a PNG file'
    position, chunks, header = 8, b'', None
    while position < len(data):
        length, kind = struct.unpack('>I4s', data[position:position + 8])
        body = data[position + 8:position + 8 + length]
        position += 12 + length
        if kind == b'IHDR':
            header = struct.unpack('>IIBBBBB', body)
        elif kind == b'IDAT':
            chunks += body
    width, height, depth, colour, _, _, interlace = header
    assert (depth, colour, interlace) == (8, 2, 0), 'only 8-bit RGB without interlacing is read'
    raw = zlib.decompress(chunks)
    stride = width * 3
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - 3] if i >= 3 else 0
            up = previous[i]
            corner = previous[i - 3] if i >= 3 else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                guess = left + up - corner
                near = min((abs(guess - left), 0), (abs(guess - up), 1), (abs(guess - corner), 2))[1]
                line[i] = (line[i] + (left, up, corner)[near]) & 0xFF
        rows.append([tuple(line[x * 3:x * 3 + 3]) for x in range(width)])
        previous = line
    return width, height, rows


class TesselScript(unittest.TestCase):
    def setUp(self):
        self.tree = os.environ['TESSEL_TREE']
        self.folder = tempfile.mkdtemp(prefix='tessel-script-')
        self.page = os.path.join(self.folder, 'page.htm')
        shutil.copy(PAGE, self.page)
        self.shot = os.path.join(self.tree, 'tessel-screenshot.png')
        if os.path.exists(self.shot):
            os.remove(self.shot)

    def tearDown(self):
        shutil.rmtree(self.folder)

    def test_a_page_without_a_display_gives_the_frames_screenshot_and_code_0(self):
        environment = {k: v for k, v in os.environ.items() if k not in ('DISPLAY', 'TESSEL_WINDOW_TESTS')}
        result = subprocess.run([SCRIPT, '--tree', self.tree, self.page], env=environment, capture_output=True,
                                text=True, timeout=240)
        self.assertEqual(0, result.returncode, result.stdout + result.stderr)
        lines = result.stdout.splitlines()
        for line in ('tessel: ready', 'tessel: exit 0', 'tessel: the program ended with code 0'):
            self.assertIn(line, lines, result.stdout)
        for start in ('tessel: frame "First page', 'tessel: screenshot saved to '):
            self.assertTrue(any(line.startswith(start) for line in lines), result.stdout)

        # The frame at the editor's own size; its view, the longest run of rows that are mostly white, holds the
        # dark letters of "Hello" (a blank view, or a frame drawn without its page, has none there).
        width, height, rows = ReadPNG(self.shot)
        self.assertEqual((800, 600), (width, height))
        runs, run = [], []
        for row in rows + [[]]:
            if sum(1 for pixel in row if pixel == (255, 255, 255)) > width * 4 // 5:
                run.append(row)
            else:
                runs.append(run)
                run = []
        page = max(runs, key=len)
        self.assertGreater(len(page), height // 2, 'the view is not a white page')
        dark = sum(1 for row in page for pixel in row[width // 40:-width // 20] if max(pixel) < 96)
        self.assertGreater(dark, 20, 'no letters on the page')

if __name__ == '__main__':
    unittest.main()
