#!/usr/bin/env python3
"""Makes every picture of the game under assets/pictures/: the interface
(digits, key panel, map button and map view, inventory icons, hand icon,
joystick, buttons, panels, overlays, the end texts) and the world's textures
(ground, wood, concrete, bark, needles, roof, rust, water, hay, stone, paint,
cloth). Standard library only; the output is the same on every run, and a
picture that would come out unchanged is not rewritten.

    python3 tools/pictures/make_pictures.py [--only NAME ...]
"""
import math
import os
import random
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(ROOT, "tools", "scenes"))

from canvas import Canvas, clamp01, fbm, mix, mix_color, smoothstep, value_noise  # noqa: E402
import stroke_font  # noqa: E402
import layout  # noqa: E402

OUT = os.path.join(ROOT, "assets", "pictures")

BONE = (0.86, 0.82, 0.72, 1.0)
DRIED_BLOOD = (0.45, 0.04, 0.03, 1.0)
FRESH_BLOOD = (0.62, 0.03, 0.02, 1.0)
SOOT = (0.05, 0.05, 0.06, 1.0)


def worn_panel(w, h, seed, base=(0.09, 0.08, 0.075), edge=(0.28, 0.24, 0.2), radius=14, stain=0.35):
    """A dark board with a scuffed rim and damp stains: buttons and panels."""
    c = Canvas(w, h)
    rnd_seed = seed * 7 + 1

    def f(x, y):
        n = fbm(x / 48.0, y / 48.0, 4, seed=rnd_seed)
        grain = value_noise(x / 3.0, y / 40.0, seed=rnd_seed + 5)
        k = 0.75 + 0.5 * n + 0.12 * (grain - 0.5)
        s = smoothstep(0.55, 0.8, fbm(x / 90.0 + 3, y / 90.0, 3, seed=rnd_seed + 9)) * stain
        return (base[0] * k * (1 - s) + 0.12 * s * 0.5, base[1] * k * (1 - s), base[2] * k * (1 - s), 1.0)
    body = Canvas(w, h)
    body.shade(f)
    # Rounded shape with a rim: coverage from the distance to the rounded rectangle.
    cx, cy = w / 2, h / 2
    hx, hy = w / 2 - radius - 1, h / 2 - radius - 1
    for y in range(h):
        for x in range(w):
            px, py = x + 0.5, y + 0.5
            qx, qy = abs(px - cx) - hx, abs(py - cy) - hy
            d = math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - radius
            cover = clamp01(0.5 - d)
            if cover <= 0:
                continue
            i = y * w + x
            rim = smoothstep(-6, -1, d) * (0.6 + 0.4 * value_noise(px / 6.0, py / 6.0, seed=seed + 3))
            r = mix(body.r[i], edge[0], rim)
            g = mix(body.g[i], edge[1], rim)
            b = mix(body.b[i], edge[2], rim)
            c.r[i], c.g[i], c.b[i], c.a[i] = r, g, b, cover * 0.96
    return c


# ----------------------------------------------------------------- interface

def digit(n):
    c = worn_panel(96, 128, 40 + n, base=(0.07, 0.065, 0.06), edge=(0.35, 0.3, 0.24), radius=12)
    s = str(n)
    size = 78
    w = stroke_font.text_width(s, size)
    stroke_font.draw_text(c, s, 48 - w / 2, 25, size, BONE, width=9, wobble=1.2, seed=n + 1)
    c.grain(0.25, seed=n)
    return c


def key_shape(c, x, y, scale, color, outline_only=False):
    """An old bit key lying on its side, bow at the left."""
    pen = 4 * scale
    if outline_only:
        c.ring(x + 12 * scale, y, 9 * scale, 2.5 * scale, color)
        c.line(x + 21 * scale, y, x + 50 * scale, y, 2.5 * scale, color)
        c.line(x + 44 * scale, y, x + 44 * scale, y + 9 * scale, 2.5 * scale, color)
        return
    c.ring(x + 12 * scale, y, 9 * scale, 5 * scale, color)
    c.line(x + 21 * scale, y, x + 52 * scale, y, pen, color)
    c.rect(x + 41 * scale, y, x + 47 * scale, y + 11 * scale, color, radius=1)
    c.rect(x + 49 * scale, y, x + 53 * scale, y + 8 * scale, color, radius=1)


