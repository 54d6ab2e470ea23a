#!/usr/bin/env python3
"""Counts the pixels that differ between two PNG screenshots of the same size (8-bit RGB or RGBA,
not interlaced, as D3DX writes them): `scripts/png-diff.py before.png after.png`. Prints the count
and the box around the differing pixels; exit status 0 when none differ."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pnglib import read_png  # noqa: E402


def main():
    a, b = read_png(sys.argv[1]), read_png(sys.argv[2])
    if a[:2] != b[:2]:
        print("sizes differ: %dx%d and %dx%d" % (a[0], a[1], b[0], b[1]))
        return 2
    width, height = a[:2]
    differing, box = 0, [width, height, -1, -1]
    for y in range(height):
        ra, rb = a[3][y], b[3][y]
        for x in range(width):
            pa, pb = ra[x * a[2]:x * a[2] + 3], rb[x * b[2]:x * b[2] + 3]
            if pa != pb:
                differing += 1
                box = [min(box[0], x), min(box[1], y), max(box[2], x), max(box[3], y)]
    if differing:
        print("%d differing pixels, within (%d, %d)-(%d, %d)" % (differing, *box))
    else:
        print("0 differing pixels (%dx%d)" % (width, height))
    return 0 if differing == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
