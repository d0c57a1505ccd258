#!/usr/bin/env python3
"""Draws the editor's skin: the bitmaps and icons under editor/win32/res/pictures and icons.

Every bitmap is an uncompressed 8-bit DIB with a colour table of the size the editor expects,
drawn again for 125, 150 and 200 % display scaling (pictures/125, 150 and 200, listed in
scaled_pictures.rc); every icon carries 16, 20, 24, 32, 40, 48 and 64 pixel images, each as 256
colours with a mask and as 32-bit colour with alpha. The outputs are committed, so the build needs
no Python.

  tools/gen_editor_pictures.py [OUTPUT_DIR]   (default: editor/win32/res)

Standard library only: shapes are signed distance functions, anti-aliased by their distance,
and each picture is reduced to its palette by median cut.
"""
import math
import pathlib
import struct
import sys

# The skin's palette: dark navy graphite, brushed silver, one cyan accent.
NAVY_DEEP = (10, 14, 24)
NAVY = (24, 33, 52)
NAVY_LIGHT = (44, 58, 86)
STEEL = (78, 94, 122)
OUTLINE = (16, 21, 32)
SILVER_HI = (248, 250, 253)
SILVER = (210, 218, 229)
SILVER_LO = (152, 165, 184)
CYAN = (55, 220, 250)
CYAN_DEEP = (18, 110, 160)
BACKDROP_HI = (236, 241, 247)
BACKDROP_LO = (196, 207, 222)
WHITE = (255, 255, 255)
BUTTON_COLOURS = [(226, 58, 52), (242, 186, 40), (58, 178, 82), (44, 118, 226), (150, 84, 210),
                  (238, 124, 36)]


def mix(a, b, t):
    t = 0.0 if t < 0 else 1.0 if t > 1 else t
    return (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t, a[2] + (b[2] - a[2]) * t)


def ramp(stops, t):
    """Colour at t in [0, 1] along (position, colour) stops."""
    if t <= stops[0][0]:
        return stops[0][1]
    for (p0, c0), (p1, c1) in zip(stops, stops[1:]):
        if t <= p1:
            return mix(c0, c1, (t - p0) / (p1 - p0) if p1 > p0 else 1)
    return stops[-1][1]


# ---- Signed distance functions: negative inside, in pixels. ----

def rbox(cx, cy, hw, hh, r):
    def d(x, y):
        qx, qy = abs(x - cx) - hw + r, abs(y - cy) - hh + r
        return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - r
    return d


def rect(x0, y0, x1, y1, r=0.0):
    return rbox((x0 + x1) / 2, (y0 + y1) / 2, (x1 - x0) / 2, (y1 - y0) / 2, r)


def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def capsule(ax, ay, bx, by, r):
    dx, dy = bx - ax, by - ay
    length2 = dx * dx + dy * dy or 1.0

    def d(x, y):
        t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / length2))
        return math.hypot(x - ax - t * dx, y - ay - t * dy) - r
    return d


def smooth_union(k, *shapes):
    def d(x, y):
        result = shapes[0](x, y)
        for s in shapes[1:]:
            b = s(x, y)
            h = max(k - abs(result - b), 0) / k
            result = min(result, b) - h * h * k / 4
        return result
    return d


def union(*shapes):
    return lambda x, y: min(s(x, y) for s in shapes)


def subtract(a, b):
    return lambda x, y: max(a(x, y), -b(x, y))


def offset(shape, amount):
    return lambda x, y: shape(x, y) - amount


def shell(shape, width):
    return lambda x, y: abs(shape(x, y)) - width / 2


# The scale the pictures are being drawn at: every picture is described in the pixels of its
# 100 % size and drawn at this many pixels per described pixel, with edges anti-aliased in the
# drawn pixels, so that a larger set is as sharp as the first.
SCALE = 1.0


def scaled(length, scale=None):
    """A length of the 100 % picture at the current scale, rounded halves up."""
    return int(length * (SCALE if scale is None else scale) + 0.5)


class Canvas:
    """Pixels of one picture. Shapes, paints and boxes are given in the pixels of the 100 % size;
    width and height are the drawn (scaled) size."""

    def __init__(self, width, height, colour=(0, 0, 0), scale=None):
        self.s = SCALE if scale is None else scale
        width, height = scaled(width, self.s), scaled(height, self.s)
        self.width, self.height = width, height
        self.px = [list(colour) for _ in range(width * height)]
        self.alpha = [1.0] * (width * height)

    def fill(self, shape, paint, box=None, opacity=1.0):
        """Blends paint(x, y) over every pixel that shape covers, inside box (x0, y0, x1, y1)."""
        s = self.s
        x0, y0, x1, y1 = box or (0, 0, self.width / s, self.height / s)
        x0, y0 = max(0, int(x0 * s)), max(0, int(y0 * s))
        x1 = min(self.width, int(math.ceil(x1 * s)))
        y1 = min(self.height, int(math.ceil(y1 * s)))
        for y in range(y0, y1):
            row = y * self.width
            v = (y + 0.5) / s
            for x in range(x0, x1):
                u = (x + 0.5) / s
                cover = 0.5 - shape(u, v) * s
                if cover <= 0:
                    continue
                a = (1.0 if cover >= 1 else cover) * opacity
                c = paint(u, v)
                p = self.px[row + x]
                p[0] += (c[0] - p[0]) * a
                p[1] += (c[1] - p[1]) * a
                p[2] += (c[2] - p[2]) * a

    def mask(self, coverage, paint, opacity=1.0):
        """Blends paint over a {(x, y): coverage} mask of drawn pixels."""
        for (x, y), cover in coverage.items():
            if 0 <= x < self.width and 0 <= y < self.height and cover > 0:
                a = min(cover, 1.0) * opacity
                c = paint((x + 0.5) / self.s, (y + 0.5) / self.s)
                p = self.px[y * self.width + x]
                p[0] += (c[0] - p[0]) * a
                p[1] += (c[1] - p[1]) * a
                p[2] += (c[2] - p[2]) * a


