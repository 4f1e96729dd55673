"""A small software canvas for the game's generated pictures.

Colours are (r, g, b, a) floats in 0..1, in sRGB as picked. Shapes are drawn
with soft edges (coverage from the distance to the edge), so strokes, rings
and letters come out smooth at any size. Everything is deterministic: noise
comes from hashed lattices with a seed, never from the clock.
"""
import math

from png import write_png


def clamp01(v):
    return 0.0 if v < 0.0 else 1.0 if v > 1.0 else v


def mix(a, b, t):
    return a + (b - a) * t


def mix_color(c0, c1, t):
    return tuple(mix(c0[i], c1[i], t) for i in range(4))


def smoothstep(e0, e1, x):
    t = clamp01((x - e0) / (e1 - e0)) if e1 != e0 else (1.0 if x >= e1 else 0.0)
    return t * t * (3 - 2 * t)


# ----------------------------------------------------------------- noise

def _hash(ix, iy, seed):
    h = (ix * 374761393 + iy * 668265263 + seed * 2246822519) & 0xFFFFFFFF
    h = ((h ^ (h >> 13)) * 1274126177) & 0xFFFFFFFF
    return ((h ^ (h >> 16)) & 0xFFFF) / 65535.0


def value_noise(x, y, period=0, seed=0):
    """Smooth noise in 0..1; with `period` (a whole number of cells, or one for
    x and one for y) it tiles every `period` cells."""
    ix, iy = math.floor(x), math.floor(y)
    fx, fy = x - ix, y - iy
    x0, y0, x1, y1 = ix, iy, ix + 1, iy + 1
    if period:
        px, py = period if isinstance(period, tuple) else (period, period)
        if px:
            x0 %= px
            x1 %= px
        if py:
            y0 %= py
            y1 %= py
    a = _hash(x0, y0, seed)
    b = _hash(x1, y0, seed)
    c = _hash(x0, y1, seed)
    d = _hash(x1, y1, seed)
    u = fx * fx * (3 - 2 * fx)
    v = fy * fy * (3 - 2 * fy)
    return (a + (b - a) * u) + ((c + (d - c) * u) - (a + (b - a) * u)) * v


def fbm(x, y, octaves=4, period=0, seed=0, gain=0.5):
    """Fractal noise in about 0..1; tiles when `period` is given (in base cells)."""
    total, amp, norm, freq = 0.0, 1.0, 0.0, 1
    for o in range(octaves):
        p = (period[0] * freq, period[1] * freq) if isinstance(period, tuple) else period * freq
        total += amp * value_noise(x * freq, y * freq, p if period else 0, seed + o * 17)
        norm += amp
        amp *= gain
        freq *= 2
    return total / norm


# ----------------------------------------------------------------- canvas