def key_panel(count):
    w, h = 448, 96
    c = worn_panel(w, h, 60, base=(0.06, 0.055, 0.05), edge=(0.3, 0.26, 0.2), radius=18)
    bronze = (0.72, 0.55, 0.25, 1.0)
    faint = (0.32, 0.28, 0.22, 0.55)
    for i in range(7):
        x = 18 + i * 60
        key_shape(c, x - 2, 44 + (i % 2) * 6, 0.95, bronze if i < count else faint, outline_only=i >= count)
    c.grain(0.2, seed=count)
    return c


def map_icon(unfolded):
    c = Canvas(128, 128)
    c.circle(64, 64, 58, (0.05, 0.05, 0.06, 0.78))
    c.ring(64, 64, 58, 3, (0.45, 0.38, 0.28, 0.9))
    paper = (0.74, 0.66, 0.5, 1.0)
    dark = (0.32, 0.24, 0.16, 1.0)
    if unfolded:
        c.polygon([(22, 36), (48, 28), (80, 38), (106, 30), (106, 94), (80, 102), (48, 92), (22, 100)], paper)
        c.line(48, 28, 48, 92, 2.5, dark)
        c.line(80, 38, 80, 102, 2.5, dark)
        c.polyline([(30, 80), (42, 66), (58, 72), (70, 56), (92, 50)], 2.5, (0.5, 0.12, 0.08, 1))
        c.line(86, 44, 96, 56, 3, (0.6, 0.05, 0.04, 1))
        c.line(96, 44, 86, 56, 3, (0.6, 0.05, 0.04, 1))
    else:
        c.polygon([(40, 30), (88, 26), (92, 98), (44, 102)], paper)
        c.line(64, 28, 68, 100, 2.5, dark)
        c.polyline([(48, 80), (58, 64), (76, 60), (82, 44)], 2.5, (0.5, 0.12, 0.08, 1))
    c.grain(0.2, seed=7 if unfolded else 8)
    return c


def options_icon():
    c = Canvas(128, 128)
    c.circle(64, 64, 50, (0.05, 0.05, 0.06, 0.78))
    c.ring(64, 64, 50, 3, (0.45, 0.38, 0.28, 0.9))
    c.rect(46, 40, 58, 88, BONE, radius=3)
    c.rect(70, 40, 82, 88, BONE, radius=3)
    c.grain(0.2, seed=9)
    return c


def crowbar_icon():
    c = Canvas(128, 128)
    c.circle(64, 64, 58, (0.05, 0.05, 0.06, 0.78))
    c.ring(64, 64, 58, 3, (0.45, 0.38, 0.28, 0.9))
    iron = (0.5, 0.18, 0.12, 1.0)
    c.line(34, 98, 88, 30, 9, iron)
    c.polyline([(88, 30), (96, 24), (102, 28), (100, 38)], 8, iron)
    c.line(34, 98, 26, 96, 8, iron)
    c.line(40, 90, 84, 36, 2, (0.8, 0.45, 0.3, 0.7))
    c.grain(0.3, seed=11)
    return c


def fuel_can_icon():
    c = Canvas(128, 128)
    c.circle(64, 64, 58, (0.05, 0.05, 0.06, 0.78))
    c.ring(64, 64, 58, 3, (0.45, 0.38, 0.28, 0.9))
    red = (0.55, 0.08, 0.05, 1.0)
    c.polygon([(38, 40), (78, 40), (92, 54), (92, 100), (38, 100)], red)
    c.rect(44, 30, 70, 40, red, radius=3)
    c.rect(48, 33, 66, 38, (0.05, 0.05, 0.06, 0.9))
    c.line(80, 40, 94, 26, 6, (0.3, 0.3, 0.3, 1))
    c.line(46, 52, 84, 92, 4, (0.8, 0.3, 0.2, 0.6))
    c.line(84, 52, 46, 92, 4, (0.8, 0.3, 0.2, 0.6))
    c.grain(0.3, seed=12)
    return c


def hand_icon():
    c = Canvas(160, 160)
    for r in range(60, 20, -4):
        c.circle(80, 84, r, (0.75, 0.7, 0.55, 0.012 * (64 - r) / 4))
    pale = (0.88, 0.84, 0.74, 0.95)
    c.rect(52, 74, 108, 128, pale, radius=18)
    for i, (x, top) in enumerate([(58, 30), (72, 22), (86, 24), (100, 36)]):
        c.line(x, 84, x, top, 12, pale)
    c.line(56, 104, 36, 82, 12, pale)
    c.grain(0.15, seed=13)
    return c