def solid(colour):
    return lambda x, y: colour


def vertical(y0, y1, *stops):
    """Vertical gradient through evenly spaced colours, or (position, colour) stops."""
    if len(stops[0]) == 3:
        n = len(stops) - 1
        stops = [(i / n, c) for i, c in enumerate(stops)]
    span = (y1 - y0) or 1.0
    return lambda x, y: ramp(stops, (y - y0) / span)


def radial(cx, cy, r, inner, outer):
    return lambda x, y: mix(inner, outer, math.hypot(x - cx, y - cy) / r)


def bevel(canvas, shape, box, light, dark, width=1.5, opacity=0.8):
    """Light on edges that face up and left, dark on those that face down and right."""
    def paint(x, y):
        nx = shape(x + 0.5, y) - shape(x - 0.5, y)
        ny = shape(x, y + 0.5) - shape(x, y - 0.5)
        facing = -(nx + ny) * 0.7071
        return light if facing > 0 else dark

    edge = lambda x, y: max(shape(x, y), -(shape(x, y) + width))
    canvas.fill(edge, paint, box, opacity)


# ---- A 5 x 7 pixel font for the texts painted into pictures. ----

GLYPHS = {
    "A": ".###.|#...#|#...#|#####|#...#|#...#|#...#",
    "B": "####.|#...#|#...#|####.|#...#|#...#|####.",
    "C": ".###.|#...#|#....|#....|#....|#...#|.###.",
    "D": "####.|#...#|#...#|#...#|#...#|#...#|####.",
    "E": "#####|#....|#....|####.|#....|#....|#####",
    "F": "#####|#....|#....|####.|#....|#....|#....",
    "G": ".###.|#...#|#....|#.###|#...#|#...#|.####",
    "H": "#...#|#...#|#...#|#####|#...#|#...#|#...#",
    "I": ".###.|..#..|..#..|..#..|..#..|..#..|.###.",
    "J": "..###|...#.|...#.|...#.|...#.|#..#.|.##..",
    "K": "#...#|#..#.|#.#..|##...|#.#..|#..#.|#...#",
    "L": "#....|#....|#....|#....|#....|#....|#####",
    "M": "#...#|##.##|#.#.#|#.#.#|#...#|#...#|#...#",
    "N": "#...#|##..#|#.#.#|#..##|#...#|#...#|#...#",
    "O": ".###.|#...#|#...#|#...#|#...#|#...#|.###.",
    "P": "####.|#...#|#...#|####.|#....|#....|#....",
    "Q": ".###.|#...#|#...#|#...#|#.#.#|#..#.|.##.#",
    "R": "####.|#...#|#...#|####.|#.#..|#..#.|#...#",
    "S": ".####|#....|#....|.###.|....#|....#|####.",
    "T": "#####|..#..|..#..|..#..|..#..|..#..|..#..",
    "U": "#...#|#...#|#...#|#...#|#...#|#...#|.###.",
    "V": "#...#|#...#|#...#|#...#|#...#|.#.#.|..#..",
    "W": "#...#|#...#|#...#|#.#.#|#.#.#|#.#.#|.#.#.",
    "X": "#...#|#...#|.#.#.|..#..|.#.#.|#...#|#...#",
    "Y": "#...#|#...#|.#.#.|..#..|..#..|..#..|..#..",
    "Z": "#####|....#|...#.|..#..|.#...|#....|#####",
    "0": ".###.|#...#|#..##|#.#.#|##..#|#...#|.###.",
    "1": "..#..|.##..|..#..|..#..|..#..|..#..|.###.",
    "2": ".###.|#...#|....#|...#.|..#..|.#...|#####",
    "3": "#####|...#.|..#..|...#.|....#|#...#|.###.",
    "4": "...#.|..##.|.#.#.|#..#.|#####|...#.|...#.",
    "5": "#####|#....|####.|....#|....#|#...#|.###.",
    "6": "..##.|.#...|#....|####.|#...#|#...#|.###.",
    "7": "#####|....#|...#.|..#..|.#...|.#...|.#...",
    "8": ".###.|#...#|#...#|.###.|#...#|#...#|.###.",
    "9": ".###.|#...#|#...#|.####|....#|...#.|.##..",
    " ": ".....|.....|.....|.....|.....|.....|.....",
    ".": ".....|.....|.....|.....|.....|.....|..#..",
    "-": ".....|.....|.....|.###.|.....|.....|.....",
    ":": ".....|..#..|.....|.....|.....|..#..|.....",
    "/": "....#|....#|...#.|..#..|.#...|#....|#....",
    "(": "...#.|..#..|.#...|.#...|.#...|..#..|...#.",
    ")": ".#...|..#..|...#.|...#.|...#.|..#..|.#...",
}
GLYPHS = {k: v.replace("|", "").replace(".", " ") for k, v in GLYPHS.items()}


def text_width(text, scale, spacing=1.0):
    return len(text) * (5 + spacing) * scale - spacing * scale


