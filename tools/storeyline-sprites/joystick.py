#!/usr/bin/env python3
"""Draws the joystick's ring and knob and writes them as PNGs into resources/Sprites (standard library only).

Run from anywhere: python3 tools/storeyline-sprites/joystick.py
"""
import importlib.util
import math
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
# The PNG writer and the supersampled drawing of the other sprites, at this tool's size.
_spec = importlib.util.spec_from_file_location("sprites", ROOT / "resources" / "Sprites" / "generate.py")
sprites = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(sprites)
sprites.SIZE = 128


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
    out = ROOT / "resources" / "Sprites"
    for name, shade in {"joystick-ring": ring, "joystick-knob": knob, "joystick-bar": bar}.items():
        sprites.write_png(out / f"{name}.png", sprites.draw(shade))