def joystick_base():
    c = Canvas(256, 256)
    for y in range(256):
        for x in range(256):
            d = math.hypot(x + 0.5 - 128, y + 0.5 - 128)
            if d < 126:
                k = 0.5 + 0.5 * fbm(x / 30.0, y / 30.0, 3, seed=14)
                a = 0.42 * smoothstep(126, 110, d) + 0.1 * smoothstep(40, 110, d)
                i = y * 256 + x
                c.r[i], c.g[i], c.b[i], c.a[i] = 0.05 * k, 0.05 * k, 0.06 * k, a
    c.ring(128, 128, 118, 3, (0.55, 0.48, 0.36, 0.5))
    return c


def joystick_ring():
    c = Canvas(256, 256)
    rnd = random.Random(15)
    for i in range(140):
        a0 = rnd.uniform(0, 2 * math.pi)
        a1 = a0 + rnd.uniform(0.05, 0.3)
        r = 124 + rnd.uniform(-3, 2)
        c.line(128 + r * math.cos(a0), 128 + r * math.sin(a0), 128 + r * math.cos(a1), 128 + r * math.sin(a1),
               rnd.uniform(1.5, 3.5), (0.62, 0.55, 0.42, rnd.uniform(0.25, 0.6)))
    return c


def joystick_knob():
    c = Canvas(128, 128)
    for y in range(128):
        for x in range(128):
            d = math.hypot(x + 0.5 - 58, y + 0.5 - 58)
            dd = math.hypot(x + 0.5 - 64, y + 0.5 - 64)
            if dd < 60:
                k = 0.55 + 0.45 * smoothstep(60, 0, d)
                i = y * 128 + x
                c.r[i], c.g[i], c.b[i] = 0.42 * k, 0.37 * k, 0.3 * k
                c.a[i] = 0.85 * clamp01(60.5 - dd)
    c.ring(64, 64, 56, 3, (0.12, 0.1, 0.08, 0.8))
    c.grain(0.2, seed=16)
    return c


def button():
    c = worn_panel(512, 128, 17, base=(0.1, 0.085, 0.075), edge=(0.42, 0.33, 0.24), radius=20)
    rnd = random.Random(17)
    for _ in range(18):
        x = rnd.uniform(20, 490)
        y = rnd.uniform(12, 116)
        c.line(x, y, x + rnd.uniform(-30, 30), y + rnd.uniform(-6, 6), 1.2, (0.3, 0.26, 0.22, 0.35))
    return c


def panel():
    c = worn_panel(512, 512, 18, base=(0.07, 0.062, 0.058), edge=(0.36, 0.28, 0.2), radius=28, stain=0.5)
    c.vignette(0.35, 3)
    return c


def slider_track():
    c = Canvas(512, 32)
    c.rect(4, 10, 508, 22, (0.16, 0.13, 0.11, 0.95), radius=6)
    c.rect(6, 12, 506, 14, (0.35, 0.3, 0.24, 0.5), radius=2)
    return c


def slider_handle():
    c = Canvas(64, 64)
    c.circle(32, 32, 26, (0.7, 0.62, 0.48, 1))
    c.ring(32, 32, 24, 3, (0.2, 0.16, 0.12, 0.9))
    c.circle(28, 28, 8, (0.88, 0.82, 0.7, 0.6))
    return c


def blood_overlay():
    w, h = 512, 288
    c = Canvas(w, h)
    rnd = random.Random(19)
    for y in range(h):
        for x in range(w):
            u, v = (x + 0.5) / w, (y + 0.5) / h
            edge = min(u, 1 - u, v * 1.4, (1 - v) * 1.4)
            n = fbm(x / 40.0, y / 40.0, 4, seed=19)
            a = smoothstep(0.28, 0.0, edge + (n - 0.5) * 0.18)
            i = y * w + x
            c.r[i], c.g[i], c.b[i], c.a[i] = 0.5 + 0.2 * n, 0.02, 0.02, a * 0.95
    for _ in range(26):
        x = rnd.uniform(0, w)
        length = rnd.uniform(20, 110)
        c.line(x, 0, x + rnd.uniform(-4, 4), length, rnd.uniform(3, 8), (0.5, 0.02, 0.02, 0.85), taper=0.7)
        c.circle(x, length, rnd.uniform(2.5, 5), (0.45, 0.02, 0.02, 0.85))
    return c


