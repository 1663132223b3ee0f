#!/usr/bin/env python3
"""Draws the small sprites of this folder procedurally and writes them as PNGs (standard library only)."""
import math
import struct
import zlib
from pathlib import Path

SIZE = 64


def write_png(path, pixels):
    rows = b"".join(b"\x00" + bytes(v for px in row for v in px) for row in pixels)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
    path.write_bytes(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


def draw(shade):
    """shade(x, y) in -1..1 (y up) gives an (r, g, b, a) tuple or None; 4x supersampled."""
    pixels = []
    for py in range(SIZE):
        row = []
        for px in range(SIZE):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(4):
                for sx in range(4):
                    x = (px + (sx + 0.5) / 4) / SIZE * 2 - 1
                    y = 1 - (py + (sy + 0.5) / 4) / SIZE * 2
                    c = shade(x, y)
                    if c:
                        a = c[3] / 255
                        for i in range(3):
                            acc[i] += c[i] * a
                        acc[3] += a
            a = acc[3] / 16
            row.append(tuple(int(acc[i] / acc[3]) if acc[3] else 0 for i in range(3)) + (int(a * 255 + 0.5),))
        pixels.append(row)
    return pixels


def coin(x, y):
    d = math.hypot(x, y)
    if d > 0.95:
        return None
    if d > 0.8:
        return (200, 140, 20, 255)
    # A dollar-like mark: an S of two arcs and a bar.
    on_bar = abs(x) < 0.07 and abs(y) < 0.6
    ring = abs(math.hypot(x, y - 0.2) - 0.22) < 0.07 and (x < 0.1 or y > 0.3)
    ring2 = abs(math.hypot(x, y + 0.2) - 0.22) < 0.07 and (x > -0.1 or y < -0.3)
    if on_bar or ring or ring2:
        return (170, 110, 10, 255)
    return (250, 200, 40, 255)


def key(x, y):
    gold = (240, 190, 50, 255)
    if abs(math.hypot(x + 0.45, y) - 0.28) < 0.11:
        return gold
    if -0.2 < x < 0.85 and abs(y) < 0.09:
        return gold
    if (0.45 < x < 0.58 or 0.7 < x < 0.83) and -0.35 < y < 0:
        return gold
    return None


def gem(x, y):
    if y > 0.35 or y < -0.8 or abs(x) > 0.85:
        return None
    if y > 0.05:
        if abs(x) > 0.85 - (y - 0.05) * 1.0:
            return None
        return (120, 220, 255, 255)
    if abs(x) > 0.85 * (y + 0.8) / 0.85:
        return None
    return (40, 150, 230, 255)


def arrow(x, y):
    # Pointing down, as hint arrows hang over what they point at.
    if abs(x) < 0.25 and -0.1 < y < 0.9:
        return (255, 220, 40, 255)
    if -0.9 < y <= -0.1 and abs(x) < (y + 0.9) * 0.85:
        return (255, 220, 40, 255)
    return None


def dot(x, y):
    d = math.hypot(x, y)
    if d > 1:
        return None
    return (255, 255, 255, int(255 * min(1.0, (1 - d) / 0.4)))


def hammer(x, y):
    # The building booster: a hammer head over its handle.
    if -0.75 < x < 0.55 and 0.25 < y < 0.7:
        return (150, 160, 175, 255)
    if abs(x + 0.1) < 0.13 and -0.9 < y <= 0.25:
        return (170, 110, 60, 255)
    return None


def chevrons(x, y):
    # The walking booster: two chevrons pointing ahead.
    for offset in (-0.45, 0.25):
        u = x - offset
        if 0 < u < 0.55 and abs(abs(y) - (0.55 - u) * 1.2) < 0.16:
            return (90, 220, 120, 255)
    return None


if __name__ == "__main__":
    here = Path(__file__).resolve().parent
    for name, shade in {"money": coin, "key": key, "gem": gem, "arrow": arrow, "dot": dot}.items():
        write_png(here / f"{name}.png", draw(shade))
    for name, shade in {"booster-building": hammer, "booster-speed": chevrons}.items():
        write_png(here / f"{name}.png", draw(shade))
