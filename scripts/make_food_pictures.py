#!/usr/bin/env python3
"""Draws the login screen's wall of food pictures.

Writes public/food/food-001.jpg ... food-200.jpg: stylised top-down dishes
(a plate, bowl or board of food on a table), 320x200, baseline JPEG. The
pictures are a pure function of SEED and the picture's number: shapes are
drawn into an RGB buffer by the code below, and PIL only encodes that buffer
with fixed settings, so running the script again with the same PIL and
libjpeg gives the same files byte for byte.

Needs PIL (Debian's python3-pil, listed in debian-packages.txt):

    /usr/bin/python3 scripts/make_food_pictures.py [--out public/food] [--count 200]
"""

from __future__ import annotations

import argparse
import io
import math
import os
import random
import sys
from concurrent.futures import ProcessPoolExecutor
from pathlib import Path

try:
    from PIL import Image
except ImportError:
    sys.exit("make_food_pictures.py needs PIL: apt-get install python3-pil")

SEED = 1873
WIDTH, HEIGHT = 320, 200
QUALITY = 70

Color = tuple[int, int, int]


# --------------------------------------------------------------------------
# Drawing: an RGB buffer with anti-aliased spans (horizontal edges only).


class Canvas:
    def __init__(self, width: int, height: int, background: Color):
        self.w, self.h = width, height
        self.px = bytearray(bytes(background) * (width * height))

    def blend(self, x: int, y: int, color: Color, alpha: float) -> None:
        if alpha <= 0 or not (0 <= x < self.w and 0 <= y < self.h):
            return
        i = (y * self.w + x) * 3
        px = self.px
        if alpha >= 1:
            px[i], px[i + 1], px[i + 2] = color
            return
        keep = 1 - alpha
        px[i] = int(px[i] * keep + color[0] * alpha + 0.5)
        px[i + 1] = int(px[i + 1] * keep + color[1] * alpha + 0.5)
        px[i + 2] = int(px[i + 2] * keep + color[2] * alpha + 0.5)

    def span(self, y: int, x0: float, x1: float, color: Color, alpha: float = 1.0) -> None:
        """Covers row y from x0 to x1; the two edge pixels get partial cover."""
        if not 0 <= y < self.h:
            return
        xa, xb = max(0.0, x0), min(float(self.w), x1)
        if xb <= xa:
            return
        full_from, full_to = math.ceil(xa), math.floor(xb)
        if full_from > full_to:
            self.blend(int(xa), y, color, alpha * (xb - xa))
            return
        if full_from > xa:
            self.blend(full_from - 1, y, color, alpha * (full_from - xa))
        if xb > full_to:
            self.blend(full_to, y, color, alpha * (xb - full_to))
        count = full_to - full_from
        if count <= 0:
            return
        if alpha >= 1:
            i = (y * self.w + full_from) * 3
            self.px[i : i + count * 3] = bytes(color) * count
        else:
            for x in range(full_from, full_to):
                self.blend(x, y, color, alpha)

    def ellipse(self, cx, cy, rx, ry, color: Color, alpha: float = 1.0) -> None:
        if rx <= 0 or ry <= 0:
            return
        for y in range(max(0, math.floor(cy - ry)), min(self.h, math.ceil(cy + ry) + 1)):
            t = (y + 0.5 - cy) / ry
            if abs(t) >= 1:
                continue
            half = rx * math.sqrt(1 - t * t)
            self.span(y, cx - half, cx + half, color, alpha)

    def circle(self, cx, cy, r, color: Color, alpha: float = 1.0) -> None:
        self.ellipse(cx, cy, r, r, color, alpha)

    def ring(self, cx, cy, outer, inner, color: Color, alpha: float = 1.0) -> None:
        for y in range(max(0, math.floor(cy - outer)), min(self.h, math.ceil(cy + outer) + 1)):
            dy = y + 0.5 - cy
            if abs(dy) >= outer:
                continue
            half_out = math.sqrt(outer * outer - dy * dy)
            if abs(dy) < inner:
                half_in = math.sqrt(inner * inner - dy * dy)
                self.span(y, cx - half_out, cx - half_in, color, alpha)
                self.span(y, cx + half_in, cx + half_out, color, alpha)
            else:
                self.span(y, cx - half_out, cx + half_out, color, alpha)

    def polygon(self, points, color: Color, alpha: float = 1.0) -> None:
        ys = [p[1] for p in points]
        edges = list(zip(points, points[1:] + points[:1]))
        for y in range(max(0, math.floor(min(ys))), min(self.h, math.ceil(max(ys)) + 1)):
            sy = y + 0.5
            xs = sorted(
                x0 + (sy - y0) * (x1 - x0) / (y1 - y0)
                for (x0, y0), (x1, y1) in edges
                if (y0 <= sy < y1) or (y1 <= sy < y0)
            )
            for a, b in zip(xs[::2], xs[1::2]):
                self.span(y, a, b, color, alpha)

    def rotated_ellipse(self, cx, cy, rx, ry, angle, color: Color, alpha=1.0, sides=20) -> None:
        ca, sa = math.cos(angle), math.sin(angle)
        pts = []
        for k in range(sides):
            t = 2 * math.pi * k / sides
            u, v = rx * math.cos(t), ry * math.sin(t)
            pts.append((cx + u * ca - v * sa, cy + u * sa + v * ca))
        self.polygon(pts, color, alpha)

    def rect(self, cx, cy, w, h, angle, color: Color, alpha: float = 1.0) -> None:
        ca, sa = math.cos(angle), math.sin(angle)
        corners = [(-w / 2, -h / 2), (w / 2, -h / 2), (w / 2, h / 2), (-w / 2, h / 2)]
        points = [(cx + u * ca - v * sa, cy + u * sa + v * ca) for u, v in corners]
        self.polygon(points, color, alpha)

    def line(self, x0, y0, x1, y1, width, color: Color, alpha: float = 1.0) -> None:
        length = math.hypot(x1 - x0, y1 - y0)
        if length == 0:
            return
        angle = math.atan2(y1 - y0, x1 - x0)
        self.rect((x0 + x1) / 2, (y0 + y1) / 2, length, width, angle, color, alpha)

    def stroke(self, points, width, color: Color) -> None:
        """A soft path: round dabs along the points, about a pixel apart."""
        for (x0, y0), (x1, y1) in zip(points, points[1:]):
            steps = max(1, int(math.hypot(x1 - x0, y1 - y0)))
            for s in range(steps):
                t = s / steps
                self.circle(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, width / 2, color)

    def soften(self) -> None:
        """A light 3-tap blur in both directions: rounds the edges and keeps files small."""
        w, h, px = self.w, self.h, self.px
        out = bytearray(px)
        for y in range(h):
            row = y * w * 3
            for x in range(1, w - 1):
                i = row + x * 3
                for c in range(3):
                    out[i + c] = (px[i + c - 3] + 2 * px[i + c] + px[i + c + 3] + 2) >> 2
        px[:] = out
        stride = w * 3
        for y in range(1, h - 1):
            row = y * stride
            for i in range(row, row + stride):
                out[i] = (px[i - stride] + 2 * px[i] + px[i + stride] + 2) >> 2
        self.px = out