def text_mask(text, x, y, scale, spacing=1.0):
    """Coverage of text whose top-left corner is (x, y), each font pixel scale x scale."""
    cover = {}
    for i, ch in enumerate(text.upper()):
        glyph = GLYPHS[ch]
        gx = x + i * (5 + spacing) * scale
        for row in range(7):
            for col in range(5):
                if glyph[row * 5 + col] != "#":
                    continue
                bx0, by0 = gx + col * scale, y + row * scale
                bx1, by1 = bx0 + scale, by0 + scale
                for py in range(int(by0), int(math.ceil(by1))):
                    oy = min(by1, py + 1) - max(by0, py)
                    for px in range(int(bx0), int(math.ceil(bx1))):
                        ox = min(bx1, px + 1) - max(bx0, px)
                        if ox > 0 and oy > 0:
                            cover[(px, py)] = cover.get((px, py), 0.0) + ox * oy
    return cover


def draw_text(canvas, text, x, y, scale, paint, shadow=None, centre=False, spacing=1.0):
    if centre:
        x -= text_width(text, scale, spacing) / 2
    x, y, scale = x * canvas.s, y * canvas.s, scale * canvas.s
    if shadow:
        canvas.mask(text_mask(text, x + scale * 0.5, y + scale * 0.5, scale, spacing),
                    solid(shadow), 0.6)
    canvas.mask(text_mask(text, x, y, scale, spacing), paint)


# ---- Skin parts shared by several pictures. ----

def silver_plate(canvas, x0, y0, x1, y1, r, pushed=False, outline=OUTLINE):
    """A brushed-silver plate with a gloss line and a bevelled edge; pushed is darker and sunken."""
    box = (x0 - 1, y0 - 1, x1 + 1, y1 + 1)
    shape = rect(x0, y0, x1, y1, r)
    canvas.fill(shape, solid(outline), box)
    inner = offset(shape, -1)
    if pushed:
        paint = vertical(y0, y1, (0, SILVER_LO), (0.5, mix(SILVER_LO, SILVER, 0.5)), (1, SILVER))
        canvas.fill(inner, paint, box)
        bevel(canvas, inner, box, mix(SILVER_LO, OUTLINE, 0.4), SILVER_HI, 1.5, 0.7)
    else:
        paint = vertical(y0, y1, (0, SILVER_HI), (0.48, SILVER), (0.52, mix(SILVER, SILVER_LO, 0.45)),
                         (1, SILVER_LO))
        canvas.fill(inner, paint, box)
        bevel(canvas, inner, box, WHITE, mix(SILVER_LO, OUTLINE, 0.35), 1.5, 0.7)


def dark_well(canvas, x0, y0, x1, y1, r):
    """A recessed area of the dark body: shadow at the top left, light at the bottom right."""
    box = (x0 - 2, y0 - 2, x1 + 2, y1 + 2)
    shape = rect(x0, y0, x1, y1, r)
    canvas.fill(shape, vertical(y0, y1, NAVY_DEEP, mix(NAVY_DEEP, NAVY, 0.6)), box)
    bevel(canvas, offset(shape, 1), box, (0, 0, 0), STEEL, 1.5, 0.9)


def brushed_background(canvas, top, bottom):
    """Dark metal with faint horizontal brushing."""
    h = canvas.height
    for y in range(h):
        base = mix(top, bottom, y / (h - 1))
        streak = ((y * 7919) % 13) / 13.0 - 0.5
        for x in range(canvas.width):
            wobble = (((x * 31 + y * 17) * 2654435761) >> 13) % 9 / 9.0 - 0.5
            k = 1.0 + 0.035 * streak + 0.02 * wobble
            canvas.px[y * canvas.width + x] = [base[0] * k, base[1] * k, base[2] * k]


# ---- The controller. ----

def controller_body(cx, top, scale):
    """The gamepad's outline: a broad body with two grips, centred on cx."""
    s = scale
    bar = rbox(cx, top + 52 * s, 78 * s, 50 * s, 34 * s)
    left = capsule(cx - 50 * s, top + 70 * s, cx - 58 * s, top + 160 * s, 30 * s)
    right = capsule(cx + 50 * s, top + 70 * s, cx + 58 * s, top + 160 * s, 30 * s)
    return smooth_union(14 * s, bar, left, right)


