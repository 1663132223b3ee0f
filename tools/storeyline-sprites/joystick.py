#!/usr/bin/env python3
"""Draws the joystick's ring and knob and writes them as PNGs into resources/Sprites (standard library only).

Run from anywhere: python3 tools/storeyline-sprites/joystick.py
"""
import math
import struct
import zlib
from pathlib import Path

SIZE = 128


def write_png(path, pixels):
    rows = b"".join(b"\x00" + bytes(v for px in row for v in px) for row in pixels)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
    path.write_bytes(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


def draw(shade):
    """shade(x, y) in -1..1 (y up) gives an (r, g, b, a) tuple or None; 4x supersampled, premultiplied average."""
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
            row.append(tuple(int(acc[i] / acc[3]) if acc[3] else 255 for i in range(3)) + (int(acc[3] / 16 * 255 + 0.5),))
        pixels.append(row)
    return pixels


def ring(x, y):
    # A white rim with a soft dark edge around a faint disc: readable on grass, paving and sky.
    d = math.hypot(x, y)
    if d > 0.98:
        return None
    if d > 0.9:
        return (40, 50, 60, 150)
    if d > 0.8:
        return (255, 255, 255, 235)
    if d > 0.76:
        return (40, 50, 60, 110)
    return (255, 255, 255, 60)


def knob(x, y):
    # A domed knob: lit from the top left, with a dark rim.
    d = math.hypot(x, y)
    if d > 0.98:
        return None
    if d > 0.88:
        return (40, 50, 60, 200)
    light = max(0.0, 1 - math.hypot(x + 0.3, y - 0.35) / 1.2)
    v = int(200 + 55 * light)
    return (v, v, min(255, v + 8), 255)


def bar(x, y):
    # The direction bar: a rounded strip, brightest along its middle.
    if abs(y) > 0.5:
        return None
    v = 1 - abs(y) / 0.5
    return (255, 255, 255, int(90 + 120 * v))


if __name__ == "__main__":
    out = Path(__file__).resolve().parents[2] / "resources" / "Sprites"
    for name, shade in {"joystick-ring": ring, "joystick-knob": knob, "joystick-bar": bar}.items():
        write_png(out / f"{name}.png", draw(shade))
