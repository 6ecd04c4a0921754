#!/usr/bin/env python3
"""Draws Zandrel's icon, a light "play" triangle on a rounded olive square, and
writes it as a Windows .ico: 16, 32 and 48 pixels as 32-bit bitmaps, 256 as
PNG (as Windows Vista and later read it); with a second argument, also the
PNG icons of the Linux desktop's hicolor theme, one per size, into that
folder. Standard library only.

    scripts/make-icon.py src/run/zandrel.ico data/linux/icons
"""

import os
import struct
import sys
import zlib

BACK = (0x4b, 0x5a, 0x2a)   # olive
EDGE = (0x2e, 0x38, 0x18)
FRONT = (0xf2, 0xe6, 0xb8)  # pale sand
SAMPLES = 4                 # per pixel and axis, for smooth edges


def inside_rounded_square(x, y, radius):
    cx = min(max(x, radius), 1 - radius)
    cy = min(max(y, radius), 1 - radius)
    return (x - cx) ** 2 + (y - cy) ** 2 <= radius ** 2


def inside_triangle(x, y):
    # Pointing right, centred a little right of the middle, as play signs are.
    ax, ay, bx, by, cx, cy = 0.36, 0.25, 0.36, 0.75, 0.78, 0.5
    def side(px, py, qx, qy):
        return (qx - px) * (y - py) - (qy - py) * (x - px)
    d1, d2, d3 = side(ax, ay, bx, by), side(bx, by, cx, cy), side(cx, cy, ax, ay)
    return (d1 <= 0 and d2 <= 0 and d3 <= 0) or (d1 >= 0 and d2 >= 0 and d3 >= 0)


def pixel(size, px, py):
    """RGBA of one pixel, averaged over SAMPLES x SAMPLES points."""
    total = [0.0, 0.0, 0.0, 0.0]
    border = 1.5 / size
    for sy in range(SAMPLES):
        for sx in range(SAMPLES):
            x = (px + (sx + 0.5) / SAMPLES) / size
            y = (py + (sy + 0.5) / SAMPLES) / size
            if not inside_rounded_square(x, y, 0.18):
                continue
            if inside_triangle(x, y):
                colour = FRONT
            elif not inside_rounded_square((x - border) / (1 - 2 * border),
                                           (y - border) / (1 - 2 * border), 0.18):
                colour = EDGE
            else:
                colour = BACK
            for i in range(3):
                total[i] += colour[i]
            total[3] += 255
    n = SAMPLES * SAMPLES
    alpha = total[3] / n
    if alpha == 0:
        return (0, 0, 0, 0)
    covered = total[3] / 255
    return tuple(round(c / covered) for c in total[:3]) + (round(alpha),)


def image(size):
    return [[pixel(size, x, y) for x in range(size)] for y in range(size)]


def bitmap(size):
    """A DIB as icons hold it: height doubled, rows bottom up, BGRA, then
    an AND mask of 1 bit per pixel (all clear; the alpha decides)."""
    rows = image(size)
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    colour = b"".join(bytes((b, g, r, a)) for row in reversed(rows) for r, g, b, a in row)
    mask_row = ((size + 31) // 32) * 4
    return header + colour + bytes(mask_row * size)


def png(size):
    rows = image(size)
    raw = b"".join(b"\x00" + b"".join(bytes(p) for p in row) for row in rows)

    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data
                + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))
    return (b"\x89PNG\r\n\x1a\n"
            + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


# The sizes desktops ask the hicolor theme for.
THEME_SIZES = [16, 22, 24, 32, 48, 64, 128, 256]


def main():
    if len(sys.argv) > 2:
        for size in THEME_SIZES:
            with open(os.path.join(sys.argv[2], "zandrel-%d.png" % size), "wb") as f:
                f.write(png(size))
    images = [(16, bitmap(16)), (32, bitmap(32)), (48, bitmap(48)), (256, png(256))]
    offset = 6 + 16 * len(images)
    directory, data = b"", b""
    for size, body in images:
        directory += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 32, len(body),
                                 offset + len(data))
        data += body
    with open(sys.argv[1], "wb") as f:
        f.write(struct.pack("<HHH", 0, 1, len(images)) + directory + data)


if __name__ == "__main__":
    main()
