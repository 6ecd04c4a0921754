#!/usr/bin/env python3
"""Draws Zandrel's icon, a light "play" triangle on a rounded olive square, and
writes it as a Windows .ico: 16, 32 and 48 pixels as 32-bit bitmaps, 256 as
PNG (as Windows Vista and later read it); with a second argument, also the
PNG icons of the Linux desktop's hicolor theme, one per size, into that
folder: the program's, and the replay files' (a page with the same "play"
sign, in the program's colours turned round). Standard library only.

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


def inside_page(x, y, margin=0.0):
    """A sheet standing upright with its top right corner folded over."""
    left, right, top, bottom, fold = 0.17 + margin, 0.83 - margin, 0.05 + margin, 0.95 - margin, 0.24
    return left <= x <= right and top <= y <= bottom and (x - (right - fold)) <= (y - top)


def page_colour(x, y, size):
    """The replay file's icon: the program's colours turned round on a page."""
    if not inside_page(x, y):
        return None
    if inside_triangle((x - 0.5) * 1.25 + 0.5, (y - 0.58) * 1.25 + 0.5):
        return BACK
    if not inside_page(x, y, 1.5 / size) or (x - 0.59 >= 0 and y - 0.29 <= 0):
        return EDGE
    return FRONT


def program_colour(x, y, size):
    if not inside_rounded_square(x, y, 0.18):
        return None
    border = 1.5 / size
    if inside_triangle(x, y):
        return FRONT
    if not inside_rounded_square((x - border) / (1 - 2 * border),
                                 (y - border) / (1 - 2 * border), 0.18):
        return EDGE
    return BACK


def pixel(size, px, py, colour_at=program_colour):
    """RGBA of one pixel, averaged over SAMPLES x SAMPLES points."""
    total = [0.0, 0.0, 0.0, 0.0]
    for sy in range(SAMPLES):
        for sx in range(SAMPLES):
            x = (px + (sx + 0.5) / SAMPLES) / size
            y = (py + (sy + 0.5) / SAMPLES) / size
            colour = colour_at(x, y, size)
            if colour is None:
                continue
            for i in range(3):
                total[i] += colour[i]
            total[3] += 255
    n = SAMPLES * SAMPLES
    alpha = total[3] / n
    if alpha == 0:
        return (0, 0, 0, 0)
    covered = total[3] / 255
    return tuple(round(c / covered) for c in total[:3]) + (round(alpha),)


def image(size, colour_at=program_colour):
    return [[pixel(size, x, y, colour_at) for x in range(size)] for y in range(size)]


def bitmap(size):
    """A DIB as icons hold it: height doubled, rows bottom up, BGRA, then
    an AND mask of 1 bit per pixel (all clear; the alpha decides)."""
    rows = image(size)
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    colour = b"".join(bytes((b, g, r, a)) for row in reversed(rows) for r, g, b, a in row)
    mask_row = ((size + 31) // 32) * 4
    return header + colour + bytes(mask_row * size)


def png(size, colour_at=program_colour):
    rows = image(size, colour_at)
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
            name = "application-x-wot-replay-%d.png" % size
            with open(os.path.join(sys.argv[2], name), "wb") as f:
                f.write(png(size, page_colour))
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
