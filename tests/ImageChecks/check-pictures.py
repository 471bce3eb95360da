#!/usr/bin/python3
"""Compares the pictures the program decoded (and the GIF files it wrote) with Pillow's decoding of the
same files, and CMYK JPEG files with ImageMagick's. Run by Debian's python3, whose Pillow it needs.

    check-pictures.py jobs CORPUS JOBFILE PREFIX   write the job file of the Wine run
    check-pictures.py check CORPUS                 compare the outputs; exit 1 on any difference

Each line of CORPUS/manifest.txt names a picture, its check, its frame count and a bKGD colour:
  exact   equal to Pillow, every frame
  bmp16   16-bit bitmap: components of 5 (or 6) bits, shifted up rather than scaled
  gamma   PNG without gAMA: Pillow's values through the exponent 1 / (0.45 x 2.5), within 1
  alpha   PNG with transparency and gAMA 1/2.5: composed over white (or its bKGD colour) in linear
          light, as libpng composes with a screen gamma of 2.5, within 1
  jpeg    within 1 of Pillow
  cmyk    within 3 of ImageMagick
  magick  equal to ImageMagick (Pillow cuts the odd literal runs of RLE4 bitmaps short)
"""
import os
import subprocess
import sys

from PIL import Image

SCREEN_GAMMA = 2.5
DEFAULT_FILE_GAMMA = 0.45
ENCODED = ('fixture-Standins-noise.gif', 'noise.gif', 'plain.gif', 'fixture-small.bmp', 'rgb24-h40.bmp')


def manifest(corpus):
    with open(os.path.join(corpus, 'manifest.txt')) as lines:
        for line in lines:
            name, check, frames, background = line.split()
            yield name, check, int(frames), None if background == '-' else [int(v) for v in background.split(',')]


def write_jobs(corpus, job_file, prefix):
    with open(job_file, 'w') as jobs:
        for name, _, frames, _ in manifest(corpus):
            jobs.write('decode %s%s %s%s %d\n' % (prefix, os.path.join(corpus, name), prefix,
                                                  os.path.join(corpus, 'out', name), frames))
        for name in ENCODED:
            jobs.write('encode %s%s %s%s\n' % (prefix, os.path.join(corpus, name), prefix,
                                               os.path.join(corpus, 'out', 'encoded-' + name + '.gif')))


def rgb_of(image):
    """RGB values of any mode; 16-bit grey by its high byte, as the reader cuts samples."""
    if image.mode in ('I;16', 'I;16B', 'I'):
        return [(v >> 8,) * 3 for v in image.getdata()]
    return list(image.convert('RGB').getdata())


def magick_rgb(path):
    out = subprocess.run(['convert', path, '-colorspace', 'sRGB', '-depth', '8', 'rgb:-'], check=True,
                         capture_output=True).stdout
    return [tuple(out[i:i + 3]) for i in range(0, len(out), 3)]


def corrected(value):
    return int(255 * (value / 255) ** (1 / (DEFAULT_FILE_GAMMA * SCREEN_GAMMA)) + 0.5)


def linear(value):
    return int(255 * (value / 255) ** SCREEN_GAMMA + 0.5)


def encoded(value):
    return int(255 * (value / 255) ** (1 / SCREEN_GAMMA) + 0.5)


def composed(pixel, background, wide):
    """One RGBA pixel over the background: the file's own values where it is opaque. libpng composes
    8-bit samples through 8-bit linear tables, 16-bit ones at 16 bits before cutting them to 8; the
    16-bit samples of the corpus are 8-bit values times 257, so Pillow's high bytes hold them whole."""
    alpha = pixel[3]
    if alpha == 255:
        return pixel[:3]
    if alpha == 0:
        return tuple(background)
    if wide:
        share = alpha / 255
        return tuple(int(65535 * ((v / 255) ** SCREEN_GAMMA * share + (b / 255) ** SCREEN_GAMMA * (1 - share))
                         ** (1 / SCREEN_GAMMA) + 0.5) >> 8 for v, b in zip(pixel[:3], background))
    return tuple(encoded((linear(v) * alpha + linear(b) * (255 - alpha) + 127) // 255)
                 for v, b in zip(pixel[:3], background))


def shifted(pixel, green_bits):
    bits = (5, green_bits, 5)
    return tuple((int(v * ((1 << n) - 1) / 255 + 0.5)) << (8 - n) for v, n in zip(pixel, bits))


def reference(path, check, frame, background):
    if check == 'cmyk' or check == 'magick':
        return magick_rgb(path)
    image = Image.open(path)
    image.seek(frame)
    if check == 'alpha':
        with open(path, 'rb') as file:
            wide = file.read(25)[24] == 16  # the IHDR bit depth
        rgba = image.convert('RGBA').getdata()
        return [composed(p, background or (255, 255, 255), wide) for p in rgba]
    pixels = rgb_of(image)
    if check == 'gamma':
        return [tuple(corrected(v) for v in p) for p in pixels]
    if check == 'bmp16':
        green_bits = 6 if '565' in path else 5
        return [shifted(p, green_bits) for p in pixels]
    return pixels


def difference(ours, theirs):
    return max(abs(a - b) for p, q in zip(ours, theirs) for a, b in zip(p, q))


def compare(label, ours, theirs, tolerance):
    if ours.size != theirs[0]:
        return '%s: size %s, the reference %s' % (label, ours.size, theirs[0])
    worst = difference(list(ours.getdata()), theirs[1])
    if worst > tolerance:
        return '%s: a component differs by %d (at most %d)' % (label, worst, tolerance)
    return None


TOLERANCE = {'exact': 0, 'bmp16': 0, 'magick': 0, 'gamma': 1, 'alpha': 1, 'jpeg': 1, 'cmyk': 3}


def check(corpus):
    faults = []
    compared = 0
    for name, kind, frames, background in manifest(corpus):
        path = os.path.join(corpus, name)
        size = Image.open(path).size
        for frame in range(frames):
            ours = Image.open(os.path.join(corpus, 'out', '%s.%d.ppm' % (name, frame)))
            fault = compare('%s frame %d' % (name, frame), ours,
                            (size, reference(path, kind, frame, background)), TOLERANCE[kind])
            compared += 1
            if fault:
                faults.append(fault)
    for name in ENCODED:
        ours = Image.open(os.path.join(corpus, 'out', '%s.0.ppm' % name))
        written = Image.open(os.path.join(corpus, 'out', 'encoded-%s.gif' % name))
        expected = list(ours.getdata())
        if Image.open(os.path.join(corpus, name)).mode != 'P':
            expected = [tuple(v * 6 // 256 * 51 for v in p) for p in expected]
        fault = compare('encoded ' + name, written.convert('RGB'), (ours.size, expected), 0)
        compared += 1
        if fault:
            faults.append(fault)
    for fault in faults:
        print('check-pictures: ' + fault, file=sys.stderr)
    print('check-pictures: %d pictures compared, %d differ' % (compared, len(faults)))
    return 1 if faults else 0


if __name__ == '__main__':
    if len(sys.argv) == 5 and sys.argv[1] == 'jobs':
        write_jobs(sys.argv[2], sys.argv[3], sys.argv[4])
    elif len(sys.argv) == 3 and sys.argv[1] == 'check':
        sys.exit(check(sys.argv[2]))
    else:
        raise SystemExit(__doc__)
