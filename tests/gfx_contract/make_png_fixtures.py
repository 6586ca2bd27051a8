#!/usr/bin/env python3
"""PNG files for LoadPNG on every surface store, and what a surface must hold
after loading each one, worked out here from the PNG format (RFC 2083) and the
graphics class's contract, not from any decoder.

    make_png_fixtures.py OUT_DIR

Each good NAME.png comes with NAME.expected: the SURFACE_W x SURFACE_H
surface after LoadPNG, little-endian RGB565 rows, where the surface was
filled with MARKER before. A bad file must leave the surface all MARKER.
"""
import os
import struct
import sys
import zlib

SURFACE_W, SURFACE_H = 12, 9
MARKER = 0xF81F

# Adam7: (x start, y start, x step, y step) of each pass.
ADAM7 = [(0, 0, 8, 8), (4, 0, 8, 8), (0, 4, 4, 8), (2, 0, 4, 4), (0, 2, 2, 4), (1, 0, 2, 2), (0, 1, 1, 2)]
CHANNELS = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}


def noise(x, y, c):
    h = (x * 73856093 ^ y * 19349663 ^ c * 83492791 ^ 0x9E3779B9) & 0xFFFFFFFF
    h ^= h >> 13
    h = (h * 0x5BD1E995) & 0xFFFFFFFF
    return h ^ (h >> 15)


def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)


def png(width, height, color_type, depth, samples, interlaced=False, palette=None, trns=None):
    """samples(x, y) -> tuple of the file's samples for that pixel."""
    def row_bytes(xs, y):
        out = bytearray()
        for x in xs:
            for v in samples(x, y):
                out += struct.pack(">H", v) if depth == 16 else bytes([v])
        return b"\0" + bytes(out)  # filter type 0

    raw = bytearray()
    passes = ADAM7 if interlaced else [(0, 0, 1, 1)]
    for x0, y0, dx, dy in passes:
        xs = range(x0, width, dx)
        if not xs:
            continue
        for y in range(y0, height, dy):
            raw += row_bytes(xs, y)
    header = struct.pack(">IIBBBBB", width, height, depth, color_type, 0, 0, 1 if interlaced else 0)
    body = chunk(b"IHDR", header)
    if palette:
        body += chunk(b"PLTE", b"".join(bytes(p) for p in palette))
    if trns is not None:
        body += chunk(b"tRNS", trns)
    body += chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b"")
    return b"\x89PNG\r\n\x1a\n" + body


def rgb565(r, g, b, a=255):
    # Alpha over black rounded to the nearest step, then cut to 5-6-5.
    r, g, b = ((c * a + 127) // 255 for c in (r, g, b))
    return ((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3)


def expected(width, height, pixel):
    """pixel(x, y) -> 8-bit (r, g, b, a) of the picture at (x, y)."""
    values = []
    for y in range(SURFACE_H):
        for x in range(SURFACE_W):
            values.append(rgb565(*pixel(x, y)) if x < width and y < height else MARKER)
    return struct.pack(f"<{len(values)}H", *values)


def good_files():
    n8 = lambda x, y, c: noise(x, y, c) & 0xFF
    n16 = lambda x, y, c: noise(x, y, c) & 0xFFFF
    palette = [(noise(i, 1, 0) & 0xFF, noise(i, 2, 0) & 0xFF, noise(i, 3, 0) & 0xFF) for i in range(16)]
    palette_alpha = bytes([0, 255, 128, 7, 200])  # entries past these are opaque

    def index(x, y):
        return noise(x, y, 9) % 16

    def palette_pixel(x, y):
        i = index(x, y)
        return palette[i] + (palette_alpha[i] if i < len(palette_alpha) else 255,)

    cases = {
        "rgb8": (12, 9, 2, 8, lambda x, y: tuple(n8(x, y, c) for c in range(3)),
                 lambda x, y: tuple(n8(x, y, c) for c in range(3)) + (255,), {}),
        "rgba8": (12, 9, 6, 8, lambda x, y: tuple(n8(x, y, c) for c in range(4)),
                  lambda x, y: tuple(n8(x, y, c) for c in range(4)), {}),
        "gray8": (12, 9, 0, 8, lambda x, y: (n8(x, y, 0),), lambda x, y: (n8(x, y, 0),) * 3 + (255,), {}),
        "gray_alpha8": (12, 9, 4, 8, lambda x, y: (n8(x, y, 0), n8(x, y, 1)),
                        lambda x, y: (n8(x, y, 0),) * 3 + (n8(x, y, 1),), {}),
        # 16-bit samples keep their high byte.
        "rgb16": (12, 9, 2, 16, lambda x, y: tuple(n16(x, y, c) for c in range(3)),
                  lambda x, y: tuple(n16(x, y, c) >> 8 for c in range(3)) + (255,), {}),
        "palette_trns": (12, 9, 3, 8, lambda x, y: (index(x, y),), palette_pixel,
                         {"palette": palette, "trns": palette_alpha}),
        "interlaced": (12, 9, 2, 8, lambda x, y: tuple(n8(x, y, c) for c in range(3)),
                       lambda x, y: tuple(n8(x, y, c) for c in range(3)) + (255,), {"interlaced": True}),
        # Larger than the surface: cut. Smaller: the top-left, the rest kept.
        "larger": (20, 15, 2, 8, lambda x, y: tuple(n8(x, y, c) for c in range(3)),
                   lambda x, y: tuple(n8(x, y, c) for c in range(3)) + (255,), {}),
        "smaller": (5, 4, 2, 8, lambda x, y: tuple(n8(x, y, c) for c in range(3)),
                    lambda x, y: tuple(n8(x, y, c) for c in range(3)) + (255,), {}),
    }
    for name, (w, h, color_type, depth, samples, pixel, options) in cases.items():
        yield name, png(w, h, color_type, depth, samples, **options), expected(w, h, pixel)


def bad_files(good):
    yield "empty", b""
    yield "text", b"This is a readme, not a picture.\r\n" * 20
    yield "truncated_header", good[:20]
    yield "truncated_data", good[: len(good) // 2]
    at = good.index(b"IDAT") + 8
    yield "corrupt_data", good[:at] + bytes(b ^ 0x5A for b in good[at:at + 40]) + good[at + 40:]
    # A header that claims more than the largest side, with data for one row.
    yield "oversized", png(20000, 1, 2, 8, lambda x, y: (0, 0, 0))


def main(out):
    os.makedirs(out, exist_ok=True)
    rgb8 = None
    for name, data, want in good_files():
        with open(os.path.join(out, name + ".png"), "wb") as f:
            f.write(data)
        with open(os.path.join(out, name + ".expected"), "wb") as f:
            f.write(want)
        rgb8 = rgb8 or data
    for name, data in bad_files(rgb8):
        with open(os.path.join(out, "bad_" + name + ".png"), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    main(sys.argv[1])
