#!/usr/bin/env python3
"""Draws the window and heads-up display sprites into resources/Sprites/UI/ (standard library only).

Run it after changing a drawing: python3 tools/ui-sprites/draw.py. Every picture is made here from
circles, bands and polygons; nothing is copied from elsewhere."""
import importlib.util
import math
from pathlib import Path

RESOURCES = Path(__file__).resolve().parents[2] / "resources"

# The drawing and PNG writing of the game's other small sprites, shared rather than copied.
_spec = importlib.util.spec_from_file_location("sprites", RESOURCES / "Sprites" / "generate.py")
_sprites = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(_sprites)
write_png, draw = _sprites.write_png, _sprites.draw


WHITE = (255, 255, 255, 255)


def corner(cx, cy):
    """A quarter disc filling the square, its centre at the square's corner (cx, cy) in -1..1."""
    def shade(x, y):
        return WHITE if math.hypot(x - cx, y - cy) <= 2 else None
    return shade


def resident(x, y):
    # A head over rounded shoulders.
    skin, shirt = (250, 210, 170, 255), (90, 170, 240, 255)
    if math.hypot(x, y - 0.42) < 0.34:
        return skin
    if y < 0.02 and y > -0.9 and math.hypot(x / 0.8, (y + 0.9) / 0.85) < 1:
        return shirt
    return None


def clock(x, y):
    d = math.hypot(x, y)
    if d > 0.92:
        return None
    if d > 0.76:
        return (255, 255, 255, 255)
    hand = (60, 70, 90, 255)
    if abs(x) < 0.08 and -0.05 < y < 0.55:
        return hand
    if abs(y) < 0.08 and -0.05 < x < 0.4:
        return hand
    return (255, 200, 60, 255)


def gear(x, y):
    d = math.hypot(x, y)
    a = math.atan2(y, x)
    teeth = 0.78 + (0.16 if math.cos(a * 8) > 0.2 else 0)
    if d > teeth or d < 0.3:
        return None
    return WHITE


def star(x, y):
    # A five-pointed star: inside when the radius is under the star's outline at this angle.
    a = math.atan2(y, x) - math.pi / 2
    sector = (a % (2 * math.pi / 5)) / (2 * math.pi / 5)
    outer, inner = 0.95, 0.42
    t = abs(sector - 0.5) * 2  # 1 at the points, 0 between them
    r = inner + (outer - inner) * t ** 1.6
    if math.hypot(x, y) > r:
        return None
    return (255, 210, 50, 255)


def helmet(x, y):
    # The builder's hard hat: a dome over a brim.
    yellow, brim = (255, 200, 40, 255), (230, 160, 20, 255)
    if -0.3 < y < -0.1 and abs(x) < 0.95:
        return brim
    if y >= -0.1 and math.hypot(x / 0.75, (y + 0.1) / 0.8) < 1:
        if abs(x) < 0.1 and y > 0:
            return brim
        return yellow
    return None


def coins(n):
    """The cash booster's picture: n coins fanned out, the front one last, for a boost of n times."""
    centres = [(-0.42 + 0.84 * i / max(n - 1, 1), 0.12 - 0.24 * i / max(n - 1, 1)) for i in range(n)]

    def shade(x, y):
        for cx, cy in reversed(centres):
            d = math.hypot(x - cx, y - cy)
            if d < 0.5:
                return (200, 140, 20, 255) if d > 0.41 else (250, 200, 40, 255)
        return None
    return shade


def _capsule(x, y, ax, ay, bx, by, r):
    """Distance to a rounded segment from (ax, ay) to (bx, by) of radius r; negative inside."""
    px, py, dx, dy = x - ax, y - ay, bx - ax, by - ay
    t = max(0.0, min(1.0, (px * dx + py * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - dx * t, py - dy * t) - r


def _round_box(x, y, cx, cy, hx, hy, r):
    qx, qy = abs(x - cx) - hx + r, abs(y - cy) - hy + r
    return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - r


def pointer(x, y):
    # A hand with its forefinger up, the tip at the top centre: the tap goes where the tip is. White
    # with a dark outline, so it reads over the light and the dark parts of the screens.
    d = min(
        _capsule(x, y, -0.12, 0.05, -0.12, 0.82, 0.15),  # forefinger
        _round_box(x, y, 0.1, -0.42, 0.42, 0.42, 0.24),  # palm
        _capsule(x, y, 0.1, -0.02, 0.1, 0.18, 0.12),  # the curled fingers' knuckles
        _capsule(x, y, 0.3, -0.04, 0.3, 0.12, 0.12),
        _capsule(x, y, 0.46, -0.08, 0.46, 0.04, 0.1),
        _capsule(x, y, -0.3, -0.45, -0.5, -0.12, 0.12),  # thumb
    )
    if d > 0:
        return None
    if d > -0.07:
        return (40, 48, 70, 255)
    # A faint crease where the curled fingers meet the palm.
    if abs(y + 0.12) < 0.025 and 0.0 < x < 0.52:
        return (200, 205, 215, 255)
    return WHITE


def cross(x, y):
    for u, v in ((x + y, x - y), (x - y, x + y)):
        if abs(u) < 0.22 * math.sqrt(2) and abs(v) < 1.2:
            return WHITE
    return None


def no_ads(x, y):
    # A screen with a play mark, struck through by a red ring and bar.
    red = (230, 50, 50, 255)
    d = math.hypot(x, y)
    if 0.78 < d < 0.95 or (d < 0.95 and abs(x + y) < 0.16):
        return red
    if abs(x) < 0.55 and abs(y) < 0.4:
        if -0.2 < x < 0.25 and abs(y) < 0.3 - (x + 0.2) * 0.66:
            return (60, 70, 90, 255)
        return WHITE
    return None


if __name__ == "__main__":
    out = RESOURCES / "Sprites" / "UI"
    out.mkdir(parents=True, exist_ok=True)
    drawings = {
        "corner-tl": corner(1, -1), "corner-tr": corner(-1, -1), "corner-bl": corner(1, 1), "corner-br": corner(-1, 1),
        # Plain white: flat pieces drawn as a picture get exact edges, where flat fills are feathered.
        "white": lambda x, y: WHITE,
        "resident": resident, "cash-x2": coins(2), "cash-x3": coins(3), "clock": clock, "gear": gear, "star": star, "helmet": helmet, "close": cross,
        "no-ads": no_ads,
        "pointer": pointer,
    }
    for name, shade in drawings.items():
        write_png(out / f"{name}.png", draw(shade))