def draw_controller(canvas, cx, top, scale, buttons, numbered=True):
    """Draws the gamepad; buttons are six (x, y) centres relative to (cx, top) in body units.
    Returns the six button centres in pixels."""
    s = scale
    body = controller_body(cx, top, s)
    box = (cx - 100 * s, top - 10 * s, cx + 100 * s, top + 200 * s)
    # Shadow on the backdrop, then cable, shoulders, body.
    for grow, alpha in ((5, 0.06), (3, 0.08), (1, 0.1)):
        canvas.fill(offset(controller_body(cx + 4 * s, top + 6 * s, s), grow * s),
                    solid((0, 0, 0)), (box[0], box[1], box[2] + 12 * s, box[3] + 14 * s), alpha)
    canvas.fill(capsule(cx, top - 40 * s, cx, top + 6 * s, 4 * s),
                vertical(top - 40 * s, top, STEEL, OUTLINE), (cx - 6 * s, 0, cx + 6 * s, top + 8 * s))
    for side in (-1, 1):
        shoulder = rbox(cx + side * 52 * s, top + 4 * s, 26 * s, 8 * s, 7 * s)
        canvas.fill(shoulder, vertical(top - 4 * s, top + 12 * s, STEEL, NAVY), box)
        bevel(canvas, shoulder, box, SILVER_LO, OUTLINE, 1.2 * s, 0.8)
    canvas.fill(body, solid(OUTLINE), box)
    inner = offset(body, -1.5 * s)
    canvas.fill(inner, lambda x, y: mix(ramp([(0, NAVY_LIGHT), (0.35, NAVY), (1, NAVY_DEEP)],
                                             (y - top) / (190 * s)), STEEL,
                                        max(0.0, 0.45 - math.hypot(x - cx, y - top - 25 * s) /
                                            (180 * s))), box)
    bevel(canvas, inner, box, STEEL, NAVY_DEEP, 3 * s, 0.9)
    # A cyan trim line across the body, and the centre plate with the maker's mark.
    canvas.fill(shell(offset(body, -7 * s), 1.2 * s), solid(CYAN_DEEP), box, 0.8)
    plate = rbox(cx, top + 64 * s, 18 * s, 9 * s, 4 * s)
    canvas.fill(plate, vertical(top + 55 * s, top + 73 * s, NAVY_DEEP, NAVY), box)
    bevel(canvas, plate, box, OUTLINE, STEEL, 1.2 * s, 0.9)
    canvas.fill(rbox(cx, top + 64 * s, 10 * s, 1.6 * s, 1.6 * s), solid(CYAN), box)
    # Direction pad at the top centre.
    dy = top + 32 * s
    pad = union(rbox(cx, dy, 15 * s, 5 * s, 2 * s), rbox(cx, dy, 5 * s, 15 * s, 2 * s))
    canvas.fill(circle(cx, dy, 19 * s), solid(NAVY_DEEP), box, 0.8)
    canvas.fill(offset(pad, 1.2 * s), solid(OUTLINE), box)
    canvas.fill(pad, vertical(dy - 15 * s, dy + 15 * s, SILVER, STEEL), box)
    bevel(canvas, pad, box, SILVER_HI, OUTLINE, 1.2 * s, 0.7)
    # Two round grips' thumb rests.
    for side in (-1, 1):
        gx, gy = cx + side * 58 * s, top + 168 * s
        for k in range(3):
            canvas.fill(rbox(gx, gy + k * 5 * s, 9 * s, 1.1 * s, 1.1 * s), solid(NAVY_DEEP), box)
            canvas.fill(rbox(gx, gy + k * 5 * s + 1.3 * s, 9 * s, 0.5 * s, 0.5 * s), solid(STEEL),
                        box, 0.7)
    # The six programmable buttons: glossy domes in sockets, with their numbers.
    centres = []
    for i, (bx, by) in enumerate(buttons):
        x, y = cx + bx * s, top + by * s
        centres.append((x, y))
        colour = BUTTON_COLOURS[i]
        r = 10 * s
        canvas.fill(circle(x, y, r + 2.5 * s), solid(NAVY_DEEP), box)
        canvas.fill(circle(x, y, r), radial(x - r * 0.35, y - r * 0.4, r * 1.5,
                                            mix(colour, WHITE, 0.45), mix(colour, OUTLINE, 0.45)),
                    box)
        canvas.fill(rbox(x, y - r * 0.5, r * 0.55, r * 0.28, r * 0.28), solid(WHITE), box, 0.35)
        if numbered:
            digit = str(i + 1)
            sc = 1.6 * s
            draw_text(canvas, digit, x - 2.5 * sc + 0.3, y - 3.5 * sc + 0.5, sc, solid(WHITE),
                      shadow=OUTLINE)
    return centres


# Six buttons in two columns of three, running down the body into the grips (body units).
BUTTON_LAYOUT = [(-36, 66), (-42, 109), (-52, 136), (36, 66), (42, 109), (52, 136)]


def controller_picture():
    """The picture behind the button panels (354 x 276). The panels of buttons 1-3 sit at the
    left margin, right edge at x 79; those of 4-6 at the right margin, left edge at x 266; their
    tops lie at y 82, 147 and 202 (1.5 pixels per dialog unit of the main window)."""
    w, h = 354, 276
    c = Canvas(w, h)
    c.fill(lambda x, y: -1, lambda x, y: mix(BACKDROP_HI, BACKDROP_LO,
                                               math.hypot(x - w / 2, y - h * 0.35) / 260))
    # Faint grid, like a drawing board.
    for gx in range(6, w, 16):
        c.fill(rect(gx, 0, gx + 1, h), solid(SILVER_LO), (gx - 1, 0, gx + 2, h), 0.18)
    for gy in range(6, h, 16):
        c.fill(rect(0, gy, w, gy + 1), solid(SILVER_LO), (0, gy - 1, w, gy + 2), 0.18)
    cx, top, scale = 177.0, 44.0, 1.0
    centres = draw_controller(c, cx, top, scale, BUTTON_LAYOUT)
    # Label plates at the panels and leader lines to their buttons.
    panel_tops = [82.5, 147.0, 202.5]
    for i, (bx, by) in enumerate(centres):
        left = i < 3
        ty = panel_tops[i % 3]
        y0, y1 = ty - 1, ty + 19
        x0, x1 = (1, 80) if left else (265, 353)
        plate = rect(x0, y0, x1, y1, 4)
        c.fill(offset(plate, 1), solid((0, 0, 0)), (x0 - 2, y0 - 2, x1 + 3, y1 + 3), 0.15)
        c.fill(plate, vertical(y0, y1, WHITE, mix(BACKDROP_HI, SILVER, 0.6)), (x0, y0, x1, y1))
        c.fill(shell(plate, 1), solid(BUTTON_COLOURS[i]), (x0 - 1, y0 - 1, x1 + 1, y1 + 1), 0.9)
        # Leader: from the plate's inner end, level, then slanting to the button's rim.
        ly = (y0 + y1) / 2
        ex = x1 + 1 if left else x0 - 1
        kx = ex + (10 if left else -10)
        dx, dy = bx - kx, by - ly
        dist = math.hypot(dx, dy) or 1.0
        tx, ty2 = bx - dx / dist * 13, by - dy / dist * 13
        colour = mix(BUTTON_COLOURS[i], OUTLINE, 0.25)
        lbox = (min(ex, tx) - 4, min(ly, ty2) - 4, max(ex, tx) + 4, max(ly, ty2) + 4)
        c.fill(union(capsule(ex, ly, kx, ly, 0.9), capsule(kx, ly, tx, ty2, 0.9)), solid(colour),
               lbox)
        c.fill(circle(ex, ly, 2.4), solid(colour), (ex - 4, ly - 4, ex + 4, ly + 4))
        c.fill(circle(tx, ty2, 2.0), solid(WHITE), (tx - 3, ty2 - 3, tx + 3, ty2 + 3))
        c.fill(shell(circle(tx, ty2, 2.0), 1), solid(colour), (tx - 4, ty2 - 4, tx + 4, ty2 + 4))
    # Model name at the top left.
    draw_text(c, "BRANNOC 2", 8, 8, 2, solid(NAVY_LIGHT))
    c.fill(rect(8, 25, 8 + text_width("BRANNOC 2", 2), 26.5), solid(CYAN_DEEP), (6, 23, 120, 29))
    return c


