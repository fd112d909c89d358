#!/usr/bin/env python3
"""Draws the program's icons as PNG files: the disc (program icon, several sizes) and the
dummy-item page (16 x 16). Run from this folder; the PNGs are kept in the repository so the
build needs no Python."""
import math
import struct
import zlib


def write_png(path, size, pixels):
    raw = b"".join(b"\x00" + bytes(c for px in pixels[y * size:(y + 1) * size] for c in px)
                   for y in range(size))

    def chunk(tag, data):
        return (struct.pack(">I", len(data)) + tag + data
                + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF))

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        f.write(chunk(b"IEND", b""))


def over(dst, src):
    """src over dst, both (r, g, b, a) with a in 0..1."""
    a = src[3] + dst[3] * (1 - src[3])
    if a == 0:
        return (0, 0, 0, 0)
    return tuple((src[i] * src[3] + dst[i] * dst[3] * (1 - src[3])) / a for i in range(3)) + (a,)


def mix(c1, c2, t):
    return tuple(c1[i] + (c2[i] - c1[i]) * t for i in range(3))


def disc_sample(x, y, n):
    """Colour of the disc at (x, y) in pixel units of an n x n icon."""
    c = n / 2
    dx, dy = x - c, y - c
    r = math.hypot(dx, dy)
    rout = n / 2 - 0.5
    edge = max(1.0, n / 24)          # outline width, one pixel at the small sizes
    small = n <= 16
    rhole = 1.7 if small else n * 0.11
    rhub = 3.7 if small else n * 0.24
    if r > rout or r < rhole:
        return (0, 0, 0, 0)
    if r > rout - edge or r < rhole + edge * 0.9:
        return (40, 56, 78, 1)
    # Angle clockwise from twelve o'clock, 0..360.
    ang = (math.degrees(math.atan2(dx, -dy)) + 360) % 360
    if r < rhub:
        return (236, 240, 245, 1)
    t = (r - rhub) / (rout - rhub)
    if ang < 290:                     # the filled part of the disc
        col = mix((88, 156, 240), (22, 84, 190), t)
    else:                             # the space still free
        col = mix((226, 231, 238), (176, 186, 199), t)
    if not small and abs(ang - 290) * math.pi / 180 * r < edge * 0.6 or ang * math.pi / 180 * r < edge * 0.6:
        col = (40, 56, 78)
    return col + (1,)


def page_pixels():
    """The dummy item: a page with a folded corner and a dashed outline, drawn pixel by pixel."""
    n = 16
    px = [(0, 0, 0, 0)] * (n * n)
    left, top, right, bottom, fold = 2, 1, 13, 14, 4
    line = (84, 96, 112, 255)
    fill = (255, 255, 255, 255)
    shade = (214, 221, 230, 255)

    def inside(x, y):
        return left <= x <= right and top <= y <= bottom and (x - (right - fold)) + (top + fold - y) <= fold

    for y in range(n):
        for x in range(n):
            if inside(x, y):
                px[y * n + x] = fill
    # Outline walked around the page, two pixels on and one off.
    path = [(x, top) for x in range(left, right - fold + 1)]
    path += [(right - fold + i, top + i) for i in range(1, fold + 1)]
    path += [(right, y) for y in range(top + fold + 1, bottom + 1)]
    path += [(x, bottom) for x in range(right - 1, left - 1, -1)]
    path += [(left, y) for y in range(bottom - 1, top, -1)]
    for i, (x, y) in enumerate(path):
        px[y * n + x] = line if i % 3 != 2 else fill
    # The folded corner, solid.
    for i in range(fold + 1):
        for j in range(i + 1):
            x, y = right - fold + j, top + i
            px[y * n + x] = shade
        px[(top + i) * n + right - fold] = line
        px[(top + fold) * n + right - fold + i] = line
    for i in range(fold + 1):
        px[(top + i) * n + right - fold + i] = line
    return px


def disc(n):
    ss = 4
    out = []
    for y in range(n):
        for x in range(n):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(ss):
                for sx in range(ss):
                    s = disc_sample(x + (sx + 0.5) / ss, y + (sy + 0.5) / ss, n)
                    acc[0] += s[0] * s[3]
                    acc[1] += s[1] * s[3]
                    acc[2] += s[2] * s[3]
                    acc[3] += s[3]
            a = acc[3] / (ss * ss)
            if acc[3] == 0:
                out.append((0, 0, 0, 0))
            else:
                out.append(tuple(int(round(acc[i] / acc[3])) for i in range(3)) + (int(round(a * 255)),))
    return out


if __name__ == "__main__":
    for n in (16, 32, 48, 64, 128, 256):
        write_png("icons/brimlo-%d.png" % n, n, disc(n))
    write_png("icons/dummy-16.png", 16, page_pixels())