def scratch_overlay():
    w, h = 512, 288
    c = Canvas(w, h)
    rnd = random.Random(20)
    for k in range(4):
        x0 = 150 + k * 42
        pts = []
        for i in range(12):
            t = i / 11
            pts.append((x0 + 150 * t + rnd.uniform(-3, 3), 30 + 230 * t + math.sin(t * 3) * 12))
        for (ax, ay), (bx, by) in zip(pts, pts[1:]):
            c.line(ax, ay, bx, by, 9 - 4 * abs(ay - 150) / 150, (0.55, 0.03, 0.03, 0.95))
            c.line(ax + 1, ay, bx + 1, by, 2.5, (0.9, 0.5, 0.45, 0.5))
    for _ in range(40):
        x, y = rnd.uniform(140, 380), rnd.uniform(30, 260)
        c.circle(x, y, rnd.uniform(1, 3.5), (0.5, 0.02, 0.02, 0.8))
    return c


def vignette_overlay():
    c = Canvas(256, 256)
    for y in range(256):
        for x in range(256):
            d = math.hypot(x + 0.5 - 128, y + 0.5 - 128) / 128
            i = y * 256 + x
            c.a[i] = smoothstep(0.45, 1.05, d) * 0.92
    return c


def face_scare():
    w = h = 512
    c = Canvas(w, h, (0, 0, 0, 1))
    skin = (0.62, 0.6, 0.55, 1.0)
    c.paint(lambda x, y: (skin, clamp01(1.2 - math.hypot((x - 256) / 150, (y - 270) / 200)) *
                          (0.7 + 0.3 * fbm(x / 30.0, y / 30.0, 3, seed=21))), (90, 50, 430, 500))
    for ex in (196, 316):
        c.circle(ex, 230, 44, (0.02, 0.0, 0.0, 1))
        c.circle(ex, 232, 10, (0.95, 0.9, 0.75, 1))
    c.polygon([(180, 370), (256, 350), (332, 370), (310, 460), (256, 480), (202, 460)], (0.03, 0.0, 0.0, 1))
    rnd = random.Random(21)
    for i in range(9):
        x = 200 + i * 14
        c.line(x, 372, x + rnd.uniform(-3, 3), 392, 6, (0.75, 0.7, 0.55, 1))
    for _ in range(14):
        x = rnd.uniform(150, 360)
        c.line(x, 250, x + rnd.uniform(-10, 10), 250 + rnd.uniform(60, 200), 3, (0.35, 0.02, 0.02, 0.8), taper=0.8)
    c.vignette(0.9, 2.4)
    c.grain(0.4, seed=21, scale=2)
    return c


def words(text, w, h, size, color, seed, wobble=2.5, drips=True, glow=None):
    c = Canvas(w, h)
    tw = stroke_font.text_width(text, size)
    x0, y0 = (w - tw) / 2, (h - size) / 2
    if glow:
        stroke_font.draw_text(c, text, x0, y0, size, glow, width=size * 0.3, wobble=wobble, seed=seed)
    stroke_font.draw_text(c, text, x0, y0, size, color, width=size * 0.13, wobble=wobble, seed=seed)
    if drips:
        rnd = random.Random(seed)
        for _ in range(int(len(text) * 1.5)):
            x = rnd.uniform(x0, x0 + tw)
            y = y0 + size * rnd.uniform(0.7, 1.0)
            length = rnd.uniform(size * 0.2, size * 0.9)
            c.line(x, y, x + rnd.uniform(-2, 2), y + length, rnd.uniform(3, 6), color, taper=0.6)
            c.circle(x, y + length, rnd.uniform(2, 4), color)
    return c


# ----------------------------------------------------------------- the map