def main_background():
    """The main window's background (560 x 400), stretched over 374 x 254 dialog units."""
    w, h = 560, 400
    sx, sy = w / 374, h / 254
    c = Canvas(w, h)
    brushed_background(c, NAVY, NAVY_DEEP)

    def du(x, y, cw, ch):
        return x * sx, y * sy, (x + cw) * sx, (y + ch) * sy

    # Title bar.
    c.fill(rect(0, 0, w, 19 * sy), vertical(0, 19 * sy, NAVY_LIGHT, NAVY), (0, 0, w, 19 * sy + 1))
    c.fill(rect(0, 19 * sy - 1, w, 19 * sy + 0.5), solid(CYAN), (0, 19 * sy - 2, w, 19 * sy + 2))
    c.fill(rect(0, 0, w, 1.2), solid(STEEL), (0, 0, w, 2))
    # Grille between the menu buttons and the window buttons.
    gx0, gx1 = 252 * sx, 326 * sx
    for i in range(int((gx1 - gx0) / 5)):
        x = gx0 + i * 5
        c.fill(rect(x, 6, x + 2, 19 * sy - 6, 1), solid(NAVY_DEEP), (x - 1, 4, x + 3, 19 * sy))
        c.fill(rect(x + 2, 6, x + 2.8, 19 * sy - 6), solid(STEEL), (x + 1, 4, x + 4, 19 * sy), 0.6)
    # Wells: controller picture with its panels, the message area, the right-hand column.
    x0, y0, x1, y1 = du(3, 17, 247, 191)
    dark_well(c, x0, y0, x1, y1, 6)
    c.fill(rect(x0 + 3, y0 + 3, x1 - 3, y1 - 3, 4), solid(BACKDROP_LO), (x0, y0, x1, y1))
    x0, y0, x1, y1 = du(7, 207, 242, 45)
    dark_well(c, x0, y0, x1, y1, 6)
    x0, y0, x1, y1 = du(254, 17, 117, 235)
    dark_well(c, x0, y0, x1, y1, 6)
    return c


def title_bitmap():
    w, h = 157, 26
    c = Canvas(w, h, NAVY)
    silver_plate(c, 0.5, 0.5, w - 0.5, h - 0.5, 6)
    c.fill(rect(4, 4, 9, h - 4, 2), vertical(4, h - 4, CYAN, CYAN_DEEP), (3, 3, 10, h - 3))
    return c


def title_button(pushed=False):
    w, h = 66, 20
    c = Canvas(w, h, NAVY)
    silver_plate(c, 0.5, 0.5, w - 0.5, h - 0.5, 6, pushed)
    return c


def window_button(glyph):
    w, h = 22, 20
    c = Canvas(w, h, NAVY)
    silver_plate(c, 0.5, 0.5, w - 0.5, h - 0.5, 5)
    if glyph == "minimize":
        c.fill(rect(6, 12.5, 16, 15, 1), solid(OUTLINE), (5, 11, 17, 16))
    else:
        red = (176, 30, 30)
        c.fill(union(capsule(7, 6, 15, 14, 1.3), capsule(7, 14, 15, 6, 1.3)), solid(red),
               (5, 4, 17, 16))
    return c


def heading_bitmap():
    w, h = 169, 33
    c = Canvas(w, h, NAVY)
    silver_plate(c, 0.5, 0.5, w - 0.5, h - 0.5, 7)
    c.fill(rect(8, h - 6, w - 8, h - 4.8, 0.6), solid(CYAN_DEEP), (6, h - 8, w - 6, h - 3), 0.8)
    return c


def message_area_bitmap():
    """A dark glass display: cyan (or yellow) text goes on it."""
    w, h = 350, 54
    c = Canvas(w, h, NAVY_DEEP)
    shape = rect(0.5, 0.5, w - 0.5, h - 0.5, 8)
    c.fill(shape, solid(OUTLINE))
    glass = offset(shape, -2)
    c.fill(glass, vertical(0, h, (0, (20, 40, 62)), (0.5, (9, 20, 34)), (1, (6, 14, 26))))
    for y in range(3, h - 3, 3):
        c.fill(rect(3, y, w - 3, y + 1), solid((0, 0, 0)), (2, y - 1, w - 2, y + 2), 0.18)
    c.fill(rbox(w / 2, 8, w / 2 - 12, 4, 4), solid(WHITE), (0, 0, w, 16), 0.07)
    bevel(c, glass, (0, 0, w, h), (0, 0, 0), STEEL, 2, 0.9)
    return c