# --------------------------------------------------------------------------
# Colours and small helpers.


def vary(rng: random.Random, color: Color, amount: int = 18) -> Color:
    shift = rng.randint(-amount, amount)
    return tuple(
        max(0, min(255, c + shift + rng.randint(-amount // 3, amount // 3))) for c in color
    )


def shade(color: Color, factor: float) -> Color:
    return tuple(max(0, min(255, int(c * factor))) for c in color)


def inside(rng: random.Random, cx, cy, r):
    """A random point in the disc of radius r."""
    d = r * math.sqrt(rng.random())
    t = rng.uniform(0, 2 * math.pi)
    return cx + d * math.cos(t), cy + d * math.sin(t)


BLACK = (0, 0, 0)
WHITE = (250, 248, 242)
GREENS = [(86, 140, 52), (110, 160, 60), (62, 112, 46), (140, 180, 80), (74, 128, 70)]
REDS = [(196, 52, 40), (214, 70, 48), (170, 40, 36)]
GOLDS = [(222, 170, 90), (232, 186, 104), (206, 150, 72), (240, 200, 120)]


# --------------------------------------------------------------------------
# Tables, vessels and table-side things.


def table(rng: random.Random) -> Canvas:
    kind = rng.choice(["wood", "wood", "cloth", "stone", "linen", "marble"])
    if kind == "wood":
        woods = [(122, 82, 52), (150, 106, 70), (96, 66, 46), (172, 130, 92)]
        base = vary(rng, rng.choice(woods), 14)
        canvas = Canvas(WIDTH, HEIGHT, base)
        vertical = rng.random() < 0.4
        size = rng.randint(38, 70)
        extent = WIDTH if vertical else HEIGHT
        for start in range(0, extent, size):
            tone = shade(base, rng.uniform(0.9, 1.1))
            gap = shade(base, 0.6)
            for off in range(size):
                pos = start + off
                if pos >= extent:
                    break
                color = gap if off < 2 else tone
                if vertical:
                    for y in range(HEIGHT):
                        canvas.blend(pos, y, color, 1)
                else:
                    canvas.span(pos, 0, WIDTH, color)
        return canvas
    if kind == "cloth":
        light = vary(rng, (238, 230, 214), 8)
        checks = [(176, 58, 52), (58, 92, 150), (70, 120, 80), (190, 130, 60)]
        dark = vary(rng, rng.choice(checks), 14)
        canvas = Canvas(WIDTH, HEIGHT, light)
        size = rng.randint(18, 30)
        for y in range(0, HEIGHT, size * 2):
            for row in range(y, min(HEIGHT, y + size)):
                canvas.span(row, 0, WIDTH, dark, 0.45)
        for x in range(0, WIDTH, size * 2):
            for row in range(HEIGHT):
                canvas.span(row, x, x + size, dark, 0.45)
        return canvas
    if kind == "stone":
        base = vary(rng, rng.choice([(62, 64, 68), (84, 80, 76), (48, 52, 58)]), 8)
        canvas = Canvas(WIDTH, HEIGHT, base)
        for _ in range(4):
            canvas.ellipse(
                rng.uniform(0, WIDTH),
                rng.uniform(0, HEIGHT),
                rng.uniform(60, 140),
                rng.uniform(40, 90),
                shade(base, rng.uniform(0.85, 1.15)),
                0.5,
            )
        return canvas
    if kind == "linen":
        linens = [(226, 210, 182), (190, 150, 110), (96, 130, 128), (170, 96, 70)]
        base = vary(rng, rng.choice(linens), 12)
        return Canvas(WIDTH, HEIGHT, base)
    base = vary(rng, (232, 230, 226), 6)
    canvas = Canvas(WIDTH, HEIGHT, base)
    for _ in range(rng.randint(2, 4)):
        x, y = rng.uniform(0, WIDTH), rng.uniform(0, HEIGHT)
        pts = [(x, y)]
        for _ in range(8):
            x += rng.uniform(10, 40)
            y += rng.uniform(-20, 20)
            pts.append((x, y))
        canvas.stroke(pts, rng.uniform(1.2, 2.5), (196, 194, 192))
    return canvas


def shadow(c: Canvas, cx, cy, rx, ry=None) -> None:
    c.ellipse(cx + 4, cy + 6, rx + 2, (ry or rx) + 2, BLACK, 0.22)


def plate(rng: random.Random, c: Canvas, cx, cy, r) -> float:
    """A plate; returns the radius of its well."""
    rim = vary(rng, rng.choice([WHITE, WHITE, (236, 228, 210), (214, 226, 232), (60, 60, 64)]), 6)
    shadow(c, cx, cy, r)
    c.circle(cx, cy, r, rim)
    c.circle(cx, cy, r * 0.78, shade(rim, 0.94))
    c.ring(cx, cy, r * 0.78, r * 0.74, shade(rim, 0.88))
    return r * 0.74


def bowl(rng: random.Random, c: Canvas, cx, cy, r, inside_color: Color) -> float:
    """A bowl seen from above, filled with inside_color; returns the radius of its contents."""
    glazes = [WHITE, (176, 96, 62), (52, 88, 130), (40, 40, 44), (214, 190, 150)]
    body = vary(rng, rng.choice(glazes), 8)
    shadow(c, cx, cy, r)
    c.circle(cx, cy, r, body)
    c.ring(cx, cy, r * 0.9, r * 0.84, shade(body, 1.12))
    c.circle(cx, cy, r * 0.84, inside_color)
    c.ring(cx, cy, r * 0.84, r * 0.78, shade(inside_color, 0.82), 0.6)
    return r * 0.8


def steel_bowl(c: Canvas, cx, cy, r, inside_color: Color) -> None:
    c.circle(cx, cy, r, (196, 198, 204))
    c.ring(cx, cy, r, r * 0.86, (168, 170, 178))
    c.circle(cx, cy, r * 0.84, inside_color)


def cutlery(rng: random.Random, c: Canvas, x, cy) -> None:
    metal = vary(rng, (206, 208, 214), 8)
    length = rng.uniform(110, 150)
    c.rect(x, cy + 14, 7, length * 0.6, 0, metal)  # handle
    c.rect(x, cy - length * 0.28, 11, 18, 0, metal)  # head
    for t in (-4, 0, 4):
        c.rect(x + t, cy - length * 0.28 - 16, 2, 18, 0, metal)  # tines
    c.rect(x + 18, cy, 8, length, 0, metal)  # knife
    c.ellipse(x + 19, cy - length / 2 + 4, 5, 8, shade(metal, 0.95))


def side_glass(rng: random.Random, c: Canvas, cx, cy) -> None:
    drinks = [(230, 160, 60), (190, 60, 70), (120, 70, 40), (240, 220, 160)]
    drink = vary(rng, rng.choice(drinks), 16)
    shadow(c, cx, cy, 20)
    c.circle(cx, cy, 20, (230, 236, 240))
    c.circle(cx, cy, 16, drink)
    c.circle(cx - 5, cy - 5, 4, WHITE, 0.5)


def side_dip(rng: random.Random, c: Canvas, cx, cy) -> None:
    sauces = [(200, 50, 40), (236, 220, 180), (96, 150, 60), (230, 170, 40)]
    sauce = vary(rng, rng.choice(sauces), 12)
    shadow(c, cx, cy, 18)
    c.circle(cx, cy, 18, WHITE)
    c.circle(cx, cy, 13, sauce)


# --------------------------------------------------------------------------
# Dishes: each fills a vessel at (cx, cy) of radius r with food.


def pizza(rng, c, cx, cy, r):
    board = vary(rng, (178, 128, 80), 12)
    shadow(c, cx, cy, r + 6)
    c.circle(cx, cy, r + 6, board)
    c.circle(cx, cy, r, vary(rng, rng.choice(GOLDS), 10))
    sauce = vary(rng, rng.choice(REDS), 12)
    c.circle(cx, cy, r * 0.86, sauce)
    cheese = vary(rng, (246, 214, 130), 10)
    for _ in range(rng.randint(10, 16)):
        x, y = inside(rng, cx, cy, r * 0.72)
        c.ellipse(x, y, rng.uniform(8, 16), rng.uniform(7, 13), cheese)
    topping = rng.choice(["pepperoni", "veg", "olive"])
    for _ in range(rng.randint(6, 11)):
        x, y = inside(rng, cx, cy, r * 0.7)
        if topping == "pepperoni":
            c.circle(x, y, r * 0.11, vary(rng, (164, 44, 38), 10))
        elif topping == "veg":
            veg = vary(rng, rng.choice(GREENS + [(230, 120, 40)]))
            c.rect(x, y, 9, 5, rng.uniform(0, math.pi), veg)
        else:
            c.ring(x, y, 5, 2.5, (44, 40, 40))
    for _ in range(rng.randint(3, 6)):
        x, y = inside(rng, cx, cy, r * 0.7)
        c.rotated_ellipse(x, y, 6, 3, rng.uniform(0, math.pi), rng.choice(GREENS))
    start = rng.uniform(0, math.pi)
    for k in range(4):
        a = start + k * math.pi / 4
        dx, dy = r * math.cos(a), r * math.sin(a)
        c.line(cx - dx, cy - dy, cx + dx, cy + dy, 1.6, shade(sauce, 0.5), 0.5)


def soup(rng, c, cx, cy, r):
    broths = [(204, 84, 44), (232, 142, 52), (124, 160, 62), (214, 164, 64), (150, 90, 50)]
    broth = vary(rng, rng.choice(broths), 12)
    inner = bowl(rng, c, cx, cy, r, broth)
    cream = (246, 240, 226)
    turns = rng.uniform(1.5, 2.5)
    for k in range(30):
        t = k / 30
        a = t * turns * 2 * math.pi
        d = inner * 0.55 * t
        c.circle(cx + d * math.cos(a), cy + d * math.sin(a), 3.2, cream, 0.8)
    for _ in range(rng.randint(5, 9)):
        x, y = inside(rng, cx, cy, inner * 0.8)
        c.rect(x, y, 7, 7, rng.uniform(0, 1.5), vary(rng, (222, 176, 96), 10))
    for _ in range(rng.randint(10, 18)):
        x, y = inside(rng, cx, cy, inner * 0.85)
        c.circle(x, y, 1.6, rng.choice(GREENS))


def salad(rng, c, cx, cy, r):
    if rng.random() < 0.5:
        inner = plate(rng, c, cx, cy, r)
    else:
        inner = bowl(rng, c, cx, cy, r, (70, 120, 50))
    for _ in range(rng.randint(22, 32)):
        x, y = inside(rng, cx, cy, inner * 0.85)
        rx, ry, a = rng.uniform(10, 16), rng.uniform(5, 8), rng.uniform(0, math.pi)
        c.rotated_ellipse(x, y, rx, ry, a, vary(rng, rng.choice(GREENS), 12))
    for _ in range(rng.randint(4, 7)):
        x, y = inside(rng, cx, cy, inner * 0.7)
        c.circle(x, y, 7, vary(rng, rng.choice(REDS), 10))
        c.circle(x, y, 3, (240, 150, 110))
    for _ in range(rng.randint(3, 6)):
        x, y = inside(rng, cx, cy, inner * 0.7)
        c.circle(x, y, 7, (196, 220, 150))
        c.ring(x, y, 7, 5.5, (70, 120, 50))
    for _ in range(rng.randint(3, 6)):
        x, y = inside(rng, cx, cy, inner * 0.7)
        c.rect(x, y, 7, 7, rng.uniform(0, 1.5), (246, 244, 236))
    if rng.random() < 0.5:
        for _ in range(3):
            x, y = inside(rng, cx, cy, inner * 0.6)
            c.ring(x, y, 8, 6.5, (150, 70, 130))


def curry_rice(rng, c, cx, cy, r):
    inner = plate(rng, c, cx, cy, r)
    side = rng.choice([-1, 1])
    rice = vary(rng, (244, 238, 220), 6)
    c.ellipse(cx + side * inner * 0.42, cy, inner * 0.5, inner * 0.62, rice)
    for _ in range(60):
        x, y = inside(rng, cx + side * inner * 0.42, cy, inner * 0.45)
        a = rng.uniform(0, math.pi)
        c.rotated_ellipse(x, y, 2.5, 1, a, shade(rice, rng.uniform(0.88, 1.0)), sides=8)
    gravies = [(204, 110, 40), (170, 70, 36), (222, 150, 50), (120, 66, 40)]
    gravy = vary(rng, rng.choice(gravies), 12)
    gx = cx - side * inner * 0.3
    c.ellipse(gx, cy, inner * 0.6, inner * 0.7, gravy)
    for _ in range(rng.randint(5, 8)):
        x, y = inside(rng, gx, cy, inner * 0.45)
        if rng.random() < 0.5:
            c.rect(x, y, 11, 11, rng.uniform(0, 1.5), vary(rng, (240, 226, 190), 8))
        else:
            c.ellipse(x, y, 8, 7, shade(gravy, 0.7))
    for k in range(14):
        x, y = gx + math.cos(k / 2) * k * 1.6, cy + math.sin(k / 2) * k * 1.6
        c.circle(x, y, 2, (246, 240, 226), 0.7)
    for _ in range(10):
        x, y = inside(rng, gx, cy, inner * 0.5)
        c.circle(x, y, 1.8, rng.choice(GREENS))


def thali(rng, c, cx, cy, r):
    steel = (200, 202, 208)
    shadow(c, cx, cy, r)
    c.circle(cx, cy, r, steel)
    c.ring(cx, cy, r, r * 0.9, (176, 178, 186))
    fillings = [
        (236, 190, 60),
        (190, 70, 40),
        (242, 238, 226),
        (110, 150, 60),
        (130, 70, 40),
        (222, 130, 50),
    ]
    rng.shuffle(fillings)
    count = rng.randint(4, 6)
    small = r * 0.24
    for k in range(count):
        a = -math.pi / 2 + k * 2 * math.pi / count
        x, y = cx + r * 0.63 * math.cos(a), cy + r * 0.63 * math.sin(a)
        steel_bowl(c, x, y, small, vary(rng, fillings[k], 10))
    c.circle(cx, cy, r * 0.3, (244, 240, 228))
    roti = vary(rng, (214, 170, 110), 10)
    rx = cx + r * rng.choice([-0.15, 0.15])
    c.circle(rx, cy + r * 0.1, r * 0.22, roti)
    for _ in range(6):
        x, y = inside(rng, rx, cy + r * 0.1, r * 0.18)
        c.circle(x, y, 2, shade(roti, 0.7))


def noodles(rng, c, cx, cy, r):
    broth = vary(rng, rng.choice([(214, 170, 100), (190, 110, 60), (232, 200, 150)]), 10)
    inner = bowl(rng, c, cx, cy, r, broth)
    noodle = vary(rng, (244, 214, 130), 8)
    for _ in range(rng.randint(12, 18)):
        x, y = inside(rng, cx, cy, inner * 0.6)
        a = rng.uniform(0, 2 * math.pi)
        pts = []
        for s in range(6):
            px = x + math.cos(a) * s * 7 + math.sin(s * 1.3) * 4
            py = y + math.sin(a) * s * 7 + math.cos(s * 1.3) * 4
            # Kept inside the bowl's square; the rim drawn later hides no strand.
            pts.append((min(max(px, cx - inner), cx + inner), min(max(py, cy - inner), cy + inner)))
        c.stroke(pts, 3.2, noodle)
    for k in range(rng.randint(1, 2)):
        ex, ey = inside(rng, cx, cy, inner * 0.5)
        c.ellipse(ex, ey, 13, 10, (248, 246, 240))
        c.circle(ex, ey, 6, vary(rng, (240, 150, 40), 10))
    c.rect(cx + inner * 0.5, cy - inner * 0.3, 12, 34, 0.3, (36, 52, 40))
    for _ in range(rng.randint(3, 5)):
        x, y = inside(rng, cx, cy, inner * 0.6)
        c.ellipse(x, y, 12, 9, vary(rng, (210, 140, 120), 12))
    for _ in range(12):
        x, y = inside(rng, cx, cy, inner * 0.8)
        c.ring(x, y, 3, 1.5, (120, 180, 70))


def pancakes(rng, c, cx, cy, r):
    inner = plate(rng, c, cx, cy, r)
    cake = vary(rng, rng.choice(GOLDS), 10)
    for k in range(rng.randint(2, 3)):
        c.circle(cx - k * 4, cy - k * 4, inner * 0.72, shade(cake, 1 - 0.05 * (2 - k)))
        c.ring(cx - k * 4, cy - k * 4, inner * 0.72, inner * 0.66, shade(cake, 0.85))
    syrup = vary(rng, (150, 80, 30), 10)
    c.ellipse(cx - 8, cy - 8, inner * 0.4, inner * 0.34, syrup, 0.75)
    c.rect(cx - 8, cy - 10, 16, 12, 0.2, (250, 236, 160))
    berry = rng.choice([(60, 50, 110), (200, 40, 60), (120, 30, 60)])
    for _ in range(rng.randint(6, 10)):
        x, y = inside(rng, cx, cy, inner * 0.9)
        c.circle(x, y, 5, vary(rng, berry, 10))


def burger(rng, c, cx, cy, r):
    inner = plate(rng, c, cx, cy, r)
    bx = cx - inner * 0.28
    bun = vary(rng, (200, 130, 60), 10)
    c.circle(bx, cy, inner * 0.5, shade(bun, 0.85))
    c.circle(bx - 2, cy - 2, inner * 0.46, bun)
    for _ in range(22):
        x, y = inside(rng, bx, cy, inner * 0.38)
        c.rotated_ellipse(x, y, 2.4, 1.2, rng.uniform(0, math.pi), (246, 234, 200), sides=8)
    fry = vary(rng, (244, 196, 80), 8)
    for _ in range(rng.randint(12, 18)):
        x, y = inside(rng, cx + inner * 0.45, cy, inner * 0.32)
        c.rect(x, y, 30, 6, rng.uniform(0, math.pi), vary(rng, fry, 8))
    side_dip(rng, c, cx + inner * 0.45, cy + inner * 0.6)


def fruit(rng, c, cx, cy, r):
    inner = bowl(rng, c, cx, cy, r, vary(rng, (230, 220, 200), 10))
    fruits = [(240, 140, 30), (200, 40, 40), (150, 190, 60), (110, 50, 110), (250, 210, 60)]
    for _ in range(rng.randint(6, 9)):
        x, y = inside(rng, cx, cy, inner * 0.62)
        color = vary(rng, rng.choice(fruits), 12)
        size = rng.uniform(12, 18)
        c.circle(x, y, size, shade(color, 0.8))
        c.circle(x - 2, y - 2, size * 0.85, color)
        c.circle(x - size * 0.35, y - size * 0.35, size * 0.2, WHITE, 0.35)
    for _ in range(rng.randint(8, 14)):
        x, y = inside(rng, cx + inner * 0.3, cy + inner * 0.3, inner * 0.25)
        c.circle(x, y, 5, vary(rng, (120, 60, 120), 10))


def dosa(rng, c, cx, cy, r):
    platter = vary(rng, rng.choice([(200, 202, 208), (70, 120, 60), WHITE]), 8)
    shadow(c, cx, cy, r * 1.45, r * 0.82)
    c.ellipse(cx, cy, r * 1.45, r * 0.82, platter)
    c.ellipse(cx, cy, r * 1.35, r * 0.72, shade(platter, 0.95))
    crisp = vary(rng, (214, 150, 60), 10)
    tilt = rng.uniform(-0.15, 0.15)
    c.rotated_ellipse(cx, cy - r * 0.15, r * 1.1, r * 0.2, tilt, crisp, sides=28)
    c.rotated_ellipse(cx, cy - r * 0.18, r * 1.0, r * 0.1, 0, shade(crisp, 1.12), 0.7, sides=28)
    for k, color in enumerate([(242, 240, 232), (200, 80, 50), (110, 160, 70)]):
        steel_bowl(c, cx - r * 0.7 + k * r * 0.7, cy + r * 0.42, r * 0.2, vary(rng, color, 8))


def steak(rng, c, cx, cy, r):
    inner = plate(rng, c, cx, cy, r)
    meat = vary(rng, (126, 62, 40), 12)
    angle = rng.uniform(-0.4, 0.4)
    sx = cx - inner * 0.15
    c.rotated_ellipse(sx, cy, inner * 0.55, inner * 0.38, angle, meat, sides=24)
    rx, ry = inner * 0.55, inner * 0.38
    across = angle + math.pi / 2 + 0.5  # grill marks run diagonally over the cut
    for k in range(-2, 3):
        mx, my = sx + k * 11 * math.cos(angle), cy + k * 11 * math.sin(angle)
        half = ry * 0.75 * math.sqrt(max(0.0, 1 - (k * 11 / rx) ** 2))
        dx, dy = half * math.cos(across), half * math.sin(across)
        c.line(mx - dx, my - dy, mx + dx, my + dy, 3, shade(meat, 0.55))
    for _ in range(rng.randint(4, 6)):
        x, y = inside(rng, cx + inner * 0.5, cy, inner * 0.28)
        a = rng.uniform(0, 2 * math.pi)
        wedge = [
            (x, y),
            (x + 18 * math.cos(a), y + 18 * math.sin(a)),
            (x + 14 * math.cos(a + 0.7), y + 14 * math.sin(a + 0.7)),
        ]
        c.polygon(wedge, vary(rng, (230, 180, 80), 10))
    for _ in range(rng.randint(5, 8)):
        x, y = inside(rng, cx, cy + inner * 0.55, inner * 0.22)
        c.rect(x, y, 26, 4, rng.uniform(-0.3, 0.3), vary(rng, rng.choice(GREENS), 8))


def sushi(rng, c, cx, cy, r):
    wood = vary(rng, (190, 150, 100), 10)
    angle = rng.uniform(-0.1, 0.1)
    c.rect(cx + 4, cy + 6, r * 2.4, r * 1.3, angle, BLACK, 0.2)
    c.rect(cx, cy, r * 2.4, r * 1.3, angle, wood)
    fish = vary(rng, rng.choice([(240, 130, 90), (220, 70, 70), (250, 170, 120)]), 10)
    for k in range(rng.randint(3, 4)):
        x, y = cx - r * 0.9 + k * 28, cy - r * 0.3
        c.circle(x, y, 12, (30, 40, 34))
        c.circle(x, y, 10, (248, 246, 240))
        c.circle(x, y, 4, vary(rng, rng.choice([fish, (110, 170, 70)]), 8))
    for k in range(rng.randint(2, 3)):
        x, y = cx - r * 0.8 + k * 34, cy + r * 0.3
        c.ellipse(x, y, 15, 9, (248, 246, 240))
        c.ellipse(x, y - 1, 15, 7, fish)
        for s in (-6, 0, 6):
            c.line(x + s - 2, y - 6, x + s + 2, y + 4, 1.2, shade(fish, 1.15))
    c.ellipse(cx + r * 0.85, cy + r * 0.3, 10, 7, (240, 180, 170))
    c.circle(cx + r * 0.85, cy - r * 0.25, 6, (140, 180, 70))


def cake(rng, c, cx, cy, r):
    inner = plate(rng, c, cx, cy, r)
    sponge = vary(rng, rng.choice([(240, 210, 150), (110, 60, 40), (230, 170, 170)]), 10)
    a = rng.uniform(0, 2 * math.pi)
    tip = (cx + inner * 0.6 * math.cos(a), cy + inner * 0.6 * math.sin(a))
    b1 = (cx + inner * 0.6 * math.cos(a + 2.5), cy + inner * 0.6 * math.sin(a + 2.5))
    b2 = (cx + inner * 0.6 * math.cos(a - 2.5), cy + inner * 0.6 * math.sin(a - 2.5))
    c.polygon([tip, b1, b2], sponge)
    mid1 = mix_point(tip, b1, 0.25)
    mid2 = mix_point(tip, b2, 0.25)
    c.polygon([mid1, b1, b2, mid2], shade(sponge, 0.9))
    c.line(b1[0], b1[1], b2[0], b2[1], 6, vary(rng, (250, 246, 236), 4))
    sauce = vary(rng, rng.choice([(150, 30, 50), (110, 60, 30), (240, 170, 40)]), 10)
    for _ in range(rng.randint(5, 8)):
        x, y = inside(rng, cx, cy, inner * 0.9)
        c.circle(x, y, rng.uniform(2, 4), sauce)
    for _ in range(rng.randint(2, 4)):
        x, y = inside(rng, cx, cy, inner * 0.8)
        c.circle(x, y, 6, vary(rng, (210, 40, 60), 10))


def mix_point(a, b, t):
    return a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t


def biryani(rng, c, cx, cy, r):
    pot = vary(rng, (150, 110, 70), 12)
    shadow(c, cx, cy, r)
    c.circle(cx, cy, r, pot)
    c.ring(cx, cy, r, r * 0.88, shade(pot, 1.2))
    inner = r * 0.85
    c.circle(cx, cy, inner, (244, 226, 170))
    for _ in range(140):
        x, y = inside(rng, cx, cy, inner * 0.95)
        color = rng.choice([(248, 244, 230), (240, 196, 80), (230, 150, 50), (250, 236, 200)])
        c.rotated_ellipse(x, y, 3, 1.1, rng.uniform(0, math.pi), color, sides=8)
    for _ in range(rng.randint(8, 14)):
        x, y = inside(rng, cx, cy, inner * 0.8)
        c.rect(x, y, 12, 2.5, rng.uniform(0, math.pi), (120, 66, 30))
    if rng.random() < 0.6:
        ex, ey = inside(rng, cx, cy, inner * 0.4)
        c.ellipse(ex, ey, 14, 11, (250, 248, 242))
        c.circle(ex, ey, 6, (246, 180, 40))
    for _ in range(5):
        x, y = inside(rng, cx, cy, inner * 0.7)
        c.rotated_ellipse(x, y, 6, 3, rng.uniform(0, math.pi), rng.choice(GREENS))
    lemon = [(cx + inner * 0.5, cy - 6), (cx + inner * 0.8, cy - 12), (cx + inner * 0.76, cy + 10)]
    c.polygon(lemon, (240, 230, 90))


DISHES = [
    pizza, soup, salad, curry_rice, thali, noodles, pancakes,
    burger, fruit, dosa, steak, sushi, cake, biryani,
]  # fmt: skip


def draw(number: int) -> Canvas:
    """Picture `number` (1-based): a dish of kind number mod 14, all else from the seed."""
    rng = random.Random(SEED * 1000 + number)
    canvas = table(rng)
    dish = DISHES[(number - 1) % len(DISHES)]
    wide = dish in (dosa, sushi)
    r = rng.uniform(62, 70) if wide else rng.uniform(70, 84)
    cx = WIDTH / 2 + rng.uniform(-24, 24) * (0.3 if wide else 1)
    cy = HEIGHT / 2 + rng.uniform(-8, 8)
    extra = rng.random()
    if not wide and extra < 0.35:
        side = 1 if cx < WIDTH / 2 else -1
        cutlery(rng, canvas, cx + side * (r + 22) - (18 if side < 0 else 0), cy)
    dish(rng, canvas, cx, cy, r)
    if not wide and 0.35 <= extra < 0.75:
        side = -1 if cx > WIDTH / 2 else 1
        beside = side_glass if extra < 0.55 else side_dip
        beside(rng, canvas, cx + side * (r + 34), cy + rng.uniform(-50, 50))
    canvas.soften()
    return canvas


# --------------------------------------------------------------------------
# Encoding: PIL's JPEG writer (libjpeg), baseline with 4:2:0 chroma.


def encode_jpeg(canvas: Canvas) -> bytes:
    out = io.BytesIO()
    picture = Image.frombytes("RGB", (canvas.w, canvas.h), bytes(canvas.px))
    # Every option that shapes the bytes is spelt out, so the output does
    # not follow PIL's defaults from one release to the next.
    picture.save(
        out,
        "JPEG",
        quality=QUALITY,
        subsampling=2,  # 4:2:0
        optimize=False,
        progressive=False,
    )
    return out.getvalue()


# --------------------------------------------------------------------------


def make(job: tuple[int, str]) -> int:
    number, out_dir = job
    data = encode_jpeg(draw(number))
    Path(out_dir, f"food-{number:03d}.jpg").write_bytes(data)
    return len(data)


def main() -> None:
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    root = Path(__file__).resolve().parent.parent
    parser.add_argument("--out", default=str(root / "public" / "food"))
    parser.add_argument("--count", type=int, default=200)
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    jobs = [(n, args.out) for n in range(1, args.count + 1)]
    with ProcessPoolExecutor() as pool:
        sizes = list(pool.map(make, jobs))
    print(f"{len(sizes)} pictures, {sum(sizes)} bytes in {args.out}")


if __name__ == "__main__":
    main()