def map_view():
    """The level from above, drawn from the layout the scene is built from."""
    size = 768
    x0, x1, z0, z1 = -50.0, 50.0, -52.0, 50.0
    scale = min(size / (x1 - x0), size / (z1 - z0))

    def px(x, z):
        return ((x - x0) * scale + (size - (x1 - x0) * scale) / 2, (z1 - z) * scale + (size - (z1 - z0) * scale) / 2)

    paper = (0.7, 0.62, 0.47)
    c = Canvas(size, size)

    def f(x, y):
        n = fbm(x / 60.0, y / 60.0, 4, seed=31)
        k = 0.8 + 0.35 * n
        edge = min(x, y, size - x, size - y)
        burn = smoothstep(40, 0, edge + (n - 0.5) * 50)
        return (paper[0] * k * (1 - 0.8 * burn), paper[1] * k * (1 - 0.85 * burn), paper[2] * k * (1 - 0.9 * burn),
                clamp01(edge / 3.0 + 0.2) if edge < 6 else 1.0)
    c.shade(f)
    ink = (0.22, 0.15, 0.1, 1.0)
    faint = (0.35, 0.27, 0.18, 0.8)
    red = (0.55, 0.06, 0.04, 1.0)
    # Forest: a dot for every tree inside the map.
    for kind, x, z, s, _ in layout.trees():
        if x0 < x < x1 and z0 < z < z1:
            a, b = px(x, z)
            c.circle(a, b, 3.0 * s + 1.5, (0.2, 0.25, 0.13, 0.7))
    # Road and path.
    for path, width in ((layout.ROAD, layout.ROAD_WIDTH), (layout.NORTH_PATH, layout.NORTH_PATH_WIDTH)):
        pts = [px(x, z) for x, z in path]
        c.polyline(pts, width * scale, (0.5, 0.4, 0.28, 0.8))
        c.polyline(pts, 1.5, faint)
    # Pond.
    a, b = px(layout.POND[0], layout.POND[1])
    c.circle(a, b, layout.POND[2] * scale, (0.2, 0.27, 0.3, 0.85))
    c.ring(a, b, layout.POND[2] * scale, 2, ink)

    def building(rect, fill=(0.45, 0.36, 0.26, 1.0)):
        bx0, bx1, bz0, bz1 = rect
        ax, ay = px(bx0, bz1)
        bx, by = px(bx1, bz0)
        c.rect(ax, ay, bx, by, fill)
        c.polyline([(ax, ay), (bx, ay), (bx, by), (ax, by), (ax, ay)], 3, ink)

    building(layout.HOUSE)
    for name, (rx0, rx1, rz0, rz1) in layout.ROOMS.items():
        ax, ay = px(rx0, rz1)
        bx, by = px(rx1, rz0)
        c.polyline([(ax, ay), (bx, ay), (bx, by), (ax, by), (ax, ay)], 1.5, ink)
    building(layout.STALL)
    building(layout.SHED)
    # Porch.
    ax, ay = px(layout.PORCH[0], layout.PORCH[3])
    bx, by = px(layout.PORCH[1], layout.PORCH[2] - layout.PORCH_STEPS * layout.PORCH_TREAD)
    c.rect(ax, ay, bx, by, (0.42, 0.33, 0.24, 0.5))
    # Car.
    cx, cz, heading = layout.CAR
    corners = []
    for lx, lz in ((-0.95, -2.2), (0.95, -2.2), (0.95, 2.2), (-0.95, 2.2)):
        r = math.radians(heading)
        corners.append(px(cx + lx * math.cos(r) + lz * math.sin(r), cz - lx * math.sin(r) + lz * math.cos(r)))
    c.polygon(corners, (0.25, 0.22, 0.2, 0.9))
    # Generator, chest and the stone wall with the gate.
    a, b = px(*layout.GENERATOR)
    c.rect(a - 6, b - 5, a + 6, b + 5, ink)
    a, b = px(*layout.CHEST)
    c.rect(a - 7, b - 4, a + 7, b + 4, red)
    wz = layout.GATE_WALL_Z
    c.line(*px(layout.WALL_SPAN[0], wz), *px(layout.GATE_OPENING[0], wz), 5, ink)
    c.line(*px(layout.GATE_OPENING[1], wz), *px(layout.WALL_SPAN[1], wz), 5, ink)
    c.line(*px(layout.GATE_OPENING[0], wz), *px(layout.GATE_OPENING[1], wz), 2, faint)
    # Labels.
    labels = [("HOUSE", 0, -8.5), ("STALL", 18, 3.5), ("SHED", -16, 16), ("CAR", -15, -25),
              ("POND", -22, -12.5), ("GATE", -6.5, 43.0)]
    for text, x, z in labels:
        a, b = px(x, z)
        w = stroke_font.text_width(text, 16)
        stroke_font.draw_text(c, text, a - w / 2, b - 8, 16, ink, width=2.4, wobble=0.4, seed=len(text))
    # The mark the previous visitor left by the chest.
    a, b = px(*layout.CHEST)
    c.ring(a, b, 16, 2.5, red)
    # North arrow.
    c.polyline([(size - 60, 110), (size - 60, 60)], 3, ink)
    c.polygon([(size - 68, 70), (size - 60, 52), (size - 52, 70)], ink)
    stroke_font.draw_text(c, "N", size - 66, 116, 14, ink, width=2.2, wobble=0.3)
    c.grain(0.18, seed=31)
    return c


