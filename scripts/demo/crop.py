#!/usr/bin/env python3
"""Cuts the README's pictures out of the demo tour's screenshots:
`python3 scripts/demo/crop.py [SHOTS_DIR] [OUT_DIR]` (defaults build/out/demo and docs/screenshots).
Each picture is a box of one screenshot, optionally halved (2x2 pixels averaged), written with a
palette of 256 colours to stay small. The boxes follow
the plug-in's layout at 1920x1080: the scoreboard at (600, 151.2), 720 x 544 (274 high with the five
players who left); the settings window at (516, 308.5), 888 x 463, its shadow 4 right and 6 down
(dragged to x 100 for the Russian picture); the toast 120 x 34 at (900, 1020). A picture of
several boxes puts them side by side."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from pnglib import read_png, write_palette_png  # noqa: E402

# name, screenshot, box (left, top, width, height) in screenshot pixels, halved
PICTURES = [
    ("scoreboard.png", "scoreboard-1080.png", (590, 141, 740, 564), False),
    ("scoreboard-full-server.png", "full-server.png", (590, 141, 740, 564), False),
    ("scoreboard-find.png", "find-player.png", (590, 141, 740, 564), False),
    ("scoreboard-menu.png", "player-menu.png", (590, 141, 740, 564), False),
    ("scoreboard-friend.png", "friend-pinned.png", (590, 141, 740, 240), False),
    ("scoreboard-by-ping.png", "sorted-by-ping.png", (590, 141, 740, 564), False),
    ("names-server-colors.png", "names-server-colors.png", (600, 446, 720, 100), False),
    ("names-readable.png", "names-readable.png", (600, 446, 720, 100), False),
    ("scoreboard-color-dot.png", "color-dot.png", (590, 141, 740, 564), False),
    ("settings.png", "settings-expanded.png", (506, 298, 912, 490), False),
    ("settings-more-settings.png", "settings-more.png", (506, 298, 912, 490), False),
    ("toast.png", "toast-dot.png", (760, 975, 400, 100), False),
    ("scoreboard-left.png", "left-players.png", (590, 141, 740, 295), False),
    ("toast-friend.png", "friend-toast.png", (760, 975, 400, 100), False),
]

# Pictures of several boxes side by side, top-aligned, on black: name, then (screenshot, box).
# The settings window in Russian was dragged to x 100 to reach its language row.
SIDE_BY_SIDE = [
    ("russian.png", [("settings-russian.png", (90, 298, 912, 490)), ("scoreboard-russian.png", (590, 141, 740, 564))]),
]
GAP = 16


def crop(rows, channels, box):
    """The box's pixels as RGB rows (an alpha channel is dropped: the back buffer is opaque)."""
    left, top, width, height = box
    cut = [row[left * channels:(left + width) * channels] for row in rows[top:top + height]]
    if channels == 4:
        cut = [bytes(b for i, b in enumerate(row) if i % 4 != 3) for row in cut]
    return cut


def halve(rows, channels):
    """2x2 boxes averaged (rounded); an odd last row or column is dropped."""
    out = []
    for y in range(0, len(rows) - 1, 2):
        a, b = rows[y], rows[y + 1]
        line = bytearray()
        for x in range(0, len(a) // channels - 1, 2):
            i = x * channels
            for c in range(channels):
                line.append((a[i + c] + a[i + channels + c] + b[i + c] + b[i + channels + c] + 2) >> 2)
        out.append(bytes(line))
    return out


def make_picture(shots, out_dir, name, shot, box, halved):
    rows = read_box(shots, shot, box)
    if rows is None:
        print("crop: %s not made" % name, file=sys.stderr)
        return False
    if halved:
        rows = halve(rows, 3)
    return write_picture(out_dir, name, rows)


def write_picture(out_dir, name, rows):
    target = os.path.join(out_dir, name)
    write_palette_png(target, len(rows[0]) // 3, len(rows), rows)
    print("  %s (%d bytes)" % (target, os.path.getsize(target)))
    return True


def read_box(shots, shot, box):
    """The box's RGB rows, or None (said why) when the screenshot is missing or too small."""
    source = os.path.join(shots, shot)
    if not os.path.exists(source):
        print("crop: %s missing" % source, file=sys.stderr)
        return None
    width, height, channels, rows = read_png(source, max_rows=box[1] + box[3])
    if box[0] + box[2] > width or box[1] + box[3] > height:
        print("crop: %s is %dx%d, too small for its box" % (source, width, height), file=sys.stderr)
        return None
    return crop(rows, channels, box)


def make_side_by_side(shots, out_dir, name, parts):
    cuts = [read_box(shots, shot, box) for shot, box in parts]
    if any(cut is None for cut in cuts):
        print("crop: %s not made" % name, file=sys.stderr)
        return False
    height = max(len(cut) for cut in cuts)
    gap = bytes(3 * GAP)
    rows = []
    for y in range(height):
        line = b""
        for i, cut in enumerate(cuts):
            line += cut[y] if y < len(cut) else bytes(len(cut[0]))
            if i + 1 < len(cuts):
                line += gap
        rows.append(line)
    return write_picture(out_dir, name, rows)


def main():
    root = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
    shots = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "build", "out", "demo")
    out_dir = sys.argv[2] if len(sys.argv) > 2 else os.path.join(root, "docs", "screenshots")
    os.makedirs(out_dir, exist_ok=True)
    print("README pictures:")
    made = [make_picture(shots, out_dir, *picture) for picture in PICTURES]
    made += [make_side_by_side(shots, out_dir, *picture) for picture in SIDE_BY_SIDE]
    return 0 if all(made) else 1


if __name__ == "__main__":
    sys.exit(main())