def ok_button(pushed=False):
    w, h = 79, 23
    c = Canvas(w, h, NAVY)
    silver_plate(c, 0.5, 0.5, w - 0.5, h - 0.5, 7, pushed)
    return c


def globe(c, cx, cy, r, colour):
    box = (cx - r - 2, cy - r - 2, cx + r + 2, cy + r + 2)
    c.fill(circle(cx, cy, r), radial(cx - r * 0.3, cy - r * 0.3, r * 1.6, mix(colour, WHITE, 0.5),
                                     colour), box)
    ring = lambda shape: shell(shape, 0.9)
    c.fill(ring(circle(cx, cy, r)), solid(OUTLINE), box)
    c.fill(ring(lambda x, y: math.hypot((x - cx) / 0.45, y - cy) - r), solid(OUTLINE), box, 0.8)
    c.fill(rect(cx - r, cy - 0.45, cx + r, cy + 0.45), solid(OUTLINE), box, 0.8)
    c.fill(rect(cx - 0.45, cy - r, cx + 0.45, cy + r), solid(OUTLINE), box, 0.8)


def web_button(pushed=False):
    w, h = 228, 26
    c = Canvas(w, h, NAVY)
    silver_plate(c, 0.5, 0.5, w - 0.5, h - 0.5, 9, pushed)
    shift = 1 if pushed else 0
    globe(c, 17 + shift, h / 2 + shift, 8, CYAN_DEEP)
    draw_text(c, "OUR WEB SITE", 36 + shift, 6.5 + shift, 2,
              solid((0, 80, 130) if pushed else NAVY), spacing=1)
    return c


def about_background():
    """The About window (500 x 380 over 373 x 246 dialog units): the web-page button sits at
    x 222-450, y 281-304 and OK at x 420-491, y 354-375."""
    w, h = 500, 380
    c = Canvas(w, h)
    brushed_background(c, NAVY_LIGHT, NAVY_DEEP)
    c.fill(rect(0, 0, w, h), radial(150, 160, 260, (46, 72, 112), NAVY_DEEP), None, 0.55)
    # Frame.
    frame = rect(6, 6, w - 6, h - 6, 10)
    c.fill(shell(frame, 1.2), solid(CYAN_DEEP), None, 0.9)
    # The controller, large, on the left.
    draw_controller(c, 124, 92, 0.95, BUTTON_LAYOUT, numbered=False)
    # Product name and lines on the right.
    tx = 262
    draw_text(c, "ZOLVAN", tx, 40, 4, vertical(40, 68, SILVER_HI, SILVER_LO), shadow=(0, 0, 0))
    draw_text(c, "VELMORA", tx, 78, 4, vertical(78, 106, CYAN, CYAN_DEEP), shadow=(0, 0, 0))
    c.fill(rect(tx, 118, w - 30, 119.5), solid(CYAN), None, 0.8)
    draw_text(c, "GAME CONTROLLER", tx, 132, 2, solid(SILVER))
    draw_text(c, "SETTINGS", tx, 150, 2, solid(SILVER))
    draw_text(c, "FOR THE BRANNOC 2", tx, 178, 2, solid(SILVER_LO))
    draw_text(c, "VERSION 1.00", tx, 212, 2, solid(CYAN))
    draw_text(c, "MACROS FOR EVERY GAME", tx, 240, 1.5, solid(SILVER_LO))
    draw_text(c, "AND EVERY PLAYER", tx, 254, 1.5, solid(SILVER_LO))
    draw_text(c, "(C) ZOLVAN", 24, h - 30, 2, solid(SILVER_LO))
    return c


# ---- Output: palette by median cut, 8-bit DIBs and icons. ----

def median_cut(pixels, count):
    """A palette of at most count colours for the given (r, g, b) pixels, and a mapping from each
    pixel's 6-bit-per-channel key to its palette index."""
    histogram = {}
    for r, g, b in pixels:
        key = (int(r) >> 2, int(g) >> 2, int(b) >> 2)
        histogram[key] = histogram.get(key, 0) + 1
    boxes = [list(histogram.items())]
    while len(boxes) < count:
        best, best_score = None, 0
        for i, box in enumerate(boxes):
            if len(box) < 2:
                continue
            ranges = [max(k[0][ch] for k in box) - min(k[0][ch] for k in box) for ch in range(3)]
            score = max(ranges) * math.sqrt(sum(n for _, n in box))
            if score > best_score:
                best, best_score = i, score
        if best is None:
            break
        box = boxes.pop(best)
        ranges = [max(k[0][ch] for k in box) - min(k[0][ch] for k in box) for ch in range(3)]
        ch = ranges.index(max(ranges))
        box.sort(key=lambda item: item[0][ch])
        total, running, cut = sum(n for _, n in box), 0, 1
        for i, (_, n) in enumerate(box):
            running += n
            if running >= total / 2:
                cut = max(1, min(len(box) - 1, i + 1))
                break
        boxes += [box[:cut], box[cut:]]
    palette, index = [], {}
    for i, box in enumerate(boxes):
        total = sum(n for _, n in box)
        palette.append(tuple(min(255, int(round(sum((k[ch] * 4 + 2) * n for k, n in box) / total)))
                             for ch in range(3)))
        for k, _ in box:
            index[k] = i
    return palette, index


def to_indexed(canvas, count):
    pixels = [tuple(max(0.0, min(255.0, v)) for v in p) for p in canvas.px]
    palette, index = median_cut(pixels, count)
    indices = [index[(int(r) >> 2, int(g) >> 2, int(b) >> 2)] for r, g, b in pixels]
    palette += [(0, 0, 0)] * (count - len(palette))
    return palette, indices