# ----------------------------------------------------------------- textures

# How much each world texture is lifted: the noise functions give the surfaces'
# colours as seen by day; at night, under a moon and a flashlight, they must
# carry more light to read as wood, stone and grass at all.
LIFT = {"tex_grass": 1.6, "tex_dirt": 1.7, "tex_planks": 1.9, "tex_boards": 1.9, "tex_concrete": 1.5, "tex_bark": 1.8,
        "tex_needles": 1.8, "tex_shingles": 1.8, "tex_rust": 1.6, "tex_water": 1.6, "tex_water_flow": 1.3,
        "tex_hay": 1.6, "tex_stone": 1.6, "tex_paint": 1.6, "tex_cloth": 1.0, "tex_leather": 1.8}


def tileable(name, fn, size=256):
    c = Canvas(size, size)
    k = LIFT.get(name, 1.0)
    c.shade(lambda x, y: tuple(min(1.0, v * k) for v in fn(x, y)[:3]) + (fn(x, y)[3],))
    return c


def tex_grass(x, y):
    n = fbm(x / 16.0, y / 16.0, 5, period=16, seed=41)
    blades = value_noise(x / 2.0, y / 4.0, period=(128, 64), seed=42)
    dirt = smoothstep(0.6, 0.75, fbm(x / 64.0, y / 64.0, 3, period=4, seed=43))
    g = (0.12 + 0.06 * n + 0.07 * blades)
    r = 0.09 + 0.04 * n + 0.03 * blades
    b = 0.06 + 0.03 * n
    return (mix(r, 0.2, dirt * 0.5), mix(g, 0.15, dirt * 0.6), mix(b, 0.09, dirt * 0.5), 1.0)


def tex_dirt(x, y):
    n = fbm(x / 32.0, y / 32.0, 5, period=8, seed=44)
    pebble = smoothstep(0.78, 0.86, value_noise(x / 4.0, y / 4.0, period=64, seed=45))
    k = 0.55 + 0.5 * n + 0.25 * pebble
    return (0.2 * k, 0.15 * k, 0.1 * k, 1.0)


