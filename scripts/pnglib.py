"""Reads the PNG files of the simulated game's screenshots in plain Python (no imaging library on
the build machines): 8-bit RGB or RGBA, not interlaced, as D3DX writes them; writes RGB pictures
with a palette. Pixels are rows of bytes, `channels` bytes a pixel."""
import struct
import zlib

SIGNATURE = b"\x89PNG\r\n\x1a\n"

# Bytes added modulo 256 each, in one big-integer operation: the top bits are summed apart so
# that no carry crosses into the next byte.
def _add_bytes(a, b, length):
    low = int.from_bytes(b"\x7f" * length, "big")
    high = int.from_bytes(b"\x80" * length, "big")
    x, y = int.from_bytes(a, "big"), int.from_bytes(b, "big")
    return (((x & low) + (y & low)) ^ ((x ^ y) & high)).to_bytes(length, "big")


def _paeth(left, up, corner):
    p = left + up - corner
    pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
    return left if pa <= pb and pa <= pc else up if pb <= pc else corner


def _unfilter(kind, line, previous, channels):
    if kind == 0:
        return bytes(line)
    if kind == 2:
        return _add_bytes(line, previous, len(line))
    out = bytearray(line)
    for i in range(len(out)):
        left = out[i - channels] if i >= channels else 0
        if kind == 1:
            out[i] = (out[i] + left) & 0xFF
        elif kind == 3:
            out[i] = (out[i] + ((left + previous[i]) >> 1)) & 0xFF
        elif kind == 4:
            corner = previous[i - channels] if i >= channels else 0
            out[i] = (out[i] + _paeth(left, previous[i], corner)) & 0xFF
        else:
            raise ValueError("unknown PNG filter %d" % kind)
    return bytes(out)


def read_png(path, max_rows=None):
    """(width, height, channels, rows). With max_rows, only the first rows are decoded."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != SIGNATURE:
        raise ValueError(path + ": not a PNG")
    pos, idat, width, height, channels = 8, [], 0, 0, 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, color, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or color not in (2, 6) or interlace:
                raise ValueError(path + ": only 8-bit RGB or RGBA without interlace")
            channels = 3 if color == 2 else 4
        elif kind == b"IDAT":
            idat.append(body)
        pos += 12 + length
    raw = zlib.decompress(b"".join(idat))
    stride = width * channels
    rows, previous, at = [], bytes(stride), 0
    for _ in range(height if max_rows is None else min(height, max_rows)):
        previous = _unfilter(raw[at], raw[at + 1:at + 1 + stride], previous, channels)
        rows.append(previous)
        at += 1 + stride
    return width, height, channels, rows


def _chunk(kind, payload):
    crc = zlib.crc32(kind + payload) & 0xFFFFFFFF
    return struct.pack(">I", len(payload)) + kind + payload + struct.pack(">I", crc)


def _median_cut(counts, size):
    """At most `size` colours for the colours of `counts` ({(r, g, b): pixels}). Boxes of colours
    are split at the weighted median of their widest channel, the box with the largest spread
    times weight first; the weight of a colour is the square root of its pixels, so that the few
    pixels of a saturated name or dot keep their own entry beside the large flat areas. Each box
    gives its weighted mean."""
    def spread(box):
        return max(max(c[k] for c, _ in box) - min(c[k] for c, _ in box) for k in range(3))

    boxes = [[(c, n ** 0.5) for c, n in counts.items()]]
    while len(boxes) < size:
        splittable = [b for b in boxes if len(b) > 1]
        if not splittable:
            break
        box = max(splittable, key=lambda b: spread(b) * sum(w for _, w in b))
        boxes.remove(box)
        ranges = [max(c[k] for c, _ in box) - min(c[k] for c, _ in box) for k in range(3)]
        channel = ranges.index(max(ranges))
        box.sort(key=lambda item: item[0][channel])
        half, running, cut = sum(w for _, w in box) / 2, 0, 1
        for i, (_, w) in enumerate(box[:-1]):
            running += w
            cut = i + 1
            if running >= half:
                break
        boxes += [box[:cut], box[cut:]]
    palette = []
    for box in boxes:
        total = sum(w for _, w in box)
        palette.append(tuple(int(sum(c[k] * w for c, w in box) / total + 0.5) for k in range(3)))
    return palette


def write_palette_png(path, width, height, rows):
    """8-bit RGB rows written with a palette of at most 256 colours (median cut, each pixel the
    nearest entry): a fraction of the size for screenshots of flat panels over a backdrop."""
    counts = {}
    for line in rows:
        for i in range(0, len(line), 3):
            key = (line[i], line[i + 1], line[i + 2])
            counts[key] = counts.get(key, 0) + 1
    palette = list(counts) if len(counts) <= 256 else _median_cut(counts, 256)
    index = {}
    for colour in counts:
        index[colour] = min(range(len(palette)), key=lambda p: sum((a - b) ** 2 for a, b in zip(colour, palette[p])))
    body = []
    for line in rows:
        body.append(b"\x00" + bytes(index[(line[i], line[i + 1], line[i + 2])] for i in range(0, len(line), 3)))
    header = struct.pack(">IIBBBBB", width, height, 8, 3, 0, 0, 0)
    plte = b"".join(bytes(colour) for colour in palette)
    with open(path, "wb") as f:
        f.write(SIGNATURE + _chunk(b"IHDR", header) + _chunk(b"PLTE", plte) +
                _chunk(b"IDAT", zlib.compress(b"".join(body), 9)) + _chunk(b"IEND", b""))