class Canvas:
    def __init__(self, width, height, color=(0, 0, 0, 0)):
        self.w, self.h = width, height
        n = width * height
        self.r = [float(color[0])] * n
        self.g = [float(color[1])] * n
        self.b = [float(color[2])] * n
        self.a = [float(color[3])] * n

    # -- pixels
    def blend(self, i, c, cover):
        """Paints colour `c` over pixel `i` with coverage `cover` (0..1)."""
        sa = c[3] * cover
        if sa <= 0.0:
            return
        da = self.a[i]
        oa = sa + da * (1 - sa)
        if oa <= 0.0:
            return
        k = da * (1 - sa)
        self.r[i] = (c[0] * sa + self.r[i] * k) / oa
        self.g[i] = (c[1] * sa + self.g[i] * k) / oa
        self.b[i] = (c[2] * sa + self.b[i] * k) / oa
        self.a[i] = oa

    def shade(self, fn):
        """Sets every pixel to fn(x, y) -> (r, g, b, a); x, y are pixel centres."""
        w = self.w
        for y in range(self.h):
            for x in range(w):
                c = fn(x + 0.5, y + 0.5)
                i = y * w + x
                self.r[i], self.g[i], self.b[i], self.a[i] = c

    def paint(self, fn, box=None):
        """Blends fn(x, y) -> (colour, coverage) or None over pixels in `box`."""
        x0, y0, x1, y1 = box if box else (0, 0, self.w, self.h)
        x0, y0 = max(0, int(x0)), max(0, int(y0))
        x1, y1 = min(self.w, int(math.ceil(x1))), min(self.h, int(math.ceil(y1)))
        w = self.w
        for y in range(y0, y1):
            for x in range(x0, x1):
                res = fn(x + 0.5, y + 0.5)
                if res:
                    self.blend(y * w + x, res[0], res[1])

    def modulate(self, fn):
        """Multiplies rgb by fn(x, y) (a float) everywhere."""
        w = self.w
        for y in range(self.h):
            for x in range(w):
                k = fn(x + 0.5, y + 0.5)
                i = y * w + x
                self.r[i] *= k
                self.g[i] *= k
                self.b[i] *= k

    # -- shapes (soft edges, about one pixel wide)
    def circle(self, cx, cy, radius, color, soft=1.0):
        def f(x, y):
            d = math.hypot(x - cx, y - cy) - radius
            return (color, clamp01(0.5 - d / soft)) if d < soft else None
        self.paint(f, (cx - radius - 2, cy - radius - 2, cx + radius + 2, cy + radius + 2))

    def ring(self, cx, cy, radius, width, color, soft=1.0):
        def f(x, y):
            d = abs(math.hypot(x - cx, y - cy) - radius) - width / 2
            return (color, clamp01(0.5 - d / soft)) if d < soft else None
        r = radius + width
        self.paint(f, (cx - r - 2, cy - r - 2, cx + r + 2, cy + r + 2))

    def rect(self, x0, y0, x1, y1, color, radius=0.0, soft=1.0):
        cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
        hx, hy = (x1 - x0) / 2 - radius, (y1 - y0) / 2 - radius

        def f(x, y):
            qx, qy = abs(x - cx) - hx, abs(y - cy) - hy
            d = math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - radius
            return (color, clamp01(0.5 - d / soft)) if d < soft else None
        self.paint(f, (x0 - 2, y0 - 2, x1 + 2, y1 + 2))

    def line(self, x0, y0, x1, y1, width, color, soft=1.0, taper=0.0):
        """A stroke with round caps; `taper` thins it toward the end (0..1)."""
        dx, dy = x1 - x0, y1 - y0
        ll = dx * dx + dy * dy
        half = width / 2

        def f(x, y):
            t = 0.0 if ll == 0 else max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / ll))
            px, py = x0 + dx * t, y0 + dy * t
            hw = half * (1 - taper * t)
            d = math.hypot(x - px, y - py) - hw
            return (color, clamp01(0.5 - d / soft)) if d < soft else None
        pad = half + 2
        self.paint(f, (min(x0, x1) - pad, min(y0, y1) - pad, max(x0, x1) + pad, max(y0, y1) + pad))

    def polyline(self, pts, width, color, soft=1.0):
        for (ax, ay), (bx, by) in zip(pts, pts[1:]):
            self.line(ax, ay, bx, by, width, color, soft)

    def polygon(self, pts, color, soft=1.0):
        """A filled polygon (even-odd), soft at its edges."""
        xs = [p[0] for p in pts]
        ys = [p[1] for p in pts]
        edges = list(zip(pts, pts[1:] + pts[:1]))

        def dist_edge(x, y, a, b):
            dx, dy = b[0] - a[0], b[1] - a[1]
            ll = dx * dx + dy * dy
            t = 0.0 if ll == 0 else max(0.0, min(1.0, ((x - a[0]) * dx + (y - a[1]) * dy) / ll))
            return math.hypot(x - a[0] - dx * t, y - a[1] - dy * t)

        def f(x, y):
            inside = False
            for a, b in edges:
                if (a[1] > y) != (b[1] > y):
                    xi = a[0] + (y - a[1]) * (b[0] - a[0]) / (b[1] - a[1])
                    if x < xi:
                        inside = not inside
            d = min(dist_edge(x, y, a, b) for a, b in edges)
            sd = -d if inside else d
            return (color, clamp01(0.5 - sd / soft)) if sd < soft else None
        self.paint(f, (min(xs) - 2, min(ys) - 2, max(xs) + 2, max(ys) + 2))

    def grain(self, amount, seed=1, scale=1.0):
        """Darkens and lightens the colour by a fine noise: worn, printed look."""
        w = self.w
        for y in range(self.h):
            for x in range(w):
                n = _hash(int(x / scale), int(y / scale), seed) - 0.5
                i = y * w + x
                k = 1 + n * amount
                self.r[i] = clamp01(self.r[i] * k)
                self.g[i] = clamp01(self.g[i] * k)
                self.b[i] = clamp01(self.b[i] * k)

    def vignette(self, strength, power=2.0):
        cx, cy = self.w / 2, self.h / 2
        rmax = math.hypot(cx, cy)
        self.modulate(lambda x, y: 1 - strength * (math.hypot(x - cx, y - cy) / rmax) ** power)

    def draw(self, other, ox, oy):
        """Blends another canvas over this one at (ox, oy)."""
        for y in range(other.h):
            ty = y + oy
            if ty < 0 or ty >= self.h:
                continue
            for x in range(other.w):
                tx = x + ox
                if tx < 0 or tx >= self.w:
                    continue
                j = y * other.w + x
                if other.a[j] > 0:
                    self.blend(ty * self.w + tx, (other.r[j], other.g[j], other.b[j], 1.0), other.a[j])

    # -- output
    def to_bytes(self):
        out = bytearray(self.w * self.h * 4)
        for i in range(self.w * self.h):
            o = i * 4
            out[o] = int(clamp01(self.r[i]) * 255 + 0.5)
            out[o + 1] = int(clamp01(self.g[i]) * 255 + 0.5)
            out[o + 2] = int(clamp01(self.b[i]) * 255 + 0.5)
            out[o + 3] = int(clamp01(self.a[i]) * 255 + 0.5)
        return out

    def save(self, path):
        return write_png(path, self.w, self.h, self.to_bytes())