def dib_bytes(width, height, palette, indices, file_header=True):
    stride = (width + 3) & ~3
    rows = bytearray()
    for y in range(height - 1, -1, -1):
        row = bytes(indices[y * width:(y + 1) * width])
        rows += row + bytes(stride - width)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 8, 0, len(rows), 2835, 2835,
                       len(palette), 0)
    table = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in palette)
    body = info + table + bytes(rows)
    if not file_header:
        return body
    return struct.pack("<2sIHHI", b"BM", 14 + len(body), 0, 0, 14 + len(info) + len(table)) + body


def write_bitmap(path, canvas, colours=256):
    palette, indices = to_indexed(canvas, colours)
    path.write_bytes(dib_bytes(canvas.width, canvas.height, palette, indices))


def icon_images(draw, size):
    """The 8-bit (with AND mask) and 32-bit images of one icon size. draw(canvas, size) paints
    colour and sets canvas.alpha."""
    c = Canvas(size, size, WHITE, 1.0)
    c.alpha = [0.0] * (size * size)
    draw(c, size)
    mask_stride = ((size + 31) // 32) * 4
    mask = bytearray()
    for y in range(size - 1, -1, -1):
        row = bytearray(mask_stride)
        for x in range(size):
            if c.alpha[y * size + x] < 0.5:
                row[x // 8] |= 0x80 >> (x % 8)
        mask += row
    # 8-bit: edges composited on white, where the tree and the list show them.
    flat = Canvas(size, size, scale=1.0)
    for i, (p, a) in enumerate(zip(c.px, c.alpha)):
        flat.px[i] = list(mix(WHITE, p, a / 0.999 if a < 1 else 1))
    palette, indices = to_indexed(flat, 256)
    body8 = dib_bytes(size, size, palette, indices, file_header=False)
    body8 = struct.pack("<I", 40) + struct.pack("<i", size) + struct.pack("<i", size * 2) + \
        body8[12:]
    body8 += bytes(mask)
    # 32-bit: straight colour with alpha.
    pixels = bytearray()
    for y in range(size - 1, -1, -1):
        for x in range(size):
            r, g, b = (int(max(0, min(255, v))) for v in c.px[y * size + x])
            pixels += bytes((b, g, r, int(round(c.alpha[y * size + x] * 255))))
    body32 = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, len(pixels) + len(mask),
                         0, 0, 0, 0) + bytes(pixels) + bytes(mask)
    return [(size, 8, body8), (size, 32, body32)]


# The tree's 16-pixel and the list's 32-pixel images at 100, 125, 150 and 200 %.
ICON_SIZES = [16, 20, 24, 32, 40, 48, 64]


def write_icon(path, draw):
    images = [image for size in ICON_SIZES for image in icon_images(draw, size)]
    header = struct.pack("<HHH", 0, 1, len(images))
    entries, data = b"", b""
    offset_ = 6 + 16 * len(images)
    for size, bits, body in images:
        entries += struct.pack("<BBBBHHII", size, size, 0, 0, 1, bits, len(body),
                               offset_ + len(data))
        data += body
    path.write_bytes(header + entries + data)


def icon_fill(c, shape, paint, opacity=1.0):
    """Paints colour and coverage into an icon canvas (alpha accumulates)."""
    for y in range(c.height):
        for x in range(c.width):
            cover = 0.5 - shape(x + 0.5, y + 0.5)
            if cover <= 0:
                continue
            a = (1.0 if cover >= 1 else cover) * opacity
            i = y * c.width + x
            col = paint(x + 0.5, y + 0.5)
            old_a = c.alpha[i]
            new_a = a + old_a * (1 - a)
            p = c.px[i]
            if new_a > 0:
                for ch in range(3):
                    p[ch] = (col[ch] * a + p[ch] * old_a * (1 - a)) / new_a
            c.alpha[i] = new_a


def draw_controller_icon(c, size, zoom=1.0):
    """A gamepad filling the icon; zoom below 1 shrinks it about the icon's centre."""
    s = size / 32.0 * zoom
    shift = size * (1 - zoom) / 2
    x0 = lambda v: v * s + shift
    body = smooth_union(3 * s, rbox(x0(16), x0(13), 13.5 * s, 7 * s, 6 * s),
                        capsule(x0(8), x0(15), x0(7), x0(24), 5 * s),
                        capsule(x0(24), x0(15), x0(25), x0(24), 5 * s))
    icon_fill(c, body, solid(OUTLINE))
    icon_fill(c, offset(body, -1.1 * s if size > 16 else -0.9),
              vertical(x0(6), x0(28), NAVY_LIGHT, NAVY_DEEP))
    pad = union(rbox(x0(9), x0(13), 3.6 * s, 1.3 * s, 0.5),
                rbox(x0(9), x0(13), 1.3 * s, 3.6 * s, 0.5))
    icon_fill(c, pad, solid(SILVER))
    for i, (bx, by) in enumerate([(22.5, 10.5), (26, 14), (19, 14), (22.5, 17.5)]):
        icon_fill(c, circle(x0(bx), x0(by), 1.9 * s if size > 16 else 1.2),
                  solid(BUTTON_COLOURS[i]))
    icon_fill(c, rbox(x0(16), x0(9), 2.5 * s, 0.8 * s, 0.4 * s), solid(CYAN))


def draw_game_icon(c, size):
    """A game cartridge: a silver case with a label."""
    s = size / 32.0
    case = rect(7 * s, 3 * s, 25 * s, 29 * s, 3 * s)
    icon_fill(c, case, solid(OUTLINE))
    icon_fill(c, offset(case, -1.1 * s if size > 16 else -0.9),
              vertical(3 * s, 29 * s, SILVER_HI, SILVER_LO))
    icon_fill(c, rect(10 * s, 7 * s, 22 * s, 19 * s, 1.5 * s), vertical(7 * s, 19 * s, CYAN,
                                                                         CYAN_DEEP))
    icon_fill(c, circle(16 * s, 13 * s, 3.2 * s), solid(WHITE), 0.85)
    for i in range(4):
        x = (10.5 + i * 3.3) * s
        icon_fill(c, rect(x, 23 * s, x + 1.8 * s, 27 * s), solid(STEEL))


def draw_player_icon(c, size):
    """A player: head and shoulders."""
    s = size / 32.0
    head = circle(16 * s, 10.5 * s, 6.2 * s)
    torso = subtract(rbox(16 * s, 26 * s, 11 * s, 8 * s, 7 * s), rect(0, 29.5 * s, 32 * s, 40 * s))
    for shape, paint in ((torso, vertical(18 * s, 30 * s, (74, 150, 226), (26, 70, 140))),
                         (head, radial(14 * s, 8 * s, 9 * s, (255, 222, 190), (204, 150, 112)))):
        icon_fill(c, offset(shape, 1.0 * s if size > 16 else 0.8), solid(OUTLINE))
        icon_fill(c, shape, paint)


def draw_root_icon(c, size):
    """The root of the game tree: a cabinet of games (stacked cartridges)."""
    s = size / 32.0
    for i, colour in enumerate([(58, 178, 82), (242, 186, 40), (44, 118, 226)]):
        y = (5 + i * 8) * s
        box = rect(4 * s, y, 28 * s, y + 7 * s, 1.5 * s)
        icon_fill(c, box, solid(OUTLINE))
        icon_fill(c, offset(box, -1.0 * s if size > 16 else -0.8), vertical(y, y + 7 * s,
                                                                            mix(colour, WHITE, 0.3),
                                                                            colour))
        icon_fill(c, rect(12 * s, y + 2.5 * s, 20 * s, y + 4.5 * s, 0.5 * s), solid(WHITE), 0.8)


def draw_application_icon(c, size):
    """The editor: a controller on a cyan disc, with a pencil mark."""
    s = size / 32.0
    disc = circle(16 * s, 16 * s, 15.2 * s)
    icon_fill(c, disc, solid(OUTLINE))
    icon_fill(c, offset(disc, -1.0 * s), radial(11 * s, 9 * s, 26 * s, CYAN, CYAN_DEEP))
    draw_controller_icon(c, size, 0.8)


# (resource number, file, drawing, colours)
PICTURES = [
    (136, "about_background.bmp", about_background, 256),
    (146, "web_button_pushed.bmp", lambda: web_button(True), 256),
    (147, "web_button.bmp", web_button, 256),
    (153, "ok_button.bmp", ok_button, 256),
    (154, "ok_button_pushed.bmp", lambda: ok_button(True), 242),
    (161, "title.bmp", title_bitmap, 256),
    (165, "main_background.bmp", main_background, 256),
    (166, "message_area.bmp", message_area_bitmap, 256),
    (167, "heading.bmp", heading_bitmap, 256),
    (169, "minimize_button.bmp", lambda: window_button("minimize"), 256),
    (172, "close_button.bmp", lambda: window_button("close"), 256),
    (173, "title_button.bmp", title_button, 256),
    (180, "controller.bmp", controller_picture, 256),
]

# The picture sets beyond the first: (percent, folder under pictures/), set k (from 1) under
# resource number + k * 1000 (editor/skin/dpi_scale.h chooses the set for a display).
PICTURE_SETS = [(125, "125"), (150, "150"), (200, "200")]
SET_ID_STEP = 1000


def write_scaled_script(path):
    lines = ["// Written by tools/gen_editor_pictures.py: the pictures drawn for 125, 150 and 200 %"
             " display",
             "// scaling, set k under the first set's number + k * 1000.",
             "#include <windows.h>",
             "",
             "LANGUAGE LANG_ENGLISH, SUBLANG_ENGLISH_US",
             ""]
    for k, (_, folder) in enumerate(PICTURE_SETS, start=1):
        for number, name, _, _ in PICTURES:
            lines.append(f'{number + k * SET_ID_STEP} BITMAP "pictures/{folder}/{name}"')
        lines.append("")
    path.write_text("\n".join(lines))


ICON_FILES = [
    ("icons/application.ico", draw_application_icon),
    ("icons/controller.ico", draw_controller_icon),
    ("icons/game.ico", draw_game_icon),
    ("icons/player.ico", draw_player_icon),
    ("icons/tree_root.ico", draw_root_icon),
]


def main():
    root = pathlib.Path(__file__).resolve().parent.parent
    out = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else root / "editor" / "win32" / "res"
    only = sys.argv[2:]
    (out / "pictures").mkdir(parents=True, exist_ok=True)
    (out / "icons").mkdir(parents=True, exist_ok=True)
    global SCALE
    sets = [(100, "")] + PICTURE_SETS
    for percent, folder in sets:
        (out / "pictures" / folder).mkdir(parents=True, exist_ok=True)
        SCALE = percent / 100
        for _, name, make, colours in PICTURES:
            if not only or any(o in name for o in only):
                write_bitmap(out / "pictures" / folder / name, make(), colours)
    SCALE = 1.0
    write_scaled_script(out / "scaled_pictures.rc")
    for name, draw in ICON_FILES:
        if not only or any(o in name for o in only):
            write_icon(out / name, draw)
    return 0


if __name__ == "__main__":
    sys.exit(main())