def tex_planks(x, y):
    plank = int(y // 32)
    off = (plank * 97) % 256
    grain = fbm((x + off) / 64.0, (y % 32) / 4.0 + plank * 3, 3, period=(4, 0), seed=46)
    gap = smoothstep(1.8, 0.4, min(y % 32, 32 - y % 32))
    seam = smoothstep(1.5, 0.3, abs(((x + off) % 128) - 64) - 62)
    k = (0.55 + 0.5 * grain) * (1 - 0.8 * gap) * (1 - 0.6 * seam) * (0.85 + 0.3 * ((plank * 37) % 10) / 10)
    return (0.3 * k, 0.2 * k, 0.12 * k, 1.0)


def tex_boards(x, y):
    board = int(x // 42.67)
    local = x - board * 42.67
    grain = fbm(local / 4.0 + board * 5, y / 32.0, 3, period=(0, 8), seed=47)
    gap = smoothstep(2.0, 0.5, min(local, 42.67 - local))
    weather = fbm(x / 64.0, y / 64.0, 3, period=4, seed=48)
    k = (0.5 + 0.5 * grain) * (1 - 0.85 * gap)
    grey = 0.35 + 0.4 * weather
    return (mix(0.26, 0.2, grey) * k, mix(0.18, 0.19, grey) * k, mix(0.12, 0.17, grey) * k, 1.0)


def tex_concrete(x, y):
    n = fbm(x / 16.0, y / 16.0, 5, period=16, seed=49)
    pit = smoothstep(0.8, 0.9, value_noise(x / 2.0, y / 2.0, period=128, seed=50))
    stain = smoothstep(0.6, 0.8, fbm(x / 64.0, y / 64.0, 3, period=4, seed=51))
    k = (0.75 + 0.35 * n) * (1 - 0.4 * pit) * (1 - 0.35 * stain)
    return (0.36 * k, 0.35 * k, 0.33 * k, 1.0)


def tex_bark(x, y):
    ridge = abs(math.sin((x / 256.0) * math.pi * 12 + fbm(x / 32.0, y / 32.0, 3, period=8, seed=52) * 4))
    n = fbm(x / 16.0, y / 64.0, 4, period=16, seed=53)
    k = (0.4 + 0.6 * ridge ** 0.5) * (0.7 + 0.4 * n)
    return (0.17 * k, 0.12 * k, 0.09 * k, 1.0)


def tex_needles(x, y):
    n = fbm(x / 16.0, y / 16.0, 4, period=16, seed=54)
    spk = value_noise(x / 2.0, y / 2.0, period=128, seed=55)
    k = 0.5 + 0.5 * n + 0.25 * spk
    return (0.04 * k, 0.1 * k, 0.07 * k, 1.0)


def tex_shingles(x, y):
    row = int(y // 21.33)
    ly = y - row * 21.33
    off = 16 if row % 2 else 0
    lx = (x + off) % 32
    gap = max(smoothstep(1.6, 0.3, min(lx, 32 - lx)), smoothstep(2.0, 0.3, ly))
    n = fbm(x / 16.0, y / 16.0, 3, period=16, seed=56)
    moss = smoothstep(0.6, 0.75, fbm(x / 64.0, y / 64.0, 3, period=4, seed=57))
    k = (0.55 + 0.5 * n) * (1 - 0.7 * gap) * (0.8 + 0.4 * ((row * 53 + int((x + off) // 32) * 29) % 10) / 10)
    return (mix(0.16, 0.1, moss) * k, mix(0.12, 0.16, moss) * k, mix(0.11, 0.08, moss) * k, 1.0)


def tex_rust(x, y):
    n = fbm(x / 32.0, y / 32.0, 5, period=8, seed=58)
    flake = smoothstep(0.55, 0.65, fbm(x / 8.0, y / 8.0, 3, period=32, seed=59))
    k = 0.6 + 0.5 * n
    return (mix(0.3, 0.42, flake) * k, mix(0.3, 0.2, flake) * k, mix(0.32, 0.1, flake) * k, 1.0)


def tex_water(x, y):
    n = fbm(x / 32.0, y / 32.0, 4, period=8, seed=60)
    ripple = 0.5 + 0.5 * math.sin((x + y) / 256.0 * math.pi * 8 + n * 6)
    k = 0.6 + 0.3 * n + 0.2 * ripple
    return (0.05 * k, 0.08 * k, 0.1 * k, 1.0)


def tex_water_flow(x, y):
    streak = value_noise(x / 8.0, y / 32.0, period=(32, 8), seed=61)
    n = fbm(x / 16.0, y / 16.0, 3, period=16, seed=62)
    k = 0.5 + 0.6 * streak * n
    return (0.2 * k, 0.27 * k, 0.3 * k, 0.8)


def tex_hay(x, y):
    s = value_noise(x / 2.0, y / 16.0, period=(128, 16), seed=63)
    n = fbm(x / 16.0, y / 16.0, 3, period=16, seed=64)
    k = 0.5 + 0.5 * s * (0.7 + 0.5 * n)
    return (0.4 * k, 0.32 * k, 0.16 * k, 1.0)


def tex_stone(x, y):
    row = int(y // 32)
    off = (row % 2) * 24
    lx = (x + off) % 48
    ly = y - row * 32
    mortar = max(smoothstep(2.5, 0.5, min(lx, 48 - lx)), smoothstep(2.5, 0.5, min(ly, 32 - ly)))
    n = fbm(x / 16.0, y / 16.0, 4, period=16, seed=65)
    tint = ((row * 31 + int((x + off) // 48) * 17) % 10) / 10
    k = (0.6 + 0.4 * n) * (1 - 0.6 * mortar) * (0.8 + 0.3 * tint)
    return (0.3 * k, 0.3 * k, 0.29 * k, 1.0)


def tex_paint(x, y):
    n = fbm(x / 32.0, y / 32.0, 4, period=8, seed=66)
    rust = smoothstep(0.6, 0.72, fbm(x / 32.0, y / 32.0, 4, period=8, seed=67))
    k = 0.7 + 0.4 * n
    return (mix(0.2, 0.35, rust) * k, mix(0.24, 0.16, rust) * k, mix(0.22, 0.08, rust) * k, 1.0)


def tex_cloth(x, y):
    weave = 0.5 + 0.25 * (math.sin(x / 256 * math.pi * 64) + math.sin(y / 256 * math.pi * 64))
    n = fbm(x / 32.0, y / 32.0, 4, period=8, seed=68)
    stain = smoothstep(0.6, 0.75, fbm(x / 64.0, y / 64.0, 3, period=4, seed=69))
    k = (0.75 + 0.15 * weave) * (0.8 + 0.3 * n)
    return (mix(0.8, 0.45, stain) * k, mix(0.78, 0.35, stain) * k, mix(0.72, 0.3, stain) * k, 1.0)


def tex_leather(x, y):
    n = fbm(x / 16.0, y / 16.0, 4, period=16, seed=70)
    cr = smoothstep(0.48, 0.5, value_noise(x / 8.0, y / 8.0, period=32, seed=71))
    k = 0.6 + 0.5 * n
    return (0.12 * k * (1 - 0.3 * cr), 0.09 * k * (1 - 0.3 * cr), 0.07 * k, 1.0)


TEXTURES = {
    "tex_grass": tex_grass, "tex_dirt": tex_dirt, "tex_planks": tex_planks, "tex_boards": tex_boards,
    "tex_concrete": tex_concrete, "tex_bark": tex_bark, "tex_needles": tex_needles,
    "tex_shingles": tex_shingles, "tex_rust": tex_rust, "tex_water": tex_water,
    "tex_water_flow": tex_water_flow, "tex_hay": tex_hay, "tex_stone": tex_stone, "tex_paint": tex_paint,
    "tex_cloth": tex_cloth, "tex_leather": tex_leather,
}


def all_pictures():
    """Name -> a function making the picture."""
    out = {}
    for n in range(10):
        out["digit_%d" % n] = (lambda n=n: digit(n))
    for k in range(1, 8):
        out["key_panel_%d" % k] = (lambda k=k: key_panel(k))
    out.update({
        "icon_map_folded": lambda: map_icon(False),
        "icon_map_unfolded": lambda: map_icon(True),
        "icon_options": options_icon,
        "icon_crowbar": crowbar_icon,
        "icon_fuel_can": fuel_can_icon,
        "hand_icon": hand_icon,
        "joystick_base": joystick_base,
        "joystick_ring": joystick_ring,
        "joystick_knob": joystick_knob,
        "button": button,
        "panel": panel,
        "slider_track": slider_track,
        "slider_handle": slider_handle,
        "overlay_blood": blood_overlay,
        "overlay_scratch": scratch_overlay,
        "overlay_vignette": vignette_overlay,
        "face_scare": face_scare,
        "text_the_end": lambda: words("THE END", 1024, 256, 150, FRESH_BLOOD, 71),
        "text_game_over": lambda: words("GAME OVER", 1024, 256, 130, FRESH_BLOOD, 72),
        "title_nightwood": lambda: words("NIGHTWOOD", 1024, 256, 118, (0.7, 0.06, 0.04, 1.0), 73,
                                         glow=(0.3, 0.0, 0.0, 0.25)),
        "map_view": map_view,
    })
    for name, fn in TEXTURES.items():
        out[name] = (lambda name=name, fn=fn: tileable(name, fn))
    return out


def main(argv):
    only = set(argv[argv.index("--only") + 1:]) if "--only" in argv else None
    os.makedirs(OUT, exist_ok=True)
    pictures = all_pictures()
    unknown = (only or set()) - set(pictures)
    if unknown:
        print("make_pictures: no picture named %s" % ", ".join(sorted(unknown)), file=sys.stderr)
        return 2
    changed = 0
    for name, make in sorted(pictures.items()):
        if only and name not in only:
            continue
        if make().save(os.path.join(OUT, name + ".png")):
            changed += 1
            print("wrote assets/pictures/%s.png" % name)
    print("%d pictures, %d changed" % (len(pictures) if not only else len(only), changed))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
